/*
 * Defines the module object and fetches its texts by id.
 */
#include "materialdll.h"

BASTRA_DEFINE_MODULE(MaterialDLL, "materiallib")

std::string MaterialString(unsigned id) { return MaterialDLL::Instance()->LoadString(id); }
