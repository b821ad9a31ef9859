/*
 * Lays out, paints and operates the tab strip and shows the selected page below it. StripWidget
 * passes Qt's paint and size events to the strip; a new size runs the layout, which sets tab
 * widths, rows, scroll state and at last the page rectangle. Mouse, arrow keys and mnemonics end
 * in SelectTab, which asks the dialog and the old page before it changes anything. Painting and
 * hit testing both rely on the widths kept in entries, on origin (the first tab shown in a
 * scrolling row) and on rowOrder (which row stands at which height, position 0 next to the page).
 * MeasureText must have run before the layout, since heights derive from tabHeight.
 */
#include "proptab.h"

#include <QApplication>
#include <QImage>
#include <QFocusEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <cctype>

#include "application.h"
#include "barrier.h"
#include "gdi_impl.h"
#include "propdlg.h"
#include "uiconst.h"

namespace {

TColor FromQt(const QColor &c) { return TColor(c.red(), c.green(), c.blue()); }

// The Qt widget behind a strip. It holds no state beyond the pointer to the strip and hands events
// on through CallHandler, since an exception must not travel through Qt's event dispatch.
class StripWidget : public QWidget {
 public:
  StripWidget(QSPropertyTab *strip, QWidget *parent) : QWidget(parent), strip_(strip) {
    // Qt does not erase the background of such a widget, so Paint has to cover what it is asked to
    // repaint.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent *e) override {
    QPainter p(this);
    TDC dc(p);
    QRect r = e->rect();
    // QRect's right() and bottom() name the last pixel inside, TRect's the first one outside: a
    // width of 100 from 0 gives right() 99 and is passed as 100.
    CallHandler(this, [&] { strip_->Paint(dc, true, TRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1)); });
  }
  void resizeEvent(QResizeEvent *e) override {
    QSize s = e->size();
    CallHandler(this, [&] { strip_->EvSize(TSize(s.width(), s.height())); });
  }
  void focusInEvent(QFocusEvent *e) override {
    QWidget::focusInEvent(e);
    // The focus rectangle is part of the selected tab's painting, so gaining or losing the focus
    // needs a repaint.
    update();
  }
  void focusOutEvent(QFocusEvent *e) override {
    QWidget::focusOutEvent(e);
    update();
  }

 private:
  QSPropertyTab *strip_;
};

}  // namespace

// The text as shown: a single & is dropped and its letter kept, a double one becomes one &, and a
// lone & at the end vanishes. "&File" gives "File", "A&&B" gives "A&B".
std::string QSPropertyTab::DisplayText(const std::string &text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') out += '&';
      ++i;
      if (i < text.size() && text[i] != '&') out += text[i];
      continue;
    }
    out += text[i];
  }
  return out;
}

// The position of the mnemonic within DisplayText's result, not within the raw text, because
// DrawTab underlines the shown string. In "A&&B&C" the letters A, & and B are counted first, so C
// is at 3. The answer is npos when no letter is marked.
std::size_t QSPropertyTab::MnemonicIndex(const std::string &text) {
  std::size_t shown = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      ++shown;
      continue;
    }
    if (i + 1 >= text.size()) break;
    if (text[i + 1] == '&') {
      ++shown;
      ++i;
      continue;
    }
    return shown;
  }
  return std::string::npos;
}

