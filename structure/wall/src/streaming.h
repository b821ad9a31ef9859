// Stream helpers of walllib: BuildStreamer and ReadOwnedPointer of the
// stream library.
#pragma once

#include "objstrm.h"
