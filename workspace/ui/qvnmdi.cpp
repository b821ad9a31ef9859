#include "qvnmdi.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <optional>

#include "aboutdlg.h"
#include "application.h"
#include "ideapp.h"
#include "prompter.h"
#include "qvndib.h"
#include "regvalue.h"
#include "registry.h"
#include "smallctl.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {
IDEApp *WorkspaceApp() { return dynamic_cast<IDEApp *>(TApplication::Current()); }
}  // namespace

// ---- the frame

QVNMDIFrame::QVNMDIFrame(const std::string &title, TResId menuResId, QVNMDIClient &client, bool trackMenuSelection,
                         TModule *module)
    : TDecoratedMDIFrame(title, menuResId, client, trackMenuSelection, module) {}

std::string QVNMDIFrame::TooltipText(int id) {
  TTooltipEnabler ce(id);
  EvCommandEnable(ce);
  return ce.GetText();
}

void QVNMDIFrame::EvCommandEnable(TCommandEnabler &ce) {
  if (auto *tip = dynamic_cast<TTooltipEnabler *>(&ce)) {
    std::string s;
    if (TModule *m = GetModule()) s = m->LoadString(static_cast<unsigned>(ce.GetId()));
    std::size_t nl = s.find('\n');
    if (nl != std::string::npos && nl + 1 < s.size()) {
      tip->SetText(s.substr(nl + 1, 255));
      return;
    }
    return;
  }
  TDecoratedMDIFrame::EvCommandEnable(ce);
}

void QVNMDIFrame::ApplyTooltips(TControlBar &bar) {
  QToolBar *tb = bar.ToolBar();
  if (!tb) return;
  for (QAction *a : tb->actions()) {
    int id = TWindow::ActionCommand(a);
    if (!id) continue;
    std::string tip = TooltipText(id);
    if (!tip.empty()) a->setToolTip(QString::fromStdString(tip));
  }
}

void QVNMDIFrame::EvClose() {
  TApplication *app = GetApplication();
  if (app && !app->CanClose()) return;
  // The settings still kept to be written are written while the frame
  // stands, so that a loss is told in a box: once the window has gone only
  // the error stream, which nobody may see, is left to tell it.
  std::string lost;
  {
    WaitCursor wait;
    lost = WriteKeptSettingsNow();
  }
  if (!lost.empty()) ShowMessageBox(GetHandle(), lost, app ? app->GetName() : GetCaption(), MB_OK | MB_ICONEXCLAMATION);
  if (TMDIClient *client = GetClientWindow())
    for (TMDIChild *c : client->GetMDIChildren())
      if (auto *q = dynamic_cast<QVNMDIChild *>(c); q && q->IsStockyard()) q->Destroy(0);
  Destroy(IDCANCEL);
}

bool QVNMDIFrame::EvQueryNewPalette() {
  auto *client = dynamic_cast<QVNMDIClient *>(GetClientWindow());
  LogoWindow *logo = client ? client->GetLogoWindow() : nullptr;
  return logo ? logo->SetPalette() : false;
}

// ---- the client

QVNMDIClient::QVNMDIClient() : TMDIClient(nullptr) {
  SetMessage(ZURARAMsg::Cascade, [this](std::uintptr_t w, std::intptr_t l) -> long {
    Cascade(w != 0, reinterpret_cast<TWindow *>(l));
    return 0;
  });
  SetMessage(ZURARAMsg::MoveLogo, [this](std::uintptr_t, std::intptr_t) -> long {
    EvMoveLogo();
    return 0;
  });
  // The program's logo, for the colours the screen shows.
  TModule *module = TApplication::Current() ? TApplication::Current()->GetModule() : nullptr;
  int id = ScreenCaps().Supports256Colours() ? 1055 : 1054;
  if (module) {
    try {
      logoBitmap_ = std::make_unique<TDib>(TBitmap::FromResource(*module, "bitmaps/" + std::to_string(id) + ".png"));
    } catch (const std::exception &) {
      logoBitmap_.reset();  // a program without a logo shows the grey only
    }
  }
  if (logoBitmap_) logoWindow_ = new LogoWindow(logoBitmap_.get(), this);
}

QVNMDIClient::~QVNMDIClient() = default;

void QVNMDIClient::SetupWindow() {
  TMDIClient::SetupWindow();
  if (QMdiArea *area = Area()) {
    area->setBackground(QBrush(QColor(192, 192, 192)));
    if (logoWindow_ && logoWindow_->GetHandle()) {
      logoWindow_->GetHandle()->setParent(area->viewport());
      logoWindow_->GetHandle()->show();
      logoWindow_->GetHandle()->lower();
    }
  }
  bool splash = true;
  if (auto *app = dynamic_cast<QVNApplication *>(GetApplication())) {
    TRegKey key(TRegRoot::LocalMachine, app->RegistryKey() + "\\Startup", KEY_READ, TRegKey::NoCreate);
    if (key.IsOpen()) splash = RegValue<bool>(key, "SplashScreen", true).Get();
  }
  if (splash) RunSplash();
  DragAcceptFiles(true);
  if (TApplication *app = GetApplication()) PostCommand(app->GetMainWindow(), CM_STARTUP);
}

