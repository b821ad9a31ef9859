/*
 * Drives an OwnListBox without judging real pixels: the tests draw entries into a recording
 * surface and compare the recorded fills, pictures and texts with computed rectangles. A strip is
 * one bitmap cut into square cells of its own height, and the tests follow how an item's index or
 * position picks a cell. Marks in the check boxes and the list's selection are separate states,
 * changed by different calls and by clicks at different places. The last test counts live bitmaps,
 * which the box has to delete together with their items.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <cstring>

#include "dc.h"
#include "gdi_impl.h"
#include "ownlistbox.h"
#include "ui_support.h"

namespace {

using Rec = TRecordingSurface;

// Records pile up on the surface, so code that counts pictures takes a new Recorder for each
// drawing. R() dereferences the result of Recording() and so relies on dc holding a recording
// surface.
struct Recorder {
  Recorder() : dc(std::make_unique<TRecordingSurface>(96, 96, TSize(400, 400))) {}
  TDC dc;
  Rec &R() { return *dc.Recording(); }
};

// A strip of n cells of side h.
TBitmap *Strip(int n, int h) { return new TBitmap(n * h, h); }

// Shared by the whole file, so a test that counts sets it to zero first.
int bitmapsAlive = 0;
struct CountedBitmap : TBitmap {
  CountedBitmap(int w, int h) : TBitmap(w, h) { ++bitmapsAlive; }
  ~CountedBitmap() override { --bitmapsAlive; }
};

struct Host : TWindow {
  Host() : TWindow(nullptr) { Attr.W = 300, Attr.H = 300; }
};

}  // namespace

TEST(UiOwnListBox, DrawsOneCellOfAStripAndMovesPastIt) {
  OwnListBox box(nullptr, 1, 0, 0, 10, 10);
  struct Case {
    // A width of 0 builds the bitmap from cells times side. Any other width is used as it is, and
    // cells then plays no part: 40 by 16 gives two cells, 40 / 16, with 8 columns left over.
    int cells, side, width, index;
    bool drawn;
    TRect src;
  } cases[] = {
      {3, 20, 0, 1, true, TRect(20, 0, 40, 20)},   // a cell of a strip
      {3, 20, 0, 0, true, TRect(0, 0, 20, 20)},
      {3, 20, 0, 3, false, {}},                   // past the last cell
      {3, 20, 0, -1, false, {}},
      {1, 20, 0, 5, true, TRect(0, 0, 20, 20)},    // one cell: always cell 0
      {0, 20, 10, 0, false, {}},                  // narrower than high: no cell
      {2, 16, 40, 1, true, TRect(16, 0, 32, 16)},  // remainder of the width dropped
  };
  for (const Case &c : cases) {
    Recorder rec;
    std::unique_ptr<TBitmap> strip(c.width ? new TBitmap(c.width, c.side) : Strip(c.cells, c.side));
    // DrawBitmapFromStrip changes this rectangle, so it is made anew for each case. It is 20 high:
    // a drawn cell fills 5 to 25 and moves the left edge on, while a refused index leaves all four
    // sides as they were.
    TRect r(5, 10, 205, 30);
    box.DrawBitmapFromStrip(rec.dc, r, strip.get(), c.index);
    auto pics = rec.R().OfKind(Rec::Picture_);
    if (!c.drawn) {
      EXPECT_TRUE(pics.empty()) << c.index;
      EXPECT_EQ(r, TRect(5, 10, 205, 30));
      continue;
    }
    ASSERT_EQ(pics.size(), 1u);
    EXPECT_EQ(pics[0].rect, TRect(5, 10, 25, 30));  // a square of the rectangle's height
    EXPECT_EQ(pics[0].src, c.src);
    EXPECT_EQ(r.left, 5 + 20 + OwnListBox::gap);
  }
}

TEST(UiOwnListBox, CheckBoxFirstThenPictureThenTextInWindowColours) {
  Host host;
  auto *box = new OwnListBox(&host, 300, 0, 0, 200, 200);
  box->SetCheckBoxes(true);
  host.Create();
  ASSERT_TRUE(box->GetCheckStrip());
  // Two cells of 20 side by side, one for each state of the mark. The ticked entry below draws the
  // cell that starts at 0.
  EXPECT_EQ(box->GetCheckStrip()->Size(), TSize(40, 20));
  box->SetPicture(Strip(4, 20));
  box->AddData("Sand", 2, true);
  box->AddData("Clay", -1, false);
  Recorder rec;
  // Drawn as the selected entry on purpose: the fill still has to be the list's base colour.
  TDrawItem item{&rec.dc, TRect(0, 0, 200, 20), 0, ODS_SELECTED};
  box->DrawEntry(item);
  auto fills = rec.R().OfKind(Rec::Fill);
  ASSERT_EQ(fills.size(), 1u);
  QColor base = box->List()->palette().color(QPalette::Base);
  EXPECT_EQ(fills[0].fillBrush.GetColor(), FromQColor(base));  // not highlighted
  auto pics = rec.R().OfKind(Rec::Picture_);
  ASSERT_EQ(pics.size(), 2u);
  EXPECT_EQ(pics[0].src, TRect(0, 0, 20, 20));   // ticked box: the mark is set
  // The box takes 20 and one more unit of space, so the picture starts at 21. The picture takes
  // the same again, which puts the text at 42 or later.
  EXPECT_EQ(pics[1].rect.left, 21);              // the picture after the box
  EXPECT_EQ(pics[1].src, TRect(40, 0, 60, 20));  // cell 2
  auto texts = rec.R().OfKind(Rec::Text_);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Sand");
  EXPECT_GE(texts[0].points.empty() ? 42 : texts[0].points[0].x, 42);
  // Marks and selection are independent.
  box->SetSelIndex(1);
  EXPECT_TRUE(box->GetSel(0));
  EXPECT_FALSE(box->GetSel(1));
  EXPECT_EQ(box->SetSel(1, true), 0);
  EXPECT_EQ(box->GetSelIndex(), 1);
  EXPECT_EQ(box->SetSel(7, true), LB_ERR);
  int marked[4];
  EXPECT_EQ(box->GetSelIndexes(marked, 4), 2);
  EXPECT_EQ(marked[1], 1);
  EXPECT_EQ(box->GetSelIndexes(marked, 0), 0);
}

TEST(UiOwnListBox, PictureOfAnItemFollowsItsIndexOrPosition) {
  Host host;
  auto *box = new OwnListBox(&host, 300, 0, 0, 200, 200);
  host.Create();
  box->SetPicture(Strip(3, 16));
  EXPECT_EQ(box->ItemHeight(), 16);
  box->AddString("a");   // no index: the cell at its position
  box->AddString("b");
  box->AddData("own", new TBitmap(48, 16), false);  // own strip, index -1: no picture
  box->AddData("far", 7, false);                      // past the strip: no picture, no space
  // Draws one entry on a surface of its own and returns the source rectangle of its first picture,
  // or nothing if no picture was recorded. The cell number is the rectangle's left edge divided by
  // 16.
  auto srcOf = [&](int pos) -> std::optional<TRect> {
    Recorder rec;
    TDrawItem item{&rec.dc, TRect(0, 0, 200, 16), pos, 0};
    box->DrawEntry(item);
    auto pics = rec.R().OfKind(Rec::Picture_);
    if (pics.empty()) return std::nullopt;
    return pics[0].src;
  };
  EXPECT_EQ(srcOf(1), TRect(16, 0, 32, 16));
  // Every later item moves down one place: "b" goes from 1 to 2, "own" to 3 and "far" to 4. An
  // item added without an index takes its cell from its current position, so "b" changes its
  // picture as well.
  box->InsertString("top", 0);
  EXPECT_EQ(srcOf(2), TRect(32, 0, 48, 16));  // "b" moved down a place and a cell
  EXPECT_FALSE(srcOf(3));
  EXPECT_FALSE(srcOf(4));
  EXPECT_FALSE(srcOf(9));  // no item there: filled only
  // A single-cell strip shows its picture for every item.
  box->SetPicture(Strip(1, 16));
  EXPECT_EQ(srcOf(4), TRect(0, 0, 16, 16));
  EXPECT_EQ(box->List()->visualItemRect(box->List()->item(0)).height(), 16);
}

TEST(UiOwnListBox, TextsOfTheSelectionAreCutToTheBuffer) {
  Host host;
  auto *box = new OwnListBox(&host, 300, 0, 0, 200, 200);
  host.Create();
  box->AddData("Sheet-pile wall", 0, false);
  char buf[8];
  std::memset(buf, 'x', sizeof buf);
  // Nothing is selected yet, so the call fails before it writes to the buffer.
  EXPECT_EQ(box->GetSelString(buf, sizeof buf), LB_ERR);
  EXPECT_EQ(buf[0], 'x');  // untouched
  box->SetSelIndex(0);
  // Eight bytes hold seven characters and the terminator, and the result counts the characters
  // copied, not the 15 of the full text.
  EXPECT_EQ(box->GetSelString(buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "Sheet-p");
  EXPECT_EQ(box->GetStringLen(0), 15);
  EXPECT_EQ(box->GetStringLen(1), LB_ERR);
  char whole[32];
  // GetString takes no buffer size, so the caller provides room for GetStringLen plus the
  // terminator, here 16 of 32 bytes.
  EXPECT_EQ(box->GetString(whole, 0), 15);
  EXPECT_STREQ(whole, "Sheet-pile wall");
  box->SetSel(0, true);
  char a[4], *strings[] = {a};
  // Four bytes per string leave three characters and the terminator. The result is the number of
  // strings, not of characters.
  EXPECT_EQ(box->GetSelStrings(strings, 1, 4), 1);
  EXPECT_STREQ(a, "She");
}

TEST(UiOwnListBox, AClickInTheCheckBoxTogglesTheMarkAndElsewhereOnlySelects) {
  Host host;
  auto *box = new OwnListBox(&host, 300, 0, 0, 200, 200);
  box->SetCheckBoxes(true);
  box->SetPicture(Strip(2, 20));
  host.Create();
  host.GetHandle()->show();
  box->AddData("first", 0, false);
  box->AddData("second", 1, false);
  QWidget *viewport = box->List()->viewport();
  // Press and release go straight to the viewport, since that is the widget of an item view that
  // receives mouse events; x and y are in its coordinates. sendEvent returns after handling, so
  // the state can be checked at once.
  auto click = [&](int x, int y) {
    QPointF p(x, y);
    QMouseEvent press(QEvent::MouseButtonPress, p, viewport->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, p, viewport->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(viewport, &release);
  };
  TRect second = box->GetItemRect(1);
  click(100, second.top + 5);  // right of the box: selection only
  EXPECT_EQ(box->GetSelIndex(), 1);
  EXPECT_FALSE(box->GetSel(1));
  click(5, second.top + 5);
  EXPECT_TRUE(box->GetSel(1));
  // This click takes back the mark set at x 5. The next one at x 20 must leave it off; if the edge
  // counted as inside, the mark would come back.
  click(19, second.top + 5);  // still inside: x below the strip's height
  EXPECT_FALSE(box->GetSel(1));
  click(20, second.top + 5);  // on the right edge: outside
  EXPECT_FALSE(box->GetSel(1));
  EXPECT_FALSE(box->GetSel(0));
}

TEST(UiOwnListBox, RecordsAndTheirPicturesGoWithTheirItems) {
  bitmapsAlive = 0;
  {
    Host host;
    auto *box = new OwnListBox(&host, 300, 0, 0, 200, 200);
    host.Create();
    // The box takes over each bitmap, so the test deletes none of them itself.
    for (int i = 0; i < 4; ++i) box->AddData("item", new CountedBitmap(20, 20), false);
    EXPECT_EQ(bitmapsAlive, 4);
    box->DeleteString(0);
    EXPECT_EQ(bitmapsAlive, 3);
    box->ClearList();
    EXPECT_EQ(bitmapsAlive, 0);
    box->AddData("kept", new CountedBitmap(20, 20), false);
    box->InsertData("also", 0, new CountedBitmap(20, 20), false);
    EXPECT_EQ(bitmapsAlive, 2);
  }
  // Two items were still in the list when the host went out of scope, and their bitmaps have to go
  // with it.
  EXPECT_EQ(bitmapsAlive, 0);
}
