/*
 * Implements the property dialogs of a result table. The dialog for a single column lets the user
 * pick a category, a quantity and a side, and copies the choice into the edited column. The dialog
 * for the whole table has two pages that work on the same column list: one adds and deletes
 * columns by ticked boxes, the other changes their order. Both alter the list only in SaveData,
 * and the order page copes with columns that came or went since it was last filled. Between list
 * boxes and columns, sides travel as check bits, converted by SideCheckBits and SideOfBits.
 */
#include "resultsheets.h"

#include <algorithm>
#include <memory>

#include <QPixmap>
#include <QWidget>

#include "application.h"
#include "bastramodule.h"
#include "resource.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

TModule *Program() { return BastraModule::Instance(); }

// The picture height of a check line: the program's line picture.
void SetLineHeight(OwnListBox &list) {
  try {
    const QPixmap line = LoadBitmapResource(*Program(), static_cast<int>(ResultSheetIds::LineBitmap));
    // A null pixmap reports height 0, which must not become the line height.
    if (line.height() > 0) list.SetItemHeight(line.height());
  } catch (const TXOwl &) {
    // Without the picture the list keeps the font's line height.
  }
}

// The side of an order-page line's check bits.
int SideOfBits(int bits) {
  // Only a single bit names a side; a combination such as 3 gives NoSide.
  switch (bits) {
    case 1: return ResultColProps::Retained;
    case 2: return ResultColProps::Excavated;
    case 4: return ResultColProps::Nett;
    default: return ResultColProps::NoSide;
  }
}

// Without an application the result is null, and the dialogs are created without a parent.
TWindow *MainWindow() {
  TApplication *app = TApplication::Current();
  return app ? app->GetMainWindow() : nullptr;
}

}  // namespace

// The way back is not exact: NoSide becomes 1, which SideOfBits reads as Retained.
// OrderPage::SaveData allows for this when it matches lines to columns.
int SideCheckBits(int side) {
  switch (side) {
    case ResultColProps::Excavated: return 2;
    case ResultColProps::Nett: return 4;
    default: return 1;  // retained, and no side
  }
}

// ---- NonSelectableMultiCheckListBox -----------------------------------------

NonSelectableMultiCheckListBox::NonSelectableMultiCheckListBox(TWindow *parent, int resId, TModule *module)
    : MultiCheckListBox(parent, resId, module) {}

void NonSelectableMultiCheckListBox::EvLButtonDown(unsigned, const QPoint &) {
  // The list has selected the line already; the boxes stay as they are.
}

// ---- The column show page ----------------------------------------------------

BastraSpreadsheetPage::ColShowPage::ColShowPage(PropertyDialog *sheet, std::vector<Category *> &categories,
                                                std::vector<ColProps *> &available,
                                                QVNSpreadsheetPage::ColProps &edited)
    : PropertyPage(sheet, ResultSheetIds::ColumnShowDialog, Program()),
      categoryList(new TListBox(this, 107)),
      paramList(new TListBox(this, 109)),
      retained(new TRadioButton(this, 300)),
      excavated(new TRadioButton(this, 310)),
      categories_(categories),
      available_(available),
      edited_(edited) {
  SetNotify(107, LBN_SELCHANGE, [this] { CategoryChanged(); });
  SetNotify(109, LBN_SELCHANGE, [this] { UpdateSideButtons(); });
  // Each enabler applies the same test as UpdateSideButtons, so the two cannot disagree about a
  // button; the latter also hides it.
  SetEnabler(300, [this](TCommandEnabler &ce) { CeSide(ce, ResultColProps::Retained); });
  SetEnabler(310, [this](TCommandEnabler &ce) { CeSide(ce, ResultColProps::Excavated); });
}

BastraSpreadsheetPage::ColShowPage::~ColShowPage() = default;

