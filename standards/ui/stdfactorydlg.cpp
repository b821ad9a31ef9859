/*
 * Lets the user pick a design standard from the factory's prototypes and returns a clone of the
 * pick. The dialog makes the clone while closing on OK and keeps it until CreateStandard takes it,
 * after which the caller owns it.
 */
#include "stdfactorydlg.h"

#include "qvndll.h"
#include "standarddll.h"
#include "uiconst.h"

namespace {
enum : unsigned { kTitle = 4, kPictures = 331, kFailedMsg = 71 };
}

DesignStandard *DesignStandardFactory::CreateStandard(TWindow *parent) const {
  // Holds the clone while the inner block destroys the dialog; it stays null on Cancel.
  std::unique_ptr<DesignStandard> made;
  {
    SelectionDlg dlg(*this, parent);
    if (dlg.Execute() == IDOK) made.reset(dlg.TakeCreated());
  }
  return made.release();
}

DesignStandardFactory::SelectionDlg::SelectionDlg(const DesignStandardFactory &factory, TWindow *parent)
    : Dialog(parent, 4, StandardDLL::Instance()),
      factory_(factory),
      list_(new OwnListBox(this, ListId, StandardDLL::Instance())) {
  // A double click on the list acts as OK.
  SetNotify(ListId, LBN_DBLCLK, [this] { CloseWindow(IDOK); });
}

DesignStandardFactory::SelectionDlg::~SelectionDlg() = default;

void DesignStandardFactory::SelectionDlg::SetupWindow() {
  Dialog::SetupWindow();
  SetCaption(StandardString(kTitle));
  list_->SetPicture(kPictures, StandardDLL::Instance());
  for (const DesignStandard *p : factory_.Prototypes()) list_->AddData(p->Type(), p->PictureNumber(), false);
  list_->SetSelIndex(0);
}

void DesignStandardFactory::SelectionDlg::CloseWindow(int retVal) {
  if (retVal == IDOK) {
    // A refused close leaves the dialog open and any earlier clone untouched.
    if (!CanClose()) return;
    created_.reset();
    // The whole text of the entry is matched, however long.
    if (const OwnListBoxData *d = list_->GetData(list_->GetSelIndex()))
      if (const DesignStandard *p = factory_.FindPrototype(d->text)) created_.reset(p->Clone());
    // The dialog still closes with OK after this message, so CreateStandard then returns null.
    if (!created_) MessageBox(QVNDLL::Instance()->LoadString(kFailedMsg).c_str(), nullptr, MB_OK);
  }
  Dialog::CloseWindow(retVal);
}
