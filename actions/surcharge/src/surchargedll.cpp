/*
 * Defines the surcharge module and fetches its texts by id.
 */
#include "surchargedll.h"

BASTRA_DEFINE_MODULE(SurchargeDLL, "surchargelib")

std::string SurchargeString(unsigned id) { return SurchargeDLL::Instance()->LoadString(id); }
