/*
 * Provides tooltips, a status bar and a button bar on top of Qt widgets. Tooltips and the button
 * bar both work through event filters, which watch widgets without subclassing them. Mouse events
 * on a bar's buttons are translated to bar coordinates and passed to EvMouseMove, which finds the
 * button under the pointer and sends its hint to the hint target. Buttons may be added before the
 * bar's widget exists; they wait in pending_ until MakeWidget takes them over.
 */
#include "gadgets.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include "barrier.h"
#include "uiconst.h"

// Answers the tooltip event itself and returns true, so Qt does not go on to show the widget's own
// tip. While the tooltip is inactive the event passes through unchanged.
class TTooltip::Filter : public QObject {
 public:
  explicit Filter(TTooltip *t) : t_(t) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::ToolTip && t_->active_) {
      auto *w = static_cast<QWidget *>(o);
      std::string text;
      CallHandler(w->window(), [&] { text = t_->TextFor(w); });
      auto *h = static_cast<QHelpEvent *>(e);
      if (text.empty()) QToolTip::hideText();
      else QToolTip::showText(h->globalPos(), QString::fromStdString(text), w);
      return true;
    }
    if (e->type() == QEvent::Destroy) t_->tools_.erase(static_cast<QWidget *>(o));
    return false;
  }

 private:
  TTooltip *t_;
};

TTooltip::TTooltip(TWindow *parent, bool alwaysTip) : TWindow(parent), alwaysTip_(alwaysTip) {}

TTooltip::~TTooltip() {
  for (auto &t : tools_) t.first->removeEventFilter(filter_);
  delete filter_;
}

QWidget *TTooltip::MakeWidget(QWidget *parentWidget) {
  auto *w = new QWidget(parentWidget);
  w->hide();
  // The filter is made here or in AddTool, whichever comes first, so tools can be added before the
  // window exists. The hidden widget itself shows nothing.
  if (!filter_) filter_ = new Filter(this);
  if (alwaysTip_ && parentWidget) parentWidget->window()->setAttribute(Qt::WA_AlwaysShowToolTips);
  return w;
}

void TTooltip::AddTool(QWidget *tool, TWindow *owner, const char *text) {
  if (!tool) return;
  if (!filter_) filter_ = new Filter(this);
  // LPSTR_TEXTCALLBACK is recognised by its pointer value and must never be read as a string, so
  // the test comes before any std::string is built. A null text is stored as empty and shows no
  // tip. Adding a tool again replaces its entry.
  bool onDemand = text == LPSTR_TEXTCALLBACK;
  tools_[tool] = Tool{owner, onDemand, onDemand || !text ? std::string() : std::string(text)};
  tool->installEventFilter(filter_);
}

void TTooltip::DelTool(QWidget *tool) {
  // The filter is removed only if the tool was registered, so an unknown or null pointer is
  // harmless.
  if (tools_.erase(tool)) tool->removeEventFilter(filter_);
}

bool TTooltip::HasTool(const QWidget *tool) const { return tools_.count(const_cast<QWidget *>(tool)) != 0; }

void TTooltip::Activate(bool active) { active_ = active; }

void TTooltip::RelayEvent(QEvent *) {}

std::string TTooltip::TextFor(QWidget *tool) {
  auto it = tools_.find(tool);
  if (it == tools_.end()) return {};
  if (!it->second.onDemand) return it->second.text;
  TTooltipText request;
  request.hwndFrom = GetHandle();
  // The tool's address serves as its id, so an owner with several tools can tell which one is
  // asking. The owner answers by filling in the request's text.
  request.idFrom = reinterpret_cast<std::uintptr_t>(tool);
  request.code = TTN_NEEDTEXT;
  if (TWindow *owner = it->second.owner) owner->EvNotify(0, request);
  return request.text;
}

TStatusBar::TStatusBar(TWindow *parent, TBorderStyle, unsigned, TModule *module) : TWindow(parent, {}, module) {}

