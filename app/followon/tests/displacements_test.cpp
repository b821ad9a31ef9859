// Displacement profiles behind the wall against the closed forms of the
// three databases, worked by hand from H, R, s and the support
// arrangement; the soft-clay chart's caps and checks; printing, drawing,
// copies and the record.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bastramodule.h"
#include "dc.h"
#include "displacements.h"
#include "exceptions.h"
#include "record_checks.h"

namespace {

using Length = Displacements::Length;
using Ratio = Displacements::Ratio;

// The ground as a kind reads it, given by the test instead of a stage.
struct Ground {
  double H = 10.0;
  double R = HUGE_VAL;
  double s = 1.0;
  bool propped = true;
  bool valid = true;
  // Soft clay only.
  double K = 100.0, F = 2.0;
  bool baseStability = true;
  std::string chartFolder;
};

template <class Kind>
class Given : public Kind {
 public:
  explicit Given(const Ground &g) : Kind(nullptr, nullptr, nullptr), g_(g) {}
  Given(const Given &) = default;
  Displacements *Clone() const override { return new Given(*this); }
  bool IsValid() const override { return g_.valid; }
  Length DepthToRigidLayer() const override { return Length(g_.R); }
  mutable std::vector<unsigned> warnings;

 protected:
  Length ExcavationDepth() const override { return Length(g_.H); }
  bool IsPropped() const override { return g_.propped; }
  bool HasExcavation() const override { return g_.H > 0; }
  Ratio SurchargeRatio() const override { return Ratio(g_.s); }
  Ground g_;
};

class GivenSoftClay : public Given<SoftClayDisplacements> {
 public:
  using Given::Given;
  Displacements *Clone() const override { return new GivenSoftClay(*this); }

 protected:
  Ratio SystemStiffness() const override { return Ratio(g_.K); }
  Ratio BasalHeaveSafetyFactor() const override { return Ratio(g_.F); }
  bool HasBaseStability() const override { return g_.baseStability; }
  std::string ChartFolder() const override { return g_.chartFolder; }
  void Warn(unsigned id) const override { warnings.push_back(id); }
};

struct Point {
  double x, lower, average, upper;
};

std::vector<Point> Profile(const std::list<Displacements::Movement *> &points) {
  std::vector<Point> out;
  for (const auto *m : points)
    out.push_back({m->Position().Value(), m->Value(0).Value(), m->Value(1).Value(), m->Value(2).Value()});
  return out;
}

void ExpectProfile(const std::list<Displacements::Movement *> &points, const std::vector<Point> &expected,
                   double factor = 1.0) {
  const std::vector<Point> got = Profile(points);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, expected[i].x, 1e-12) << i;
    EXPECT_NEAR(got[i].lower, factor * expected[i].lower, 1e-12) << "lower at " << got[i].x;
    EXPECT_NEAR(got[i].average, factor * expected[i].average, 1e-12) << "average at " << got[i].x;
    EXPECT_NEAR(got[i].upper, factor * expected[i].upper, 1e-12) << "upper at " << got[i].x;
  }
}

TEST(SandDisplacements, NoRigidLayerBoundsAtTheWallAtHAndAt2H) {
  // L = 2H, d = H: settlement s H (0.002, 0.003, 0.004) at the wall,
  // 0.001 s H at H, zero at 2H; horizontal 4/3 of it.
  Ground g;
  g.H = 10;
  g.s = 1.2;
  Given<SandDisplacements> d(g);
  d.Calculate();
  const double sH = 1.2 * 10;
  const std::vector<Point> settlement = {
      {0, 0.002 * sH, 0.003 * sH, 0.004 * sH}, {10, 0.001 * sH, 0.001 * sH, 0.001 * sH}, {20, 0, 0, 0}};
  ExpectProfile(d.Settlements(), settlement);
  ExpectProfile(d.HorizontalMovements(), settlement, 4.0 / 3.0);
  EXPECT_NEAR(d.MaxSettlement(2).Value(), 0.048, 1e-12);
  EXPECT_NEAR(d.MaxHorizontalMovement(0).Value(), 0.032, 1e-12);
}

TEST(SandDisplacements, ARigidLayerAboveFormationEndsTheProfileThere) {
  // R = 4 < H = 10: d = L = R; r = 0.001 + 0.001 L/d per bound step.
  Ground g;
  g.R = 4;
  Given<SandDisplacements> d(g);
  d.Calculate();
  ExpectProfile(d.Settlements(), {{0, 0.004, 0.008, 0.012}, {4, 0, 0, 0}, {10, 0, 0, 0}});
  // A rigid layer exactly at formation: L = H, points at 0 and H only.
  g.R = 10;
  Given<SandDisplacements> e(g);
  e.Calculate();
  EXPECT_EQ(e.Settlements().size(), 2u);
  // No excavation depth: no movement at all.
  g.H = 0;
  g.R = HUGE_VAL;
  Given<SandDisplacements> flat(g);
  flat.Calculate();
  EXPECT_EQ(flat.MaxSettlement(2).Value(), 0.0);
}

