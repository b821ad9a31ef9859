// The drawing page's records: item and overlay settings, the drawing range
// and the page layout, written, read back, cut and damaged; hand-written
// records of the older range version and of values no drawing can use.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <typeinfo>

#include "drawingdims.h"
#include "drawinglayout.h"
#include "drawingprops.h"
#include "record_checks.h"
#include "workbook_testing.h"

namespace {

using Length = DrawingDimensions::Length;
using Scale = DrawingOverlayProps::Scale;

// Serialises through the static type's writePtr. Called with a base pointer to a derived object, T
// is the base, yet the record carries the object's own class name: an overlay written as an item
// still says DrawingPage::OverlayProps. That choice of T is why some callers first store the
// address in a base pointer, or name T themselves.
template <class T>
std::string PointerBytes(const T *obj) {
  omemstream os;
  T::writePtr(os, obj);
  return os.Buffer();
}

// The counterpart of PointerBytes. The pointer starts as null, so a record of another class, which
// reads as none, comes back as an empty unique_ptr. Callers that expect an object must test it
// before use. A read that throws leaves by the exception, before there is a result to own.
template <class T>
std::unique_ptr<T> FromPointerBytes(const std::string &bytes) {
  imemstream in(bytes);
  T *p = nullptr;
  T::readPtr(in, p);
  return std::unique_ptr<T>(p);
}

// Just the bytes of the length, without an object header, so that several can be joined into the
// body of a hand-built record.
std::string LengthBody(double metres) {
  return BodyBytes([&](opstream &o) { Length::writeRef(o, Length(metres)); });
}

// The cast keeps the bit pattern of negative numbers: -250 goes out as 0xFFFFFF06 and reads back
// as -250.
std::string Word(int32 v) {
  return BodyBytes([&](opstream &o) { o.writeWord32(static_cast<uint32>(v)); });
}

// A version-2 range record written by hand: the lengths in stream order
// (horizontal from, vertical from, horizontal to, vertical to).
std::string RangeRecord(double xFrom, double yFrom, double xTo, double yTo, int32 scale, int32 reverse = 0,
                        int32 same = 1) {
  // The body is joined from raw parts and no DrawingDimensions object takes part, so it can hold
  // values that SetScale and SetRange would refuse, such as scale 0 or NaN.
  return StreamWithObject("DrawingDimensions", 2,
                          LengthBody(xFrom) + LengthBody(yFrom) + LengthBody(xTo) + LengthBody(yTo) + Word(scale) +
                              Word(reverse) + Word(same));
}

}  // namespace

// ---- item and overlay settings --------------------------------------------------

TEST(DrawingItemProps, EmptyCloneEmptyAndCopyKeepTheirClasses) {
  // Every value here differs from what an emptied copy holds ("<New>", shown, scale 1), so no
  // later check can pass by coincidence.
  DrawingOverlayProps overlay(Category("Drawing overlays"), "Earth pressures drawing", false, Scale(20.0));
  std::unique_ptr<Property> empty(overlay.CloneEmpty());
  auto *emptied = dynamic_cast<DrawingOverlayProps *>(empty.get());
  ASSERT_NE(emptied, nullptr) << "an emptied copy keeps the class";
  EXPECT_EQ(emptied->GetCategory().GetName(), "<New>");
  EXPECT_EQ(emptied->GetName(), "<New>");
  EXPECT_TRUE(emptied->IsShown());
  EXPECT_EQ(emptied->GetScale().Value(), 1.0);
  // The source is untouched.
  EXPECT_EQ(overlay.GetName(), "Earth pressures drawing");
  EXPECT_FALSE(overlay.IsShown());
  EXPECT_EQ(overlay.GetScale().Value(), 20.0);

  // An overlay copies into an item setting (it is one): category, name
  // and flag only.
  DrawingItemProps item(Category("Stage"), "Rulers", true);
  item.Copy(overlay);
  EXPECT_EQ(item.GetCategory().GetName(), "Drawing overlays");
  EXPECT_EQ(item.GetName(), "Earth pressures drawing");
  EXPECT_FALSE(item.IsShown());

  // A plain item setting does not copy into an overlay, which keeps all.
  DrawingItemProps plain(Category("Stage"), "Soil columns", true);
  // The four checks after the throw show that the class test comes before the first assignment: a
  // copy that failed half way would have left the category "Stage" or the name "Soil columns" in
  // the overlay.
  EXPECT_THROW(overlay.Copy(plain), std::bad_cast);
  EXPECT_EQ(overlay.GetCategory().GetName(), "Drawing overlays");
  EXPECT_EQ(overlay.GetName(), "Earth pressures drawing");
  EXPECT_FALSE(overlay.IsShown());
  EXPECT_EQ(overlay.GetScale().Value(), 20.0);
}

