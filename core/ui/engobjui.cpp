/*
 * Builds the property sheet of an engineering object and moves values between its controls and
 * that object. SetupWindow adds the pages; General and Notes fill their edits from the object in
 * their own SetupWindow and write back in SaveData, where a TXOwl becomes a message and the result
 * false. All pages reach the same object through the sheet, which is why the Defaults page can
 * save every page and then store the object as the class defaults.
 */
#include "engobjui.h"

#include <algorithm>
#include <memory>

#include "exceptions.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "uiconst.h"

EngineeringObject::UI::UI(EngineeringObject &object, const Params &params, TWindow *parent, TResId resId,
                          TModule *module)
    : PropertyDialog(parent, resId, module), object_(object), params_(params) {}

EngineeringObject::UI::~UI() = default;

std::string EngineeringObject::UI::RegistryKey() {
  QVNApplication *app = QVNApplication::Instance();
  return app ? app->RegistryKey() : std::string();
}

void EngineeringObject::UI::SetupWindow() {
  // The order of the calls that add pages is the order of the tabs, so a family's pages stand
  // between General and Notes.
  SetPicture(object_.CreateBitmap(true));
  SetupGeneralPage();
  SetupMiddlePages();
  SetupNotesPage();
  SetupDefaultsPage();
  PropertyDialog::SetupWindow();
  SetCaption(GetTemplate().caption + " " + object_.Name());
}

void EngineeringObject::UI::SetupGeneralPage() {
  Add(QVNDLL::Instance()->LoadString(109).c_str(), new GeneralPage(this), true);
}

void EngineeringObject::UI::SetupNotesPage() {
  Add(QVNDLL::Instance()->LoadString(144).c_str(), new NotesPage(this), true);
}

void EngineeringObject::UI::SetupDefaultsPage() {
  Add(QVNDLL::Instance()->LoadString(145).c_str(), new DefaultsPage(this), true);
}

void EngineeringObject::UI::SetupMiddlePages() {}

// ---- General

EngineeringObject::UI::GeneralPage::GeneralPage(UI *sheet)
    : PropertyPage(sheet, 1001, QVNDLL::Instance()),
      sheet_(sheet),
      type_(new TStatic(this, 2110)),
      nameEdit_(new ::Edit(this, 100)) {
  // The list of the document still holds the original of the edited clone, so the object's own
  // name is left out by text, not by pointer. Editing B among A, B and C gives A and C, and B may
  // be kept.
  const std::string own = sheet->GetObject().Name();
  for (const EngineeringObject *o : sheet->GetObjects())
    if (o && o->Name() != own) names_.push_back(o->Name());
  std::sort(names_.begin(), names_.end());
  SetEnabler(IDOK, [this](TCommandEnabler &ce) { CeOK(ce); });
}

void EngineeringObject::UI::GeneralPage::SetupWindow() {
  PropertyPage::SetupWindow();
  type_->SetText(GetObject().Type());
  nameEdit_->SetText(GetObject().Name());
  nameEdit_->SetValidator(new ExcludedStringLookupValidator(names_, 17));
}

// Tests for emptiness only: a name already in use leaves OK enabled and is left to the validator.
void EngineeringObject::UI::GeneralPage::CeOK(TCommandEnabler &ce) { ce.Enable(!nameEdit_->GetText().empty()); }

bool EngineeringObject::UI::GeneralPage::CanPageClose() {
  if (!PropertyPage::CanPageClose()) return false;
  // Before the page has a window, SetupWindow has not yet put the object's name into the edit, so
  // an empty text would mean nothing.
  if (IsWindow() && nameEdit_->GetText().empty()) {
    MessageBox(QVNDLL::Instance()->LoadString(70).c_str(), nullptr, MB_OK | MB_ICONHAND);
    return false;
  }
  return true;
}

bool EngineeringObject::UI::GeneralPage::SaveData() {
  try {
    // Only TXOwl and what derives from it is handled here; other exceptions pass on to the caller.
    GetObject().SetName(nameEdit_->GetText());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// ---- Notes

EngineeringObject::UI::NotesPage::NotesPage(UI *sheet)
    : PropertyPage(sheet, 1002, QVNDLL::Instance()), sheet_(sheet), notesEdit_(new ::Edit(this, 100)) {}

void EngineeringObject::UI::NotesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  notesEdit_->SetText(GetObject().Notes());
}

bool EngineeringObject::UI::NotesPage::SaveData() {
  try {
    GetObject().SetNotes(notesEdit_->GetText());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void EngineeringObject::UI::NotesPage::LoadDefaults() {
  try {
    // The defaults are loaded into a temporary clone because LoadDefaults works on a whole object,
    // while this page may change only the notes. The object itself gets them later, in SaveData.
    std::unique_ptr<EngineeringObject> temp(GetObject().Clone());
    temp->LoadDefaults(RegistryKey());
    notesEdit_->SetText(temp->Notes());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ---- Defaults

EngineeringObject::UI::DefaultsPage::DefaultsPage(UI *sheet)
    : PropertyPage(sheet, 1003, QVNDLL::Instance()), sheet_(sheet) {
  SetNotify(100, BN_CLICKED, [this] { BNClickedSetDefaults(); });
  SetNotify(101, BN_CLICKED, [this] { BNClickedResetDefaults(); });
}

void EngineeringObject::UI::DefaultsPage::BNClickedSetDefaults() {
  try {
    // A value that its page refuses never becomes a class default.
    if (sheet_->GetTabs() && !sheet_->GetTabs()->CheckCanClose()) return;
    // SaveDefaults stores what is in the object, not what the controls show, so the pages must
    // have been saved before it.
    if (!sheet_->SavePageData()) return;
    GetObject().SaveDefaults(RegistryKey(), false);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

void EngineeringObject::UI::DefaultsPage::BNClickedResetDefaults() {
  try {
    // The pages are neither checked nor saved here, and their controls keep what they show.
    GetObject().SaveDefaults(RegistryKey(), true);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
