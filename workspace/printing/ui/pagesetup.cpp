/*
 * Runs the page setup sheet, on which the user marks what a report contains and sets its margins.
 * The sheet clones the caller's settings and gives the clone to its pages; each page fills its
 * controls from the clone and writes them back in its SaveData. The sheet's own SaveData then
 * copies the clone over the caller's settings, so it hands on only what the pages have stored by
 * then. Tables and pictures are kept as bits of a word, where the position in the list is the bit
 * number, while scenarios are kept as a list. Picture ranges and item properties are edited in a
 * further dialog that works on copies.
 */
#include "pagesetup.h"

#include <cmath>
#include <memory>

#include "application.h"
#include "drawingdims.h"
#include "drawingprops.h"
#include "drawingsheets.h"
#include "engobj.h"
#include "gdi.h"
#include "idehost.h"
#include "numvalid.h"
#include "qvndib.h"
#include "qvndoc.h"
#include "scenario.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

TModule *Ide() { return ZURARADLL::Instance(); }

// Null when no application object exists. The picture strips come from this module, while the
// sheet and its pages use idelib's unless given another.
TModule *Program() {
  TApplication *app = TApplication::Current();
  return app ? app->GetModule() : nullptr;
}

constexpr int kMaxMarkable = 32;

// The settings' mark of entry i of a word: entries a word cannot hold are
// never marked.
bool Marked(const IDEPrintInfo &info, int word, int i) {
  const auto mask = PrintEntryMask(i);
  return mask && info.IsSelected(word, *mask);
}

// The marks of the list as selection word word.
void StoreMarks(IDEPrintInfo &info, int word, const OwnListBox &list) {
  // Selecting only adds bits, so the word is cleared first; otherwise an entry the user has
  // unmarked would stay selected.
  info.ClearSelection(word);
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetSel(i))
      if (const auto mask = PrintEntryMask(i)) info.Select(word, *mask);
}

// A margin edit's whole millimetres: the number at the start of its text,
// truncated toward zero; the validator has held it to 0-50 already.
int Millimetres(const DoubleEdit &edit) {
  const double v = edit.GetNumber();
  // The range is tested before the cast because converting a double that does not fit an int is
  // undefined. Text that yields no usable number counts as 0, and 12.7 becomes 12.
  if (!std::isfinite(v) || v < 0.0 || v > 1000.0) return 0;
  return static_cast<int>(std::trunc(v));
}

}  // namespace

std::optional<IDEPrintInfo::Mask> PrintEntryMask(int i) {
  // A shift by a negative count or by the full width of the type is undefined, so such entries get
  // no mask. Entry 3 gives 8 and entry 31 the highest bit used. Callers also rely on this to turn
  // an index of -1 into "no entry".
  if (i < 0 || i >= kMaxMarkable) return std::nullopt;
  return IDEPrintInfo::Mask(1) << static_cast<unsigned>(i);
}

// ---- PrintEntryList -----------------------------------------------------------

PrintEntryList::PrintEntryList(TWindow *parent, int id, bool oneWord, TModule *module)
    : OwnListBox(parent, id, module), oneWord_(oneWord) {
  SetCheckBoxes(true);
  SetWordBreak(true);
}

// A list not bound to one word accepts a mark on every entry; the workbook page uses it that way.
bool PrintEntryList::CanMark(int index) const { return !oneWord_ || PrintEntryMask(index).has_value(); }

// Unmarking always passes through. A request to mark an entry beyond the word is turned into
// unmarking it, so the list cannot show a mark that saving would drop.
int PrintEntryList::SetSel(int index, bool select) { return OwnListBox::SetSel(index, select && CanMark(index)); }

void PrintEntryList::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  const int sel = GetSelIndex();
  if (sel >= 0 && !CanMark(sel)) return;  // an entry no word can hold
  OwnListBox::EvLButtonDown(modKeys, point);
}

// Going through SetSel keeps the limit: in a one-word list of 40 entries, marking all marks
// entries 0 to 31.
void PrintEntryList::MarkAll(bool mark) {
  for (int i = 0; i < GetCount(); ++i) SetSel(i, mark);
}

// ---- The sheet ------------------------------------------------------------------

