// The dimension algebra: which products and quotients exist, of which type,
// and that nothing else does. The existence checks run at compile time over
// every pair of the 61 dimensions, against a table written out here by hand.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <type_traits>
#include <utility>

#include "quantity.h"

namespace {

// A dimension as its exponents of mass, length and time: force is {1, 1, -2}. The defaulted
// comparison is constexpr, which lets the tables below be searched at compile time.
struct D {
  int m, l, t;
  constexpr bool operator==(const D &) const = default;
};

// The 61 dimensions, written out again.
constexpr D kAll[] = {
    {0, 0, 0},   {0, 1, 0},   {0, 2, 0},   {0, 3, 0},   {0, 4, 0},   {1, 0, 0},   {0, 0, 1},
    {0, 1, -1},  {0, 1, -2},  {1, -3, 0},  {1, -1, 0},  {1, -2, 0},  {1, 1, -2},  {1, 0, -2},
    {1, -1, -2}, {1, -2, -2}, {1, 2, -2},  {-1, 0, 2},  {0, -1, 0},  {0, -2, 0},  {0, -3, 0},
    {0, -4, 0},  {0, 6, 0},   {0, 8, 0},   {-1, -1, 2}, {-1, -2, 2}, {-1, 1, 2},  {-1, 2, 2},
    {-1, 3, 0},  {-1, 3, 2},  {-1, 4, 2},  {-1, 5, 2},  {-1, 1, -2}, {-1, 4, -2}, {-2, 0, 4},
    {1, -1, 2},  {1, -4, 2},  {1, -1, -4}, {1, -3, -2}, {1, -4, -2}, {1, -5, -2}, {1, 3, -2},
    {1, 6, -2},  {2, -6, 0},  {2, 0, -4},  {2, 2, -4},  {2, 4, -4},  {2, -2, -4}, {2, -3, -4},
    {2, -4, -4}, {0, -1, 1},  {0, -1, 2},  {0, 0, -1},  {-1, -3, 2}, {-1, 0, 0},  {-1, 1, 0},
    {-1, 2, 0},  {-2, 2, 4},  {-2, 4, 4},  {-2, 6, 0},  {-2, 6, 4},
};
constexpr std::size_t kCount = sizeof kAll / sizeof kAll[0];
// Guards the table's size. The index sequences further down run over kCount, so a dropped row
// would otherwise just go untested.
static_assert(kCount == 61);

// Exactly these 61 exist: no other exponents in a wide box are accepted.
constexpr bool OnlyTheListedDimensionsExist() {
  // The box reaches two steps beyond the largest and smallest exponent of the table in each
  // direction, for instance length from -8 to 10 where the table has -6 to 8. A dimension accepted
  // by mistake close to the listed ones is therefore found.
  int accepted = 0;
  for (int m = -4; m <= 4; ++m)
    for (int l = -8; l <= 10; ++l)
      for (int t = -6; t <= 6; ++t) {
        bool listed = false;
        for (const D &d : kAll) listed = listed || (d == D{m, l, t});
        if (quantity_detail::IsDimension(m, l, t) != listed) return false;
        accepted += listed;
      }
  // The loop alone would not notice a table row that appears twice or lies outside the box. Either
  // would bring this count below 61.
  return accepted == 61;
}
static_assert(OnlyTheListedDimensionsExist());
// The concept that callers see is sampled as well: one dimension from the table and one that is
// not in it.
static_assert(QuantityDimension<-2, 6, 4> && !QuantityDimension<0, 5, 0>);

// Turns a table index into a type, so that index sequences can walk through the dimensions: Q<1>
// is Quantity<0, 1, 0>.
template <std::size_t I>
using Q = Quantity<kAll[I].m, kAll[I].l, kAll[I].t>;

// Same dimension: D, D x D, number / D.
struct Same {
  // The quotient D / D needs no column, as it is {0, 0, 0} for each row.
  D d, square, inverse;
};
// A dimension in this table may be multiplied and divided by itself, and a plain number may stand
// to its left. One that is absent, such as velocity {0, 1, -1}, has none of these.
constexpr Same kSame[] = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},       {{0, 1, 0}, {0, 2, 0}, {0, -1, 0}},
    {{0, 2, 0}, {0, 4, 0}, {0, -2, 0}},      {{0, 3, 0}, {0, 6, 0}, {0, -3, 0}},
    {{0, 4, 0}, {0, 8, 0}, {0, -4, 0}},      {{1, -3, 0}, {2, -6, 0}, {-1, 3, 0}},
    {{1, 1, -2}, {2, 2, -4}, {-1, -1, 2}},   {{1, 0, -2}, {2, 0, -4}, {-1, 0, 2}},
    {{1, -1, -2}, {2, -2, -4}, {-1, 1, 2}},  {{1, -2, -2}, {2, -4, -4}, {-1, 2, 2}},
    {{1, 2, -2}, {2, 4, -4}, {-1, -2, 2}},   {{-1, 0, 2}, {-2, 0, 4}, {1, 0, -2}},
};

