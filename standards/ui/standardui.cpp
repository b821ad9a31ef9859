/*
 * Builds the property sheet of a design standard and copies the standard's values into its pages.
 * The sheet's set-up adds the pages through virtual functions, so a derived sheet can swap one
 * page and keep the tab order. A page creates its controls in its constructor; the base set-up
 * then calls the virtual Refresh, and only afterwards does the derived page set its ranges and
 * visibility. Data flows one way here, from standard to controls. The pages share the one standard
 * the sheet points to, so after a change to it RefreshPages or a page selection brings them up to
 * date.
 */
#include "standardui.h"

#include <QWidget>

#include <cmath>
#include <memory>

#include "gdi.h"
#include "numvalid.h"
#include "standarddll.h"
#include "uiconst.h"
#include "unitbuddy.h"

namespace {

// These string ids equal the resource ids that the page constructors pass to their base: 1005 is
// both the title and the dialog of the material factors page.
enum : unsigned {
  kGeneralTitle = 1002,
  kLoadTitle = 1004,
  kMaterialTitle = 1005,
  kGeometryTitle = 1006,
  kStructuralTitle = 1007,
  kResistanceTitle = 1008,
  kEquilibriumTitle = 1009,
};

const double kInf = HUGE_VAL;

TModule *Module() { return StandardDLL::Instance(); }

// A hard range only, no upper limit for max = infinity.
template <class Q>
void Range(QuantityEdit<Q> *edit, double min, double max) {
  // Pages call this after their base set-up, when Refresh has already written the first numbers,
  // so those are set before the range exists.
  edit->SetValidator(new NumValidator<Q>(Q(min), Q(max), 0, true, nullptr));
}

}  // namespace

// ------------------------------------------------------------ sheet

DesignStandard::UI::UI(DesignStandard *standard, TWindow *parent, std::list<const DesignStandard *> &standards,
                       bool si)
    : PropertyDialog(parent, 1000, Module()), standard_(standard), standards_(standards), si_(si) {}

DesignStandard::UI::~UI() = default;

void DesignStandard::UI::AddPage(unsigned titleId, PropertyPage *page) {
  Add(StandardString(titleId).c_str(), page, true);
}

void DesignStandard::UI::AddGeneralPage() { AddPage(kGeneralTitle, new GeneralPage(this)); }
void DesignStandard::UI::AddLoadFactorsPage() { AddPage(kLoadTitle, new LoadFactorsPage(this)); }
void DesignStandard::UI::AddMaterialFactorsPage() { AddPage(kMaterialTitle, new MaterialFactorsPage(this)); }
void DesignStandard::UI::AddResistanceFactorsPage() { AddPage(kResistanceTitle, new ResistanceFactorsPage(this)); }
void DesignStandard::UI::AddStructuralFactorsPage() { AddPage(kStructuralTitle, new StructuralFactorsPage(this)); }
void DesignStandard::UI::AddGeometricFactorsPage() {
  // True gives the overdig box three entries instead of two, so that a standard using the 0.5m
  // minimum finds its kind in the list.
  AddPage(kGeometryTitle, new GeometricFactorsPage(this, true));
}
void DesignStandard::UI::AddEquilibriumPage() { AddPage(kEquilibriumTitle, new EquilibriumPage(this)); }

void DesignStandard::UI::SetupWindow() {
  // The call order, not the id, decides the tab order: resistance (1008) comes before geometry
  // (1006) and structural (1007).
  AddGeneralPage();
  AddLoadFactorsPage();
  AddMaterialFactorsPage();
  AddResistanceFactorsPage();
  AddGeometricFactorsPage();
  AddStructuralFactorsPage();
  AddEquilibriumPage();
  // Extra pages of a derived sheet must be added here, ahead of the core set-up, like the common
  // ones.
  AddOtherPages();
  PropertyDialog::SetupWindow();
  SetCaption(standard_->Type());
  SetPicture(standard_->CreateBitmap());
}

void DesignStandard::UI::RefreshPages() {
  ForEachPage(
      [](QSPropertyPage *page, void *) {
        // Pages of another class are passed over. A page without a window is skipped too, because
        // its own SetupWindow reads the standard once the window is made.
        if (auto *p = dynamic_cast<PropertyPage *>(page))
          if (p->IsWindow()) p->Refresh();
      },
      nullptr);
}

// ------------------------------------------------------------ page base

