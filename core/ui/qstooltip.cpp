/*
 * Runs a tooltip as a cycle of hide, wait and show. SetCaption stores and measures the text and
 * starts a timer; EvTimer ends that wait and ShowNow places the window by the pointer's position
 * at that moment. The file-level pointer to the latest tooltip lets an application-wide key filter
 * clear its caption, and the time of the last hide decides how long the next wait is. TipRect and
 * Paint share one geometry: what the first adds for a shadow, the second takes off again before
 * drawing the box.
 */
#include "qstooltip.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include "barrier.h"
#include "uiconst.h"

namespace {
QSTooltip *current = nullptr;
// Zero means that no hide is on record, so the next caption waits the long delay.
std::uint64_t lastHide = 0;
}  // namespace

// A steady clock keeps the interval since the last hide unaffected by changes to the system time.
std::function<std::uint64_t()> QSTooltip::TickCount = [] {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
};

TToolTipFont::TToolTipFont() : font_(QStringLiteral("MS Sans Serif")) {
  // A character height of 9 logical units, in pixels.
  font_.setPixelSize(9);
  font_.setWeight(QFont::Normal);
  font_.setItalic(false);
  font_.setUnderline(false);
  font_.setStrikeOut(false);
}

// Every key pressed anywhere in the program hides the tip.
class QSTooltip::KeyHook : public QObject {
 public:
  bool eventFilter(QObject *, QEvent *e) override {
    // Clearing the caption also cancels a tip that is still waiting for its timer.
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease || e->type() == QEvent::ShortcutOverride) &&
        current) {
      QSTooltip *tip = current;
      CallHandler(nullptr, [tip] { tip->SetCaption(nullptr); });
    }
    // False lets the key travel on to the widget it was meant for.
    return false;
  }
};

QSTooltip::QSTooltip(Tip::Style style, TToolTipFont *font)
    : TWindow(nullptr), style_(style), font_(font ? font : new TToolTipFont) {
  Attr.Style = WS_POPUP;
  Attr.ExStyle = 0x00000088;  // topmost, tool window
  hook_ = std::make_unique<KeyHook>();
  // The application object must already exist here.
  qApp->installEventFilter(hook_.get());
  current = this;
  lastHide = 0;
  // Comes last because MakeWidget, called while the window is made, reads font_.
  Create();
}

QSTooltip::~QSTooltip() {
  KillTipTimer();
  if (qApp) qApp->removeEventFilter(hook_.get());
  // A tooltip made later may have taken over the pointer, which must then stay.
  if (current == this) current = nullptr;
  if (IsWindow()) {
    QWidget *w = GetHandle();
    DetachWidget();
    delete w;
  }
}

QSTooltip *QSTooltip::Current() { return current; }

QWidget *QSTooltip::MakeWidget(QWidget *) {
  QWidget *w = TWindow::MakeWidget(nullptr);
  w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                    Qt::WindowDoesNotAcceptFocus);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  // Mouse events pass through the tip to whatever lies beneath it.
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFocusPolicy(Qt::NoFocus);
  w->setFont(font_->GetFont());
  w->hide();
  return w;
}

bool QSTooltip::IsShown() const { return IsWindow() && GetHandle()->isVisible(); }

void QSTooltip::KillTipTimer() {
  if (timer_) {
    KillTimer(TimerId);
    timer_ = 0;
    pendingDelay_ = 0;
  }
}

void QSTooltip::SetCaption(const char *text) {
  text_ = text ? text : "";
  TWindow::SetCaption(text_);
  if (text_.empty()) {
    KillTipTimer();
    if (IsWindow()) GetHandle()->hide();
    lastHide = TickCount();
    return;
  }
  std::uint64_t now = TickCount();
  QFontMetrics fm(font_->GetFont());
  QString s = QString::fromStdString(text_);
  // The box is the text plus a margin: a text 60 wide and 11 high gives 65 by 15.
  extent_ = QSize(fm.horizontalAdvance(s) + 5, fm.height() + 4);
  if (IsWindow()) GetHandle()->hide();
  // A caption that follows a hide within the same tick of the system's
  // counter (the pointer moving straight from one button to the next)
  // shows sooner. That counter ticks every 16 ms or so; a millisecond
  // clock is read with the same granularity.
  pendingDelay_ = lastHide != 0 && now >= lastHide && now - lastHide < TickGranularity ? ShortDelay : LongDelay;
  timer_ = SetTimer(TimerId, static_cast<unsigned>(pendingDelay_));
  if (!timer_) pendingDelay_ = 0;
  // Uses up the recorded hide. With a hide at 1000, a caption at 1010 waits 150 ms and one at 1016
  // waits 600.
  lastHide = 0;
}

