/*
 * Reaches the support library's strings by id through its single module instance.
 */
#include "supportdll.h"

BASTRA_DEFINE_MODULE(SupportDLL, "supportlib")

std::string SupportString(unsigned id) { return SupportDLL::Instance()->LoadString(id); }
