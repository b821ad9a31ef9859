// The steps that cut a horizon and are asked again: stepped ground behind
// the wall, a berm in front, the softened formation; and surcharges.
#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <utility>
#include <vector>

#include "analysistest.h"
#include "borehole.h"
#include "exceptions.h"
#include "excavation.h"
#include "ground.h"
#include "horizon.h"
#include "stage.h"
#include "subhorizonops.h"

namespace {

const double kInf = std::numeric_limits<double>::infinity();
constexpr double kPi = 3.14159265358979323846;

struct OwnedHorizons {
  std::list<Horizon *> list;
  ~OwnedHorizons() {
    for (Horizon *h : list) delete h;
  }
  // The callers' protocol: a part returned goes above the horizon, which is
  // asked again until nothing comes back.
  template <class F>
  void Modify(F step) {
    for (auto it = list.begin(); it != list.end(); ++it)
      while (Horizon *upper = step(*it)) list.insert(it, upper);
  }
  int Points() const {
    int n = 0;
    for (const Horizon *h : list) n += h->NumSubHorizons();
    return n;
  }
};

}  // namespace

TEST(HorizonGroundShape, SteppedGroundSpreadsTheStepBetweenItsTwoDepths) {
  // Sand phi 30 under a step H 1 m, W 2 m, F 1 m: a = F tan 30 = 0.5774 m,
  // b = (W + F) tan 60 - H = 4.1962 m; the step's 18 kPa grows linearly
  // from nothing at a to all of it at b.
  Sand sand("sand", 3, 0, Soil::Peak, kNm3(18), kNm3(20), Angle(30), kPa(0));
  DrainedLayer layer("sand", m(20), Angle(0), Ratio(1), &sand);
  Borehole borehole("B");
  ASSERT_TRUE(borehole.AddLayer(&layer));
  SteppedGround ground("step", m(1), m(2), m(1));
  Stage stage("stage", false);
  ASSERT_TRUE(stage.Add(&ground));
  ASSERT_TRUE(stage.Add(&borehole, 0));
  const double a = std::tan(kPi / 6), b = 3 * std::tan(kPi / 3) - 1;
  for (double interval : {kInf, 0.5}) {
    OwnedHorizons h;
    h.list = {new Horizon(m(0), m(3), m(interval)), new Horizon(m(3), m(6), m(interval))};
    const int before = h.Points();
    {
      Pressure stress(0);
      for (Horizon *x : h.list) x->Attach(0, &layer, m(0));
      for (Horizon *x : h.list) stress = x->CalcVertStress(0, stress);
    }
    h.Modify([&](Horizon *x) { return x->ModifyForSteppedGround(&stage, nullptr, kNm3(18)); });
    ASSERT_EQ(h.list.size(), 4u) << interval;
    EXPECT_EQ(h.Points(), before + 4) << interval;
    auto it = h.list.begin();
    EXPECT_NEAR((*it++)->Bottom().Value(), a, 1e-12);
    EXPECT_NEAR((*it++)->Top().Value(), a, 1e-12);
    EXPECT_NEAR((*it)->Bottom().Value(), b, 1e-12);
    for (const Horizon *x : h.list)
      for (const SubHorizon *s : x->SubHorizons()) {
        const double z = s->Depth().Value();
        const double added = 18e3 * std::clamp((z - a) / (b - a), 0.0, 1.0);
        EXPECT_NEAR(s->VertEffectiveStress(0).Value(), 18e3 * z + added, 1e-6) << interval << " z " << z;
      }
  }
  // The layer at the surface without a soil is named.
  layer.ClearSoil();
  Horizon x(m(0), m(6), m(kInf));
  const std::string text = ThrownMessage<Exception>([&] { x.ModifyForSteppedGround(&stage, nullptr, kNm3(18)); });
  EXPECT_EQ(text.rfind("sand", 0), 0u) << text;
  EXPECT_NE(text.find("does not have a soil specified"), std::string::npos) << text;
  stage.Remove(borehole);
  stage.Remove(ground);
}

TEST(HorizonGroundShape, BermStressIsLostBetweenItsDepthsBelowTheCrest) {
  // Crest at 4 m; 10 kPa kept to 1 m below it, gone from 3 m below it,
  // whichever of the two depths comes first: the cuts at 5 m and 7 m
  // either way, each part on one side of both.
  Berm berm("berm", m(5), m(2), m(1), m(1));
  ASSERT_DOUBLE_EQ(berm.CrestDepth().Value(), 4);
  struct Case {
    double interval;
    std::size_t parts;
  } const cases[] = {{kInf, 3}, {1, 1}};  // points already at 5 m and 7 m: no cut
  for (const auto &[d1, d2] : {std::pair{1.0, 3.0}, std::pair{3.0, 1.0}})
    for (const Case &c : cases) {
      OwnedHorizons h;
      h.list = {new Horizon(m(4), m(10), m(c.interval))};
      h.list.front()->CalcVertStress(1, kPa(100));
      h.Modify([&](Horizon *x) { return x->ModifyForBerm(&berm, kPa(10), m(d1), m(d2)); });
      ASSERT_EQ(h.list.size(), c.parts) << c.interval << " d1 " << d1;
      for (const Horizon *x : h.list)
        for (const SubHorizon *s : x->SubHorizons()) {
          const double z = s->Depth().Value();
          const double lost = 10e3 * std::clamp((z - 5) / 2, 0.0, 1.0);
          EXPECT_NEAR(s->VertEffectiveStress(1).Value(), 100e3 - lost, 1e-6) << c.interval << " z " << z;
        }
    }
}

