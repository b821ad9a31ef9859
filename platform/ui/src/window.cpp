/*
 * Implements the window object that stands apart from its Qt widget: the object can exist before
 * Create makes the widget and after Destroy removes it. Windows form a tree through parent_ and
 * children_, and a parent deletes its children. An event filter on the widget passes Qt events to
 * Dispatch, which calls the Ev handlers. Commands from menus and tool bars travel from the focused
 * window up through the parents to the application, and enablers follow the same route to set the
 * state of the actions. Handlers run through CallHandler, and table entries are copied before the
 * call.
 */
#include "window.h"

#include "menu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

#include "application.h"
#include "barrier.h"
#include "prompter.h"
#include "uiconst.h"

namespace {
const char *const kWindowProperty = "bastra_twindow";
const char *const kCommandProperty = "bastra_command";

// Builds the key mask of mouse messages from Qt's separate flags. The left button with Shift gives
// 0x0005, the right one with Ctrl 0x000A.
unsigned ModKeys(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  unsigned k = 0;
  if (b & Qt::LeftButton) k |= 0x0001;   // MK_LBUTTON
  if (b & Qt::RightButton) k |= 0x0002;  // MK_RBUTTON
  if (m & Qt::ShiftModifier) k |= 0x0004;
  if (m & Qt::ControlModifier) k |= 0x0008;
  if (b & Qt::MiddleButton) k |= 0x0010;
  return k;
}

// The default widget of a window: painted by the window's Paint.
class PaintWidget : public QWidget {
 public:
  PaintWidget(TWindow *w, QWidget *parent) : QWidget(parent), w_(w) {}

 protected:
  void paintEvent(QPaintEvent *e) override {
    QPainter p(this);
    QRect r = e->rect();
    CallHandler(this, [&] { w_->Paint(p, true, r); });
  }

 private:
  TWindow *w_;
};
}  // namespace

// Carries the Qt events of a window's widget to the window's handlers.
class TWindowBridge : public QObject {
 public:
  // The widget is the bridge's Qt parent, so a bridge still attached is deleted along with it.
  TWindowBridge(TWindow *w, QWidget *widget) : QObject(widget), w_(w) {}
  // Returning true stops the event before the widget itself sees it.
  bool eventFilter(QObject *, QEvent *e) override { return w_->Dispatch(e); }

 private:
  TWindow *w_;
};

TCommandEnabler::~TCommandEnabler() = default;
// The handled mark is set even when disabling, so a caller can tell "disabled" from "nobody
// answered".
void TCommandEnabler::Enable(bool enable) {
  enabled_ = enable;
  handled_ = true;
}
void TCommandEnabler::SetCheck(int) { handled_ = true; }
void TCommandEnabler::SetText(const std::string &) { handled_ = true; }

// The command number comes from the action itself. The setters use the action without a test, so
// it must not be null.
TActionEnabler::TActionEnabler(QAction *action) : TCommandEnabler(TWindow::ActionCommand(action)), action_(action) {}
void TActionEnabler::Enable(bool enable) {
  TCommandEnabler::Enable(enable);
  action_->setEnabled(enable);
}
void TActionEnabler::SetCheck(int state) {
  TCommandEnabler::SetCheck(state);
  // Must come before setChecked, because an action that is not checkable does not show as checked.
  // Any state but 1 shows as unchecked.
  action_->setCheckable(true);
  action_->setChecked(state == 1);
}
void TActionEnabler::SetText(const std::string &text) {
  TCommandEnabler::SetText(text);
  action_->setText(QString::fromStdString(text));
}

TEventHandler::~TEventHandler() = default;