char QSPropertyTab::Mnemonic(const std::string &text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    // A doubled & is a literal character; both are stepped over so that the second one does not
    // mark the letter after it.
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

QSPropertyTab::QSPropertyTab(TWindow *parent, Tab::Style s, int resId)
    : TControl(parent, ControlId, std::string(), 0, 0, 1, 1) {
  // The tabs' images: the bitmap of the dialog's id in the application's
  // module. Without it the tabs show their texts alone.
  if (s.Has(Tab::UseTabBitmaps)) {
    TApplication *app = TApplication::Current();
    if (TModule *m = app ? app->GetModule() : nullptr) {
      try {
        tabImages = std::make_unique<TBitmap>(TBitmap::FromResource(*m, "bitmaps/" + std::to_string(resId) + ".png"));
        if (tabImages->IsNull()) tabImages.reset();
      } catch (const std::exception &) {
        tabImages.reset();
      }
    }
  }
  std::uint32_t bits = s;
  // The order of these two steps matters. A wizard strip loses Stacked first, so the next line
  // cannot give Justified back to it. Stacked with Collapsing becomes Stacked with Justified,
  // which means that a stacked strip never hides disabled tabs.
  if (bits & Tab::WizardFrame) bits &= ~(Tab::Stacked | Tab::Justified | Tab::DoubleHeight);
  if (bits & Tab::Stacked) bits = (bits & ~Tab::Collapsing) | Tab::Justified;
  style = Tab::Style(bits);
  font = std::make_unique<TFont>("MS Sans Serif", -11, 0, 0, 0, FW_NORMAL);
  // A copy of the normal font. Text is measured with selectedFont, so a tab keeps its width when
  // it gets selected.
  selectedFont = std::make_unique<TFont>(font->GetLogFont());
  Attr.Style = WS_CHILD | WS_VISIBLE | (style.Has(Tab::WizardFrame) ? 0 : WS_TABSTOP);
  TabColorChange();
}

QSPropertyTab::~QSPropertyTab() = default;

QWidget *QSPropertyTab::MakeControl(const TControlTemplate &, QWidget *parentWidget) {
  auto *w = new StripWidget(this, parentWidget);
  // Agrees with the missing WS_TABSTOP above: a wizard's strip takes no focus, and SelectTab and
  // SetPageFocus test this policy before they call setFocus.
  w->setFocusPolicy(style.Has(Tab::WizardFrame) ? Qt::NoFocus : Qt::StrongFocus);
  return w;
}

std::unique_ptr<TDC> QSPropertyTab::MeasuringDC() const {
  if (measuring_) return std::make_unique<TDC>(measuring_());
  return std::make_unique<TScreenDC>();
}

void QSPropertyTab::SetMeasuringSurface(std::function<std::unique_ptr<TDCSurface>()> factory) {
  measuring_ = std::move(factory);
  // Refreshes the heights at once; the tab widths follow with the next layout.
  MeasureText();
}

void QSPropertyTab::MeasureText() {
  std::unique_ptr<TDC> dc = MeasuringDC();
  dc->SelectObject(*selectedFont);
  TRect r(0, 0, 0, 0);
  // The sample holds tall and descending characters, so the height suits ordinary text. A
  // textHeight of 13 gives a tabHeight of 23, or 34 with DoubleHeight.
  dc->DrawText("(|&y#", r, DT_CALCRECT | DT_CENTER);
  textHeight = r.Height();
  tabHeight = style.Has(Tab::DoubleHeight) ? 2 * textHeight + 8 : textHeight + 10;
}

QSPropertyDialog *QSPropertyTab::Dialog() const { return dynamic_cast<QSPropertyDialog *>(GetParentO()); }

QSPropertyPage *QSPropertyTab::GetPage(int tab) const {
  if (tab < 0 || tab >= GetEntryCount()) return nullptr;
  return entries[static_cast<std::size_t>(tab)].page;
}

void QSPropertyTab::Add(const char *text, QSPropertyPage *page, bool enabled) {
  // Appends the entry without any layout; its width is set when the strip is sized. The page may
  // be null, which the other methods test for.
  entries.emplace_back(text ? text : "", page, enabled);
}

void QSPropertyTab::CreatePage(QSPropertyPage *page) {
  // Makes repeated calls harmless: a page that serves several tabs, or that was created earlier,
  // keeps its window.
  if (!page || page->IsWindow()) return;
  page->TWindow::Create();
  // Placed and then hidden; SetPageFocus shows the page once its tab is selected.
  page->MoveWindow(QRect(pageRect.left, pageRect.top, pageRect.Width(), pageRect.Height()));
  page->ShowWindow(SW_HIDE);
}

void QSPropertyTab::SetupWindow() {
  // A zero height means that no measuring surface has been set yet, which would have measured
  // already.
  if (!textHeight) MeasureText();
  for (const QSPropertyEntry &e : entries) {
    if (!e.page) continue;
    if (style.Has(Tab::AllowDupPages) && e.page->IsWindow()) continue;
    e.page->SetParent(this);
    if (!style.Has(Tab::CreateOnDemand)) CreatePage(e.page);
  }
  // The strip's children are its pages: they get windows as the style
  // says, not all at once.
  for (int i = 0; i < GetEntryCount(); ++i)
    if (IsTabVisible(i) && IsTabEnabled(i)) {
      // The first tab that is visible and enabled is taken directly, not through SelectTab, so
      // nobody is asked for permission. With CreateOnDemand, PageSelected runs here before the
      // page has a window; in SelectTab the window comes first.
      selected = i;
      if (QSPropertyDialog *d = Dialog()) d->AfterSelected(i);
      if (QSPropertyPage *p = GetPage(i)) p->PageSelected();
      break;
    }
  // Shows the first page but leaves the focus where it is.
  if (!entries.empty()) SetPageFocus(false);
}

void QSPropertyTab::DestroyPages() {
  for (const QSPropertyEntry &e : entries)
    if (e.page && e.page->IsWindow()) e.page->Destroy(IDCANCEL);
}

bool QSPropertyTab::SavePageData() {
  std::vector<QSPropertyPage *> done;
  for (const QSPropertyEntry &e : entries) {
    if (!e.page || !e.page->IsWindow()) continue;
    // A page may stand behind several tabs; it is saved once. Pages without a window are passed
    // over above, and those saved before a refusal stay saved.
    if (std::find(done.begin(), done.end(), e.page) != done.end()) continue;
    done.push_back(e.page);
    if (!e.page->SaveData()) return false;
  }
  return true;
}

bool QSPropertyTab::CheckCanClose() {
  for (const QSPropertyEntry &e : entries)
    if (e.page && !e.page->CanPageClose()) {
      // Brings the refusing page to the front, so that the user sees what has to be corrected.
      // Pages after it are not asked.
      e.page->Activate();
      return false;
    }
  return true;
}

bool QSPropertyTab::IsTabEnabled(int tab) const {
  return tab >= 0 && tab < GetEntryCount() && entries[static_cast<std::size_t>(tab)].enabled;
}

bool QSPropertyTab::IsTabVisible(int tab) const {
  if (tab < 0 || tab >= GetEntryCount()) return false;
  // With Collapsing a disabled tab takes no room at all; in the other styles it stays in its place
  // and is drawn greyed.
  return style.Has(Tab::Collapsing) ? IsTabEnabled(tab) : true;
}

std::string QSPropertyTab::GetTabText(int tab) const {
  return tab >= 0 && tab < GetEntryCount() ? entries[static_cast<std::size_t>(tab)].text : std::string();
}

bool QSPropertyTab::SelectTab(int tab) {
  if (tab < 0 || tab >= GetEntryCount()) return false;
  // Selecting the current tab again just gives the strip the focus: no permission is asked and
  // neither the dialog nor the page is notified.
  if (tab == selected) {
    if (QWidget *w = GetHandle(); w && w->isVisible() && w->focusPolicy() != Qt::NoFocus) w->setFocus();
    lastSelected = tab;
    return true;
  }
  // Every change of tab asks, the first one of the program too.
  QSPropertyDialog *dlg = Dialog();
  if (dlg && !dlg->CanSelect(tab)) return false;
  QSPropertyPage *old = GetPage(selected);
  // Both questions come before any change, so a refusal leaves the selection, the page and the
  // painting as they were.
  if (old && old->IsWindow() && !old->BeforeLeaving()) return false;
  // old was read before this line, so a strip with nothing selected has no page to leave; from
  // here on the index is valid for the repaint below.
  if (selected < 0) selected = 0;
  QSPropertyPage *next = GetPage(tab);
  // Two tabs may share one page. It is then neither saved nor hidden, just told below that it has
  // been selected.
  if (old != next && old && old->IsWindow()) {
    // A page that refuses to save is not left.
    if ((style.Has(Tab::CreateOnDemand) || style.Has(Tab::SaveOnClosePage)) && !old->SaveData()) return false;
    // The strip does not draw while the old page goes.
    QWidget *w = GetHandle();
    if (w) w->setUpdatesEnabled(false);
    if (style.Has(Tab::CreateOnDemand)) old->Destroy(IDCANCEL);
    else old->ShowWindow(SW_HIDE);
    if (w) w->setUpdatesEnabled(true);
  }
  const int before = selected;
  // Scrolls a single row until the tab fits. The return value decides further down between a full
  // and a partial repaint.
  bool moved = AdjustOrigin(tab);
  bool swapped = false;
  if (style.Has(Tab::Stacked)) {
    int p = GetTabRow(tab);
    if (p > 0) {
      // The tab's row trades places with the front row; the others stay. With the order 0, 1, 2
      // and the tab in the row at position 2, the order becomes 2, 1, 0.
      std::swap(rowOrder[0], rowOrder[static_cast<std::size_t>(p)]);
      swapped = true;
    }
  }
  selected = tab;
  // AdjustOrigin moves the origin without updating the arrows; that happens here.
  if (moved) AssessScroll();
  if (moved || swapped) {
    Invalidate(true);
  } else {
    // Only the two tabs involved change.
    for (int t : {before, tab}) {
      TRect r;
      // Slightly larger than the tab's rectangle, whose right side names the last pixel inside, so
      // that the edges and the line below the tab are repainted too.
      if (GetTabRect(r, t)) InvalidateRect(QRect(r.left, r.top, r.Width() + 2, r.Height() + 3), false);
    }
  }
  // Creates the page if needed and shows it before the dialog and the page hear of the selection,
  // so their handlers find a window.
  SetPageFocus(true);
  if (dlg) dlg->AfterSelected(tab);
  if (next) next->PageSelected();
  lastSelected = tab;
  return true;
}

bool QSPropertyTab::SelectNext(int step) {
  int n = GetEntryCount();
  if (n == 0 || (step != 1 && step != -1)) return false;
  int t = selected;
  for (int k = 0; k < n; ++k) {
    // Wraps round at both ends and keeps the index from going negative: from tab 0 of 4 with step
    // -1, (-1 % 4 + 4) % 4 is 3.
    t = ((t + step) % n + n) % n;
    if (t == selected) break;
    if (IsTabVisible(t) && IsTabEnabled(t)) {
      // A refusal ends the search; the tabs beyond are not tried.
      if (!SelectTab(t)) return false;
      UpdateWindow();
      return true;
    }
  }
  return false;
}

bool QSPropertyTab::SelectTabByKey(char key) {
  // Mnemonic answers 0 for a text without a marked letter, so a key of 0 would otherwise match
  // such a tab.
  if (!key) return false;
  char k = static_cast<char>(std::toupper(static_cast<unsigned char>(key)));
  for (int i = 0; i < GetEntryCount(); ++i)
    if (IsTabEnabled(i) && Mnemonic(entries[static_cast<std::size_t>(i)].text) == k) return SelectTab(i);
  return false;
}

void QSPropertyTab::EnableTab(int tab, bool enable) {
  // An index out of range or an unchanged state costs no repaint. Disabling the selected tab does
  // not move the selection.
  if (tab < 0 || tab >= GetEntryCount() || entries[static_cast<std::size_t>(tab)].enabled == enable) return;
  entries[static_cast<std::size_t>(tab)].enabled = enable;
  if (style.Has(Tab::Collapsing)) {
    if (!AdjustOrigin(selected)) {
      AssessScroll();
      if (style.Has(Tab::Justified)) ReassessTabWidths();
    }
  }
  Invalidate(true);
}

void QSPropertyTab::SetTabText(int tab, const char *text) {
  if (tab < 0 || tab >= GetEntryCount()) return;
  entries[static_cast<std::size_t>(tab)].text = text ? text : "";
  int rowsBefore = rowCount;
  // A longer or shorter text can make the arrows necessary or needless. That is judged on the
  // plain widths, before CalculateTabWidths stretches them again.
  if (!style.Has(Tab::Stacked)) {
    CalculateBasicTabWidths();
    AssessScroll();
  }
  CalculateTabWidths();
  // Another number of rows moves the top edge of the page area, so the pages have to follow.
  if (rowCount != rowsBefore) RedrawDialogs();
  Invalidate(true);
}

void QSPropertyTab::SetActiveColor(TColor c) {
  activeColor = c;
  Invalidate(true);
}

void QSPropertyTab::SetFixedTabWidth(int width) {
  // A width of 0 selects the default of 64. The value is also the least width of tabs that are
  // sized by their text, see CalcTabWidth.
  fixedWidth = width ? width : 64;
  // Before the first size event there is nothing to lay out; EvSize will use the new value.
  if (client.cx > 0) CalculateTabWidths();
  Invalidate(true);
}

void QSPropertyTab::SetWideMarginWidth(int width) {
  wideMarginWidth = width;
  if (client.cx > 0) CalculateTabWidths();
  Invalidate(true);
}

void QSPropertyTab::TabColorChange() {
  // Without a QApplication a default palette is used. activeColor is not read from the palette, so
  // a colour set by SetActiveColor survives a change of the system's colours.
  QPalette pal = QApplication::instance() ? QApplication::palette() : QPalette();
  highlightColor = FromQt(pal.color(QPalette::Light));
  faceColor = FromQt(pal.color(QPalette::Button));
  shadowColor = FromQt(pal.color(QPalette::Dark));
  frameColor = FromQt(pal.color(QPalette::Shadow));
  Invalidate(true);
}

// ---- geometry

void QSPropertyTab::SetRect(TRect &rect, int position) const {
  // Position -1 stands for the whole tab area, otherwise for one row counted upwards from the
  // page. With tabHeight 23 and two rows, -1 gives 0 to 45, position 0 gives 23 to 45 and position
  // 1 gives 0 to 22.
  rect = TRect(0, 0, client.cx, client.cy);
  if (position == -1) {
    rect.bottom = tabHeight * rowCount - 1;
  } else {
    rect.top = (rowCount - position - 1) * tabHeight;
    rect.bottom = rect.top + tabHeight - 1;
  }
  if (canScrollLeft || canScrollRight) {
    TRect arrows;
    GetScrollRect(arrows, -1);
    // Tabs end 8 pixels short of the arrows, the same gap that tabLimit keeps.
    rect.right = arrows.left - 8;
  }
}

void QSPropertyTab::GetScrollRect(TRect &rect, int which) const {
  rect = TRect(0, 0, client.cx, client.cy);
  // The arrows stand at the right end, their lower edge on the tab row's. Were ArrowSize 16 in a
  // strip 300 wide, the right arrow (which 1) would span 284 to 300, the left one (which 0) 269 to
  // 284, and -1 gives both together.
  rect.bottom = tabHeight;
  rect.top = rect.bottom - ArrowSize;
  TRect right = rect, left = rect;
  right.left = rect.right - ArrowSize;
  left.right = right.left;
  left.left = left.right - ArrowSize + 1;
  if (which == 1) rect = right;
  else if (which == 0) rect = left;
  else rect = TRect(left.left, rect.top, right.right, rect.bottom);
}

std::pair<int, int> QSPropertyTab::GetRowAt(int p) const {
  if (p < 0 || p >= static_cast<int>(rowOrder.size())) return {-1, -1};
  // Goes through rowOrder: p is a position on the screen, while rows is kept in tab order. The
  // pair holds the first and last tab of the row, both included.
  return rows[static_cast<std::size_t>(rowOrder[static_cast<std::size_t>(p)])];
}

int QSPropertyTab::GetTabRow(int tab) const {
  for (int p = 0; p < static_cast<int>(rowOrder.size()); ++p) {
    auto r = GetRowAt(p);
    if (tab >= r.first && tab <= r.second) return p;
  }
  return -1;
}

bool QSPropertyTab::GetTabRect(TRect &rect, int tab, int first) const {
  if (tab < 0 || tab >= GetEntryCount()) return false;
  SetRect(rect, -1);
  // first lets callers try another origin without moving the strip. A stacked strip replaces it by
  // the start of the tab's row.
  if (first == -1) first = origin;
  int start = first, end = GetEntryCount() - 1;
  if (style.Has(Tab::Stacked)) {
    int p = GetTabRow(tab);
    if (p < 0) return false;
    auto r = GetRowAt(p);
    start = r.first;
    end = r.second;
    rect.top = (rowCount - 1 - p) * tabHeight;
    rect.bottom = rect.top + tabHeight;
  }
  // A tab scrolled out to the left has no rectangle, and neither has a hidden one, which the loop
  // skips.
  if (tab < start || tab > end) return false;
  for (int i = start; i <= end; ++i) {
    if (!IsTabVisible(i)) continue;
    int w = entries[static_cast<std::size_t>(i)].width;
    if (i == tab) {
      // right is the last pixel inside: with widths 60 and 80 the second tab runs from 60 to 139,
      // and the next one starts at 140.
      rect.right = rect.left + w - 1;
      return true;
    }
    rect.left += w;
  }
  return false;
}

int QSPropertyTab::GetMouseTab(const TPoint &pt) const {
  for (int i = std::max(origin, 0); i < GetEntryCount(); ++i) {
    TRect r;
    if (!IsTabVisible(i) || !GetTabRect(r, i)) continue;
    // A disabled tab answers -1 like empty space, so a click on it does nothing.
    if (pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y < r.bottom) return IsTabEnabled(i) ? i : -1;
  }
  return -1;
}

int QSPropertyTab::GetLastTab(bool limited) const {
  int last = GetEntryCount() - 1;
  if (!limited) return last;
  // The last tab that ends within tabLimit; the first tab is the answer when none after it fits.
  for (int i = last; i > 0; --i) {
    TRect r;
    if (GetTabRect(r, i) && r.right <= tabLimit) return i;
  }
  return 0;
}

int QSPropertyTab::CalcTabWidth(TDC &dc, int tab) {
  if (style.Has(Tab::FixedWidth)) return fixedWidth;
  dc.SelectObject(*selectedFont);
  const std::string raw = entries[static_cast<std::size_t>(tab)].text;
  const std::string text = DisplayText(raw);
  int width;
  if (style.Has(Tab::DoubleHeight) && text.find_first_of(" \r") != std::string::npos) {
    // Widened in steps of 8 until it takes at most two lines, but never
    // beyond the width of the whole text on one line (a text with two
    // line breaks never fits two lines).
    std::string oneLine = text;
    std::replace(oneLine.begin(), oneLine.end(), '\r', ' ');
    std::replace(oneLine.begin(), oneLine.end(), '\n', ' ');
    const int cap = std::max(fixedWidth, dc.GetTextExtent(oneLine).cx);
    int w = fixedWidth;
    TRect r(0, 0, w, textHeight);
    dc.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK);
    while (r.Height() >= 3 * textHeight && w < cap) {
      w += 8;
      r = TRect(0, 0, w, textHeight);
      dc.DrawText(text, r, DT_CALCRECT | DT_WORDBREAK);
    }
    width = r.right;
  } else {
    width = dc.GetTextExtent(text).cx;
  }
  dc.RestoreFont();
  width += 7;
  if (style.Has(Tab::WideMargins)) width += 2 * wideMarginWidth;
  if (tabImages) width += TabImageWidth() + 12;
  // The 7 pixels are for the tab's edges, the 12 for 6 on either side of an image. A text 50 wide
  // thus gives 57, which a fixedWidth of 64 raises to 64.
  return std::max(width, fixedWidth);
}

