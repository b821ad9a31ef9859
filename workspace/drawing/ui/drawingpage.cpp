/*
 * Keeps a drawing page's range, scale, scroll position and child windows in step with one another.
 * A change of range or scale goes through SetScrollRange, which measures the range in pixels, sets
 * the scroller and scrolls to the stored centre or to a first view; the scroller reports back
 * through ApplyScrollBars. SetLayoutMetrics describes where the children go and Layout moves them.
 * Commands, drops and property sheets change the page's state and then end in a repaint or a
 * refresh. Copying gathers pictures, object bytes and a name into one set of clipboard data.
 */
#include "drawingpage.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include "application.h"
#include "clipboard.h"
#include "clipboarddrawing.h"
#include "dc.h"
#include "drawing.h"
#include "drawingcommands.h"
#include "drawingids.h"
#include "drawingmapping.h"
#include "drawingsheets.h"
#include "drawunits.h"
#include "engobj.h"
#include "ideapp.h"
#include "programtext.h"
#include "prompter.h"
#include "qvndoc.h"
#include "resource.h"
#include "scenario.h"
#include "uiconst.h"
#include "zuraradll.h"

DrawingPropsSheet::~DrawingPropsSheet() = default;

// The plain sheet answers as if cancelled, so the edit methods change nothing unless a derived
// sheet runs a real dialog.
int DrawingPropsSheet::Execute() { return IDCANCEL; }

// ---- the redraw guard

DrawingPage::Redraw::Redraw(DrawingPage &page) : page_(page), switchedOff_(page.IsWindowVisible()) {
  // Only a visible page is switched off, and the flag remembers it, so that the destructor does
  // not switch on drawing that this guard never stopped.
  if (switchedOff_) page_.SetRedraw(false);
}

// Drawing must be on again before the page is invalidated. The invalidation also happens for a
// page that was hidden, so one guard stands for one full repaint at the end of its scope.
DrawingPage::Redraw::~Redraw() {
  if (switchedOff_) page_.SetRedraw(true);
  page_.Invalidate(true);
}

// ---- construction

DrawingPage::DrawingPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module)
    : WorkbookPage(scenario, parent, title, module) {
  Attr.Style |= WS_HSCROLL | WS_VSCROLL;
  scroller_ = std::make_unique<ScaledScroller>(this);
  // The scroller does not touch the Qt bars itself; it hands ranges and positions to this handler.
  // The bars are created only in SetupWindow, so ApplyScrollBars has to cope with their absence.
  scroller_->SetBarsHandler([this](long xr, long yr, long xp, long yp) { ApplyScrollBars(xr, yr, xp, yp); });
  CreateChildWindows();
  if (const QVNDocument *doc = GetQvnDocument()) siUnits_ = doc->UsesSIUnits();

  using namespace DrawingCommands;
  // This relies on the scale command ids being consecutive and in the same order as kZoomScales.
  // The scale is captured by value, because the loop's variable is gone when the command runs.
  for (int i = 0; i <= Scale5000 - Scale10; ++i) {
    const int scale = kZoomScales[i];
    SetCommand(Scale10 + i, [this, scale] { CmScale(scale); });
  }
  SetCommand(ZoomIn, [this] { CmScaleZoomIn(); });
  SetCommand(ZoomOut, [this] { CmScaleZoomOut(); });
  SetCommand(ViewRulers, [this] { CmViewRulers(); });
  SetCommand(ViewSoilColumns, [this] { CmViewSoilColumns(); });
  SetCommand(ViewDatumLines, [this] { CmViewDatumLines(); });
  SetCommand(ToolsPointer, [this] { CmTool(0); });
  SetCommand(ToolsZoomIn, [this] { CmTool(1); });
  SetCommand(ToolsZoomOut, [this] { CmTool(2); });
  SetCommand(WindowRefresh, [this] { CmWindowRefresh(); });
  SetCommand(PropertiesPage, [this] { CmPropertiesPage(); });
  SetCommand(EditCopy, [this] { CmEditCopy(); });
  // One enabler serves all the commands below and asks DrawingCommandUi by id. An id without an
  // answer is left as it stands, and the text is replaced only when one is given.
  auto enabler = [this](TCommandEnabler &ce) {
    const std::optional<CommandUi> ui = DrawingCommandUi(CommandState(), ce.GetId());
    if (!ui) return;
    ce.Enable(ui->enabled);
    ce.SetCheck(ui->checked ? 1 : 0);
    if (ui->text) ce.SetText(*ui->text);
  };
  for (int id = Scale10; id <= Scale5000; ++id) SetEnabler(id, enabler);
  for (int id : {int(ZoomIn), int(ZoomOut), int(ViewRulers), int(ViewSoilColumns), int(ViewDatumLines),
                 int(ToolsPointer), int(ToolsZoomIn), int(ToolsZoomOut)})
    SetEnabler(id, enabler);

  SetViewNotify(vnDataChanged, [this](const void *) { return VnDataChanged(); });
  SetViewNotify(vnDeletingObject,
                [this](const void *item) { return VnDeletingObject(static_cast<const EngineeringObject *>(item)); });
}

