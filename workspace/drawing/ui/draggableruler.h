// The loose rulers of a drawing page: one horizontal, one vertical, hidden
// until the user presses the left button on a fixed ruler and drags out of
// it. A dashed outline of the ruler then follows the mouse across the page
// (painted over the page's picture on a layer of its own and moved by
// repainting, never XORed) and the ruler drops where the button is
// released inside the drawing window, confined to it. A dropped ruler
// keeps the world coordinate of its measuring edge (the lower edge of a
// horizontal ruler, the right edge of a vertical one): it moves with the
// drawing when that scrolls, and hides when the edge leaves the drawing
// window or the ruler is dropped outside it. Graduation, position mark and
// scale popup are those of the fixed rulers.
//
// Rectangles and points named "screen" are in screen coordinates; rect is
// kept in the page's client coordinates. The drawing window's rectangle is
// half-open: its left and top edges are inside, its right and bottom
// coordinates (one past its last column and row) outside.
#pragma once

#include <memory>

#include <QCursor>
#include <QPointer>
#include <QRect>

#include "rulers.h"

class QWidget;

class DraggableRuler : public virtual Ruler {
 public:
  ~DraggableRuler() override;

  // rect := the screen rectangle in the page's client coordinates, and the
  // window moved there without repainting (a fixed ruler gives its own
  // window rectangle, so the loose ruler starts at its size).
  virtual void SetSize(const QRect &screen);
  // Captures the mouse and shows the outline centred across its length on
  // the point.
  virtual void StartMove(const QPoint &screen);
  // After a scroll: back on the recorded world position, spanning the
  // drawing window along its length; hidden when its measuring edge left
  // the drawing window. Only a visible ruler moves.
  virtual void Reposition();
  // rect centred across its length on the point; the window stays.
  virtual void RepositionWindow(QPoint &screen);
  // The outline follows rect: the strips of its old place are repainted
  // and it is painted at rect.
  virtual void DrawMoveRect();
  // The outline as the overlay paints it: a black, one-pixel, dashed line
  // round rect, on a context in the page's client coordinates.
  void PaintMoveRect(TDC &dc) const;
  virtual Qt::CursorShape GetCursor() const = 0;

  const QRect &GetRect() const { return rect_; }
  bool IsMoving() const { return moving_; }
  bool IsHorizontal() const { return horizontal_; }
  // The world coordinate of the measuring edge, recorded at each drop.
  const Length &GetEdgePosition() const { return edge_; }

  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonUp(unsigned modKeys, const QPoint &point) override;

 protected:
  // Only the most derived class builds the Ruler base.
  explicit DraggableRuler(bool horizontal);
  void SetupWindow() override;

 private:
  class Outline;
  // The page's drawing window's rectangle in screen coordinates (empty
  // without one).
  QRect DrawingScreenRect() const;
  QPoint ToPage(const QPoint &screen) const;
  QPoint FromPage(const QPoint &page) const;
  void EndOutline();
  void Drop(const QPoint &screen);

  QRect rect_;
  bool moving_ = false;
  Length edge_;
  bool horizontal_;
  QRect outlineShown_;  // where the outline was last painted
  QPointer<QWidget> outline_;
};

class HorzDraggableRuler : public DraggableRuler, public HorzRuler {
 public:
  explicit HorzDraggableRuler(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  Qt::CursorShape GetCursor() const override { return Qt::SizeVerCursor; }
};

class VertDraggableRuler : public DraggableRuler, public VertRuler {
 public:
  explicit VertDraggableRuler(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  Qt::CursorShape GetCursor() const override { return Qt::SizeHorCursor; }
};
