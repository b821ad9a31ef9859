/*
 * Fills the range and section lists from the section database and keeps the size boxes in step
 * with the unit drop-down beside them. The drop-down first announces itself, which stores its
 * address; each later change of unit reads the size in the old unit, rebuilds the list and the
 * validator in the new one and writes the size back. unit_ ties these steps together: numbers are
 * written and read through it, so a size has to be read before SetupList changes it.
 */
#include "wallchoosers.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <cmath>
#include <cstdio>
#include <vector>

#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "numvalid.h"
#include "sheetpilesection.h"
#include "unitbuddy.h"
#include "units.h"
#include "walldll.h"

using Length = Quantity<0, 1, 0>;
using SI = SIUnits<double>;
using IMP = ImperialUnits<double>;

// ---- ranges and sections

PileTypeBox::PileTypeBox(TWindow *parent, int id, unsigned, TModule *module) : TComboBox(parent, id, module) {}

PileTypeBox::PileTypeBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style,
                         unsigned textLimit, TModule *module)
    : TComboBox(parent, id, x, y, w, h, style, textLimit, module) {}

// The sheet pile page turns the shown name back into a section class by comparing texts, so the
// range names must differ from one another.
std::string PileTypeBox::RangeText(const std::string &key) {
  if (key == "Brannock") return WallString(WallStrings::BrannockRangeName);
  if (key == "Ostrel") return WallString(WallStrings::OstrelRangeName);
  if (key == "CustomSheetPileSection") return WallString(WallStrings::CustomRangeName);
  return {};
}

void PileTypeBox::Fill() {
  ClearList();
  // All keys are collected before the first entry is added, so a failed read cannot leave half a
  // list.
  std::vector<std::string> ranges;
  SheetPileSection::GetAvailableSectionRanges(ranges);
  for (const std::string &key : ranges) AddString(RangeText(key).c_str());
  SetSelIndex(-1);
}

PileSectionBox::PileSectionBox(TWindow *parent, int id, unsigned, TModule *module)
    : TComboBox(parent, id, module) {}

PileSectionBox::PileSectionBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style,
                               unsigned textLimit, TModule *module)
    : TComboBox(parent, id, x, y, w, h, style, textLimit, module) {}

void PileSectionBox::Populate(const SheetPileSection *section) {
  ClearList();
  if (!section) return;
  std::vector<std::string> names;
  section->GetAvailableSectionNames(names);
  for (const std::string &name : names) AddString(name.c_str());
  SetSelIndex(-1);
}

// ---- the unit helper

BoxLengthHelper::BoxLengthHelper(bool si) : QuantityUIHelper<Length>(si) {
  // Drops whatever units the base class has put in, so that the two added below are the whole
  // choice.
  RemoveAllUnits();
  AddUnit(SI::mm);
  AddUnit(IMP::in);
}

Length BoxLengthHelper::DefaultSI() const { return SI::mm; }
Length BoxLengthHelper::DefaultImperial() const { return IMP::in; }

// ---- size boxes

SizeComboBox::SizeComboBox(TWindow *parent, int id, unsigned textLimit, TModule *module)
    : ValidatedComboBox(parent, id, textLimit, module), unit_(UnitList<Length>::WorkingUnit()) {
  Bind();
}

SizeComboBox::SizeComboBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style,
                           unsigned textLimit, TModule *module)
    : ValidatedComboBox(parent, id, x, y, w, h, style, textLimit, module), unit_(UnitList<Length>::WorkingUnit()) {
  Bind();
}

SizeComboBox::~SizeComboBox() = default;

void SizeComboBox::Bind() {
  SetMessage(UnitBuddy::HereIAmEvent(), [this](std::uintptr_t w, std::intptr_t l) { return EvSetUnitBuddy(w, l); });
  SetMessage(UnitBuddy::BuddyClickedEvent(),
             [this](std::uintptr_t w, std::intptr_t l) { return EvUnitBuddyClicked(w, l); });
}

// The text is rounded by format, so the exact size is kept beside it. The text is read back from
// the box so that GetNumber compares with what the box really holds.
void SizeComboBox::SetNumber(const Length &size, const char *format) {
  ValidatedComboBox::SetNumber(size.Value() / unit_.Value(), format);
  shownText_ = GetText();
  shownValue_ = size;
}

