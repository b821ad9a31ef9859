// The stockyard's properties pane: the items of a printed text and the
// drawing of the unit markup, on a recording surface.
#include "stockyard_test.h"

#include "dc.h"
#include "uiconst.h"

namespace {

using Pane = Stockyard::PropertiesPane;

// The list's font of these tests: a character height of 12, so that the
// recording surface makes every character 6 wide (8 high: 4 wide).
LOGFONT WindowFont() {
  LOGFONT lf;
  lf.lfFaceName = "MS Sans Serif";
  lf.lfHeight = -12;
  lf.lfWeight = 700;
  return lf;
}

struct Piece {
  std::string text;
  int x;
  std::string face;
  int height;
  bool operator==(const Piece &) const = default;
};

std::ostream &operator<<(std::ostream &os, const Piece &p) {
  return os << '"' << p.text << "\" at " << p.x << " in " << p.face << ' ' << p.height;
}

std::vector<Piece> Draw(const std::string &text, int x = 0, int top = 0) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(400, 30)));
  dc.SelectObject(TFont(WindowFont()));
  Pane::Fonts fonts = Pane::MakeFonts(WindowFont());
  Pane::DrawMarkedUp(dc, x, top, text, fonts);
  std::vector<Piece> pieces;
  for (const auto &r : dc.Recording()->OfKind(TRecordingSurface::Text_)) {
    EXPECT_EQ(r.points.at(0).y, top) << "every piece is top-aligned at the item's top";
    EXPECT_EQ(r.state.bkMode, TRANSPARENT);
    pieces.push_back({r.text, r.points.at(0).x, r.state.font.lfFaceName, r.state.font.lfHeight});
  }
  return pieces;
}

const std::string Sans = "MS Sans Serif";

}  // namespace

TEST(PropertiesPaneTest, MarkupPiecesAndTheirFonts) {
  struct Case {
    const char *text;
    std::vector<Piece> pieces;
  };
  const std::vector<Case> cases{
      {"Area = 3 m", {{"Area = 3 m", 0, Sans, -12}}},
      {"m^2", {{"m", 0, Sans, -12}, {"2", 6, "Arial", -8}}},
      {"kN/m^3", {{"kN/m", 0, Sans, -12}, {"3", 24, "Arial", -8}}},
      // only the one character after "^" is small
      {"x^23", {{"x", 0, Sans, -12}, {"2", 6, "Arial", -8}, {"3", 10, Sans, -12}}},
      {"m^", {{"m", 0, Sans, -12}}},
      {"~ab#c", {{"ab", 0, "Symbol", -12}, {"c", 12, Sans, -12}}},
      {"~a^bc", {{"a", 0, "Symbol", -12}, {"b", 6, "Symbol", -8}, {"c", 10, "Symbol", -12}}},
      // the symbol face lasts to the end of its line only
      {"~f", {{"f", 0, "Symbol", -12}}},
      // markers that follow one another all apply; none is drawn
      {"^~#a", {{"a", 0, "Arial", -8}}},
      {"", {}},
  };
  for (const Case &c : cases) EXPECT_EQ(Draw(c.text), c.pieces) << c.text;
  // The line starts at the item's left edge.
  EXPECT_EQ(Draw("m^2", 30, 19), (std::vector<Piece>{{"m", 30, Sans, -12}, {"2", 36, "Arial", -8}}));
}

TEST(PropertiesPaneTest, MarkupFontsChangeOnlyFaceAndHeight) {
  LOGFONT window = WindowFont();
  window.lfHeight = -13;  // two thirds: -8, truncated toward zero
  window.lfItalic = 1;
  Pane::Fonts f = Pane::MakeFonts(window);
  for (auto [font, face, height] : {std::tuple{f.small.get(), "Arial", -8}, std::tuple{f.symbol.get(), "Symbol", -13},
                                    std::tuple{f.smallSymbol.get(), "Symbol", -8}}) {
    LOGFONT expected = window;
    expected.lfFaceName = face;
    expected.lfHeight = height;
    EXPECT_EQ(font->GetLogFont(), expected) << face << ' ' << height;
  }
  // Three halves of the cell height, truncated.
  EXPECT_EQ(Pane::ItemHeightFor(13), 19);
  EXPECT_EQ(Pane::ItemHeightFor(16), 24);
}

TEST(PropertiesPaneTest, EveryLineEndedByALineFeedIsAnItem) {
  const std::string longLine(300, 'x');
  struct Case {
    const char *what;
    std::string printed;
    std::vector<std::string> items;
  };
  const std::vector<Case> cases{
      {"two lines", "Name = A\nNotes = \n", {"Name = A", "Notes = "}},
      {"no line feed at the end", "Name = A\nrest", {"Name = A"}},
      {"empty lines", "\n\n", {"", ""}},
      {"nothing", "", {}},
      // a longer line is cut, and the lines after it are read on
      {"a long line", "A\n" + longLine + "\nB\n", {"A", std::string(254, 'x'), "B"}},
      {"exactly 254", std::string(254, 'y') + "\n", {std::string(254, 'y')}},
  };
  for (const Case &c : cases) EXPECT_EQ(Pane::PrintedLines(c.printed), c.items) << c.what;
  // A cut never splits a character of several bytes.
  std::string umlauts;
  for (int i = 0; i < 130; ++i) umlauts += "\xC3\xBC";  // 260 bytes
  auto items = Pane::PrintedLines(umlauts + "\n");
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].size(), 254u);
  EXPECT_EQ(items[0], umlauts.substr(0, 254));
}

TEST_F(StockyardTest, PropertiesPaneShowsThePrintedLinesOfTheSelectedObject) {
  YardObject *sand = AddObject("Sand^1", "Soil");
  sand->extra = std::string(300, 'x') + "\nPhi = 30\n";
  sand->SetNotes("#~ typed by the user");
  Show();
  yard->SetSelObject(sand);
  Pane &pane = *yard->GetPropertiesPane();
  std::vector<std::string> items;
  for (int i = 0; i < pane.GetCount(); ++i) items.push_back(pane.GetItemText(i));
  EXPECT_EQ(items, (std::vector<std::string>{"Name = Sand^1", "Type = Soil type 0", std::string(254, 'x'),
                                             "Phi = 30", "Notes = #~ typed by the user"}));

  // A selected, focused item: highlight, the pieces, the focus rectangle.
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(400, 30)));
  dc.SelectObject(TFont(WindowFont()));
  TDrawItem item;
  item.dc = &dc;
  item.rcItem = TRect(0, 19, 400, 38);
  item.itemID = 0;
  item.itemState = ODS_SELECTED | ODS_FOCUS;
  pane.DrawEntry(item);
  auto *rec = dc.Recording();
  ASSERT_EQ(rec->OfKind(TRecordingSurface::Fill).size(), 1u);
  EXPECT_EQ(rec->OfKind(TRecordingSurface::Fill)[0].rect, item.rcItem);
  // The user's "^" acts as a marker: the "1" is small.
  EXPECT_EQ(rec->Texts(), (std::vector<std::string>{"Name = Sand", "1"}));
  ASSERT_EQ(rec->OfKind(TRecordingSurface::Focus).size(), 1u);
  EXPECT_EQ(rec->OfKind(TRecordingSurface::Focus)[0].rect, item.rcItem);

  // Nothing selected: an empty pane.
  yard->SetSelType(Family(3));
  EXPECT_EQ(pane.GetCount(), 0);
}
