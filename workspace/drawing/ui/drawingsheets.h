// The property sheets of a drawing page: the page sheet ("Page
// Properties": which items are shown, and the range and scale) and the
// item sheet ("Item Properties": an overlay's scale factor), with their
// pages and the drop-down list of drawing scales.
//
// The sheets edit objects the caller owns (always copies): they keep
// references and write into them as the user leaves a page and on OK; the
// caller takes the copies over only when Execute answers IDOK.
#pragma once

#include <string>
#include <vector>

#include "category.h"
#include "controls.h"
#include "drawingdims.h"
#include "drawingpage.h"
#include "drawingprops.h"
#include "edit.h"
#include "propsheet.h"
#include "smallctl.h"

// String, dialog, bitmap and help ids of the drawing page's sheets (idelib).
namespace DrawingSheetIds {
enum : unsigned {
  ShowTab = 1211,             // "Show"
  ScaleTab = 1214,            // "Scale"
  PageCaption = 16328,        // "Page Properties"
  ItemCaption = 16329,        // "Item Properties"
  InvalidScale = 18134,       // "Internal error: attempting to get/set invalid scale in ScaleBox"
  NotANumber = 18180,         // "%FIELD" is not a number
  RangeNotIncreasing = 18181, // "%FIELD": From not below To
  ItemScaleDialog = 17,
  ShowDialog = 18,
  ScaleDialog = 29,
  ItemFrame = 15002,          // the item sheet's frame (idelib)
  PageFrame = 15003,          // the page sheet's frame (the program's)
  PagePicture = 16112,        // 256 colours; 16105 otherwise
  PagePictureFew = 16105,
  ItemPicture = 16113,        // 256 colours; 16106 otherwise
  ItemPictureFew = 16106,
  PageHelp = 108,
  ItemHelp = 107,
  LineBitmap = 16000,         // the program's: the height of a check line
};
}

// The drop-down list of drawing scales: the nine scales of the zoom list
// ("1:10" to "1:5000") in order; a scale outside them that the box is
// asked to show gets its own line "1:N" in its place by size, so that
// every scale a page can hold opens and comes back unchanged.
class ScaleBox : public TComboBox {
 public:
  ScaleBox(TWindow *parent, int id, unsigned textLimit = 0, TModule *module = nullptr);
  ScaleBox(TWindow *parent, int id, int x, int y, int w, int h, unsigned long style, unsigned textLimit = 0,
           TModule *module = nullptr);

  void SetupWindow() override;
  // Selects the line of the denominator (adding one for a scale outside
  // the list); a denominator below 1 is TXOwl 18134.
  void Scale(int scale);
  // The selected line's denominator; none selected is TXOwl 18134.
  int Scale() const;
  // The denominators of the lines, in line order.
  const std::vector<int> &Scales() const { return scales_; }

 private:
  void Fill();
  std::vector<int> scales_;
};

class DrawingPage::PagePropsDlg : public PropertyDialog, public DrawingPropsSheet {
 public:
  // range, the page's categories, its items, whether the page may follow
  // the drawing board (false on the board itself), parent, frame, module
  // (null: idelib's).
  PagePropsDlg(DrawingDimensions &range, std::vector<Category *> &categories, std::vector<ItemProps *> &items,
               bool canFollowBoard, TWindow *parent, TResId resId, TModule *module = nullptr);
  ~PagePropsDlg() override;

  void SetupWindow() override;
  unsigned GetHelpTopic() const override;
  int Execute() override { return PropertyDialog::Execute(); }
  void AddRemainingPages() {}
};

class DrawingPage::ItemPropsDlg : public PropertyDialog, public DrawingPropsSheet {
 public:
  // An overlay's properties get the "Scale" page; others no page at all.
  ItemPropsDlg(ItemProps &props, TWindow *parent, TResId resId, TModule *module = nullptr);
  ~ItemPropsDlg() override;

  void SetupWindow() override;
  unsigned GetHelpTopic() const override;
  int Execute() override { return PropertyDialog::Execute(); }
  void AddRemainingPages() {}

 private:
  ItemProps &props_;
};

// "Show": the categories, and under them the items of the selected one
// with a check box each (ticked: shown), and "Properties..." for the
// selected item. Items are told apart by category and name together, so
// two items of one name in different categories are each their own line.
class DrawingPage::ShowPage : public PropertyPage {
 public:
  ShowPage(std::vector<Category *> &categories, std::vector<ItemProps *> &items, PropertyDialog *sheet,
           TResId resId, TModule *module = nullptr);
  ~ShowPage() override;

  void SetupWindow() override;
  // Reads every line's check box into its item: a click on a box need
  // not report a selection change, so this runs before the category
  // changes and when the page saves.
  bool SaveData() override;
  bool BeforeLeaving() override { return SaveData(); }

  void SetupParamList(const Category &category);
  void LBNSelchangeCategory();
  void LBNSelchangeParamList();
  void BNClickedProperty();
  void CeProperties(TCommandEnabler &ce);

  TListBox *categoryList;
  MultiCheckListBox *paramList;
  TButton *properties;

 private:
  // The item of a parameter line: of the shown category with that name.
  ItemProps *ItemOfLine(int line) const;
  void ReadChecks();
  void UpdatePropertiesButton();

  std::vector<Category *> &categories_;
  std::vector<ItemProps *> &items_;
  // The category whose items the parameter list shows.
  std::string shownCategory_;
  bool listed_ = false;
};

// "Scale" of the page sheet: the scale, the horizontal and vertical range
// in metres, and whether the page follows the drawing board.
class DrawingPage::ScalePage : public PropertyPage {
 public:
  ScalePage(DrawingDimensions &range, bool canFollowBoard, PropertyDialog *sheet, TResId resId,
            TModule *module = nullptr);
  ~ScalePage() override;

  void SetupWindow() override;
  // Stores the page into the range. A range text that is not a finite
  // number, or a From not below its To, is refused with a message naming
  // the field (false; the range is left as it was).
  bool SaveData() override;
  bool BeforeLeaving() override { return SaveData(); }
  void CmUseDrawingBoardClicked();

  ScaleBox *scaleBox;
  TCheckBox *reverse;
  DoubleEdit *horzFrom;
  DoubleEdit *horzTo;
  DoubleEdit *vertFrom;
  DoubleEdit *vertTo;
  TCheckBox *sameAsBoard;

 private:
  void EnableOwnControls(bool enable);

  DrawingDimensions &range_;
  bool canFollowBoard_;
};

// "Scale" of an overlay's item sheet: its scale factor ("per cm"). Any
// finite number is taken, zero and negative ones included; a text that is
// not a finite number is refused with a message.
class DrawingPage::ItemScalePage : public PropertyPage {
 public:
  ItemScalePage(OverlayProps &props, PropertyDialog *sheet, TResId resId, TModule *module = nullptr);
  ~ItemScalePage() override;

  void SetupWindow() override;
  bool SaveData() override;
  bool BeforeLeaving() override { return SaveData(); }

  DoubleEdit *scale;

 private:
  OverlayProps &props_;
};

// The number of a whole text (blanks around it allowed), read in the C
// convention; false for anything else, and for NaN and the infinities.
bool ReadFiniteNumber(const std::string &text, double &value);
