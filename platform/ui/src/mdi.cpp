/*
 * Builds a multiple-document interface on QMainWindow, QMdiArea and QMdiSubWindow, with a frame, a
 * client area, child windows and a harbour for tool bars. When Qt activates another subwindow, the
 * client informs the old child and then the new one, and has the frame merge the new child's menu
 * and refresh its command state. Commands start inside the active child, and the frame also looks
 * them up in its client. Widgets and window objects can end at different times, so many callbacks
 * find the window anew through its widget or hold a QPointer.
 */
#include "mdi.h"

#include <QPointer>

#include <QApplication>
#include <QDropEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "barrier.h"

namespace {
// Runs f on the window once the current event is handled, unless the
// window (or its widget) is gone by then.
void PostToWindow(TWindow *window, std::function<void(TWindow &)> f) {
  // Without a widget the request is dropped silently; nothing is queued for a window yet to be
  // created.
  if (!window || !window->GetHandle()) return;
  QPointer<QWidget> w = window->GetHandle();
  // With the widget as context Qt cancels the call if the widget is destroyed first. The lambda
  // then asks which window the widget belongs to now and compares addresses only, so a window
  // object deleted before its widget is not touched.
  QTimer::singleShot(0, w.data(), [w, window, f = std::move(f)] {
    if (w && TWindow::FromWidget(w) == window) CallHandler(w, [&] { f(*window); });
  });
}
}  // namespace

// Returns before the command has run, so a handler may use it to start something that must not
// happen in the middle of the present event.
void PostCommand(TWindow *window, int id) {
  PostToWindow(window, [id](TWindow &w) { w.RouteCommand(id); });
}

void PostWindowMessage(TWindow *window, unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
  PostToWindow(window, [msg, wParam, lParam](TWindow &w) { w.SendMessage(msg, wParam, lParam); });
}

// ---- dockable bars and the harbour

TDockableControlBar::TDockableControlBar(TWindow *parent, TTileDirection direction, TModule *module)
    : TControlBar(parent, direction, module) {}

QWidget *TDockableControlBar::MakeWidget(QWidget *parentWidget) {
  QWidget *w = TControlBar::MakeWidget(parentWidget);
  if (auto *bar = qobject_cast<QToolBar *>(w)) {
    bar->setMovable(true);
    bar->setFloatable(true);
  }
  return w;
}

namespace {
// Any other value, alNone included, means the top. Insert deals with alNone before it comes here.
Qt::ToolBarArea AreaOf(TAbsLocation where) {
  switch (where) {
    case alBottom:
      return Qt::BottomToolBarArea;
    case alLeft:
      return Qt::LeftToolBarArea;
    case alRight:
      return Qt::RightToolBarArea;
    default:
      return Qt::TopToolBarArea;
  }
}

TAbsLocation LocationOf(Qt::ToolBarArea area) {
  switch (area) {
    case Qt::TopToolBarArea:
      return alTop;
    case Qt::BottomToolBarArea:
      return alBottom;
    case Qt::LeftToolBarArea:
      return alLeft;
    case Qt::RightToolBarArea:
      return alRight;
    default:
      return alNone;
  }
}
}  // namespace

THarbor::THarbor(TDecoratedMDIFrame &frame) : frame_(frame) {}

// A slip is a child widget of the main window and may have gone with it; the QPointer is then null
// and nothing is deleted twice.
THarbor::~THarbor() {
  for (auto &f : floating_)
    if (f.second) delete f.second.data();
}

