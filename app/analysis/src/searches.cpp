// The searches that bring a wall into moment equilibrium: the wall length
// (commands 3 and 5) and the safety reserve on the standard's factors
// (command 4), each a Brent search of the out-of-balance moment.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <sstream>

#include "advancedsettings.h"
#include "bastramodule.h"
#include "designstandard.h"
#include "earthprcommands.h"
#include "earthpressures.h"
#include "earthprops.h"
#include "exceptions.h"
#include "limeq.h"
#include "message.h"
#include "modifiedstandard.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "registry.h"
#include "standarddll.h"
#include "wall.h"
#include "watertable.h"

namespace {

enum : unsigned {
  ModifyingThePrototype = 348,
  BringingIntoEquilibrium = 858,
  OverturningMomentZero = 861,
  WallLengthRange = 924,
  SafetyReserveRange = 925,
  OutOfBalanceMoment = 928,
  StableLengths = 944,
  UnstableLengths = 945,
  StableReserves = 946,
  UnstableReserves = 947,
  NoStandardToRaise = 1147,
  CoreLength = 103,          // corelib
  StandardSafetyReserve = 673,  // design-standard library
};

// Attempts of one wall-length search after berm-influence errors, the last
// failure included.
constexpr int kBermAttempts = 5;

Exception Internal(int line) { return Exception("Searches: " + std::to_string(line)); }

// A number as a standard stream in the global locale writes it.
std::string NumberText(double v) {
  std::string text;
  AppendStreamed(text, v, ClassicGlobalLocale());
  return text;
}

// The units in which the searches write lengths and moments.
Stage::Length LengthUnits(bool si) { return QuantityUIHelper<Stage::Length>(si).OutputUnits(); }
analysis::Moment MomentUnits(bool si) { return MomentOfForcePerLengthUIHelper(si).OutputUnits(); }

// A length or a moment in the default unit of the user's system, in the
// stream's default format, a blank and the unit's symbol.
std::string LengthText(const Stage::Length &length, const Stage::Length &units) {
  return StreamText(length.ConvertTo(units));
}
std::string LengthText(const Stage::Length &length, bool si) { return LengthText(length, LengthUnits(si)); }

std::string MomentText(const analysis::Moment &moment, const analysis::Moment &units) {
  return StreamText(moment.ConvertTo(units));
}

std::string Range(unsigned id, const std::string &min, const std::string &max) {
  std::string text = BastraString(id);
  Exception::ReplacePlaceholder(text, "%MIN", min);
  Exception::ReplacePlaceholder(text, "%MAX", max);
  return text;
}

CompoundMsg *NewTrial(const std::string &text, CompoundMsg &group) {
  auto *trial = new CompoundMsg(text);
  trial->SetBitmap(Message::InformationIcon, QVNDLL::Instance());
  group.Add(trial);
  return trial;
}

// Runs attempt, a search. After each berm-influence error that leaves it,
// warns with the error's text in the search's group and runs it again if
// next, given the error, has moved the bounds (returns true); else the
// error goes on: its trial has dropped the result, and the command must
// fail rather than end without one. Every other error leaves at once.
template <class Attempt, class Next>
void RetryAfterBermErrors(CompoundMsg &group, const Attempt &attempt, const Next &next) {
  for (;;) {
    try {
      attempt();
      return;
    } catch (const BermInfluenceException &e) {
      group.Add(new WarningMsg(e.why()));
      if (!next(e)) throw;
    }
  }
}

double OutOfBalance(const Stage::CalcEarthPr &command, CompoundMsg &trial, const analysis::Moment &units) {
  const EarthPressures *result = command.GetEarthPressures();
  if (!result) throw Internal(__LINE__);
  const analysis::Moment m = result->OutOfBalanceMoment();
  trial.Add(new CalculationMsg(BastraString(OutOfBalanceMoment) + " = " + MomentText(m, units)));
  return m.Value();
}

}  // namespace

// ------------------------------------------------------------ wall length

WallLengthSearch::WallLengthSearch(Stage::CalcEarthPr &command, const Stage::Length &lower,
                                   const Stage::Length &upper, const Stage::Length &tolerance, CompoundMsg &group,
                                   const OutputParams &params)
    : Searcher(lower.Value(), upper.Value(), tolerance.Value()),
      command_(command),
      group_(group),
      params_(params),
      lengthUnits_(LengthUnits(params.si)),
      momentUnits_(MomentUnits(params.si)) {}

std::string WallLengthSearch::Message(bool negativeAtLowerBound) const {
  return BastraString(negativeAtLowerBound ? StableLengths : UnstableLengths);
}

