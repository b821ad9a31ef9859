// Result columns: the value callers against numbers worked from the exact
// unit definitions (1 ft = 0.3048 m, 1 lbf = 4.4482216152605 N), sides, the
// shared caller map's lifetime, and the column record.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

#include "record_checks.h"
#include "results_testing.h"
#include "resultcolumns.h"
#include "resulttablestrings.h"

using namespace restest;
namespace R = ResultTableStrings;

namespace {

using C = ResultColProps;

class ColumnTest : public ResultsTest {
 protected:
  // A column of the text id on the side.
  std::unique_ptr<C> Column(unsigned id, int side = C::NoSide, int sides = C::BothSides) {
    // The constructor takes the available sides before the column's own side, the reverse of this
    // helper's arguments. Swapping them would still compile, since both are plain ints.
    return std::make_unique<C>(Category("Results"), id, sides, side, C::Right, 2, true);
  }
};

// One point at 12.5 m: retained earth 50 kPa and water 19.42 kPa (total
// 69.42), excavated earth 20 kPa and water 5 kPa; vertical effective 30 kPa
// and pore 10 kPa retained; K 0.5, Kc 1.2; moment 250 kNm/m, shear 85 kN/m.
SubHorizon Point() {
  SubHorizon s(Length(12.5));
  // The 40 kPa goes in as effective stress and the pore pressure on the next line takes its 10 kPa
  // out of it. That leaves 30 kPa effective, while the total stays at 40 kPa, the value expected
  // of VertTotalStress.
  s.AddVertEffectiveStress(0, Pressure(40e3));
  s.AddPoreWaterPressure(0, Pressure(10e3));
  s.SetEarthPrCoeffs(0, Quantity<0, 0, 0>(0.5), Quantity<0, 0, 0>(1.2), Pressure(0.0));
  // The vertical stress and K have to be in place by now, because the horizontal effective stress
  // is worked from them.
  s.CalcGroundPr(0, nullptr);  // horizontal effective 0.5 x 30 = 15 kPa
  s.SetEarthPressure(0, Pressure(50e3));
  s.SetWaterPressure(0, Pressure(19.42e3));
  // The excavated side totals 20 + 5 = 25 kPa, so the nett total pressure, side 2, is 69.42 - 25 =
  // 44.42 kPa.
  s.SetEarthPressure(1, Pressure(20e3));
  s.SetWaterPressure(1, Pressure(5e3));
  // Moment and shear per metre of wall go in as newtons and newtons per metre. The template
  // arguments are the exponents of mass, length and time, so the metres of a moment per metre
  // cancel out.
  s.SetBendingMoment(Quantity<1, 1, -2>(250e3), nullptr);
  s.SetShearForce(Quantity<1, 0, -2>(85e3), nullptr);
  return s;
}

// The imperial figures are worked by hand from the exact definitions: the depth is 12.5 / 0.3048 =
// 41.0105 ft, and the shear is 85000 x 0.3048 / 4448.2216 = 5.82435 kip/ft. In the moment the foot
// cancels, so 250000 / 4448.2216 = 56.20224.
TEST_F(ColumnTest, CallersGiveTheQuantityInTheDocumentsUnits) {
  const SubHorizon s = Point();
  struct Case {
    unsigned id;
    int side;
    double si, imperial;
    const char *siUnits, *imperialUnits;
  } cases[] = {
      {R::Depth, C::NoSide, 12.5, 41.01050, "m", "ft"},
      {R::TotalPressure, 0, 69.42, 1.449867, "kPa", "kip/ft^2"},
      {R::TotalPressure, 1, 25.0, 0.5221359, "kPa", "kip/ft^2"},
      {R::TotalPressure, 2, 44.42, 0.9277310, "kPa", "kip/ft^2"},  // the nett value
      {R::VertTotalStress, 0, 40.0, 0.8354174, "kPa", "kip/ft^2"},
      {R::HorzTotalStress, 0, 25.0, 0.5221359, "kPa", "kip/ft^2"},  // 15 effective + 10 pore
      {R::K, 0, 0.5, 0.5, "", ""},
      {R::Kc, 0, 1.2, 1.2, "", ""},
      {R::UnfactoredMoment, C::NoSide, 250.0, 56.20224, "kNm/m", "ft-kip/ft"},
      {R::UnfactoredShear, C::NoSide, 85.0, 5.824350, "kN/m", "kip/ft"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " side " << c.side);
    auto col = Column(c.id, c.side);
    // A column without a caller reads as 0 instead of failing, so a missing map entry is caught
    // here first, before it could look like a wrong number.
    ASSERT_NE(col->GetCaller(), nullptr);
    // The tolerance is relative above 1 and absolute below it. The imperial one on the next line
    // is wider because its expected values are written to seven figures only.
    EXPECT_NEAR(col->Value(&s, true), c.si, 1e-9 * std::max(1.0, c.si));
    EXPECT_NEAR(col->Value(&s, false), c.imperial, 5e-7 * std::max(1.0, c.imperial));
    EXPECT_TRUE(col->HasValue());
    EXPECT_EQ(col->GetUnits(true), c.siUnits);
    EXPECT_EQ(col->GetUnits(false), c.imperialUnits);
  }
}

// The unit follows from the quantity and the unit system, so it is known even though a sub-horizon
// has no prop force to give.
TEST_F(ColumnTest, PropForceColumnsGiveUnitsButNoValues) {
  struct Case {
    unsigned id;
    const char *si, *imperial;
  } cases[] = {{R::UnfactoredUnitPropForce, "kN/m", "kip/ft"},
               {R::FactoredUnitPropForce, "kN/m", "kip/ft"},
               {R::UnfactoredPropForce, "kN", "kip"},
               {R::FactoredPropForce, "kN", "kip"}};
  for (const Case &c : cases) {
    auto col = Column(c.id);
    EXPECT_EQ(col->GetUnits(true), c.si) << c.id;
    EXPECT_EQ(col->GetUnits(false), c.imperial) << c.id;
    // Asking for imperial units must not rewrite the text stored in the column. Only the first two
    // letters are compared, so the same check fits stored texts that go on differently after kN.
    EXPECT_EQ(col->GetUnitsText().substr(0, 2), "kN") << "the stored text stays";
    EXPECT_FALSE(col->HasValue()) << c.id;
  }
}

TEST_F(ColumnTest, SidesBeyondTheTwoReachOnlyTheDesignPressures) {
  // Side 2 is the nett value of the six design pressures; stored stresses
  // have no such side, and sides 3 or beyond (a damaged layout) none at all.
  const SubHorizon s = Point();
  auto earth = Column(R::EarthPressure, 2);
  EXPECT_TRUE(earth->HasValue());
  // Retained 50 kPa minus excavated 20 kPa.
  EXPECT_DOUBLE_EQ(earth->Value(&s, true), 30.0);
  // A stored stress exists for sides 0 and 1. Another side has to give a plain 0 together with
  // HasValue() false, so that a caller can tell a missing value from a true zero.
  for (int side : {2, 3, 7, -1}) {
    auto vert = Column(R::VertEffectiveStress, side);
    EXPECT_FALSE(vert->HasValue()) << side;
    EXPECT_EQ(vert->Value(&s, true), 0.0) << side;
  }
  for (int side : {3, 4, -1}) EXPECT_FALSE(Column(R::TotalPressure, side)->HasValue()) << side;
  // Quantities without a side ignore the side they are given.
  EXPECT_DOUBLE_EQ(Column(R::UnfactoredMoment, 1)->Value(&s, true), 250.0);
}

// Bit 1 stands for the retained side and bit 2 for the excavated one. The row with -1 has all bits
// set, so sides 2 and 3 being refused there shows that the index is limited and not merely masked.
TEST_F(ColumnTest, IsSideAvailableAnswersOnlyTheTwoSidesOfItsBits) {
  const struct {
    int sides;
    bool retained, excavated;
  } cases[] = {{0, false, false}, {1, true, false}, {2, false, true}, {3, true, true}, {-1, true, true}};
  for (const auto &c : cases) {
    auto col = Column(R::TotalPressure, 0, c.sides);
    EXPECT_EQ(col->IsSideAvailable(0), c.retained) << c.sides;
    EXPECT_EQ(col->IsSideAvailable(1), c.excavated) << c.sides;
    EXPECT_FALSE(col->IsSideAvailable(2));
    EXPECT_FALSE(col->IsSideAvailable(3));
  }
}

TEST_F(ColumnTest, AColumnOfAnUnknownNameHasNoCallerValueOrUnits) {
  // The column does carry the text kPa, yet GetUnits() below must return nothing: units come from
  // the caller found by name, not from the stored text.
  C blank(Category("<New>"), "<New>", "<New>", "kPa", 0, C::NoSide, C::Right, 2, true);
  const SubHorizon s = Point();
  EXPECT_EQ(blank.GetCaller(), nullptr);
  EXPECT_EQ(blank.Value(&s, true), 0.0);
  EXPECT_EQ(blank.GetUnits(true), "");
  EXPECT_FALSE(blank.HasValue());
}

TEST_F(ColumnTest, TheMapLivesWhileAnyColumnLivesAndComesBackAfterTheLast) {
  const int before = C::InstanceCount();
  // The counts below are absolute, so a column left over from another test would upset them all.
  // The test stops here in that case.
  ASSERT_EQ(before, 0) << "no column outlives a test";
  {
    auto a = Column(R::Depth);
    // The copy is given a side of its own, Retained, where the original has none.
    auto copy = std::make_unique<C>(*a, C::Retained);
    EXPECT_EQ(C::InstanceCount(), 2);
    EXPECT_EQ(C::Callers().size(), 27u);
    // The original goes first on purpose. If the map belonged to the column that created it, the
    // copy's caller would now be gone.
    a.reset();
    EXPECT_NE(copy->GetCaller(), nullptr) << "a copy keeps the map alive";
    EXPECT_EQ(copy->GetSide(), C::Retained);
  }
  EXPECT_EQ(C::InstanceCount(), 0);
  // A column read from a stream while no column lives finds its caller,
  // and its end leaves the count where it was.
  C col(Category("Results"), R::HorzTotalStress, 3, 1, C::Right, 1, true);
  omemstream os;
  C::writePtr(os, &col);
  const std::string bytes = os.Buffer();
  {
    // A column made by the streaming constructor counts as a live one too: col, held and the
    // column read make the three expected below.
    C held(streamableInit);
    imemstream in(bytes);
    C *p = nullptr;
    C::readPtr(in, p);
    std::unique_ptr<C> read(p);
    ASSERT_TRUE(read);
    EXPECT_EQ(C::InstanceCount(), 3);
    EXPECT_NE(read->GetCaller(), nullptr);
  }
  // Only col is left, so the columns made for streaming gave back exactly what they had added to
  // the count.
  EXPECT_EQ(C::InstanceCount(), 1);
}

TEST_F(ColumnTest, CopyTakesOnlyAResultColumnAndCloneEmptyClearsTheSides) {
  auto col = Column(R::TotalPressure, 1, 3);
  auto other = Column(R::Depth);
  // The target starts as a Depth column without a side, so name, side and available sides must
  // each change for the checks to hold.
  other->Copy(*col);
  EXPECT_EQ(other->GetName(), "Total Pressure");
  EXPECT_EQ(other->GetSide(), 1);
  EXPECT_EQ(other->GetAvailableSides(), 3);
  // CloneEmpty() hands over a new object, which the test has to delete.
  std::unique_ptr<C> empty(col->CloneEmpty());
  EXPECT_EQ(empty->GetName(), "<New>");
  EXPECT_EQ(empty->GetAvailableSides(), 0);
  EXPECT_EQ(empty->GetSide(), C::NoSide);

  // A column of the common base class that is not a result column. Copy() accepts it by its static
  // type and can refuse it only at run time.
  class Foreign : public SpreadsheetColProps {
   public:
    Foreign() : SpreadsheetColProps(Category("x"), "y", "z", "", Right, 0, false) {}
    Foreign *Clone() const override { return new Foreign(*this); }
    std::string StreamableName() const override { return "Foreign"; }
  } foreign;
  // The type must be tested before anything is assigned, or a refused copy would leave the column
  // half changed.
  EXPECT_THROW(other->Copy(foreign), std::bad_cast);
  EXPECT_EQ(other->GetName(), "Total Pressure") << "unchanged";
}

// ---------------------------------------------------------------- records

std::string Bytes(const C &c, bool versions) {
  // The flag decides whether class versions go into the stream, so one writer serves both forms of
  // the record.
  omemstream os(versions);
  C::writePtr(os, &c);
  return os.Buffer();
}

std::unique_ptr<C> FromBytes(const std::string &bytes) {
  imemstream in(bytes);
  // The pointer starts as null, so a record that yields no object comes back as an empty
  // unique_ptr. Otherwise the caller owns the column.
  C *p = nullptr;
  C::readPtr(in, p);
  return std::unique_ptr<C>(p);
}

TEST_F(ColumnTest, TheRecordComesBackWithAndWithoutClassVersions) {
  // Alignment, precision and auto size differ from those the Column() helper uses, and side 1
  // differs from available sides 3, so two swapped fields would show.
  C col(Category("Design pressures on the wall"), R::EarthPressure, 3, 1, C::Centre, 4, false);
  for (bool versions : {true, false}) {
    SCOPED_TRACE(versions);
    auto back = FromBytes(Bytes(col, versions));
    ASSERT_TRUE(back);
    EXPECT_EQ(typeid(*back), typeid(C));
    EXPECT_EQ(back->GetCategory().GetName(), "Design pressures on the wall");
    EXPECT_EQ(back->GetName(), "Earth Pressure");
    EXPECT_EQ(back->GetHeading(), "EarthPr");
    EXPECT_EQ(back->GetUnitsText(), "kPa");
    EXPECT_EQ(back->GetAlignment(), C::Centre);
    EXPECT_EQ(back->GetPrecision(), 4u);
    EXPECT_FALSE(back->GetAutoSize());
    EXPECT_EQ(back->GetAvailableSides(), 3);
    EXPECT_EQ(back->GetSide(), 1);
  }
  // The body after the base part: available sides, then side.
  const std::string bytes = Bytes(col, true);
  // The length 8 must be given because the text contains zero bytes and would otherwise end after
  // the first one. The two numbers are four bytes each, lowest byte first.
  EXPECT_EQ(bytes.substr(bytes.size() - 8), std::string("\3\0\0\0\1\0\0\0", 8));
}

TEST_F(ColumnTest, ATruncatedOrDamagedRecordIsRefused) {
  C col(Category("Results"), R::TotalPressure, 3, 0, C::Right, 1, true);
  // The reader drops whatever it gets at once, so the instance count afterwards shows whether a
  // refused read left a column behind.
  ExpectHostileStreamsRefused(Bytes(col, true), [](const std::string &b) { FromBytes(b); });
  EXPECT_EQ(C::InstanceCount(), 1) << "nothing read survives";
}

}  // namespace