// Docks the bar at a side of the frame, or floats it when where is alNone. It needs the frame's
// main window and does nothing before that exists. The bar is first taken from its present place,
// so inserting it again moves it, and its widget is created if need be.
void THarbor::Insert(TControlBar &bar, TAbsLocation where, const TPoint *point, TControlBar *relTo, TRelPosition rp) {
  QMainWindow *main = frame_.MainWindow();
  if (!main) return;
  Remove(bar);
  if (!bar.IsWindow()) {
    if (bar.GetParentO() != &frame_) bar.SetParent(&frame_);
    bar.Create();
  }
  QToolBar *tb = bar.ToolBar();
  if (!tb) return;
  if (where == alNone) {
    // A floating bar lives in a small tool window of its own, at the point.
    auto *slip = new QWidget(main, Qt::Tool);
    auto *layout = new QVBoxLayout(slip);
    layout->setContentsMargins(1, 1, 1, 1);
    // Changing the parent hides the tool bar, hence the explicit show once the slip is in place.
    tb->setParent(slip);
    tb->setOrientation(Qt::Horizontal);
    layout->addWidget(tb);
    TPoint p = point ? *point : TPoint();
    slip->move(p.x, p.y);
    slip->adjustSize();
    slip->show();
    tb->show();
    // This entry is what marks the bar as floating for Remove, IsDocked, GetLocation and
    // GetFloatingPosition.
    floating_[&bar] = slip;
    return;
  }
  Qt::ToolBarArea area = AreaOf(where);
  tb->setOrientation(where == alLeft || where == alRight ? Qt::Vertical : Qt::Horizontal);
  QToolBar *ref = relTo ? relTo->ToolBar() : nullptr;
  // The reference bar counts only if it is shown in the same area and the relation runs along the
  // line of bars: right of it at the top or bottom, below it at the left or right. Any other
  // combination is treated as if no reference were given.
  bool nextToRef = ref && main->toolBarArea(ref) == area && !ref->isHidden() &&
                   ((rp == rpRightOf && (where == alTop || where == alBottom)) ||
                    (rp == rpBelow && (where == alLeft || where == alRight)));
  if (nextToRef) {
    // Just after the reference bar on its line: before the bar that
    // follows it there, else at the end of the area.
    QToolBar *after = nullptr;
    bool seen = false;
    for (QToolBar *other : main->findChildren<QToolBar *>()) {
      if (other == tb || main->toolBarArea(other) != area) continue;
      if (seen && !main->toolBarBreak(other)) {
        after = other;
        break;
      }
      if (other == ref) seen = true;
    }
    if (after) main->insertToolBar(after, tb);
    else main->addToolBar(area, tb);
  } else {
    // A break is added only if another shown bar already uses the area, so that the new bar gets a
    // line of its own; the first bar needs none.
    bool areaUsed = false;
    for (QToolBar *other : main->findChildren<QToolBar *>())
      if (other != tb && !other->isHidden() && main->toolBarArea(other) == area) areaUsed = true;
    if (areaUsed) main->addToolBarBreak(area);
    main->addToolBar(area, tb);
  }
  tb->show();
}

// Takes the bar out of its slip or its dock area and hides it, but keeps the tool bar as a child
// of the main window, ready for another Insert. A bar that is in neither place is left alone.
void THarbor::Remove(TControlBar &bar) {
  QToolBar *tb = bar.ToolBar();
  auto it = floating_.find(&bar);
  if (it != floating_.end()) {
    // Copied out first, since erasing the entry invalidates the iterator.
    QPointer<QWidget> slip = it->second;
    floating_.erase(it);
    // The tool bar must leave the slip before the slip is deleted, because Qt deletes child
    // widgets along with their parent.
    if (tb && slip && tb->parentWidget() == slip) {
      tb->hide();
      tb->setParent(frame_.MainWindow());
    }
    if (slip) delete slip.data();
    return;
  }
  QMainWindow *main = frame_.MainWindow();
  if (tb && main && main->toolBarArea(tb) != Qt::NoToolBarArea && tb->parentWidget() == main) {
    main->removeToolBar(tb);
    tb->setParent(main);
    tb->hide();
  }
}

// A bar in a slip counts as docked too while its slip exists. The other test uses isHidden, not
// visibility, so a bar is reported as docked even while the frame itself is not on screen.
bool THarbor::IsDocked(const TControlBar &bar) const {
  auto it = floating_.find(&bar);
  if (it != floating_.end()) return !it->second.isNull();
  QToolBar *tb = bar.ToolBar();
  QMainWindow *main = frame_.MainWindow();
  return tb && main && !tb->isHidden() && main->toolBarArea(tb) != Qt::NoToolBarArea;
}

// Gives alNone for a floating bar as well as for one that is hidden or has no widget. To tell
// these apart ask IsDocked, which is true for a bar in a living slip.
TAbsLocation THarbor::GetLocation(const TControlBar &bar) const {
  if (floating_.count(&bar)) return alNone;
  QToolBar *tb = bar.ToolBar();
  QMainWindow *main = frame_.MainWindow();
  if (!tb || !main || tb->isHidden()) return alNone;
  if (tb->isFloating()) return alNone;
  return LocationOf(main->toolBarArea(tb));
}

TPoint THarbor::GetFloatingPosition(const TControlBar &bar) const {
  auto it = floating_.find(&bar);
  if (it != floating_.end() && it->second) {
    QPoint p = it->second->pos();
    return TPoint(p.x(), p.y());
  }
  // A bar the user has dragged off is floated by Qt without a slip, so its position comes from its
  // own window. A bar that does not float gives a default point.
  QToolBar *tb = bar.ToolBar();
  if (tb && tb->isFloating()) {
    QPoint p = tb->window()->pos();
    return TPoint(p.x(), p.y());
  }
  return TPoint();
}

