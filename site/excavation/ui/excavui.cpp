/*
 * Builds and runs the property sheets in which an excavation's depth, slope, berm and plan sizes
 * are edited. CreateUI makes the sheet of each kind, and SetupMiddlePages gives it a dimensions
 * page and a plan page that work on one excavation by reference. SetupWindow copies the object
 * into the edits, SaveData writes the edits back and turns a TXOwl into a message and false, and
 * LoadDefaults refills the edits from a clone without touching the object. For a berm the save
 * order matters, since both pages take part in storing the plan breadth.
 */
#include "excavui.h"

#include <cmath>
#include <memory>
#include <optional>

#include "excavdll.h"
#include "exceptions.h"
#include "numvalid.h"
#include "uiconst.h"
#include "unitbuddy.h"

namespace {

using Length = Excavation::Length;

// String numbers, kept apart from the dialog numbers below: kPlanTitle and kSlopingPage are both
// 1011 without a clash, because Windows numbers strings and dialogs separately.
enum : unsigned {
  kDepthMsg = 700,
  kSlopeMsg = 701,
  kWidthMsg = 702,
  kHeightMsg = 703,
  kFlatMsg = 704,
  kPlanLengthMsg = 705,
  kPlanBreadthMsg = 706,
  kDimensionsTitle = 1010,
  kPlanTitle = 1011,
};

// These must match the dialog templates. A units control has its edit's number plus 2, as in 5020
// and 5022.
enum : int {
  kSheet = 1000,
  kSlopingPage = 1011,
  kBermPage = 1012,
  kPlanPage = 1013,
  kDepth = 5020,
  kDepthUnits = 5022,
  kSlope = 5150,
  kWidth = 5040,
  kWidthUnits = 5042,
  kHeight = 5050,
  kHeightUnits = 5052,
  kFlat = 5140,
  kFlatUnits = 5142,
  kHasLength = 523,
  kHasBreadth = 524,
  kLength = 5030,
  kLengthUnits = 5032,
  kBreadth = 5130,
  kBreadthUnits = 5132,
};

TModule *Module() { return ExcavationDLL::Instance(); }

// The bounds are fixed at construction, so a changed bound needs a new validator. The flag zero is
// true for the berm's flat alone; the other lengths pass false.
NumValidator<Length> *LengthValidator(const Length &min, const Length &max, unsigned msg, bool zero) {
  return new NumValidator<Length>(min, max, msg, zero, nullptr);
}

// HUGE_VAL is infinity in IEEE arithmetic, so a range ending here has only its lower bound.
const Length kUnbounded(HUGE_VAL);

}  // namespace

// ------------------------------------------------------------ sheets

Excavation::UI::UI(Excavation &excavation, const Params &params, TWindow *parent)
    : EngineeringObject::UI(excavation, params, parent, kSheet, Module()), excavation_(excavation) {}

// The pointers are kept so that one page can reach the other through the sheet, as the berm's
// SaveData does. Dimensions must stay ahead of plan, because the plan breadth is checked against
// sizes saved before it.
void Excavation::UI::AddPages(DimensionsPage *dimensions, PlanDimensionsPage *plan) {
  dimensions_ = dimensions;
  plan_ = plan;
  Add(ExcavString(kDimensionsTitle).c_str(), dimensions, true);
  Add(ExcavString(kPlanTitle).c_str(), plan, true);
}

void Excavation::UI::SetupMiddlePages() { AddPages(new DimensionsPage(this), new PlanDimensionsPage(this)); }

// sloping_ and the base's excavation_ refer to the same object; the typed reference spares the
// pages a cast.
SlopingExcavation::UI::UI(SlopingExcavation &excavation, const Params &params, TWindow *parent)
    : Excavation::UI(excavation, params, parent), sloping_(excavation) {}

void SlopingExcavation::UI::SetupMiddlePages() {
  AddPages(new SlopingExcavation::UI::DimensionsPage(this), new Excavation::UI::PlanDimensionsPage(this));
}

Berm::UI::UI(Berm &berm, const Params &params, TWindow *parent) : Excavation::UI(berm, params, parent), berm_(berm) {}

// A berm replaces both pages, since its lower bound for the plan breadth depends on its own width
// and flat.
void Berm::UI::SetupMiddlePages() {
  AddPages(new Berm::UI::DimensionsPage(this), new Berm::UI::PlanDimensionsPage(this));
}

