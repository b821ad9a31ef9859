// The earth-pressure commands of a construction stage (as built, at the
// minimum safe embedment, with maximised safety factors, at failure), the
// structural forces, the two searches that bring a wall into equilibrium,
// and the one table from which the program makes every calculation command
// by its number.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "analysistypes.h"
#include "calccommand.h"
#include "rootsearch.h"

class CompoundMsg;

// Command 2: the earth pressures of the wall as specified.
class Stage::CalcEarthPrAsBuilt : public Stage::CalcEarthPr {
 public:
  static constexpr int Id = CommandNumbers::EarthPrAsBuilt;
  CalcEarthPrAsBuilt(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                     const OutputParams &params);
  void Execute() override;
};

// Command 3: the shortest wall in equilibrium with the standard's factors.
// Error 994 when the specified wall is too short.
class Stage::CalcEarthPrAtMinSafeEmbedment : public Stage::CalcEarthPr {
 public:
  static constexpr int Id = CommandNumbers::EarthPrAtMinSafeEmbedment;
  CalcEarthPrAtMinSafeEmbedment(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                                const OutputParams &params);
  void Execute() override;
};

// Command 4: the largest safety reserve at the specified wall length. Not
// offered for a multi-propped stage (a warning, no result).
class Stage::CalcEarthPrWithMaxSafetyFactors : public Stage::CalcEarthPr {
 public:
  static constexpr int Id = CommandNumbers::EarthPrWithMaxSafetyFactors;
  CalcEarthPrWithMaxSafetyFactors(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                                  const OutputParams &params);
  void Execute() override;
};

// Command 5: the wall length in equilibrium with every factor 1.
class Stage::CalcEarthPrAtFailure : public Stage::CalcEarthPr {
 public:
  static constexpr int Id = CommandNumbers::EarthPrAtFailure;
  CalcEarthPrAtFailure(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                       const OutputParams &params);
  void Execute() override;
};

// Command 7: bending moments, shear forces and prop forces on a copy of
// the earth pressures that the standard's equilibrium type names (command
// 4, 5 or 3; command 3 without a standard). Needs a stable result of
// command 3 whatever the source.
class Stage::CalcStructuralForces : public Stage::CalcEarthPr {
 public:
  static constexpr int Id = CommandNumbers::StructuralForces;
  CalcStructuralForces(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                       const OutputParams &params);
  void Execute() override;
  void Calculate(CompoundMsg *parent) override;
};

// The out-of-balance moment (N m/m) of the command's prototype for a trial
// wall length in metres; each trial files its messages under the search's.
class WallLengthSearch : public Searcher {
 public:
  WallLengthSearch(Stage::CalcEarthPr &command, const Stage::Length &lower, const Stage::Length &upper,
                   const Stage::Length &tolerance, CompoundMsg &group, const OutputParams &params);
  // 944 when the wall is stable at the shortest length, else 945.
  std::string Message(bool negativeAtLowerBound) const override;
  double Evaluate(double length) override;
  // A trial wall is kept only where it is stable: a wall whose
  // out-of-balance moment steps across nought (flow under the wall that
  // starts as its toe reaches a seepage table) ends the search on the
  // stable side of the step, never on the unstable one.
  bool KeepsLastTrial() const override;

 private:
  Stage::CalcEarthPr &command_;
  CompoundMsg &group_;
  const OutputParams &params_;
  // The units of the trials' texts, found once for the search.
  Stage::Length lengthUnits_;
  analysis::Moment momentUnits_;
};

// The out-of-balance moment (N m/m) of a fresh prototype for a trial
// safety reserve, with a safer standard made from the command's own.
class SafetyFactorSearch : public Searcher {
 public:
  SafetyFactorSearch(Stage::CalcEarthPr &command, double first, double second, double tolerance, CompoundMsg &group,
                     const OutputParams &params);
  // 946 when the wall is stable at the first bound, else 947.
  std::string Message(bool negativeAtLowerBound) const override;
  double Evaluate(double reserve) override;
  // After a search that failed, where it may go on: the reserve of the
  // last trial begun; the largest reserve below a given one whose trial
  // was calculated (0 for none); whether the wall was stable at both
  // bounds, the only trials.
  double LastTrial() const { return last_; }
  double LargestCalculatedBelow(double reserve) const;
  bool StableAtBothBounds() const;

 private:
  Stage::CalcEarthPr &command_;
  CompoundMsg &group_;
  OutputParams params_;
  // The unit of the trials' moments, found once for the search.
  analysis::Moment momentUnits_;
  double last_ = 0.0;
  std::vector<std::pair<double, double>> calculated_;  // reserve, moment
};

// Makes the calculation command of a number (2 to 5 and 7 here, 8 to 11
// once the follow-on library's maker is registered for them); null for a
// number without a command (1, 6, any other). The caller queues it under
// its number. A maker is given the number it is asked for, so that one
// maker may serve several numbers (the follow-on library's
// CreateFollowOnCommand serves 8 to 11).
using CalcCommandMaker = Stage::CalcCommand *(*)(int number, Stage &, const DesignStandard *,
                                                  const DesignOptions *, const OutputParams &);
Stage::CalcCommand *MakeCalcCommand(int number, Stage &stage, const DesignStandard *standard,
                                    const DesignOptions *options, const OutputParams &params);
// Sets the maker of a number from 2 to 11 other than 6 (null removes it);
// InvalidInput for any other number.
void RegisterCalcCommand(int number, CalcCommandMaker maker);
