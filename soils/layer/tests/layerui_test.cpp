// The layer's sheet and the coefficient method choosers it uses, run
// offscreen with the scripted prompter.
#include <gtest/gtest.h>

#include <QWidget>

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "coeffcombo.h"
#include "coefftables.h"
#include "dialog.h"
#include "layerdll.h"
#include "layerui.h"
#include "limitingcoeffs.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "settings_fixture.h"
#include "sheet_testing.h"
#include "soiltypes.h"

namespace {

using Length = Layer::Length;
using Ratio = Layer::Ratio;
using V = std::vector<std::string>;
// Both the application object and SaveDefaults get this key, so the defaults test stores its
// values where the sheet later looks for them.
const char kKey[] = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// Returns the texts in list order, so one comparison checks wording, count and order together.
V Items(const TComboBox &box) {
  V v;
  for (int i = 0; i < box.GetCount(); ++i) v.push_back(box.GetItemText(i));
  return v;
}

// ---- choosers, on the combo boxes of the layer's Coefficients template

class ChooserTest : public ::testing::Test {
 protected:
  // The limiting chooser on control 400, the at-rest one on 450.
  struct Host : TDialog {
    // With flags set the two choosers are built like the layer's own page; without it they hold
    // the built-in methods alone, which gives the tests a list that has no entry standing for
    // null.
    Host(bool flags) : TDialog(nullptr, 1012, LayerDLL::Instance()) {
      limiting = new LimitingCoeffsComboBox(this, 400, 0);
      atRest = new AtRestCoeffsComboBox(this, 450, 0);
      if (flags) {
        // The standard entry is requested before the custom one, yet the lists checked below show
        // it last: its place does not follow the order of these calls.
        limiting->AddStandardEntry();
        limiting->AddCustom();
        atRest->AddStandardEntry();
        atRest->AddCustom();
      }
    }
    LimitingCoeffsComboBox *limiting;
    AtRestCoeffsComboBox *atRest;
  };
  TScriptedPrompter prompter;
};

TEST_F(ChooserTest, ItemsInOrderAndTheStandardEntry) {
  Host layerPage(true), standardsPage(false);
  layerPage.Create();
  standardsPage.Create();
  EXPECT_EQ(Items(*layerPage.limiting), (V{"Caquot & Kerisel", "Coulomb", "Kerisel & Absi", "Packshaw", "Rankine",
                                           "Custom coefficients", "As specified in design standard"}));
  EXPECT_EQ(Items(*standardsPage.limiting), (V{"Caquot & Kerisel", "Coulomb", "Kerisel & Absi", "Packshaw", "Rankine"}));
  EXPECT_EQ(Items(*layerPage.atRest), (V{"Jaky", "Meyerhof", "Custom coefficients", "As specified in design standard"}));
  // Null: the standard entry where there is one, else no change.
  layerPage.limiting->SetSelObject(nullptr);
  // The five methods take indexes 0 to 4, custom coefficients 5 and the standard entry 6.
  EXPECT_EQ(layerPage.limiting->GetSelIndex(), 6);
  // A null object stands for the standard entry. The Coefficients page passes this null on to the
  // layer, which then has no method of its own.
  EXPECT_EQ(layerPage.limiting->GetSelObject(), nullptr);
  // Packshaw is chosen first so that "no change" can be told from a reset to the first item or to
  // none.
  standardsPage.limiting->SetSelIndex(3);
  standardsPage.limiting->SetSelObject(nullptr);
  EXPECT_EQ(standardsPage.limiting->GetSelIndex(), 3);
  standardsPage.limiting->SetSelIndex(-1);
  EXPECT_EQ(standardsPage.limiting->GetSelObject(), nullptr);
  // Coulomb is not taken for "Caquot & Kerisel", though that method
  // derives from it; custom coefficients find their item.
  Coulomb coulomb;
  // "Caquot & Kerisel" stands first in the list and its prototype is also a Coulomb, so a search
  // by a plain cast would stop at index 0. The match has to be on the exact type.
  layerPage.limiting->SetSelObject(&coulomb);
  EXPECT_EQ(layerPage.limiting->GetItemText(layerPage.limiting->GetSelIndex()), "Coulomb");
  CustomCoeffs custom;
  layerPage.limiting->SetSelObject(&custom);
  EXPECT_EQ(layerPage.limiting->GetSelIndex(), 5);
  // The same prototype twice; clones are objects of their own.
  layerPage.limiting->SetSelObject(&coulomb);
  // The chooser keeps ownership of this prototype; just the clones below are put into smart
  // pointers and freed here.
  LimitingCoeffs *p1 = layerPage.limiting->GetSelObject();
  ASSERT_NE(p1, nullptr);
  EXPECT_EQ(p1, layerPage.limiting->GetSelObject());
  EXPECT_NE(dynamic_cast<Coulomb *>(p1), nullptr);
  EXPECT_EQ(dynamic_cast<CaquotKerisel *>(p1), nullptr);
  std::unique_ptr<LimitingCoeffs> c1(p1->Clone()), c2(p1->Clone());
  EXPECT_NE(c1.get(), c2.get());
  EXPECT_NE(c1.get(), p1);
  // A fresh custom at-rest method has K0 = 15.
  layerPage.atRest->SetSelIndex(2);
  // Index 2 is the custom entry, after Jaky and Meyerhof.
  auto *k0 = dynamic_cast<CustomK0 *>(layerPage.atRest->GetSelObject());
  ASSERT_NE(k0, nullptr);
  EXPECT_EQ(k0->K0().Value(), 15.0);
  layerPage.Destroy();
  standardsPage.Destroy();
  // The prototypes go with the choosers (the sanitizer build checks).
}

// ---- the layer's sheet

class LayerSheetTest : public SettingsTest {
 protected:
  // The base fixture is set up before the application object is built, and TearDown undoes the two
  // in reverse order.
  void SetUp() override {
    SettingsTest::SetUp();
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp",
                                           QVNDLL::Instance());
  }
  void TearDown() override {
    app.reset();
    SettingsTest::TearDown();
  }
  // Runs the sheet on the layer with the fixture's datum and objects. The callback gets the sheet
  // and acts as the user; the result is the button that closed it, such as IDOK.
  int Edit(Layer &layer, std::function<void(Layer::UI &)> check) {
    return EditWith<Layer::UI>(layer, datum, objects, true, check);
  }