void QVNMDIClient::RunSplash() {
  SplashDlg splash(nullptr, 2, nullptr);
  splash.Execute();
}

void QVNMDIClient::EvDropFiles(const std::vector<TDropFile> &files) {
  IDEApp *app = WorkspaceApp();
  if (!app) return;
  TWindow *main = GetParentO();
  std::vector<IDEApp::FileDrop> drops;
  for (const TDropFile &f : files) {
    IDEApp::FileDrop d;
    d.name = f.name;
    d.point = f.point;
    // The point in the frame's client coordinates.
    if (main && main->GetHandle() && Area())
      if (QWidget *vp = Area()->viewport()) {
        QPoint p = vp->mapTo(main->GetHandle(), QPoint(f.point.x, f.point.y));
        d.point = TPoint(p.x(), p.y());
      }
    d.inClientArea = f.inClientArea;
    drops.push_back(d);
  }
  app->EvDropFiles(drops);
}

void QVNMDIClient::EvSize(const TSize &) { PostWindowMessage(this, ZURARAMsg::MoveLogo, 0, 0); }

void QVNMDIClient::EvMoveLogo() {
  if (!logoWindow_ || !logoWindow_->GetHandle() || !Area()) return;
  QWidget *logo = logoWindow_->GetHandle();
  QWidget *vp = Area()->viewport();
  TWindow *frame = GetParentO();
  QWidget *fw = frame && frame->GetHandle() ? frame->GetHandle() : vp;
  QRect fr = fw->rect();
  QPoint tl = vp->mapFrom(fw, fr.topLeft());
  QRect r(tl, fr.size());
  QSize s = logo->size();
  QPoint p(r.left() + (r.width() - s.width()) / 2, r.top() + (r.height() - s.height()) / 2);
  if (logo->pos() != p) {
    logo->move(p);
    logo->update();
  }
}

TRect QVNMDIClient::GetAdjustedClientRect() const {
  QMdiArea *area = Area();
  if (!area) return {};
  QSize s = area->viewport()->size();
  return TRect(0, 0, s.width(), s.height());
}

std::vector<MDIArrange::Child> QVNMDIClient::CountChildren() const {
  std::vector<MDIArrange::Child> out;
  for (TMDIChild *c : GetMDIChildren()) {
    auto *q = dynamic_cast<QVNMDIChild *>(c);
    // A maximised window covers every icon whatever their places; the
    // icons keep the places they have beside the window restored.
    const QMdiSubWindow *sub = c->SubWindow();
    const bool shown = !c->IsIconic() && c->IsWindowVisible() && !(sub && sub->isMaximized());
    out.push_back({q && q->IsStockyard(), c->IsIconic(), shown ? c->GetFrameRect() : TRect()});
  }
  return out;
}

MDIArrange::Metrics QVNMDIClient::GetMetrics() const {
  MDIArrange::Metrics m;
  QStyle *style = Area() ? Area()->style() : QApplication::style();
  if (!style) return m;
  int title = style->pixelMetric(QStyle::PM_TitleBarHeight);
  int frame = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
  int button = style->pixelMetric(QStyle::PM_TitleBarButtonSize);
  if (title > 0) m.captionHeight = title;
  if (frame >= 0) m.sizeFrameWidth = m.sizeFrameHeight = frame;
  if (button > 0) m.captionButtonWidth = button;
  m.borderHeight = 1;
  // Icons are spaced by a minimised window's size: read from one when there
  // is one, else a title bar with its frame, the style's minimised width.
  m.iconSpacingY = m.captionHeight + 2 * m.sizeFrameHeight;
  if (int minimised = style->pixelMetric(QStyle::PM_MdiSubWindowMinimizedWidth); minimised > 0)
    m.iconSpacingX = minimised;
  for (TMDIChild *c : GetMDIChildren())
    if (QMdiSubWindow *sub = c->SubWindow(); sub && c->IsIconic() && !sub->size().isEmpty()) {
      m.iconSpacingX = sub->width();
      m.iconSpacingY = sub->height();
      break;
    }
  return m;
}

namespace {
void Place(TMDIChild &c, const TRect &r) {
  if (c.IsIconic() || !c.IsWindowVisible()) c.Restore();
  c.SetFrameRect(r);
}
}  // namespace

