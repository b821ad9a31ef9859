// Conversions of construction stages and their excavations: the support
// arrangement code by hand arithmetic on the excavation depth, berms both
// ways, the envelope values, and the names and messages of the import.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "bs8002.h"
#include "customstandard.h"
#include "excavation.h"
#include "exceptions.h"
#include "message.h"
#include "prop.h"
#include "proploadenvelope.h"
#include "stage.h"
#include "stageconvert.h"
#include "jobtest.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
const Length kDatum(100.0);

// A stage over an excavation of the given depth with props at the given
// depths; it owns them.
struct PropStage {
  PropStage(double excavationDepth, const std::vector<double> &propDepths) : stage("S", false) {
    excavation = std::make_unique<HorizontalExcavation>("E", Length(excavationDepth));
    stage.Add(excavation.get());
    for (double d : propDepths) {
      props.emplace_back(new HorizontalProp("P", Length(d), Length(2.0), Support::Flexibility(1e-8),
                                            Support::Force(0.0), false));
      stage.Add(props.back().get());
    }
  }
  std::unique_ptr<Excavation> excavation;
  std::vector<std::unique_ptr<Prop>> props;
  Stage stage;  // last: gone before what it holds
};

TEST(StageConversion, ConditionsFollowTheSupportsAgainstThirdsOfTheExcavationDepth) {
  const struct {
    std::vector<double> props;
    int conditions;
  } cases[] = {
      {{}, 0},               // cantilever
      {{1.0}, 0x1000},       // 1 <= 6 / 3
      {{2.0}, 0x1000},       // at the third itself
      {{3.0}, 0x1100},       // between the thirds
      {{4.0}, 0x1100},       // at two thirds: not below them
      {{5.0}, 0x1200},       // 5 > 2 x 6 / 3
      {{1.0, 2.0}, 0x2010},  // 1 m apart < 2 m
      {{1.0, 4.0}, 0x2020},  // 3 m apart
      {{1.0, 3.0, 5.0}, 0x4000},
  };
  for (const auto &c : cases) {
    PropStage s(6.0, c.props);
    std::unique_ptr<OldStage> r(ConvertStage(s.stage, kDatum, nullptr));
    EXPECT_EQ(r->Conditions, c.conditions) << c.props.size() << " props, first "
                                           << (c.props.empty() ? 0.0 : c.props[0]);
    EXPECT_DOUBLE_EQ(r->ExcavationLevel, 94.0);
    EXPECT_FALSE(r->HasBerm);
    EXPECT_TRUE(r->WaterTableFlags.empty() && r->PropFlags.empty() && r->SurchargeFlags.empty() &&
                r->LoadFlags.empty());
  }
}

TEST(StageConversion, TermSofteningAndFixedFields) {
  Stage shortTerm("Dig", true);
  CustomDesignStandard standard{BS8002Amd0()};
  standard.SoftenedFormation(Length(0.5));
  std::unique_ptr<OldStage> r(ConvertStage(shortTerm, kDatum, &standard));
  EXPECT_EQ(r->Name, "Dig");
  EXPECT_EQ(r->LongTerm, 0);
  EXPECT_DOUBLE_EQ(r->SoftenedFormation, 0.5);
  EXPECT_DOUBLE_EQ(r->ExcavationLevel, 100.0);  // no excavation: depth 0
  EXPECT_EQ(r->EnvelopeCode, 0);
  EXPECT_FALSE(r->EnvelopeFlag);
  EXPECT_DOUBLE_EQ(r->Last, 0.0);
  std::unique_ptr<Stage> back(ConvertOldStage(*r, 1));
  EXPECT_TRUE(back->IsShortTerm());
  r->LongTerm = 1;
  back.reset(ConvertOldStage(*r, 1));
  EXPECT_FALSE(back->IsShortTerm());
}