// Two lines equal or closer than the least cut (0.1 mm) are one, at the
// shallower: the 10 kPa goes there in one step. A part ending at the line
// keeps it at every point, one starting there loses it at every point, its
// first too; a part's end within the least cut stands for the line, as
// does an inner point where no cut can be made (which then loses it).
TEST(HorizonGroundShape, BermLinesWithinTheLeastCutTakeTheWeightOffInOneStep) {
  Berm berm("berm", m(5), m(2), m(1), m(1));  // crest at 4 m
  const double near = 5e-5;
  struct Case {
    std::vector<double> ends;  // of the parts given
    double interval, d1, d2;
    std::size_t parts;
    double step;  // the depth of the step
  } const cases[] = {
      {{4, 10}, kInf, 2, 2, 2, 6},
      {{4, 10}, kInf, 2, 2 + near, 2, 6},
      {{4, 10}, kInf, 2 + near, 2, 2, 6},
      {{4, 6 - near, 10}, kInf, 2, 2, 2, 6 - near},
      {{4, 6 + near, 10}, kInf, 2, 2 + near, 2, 6 + near},
      {{4, 10}, 1, 2, 2, 1, 6},  // a point at 6 m
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.ends[1] << " interval " << c.interval << " d " << c.d1 << " " << c.d2);
    OwnedHorizons h;
    for (std::size_t i = 0; i + 1 < c.ends.size(); ++i) {
      h.list.push_back(new Horizon(m(c.ends[i]), m(c.ends[i + 1]), m(c.interval)));
      h.list.back()->CalcVertStress(1, kPa(100));
    }
    h.Modify([&](Horizon *x) { return x->ModifyForBerm(&berm, kPa(10), m(c.d1), m(c.d2)); });
    ASSERT_EQ(h.list.size(), c.parts);
    for (const Horizon *x : h.list)
      for (const SubHorizon *s : x->SubHorizons()) {
        const double z = s->Depth().Value();
        const bool lost = z > c.step + 1e-9 || (z > c.step - 1e-9 && s != x->BottomSubHorizon());
        EXPECT_NEAR(s->VertEffectiveStress(1).Value(), lost ? 90e3 : 100e3, 1e-6)
            << "z " << z << (s == x->BottomSubHorizon() ? " (bottom)" : "");
      }
  }
}

TEST(HorizonGroundShape, SoftenedFormationAndSurcharges) {
  // Formation 5 m, softened 2 m: cu x (z - 5) / 2 from 5 m to 7 m.
  auto clay = MakeClay(20);
  UndrainedLayer layer("clay", m(20), Angle(0), Ratio(1), clay.get());
  for (double interval : {kInf, 1.0}) {
    OwnedHorizons h;
    h.list = {new Horizon(m(4), m(10), m(interval))};
    h.list.front()->Attach(1, &layer, m(0));
    h.list.front()->SetUndrainedEarthPrCoeffs(1, nullptr, nullptr);
    h.Modify([&](Horizon *x) { return x->SoftenFormation(m(5), m(2)); });
    EXPECT_EQ(h.list.size(), interval == kInf ? 2u : 1u);
    EXPECT_DOUBLE_EQ(h.list.front()->Bottom().Value(), interval == kInf ? 7 : 10);
    for (const Horizon *x : h.list)
      for (const SubHorizon *s : x->SubHorizons()) {
        const double z = s->Depth().Value();
        const double f = z >= 5 && z < 7 ? (z - 5) / 2 : 1;
        EXPECT_NEAR(s->Strength(1).Value(), 20e3 * f, 1e-6) << interval << " z " << z;
      }
  }
  // Not undrained: nothing.
  Horizon open(m(4), m(10), m(kInf));
  EXPECT_EQ(open.SoftenFormation(m(5), m(2)), nullptr);

  // A surcharge adds to a side with a layer whose bottom lies below it.
  FixedSurcharge surcharge(kPa(10), kPa(4));
  struct Case {
    double top, bottom;
    bool withLayer;
    double added;
  } const cases[] = {{0, 2, true, 10}, {0, 2, false, 0}, {-1, 0, true, 0}};
  for (const Case &c : cases) {
    Horizon x(m(c.top), m(c.bottom), m(kInf));
    if (c.withLayer) x.Attach(0, &layer, m(-5));
    x.SurchargePr(0, nullptr, &surcharge, m(3));
    for (const SubHorizon *s : x.SubHorizons())
      EXPECT_NEAR(s->VertSurchargePressure(0).Value(), c.added * 1e3, 1e-9) << c.top << " " << c.withLayer;
  }
}
