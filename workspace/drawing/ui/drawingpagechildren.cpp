// The page's children besides the drawing window: the loose rulers, the
// rulers, the scale indicator, the corner box and the soil columns, in the
// order the page makes them, and what the page asks of them when it
// scrolls and when the mouse moves.
#include "draggableruler.h"
#include "drawingpage.h"
#include "rulers.h"
#include "soilcolumn.h"
#include "uiconst.h"

void DrawingPage::CreateChildWindows() {
  SetChild(VertDraggableRulerChild, new VertDraggableRuler(this));
  SetChild(HorzDraggableRulerChild, new HorzDraggableRuler(this));
  SetChild(VertRulerChild, new VertRuler(this));
  SetChild(HorzRulerChild, new HorzRuler(this));
  SetChild(ScaleIndicatorChild, new ScaleIndicator(this));
  SetChild(CornerBoxChild, new Ruler(this));
  SetChild(LeftSoilColumnChild, new SoilColumn(*this));
  SetChild(RightSoilColumnChild, new SoilColumn(*this));
  for (Child c : {VertRulerChild, HorzRulerChild, ScaleIndicatorChild, CornerBoxChild})
    if (!showRulers_) GetChild(c)->Attr.Style &= ~WS_VISIBLE;
}

void DrawingPage::ScrollRulers(int dx, int dy) {
  if (dx != 0)
    for (Child c : {HorzRulerChild, HorzDraggableRulerChild})
      if (auto *r = dynamic_cast<Ruler *>(GetChild(c)); r && r->IsWindow()) r->ScrollWindow(dx, 0, nullptr, nullptr);
  if (dy != 0)
    for (Child c : {VertRulerChild, VertDraggableRulerChild})
      if (auto *r = dynamic_cast<Ruler *>(GetChild(c)); r && r->IsWindow()) r->ScrollWindow(0, dy, nullptr, nullptr);
}

void DrawingPage::ShowPositionOnRulers(const Length &x, const Length &y) {
  auto mark = [](TWindow *w, const Length &at, bool onlyVisible) {
    auto *r = dynamic_cast<Ruler *>(w);
    if (!r || !r->IsWindow() || (onlyVisible && !r->IsWindowVisible())) return;
    r->ShowPosition(at, Ruler::Move);
  };
  mark(GetChild(HorzRulerChild), x, false);
  mark(GetChild(HorzDraggableRulerChild), x, true);
  mark(GetChild(VertRulerChild), y, false);
  mark(GetChild(VertDraggableRulerChild), y, true);
}

void DrawingPage::RepositionLooseRulers() {
  for (Child c : {HorzDraggableRulerChild, VertDraggableRulerChild})
    if (auto *r = dynamic_cast<DraggableRuler *>(GetChild(c)); r && r->IsWindow()) r->Reposition();
}
