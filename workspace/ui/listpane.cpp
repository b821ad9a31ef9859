/*
 * Turns the toolkit events of a list widget into virtual handlers that derived panes can override,
 * and adds the focus, font, scrolling and context-menu behaviour they share. SetupWindow installs
 * one Filter on both the list and its viewport, and CleanupWindow takes it off again before the
 * base class cleans up. An event runs from the filter to an Ev handler; where the filter answers
 * true, the list itself no longer sees the event.
 */
#include "listpane.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>

#include "barrier.h"
#include "gdi_impl.h"
#include "menu.h"
#include "zuraradll.h"
#include "uiconst.h"

// The list's own events reach the pane here: its viewport's mouse events
// and size changes, and the list's keys (before the list moves its
// selection or the focus chain takes Tab).
class ListPane::Filter : public QObject {
 public:
  explicit Filter(ListPane *pane) : pane_(pane) {}

 protected:
  bool eventFilter(QObject *watched, QEvent *e) override {
    bool taken = false;
    QListWidget *list = pane_->List();

    if (!list) return false;
    CallHandler(list, [&] {
      if (watched == list->viewport()) {
        switch (e->type()) {
          case QEvent::MouseButtonPress: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::RightButton) {
              pane_->EvRButtonDown(0x0002, m->position().toPoint());
              // The list must not handle this press as well: EvRButtonDown has already selected
              // the line and shown the menu.
              taken = true;
            }
            break;
          }
          case QEvent::MouseMove: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->buttons() & Qt::LeftButton) {
              pane_->EvMouseMove(0x0001, m->position().toPoint());
              // The pane is told of each move with the left button down; the list gets the move
              // too unless TakesMouseMoves says that the pane keeps it.
              taken = pane_->TakesMouseMoves();
            }
            break;
          }
          case QEvent::MouseButtonRelease: {
            auto *m = static_cast<QMouseEvent *>(e);
            // Not marked as taken, because the list saw the left press and needs the release to
            // end it.
            if (m->button() == Qt::LeftButton) pane_->EvLButtonUp(0, m->position().toPoint());
            break;
          }
          case QEvent::MouseButtonDblClick: {
            auto *m = static_cast<QMouseEvent *>(e);
            if (m->button() == Qt::LeftButton) pane_->EvLButtonDblClk(0x0001, m->position().toPoint());
            if (m->button() == Qt::RightButton) pane_->EvRButtonDblClk(0x0002, m->position().toPoint());
            taken = true;
            break;
          }
          case QEvent::DragEnter:
          case QEvent::DragMove:
          case QEvent::Drop:
            taken = pane_->EvDrag(e);
            break;
          case QEvent::Resize:
            // Left to the list as well, which still has to lay out its lines for the new size.
            pane_->EvSize();
            break;
          default:
            break;
        }
      } else if (watched == list && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        taken = pane_->EvPaneKey(k->key(), static_cast<unsigned>(k->modifiers()));
      }
    });
    return taken;
  }

 private:
  ListPane *pane_;
};

ListPane::ListPane(TWindow *parent, int id, int x, int y, int w, int h, unsigned menu, TModule *module)
    : OwnListBox(parent, id, x, y, w, h, module), menu_(menu) {
  Attr.Style |= WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT;
  Attr.Style &= ~LBS_SORT;
}

ListPane::~ListPane() = default;

LOGFONT ListPane::PaneFont(int pixelsPerInchY) {
  LOGFONT lf;
  lf.lfFaceName = "MS Sans Serif";
  // A negative height asks for the character height rather than the cell height. At 96 pixels per
  // inch this is -(9 * 96) / 72 = -12.
  lf.lfHeight = -(9 * pixelsPerInchY) / 72;
  lf.lfWeight = FW_BOLD;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  return lf;
}

int ListPane::FirstVisibleFor(int first, int selected, int visibleLines) {
  if (selected < 0) return first;
  if (selected < first) return selected;
  if (first + visibleLines <= selected) return selected - visibleLines + 1;
  return first;
}

