// The workspace document: a file document that owns the engineering
// objects of one project (the scenarios among them), the project
// information, the ordnance datum, the choice of display units and the
// print settings. It names, adds, duplicates, deletes, reorders and sorts
// its objects, tells its views what changed, and reads and writes its file:
// the header record first, then the main program's document record, whose
// first part is the workspace part written here.
//
// Saving never damages the file on disk: the whole stream is made in
// memory, written to a temporary file beside the document and put in the
// document's place only when it was written completely; the backup (".BAK")
// is taken just before that replacement and put back when it fails. A
// failed save keeps the modified flag. A failed read leaves the document as
// it was before, with nothing of the damaged file in it.
#pragma once

#include <functional>
#include <list>
#include <memory>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "docview.h"
#include "engobj.h"
#include "objstrm.h"
#include "projinfo.h"
#include "qvndib.h"

class IDEPrintInfo;
class Scenario;

using TStringArray = std::vector<std::string>;

// The notifications of the document's views.
enum : int {
  vnDataChanged = 101,
  vnIsStockyard = 102,
  vnIsWorkbook = 103,
  vnStockyardClosing = 104,
  vnOpenAllWorkbooks = 105,
  vnCloseAllWorkbooks = 106,
  vnCloseAllViews = 107,
  vnMinimizeAllWorkbooks = 108,
  vnMinimizeAllViews = 109,
  vnRestoreAllWorkbooks = 110,
  vnRestoreAllViews = 111,
  vnDeletingObject = 112,  // item: the const EngineeringObject * about to leave the list
  vnObjectDeleted = 113,   // item: the same pointer, for comparison only
  vnObjectSelected = 114,  // item: the EngineeringObject * to select
};

class QVNDocument : public TFileDocument, public TStreamableBase {
 public:
  using Length = Quantity<0, 1, 0, double>;
  enum DocumentType : int32 { Document = 0, Template = 1 };
  class DocHeader;
  class Streamer;

  // Datum 0 m, SI units, an ordinary header, no objects, the project
  // defaults of the application's registry key, empty print settings.
  explicit QVNDocument(TDocument *parent = nullptr);
  // For a stream to fill: no print settings.
  explicit QVNDocument(StreamableInit);
  ~QVNDocument() override;

  // The title (the file's name) and every view's title with it, so that a
  // window shows the name the document is kept under (after Save As too).
  void SetTitle(const std::string &title) override;

  // ---- the file
  // Reads the document at path (or at its own path) by OpenByType with the
  // template's extension. A read error is shown in a message box and
  // answers false; the document is left as it was. Clears the modified flag.
  bool Open(int mode, const char *path = nullptr) override;
  // Writes the document by SaveByType when it is modified (or force is
  // true). A path with the extension "BAK" is refused. A failure is shown
  // in a message box and answers false; the file on disk and the modified
  // flag stay as they were.
  bool Commit(bool force = false) override;
  // Drops unsaved changes; unless clear is true, the document is read again
  // from its file: the workbooks close, every object leaves as Delete lets
  // it leave (without a question), the file is read and its first object
  // selected.
  bool Revert(bool clear = false) override;

  // Header, then the main document's record (Write); see the class comment.
  // After saving a template the document is an untitled ordinary document.
  // Throws Exception on failure, having changed nothing on disk; a file
  // without write permission is refused as read-only, and a path that is
  // not a regular file as such.
  bool WriteFile();
  // Throws Exception "... is not a regular file" when the document's path
  // leads, once its links are followed, to what is not a regular file (a
  // FIFO, a folder, a device, a loop of links), and "... is read-only"
  // when it is a file the user made read-only (no write permission in its
  // mode, as root too): the refusals of every save (RefusedReplacing); a
  // file absent or writable passes. Every save that replaces the file
  // (this one's, an export's) asks it before anything, before its
  // questions too. Opens nothing.
  void RefuseUnwritableFile() const;
  void WriteHeader(opstream &out) const;
  // Keeps the file at the document's path also as its ".BAK" file when the
  // "Backup" setting asks for it; the file itself stays in place. A ".BAK"
  // path that is not a regular file, or is read-only, is refused
  // (Exception), not replaced.
  void CreateBackup() const;
  // Saves the document's file through save, which writes the whole new
  // file beside it and calls its argument once that file is complete, just
  // before it takes the name (SaveFileReplacing's beforeReplace): the
  // backup the "Backup" setting asks for is made there, and when save fails
  // after it (throws) the backup before it is put back, so that a failed
  // save leaves the ".BAK" as it was. A backup that cannot be made is
  // refused (Exception) before save runs. An earlier backup kept aside by a
  // save killed before it replaced the document's file, with no ".BAK"
  // since or the document's own content as the ".BAK", is put back first
  // (as the document's open does: RemoveLeftoverSaves with the document as
  // copyOf). Every save of the document's file goes this way (the
  // document's own, an export's).
  void SaveWithBackup(const std::function<void(const std::function<void()> &beforeReplace)> &save) const;
  // Header, then the main document's record (Read). A document read from a
  // template is untitled. On failure throws Exception and leaves the
  // document as it was before.
  bool ReadFile();
  void ReadHeader(ipstream &in);
  // The header of a document or template file; Exception "This file is not
  // a valid QVN document" when it cannot be read.
  static DocHeader ReadDocHeader(const char *path);

