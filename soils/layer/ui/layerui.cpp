/*
 * Lets the user edit a layer's soil, geometry, tension crack and limiting method on three pages of
 * a property sheet. SetupMiddlePages creates the pages, each of which fills its controls from the
 * sheet's layer in SetupWindow and writes them back in SaveData. A setter's exception is turned
 * into a message box and a false return. The Coefficients page also acts earlier: a new choice
 * replaces the layer's method at once, and SaveData adds the four custom numbers. What the edits
 * show or hide therefore follows the layer's present method, not the state of the list.
 */
#include "layerui.h"

#include <cmath>
#include <memory>

#include "atrestcoeffs.h"
#include "exceptions.h"
#include "layerdll.h"
#include "limitingcoeffs.h"
#include "numvalid.h"
#include "propsheet.h"
#include "soil.h"
#include "uiconst.h"
#include "unitbuddy.h"

namespace {
// These ids must match the controls of the dialog templates. The four crack buttons count up from
// IdCrackNone, so 300 to 303 are taken.
enum : int {
  IdSoil = 200,
  IdDip = 220,
  IdOCR = 230,
  IdRigid = 310,
  IdThickness = 5120,
  IdThicknessUnits = 5122,
  IdCrackNone = 300,
  IdChooser = 400,
  IdAtRestLabel = 451,
  IdAtRestChooser = 450,
  IdK0 = 460,
  IdK0Label = 461,
};
// In the order Ka, Kac, Kp, Kpc, which edits_ shares. Each edit's label has the id one higher, for
// example 411 for 410.
const int CustomEditIds[4] = {410, 420, 430, 440};

// Messages for the two validators whose lower bound is excluded; the others pass 0.
enum : unsigned { ThicknessMsg = 707, KaMsg = 708 };
}  // namespace

// The sheet keeps a reference, so the layer must outlive it.
Layer::UI::UI(Layer &layer, const Params &params, TWindow *parent)
    : EngineeringObject::UI(layer, params, parent, 1000, LayerDLL::Instance()), layer_(layer) {}

void Layer::UI::SetupMiddlePages() {
  properties_ = new PropertiesPage(this);
  crack_ = new TensionCrackPage(this);
  coefficients_ = new CoefficientsPage(this);
  // The order of the Add calls is the order of the tabs. Each caption's string number equals the
  // number of the page's dialog.
  Add(LayerString(1008).c_str(), properties_, true);
  Add(LayerString(1011).c_str(), crack_, true);
  Add(LayerString(1012).c_str(), coefficients_, true);
}

void Layer::UI::SaveCustomCoeffs(const Ratio &Ka, const Ratio &Kac, const Ratio &Kp, const Ratio &Kpc) {
  auto *custom = dynamic_cast<CustomCoeffs *>(layer_.GetLimitingCoeffs());
  if (!custom) return;
  custom->Ka(Ka);
  custom->Kac(Kac);
  custom->Kp(Kp);
  custom->Kpc(Kpc);
}

void Layer::UI::SaveCustomK0(const Ratio &K0) {
  if (auto *custom = dynamic_cast<CustomK0 *>(layer_.GetAtRestCoeffs())) custom->K0(K0);
}

// ---- Properties

void Layer::UI::PropertiesPage::SoilComboBox::AddName::operator()(const Soil *soil) {
  box_.AddString(soil->Name().c_str());
}

bool Layer::UI::PropertiesPage::SoilComboBox::MatchName::operator()(const Soil *soil) {
  return soil->Name() == name_;
}

// The names are copied into the box once, here, so every soil must have been offered before the
// window is created.
void Layer::UI::PropertiesPage::SoilComboBox::SetupWindow() {
  TComboBox::SetupWindow();
  AddName add(*this);
  for (const Soil *soil : soils_) add(soil);
  // Nothing is chosen until the layer's soil is selected.
  SetSelIndex(-1);
  if (soils_.empty()) EnableWindow(false);
}

void Layer::UI::PropertiesPage::SoilComboBox::Select(const Soil *soil) {
  if (!soil) return;
  // Starting at -1 searches the whole list. A soil that is not offered gives a negative index and
  // leaves the selection as it was.
  int index = FindExactString(soil->Name(), -1);
  if (index >= 0) SetSelIndex(index);
}

