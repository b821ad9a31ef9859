// Conversions of construction stages and their excavations between the
// stage records of a job file and the current objects.
//
// A stage record carries its stage's excavation: the level of the
// formation (for a berm the formation at its toe, not its crest, so that
// the berm reads back at the depth it was written), the berm's sizes, the
// term, a code of the support arrangement and the clay values of the
// stage's prop-load envelope. The four activity lists are left empty
// here: the export of the whole document fills them.
#pragma once

#include "oldjob.h"
#include "quantity.h"

class Stage;
class Excavation;
class DesignStandard;
class PropLoadEnvelope;

// What the export writes of a stage's prop-load envelope: code 1 for
// Peck's stiff-clay envelope (with its factor), 2 for his soft-clay one, 0
// for a sand envelope or no result; the clay envelopes' average undrained
// strength in kilopascals. A strength the envelope cannot give (string
// 1326 for a strength of zero) is written 0: the import never reads it,
// and it must not stop the export.
struct StageEnvelope {
  int code = 0;
  double undrainedStrength = 0, factor = 0;
};
StageEnvelope EnvelopeValues(const PropLoadEnvelope *envelope);

// The Conditions field of a stage's support arrangement: 0 cantilever;
// one support 0x1000 within the upper third of the excavation depth,
// 0x1200 below two thirds, else 0x1100; two supports 0x2010 less than a
// third of the excavation depth apart, else 0x2020; more 0x4000.
int SupportConditions(const Stage &stage);
// A single support no deeper than a third of the excavation depth.
bool IsHighPropped(const Stage &stage);
// Two supports less than a third of the excavation depth apart.
bool ArePropsClose(const Stage &stage);

// A new record with empty activity lists; the standard may be null (a
// softened formation of 0 is written then).
OldStage *ConvertStage(const Stage &stage, const Quantity<0, 1, 0, double> &datum, const DesignStandard *standard);
// "Stage n (name)", short-term when LongTerm is 0, holding an information
// message that it was converted.
Stage *ConvertOldStage(const OldStage &record, int number);
// "Excavation n (name)": a berm when the record has one, else a
// horizontal excavation, at the depth datum minus ExcavationLevel; the
// excavation classes' errors pass through.
Excavation *ConvertOldExcavation(const OldStage &record, int number, const Quantity<0, 1, 0, double> &datum);
