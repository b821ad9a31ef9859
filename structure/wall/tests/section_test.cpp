// Sheet-pile sections and the section database: the delivered records
// against physics, the reading of the file (line ends, blocks, damaged
// records), the cache, registry defaults, printout and stream records.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <sstream>

#include "registry.h"
#include "sheetpilesection.h"
#include "walltest.h"

namespace {

const char *const smallDatabase =
    "[Ostrel]\n"
    "WH6=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625\n"
    "WH8=600,280,8.0,8.0,404,0.73,115.9,54.6,91.0,11620,830\n"
    "[Brannock]\n"
    "1P=670,302,8.5,8.5,230,211,0.92,125.7,66.1,98.7,18140,1200\n"
    "2P=670,303,9.5,9.5,229,212,0.92,136.9,72.0,107.5,19700,1300\n"
    "[CustomSheetPileSection]\n"
    "AU14=750,408,10.0,8.3,464,0.95,132.4,77.9,103.9,28680,1405\n";

std::vector<std::string> Names(const SheetPileSection &s) {
  std::vector<std::string> names;
  s.GetAvailableSectionNames(names);
  return names;
}

std::string Crlf(const std::string &text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// Every delivered record is a steel section whose numbers agree with
// each other: Z = 2 I / h for a section symmetric about its centre line,
// and the mass per square metre of wall is the steel's, 7850 kg/m^3 x A.
TEST_F(DatabaseTest, EveryDeliveredRecordAgreesWithPhysics) {
  UseLibraryDatabase();
  std::vector<std::string> ranges;
  SheetPileSection::GetAvailableSectionRanges(ranges);
  EXPECT_EQ(ranges, (std::vector<std::string>{"Ostrel", "Brannock", "CustomSheetPileSection"}));
  std::unique_ptr<SheetPileSection> kinds[] = {std::make_unique<Ostrel>(), std::make_unique<Brannock>(),
                                               std::make_unique<CustomSheetPileSection>()};
  const std::size_t counts[] = {15, 15, 9};
  int checked = 0;
  for (int k = 0; k < 3; ++k) {
    std::vector<std::string> names = Names(*kinds[k]);
    EXPECT_EQ(names.size(), counts[k]) << kinds[k]->ClassName();
    EXPECT_NE(std::find(names.begin(), names.end(), kinds[k]->Name()), names.end()) << "default section";
    for (const std::string &name : names) {
      SCOPED_TRACE(name);
      std::unique_ptr<SheetPileSection> s(k == 0   ? static_cast<SheetPileSection *>(new Ostrel(name))
                                          : k == 1 ? static_cast<SheetPileSection *>(new Brannock(name))
                                                   : new CustomSheetPileSection(name));
      const double I = s->Inertia().Value(), Z = s->Modulus().Value(), h = s->H().Value();
      EXPECT_NEAR(Z, 2 * I / h, 0.002 * Z);
      EXPECT_NEAR(s->MassPerArea().Value(), 7850 * s->Area().Value(), 0.001 * s->MassPerArea().Value());
      EXPECT_GT(s->B().Value(), s->H().Value());
      EXPECT_GT(s->T().Value(), 0);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 39);
}

TEST_F(DatabaseTest, ValuesComeInSIBaseUnitsWithTheLayoutOfTheBlock) {
  WriteDatabase(smallDatabase);
  Brannock z("2P");
  EXPECT_FALSE(z.IsLoaded());
  EXPECT_DOUBLE_EQ(z.B().Value(), 0.670);  // a getter loads first
  EXPECT_TRUE(z.IsLoaded());
  EXPECT_DOUBLE_EQ(z.H().Value(), 0.303);
  EXPECT_DOUBLE_EQ(z.D().Value(), 0.0095);
  EXPECT_DOUBLE_EQ(z.T().Value(), 0.0095);
  EXPECT_DOUBLE_EQ(z.F().Value(), 0.229);
  EXPECT_DOUBLE_EQ(z.AdditionalDimension().Value(), 0.212);
  EXPECT_DOUBLE_EQ(z.Perimeter().Value(), 0.92);
  EXPECT_DOUBLE_EQ(z.Area().Value(), 136.9e-4);
  EXPECT_DOUBLE_EQ(z.MassPerLength().Value(), 72.0);
  EXPECT_DOUBLE_EQ(z.MassPerArea().Value(), 107.5);
  EXPECT_DOUBLE_EQ(z.Inertia().Value(), 19700e-8);
  EXPECT_DOUBLE_EQ(z.Modulus().Value(), 1300e-6);
  // Found anywhere in the file, read by the layout of its own block: a
  // Z section of the custom block has no additional dimension, and a U
  // range object finds a Z record with its twelve values.
  Brannock exported("AU14");
  EXPECT_DOUBLE_EQ(exported.Perimeter().Value(), 0.95);
  EXPECT_DOUBLE_EQ(exported.Modulus().Value(), 1405e-6);
  EXPECT_EQ(exported.AdditionalDimension().Value(), 0.0);
  Ostrel u("1P");
  EXPECT_DOUBLE_EQ(u.Perimeter().Value(), 0.92);
  EXPECT_DOUBLE_EQ(u.Modulus().Value(), 1200e-6);
  EXPECT_EQ(Names(Ostrel()), (std::vector<std::string>{"WH6", "WH8"}));
  EXPECT_EQ(Names(Brannock()), (std::vector<std::string>{"1P", "2P"}));
}

TEST_F(DatabaseTest, CarriageReturnLineEndsReadAsLineFeeds) {
  WriteDatabase(Crlf(smallDatabase));
  EXPECT_EQ(Names(Ostrel()), (std::vector<std::string>{"WH6", "WH8"}));
  EXPECT_EQ(Names(CustomSheetPileSection()), (std::vector<std::string>{"AU14"}));
  std::vector<std::string> ranges;
  SheetPileSection::GetAvailableSectionRanges(ranges);
  EXPECT_EQ(ranges, (std::vector<std::string>{"Ostrel", "Brannock", "CustomSheetPileSection"}));
  // The first record of each block, and the last value of every line.
  EXPECT_DOUBLE_EQ(Ostrel("WH6").Modulus().Value(), 625e-6);
  EXPECT_DOUBLE_EQ(Brannock("1P").Modulus().Value(), 1200e-6);
  EXPECT_DOUBLE_EQ(CustomSheetPileSection("AU14").Modulus().Value(), 1405e-6);
  EXPECT_DOUBLE_EQ(Ostrel("WH8").Modulus().Value(), 830e-6);
  // A CR LF copy of the delivered database lists and gives the same.
  UseLibraryDatabase();
  std::vector<std::string> lf = Names(Brannock());
  const double lfValue = Brannock("1P").Modulus().Value();
  WriteDatabase(Crlf(LibraryDatabase()));
  SetWallDataFolder(dir_);
  EXPECT_EQ(Names(Brannock()), lf);
  EXPECT_EQ(Brannock("1P").Modulus().Value(), lfValue);
  EXPECT_EQ(Names(Ostrel()).size(), 15u);
}

// A header with a blank behind its "]" is no header of the range's names,
// and the record after it is read with the rest of the header in front of
// its name; the others are found by name.
TEST_F(DatabaseTest, BlankAfterTheClosingBracket) {
  std::string text = smallDatabase;
  text.replace(text.find("[Ostrel]"), 8, "[Ostrel] ");
  WriteDatabase(text);
  std::vector<std::string> ranges;
  SheetPileSection::GetAvailableSectionRanges(ranges);
  EXPECT_EQ(ranges.front(), "Ostrel");
  EXPECT_EQ(ThrownMessage<Exception>([] { Names(Ostrel()); }), "Sheet pile section not in database");
  EXPECT_EQ(ThrownMessage<Exception>([] { Ostrel("WH6").Area(); }), "Sheet pile section not in database");
  EXPECT_DOUBLE_EQ(Ostrel("WH8").Modulus().Value(), 830e-6);
  // A blank line hides the record after it in the same way.
  WriteDatabase("[Ostrel]\nWH6=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625\n\n"
                "WH8=600,280,8.0,8.0,404,0.73,115.9,54.6,91.0,11620,830\n");
  EXPECT_THROW(Ostrel("WH8").Area(), Exception);
  EXPECT_EQ(Names(Ostrel()), (std::vector<std::string>{"WH6"}));
  // Every name listed is one the look-up finds, with a blank line or a
  // header with junk anywhere in the file.
  WriteDatabase("[Ostrel]\nWH6=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625\n\n"
                "WH8=600,280,8.0,8.0,404,0.73,115.9,54.6,91.0,11620,830\n"
                "WH9=600,280,8.0,8.0,404,0.73,115.9,54.6,91.0,11620,831\n"
                "[Brannock]x\n1P=670,302,8.5,8.5,230,211,0.92,125.7,66.1,98.7,18140,1200\n");
  EXPECT_EQ(Names(Ostrel()), (std::vector<std::string>{"WH6", "WH9"}));
  for (const std::string &name : Names(Ostrel())) EXPECT_NO_THROW(Ostrel(name).Area()) << name;
}

TEST_F(DatabaseTest, FirstOfTwoRecordsOfOneNameWins) {
  WriteDatabase(std::string(smallDatabase) +
                "[Ostrel]\nWH6=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,999\n");
  EXPECT_DOUBLE_EQ(Ostrel("WH6").Modulus().Value(), 625e-6);
  EXPECT_DOUBLE_EQ(CustomSheetPileSection("WH6").Modulus().Value(), 625e-6);
  std::vector<std::string> ranges;
  SheetPileSection::GetAvailableSectionRanges(ranges);
  EXPECT_EQ(ranges.size(), 4u);  // a key that occurs twice is listed twice
  EXPECT_EQ(ranges.back(), "Ostrel");
  // Names are compared exactly.
  EXPECT_THROW(Ostrel("WH6 ").Area(), Exception);
  EXPECT_THROW(Ostrel("wh6").Area(), Exception);
}

TEST_F(DatabaseTest, DamagedRecordsNameFileLineAndSection) {
  struct Case {
    const char *record;
    const char *reason;
  } cases[] = {
      {"X=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670", "the record has 10 values, 11 expected"},
      {"X=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625,7", "the record has 12 values, 11 expected"},
      {"X=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,", "the record has 10 values, 11 expected"},
      {"X=600,309,6.0,six,384,0.76,89.0,41.9,69.9,9670,625", "'six' is not a number"},
      {"X=600,309,6.0,1e999,384,0.76,89.0,41.9,69.9,9670,625", "'1e999' is not a number"},
      {"X=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,-9670,625", "the value -9670 is not allowed here"},
      {"X=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,0", "the value 0 is not allowed here"},
      {"X=600,3-09,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625", "the value 3-09 is not allowed here"},
      // A decimal point in b: the whole millimetres are refused.
      {"X=600.5,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625", "the value 600.5 is not allowed here"},
      {"X=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625             "
       "                                                      1",
       "longer than 99 characters"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.record);
    WriteDatabase(std::string("[Ostrel]\nWH6=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625\n") + k.record +
                  "\n");
    std::string msg = ThrownMessage<Exception>([] { Ostrel("X").Area(); });
    EXPECT_TRUE(Contains(msg, "Error in the database of sheet pile sections '" + dir_ + "/sections.qdb'"))
        << msg;
    EXPECT_TRUE(Contains(msg, "at line 3, looking up section 'X': ")) << msg;
    EXPECT_TRUE(Contains(msg, k.reason)) << msg;
    EXPECT_DOUBLE_EQ(Ostrel("WH6").Area().Value(), 89.0e-4);  // the records before it still serve
  }
  // Blanks around values and other separators are fine.
  WriteDatabase("[Ostrel]\nX= 600 ; 309,6.0,6.0 ,384,0.76,89.0,41.9,69.9,9670,625\n");
  EXPECT_DOUBLE_EQ(Ostrel("X").H().Value(), 0.309);
  // A line without "=" is reported whichever section is looked up.
  WriteDatabase("[Ostrel]\nWH6 600,309\nWH8=600,280,8.0,8.0,404,0.73,115.9,54.6,91.0,11620,830\n");
  EXPECT_TRUE(Contains(ThrownMessage<Exception>([] { Ostrel("WH8").Area(); }),
                       "at line 2, looking up section 'WH8': the line has no '='"));
  EXPECT_TRUE(Contains(ThrownMessage<Exception>([] { Names(Ostrel()); }), "the line has no '='"));
  WriteDatabase("[Ostrel]\n" + std::string(5000, 'W') + "=1\n");
  EXPECT_TRUE(Contains(ThrownMessage<Exception>([] { Ostrel("X").Area(); }), "the line is too long"));
}

TEST_F(DatabaseTest, MissingFileAndMissingName) {
  const std::string noFile = "Could not open the database of sheet pile sections";
  Ostrel s("WH6");
  EXPECT_EQ(ThrownMessage<Exception>([&] { s.Area(); }), noFile);
  EXPECT_EQ(ThrownMessage<Exception>([&] { Names(s); }), noFile);
  EXPECT_EQ(ThrownMessage<Exception>([] {
              std::vector<std::string> r;
              SheetPileSection::GetAvailableSectionRanges(r);
            }),
            noFile);
  EXPECT_FALSE(s.IsLoaded());
  WriteDatabase(smallDatabase);
  EXPECT_EQ(ThrownMessage<Exception>([] { Ostrel("WH99").Inertia(); }), "Sheet pile section not in database");
  WriteDatabase("[Brannock]\n1P=670,302,8.5,8.5,230,211,0.92,125.7,66.1,98.7,18140,1200\n");
  EXPECT_EQ(ThrownMessage<Exception>([] { Names(Ostrel()); }), "Sheet pile section not in database") << "no header";
  WriteDatabase(smallDatabase);
  // A failed look-up leaves the section unloaded, and the next read tries
  // again.
  EXPECT_DOUBLE_EQ(s.Area().Value(), 89.0e-4);
  // Once loaded, no read touches the file.
  WriteDatabase("");
  EXPECT_DOUBLE_EQ(s.Modulus().Value(), 625e-6);
  Ostrel copy(s);
  EXPECT_TRUE(copy.IsLoaded());
  std::unique_ptr<SheetPileSection> clone(s.Clone());
  EXPECT_DOUBLE_EQ(clone->Inertia().Value(), 9670e-8);
  // An empty block ends normally.
  WriteDatabase("[Ostrel]\n[Brannock]\n");
  EXPECT_TRUE(Names(Ostrel()).empty());
}

TEST_F(DatabaseTest, PrintsTheMainProperties) {
  WriteDatabase(smallDatabase);
  std::ostringstream os;
  Ostrel("WH6").PrintMainProperties(os, OutputParams(Length(0.0), true));
  EXPECT_EQ(os.str(),
            "\n+Name = WH6\n+b = 600 mm\n+h = 309 mm\n+d = 6 mm\n+t = 6 mm\n+f = 384 mm\n+Perimeter = 760 mm\n"
            "+Mass /length = 41.9 kg/m\n+Mass /area = 69.9 kg/m^2\n+Sectional area = 89 cm^2/m\n"
            "+Moment of inertia = 9670 cm^4/m\n+Section modulus = 625 cm^3/m\n");
}

TEST_F(RegistryTest, SectionDefaultIsItsName) {
  TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Wall\\Ostrel");
  Ostrel s;
  s.LoadDefaults(key);  // no value: the name stays
  EXPECT_EQ(s.Name(), "WH25");
  Ostrel("WH8").SaveDefaults(key);
  s.LoadDefaults(key);
  EXPECT_EQ(s.Name(), "WH8");
  EXPECT_FALSE(s.IsLoaded());
  Ostrel().SaveFactoryDefaults(key);  // writes nothing
  s.LoadDefaults(key);
  EXPECT_EQ(s.Name(), "WH8");
  EXPECT_EQ(Brannock().Name(), "6P");
  EXPECT_EQ(CustomSheetPileSection().Name(), "AU14");
}

namespace {
SheetPileSection *ReadBack(const std::string &bytes) {
  imemstream in(bytes);
  SheetPileSection *s = nullptr;
  SheetPileSection::readPtr(in, s);
  return s;
}
}  // namespace

TEST_F(DatabaseTest, StreamKeepsNameAndLoadedValues) {
  WriteDatabase(smallDatabase);
  std::unique_ptr<SheetPileSection> kinds[] = {std::make_unique<Ostrel>("WH8"), std::make_unique<Brannock>("2P"),
                                               std::make_unique<CustomSheetPileSection>("AU14")};
  std::string last;
  for (auto &k : kinds) {
    omemstream out;
    SheetPileSection::writePtr(out, k.get());  // loads it first
    EXPECT_TRUE(k->IsLoaded());
    WriteDatabase("");  // reading back never looks up
    std::unique_ptr<SheetPileSection> r(ReadBack(out.Buffer()));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->ClassName(), k->ClassName());
    EXPECT_EQ(r->Name(), k->Name());
    EXPECT_TRUE(r->IsLoaded());
    EXPECT_EQ(r->Modulus(), k->Modulus());
    EXPECT_EQ(r->F(), k->F());
    if (auto *z = dynamic_cast<Brannock *>(r.get())) EXPECT_DOUBLE_EQ(z->AdditionalDimension().Value(), 0.212);
    WriteDatabase(smallDatabase);
    last = out.Buffer();
  }
  ExpectHostileStreamsRefused(last, [](const std::string &bytes) { delete ReadBack(bytes); });
  Brannock z("2P");
  omemstream out;
  SheetPileSection::writePtr(out, &z);
  ExpectHostileStreamsRefused(out.Buffer(), [](const std::string &bytes) { delete ReadBack(bytes); });
}

// A section that the database cannot give is saved unloaded, and looked
// up again when the document is read back.
TEST_F(DatabaseTest, UnknownUnloadedSectionSavesWithLoadedZero) {
  WriteDatabase(smallDatabase);
  Ostrel s("WH99");
  omemstream out;
  ASSERT_NO_THROW(SheetPileSection::writePtr(out, &s));
  std::unique_ptr<SheetPileSection> r(ReadBack(out.Buffer()));
  EXPECT_FALSE(r->IsLoaded());
  EXPECT_EQ(r->Name(), "WH99");
  EXPECT_THROW(r->Area(), Exception);
  WriteDatabase(std::string(smallDatabase) + "WH99=600,309,6.0,6.0,384,0.76,89.0,41.9,69.9,9670,625\n");
  EXPECT_DOUBLE_EQ(r->Modulus().Value(), 625e-6);
  // The record's word is 0.
  const std::string body = BodyBytes([](opstream &o) {
    o << std::string("WH99");
    o.writeWord32(0);
  });
  EXPECT_NE(out.Buffer().find(body), std::string::npos);
  // With no database at all the document is saved too.
  std::filesystem::remove(std::filesystem::path(dir_) / "sections.qdb");
  Ostrel t("WH6");
  EXPECT_NO_THROW(SheetPileSection::writePtr(out, &t));
}

TEST_F(DatabaseTest, VersionOneRecordsHoldStreamWordsAndDoubles) {
  auto v1 = [](opstream &o) {
    o << std::string("OLD");
    o.writeWord32(1);
    o.writeWord32(600);  // b and h: stream words in mm
    o.writeWord32(309);
    for (double mm : {6.0, 6.5, 384.0}) o.writeDouble(mm);
    for (double v : {0.76, 41.9, 69.9, 89.0e-4, 9670e-8, 625e-6}) o.writeDouble(v);
  };
  std::string ostrel = StreamWithObject("Ostrel", 1, BodyBytes(v1));
  std::unique_ptr<SheetPileSection> s(ReadBack(ostrel));
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->IsLoaded());
  EXPECT_DOUBLE_EQ(s->B().Value(), 0.600);
  EXPECT_DOUBLE_EQ(s->H().Value(), 0.309);
  EXPECT_DOUBLE_EQ(s->T().Value(), 0.0065);
  EXPECT_DOUBLE_EQ(s->Area().Value(), 89.0e-4);
  EXPECT_DOUBLE_EQ(s->Modulus().Value(), 625e-6);
  // A Brannock record of version 1: the base part, then a double in mm.
  std::string body = BodyBytes([&](opstream &o) {
    o.writeWord32(1);
    v1(o);
    o.writeDouble(211.0);
  });
  std::unique_ptr<SheetPileSection> z(ReadBack(StreamWithObject("Brannock", 1, body)));
  ASSERT_NE(dynamic_cast<Brannock *>(z.get()), nullptr);
  EXPECT_DOUBLE_EQ(static_cast<Brannock &>(*z).AdditionalDimension().Value(), 0.211);
  EXPECT_DOUBLE_EQ(z->H().Value(), 0.309);
  ExpectHostileStreamsRefused(ostrel, [](const std::string &bytes) { delete ReadBack(bytes); });
  // A loaded record without an area is refused.
  const std::string noAreaBody = BodyBytes([](opstream &o) {
    o << std::string("BAD");
    o.writeWord32(1);
    o.writeWord32(600);
    o.writeWord32(309);
    for (double v : {6.0, 6.5, 384.0, 0.76, 41.9, 69.9, 0.0, 1e-4, 6e-4}) o.writeDouble(v);
  });
  const std::string noArea = StreamWithObject("Ostrel", 1, noAreaBody);
  EXPECT_THROW(delete ReadBack(noArea), TXStreamError);
}

// The program may run in a locale whose decimal separator is a comma; the
// database keeps its points.
TEST_F(DatabaseTest, NumbersAreReadWhateverTheLocale) {
  const char *old = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = old ? old : "C";
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no locale with a decimal comma installed";
  WriteDatabase(smallDatabase);
  Brannock z("2P");
  const double d = z.D().Value(), p = z.Perimeter().Value();
  std::ostringstream os;
  z.PrintMainProperties(os, OutputParams(Length(0.0), true));
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_DOUBLE_EQ(d, 0.0095);
  EXPECT_DOUBLE_EQ(p, 0.92);
  EXPECT_TRUE(Contains(os.str(), "+d = 9.5 mm\n")) << os.str();
}
