/*
 * Builds the property sheet of a stage and carries the user's choices between its controls and the
 * stage. Each page reads the stage in SetupWindow and writes to it in SaveData, which returns
 * false after showing a TXOwl error. The core page offers objects in combo boxes, while the others
 * show check lists. Both ways of choosing rest on one rule: a row's position in the control is the
 * position of its object in a list the page keeps, so the two must be filled together and in the
 * same order.
 */
#include "stageui.h"

#include <QComboBox>
#include <QListWidget>

#include <algorithm>
#include <memory>

#include "anchor.h"
#include "bastramodule.h"
#include "borehole.h"
#include "boreholedll.h"
#include "excavation.h"
#include "ground.h"
#include "load.h"
#include "loaddll.h"
#include "module.h"
#include "prop.h"
#include "supportdll.h"
#include "surcharge.h"
#include "surchargedll.h"
#include "uiconst.h"
#include "wall.h"
#include "waterdll.h"
#include "watertable.h"

namespace {

// These ids belong to the dialog template the object pages share; the supports page uses the first
// list for anchors and the second for props.
constexpr int IdRetainedList = 300;
constexpr int IdRetainedLabel = 301;
constexpr int IdExcavatedList = 310;

// The objects of one family in the document, in its order (derived kinds
// count).
template <class T>
std::list<T *> Collect(const std::list<EngineeringObject *> &objects) {
  // The order found here becomes the order of the rows, and later the order in which ticked
  // objects are added to the stage.
  std::list<T *> found;
  for (EngineeringObject *o : objects)
    if (T *t = dynamic_cast<T *>(o)) found.push_back(t);
  return found;
}

// One item per object, ticked where held; an empty list is disabled.
template <class T, class Held>
void Fill(OwnListBox *list, TBitmap *strip, const std::list<T *> &objects, Held held) {
  list->SetPicture(strip);
  // Exactly one row goes in per object, with nothing skipped, because Ticked and TicksAsHeld find
  // an object's row by counting.
  for (T *o : objects) list->AddData(o->Name(), o->TypeIndex(), held(*o));
  if (list->GetCount() == 0) list->EnableWindow(false);
}

// The objects whose items are ticked, in the list's (the document's) order.
template <class T>
std::vector<T *> Ticked(const OwnListBox *list, const std::list<T *> &objects) {
  std::vector<T *> ticked;
  // The row number runs along with the objects, so this must be the same list the box was filled
  // from. With objects A, B, C and ticks in rows 0 and 2 the result is A, C.
  int i = 0;
  for (T *o : objects) {
    if (list->GetSel(i)) ticked.push_back(o);
    ++i;
  }
  return ticked;
}

template <class T>
void AddTicked(Stage &stage, int side, const OwnListBox *list, const std::list<T *> &objects) {
  // The cast selects the general Add that takes a side, since the object's type alone does not say
  // which side is meant.
  for (T *o : Ticked(list, objects)) stage.Add(static_cast<EngineeringObject *>(o), side);
}

// Whether the ticks are those of what the stage holds already (on the
// side, or on either side for -1): then the page leaves the stage alone,
// keeping its order and its results.
template <class T>
bool TicksAsHeld(const Stage &stage, int side, const OwnListBox *list, const std::list<T *> &objects) {
  int i = 0;
  for (T *o : objects) {
    const auto &object = static_cast<const EngineeringObject &>(*o);
    // A side of -1 asks whether the stage holds the object anywhere; 0 and 1 ask about that side
    // only.
    const bool held = side < 0 ? stage.Contains(object) : stage.Contains(object, side);
    if (list->GetSel(i++) != held) return false;
  }
  // Also reached when there are no objects at all, so a page with an empty list never changes the
  // stage.
  return true;
}

}  // namespace

// ------------------------------------------------------------ the sheet

