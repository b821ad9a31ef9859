// Small controls: the check list with columns of check boxes, the radio
// button that reports a double click, and the logo window.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>

#include <memory>
#include <vector>

#include "dc.h"
#include "dialog.h"
#include "smallctl.h"
#include "ui_support.h"
#include "uitest.h"

namespace {

using Rec = TRecordingSurface;

// Top-level parent for the controls under test. Each control is handed its Host when it is
// constructed, and its handle is used after host.Create() has run.
struct Host : TWindow {
  Host() : TWindow(nullptr) { Attr.W = 300, Attr.H = 300; }
};

}  // namespace

TEST(UiMultiCheckListBox, ColumnsOfChecksBlankSquaresAndClicks) {
  Host host;
  auto *box = new MultiCheckListBox(&host, 300, 0, 0, 280, 200);
  box->SetColumns(3);
  host.Create();
  ASSERT_NE(box->GetCheckStrip(), nullptr);
  // The last argument is a bit mask with check 0 in the lowest bit: 0b01 on two checks ticks the
  // first and leaves the second empty. This is row 0; the plain AddString after it makes row 1,
  // which has no checks.
  box->AddData("two checks", 2, 0b01);
  EXPECT_EQ(box->AddString("none"), 1);
  EXPECT_EQ(box->GetAllSelections(1), 0);
  const int h = box->GetItemRect(0).Height();
  ASSERT_GT(h, 0);
  // Two boxes (ticked, empty), a blank third square, then the text where
  // every item's text starts.
  for (int pos : {0, 1}) {
    // A new recording surface for each row, so the pictures and texts counted below come from that
    // one DrawEntry call.
    TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(400, 400)));
    TDrawItem item{&dc, TRect(0, 0, 280, h), pos, 0};
    box->DrawEntry(item);
    auto pics = dc.Recording()->OfKind(Rec::Picture_);
    auto texts = dc.Recording()->OfKind(Rec::Text_);
    ASSERT_EQ(texts.size(), 1u);
    // Three columns of width h + gap come before the text even in row 1, which has no checks, so
    // the texts line up.
    EXPECT_EQ(texts[0].points[0].x, 3 * (h + OwnListBox::gap)) << pos;
    if (pos == 0) {
      ASSERT_EQ(pics.size(), 2u);
      EXPECT_EQ(pics[0].src, TRect(0, 0, 20, 20));   // ticked
      EXPECT_EQ(pics[1].src, TRect(20, 0, 40, 20));  // empty
      EXPECT_EQ(pics[1].rect.left, h + OwnListBox::gap);
    } else {
      EXPECT_TRUE(pics.empty());
    }
  }
  // Clicks: the second square flips bit 1 only, twice back; the blank
  // square changes nothing.
  box->SetSelIndex(0);
  // Aims at the middle of a square in row 0: a square starts at a multiple of h + gap, and h / 2
  // stays clear of its edges.
  auto click = [&](int square) { box->EvLButtonDown(1, QPoint(square * (h + OwnListBox::gap) + h / 2, h / 2)); };
  click(1);
  EXPECT_EQ(box->GetAllSelections(0), 0b11);
  click(1);
  EXPECT_EQ(box->GetAllSelections(0), 0b01);
  click(2);
  EXPECT_EQ(box->GetAllSelections(0), 0b01);
  // Indices and check numbers out of range.
  EXPECT_EQ(box->SetSel(5, 0, true), -1);
  EXPECT_FALSE(box->GetSel(5, 0));
  EXPECT_EQ(box->GetAllSelections(5), 0);
  EXPECT_EQ(box->SetAllSelections(5, 7), -1);
  for (int check : {-1, 32, 40}) {
    EXPECT_EQ(box->SetSel(0, check, true), -1) << check;
    EXPECT_FALSE(box->GetSel(0, check)) << check;
  }
  EXPECT_EQ(box->GetAllSelections(0), 0b01);
  // Bit 31 is the highest check accepted, even though this row was added with two checks: the
  // limit tested is the width of the mask, not NumChecks.
  EXPECT_EQ(box->SetSel(0, 31, true), 0);
  EXPECT_TRUE(box->GetSel(0, 31));
  // NumChecks is held to 0..32 on adding, so 40 becomes 32 in row 2 and -3 becomes 0 in row 3.
  box->AddData("many", 40, -1);
  EXPECT_EQ(box->GetCheckData(2)->NumChecks, 32);
  box->AddData("negative", -3, 0);
  EXPECT_EQ(box->GetCheckData(3)->NumChecks, 0);
  // The base's single-check operations do nothing here.
  OwnListBox &base = *box;
  EXPECT_EQ(base.AddData("x", 1, true), -1);
  EXPECT_EQ(base.InsertData("x", 0, new TBitmap(20, 20), true), -1);
  EXPECT_EQ(base.SetSel(0, true), -1);
  EXPECT_FALSE(base.GetSel(0));
  EXPECT_EQ(box->GetCount(), 4);
}

TEST(UiRadioButton, ADoubleClickIsClickedAndReported) {
  TDialog dlg(nullptr, 23, UiTestDLL::Instance());
  auto *radio = new RadioButton(&dlg, 302);
  std::vector<int> codes;
  dlg.SetNotify(302, BN_DOUBLECLICKED, [&] { codes.push_back(BN_DOUBLECLICKED); });
  dlg.Create();
  QWidget *w = radio->GetHandle();
  ASSERT_NE(w, nullptr);
  QPointF at(4, 4);
  // The order in which Qt delivers a real double click: the second press arrives as
  // MouseButtonDblClick.
  for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                         QEvent::MouseButtonRelease}) {
    // The buttons argument is the state after the event, hence NoButton on a release.
    QMouseEvent e(t, at, w->mapToGlobal(at), Qt::LeftButton,
                  t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  // Runs the event loop before the comparison, so a queued notification, or an unwanted second
  // one, would be in codes by then.
  WaitMs(20);
  EXPECT_EQ(radio->GetCheck(), 1);
  EXPECT_EQ(codes, std::vector<int>{BN_DOUBLECLICKED});
  dlg.Destroy(IDCANCEL);
}

TEST(UiLogoWindow, SizedToItsBitmapDisabledAndWithoutPalette) {
  Host host;
  TDib dib(TBitmap(120, 40));
  auto *logo = new LogoWindow(&dib, &host);
  // The position is set before Create; the size comes from the 120 x 40 bitmap, as the geometry
  // below shows.
  logo->Attr.X = 10;
  logo->Attr.Y = 20;
  host.Create();
  ASSERT_TRUE(logo->IsWindow());
  EXPECT_EQ(logo->GetHandle()->geometry(), QRect(10, 20, 120, 40));
  EXPECT_FALSE(logo->GetHandle()->isEnabled());
  EXPECT_FALSE(logo->SetPalette());  // a true-colour display
}
