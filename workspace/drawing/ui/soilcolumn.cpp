/*
 * Draws the boreholes of one side, turns mouse input into a selection held by the page, and acts
 * as both source and target of drag and drop. A press selects and captures the mouse, moves ask
 * the window under the cursor whether it would take the object, and the release asks once more
 * before sending it. The keys, the pressed state and the layer of a picked soil are kept between
 * these messages, so each handler stores the keys before it selects or queries.
 */
#include "soilcolumn.h"

#include <memory>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "application.h"
#include "borehole.h"
#include "dc.h"
#include "drawing.h"
#include "drawingids.h"
#include "drawingpage.h"
#include "ideapp.h"
#include "layer.h"
#include "mdi.h"
#include "menu.h"
#include "objtransfer.h"
#include "qstooltip.h"
#include "querymsg.h"
#include "qvndoc.h"
#include "readout.h"
#include "scenario.h"
#include "soil.h"
#include "soilcolumnrules.h"
#include "stockyard.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {
constexpr unsigned kCtrl = 0x0008, kShift = 0x0004;
// Both timers arrive in EvTimer, which tells them apart by these ids.
constexpr unsigned kFocusTimer = 1, kLeaveTimer = 2;

// The right and bottom edges are exclusive: left 10 with width 5 gives 15, where QRect::right()
// would give 14.
TRect ToTRect(const QRect &r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

IDEApp *App() { return dynamic_cast<IDEApp *>(TApplication::Current()); }

void SetHint(const char *text) {
  if (IDEApp *app = App()) app->SetWindowHint(text);
}
}  // namespace

SoilColumn::SoilColumn(DrawingPage &page, TModule *module) : TWindow(&page, "", module), page_(page) {
  Attr.Style |= WS_CHILD | WS_VISIBLE;  // siblings never paint over each other here
  SetCommand(CM_PROPERTIESSELECTEDOBJECT, &SoilColumn::CmPropertiesSelectedObject);
  SetEnabler(CM_PROPERTIESSELECTEDOBJECT, &SoilColumn::CePropertiesSelectedObject);
  SetMessage(ZURARAMsg::DropObject,
             [this](std::uintptr_t w, std::intptr_t l) { return EvZURARADropObject(w, l); });
  SetMessage(ZURARAMsg::QueryDropObject,
             [this](std::uintptr_t w, std::intptr_t l) { return EvZURARAQueryDropObject(w, l); });
}

SoilColumn::~SoilColumn() = default;

void SoilColumn::SetupWindow() {
  TWindow::SetupWindow();
  if (QWidget *w = GetHandle()) {
    // Without tracking, Qt sends moves only while a button is held, and the position readout and
    // tooltip would stay still.
    w->setMouseTracking(true);
    w->setCursor(Qt::CrossCursor);
    w->setFocusPolicy(Qt::ClickFocus);
  }
}

// A column that the page does not hold in its left slot counts as a right one.
bool SoilColumn::IsLeft() const { return page_.GetChild(DrawingPage::LeftSoilColumnChild) == this; }

const EngineeringObject *SoilColumn::GetFocusObject() const { return page_.GetFocusObject(); }

QSTooltip *SoilColumn::Tooltip() const { return QSTooltip::Current(); }

// ------------------------------------------------------------ coordinates

Point<SoilColumn::Length> SoilColumn::ConvertClientPoint(const QPoint &client) const {
  // Only the height of the client point is used; its horizontal part is replaced by the side's
  // fixed coordinate.
  const Point<Length> p = page_.ConvertPoint(client);
  return Point<Length>(Length(IsLeft() ? -1.0 : 1.0), p.Y());
}

Point<SoilColumn::Length> SoilColumn::ConvertScreenPoint(const QPoint &screen) const {
  QWidget *w = GetHandle();
  return ConvertClientPoint(w ? w->mapFromGlobal(screen) : screen);
}

