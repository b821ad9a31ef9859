// The unplanned excavation: the deepened clone that answers for it, its
// copies, its printed lines and its record beside its stage's.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "bs8002.h"
#include "exceptions.h"
#include "record_checks.h"
#include "stagetest.h"
#include "unplannedexcavation.h"

using namespace stagetest;

namespace {

// BS 8002 (Amd 2): unplanned excavation of 10 % of the retained height,
// at most 0.5 m; for a 6 m height that is the 0.5 m cap.
TEST(UnplannedExcavation, DeepensAClonePlannedStaysAsItIs) {
  BS8002Amd2NoMinimumSurcharge standard;
  HorizontalExcavation planned("Dig", M(6));
  UnplannedExcavation u(planned, standard, M(6));
  // 10 % of 6 m would be 0.6 m; the cap cuts it to 0.5 m, hence 6 + 0.5 = 6.5.
  EXPECT_DOUBLE_EQ(u.Depth().Value(), 6.5);
  // The qualified call bypasses the override and reads the depth stored in the base part, which is
  // not deepened.
  EXPECT_DOUBLE_EQ(u.Excavation::Depth().Value(), 6.0);  // its own part: the planned copy
  // The planned excavation is referred to by address and not copied here, so it has to outlive the
  // uses of this pointer.
  EXPECT_EQ(u.GetPlannedExcavation(), &planned);
  EXPECT_DOUBLE_EQ(planned.Depth().Value(), 6.0);
  // 10 % of 3 m is below the cap.
  EXPECT_DOUBLE_EQ(UnplannedExcavation(planned, standard, M(3)).Depth().Value(), 6.3);
  BS8002Amd2NoUnplannedExcavation none;
  // A standard without the allowance adds nothing, so the deepened depth equals the planned 6 m.
  EXPECT_DOUBLE_EQ(UnplannedExcavation(planned, none, M(6)).Depth().Value(), 6.0);
  // An unplanned excavation is derived from the planned one and has no dialog of its own: asking
  // for one throws.
  EXPECT_THROW(u.CreateUI(M(0), {}, true, nullptr), Exception);
}

TEST(UnplannedExcavation, SlopingPlanKeepsItsClassButNotItsSlope) {
  BS8002Amd2NoMinimumSurcharge standard;
  RisingExcavation planned("Slope", M(5), Angle(10));
  UnplannedExcavation u(planned, standard, M(5));
  // The type and its index are answered as the planned excavation would answer them, so the object
  // passes for a rising excavation although its C++ class is another.
  EXPECT_EQ(u.Type(), planned.Type());
  EXPECT_EQ(u.TypeIndex(), planned.TypeIndex());
  EXPECT_NE(dynamic_cast<const RisingExcavation *>(u.GetDeepenedExcavation()), nullptr);
  // The plan slopes at Angle(10), yet the deepened excavation reports exactly zero.
  EXPECT_EQ(u.Beta().Radians(), 0.0);
}

TEST(UnplannedExcavation, CopiesOwnSeparateClones) {
  BS8002Amd2NoMinimumSurcharge standard;
  HorizontalExcavation planned("Dig", M(6));
  auto u = std::make_unique<UnplannedExcavation>(planned, standard, M(6));
  UnplannedExcavation copy(*u);
  // Built for a retained height of 1 m, this one starts at 6 + 0.1 = 6.1 m, so reading 6.5 after
  // the assignment shows that its old clone was really replaced.
  UnplannedExcavation assigned(planned, standard, M(1));
  assigned = *u;
  EXPECT_NE(copy.GetDeepenedExcavation(), u->GetDeepenedExcavation());
  EXPECT_NE(assigned.GetDeepenedExcavation(), u->GetDeepenedExcavation());
  // The source goes before the depths are read: a copy that merely shared the clone would now be
  // reading a destroyed object.
  u.reset();
  EXPECT_DOUBLE_EQ(copy.Depth().Value(), 6.5);
  EXPECT_DOUBLE_EQ(assigned.Depth().Value(), 6.5);
  EXPECT_EQ(copy.GetPlannedExcavation(), &planned);
  // Copy accepts only another unplanned excavation; a plain one fails the cast, even though it is
  // the planned object itself.
  EXPECT_THROW(copy.Copy(planned), std::bad_cast);
}

TEST(UnplannedExcavation, PrintsPlannedThenDeepened) {
  BS8002Amd2NoMinimumSurcharge standard;
  HorizontalExcavation planned("Dig", M(6));
  UnplannedExcavation u(planned, standard, M(6));
  // The expected text is put together from the two excavations' own printing, so the test fixes
  // the order and the joining line but not the format of the properties.
  std::ostringstream expected, printed;
  planned.PrintProperties(expected, OutputParams());
  expected << "...from which we have the unplanned excavation:\n";
  u.GetDeepenedExcavation()->PrintProperties(expected, OutputParams());
  u.PrintProperties(printed, OutputParams());
  EXPECT_EQ(printed.str(), expected.str());
}

TEST(UnplannedExcavation, StreamedWithItsStagePointsAtTheStagesExcavation) {
  Objects o;
  BS8002Amd2NoMinimumSurcharge standard;
  auto *planned = o.Keep(NewExcavation(6, "Dig"));
  Stage stage("Stage 1", false), prototype("Prototype", false);
  stage.Add(static_cast<Excavation *>(planned));
  prototype.Add(static_cast<Excavation *>(o.Keep(new UnplannedExcavation(*planned, standard, M(6)))));
  omemstream os;
  // Both stages share one stream, with the planned excavation's stage first. That lets the pointer
  // inside the second record come back as the object read with the first, which the comparison of
  // addresses below checks.
  Stage::writePtr(os, &stage);
  Stage::writePtr(os, &prototype);
  imemstream is(os.Buffer());
  Stage *a = nullptr, *b = nullptr;
  Stage::readPtr(is, a);
  Stage::readPtr(is, b);
  // Ownership is taken before the assertions, because a failing ASSERT returns from the test at
  // once and would leak both stages.
  std::unique_ptr<Stage> ua(a), ub(b);
  ASSERT_TRUE(a && b);
  const auto *u = dynamic_cast<const UnplannedExcavation *>(b->Side(1).front());
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->GetPlannedExcavation(), a->GetExcavation());
  EXPECT_DOUBLE_EQ(b->ExcavationDepth().Value(), 6.5);
  // The prototype is released first, since its excavation points at one belonging to the other
  // stage.
  ub.reset();
  ua.reset();

  // Without a stage beside it, the record still has to bring back a planned excavation, recognised
  // below by its name.
  UnplannedExcavation alone(*planned, standard, M(6));
  ExpectHostileStreamsRefused(StreamBytesOf(alone));
  std::unique_ptr<EngineeringObject> back = ObjectFromBytes(StreamBytesOf(alone));
  auto *read = dynamic_cast<UnplannedExcavation *>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_DOUBLE_EQ(read->Depth().Value(), 6.5);
  EXPECT_EQ(read->GetPlannedExcavation()->Name(), "Dig");
}

}  // namespace
