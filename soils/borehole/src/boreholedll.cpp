/*
 * Defines the library's module and loads borehole strings by id through it.
 */
#include "boreholedll.h"

BASTRA_DEFINE_MODULE(BoreholeDLL, "boreholelib")

std::string BoreholeString(unsigned id) { return BoreholeDLL::Instance()->LoadString(id); }