// ---- the MDI client

namespace {
// Carries the events of the client's viewport (drops, sizes) and the
// area's activation signal to the client.
class ClientWatcher : public QObject {
 public:
  // Made a child of the area, so Qt deletes the watcher together with it.
  explicit ClientWatcher(TMDIClient *client, QObject *parent) : QObject(parent), client_(client) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    auto *w = static_cast<QWidget *>(o);
    switch (e->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        // The drag enter and move events derive from QDropEvent in Qt, so one cast serves both.
        auto *d = static_cast<QDropEvent *>(e);
        if (client_->AcceptsFiles() && d->mimeData() && d->mimeData()->hasUrls()) {
          d->acceptProposedAction();
          return true;
        }
        return false;
      }
      case QEvent::Drop: {
        auto *d = static_cast<QDropEvent *>(e);
        if (!client_->AcceptsFiles() || !d->mimeData() || !d->mimeData()->hasUrls()) return false;
        std::vector<TDropFile> files;
        QPoint p = d->position().toPoint();
        for (const QUrl &url : d->mimeData()->urls()) {
          // Links that are not local files are passed over. A drop of nothing but such links is
          // still accepted, but EvDropFiles is not called for it.
          if (!url.isLocalFile()) continue;
          TDropFile f;
          f.name = url.toLocalFile().toStdString();
          f.point = TPoint(p.x(), p.y());
          f.inClientArea = w->rect().contains(p);
          files.push_back(std::move(f));
        }
        d->acceptProposedAction();
        if (!files.empty()) CallHandler(w, [&] { client_->EvDropFiles(files); });
        return true;
      }
      case QEvent::Resize: {
        auto *r = static_cast<QResizeEvent *>(e);
        CallHandler(w, [&] { client_->EvSize(TSize(r->size().width(), r->size().height())); });
        // The event is only observed; returning false lets the area handle the resize of its
        // viewport as usual.
        return false;
      }
      default:
        return false;
    }
  }

 private:
  TMDIClient *client_;
};
// The client's area. The toolkit lays out every minimised window anew
// from the lower left corner when the area changes size (at once, or on a
// timer of its own while a window is maximised): the client hears of it
// after each such layout.
class ClientArea final : public QMdiArea {
 public:
  ClientArea(TMDIClient *client, QWidget *parent) : QMdiArea(parent), client_(client) {}
  // Called from the client's destructor, as the area may live on and lay out icons after it;
  // IconsLaidOut then returns at once.
  void Forget() { client_ = nullptr; }

 protected:
  void resizeEvent(QResizeEvent *e) override {
    // The toolkit's own layout must run first: whatever the client does with the icons would
    // otherwise be overwritten by it.
    QMdiArea::resizeEvent(e);
    IconsLaidOut();
  }
  void timerEvent(QTimerEvent *e) override {
    QMdiArea::timerEvent(e);
    IconsLaidOut();
  }

 private:
  void IconsLaidOut() {
    if (!client_) return;
    const QList<QMdiSubWindow *> subs = subWindowList();
    if (std::none_of(subs.begin(), subs.end(), [](QMdiSubWindow *s) { return s->isMinimized(); })) return;
    TMDIClient *client = client_;
    CallHandler(this, [client] { client->EvIconsLaidOut(); });
  }
  TMDIClient *client_;
};
}  // namespace

TMDIClient::TMDIClient(TModule *module) : TWindow(nullptr, {}, module) {
  SetCommand(CM_CASCADECHILDREN, [this] { CascadeChildren(); });
  SetCommand(CM_TILECHILDREN, [this] { TileChildren(0); });
  SetCommand(CM_TILECHILDRENHORIZ, [this] { TileChildren(1); });
  SetCommand(CM_ARRANGEICONS, [this] { ArrangeIcons(); });
  SetCommand(CM_CLOSECHILDREN, [this] { CloseChildren(); });
  // The window commands share this test and are greyed while no child has a widget.
  auto hasChild = [this](TCommandEnabler &ce) { ce.Enable(!GetMDIChildren().empty()); };
  for (int id : {CM_CASCADECHILDREN, CM_TILECHILDREN, CM_TILECHILDRENHORIZ, CM_ARRANGEICONS, CM_CLOSECHILDREN})
    SetEnabler(id, hasChild);
}

TMDIClient::~TMDIClient() {
  // The children go after this object: their windows' activation changes
  // no longer reach it.
  QObject::disconnect(activation_);
  if (auto *area = dynamic_cast<ClientArea *>(GetHandle())) area->Forget();
}

