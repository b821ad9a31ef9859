// The program's application object: the workspace application with the
// program's title, file types, settings key and help file; the list of
// design standards the user may choose from; the help files and manuals
// it registers; its main menu; and its answers to the workspace's
// questions about templates, the first start and printing.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "ideapp.h"

class BastraDoc;
class ConstructionWizard;
class DesignStandard;
class PreferencesDlg;

class BastraApp : public IDEApp {
 public:
  static constexpr const char *Title = "Bastra 2.5";
  static constexpr const char *Key = "SOFTWARE\\Quorvane\\Bastra\\2.5";
  // Ids of the electronic documents (also their menu commands).
  enum : int { DocCaseStudies = 16756, DocHandbook = 16757, DocUserManual = 16903, DocReferenceManual = 16904 };
  static constexpr int CM_DESIGNBD42 = 16512;
  // The application's own commands of the main menu.
  enum : int {
    CM_PREFERENCES = 16106,
    CM_ORDNANCEDATUM = 16403,
    CM_DESIGNSTANDARDPROPERTIES = 16404,
    CM_DESIGNCUSTOM = 16522,
    CM_DESIGNOPTIONS = 16524,
    CM_CONSTRUCTIONWIZARD = 16755,
    CM_LATERTOOL = 16758,
    CM_PRODUCTHOMEPAGE = 16912,
    CM_PROGRAMUPDATES = 16920
  };
  // The web pages of the Help menu: string values under the application
  // key's subkey "Web", empty until set.
  static constexpr const char *ProductHomePageValue = "ProductHomePage";
  static constexpr const char *ProgramUpdatesValue = "ProgramUpdates";
  using PreferencesDlg = ::PreferencesDlg;

  // argc and argv: the command line (files named there open at start).
  explicit BastraApp(int *argc = nullptr, char **argv = nullptr);
  ~BastraApp() override;

  // ---- the workspace's questions
  // True at the first call, false at every later one.
  bool FirstStart() override;
  // Menu resource 100 in the groups File 1, Edit 1, Container 1, Object 5,
  // Window 1, Help 1, without the "BD &42" item of the Design popup.
  TMenuDescr CreateMenuDescr() override;
  bool IsWorkbookTemplate(TDocTemplate *tpl) override;
  // Set or clear a template flag on the template-file template.
  void SetTemplateFlag(long flags) override;
  void ClearTemplateFlag(long flags) override;
  // The report of the current document (its print settings, datum, units
  // and standard); null without one. The caller owns it.
  TPrintout *CreatePrintout() override;
  // The base's child window; a stockyard's child also carries the
  // stockyard's view menu.
  void EvNewView(TView &view) override;

  // ---- for the commands
  // The document manager's current document when it is the program's.
  BastraDoc *GetCurrentDoc() const;
  // Its standard, or null without a current document.
  const DesignStandard *GetCurrentStandard() const;
  std::list<const DesignStandard *> &GetAvailableStandards() { return standards_; }
  // The folder of a document: the string value under the application
  // key's subkey, or (empty or absent) the program's folder followed by
  // the default folder.
  std::string GetDocumentFolder(const std::string &valueName, const std::string &subkey,
                                const std::string &defaultFolder) const;

  // Every plain argument of the command line, in order.
  std::vector<std::string> CommandLineDocuments() const;
  // The start-up command: at the first start the first file named on the
  // command line that opens becomes the document (the workspace holds one
  // at a time); without one, and at every later call, the start-up wizard
  // runs.
  void CmStartup();

  // ---- the command table (handlers and enablers of the main menu)
  void CmPreferences();
  void CmOrdnanceDatum();
  void CeDocument(TCommandEnabler &ce);
  void CmDesignStandardProperties();
  void CeDesignStandardProperties(TCommandEnabler &ce);
  // Makes a new standard of the command's kind the document's standard,
  // unless the standard already is one (the enabler's tick).
  void CmSelectStandard(int id);
  void CeSelectStandard(TCommandEnabler &ce);
  void CmCustomDesign();
  void CmDesignOptions();
  // Closes the document (asking about unsaved changes), runs the
  // construction wizard and opens the document it generates with its
  // stockyard and the stages' workbooks. A failure after the wizard's OK
  // closes the half-made document, restores the cursor and is shown.
  void CmConstructionWizard();
  // The help files and manuals: enabled when the file exists.
  void CmOpenDocument(int id);
  void CeOpenDocument(TCommandEnabler &ce);
  void CmProductHomePage();
  void CmProgramUpdates();

  // The wizard the command runs (the program's; a test may script one).
  virtual std::unique_ptr<ConstructionWizard> MakeConstructionWizard();

 private:
  void SetupCommandTable();

  std::list<const DesignStandard *> standards_;  // owned
  std::vector<std::string> arguments_;
  bool firstStart_ = true;
  bool startupRun_ = false;
};
