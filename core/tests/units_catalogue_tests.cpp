// The unit catalogue, checked constant by constant against a table written
// out here by hand from the published unit list (holder, member, dimension,
// factor as printed, symbol), and the imperial factors checked against the
// definitions of the units.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "units.h"

namespace {

// One constant seen from both sides. The fields up to symbol are typed in by hand through ROW;
// value, units and address are read from the catalogue by MakeRow.
// EveryConstantMatchesTheTranscription then compares the two halves.
struct Row {
  const char *holder;
  const char *member;
  // Exponents of mass, length and time: a force, kg m/s^2, is 1, 1, -2. They are settled by the
  // static_assert in ROW, so the tests do not compare them again at run time.
  int m, l, t;
  // Kept as text so that the figure stands digit for digit as printed and is turned into a double
  // in one place, in the test.
  const char *factor;  // as printed; "inf" for the infinity
  const char *symbol;
  // Size of the unit in kg, m and s, e.g. 86400 for the day and 0.001 for the millimetre.
  double value;         // the constant's value
  std::string units;    // the constant's symbol
  // Serves as an identity to compare; it is not read through.
  const void *address;  // the constant's address
};

// Takes the constant by reference so that &q is the address of the catalogue's own object. Passed
// by value, it would be the address of a parameter that is gone on return, and the address check
// would mean nothing. ROW has already proved that the type is exactly Quantity<M, L, T>, so the
// reference binds without a converted temporary.
template <int M, int L, int T>
Row MakeRow(const char *holder, const char *member, const Quantity<M, L, T> &q, const char *factor,
            const char *symbol) {
  return Row{holder, member, M, L, T, factor, symbol, q.Value(), q.Units(), &q};
}

// The dimension is checked at compile time: the constant must have exactly
// the type Quantity<M,L,T>.
#define ROW(holder, member, M, L, T, factor, symbol)                                            \
  [] {                                                                                          \
    static_assert(std::is_same_v<std::remove_cvref_t<decltype(holder<double>::member)>,         \
                                 Quantity<M, L, T>>);                                           \
    return MakeRow<M, L, T>(#holder, #member, holder<double>::member, factor, symbol);          \
  }()

// Builds the table anew on each call. Every ROW is a lambda called on the spot, which lets a
// static_assert stand inside an expression. Quotients are entered with their dimension cancelled:
// cm^2/m is a length (0, 1, 0) with factor 0.0001, and kNm/m has the dimension of a force. The
// order of the rows does not matter to the tests, but their number and the number per holder do.
std::vector<Row> Transcription() {
  return {
      ROW(Units, infinity, 0, 0, 0, "inf", ""),
      ROW(Units, zero, 0, 0, 0, "0", ""),
      ROW(Units, unity, 0, 0, 0, "1", ""),
      ROW(Units, day, 0, 0, 1, "86400", "day(s)"),
      ROW(Units, h, 0, 0, 1, "3600", "h"),
      ROW(Units, min, 0, 0, 1, "60", "min"),
      ROW(Units, s, 0, 0, 1, "1", "s"),

      ROW(SIUnits, g, 1, 0, 0, "0.001", "g"),
      ROW(SIUnits, kg, 1, 0, 0, "1", "kg"),
      ROW(SIUnits, Mg, 1, 0, 0, "1000", "Mg"),
      ROW(SIUnits, t, 1, 0, 0, "1000", "t"),
      ROW(SIUnits, kg_per_m, 1, -1, 0, "1", "kg/m"),
      ROW(SIUnits, kg_per_m2, 1, -2, 0, "1", "kg/m^2"),
      ROW(SIUnits, kg_per_m3, 1, -3, 0, "1", "kg/m^3"),
      ROW(SIUnits, mm, 0, 1, 0, "0.001", "mm"),
      ROW(SIUnits, m, 0, 1, 0, "1", "m"),
      ROW(SIUnits, cm, 0, 1, 0, "0.01", "cm"),
      ROW(SIUnits, km, 0, 1, 0, "1000", "km"),
      ROW(SIUnits, mm2, 0, 2, 0, "1e-6", "mm^2"),
      ROW(SIUnits, cm2, 0, 2, 0, "0.0001", "cm^2"),
      ROW(SIUnits, m2, 0, 2, 0, "1", "m^2"),
      ROW(SIUnits, km2, 0, 2, 0, "1e6", "km^2"),
      ROW(SIUnits, cm2_per_m, 0, 1, 0, "0.0001", "cm^2/m"),
      ROW(SIUnits, m2_per_m, 0, 1, 0, "1", "m^2/m"),
      ROW(SIUnits, mm3, 0, 3, 0, "1e-9", "mm^3"),
      ROW(SIUnits, cm3, 0, 3, 0, "1e-6", "cm^3"),
      ROW(SIUnits, m3, 0, 3, 0, "1", "m^3"),
      ROW(SIUnits, km3, 0, 3, 0, "1e9", "km^3"),
      ROW(SIUnits, cm3_per_m, 0, 2, 0, "1e-6", "cm^3/m"),
      ROW(SIUnits, m3_per_m, 0, 2, 0, "1", "m^3/m"),
      ROW(SIUnits, cm4, 0, 4, 0, "1e-8", "cm^4"),
      ROW(SIUnits, m4, 0, 4, 0, "1", "m^4"),
      ROW(SIUnits, cm4_per_m, 0, 3, 0, "1e-8", "cm^4/m"),
      ROW(SIUnits, m4_per_m, 0, 3, 0, "1", "m^4/m"),
      ROW(SIUnits, m_per_s, 0, 1, -1, "1", "m/s"),
      ROW(SIUnits, mm_per_year, 0, 1, -1, "3.170979e-11", "mm/yr"),
      ROW(SIUnits, cm_per_year, 0, 1, -1, "3.170979e-10", "cm/yr"),
      ROW(SIUnits, m_per_year, 0, 1, -1, "3.170979e-8", "m/yr"),
      ROW(SIUnits, m_per_s2, 0, 1, -2, "1", "m/s^2"),
      ROW(SIUnits, gravity, 0, 1, -2, "9.80665", "m/s^2"),
      ROW(SIUnits, N, 1, 1, -2, "1", "N"),
      ROW(SIUnits, kN, 1, 1, -2, "1000", "kN"),
      ROW(SIUnits, MN, 1, 1, -2, "1e6", "MN"),
      ROW(SIUnits, GN, 1, 1, -2, "1e9", "GN"),
      ROW(SIUnits, kN_per_m, 1, 0, -2, "1000", "kN/m"),
      ROW(SIUnits, MN_per_m, 1, 0, -2, "1e6", "MN/m"),
      ROW(SIUnits, GN_per_m, 1, 0, -2, "1e9", "GN/m"),
      ROW(SIUnits, Pa, 1, -1, -2, "1", "Pa"),
      ROW(SIUnits, kPa, 1, -1, -2, "1000", "kPa"),
      ROW(SIUnits, MPa, 1, -1, -2, "1e6", "MPa"),
      ROW(SIUnits, GPa, 1, -1, -2, "1e9", "GPa"),
      ROW(SIUnits, kN_per_m3, 1, -2, -2, "1000", "kN/m^3"),
      ROW(SIUnits, Nm, 1, 2, -2, "1", "Nm"),
      ROW(SIUnits, kNm, 1, 2, -2, "1000", "kNm"),
      ROW(SIUnits, MNm, 1, 2, -2, "1e6", "MNm"),
      ROW(SIUnits, GNm, 1, 2, -2, "1e9", "GNm"),
      ROW(SIUnits, Nm_per_m, 1, 1, -2, "1", "Nm/m"),
      ROW(SIUnits, kNm_per_m, 1, 1, -2, "1000", "kNm/m"),
      ROW(SIUnits, MNm_per_m, 1, 1, -2, "1e6", "MNm/m"),
      ROW(SIUnits, GNm_per_m, 1, 1, -2, "1e9", "GNm/m"),
      ROW(SIUnits, Nm2, 1, 0, -2, "1", "Nm^2"),
      ROW(SIUnits, m_per_N, -1, 0, 2, "1", "m/N"),
      ROW(SIUnits, m_per_kN, -1, 0, 2, "0.001", "m/kN"),
      ROW(SIUnits, m_per_MN, -1, 0, 2, "1e-6", "m/MN"),

      ROW(CGSUnits, tonne_per_m3, 1, -3, 0, "1000", "tonne/m^3"),
      ROW(CGSUnits, gf, 1, 1, -2, "0.00980665", "gf"),
      ROW(CGSUnits, kgf, 1, 1, -2, "9.80665", "kgf"),
      ROW(CGSUnits, tonnef, 1, 1, -2, "9806.65", "tonnef"),
      ROW(CGSUnits, gf_m, 1, 2, -2, "0.00980665", "gf x m"),
      ROW(CGSUnits, kgf_m, 1, 2, -2, "9.80665", "kgf x m"),
      ROW(CGSUnits, tonnef_m, 1, 2, -2, "9806.65", "tonnef x m"),
      ROW(CGSUnits, gf_per_m, 1, 0, -2, "0.00980665", "gf/m"),
      ROW(CGSUnits, kgf_per_m, 1, 0, -2, "9.80665", "kgf/m"),
      ROW(CGSUnits, tonnef_per_m, 1, 0, -2, "9806.65", "tonnef/m"),
      ROW(CGSUnits, gf_m_per_m, 1, 1, -2, "0.00980665", "gf x m/m"),
      ROW(CGSUnits, kgf_m_per_m, 1, 1, -2, "9.80665", "kgf x m/m"),
      ROW(CGSUnits, tonnef_m_per_m, 1, 1, -2, "9806.65", "tonnef x m/m"),
      ROW(CGSUnits, gf_per_cm2, 1, -1, -2, "98.0665", "gf/cm^2"),
      ROW(CGSUnits, kgf_per_cm2, 1, -1, -2, "98066.5", "kgf/cm^2"),
      ROW(CGSUnits, kgf_per_m2, 1, -1, -2, "9.80665", "kgf/m^2"),
      ROW(CGSUnits, tonnef_per_m2, 1, -1, -2, "9806.65", "tonnef/m^2"),
      ROW(CGSUnits, gf_per_cm3, 1, -2, -2, "9806.65", "gf/cm^3"),
      ROW(CGSUnits, kgf_per_m3, 1, -2, -2, "9.80665", "kgf/m^3"),
      ROW(CGSUnits, tonnef_per_m3, 1, -2, -2, "9806.65", "tonnef/m^3"),

      ROW(ImperialUnits, slug, 1, 0, 0, "14.5939029372", "slugs"),
      ROW(ImperialUnits, oz, 1, 0, 0, "0.028349523125", "oz"),
      ROW(ImperialUnits, lb, 1, 0, 0, "0.45359237", "lb"),
      ROW(ImperialUnits, stone, 1, 0, 0, "6.35029318", "stone"),
      ROW(ImperialUnits, quarter, 1, 0, 0, "12.70058636", "quarter"),
      ROW(ImperialUnits, cwt, 1, 0, 0, "50.80234544", "cwt"),
      ROW(ImperialUnits, ton, 1, 0, 0, "1016.0469088", "ton"),
      ROW(ImperialUnits, US_ton, 1, 0, 0, "907.18474", "ton(US)"),
      ROW(ImperialUnits, lb_per_ft, 1, -1, 0, "1.48816394356955", "lb/ft"),
      ROW(ImperialUnits, lb_per_ft2, 1, -2, 0, "4.88242763638305", "lb/ft2"),
      ROW(ImperialUnits, lb_per_ft3, 1, -3, 0, "16.0184633739601", "lb/ft^3"),
      ROW(ImperialUnits, ton_per_ft3, 1, -3, 0, "35881.35796", "ton/ft^3"),
      ROW(ImperialUnits, US_ton_per_ft3, 1, -3, 0, "32036.92675", "ton(US)/ft^3"),
      ROW(ImperialUnits, lbf_per_ft3, 1, -2, -2, "157.0874639", "lbf/ft^3"),
      ROW(ImperialUnits, tonf_per_ft3, 1, -2, -2, "351875.9191", "tonf/ft^3"),
      ROW(ImperialUnits, US_tonf_per_ft3, 1, -2, -2, "314174.9278", "tonf(US)/ft^3"),
      ROW(ImperialUnits, in, 0, 1, 0, "0.0254", "in"),
      ROW(ImperialUnits, ft, 0, 1, 0, "0.3048", "ft"),
      ROW(ImperialUnits, yd, 0, 1, 0, "0.9144", "yd"),
      ROW(ImperialUnits, fathom, 0, 1, 0, "1.8288", "fathom"),
      ROW(ImperialUnits, chain, 0, 1, 0, "20.1168", "chain"),
      ROW(ImperialUnits, furlong, 0, 1, 0, "201.168", "furlong"),
      ROW(ImperialUnits, mile, 0, 1, 0, "1609.344", "mile"),
      ROW(ImperialUnits, in2, 0, 2, 0, "0.00064516", "in^2"),
      ROW(ImperialUnits, ft2, 0, 2, 0, "0.09290304", "ft^2"),
      ROW(ImperialUnits, yd2, 0, 2, 0, "0.836127", "yd^2"),
      ROW(ImperialUnits, mile2, 0, 2, 0, "2589988", "mile^2"),
      ROW(ImperialUnits, acre, 0, 2, 0, "4046.856", "acre"),
      ROW(ImperialUnits, in2_per_ft, 0, 1, 0, "0.002116667", "in^2/ft"),
      ROW(ImperialUnits, ft2_per_ft, 0, 1, 0, "0.3048", "ft^2/ft"),
      ROW(ImperialUnits, in3, 0, 3, 0, "1.638706e-5", "in^3"),
      ROW(ImperialUnits, ft3, 0, 3, 0, "0.02831685", "ft^3"),
      ROW(ImperialUnits, yd3, 0, 3, 0, "0.764555", "yd^3"),
      ROW(ImperialUnits, fl_oz, 0, 3, 0, "2.841306e-5", "fl oz"),
      ROW(ImperialUnits, pint, 0, 3, 0, "0.0005682613", "pt"),
      ROW(ImperialUnits, quart, 0, 3, 0, "0.001136523", "qt"),
      ROW(ImperialUnits, gallon, 0, 3, 0, "0.00454609", "gal"),
      ROW(ImperialUnits, US_gallon, 0, 3, 0, "0.003785412", "gal(US)"),
      ROW(ImperialUnits, ft4, 0, 4, 0, "0.008630975", "ft^4"),
      ROW(ImperialUnits, in3_per_ft, 0, 2, 0, "5.376333e-5", "in^3/ft"),
      ROW(ImperialUnits, ft3_per_ft, 0, 2, 0, "0.09290304", "ft^3/ft"),
      ROW(ImperialUnits, in4_per_ft, 0, 3, 0, "1.365589e-6", "in^4/ft"),
      ROW(ImperialUnits, ft4_per_ft, 0, 3, 0, "0.02831685", "ft^4/ft"),
      ROW(ImperialUnits, in_per_s, 0, 1, -1, "0.0254", "in/s"),
      ROW(ImperialUnits, in_per_year, 0, 1, -1, "8.054287e-10", "in/year"),
      ROW(ImperialUnits, ft_per_s, 0, 1, -1, "0.3048", "ft/s"),
      ROW(ImperialUnits, mph, 0, 1, -1, "0.44704", "mph"),
      ROW(ImperialUnits, in_per_s2, 0, 1, -2, "0.0254", "in/s2"),
      ROW(ImperialUnits, ft_per_s2, 0, 1, -2, "0.3048", "ft/s2"),
      ROW(ImperialUnits, pdl, 1, 1, -2, "0.138255", "pdl"),
      ROW(ImperialUnits, lbf, 1, 1, -2, "4.44822161526", "lbf"),
      ROW(ImperialUnits, tonf, 1, 1, -2, "9964.01641818352", "tonf"),
      ROW(ImperialUnits, kip, 1, 1, -2, "4448.22161526", "kip"),
      ROW(ImperialUnits, US_tonf, 1, 1, -2, "8896.443230521", "tonf(US)"),
      ROW(ImperialUnits, pdl_ft, 1, 2, -2, "0.042140124", "ft-pdl"),
      ROW(ImperialUnits, lbf_ft, 1, 2, -2, "1.35581794833125", "ft-lbf"),
      ROW(ImperialUnits, tonf_ft, 1, 2, -2, "3037.03220426234", "ft-tonf"),
      ROW(ImperialUnits, kip_ft, 1, 2, -2, "1355.81794833125", "ft-kip"),
      ROW(ImperialUnits, kip_in, 1, 2, -2, "112.984829", "in-kip"),
      ROW(ImperialUnits, US_tonf_ft, 1, 2, -2, "2711.6358966628", "ft-tonf(US)"),
      ROW(ImperialUnits, pdl_per_ft, 1, 0, -2, "0.453592519685039", "pdl/ft"),
      ROW(ImperialUnits, lbf_per_ft, 1, 0, -2, "14.5939029372047", "lbf/ft"),
      ROW(ImperialUnits, tonf_per_ft, 1, 0, -2, "32690.3425793423", "tonf/ft"),
      ROW(ImperialUnits, kip_per_ft, 1, 0, -2, "14593.9029372047", "kip/ft"),
      ROW(ImperialUnits, US_tonf_per_ft, 1, 0, -2, "29187.8058744127", "tonf(US)/ft"),
      ROW(ImperialUnits, pdl_ft_per_ft, 1, 1, -2, "0.138255", "ft-pdl/ft"),
      ROW(ImperialUnits, lbf_ft_per_ft, 1, 1, -2, "4.44822161526", "ft-lbf/ft"),
      ROW(ImperialUnits, tonf_ft_per_ft, 1, 1, -2, "9964.01641818352", "ft-tonf/ft"),
      ROW(ImperialUnits, kip_ft_per_ft, 1, 1, -2, "4448.22161526", "ft-kip/ft"),
      ROW(ImperialUnits, US_tonf_ft_per_ft, 1, 1, -2, "8896.443230521", "ft-tonf(US)/ft"),
      ROW(ImperialUnits, psi, 1, -1, -2, "6894.757", "psi"),
      ROW(ImperialUnits, lbf_per_ft2, 1, -1, -2, "47.8803", "lbf/ft^2"),
      ROW(ImperialUnits, tonf_per_ft2, 1, -1, -2, "107251.8", "tonf/ft^2"),
      ROW(ImperialUnits, kip_per_in2, 1, -1, -2, "6894757.29316759", "kip/in^2"),
      ROW(ImperialUnits, kip_per_ft2, 1, -1, -2, "47880.26", "kip/ft^2"),
      ROW(ImperialUnits, US_tonf_per_ft2, 1, -1, -2, "95760.53", "tonf(US)/ft^2"),
  };
}

// Compares the catalogue with the figures as printed. Whether those figures are right in
// themselves is the business of ImperialFactorsFollowTheirDefinitions.
TEST(UnitsCatalogue, EveryConstantMatchesTheTranscription) {
  const std::vector<Row> rows = Transcription();
  // The sum of the four counts below: 7 + 57 + 20 + 76. A new constant needs its ROW, and then
  // both this total and the count of its holder go up by one.
  ASSERT_EQ(rows.size(), 160u);
  // Rows per holder, in the order Units, SIUnits, CGSUnits, ImperialUnits.
  int counts[4] = {};
  // Each constant must be an object of its own, even where type and value agree: SIUnits t and Mg
  // are both 1000 kg but carry different symbols.
  std::set<const void *> addresses;
  for (const Row &r : rows) {
    const std::string who = std::string(r.holder) + "<double>::" + r.member;
    // The std::string is needed to compare characters; == on two const char pointers would compare
    // addresses. strtod takes its decimal point from the C locale in force, so the factors parse
    // in full only while that is a full stop.
    const double expected =
        std::string(r.factor) == "inf" ? HUGE_VAL : std::strtod(r.factor, nullptr);
    // The factor is the printed decimal number, to the last bit.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(r.value), std::bit_cast<std::uint64_t>(expected))
        << who << " = " << r.value;
    // Compares text, since r.units is a std::string. The dimensionless constants of Units have an
    // empty symbol.
    EXPECT_EQ(r.units, r.symbol) << who;
    // The insertion happens inside the check: second is false when the address was already in the
    // set, that is, when two rows name the same object.
    EXPECT_TRUE(addresses.insert(r.address).second) << who << " shares an address";
    const std::string h = r.holder;
    // Whatever is not one of the first three names falls into slot 3, so a row from a new holder
    // would be counted as ImperialUnits until it gets a slot of its own.
    ++counts[h == "Units" ? 0 : h == "SIUnits" ? 1 : h == "CGSUnits" ? 2 : 3];
  }
  // The total cannot tell holders apart: a row lost from SIUnits and one gained in CGSUnits would
  // still make 160, but would upset two of these counts.
  EXPECT_EQ(counts[0], 7);
  EXPECT_EQ(counts[1], 57);
  EXPECT_EQ(counts[2], 20);
  EXPECT_EQ(counts[3], 76);
  // The loop compared infinity with HUGE_VAL; this pins it to the true IEEE infinity as well,
  // independently of that macro.
  EXPECT_EQ(Units<double>::infinity.Value(), std::numeric_limits<double>::infinity());
}

using Length = Quantity<0, 1, 0>;
using Volume = Quantity<0, 3, 0>;
using Time = Quantity<0, 0, 1>;
using Velocity = Quantity<0, 1, -1>;
using Acceleration = Quantity<0, 1, -2>;
using Force = Quantity<1, 1, -2>;
using ForcePerLength = Quantity<1, 0, -2>;

// The constants must be lasting objects, not values made afresh on each access, because callers
// may keep pointers or references to them.
TEST(UnitsCatalogue, ConstantsKeepTheirAddresses) {
  // The pointer type also makes the compiler insist that m is exactly a Length.
  const Length *first = &SIUnits<double>::m;
  // Reads the whole catalogue between the two looks at the address, so that use of the other
  // constants is shown not to move this one.
  const std::vector<Row> rows = Transcription();
  EXPECT_EQ(first, &SIUnits<double>::m);
  EXPECT_EQ(Length(2.5, SIUnits<double>::m).Value(), 2.5);
}

// Half a unit of the last digit printed in a factor, e.g. 0.0005 for
// "47.8803" and 5e-18 for "3.170979e-11".
double HalfLastDigit(const std::string &text) {
  // Without an exponent the whole text is the mantissa, as in "0.138255".
  std::string mantissa = text;
  int exponent = 0;
  // The exponent is split off first, or its characters would be counted as decimals. "1.638706e-5"
  // gives the mantissa "1.638706" and the exponent -5; atoi starts one past the e and accepts the
  // sign.
  if (auto e = text.find_first_of("eE"); e != std::string::npos) {
    mantissa = text.substr(0, e);
    exponent = std::atoi(text.c_str() + e + 1);
  }
  // Stays 0 for a figure without a point: the last digit of "2589988" counts whole units, and the
  // result is 0.5. Trailing zeros count as printed digits, which is why the function works on the
  // text and not on a double.
  int decimals = 0;
  if (auto dot = mantissa.find('.'); dot != std::string::npos)
    decimals = static_cast<int>(mantissa.size() - dot - 1);
  // exponent - decimals is the power of ten of the last digit. "0.138255" has six decimals and
  // gives 5e-7; "1.638706e-5" gives 10^(-5 - 6) halved, 5e-12.
  return 0.5 * std::pow(10.0, exponent - decimals);
}

// One factor set against a value computed independently of the catalogue, with the precision to
// which the two must agree.
struct Definition {
  const char *unit;
  double factor;     // the catalogue constant
  // The same text as in the factor's ROW. Its number of digits sets the tolerance, so shortening
  // it here would loosen the check.
  const char *text;  // the factor as printed
  // long double keeps the rounding of the products and quotients small beside that of the double
  // under test, on platforms where it is the wider type.
  long double exact; // worked out from the definitions
  // A correctly rounded figure is off by at most half a unit of its last digit, hence 1. Larger
  // values admit figures that are a little further off: lbf_per_ft3 is printed 157.0874639 where
  // the definitions give about 157.08746385, which is some 1.07 half-units away and passes with
  // 1.1.
  double slack;      // allowed error in half-units of the last printed digit
};

// Guards against a figure that is wrong in the catalogue and in the transcription alike: there the
// two would agree, here the arithmetic would not.
TEST(UnitsCatalogue, ImperialFactorsFollowTheirDefinitions) {
  // Exact definitions: 1 ft = 0.3048 m, 1 lb = 0.45359237 kg, standard
  // gravity 9.80665 m/s^2, 1 gal = 4.54609 l, 1 US gal = 231 in^3, a year of
  // 365 days. The poundal is printed as 0.138255 N and the pound-force as
  // 4.44822161526 N; the units built on them follow from those figures.
  const long double ft = 0.3048L, in = ft / 12, yd = 3 * ft, mile = 1760 * yd;
  const long double lb = 0.45359237L, g = 9.80665L;
  // The pound-force is the weight of a pound under standard gravity, 0.45359237 * 9.80665 =
  // 4.44822161526... N. The plain ton is the long ton of 2240 lb, 1016.0469088 kg, and the US ton
  // is 2000 lb, 907.18474 kg.
  const long double lbf = lb * g, ton = 2240 * lb, usTon = 2000 * lb;
  const long double tonf = ton * g, usTonf = usTon * g;
  // pdl and lbf themselves are checked against lb * ft and lb * g, but several units built on them
  // must start from the rounded figures. For pdl_ft, 0.138255 * 0.3048 gives the printed
  // 0.042140124, while the unrounded poundal, 0.138254954..., would give 0.04214011, outside the
  // tolerance of about 5e-10.
  const long double pdlPrinted = 0.138255L, lbfPrinted = 4.44822161526L;
  // For kip_ft, kip_in, kip_per_ft, kip_ft_per_ft and kip_per_in2. kip itself and kip_per_ft2 are
  // checked against 1000 * lbf instead.
  const long double kipPrinted = 1000 * lbfPrinted;
  // The gallon in cubic metres, and the year in seconds, 31536000. One millimetre per year is then
  // 0.001 / 31536000 = 3.170979e-11 m/s.
  const long double gal = 0.00454609L, year = 365 * 86400.0L;
  using I = ImperialUnits<double>;
  using S = SIUnits<double>;
  // Seconds are the base unit of time, so a rate per second is entered as the bare length
  // (in_per_s as in), while a rate per year is divided by year. Quotients are reduced in the same
  // way: ft2_per_ft is checked against ft.
  const Definition defs[] = {
      {"slug", I::slug.Value(), "14.5939029372", lbf / ft, 1},
      {"oz", I::oz.Value(), "0.028349523125", lb / 16, 1},
      {"lb", I::lb.Value(), "0.45359237", lb, 1},
      {"stone", I::stone.Value(), "6.35029318", 14 * lb, 1},
      {"quarter", I::quarter.Value(), "12.70058636", 28 * lb, 1},
      {"cwt", I::cwt.Value(), "50.80234544", 112 * lb, 1},
      {"ton", I::ton.Value(), "1016.0469088", ton, 1},
      {"US_ton", I::US_ton.Value(), "907.18474", usTon, 1},
      {"lb_per_ft", I::lb_per_ft.Value(), "1.48816394356955", lb / ft, 1},
      {"lb_per_ft2", I::lb_per_ft2.Value(), "4.88242763638305", lb / (ft * ft), 1},
      {"lb_per_ft3", I::lb_per_ft3.Value(), "16.0184633739601", lb / (ft * ft * ft), 1},
      {"ton_per_ft3", I::ton_per_ft3.Value(), "35881.35796", ton / (ft * ft * ft), 1},
      {"US_ton_per_ft3", I::US_ton_per_ft3.Value(), "32036.92675", usTon / (ft * ft * ft), 1},
      // The next three and US_tonf_per_ft2 are printed one to three units of
      // the last digit off the correctly rounded figure (relative errors
      // below 1.2e-7); the catalogue keeps the printed figures.
      {"lbf_per_ft3", I::lbf_per_ft3.Value(), "157.0874639", lbf / (ft * ft * ft), 1.1},
      {"tonf_per_ft3", I::tonf_per_ft3.Value(), "351875.9191", tonf / (ft * ft * ft), 1.7},
      {"US_tonf_per_ft3", I::US_tonf_per_ft3.Value(), "314174.9278", usTonf / (ft * ft * ft), 2.2},
      {"in", I::in.Value(), "0.0254", in, 1},
      {"ft", I::ft.Value(), "0.3048", ft, 1},
      {"yd", I::yd.Value(), "0.9144", yd, 1},
      {"fathom", I::fathom.Value(), "1.8288", 2 * yd, 1},
      {"chain", I::chain.Value(), "20.1168", 22 * yd, 1},
      {"furlong", I::furlong.Value(), "201.168", 220 * yd, 1},
      {"mile", I::mile.Value(), "1609.344", mile, 1},
      {"in2", I::in2.Value(), "0.00064516", in * in, 1},
      {"ft2", I::ft2.Value(), "0.09290304", ft * ft, 1},
      {"yd2", I::yd2.Value(), "0.836127", yd * yd, 1},
      {"mile2", I::mile2.Value(), "2589988", mile * mile, 1},
      {"acre", I::acre.Value(), "4046.856", 4840 * yd * yd, 1},
      {"in2_per_ft", I::in2_per_ft.Value(), "0.002116667", in * in / ft, 1},
      {"ft2_per_ft", I::ft2_per_ft.Value(), "0.3048", ft, 1},
      {"in3", I::in3.Value(), "1.638706e-5", in * in * in, 1},
      {"ft3", I::ft3.Value(), "0.02831685", ft * ft * ft, 1},
      {"yd3", I::yd3.Value(), "0.764555", yd * yd * yd, 1},
      {"fl_oz", I::fl_oz.Value(), "2.841306e-5", gal / 160, 1},
      {"pint", I::pint.Value(), "0.0005682613", gal / 8, 1},
      {"quart", I::quart.Value(), "0.001136523", gal / 4, 1},
      {"gallon", I::gallon.Value(), "0.00454609", gal, 1},
      {"US_gallon", I::US_gallon.Value(), "0.003785412", 231 * in * in * in, 1},
      {"ft4", I::ft4.Value(), "0.008630975", ft * ft * ft * ft, 1},
      {"in3_per_ft", I::in3_per_ft.Value(), "5.376333e-5", in * in * in / ft, 1},
      {"ft3_per_ft", I::ft3_per_ft.Value(), "0.09290304", ft * ft, 1},
      {"in4_per_ft", I::in4_per_ft.Value(), "1.365589e-6", in * in * in * in / ft, 1},
      {"ft4_per_ft", I::ft4_per_ft.Value(), "0.02831685", ft * ft * ft, 1},
      {"in_per_s", I::in_per_s.Value(), "0.0254", in, 1},
      {"in_per_year", I::in_per_year.Value(), "8.054287e-10", in / year, 1},
      {"ft_per_s", I::ft_per_s.Value(), "0.3048", ft, 1},
      {"mph", I::mph.Value(), "0.44704", mile / 3600, 1},
      {"in_per_s2", I::in_per_s2.Value(), "0.0254", in, 1},
      {"ft_per_s2", I::ft_per_s2.Value(), "0.3048", ft, 1},
      {"pdl", I::pdl.Value(), "0.138255", lb * ft, 1},
      {"lbf", I::lbf.Value(), "4.44822161526", lbf, 1},
      {"tonf", I::tonf.Value(), "9964.01641818352", tonf, 1},
      {"kip", I::kip.Value(), "4448.22161526", 1000 * lbf, 1},
      {"US_tonf", I::US_tonf.Value(), "8896.443230521", usTonf, 1},
      {"pdl_ft", I::pdl_ft.Value(), "0.042140124", pdlPrinted * ft, 1},
      {"lbf_ft", I::lbf_ft.Value(), "1.35581794833125", lbfPrinted * ft, 1},
      {"tonf_ft", I::tonf_ft.Value(), "3037.03220426234", tonf * ft, 1},
      {"kip_ft", I::kip_ft.Value(), "1355.81794833125", kipPrinted * ft, 1},
      {"kip_in", I::kip_in.Value(), "112.984829", kipPrinted * in, 1},
      {"US_tonf_ft", I::US_tonf_ft.Value(), "2711.6358966628", usTonf * ft, 1},
      {"pdl_per_ft", I::pdl_per_ft.Value(), "0.453592519685039", pdlPrinted / ft, 1},
      {"lbf_per_ft", I::lbf_per_ft.Value(), "14.5939029372047", lbfPrinted / ft, 1},
      {"tonf_per_ft", I::tonf_per_ft.Value(), "32690.3425793423", tonf / ft, 1},
      {"kip_per_ft", I::kip_per_ft.Value(), "14593.9029372047", kipPrinted / ft, 1},
      {"US_tonf_per_ft", I::US_tonf_per_ft.Value(), "29187.8058744127", usTonf / ft, 1},
      {"pdl_ft_per_ft", I::pdl_ft_per_ft.Value(), "0.138255", pdlPrinted, 1},
      {"lbf_ft_per_ft", I::lbf_ft_per_ft.Value(), "4.44822161526", lbfPrinted, 1},
      {"tonf_ft_per_ft", I::tonf_ft_per_ft.Value(), "9964.01641818352", tonf, 1},
      {"kip_ft_per_ft", I::kip_ft_per_ft.Value(), "4448.22161526", kipPrinted, 1},
      {"US_tonf_ft_per_ft", I::US_tonf_ft_per_ft.Value(), "8896.443230521", usTonf, 1},
      {"psi", I::psi.Value(), "6894.757", lbf / (in * in), 1},
      {"lbf_per_ft2", I::lbf_per_ft2.Value(), "47.8803", lbf / (ft * ft), 1},
      {"tonf_per_ft2", I::tonf_per_ft2.Value(), "107251.8", tonf / (ft * ft), 1},
      {"kip_per_in2", I::kip_per_in2.Value(), "6894757.29316759", kipPrinted / (in * in), 1},
      {"kip_per_ft2", I::kip_per_ft2.Value(), "47880.26", 1000 * lbf / (ft * ft), 1},
      {"US_tonf_per_ft2", I::US_tonf_per_ft2.Value(), "95760.53", usTonf / (ft * ft), 2.5},
      // Metric rates per year and the gravitational units.
      {"mm_per_year", S::mm_per_year.Value(), "3.170979e-11", 0.001L / year, 1},
      {"cm_per_year", S::cm_per_year.Value(), "3.170979e-10", 0.01L / year, 1},
      {"m_per_year", S::m_per_year.Value(), "3.170979e-8", 1.0L / year, 1},
      {"gf", CGSUnits<double>::gf.Value(), "0.00980665", g / 1000, 1},
      {"tonnef", CGSUnits<double>::tonnef.Value(), "9806.65", g * 1000, 1},
      {"kgf_per_cm2", CGSUnits<double>::kgf_per_cm2.Value(), "98066.5", g / 1e-4L, 1},
      {"gf_per_cm3", CGSUnits<double>::gf_per_cm3.Value(), "9806.65", g / 1000 / 1e-6L, 1},
  };
  for (const Definition &d : defs) {
    // The first term allows for the rounding in print, the second for the rounding of the double
    // and of the arithmetic. yd2 is printed 0.836127 for 0.83612736: the difference of 3.6e-7 is
    // within 5e-7. For long figures the second term counts too: tonf_per_ft has a half-digit of
    // 5e-11, and four epsilons of 32690 add about 2.9e-11.
    const long double tolerance =
        d.slack * HalfLastDigit(d.text) + 4 * std::numeric_limits<double>::epsilon() * d.exact;
    // The factor is widened before the subtraction, so the small difference is taken in long
    // double and not lost to rounding in double.
    EXPECT_LE(std::fabs(static_cast<long double>(d.factor) - d.exact), tolerance)
        << d.unit << ": " << d.text << " against " << static_cast<double>(d.exact);
  }
}

// Uses the constants in the ways a Quantity accepts a unit: as a constructor argument, which
// multiplies the number by the factor, and in As and ConvertTo, which divide by it. The
// comparisons are exact, so they also hold Quantity to a single multiplication or division; an
// extra step could change the last bit.
TEST(UnitsCatalogue, UnitsWorkAsUnits) {
  // One hour is held as 3600 s, and dividing by the factor 1 of the second leaves 3600.
  EXPECT_EQ(Time(1.0, Units<double>::h).As(Units<double>::s), 3600.0);
  EXPECT_EQ(Time(1.0, Units<double>::day).As(Units<double>::s), 86400.0);
  // ConvertTo yields a number counted in the given unit: 9.80665 m/s^2 is 1.0 gravity.
  EXPECT_EQ(Acceleration(9.80665).ConvertTo(SIUnits<double>::gravity).Value(), 1.0);
  // gravity carries the same symbol as m_per_s2, so the symbol alone does not say which of the two
  // a value is counted in.
  EXPECT_EQ(Acceleration(9.80665).ConvertTo(SIUnits<double>::gravity).Units(), "m/s^2");
  const auto nm2 = ForcePerLength(1.0).ConvertTo(SIUnits<double>::Nm2);
  EXPECT_EQ(nm2.Value(), 1.0);
  EXPECT_EQ(nm2.Units(), "Nm^2");
  // Equality goes by value: the symbols "t" and "Mg" differ, yet the constants compare equal.
  EXPECT_EQ(SIUnits<double>::t, SIUnits<double>::Mg);
  // Because kNm/m cancels to a force, the constant fits a Force and can be read back in kN: 1000 /
  // 1000 = 1. The next check does the same with ft^2/ft and ft.
  EXPECT_EQ(Force(1.0, SIUnits<double>::kNm_per_m).As(SIUnits<double>::kN), 1.0);
  EXPECT_EQ(Length(1.0, ImperialUnits<double>::ft2_per_ft).As(ImperialUnits<double>::ft),
            1.0);
  // cm^4/m reduces to a volume: 1e-8 m^4 per metre is 1e-8 m^3.
  EXPECT_EQ(Volume(1.0, SIUnits<double>::cm4_per_m).As(SIUnits<double>::m3), 1e-8);
  const Velocity rate(0.035, SIUnits<double>::mm_per_year);
  // Written as the same product the constructor forms, since the comparison is exact; a rounded
  // literal in its place could fail in the last bit.
  EXPECT_EQ(rate.Value(), 0.035 * 3.170979e-11);
  // A quantity built with a unit reports that unit's symbol, although Value() is in m/s.
  EXPECT_EQ(rate.Units(), "mm/yr");
  const auto inFeet = Length(1.0).ConvertTo(ImperialUnits<double>::ft);
  // After ConvertTo, by contrast, Value() is itself in the new unit: 1 m is about 3.28084 ft.
  EXPECT_EQ(inFeet.Value(), 1.0 / 0.3048);
  EXPECT_EQ(inFeet.Units(), "ft");
  // A unit given as text is a label without a factor, so 2.5 stays 2.5. The constant in the next
  // check does scale: 2.5 * 0.3048 = 0.762 m.
  EXPECT_EQ(Length(2.5, "ft").Value(), 2.5);
  EXPECT_EQ(Length(2.5, ImperialUnits<double>::ft).Value(), 2.5 * 0.3048);
  // Multiplying by a unit gives the dimensionless infinity a dimension, here that of a length, and
  // the value stays infinite.
  EXPECT_EQ((Units<double>::infinity * SIUnits<double>::m).Value(), HUGE_VAL);
}

}  // namespace
