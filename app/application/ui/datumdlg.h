// The "Ordnance Datum" dialog: the height of the ground above the ordnance
// datum of a document, in a unit the user picks (metres or feet by the
// document's units). OK stores it in metres and marks the document
// modified; Cancel changes nothing. Any number is a datum, zero and
// negative ones too; a text that is not a number is refused, so that it
// never becomes a datum of 0 m.
#pragma once

#include "basedlg.h"
#include "quantity.h"
#include "quantityedit.h"

class QVNDocument;

class OrdnanceDatumDlg : public Dialog {
 public:
  using Length = Quantity<0, 1, 0, double>;
  static constexpr int Resource = 56, DatumEdit = 5601, DatumUnits = 5032;

  // The document is not owned and outlives the dialog; module null: the
  // program's.
  OrdnanceDatumDlg(TWindow *parent, QVNDocument *doc, TResId resId = TResId(Resource),
                   TModule *module = nullptr);
  ~OrdnanceDatumDlg() override;

  void SetupWindow() override;
  // The datum edit's validator has its say before the dialog closes.
  bool CanClose() override;
  void SaveData() override;
  void LoadDefaults() override {}
  unsigned GetHelpTopic() const override { return 0; }

  QuantityEdit<Length> *datum;

 private:
  QVNDocument *doc_;
};

// The Ordnance Datum command: runs the dialog over parent for doc; with no
// document it does nothing (IDCANCEL).
int RunOrdnanceDatum(TWindow *parent, QVNDocument *doc);
