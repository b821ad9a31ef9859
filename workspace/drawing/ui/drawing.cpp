/*
 * Paints a scenario in a page's window and turns mouse, keyboard and menu input into zooming,
 * scrolling, selection and drag and drop. Three classes build on each other: the first paints,
 * reports the position and scrolls, the next adds the focus object and its properties, the last
 * drags that object to another window. Overriding handlers for moves, presses, releases and keys
 * call the base handler too, and where they do so matters. Tool, selection and focus are asked of
 * the page; the windows keep the state of tooltip, press and drag. A drop is first a query, then a
 * sent message whose answer can undo the move.
 */
#include "drawing.h"

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QtGlobal>

#include "application.h"
#include "dc.h"
#include "drawingcommands.h"
#include "drawingids.h"
#include "drawingpage.h"
#include "drawunits.h"
#include "engobj.h"
#include "ideapp.h"
#include "mdi.h"
#include "menu.h"
#include "objtransfer.h"
#include "qstooltip.h"
#include "querymsg.h"
#include "qvndoc.h"
#include "readout.h"
#include "resource.h"
#include "scenario.h"
#include "scroller.h"
#include "stockyard.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

// Packs buttons and modifiers into one word for the handlers: the left button with Shift and
// Control gives 0x000D. On a release Qt's buttons() no longer holds the released button, so that
// bit is clear.
unsigned ModKeysOf(const QMouseEvent *m) {
  unsigned k = 0;
  if (m->buttons() & Qt::LeftButton) k |= 0x0001;
  if (m->buttons() & Qt::RightButton) k |= 0x0002;
  if (m->modifiers() & Qt::ShiftModifier) k |= 0x0004;
  if (m->modifiers() & Qt::ControlModifier) k |= 0x0008;
  return k;
}

// The Control bit as ModKeysOf packs it; during a drag it means copy instead of move.
constexpr unsigned kControl = 0x0008;

IDEApp *App() { return dynamic_cast<IDEApp *>(TApplication::Current()); }

// A cursor of the program's module. One the module lacks (or holds
// damaged) is the arrow: the drawing stays usable, and the fault is
// logged once per cursor, never put in front of the user on every move.
QCursor ProgramCursor(unsigned id) {
  TApplication *app = TApplication::Current();
  TModule *m = app ? app->GetModule() : nullptr;
  if (!m) return QCursor(Qt::CrossCursor);
  try {
    return LoadCursorResource(*m, id);
  } catch (const std::exception &e) {
    static std::set<std::string> logged;
    const std::string key = m->GetName() + "/" + std::to_string(id);
    if (logged.insert(key).second) qWarning("%s: the arrow is shown instead", e.what());
    return QCursor(Qt::ArrowCursor);
  }
}

}  // namespace

// ---- Drawing

Drawing::Drawing(DrawingPage &page, const char *title, TModule *module)
    : TWindow(&page, title ? title : "", module), page_(page) {
  Attr.Style |= WS_CHILD | WS_VISIBLE;
}

Drawing::~Drawing() = default;

void Drawing::Paint(QPainter &painter, bool, const QRect &) {
  painter.fillRect(GetClientRect(), Qt::white);
  TDC dc(painter);
  PaintDC(dc);
}

void Drawing::PaintDC(TDC &dc) {
  TRect paintRect;
  page_.SetupDC(dc, paintRect);
  const DrawingDimensions d = page_.GetDrawingDimensions();
  const TRect range(ToLogicalUnits(d.HorizontalFrom()), ToLogicalUnits(d.VerticalFrom()),
                    ToLogicalUnits(d.HorizontalTo()), ToLogicalUnits(d.VerticalTo()));
  Draw(dc, false, range);
}

// Expects a context whose mapping is already set, by PaintDC for the window or by ClipboardDrawing
// for a copy. The reference lines go first so that the scenario is painted over them.
void Drawing::Draw(TDC &dc, bool erase, const TRect &rect) {
  DrawReferenceLines(dc, erase, rect);
  page_.GetScenario().Draw(dc, rect, page_.GetSelection(), page_.GetFocusObject());
}

void Drawing::DrawReferenceLines(TDC &dc, bool, const TRect &rect) {
  if (!page_.ShowsDatumLines()) return;
  dc.SelectObject(TPen(TColor::LtGray, 1, PS_SOLID));
  dc.MoveTo(rect.left, 0);
  dc.LineTo(rect.right, 0);
  dc.MoveTo(0, rect.top);
  dc.LineTo(0, rect.bottom);
  dc.RestorePen();
}

