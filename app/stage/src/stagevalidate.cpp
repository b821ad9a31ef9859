// The validation of a stage (command 1): whether it holds what a
// calculation needs, at consistent depths. Every finding is one message
// and a false verdict; nothing is repaired. Depths are compared as plain
// numbers, without tolerance.
#include <memory>

#include "anchor.h"
#include "bastramodule.h"
#include "borehole.h"
#include "exceptions.h"
#include "excavation.h"
#include "ground.h"
#include "layer.h"
#include "load.h"
#include "message.h"
#include "prop.h"
#include "stage.h"
#include "support.h"
#include "surcharge.h"
#include "wall.h"
#include "watertable.h"

namespace {

enum : unsigned {
  GroundInfo = 951, ExcavationInfo = 952, WallInfo = 953, BoreholeInfo = 955, WaterInfo = 956,
  SurchargeInfo = 957, LoadInfo = 958, PropInfo = 959, AnchorInfo = 960,
  RetainedSide = 961, ExcavatedSide = 962, OnThe = 963,
  TooShort = 964, NoLayer = 965, OneSeepage = 966, ManySeepage = 967, ManyStanding = 968,
  AboveWallTop = 969, BelowBottomLayer = 970, BelowSurface = 971, BelowFormation = 972,
  AboveSurface = 973, AboveFormation = 974, SameDepth = 975, BelowSeepage = 976, NoSoil = 977,
  NoGround = 978, NoExcavation = 979, NoWall = 980, BelowBorehole = 981, NoBorehole = 982, InvalidWall = 983,
  PropAndAnchor = 987
};

using Length = Stage::Length;

// The base of every check: where its lines go, the verdict it clears, and
// the depths the checks compare with.
class BaseValidator {
 public:
  BaseValidator(Stage::Validate &command, bool &valid) : valid_(&valid), command_(&command) {}
  virtual ~BaseValidator() = default;
  BaseValidator(const BaseValidator &) = delete;
  BaseValidator &operator=(const BaseValidator &) = delete;

  // The string; with an object, its name in quotes and a blank first.
  virtual std::string Text(unsigned id, const EngineeringObject *object) const { return Text(id, object, 0); }
  // The same, made with room for `more` characters to follow.
  static std::string Text(unsigned id, const EngineeringObject *object, std::size_t more) {
    const std::string &string = String(id);
    std::string text;
    if (!object) {
      text.reserve(string.size() + more);
      text = string;
      return text;
    }
    const std::string &name = object->Name();
    text.reserve(name.size() + 3 + string.size() + more);
    text += '\'';
    text += name;
    text += "' ";
    text += string;
    return text;
  }
  // A string of the program's table, without a copy: the checks write
  // theirs on every validation.
  static const std::string &String(unsigned id) { return BastraModule::Instance()->StringRef(id); }
  Stage &GetStage() const { return command_->GetStage(); }
  Stage::Validate &GetCommand() const { return *command_; }
  void Invalidate() { *valid_ = false; }
  // For the checks a validator makes on the way, which clear the same one.
  bool &Verdict() const { return *valid_; }
  void AddInformation(unsigned id, const EngineeringObject *object = nullptr) {
    command_->AddMessage(new InformationMsg(Text(id, object)));
  }
  void AddError(unsigned id, const EngineeringObject *object = nullptr) { AddError(Text(id, object)); }
  void AddError(const std::string &text) {
    Invalidate();
    command_->AddMessage(new ErrorMsg(text));
  }

 protected:
  // E, the excavation depth; U, the wall's upstand; S and B, the surface
  // depth and the depth of the bottom of the borehole of a side.
  Length E() const { return GetStage().ExcavationDepth(); }
  Length U() const { return GetStage().WallUpstand(); }
  Length S(int side) const { return GetStage().SurfaceDepth(side); }
  Length B(int side) const { return GetStage().BoreholeDepthToBottom(side); }
  bool HasWall() const { return GetStage().HasWall(); }

