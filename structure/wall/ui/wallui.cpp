// The wall sheet, its page base, and the Dimensions, Section (display
// only), Material and Soil-structure Interface pages that every wall
// shares.
#include "wallui.h"

#include <QComboBox>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "exceptions.h"
#include "propsheet.h"
#include "stress.h"
#include "uiconst.h"
#include "unitbuddy.h"
#include "walldll.h"

using Length = Wall::Length;

namespace {

// The first entry whose text begins with prefix, letter case ignored (the
// combo box's select-by-text); -1 for none and for an empty prefix.
int FindPrefix(const TComboBox &box, const std::string &prefix) {
  // An empty prefix would match the first entry, whatever it is.
  if (prefix.empty()) return -1;
  auto lower = [](std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values that
    // plain char can give to accented letters.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
  };
  const std::string want = lower(prefix);
  for (int i = 0; i < box.GetCount(); ++i)
    if (lower(box.GetItemText(i)).compare(0, want.size(), want) == 0) return i;
  return -1;
}

std::string SelectedText(const TComboBox &box) {
  const int i = box.GetSelIndex();
  return i < 0 ? std::string() : box.GetItemText(i);
}

}  // namespace

// ---- MaterialBox

MaterialBox::MaterialBox(TWindow *parent, int id, unsigned, TModule *module) : TComboBox(parent, id, module) {}

MaterialBox::MaterialBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style,
                         unsigned textLimit, TModule *module)
    : TComboBox(parent, id, x, y, w, h, style, textLimit, module) {}

MaterialBox::~MaterialBox() = default;

// The list is filled here from the stored materials. Add does not touch the list, so materials
// have to be added before the window is set up, as the material pages do in their constructors.
void MaterialBox::SetupWindow() {
  TComboBox::SetupWindow();
  for (const auto &entry : materials_) AddString(entry.first.c_str());
  SetSelIndex(-1);
}

void MaterialBox::Add(Material *material) {
  // Ownership is taken first, so the material is freed even if a later step throws.
  std::unique_ptr<Material> owned(material);
  if (!owned) return;
  const std::string text = owned->Type();
  materials_.emplace(text, std::move(owned));
}

// A null material or a type without an entry leaves the present selection as it is.
void MaterialBox::Select(const Material *material) {
  if (!material) return;
  const int i = FindPrefix(*this, material->Type());
  if (i >= 0) SetSelIndex(i);
}

// The pointer stays the box's property, so whoever puts the material into a wall must clone it. A
// text without a stored material gives null.
Material *MaterialBox::GetSelection() const {
  auto it = materials_.find(SelectedText(*this));
  return it == materials_.end() ? nullptr : it->second.get();
}

// ---- InterfaceComboBox

InterfaceComboBox::InterfaceComboBox(TWindow *parent, int id, unsigned, TModule *module)
    : TComboBox(parent, id, module) {
  // Held by plain pointer and deleted in the destructor; the wall receives clones.
  interfaces_.push_back(new CustomSoilStructureInterface);
}

InterfaceComboBox::~InterfaceComboBox() {
  for (SoilStructureInterface *i : interfaces_) delete i;
}

void InterfaceComboBox::SetupWindow() {
  TComboBox::SetupWindow();
  // Has to be the first entry: Select picks index 0 for a wall without an interface.
  AddString(WallString(WallStrings::AsSpecifiedText).c_str());
  AddInterfaceName add(*this);
  for (SoilStructureInterface *i : interfaces_) add(i);
  SetSelIndex(-1);
}

void InterfaceComboBox::Select(const SoilStructureInterface *interface) {
  if (!interface) {
    SetSelIndex(0);
    return;
  }
  const int i = FindPrefix(*this, interface->Name());
  if (i >= 0) SetSelIndex(i);
}

// Returns a new clone that the caller owns, unlike MaterialBox::GetSelection. An entry that
// matches no stored interface, such as the "as specified" one, gives null, which stands for no
// interface in the wall.
SoilStructureInterface *InterfaceComboBox::GetSelection() const {
  MatchInterface match(SelectedText(*this));
  for (SoilStructureInterface *i : interfaces_)
    if (match(i)) return i->Clone();
  return nullptr;
}

// ---- the sheet

Wall::UI::UI(Wall &wall, const Params &params, TWindow *parent)
    : EngineeringObject::UI(wall, params, parent, 1000, WallDLL::Instance()), wall_(wall) {}

Wall::UI::~UI() = default;

void Wall::UI::SetupMiddlePages() {
  Add(WallString(WallStrings::DimensionsPage).c_str(), new DimensionsPage(this), true);
  // The step that differs between most kinds: each supplies its own section page here, while the
  // pages around it are shared.
  SetupSectionPage();
  Add(WallString(WallStrings::MaterialLabel).c_str(), new MaterialPage(this), true);
  Add(WallString(WallStrings::InterfaceLabel).c_str(), new InterfacePage(this), true);
}

