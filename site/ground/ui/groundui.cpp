/*
 * Builds the property sheets of the ground surfaces and carries values between their pages and the
 * edited object. CreateUI makes the sheet that fits the kind, SetupMiddlePages adds the
 * "Dimensions" page to the sloping and stepped ones, and the page's SetupWindow fills the edits.
 * What the user types stays in the edits until SaveData passes it to the object's setter; a TXOwl
 * exception from there becomes a message box and a result of false. Defaults are loaded into a
 * clone, so the object itself stays as it was until the page is saved.
 */
#include "groundui.h"

#include <cmath>
#include <memory>

#include "exceptions.h"
#include "grounddll.h"
#include "unitbuddy.h"
#include "uiconst.h"

namespace {

using Length = Ground::Length;
constexpr double kPi = 3.14159265358979323846;

// Numbers of dialogs, strings and controls in the ground module. The sloping page's dialog and the
// tab title share 1005 without a clash, because one is a dialog and the other a string. Both pages
// use kSlope for their slope edit.
enum : int {
  kSheet = 1000,
  kSlopingPage = 1005,
  kSteppedPage = 1007,
  kDimensionsTitle = 1005,
  kSlope = 5150,
  kWidth = 5040,
  kWidthUnits = 5042,
  kHeight = 5050,
  kHeightUnits = 5052,
  kFlat = 5140,
  kFlatUnits = 5142,
};

// Dialogs are looked up in the ground DLL and not in the application, so each sheet and page is
// given this module.
TModule *Module() { return GroundDLL::Instance(); }

double Degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

// ------------------------------------------------------------ sheets

Ground::UI::UI(Ground &ground, const Params &params, TWindow *parent)
    : EngineeringObject::UI(ground, params, parent, kSheet, Module()), ground_(ground) {}

// The ground is kept a second time under its own type, so the page reaches the slope without a
// cast. It is held by reference and has to outlive the sheet.
SlopingGround::UI::UI(SlopingGround &ground, const Params &params, TWindow *parent)
    : Ground::UI(ground, params, parent), sloping_(ground) {}

void SlopingGround::UI::SetupMiddlePages() {
  dimensions_ = new DimensionsPage(this);
  Add(GroundString(kDimensionsTitle).c_str(), dimensions_, true);
}

SteppedGround::UI::UI(SteppedGround &ground, const Params &params, TWindow *parent)
    : Ground::UI(ground, params, parent), stepped_(ground) {}

void SteppedGround::UI::SetupMiddlePages() {
  dimensions_ = new DimensionsPage(this);
  Add(GroundString(kDimensionsTitle).c_str(), dimensions_, true);
}

EngineeringObject::Sheet *HorizontalGround::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                     bool si, TWindow *parent) {
  return new HorizontalGround::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *SlopingGround::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  return new SlopingGround::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *SteppedGround::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  return new SteppedGround::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// ------------------------------------------------------------ sloping page

SlopingGround::UI::DimensionsPage::DimensionsPage(SlopingGround::UI *sheet)
    : PropertyPage(sheet, kSlopingPage, Module()), sheet_(sheet), slope_(new DoubleEdit(this, kSlope)) {}

void SlopingGround::UI::DimensionsPage::SetupWindow() {
  // The base call comes first because it sets up the controls that the following lines fill.
  PropertyPage::SetupWindow();
  slope_->SetNumber(std::fabs(sheet_->GetSloping().Slope().Degrees()));
  // The false excludes the lower bound: 0 is refused, while 60 itself is accepted.
  slope_->SetValidator(
      new NumValidator<double>(0.0, SlopingGround::max_slope.Degrees(), GroundStrings::SlopeMsg, false, nullptr));
}

bool SlopingGround::UI::DimensionsPage::SaveData() {
  try {
    // The number is taken from the edit and not parsed from its shown six digits, so OK without a
    // change keeps a slope of 12.345678901234 exactly.
    sheet_->GetSloping().SetSlope(Angle(slope_->GetNumber()));
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void SlopingGround::UI::DimensionsPage::LoadDefaults() {
  try {
    std::unique_ptr<EngineeringObject> clone(sheet_->GetSloping().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    // The clone is a rising or a falling ground, so the cast goes to their common base.
    slope_->SetNumber(std::fabs(dynamic_cast<SlopingGround &>(*clone).Slope().Degrees()));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ------------------------------------------------------------ stepped page

SteppedGround::UI::DimensionsPage::DimensionsPage(SteppedGround::UI *sheet)
    : PropertyPage(sheet, kSteppedPage, Module()),
      sheet_(sheet),
      slope_(new DoubleEdit(this, kSlope)),
      width_(new LengthEdit(this, kWidth)),
      height_(new LengthEdit(this, kHeight)),
      flat_(new LengthEdit(this, kFlat)) {
  const bool si = sheet->UsesSIUnits();
  // The buddies get the page as their parent and are not kept in members. Each ties a unit label
  // to its edit, starting from the sheet's choice of units.
  new UnitBuddy(this, kWidthUnits, width_, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, kHeightUnits, height_, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, kFlatUnits, flat_, new QuantityUIHelper<Length>(si));
  // The notices also come when the program sets a text, not just when the user types. They can
  // therefore arrive while controls are still missing, which is why the handlers test IsWindow.
  SetNotify(kWidth, EN_CHANGE, [this] { ENChangeWidth(); });
  SetNotify(kHeight, EN_CHANGE, [this] { ENChangeHeight(); });
}

void SteppedGround::UI::DimensionsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const SteppedGround &g = sheet_->GetStepped();
  // The step's slope follows from its width and height: shown, never typed.
  slope_->SetReadOnly(true);
  Show(g);
  slope_->SetValidator(
      new NumValidator<double>(0.0, SteppedGround::max_slope.Degrees(), GroundStrings::SlopeMsg, false, nullptr));
  // The infinite upper bound leaves the lower one as the real limit: a width must be greater than
  // 0. The flat below passes true and so accepts 0 as well.
  width_->SetValidator(new NumValidator<Length>(Length(0.0), Length(HUGE_VAL), GroundStrings::WidthMsg, false, nullptr));
  SetHeightValidator(g.Width());
  flat_->SetValidator(new NumValidator<Length>(Length(0.0), Length(HUGE_VAL), GroundStrings::FlatMsg, true, nullptr));
}

void SteppedGround::UI::DimensionsPage::Show(const SteppedGround &g) {
  width_->SetNumber(g.Width());
  height_->SetNumber(g.Height());
  flat_->SetNumber(g.Flat());
  // Called once more at the end, when width and height belong to the same ground; the notices in
  // between may have seen a new width with an old height.
  ShowSlope();
}

// The face may be at most as steep as max_slope, so the limit is width times its tangent: 2 m
// gives 3.464 m. A width of 0 gives a limit of 0, and as 0 is excluded too, no height passes.
void SteppedGround::UI::DimensionsPage::SetHeightValidator(const Length &width) {
  const Length max(width.Value() * SteppedGround::max_slope.tan());
  height_->SetValidator(new NumValidator<Length>(Length(0.0), max, GroundStrings::HeightMsg, false, nullptr));
}

void SteppedGround::UI::DimensionsPage::ShowSlope() {
  if (!slope_->IsWindow()) return;
  const double w = width_->GetNumber().Value();
  const double h = height_->GetNumber().Value();
  // The test keeps a width of 0 from being divided by and empties the edit in that case. Height 3
  // over width 2 shows atan(1.5) = 56.3099 degrees.
  if (w > 0) slope_->SetNumber(Degrees(std::atan(h / w)));
  else slope_->SetText("");
}

// The height's own limit depends on the width alone, so there is no validator to renew here.
void SteppedGround::UI::DimensionsPage::ENChangeHeight() { ShowSlope(); }

void SteppedGround::UI::DimensionsPage::ENChangeWidth() {
  ShowSlope();
  // The typed height is left as it is, even when it exceeds the new limit; the new validator
  // judges it at the next check.
  if (height_->IsWindow()) SetHeightValidator(width_->GetNumber());
}

bool SteppedGround::UI::DimensionsPage::SaveData() {
  try {
    const Length flat = flat_->GetNumber();
    const Length height = height_->GetNumber();
    const Length width = width_->GetNumber();
    // The three values go over in one call because the height's limit depends on the width. Going
    // from 1 m x 1 m to width 2 and height 3, a height set first would be measured against 1.732
    // m. Width comes first here, while the constructor starts with the height.
    sheet_->GetStepped().Step(width, height, flat);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void SteppedGround::UI::DimensionsPage::LoadDefaults() {
  try {
    std::unique_ptr<EngineeringObject> clone(sheet_->GetStepped().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    // Writing the width fires ENChangeWidth, so the height's limit follows the loaded defaults
    // too. If loading throws, this line is not reached and the edits keep their text.
    Show(dynamic_cast<SteppedGround &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