  // Message boxes end up in its list, where a test can count them and read their texts.
  TScriptedPrompter prompter;
  std::unique_ptr<QVNApplication> app;
  Sand sand1{"Sand 1"}, sand2{"Sand 2"};
  Clay clay{"Clay"};
  DrainedLayer drained{"D", Length(2.0), Angle(0.0), Ratio(1.0), &sand2};
  UndrainedLayer undrained{"U", Length(3.0), Angle(0.0), Ratio(1.0), &clay};
  // The order counts: the layers are skipped and the soils offered become Sand 1, Clay, Sand 2, so
  // the drained layer's Sand 2 has index 2. The list takes the addresses of the members above and
  // is declared after them.
  std::list<EngineeringObject *> objects{&sand1, &clay, &drained, &sand2, &undrained};
  Length datum{0.0};
};

TEST_F(LayerSheetTest, TabsAndTheSoilsOffered) {
  Edit(undrained, [&](Layer::UI &s) {
    V tabs;
    for (int i = 0; i < s.GetEntryCount(); ++i) tabs.push_back(s.GetTabs()->GetTabText(i));
    // SetupMiddlePages supplies the three tabs from Properties to Coefficients; the others belong
    // to the standard object sheet.
    EXPECT_EQ(tabs, (V{"General", "Properties", "Tension Crack", "Coefficients", "Notes", "Defaults"}));
    EXPECT_EQ(s.GetHelpTopic(), 26u);
    // An undrained layer is offered cohesive soils alone, so both sands are missing.
    EXPECT_EQ(Items(*s.GetPropertiesPage()->Soils()), (V{"Clay"}));
    for (const std::string &f : GrabEveryPage(s, "layer")) RecordProperty("screenshot", f);
  });
  Edit(drained, [&](Layer::UI &s) {
    auto &p = *s.GetPropertiesPage();
    EXPECT_EQ(Items(*p.Soils()), (V{"Sand 1", "Clay", "Sand 2"}));
    EXPECT_EQ(p.Soils()->GetSelIndex(), 2);
    EXPECT_EQ(p.ThicknessEdit()->GetNumber().Value(), 2.0);
    p.Soils()->SetSelIndex(1);
    p.ThicknessEdit()->SetNumber(Length(2.5));
    // A negative dip is valid, since the allowed range is symmetrical about zero.
    p.DipEdit()->SetNumber(-4.0);
    p.OCREdit()->SetNumber(Ratio(1.5));
    p.RigidBox()->Check();
    Press(s, IDOK);
  });
  EXPECT_EQ(drained.GetSoil(), &clay);
  EXPECT_EQ(drained.Thickness().Value(), 2.5);
  // The dip passes through an Angle on its way, hence the tolerance; the other values must come
  // back exactly.
  EXPECT_NEAR(drained.Dip().Degrees(), -4.0, 1e-12);
  EXPECT_EQ(drained.OCR().Value(), 1.5);
  EXPECT_TRUE(drained.IsRigid());
}

