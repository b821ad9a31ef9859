// The reader of the soil property files, on files written for each case.
#include <memory>
#include <string>
#include <vector>

#include "exceptions.h"
#include "soiltest.h"
#include "soiltypes.h"

namespace {

// A sand file whose every property block has `entries` lines; entry i of
// the dry density block is 1500 + i, 1600 + i, 1700 + i, 1800 + i, 1900 + i.
std::string SandFile(int entries, const std::string &eol = "\n", bool finalEol = true) {
  std::string t = "Classes" + eol + "2" + eol + "Clean, uniform" + eol + "Silty, with blanks" + eol;
  t += "States" + eol + "1" + eol + "Loose" + eol;
  auto block = [&](const std::string &key, int base, int step) {
    t += key + eol;
    for (int i = 0; i < entries; ++i) {
      // The five numbers of an entry are the extreme minimum, normal minimum, default, normal
      // maximum and extreme maximum. With a step of 0 they are all equal, which the reader has to
      // accept as ascending.
      t += std::to_string(base + i) + "," + std::to_string(base + step + i) + "," + std::to_string(base + 2 * step + i) +
           "," + std::to_string(base + 3 * step + i) + "," + std::to_string(base + 4 * step + i) + eol;
    }
  };
  block("Dry Density", 1500, 100);
  block("Wet Density", 1600, 100);
  block("Peak Friction", 20, 5);
  block("Critical State Friction", 18, 5);
  block("Peak Cohesion", 0, 1000);
  block("Critical State Cohesion", 0, 0);
  // Cutting by the length of eol removes a CR LF as a whole, not just its second character.
  if (!finalEol) t.resize(t.size() - eol.size());
  return t;
}

class SoilDatabaseTest : public TempFolderTest {
 protected:
  void SetUp() override {
    TempFolderTest::SetUp();
    // The base SetUp has to run first, because it creates the folder that is made the data folder
    // here.
    UseOwnFiles();
  }
  // The dry density entry that a sand of the state reads.
  Soil::DatabaseData DryEntry(unsigned state) {
    // A new sand for each call makes the query read the file as it stands now, which the loops
    // that rewrite sand.qdb depend on. The state picks the density entry of a sand, so state 7
    // reads the eighth line of the block.
    Sand s("S");
    s.State(state);
    return Soil::DatabaseData(s.ExtMinDryDensity().Value(), s.NormMinDryDensity().Value(),
                              s.DefaultDryDensity().Value(), s.NormMaxDryDensity().Value(),
                              s.ExtMaxDryDensity().Value());
  }
};

TEST_F(SoilDatabaseTest, EntriesAreReadByKeyWithoutCaseAndIndex) {
  // Eight entries match the states 0 to 7 of a sand.
  WriteFile("sand.qdb", SandFile(8));
  EXPECT_EQ(DryEntry(0), Soil::DatabaseData(1500, 1600, 1700, 1800, 1900));
  EXPECT_EQ(DryEntry(7), Soil::DatabaseData(1507, 1607, 1707, 1807, 1907));
  Sand s("S");
  // Friction and cohesion come from entry 0 here. Peak friction starts with 20,25,30,35,40, whose
  // middle number is the default of 30; peak cohesion starts with 0,1000,2000,3000,4000, whose
  // last is the maximum.
  EXPECT_EQ(s.DefaultFriction().Degrees(), 30);
  EXPECT_EQ(s.ExtMaxCohesion().Value(), 4000);
  s.SetFailureState(Soil::CriticalState);
  EXPECT_EQ(s.DefaultFriction().Degrees(), 28);  // the critical-state blocks
  EXPECT_EQ(s.ExtMaxCohesion().Value(), 0);
}

// One table of files: what the reader makes of each.
TEST_F(SoilDatabaseTest, FixtureFiles) {
  const std::string good = SandFile(8);
  struct Case {
    const char *what;
    std::string file;  // "" : no file at all
    unsigned state;
    std::string error;  // "" : reads Soil::DatabaseData below
    Soil::DatabaseData entry;
  };
  std::string lowerKey = good;
  lowerKey.replace(lowerKey.find("Dry Density"), 11, "dry density");
  std::string blanks = good;
  // 24 is the length of the replaced entry. Blanks and tabs around the commas are skipped, and
  // text after the fifth number is ignored.
  blanks.replace(blanks.find("1500,1600,1700,1800,1900"), 24, " 1500 , 1600,\t1700 ,1800 ,  1900   trailing text");
  std::string keyBlank = good;
  keyBlank.replace(keyBlank.find("Dry Density"), 11, "Dry Density ");
  std::string classesLower = good;
  classesLower.replace(classesLower.find("Classes"), 7, "classes");
  const Soil::DatabaseData first(1500, 1600, 1700, 1800, 1900);
  const Case cases[] = {
      {"key in lower case", lowerKey, 0, "", first},
      {"blanks around numbers", blanks, 0, "", first},
      {"CR LF ends", SandFile(8, "\r\n"), 7, "", Soil::DatabaseData(1507, 1607, 1707, 1807, 1907)},
      {"no final line end", SandFile(8, "\n", false), 7, "", Soil::DatabaseData(1507, 1607, 1707, 1807, 1907)},
      {"blank after the key", keyBlank, 0, "Couldn't find specified key in soil database", {}},
      {"entry past the end", SandFile(4), 6, "Error reading soil database 'sand.qdb' at line", {}},
      {"missing file", "", 0, "Couldn't open soil database", {}},
      {"descriptor key case does not matter here", classesLower, 0, "", first},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // The file of the case before has to go, or the case without a file would read it. Removing a
    // file that does not exist is no error.
    std::filesystem::remove(std::filesystem::path(dir_) / "sand.qdb");
    if (!c.file.empty()) WriteFile("sand.qdb", c.file);
    if (c.error.empty()) {
      EXPECT_EQ(DryEntry(c.state), c.entry);
    } else {
      EXPECT_NE(ThrownText<Exception>([&] { DryEntry(c.state); }).find(c.error), std::string::npos);
    }
  }
}

// The last wanted entry lies beyond the end, with and without a final line
// end; a missing key likewise.
TEST_F(SoilDatabaseTest, EndOfFileWithAndWithoutFinalLineEnd) {
  for (bool finalEol : {true, false}) {
    SCOPED_TRACE(finalEol);
    // Cohesion is the last block: a sand of class 0 reads its entry 0.
    std::string t = SandFile(8, "\n", finalEol);
    // The key is kept as the last line with no entry after it. The friction query still fails,
    // because it reads the cohesion entry along with the friction entry.
    t = t.substr(0, t.rfind("Critical State Cohesion")) + "Critical State Cohesion" + (finalEol ? "\n" : "");
    WriteFile("sand.qdb", t);
    Sand s("S");
    // The critical state makes the last block of the file the one that is read for cohesion.
    s.SetFailureState(Soil::CriticalState);
    EXPECT_NE(ThrownText<Exception>([&] { s.DefaultFriction(); }).find("Error reading soil database"),
              std::string::npos);
    std::string noKey = SandFile(8, "\n", finalEol);
    noKey = noKey.substr(0, noKey.rfind("Critical State Cohesion"));
    // With the key cut off, the text still ends with the line end of the block before, so this
    // pass has to drop it to end without one.
    if (!finalEol) noKey.pop_back();
    WriteFile("sand.qdb", noKey);
    // The same sand is asked again: the failed query before left nothing behind, so the new file
    // is read.
    EXPECT_EQ(ThrownText<Exception>([&] { s.DefaultFriction(); }), "Couldn't find specified key in soil database");
  }
}

TEST_F(SoilDatabaseTest, MissingFileFailsAgainAtTheNextQuery) {
  Sand s("S");
  EXPECT_EQ(ThrownText<Exception>([&] { s.DefaultDryDensity(); }), "Couldn't open soil database");
  // A validity test throws as well when there is no file; it does not answer false.
  EXPECT_EQ(ThrownText<Exception>([&] { s.IsValidFriction(Angle(30)); }), "Couldn't open soil database");
  WriteFile("sand.qdb", SandFile(8));
  EXPECT_EQ(s.DefaultDryDensity().Value(), 1700);  // nothing was cached
}

// Damaged files are refused with the file and the line, never read as
// numbers from somewhere else.
TEST_F(SoilDatabaseTest, DamagedFilesNameFileAndLine) {
  const std::string good = SandFile(8);
  const std::size_t dryLine = 8;  // the key line "Dry Density"
  // Only the first occurrence is replaced, and no replacement holds a line end, so the lines after
  // it keep their numbers.
  auto replaced = [&](const std::string &what, const std::string &with) {
    std::string t = good;
    t.replace(t.find(what), what.size(), with);
    return t;
  };
  struct Case {
    const char *what;
    std::string file;
    unsigned state;
    std::string message;
  };
  const Case cases[] = {
      {"line too long before the key", replaced("Silty, with blanks", std::string(120, 'x')), 0,
       "Error reading soil database 'sand.qdb' at line 4: the line is longer than 99 characters"},
      {"bad number", replaced("1500,1600,1700,1800,1900", "1500,16O0,1700,1800,1900"), 0,
       "Error reading soil database 'sand.qdb' at line 9: '1500,16O0,1700,1800,1900' does not hold five numbers"},
      {"decimal comma", replaced("1500,1600,1700,1800,1900", "1500;1600,5;1700;1800;1900"), 0,
       "at line 9: "},
      {"four numbers", replaced("1500,1600,1700,1800,1900", "1500,1600,1700,1800"), 0, "at line 9: "},
      {"not ascending", replaced("1503,1603,1703,1803,1903", "1503,1603,1703,1903,1803"), 5,
       "at line 12: the numbers of '1503,1603,1703,1903,1803' do not ascend"},
      {"skipped entry damaged", replaced("1501,1601,1701,1801,1901", "x"), 3, "at line 10: "},
      {"block too short, next block follows", SandFile(3), 5, "at line 12: 'Wet Density' does not hold five numbers"},
      {"infinite number", replaced("1500,1600,1700,1800,1900", "1500,1600,1700,1800,inf"), 0, "at line 9: "},
  };
  (void)dryLine;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("sand.qdb", c.file);
    const std::string text = ThrownText<Exception>([&] { DryEntry(c.state); });
    EXPECT_NE(text.find(c.message), std::string::npos) << text;
    // A search by rfind from position 0 can match only at the start, so this asks that the message
    // begins with the text.
    EXPECT_EQ(text.rfind("Error reading soil database", 0), 0u) << text;
  }
}

