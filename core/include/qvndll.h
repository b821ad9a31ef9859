// corelib's module object: the source of every corelib string, image,
// cursor and dialog template, whichever program or library asks.
#pragma once

#include "module.h"

BASTRA_DECLARE_MODULE(QVNDLL)