TEST_F(LayerSheetTest, WithoutSoilsTheListIsDisabledAndOkLeavesNoSoil) {
  // The layer still refers to Sand 2, but the sheet is given no soil at all. Nothing can be
  // selected, and saving therefore clears the soil instead of keeping the old one.
  std::list<EngineeringObject *> none{&drained};
  int r = EditWith<Layer::UI>(drained, datum, none, true, [&](Layer::UI &s) {
    EXPECT_FALSE(s.GetPropertiesPage()->Soils()->GetHandle()->isEnabled());
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_TRUE(prompter.boxes.empty());
  EXPECT_FALSE(drained.HasSoil());
}

TEST_F(LayerSheetTest, CustomCoefficientsAndTheirRanges) {
  drained.SetLimitingCoeffs(new Coulomb);
  int r = Edit(drained, [&](Layer::UI &s) {
    s.SelectTab(3);
    auto &p = *s.GetCoefficientsPage();
    EXPECT_EQ(p.Chooser()->GetItemText(p.Chooser()->GetSelIndex()), "Coulomb");
    EXPECT_TRUE(p.Edit(0)->GetHandle()->isHidden());
    // The selection alone gives the layer its new method; OK has not been pressed when the next
    // line looks at it.
    p.Chooser()->SetSelIndex(5);
    ASSERT_NE(dynamic_cast<CustomCoeffs *>(s.GetLayer().GetLimitingCoeffs()), nullptr);
    V shown;
    for (int i = 0; i < 4; ++i) {
      EXPECT_FALSE(p.Edit(i)->GetHandle()->isHidden()) << i;
      shown.push_back(p.Edit(i)->GetText());
    }
    // These are the values of a default CustomCoeffs in the order Ka, Kac, Kp, Kpc. The page put
    // them into the hidden edits at set-up, because the layer then had Coulomb.
    EXPECT_EQ(shown, (V{"3", "0", "1", "0"}));
    for (const std::string &f : GrabEveryPage(s, "layer-custom")) RecordProperty("screenshot", f);
    // Zero is the excluded lower bound of Ka, so the edit refuses it and reports the range in a
    // box.
    p.Edit(0)->SetText("0");
    EXPECT_FALSE(p.Edit(0)->IsValid(true));
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Ka must be > 0 and <= 3");
    p.Edit(0)->SetText("0.35");
    // 15 is the upper bound of Kp, and it is included.
    p.Edit(2)->SetText("15");
    EXPECT_TRUE(p.Edit(2)->IsValid(true));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  auto *custom = dynamic_cast<CustomCoeffs *>(drained.GetLimitingCoeffs());
  ASSERT_NE(custom, nullptr);
  EXPECT_EQ(custom->Ka().Value(), 0.35);
  EXPECT_EQ(custom->Kp().Value(), 15.0);
  // Rankine hides the edits; the standard entry leaves the layer without
  // a method of its own.
  Edit(drained, [&](Layer::UI &s) {
    auto &p = *s.GetCoefficientsPage();
    p.Chooser()->SetSelIndex(4);
    EXPECT_NE(dynamic_cast<Rankine *>(s.GetLayer().GetLimitingCoeffs()), nullptr);
    EXPECT_TRUE(p.Edit(1)->GetHandle()->isHidden());
    // Index 6 is the standard entry, whose null object removes the Rankine method set a moment
    // ago.
    p.Chooser()->SetSelIndex(6);
    Press(s, IDOK);
  });
  EXPECT_FALSE(drained.HasLimitingCoeffs());
}

TEST_F(LayerSheetTest, TensionCrackStates) {
  undrained.SetCrack(Layer::Flooded);
  Edit(undrained, [&](Layer::UI &s) {
    auto &p = *s.GetTensionCrackPage();
    EXPECT_EQ(p.Button(3)->GetCheck(), 1);
    // SaveData takes the first checked button among 0 to 2 and falls back on 3. With button 2
    // checked it stops at 2, which is Wet.
    p.Button(3)->Uncheck();
    p.Button(2)->Check();
    Press(s, IDOK);
  });
  EXPECT_EQ(undrained.Crack(), Layer::Wet);
}

TEST_F(LayerSheetTest, DefaultsShowTheRegistryThicknessAndKeepTheSoil) {
  // The stored layer has another thickness and no soil, so the test can tell that the thickness is
  // taken over and the soil is not.
  DrainedLayer stored{"S", Length(4.0), Angle(0.0), Ratio(1.0), nullptr};
  stored.SaveDefaults(kKey, false);
  Edit(drained, [&](Layer::UI &s) {
    // The Properties page is brought up first, as its LoadDefaults is the one under test.
    s.SelectTab(1);
    auto &p = *s.GetPropertiesPage();
    Press(s, 10);
    EXPECT_EQ(p.ThicknessEdit()->GetNumber().Value(), 4.0);
    EXPECT_EQ(p.Soils()->GetSelIndex(), 2);
    Press(s, IDOK);
  });
  // The press on the defaults button changed the fields only; the layer got its 4 m when OK saved
  // the page.
  EXPECT_EQ(drained.Thickness().Value(), 4.0);
  EXPECT_EQ(drained.GetSoil(), &sand2);
}

}  // namespace
