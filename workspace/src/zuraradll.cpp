#include "zuraradll.h"

BASTRA_DEFINE_MODULE(ZURARADLL, "idelib")

std::string IdeString(unsigned id) { return ZURARADLL::Instance()->LoadString(id); }
