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

// One run of the checks: the texts, the verdict and where lines go.
class Checks {
 public:
  Checks(Stage::Validate &command, Stage &stage, bool &valid) : command_(command), stage_(stage), valid_(valid) {}

  void Run();

 private:
  // The object's name in quotes and a blank, then the string.
  static std::string Text(unsigned id, const EngineeringObject *object) {
    std::string text = BastraString(id);
    return object ? "'" + object->Name() + "' " + text : text;
  }
  static std::string SideText(unsigned id, const EngineeringObject *object, int side) {
    return Text(id, object) + BastraString(OnThe) + BastraString(side == 0 ? RetainedSide : ExcavatedSide);
  }
  static std::string UniqueText(const EngineeringObject &a, const EngineeringObject &b) {
    return "'" + a.Name() + "' " + BastraString(SameDepth) + " '" + b.Name() + "'";
  }

  void Information(const std::string &text) { command_.AddMessage(new InformationMsg(text)); }
  void Error(const std::string &text) {
    valid_ = false;
    command_.AddMessage(new ErrorMsg(text));
  }
  // Findings about the whole stage stay in its own list.
  void StageError(unsigned id) {
    valid_ = false;
    stage_.AddMessage(new ErrorMsg(BastraString(id)));
  }

  Length B(int side) const { return stage_.BoreholeDepthToBottom(side); }
  Length S(int side) const { return stage_.SurfaceDepth(side); }

  void Walls();
  void Boreholes(int side);
  void WaterTables(int side);
  void Surcharges(int side);
  void Loads();
  void Support(const ::Support &p);
  void SameDepthSupports(const ::Support &p, int side);

  Stage::Validate &command_;
  Stage &stage_;
  bool &valid_;
  Length E, U;
  bool hasWall = false;
};

template <class T, class F>
class Visit : public UnaryFunctor<const T *, void> {
 public:
  explicit Visit(F f) : f_(f) {}
  void operator()(const T *t) override {
    if (t) f_(*t);
  }

 private:
  F f_;
};

template <class T, class F>
Visit<T, F> Visitor(F f) {
  return Visit<T, F>(f);
}

void Checks::Run() {
  valid_ = true;
  E = stage_.ExcavationDepth();
  U = stage_.WallUpstand();
  hasWall = stage_.HasWall();

  Information(Text(GroundInfo, nullptr));
  if (!stage_.HasGround()) Error(Text(NoGround, nullptr));
  Information(Text(ExcavationInfo, nullptr));
  if (!stage_.HasExcavation()) Error(Text(NoExcavation, nullptr));
  Walls();
  Boreholes(0);
  Boreholes(1);
  WaterTables(0);
  WaterTables(1);

  int seepage = 0;
  for (int side = 0; side < 2; ++side) {
    auto count = Visitor<WaterTable>([&seepage](const WaterTable &w) {
      if (dynamic_cast<const LinearSeepageWaterTable *>(&w)) ++seepage;
    });
    stage_.ForEach(side, count);
  }
  if (seepage == 1) StageError(OneSeepage);

  Surcharges(0);
  Surcharges(1);
  Loads();

  if (stage_.PropExists() && stage_.AnchorExists()) StageError(PropAndAnchor);

  Information(Text(PropInfo, nullptr));
  auto props = Visitor<Prop>([this](const Prop &p) { Support(p); });
  stage_.ForEach(props);
  Information(Text(AnchorInfo, nullptr));
  auto anchors = Visitor<Anchor>([this](const Anchor &a) { Support(a); });
  stage_.ForEach(anchors);
}

void Checks::Walls() {
  Information(Text(WallInfo, nullptr));
  if (!hasWall) Error(Text(NoWall, nullptr));
  auto check = Visitor<Wall>([this](const Wall &w) {
    // A wall that a damaged file or an old job gave values its setters
    // refuse (a depth of toe that is not a number compares as neither
    // short nor deep) reaches no calculation.
    if (!w.IsValid()) Error(Text(InvalidWall, &w));
    if (w.Height() <= E) Error(Text(TooShort, &w));
    if (w.Height() > B(0) || w.Height() > B(1)) Error(Text(BelowBorehole, &w));
  });
  stage_.ForEach(check);
}