// The Find methods return a pointer into the table, which is good only as long as the entry stays;
// callers copy the handler before running it.
const TEventHandler::Handler *TEventHandler::FindCommand(int id) const {
  auto it = commands_.find(id);
  return it == commands_.end() ? nullptr : &it->second;
}
const TEventHandler::Enabler *TEventHandler::FindEnabler(int id) const {
  auto it = enablers_.find(id);
  return it == enablers_.end() ? nullptr : &it->second;
}
const TEventHandler::Handler *TEventHandler::FindNotify(int id, unsigned code) const {
  auto it = notifies_.find({id, code});
  return it == notifies_.end() ? nullptr : &it->second;
}
const TEventHandler::NotifyHandler *TEventHandler::FindNotifyEx(int code, int id) const {
  auto it = notifiesEx_.find({code, id});
  return it == notifiesEx_.end() ? nullptr : &it->second;
}

const TEventHandler::MessageHandler *TEventHandler::FindMessage(unsigned msg) const {
  auto it = messages_.find(msg);
  return it == messages_.end() ? nullptr : &it->second;
}

// Hands out numbers from 0xC000 upward in order of first use and repeats the number for a known
// name: the first name gets 0xC000, the next 0xC001.
unsigned RegisterWindowMessage(const std::string &name) {
  static std::map<std::string, unsigned> numbers;
  auto it = numbers.find(name);
  if (it != numbers.end()) return it->second;
  unsigned n = 0xC000u + static_cast<unsigned>(numbers.size());
  numbers.emplace(name, n);
  return n;
}

long TWindow::SendMessage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
  // Looks only in this window's own table, not along the parents. Without a handler the result is
  // 0.
  const MessageHandler *h = FindMessage(msg);
  if (!h) return 0;
  MessageHandler copy = *h;  // the handler may replace the table entry
  return copy(wParam, lParam);
}

TWindow::TWindow(TWindow *parent, const std::string &title, TModule *module)
    : parent_(parent), module_(module), title_(title) {
  if (parent_) parent_->children_.push_back(this);
}

TWindow::~TWindow() {
  // Children first (they may refer to this window), each deleting itself
  // from the list.
  while (!children_.empty()) delete children_.back();
  if (ownsWidget_ && widget_) delete widget_.data();
  else DetachWidget();
  if (parent_) {
    auto &v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // The flag true says that the object itself is going away; Destroy passes false, when only the
    // widget goes.
    parent_->EvChildDestroyed(*this, true);
  }
}

void TWindow::EvChildDestroyed(TWindow &, bool) {}

