// Tooltips of controls, the status bar and the tool bar (control bar).
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QPixmap>
#include <QPointer>

#include "window.h"

class QLabel;
class QToolBar;
class QToolButton;

// Text of a tool that is asked of its owner when needed (TTN_NEEDTEXT).
inline const char *const LPSTR_TEXTCALLBACK = reinterpret_cast<const char *>(static_cast<std::intptr_t>(-1));

// The tooltip control of a window: tools are controls registered by their
// window handle with a fixed text or with text on demand, asked of the
// tool's owner window through EvNotify with a TTooltipText whose idFrom is
// the tool's handle.
class TTooltip : public TWindow {
 public:
  // alwaysTip: tips show even while the window is not active.
  TTooltip(TWindow *parent, bool alwaysTip = true);
  ~TTooltip() override;

  // text: a fixed text, or LPSTR_TEXTCALLBACK for text on demand.
  void AddTool(QWidget *tool, TWindow *owner, const char *text);
  void DelTool(QWidget *tool);
  int GetToolCount() const { return static_cast<int>(tools_.size()); }
  bool HasTool(const QWidget *tool) const;
  void Activate(bool active = true);
  bool IsActive() const { return active_; }
  bool AlwaysTip() const { return alwaysTip_; }
  // Hands an event of the owner to the tooltip; Qt times tips itself, so
  // nothing needs doing.
  void RelayEvent(QEvent *event);
  // The text that the tip of a tool shows (asked of the owner when on
  // demand); empty for no tip.
  std::string TextFor(QWidget *tool);

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  class Filter;
  struct Tool {
    TWindow *owner;
    bool onDemand;
    std::string text;
  };
  bool alwaysTip_;
  bool active_ = false;
  std::map<QWidget *, Tool> tools_;
  Filter *filter_ = nullptr;
};

// The status bar: a default text gadget that shows the status text and,
// while there is one, the hint of the command under the mouse.
class TStatusBar : public TWindow {
 public:
  enum TBorderStyle { None, Plain, Raised, Recessed, Embossed };
  TStatusBar(TWindow *parent, TBorderStyle style = Recessed, unsigned modeIndicators = 0, TModule *module = nullptr);

  // The text of the default text gadget.
  void SetText(const char *text);
  std::string GetText() const;
  // Shows a hint in place of the text; null brings the text back.
  virtual void SetHintText(const char *text);
  std::string GetShownText() const;
  // Margins around the gadgets, in border units (pixels).
  void SetMargins(int left, int right, int top, int bottom);
  QMargins GetMargins() const;
  bool IsHorizontal() const { return true; }

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  std::string text_;
  std::string hint_;
  bool showingHint_ = false;
  void Show();
  QLabel *label_ = nullptr;
};

// A tool bar of command buttons. With hint mode 2 the hint of the button
// under the mouse (the module's string of its command id) goes to the hint
// target as soon as the mouse enters the button, and null when it leaves.
class TControlBar : public TWindow {
 public:
  enum TTileDirection { Horizontal, Vertical };
  TControlBar(TWindow *parent, TTileDirection direction = Horizontal, TModule *module = nullptr);
  // Stops watching the bar's widget before the window goes: the toolkit
  // still sends it events (the mouse leaving) while it is deleted.
  ~TControlBar() override;

  // Adds a command button; a null glyph shows the command's text.
  QAction *AddButton(int commandId, const QPixmap &glyph, const std::string &text = {});
  void AddSeparator();
  QToolBar *ToolBar() const;
  QToolButton *ButtonFor(int commandId) const;
  // 0: hints while pressed; 2: hints when the mouse enters a button.
  void SetHintMode(int mode) { hintMode_ = mode; }
  int GetHintMode() const { return hintMode_; }
  void SetHintTarget(TStatusBar *target) { hintTarget_ = target; }
  // The gadgets' font: its size in points, bold or not, italic or not
  // (without one the bar keeps the system's font).
  void SetGadgetFont(int points, bool bold = false, bool italic = false);
  // The command id of the button at a point of the bar, or 0.
  int GadgetFromPoint(const QPoint &point) const;
  bool GadgetHasCapture() const { return false; }
  // The bar's mouse handling: hints on entering and leaving buttons.
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  void WatchButton(QToolBar *bar, QAction *action);
  void ApplyGadgetFont(QWidget *bar) const;
  TTileDirection direction_;
  int fontPoints_ = 0;  // 0: the system's font
  bool fontBold_ = false, fontItalic_ = false;
  int hintMode_ = 0;
  int hinted_ = 0;
  TStatusBar *hintTarget_ = nullptr;
  std::vector<QAction *> pending_;
  QPointer<QObject> watcher_;
};
