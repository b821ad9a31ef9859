/*
 * Defines the StandardDLL module and loads its strings by id.
 */
#include "standarddll.h"

BASTRA_DEFINE_MODULE(StandardDLL, "standardlib")

std::string StandardString(unsigned id) { return StandardDLL::Instance()->LoadString(id); }
