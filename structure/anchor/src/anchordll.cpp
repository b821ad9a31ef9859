/*
 * Defines anchorlib's module object and reads its string table through it.
 */
#include "anchordll.h"

BASTRA_DEFINE_MODULE(AnchorDLL, "anchorlib")

std::string AnchorString(unsigned id) { return AnchorDLL::Instance()->LoadString(id); }
