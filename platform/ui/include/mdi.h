// The multiple-document frame: a main window (QMainWindow) whose client is
// an MDI client (QMdiArea) holding one MDI child (QMdiSubWindow) per
// document window, with a harbour in which dockable tool bars are docked
// at the frame's edges or float in small windows of their own, and
// decorations (the status bar) along the bottom.
//
// Files dropped from the desktop reach a client that accepts them as Qt
// drop events of local file URLs; the client hands them on as a list of
// TDropFile.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <QIcon>
#include <QPointer>

#include "gadgets.h"
#include "geometry.h"
#include "menu.h"
#include "resource.h"
#include "window.h"

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class TMDIChild;

// The frame edges a bar docks at; alNone: floating.
enum TAbsLocation : int { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4 };
// Where a bar goes relative to another one of the same edge.
enum TRelPosition : int { rpNone = 0, rpAbove = 1, rpBelow = 2, rpRightOf = 3, rpLeftOf = 4 };

// Command ids of the window menu and of the status bar's switch.
enum : int {
  CM_CASCADECHILDREN = 24361,
  CM_TILECHILDREN = 24362,
  CM_TILECHILDRENHORIZ = 24363,
  CM_ARRANGEICONS = 24364,
  CM_CLOSECHILDREN = 24365,
  IDW_STATUSBAR = 32040,
};

// Runs a command from the window's route once the current event is
// handled (a posted WM_COMMAND): nothing when the window is gone by then.
void PostCommand(TWindow *window, int id);
// Sends a message once the current event is handled.
void PostWindowMessage(TWindow *window, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam);

// One file dropped from the desktop: its path, the drop point (client
// coordinates of the window dropped on) and whether the point lay inside
// that window's client area.
struct TDropFile {
  std::string name;
  TPoint point;
  bool inClientArea = true;
};

// A tool bar that the harbour docks at an edge of the frame or floats.
class TDockableControlBar : public TControlBar {
 public:
  explicit TDockableControlBar(TWindow *parent, TTileDirection direction = Horizontal, TModule *module = nullptr);

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;
};

class TDecoratedMDIFrame;

// The harbour of a frame: docks bars at the frame's edges or floats them
// at a point of the screen. A bar belongs to one harbour at a time; the
// harbour never owns it.
class THarbor {
 public:
  explicit THarbor(TDecoratedMDIFrame &frame);
  ~THarbor();
  THarbor(const THarbor &) = delete;
  THarbor &operator=(const THarbor &) = delete;

  // Docks the bar at an edge (creating its window first when needed), or
  // floats it at point (screen coordinates; (0, 0) without a point) for
  // alNone. With a bar of reference docked at the same edge, rpRightOf and
  // rpBelow put the new bar just after it on its line; otherwise the bar
  // starts a line of its own at that edge.
  void Insert(TControlBar &bar, TAbsLocation where, const TPoint *point = nullptr, TControlBar *relTo = nullptr,
              TRelPosition rp = rpNone);
  // Takes the bar out of the frame (it is hidden, not destroyed).
  void Remove(TControlBar &bar);
  bool IsDocked(const TControlBar &bar) const;
  // The edge the bar is docked at; alNone when floating or not docked.
  TAbsLocation GetLocation(const TControlBar &bar) const;
  // The top-left corner of a floating bar's window, in screen coordinates.
  TPoint GetFloatingPosition(const TControlBar &bar) const;

 private:
  struct Slip;
  TDecoratedMDIFrame &frame_;
  std::map<const TControlBar *, QPointer<QWidget>> floating_;
};

// The MDI client: the area of the frame that holds the document windows.
class TMDIClient : public TWindow {
 public:
  explicit TMDIClient(TModule *module = nullptr);
  ~TMDIClient() override;

  QMdiArea *Area() const;
  // The MDI children, in the order they were made.
  std::vector<TMDIChild *> GetMDIChildren() const;
  TMDIChild *GetActiveMDIChild() const;
  // Makes child the active one.
  void ActivateChild(TMDIChild *child);

  // The window menu's arrangements; the base uses the toolkit's own.
  virtual void TileChildren(int how = 0);
  virtual void CascadeChildren();
  virtual void ArrangeIcons();
  // Closes every child that agrees to close.
  virtual bool CloseChildren();
  // Where a child that was just minimised (not through ArrangeIcons) puts
  // its icon, with SetIconPosition; the base leaves the toolkit's place.
  virtual void PlaceIcon(TMDIChild &child);
  // A child was minimised or restored: the toolkit has laid out its
  // minimised children anew, so every icon that was given a place goes
  // back to it; then a child minimised takes its place (PlaceIcon).
  void EvChildIconic(TMDIChild &child, bool minimised);
  // The toolkit has laid out the minimised children anew from the lower
  // left corner (the client's size changed): the base leaves them there.
  virtual void EvIconsLaidOut();

  // Whether files dropped from the desktop are taken (DragAcceptFiles).
  void DragAcceptFiles(bool accept);
  bool AcceptsFiles() const { return acceptFiles_; }
  // Files dropped on the client; the base does nothing.
  virtual void EvDropFiles(const std::vector<TDropFile> &files);
  // The client's area changed size.
  virtual void EvSize(const TSize &size);
  // Another child was activated (or none): the children hear of it, then
  // the frame's menu bar merges the active child's menu, and its tool bars
  // take the state the new route gives their commands as soon as the
  // activation is over.
  virtual void EvChildActivated(TMDIChild *activated, TMDIChild *deactivated);

