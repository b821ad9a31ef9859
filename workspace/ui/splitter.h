// Splitter bars: thin child windows of a layout window that the user drags
// to move the boundary between panes. While the left button is held a
// dashed tracking line follows the pointer across the whole parent; at the
// release the bar's own position constraint becomes that place, as a whole
// percentage of the parent's client width (or height) between 10 and 90,
// and the parent lays out its children again. The panes are constrained to
// the bar's edges by the parent; the bar never resizes them itself, and its
// percentage survives later resizing of the parent.
#pragma once

#include <QPointer>
#include <memory>

#include "geometry.h"
#include "window.h"

class TLayoutWindow;

class Splitter : public TWindow {
 public:
  explicit Splitter(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~Splitter() override;

  // Client coordinates of the splitter to client coordinates of the
  // parent, in place.
  void ConvertToParentCoords(TPoint &point) const;

  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  virtual void EvLButtonUp(unsigned modKeys, const QPoint &point);
  // A raised bar: white along the left and top, black along the right and
  // bottom.
  void Paint(QPainter &painter, bool erase, const QRect &rect) override;
  void SetupWindow() override;

  // Shows the tracking line at a point (splitter client coordinates,
  // converted to the parent's in place); showing it again at the same
  // place takes it away.
  virtual void DrawDragBar(TPoint &point) = 0;
  // Moves the bar to a point (splitter client coordinates, converted in
  // place).
  virtual void Layout(TPoint &point) = 0;

  bool IsDragging() const { return dragging_; }
  // The tracking line while it shows, in the parent's client coordinates;
  // empty otherwise.
  TRect TrackingLine() const;

 protected:
  bool PreProcessMsg(QEvent *event) override;
  // The parent as a layout window; null when it is not one.
  TLayoutWindow *LayoutParent() const;
  // Shows the tracking line over the parent at r (parent client
  // coordinates), or hides it when it already shows there.
  void ToggleTrackingLine(const TRect &r);
  // The cursor resource of the application's module, when it has it.
  int cursorId_ = 0;

 private:
  bool dragging_ = false;
  TPoint DragPoint;
  QPointer<QWidget> track_;
  TRect trackRect_;
};

// A vertical bar that moves left and right.
class VertSplitter : public Splitter {
 public:
  explicit VertSplitter(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  void DrawDragBar(TPoint &point) override;
  void Layout(TPoint &point) override;
};

// A horizontal bar that moves up and down.
class HorzSplitter : public Splitter {
 public:
  explicit HorzSplitter(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  void DrawDragBar(TPoint &point) override;
  void Layout(TPoint &point) override;
};