void QSPropertyTab::CalculateBasicTabWidths() {
  std::unique_ptr<TDC> dc = MeasuringDC();
  // Starts from the texts again, which also removes what an earlier justification added. Without
  // that the tabs would grow with each layout.
  for (int i = 0; i < GetEntryCount(); ++i) entries[static_cast<std::size_t>(i)].width = CalcTabWidth(*dc, i);
  rows.clear();
  const int n = GetEntryCount();
  if (!style.Has(Tab::Stacked)) {
    if (n > 0) rows.emplace_back(0, n - 1);
  } else {
    const int right = client.cx;
    int i = 0;
    while (i < n) {
      int first = i, x = 0;
      bool any = false;
      // In an area 200 wide, widths of 80, 70, 50 and 90 fill the first row with three tabs (80 +
      // 70 + 50 = 200) and put the fourth in a second row. A tab wider than the area gets a row of
      // its own.
      for (; i < n; ++i) {
        if (!IsTabVisible(i)) continue;
        int w = entries[static_cast<std::size_t>(i)].width;
        // A tab that passes the edge starts the next row; one that ends
        // exactly at it stays. A row's first tab always belongs to it.
        if (any && x + w > right) break;
        x += w;
        any = true;
      }
      rows.emplace_back(first, i - 1);
    }
  }
  rowCount = style.Has(Tab::Stacked) ? static_cast<int>(rows.size()) : 1;
  // The order is rebuilt when the number of rows changes; otherwise the swaps made by SelectTab
  // are kept. After a rebuild the selected tab's row goes to the front.
  if (rowOrder.size() != rows.size()) {
    rowOrder.resize(rows.size());
    for (std::size_t p = 0; p < rowOrder.size(); ++p) rowOrder[p] = static_cast<int>(p);
    int p = GetTabRow(selected);
    if (p > 0) std::swap(rowOrder[0], rowOrder[static_cast<std::size_t>(p)]);
  }
}

