/*
 * Checks which picture a PictureButton holds after each kind of setter, and how it draws it.
 * Pointers handed over are deleted by the button when replaced or when it goes, references are
 * copied, and resource numbers are loaded from a module. A counting bitmap type makes leaks and
 * double deletion visible.
 */
#include <gtest/gtest.h>

#include "dc.h"
#include "picbutton.h"
#include "qvndll.h"
#include "uiconst.h"

namespace {
int alive = 0;
struct Counted : TBitmap {
  Counted(int w, int h) : TBitmap(w, h) { ++alive; }
  // Counts copies too, so that the destructor's decrement stays balanced.
  Counted(const Counted &o) : TBitmap(o) { ++alive; }
  ~Counted() override { --alive; }
};
}  // namespace

TEST(UiPictureButton, StylesAreOwnerDrawnChildWithoutTabStop) {
  PictureButton b(nullptr, 120, "", 0, 0, 10, 10);
  EXPECT_EQ(b.Attr.Style & 0x5000000Bu, 0x5000000Bu);
  EXPECT_EQ(b.Attr.Style & (WS_TABSTOP | WS_GROUP), 0u);
  EXPECT_EQ(b.GetBitmap(), nullptr);
}

TEST(UiPictureButton, PictureOwnershipAcrossSetters) {
  alive = 0;
  {
    PictureButton b(nullptr, 120, nullptr);
    auto *first = new Counted(30, 20);
    b.Bitmap(first);
    b.Bitmap(first);  // the picture held: kept, nothing destroyed
    EXPECT_EQ(b.GetBitmap(), first);
    EXPECT_EQ(alive, 1);
    // The argument is the picture about to be replaced, so the copy has to be taken before the old
    // one is deleted.
    b.Bitmap(*b.GetBitmap());  // a copy of its own picture
    EXPECT_NE(b.GetBitmap(), first);
    EXPECT_EQ(b.GetBitmap()->Size(), TSize(30, 20));
    EXPECT_EQ(alive, 0);  // the copy is a plain TBitmap; the original is gone
    b.Bitmap(new Counted(5, 5));
    // The cast selects the overload that takes a pointer.
    b.Bitmap(static_cast<TBitmap *>(nullptr));
    EXPECT_EQ(alive, 0);
    EXPECT_EQ(b.GetBitmap(), nullptr);
    b.Bitmap(new Counted(5, 5));
  }
  EXPECT_EQ(alive, 0);
}

TEST(UiPictureButton, DrawsThePictureUnscaledAtTheCorner) {
  PictureButton b(nullptr, 120, nullptr);
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(200, 200)));
  b.DrawPicture(dc, TRect(0, 0, 40, 40));
  EXPECT_TRUE(dc.Recording()->Records().empty());  // no picture: nothing of its own
  b.Bitmap(new TBitmap(64, 48));
  b.DrawPicture(dc, TRect(0, 0, 40, 40));
  auto pics = dc.Recording()->OfKind(TRecordingSurface::Picture_);
  ASSERT_EQ(pics.size(), 1u);
  EXPECT_EQ(pics[0].rect, TRect(0, 0, 64, 48));  // larger than the button: clipped, not scaled
  EXPECT_EQ(pics[0].src, TRect(0, 0, 64, 48));
}

TEST(UiPictureButton, AMissingResourceLeavesNoPictureAndThrows) {
  PictureButton b(nullptr, 120, nullptr);
  b.Bitmap(1063, QVNDLL::Instance());
  ASSERT_TRUE(b.GetBitmap());
  EXPECT_EQ(b.GetBitmap()->Size(), TSize(20, 20));
  // The picture loaded before is dropped even though the new load fails, so the button ends up
  // empty and does not keep the old picture.
  EXPECT_THROW(b.Bitmap(9999, QVNDLL::Instance()), TXOwl);
  EXPECT_EQ(b.GetBitmap(), nullptr);
}
