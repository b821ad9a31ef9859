// The layout window view: closing asks the window before the document,
// window membership, its name and its stream record.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "layoutview.h"
#include "record_checks.h"

namespace {

// Counts how often it is asked. The view's result alone cannot show that, since a refusal by the
// window and one by the document both come back as false.
class CountingDocument : public TDocument {
 public:
  bool CanClose() override {
    ++asked;
    return answer;
  }
  int asked = 0;
  bool answer = true;
};

class RefusingWindow : public TWindow {
 public:
  using TWindow::TWindow;
  bool CanClose() override { return false; }
};

// A view that overrides nothing of the naming.
class PlainDerivedView : public LayoutWindowView {
 public:
  using LayoutWindowView::LayoutWindowView;
};

std::string RecordOf(const LayoutWindowView &v) {
  omemstream os;
  writePtr(os, &v);
  return os.Buffer();
}

// The caller owns the view that readPtr creates. Damaged bytes surface as an exception from
// readPtr.
std::unique_ptr<LayoutWindowView> ViewFrom(const std::string &bytes) {
  imemstream in(bytes);
  LayoutWindowView *v = nullptr;
  readPtr(in, v);
  return std::unique_ptr<LayoutWindowView>(v);
}

}  // namespace

TEST(LayoutWindowView, ClosingAsksTheWindowFirstAndTheDocumentOnlyWhenTheWindowAgrees) {
  CountingDocument doc;
  LayoutWindowView view(doc);
  auto *refusing = new RefusingWindow(&view);
  view.Create();
  EXPECT_FALSE(view.CanClose());
  EXPECT_EQ(doc.asked, 0);

  // Deleting the child takes it out of the view's window tree, so the next CanClose gets past the
  // windows and reaches the document.
  delete refusing;
  doc.answer = false;
  EXPECT_FALSE(view.CanClose());
  EXPECT_EQ(doc.asked, 1);
  doc.answer = true;
  EXPECT_TRUE(view.CanClose());
  EXPECT_EQ(doc.asked, 2);
}

TEST(LayoutWindowView, OwnsItsWindowAndEveryWindowInsideItButNotASibling) {
  TDocument doc;
  TWindow frame(nullptr);
  auto *view = new LayoutWindowView(doc, &frame);
  auto *child = new TWindow(view);
  auto *grandchild = new TWindow(child);
  auto *sibling = new TWindow(&frame);
  // Creates the whole tree, three levels below the frame, as the ASSERT confirms. The queries
  // below compare window handles, so the windows must exist first.
  frame.Create();
  ASSERT_TRUE(grandchild->IsWindow());
  EXPECT_TRUE(view->Notify(vnIsWindow, view->GetHandle()));
  EXPECT_TRUE(view->Notify(vnIsWindow, grandchild->GetHandle()));
  EXPECT_FALSE(view->Notify(vnIsWindow, sibling->GetHandle()));
  EXPECT_FALSE(view->Notify(vnIsWindow, frame.GetHandle()));
  EXPECT_FALSE(view->Notify(vnIsWindow, nullptr));
  // The document finds the view that owns a window.
  EXPECT_EQ(doc.QueryViews(vnIsWindow, grandchild->GetHandle()), view);
  // The sibling shares the view's parent but does not lie inside the view, so no view claims it
  // and the query ends in null.
  EXPECT_EQ(doc.QueryViews(vnIsWindow, sibling->GetHandle()), nullptr);
}

TEST(LayoutWindowView, NameWindowAndCaption) {
  TDocument doc;
  PlainDerivedView view(doc);
  TView &asView = view;
  EXPECT_STREQ(asView.GetViewName(), "LayoutWindow View");
  EXPECT_EQ(asView.GetWindow(), &view);
  EXPECT_EQ(view.GetDocument(), &doc);
  EXPECT_TRUE(asView.SetDocTitle("Site.qzd", 0));
  EXPECT_EQ(view.GetCaption(), "Site.qzd");
  // A nonzero index is appended after a colon, giving "Site.qzd:2"; index 0 above left the title
  // bare.
  asView.SetDocTitle("Site.qzd", 2);
  EXPECT_EQ(view.GetCaption(), "Site.qzd:2");
}

TEST(LayoutWindowView, RecordReadsBackAndRefusesDamage) {
  TDocument doc;
  LayoutWindowView view(doc);
  view.SetCaption("Stockyard - Site");
  view.Attr.Style = 0x50CB0000u;
  // A negative position shows that the sign survives the trip through the record.
  view.Attr.X = -5;
  view.Attr.Y = 7;
  view.Attr.W = 400;
  view.Attr.H = 300;
  view.Attr.Id = 1111;
  const std::string good = RecordOf(view);
  auto back = ViewFrom(good);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetCaption(), "Stockyard - Site");
  EXPECT_EQ(back->Attr.Style, 0x50CB0000u);
  EXPECT_EQ(back->Attr.X, -5);
  EXPECT_EQ(back->Attr.Y, 7);
  EXPECT_EQ(back->Attr.W, 400);
  EXPECT_EQ(back->Attr.H, 300);
  EXPECT_EQ(back->Attr.Id, 1111);
  // The document is not part of the record, so a view read from a stream starts without one.
  EXPECT_EQ(back->GetDocument(), nullptr);
  ExpectHostileStreamsRefused(good, [](const std::string &b) { ViewFrom(b); });

  // The window part must be version 3 and the view part version 1.
  auto body = [&](uint32 windowVersion, uint32 viewVersion) {
    return BodyBytes([&](opstream &o) {
      o.writeWord32(windowVersion);
      o.writeString("x");
      for (int i = 0; i < 7; ++i) o.writeWord32(0);
      o.writeWord32(viewVersion);
    });
  };
  // The control case: with versions 3 and 1 the handmade record loads, so the two failures below
  // come from the version numbers and not from its layout.
  EXPECT_NO_THROW(ViewFrom(StreamWithObject("LayoutWindowView", 1, body(3, 1))));
  EXPECT_THROW(ViewFrom(StreamWithObject("LayoutWindowView", 1, body(4, 1))), TXStreamError);
  EXPECT_THROW(ViewFrom(StreamWithObject("LayoutWindowView", 1, body(3, 2))), TXStreamError);

  // A stream without class versions holds neither part's version.
  omemstream plain(false);
  writePtr(plain, &view);
  EXPECT_EQ(plain.Size(), good.size() - 3 * 4) << "the class version and the two part versions";
  // ViewFrom is told nothing about the missing versions; the reader has to learn it from the bytes
  // themselves.
  auto fromPlain = ViewFrom(plain.Buffer());
  ASSERT_TRUE(fromPlain);
  EXPECT_EQ(fromPlain->GetCaption(), "Stockyard - Site");
  EXPECT_EQ(fromPlain->Attr.Id, 1111);

  // Read in place, a damaged record leaves the view as it was.
  LayoutWindowView target(doc);
  target.SetCaption("kept");
  // The cut is at the end, while the caption stands near the front. A reader that stored each
  // field as it went would have changed the caption before it failed, so the fields may be applied
  // only after the whole record has been read.
  const std::string cut = good.substr(0, good.size() - 6);
  imemstream in(cut);
  // writePtr puts this byte before the object, but readRef begins at the object itself. Left in
  // place, it would make the read fail for the wrong reason.
  in.readByte();  // the pointer tag
  EXPECT_THROW(readRef(in, target), TXStreamError);
  EXPECT_EQ(target.GetCaption(), "kept");
}