TEST(DrawingItemProps, AListOfItemsReadsAnOverlayBackAsOneAndRefusesDamage) {
  DrawingOverlayProps overlay(Category("Drawing overlays"), "Bending moments", true, Scale(0.25));
  // With T deduced as DrawingItemProps, the overlay is written the way a list of items would write
  // it, and the reader has to pick the derived class from the record alone.
  const DrawingItemProps *asItem = &overlay;
  const std::string good = PointerBytes(asItem);
  EXPECT_NE(good.find("DrawingPage::OverlayProps"), std::string::npos);
  auto back = FromPointerBytes<DrawingItemProps>(good);
  auto *o = dynamic_cast<DrawingOverlayProps *>(back.get());
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetCategory().GetName(), "Drawing overlays");
  EXPECT_EQ(o->GetName(), "Bending moments");
  EXPECT_TRUE(o->IsShown());
  EXPECT_EQ(o->GetScale().Value(), 0.25);
  ExpectHostileStreamsRefused(good, [](const std::string &b) { FromPointerBytes<DrawingItemProps>(b); });

  DrawingItemProps hidden(Category("Stage"), "Rulers", false);
  const std::string item = PointerBytes(&hidden);
  EXPECT_FALSE(FromPointerBytes<DrawingItemProps>(item)->IsShown());
  ExpectHostileStreamsRefused(item, [](const std::string &b) { FromPointerBytes<DrawingItemProps>(b); });
  // A record of another class reads as none.
  Category c("Stage");
  EXPECT_EQ(FromPointerBytes<DrawingItemProps>(PointerBytes(&c)), nullptr);
}

// A diagram scale that is not finite, as a damaged layout holds it, is the
// stream error; the bounds of today's scales read.
TEST(DrawingItemProps, AnOverlayScaleNotFiniteIsTheStreamError) {
  // The constructor takes a value that is not finite, and it runs outside the lambda, so building
  // the overlay cannot be what raises the expected error.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    DrawingOverlayProps overlay(Category("Drawing overlays"), "Bending moments", true, Scale(bad));
    const DrawingItemProps *asItem = &overlay;
    const std::string text =
        ThrownMessage<TXStreamError>([&] { FromPointerBytes<DrawingItemProps>(PointerBytes(asItem)); });
    EXPECT_NE(text.find("diagram scale is not finite"), std::string::npos) << text;
  }
  // Finite is the only condition on a stored scale: zero and negative values must come back
  // unchanged, neither clamped nor refused.
  for (double good : {0.0, -2.0, 1e-9, 1e9}) {
    DrawingOverlayProps overlay(Category("Drawing overlays"), "Bending moments", true, Scale(good));
    const DrawingItemProps *asItem = &overlay;
    auto back = FromPointerBytes<DrawingItemProps>(PointerBytes(asItem));
    ASSERT_NE(dynamic_cast<DrawingOverlayProps *>(back.get()), nullptr);
    EXPECT_EQ(static_cast<DrawingOverlayProps &>(*back).GetScale().Value(), good);
  }
}