void ListPane::SetupWindow() {
  OwnListBox::SetupWindow();
  QListWidget *list = List();
  if (!list) return;
  filter_ = std::make_unique<Filter>(this);
  list->installEventFilter(filter_.get());
  list->viewport()->installEventFilter(filter_.get());
  list->setMinimumSize(10, 10);
  // The user's changes of the selected line reach the parent; the panes
  // fill and select their lines with this signal blocked.
  selectionChanged_ = QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] {
    if (TWindow *parent = GetParentO()) CallHandler(GetHandle(), [&] { parent->EvCommand(GetId(), LBN_SELCHANGE); });
  });
  // The resolution assumed when there is no primary screen to ask.
  int dpi = 96;
  if (QScreen *s = QApplication::primaryScreen()) dpi = static_cast<int>(s->logicalDotsPerInchY());
  list->setFont(ToQFont(PaneFont(dpi)));
}

void ListPane::CleanupWindow() {
  // Emptying the list on the way out is no choice of the user's.
  QObject::disconnect(selectionChanged_);
  // The filter is taken off both objects it was installed on while the list can still be reached.
  if (QListWidget *list = List()) {
    list->removeEventFilter(filter_.get());
    list->viewport()->removeEventFilter(filter_.get());
  }
  OwnListBox::CleanupWindow();
}

void ListPane::TakeFocus() {
  QListWidget *list = List();
  if (list && !list->hasFocus()) list->setFocus(Qt::MouseFocusReason);
}

void ListPane::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  OwnListBox::EvLButtonDown(modKeys, point);
  TakeFocus();
}

void ListPane::EvRButtonDown(unsigned modKeys, const QPoint &point) {
  // The line under the pointer is selected as by a left click.
  if (QListWidget *list = List()) {
    // A click below the last line finds no item. The earlier selection then stays, and the menu
    // opens for that line.
    QListWidgetItem *item = list->itemAt(point);
    if (item) list->setCurrentItem(item);
  }
  // A right click also runs the left-button handlers, down and then up, so whatever a derived pane
  // starts on the press is ended before the menu opens.
  EvLButtonDown(modKeys, point);
  EvLButtonUp(modKeys, point);
  TakeFocus();
  ShowContextMenu(point);
}

void ListPane::EvLButtonUp(unsigned, const QPoint &) {}
void ListPane::EvLButtonDblClk(unsigned, const QPoint &) {}
void ListPane::EvRButtonDblClk(unsigned, const QPoint &) {}

// Without a selection the corner has no meaning, but EvPaneKey may still ask for it, as
// ShowContextMenu returns before using the point.
QPoint ListPane::SelectedCorner() const {
  TRect r = GetItemRect(GetSelIndex());
  return QPoint(r.right, r.bottom);
}

bool ListPane::EvPaneKey(int key, unsigned modifiers) {
  bool shift = modifiers & Qt::ShiftModifier;
  // Qt normally reports Shift+Tab as Key_Backtab, so that key means backwards even when the shift
  // flag is not looked at.
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    // The stockyard moves the focus among its panes.
    if (TWindow *parent = GetParentO()) parent->SendMessage(WM_NEXTDLGCTL, (shift || key == Qt::Key_Backtab) ? 1 : 0, 0);
    return true;
  }
  // Shift+F10 and the context-menu key; F10 alone, which the system menu
  // key would take, opens it too.
  if (key == Qt::Key_F10 || key == Qt::Key_Menu) {
    ShowContextMenu(SelectedCorner());
    return true;
  }
  return false;
}

void ListPane::EvSize() {
  QListWidget *list = List();
  // The height test also guards the division below.
  if (!list || ItemHeight() <= 0) return;
  // The scroll bar's value is used as the index of the first visible line, which holds only while
  // the list scrolls by whole items.
  int first = list->verticalScrollBar()->value();
  // Only whole lines count: a viewport 100 pixels high with 16-pixel lines gives 6, so a selected
  // line that is partly cut off at the bottom is scrolled into full view.
  int v = list->viewport()->height() / ItemHeight();
  int wanted = FirstVisibleFor(first, GetSelIndex(), v);
  if (wanted != first) list->verticalScrollBar()->setValue(wanted);
}

void ListPane::ShowContextMenu(const QPoint &point) {
  QListWidget *list = List();
  if (!menu_ || !list || GetSelIndex() < 0) return;
  TPopupMenu menu = TPopupMenu::LoadFirst(*ZURARADLL::Instance(), menu_);
  // The chosen command goes up from the pane to the view and on.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, list->viewport()->mapToGlobal(point), this);
}