// Moves the window between the child lists, and with it the duty to delete it. The widget follows
// only if both sides have one and it is not a top-level window.
void TWindow::SetParent(TWindow *newParent) {
  if (newParent == parent_ || newParent == this) return;
  if (parent_) {
    auto &v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (widget_ && parent_ && parent_->widget_ && !widget_->isWindow()) widget_->setParent(parent_->widget_);
}

TWindow *TWindow::ChildWithId(int id) const {
  // Searches direct children only; with duplicate ids the first in the list wins.
  for (TWindow *c : children_)
    if (c->Attr.Id == id) return c;
  return nullptr;
}

// The nearest module wins: the window's own, then that of the parents, and last the application's.
TModule *TWindow::GetModule() const {
  if (module_) return module_;
  if (parent_) return parent_->GetModule();
  if (TApplication *app = TApplication::Current()) return app->GetModule();
  return nullptr;
}

TApplication *TWindow::GetApplication() const { return TApplication::Current(); }

TWindow *TWindow::FromWidget(const QWidget *widget) {
  // Climbs until a widget carries the mark of a window, so a point or focus inside an inner Qt
  // widget, such as a tree's view port, leads to the window around it.
  for (const QWidget *w = widget; w; w = w->parentWidget()) {
    QVariant v = w->property(kWindowProperty);
    if (v.isValid()) return static_cast<TWindow *>(v.value<void *>());
  }
  return nullptr;
}

QWidget *TWindow::MakeWidget(QWidget *parentWidget) { return new PaintWidget(this, parentWidget); }

void TWindow::AttachWidget(QWidget *widget, bool owned) {
  widget_ = widget;
  ownsWidget_ = owned;
  // The pointer is stored as void * from a TWindow *, and FromWidget casts back to exactly that
  // type. Storing a derived pointer instead could give a wrong address.
  widget->setProperty(kWindowProperty, QVariant::fromValue(static_cast<void *>(this)));
  auto *bridge = new TWindowBridge(this, widget);
  bridge_ = bridge;
  widget->installEventFilter(bridge);
}

void TWindow::DetachWidget() {
  if (!widget_) return;
  // An invalid QVariant removes the property, so FromWidget no longer finds this window through
  // the widget.
  widget_->setProperty(kWindowProperty, QVariant());
  if (bridge_) {
    widget_->removeEventFilter(bridge_);
    delete bridge_.data();
  }
  widget_ = nullptr;
}

// Calling it again on a created window does nothing and succeeds. The widget is attached before
// SetupWindow because the children made there take it as their Qt parent.
bool TWindow::Create() {
  if (IsWindow()) return true;
  QWidget *pw = parent_ ? parent_->GetHandle() : nullptr;
  QWidget *w = MakeWidget(pw);
  AttachWidget(w, true);
  if (Attr.W > 0 || Attr.H > 0) w->setGeometry(Attr.X, Attr.Y, Attr.W, Attr.H);
  if (!title_.empty()) w->setWindowTitle(QString::fromStdString(title_));
  if (Attr.Style & WS_DISABLED) w->setEnabled(false);
  SetupWindow();
  // Only a window with a parent widget is shown here; a top-level one stays hidden until
  // ShowWindow.
  if (pw && (Attr.Style & WS_VISIBLE)) w->show();
  return true;
}

void TWindow::CreateChildren() {
  // A child that another window adopted meanwhile is that window's to make.
  for (TWindow *c : std::vector<TWindow *>(children_))
    if (c->parent_ == this && !c->IsWindow()) c->Create();
}

// Creates the children's widgets, so an override that wants them must call this one first.
void TWindow::SetupWindow() { CreateChildren(); }

void TWindow::CleanupWindow() {}

void TWindow::Destroy(int) {
  if (!IsWindow()) return;
  // Runs while the widget and the children's widgets still exist, so an override can still read
  // from them.
  CleanupWindow();
  for (TWindow *c : children_) c->Destroy(0);
  for (auto &t : timers_) delete t.second;
  timers_.clear();
  if (ownsWidget_) {
    QWidget *w = widget_.data();
    // Detaching comes first so that the hide event no longer reaches the handlers; the pointer is
    // saved because detaching clears widget_.
    DetachWidget();
    w->hide();
    // Destroy can run inside an event of this very widget, as when it is closed from the title
    // bar, so the deletion waits for the event loop.
    w->deleteLater();
  } else {
    DetachWidget();
  }
  if (parent_) parent_->EvChildDestroyed(*this, false);
}

bool TWindow::CanClose() {
  for (TWindow *c : children_)
    if (c->IsWindow() && !c->CanClose()) return false;
  return true;
}

void TWindow::CloseWindow(int retVal) {
  if (CanClose()) Destroy(retVal);
}

void TWindow::SetCaption(const std::string &caption) {
  // Kept even without a widget, since Create sets the title from it.
  title_ = caption;
  if (widget_) widget_->setWindowTitle(QString::fromStdString(caption));
}

std::string TWindow::GetCaption() const { return title_; }

void TWindow::EnableWindow(bool enable) {
  if (widget_) widget_->setEnabled(enable);
}
bool TWindow::IsWindowEnabled() const { return widget_ && widget_->isEnabled(); }

void TWindow::ShowWindow(int cmd) {
  if (!widget_) return;
  if (cmd == SW_HIDE) {
    widget_->hide();
  } else {
    if (cmd == SW_SHOWNA) widget_->setAttribute(Qt::WA_ShowWithoutActivating);
    widget_->show();
  }
}
bool TWindow::IsWindowVisible() const { return widget_ && widget_->isVisible(); }
void TWindow::Invalidate(bool) {
  // update() only queues a paint, so several calls in a row end up as one repaint.
  if (widget_) widget_->update();
}
void TWindow::InvalidateRect(const QRect &r, bool) {
  if (widget_) widget_->update(r);
}
void TWindow::UpdateWindow() {
  if (widget_) widget_->update();
}

void TWindow::ScrollWindow(int dx, int dy) {
  if (widget_ && (dx || dy)) widget_->scroll(dx, dy);
}

void TWindow::SetRedraw(bool redraw) {
  if (!widget_) return;
  widget_->setUpdatesEnabled(redraw);
  if (redraw) widget_->update();
}

bool TWindow::IsRedrawOn() const { return widget_ && widget_->updatesEnabled(); }

void TWindow::SetCapture() {
  if (widget_) widget_->grabMouse();
}

void TWindow::ReleaseCapture() {
  // Releases whichever widget of the application holds the mouse, not just this window's.
  if (QWidget *w = QWidget::mouseGrabber()) w->releaseMouse();
}

TWindow *TWindow::GetCapture() { return FromWidget(QWidget::mouseGrabber()); }

TWindow *TWindow::WindowFromPoint(const QPoint &screen) { return FromWidget(QApplication::widgetAt(screen)); }

TWindow *TWindow::ChildWindowFromPoint(const QPoint &client) const {
  if (!widget_ || !widget_->rect().contains(client)) return nullptr;
  // Runs from the last child to the first, because a later sibling lies on top by default. A point
  // inside the window but over no child gives the window itself; a point outside gives null.
  for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
    TWindow *c = *it;
    QWidget *w = c->GetHandle();
    if (w && w->isVisible() && w->geometry().contains(client)) return c;
  }
  return const_cast<TWindow *>(this);
}