QWidget *TStatusBar::MakeWidget(QWidget *parentWidget) {
  auto *w = new QWidget(parentWidget);
  auto *layout = new QHBoxLayout(w);
  layout->setContentsMargins(2, 2, 2, 2);
  label_ = new QLabel(w);
  layout->addWidget(label_, 1);
  Show();
  return w;
}

void TStatusBar::SetText(const char *text) {
  text_ = text ? text : "";
  showingHint_ = false;
  Show();
}

std::string TStatusBar::GetText() const { return text_; }

void TStatusBar::SetHintText(const char *text) {
  // Null ends the hint and uncovers the normal text, while an empty string is a hint of its own
  // and shows a blank bar. After the text "Ready" and the hint "Save", passing null shows "Ready"
  // again.
  showingHint_ = text != nullptr;
  hint_ = text ? text : "";
  Show();
}

std::string TStatusBar::GetShownText() const { return showingHint_ ? hint_ : text_; }

void TStatusBar::Show() {
  if (IsWindow() && label_) label_->setText(QString::fromStdString(GetShownText()));
}

void TStatusBar::SetMargins(int left, int right, int top, int bottom) {
  if (!IsWindow()) Create();
  // Qt takes left, top, right, bottom, which is not the order of this method's parameters.
  if (auto *l = GetHandle()->layout()) l->setContentsMargins(left, top, right, bottom);
}

QMargins TStatusBar::GetMargins() const {
  if (!IsWindow() || !GetHandle()->layout()) return {};
  return GetHandle()->layout()->contentsMargins();
}

namespace {
// Carries the mouse events of a bar's buttons to the bar, in bar
// coordinates.
class ButtonWatcher : public QObject {
 public:
  explicit ButtonWatcher(TControlBar *bar) : bar_(bar) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    auto *w = static_cast<QWidget *>(o);
    // The watcher lives with the bar's widget, which a destroyed bar
    // leaves to be deleted later, perhaps after the bar object itself:
    // the bar is asked only while the widget is still its own.
    QWidget *barWidget = qobject_cast<QWidget *>(parent());
    if (!barWidget || TWindow::FromWidget(barWidget) != bar_) return false;
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::MouseButtonPress) {
      auto *m = static_cast<QMouseEvent *>(e);
      // Events arrive in the button's coordinates, but GadgetFromPoint compares with button
      // geometry in the bar. A point at 5 in a button that starts at 40 becomes 45.
      QPoint p = w->mapTo(barWidget, m->position().toPoint());
      CallHandler(barWidget, [&] {
        if (e->type() == QEvent::MouseMove) bar_->EvMouseMove(0, p);
        else if (m->button() == Qt::LeftButton) bar_->EvLButtonDown(0x0001, p);
      });
    } else if (e->type() == QEvent::Enter) {
      // Entering a button counts as a move to its centre, which is sure to lie within that button.
      QPoint p = w->mapTo(barWidget, w->rect().center());
      CallHandler(barWidget, [&] { bar_->EvMouseMove(0, p); });
    } else if (e->type() == QEvent::Leave && o == barWidget) {
      // This point is outside every button, so the bar finds no gadget and takes the hint away.
      CallHandler(barWidget, [&] { bar_->EvMouseMove(0, QPoint(-1, -1)); });
    }
    return false;
  }

 private:
  TControlBar *bar_;
};
}  // namespace

TControlBar::TControlBar(TWindow *parent, TTileDirection direction, TModule *module)
    : TWindow(parent, {}, module), direction_(direction) {}

TControlBar::~TControlBar() { delete watcher_.data(); }

QWidget *TControlBar::MakeWidget(QWidget *parentWidget) {
  auto *bar = new QToolBar(parentWidget);
  bar->setOrientation(direction_ == Horizontal ? Qt::Horizontal : Qt::Vertical);
  bar->setMouseTracking(true);
  watcher_ = new ButtonWatcher(this);
  watcher_->setParent(bar);
  bar->installEventFilter(watcher_);
  for (QAction *a : pending_) bar->addAction(a);
  // A second pass, because widgetForAction finds a button only after its action has been added to
  // the bar. Here the actions also get the bar as parent, which then deletes them.
  for (QAction *a : pending_) {
    if (a->isSeparator()) a->setParent(bar);
    else WatchButton(bar, a);
  }
  pending_.clear();
  ApplyGadgetFont(bar);
  return bar;
}

