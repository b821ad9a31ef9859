// The scroll state of a window: a position and a range in scroll units of
// a number of device pixels, line and page steps, and the scroll-bar codes
// that move it. Scrolling moves the window's contents (ScrollWindow) and
// repaints only the strip uncovered; BeginView gives a paint the offset of
// the position. The window's scroll-bar thumbs follow through EndView,
// which reports the position to the handler the window installs.
#pragma once

#include <functional>

#include "geometry.h"

class TDC;
class TWindow;

// Scroll-bar codes of HScroll and VScroll.
enum : unsigned {
  SB_LINEUP = 0,
  SB_LINELEFT = 0,
  SB_LINEDOWN = 1,
  SB_LINERIGHT = 1,
  SB_PAGEUP = 2,
  SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3,
  SB_PAGERIGHT = 3,
  SB_THUMBPOSITION = 4,
  SB_THUMBTRACK = 5,
  SB_TOP = 6,
  SB_LEFT = 6,
  SB_BOTTOM = 7,
  SB_RIGHT = 7,
  SB_ENDSCROLL = 8,
};

class TScroller {
 public:
  // Positions start at 0; line steps are one unit. A unit below 1 is 1,
  // a range below 0 is 0.
  TScroller(TWindow *window, int xUnit, int yUnit, long xRange, long yRange);
  virtual ~TScroller();
  TScroller(const TScroller &) = delete;
  TScroller &operator=(const TScroller &) = delete;

  TWindow *Window;
  long XPos = 0, YPos = 0;      // scroll units, 0 to the range
  long XRange = 0, YRange = 0;  // the largest positions
  int XUnit = 1, YUnit = 1;     // device pixels per scroll unit
  int XLine = 1, YLine = 1;     // scroll units per line step
  int XPage = 1, YPage = 1;     // scroll units per page step
  bool AutoMode = true;         // scrolls while a captured mouse is outside
  bool TrackMode = true;        // follows the thumb while it is dragged
  bool AutoOrg = true;          // BeginView applies the position

  virtual void SetUnits(int xUnit, int yUnit);
  // The page steps from the window's client size (at least 1).
  virtual void SetPageSize();
  // The scroll-bar ranges follow the scroller's; reported through EndView.
  virtual void SetSBarRange();
  // The largest positions; a position beyond them moves back.
  virtual void SetRange(long xRange, long yRange);
  // The range of a content of that many units: its size less a page.
  virtual void SetTotalRangeOfUnits(long xTotal, long yTotal);
  // Applies the position to a paint: the viewport origin moves back by
  // the position in pixels, and the rectangle forward by it.
  virtual void BeginView(TDC &dc, TRect &rect);
  // Brings the scroll bars to the position.
  virtual void EndView();
  virtual void VScroll(unsigned code, int thumbPos);
  virtual void HScroll(unsigned code, int thumbPos);
  // Scrolls to the position, clamped to the range. A move of less than a
  // page scrolls the window's contents; a longer one without auto-origin
  // repaints it all.
  virtual void ScrollTo(long x, long y);
  void ScrollBy(long dx, long dy) { ScrollTo(XPos + dx, YPos + dy); }
  virtual bool IsAutoMode() const { return AutoMode; }
  // One line towards a captured mouse outside the client area.
  virtual void AutoScroll();

  // What the window's scroll bars show: called by EndView and
  // SetSBarRange with the ranges and positions.
  using BarsHandler = std::function<void(long xRange, long yRange, long xPos, long yPos)>;
  void SetBarsHandler(BarsHandler handler) { bars_ = std::move(handler); }

 protected:
  long Clamp(long v, long range) const { return v < 0 ? 0 : (v > range ? range : v); }
  long NewPosition(unsigned code, int thumbPos, long pos, long range, int line, int page) const;

 private:
  BarsHandler bars_;
};