 private:
  bool *valid_;
  Stage::Validate *command_;
};

// The checks of one kind of object; the constructor writes the kind's
// information line and, for ground, excavation and wall, the error for a
// missing object.
template <class T>
class Validator;

template <>
class Validator<Ground> : public BaseValidator, public UnaryFunctor<const Ground *, void> {
 public:
  Validator(Stage::Validate &command, bool &valid) : BaseValidator(command, valid) {
    AddInformation(GroundInfo);
    if (!GetStage().HasGround()) AddError(NoGround);
  }
  void operator()(const Ground *) override {}
};

template <>
class Validator<Excavation> : public BaseValidator, public UnaryFunctor<const Excavation *, void> {
 public:
  Validator(Stage::Validate &command, bool &valid) : BaseValidator(command, valid) {
    AddInformation(ExcavationInfo);
    if (!GetStage().HasExcavation()) AddError(NoExcavation);
  }
  void operator()(const Excavation *) override {}
};

template <>
class Validator<Wall> : public BaseValidator, public UnaryFunctor<const Wall *, void> {
 public:
  Validator(Stage::Validate &command, bool &valid) : BaseValidator(command, valid) {
    AddInformation(WallInfo);
    if (!HasWall()) AddError(NoWall);
  }
  void operator()(const Wall *w) override {
    if (!w) return;
    // A wall that a damaged file or an old job gave values its setters
    // refuse (a depth of toe that is not a number compares as neither
    // short nor deep) reaches no calculation.
    if (!w->IsValid()) AddError(InvalidWall, w);
    if (w->Height() <= E()) AddError(TooShort, w);
    if (w->Height() > B(0) || w->Height() > B(1)) AddError(BelowBorehole, w);
  }
};

template <>
class Validator<Load> : public BaseValidator, public UnaryFunctor<const Load *, void> {
 public:
  Validator(Stage::Validate &command, bool &valid) : BaseValidator(command, valid) { AddInformation(LoadInfo); }
  void operator()(const Load *d) override {
    if (!d) return;
    if (HasWall() && d->Depth() < -U()) AddError(AboveWallTop, d);
    if (d->Depth() > E()) AddError(BelowFormation, d);
  }
};

// The checks of one kind on one side: every line ends with the side.
template <class T>
class ValidatorForSide : public BaseValidator, public UnaryFunctor<const T *, void> {
 public:
  // Writes the kind's information line (and, for boreholes, the error for
  // a missing one), ending with the side.
  ValidatorForSide(Stage::Validate &command, bool &valid, int side) : BaseValidator(command, valid), side_(side) {
    Begin();
  }
  std::string Text(unsigned id, const EngineeringObject *object) const override {
    const std::string &on = String(OnThe);
    const std::string &side = String(side_ == 0 ? RetainedSide : ExcavatedSide);
    std::string text = BaseValidator::Text(id, object, on.size() + side.size());
    text += on;
    text += side;
    return text;
  }
  int Side() const { return side_; }
  void operator()(const T *t) override;

 private:
  void Begin();
  int side_;
};

// Each kind's checks of one object (the water tables' are those of their
// own validator, which counts them too).
template <>
void ValidatorForSide<Borehole>::operator()(const Borehole *b);
template <>
void ValidatorForSide<Surcharge>::operator()(const Surcharge *c);
template <>
void ValidatorForSide<WaterTable>::operator()(const WaterTable *) {}

template <>
void ValidatorForSide<Borehole>::Begin() {
  AddInformation(BoreholeInfo);
  if (!GetStage().HasBorehole(side_)) AddError(NoBorehole);
}
template <>
void ValidatorForSide<WaterTable>::Begin() {
  AddInformation(WaterInfo);
}
template <>
void ValidatorForSide<Surcharge>::Begin() {
  AddInformation(SurchargeInfo);
}

// Reports a layer without a soil through the borehole validator that owns
// it, so that the line ends with the side.
class CheckLayerHasSoil : public UnaryFunctor<const Layer *, void> {
 public:
  explicit CheckLayerHasSoil(ValidatorForSide<Borehole> *owner) : owner_(owner) {}
  void operator()(const Layer *layer) override {
    if (layer && !layer->GetSoil()) owner_->AddError(NoSoil, layer);
  }

