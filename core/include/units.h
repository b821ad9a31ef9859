// The unit catalogue: 160 named units, each a constant quantity whose value
// is the size of one unit in SI base units and whose symbol is the unit's
// text.
//
//   Units<double>          dimensionless constants and units of time
//   SIUnits<double>        SI and other metric units
//   CGSUnits<double>       gram-, kilogram- and tonne-force units, tonne/m^3
//   ImperialUnits<double>  imperial and US customary units
//
// A quantity per metre (or per foot) run of wall has the dimension left
// after the division by a length: SIUnits<double>::kNm_per_m is a force of
// 1000 N, SIUnits<double>::cm2_per_m a length of 0.0001 m.
//
// The constants are built when corelib is loaded, right after the stream
// registrations of the quantities and before the static objects of any
// file or library that includes quantity.h, and are destroyed in reverse
// order after all of those; each keeps one address all the while. They are
// therefore usable in the static initialisation of any library that links
// corelib, e.g. a class default of 2.5 * SIUnits<double>::m.
//
// Symbols are plain ASCII: "^" before a power ("m^2"), "/" for per, "(US)"
// after a US customary unit, " x " in the gravitational moments ("kgf x m"),
// and a hyphen with the length first in the imperial moments ("ft-kip").
#pragma once

#include <cmath>

#include "quantity.h"

// The catalogue, holder by holder, in the order of building:
// X(member, M, L, T, factor in SI base units, symbol).
#define UNITS_BASIC(X)                \
  X(infinity, 0, 0, 0, HUGE_VAL, "")  \
  X(zero, 0, 0, 0, 0, "")             \
  X(unity, 0, 0, 0, 1, "")            \
  X(day, 0, 0, 1, 86400, "day(s)")    \
  X(h, 0, 0, 1, 3600, "h")            \
  X(min, 0, 0, 1, 60, "min")          \
  X(s, 0, 0, 1, 1, "s")

