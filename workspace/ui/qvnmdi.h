// The workspace's main window: the frame, its MDI client and the child
// window of each view.
//
// The frame supplies the tooltips of tool buttons from the program's
// command strings ("hint\ntooltip") and destroys the stockyard windows
// before the application closes. (Whole flyouts of its menus are enabled
// by the window layer: a flyout answers to the enabler of the id one below
// its first entry's.)
//
// The client paints the logo behind the document windows, shows the
// splash box at start-up (unless "\Startup\SplashScreen" says no), takes
// files dropped from the desktop, posts the start-up command, and arranges
// its children with the left third kept for stockyard windows
// (mdiarrange.h).
//
// A child adopts its view's tool bar, docks it while the child is active
// and remembers where the user left it, activates itself on a right
// click, and lifts its size limits while a print or preview runs.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "gdi.h"
#include "mdi.h"
#include "mdiarrange.h"

class LogoWindow;
class QVNMDIClient;

// A tooltip's request for the text of a tool button's command.
class TTooltipEnabler : public TCommandEnabler {
 public:
  explicit TTooltipEnabler(int id) : TCommandEnabler(id) {}
  void SetText(const std::string &text) override {
    TCommandEnabler::SetText(text);
    text_ = text;
  }
  const std::string &GetText() const { return text_; }

 private:
  std::string text_;
};

class QVNMDIFrame : public TDecoratedMDIFrame {
 public:
  QVNMDIFrame(const std::string &title, TResId menuResId, QVNMDIClient &client, bool trackMenuSelection = false,
              TModule *module = nullptr);

  // A tooltip request takes the text after the newline of the command's
  // string in the frame's module; otherwise the usual route.
  void EvCommandEnable(TCommandEnabler &ce) override;
  // The tooltip of a command's tool button, or empty for none.
  std::string TooltipText(int id);
  // Gives every button of the bar its tooltip.
  void ApplyTooltips(TControlBar &bar);
  // Asks the application; when it agrees, writes the settings still kept
  // to be written (telling a loss in a box), then the stockyard windows
  // go, then the frame closes.
  void EvClose() override;
  // The logo's palette: the displays have none, so never changed.
  bool EvQueryNewPalette();
};

class QVNMDIClient : public TMDIClient {
 public:
  static constexpr int CM_STARTUP = 16754;

  QVNMDIClient();
  ~QVNMDIClient() override;

  // Splash box, drops, the posted start-up command.
  void SetupWindow() override;
  void TileChildren(int how = 0) override;
  void CascadeChildren() override { Cascade(false, nullptr); }
  void ArrangeIcons() override;
  // A child minimised by itself takes the place its icon had before when
  // that is free, else the next free place of the rows of icons that
  // ArrangeIcons lays out.
  void PlaceIcon(TMDIChild &child) override;
  // The icons laid out anew by the toolkit go back to their rows at the
  // client's lower edge as it is now, each in its column while the rows
  // still have the columns of all; else the rows wrap: every icon takes the
  // next free place, in the order they stood, as ArrangeIcons fills them.
  void EvIconsLaidOut() override;
  // Cascades the other windows; leaveStockyards keeps the stockyard
  // windows behind, top (may be null) comes to the top afterwards.
  virtual void Cascade(bool leaveStockyards, TWindow *top);

  // Dropped files go on to the frame's application.
  void EvDropFiles(const std::vector<TDropFile> &files) override;
  void EvSize(const TSize &size) override;
  // Centres the logo in the frame's whole client area.
  void EvMoveLogo();

  // The area the arrangements use (the client's inner area, from the
  // origin).
  TRect GetAdjustedClientRect() const;
  // The children as the arrangement sees them, in the client's order.
  std::vector<MDIArrange::Child> CountChildren() const;
  // The window system's sizes for the arrangements.
  virtual MDIArrange::Metrics GetMetrics() const;

  LogoWindow *GetLogoWindow() const { return logoWindow_; }
  // Shows the splash box (modal, closes itself); virtual for tests.
  virtual void RunSplash();

  // While true, every new child asks for a cascade of all children.
  bool cascadeNewChildren = true;

 private:
  // Places a minimised child's icon: at own when that is a free place of
  // the rows of icons, else at the next free place.
  void PlaceIcon(TMDIChild &child, const std::optional<TPoint> &own);

  std::unique_ptr<TDib> logoBitmap_;
  LogoWindow *logoWindow_ = nullptr;
  // The client's size when the icons were last given their places.
  TSize iconArea_;
};

class QVNMDIChild : public TMDIChild {
 public:
  QVNMDIChild(TMDIClient &parent, const char *title, TWindow *clientWnd, bool shrinkToClient = false,
              TModule *module = nullptr);
  ~QVNMDIChild() override;

  void SetupWindow() override;
  bool PreProcessMsg(QEvent *event) override;
  // The window that commands go to: the view's choice, else the view.
  TWindow *GetCommandTarget() override;
  void EvMDIActivate(bool activated) override;
  void EvGetMinMaxInfo(MinMaxInfo &info) override;
  // Docks the tool bar (show, with the application's switch on) or takes
  // it out, remembering where it was.
  void DisplayToolbar(bool show);

  // Whether the client window is a stockyard: set by whoever makes the
  // child for a stockyard view.
  void SetStockyard(bool stockyard) { stockyard_ = stockyard; }
  bool IsStockyard() const { return stockyard_; }

  TControlBar *GetToolbar() const { return toolbar_; }
  TAbsLocation GetDockLocation() const { return dockLocation_; }
  const TPoint &GetFloatingPosition() const { return floatingPos_; }

 protected:
  // The view's window went: the frame goes with it (taking the view's bar
  // out of the frame first) and forgets the bar, which was the view's.
  void EvChildDestroyed(TWindow &child, bool deleted) override;

 private:
  TControlBar *toolbar_ = nullptr;
  TAbsLocation dockLocation_ = alTop;
  TPoint floatingPos_;
  bool stockyard_ = false;
};