// Pairs: A, B, A x B (= B x A), A / B, B / A.
struct Pair {
  // One row answers for four operations. Pressure {1, -1, -2} with area {0, 2, 0} lists the force
  // {1, 1, -2} for both orders of the product, then {1, -3, -2} for pressure / area and {-1, 3, 2}
  // for area / pressure.
  D a, b, product, aOverB, bOverA;
};
// A pair is entered once, in either order, because the lookups try both. Two equal dimensions
// belong in kSame instead.
constexpr Pair kPairs[] = {
    {{0, 0, 0}, {0, 1, 0}, {0, 1, 0}, {0, -1, 0}, {0, 1, 0}},
    {{0, 0, 0}, {0, 2, 0}, {0, 2, 0}, {0, -2, 0}, {0, 2, 0}},
    {{0, 0, 0}, {0, 3, 0}, {0, 3, 0}, {0, -3, 0}, {0, 3, 0}},
    {{0, 0, 0}, {0, 4, 0}, {0, 4, 0}, {0, -4, 0}, {0, 4, 0}},
    {{0, 0, 0}, {1, -2, -2}, {1, -2, -2}, {-1, 2, 2}, {1, -2, -2}},
    {{0, 0, 0}, {1, -3, 0}, {1, -3, 0}, {-1, 3, 0}, {1, -3, 0}},
    {{0, 0, 0}, {1, -1, -2}, {1, -1, -2}, {-1, 1, 2}, {1, -1, -2}},
    {{0, 0, 0}, {1, 0, -2}, {1, 0, -2}, {-1, 0, 2}, {1, 0, -2}},
    {{0, 0, 0}, {1, 1, -2}, {1, 1, -2}, {-1, -1, 2}, {1, 1, -2}},
    {{0, 0, 0}, {1, 2, -2}, {1, 2, -2}, {-1, -2, 2}, {1, 2, -2}},
    {{0, 1, 0}, {0, -2, 0}, {0, -1, 0}, {0, 3, 0}, {0, -3, 0}},
    {{0, 1, 0}, {0, -1, 0}, {0, 0, 0}, {0, 2, 0}, {0, -2, 0}},
    {{0, 1, 0}, {0, 2, 0}, {0, 3, 0}, {0, -1, 0}, {0, 1, 0}},
    {{0, 1, 0}, {0, 3, 0}, {0, 4, 0}, {0, -2, 0}, {0, 2, 0}},
    {{0, 1, 0}, {1, -2, -2}, {1, -1, -2}, {-1, 3, 2}, {1, -3, -2}},
    {{0, 1, 0}, {1, 0, -2}, {1, 1, -2}, {-1, 1, 2}, {1, -1, -2}},
    {{0, 1, 0}, {1, 1, -2}, {1, 2, -2}, {-1, 0, 2}, {1, 0, -2}},
    {{0, 2, 0}, {0, -2, 0}, {0, 0, 0}, {0, 4, 0}, {0, -4, 0}},
    {{0, 2, 0}, {1, -2, -2}, {1, 0, -2}, {-1, 4, 2}, {1, -4, -2}},
    {{1, -2, -2}, {0, 1, -2}, {1, -1, -4}, {1, -3, 0}, {-1, 3, 0}},
    {{0, 1, -2}, {1, -3, 0}, {1, -2, -2}, {-1, 4, -2}, {1, -4, 2}},
    {{0, 1, -2}, {1, 0, 0}, {1, 1, -2}, {-1, 1, -2}, {1, -1, 2}},
    {{1, -1, -2}, {0, 1, 0}, {1, 0, -2}, {1, -2, -2}, {-1, 2, 2}},
    {{1, -1, -2}, {0, 2, 0}, {1, 1, -2}, {1, -3, -2}, {-1, 3, 2}},
    {{1, -1, -2}, {0, 3, 0}, {1, 2, -2}, {1, -4, -2}, {-1, 4, 2}},
    {{1, -1, -2}, {0, 4, 0}, {1, 3, -2}, {1, -5, -2}, {-1, 5, 2}},
    {{1, -1, -2}, {1, -2, -2}, {2, -3, -4}, {0, 1, 0}, {0, -1, 0}},
    {{1, 1, -2}, {0, 2, 0}, {1, 3, -2}, {1, -1, -2}, {-1, 1, 2}},
    {{1, 0, -2}, {0, -1, 0}, {1, -1, -2}, {1, 1, -2}, {-1, -1, 2}},
    {{1, 0, -2}, {0, 2, 0}, {1, 2, -2}, {1, -2, -2}, {-1, 2, 2}},
    {{0, 4, 0}, {1, 2, -2}, {1, 6, -2}, {-1, 2, 2}, {1, -2, -2}},
};
// The row counts are fixed here because the totals in the test rest on them: 12 + 2 * 31 = 74.
static_assert(sizeof kSame / sizeof kSame[0] == 12);
static_assert(sizeof kPairs / sizeof kPairs[0] == 31);