TEST(DrawingItemProps, AnyNonZeroShownWordReadsAsShown) {
  // Only the Property part of the item, as the class itself writes it. The shown word is left off
  // so that the loop below can append its own and complete a version 1 record.
  const std::string base = BodyBytes([](opstream &o) {
    DrawingItemProps p(Category("Stage"), "Rulers", true);
    WriteBaseObject<Property>(&p, o);
  });
  // 0x100 has a zero low byte, so a reader that narrowed the word to one byte before testing it
  // would take this item as hidden.
  for (int32 word : {1, 2, -1, 0x100}) {
    auto p = FromPointerBytes<DrawingItemProps>(StreamWithObject("DrawingPage::ItemProps", 1, base + Word(word)));
    ASSERT_TRUE(p);
    EXPECT_TRUE(p->IsShown()) << word;
  }
  EXPECT_FALSE(FromPointerBytes<DrawingItemProps>(StreamWithObject("DrawingPage::ItemProps", 1, base + Word(0)))
                   ->IsShown());
}

// ---- drawing range --------------------------------------------------------------

TEST(DrawingDimensions, FactoryValuesAndRefusedValues) {
  // The constructor's values matter beyond this test: the layout tests below rely on a new range
  // following the board.
  DrawingDimensions d;
  EXPECT_EQ(d.HorizontalFrom().Value(), -50.0);
  EXPECT_EQ(d.HorizontalTo().Value(), 50.0);
  EXPECT_EQ(d.VerticalFrom().Value(), -50.0);
  EXPECT_EQ(d.VerticalTo().Value(), 50.0);
  EXPECT_EQ(d.GetScale(), 250);
  EXPECT_FALSE(d.IsReverseDrawing());
  EXPECT_TRUE(d.IsSameAsDrawingBoard());

  // No drawing maps at 1:0 or below; a range that is not finite draws
  // nothing. Both leave the range as it was.
  for (int bad : {0, -1, -250}) EXPECT_FALSE(d.SetScale(bad)) << bad;
  EXPECT_EQ(d.GetScale(), 250);
  EXPECT_TRUE(d.SetScale(1));
  EXPECT_EQ(d.GetScale(), 1);
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  EXPECT_FALSE(d.SetRange(Length(-1.0), Length(inf), Length(-1.0), Length(1.0)));
  EXPECT_FALSE(d.SetRange(Length(nan), Length(1.0), Length(-1.0), Length(1.0)));
  // The refused call also offered -1 for both starts and 1 for the vertical end. The horizontal
  // end still being 50 shows that the infinite value was not stored before the refusal.
  EXPECT_EQ(d.HorizontalTo().Value(), 50.0);
  std::unique_ptr<DrawingDimensions> c(d.Clone());
  EXPECT_TRUE(*c == d);
}

// Version 1 stores each length as a 32-bit word of whole metres, where version 2 stores a Length.
// The four numbers differ, so two swapped fields would show. Vertical runs from 30 to 10 and must
// stay so: reading does not sort the ends.
TEST(DrawingDimensions, VersionOneHoldsWholeMetresInStreamOrder) {
  const std::string body = Word(-20) + Word(30) + Word(80) + Word(10) + Word(100) + Word(1) + Word(0);
  auto d = FromPointerBytes<DrawingDimensions>(StreamWithObject("DrawingDimensions", 1, body));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->HorizontalFrom().Value(), -20.0);
  EXPECT_EQ(d->VerticalFrom().Value(), 30.0);
  EXPECT_EQ(d->HorizontalTo().Value(), 80.0);
  EXPECT_EQ(d->VerticalTo().Value(), 10.0);
  EXPECT_EQ(d->GetScale(), 100);
  EXPECT_TRUE(d->IsReverseDrawing());
  EXPECT_FALSE(d->IsSameAsDrawingBoard());
}

