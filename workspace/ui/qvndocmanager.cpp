#include "qvndocmanager.h"

#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "application.h"
#include "exceptions.h"
#include "prompter.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {
// A text of the application's own string table, or the given text when
// the application's module has none.
std::string AppString(unsigned id, const char *fallback) {
  TApplication *app = TApplication::Current();
  TModule *m = app ? app->GetModule() : nullptr;
  if (m && m->HasString(id)) return m->LoadString(id);
  return fallback;
}

std::string AppName() {
  TApplication *app = TApplication::Current();
  return app ? app->GetName() : std::string();
}

QWidget *MainWidget() {
  TApplication *app = TApplication::Current();
  return app && app->GetMainWindow() ? app->GetMainWindow()->GetHandle() : nullptr;
}

void CopyPath(char *buffer, int len, const std::string &path) {
  if (!buffer || len <= 0) return;
  std::strncpy(buffer, path.c_str(), static_cast<std::size_t>(len - 1));
  buffer[len - 1] = '\0';
}
}  // namespace

QVNDocManager::QVNDocManager(int mode) : TDocManager(mode) {
  SetCommand(CM_FILENEW, [this] { CmFileNew(); });
  SetCommand(CM_FILEOPEN, [this] { CmFileOpen(); });
  SetCommand(CM_FILESAVE, [this] { CmFileSave(); });
  SetCommand(CM_FILESAVEAS, [this] { CmFileSaveAs(); });
  SetCommand(CM_FILEREVERT, [this] { CmFileRevert(); });
  SetCommand(CM_FILECLOSE, [this] { CmFileClose(); });
  SetCommand(CM_FILEIMPORT, [this] { CmFileImport(); });
  SetCommand(CM_FILEEXPORT, [this] { CmFileExport(); });
  auto hasDoc = [this](TCommandEnabler &ce) { ce.Enable(GetCurrentDoc() != nullptr); };
  SetEnabler(CM_FILESAVE, hasDoc);
  SetEnabler(CM_FILESAVEAS, hasDoc);
  SetEnabler(CM_FILECLOSE, hasDoc);
  SetEnabler(CM_FILEEXPORT, hasDoc);
  SetEnabler(CM_FILEREVERT, [this](TCommandEnabler &ce) {
    TDocument *d = GetCurrentDoc();
    auto *f = dynamic_cast<TFileDocument *>(d);
    ce.Enable(f && d->IsDirty() && !f->GetDocPath().empty());
  });
  SetEnabler(CM_FILEIMPORT, [this](TCommandEnabler &ce) { ce.Enable(!GetTemplates().empty()); });
}

long QVNDocManager::GetExtFlags(const TDocTemplate *tpl) {
  if (!tpl) return 0;
  std::string item = tpl->GetRegistrationItem("ExtraDocFlags");
  return item.empty() ? 0 : std::strtol(item.c_str(), nullptr, 10);
}

int QVNDocManager::GetNewTemplates(TDocTemplate **list, int size, bool newDoc) {
  int n = 0;
  for (TDocTemplate *t : GetTemplates()) {
    if (!t->IsVisible()) continue;
    if (newDoc && (t->IsFlagSet(dtReadOnly) || (GetExtFlags(t) & (ImportType | TemplateFileType)))) continue;
    if (list && n < size) list[n] = t;
    ++n;
  }
  return list ? std::min(n, size) : n;
}

int QVNDocManager::GetSaveTemplates(TDocTemplate **list, int size, TDocument &doc, bool sameDoc) {
  return TDocManager::GetSaveTemplates(list, size, doc, sameDoc);
}

int QVNDocManager::SelectDocPath(TDocTemplate **list, int count, char *path, int len, long, bool save,
                                 TDocument *doc) {
  if (!list || count <= 0) return 0;
  TFileDialogRequest request;
  request.owner = MainWidget();
  request.save = save;
  for (int i = 0; i < count; ++i) request.types.push_back({list[i]->GetDescription(), list[i]->GetFileFilter()});

  // The preselected type: when saving, the document's own template; when
  // opening, the type chosen last. Index 0 when none is listed.
  int pre = 0;
  if (save) {
    TDocument *d = doc ? doc : GetCurrentDoc();
    for (int i = 0; d && i < count; ++i)
      if (list[i] == d->GetTemplate()) pre = i + 1;
  } else {
    for (int i = 0; i < count && pre == 0; ++i)
      if (list[i]->IsFlagSet(dtSelected)) pre = i + 1;
  }
  TDocTemplate *preTpl = list[pre > 0 ? pre - 1 : 0];
  request.typeIndex = pre;
  request.directory = preTpl->GetDirectory();
  request.defaultExt = preTpl->GetDefaultExt();
  request.fileName = path ? path : "";
  if (save && (GetExtFlags(list[0]) & ExportType)) request.caption = IdeString(IdeStrings::ExportCaption);
  if (!save && (GetExtFlags(list[0]) & ImportType)) request.caption = IdeString(IdeStrings::ImportCaption);

  bool ok = RunFileDialog(request);
  // The dialogs may leave the floating-point environment changed.
  std::fesetenv(FE_DFL_ENV);
  if (!ok || request.typeIndex < 1 || request.typeIndex > count) return 0;
  for (int i = 0; i < count; ++i) {
    if (i == request.typeIndex - 1) {
      list[i]->SetFlag(dtSelected);
    } else {
      list[i]->ClearFlag(dtSelected);
    }
  }
  CopyPath(path, len, request.fileName);
  return request.typeIndex;
}