namespace {
// The page whose focus object the status bar names, or null.
const DrawingPage *hintPage = nullptr;
}  // namespace

DrawingPage::~DrawingPage() {
  // The children go while the page is whole.
  Destroy();
  ClearItemProperties();
  ClearCategories();
}

// A closing page takes its object's name out of the status bar, but only if no other page has set
// the hint since. Resetting hintPage also keeps it from pointing at a page that is gone.
void DrawingPage::CleanupWindow() {
  if (hintPage == this) {
    hintPage = nullptr;
    if (auto *app = dynamic_cast<IDEApp *>(TApplication::Current())) app->SetDebugHint(nullptr);
  }
  WorkbookPage::CleanupWindow();
}

// ---- the drawing window

void DrawingPage::SetDrawing(Drawing *drawing) {
  // Without this test, setting the same drawing again would delete the one just installed.
  if (drawing == drawing_) return;
  Drawing *old = drawing_;
  drawing_ = drawing;
  if (old) {
    // The metrics are keyed by window pointer, so the entry must go before the window does;
    // otherwise the next Layout would call into a deleted drawing.
    metrics_.erase(old);
    delete old;
  }
  // Before the page has its window the drawing is only stored; SetupWindow does the first layout
  // later.
  if (drawing_ && IsWindow()) {
    if (!drawing_->IsWindow()) drawing_->Create();
    SetLayoutMetrics();
  }
}

TWindow *DrawingPage::GetCommandTarget() { return drawing_ ? static_cast<TWindow *>(drawing_) : this; }

bool DrawingPage::IsDrawingExtension(const TWindow *window) const {
  // A null window is refused first, since a page without soil columns holds null children that it
  // would otherwise match.
  return window && (window == children_[LeftSoilColumnChild] || window == children_[RightSoilColumnChild]);
}

void DrawingPage::SetupWindow() {
  WorkbookPage::SetupWindow();
  if (QWidget *w = GetHandle()) {
    // Qt then does not fill the background before a paint event, so whatever paints the page has
    // to cover it all.
    w->setAttribute(Qt::WA_OpaquePaintEvent);
    hBar_ = new QScrollBar(Qt::Horizontal, w);
    vBar_ = new QScrollBar(Qt::Vertical, w);
    // The comparison with the scroller's position stops an echo: a bar that merely shows where the
    // scroller already stands must not scroll it again. Using the page's widget as context ends
    // the connection when that widget is destroyed.
    QObject::connect(hBar_, &QScrollBar::valueChanged, w, [this](int v) {
      if (v != scroller_->XPos) scroller_->ScrollTo(v, scroller_->YPos);
    });
    QObject::connect(vBar_, &QScrollBar::valueChanged, w, [this](int v) {
      if (v != scroller_->YPos) scroller_->ScrollTo(scroller_->XPos, v);
    });
    hBar_->show();
    vBar_->show();
  }
  // A derived page may have started without soil columns.
  if (!showSoilColumns_)
    for (Child c : {LeftSoilColumnChild, RightSoilColumnChild, CornerBoxChild})
      if (TWindow *child = children_[c]; child && child->IsWindow()) child->ShowWindow(SW_HIDE);
  SetLayoutMetrics();
}

// ---- layout of the children

void DrawingPage::SetMetrics(TWindow *child, const TLayoutMetrics &m) {
  // Null children are skipped, so SetLayoutMetrics can pass optional ones unchecked. A second call
  // for the same child replaces its metrics.
  if (child) metrics_[child] = m;
}

const TLayoutMetrics *DrawingPage::GetChildMetrics(const TWindow &child) const {
  auto it = metrics_.find(&child);
  return it == metrics_.end() ? nullptr : &it->second;
}

