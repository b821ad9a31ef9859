/*
 * Gives a table page's two property dialogs their captions, pictures and help topics, and moves
 * one column's format settings between a column object and the controls of the Format tab. The
 * column dialog hands the column it refers to on to its Format page, so both work on the same
 * object. On that page SetupWindow fills the controls from the column and SaveData writes them
 * back. A dialog or page made without a module loads its resources from the workspace's.
 */
#include "tablesheets.h"

#include <algorithm>
#include <exception>
#include <string>

#include "gdi.h"
#include "qvndib.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

TModule *Ide() { return ZURARADLL::Instance(); }

// Makes a new bitmap on every call. The first id is taken on a display that supports 256 colours,
// the second otherwise, and the id becomes the file name inside the module's bitmaps folder.
TBitmap *SheetPicture(unsigned manyColours, unsigned fewColours) {
  const unsigned id = ScreenCaps().Supports256Colours() ? manyColours : fewColours;
  return new TBitmap(TBitmap::FromResource(*Ide(), "bitmaps/" + std::to_string(id) + ".png"));
}

// Control ids of the Format page.
enum : int { LeftId = 102, CentreId = 114, RightId = 105, PrecisionId = 120, AutoSizeId = 121 };

}  // namespace

// ---- PrecisionBox ------------------------------------------------------------

PrecisionBox::PrecisionBox(TWindow *parent, int id, unsigned textLimit, TModule *module)
    : TComboBox(parent, id, module) {
  // A drop-down list takes no typed text, so the limit has nothing to do.
  (void)textLimit;
}

void PrecisionBox::SetupWindow() {
  TComboBox::SetupWindow();
  // Ascending order from 0 matters: the Format page passes a column's precision straight in as the
  // index and reads the index back as the precision.
  for (unsigned places = 0; places <= SpreadsheetColProps::MaxPrecision; ++places)
    AddString(std::to_string(places).c_str());
}

// ---- The page dialog ---------------------------------------------------------

QVNSpreadsheetPage::PagePropsDlg::PagePropsDlg(TWindow *parent, TResId resId, TModule *module)
    : PropertyDialog(parent, resId, module ? module : Ide()) {}

QVNSpreadsheetPage::PagePropsDlg::~PagePropsDlg() = default;

void QVNSpreadsheetPage::PagePropsDlg::SetupWindow() {
  PropertyDialog::SetupWindow();
  SetCaption(IdeString(IdeStrings::PageCaption));
  SetPicture(SheetPicture(TableSheetIds::PagePicture, TableSheetIds::PagePictureFew));
}

unsigned QVNSpreadsheetPage::PagePropsDlg::GetHelpTopic() const { return TableSheetIds::PageHelp; }

// ---- The column dialog -------------------------------------------------------

QVNSpreadsheetPage::ColPropsDlg::ColPropsDlg(ColProps &props, TWindow *parent, TResId resId, TModule *module)
    : PropertyDialog(parent, resId, module ? module : Ide()), props_(props) {}

QVNSpreadsheetPage::ColPropsDlg::~ColPropsDlg() = default;

void QVNSpreadsheetPage::ColPropsDlg::AddRemainingPages() {
  // The page gets the dialog's own column, so what its SaveData stores is visible through
  // GetColProps as well.
  Add(IdeString(IdeStrings::FormatTab).c_str(), new ColFormatPage(props_, this, TableSheetIds::FormatDialog, Ide()),
      true);
}

void QVNSpreadsheetPage::ColPropsDlg::SetupWindow() {
  PropertyDialog::SetupWindow();
  SetCaption(IdeString(IdeStrings::ColumnCaption));
  SetPicture(SheetPicture(TableSheetIds::ColumnPicture, TableSheetIds::ColumnPictureFew));
}

unsigned QVNSpreadsheetPage::ColPropsDlg::GetHelpTopic() const { return TableSheetIds::ColumnHelp; }

// ---- Format ------------------------------------------------------------------

QVNSpreadsheetPage::ColFormatPage::ColFormatPage(ColProps &props, PropertyDialog *dialog, TResId resId,
                                                 TModule *module)
    : PropertyPage(dialog, resId, module ? module : Ide()),
      left(new TRadioButton(this, LeftId)),
      centre(new TRadioButton(this, CentreId)),
      right(new TRadioButton(this, RightId)),
      precision(new PrecisionBox(this, PrecisionId, 0, nullptr)),
      autoSize(new TCheckBox(this, AutoSizeId)),
      props_(&props) {}

QVNSpreadsheetPage::ColFormatPage::~ColFormatPage() = default;

void QVNSpreadsheetPage::ColFormatPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const int alignment = props_->GetAlignment();
  left->SetCheck(alignment == ColProps::Left ? 1 : 0);
  centre->SetCheck(alignment == ColProps::Centre ? 1 : 0);
  // One button ends up checked whatever number the column holds: 7, say, is neither Left nor
  // Centre and checks Right, and saving then stores Right in its place.
  right->SetCheck(alignment != ColProps::Left && alignment != ColProps::Centre ? 1 : 0);
  // A precision beyond the list selects no entry.
  const unsigned places = props_->GetPrecision();
  precision->SetSelIndex(places <= ColProps::MaxPrecision ? static_cast<int>(places) : -1);
  autoSize->SetCheck(props_->GetAutoSize() ? 1 : 0);
}

bool QVNSpreadsheetPage::ColFormatPage::SaveData() {
  try {
    if (left->GetCheck() == 1)
      props_->SetAlignment(ColProps::Left);
    else if (centre->GetCheck() == 1)
      props_->SetAlignment(ColProps::Centre);
    else
      props_->SetAlignment(ColProps::Right);
    // The index is -1 when nothing is selected, as after loading a precision of 9. The column then
    // gets min(9, 6) = 6, while one that held 2 would keep 2.
    const int index = precision->GetSelIndex();
    if (index >= 0)
      props_->SetPrecision(static_cast<unsigned>(index));
    else
      props_->SetPrecision(std::min(props_->GetPrecision(), ColProps::MaxPrecision));
    props_->SetAutoSize(autoSize->GetCheck() == 1);
    return true;
  } catch (const std::exception &e) {
    // Settings stored before the exception stay in the edited column; a later attempt writes all
    // three again.
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}