Borehole *SoilColumn::SideBorehole() const {
  // Null when the page finds nothing at height 0 on this side, or something that is not a
  // borehole.
  return dynamic_cast<Borehole *>(page_.BoreholeAt(Point<Length>(Length(IsLeft() ? -1.0 : 1.0), Length(0.0))));
}

// ------------------------------------------------------------ painting

void SoilColumn::Paint(QPainter &painter, bool erase, const QRect &rect) {
  TDC dc(painter);
  TRect r = ToTRect(rect);
  Paint(dc, erase, r);
}

void SoilColumn::Paint(TDC &dc, bool, TRect &) {
  const QRect c = GetClientRect();
  dc.FillRect(ToTRect(c), TBrush(TColor::White));
  TRect r = ToTRect(c);
  // The white fill above works in device pixels, so it comes before the page sets up the context.
  // DPtoLP below converts with the mapping then in force, so it has to come after.
  page_.SetupDC(dc, r);
  TRect logical = dc.DPtoLP(ToTRect(c));
  page_.DrawBoreholes(dc, logical, page_.GetSelection(), page_.GetFocusObject(), IsLeft());
}

void SoilColumn::EvSize() { Invalidate(true); }

// ------------------------------------------------------------ position and selection

void SoilColumn::ShowPosition(const Point<Length> &p) {
  const std::string text =
      PositionReadout(p.X(), p.Y(), page_.GetDrawingDimensions().GetScale(), page_.UsesSIUnits());
  SetHint(text.c_str());
  // Each move sets this timer again; EvTimer uses it to notice that the cursor has left the column
  // and to clear the hint.
  SetTimer(kLeaveTimer, 500);
  page_.ShowPosition(p.X(), p.Y());
}

void SoilColumn::SelectFocusObject(const Point<Length> &p) {
  // Reset before any return, so that a later soil move cannot start from the layer of an earlier
  // pick.
  soilLayer_ = nullptr;
  auto *borehole = dynamic_cast<Borehole *>(page_.BoreholeAt(p));
  if (!borehole) {
    page_.SetFocusObject(nullptr);
    return;
  }
  // Depth counts downwards while world height counts upwards: a point at -3 m has depth 3 m.
  const ColumnSelection s = SelectInColumn(borehole, Length(-p.Y().Value()), keys_ & kCtrl, keys_ & kShift);
  soilLayer_ = s.layer;
  page_.SetFocusObject(s.object);
}

bool SoilColumn::CanContain(const EngineeringObject &object, const EngineeringObject *container) const {
  return ColumnCanContain(object, container);
}

// ------------------------------------------------------------ mouse

bool SoilColumn::PreProcessMsg(QEvent *event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto *m = static_cast<QMouseEvent *>(event);
      // The flags passed hold neither kCtrl nor kShift, so a right click selects as a plain click
      // does.
      if (m->button() == Qt::RightButton) EvRButtonDown(0x0002, m->position().toPoint());
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto *m = static_cast<QMouseEvent *>(event);
      if (m->button() == Qt::LeftButton) {
        // Qt's modifiers are translated into the same bits that keys_ is tested with.
        unsigned k = 0;
        if (m->modifiers() & Qt::ShiftModifier) k |= kShift;
        if (m->modifiers() & Qt::ControlModifier) k |= kCtrl;
        EvLButtonUp(k, m->position().toPoint());
      }
      break;
    }
    case QEvent::MouseButtonDblClick: {
      auto *m = static_cast<QMouseEvent *>(event);
      if (m->button() == Qt::LeftButton) EvLButtonDblClk(0, m->position().toPoint());
      // Returning here keeps double clicks from the base class, whichever button was used.
      return true;
    }
    case QEvent::Resize:
      EvSize();
      break;
    default:
      break;
  }
  return TWindow::PreProcessMsg(event);
}