void Checks::Boreholes(int side) {
  Information(SideText(BoreholeInfo, nullptr, side));
  if (!stage_.HasBorehole(side)) Error(SideText(NoBorehole, nullptr, side));
  auto check = Visitor<Borehole>([this, side](const Borehole &b) {
    if (b.IsEmpty()) Error(SideText(NoLayer, &b, side));
    auto soil = Visitor<Layer>([this, side](const Layer &layer) {
      if (!layer.GetSoil()) Error(SideText(NoSoil, &layer, side));
    });
    b.ForEachLayer(soil);
  });
  stage_.ForEach(side, check);
}

void Checks::WaterTables(int side) {
  Information(SideText(WaterInfo, nullptr, side));
  int standing = 0, seepage = 0;
  auto check = Visitor<WaterTable>([&, side](const WaterTable &w) {
    const Length d = w.Depth();
    if (hasWall && d < -U) Error(SideText(AboveWallTop, &w, side));
    if (d > B(side)) Error(SideText(BelowBottomLayer, &w, side));
    if (dynamic_cast<const StandingWaterTable *>(&w)) {
      if (d >= S(side)) Error(SideText(side == 0 ? BelowSurface : BelowFormation, &w, side));
    } else if (d < S(side)) {
      Error(SideText(side == 0 ? AboveSurface : AboveFormation, &w, side));
    }
    auto others = Visitor<WaterTable>([&](const WaterTable &o) {
      if (&o != &w && o.Depth() == d) Error(UniqueText(w, o));
    });
    stage_.ForEach(side, others);
    auto seepages = Visitor<WaterTable>([&](const WaterTable &l) {
      if (&l != &w && dynamic_cast<const LinearSeepageWaterTable *>(&l) && d > l.Depth())
        Error(Text(BelowSeepage, &w));
    });
    stage_.ForEach(side, seepages);
    if (dynamic_cast<const StandingWaterTable *>(&w)) ++standing;
    if (dynamic_cast<const LinearSeepageWaterTable *>(&w)) ++seepage;
  });
  stage_.ForEach(side, check);
  if (standing > 1) Error(SideText(ManyStanding, nullptr, side));
  if (seepage > 1) Error(SideText(ManySeepage, nullptr, side));
}

void Checks::Surcharges(int side) {
  Information(SideText(SurchargeInfo, nullptr, side));
  auto check = Visitor<Surcharge>([this, side](const Surcharge &c) {
    if (c.Depth() < S(side)) Error(SideText(side == 0 ? AboveSurface : AboveFormation, &c, side));
    if (c.Depth() > B(side)) Error(SideText(BelowBottomLayer, &c, side));
  });
  stage_.ForEach(side, check);
}

void Checks::Loads() {
  Information(Text(LoadInfo, nullptr));
  auto check = Visitor<Load>([this](const Load &d) {
    if (hasWall && d.Depth() < -U) Error(Text(AboveWallTop, &d));
    if (d.Depth() > E) Error(Text(BelowFormation, &d));
  });
  stage_.ForEach(check);
}

void Checks::Support(const ::Support &p) {
  if (hasWall && p.Depth() < -U) Error(Text(AboveWallTop, &p));
  if (p.Depth() > E) Error(Text(BelowFormation, &p));
  SameDepthSupports(p, 0);
  SameDepthSupports(p, 1);
}

void Checks::SameDepthSupports(const ::Support &p, int side) {
  auto same = Visitor<::Support>([&](const ::Support &o) {
    if (&o != &p && o.Depth() == p.Depth()) Error(UniqueText(p, o));
  });
  stage_.ForEach(side, same);
}

}  // namespace

Stage::Validate::Validate(Stage &stage) : Command(stage, BastraString(345)) {}

void Stage::Validate::Check() {
  Checks checks(*this, GetStage(), valid_);
  checks.Run();
}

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
