/*
 * Runs the modal property sheets of a drawing page: one for its range and displayed items, one for
 * a single item. Each sheet adds its tab pages in its constructor, the pages fill their controls
 * in SetupWindow, and SaveData reads the controls back into the objects the caller passed in.
 * Those objects therefore have to outlive the sheet. The Show page writes ticks into the items as
 * the user moves about, while the scale pages write nothing until their input has passed the
 * checks. Texts come from the program's string table through IdeString, and refused input is
 * reported in a message box with SaveData answering false.
 */
#include "drawingsheets.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <memory>

#include "application.h"
#include "drawingcommands.h"
#include "gdi.h"
#include "qvndib.h"
#include "resource.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

TModule *Ide() { return ZURARADLL::Instance(); }

// The text with every "%FIELD" replaced by the field's name.
std::string Naming(unsigned id, const std::string &field) {
  std::string text = IdeString(id);
  const std::string key = "%FIELD";
  // The search resumes behind the inserted name, not at its start, so a name that itself contained
  // "%FIELD" could not make the loop run forever.
  for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + field.size()))
    text.replace(at, key.size(), field);
  return text;
}

// Picks the picture by the screen's colour depth. Each call loads a new bitmap and hands it to the
// caller.
TBitmap *SheetPicture(unsigned manyColours, unsigned fewColours) {
  const unsigned id = ScreenCaps().Supports256Colours() ? manyColours : fewColours;
  return new TBitmap(TBitmap::FromResource(*Ide(), "bitmaps/" + std::to_string(id) + ".png"));
}

// Field names of the range edits, as the messages name them.
constexpr const char *kFieldNames[] = {"Horizontal From", "Horizontal To", "Vertical From", "Vertical To"};
constexpr const char *kRowNames[] = {"Horizontal", "Vertical"};

}  // namespace

