// The quantities the design standards speak in, all in SI base units.
#pragma once

#include "quantity.h"

using Ratio_t = Quantity<0, 0, 0, double>;        // partial factors, percentages
using Pressure_t = Quantity<1, -1, -2, double>;   // Pa
using UnitWeight_t = Quantity<1, -2, -2, double>; // N/m^3
using Length_t = Quantity<0, 1, 0, double>;       // m
using Force_t = Quantity<1, 0, -2, double>;       // N/m (per metre run of wall)
using Moment_t = Quantity<1, 1, -2, double>;      // N m/m