double WallLengthSearch::Evaluate(double length) {
  const Stage::Length trialLength(length);
  CompoundMsg *trial =
      NewTrial(QVNDLL::Instance()->LoadString(CoreLength) + " = " + LengthText(trialLength, lengthUnits_), group_);
  auto *modify = new CompoundMsg(*BastraModule::Instance(), ModifyingThePrototype);
  modify->SetBitmap(Message::InformationIcon, QVNDLL::Instance());
  trial->Add(modify);
  Stage *prototype = command_.GetPrototype();
  const Wall *wall = prototype ? prototype->GetWall() : nullptr;
  if (!wall) throw Internal(__LINE__);
  command_.ReplaceInPrototype(wall->CloneWithHeight(trialLength));
  command_.AdoptPrototypeMessages(*modify);
  command_.ValidatePrototype(trial);
  command_.Calculate(trial);
  return OutOfBalance(command_, *trial, momentUnits_);
}

bool WallLengthSearch::KeepsLastTrial() const {
  const EarthPressures *result = command_.GetEarthPressures();
  return !result || result->IsStable();
}

Stage::Length Stage::CalcEarthPr::MinimumWallLength() const {
  const Stage *prototype = GetPrototype();
  if (!prototype) throw Internal(__LINE__);
  const Length formation = prototype->FormationDepth();
  for (const EngineeringObject *object : prototype->Side(1)) {
    const auto *seepage = ObjectAs<LinearSeepageWaterTable>(object);
    if (!seepage) continue;
    // A cantilever's wall reaches its toe-in deeper than its analysis toe.
    return std::max(formation, seepage->Depth() * EmbedmentOverAnalysed(prototype, CalculationStandard()));
  }
  return formation;
}

CompoundMsg &Stage::CalcEarthPr::NewSearchGroup(unsigned bitmap) {
  auto *group = new CompoundMsg(*BastraModule::Instance(), BringingIntoEquilibrium);
  group->SetBitmap(bitmap, QVNDLL::Instance());
  AddMessage(group);
  return *group;
}

void Stage::CalcEarthPr::SearchWallLength() { SearchWallLength(NewSearchGroup(Message::CalculationIcon)); }

void Stage::CalcEarthPr::SearchWallLength(CompoundMsg &group) {
  const Stage *prototype = GetPrototype();
  if (!prototype) throw Internal(__LINE__);
  const TRegKey key(TRegRoot::LocalMachine, AdvancedSettings::KeyName(), KEY_READ, TRegKey::CreateOK);
  Length lower = MinimumWallLength() + Length(AdvancedSettings::Read(key, AdvancedSettings::LengthSearchLimit));
  lower = std::max(lower, Length(Wall::min_height.Value()));
  const Length upper = prototype->WallHeight();
  const Length tolerance(AdvancedSettings::Read(key, AdvancedSettings::LengthSearchTolerance));
  const bool si = GetOutputParams().si;
  group.Add(new InformationMsg(Range(WallLengthRange, LengthText(lower, si), LengthText(upper, si))));

  const auto attempt = [&] {
    WallLengthSearch search(*this, lower, upper, tolerance, group, GetOutputParams());
    BrentSearch(search);
  };
  // The search goes on from the shortest wall that takes the berm's whole
  // influence (the length left across the berm is no depth: stepping down
  // by it overshoots). A millionth of the tolerance more, far below what
  // the search resolves, keeps the rounding of the model's own sums from
  // leaving that wall a hair short; should it fail all the same, the next
  // try is a tolerance further on.
  int failures = 0;
  const auto next = [&](const BermInfluenceException &e) {
    if (++failures == kBermAttempts) return false;
    const Length fits = WallHeightForAnalysisToe(GetPrototype(), CalculationStandard(), e.Depth) + tolerance * 1e-6;
    if (fits < upper)
      lower = std::max(fits, lower + tolerance);
    else if (lower + e.Length < upper)
      lower = lower + e.Length;
    else
      lower = (lower + upper) / 2.0;
    return true;
  };
  RetryAfterBermErrors(group, attempt, next);
}

// ------------------------------------------------------------ safety reserve

SafetyFactorSearch::SafetyFactorSearch(Stage::CalcEarthPr &command, double first, double second, double tolerance,
                                       CompoundMsg &group, const OutputParams &params)
    : Searcher(first, second, tolerance),
      command_(command),
      group_(group),
      params_(params),
      momentUnits_(MomentUnits(params.si)) {}

std::string SafetyFactorSearch::Message(bool negativeAtLowerBound) const {
  return BastraString(negativeAtLowerBound ? StableReserves : UnstableReserves);
}

