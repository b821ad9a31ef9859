/*
 * Defines proplib's module object and looks up texts through it.
 */
#include "propdll.h"

BASTRA_DEFINE_MODULE(PropDLL, "proplib")

std::string PropString(unsigned id) { return PropDLL::Instance()->LoadString(id); }
