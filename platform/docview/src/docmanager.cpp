/*
 * Runs documents through creation, opening, saving and closing, and matches files to templates by
 * pattern. The newest entry of docs_ is the current document, and the file commands act on it, so
 * list order decides what gets saved or closed. CreateDoc builds a document and InitDoc lists it,
 * opens it and gives it a view; CloseDoc asks, flushes, closes and then destroys. Derived managers
 * steer the commands through SelectDocPath and AskSave, whose base answers count as cancelled.
 */
#include "docmanager.h"

#include <fnmatch.h>

#include <algorithm>
#include <cstring>

// A null template leaves the default extension as it was.
void TDocument::SetTemplate(TDocTemplate *tpl) {
  template_ = tpl;
  if (tpl) SetDefaultExtension(tpl->GetDefaultExt());
}

TDocTemplate::TDocTemplate(const std::string &description, const std::string &filter, const std::string &directory,
                           const std::string &defaultExt, long flags, std::map<std::string, std::string> registration)
    : description_(description),
      filter_(filter),
      directory_(directory),
      defaultExt_(defaultExt),
      flags_(flags),
      registration_(std::move(registration)) {}

TDocTemplate::~TDocTemplate() = default;

// With the filter "*.qzd; *.txt" and the path "/tmp/A.TXT", the name is "A.TXT"; "*.qzd" fails,
// the blank before "*.txt" is dropped and that pattern matches. Without a match the last pattern
// ends at 12, the filter's size, so start becomes 13 and the loop stops.
bool TDocTemplate::IsMyKindOfFile(const std::string &path) const {
  std::string::size_type slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // A path ending in a slash has no name, and a pattern such as "*" would otherwise match it.
  if (name.empty()) return false;
  std::string::size_type start = 0;
  while (start <= filter_.size()) {
    std::string::size_type end = filter_.find(';', start);
    if (end == std::string::npos) end = filter_.size();
    std::string pattern = filter_.substr(start, end - start);
    // In a pattern of blanks alone the search gives npos, so erase empties it and the next test
    // skips it. Trailing blanks stay part of the pattern.
    pattern.erase(0, pattern.find_first_not_of(' '));
    if (!pattern.empty() && fnmatch(pattern.c_str(), name.c_str(), FNM_CASEFOLD) == 0) return true;
    start = end + 1;
  }
  return false;
}

std::string TDocTemplate::GetRegistrationItem(const std::string &name) const {
  auto it = registration_.find(name);
  return it == registration_.end() ? std::string() : it->second;
}

TDocManager::TDocManager(int mode) : mode_(mode) {}

// Documents go before the templates because they hold plain pointers to them. Nobody is asked to
// save here, and DestroyDoc unlists each document, which ends the loop.
TDocManager::~TDocManager() {
  while (!docs_.empty()) DestroyDoc(docs_.back());
  for (TDocTemplate *t : templates_) delete t;
}

TDocTemplate *TDocManager::AddTemplate(std::unique_ptr<TDocTemplate> tpl) {
  if (!tpl) return nullptr;
  templates_.push_back(tpl.release());
  return templates_.back();
}

TDocument *TDocManager::GetCurrentDoc() const { return docs_.empty() ? nullptr : docs_.back(); }

// Paths are compared as exact text, so two spellings of one file count as different. The empty
// path is refused first, since every untitled file document has it.
TDocument *TDocManager::FindDocument(const std::string &path) const {
  if (path.empty()) return nullptr;
  for (TDocument *d : docs_) {
    auto *f = dynamic_cast<TFileDocument *>(d);
    if (f && f->GetDocPath() == path) return d;
  }
  return nullptr;
}

TDocTemplate *TDocManager::MatchTemplate(const std::string &path) const {
  for (TDocTemplate *t : templates_)
    if (t->IsVisible() && t->IsMyKindOfFile(path)) return t;
  return nullptr;
}

TDocument *TDocManager::CreateDoc(TDocTemplate *tpl, const char *path, TDocument *parent, long flags) {
  if (!tpl) return nullptr;
  // A document with a parent leaves the open one alone. The old document is closed before the new
  // one is read, so a failed open doesn't bring it back.
  if (mode_ == dmSDI && !parent && GetCurrentDoc() && !CloseDoc(GetCurrentDoc())) return nullptr;
  TDocument *doc = tpl->ConstructDoc(parent);
  if (!doc) return nullptr;
  // Must precede InitDoc: CreateView takes the view from the document's template, and Open can
  // already see the default extension.
  doc->SetTemplate(tpl);
  return InitDoc(doc, path, flags);
}

