// The page's children besides the drawing window: the loose rulers, the
// rulers, the scale indicator, the corner box and the soil columns, in the
// order the page makes them, and what the page asks of them when it
// scrolls and when the mouse moves. Until the ruler and soil-column
// windows sit here, each is a plain framed box of the same place.
#include <QPainter>

#include "dc.h"
#include "drawingpage.h"
#include "uiconst.h"

namespace {

class FramedBox : public TWindow {
 public:
  FramedBox(TWindow *parent, bool visible) : TWindow(parent) {
    Attr.Style |= WS_CHILD | (visible ? WS_VISIBLE : 0);
  }
  void SetupWindow() override {
    TWindow::SetupWindow();
    if (!(Attr.Style & WS_VISIBLE) && GetHandle()) GetHandle()->hide();
  }
  void Paint(QPainter &painter, bool, const QRect &) override {
    const QRect r = GetClientRect();
    painter.fillRect(r, QColor(240, 240, 240));
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
};

}  // namespace

void DrawingPage::CreateChildWindows() {
  SetChild(VertDraggableRulerChild, new FramedBox(this, false));
  SetChild(HorzDraggableRulerChild, new FramedBox(this, false));
  SetChild(VertRulerChild, new FramedBox(this, showRulers_));
  SetChild(HorzRulerChild, new FramedBox(this, showRulers_));
  SetChild(ScaleIndicatorChild, new FramedBox(this, showRulers_));
  SetChild(CornerBoxChild, new FramedBox(this, showRulers_));
  SetChild(LeftSoilColumnChild, new FramedBox(this, true));
  SetChild(RightSoilColumnChild, new FramedBox(this, true));
}

void DrawingPage::ScrollRulers(int dx, int dy) {
  if (dx != 0)
    for (Child c : {HorzRulerChild, HorzDraggableRulerChild})
      if (TWindow *w = GetChild(c); w && w->IsWindow()) w->ScrollWindow(dx, 0);
  if (dy != 0)
    for (Child c : {VertRulerChild, VertDraggableRulerChild})
      if (TWindow *w = GetChild(c); w && w->IsWindow()) w->ScrollWindow(0, dy);
}

void DrawingPage::ShowPositionOnRulers(const Length &, const Length &) {}

void DrawingPage::RepositionLooseRulers() {}