DesignStandard::UI::PropertyPage::PropertyPage(DesignStandard::UI *sheet, int resId)
    : ::PropertyPage(sheet, resId, Module()), sheet_(sheet) {}

void DesignStandard::UI::PropertyPage::SetupWindow() {
  ::PropertyPage::SetupWindow();
  // Runs the derived page's Refresh, so whatever that touches must exist after the constructor;
  // nothing from the derived SetupWindow has happened yet.
  Refresh();
  // Every edit and combo box shows only; the unit buddies stay enabled.
  for (TWindow *child : GetChildren())
    if ((dynamic_cast<::Edit *>(child) || dynamic_cast<TComboBox *>(child)) && !dynamic_cast<UnitBuddy *>(child))
      child->EnableWindow(false);
}

void DesignStandard::UI::PropertyPage::PageSelected() {
  ::PropertyPage::PageSelected();
  if (IsWindow()) Refresh();
}

void DesignStandard::UI::PropertyPage::EnableControl(int id, bool enable) {
  // An id the page does not have is ignored, so callers need not check first.
  if (QWidget *w = GetDlgItem(id)) w->setEnabled(enable);
}

void DesignStandard::UI::PropertyPage::ShowControl(int id, bool show) {
  // Through the control's window object, so that its companions (a
  // quantity edit's arrows) are shown and hidden with it.
  if (TWindow *c = ChildWithId(id)) {
    c->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // A page not on screen gets no show or hide events: tell the control.
    QWidget *page = GetHandle();
    if (QWidget *q = c->GetHandle(); q && !q->isVisible() && !(page && page->isVisible())) c->EvShowWindow(show);
    // The direct route below is only for controls of the template that have no window object.
    return;
  }
  if (QWidget *w = GetDlgItem(id)) w->setVisible(show);
}

bool DesignStandard::UI::PropertyPage::IsControlEnabled(int id) const {
  QWidget *w = GetDlgItem(id);
  // Qt reports a widget as disabled when its parent is, so a disabled page makes this false for
  // its controls as well.
  return w && w->isEnabled();
}

bool DesignStandard::UI::PropertyPage::IsControlShown(int id) const {
  QWidget *w = GetDlgItem(id);
  // Tests the control's own hidden flag instead of isVisible, which would be false for all
  // controls of a page that is not in front.
  return w && !w->isHidden();
}

bool DesignStandard::UI::PropertyPage::Refused(const std::exception &e) {
  // The constant false result lets a caller report the failure and return it in one statement.
  MessageBox(e.what(), nullptr, MB_OK);
  return false;
}

// ------------------------------------------------------------ general

DesignStandard::UI::GeneralPage::GeneralPage(DesignStandard::UI *sheet)
    : PropertyPage(sheet, 1002),
      coeffs_(new LimitingCoeffsComboBox(this, 200, 0)),
      crack_(new CrackExtentComboBox(this, 201)),
      toeIn_(new NumEdit<int>(this, 211)) {}

void DesignStandard::UI::GeneralPage::Refresh() {
  // The standard's new strategy objects are gone once their type is shown,
  // also when the selection throws.
  std::unique_ptr<LimitingCoeffs> coeffs(GetStandard().CreateEarthPrCoeffs());
  coeffs_->SetSelObject(coeffs.get());
  std::unique_ptr<CrackExtent> crack(GetStandard().CreateCrackExtent());
  crack_->SetSelObject(crack.get());
  toeIn_->SetNumber(static_cast<int>(GetStandard().CantileverToeIn()));
}

// ------------------------------------------------------------ load factors

DesignStandard::UI::LoadFactorsPage::LoadFactorsPage(DesignStandard::UI *sheet)
    : PropertyPage(sheet, 1004),
      permanent_(new RatioEdit(this, 401)),
      variable_(new RatioEdit(this, 411)),
      accidental_(new RatioEdit(this, 421)),
      favourable_(new RatioEdit(this, 402)),
      surcharge_(new QuantityEdit<Pressure_t>(this, 851)) {
  // The unit system is read once, when the page is made; the sheet's flag is already set by then,
  // as pages are created in its SetupWindow.
  new UnitBuddy(this, 852, surcharge_, new QuantityUIHelper<Pressure_t>(sheet->UsesSIUnits()));
}

void DesignStandard::UI::LoadFactorsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // Unfavourable permanent and variable factors may not reduce a load, while a favourable one may
  // not increase it: 0.9 fits favourable_ but not permanent_. The accidental factor may go down to
  // 0.
  Range(permanent_, 1, kInf);
  Range(variable_, 1, kInf);
  Range(accidental_, 0, kInf);
  Range(favourable_, 0, 1);
  Range(surcharge_, 0, kInf);
}

