/*
 * Turns a base-stability check into message lines, each figure written into a text of the string
 * table. The overload taking a stage reads the result, converts stresses to kPa and passes plain
 * figures to the other overload, which fixes the order and decimals and adds an error when the
 * factor is below one. Without a calculated result it answers a single line that says why.
 */
#include "basestabilitylines.h"

#include <iomanip>
#include <sstream>

#include "basestability.h"
#include "bastramodule.h"
#include "calccommand.h"
#include "message.h"
#include "stage.h"
#include "units.h"

namespace T = BaseStabilityText;

std::string FormatBaseStabilityLine(unsigned textId, double value, int decimals) {
  std::ostringstream number;
  number << std::fixed << std::setprecision(decimals) << value;
  std::string text = BastraString(textId);
  const std::string key = "%VALUE";
  // Only the first placeholder is replaced, and a text without one is answered unchanged. With two
  // decimals, 1.256 goes in as "1.26".
  const auto at = text.find(key);
  if (at != std::string::npos) text.replace(at, key.size(), number.str());
  return text;
}

MessageList BaseStabilityLines(const BaseStabilityFigures &f) {
  const struct {
    unsigned id;
    double value;
    int decimals;
  } rows[] = {{T::DepthToBreadth, f.depthToBreadth, 2},
              {T::BreadthToLength, f.breadthToLength, 2},
              {T::RigidLayer, f.rigidLayerCorrection, 2},
              {T::Nc, f.nc, 2},
              {T::AverageStrength, f.averageUndrainedStrength, 1},
              {T::TotalHeave, f.totalHeave, 1},
              {T::TotalResistance, f.totalResistance, 1},
              {T::Fbh, f.fbh, 2}};
  MessageList lines;
  for (const auto &r : rows) lines.push_back(std::make_unique<CalculationMsg>(FormatBaseStabilityLine(r.id, r.value, r.decimals)));
  // The unrounded factor decides: 0.996 is printed as "1.00" and still brings the error line.
  if (f.fbh < 1.0) lines.push_back(std::make_unique<ErrorMsg>(BastraString(T::Unstable)));
  return lines;
}

MessageList BaseStabilityLines(const Stage &stage) {
  MessageList lines;
  const BaseStability *result = stage.GetBaseStability();
  if (!result) {
    // A run that failed is told as it failed ("Base resistance is unknown
    // without plan dimensions"), not with the invitation to run it.
    const Scenario::Command *run = stage.GetCommand(Stage::CalcBaseStability::Id);
    // A failed run without a text falls through to the general advice, so that no blank error is
    // shown.
    if (run && run->Failed() && !run->FailureText().empty()) {
      lines.push_back(std::make_unique<ErrorMsg>(run->FailureText()));
      return lines;
    }
    // Only a short-term stage is checked; one that lacks objects is told
    // what it lacks rather than that it is long-term.
    if (!stage.IsShortTerm())
      lines.push_back(std::make_unique<WarningMsg>(BastraString(T::LongTermStage)));
    else if (!stage.IsComplete())
      lines.push_back(std::make_unique<InformationMsg>(BastraString(T::IncompleteStage)));
    else
      lines.push_back(std::make_unique<InformationMsg>(BastraString(T::ChooseCommand)));
    return lines;
  }
  // A result object may exist before it is calculated; its figures are not read then.
  if (!result->IsCalculated()) {
    lines.push_back(std::make_unique<InformationMsg>(BastraString(T::ChooseCommand)));
    return lines;
  }
  // Stresses are given in kPa whatever units the document shows; the ratios have no unit.
  const auto kPa = SIUnits<double>::kPa;
  BaseStabilityFigures f;
  f.depthToBreadth = result->DepthToBreadthRatio().Value();
  f.breadthToLength = result->BreadthToLengthRatio().Value();
  f.rigidLayerCorrection = result->RigidLayerCorrection().Value();
  f.nc = result->Nc().Value();
  f.averageUndrainedStrength = result->AverageUndrainedStrength().As(kPa);
  f.totalHeave = result->TotalHeave().As(kPa);
  f.totalResistance = result->TotalResistance().As(kPa);
  f.fbh = result->Fbh().Value();
  return BaseStabilityLines(f);
}
