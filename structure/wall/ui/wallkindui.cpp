// The sheets of the wall kinds and their Section pages: the sheet pile
// wall's range and section, the bored pile walls' diameter and spacing,
// the diaphragm wall's panel thickness, and the custom wall's typed
// section and free choice of material.
#include <QComboBox>
#include <QTimer>

#include <cmath>
#include <memory>

#include "exceptions.h"
#include "uiconst.h"
#include "unitbuddy.h"
#include "walldll.h"
#include "wallui.h"

using Length = Wall::Length;

// ---- CreateUI of the kinds

EngineeringObject::Sheet *SheetPileWall::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  // The sheet works on this wall itself, not on a copy, so what the page handlers set reaches it
  // while the sheet is still open.
  return new SheetPileWall::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *BoredPileWall::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  return new BoredPileWall::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *DiaphragmWall::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  return new DiaphragmWall::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *CustomWall::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                               bool si, TWindow *parent) {
  return new CustomWall::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

namespace {

std::string SelectedText(const TComboBox &box) {
  const int i = box.GetSelIndex();
  return i < 0 ? std::string() : box.GetItemText(i);
}

// Selects the entry of exactly this text, or none.
void SelectText(TComboBox &box, const std::string &text) {
  // A range with an unknown key has an empty entry, which an empty text could match; it selects
  // nothing instead.
  box.SetSelIndex(text.empty() ? -1 : box.FindExactString(text, -1));
}

// Handles a picked list item as an edit of the box's text, once the box
// shows the item: the notification goes to the page after the pick.
void PostEditChange(TWindow &page, int id) {
  // The window, not the page, is captured and also serves as the timer's context: Qt drops the
  // call if the window is destroyed first. With a delay of 0 the call runs when control is back in
  // the event loop, by which time the box shows the picked text.
  QWidget *w = page.GetHandle();
  if (!w) return;
  // Only while the page still has its window.
  QTimer::singleShot(0, w, [w, id] {
    if (TWindow *p = TWindow::FromWidget(w); p && p->GetHandle() == w) p->EvCommand(id, CBN_EDITCHANGE);
  });
}

}  // namespace

// ---- sheet pile walls

SheetPileWall::UI::UI(SheetPileWall &wall, const Params &params, TWindow *parent)
    : Wall::UI(wall, params, parent), sheet_pile_(wall) {}

SheetPileWall::UI::~UI() = default;

void SheetPileWall::UI::SetupSectionPage() {
  Add(WallString(WallStrings::SectionLabel).c_str(), new SectionPage(this), true);
}

SheetPileWall::UI::SectionPage::SectionPage(SheetPileWall::UI *sheet)
    : Wall::UI::SectionPage(sheet, 1012),
      kind_(sheet),
      ranges_(new PileTypeBox(this, 510, 0)),
      sections_(new PileSectionBox(this, 520, 0)) {
  SetNotify(510, CBN_SELCHANGE, [this] { CBNSelchangeRange(); });
  SetNotify(520, CBN_SELCHANGE, [this] { CBNSelchangeSection(); });
}

SheetPileWall::UI::SectionPage::~SectionPage() = default;

// Setting the selections must not count as a pick by the user: the handlers would replace the
// wall's section, which is usually the very one being shown. The range is selected first, then the
// second list is filled with that range's names and searched for the section's own.
void SheetPileWall::UI::SectionPage::ShowSection(const SheetPileSection &section) {
  quiet_ = true;
  SelectText(*ranges_, PileTypeBox::RangeText(section.ClassName()));
  try {
    sections_->Populate(&section);
    SelectText(*sections_, section.Name());
  } catch (...) {
    // Populate can throw on a database error; with quiet_ left on, the page would ignore later
    // picks.
    quiet_ = false;
    throw;
  }
  quiet_ = false;
}

// Calls BasePage's set-up instead of the shared section page's, so that reading the properties and
// reading the database fail into the same handler and give one message. The ranges are filled
// before ShowSection, which looks up the section's range in that list.
void SheetPileWall::UI::SectionPage::SetupWindow() {
  quiet_ = true;
  try {
    BasePage::SetupWindow();
    DisableProperties();
    ranges_->Fill();
    ShowProperties(GetWall());
    quiet_ = false;
    // A new wall may have no section yet; both boxes then stay without a selection.
    if (const SheetPileSection *section = kind_->GetSheetPileWall().Section()) ShowSection(*section);
  } catch (const Exception &e) {
    // No property is shown rather than a zero.
    ClearProperties();
    MessageBox(e.what(), nullptr, MB_OK);
    SelectText(*ranges_, "");
  }
  quiet_ = false;
}

// Chooses the class by the text shown in the range box. Any text but the two named ranges, an
// empty one included, gives a custom section. Without a name the class's default section is made.
// The new object is handed on to the wall by the callers.
SheetPileSection *SheetPileWall::UI::SectionPage::MakeSection(const std::string *name) const {
  const std::string range = SelectedText(*ranges_);
  if (range == WallString(WallStrings::OstrelRangeName)) return name ? new Ostrel(*name) : new Ostrel;
  if (range == WallString(WallStrings::BrannockRangeName)) return name ? new Brannock(*name) : new Brannock;
  return name ? new CustomSheetPileSection(*name) : new CustomSheetPileSection;
}

// A new range takes effect at once: the wall gets that range's default section, and ShowSection
// then lists the range and selects that default. If the database or the properties fail, the wall
// keeps the new section and the properties are blanked.
void SheetPileWall::UI::SectionPage::CBNSelchangeRange() {
  if (quiet_ || !IsWindow() || ranges_->GetSelIndex() < 0) return;
  SheetPileWall &wall = kind_->GetSheetPileWall();
  wall.SetPileSection(MakeSection(nullptr));
  try {
    ShowSection(*wall.Section());
    ShowProperties(wall);
  } catch (const Exception &) {
    ClearProperties();
  }
}

// The range box still tells which class to build, and the picked name which section of it. Both
// boxes already show the pick, so just the properties are refreshed.
void SheetPileWall::UI::SectionPage::CBNSelchangeSection() {
  if (quiet_ || !IsWindow() || sections_->GetSelIndex() < 0) return;
  SheetPileWall &wall = kind_->GetSheetPileWall();
  const std::string name = SelectedText(*sections_);
  wall.SetPileSection(MakeSection(&name));
  try {
    ShowProperties(wall);
  } catch (...) {
    ClearProperties();
  }
}

// The handlers have already stored the section in the wall, so what is left to check is that there
// is one. The base's part runs first in either case, but its result counts only when a section is
// present.
bool SheetPileWall::UI::SectionPage::SaveData() {
  const bool base = Wall::UI::SectionPage::SaveData();
  if (!kind_->GetSheetPileWall().Section()) {
    MessageBox(WallString(WallStrings::NoSectionMsg).c_str(), nullptr, MB_OK);
    return false;
  }
  return base;
}

void SheetPileWall::UI::SectionPage::LoadDefaults() {
  // The class defaults of a sheet pile wall hold no section: the wall's
  // own is shown again.
  SheetPileWall &wall = kind_->GetSheetPileWall();
  if (!wall.Section()) return;
  Guarded([&] {
    // The clone is complete before SetPileSection is entered, so the wall can let go of its old
    // section while taking the copy.
    wall.SetPileSection(wall.Section()->Clone());
    ShowSection(*wall.Section());
    ShowProperties(wall);
    return true;
  });
}

// ---- bored pile walls

BoredPileWall::UI::UI(BoredPileWall &wall, const Params &params, TWindow *parent)
    : Wall::UI(wall, params, parent), bored_(wall) {}

BoredPileWall::UI::~UI() = default;

void BoredPileWall::UI::SetupSectionPage() {
  Add(WallString(WallStrings::SectionLabel).c_str(), new SectionPage(this), true);
}

BoredPileWall::UI::SectionPage::SectionPage(BoredPileWall::UI *sheet)
    : Wall::UI::SectionPage(sheet, 1010),
      kind_(sheet),
      diameter_(new BoredPileComboBox(this, 5110, 0)),
      spacing_(new QuantityEdit<Length>(this, 5090)) {
  // The diameter's drop-down is limited to mm and in by its helper; the spacing's uses the general
  // length helper.
  new UnitBuddy(this, 5112, diameter_, new BoxLengthHelper(sheet->UsesSIUnits()));
  new UnitBuddy(this, 5092, spacing_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
  SetNotify(5110, CBN_EDITCHANGE, [this] { CBNEditchangeDiameter(); });
  SetNotify(5110, CBN_SELCHANGE, [this] { CBNSelchangeDiameter(); });
  SetNotify(5090, EN_CHANGE, [this] { ENChangeSpacing(); });
}

BoredPileWall::UI::SectionPage::~SectionPage() = default;

// The permitted spacing depends on the diameter, so the validator is replaced whenever the
// diameter is set up or edited.
void BoredPileWall::UI::SectionPage::SetSpacingRange(const Length &diameter) {
  const BoredPileWall &wall = kind_->GetBoredPileWall();
  spacing_->SetValidator(new NumValidator<Length>(wall.MinSpacing(diameter), wall.MaxSpacing(diameter),
                                                  WallStrings::SpacingMsg, false, nullptr));
}

// quiet_ stays on until both edits are filled. Otherwise writing the diameter could run
// ENChangeSpacing while the spacing is still empty and size the wall with a spacing of 0. The base
// set-up comes first and shows the section's properties.
void BoredPileWall::UI::SectionPage::SetupWindow() {
  quiet_ = true;
  Wall::UI::SectionPage::SetupWindow();
  const BoredPileWall &wall = kind_->GetBoredPileWall();
  diameter_->SetLimits(BoredPileWall::min_diameter, BoredPileWall::max_diameter);
  diameter_->SetNumber(wall.Diameter(), "%g");
  spacing_->SetNumber(wall.Spacing());
  SetSpacingRange(wall.Diameter());
  quiet_ = false;
}

// Serves edits of the diameter too, because Size takes the two values as a pair. A half-typed
// number may be refused; the properties are then blanked without a message, so that typing can go
// on.
void BoredPileWall::UI::SectionPage::ENChangeSpacing() {
  if (quiet_ || !IsWindow()) return;
  BoredPileWall &wall = kind_->GetBoredPileWall();
  try {
    wall.Size(diameter_->GetNumber(), spacing_->GetNumber());
    ShowProperties(wall);
  } catch (...) {
    ClearProperties();
  }
}

void BoredPileWall::UI::SectionPage::CBNEditchangeDiameter() {
  if (quiet_ || !IsWindow()) return;
  ENChangeSpacing();
  // Done after the sizing and whether or not the wall accepted it: the spacing's range has to
  // follow the new diameter even while the old spacing does not fit it.
  SetSpacingRange(diameter_->GetNumber());
}

// The box's text may still be the old one during this notification, so the pick is passed on as a
// later text edit, which ends in CBNEditchangeDiameter. Without a selected item there is nothing
// to pass on.
void BoredPileWall::UI::SectionPage::CBNSelchangeDiameter() {
  if (quiet_ || !IsWindow() || diameter_->GetSelIndex() < 0) return;
  PostEditChange(*this, 5110);
}

bool BoredPileWall::UI::SectionPage::SaveData() {
  // The pair is applied again although typing has already applied it: a last entry that was
  // refused merely blanked the properties, and here the refusal reaches Guarded.
  return Guarded([&] {
    kind_->GetBoredPileWall().Size(diameter_->GetNumber(), spacing_->GetNumber());
    return true;
  });
}

void BoredPileWall::UI::SectionPage::LoadDefaults() {
  // The base shows the properties of the default wall; the two sizes behind them are filled in
  // below.
  Wall::UI::SectionPage::LoadDefaults();
  // Shown only: the wall takes the size on OK, like every default.
  quiet_ = true;
  Guarded([&] {
    std::unique_ptr<Wall> clone = DefaultsClone();
    const auto &bored = dynamic_cast<const BoredPileWall &>(*clone);
    diameter_->SetNumber(bored.Diameter(), "%g");
    spacing_->SetNumber(bored.Spacing());
    return true;
  });
  quiet_ = false;
}

// ---- diaphragm walls

DiaphragmWall::UI::UI(DiaphragmWall &wall, const Params &params, TWindow *parent)
    : Wall::UI(wall, params, parent), diaphragm_(wall) {}

DiaphragmWall::UI::~UI() = default;

void DiaphragmWall::UI::SetupSectionPage() {
  Add(WallString(WallStrings::SectionLabel).c_str(), new SectionPage(this), true);
}

DiaphragmWall::UI::SectionPage::SectionPage(DiaphragmWall::UI *sheet)
    : Wall::UI::SectionPage(sheet, 1011), kind_(sheet), width_(new DiaphragmComboBox(this, 5120, 0)) {
  new UnitBuddy(this, 5122, width_, new BoxLengthHelper(sheet->UsesSIUnits()));
  SetNotify(5120, CBN_EDITCHANGE, [this] { CBNEditchangeWidth(); });
  SetNotify(5120, CBN_SELCHANGE, [this] { CBNSelchangeWidth(); });
}

DiaphragmWall::UI::SectionPage::~SectionPage() = default;

// quiet_ keeps the writing of the width from being taken for an edit, which would set the wall to
// the value just read from it.
void DiaphragmWall::UI::SectionPage::SetupWindow() {
  quiet_ = true;
  Wall::UI::SectionPage::SetupWindow();
  width_->SetNumber(kind_->GetDiaphragmWall().Width(), "%g");
  quiet_ = false;
}

// Each edit goes straight to the wall, so the properties shown belong to the width typed. A
// refused width blanks them instead of raising a message at every keystroke.
void DiaphragmWall::UI::SectionPage::CBNEditchangeWidth() {
  if (quiet_ || !IsWindow()) return;
  DiaphragmWall &wall = kind_->GetDiaphragmWall();
  try {
    wall.Width(width_->GetNumber());
    ShowProperties(wall);
  } catch (...) {
    ClearProperties();
  }
}

// Passed on as a later text edit, as for the bored pile diameter, so that GetNumber reads the
// picked item and not the text before it.
void DiaphragmWall::UI::SectionPage::CBNSelchangeWidth() {
  if (quiet_ || !IsWindow() || width_->GetSelIndex() < 0) return;
  PostEditChange(*this, 5120);
}

// Sets the width once more, so that a value which typing left refused is met here inside Guarded.
bool DiaphragmWall::UI::SectionPage::SaveData() {
  return Guarded([&] {
    kind_->GetDiaphragmWall().Width(width_->GetNumber());
    return true;
  });
}

void DiaphragmWall::UI::SectionPage::LoadDefaults() {
  Wall::UI::SectionPage::LoadDefaults();
  Guarded([&] {
    std::unique_ptr<Wall> clone = DefaultsClone();
    width_->SetNumber(dynamic_cast<const DiaphragmWall &>(*clone).Width(), "%g");
    return true;
  });
}

// ---- custom walls

CustomWall::UI::UI(CustomWall &wall, const Params &params, TWindow *parent)
    : Wall::UI(wall, params, parent), custom_(wall) {}

CustomWall::UI::~UI() = default;

// Replaces the whole sequence of the shared sheet rather than its section hook alone, because the
// material page differs as well. SectionPage and MaterialPage without a prefix are the custom
// wall's own classes; the order of the pages is the shared one.
void CustomWall::UI::SetupMiddlePages() {
  Add(WallString(WallStrings::DimensionsPage).c_str(), new Wall::UI::DimensionsPage(this), true);
  Add(WallString(WallStrings::SectionLabel).c_str(), new SectionPage(this), true);
  Add(WallString(WallStrings::MaterialLabel).c_str(), new MaterialPage(this), true);
  Add(WallString(WallStrings::InterfaceLabel).c_str(), new Wall::UI::InterfacePage(this), true);
}

CustomWall::UI::SectionPage::SectionPage(CustomWall::UI *sheet)
    : Wall::UI::SectionPage(sheet, 1013), kind_(sheet), width_(new QuantityEdit<Length>(this, 5040)) {
  new UnitBuddy(this, 5042, width_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

CustomWall::UI::SectionPage::~SectionPage() = default;

// Used for the wall itself and for a clone holding the defaults, so it reads everything from its
// argument.
void CustomWall::UI::SectionPage::Show(const CustomWall &wall) {
  ShowProperties(wall);
  width_->SetNumber(wall.Width());
}

void CustomWall::UI::SectionPage::SetupWindow() {
  // The page base's set-up only: the three properties stay enabled.
  BasePage::SetupWindow();
  Show(kind_->GetCustomWall());
  // HUGE_VAL leaves the range open above, and the false withholds the zero that the size boxes
  // accept: area, inertia and section modulus must be greater than 0.
  area_->SetValidator(new NumValidator<Length>(Length(0.0), Length(HUGE_VAL), WallStrings::AreaMsg, false, nullptr));
  inertia_->SetValidator(new NumValidator<Quantity<0, 3, 0>>(Quantity<0, 3, 0>(0.0), Quantity<0, 3, 0>(HUGE_VAL),
                                                             WallStrings::InertiaMsg, false, nullptr));
  modulus_->SetValidator(new NumValidator<Quantity<0, 2, 0>>(Quantity<0, 2, 0>(0.0), Quantity<0, 2, 0>(HUGE_VAL),
                                                             WallStrings::ModulusMsg, false, nullptr));
}

// This page has no change handlers, so the typed values reach the wall here and not earlier. They
// are stored one after another; when one is refused, those before it are already set.
bool CustomWall::UI::SectionPage::SaveData() {
  return Guarded([&] {
    CustomWall &wall = kind_->GetCustomWall();
    wall.Width(width_->GetNumber());
    wall.Area(area_->GetNumber());
    wall.Inertia(inertia_->GetNumber());
    wall.SectionModulus(modulus_->GetNumber());
    return true;
  });
}

void CustomWall::UI::SectionPage::LoadDefaults() {
  Guarded([&] {
    std::unique_ptr<Wall> clone = DefaultsClone();
    Show(dynamic_cast<const CustomWall &>(*clone));
    return true;
  });
}

// The base constructor has already added a clone of the wall's own material. Its kind is skipped
// here, so a concrete wall offers its own concrete with its present values plus a default steel
// and a default custom material. A wall without a material gets all three defaults, since the
// casts of a null pointer give null.
CustomWall::UI::MaterialPage::MaterialPage(CustomWall::UI *sheet) : Wall::UI::MaterialPage(sheet) {
  const Material *own = sheet->GetWall().GetMaterial();
  if (!dynamic_cast<const Concrete *>(own)) box_->Add(new Concrete);
  if (!dynamic_cast<const Steel *>(own)) box_->Add(new Steel);
  if (!dynamic_cast<const CustomMaterial *>(own)) box_->Add(new CustomMaterial);
  SetNotify(600, CBN_SELCHANGE, [this] { CBNSelchangeMaterial(); });
}

CustomWall::UI::MaterialPage::~MaterialPage() = default;

void CustomWall::UI::MaterialPage::SetupWindow() {
  Wall::UI::MaterialPage::SetupWindow();
  // Must follow the base set-up, which disables the box for walls whose material is fixed.
  box_->EnableWindow(true);
}

// The chosen material remains the box's property, so the wall gets a clone, at once and not on OK.
// Density and modulus are then shown from the wall, and the validators take the new material's
// ranges; with the old ones, steel values would be tested against concrete's limits.
void CustomWall::UI::MaterialPage::CBNSelchangeMaterial() {
  if (quiet_ || !IsWindow()) return;
  const Material *chosen = box_->GetSelection();
  if (!chosen) return;
  Wall &wall = GetWall();
  wall.SetMaterial(chosen->Clone());
  density_->SetNumber(wall.Density());
  modulus_->SetNumber(wall.YoungsModulus());
  SetRanges(*wall.GetMaterial());
}
