/*
 * Ties one engine sheet to one window and puts such a grid on a workbook page. Create makes the
 * sheet first and the window second, so that the view built in MakeWidget can be given the sheet's
 * handle. Clicks come back from the engine through a static procedure that gets the window as a
 * bare address and checks it against the set of live windows. The page passes resizing and focus
 * on to its grid, and the sheet calls of its set-up follow the base set-up.
 */
#include "sswindow.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>
#include <set>

#include "application.h"
#include "menu.h"
#include "sheetview.h"
#include "tablesids.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {
// The spreadsheet windows that exist: an event names its window by address,
// which is only followed while the window lives.
std::set<const TSSWindow *> &LiveWindows() {
  static std::set<const TSSWindow *> windows;
  return windows;
}
}  // namespace

TSSWindow::TSSWindow(TWindow *parent, const char *title, TModule *module)
    : TWindow(parent, title ? title : "", module) {
  LiveWindows().insert(this);
}

TSSWindow::~TSSWindow() {
  // Leaving the set comes first, so that an event fired during the teardown no longer finds this
  // window.
  LiveWindows().erase(this);
  Destroy();
  if (created_ == 1) {
    HSS old = handle_;
    // The members are cleared before the sheet goes, so that GetSheetHandle does not hand out a
    // sheet being deleted.
    handle_ = nullptr;
    created_ = 0;
    SSDelete(old, 0);
  }
}

bool TSSWindow::Create() {
  if (IsWindow()) return true;
  // A sheet left from an earlier call, where TWindow::Create failed, is used again instead of a
  // second one being made.
  if (!handle_) {
    HSS made = nullptr;
    const int status = SSNew(this, &made);
    if (status != 0 || !made) return false;
    if (SSInitTable(made) != 0) {
      // The sheet is not yet in handle_, so the destructor would not free it.
      SSDelete(made, 0);
      return false;
    }
    handle_ = made;
    created_ = 1;
    SSSetFireEvent(handle_, static_cast<int>(EV_CLICK), 1);
    SSSetDefWindowProc(handle_, &TSSWindow::SSWndDefWindowProc);
  }
  return TWindow::Create();
}

QWidget *TSSWindow::MakeWidget(QWidget *parentWidget) {
  auto *view = new grid::SheetView(parentWidget);
  view->SetSheet(handle_);
  return view;
}

grid::SheetView *TSSWindow::GetView() const { return qobject_cast<grid::SheetView *>(GetHandle()); }

long TSSWindow::SSWndDefWindowProc(void *window, unsigned int msg, unsigned int, long) {
  if (msg < FirstEvent || msg > LastEvent) return 0;
  // The cast alone does not touch the object; the address is looked up before anything is read
  // through it.
  auto *w = static_cast<const TSSWindow *>(window);
  if (!w || !LiveWindows().count(w)) return 0;
  if (msg == EV_CLICK)
    if (QWidget *h = w->GetHandle()) h->setFocus(Qt::MouseFocusReason);
  return 0;
}

Spreadsheet::Spreadsheet(TWindow *parent, const char *title, TModule *module) : TSSWindow(parent, title, module) {}

bool Spreadsheet::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto *m = static_cast<QMouseEvent *>(event);
    if (m->button() == Qt::RightButton) {
      const QPoint p = m->position().toPoint();
      EvRButtonDown(0, TPoint(p.x(), p.y()));
      // Answering true ends the press here, so the base class does not see it.
      return true;
    }
  }
  return TSSWindow::PreProcessMsg(event);
}

void Spreadsheet::EvRButtonDown(unsigned, const TPoint &point) {
  if (!GetHandle()) return;
  const TPopupMenu popup = TPopupMenu::LoadFirst(*ZURARADLL::Instance(), PopupMenu);
  const QPoint screen = GetHandle()->mapToGlobal(QPoint(point.x, point.y));
  TApplication *app = TApplication::Current();
  TWindow *owner = app && app->GetMainWindow() ? app->GetMainWindow() : this;
  // The menu layer places a menu at its point; it tracks the right button.
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, screen, owner);
}

SpreadsheetPage::SpreadsheetPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module)
    : WorkbookPage(scenario, parent, title, module), spreadsheet_(new Spreadsheet(this, nullptr, nullptr)) {}

SpreadsheetPage::~SpreadsheetPage() { Destroy(); }

void SpreadsheetPage::SetupWindow() {
  WorkbookPage::SetupWindow();
  FitGrid();
  // The focus given to the page goes to its grid.
  if (GetHandle() && spreadsheet_->GetHandle()) GetHandle()->setFocusProxy(spreadsheet_->GetHandle());
  SSSetShowSelections(GetSheetHandle(), 1);
  SSSetRepaint(GetSheetHandle(), 1);
}

void SpreadsheetPage::FitGrid() {
  if (spreadsheet_->IsWindow()) {
    spreadsheet_->MoveWindow(GetClientRect());
    spreadsheet_->Invalidate(true);
  }
}

void SpreadsheetPage::FocusGrid() {
  if (QWidget *h = spreadsheet_->GetHandle()) h->setFocus();
}

bool SpreadsheetPage::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::Resize) FitGrid();
  if (event->type() == QEvent::FocusIn) FocusGrid();
  return WorkbookPage::PreProcessMsg(event);
}

std::string SpreadsheetPage::LastRowOrColumnError() {
  std::string s = IdeString(IdeStrings::LastRowOrColumn);
  return s.empty() ? "Internal error getting last spreadsheet column or row" : s;
}

void SpreadsheetPage::ClearAll(int kind) {
  int lastCol = 0, lastRow = 0;
  // Both limits are read before anything is cleared; with last row 5 and last column 3 the range
  // is (1,1) to (5,3).
  if (SSGetLastCol(GetSheetHandle(), &lastCol) != 0 || SSGetLastRow(GetSheetHandle(), &lastRow) != 0)
    throw TXOwl(LastRowOrColumnError(), IdeStrings::LastRowOrColumn);
  // An empty sheet has nothing to clear.
  if (lastRow > 0 && lastCol > 0) SSClearRange(GetSheetHandle(), 1, 1, lastRow, lastCol, kind);
}