Wall::UI::BasePage::BasePage(Wall::UI *sheet, TResId resId)
    : PropertyPage(sheet, resId, WallDLL::Instance()), sheet_(sheet) {}

Wall::UI::BasePage::~BasePage() = default;

// The stored defaults are loaded into a clone, so the wall being edited is not touched by showing
// them. The clone is of the wall's own kind, which lets the kinds' pages cast it down to read
// their own sizes.
std::unique_ptr<Wall> Wall::UI::BasePage::DefaultsClone() const {
  std::unique_ptr<EngineeringObject> clone(GetWall().Clone());
  clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
  return std::unique_ptr<Wall>(dynamic_cast<Wall *>(clone.release()));
}

// ---- Dimensions

Wall::UI::DimensionsPage::DimensionsPage(Wall::UI *sheet)
    : BasePage(sheet, 1005),
      depth_(new DepthEdit(this, 5050, sheet->GetDatum())),
      upstand_(new QuantityEdit<Length>(this, 210)),
      total_(new QuantityEdit<Length>(this, 220)) {
  const bool si = sheet->UsesSIUnits();
  new UnitBuddy(this, 5052, depth_, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, 212, upstand_, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, 222, total_, new QuantityUIHelper<Length>(si));
  // The total is recomputed both by its enabler and by each change to one of the two edits it adds
  // up.
  SetEnabler(220, &DimensionsPage::CeTotalLength);
  SetNotify(5050, EN_CHANGE, [this] { UpdateTotal(); });
  SetNotify(210, EN_CHANGE, [this] { UpdateTotal(); });
}

Wall::UI::DimensionsPage::~DimensionsPage() = default;

void Wall::UI::DimensionsPage::SetupWindow() {
  BasePage::SetupWindow();
  const Wall &wall = GetWall();
  depth_->SetNumber(wall.Height());
  // The range bounds the depth; the zero rule is tested on the depth too,
  // also while the edit shows levels.
  depth_->SetValidator(new NumValidator<Length>(Wall::min_height, Wall::max_height, WallStrings::ToeDepthMsg, false,
                                                nullptr));
  upstand_->SetNumber(wall.Upstand());
  // An upstand of zero is allowed, unlike a depth of zero: the wall may end level with its datum.
  upstand_->SetValidator(
      new NumValidator<Length>(Length(0.0), Wall::max_height, WallStrings::UpstandMsg, true, nullptr));
  // Called once both edits are filled, so that the first total shown is their full sum.
  UpdateTotal();
}

// Keeps the total disabled and also computes it: a depth of 8 m and an upstand of 1 m show 9 m. If
// either edit is empty the total is emptied too, rather than counting the missing part as 0.
void Wall::UI::DimensionsPage::CeTotalLength(TCommandEnabler &ce) {
  ce.Enable(false);
  if (!total_->IsWindow()) return;
  if (!depth_->GetText().empty() && !upstand_->GetText().empty())
    total_->SetNumber(depth_->GetNumber() + upstand_->GetNumber());
  else
    total_->SetText("");
}

// Runs the enabler by hand, so that the total follows the typing without waiting for the framework
// to call it.
void Wall::UI::DimensionsPage::UpdateTotal() {
  if (!IsWindow()) return;
  TCommandEnabler ce(220);
  CeTotalLength(ce);
}

// The total is not stored; it follows from the two values that are.
bool Wall::UI::DimensionsPage::SaveData() {
  return Guarded([&] {
    GetWall().Height(depth_->GetNumber());
    GetWall().Upstand(upstand_->GetNumber());
    return true;
  });
}

void Wall::UI::DimensionsPage::LoadDefaults() {
  Guarded([&] {
    std::unique_ptr<Wall> clone = DefaultsClone();
    depth_->SetNumber(clone->Height());
    upstand_->SetNumber(clone->Upstand());
    return true;
  });
}

// ---- Section (display only)

Wall::UI::SectionPage::SectionPage(Wall::UI *sheet, TResId resId)
    : BasePage(sheet, resId),
      area_(new QuantityEdit<Length>(this, 330)),
      inertia_(new QuantityEdit<Quantity<0, 3, 0>>(this, 340)),
      modulus_(new QuantityEdit<Quantity<0, 2, 0>>(this, 350)) {
  // Area, inertia and modulus are per length of wall, so each has a helper with units of its own
  // kind instead of the general one.
  const bool si = sheet->UsesSIUnits();
  new UnitBuddy(this, 332, area_, new AreaPerLengthUIHelper(si));
  new UnitBuddy(this, 342, inertia_, new SecondMomentOfAreaPerLengthUIHelper(si));
  new UnitBuddy(this, 352, modulus_, new MomentOfAreaPerLengthUIHelper(si));
}