const Soil *Layer::UI::PropertiesPage::SoilComboBox::Selected() const {
  int index = GetSelIndex();
  if (index < 0) return nullptr;
  // The way back from item to soil goes by name, not by position, so it does not depend on the box
  // keeping the order of soils_.
  MatchName match(GetItemText(index));
  for (const Soil *soil : soils_)
    if (match(soil)) return soil;
  return nullptr;
}

Layer::UI::PropertiesPage::PropertiesPage(Layer::UI *sheet)
    : PropertyPage(sheet, 1008, LayerDLL::Instance()), sheet_(sheet) {
  TModule *module = LayerDLL::Instance();
  soil_ = new SoilComboBox(this, IdSoil);
  // A drained layer may have any soil, any other layer only a cohesive one. The casts below also
  // drop the objects that are not soils, such as other layers.
  const bool drained = dynamic_cast<DrainedLayer *>(&sheet->GetLayer()) != nullptr;
  for (EngineeringObject *o : sheet->GetObjects()) {
    const Soil *soil = drained ? dynamic_cast<const Soil *>(o) : dynamic_cast<const CohesiveSoil *>(o);
    if (soil) soil_->Offer(soil);
  }
  thickness_ = new QuantityEdit<Length>(this, IdThickness, 0, module);
  // The unit control works on the thickness edit, which therefore has to be created before it.
  new UnitBuddy(this, IdThicknessUnits, thickness_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()), module);
  // The false excludes the lower bound: a thickness must be above zero, with no upper limit.
  thickness_->SetValidator(new NumValidator<Length>(Length(0.0), Length(HUGE_VAL), ThicknessMsg, false, nullptr));
  dip_ = new DoubleEdit(this, IdDip, 0, module);
  dip_->SetValidator(new NumValidator<double>(-Layer::max_dip.Degrees(), Layer::max_dip.Degrees(), 0, true, "deg"));
  ocr_ = new QuantityEdit<Ratio>(this, IdOCR, 0, module);
  ocr_->SetValidator(new NumValidator<Ratio>(Layer::min_OCR, Ratio(HUGE_VAL), 0, true, nullptr));
  rigid_ = new TCheckBox(this, IdRigid, module);
}

// Leaves the soil alone, because LoadDefaults also calls this with a clone and must not disturb
// the soil selected.
void Layer::UI::PropertiesPage::Show(const Layer &layer) {
  thickness_->SetNumber(layer.Thickness());
  dip_->SetNumber(layer.Dip().Degrees());
  ocr_->SetNumber(layer.OCR());
  rigid_->SetCheck(layer.IsRigid() ? 1 : 0);
}

void Layer::UI::PropertiesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Layer &layer = sheet_->GetLayer();
  Show(layer);
  // Comes after the base set-up, since the soil box clears its selection when it fills itself.
  soil_->Select(layer.GetSoil());
}

