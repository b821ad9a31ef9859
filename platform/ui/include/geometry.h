// Plane geometry of the drawing surfaces: points, sizes and rectangles in
// integer logical units. No toolkit header: domain code may use these.
#pragma once

#include <algorithm>

// Integer points, extents and half-open rectangles as plain values that can be computed at compile
// time. Constructors store edges exactly as given, so a rectangle may be inverted until it is
// normalized, and the hit tests and set operations expect left <= right and top <= bottom. Methods
// that change an object return a reference to it for chaining, while the By forms and the binary
// operators work on a copy. Sums are plain int arithmetic with no overflow check.
class TSize;

class TPoint {
 public:
  int x = 0;
  int y = 0;

  constexpr TPoint() = default;
  constexpr TPoint(int x_, int y_) : x(x_), y(y_) {}

  constexpr int X() const { return x; }
  constexpr int Y() const { return y; }

  constexpr TPoint &Offset(int dx, int dy) {
    x += dx;
    y += dy;
    return *this;
  }
  constexpr TPoint OffsetBy(int dx, int dy) const { return TPoint(x + dx, y + dy); }

  constexpr TPoint operator+(const TPoint &o) const { return TPoint(x + o.x, y + o.y); }
  constexpr TPoint operator-(const TPoint &o) const { return TPoint(x - o.x, y - o.y); }
  constexpr TPoint operator-() const { return TPoint(-x, -y); }
  constexpr TPoint &operator+=(const TPoint &o) { return Offset(o.x, o.y); }
  constexpr TPoint &operator-=(const TPoint &o) { return Offset(-o.x, -o.y); }
  constexpr bool operator==(const TPoint &) const = default;
};

class TSize {
 public:
  int cx = 0;
  int cy = 0;

  constexpr TSize() = default;
  constexpr TSize(int cx_, int cy_) : cx(cx_), cy(cy_) {}
  // Explicit, so a position never turns into an extent unnoticed.
  constexpr explicit TSize(const TPoint &p) : cx(p.x), cy(p.y) {}

  constexpr int X() const { return cx; }
  constexpr int Y() const { return cy; }

  constexpr TSize operator+(const TSize &o) const { return TSize(cx + o.cx, cy + o.cy); }
  constexpr TSize operator-(const TSize &o) const { return TSize(cx - o.cx, cy - o.cy); }
  constexpr bool operator==(const TSize &) const = default;
};

// Defined outside TPoint because the bodies need the members of TSize, which is only declared when
// TPoint is defined.
constexpr TPoint operator+(const TPoint &p, const TSize &s) { return TPoint(p.x + s.cx, p.y + s.cy); }
constexpr TPoint operator-(const TPoint &p, const TSize &s) { return TPoint(p.x - s.cx, p.y - s.cy); }

// A rectangle: left and top inside, right and bottom just outside.
class TRect {
 public:
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
  constexpr TRect(const TPoint &topLeft, const TPoint &bottomRight)
      : left(topLeft.x), top(topLeft.y), right(bottomRight.x), bottom(bottomRight.y) {}
  // The far edges are origin plus extent: (10, 20) with 30 by 40 gives right 40 and bottom 60, so
  // the last column inside is 39.
  constexpr TRect(const TPoint &origin, const TSize &extent)
      : left(origin.x), top(origin.y), right(origin.x + extent.cx), bottom(origin.y + extent.cy) {}

  constexpr void Set(int l, int t, int r, int b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
  }
  constexpr void SetEmpty() { Set(0, 0, 0, 0); }

  constexpr int Left() const { return left; }
  constexpr int Top() const { return top; }
  constexpr int Right() const { return right; }
  constexpr int Bottom() const { return bottom; }
  // Negative while the rectangle is inverted.
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr TSize Size() const { return TSize(Width(), Height()); }
  // The cast precedes the multiplication, so the product is formed in long. Two negative sides
  // give a positive area, so this is no test for emptiness.
  constexpr long Area() const { return static_cast<long>(Width()) * Height(); }