void QSPropertyTab::CalculateTabWidths() {
  TRect area;
  SetRect(area, -1);
  // The strip starts out 1 by 1; a layout has no use before it gets a real size.
  if (area.Width() <= 1) return;
  CalculateBasicTabWidths();
  SetRect(area, -1);
  // A row that scrolls is not stretched, since it has no spare room to give away.
  if (!style.Has(Tab::Justified) || (!style.Has(Tab::Stacked) && (canScrollLeft || canScrollRight))) return;
  for (const auto &row : rows) {
    int sum = 0, k = 0;
    for (int i = row.first; i <= row.second; ++i)
      if (IsTabVisible(i)) {
        sum += entries[static_cast<std::size_t>(i)].width;
        ++k;
      }
    int spare = area.Width() - sum;
    if (spare < 0) break;
    for (int i = row.first; i <= row.second && k > 0; ++i) {
      if (!IsTabVisible(i)) continue;
      // Dividing what is left by the tabs still to come uses up the rounding remainder. Widths of
      // 60, 50 and 70 in an area of 200 leave 20, shared out as 6, 7 and 7, so the row ends
      // exactly at the edge.
      int add = spare / k;
      entries[static_cast<std::size_t>(i)].width += add;
      spare -= add;
      --k;
    }
  }
}

