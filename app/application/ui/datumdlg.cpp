/*
 * Edits one length of a document: SetupWindow loads it into the edit, CanClose holds the dialog
 * open while the text is invalid, and SaveData writes the number back.
 */
#include "datumdlg.h"

#include "bastramodule.h"
#include "numvalid.h"
#include "propsheet.h"
#include "qvndoc.h"
#include "uiconst.h"
#include "unitbuddy.h"

OrdnanceDatumDlg::OrdnanceDatumDlg(TWindow *parent, QVNDocument *doc, TResId resId, TModule *module)
    : Dialog(parent, resId, module ? module : BastraModule::Instance()),
      datum(new QuantityEdit<Length>(this, DatumEdit)),
      doc_(doc) {
  new UnitBuddy(this, DatumUnits, datum, new QuantityUIHelper<Length>(doc->UsesSIUnits()));
  // Equal bounds check no range; zero is allowed.
  datum->SetValidator(new NumValidator<Length>(Length(0.0), Length(0.0), 0, true, nullptr));
}

OrdnanceDatumDlg::~OrdnanceDatumDlg() = default;

void OrdnanceDatumDlg::SetupWindow() {
  Dialog::SetupWindow();
  datum->SetNumber(doc_->OrdnanceDatum());
}

bool OrdnanceDatumDlg::CanClose() { return !IsInvalid(datum) && Dialog::CanClose(); }

void OrdnanceDatumDlg::SaveData() { doc_->OrdnanceDatum(Length(datum->GetNumber().Value())); }

int RunOrdnanceDatum(TWindow *parent, QVNDocument *doc) {
  // This test has to come before the dialog is built, as the constructor calls doc to learn which
  // unit to start in.
  if (!doc) return IDCANCEL;
  OrdnanceDatumDlg dialog(parent, doc);
  return dialog.Execute();
}