QWidget *TMDIClient::MakeWidget(QWidget *parentWidget) {
  auto *area = new ClientArea(this, parentWidget);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  auto *watcher = new ClientWatcher(this, area);
  area->viewport()->installEventFilter(watcher);
  // DragAcceptFiles may have been called before the area existed; the stored wish is applied here
  // to both the area and its viewport.
  area->viewport()->setAcceptDrops(acceptFiles_);
  area->setAcceptDrops(acceptFiles_);
  activation_ = QObject::connect(area, &QMdiArea::subWindowActivated, area, [this, area](QMdiSubWindow *sub) {
    // Repeated signals for the same subwindow are ignored, so a child is not activated twice in a
    // row. active_ turns null when its subwindow is destroyed, and sub is null when no child is
    // active; in both cases the handler receives nullptr for that side.
    QMdiSubWindow *old = active_.data();
    if (old == sub) return;
    active_ = sub;
    auto childOf = [](QMdiSubWindow *s) -> TMDIChild * {
      return s ? dynamic_cast<TMDIChild *>(TWindow::FromWidget(s)) : nullptr;
    };
    TMDIChild *deactivated = childOf(old);
    TMDIChild *activated = childOf(sub);
    CallHandler(area, [&] { EvChildActivated(activated, deactivated); });
  });
  return area;
}

QMdiArea *TMDIClient::Area() const { return qobject_cast<QMdiArea *>(GetHandle()); }

// Leaves out children that have no widget. The result is a snapshot, so callers can destroy
// children while they loop over it.
std::vector<TMDIChild *> TMDIClient::GetMDIChildren() const {
  std::vector<TMDIChild *> out;
  for (TWindow *c : GetChildren())
    if (auto *m = dynamic_cast<TMDIChild *>(c); m && m->IsWindow()) out.push_back(m);
  return out;
}

TMDIChild *TMDIClient::GetActiveMDIChild() const {
  QMdiArea *area = Area();
  if (!area) return nullptr;
  QMdiSubWindow *sub = area->activeSubWindow();
  return sub ? dynamic_cast<TMDIChild *>(TWindow::FromWidget(sub)) : nullptr;
}

// Qt answers with its activation signal, through which EvChildActivated runs; nothing more is to
// be done here. Without an area or a subwindow the call has no effect.
void TMDIClient::ActivateChild(TMDIChild *child) {
  QMdiArea *area = Area();
  if (area && child && child->SubWindow()) area->setActiveSubWindow(child->SubWindow());
}

void TMDIClient::TileChildren(int how) {
  if (QMdiArea *area = Area()) {
    (void)how;
    area->tileSubWindows();
  }
}

void TMDIClient::CascadeChildren() {
  if (QMdiArea *area = Area()) area->cascadeSubWindows();
}

void TMDIClient::ArrangeIcons() {}

void TMDIClient::PlaceIcon(TMDIChild &) {}

void TMDIClient::EvIconsLaidOut() {}

// Qt has just rearranged the minimised windows, so the others go back to their remembered
// positions. The child itself is left out of that; if it was minimised, PlaceIcon decides about
// it.
void TMDIClient::EvChildIconic(TMDIChild &child, bool minimised) {
  for (TMDIChild *c : GetMDIChildren())
    if (c != &child && c->IsIconic() && c->iconPos_) c->SetIconPosition(*c->iconPos_);
  if (minimised) PlaceIcon(child);
}

// Asks all children before destroying any: if the second of three refuses, all three stay open.
// The list is fetched again for the second pass, since answering may have changed the set of
// children.
bool TMDIClient::CloseChildren() {
  for (TMDIChild *c : GetMDIChildren())
    if (!c->CanClose()) return false;
  for (TMDIChild *c : GetMDIChildren()) c->Destroy(0);
  return true;
}

// Works before the area is created too, because MakeWidget reads the stored flag.
void TMDIClient::DragAcceptFiles(bool accept) {
  acceptFiles_ = accept;
  if (QMdiArea *area = Area()) {
    area->setAcceptDrops(accept);
    area->viewport()->setAcceptDrops(accept);
  }
}

void TMDIClient::EvDropFiles(const std::vector<TDropFile> &) {}
void TMDIClient::EvSize(const TSize &) {}

// The old child hears first, then the new one; either may be null. With no active child the frame
// falls back to its own menu.
void TMDIClient::EvChildActivated(TMDIChild *activated, TMDIChild *deactivated) {
  if (deactivated) deactivated->EvMDIActivate(false);
  if (activated) activated->EvMDIActivate(true);
  if (auto *frame = dynamic_cast<TDecoratedMDIFrame *>(GetParentO())) {
    frame->MergeMenu(activated ? activated->GetMenuDescr() : nullptr);
    // The tool bars follow the child now active as soon as the activation
    // is over, not at the next idle time (nor while the frame, or the
    // application whose commands they show, is going).
    PostToWindow(frame, [](TWindow &w) { w.UpdateCommandUI(); });
  }
}