 private:
  ValidatorForSide<Borehole> *owner_;
};

template <>
void ValidatorForSide<Borehole>::operator()(const Borehole *b) {
  if (!b) return;
  if (b->IsEmpty()) AddError(NoLayer, b);
  CheckLayerHasSoil soil(this);
  b->ForEachLayer(soil);
}

template <>
void ValidatorForSide<Surcharge>::operator()(const Surcharge *c) {
  if (!c) return;
  if (c->Depth() < S(Side())) AddError(Side() == 0 ? AboveSurface : AboveFormation, c);
  if (c->Depth() > B(Side())) AddError(BelowBottomLayer, c);
}

// Reports every other object of its kind at the depth of the one it was
// made for, naming that one first.
template <class T>
class CheckUnique : public BaseValidator, public UnaryFunctor<const T *, void> {
 public:
  CheckUnique(Stage::Validate &command, bool &valid, const T &object, unsigned id)
      : BaseValidator(command, valid), object_(&object), id_(id) {}
  void operator()(const T *other) override {
    if (other && other != object_ && other->Depth() == object_->Depth())
      AddError("'" + object_->Name() + "' " + BastraString(id_) + " '" + other->Name() + "'");
  }

 private:
  const T *object_;
  unsigned id_;
};

// Reports the water table it judges when it lies below a linear-seepage
// water table of its side.
class CheckAboveLinearSeepage : public BaseValidator, public UnaryFunctor<const WaterTable *, void> {
 public:
  CheckAboveLinearSeepage(Stage::Validate &command, bool &valid, const WaterTable &judged)
      : BaseValidator(command, valid), judged_(&judged) {}
  void operator()(const WaterTable *l) override {
    if (l && l != judged_ && ObjectAs<LinearSeepageWaterTable>(l) && judged_->Depth() > l->Depth())
      AddError(BelowSeepage, judged_);
  }

 private:
  const WaterTable *judged_;
};

// The water tables of one side; counts the standing and the linear-seepage
// ones while it checks, and reports the counts when destroyed.
class WaterTableValidator : public ValidatorForSide<WaterTable> {
 public:
  WaterTableValidator(Stage::Validate &command, bool &valid, int side)
      : ValidatorForSide<WaterTable>(command, valid, side) {}
  ~WaterTableValidator() override {
    if (standing_ > 1) AddError(ManyStanding);
    if (seepage_ > 1) AddError(ManySeepage);
  }
  void operator()(const WaterTable *w) override {
    if (!w) return;
    const int side = Side();
    const Length d = w->Depth();
    const bool standing = ObjectAs<StandingWaterTable>(w) != nullptr;
    if (HasWall() && d < -U()) AddError(AboveWallTop, w);
    if (d > B(side)) AddError(BelowBottomLayer, w);
    if (standing) {
      if (d >= S(side)) AddError(side == 0 ? BelowSurface : BelowFormation, w);
    } else if (d < S(side)) {
      AddError(side == 0 ? AboveSurface : AboveFormation, w);
    }
    CheckUnique<WaterTable> unique(GetCommand(), Verdict(), *w, SameDepth);
    GetStage().ForEach(side, unique);
    CheckAboveLinearSeepage seepage(GetCommand(), Verdict(), *w);
    GetStage().ForEach(side, seepage);
    if (standing) ++standing_;
    if (ObjectAs<LinearSeepageWaterTable>(w)) ++seepage_;
  }