void QSPropertyTab::ReassessTabWidths() {
  if (!style.Has(Tab::Justified)) return;
  CalculateTabWidths();
  Invalidate(true);
}

bool QSPropertyTab::AssessScroll() {
  if (style.Has(Tab::Stacked)) {
    // Stacked rows never scroll, so tabs may use the full width.
    tabLimit = client.cx;
    return false;
  }
  const bool wasLeft = canScrollLeft, wasRight = canScrollRight;
  canScrollLeft = origin > 0;
  TRect area;
  // Once the left arrow is needed, the arrows' room is already lost to the tabs; otherwise the row
  // may fill the whole client width before it needs them.
  if (canScrollLeft) SetRect(area, -1);
  else area = TRect(0, 0, client.cx, client.cy);
  canScrollRight = false;
  for (int last = GetEntryCount() - 1; last >= origin && last >= 0; --last) {
    TRect r;
    if (!IsTabVisible(last)) continue;
    // The + 1 turns the last pixel into an end: in a strip 300 wide a last tab ending at 299 still
    // fits, as 300 is not beyond 300. The last visible tab alone decides.
    if (GetTabRect(r, last, origin)) canScrollRight = r.right + 1 > area.right;
    break;
  }
  if (canScrollLeft || canScrollRight) {
    TRect arrows;
    GetScrollRect(arrows, -1);
    tabLimit = arrows.left - 8;
  } else {
    tabLimit = client.cx;
  }
  if (wasLeft != canScrollLeft || wasRight != canScrollRight) {
    Invalidate(true);
    // Justified widths depend on whether arrows are shown, so a change of either flag calls for a
    // new layout.
    ReassessTabWidths();
  }
  return canScrollLeft || canScrollRight;
}

bool QSPropertyTab::AdjustOrigin(int tab) {
  if (tab < 0 || tab >= GetEntryCount() || style.Has(Tab::Stacked)) return false;
  int before = origin;
  if (tab < origin) {
    // A tab to the left of the view becomes the first one shown.
    origin = tab;
  } else {
    TRect r;
    while (origin < tab && GetTabRect(r, tab, origin) && r.right >= tabLimit) ++origin;
  }
  // The loop above drops tabs on the left until the wanted one ends before tabLimit, or is itself
  // the first. With tabs 100 wide, tabLimit 250 and tab 3, the right side goes 399, 299, 199, and
  // the origin ends at 2.
  if (origin != before) Invalidate(false);
  return origin != before;
}

void QSPropertyTab::NextOrigin(int step) {
  int n = GetEntryCount();
  if (n == 0) return;
  int o = origin;
  do {
    o += step;
  } while (o > 0 && o < n - 1 && !IsTabEnabled(o));
  o = std::clamp(o, 0, n - 1);
  if (o == origin) return;
  origin = o;
  AssessScroll();
  Invalidate(true);
  UpdateWindow();
}