void DrawingPage::SetLayoutMetrics() {
  // Sizes are in layout units, and a hidden strip counts as 0, which gives its space to the
  // drawing. With both shown, the indicator is 15 + 12 = 27 wide and 12 high at the top left, the
  // corner box is 15 by 12 at the top right, and the drawing starts 27 from the left and 12 from
  // the top.
  const int r = showRulers_ ? 12 : 0;
  const int c = showSoilColumns_ ? 15 : 0;
  TWindow *corner = children_[CornerBoxChild];
  TWindow *indicator = children_[ScaleIndicatorChild];
  TWindow *left = children_[LeftSoilColumnChild];
  TWindow *right = children_[RightSoilColumnChild];
  TWindow *hRuler = children_[HorzRulerChild];
  TWindow *vRuler = children_[VertRulerChild];
  auto metrics = [] {
    TLayoutMetrics m;
    m.SetMeasurementUnits(lmLayoutUnits);
    return m;
  };
  {
    TLayoutMetrics m = metrics();
    m.X.Set(lmRight, lmSameAs, lmParent, lmRight);
    m.Y.Set(lmTop, lmAbsolute, lmParent, lmTop, 0);
    m.Width.Set(lmWidth, lmAbsolute, lmParent, lmWidth, c);
    m.Height.Set(lmHeight, lmAbsolute, lmParent, lmHeight, r);
    SetMetrics(corner, m);
  }
  {
    TLayoutMetrics m = metrics();
    m.X.Set(lmLeft, lmAbsolute, lmParent, lmLeft, 0);
    m.Y.Set(lmTop, lmAbsolute, lmParent, lmTop, 0);
    m.Width.Set(lmWidth, lmAbsolute, lmParent, lmWidth, c + r);
    m.Height.Set(lmHeight, lmAbsolute, lmParent, lmHeight, r);
    SetMetrics(indicator, m);
  }
  {
    TLayoutMetrics m = metrics();
    m.X.Set(lmLeft, lmAbsolute, lmParent, lmLeft, r);
    m.Y.Set(lmTop, lmAbsolute, lmParent, lmTop, r);
    m.Width.Set(lmWidth, lmAbsolute, lmParent, lmWidth, c);
    // Setting the height through lmBottom fixes the bottom edge instead of a size, so the column
    // stretches with the page.
    m.Height.Set(lmBottom, lmSameAs, lmParent, lmBottom);
    SetMetrics(left, m);
  }
  {
    TLayoutMetrics m = metrics();
    m.X.Set(lmRight, lmSameAs, lmParent, lmRight);
    m.Y.Set(lmTop, lmAbsolute, lmParent, lmTop, r);
    m.Width.Set(lmWidth, lmAbsolute, lmParent, lmWidth, c);
    m.Height.Set(lmBottom, lmSameAs, lmParent, lmBottom);
    SetMetrics(right, m);
  }
  if (drawing_) {
    TLayoutMetrics m = metrics();
    // The drawing fills the gap between the soil columns. Where a column does not exist, the same
    // edge is measured from the page: r + c from the left, or c inward from the right, hence the
    // minus sign.
    if (left)
      m.X.Set(lmLeft, lmSameAs, left, lmRight);
    else
      m.X.Set(lmLeft, lmAbsolute, lmParent, lmLeft, r + c);
    m.Y.Set(lmTop, lmAbsolute, lmParent, lmTop, r);
    if (right)
      m.Width.Set(lmRight, lmSameAs, right, lmLeft);
    else
      m.Width.Set(lmRight, lmSameAs, lmParent, lmRight, -c);
    m.Height.Set(lmBottom, lmSameAs, lmParent, lmBottom);
    SetMetrics(drawing_, m);
    // The rulers take their edges from the drawing, not from the page, so their length matches the
    // drawing's whether or not the soil columns are shown.
    if (hRuler) {
      TLayoutMetrics h = metrics();
      h.X.Set(lmLeft, lmSameAs, drawing_, lmLeft);
      h.Y.Set(lmTop, lmAbsolute, lmParent, lmTop, 0);
      h.Width.Set(lmRight, lmSameAs, drawing_, lmRight);
      h.Height.Set(lmHeight, lmAbsolute, lmParent, lmHeight, r);
      SetMetrics(hRuler, h);
    }
    if (vRuler) {
      TLayoutMetrics v = metrics();
      v.X.Set(lmLeft, lmAbsolute, lmParent, lmLeft, 0);
      v.Y.Set(lmTop, lmSameAs, drawing_, lmTop);
      v.Width.Set(lmWidth, lmAbsolute, lmParent, lmWidth, r);
      v.Height.Set(lmBottom, lmSameAs, drawing_, lmBottom);
      SetMetrics(vRuler, v);
    }
  }
  Layout();
}

