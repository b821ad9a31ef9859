// The program's own delayed tooltip: a small topmost window that never
// takes the focus and shows one line of text in a light yellow box just
// below the mouse pointer, a moment after SetCaption asks for it. Every
// key pressed in the program hides it.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

#include "window.h"

namespace Tip {
enum Style { Plain = 0, Rounded = 1, Shadow = 2 };
}

// The tooltip's font: "MS Sans Serif", a character height of 9 units,
// normal weight.
class TToolTipFont {
 public:
  TToolTipFont();
  const QFont &GetFont() const { return font_; }

 private:
  QFont font_;
};

class QSTooltip : public TWindow {
 public:
  // The tooltip takes ownership of the font; makes its window at once,
  // hidden, and becomes the process's current tooltip.
  QSTooltip(Tip::Style style, TToolTipFont *font);
  ~QSTooltip() override;

  // A text hides the tip and shows it with the new text after the delay;
  // null or "" hides it at once with nothing pending.
  void SetCaption(const char *text);
  void KillTipTimer();
  void ShowNow();
  void EvTimer(unsigned id) override;

  bool IsPending() const { return timer_ != 0; }
  bool IsShown() const;
  // The delay of the show now pending, in milliseconds (0 for none).
  int PendingDelay() const { return pendingDelay_; }
  QSize GetExtent() const { return extent_; }
  Tip::Style GetStyle() const { return style_; }
  std::string GetText() const { return text_; }

  // The window rectangle for a text box of extent with the pointer at
  // cursor on a screen of the given size.
  static QRect TipRect(Tip::Style style, QSize extent, QPoint cursor, QSize screen);

  // The process's current tooltip, or null.
  static QSTooltip *Current();
  // The tick counter (milliseconds); tests replace it.
  static std::function<std::uint64_t()> TickCount;

  static constexpr unsigned TimerId = 1000;
  static constexpr int ShortDelay = 150;
  static constexpr int LongDelay = 600;
  static constexpr std::uint64_t TickGranularity = 16;

  void Paint(QPainter &painter, bool erase, const QRect &rect) override;

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  class KeyHook;
  void PositionTip();
  unsigned timer_ = 0;
  int pendingDelay_ = 0;
  QSize extent_;
  Tip::Style style_;
  std::unique_ptr<TToolTipFont> font_;
  std::string text_;
  std::unique_ptr<KeyHook> hook_;
};