void BastraSpreadsheetPage::ColShowPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // While filling_ is set, the selection handlers return at once. Otherwise a notification raised
  // during filling could make CategoryChanged refill the quantities and reset the side.
  filling_ = true;
  bool matched = false;
  const std::string current = edited_.GetName();
  for (std::size_t i = 0; i < categories_.size(); ++i) {
    categoryList->AddString(categories_[i]->GetName().c_str());
    // Only the first equal category is selected, yet the loop runs on so that the list gets the
    // remaining categories too. The selection counts on line i being categories_[i].
    if (!matched && *categories_[i] == edited_.GetCategory()) {
      categoryList->SetSelIndex(static_cast<int>(i));
      FillParams(categories_[i]->GetName(), &current);
      matched = true;
    }
  }
  // The edited column's category is not in the catalogue, so the first one is shown instead.
  if (!matched && !categories_.empty()) {
    categoryList->SetSelIndex(0);
    FillParams(categories_.front()->GetName(), &current);
  }
  // This has to come before UpdateSideButtons, which does nothing while filling_ is set.
  filling_ = false;
  const auto *result = dynamic_cast<const ColProps *>(&edited_);
  const int side = result ? result->GetSide() : ColProps::NoSide;
  // Any side but Retained checks the excavated button, NoSide included. That does no harm to a
  // quantity without sides, since SaveData then ignores both buttons.
  retained->SetCheck(side == ColProps::Retained ? 1 : 0);
  excavated->SetCheck(side == ColProps::Retained ? 0 : 1);
  UpdateSideButtons();
}

// Lists the quantities of one category and selects the one named by current. With a null current,
// or a name that is not listed, the first line is selected; an empty category leaves no selection.
void BastraSpreadsheetPage::ColShowPage::FillParams(const std::string &category, const std::string *current) {
  // The former value is restored at the end instead of plain false, because SetupWindow calls this
  // in the middle of its own filling.
  const bool wasFilling = filling_;
  filling_ = true;
  paramList->ClearList();
  int selected = -1;
  for (const ColProps *a : available_) {
    if (a->GetCategory().GetName() != category) continue;
    const int line = paramList->AddString(a->GetName().c_str());
    if (selected < 0 && current && a->GetName() == *current) selected = line;
  }
  if (selected < 0 && paramList->GetCount() > 0) selected = 0;
  if (selected >= 0) paramList->SetSelIndex(selected);
  shownCategory_ = category;
  filling_ = wasFilling;
}

// The list holds only texts, so the quantity is found again by category and name. The category is
// the one FillParams listed last, whatever categoryList has selected at the moment.
BastraSpreadsheetPage::ColProps *BastraSpreadsheetPage::ColShowPage::SelectedQuantity() const {
  const int sel = paramList->GetSelIndex();
  if (sel < 0) return nullptr;
  const std::string name = paramList->GetItemText(sel);
  for (ColProps *a : available_)
    if (a->GetCategory().GetName() == shownCategory_ && a->GetName() == name) return a;
  return nullptr;
}

void BastraSpreadsheetPage::ColShowPage::CategoryChanged() {
  if (filling_) return;
  const int sel = categoryList->GetSelIndex();
  if (sel < 0) return;
  FillParams(categoryList->GetItemText(sel), nullptr);
  // A new category starts on the retained side. If its first quantity has only the excavated side,
  // the retained button is hidden and SaveData takes the excavated side.
  retained->SetCheck(1);
  excavated->SetCheck(0);
  UpdateSideButtons();
}

void BastraSpreadsheetPage::ColShowPage::CeSide(TCommandEnabler &ce, int side) {
  const ColProps *a = SelectedQuantity();
  ce.Enable(a && a->IsSideAvailable(side));
}

void BastraSpreadsheetPage::ColShowPage::UpdateSideButtons() {
  // Before the window exists there are no buttons to show or hide; SetupWindow calls this again
  // once there are.
  if (filling_ || !IsWindow()) return;
  const ColProps *a = SelectedQuantity();
  const std::pair<TRadioButton *, int> buttons[] = {{retained, ColProps::Retained}, {excavated, ColProps::Excavated}};
  for (const auto &[button, side] : buttons) {
    const bool on = a && a->IsSideAvailable(side);
    button->EnableWindow(on);
    button->ShowWindow(on ? SW_SHOW : SW_HIDE);
  }
}