// Runs after a change of metrics and on each resize. Without a window it does nothing, so the
// metrics may be set earlier.
void DrawingPage::Layout() {
  QWidget *w = GetHandle();
  if (!w) return;
  const int bar = w->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w);
  // The bars always keep a strip at the right and bottom, and the children are solved for what is
  // left. The limit at 0 covers a page smaller than a bar.
  const int cw = std::max(0, w->width() - bar), ch = std::max(0, w->height() - bar);
  if (hBar_) hBar_->setGeometry(0, ch, cw, bar);
  if (vBar_) vBar_->setGeometry(cw, 0, bar, ch);
  const TDialogUnits units = TDialogUnits::ForFont(w->font());
  TLayoutSolver solver(TSize(cw, ch), units.baseX, units.baseY);
  // Children without a window are added too, because the metrics of others may refer to them, as
  // the drawing's do to the soil columns; they are only left out of the moving below.
  for (const auto &[child, m] : metrics_) solver.Add(child, m);
  for (const auto &[child, r] : solver.Solve()) {
    auto *c = const_cast<TWindow *>(child);
    if (c->IsWindow()) c->MoveWindow(QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height())));
  }
}

bool DrawingPage::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::Resize) Layout();
  // The page passes keyboard focus on to its drawing, which handles the keys for scrolling and for
  // stepping through objects.
  if (event->type() == QEvent::FocusIn && drawing_ && drawing_->GetHandle()) drawing_->GetHandle()->setFocus();
  return WorkbookPage::PreProcessMsg(event);
}

void DrawingPage::ApplyScrollBars(long xRange, long yRange, long xPos, long yPos) {
  const QSize client = DrawingClientSize();
  if (hBar_) {
    // Changing the range can clamp the old value and emit valueChanged, which would scroll the
    // view in the middle of the update. The range also has to come before the value, since the bar
    // limits a value to its current range.
    QSignalBlocker quiet(hBar_);
    hBar_->setRange(0, static_cast<int>(xRange));
    hBar_->setPageStep(std::max(1, client.width()));
    hBar_->setSingleStep(scroller_->XLine);
    hBar_->setValue(static_cast<int>(xPos));
  }
  if (vBar_) {
    QSignalBlocker quiet(vBar_);
    vBar_->setRange(0, static_cast<int>(yRange));
    vBar_->setPageStep(std::max(1, client.height()));
    vBar_->setSingleStep(scroller_->YLine);
    vBar_->setValue(static_cast<int>(yPos));
  }
}

// ---- range, scale and mapping

QVNDocument *DrawingPage::GetQvnDocument() const { return dynamic_cast<QVNDocument *>(GetDocument()); }

bool DrawingPage::IsDrawingBoard() const {
  const Workbook *book = GetWorkbook();
  return book && book->GetFirstPage() == this;
}

DrawingDimensions DrawingPage::GetDrawingDimensions() const {
  // Following goes one step at most. If page 0 is not a drawing page, or is this page, the page's
  // own range is used despite the flag.
  if (dimensions_.IsSameAsDrawingBoard()) {
    if (const Workbook *book = GetWorkbook()) {
      const auto *board = dynamic_cast<const DrawingPage *>(book->GetPage(0));
      if (board && board != this) {
        // The board answers with its own range: a board that follows
        // another page would never end.
        DrawingDimensions d = board->OwnDrawingDimensions();
        return d;
      }
    }
  }
  return dimensions_;
}

bool DrawingPage::SetRange(const Length &xFrom, const Length &xTo, const Length &yFrom, const Length &yTo) {
  if (!dimensions_.SetRange(xFrom, xTo, yFrom, yTo)) return false;
  // The stored centre belongs to the old range, so the view is placed afresh, as on first showing,
  // instead of returning to it.
  firstShow_ = true;
  SetScrollRange();
  Invalidate(true);
  return true;
}

bool DrawingPage::SetScale(int scale) {
  if (scale < 1) return false;
  // The guard comes after the test, so a refused scale causes no repaint, while an accepted one
  // repaints once when the function returns.
  Redraw guard(*this);
  dimensions_.SetScale(scale);
  SetScrollRange();
  return true;
}

QSize DrawingPage::DrawingClientSize() const {
  // An absent or uncreated drawing counts as size 0, which SetScrollRange takes as a sign that the
  // first view is not final.
  if (!drawing_ || !drawing_->IsWindow()) return QSize(0, 0);
  return drawing_->GetClientRect().size();
}

