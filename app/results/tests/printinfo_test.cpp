// The program's print settings: the factory layout, which pictures have
// overlays, the copies of a picture's overlays, and a stored layout that
// lacks an overlay and most ranges, completed from the factory layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeinfo>
#include <unistd.h>

#include "bastraprintinfo.h"
#include "category.h"
#include "drawingdims.h"
#include "drawingprops.h"
#include "results_testing.h"

namespace {

using Length = DrawingDimensions::Length;

// One row of the expected layout; both fields are compared exactly with a loaded overlay.
struct Expected {
  const char *name;
  double scale;
};
// The order counts: row i is checked against property i, and the completion test below relies on
// Displacements standing at index 3.
const Expected factoryOverlays[] = {{"Earth pressures drawing", 5e-05},
                                    {"Structural forces drawing", 5e-05},
                                    {"Peck's envelope drawing", 5e-05},
                                    {"Displacements drawing", 100},
                                    {"Durability drawing", 100}};

// A failed ASSERT here ends only this helper, not the test that called it. The size checks come
// first because the loop indexes five properties.
void ExpectFactoryLayout(const IDEPrintInfo &info) {
  ASSERT_EQ(info.GetCategories().size(), 1u);
  EXPECT_EQ(info.GetCategories()[0]->GetName(), "Drawing overlays");
  ASSERT_EQ(info.GetProperties().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    SCOPED_TRACE(factoryOverlays[i].name);
    // The properties are held by a base pointer, and the cast yields null for another class, so
    // the check must precede the calls through o.
    auto *o = dynamic_cast<const DrawingOverlayProps *>(info.GetProperties()[i]);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->GetName(), factoryOverlays[i].name);
    EXPECT_EQ(o->GetCategory().GetName(), "Drawing overlays");
    EXPECT_TRUE(o->IsShown());
    EXPECT_DOUBLE_EQ(o->GetScale().Value(), factoryOverlays[i].scale);
  }
  ASSERT_EQ(info.GetDrawingDimensions().size(), 20u);
  for (const DrawingDimensions *d : info.GetDrawingDimensions()) {
    EXPECT_DOUBLE_EQ(d->HorizontalFrom().Value(), -50.0);
    EXPECT_DOUBLE_EQ(d->HorizontalTo().Value(), 50.0);
    EXPECT_DOUBLE_EQ(d->VerticalFrom().Value(), -50.0);
    EXPECT_DOUBLE_EQ(d->VerticalTo().Value(), 50.0);
    EXPECT_EQ(d->GetScale(), 250);
    EXPECT_FALSE(d->IsReverseDrawing());
    EXPECT_TRUE(d->IsSameAsDrawingBoard());
  }
}

// Gives each test a layout folder of its own, emptied before and after, so that no test loads a
// layout another one saved.
class PrintInfoTest : public restest::ResultsTest {
 protected:
  void SetUp() override {
    restest::ResultsTest::SetUp();
    const char *base = std::getenv("BASTRA_TEST_TMP");
    // The process number keeps test processes running at the same time out of each other's folder.
    folder_ = (std::filesystem::path(base ? base : "/tmp") / ("layouts_" + std::to_string(::getpid()))).string();
    std::filesystem::remove_all(folder_);
    IDEPrintInfo::SetLayoutFolder(folder_);
  }
  void TearDown() override {
    // The folder is set through a static call, so it would outlast this fixture if it were not set
    // again here.
    IDEPrintInfo::SetLayoutFolder("");
    std::filesystem::remove_all(folder_);
    restest::ResultsTest::TearDown();
  }
  std::string folder_;
};

TEST_F(PrintInfoTest, WithoutALayoutFileTheFactoryLayoutApplies) {
  BastraPrintInfo info;
  EXPECT_TRUE(info.GetProperties().empty()) << "empty until loaded";
  info.LoadProperties();
  ExpectFactoryLayout(info);
  // Loading over a filled object has to replace its contents: appending would give 10 properties
  // and 40 ranges and fail the size checks.
  info.LoadDefaultProperties();
  ExpectFactoryLayout(info);  // twice: still one set
  EXPECT_TRUE(info.IsSelected(IDEPrintInfo::Pictures, 0x80000000u));
  EXPECT_TRUE(info.GetScenarios().empty());
}