void QSTooltip::EvTimer(unsigned) {
  if (!timer_) return;
  // Stopping the timer first makes the wait one-shot and leaves IsPending false once the tip is
  // up.
  KillTipTimer();
  ShowNow();
}

void QSTooltip::ShowNow() {
  PositionTip();
  ShowWindow(SW_SHOWNA);
  UpdateWindow();
}

QRect QSTooltip::TipRect(Tip::Style style, QSize extent, QPoint cursor, QSize screen) {
  // Left, top, right and bottom as the window system counts them (right
  // and bottom outside).
  int l = cursor.x() - 2, t = cursor.y() + 22;
  int r = l + extent.width(), b = t + extent.height();
  if (style & Tip::Rounded) {
    --l;
    --t;
    ++r;
    ++b;
  }
  // Both corrections keep the width and leave 2 pixels to the edge: on a screen 1024 wide, 998 to
  // 1048 becomes 972 to 1022.
  if (l < 0) {
    r += 2 - l;
    l = 2;
  } else if (r > screen.width()) {
    l -= r - (screen.width() - 2);
    r = screen.width() - 2;
  }
  if (b > screen.height()) {
    // Moves the top from 22 below the pointer to 20 above it.
    t -= 42;
    b -= 42;
  }
  // Added after the edge checks, so a shadow doesn't change where the box itself lands.
  if (style & Tip::Shadow) {
    r += 4;
    b += 4;
  }
  return QRect(QPoint(l, t), QSize(r - l, b - t));
}

void QSTooltip::PositionTip() {
  QScreen *screen = QGuiApplication::primaryScreen();
  QSize size = screen ? screen->geometry().size() : QSize(1024, 768);
  QRect r = TipRect(style_, extent_, QCursor::pos(), size);
  if (IsWindow()) GetHandle()->setGeometry(r);
}

void QSTooltip::Paint(QPainter &p, bool, const QRect &) {
  QRect r = GetClientRect();
  // Right and bottom just outside, as the box's outline is drawn.
  int l = 0, t = 0, rr = r.width(), b = r.height();
  if (style_ & Tip::Shadow) {
    rr -= 2;
    b -= 2;
    // In a client area 54 wide the shadow covers columns 2 to 53, and the box rectangle below gets
    // 0 to 49.
    QRect shadow(QPoint(l + 2, t + 2), QPoint(rr + 1, b + 1));
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(QColor(0x80, 0x80, 0x80), Qt::Dense4Pattern));
    if (style_ & Tip::Rounded) {
      int h = (b - t) / 2;
      p.drawRoundedRect(shadow, h / 2.0, h / 2.0);
    } else {
      p.drawRect(shadow);
    }
    rr -= 2;
    b -= 2;
  }
  QRect box(QPoint(l, t), QPoint(rr - 1, b - 1));
  p.setPen(QPen(QApplication::palette().color(QPalette::WindowText), 1));
  p.setBrush(QColor(255, 255, 128));
  if (style_ & Tip::Rounded) {
    // A radius of half the height turns the short sides into half circles.
    int h = (b - t) / 2;
    p.drawRoundedRect(box, h / 2.0, h / 2.0);
  } else {
    p.drawRect(box);
  }
  // At most 49 characters are drawn, centred in the box.
  QString s = QString::fromStdString(text_).left(49);
  p.setFont(font_->GetFont());
  p.setPen(Qt::black);
  p.drawText(QRect(QPoint(l, t), QPoint(rr - 1, b - 1)), Qt::AlignCenter | Qt::TextSingleLine, s);
}