void QSPropertyTab::RedrawDialogs() {
  // Leaves room for the frame lines that Paint draws around the page area. It depends on rowCount,
  // so the widths have to be calculated first.
  pageRect = TRect(1, tabHeight * rowCount + 1, client.cx - 2, client.cy - 2);
  for (const QSPropertyEntry &e : entries)
    if (e.page && e.page->IsWindow())
      e.page->MoveWindow(QRect(pageRect.left, pageRect.top, pageRect.Width(), pageRect.Height()));
}

void QSPropertyTab::EvSize(const TSize &size) {
  // The order counts: the widths need the client size, the arrows need the widths, and the page
  // area needs the number of rows.
  client = size;
  CalculateTabWidths();
  AssessScroll();
  RedrawDialogs();
}

void QSPropertyTab::SetPageFocus(bool focus) {
  QSPropertyPage *page = GetPage(selected);
  // With CreateOnDemand this is where a page gets its window, at the moment its tab is first shown
  // or shown again.
  if (style.Has(Tab::CreateOnDemand) && page && !page->IsWindow()) CreatePage(page);
  QWidget *w = GetHandle();
  // The focus goes to the strip, not into the page; a wizard's strip refuses it. The page is shown
  // and raised whatever focus says.
  if (focus && w && w->isVisible() && !w->hasFocus() && w->focusPolicy() != Qt::NoFocus) w->setFocus();
  if (page && page->IsWindow()) {
    page->ShowWindow(SW_SHOW);
    page->GetHandle()->raise();
  }
}

void QSPropertyTab::SelectFirstControl() {
  QSPropertyPage *page = GetPage(selected);
  if (!page) return;
  std::vector<QWidget *> stops = page->TabStops();
  if (stops.empty()) return;
  stops.front()->setFocus(Qt::TabFocusReason);
  // Text in a first edit is selected, as it is when the user tabs into a field, so that typing
  // replaces it.
  if (auto *e = qobject_cast<QLineEdit *>(stops.front())) e->selectAll();
}

// ---- input

void QSPropertyTab::EvLButtonDown(unsigned, const QPoint &point) {
  TPoint p(point.x(), point.y());
  TRect left, right, both;
  GetScrollRect(left, 0);
  GetScrollRect(right, 1);
  GetScrollRect(both, -1);
  const bool arrows = canScrollLeft || canScrollRight;
  // The arrows are tested before the tabs, because tabs may run on underneath them. They scroll
  // the row without changing the selection.
  if (arrows && canScrollLeft && left.Contains(p)) return NextOrigin(-1);
  if (arrows && canScrollRight && right.Contains(p)) return NextOrigin(1);
  // A click on an arrow that cannot scroll, or in the gap of 8 pixels beside the arrows, is
  // swallowed so that it does not reach a tab below.
  if (arrows && TRect(both.left - 8, 0, both.right, both.bottom).Contains(p)) return;
  int tab = GetMouseTab(p);
  if (tab >= 0) SelectTab(tab);
}

void QSPropertyTab::EvKeyDown(int key, unsigned modifiers) {
  // Keys with Ctrl are not handled here; Ctrl+Page Up and Page Down belong to the dialog's key
  // filter.
  if (modifiers & Qt::ControlModifier) return;
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up: SelectNext(-1); break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down: SelectNext(1); break;
    default: break;
  }
}

// ---- painting

void QSPropertyTab::Paint(TDC &dc, bool, const TRect &rect) {
  int saved = dc.SaveDC();
  const int h = tabHeight;
  TRect frame(0, h, client.cx - 1, client.cy - 1);
  auto line = [&](TColor c, int x0, int y0, int x1, int y1) {
    dc.SelectObject(TPen(c));
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
  };
  // A wizard's strip shows no tabs: its tab row lies above the dialog's
  // client area, but the row's last line (the tabs' lower edges and the
  // selected tab's opening) would still show above the page. The frame's
  // top edge runs straight across instead.
  const bool wizard = style.Has(Tab::WizardFrame);
  if (!wizard && (canScrollLeft || canScrollRight)) {
    TRect arrows;
    GetScrollRect(arrows, -1);
    dc.FillRect(TRect(arrows.left - 8, 0, arrows.right, arrows.bottom), TBrush(faceColor));
    for (int k = 0; k < 2; ++k) {
      TRect a;
      GetScrollRect(a, k);
      TBitmap picture = ArrowPicture(k, k ? canScrollRight : canScrollLeft);
      dc.StretchBlt(a, picture, TRect(0, 0, picture.Width(), picture.Height()));
    }
    line(highlightColor, arrows.left - 8, h, arrows.right, h);
  }
  // The frame is skipped when the area to repaint does not reach it, as when just the tabs change
  // their look. It starts below one row; in a stacked strip DrawStackedTabs later paints over the
  // part that lies behind the other rows.
  if (frame.Touches(rect)) {
    dc.FillRect(TRect(frame.left + 1, frame.top + 1, frame.right, frame.bottom), TBrush(faceColor));
    line(highlightColor, frame.left, h, frame.left, frame.bottom);
    line(frameColor, frame.left, frame.bottom, frame.right, frame.bottom);
    line(frameColor, frame.right, frame.bottom, frame.right, h);
    TRect g = frame.InflatedBy(-1, -1);
    line(shadowColor, g.left, g.bottom, g.right, g.bottom);
    line(shadowColor, g.right, g.bottom, g.right, h);
  }
  if (wizard) {
    dc.FillRect(TRect(0, 0, client.cx, h), TBrush(faceColor));
    line(highlightColor, 0, h, client.cx, h);
    dc.RestoreDC(saved);
    return;
  }
  TRect area;
  SetRect(area, -1);
  if (canScrollLeft || canScrollRight) {
    // The arrows and the face beside them stay as painted.
    TRect arrows;
    GetScrollRect(arrows, -1);
    // Tabs are painted after the arrows, so without this clip a long tab would overwrite them.
    dc.IntersectClipRect(TRect(0, 0, arrows.left - 4, client.cy));
  }
  if (style.Has(Tab::Stacked)) DrawStackedTabs(dc);
  else DrawTabs(dc);
  dc.RestoreDC(saved);
}