// The listed result of a x b (or a / b), or nothing.
struct Listed {
  // The flag is needed because an empty result would read as {0, 0, 0}, which is itself a valid
  // dimension. Result counts only when exists is true.
  bool exists;
  D result;
};

// Equal operands are looked up in kSame, others in kPairs in both orders. Area times pressure
// matches the row that starts with pressure and gives force {1, 1, -2}.
constexpr Listed ListedProduct(D a, D b) {
  for (const Same &s : kSame)
    if (s.d == a && s.d == b) return {true, s.square};
  for (const Pair &p : kPairs)
    if ((p.a == a && p.b == b) || (p.a == b && p.b == a)) return {true, p.product};
  return {false, {}};
}

// Here the order decides the column. For length / area the row {0, 1, 0}, {0, 2, 0} matches as
// written and gives {0, -1, 0}; for area / length it matches the other way round and gives {0, 1,
// 0}.
constexpr Listed ListedQuotient(D a, D b) {
  for (const Same &s : kSame)
    if (s.d == a && s.d == b) return {true, {0, 0, 0}};
  for (const Pair &p : kPairs) {
    if (p.a == a && p.b == b) return {true, p.aOverB};
    if (p.b == a && p.a == b) return {true, p.bOverA};
  }
  return {false, {}};
}

// This is for a plain number over D. A Quantity<0, 0, 0> over D is a different operation, found in
// kPairs or kSame through ListedQuotient.
constexpr Listed ListedInverse(D d) {
  for (const Same &s : kSame)
    if (s.d == d) return {true, s.inverse};
  return {false, {}};
}

// Left without a definition on purpose of the check: an operator that returned something other
// than a Quantity would stop the build here.
template <class R>
struct DimOf;
// Reads the exponents back out of a result type, so that it can be compared with a table entry.
template <int M, int L, int T>
struct DimOf<Quantity<M, L, T>> {
  static constexpr D value{M, L, T};
};

// An operator that compiles must also be listed; a matching type alone is not enough. decltype may
// yield a const or a reference, which is stripped first because DimOf is specialised for the bare
// type.
template <class X>
constexpr bool Agrees(Listed listed) {
  return listed.exists && DimOf<std::remove_cvref_t<X>>::value == listed.result;
}

// For dimensions I and J: does each operation exist exactly when listed,
// with the listed result type?
template <std::size_t I, std::size_t J>
constexpr bool PairOk() {
  using A = Q<I>;
  using B = Q<J>;
  // What the hand-written tables expect. The rest of the function asks the compiler what
  // quantity.h really offers.
  constexpr Listed prod = ListedProduct(kAll[I], kAll[J]);
  constexpr Listed quot = ListedQuotient(kAll[I], kAll[J]);
  bool ok = true;
  // Inside a template, a requires expression with an operator that does not exist is false instead
  // of an error. That lets both directions be tested: an operator that exists must have the listed
  // type, and one that does not must be missing from the tables too.
  if constexpr (requires(const A &a, const B &b) { a * b; })
    ok = ok && Agrees<decltype(std::declval<const A &>() * std::declval<const B &>())>(prod);
  else
    ok = ok && !prod.exists;
  // Division is asked for separately, because a pair could have one operator and lack the other.
  if constexpr (requires(const A &a, const B &b) { a / b; })
    ok = ok && Agrees<decltype(std::declval<const A &>() / std::declval<const B &>())>(quot);
  else
    ok = ok && !quot.exists;
  return ok;
}

