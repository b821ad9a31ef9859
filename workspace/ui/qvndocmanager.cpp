#include "qvndocmanager.h"

#include <algorithm>
#include <cctype>
#include <cfenv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include <QDir>
#include <QStandardPaths>

#include "application.h"
#include "exceptions.h"
#include "prompter.h"
#include "uiconst.h"
#include "userdata.h"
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

// The path with its extension replaced by ext, in the case of the one it
// had (a path without a name stays empty).
std::string WithExtension(const std::string &path, const std::string &ext) {
  if (path.empty() || ext.empty()) return path;
  std::filesystem::path p(path);
  const std::string old = p.extension().string();
  const bool lower = !old.empty() && std::none_of(old.begin(), old.end(), [](unsigned char c) { return std::isupper(c); });
  std::string e = ext;
  if (lower) std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  p.replace_extension(e);
  return p.string();
}

// Whether two paths name one file: the same file on disk (links and ".."
// followed), or the same path once made absolute and normal.
bool SameFile(const std::string &a, const std::string &b) {
  if (a.empty() || b.empty()) return false;
  std::error_code ec;
  if (std::filesystem::equivalent(a, b, ec) && !ec) return true;
  return std::filesystem::absolute(a, ec).lexically_normal() == std::filesystem::absolute(b, ec).lexically_normal();
}

// The user's documents folder, or the home folder when there is none.
std::string DocumentsFolder() {
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  std::error_code ec;
  if (!docs.isEmpty() && std::filesystem::is_directory(docs.toStdString(), ec)) return docs.toStdString();
  return QDir::homePath().toStdString();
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
  if (request.directory.empty()) request.directory = DocumentsFolder();
  // A document kept in a file is saved (or exported) beside it.
  if (auto *f = dynamic_cast<TFileDocument *>(doc ? doc : GetCurrentDoc()); save && f && !f->GetDocPath().empty())
    request.directory = std::filesystem::path(f->GetDocPath()).parent_path().string();
  if (save && (GetExtFlags(preTpl) & TemplateFileType))
    if (const std::string folder = WritableDataFolder("templates"); !folder.empty()) request.directory = folder;
  request.defaultExt = preTpl->GetDefaultExt();
  request.fileName = path ? path : "";
  if (save && (GetExtFlags(list[0]) & ExportType)) request.caption = IdeString(IdeStrings::ExportCaption);
  if (!save && (GetExtFlags(list[0]) & ImportType)) request.caption = IdeString(IdeStrings::ImportCaption);

  std::error_code cwd;
  const std::string opened =
      request.directory.empty() ? std::filesystem::current_path(cwd).string() : request.directory;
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
  std::string chosen = request.fileName;
  if (TDocTemplate *tpl = list[request.typeIndex - 1]; !chosen.empty() && tpl->IsFlagSet(dtUpdateDir))
    tpl->SetDirectory(std::filesystem::path(chosen).parent_path().string());
  // A template named in the folder the dialog opened in (the document's)
  // is kept in the user's templates folder, where File › Open Template and
  // the start-up wizard find it (the folder beside the program may be
  // read-only); a folder the user went to is the user's choice.
  if (save && !chosen.empty() && (GetExtFlags(list[request.typeIndex - 1]) & TemplateFileType) &&
      SameFile(std::filesystem::path(chosen).parent_path().string(), opened))
    if (const std::string folder = WritableDataFolder("templates"); !folder.empty())
      chosen = (std::filesystem::path(folder) / std::filesystem::path(chosen).filename()).string();
  // A name without an extension takes the chosen type's.
  if (save && !chosen.empty() && std::filesystem::path(chosen).extension().empty()) {
    const std::string ext = list[request.typeIndex - 1]->GetDefaultExt();
    if (!ext.empty()) chosen += "." + ext;
  }
  CopyPath(path, len, chosen);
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
  auto *file = dynamic_cast<TFileDocument *>(&doc);
  const std::string own = file ? file->GetDocPath() : std::string();
  // The document's name with the extension of the type the dialog
  // preselects (the document's own when it is listed, else the first).
  TDocTemplate *offered = list.front();
  for (TDocTemplate *t : list)
    if (t == doc.GetTemplate()) offered = t;
  CopyPath(buffer, sizeof buffer, WithExtension(own, offered->GetDefaultExt()));
  int index = SelectDocPath(list.data(), static_cast<int>(list.size()), buffer, sizeof buffer, 0, true, nullptr);
  if (index == 0 || !*buffer) return nullptr;
  // An export is a copy in another format: it never replaces the file the
  // document is kept in.
  if (SameFile(buffer, own)) {
    ShowMessageBox(MainWidget(), IdeString(IdeStrings::ExportOverDocument), AppName(), MB_OK | MB_ICONERROR);
    return nullptr;
  }
  // The document writes under the export's name, but its windows go on
  // showing its own name, also while the export asks its questions.
  if (!file) return nullptr;
  file->SetDocPathKeepingTitle(buffer);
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
      doc.SetDocPathKeepingTitle(path.c_str());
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
