// Job files from outside: damaged, truncated and oversized input gives
// records or an XVersion1, never a crash and never damage taken as values.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "jobtest.h"
#include "oldjob.h"

namespace {

// Changes the first occurrence of the text. A pattern that isn't there fails the test, because the
// case would otherwise run on an undamaged file and prove nothing.
std::string Replaced(std::string file, const std::string &from, const std::string &to) {
  auto at = file.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) file.replace(at, from.size(), to);
  return file;
}

// Must match the soil line of CompleteJobFile() character for character, since cases below search
// for it whole.
const std::string kSoil = "Soil1=London Clay,0x3001,0x0072,3,0,2,1,2,0,2,1,18,20,24,5,60,6,100,16,0,30,12,0,30";

TEST(HostileJobFiles, FileErrorsAndListEnds) {
  const std::string good = CompleteJobFile();
  // Soil3 is missing, so the list ends after two soils and the stray Soil4 earns one note. Soil2
  // stops after two fields and still counts, whereas an empty field between commas costs the
  // record.
  const std::string soil2 = kSoil + "\r\nSoil2=Sand,0x1000\r\nSoil4=Gravel,0x0000";
  struct Case {
    const char *what;
    std::string file;
    // Damage falls into two classes. A bad header, project, wall, ground, gravity or raw line
    // fails the whole file with this id. Damage inside a list record drops that record, and a
    // damaged option is passed over, with one note each and an error of 0.
    unsigned error;         // the file's XVersion1, or 0
    std::size_t soils;      // when read
    std::size_t surcharges;
    std::size_t notes;
  } cases[] = {
      {"complete", good, 0, 1, 1, 0},
      {"File in lower case", Replaced(good, "File=Job Information File", "file=job information file"), 0, 1, 1, 0},
      {"Version 0.9", Replaced(good, "Version=2.x", "Version=0.9"), JobStrings::NotAJobFile, 0, 0, 0},
      {"no Version", Replaced(good, "Version=2.x", ""), JobStrings::NotAJobFile, 0, 0, 0},
      // Read as the number it is (infinity), then refused as out of range.
      {"Version 1e999", Replaced(good, "Version=2.x", "Version=1e999"), JobStrings::NotAJobFile, 0, 0, 0},
      {"Version 1e999x", Replaced(good, "Version=2.x", "Version=1e999.x"), JobStrings::NotAJobFile, 0, 0, 0},
      {"Version 1.5e0x", Replaced(good, "Version=2.x", "Version=1.5e0x"), 0, 1, 1, 0},
      {"Version 1e-999", Replaced(good, "Version=2.x", "Version=1e-999"), JobStrings::NotAJobFile, 0, 0, 0},
      {"wrong File", Replaced(good, "File=Job Information File", "File=Job"), JobStrings::NotAJobFile, 0, 0, 0},
      {"no project", Replaced(good, "Other=", "Else="), JobStrings::ProjectRead, 0, 0, 0},
      {"no wall", Replaced(good, "Wall=3", "X=3"), JobStrings::WallRead, 0, 0, 0},
      {"no ground", Replaced(good, "Ground=1", "X=1"), JobStrings::GroundRead, 0, 0, 0},
      {"Soil1, Soil2, Soil4", Replaced(good, kSoil, soil2), 0, 2, 1, 1},
      {"nan", Replaced(good, ",18,20,24,", ",nan,20,24,"), 0, 0, 1, 1},
      {"1e999", Replaced(good, ",18,20,24,", ",1e999,20,24,"), 0, 0, 1, 1},
      {"12abc", Replaced(good, ",18,20,24,", ",12abc,20,24,"), 0, 0, 1, 1},
      {"empty field", Replaced(good, ",18,20,24,", ",,20,24,"), 0, 0, 1, 1},
      {"empty record", Replaced(good, kSoil, "Soil1="), 0, 0, 1, 1},  // there, and unreadable
      {"0x1G", Replaced(good, "0x3001", "0x1G"), 0, 0, 1, 1},
      {"0x five digits", Replaced(good, "0x3001", "0x13001"), 0, 0, 1, 1},
      {"bool 2", Replaced(good, "3,0,2,1,2,0,2,1,18", "3,0,2,2,2,0,2,1,18"), 0, 0, 1, 1},
      {"integer overflow", Replaced(good, "Soil1=London Clay,0x3001,0x0072,3,", "Soil1=London Clay,0x3001,0x0072,4294967299,"), 0, 0, 1, 1},
      {"300 characters", Replaced(good, "London Clay", std::string(300, 'c')), 0, 0, 1, 1},
      {"damaged wall", Replaced(good, ",12.5,", ",12.5.1,"), JobStrings::FieldDamaged, 0, 0, 0},
      {"long project note", Replaced(good, "Notes=one", "Notes=" + std::string(300, 'n')), JobStrings::ValueTooLong, 0, 0, 0},
      {"damaged gravity", Replaced(good, "Gravity=9.81", "Gravity=9,81"), JobStrings::FieldDamaged, 0, 0, 0},
      {"surcharge of type 7", Replaced(good, "Surcharge1=0,", "Surcharge1=7,"), 0, 1, 0, 1},
      {"NUL", Replaced(good, "London", std::string("Lon\0don", 7)), JobStrings::LineNul, 0, 0, 0},
      {"line over 4096", Replaced(good, "Units=SI", "Units=" + std::string(5000, 'S')), JobStrings::LineTooLong, 0, 0, 0},
      {"5 MiB", good + std::string(5u << 20, '\n'), JobStrings::FileTooLarge, 0, 0, 0},
      {"damaged option", Replaced(good, "Conditions=1", "Conditions=1x"), 0, 1, 1, 1},
  };
  // Some inputs are chosen to look right when misread. 4294967299 is 2^32 + 3, so a 32-bit wrap
  // would give the 3 that stood there before. 1e-999 underflows to zero and is refused as a
  // version, while "1.5e0x" is read up to the x and accepted. The NUL case gives its length of 7,
  // as the literal would otherwise end after "Lon".
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    try {
      auto doc = OldBastraDoc::FromBytes(c.file);
      // Reached when nothing was thrown, so a file that should have been refused fails here. The
      // catch block covers the reverse, comparing an unexpected error's id with 0.
      EXPECT_EQ(c.error, 0u);
      EXPECT_EQ(doc->SoilCount(), c.soils);
      EXPECT_EQ(doc->SurchargeCount(), c.surcharges);
      EXPECT_EQ(doc->LayerCount(), 1u);  // the next list follows
      EXPECT_EQ(doc->Notes().size(), c.notes);
      for (const JobNote &n : doc->Notes()) EXPECT_FALSE(n.text.empty());
    } catch (const XVersion1 &e) {
      EXPECT_EQ(e.ResId(), c.error);
      EXPECT_NE(std::string(e.what()), "");  // the program's text
    }
  }
}