template <std::size_t I, std::size_t... J>
constexpr std::array<bool, kCount> RowOk(std::index_sequence<J...>) {
  return {PairOk<I, J>()...};
}

// Covers 61 * 61 = 3721 ordered pairs. As (I, J) and (J, I) are separate entries, A x B and B x A
// are each checked on their own.
template <std::size_t... I>
constexpr std::array<std::array<bool, kCount>, kCount> TableOk(std::index_sequence<I...>) {
  return {RowOk<I>(std::make_index_sequence<kCount>())...};
}

// The answers are computed during compilation but kept as data. The test below can then name each
// pair that fails, where a static_assert over the whole table would just stop the build.
constexpr auto kPairTable = TableOk(std::make_index_sequence<kCount>());

template <std::size_t I>
constexpr bool NumberOk() {
  using X = Q<I>;
  // The same twelve dimensions take a number on the left for multiplication and for division, so
  // one lookup serves both.
  constexpr Listed inv = ListedInverse(kAll[I]);
  // Number times X keeps the dimension of X, so the expected result is X itself whenever an
  // inverse is listed.
  constexpr Listed same{inv.exists, kAll[I]};
  bool ok = true;
  if constexpr (requires(double n, const X &x) { n * x; })
    ok = ok && Agrees<decltype(2.0 * std::declval<const X &>())>(same);
  else
    ok = ok && !same.exists;
  // int is tried besides double, since a whole number on the left has to work without a cast.
  if constexpr (requires(int n, const X &x) { n * x; })
    ok = ok && Agrees<decltype(2 * std::declval<const X &>())>(same);
  else
    ok = ok && !same.exists;
  if constexpr (requires(double n, const X &x) { n / x; })
    ok = ok && Agrees<decltype(2.0 / std::declval<const X &>())>(inv);
  else
    ok = ok && !inv.exists;
  if constexpr (requires(int n, const X &x) { n / x; })
    ok = ok && Agrees<decltype(2 / std::declval<const X &>())>(inv);
  else
    ok = ok && !inv.exists;
  // Scaling with the number on the right is a member of every dimension
  // and keeps the dimension.
  ok = ok && std::is_same_v<decltype(std::declval<const X &>() * 2.0), X> &&
       std::is_same_v<decltype(std::declval<const X &>() / 2), X>;
  // The two checks with the number on the right have no listed condition: they must hold for
  // dimensions outside kSame as well.
  return ok;
}

template <std::size_t... I>
constexpr std::array<bool, kCount> NumbersOk(std::index_sequence<I...>) {
  return {NumberOk<I>()...};
}
constexpr auto kNumberTable = NumbersOk(std::make_index_sequence<kCount>());

// Packs which of the three functions accept the dimension into one number: 1 for square, 2 for
// cube, 4 for root. Area, which has square and root but no cube, gives 5.
template <std::size_t I>
constexpr int Powers() {
  using X = Q<I>;
  int n = 0;
  if constexpr (requires(X x) { square(x); }) n += 1;
  if constexpr (requires(X x) { cube(x); }) n += 2;
  if constexpr (requires(X x) { root(x); }) n += 4;
  return n;
}
template <std::size_t... I>
constexpr std::array<int, kCount> PowersOf(std::index_sequence<I...>) {
  return {Powers<I>()...};
}
constexpr auto kPowers = PowersOf(std::make_index_sequence<kCount>());

// Writes a dimension as its exponents, such as (1,1,-2) for force, for the failure messages.
std::string Name(D d) {
  return "(" + std::to_string(d.m) + "," + std::to_string(d.l) + "," + std::to_string(d.t) + ")";
}