// Rows of one kind differ only in factor and symbol, so their members share a C++ type: mm, cm and
// km are all Quantity<0, 1, 0, double>. Each factor is written out in full, prefixes and powers
// included, because no row is derived from another: mm2 is 0.001 * 0.001 = 1e-6. Mass is based on
// the kilogram, hence 0.001 for g and 1 for kg.
#define UNITS_SI(X)                                \
  X(g, 1, 0, 0, 0.001, "g")                        \
  X(kg, 1, 0, 0, 1, "kg")                          \
  X(Mg, 1, 0, 0, 1000, "Mg")                       \
  X(t, 1, 0, 0, 1000, "t")                         \
  X(kg_per_m, 1, -1, 0, 1, "kg/m")                 \
  X(kg_per_m2, 1, -2, 0, 1, "kg/m^2")              \
  X(kg_per_m3, 1, -3, 0, 1, "kg/m^3")              \
  X(mm, 0, 1, 0, 0.001, "mm")                      \
  X(m, 0, 1, 0, 1, "m")                            \
  X(cm, 0, 1, 0, 0.01, "cm")                       \
  X(km, 0, 1, 0, 1000, "km")                       \
  X(mm2, 0, 2, 0, 1e-6, "mm^2")                    \
  X(cm2, 0, 2, 0, 0.0001, "cm^2")                  \
  X(m2, 0, 2, 0, 1, "m^2")                         \
  X(km2, 0, 2, 0, 1e6, "km^2")                     \
  X(cm2_per_m, 0, 1, 0, 0.0001, "cm^2/m")          \
  X(m2_per_m, 0, 1, 0, 1, "m^2/m")                 \
  X(mm3, 0, 3, 0, 1e-9, "mm^3")                    \
  X(cm3, 0, 3, 0, 1e-6, "cm^3")                    \
  X(m3, 0, 3, 0, 1, "m^3")                         \
  X(km3, 0, 3, 0, 1e9, "km^3")                     \
  X(cm3_per_m, 0, 2, 0, 1e-6, "cm^3/m")            \
  X(m3_per_m, 0, 2, 0, 1, "m^3/m")                 \
  X(cm4, 0, 4, 0, 1e-8, "cm^4")                    \
  X(m4, 0, 4, 0, 1, "m^4")                         \
  X(cm4_per_m, 0, 3, 0, 1e-8, "cm^4/m")            \
  X(m4_per_m, 0, 3, 0, 1, "m^4/m")                 \
  X(m_per_s, 0, 1, -1, 1, "m/s")                   \
  X(mm_per_year, 0, 1, -1, 3.170979e-11, "mm/yr")  \
  X(cm_per_year, 0, 1, -1, 3.170979e-10, "cm/yr")  \
  X(m_per_year, 0, 1, -1, 3.170979e-8, "m/yr")     \
  X(m_per_s2, 0, 1, -2, 1, "m/s^2")                \
  X(gravity, 0, 1, -2, 9.80665, "m/s^2")           \
  X(N, 1, 1, -2, 1, "N")                           \
  X(kN, 1, 1, -2, 1000, "kN")                      \
  X(MN, 1, 1, -2, 1e6, "MN")                       \
  X(GN, 1, 1, -2, 1e9, "GN")                       \
  X(kN_per_m, 1, 0, -2, 1000, "kN/m")              \
  X(MN_per_m, 1, 0, -2, 1e6, "MN/m")               \
  X(GN_per_m, 1, 0, -2, 1e9, "GN/m")               \
  X(Pa, 1, -1, -2, 1, "Pa")                        \
  X(kPa, 1, -1, -2, 1000, "kPa")                   \
  X(MPa, 1, -1, -2, 1e6, "MPa")                    \
  X(GPa, 1, -1, -2, 1e9, "GPa")                    \
  X(kN_per_m3, 1, -2, -2, 1000, "kN/m^3")          \
  X(Nm, 1, 2, -2, 1, "Nm")                         \
  X(kNm, 1, 2, -2, 1000, "kNm")                    \
  X(MNm, 1, 2, -2, 1e6, "MNm")                     \
  X(GNm, 1, 2, -2, 1e9, "GNm")                     \
  X(Nm_per_m, 1, 1, -2, 1, "Nm/m")                 \
  X(kNm_per_m, 1, 1, -2, 1000, "kNm/m")            \
  X(MNm_per_m, 1, 1, -2, 1e6, "MNm/m")             \
  X(GNm_per_m, 1, 1, -2, 1e9, "GNm/m")             \
  X(Nm2, 1, 0, -2, 1, "Nm^2")                      \
  X(m_per_N, -1, 0, 2, 1, "m/N")                   \
  X(m_per_kN, -1, 0, 2, 0.001, "m/kN")             \
  X(m_per_MN, -1, 0, 2, 1e-6, "m/MN")