namespace {
// The page takes the keyboard focus unless it or a child of it has it.
void FocusPage(DrawingPage &page) {
  QWidget *pw = page.GetHandle();
  QWidget *f = QApplication::focusWidget();
  if (pw && !(f && (f == pw || pw->isAncestorOf(f)))) pw->setFocus();
}
}  // namespace

void SoilColumn::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  // Must be stored before SelectFocusObject, which reads keys_ to choose between borehole, layer
  // and soil.
  keys_ = modKeys;
  FocusPage(page_);
  if (QSTooltip *t = Tooltip()) t->SetCaption(nullptr);
  buttonDown_ = true;
  // Capture brings the release here even when the drag ends over another window.
  SetCapture();
  SelectFocusObject(ConvertClientPoint(point));
}

void SoilColumn::EvLButtonDblClk(unsigned, const QPoint &) {
  TApplication *app = GetApplication();
  TWindow *main = app ? app->GetMainWindow() : nullptr;
  // Without a main window the command comes back to this column, which handles it itself.
  PostCommand(main ? main : this, CM_PROPERTIESSELECTEDOBJECT);
}

void SoilColumn::EvRButtonDown(unsigned modKeys, const QPoint &point) {
  keys_ = modKeys;
  FocusPage(page_);
  if (QSTooltip *t = Tooltip()) t->SetCaption(nullptr);
  SelectFocusObject(ConvertClientPoint(point));
  TPopupMenu menu = TPopupMenu::LoadFirst(*ZURARADLL::Instance(), DrawingMenus::SoilColumnPopup);
  QWidget *w = GetHandle();
  // Read before the column takes the focus, or it would name the column itself. The QPointer turns
  // null if that widget is destroyed while the menu is open.
  focusReturn_ = QApplication::focusWidget();
  if (w) w->setFocus();
  TApplication *app = GetApplication();
  TWindow *owner = app && app->GetMainWindow() ? app->GetMainWindow() : static_cast<TWindow *>(this);
  // Run once this click is handled (see Drawing::EvRButtonDown).
  if (const int chosen = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, w ? w->mapToGlobal(point) : point, owner))
    PostCommand(owner, chosen);
  SetTimer(kFocusTimer, 10);
}

long SoilColumn::Query(const QPoint &screen, TWindow *&target) const {
  // The target is set even when the answer is 0, so callers must look at both.
  target = WindowFromPoint(screen);
  const EngineeringObject *focus = GetFocusObject();
  if (!target || !focus) return 0;
  // The last argument is true without Ctrl, the same test that EvLButtonUp uses to choose a move.
  QueryMessage block(ZURARADLL::Instance(), const_cast<SoilColumn *>(this), focus, !(keys_ & kCtrl));
  return target->SendMessage(ZURARAMsg::QueryDropObject, 0, block);
}

void SoilColumn::EvMouseMove(unsigned modKeys, const QPoint &point) {
  keys_ = modKeys;
  QWidget *w = GetHandle();
  ShowPosition(ConvertClientPoint(point));
  const EngineeringObject *focus = GetFocusObject();
  if (buttonDown_ && focus) {
    // A drag: it starts with the first move.
    TWindow *target = nullptr;
    const long answer = Query(w ? w->mapToGlobal(point) : point, target);
    // The cursor is chosen anew on each move, so pressing Ctrl during a drag changes it at the
    // next move.
    const ResourceCursor c =
        !answer ? focus->GetNoDropCursor() : (keys_ & kCtrl) ? focus->GetCopyCursor() : focus->GetDropCursor();
    if (w) w->setCursor(ObjectTransfer::LoadCursor(c));
    return;
  }
  const EngineeringObject *borehole = page_.BoreholeAt(ConvertClientPoint(point));
  QSTooltip *tip = Tooltip();
  if (!borehole) {
    if (tip) tip->SetCaption(nullptr);
    tipBorehole_ = nullptr;
  } else if (borehole != tipBorehole_) {
    // The caption is set only when the borehole under the cursor changes, not on each move within
    // it.
    if (tip) tip->SetCaption(borehole->Name().c_str());
    tipBorehole_ = borehole;
  }
  SetTimer(kLeaveTimer, 500);
}