// Accepts a text only when the whole of it, less blanks and tabs at the ends and one leading plus
// sign, is a finite number. " +12.5 " gives 12.5, while "12,5" fails because parsing stops at the
// comma, and "inf" fails the finiteness test. On false, value keeps what it held.
bool ReadFiniteNumber(const std::string &text, double &value) {
  std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  std::size_t last = text.find_last_not_of(" \t");
  const char *begin = text.data() + first;
  const char *end = text.data() + last + 1;
  // std::from_chars takes no leading plus sign, so it is stepped over here; the next line refuses
  // a lone or second one.
  if (*begin == '+') ++begin;
  if (begin == end || *begin == '+') return false;
  double v = 0.0;
  const auto [ptr, ec] = std::from_chars(begin, end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// ---- ScaleBox ----------------------------------------------------------------

ScaleBox::ScaleBox(TWindow *parent, int id, unsigned textLimit, TModule *module)
    : TComboBox(parent, id, module), scales_(std::begin(kZoomScales), std::end(kZoomScales)) {
  (void)textLimit;
}

// The child, visible, border and scroll bits are forced on, and the group and tab-stop bits are
// cleared last, so a caller cannot switch them on through style.
ScaleBox::ScaleBox(TWindow *parent, int id, int x, int y, int w, int h, unsigned long style, unsigned textLimit,
                   TModule *module)
    : TComboBox(parent, id, x, y, w, h,
                (static_cast<std::uint32_t>(style) | WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL) &
                    ~(WS_GROUP | WS_TABSTOP),
                textLimit, module),
      scales_(std::begin(kZoomScales), std::end(kZoomScales)) {}

void ScaleBox::SetupWindow() {
  TComboBox::SetupWindow();
  Fill();
}

// Line i of the box shows scales_[i], and both Scale methods rely on that. Before the window
// exists nothing is listed; SetupWindow calls this again once it does.
void ScaleBox::Fill() {
  if (!IsWindow()) return;
  ClearList();
  for (int s : scales_) AddString(("1:" + std::to_string(s)).c_str());
}

// Selects a scale, adding it first when the list lacks it. The binary search needs scales_ in
// ascending order, and inserting at the found place keeps it so: in a list of 100, 200, 500, a
// scale of 300 would go to index 2 and show as "1:300". A scale below 1 throws before anything
// changes.
void ScaleBox::Scale(int scale) {
  if (scale < 1) throw TXOwl(IdeString(DrawingSheetIds::InvalidScale), DrawingSheetIds::InvalidScale);
  auto at = std::lower_bound(scales_.begin(), scales_.end(), scale);
  if (at == scales_.end() || *at != scale) {
    at = scales_.insert(at, scale);
    Fill();
  }
  SetSelIndex(static_cast<int>(at - scales_.begin()));
}

// Answers from scales_ by the selected line and does not parse the text. With no line selected it
// throws, which ScalePage::SaveData turns into a message.
int ScaleBox::Scale() const {
  const int index = GetSelIndex();
  if (index < 0 || index >= static_cast<int>(scales_.size()))
    throw TXOwl(IdeString(DrawingSheetIds::InvalidScale), DrawingSheetIds::InvalidScale);
  return scales_[static_cast<std::size_t>(index)];
}

// ---- The page sheet ----------------------------------------------------------

DrawingPage::PagePropsDlg::PagePropsDlg(DrawingDimensions &range, std::vector<Category *> &categories,
                                        std::vector<ItemProps *> &items, bool canFollowBoard, TWindow *parent,
                                        TResId resId, TModule *module)
    : PropertyDialog(parent, resId, module ? module : Ide()) {
  Add(IdeString(DrawingSheetIds::ShowTab).c_str(),
      new ShowPage(categories, items, this, DrawingSheetIds::ShowDialog, Ide()), true);
  Add(IdeString(DrawingSheetIds::ScaleTab).c_str(),
      new ScalePage(range, canFollowBoard, this, DrawingSheetIds::ScaleDialog, Ide()), true);
}

DrawingPage::PagePropsDlg::~PagePropsDlg() = default;

void DrawingPage::PagePropsDlg::SetupWindow() {
  PropertyDialog::SetupWindow();
  SetCaption(IdeString(DrawingSheetIds::PageCaption));
  SetPicture(SheetPicture(DrawingSheetIds::PagePicture, DrawingSheetIds::PagePictureFew));
}

unsigned DrawingPage::PagePropsDlg::GetHelpTopic() const { return DrawingSheetIds::PageHelp; }

// ---- The item sheet ----------------------------------------------------------

DrawingPage::ItemPropsDlg::ItemPropsDlg(ItemProps &props, TWindow *parent, TResId resId, TModule *module)
    : PropertyDialog(parent, resId, module ? module : Ide()), props_(props) {
  // Only overlay items carry a scale of their own, so for other items the sheet gets no scale
  // page.
  if (auto *overlay = dynamic_cast<OverlayProps *>(&props_))
    Add(IdeString(DrawingSheetIds::ScaleTab).c_str(),
        new ItemScalePage(*overlay, this, DrawingSheetIds::ItemScaleDialog, Ide()), true);
}

DrawingPage::ItemPropsDlg::~ItemPropsDlg() = default;

void DrawingPage::ItemPropsDlg::SetupWindow() {
  PropertyDialog::SetupWindow();
  SetCaption(IdeString(DrawingSheetIds::ItemCaption));
  SetPicture(SheetPicture(DrawingSheetIds::ItemPicture, DrawingSheetIds::ItemPictureFew));
}

unsigned DrawingPage::ItemPropsDlg::GetHelpTopic() const { return DrawingSheetIds::ItemHelp; }

// ---- Show --------------------------------------------------------------------

DrawingPage::ShowPage::ShowPage(std::vector<Category *> &categories, std::vector<ItemProps *> &items,
                                PropertyDialog *sheet, TResId resId, TModule *module)
    : PropertyPage(sheet, resId, module),
      categoryList(new TListBox(this, 107)),
      paramList(new MultiCheckListBox(this, 109)),
      properties(new TButton(this, 252)),
      categories_(categories),
      items_(items) {
  paramList->SetColumns(1);
  SetNotify(107, LBN_SELCHANGE, [this] { LBNSelchangeCategory(); });
  SetNotify(109, LBN_SELCHANGE, [this] { LBNSelchangeParamList(); });
  SetNotify(252, BN_CLICKED, [this] { BNClickedProperty(); });
  // The button's state is set both by this enabler and by UpdatePropertiesButton; the two use the
  // same condition and must stay alike.
  SetEnabler(252, &ShowPage::CeProperties);
}

DrawingPage::ShowPage::~ShowPage() = default;

void DrawingPage::ShowPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // A check line is as high as the program's line picture.
  if (TApplication *app = TApplication::Current())
    if (TModule *program = app->GetModule()) try {
        const QPixmap line = LoadBitmapResource(*program, static_cast<int>(DrawingSheetIds::LineBitmap));
        // A picture without height is ignored, since it would give lines that cannot be seen.
        if (line.height() > 0) paramList->SetItemHeight(line.height());
      } catch (const TXOwl &) {
        // Without the picture the list keeps the font's line height.
      }
  for (const Category *c : categories_) categoryList->AddString(c->GetName().c_str());
  if (!categories_.empty()) {
    categoryList->SetSelIndex(0);
    SetupParamList(*categories_.front());
  }
  UpdatePropertiesButton();
}

void DrawingPage::ShowPage::SetupParamList(const Category &category) {
  // The list is being rebuilt: its selection notices must not read it.
  listed_ = false;
  paramList->ClearList();
  for (const ItemProps *p : items_)
    if (p->GetCategory() == category) paramList->AddData(p->GetName(), 1, p->IsShown() ? 1 : 0);
  // The category's name is stored before listed_ goes true, because ItemOfLine uses it to tell
  // which items the lines stand for.
  shownCategory_ = category.GetName();
  listed_ = true;
  UpdatePropertiesButton();
}

// Finds the item by category and name, not by position, since the list holds only one category's
// items. The first match wins, so a name has to be unique within its category. Answers null while
// the list is being rebuilt or for a line outside it.
DrawingPage::ItemProps *DrawingPage::ShowPage::ItemOfLine(int line) const {
  if (!listed_ || line < 0 || line >= paramList->GetCount()) return nullptr;
  const std::string name = paramList->GetItemText(line);
  for (ItemProps *p : items_)
    if (p->GetCategory().GetName() == shownCategory_ && p->GetName() == name) return p;
  return nullptr;
}

// Copies the ticks of the listed category into its items; bit 0 of a line's selections is the
// shown flag.
void DrawingPage::ShowPage::ReadChecks() {
  if (!listed_ || !paramList->IsWindow()) return;
  for (int i = 0; i < paramList->GetCount(); ++i)
    if (ItemProps *p = ItemOfLine(i)) p->SetShown((paramList->GetAllSelections(i) & 1) != 0);
}

// Only the category now listed can still hold unread ticks, as those of the others were stored
// when the user left them.
bool DrawingPage::ShowPage::SaveData() {
  ReadChecks();
  return true;
}

void DrawingPage::ShowPage::LBNSelchangeCategory() {
  if (!listed_) return;
  // Has to come before SetupParamList, which clears the lines and their ticks with them.
  ReadChecks();
  const int sel = categoryList->GetSelIndex();
  if (sel < 0) return;
  SetupParamList(Category(categoryList->GetItemText(sel)));
}

void DrawingPage::ShowPage::LBNSelchangeParamList() {
  ReadChecks();
  UpdatePropertiesButton();
}

void DrawingPage::ShowPage::CeProperties(TCommandEnabler &ce) {
  ce.Enable(paramList->IsWindow() && paramList->GetSelIndex() >= 0);
}

void DrawingPage::ShowPage::UpdatePropertiesButton() {
  if (properties->IsWindow()) properties->EnableWindow(paramList->IsWindow() && paramList->GetSelIndex() >= 0);
}

void DrawingPage::ShowPage::BNClickedProperty() {
  const int sel = paramList->GetSelIndex();
  if (sel < 0) return;
  // The clone starts from what the line shows now.
  ReadChecks();
  ItemProps *item = ItemOfLine(sel);
  if (!item) return;
  std::unique_ptr<ItemProps> clone(dynamic_cast<ItemProps *>(item->Clone()));
  if (!clone) return;
  TWindow *parent = dialog ? static_cast<TWindow *>(dialog) : GetParentO();
  // The sheet edits the clone by reference, so the clone is declared first and is destroyed after
  // the sheet. The item itself changes only on OK; cancelling simply drops the clone.
  std::unique_ptr<ItemPropsDlg> sheet(new ItemPropsDlg(*clone, parent, DrawingSheetIds::ItemFrame, nullptr));
  if (sheet->Execute() == IDOK) item->Copy(*clone);
}

// ---- Scale of the page sheet -------------------------------------------------

DrawingPage::ScalePage::ScalePage(DrawingDimensions &range, bool canFollowBoard, PropertyDialog *sheet,
                                  TResId resId, TModule *module)
    : PropertyPage(sheet, resId, module),
      scaleBox(new ScaleBox(this, 290)),
      reverse(new TCheckBox(this, 293)),
      horzFrom(new DoubleEdit(this, 294)),
      horzTo(new DoubleEdit(this, 295)),
      vertFrom(new DoubleEdit(this, 296)),
      vertTo(new DoubleEdit(this, 297)),
      sameAsBoard(new TCheckBox(this, 101)),
      range_(range),
      canFollowBoard_(canFollowBoard) {
  SetNotify(101, BN_CLICKED, [this] { CmUseDrawingBoardClicked(); });
}

DrawingPage::ScalePage::~ScalePage() = default;

void DrawingPage::ScalePage::SetupWindow() {
  PropertyPage::SetupWindow();
  // A scale missing from the zoom steps is added to the box here, so the page's present scale can
  // always be shown and selected.
  scaleBox->Scale(range_.GetScale());
  // The reverse-drawing flag only passes through: its box stays hidden.
  reverse->SetCheck(range_.IsReverseDrawing() ? 1 : 0);
  reverse->EnableWindow(false);
  reverse->ShowWindow(SW_HIDE);
  horzFrom->SetNumber(range_.HorizontalFrom().Value());
  horzTo->SetNumber(range_.HorizontalTo().Value());
  vertFrom->SetNumber(range_.VerticalFrom().Value());
  vertTo->SetNumber(range_.VerticalTo().Value());
  if (!canFollowBoard_) {
    // Unticked as well as hidden, because SaveData reads this box in any case and so stores false
    // for a page that cannot follow the board.
    sameAsBoard->SetCheck(0);
    sameAsBoard->EnableWindow(false);
    sameAsBoard->ShowWindow(SW_HIDE);
  } else if (range_.IsSameAsDrawingBoard()) {
    sameAsBoard->SetCheck(1);
    // The range's own values stay in the greyed controls, ready for when the user unticks the box.
    EnableOwnControls(false);
  }
}

void DrawingPage::ScalePage::EnableOwnControls(bool enable) {
  for (TWindow *w : std::initializer_list<TWindow *>{scaleBox, horzFrom, horzTo, vertFrom, vertTo})
    if (w->IsWindow()) w->EnableWindow(enable);
}

void DrawingPage::ScalePage::CmUseDrawingBoardClicked() { EnableOwnControls(sameAsBoard->GetCheck() != 1); }

// Checks in order: a scale is selected, the four texts are numbers, both ranges increase. The
// first failure is reported and leaves range_ as it was. The controls are read and checked even
// when they are greyed because the page follows the board.
bool DrawingPage::ScalePage::SaveData() {
  try {
    const int scale = scaleBox->Scale();
    // The order must match kFieldNames, which names the faulty field, and the order in which
    // SetRange takes v[0] to v[3].
    DoubleEdit *edits[] = {horzFrom, horzTo, vertFrom, vertTo};
    double v[4] = {};
    for (int i = 0; i < 4; ++i) {
      if (!ReadFiniteNumber(edits[i]->GetText(), v[i])) {
        MessageBox(Naming(DrawingSheetIds::NotANumber, kFieldNames[i]).c_str(), nullptr, MB_OK);
        return false;
      }
      // A text the sheet wrote and nobody changed stands for the exact
      // value it was given, not for the digits it shows.
      v[i] = edits[i]->GetNumber();
    }
    // Row 0 compares v[0] with v[1] and row 1 compares v[2] with v[3]. Equal ends are refused too:
    // vertical 10 to 10 is reported under "Vertical".
    for (int row = 0; row < 2; ++row)
      if (!(v[2 * row] < v[2 * row + 1])) {
        MessageBox(Naming(DrawingSheetIds::RangeNotIncreasing, kRowNames[row]).c_str(), nullptr, MB_OK);
        return false;
      }
    // Everything read: the range changes all at once.
    range_.SetScale(scale);
    range_.SetReverseDrawing(reverse->GetCheck() == 1);
    using Length = DrawingDimensions::Length;
    range_.SetRange(Length(v[0]), Length(v[1]), Length(v[2]), Length(v[3]));
    range_.SetSameAsDrawingBoard(sameAsBoard->GetCheck() == 1);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// ---- Scale of the item sheet -------------------------------------------------

DrawingPage::ItemScalePage::ItemScalePage(OverlayProps &props, PropertyDialog *sheet, TResId resId, TModule *module)
    : PropertyPage(sheet, resId, module), scale(new DoubleEdit(this, 290)), props_(props) {}

DrawingPage::ItemScalePage::~ItemScalePage() = default;

void DrawingPage::ItemScalePage::SetupWindow() {
  PropertyPage::SetupWindow();
  scale->SetNumber(props_.GetScale().Value());
}

// The text is checked first and the number then taken from the edit, as on the page sheet, so an
// untouched scale keeps its exact value and not the digits displayed. On unreadable text props_ is
// left alone.
bool DrawingPage::ItemScalePage::SaveData() {
  double v = 0.0;
  if (!ReadFiniteNumber(scale->GetText(), v)) {
    MessageBox(Naming(DrawingSheetIds::NotANumber, "Scale").c_str(), nullptr, MB_OK);
    return false;
  }
  v = scale->GetNumber();
  props_.SetScale(OverlayProps::Scale(v));
  return true;
}