TDocument *TDocManager::InitDoc(TDocument *doc, const char *path, long flags) {
  if (!doc) return nullptr;
  // Listed before Open, so it is the current document while it reads. Both failure paths below
  // must unlist it before deleting it, or docs_ would keep a dangling pointer.
  docs_.push_back(doc);
  if (!(flags & dtNewDoc)) {
    bool opened = false;
    try {
      opened = doc->Open(0, path);
    } catch (...) {
      docs_.remove(doc);
      delete doc;
      throw;
    }
    if (!opened) {
      docs_.remove(doc);
      delete doc;
      return nullptr;
    }
    AnnouncePath(*doc);
  }
  if (!(flags & dtNoAutoView)) CreateView(*doc);
  return doc;
}

TView *TDocManager::CreateView(TDocument &doc) {
  TDocTemplate *tpl = doc.GetTemplate();
  TView *view = tpl ? tpl->ConstructView(doc) : nullptr;
  if (view && OnViewCreated) OnViewCreated(*view);
  return view;
}

void TDocManager::AnnouncePath(TDocument &doc) {
  auto *f = dynamic_cast<TFileDocument *>(&doc);
  if (f && !f->GetDocPath().empty() && OnDocumentPath) OnDocumentPath(f->GetDocPath());
}

// CmFileSave saves the current document, so doc must be last in docs_, as CloseDoc arranges. An
// untitled document goes on to Save As, and cancelling there also answers false.
bool TDocManager::FlushDoc(TDocument &doc) {
  if (!doc.IsDirty()) return true;
  switch (AskSave(doc)) {
    case AnswerYes:
      return CmFileSave();
    case AnswerNo:
      return true;
    default:
      return false;
  }
}

void TDocManager::DestroyDoc(TDocument *doc) {
  docs_.remove(doc);
  // Deleting a view detaches it: take the first one until none is left.
  while (!doc->GetViews().empty()) delete doc->GetViews().front();
  delete doc;
}

// The pointer is looked up in docs_ before it is used, so one already closed is refused. The
// reordering outlasts a refusal: with A, B, C open, closing A and answering Cancel leaves B, C, A,
// and A is now current.
bool TDocManager::CloseDoc(TDocument *doc) {
  if (!doc || std::find(docs_.begin(), docs_.end(), doc) == docs_.end()) return false;
  if (!doc->CanClose()) return false;
  // FlushDoc saves the current document; make this one current for it.
  docs_.remove(doc);
  docs_.push_back(doc);
  if (!FlushDoc(*doc)) return false;
  if (!doc->Close()) {
    PostDocError(doc, CannotCloseText());
    return false;
  }
  DestroyDoc(doc);
  return true;
}

bool TDocManager::SetDocPath(TDocument &doc, const std::string &path) {
  auto *f = dynamic_cast<TFileDocument *>(&doc);
  if (!f) return false;
  f->SetDocPath(path.c_str());
  return true;
}

// Callers ask twice: a null list gives the full count whatever size is, then a list of that length
// is filled. With three matches and size 2, two are stored and 2 is answered.
int TDocManager::GetNewTemplates(TDocTemplate **list, int size, bool newDoc) {
  int n = 0;
  for (TDocTemplate *t : templates_) {
    if (!t->IsVisible()) continue;
    if (newDoc && t->IsFlagSet(dtReadOnly)) continue;
    if (list && n < size) list[n] = t;
    ++n;
  }
  return list ? std::min(n, size) : n;
}

int TDocManager::GetSaveTemplates(TDocTemplate **list, int size, TDocument &doc, bool sameDoc) {
  int n = 0;
  for (TDocTemplate *t : templates_) {
    if (!t->IsVisible() || t->IsFlagSet(dtReadOnly)) continue;
    if (sameDoc && !t->IsMyKindOfDoc(doc)) continue;
    if (list && n < size) list[n] = t;
    ++n;
  }
  return list ? std::min(n, size) : n;
}

int TDocManager::SelectDocPath(TDocTemplate **, int, char *, int, long, bool, TDocument *) { return 0; }

void TDocManager::PostDocError(TDocument *, const std::string &) {}

int TDocManager::AskSave(TDocument &) { return AnswerCancel; }

