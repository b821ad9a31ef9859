// A tool bar whose buttons show the program's tooltip, and a status bar
// that splits each hint into the part it shows itself and the part it
// hands to the tooltip. Hints are "status part\ntooltip part".
#pragma once

#include "gadgets.h"
#include "qstooltip.h"

class TTipControlBar : public TControlBar {
 public:
  TTipControlBar(QSTooltip &tooltip, TWindow *parent, TTileDirection direction = Horizontal,
                 TModule *module = nullptr);
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;

 private:
  QSTooltip &tooltip_;
};

class TTipStatusBar : public TStatusBar {
 public:
  TTipStatusBar(QSTooltip &tooltip, TWindow *parent, TBorderStyle style = Recessed, unsigned modeIndicators = 0,
                TModule *module = nullptr);
  // Tips mode: status parts go to the default text gadget, the bar's own
  // mouse moves and clicks drive the tooltip; sets the margins.
  void UseTips();
  bool TipsMode() const { return tips_ != 0; }
  void SetHintText(const char *text) override;
  virtual void SetStatusText(const char *text);
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;

  // Whether a tip bar's mouse-move handling is running (hints then come
  // from the mouse over a tip bar, not from a menu).
  static bool TipBarMouseMove();
  static constexpr int HintBufferSize = 128;

 private:
  friend class TTipControlBar;
  QSTooltip &tooltip_;
  int tips_ = 0;
};