void Drawing::ShowPosition(const Point<Length> &at) {
  const std::string text =
      PositionReadout(at.X(), at.Y(), page_.GetDrawingDimensions().GetScale(), page_.UsesSIUnits());
  if (IDEApp *app = App()) app->SetWindowHint(text.c_str());
  // Each reported position sets the timer; EvTimer uses it to notice that the mouse has left, when
  // no more moves arrive.
  SetTimer(LeaveTimer, LeavePeriod);
  page_.ShowPosition(at.X(), at.Y());
}

void Drawing::HideTooltip() {
  if (QSTooltip *tip = QSTooltip::Current()) tip->SetCaption(nullptr);
}

void Drawing::SetupWindow() {
  TWindow::SetupWindow();
  if (QWidget *w = GetHandle()) {
    w->setMouseTracking(true);
    w->setCursor(Qt::CrossCursor);
  }
}

// Called on every move and at the end of a drag, so a changed tool or a leftover drag cursor is
// put right without a separate notice.
void Drawing::UpdateCursor() {
  QWidget *w = GetHandle();
  if (!w) return;
  // The zoom cursors are loaded once, when a zoom tool first needs them.
  switch (page_.GetTool()) {
    case 1:
      if (!zoomInCursor_) zoomInCursor_ = ProgramCursor(200);
      w->setCursor(*zoomInCursor_);
      break;
    case 2:
      if (!zoomOutCursor_) zoomOutCursor_ = ProgramCursor(201);
      w->setCursor(*zoomOutCursor_);
      break;
    default:
      w->setCursor(Qt::CrossCursor);
  }
}

void Drawing::EvMouseMove(unsigned, const QPoint &point) {
  UpdateCursor();
  const Point<Length> at = page_.ConvertPoint(point);
  ShowPosition(at);
  const EngineeringObject *object = page_.ObjectAt(at);
  QSTooltip *tip = QSTooltip::Current();
  if (!object) {
    if (tip) tip->SetCaption(nullptr);
    tipObject_ = nullptr;
  } else if (object != tipObject_) {
    if (tip) tip->SetCaption(object->Name().c_str());
    tipObject_ = object;
  }
}

void Drawing::EvLButtonDown(unsigned, const QPoint &point) {
  HideTooltip();
  if (QWidget *w = GetHandle(); w && !w->hasFocus()) w->setFocus();
  const Point<Length> at = page_.ConvertPoint(point);
  ShowPosition(at);
  switch (page_.GetTool()) {
    case 1:
      page_.CentreTo(at.X(), at.Y(), true);
      break;
    case 2:
      page_.RouteCommand(DrawingCommands::ZoomOut);
      break;
    default:
      break;
  }
}

void Drawing::EvLButtonUp(unsigned, const QPoint &point) { ShowPosition(page_.ConvertPoint(point)); }

void Drawing::EvRButtonDown(unsigned, const QPoint &point) {
  HideTooltip();
  if (QWidget *w = GetHandle(); w && !w->hasFocus()) w->setFocus();
  ShowPosition(page_.ConvertPoint(point));
  QWidget *w = GetHandle();
  if (!w) return;
  TPopupMenu menu = TPopupMenu::LoadFirst(*ZURARADLL::Instance(), DrawingMenus::DrawingPopup);
  // The chosen command runs once this click is handled, as a posted
  // command: a dialog it opens must not run inside the mouse press, where
  // the press's grab keeps the mouse from reaching the dialog.
  if (const int chosen = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, w->mapToGlobal(point), this))
    PostCommand(this, chosen);
}

void Drawing::EvLButtonDblClk(unsigned, const QPoint &) {}

void Drawing::EvKeyDown(int key, unsigned modifiers) {
  ScaledScroller &s = page_.GetScroller();
  const bool ctrl = modifiers & Qt::ControlModifier;
  switch (key) {
    case Qt::Key_PageUp:
      s.VScroll(SB_PAGEUP, 0);
      break;
    case Qt::Key_PageDown:
      s.VScroll(SB_PAGEDOWN, 0);
      break;
    case Qt::Key_Home:
      page_.CentreTo(Length(0.0), Length(0.0), false);
      break;
    case Qt::Key_Left:
      s.HScroll(ctrl ? SB_PAGELEFT : SB_LINELEFT, 0);
      break;
    case Qt::Key_Right:
      s.HScroll(ctrl ? SB_PAGERIGHT : SB_LINERIGHT, 0);
      break;
    case Qt::Key_Up:
      s.VScroll(SB_LINEUP, 0);
      break;
    case Qt::Key_Down:
      s.VScroll(SB_LINEDOWN, 0);
      break;
    default:
      break;
  }
}