void DesignStandard::UI::LoadFactorsPage::Show(const DesignStandard &s) {
  permanent_->SetNumber(s.FactorOnExternalAction(Action::Permanent, Action::Unfavourable));
  variable_->SetNumber(s.FactorOnExternalAction(Action::Variable, Action::Unfavourable));
  accidental_->SetNumber(s.FactorOnExternalAction(Action::Accidental, Action::Unfavourable));
  favourable_->SetNumber(s.FactorOnExternalAction(Action::Permanent, Action::Favourable));
  surcharge_->SetNumber(s.MinSurcharge());
}

void DesignStandard::UI::LoadFactorsPage::Refresh() { Show(GetStandard()); }

// ------------------------------------------------------------ material factors

DesignStandard::UI::MaterialFactorsPage::MaterialFactorsPage(DesignStandard::UI *sheet)
    : PropertyPage(sheet, 1005),
      shearing_(new RatioEdit(this, 410)),
      cohesion_(new RatioEdit(this, 420)),
      undrained_(new RatioEdit(this, 500)) {}

void DesignStandard::UI::MaterialFactorsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  for (RatioEdit *e : {shearing_, cohesion_, undrained_}) Range(e, 1, kInf);
}

void DesignStandard::UI::MaterialFactorsPage::Show(const DesignStandard &s) {
  // A factor that depends on the angle is shown at 30 degrees.
  shearing_->SetNumber(s.FactorOnCoeffOfShearingResistance(DesignStandard::fos_threshold2));
  // Cohesion is read at the same angle as the shearing resistance, so both edits describe one
  // soil.
  cohesion_->SetNumber(s.FactorOnDrainedCohesion(DesignStandard::fos_threshold2));
  undrained_->SetNumber(s.FactorOnUndrainedStrength());
}

void DesignStandard::UI::MaterialFactorsPage::Refresh() { Show(GetStandard()); }

// ------------------------------------------------------------ resistance factors

DesignStandard::UI::ResistanceFactorsPage::ResistanceFactorsPage(DesignStandard::UI *sheet)
    : PropertyPage(sheet, 1008),
      drained1_(new RatioEdit(this, 801)),
      drained2_(new RatioEdit(this, 821)),
      undrained_(new RatioEdit(this, 831)),
      fos_(new FosMethodComboBox(this, 840)),
      minActive_(new QuantityEdit<UnitWeight_t>(this, 861)) {
  new UnitBuddy(this, 862, minActive_, new QuantityUIHelper<UnitWeight_t>(sheet->UsesSIUnits()));
}

void DesignStandard::UI::ResistanceFactorsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  for (RatioEdit *e : {drained1_, drained2_, undrained_}) Range(e, 1, kInf);
  Range(minActive_, 0, kInf);
  // Control 821 is drained2_ itself. It is still given a range and a value, so a derived page only
  // has to show the row again. Hiding follows the base set-up, which creates the windows.
  for (int id : {802, 821, 822}) ShowControl(id, false);
}

void DesignStandard::UI::ResistanceFactorsPage::Show(const DesignStandard &s) {
  // The two drained edits read the same function at two angles, so they differ only for a standard
  // whose factor depends on the angle.
  drained1_->SetNumber(s.FactorOnDrainedResistance(DesignStandard::fos_threshold1));
  drained2_->SetNumber(s.FactorOnDrainedResistance(DesignStandard::fos_threshold2));
  undrained_->SetNumber(s.FactorOnUndrainedResistance());
  // Asked for at a length of zero, so if a standard's gradient varies with that length, only this
  // one value appears.
  minActive_->SetNumber(s.MinActivePrGradient(Length_t(0.0)));
  std::unique_ptr<FosMethod> fos(s.CreateFosMethod());
  fos_->SetSelObject(fos.get());
}

void DesignStandard::UI::ResistanceFactorsPage::Refresh() { Show(GetStandard()); }

// ------------------------------------------------------------ geometry

DesignStandard::UI::GeometricFactorsPage::GeometricFactorsPage(DesignStandard::UI *sheet, bool withMinimum)
    : PropertyPage(sheet, 1006),
      overdig_(new OverdigComboBox(this, 601, withMinimum)),
      softened_(new QuantityEdit<Length_t>(this, 611)) {
  new UnitBuddy(this, 612, softened_, new QuantityUIHelper<Length_t>(sheet->UsesSIUnits()));
}