TEST(QuantityAlgebra, ExactlyTheListedProductsAndQuotientsExist) {
  int products = 0, quotients = 0;
  for (std::size_t i = 0; i < kCount; ++i)
    for (std::size_t j = 0; j < kCount; ++j) {
      EXPECT_TRUE(kPairTable[i][j]) << Name(kAll[i]) << " with " << Name(kAll[j]);
      // A bool adds as 0 or 1, so these sums count the listed operations, not the ones found in
      // quantity.h. The table check above ties the two together.
      products += ListedProduct(kAll[i], kAll[j]).exists;
      quotients += ListedQuotient(kAll[i], kAll[j]).exists;
    }
  // 12 dimensions with themselves plus 31 pairs in two orders make 74, for products and quotients
  // alike. A row entered twice would leave the sum short.
  EXPECT_EQ(products, 74);
  EXPECT_EQ(quotients, 74);
  int numbers = 0;
  for (std::size_t i = 0; i < kCount; ++i) {
    EXPECT_TRUE(kNumberTable[i]) << "number with " << Name(kAll[i]);
    numbers += ListedInverse(kAll[i]).exists;
  }
  EXPECT_EQ(numbers, 12);  // 24 products and 24 quotients with double and int
}

TEST(QuantityAlgebra, PowersAndRootsExistForTheListedDimensionsOnly) {
  for (std::size_t i = 0; i < kCount; ++i) {
    const D d = kAll[i];
    // Starts at zero, so a power or root that exists for any other dimension fails.
    int expected = 0;
    if (d == D{0, 0, 0}) expected = 1 + 2 + 4;
    if (d == D{0, 1, 0}) expected = 1 + 2;
    // Area has no cube, although its result {0, 6, 0} is in the list of dimensions.
    if (d == D{0, 2, 0}) expected = 1 + 4;
    EXPECT_EQ(kPowers[i], expected) << Name(d);
  }
  // The loop shows just that the functions exist; their result types are settled here. root halves
  // the exponents, so area {0, 2, 0} becomes length {0, 1, 0}.
  static_assert(std::is_same_v<decltype(square(Quantity<0, 1, 0>())), Quantity<0, 2, 0>>);
  static_assert(std::is_same_v<decltype(square(Quantity<0, 2, 0>())), Quantity<0, 4, 0>>);
  static_assert(std::is_same_v<decltype(cube(Quantity<0, 1, 0>())), Quantity<0, 3, 0>>);
  static_assert(std::is_same_v<decltype(root(Quantity<0, 2, 0>())), Quantity<0, 1, 0>>);
  static_assert(std::is_same_v<decltype(root(Quantity<0, 0, 0>())), Quantity<0, 0, 0>>);
}

// A few by name, as callers write them.
using Dimensionless = Quantity<0, 0, 0>;
using Length = Quantity<0, 1, 0>;
using Area = Quantity<0, 2, 0>;
using Acceleration = Quantity<0, 1, -2>;
using Density = Quantity<1, -3, 0>;
using Force = Quantity<1, 1, -2>;
using ForcePerLength = Quantity<1, 0, -2>;
using Pressure = Quantity<1, -1, -2>;
using UnitWeight = Quantity<1, -2, -2>;
using Compressibility = Quantity<-1, 0, 2>;
using Velocity = Quantity<0, 1, -1>;
using Time = Quantity<0, 0, 1>;
using Mass = Quantity<1, 0, 0>;

static_assert(std::is_same_v<decltype(Pressure() * Area()), Force>);
// Exponents subtract: {1, -2, -2} less {0, 1, -2} is {1, -3, 0}, a density.
static_assert(std::is_same_v<decltype(UnitWeight() / Acceleration()), Density>);
static_assert(std::is_same_v<decltype(Density() * Acceleration()), UnitWeight>);
static_assert(std::is_same_v<decltype(Acceleration() * Density()), UnitWeight>);
static_assert(std::is_same_v<decltype(Pressure() / UnitWeight()), Length>);
// A number over force per length {1, 0, -2} negates each exponent and gives {-1, 0, 2}.
static_assert(std::is_same_v<decltype(1.0 / ForcePerLength()), Compressibility>);
static_assert(std::is_same_v<decltype(Force() / Force()), Dimensionless>);

// Not listed, so absent.
template <class A, class B>
concept Multiplies = requires(const A &a, const B &b) { a * b; };
// Concepts turn a missing operator into false. Written out directly, such an expression would not
// compile, and its absence could not be asserted.
template <class A, class B>
concept Divides = requires(const A &a, const B &b) { a / b; };
template <class A, class B>
concept Adds = requires(const A &a, const B &b) { a + b; };
template <class A, class B>
concept Compares = requires(const A &a, const B &b) { a < b; };

