// The title blocks of the reports, measured and painted on a recording
// printer DC.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "print.h"
#include "printable.h"
#include "printinfo.h"
#include "projtable.h"
#include "tableprintout.h"
#include "exceptions.h"
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Gives each test a project record, a 600 dpi recording DC and a scratch directory of its own.
// Members are initialised in declaration order, so settings_ has to stay ahead of printout_, which
// is built from it.
class TitleBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    const char *base = std::getenv("BASTRA_TEST_TMP");
    // The test name and process id keep test processes that run at the same time out of each
    // other's files. The directory is emptied first, so a logo left by an earlier run cannot be
    // picked up.
    dir_ = fs::path(base ? base : fs::temp_directory_path().string()) /
           (std::string("titleblock-") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    printout_.SetPrintParams(dc_.get(), TSize(4000, 6000));
    info_.Company("Acme");
    info_.Project("Quay wall");
    info_.ProjectNo("J-17");
    info_.Engineer("A. Engineer");
    info_.Revision('B');
    info_.Date(QVNDate(1, 1, 2002));
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Without a logo argument the path names a file that no test creates, so the table finds no
  // picture whatever path ForDocument had filled in.
  TitleBlockSource Source(const std::string &doc = "", const std::string &logo = "") {
    TitleBlockSource s = TitleBlockSource::ForDocument(doc);
    s.logoPath = logo.empty() ? (dir_ / "none.bmp").string() : logo;
    return s;
  }
  // Writes a plain w by h bitmap and returns its path. The file name is fixed, so a second call in
  // the same test replaces the first picture.
  std::string Logo(int w, int h) {
    std::string p = (dir_ / "company.bmp").string();
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::blue);
    EXPECT_TRUE(img.save(QString::fromStdString(p), "BMP"));
    return p;
  }
  // Measures the table before painting it, then clears the recording so that the returned texts
  // come from the painting alone. The width is set to 3000 here, whatever the test chose before.
  std::vector<std::string> Paint(Table &t) {
    t.SetWidth(3000);
    t.ObjectHeight(*dc_);
    dc_->Recording()->Clear();
    Position pos(printout_);
    pos.SetPage(1);
    t.Paint(pos);
    return dc_->Recording()->Texts();
  }

  std::unique_ptr<TPrintDC> dc_ = TPrintDC::MakeRecording(600, 600, TSize(4000, 6000));
  PrintInfo settings_;
  TablePrintout printout_{"T", settings_};
  TFont font_{"Arial", -20};
  ProjectInfo info_;
  fs::path dir_;
};

TEST_F(TitleBlocks, FirstPageBlockWithoutLogo) {
  ProjectTable t(info_, Source());
  t.SetFont(&font_);
  EXPECT_FALSE(t.HasLogo());
  t.SetWidth(3000);
  t.ObjectHeight(*dc_);
  EXPECT_EQ(t.GetColumn(0)->PixelWidth(), 0);
  // 40 mm at 600 dots per inch is 40 * 600 / 25.4 = 944.9, cut down to 944. The middle column
  // takes the remaining 2056 pixels.
  EXPECT_EQ(t.GetColumn(2)->PixelWidth(), 944);  // 40 mm
  EXPECT_EQ(t.GetColumn(1)->PixelWidth(), 3000 - 944);
  auto texts = Paint(t);
  std::vector<std::string> expected = {"Acme",     "Page no",  "Job no", "J-17",    "Engineer",
                                       "A. Engineer", "Revision", "B",      "Date",    "1/1/2002",
                                       "Checked",  "Quay wall"};
  // Stops the test before the iterator range below could run past the end of a shorter list.
  ASSERT_GE(texts.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 12), expected);
  // The document line and the product line, then the footnote.
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Document: (Not saved)"), texts.end());
  // The page-number cell is empty until the printout fills it.
  EXPECT_EQ(t.PageNumberCell()->Text(), "");
  t.PageNumberCell()->SetText("1");
  auto again = Paint(t);
  // Once filled, the page number is drawn straight after its label: "Acme" is text 0, "Page no"
  // text 1 and the number text 2. While the cell was empty, "Job no" stood there.
  EXPECT_EQ(again[2], "1");
}

TEST_F(TitleBlocks, LogoWidensTheFirstColumn) {
  ProjectTable t(info_, Source("/work/quay.qzd", Logo(200, 100)));
  t.SetFont(&font_);
  EXPECT_TRUE(t.HasLogo());
  t.SetWidth(3000);
  t.ObjectHeight(*dc_);
  // 15 * 600 / 25.4 = 354.3, cut down to 354.
  EXPECT_EQ(t.GetColumn(0)->PixelWidth(), 354);  // 15 mm
  Paint(t);
  auto pics = dc_->Recording()->OfKind(TRecordingSurface::Picture_);
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].src, TRect(0, 0, 200, 100));
  EXPECT_EQ(pics[0].rect.Width(), 354 - 4);
  // The picture's height decides the first row's height.
  EXPECT_GE(t.GetRow(0)->Height(), 354 * 100 / 200);
}

