/*
 * Lets a ruler be dragged over a drawing page and keeps it at a world position afterwards. A press
 * puts an outline widget over the page; it grabs the mouse and feeds moves and the release back to
 * the ruler's own handlers, which shift rect_ and repaint the outline. The release ends in Drop,
 * which confines the ruler to the drawing or hides it, and records the measuring edge in edge_.
 * Reposition later turns edge_ back into a place on the screen. SetSize must come before the first
 * StartMove, which centres by the size in rect_.
 */
#include "draggableruler.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include "dc.h"
#include "drawing.h"
#include "drawingpage.h"
#include "drawunits.h"
#include "uiconst.h"

// The layer the outline is painted on while a ruler moves: it covers the
// page, paints nothing but the outline (the picture below shows through)
// and holds the mouse, handing every move and the release to its ruler.
class DraggableRuler::Outline : public QWidget {
 public:
  Outline(DraggableRuler &ruler, QWidget *page) : QWidget(page), ruler_(ruler) {
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(page->rect());
    raise();
    show();
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter painter(this);
    TDC dc(painter);
    ruler_.PaintMoveRect(dc);
  }
  void mouseMoveEvent(QMouseEvent *e) override {
    QWidget *w = ruler_.GetHandle();
    const QPoint global = mapToGlobal(e->position().toPoint());
    // The handlers expect points in the ruler's own client coordinates, so the point goes there by
    // way of the screen.
    if (w) ruler_.EvMouseMove(0x0001, w->mapFromGlobal(global));
  }
  void mouseReleaseEvent(QMouseEvent *e) override {
    QWidget *w = ruler_.GetHandle();
    const QPoint global = mapToGlobal(e->position().toPoint());
    if (w && e->button() == Qt::LeftButton) ruler_.EvLButtonUp(0, w->mapFromGlobal(global));
  }

 private:
  DraggableRuler &ruler_;
};

DraggableRuler::DraggableRuler(bool horizontal) : Ruler(nullptr), horizontal_(horizontal) {
  Attr.Style &= ~WS_VISIBLE;
}

// The outline is a child of the page; if the page destroyed it first, the QPointer is null and the
// delete does nothing.
DraggableRuler::~DraggableRuler() { delete outline_.data(); }

void DraggableRuler::SetupWindow() {
  Ruler::SetupWindow();
  // Made hidden: a child of a page not yet shown would show with it.
  if (QWidget *w = GetHandle()) w->hide();
}

QPoint DraggableRuler::ToPage(const QPoint &screen) const {
  TWindow *page = GetParentO();
  return page && page->GetHandle() ? page->GetHandle()->mapFromGlobal(screen) : screen;
}

QPoint DraggableRuler::FromPage(const QPoint &p) const {
  TWindow *page = GetParentO();
  return page && page->GetHandle() ? page->GetHandle()->mapToGlobal(p) : p;
}

QRect DraggableRuler::DrawingScreenRect() const {
  Drawing *drawing = Page().GetDrawing();
  return drawing ? drawing->GetWindowRect() : QRect();
}

void DraggableRuler::SetSize(const QRect &screen) {
  rect_ = QRect(ToPage(screen.topLeft()), screen.size());
  MoveWindow(rect_);
}

void DraggableRuler::StartMove(const QPoint &screen) {
  const QRect w = GetWindowRect();
  // Only the coordinate across the ruler follows the mouse: a horizontal ruler 20 pixels high,
  // grabbed at y = 300, gets its top at 290 and keeps its left.
  const QPoint topLeft = horizontal_ ? QPoint(w.left(), screen.y() - rect_.height() / 2)
                                     : QPoint(screen.x() - rect_.width() / 2, w.top());
  rect_ = QRect(ToPage(topLeft), w.size());
  moving_ = true;
  TWindow *page = GetParentO();
  if (page && page->GetHandle() && !outline_) {
    outline_ = new Outline(*this, page->GetHandle());
    outline_->setCursor(GetCursor());
    outline_->grabMouse();
  }
  DrawMoveRect();
}