// The product would be a length, which exists. It is refused because the pair is not listed:
// fitting exponents do not make an operation available.
static_assert(!Multiplies<Velocity, Time>);
static_assert(!Multiplies<Mass, Length>);
static_assert(!Divides<Length, Time>);
static_assert(!Multiplies<Velocity, Dimensionless>);
// This concerns the number on the left. Velocity times a double, with the number on the right,
// does compile, as NumberOk demands of each dimension.
static_assert(!Multiplies<double, Velocity>);
static_assert(!Divides<int, Mass>);
// Compressibility is in kSame, so it accepts a plain number on the left, but no row pairs it with
// {0, 0, 0}. A number and a dimensionless quantity are not interchangeable.
static_assert(!Multiplies<Compressibility, Dimensionless>);
static_assert(!Adds<Length, Area>);
static_assert(!Adds<Length, double>);
// Even a dimensionless quantity does not mix with a bare number in a sum; the caller has to wrap
// the number first.
static_assert(!Adds<Dimensionless, double>);
static_assert(!Compares<Length, double>);
static_assert(!Compares<Length, Area>);

TEST(QuantityAlgebra, ValuesAndSymbols) {
  // The symbol does not scale the value: 0.5 "mm" times 3.0 gives 1.5. The product has no symbol
  // of its own, while a keeps its "mm".
  const Length a(0.5, "mm"), b(3.0);
  const Area ab = a * b;
  EXPECT_EQ(ab.Value(), 1.5);
  EXPECT_EQ(ab.Units(), "");
  EXPECT_EQ(a.Units(), "mm");
  EXPECT_EQ((Pressure(10.0) / UnitWeight(2.0)).Value(), 5.0);
  EXPECT_EQ((UnitWeight(2.0) / Pressure(10.0)).Value(), 2.0 / 10.0);
  const Density rho = UnitWeight(19.6) / Acceleration(9.8);
  EXPECT_EQ(rho.Value(), 19.6 / 9.8);
  // The expected side repeats the same operations in the same order instead of stating 19.6, since
  // dividing and multiplying back may round. That is what permits an exact comparison.
  EXPECT_EQ((rho * Acceleration(9.8)).Value(), (19.6 / 9.8) * 9.8);
  EXPECT_EQ((Acceleration(9.8) * rho).Value(), 9.8 * (19.6 / 9.8));
  EXPECT_EQ((1.0 / Length(0.5)).Value(), 2.0);
  // An int numerator must not lead to integer division: 1 over 0.5 is 2.0.
  EXPECT_EQ((1 / Length(0.5)).Value(), 2.0);
  EXPECT_EQ((3 * Force(10.0)).Value(), 30.0);
  // A dimensionless quantity acts as an operand from kPairs here, so both orders of the product
  // and both quotients with force per length exist.
  const Dimensionless two(2.0);
  const ForcePerLength four(4.0);
  EXPECT_EQ((two * four).Value(), 8.0);
  EXPECT_EQ((four * two).Value(), 8.0);
  EXPECT_EQ((four / two).Value(), 2.0);
  EXPECT_EQ((two / four).Value(), 0.5);
  EXPECT_EQ((Density(2.0) * Density(2.0)).Value(), 4.0);
  EXPECT_EQ((Density(2.0) / Density(2.0)).Value(), 1.0);
  EXPECT_EQ(square(Length(3.0)).Value(), 9.0);
  EXPECT_EQ(cube(Length(2.0)).Value(), 8.0);
  EXPECT_EQ(square(Area(2.0)).Value(), 4.0);
  EXPECT_EQ(root(Area(2.25)).Value(), 1.5);
  EXPECT_EQ(root(Dimensionless(0.0)).Value(), 0.0);
  // The square root of 2 is not exact in binary, so the result is compared with std::sqrt itself.
  EXPECT_EQ(root(Area(2.0)).Value(), std::sqrt(2.0));
  // Nothing is tested: IEEE 754 gives the answers.
  EXPECT_EQ((Force(1.0) / Area(0.0)).Value(), HUGE_VAL);
  // NaN is unequal to everything, itself included, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(root(Area(-1.0)).Value()));
  // The sign of the numerator carries over to the infinity, also when it is an int.
  EXPECT_EQ((-1 / Length(0.0)).Value(), -HUGE_VAL);
}

}  // namespace
