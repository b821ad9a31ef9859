/*
 * Holds a project record with its site, keeps five of its texts as registry defaults, and moves
 * record and site through object streams. Each record owns its site alone: copying makes a new
 * site, and reading either takes over a new object or copies one already owned elsewhere. The
 * streamers read into locals first and assign at the end, so a failed read leaves the target
 * unchanged. Write and Read must keep the same field order, and the record's version decides which
 * form is read.
 */
#include "projinfo.h"

#include "regvalue.h"

#include <cstring>
#include <vector>

namespace {

// LoadDefaults and SaveDefaults pick these names by index, so the order here must match the fields
// used there.
const char *const kDefaultsKey = "Project";
const char *const kValueNames[5] = {"Company", "Project", "Notes", "ProjectNo", "Engineer"};

// These objects exist for their constructors, which register the Build functions at program start.
// The names are the same texts that StreamableName() gives.
TStreamableClass registerInfo("ProjectInfo", &ProjectInfo::Build);
TStreamableClass registerSite("ProjectInfo::Site", &ProjectInfo::Site::Build);

// A text value of a key: empty when it cannot be read or has no data; the
// text ends at its first zero byte or at the end of the data.
std::string ReadText(const TRegKey &key, const char *name) {
  // The first query passes no buffer and only asks for the size; the second fetches the data. Data
  // of the four bytes A, B, zero, C gives "AB".
  std::uint32_t type = 0, size = 0;
  if (key.QueryValue(name, &type, nullptr, &size) != ERROR_SUCCESS || size == 0) return std::string();
  std::vector<std::uint8_t> buf(size);
  if (key.QueryValue(name, &type, buf.data(), &size) != ERROR_SUCCESS) return std::string();
  // The size reported by the second query is limited to the buffer, so the search for the zero
  // byte stays inside it.
  std::size_t n = std::min<std::size_t>(size, buf.size());
  const char *p = reinterpret_cast<const char *>(buf.data());
  const void *zero = std::memchr(p, 0, n);
  return std::string(p, zero ? static_cast<const char *>(zero) - p : static_cast<std::ptrdiff_t>(n));
}

// Writes a text with its terminating zero; a failed write is the settings
// error (corelib string 4901), so that a default that was not stored is
// never reported as stored.
void WriteText(const TRegKey &key, const char *name, const std::string &text) {
  // "AB" is stored as three bytes and an empty text as one zero byte, which ReadText turns back
  // into an empty text.
  std::vector<std::uint8_t> buf(text.begin(), text.end());
  buf.push_back(0);
  long rc = key.SetValue(name, REG_SZ, buf.data(), static_cast<std::uint32_t>(buf.size()));
  if (rc != ERROR_SUCCESS) ThrowRegistryWriteFailure(key, name, rc);
}

}  // namespace

// ---- Site --------------------------------------------------------------------

ProjectInfo::Site::Site() : easting_(0), northing_(0) {}

// Used by Build for an object whose fields the streamer fills afterwards.
ProjectInfo::Site::Site(StreamableInit) : easting_(0), northing_(0) {}

ProjectInfo::Site::Site(const std::string &name, const Length &easting, const Length &northing)
    : name_(name), easting_(easting), northing_(northing) {}

ProjectInfo::Site::Site(const std::string &name, const Length &easting, const Length &northing,
                        const std::string &line1, const std::string &line2, const std::string &line3,
                        const std::string &line4, const std::string &line5, const std::string &line6)
    : name_(name), easting_(easting), northing_(northing) {
  Address(line1, line2, line3, line4, line5, line6);
}

ProjectInfo::Site::Site(const Site &other) : TStreamableBase() { Init(other); }

ProjectInfo::Site &ProjectInfo::Site::operator=(const Site &other) {
  if (this != &other) Init(other);
  return *this;
}

ProjectInfo::Site::~Site() = default;

void ProjectInfo::Site::Init(const Site &other) {
  name_ = other.name_;
  easting_ = other.easting_;
  northing_ = other.northing_;
  for (int i = 0; i < 6; ++i) lines_[i] = other.lines_[i];
}

