/*
 * Opens external documents by id and web addresses by text. RegisterDocument fills one
 * process-wide map, and OpenDocument finds the entry and leaves the rest to its virtual Open,
 * which goes to WinHelp for a help file and to OpenUrl for a manual. A web address is checked
 * before it reaches OpenUrl.
 */
#include "edocs.h"

#include <QFileInfo>
#include <QUrl>

#include "application.h"
#include "exceptions.h"
#include "help.h"
#include "prompter.h"
#include "qvndll.h"

ElectronicDocument::ElectronicDocument(const std::string &fileName, const std::string &folder)
    : fileName_(fileName), folder_(folder) {}

ElectronicDocument::~ElectronicDocument() = default;

std::string ElectronicDocument::Path() const {
  // An empty folder adds no slash, which would turn a relative name into one at the root. Folders
  // "docs" and "docs/" both give "docs/a.pdf".
  if (folder_.empty()) return fileName_;
  return folder_ + (folder_.back() == '/' ? "" : "/") + fileName_;
}

void HLP::Open() const {
  TApplication *app = TApplication::Current();
  QWidget *owner = app && app->GetMainWindow() ? app->GetMainWindow()->GetHandle() : nullptr;
  WinHelp(owner, Path(), 0x0003 /* HELP_CONTENTS */, 0);
}

void PDF::Open() const {
  std::string path = Path();
  // Tested first so that a missing file gets a message with its path, apart from the failure to
  // open it below. A directory counts as missing.
  if (!QFileInfo(QString::fromStdString(path)).isFile()) {
    std::string text = QVNDLL::Instance()->LoadString(4960);
    Exception::ReplacePlaceholder(text, "%NAME", path);
    throw Exception(text);
  }
  if (!OpenUrl(FileUrl(path))) throw Exception(79, nullptr);
}

DocumentLibrary &DocumentLibrary::Instance() {
  static DocumentLibrary library;
  return library;
}

DocumentLibrary::~DocumentLibrary() = default;

void DocumentLibrary::RegisterDocument(int id, ElectronicDocument *document) {
  // Owned before the insertion, so the document is also freed if emplace throws.
  std::unique_ptr<ElectronicDocument> owned(document);
  documents_.emplace(id, std::move(owned));  // a second one for the id goes with owned
}

void DocumentLibrary::OpenDocument(int id) const {
  if (const ElectronicDocument *d = Find(id)) d->Open();
}

const ElectronicDocument *DocumentLibrary::Find(int id) const {
  auto it = documents_.find(id);
  return it == documents_.end() ? nullptr : it->second.get();
}

void DocumentLibrary::Clear() { documents_.clear(); }

bool URLLoader::IsWebAddress(const std::string &url) {
  // An address without a scheme, or with a scheme but no host, is refused.
  QUrl u(QString::fromStdString(url), QUrl::StrictMode);
  QString scheme = u.scheme().toLower();
  return u.isValid() && (scheme == "http" || scheme == "https") && !u.host().isEmpty();
}

bool URLLoader::Run() { return WinExec(); }

bool URLLoader::Open() {
  // The loader keeps the caller's pointer, not a copy, so the text must live until Run returns.
  if (!url_ || !IsWebAddress(url_)) return false;
  return OpenUrl(url_);
}
