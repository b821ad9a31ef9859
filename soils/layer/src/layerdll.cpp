/*
 * Defines the layer library's module and looks up its strings by id.
 */
#include "layerdll.h"

BASTRA_DEFINE_MODULE(LayerDLL, "layerlib")

std::string LayerString(unsigned id) { return LayerDLL::Instance()->LoadString(id); }
