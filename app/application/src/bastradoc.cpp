#include "bastradoc.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <unordered_set>

#include "anchordll.h"
#include "bastramodule.h"
#include "bastraprintinfo.h"
#include "borehole.h"
#include "boreholedll.h"
#include "bs8002.h"
#include "designstandard.h"
#include "excavdll.h"
#include "exceptions.h"
#include "grounddll.h"
#include "idehost.h"
#include "layerdll.h"
#include "loaddll.h"
#include "prompter.h"
#include "propdll.h"
#include "qvndll.h"
#include "savefile.h"
#include "soil.h"
#include "soildll.h"
#include "stage.h"
#include "surchargedll.h"
#include "uiconst.h"
#include "walldll.h"
#include "waterdll.h"
#include "window.h"

namespace {
const TStreamableClass registration("BastraDoc", &BastraDoc::Build);

// The program's string ids used here.
enum : unsigned {
  StrStagesGroup = 19600,
  StrDrawingBoard = 1224,
  StrEarthPressures = 1225,
  StrRequiredEmbedment = 1226,
  StrBaseStability = 1229,
  StrDisplacements = 1230,
  StrDurability = 1231,
  StrMessages = 1232,
  StrStructuralForces = 1250,
  StrPecksEnvelope = 1300,
  StrFileNoLongerExists = 18115,
  StrDefaultTemplatePicture = 122,
  StrStandardUnreadable = 19698,
};
// The family name (plural) in each object library's string table.
constexpr unsigned FamilyPlural = 601;
// The core's "coming in a later release" text.
constexpr unsigned LaterRelease = 30;

BastraDoc::TemplateQuestion templateQuestion = nullptr;
BastraDoc::JobFileHandler jobImporter = nullptr;
BastraDoc::JobFileHandler jobExporter = nullptr;

QWidget *MainWidget() {
  IDEHost *host = IDEHost::Current();
  return host ? host->MainWidget() : nullptr;
}

std::string Title() {
  IDEHost *host = IDEHost::Current();
  return host ? host->AppName() : std::string();
}

bool SameExtension(const char *extension, const char *wanted) {
  return extension && ::strcasecmp(extension, wanted) == 0;
}

bool FileExists(const std::string &path) {
  struct stat st {};
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The standard's pointer record. A complete record that cannot be read
// (a class this program does not know, a damaged body, a standard that
// refuses to be made) leaves `standard` empty and says why in `why`; the
// stream then stands after the record. A damaged frame (pointer tag, class
// name, length) is the stream error.
//
// The record is read from a stream of its own, made of the record's bytes
// behind the same stream header: a failure inside it cannot leave the
// document's stream in the middle of the record. The objects of the record
// are not numbered in the document's stream; nothing after the standard
// (the options, in place) refers back to an earlier object.
void ReadStandard(ipstream &is, std::unique_ptr<DesignStandard> &standard, std::string &why) {
  const std::size_t at = is.Position();
  const uint8 tag = is.readByte();
  if (tag == 0) {
    why = "the document has none";
    return;
  }
  if (tag != 1) is.FailAt(at, "bad pointer tag " + std::to_string(tag) + " of the document's design standard");
  const std::size_t nameAt = is.Position();
  const uint32 nameLength = is.readWord32();
  if (nameLength == 0 || nameLength > 256) is.FailAt(nameAt, "bad class name length " + std::to_string(nameLength));
  std::string name(nameLength, '\0');
  is.readBytes(name.data(), nameLength);
  uint32 version = 0;
  if (is.CarriesVersions()) version = is.readWord32();
  const std::size_t lengthAt = is.Position();
  const uint32 length = is.readWord32();
  if (length > is.Remaining())
    is.FailAt(lengthAt, "record of class " + name + " claims " + std::to_string(length) + " bytes, only " +
                            std::to_string(is.Remaining()) + " remain");
  std::string body(length, '\0');
  if (length) is.readBytes(body.data(), length);

  omemstream frame(is.CarriesVersions());
  std::string record = frame.Buffer();  // the stream header alone
  auto put32 = [&record](uint32 v) {
    for (int i = 0; i < 4; ++i) record.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  record.push_back('\1');
  put32(nameLength);
  record += name;
  if (is.CarriesVersions()) put32(version);
  put32(length);
  record += body;
  try {
    imemstream sub(record);
    DesignStandard *read = nullptr;
    DesignStandard::readPtr(sub, read);
    standard.reset(read);
    if (!standard) why = "the design standard is missing";
  } catch (const TXStreamError &e) {
    why = e.what();
  } catch (const TXBase &e) {
    why = e.why();
  }
}

}  // namespace

void BastraDoc::AdoptReadObjects(Scenario &scenario, std::list<EngineeringObject *> objects) {
  auto *stage = dynamic_cast<Stage *>(&scenario);
  if (!stage) {
    QVNDocument::AdoptReadObjects(scenario, std::move(objects));
    return;
  }
  std::unordered_set<const EngineeringObject *> made(objects.begin(), objects.end());
  std::vector<EngineeringObject *> ordered;
  auto take = [&](const EngineeringObject *o) {
    if (o && made.erase(o)) ordered.push_back(const_cast<EngineeringObject *>(o));
  };
  for (int side = 0; side < 2; ++side) take(stage->GetBorehole(side));
  for (int side = 0; side < 2; ++side)
    for (const EngineeringObject *o : stage->Side(side)) take(o);
  objects.remove_if([&](const EngineeringObject *o) { return !made.count(o); });
  objects.sort([](const EngineeringObject *a, const EngineeringObject *b) { return a->Name() < b->Name(); });
  for (EngineeringObject *o : objects) take(o);
  for (EngineeringObject *o : ordered) Add(o);
}

// ------------------------------------------------------------ construction

BastraDoc::BastraDoc(TDocument *parent) : QVNDocument(parent), standard_(std::make_unique<BS8002Amd0>()) {
  InstallPrintSettings();
}

BastraDoc::BastraDoc(StreamableInit i) : QVNDocument(i), standard_(std::make_unique<BS8002Amd0>()) {
  InstallPrintSettings();
}

// The program's print settings: the layout file's lists, or the factory
// layout when it is missing or unreadable. Giving them to the document is
// not a change the user made: a new document stays unmodified.
void BastraDoc::InstallPrintSettings() {
  auto settings = std::make_unique<BastraPrintInfo>();
  settings->LoadProperties();
  const bool dirty = IsDirty();
  SetPrintInfo(*settings.release());
  SetDirty(dirty);
}

BastraDoc::~BastraDoc() = default;

BastraDoc::TemplateQuestion BastraDoc::SetTemplateQuestion(TemplateQuestion question) {
  TemplateQuestion old = templateQuestion;
  templateQuestion = question;
  return old;
}

// ------------------------------------------------------ standard, options

void BastraDoc::SetDesignStandard(DesignStandard *standard) {
  if (!standard || standard == standard_.get()) return;
  standard_.reset(standard);
  ClearResults();
  SetDirty();
  NotifyViews(vnDataChanged);
}

int BastraDoc::EditDesignOptions(TWindow *parent) {
  const int result = options_.Edit(parent);
  if (result == IDOK) {
    SetDirty();
    ClearResults();
    NotifyViews(vnDataChanged);
  }
  return result;
}

int BastraDoc::EditDesignStandard(TWindow *parent, std::list<const DesignStandard *> &standards) {
  const int result = standard_->Edit(parent, standards);
  if (result == IDOK) {
    SetDirty();
    ClearResults();
    NotifyViews(vnDataChanged);
  }
  return result;
}

// ------------------------------------------------------------- questions

void BastraDoc::GetFolderNames(TStringArray &names) const {
  names.push_back(BastraString(StrStagesGroup));
  const TModule *libraries[] = {GroundDLL::Instance(),     ExcavationDLL::Instance(), SoilDLL::Instance(),
                                LayerDLL::Instance(),      BoreholeDLL::Instance(),   WaterTableDLL::Instance(),
                                WallDLL::Instance(),       PropDLL::Instance(),       AnchorDLL::Instance(),
                                SurchargeDLL::Instance(), LoadDLL::Instance()};
  for (const TModule *m : libraries) names.push_back(m->LoadString(FamilyPlural));
}

bool BastraDoc::InformUser(TWindow *parent) {
  QWidget *owner = parent ? parent->GetHandle() : MainWidget();
  ShowMessageBox(owner, QVNDLL::Instance()->LoadString(LaterRelease), Title(), MB_OK | MB_ICONINFORMATION);
  return false;
}

bool BastraDoc::CanAccept(const EngineeringObject *object) const {
  return !dynamic_cast<const Stage *>(object) && !dynamic_cast<const Soil *>(object);
}

void BastraDoc::GetPrintObjectTypes(TStringArray &names) const { GetFolderNames(names); }

void BastraDoc::GetPrintPictureNames(TStringArray &names) const {
  for (unsigned id : {StrDrawingBoard, StrEarthPressures, StrStructuralForces, StrPecksEnvelope, StrDisplacements, StrDurability})
    names.push_back(BastraString(id));
}

void BastraDoc::GetPrintResultNames(TStringArray &names) const {
  for (unsigned id :
       {StrEarthPressures, StrRequiredEmbedment, StrStructuralForces, StrPecksEnvelope, StrBaseStability, StrDisplacements, StrMessages})
    names.push_back(BastraString(id));
}

// ------------------------------------------------------------------ files

bool BastraDoc::OpenByType(const char *extension) {
  // What is there but is no file to read (a FIFO, a folder, a loop of
  // links) is not a file that has gone: it is told for what it is, and
  // nothing at the path is opened.
  if (const std::string refused = NotARegularFile(GetDocPath()); !refused.empty()) throw Exception(refused);
  if (!FileExists(GetDocPath())) throw Exception(StrFileNoLongerExists, BastraModule::Instance());
  if (SameExtension(extension, "QZD") || SameExtension(extension, "QZT")) return ReadFile();
  if (SameExtension(extension, "JOB")) return ImportJobFile();
  return false;
}

void BastraDoc::SetJobFileHandlers(JobFileHandler importer, JobFileHandler exporter) {
  jobImporter = importer;
  jobExporter = exporter;
}

bool BastraDoc::ImportJobFile() { return jobImporter ? jobImporter(*this) : false; }

bool BastraDoc::ExportJobFile() { return jobExporter ? jobExporter(*this) : false; }

bool BastraDoc::SaveByType(const char *extension) {
  if (SameExtension(extension, "QZD")) return WriteFile();
  if (SameExtension(extension, "JOB")) return ExportJobFile();
  if (!SameExtension(extension, "QZT")) return false;

  std::string description = GetHeader().Description();
  std::string pictureFile;
  if (!templateQuestion || !templateQuestion(description, pictureFile)) return false;
  std::unique_ptr<QVNDib> picture;
  if (FileExists(pictureFile))
    picture = std::make_unique<QVNDib>(std::filesystem::canonical(pictureFile).c_str());
  else if (const QVNDib *old = GetHeader().Bitmap())
    picture = std::make_unique<QVNDib>(*old);
  else
    picture = std::make_unique<QVNDib>(*BastraModule::Instance(), StrDefaultTemplatePicture);

  const DocHeader before = GetHeader();
  SetHeader(DocHeader(Template, description, picture.release()));
  try {
    return WriteFile();
  } catch (...) {
    SetHeader(before);
    throw;
  }
}

void BastraDoc::Read(ipstream &in) {
  TStreamableBase *self = this;
  try {
    in.readObject(self);
  } catch (...) {
    pendingNotice_.clear();
    throw;
  }
  ShowPendingNotice();
}

void BastraDoc::Write(opstream &out) const { out.writeObject(this); }

void BastraDoc::ShowPendingNotice() {
  if (pendingNotice_.empty()) return;
  const std::string text = std::move(pendingNotice_);
  pendingNotice_.clear();
  ShowMessageBox(MainWidget(), text, Title(), MB_OK | MB_ICONINFORMATION);
}

// ------------------------------------------------------------------ record

TStreamer *BastraDoc::Build(TStreamableBase *obj) { return BuildStreamer<BastraDoc>(obj); }

ipstream &BastraDoc::readPtr(ipstream &is, BastraDoc *&doc) {
  doc = ReadTypedPointer<BastraDoc>(is, "BastraDoc");
  return is;
}

opstream &BastraDoc::writePtr(opstream &os, const BastraDoc *doc) {
  os.writeObjectPointer(doc);
  return os;
}

ipstream &BastraDoc::readRef(ipstream &is, BastraDoc &doc) {
  TStreamableBase *p = &doc;
  is.readObject(p);
  return is;
}

opstream &BastraDoc::writeRef(opstream &os, const BastraDoc &doc) {
  os.writeObject(&doc);
  return os;
}

void BastraDoc::Streamer::Write(opstream &os) const {
  WriteBaseObject<QVNDocument>(doc_, os);
  DesignStandard::writePtr(os, doc_->standard_.get());
  DesignOptions::writeRef(os, doc_->options_);
}

void *BastraDoc::Streamer::Read(ipstream &is, uint32 version) const {
  if (!doc_) is.Fail("record of a document read into an object of another class");
  if (version > 3) is.Fail("document of version " + std::to_string(version) + " is newer than this program");
  // The workspace part joins the document as it reads; the document's file
  // reader takes it out again when anything after it fails. The standard
  // and options are read aside and replace the document's only at the end.
  ReadBaseObject<QVNDocument>(doc_, is);
  bool hasDatum = version < 3;
  double datum = hasDatum ? is.readDouble() : 0.0;
  std::unique_ptr<DesignStandard> standard;
  std::string why;
  ReadStandard(is, standard, why);
  if (!standard) {
    doc_->pendingNotice_ = BastraString(StrStandardUnreadable) + " " + why;
    standard = std::make_unique<BS8002Amd0>();
  } else if (dynamic_cast<OldBS8002 *>(standard.get())) {
    standard = std::make_unique<BS8002Amd0>();
  }
  DesignOptions options;
  if (version >= 2) is.readTransient(options);

  if (hasDatum) doc_->OrdnanceDatum(Length(datum));
  doc_->standard_ = std::move(standard);
  doc_->options_ = options;
  return doc_;
}