void SoilColumn::EvLButtonUp(unsigned modKeys, const QPoint &point) {
  // A release whose press did not start in this column is ignored.
  if (!buttonDown_) return;
  keys_ = modKeys;
  QWidget *w = GetHandle();
  const QPoint screen = w ? w->mapToGlobal(point) : point;
  // The drag ends before Drop runs, so a move handled meanwhile is not taken for part of it.
  buttonDown_ = false;
  ReleaseCapture();
  if (w) w->setCursor(Qt::CrossCursor);
  Drop(screen, !(keys_ & kCtrl));
}

void SoilColumn::Report(const EngineeringObject &changed) const {
  if (QVNDocument *doc = page_.GetQvnDocument()) doc->ObjectChanged(changed);
}

void SoilColumn::Drop(const QPoint &screen, bool move) {
  const EngineeringObject *focus = GetFocusObject();
  if (!focus) return;
  TWindow *target = nullptr;
  // Asked again because the cursor or keys may have changed since the last move. A plain click
  // ends here too: the column answers 0 to its own query, so nothing is taken out.
  if (!Query(screen, target) || !target) return;
  auto *object = const_cast<EngineeringObject *>(focus);

  // A move gives the object up first, remembering where it was.
  std::unique_ptr<ColumnGiveUp> giveUp;
  std::vector<int> sides;  // of a borehole taken out of the scenario
  bool gaveUp = false;
  if (move) {
    if (dynamic_cast<const Layer *>(object) || dynamic_cast<const Soil *>(object)) {
      // soilLayer_ tells which layer a picked soil came from, as the soil alone does not say.
      giveUp = std::make_unique<ColumnGiveUp>(*object, SideBorehole(), soilLayer_);
      gaveUp = giveUp->GaveUp();
    } else {
      // The sides are noted before Remove, after which the page could no longer be asked. A
      // borehole on both sides gives {0, 1}, and a refusal adds it back to 1, then 0.
      for (int side : {0, 1})
        if (page_.BoreholeAt(Point<Length>(Length(side ? 1.0 : -1.0), Length(0.0))) == object)
          sides.push_back(side);
      page_.Remove(*object);
      gaveUp = true;
    }
    Invalidate(true);
  }

  // Sent, not posted: the answer says whether the target placed it.
  auto *info = new ObjectDropInfo{object, TPoint(screen.x(), screen.y())};
  // The receiver owns info from here on, so it is neither read nor deleted afterwards.
  const bool placed = target->SendMessage(ZURARAMsg::DropObject, reinterpret_cast<std::uintptr_t>(this),
                                          reinterpret_cast<std::intptr_t>(info)) != 0;
  // For a copy there is nothing to put back, and the target reports its own change.
  if (!gaveUp) return;
  if (!placed) {
    // Refused at the drop: back where it was, and nothing changed.
    if (giveUp) {
      giveUp->Restore();
    } else {
      Scenario &scenario = page_.GetScenario();
      for (auto it = sides.rbegin(); it != sides.rend(); ++it) scenario.AddObject(*object, *it);
      page_.SetFocusObject(object);
    }
    Invalidate(true);
    return;
  }
  if (giveUp) {
    // Reported only now, once the target has accepted, so that a refused move leaves the document
    // unmarked.
    if (giveUp->Changed()) Report(*giveUp->Changed());
    soilLayer_ = nullptr;
  } else {
    Report(page_.GetScenario());
  }
}

// ------------------------------------------------------------ timers

