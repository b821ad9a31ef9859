/*
 * Turns a drag of the mouse into a new layout constraint for the bar. The press stores a start
 * point; each move hands the previous and the current point to the subclass's DrawDragBar, which
 * toggles one line widget that lives in the parent's window; the release hides it and hands its
 * point to the subclass's Layout. Stored points stay in the bar's own coordinates, and both
 * virtual methods convert their argument in place, so callers hand over copies. The bar itself
 * stands still until Layout runs.
 */
#include "splitter.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QWidget>
#include <algorithm>

#include "application.h"
#include "layoutwin.h"
#include "resource.h"
#include "uiconst.h"

namespace {

// A dashed one-pixel line over the parent, painted by itself.
class TrackingLine : public QWidget {
 public:
  // The line lies over the panes while it shows, so mouse events must pass through it to the
  // windows below.
  explicit TrackingLine(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QPen pen(Qt::black, 0, Qt::DashLine);
    p.setPen(pen);
    // A widget of 1 by 300 gives a vertical line, one of 300 by 1 a horizontal one.
    if (width() <= height())
      p.drawLine(0, 0, 0, height() - 1);
    else
      p.drawLine(0, 0, width() - 1, 0);
  }
};

// The whole percentage of a position along an extent, limited to 10..90
// after the position is kept a bar's thickness away from either side.
// Unsigned arithmetic, as positions at and past the far edge are clamped
// before they are divided.
unsigned BarPercent(int pos, int bar, int parentWindowExtent, int clientExtent) {
  // With a bar of 5 and both extents 800, position 300 gives 37, the fraction dropped; position 2
  // is raised to 5, gives 0 and ends at 10. The result of this line is negative only when the
  // parent is smaller than the bar, and the next test catches that before the cast to unsigned.
  pos = std::min(parentWindowExtent - bar, std::max(bar, pos));
  if (clientExtent <= 0 || pos < 0) return 10;
  unsigned percent = static_cast<unsigned>(pos) * 100u / static_cast<unsigned>(clientExtent);
  return std::min(90u, std::max(10u, percent));
}

}  // namespace

Splitter::Splitter(TWindow *parent, const char *title, TModule *module) : TWindow(parent, title ? title : "", module) {
  Attr.Style |= WS_CHILD | WS_VISIBLE | WS_BORDER;
}

Splitter::~Splitter() {
  // The line is a child widget of the parent's window, which may have deleted it already; the
  // QPointer is null then.
  if (track_) delete track_.data();
}

void Splitter::SetupWindow() {
  TWindow::SetupWindow();
  QWidget *w = GetHandle();
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  w->setPalette(pal);
  w->setAutoFillBackground(true);
  QCursor cursor(cursorId_ == 101 ? Qt::SplitHCursor : Qt::SplitVCursor);
  TApplication *app = TApplication::Current();
  if (app && app->GetModule()) {
    try {
      cursor = LoadCursorResource(*app->GetModule(), cursorId_);
    } catch (const TXOwl &) {
      // A program without the bar cursors shows the toolkit's own.
    }
  }
  w->setCursor(cursor);
}

void Splitter::ConvertToParentCoords(TPoint &point) const {
  QWidget *w = GetHandle();
  TWindow *parent = GetParentO();
  if (!w || !parent || !parent->GetHandle()) return;
  const QPoint p = parent->GetHandle()->mapFromGlobal(w->mapToGlobal(QPoint(point.x, point.y)));
  point = TPoint(p.x(), p.y());
}

TLayoutWindow *Splitter::LayoutParent() const { return dynamic_cast<TLayoutWindow *>(GetParentO()); }

TRect Splitter::TrackingLine() const { return track_ && track_->isVisible() ? trackRect_ : TRect(); }

void Splitter::ToggleTrackingLine(const TRect &r) {
  TWindow *parent = GetParentO();
  if (!parent || !parent->GetHandle()) return;
  if (track_ && track_->isVisible() && trackRect_ == r) {
    track_->hide();
    return;
  }
  // The leading :: picks the widget class, since inside Splitter the plain name means the member
  // function.
  if (!track_) track_ = new ::TrackingLine(parent->GetHandle());
  trackRect_ = r;
  track_->setGeometry(r.left, r.top, r.Width(), r.Height());
  track_->raise();
  track_->show();
}

void Splitter::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  TWindow::EvLButtonDown(modKeys, point);
  if (dragging_) return;
  // The toolkit keeps sending the mouse to the pressed window until the
  // release, wherever the pointer goes: that is the drag's capture.
  dragging_ = true;
  DragPoint = TPoint(point.x(), point.y());
}