void TControlBar::SetGadgetFont(int points, bool bold, bool italic) {
  fontPoints_ = points;
  fontBold_ = bold;
  fontItalic_ = italic;
  // Without a widget the values are only stored, and MakeWidget applies them later.
  if (QWidget *bar = GetHandle()) ApplyGadgetFont(bar);
}

void TControlBar::ApplyGadgetFont(QWidget *bar) const {
  // With no positive size set, the bar keeps its font, and bold and italic are ignored too.
  if (fontPoints_ <= 0) return;
  QFont font = bar->font();
  font.setPointSize(fontPoints_);
  font.setBold(fontBold_);
  font.setItalic(fontItalic_);
  bar->setFont(font);
}

QToolBar *TControlBar::ToolBar() const { return qobject_cast<QToolBar *>(GetHandle()); }

QAction *TControlBar::AddButton(int commandId, const QPixmap &glyph, const std::string &text) {
  auto *a = new QAction(QString::fromStdString(text));
  if (!glyph.isNull()) a->setIcon(QIcon(glyph));
  TWindow::SetActionCommand(a, commandId);
  if (QToolBar *bar = ToolBar()) {
    a->setParent(bar);
    bar->addAction(a);
    WatchButton(bar, a);
  } else {
    // Until the bar is made the action has no parent; its place in pending_ fixes its position
    // among buttons and separators.
    pending_.push_back(a);
  }
  return a;
}

void TControlBar::AddSeparator() {
  if (QToolBar *bar = ToolBar()) {
    bar->addSeparator();
    return;
  }
  // Kept in its place among the buttons until the bar is made.
  auto *a = new QAction;
  a->setSeparator(true);
  pending_.push_back(a);
}

void TControlBar::WatchButton(QToolBar *bar, QAction *a) {
  a->setParent(bar);
  if (QWidget *w = bar->widgetForAction(a)) {
    w->setMouseTracking(true);
    // The bar's own watcher is its first child of that type.
    w->installEventFilter(watcher_);
  }
}

// Null while the bar has no widget, or when no action carries the command.
QToolButton *TControlBar::ButtonFor(int commandId) const {
  QToolBar *bar = ToolBar();
  if (!bar) return nullptr;
  for (QAction *a : bar->actions())
    if (TWindow::ActionCommand(a) == commandId) return qobject_cast<QToolButton *>(bar->widgetForAction(a));
  return nullptr;
}

int TControlBar::GadgetFromPoint(const QPoint &point) const {
  QToolBar *bar = ToolBar();
  if (!bar) return 0;
  for (QAction *a : bar->actions()) {
    QWidget *w = bar->widgetForAction(a);
    // A button the toolbar has hidden for lack of room keeps a geometry, so visibility is checked
    // as well.
    if (w && w->isVisible() && w->geometry().contains(point)) return TWindow::ActionCommand(a);
  }
  return 0;
}

void TControlBar::EvMouseMove(unsigned, const QPoint &point) {
  if (hintMode_ != 2) return;
  int id = GadgetFromPoint(point);
  // Moves within the same button stop here, so the hint string is loaded once per button entered.
  // Going from button 101 to 102 clears the first hint and sets the second; going to empty space
  // gives id 0 and only clears.
  if (id == hinted_) return;
  if (hinted_ && hintTarget_) hintTarget_->SetHintText(nullptr);
  hinted_ = id;
  if (id && hintTarget_) {
    std::string hint;
    if (TModule *m = GetModule()) hint = m->LoadString(static_cast<unsigned>(id));
    hintTarget_->SetHintText(hint.c_str());
  }
}

void TControlBar::EvLButtonDown(unsigned, const QPoint &) {}