// Answers a reference in each case. The static empty text outlives the call, so the reference for
// line -1 or 6 remains valid.
const std::string &ProjectInfo::Site::AddressLine(int line) const {
  static const std::string empty;
  if (line < 0 || line > 5) return empty;
  return lines_[line];
}

void ProjectInfo::Site::Address(const std::string &line1, const std::string &line2,
                                const std::string &line3, const std::string &line4,
                                const std::string &line5, const std::string &line6) {
  lines_[0] = line1;
  lines_[1] = line2;
  lines_[2] = line3;
  lines_[3] = line4;
  lines_[4] = line5;
  lines_[5] = line6;
}

// With an object given, the streamer reads into it or writes from it; with null it gets a new site
// to fill.
TStreamer *ProjectInfo::Site::Build(TStreamableBase *obj) {
  return new Streamer(obj ? obj : new Site(streamableInit));
}

void *ProjectInfo::Site::Streamer::Read(ipstream &is, uint32 version) const {
  // The streamer's constructor leaves site_ null when the object is not a Site. The code below
  // uses site_ unchecked and so relies on Fail not returning.
  if (!site_) is.Fail("record of another class read as ProjectInfo::Site");
  if (version > 2) is.Fail("ProjectInfo::Site record of unknown version " + std::to_string(version));
  // Read whole before anything changes.
  std::string name = is.readString();
  Length easting(0), northing(0);
  // Version 1 holds the coordinates as 32-bit integers, which become lengths of the same number:
  // 1200 is read as 1200.0. Version 2 holds them as Length records.
  if (version == 1) {
    int32 e = 0, n = 0;
    is >> e >> n;
    easting = Length(static_cast<double>(e));
    northing = Length(static_cast<double>(n));
  } else {
    // Locals: the stream must not keep their addresses for references
    // that follow.
    is.readTransient(easting);
    is.readTransient(northing);
  }
  std::string lines[6];
  for (auto &l : lines) l = is.readString();
  // Nothing is read from the stream after this point, so the site is not left half changed by a
  // damaged record.
  site_->name_ = name;
  site_->easting_ = easting;
  site_->northing_ = northing;
  for (int i = 0; i < 6; ++i) site_->lines_[i] = lines[i];
  return site_;
}

// Writes the version 2 form: name, easting, northing, then the six address lines. A change of
// order or type here needs a new class version and a matching branch in Read.
void ProjectInfo::Site::Streamer::Write(opstream &os) const {
  os.writeString(site_->name_);
  Length::writeRef(os, site_->easting_);
  Length::writeRef(os, site_->northing_);
  for (const auto &l : site_->lines_) os.writeString(l);
}

ipstream &ProjectInfo::Site::readPtr(ipstream &is, Site *&site) {
  site = ReadTypedPointer<Site>(is, "ProjectInfo::Site");
  return is;
}

// Fills the caller's own object; ownership does not change.
ipstream &ProjectInfo::Site::readRef(ipstream &is, Site &site) {
  TStreamableBase *p = &site;
  is.readObject(p);
  return is;
}

opstream &ProjectInfo::Site::writeRef(opstream &os, const Site &site) {
  os.writeObject(&site);
  return os;
}

opstream &ProjectInfo::Site::writePtr(opstream &os, const Site *site) {
  os.writeObjectPointer(site);
  return os;
}

// ---- ProjectInfo -------------------------------------------------------------

const std::string ProjectInfo::ValidRevisions = " ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Lower-case letters are not valid: 'B' passes, 'b' does not.
bool ProjectInfo::IsValidRevision(char r) { return r != '\0' && ValidRevisions.find(r) != std::string::npos; }

// The print option is set by a static call and so is not tied to this record. The copying and
// streaming constructors leave it alone.
ProjectInfo::ProjectInfo() : site_(std::make_unique<Site>()) {
  QVNDate::SetPrintOption(QVNDate::DayFirstNumbers);
}

