// The tab strip of the tabbed property dialogs: a child window drawn
// entirely by itself through a DC, one tab per page, the pages kept as its
// own child windows in the area below the tabs. One scrolling row with two
// arrows, or stacked rows whose selected row moves to the front; tabs as
// wide as their texts or fixed, optionally stretched to fill each row;
// one- or two-line texts; mnemonics ("&" marks one, "&&" stands for
// itself); hidden disabled tabs.
//
// Widths, rows, scrolling and hit tests are computed on a measuring DC
// (the screen's unless another surface is given), so they can be worked
// out without a display.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls.h"
#include "dc.h"
#include "gdi.h"

class QSPropertyDialog;
class QSPropertyPage;

namespace Tab {
// The style of a strip and its dialog: a set of flag bits.
class Style {
 public:
  constexpr Style(std::uint32_t bits = 0) : bits_(bits) {}
  constexpr operator std::uint32_t() const { return bits_; }
  constexpr bool Has(std::uint32_t flag) const { return (bits_ & flag) == flag && flag != 0; }

 private:
  std::uint32_t bits_;
};
inline constexpr std::uint32_t SingleHeight = 0, VariableWidth = 0, DoubleHeight = 0x1, FixedWidth = 0x2,
                               ColorActive = 0x4, Collapsing = 0x8, Justified = 0x10, Stacked = 0x20,
                               AllowDupPages = 0x40, CreateOnDemand = 0x80, WideMargins = 0x100,
                               AutoTabResize = 0x200, ButtonsOnRight = 0x400, UseSmallFont = 0x800,
                               SaveOnClosePage = 0x1000, NoMDIClose = 0x2000, WizardFrame = 0x4000,
                               UseTabBitmaps = 0x8000, CentreDialog = 0x10000;
}  // namespace Tab

// One tab: its text, the page it shows (not owned), its width, whether
// it is enabled.
struct QSPropertyEntry {
  QSPropertyEntry() = default;
  QSPropertyEntry(const std::string &t, QSPropertyPage *p, bool e) : text(t), page(p), enabled(e) {}
  bool operator==(const QSPropertyEntry &) const { return false; }
  std::string text;
  QSPropertyPage *page = nullptr;
  int width = 0;
  bool enabled = false;
};

class QSPropertyTab : public TControl {
 public:
  static constexpr int ControlId = 29000;
  // The side of the scroll arrows.
  static constexpr int ArrowSize = 16;

  QSPropertyTab(TWindow *parent, Tab::Style style, int resId);
  ~QSPropertyTab() override;

  // Measures on surfaces that the factory makes (tests give recording
  // surfaces with fixed metrics); recomputes the text and tab heights.
  void SetMeasuringSurface(std::function<std::unique_ptr<TDCSurface>()> factory);

  void Add(const char *text, QSPropertyPage *page, bool enabled);
  void SetupWindow() override;
  void DestroyPages();
  bool SavePageData();
  bool CheckCanClose();
  bool SelectTab(int tab);
  bool SelectNext(int step);
  bool SelectTabByKey(char key);
  void EnableTab(int tab, bool enable);
  bool IsTabEnabled(int tab) const;
  bool IsTabSelected(int tab) const { return tab == selected; }
  bool IsTabVisible(int tab) const;
  std::string GetTabText(int tab) const;
  void SetTabText(int tab, const char *text);
  void SetActiveColor(TColor color);
  void SetFixedTabWidth(int width);
  void SetWideMarginWidth(int width);
  void TabColorChange();

  bool GetTabRect(TRect &rect, int tab, int first = -1) const;
  int GetTabRow(int tab) const;
  void SetRect(TRect &rect, int position) const;
  void GetScrollRect(TRect &rect, int which) const;
  int GetMouseTab(const TPoint &point) const;
  int GetLastTab(bool limited) const;
  int CalcTabWidth(TDC &dc, int tab);
  void CalculateBasicTabWidths();
  void CalculateTabWidths();
  void ReassessTabWidths();
  bool AdjustOrigin(int tab);
  void NextOrigin(int step);
  bool AssessScroll();
  void RedrawDialogs();
  void SetPageFocus(bool focus);
  void SelectFirstControl();

  void Paint(TDC &dc, bool erase, const TRect &rect);
  void DrawTabs(TDC &dc);
  void DrawStackedTabs(TDC &dc);
  void DrawTab(TDC &dc, int &x, int tab, int y, bool front);

  // The strip's client size changed (the widget's resize, or a test).
  void EvSize(const TSize &size);
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvKeyDown(int key, unsigned modifiers) override;

  // State, for the dialog and for tests.
  int GetSelected() const { return selected; }
  int GetEntryCount() const { return static_cast<int>(entries.size()); }
  const QSPropertyEntry &GetEntry(int tab) const { return entries.at(static_cast<std::size_t>(tab)); }
  QSPropertyPage *GetPage(int tab) const;
  Tab::Style GetStyle() const { return style; }
  int GetTabHeight() const { return tabHeight; }
  int GetTextHeight() const { return textHeight; }
  int GetRowCount() const { return rowCount; }
  int GetOrigin() const { return origin; }
  bool CanScrollLeft() const { return canScrollLeft; }
  bool CanScrollRight() const { return canScrollRight; }
  int GetTabLimit() const { return tabLimit; }
  const TRect &GetPageRect() const { return pageRect; }
  // The tabs of the row at display position p (0: the front row).
  std::pair<int, int> GetRowAt(int p) const;
  TSize GetClientSize() const { return client; }
  // Strips a text of its mnemonic marks ("&&" stays one "&").
  static std::string DisplayText(const std::string &text);
  // Where the mnemonic stands in DisplayText of a text; npos for none.
  static std::size_t MnemonicIndex(const std::string &text);
  // The image strip of UseTabBitmaps (one image per tab, side by side),
  // or null: without the style, or when the bitmap cannot be had.
  const TBitmap *GetTabImages() const { return tabImages.get(); }
  // The width of one tab's image; 0 without images.
  int TabImageWidth() const;
  // One scroll arrow as a picture: left (which 0) or right (1), active or
  // greyed, at the arrows' size.
  TBitmap ArrowPicture(int which, bool active) const;
  // The mnemonic of a text, upper case; 0 for none.
  static char Mnemonic(const std::string &text);

 protected:
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

 private:
  std::unique_ptr<TDC> MeasuringDC() const;
  void MeasureText();
  QSPropertyDialog *Dialog() const;
  void CreatePage(QSPropertyPage *page);

  std::vector<QSPropertyEntry> entries;
  std::unique_ptr<TFont> font;
  std::unique_ptr<TFont> selectedFont;
  TColor activeColor = TColor::Black;
  int selected = 0;
  Tab::Style style;
  int tabHeight = 0;
  int textHeight = 0;
  int fixedWidth = 64;
  int wideMarginWidth = 6;
  TRect pageRect;
  int rowCount = 1;
  std::vector<std::pair<int, int>> rows;  // in the order the rows were filled
  std::vector<int> rowOrder;              // display position -> row
  int origin = 0;
  bool canScrollLeft = false, canScrollRight = false;
  int tabLimit = 0;
  TColor highlightColor, faceColor, shadowColor, frameColor;
  int lastSelected = -1;
  TSize client;
  std::function<std::unique_ptr<TDCSurface>()> measuring_;
  std::unique_ptr<TBitmap> tabImages;
};