TEST(StageConversion, ABermWritesItsFormationLevelAndSizesAndReadsBack) {
  // 2 m high, 3 m wide, 1 m flat top, formation 6 m below the datum.
  Berm berm("B", Length(6.0), Length(3.0), Length(2.0), Length(1.0));
  Stage stage("Dig", false);
  stage.Add(&berm);
  std::unique_ptr<OldStage> r(ConvertStage(stage, kDatum, nullptr));
  EXPECT_TRUE(r->HasBerm);
  EXPECT_DOUBLE_EQ(r->BermTopLength, 1.0);
  EXPECT_DOUBLE_EQ(r->BermBaseWidth, 4.0);
  EXPECT_DOUBLE_EQ(r->BermHeight, 2.0);
  EXPECT_DOUBLE_EQ(r->ExcavationLevel, 94.0);  // the formation, not the crest at 96

  std::unique_ptr<Excavation> back(ConvertOldExcavation(*r, 1, kDatum));
  auto *b = dynamic_cast<Berm *>(back.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Name(), "Excavation 1 (Dig)");
  EXPECT_DOUBLE_EQ(b->Depth().Value(), 6.0);
  EXPECT_DOUBLE_EQ(b->Width().Value(), 3.0);
  EXPECT_DOUBLE_EQ(b->Height().Value(), 2.0);
  EXPECT_DOUBLE_EQ(b->Flat().Value(), 1.0);
  stage.ClearSides();

  OldStage plain("Cut", 95.5);
  back.reset(ConvertOldExcavation(plain, 3, kDatum));
  ASSERT_NE(dynamic_cast<HorizontalExcavation *>(back.get()), nullptr);
  EXPECT_DOUBLE_EQ(back->Depth().Value(), 4.5);
  EXPECT_EQ(back->Name(), "Excavation 3 (Cut)");
}

TEST(StageConversion, TheImportedStageIsNamedAfterItsRecordAndSaysItWasConverted) {
  std::unique_ptr<Stage> s(ConvertOldStage(OldStage("Dig", 95.0), 1));
  EXPECT_EQ(s->Name(), "Stage 1 (Dig)");
  const std::vector<const Message *> messages = MessagesOf(*s);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0]->Text(), "Stage 1 (Dig) successfully converted from version 1");
  EXPECT_NE(dynamic_cast<const InformationMsg *>(messages[0]), nullptr);
}

// A stiff-clay envelope whose stage's average undrained strength is given.
class StiffClayOf : public PecksStiffClayEnvelope {
 public:
  StiffClayOf(const Stage *stage, double cu) : PecksStiffClayEnvelope(stage, nullptr, nullptr), cu_(cu) {}
  Pressure StageAverageUndrainedStrength() const override { return Pressure(cu_); }

 private:
  double cu_;
};

class SoftClayOf : public PecksSoftClayEnvelope {
 public:
  SoftClayOf(const Stage *stage, double cu) : PecksSoftClayEnvelope(stage, nullptr, nullptr), cu_(cu) {}
  Pressure StageAverageUndrainedStrength() const override { return Pressure(cu_); }

 private:
  double cu_;
};

TEST(StageConversion, ClayEnvelopesWriteTheirCodeStrengthAndFactor) {
  Stage stage("S", false);
  StiffClayOf stiff(&stage, 80e3);
  SoftClayOf soft(&stage, 35e3);
  // The stage holds no clay: its average strength is zero (string 1326).
  StiffClayOf noStrength(&stage, 0.0);
  PecksSandEnvelope sand(&stage, nullptr, nullptr);
  const struct {
    const PropLoadEnvelope *envelope;
    int code;
    double strength, factor;
  } cases[] = {
      {&stiff, 1, 80.0, 0.4}, {&soft, 2, 35.0, 0.0}, {&noStrength, 1, 0.0, 0.4}, {&sand, 0, 0.0, 0.0},
      {nullptr, 0, 0.0, 0.0},
  };
  for (const auto &c : cases) {
    const StageEnvelope v = EnvelopeValues(c.envelope);
    EXPECT_EQ(v.code, c.code);
    EXPECT_DOUBLE_EQ(v.undrainedStrength, c.strength);
    EXPECT_DOUBLE_EQ(v.factor, c.factor);
  }
  // A stage without an envelope result writes code 0.
  std::unique_ptr<OldStage> none(ConvertStage(stage, kDatum, nullptr));
  EXPECT_EQ(none->EnvelopeCode, 0);
  EXPECT_DOUBLE_EQ(none->UndrainedStrength, 0.0);
}

}  // namespace
