// Selection handles: the frame and grab squares drawn round a selected
// object. Everything is in the logical units of the DC it is painted into,
// whatever the direction of its axes.
#pragma once

#include "geometry.h"

class TDC;

class TUIHandle {
 public:
  // Style bits; HandlesIn (no bit) puts the grab squares and the hatched
  // border inside the frame, HandlesOut outside it.
  enum Style : unsigned {
    HandlesIn = 0,
    HandlesOut = 1,
    HatchBorder = 2,  // a hatched band one handle wide along the frame
    HatchRect = 4,    // the whole frame hatched
    Grapples = 8,     // eight grab squares: the corners and the middles of the sides
    Framed = 16,      // the frame in a solid line
    DashFramed = 32,  // the frame in a dashed line
  };

  // Where a point lies, as HitTest answers it.
  enum Where {
    Outside = -1,
    MidCenter = 0,
    TopLeft, TopCenter, TopRight, MidRight, BottomRight, BottomCenter, BottomLeft, MidLeft,
  };

  // A frame (any two opposite corners) with a style and the width and
  // height of a grab square; sizes below 1 are taken as 1.
  TUIHandle(const TRect &frame, unsigned style, const TSize &handleSize);
  TUIHandle(const TRect &frame, unsigned style, int handleSize)
      : TUIHandle(frame, style, TSize(handleSize, handleSize)) {}

  const TRect &Frame() const { return frame_; }
  unsigned GetStyle() const { return style_; }
  TSize HandleSize() const { return size_; }

  // The frame with, for HandlesOut, the squares outside it.
  TRect GetBoundingRect() const;
  // The grab square at one of the eight places (TopLeft … MidLeft).
  TRect HandleRect(Where where) const;
  // Which square holds the point, MidCenter inside the frame, else Outside.
  Where HitTest(const TPoint &p) const;

  // Paints in black; the DC's pen, brush and colours are as they were after.
  void Paint(TDC &dc) const;

 private:
  TRect frame_;  // normalized
  unsigned style_;
  TSize size_;
};
