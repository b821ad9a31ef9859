// Conversions of construction stages and their excavations.
#include "stageconvert.h"

#include "calccommand.h"
#include "designstandard.h"
#include "excavation.h"
#include "exceptions.h"
#include "message.h"
#include "stage.h"

namespace {
using Length = Quantity<0, 1, 0, double>;

StageEnvelopeReader envelopeReader = nullptr;
}  // namespace

StageEnvelopeReader SetStageEnvelopeReader(StageEnvelopeReader reader) {
  StageEnvelopeReader old = envelopeReader;
  envelopeReader = reader;
  return old;
}

bool IsHighPropped(const Stage &stage) {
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
      if (IsHighPropped(stage)) return 0x1000;
      if (IsLowPropped(stage)) return 0x1200;
      return 0x1100;
    case 2: return ArePropsClose(stage) ? 0x2010 : 0x2020;
    default: return 0x4000;
  }
}

OldStage *ConvertStage(const Stage &stage, const Length &datum, const DesignStandard *standard) {
  bool hasBerm = false;
  double top = 0, base = 0, height = 0;
  const Excavation *excavation = stage.GetExcavation();
  // The formation: a berm's toe, not its crest; 0 without an excavation.
  const Length formation = excavation ? excavation->Depth() : Length(0);
  if (const auto *berm = dynamic_cast<const Berm *>(excavation)) {
    hasBerm = true;
    top = berm->Flat().Value();
    base = (berm->Flat() + berm->Width()).Value();
    height = berm->Height().Value();
  }
  StageEnvelope envelope;
  if (envelopeReader) envelope = envelopeReader(stage);
  double strength = 0;
  if (envelope.code == 1 || envelope.code == 2) {
    // The strength is a field the import never reads: one the envelope
    // cannot give must not stop the export.
    try {
      if (envelope.averageStrength) strength = envelope.averageStrength() / 1000;
    } catch (const TXOwl &) {
      strength = 0;
    }
  } else {
    envelope = StageEnvelope{};
  }
  const double factor = envelope.code == 1 ? envelope.factor : 0.0;
  const double softened = standard ? standard->SoftenedFormation().Value() : 0.0;
  return new OldStage(stage.Name(), (datum - formation).Value(), stage.IsShortTerm() ? 0 : 1,
                      SupportConditions(stage), hasBerm, top, base, height, envelope.code, false, strength, factor,
                      softened, 0.0);
}

namespace {
std::string Suffix(const OldStage &record, int number) {
  return std::to_string(number) + " (" + record.Name + ")";
}
}  // namespace

Stage *ConvertOldStage(const OldStage &record, int number) {
  auto *stage = new Stage("Stage " + Suffix(record, number), record.LongTerm == 0);
  stage->AddMessage(new InformationMsg(stage->Name() + BastraString(JobStrings::Converted)));
  return stage;
}

Excavation *ConvertOldExcavation(const OldStage &record, int number, const Length &datum) {
  const std::string name = "Excavation " + Suffix(record, number);
  const Length depth(datum.Value() - record.ExcavationLevel);
  if (record.HasBerm)
    return new Berm(name, depth, Length(record.BermBaseWidth - record.BermTopLength), Length(record.BermHeight),
                    Length(record.BermTopLength));
  return new HorizontalExcavation(name, depth);
}
