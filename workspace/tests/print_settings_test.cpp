// A document's print settings: selection words, deep copies, the drawing
// range of a picture, the look-up of an item setting, and the print layout
// file: written and read back, completed from the factory layout, and
// refused whole when cut or damaged.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <typeinfo>

#include "application.h"
#include "category.h"
#include "drawingdims.h"
#include "drawingprops.h"
#include "ideprintinfo.h"
#include "record_checks.h"
#include "uiconst.h"
#include "workspace_test.h"

// Drives IDEPrintInfo through defaults, copying, saving and loading, and judges each result by the
// names, counts and bytes of its three lists. FactorySettings supplies a known factory layout and
// FillStoredLayout a different one, so a test can tell which of the two an object ended up with.
// The fixture points the static layout folder at a temporary path before a test and resets it
// afterwards. The load tests put a file in that folder first, by SaveProperties or by writing raw
// bytes, and then load it into a second object. Damaged streams are also fed straight to
// ReadLayout, without a file.
BASTRA_DECLARE_MODULE(AppTestDLL)

namespace {

using Length = DrawingDimensions::Length;
using Scale = DrawingOverlayProps::Scale;

// Settings with a factory layout of their own: one category, two overlays
// and six ranges at 1:100.
class FactorySettings : public IDEPrintInfo {
 public:
  // Without this override a clone would lose the derived class, and with it the factory layout;
  // the caller owns the result.
  IDEPrintInfo *Clone() const override { return new FactorySettings(*this); }
  void LoadDefaultProperties() override {
    IDEPrintInfo::LoadDefaultProperties();
    // Counts runs on this object only. A load that completes a file is expected to leave it at 0,
    // so the factory entries have to come from another object of this class.
    ++factoryCalls;
    Category overlays("Drawing overlays");
    GetCategories().push_back(new Category(overlays));
    GetProperties().push_back(new DrawingOverlayProps(overlays, "Earth pressures drawing", true, Scale(5e-05)));
    GetProperties().push_back(new DrawingOverlayProps(overlays, "Displacements drawing", true, Scale(100.0)));
    // Six is more than the two ranges of the stored layout, so completing that layout has to
    // append four.
    for (int i = 0; i < 6; ++i) {
      auto *d = new DrawingDimensions;
      d->SetScale(100);
      GetDrawingDimensions().push_back(d);
    }
  }
  int factoryCalls = 0;
};

// The names of the item settings, with their classes.
std::vector<std::string> Names(const IDEPrintInfo &info) {
  std::vector<std::string> names;
  // The suffix comes from the dynamic type, so an overlay that was copied or read back as a plain
  // item shows up as a different string.
  for (const DrawingItemProps *p : info.GetProperties())
    names.push_back(p->GetName() + (dynamic_cast<const DrawingOverlayProps *>(p) ? " (overlay)" : ""));
  return names;
}

// A stored layout unlike the factory's: two categories, an item and an
// overlay, two ranges.
void FillStoredLayout(IDEPrintInfo &info) {
  // Erasing first gives the same layout whatever the object held before.
  info.EraseCategories();
  info.EraseProperties();
  info.EraseDrawingDimensions();
  Category items("Drawing items"), overlays("Drawing overlays");
  info.GetCategories().push_back(new Category(items));
  info.GetCategories().push_back(new Category(overlays));
  info.GetProperties().push_back(new DrawingItemProps(items, "Rulers", false));
  // Shares its name with a factory overlay but is hidden and has scale 2e-05 instead of 5e-05,
  // which shows whether the stored or the factory entry survived a merge.
  info.GetProperties().push_back(new DrawingOverlayProps(overlays, "Earth pressures drawing", false, Scale(2e-05)));
  auto *a = new DrawingDimensions;
  a->SetRange(Length(-2.0), Length(50.0), Length(-30.0), Length(5.0));
  a->SetScale(50);
  a->SetReverseDrawing(true);
  a->SetSameAsDrawingBoard(false);
  info.GetDrawingDimensions().push_back(a);
  // Left at its defaults, so a test can compare it with a fresh DrawingDimensions.
  info.GetDrawingDimensions().push_back(new DrawingDimensions);
}

// Two settings with equal bytes have equal stored lists, which makes this a cheap before-and-after
// check.
std::string LayoutBytes(const IDEPrintInfo &info) {
  omemstream os;
  info.WriteLayout(os);
  return os.Buffer();
}

class PrintSettingsTest : public WorkspaceTest {
 protected:
  void SetUp() override {
    WorkspaceTest::SetUp();
    // The folder belongs to the class, not to an object, so it would carry over into the next test
    // if TearDown did not reset it.
    IDEPrintInfo::SetLayoutFolder(Path("layouts"));
  }
  void TearDown() override {
    IDEPrintInfo::SetLayoutFolder("");
    WorkspaceTest::TearDown();
  }
};

TEST_F(PrintSettingsTest, SelectionWordsStartFullAndKeepTheirBits) {
  IDEPrintInfo info;
  for (int word : {0, 1, 2}) {
    EXPECT_TRUE(info.IsSelected(word, 0x80000000u)) << "every bit set at first, bit 31 too";
    info.ClearSelection(word);
    // The mask holds every bit, so false here means that the word is zero.
    EXPECT_FALSE(info.IsSelected(word, ~0u));
    info.Select(word, 0x04);
    info.Select(word, 0x80000000u);
    EXPECT_EQ(info.Selection(word), 0x80000004u);
    // One shared bit is enough: 0x80000004 and 0x06 have bit 2 in common, while 0x03 below has
    // none.
    EXPECT_TRUE(info.IsSelected(word, 0x06));
    EXPECT_FALSE(info.IsSelected(word, 0x03));
  }
  EXPECT_FALSE(info.IsSelected(3, ~0u)) << "no fourth word";
  EXPECT_TRUE(info.GetCategories().empty() && info.GetProperties().empty() && info.GetDrawingDimensions().empty());
}

TEST_F(PrintSettingsTest, CopiesAreDeepAndShareTheScenarios) {
  // These live on the stack, so the settings may list them but must not delete them.
  TestScenario s1("Stage 1"), s2("Stage 2");
  FactorySettings source;
  source.LoadDefaultProperties();
  source.AddScenario(&s1);
  source.AddScenario(&s2);
  source.AddScenario(&s1);  // listed once
  // The words start full; without clearing, selecting 0x12 would change nothing and the clone's
  // word would not be 0x12.
  source.ClearSelection(IDEPrintInfo::Pictures);
  source.Select(IDEPrintInfo::Pictures, 0x12);
  source.SetMargins(20, 15, 10, 30);

  std::unique_ptr<IDEPrintInfo> clone(source.Clone());
  ASSERT_EQ(typeid(*clone), typeid(FactorySettings));
  EXPECT_EQ(clone->GetScenarios(), (std::list<const Scenario *>{&s1, &s2}));
  EXPECT_EQ(clone->Selection(IDEPrintInfo::Pictures), 0x12u);
  EXPECT_EQ(clone->LeftMargin(), 20);
  EXPECT_EQ(clone->BottomMargin(), 30);
  EXPECT_EQ(Names(*clone), Names(source));
  EXPECT_NE(clone->GetProperties()[0], source.GetProperties()[0]) << "copies, not the same objects";
  // The edits touch one entry in each of two lists and empty the third; if any pointer were
  // shared, the source checks below would see the change.
  clone->GetProperties()[0]->SetName("edited");
  clone->GetDrawingDimensions()[0]->SetScale(500);
  clone->EraseCategories();
  EXPECT_EQ(source.GetProperties()[0]->GetName(), "Earth pressures drawing");
  EXPECT_EQ(source.GetDrawingDimensions()[0]->GetScale(), 100);
  EXPECT_EQ(source.GetCategories().size(), 1u);

  // Assignment replaces everything; assigning to itself keeps everything.
  IDEPrintInfo target;
  FillStoredLayout(target);
  // The target already holds two ranges, so a copy that appended would give eight instead of six.
  target.Copy(source);
  EXPECT_EQ(Names(target), Names(source));
  EXPECT_EQ(target.GetDrawingDimensions().size(), 6u);
  target = target;
  EXPECT_EQ(Names(target), Names(source));
  EXPECT_EQ(target.GetScenarios().size(), 2u);
  // The scenario pointers are shared but the lists are not, so removing from one leaves the other
  // whole.
  target.RemoveScenario(&s1);
  EXPECT_FALSE(target.HasScenario(&s1));
  EXPECT_TRUE(source.HasScenario(&s1));
}

TEST_F(PrintSettingsTest, DrawingRangePastTheListIsRangeZero) {
  IDEPrintInfo info;
  EXPECT_EQ(info.DrawingRange(3), DrawingDimensions()) << "no ranges: the default range";
  FillStoredLayout(info);
  // Comparing addresses shows that the list's own range is returned, not a copy. With two ranges,
  // index 1 is the last valid one; 2 and 19 both fall back to range 0.
  EXPECT_EQ(&info.DrawingRange(1), info.GetDrawingDimensions()[1]);
  EXPECT_EQ(&info.DrawingRange(2), info.GetDrawingDimensions()[0]);
  EXPECT_EQ(&info.DrawingRange(19), info.GetDrawingDimensions()[0]);
}

TEST_F(PrintSettingsTest, FindPropTakesTheProgramsTextAndTheLastMatch) {
  TApplication app("Test", AppTestDLL::Instance());
  IDEPrintInfo info;
  Category c("Drawing overlays");
  info.GetProperties().push_back(new DrawingOverlayProps(c, "Earth pressures drawing", true, Scale(1.0)));
  info.GetProperties().push_back(new DrawingItemProps(c, "Rulers", true));
  info.GetProperties().push_back(new DrawingOverlayProps(c, "Earth pressures drawing", true, Scale(2.0)));
  // The look-up goes by text number. Entries 0 and 2 both carry this text, and the later one is
  // expected.
  EXPECT_EQ(&info.FindProp(19201), info.GetProperties()[2]);
  // The message names the wanted text, so the number was resolved and only the property is
  // missing.
  EXPECT_EQ(ThrownMessage<TXOwl>([&] { info.FindProp(19204); }),
            "Cannot find the layout property: Displacements drawing");
}

TEST_F(PrintSettingsTest, LayoutFileRoundTripKeepsClassesAndOrder) {
  IDEPrintInfo written;
  FillStoredLayout(written);
  written.SaveProperties();
  ASSERT_TRUE(std::filesystem::is_regular_file(Path("layouts/_default.qzp")));
  EXPECT_EQ(written.LayoutPath(), Path("layouts/_default.qzp"));

  FactorySettings read;  // its factory adds what the file lacks
  read.LoadProperties();
  EXPECT_EQ(read.factoryCalls, 0) << "the file was read";
  ASSERT_EQ(read.GetCategories().size(), 2u);
  EXPECT_EQ(read.GetCategories()[0]->GetName(), "Drawing items");
  // Entries are matched by name: the stored overlay keeps its place and is not doubled, and the
  // missing one goes to the end.
  EXPECT_EQ(Names(read), (std::vector<std::string>{"Rulers", "Earth pressures drawing (overlay)",
                                                   "Displacements drawing (overlay)"}))
      << "the factory's missing overlay is added, the stored one kept";
  EXPECT_FALSE(read.GetProperties()[0]->IsShown());
  // The cast to a reference throws if the overlay came back as a plain item, and the value tells
  // the stored 2e-05 from the factory's 5e-05.
  EXPECT_DOUBLE_EQ(dynamic_cast<DrawingOverlayProps &>(*read.GetProperties()[1]).GetScale().Value(), 2e-05);
  ASSERT_EQ(read.GetDrawingDimensions().size(), 6u) << "ranges appended up to the factory's six";
  EXPECT_EQ(*read.GetDrawingDimensions()[0], *written.GetDrawingDimensions()[0]);
  EXPECT_EQ(*read.GetDrawingDimensions()[1], DrawingDimensions());
  // Ranges 0 and 1 come from the file, 2 to 5 from the factory at 1:100.
  EXPECT_EQ(read.GetDrawingDimensions()[5]->GetScale(), 100);

  // Saved again with less: the file holds only the new lists.
  written.EraseProperties();
  written.SaveProperties();
  // Read with the base class, because FactorySettings would add its overlays again and hide what
  // the file holds.
  IDEPrintInfo plain;
  plain.LoadProperties();
  EXPECT_TRUE(plain.GetProperties().empty());
  EXPECT_EQ(plain.GetCategories().size(), 2u);
}

TEST_F(PrintSettingsTest, ZeroCountsAndMissingFiles) {
  // Three zero counts: the workspace's settings read three empty lists; a
  // program's settings complete them from their factory layout.
  omemstream os;
  // One count each for categories, item settings and ranges, 12 bytes in all.
  for (int i = 0; i < 3; ++i) os.writeWord32(0);
  std::filesystem::create_directories(Path("layouts"));
  Spit(Path("layouts/_default.qzp"), os.Buffer());
  IDEPrintInfo plain;
  // Filled beforehand, so empty lists afterwards prove that the read replaced the old entries.
  FillStoredLayout(plain);
  plain.LoadProperties();
  EXPECT_TRUE(plain.GetCategories().empty() && plain.GetProperties().empty() && plain.GetDrawingDimensions().empty());
  FactorySettings completed;
  completed.LoadProperties();
  EXPECT_EQ(completed.factoryCalls, 0) << "read from the file, not replaced by the factory layout";
  EXPECT_EQ(Names(completed), (std::vector<std::string>{"Earth pressures drawing (overlay)", "Displacements drawing (overlay)"}));
  EXPECT_EQ(completed.GetDrawingDimensions().size(), 6u);

  std::filesystem::remove(Path("layouts/_default.qzp"));
  FactorySettings missing;
  // The old entries, Rulers among them, must disappear; the factory layout replaces them and is
  // not merged in.
  FillStoredLayout(missing);
  missing.LoadProperties();
  EXPECT_EQ(Names(missing), Names(completed)) << "no file: the factory layout";
}

TEST_F(PrintSettingsTest, EveryCutOrDamagedFileGivesTheFactoryLayoutWhole) {
  IDEPrintInfo written;
  FillStoredLayout(written);
  const std::string good = LayoutBytes(written);
  std::filesystem::create_directories(Path("layouts"));
  FactorySettings factory;
  factory.LoadDefaultProperties();
  // Starts with an empty file and stops one byte short of the whole, since the full length is
  // valid.
  for (std::size_t n = 0; n < good.size(); ++n) {
    Spit(Path("layouts/_default.qzp"), good.substr(0, n));
    FactorySettings info;
    FillStoredLayout(info);
    info.LoadProperties();
    ASSERT_EQ(Names(info), Names(factory)) << "cut at " << n;
    // One category means the factory layout; the stored one has two, so a partly read or untouched
    // object would fail here.
    ASSERT_EQ(info.GetCategories().size(), 1u) << "cut at " << n;
    ASSERT_EQ(info.GetDrawingDimensions().size(), 6u) << "cut at " << n;
  }
  // Read in place, a damaged stream throws and leaves the lists as they were.
  ExpectHostileStreamsRefused(good, [&](const std::string &bytes) {
    IDEPrintInfo info;
    FillStoredLayout(info);
    const std::string before = LayoutBytes(info);
    imemstream in(bytes);
    try {
      info.ReadLayout(in);
    } catch (const TXStreamError &) {
      EXPECT_EQ(LayoutBytes(info), before);
      // Passed on so that the surrounding check still sees the refusal after the lists have been
      // compared.
      throw;
    }
  });
}

TEST_F(PrintSettingsTest, NullForeignRepeatedOrTrailingRecordsAreDamage) {
  Category c("Drawing overlays");
  DrawingDimensions range;
  struct Case {
    const char *what;
    std::function<void(opstream &)> write;
  };
  // A layout is three lists in a row, categories, item settings and ranges, each a 32-bit count
  // followed by that many object pointers. Each case breaks one rule of this form; the trailing
  // byte, for example, follows an otherwise complete layout, so the reader has to check that the
  // stream ends there.
  const Case cases[] = {
      {"null category", [&](opstream &o) { o.writeWord32(1); o.writeObjectPointer(nullptr); o.writeWord32(0); o.writeWord32(0); }},
      {"range among the categories",
       [&](opstream &o) { o.writeWord32(1); o.writeObjectPointer(&range); o.writeWord32(0); o.writeWord32(0); }},
      {"a range twice, the second a reference",
       [&](opstream &o) { o.writeWord32(0); o.writeWord32(0); o.writeWord32(2); o.writeObjectPointer(&range); o.writeObjectPointer(&range); }},
      {"bytes after the ranges",
       [&](opstream &o) { o.writeWord32(1); o.writeObjectPointer(&c); o.writeWord32(0); o.writeWord32(0); o.writeByte(0); }},
      {"a count past the stream", [&](opstream &o) { o.writeWord32(1000000); }},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(k.what);
    omemstream os;
    k.write(os);
    IDEPrintInfo info;
    FillStoredLayout(info);
    imemstream in(os.Buffer());
    EXPECT_THROW(info.ReadLayout(in), TXStreamError);
    // The two categories come from FillStoredLayout; a reader that erased its lists before
    // checking the stream would show fewer.
    EXPECT_EQ(info.GetCategories().size(), 2u) << "nothing replaced";
  }
}

TEST_F(PrintSettingsTest, AFailedSaveIsReportedAndLeavesTheOldFile) {
  IDEPrintInfo written;
  FillStoredLayout(written);
  written.SaveProperties();
  const std::string before = Slurp(Path("layouts/_default.qzp"));
  // The layout folder cannot take the temporary file.
  std::filesystem::permissions(Path("layouts"), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const bool writable = ::access(Path("layouts").c_str(), W_OK) == 0;  // root writes anyway
  // Makes the new layout differ from the saved one, so the byte comparison would notice an
  // overwritten file.
  written.EraseProperties();
  if (!writable) {
    const std::string message = ThrownMessage<TXOwl>([&] { written.SaveProperties(); });
    // Only the start of the message is compared, as the rest depends on the failure.
    EXPECT_EQ(message.rfind("Cannot save layout print properties: ", 0), 0u) << message;
    EXPECT_EQ(Slurp(Path("layouts/_default.qzp")), before);
  }
  // Restored so that the folder can be written to and cleaned up again.
  std::filesystem::permissions(Path("layouts"), std::filesystem::perms::owner_all);
  // A folder where the file should be.
  IDEPrintInfo::SetLayoutFolder(Path("other"));
  // A directory of that name cannot be replaced by a file, so this failure also occurs when the
  // tests run as root.
  std::filesystem::create_directories(Path("other/_default.qzp"));
  EXPECT_EQ(ThrownMessage<TXOwl>([&] { written.SaveProperties(); }).rfind("Cannot save layout print properties", 0), 0u);
}

TEST_F(PrintSettingsTest, TheDocumentDropsTheScenariosItDeletes) {
  auto *settings = new IDEPrintInfo;
  TestDoc doc;
  doc.SetPrintInfo(*settings);
  auto *s1 = new TestScenario("Stage 1");
  auto *s2 = new TestScenario("Stage 2");
  doc.Add(s1);
  doc.Add(s2);
  settings->AddScenario(s1);
  settings->AddScenario(s2);
  // Set before Delete, so that a question put to the user is answered with yes.
  prompter.answer = IDYES;
  ASSERT_TRUE(doc.Delete(s1));
  // The settings hold bare pointers, so a deleted scenario left in the list would dangle.
  EXPECT_EQ(settings->GetScenarios(), (std::list<const Scenario *>{s2}));
  doc.ClearObjects();
  EXPECT_TRUE(settings->GetScenarios().empty());
}

}  // namespace
