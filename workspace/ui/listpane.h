// The owner-drawn list pane of the stockyard's three panes: a bold 9-point
// font of its own, lines in the order they are added, the keyboard and
// mouse conventions the panes share (a right click selects the line under
// the pointer, Tab hands the focus to the next pane, Shift+F10, F10 and the
// context-menu key open the context menu at the selected line) and an
// optional context menu from a menu resource of idelib.
#pragma once

#include <memory>

#include <QObject>
#include <QPoint>

#include "ownlistbox.h"

class QEvent;
class QObject;

// The request for the next (wParam 0) or previous (non-zero) tab stop
// among a window's children, which the panes send their parent on Tab.
constexpr unsigned WM_NEXTDLGCTL = 0x0028;

class ListPane : public OwnListBox {
 public:
  // menu: a menu resource of idelib's module, 0 for none.
  ListPane(TWindow *parent, int id, int x, int y, int w, int h, unsigned menu, TModule *module = nullptr);
  ~ListPane() override;

  // The list's set-up, then the pane's font.
  void SetupWindow() override;
  void CleanupWindow() override;
  // Shows the context menu at a point of the pane (client coordinates):
  // only with a menu and a selected line.
  virtual void ShowContextMenu(const QPoint &point);
  unsigned GetContextMenu() const { return menu_; }

  // The list font: 9 points bold at the screen's vertical resolution.
  static LOGFONT PaneFont(int pixelsPerInchY);
  // The first visible line that keeps the selected line in view in a
  // client height of the given number of lines; first when it stays.
  static int FirstVisibleFor(int first, int selected, int visibleLines);

  // Events of the pane's list (client coordinates of the list).
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  virtual void EvRButtonDown(unsigned modKeys, const QPoint &point);
  virtual void EvLButtonUp(unsigned modKeys, const QPoint &point);
  virtual void EvLButtonDblClk(unsigned modKeys, const QPoint &point);
  virtual void EvRButtonDblClk(unsigned modKeys, const QPoint &point);
  // Answers true when the key was taken.
  virtual bool EvPaneKey(int key, unsigned modifiers);
  virtual void EvSize();
  // The toolkit's drag and drop over the list (from another program);
  // true when the pane took the event.
  virtual bool EvDrag(QEvent *event) { return false; }

  // The bottom right corner of the selected line (where the keyboard opens
  // the context menu).
  QPoint SelectedCorner() const;

 protected:
  // Whether the list pane lets the list see mouse moves with the button
  // down (the objects pane takes them for its drag).
  virtual bool TakesMouseMoves() const { return false; }
  void TakeFocus();

 private:
  class Filter;
  unsigned menu_;
  std::unique_ptr<QObject> filter_;
  QMetaObject::Connection selectionChanged_;
};
