// The project record: defaults, copies, registry defaults, stream records.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "projinfo.h"
#include "registry.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Length = ProjectInfo::Length;

// The record's texts lie in the subkey "Project" below this key, which is why tests that write
// values directly append that name.
const char *const kAppKey = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// Gives each test its own empty settings file, so that registry values written by one test cannot
// be read by another.
class ProjInfoRegistry : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    // The test name and the process id keep tests apart even when several test processes run at
    // once.
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           (std::string("projinfo-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            "-" + std::to_string(::getpid()));
    // Process ids are reused, so a folder left by an earlier run may bear the same name.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    setenv("BASTRA_SETTINGS", (dir_ / "settings.ini").c_str(), 1);
  }
  void TearDown() override {
    // Later tests in this process must not inherit a path to a folder that is about to go.
    unsetenv("BASTRA_SETTINGS");
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// A record in which each field differs from that of a new one. The coordinates end in .5 and .25,
// which a double holds exactly, so they can be compared with EXPECT_EQ.
ProjectInfo Filled() {
  ProjectInfo p("Acme\nConsulting", "Quay wall", "Notes here", "J-17", "A. Engineer", 'C',
                QVNDate(4, 7, 2001));
  p.SiteName("North quay");
  p.SiteLocation(Length(408000.5), Length(285000.25));
  p.SiteAddress("1 Dock Road", "Harbour", "Portsmouth", "Hampshire", "PO1 1AA", "UK");
  return p;
}

// Compares values, not addresses; the copy tests check separately that the sites are distinct
// objects.
void ExpectSameFields(const ProjectInfo &a, const ProjectInfo &b) {
  EXPECT_EQ(a.Company(), b.Company());
  EXPECT_EQ(a.Project(), b.Project());
  EXPECT_EQ(a.Notes(), b.Notes());
  EXPECT_EQ(a.ProjectNo(), b.ProjectNo());
  EXPECT_EQ(a.Engineer(), b.Engineer());
  EXPECT_EQ(a.Revision(), b.Revision());
  EXPECT_EQ(a.Date().DayNumber(), b.Date().DayNumber());
  // A failed ASSERT leaves only this function, not the calling test, but it does keep the lines
  // below from using a null site.
  ASSERT_NE(a.GetSite(), nullptr);
  ASSERT_NE(b.GetSite(), nullptr);
  EXPECT_EQ(a.GetSite()->Name(), b.GetSite()->Name());
  EXPECT_EQ(a.GetSite()->Easting().Value(), b.GetSite()->Easting().Value());
  EXPECT_EQ(a.GetSite()->Northing().Value(), b.GetSite()->Northing().Value());
  for (int i = 0; i < 6; ++i) EXPECT_EQ(a.GetSite()->AddressLine(i), b.GetSite()->AddressLine(i));
}

TEST(ProjInfo, NewRecord) {
  ProjectInfo p;
  EXPECT_EQ(p.Company(), "");
  EXPECT_EQ(p.Project(), "");
  EXPECT_EQ(p.Notes(), "");
  EXPECT_EQ(p.ProjectNo(), "");
  EXPECT_EQ(p.Engineer(), "");
  // No revision is a space, not a zero character.
  EXPECT_EQ(p.Revision(), ' ');
  EXPECT_EQ(p.Date().DayNumber(), QVNDate().DayNumber());
  ASSERT_NE(p.GetSite(), nullptr);
  EXPECT_EQ(p.GetSite()->Name(), "");
  EXPECT_EQ(p.GetSite()->Easting().Value(), 0.0);
  EXPECT_EQ(p.GetSite()->Northing().Units(), "");
  for (int i = 0; i < 6; ++i) EXPECT_EQ(p.GetSite()->AddressLine(i), "");
  // The print option belongs to the class, not to a date, so this checks the setting all dates
  // share.
  EXPECT_EQ(QVNDate::PrintOption(), QVNDate::DayFirstNumbers);
}

TEST(ProjInfo, ProjectNumberFromInteger) {
  ProjectInfo p;
  p.ProjectNo(42);
  EXPECT_EQ(p.ProjectNo(), "42");
  p.ProjectNo(-7);
  EXPECT_EQ(p.ProjectNo(), "-7");
}

TEST(ProjInfo, CopiesOwnTheirSites) {
  ProjectInfo a = Filled();
  ProjectInfo b(a);
  ExpectSameFields(a, b);
  // Equal fields are not enough: with a shared site, the changes to b below would show up in a.
  EXPECT_NE(a.GetSite(), b.GetSite());
  b.SiteName("Other");
  b.SiteLocation(Length(1.0), Length(2.0));
  b.SiteAddress("x", "", "", "", "", "");
  EXPECT_EQ(a.GetSite()->Name(), "North quay");
  EXPECT_EQ(a.GetSite()->Easting().Value(), 408000.5);
  EXPECT_EQ(a.GetSite()->AddressLine(0), "1 Dock Road");
  ProjectInfo c;
  // Unlike the copy constructor, assignment meets a target that already has a site of its own.
  c = a;
  ExpectSameFields(a, c);
  ProjectInfo::Site *before = a.GetSite();
  // Self-assignment must leave the site in place; freeing the old site before copying would read
  // freed memory here.
  a = a;
  EXPECT_EQ(a.GetSite(), before);
  EXPECT_EQ(a.GetSite()->Name(), "North quay");
}

TEST_F(ProjInfoRegistry, LoadOnlyEngineerStored) {
  {
    // The inner block closes the key before LoadDefaults opens it.
    TRegKey key(TRegRoot::LocalMachine, std::string(kAppKey) + "\\Project");
    ASSERT_TRUE(key.IsOpen());
    // Nine bytes are the eight characters of "J. Smith" and the terminating zero.
    ASSERT_EQ(key.SetValue("Engineer", REG_SZ, reinterpret_cast<const std::uint8_t *>("J. Smith"), 9),
              ERROR_SUCCESS);
  }
  // Starting from a filled record shows that a missing value clears its field rather than leaving
  // the old text.
  ProjectInfo p = Filled();
  p.LoadDefaults(kAppKey);
  EXPECT_EQ(p.Company(), "");
  EXPECT_EQ(p.Project(), "");
  EXPECT_EQ(p.Notes(), "");
  EXPECT_EQ(p.ProjectNo(), "");
  EXPECT_EQ(p.Engineer(), "J. Smith");
  // Revision, date and site have no defaults.
  EXPECT_EQ(p.Revision(), 'C');
  EXPECT_EQ(p.GetSite()->Name(), "North quay");
}

TEST_F(ProjInfoRegistry, SaveLoadAndFactoryDefaults) {
  ProjectInfo a = Filled();
  a.SaveDefaults(kAppKey, false);
  ProjectInfo b;
  b.LoadDefaults(kAppKey);
  // The line break inside the company name must survive the settings file.
  EXPECT_EQ(b.Company(), "Acme\nConsulting");
  EXPECT_EQ(b.ProjectNo(), "J-17");
  EXPECT_EQ(b.Engineer(), "A. Engineer");
  // With true the record's own texts are ignored and empty ones are stored, although a is still
  // filled.
  a.SaveDefaults(kAppKey, true);
  ProjectInfo c = Filled();
  c.LoadDefaults(kAppKey);
  // Taking these addresses relies on the getters returning references to the record's own strings.
  for (const std::string *s : {&c.Company(), &c.Project(), &c.Notes(), &c.ProjectNo(), &c.Engineer()})
    EXPECT_EQ(*s, "");
}

TEST_F(ProjInfoRegistry, TextsWithoutTerminatorOrOfZeroSize) {
  {
    TRegKey key(TRegRoot::LocalMachine, std::string(kAppKey) + "\\Project");
    // Four bytes are the letters alone, so the reader must end the text by the stored size.
    key.SetValue("Company", REG_SZ, reinterpret_cast<const std::uint8_t *>("Acme"), 4);
    // Nine bytes are "Wall", a zero and "junk"; the text ends at the first zero although the
    // stored size goes on.
    key.SetValue("Project", REG_SZ, reinterpret_cast<const std::uint8_t *>("Wall\0junk"), 9);
    key.SetValue("Notes", REG_SZ, reinterpret_cast<const std::uint8_t *>(""), 0);
  }
  ProjectInfo p;
  p.LoadDefaults(kAppKey);
  EXPECT_EQ(p.Company(), "Acme");
  EXPECT_EQ(p.Project(), "Wall");
  EXPECT_EQ(p.Notes(), "");
}

// ---- stream records -------------------------------------------------------

// An object record made by hand: name, class version, body length, body.
std::string Record(const std::string &name, uint32 version, const std::string &body) {
  // A new omemstream already holds seven bytes before any field is written. They are cut off here,
  // because Stream() puts them once before all the records.
  omemstream os;
  os.writeString(name);
  os.writeWord32(version);
  // The length counts the body alone, not the name, the version or the length word itself.
  os.writeWord32(static_cast<uint32>(body.size()));
  return os.Buffer().substr(7) + body;
}

// The body bytes of fields written by a function.
template <class F>
std::string Body(F f) {
  omemstream os;
  f(os);
  return os.Buffer().substr(7);
}

std::string Stream(const std::string &records) {
  // The buffer of a stream with nothing written to it is just the opening bytes that a reader
  // expects.
  omemstream os;
  return os.Buffer() + records;
}

std::string InfoBody(char revision, const std::string &siteTail, bool withSite) {
  return Body([&](opstream &os) {
           // The order is fixed by the record: company, project, notes, project number, engineer.
           for (const char *s : {"Co", "Pr", "No", "12", "En"}) os.writeString(s);
           os.writeByte(static_cast<uint8>(revision));
           os << QVNDate(1, 1, 2002);
         }) +
         (withSite ? siteTail : std::string());
}

// The first site version stores its coordinates as whole numbers, ahead of the six address lines.
std::string SiteV1Body(int32 e, int32 n) {
  return Body([&](opstream &os) {
    os.writeString("Old site");
    os << e << n;
    for (int i = 0; i < 6; ++i) os.writeString("line " + std::to_string(i));
  });
}

TEST(ProjInfoStream, RoundTripByReferenceAndPointer) {
  ProjectInfo a = Filled();
  omemstream os;
  ProjectInfo::writeRef(os, a);
  // The record is already in this stream, so the pointer is written as a reference to it and not
  // as a second record.
  ProjectInfo::writePtr(os, &a);
  ProjectInfo::writePtr(os, nullptr);
  imemstream is(os.Buffer());
  ProjectInfo b;
  ProjectInfo::readRef(is, b);
  ExpectSameFields(a, b);
  EXPECT_EQ(b.GetSite()->Easting().Units(), "");
  ProjectInfo *ref = nullptr;
  ProjectInfo::readPtr(is, ref);
  // The second pointer to the same record is a reference to what was read.
  EXPECT_EQ(ref, &b);
  // Starts as a non-null value, to show that reading a null pointer really sets it.
  ProjectInfo *none = reinterpret_cast<ProjectInfo *>(1);
  ProjectInfo::readPtr(is, none);
  EXPECT_EQ(none, nullptr);
  EXPECT_TRUE(is.AtEnd());

  // In a stream of its own the pointer carries the whole record, and readPtr makes a new object
  // that the caller has to delete.
  omemstream os2;
  ProjectInfo::writePtr(os2, &a);
  imemstream is2(os2.Buffer());
  ProjectInfo *fresh = nullptr;
  ProjectInfo::readPtr(is2, fresh);
  // Takes ownership before the assertions, so a failed one does not leak the object.
  std::unique_ptr<ProjectInfo> owned(fresh);
  ASSERT_NE(fresh, nullptr);
  ExpectSameFields(a, *fresh);
}

TEST(ProjInfoStream, VersionOneRecordKeepsTheSite) {
  ProjectInfo p = Filled();
  // Read by reference, a record has no leading byte; read by pointer, as further down, a byte 1
  // says that a new object follows.
  imemstream is(Stream(Record("ProjectInfo", 1, InfoBody('B', "", false))));
  ProjectInfo::readRef(is, p);
  EXPECT_EQ(p.Company(), "Co");
  EXPECT_EQ(p.ProjectNo(), "12");
  EXPECT_EQ(p.Revision(), 'B');
  EXPECT_EQ(p.Date().Year(), 2002u);
  EXPECT_EQ(p.GetSite()->Name(), "North quay");
  // As a new object it gets a default site.
  imemstream is2(Stream(std::string(1, '\1') + Record("ProjectInfo", 1, InfoBody('B', "", false))));
  ProjectInfo *fresh = nullptr;
  ProjectInfo::readPtr(is2, fresh);
  std::unique_ptr<ProjectInfo> owned(fresh);
  ASSERT_NE(fresh, nullptr);
  ASSERT_NE(fresh->GetSite(), nullptr);
  EXPECT_EQ(fresh->GetSite()->Name(), "");
}

TEST(ProjInfoStream, VersionOneSiteInMetres) {
  // The site is stored by pointer within the record, hence the byte 1 before it.
  std::string site = std::string(1, '\1') + Record("ProjectInfo::Site", 1, SiteV1Body(408000, 285000));
  ProjectInfo p = Filled();
  imemstream is(Stream(Record("ProjectInfo", 2, InfoBody('C', site, true))));
  ProjectInfo::readRef(is, p);
  EXPECT_EQ(p.GetSite()->Name(), "Old site");
  // The stored whole number 408000 comes back as the same value in a double, with no unit text.
  EXPECT_EQ(p.GetSite()->Easting().Value(), 408000.0);
  EXPECT_EQ(p.GetSite()->Northing().Value(), 285000.0);
  EXPECT_EQ(p.GetSite()->Easting().Units(), "");
  EXPECT_EQ(p.GetSite()->AddressLine(5), "line 5");
}

TEST(ProjInfoStream, RevisionLetters) {
  struct Case {
    char stored, read;
  } cases[] = {{'1', ' '}, {'*', ' '}, {'C', 'C'}, {' ', ' '}, {'a', ' '}, {'\0', ' '}, {'Z', 'Z'}};
  for (const auto &c : cases) {
    ProjectInfo p;
    imemstream is(Stream(Record("ProjectInfo", 1, InfoBody(c.stored, "", false))));
    ProjectInfo::readRef(is, p);
    // Prints the code of the stored character, since a zero character would not show in the
    // message.
    EXPECT_EQ(p.Revision(), c.read) << static_cast<int>(c.stored);
  }
}

TEST(ProjInfoStream, NullSiteRecordKeepsTheSite) {
  // A null site pointer used to leave the record without a site.
  ProjectInfo p = Filled();
  // A single zero byte is the null pointer.
  imemstream is(Stream(Record("ProjectInfo", 2, InfoBody('C', std::string(1, '\0'), true))));
  ProjectInfo::readRef(is, p);
  ASSERT_NE(p.GetSite(), nullptr);
  EXPECT_EQ(p.GetSite()->Name(), "North quay");
}

TEST(ProjInfoStream, BackReferencedSiteIsCopied) {
  // Two records whose second site pointer refers back to the first
  // record's site used to share one site and delete it twice.
  ProjectInfo a = Filled();
  omemstream os;
  ProjectInfo::writeRef(os, a);
  std::string bytes = os.Buffer();
  // The first record's site is object 2 of the stream.
  std::string second = Record("ProjectInfo", 2, InfoBody('D', std::string(1, '\2') + std::string("\2\0\0\0", 4), true));
  // Only the first part carries the opening bytes, so the second record is appended bare.
  imemstream is(bytes + second);
  auto r1 = std::make_unique<ProjectInfo>();
  auto r2 = std::make_unique<ProjectInfo>();
  ProjectInfo::readRef(is, *r1);
  ProjectInfo::readRef(is, *r2);
  ASSERT_NE(r2->GetSite(), nullptr);
  EXPECT_NE(r1->GetSite(), r2->GetSite());
  EXPECT_EQ(r2->GetSite()->Name(), "North quay");
  // Deleting the first record first would leave r2 with a dangling site if the two shared one.
  r1.reset();
  EXPECT_EQ(r2->GetSite()->Name(), "North quay");
}

TEST(ProjInfoStream, ReferenceToASiteCoordinateIsTheStreamError) {
  // The coordinates are read into locals before the site changes: a later
  // reference to one (object 2, the easting) must not reach it.
  ProjectInfo::Site site("North quay", Length(408000.5), Length(285000.25), "Dock road", "", "Hull",
                         "East Riding", "HU1 1AA", "England");
  omemstream os;
  ProjectInfo::Site::writeRef(os, site);
  // Five bytes: the reference mark 2, then object number 2. The site itself is object 1.
  imemstream is(os.Buffer() + std::string("\2\2\0\0\0", 5));
  ProjectInfo::Site back;
  ProjectInfo::Site::readRef(is, back);
  EXPECT_EQ(back.Easting().Value(), 408000.5);
  Length *easting = nullptr;
  EXPECT_THROW(Length::readPtr(is, easting), TXStreamError);
  EXPECT_EQ(easting, nullptr);
}

TEST(ProjInfoStream, DamagedRecordsChangeNothing) {
  ProjectInfo a = Filled();
  omemstream os;
  ProjectInfo::writeRef(os, a);
  const std::string good = os.Buffer();
  std::string wrongSite = Stream(Record(
      "ProjectInfo", 2,
      InfoBody('C', std::string(1, '\1') + Record("Quantity<0,1,0,double>", 1, Body([](opstream &o) {
                                                    o.writeDouble(1.0);
                                                    o.writeString("m");
                                                  })),
               true)));
  // Four kinds of damage: the last three bytes missing, a cut after 20 bytes, a site pointer that
  // leads to a quantity, and version 3 where the other records here have 1 or 2.
  std::vector<std::string> bad = {good.substr(0, good.size() - 3), good.substr(0, 20), wrongSite,
                                  Stream(Record("ProjectInfo", 3, InfoBody('C', "", false)))};
  for (std::size_t i = 0; i < bad.size(); ++i) {
    ProjectInfo p;
    p.Company("Kept");
    ProjectInfo::Site *site = p.GetSite();
    imemstream is(bad[i]);
    EXPECT_THROW(ProjectInfo::readRef(is, p), TXStreamError) << i;
    EXPECT_EQ(p.Company(), "Kept") << i;
    // An unchanged address shows that the site was not swapped for a half-read one before the
    // error.
    EXPECT_EQ(p.GetSite(), site) << i;
  }
}

// A stream without class versions holds the record's first form: no site.
TEST(ProjInfoStream, StreamWithoutVersionsHasNoSite) {
  // The argument false makes a stream without class versions, so the name is followed at once by
  // the body length.
  omemstream os(false);
  os.writeString("ProjectInfo");
  const std::string body = InfoBody('E', "", false);
  os.writeWord32(static_cast<uint32>(body.size()));
  const std::string bytes = os.Buffer() + body;
  ProjectInfo p = Filled();
  imemstream is(bytes);
  ProjectInfo::readRef(is, p);
  EXPECT_TRUE(is.AtEnd());
  EXPECT_EQ(p.Company(), "Co");
  EXPECT_EQ(p.Revision(), 'E');
  EXPECT_EQ(p.GetSite()->Name(), "North quay");

  // What is written without versions is that form, and reads back as written.
  ProjectInfo a = Filled();
  a.Company("Written plain");
  omemstream plain(false);
  ProjectInfo::writeRef(plain, a);
  ProjectInfo b;
  // A name that a does not have shows that the site is neither written nor touched on reading.
  b.SiteName("Reader's own site");
  imemstream in(plain.Buffer());
  ProjectInfo::readRef(in, b);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(b.Company(), "Written plain");
  EXPECT_EQ(b.Engineer(), a.Engineer());
  EXPECT_EQ(b.GetSite()->Name(), "Reader's own site");
}

// A bitmap record where the site's easting is read in place.
TEST(ProjInfoStream, BitmapRecordInPlaceOfTheEastingIsTheStreamError) {
  const auto path = std::filesystem::path(BASTRA_TEST_DIR) / "data" / "stream-crash-dib-in-site.bstr";
  std::ifstream f(path, std::ios::binary);
  ASSERT_TRUE(f) << path;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  imemstream is(bytes);
  ProjectInfo::Site *site = nullptr;
  // A plain try block instead of EXPECT_THROW, because the message is checked as well.
  try {
    ProjectInfo::Site::readPtr(is, site);
    ADD_FAILURE() << "no stream error";
    delete site;
  } catch (const TXStreamError &e) {
    EXPECT_NE(std::string(e.what()).find("record of class QVNDib cannot be read into an object of class Quantity<0,1,0,double>"),
              std::string::npos)
        << e.what();
  }
}

}  // namespace
