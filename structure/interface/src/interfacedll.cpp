/*
 * Defines interfacelib's module object and loads its texts by id.
 */
#include "interfacedll.h"

BASTRA_DEFINE_MODULE(InterfaceDLL, "interfacelib")

std::string InterfaceString(unsigned id) { return InterfaceDLL::Instance()->LoadString(id); }