TEST(StiffClayDisplacements, ProppedWallRisesToTheMaximumAndFalls) {
  // L = 3H; average ratio 0.003 s H; m/2 at the wall, m from 0.65 d to d,
  // m/2 at 1.5 d, zero at L. Settlement 0.75 of the horizontal.
  Ground g;
  g.H = 10;
  g.s = 1.0;
  Given<StiffClayDisplacements> d(g);
  d.Calculate();
  auto row = [](double x, double f) { return Point{x, f * 0.02, f * 0.03, f * 0.04}; };
  const std::vector<Point> horizontal = {row(0, 0.5), row(6.5, 1), row(10, 1), row(15, 0.5), row(30, 0)};
  ExpectProfile(d.HorizontalMovements(), horizontal);
  ExpectProfile(d.Settlements(), horizontal, 0.75);
  EXPECT_NEAR(d.HorizontalMovements().front()->Value(1).Value(), 0.0015 * 10, 1e-12);
}

TEST(StiffClayDisplacements, CantileverMovementsGrowWithDepth) {
  // H 5 m, s 1: r = 0.0015 + c h with c 0.0001, 0.00035, 0.0006 per m:
  // 10, 16.25 and 22.5 mm at the wall, linear to zero at L = 15 m.
  Ground g;
  g.H = 5;
  g.propped = false;
  Given<StiffClayDisplacements> d(g);
  d.Calculate();
  ExpectProfile(d.HorizontalMovements(), {{0, 0.010, 0.01625, 0.0225}, {15, 0, 0, 0}});
}

TEST(StiffClayDisplacements, ARigidLayerBetweenOneAndAHalfAndTwoDepthsScalesTheRatio) {
  // R = 17, H = 10: L = 17, d = 10, ratio × (L/d - 1) = 0.7; points at 0,
  // 0.65 (2L - 3H) = 2.6, H and L.
  Ground g;
  g.R = 17;
  Given<StiffClayDisplacements> d(g);
  d.Calculate();
  const double m = 0.003 * 0.7 * 10;
  const std::vector<Point> got = Profile(d.HorizontalMovements());
  ASSERT_EQ(got.size(), 4u);
  EXPECT_NEAR(got[0].average, 0.7 * m, 1e-12);
  EXPECT_NEAR(got[1].x, 2.6, 1e-12);
  EXPECT_NEAR(got[1].average, m, 1e-12);
  EXPECT_NEAR(got[2].average, m, 1e-12);
  EXPECT_NEAR(got[3].average, 0.0, 1e-12);
}

TEST(ClayDisplacements, NoWorkingDepthGivesNoMovement) {
  for (bool propped : {true, false}) {
    Ground g;
    g.H = 0;
    g.propped = propped;
    Given<StiffClayDisplacements> d(g);
    d.Calculate();
    for (int b = 0; b < 3; ++b) {
      EXPECT_EQ(d.MaxHorizontalMovement(b).Value(), 0.0);
      EXPECT_EQ(d.MaxSettlement(b).Value(), 0.0);
    }
  }
}

class SoftClay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    folder = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
             ("softclay-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/");
    std::filesystem::create_directories(folder);
    // % of depth; columns 10, 100, 3000; rows Fbh 1, 2, 3.
    std::ofstream(folder / "clough.dat") << "chart\n3\n10,100,3000\n1,3,2,1\n2,1,0.5,0.25\n3,0.5,0.25,0.1\n";
    g.chartFolder = folder.string() + "/";
  }
  void TearDown() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
  Ground g;
};

TEST_F(SoftClay, FlatToThreeQuartersOfTheDepthThenToZeroAtTheExtent) {
  // H 8 m: d 8, L 16, points 0, 6, 16; the chart's 0.5 % at (100, 2.0)
  // of 8 m times s 1.1; every bound alike, settlement = horizontal.
  g.H = 8;
  g.s = 1.1;
  GivenSoftClay d(g);
  d.Calculate();
  const double m = 0.005 * 8 * 1.1;
  const std::vector<Point> profile = {{0, m, m, m}, {6, m, m, m}, {16, 0, 0, 0}};
  ExpectProfile(d.HorizontalMovements(), profile);
  ExpectProfile(d.Settlements(), profile);
  EXPECT_TRUE(d.warnings.empty());
}

TEST_F(SoftClay, StiffnessAndFactorAboveTheChartAreCappedWithWarnings) {
  g.H = 10;
  g.K = 5000;
  g.F = 4.2;
  GivenSoftClay d(g);
  d.Calculate();
  EXPECT_NEAR(d.MaxHorizontalMovement(1).Value(), 0.001 * 10, 1e-12);  // 0.1 % at (3000, 3.0)
  // One warning of each in a calculation, however many bounds and
  // profiles read the chart's movement.
  EXPECT_EQ(std::count(d.warnings.begin(), d.warnings.end(), 939u), 1);
  EXPECT_EQ(std::count(d.warnings.begin(), d.warnings.end(), 940u), 1);
  EXPECT_EQ(BastraString(939).rfind("System stiffness exceeds 3000", 0), 0u);
}