bool BastraSpreadsheetPage::ColShowPage::SaveData() {
  const ColProps *a = SelectedQuantity();
  // With no quantity selected the column stays as it is, and that counts as success.
  if (!a) return true;
  auto *edited = dynamic_cast<ColProps *>(&edited_);
  // The type is checked before anything is written, so the exception leaves the edited column
  // unchanged.
  if (!edited) throw TXOwl(BastraString(ResultSheetIds::TypeMismatch), ResultSheetIds::TypeMismatch);
  // The qualified name calls Property's version of Init whatever the classes in between declare.
  // Heading and side are set separately.
  edited->Property::Init(*a);
  edited->SetHeading(a->GetHeading());
  int side = ColProps::NoSide;
  if (a->GetAvailableSides() != 0) {
    const int wanted = retained->GetCheck() == 1    ? ColProps::Retained
                       : excavated->GetCheck() == 1 ? ColProps::Excavated
                                                    : -1;
    // A button left on for a side the quantity lacks (hidden) does not
    // count: the quantity's first side is taken instead.
    if (wanted >= 0 && a->IsSideAvailable(wanted)) side = wanted;
    else side = a->IsSideAvailable(ColProps::Retained) ? ColProps::Retained : ColProps::Excavated;
  }
  edited->SetSide(side);
  return true;
}

// ---- The all-columns show page -----------------------------------------------

BastraSpreadsheetPage::AllColsShowPage::AllColsShowPage(PropertyDialog *sheet, std::vector<Category *> &categories,
                                                        std::vector<ColProps *> &available, ColPropsList &columns)
    : PropertyPage(sheet, ResultSheetIds::AllColumnsDialog, Program()),
      categoryList(new TListBox(this, 107)),
      checkList(new MultiCheckListBox(this, 109)),
      categories_(categories),
      available_(available),
      columns_(columns) {
  checkList->SetColumns(2);
  SetNotify(107, LBN_SELCHANGE, [this] { CategoryChanged(); });
  SetNotify(109, LBN_SELCHANGE, [this] { ChecksChanged(); });
}

BastraSpreadsheetPage::AllColsShowPage::~AllColsShowPage() = default;

void BastraSpreadsheetPage::AllColsShowPage::SetupWindow() {
  PropertyPage::SetupWindow();
  SetLineHeight(*checkList);
  // Ticks are collected by quantity name over the whole column list. A quantity shown for both
  // sides has two columns, and their bits combine to 1 | 2 = 3.
  checks_.clear();
  for (const QVNSpreadsheetPage::ColProps *c : columns_)
    if (const auto *r = dynamic_cast<const ColProps *>(c)) checks_[r->GetName()] |= SideCheckBits(r->GetSide());
  filling_ = true;
  for (const Category *c : categories_) categoryList->AddString(c->GetName().c_str());
  if (!categories_.empty()) {
    categoryList->SetSelIndex(0);
    FillChecks(categories_.front()->GetName());
  }
  filling_ = false;
}

void BastraSpreadsheetPage::AllColsShowPage::FillChecks(const std::string &category) {
  const bool wasFilling = filling_;
  filling_ = true;
  // As long as listed_ is false, ReadChecks leaves checks_ alone. A half-built list would
  // otherwise overwrite ticks with incomplete lines.
  listed_ = false;
  checkList->ClearList();
  for (const ColProps *a : available_) {
    if (a->GetCategory().GetName() != category) continue;
    const auto found = checks_.find(a->GetName());
    // Two boxes for a quantity of the excavated side, else the left one.
    const int boxes = (a->GetAvailableSides() & ColProps::ExcavatedBit) ? 2 : 1;
    checkList->AddData(a->GetName(), boxes, found == checks_.end() ? 0 : found->second);
  }
  listed_ = true;
  filling_ = wasFilling;
}

// Reads only the category on show. The ticks of the others stay in checks_ as they were when last
// listed, so changing category loses nothing.
void BastraSpreadsheetPage::AllColsShowPage::ReadChecks() {
  if (!listed_ || !checkList->IsWindow()) return;
  for (int i = 0; i < checkList->GetCount(); ++i)
    checks_[checkList->GetItemText(i)] = checkList->GetAllSelections(i);
}

void BastraSpreadsheetPage::AllColsShowPage::CategoryChanged() {
  if (filling_) return;
  // The old category's ticks must be read before FillChecks clears the list.
  ReadChecks();
  const int sel = categoryList->GetSelIndex();
  if (sel >= 0) FillChecks(categoryList->GetItemText(sel));
}

void BastraSpreadsheetPage::AllColsShowPage::ChecksChanged() {
  if (!filling_) ReadChecks();
}