void DrawingPage::SetScrollRange() {
  const DrawingDimensions range = GetDrawingDimensions();
  TScreenDC dc;
  const QSize client = DrawingClientSize();
  const int w = client.width(), h = client.height();
  const TSize extent = RangePixelExtent(dc, range);
  // The pixel extent beyond the view is divided by the scroller's unit, because its range is
  // counted in units, not pixels.
  scroller_->SetRange((extent.cx - w) / scroller_->XUnit, (extent.cy - h) / scroller_->YUnit);
  TPoint target;
  if (!firstShow_) {
    // The centre is kept in logical units, so the same world point returns to the middle after a
    // change of scale. For a view of 800 by 600 and a centre at device position (1000, 900), the
    // scroll target is (600, 600).
    target = DrawingDevicePoint(dc, range, centre_);
    target.x -= w / 2;
    target.y -= h / 2;
  } else {
    // The first view puts the world origin in the middle across and a third of the way down. With
    // the origin at (1000, 900) and a view of 800 by 600, the target is (600, 700).
    target = DrawingDevicePoint(dc, range, TPoint(0, 0));
    target.x -= w / 2;
    target.y -= h / 3;
    // Cleared only at the size the drawing is shown at: the sizes a window
    // passes through before it shows (or while it is being arranged, in the
    // same turn of the event loop) are not the user's view.
    // Later (a new range) the size is the user's at once.
    QWidget *shown = drawing_ ? drawing_->GetHandle() : nullptr;
    if (w != 0 && h != 0 && shown && shown->isVisible()) {
      // Once settled, a new range's first view ends immediately. Before that, the end is put off
      // to the next turn of the event loop, and firstShowEnding_ keeps repeated calls from queuing
      // it twice.
      if (settled_) {
        firstShow_ = false;
      } else if (!firstShowEnding_) {
        firstShowEnding_ = true;
        // The page may be gone by then (its windows outlive it briefly).
        QTimer::singleShot(0, shown, [this, alive = std::weak_ptr<int>(life_)] {
          if (alive.expired()) return;
          firstShowEnding_ = false;
          firstShow_ = false;
          settled_ = true;
        });
      }
    }
  }
  // The bars get their new range before the scroll, so that the position is set against current
  // limits.
  scroller_->SetSBarRange();
  scroller_->ScrollTo(target.x, target.y, true);
}

// The leading :: is needed because this member hides the mapping function of the same name.
void DrawingPage::SetDrawingScale(TDC &dc) const { ::SetDrawingScale(dc, GetDrawingDimensions().GetScale()); }

void DrawingPage::SetupDC(TDC &dc, TRect &rect) const {
  // The scroller's offset is applied first and survives the next call, which keeps the viewport
  // origin. The window origin then puts the range's top-left corner at the start of the scrolled
  // area.
  scroller_->OffsetView(dc, rect);
  SetDrawingScale(dc);
  const DrawingDimensions range = GetDrawingDimensions();
  dc.SetWindowOrg(TPoint(ToLogicalUnits(range.HorizontalFrom()), ToLogicalUnits(range.VerticalTo())));
}

Point<DrawingPage::Length> DrawingPage::ConvertPoint(const QPoint &drawingPoint) const {
  TScreenDC dc;
  TRect empty;
  SetupDC(dc, empty);
  TPoint p(drawingPoint.x(), drawingPoint.y());
  dc.DPtoLP(&p);
  // A logical unit is a centimetre and Length counts metres, so a logical x of 250 becomes 2.5.
  return Point<Length>(Length(p.x / 100.0), Length(p.y / 100.0));
}

void DrawingPage::StoreCentrePoint() {
  // The middle of the view is converted with the current scale and scroll position, so this has to
  // run before either changes; afterwards it would record a different world point.
  TScreenDC dc;
  TRect empty;
  SetupDC(dc, empty);
  const QSize client = DrawingClientSize();
  TPoint p(client.width() / 2, client.height() / 2);
  dc.DPtoLP(&p);
  centre_ = p;
}

void DrawingPage::CentreTo(const Length &x, const Length &y, bool zoom) {
  // The guard is dropped only when a zoom was asked for at the first zoom scale and nothing can
  // change; the view then just scrolls, without a full repaint.
  bool guarded = true;
  if (zoom) {
    const int scale = GetDrawingDimensions().GetScale();
    const int in = ZoomedIn(scale);
    if (in != scale)
      SetScale(in);
    else if (scale == kZoomScales[0])
      guarded = false;
  }
  // Read after the zoom, because SetScale may have changed the scale and has already scrolled to
  // the old centre; the target must be measured at the new scale.
  const DrawingDimensions range = GetDrawingDimensions();
  TScreenDC dc;
  TPoint target = DrawingDevicePoint(dc, range, TPoint(ToLogicalUnits(x), ToLogicalUnits(y)));
  const QSize client = DrawingClientSize();
  target.x -= client.width() / 2;
  target.y -= client.height() / 2;
  if (guarded) {
    Redraw guard(*this);
    scroller_->ScrollTo(target.x, target.y, true);
  } else {
    scroller_->ScrollTo(target.x, target.y, true);
  }
}

