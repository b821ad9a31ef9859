/*
 * Provides the property sheets in which a user edits a design standard. A static initialiser
 * registers MakeSheet, which picks the sheet class from the standard's dynamic type. The sheets
 * override the Add...Page hooks to supply their own pages, and those pages open controls in
 * SetupWindow and write them back in SaveData. Pages keep a pointer to their sheet and change the
 * sheet's standard directly, with no working copy between. The LoadDefaults overrides go the other
 * way: they read defaults into a copy and show them, so the standard changes only at the next
 * save.
 */
#include "standardsheets.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engobjui.h"
#include "exceptions.h"
#include "numvalid.h"
#include "standarddll.h"
#include "uiconst.h"

namespace {

enum : unsigned { kApproachTitle = 1003, kPrototypeTitle = 1030 };

const double kInf = HUGE_VAL;

// Callers pass the bounds as plain numbers from Value(), and Q(min) and Q(max) turn them back into
// quantities, so both must be in the unit that Q's constructor takes.
template <class Q>
void Range(QuantityEdit<Q> *edit, double min, double max) {
  edit->SetValidator(new NumValidator<Q>(Q(min), Q(max), 0, true, nullptr));
}

// A copy of the standard with its class defaults from the registry under
// the application's key; the caller owns it.
template <class S>
std::unique_ptr<S> DefaultsCopy(const S &s) {
  std::unique_ptr<S> copy(static_cast<S *>(s.Clone()));
  // The qualified name calls DesignStandard's LoadDefaults directly, even where S has one of its
  // own.
  copy->DesignStandard::LoadDefaults(EngineeringObject::UI::RegistryKey());
  return copy;
}

// Each standard's own sheet, chosen by its class.
DesignStandard::Sheet *MakeSheet(DesignStandard &s, TWindow *parent, std::list<const DesignStandard *> &standards) {
  // The first match wins, and dynamic_cast also matches derived classes, so a class that derives
  // from another one in this list has to be tested before it.
  if (auto *c = dynamic_cast<CustomDesignStandard *>(&s)) return new CustomDesignStandard::UI(c, parent, standards, true);
  if (auto *k = dynamic_cast<Kestmoor *>(&s)) return new Kestmoor::UI(k, parent, standards, true);
  if (auto *b = dynamic_cast<BS8002Amd2NoUnplannedExcavation *>(&s))
    return new BS8002Amd2NoUnplannedExcavation::UI(b, parent, standards, true);
  if (auto *b = dynamic_cast<BS8002Amd2NoMinimumSurcharge *>(&s))
    return new BS8002Amd2NoMinimumSurcharge::UI(b, parent, standards, true);
  // The sheet gets the same object twice, once as the standard for the common pages and once as
  // the CIRIA104 that its own pages edit.
  if (auto *c = dynamic_cast<CIRIA104 *>(&s)) return new CIRIA104::UI(&s, c, parent, standards, true);
  return new DesignStandard::UI(&s, parent, standards, true);
}

// The library's sheets are installed as soon as it is loaded.
const bool installed = (DesignStandard::SetSheetMaker(&MakeSheet), true);

}  // namespace

// ------------------------------------------------------------ handbook

Kestmoor::UI::UI(Kestmoor *standard, TWindow *parent, std::list<const DesignStandard *> &standards, bool si)
    : DesignStandard::UI(standard, parent, standards, si), kestmoor_(standard) {}

void Kestmoor::UI::AddLoadFactorsPage() { AddPage(1004, new LoadFactorsPage(this)); }

Kestmoor::UI::LoadFactorsPage::LoadFactorsPage(Kestmoor::UI *sheet)
    : DesignStandard::UI::LoadFactorsPage(sheet), kestmoor_(sheet) {}