void QVNMDIClient::TileChildren(int) {
  std::vector<TMDIChild *> children = GetMDIChildren();
  std::vector<MDIArrange::Child> kinds = CountChildren();
  TRect area = GetAdjustedClientRect();
  MDIArrange::Placement p = MDIArrange::Tile(kinds, area.Size(), GetMetrics());
  TMDIChild *lastYard = nullptr, *lastOther = nullptr;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!p[i]) continue;
    Place(*children[i], *p[i]);
    if (kinds[i].stockyard) {
      children[i]->BringToTop();
      lastYard = children[i];
    } else {
      lastOther = children[i];
    }
  }
  if (TMDIChild *top = lastYard ? lastYard : lastOther) top->BringToTop();
}

void QVNMDIClient::Cascade(bool leaveStockyards, TWindow *top) {
  std::vector<TMDIChild *> children = GetMDIChildren();
  std::vector<MDIArrange::Child> kinds = CountChildren();
  TRect area = GetAdjustedClientRect();
  MDIArrange::Placement p = MDIArrange::Cascade(kinds, area.Size(), GetMetrics());
  TMDIChild *lastYard = nullptr;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (!p[i]) continue;
    Place(*children[i], *p[i]);
    children[i]->BringToTop();
    if (kinds[i].stockyard) lastYard = children[i];
  }
  // The window to bring up came with a posted message: it counts only
  // while it is still one of the children.
  auto it = std::find_if(children.begin(), children.end(),
                         [top](TMDIChild *c) { return static_cast<TWindow *>(c) == top; });
  if (top && it != children.end()) {
    (*it)->BringToTop();
    ActivateChild(*it);
  } else if (!leaveStockyards && lastYard) {
    lastYard->BringToTop();
  }
}

void QVNMDIClient::ArrangeIcons() {
  std::vector<TMDIChild *> children = GetMDIChildren();
  std::vector<MDIArrange::Child> kinds = CountChildren();
  TRect area = GetAdjustedClientRect();
  auto icons = MDIArrange::Icons(kinds, area.Size(), GetMetrics());
  for (std::size_t i = 0; i < children.size(); ++i)
    if (icons[i]) children[i]->SetIconPosition(*icons[i]);
  iconArea_ = area.Size();
}

void QVNMDIClient::PlaceIcon(TMDIChild &child) { PlaceIcon(child, child.GetIconPosition()); }

void QVNMDIClient::PlaceIcon(TMDIChild &child, const std::optional<TPoint> &own) {
  std::vector<TMDIChild *> children = GetMDIChildren();
  auto it = std::find(children.begin(), children.end(), &child);
  if (it == children.end() || !child.IsIconic()) return;
  std::vector<TPoint> taken;
  for (TMDIChild *c : children)
    if (c != &child && c->IsIconic()) taken.push_back(c->GetFrameRect().TopLeft());
  const TRect area = GetAdjustedClientRect();
  child.SetIconPosition(MDIArrange::NextIcon(CountChildren(), static_cast<std::size_t>(it - children.begin()), taken,
                                             area.Size(), GetMetrics(), own));
  iconArea_ = area.Size();
}

void QVNMDIClient::EvIconsLaidOut() {
  std::vector<TMDIChild *> icons;
  for (TMDIChild *c : GetMDIChildren())
    if (c->IsIconic()) icons.push_back(c);
  // The order they stood in, the order in which the places fill; icons
  // never given a place last.
  std::stable_sort(icons.begin(), icons.end(), [](TMDIChild *a, TMDIChild *b) {
    const std::optional<TPoint> &p = a->GetIconPosition(), &q = b->GetIconPosition();
    if (!p || !q) return p.has_value() && !q.has_value();
    return MDIArrange::IconPlaceBefore(*p, *q);
  });
  // Each keeps its column and its row above the lower edge where it can,
  // else takes the next free place; the others go out of the way first.
  // Rows that no longer have the place of an icon of another window wrap:
  // all the icons are laid out anew in the order they stood, as Arrange
  // Icons lays them out, rather than those that lost their places filling
  // the top of the block above those that kept theirs.
  const TSize area = GetAdjustedClientRect().Size();
  const MDIArrange::Metrics metrics = GetMetrics();
  const std::vector<MDIArrange::Child> kinds = CountChildren();
  std::vector<std::optional<TPoint>> own;
  bool wrap = false;
  for (TMDIChild *c : icons) {
    const std::optional<TPoint> &p = c->GetIconPosition();
    own.push_back(p ? MDIArrange::IconMoved(kinds, *p, iconArea_, area, metrics) : std::nullopt);
    auto *q = dynamic_cast<QVNMDIChild *>(c);
    if (p && !own.back() && !(q && q->IsStockyard())) wrap = true;
  }
  if (wrap) own.assign(own.size(), std::nullopt);
  for (TMDIChild *c : icons)
    if (QMdiSubWindow *sub = c->SubWindow()) sub->move(-32000, -32000);
  for (std::size_t i = 0; i < icons.size(); ++i) PlaceIcon(*icons[i], own[i]);
}

