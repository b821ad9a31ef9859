// The property dialogs of a table page: "Page Properties" for the whole
// page and "Column Properties" for one column, with the column dialog's
// "Format" page (alignment, decimal places, auto size) and its list of
// decimal places. The workspace gives them their caption, picture and
// help topic; the program derives its own dialogs from them and adds its
// pages.
//
// The dialogs edit copies the caller owns: the table page takes a copy
// over only when the dialog ends with OK.
#pragma once

#include "controls.h"
#include "propsheet.h"
#include "tablepage.h"
#include "tablesids.h"

// The decimal places a column may show: the entries "0" to "6", so that an
// entry's index is its number of places.
class PrecisionBox : public TComboBox {
 public:
  PrecisionBox(TWindow *parent, int id, unsigned textLimit = 0, TModule *module = nullptr);
  void SetupWindow() override;
};

class QVNSpreadsheetPage::PagePropsDlg : public PropertyDialog {
 public:
  // A null module means the workspace's.
  PagePropsDlg(TWindow *parent, TResId resId, TModule *module = nullptr);
  ~PagePropsDlg() override;

  // Adds nothing: derived dialogs add their pages in their constructors.
  virtual void AddRemainingPages() {}
  void SetupWindow() override;
  unsigned GetHelpTopic() const override;
};

class QVNSpreadsheetPage::ColPropsDlg : public PropertyDialog {
 public:
  // props: the copy being edited (not owned). A null module means the
  // workspace's.
  ColPropsDlg(ColProps &props, TWindow *parent, TResId resId, TModule *module = nullptr);
  ~ColPropsDlg() override;

  // Adds the "Format" page on the same column. Derived dialogs call it
  // after adding their own pages, so that "Format" is the last tab.
  virtual void AddRemainingPages();
  void SetupWindow() override;
  unsigned GetHelpTopic() const override;

  ColProps &GetColProps() const { return props_; }

 private:
  ColProps &props_;
};

class QVNSpreadsheetPage::ColFormatPage : public PropertyPage {
 public:
  // A null module means the workspace's.
  ColFormatPage(ColProps &props, PropertyDialog *dialog, TResId resId, TModule *module = nullptr);
  ~ColFormatPage() override;

  // Left for alignment 0, Centre for 1, Right for anything else; the
  // precision's entry (none beyond 6); the auto-size box.
  void SetupWindow() override;
  // Alignment, precision and auto size from the controls. With no entry
  // of the precision box selected the column keeps its precision, brought
  // within 0 to 6, because the table only shows 0 to 6 places. An error
  // is shown in a message box and keeps the dialog open.
  bool SaveData() override;

  TRadioButton *left;
  TRadioButton *centre;
  TRadioButton *right;
  PrecisionBox *precision;
  TCheckBox *autoSize;

 private:
  ColProps *props_;
};
