/*
 * Builds and checks the prototype, a clone of the stage altered to suit the design standard, on
 * which the calculation commands work in place of the stage itself. CreatePrototype must come
 * first, because ValidatePrototype and AddToPrototype throw without a prototype. Objects made for
 * the prototype belong to the command and live until its destructor, while messages move from the
 * prototype into a report filed under the caller's parent or the command itself. The earth
 * pressure command adds a result and a replacement standard, both of which it owns.
 */
#include "calccommand.h"

#include <memory>
#include <vector>

#include "bastramodule.h"
#include "calculation.h"
#include "designstandard.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "kestmoor.h"
#include "message.h"
#include "qvndll.h"
#include "resultstrings.h"
#include "surchargedll.h"
#include "unplannedexcavation.h"
#include "uniform.h"
#include "wall.h"
#include "watertable.h"

namespace {

// The running sum of the uniform surcharges visited; other kinds count
// nothing.
class SumUniformSurcharges : public UnaryFunctor<const Surcharge *, void> {
 public:
  void operator()(const Surcharge *surcharge) override {
    if (const auto *uniform = ObjectAs<UniformSurcharge>(surcharge)) sum += uniform->Magnitude();
  }
  Stage::Pressure sum{0.0};
};

}  // namespace

// The standard and the options are not deleted here, so they must outlive the command; the
// standard may be null.
Stage::CalcCommand::CalcCommand(Stage &stage, unsigned nameId, const DesignStandard *standard,
                                const DesignOptions *options, const OutputParams &params)
    : Stage::Command(stage, BastraString(nameId)), params_(params), standard_(standard), options_(options) {}

Stage::CalcCommand::~CalcCommand() {
  // The prototype refers to the objects in made_, so it goes before them.
  DeletePrototype();
  for (EngineeringObject *&object : made_) {
    delete object;
    object = nullptr;
  }
  made_.clear();
}

// Clearing the pointer makes a second call harmless. Objects in made_ are kept, even those made
// for the prototype deleted here.
void Stage::CalcCommand::DeletePrototype() {
  delete prototype_;
  prototype_ = nullptr;
}

// Takes ownership of the object, which goes to side 0; null is ignored.
void Stage::CalcCommand::AddToPrototype(EngineeringObject *object) {
  if (!object) return;
  if (!prototype_) {
    // The caller has already handed the object over, so it is deleted before the throw.
    delete object;
    throw Exception("calccommand: AddToPrototype without a prototype");
  }
  // Owned first, so that nothing leaks whatever the stage answers.
  made_.push_back(object);
  prototype_->Add(object, 0);
}

void Stage::CalcCommand::File(CompoundMsg *parent, Message *message) {
  if (parent)
    parent->Add(message);
  else
    AddMessage(message);
}

void Stage::CalcCommand::FileAll(CompoundMsg *parent, std::list<Message *> messages) {
  try {
    for (; !messages.empty(); messages.pop_front()) {
      Message *message = messages.front();
      // The message now belongs to File. The null left in the list keeps the handler below from
      // deleting it again if File throws.
      messages.front() = nullptr;
      File(parent, message);
    }
  } catch (...) {
    for (Message *m : messages) delete m;
    throw;
  }
}

void Stage::CalcCommand::AdoptPrototypeMessages(CompoundMsg &target) {
  // The prototype's messages move into the target as they are: the
  // prototype keeps none.
  if (prototype_) FileAll(&target, prototype_->TakeMessages());
}

void Stage::CalcCommand::AdoptCalculationMessages(Calculation &calculation, CompoundMsg *parent) {
  FileAll(parent, calculation.TakeMessages());
}

