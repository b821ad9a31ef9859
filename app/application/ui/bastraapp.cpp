#include "bastraapp.h"

#include <filesystem>
#include <utility>

#include "anchor.h"
#include "bastradoc.h"
#include "bastraprintout.h"
#include "bastramodule.h"
#include "bastrastockyard.h"
#include "bastratemplates.h"
#include "calccommands.h"
#include "constructionwizardui.h"
#include "bastraworkbook.h"
#include "bs8002.h"
#include "ciria104.h"
#include "edocs.h"
#include "eurocode7.h"
#include "exceptions.h"
#include "excavation.h"
#include "geoguide1.h"
#include "ground.h"
#include "kestmoor.h"
#include "load.h"
#include "mdi.h"
#include "menu.h"
#include "prompter.h"
#include "prop.h"
#include "qvnmdi.h"
#include "registry.h"
#include "reportstrings.h"
#include "savefile.h"
#include "stage.h"
#include "templatequestion.h"
#include "surcharge.h"
#include "uiconst.h"
#include "watertable.h"

namespace {
// A settings file that cannot be read (a device, a pipe, a file beyond the
// cap): the program goes on with its defaults and says so, once.
void ShowSettingsNotice(const std::string &text) {
  ShowMessageBox(nullptr, text, BastraApp::Title, MB_OK | MB_ICONEXCLAMATION);
}
}  // namespace

BastraApp::BastraApp(int *argc, char **argv)
    : IDEApp(Title, "QZD", "QZT", "bastra2_mfu.ini", Key, "bastra2.hlp", BastraModule::Instance(), argc, argv) {
  SetRegistryNotice(&ShowSettingsNotice);
  if (argc && argv)
    for (int i = 1; i < *argc && argv[i]; ++i) arguments_.emplace_back(argv[i]);

  auto manager = std::make_unique<QVNDocManager>();
  for (auto &t : MakeBastraTemplates<BastraStockyard, BastraWorkbook>()) manager->AddTemplate(std::move(t));
  SetDocManager(std::move(manager));
  InstallTemplateQuestion();

  Ground::InitializeGraphics(Key);
  Excavation::InitializeGraphics(Key);
  WaterTable::InitializeGraphics(Key);
  Prop::InitializeGraphics(Key);
  Anchor::InitializeGraphics(Key);
  Surcharge::InitializeGraphics(Key);
  Load::InitializeGraphics(Key);

  standards_.push_back(new CP2);
  standards_.push_back(new Kestmoor);
  standards_.push_back(new KestmoorCantilever);
  standards_.push_back(new CIRIA104GrossPrMethod);
  standards_.push_back(new CIRIA104RevisedMethod);
  standards_.push_back(new CIRIA104StrengthFactorMethod);
  standards_.push_back(new Geoguide1);
  standards_.push_back(new BS8002Amd0);
  standards_.push_back(new Eurocode7CaseA);
  standards_.push_back(new Eurocode7CaseB);
  standards_.push_back(new Eurocode7CaseC);
  standards_.push_back(new Eurocode7Service);

  DocumentLibrary &library = DocumentLibrary::Instance();
  library.RegisterDocument(DocCaseStudies, new HLP("studies.hlp", GetDocumentFolder("CaseStudies", "Tools", "studies")));
  library.RegisterDocument(DocHandbook, new HLP("handbook.hlp", GetDocumentFolder("Kestmoor", "Tools", "handbook")));
  library.RegisterDocument(DocUserManual,
                           new PDF("Bastra User Manual.pdf", GetDocumentFolder("UserManual", "Manuals", "manuals")));
  library.RegisterDocument(DocReferenceManual, new PDF("Bastra Reference Manual.pdf",
                                                       GetDocumentFolder("ReferenceManual", "Manuals", "manuals")));

  SetCommand(QVNMDIClient::CM_STARTUP, [this] { CmStartup(); });
  SetupCommandTable();
  RegisterFollowOnCommands();
}

BastraApp::~BastraApp() {
  // What the settings library still has to tell as the program ends (the
  // settings kept could not be saved) goes to the error stream: no window
  // is left to show a box in.
  SetRegistryNotice(nullptr);
  for (const DesignStandard *s : standards_) delete s;
  standards_.clear();
}

bool BastraApp::FirstStart() { return std::exchange(firstStart_, false); }

TMenuDescr BastraApp::CreateMenuDescr() {
  TMenuDescr menu = TMenuDescr::Load(*BastraModule::Instance(), 100, 1, 1, 1, 5, 1, 1);
  if (TMenu *design = menu.GetSubMenu(5)) design->DeleteMenu(CM_DESIGNBD42, MF_BYCOMMAND);
  return menu;
}