QRect TWindow::GetWindowRect() const {
  if (!widget_) return {};
  // A top-level window reports its outer frame in screen coordinates; a child has none, so its
  // origin is mapped to the screen.
  QRect g = widget_->frameGeometry();
  if (widget_->isWindow()) return g;
  return QRect(widget_->mapToGlobal(QPoint(0, 0)), widget_->size());
}

QRect TWindow::GetClientRect() const { return widget_ ? widget_->rect() : QRect(); }

void TWindow::MoveWindow(const QRect &r) {
  // Remembered first, so that a window without a widget is created at this place later.
  Attr.X = r.x();
  Attr.Y = r.y();
  Attr.W = r.width();
  Attr.H = r.height();
  if (!widget_) return;
  if (widget_->isWindow()) {
    // move() places the outer frame of a top-level window, whereas setGeometry would place the
    // area inside it.
    widget_->move(r.topLeft());
    widget_->resize(r.size());
  } else {
    widget_->setGeometry(r);
  }
}

// Needs a widget, since the timer belongs to it; without one the result is 0. Using an id again
// keeps the one timer and restarts it with the new interval.
unsigned TWindow::SetTimer(unsigned id, unsigned ms) {
  if (!widget_) return 0;
  QTimer *&t = timers_[id];
  if (!t) {
    t = new QTimer(widget_);
    QObject::connect(t, &QTimer::timeout, t, [this, id] { CallHandler(GetHandle(), [&] { EvTimer(id); }); });
  }
  t->start(static_cast<int>(ms));
  return id;
}

bool TWindow::KillTimer(unsigned id) {
  auto it = timers_.find(id);
  if (it == timers_.end()) return false;
  delete it->second;
  timers_.erase(it);
  return true;
}

int TWindow::MessageBox(const std::string &text, const char *caption, unsigned type) {
  std::string cap;
  if (caption) cap = caption;
  else if (TApplication *app = GetApplication()) cap = app->GetName();
  else cap = BarrierCaption();
  return ShowMessageBox(GetHandle(), text, cap, type);
}

