/*
 * Builds the property sheet in which a soil is edited, with pages for classification, weights,
 * effective stress and, for cohesive soils, total stress. A page fills its controls from the
 * sheet's soil in SetupWindow and writes them back in SaveData, which returns false to refuse.
 * Class, state, fissures and failure state are written as soon as they are clicked, because the
 * allowed ranges and the use of cohesion depend on them; RefreshRanges then renews the validators
 * of the pages that have a window. Loading defaults changes the fields but not the soil.
 */
#include "soilui.h"

#include <locale>
#include <memory>
#include <sstream>
#include <vector>

#include <QWidget>

#include "exceptions.h"
#include "numvalid.h"
#include "prompter.h"
#include "propsheet.h"
#include "quantityuihelper.h"
#include "soildll.h"
#include "uiconst.h"
#include "unitbuddy.h"

namespace {
// Each number ties a control object to its place in the page's dialog, so the two must change
// together. The label numbers have no control object here; they serve to hide or grey a label
// along with its field.
enum : int {
  IdClass = 200,
  IdFissured = 201,
  IdState = 202,
  IdWeightMode = 301,
  IdDensityMode = 302,
  IdDryWeight = 310,
  IdDryWeightUnits = 312,
  IdWetWeight = 313,
  IdWetWeightUnits = 315,
  IdDryDensity = 320,
  IdDryDensityUnits = 322,
  IdWetDensity = 323,
  IdWetDensityUnits = 325,
  IdFriction = 410,
  IdCohesion = 420,
  IdCohesionLabel = 421,
  IdCohesionUnits = 422,
  IdPoisson = 432,
  IdCritical = 450,
  IdPeak = 451,
  IdStrength = 500,
  IdStrengthUnits = 502,
  IdIncrease = 510,
  IdRate = 520,
  IdRateLabel = 521,
  IdRateUnits = 522,
  IdDepth = 5020,
  IdDepthLabel = 5021,
  IdDepthUnits = 5022,
};
// Numbers of message texts: the first two go to the validators, the last two are loaded when dry
// exceeds wet.
enum : unsigned { RangeMsg = 750, WarnMsg = 751, WeightOrderMsg = 752, DensityOrderMsg = 753 };

// Makes a validator with two nested ranges, to be given in rising order. For a peak friction of
// 20, 28, 42, 50 the value 35 passes, 45 brings a question and 55 is refused. The flag zero says
// whether 0 may be entered: cohesion and strength increase allow it, weights, densities, friction
// and strength do not.
template <class Q>
NumWarnValidator<Q> *Ranges(const Q &extMin, const Q &normMin, const Q &normMax, const Q &extMax, bool zero,
                            const char *units = nullptr) {
  return new NumWarnValidator<Q>(extMin, normMin, normMax, extMax, RangeMsg, WarnMsg, zero, units);
}

// "19 kN/m^3": the value in the output unit of the unit system.
template <class Q>
std::string Shown(const Q &q, bool si) {
  std::ostringstream os;
  // Fixes the decimal point whatever the program's global locale is.
  os.imbue(std::locale::classic());
  os << InOutputUnits(q, si);
  return os.str();
}

// Replaces each occurrence of key. The search goes on behind the inserted value, so a value that
// contains the key cannot make it loop. The key must not be empty, as an empty text is found at
// every position.
void Replace(std::string &text, const std::string &key, const std::string &value) {
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
}

// Tries the control object first and then the bare widget, which is how the labels are reached. A
// number unknown to the page is passed over.
void EnableControl(TDialog &page, int id, bool enable) {
  if (TWindow *w = page.ChildWithId(id)) w->EnableWindow(enable);
  else if (QWidget *q = page.GetDlgItem(id)) q->setEnabled(enable);
}
}  // namespace

// One setting for all soil sheets: the density page opens in this mode and updates it after a
// successful save.
bool Soil::UI::InputWeights = true;

// ---- sheets