void Drawing::EvTimer(unsigned id) {
  if (id != LeaveTimer) return;
  TWindow *under = TWindow::WindowFromPoint(QCursor::pos());
  if (under == this) return;
  if (IDEApp *app = App()) app->SetWindowHint(nullptr);
  // The caption survives when the mouse has gone to a window the page counts as the drawing's
  // extension.
  if (!page_.IsDrawingExtension(under)) HideTooltip();
  // Forgotten so that coming back onto the same object sets its caption again.
  tipObject_ = nullptr;
  KillTimer(LeaveTimer);
}

void Drawing::EvSize() { page_.SetScrollRange(); }

// Handles chosen Qt events before the general processing. Returning true ends the handling here; a
// break passes the event on to TWindow as well, as happens with the left release and a resize.
bool Drawing::PreProcessMsg(QEvent *event) {
  switch (event->type()) {
    case QEvent::MouseButtonRelease: {
      auto *m = static_cast<QMouseEvent *>(event);
      // Qt sends a double click as press, release, double click, release, so this can run without
      // a press before it; DragDropDrawing then finds nothing dragged and just tidies up.
      if (m->button() == Qt::LeftButton) EvLButtonUp(ModKeysOf(m), m->position().toPoint());
      break;
    }
    case QEvent::MouseButtonPress: {
      auto *m = static_cast<QMouseEvent *>(event);
      if (m->button() == Qt::RightButton) {
        EvRButtonDown(ModKeysOf(m), m->position().toPoint());
        return true;
      }
      break;
    }
    case QEvent::MouseButtonDblClick: {
      auto *m = static_cast<QMouseEvent *>(event);
      if (m->button() == Qt::LeftButton) {
        EvLButtonDblClk(ModKeysOf(m), m->position().toPoint());
        return true;
      }
      break;
    }
    case QEvent::KeyPress: {
      // Tab and Shift+Tab walk the scenario's objects, not the focus chain.
      auto *k = static_cast<QKeyEvent *>(event);
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        EvKeyDown(k->key(), static_cast<unsigned>(k->modifiers()));
        return true;
      }
      break;
    }
    case QEvent::Resize:
      EvSize();
      break;
    default:
      break;
  }
  return TWindow::PreProcessMsg(event);
}

// ---- SelectableDrawing

SelectableDrawing::SelectableDrawing(DrawingPage &page, const char *title, TModule *module)
    : Drawing(page, title, module) {
  SetCommand(DrawingCommands::PropertiesSelectedObject, [this] { CmPropertiesSelectedObject(); });
  SetEnabler(DrawingCommands::PropertiesSelectedObject,
             [this](TCommandEnabler &ce) { CePropertiesSelectedObject(ce); });
}

const EngineeringObject *SelectableDrawing::GetFocusObject() const { return GetPage().GetFocusObject(); }

void SelectableDrawing::SetFocusObject(const EngineeringObject *object) { GetPage().SetFocusObject(object); }

// Keeps the press point, from which DragDropDrawing measures the drag and works out the place of
// pickup. Where no object lies, the scenario itself is passed as the focus.
void SelectableDrawing::SelectFocusObject(const QPoint &point) {
  pressPoint_ = point;
  const EngineeringObject *object = GetPage().ObjectAt(GetPage().ConvertPoint(point));
  if (!object) object = &GetPage().GetScenario();
  SetFocusObject(object);
  Invalidate(true);
}

void SelectableDrawing::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  Drawing::EvLButtonDown(modKeys, point);
  SelectFocusObject(point);
}

void SelectableDrawing::EvRButtonDown(unsigned modKeys, const QPoint &point) {
  // Selected before the base call, because that call opens the menu, whose command should act on
  // the object under the mouse.
  SelectFocusObject(point);
  Drawing::EvRButtonDown(modKeys, point);
}