// Asks each window from the starting one upward, then the application, and returns the first
// handler found, so an inner window overrides the outer ones.
const TEventHandler::Handler *TWindow::FindOnRoute(int id, TWindow *from) const {
  for (TWindow *w = from; w; w = w->parent_)
    if (auto *h = w->FindCommand(id)) return h;
  if (TApplication *app = TApplication::Current())
    if (auto *h = app->FindCommand(id)) return h;
  return nullptr;
}

bool TWindow::RouteCommand(int id) {
  TApplication *app = TApplication::Current();
  // The application may take the command before any window is asked.
  if (app && app->InterceptCommand(id)) return true;
  const Handler *h = FindOnRoute(id, CommandStart());
  if (!h) return false;
  Handler copy = *h;  // the handler may replace the table entry
  CallHandler(GetHandle(), copy);
  return true;
}

// Decides the state of a command. An enabler found on the route decides it, and if its call fails
// the command is disabled. Without one, the command is enabled exactly when a handler for it
// exists on the same route.
bool TWindow::RouteEnabler(TCommandEnabler &ce) {
  TWindow *from = CommandStart();
  const Enabler *e = nullptr;
  for (TWindow *w = from; w && !e; w = w->parent_) e = w->FindEnabler(ce.GetId());
  TApplication *app = TApplication::Current();
  if (!e && app) e = app->FindEnabler(ce.GetId());
  if (e) {
    Enabler copy = *e;
    bool ok = CallHandler(GetHandle(), [&] { copy(ce); });
    if (!ok) ce.Enable(false);
    return true;
  }
  bool handled = FindOnRoute(ce.GetId(), from) != nullptr;
  ce.Enable(handled);
  return handled;
}

// The route starts at the focused window only if that lies inside this one; otherwise it starts
// here. With the focus in a field of a child window, the field is asked first, then the child,
// then this window.
TWindow *TWindow::CommandStart() {
  QWidget *focus = QApplication::focusWidget();
  for (TWindow *w = FromWidget(focus); w; w = w->parent_)
    if (w == this) return FromWidget(focus);
  return this;
}

void TWindow::EvCommand(int id, unsigned notifyCode) {
  // A handler for this control and code takes precedence and ends the search, even for a click.
  if (const Handler *h = FindNotify(id, notifyCode)) {
    Handler copy = *h;
    CallHandler(GetHandle(), copy);
    return;
  }
  if (notifyCode == BN_CLICKED) {
    // A push button is a command of its own number.
    const Handler *c = nullptr;
    // The search starts at this window, not at the focus, because the click already says where the
    // command came from.
    for (TWindow *w = this; w && !c; w = w->parent_) c = w->FindCommand(id);
    if (!c)
      if (TApplication *app = TApplication::Current()) c = app->FindCommand(id);
    if (c) {
      Handler copy = *c;
      CallHandler(GetHandle(), copy);
    }
  }
}

bool TWindow::EvNotify(unsigned ctlId, TNotify &n) {
  if (const NotifyHandler *h = FindNotifyEx(n.code, static_cast<int>(n.idFrom))) {
    NotifyHandler copy = *h;
    CallHandler(GetHandle(), [&] { copy(n); });
    return true;
  }
  return false;
}

void TWindow::SetActionCommand(QAction *action, int id) { action->setProperty(kCommandProperty, id); }

int TWindow::ActionCommand(const QAction *action) {
  QVariant v = action ? action->property(kCommandProperty) : QVariant();
  // 0 means that the action has no command, so 0 cannot serve as a command number.
  return v.isValid() ? v.toInt() : 0;
}

static void ConnectAction(TWindow *w, QAction *a) {
  // An action can sit in a menu and on a tool bar at once; the mark keeps one click from sending
  // its command twice. The action stays with the window that bound it first.
  if (a->property("bastra_connected").toBool()) return;
  a->setProperty("bastra_connected", true);
  QObject::connect(a, &QAction::triggered, a, [w, a] {
    // The number is read at the click, so a later SetActionCommand takes effect without a new
    // connection. The window must outlive the action.
    if (int id = TWindow::ActionCommand(a)) w->RouteCommand(id);
  });
}

