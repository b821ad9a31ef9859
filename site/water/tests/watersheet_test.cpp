// The water tables' property sheets, run offscreen with the scripted
// prompter.
#include <memory>

#include "sitesheets.h"
#include "unitbuddy.h"
#include "waterui.h"

namespace {

// Registered while the program's statics are initialised, so the environment is in place before a
// test runs. The framework takes ownership of the object; the variable exists only to hold the
// call at namespace scope and must not be deleted.
const auto *environment = ::testing::AddGlobalTestEnvironment(new SiteUiEnvironment);

using Length = WaterTable::Length;
using Pressure = WaterTable::Pressure;
using UnitWeight = WaterTable::UnitWeight;
Length m(double v) { return Length(v); }

class WaterSheetTest : public SiteSheetTest {};

using Tabs_ = std::vector<std::string>;
// The lists are compared whole, so a missing, extra or moved tab fails. Order matters to the tests
// below as well: they select tabs by zero-based index, where 1 is Properties and 2 is Tides in the
// tidal list.
const Tabs_ kPlain{"General", "Properties", "Notes", "Defaults"};
const Tabs_ kGround{"General", "Properties", "Connectivity", "Notes", "Defaults"};
const Tabs_ kTidal{"General", "Properties", "Tides", "Notes", "Defaults"};

}  // namespace

// Opens every kind through the common sheet type, so the tab list shows which derived sheet the
// table really made. An untouched sheet must also close on OK without a message, which means that
// the values a new table shows pass their own page checks.
TEST_F(WaterSheetTest, TheTabsOfEveryKind) {
  struct Case {
    std::unique_ptr<WaterTable> table;
    Tabs_ tabs;
    const char *shot;  // the sheet class's screenshots
  };
  Case cases[] = {
      {std::make_unique<HydrostaticWaterTable>("Hydrostatic"), kGround, "water-ground"},
      {std::make_unique<ConstantWaterTable>("Constant"), kGround, nullptr},
      {std::make_unique<LinearSeepageWaterTable>("Seepage"), kGround, nullptr},
      {std::make_unique<HydrodynamicWaterTable>("Hydrodynamic"), kGround, "water-hydrodynamic"},
      {std::make_unique<InvertedWaterTable>("Inverted"), kGround, "water-inverted"},
      {std::make_unique<DryWaterTable>("Dry"), kPlain, nullptr},
      {std::make_unique<StandingWaterTable>("Standing"), kPlain, "water-standing"},
      {std::make_unique<TidalWaterTable>("Tidal"), kTidal, "water-tidal"},
  };
  for (Case &c : cases) {
    // The list is replaced for each case and holds a bare pointer; the case keeps ownership of the
    // table.
    objects = {c.table.get()};
    int r = EditWith<WaterTable::UI>(*c.table, [&](WaterTable::UI &s) {
      EXPECT_EQ(Tabs(s), c.tabs) << c.table->Type();
      EXPECT_EQ(s.GetHelpTopic(), 56u);
      EXPECT_EQ(s.GetCaption(), "Properties of " + c.table->Name());
      if (c.shot) ShootEveryPage(s, c.shot);
      Press(s, IDOK);
    });
    EXPECT_EQ(r, IDOK) << c.table->Type();
    // The streamed text is evaluated only when the expectation fails, so boxes[0] is read only
    // when there is at least one box.
    EXPECT_TRUE(prompter.boxes.empty()) << c.table->Type() << ": " << prompter.boxes[0].text;
  }
}