void DraggableRuler::RepositionWindow(QPoint &screen) {
  const QPoint p = ToPage(screen);
  if (horizontal_)
    rect_.moveTop(p.y() - rect_.height() / 2);
  else
    rect_.moveLeft(p.x() - rect_.width() / 2);
}

void DraggableRuler::DrawMoveRect() {
  if (!outline_) return;
  // The outline's four sides, each a strip a pixel wide either way.
  auto sides = [](const QRect &r) {
    QRegion g;
    if (r.isEmpty()) return g;
    g += QRect(r.left() - 1, r.top() - 1, r.width() + 2, 3);
    g += QRect(r.left() - 1, r.bottom() - 1, r.width() + 2, 3);
    g += QRect(r.left() - 1, r.top() - 1, 3, r.height() + 2);
    g += QRect(r.right() - 1, r.top() - 1, 3, r.height() + 2);
    return g;
  };
  // Both places go into one update, so the old sides vanish as the new ones appear. Before the
  // first paint outlineShown_ is empty and adds nothing.
  outline_->update(sides(outlineShown_) + sides(rect_));
  outlineShown_ = rect_;
}

void DraggableRuler::PaintMoveRect(TDC &dc) const {
  if (!moving_) return;
  dc.SelectObject(TPen(TColor::Black, 1, PS_DASH));
  // The last pixel is left + width - 1, the same column QRect::right() gives, so the line falls
  // inside the strips that DrawMoveRect repaints.
  const int l = rect_.left(), t = rect_.top(), r = rect_.left() + rect_.width() - 1,
            b = rect_.top() + rect_.height() - 1;
  dc.MoveTo(l, t);
  dc.LineTo(r, t);
  dc.LineTo(r, b);
  dc.LineTo(l, b);
  dc.LineTo(l, t);
  dc.RestorePen();
}

void DraggableRuler::EndOutline() {
  if (QWidget *o = outline_.data()) {
    o->releaseMouse();
    o->hide();
    // Deleted later, not here, because the call can come from the outline's own mouseReleaseEvent.
    o->deleteLater();
  }
  outline_ = nullptr;
  outlineShown_ = QRect();
}

void DraggableRuler::EvLButtonDown(unsigned, const QPoint &point) {
  QWidget *w = GetHandle();
  StartMove(w ? w->mapToGlobal(point) : point);
}

void DraggableRuler::EvMouseMove(unsigned, const QPoint &point) {
  if (!moving_) return;
  QWidget *w = GetHandle();
  QPoint screen = w ? w->mapToGlobal(point) : point;
  RepositionWindow(screen);
  DrawMoveRect();
}

void DraggableRuler::EvLButtonUp(unsigned, const QPoint &point) {
  if (!moving_) return;
  QWidget *w = GetHandle();
  QPoint screen = w ? w->mapToGlobal(point) : point;
  // With the flag cleared first, a move or release arriving while the outline goes away is
  // ignored.
  moving_ = false;
  EndOutline();
  RepositionWindow(screen);
  Drop(screen);
  ReleaseCapture();
}