TEST_F(PrintInfoTest, OverlaysBelongToTheirPictures) {
  BastraPrintInfo info;
  info.LoadDefaultProperties();
  struct Case {
    IDEPrintInfo::Mask mask;
    bool editable;
    std::vector<std::string> overlays;
  };
  // Masks combine pictures bit by bit. In 0x21, bit 0x01 has no overlay, as its own row shows, so
  // the Durability overlay comes from 0x20 and is enough to make the pair editable.
  const Case cases[] = {
      {0x00, false, {}},
      {0x01, false, {}},
      {0x21, true, {"Durability drawing"}},
      {0x12, true, {"Earth pressures drawing", "Displacements drawing"}},
      {0x0C, true, {"Structural forces drawing", "Peck's envelope drawing"}},
      {0x40, false, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.mask);
    EXPECT_EQ(info.CanEditPictureProperties(c.mask), c.editable);
    std::vector<DrawingItemProps *> out;
    info.GetPictureProperties(out, c.mask);
    std::vector<std::string> names;
    for (DrawingItemProps *p : out) {
      names.push_back(p->GetName());
      // Compares pointers, not contents. Were p the object in info's own list, the delete below
      // would leave info with a dangling pointer.
      EXPECT_EQ(std::find(info.GetProperties().begin(), info.GetProperties().end(), p), info.GetProperties().end())
          << "a copy, the caller's";
      delete p;
    }
    EXPECT_EQ(names, c.overlays);
  }
}

TEST_F(PrintInfoTest, CopiesKeepTheClassAndRefuseOtherSettings) {
  BastraPrintInfo info;
  info.LoadDefaultProperties();
  std::unique_ptr<IDEPrintInfo> clone(info.Clone());
  // typeid of the dereferenced pointer gives the dynamic class, so a Clone that returned a plain
  // IDEPrintInfo would fail here.
  EXPECT_EQ(typeid(*clone), typeid(BastraPrintInfo));
  ExpectFactoryLayout(*clone);
  IDEPrintInfo other;
  EXPECT_THROW(info.Copy(other), std::bad_cast);
  // The refused copy must leave its target as it was, not half overwritten.
  ExpectFactoryLayout(info);
  BastraPrintInfo empty;
  empty.Copy(info);
  ExpectFactoryLayout(empty);
}

TEST_F(PrintInfoTest, AStoredLayoutWithoutDisplacementsAndThreeRangesIsCompleted) {
  BastraPrintInfo stored;
  stored.LoadDefaultProperties();
  // A reference to the object's own list, so the edits below change what SaveProperties writes.
  auto &props = stored.GetProperties();
  // The list holds raw pointers: erase drops the entry but does not free the overlay, hence the
  // delete first.
  delete props[3];  // the displacements overlay
  props.erase(props.begin() + 3);
  // Twice the factory 5e-05, so a load that put the factory overlay over the stored one would
  // show.
  dynamic_cast<DrawingOverlayProps &>(*props[0]).SetScale(DrawingOverlayProps::Scale(1e-04));
  auto &ranges = stored.GetDrawingDimensions();
  // Frees ranges 3 to 19 before resize drops their pointers; three remain to be stored.
  for (std::size_t i = 3; i < ranges.size(); ++i) delete ranges[i];
  ranges.resize(3);
  ranges[1]->SetRange(Length(-5.0), Length(30.0), Length(-20.0), Length(2.0));
  ranges[1]->SetSameAsDrawingBoard(false);
  stored.SaveProperties();

  BastraPrintInfo info;
  info.LoadProperties();
  ASSERT_EQ(info.GetProperties().size(), 5u);
  EXPECT_DOUBLE_EQ(dynamic_cast<DrawingOverlayProps &>(*info.GetProperties()[0]).GetScale().Value(), 1e-04)
      << "the stored overlay is kept";
  // The four stored overlays keep indices 0 to 3, so the added one comes last instead of at its
  // factory index 3.
  EXPECT_EQ(info.GetProperties()[4]->GetName(), "Displacements drawing") << "the missing one added";
  std::vector<DrawingItemProps *> out;
  // Looks the overlay up by picture, which must work although its position has changed.
  info.GetPictureProperties(out, 0x10);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_DOUBLE_EQ(dynamic_cast<DrawingOverlayProps &>(*out[0]).GetScale().Value(), 100.0);
  delete out[0];
  // 3 stored ranges and 17 from the factory layout. Range 1 must show the stored values, range 5
  // the factory ones.
  ASSERT_EQ(info.GetDrawingDimensions().size(), 20u);
  EXPECT_FALSE(info.GetDrawingDimensions()[1]->IsSameAsDrawingBoard());
  EXPECT_DOUBLE_EQ(info.GetDrawingDimensions()[1]->HorizontalTo().Value(), 30.0);
  EXPECT_TRUE(info.GetDrawingDimensions()[5]->IsSameAsDrawingBoard());
  EXPECT_EQ(info.GetDrawingDimensions()[5]->GetScale(), 250);
  EXPECT_EQ(info.GetCategories().size(), 1u) << "the category is there once";
}

}  // namespace
