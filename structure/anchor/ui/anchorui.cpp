/*
 * Builds the property sheet that edits an Anchor and moves its values between the object and one
 * middle page. CreateUI makes the sheet, SetupMiddlePages adds the page, and SetupWindow fills the
 * controls from the anchor and sets their validators. SaveData carries the entries back through
 * SetProperties, while LoadDefaults only refills the controls. The sheet holds a reference to the
 * anchor, so the anchor must outlive it.
 */
#include "anchorui.h"

#include <cmath>
#include <memory>

#include "anchordll.h"
#include "exceptions.h"
#include "uiconst.h"
#include "unitbuddy.h"

using Length = Support::Length;

EngineeringObject::Sheet *Anchor::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                           bool si, TWindow *parent) {
  return new Anchor::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

Anchor::UI::UI(Anchor &anchor, const Params &params, TWindow *parent)
    : EngineeringObject::UI(anchor, params, parent, 1000, AnchorDLL::Instance()), anchor_(anchor) {}

Anchor::UI::~UI() = default;

void Anchor::UI::SetupMiddlePages() {
  Add(AnchorDLL::Instance()->LoadString(AnchorStrings::DimensionsPage).c_str(), new DimensionsPage(this), true);
}

Anchor::UI::DimensionsPage::DimensionsPage(Anchor::UI *sheet)
    : PropertyPage(sheet, 1005, AnchorDLL::Instance()),
      sheet_(sheet),
      depth_(new DepthEdit(this, 5020, sheet->GetDatum())),
      spacing_(new QuantityEdit<Length>(this, 5090)),
      inclination_(new DoubleEdit(this, 220)),
      temporary_(new TCheckBox(this, 230)) {
  new UnitBuddy(this, 5022, depth_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
  new UnitBuddy(this, 5092, spacing_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

Anchor::UI::DimensionsPage::~DimensionsPage() = default;

void Anchor::UI::DimensionsPage::Show(const Anchor &anchor) {
  depth_->SetNumber(anchor.Depth());
  spacing_->SetNumber(anchor.Spacing());
  temporary_->SetCheck(anchor.IsTemporary() ? 1 : 0);
  inclination_->SetNumber(anchor.Inclination().Degrees());
}

void Anchor::UI::DimensionsPage::SetupWindow() {
  // The base call comes first because it creates the windows of the child controls, which Show
  // then writes to.
  PropertyPage::SetupWindow();
  Show(sheet_->GetAnchor());
  depth_->SetValidator(new NumValidator<Length>(Length(-HUGE_VAL), Length(HUGE_VAL), 0, true, nullptr));
  // False excludes the bounds, so a spacing of 0 is refused, while the inclination accepts both of
  // its limits.
  spacing_->SetValidator(
      new NumValidator<Length>(Length(0.0), Length(HUGE_VAL), AnchorStrings::SpacingMsg, false, nullptr));
  inclination_->SetValidator(new NumValidator<double>(0.0, Anchor::max_inclination.Degrees(),
                                                      AnchorStrings::InclinationMsg, true, nullptr));
}

bool Anchor::UI::DimensionsPage::SaveData() {
  try {
    // Only the checked state, 1, counts as temporary.
    const bool temporary = temporary_->GetCheck() == 1;
    const Length spacing = spacing_->GetNumber();
    const Angle inclination(inclination_->GetNumber());
    sheet_->GetAnchor().SetProperties(depth_->GetNumber(), inclination, spacing, temporary);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Anchor::UI::DimensionsPage::LoadDefaults() {
  try {
    // The unique_ptr frees the clone even when loading throws; Show is then not reached and the
    // controls keep their contents.
    std::unique_ptr<EngineeringObject> clone(sheet_->GetAnchor().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<const Anchor &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
