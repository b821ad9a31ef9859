/*
 * Builds the sheets in which a prop or raking prop is edited. CreateUI packs the datum, the object
 * list and the unit choice into Params, and the sheet's SetupMiddlePages adds the pages. A page
 * fills its controls through Show once its window exists, and SaveData writes them back through
 * the prop's setters. A TXOwl on the way becomes a message box and, when saving, a false result.
 * LoadDefaults reuses Show on a clone, so defaults reach the real prop only through SaveData.
 */
#include "propui.h"

#include <cmath>
#include <memory>

#include "exceptions.h"
#include "propdll.h"
#include "uiconst.h"
#include "unitbuddy.h"

using Length = Support::Length;
using Force = Support::Force;
using ForcePerLength = Support::ForcePerLength;
using Flexibility = Support::Flexibility;

// The sheet keeps a reference to this prop, so the prop must outlive the sheet.
EngineeringObject::Sheet *Prop::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                                         TWindow *parent) {
  return new Prop::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *RakingProp::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                               bool si, TWindow *parent) {
  return new RakingProp::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// ---- the sheets

Prop::UI::UI(Prop &prop, const Params &params, TWindow *parent)
    : EngineeringObject::UI(prop, params, parent, 1000, PropDLL::Instance()), prop_(prop) {}

Prop::UI::~UI() = default;

void Prop::UI::SetupMiddlePages() {
  Add(PropDLL::Instance()->LoadString(PropStrings::DimensionsPage).c_str(), new DimensionsPage(this), true);
}

// The same object is held twice, as Prop & in the base and as RakingProp & here, so the raking
// page reaches the setter with the angle without a cast.
RakingProp::UI::UI(RakingProp &prop, const Params &params, TWindow *parent)
    : Prop::UI(prop, params, parent), prop_(prop) {}

RakingProp::UI::~UI() = default;

// Does not call the base version, which would add a second Dimensions page. The name
// DimensionsPage here means the raking sheet's own nested class.
void RakingProp::UI::SetupMiddlePages() {
  Add(PropDLL::Instance()->LoadString(PropStrings::DimensionsPage).c_str(), new DimensionsPage(this), true);
  Add(PropDLL::Instance()->LoadString(PropStrings::StiffnessPage).c_str(), new StiffnessPage(this), true);
}

// ---- Dimensions

Prop::UI::DimensionsPage::DimensionsPage(Prop::UI *sheet)
    : PropertyPage(sheet, 1005, PropDLL::Instance()),
      sheet_(sheet),
      depth_(new DepthEdit(this, 5020, sheet->GetDatum())),
      spacing_(new QuantityEdit<Length>(this, 5090)),
      inclination_(new DoubleEdit(this, 220)),
      temporary_(new TCheckBox(this, 230)) {
  // Both helpers take the unit system from the sheet, so the two lengths are shown in the same
  // system.
  new UnitBuddy(this, 5022, depth_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
  new UnitBuddy(this, 5092, spacing_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

Prop::UI::DimensionsPage::~DimensionsPage() = default;

// Takes any prop, so it serves both the edited prop and the clone with defaults. Inclination is
// virtual and gives the angle of the actual class.
void Prop::UI::DimensionsPage::Show(const Prop &prop) {
  depth_->SetNumber(prop.Depth());
  spacing_->SetNumber(prop.Spacing());
  temporary_->SetCheck(prop.IsTemporary() ? 1 : 0);
  inclination_->SetNumber(prop.Inclination().Degrees());
}

void Prop::UI::DimensionsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  Show(sheet_->GetProp());
  depth_->SetValidator(new NumValidator<Length>(Length(-HUGE_VAL), Length(HUGE_VAL), 0, true, nullptr));
  // Zero is refused as well as negative spacing, in line with Support::IsValidHorzSpacing.
  spacing_->SetValidator(
      new NumValidator<Length>(Length(0.0), Length(HUGE_VAL), PropStrings::SpacingMsg, false, nullptr));
  inclination_->EnableWindow(false);
}

// The parameters run in the opposite order to those of SetProperties. Depth and spacing are both
// Length, so a swap would still compile.
void Prop::UI::DimensionsPage::Store(bool temporary, const Length &spacing, const Length &depth) {
  sheet_->GetProp().SetProperties(depth, spacing, temporary);
}

// Store is virtual, so a raking prop also saves its angle here. The controls are read inside the
// try block, so a TXOwl from reading is reported like one from the setter.
bool Prop::UI::DimensionsPage::SaveData() {
  try {
    Store(temporary_->GetCheck() == 1, spacing_->GetNumber(), depth_->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Prop::UI::DimensionsPage::LoadDefaults() {
  try {
    // Loading can throw after some values are set, which then affects only the clone. Show runs
    // after a complete load, so on failure the controls keep their contents.
    std::unique_ptr<EngineeringObject> clone(sheet_->GetProp().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<const Prop &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

RakingProp::UI::DimensionsPage::DimensionsPage(RakingProp::UI *sheet)
    : Prop::UI::DimensionsPage(sheet), raking_(sheet) {}

RakingProp::UI::DimensionsPage::~DimensionsPage() = default;

// The base call must come first: it disables the inclination edit, which is enabled again at the
// end.
void RakingProp::UI::DimensionsPage::SetupWindow() {
  Prop::UI::DimensionsPage::SetupWindow();
  const double max = RakingProp::max_inclination.Degrees();
  inclination_->SetValidator(new NumValidator<double>(-max, max, PropStrings::InclinationMsg, false, nullptr));
  inclination_->EnableWindow(true);
}

// Called from the base page's SaveData; only this step differs for a raking prop, which passes the
// angle along with the other values.
void RakingProp::UI::DimensionsPage::Store(bool temporary, const Length &spacing, const Length &depth) {
  raking_->GetRakingProp().SetProperties(depth, Angle(inclination_->GetNumber()), spacing, temporary);
}

// ---- Stiffness

Prop::UI::StiffnessPage::StiffnessPage(Prop::UI *sheet)
    : PropertyPage(sheet, 1003, PropDLL::Instance()),
      sheet_(sheet),
      preStress_(new QuantityEdit<Force>(this, 300)),
      stiffness_(new QuantityEdit<ForcePerLength>(this, 5100)),
      rigid_(new TRadioButton(this, 310)),
      flexible_(new TRadioButton(this, 311)) {
  new UnitBuddy(this, 302, preStress_, new QuantityUIHelper<Force>(sheet->UsesSIUnits()));
  new UnitBuddy(this, 5102, stiffness_, new QuantityUIHelper<ForcePerLength>(sheet->UsesSIUnits()));
  // These ids are the parts of the EA/L row; UpdateStiffnessRow lists the same ones and must be
  // kept in step.
  for (int id : {5100, 5101, 5102}) SetEnabler(id, &StiffnessPage::CeStiffness);
  SetNotify(310, BN_CLICKED, [this] { UpdateStiffnessRow(); });
  SetNotify(311, BN_CLICKED, [this] { UpdateStiffnessRow(); });
}

Prop::UI::StiffnessPage::~StiffnessPage() = default;

void Prop::UI::StiffnessPage::Show(const Prop &prop) {
  preStress_->SetNumber(prop.PreStress());
  const bool rigid = prop.Compressibility() < Support::rigidity_threshold;
  rigid_->SetCheck(rigid ? 1 : 0);
  flexible_->SetCheck(rigid ? 0 : 1);
  // Stiffness() throws for a rigid support, so the edit gets the default instead: 1 / 1e-8 = 1e8
  // N/m. A user who then picks "Flexible" starts from a finite value.
  stiffness_->SetNumber(rigid ? ForcePerLength(1.0 / Support::def_compressibility.Value()) : prop.Stiffness());
  UpdateStiffnessRow();
}

void Prop::UI::StiffnessPage::SetupWindow() {
  PropertyPage::SetupWindow();
  Show(sheet_->GetProp());
  preStress_->SetValidator(new NumValidator<Force>(Force(-HUGE_VAL), Force(HUGE_VAL), 0, true, nullptr));
  // Zero must be refused because SaveData divides by this number.
  stiffness_->SetValidator(new NumValidator<ForcePerLength>(ForcePerLength(0.0), ForcePerLength(HUGE_VAL),
                                                            PropStrings::StiffnessMsg, false, nullptr));
}

// Uses the same test as UpdateStiffnessRow, so that command enabling and the click handlers agree
// on the row's state.
void Prop::UI::StiffnessPage::CeStiffness(TCommandEnabler &ce) { ce.Enable(flexible_->GetCheck() == 1); }

void Prop::UI::StiffnessPage::UpdateStiffnessRow() {
  if (!IsWindow()) return;
  const bool flexible = flexible_->GetCheck() == 1;
  for (int id : {5100, 5101, 5102}) {
    // The edit and its unit buddy are window objects made in the constructor. Id 5101 gets none
    // there, so a control without one is reached as a plain dialog widget.
    if (TWindow *c = ChildWithId(id)) {
      c->EnableWindow(flexible);
      c->ShowWindow(flexible ? SW_SHOW : SW_HIDE);
    } else if (QWidget *w = GetDlgItem(id)) {
      w->setEnabled(flexible);
      w->setVisible(flexible);
    }
  }
}

bool Prop::UI::StiffnessPage::SaveData() {
  try {
    Flexibility compressibility(0.0);
    // An entry of 1e8 N/m is stored as 1e-8 m/N. One of 2e12 N/m becomes 5e-13 m/N, below the
    // rigidity threshold, so Show will present it as rigid next time.
    if (flexible_->GetCheck() == 1) compressibility = Flexibility(1.0 / stiffness_->GetNumber().Value());
    sheet_->GetProp().SetStructuralProperties(compressibility, preStress_->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// Works on a clone like the Dimensions page; Show also refreshes the EA/L row for the loaded
// choice.
void Prop::UI::StiffnessPage::LoadDefaults() {
  try {
    std::unique_ptr<EngineeringObject> clone(sheet_->GetProp().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<const Prop &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