// The hydrostatic gradient follows from the density and can only be looked at, while the
// hydrodynamic and inverted kinds let it be typed, each with its own sign.
TEST_F(WaterSheetTest, TheGradientIsShownReadOnlyUnlessTheKindEditsIt) {
  HydrostaticWaterTable h("h", m(2), true, Pressure(0), WaterTable::DensityQ(1050));
  objects = {&h};
  EditWith<GroundWaterTable::UI>(h, [&](GroundWaterTable::UI &s) {
    auto *page = s.GetPropertiesPage();
    // 1050 kg/m^3 x 9.80665 m/s^2 = 10 296.98 N/m^3.
    EXPECT_EQ(page->GetGradientEdit()->GetText(), "10.297");
    EXPECT_FALSE(page->GetGradientEdit()->IsWindowEnabled());
    // Only the edit is greyed. Its unit chooser stays live, so the figure can still be read in
    // another unit.
    EXPECT_TRUE(page->GetDlgItem(622)->isEnabled());
    // Its unit chooser still converts the display: 1 lbf/ft^3 = 157.0875 N/m^3.
    auto *units = dynamic_cast<UnitBuddy *>(page->ChildWithId(622));
    ASSERT_NE(units, nullptr);
    // The qualified call runs the combo box's own version even if UnitBuddy declares one of the
    // same name.
    units->TComboBox::SetSelIndex(units->FindExactString("lbf/ft^3", -1));
    EXPECT_EQ(page->GetGradientEdit()->GetText(), "65.5494");
    EXPECT_EQ(page->GetTooltip()->TextFor(page->GetDlgItem(5020)), "The depth of the water table below ground level");
    EXPECT_EQ(page->GetTooltip()->TextFor(page->GetDlgItem(620)),
              "The rate at which the pore water pressure increases with depth");
    // Any depth passes the page; the setter decides.
    page->GetDepthEdit()->SetText("-3");
    EXPECT_TRUE(page->GetDepthEdit()->IsValid(false));
    Press(s, IDOK);
  });
  // OK stored the depth typed on the page. The density is as it was, because this page writes
  // nothing but the depth.
  EXPECT_EQ(h.Depth().Value(), -3.0);
  EXPECT_EQ(h.Density().Value(), 1050.0);

  struct Case {
    std::unique_ptr<GroundWaterTable> table;
    const char *message;
    const char *good;
  };
  // The good values are typed in kPa/m and stored in N/m^3, so 7.5 must come back as 7500 and -7.5
  // as -7500.
  Case cases[] = {
      {std::make_unique<HydrodynamicWaterTable>("d"), "Gradient must be > 0 kPa/m", "7.5"},
      {std::make_unique<InvertedWaterTable>("i"), "Gradient must be < 0 kPa/m", "-7.5"},
  };
  for (Case &c : cases) {
    // Boxes pile up in the prompter; without this the second case would find the first one's
    // message and the count of 1 would fail.
    prompter.boxes.clear();
    objects = {c.table.get()};
    int r = EditWith<GroundWaterTable::UI>(*c.table, [&](GroundWaterTable::UI &s) {
      auto *gradient = s.GetPropertiesPage()->GetGradientEdit();
      EXPECT_TRUE(gradient->IsWindowEnabled());
      // Zero is the excluded end of both ranges. The first OK must leave the sheet open with one
      // message, and the second, after a good value, closes it.
      gradient->SetText("0");
      Press(s, IDOK);
      EXPECT_TRUE(s.IsWindow());
      // A failed ASSERT leaves only the lambda, not the test, so the checks after EditWith still
      // run.
      ASSERT_EQ(prompter.boxes.size(), 1u);
      EXPECT_EQ(prompter.boxes[0].text, c.message);
      gradient->SetText(c.good);
      Press(s, IDOK);
    });
    EXPECT_EQ(r, IDOK);
    EXPECT_DOUBLE_EQ(c.table->PressureGradient().Value(), std::stod(c.good) * 1000) << c.message;
  }
}

