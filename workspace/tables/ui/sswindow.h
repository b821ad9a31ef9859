// The spreadsheet window and page: a window that owns one sheet of the
// spreadsheet engine and shows it in the engine's view; the grid of the
// table pages with the table context menu on the right button; and a
// workbook page filled by one such grid.
#pragma once

#include "ssapi.h"
#include "workbook.h"

namespace grid {
class SheetView;
}

class TSSWindow : public TWindow {
 public:
  // The engine's event of a click into the grid: the window takes the focus.
  static constexpr unsigned EV_CLICK = 0x40B;
  // The engine's own range of event codes.
  static constexpr unsigned FirstEvent = 0x400, LastEvent = 0x418;

  // No sheet until the window is created.
  TSSWindow(TWindow *parent, const char *title, TModule *module);
  // Destroys the window, then the sheet.
  ~TSSWindow() override;

  // Makes the sheet (SSNew, SSInitTable) and then the window; when the
  // engine refuses the sheet, no window is made and the answer is false.
  bool Create() override;

  // The sheet's handle, null while there is none; 1 when this window made
  // its sheet.
  HSS GetSheetHandle() const { return handle_; }
  int IsSheetCreated() const { return created_; }
  grid::SheetView *GetView() const;

  // The procedure the sheet's events go to. Codes outside 0x400-0x418 have
  // nothing to do here (answer 0); an event for a window that no longer
  // exists does nothing; 0x40B gives the window the focus.
  static long SSWndDefWindowProc(void *window, unsigned int msg, unsigned int wParam, long lParam);

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  int created_ = 0;
  HSS handle_ = nullptr;
};

class Spreadsheet : public TSSWindow {
 public:
  // Context menu 250 of idelib.
  static constexpr int PopupMenu = 250;

  Spreadsheet(TWindow *parent, const char *title, TModule *module);
  // Shows the table context menu at a point of the window,
  // owned by the application's main window (this window without one). The
  // selection does not move.
  void EvRButtonDown(unsigned modKeys, const TPoint &point);

 protected:
  bool PreProcessMsg(QEvent *event) override;
};

class SpreadsheetPage : public WorkbookPage {
 public:
  SpreadsheetPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module);
  ~SpreadsheetPage() override;

  // The workbook page's set-up, then the grid shows its selection and paints.
  void SetupWindow() override;
  // Commands of the workbook go to the grid.
  TWindow *GetCommandTarget() override { return spreadsheet_; }

  Spreadsheet *GetSpreadsheet() const { return spreadsheet_; }
  HSS GetSheetHandle() const { return spreadsheet_->GetSheetHandle(); }
  // Clears every used cell with a clear kind (1 values, 2 formats, 3 both);
  // TXOwl (18135) when the sheet cannot tell its last row or column.
  void ClearAll(int kind);
  // Gives the keyboard focus to the grid.
  void FocusGrid();

 protected:
  // Resizing fills the page with the grid; the page's focus goes to it.
  bool PreProcessMsg(QEvent *event) override;
  // The text of idelib's 18135.
  static std::string LastRowOrColumnError();

 private:
  void FitGrid();
  Spreadsheet *spreadsheet_;
};
