/*
 * Shows a strip of tabs with captions and pictures on a QTabBar. The strip's own tabs_ and active_
 * are the reference; each setter changes them and calls Show(), which copies them to the bar if
 * there is one. Tabs can thus be set before the widget exists, and SetupWindow brings them in.
 * Clicks and focus are passed to the parent window.
 */
#include "tabstrip.h"

#include <QEvent>
#include <QIcon>
#include <QTabBar>

#include "barrier.h"

TTabStrip::TTabStrip(TWindow *parent, int id, int x, int y, int w, int h, TModule *module)
    : TWindow(parent, {}, module) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
}

TTabStrip::~TTabStrip() = default;

QTabBar *TTabStrip::GetTabBar() const { return qobject_cast<QTabBar *>(GetHandle()); }

QWidget *TTabStrip::MakeWidget(QWidget *parentWidget) {
  auto *bar = new QTabBar(parentWidget);
  bar->setShape(QTabBar::RoundedSouth);
  bar->setExpanding(false);
  bar->setUsesScrollButtons(true);
  bar->setDrawBase(true);
  bar->setFocusPolicy(Qt::TabFocus);
  // Tabs fit the strip's height: pictures at 16 pixels, text in a tight
  // frame.
  bar->setIconSize(QSize(16, 16));
  bar->setStyleSheet(QStringLiteral("QTabBar::tab { height: 17px; padding: 0px 6px; }"));
  // A click only notifies the parent and leaves active_ alone; the parent has to call SetActiveTab
  // to make the choice last, or the next Show() selects the old tab again.
  QObject::connect(bar, &QTabBar::tabBarClicked, bar, [this, bar](int index) {
    // Qt reports a click beside the tabs as index -1.
    if (index < 0) return;
    CallHandler(bar, [&] {
      if (TWindow *p = GetParentO()) p->SendMessage(WM_TABCLICKED, static_cast<std::uintptr_t>(GetId()), index);
    });
  });
  return bar;
}

bool TTabStrip::PreProcessMsg(QEvent *event) {
  // The parent is told first, then the event takes its normal course.
  if (event->type() == QEvent::FocusIn)
    if (TWindow *p = GetParentO()) p->EvCommand(GetId(), TSN_SETFOCUS);
  return TWindow::PreProcessMsg(event);
}

void TTabStrip::SetupWindow() {
  TWindow::SetupWindow();
  Show();
}

// Brings the bar's tabs in line with the strip's.
void TTabStrip::Show() {
  QTabBar *bar = GetTabBar();
  if (!bar) return;
  // Adding, removing and selecting tabs would otherwise send the bar's change signals as if the
  // user had acted.
  const QSignalBlocker quiet(bar);
  while (bar->count() > GetTabCount()) bar->removeTab(bar->count() - 1);
  while (bar->count() < GetTabCount()) bar->addTab(QString());
  for (int i = 0; i < GetTabCount(); ++i) {
    bar->setTabText(i, QString::fromStdString(tabs_[static_cast<std::size_t>(i)].caption));
    const QPixmap &p = tabs_[static_cast<std::size_t>(i)].picture;
    bar->setTabIcon(i, p.isNull() ? QIcon() : QIcon(p));
  }
  // With active_ at -1 the bar keeps whatever tab it has as current.
  if (active_ >= 0 && active_ < bar->count()) bar->setCurrentIndex(active_);
}

void TTabStrip::SetTabCount(int count) {
  // A negative count is taken as 0. Added tabs start without caption or picture.
  tabs_.resize(static_cast<std::size_t>(std::max(0, count)));
  // An active tab that was cut off is forgotten, not moved: tab 4 active and the count reduced to
  // 3 gives -1.
  if (active_ >= GetTabCount()) active_ = -1;
  Show();
}

void TTabStrip::SetTabCaption(int tab, const std::string &caption) {
  if (tab < 0 || tab >= GetTabCount()) return;
  tabs_[static_cast<std::size_t>(tab)].caption = caption;
  Show();
}

std::string TTabStrip::GetTabCaption(int tab) const {
  return tab >= 0 && tab < GetTabCount() ? tabs_[static_cast<std::size_t>(tab)].caption : std::string();
}

void TTabStrip::SetTabPicture(int tab, const QPixmap &picture) {
  if (tab < 0 || tab >= GetTabCount()) return;
  tabs_[static_cast<std::size_t>(tab)].picture = picture;
  Show();
}

QPixmap TTabStrip::GetTabPicture(int tab) const {
  return tab >= 0 && tab < GetTabCount() ? tabs_[static_cast<std::size_t>(tab)].picture : QPixmap();
}

void TTabStrip::SetActiveTab(int tab) {
  // An index outside the tabs is stored as -1, for no active tab.
  active_ = tab >= 0 && tab < GetTabCount() ? tab : -1;
  Show();
}
