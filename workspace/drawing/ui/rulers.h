// The rulers of a drawing page: a graduated HorzRuler above the drawing
// and a VertRuler on its left, scaled in the drawing's own world
// coordinates (metres or feet) through the page's device-context set-up,
// so that a ruler's logical x (or y) is the drawing's at the same screen
// position. In the top-left corner a ScaleIndicator reads "1:N"; in the
// top-right corner a plain Ruler is only a framed box.
//
// A ruler marks the mouse position with a thin red line. The mark is
// painted over the graduation, never XORed: moving or erasing it repaints
// the strips of the old and the new mark, and every paint of the
// graduation paints the mark again where it stands.
//
// A right click opens the scale popup (menu 230 of idelib); pressing the
// left button on a ruler and dragging out of it pulls out the page's loose
// ruler of that direction (draggableruler.h). The parent of every ruler
// must be a DrawingPage: painting or marking under another parent is the
// window error "Internal error: parent is not a DrawingPage".
#pragma once

#include <memory>

#include <QRect>

#include "geometry.h"
#include "quantity.h"
#include "window.h"

class DrawingPage;
class TDC;
class TFont;
class QPainter;

class Ruler : public TWindow {
 public:
  using Length = Quantity<0, 1, 0, double>;
  // The kind of position mark: drawn at the position given, moved from the
  // stored position to the given one, or erased at the stored position.
  enum Mode { Draw = 0, Move = 1, Erase = 2 };

  // A child of the page with the button-face background; the page passes
  // no title and no module.
  explicit Ruler(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~Ruler() override;

  // The spacings at 1:100 (minor, medium, major); each paint sets them
  // from the page's units.
  void SetTickSpacing(const Length &minor, const Length &medium, const Length &major);
  const Length &MinorSpacing() const { return minor_; }
  const Length &MediumSpacing() const { return medium_; }
  const Length &MajorSpacing() const { return major_; }

  // Draws (on dc when given), moves or erases the position mark and stores
  // the position in every mode. Without dc the strips concerned are
  // repainted.
  void ShowPosition(const Length &position, Mode mode, TDC *dc = nullptr);
  const Length &GetPosition() const { return position_; }
  // Whether a mark stands at the stored position (until it is erased).
  bool IsMarkShown() const { return markShown_; }

  // Moves the ruler's picture by (dx, dy) pixels inside the inner
  // rectangle (intersected with clip when given); only the uncovered strip
  // is repainted. rect is not used.
  virtual void ScrollWindow(int dx, int dy, TRect *rect, TRect *clip);
  // Paints the mark of a position on a context prepared by the page: the
  // plain ruler has none.
  virtual void DrawPosition(const Length &position, Mode mode, TDC &dc);
  // The frame: a black line round the client area, a raised edge inside
  // it, and the inner rectangle as the clip of what follows.
  virtual void Paint(TDC &dc, bool erase, TRect &rect);
  // The widget's paint: a context over the painter, then Paint above.
  void Paint(QPainter &painter, bool erase, const QRect &rect) override;
  // The client rectangle less 2 pixels on every side.
  virtual TRect GetInnerRect() const;
  virtual TRect GetScrollClipRect() const;
  // Pulls out the page's loose ruler of this direction; the plain ruler
  // pulls nothing.
  virtual void DetachRuler();
  // "Arial", weight 400, h logical units high: half the logical width of
  // the smaller client side's pixels measured through dc, at least 5. The
  // caller owns it.
  virtual TFont *FontSizedToFit(TDC &dc) const;

  // ---- handlers
  virtual void EvRButtonDown(unsigned modKeys, const QPoint &point);
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  virtual void EvLButtonUp(unsigned modKeys, const QPoint &point);
  virtual void EvSize();

  bool IsTracking() const { return tracking_; }

 protected:
  void SetupWindow() override;
  bool PreProcessMsg(QEvent *event) override;
  // The parent page; TXOwl (18139) when the parent is none.
  DrawingPage &Page() const;
  // The device strip (client pixels) a mark at the position covers; empty
  // for a ruler without marks.
  virtual QRect MarkStrip(const Length &position) const;
  // The device coordinate (client pixels) of a world coordinate along the
  // ruler, through a context prepared by the page; horizontal: x, else y.
  int DeviceCoordinate(const Length &position, bool horizontal) const;
  // Fills the inner rectangle and draws the graduation of one direction.
  void PaintGraduation(TDC &dc, TRect &rect, bool horizontal);
  void PaintMark(TDC &dc, const Length &position, bool horizontal) const;

  bool tracking_ = false;
  QPoint pullPoint_;  // where the mouse left the ruler, screen coordinates

 private:
  Length position_;
  Length minor_, medium_, major_;
  bool markShown_ = true;
};

// The box in the top-left corner of the page: "1:" and the scale.
class ScaleIndicator : public Ruler {
 public:
  explicit ScaleIndicator(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  void Paint(TDC &dc, bool erase, TRect &rect) override;
  using Ruler::Paint;
};

// The ruler above the drawing: ticks rise from its lower edge, labels end
// one pixel left of their major tick.
class HorzRuler : public virtual Ruler {
 public:
  explicit HorzRuler(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~HorzRuler() override;
  void Paint(TDC &dc, bool erase, TRect &rect) override;
  using Ruler::Paint;
  void DrawPosition(const Length &position, Mode mode, TDC &dc) override;
  void DetachRuler() override;

 protected:
  // For the loose ruler's most derived class, which builds Ruler itself.
  HorzRuler();
  QRect MarkStrip(const Length &position) const override;
};

// The ruler left of the drawing: ticks rise from its right edge, labels
// hang below their major tick.
class VertRuler : public virtual Ruler {
 public:
  explicit VertRuler(TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~VertRuler() override;
  void Paint(TDC &dc, bool erase, TRect &rect) override;
  using Ruler::Paint;
  void DrawPosition(const Length &position, Mode mode, TDC &dc) override;
  void DetachRuler() override;

 protected:
  VertRuler();
  QRect MarkStrip(const Length &position) const override;
};