TDocument *QVNDocManager::ImportAnyDoc(const char *path, long flags) {
  std::vector<TDocTemplate *> list;
  for (TDocTemplate *t : GetTemplates()) {
    if (!(GetExtFlags(t) & ImportType)) continue;
    if ((flags & dtNewDoc) && t->IsFlagSet(dtReadOnly)) continue;
    list.push_back(t);
    if (list.size() == 10) break;
  }
  if (list.empty()) return nullptr;
  char buffer[260] = "";
  CopyPath(buffer, sizeof buffer, path ? path : "");
  int index = SelectDocPath(list.data(), static_cast<int>(list.size()), buffer, sizeof buffer, 0, false, nullptr);
  if (index == 0) return nullptr;
  if (TDocument *open = FindDocument(buffer)) {
    PostDocError(open, AlreadyLoadedText());
    return nullptr;
  }
  if (GetMode() == dmSDI && GetCurrentDoc()) {
    TDocument *old = GetCurrentDoc();
    if (!old->CanClose() || !FlushDoc(*old)) return nullptr;
    if (!old->Close()) {
      PostDocError(old, CannotCloseText());
      return nullptr;
    }
    DestroyDoc(old);
  }
  TDocTemplate *tpl = list[index - 1];
  TDocument *doc = tpl->ConstructDoc(nullptr);
  if (!doc) return nullptr;
  doc->SetTemplate(tpl);
  return InitDoc(doc, buffer, 0);
}

TDocTemplate *QVNDocManager::ExportAnyDoc(TDocument &doc, bool sameDoc) {
  std::vector<TDocTemplate *> list;
  for (TDocTemplate *t : GetTemplates()) {
    if (!(GetExtFlags(t) & ExportType) || t->IsFlagSet(dtReadOnly)) continue;
    if (sameDoc && !t->IsMyKindOfDoc(doc)) continue;
    list.push_back(t);
    if (list.size() == 40) break;
  }
  if (list.empty()) return nullptr;
  char buffer[256] = "";
  if (auto *f = dynamic_cast<TFileDocument *>(&doc)) CopyPath(buffer, sizeof buffer, f->GetDocPath());
  int index = SelectDocPath(list.data(), static_cast<int>(list.size()), buffer, sizeof buffer, 0, true, nullptr);
  if (index == 0 || !*buffer) return nullptr;
  if (!SetDocPath(doc, buffer)) return nullptr;
  return list[index - 1];
}

bool QVNDocManager::CmFileExport() {
  TDocument *doc = GetCurrentDoc();
  auto *f = dynamic_cast<TFileDocument *>(doc);
  if (!f) return false;
  // The export is a copy: whatever happens, the document goes back to its
  // own template, path and modified flag, so the next Save writes its own
  // file in its own format and closing still asks about unsaved changes.
  struct Restore {
    TFileDocument &doc;
    TDocTemplate *tpl;
    std::string path;
    bool dirty;
    ~Restore() {
      doc.SetDocPath(path.empty() ? nullptr : path.c_str());
      doc.SetTemplate(tpl);
      if (!tpl) doc.SetDefaultExtension(ext);
      doc.SetDirty(dirty);
    }
    std::string ext;
  } restore{*f, f->GetTemplate(), f->GetDocPath(), f->IsDirty(), f->GetDefaultExtension()};
  TDocTemplate *tpl = ExportAnyDoc(*f, false);
  if (!tpl) return false;
  if (tpl != f->GetTemplate()) f->SetTemplate(tpl);
  return f->Commit(true);
}

void QVNDocManager::PostDocError(TDocument *, const std::string &text) {
  ShowMessageBox(MainWidget(), text, AppName(), MB_OK | MB_ICONEXCLAMATION);
}

int QVNDocManager::AskSave(TDocument &doc) {
  std::string text = IdeString(IdeStrings::SaveChanges);
  Exception::ReplacePlaceholder(text, "%s", doc.GetTitle().empty() ? std::string("Untitled") : doc.GetTitle());
  return ShowMessageBox(MainWidget(), text, AppName(), MB_YESNOCANCEL | MB_ICONQUESTION);
}

std::string QVNDocManager::AlreadyLoadedText() const { return AppString(32512, "Document already loaded"); }
std::string QVNDocManager::CannotCloseText() const { return AppString(32505, "Unable to close document"); }
