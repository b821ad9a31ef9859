// The table page: a workbook page that shows a scenario's results as a
// table. Its column list (entry i is sheet column i + 1) lays out the
// fixed header rows (the heading, one line per row, then the units row)
// and each column's alignment, number format and width; the derived page
// writes the values. The grid is protected against editing and offers the
// table commands of its context menu: properties of a cell, column or row,
// page properties, copy, save as a workbook, show and hide, fix columns.
#pragma once

#include <string>
#include <vector>

#include "colprops.h"
#include "sswindow.h"

class TDialog;

class QVNSpreadsheetPage : public SpreadsheetPage {
 public:
  using ColProps = SpreadsheetColProps;
  using ColPropsList = std::vector<ColProps *>;
  // The property dialogs of a table page and the column dialog's Format
  // page (tablesheets.h); the program derives its own from them.
  class PagePropsDlg;
  class ColPropsDlg;
  class ColFormatPage;

  // Commands of the context menu and the workspace's menus.
  static constexpr int CM_PROPERTIESSELECTEDOBJECT = 16401;
  static constexpr int CM_PROPERTIESPAGE = 16405;
  static constexpr int CM_EDITCOPY = 24323;
  static constexpr int CM_SAVEAS = 2232;
  static constexpr int CM_SHOW = 2233;
  static constexpr int CM_HIDE = 2234;
  static constexpr int CM_FIXCOLUMNS = 2231;
  // The standard column width of the engine (1/256 of a digit).
  static constexpr int StandardWidth = 2304;
  // The header block's fill and border colours.
  static constexpr grid::Colour LightGrey = grid::RGB(192, 192, 192);
  static constexpr grid::Colour Grey = grid::RGB(128, 128, 128);

  // An empty column list, one heading line, the units of the workbook's
  // document (SI when the document keeps no choice).
  QVNSpreadsheetPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module);
  ~QVNSpreadsheetPage() override;

  // The columns (SetupColumns, the factory layout), the grid's protection
  // and fixed header rows, then Refresh.
  void SetupWindow() override;
  // Reads the document's units again and rebuilds every column; the
  // user's selection stays. Without columns the grid is emptied (it keeps
  // one blank column). Nothing to do before the grid exists.
  void Refresh() override;
  // A table-page layout named by the page's title with copies of its
  // columns; the caller owns it.
  PageLayout *CreatePageLayout() const override;

  // ---- what the derived page supplies
  // A new dialog that edits one column's copy / the working list.
  virtual TDialog *GetColPropsDlg(ColProps &props) = 0;
  virtual TDialog *GetPagePropsDlg(ColPropsList &props) = 0;
  virtual int GetHeaderRows() const = 0;
  // Writes one column's values into the data rows (column: list index).
  virtual void DisplayColumn(int column) = 0;
  // Prepares the page's columns before the grid is set up.
  virtual void SetupColumns() = 0;
  // The most heading lines of any column.
  virtual int CountHeadingLines() = 0;
  virtual void EditCellProps(int column, int row) {}
  virtual void EditRowProps(int row) {}

  // ---- columns
  // Edits a copy of a column; on OK the column takes it over and is
  // rebuilt, and editing the last column adds an empty one after it.
  virtual void EditSelectedColumn(unsigned column);
  // Edits copies of all columns; on OK they replace the page's.
  virtual void EditPageProps();
  // Rebuilds one column: cleared, headings and values written, then its
  // width fitted (when it asks for it), alignment and number format set.
  // TXOwl (18135) when the sheet cannot tell its last row.
  virtual void RefreshColumn(int column);
  // The header block of one column: heading lines, units, fill and box.
  virtual void DisplayHeadings(int column);

  void ClearColumnProperties();
  // The page owns what it is given.
  void AppendColumnProperties(ColProps *props);
  void RemoveColumnProperties(int column);
  const ColPropsList &GetColumnProperties() const { return columns_; }
  // Writes a text into the last header row of a column.
  void AppendHeading(int column, const std::string &text);
  // After the last column of the sheet only: appends an empty copy of the
  // first column and widens the sheet.
  void AddNewColumn(unsigned column);
  // Borders of one cell (sheet row and column).
  void SetBorders(int row, int column, bool left, bool right, bool top, bool bottom);
  // Replaces to's entries (deleted) with copies of from's.
  static void CloneProps(const ColPropsList &from, ColPropsList &to);
  // A column's number format for its decimal places: "[BLACK]0;[RED]-0;
  // [BLACK]0" for none, "[BLACK]0.00;[RED]-0.00;[BLACK]0.00" for two, with
  // "." whatever the desktop's locale; more than six places count as six.
  static std::string ColumnFormat(unsigned precision);

  bool UsesSIUnits() const { return si_; }
  int GetHeadingLines() const { return headingLines_; }

  // ---- commands
  // Writes the table as an .xlsx workbook chosen in a file dialog; a failed
  // write is reported with the path.
  void CmSaveAs();
  void CmEditCopy();
  void CeEditCopy(TCommandEnabler &ce);
  void CmPropertiesSelectedObject();
  void CePropertiesSelectedObject(TCommandEnabler &ce);
  void CmPropertiesPage() { EditPageProps(); }
  void CmFixColumns();
  void CeFixColumns(TCommandEnabler &ce);
  void CmHide();
  void CmShow();
  void CeShowOrHide(TCommandEnabler &ce);

 protected:
  // The first selection range: whole columns have first row 0, whole rows
  // first column 0.
  grid::Range Selection() const;
  void SetSelection(const grid::Range &r);

 private:
  // What the selection is for the properties command.
  enum class Picked { Cell, Column, Row, Other };
  Picked PickedBySelection(const grid::Range &r) const;
  void ReadUnits();

  bool si_ = true;
  ColPropsList columns_;
  int headingLines_ = 1;
};