// Makes the column list agree with one box. A column matches by name and side together; one that
// is already there keeps its place, and a new one goes to the end.
void BastraSpreadsheetPage::AllColsShowPage::Set(const ColProps &quantity, int side, bool shown) {
  auto match = [&](const QVNSpreadsheetPage::ColProps *c) {
    const auto *r = dynamic_cast<const ColProps *>(c);
    return r && r->GetName() == quantity.GetName() && r->GetSide() == side;
  };
  const auto at = std::find_if(columns_.begin(), columns_.end(), match);
  if (shown && at == columns_.end()) {
    columns_.push_back(new ColProps(quantity, side));
  } else if (!shown && at != columns_.end() && at - columns_.begin() >= 2) {
    // Reached only from index 2 on: the first two columns stay even when their boxes are not
    // ticked. The object is deleted before the erase, which invalidates the iterator.
    delete *at;
    columns_.erase(at);
  }
}

bool BastraSpreadsheetPage::AllColsShowPage::SaveData() {
  ReadChecks();
  for (const ColProps *a : available_) {
    const auto found = checks_.find(a->GetName());
    const int bits = found == checks_.end() ? 0 : found->second;
    const int sides = a->GetAvailableSides();
    // A quantity without sides uses the left box, bit 1. For one with both sides, bits of 2 remove
    // the retained column and add the excavated one if it is not there yet.
    if (sides == 0) Set(*a, ColProps::NoSide, (bits & 1) != 0);
    if (sides & ColProps::RetainedBit) Set(*a, ColProps::Retained, (bits & 1) != 0);
    if (sides & ColProps::ExcavatedBit) Set(*a, ColProps::Excavated, (bits & 2) != 0);
  }
  return true;
}

// ---- The order page ----------------------------------------------------------

BastraSpreadsheetPage::OrderPage::OrderPage(PropertyDialog *sheet, ColPropsList &columns)
    : PropertyPage(sheet, ResultSheetIds::OrderDialog, Program()),
      list(new NonSelectableMultiCheckListBox(this, 300)),
      up(new TButton(this, 502)),
      down(new TButton(this, 503)),
      columns_(columns) {
  list->SetColumns(2);
  SetNotify(502, BN_CLICKED, [this] { Up(); });
  SetNotify(503, BN_CLICKED, [this] { Down(); });
  SetNotify(300, LBN_SELCHANGE, [this] { UpdateButtons(); });
}

BastraSpreadsheetPage::OrderPage::~OrderPage() = default;

void BastraSpreadsheetPage::OrderPage::SetupWindow() {
  PropertyPage::SetupWindow();
  SetLineHeight(*list);
  PageSelected();
}

void BastraSpreadsheetPage::OrderPage::PageSelected() {
  PropertyPage::PageSelected();
  if (!list->IsWindow()) return;
  // The list is refilled from columns_ on each visit, since the show page's SaveData may have
  // changed them. Moves not yet saved are dropped by this.
  list->ClearList();
  for (const QVNSpreadsheetPage::ColProps *c : columns_) {
    const auto *r = dynamic_cast<const ColProps *>(c);
    list->AddData(c->GetName(), 2, SideCheckBits(r ? r->GetSide() : ColProps::NoSide));
  }
  if (list->GetCount() > 0) list->SetSelIndex(list->GetCount() >= 2 ? 1 : 0);
  UpdateButtons();
  FocusList();
}

void BastraSpreadsheetPage::OrderPage::FocusList() {
  if (QWidget *w = list->GetHandle()) w->setFocus();
}

void BastraSpreadsheetPage::OrderPage::UpdateButtons() {
  if (!up->IsWindow() || !down->IsWindow()) return;
  const int i = list->GetSelIndex();
  const int n = list->GetCount();
  const bool canUp = i >= 2;
  const bool canDown = i > 0 && i < n - 1;
  for (const auto &[button, enable] : {std::pair<TButton *, bool>{up, canUp}, {down, canDown}}) {
    QWidget *w = button->GetHandle();
    // The focus goes to the list before the button is disabled, because Qt takes it away from a
    // disabled widget and it would end up elsewhere.
    if (!enable && w && w->hasFocus()) FocusList();
    button->EnableWindow(enable);
  }
}