// ---- the child

QVNMDIChild::QVNMDIChild(TMDIClient &parent, const char *title, TWindow *clientWnd, bool shrinkToClient,
                         TModule *module)
    : TMDIChild(parent, title ? title : "", clientWnd, shrinkToClient, module) {
  Attr.X = Attr.Y = Attr.W = Attr.H = 0;
  SetMessage(ZURARAMsg::DisplayToolbar, [this](std::uintptr_t w, std::intptr_t) -> long {
    DisplayToolbar(w != 0);
    return 0;
  });
}

QVNMDIChild::~QVNMDIChild() {
  // The window goes first, while the view's tool bar is still known.
  Destroy(0);
}

void QVNMDIChild::SetupWindow() {
  TMDIChild::SetupWindow();
  if (QMdiSubWindow *sub = SubWindow()) sub->setGeometry(0, 0, 0, 0);
  IDEApp *app = WorkspaceApp();
  if (TWindow *view = GetClientWindow()) {
    // The harbour is no window: the view makes its bar without a parent,
    // and the main window takes it below.
    long bar = view->SendMessage(ZURARAMsg::GetToolbar, 0, 0);
    toolbar_ = reinterpret_cast<TControlBar *>(bar);
    if (toolbar_ && !toolbar_->IsWindow()) {
      if (app && app->GetMainWindow() && toolbar_->GetParentO() == nullptr) toolbar_->SetParent(app->GetMainWindow());
      toolbar_->Create();
      if (QToolBar *tb = toolbar_->ToolBar()) tb->hide();
    }
    // A child that became active while it was being made docks its bar now.
    if (toolbar_ && GetClient() && GetClient()->GetActiveMDIChild() == this) DisplayToolbar(true);
  }
  if (auto *client = dynamic_cast<QVNMDIClient *>(GetClient()); client && client->cascadeNewChildren)
    PostWindowMessage(client, ZURARAMsg::Cascade, 0, reinterpret_cast<std::intptr_t>(static_cast<TWindow *>(this)));
}

void QVNMDIChild::EvChildDestroyed(TWindow &child, bool deleted) {
  const bool client = &child == GetClientWindow();
  // Only the active frame's bar is in the frame.
  if (client && !deleted && IsWindow() && GetClient() && GetClient()->GetActiveMDIChild() == this)
    DisplayToolbar(false);
  TMDIChild::EvChildDestroyed(child, deleted);
  if (client) toolbar_ = nullptr;
}

void QVNMDIChild::DisplayToolbar(bool show) {
  // A view that places its own bar (a bar that several views share, which
  // comes back where it was last, whichever view showed it) is told instead.
  if (TWindow *view = GetClientWindow(); view && view->FindMessage(ZURARAMsg::DisplayToolbar)) {
    view->SendMessage(ZURARAMsg::DisplayToolbar, show ? 1 : 0, 0);
    return;
  }
  IDEApp *app = WorkspaceApp();
  if (!app || !toolbar_) return;
  if (show && app->ToolbarOn()) {
    app->InsertControlBar(*toolbar_, dockLocation_, dockLocation_ == alNone ? &floatingPos_ : nullptr);
    return;
  }
  if (THarbor *harbor = app->GetHarbor(); harbor && harbor->IsDocked(*toolbar_)) {
    dockLocation_ = harbor->GetLocation(*toolbar_);
    if (dockLocation_ == alNone) floatingPos_ = harbor->GetFloatingPosition(*toolbar_);
  }
  app->RemoveControlBar(*toolbar_);
}

void QVNMDIChild::EvMDIActivate(bool activated) {
  if (TWindow *view = GetClientWindow()) {
    DisplayToolbar(activated);
    TMDIChild::EvMDIActivate(activated);
    view->SendMessage(ZURARAMsg::UpdateMenu, 0, 0);
    return;
  }
  TMDIChild::EvMDIActivate(activated);
}

bool QVNMDIChild::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
    TMDIClient *client = GetClient();
    if (client && client->GetActiveMDIChild() != this) client->ActivateChild(this);
  }
  return TMDIChild::PreProcessMsg(event);
}

TWindow *QVNMDIChild::GetCommandTarget() {
  if (TWindow *view = GetClientWindow()) {
    if (long w = view->SendMessage(ZURARAMsg::GetCommandTarget, 0, 0)) return reinterpret_cast<TWindow *>(w);
    return view;
  }
  return this;
}

void QVNMDIChild::EvGetMinMaxInfo(MinMaxInfo &info) {
  info.minTrackSize = TSize(0, 0);
  IDEApp *app = WorkspaceApp();
  if (app && app->PrintPreviewCount() > 0) {
    info.maxSize = TSize(32000, 32000);
    info.maxTrackSize = TSize(32000, 32000);
  }
}
