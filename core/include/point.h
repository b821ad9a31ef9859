// A point of the drawing plane: two values of one kind, the horizontal
// position first and the vertical position second, each read back as a copy.
#pragma once

template <class T>
class Point {
 public:
  Point() = default;
  Point(const T &x, const T &y) : x_(x), y_(y) {}
  T X() const { return x_; }
  T Y() const { return y_; }
  void X(const T &x) { x_ = x; }
  void Y(const T &y) { y_ = y; }
  bool operator==(const Point &other) const { return x_ == other.x_ && y_ == other.y_; }

 private:
  T x_{};
  T y_{};
};