ProjectInfo::ProjectInfo(const std::string &company, const std::string &project,
                         const std::string &notes, const std::string &projectNo,
                         const std::string &engineer, char revision, const QVNDate &date)
    : company_(company),
      project_(project),
      notes_(notes),
      projectNo_(projectNo),
      engineer_(engineer),
      revision_(revision),
      date_(date),
      site_(std::make_unique<Site>()) {
  QVNDate::SetPrintOption(QVNDate::DayFirstNumbers);
}

// Leaves site_ null until Streamer::Read has supplied a site. The Site setters below use the
// pointer unchecked, so they must not be called before that.
ProjectInfo::ProjectInfo(StreamableInit) {}

ProjectInfo::ProjectInfo(const ProjectInfo &other) : TStreamableBase() { Init(other); }

ProjectInfo &ProjectInfo::operator=(const ProjectInfo &other) {
  if (this != &other) Init(other);
  return *this;
}

ProjectInfo::~ProjectInfo() = default;

// The site is copied into a new object, so two records never share one. The old site is deleted
// here, and a pointer taken earlier from GetSite() is no longer valid. A source without a site
// gives a default one.
void ProjectInfo::Init(const ProjectInfo &other) {
  company_ = other.company_;
  project_ = other.project_;
  notes_ = other.notes_;
  projectNo_ = other.projectNo_;
  engineer_ = other.engineer_;
  revision_ = other.revision_;
  date_ = other.date_;
  site_ = std::make_unique<Site>(other.site_ ? *other.site_ : Site());
}

void ProjectInfo::SiteName(const std::string &name) { site_->Name(name); }

void ProjectInfo::SiteLocation(const Length &easting, const Length &northing) {
  site_->Location(easting, northing);
}

void ProjectInfo::SiteAddress(const std::string &line1, const std::string &line2,
                              const std::string &line3, const std::string &line4,
                              const std::string &line5, const std::string &line6) {
  site_->Address(line1, line2, line3, line4, line5, line6);
}

// Opens the key, then calls the virtual overload, so a derived class can change what is loaded
// without repeating the path.
void ProjectInfo::LoadDefaults(const std::string &appKey) {
  TRegKey key(TRegRoot::LocalMachine, appKey + "\\" + kDefaultsKey, KEY_READ, TRegKey::CreateOK);
  LoadDefaults(key);
}

// The flag chooses between the record's present texts and the empty factory texts; both go to the
// same key.
void ProjectInfo::SaveDefaults(const std::string &appKey, bool factory) const {
  TRegKey key(TRegRoot::LocalMachine, appKey + "\\" + kDefaultsKey, KEY_ALL_ACCESS, TRegKey::CreateOK);
  if (factory)
    SaveFactoryDefaults(key);
  else
    SaveDefaults(key);
}

// Replaces all five texts: a value that is absent or unreadable empties its field. Revision, date
// and site are not among the defaults and keep their values.
void ProjectInfo::LoadDefaults(const TRegKey &key) {
  company_ = ReadText(key, kValueNames[0]);
  project_ = ReadText(key, kValueNames[1]);
  notes_ = ReadText(key, kValueNames[2]);
  projectNo_ = ReadText(key, kValueNames[3]);
  engineer_ = ReadText(key, kValueNames[4]);
}

// The values are written one by one. If a write throws, the earlier ones are already stored.
void ProjectInfo::SaveDefaults(const TRegKey &key) const {
  WriteText(key, kValueNames[0], company_);
  WriteText(key, kValueNames[1], project_);
  WriteText(key, kValueNames[2], notes_);
  WriteText(key, kValueNames[3], projectNo_);
  WriteText(key, kValueNames[4], engineer_);
}

// Uses nothing from the record itself. Loading after this gives five empty texts.
void ProjectInfo::SaveFactoryDefaults(const TRegKey &key) const {
  for (const char *name : kValueNames) WriteText(key, name, std::string());
}