// The force rows rest on 9.80665 N for one kgf; gf is a thousandth of that and tonnef a thousand
// times as much. Rows per area or volume divide by its size in m^2 or m^3, so gf_per_cm2 is
// 0.00980665 / 0.0001 = 98.0665. tonne_per_m3 is a mass density (1, -3, 0) and tonnef_per_m3 a
// weight density (1, -2, -2): two types, an acceleration apart.
#define UNITS_CGS(X)                                    \
  X(tonne_per_m3, 1, -3, 0, 1000, "tonne/m^3")          \
  X(gf, 1, 1, -2, 0.00980665, "gf")                     \
  X(kgf, 1, 1, -2, 9.80665, "kgf")                      \
  X(tonnef, 1, 1, -2, 9806.65, "tonnef")                \
  X(gf_m, 1, 2, -2, 0.00980665, "gf x m")               \
  X(kgf_m, 1, 2, -2, 9.80665, "kgf x m")                \
  X(tonnef_m, 1, 2, -2, 9806.65, "tonnef x m")          \
  X(gf_per_m, 1, 0, -2, 0.00980665, "gf/m")             \
  X(kgf_per_m, 1, 0, -2, 9.80665, "kgf/m")              \
  X(tonnef_per_m, 1, 0, -2, 9806.65, "tonnef/m")        \
  X(gf_m_per_m, 1, 1, -2, 0.00980665, "gf x m/m")       \
  X(kgf_m_per_m, 1, 1, -2, 9.80665, "kgf x m/m")        \
  X(tonnef_m_per_m, 1, 1, -2, 9806.65, "tonnef x m/m")  \
  X(gf_per_cm2, 1, -1, -2, 98.0665, "gf/cm^2")          \
  X(kgf_per_cm2, 1, -1, -2, 98066.5, "kgf/cm^2")        \
  X(kgf_per_m2, 1, -1, -2, 9.80665, "kgf/m^2")          \
  X(tonnef_per_m2, 1, -1, -2, 9806.65, "tonnef/m^2")    \
  X(gf_per_cm3, 1, -2, -2, 9806.65, "gf/cm^3")          \
  X(kgf_per_m3, 1, -2, -2, 9.80665, "kgf/m^3")          \
  X(tonnef_per_m3, 1, -2, -2, 9806.65, "tonnef/m^3")

