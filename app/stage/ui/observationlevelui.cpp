/*
 * Builds the dialog of an observation level and moves its single property, the depth, between the
 * level and an edit control. CreateUI makes the sheet, which adds one location page between the
 * standard ones. The page fills the edit when its window is set up and writes it back through the
 * level's setter when saved.
 */
#include "observationlevelui.h"

#include <cmath>
#include <memory>

#include "bastramodule.h"
#include "exceptions.h"
#include "numvalid.h"
#include "quantityuihelper.h"
#include "uiconst.h"
#include "unitbuddy.h"

using Length = ObservationLevel::Length;

EngineeringObject::Sheet *ObservationLevel::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                     bool si, TWindow *parent) {
  return new ObservationLevel::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

ObservationLevel::UI::UI(ObservationLevel &level, const Params &params, TWindow *parent)
    : EngineeringObject::UI(level, params, parent, 1000, BastraModule::Instance()), level_(level) {}

ObservationLevel::UI::~UI() = default;

void ObservationLevel::UI::SetupMiddlePages() {
  Add(BastraString(2001).c_str(), new LocationPage(this), true);
}

ObservationLevel::UI::LocationPage::LocationPage(ObservationLevel::UI *sheet)
    : PropertyPage(sheet, 650, BastraModule::Instance()),
      sheet_(sheet),
      depth_(new DepthEdit(this, 5020, sheet->GetDatum())) {
  // The buddy is given the edit it serves, so the edit has to be created first; the member
  // initialiser list sees to that.
  new UnitBuddy(this, 5022, depth_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

ObservationLevel::UI::LocationPage::~LocationPage() = default;

void ObservationLevel::UI::LocationPage::SetupWindow() {
  PropertyPage::SetupWindow();
  depth_->SetNumber(sheet_->GetLevel().Depth());
  // The bounds are infinite, so no finite depth is refused for its size.
  depth_->SetValidator(new NumValidator<Length>(Length(-HUGE_VAL), Length(HUGE_VAL), 0, true, nullptr));
}

bool ObservationLevel::UI::LocationPage::SaveData() {
  try {
    sheet_->GetLevel().Depth(depth_->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void ObservationLevel::UI::LocationPage::LoadDefaults() {
  try {
    // The defaults are loaded into a temporary clone and only its depth is taken over. The
    // unique_ptr deletes the clone even when loading throws.
    std::unique_ptr<EngineeringObject> clone(sheet_->GetLevel().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    depth_->SetNumber(dynamic_cast<const ObservationLevel &>(*clone).Depth());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
