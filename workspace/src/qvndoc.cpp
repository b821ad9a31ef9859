#include "qvndoc.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>
#include <vector>

#include "exceptions.h"
#include "idehost.h"
#include "ideprintinfo.h"
#include "prompter.h"
#include "registry.h"
#include "regvalue.h"
#include "savefile.h"
#include "scenario.h"
#include "streamdiscard.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {
TStreamableClass regHeader("QVNDocument::DocHeader", &QVNDocument::DocHeader::Build);
// Headers written under the older class name read as the same class.
TStreamableClass regOldHeader("QVMDocument::DocHeader", &QVNDocument::DocHeader::Build);

QWidget *BoxOwner() {
  IDEHost *host = IDEHost::Current();
  return host ? host->MainWidget() : nullptr;
}

std::string AppName() {
  IDEHost *host = IDEHost::Current();
  return host ? host->AppName() : std::string();
}

std::string UpperCase(std::string s) {
  for (char &c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The extension of a path's file name, without its dot; empty when none.
std::string Extension(const std::string &path) {
  std::string::size_type slash = path.find_last_of('/');
  std::string::size_type dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

// The object's default name, a blank and the lowest number from 1 that
// names does not hold.
template <class Names>
std::string NextFreeName(const Names &names, const EngineeringObject &object) {
  const std::string stem = object.DefaultName() + " ";
  for (unsigned long n = 1;; ++n) {
    std::string candidate = stem + std::to_string(n);
    if (!names.count(candidate)) return candidate;
  }
}

// The path with the extension of its file name replaced.
std::string WithExtension(const std::string &path, const std::string &ext) {
  std::string::size_type slash = path.find_last_of('/');
  std::string::size_type dot = path.find_last_of('.');
  std::string stem = (dot == std::string::npos || (slash != std::string::npos && dot < slash)) ? path : path.substr(0, dot);
  return stem + "." + ext;
}
}  // namespace

// ------------------------------------------------------------ the header

QVNDocument::DocHeader::DocHeader(DocumentType type, const std::string &description, QVNDib *bitmap)
    : type_(type), description_(description), bitmap_(bitmap) {}

QVNDocument::DocHeader::DocHeader(const DocHeader &other)
    : TStreamableBase(other),
      type_(other.type_),
      description_(other.description_),
      bitmap_(other.bitmap_ ? new QVNDib(*other.bitmap_) : nullptr) {}

QVNDocument::DocHeader &QVNDocument::DocHeader::operator=(const DocHeader &other) {
  if (this != &other) {
    QVNDib *copy = other.bitmap_ ? new QVNDib(*other.bitmap_) : nullptr;
    delete bitmap_;
    bitmap_ = copy;
    type_ = other.type_;
    description_ = other.description_;
  }
  return *this;
}

QVNDocument::DocHeader::~DocHeader() { delete bitmap_; }

TStreamer *QVNDocument::DocHeader::Build(TStreamableBase *obj) {
  return new Streamer(obj ? obj : new DocHeader());
}

ipstream &QVNDocument::DocHeader::readRef(ipstream &is, DocHeader &header) {
  TStreamableBase *p = &header;
  is.readObject(p);
  return is;
}

opstream &QVNDocument::DocHeader::writeRef(opstream &os, const DocHeader &header) {
  os.writeObject(&header);
  return os;
}

void QVNDocument::DocHeader::Streamer::Write(opstream &os) const {
  os.writeWord32(static_cast<uint32>(header_->type_));
  os.writeString(header_->description_);
  QVNDib::writePtr(os, header_->bitmap_);
}

void *QVNDocument::DocHeader::Streamer::Read(ipstream &is, uint32) const {
  uint32 type = is.readWord32();
  if (type > Template) is.Fail("document type " + std::to_string(type) + " is neither a document nor a template");
  std::string description = is.readString();
  QVNDib *bitmap = nullptr;
  QVNDib::readPtr(is, bitmap);
  delete header_->bitmap_;
  header_->bitmap_ = bitmap;
  header_->type_ = static_cast<DocumentType>(type);
  header_->description_ = std::move(description);
  return header_;
}

// ------------------------------------------------------ the workspace part

void QVNDocument::Streamer::Write(opstream &os) const {
  os.writeWord32(static_cast<uint32>(doc_->objects_.size()));
  for (const EngineeringObject *obj : doc_->objects_) EngineeringObject::writePtr(os, obj);
  ProjectInfo::writeRef(os, doc_->projectInfo_);
  Length::writeRef(os, doc_->datum_);
  os.writeWord32(doc_->si_ ? 1 : 0);
}

void *QVNDocument::Streamer::Read(ipstream &is, uint32 version) const {
  if (version > 3) is.Fail("document part of version " + std::to_string(version) + " is newer than this program");
  // Everything is read aside and joins the document only when the whole
  // part was read: a damaged file leaves nothing behind.
  std::vector<EngineeringObject *> read;
  std::unordered_set<const EngineeringObject *> seen(doc_->objects_.begin(), doc_->objects_.end());
  // A scenario owns what its own record brought until it hands it over: an
  // object first written inside a stage's record is also in the document's
  // list, and one made for an older record may be in no list at all.
  auto takeFromScenarios = [&](std::vector<EngineeringObject *> &into) {
    std::unordered_set<const EngineeringObject *> held(into.begin(), into.end());
    for (std::size_t i = 0; i < into.size(); ++i)
      if (auto *scenario = dynamic_cast<Scenario *>(into[i]))
        for (EngineeringObject *obj : scenario->TakeReadObjects())
          if (held.insert(obj).second) into.push_back(obj);
  };
  // On success: the listed objects are the document's already; what only a
  // scenario's record brought is adopted scenario by scenario.
  auto adoptFromScenarios = [&](const std::vector<EngineeringObject *> &listed) {
    std::unordered_set<const EngineeringObject *> held(listed.begin(), listed.end());
    for (EngineeringObject *obj : listed)
      if (auto *scenario = dynamic_cast<Scenario *>(obj)) {
        std::list<EngineeringObject *> unlisted;
        for (EngineeringObject *made : scenario->TakeReadObjects())
          if (held.insert(made).second) unlisted.push_back(made);
        if (!unlisted.empty()) doc_->AdoptReadObjects(*scenario, std::move(unlisted));
      }
  };
  // What a listed object's record brought new that the object does not own
  // (a borehole its layers, a layer its soil): the document's too, unless
  // the list names it as well.
  std::vector<EngineeringObject *> brought;
  auto unlistedBrought = [&](const std::vector<EngineeringObject *> &listed) {
    std::unordered_set<const EngineeringObject *> held(listed.begin(), listed.end());
    std::vector<EngineeringObject *> unlisted;
    for (EngineeringObject *obj : brought)
      if (held.insert(obj).second) unlisted.push_back(obj);
    return unlisted;
  };
  auto discard = [&] {
    // Scenarios first: they refer to the other objects but own none now.
    takeFromScenarios(read);
    const std::vector<EngineeringObject *> parts = unlistedBrought(read);
    std::vector<EngineeringObject *> scenarios, others;
    for (EngineeringObject *obj : read) (dynamic_cast<Scenario *>(obj) ? scenarios : others).push_back(obj);
    read.clear();
    brought.clear();
    for (EngineeringObject *obj : scenarios) delete obj;
    for (EngineeringObject *obj : others) delete obj;
    for (EngineeringObject *obj : parts) delete obj;
  };
  try {
    uint32 count = is.readWord32();
    // Every pointer record takes at least one byte.
    if (count > is.Remaining()) is.Fail("object count " + std::to_string(count) + " exceeds the record");
    read.reserve(count);
    for (uint32 i = 0; i < count; ++i) {
      EngineeringObject *obj = nullptr;
      const std::size_t since = is.ObjectCount();
      EngineeringObject::readPtr(is, obj);
      if (!obj) is.Fail("object " + std::to_string(i + 1) + " of the document is missing");
      if (!seen.insert(obj).second) is.Fail("object " + std::to_string(i + 1) + " is in the document twice");
      read.push_back(obj);
      if (is.ReadObjectAt(since) == obj) {
        std::vector<TStreamableBase *> within;
        for (std::size_t at = since + 1; at < is.ObjectCount(); ++at)
          if (TStreamableBase *o = is.ReadObjectAt(at)) within.push_back(o);
        for (TStreamableBase *part : UnownedPartsOf(obj, within))
          if (auto *eo = dynamic_cast<EngineeringObject *>(part)) brought.push_back(eo);
      }
    }
    // Read into copies that are assigned once the whole part has read: the
    // stream must not keep their addresses for references that follow.
    ProjectInfo info;
    is.readTransient(info);
    Length datum = doc_->datum_;
    bool si = true;
    if (version >= 3) {
      is.readTransient(datum);
      si = is.readWord32() != 0;
    } else if (version == 2) {
      datum = Length(is.readDouble());
    }
    doc_->objects_.insert(doc_->objects_.end(), read.begin(), read.end());
    doc_->ObjectsChanged();
    const std::vector<EngineeringObject *> listed = std::move(read);
    read.clear();
    const std::vector<EngineeringObject *> parts = unlistedBrought(listed);
    brought.clear();
    doc_->projectInfo_ = info;
    doc_->datum_ = datum;
    doc_->si_ = si;
    for (EngineeringObject *part : parts) doc_->Add(part);
    adoptFromScenarios(listed);
  } catch (...) {
    discard();
    throw;
  }
  return doc_;
}

// -------------------------------------------------------- construction

QVNDocument::QVNDocument(TDocument *parent)
    : TFileDocument(parent), header_(std::make_unique<DocHeader>()), printInfo_(new IDEPrintInfo) {
  if (IDEHost *host = IDEHost::Current()) projectInfo_.LoadDefaults(host->RegistryKey());
}

QVNDocument::QVNDocument(StreamableInit) : TFileDocument(nullptr), header_(std::make_unique<DocHeader>()),
                                           projectInfo_(streamableInit) {}

QVNDocument::~QVNDocument() {
  ClearObjects();
  delete printInfo_;
}

// ------------------------------------------------------------ the file

void QVNDocument::ShowError(const std::string &text) const {
  // A file that cannot be read or written is an error.
  ShowMessageBox(BoxOwner(), text, AppName(), MB_OK | MB_ICONERROR);
}

bool QVNDocument::Open(int, const char *path) {
  bool result = false;
  try {
    if (path && *path) SetDocPath(path);
    if (!GetDocPath().empty()) {
      // What saves of the document and of its backup cut short left behind;
      // an earlier backup kept aside by a save killed before it replaced the
      // document's file comes back.
      RemoveLeftoverSaves(GetDocPath());
      RemoveLeftoverSaves(BackupPath(), GetDocPath());
      result = OpenByType(GetDefaultExtension().c_str());
    }
  } catch (const TXOwl &e) {
    ShowError(e.why());
    SetDirty(false);
    return false;
  }
  SetDirty(false);
  return result;
}

bool QVNDocument::Commit(bool force) {
  if (!IsDirty() && !force) return false;
  try {
    if (UpperCase(Extension(GetDocPath())) == UpperCase(IdeString(IdeStrings::BackupExtension)))
      throw Exception(IdeStrings::NoBakSave, ZURARADLL::Instance());
    return SaveByType(GetDefaultExtension().c_str());
  } catch (const TXOwl &e) {
    ShowError(e.why());
    return false;
  }
}

namespace {
// A scenario the document deletes leaves its print settings too: a later
// object at the same address must not count as listed.
void ForgetPrinted(IDEPrintInfo *info, const EngineeringObject *obj) {
  if (auto *s = dynamic_cast<const Scenario *>(obj); s && info) info->RemoveScenario(s);
}
}  // namespace

void QVNDocument::RemoveAllObjects() {
  while (!objects_.empty()) {
    EngineeringObject *obj = objects_.front();
    NotifyViews(vnDeletingObject, obj);
    objects_.pop_front();
    ObjectsChanged();
    NotifyViews(vnObjectDeleted, obj);
    ForgetPrinted(printInfo_, obj);
    delete obj;
  }
}

bool QVNDocument::Revert(bool clear) {
  if (!TFileDocument::Revert(clear)) return false;
  if (!clear) {
    NotifyViews(vnCloseAllWorkbooks);
    RemoveAllObjects();
    Open(0, nullptr);
    if (!objects_.empty()) NotifyViews(vnObjectSelected, objects_.front());
  }
  return true;
}

void QVNDocument::WriteHeader(opstream &out) const { DocHeader::writeRef(out, *header_); }

namespace {

std::string SaveFailedText(const std::string &reason) { return IdeString(IdeStrings::SaveFailed) + reason; }

std::string Reason(const std::string &what, int err) { return what + ": " + std::strerror(err); }

// Whether a and b are one name in one folder (the folders' links
// followed), rather than two names, or two files.
bool SameEntry(const std::string &a, const std::string &b) {
  namespace fs = std::filesystem;
  const fs::path pa(a), pb(b);
  if (pa.filename() != pb.filename()) return false;
  std::error_code ec;
  const bool same = fs::equivalent(pa.has_parent_path() ? pa.parent_path() : fs::path("."),
                                   pb.has_parent_path() ? pb.parent_path() : fs::path("."), ec);
  return same && !ec;
}

// The whole of a regular file, or false.
bool ReadWhole(const std::string &path, std::string &bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool QVNDocument::BackupWanted() const {
  IDEHost *host = IDEHost::Current();
  if (!host) return false;
  TRegKey key(TRegRoot::LocalMachine, host->RegistryKey() + "\\Options", KEY_READ, TRegKey::NoCreate);
  return key.IsOpen() && RegValue<int>(key, "Backup", 0).Get() != 0;
}

std::string QVNDocument::BackupTarget() const {
  const std::string &path = GetDocPath();
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};  // the first save: nothing to keep
    throw Exception(SaveFailedText(Reason("cannot read " + path, errno)));
  }
  const std::string bak = BackupPath();
  // What is at the backup's name is replaced as every save replaces a
  // file: a FIFO, folder or device is refused before the document is
  // written.
  if (const std::string refused = NotARegularFile(bak); !refused.empty())
    throw Exception(SaveFailedText("cannot make the backup " + bak + ": " + refused));
  // A symbolic link under the backup's name is kept: the backup is made at
  // the file it leads to (dangling, at the name it gives).
  const std::string target = SaveTarget(bak);
  // A backup the user made read-only is kept, and told in the program's
  // own words for it.
  if (!RefusedReplacing(bak).empty()) {
    const std::string where = target == bak ? bak : bak + " at " + target;
    throw Exception(SaveFailedText(IdeString(IdeStrings::CannotDeleteBackup) + " (" + where + ")"));
  }
  // A link to the document's own file could hold no previous version: the
  // save would replace what it leads to.
  if (SameEntry(target, SaveTarget(path)))
    throw Exception(SaveFailedText("cannot make the backup " + bak + ": " + bak + " leads to the document's own file"));
  return target;
}

QVNDocument::Backup QVNDocument::MakeBackup(bool keepPrevious) const {
  Backup made;
  const std::string target = BackupTarget();
  if (target.empty()) return made;
  const std::string &path = GetDocPath();
  const std::string bak = BackupPath();
  const std::string where = target == bak ? bak : bak + " at " + target;
  struct stat st;
  made.replaced = ::lstat(target.c_str(), &st) == 0;
  // A backup that cannot be made lets the one it would replace go on as it
  // was: a second name of it goes, the file itself moved aside comes back.
  auto fail = [&](const std::string &text) {
    if (made.moved) {
      if (::rename(made.previous.c_str(), target.c_str()) == 0) made.previous.clear();
    } else if (!made.previous.empty()) {
      ::unlink(made.previous.c_str());
    }
    throw Exception(SaveFailedText(text));
  };
  // It is refused in the document's own words for it, naming the ".BAK",
  // with the system's reason.
  auto refuse = [&](const std::string &reason) {
    fail(IdeString(IdeStrings::CannotRenameToBackup) + " (" + where + "): " + reason);
  };
  // The backup it replaces is kept under a second name until the save is
  // done; a file system without hard links cannot keep it so, and a backup
  // that another save of the document replaced meanwhile is gone already
  // (ENOENT: its last name went while it was being linked).
  if (keepPrevious && made.replaced) {
    const int keepErr = KeepUnderTemporaryName(target, made.previous);
    if (keepErr != 0 && keepErr != EPERM && keepErr != EXDEV && keepErr != ENOTSUP && keepErr != ENOENT)
      refuse(std::strerror(keepErr));
  }
  // The document's file stays where it is: the backup is a second name for
  // it (or a copy), and the new file later replaces the name alone, so the
  // path names a whole file at every moment. The new backup replaces the
  // old one in one step, so that the backup's path does too.
  const int linkErr = LinkReplacing(path, target);
  if (linkErr == EACCES || linkErr == EROFS || linkErr == ENOSPC || linkErr == EDQUOT) refuse(std::strerror(linkErr));
  if (linkErr != 0) {
    // A file system without hard links, or a link that leads into another
    // one: a copy, itself saved whole, and through the link as the link was.
    std::string bytes;
    if (!ReadWhole(path, bytes)) fail(Reason("cannot read " + path, errno));
    // The backup it replaces, where no second name could keep it, is moved
    // aside once the copy is whole, just before the copy takes its name.
    const bool moveAside = keepPrevious && made.replaced && made.previous.empty();
    int err = 0;
    const std::string failure = SaveFileReplacing(
        bak, bytes,
        [&] {
          if (!moveAside) return;
          const int moveErr = MoveUnderTemporaryName(target, made.previous);
          if (moveErr != 0 && moveErr != ENOENT) refuse(std::strerror(moveErr));
          made.moved = !made.previous.empty();
        },
        &err);
    if (!failure.empty()) refuse(err != 0 ? std::string(std::strerror(err)) : failure);
  }
  made.target = target;
  if (::stat(target.c_str(), &st) == 0) {
    made.device = st.st_dev;
    made.inode = st.st_ino;
  }
  return made;
}

void QVNDocument::PutBackBackup(const Backup &made) const {
  if (made.target.empty()) return;
  // Only the file this save made is undone: another save may have made the
  // backup since.
  struct stat st;
  const bool ours = ::lstat(made.target.c_str(), &st) == 0 && st.st_dev == made.device && st.st_ino == made.inode;
  if (!made.previous.empty()) {
    // The name kept goes either way: a rename onto another name of the
    // same file does nothing; the backup moved aside has no other.
    if (ours) ::rename(made.previous.c_str(), made.target.c_str());
    ::unlink(made.previous.c_str());
  } else if (!made.replaced && ours) {
    ::unlink(made.target.c_str());
  }
}

void QVNDocument::SaveWithBackup(const std::function<void(const std::function<void()> &)> &save) const {
  // What saves of the backup cut short left: an earlier backup kept aside
  // by a save killed before it replaced the document's file comes back
  // first (where the ".BAK" is gone, or is the document's own file or a copy
  // of it), so that this save keeps it as any other.
  RemoveLeftoverSaves(BackupPath(), GetDocPath());
  // A backup that could not be made is refused before anything is written.
  const bool backup = BackupWanted();
  if (backup) BackupTarget();
  // The backup is made once the new file is whole beside the document, just
  // before it takes the name; a save that fails after that puts the backup
  // before it back.
  Backup made;
  try {
    save([&] {
      if (backup) made = MakeBackup(true);
    });
  } catch (...) {
    PutBackBackup(made);
    throw;
  }
  if (!made.previous.empty()) ::unlink(made.previous.c_str());
}

void QVNDocument::CreateBackup() const {
  if (BackupWanted()) MakeBackup(false);
}

std::string QVNDocument::BackupPath() const {
  const std::string ext = IdeString(IdeStrings::BackupExtension);
  const std::string bak = WithExtension(GetDocPath(), ext);
  const std::string::size_type slash = bak.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : bak.substr(0, slash + 1);
  const std::string name = bak.substr(folder.size(), bak.size() - folder.size() - ext.size() - 1);
  if (FittedName(name, ext.size() + 1).size() == name.size()) return bak;
  // Names cut alike would share one backup: a name that must be cut ends in
  // a digest of the document's whole name, which keeps them apart.
  const std::string &path = GetDocPath();
  const std::string whole = path.substr(path.find_last_of('/') + 1);
  const std::string digest = NameDigest(whole);
  return folder + FittedName(name, 1 + digest.size() + ext.size() + 1) + "~" + digest + "." + ext;
}

void QVNDocument::RefuseUnwritableFile() const {
  if (const std::string refused = RefusedReplacing(GetDocPath()); !refused.empty())
    throw Exception(SaveFailedText(refused));
}

bool QVNDocument::WriteFile() {
  const std::string path = GetDocPath();
  // An untitled document is saved through Save As, which names it first.
  if (path.empty()) throw Exception(SaveFailedText("the document has no file name"));
  RefuseUnwritableFile();
  ofpstream out(path);
  // The whole stream is made in memory first: a failing writer leaves
  // nothing on disk.
  WriteHeader(out);
  Write(out);
  try {
    SaveWithBackup([&](const std::function<void()> &beforeReplace) { out.Close(beforeReplace); });
  } catch (const TXStreamError &e) {
    // The file at the path was never moved: it is still the old one, or
    // there is still none.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 && errno == ENOENT)
      throw Exception(IdeString(IdeStrings::SaveToNewNameFailed) + e.what());
    throw Exception(SaveFailedText(e.what()));
  }
  if (header_->Type() == Template) {
    SetDocPath(nullptr);
    header_->Type(Document);
  }
  SetDirty(false);
  return true;
}

void QVNDocument::ReadHeader(ipstream &in) {
  // A copy, assigned once it has read; the stream forgets it and its
  // picture before the document's record follows.
  DocHeader header;
  in.readTransient(header);
  *header_ = header;
}

bool QVNDocument::ReadFile() {
  // What a failed read must put back.
  const std::size_t before = objects_.size();
  const DocHeader header = *header_;
  const ProjectInfo info = projectInfo_;
  const Length datum = datum_;
  const bool si = si_;
  auto rollback = [&] {
    while (objects_.size() > before) {
      ForgetPrinted(printInfo_, objects_.back());
      delete objects_.back();
      objects_.pop_back();
    }
    ObjectsChanged();
    *header_ = header;
    projectInfo_ = info;
    datum_ = datum;
    si_ = si;
  };
  try {
    ifpstream in(GetDocPath());
    ReadHeader(in);
    Read(in);
  } catch (const TXStreamError &e) {
    rollback();
    throw Exception(IdeString(IdeStrings::DamagedDocument) + e.what());
  } catch (...) {
    rollback();
    throw;
  }
  if (header_->Type() == Template) {
    SetDocPath(nullptr);
    header_->Type(Document);
  }
  SetDirty(false);
  return true;
}

QVNDocument::DocHeader QVNDocument::ReadDocHeader(const char *path) {
  try {
    ifpstream in(path ? path : "");
    DocHeader header;
    DocHeader::readRef(in, header);
    return header;
  } catch (const std::exception &) {
    throw Exception(IdeStrings::NotAQvnDocument, ZURARADLL::Instance());
  }
}

// -------------------------------------------------------------- objects

void QVNDocument::AdoptReadObjects(Scenario &, std::list<EngineeringObject *> objects) {
  for (EngineeringObject *obj : objects) Add(obj);
}

void QVNDocument::IndexObjects() {
  held_.clear();
  names_.clear();
  held_.reserve(objects_.size());
  names_.reserve(objects_.size());
  for (const EngineeringObject *o : objects_) {
    held_.insert(o);
    if (o) ++names_[o->Name()];
  }
  indexValid_ = true;
  indexRenames_ = EngineeringObject::Renames();
}

void QVNDocument::Add(EngineeringObject *object) {
  if (!object) return;
  if (!indexValid_ || indexRenames_ != EngineeringObject::Renames()) IndexObjects();
  if (held_.count(object)) return;
  if (names_.count(object->Name())) {
    const std::uint64_t before = EngineeringObject::Renames();
    object->SetName(NextFreeName(names_, *object));
    // Its own rename leaves the index good.
    if (EngineeringObject::Renames() == before + 1) indexRenames_ = EngineeringObject::Renames();
  }
  objects_.push_back(object);
  held_.insert(object);
  ++names_[object->Name()];
  SetDirty();
}

void QVNDocument::Add(const std::vector<EngineeringObject *> &objects) {
  std::unordered_set<const EngineeringObject *> held(objects_.begin(), objects_.end());
  std::unordered_set<std::string> names;
  for (const EngineeringObject *o : objects_)
    if (o) names.insert(o->Name());
  for (EngineeringObject *object : objects) {
    if (!object || !held.insert(object).second) continue;
    if (names.count(object->Name())) object->SetName(NextFreeName(names, *object));
    names.insert(object->Name());
    objects_.push_back(object);
  }
  ObjectsChanged();
  SetDirty();
}

EngineeringObject *QVNDocument::Duplicate(const EngineeringObject *object) {
  if (!object) return nullptr;
  EngineeringObject *clone = object->CloneWithName(CreateNextObjectName(*object));
  objects_.push_back(clone);
  ObjectsChanged();
  SetDirty();
  return clone;
}

bool QVNDocument::Delete(EngineeringObject *object) {
  if (!object || std::find(objects_.begin(), objects_.end(), object) == objects_.end()) return false;
  const bool used = std::any_of(objects_.begin(), objects_.end(),
                                [&](const EngineeringObject *o) { return o != object && o->Contains(*object); });
  std::string question;
  if (used) question = IdeString(IdeStrings::ObjectInUse) + " ";
  std::string confirm = IdeString(IdeStrings::ConfirmDelete);
  Exception::ReplacePlaceholder(confirm, "%s", object->Name());
  question += confirm;
  if (ShowMessageBox(BoxOwner(), question, AppName(), MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDYES)
    return false;
  if (used)
    for (EngineeringObject *o : objects_)
      if (o != object) o->Remove(*object);
  NotifyViews(vnDeletingObject, object);
  objects_.remove(object);
  ObjectsChanged();
  NotifyViews(vnObjectDeleted, object);
  ForgetPrinted(printInfo_, object);
  delete object;
  SetDirty();
  return true;
}

bool QVNDocument::MoveUp(EngineeringObject *object, UnaryFunctor<const EngineeringObject *, bool> &counts) {
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (!object || it == objects_.end()) return false;
  auto found = objects_.end();
  for (auto i = objects_.begin(); i != it; ++i)
    if (counts(*i)) found = i;
  if (found == objects_.end()) return false;
  std::iter_swap(found, it);
  SetDirty();
  return true;
}

bool QVNDocument::MoveDown(EngineeringObject *object, UnaryFunctor<const EngineeringObject *, bool> &counts) {
  auto it = std::find(objects_.begin(), objects_.end(), object);
  if (!object || it == objects_.end()) return false;
  for (auto i = std::next(it); i != objects_.end(); ++i) {
    if (counts(*i)) {
      std::iter_swap(i, it);
      SetDirty();
      return true;
    }
  }
  return false;
}

void QVNDocument::ObjectSortByName() {
  // Ranked by upper-case name; the stable sort keeps equal names in their
  // order, as the insertion sort of the earlier versions did.
  std::vector<std::pair<std::string, EngineeringObject *>> ranked;
  ranked.reserve(objects_.size());
  for (EngineeringObject *o : objects_) ranked.emplace_back(UpperCase(o->Name()), o);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  objects_.clear();
  for (auto &entry : ranked) objects_.push_back(entry.second);
  SetDirty();
}

void QVNDocument::ObjectSortByType() {
  std::vector<std::pair<std::uint32_t, EngineeringObject *>> ranked;
  ranked.reserve(objects_.size());
  for (EngineeringObject *o : objects_) ranked.emplace_back(o->TypeHash(), o);
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
  objects_.clear();
  for (auto &entry : ranked) objects_.push_back(entry.second);
  SetDirty();
}

std::string QVNDocument::CreateNextObjectName(const EngineeringObject &object) const {
  std::set<std::string> names;
  for (const EngineeringObject *o : objects_)
    if (o) names.insert(o->Name());
  return NextFreeName(names, object);
}

void QVNDocument::ClearObjects() {
  std::list<EngineeringObject *> objects;
  objects.swap(objects_);
  ObjectsChanged();
  for (EngineeringObject *o : objects) {
    ForgetPrinted(printInfo_, o);
    delete o;
  }
}

int QVNDocument::Edit(EngineeringObject *object, TWindow *parent) {
  if (!object) return IDCANCEL;
  const std::string before = object->Snapshot();
  int result = object->Edit(datum_, objects_, si_, parent);
  if (result == IDOK && !EngineeringObject::SameValues(before, object->Snapshot())) SetDirty();
  return result;
}

void QVNDocument::ObjectChanged(const EngineeringObject &object) {
  if (!dynamic_cast<const Scenario *>(&object))
    for (EngineeringObject *o : objects_)
      if (auto *s = dynamic_cast<Scenario *>(o)) s->ObjectChanged(object);
  SetDirty();
  NotifyViews(vnDataChanged);
}

void QVNDocument::ForEachObject(UnaryFunctor<const EngineeringObject *, void> &f) const {
  for (const EngineeringObject *o : objects_) f(o);
}

void QVNDocument::TransformObjects(UnaryFunctor<EngineeringObject *, EngineeringObject *> &f) {
  for (EngineeringObject *&o : objects_) o = f(o);
  ObjectsChanged();
}

EngineeringObject *QVNDocument::GetEngObj(int typeHash, int index) const {
  if (index < 0) return nullptr;
  for (EngineeringObject *o : objects_)
    if (o && static_cast<int>(o->TypeHash()) == typeHash && index-- == 0) return o;
  return nullptr;
}

EngineeringObject *QVNDocument::GetNextObject(int typeHash, EngineeringObject *after) const {
  auto it = objects_.begin();
  if (after) {
    it = std::find(objects_.begin(), objects_.end(), after);
    if (it == objects_.end()) return nullptr;
    ++it;
  }
  for (; it != objects_.end(); ++it)
    if (*it && static_cast<int>((*it)->TypeHash()) == typeHash) return *it;
  return nullptr;
}

bool QVNDocument::IsFirst(EngineeringObject *object) const {
  return object && GetNextObject(static_cast<int>(object->TypeHash()), nullptr) == object;
}

bool QVNDocument::IsLast(EngineeringObject *object) const {
  if (!object || std::find(objects_.begin(), objects_.end(), object) == objects_.end()) return false;
  return GetNextObject(static_cast<int>(object->TypeHash()), object) == nullptr;
}

void QVNDocument::ValidateObjects() const {
  if (std::find(objects_.begin(), objects_.end(), nullptr) != objects_.end())
    ShowMessageBox(nullptr, "NULL pointer in object container", "QVNDocument", MB_OK);
}

// ------------------------------------------------------------ scenarios

bool QVNDocument::HasScenario() const {
  return std::any_of(objects_.begin(), objects_.end(),
                     [](const EngineeringObject *o) { return dynamic_cast<const Scenario *>(o) != nullptr; });
}

void QVNDocument::ForEachScenario(UnaryFunctor<const Scenario *, void> &f) const {
  for (const EngineeringObject *o : objects_)
    if (auto *s = dynamic_cast<const Scenario *>(o)) f(s);
}

void QVNDocument::TransformScenarios(UnaryFunctor<Scenario *, Scenario *> &f) {
  for (EngineeringObject *&o : objects_)
    if (auto *s = dynamic_cast<Scenario *>(o)) o = f(s);
  ObjectsChanged();
}

Scenario *QVNDocument::FindScenarioIf(UnaryFunctor<const Scenario *, bool> &f) const {
  for (EngineeringObject *o : objects_)
    if (auto *s = dynamic_cast<Scenario *>(o); s && f(s)) return s;
  return nullptr;
}

void QVNDocument::ClearResults() {
  for (EngineeringObject *o : objects_)
    if (auto *s = dynamic_cast<Scenario *>(o)) s->ClearResults();
}

// ---------------------------------------- project, datum, print, header

void QVNDocument::SetProjectInfo(const ProjectInfo &info) {
  projectInfo_ = info;
  SetDirty();
}

void QVNDocument::SetTitle(const std::string &title) {
  const bool changed = title != GetTitle();
  TFileDocument::SetTitle(title);
  if (!changed) return;
  for (TView *v : std::vector<TView *>(GetViews().begin(), GetViews().end())) v->SetDocTitle(title.c_str(), 0);
}

int QVNDocument::EditProjectInfo(TWindow *parent) {
  ProjectInfo info = projectInfo_;
  OutputParams params(datum_, si_);
  const int result = info.Edit(params, parent);
  if (result == IDOK) {
    projectInfo_ = info;
    datum_ = params.datum;
    si_ = params.si;
    SetDirty();
    NotifyViews(vnDataChanged);
  }
  return result;
}

void QVNDocument::OrdnanceDatum(const Length &datum) {
  datum_ = datum;
  SetDirty();
}

void QVNDocument::SetPrintInfo(IDEPrintInfo &info) {
  if (&info == printInfo_) return;
  delete printInfo_;
  printInfo_ = &info;
  SetDirty();
}

IDEPrintInfo &QVNDocument::GetPrintInfo() const {
  if (!printInfo_) throw Exception(IdeStrings::NoPrintInfo, ZURARADLL::Instance());
  return *printInfo_;
}

void QVNDocument::SetHeader(const DocHeader &header) { *header_ = header; }

TView *QVNDocument::GetStockyard() { return QueryViews(vnIsStockyard); }