void Stage::CalcCommand::CreatePrototype(CompoundMsg *parent) {
  auto *report = new CompoundMsg(*BastraModule::Instance(), 347);
  report->SetBitmap(Message::InformationIcon, QVNDLL::Instance());
  // Filed before the work starts, so that a failure still leaves a report, with its icon changed
  // to the error one.
  File(parent, report);
  const Stage &stage = GetStage();
  try {
    // Without an excavation there is neither a formation to deepen nor a
    // calculation to make.
    if (!stage.HasExcavation()) throw Exception(979, BastraModule::Instance());

    DeletePrototype();
    prototype_ = static_cast<Stage *>(stage.Clone());

    // The wall: a clone of its own, so that the searches may change its
    // length without touching the document's wall.
    if (const Wall *wall = prototype_->GetWall()) {
      EngineeringObject *clone = wall->Clone();
      clone->SetName(BastraString(616) + ": " + wall->Name());
      AddToPrototype(clone);
    }

    // The standard's unplanned excavation below the planned formation.
    if (standard_) {
      auto *unplanned =
          new UnplannedExcavation(*prototype_->GetExcavation(), *standard_, prototype_->HeightBelowLowestSupport());
      unplanned->SetName(BastraString(616) + " " + unplanned->Name());
      // AddToPrototype serves side 0 only, so this object for side 1 is recorded as owned and
      // added by hand.
      made_.push_back(unplanned);
      prototype_->Add(unplanned, 1);
    }

    // A water table that the deepening uncovers follows the formation down.
    const Length planned = stage.ExcavationDepth();
    // Read after the unplanned excavation was added, so that it includes the deepening.
    const Length deepened = prototype_->ExcavationDepth();
    bool moved = false;
    // Replace below changes the side, so the loop walks a list of its own.
    const ObjectList excavated = prototype_->Side(1);
    for (EngineeringObject *object : excavated) {
      const auto *water = ObjectAs<WaterTable>(object);
      // The range includes the planned depth but not the deepened one. With 5 m planned and 5.5 m
      // deepened, tables at 5 m and 5.4 m qualify, those at 4.9 m and 5.5 m stay.
      if (!water || water->Depth() < planned || !(water->Depth() < deepened)) continue;
      // A second table in the range would land at the same deepened depth as the first, so it is
      // refused.
      if (moved) throw Exception(993, BastraModule::Instance());
      moved = true;
      WaterTable *clone = water->CloneWithDepth(deepened);
      clone->SetName(BastraString(616) + " " + water->Name());
      made_.push_back(clone);
      prototype_->Replace(object, clone, prototype_->Side(1));
    }

    // The retained side's uniform surcharges topped up to the minimum.
    if (standard_) {
      SumUniformSurcharges sum;
      prototype_->ForEach(0, sum);
      const Pressure minimum = standard_->MinSurcharge();
      // With a minimum of 10 and uniform surcharges of 4 and 3, the sum is 7 and the top-up 3. A
      // sum equal to the minimum adds nothing.
      if (sum.sum < minimum) {
        const std::string name = SurchargeString(602) + " " + SurchargeString(600);
        auto *top = new UniformSurcharge(name, minimum - sum.sum, Surcharge::def_depth, Action::def_duration,
                                         Action::def_effect);
        top->SetName(name + " " + BastraString(616));
        AddToPrototype(top);
      }
    }
    AdoptPrototypeMessages(*report);
  } catch (...) {
    report->SetBitmap(Message::ErrorIcon, QVNDLL::Instance());
    // Does nothing if the excavation check threw before any prototype existed.
    AdoptPrototypeMessages(*report);
    throw;
  }
}

void Stage::CalcCommand::ValidatePrototype(CompoundMsg *parent) {
  if (!prototype_) throw Exception("calccommand: ValidatePrototype without a prototype");
  auto *report = new CompoundMsg(*BastraModule::Instance(), 349);
  report->SetBitmap(Message::InformationIcon, QVNDLL::Instance());
  File(parent, report);
  try {
    if (!prototype_->IsValid()) throw Exception(350, BastraModule::Instance());
    // A null standard fails the cast and so skips this check.
    if (dynamic_cast<const KestmoorCantilever *>(standard_) && !prototype_->IsCantilever())
      throw Exception(926, BastraModule::Instance());
    AdoptPrototypeMessages(*report);
  } catch (const Exception &e) {
    report->SetBitmap(Message::ErrorIcon, QVNDLL::Instance());
    // The prototype's own messages go in first, so the reason for the failure ends the report.
    AdoptPrototypeMessages(*report);
    report->Add(new ErrorMsg(e.why()));
    throw;
  }
}

// ------------------------------------------------------------ follow-on bases

Stage::CalcPropLoadEnvelope::CalcPropLoadEnvelope(Stage &stage, const DesignStandard *standard,
                                                  const DesignOptions *options, const OutputParams &params)
    : CalcCommand(stage, 1321, standard, options, params) {}

Stage::CalcBaseStability::CalcBaseStability(Stage &stage, const DesignStandard *standard,
                                            const DesignOptions *options, const OutputParams &params)
    : CalcCommand(stage, 360, standard, options, params) {}

Stage::CalcDisplacements::CalcDisplacements(Stage &stage, const DesignStandard *standard,
                                            const DesignOptions *options, const OutputParams &params)
    : CalcCommand(stage, 361, standard, options, params) {}

Stage::CalcDurability::CalcDurability(Stage &stage, const DesignStandard *standard, const DesignOptions *options,
                                      const OutputParams &params)
    : CalcCommand(stage, 362, standard, options, params) {}

// ------------------------------------------------------------ earth pressures

Stage::CalcEarthPr::CalcEarthPr(Stage &stage, unsigned nameId, const DesignStandard *standard,
                                const DesignOptions *options, const OutputParams &params)
    : CalcCommand(stage, nameId, standard, options, params) {}

Stage::CalcEarthPr::~CalcEarthPr() {
  // Runs before the base destructor, so the result is deleted while the prototype still exists.
  SetEarthPressures(nullptr);
  delete replacement_;
  replacement_ = nullptr;
}

void Stage::CalcEarthPr::SetEarthPressures(EarthPressures *result) {
  // Setting the result already held must not delete it. Any other pointer, null included, replaces
  // it and passes into ownership.
  if (result == result_) return;
  delete result_;
  result_ = result;
}

void Stage::CalcEarthPr::SetReplacementStandard(DesignStandard *standard) {
  // Called even when the standard given is the one already held. The command owns the replacement,
  // and standard_ is not changed here.
  OnFailure();
  if (standard == replacement_) return;
  delete replacement_;
  replacement_ = standard;
}

void Stage::CalcEarthPr::ReplaceInPrototype(EngineeringObject *object) {
  // Comes before the object is added; ownership then passes as in AddToPrototype.
  OnFailure();
  AddToPrototype(object);
}