int QSPropertyTab::TabImageWidth() const {
  if (!tabImages || entries.empty()) return 0;
  // The bitmap holds one picture per tab, side by side: 96 pixels for 6 tabs make 16 each, and tab
  // 2 takes 32 to 48.
  return tabImages->Width() / static_cast<int>(entries.size());
}

TBitmap QSPropertyTab::ArrowPicture(int which, bool active) const {
  // A scroll bar's arrow button: a raised face with a triangle, black when
  // the arrow can scroll, else greyed and etched.
  TBitmap b(ArrowSize, ArrowSize);
  QImage &img = b.GetImpl().image;
  QPainter p(&img);
  const int n = ArrowSize;
  p.fillRect(0, 0, n, n, ToQColor(faceColor));
  p.setPen(ToQColor(highlightColor));
  p.drawLine(0, 0, n - 2, 0);
  p.drawLine(0, 0, 0, n - 2);
  p.setPen(ToQColor(frameColor));
  p.drawLine(0, n - 1, n - 1, n - 1);
  p.drawLine(n - 1, 0, n - 1, n - 1);
  p.setPen(ToQColor(shadowColor));
  p.drawLine(1, n - 2, n - 2, n - 2);
  p.drawLine(n - 2, 1, n - 2, n - 2);
  const int cx = n / 2, cy = n / 2;
  auto triangle = [&](int dx, int dy, const QColor &c) {
    QPolygon t;
    // Three points around the centre, the tip pointing left for 0 and right otherwise, as in
    // GetScrollRect. Around a centre of (8, 8) the left one is (6, 8), (9, 5), (9, 11).
    if (which == 0) t << QPoint(cx - 2 + dx, cy + dy) << QPoint(cx + 1 + dx, cy - 3 + dy) << QPoint(cx + 1 + dx, cy + 3 + dy);
    else t << QPoint(cx + 2 + dx, cy + dy) << QPoint(cx - 1 + dx, cy - 3 + dy) << QPoint(cx - 1 + dx, cy + 3 + dy);
    p.setPen(c);
    p.setBrush(c);
    p.drawPolygon(t);
  };
  if (active) {
    triangle(0, 0, Qt::black);
  } else {
    // The light copy, one pixel down and right, has to come first, so that the dark one covers it
    // and leaves an etched edge.
    triangle(1, 1, ToQColor(highlightColor));
    triangle(0, 0, ToQColor(shadowColor));
  }
  return b;
}

void QSPropertyTab::DrawTabs(TDC &dc) {
  int x = 0;
  TRect area;
  SetRect(area, -1);
  dc.FillRect(TRect(0, 0, area.right, tabHeight), TBrush(faceColor));
  // DrawTab moves x on by the tab's width. Tabs that start beyond tabLimit are not drawn, and one
  // that crosses it is cut off in DrawTab.
  for (int i = std::max(origin, 0); i < GetEntryCount() && x <= tabLimit; ++i) {
    if (!IsTabVisible(i)) continue;
    int x0 = x;
    DrawTab(dc, x, i, 0, true);
    // Under an unselected tab the page's top line is drawn again, because the tab's face has
    // covered it. The selected tab is left open, so it runs into the page.
    if (i != selected) {
      dc.SelectObject(TPen(highlightColor));
      dc.MoveTo(x0, tabHeight);
      dc.LineTo(x, tabHeight);
      dc.SelectObject(TPen(faceColor));
      dc.MoveTo(x0, tabHeight - 1);
      dc.LineTo(x, tabHeight - 1);
    }
  }
  // Continues the page's top line from the last tab to the end of the area.
  if (x < area.right) {
    dc.SelectObject(TPen(highlightColor));
    dc.MoveTo(x, tabHeight);
    dc.LineTo(area.right, tabHeight);
  }
}

void QSPropertyTab::DrawStackedTabs(TDC &dc) {
  dc.FillRect(TRect(0, 0, client.cx, tabHeight * rowCount), TBrush(faceColor));
  // Begins with the front row at the bottom and works upwards. Only that row borders on the page,
  // so only it gets the line along the page's top edge.
  int y = (rowCount - 1) * tabHeight;
  for (int p = 0; p < rowCount; ++p) {
    auto row = GetRowAt(p);
    int x = 0;
    for (int i = row.first; i <= row.second; ++i) {
      if (!IsTabVisible(i)) continue;
      int x0 = x;
      DrawTab(dc, x, i, y, p == 0);
      if (p == 0 && i != selected) {
        dc.SelectObject(TPen(highlightColor));
        dc.MoveTo(x0, y + tabHeight);
        dc.LineTo(x, y + tabHeight);
        dc.SelectObject(TPen(faceColor));
        dc.MoveTo(x0, y + tabHeight - 1);
        dc.LineTo(x, y + tabHeight - 1);
      }
    }
    if (p == 0 && x < client.cx) {
      dc.SelectObject(TPen(highlightColor));
      dc.MoveTo(x, y + tabHeight);
      dc.LineTo(client.cx, y + tabHeight);
    }
    y -= tabHeight;
  }
}