// Follows one table through three sheets: connected and then cleared, unconnected, and checked
// again. Each sheet starts from what the one before stored, so the order of the blocks matters.
TEST_F(WaterSheetTest, ConnectivityShowsZeroWhileConnectedAndStillAfterTheBoxIsCleared) {
  ConstantWaterTable c("c", m(1), true, Pressure(2500), WaterTable::def_density);
  objects = {&c};
  int r = EditWith<GroundWaterTable::UI>(c, [&](GroundWaterTable::UI &s) {
    auto *page = s.GetConnectivityPage();
    auto *ambient = page->GetAmbientEdit();
    EXPECT_EQ(page->GetConnectedBox()->GetCheck(), 1);
    EXPECT_EQ(ambient->GetText(), "0");
    // The edit, its label and its unit chooser are greyed and enabled together.
    for (int id : {840, 841, 842}) EXPECT_FALSE(page->GetDlgItem(id)->isEnabled()) << id;
    EXPECT_EQ(page->GetTooltip()->TextFor(page->GetDlgItem(830)),
              "Whether this water table is hydraulically connected to overlying water tables");
    page->GetConnectedBox()->Uncheck();
    // Setting a check box from code sends no click notification in Windows, so the handler is
    // called directly.
    page->BNClickedConnected();
    for (int id : {840, 841, 842}) EXPECT_TRUE(page->GetDlgItem(id)->isEnabled()) << id;
    // The stored 2500 Pa does not come back when the box is cleared.
    EXPECT_EQ(ambient->GetText(), "0");
    ambient->SetText("-1");
    // The range starts at 0 and includes it: -1 is refused and 0 is accepted.
    EXPECT_FALSE(ambient->IsValid(false));
    ambient->SetText("0");
    EXPECT_TRUE(ambient->IsValid(false));
    Press(s, IDOK);
  });
  // OK stores what the edit shows.
  EXPECT_EQ(r, IDOK);
  EXPECT_FALSE(c.IsConnected());
  EXPECT_EQ(c.AmbientPressure().Value(), 0.0);
  // An unconnected table shows its stored pressure.
  c.AmbientPressure(Pressure(2500));
  // 2500 Pa is shown as 2.5 kPa, and OK without a change must store the same 2500 Pa again.
  EditWith<GroundWaterTable::UI>(c, [&](GroundWaterTable::UI &s) {
    EXPECT_EQ(s.GetConnectivityPage()->GetAmbientEdit()->GetText(), "2.5");
    Press(s, IDOK);
  });
  EXPECT_EQ(c.AmbientPressure().Value(), 2500.0);
  // Checking the box keeps the stored pressure behind the 0 it shows.
  EditWith<GroundWaterTable::UI>(c, [&](GroundWaterTable::UI &s) {
    auto *page = s.GetConnectivityPage();
    page->GetConnectedBox()->Check();
    page->BNClickedConnected();
    EXPECT_EQ(page->GetAmbientEdit()->GetText(), "0");
    Press(s, IDOK);
  });
  EXPECT_TRUE(c.IsConnected());
  EXPECT_EQ(c.AmbientPressure().Value(), 2500.0);
}