 private:
  int standing_ = 0;
  int seepage_ = 0;
};

// The checks of one prop or anchor.
class BaseSupportValidator : public BaseValidator {
 public:
  BaseSupportValidator(Stage::Validate &command, bool &valid) : BaseValidator(command, valid) {}
  void Validate(const Support &p) {
    if (HasWall() && p.Depth() < -U()) AddError(AboveWallTop, &p);
    if (p.Depth() > E()) AddError(BelowFormation, &p);
    for (int side = 0; side < 2; ++side) {
      CheckUnique<Support> unique(GetCommand(), Verdict(), p, SameDepth);
      GetStage().ForEach(side, unique);
    }
  }
};

template <class T>
class SupportValidator : public BaseSupportValidator, public UnaryFunctor<const T *, void> {
 public:
  SupportValidator(Stage::Validate &command, bool &valid, unsigned info) : BaseSupportValidator(command, valid) {
    AddInformation(info);
  }
  void operator()(const T *t) override {
    if (t) Validate(*t);
  }
};

// The linear-seepage water tables of the sides visited.
struct CountLinearSeepage : UnaryFunctor<const WaterTable *, void> {
  void operator()(const WaterTable *w) override {
    if (ObjectAs<LinearSeepageWaterTable>(w)) ++count;
  }
  int count = 0;
};

// A finding about the whole stage: straight to the stage's own list.
void StageError(Stage &stage, bool &valid, unsigned id) {
  valid = false;
  stage.AddMessage(new ErrorMsg(BastraString(id)));
}

void RunChecks(Stage::Validate &command, bool &valid) {
  Stage &stage = command.GetStage();
  valid = true;
  {
    Validator<Ground> ground(command, valid);
    stage.ForEach(ground);
  }
  {
    Validator<Excavation> excavation(command, valid);
    stage.ForEach(excavation);
  }
  {
    Validator<Wall> walls(command, valid);
    stage.ForEach(walls);
  }
  for (int side = 0; side < 2; ++side) {
    ValidatorForSide<Borehole> boreholes(command, valid, side);
    stage.ForEach(side, boreholes);
  }
  for (int side = 0; side < 2; ++side) {
    WaterTableValidator waterTables(command, valid, side);
    stage.ForEach(side, waterTables);
  }

  CountLinearSeepage seepage;
  stage.ForEach(0, seepage);
  stage.ForEach(1, seepage);
  if (seepage.count == 1) StageError(stage, valid, OneSeepage);

  for (int side = 0; side < 2; ++side) {
    ValidatorForSide<Surcharge> surcharges(command, valid, side);
    stage.ForEach(side, surcharges);
  }
  {
    Validator<Load> loads(command, valid);
    stage.ForEach(loads);
  }

  if (stage.PropExists() && stage.AnchorExists()) StageError(stage, valid, PropAndAnchor);

  {
    SupportValidator<Prop> props(command, valid, PropInfo);
    stage.ForEach(props);
  }
  {
    SupportValidator<Anchor> anchors(command, valid, AnchorInfo);
    stage.ForEach(anchors);
  }
}

}  // namespace

Stage::Validate::Validate(Stage &stage) : Command(stage, BastraString(345)) {}

void Stage::Validate::Check() { RunChecks(*this, valid_); }

void Stage::Validate::Execute() {
  Check();
  if (!valid_) throw Exception(346, BastraModule::Instance());
}

bool Stage::IsValid() const {
  if (Scenario::Command *queued = GetCommand(Validate::Id)) {
    const auto *validate = dynamic_cast<const Validate *>(queued);
    return validate && validate->Done() && !validate->Failed() && validate->IsValid();
  }
  Validate validate(const_cast<Stage &>(*this));
  validate.Check();
  return validate.IsValid();
}

bool Stage::IsComplete() const {
  return HasWall() && HasGround() && HasExcavation() && HasBorehole(0) && HasBorehole(1);
}