QVNPageSetupDlg::QVNPageSetupDlg(const QVNDocument &document, IDEPrintInfo *settings,
                                 const std::list<EngineeringObject *> &objects, TWindow *parent, TResId resId,
                                 TModule *module)
    : PropertyDialog(parent, resId, module ? module : Ide()),
      settings_(settings),
      copy_(settings->Clone()),
      objects_(objects) {
  // The pages share copy_, so it has to exist before the first one is made. The settings pointer
  // is used unchecked by the initialisers and must not be null.
  Add(IdeString(PageSetupIds::StockyardTab).c_str(), new PrintStockyardPage(document, copy_, this), true);
  Add(IdeString(PageSetupIds::WorkbooksTab).c_str(), new PrintWorkbookPage(document, copy_, objects_, this), true);
  Add(IdeString(PageSetupIds::PicturesTab).c_str(), new PrintPicturesPage(document, copy_, this), true);
  Add(IdeString(PageSetupIds::ResultsTab).c_str(), new PrintResultsPage(document, copy_, this), true);
  Add(IdeString(PageSetupIds::LayoutTab).c_str(), new PrintLayoutPage(copy_, this), true);
}

// The clone is deleted before the base class destructor runs, so the destructor of a page still
// alive then must not touch its info_.
QVNPageSetupDlg::~QVNPageSetupDlg() { delete copy_; }

void QVNPageSetupDlg::SetupWindow() {
  PropertyDialog::SetupWindow();
  SetCaption(IdeString(PageSetupIds::Caption));
  const unsigned id = ScreenCaps().Supports256Colours() ? PageSetupIds::Picture : PageSetupIds::PictureFew;
  SetPicture(new TBitmap(TBitmap::FromResource(*Ide(), "bitmaps/" + std::to_string(id) + ".png")));
}

unsigned QVNPageSetupDlg::GetHelpTopic() const { return PageSetupIds::Help; }

// Copies into the caller's object instead of replacing it, so pointers the caller holds to its
// settings stay valid.
bool QVNPageSetupDlg::SaveData() {
  settings_->Copy(*copy_);
  return true;
}

// ---- The list pages ----------------------------------------------------------

PrintListPage::PrintListPage(IDEPrintInfo *info, PropertyDialog *sheet, bool oneWord)
    : PropertyPage(sheet, PageSetupIds::ListDialog, Ide()), list(new PrintEntryList(this, 101, oneWord)),
      info_(info) {
  SetCommand(301, &PrintListPage::CmAll);
  SetCommand(300, &PrintListPage::CmNone);
}

void PrintListPage::CmAll() { list->MarkAll(true); }
void PrintListPage::CmNone() { list->MarkAll(false); }
// The defaults of a list page are simply all marks set; no stored defaults are read, and the
// settings change only when the page is saved.
void PrintListPage::LoadDefaults() { CmAll(); }

PrintNamesPage::PrintNamesPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet, int word,
                               unsigned strip)
    : PrintListPage(info, sheet, true), document_(document), word_(word) {
  list->SetPicture(strip, Program());
}

void PrintNamesPage::SetupWindow() {
  PrintListPage::SetupWindow();
  std::vector<std::string> names;
  names.reserve(10);
  // GetNames is supplied by the derived pages, so it is called here and not in the constructor,
  // where their versions could not be reached yet.
  GetNames(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int n = static_cast<int>(i);
    // The position in names is also the bit number in the word, so the order the document returns
    // decides which bit a name stands for.
    list->AddData(names[i], n, Marked(*info_, word_, n));
  }
}

bool PrintNamesPage::SaveData() {
  // Works by list position, so the entries must still stand in the order in which SetupWindow
  // added them.
  StoreMarks(*info_, word_, *list);
  return true;
}

PrintStockyardPage::PrintStockyardPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet)
    : PrintNamesPage(document, info, sheet, IDEPrintInfo::StockyardTables, PageSetupIds::StockyardStrip) {}

void PrintStockyardPage::GetNames(std::vector<std::string> &names) const { document_.GetPrintObjectTypes(names); }

PrintResultsPage::PrintResultsPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet)
    : PrintNamesPage(document, info, sheet, IDEPrintInfo::ResultTables, PageSetupIds::ResultsStrip) {}

void PrintResultsPage::GetNames(std::vector<std::string> &names) const { document_.GetPrintResultNames(names); }

PrintWorkbookPage::PrintWorkbookPage(const QVNDocument &document, IDEPrintInfo *info,
                                     const std::list<EngineeringObject *> &objects, PropertyDialog *sheet)
    : PrintListPage(info, sheet, false), objects_(objects), document_(document) {}