TEST(DrawingDimensions, VersionTwoKeepsFractionalMetresAndRefusesDamage) {
  // Written by hand in stream order, read back into the right fields.
  auto d = FromPointerBytes<DrawingDimensions>(RangeRecord(-12.345, -31.25, 0.1, 2.5, 75, 7, 0));
  ASSERT_TRUE(d);
  EXPECT_EQ(d->HorizontalFrom().Value(), -12.345);
  EXPECT_EQ(d->VerticalFrom().Value(), -31.25);
  EXPECT_EQ(d->HorizontalTo().Value(), 0.1);
  EXPECT_EQ(d->VerticalTo().Value(), 2.5);
  EXPECT_EQ(d->GetScale(), 75);
  EXPECT_TRUE(d->IsReverseDrawing()) << "any non-zero word";
  EXPECT_FALSE(d->IsSameAsDrawingBoard());

  // What is written is the same record.
  const std::string good = PointerBytes(d.get());
  // The 7 was read into a flag, so it goes out again as 1. All other bytes must match the
  // hand-made record, which pins the order of the fields and the version number that the writer
  // uses.
  EXPECT_EQ(good, RangeRecord(-12.345, -31.25, 0.1, 2.5, 75, 1, 0));
  EXPECT_TRUE(*FromPointerBytes<DrawingDimensions>(good) == *d);
  ExpectHostileStreamsRefused(good, [](const std::string &b) { FromPointerBytes<DrawingDimensions>(b); });
}

TEST(DrawingDimensions, AScaleBelowOneOrALengthNotFiniteIsTheStreamError) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  struct Case {
    const char *what;
    std::string record;
  };
  // Version 1 lengths are whole numbers and cannot be NaN or infinite, so the scale is the only
  // field tried there. The version 3 body is a single word, as an unknown version has to be
  // refused whatever follows it.
  const Case cases[] = {
      {"scale 0", RangeRecord(-50, -50, 50, 50, 0)},
      {"scale -250", RangeRecord(-50, -50, 50, 50, -250)},
      {"version 1, scale 0", StreamWithObject("DrawingDimensions", 1,
                                              Word(-5) + Word(-5) + Word(5) + Word(5) + Word(0) + Word(0) + Word(1))},
      {"NaN horizontal from", RangeRecord(nan, -50, 50, 50, 250)},
      {"infinite vertical to", RangeRecord(-50, -50, 50, inf, 250)},
      {"-infinite vertical from", RangeRecord(-50, -inf, 50, 50, 250)},
      {"version 3", StreamWithObject("DrawingDimensions", 3, Word(0))},
  };
  for (const Case &c : cases)
    EXPECT_THROW(FromPointerBytes<DrawingDimensions>(c.record), TXStreamError) << c.what;
}

// ---- page layout ----------------------------------------------------------------

namespace {

// A drawing page as far as its layout sees it: its own range, the board's
// range it follows, and its item settings.
class FakeDrawingPage : public WorkbookPage, public DrawingLayoutPage {
 public:
  // The board's range is copied, so a page keeps following the values it was built with even when
  // the caller passes a temporary, as the tests do with Board().
  FakeDrawingPage(Scenario &s, const DrawingDimensions &board)
      : WorkbookPage(s, nullptr, nullptr, nullptr), board_(board) {}
  // The page owns its items. Deleting them through the base pointer also destroys overlays
  // properly.
  ~FakeDrawingPage() override { ClearItemProperties(); }
  std::string GetPageTitle() const override { return "Drawing Board"; }
  TBitmap *CreatePicture() const override { return nullptr; }
  void Refresh() override { ++refreshes; }
  DrawingDimensions &OwnDrawingDimensions() override { return own; }
  // A following page hands out the board's range with the board's flag, not its own. Whoever saves
  // this range must therefore take the flag from OwnDrawingDimensions, or the page would stop
  // following once the layout is applied.
  DrawingDimensions GetDrawingDimensions() const override {
    if (!own.IsSameAsDrawingBoard()) return own;
    return board_;
  }
  const std::vector<DrawingItemProps *> &GetItemProperties() const override { return items; }
  // The list is emptied after the deletes, so a later call, such as the one from the destructor,
  // finds no stale pointers.
  void ClearItemProperties() override {
    for (auto *p : items) delete p;
    items.clear();
  }
  void AppendItemProperty(DrawingItemProps *p) override { items.push_back(p); }