  // ---- the main program's operations
  virtual void GetFolderNames(TStringArray &names) const {}
  virtual bool InformUser(TWindow *parent) { return false; }
  virtual bool CanAccept(const EngineeringObject *object) const { return true; }
  virtual void GetPrintObjectTypes(TStringArray &names) const {}
  virtual void GetPrintPictureNames(TStringArray &names) const {}
  virtual void GetPrintResultNames(TStringArray &names) const {}
  virtual bool OpenByType(const char *extension) { return false; }
  virtual void Read(ipstream &in) {}
  virtual bool SaveByType(const char *extension) { return false; }
  virtual void Write(opstream &out) const {}

  // ---- objects
  // Takes ownership; an object named like another is renamed to the next
  // free name first. Null, or an object already in the list: nothing. In
  // constant time on average (a hash index of the objects and names).
  void Add(EngineeringObject *object);
  // Adds each in turn as the one-object Add does, in time linear in the
  // number of objects (an import of thousands).
  void Add(const std::vector<EngineeringObject *> &objects);
  // Objects that reading a scenario made and the document's list does not
  // name (a stage's boreholes of older files): the document owns them from
  // here. The default adds them in the order given; a program orders them
  // by what the scenario holds.
  virtual void AdoptReadObjects(Scenario &scenario, std::list<EngineeringObject *> objects);
  // A clone under the next free name, appended; null for null.
  EngineeringObject *Duplicate(const EngineeringObject *object);
  // Asks the user (the longer question when another object uses it); on
  // Yes removes it from its users, tells the views (vnDeletingObject), takes
  // it out of the list, tells them again (vnObjectDeleted) and deletes it.
  // False for null, for an object not in the document, or on No.
  bool Delete(EngineeringObject *object);
  // Swaps the object with the nearest object before (after) it that counts.
  bool MoveUp(EngineeringObject *object, UnaryFunctor<const EngineeringObject *, bool> &counts);
  bool MoveDown(EngineeringObject *object, UnaryFunctor<const EngineeringObject *, bool> &counts);
  // Stable sorts: by name without regard to case; by type hash (unsigned).
  void ObjectSortByName();
  void ObjectSortByType();
  // Default name, a blank and the lowest number from 1 that no object of
  // the document is named.
  std::string CreateNextObjectName(const EngineeringObject &object) const;
  void ClearObjects();
  int Edit(EngineeringObject *object, TWindow *parent);
  // Every scenario is told of a changed object that is not itself a
  // scenario; then modified and vnDataChanged.
  void ObjectChanged(const EngineeringObject &object);
  void ForEachObject(UnaryFunctor<const EngineeringObject *, void> &f) const;
  void TransformObjects(UnaryFunctor<EngineeringObject *, EngineeringObject *> &f);
  EngineeringObject *GetEngObj(int typeHash, int index) const;
  EngineeringObject *GetNextObject(int typeHash, EngineeringObject *after) const;
  bool IsFirst(EngineeringObject *object) const;
  bool IsLast(EngineeringObject *object) const;
  // A null pointer in the list is shown in a message box.
  void ValidateObjects() const;
  const std::list<EngineeringObject *> &Objects() const { return objects_; }

  // ---- scenarios among the objects
  bool HasScenario() const;
  void ForEachScenario(UnaryFunctor<const Scenario *, void> &f) const;
  void TransformScenarios(UnaryFunctor<Scenario *, Scenario *> &f);
  Scenario *FindScenarioIf(UnaryFunctor<const Scenario *, bool> &f) const;
  void ClearResults();

  // ---- project, datum, units, print settings, header
  void SetProjectInfo(const ProjectInfo &info);
  const ProjectInfo &GetProjectInfo() const { return projectInfo_; }
  // The project sheet over parent on the project information, the datum
  // and the units choice; on OK the document takes all three, is marked
  // modified and its views hear vnDataChanged. The sheet's result.
  int EditProjectInfo(TWindow *parent);
  void OrdnanceDatum(const Length &datum);
  const Length &OrdnanceDatum() const { return datum_; }
  bool UsesSIUnits() const { return si_; }
  // The choice of display units: true metres, false feet.
  void UsesSIUnits(bool si) { si_ = si; }
  // Takes ownership of the given settings (the ones held are deleted);
  // the settings already held: nothing.
  void SetPrintInfo(IDEPrintInfo &info);
  // Exception (idelib string 18127) when there are none.
  IDEPrintInfo &GetPrintInfo() const;
  void SetHeader(const DocHeader &header);
  const DocHeader &GetHeader() const { return *header_; }
  // The view that answers vnIsStockyard, or null.
  TView *GetStockyard();

