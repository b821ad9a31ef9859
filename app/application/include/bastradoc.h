// The program's document: the workspace document (objects, stages,
// project information, datum, units, print settings, header) plus the
// document's design standard and its design options. It answers the
// workspace's questions about object groups and print lists, and reads and
// writes its files by type: documents (.qzd) and templates (.qzt) through
// the workspace's file reader and writer; old job files (.job) through the
// import and export that the job-file library installs.
//
// The document always has a standard: a record whose standard cannot be
// read leaves the document with BS 8002 (amendment 0) and tells the user
// once the whole record has read; a failed read keeps the standard and
// options the document had.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "designoptions.h"
#include "qvndoc.h"

class DesignStandard;
class TWindow;

class BastraDoc : public QVNDocument {
 public:
  class Streamer;

  // A new document: BS 8002 (amendment 0), default design options.
  explicit BastraDoc(TDocument *parent = nullptr);
  // For a stream to fill: BS 8002 (amendment 0) until the record is read.
  explicit BastraDoc(StreamableInit);
  ~BastraDoc() override;
  BastraDoc(const BastraDoc &) = delete;
  BastraDoc &operator=(const BastraDoc &) = delete;

  // ---- standard and options
  // Never null.
  const DesignStandard *GetDesignStandard() const { return standard_.get(); }
  // Takes ownership (null is ignored); clears every stage's results, marks
  // the document modified and notifies the views (vnDataChanged).
  void SetDesignStandard(DesignStandard *standard);
  const DesignOptions &GetDesignOptions() const { return options_; }
  // Runs the options sheet; on OK the results are cleared, the document is
  // marked modified and the views notified. Answers the sheet's result.
  int EditDesignOptions(TWindow *parent);
  // Runs the standard's property sheet (the choice among standards);
  // on OK (1) the document is marked modified, the results are cleared
  // and the views notified. Answers the sheet's result.
  int EditDesignStandard(TWindow *parent, std::list<const DesignStandard *> &standards);

  // ---- the workspace's questions
  void GetFolderNames(TStringArray &names) const override;
  bool InformUser(TWindow *parent) override;
  bool CanAccept(const EngineeringObject *object) const override;
  // What reading a stage made and the list does not name (its boreholes in
  // older files) joins the document under free names: the stage's
  // boreholes first, retained side before excavated, then its side objects
  // in order, then the rest by name.
  void AdoptReadObjects(Scenario &scenario, std::list<EngineeringObject *> objects) override;
  void GetPrintObjectTypes(TStringArray &names) const override;
  void GetPrintPictureNames(TStringArray &names) const override;
  void GetPrintResultNames(TStringArray &names) const override;

  // ---- files
  // "QZD" and "QZT" (any case) read the file at the document's path;
  // "JOB" imports it (ImportJobFile); anything else answers false. A
  // missing file is Exception with string 18115; a path that is not a
  // regular file once its links are followed is Exception "... is not a
  // regular file" (NotARegularFile), and nothing is opened.
  bool OpenByType(const char *extension) override;
  // "QZD" writes the document; "QZT" asks for the template's description
  // and picture first (Cancel: false, nothing written) and keeps the old
  // header when writing fails; "JOB" exports it (ExportJobFile); anything
  // else answers false.
  bool SaveByType(const char *extension) override;

  // Old job files. The job-file library, which needs the document, is
  // built on top of this one: it installs its import and export here
  // (InstallJobFileHandlers). Without them both answer false.
  using JobFileHandler = bool (*)(BastraDoc &doc);
  static void SetJobFileHandlers(JobFileHandler importer, JobFileHandler exporter);
  bool ImportJobFile();
  bool ExportJobFile();
  // The document's record in place.
  void Read(ipstream &in) override;
  void Write(opstream &out) const override;

  std::string StreamableName() const override { return "BastraDoc"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, BastraDoc *&doc);
  static opstream &writePtr(opstream &os, const BastraDoc *doc);
  static ipstream &readRef(ipstream &is, BastraDoc &doc);
  static opstream &writeRef(opstream &os, const BastraDoc &doc);

  // How the template's description and picture are asked for: answers
  // false when the user cancels; otherwise sets the description and the
  // picture file's name (empty: none). Installed by the user interface;
  // with none installed, saving as a template answers false.
  using TemplateQuestion = bool (*)(std::string &description, std::string &pictureFile);
  static TemplateQuestion SetTemplateQuestion(TemplateQuestion question);

 private:
  // Tells the user of a standard that could not be read (after the read).
  void ShowPendingNotice();
  // New print settings from the layout file (the factory layout without
  // one), owned by the document.
  void InstallPrintSettings();

  std::unique_ptr<DesignStandard> standard_;
  DesignOptions options_;
  std::string pendingNotice_;
};

// Class version 3: the workspace part (with its class version), the design
// standard as a pointer record, the design options in place. Version 2 has
// the ordnance datum as a raw double after the workspace part; versions 1
// and 0 also lack the options (defaults are used). An old "BS8002"
// standard is replaced by BS 8002 (amendment 0); so is a standard whose
// complete record cannot be read (an unknown class, a damaged body), with
// a notice to the user. A damaged frame fails the read.
class BastraDoc::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), doc_(dynamic_cast<BastraDoc *>(obj)) {}
  std::string StreamableName() const override { return "BastraDoc"; }
  uint32 ClassVersion() const override { return 3; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  BastraDoc *doc_;
};