TEST_F(SoilDatabaseTest, Descriptors) {
  WriteFile("sand.qdb", SandFile(8));
  Sand s("S");
  // The caller owns the returned vector. A descriptor is the whole line, so its commas and blanks
  // stay.
  std::unique_ptr<std::vector<std::string>> classes(s.ClassDescriptors());
  EXPECT_EQ(*classes, (std::vector<std::string>{"Clean, uniform", "Silty, with blanks"}));
  // Blank lines before the count, CR LF, a long descriptor.
  const std::string longText(150, 'd');
  // Blank lines between key and count are skipped. The last descriptor has 150 characters: the
  // limit of 99 that the property entries are held to does not apply to descriptors.
  WriteFile("sand.qdb", "States\r\n\r\n\r\n8\r\nA, b c\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n" + longText + "\r\n");
  std::unique_ptr<std::vector<std::string>> states(s.StateDescriptors());
  ASSERT_EQ(states->size(), 8u);
  EXPECT_EQ((*states)[0], "A, b c");
  EXPECT_EQ((*states)[7], longText);
  // The descriptor key is compared with case.
  WriteFile("sand.qdb", "classes\n1\nOne\n");
  EXPECT_EQ(ThrownText<Exception>([&] { delete s.ClassDescriptors(); }),
            "Couldn't find specified key in soil database");
  // A count is checked against the lines that remain, and must be digits.
  WriteFile("sand.qdb", "Classes\n4000000000\nOne\nTwo");
  // The count exceeds a signed 32-bit number but is still reported in full. "Two" counts as a line
  // although no line end follows it, hence the 2.
  EXPECT_EQ(ThrownText<Exception>([&] { delete s.ClassDescriptors(); }),
            "Error reading soil database 'sand.qdb' at line 2: the count promises more lines than follow "
            "(4000000000 > 2)");
  WriteFile("sand.qdb", "Classes\n2 \nOne\nTwo\n");
  // Even a blank after the digits makes the count invalid.
  EXPECT_NE(ThrownText<Exception>([&] { delete s.ClassDescriptors(); }).find("at line 2"), std::string::npos);
  WriteFile("sand.qdb", "Classes\n2\nOne\nTwo");
  classes.reset(s.ClassDescriptors());
  EXPECT_EQ(classes->back(), "Two");
  // A class beyond the descriptors has an empty descriptor.
  WriteFile("sand.qdb", SandFile(8));
  // Class 5 is valid for a sand, but the file describes only the classes 0 and 1.
  Sand wide("W", 5, 0, Soil::Peak, Soil::Weight_t(17000.0), Soil::Weight_t(19000.0), Angle(30), Soil::Pressure(0.0));
  EXPECT_EQ(wide.ClassDescriptor(), "");
  EXPECT_EQ(wide.StateDescriptor(), "Loose");
}

}  // namespace
