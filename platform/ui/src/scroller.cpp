/*
 * Keeps a window's scroll position and turns scroll bar codes, range changes and the mouse into
 * moves of its contents. Positions, ranges, lines and pages count in units, and XUnit and YUnit
 * give the pixels per unit. Moves go through ScrollTo, which clamps, shifts the window and reports
 * to the bars through the bars_ callback.
 */
#include "scroller.h"

#include <QCursor>
#include <QWidget>

#include <algorithm>

#include "dc.h"
#include "window.h"

TScroller::TScroller(TWindow *window, int xUnit, int yUnit, long xRange, long yRange)
    : Window(window),
      XRange(std::max(0L, xRange)),
      YRange(std::max(0L, yRange)),
      XUnit(std::max(1, xUnit)),
      YUnit(std::max(1, yUnit)) {}

TScroller::~TScroller() = default;

void TScroller::SetUnits(int xUnit, int yUnit) {
  // Kept at 1 or more because SetPageSize divides by them.
  XUnit = std::max(1, xUnit);
  YUnit = std::max(1, yUnit);
  SetPageSize();
}

void TScroller::SetPageSize() {
  if (!Window || !Window->IsWindow()) return;
  const QRect client = Window->GetClientRect();
  XPage = std::max(1, client.width() / XUnit);
  YPage = std::max(1, client.height() / YUnit);
}

void TScroller::SetSBarRange() {
  if (bars_) bars_(XRange, YRange, XPos, YPos);
}

void TScroller::SetRange(long xRange, long yRange) {
  XRange = std::max(0L, xRange);
  YRange = std::max(0L, yRange);
  // The bars are told here because ScrollTo returns early when the position still fits. If it does
  // not, say 50 in a new range of 30, ScrollTo moves it to 30.
  SetSBarRange();
  ScrollTo(XPos, YPos);
}

void TScroller::SetTotalRangeOfUnits(long xTotal, long yTotal) {
  // The page must be current before it is subtracted: 100 lines with 20 visible give a range of
  // 80. Contents shorter than a page give a negative value, which SetRange raises to 0.
  SetPageSize();
  SetRange(xTotal - XPage, yTotal - YPage);
}

void TScroller::BeginView(TDC &dc, TRect &rect) {
  if (!AutoOrg) return;
  // At YPos 3 with 16 pixel units the origin moves up by 48 and rect down by 48, so the caller
  // paints in coordinates of the whole contents.
  const int dx = static_cast<int>(XPos * XUnit), dy = static_cast<int>(YPos * YUnit);
  dc.SetViewportOrg(TPoint(-dx, -dy));
  rect.Offset(dx, dy);
}

void TScroller::EndView() {
  if (bars_) bars_(XRange, YRange, XPos, YPos);
}

// The result may lie outside the range; ScrollTo clamps it.
long TScroller::NewPosition(unsigned code, int thumbPos, long pos, long range, int line, int page) const {
  switch (code) {
    case SB_LINEUP: return pos - line;
    case SB_LINEDOWN: return pos + line;
    case SB_PAGEUP: return pos - page;
    case SB_PAGEDOWN: return pos + page;
    case SB_THUMBPOSITION: return thumbPos;
    case SB_THUMBTRACK: return TrackMode ? thumbPos : pos;
    case SB_TOP: return 0;
    case SB_BOTTOM: return range;
    default: return pos;
  }
}

void TScroller::VScroll(unsigned code, int thumbPos) {
  ScrollTo(XPos, NewPosition(code, thumbPos, YPos, YRange, YLine, YPage));
}

void TScroller::HScroll(unsigned code, int thumbPos) {
  ScrollTo(NewPosition(code, thumbPos, XPos, XRange, XLine, XPage), YPos);
}

void TScroller::ScrollTo(long x, long y) {
  if (!Window) return;
  const long nx = Clamp(x, XRange), ny = Clamp(y, YRange);
  if (nx == XPos && ny == YPos) return;
  // Old minus new, since contents move against the position: going from 2 to 5 shifts them by -3
  // units.
  const long dx = XPos - nx, dy = YPos - ny;
  if (!AutoOrg && (std::labs(dy) >= YPage || std::labs(dx) >= XPage))
    Window->Invalidate(true);
  else
    Window->ScrollWindow(static_cast<int>(dx * XUnit), static_cast<int>(dy * YUnit));
  // Set before EndView and UpdateWindow, so that bars and painting see the new position.
  XPos = nx;
  YPos = ny;
  EndView();
  Window->UpdateWindow();
}

void TScroller::AutoScroll() {
  // Scrolls only while this window holds the mouse capture, as during a drag beyond its edge.
  if (!AutoMode || !Window || !Window->IsWindow() || TWindow::GetCapture() != Window) return;
  const QPoint p = Window->GetHandle()->mapFromGlobal(QCursor::pos());
  const QRect client = Window->GetClientRect();
  long dx = 0, dy = 0;
  if (p.x() < client.left()) dx = -XLine;
  else if (p.x() > client.right()) dx = XLine;
  if (p.y() < client.top()) dy = -YLine;
  else if (p.y() > client.bottom()) dy = YLine;
  if (dx || dy) ScrollBy(dx, dy);
}
