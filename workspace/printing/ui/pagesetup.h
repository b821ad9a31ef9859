// The page-setup sheet ("Print Page Setup") and its pages: which stockyard
// tables, workbooks (scenarios), pictures and result tables a printout of
// the document holds, the printed range and item settings of each picture,
// and the page margins.
//
// Every page edits the sheet's working copy of the document's print
// settings; the document's own settings take the copy over only on OK.
//
// A selection word has 32 bits, bit i for entry i of its list: entries past
// the 32nd cannot be told apart, so they are listed unmarked and cannot be
// marked, and no mask is ever made by a shift of 32 or more.
#pragma once

#include <list>
#include <optional>
#include <vector>

#include "drawingpage.h"
#include "edit.h"
#include "ideprintinfo.h"
#include "ownlistbox.h"
#include "propsheet.h"

class Category;
class DrawingDimensions;
class EngineeringObject;
class QVNDocument;

// String, dialog, bitmap and help ids of the page-setup sheet (idelib).
namespace PageSetupIds {
enum : unsigned {
  StockyardTab = 1221,   // "Stockyard"
  WorkbooksTab = 1222,   // "Workbooks"
  ResultsTab = 1223,     // "Results"
  PicturesTab = 1224,    // "Pictures"
  LayoutTab = 1225,      // "Layout"
  Caption = 16330,       // "Print Page Setup"
  Frame = 15002,         // the sheet's frame (idelib)
  ListDialog = 25,       // the stockyard, workbook and result pages
  PicturesDialog = 26,
  LayoutDialog = 27,
  Picture = 16111,       // 256 colours; 16104 otherwise
  PictureFew = 16104,
  Help = 109,
  // The program's pictures of the list lines.
  StockyardStrip = 16000,
  PicturesStrip = 16002,
  ResultsStrip = 16003,
  // The program's frame of a picture's page-properties sheet.
  PicturePropsFrame = 15003,
};
}

// The mask of entry i of a list: bit i, or none for an entry that a
// selection word cannot hold (below 0 or past the 32nd).
std::optional<IDEPrintInfo::Mask> PrintEntryMask(int i);

// A list of print entries with a check box each for the mark. A list
// whose marks are a selection word refuses marks of entries past the 32nd,
// however they are asked for.
class PrintEntryList : public OwnListBox {
 public:
  PrintEntryList(TWindow *parent, int id, bool oneWord, TModule *module = nullptr);
  bool CanMark(int index) const;
  int SetSel(int index, bool select) override;
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  // Marks or unmarks every entry that can be marked.
  void MarkAll(bool mark);

 private:
  bool oneWord_;
};

class QVNPageSetupDlg : public PropertyDialog {
 public:
  // document, its settings (edited through a copy), its objects, parent,
  // frame and its module (null: idelib's).
  QVNPageSetupDlg(const QVNDocument &document, IDEPrintInfo *settings,
                  const std::list<EngineeringObject *> &objects, TWindow *parent,
                  TResId resId = PageSetupIds::Frame, TModule *module = nullptr);
  ~QVNPageSetupDlg() override;

  void SetupWindow() override;
  unsigned GetHelpTopic() const override;
  // Copies the working copy into the document's settings.
  bool SaveData() override;

  IDEPrintInfo *WorkingCopy() const { return copy_; }

 private:
  IDEPrintInfo *settings_;
  IDEPrintInfo *copy_;
  const std::list<EngineeringObject *> &objects_;
};

// The shape of the three list pages: a marked list with All and None;
// Defaults marks every entry.
class PrintListPage : public PropertyPage {
 public:
  PrintListPage(IDEPrintInfo *info, PropertyDialog *sheet, bool oneWord);
  void CmAll();
  void CmNone();
  void LoadDefaults() override;

  PrintEntryList *list;

 protected:
  IDEPrintInfo *info_;
};

// A list page whose entries are named by the document and whose marks are
// one selection word.
class PrintNamesPage : public PrintListPage {
 public:
  void SetupWindow() override;
  bool SaveData() override;

 protected:
  PrintNamesPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet, int word, unsigned strip);
  virtual void GetNames(std::vector<std::string> &names) const = 0;
  const QVNDocument &document_;

 private:
  int word_;
};

// The stockyard tables (word 0).
class PrintStockyardPage : public PrintNamesPage {
 public:
  PrintStockyardPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet);

 protected:
  void GetNames(std::vector<std::string> &names) const override;
};

// The result tables (word 1).
class PrintResultsPage : public PrintNamesPage {
 public:
  PrintResultsPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet);

 protected:
  void GetNames(std::vector<std::string> &names) const override;
};

// The scenarios among the document's objects, in document order; saving
// rebuilds the settings' scenario list in that order.
class PrintWorkbookPage : public PrintListPage {
 public:
  PrintWorkbookPage(const QVNDocument &document, IDEPrintInfo *info, const std::list<EngineeringObject *> &objects,
                    PropertyDialog *sheet);
  void SetupWindow() override;
  bool SaveData() override;

 private:
  const std::list<EngineeringObject *> &objects_;
  const QVNDocument &document_;
};

// The pictures (word 2), with "Properties..." for the highlighted one: its
// printed range, scale and item settings in the drawing page's sheet.
class PrintPicturesPage : public PropertyPage {
 public:
  PrintPicturesPage(const QVNDocument &document, IDEPrintInfo *info, PropertyDialog *sheet);
  ~PrintPicturesPage() override;

  void SetupWindow() override;
  // Stores the marks and the page's ranges (edited or not).
  bool SaveData() override;
  void LoadDefaults() override;
  // The sheet that edits a picture's range and item settings; the caller
  // deletes it.
  virtual DrawingPage::PagePropsDlg *GetPagePropsDlg(DrawingDimensions &range,
                                                     std::vector<DrawingPage::ItemProps *> &items);

  void CmProperties();
  void CmAll();
  void CmNone();
  void CeProperties(TCommandEnabler &ce);

  PrintEntryList *list;
  TButton *properties;

  const std::vector<DrawingDimensions *> &Ranges() const { return ranges_; }

 private:
  void UpdatePropertiesButton();

  IDEPrintInfo *info_;
  std::vector<DrawingDimensions *> ranges_;  // owned
  const QVNDocument &document_;
};

// The four page margins in millimetres, 0 to 50 each.
class PrintLayoutPage : public PropertyPage {
 public:
  PrintLayoutPage(IDEPrintInfo *info, PropertyDialog *sheet, TResId resId = PageSetupIds::LayoutDialog,
                  TModule *module = nullptr);
  void SetupWindow() override;
  bool SaveData() override;
  // Shows the stored default margins (25 mm where none is stored); the
  // working copy changes only when the page saves.
  void LoadDefaults() override;

  DoubleEdit *left;
  DoubleEdit *right;
  DoubleEdit *top;
  DoubleEdit *bottom;

 private:
  void ShowMargins(const PrintInfo &info);
  IDEPrintInfo *info_;
};