void PrintWorkbookPage::SetupWindow() {
  PrintListPage::SetupWindow();
  bool first = true;
  for (EngineeringObject *o : objects_) {
    auto *scenario = dynamic_cast<Scenario *>(o);
    // Objects that are not scenarios take no place in the list. SaveData has to skip the same
    // ones.
    if (!scenario) continue;
    // The first scenario supplies the icon strip for the whole list; the other entries only pass
    // their type index.
    if (first) {
      list->SetPicture(scenario->CreateIconStrip());
      first = false;
    }
    // The settings keep a list of scenarios, not a word: any number of
    // them can be marked.
    list->AddData(scenario->Name(), scenario->TypeIndex(), info_->HasScenario(scenario));
  }
}

bool PrintWorkbookPage::SaveData() {
  info_->EraseScenarios();
  // k counts scenarios only, to match the list positions. With objects A (scenario), X (something
  // else) and B (scenario), B is entry 1 although it is the third object.
  int k = 0;
  for (EngineeringObject *o : objects_) {
    auto *scenario = dynamic_cast<Scenario *>(o);
    if (!scenario) continue;
    if (list->GetSel(k)) info_->AddScenario(scenario);
    ++k;
  }
  return true;
}

// ---- Pictures ------------------------------------------------------------------

PrintPicturesPage::PrintPicturesPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet)
    : PropertyPage(sheet, PageSetupIds::PicturesDialog, Ide()),
      list(new PrintEntryList(this, 101, true)),
      properties(new TButton(this, 252)),
      info_(info),
      document_(document) {
  list->SetPicture(PageSetupIds::PicturesStrip, Program());
  // The page edits its own clones of the ranges, one for each stored range and in the same order,
  // so a picture's list index also finds its range.
  for (const DrawingDimensions *r : info_->GetDrawingDimensions()) ranges_.push_back(r->Clone());
  SetCommand(252, &PrintPicturesPage::CmProperties);
  SetCommand(301, &PrintPicturesPage::CmAll);
  SetCommand(300, &PrintPicturesPage::CmNone);
  SetEnabler(252, &PrintPicturesPage::CeProperties);
  // The button must follow the selection, because whether properties can be edited depends on the
  // picture selected.
  SetNotify(101, LBN_SELCHANGE, [this] { UpdatePropertiesButton(); });
}

PrintPicturesPage::~PrintPicturesPage() {
  for (DrawingDimensions *r : ranges_) delete r;
}

void PrintPicturesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  std::vector<std::string> names;
  names.reserve(10);
  document_.GetPrintPictureNames(names);
  for (std::size_t i = 0; i < names.size(); ++i) {
    const int n = static_cast<int>(i);
    list->AddData(names[i], n, Marked(*info_, IDEPrintInfo::Pictures, n));
  }
  UpdatePropertiesButton();
}

bool PrintPicturesPage::SaveData() {
  StoreMarks(*info_, IDEPrintInfo::Pictures, *list);
  // The old ranges are erased first, or each save would append another set. Cloning again leaves
  // the page owning ranges_, so it can be edited and saved once more.
  info_->EraseDrawingDimensions();
  for (const DrawingDimensions *r : ranges_) info_->GetDrawingDimensions().push_back(r->Clone());
  return true;
}

void PrintPicturesPage::LoadDefaults() { CmAll(); }
void PrintPicturesPage::CmAll() { list->MarkAll(true); }
void PrintPicturesPage::CmNone() { list->MarkAll(false); }

void PrintPicturesPage::CeProperties(TCommandEnabler &ce) {
  // Before the list has a window the index is taken as -1, which has no mask and so disables the
  // command.
  const auto mask = PrintEntryMask(list->IsWindow() ? list->GetSelIndex() : -1);
  ce.Enable(mask && info_->CanEditPictureProperties(*mask));
}

void PrintPicturesPage::UpdatePropertiesButton() {
  if (!properties->IsWindow()) return;
  // Asks the command's own enabler through a temporary object, so button and command follow a
  // single rule.
  TCommandEnabler ce(252);
  CeProperties(ce);
  properties->EnableWindow(ce.IsEnabled());
}