TEST_F(TitleBlocks, DamagedLogoMeansNoLogo) {
  std::string p = (dir_ / "company.bmp").string();
  {
    std::ofstream f(p, std::ios::binary);
    f << "BM\x40\x00\x00\x00 this is not really a bitmap";
  }
  ProjectTable t(info_, Source("", p));
  EXPECT_FALSE(t.HasLogo());
  std::string truncated = Logo(50, 50);
  // Forty bytes end inside the bitmap's headers, which take 54 bytes, so no pixel data is left
  // although the file began as a valid picture.
  fs::resize_file(truncated, 40);
  ProjectTable u(info_, Source("", truncated));
  EXPECT_FALSE(u.HasLogo());
}

TEST_F(TitleBlocks, ContinuationBlock) {
  info_.Revision(' ');
  ProjectContinuationTable t(info_, Source("/jobs/quay.qzd"));
  t.SetFont(&font_);
  t.PageNumberCell()->SetText("3");
  auto texts = Paint(t);
  std::vector<std::string> expected = {"Job No",   "J-17",        "Revision", "Page No", "3",
                                       "Engineer", "A. Engineer", "Date",     "1/1/2002", "Checked",
                                       "Document: /jobs/quay.qzd"};
  // The blank revision draws nothing; the page number is the last cell of
  // the first row.
  ASSERT_GE(texts.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 11), expected);
  EXPECT_EQ(TitleBlockText::Revision(info_), " ");
  EXPECT_EQ(t.GetRow(0)->GetCell(5), t.PageNumberCell());
  // Both widths are cut down as well: 16 mm is 377.95 and 24 mm is 566.9 pixels.
  EXPECT_EQ(t.GetColumn(4)->PixelWidth(), 377);  // 16 mm
  EXPECT_EQ(t.GetColumn(5)->PixelWidth(), 566);  // 24 mm
}

TEST_F(TitleBlocks, Texts) {
  EXPECT_EQ(TitleBlockText::Date(QVNDate(4, 7, 2001)), "4/7/2001");
  EXPECT_EQ(TitleBlockText::Date(QVNDate(31, 12, 1999)), "31/12/1999");
  EXPECT_EQ(TitleBlockText::Document(""), "Document: (Not saved)");
  TitleBlockSource s = TitleBlockSource::ForDocument("");
  EXPECT_EQ(TitleBlockText::Product(s), s.productName + " " + s.productVersion);
  EXPECT_EQ(s.productName, "Bastra");
  // rfind with start 0 can match only at the beginning, so this tests the prefix and lets the rest
  // of the version vary.
  EXPECT_EQ(s.productVersion.rfind("2.5", 0), 0u);
  s.productName.clear();
  s.productVersion.clear();
  // The space between name and version stays even when both are empty.
  EXPECT_EQ(TitleBlockText::Product(s), " ");
}

// SetFont reaches the table and its nested table but gives rows 0 to 2 no font of their own. Only
// row 3, the footnote, carries a font set on the row itself.
TEST_F(TitleBlocks, FontsAndFootnote) {
  TFont small("Arial", -8);
  ProjectTable t(info_, Source());
  t.SetFont(&font_);
  t.SetFootnoteFont(&small);
  EXPECT_EQ(t.GetFont(), &font_);
  EXPECT_EQ(t.NestedTable()->GetFont(), &font_);
  EXPECT_EQ(t.GetRow(3)->GetFont(), &small);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(t.GetRow(i)->GetFont(), nullptr);
}

// The table takes its texts from the record when it is constructed. Changes made to the record
// afterwards, even before the first painting, do not show; a new table is needed for them.
TEST_F(TitleBlocks, BuiltFromTheRecordAsItWas) {
  ProjectTable t(info_, Source());
  t.SetFont(&font_);
  info_.Company("Changed");
  info_.ProjectNo("X");
  auto texts = Paint(t);
  EXPECT_EQ(texts[0], "Acme");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "J-17"), texts.end());
}

// The limit is the sum of widths that were each cut down separately: 944 + 354 = 1298, where 55 mm
// converted in one go would give 1299. Each refused width is one pixel short of its limit.
TEST_F(TitleBlocks, FixedColumnsNeedTheirWidth) {
  // 40 mm (944 pixels) without a logo, 55 mm (1298) with one.
  ProjectTable plain(info_, Source());
  plain.SetFont(&font_);
  plain.SetWidth(943);
  EXPECT_THROW(plain.ObjectHeight(*dc_), InvalidInput);
  plain.SetWidth(944);
  EXPECT_NO_THROW(plain.ObjectHeight(*dc_));
  ProjectTable logo(info_, Source("", Logo(10, 10)));
  logo.SetFont(&font_);
  logo.SetWidth(1297);
  EXPECT_THROW(logo.ObjectHeight(*dc_), InvalidInput);
  ProjectContinuationTable cont(info_, Source());
  cont.SetFont(&font_);
  // The columns measured in ContinuationBlock need 377 + 566 = 943 pixels, so 942 is one too few.
  cont.SetWidth(942);
  EXPECT_THROW(cont.ObjectHeight(*dc_), InvalidInput);
}

}  // namespace