bool TMDIClient::PreProcessMsg(QEvent *) { return false; }

// ---- the MDI child

namespace {
// A right-button press anywhere inside a child goes to the child's
// PreProcessMsg before its target sees it. The watcher is application-wide
// and lives as long as the child's widget, which may outlive the child's
// window object: it finds the child through the widget at each press.
class ChildPressWatcher : public QObject {
 public:
  explicit ChildPressWatcher(QMdiSubWindow *sub) : QObject(sub), sub_(sub) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    // The filter sees the events of the whole application, so the cheap tests come first.
    if (e->type() != QEvent::MouseButtonPress) return false;
    auto *m = static_cast<QMouseEvent *>(e);
    if (m->button() != Qt::RightButton) return false;
    auto *w = qobject_cast<QWidget *>(o);
    QMdiSubWindow *sub = sub_.data();
    // Presses on the subwindow's own frame are excluded; only widgets inside it count.
    if (!w || !sub || w == sub || !sub->isAncestorOf(w)) return false;
    auto *child = dynamic_cast<TMDIChild *>(TWindow::FromWidget(sub));
    if (!child) return false;
    bool consumed = false;
    CallHandler(sub, [&] { consumed = child->PreProcessMsg(e); });
    // If the child took the press, returning true keeps it from the widget under the mouse.
    return consumed;
  }

 private:
  QPointer<QMdiSubWindow> sub_;
};
}  // namespace

TMDIChild::TMDIChild(TMDIClient &parent, const std::string &title, TWindow *clientWnd, bool shrinkToClient,
                     TModule *module)
    : TWindow(&parent, title, module), client_(clientWnd), shrinkToClient_(shrinkToClient) {
  // The client window must be a child of this window, as SetupWindow puts its widget into the
  // subwindow and CommandStart walks up through the parents.
  if (client_ && client_->GetParentO() != this) client_->SetParent(this);
}

TMDIChild::~TMDIChild() = default;

TWindow *TMDIChild::GetCommandTarget() { return client_ ? client_ : this; }

TMDIClient *TMDIChild::GetClient() const { return dynamic_cast<TMDIClient *>(GetParentO()); }

QMdiSubWindow *TMDIChild::SubWindow() const { return qobject_cast<QMdiSubWindow *>(GetHandle()); }

QWidget *TMDIChild::MakeWidget(QWidget *parentWidget) {
  auto *sub = new QMdiSubWindow;
  // Closing must not make Qt delete the widget by itself; the end of the child goes through
  // Destroy.
  sub->setAttribute(Qt::WA_DeleteOnClose, false);
  // The icon first, while nothing of the frame is shown or sized yet.
  if (!icon_.isNull()) sub->setWindowIcon(icon_);
  TMDIClient *client = GetClient();
  QMdiArea *area = client ? client->Area() : qobject_cast<QMdiArea *>(parentWidget);
  if (area) area->addSubWindow(sub);
  else sub->setParent(parentWidget);
  // The area lays out its minimised windows anew at every minimising and
  // restoring, before this hears of it: the client then puts the icons
  // where it wants them.
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates was, Qt::WindowStates now) {
    // Only a change of the minimised bit matters. Going from normal to maximised, for instance,
    // sets neither flag and is ignored.
    const bool minimised = (now & Qt::WindowMinimized) && !(was & Qt::WindowMinimized);
    const bool restored = (was & Qt::WindowMinimized) && !(now & Qt::WindowMinimized);
    if (!minimised && !restored) return;
    // Looked up through the widget at each change instead of capturing this, since the window
    // object may be gone while the widget still exists.
    auto *child = dynamic_cast<TMDIChild *>(TWindow::FromWidget(sub));
    if (TMDIClient *client = child ? child->GetClient() : nullptr)
      CallHandler(sub, [&] { client->EvChildIconic(*child, minimised); });
  });
  qApp->installEventFilter(new ChildPressWatcher(sub));
  return sub;
}

void TMDIChild::SetupWindow() {
  TWindow::SetupWindow();
  QMdiSubWindow *sub = SubWindow();
  // Runs after the base set-up and only where the client's widget exists and is not already
  // inside, so it is not inserted twice. The explicit show is needed because a widget is hidden
  // when it gets a new parent.
  if (sub && client_ && client_->GetHandle() && sub->widget() != client_->GetHandle()) {
    sub->setWidget(client_->GetHandle());
    client_->GetHandle()->show();
    if (shrinkToClient_) sub->adjustSize();
  }
  UpdateSizeLimits();
}

