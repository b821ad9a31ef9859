// Temporary bodies until the drawing, validation and records are in.
#include "stage.h"

// Both answers are false whatever the stage holds.
bool Stage::IsValid() const { return false; }
bool Stage::IsComplete() const { return false; }
void Stage::PrintProperties(std::ostream &os, const OutputParams &params) const { Scenario::PrintProperties(os, params); }
void Stage::DrawBoreholes(TDC &, TRect &, const ObjectList &, const EngineeringObject *, bool) {}
void Stage::DrawBoreholes(TDC &, const TRect &, const ObjectList &, const EngineeringObject *, bool) const {}
void Stage::Draw(TDC &, const TRect &, const ObjectList &, const EngineeringObject *) const {}
Stage::Validate::Validate(Stage &stage) : Command(stage, "") {}
void Stage::Validate::Execute() {}
void Stage::Validate::Check() {}
// Takes nothing from the stream and returns the stage unchanged. Write puts nothing there either,
// so the two agree; filling in only one of them would put the stream out of step.
void *Stage::Streamer::Read(ipstream &, uint32) const { return stage_; }
void Stage::Streamer::Write(opstream &) const {}