void BastraSpreadsheetPage::OrderPage::Move(int from, int to) {
  MultiCheckListBoxData *d = list->GetCheckData(from);
  if (!d || to < 0 || to >= list->GetCount()) return;
  // The line's data is copied out first, as d must not be read once DeleteString has removed the
  // line.
  const std::string text = d->text;
  const int bits = d->Selections;
  const int boxes = d->NumChecks;
  list->DeleteString(from);
  list->InsertData(text, to, boxes, bits);
  list->SetSelIndex(to);
  FocusList();
  UpdateButtons();
}

void BastraSpreadsheetPage::OrderPage::Up() {
  const int i = list->GetSelIndex();
  // The limit is tested again here, so the rule about the first lines does not hang on the
  // button's enabled state.
  if (i >= 2) Move(i, i - 1);
}

void BastraSpreadsheetPage::OrderPage::Down() {
  const int i = list->GetSelIndex();
  if (i > 0 && i < list->GetCount() - 1) Move(i, i + 1);
}

bool BastraSpreadsheetPage::OrderPage::SaveData() {
  // Without a window the list was never filled, so the present order stands.
  if (!list->IsWindow()) return true;
  // The column objects are kept and only their pointers are rearranged. What is still in rest has
  // not been placed yet, so no column is lost or entered twice.
  ColPropsList rest = columns_;
  columns_.clear();
  for (int i = 0; i < list->GetCount(); ++i) {
    const std::string name = list->GetItemText(i);
    const int side = SideOfBits(list->GetAllSelections(i));
    const auto at = std::find_if(rest.begin(), rest.end(), [&](const QVNSpreadsheetPage::ColProps *c) {
      if (c->GetName() != name) return false;
      const auto *r = dynamic_cast<const ColProps *>(c);
      const int s = r ? r->GetSide() : ColProps::NoSide;
      // A column without a side was listed with bit 1 and reads back as Retained, so it has to
      // match here too.
      return s == side || (side == ColProps::Retained && s == ColProps::NoSide);
    });
    // The column of this line may have been deleted by the show page's SaveData after the list was
    // filled.
    if (at == rest.end()) continue;
    columns_.push_back(*at);
    rest.erase(at);
  }
  // Columns that have no line, such as those the show page has added since, follow at the end in
  // their old order.
  columns_.insert(columns_.end(), rest.begin(), rest.end());
  return true;
}

// ---- The dialogs -------------------------------------------------------------

BastraSpreadsheetPage::ColPropsDlg::ColPropsDlg(std::vector<Category *> &categories, std::vector<ColProps *> &available,
                                                QVNSpreadsheetPage::ColProps &edited, TWindow *parent, TResId resId,
                                                TModule *module)
    : QVNSpreadsheetPage::ColPropsDlg(edited, parent, resId, module) {
  Add(BastraString(ResultSheetIds::ShowTab).c_str(), new ColShowPage(this, categories, available, edited), true);
  AddRemainingPages();
}

BastraSpreadsheetPage::ColPropsDlg::~ColPropsDlg() = default;

BastraSpreadsheetPage::PagePropsDlg::PagePropsDlg(std::vector<Category *> &categories,
                                                  std::vector<ColProps *> &available, ColPropsList &columns,
                                                  TWindow *parent, TResId resId, TModule *module)
    : QVNSpreadsheetPage::PagePropsDlg(parent, resId, module) {
  // Both pages work on the same columns, so what one saves is what the other finds.
  Add(BastraString(ResultSheetIds::ShowTab).c_str(), new AllColsShowPage(this, categories, available, columns), true);
  Add(BastraString(ResultSheetIds::OrderTab).c_str(), new OrderPage(this, columns), true);
}

BastraSpreadsheetPage::PagePropsDlg::~PagePropsDlg() = default;

// ---- The table page's dialogs ------------------------------------------------

TDialog *BastraSpreadsheetPage::GetColPropsDlg(QVNSpreadsheetPage::ColProps &props) {
  // The dialog gets the page's own catalogue and the column itself, so SaveData changes that
  // column directly.
  return new ColPropsDlg(categories_, available_, props, MainWindow(), ResultSheetIds::ColumnFrame, Program());
}

TDialog *BastraSpreadsheetPage::GetPagePropsDlg(ColPropsList &props) {
  return new PagePropsDlg(categories_, available_, props, MainWindow(), ResultSheetIds::PageFrame, Program());
}
