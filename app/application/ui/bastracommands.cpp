// The application's own commands of the main menu: preferences, ordnance
// datum, the choice and editing of the document's design standard, design
// options, the construction wizard, help files, manuals and web pages.
// Every command acts on the current document, the one whose view has the
// focus; after a change the document's results are cleared and its views
// notified.
#include <filesystem>
#include <functional>
#include <memory>

#include <QApplication>
#include <QCursor>

#include "application.h"
#include "bastraapp.h"
#include "bastradoc.h"
#include "bastramodule.h"
#include "bastrastockyard.h"
#include "bastratemplates.h"
#include "bs8002.h"
#include "ciria104.h"
#include "constructionwizardui.h"
#include "customstandard.h"
#include "datumdlg.h"
#include "edocs.h"
#include "eurocode7.h"
#include "exceptions.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "preferences.h"
#include "prompter.h"
#include "qvndoc.h"
#include "uiconst.h"

namespace {

constexpr unsigned StrCannotConstructDocument = 16950;

// One select-standard entry of the Design menu: whether a standard is of
// the entry's kind (derived classes included), and, for the items that
// select, a new standard of the kind. The popups (16502, 16507, 16517)
// and 16513 only tick.
struct StandardEntry {
  int id;
  bool (*is)(const DesignStandard &);
  DesignStandard *(*make)();
};

template <class T>
bool Is(const DesignStandard &s) {
  return dynamic_cast<const T *>(&s) != nullptr;
}
template <class T>
DesignStandard *Make() {
  return new T;
}
bool IsBlueEdition(const DesignStandard &s) { return Is<Kestmoor>(s) && !Is<KestmoorCantilever>(s); }

const StandardEntry kStandards[] = {
    {16501, &Is<CP2>, &Make<CP2>},
    {16502, &Is<Kestmoor>, nullptr},
    {16503, &IsBlueEdition, &Make<Kestmoor>},
    {16504, &Is<KestmoorCantilever>, &Make<KestmoorCantilever>},
    {16507, &Is<CIRIA104>, nullptr},
    {16508, &Is<CIRIA104GrossPrMethod>, &Make<CIRIA104GrossPrMethod>},
    {16509, &Is<CIRIA104RevisedMethod>, &Make<CIRIA104RevisedMethod>},
    {16510, &Is<CIRIA104StrengthFactorMethod>, &Make<CIRIA104StrengthFactorMethod>},
    {16511, &Is<Geoguide1>, &Make<Geoguide1>},
    {16513, &Is<BS8002>, nullptr},
    {16514, &Is<BS8002Amd0>, &Make<BS8002Amd0>},
    {16517, &Is<Eurocode7>, nullptr},
    {16518, &Is<Eurocode7CaseA>, &Make<Eurocode7CaseA>},
    {16519, &Is<Eurocode7CaseB>, &Make<Eurocode7CaseB>},
    {16520, &Is<Eurocode7CaseC>, &Make<Eurocode7CaseC>},
    {16521, &Is<Eurocode7Service>, &Make<Eurocode7Service>},
    {BastraApp::CM_DESIGNCUSTOM, &Is<CustomDesignStandard>, nullptr},
};

const StandardEntry *FindEntry(int id) {
  for (const StandardEntry &e : kStandards)
    if (e.id == id) return &e;
  return nullptr;
}

}  // namespace

void BastraApp::SetupCommandTable() {
  SetCommand(CM_PREFERENCES, [this] { CmPreferences(); });
  SetCommand(CM_ORDNANCEDATUM, [this] { CmOrdnanceDatum(); });
  SetEnabler(CM_ORDNANCEDATUM, [this](TCommandEnabler &ce) { CeDocument(ce); });
  SetCommand(CM_DESIGNSTANDARDPROPERTIES, [this] { CmDesignStandardProperties(); });
  SetEnabler(CM_DESIGNSTANDARDPROPERTIES, [this](TCommandEnabler &ce) { CeDesignStandardProperties(ce); });
  for (const StandardEntry &e : kStandards) {
    const int id = e.id;
    if (e.make) SetCommand(id, [this, id] { CmSelectStandard(id); });
    SetEnabler(id, [this](TCommandEnabler &ce) { CeSelectStandard(ce); });
  }
  SetCommand(CM_DESIGNCUSTOM, [this] { CmCustomDesign(); });
  // "BD 42" comes later: the item is never enabled.
  SetCommand(CM_DESIGNBD42, [this] { InformAvailableLater(GetMainWindow()); });
  SetEnabler(CM_DESIGNBD42, [](TCommandEnabler &ce) { ce.Enable(false); });
  SetCommand(CM_DESIGNOPTIONS, [this] { CmDesignOptions(); });
  SetEnabler(CM_DESIGNOPTIONS, [this](TCommandEnabler &ce) { CeDocument(ce); });
  SetCommand(CM_CONSTRUCTIONWIZARD, [this] { CmConstructionWizard(); });
  SetCommand(CM_LATERTOOL, [this] { InformAvailableLater(GetMainWindow()); });
  for (int id : {DocCaseStudies, DocHandbook, DocUserManual, DocReferenceManual}) {
    SetCommand(id, [this, id] { CmOpenDocument(id); });
    SetEnabler(id, [this](TCommandEnabler &ce) { CeOpenDocument(ce); });
  }
  SetCommand(CM_PRODUCTHOMEPAGE, [this] { CmProductHomePage(); });
  SetCommand(CM_PROGRAMUPDATES, [this] { CmProgramUpdates(); });
}