Length SizeComboBox::GetNumber(char **end) const {
  if (end) *end = nullptr;
  // 0.6 m shown in inches by "%g" reads "23.622", which converts back to 0.5999988 m; while the
  // text is untouched the stored 0.6 m is returned instead.
  if (shownValue_ && GetText() == shownText_) return Length(shownValue_->Value());
  return Length(ValidatedComboBox::GetNumber() * unit_.Value());
}

void SizeComboBox::SetupList() {
  QComboBox *combo = Combo();
  if (!combo || !buddy_) return;
  auto *helper = dynamic_cast<QuantityUIHelper<Length> *>(buddy_->GetHelper());
  // With a helper of another type the box keeps the unit it has.
  if (helper) unit_ = helper->GetCurrentUnit();
  const bool mm = unit_.Value() == SI::mm.Value();
  const std::span<const int> items = mm ? MillimetreItems() : InchItems();
  // Refilling a combo box moves its selection and its text: the page hears
  // of neither, and the text typed stays.
  {
    const QSignalBlocker quiet(combo);
    const QString text = combo->currentText();
    combo->clear();
    const double low = AcceptedMinimum().Value() / unit_.Value(), high = AcceptedMaximum().Value() / unit_.Value();
    for (const int item : items) {
      const double v = item;
      // The margin of one part in 10^9 keeps a size lying exactly on a limit when the division by
      // the unit rounds the wrong way.
      if (v < low * (1 - 1e-9) || v > high * (1 + 1e-9)) continue;
      char buf[16];
      std::snprintf(buf, sizeof buf, "%d", item);
      combo->addItem(QString::fromLatin1(buf));
    }
    // Qt selects the first item added to an empty combo box. Setting -1 undoes that but also
    // clears the edit text, so the saved text goes back last.
    combo->setCurrentIndex(-1);
    combo->setEditText(text);
  }
  AttachValidator();
}

void SizeComboBox::AttachValidator() {
  // The validator compares plain numbers in the box's unit, so its range is stale as soon as unit_
  // changes.
  const double min = Minimum().Value() / unit_.Value(), max = Maximum().Value() / unit_.Value();
  SetValidator(new NumValidator<double>(min, max, 0, true, unit_.Units().c_str()), false);
}

long SizeComboBox::EvSetUnitBuddy(std::uintptr_t, std::intptr_t buddy) {
  buddy_ = reinterpret_cast<UnitBuddy *>(buddy);
  return 1;
}

// The size is read while unit_ is still the old unit: "600" in mm gives 0.6 m, then SetupList
// switches to inches and "23.622" is shown. An empty box stays empty, since reading it gives 0 and
// would write "0".
long SizeComboBox::EvUnitBuddyClicked(std::uintptr_t, std::intptr_t) {
  const bool empty = GetText().empty();
  const Length size = GetNumber();
  SetupList();
  if (!empty) SetNumber(size, "%g");
  return 0;
}

namespace {
// Whole sizes in ascending order, filtered by SetupList: 84 and 96 in are 2.13 and 2.44 m, so a
// maximum of 2.1 m drops them.
const int kBoredMm[] = {300, 350, 400, 450, 500, 550, 600, 650, 700, 750, 900, 1050, 1200, 1350, 1500, 1800, 2100};
const int kBoredIn[] = {12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 36, 42, 48, 54, 60, 72, 84, 96};
const int kPanelMm[] = {500, 600, 800, 1000, 1200, 1500};
const int kPanelIn[] = {18, 24, 30, 36, 48, 60};
}  // namespace

// These limits bound the validator; the list stays bounded by the wall's own smallest and largest
// diameter.
void BoredPileComboBox::SetLimits(const Length &min, const Length &max) {
  min_ = min;
  max_ = max;
  if (buddy_) AttachValidator();
}

std::span<const int> BoredPileComboBox::MillimetreItems() const { return kBoredMm; }
std::span<const int> BoredPileComboBox::InchItems() const { return kBoredIn; }
Length BoredPileComboBox::AcceptedMinimum() const { return BoredPileWall::min_diameter; }
Length BoredPileComboBox::AcceptedMaximum() const { return BoredPileWall::max_diameter; }

std::span<const int> DiaphragmComboBox::MillimetreItems() const { return kPanelMm; }
std::span<const int> DiaphragmComboBox::InchItems() const { return kPanelIn; }
Length DiaphragmComboBox::Minimum() const { return DiaphragmWall::min_width; }
Length DiaphragmComboBox::Maximum() const { return DiaphragmWall::max_width; }
