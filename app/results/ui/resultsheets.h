// The property dialogs of a result table and their pages: the column
// dialog ("Show": which quantity one column shows, and on which side of
// the wall) and the page dialog ("Show": which quantities the table shows
// at all, per side; "Order": the order of the columns).
//
// A side is shown as check bits: side 0 (retained) as bit 0, side 1
// (excavated) as bit 1, side 2 (nett) as bit 2, side 3 (none) as bit 0.
// The left check box is bit 0, the right one bit 1.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "category.h"
#include "controls.h"
#include "propsheet.h"
#include "resulttable.h"
#include "smallctl.h"
#include "tablesheets.h"

// Ids of the result tables' sheets (the program's resources).
namespace ResultSheetIds {
enum : unsigned {
  ShowTab = 1211,          // "Show"
  OrderTab = 1215,         // "Order"
  TypeMismatch = 19215,    // "Property type mismatch in SaveData"
  AllColumnsDialog = 21,
  ColumnShowDialog = 22,
  OrderDialog = 58,
  ColumnFrame = 15002,
  PageFrame = 15003,
  LineBitmap = 16000,      // its height is a check line's
};
}

// The check bits of a side.
int SideCheckBits(int side);

// A check list whose boxes only show: a click selects the line and never
// changes a box.
class NonSelectableMultiCheckListBox : public MultiCheckListBox {
 public:
  NonSelectableMultiCheckListBox(TWindow *parent, int resId, TModule *module = nullptr);
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
};

class BastraSpreadsheetPage::ColShowPage : public PropertyPage {
 public:
  ColShowPage(PropertyDialog *sheet, std::vector<Category *> &categories, std::vector<ColProps *> &available,
              QVNSpreadsheetPage::ColProps &edited);
  ~ColShowPage() override;

  void SetupWindow() override;
  // The selected quantity's category, name and heading, and its side: the
  // side whose button is on when the quantity exists there, else its
  // first side; 3 for a quantity without sides. An edited column that is
  // not a result column is TXOwl ("Property type mismatch in SaveData").
  bool SaveData() override;

  void CategoryChanged();
  // Shows and enables the side buttons the selected quantity has.
  void UpdateSideButtons();
  void CeSide(TCommandEnabler &ce, int side);

  TListBox *categoryList;
  TListBox *paramList;
  TRadioButton *retained;
  TRadioButton *excavated;

 private:
  void FillParams(const std::string &category, const std::string *current);
  ColProps *SelectedQuantity() const;

  std::vector<Category *> &categories_;
  std::vector<ColProps *> &available_;
  QVNSpreadsheetPage::ColProps &edited_;
  std::string shownCategory_;
  bool filling_ = false;
};

class BastraSpreadsheetPage::AllColsShowPage : public PropertyPage {
 public:
  AllColsShowPage(PropertyDialog *sheet, std::vector<Category *> &categories, std::vector<ColProps *> &available,
                  ColPropsList &columns);
  ~AllColsShowPage() override;

  void SetupWindow() override;
  // Adds a column for each newly ticked side of a quantity and removes
  // (from the third column on) each unticked one. The check boxes are read
  // first: a click on a box need not report a selection change.
  bool SaveData() override;
  bool BeforeLeaving() override { return SaveData(); }

  void CategoryChanged();
  void ChecksChanged();
  const std::map<std::string, int> &CheckMap() const { return checks_; }

  TListBox *categoryList;
  MultiCheckListBox *checkList;

 private:
  void FillChecks(const std::string &category);
  void ReadChecks();
  void Set(const ColProps &quantity, int side, bool shown);

  std::vector<Category *> &categories_;
  std::vector<ColProps *> &available_;
  ColPropsList &columns_;
  std::map<std::string, int> checks_;
  bool filling_ = false;
  bool listed_ = false;
};

class BastraSpreadsheetPage::OrderPage : public PropertyPage {
 public:
  OrderPage(PropertyDialog *sheet, ColPropsList &columns);
  ~OrderPage() override;

  void SetupWindow() override;
  // Lists the columns as they are now (the Show page may just have
  // changed them).
  void PageSelected() override;
  // The columns in the list's order; those the list does not hold follow
  // in their previous order.
  bool SaveData() override;
  bool BeforeLeaving() override { return SaveData(); }

  void Up();
  void Down();
  void UpdateButtons();

  NonSelectableMultiCheckListBox *list;
  TButton *up;
  TButton *down;

 private:
  void Move(int from, int to);
  void FocusList();

  ColPropsList &columns_;
};

// The column dialog: "Show", then the workspace's "Format"; caption,
// picture and help topic are the workspace's.
class BastraSpreadsheetPage::ColPropsDlg : public QVNSpreadsheetPage::ColPropsDlg {
 public:
  ColPropsDlg(std::vector<Category *> &categories, std::vector<ColProps *> &available,
              QVNSpreadsheetPage::ColProps &edited, TWindow *parent, TResId resId, TModule *module);
  ~ColPropsDlg() override;
};

// The page dialog: "Show" and "Order"; caption, picture and help topic
// are the workspace's.
class BastraSpreadsheetPage::PagePropsDlg : public QVNSpreadsheetPage::PagePropsDlg {
 public:
  PagePropsDlg(std::vector<Category *> &categories, std::vector<ColProps *> &available, ColPropsList &columns,
               TWindow *parent, TResId resId, TModule *module);
  ~PagePropsDlg() override;
};