void Splitter::EvMouseMove(unsigned modKeys, const QPoint &point) {
  TWindow::EvMouseMove(modKeys, point);
  if (!dragging_) return;
  TPoint old = DragPoint;
  // Toggling at the old point hides the line left by the previous move. On the first move nothing
  // shows yet, so the line appears there and the second call shifts it. Both calls get copies
  // because DrawDragBar overwrites its argument, while DragPoint must stay in the bar's
  // coordinates.
  DrawDragBar(old);
  DragPoint = TPoint(point.x(), point.y());
  TPoint now = DragPoint;
  DrawDragBar(now);
}

void Splitter::EvLButtonUp(unsigned, const QPoint &point) {
  if (!dragging_) return;
  if (track_) track_->hide();
  dragging_ = false;
  TPoint p(point.x(), point.y());
  Layout(p);
}

bool Splitter::PreProcessMsg(QEvent *event) {
  // The release is picked up here and the event still goes on to the base; with no drag under way
  // EvLButtonUp returns at once.
  if (event->type() == QEvent::MouseButtonRelease) {
    auto *m = static_cast<QMouseEvent *>(event);
    if (m->button() == Qt::LeftButton) EvLButtonUp(0, m->position().toPoint());
  }
  return TWindow::PreProcessMsg(event);
}

void Splitter::Paint(QPainter &painter, bool erase, const QRect &rect) {
  TWindow::Paint(painter, erase, rect);
  const QRect r = GetClientRect();
  const int left = r.left(), top = r.top(), right = r.left() + r.width() - 1, bottom = r.top() + r.height() - 1;
  painter.setPen(Qt::white);
  painter.drawLine(left, bottom, left, top);
  painter.drawLine(left, top, right, top);
  // Black is drawn second and so owns the two corners that both colours touch.
  painter.setPen(Qt::black);
  painter.drawLine(right, top, right, bottom);
  painter.drawLine(right, bottom, left, bottom);
}

VertSplitter::VertSplitter(TWindow *parent, const char *title, TModule *module) : Splitter(parent, title, module) {
  cursorId_ = 101;
}

void VertSplitter::DrawDragBar(TPoint &point) {
  ConvertToParentCoords(point);
  TWindow *parent = GetParentO();
  if (!parent || !parent->IsWindow()) return;
  const QRect c = parent->GetClientRect();
  ToggleTrackingLine(TRect(point.x, c.top(), point.x + 1, c.top() + c.height()));
}

void VertSplitter::Layout(TPoint &point) {
  ConvertToParentCoords(point);
  TLayoutWindow *parent = LayoutParent();
  if (!parent || !parent->IsWindow() || !IsWindow()) return;
  const unsigned percent = BarPercent(point.x, GetHandle()->frameGeometry().width(),
                                      parent->GetHandle()->frameGeometry().width(), parent->GetClientRect().width());
  TLayoutMetrics m;
  parent->GetChildLayoutMetrics(*this, m);
  // Just X is replaced; width, Y and height go back as they were read. Whichever edge X named
  // before, the bar is placed by its left edge from now on.
  m.X.Set(lmLeft, lmPercentOf, lmParent, lmWidth, static_cast<int>(percent));
  m.X.Units = lmPixels;
  parent->SetChildLayoutMetrics(*this, m);
  parent->Layout();
  parent->Invalidate(true);
}

HorzSplitter::HorzSplitter(TWindow *parent, const char *title, TModule *module) : Splitter(parent, title, module) {
  cursorId_ = 100;
}

void HorzSplitter::DrawDragBar(TPoint &point) {
  ConvertToParentCoords(point);
  TWindow *parent = GetParentO();
  if (!parent || !parent->IsWindow()) return;
  const QRect c = parent->GetClientRect();
  ToggleTrackingLine(TRect(c.left(), point.y, c.left() + c.width(), point.y + 1));
}

void HorzSplitter::Layout(TPoint &point) {
  ConvertToParentCoords(point);
  TLayoutWindow *parent = LayoutParent();
  if (!parent || !parent->IsWindow() || !IsWindow()) return;
  const unsigned percent = BarPercent(point.y, GetHandle()->frameGeometry().height(),
                                      parent->GetHandle()->frameGeometry().height(), parent->GetClientRect().height());
  TLayoutMetrics m;
  parent->GetChildLayoutMetrics(*this, m);
  // Likewise, a bar first placed by its bottom edge is held by its top after a drag.
  m.Y.Set(lmTop, lmPercentOf, lmParent, lmHeight, static_cast<int>(percent));
  m.Y.Units = lmPixels;
  parent->SetChildLayoutMetrics(*this, m);
  parent->Layout();
  parent->Invalidate(true);
}