Wall::UI::SectionPage::~SectionPage() = default;

void Wall::UI::SectionPage::DisableProperties() {
  area_->EnableWindow(false);
  inertia_->EnableWindow(false);
  modulus_->EnableWindow(false);
}

void Wall::UI::SectionPage::ShowProperties(const Wall &wall) {
  area_->SetNumber(wall.Area());
  inertia_->SetNumber(wall.Inertia());
  modulus_->SetNumber(wall.SectionModulus());
}

// Blank edits tell that there is no valid value; a zero would look like a result.
void Wall::UI::SectionPage::ClearProperties() {
  area_->SetText("");
  inertia_->SetText("");
  modulus_->SetText("");
}

void Wall::UI::SectionPage::SetupWindow() {
  BasePage::SetupWindow();
  DisableProperties();
  // A wall read from a file with a size its kind refuses (a secant wall
  // spaced wider than its piles) still opens, so that it can be mended.
  try {
    ShowProperties(GetWall());
  } catch (const TXOwl &) {
    ClearProperties();
  }
}

void Wall::UI::SectionPage::LoadDefaults() {
  Guarded([&] {
    // The temporary clone lives until the end of this statement, so the reference passed on stays
    // valid throughout the call.
    ShowProperties(*DefaultsClone());
    return true;
  });
}

// ---- Material

Wall::UI::MaterialPage::MaterialPage(Wall::UI *sheet)
    : BasePage(sheet, 1006),
      box_(new MaterialBox(this, 600, 0)),
      density_(new QuantityEdit<Density_t>(this, 302)),
      modulus_(new QuantityEdit<Modulus_t>(this, 620)) {
  const bool si = sheet->UsesSIUnits();
  new UnitBuddy(this, 304, density_, new QuantityUIHelper<Density_t>(si));
  new UnitBuddy(this, 622, modulus_, new ModulusUIHelper(si));
  // The box gets its own copy, so the wall's material and the box's entry can be replaced or freed
  // independently. Added here in the constructor, it is there when the window's set-up fills the
  // list.
  if (const Material *m = sheet->GetWall().GetMaterial()) box_->Add(m->Clone());
}

Wall::UI::MaterialPage::~MaterialPage() = default;

// The limits belong to the material, so this has to run again whenever another material is shown
// or chosen.
void Wall::UI::MaterialPage::SetRanges(const Material &material) {
  density_->SetValidator(new NumValidator<Density_t>(material.MinDensity(), material.MaxDensity(),
                                                     WallStrings::DensityMsg, false, nullptr));
  modulus_->SetValidator(new NumValidator<Modulus_t>(material.MinYoungsModulus(), material.MaxYoungsModulus(),
                                                     WallStrings::YoungsModulusMsg, false, nullptr));
}

void Wall::UI::MaterialPage::ShowMaterial(const Wall &wall) {
  // Selecting the material must not look like a pick: the custom wall's handler would replace the
  // wall's material in the middle of showing it.
  quiet_ = true;
  box_->Select(wall.GetMaterial());
  quiet_ = false;
  density_->SetNumber(wall.Density());
  modulus_->SetNumber(wall.YoungsModulus());
  // Without a material the validators stay as they are, since there is nothing to take limits
  // from.
  if (const Material *m = wall.GetMaterial()) SetRanges(*m);
}

void Wall::UI::MaterialPage::SetupWindow() {
  quiet_ = true;
  BasePage::SetupWindow();
  quiet_ = false;
  // The kind of wall fixes its material; the custom wall's page enables the box again after this
  // set-up.
  box_->EnableWindow(false);
  ShowMaterial(GetWall());
}

// Stores the two numbers alone. A change of material, possible on the custom wall's page, has
// already been made at the pick.
bool Wall::UI::MaterialPage::SaveData() {
  return Guarded([&] {
    GetWall().Density(density_->GetNumber());
    GetWall().YoungsModulus(modulus_->GetNumber());
    return true;
  });
}

void Wall::UI::MaterialPage::LoadDefaults() {
  Guarded([&] {
    ShowMaterial(*DefaultsClone());
    return true;
  });
}

// ---- Soil-structure Interface

