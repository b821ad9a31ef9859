// The owner-drawn combo box: pictures from the box's strip by position or
// from an item's own bitmap by index, the gap before the text, sorting by
// the whole text, the style check and the text queries.
#include <gtest/gtest.h>

#include <QComboBox>

#include <memory>
#include <optional>
#include <string>

#include "dc.h"
#include "exceptions.h"
#include "owncombo.h"
#include "qvndll.h"
#include "ui_support.h"

namespace {

using Rec = TRecordingSurface;

// A device context that draws into a recording in place of a screen. The context owns the surface,
// so R() is valid just as long as the Recorder.
struct Recorder {
  Recorder() : dc(std::make_unique<TRecordingSurface>(96, 96, TSize(400, 400))) {}
  TDC dc;
  Rec &R() { return *dc.Recording(); }
};

struct Host : TWindow {
  Host() : TWindow(nullptr) { Attr.W = 300, Attr.H = 300; }
};

// What one DrawEntry call left behind. Empty src and dest mean that no picture was drawn, and
// textLeft stays -1 when no text position was recorded.
struct Drawn {
  std::optional<TRect> src, dest;
  int textLeft = -1;
  std::string text;
};

Drawn Draw(OwnComboBox &box, int pos, int h = 20) {
  Recorder rec;
  // The entry starts at x = 4 and not at 0, so a drawing routine that ignored the entry's left
  // edge would be noticed.
  TDrawItem item{&rec.dc, TRect(4, 0, 204, h), pos, 0};
  box.DrawEntry(item);
  Drawn d;
  auto pics = rec.R().OfKind(Rec::Picture_);
  if (!pics.empty()) {
    d.src = pics[0].src;
    d.dest = pics[0].rect;
  }
  auto texts = rec.R().OfKind(Rec::Text_);
  if (!texts.empty()) {
    d.textLeft = texts[0].points.empty() ? -1 : texts[0].points[0].x;
    d.text = texts[0].text;
  }
  return d;
}

}  // namespace

TEST(UiOwnComboBox, EntriesShowTheStripCellAtTheirPositionAndTheTextAfterTheGap) {
  Host host;
  auto *box = new OwnComboBox(&host, 300, 0, 0, 200, 200, CBS_DROPDOWNLIST);
  host.Create();
  EXPECT_EQ(OwnComboBox::gap, 2);
  // Without this style the items carry data records in place of plain strings, which is what
  // GetData returns.
  EXPECT_FALSE(box->GetStyle() & CBS_HASSTRINGS);
  box->SetPicture(1, QVNDLL::Instance());  // corelib's two-cell strip of 20 x 20
  ASSERT_NE(box->GetPicture(), nullptr);
  for (const char *t : {"Sand", "Clay"}) box->AddString(t);
  for (int k = 0; k < 2; ++k) {
    Drawn d = Draw(*box, k);
    ASSERT_TRUE(d.src) << k;
    // The position picks the cell: entry 1 takes its picture from x = 20 to 40 of the strip. The
    // target stays at the entry's left edge, 4 to 24, so the text starts at 26.
    EXPECT_EQ(*d.src, TRect(20 * k, 0, 20 * k + 20, 20));
    EXPECT_EQ(*d.dest, TRect(4, 0, 24, 20));
    EXPECT_EQ(d.textLeft, 4 + 20 + 2);
  }
  // The selection field of the live control draws the selected entry.
  box->SetSelIndex(1);
  Drawn field = Draw(*box, box->GetSelIndex());
  EXPECT_EQ(field.text, "Clay");
  EXPECT_EQ(*field.src, TRect(20, 0, 40, 20));
  // Nothing selected: only the fill.
  box->SetSelIndex(-1);
  EXPECT_FALSE(Draw(*box, -1).src);
  // A strip that cannot be loaded leaves the box without one.
  box->SetPicture(987654, QVNDLL::Instance());
  EXPECT_EQ(box->GetPicture(), nullptr);
}

TEST(UiOwnComboBox, AnItemsOwnBitmapShowsItsIndexAndAMissingOneNoPicture) {
  Host host;
  auto *box = new OwnComboBox(&host, 300, 0, 0, 200, 200, CBS_DROPDOWNLIST);
  host.Create();
  // Index 1 selects the second 20-pixel cell of the item's own bitmap, x = 20 to 40, although the
  // item is at position 0. The box itself has no strip in this test.
  box->AddData("own", 1, 1, QVNDLL::Instance());
  // The strip has two cells, 40 pixels in all, and index 5 would begin at x = 100. Such an item is
  // drawn without a picture and without the space for one.
  box->AddData("past the cells", 1, 5, QVNDLL::Instance());
  box->AddData("missing bitmap", 987654, 0, QVNDLL::Instance());
  box->AddData(std::string(600, 'w'), -1, 0, nullptr);
  Drawn own = Draw(*box, 0);
  ASSERT_TRUE(own.src);
  EXPECT_EQ(*own.src, TRect(20, 0, 40, 20));
  for (int pos : {1, 2}) {
    Drawn d;
    EXPECT_NO_THROW(d = Draw(*box, pos));
    EXPECT_FALSE(d.src) << pos;
    EXPECT_EQ(d.textLeft, 4) << pos;  // the text starts at the entry's left edge
  }
  EXPECT_EQ(Draw(*box, 3).text.size(), 600u);  // long texts are drawn whole
}

