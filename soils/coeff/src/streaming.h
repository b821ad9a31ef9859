// The build function of a coefficient class for the object streams:
// BuildStreamer of the stream library.
#pragma once

#include "objstrm.h"