void SelectableDrawing::EvLButtonDblClk(unsigned, const QPoint &) {
  // Once this click is handled, as the main window would route it back.
  QPointer<QWidget> alive(GetHandle());
  QMetaObject::invokeMethod(
      qApp, [this, alive] {
        // The widget may be destroyed before the queued call runs; the pointer is then null and
        // the window is left untouched.
        if (alive) RouteCommand(DrawingCommands::PropertiesSelectedObject);
      },
      Qt::QueuedConnection);
}

void SelectableDrawing::EvKeyDown(int key, unsigned modifiers) {
  Drawing::EvKeyDown(key, modifiers);
  if (key != Qt::Key_Tab && key != Qt::Key_Backtab) return;
  const bool shift = key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
  const Scenario &scenario = GetPage().GetScenario();
  const EngineeringObject *focus = GetFocusObject();
  SetFocusObject(shift ? scenario.NextObject(focus) : scenario.PreviousObject(focus));
}

// Edits the focus object, or the scenario when there is none. Closing with OK is not enough to
// report a change: the snapshots taken before and after must differ. The repaint follows in every
// case, even after a cancel or without a document.
void SelectableDrawing::CmPropertiesSelectedObject() {
  const EngineeringObject *object = GetFocusObject();
  if (!object) object = &GetPage().GetScenario();
  if (QVNDocument *doc = GetPage().GetQvnDocument()) {
    if (auto *stockyard = dynamic_cast<Stockyard *>(doc->GetStockyard())) {
      // Only a change clears the results of the stages that use the object.
      const std::string before = object->Snapshot();
      if (stockyard->Edit(const_cast<EngineeringObject *>(object)) == IDOK &&
          !EngineeringObject::SameValues(before, object->Snapshot()))
        doc->ObjectChanged(*object);
    }
  }
  Invalidate(true);
}

// Names the object the command would act on, by the same fallback to the scenario as
// CmPropertiesSelectedObject, so the two must change together.
void SelectableDrawing::CePropertiesSelectedObject(TCommandEnabler &ce) {
  const EngineeringObject *object = GetFocusObject();
  if (!object) object = &GetPage().GetScenario();
  std::string text = IdeString(IdeStrings::PropertiesOf);
  if (object) text += " " + object->Name();
  text += "...";
  ce.SetText(text);
  ce.Enable(object != nullptr);
}

// Drops the focus before the object goes, so the page's focus does not point to a deleted object.
// The answer is true whether or not the object had the focus.
bool SelectableDrawing::VnDeletingObject(const EngineeringObject *object) {
  if (object && object == GetFocusObject()) ClearFocusObject();
  return true;
}

// ---- DragDropDrawing

DragDropDrawing::DragDropDrawing(DrawingPage &page, const char *title, TModule *module)
    : SelectableDrawing(page, title, module) {
  SetMessage(ZURARAMsg::QueryDropObject,
             [this](std::uintptr_t w, std::intptr_t l) { return EvZURARAQueryDropObject(w, l); });
  SetMessage(ZURARAMsg::DropObject, [this](std::uintptr_t w, std::intptr_t l) { return EvZURARADropObject(w, l); });
}

// Only prepares a drag: the base call has set the focus object, and EvMouseMove picks it up once
// the mouse has gone far enough. The capture keeps moves coming when the mouse leaves the window.
void DragDropDrawing::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  SelectableDrawing::EvLButtonDown(modKeys, point);
  buttonDown_ = true;
  dragged_ = nullptr;
  SetCapture();
}

// Asks the window under the point whether it would take the dragged object; 0 means no. The window
// is handed out through target even then, so callers test the answer as well. The message is sent,
// not posted, since query lives on this stack frame.
long DragDropDrawing::Query(const QPoint &screen, bool move, TWindow **target) const {
  TWindow *under = TWindow::WindowFromPoint(screen);
  if (target) *target = under;
  if (!under || !dragged_) return 0;
  QueryMessage query(ZURARADLL::Instance(), const_cast<DragDropDrawing *>(this), dragged_, move);
  return under->SendMessage(ZURARAMsg::QueryDropObject, 0, query);
}