double SafetyFactorSearch::Evaluate(double reserve) {
  CompoundMsg *trial = NewTrial(StandardString(StandardSafetyReserve) + " = " + NumberText(reserve), group_);
  const DesignStandard *standard = command_.GetDesignStandard();
  if (!standard) throw Exception(NoStandardToRaise, BastraModule::Instance());
  last_ = reserve;
  // Always from the document's standard, never from the last trial's.
  command_.SetReplacementStandard(new SaferDesignStandard(*standard, Ratio_t(reserve)));
  command_.CreatePrototype(trial);
  command_.ValidatePrototype(trial);
  command_.Calculate(trial);
  const double m = OutOfBalance(command_, *trial, momentUnits_);
  calculated_.emplace_back(reserve, m);
  return m;
}

double SafetyFactorSearch::LargestCalculatedBelow(double reserve) const {
  double largest = 0.0;
  for (const auto &[r, m] : calculated_)
    if (r < reserve) largest = std::max(largest, r);
  return largest;
}

bool SafetyFactorSearch::StableAtBothBounds() const {
  return calculated_.size() == 2 && calculated_[0].first == LowerBound() && calculated_[1].first == UpperBound() &&
         calculated_[0].second < 0.0 && calculated_[1].second < 0.0;
}

void Stage::CalcEarthPr::SearchSafetyFactor() {
  CompoundMsg &group = NewSearchGroup(Message::InformationIcon);
  if (!GetDesignStandard()) throw Exception(NoStandardToRaise, BastraModule::Instance());
  const auto *result = dynamic_cast<const LimEqEarthPressures *>(GetEarthPressures());
  if (!result) throw Internal(__LINE__);
  const TRegKey key(TRegRoot::LocalMachine, AdvancedSettings::KeyName(), KEY_READ, TRegKey::CreateOK);
  const double overturning = result->OverturningMoment().Value();
  if (!(overturning > 0.0)) throw Exception(OverturningMomentZero, BastraModule::Instance());
  const double ratio = std::fabs(result->RestoringMoment().Value() / overturning);
  double first = std::pow(ratio, 3.0) * AdvancedSettings::Read(key, AdvancedSettings::SafetyFactorSearchLimit);
  // A limit near the largest number the settings take, or a restoring
  // moment far above the overturning, overflows the product: the search
  // then runs from the largest number (a reserve of infinity is no trial).
  if (!std::isfinite(first)) first = std::numeric_limits<double>::max();
  const double tolerance = AdvancedSettings::Read(key, AdvancedSettings::SafetyFactorSearchTolerance);
  group.Add(new InformationMsg(Range(SafetyReserveRange, Exception::ToText(1.0), Exception::ToText(first))));
  // A larger reserve flattens phi'd and carries a berm's influence deeper:
  // a trial whose influence runs below the wall fails. The search then goes
  // on with its largest reserve halfway between the largest known to take
  // the whole influence, at first the design factors (reserve 1) whose
  // calculation has just taken it, and the smallest known not to. A wall
  // stable up to such a largest reserve may still reach equilibrium below
  // the reserve that failed: the search goes on halving that bracket too,
  // until it is within the tolerance. Each retry halves the bracket, so
  // the search ends, after some thousand retries at most from the largest
  // number; the halves are taken without overflow.
  double largest = first;
  double fits = 1.0;
  double failed = std::numeric_limits<double>::infinity();
  // Whether the bracket from a reserve up to the one that failed is still
  // to be halved: wider than the tolerance, and with a number between its
  // ends (at a great reserve two neighbouring numbers lie further apart
  // than the tolerance, and their half would be one of them again).
  const auto halvable = [&](double from) {
    const double half = std::midpoint(from, failed);
    return failed - from > tolerance && from < half && half < failed;
  };
  std::unique_ptr<SafetyFactorSearch> search;
  const auto attempt = [&] {
    for (;; largest = std::midpoint(fits, failed)) {
      search = std::make_unique<SafetyFactorSearch>(*this, largest, 1.0, tolerance, group, GetOutputParams());
      try {
        BrentSearch(*search);
        return;
      } catch (const BermInfluenceException &) {
        throw;
      } catch (const Exception &) {
        // Stable up to a reserve the berm allows, below one it does not.
        if (!(std::isfinite(failed) && halvable(largest) && search->StableAtBothBounds())) throw;
        fits = largest;
      }
    }
  };
  // Once the bracket is within the tolerance, a last attempt from the
  // largest reserve known to fit says whether the wall is stable up to it.
  const auto next = [&](const BermInfluenceException &) {
    if (largest == fits) return false;
    failed = std::min(failed, search->LastTrial());
    fits = std::max(fits, search->LargestCalculatedBelow(failed));
    largest = halvable(fits) ? std::midpoint(fits, failed) : fits;
    return true;
  };
  RetryAfterBermErrors(group, attempt, next);
}
