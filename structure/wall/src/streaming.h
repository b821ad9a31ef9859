// Stream helpers of walllib: BuildStreamer and ReadOwnedOrCopy of the
// stream library.
#pragma once

#include "objstrm.h"
