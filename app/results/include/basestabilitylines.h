// The lines of a stage's base stability page: why there is no result, or
// the eight figures of the basal heave check and, when the factor of
// safety is below 1, an error line. Plain code, so that the page (ui/) and
// anything else that lists the check share it.
#pragma once

#include <memory>
#include <string>
#include <vector>

class Message;
class Stage;

namespace BaseStabilityText {
enum : unsigned {
  Unstable = 915,
  ChooseCommand = 1024,
  LongTermStage = 1025,
  DepthToBreadth = 1026,
  BreadthToLength = 1027,
  RigidLayer = 1028,
  Nc = 1029,
  AverageStrength = 1030,
  TotalHeave = 1031,
  TotalResistance = 1032,
  Fbh = 1033,
  // A short-term stage that lacks a wall, a ground surface, an excavation
  // or a borehole on a side.
  IncompleteStage = 1034
};
}  // namespace BaseStabilityText

// The figures of a worked-out check: pure numbers, pressures in kPa.
struct BaseStabilityFigures {
  double depthToBreadth = 0, breadthToLength = 0, rigidLayerCorrection = 0, nc = 0;
  double averageUndrainedStrength = 0, totalHeave = 0, totalResistance = 0;
  double fbh = 0;
};

using MessageList = std::vector<std::unique_ptr<Message>>;

// The program's string with the first "%VALUE" replaced by the value in
// fixed notation with the given decimals.
std::string FormatBaseStabilityLine(unsigned textId, double value, int decimals);
// Eight calculation lines, then the error line 915 when Fbh < 1.
MessageList BaseStabilityLines(const BaseStabilityFigures &figures);
// What the page lists for the stage's present result.
MessageList BaseStabilityLines(const Stage &stage);