void DraggableRuler::Drop(const QPoint &screen) {
  const QRect d = DrawingScreenRect();
  // A release outside only hides the ruler; edge_ keeps its former value.
  if (!d.contains(screen)) {  // half-open: right and bottom outside
    ShowWindow(SW_HIDE);
    return;
  }
  const QRect dp(ToPage(d.topLeft()), d.size());
  const int dBottom = dp.top() + dp.height(), dRight = dp.left() + dp.width();
  if (horizontal_) {
    // Bottom first, then top, so a ruler thicker than the drawing ends flush with its top. With
    // the drawing from 100 to 400, a ruler 20 high at 390 goes back to 380.
    if (rect_.top() + rect_.height() > dBottom) rect_.moveTop(dBottom - rect_.height());
    if (rect_.top() < dp.top()) rect_.moveTop(dp.top());
  } else {
    if (rect_.left() + rect_.width() > dRight) rect_.moveLeft(dRight - rect_.width());
    if (rect_.left() < dp.left()) rect_.moveLeft(dp.left());
  }
  const bool wasVisible = IsWindowVisible();
  MoveWindow(rect_);
  if (!wasVisible) ShowWindow(SW_SHOW);
  else Invalidate(true);
  // Over the drawing, which the page made after its loose rulers.
  if (QWidget *w = GetHandle()) w->raise();

  // The measuring edge: rect's bottom-right corner (one past its last
  // pixel) in the drawing window's coordinates, read through the page's
  // mapping.
  Drawing *drawing = Page().GetDrawing();
  if (!drawing || !drawing->GetHandle()) return;
  TPoint corner;
  const QPoint c = drawing->GetHandle()->mapFromGlobal(
      FromPage(QPoint(rect_.left() + rect_.width(), rect_.top() + rect_.height())));
  corner = TPoint(c.x(), c.y());
  TScreenDC dc;
  TRect r(0, 0, 0, 0);
  Page().SetupDC(dc, r);
  dc.DPtoLP(&corner);
  // Logical units are centimetres and the edge is kept in metres: 250 becomes 2.5.
  edge_ = Length((horizontal_ ? corner.y : corner.x) / 100.0);
}

void DraggableRuler::Reposition() {
  // A ruler hidden by an earlier scroll is therefore not brought back here when the drawing
  // scrolls back.
  if (!IsWindowVisible()) return;
  Drawing *drawing = Page().GetDrawing();
  if (!drawing || !drawing->GetHandle()) return;
  QWidget *dw = drawing->GetHandle();
  const QRect d = drawing->GetWindowRect();
  TPoint e(dw->width(), dw->height());
  TScreenDC dc;
  TRect r(0, 0, 0, 0);
  Page().SetupDC(dc, r);
  TPoint logical = e;
  dc.DPtoLP(&logical);
  // Only the measured axis is replaced by the recorded edge; the other coordinate just makes the
  // round trip and goes unused.
  if (horizontal_) logical.y = ToLogicalUnits(edge_);
  else logical.x = ToLogicalUnits(edge_);
  dc.LPtoDP(&logical);
  const QPoint es = dw->mapToGlobal(QPoint(logical.x, logical.y));
  // Screen rectangle with right and bottom one past the last pixel.
  int left = d.left(), top = d.top(), right = d.left() + d.width(), bottom = d.top() + d.height();
  if (horizontal_) {
    top = es.y() - rect_.height();
    bottom = es.y();
  } else {
    left = es.x() - rect_.width();
    right = es.x();
  }
  rect_ = QRect(ToPage(QPoint(left, top)), QSize(right - left, bottom - top));
  // The ruler's midline along its length must lie inside the drawing
  // window at both ends.
  QPoint a, b;
  if (horizontal_) {
    a = QPoint((left + right) / 2, top);
    b = QPoint((left + right) / 2, bottom);
  } else {
    a = QPoint(left, (top + bottom) / 2);
    b = QPoint(right, (top + bottom) / 2);
  }
  // Both ends across the ruler's thickness must be inside, so it is hidden as soon as either of
  // its long sides leaves the drawing.
  if (d.contains(a) && d.contains(b)) {
    MoveWindow(rect_);
    Invalidate(true);
  } else {
    ShowWindow(SW_HIDE);
  }
}

// Ruler is a virtual base, so the arguments given here are the ones used; the Ruler(nullptr) in
// DraggableRuler's constructor is skipped.
HorzDraggableRuler::HorzDraggableRuler(TWindow *parent, const char *title, TModule *module)
    : Ruler(parent, title, module), DraggableRuler(true) {}

VertDraggableRuler::VertDraggableRuler(TWindow *parent, const char *title, TModule *module)
    : Ruler(parent, title, module), DraggableRuler(false) {}