void DesignStandard::UI::GeometricFactorsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  Range(softened_, 0, kInf);
}

void DesignStandard::UI::GeometricFactorsPage::Refresh() {
  // The page owns the new strategy object just until the end of this function; the box needs it
  // only to select the matching kind.
  std::unique_ptr<Overdig> overdig(GetStandard().CreateOverdig());
  overdig_->SetSelObject(overdig.get());
  softened_->SetNumber(GetStandard().SoftenedFormation());
}

// ------------------------------------------------------------ structural factors

DesignStandard::UI::StructuralFactorsPage::StructuralFactorsPage(DesignStandard::UI *sheet)
    : PropertyPage(sheet, 1007),
      bending_(new RatioEdit(this, 700)),
      shear_(new RatioEdit(this, 710)),
      singleShort_(new RatioEdit(this, 731)),
      singleLong_(new RatioEdit(this, 732)),
      multiShort_(new RatioEdit(this, 741)),
      multiLong_(new RatioEdit(this, 742)) {}

void DesignStandard::UI::StructuralFactorsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  for (RatioEdit *e : {bending_, shear_, singleShort_, singleLong_, multiShort_, multiLong_}) Range(e, 1, kInf);
}

void DesignStandard::UI::StructuralFactorsPage::Refresh() {
  const DesignStandard &s = GetStandard();
  bending_->SetNumber(s.FactorOnBendingMoment());
  shear_->SetNumber(s.FactorOnShearForce());
  // The flag selects the short (true) or long (false) value and must agree with the edit's name.
  singleShort_->SetNumber(s.FactorOnSinglePropForce(true));
  singleLong_->SetNumber(s.FactorOnSinglePropForce(false));
  multiShort_->SetNumber(s.FactorOnMultiPropForce(true));
  multiLong_->SetNumber(s.FactorOnMultiPropForce(false));
}

// ------------------------------------------------------------ equilibrium

DesignStandard::UI::EquilibriumPage::EquilibriumPage(DesignStandard::UI *sheet)
    : PropertyPage(sheet, 1009),
      safe_(new TRadioButton(this, 900)),
      failure_(new TRadioButton(this, 901)),
      maximised_(new TRadioButton(this, 902)) {
  // All three buttons share one handler, because a click that turns one on also turns another off
  // and both texts change.
  for (int id : {900, 901, 902}) SetNotify(id, BN_CLICKED, [this] { ShowTexts(); });
}

void DesignStandard::UI::EquilibriumPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // The base set-up disables only edits and combo boxes, so the radio buttons need this step of
  // their own.
  for (int id : {900, 901, 902}) EnableControl(id, false);
  ShowTexts();
}

void DesignStandard::UI::EquilibriumPage::Check(DesignStandard::EquilibriumType type) {
  // Clearing all three first leaves exactly one on, whatever was checked before. For AtFailure,
  // button 901 ends up on, text 904 is shown and 903 and 905 are hidden.
  for (TRadioButton *b : {safe_, failure_, maximised_}) b->SetCheck(0);
  switch (type) {
    case DesignStandard::MaximisedSafetyFactors: maximised_->SetCheck(1); break;
    case DesignStandard::AtFailure: failure_->SetCheck(1); break;
    // Any other value falls back to the safe button, matching the fallback in Checked.
    default: safe_->SetCheck(1); break;
  }
  // Updates the texts directly instead of relying on a click notification from SetCheck.
  ShowTexts();
}

DesignStandard::EquilibriumType DesignStandard::UI::EquilibriumPage::Checked() const {
  if (maximised_->GetCheck() == 1) return DesignStandard::MaximisedSafetyFactors;
  if (failure_->GetCheck() == 1) return DesignStandard::AtFailure;
  // Also the answer when no button is on, so the result is a valid type even before Check has run.
  return DesignStandard::MinimumSafeEmbedment;
}

void DesignStandard::UI::EquilibriumPage::ShowTexts() {
  // Check may be called before the page has a window; SetupWindow brings the texts into line
  // later.
  if (!IsWindow()) return;
  ShowControl(903, safe_->GetCheck() == 1);
  ShowControl(904, failure_->GetCheck() == 1);
  ShowControl(905, maximised_->GetCheck() == 1);
}

void DesignStandard::UI::EquilibriumPage::Refresh() { Check(GetStandard().GetEquilibriumType()); }