TEST(HostileJobFiles, NotesNameTheListTheNumberAndTheField) {
  auto doc = OldBastraDoc::FromBytes(Replaced(CompleteJobFile(), "Prop1=0,99,50,3,0,0,1e-08,0", "Prop2=0,99"));
  EXPECT_EQ(doc->PropCount(), 0u);
  ASSERT_EQ(doc->Notes().size(), 1u);
  EXPECT_EQ(doc->Notes()[0].list, "Prop");
  // The note carries the number that was missing, 1, not that of the Prop2 found behind the gap.
  EXPECT_EQ(doc->Notes()[0].number, 1);
  // The letter o replaces the zero of the second weight, so the note must name that field as well
  // as its record.
  doc = OldBastraDoc::FromBytes(Replaced(CompleteJobFile(), ",18,20,24,", ",18,2o,24,"));
  ASSERT_EQ(doc->Notes().size(), 1u);
  EXPECT_NE(doc->Notes()[0].text.find("WetWeight"), std::string::npos) << doc->Notes()[0].text;
  EXPECT_NE(doc->Notes()[0].text.find("Soil1"), std::string::npos);
  // A gap with nothing behind it is the list's ordinary end.
  doc = OldBastraDoc::FromBytes(CompleteJobFile());
  EXPECT_TRUE(doc->Notes().empty());
}