// The base set-up runs first, so that its own settings cannot override the range and the enabled
// state given here.
void Kestmoor::UI::LoadFactorsPage::SetupWindow() {
  DesignStandard::UI::LoadFactorsPage::SetupWindow();
  Range(surcharge_, Kestmoor::min_min_surcharge.Value(), Kestmoor::max_min_surcharge.Value());
  surcharge_->EnableWindow(true);
}

// The setter has the last word on the value: what it throws is handed to Refused, whose result
// becomes the result of the save.
bool Kestmoor::UI::LoadFactorsPage::SaveData() {
  try {
    kestmoor_->GetKestmoor().MinSurcharge(surcharge_->GetNumber());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

// Only the edit control changes; the standard keeps its value until SaveData. The temporary copy
// lives to the end of the full expression, so its surcharge is read before it is destroyed.
void Kestmoor::UI::LoadFactorsPage::LoadDefaults() {
  surcharge_->SetNumber(DefaultsCopy(kestmoor_->GetKestmoor())->MinSurcharge());
}

// ------------------------------------------------------------ BS 8002 variant

BS8002Amd2NoUnplannedExcavation::UI::UI(BS8002Amd2NoUnplannedExcavation *standard, TWindow *parent,
                                        std::list<const DesignStandard *> &standards, bool si)
    : DesignStandard::UI(standard, parent, standards, si), bs_(standard) {}

void BS8002Amd2NoUnplannedExcavation::UI::AddLoadFactorsPage() { AddPage(1004, new LoadFactorsPage(this)); }

BS8002Amd2NoUnplannedExcavation::UI::LoadFactorsPage::LoadFactorsPage(BS8002Amd2NoUnplannedExcavation::UI *sheet)
    : DesignStandard::UI::LoadFactorsPage(sheet), bs_(sheet) {}

void BS8002Amd2NoUnplannedExcavation::UI::LoadFactorsPage::SetupWindow() {
  DesignStandard::UI::LoadFactorsPage::SetupWindow();
  Range(surcharge_, BS8002Amd2NoUnplannedExcavation::min_min_surcharge.Value(),
        BS8002Amd2NoUnplannedExcavation::max_min_surcharge.Value());
  surcharge_->EnableWindow(true);
}

bool BS8002Amd2NoUnplannedExcavation::UI::LoadFactorsPage::SaveData() {
  try {
    bs_->GetBS8002().MinSurcharge(surcharge_->GetNumber());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

// As on the handbook's page, the default reaches the control and not the standard.
void BS8002Amd2NoUnplannedExcavation::UI::LoadFactorsPage::LoadDefaults() {
  surcharge_->SetNumber(DefaultsCopy(bs_->GetBS8002())->MinSurcharge());
}

BS8002Amd2NoMinimumSurcharge::UI::UI(BS8002Amd2NoMinimumSurcharge *standard, TWindow *parent,
                                     std::list<const DesignStandard *> &standards, bool si)
    : DesignStandard::UI(standard, parent, standards, si), bs_(standard) {}

void BS8002Amd2NoMinimumSurcharge::UI::AddGeometricFactorsPage() { AddPage(1006, new GeometricFactorsPage(this)); }

BS8002Amd2NoMinimumSurcharge::UI::GeometricFactorsPage::GeometricFactorsPage(BS8002Amd2NoMinimumSurcharge::UI *sheet)
    : DesignStandard::UI::GeometricFactorsPage(sheet, false), bs_(sheet) {}

void BS8002Amd2NoMinimumSurcharge::UI::GeometricFactorsPage::SetupWindow() {
  DesignStandard::UI::GeometricFactorsPage::SetupWindow();
  EnableControl(601, true);
}

bool BS8002Amd2NoMinimumSurcharge::UI::GeometricFactorsPage::SaveData() {
  try {
    // With no selection the standard keeps its rule and the save still succeeds. The setter gets a
    // clone, so the standard does not hold the object that belongs to the list.
    if (const Overdig *overdig = overdig_->GetSelObject()) bs_->GetBS8002().SetOverdig(overdig->Clone());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

// ------------------------------------------------------------ CIRIA 104

CIRIA104::UI::UI(DesignStandard *standard, CIRIA104 *ciria, TWindow *parent,
                 std::list<const DesignStandard *> &standards, bool si)
    : DesignStandard::UI(standard, parent, standards, si), ciria_(ciria) {}

void CIRIA104::UI::AddResistanceFactorsPage() { AddPage(1008, new ResistanceFactorsPage(this)); }
void CIRIA104::UI::AddOtherPages() { AddPage(kApproachTitle, new DesignApproachPage(this)); }

CIRIA104::UI::ResistanceFactorsPage::ResistanceFactorsPage(CIRIA104::UI *sheet)
    : DesignStandard::UI::ResistanceFactorsPage(sheet), ciria_(sheet) {}

void CIRIA104::UI::ResistanceFactorsPage::SetupWindow() {
  DesignStandard::UI::ResistanceFactorsPage::SetupWindow();
  for (int id : {802, 821, 822}) ShowControl(id, true);
  // Called last so that the undrained controls are already in the right state when the page first
  // appears.
  Refresh();
}

void CIRIA104::UI::ResistanceFactorsPage::Refresh() {
  DesignStandard::UI::ResistanceFactorsPage::Refresh();
  // A refresh can come before the page has a window, when there are no controls to enable;
  // SetupWindow calls Refresh again once they exist.
  if (!IsWindow()) return;
  // The undrained factor applies only where total stresses may be used.
  const bool total = ciria_->GetCIRIA104().IsValidToUseTotalStresses();
  // The answer is fetched on every refresh and not stored, because the design approach page can
  // change the standard in the meantime.
  EnableControl(830, total);
  EnableControl(831, total);
}

CIRIA104::UI::DesignApproachPage::DesignApproachPage(CIRIA104::UI *sheet)
    : DesignStandard::UI::PropertyPage(sheet, 1003),
      ciria_(sheet),
      moderate_(new TRadioButton(this, 300)),
      worst_(new TRadioButton(this, 301)),
      temporary_(new TRadioButton(this, 210)),
      permanent_(new TRadioButton(this, 211)) {}

// Sets exactly one button of each pair. Only WorstCredible and Permanent are tested for, so any
// other value shows as moderate or temporary.
void CIRIA104::UI::DesignApproachPage::Show(CIRIA104::DesignApproach a, CIRIA104::Works w) {
  moderate_->SetCheck(a == CIRIA104::WorstCredible ? 0 : 1);
  worst_->SetCheck(a == CIRIA104::WorstCredible ? 1 : 0);
  temporary_->SetCheck(w == CIRIA104::Permanent ? 0 : 1);
  permanent_->SetCheck(w == CIRIA104::Permanent ? 1 : 0);
}

void CIRIA104::UI::DesignApproachPage::Refresh() {
  const CIRIA104 &c = ciria_->GetCIRIA104();
  Show(c.GetDesignApproach(), c.GetWorks());
}

// Reads back what Show sets: WorstCredible with Temporary checks worst_ and temporary_ and returns
// as the same pair. If neither button of a pair is set, the result is WorstCredible or Permanent.
bool CIRIA104::UI::DesignApproachPage::SaveData() {
  CIRIA104 &c = ciria_->GetCIRIA104();
  c.SetDesignApproach(moderate_->GetCheck() == 1 ? CIRIA104::ModeratelyConservative : CIRIA104::WorstCredible);
  c.SetWorks(temporary_->GetCheck() == 1 ? CIRIA104::Temporary : CIRIA104::Permanent);
  return true;
}

// The copy takes the defaults, so the standard itself changes only when the page is saved. Unlike
// DefaultsCopy, this looks LoadDefaults up in CIRIA104 and not in DesignStandard.
void CIRIA104::UI::DesignApproachPage::LoadDefaults() {
  CIRIA104 copy(ciria_->GetCIRIA104());
  copy.LoadDefaults(EngineeringObject::UI::RegistryKey());
  Show(copy.GetDesignApproach(), copy.GetWorks());
}

// ------------------------------------------------------------ custom standard

CustomDesignStandard::UI::UI(CustomDesignStandard *standard, TWindow *parent,
                             std::list<const DesignStandard *> &standards, bool si)
    : DesignStandard::UI(standard, parent, standards, si), custom_(standard) {}

// The order of the two calls is what puts the prototype page ahead of whatever pages the common
// set-up adds.
void CustomDesignStandard::UI::SetupWindow() {
  AddPage(kPrototypeTitle, new PrototypePage(this));
  DesignStandard::UI::SetupWindow();
}

// In these hooks the unqualified page names mean the classes nested in CustomDesignStandard::UI,
// which hide the common pages of the same names. A page class without its hook here would not be
// used by the sheet.
void CustomDesignStandard::UI::AddGeneralPage() { AddPage(1002, new GeneralPage(this)); }
void CustomDesignStandard::UI::AddLoadFactorsPage() { AddPage(1004, new LoadFactorsPage(this)); }
void CustomDesignStandard::UI::AddMaterialFactorsPage() { AddPage(1005, new MaterialFactorsPage(this)); }
void CustomDesignStandard::UI::AddResistanceFactorsPage() { AddPage(1008, new ResistanceFactorsPage(this)); }
void CustomDesignStandard::UI::AddGeometricFactorsPage() { AddPage(1006, new GeometricFactorsPage(this)); }
void CustomDesignStandard::UI::AddStructuralFactorsPage() { AddPage(1007, new StructuralFactorsPage(this)); }
void CustomDesignStandard::UI::AddEquilibriumPage() { AddPage(1009, new EquilibriumPage(this)); }

// General
CustomDesignStandard::UI::GeneralPage::GeneralPage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::GeneralPage(sheet), custom_(sheet) {}

void CustomDesignStandard::UI::GeneralPage::SetupWindow() {
  DesignStandard::UI::GeneralPage::SetupWindow();
  toeIn_->SetValidator(new NumValidator<int>(static_cast<int>(CustomDesignStandard::min_cantilever_toe_in),
                                             static_cast<int>(CustomDesignStandard::max_cantilever_toe_in), 0,
                                             false, nullptr));
  for (int id : {211, 200, 201}) EnableControl(id, true);
}

// The values are stored one after another and nothing is rolled back: if the toe-in is refused,
// the new coefficients are already in the standard and the crack rule is not yet touched.
bool CustomDesignStandard::UI::GeneralPage::SaveData() {
  try {
    CustomDesignStandard &c = Custom();
    if (const LimitingCoeffs *coeffs = coeffs_->GetSelObject()) c.SetLimitingCoeffs(coeffs->Clone());
    const int percent = toeIn_->GetNumber();
    // The sign is checked before the cast, because -1 converted to a 32-bit unsigned becomes
    // 4294967295. The refusal then carries the number as the edit gave it.
    if (percent < 0) throw InvalidInput("CustomDesignStandard::CantileverToeIn", percent);
    c.CantileverToeIn(static_cast<unsigned>(percent));
    if (const CrackExtent *crack = crack_->GetSelObject()) c.SetCrackExtent(crack->Clone());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

// Load factors
CustomDesignStandard::UI::LoadFactorsPage::LoadFactorsPage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::LoadFactorsPage(sheet), custom_(sheet) {}

void CustomDesignStandard::UI::LoadFactorsPage::SetupWindow() {
  DesignStandard::UI::LoadFactorsPage::SetupWindow();
  for (int id : {401, 411, 421, 402, 851}) EnableControl(id, true);
}

// Favourable has a control for permanent actions only, so favourable variable and accidental
// actions are not touched here.
bool CustomDesignStandard::UI::LoadFactorsPage::SaveData() {
  try {
    CustomDesignStandard &c = Custom();
    c.FactorOnExternalAction(Action::Permanent, Action::Unfavourable, permanent_->GetNumber());
    c.FactorOnExternalAction(Action::Variable, Action::Unfavourable, variable_->GetNumber());
    c.FactorOnExternalAction(Action::Accidental, Action::Unfavourable, accidental_->GetNumber());
    c.FactorOnExternalAction(Action::Permanent, Action::Favourable, favourable_->GetNumber());
    c.MinSurcharge(surcharge_->GetNumber());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

// Show fills the page's controls from the copy; the custom standard takes the values at the next
// SaveData.
void CustomDesignStandard::UI::LoadFactorsPage::LoadDefaults() { Show(*DefaultsCopy(Custom())); }

// Material factors
CustomDesignStandard::UI::MaterialFactorsPage::MaterialFactorsPage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::MaterialFactorsPage(sheet), custom_(sheet) {}

void CustomDesignStandard::UI::MaterialFactorsPage::SetupWindow() {
  DesignStandard::UI::MaterialFactorsPage::SetupWindow();
  for (int id : {410, 420, 500}) EnableControl(id, true);
}

// Since leaving the page also saves it, the other pages find these factors in the standard as soon
// as the user moves on.
bool CustomDesignStandard::UI::MaterialFactorsPage::SaveData() {
  try {
    CustomDesignStandard &c = Custom();
    c.FactorOnCoeffOfShearingResistance(shearing_->GetNumber());
    c.FactorOnDrainedCohesion(cohesion_->GetNumber());
    c.FactorOnUndrainedStrength(undrained_->GetNumber());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

void CustomDesignStandard::UI::MaterialFactorsPage::LoadDefaults() { Show(*DefaultsCopy(Custom())); }

// Resistance factors
CustomDesignStandard::UI::ResistanceFactorsPage::ResistanceFactorsPage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::ResistanceFactorsPage(sheet), custom_(sheet) {}

void CustomDesignStandard::UI::ResistanceFactorsPage::SetupWindow() {
  DesignStandard::UI::ResistanceFactorsPage::SetupWindow();
  for (int id : {801, 831, 840, 861}) EnableControl(id, true);
}

// drained1_ is the only drained factor saved. Without a selected method the current one stays, and
// the minimum active pressure is still stored after it.
bool CustomDesignStandard::UI::ResistanceFactorsPage::SaveData() {
  try {
    CustomDesignStandard &c = Custom();
    c.FactorOnDrainedResistance(drained1_->GetNumber());
    c.FactorOnUndrainedResistance(undrained_->GetNumber());
    if (const FosMethod *fos = fos_->GetSelObject()) c.SetFosMethod(fos->Clone());
    c.MinActivePr(minActive_->GetNumber());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

void CustomDesignStandard::UI::ResistanceFactorsPage::LoadDefaults() { Show(*DefaultsCopy(Custom())); }

// Geometry
CustomDesignStandard::UI::GeometricFactorsPage::GeometricFactorsPage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::GeometricFactorsPage(sheet, true), custom_(sheet) {}

void CustomDesignStandard::UI::GeometricFactorsPage::SetupWindow() {
  DesignStandard::UI::GeometricFactorsPage::SetupWindow();
  for (int id : {611, 601}) EnableControl(id, true);
}

// The softened formation is stored before the excavation rule and stays stored if the rule is
// refused.
bool CustomDesignStandard::UI::GeometricFactorsPage::SaveData() {
  try {
    custom_->GetCustom().SoftenedFormation(softened_->GetNumber());
    if (const Overdig *overdig = overdig_->GetSelObject()) custom_->GetCustom().SetOverdig(overdig->Clone());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

// Structural factors: a custom standard has one prop factor for short and
// long term alike, so only the long-term column is shown.
CustomDesignStandard::UI::StructuralFactorsPage::StructuralFactorsPage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::StructuralFactorsPage(sheet), custom_(sheet) {}

void CustomDesignStandard::UI::StructuralFactorsPage::SetupWindow() {
  DesignStandard::UI::StructuralFactorsPage::SetupWindow();
  // 731 and 741 are enabled here but hidden by the next loop, so of these six the user can reach
  // 700, 710, 732 and 742.
  for (int id : {700, 710, 731, 732, 741, 742}) EnableControl(id, true);
  for (int id : {731, 741, 720}) ShowControl(id, false);
}

// The long-term fields supply the prop factors. The short-term ones are hidden and not read, so
// whatever they hold has no effect.
bool CustomDesignStandard::UI::StructuralFactorsPage::SaveData() {
  try {
    CustomDesignStandard &c = Custom();
    c.FactorOnBendingMoment(bending_->GetNumber());
    c.FactorOnShearForce(shear_->GetNumber());
    c.FactorOnSinglePropForce(singleLong_->GetNumber());
    c.FactorOnMultiPropForce(multiLong_->GetNumber());
    return true;
  } catch (const std::exception &e) {
    return Refused(e);
  }
}

// Equilibrium
CustomDesignStandard::UI::EquilibriumPage::EquilibriumPage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::EquilibriumPage(sheet), custom_(sheet) {}

void CustomDesignStandard::UI::EquilibriumPage::SetupWindow() {
  DesignStandard::UI::EquilibriumPage::SetupWindow();
  for (int id : {900, 901, 902}) EnableControl(id, true);
}

// Checked turns the buttons into an equilibrium type; Check, used by LoadDefaults, does the
// reverse.
bool CustomDesignStandard::UI::EquilibriumPage::SaveData() {
  Custom().SetEquilibriumType(Checked());
  return true;
}

void CustomDesignStandard::UI::EquilibriumPage::LoadDefaults() {
  Check(DefaultsCopy(Custom())->GetEquilibriumType());
}

// Prototype
CustomDesignStandard::UI::PrototypePage::PrototypePage(CustomDesignStandard::UI *sheet)
    : DesignStandard::UI::PropertyPage(sheet, 1030), custom_(sheet), list_(new TComboBox(this, 910)) {
  // The handlers capture this, so they must not be called after the page is gone. The revert
  // button has no member of its own and is known only by its id, 911.
  SetNotify(910, CBN_SELCHANGE, [this] { CBNSelChange(); });
  SetNotify(911, BN_CLICKED, [this] { BNClickedRevert(); });
}

void CustomDesignStandard::UI::PrototypePage::SetupWindow() {
  ::PropertyPage::SetupWindow();
  AddToListBox add(*list_);
  for (const DesignStandard *s : custom_->GetStandards()) add(s);
  const std::string current = custom_->GetCustom().Prototype().Type();
  // The box is searched by text, so its order need not match that of the list. Without a match
  // nothing is selected here; among equal texts the last one ends up selected, as the loop runs
  // on.
  for (int i = 0; i < list_->GetCount(); ++i)
    if (list_->GetItemText(i) == current) list_->SetSelIndex(i);
}

void CustomDesignStandard::UI::PrototypePage::CBNSelChange() {
  const int index = list_->GetSelIndex();
  if (index < 0) return;
  // The box holds only strings, so the selected text has to lead back to the standard. If two
  // standards share a Type text, the first in the list is taken.
  MatchStandard match(list_->GetItemText(index));
  for (const DesignStandard *s : custom_->GetStandards())
    if (match(s)) {
      custom_->GetCustom().ChangePrototype(*s);
      // Pages already made show the new values, so OK saves what the user
      // last saw rather than the old prototype's factors.
      custom_->RefreshPages();
      return;
    }
}

// Reset changes the standard at once, so the pages must be refreshed after it; a page still
// showing the old numbers would write them back when it saves.
void CustomDesignStandard::UI::PrototypePage::BNClickedRevert() {
  custom_->GetCustom().Reset();
  custom_->RefreshPages();
}
