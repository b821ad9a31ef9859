// The property sheet of every engineering object: the object's large
// picture, a caption naming it, a General page (name and type), the
// family's pages, and the Notes and Defaults pages. The sheet edits a
// clone (EngineeringObject::Edit); the pages write into it when the sheet
// is confirmed.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "edit.h"
#include "numvalid.h"
#include "engobj.h"
#include "propsheet.h"

class EngineeringObject::UI : public PropertyDialog, public EngineeringObject::Sheet {
 public:
  // What the document hands every sheet; the references point into the
  // document, which outlives the sheet.
  struct Params {
    const Quantity<0, 1, 0, double> &Datum;
    const std::list<EngineeringObject *> &Objects;
    bool UseSI;
  };
  class GeneralPage;
  class NotesPage;
  class DefaultsPage;

  UI(EngineeringObject &object, const Params &params, TWindow *parent, TResId resId, TModule *module);
  ~UI() override;

  int Execute() override { return PropertyDialog::Execute(); }
  // Picture, General, the family's pages, Notes, Defaults, the sheet's
  // set-up, then the caption with the object's name.
  void SetupWindow() override;
  void SetupGeneralPage();
  void SetupNotesPage();
  void SetupDefaultsPage();
  // The family's pages, added in tab order; the base adds none.
  virtual void SetupMiddlePages();

  EngineeringObject &GetObject() const { return object_; }
  const std::list<EngineeringObject *> &GetObjects() const { return params_.Objects; }
  const Quantity<0, 1, 0, double> &GetDatum() const { return params_.Datum; }
  bool UsesSIUnits() const { return params_.UseSI; }
  // The application's registry key (empty without an application).
  static std::string RegistryKey();

 private:
  EngineeringObject &object_;
  Params params_;
};

class EngineeringObject::UI::GeneralPage : public PropertyPage {
 public:
  explicit GeneralPage(UI *sheet);
  void SetupWindow() override;
  // An empty name is refused (corelib string 70) from any page.
  bool CanPageClose() override;
  // Leaving asks only the edit's validity: the empty name is caught when
  // the sheet is confirmed.
  bool BeforeLeaving() override { return PropertyPage::CanPageClose(); }
  bool SaveData() override;
  void CeOK(TCommandEnabler &ce);
  EngineeringObject &GetObject() const { return sheet_->GetObject(); }
  const std::vector<std::string> &UsedNames() const { return names_; }

 private:
  UI *sheet_;
  std::vector<std::string> names_;
  TStatic *type_;
  ::Edit *nameEdit_;
};

class EngineeringObject::UI::NotesPage : public PropertyPage {
 public:
  explicit NotesPage(UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  // The notes of the class defaults.
  void LoadDefaults() override;
  EngineeringObject &GetObject() const { return sheet_->GetObject(); }

 private:
  UI *sheet_;
  ::Edit *notesEdit_;
};

class EngineeringObject::UI::DefaultsPage : public PropertyPage {
 public:
  explicit DefaultsPage(UI *sheet);
  // Every page checked and saved into the object, then its values become
  // the class defaults; a page that refuses stops it.
  void BNClickedSetDefaults();
  void BNClickedResetDefaults();
  EngineeringObject &GetObject() const { return sheet_->GetObject(); }

 private:
  UI *sheet_;
};