TDocument *TDocManager::CmFileNew() {
  int n = GetNewTemplates(nullptr, 0, true);
  if (n == 0) return nullptr;
  std::vector<TDocTemplate *> list(n);
  GetNewTemplates(list.data(), n, true);
  // The first plain document type; choosing among several is the derived
  // manager's dialog.
  return CreateDoc(list.front(), nullptr, nullptr, dtNewDoc);
}

TDocument *TDocManager::CmFileOpen() {
  int n = GetNewTemplates(nullptr, 0, false);
  if (n == 0) return nullptr;
  std::vector<TDocTemplate *> list(n);
  GetNewTemplates(list.data(), n, false);
  char path[260] = "";
  int index = SelectDocPath(list.data(), n, path, sizeof path, 0, false, nullptr);
  if (index <= 0 || index > n || !*path) return nullptr;
  // Checked before CreateDoc, which in single-document mode would already have closed the open
  // document.
  if (TDocument *open = FindDocument(path)) {
    PostDocError(open, AlreadyLoadedText());
    return nullptr;
  }
  return CreateDoc(list[index - 1], path, nullptr, 0);
}

bool TDocManager::SaveDocAs(TDocument &doc, TDocTemplate *tpl, const std::string &path, bool announce) {
  auto *f = dynamic_cast<TFileDocument *>(&doc);
  if (!f) return false;
  std::string oldPath = f->GetDocPath();
  TDocTemplate *oldTpl = doc.GetTemplate();
  // Set before the write, because the template's extension picks the file format.
  if (tpl && tpl != oldTpl) doc.SetTemplate(tpl);
  // The document writes under the new name, but its windows go on showing
  // its own name until the file is written: a save that is refused (and
  // says so in a box) leaves them as they were throughout.
  f->SetDocPathKeepingTitle(path.c_str());
  bool ok = false;
  try {
    // Forced, so an unchanged document is still written to its new path.
    ok = doc.Commit(true);
  } catch (...) {
    f->SetDocPathKeepingTitle(oldPath.c_str());
    doc.SetTemplate(oldTpl);
    throw;
  }
  if (!ok) {
    f->SetDocPathKeepingTitle(oldPath.c_str());
    doc.SetTemplate(oldTpl);
    return false;
  }
  // Written: the document takes the new name, unless the write named it
  // otherwise itself (a template saved leaves its document untitled).
  if (f->GetDocPath() == path) f->SetDocPath(path.c_str());
  if (announce) AnnouncePath(doc);
  return true;
}

bool TDocManager::CmFileSave() {
  TDocument *doc = GetCurrentDoc();
  if (!doc) return false;
  auto *f = dynamic_cast<TFileDocument *>(doc);
  if (f && f->GetDocPath().empty()) return CmFileSaveAs();
  // Nothing changed: nothing to write.
  if (!doc->IsDirty()) return true;
  if (!doc->Commit(false)) return false;
  AnnouncePath(*doc);
  return true;
}

bool TDocManager::CmFileSaveAs() {
  TDocument *doc = GetCurrentDoc();
  if (!doc) return false;
  int n = GetSaveTemplates(nullptr, 0, *doc, true);
  if (n == 0) return false;
  std::vector<TDocTemplate *> list(n);
  GetSaveTemplates(list.data(), n, *doc, true);
  char path[260] = "";
  if (auto *f = dynamic_cast<TFileDocument *>(doc)) {
    // Copies at most 259 characters; the zero-filled array keeps its last byte as terminator,
    // which strncpy wouldn't add itself.
    std::strncpy(path, f->GetDocPath().c_str(), sizeof path - 1);
  }
  int index = SelectDocPath(list.data(), n, path, sizeof path, 0, true, doc);
  if (index <= 0 || index > n || !*path) return false;
  TDocument *other = FindDocument(path);
  // Saving over the document's own file is allowed; a path held by another open document is not.
  if (other && other != doc) {
    PostDocError(other, AlreadyLoadedText());
    return false;
  }
  return SaveDocAs(*doc, list[index - 1], path, true);
}

bool TDocManager::CmFileClose() {
  TDocument *doc = GetCurrentDoc();
  return doc && CloseDoc(doc);
}

bool TDocManager::CmFileRevert() {
  TDocument *doc = GetCurrentDoc();
  auto *f = dynamic_cast<TFileDocument *>(doc);
  // With no document open the cast gives null, so !f also guards the use of doc.
  if (!f || f->GetDocPath().empty() || !doc->IsDirty()) return false;
  return doc->Revert(false);
}