TStreamer *ProjectInfo::Build(TStreamableBase *obj) {
  return new Streamer(obj ? obj : new ProjectInfo(streamableInit));
}

// The record's version and the stream's own form both matter: the site is read only if the stream
// carries versions and the record is version 2.
void *ProjectInfo::Streamer::Read(ipstream &is, uint32 version) const {
  if (!info_) is.Fail("record of another class read as ProjectInfo");
  if (version > 2) is.Fail("ProjectInfo record of unknown version " + std::to_string(version));
  // A stream without class versions holds the record's first form, which has
  // no site: the record keeps the site it has.
  const bool withSite = is.CarriesVersions() && version > 1;
  // Everything is read before the record changes, so a damaged record
  // leaves it as it was.
  std::string texts[5];
  for (auto &t : texts) t = is.readString();
  char revision = static_cast<char>(is.readByte());
  QVNDate date(static_cast<std::uint32_t>(0));
  is >> date;
  std::unique_ptr<Site> site;
  if (withSite) {
    // There are three outcomes: a null pointer, an object made by this call, or one met earlier in
    // the stream. isNew separates the last two and so decides who owns the object.
    TStreamableBase *p = nullptr;
    bool isNew = false;
    is.readObjectPointer(p, isNew);
    if (p) {
      Site *s = dynamic_cast<Site *>(p);
      if (!s) {
        // The name is taken before the object is discarded, because the message still needs it.
        // Only an object made by this call is discarded; an earlier one belongs to its first
        // reader.
        std::string found = p->StreamableName();
        if (isNew) is.Discard(p);
        is.Fail("expected an object of class ProjectInfo::Site, found " + found);
      }
      // A site met before in the stream belongs to its first reader: this
      // record takes a copy of it.
      site = isNew ? std::unique_ptr<Site>(s) : std::make_unique<Site>(*s);
    }
  }
  info_->company_ = texts[0];
  info_->project_ = texts[1];
  info_->notes_ = texts[2];
  info_->projectNo_ = texts[3];
  info_->engineer_ = texts[4];
  // An unknown revision byte does not fail the read but becomes a blank: 'b' or '7' is stored as '
  // '.
  info_->revision_ = IsValidRevision(revision) ? revision : ' ';
  info_->date_ = date;
  // Taking over the new site deletes the old one, so pointers from an earlier GetSite() end here
  // too.
  if (site) info_->site_ = std::move(site);
  // A null site record keeps the site the record had; a record without
  // one gets a default site.
  if (!info_->site_) info_->site_ = std::make_unique<Site>();
  return info_;
}

// The order is five texts, revision byte, date and then the site, just as Read expects them.
void ProjectInfo::Streamer::Write(opstream &os) const {
  for (const std::string *t : {&info_->company_, &info_->project_, &info_->notes_,
                               &info_->projectNo_, &info_->engineer_})
    os.writeString(*t);
  os.writeByte(static_cast<uint8>(info_->revision_));
  os << info_->date_;
  // The first form of the record, that of a stream without class versions,
  // has no place for the site.
  if (os.CarriesVersions()) os.writeObjectPointer(info_->site_.get());
}

ipstream &ProjectInfo::readPtr(ipstream &is, ProjectInfo *&info) {
  // Cleared first, so a read that throws leaves the caller with null and not with an old pointer.
  info = nullptr;
  info = ReadTypedPointer<ProjectInfo>(is, "ProjectInfo");
  return is;
}

ipstream &ProjectInfo::readRef(ipstream &is, ProjectInfo &info) {
  TStreamableBase *p = &info;
  is.readObject(p);
  return is;
}

opstream &ProjectInfo::writeRef(opstream &os, const ProjectInfo &info) {
  os.writeObject(&info);
  return os;
}

// Writes through the pointer form, which readPtr reads back; writeRef goes with readRef.
opstream &ProjectInfo::writePtr(opstream &os, const ProjectInfo *info) {
  os.writeObjectPointer(info);
  return os;
}
