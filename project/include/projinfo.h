// The project record of a document: company, project, notes, number,
// engineer, revision, date and the site of the works, with its registry
// defaults under the application's key + "\Project" and its stream records
// "ProjectInfo" and "ProjectInfo::Site" (class version 2; 1 and 2 read).
#pragma once

#include <memory>
#include <string>

#include "objstrm.h"
#include "quantity.h"
#include "qvntime.h"
#include "registry.h"

struct OutputParams;
class TWindow;

class ProjectInfo : public TStreamableBase {
 public:
  using Length = Quantity<0, 1, 0, double>;
  // The property sheet (projinfoui.h).
  class UI;

  class Site : public TStreamableBase {
   public:
    Site();
    explicit Site(StreamableInit);
    Site(const std::string &name, const Length &easting, const Length &northing);
    Site(const std::string &name, const Length &easting, const Length &northing,
         const std::string &line1, const std::string &line2, const std::string &line3,
         const std::string &line4, const std::string &line5, const std::string &line6);
    Site(const Site &other);
    Site &operator=(const Site &other);
    ~Site() override;
    void Init(const Site &other);

    const std::string &Name() const { return name_; }
    const Length &Easting() const { return easting_; }
    const Length &Northing() const { return northing_; }
    // Line 0 (street 1) to 5 (country); an empty text outside.
    const std::string &AddressLine(int line) const;
    void Name(const std::string &name) { name_ = name; }
    void Location(const Length &easting, const Length &northing) {
      easting_ = easting;
      northing_ = northing;
    }
    void Address(const std::string &line1, const std::string &line2, const std::string &line3,
                 const std::string &line4, const std::string &line5, const std::string &line6);

    // The site has no defaults of its own.
    void LoadDefaults(const std::string &) {}
    void SaveDefaults(const std::string &) const {}

    std::string StreamableName() const override { return "ProjectInfo::Site"; }
    static TStreamer *Build(TStreamableBase *obj);
    static ipstream &readPtr(ipstream &is, Site *&site);
    static ipstream &readRef(ipstream &is, Site &site);
    static opstream &writeRef(opstream &os, const Site &site);
    static opstream &writePtr(opstream &os, const Site *site);

    class Streamer : public TNewStreamer {
     public:
      explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), site_(dynamic_cast<Site *>(obj)) {}
      std::string StreamableName() const override { return "ProjectInfo::Site"; }
      void *Read(ipstream &is, uint32 version) const override;
      void Write(opstream &os) const override;
      uint32 ClassVersion() const override { return 2; }

     private:
      Site *site_;
    };

   private:
    std::string name_;
    Length easting_;
    Length northing_;
    std::string lines_[6];
  };

  ProjectInfo();
  ProjectInfo(const std::string &company, const std::string &project, const std::string &notes,
              const std::string &projectNo, const std::string &engineer, char revision,
              const QVNDate &date);
  explicit ProjectInfo(StreamableInit);
  ProjectInfo(const ProjectInfo &other);
  ProjectInfo &operator=(const ProjectInfo &other);
  ~ProjectInfo() override;
  void Init(const ProjectInfo &other);

  const std::string &Company() const { return company_; }
  const std::string &Project() const { return project_; }
  const std::string &Notes() const { return notes_; }
  const std::string &ProjectNo() const { return projectNo_; }
  const std::string &Engineer() const { return engineer_; }
  char Revision() const { return revision_; }
  const QVNDate &Date() const { return date_; }
  void Company(const std::string &s) { company_ = s; }
  void Project(const std::string &s) { project_ = s; }
  void Notes(const std::string &s) { notes_ = s; }
  void ProjectNo(const std::string &s) { projectNo_ = s; }
  void ProjectNo(int number) { projectNo_ = std::to_string(number); }
  void Engineer(const std::string &s) { engineer_ = s; }
  void Revision(char r) { revision_ = r; }
  void Date(const QVNDate &d) { date_ = d; }

  // The record's site; a record that is not being read always has one.
  Site *GetSite() const { return site_.get(); }
  void SiteName(const std::string &name);
  void SiteLocation(const Length &easting, const Length &northing);
  void SiteAddress(const std::string &line1, const std::string &line2, const std::string &line3,
                   const std::string &line4, const std::string &line5, const std::string &line6);

  // Edits a copy of the record and of the output parameters in the
  // property sheet; both are taken back only when it ends with OK (1).
  // Answers the sheet's result.
  int Edit(OutputParams &params, TWindow *parent);

  // Defaults under appKey + "\Project" (HKEY_LOCAL_MACHINE).
  void LoadDefaults(const std::string &appKey);
  void SaveDefaults(const std::string &appKey, bool factory) const;
  virtual void LoadDefaults(const TRegKey &key);
  virtual void SaveDefaults(const TRegKey &key) const;
  virtual void SaveFactoryDefaults(const TRegKey &key) const;

  // The valid revision letters: a blank, then A to Z.
  static const std::string ValidRevisions;
  static bool IsValidRevision(char r);

  std::string StreamableName() const override { return "ProjectInfo"; }
  static TStreamer *Build(TStreamableBase *obj);
  // A record of another class gives a null pointer (and the stream error).
  static ipstream &readPtr(ipstream &is, ProjectInfo *&info);
  static ipstream &readRef(ipstream &is, ProjectInfo &info);
  static opstream &writeRef(opstream &os, const ProjectInfo &info);
  static opstream &writePtr(opstream &os, const ProjectInfo *info);

  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : TNewStreamer(obj), info_(dynamic_cast<ProjectInfo *>(obj)) {}
    std::string StreamableName() const override { return "ProjectInfo"; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;
    uint32 ClassVersion() const override { return 2; }

   private:
    ProjectInfo *info_;
  };

 private:
  std::string company_;
  std::string project_;
  std::string notes_;
  std::string projectNo_;
  std::string engineer_;
  char revision_ = ' ';
  QVNDate date_;
  std::unique_ptr<Site> site_;
};