TEST(HostileJobFiles, FilesThatAreNoFiles) {
  namespace fs = std::filesystem;
  EXPECT_THROW(OldBastraDoc("/nonexistent/x.JOB"), XVersion1);
  EXPECT_THROW(OldBastraDoc(fs::temp_directory_path().string().c_str()), XVersion1);  // a folder
  // A null path must end in the same exception as a missing file.
  EXPECT_THROW(OldBastraDoc(nullptr), XVersion1);
  // A FIFO is refused at once: opening it must not wait for a writer.
  const fs::path dir = fs::temp_directory_path() / ("jobfifo-" + std::to_string(::getpid()));
  // The process id in the folder's name keeps test runs at the same time apart.
  fs::create_directories(dir);
  const fs::path fifo = dir / "pipe.JOB";
  // An ASSERT, because without the pipe the next check would still pass, merely for a missing
  // file.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(OldBastraDoc(fifo.string().c_str()), XVersion1);
  // Refusing the path must leave what is there untouched.
  EXPECT_TRUE(fs::is_fifo(fifo));
  fs::remove_all(dir);
}

// Every prefix and every single-byte change of a complete file reads into
// records or fails with XVersion1.
TEST(HostileJobFiles, EveryPrefixAndEveryByteChange) {
  const std::string good = CompleteJobFile();
  // The bound is inclusive, so the run goes from the empty file to the complete one.
  for (std::size_t n = 0; n <= good.size(); ++n) {
    try {
      OldBastraDoc::FromBytes(good.substr(0, n));
    } catch (const XVersion1 &) {
    }
  }
  for (std::size_t i = 0; i < good.size(); ++i) {
    // The bytes are the format's own separators, digits and letters plus values outside ASCII. XOR
    // with 0x20 flips the case of a letter and turns a space into NUL. That expression is an int,
    // and a braced list needs a single type, hence the int() casts.
    for (int b : {0x00, 0x0A, int(','), int('0'), int('x'), int('9'), int('['), int('='), 0x80, 0xFF, good[i] ^ 0x20}) {
      std::string bad = good;
      bad[i] = static_cast<char>(b);
      try {
        auto doc = OldBastraDoc::FromBytes(bad);
        // What was read writes back and reads again alike.
        auto again = OldBastraDoc::FromBytes(doc->Compose().Serialize());
        // ASSERT stops at the first mismatch and prints the offset of the changed byte.
        ASSERT_EQ(again->SoilCount(), doc->SoilCount()) << i;
        ASSERT_EQ(again->StageCount(), doc->StageCount()) << i;
      } catch (const XVersion1 &) {
      }
    }
  }
}
}  // namespace

namespace {
// The fuzz seeds are whole job files, one for each record kind (and one
// whose stage holds both water tables).
TEST(HostileJobFiles, FuzzSeedsReadWhole) {
  for (const char *name :
       {"complete", "soil", "layer", "watertable", "prop", "surcharge", "load", "stage", "stagetables"}) {
    SCOPED_TRACE(name);
    // The name is appended directly, so OLDJOB_SEEDS has to end with a path separator. An
    // unreadable seed throws out of the constructor and fails the test.
    OldBastraDoc doc((std::string(OLDJOB_SEEDS) + name + ".JOB").c_str());
    EXPECT_TRUE(doc.Notes().empty());
    const std::size_t records = doc.SoilCount() + doc.LayerCount() + doc.WaterTableCount() + doc.PropCount() +
                                doc.SurchargeCount() + doc.LoadCount() + doc.StageCount();
    // An empty list is no damage and leaves no note, so the check above would also pass for a seed
    // without a single record.
    EXPECT_GE(records, 1u);
  }
}
}  // namespace