void DrawingPage::ScrollChildren(int dx, int dy) {
  if (drawing_ && drawing_->IsWindow()) drawing_->ScrollWindow(dx, dy);
  ScrollRulers(dx, dy);
  // The soil columns follow vertical movement only, so a purely horizontal scroll leaves them
  // alone.
  if (dy != 0) {
    for (Child c : {LeftSoilColumnChild, RightSoilColumnChild})
      if (TWindow *w = children_[c]; w && w->IsWindow()) w->ScrollWindow(0, dy);
  }
}

void DrawingPage::UpdateChildren() {
  // The loose rulers are placed before pending painting is carried out, so that they are drawn at
  // their new position.
  RepositionLooseRulers();
  TWindow::UpdateWindow();
}

void DrawingPage::ShowPosition(const Length &x, const Length &y) { ShowPositionOnRulers(x, y); }

// ---- focus and objects

void DrawingPage::SetFocusObject(const EngineeringObject *object) {
  // The page only borrows the object. Null clears the focus, and the pointer must be cleared
  // before the object dies, as Remove and VnDeletingObject arrange.
  focus_ = object;
  if (auto *app = dynamic_cast<IDEApp *>(TApplication::Current())) {
    const std::string name = object ? object->Name() : std::string();
    app->SetDebugHint(name.c_str());
    hintPage = this;
  }
  for (Child c : {LeftSoilColumnChild, RightSoilColumnChild})
    if (TWindow *w = children_[c]; w && w->IsWindow()) w->Invalidate(true);
  if (drawing_ && drawing_->IsWindow()) drawing_->Invalidate(true);
  // Other views are told last, when the page already holds the new focus.
  if (TDocument *doc = GetDocument()) doc->NotifyViews(vnObjectSelected, object);
}

bool DrawingPage::DropObject(const EngineeringObject &object, const QPoint &drawingPoint) {
  Scenario &scenario = GetScenario();
  // The scenario decides whether the object is placed. The point is in the drawing's client pixels
  // and is converted with the current scroll position and scale.
  const bool taken = scenario.DropObject(object, ConvertPoint(drawingPoint));
  if (taken) {
    SetFocusObject(&object);
    if (drawing_ && drawing_->IsWindow()) drawing_->Invalidate(true);
  } else {
    // A refused object does not become the focus, so the repaint of the columns that
    // SetFocusObject would bring is done here.
    for (Child c : {LeftSoilColumnChild, RightSoilColumnChild})
      if (TWindow *w = children_[c]; w && w->IsWindow()) w->Invalidate(true);
  }
  if (QVNDocument *doc = GetQvnDocument()) {
    // A layer dropped into a borehole changes the borehole too: the
    // stages that use it must drop their results.
    const Point<Length> at = ConvertPoint(drawingPoint);
    // A dropped borehole may itself be found at the point, so it is excluded, and another one
    // counts only if it really contains the object.
    if (taken)
      if (const EngineeringObject *borehole = BoreholeAt(at);
          borehole && borehole != &object && borehole->Contains(object))
        doc->ObjectChanged(*borehole);
    doc->ObjectChanged(scenario);
  }
  return taken;
}

void DrawingPage::Remove(const EngineeringObject &object) {
  // The focus goes first, so that neither the page nor the views it notifies still hold an object
  // that has left the scenario.
  if (focus_ == &object) SetFocusObject(nullptr);
  GetScenario().Remove(object);
}

void DrawingPage::DrawBoreholes(TDC &dc, TRect &rect, const std::list<EngineeringObject *> &selection,
                                const EngineeringObject *focus, bool retainedSide) const {
  GetScenario().DrawBoreholes(dc, rect, selection, focus, retainedSide);
}

EngineeringObject *DrawingPage::ObjectAt(const Point<Length> &point) const { return GetScenario().ObjectAt(point); }

EngineeringObject *DrawingPage::BoreholeAt(const Point<Length> &point) const {
  return GetScenario().BoreholeAt(point);
}

// ---- workbook page

void DrawingPage::Refresh() {
  {
    // The inner braces end the guard early: drawing is switched on again before the soil columns
    // are invalidated.
    Redraw guard(*this);
    SetScrollRange();
  }
  for (Child c : {LeftSoilColumnChild, RightSoilColumnChild})
    if (TWindow *w = children_[c]; w && w->IsWindow()) w->Invalidate(true);
}

void DrawingPage::RestoreFactoryLayout() {
  dimensions_ = DrawingDimensions();
  // The old items and categories are deleted before SetupItemProperties builds new ones, so that
  // the two sets never mix.
  ClearItemProperties();
  ClearCategories();
  SetupItemProperties();
  Refresh();
}

PageLayout *DrawingPage::CreatePageLayout() const {
  // The unique_ptr frees the layout if GetLayout throws; on success the caller becomes its owner.
  auto layout = std::make_unique<DrawingPageLayout>(GetPageTitle());
  layout->GetLayout(*this);
  return layout.release();
}

