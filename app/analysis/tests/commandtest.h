// A stage run through the calculation commands under every factor 1 and
// Rankine's coefficients, for tests that check the commands' results
// against figures worked by hand, and the root finder those hand
// calculations use.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../../stage/tests/stagetest.h"
#include "exceptions.h"
#include "limitingcoeffs.h"
#include "settings_fixture.h"
#include "unitstandard.h"

class CommandTest : public SettingsTest {
 protected:
  // Runs the command on the stage; the thrown text, or empty.
  template <class Command>
  Command *Run(int number) {
    auto *command = new Command(*stage, standard.get(), nullptr, OutputParams());
    stage->AddCommand(number, command);
    thrown.clear();
    try {
      command->Run();
    } catch (const Exception &e) {
      thrown = e.why();
    }
    return command;
  }

  stagetest::Objects o;
  std::unique_ptr<Stage> stage;
  Wall *wall = nullptr;
  std::unique_ptr<CustomDesignStandard> standard = [] {
    auto s = UnitFactorStandard();
    s->SetLimitingCoeffs(new Rankine);
    return s;
  }();
  std::string thrown;
};

// The root of f between lo and hi, where f changes sign, by halving.
inline double Halve(double lo, double hi, const std::function<double(double)> &f) {
  const bool rising = f(hi) > f(lo);
  for (int n = 0; n < 100; ++n) {
    const double mid = (lo + hi) / 2;
    ((f(mid) > 0) == rising ? hi : lo) = mid;
  }
  return (lo + hi) / 2;
}