TEST(UiOwnComboBox, SortedBoxesCompareWholeTextsCaseSensitively) {
  Host host;
  auto *box = new OwnComboBox(&host, 300, 0, 0, 200, 200, CBS_DROPDOWNLIST | CBS_SORT);
  host.Create();
  for (const char *t : {"b", "B", "a", "ab"}) box->AddString(t);
  std::vector<std::string> order;
  for (int i = 0; i < box->GetCount(); ++i) order.push_back(box->GetData(i)->text);
  // Capitals sort before small letters, as in their character codes: "B" is 66 and "a" is 97. "a"
  // precedes "ab" because it is a prefix of it.
  EXPECT_EQ(order, (std::vector<std::string>{"B", "a", "ab", "b"}));
  // a and same differ in bitmap and index alone, so a result of 0 shows that the comparison looks
  // at the text and nothing else.
  OwnComboBoxData a("Sand", -1, -1, nullptr), same("Sand", 3, 3, nullptr), upper("SAND", -1, -1, nullptr);
  EXPECT_EQ(box->EvCompareItem(a, same), 0);
  EXPECT_NE(box->EvCompareItem(a, upper), 0);
  // The second characters decide: 'A' (65) is below 'a' (97), so "SAND" comes first. Swapping the
  // arguments must flip the sign, or the sort order would not be consistent.
  EXPECT_EQ(box->EvCompareItem(upper, a), -1);
  EXPECT_EQ(box->EvCompareItem(a, upper), 1);
}

TEST(UiOwnComboBox, OnlyADropDownListIsAccepted) {
  for (std::uint32_t kind : {CBS_DROPDOWN, CBS_SIMPLE}) {
    Host host;
    auto *box = new OwnComboBox(&host, 300, 0, 0, 200, 200, kind);
    try {
      // The style is refused when the window is created, not in the constructor. The try block is
      // there to check the message as well as the exception type.
      host.Create();
      ADD_FAILURE() << "no error for kind " << kind;
    } catch (const TXOwl &e) {
      EXPECT_STREQ(e.what(), "Cannot handle !HasStrings style with Ownerdraw combobox");
    }
    EXPECT_FALSE(box->IsWindow()) << kind;
  }
}

TEST(UiOwnComboBox, TextQueriesOfTheSelection) {
  Host host;
  auto *box = new OwnComboBox(&host, 300, 0, 0, 200, 200, CBS_DROPDOWNLIST);
  host.Create();
  char buffer[400];
  char *strings[1] = {buffer};
  // With nothing selected the text queries return -1, while GetSelStrings returns 0, the number of
  // strings it copied.
  EXPECT_EQ(box->GetTextLen(), -1);
  EXPECT_EQ(box->GetText(buffer, sizeof buffer), -1);
  EXPECT_EQ(box->GetSelStrings(strings, 1, sizeof buffer), 0);
  box->AddString(std::string(300, 'x').c_str());
  box->AddString("Clay");
  // Filling selects nothing.
  EXPECT_EQ(box->GetSelIndex(), CB_ERR);
  EXPECT_EQ(box->GetTextLen(), -1);
  EXPECT_EQ(box->GetStringLen(0), 300);
  EXPECT_EQ(box->GetStringLen(2), CB_ERR);
  EXPECT_EQ(box->GetString(buffer, 7), CB_ERR);
  box->SetSelIndex(0);
  // The selected entry has 300 characters, but this query reports at most 254; GetStringLen above
  // gives the full length.
  EXPECT_EQ(box->GetTextLen(), 254);
  box->SetSelIndex(1);
  EXPECT_EQ(box->GetSelStrings(strings, 1, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "Clay");
  // A size of 3 leaves room for two characters and the terminating null, so "Clay" is cut to "Cl"
  // and the result counts the characters without the null.
  EXPECT_EQ(box->GetText(buffer, 3), 2);
  EXPECT_STREQ(buffer, "Cl");
  // A box without a window refuses items and keeps none.
  OwnComboBox loose(nullptr, 5, 0, 0, 10, 10, CBS_DROPDOWNLIST);
  EXPECT_EQ(loose.AddString("x"), CB_ERR);
  EXPECT_EQ(loose.GetData(0), nullptr);
}
