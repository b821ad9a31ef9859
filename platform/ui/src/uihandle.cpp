/*
 * Draws the selection frame around a rectangle and tells which part of it a point hits. Painting
 * and hit testing both take their squares from HandleRect, so what is drawn and what can be
 * grabbed agree. The style bits choose hatching, outline and squares, and whether the squares lie
 * inside or outside the frame.
 */
#include "uihandle.h"

#include <algorithm>

#include "dc.h"

// Normalizing puts left before right and top before bottom, which the arithmetic below relies on;
// a size of zero or less becomes 1.
TUIHandle::TUIHandle(const TRect &frame, unsigned style, const TSize &handleSize)
    : frame_(frame.Normalized()),
      style_(style),
      size_(std::max(1, handleSize.cx), std::max(1, handleSize.cy)) {}

TRect TUIHandle::GetBoundingRect() const {
  if (style_ & HandlesOut) return frame_.InflatedBy(size_.cx, size_.cy);
  return frame_;
}

TRect TUIHandle::HandleRect(Where where) const {
  const int w = size_.cx, h = size_.cy;
  const bool out = style_ & HandlesOut;
  // Left edges of the squares of the left, middle and right columns, and
  // top edges of the top, middle and bottom rows.
  const int xs[3] = {out ? frame_.left - w : frame_.left, (frame_.left + frame_.right - w) / 2,
                     out ? frame_.right : frame_.right - w};
  const int ys[3] = {out ? frame_.top - h : frame_.top, (frame_.top + frame_.bottom - h) / 2,
                     out ? frame_.bottom : frame_.bottom - h};
  int col = 1, row = 1;
  switch (where) {
    case TopLeft: col = 0; row = 0; break;
    case TopCenter: col = 1; row = 0; break;
    case TopRight: col = 2; row = 0; break;
    case MidRight: col = 2; row = 1; break;
    case BottomRight: col = 2; row = 2; break;
    case BottomCenter: col = 1; row = 2; break;
    case BottomLeft: col = 0; row = 2; break;
    case MidLeft: col = 0; row = 1; break;
    default: return TRect();
  }
  return TRect(xs[col], ys[row], xs[col] + w, ys[row] + h);
}

TUIHandle::Where TUIHandle::HitTest(const TPoint &p) const {
  if (style_ & Grapples) {
    // The squares are tried before the frame, since inside squares overlap it. The loop needs
    // TopLeft to MidLeft to be consecutive values; where squares of a small frame overlap, the
    // lower value wins.
    for (int w = TopLeft; w <= MidLeft; ++w)
      if (HandleRect(static_cast<Where>(w)).Contains(p)) return static_cast<Where>(w);
  }
  return frame_.Contains(p) ? MidCenter : Outside;
}

void TUIHandle::Paint(TDC &dc) const {
  dc.SaveDC();
  if (style_ & (HatchRect | HatchBorder)) {
    const TBrush hatch(TColor::Black, HS_BDIAGONAL);
    if (style_ & HatchRect) {
      dc.FillRect(frame_, hatch);
    } else {
      // Four bands one square wide along the frame, inside or outside it.
      const TRect outer = (style_ & HandlesOut) ? frame_.InflatedBy(size_.cx, size_.cy) : frame_;
      const TRect inner = (style_ & HandlesOut) ? frame_ : frame_.InflatedBy(-size_.cx, -size_.cy);
      // Top and bottom bands take the full width and the side bands only the height between them,
      // so no corner is hatched twice.
      dc.FillRect(TRect(outer.left, outer.top, outer.right, inner.top), hatch);
      dc.FillRect(TRect(outer.left, inner.bottom, outer.right, outer.bottom), hatch);
      dc.FillRect(TRect(outer.left, inner.top, inner.left, inner.bottom), hatch);
      dc.FillRect(TRect(inner.right, inner.top, outer.right, inner.bottom), hatch);
    }
  }
  if (style_ & (Framed | DashFramed)) {
    dc.SelectObject(TPen(TColor::Black, 1, (style_ & Framed) ? PS_SOLID : PS_DASH));
    // The null brush keeps Rectangle from filling the inside and wiping out the hatching.
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(frame_);
  }
  if (style_ & Grapples) {
    const TBrush black(TColor::Black);
    for (int w = TopLeft; w <= MidLeft; ++w) dc.FillRect(HandleRect(static_cast<Where>(w)), black);
  }
  // Puts back the state saved at the start, so the caller's pen and brush survive.
  dc.RestoreDC(-1);
}