void DragDropDrawing::EvMouseMove(unsigned modKeys, const QPoint &point) {
  SelectableDrawing::EvMouseMove(modKeys, point);
  QWidget *w = GetHandle();
  if (!w) return;
  if (!dragged_) {
    if (!buttonDown_) return;
    const QPoint delta = point - GetPressPoint();
    const int d = QApplication::startDragDistance();
    // With a drag distance of 10, a move of 10 by 10 is still a click, and 11 on one axis starts
    // the drag.
    if (std::abs(delta.x()) <= d && std::abs(delta.y()) <= d) return;
    dragged_ = GetFocusObject();
    if (!dragged_) return;
  }
  const bool move = !(modKeys & kControl);
  const long answer = Query(w->mapToGlobal(point), move, nullptr);
  const ResourceCursor c =
      answer ? (move ? dragged_->GetDropCursor() : dragged_->GetCopyCursor()) : dragged_->GetNoDropCursor();
  // Comes after the base call, whose UpdateCursor would otherwise put the tool's cursor back.
  w->setCursor(ObjectTransfer::LoadCursor(c));
}

void DragDropDrawing::EvLButtonUp(unsigned modKeys, const QPoint &point) {
  SelectableDrawing::EvLButtonUp(modKeys, point);
  QWidget *w = GetHandle();
  const EngineeringObject *object = dragged_;
  if (object && w) {
    const QPoint screen = w->mapToGlobal(point);
    const bool move = !(modKeys & kControl);
    TWindow *target = nullptr;
    if (Query(screen, move, &target) && target) {
      DrawingPage &page = GetPage();
      Scenario &scenario = page.GetScenario();
      QVNDocument *doc = page.GetQvnDocument();
      const Point<Length> pickedUp = page.ConvertPoint(GetPressPoint());
      EndDrag();
      if (move) {
        page.SetFocusObject(nullptr);
        // The object leaves the scenario before the receiver is asked to place it, so a refusal
        // has to be undone below.
        scenario.MoveObject(object, pickedUp);
        Invalidate(true);
        if (doc) doc->ObjectChanged(scenario);
      }
      // Sent, not posted: the answer says whether the receiver placed the
      // object, and a refused move puts it back where it was picked up.
      auto *info = new ObjectDropInfo{const_cast<EngineeringObject *>(object), TPoint(screen.x(), screen.y())};
      // Ownership of info goes with the message; EvZURARADropObject frees it on every path.
      const long placed = target->SendMessage(ZURARAMsg::DropObject, reinterpret_cast<std::uintptr_t>(this),
                                              reinterpret_cast<std::intptr_t>(info));
      if (move && !placed) {
        // Right of x = 0 is side 1, everything else side 0: an object picked up at x = -3 is
        // offered to side 0 first, and to side 1 only if that fails.
        const int side = pickedUp.X().Value() > 0 ? 1 : 0;
        if (!scenario.AddObject(*object, side)) scenario.AddObject(*object, 1 - side);
        page.SetFocusObject(object);
        Invalidate(true);
        if (doc) doc->ObjectChanged(scenario);
      }
      return;
    }
  }
  EndDrag();
}

void DragDropDrawing::EndDrag() {
  UpdateCursor();
  dragged_ = nullptr;
  buttonDown_ = false;
  if (TWindow::GetCapture() == this) TWindow::ReleaseCapture();
}

// Answers another window's query with 1 or 0. An exception counts as a refusal, and so does a
// query from another instance or from this very window. The point is not looked at, so the drop
// itself may still fail, and the sender then restores the object.
long DragDropDrawing::EvZURARAQueryDropObject(std::uintptr_t, std::intptr_t lParam) {
  try {
    QueryMessage query(lParam);
    if (query.GetInstance() != ZURARADLL::Instance()) return 0;
    if (query.GetHWND() == this) return 0;
    const EngineeringObject *object = query.GetEngineeringObject();
    if (!object) return 0;
    const QVNDocument *doc = GetPage().GetQvnDocument();
    if (!doc) return 0;
    return doc->CanAccept(object) ? 1 : 0;
  } catch (const std::exception &) {
    return 0;
  }
}

// Takes ownership first, so every early return frees info too. The point arrives in screen
// coordinates, and 0 tells the sender to undo a move.
long DragDropDrawing::EvZURARADropObject(std::uintptr_t, std::intptr_t lParam) {
  std::unique_ptr<ObjectDropInfo> info(reinterpret_cast<ObjectDropInfo *>(lParam));
  if (!info || !info->object) return 0;
  QWidget *w = GetHandle();
  if (!w) return 0;
  const QPoint client = w->mapFromGlobal(QPoint(info->point.x, info->point.y));
  return GetPage().DropObject(*info->object, client) ? 1 : 0;
}