void BastraApp::CmPreferences() {
  // The preferences govern every calculation: OK clears the results of
  // every open document (none open: only the dialog runs).
  RunPreferences(GetMainWindow(), GetDocManager());
}

void BastraApp::CmOrdnanceDatum() {
  if (BastraDoc *doc = GetCurrentDoc()) RunOrdnanceDatum(GetMainWindow(), doc);
}

void BastraApp::CeDocument(TCommandEnabler &ce) { ce.Enable(GetCurrentDoc() != nullptr); }

void BastraApp::CmDesignStandardProperties() {
  if (BastraDoc *doc = GetCurrentDoc(); doc && doc->GetDesignStandard())
    doc->EditDesignStandard(GetMainWindow(), standards_);
}

void BastraApp::CeDesignStandardProperties(TCommandEnabler &ce) { ce.Enable(GetCurrentStandard() != nullptr); }

void BastraApp::CmSelectStandard(int id) {
  const StandardEntry *entry = FindEntry(id);
  BastraDoc *doc = GetCurrentDoc();
  if (!entry || !entry->make || !doc) return;
  if (const DesignStandard *s = doc->GetDesignStandard(); s && entry->is(*s)) return;
  doc->SetDesignStandard(entry->make());
}

void BastraApp::CeSelectStandard(TCommandEnabler &ce) {
  const StandardEntry *entry = FindEntry(ce.GetId());
  const DesignStandard *s = GetCurrentStandard();
  ce.Enable(GetCurrentDoc() != nullptr);
  ce.SetCheck(entry && s && entry->is(*s) ? 1 : 0);
}

void BastraApp::CmCustomDesign() {
  BastraDoc *doc = GetCurrentDoc();
  if (!doc || !doc->GetDesignStandard() || Is<CustomDesignStandard>(*doc->GetDesignStandard())) return;
  auto custom = std::make_unique<CustomDesignStandard>(*doc->GetDesignStandard());
  if (custom->Edit(GetMainWindow(), standards_) == IDOK) doc->SetDesignStandard(custom.release());
}

void BastraApp::CmDesignOptions() {
  if (BastraDoc *doc = GetCurrentDoc()) doc->EditDesignOptions(GetMainWindow());
}

std::unique_ptr<ConstructionWizard> BastraApp::MakeConstructionWizard() {
  return std::make_unique<ConstructionWizard>(GetMainWindow(), true);
}

void BastraApp::CmConstructionWizard() {
  TDocManager *manager = GetDocManager();
  if (!manager) return;
  // The old document closes first (the manager asks about unsaved changes
  // and reports a close that fails with "Unable to close document").
  if (TDocument *old = manager->GetCurrentDoc())
    if (!manager->CloseDoc(old)) return;

  std::unique_ptr<ConstructionWizard> wizard = MakeConstructionWizard();
  if (wizard->Execute() != IDOK) return;

  // From here on the wizard, the cursor and the new document are owned by
  // guards: a failure leaves neither a wait cursor nor a half-filled
  // document behind.
  TDocument *made = nullptr;
  try {
    WaitCursor wait;
    TDocTemplate *tpl = nullptr;
    for (TDocTemplate *t : manager->GetTemplates())
      if (dynamic_cast<BastraDocTemplate<BastraStockyard> *>(t)) {
        tpl = t;
        break;
      }
    if (tpl) made = manager->CreateDoc(tpl, nullptr, nullptr, dtNewDoc | dtNoAutoView);
    auto *doc = dynamic_cast<BastraDoc *>(made);
    if (!doc) throw Exception(BastraString(StrCannotConstructDocument));
    wizard->GenerateProject(*doc);
    manager->CreateView(*doc);
    doc->QueryViews(vnOpenAllWorkbooks);
    made = nullptr;
  } catch (const std::exception &e) {
    if (made) {
      // A document half filled is dropped unasked: the user never saw it.
      made->SetDirty(false);
      manager->CloseDoc(made);
    }
    TWindow *main = GetMainWindow();
    ShowMessageBox(main ? main->GetHandle() : nullptr, e.what(), GetName(), MB_OK | MB_ICONEXCLAMATION);
  }
}

void BastraApp::CmOpenDocument(int id) { DocumentLibrary::Instance().OpenDocument(id); }

void BastraApp::CeOpenDocument(TCommandEnabler &ce) {
  const ElectronicDocument *d = DocumentLibrary::Instance().Find(ce.GetId());
  std::error_code ec;
  ce.Enable(d && std::filesystem::is_regular_file(d->Path(), ec));
}

void BastraApp::CmProductHomePage() { OpenWebPage(ProductHomePageValue); }

void BastraApp::CmProgramUpdates() { OpenWebPage(ProgramUpdatesValue); }