EngineeringObject::Sheet *Stage::CreateUI(const Length &datum, const ObjectList &objects, bool si, TWindow *parent) {
  return new Stage::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

Stage::UI::UI(Stage &stage, const Params &params, TWindow *parent)
    : EngineeringObject::UI(stage, params, parent, 1000, BastraModule::Instance()), stage_(stage) {}

Stage::UI::~UI() = default;

void Stage::UI::SetupMiddlePages() {
  // The order of these calls is the order of the middle pages. The core page's caption comes from
  // this module, the others from the libraries of their families, each under the same string
  // number.
  Add(BastraString(615).c_str(), new CorePage(this), true);
  Add(BoreholeDLL::Instance()->LoadString(601).c_str(), new BoreholesPage(this), true);
  Add(WaterTableDLL::Instance()->LoadString(601).c_str(), new WaterTablesPage(this), true);
  Add(SurchargeDLL::Instance()->LoadString(601).c_str(), new SurchargesPage(this), true);
  Add(LoadDLL::Instance()->LoadString(601).c_str(), new LoadsPage(this), true);
  Add(SupportDLL::Instance()->LoadString(601).c_str(), new SupportsPage(this), true);
}

// ------------------------------------------------------------ box fillers

BaseAddTo::~BaseAddTo() {
  // Every copy of a filler passes here; only the first finds the box empty.
  if (box_ && box_->GetCount() == 0) {
    // Adding this entry raises the count to 1, which stops the destructors of the remaining copies
    // from adding it again. No copy may be destroyed before the walk over the objects is finished,
    // or this text would be entered ahead of real names.
    box_->AddString(BastraString(612).c_str());
    box_->SetSelIndex(0);
    box_->EnableWindow(false);
  }
}

void BaseAddTo::Offer(EngineeringObject *object, bool current) {
  // The box selects its first entry by itself: keep the selection as it
  // was unless this is the current object.
  const int before = box_->GetSelIndex();
  // With entry 1 selected, adding a third entry that is not current gives before = 1 and index =
  // 2, and entry 1 is selected again. Before any current object has been met, the earlier state is
  // restored in the same way.
  const int index = box_->AddString(object->Name().c_str());
  // The pointer is stored along with the name, so entry n of the box is element n of the vector.
  if (offered_) offered_->push_back(object);
  box_->SetSelIndex(current ? index : before);
}

// ------------------------------------------------------------ core page

Stage::UI::CorePage::CorePage(Stage::UI *sheet)
    : PropertyPage(sheet, 1002, BastraModule::Instance()),
      sheet_(sheet),
      shortTerm_(new TRadioButton(this, 720)),
      longTerm_(new TRadioButton(this, 721)),
      ground_(new TComboBox(this, 220)),
      excavation_(new TComboBox(this, 221)),
      wall_(new TComboBox(this, 222)) {}

Stage::UI::CorePage::~CorePage() = default;

void Stage::UI::CorePage::SetupWindow() {
  PropertyPage::SetupWindow();
  // The template's height of a drop-down list box is that of the field and
  // its opened list together: the field itself is as high as its text.
  for (TComboBox *box : {ground_, excavation_, wall_})
    if (QComboBox *c = box->Combo()) c->resize(c->width(), c->sizeHint().height());
  const Stage &stage = sheet_->GetStage();
  if (stage.IsShortTerm()) shortTerm_->SetCheck(1);
  else longTerm_->SetCheck(1);
  const auto &objects = sheet_->GetObjects();
  // Chosen uses a box's index to look into these vectors, so they are emptied before the fillers
  // append to them.
  grounds_.clear();
  excavations_.clear();
  walls_.clear();
  // for_each takes the filler by value and returns it, so copies of it exist; they share the box
  // and the vector through pointers, and the last steps of the fill happen in their destructors.
  std::for_each(objects.begin(), objects.end(), AddTo<Ground>(ground_, stage.GetGround(), &grounds_));
  std::for_each(objects.begin(), objects.end(),
                AddTo<Excavation>(excavation_, stage.GetExcavation(), &excavations_));
  std::for_each(objects.begin(), objects.end(), AddTo<Wall>(wall_, stage.GetWall(), &walls_));
}

EngineeringObject *Stage::UI::CorePage::Chosen(const TComboBox *box, const std::vector<EngineeringObject *> &offered) {
  const int index = box->GetSelIndex();
  // Covers a box without a selection (negative index) and the box that shows only the placeholder:
  // there the index is 0 but nothing was offered, so 0 >= 0 yields null.
  if (index < 0 || static_cast<std::size_t>(index) >= offered.size()) return nullptr;
  return offered[static_cast<std::size_t>(index)];
}

bool Stage::UI::CorePage::SaveData() {
  try {
    Stage &stage = sheet_->GetStage();
    // The setter is called only when the term differs, so saving an unchanged page does not touch
    // the stage.
    if ((shortTerm_->GetCheck() == 1) != stage.IsShortTerm()) stage.SetShortTerm(shortTerm_->GetCheck() == 1);
    // An object chosen that the stage holds already stays where it is.
    auto held = [&](const EngineeringObject *o) { return o && stage.Contains(*o); };
    // A null choice stays null through the cast and is skipped, so a family with no objects leaves
    // the stage as it was. The steps run in order and are not rolled back: if a later Add throws,
    // the term and the objects already set remain in the sheet's stage.
    if (auto *g = dynamic_cast<Ground *>(Chosen(ground_, grounds_)); g && !held(g)) stage.Add(g);
    if (auto *e = dynamic_cast<Excavation *>(Chosen(excavation_, excavations_)); e && !held(e)) stage.Add(e);
    if (auto *w = dynamic_cast<Wall *>(Chosen(wall_, walls_)); w && !held(w)) stage.Add(w);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// Sets both buttons explicitly, so the one chosen before is cleared as well.
void Stage::UI::CorePage::ShowTerm(bool shortTerm) {
  shortTerm_->SetCheck(shortTerm ? 1 : 0);
  longTerm_->SetCheck(shortTerm ? 0 : 1);
}

void Stage::UI::CorePage::LoadDefaults() {
  try {
    // Defaults are read into a throwaway clone, of which only the term is used; the three boxes
    // keep their selection.
    std::unique_ptr<EngineeringObject> clone(sheet_->GetStage().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    ShowTerm(dynamic_cast<const Stage &>(*clone).IsShortTerm());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ------------------------------------------------------------ single-tick list

SingleSelectList::~SingleSelectList() = default;

void SingleSelectList::EvLButtonDown(unsigned, const QPoint &point) {
  // The row is taken from the list's selection and not worked out from the click; the hit test
  // below then checks that the point lies in that row.
  const int current = GetSelIndex();
  OwnListBoxData *clicked = GetData(current);
  if (!GetCheckStrip() || !clicked) return;
  TRect hit = GetItemRect(current);
  // Narrows the row to a square at its left end. For rows starting at x = 0 and a strip 16 high, a
  // click at x = 10 changes the tick and one at x = 40 does not.
  hit.right = GetCheckStrip()->Height();  // the check box, over the item's height
  if (!hit.Contains(TPoint(point.x(), point.y()))) return;
  // The others are cleared only when this row is about to be ticked. If row 2 is ticked, a click
  // on the box of row 0 moves the tick there, and a second click on it leaves no row ticked.
  if (!clicked->selected)
    for (int i = 0; i < GetCount(); ++i) GetData(i)->selected = false;
  clicked->selected = !clicked->selected;
  // The whole list is redrawn because the tick that vanished may be in another row than the one
  // clicked.
  Invalidate(true);
  if (QListWidget *l = List()) l->viewport()->repaint();
}

// ------------------------------------------------------------ object pages

Stage::UI::BoreholesPage::BoreholesPage(Stage::UI *sheet)
    : PropertyPage(sheet, 1003, BastraModule::Instance()),
      sheet_(sheet),
      boreholes_(Collect<Borehole>(sheet->GetObjects())),
      lists_{new SingleSelectList(this, IdRetainedList), new SingleSelectList(this, IdExcavatedList)} {
  for (auto *l : lists_) l->SetCheckBoxes(true);
}

Stage::UI::BoreholesPage::~BoreholesPage() = default;

void Stage::UI::BoreholesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Stage &stage = sheet_->GetStage();
  // The loop variable is the side and the index of its list alike: 0 retained, 1 excavated. Should
  // the stage hold several boreholes on a side, each shows ticked, as the one-tick rule acts on
  // clicks only.
  for (int side = 0; side < 2; ++side)
    Fill(lists_[side], Borehole::CreateBitmapStrip(), boreholes_,
         [&](const EngineeringObject &o) { return stage.Contains(o, side); });
}

bool Stage::UI::BoreholesPage::SaveData() {
  try {
    Stage &stage = sheet_->GetStage();
    for (int side = 0; side < 2; ++side) {
      // Each side is judged by itself: a change on one leaves the other side's boreholes alone.
      if (TicksAsHeld(stage, side, lists_[side], boreholes_)) continue;
      // The side is emptied before the ticked borehole is added. Going from A to B removes A and
      // adds B; clearing the tick removes A and adds nothing.
      stage.RemoveBoreholes(side);
      AddTicked(stage, side, lists_[side], boreholes_);
    }
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

Stage::UI::WaterTablesPage::WaterTablesPage(Stage::UI *sheet)
    : PropertyPage(sheet, 1003, BastraModule::Instance()),
      sheet_(sheet),
      waterTables_(Collect<WaterTable>(sheet->GetObjects())),
      lists_{new OwnListBox(this, IdRetainedList), new OwnListBox(this, IdExcavatedList)} {
  for (auto *l : lists_) l->SetCheckBoxes(true);
}

Stage::UI::WaterTablesPage::~WaterTablesPage() = default;

void Stage::UI::WaterTablesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Stage &stage = sheet_->GetStage();
  // The same water table may be ticked in both lists, since each list asks about its own side.
  for (int side = 0; side < 2; ++side)
    Fill(lists_[side], WaterTable::CreateBitmapStrip(0), waterTables_,
         [&](const EngineeringObject &o) { return stage.Contains(o, side); });
}

bool Stage::UI::WaterTablesPage::SaveData() {
  try {
    Stage &stage = sheet_->GetStage();
    for (int side = 0; side < 2; ++side) {
      if (TicksAsHeld(stage, side, lists_[side], waterTables_)) continue;
      // Several water tables may be ticked here. Once a side has changed, all of its tables are
      // taken out and added again in document order, so the order they had in the stage is lost.
      stage.RemoveWaterTables(side);
      AddTicked(stage, side, lists_[side], waterTables_);
    }
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

Stage::UI::SurchargesPage::SurchargesPage(Stage::UI *sheet)
    : PropertyPage(sheet, 1003, BastraModule::Instance()),
      sheet_(sheet),
      surcharges_(Collect<Surcharge>(sheet->GetObjects())),
      lists_{new OwnListBox(this, IdRetainedList), new OwnListBox(this, IdExcavatedList)} {
  for (auto *l : lists_) l->SetCheckBoxes(true);
}

Stage::UI::SurchargesPage::~SurchargesPage() = default;

void Stage::UI::SurchargesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Stage &stage = sheet_->GetStage();
  // Both lists offer every surcharge in the document; only the ticks differ between the sides.
  for (int side = 0; side < 2; ++side)
    Fill(lists_[side], Surcharge::CreateBitmapStrip(0), surcharges_,
         [&](const EngineeringObject &o) { return stage.Contains(o, side); });
}

bool Stage::UI::SurchargesPage::SaveData() {
  try {
    Stage &stage = sheet_->GetStage();
    for (int side = 0; side < 2; ++side) {
      if (TicksAsHeld(stage, side, lists_[side], surcharges_)) continue;
      // Removal is limited to this side, so a surcharge also ticked on the other side stays there.
      stage.RemoveSurcharges(side);
      AddTicked(stage, side, lists_[side], surcharges_);
    }
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

Stage::UI::LoadsPage::LoadsPage(Stage::UI *sheet)
    : PropertyPage(sheet, 1003, BastraModule::Instance()),
      sheet_(sheet),
      loads_(Collect<Load>(sheet->GetObjects())),
      lists_{new OwnListBox(this, IdRetainedList), new OwnListBox(this, IdExcavatedList)},
      retainedLabel_(new TStatic(this, IdRetainedLabel)) {
  for (auto *l : lists_) l->SetCheckBoxes(true);
}

Stage::UI::LoadsPage::~LoadsPage() = default;

void Stage::UI::LoadsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // The shared template brings a retained list that this page has no use for. It is hidden, and
  // disabled as well, and it is never filled.
  lists_[0]->EnableWindow(false);
  lists_[0]->ShowWindow(SW_HIDE);
  retainedLabel_->ShowWindow(SW_HIDE);
  const Stage &stage = sheet_->GetStage();
  Fill(lists_[1], Load::CreateBitmapStrip(0), loads_, [&](const EngineeringObject &o) { return stage.Contains(o); });
}

bool Stage::UI::LoadsPage::SaveData() {
  try {
    Stage &stage = sheet_->GetStage();
    // Asks about either side, matching the way the list was filled; asking about the excavated
    // side alone could report a change the user never made.
    if (TicksAsHeld(stage, -1, lists_[1], loads_)) return true;
    // Loads are removed without regard to side and added back without naming one, so the stage
    // itself decides where each load goes.
    stage.RemoveLoads();
    for (Load *load : Ticked(lists_[1], loads_)) stage.Add(load);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

Stage::UI::SupportsPage::SupportsPage(Stage::UI *sheet)
    : PropertyPage(sheet, 1003, BastraModule::Instance()),
      sheet_(sheet),
      anchorList_(new OwnListBox(this, IdRetainedList)),
      propList_(new OwnListBox(this, IdExcavatedList)) {
  anchorList_->SetCheckBoxes(true);
  propList_->SetCheckBoxes(true);
  for (EngineeringObject *o : sheet->GetObjects()) {
    // Sorts each object into one list at most; whatever is neither prop nor anchor is passed over.
    // Document order is kept within each family.
    if (auto *prop = dynamic_cast<Prop *>(o)) props_.push_back(prop);
    else if (auto *anchor = dynamic_cast<Anchor *>(o)) anchors_.push_back(anchor);
  }
}

Stage::UI::SupportsPage::~SupportsPage() = default;

void Stage::UI::SupportsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Stage &stage = sheet_->GetStage();
  // Each list covers one family on one side: anchors are looked for on side 0 and props on side 1.
  Fill(anchorList_, Anchor::CreateBitmapStrip(0), anchors_,
       [&](const EngineeringObject &o) { return stage.Contains(o, 0); });
  Fill(propList_, Prop::CreateBitmapStrip(0), props_, [&](const EngineeringObject &o) { return stage.Contains(o, 1); });
}

bool Stage::UI::SupportsPage::SaveData() {
  try {
    Stage &stage = sheet_->GetStage();
    // The two lists are saved as one: the page leaves the stage alone only if both are unchanged.
    // Ticking one more anchor therefore also removes the props and adds them again in document
    // order.
    if (TicksAsHeld(stage, 0, anchorList_, anchors_) && TicksAsHeld(stage, 1, propList_, props_)) return true;
    // Both families are cleared before either is added, so nothing from the earlier selection
    // remains beside the new one.
    stage.RemoveProps();
    stage.RemoveAnchors();
    for (Anchor *anchor : Ticked(anchorList_, anchors_)) stage.Add(anchor);
    for (Prop *prop : Ticked(propList_, props_)) stage.Add(prop);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}