// The sheet holds a reference to this object, which must therefore outlive it.
EngineeringObject::Sheet *HorizontalExcavation::CreateUI(const Length &datum,
                                                         const std::list<EngineeringObject *> &objects, bool si,
                                                         TWindow *parent) {
  return new Excavation::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *SlopingExcavation::CreateUI(const Length &datum,
                                                      const std::list<EngineeringObject *> &objects, bool si,
                                                      TWindow *parent) {
  return new SlopingExcavation::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *Berm::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                                         TWindow *parent) {
  return new Berm::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// ------------------------------------------------------------ depth

Excavation::UI::DimensionsPage::DimensionsPage(Excavation::UI *sheet, TResId resId)
    : PropertyPage(sheet, resId, Module()), sheet_(sheet), depth_(new DepthEdit(this, kDepth, sheet->GetDatum())) {
  new UnitBuddy(this, kDepthUnits, depth_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

// Clone keeps the dynamic type, which the derived pages rely on when they cast the result. The
// unique_ptr frees the clone if LoadDefaults throws.
Excavation *Excavation::UI::DimensionsPage::DefaultClone() const {
  std::unique_ptr<EngineeringObject> clone(sheet_->GetExcavation().Clone());
  clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
  return dynamic_cast<Excavation *>(clone.release());
}

void Excavation::UI::DimensionsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  depth_->SetNumber(sheet_->GetExcavation().Depth());
  depth_->SetValidator(LengthValidator(Excavation::min_depth, Excavation::max_depth, kDepthMsg, false));
}

bool Excavation::UI::DimensionsPage::SaveData() {
  try {
    sheet_->GetExcavation().Depth(depth_->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Excavation::UI::DimensionsPage::LoadDefaults() {
  try {
    std::unique_ptr<Excavation> clone(DefaultClone());
    depth_->SetNumber(clone->Depth());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ------------------------------------------------------------ slope

SlopingExcavation::UI::DimensionsPage::DimensionsPage(SlopingExcavation::UI *sheet)
    : Excavation::UI::DimensionsPage(sheet, kSlopingPage), sloping_(sheet), slope_(new DoubleEdit(this, kSlope)) {}

void SlopingExcavation::UI::DimensionsPage::SetupWindow() {
  Excavation::UI::DimensionsPage::SetupWindow();
  slope_->SetNumber(sloping_->GetSloping().Slope().Degrees());
  // The range is in degrees, the unit of the edit and of the Angle built in SaveData.
  slope_->SetValidator(new NumValidator<double>(0.0, SlopingExcavation::max_slope.Degrees(), kSlopeMsg, false, nullptr));
}

bool SlopingExcavation::UI::DimensionsPage::SaveData() {
  bool ok = Excavation::UI::DimensionsPage::SaveData();
  // The base has already shown its message, so stop here without touching the slope.
  if (!ok) return false;
  try {
    sloping_->GetSloping().SetSlope(Angle(slope_->GetNumber()));
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void SlopingExcavation::UI::DimensionsPage::LoadDefaults() {
  Excavation::UI::DimensionsPage::LoadDefaults();
  try {
    // The base call used a clone of its own for the depth, so a second one is needed for the
    // slope.
    std::unique_ptr<Excavation> clone(DefaultClone());
    slope_->SetNumber(dynamic_cast<SlopingExcavation &>(*clone).Slope().Degrees());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ------------------------------------------------------------ berm

Berm::UI::DimensionsPage::DimensionsPage(Berm::UI *sheet)
    : Excavation::UI::DimensionsPage(sheet, kBermPage),
      berm_(sheet),
      width_(new LengthEdit(this, kWidth)),
      height_(new LengthEdit(this, kHeight)),
      flat_(new LengthEdit(this, kFlat)) {
  const bool si = sheet->UsesSIUnits();
  new UnitBuddy(this, kWidthUnits, width_, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, kHeightUnits, height_, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, kFlatUnits, flat_, new QuantityUIHelper<Length>(si));
  // Registered here because only the berm has another bound that depends on the depth.
  SetNotify(kDepth, EN_CHANGE, [this] { ENChangeDepth(); });
}

// With a depth of 4 m the height's range ends at 4 m; typing 3 m brings the end down to 3 m.
void Berm::UI::DimensionsPage::SetHeightValidator(const Length &depth) {
  height_->SetValidator(LengthValidator(Length(0.0), depth, kHeightMsg, false));
}

void Berm::UI::DimensionsPage::SetupWindow() {
  Excavation::UI::DimensionsPage::SetupWindow();
  const Berm &b = berm_->GetBerm();
  width_->SetNumber(b.Width());
  width_->SetValidator(LengthValidator(Length(0.0), kUnbounded, kWidthMsg, false));
  height_->SetNumber(b.Height());
  SetHeightValidator(b.Depth());
  flat_->SetNumber(b.Flat());
  flat_->SetValidator(LengthValidator(Length(0.0), kUnbounded, kFlatMsg, true));
}

void Berm::UI::DimensionsPage::ENChangeDepth() {
  // EN_CHANGE can also come from text set by the program, possibly before the height edit has a
  // window.
  if (height_->IsWindow()) SetHeightValidator(depth_->GetNumber());
}

bool Berm::UI::DimensionsPage::SaveData() {
  Berm &b = berm_->GetBerm();
  Excavation::UI::PlanDimensionsPage *plan = berm_->GetPlanDimensionsPage();
  std::optional<Length> breadth;
  // Without its window the plan page has nothing to write back, so the stored breadth must stay.
  // With it, a stored breadth of 3 m would stand in the way of a new width of 4 m, even if the
  // plan page now holds 5 m.
  if (plan && plan->IsWindow() && b.HasPlanBreadth()) {
    breadth = b.PlanBreadth();
    b.ClearPlanBreadth();
  }
  try {
    // The edits are read inside the try, so a TXOwl from reading them also restores the breadth.
    b.Set(depth_->GetNumber(), width_->GetNumber(), height_->GetNumber(), flat_->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    // Set changed nothing, so the breadth it was given fits again.
    if (breadth) b.PlanBreadth(*breadth);
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Berm::UI::DimensionsPage::LoadDefaults() {
  Excavation::UI::DimensionsPage::LoadDefaults();
  try {
    std::unique_ptr<Excavation> clone(DefaultClone());
    const Berm &b = dynamic_cast<Berm &>(*clone);
    width_->SetNumber(b.Width());
    height_->SetNumber(b.Height());
    flat_->SetNumber(b.Flat());
    // The bound must follow the default depth, or the default height would be judged against the
    // wrong range.
    SetHeightValidator(b.Depth());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// A width of 2 m and a flat of 0.5 m give a lower bound of 2.5 m. The values come from the stored
// berm at the moment of the call.
TValidator *Berm::UI::PlanDimensionsPage::BreadthValidator() const {
  const Berm &b = berm_->GetBerm();
  return LengthValidator(b.Width() + b.Flat(), kUnbounded, kPlanBreadthMsg, false);
}

// ------------------------------------------------------------ plan

Excavation::UI::PlanDimensionsPage::PlanDimensionsPage(Excavation::UI *sheet)
    : PropertyPage(sheet, kPlanPage, Module()),
      sheet_(sheet),
      hasLength_(new TCheckBox(this, kHasLength)),
      length_(new LengthEdit(this, kLength)),
      hasBreadth_(new TCheckBox(this, kHasBreadth)),
      breadth_(new LengthEdit(this, kBreadth)) {
  const bool si = sheet->UsesSIUnits();
  new UnitBuddy(this, kLengthUnits, length_, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, kBreadthUnits, breadth_, new QuantityUIHelper<Length>(si));
  SetNotify(kHasLength, BN_CLICKED, [this] { BNClickedLength(); });
  SetNotify(kHasBreadth, BN_CLICKED, [this] { BNClickedBreadth(); });
}

// EnableBreadth calls this, first from SetupWindow and so after construction, which lets the
// berm's override take effect.
TValidator *Excavation::UI::PlanDimensionsPage::BreadthValidator() const {
  return LengthValidator(Length(0.0), kUnbounded, kPlanBreadthMsg, false);
}

void Excavation::UI::PlanDimensionsPage::EnableLength(bool on) {
  length_->EnableWindow(on);
  if (on) {
    length_->SetValidator(LengthValidator(Length(0.0), kUnbounded, kPlanLengthMsg, false));
  } else {
    // The validator goes first, because the 0 written next lies outside its range.
    length_->SetValidator(nullptr);
    length_->SetNumber(Length(0.0));
  }
}

void Excavation::UI::PlanDimensionsPage::EnableBreadth(bool on) {
  breadth_->EnableWindow(on);
  if (on) {
    breadth_->SetValidator(BreadthValidator());
  } else {
    breadth_->SetValidator(nullptr);
    breadth_->SetNumber(Length(0.0));
  }
}

// Setting a check box from code sends no BN_CLICKED, so the edits are enabled explicitly. The
// number is written after that, and only when the object has one; otherwise the edit shows 0.
void Excavation::UI::PlanDimensionsPage::Show(const Excavation &e) {
  hasLength_->SetCheck(e.HasPlanLength() ? 1 : 0);
  EnableLength(e.HasPlanLength());
  if (e.HasPlanLength()) length_->SetNumber(e.PlanLength());
  hasBreadth_->SetCheck(e.HasPlanBreadth() ? 1 : 0);
  EnableBreadth(e.HasPlanBreadth());
  if (e.HasPlanBreadth()) breadth_->SetNumber(e.PlanBreadth());
}

void Excavation::UI::PlanDimensionsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  Show(sheet_->GetExcavation());
}

void Excavation::UI::PlanDimensionsPage::BNClickedLength() { EnableLength(hasLength_->GetCheck() == 1); }

void Excavation::UI::PlanDimensionsPage::BNClickedBreadth() { EnableBreadth(hasBreadth_->GetCheck() == 1); }

bool Excavation::UI::PlanDimensionsPage::SaveData() {
  Excavation &e = sheet_->GetExcavation();
  try {
    // An unticked box clears the dimension, so the 0 in its disabled edit is never stored as a
    // length.
    if (hasLength_->GetCheck() == 1) e.PlanLength(length_->GetNumber());
    else e.ClearPlanLength();
    if (hasBreadth_->GetCheck() == 1) e.PlanBreadth(breadth_->GetNumber());
    else e.ClearPlanBreadth();
    return true;
  } catch (const TXOwl &ex) {
    MessageBox(ex.what(), nullptr, MB_OK);
    return false;
  }
}

void Excavation::UI::PlanDimensionsPage::LoadDefaults() {
  try {
    std::unique_ptr<EngineeringObject> clone(sheet_->GetExcavation().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<Excavation &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