  DrawingDimensions own;
  std::vector<DrawingItemProps *> items;
  int refreshes = 0;

 private:
  DrawingDimensions board_;
};

// The flag is false on purpose: a layout that merely copied this range would save "not following",
// and the test below would notice.
DrawingDimensions Board() {
  DrawingDimensions b;
  b.SetRange(Length(-30.0), Length(40.0), Length(-25.0), Length(5.0));
  b.SetScale(100);
  b.SetSameAsDrawingBoard(false);
  return b;
}

}  // namespace

TEST(DrawingPageLayout, AFollowingPageStaysFollowingThroughItsLayout) {
  TestScenario stage{"Stage 1"};
  FakeDrawingPage page(stage, Board());
  page.AppendItemProperty(new DrawingItemProps(Category("Stage"), "Rulers", false));
  page.AppendItemProperty(new DrawingOverlayProps(Category("Drawing overlays"), "Shear forces", true, Scale(3.0)));

  DrawingPageLayout layout("Drawing Board");
  layout.GetLayout(page);
  // The board's range, with the page's own flag.
  EXPECT_EQ(layout.GetDrawingDimensions().HorizontalFrom().Value(), -30.0);
  EXPECT_EQ(layout.GetDrawingDimensions().GetScale(), 100);
  EXPECT_TRUE(layout.GetDrawingDimensions().IsSameAsDrawingBoard());
  ASSERT_EQ(layout.GetItemProperties().size(), 2u);
  EXPECT_NE(layout.GetItemProperties()[0], page.items[0]) << "copies, not the page's own";

  // Saved, read back and applied to a fresh page: it still follows the
  // board, with the same items in order.
  const std::string good = PointerBytes<PageLayout>(&layout);
  auto back = FromPointerBytes<PageLayout>(good);
  ASSERT_TRUE(dynamic_cast<DrawingPageLayout *>(back.get()));
  FakeDrawingPage fresh(stage, Board());
  // An item left from before: finding exactly two afterwards shows that SetLayout replaces the
  // list and does not append to it.
  fresh.AppendItemProperty(new DrawingItemProps(Category("Old"), "Gone", true));
  back->SetLayout(fresh);
  EXPECT_TRUE(fresh.own.IsSameAsDrawingBoard());
  // 5 is the board's value carried by the layout. The fresh page's own range began at 50, so this
  // also shows that the range was written into the page and not only the flag.
  EXPECT_EQ(fresh.own.VerticalTo().Value(), 5.0);
  ASSERT_EQ(fresh.items.size(), 2u);
  EXPECT_EQ(fresh.items[0]->GetName(), "Rulers");
  EXPECT_FALSE(fresh.items[0]->IsShown());
  auto *o = dynamic_cast<DrawingOverlayProps *>(fresh.items[1]);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->GetScale().Value(), 3.0);
  EXPECT_EQ(fresh.refreshes, 1);

  ExpectHostileStreamsRefused(good, [](const std::string &b) { FromPointerBytes<PageLayout>(b); });

  // A layout without items empties the page's list.
  DrawingPageLayout none("Drawing Board");
  none.SetLayout(fresh);
  EXPECT_TRUE(fresh.items.empty());
}

TEST(DrawingPageLayout, APageOfAnotherKindIsAnInternalErrorAndChangesNothing) {
  TestScenario stage{"Stage 1"};
  // A page without the drawing layout interface. The unchanged item count and the zero refreshes
  // at the end show that both calls fail before they touch the layout or the page.
  PlainPage table(stage, nullptr, "Table");
  DrawingPageLayout layout("Table");
  layout.AppendItemProperty(new DrawingItemProps(Category("Stage"), "Rulers", true));
  const std::string msg = ThrownMessage<TXOwl>([&] { layout.SetLayout(table); });
  EXPECT_EQ(msg, "Internal error: type mismatch in class PageLayout or derived class");
  EXPECT_THROW(layout.GetLayout(table), TXOwl);
  EXPECT_EQ(layout.GetItemProperties().size(), 1u);
  EXPECT_EQ(table.refreshes, 0);
}