Wall::UI::InterfacePage::InterfacePage(Wall::UI *sheet)
    : BasePage(sheet, 1008), box_(new InterfaceComboBox(this, 800, 0)), ratioLabel_(new TStatic(this, 801)) {
  // Rows of the template: each row's active edit, then its passive one.
  for (int c = 0; c < 2; ++c) {
    // Row ids are 3 apart, with the active edit first: 802 and 803, 805 and 806, 808 and 809, 811
    // and 812. Index 0 is active and index 1 passive here and in the loops that show and save the
    // values.
    friction_[c] = new QuantityEdit<Ratio_t>(this, 802 + c);
    drained_[c] = new QuantityEdit<Ratio_t>(this, 805 + c);
    undrained_[c] = new QuantityEdit<Ratio_t>(this, 808 + c);
    limit_[c] = new QuantityEdit<Pressure_t>(this, 811 + c);
  }
  // Only the passive limit has a unit drop-down; the active one stays in
  // the working pressure unit.
  new UnitBuddy(this, 813, limit_[1], new QuantityUIHelper<Pressure_t>(sheet->UsesSIUnits()));
  SetNotify(800, CBN_SELCHANGE, [this] { CBNSelchangeInterface(); });
  // The label 801 and everything up to 815 share one enabler, because the whole block applies to a
  // custom interface alone.
  for (int id = 801; id <= 815; ++id) SetEnabler(id, &InterfacePage::CeCustomInterface);
}

Wall::UI::InterfacePage::~InterfacePage() = default;

// Any interface that is not a custom one, null included, shows zeros. The order of states must
// match the edit arrays, active then passive.
void Wall::UI::InterfacePage::ShowInterface(const SoilStructureInterface *interface) {
  quiet_ = true;
  box_->Select(interface);
  quiet_ = false;
  const auto *custom = dynamic_cast<const CustomSoilStructureInterface *>(interface);
  const ActiveFailure active;
  const PassiveFailure passive;
  const FailureState *states[2] = {&active, &passive};
  for (int c = 0; c < 2; ++c) {
    friction_[c]->SetNumber(custom ? custom->FrictionRatio(*states[c]) : Ratio_t(0.0));
    drained_[c]->SetNumber(custom ? custom->DrainedAdhesionRatio(*states[c]) : Ratio_t(0.0));
    undrained_[c]->SetNumber(custom ? custom->UndrainedAdhesionRatio(*states[c]) : Ratio_t(0.0));
    limit_[c]->SetNumber(custom ? custom->AdhesionLimit(*states[c]) : Pressure_t(0.0));
  }
  for (int c = 0; c < 2; ++c) {
    // The three ratios run from 0 to 1 with zero accepted; the adhesion limit has no upper bound.
    for (auto *edit : {friction_[c], drained_[c], undrained_[c]})
      edit->SetValidator(new NumValidator<double>(0.0, 1.0, 0, true, nullptr));
    limit_[c]->SetValidator(new NumValidator<Pressure_t>(Pressure_t(0.0), Pressure_t(HUGE_VAL), 0, true, nullptr));
  }
}

void Wall::UI::InterfacePage::SetupWindow() {
  quiet_ = true;
  BasePage::SetupWindow();
  quiet_ = false;
  ShowInterface(GetWall().GetInterface());
  // The rows are shown or hidden according to the wall's interface, so this has to wait until the
  // page has its window.
  UpdateRows();
}

void Wall::UI::InterfacePage::CBNSelchangeInterface() {
  if (quiet_ || !IsWindow()) return;
  // The clone from the box goes straight to the wall, null for "as specified". The edits keep the
  // numbers they show, and SaveData later writes them into the new custom interface.
  GetWall().SetInterface(box_->GetSelection());
  UpdateRows();
}

void Wall::UI::InterfacePage::CeCustomInterface(TCommandEnabler &ce) {
  ce.Enable(dynamic_cast<const CustomSoilStructureInterface *>(GetWall().GetInterface()) != nullptr);
}

// Asks the enabler about each id and hides the control when the answer is no, where the
// framework's pass would just disable it. It reads the wall's interface, so it must run after
// SetInterface.
void Wall::UI::InterfacePage::UpdateRows() {
  if (!IsWindow()) return;
  for (int id = 801; id <= 815; ++id) {
    TCommandEnabler ce(id);
    CeCustomInterface(ce);
    ShowControl(*this, id, ce.IsEnabled());
  }
}

bool Wall::UI::InterfacePage::SaveData() {
  auto *custom = dynamic_cast<CustomSoilStructureInterface *>(GetWall().GetInterface());
  // Without a custom interface the rows are hidden and there is nowhere to store their numbers, so
  // the page has nothing to refuse.
  if (!custom) return true;
  return Guarded([&] {
    const ActiveFailure active;
    const PassiveFailure passive;
    const FailureState *states[2] = {&active, &passive};
    // Each value is stored per failure state, so the same four setters run once for active and
    // once for passive.
    for (int c = 0; c < 2; ++c) {
      custom->FrictionRatio(friction_[c]->GetNumber(), *states[c]);
      custom->DrainedAdhesionRatio(drained_[c]->GetNumber(), *states[c]);
      custom->UndrainedAdhesionRatio(undrained_[c]->GetNumber(), *states[c]);
      custom->AdhesionLimit(limit_[c]->GetNumber(), *states[c]);
    }
    return true;
  });
}