  bool PreProcessMsg(QEvent *event) override;

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  bool acceptFiles_ = false;
  QPointer<QMdiSubWindow> active_;
  QMetaObject::Connection activation_;
};

// One document window: a frame around its client window (the view's
// window), inside the MDI client.
class TMDIChild : public TWindow {
 public:
  TMDIChild(TMDIClient &parent, const std::string &title = {}, TWindow *clientWnd = nullptr,
            bool shrinkToClient = false, TModule *module = nullptr);
  ~TMDIChild() override;

  TWindow *GetClientWindow() const { return client_; }
  // Where the frame's commands start while this child is active and the
  // focus is outside every child: the client window, or the child itself
  // without one.
  virtual TWindow *GetCommandTarget();
  TMDIClient *GetClient() const;
  QMdiSubWindow *SubWindow() const;

  bool IsIconic() const;
  void Minimize();
  // Shows the child normal (neither minimised nor maximised).
  void Restore();
  // Moves the child inside the client (its frame included), without
  // activating it.
  void SetFrameRect(const TRect &rect);
  TRect GetFrameRect() const;
  // Moves the minimised child's icon to a point of the client, where it
  // stays while the child is minimised.
  void SetIconPosition(const TPoint &point);
  // The point last given by SetIconPosition while the child was minimised:
  // where its icon stands, or stood when the child was last minimised.
  const std::optional<TPoint> &GetIconPosition() const { return iconPos_; }
  // Raises the child above its siblings without giving it the focus.
  void BringToTop();
  // The icon of the child's caption (and of the child minimised). Given
  // before the window is made, the caption shows it from the first
  // painting: a frame shown and sized before its icon came may paint the
  // toolkit's in its caption and keep it until the caption is painted anew.
  void SetIcon(const QIcon &icon);
  // The menu the child's view merges into the frame's while the child is
  // active; null for none.
  void SetMenuDescr(const TMenuDescr &menu);
  const TMenuDescr *GetMenuDescr() const { return hasMenu_ ? &menu_ : nullptr; }

  // This child became active (activated) or stopped being (deactivated).
  virtual void EvMDIActivate(bool activated);
  // The size limits of the child's frame: minimum and maximum sizes.
  struct MinMaxInfo {
    TSize minTrackSize;
    TSize maxSize;
    TSize maxTrackSize;
  };
  virtual void EvGetMinMaxInfo(MinMaxInfo &info);
  // Applies EvGetMinMaxInfo to the frame.
  void UpdateSizeLimits();

  // The frame's set-up, then the client window goes into the frame.
  void SetupWindow() override;
  // The close box closes through CloseWindow, which may refuse.
  bool PreProcessMsg(QEvent *event) override;
  void Destroy(int retVal = 0) override;

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;
  // The frame goes with its client window: once the client's window is
  // destroyed (or the client deleted, which the frame then forgets), the
  // frame is destroyed too, so that no empty frame stays behind and
  // nothing reaches a client that is gone.
  void EvChildDestroyed(TWindow &child, bool deleted) override;

 private:
  TWindow *client_;
  bool destroying_ = false;
  bool shrinkToClient_;
  TMenuDescr menu_;
  bool hasMenu_ = false;
  QIcon icon_;
  std::optional<TPoint> iconPos_;
  friend class TMDIClient;
};

// The main window: the MDI client in the middle, the harbour's bars at
// its edges and decorations (the status bar) at the bottom. Command 32040
// shows or hides the decoration whose id it is (the status bar).
class TDecoratedMDIFrame : public TWindow {
 public:
  TDecoratedMDIFrame(const std::string &title, TResId menuResId, TMDIClient &client, bool trackMenuSelection = false,
                     TModule *module = nullptr);
  ~TDecoratedMDIFrame() override;

  QMainWindow *MainWindow() const;
  TMDIClient *GetClientWindow() const { return client_; }
  // A decoration along the bottom (the status bar); its Attr.Id is its
  // switch command.
  void Insert(TWindow &decoration, TAbsLocation where = alBottom);
  TWindow *GetDecoration(int id) const;
  // Shows or hides decoration id.
  void ToggleDecoration(int id);
  bool GetTrackMenuSelection() const { return trackMenuSelection_; }
  // The menu bar, its commands routed from the frame; a flyout answers to
  // the enabler of the id one below its first entry's.
  void SetMenuDescr(const TMenuDescr &menu);
  const TMenuDescr &GetMenuDescr() const { return menu_; }
  // Shows the frame's menu with the groups of child's in place of its own
  // (null: the frame's alone).
  void MergeMenu(const TMenuDescr *child);
  // The menu bar as shown.
  QMenuBar *GetMenuBar() const;

  // The frame's answer to a command enabler before the route's (tooltips
  // of tool buttons ask here first): the base runs the route.
  virtual void EvCommandEnable(TCommandEnabler &ce);
  // The frame's table, then the client's (the window menu's commands work
  // whichever window has the focus).
  const Handler *FindCommand(int id) const override;
  const Enabler *FindEnabler(int id) const override;

  void SetupWindow() override;

 protected:
  // The focus inside the active document window's client: the route
  // starts there. Elsewhere (on the frame, its bars, a dialog just closed,
  // the active child's own frame, a window that was active before, or
  // nowhere) it starts at the active document window's command target, so
  // that the menus follow the active document and view rather than the
  // keyboard focus, whichever way the window was activated.
  TWindow *CommandStart() override;
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  TMDIClient *client_;
  bool trackMenuSelection_;
  std::vector<TWindow *> decorations_;
  TMenuDescr menu_;
};
