// A soil column of a drawing page: beside the drawing, the boreholes of
// one side of the page's scenario layer by layer, at the drawing's
// vertical scale and scroll position: the page's left column shows the
// retained side, its right column the excavated side. Its points are
// world points whose vertical coordinate is the drawing's at that height
// and whose horizontal coordinate is fixed at -1 m (left) or +1 m (right).
//
// A click picks the borehole, Ctrl-click its layer, Shift-click the
// layer's soil (Ctrl and Shift together: the borehole). The pick can be
// dragged out to another column, the drawing or another page, and
// boreholes, layers and soils can be dropped in: a layer is inserted at
// the drop depth, a soil given to the layer there. A move takes the object
// out of the column before the target places it; when the target refuses
// it at the drop, it goes back where it was. Every change is reported to
// the document as a change of the borehole, layer or scenario concerned,
// so the document is marked modified and the stages using them drop their
// results.
#pragma once

#include <QPointer>

#include "point.h"
#include "quantity.h"
#include "window.h"

class Borehole;
class DrawingPage;
class EngineeringObject;
class Layer;
class QPainter;
class QSTooltip;
class TDC;
class TRect;

class SoilColumn : public TWindow {
 public:
  using Length = Quantity<0, 1, 0, double>;
  static constexpr int CM_PROPERTIESSELECTEDOBJECT = 16401;

  SoilColumn(DrawingPage &page, TModule *module = nullptr);
  ~SoilColumn() override;

  // The page's left column (the retained side).
  bool IsLeft() const;
  const EngineeringObject *GetFocusObject() const;
  // Selects by the keys of the last mouse message (see the class comment);
  // a point beside every borehole clears the page's focus.
  void SelectFocusObject(const Point<Length> &point);
  // A client point of the column, or a screen point, as a world point of
  // the column's side.
  Point<Length> ConvertClientPoint(const QPoint &client) const;
  Point<Length> ConvertScreenPoint(const QPoint &screen) const;
  // The point in the status bar (metres or feet; two decimals finer than
  // 1:100, else one and a zero) and on the page's rulers.
  void ShowPosition(const Point<Length> &point);
  bool CanContain(const EngineeringObject &object, const EngineeringObject *container) const;
  // The borehole of the column's side at the top of the ground.
  Borehole *SideBorehole() const;
  // The layer whose soil was picked with Shift, or null.
  Layer *GetSoilLayer() const { return soilLayer_; }
  bool IsButtonDown() const { return buttonDown_; }

  void Paint(TDC &dc, bool erase, TRect &rect);
  void Paint(QPainter &painter, bool erase, const QRect &rect) override;

  // ---- handlers
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvLButtonDblClk(unsigned modKeys, const QPoint &point);
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonUp(unsigned modKeys, const QPoint &point);
  void EvSize();
  void EvRButtonDown(unsigned modKeys, const QPoint &point);
  void EvTimer(unsigned id) override;
  void CmPropertiesSelectedObject();
  void CePropertiesSelectedObject(TCommandEnabler &ce);
  // lParam an ObjectDropInfo the column owns from here; answers 1 when
  // the object was placed, 0 when it was refused.
  long EvZURARADropObject(std::uintptr_t wParam, std::intptr_t lParam);
  long EvZURARAQueryDropObject(std::uintptr_t wParam, std::intptr_t lParam);

 protected:
  void SetupWindow() override;
  bool PreProcessMsg(QEvent *event) override;

 private:
  // The drag's target under a screen point and its answer to the query.
  long Query(const QPoint &screen, TWindow *&target) const;
  void Drop(const QPoint &screen, bool move);
  void Report(const EngineeringObject &changed) const;
  QSTooltip *Tooltip() const;

  DrawingPage &page_;
  QPointer<QWidget> focusReturn_;
  bool buttonDown_ = false;
  unsigned keys_ = 0;  // the keys of the last mouse message
  const EngineeringObject *tipBorehole_ = nullptr;
  Layer *soilLayer_ = nullptr;
};
