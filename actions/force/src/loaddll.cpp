/*
 * Defines forcelib's module object and looks up its texts by id.
 */
#include "loaddll.h"

BASTRA_DEFINE_MODULE(LoadDLL, "forcelib")

std::string ForceString(unsigned id) { return LoadDLL::Instance()->LoadString(id); }