// ---- commands

DrawingPageState DrawingPage::CommandState() const {
  DrawingPageState s;
  // This is the scale in effect, which may be the board's, whereas the follow flag on the next
  // line is the page's own.
  s.scale = GetDrawingDimensions().GetScale();
  s.followsBoard = dimensions_.IsSameAsDrawingBoard();
  s.tool = tool_;
  s.showRulers = showRulers_;
  s.showSoilColumns = showSoilColumns_;
  s.showDatumLines = showDatumLines_;
  return s;
}

void DrawingPage::CmScaleZoomIn() {
  const int scale = GetDrawingDimensions().GetScale();
  const int in = ZoomedIn(scale);
  // At the end of the zoom steps the scale comes back unchanged, and skipping SetScale spares a
  // repaint.
  if (in != scale) SetScale(in);
}

void DrawingPage::CmScaleZoomOut() {
  const int scale = GetDrawingDimensions().GetScale();
  const int out = ZoomedOut(scale);
  if (out != scale) SetScale(out);
}

// Showing lays the children out before they appear, hiding after they
// went, so that no child ever shows over space not made for it.
void DrawingPage::CmViewRulers() {
  const bool show = !showRulers_;
  Redraw guard(*this);
  if (show) {
    showRulers_ = true;
    SetLayoutMetrics();
  }
  for (Child c : {HorzRulerChild, VertRulerChild, ScaleIndicatorChild, CornerBoxChild})
    if (TWindow *w = children_[c]; w && w->IsWindow())
      w->ShowWindow(show && (c != CornerBoxChild || showSoilColumns_) ? SW_SHOW : SW_HIDE);
  if (!show) {
    // The draggable rulers are hidden along with the fixed ones, but showing the rulers again does
    // not bring them back.
    for (Child c : {HorzDraggableRulerChild, VertDraggableRulerChild})
      if (TWindow *w = children_[c]; w && w->IsWindow()) w->ShowWindow(SW_HIDE);
    showRulers_ = false;
    SetLayoutMetrics();
  }
}

void DrawingPage::CmViewSoilColumns() {
  const bool show = !showSoilColumns_;
  Redraw guard(*this);
  if (show) {
    showSoilColumns_ = true;
    SetLayoutMetrics();
  }
  for (Child c : {LeftSoilColumnChild, RightSoilColumnChild})
    if (TWindow *w = children_[c]; w && w->IsWindow()) w->ShowWindow(show ? SW_SHOW : SW_HIDE);
  // The corner box fills the corner between a ruler and a soil column, so it shows only while both
  // are on.
  if (TWindow *corner = children_[CornerBoxChild]; corner && corner->IsWindow())
    corner->ShowWindow(show && showRulers_ ? SW_SHOW : SW_HIDE);
  if (!show) {
    showSoilColumns_ = false;
    SetLayoutMetrics();
  }
}

void DrawingPage::CmViewDatumLines() {
  showDatumLines_ = !showDatumLines_;
  Invalidate(true);
}

// ---- view notifications

bool DrawingPage::VnDataChanged() {
  // The unit system is cached in the page and must be read again here, or the page would keep
  // using the old one.
  if (const QVNDocument *doc = GetQvnDocument()) siUnits_ = doc->UsesSIUnits();
  if (IsWindow()) Invalidate(true);
  return true;
}

bool DrawingPage::VnDeletingObject(const EngineeringObject *object) {
  // Only a selectable drawing has a focus to clear; for another kind, or with no drawing, the cast
  // gives null and the notification counts as handled.
  if (auto *selectable = dynamic_cast<SelectableDrawing *>(drawing_)) return selectable->VnDeletingObject(object);
  return true;
}

// ---- item properties

void DrawingPage::ClearItemProperties() {
  // The vector owns its raw pointers. Emptying it after the deletes makes a second call harmless.
  for (ItemProps *p : items_) delete p;
  items_.clear();
}

void DrawingPage::ClearCategories() {
  for (Category *c : categories_) delete c;
  categories_.clear();
}

DrawingPage::ItemProps *DrawingPage::FindPropOrNull(unsigned nameId) const {
  return FindItemProps(items_, ProgramText(nameId));
}

DrawingPage::ItemProps &DrawingPage::FindProp(unsigned nameId) const {
  return FindItemPropsOrThrow(items_, ProgramText(nameId));
}

void DrawingPage::CloneProps(const std::vector<ItemProps *> &from, std::vector<ItemProps *> &to) {
  CloneItemProps(from, to);
}

