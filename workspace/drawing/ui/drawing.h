// The drawing window in the middle of a drawing page, and the two kinds the
// pages use:
//
// - Drawing paints the scenario through the page's mapping, draws the two
//   datum lines, shows the world position under the mouse in the status
//   bar and on the rulers, names the object under the mouse in the shared
//   tooltip, applies the page's zoom tools to clicks, scrolls the page from
//   the keyboard and opens the drawing popup (menu 240).
// - SelectableDrawing picks the page's focus object: by a click (empty
//   ground picks the scenario itself), by Tab and Shift+Tab, and edits it
//   on a double click or command 16401.
// - DragDropDrawing takes objects dragged onto it (from the stockyard, a
//   soil column or another drawing) and lets its focus object be dragged
//   away, moved or with Ctrl copied. The drop is sent, and its answer says
//   whether the receiver placed the object; a move the receiver refused is
//   undone in the source's scenario.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <QCursor>
#include <QPoint>

#include "point.h"
#include "quantity.h"
#include "window.h"

class DrawingPage;
class EngineeringObject;
class QSTooltip;
class TDC;
class TRect;

class Drawing : public TWindow {
 public:
  using Length = Quantity<0, 1, 0, double>;
  // The timer that watches for the mouse leaving the drawing, and its
  // period.
  static constexpr unsigned LeaveTimer = 1;
  static constexpr unsigned LeavePeriod = 500;

  Drawing(DrawingPage &page, const char *title, TModule *module);
  ~Drawing() override;

  DrawingPage &GetPage() const { return page_; }

  // Draws the picture into a context the page prepared, within rect
  // (logical units). Derived drawings add their results.
  virtual void Draw(TDC &dc, bool erase, const TRect &rect);
  // The horizontal (y = 0) and vertical (x = 0) datum lines, light grey,
  // one logical unit wide, when the page shows them.
  void DrawReferenceLines(TDC &dc, bool erase, const TRect &rect);
  // The whole picture into a context: the page's set-up, then Draw over
  // the range.
  void PaintDC(TDC &dc);
  // The position in the status bar's hint field and on the rulers; starts
  // the leave timer.
  void ShowPosition(const Point<Length> &at);
  // The object the tooltip names, or null.
  const EngineeringObject *GetTipObject() const { return tipObject_; }

  // ---- event handlers
  void Paint(QPainter &painter, bool erase, const QRect &rect) override;
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  virtual void EvLButtonUp(unsigned modKeys, const QPoint &point);
  virtual void EvRButtonDown(unsigned modKeys, const QPoint &point);
  virtual void EvLButtonDblClk(unsigned modKeys, const QPoint &point);
  void EvKeyDown(int key, unsigned modifiers) override;
  void EvTimer(unsigned id) override;
  virtual void EvSize();
  // The cursor of the page's tool: zoom in (program cursor 200), zoom out
  // (201), else the cross.
  virtual void UpdateCursor();
  // The window follows the mouse without a button held (the position
  // read-out, the tooltips, the tools' cursors) and shows the cross.
  void SetupWindow() override;

 protected:
  bool PreProcessMsg(QEvent *event) override;
  void HideTooltip();

 private:
  DrawingPage &page_;
  const EngineeringObject *tipObject_ = nullptr;
  std::optional<QCursor> zoomInCursor_;
  std::optional<QCursor> zoomOutCursor_;
};

class SelectableDrawing : public Drawing {
 public:
  SelectableDrawing(DrawingPage &page, const char *title, TModule *module);

  const EngineeringObject *GetFocusObject() const;
  void SetFocusObject(const EngineeringObject *object);
  void ClearFocusObject() { SetFocusObject(nullptr); }
  // Picks the object under the point (else the scenario) as the focus and
  // remembers the point as the press point.
  void SelectFocusObject(const QPoint &point);
  const QPoint &GetPressPoint() const { return pressPoint_; }

  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvRButtonDown(unsigned modKeys, const QPoint &point) override;
  // Posts command 16401 to the main window.
  void EvLButtonDblClk(unsigned modKeys, const QPoint &point) override;
  // Tab: the scenario's previous object; Shift+Tab its next one.
  void EvKeyDown(int key, unsigned modifiers) override;
  // Edits the focus object (else the scenario) through the stockyard;
  // a confirmed sheet tells the document that the object changed.
  void CmPropertiesSelectedObject();
  // "Properties of " and the object's name and "...".
  void CePropertiesSelectedObject(TCommandEnabler &ce);
  // Clears the focus when that object is being deleted.
  bool VnDeletingObject(const EngineeringObject *object);

 private:
  QPoint pressPoint_;
};

class DragDropDrawing : public SelectableDrawing {
 public:
  DragDropDrawing(DrawingPage &page, const char *title, TModule *module);

  const EngineeringObject *GetDraggedObject() const { return dragged_; }
  bool IsButtonDown() const { return buttonDown_; }

  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonUp(unsigned modKeys, const QPoint &point) override;
  // Answers whether this drawing would take the object of a drag query
  // (lParam the query's handle): a query of this program, from another
  // window, with an object that the document accepts.
  long EvZURARAQueryDropObject(std::uintptr_t wParam, std::intptr_t lParam);
  // Places the object of an ObjectDropInfo (lParam, deleted here) at its
  // screen point; answers 1 when the scenario placed it.
  long EvZURARADropObject(std::uintptr_t wParam, std::intptr_t lParam);

 private:
  // The answer of the window under a screen point to a query for the
  // dragged object, and that window (null for none).
  long Query(const QPoint &screen, bool move, TWindow **target) const;
  void EndDrag();

  const EngineeringObject *dragged_ = nullptr;
  bool buttonDown_ = false;
};