// Where two sizes of a unit exist, the plain name has the imperial one and the US_ name the US
// one: ton is 2240 * 0.45359237 = 1016.0469088 kg, US_ton 2000 * 0.45359237 = 907.18474 kg. The
// factors carry differing numbers of digits, so related rows agree only to their rounding: 1000 *
// lbf_per_ft2 gives 47880.3, while kip_per_ft2 holds 47880.26. Compare values reached through
// different units with a tolerance, not with ==.
#define UNITS_IMPERIAL(X)                                           \
  X(slug, 1, 0, 0, 14.5939029372, "slugs")                          \
  X(oz, 1, 0, 0, 0.028349523125, "oz")                              \
  X(lb, 1, 0, 0, 0.45359237, "lb")                                  \
  X(stone, 1, 0, 0, 6.35029318, "stone")                            \
  X(quarter, 1, 0, 0, 12.70058636, "quarter")                       \
  X(cwt, 1, 0, 0, 50.80234544, "cwt")                               \
  X(ton, 1, 0, 0, 1016.0469088, "ton")                              \
  X(US_ton, 1, 0, 0, 907.18474, "ton(US)")                          \
  X(lb_per_ft, 1, -1, 0, 1.48816394356955, "lb/ft")                 \
  X(lb_per_ft2, 1, -2, 0, 4.88242763638305, "lb/ft2")               \
  X(lb_per_ft3, 1, -3, 0, 16.0184633739601, "lb/ft^3")              \
  X(ton_per_ft3, 1, -3, 0, 35881.35796, "ton/ft^3")                 \
  X(US_ton_per_ft3, 1, -3, 0, 32036.92675, "ton(US)/ft^3")          \
  X(lbf_per_ft3, 1, -2, -2, 157.0874639, "lbf/ft^3")                \
  X(tonf_per_ft3, 1, -2, -2, 351875.9191, "tonf/ft^3")              \
  X(US_tonf_per_ft3, 1, -2, -2, 314174.9278, "tonf(US)/ft^3")       \
  X(in, 0, 1, 0, 0.0254, "in")                                      \
  X(ft, 0, 1, 0, 0.3048, "ft")                                      \
  X(yd, 0, 1, 0, 0.9144, "yd")                                      \
  X(fathom, 0, 1, 0, 1.8288, "fathom")                              \
  X(chain, 0, 1, 0, 20.1168, "chain")                               \
  X(furlong, 0, 1, 0, 201.168, "furlong")                           \
  X(mile, 0, 1, 0, 1609.344, "mile")                                \
  X(in2, 0, 2, 0, 0.00064516, "in^2")                               \
  X(ft2, 0, 2, 0, 0.09290304, "ft^2")                               \
  X(yd2, 0, 2, 0, 0.836127, "yd^2")                                 \
  X(mile2, 0, 2, 0, 2589988, "mile^2")                              \
  X(acre, 0, 2, 0, 4046.856, "acre")                                \
  X(in2_per_ft, 0, 1, 0, 0.002116667, "in^2/ft")                    \
  X(ft2_per_ft, 0, 1, 0, 0.3048, "ft^2/ft")                         \
  X(in3, 0, 3, 0, 1.638706e-5, "in^3")                              \
  X(ft3, 0, 3, 0, 0.02831685, "ft^3")                               \
  X(yd3, 0, 3, 0, 0.764555, "yd^3")                                 \
  X(fl_oz, 0, 3, 0, 2.841306e-5, "fl oz")                           \
  X(pint, 0, 3, 0, 0.0005682613, "pt")                              \
  X(quart, 0, 3, 0, 0.001136523, "qt")                              \
  X(gallon, 0, 3, 0, 0.00454609, "gal")                             \
  X(US_gallon, 0, 3, 0, 0.003785412, "gal(US)")                     \
  X(ft4, 0, 4, 0, 0.008630975, "ft^4")                              \
  X(in3_per_ft, 0, 2, 0, 5.376333e-5, "in^3/ft")                    \
  X(ft3_per_ft, 0, 2, 0, 0.09290304, "ft^3/ft")                     \
  X(in4_per_ft, 0, 3, 0, 1.365589e-6, "in^4/ft")                    \
  X(ft4_per_ft, 0, 3, 0, 0.02831685, "ft^4/ft")                     \
  X(in_per_s, 0, 1, -1, 0.0254, "in/s")                             \
  X(in_per_year, 0, 1, -1, 8.054287e-10, "in/year")                 \
  X(ft_per_s, 0, 1, -1, 0.3048, "ft/s")                             \
  X(mph, 0, 1, -1, 0.44704, "mph")                                  \
  X(in_per_s2, 0, 1, -2, 0.0254, "in/s2")                           \
  X(ft_per_s2, 0, 1, -2, 0.3048, "ft/s2")                           \
  X(pdl, 1, 1, -2, 0.138255, "pdl")                                 \
  X(lbf, 1, 1, -2, 4.44822161526, "lbf")                            \
  X(tonf, 1, 1, -2, 9964.01641818352, "tonf")                       \
  X(kip, 1, 1, -2, 4448.22161526, "kip")                            \
  X(US_tonf, 1, 1, -2, 8896.443230521, "tonf(US)")                  \
  X(pdl_ft, 1, 2, -2, 0.042140124, "ft-pdl")                        \
  X(lbf_ft, 1, 2, -2, 1.35581794833125, "ft-lbf")                   \
  X(tonf_ft, 1, 2, -2, 3037.03220426234, "ft-tonf")                 \
  X(kip_ft, 1, 2, -2, 1355.81794833125, "ft-kip")                   \
  X(kip_in, 1, 2, -2, 112.984829, "in-kip")                         \
  X(US_tonf_ft, 1, 2, -2, 2711.6358966628, "ft-tonf(US)")           \
  X(pdl_per_ft, 1, 0, -2, 0.453592519685039, "pdl/ft")              \
  X(lbf_per_ft, 1, 0, -2, 14.5939029372047, "lbf/ft")               \
  X(tonf_per_ft, 1, 0, -2, 32690.3425793423, "tonf/ft")             \
  X(kip_per_ft, 1, 0, -2, 14593.9029372047, "kip/ft")               \
  X(US_tonf_per_ft, 1, 0, -2, 29187.8058744127, "tonf(US)/ft")      \
  X(pdl_ft_per_ft, 1, 1, -2, 0.138255, "ft-pdl/ft")                 \
  X(lbf_ft_per_ft, 1, 1, -2, 4.44822161526, "ft-lbf/ft")            \
  X(tonf_ft_per_ft, 1, 1, -2, 9964.01641818352, "ft-tonf/ft")       \
  X(kip_ft_per_ft, 1, 1, -2, 4448.22161526, "ft-kip/ft")            \
  X(US_tonf_ft_per_ft, 1, 1, -2, 8896.443230521, "ft-tonf(US)/ft")  \
  X(psi, 1, -1, -2, 6894.757, "psi")                                \
  X(lbf_per_ft2, 1, -1, -2, 47.8803, "lbf/ft^2")                    \
  X(tonf_per_ft2, 1, -1, -2, 107251.8, "tonf/ft^2")                 \
  X(kip_per_in2, 1, -1, -2, 6894757.29316759, "kip/in^2")           \
  X(kip_per_ft2, 1, -1, -2, 47880.26, "kip/ft^2")                   \
  X(US_tonf_per_ft2, 1, -1, -2, 95760.53, "tonf(US)/ft^2")