  constexpr TPoint TopLeft() const { return TPoint(left, top); }
  constexpr TPoint TopRight() const { return TPoint(right, top); }
  constexpr TPoint BottomLeft() const { return TPoint(left, bottom); }
  constexpr TPoint BottomRight() const { return TPoint(right, bottom); }

  // Empty: no inside (zero or negative width or height).
  constexpr bool IsEmpty() const { return left >= right || top >= bottom; }
  // Stricter than IsEmpty: (5, 5, 5, 5) is empty but not null.
  constexpr bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }

  constexpr bool Contains(const TPoint &p) const {
    // Of two rectangles sharing the edge x = 10, only the right-hand one contains a point there.
    return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
  }
  constexpr bool Contains(const TRect &r) const {
    // Both far edges are exclusive, so equal edges still count as inside and a rectangle contains
    // itself.
    return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
  }
  constexpr bool Touches(const TRect &r) const {
    // True for a real overlap only: spans 0 to 10 and 10 to 20 share just an edge and give false.
    return r.left < right && r.right > left && r.top < bottom && r.bottom > top;
  }

  // Right and bottom no smaller than left and top.
  constexpr TRect Normalized() const {
    // (30, 5, 10, 20) becomes (10, 5, 30, 20).
    return TRect(std::min(left, right), std::min(top, bottom), std::max(left, right),
                 std::max(top, bottom));
  }
  constexpr TRect &Normalize() { return *this = Normalized(); }

  constexpr TRect &Offset(int dx, int dy) {
    left += dx;
    right += dx;
    top += dy;
    bottom += dy;
    return *this;
  }
  constexpr TRect OffsetBy(int dx, int dy) const { return TRect(*this).Offset(dx, dy); }
  constexpr TRect &MoveTo(int x, int y) { return Offset(x - left, y - top); }

  // Grows by dx on the left and right and dy on top and bottom (shrinks
  // when negative).
  constexpr TRect &Inflate(int dx, int dy) {
    // The width changes by twice dx and nothing is clamped: 0 to 10 with dx -6 becomes 6 to 4,
    // which is empty.
    left -= dx;
    right += dx;
    top -= dy;
    bottom += dy;
    return *this;
  }
  constexpr TRect InflatedBy(int dx, int dy) const { return TRect(*this).Inflate(dx, dy); }

  // Intersection; empty (all zero) when the rectangles do not overlap.
  constexpr TRect operator&(const TRect &r) const {
    TRect x(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
            std::min(bottom, r.bottom));
    // Spans 0 to 10 and 20 to 30 leave left 20 and right 10 here; clearing them makes every miss
    // compare equal to TRect().
    if (x.IsEmpty()) x.SetEmpty();
    return x;
  }
  // Smallest rectangle holding both; an empty one adds nothing.
  constexpr TRect operator|(const TRect &r) const {
    // Lets a default TRect start an accumulated bound without pulling in the origin.
    if (IsEmpty()) return r;
    if (r.IsEmpty()) return *this;
    return TRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                 std::max(bottom, r.bottom));
  }
  constexpr TRect &operator&=(const TRect &r) { return *this = *this & r; }
  constexpr TRect &operator|=(const TRect &r) { return *this = *this | r; }
  // Adding a size moves the rectangle; its width and height stay.
  constexpr TRect &operator+=(const TSize &s) { return Offset(s.cx, s.cy); }
  constexpr TRect &operator-=(const TSize &s) { return Offset(-s.cx, -s.cy); }
  constexpr TRect operator+(const TSize &s) const { return OffsetBy(s.cx, s.cy); }
  constexpr TRect operator-(const TSize &s) const { return OffsetBy(-s.cx, -s.cy); }
  // Compares edges, so two empty rectangles at different places are unequal.
  constexpr bool operator==(const TRect &) const = default;
};
