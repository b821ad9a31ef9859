// Windows of the class library over Qt widgets.
//
// A TWindow is the program's object for one window; its Qt widget exists
// from Create() to Destroy(). Windows form a tree: a window owns its child
// window objects and deletes them with itself. Controls of a dialog are
// child window objects bound by id to the controls of the dialog's
// template.
//
// Commands (menu items, tool buttons, push buttons) are numbered; a number
// is routed to the window that has the focus, then to its parents, then to
// the application, and the first `Cm…` handler registered for it runs. An
// enabler (`Ce…`) registered for a number decides whether its menu items and
// tool buttons are enabled, checked or relabelled before they show; a
// number without enabler is enabled when some window on the route handles
// it. Handlers registered by a derived class replace those of its bases for
// the same number. `Ev…` handlers are virtual members called from the
// matching Qt events. Every handler runs through the barrier (barrier.h).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <QPointer>
#include <QWidget>
#include <QPoint>
#include <QRect>

#include "module.h"

class QAction;
class QEvent;
class QMenu;
class QPainter;
class QTimer;
class QToolBar;
class QWidget;
class TApplication;
class TWindow;

// The state that an enabler gives a command's menu items and tool buttons.
class TCommandEnabler {
 public:
  explicit TCommandEnabler(int id) : id_(id) {}
  virtual ~TCommandEnabler();
  int GetId() const { return id_; }
  virtual void Enable(bool enable = true);
  // 0 unchecked, 1 checked, 2 indeterminate.
  virtual void SetCheck(int state);
  virtual void SetText(const std::string &text);
  bool IsEnabled() const { return enabled_; }
  bool GetHandled() const { return handled_; }
  void SetHandled(bool h = true) { handled_ = h; }

 private:
  int id_;
  bool enabled_ = true;
  bool handled_ = false;
};

// An enabler that applies its state to a QAction: the menu item and the tool
// button of a command share the action, so both follow.
class TActionEnabler : public TCommandEnabler {
 public:
  explicit TActionEnabler(QAction *action);
  QAction *Action() const { return action_; }
  void Enable(bool enable = true) override;
  void SetCheck(int state) override;
  void SetText(const std::string &text) override;

 private:
  QAction *action_;
};

// A notification from a control, or a tooltip's request for a text.
struct TNotify {
  QWidget *hwndFrom = nullptr;  // the window that sends it
  std::uintptr_t idFrom = 0;    // the control id, or a tool's window handle
  int code = 0;
};

// A tooltip's request for the text of a tool.
struct TTooltipText : TNotify {
  std::string text;
  void SetText(const std::string &t) { text = t; }
};

// The number of a registered message: the same name gives the same number
// to every caller of the process (numbers from 0xC000 up, in the order the
// names were first registered). Numbers are held by the caller, as a rule
// in a function-local static.
unsigned RegisterWindowMessage(const std::string &name);

// Command, enabler and notification tables, shared by windows and the
// application.
class TEventHandler {
 public:
  using Handler = std::function<void()>;
  using Enabler = std::function<void(TCommandEnabler &)>;
  using NotifyHandler = std::function<void(TNotify &)>;
  // A handler of a message sent to the window (SendMessage): the two
  // parameters in, the result out.
  using MessageHandler = std::function<long(std::uintptr_t wParam, std::intptr_t lParam)>;

  virtual ~TEventHandler();

  void SetCommand(int id, Handler h) { commands_[id] = std::move(h); }
  void SetEnabler(int id, Enabler e) { enablers_[id] = std::move(e); }
  // A control notification (BN_CLICKED, LBN_DBLCLK …) from control id.
  void SetNotify(int id, unsigned code, Handler h) { notifies_[{id, code}] = std::move(h); }
  // A notification with a header (TTN_NEEDTEXT …) for control id.
  void SetNotifyEx(int code, int id, NotifyHandler h) { notifiesEx_[{code, id}] = std::move(h); }
  // A message (a registered one, as a rule) sent to this window.
  void SetMessage(unsigned msg, MessageHandler h) { messages_[msg] = std::move(h); }