TEST(DrawingPageLayout, ACountOfZeroOrLessReadsNoneAndAHugeCountIsRefused) {
  // Everything in a layout record up to the item count: the base part, then the range. Each case
  // below adds its own count and entries.
  const std::string head = BodyBytes([](opstream &o) {
    PageLayout base("Drawing Board");
    WriteBaseObject<PageLayout>(&base, o);
    DrawingDimensions range;
    DrawingDimensions::writeRef(o, range);
  });
  DrawingPageLayout layout("Drawing Board");
  layout.AppendItemProperty(new DrawingItemProps(Category("Stage"), "Rulers", true));
  for (int32 count : {0, -3}) {
    // Refilled on each pass, since the read before it has emptied the list. Without an item to
    // lose, the check for an empty list would prove nothing.
    layout.AppendItemProperty(new DrawingItemProps(Category("Stage"), "Rulers", true));
    imemstream in(StreamWithObject("DrawingPageLayout", 1, head + Word(count)));
    in.readByte();  // the tag of a new object: the record follows
    // Reads into the existing layout and not through FromPointerBytes, which would make a new
    // object whose list is empty from the start.
    TStreamableBase *b = &layout;
    in.readObject(b);
    EXPECT_TRUE(layout.GetItemProperties().empty()) << count;
  }
  // The largest 32-bit count with no entries behind it: it must end as a stream error.
  EXPECT_THROW(FromPointerBytes<PageLayout>(StreamWithObject("DrawingPageLayout", 1, head + Word(0x7FFFFFFF))),
               TXStreamError);
  // A null entry in the list is damage, not a hole to paint.
  const std::string nullItem = BodyBytes([](opstream &o) { DrawingItemProps::writePtr(o, nullptr); });
  EXPECT_THROW(FromPointerBytes<PageLayout>(StreamWithObject("DrawingPageLayout", 1, head + Word(1) + nullItem)),
               TXStreamError);
}

// ---- lists of settings ----------------------------------------------------------

TEST(DrawingItemProps, ListsFindTheLastOfANameAndCopyWhole) {
  // "Rulers" appears twice with different flags, at 0 and 2, so a search shows which of the two it
  // picks. The test owns these objects.
  std::vector<DrawingItemProps *> items = {
      new DrawingItemProps(Category("Stage"), "Rulers", true),
      new DrawingOverlayProps(Category("Drawing overlays"), "Shear forces", true, Scale(2.0)),
      new DrawingItemProps(Category("Stage"), "Rulers", false),
  };
  EXPECT_EQ(FindItemProps(items, "Rulers"), items[2]);
  EXPECT_EQ(FindItemProps(items, "Datum lines"), nullptr) << "painting skips a missing item";
  EXPECT_EQ(&FindItemPropsOrThrow(items, "Shear forces"), items[1]);
  // The two spaces before the name belong to the message and are compared exactly.
  EXPECT_EQ(ThrownMessage<TXOwl>([&] { FindItemPropsOrThrow(items, "Datum lines"); }),
            "Internal error: unable to find property  Datum lines");

  // Starts with one entry, so a size of 3 and not 4 shows that the old content is dropped.
  std::vector<DrawingItemProps *> copy = {new DrawingItemProps(Category("Old"), "Gone", true)};
  CloneItemProps(items, copy);
  ASSERT_EQ(copy.size(), 3u);
  EXPECT_NE(copy[1], items[1]);
  ASSERT_NE(dynamic_cast<DrawingOverlayProps *>(copy[1]), nullptr);
  EXPECT_EQ(dynamic_cast<DrawingOverlayProps *>(copy[1])->GetScale().Value(), 2.0);
  EXPECT_FALSE(copy[2]->IsShown());
  // Both lists are deleted in full, which works only because CloneItemProps makes new objects: a
  // shared pointer would be deleted twice.
  for (auto *p : items) delete p;
  for (auto *p : copy) delete p;
}