void SoilColumn::EvTimer(unsigned id) {
  if (id == kFocusTimer) {
    // Gives the focus back to the widget that had it before the popup menu, then stops, so it
    // happens once per menu.
    if (focusReturn_) focusReturn_->setFocus();
    KillTimer(kFocusTimer);
    return;
  }
  // The timer is left running while the cursor is over the column, so the check repeats until it
  // leaves.
  if (WindowFromPoint(QCursor::pos()) == this) return;
  SetHint(nullptr);
  Drawing *drawing = page_.GetDrawing();
  // The drawing may be showing its own caption in the shared tooltip, so that is cleared only when
  // the cursor is elsewhere.
  if (!(drawing && WindowFromPoint(QCursor::pos()) == drawing))
    if (QSTooltip *t = Tooltip()) t->SetCaption(nullptr);
  // Forgotten so that coming back to the same borehole shows its name again.
  tipBorehole_ = nullptr;
  KillTimer(kLeaveTimer);
}

// ------------------------------------------------------------ properties

void SoilColumn::CmPropertiesSelectedObject() {
  auto *object = const_cast<EngineeringObject *>(GetFocusObject());
  QVNDocument *doc = page_.GetQvnDocument();
  if (!object || !doc) return;
  auto *stockyard = dynamic_cast<Stockyard *>(doc->GetStockyard());
  // Only a change clears the results of the stages that use the object.
  const std::string before = object->Snapshot();
  // The earlier snapshot is compared after the dialog closes, so OK without a change of values
  // reports nothing.
  if (stockyard && stockyard->Edit(object) == IDOK && !EngineeringObject::SameValues(before, object->Snapshot()))
    doc->ObjectChanged(*object);
}

void SoilColumn::CePropertiesSelectedObject(TCommandEnabler &ce) {
  const EngineeringObject *o = GetFocusObject();
  std::string text = IdeString(IdeStrings::PropertiesOf);
  if (o) text += " " + o->Name();
  ce.SetText(text + "...");
  ce.Enable(o != nullptr);
}

// ------------------------------------------------------------ dropping in

long SoilColumn::EvZURARAQueryDropObject(std::uintptr_t, std::intptr_t lParam) {
  bool answer = false;
  try {
    QueryMessage block(lParam);
    const EngineeringObject *object = block.GetEngineeringObject();
    // Refuses an object from another library instance and one dragged from this same column.
    if (block.GetInstance() != ZURARADLL::Instance() || block.GetHWND() == this || !object) return 0;
    // The query is judged at the current cursor position, while the drop uses the point in its
    // record.
    const Point<Length> p = ConvertScreenPoint(QCursor::pos());
    answer = ColumnTakes(*object, SideBorehole(), Length(-p.Y().Value()));
  } catch (const std::exception &) {
    // what was answered so far stands
  }
  return answer ? 1 : 0;
}

long SoilColumn::EvZURARADropObject(std::uintptr_t, std::intptr_t lParam) {
  // Taking ownership first frees the record on each return below. The object it points to is not
  // freed.
  std::unique_ptr<ObjectDropInfo> info(reinterpret_cast<ObjectDropInfo *>(lParam));
  if (!info || !info->object) return 0;
  const EngineeringObject &object = *info->object;
  const QPoint screen(info->point.x, info->point.y);
  try {
    if (dynamic_cast<const Borehole *>(&object)) {
      // The page expects a client point; the record holds a screen point.
      QWidget *w = GetHandle();
      // The page tells the document of the scenario.
      return page_.DropObject(object, w ? w->mapFromGlobal(screen) : screen) ? 1 : 0;
    }
    const Point<Length> p = ConvertScreenPoint(screen);
    EngineeringObject *changed = PlaceInColumn(object, SideBorehole(), Length(-p.Y().Value()));
    // Null means that the column did not take the object; the 0 tells the source to restore it.
    if (!changed) return 0;
    Invalidate(true);
    Report(*changed);
    return 1;
  } catch (const std::exception &) {
    Invalidate(true);
    // An exception also counts as a refusal, so a source moving the object puts it back.
    return 0;
  }
}