  template <class T>
  void SetCommand(int id, void (T::*m)()) {
    SetCommand(id, [this, m] { (static_cast<T *>(this)->*m)(); });
  }
  template <class T>
  void SetEnabler(int id, void (T::*m)(TCommandEnabler &)) {
    SetEnabler(id, [this, m](TCommandEnabler &ce) { (static_cast<T *>(this)->*m)(ce); });
  }

  // The table lookups ("Find"): the handler for a number, or null.
  virtual const Handler *FindCommand(int id) const;
  virtual const Enabler *FindEnabler(int id) const;
  virtual const Handler *FindNotify(int id, unsigned code) const;
  virtual const NotifyHandler *FindNotifyEx(int code, int id) const;
  virtual const MessageHandler *FindMessage(unsigned msg) const;

 private:
  std::map<unsigned, MessageHandler> messages_;
  std::map<int, Handler> commands_;
  std::map<int, Enabler> enablers_;
  std::map<std::pair<int, unsigned>, Handler> notifies_;
  std::map<std::pair<int, int>, NotifyHandler> notifiesEx_;
};

struct TWindowAttr {
  std::uint32_t Style = 0;
  std::uint32_t ExStyle = 0;
  int X = 0, Y = 0, W = 0, H = 0;
  int Id = 0;
};

class TWindow : public TEventHandler {
 public:
  explicit TWindow(TWindow *parent, const std::string &title = {}, TModule *module = nullptr);
  ~TWindow() override;
  TWindow(const TWindow &) = delete;
  TWindow &operator=(const TWindow &) = delete;

  TWindowAttr Attr;

  // Window tree.
  TWindow *GetParentO() const { return parent_; }
  // Moves the window object (and its widget, when both exist) under
  // another parent, which owns it from then on.
  void SetParent(TWindow *newParent);
  const std::vector<TWindow *> &GetChildren() const { return children_; }
  TWindow *ChildWithId(int id) const;
  int GetId() const { return Attr.Id; }
  // The module of the window's resources: its own, else its parent's, else
  // the application's.
  TModule *GetModule() const;
  void SetModule(TModule *module) { module_ = module; }
  TApplication *GetApplication() const;
  // The window object of a widget or of the nearest widget above it.
  static TWindow *FromWidget(const QWidget *widget);

  // The window.
  virtual bool Create();
  bool IsWindow() const { return !widget_.isNull(); }
  QWidget *GetHandle() const { return widget_.data(); }
  virtual void Destroy(int retVal = 0);
  virtual bool CanClose();
  virtual void CloseWindow(int retVal = 0);
  virtual void SetupWindow();
  virtual void CleanupWindow();
  void SetCaption(const std::string &caption);
  std::string GetCaption() const;
  void EnableWindow(bool enable);
  bool IsWindowEnabled() const;
  void ShowWindow(int cmd);
  bool IsWindowVisible() const;
  void Invalidate(bool erase = true);
  void InvalidateRect(const QRect &r, bool erase = true);
  // Repaints the window as soon as the event loop runs, never at once: a
  // painting at once paints the whole main window, and while a frame
  // around this window is still taking its new size, its outline is still
  // the old one, so the parts of its neighbours it has just uncovered (an
  // icon below a workbook made shorter) count as covered and keep what
  // was shown there before.
  void UpdateWindow();
  // Moves the window's contents and its child windows by (dx, dy)
  // pixels; the strip uncovered is repainted.
  void ScrollWindow(int dx, int dy);
  // Redraw off: nothing of the window repaints until it is turned on
  // again (then the window repaints what became invalid meanwhile).
  void SetRedraw(bool redraw);
  bool IsRedrawOn() const;
  // Mouse capture: the window gets every mouse event until it releases
  // it. GetCapture answers the window that holds it, or null.
  void SetCapture();
  static void ReleaseCapture();
  static TWindow *GetCapture();
  // The window object under a point of the screen (null for none or for a
  // widget of no window), and the child window under a point of this
  // window's client area (this window where no child is, null outside).
  static TWindow *WindowFromPoint(const QPoint &screen);
  TWindow *ChildWindowFromPoint(const QPoint &client) const;
  QRect GetWindowRect() const;  // screen coordinates
  QRect GetClientRect() const;
  void MoveWindow(const QRect &r);  // in the parent's client coordinates
  // Starts or restarts timer id; answers id, or 0 without a window.
  unsigned SetTimer(unsigned id, unsigned milliseconds);
  bool KillTimer(unsigned id);
  // A message box owned by this window; a null caption is the
  // application's name.
  int MessageBox(const std::string &text, const char *caption = nullptr, unsigned type = 0);

