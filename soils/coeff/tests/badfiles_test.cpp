// Damaged data files and hostile records, each ending in the library's own
// clear error: tables read as strict grids, records that name a data file
// and never a path, coefficient records checked as Set checks them.
#include <sys/stat.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "atrestcoeffs.h"
#include "coefftables.h"
#include "coefftest.h"
#include "datagrid.h"

namespace {

std::string Fixture(const std::string &name) {
  std::ifstream in(std::string(COEFF_FIXTURES) + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Contains(const std::string &text, const std::string &part) {
  return text.find(part) != std::string::npos;
}

const char shortTable[] = "@T\n2 2\n20 40\n0 10\n1 2\n3 4\n";

}  // namespace

class BadFilesTest : public DataFolderTest {};

// A shifted grid, a row count one short and an absurd value are each an
// error naming the file and the line at which the grid goes wrong, wherever
// in the file the table lies.
TEST_F(BadFilesTest, DamagedShippedTablesNameFileAndLine) {
  struct Case {
    const char *fixture, *file, *table, *error;
  } cases[] = {
      {"coeff-caquot-row-count-minus-one.qdb", "caquot.qdb", "@R",
       "at line 144: the numbers of table '@R' do not end with this line"},
      {"coeff-packshaw-dup-line-shifts-grid.qdb", "packshaw.qdb", "@Kp(sand)",
       "at line 157: the numbers of table '@Kp(sand)' do not end with this line"},
      {"coeff-packshaw-newline-in-number-shifts-grid.qdb", "packshaw.qdb", "@Kp(sand)",
       "at line 132: the numbers of table '@Kp(sand)' do not end with this line"},
      {"coeff-packshaw-value-5e3-accepted.qdb", "packshaw.qdb", "@Ka(sand)",
       "at line 51: the value 5e3 is outside what the table can hold (0 to 2)"},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.fixture);
    WriteFile(k.file, Fixture(k.fixture));
    std::string msg = ThrownText<Exception>([&] { TableOfValues(k.file, k.table); });
    EXPECT_TRUE(Contains(msg, std::string("Error reading database '") + k.file + "'")) << msg;
    EXPECT_TRUE(Contains(msg, k.error)) << msg;
  }
  // The shipped files themselves read whole.
  for (const char *file : {"caquot.qdb", "packshaw.qdb"}) CopyLibraryFile(file);
  EXPECT_NO_THROW(TableOfValues("caquot.qdb", "@R"));
  EXPECT_NO_THROW(TableOfValues("packshaw.qdb", "@Kp(sand)"));
}

// A record names a data file of the library's folder by its base name; a
// path, a device, a NUL in the name are the stream error, and nothing is
// opened.
TEST_F(BadFilesTest, TableRecordsNameADataFileNotAPath) {
  for (const char *fixture : {"stream-hang-table-dev-zero.bstr", "stream-table-opens-etc-passwd.bstr",
                              "stream-iosfailure-table-name-nul.bstr"}) {
    SCOPED_TRACE(fixture);
    imemstream in(Fixture(fixture));
    TableOfValues *t = nullptr;
    std::string msg = ThrownText<TXStreamError>([&] { readPtr(in, t); });
    EXPECT_TRUE(Contains(msg, "names a data file, not a path")) << msg;
    EXPECT_EQ(t, nullptr);
  }
  for (const char *name : {"", ".", "..", "a/b.qdb", "..\\x.qdb", "t.qdb\n"})
    EXPECT_FALSE(DataGridFile::IsBaseName(name)) << name;
  EXPECT_TRUE(DataGridFile::IsBaseName("caquot.qdb"));
}

// Only a regular file below the size cap is read: a folder, a link to a
// device, a FIFO are the opening error (never a hang nor a foreign
// exception), from a constructor and from a record alike; a link to a
// regular file is followed.
TEST_F(BadFilesTest, OnlyRegularFilesAreRead) {
  namespace fs = std::filesystem;
  fs::create_directory(fs::path(dir_) / "folder.qdb");
  fs::create_symlink("/dev/zero", fs::path(dir_) / "zero.qdb");
  ASSERT_EQ(mkfifo((fs::path(dir_) / "fifo.qdb").c_str(), 0600), 0);
  WriteFile("big.qdb", std::string(DataGridFile::MaxFileSize + 1, '#'));
  for (const char *name : {"folder.qdb", "zero.qdb", "fifo.qdb", "big.qdb"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ThrownText<Exception>([&] { TableOfValues(name, "@T"); }),
              std::string("Couldn't open database '") + name + "' of earth pressure coefficients");
    std::string body = RecordBody([&](opstream &o) {
      o.writeString(name);
      o.writeString("@T");
    });
    imemstream in(StreamWithRecord("TableOfValues", 1, body));
    TableOfValues t(streamableInit);
    std::string msg = ThrownText<TXStreamError>([&] { readRef(in, t); });
    EXPECT_TRUE(Contains(msg, "Couldn't open database")) << msg;
  }
  WriteFile("real.qdb", shortTable);
  fs::create_symlink("real.qdb", fs::path(dir_) / "link.qdb");
  EXPECT_EQ(TableOfValues("link.qdb", "@T").Interpolate(Angle(40), 10), 4);
}

// Tables are parsed once per process; a file that changes is read again.
TEST_F(BadFilesTest, ParsedTablesFollowTheirFile) {
  WriteFile("t.qdb", shortTable);
  TableOfValues a("t.qdb", "@T");
  EXPECT_EQ(a.Interpolate(Angle(20), 0), 1);
  {
    // Rewritten without telling anyone: a new size and time.
    std::ofstream(std::filesystem::path(dir_) / "t.qdb", std::ios::binary)
        << "@T\n2 2\n20 40\n0 10\n10 2\n3 4\n";
  }
  EXPECT_EQ(TableOfValues("t.qdb", "@T").Interpolate(Angle(20), 0), 10);
  EXPECT_EQ(a.Interpolate(Angle(20), 0), 1);  // a table keeps what it read
  std::filesystem::remove(std::filesystem::path(dir_) / "t.qdb");
  EXPECT_THROW(TableOfValues("t.qdb", "@T"), Exception);
}

// Coefficient records hold inputs and, cached, coefficients: inputs that
// Set refuses are the stream error, and the coefficients are computed from
// the inputs, never handed on as stored.
TEST(BadRecordsTest, CoefficientRecordsAreCheckedAsSetChecks) {
  {
    // phi' 30, smooth, level, with Ka 5, Kp 0 and Kpc 1e300 forged.
    imemstream in(Fixture("stream-absurd-coulomb-forged-cache.bstr"));
    LimitingCoeffs *c = nullptr;
    readPtr(in, c);
    std::unique_ptr<LimitingCoeffs> own(c);
    ASSERT_NE(dynamic_cast<Coulomb *>(c), nullptr);
    EXPECT_NEAR(c->Ka().Value(), 1.0 / 3, 1e-14);  // Coulomb, Rankine: 1/3
    EXPECT_NEAR(c->Kp().Value(), 3.0, 1e-13);
    EXPECT_NEAR(c->Kpc().Value(), 2 * std::sqrt(3.0), 1e-12);
  }
  {
    imemstream in(Fixture("stream-absurd-rankine-inputs-set-refuses.bstr"));
    LimitingCoeffs *c = nullptr;
    std::string msg = ThrownText<TXStreamError>([&] { readPtr(in, c); });
    EXPECT_TRUE(Contains(msg, "Cannot set earth pressure coefficients")) << msg;
    EXPECT_EQ(c, nullptr);
  }
  {
    // A version-1 Jaky record: K0 0.5 alone; the OCR takes its default.
    imemstream in(Fixture("stream-absurd-jaky-v1-ocr0.bstr"));
    AtRestCoeffs *k = nullptr;
    readPtr(in, k);
    std::unique_ptr<AtRestCoeffs> own(k);
    ASSERT_NE(dynamic_cast<Jaky *>(k), nullptr);
    EXPECT_EQ(k->OCR().Value(), 1);
    EXPECT_EQ(k->K0().Value(), 0.5);
  }
  {
    // Meyerhof from an old record with no stored K0: computed with OCR 1
    // (Jaky's value for friction 0), not 0.
    imemstream in(StreamWithRecord("Meyerhof", 1, RecordBody([](opstream &o) {
                                     o.writeWord32(0);
                                     o.writeDouble(-1);
                                   })));
    Meyerhof m(streamableInit);
    readRef(in, m);
    EXPECT_EQ(m.K0().Value(), 1.0);
  }
}

// Every truncation and every single-byte change of a stream holding a
// record of each coefficient class either reads objects whose coefficients
// are sound numbers or clear errors, or throws the stream error: never a
// crash, a NaN handed on, or a foreign exception.
TEST(BadRecordsTest, EveryTruncationAndByteChangeIsHandled) {
  Coulomb coulomb;
  coulomb.Set(Angle(32), Angle(20), LimitingCoeffs::Pressure(5000.0),
              LimitingCoeffs::Pressure(1000.0), Angle(10));
  coulomb.Ka();
  Rankine rankine;
  CustomCoeffs custom(LimitingCoeffs::Ratio(0.3), LimitingCoeffs::Ratio(1.1),
                      LimitingCoeffs::Ratio(3.5), LimitingCoeffs::Ratio(3.7));
  Packshaw packshaw;
  CaquotKerisel caquot;
  KeriselAbsi kerisel;
  Meyerhof meyerhof;
  meyerhof.Set(Angle(28), AtRestCoeffs::Ratio(2.0));
  CustomK0 customK0(AtRestCoeffs::Ratio(0.8));
  TableOfValues table(Packshaw::FileName, "@Ka(sand)");
  omemstream os;
  for (const LimitingCoeffs *m : std::initializer_list<const LimitingCoeffs *>{
           &coulomb, &rankine, &custom, &packshaw, &caquot, &kerisel})
    writePtr(os, m);
  writePtr(os, &meyerhof);
  writePtr(os, &customK0);
  writePtr(os, &table);
  const std::string sample = os.Buffer();

  auto sound = [](double v) { return std::isfinite(v) && v >= 0; };
  auto attempt = [&](const std::string &bytes) {
    std::vector<std::unique_ptr<LimitingCoeffs>> limiting;
    std::vector<std::unique_ptr<AtRestCoeffs>> atRest;
    std::unique_ptr<TableOfValues> t;
    try {
      imemstream in(bytes);
      for (int i = 0; i < 6; ++i) {
        LimitingCoeffs *p = nullptr;
        readPtr(in, p);
        limiting.emplace_back(p);
      }
      for (int i = 0; i < 2; ++i) {
        AtRestCoeffs *p = nullptr;
        readPtr(in, p);
        atRest.emplace_back(p);
      }
      TableOfValues *p = nullptr;
      readPtr(in, p);
      t.reset(p);
    } catch (const TXStreamError &) {
    }
    for (auto &m : limiting) {
      if (!m) continue;
      for (auto query : {&LimitingCoeffs::Ka, &LimitingCoeffs::Kac, &LimitingCoeffs::Kp,
                         &LimitingCoeffs::Kpc}) {
        try {
          EXPECT_TRUE(sound(((*m).*query)().Value()));
        } catch (const Exception &) {
        }
      }
    }
    for (auto &m : atRest) {
      if (!m) continue;
      try {
        EXPECT_TRUE(sound(m->K0().Value()));
      } catch (const Exception &) {
      }
    }
  };
  for (std::size_t n = 0; n < sample.size(); ++n) attempt(sample.substr(0, n));
  for (std::size_t i = 0; i < sample.size(); ++i)
    for (int v : {0x00, 0x7F, 0x80, 0xFF}) {
      std::string bad = sample;
      bad[i] = static_cast<char>(v);
      attempt(bad);
    }
}
