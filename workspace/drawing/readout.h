// The mouse position of a drawing as the status bar shows it: horizontal,
// then vertical, in metres or feet; two decimals finer than 1:100, else
// one decimal and a zero (the drawing resolves no better there).
#pragma once

#include <string>

#include "quantity.h"

std::string PositionReadout(const Quantity<0, 1, 0, double> &x, const Quantity<0, 1, 0, double> &y, int scale,
                            bool siUnits);