 private:
  // A backup a save made and what it replaced, so that a save that fails
  // after it can put the backup before it back.
  struct Backup {
    std::string target;    // the file made (the ".BAK", or where its link leads); empty: none
    std::uint64_t device = 0, inode = 0;  // of the file made
    bool replaced = false;                // a backup was there before it
    std::string previous;  // that backup, kept under a temporary name; empty: none, or not kept
    bool moved = false;    // previous is its only name (moved aside where there are no hard links)
  };
  // Whether the "Backup" setting asks for a backup.
  bool BackupWanted() const;
  // The file a backup of the document's file is made at: the end of the
  // links at the backup's path; empty when there is no file to keep yet.
  // Throws Exception with the save-failed text when what is there must not
  // be replaced (not a regular file, a read-only file, the document's own
  // file). Makes nothing.
  std::string BackupTarget() const;
  // Keeps the document's file, untouched, also under its backup path (a
  // hard link, else a copy). With keepPrevious, the backup it replaces is
  // kept under a temporary name beside it (a second name; where the file
  // system has no hard links, the file itself moved there by a rename once
  // the copy is whole), for PutBackBackup or to be removed. Throws
  // Exception with the save-failed text when the backup cannot be made
  // (idelib string 76, naming the ".BAK", and the system's reason), the
  // file and the backup as they were.
  Backup MakeBackup(bool keepPrevious) const;
  // Undoes made for a save that failed after it: the backup before it
  // back at its name, or none when there was none.
  void PutBackBackup(const Backup &made) const;
  // The document's path with the backup extension; where that name would
  // be longer than a folder's entry may be, the start of the document's
  // name (FittedName), "~" and sixteen hex digits of a digest of its whole
  // name, so that two names cut alike keep a backup each.
  std::string BackupPath() const;
  void ShowError(const std::string &text) const;
  void RemoveAllObjects();
  // The index of Add: the objects held and how many hold each name, made
  // again from the list when the list changed by any other way or an object
  // was renamed since it was made.
  void IndexObjects();
  void ObjectsChanged() { indexValid_ = false; }

  Length datum_;
  bool si_ = true;
  std::unique_ptr<DocHeader> header_;
  std::list<EngineeringObject *> objects_;
  std::unordered_set<const EngineeringObject *> held_;
  std::unordered_map<std::string, std::size_t> names_;
  bool indexValid_ = false;
  std::uint64_t indexRenames_ = 0;
  ProjectInfo projectInfo_;
  IDEPrintInfo *printInfo_ = nullptr;
};

// The first record of every document and template file: what it is, the
// template's description and picture (owned, may be null).
class QVNDocument::DocHeader : public TStreamableBase {
 public:
  class Streamer;
  explicit DocHeader(DocumentType type = Document, const std::string &description = "", QVNDib *bitmap = nullptr);
  DocHeader(const DocHeader &other);
  DocHeader &operator=(const DocHeader &other);
  ~DocHeader() override;

  DocumentType Type() const { return type_; }
  void Type(DocumentType type) { type_ = type; }
  const std::string &Description() const { return description_; }
  const QVNDib *Bitmap() const { return bitmap_; }

  std::string StreamableName() const override { return "QVNDocument::DocHeader"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readRef(ipstream &is, DocHeader &header);
  static opstream &writeRef(opstream &os, const DocHeader &header);

 private:
  DocumentType type_;
  std::string description_;
  QVNDib *bitmap_;
};

// Class version 1: the type (0 or 1), the description, the picture as a
// pointer record.
class QVNDocument::DocHeader::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), header_(dynamic_cast<DocHeader *>(obj)) {}
  std::string StreamableName() const override { return "QVNDocument::DocHeader"; }
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  DocHeader *header_;
};

// The workspace part of the main document's record, class version 3: the
// object count and the objects as pointer records, the project
// information, the datum, the units flag. Versions 2 (datum as a raw
// double), 1 and 0 (no datum) are read too. A null or foreign object
// record, or one object twice in the list, is a damaged file.
class QVNDocument::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), doc_(dynamic_cast<QVNDocument *>(obj)) {}
  uint32 ClassVersion() const override { return 3; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  QVNDocument *doc_;
};
