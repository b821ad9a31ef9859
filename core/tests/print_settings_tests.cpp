// Print settings: defaults, the profile section "Printing", report fonts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "printinfo.h"

namespace {

namespace fs = std::filesystem;

// Each test works in its own folder, named after the random seed and the running test, so one test
// cannot read the print.ini of another.
class PrintSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the variable the system's temporary folder is the base.
    const char *base = std::getenv("BASTRA_TEST_TMP");
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           ("printinfo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same folder name can come up again in a later run. A print.ini left from a run that
    // never reached TearDown would otherwise be read as this test's settings.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The stream is a temporary, so it is flushed and closed at the end of its statement and the
  // text is on disk before the caller gets the path.
  std::string Write(const std::string &text) {
    std::string p = (dir_ / "print.ini").string();
    std::ofstream(p) << text;
    return p;
  }
  // Names the file without creating it; the round-trip test lets PrintInfo write it.
  std::string Path() const { return (dir_ / "print.ini").string(); }
  fs::path dir_;
};

void ExpectDefaultFont(const FontDetails &f) {
  EXPECT_EQ(f.FaceName(), "Arial");
  EXPECT_EQ(f.GetStyle(), FontDetails::Regular);
  EXPECT_EQ(f.PointSize(), 10);
}

TEST_F(PrintSettings, DefaultsAndMissingFile) {
  PrintInfo info;
  // The cast relies on 0 to 3 being the values of Where.
  for (int w = 0; w < 4; ++w) ExpectDefaultFont(info.GetFontDetails(static_cast<PrintInfo::Where>(w)));
  EXPECT_EQ(info.LeftMargin(), 25);
  EXPECT_EQ(info.BottomMargin(), 25);
  // None of these is 25, so the load that follows has to put the defaults back, not merely leave
  // the margins alone. A missing file thus acts like one without keys.
  info.SetMargins(1, 2, 3, 4);
  info.LoadDefaults((dir_ / "missing.ini").string());
  EXPECT_EQ(info.LeftMargin(), 25);
  EXPECT_EQ(info.TopMargin(), 25);
  EXPECT_EQ(info.RightMargin(), 25);
}

TEST_F(PrintSettings, OneKeyChangesOneFont) {
  PrintInfo info;
  // Face and style have no key here and must fall back one by one: a font with one key is still
  // complete.
  info.LoadDefaults(Write("[Printing]\nTableFontPointSize=12\n"));
  const FontDetails &t = info.GetFontDetails(PrintInfo::TableFont);
  EXPECT_EQ(t.FaceName(), "Arial");
  EXPECT_EQ(t.GetStyle(), FontDetails::Regular);
  EXPECT_EQ(t.PointSize(), 12);
  ExpectDefaultFont(info.GetFontDetails(PrintInfo::HeaderFont));
  ExpectDefaultFont(info.GetFontDetails(PrintInfo::TitleFont));
  ExpectDefaultFont(info.GetFontDetails(PrintInfo::SmallFont));
  EXPECT_EQ(info.LeftMargin(), 25);
}

TEST_F(PrintSettings, StyleBitsMakeTheFont) {
  PrintInfo info;
  // 3 sets both style bits, so the title font must come out bold (weight 700) and italic at once.
  info.LoadDefaults(Write("[Printing]\nTitleFontStyle=3\nTitleFontFaceName=Times New Roman\n"));
  // GetFont hands over a font that the caller has to delete, hence the unique_ptr.
  std::unique_ptr<TFont> f(info.GetFont(PrintInfo::TitleFont, 600));
  EXPECT_EQ(f->GetLogFont().lfWeight, 700);
  EXPECT_EQ(f->GetLogFont().lfItalic, 1);
  EXPECT_EQ(f->GetLogFont().lfFaceName, "Times New Roman");
  // The header font has no keys; weight 400 shows that the title's style did not spread to it.
  std::unique_ptr<TFont> h(info.GetFont(PrintInfo::HeaderFont, 600));
  EXPECT_EQ(h->GetLogFont().lfWeight, 400);
  EXPECT_EQ(h->GetLogFont().lfItalic, 0);
}

// The height is points * dpi / 72, rounded to the nearest integer and negated: 10 * 600 / 72 =
// 83.3 gives -83, and 10 * 300 / 72 = 41.7 gives -42, where cutting off would give -41. In a
// LOGFONT a negative height means character height, not cell height.
TEST_F(PrintSettings, FontHeightFromResolution) {
  struct Case {
    int points, dpi, height;
  } cases[] = {{10, 600, -83}, {10, 300, -42}, {12, 72, -12}, {9, 96, -12}};
  PrintInfo info;
  for (const auto &c : cases) {
    info.SetFontDetails(PrintInfo::TableFont, FontDetails("Arial", FontDetails::Regular, c.points));
    std::unique_ptr<TFont> f(info.GetFont(PrintInfo::TableFont, c.dpi));
    EXPECT_EQ(f->GetLogFont().lfHeight, c.height) << c.points << " pt at " << c.dpi;
  }
}

TEST_F(PrintSettings, SetFontFromLogicalFont) {
  // Bold begins above 600, not at it: 600 stays Regular and 601 is Bold.
  struct Case {
    int weight;
    int italic;
    FontDetails::Style style;
  } cases[] = {{600, 0, FontDetails::Regular},
               {601, 0, FontDetails::Bold},
               {700, 1, FontDetails::BoldItalic},
               {400, 1, FontDetails::Italic}};
  PrintInfo info;
  for (const auto &c : cases) {
    LOGFONT lf;
    lf.lfFaceName = "Courier";
    lf.lfWeight = c.weight;
    lf.lfItalic = static_cast<std::uint8_t>(c.italic);
    lf.lfHeight = -500;  // not used
    // The size is the last argument. Taken from the logical font, -500 would mean 60 points at 600
    // dpi, not 8.
    info.SetFont(PrintInfo::SmallFont, lf, 8);
    const FontDetails &f = info.GetFontDetails(PrintInfo::SmallFont);
    EXPECT_EQ(f.GetStyle(), c.style) << c.weight;
    EXPECT_EQ(f.PointSize(), 8);
    EXPECT_EQ(f.FaceName(), "Courier");
  }
}

TEST_F(PrintSettings, WriteThenReadGivesTheSameSettings) {
  PrintInfo a;
  // Four different margins, so that two swapped keys would show.
  a.SetMargins(11, 12, 13, 14);
  a.SetFontDetails(PrintInfo::HeaderFont, FontDetails("Helvetica", FontDetails::Bold, 14));
  a.SetFontDetails(PrintInfo::SmallFont, FontDetails("Courier New", FontDetails::Italic, 7));
  a.WriteMarginsToIni(Path().c_str());
  // The second write goes into the file of the first and must keep its margin keys, since b reads
  // both from there.
  a.WriteFontsToIni(Path().c_str());
  PrintInfo b;
  b.LoadDefaults(Path());
  EXPECT_EQ(b.LeftMargin(), 11);
  EXPECT_EQ(b.TopMargin(), 12);
  EXPECT_EQ(b.RightMargin(), 13);
  EXPECT_EQ(b.BottomMargin(), 14);
  // The table and title fonts were never set in a, so the loop also covers fonts that still have
  // their defaults.
  for (int w = 0; w < 4; ++w) {
    auto where = static_cast<PrintInfo::Where>(w);
    EXPECT_EQ(b.GetFontDetails(where).FaceName(), a.GetFontDetails(where).FaceName());
    EXPECT_EQ(b.GetFontDetails(where).GetStyle(), a.GetFontDetails(where).GetStyle());
    EXPECT_EQ(b.GetFontDetails(where).PointSize(), a.GetFontDetails(where).PointSize());
  }
  // Margins alone leave the fonts' keys alone.
  PrintInfo c;
  c.SetMargins(1, 1, 1, 1);
  c.WriteMarginsToIni(Path().c_str());
  PrintInfo d;
  d.LoadDefaults(Path());
  // The fonts in c are the default Arial, so had its margin write stored fonts as well, Helvetica
  // would be gone.
  EXPECT_EQ(d.GetFontDetails(PrintInfo::HeaderFont).FaceName(), "Helvetica");
  EXPECT_EQ(d.LeftMargin(), 1);
}

TEST_F(PrintSettings, LongFaceNamesAreCutAtTheProfileLimit) {
  PrintInfo info;
  info.LoadDefaults(Write("[Printing]\nHeaderFontFaceName=" + std::string(300, 'x') + "\n"));
  // Of 300 characters 254 remain; the name is shortened without an error.
  EXPECT_EQ(info.GetFontDetails(PrintInfo::HeaderFont).FaceName().size(), 254u);
}

TEST_F(PrintSettings, CopiesAreIndependent) {
  PrintInfo a;
  a.SetFontDetails(PrintInfo::TitleFont, FontDetails("Garamond", FontDetails::Regular, 11));
  PrintInfo b(a);
  // Were the font details shared between copies, this change would show up in a.
  b.SetFontDetails(PrintInfo::TitleFont, FontDetails("Futura", FontDetails::Bold, 9));
  EXPECT_EQ(a.GetFontDetails(PrintInfo::TitleFont).FaceName(), "Garamond");
  PrintInfo c;
  // Assignment is tried apart from the copy constructor, and after b was changed.
  c = a;
  EXPECT_EQ(c.GetFontDetails(PrintInfo::TitleFont).FaceName(), "Garamond");
}

}  // namespace