void QSPropertyTab::DrawTab(TDC &dc, int &x, int tab, int y, bool front) {
  const QSPropertyEntry &e = entries[static_cast<std::size_t>(tab)];
  const bool sel = tab == selected;
  // An unselected tab starts 2 pixels lower and 1 further right than a selected one. At x 100, y 0
  // and width 80, the selected tab has L 100, T 0 and R 180, an unselected one L 101, T 2 and R
  // 180.
  const int w = e.width, d = sel ? 0 : 2;
  const int L = sel ? x : x + 1, R = x + w, T = y + d, B = y + tabHeight;
  int saved = dc.SaveDC();
  auto line = [&](TColor c, int x0, int y0, int x1, int y1) {
    dc.SelectObject(TPen(c));
    dc.MoveTo(x0, y0);
    dc.LineTo(x1, y1);
  };
  auto fill = [&](TColor c, std::initializer_list<TPoint> pts) {
    std::vector<TPoint> v(pts);
    dc.SelectObject(TPen(c));
    dc.SelectObject(TBrush(c));
    dc.Polygon(v.data(), static_cast<int>(v.size()));
  };
  // In the front row the face reaches one pixel row further down and covers the page's top line,
  // which opens the selected tab towards its page.
  TRect face(L + 1, T + 1, R - 2, front ? B + 1 : B);
  // A tab running under the scroll arrows is torn off short of them.
  if (canScrollLeft || canScrollRight) {
    TRect arrows;
    GetScrollRect(arrows, -1);
    const int A = arrows.left - 8;
    if (face.right > A) {
      // The tear is a zigzag in three parts: with T 2 and arrows.bottom 23, t is 7 and the line
      // bends at 9 and 16. The clip after it cuts off the rest of the tab, text included.
      const int t = (arrows.bottom - T) / 3;
      const TPoint torn[5] = {TPoint(A + 1, T), TPoint(A + 2, T + t), TPoint(A, T + 2 * t),
                              TPoint(A + 2, arrows.bottom - 2), TPoint(A + 1, arrows.bottom)};
      dc.SelectObject(TPen(shadowColor));
      dc.Polyline(torn, 5);
      dc.IntersectClipRect(TRect(0, 0, A, client.cy));
    }
  }
  dc.FillRect(face, TBrush(faceColor));
  const TColor edge = sel && style.Has(Tab::ColorActive) ? activeColor : highlightColor;
  line(edge, L, B - d, L, T + 2);
  line(edge, L, T + 2, L + 2, T);
  line(edge, L + 2, T, R - 2, T);
  line(sel && style.Has(Tab::ColorActive) ? activeColor : shadowColor, R - 2, T + 1, R - 2, B + 1 - d);
  line(frameColor, R - 1, T + 2, R - 1, B + 1 - d);
  // The corners: the selected tab's two top corners, and above a lower
  // tab what a taller selected tab may have drawn there.
  if (sel) {
    fill(faceColor, {TPoint(L, T + 2), TPoint(L, T), TPoint(L + 2, T)});
    fill(faceColor, {TPoint(R, T + 2), TPoint(R, T), TPoint(R - 2, T)});
  } else {
    line(faceColor, x, y, x, B);
    fill(faceColor, {TPoint(L, T + 2), TPoint(L + 2, T), TPoint(R - 2, T), TPoint(R, T + 2), TPoint(R, y), TPoint(L, y)});
  }
  // Text, clipped to the tab's inside.
  dc.IntersectClipRect(TRect(L + 1, T + 1, R - 2, B + 1 - d));
  dc.SelectObject(sel ? *selectedFont : *font);
  dc.SetBkMode(TRANSPARENT);
  QColor text = QApplication::instance() ? QApplication::palette().color(e.enabled ? QPalette::Active : QPalette::Disabled,
                                                                       QPalette::ButtonText)
                                         : QColor(Qt::black);
  dc.SetTextColor(FromQt(text));
  TRect tr = face.InflatedBy(-1, -1);
  if (!front) tr.bottom += 1;
  // Kept before an image moves the text to the right, so that the focus rectangle surrounds image
  // and text together.
  const TRect focus = tr;
  if (tabImages) {
    const int iw = TabImageWidth(), ih = tabImages->Height();
    const int top = tr.top + (tr.Height() - ih) / 2;
    dc.StretchBlt(TRect(tr.left + 6, top, tr.left + 6 + iw, top + ih), *tabImages,
                  TRect(tab * iw, 0, (tab + 1) * iw, ih));
    tr.left += iw + 12;
  }
  const std::string shown = DisplayText(e.text);
  TRect m = tr;
  dc.DrawText(shown, m, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
  // Taller than one line by more than 4 pixels means that the text was broken: with textHeight 13,
  // one line measures 13 and two measure 26, against a limit of 17.
  const bool wrapped = style.Has(Tab::DoubleHeight) && m.Height() > textHeight + 4;
  if (wrapped) dc.DrawText(shown, tr, DT_WORDBREAK | DT_CENTER);
  else dc.DrawText(shown, tr, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  // The mnemonic is underlined where the text put it.
  if (const std::size_t at = MnemonicIndex(e.text); at != std::string::npos && at < shown.size()) {
    TEXTMETRIC tm;
    dc.GetTextMetrics(tm);
    const int lineH = tm.tmHeight;
    std::vector<std::string> lines;
    if (wrapped) lines = dc.BreakText(shown, tr.Width(), DT_WORDBREAK);
    else lines.push_back(shown);
    int top = wrapped ? tr.top : tr.top + (tr.Height() - lineH) / 2;
    std::size_t from = 0;
    for (const std::string &l : lines) {
      // The search goes on behind the previous line, so a line with the same text as an earlier
      // one is not taken for it.
      const std::size_t begin = wrapped ? shown.find(l, from) : 0;
      if (begin != std::string::npos && at >= begin && at < begin + l.size()) {
        // Repeats the centring of DT_CENTER, since the underline must sit below the letter as
        // drawn. Its ends are the widths of the text before the letter and up to and including it:
        // for the i in "F&ile", those of "F" and "Fi".
        const int left = tr.left + (tr.Width() - dc.GetTextExtent(l).cx) / 2;
        const std::size_t k = at - begin;
        const int x0 = left + dc.GetTextExtent(l.substr(0, k)).cx;
        const int x1 = left + dc.GetTextExtent(l.substr(0, k + 1)).cx;
        const int uy = top + tm.tmAscent + 1;
        line(FromQt(text), x0, uy, x1, uy);
        break;
      }
      if (begin != std::string::npos) from = begin + l.size();
      top += lineH;
    }
  }
  dc.RestoreDC(saved);
  // Comes after RestoreDC so that the clip set for the text no longer applies.
  if (sel && GetHandle() && GetHandle()->hasFocus()) dc.DrawFocusRect(focus);
  // Moves on by the full width, whatever was clipped, so the next tab starts where GetTabRect
  // expects it.
  x += w;
}