void TWindow::BindMenu(QMenu *menu) {
  // States are worked out each time the menu opens, so they fit the focus and handlers of that
  // moment.
  QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu] {
    for (QAction *a : menu->actions())
      if (TWindow::ActionCommand(a)) {
        TActionEnabler ce(a);
        RouteEnabler(ce);
      } else if (int popup = TMenu::PopupCommand(a)) {
        // A flyout is greyed or enabled only by an enabler of its own id;
        // without one it stays as the resource made it.
        TCommandEnabler ce(popup);
        if (RouteEnabler(ce)) a->setEnabled(ce.IsEnabled());
      }
  });
  for (QAction *a : menu->actions())
    if (ActionCommand(a)) ConnectAction(this, a);
}

void TWindow::BindToolBar(QToolBar *bar) {
  // A bar that is docked again and again is bound once.
  for (const auto &bound : toolBars_)
    if (bound == bar) return;
  toolBars_.emplace_back(bar);
  for (QAction *a : bar->actions())
    if (ActionCommand(a)) ConnectAction(this, a);
}

void TWindow::UpdateCommandUI() {
  for (auto &bar : toolBars_) {
    // An entry whose bar is gone is passed over.
    if (!bar) continue;
    for (QAction *a : bar->actions())
      if (ActionCommand(a)) {
        TActionEnabler ce(a);
        RouteEnabler(ce);
      }
  }
}

bool TWindow::PreProcessMsg(QEvent *) { return false; }
void TWindow::EvMouseMove(unsigned, const QPoint &) {}
void TWindow::EvLButtonDown(unsigned, const QPoint &) {}
void TWindow::EvKeyDown(int, unsigned) {}
void TWindow::EvKillFocus(QWidget *) {}
void TWindow::EvShowWindow(bool) {}
void TWindow::EvSetFont() {}
void TWindow::EvTimer(unsigned) {}
// Goes through CloseWindow, so a child's refusal in CanClose keeps the window open.
void TWindow::EvClose() { CloseWindow(IDCANCEL); }
void TWindow::Paint(QPainter &, bool, const QRect &) {}

// Called by the bridge before the widget gets the event. Apart from events that PreProcessMsg
// takes and the closing of a top-level window, the result is false and the widget handles the
// event as well.
bool TWindow::Dispatch(QEvent *e) {
  bool consumed = false;
  QWidget *w = GetHandle();
  CallHandler(w, [&] {
    if (PreProcessMsg(e)) {
      consumed = true;
      return;
    }
    switch (e->type()) {
      case QEvent::MouseMove: {
        auto *m = static_cast<QMouseEvent *>(e);
        EvMouseMove(ModKeys(m->modifiers(), m->buttons()), m->position().toPoint());
        break;
      }
      case QEvent::MouseButtonPress: {
        auto *m = static_cast<QMouseEvent *>(e);
        // Other buttons are not passed on here; the tree window reports right presses from its own
        // widget class.
        if (m->button() == Qt::LeftButton) EvLButtonDown(ModKeys(m->modifiers(), m->buttons()), m->position().toPoint());
        break;
      }
      case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(e);
        EvKeyDown(k->key(), static_cast<unsigned>(k->modifiers()));
        break;
      }
      case QEvent::FocusOut:
        EvKillFocus(QApplication::focusWidget());
        break;
      case QEvent::Show:
        EvShowWindow(true);
        break;
      case QEvent::Hide:
        EvShowWindow(false);
        break;
      case QEvent::FontChange:
        EvSetFont();
        break;
      case QEvent::Close:
        if (w && w->isWindow()) {
          // Closing from the title bar goes through CloseWindow, which
          // may refuse; the window goes when Destroy says so.
          e->ignore();
          consumed = true;
          EvClose();
        }
        break;
      default:
        break;
    }
  });
  return consumed;
}