DrawingPage::PagePropsDlg *PrintPicturesPage::GetPagePropsDlg(DrawingDimensions &range,
                                                              std::vector<DrawingPage::ItemProps *> &items) {
  // The first picture in the list is the one that is not offered the choice to follow the board.
  // The new dialog belongs to the caller, and its edits go to the range passed by reference.
  const bool canFollowBoard = list->GetSelIndex() != 0;
  return new DrawingPage::PagePropsDlg(range, info_->GetCategories(), items, canFollowBoard, this,
                                       PageSetupIds::PicturePropsFrame, Program());
}

void PrintPicturesPage::CmProperties() {
  const int h = list->GetSelIndex();
  const auto mask = PrintEntryMask(h);
  if (!mask || !info_->CanEditPictureProperties(*mask)) return;
  // A mask exists only for indices from 0 to 31, so h is not negative here and the later casts to
  // size_t keep its value.
  if (h >= static_cast<int>(ranges_.size())) return;  // a picture without a range of its own
  std::vector<DrawingPage::ItemProps *> items;
  info_->GetPictureProperties(items, *mask);
  // Deletes the item copies on every way out. It is declared before the dialog, and locals are
  // destroyed in reverse order, so the dialog is gone before the items it refers to.
  struct Owned {
    std::vector<DrawingPage::ItemProps *> &v;
    ~Owned() {
      for (auto *p : v) delete p;
    }
  } owned{items};
  // The dialog changes this copy, which is written back only after OK; cancelling leaves the
  // page's range as it was.
  DrawingDimensions range = *ranges_[static_cast<std::size_t>(h)];
  std::unique_ptr<DrawingPage::PagePropsDlg> dialog(GetPagePropsDlg(range, items));
  if (!dialog || dialog->Execute() != IDOK) return;
  // Each edited setting goes into the setting of its name that the
  // printout reads: the last of that name.
  std::vector<DrawingItemProps *> &stored = info_->GetProperties();
  // Searching from the back finds the last setting of a name: with stored A, B, A, an edited A
  // changes the third and leaves the first alone. An item whose name is not stored changes
  // nothing.
  for (const DrawingPage::ItemProps *p : items)
    for (auto it = stored.rbegin(); it != stored.rend(); ++it)
      if ((*it)->GetName() == p->GetName()) {
        (*it)->Copy(*p);
        // Stops at the first match from the back, so earlier settings of the same name keep their
        // values.
        break;
      }
  *ranges_[static_cast<std::size_t>(h)] = range;
}

// ---- Layout --------------------------------------------------------------------

PrintLayoutPage::PrintLayoutPage(IDEPrintInfo *info, PropertyDialog *sheet, TResId resId, TModule *module)
    : PropertyPage(sheet, resId, module ? module : Ide()),
      left(new DoubleEdit(this, 102)),
      right(new DoubleEdit(this, 105)),
      top(new DoubleEdit(this, 108)),
      bottom(new DoubleEdit(this, 111)),
      info_(info) {
  // Each edit gets a validator object of its own.
  for (DoubleEdit *e : {left, right, top, bottom}) e->SetValidator(new NumValidator<int>(0, 50, 0, true, nullptr));
}

// Takes the settings as a parameter so that the same code shows both the page's margins and
// freshly loaded defaults.
void PrintLayoutPage::ShowMargins(const PrintInfo &info) {
  left->SetNumber(info.LeftMargin());
  right->SetNumber(info.RightMargin());
  top->SetNumber(info.TopMargin());
  bottom->SetNumber(info.BottomMargin());
}

void PrintLayoutPage::SetupWindow() {
  PropertyPage::SetupWindow();
  ShowMargins(*info_);
}

bool PrintLayoutPage::SaveData() {
  try {
    const int l = Millimetres(*left), r = Millimetres(*right), t = Millimetres(*top), b = Millimetres(*bottom);
    // SetMargins takes left, top, right, bottom, which is not the order in which the edits are
    // read above. A TXOwl from it is shown to the user and makes the save fail.
    info_->SetMargins(l, t, r, b);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), "", MB_OK);
    return false;
  }
  return true;
}

void PrintLayoutPage::LoadDefaults() {
  try {
    // The defaults are loaded into a temporary clone, so the page's settings stay unchanged until
    // SaveData. If loading throws TXOwl, ShowMargins is not reached and the edits keep their text.
    std::unique_ptr<IDEPrintInfo> defaults(info_->Clone());
    IDEHost *host = IDEHost::Current();
    defaults->LoadDefaults(host ? host->RegistryKey() : std::string());
    ShowMargins(*defaults);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), "", MB_OK);
  }
}
