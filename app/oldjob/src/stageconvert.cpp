// Conversions of construction stages and their excavations.
#include "stageconvert.h"

#include <memory>

#include "calccommand.h"
#include "convertcheck.h"
#include "designstandard.h"
#include "excavation.h"
#include "exceptions.h"
#include "message.h"
#include "proploadenvelope.h"
#include "stage.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
}  // namespace

// Gives code 1 for a stiff clay envelope and 2 for another Peck clay envelope. A null envelope
// fails the cast like a foreign type, so both return the defaults of StageEnvelope.
StageEnvelope EnvelopeValues(const PropLoadEnvelope *envelope) {
  StageEnvelope values;
  const auto *clay = dynamic_cast<const PecksClayEnvelope *>(envelope);
  if (!clay) return values;
  if (dynamic_cast<const PecksStiffClayEnvelope *>(clay)) {
    values.code = 1;
    values.factor = clay->EnvelopeFactor().Value();
  } else {
    values.code = 2;
  }
  try {
    // Scaled to kilo-units: 50000 is written as 50.
    values.undrainedStrength = clay->AverageUndrainedStrength().Value() / 1000;
  } catch (const TXOwl &) {
    // A strength that cannot be averaged is written as 0, so the stage still converts; exceptions
    // other than TXOwl pass through.
    values.undrainedStrength = 0;
  }
  return values;
}

bool IsHighPropped(const Stage &stage) {
  // The limit itself counts as high: with an excavation 9 deep, a prop at 3 passes. ArePropsClose
  // is strict, so props 3 apart there are not close.
  return stage.SinglePropDepth().Value() <= stage.ExcavationDepth().Value() / 3.0;
}

bool ArePropsClose(const Stage &stage) {
  return stage.DistanceBetweenProps().Value() < stage.ExcavationDepth().Value() / 3.0;
}

int SupportConditions(const Stage &stage) {
  // The supports are counted once: each count visits every side object.
  switch (stage.NumSupports()) {
    case 0: return 0;
    case 1:
      // The order matters: a prop that meets both tests is coded as high.
      if (IsHighPropped(stage)) return 0x1000;
      if (IsLowPropped(stage)) return 0x1200;
      return 0x1100;
    case 2: return ArePropsClose(stage) ? 0x2010 : 0x2020;
    default: return 0x4000;
  }
}

// The caller owns the returned record. A null standard gives a softened formation of 0.
OldStage *ConvertStage(const Stage &stage, const Length &datum, const DesignStandard *standard) {
  bool hasBerm = false;
  double top = 0, base = 0, height = 0;
  const Excavation *excavation = stage.GetExcavation();
  // The formation: a berm's toe, not its crest; 0 without an excavation.
  const Length formation = excavation ? excavation->Depth() : Length(0);
  if (const auto *berm = dynamic_cast<const Berm *>(excavation)) {
    hasBerm = true;
    top = berm->Flat().Value();
    // Top and base share one origin, so a flat of 2 and a width of 3 give a base of 5;
    // ConvertOldExcavation subtracts them again.
    base = (berm->Flat() + berm->Width()).Value();
    height = berm->Height().Value();
  }
  const StageEnvelope envelope = EnvelopeValues(stage.GetPropLoadEnvelope());
  const double softened = standard ? standard->SoftenedFormation().Value() : 0.0;
  // Depth becomes level here: datum 10 and formation 4 give 6.
  return new OldStage(stage.Name(), (datum - formation).Value(), stage.IsShortTerm() ? 0 : 1,
                      SupportConditions(stage), hasBerm, top, base, height, envelope.code, false,
                      envelope.undrainedStrength, envelope.factor, softened, 0.0);
}

namespace {
std::string Suffix(const OldStage &record, int number) {
  return std::to_string(number) + " (" + record.Name + ")";
}
}  // namespace

// Restores just the name and the term, and any LongTerm other than 0 counts as long term. The
// caller owns the stage.
Stage *ConvertOldStage(const OldStage &record, int number) {
  auto *stage = new Stage("Stage " + Suffix(record, number), record.LongTerm == 0);
  stage->AddMessage(new InformationMsg(stage->Name() + BastraString(JobStrings::Converted)));
  return stage;
}

Excavation *ConvertOldExcavation(const OldStage &record, int number, const Length &datum) {
  using namespace convertcheck;
  const std::string key = "Stage" + std::to_string(number);
  const std::string name = "Excavation " + Suffix(record, number);
  // Reverses the level written by ConvertStage: datum 10 and level 6 give depth 4.
  const Length depth(datum.Value() - record.ExcavationLevel);
  // The excavations store their values unchecked: each goes through the
  // test the excavation's setters apply, and what it refuses names its
  // field.
  if (record.HasBerm) {
    const Length width(record.BermBaseWidth - record.BermTopLength), height(record.BermHeight),
        flat(record.BermTopLength);
    // The checks are members, so the berm must exist before its values are tested; the unique_ptr
    // frees it if one throws.
    auto berm = std::make_unique<Berm>(name, depth, width, height, flat);
    Require(berm->IsValidDepth(depth), key, "ExcavationLevel", record.ExcavationLevel);
    Require(berm->IsValidFlat(flat), key, "BermTopLength", record.BermTopLength);
    Require(berm->IsValidWidth(width), key, "BermBaseWidth", record.BermBaseWidth);
    // Height is judged against depth, so it comes after the depth's own check.
    Require(berm->IsValidHeight(height, depth), key, "BermHeight", record.BermHeight);
    return Valid(key, std::unique_ptr<Excavation>(std::move(berm)));
  }
  auto excavation = std::make_unique<HorizontalExcavation>(name, depth);
  Require(excavation->IsValidDepth(depth), key, "ExcavationLevel", record.ExcavationLevel);
  return Valid(key, std::unique_ptr<Excavation>(std::move(excavation)));
}