TEST_F(WaterSheetTest, ARefusedAmbientPressureIsShownAndTheSheetClosesWithoutIt) {
  // Connected at first: the table is unconnected before its pressure is
  // offered, so the refusal leaves it unconnected with its old pressure.
  ConstantWaterTable c("c", m(1), true, Pressure(2500), WaterTable::def_density);
  objects = {&c};
  int r = EditWith<GroundWaterTable::UI>(c, [&](GroundWaterTable::UI &s) {
    auto *page = s.GetConnectivityPage();
    page->GetConnectedBox()->Uncheck();
    page->BNClickedConnected();
    auto *ambient = page->GetAmbientEdit();
    ambient->SetValidator(nullptr);  // past the page's check, to the setter's
    ambient->SetText("-5");
    // The typed -5 is in kPa and the setter works in Pa, hence the -5000 in the message. The sheet
    // closes in spite of the box.
    Press(s, IDOK);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Invalid input to GroundWaterTable::AmbientPressure: value = -5000");
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_FALSE(c.IsConnected());
  EXPECT_EQ(c.AmbientPressure().Value(), 2500.0);
}

TEST_F(WaterSheetTest, TidesAreShownInOrderAndAnOrderTheModelRefusesKeepsTheTab) {
  // Spring high stored below the mean (2 m), spring low above it: both
  // show the mean.
  TidalWaterTable t("t", m(2), m(2.5), m(1.5), m(2.5), m(1.5), WaterTable::def_density);
  objects = {&t};
  EditWith<TidalWaterTable::UI>(t, [&](TidalWaterTable::UI &s) {
    auto *page = s.GetTidesPage();
    // Before the tab is chosen the edit holds the stored 2.5. Selecting it limits spring high to
    // min(2.5, 2) = 2 and spring low to max(1.5, 2) = 2; the neap tides, 1.5 and 2.5, are in order
    // and stay.
    EXPECT_EQ(page->GetSpringHighEdit()->GetText(), "2.5");
    ASSERT_TRUE(s.SelectTab(2));
    EXPECT_EQ(page->GetSpringHighEdit()->GetText(), "2");
    EXPECT_EQ(page->GetNeapHighEdit()->GetText(), "1.5");
    EXPECT_EQ(page->GetNeapLowEdit()->GetText(), "2.5");
    EXPECT_EQ(page->GetSpringLowEdit()->GetText(), "2");
  });
  // A new tidal table has every level at 0 m; a neap high tide above the
  // spring high tide reaches the model, whose refusal keeps the tab.
  TidalWaterTable fresh("fresh");
  objects = {&fresh};
  int r = EditWith<TidalWaterTable::UI>(fresh, [&](TidalWaterTable::UI &s) {
    ASSERT_TRUE(s.SelectTab(2));
    auto *page = s.GetTidesPage();
    // Levels are depths, so a higher tide has the smaller number: -1 lies above the spring high
    // tide, still at 0.
    page->GetNeapHighEdit()->SetText("-1");
    EXPECT_FALSE(s.SelectTab(1));
    EXPECT_EQ(s.GetTabs()->GetSelected(), 2);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Invalid input: spring high tide below neap high tide");
    // In order: leaving writes the tides into the edited clone.
    page->GetSpringHighEdit()->SetText("-1.5");
    page->GetNeapLowEdit()->SetText("1");
    page->GetSpringLowEdit()->SetText("1.5");
    EXPECT_TRUE(s.SelectTab(1));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(fresh.SpringTide().High().Value(), -1.5);
  EXPECT_EQ(fresh.NeapTide().High().Value(), -1.0);
  EXPECT_EQ(fresh.NeapTide().Low().Value(), 1.0);
  EXPECT_EQ(fresh.SpringTide().Low().Value(), 1.5);
}

TEST_F(WaterSheetTest, DefaultsShowValuesOnlyAndCancelLeavesTheTable) {
  TidalWaterTable stored("d", m(3), m(2), m(2.5), m(3.5), m(4), WaterTable::def_density);
  // Writes the defaults that the sheet of the second table, t, reads back below.
  stored.SaveDefaults(AppKey, false);
  TidalWaterTable t("t");
  objects = {&t};
  int r = EditWith<TidalWaterTable::UI>(t, [&](TidalWaterTable::UI &s) {
    s.SelectTab(1);
    Press(s, 10);
    EXPECT_EQ(s.GetPropertiesPage()->GetDepthEdit()->GetText(), "3");
    s.SelectTab(2);
    // Pressed again after the tab change; the tides are checked only after this second press.
    Press(s, 10);
    auto *page = s.GetTidesPage();
    EXPECT_EQ(page->GetSpringHighEdit()->GetText(), "2");
    EXPECT_EQ(page->GetNeapHighEdit()->GetText(), "2.5");
    EXPECT_EQ(page->GetNeapLowEdit()->GetText(), "3.5");
    EXPECT_EQ(page->GetSpringLowEdit()->GetText(), "4");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  // The sheet showed a depth of 3 and a spring high of 2, yet the table still has its initial
  // zeros, since loading defaults fills edits and Cancel drops them.
  EXPECT_EQ(t.Depth().Value(), 0.0);
  EXPECT_EQ(t.SpringTide().High().Value(), 0.0);
}