bool Layer::UI::PropertiesPage::SaveData() {
  Layer &layer = sheet_->GetLayer();
  try {
    layer.Thickness(thickness_->GetNumber());
    // The edit holds degrees and Angle is built from degrees: -4 entered is a dip of -4 degrees.
    layer.Dip(Angle(dip_->GetNumber()));
    layer.OCR(ocr_->GetNumber());
    layer.SetRigid(rigid_->GetCheck() == 1);
    // No soil chosen (none offered, say) leaves the layer without one:
    // SetSoil refuses null.
    if (const Soil *soil = soil_->Selected()) layer.SetSoil(soil);
    else layer.ClearSoil();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
  return true;
}

void Layer::UI::PropertiesPage::LoadDefaults() {
  try {
    // The defaults are loaded into a clone, so the layer itself stays unchanged until SaveData. If
    // loading throws, Show is not reached and the fields keep their contents.
    std::unique_ptr<EngineeringObject> clone(sheet_->GetLayer().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<const Layer &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ---- Tension crack

Layer::UI::TensionCrackPage::TensionCrackPage(Layer::UI *sheet)
    : PropertyPage(sheet, 1011, LayerDLL::Instance()), sheet_(sheet) {
  for (int i = 0; i < 4; ++i) buttons_[i] = new TRadioButton(this, IdCrackNone + i);
}

void Layer::UI::TensionCrackPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // The state's number is also the button's index, so exactly one button is checked for states 0
  // to 3.
  const int state = sheet_->GetLayer().TensionCrack();
  for (int i = 0; i < 4; ++i) buttons_[i]->SetCheck(i == state ? 1 : 0);
}

bool Layer::UI::TensionCrackPage::SaveData() {
  // Flooded is the result when none of the first three buttons is checked, so the fourth is never
  // queried.
  int state = 3;
  for (int i = 0; i < 3; ++i)
    if (buttons_[i]->GetCheck() == 1) {
      state = i;
      break;
    }
  try {
    sheet_->GetLayer().SetCrack(static_cast<Layer::CrackState>(state));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
  return true;
}

// ---- Coefficients

Layer::UI::CoefficientsPage::CoefficientsPage(Layer::UI *sheet)
    : PropertyPage(sheet, 1012, LayerDLL::Instance()), sheet_(sheet) {
  TModule *module = LayerDLL::Instance();
  chooser_ = new LimitingCoeffsComboBox(this, IdChooser, 0, module);
  chooser_->AddStandardEntry();
  chooser_->AddCustom();
  for (int i = 0; i < 4; ++i) edits_[i] = new QuantityEdit<Ratio>(this, CustomEditIds[i], 0, module);
  // The ranges of CustomCoeffs.
  edits_[0]->SetValidator(new NumValidator<Ratio>(Ratio(0.0), Ratio(3.0), KaMsg, false, nullptr));
  // These three ranges include both bounds: a Kac of 0 and a Kp of 15 pass.
  edits_[1]->SetValidator(new NumValidator<Ratio>(Ratio(0.0), Ratio(2.85), 0, true, nullptr));
  edits_[2]->SetValidator(new NumValidator<Ratio>(Ratio(1.0), Ratio(15.0), 0, true, nullptr));
  edits_[3]->SetValidator(new NumValidator<Ratio>(Ratio(0.0), Ratio(10.0), 0, true, nullptr));
  // The handler is in place before the list is filled, which is why filling_ starts out true.
  SetNotify(IdChooser, CBN_SELCHANGE, [this] { CbnSelChange(); });
}

void Layer::UI::CoefficientsPage::SetupWindow() {
  // Filling and selecting the list report selection changes, which must
  // not replace the layer's method.
  filling_ = true;
  PropertyPage::SetupWindow();
  const LimitingCoeffs *method = sheet_->GetLayer().GetLimitingCoeffs();
  // A layer without a method of its own passes null here, which selects the standard entry.
  chooser_->SetSelObject(method);
  const CustomCoeffs defaults;
  const auto *custom = dynamic_cast<const CustomCoeffs *>(method);
  // For a method other than custom the edits get the default values, so they are ready if the user
  // switches to custom later. The reference may point to the local defaults object and is valid in
  // this function only.
  const LimitingCoeffs &shown = custom ? static_cast<const LimitingCoeffs &>(*custom) : defaults;
  edits_[0]->SetNumber(shown.Ka());
  edits_[1]->SetNumber(shown.Kac());
  edits_[2]->SetNumber(shown.Kp());
  edits_[3]->SetNumber(shown.Kpc());
  // The at-rest method is not edited here.
  for (int id : {IdAtRestLabel, IdAtRestChooser, IdK0, IdK0Label}) ShowControl(*this, id, false);
  filling_ = false;
  ShowCustomEdits();
}

void Layer::UI::CoefficientsPage::CbnSelChange() {
  if (filling_) return;
  const LimitingCoeffs *chosen = chooser_->GetSelObject();
  // The chooser keeps its prototypes, so the layer is given a copy. For the standard entry the
  // null leaves the layer without a method. The edits are not refilled: numbers typed before
  // switching away and back are still there for SaveData.
  sheet_->GetLayer().SetLimitingCoeffs(chosen ? chosen->Clone() : nullptr);
  ShowCustomEdits();
}

void Layer::UI::CoefficientsPage::ShowCustomEdits() {
  const bool custom = dynamic_cast<const CustomCoeffs *>(sheet_->GetLayer().GetLimitingCoeffs()) != nullptr;
  for (int id : CustomEditIds) {
    ShowControl(*this, id, custom);
    // The label goes with its edit: 410 with 411, up to 440 with 441.
    ShowControl(*this, id + 1, custom);
  }
}

bool Layer::UI::CoefficientsPage::SaveData() {
  // For any other method the hidden edits hold numbers that mean nothing to the layer, so the page
  // reports success without reading them.
  if (!dynamic_cast<const CustomCoeffs *>(sheet_->GetLayer().GetLimitingCoeffs())) return true;
  try {
    sheet_->SaveCustomCoeffs(edits_[0]->GetNumber(), edits_[1]->GetNumber(), edits_[2]->GetNumber(),
                             edits_[3]->GetNumber());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
  return true;
}