bool TMDIChild::IsIconic() const {
  QMdiSubWindow *sub = SubWindow();
  return sub && sub->isMinimized();
}

void TMDIChild::Minimize() {
  if (QMdiSubWindow *sub = SubWindow()) sub->showMinimized();
}

void TMDIChild::Restore() {
  if (QMdiSubWindow *sub = SubWindow()) sub->showNormal();
}

void TMDIChild::SetFrameRect(const TRect &r) {
  if (QMdiSubWindow *sub = SubWindow()) {
    sub->setGeometry(QRect(r.left, r.top, r.Width(), r.Height()));
    sub->update();
  }
}

TRect TMDIChild::GetFrameRect() const {
  QMdiSubWindow *sub = SubWindow();
  if (!sub) return {};
  QRect g = sub->geometry();
  // Right and bottom are exclusive: left 10 and width 100 give right 110, where QRect::right()
  // would say 109. A rectangle read here can thus be passed to SetFrameRect unchanged.
  return TRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
}

// Moves the window in any state but remembers the point only while it is minimised, so iconPos_
// never holds the place of a normal window. EvChildIconic uses it to put the icon back.
void TMDIChild::SetIconPosition(const TPoint &p) {
  QMdiSubWindow *sub = SubWindow();
  if (!sub) return;
  sub->move(p.x, p.y);
  if (sub->isMinimized()) iconPos_ = p;
}

// Kept in icon_ as well, so that an icon set before the widget exists is applied by MakeWidget.
void TMDIChild::SetIcon(const QIcon &icon) {
  icon_ = icon;
  if (QMdiSubWindow *sub = SubWindow()) sub->setWindowIcon(icon);
}

void TMDIChild::BringToTop() {
  if (QMdiSubWindow *sub = SubWindow()) sub->raise();
}

void TMDIChild::EvMDIActivate(bool) {}

// Only stores the menu. The menu bar changes when the frame next merges menus, for example at an
// activation.
void TMDIChild::SetMenuDescr(const TMenuDescr &menu) {
  menu_ = menu;
  hasMenu_ = true;
}

void TMDIChild::EvGetMinMaxInfo(MinMaxInfo &) {}

// Offers the present minimum and Qt's largest size to EvGetMinMaxInfo and applies the track sizes
// it leaves. As the minimum starts from the widget's own, a second call begins with the result of
// the first: once raised to 200 by 100, that is the next starting value. A change to maxSize alone
// has no effect here.
void TMDIChild::UpdateSizeLimits() {
  QMdiSubWindow *sub = SubWindow();
  if (!sub) return;
  MinMaxInfo info;
  info.minTrackSize = TSize(sub->minimumWidth(), sub->minimumHeight());
  info.maxTrackSize = TSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  info.maxSize = info.maxTrackSize;
  EvGetMinMaxInfo(info);
  sub->setMinimumSize(info.minTrackSize.cx, info.minTrackSize.cy);
  // Qt does not take sizes above QWIDGETSIZE_MAX, so larger answers are cut down to it.
  sub->setMaximumSize(std::min(info.maxTrackSize.cx, QWIDGETSIZE_MAX), std::min(info.maxTrackSize.cy, QWIDGETSIZE_MAX));
}

bool TMDIChild::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::Close) {
    // The close box asks the child (and its view) first.
    event->ignore();
    CloseWindow(0);
    return true;
  }
  return false;
}

void TMDIChild::Destroy(int retVal) {
  // Destroying the client window can come back here through EvChildDestroyed; the flag stops that
  // second run. It is cleared at the end, so the child can be created and destroyed again.
  if (destroying_) return;
  destroying_ = true;
  QMdiSubWindow *sub = SubWindow();
  if (sub) {
    // A maximised child shows its title in the frame's: restored first, it
    // takes it back with it.
    if (sub->isMaximized()) sub->showNormal();
    // Taken out of the area before the base class destroys the widget, so the area no longer
    // manages it by then.
    if (QMdiArea *area = sub->mdiArea()) area->removeSubWindow(sub);
  }
  TWindow::Destroy(retVal);
  destroying_ = false;
}

// A child window without its client has no purpose and goes with it. The pointer is cleared only
// if the object was deleted; a client that merely lost its widget stays attached.
void TMDIChild::EvChildDestroyed(TWindow &child, bool deleted) {
  if (&child != client_) return;
  if (deleted) client_ = nullptr;
  if (IsWindow() && !destroying_) Destroy(0);
}

