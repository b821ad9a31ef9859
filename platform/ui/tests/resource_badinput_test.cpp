// Picture resources and dialog templates against the inputs found by
// fuzzing: pictures too large to decode, a PNG that lost its last bytes, and
// templates with many controls.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "gdi.h"
#include "resource.h"

namespace {

TModule &TestModule() {
  static TModule m("uitest", reinterpret_cast<const void *>(&TestModule));
  return m;
}

std::string Bytes(const std::string &name) {
  std::ifstream in(std::filesystem::path(BASTRA_TEST_DIR) / "data" / name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

// A 60000 x 60000 SVG is refused from its size, before an image is made.
TEST(PictureResources, SvgAboveThePixelCapIsRefused) {
  try {
    LoadBitmapResource(TestModule(), 9001);
    ADD_FAILURE() << "loaded";
  } catch (const TXOwl &e) {
    EXPECT_NE(std::string(e.what()).find("uitest:bitmaps/9001.svg is too large (60000 x 60000 pixels)"),
              std::string::npos)
        << e.what();
  }
}

// A PNG that lost the end of its last chunk still holds all its pixels: it
// is read, as a 20 x 20 picture, by the resource loader and by the checked
// loader of picture files.
TEST(PictureResources, TruncatedPngIsReadWhenItsPixelsAreComplete) {
  const QPixmap p = LoadBitmapResource(TestModule(), 9002);
  EXPECT_EQ(p.width(), 20);
  EXPECT_EQ(p.height(), 20);

  const std::string bytes = Bytes("image-png-truncated-accepted.png");
  TBitmap b = TBitmap::FromBytes(bytes, "truncated.png");
  EXPECT_EQ(b.Width(), 20);
  EXPECT_EQ(b.Height(), 20);

  // Cut at every byte: the checked loader never crashes; what it accepts is
  // a whole 20 x 20 picture.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    try {
      TBitmap cut = TBitmap::FromBytes(bytes.substr(0, n), "cut.png");
      EXPECT_EQ(cut.Width(), 20) << n;
      EXPECT_EQ(cut.Height(), 20) << n;
    } catch (const TXGdi &) {
    }
  }
}

// A raster picture is refused from the size in its header (a PNG claiming
// 60000 x 60000 pixels over a few bytes of data), before decoding.
TEST(PictureResources, RasterAboveThePixelCapIsRefused) {
  try {
    LoadBitmapResource(TestModule(), 9003);
    ADD_FAILURE() << "loaded";
  } catch (const TXOwl &e) {
    EXPECT_NE(std::string(e.what()).find("uitest:bitmaps/9003.png is too large (60000 x 60000 pixels)"),
              std::string::npos)
        << e.what();
  }
}

// A template of many controls, every id once, parses; a repeated id is still
// found, whichever control repeats it.
TEST(DialogTemplate, ManyControlsAndOneRepeatedId) {
  std::string text = "DIALOG 0 0 400 300\n";
  for (int id = 1; id <= 30000; ++id)
    text += "CONTROL " + std::to_string(id) + " STATIC \"\" 0 0 10 10\n";
  text += "CONTROL -1 STATIC \"\" 0 0 10 10\nCONTROL -1 STATIC \"\" 0 0 10 10\n";
  const TDialogTemplate t = TDialogTemplate::Parse(text, "many");
  EXPECT_EQ(t.controls.size(), 30002u);
  ASSERT_NE(t.Find(29999), nullptr);

  try {
    TDialogTemplate::Parse(text + "CONTROL 17 STATIC \"\" 0 0 10 10\n", "many");
    ADD_FAILURE() << "repeated id accepted";
  } catch (const TXOwl &e) {
    EXPECT_NE(std::string(e.what()).find("many:30004: control 17 is given twice"), std::string::npos) << e.what();
  }
}