Soil::UI::UI(Soil &soil, const Params &params, TWindow *parent)
    : EngineeringObject::UI(soil, params, parent, 1000, SoilDLL::Instance()), soil_(&soil) {}

// The order of the Add calls is the order of the tabs. The pointers are kept so that a change on
// one page can reach the others.
void Soil::UI::SetupMiddlePages() {
  classification_ = new ClassificationPage(this);
  density_ = new DensityPage(this);
  effStress_ = new EffStressPage(this);
  Add(SoilString(1002).c_str(), classification_, true);
  Add(SoilString(1003).c_str(), density_, true);
  Add(SoilString(1004).c_str(), effStress_, true);
}

// A page without a window yet is left out without loss, since its SetupWindow sets the ranges from
// the soil as it is by then. The null tests cover a call before the pages exist.
void Soil::UI::RefreshRanges() {
  if (density_ && density_->IsWindow()) density_->RefreshRanges();
  if (effStress_ && effStress_->IsWindow()) effStress_->RefreshRanges();
}

// Changes the soil first, as the ranges are read from it. Errors pass through to the page that
// called, which shows them.
void Soil::UI::SetClass(unsigned i) {
  soil_->Class(i);
  RefreshRanges();
}

void Soil::UI::SetState(unsigned i) {
  soil_->State(i);
  RefreshRanges();
}

// Both pointers, soil_ in the base and cohesive_ here, lead to the same object; the second saves a
// cast wherever the strength is needed.
CohesiveSoil::UI::UI(CohesiveSoil &soil, const Params &params, TWindow *parent)
    : Soil::UI(soil, params, parent), cohesive_(&soil) {}

// The base adds its pages first, which puts Total Stress behind Effective Stress.
void CohesiveSoil::UI::SetupMiddlePages() {
  Soil::UI::SetupMiddlePages();
  totalStress_ = new TotalStressPage(this);
  Add(SoilString(1005).c_str(), totalStress_, true);
}

void CohesiveSoil::UI::RefreshRanges() {
  Soil::UI::RefreshRanges();
  if (totalStress_ && totalStress_->IsWindow()) totalStress_->RefreshRanges();
}

// ---- Classification

Soil::UI::ClassificationPage::ClassificationPage(Soil::UI *sheet)
    : PropertyPage(sheet, 1002, SoilDLL::Instance()), sheet_(sheet) {
  class_ = new TListBox(this, IdClass);
  state_ = new TListBox(this, IdState);
  fissured_ = new TCheckBox(this, IdFissured);
  SetNotify(IdClass, LBN_SELCHANGE, [this] { LbnClassChange(); });
  SetNotify(IdState, LBN_SELCHANGE, [this] { LbnStateChange(); });
  SetEnabler(IdFissured, &ClassificationPage::CeFissured);
}

void Soil::UI::ClassificationPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // Selecting an entry by code also notifies the page. Without this guard the change handler would
  // run before the fissured box is set, read it as clear and wipe the flag from the soil.
  filling_ = true;
  const Soil &soil = sheet_->GetSoil();
  try {
    // The descriptors come as a new vector that the caller must free. Their order is the numbering
    // of the classes, so a list index can be used directly as a class, and likewise for the
    // states.
    std::unique_ptr<std::vector<std::string>> classes(soil.ClassDescriptors());
    for (const std::string &text : *classes) class_->AddString(text.c_str());
    class_->SetSelIndex(static_cast<int>(soil.Class()));
    std::unique_ptr<std::vector<std::string>> states(soil.StateDescriptors());
    for (const std::string &text : *states) state_->AddString(text.c_str());
    state_->SetSelIndex(static_cast<int>(soil.State()));
  } catch (const TXOwl &e) {
    // The page still opens after a failure, with whatever had been listed so far.
    MessageBox(e.what(), nullptr, MB_OK);
  }
  fissured_->SetCheck(soil.IsFissured() ? 1 : 0);
  filling_ = false;
  UpdateFissured();
}