// ---- the frame

TDecoratedMDIFrame::TDecoratedMDIFrame(const std::string &title, TResId, TMDIClient &client, bool trackMenuSelection,
                                       TModule *module)
    : TWindow(nullptr, title, module), client_(&client), trackMenuSelection_(trackMenuSelection) {
  client.SetParent(this);
  SetCommand(IDW_STATUSBAR, [this] { ToggleDecoration(IDW_STATUSBAR); });
  SetEnabler(IDW_STATUSBAR, [this](TCommandEnabler &ce) {
    TWindow *d = GetDecoration(IDW_STATUSBAR);
    ce.Enable(d != nullptr);
    ce.SetCheck(d && d->IsWindowVisible() ? 1 : 0);
  });
}

TDecoratedMDIFrame::~TDecoratedMDIFrame() = default;

// The central widget is a plain column without margins: the client area on top, the decorations
// below. SetupWindow and Insert rely on its being a QVBoxLayout.
QWidget *TDecoratedMDIFrame::MakeWidget(QWidget *parentWidget) {
  auto *main = new QMainWindow(parentWidget);
  auto *centre = new QWidget(main);
  auto *layout = new QVBoxLayout(centre);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  main->setCentralWidget(centre);
  return main;
}

QMainWindow *TDecoratedMDIFrame::MainWindow() const { return qobject_cast<QMainWindow *>(GetHandle()); }

void TDecoratedMDIFrame::SetupWindow() {
  QMainWindow *main = MainWindow();
  QWidget *centre = main ? main->centralWidget() : nullptr;
  // The client first, so that the decorations come below it.
  if (client_ && !client_->IsWindow() && centre) {
    client_->Create();
    if (client_->GetHandle()) {
      client_->GetHandle()->setParent(centre);
      // Index 0 keeps the client above whatever is in the column, and the stretch of 1 gives it
      // the spare height, so the decorations keep their natural size.
      static_cast<QVBoxLayout *>(centre->layout())->insertWidget(0, client_->GetHandle(), 1);
    }
  }
  TWindow::SetupWindow();
  // Picks up decorations inserted before the frame had a widget. Those already in the column are
  // skipped.
  for (TWindow *d : decorations_)
    if (d->GetHandle() && centre && d->GetHandle()->parentWidget() != centre) {
      d->GetHandle()->setParent(centre);
      centre->layout()->addWidget(d->GetHandle());
      d->GetHandle()->show();
    }
  if (client_ && client_->GetHandle()) client_->GetHandle()->show();
}

// May be called before or after the frame is created. Before, the decoration is only noted and
// SetupWindow places it; after, it is created and shown at once. Inserting the same one again does
// not list it twice.
void TDecoratedMDIFrame::Insert(TWindow &decoration, TAbsLocation) {
  if (decoration.GetParentO() != this) decoration.SetParent(this);
  if (std::find(decorations_.begin(), decorations_.end(), &decoration) == decorations_.end())
    decorations_.push_back(&decoration);
  QMainWindow *main = MainWindow();
  if (!main) return;
  if (!decoration.IsWindow()) decoration.Create();
  QWidget *centre = main->centralWidget();
  if (decoration.GetHandle() && centre && decoration.GetHandle()->parentWidget() != centre) {
    decoration.GetHandle()->setParent(centre);
    centre->layout()->addWidget(decoration.GetHandle());
  }
  if (decoration.GetHandle()) decoration.GetHandle()->show();
}

TWindow *TDecoratedMDIFrame::GetDecoration(int id) const {
  for (TWindow *d : decorations_)
    if (d->GetId() == id) return d;
  return nullptr;
}

void TDecoratedMDIFrame::ToggleDecoration(int id) {
  TWindow *d = GetDecoration(id);
  if (!d || !d->GetHandle()) return;
  // Uses isHidden, the decoration's own state, so toggling works even while the frame is not on
  // screen.
  d->GetHandle()->setVisible(d->GetHandle()->isHidden());
}

void TDecoratedMDIFrame::SetMenuDescr(const TMenuDescr &menu) {
  menu_ = menu;
  MergeMenu(nullptr);
}

namespace {
// Marks the entries of the window list, which the Window popup makes anew
// each time it opens.
constexpr const char *kWindowListProperty = "bastraWindowList";
}  // namespace

