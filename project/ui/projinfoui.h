// The project property sheet: the project's texts, revision and date
// (General), the site's name, grid location and the ordnance datum (Site),
// the site's address (Address), SI or imperial units (Units), the notes
// (Notes) and the registry defaults of new projects (Defaults). The sheet
// edits a copy of the record and of the output parameters
// (ProjectInfo::Edit); the pages write into the copies when they save.
#pragma once

#include <string>

#include "controls.h"
#include "edit.h"
#include "engobj.h"
#include "projinfo.h"
#include "propsheet.h"
#include "quantityedit.h"

// The revision letters: a blank, then A to Z.
class RevisionBox : public TComboBox {
 public:
  RevisionBox(TWindow *parent, int resourceId, unsigned textLimit = 0, TModule *module = nullptr);
  RevisionBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned textLimit = 0,
              TModule *module = nullptr);
  ~RevisionBox() override;
  void SetupWindow() override;
  // A blank selects the first entry; a letter (either case) its capital;
  // any other character leaves the selection.
  void SetRevision(char revision);
  // A blank or a capital letter.
  char GetRevision() const;
};

class ProjectInfo::UI : public PropertyDialog {
 public:
  using Length = ProjectInfo::Length;
  class GeneralPage;
  class SitePage;
  class AddressPage;
  class UnitsPage;
  class NotesPage;
  class DefaultsPage;

  // Neither object is owned; both outlive the sheet.
  UI(ProjectInfo *info, OutputParams *params, TWindow *parent);
  ~UI() override;

  void SetupWindow() override;
  unsigned GetHelpTopic() const override { return 4; }

  ProjectInfo &Info() const { return *info_; }
  OutputParams &Params() const { return *params_; }
  GeneralPage *General() const { return general_; }
  SitePage *Site() const { return site_; }
  AddressPage *Address() const { return address_; }
  UnitsPage *Units() const { return units_; }
  NotesPage *NotesOf() const { return notes_; }
  DefaultsPage *Defaults() const { return defaults_; }

  // The application's registry key (empty without an application).
  static std::string RegistryKey();

  // The sheet of the running Edit, for tests that drive it; null
  // otherwise.
  static UI *Running();

 private:
  ProjectInfo *info_;
  OutputParams *params_;
  GeneralPage *general_;
  SitePage *site_;
  AddressPage *address_;
  UnitsPage *units_;
  NotesPage *notes_;
  DefaultsPage *defaults_;
};

// A date as the General page shows it: day/month/year without leading
// zeros; and back from such a text (a text without three parts, or with a
// part that is no calendar day, month or year, gives the invalid date).
std::string ProjectDateText(const QVNDate &date);
QVNDate ParseProjectDate(const std::string &text);

class ProjectInfo::UI::GeneralPage : public PropertyPage {
 public:
  explicit GeneralPage(UI *sheet);
  ~GeneralPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  // An invalid date keeps the sheet open, with projlib's string 1.
  bool CanClose() override;
  void CmToday();
  void Load(const ProjectInfo &info);

  TEdit *company, *project, *projectNo, *engineer;
  RevisionBox *revision;
  TEdit *date;

 private:
  UI *sheet_;
};

class ProjectInfo::UI::SitePage : public PropertyPage {
 public:
  explicit SitePage(UI *sheet);
  ~SitePage() override;
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  // The city menu at the mouse pointer.
  void CmLookup();
  // A city of the menu (ids 300 to 311) into the location edits.
  void CmCity(int id);
  void Load(const ProjectInfo::Site &site);

  // A city of menu 300 by its command, with its grid reference.
  struct City {
    int id;
    double easting, northing;  // m, national grid of Great Britain
  };
  static const City cities[12];

  TEdit *name;
  QuantityEdit<Length> *easting, *northing, *datum;

 private:
  UI *sheet_;
};

class ProjectInfo::UI::AddressPage : public PropertyPage {
 public:
  explicit AddressPage(UI *sheet);
  ~AddressPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  void Load(const ProjectInfo::Site &site);

  TEdit *lines[6];

 private:
  UI *sheet_;
};

class ProjectInfo::UI::UnitsPage : public PropertyPage {
 public:
  explicit UnitsPage(UI *sheet);
  ~UnitsPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  // SI, whatever is stored.
  void LoadDefaults() override;

  TRadioButton *si, *imperial;

 private:
  UI *sheet_;
};

class ProjectInfo::UI::NotesPage : public PropertyPage {
 public:
  explicit NotesPage(UI *sheet);
  ~NotesPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;

  TEdit *notes;

 private:
  UI *sheet_;
};

class ProjectInfo::UI::DefaultsPage : public PropertyPage {
 public:
  explicit DefaultsPage(UI *sheet);
  ~DefaultsPage() override;
  // Every page with a window saves, then the record's texts become the
  // defaults of new projects; a page that refuses stops it.
  void CmSetDefaults();
  void CmResetDefaults();

 private:
  UI *sheet_;
};