// An index below 0 means that nothing is selected, and it must not be cast to unsigned.
void Soil::UI::ClassificationPage::LbnClassChange() {
  if (filling_ || class_->GetSelIndex() < 0) return;
  try {
    sheet_->SetClass(static_cast<unsigned>(class_->GetSelIndex()));
    // The flag follows at once: a class or state that cannot be fissured
    // clears it, so that the other pages see the cohesion it allows.
    sheet_->GetSoil().SetFissured(fissured_->GetCheck() == 1);
    // SetClass has already refreshed once, but before the flag was set. The flag can turn the
    // cohesion on or off, so the ranges are read again.
    sheet_->RefreshRanges();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  // Runs after an error too, so the box matches whatever state the soil is left in.
  UpdateFissured();
}

// Same sequence as for the class: the state also has a say in whether the soil can be fissured and
// has cohesion.
void Soil::UI::ClassificationPage::LbnStateChange() {
  if (filling_ || state_->GetSelIndex() < 0) return;
  try {
    sheet_->SetState(static_cast<unsigned>(state_->GetSelIndex()));
    // The flag follows at once: a class or state that cannot be fissured
    // clears it, so that the other pages see the cohesion it allows.
    sheet_->GetSoil().SetFissured(fissured_->GetCheck() == 1);
    sheet_->RefreshRanges();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  UpdateFissured();
}

void Soil::UI::ClassificationPage::CeFissured(TCommandEnabler &ce) { ce.Enable(sheet_->GetSoil().CanBeFissured()); }

// Puts the question to CeFissured, so the rule stands in one place, and hides the box instead of
// greying it. The tick is kept while hidden: going from class 4 to 1 and back to 4 sets the flag
// again.
void Soil::UI::ClassificationPage::UpdateFissured() {
  if (!IsWindow()) return;
  TCommandEnabler ce(IdFissured);
  CeFissured(ce);
  ShowControl(*this, IdFissured, ce.IsEnabled());
}

// Writes class and state before the flag, because those two decide whether the flag can be set.
bool Soil::UI::ClassificationPage::SaveData() {
  Soil &soil = sheet_->GetSoil();
  try {
    if (class_->GetSelIndex() >= 0) soil.Class(static_cast<unsigned>(class_->GetSelIndex()));
    if (state_->GetSelIndex() >= 0) soil.State(static_cast<unsigned>(state_->GetSelIndex()));
    // Always: a class that cannot be fissured clears the flag, which would
    // otherwise stay set unseen and take the effective cohesion away.
    soil.SetFissured(fissured_->GetCheck() == 1);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
  return true;
}

// ---- Density/Weight

Soil::UI::DensityPage::DensityPage(Soil::UI *sheet) : PropertyPage(sheet, 1003, SoilDLL::Instance()), sheet_(sheet) {
  TModule *module = SoilDLL::Instance();
  const bool si = sheet->UsesSIUnits();
  weightButton_ = new TRadioButton(this, IdWeightMode);
  densityButton_ = new TRadioButton(this, IdDensityMode);
  wetWeight_ = new QuantityEdit<Weight_t>(this, IdWetWeight, 0, module);
  // The unit buddies are not kept in members; the page is their parent and holds them as children.
  new UnitBuddy(this, IdWetWeightUnits, wetWeight_, new QuantityUIHelper<Weight_t>(si), module);
  dryWeight_ = new QuantityEdit<Weight_t>(this, IdDryWeight, 0, module);
  new UnitBuddy(this, IdDryWeightUnits, dryWeight_, new QuantityUIHelper<Weight_t>(si), module);
  wetDensity_ = new QuantityEdit<Density>(this, IdWetDensity, 0, module);
  new UnitBuddy(this, IdWetDensityUnits, wetDensity_, new QuantityUIHelper<Density>(si), module);
  dryDensity_ = new QuantityEdit<Density>(this, IdDryDensity, 0, module);
  new UnitBuddy(this, IdDryDensityUnits, dryDensity_, new QuantityUIHelper<Density>(si), module);
  SetNotify(IdWeightMode, BN_CLICKED, [this] { ShowMode(); });
  SetNotify(IdDensityMode, BN_CLICKED, [this] { ShowMode(); });
  // Each field is paired with its counterpart, wet with wet and dry with dry, in both directions.
  SetNotify(IdWetWeight, EN_CHANGE, [this] { WeightChanged(wetWeight_, wetDensity_); });
  SetNotify(IdDryWeight, EN_CHANGE, [this] { WeightChanged(dryWeight_, dryDensity_); });
  SetNotify(IdWetDensity, EN_CHANGE, [this] { DensityChanged(wetDensity_, wetWeight_); });
  SetNotify(IdDryDensity, EN_CHANGE, [this] { DensityChanged(dryDensity_, dryWeight_); });
}

void Soil::UI::DensityPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Soil &soil = sheet_->GetSoil();
  weightButton_->SetCheck(InputWeights ? 1 : 0);
  densityButton_->SetCheck(InputWeights ? 0 : 1);
  // All four fields get the soil's own values. Without the guard, setting a weight would recompute
  // its density from the digits shown in the field.
  updating_ = true;
  wetWeight_->SetNumber(soil.WetWeight());
  dryWeight_->SetNumber(soil.DryWeight());
  wetDensity_->SetNumber(soil.WetDensity());
  dryDensity_->SetNumber(soil.DryDensity());
  updating_ = false;
  try {
    RefreshRanges();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  ShowMode();
}

// Renews the hidden pair as well, since a click can bring it to the front at any time without
// another refresh.
void Soil::UI::DensityPage::RefreshRanges() {
  const Soil &soil = sheet_->GetSoil();
  wetWeight_->SetValidator(Ranges(soil.ExtMinWetWeight(), soil.NormMinWetWeight(), soil.NormMaxWetWeight(),
                                  soil.ExtMaxWetWeight(), false));
  dryWeight_->SetValidator(Ranges(soil.ExtMinDryWeight(), soil.NormMinDryWeight(), soil.NormMaxDryWeight(),
                                  soil.ExtMaxDryWeight(), false));
  wetDensity_->SetValidator(Ranges(soil.ExtMinWetDensity(), soil.NormMinWetDensity(), soil.NormMaxWetDensity(),
                                   soil.ExtMaxWetDensity(), false));
  dryDensity_->SetValidator(Ranges(soil.ExtMinDryDensity(), soil.NormMinDryDensity(), soil.NormMaxDryDensity(),
                                   soil.ExtMaxDryDensity(), false));
}

// Changes visibility and nothing else; no conversion is needed because the hidden pair has
// followed each change.
void Soil::UI::DensityPage::ShowMode() {
  const bool weights = weightButton_->GetCheck() == 1;
  for (int id : {IdWetWeight, IdWetWeightUnits, IdDryWeight, IdDryWeightUnits}) ShowControl(*this, id, weights);
  for (int id : {IdWetDensity, IdWetDensityUnits, IdDryDensity, IdDryDensityUnits}) ShowControl(*this, id, !weights);
}

// Carries a typed weight over to the hidden density: 19 kN/m3 becomes 1937.46 kg/m3. The mode test
// lets the visible pair alone drive the other.
void Soil::UI::DensityPage::WeightChanged(QuantityEdit<Weight_t> *from, QuantityEdit<Density> *to) {
  if (updating_ || weightButton_->GetCheck() != 1) return;
  // Setting the other field raises its own change notice; the guard stops that from writing a
  // rounded value back here.
  updating_ = true;
  to->SetNumber(WeightToDensity(from->GetNumber()));
  updating_ = false;
}

// The mirror image for density mode: 1900 kg/m3 becomes about 18.63 kN/m3.
void Soil::UI::DensityPage::DensityChanged(QuantityEdit<Density> *from, QuantityEdit<Weight_t> *to) {
  if (updating_ || densityButton_->GetCheck() != 1) return;
  updating_ = true;
  to->SetNumber(DensityToWeight(from->GetNumber()));
  updating_ = false;
}

bool Soil::UI::DensityPage::SaveData() {
  const Weight_t wet = wetWeight_->GetNumber();
  const Weight_t dry = dryWeight_->GetNumber();
  const bool weights = weightButton_->GetCheck() == 1;
  // Tests the weights in both modes, as they follow the densities. Equal values pass. Doing this
  // before the soil is touched lets the message quote the quantity the user sees, for example 2000
  // over 1900 kg/m^3.
  if (dry > wet) {
    const bool si = sheet_->UsesSIUnits();
    std::string text = SoilString(weights ? WeightOrderMsg : DensityOrderMsg);
    if (weights) {
      // The leading percent sign keeps the two keys apart: "%SATURATED" does not occur inside
      // "%UNSATURATED", so neither replacement can spoil the other.
      Replace(text, "%UNSATURATED", Shown(dry, si));
      Replace(text, "%SATURATED", Shown(wet, si));
    } else {
      Replace(text, "%UNSATURATED", Shown(dryDensity_->GetNumber(), si));
      Replace(text, "%SATURATED", Shown(wetDensity_->GetNumber(), si));
    }
    MessageBeep(MB_ICONHAND);
    MessageBox(text.c_str(), nullptr, MB_OK | MB_ICONHAND);
    return false;
  }
  try {
    // Both weights go in one call, so the soil never has to hold a new dry weight beside an old,
    // smaller wet one.
    sheet_->GetSoil().Weight(dry, wet);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
  // Reached after a successful save; a refused one leaves the mode for later sheets as it was.
  InputWeights = weights;
  return true;
}

void Soil::UI::DensityPage::LoadDefaults() {
  try {
    // The defaults are loaded into a copy and shown from there, so the soil keeps its values until
    // the page is saved.
    std::unique_ptr<EngineeringObject> object(sheet_->GetSoil().Clone());
    object->LoadDefaults(EngineeringObject::UI::RegistryKey());
    const Soil &clone = dynamic_cast<const Soil &>(*object);
    updating_ = true;
    dryWeight_->SetNumber(clone.DryWeight());
    wetWeight_->SetNumber(clone.WetWeight());
    dryDensity_->SetNumber(clone.DryDensity());
    wetDensity_->SetNumber(clone.WetDensity());
    updating_ = false;
  } catch (const TXOwl &e) {
    // The guard must be released here too, or the fields would stop following each other after a
    // failed load.
    updating_ = false;
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ---- Effective Stress

Soil::UI::EffStressPage::EffStressPage(Soil::UI *sheet)
    : PropertyPage(sheet, 1004, SoilDLL::Instance()), sheet_(sheet) {
  TModule *module = SoilDLL::Instance();
  friction_ = new DoubleEdit(this, IdFriction, 0, module);
  cohesion_ = new QuantityEdit<Pressure>(this, IdCohesion, 0, module);
  new UnitBuddy(this, IdCohesionUnits, cohesion_, new QuantityUIHelper<Pressure>(sheet->UsesSIUnits()), module);
  poisson_ = new QuantityEdit<Ratio>(this, IdPoisson, 0, module);
  peak_ = new TRadioButton(this, IdPeak);
  critical_ = new TRadioButton(this, IdCritical);
  SetNotify(IdPeak, BN_CLICKED, [this] { BNClickedPeak(); });
  SetNotify(IdCritical, BN_CLICKED, [this] { BNClickedCritical(); });
}

void Soil::UI::EffStressPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Soil &soil = sheet_->GetSoil();
  peak_->SetCheck(soil.IsPeak() ? 1 : 0);
  critical_->SetCheck(soil.IsPeak() ? 0 : 1);
  // The friction field is a plain number in degrees; SaveData turns it back into an Angle.
  friction_->SetNumber(soil.Friction().Degrees());
  AfterEntering();
  poisson_->SetNumber(soil.PoissonsRatio());
  // These limits are constants that do not depend on class or state, so they are set once here and
  // not in RefreshRanges. The false refuses a ratio of 0 even though the range may start there.
  poisson_->SetValidator(new NumWarnValidator<Ratio>(Soil::min_poissons_ratio, Soil::warn_min_poissons_ratio,
                                                     Soil::warn_max_poissons_ratio, Soil::max_poissons_ratio,
                                                     RangeMsg, WarnMsg, false, ""));
}

// Brings the cohesion controls in line with the soil's present class, state and fissures. Without
// cohesion the field shows 0 and is greyed, but the value stored in the soil is not changed.
void Soil::UI::EffStressPage::AfterEntering() {
  const Soil &soil = sheet_->GetSoil();
  const bool has = soil.HasCohesion();
  cohesion_->SetNumber(has ? soil.Cohesion() : Pressure(0.0));
  try {
    RefreshRanges();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  for (int id : {IdCohesion, IdCohesionLabel, IdCohesionUnits}) EnableControl(*this, id, has);
}

// The friction limits also depend on the failure state: for a sand in state 0 they are 20 to 50
// deg at peak and 24 to 40 deg at critical state.
void Soil::UI::EffStressPage::RefreshRanges() {
  const Soil &soil = sheet_->GetSoil();
  friction_->SetValidator(Ranges(soil.ExtMinFriction().Degrees(), soil.NormMinFriction().Degrees(),
                                 soil.NormMaxFriction().Degrees(), soil.ExtMaxFriction().Degrees(), false, "deg"));
  if (soil.HasCohesion())
    cohesion_->SetValidator(Ranges(soil.ExtMinCohesion(), soil.NormMinCohesion(), soil.NormMaxCohesion(),
                                   soil.ExtMaxCohesion(), true));
  else
    cohesion_->SetValidator(nullptr);
}

// Sets the state at the click and not on saving, because the friction limits are read from the
// soil straight afterwards.
void Soil::UI::EffStressPage::BNClickedPeak() {
  try {
    sheet_->GetSoil().SetFailureState(Soil::Peak);
    RefreshRanges();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// A friction of 45 deg that merely raised a question at peak is refused from here on; the number
// itself is left for the user to correct.
void Soil::UI::EffStressPage::BNClickedCritical() {
  try {
    sheet_->GetSoil().SetFailureState(Soil::CriticalState);
    RefreshRanges();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

bool Soil::UI::EffStressPage::SaveData() {
  Soil &soil = sheet_->GetSoil();
  try {
    soil.Friction(Angle(friction_->GetNumber()));
    // Skipped when cohesion does not count, so the displayed 0 does not overwrite the stored
    // value.
    if (soil.HasCohesion()) soil.Cohesion(cohesion_->GetNumber());
    // The clicks have normally set this already; here the buttons have the last word.
    soil.SetFailureState(peak_->GetCheck() == 1 ? Soil::Peak : Soil::CriticalState);
    soil.PoissonsRatio(poisson_->GetNumber());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
  return true;
}

void Soil::UI::EffStressPage::LoadDefaults() {
  try {
    // Uses a copy, as on the density page, so nothing reaches the soil before a save.
    std::unique_ptr<EngineeringObject> object(sheet_->GetSoil().Clone());
    object->LoadDefaults(EngineeringObject::UI::RegistryKey());
    const Soil &clone = dynamic_cast<const Soil &>(*object);
    friction_->SetNumber(clone.Friction().Degrees());
    cohesion_->SetNumber(clone.Cohesion());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ---- Total Stress

CohesiveSoil::UI::TotalStressPage::TotalStressPage(CohesiveSoil::UI *sheet)
    : PropertyPage(sheet, 1005, SoilDLL::Instance()), sheet_(sheet) {
  TModule *module = SoilDLL::Instance();
  const bool si = sheet->UsesSIUnits();
  strength_ = new QuantityEdit<Pressure>(this, IdStrength, 0, module);
  new UnitBuddy(this, IdStrengthUnits, strength_, new QuantityUIHelper<Pressure>(si), module);
  increase_ = new TCheckBox(this, IdIncrease);
  rate_ = new QuantityEdit<Weight_t>(this, IdRate, 0, module);
  new UnitBuddy(this, IdRateUnits, rate_, new QuantityUIHelper<Weight_t>(si), module);
  // The depth field also needs the sheet's datum, unlike the other quantities, because a depth is
  // counted from a level.
  depth_ = new DepthEdit(this, IdDepth, sheet->GetDatum(), 0, module);
  new UnitBuddy(this, IdDepthUnits, depth_, new QuantityUIHelper<Length>(si), module);
  SetNotify(IdIncrease, BN_CLICKED, [this] { ShowIncrease(); });
}

void CohesiveSoil::UI::TotalStressPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const CohesiveSoil &soil = sheet_->GetCohesiveSoil();
  strength_->SetNumber(soil.Strength());
  // The soil has no separate flag for an increase: a rate above 0 means there is one. At 0 the
  // stored level has no meaning, so the depth field starts at 0 as well.
  const bool increases = soil.StrengthIncrease().Value() > 0;
  increase_->SetCheck(increases ? 1 : 0);
  rate_->SetNumber(increases ? soil.StrengthIncrease() : Weight_t(0.0));
  depth_->SetNumber(increases ? soil.StrengthDatum() : Length(0.0));
  try {
    RefreshRanges();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  ShowIncrease();
}

// The strength must be above 0, while a rate of 0 is allowed and simply means no increase.
void CohesiveSoil::UI::TotalStressPage::RefreshRanges() {
  const CohesiveSoil &soil = sheet_->GetCohesiveSoil();
  strength_->SetValidator(Ranges(soil.ExtMinStrength(), soil.NormMinStrength(), soil.NormMaxStrength(),
                                 soil.ExtMaxStrength(), false));
  rate_->SetValidator(Ranges(soil.ExtMinStrengthIncrease(), soil.NormMinStrengthIncrease(),
                             soil.NormMaxStrengthIncrease(), soil.ExtMaxStrengthIncrease(), true));
}

void CohesiveSoil::UI::TotalStressPage::ShowIncrease() {
  const bool on = increase_->GetCheck() == 1;
  for (int id : {IdRate, IdRateLabel, IdRateUnits, IdDepth, IdDepthLabel, IdDepthUnits}) ShowControl(*this, id, on);
  // The depth field's own companion is not in the list of numbers above and may be absent, so it
  // is handled separately.
  if (DepthBuddy *b = depth_->GetDepthBuddy()) b->ShowWindow(on ? SW_SHOW : SW_HIDE);
}

// The box decides, not the fields: with 2 kN/m3 from 1.5 m still in the hidden fields, a cleared
// box saves 0 for both.
bool CohesiveSoil::UI::TotalStressPage::SaveData() {
  const bool on = increase_->GetCheck() == 1;
  const Length depth = on ? depth_->GetNumber() : Length(0.0);
  const Weight_t rate = on ? rate_->GetNumber() : Weight_t(0.0);
  try {
    // Strength, rate and depth belong together and are handed over in one call; if the soil
    // refuses them, the page reports it and stays.
    sheet_->GetCohesiveSoil().Strength(strength_->GetNumber(), rate, depth);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
  return true;
}

void CohesiveSoil::UI::TotalStressPage::LoadDefaults() {
  try {
    std::unique_ptr<EngineeringObject> object(sheet_->GetCohesiveSoil().Clone());
    object->LoadDefaults(EngineeringObject::UI::RegistryKey());
    // Clone returns the general base type, so a cast is needed to reach the strength values.
    const auto &clone = dynamic_cast<const CohesiveSoil &>(*object);
    strength_->SetNumber(clone.Strength());
    rate_->SetNumber(clone.StrengthIncrease());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
