/*
 * Clamps each requested position to its range and passes the change to the page as a pixel shift
 * for its children. The page is the scroller's own window seen through a cast, so a window of
 * another kind makes both ScrollTo methods return without effect.
 */
#include "scaledscroller.h"

#include <cstdlib>

#include "window.h"

ScrolledDrawingPage::~ScrolledDrawingPage() = default;

ScaledScroller::ScaledScroller(TWindow *window) : TScroller(window, 1, 1, 1000, 1000) {
  XLine = 10;
  YLine = 10;
}

ScrolledDrawingPage *ScaledScroller::Page() const { return dynamic_cast<ScrolledDrawingPage *>(Window); }

void ScaledScroller::BeginView(TDC &, TRect &) {}

void ScaledScroller::OffsetView(TDC &dc, TRect &rect) { TScroller::BeginView(dc, rect); }

void ScaledScroller::ScrollTo(long x, long y) {
  ScrolledDrawingPage *page = Page();
  if (!Window || !page) return;
  const long nx = Clamp(x, XRange), ny = Clamp(y, YRange);
  if (nx == XPos && ny == YPos) return;
  // Old minus new, so contents move against the scroll: from YPos 5 to 8, dy is -3 and they move
  // up.
  const long dx = XPos - nx, dy = YPos - ny;
  if (!AutoOrg && (std::labs(dy) >= YPage || std::labs(dx) >= XPage))
    Window->Invalidate(true);
  else
    page->ScrollChildren(static_cast<int>(dx * XUnit), static_cast<int>(dy * YUnit));
  XPos = nx;
  YPos = ny;
  EndView();
  page->UpdateChildren();
  page->StoreCentrePoint();
}

void ScaledScroller::ScrollTo(long x, long y, bool scroll) {
  if (scroll) {
    ScrollTo(x, y);
    return;
  }
  ScrolledDrawingPage *page = Page();
  if (!Window || !page) return;
  XPos = Clamp(x, XRange);
  YPos = Clamp(y, YRange);
  page->StoreCentrePoint();
}
