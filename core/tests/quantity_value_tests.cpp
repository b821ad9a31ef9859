// The dimensioned value: construction, bits, symbols, arithmetic within one
// dimension, scaling, comparison and conversion.
#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <limits>
#include <locale>
#include <memory>
#include <stdexcept>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "quantity.h"

namespace {

using Dimensionless = Quantity<0, 0, 0>;
using Length = Quantity<0, 1, 0>;
using Force = Quantity<1, 1, -2>;
using Pressure = Quantity<1, -1, -2>;

// Comparing bit patterns tells apart what operator== can't: -0.0 equals 0.0 yet has the sign bit
// set, and a NaN is unequal even to itself. Tests that care about the sign of zero or the identity
// of a NaN go through this helper.
std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(QuantityValue, DefaultIsPositiveZeroWithoutSymbol) {
  Length q;
  // The pattern of all zero bits is +0.0 alone; a plain comparison with 0.0 would also accept
  // -0.0.
  EXPECT_EQ(Bits(q.Value()), 0u);
  EXPECT_EQ(q.Units(), "");
}

TEST(QuantityValue, NumbersAreStoredBitForBitInBaseUnits) {
  const double cases[] = {-0.0, 0.0, kInf, -kInf, kNaN, -kNaN,
                          std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::max(), 1000.0};
  // Each number goes in by three routes: bare, with a symbol, and through a copy. "kN" on a length
  // is accepted, because the symbol is plain text that isn't checked against the dimension.
  for (double v : cases) {
    EXPECT_EQ(Bits(Length(v).Value()), Bits(v)) << v;
    EXPECT_EQ(Bits(Length(v, "ft").Value()), Bits(v)) << v;
    Length copy(Length(v, "kN"));
    EXPECT_EQ(Bits(copy.Value()), Bits(v)) << v;
  }
  // A NaN with a payload survives too.
  const double payload = std::bit_cast<double>(std::uint64_t{0x7ff8000000001234});
  EXPECT_EQ(Bits(Pressure(payload).Value()), Bits(payload));
  EXPECT_EQ(Length(1000.0).Value(), 1000.0);  // metres, not millimetres
}

TEST(QuantityValue, IntsConvertExactly) {
  // A double has a 53-bit significand, so both ends of the 32-bit int range are held without
  // rounding.
  EXPECT_EQ(Length(INT_MAX).Value(), 2147483647.0);
  EXPECT_EQ(Length(INT_MIN).Value(), -2147483648.0);
  EXPECT_EQ(Length(-1).Value(), -1.0);
  EXPECT_EQ(Bits(Length(0).Value()), 0u);
  EXPECT_EQ(Length(7).Units(), "");
}

TEST(QuantityValue, NumbersDoNotConvertImplicitly) {
  // These checks run at compile time, so a broken rule stops the build rather than failing a test.
  // is_convertible asks about implicit conversion and is_constructible about explicit
  // construction, which is why the first must be false and the fourth true for the same pair of
  // types.
  static_assert(!std::is_convertible_v<double, Length>);
  static_assert(!std::is_convertible_v<int, Length>);
  static_assert(!std::is_convertible_v<Length, double>);
  static_assert(std::is_constructible_v<Length, double>);
  // Two quantities of different dimension are unrelated types: neither construction nor assignment
  // may cross from one to the other.
  static_assert(!std::is_constructible_v<Length, Pressure>);
  static_assert(!std::is_assignable_v<Length &, Pressure>);
  static_assert(!std::is_assignable_v<Length &, double>);
  static_assert(std::has_virtual_destructor_v<Length>);
  static_assert(std::is_base_of_v<TStreamableBase, Length>);
  SUCCEED();
}

TEST(QuantityValue, SymbolTextDoesNotScale) {
  // The number is taken as base units whatever the text says: 2.5 with "ft" stays 2.5 and doesn't
  // become 0.762. Scaling needs the constructor that takes a unit quantity.
  Length q(2.5, "ft");
  EXPECT_EQ(q.Value(), 2.5);
  EXPECT_EQ(q.Units(), "ft");
  EXPECT_EQ(Length(2.5, "").Units(), "");
}

// The text form never shows a minus sign before a number that is written
// as nothing but zeros: "-0.3 kNm/m" to no decimals is "0 kNm/m".
TEST(QuantityValue, TextOfAValueThatRoundsToZeroHasNoSign) {
  // The sign depends on the digits written, not on the value. With no decimals, -0.3 rounds to
  // zero and loses its minus, while -0.6 rounds to -1 and keeps it. In the default format -1e-20
  // still shows a nonzero digit, so its minus stays.
  struct Case {
    double value;
    bool fixed;
    int precision;
    const char *text;
  } const cases[] = {
      {-0.3, true, 0, "0 kNm/m"},     {-0.6, true, 0, "-1 kNm/m"},     {-0.004, true, 2, "0.00 kNm/m"},
      {-0.0, false, 6, "0 kNm/m"},    {-1e-20, false, 6, "-1e-20 kNm/m"}, {0.3, true, 0, "0 kNm/m"},
      {-HUGE_VAL, false, 6, "-inf kNm/m"},
  };
  for (const Case &c : cases) {
    std::ostringstream os;
    // Precision counts decimals only under std::fixed; without it, it counts significant digits.
    if (c.fixed) os << std::fixed;
    os << std::setprecision(c.precision) << Force(c.value, "kNm/m");
    EXPECT_EQ(os.str(), c.text) << c.value;
  }
  // In the stream's own locale, decimal comma and all.
  std::locale comma;
  try {
    // The named locale constructor throws runtime_error when the system lacks that locale. The
    // skip comes after the table above, so those cases have already been checked.
    comma = std::locale("de_DE.utf8");
  } catch (const std::runtime_error &) {
    GTEST_SKIP() << "no German locale";
  }
  std::ostringstream os;
  os.imbue(comma);
  // Both values go through one stream, so the fixed format and precision must still hold for the
  // second. The zero has to be recognised with a comma in it as well: -0.004 becomes "0,00", while
  // -0.25 keeps its sign.
  os << std::fixed << std::setprecision(2) << Force(-0.004, "kN") << " " << Force(-0.25, "kN");
  EXPECT_EQ(os.str(), "0,00 kN -0,25 kN");
}

TEST(QuantityValue, CopyAndAssignmentCarryTheSymbol) {
  Force kn(1000.0, "kN");
  Force copy(kn);
  EXPECT_EQ(copy.Value(), 1000.0);
  EXPECT_EQ(copy.Units(), "kN");
  EXPECT_EQ(Force(Force(5.0)).Units(), "");

  Force target(3.0, "kN");
  // Assignment replaces the symbol along with the number, even when the new symbol is empty; "kN"
  // must not linger beside the value 4.0.
  target = Force(4.0);
  EXPECT_EQ(target.Value(), 4.0);
  EXPECT_EQ(target.Units(), "");

  Force self(6.0, "kN");
  Force &alias = self;
  self = alias;
  EXPECT_EQ(self.Value(), 6.0);
  EXPECT_EQ(self.Units(), "kN");
}

TEST(QuantityValue, DeletedThroughStreamableBaseReleasesSymbol) {
  // A symbol too long for the small-string buffer: the sanitizer build sees
  // a leak if the quantity's own destructor does not run.
  std::unique_ptr<TStreamableBase> p(
      new Pressure(1.0, "a symbol long enough to live on the free store"));
  p.reset();
  SUCCEED();
}

// Which results keep a symbol: every member and free operation on quantities
// that carry symbols, with the symbol the result must have.
struct SymbolCase {
  const char *operation;
  // The operation runs when the loop calls this, not when the table is built. The lambdas capture
  // the operands by reference, so those must outlive the table.
  std::function<std::string()> result;
  const char *expected;
};

// The rows give this rule: operators that make a new quantity drop the symbol, compound
// assignments keep the left operand's, and copies, Abs and unit conversions carry one over.
// (-a).Abs() ends up empty only because the unary minus has already dropped "mm". Rows that modify
// a quantity work on a local copy t.
TEST(QuantitySymbols, EveryOperationKeepsOrDropsTheSymbolByItsRule) {
  const Length a(2.0, "mm");
  const Length b(3.0, "m");
  const Length unitFt(0.3048, "ft");
  const Dimensionless f(2.0, "ratio");
  const Quantity<0, 2, 0> area(4.0, "m^2");
  const std::vector<SymbolCase> cases = {
      {"Quantity(double, string)", [] { return Length(1.0, "x").Units(); }, "x"},
      {"Quantity(double)", [] { return Length(1.0).Units(); }, ""},
      {"Quantity(int)", [] { return Length(1).Units(); }, ""},
      {"Quantity()", [] { return Length().Units(); }, ""},
      {"Quantity(number, unit)", [&] { return Length(2.0, unitFt).Units(); }, "ft"},
      {"copy", [&] { return Length(a).Units(); }, "mm"},
      {"assignment", [&] { Length t; t = a; return t.Units(); }, "mm"},
      {"a + b", [&] { return (a + b).Units(); }, ""},
      {"a - b", [&] { return (a - b).Units(); }, ""},
      {"+a", [&] { return (+a).Units(); }, ""},
      {"-a", [&] { return (-a).Units(); }, ""},
      {"a += b", [&] { Length t(a); t += b; return t.Units(); }, "mm"},
      {"a -= b", [&] { Length t(a); t -= b; return t.Units(); }, "mm"},
      {"a * double", [&] { return (a * 2.0).Units(); }, ""},
      {"a / double", [&] { return (a / 2.0).Units(); }, ""},
      {"a * int", [&] { return (a * 2).Units(); }, ""},
      {"a / int", [&] { return (a / 2).Units(); }, ""},
      {"a *= double", [&] { Length t(a); t *= 2.0; return t.Units(); }, "mm"},
      {"a /= double", [&] { Length t(a); t /= 2.0; return t.Units(); }, "mm"},
      {"a *= int", [&] { Length t(a); t *= 2; return t.Units(); }, "mm"},
      {"a /= int", [&] { Length t(a); t /= 2; return t.Units(); }, "mm"},
      {"a *= factor", [&] { Length t(a); t *= f; return t.Units(); }, "mm"},
      {"a /= factor", [&] { Length t(a); t /= f; return t.Units(); }, "mm"},
      {"Zero()", [] { return Length::Zero().Units(); }, ""},
      {"Abs()", [&] { return (-a).Abs().Units(); }, ""},
      {"Abs() of a symbol", [&] { return Length(-2.0, "mm").Abs().Units(); }, "mm"},
      {"ConvertTo(unit)", [&] { return a.ConvertTo(unitFt).Units(); }, "ft"},
      {"Units()", [&] { return unitFt.Units(); }, "ft"},
      {"a * b", [&] { return (a * b).Units(); }, ""},
      {"a / b", [&] { return (a / b).Units(); }, ""},
      {"factor * a", [&] { return (f * a).Units(); }, ""},
      {"a * factor", [&] { return (a * f).Units(); }, ""},
      {"a / area", [&] { return (a / area).Units(); }, ""},
      {"double * a", [&] { return (2.0 * a).Units(); }, ""},
      {"int * a", [&] { return (2 * a).Units(); }, ""},
      {"double / a", [&] { return (2.0 / a).Units(); }, ""},
      {"int / a", [&] { return (2 / a).Units(); }, ""},
      {"square", [&] { return square(a).Units(); }, ""},
      {"cube", [&] { return cube(a).Units(); }, ""},
      {"root", [&] { return root(area).Units(); }, ""},
  };
  for (const SymbolCase &c : cases) EXPECT_EQ(c.result(), c.expected) << c.operation;
  // No operation changed its operands.
  EXPECT_EQ(a.Units(), "mm");
  EXPECT_EQ(a.Value(), 2.0);
  EXPECT_EQ(b.Units(), "m");
  EXPECT_EQ(b.Value(), 3.0);
  EXPECT_EQ(f.Units(), "ratio");
}

TEST(QuantityArithmetic, SumsAndSignsFollowDoubleArithmetic) {
  // Numbers are already in base units, so differing symbols need no conversion before adding.
  EXPECT_EQ((Length(2.0, "m") + Length(0.3048, "ft")).Value(), 2.0 + 0.3048);
  EXPECT_EQ((Length(5.0) - Length(7.5)).Value(), -2.5);
  const Force f(1234.5, "kN");
  EXPECT_EQ(Bits((f - f).Value()), 0u);  // positive zero
  // Negation must flip the sign bit. Computing 0.0 - x instead would give +0.0 here and fail.
  EXPECT_EQ(Bits((-Length(0.0)).Value()), Bits(-0.0));
  EXPECT_EQ(Bits((-Length(-0.0)).Value()), 0u);
  EXPECT_EQ(-Length(0.0), Length(0.0));
  // Unary plus returns the number untouched; adding 0.0 to it would turn -0.0 into +0.0.
  EXPECT_EQ(Bits((+Length(-0.0)).Value()), Bits(-0.0));
  EXPECT_EQ((-Length(kInf)).Value(), -kInf);
  EXPECT_TRUE(std::isnan((Length(kInf) + Length(-kInf)).Value()));
  EXPECT_TRUE(std::isnan((Length(kInf) - Length(kInf)).Value()));
  EXPECT_EQ((Length(kInf) - Length(1.0)).Value(), kInf);
  EXPECT_EQ((Length(std::numeric_limits<double>::max()) + Length(std::numeric_limits<double>::max()))
                .Value(),
            kInf);
  EXPECT_TRUE(std::signbit((-Length(kNaN)).Value()));

  Length a(0.5, "mm");
  a += Length(1.0, "m");
  EXPECT_EQ(a.Value(), 1.5);
  // The argument is the object being changed: 1.5 + 1.5 gives 3.0, and the subtraction below then
  // gives +0.0.
  a += a;
  EXPECT_EQ(a.Value(), 3.0);
  a -= a;
  EXPECT_EQ(Bits(a.Value()), 0u);
  Length inf(kInf, "m");
  inf -= inf;
  EXPECT_TRUE(std::isnan(inf.Value()));
  EXPECT_EQ(inf.Units(), "m");
  Length n(1.0, "mm");
  n += Length(kNaN);
  EXPECT_TRUE(std::isnan(n.Value()));
}

TEST(QuantityArithmetic, ScalingIsOneTrueOperation) {
  EXPECT_EQ((Length(0.5, "m") * 3.0).Value(), 1.5);
  EXPECT_EQ((Length(5.0) / 2).Value(), 2.5);
  EXPECT_EQ((Force(10.0) * 3).Value(), 30.0);
  // A true division: 3 / 10 is the double nearest 0.3, which 3 * 0.1 misses.
  EXPECT_EQ((Length(3.0) / 10).Value(), 0.3);
  EXPECT_EQ((Length(3.0) / 10.0).Value(), 0.3);
  EXPECT_NE(3.0 * 0.1, 0.3);
  Length c(3.0, "m");
  // The compound forms must divide as well: multiplying by 0.1 would give 0.30000000000000004.
  c /= 10;
  EXPECT_EQ(c.Value(), 0.3);
  Length d(3.0);
  d /= 10.0;
  EXPECT_EQ(d.Value(), 0.3);

  Length l(0.5, "m");
  l *= 3.0;
  EXPECT_EQ(l.Value(), 1.5);
  l *= -1;
  EXPECT_EQ(l.Value(), -1.5);
  EXPECT_EQ(l.Units(), "m");
  EXPECT_EQ((Length(2.0) * -1).Value(), -2.0);
  // The ints must become doubles before multiplying, since the product is far outside the int
  // range.
  EXPECT_EQ((Length(INT_MAX) * INT_MIN).Value(), 2147483647.0 * -2147483648.0);

  Pressure p(8.0, "kPa");
  // Only the factor's number counts, 8.0 / 0.5 = 16.0; its symbol has no effect on the result.
  p /= Dimensionless(0.5, "ignored");
  EXPECT_EQ(p.Value(), 16.0);
  EXPECT_EQ(p.Units(), "kPa");
  Dimensionless x(3.0);
  x *= x;
  EXPECT_EQ(x.Value(), 9.0);
  Dimensionless y(3.0);
  y /= y;
  EXPECT_EQ(y.Value(), 1.0);

  // The value is a double, so dividing by an int zero is floating-point division and gives
  // infinity, not a trap.
  EXPECT_EQ((Length(1.0) / 0).Value(), kInf);
  EXPECT_TRUE(std::isnan((Length(0.0) / 0.0).Value()));
  Length z(-2.0);
  z /= Dimensionless(0.0);
  EXPECT_EQ(z.Value(), -kInf);
}

TEST(QuantityCompare, ExactAndBySizeOnly) {
  const Force kn(1000.0, "kN"), knm(1000.0, "kNm/m");
  EXPECT_TRUE(kn == knm);
  EXPECT_TRUE(kn <= knm);
  EXPECT_TRUE(kn >= knm);
  EXPECT_FALSE(kn != knm);
  EXPECT_FALSE(kn < knm);
  EXPECT_FALSE(kn > knm);
  EXPECT_EQ(Length(1.0, "m"), Length(1.0));

  // 0.1 + 0.2 is 0.30000000000000004, one step above 0.3. Comparison has no tolerance, so the two
  // differ and are ordered.
  const Dimensionless sum(0.1 + 0.2), third(0.3);
  EXPECT_NE(sum, third);
  EXPECT_GT(sum, third);
  EXPECT_LT(third, sum);
  // Neighbouring doubles are different sizes.
  const double one = 1.0, next = std::nextafter(1.0, 2.0);
  EXPECT_LT(Length(one), Length(next));
  EXPECT_NE(Length(one), Length(next));

  EXPECT_EQ(Length(-0.0), Length::Zero());
  EXPECT_FALSE(Length(-0.0) < Length::Zero());
  EXPECT_FALSE(Length::Zero() < Length(-0.0));

  // NaN is left out on purpose of the sum below: it compares false with everything, so less, equal
  // and greater would add up to 0 instead of 1. The two zeros count as equal.
  const double values[] = {-kInf, -2.0, -0.0, 0.0, 1e-300, 3.0, kInf};
  for (double u : values)
    for (double v : values) {
      const Length a(u), b(v);
      EXPECT_EQ(a < b, b > a);
      EXPECT_EQ(a <= b, b >= a);
      EXPECT_EQ(a == b, b == a);
      EXPECT_EQ(a != b, !(a == b));
      EXPECT_EQ((a < b) + (a == b) + (a > b), 1);
    }
}

TEST(QuantityCompare, ZeroAndAbs) {
  Length z1 = Length::Zero(), z2 = Length::Zero();
  EXPECT_EQ(Bits(z1.Value()), 0u);
  EXPECT_EQ(z1, Length());
  EXPECT_NE(&z1, &z2);

  const Force neg(-5000.0, "kN");
  const Force abs = neg.Abs();
  EXPECT_EQ(abs.Value(), 5000.0);
  EXPECT_EQ(abs.Units(), "kN");
  EXPECT_EQ(neg.Value(), -5000.0);
  EXPECT_EQ(Force(7.0, "kN").Abs().Value(), 7.0);
  // Testing for value < 0 and negating would leave -0.0 as it is, because -0.0 isn't less than
  // zero; the sign bit itself has to be cleared.
  EXPECT_EQ(Bits(Force(-0.0).Abs().Value()), 0u);
  EXPECT_EQ(Force(-kInf).Abs().Value(), kInf);
  EXPECT_EQ(Force(-3.0).Abs().Units(), "");
}

TEST(QuantityConvert, UnitsInAndOut) {
  const Length mm(0.001, "mm"), m(1.0, "m"), ft(0.3048, "ft");
  // A unit is itself a length: its value is the scale and its symbol the text. 250 times 0.001
  // stores 0.25 in base units, labelled "mm".
  const Length q(250.0, mm);
  EXPECT_EQ(q.Value(), 250.0 * 0.001);
  EXPECT_EQ(q.Units(), "mm");
  EXPECT_EQ(mm.Value(), 0.001);
  EXPECT_EQ(mm.Units(), "mm");

  const Length l(0.25);
  // ConvertTo divides by the unit's value, 0.25 / 0.001 = 250, and takes its symbol. The result
  // has the same type as a real length, so using it in further arithmetic would count it as 250
  // metres. As gives the same quotient as a bare double.
  const Length shown = l.ConvertTo(mm);
  EXPECT_EQ(shown.Value(), 0.25 / 0.001);
  EXPECT_EQ(shown.Units(), "mm");
  EXPECT_EQ(l.As(mm), 0.25 / 0.001);
  EXPECT_EQ(l.Value(), 0.25);
  EXPECT_EQ(l.Units(), "");
  EXPECT_GT(shown, l);  // a display number, not a length

  EXPECT_EQ(Length(-0.25).As(mm), -0.25 / 0.001);
  for (const Length *u : {&mm, &m, &ft}) EXPECT_EQ(Length(0.0).As(*u), 0.0);
  // The constructor scales to base units first, so converting to metres divides by 1.0 and changes
  // only the symbol.
  const Length back = Length(250.0, mm).ConvertTo(m);
  EXPECT_EQ(back.Value(), 250.0 * 0.001);
  EXPECT_EQ(back.Units(), "m");
  EXPECT_EQ(Length(1.0, ft).As(ft), 1.0);
  EXPECT_EQ(ft.ConvertTo(ft).Value(), 1.0);
  EXPECT_EQ(ft.ConvertTo(ft).Units(), "ft");

  const double values[] = {0.25, -3.5, 1e-300, kInf, -0.0, 123456.789};
  for (double v : values)
    for (const Length *u : {&mm, &m, &ft})
      EXPECT_EQ(Bits(Length(v).As(*u)), Bits(Length(v).ConvertTo(*u).Value()));
}

}  // namespace
