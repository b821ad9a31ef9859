#include "tipbars.h"

#include <QWidget>
#include <cstring>

namespace {
bool tipBarMouseMove = false;
char hintBuffer[TTipStatusBar::HintBufferSize];

// Sets the flag around the class library's mouse-move handling; never
// leaves it set, whatever the handling throws.
struct FlagScope {
  FlagScope() { tipBarMouseMove = true; }
  ~FlagScope() { tipBarMouseMove = false; }
};
}  // namespace

bool TTipStatusBar::TipBarMouseMove() { return tipBarMouseMove; }

TTipControlBar::TTipControlBar(QSTooltip &tooltip, TWindow *parent, TTileDirection direction, TModule *module)
    : TControlBar(parent, direction, module), tooltip_(tooltip) {
  SetHintMode(2);
}

void TTipControlBar::EvMouseMove(unsigned modKeys, const QPoint &point) {
  if (!GadgetHasCapture() && !GadgetFromPoint(point)) tooltip_.SetCaption(nullptr);
  FlagScope flag;
  TControlBar::EvMouseMove(modKeys, point);
}

void TTipControlBar::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  tooltip_.SetCaption(nullptr);
  TControlBar::EvLButtonDown(modKeys, point);
}

TTipStatusBar::TTipStatusBar(QSTooltip &tooltip, TWindow *parent, TBorderStyle style, unsigned modeIndicators,
                             TModule *module)
    : TStatusBar(parent, style, modeIndicators, module), tooltip_(tooltip) {}

void TTipStatusBar::UseTips() {
  tips_ = 1;
  if (IsHorizontal()) SetMargins(6, 6, 2, 2);
}

void TTipStatusBar::SetStatusText(const char *text) { SetText(text); }

void TTipStatusBar::SetHintText(const char *text) {
  if (!text) {
    tooltip_.SetCaption(nullptr);
    if (tips_) SetStatusText(nullptr);
    else TStatusBar::SetHintText(nullptr);
    return;
  }
  // A hint longer than the buffer is cut to fit.
  std::strncpy(hintBuffer, text, sizeof hintBuffer - 1);
  hintBuffer[sizeof hintBuffer - 1] = 0;
  const char *tip = "";
  if (char *lf = std::strchr(hintBuffer, '\n')) {
    *lf = 0;
    tip = lf + 1;
  }
  if (tipBarMouseMove) tooltip_.SetCaption(tip);
  if (tips_) SetStatusText(hintBuffer);
  else TStatusBar::SetHintText(hintBuffer);
}

void TTipStatusBar::EvMouseMove(unsigned modKeys, const QPoint &point) {
  if (tips_) {
    // As a tip bar: the tooltip goes only when the mouse is over none of
    // the bar's gadgets (its text gadget, say), on its margins.
    if (!IsWindow() || !GetHandle()->childAt(point)) tooltip_.SetCaption(nullptr);
    FlagScope flag;
    TStatusBar::EvMouseMove(modKeys, point);
  } else {
    TStatusBar::EvMouseMove(modKeys, point);
  }
}

void TTipStatusBar::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  if (tips_) tooltip_.SetCaption(nullptr);
  TStatusBar::EvLButtonDown(modKeys, point);
}
