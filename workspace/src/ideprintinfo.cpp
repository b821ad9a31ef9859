/*
 * Keeps the scenario list in order of adding, ignoring null and scenarios already listed.
 */
#include "ideprintinfo.h"

#include <algorithm>

bool IDEPrintInfo::HasScenario(const Scenario *scenario) const {
  return std::find(scenarios_.begin(), scenarios_.end(), scenario) != scenarios_.end();
}

void IDEPrintInfo::AddScenario(const Scenario *scenario) {
  if (scenario && !HasScenario(scenario)) scenarios_.push_back(scenario);
}