  // Command routing. RouteCommand runs the first handler for id from this
  // window up to the application; false when none handles it.
  bool RouteCommand(int id);
  // Runs the first enabler for ce's id on the same route; without one, the
  // command is enabled when a handler exists. False when neither exists.
  bool RouteEnabler(TCommandEnabler &ce);
  // Sends a message synchronously: its handler has run when this returns,
  // and its result is the answer; 0 when the window has no handler for it.
  long SendMessage(unsigned msg, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
  // A control of this window reports a notification.
  virtual void EvCommand(int id, unsigned notifyCode);
  // A notification with a header; answers whether a handler took it.
  virtual bool EvNotify(unsigned ctlId, TNotify &notify);
  // Routes every command of the actions of a menu or tool bar from the
  // window with the focus (within this window), and updates their state
  // from the enablers: menus before they show, tool bars on UpdateCommandUI.
  void BindMenu(QMenu *menu);
  void BindToolBar(QToolBar *bar);
  void UpdateCommandUI();
  static void SetActionCommand(QAction *action, int id);
  static int ActionCommand(const QAction *action);  // 0 for none

  // Event handlers, called from the matching Qt events.
  // Answer true to consume the event before the window handles it.
  virtual bool PreProcessMsg(QEvent *event);
  virtual void EvMouseMove(unsigned modKeys, const QPoint &point);
  virtual void EvLButtonDown(unsigned modKeys, const QPoint &point);
  virtual void EvKeyDown(int key, unsigned modifiers);
  virtual void EvKillFocus(QWidget *gettingFocus);
  virtual void EvShowWindow(bool show);
  virtual void EvSetFont();
  virtual void EvTimer(unsigned id);
  virtual void EvClose();
  // Paints a window whose widget this class made.
  virtual void Paint(QPainter &painter, bool erase, const QRect &rect);

 protected:
  // Makes the window's widget; the default is a plain widget painted by
  // Paint.
  virtual QWidget *MakeWidget(QWidget *parentWidget);
  // Makes widget the window's own (the window deletes it on Destroy when
  // owned); installs the event bridge.
  void AttachWidget(QWidget *widget, bool owned = true);
  void DetachWidget();
  // Creates the child windows that have no window yet.
  void CreateChildren();
  // A child's window was destroyed (deleted: the child object is going
  // too, and is no longer listed). The default does nothing.
  virtual void EvChildDestroyed(TWindow &child, bool deleted);
  // The route of commands from this window: the window with the focus
  // inside it, when there is one, else this window.
  virtual TWindow *CommandStart();
  const Handler *FindOnRoute(int id, TWindow *from) const;

 private:
  friend class TWindowBridge;
  friend class TApplication;
  bool Dispatch(QEvent *event);

  TWindow *parent_;
  TModule *module_;
  std::string title_;
  std::vector<TWindow *> children_;
  QPointer<QWidget> widget_;
  QPointer<QObject> bridge_;
  bool ownsWidget_ = false;
  std::map<unsigned, QTimer *> timers_;
  std::vector<QPointer<QToolBar>> toolBars_;
};
