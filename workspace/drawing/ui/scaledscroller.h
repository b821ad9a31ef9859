// The scroller of a drawing page: positions in device pixels, line steps
// of 10 pixels. The page prepares every device context itself, so a paint
// gets no scroll offset from the scroller (BeginView does nothing); the
// page applies it with OffsetView when it sets a context up. A scroll
// moves the page's children (the drawing, rulers and soil columns), then
// the page updates them and remembers the world point at the centre.
#pragma once

#include "scroller.h"

// What the scroller asks of its page.
class ScrolledDrawingPage {
 public:
  virtual ~ScrolledDrawingPage();
  // Moves the drawing window's contents by (dx, dy), the horizontal
  // rulers by dx and the vertical rulers and soil columns by dy.
  virtual void ScrollChildren(int dx, int dy) = 0;
  // Repaints what the scroll uncovered, at once.
  virtual void UpdateChildren() = 0;
  // Remembers the world point at the middle of the drawing window.
  virtual void StoreCentrePoint() = 0;
};

class ScaledScroller : public TScroller {
 public:
  // The window must be a ScrolledDrawingPage too; unit 1 by 1, range 1000
  // by 1000, line 10 by 10.
  explicit ScaledScroller(TWindow *window);

  void BeginView(TDC &dc, TRect &rect) override;
  // The offset the base scroller would apply to a paint.
  void OffsetView(TDC &dc, TRect &rect);
  void ScrollTo(long x, long y) override;
  // With scroll false the position is only recorded (clamped) and the
  // centre stored: nothing moves or repaints until the next paint.
  void ScrollTo(long x, long y, bool scroll);

 private:
  ScrolledDrawingPage *Page() const;
};
