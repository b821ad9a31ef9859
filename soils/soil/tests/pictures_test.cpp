// The soils' pictures and fill patterns.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi.h"
#include "soildll.h"
#include "soiltypes.h"

namespace {

// The fill patterns of the types, top row first: '.' ground, '#' first
// mark, 'o' second mark, in colours of the standard 16-colour palette.
struct PatternRow {
  // The text holds eight rows of eight characters, each parted from the next by one blank. Where
  // it has no 'o', mark2 plays no part.
  TColor ground, mark, mark2;
  const char *rows;
};

const TColor black(0, 0, 0), white(255, 255, 255), yellow(255, 255, 0), magenta(255, 0, 255),
    ltgrey(192, 192, 192), green(0, 255, 0), blue(0, 0, 255), dkcyan(0, 128, 128);

// The rows stand in the order of the type index. The two silts share one pattern, and so do the
// two fills.
const PatternRow patterns[] = {
    {black, white, black, "######## ###...## ##.....# #..#.... #...#... #....... ##.....# ###...##"},
    {yellow, black, black, "........ .##..... .##..... ........ ........ .....##. .....##. ........"},
    {magenta, ltgrey, black, ".#.#.#.# #.#.#.#. .oo#.oo# #.oooo#. .#.oo#.# #.oooo#. .oo#.oo# #.#.#.#."},
    {magenta, ltgrey, black, ".#.#.#.# #.#.#.#. .oo#.oo# #.oooo#. .#.oo#.# #.oooo#. .oo#.oo# #.#.#.#."},
    {black, yellow, ltgrey, "#o#o#o#o o#...... #o...... o#o#o#o# #o#o#o#o ....o#.. ....#o.. o#o#o#o#"},
    {black, yellow, green, "o#o#o#o# #o#.#o#o .#o.o#.# #.#.#.#o o#...#o# .......o .......# #o#o#o#o"},
    {white, black, black, "...#...# #.#.#.#. .#...#.. #.#.#.#. ...#...# #.#.#.#. .#...#.. #.#.#.#."},
    {white, black, black, "...#...# #.#.#.#. .#...#.. #.#.#.#. ...#...# #.#.#.#. .#...#.. #.#.#.#."},
    {white, black, black, "#....... ######## ....#.#. ....#.#. ....#... ######## #.#..... #.#....."},
    {white, black, black, "#....... ######## ....#... ....#... ....#... ######## #....... #......."},
    {blue, white, black, ".##..##. ...##... ##..##.. ..##.... #..##..# .##..... ..##..## ##......"},
    {dkcyan, white, black, "........ ...###.. .....#.. ....##.. ....#... ........ ....#... ........"},
};

// The order has to be that of the patterns table, since the test pairs the two by position. The
// names play no part in the pictures, so they are empty.
std::vector<std::unique_ptr<Soil>> Types() {
  std::vector<std::unique_ptr<Soil>> v;
  v.emplace_back(new Gravel(""));
  v.emplace_back(new Sand(""));
  v.emplace_back(new GranularSilt(""));
  v.emplace_back(new CohesiveSilt(""));
  v.emplace_back(new Clay(""));
  v.emplace_back(new Organic(""));
  v.emplace_back(new GranularFill(""));
  v.emplace_back(new CohesiveFill(""));
  v.emplace_back(new Chalk(""));
  v.emplace_back(new Rock(""));
  v.emplace_back(new RiverSoil(""));
  v.emplace_back(new CustomSoil(""));
  return v;
}

TEST(SoilPicturesTest, FillPatternsFollowTheRows) {
  auto soils = Types();
  for (std::size_t i = 0; i < soils.size(); ++i) {
    SCOPED_TRACE(soils[i]->Type());
    std::unique_ptr<TBrush> brush(soils[i]->CreateBrush());
    // This and the size checks are assertions, not expectations, because the code after them
    // dereferences the pattern and reads pixels up to (7, 7).
    ASSERT_EQ(brush->GetKind(), TBrush::Pattern);
    const TBitmap &p = *brush->GetPattern();
    ASSERT_EQ(p.Width(), 8);
    ASSERT_EQ(p.Height(), 8);
    const std::string rows = patterns[i].rows;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        // Each row takes nine characters with its blank. For gravel, x 2 and y 2 give character
        // 20, a '.', so the pixel has to be black, the ground colour.
        const char ch = rows[y * 9 + x];
        const TColor want = ch == '.' ? patterns[i].ground : ch == '#' ? patterns[i].mark : patterns[i].mark2;
        EXPECT_EQ(p.Pixel(x, y), want) << "x " << x << " y " << y;
      }
  }
}

TEST(SoilPicturesTest, SizesOfThePictures) {
  auto soils = Types();
  for (auto &s : soils) {
    // Each call makes a new bitmap that the caller has to delete.
    std::unique_ptr<TBitmap> small(s->CreateBitmap(false)), large(s->CreateBitmap(true));
    // The sizes hold for whichever large picture the colour depth of the display selects.
    EXPECT_EQ(small->Size(), TSize(20, 20));
    EXPECT_EQ(large->Size(), TSize(56, 56));
  }
  std::unique_ptr<TBitmap> strip(soils[0]->CreateIconStrip());
  // The strip is 12 x 20 pixels wide: one small picture for each type, side by side.
  EXPECT_EQ(strip->Size(), TSize(240, 20));
  SoilFactory f;
  std::unique_ptr<TBitmap> family(f.CreateBitmap());
  EXPECT_EQ(family->Size(), TSize(20, 20));
  EXPECT_EQ(soils[0]->GetDropCursor().id, 1u);
  EXPECT_EQ(soils[0]->GetCopyCursor().id, 3u);
  // The ids of the drop and copy cursors are also the names of their resources, so both pictures
  // have to be present in the DLL.
  EXPECT_TRUE(SoilDLL::Instance()->LoadResource("cursors/1.png").has_value());
  EXPECT_TRUE(SoilDLL::Instance()->LoadResource("cursors/3.png").has_value());
}

}  // namespace
