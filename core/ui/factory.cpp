/*
 * Lets the user pick a type from a factory's prototypes and makes a new object of it. CreateObject
 * runs the selection dialog, whose CloseWindow clones the chosen prototype under a free name; the
 * clone passes from the dialog to CreateObject, which loads the class defaults, and then to the
 * caller, who owns it. EngObjFactory offers no choice: it shows a message and returns null.
 */
#include "factory.h"

#include <memory>

#include "factorydlg.h"
#include "gdi.h"
#include "prompter.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "uiconst.h"

Factory::Factory(const std::string &name) : name_(name) {}

// The factory owns its prototypes, so each must come from new and stand in the list once.
Factory::~Factory() {
  for (EngineeringObject *p : prototypes_) delete p;
}

void Factory::ForEachObject(UnaryFunctor<const EngineeringObject *, void> &f) const {
  for (const EngineeringObject *p : prototypes_) f(p);
}

// The first match in list order wins; it still belongs to the factory.
const EngineeringObject *Factory::FindObjectIf(UnaryFunctor<const EngineeringObject *, bool> &f) const {
  for (const EngineeringObject *p : prototypes_)
    if (f(p)) return p;
  return nullptr;
}

EngineeringObject *Factory::CreateObject(TWindow *parent, const std::list<EngineeringObject *> &objects) const {
  std::unique_ptr<EngineeringObject> made;
  {
    // The dialog deletes a clone it still holds, so TakeCreated must be called before this block
    // ends.
    SelectionDlg dlg(parent, this, &prototypes_, &objects);
    if (dlg.Execute() == IDOK) made.reset(dlg.TakeCreated());
  }
  // The clone can be null even after IDOK, when no prototype matched. Without an application it
  // keeps the prototype's values.
  if (made)
    if (QVNApplication *app = QVNApplication::Instance()) made->LoadDefaults(app->RegistryKey());
  return made.release();
}

// The factory and both lists are borrowed and must outlive the dialog.
Factory::SelectionDlg::SelectionDlg(TWindow *parent, const Factory *factory,
                                    const std::list<EngineeringObject *> *prototypes,
                                    const std::list<EngineeringObject *> *objects)
    : Dialog(parent, 4, QVNDLL::Instance()),
      factory_(factory),
      prototypes_(prototypes),
      objects_(objects),
      list_(new OwnListBox(this, ListId, QVNDLL::Instance())) {
  // A double click on the list acts as OK.
  SetNotify(ListId, LBN_DBLCLK, [this] { CloseWindow(IDOK); });
}

Factory::SelectionDlg::~SelectionDlg() = default;

void Factory::SelectionDlg::SetupWindow() {
  Dialog::SetupWindow();
  SetCaption(QVNDLL::Instance()->LoadString(146) + " " + factory_->Name());
  if (TBitmap *strip = factory_->CreateIconStrip()) list_->SetPicture(strip);
  for (const EngineeringObject *p : *prototypes_) list_->AddData(p->Type(), p->TypeIndex(), false);
  // Selecting the first entry lets OK work without a click on the list.
  list_->SetSelIndex(0);
}

void Factory::SelectionDlg::CloseWindow(int retVal) {
  if (retVal == IDOK) {
    if (!CanClose()) return;
    // The list hands at most 62 characters of the entry over.
    char text[64];
    int n = list_->GetSelString(text, 63);
    // Drops a clone left from an earlier call, so that the result belongs to the present
    // selection.
    created_.reset();
    if (n >= 0) {
      for (const EngineeringObject *p : *prototypes_) {
        if (p->Type() == text) {
          created_.reset(p->CloneWithName(p->NextAvailableName(*objects_)));
          break;
        }
      }
    }
    // The dialog closes with IDOK even after this message, so the return value alone does not
    // prove that an object was made.
    if (!created_) MessageBox(QVNDLL::Instance()->LoadString(71).c_str(), nullptr, MB_OK);
  }
  Dialog::CloseWindow(retVal);
}

EngObjFactory::EngObjFactory() : Factory(QVNDLL::Instance()->LoadString(147)) {}

EngineeringObject *EngObjFactory::CreateObject(TWindow *parent, const std::list<EngineeringObject *> &) const {
  TApplication *app = TApplication::Current();
  ShowMessageBox(parent ? parent->GetHandle() : nullptr, QVNDLL::Instance()->LoadString(45),
                 app ? app->GetName() : std::string(), MB_ICONINFORMATION);
  return nullptr;
}

TBitmap *EngObjFactory::CreateBitmap() const {
  return new TBitmap(TBitmap::FromResource(*QVNDLL::Instance(), "bitmaps/1063.png"));
}

// The strip is the factory's own picture, made anew on each call.
TBitmap *EngObjFactory::CreateIconStrip() const { return CreateBitmap(); }