// Declared but not defined for a general V. Only the double specialisation below has members, so
// naming Units<float>::day does not compile; a catalogue in another number type needs a
// specialisation of its own.
template <class V>
struct Units;
// Separate holders mean that a member name has to be unique only within its own list.
template <class V>
struct SIUnits;
template <class V>
struct CGSUnits;
template <class V>
struct ImperialUnits;

// Turns one catalogue row into a static reference member from its name and three exponents; factor
// and symbol are ignored here. Changing an exponent therefore changes the member's type for all
// code that uses it, while changing a factor leaves these declarations as they were. Each member
// still needs one definition in a source file, and expanding the same list there keeps name and
// type in step.
#define UNITS_DECLARE_MEMBER(name, M, L, T, factor, symbol) \
  static const Quantity<M, L, T, double> &name;

template <>
struct Units<double> {
  // The holder is only a scope for static members, reached as Units<double>::h, so declaring a
  // variable of this type is made a compile error.
  Units() = delete;
  // infinity, zero and unity have three zero exponents and so another type than the times, whose T
  // exponent is 1. Wherever the factors are expanded, infinity needs HUGE_VAL from <cmath>.
  UNITS_BASIC(UNITS_DECLARE_MEMBER)
};

// A value per metre run loses one length exponent and takes the type of another kind of quantity:
// kNm_per_m has the type of kN. The compiler cannot tell a moment per metre from a force, so the
// caller has to. Multiplying by the run restores the kind: 5 cm2_per_m over 2 m is 5 * 0.0001 * 2
// = 0.001 m^2.
template <>
struct SIUnits<double> {
  SIUnits() = delete;
  // The yearly rates count 365 days: mm_per_year is 0.001 / (365 * 86400) = 3.170979e-11. gravity
  // shares the text "m/s^2" with m_per_s2 but is 9.80665 times as large, so a symbol alone does
  // not identify a member.
  UNITS_SI(UNITS_DECLARE_MEMBER)
};

template <>
struct CGSUnits<double> {
  CGSUnits() = delete;
  // A metre has size 1, so kgf, kgf_m and kgf_per_m all hold 9.80665 and are told apart by type
  // and symbol, not by value.
  UNITS_CGS(UNITS_DECLARE_MEMBER)
};

template <>
struct ImperialUnits<double> {
  ImperialUnits() = delete;
  // A foot is 0.3048 and not 1, so here the factor changes along with the exponent: kip_per_ft is
  // 4448.22161526 / 0.3048 = 14593.9029372047. In kip_ft_per_ft the two feet cancel and the factor
  // is that of kip again. This is the last use of UNITS_DECLARE_MEMBER, which is undefined just
  // below; the UNITS_ lists stay defined for other files to expand.
  UNITS_IMPERIAL(UNITS_DECLARE_MEMBER)
};

#undef UNITS_DECLARE_MEMBER