bool BastraApp::IsWorkbookTemplate(TDocTemplate *tpl) { return IsBastraWorkbookTemplate<BastraWorkbook>(tpl); }

void BastraApp::SetTemplateFlag(long flags) {
  if (GetDocManager())
    if (TDocTemplate *t = FindBastraTemplateFileTemplate(*GetDocManager())) t->SetFlag(flags);
}

void BastraApp::ClearTemplateFlag(long flags) {
  if (GetDocManager())
    if (TDocTemplate *t = FindBastraTemplateFileTemplate(*GetDocManager())) t->ClearFlag(flags);
}

TPrintout *BastraApp::CreatePrintout() {
  BastraDoc *doc = GetCurrentDoc();
  if (!doc) return nullptr;
  const std::string title = GetMainWindow() ? GetMainWindow()->GetCaption() : std::string(Title);
  // A report with listed stages that have no results is made only once the
  // user has been told which they are (their pages say so as well).
  if (const std::vector<const Stage *> bare = ListedStagesWithoutResults(*doc); !bare.empty()) {
    std::string names;
    for (const Stage *stage : bare) names += (names.empty() ? "" : ", ") + stage->Name();
    std::string text = BastraString(ReportStrings::StagesWithoutResults);
    Exception::ReplacePlaceholder(text, "%STAGES", names);
    TWindow *main = GetMainWindow();
    if (ShowMessageBox(main ? main->GetHandle() : nullptr, text, GetName(), MB_YESNO | MB_ICONWARNING) != IDYES)
      return nullptr;
  }
  return new BastraPrintout(*doc, title.c_str(), doc->GetPrintInfo(),
                            OutputParams(doc->OrdnanceDatum(), doc->UsesSIUnits()), doc->GetDesignStandard());
}

void BastraApp::EvNewView(TView &view) {
  IDEApp::EvNewView(view);
  // A workbook's child merges the workbook's View menu.
  if (auto *book = dynamic_cast<BastraWorkbook *>(&view)) {
    if (book->GetViewMenu().GetMenuItemCount() == 0) return;
    if (auto *child = dynamic_cast<TMDIChild *>(book->GetParentO())) child->SetMenuDescr(book->GetViewMenu());
    return;
  }
  auto *yard = dynamic_cast<BastraStockyard *>(&view);
  if (!yard || yard->GetViewMenu().GetMenuItemCount() == 0) return;
  if (auto *child = dynamic_cast<TMDIChild *>(yard->GetParentO())) child->SetMenuDescr(yard->GetViewMenu());
}

BastraDoc *BastraApp::GetCurrentDoc() const {
  return GetDocManager() ? dynamic_cast<BastraDoc *>(GetDocManager()->GetCurrentDoc()) : nullptr;
}

const DesignStandard *BastraApp::GetCurrentStandard() const {
  const BastraDoc *doc = GetCurrentDoc();
  return doc ? doc->GetDesignStandard() : nullptr;
}

std::string BastraApp::GetDocumentFolder(const std::string &valueName, const std::string &subkey,
                                         const std::string &defaultFolder) const {
  std::string folder;
  TRegKey key(TRegRoot::LocalMachine, RegistryKey() + "\\" + subkey, KEY_READ);
  if (key.IsOpen())
    if (auto value = key.GetString(valueName)) folder = *value;
  return folder.empty() ? GetModulePath() + defaultFolder : folder;
}

std::vector<std::string> BastraApp::CommandLineDocuments() const {
  std::vector<std::string> files;
  for (const std::string &a : arguments_)
    if (!a.empty() && a[0] != '-') files.push_back(a);
  return files;
}

void BastraApp::CmStartup() {
  if (!std::exchange(startupRun_, true) && GetDocManager()) {
    const std::vector<std::string> files = CommandLineDocuments();
    if (!files.empty()) {
      // The workspace's own look at the command line is spent here.
      FirstStart();
      // One document at a time: the first named file that opens. A name of
      // nothing is passed over; one of what is not a regular file goes to
      // the document, which tells why it does not open, as File > Open does.
      for (const std::string &path : files) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec) && NotARegularFile(path).empty()) continue;
        TDocTemplate *tpl = GetDocManager()->MatchTemplate(path);
        if (!tpl) continue;
        try {
          if (GetDocManager()->CreateDoc(tpl, path.c_str())) return;
        } catch (const std::exception &e) {
          // A file that cannot be read is reported; the next one is tried.
          TWindow *main = GetMainWindow();
          ShowMessageBox(main ? main->GetHandle() : nullptr, e.what(), GetName(), MB_OK | MB_ICONEXCLAMATION);
        }
      }
    }
  }
  IDEApp::CmToolsStartupWizard();
}