// Rebuilds the menu bar from the frame's menu, merged with the child's if one is given. Without a
// main window it does nothing, so a menu set earlier shows only after a later call.
void TDecoratedMDIFrame::MergeMenu(const TMenuDescr *child) {
  QMainWindow *main = MainWindow();
  if (!main) return;
  QMenuBar *bar = main->menuBar();
  bar->clear();
  const TMenuDescr merged = child ? menu_.Merge(*child) : menu_;
  merged.Fill(bar, this);
  // The window group's popup lists the open document windows below its own
  // entries, the active one ticked; choosing one activates it.
  const std::vector<TMenuItem> windowGroup = merged.GroupItems(TMenuDescr::WindowGroup);
  if (windowGroup.empty() || windowGroup.front().kind != TMenuItem::Popup) return;
  const QString text = QString::fromStdString(windowGroup.front().text);
  QMenu *popup = nullptr;
  // The popup is recognised by its text, so Fill must put the text of the descriptor into the
  // action unchanged. If none matches, the menu simply has no window list.
  for (QAction *a : bar->actions())
    if (a->menu() && a->text() == text) popup = a->menu();
  if (!popup) return;
  // The popup is also the context of the connection, so the handler goes when a rebuilt menu bar
  // does away with the popup.
  QObject::connect(popup, &QMenu::aboutToShow, popup, [this, popup] {
    // actions() returns a copy of the list, which makes removing entries inside the loop possible.
    // Only marked entries go; those of the menu itself stay.
    for (QAction *a : popup->actions())
      if (a->property(kWindowListProperty).isValid()) {
        popup->removeAction(a);
        a->deleteLater();
      }
    std::vector<TMDIChild *> children = client_ ? client_->GetMDIChildren() : std::vector<TMDIChild *>();
    if (children.empty()) return;
    QAction *separator = popup->addSeparator();
    separator->setProperty(kWindowListProperty, true);
    TMDIChild *active = client_->GetActiveMDIChild();
    int n = 0;
    for (TMDIChild *c : children) {
      ++n;
      QString label = QString::fromStdString(c->GetCaption());
      // A single & would be taken as a mnemonic, so it is doubled to show as itself. The third
      // window, titled "R&D", becomes "&3 R&&D"; from the tenth on the number carries no mnemonic.
      label.replace('&', "&&");
      QAction *a = popup->addAction((n < 10 ? QString("&%1 ").arg(n) : QString("%1 ").arg(n)) + label);
      a->setProperty(kWindowListProperty, true);
      a->setCheckable(true);
      a->setChecked(c == active);
      QPointer<QWidget> sub = c->GetHandle();
      QObject::connect(a, &QAction::triggered, a, [this, c, sub] {
        // The child may have gone since the list was made. Its address is therefore compared with
        // the children now open before it is used, and sub rules out a new child that happens to
        // have the same address.
        if (!sub || !client_) return;
        for (TMDIChild *open : client_->GetMDIChildren())
          if (open == c) {
            // Restored before it is activated, as otherwise choosing a minimised window would
            // leave it an icon.
            if (c->IsIconic()) c->Restore();
            client_->ActivateChild(c);
          }
      });
    }
  });
}

QMenuBar *TDecoratedMDIFrame::GetMenuBar() const { return MainWindow() ? MainWindow()->menuBar() : nullptr; }

void TDecoratedMDIFrame::EvCommandEnable(TCommandEnabler &ce) { RouteEnabler(ce); }

// Decides where the search for a command handler begins. Without an active child that is the
// focus. With one, the walk from the focus up through its parents must meet the child's client
// window; if it does not, the route starts at the child's command target.
TWindow *TDecoratedMDIFrame::CommandStart() {
  TWindow *focus = TWindow::CommandStart();
  TMDIChild *active = client_ ? client_->GetActiveMDIChild() : nullptr;
  if (!active) return focus;
  // The focus may still be in the child that was active before, or on the
  // active child's own frame (its title bar was clicked): only inside the
  // active child's client window does the route start at the focus.
  if (TWindow *client = active->GetClientWindow())
    for (TWindow *w = focus; w && w != active; w = w->GetParentO())
      if (w == client) return focus;
  return active->GetCommandTarget();
}

// The frame's own handlers win over the client's. Through the client the frame also answers for
// commands such as CM_CLOSECHILDREN, even when the focus is not inside the client. FindEnabler
// must search in the same order, so that a command and its enabler come from the same window.
const TEventHandler::Handler *TDecoratedMDIFrame::FindCommand(int id) const {
  if (const Handler *h = TWindow::FindCommand(id)) return h;
  return client_ ? client_->FindCommand(id) : nullptr;
}

const TEventHandler::Enabler *TDecoratedMDIFrame::FindEnabler(int id) const {
  if (const Enabler *e = TWindow::FindEnabler(id)) return e;
  return client_ ? client_->FindEnabler(id) : nullptr;
}