// A page without item dialogs answers null, at which EditDrawingProps stops without a change.
DrawingPropsSheet *DrawingPage::GetItemPropsDlg(ItemProps &) { return nullptr; }

DrawingPropsSheet *DrawingPage::GetPagePropsDlg(DrawingDimensions &range, std::vector<ItemProps *> &items) {
  TApplication *app = TApplication::Current();
  TModule *program = app ? app->GetModule() : nullptr;
  TWindow *parent = app ? app->GetMainWindow() : nullptr;
  // The caller owns the sheet. It is given the range and items by reference, so both must outlive
  // it.
  return new PagePropsDlg(range, categories_, items, !IsDrawingBoard(), parent, DrawingSheetIds::PageFrame,
                          program);
}

void DrawingPage::EditDrawingProps(unsigned index) {
  if (index >= items_.size()) return;
  // The dialog works on a clone, so cancelling leaves the page's item untouched. On OK the values
  // are copied into the existing item, whose pointer stays the same.
  std::unique_ptr<ItemProps> copy(dynamic_cast<ItemProps *>(items_[index]->Clone()));
  if (!copy) return;
  std::unique_ptr<DrawingPropsSheet> dialog(GetItemPropsDlg(*copy));
  if (!dialog) return;
  if (dialog->Execute() == IDOK) {
    items_[index]->Copy(*copy);
    Refresh();
  }
}

void DrawingPage::EditPageProps() {
  std::vector<ItemProps *> items;
  // The copies are raw pointers, so this local type deletes them on each way out, including a
  // cancelled sheet.
  struct Cleanup {
    std::vector<ItemProps *> &v;
    ~Cleanup() {
      for (ItemProps *p : v) delete p;
    }
  } cleanup{items};
  CloneProps(items_, items);
  DrawingDimensions range = dimensions_;
  // Declared after the copies and so destroyed before them, since it was built on references to
  // them.
  std::unique_ptr<DrawingPropsSheet> sheet(GetPagePropsDlg(range, items));
  if (!sheet || sheet->Execute() != IDOK) return;
  // The items are cloned back rather than moved, because the cleanup deletes the local set on
  // return.
  CloneProps(items, items_);
  dimensions_ = range;
  // Other pages may take their range from the board, so a change there refreshes the whole
  // workbook instead of this page alone.
  if (IsDrawingBoard()) {
    if (Workbook *book = GetWorkbook()) {
      book->CmRefreshAllPages();
      return;
    }
  }
  Refresh();
}

// ---- clipboard

QMimeData *DrawingPage::MakeClipboardData() {
  auto data = std::make_unique<QMimeData>();
  const Scenario &scenario = GetScenario();
  if (drawing_) {
    ClipboardDrawing svg(*drawing_, scenario, GetDrawingDimensions());
    data->setData("image/svg+xml", svg.MakeSvg());
    ClipboardDrawing png(*drawing_, scenario, GetDrawingDimensions());
    data->setData("image/png", png.MakePng());
  }
  // The scenario puts itself on the clipboard in the object format; its
  // bytes join the copy.
  try {
    // Emptied first, so that nothing of an earlier copy joins this one.
    TClipboard::Clear();
    TClipboard clipboard;
    scenario.ToClipboard(clipboard);
    const std::string format = EngineeringObject::ClipboardFormatName();
    // The bytes are read back now because PutOnClipboard later replaces the clipboard's whole
    // contents. If this step throws, the user gets a message but the pictures and the name are
    // still copied.
    if (std::optional<std::string> bytes = TClipboard::GetData(format))
      data->setData(TClipboard::MimeType(format), QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())));
  } catch (const std::exception &) {
    MessageBox(IdeString(IdeStrings::StreamToSharedMemory), nullptr, MB_OK | MB_ICONEXCLAMATION);
  }
  data->setText(QString::fromStdString(scenario.Name()));
  return data.release();
}

// Takes ownership of the data: it is deleted here when there is no clipboard, and otherwise passes
// to Qt with setMimeData.
bool DrawingPage::PutOnClipboard(QMimeData *data) {
  QClipboard *clipboard = QGuiApplication::clipboard();
  if (!clipboard) {
    delete data;
    return false;
  }
  // The text is saved before the hand-over, since the data then belongs to the clipboard. Reading
  // it back afterwards shows whether the copy arrived.
  const QString text = data->text();
  clipboard->setMimeData(data);
  const QMimeData *now = clipboard->mimeData();
  return now && now->hasText() && now->text() == text;
}

bool DrawingPage::CopyToClipboard() {
  if (PutOnClipboard(MakeClipboardData())) return true;
  MessageBox(IdeString(IdeStrings::ClipboardUnavailable), nullptr, MB_OK | MB_ICONEXCLAMATION);
  return false;
}
