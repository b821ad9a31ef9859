/*
 * Drives the dialog in which a user picks a design standard and checks what the factory returns.
 * Each test fills a factory with prototypes, registers a handler with WhenOpen and only then calls
 * CreateStandard, which opens the dialog and so runs the handler. The handler selects an entry and
 * presses a button; the result is a clone owned by the caller, or null. Messages shown on the way
 * collect in prompter.boxes.
 */
#include <string>

#include "bs8002.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "qvndll.h"
#include "stdfactorydlg.h"
#include "stduitest.h"

namespace {

// Initialised before main, so the environment is registered before any test runs. GoogleTest takes
// ownership of it.
const auto *environment = ::testing::AddGlobalTestEnvironment(new SiteUiEnvironment);

using Dlg = DesignStandardFactory::SelectionDlg;

// Takes kPa and stores Pa, so 12 becomes 12e3. The surcharge tells apart two objects of the same
// type.
Kestmoor *KestmoorWith(double kPa) {
  auto *k = new Kestmoor;
  k->MinSurcharge(Pressure_t(kPa * 1e3));
  return k;
}

class FactoryUiTest : public StandardUiTest {};

TEST_F(FactoryUiTest, TheListShowsThePrototypesAndOkClonesTheChosenOne) {
  DesignStandardFactory f;
  f.AddPrototype(new CP2);
  f.AddPrototype(new BS8002Amd0);
  WhenOpen<Dlg>([](Dlg &d) {
    OwnListBox *list = d.ListBox();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetData(0)->text, CP2().Type());
    EXPECT_EQ(list->GetData(1)->text, BS8002Amd0().Type());
    EXPECT_EQ(list->GetData(1)->pictureIndex, BS8002Amd0().PictureNumber());
    EXPECT_EQ(list->GetSelIndex(), 0);
    ASSERT_TRUE(list->GetPicture());
    EXPECT_EQ(list->GetPicture()->Width(), 240);
    EXPECT_EQ(OwnListBox::CellCount(list->GetPicture()), 12);
    EXPECT_EQ(d.GetHelpTopic(), 60u);
    EXPECT_EQ(d.GetCaption(), "Create Design Standard");
    list->SetSelIndex(1);
    StandardUiTest::Press(d, IDOK);
  });
  std::unique_ptr<DesignStandard> made(f.CreateStandard(nullptr));
  ASSERT_TRUE(made);
  EXPECT_TRUE(dynamic_cast<BS8002Amd0 *>(made.get()));
  // The result must not be one of the prototypes, which stay with the factory.
  for (const DesignStandard *p : f.Prototypes()) EXPECT_NE(p, made.get());
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(FactoryUiTest, OfTwoPrototypesWithTheSameTextTheFirstIsCloned) {
  DesignStandardFactory f;
  f.AddPrototype(KestmoorWith(12));
  f.AddPrototype(KestmoorWith(18));
  WhenOpen<Dlg>([](Dlg &d) {
    d.ListBox()->SetSelIndex(1);
    StandardUiTest::Press(d, IDOK);
  });
  std::unique_ptr<DesignStandard> made(f.CreateStandard(nullptr));
  ASSERT_TRUE(made);
  // The second entry was selected, yet 12 and not 18 kPa comes back: the choice is looked up by
  // its text, and the first match wins.
  EXPECT_DOUBLE_EQ(made->MinSurcharge().Value(), 12e3);
}

TEST_F(FactoryUiTest, AnEmptyFactoryConfirmsWithMessage71AndMakesNothing) {
  DesignStandardFactory f;
  WhenOpen<Dlg>([](Dlg &d) {
    EXPECT_EQ(d.ListBox()->GetCount(), 0);
    StandardUiTest::Press(d, IDOK);
  });
  EXPECT_EQ(f.CreateStandard(nullptr), nullptr);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, QVNDLL::Instance()->LoadString(71));
}

TEST_F(FactoryUiTest, CancelMakesNothingAndLeavesThePrototypes) {
  DesignStandardFactory f;
  Kestmoor *k = KestmoorWith(15);
  f.AddPrototype(k);
  WhenOpen<Dlg>([](Dlg &d) { StandardUiTest::Press(d, IDCANCEL); });
  EXPECT_EQ(f.CreateStandard(nullptr), nullptr);
  ASSERT_EQ(f.Prototypes().size(), 1u);
  EXPECT_EQ(f.Prototypes().front(), k);
  EXPECT_DOUBLE_EQ(k->MinSurcharge().Value(), 15e3);
  EXPECT_TRUE(prompter.boxes.empty());
}

// A standard whose type text is longer than the 63 characters a list
// entry was once cut to.
class LongNamed : public CP2 {
 public:
  // Needed because the factory clones: the inherited Clone would return a plain CP2.
  DesignStandard *Clone() const override { return new LongNamed(*this); }
  // 70 + 9 = 79 characters, of which the first 70 are alike.
  std::string Type() const override { return std::string(70, 'x') + " standard"; }
};

TEST_F(FactoryUiTest, ALongTypeTextIsMatchedWhole) {
  DesignStandardFactory f;
  f.AddPrototype(new CP2);
  f.AddPrototype(new LongNamed);
  WhenOpen<Dlg>([](Dlg &d) {
    d.ListBox()->SetSelIndex(1);
    StandardUiTest::Press(d, IDOK);
  });
  std::unique_ptr<DesignStandard> made(f.CreateStandard(nullptr));
  ASSERT_TRUE(made);
  EXPECT_TRUE(dynamic_cast<LongNamed *>(made.get()));
  EXPECT_TRUE(prompter.boxes.empty());
}

}  // namespace
