/*
 * Defines the module object and routes text lookups by id through it.
 */
#include "bastramodule.h"

BASTRA_DEFINE_MODULE(BastraModule, "bastra32")

std::string BastraString(unsigned id) { return BastraModule::Instance()->LoadString(id); }