TEST_F(SoftClay, NeedsBaseStabilityAndAStableBase) {
  g.baseStability = false;
  EXPECT_EQ(ThrownMessage<Exception>([&] { GivenSoftClay(g).Calculate(); }),
            "You must calculate base stability before calculating soft clay displacements");
  g.baseStability = true;
  for (double F : {0.95, double(NAN)}) {
    g.F = F;
    EXPECT_EQ(ThrownMessage<Exception>([&] { GivenSoftClay(g).Calculate(); }),
              "The base of the excavation is unstable");
  }
  g.F = 2.0;
  g.K = 8;
  EXPECT_EQ(ThrownMessage<Exception>([&] { GivenSoftClay(g).Calculate(); }),
            "System stiffness (= 8) is outside range of Clough et al.'s chart (= 10 to 3000)");
  g.K = 100;
  g.chartFolder = "/nonexistent/";
  EXPECT_NE(ThrownMessage<Exception>([&] { GivenSoftClay(g).Calculate(); }).find("/nonexistent/clough.dat"),
            std::string::npos);
}

TEST(Displacements, AnInvalidStageIsAnErrorNotAnEmptyResult) {
  Ground g;
  g.valid = false;
  Given<SandDisplacements> d(g);
  EXPECT_EQ(ThrownMessage<Exception>([&] { d.Calculate(); }), BastraString(990));
  EXPECT_TRUE(d.Settlements().empty());
}

TEST(Displacements, PrintsUpperFirstWithoutDecimalsAndKeepsTheStreamFormat) {
  Ground g;
  g.H = 3.15;  // upper settlement 0.004 × 3.15 m = 12.6 mm
  Given<SandDisplacements> d(g);
  d.Calculate();
  std::ostringstream os;
  os.precision(4);
  d.Print(os, OutputParams());
  EXPECT_EQ(os.str(),
            "Database for sands\n"
            "Max. settlement\nUpper = 13 mm\nAverage = 9 mm\nLower = 6 mm\n\n\n"
            "Max. horizontal movement\nUpper = 17 mm\nAverage = 13 mm\nLower = 8 mm\n");
  EXPECT_EQ(os.precision(), 4);
  EXPECT_FALSE(os.flags() & std::ios::fixed);
  // Never calculated: the title and zeros.
  std::ostringstream none;
  Given<StiffClayDisplacements>(g).Print(none, OutputParams());
  EXPECT_EQ(none.str().substr(0, 57), "Database for stiff clays\nMax. settlement\nUpper = 0 mm\nAve");
}

TEST(Displacements, DrawsThreeProfilesOfEachKindAndTheirLabels) {
  Ground g;
  Given<SandDisplacements> d(g);
  d.Calculate();
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  TRect rect(0, 0, 2000, 2000);
  d.Draw(dc, true, rect, Ratio(100.0), OutputParams());
  const auto lines = dc.Recording()->OfKind(TRecordingSurface::Line_);
  // Three points a profile: two segments, three bounds, two profiles.
  ASSERT_EQ(lines.size(), 12u);
  // The upper settlement at the wall: 0.04 m × 100 = 4 m = 400 units up
  // from the surface line, drawn at y = -400; the profile runs to the left.
  EXPECT_EQ(lines[4].points[0], TPoint(0, -400));
  EXPECT_EQ(lines[5].points[1], TPoint(-2000, 0));
  // Horizontal movements down the wall: at H = 10 m (y = -1000), 4/3 of
  // 0.01 m × 100.
  EXPECT_EQ(lines[6].points[1], TPoint(133, -1000));
  EXPECT_EQ(lines[0].state.pen.GetColor(), TColor(128, 0, 0));
  const std::vector<std::string> texts = dc.Recording()->Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().rfind("Max. settlement", 0), 0u);
}

TEST(Displacements, CopiesAndRecordsKeepEveryPoint) {
  Ground g;
  auto source = std::make_unique<Given<StiffClayDisplacements>>(g);
  source->Calculate();
  const std::vector<Point> expected = Profile(source->HorizontalMovements());
  std::unique_ptr<Displacements> copy(source->Clone());
  omemstream os;
  // Recorded as the kind itself: the test's subclass is not registered.
  StiffClayDisplacements plain(*source);
  source.reset();
  EXPECT_EQ(Profile(copy->HorizontalMovements()).size(), expected.size());
  os.writeObjectPointer(&plain);
  imemstream is(os.Buffer());
  TStreamableBase *p = nullptr;
  is.readObjectPointer(p);
  std::unique_ptr<TStreamableBase> own(p);
  auto *back = dynamic_cast<StiffClayDisplacements *>(p);
  ASSERT_NE(back, nullptr);
  const std::vector<Point> got = Profile(back->HorizontalMovements());
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].x, expected[i].x);
    EXPECT_EQ(got[i].upper, expected[i].upper);
  }
  EXPECT_EQ(Profile(back->Settlements()).size(), expected.size());
  ExpectHostileStreamsRefused(os.Buffer(), [](const std::string &bytes) {
    imemstream in(bytes);
    TStreamableBase *q = nullptr;
    in.readObjectPointer(q);
    delete q;
  });
}

}  // namespace
