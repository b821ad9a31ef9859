// The property sheets of walls, run modally offscreen with the scripted
// prompter: the tabs of every kind, the Dimensions page, the sections
// chosen from the database, the pile and panel choosers, the custom
// wall's section and material, and the Soil-structure Interface page.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "objstrm.h"
#include "sheet_testing.h"
#include "sheetpilewall.h"
#include "walldll.h"
#include "wallui.h"

namespace {

using Length = Wall::Length;
using Inertia = Quantity<0, 3, 0>;
using Modulus = Quantity<0, 2, 0>;

class WallSheetTest : public SheetTest {
 protected:
  void TearDown() override {
    SetWallDataFolder("");
    SheetTest::TearDown();
  }

  // Reads the section database from a fresh folder (inside the test's own
  // temporary folder) holding text, or no file at all for nullptr.
  void UseDatabase(const char *text) {
    const std::filesystem::path dir = std::filesystem::path(Dir()) / ("sections" + std::to_string(++databases_));
    std::filesystem::create_directories(dir);
    if (text) std::ofstream(dir / "sections.qdb", std::ios::binary) << text;
    SetWallDataFolder(dir.string());
  }

  // Types into the edit field of a drop-down combo box, as the user does.
  static void Type(SizeComboBox *box, const std::string &text) {
    QLineEdit *e = box->Combo()->lineEdit();
    e->setText(QString::fromStdString(text));
    emit e->textEdited(e->text());
  }

  static std::vector<std::string> Items(const TComboBox &box) {
    std::vector<std::string> items;
    for (int i = 0; i < box.GetCount(); ++i) items.push_back(box.GetItemText(i));
    return items;
  }

  static std::string Selected(const TComboBox &box) {
    return box.GetSelIndex() < 0 ? std::string() : box.GetItemText(box.GetSelIndex());
  }

  int databases_ = 0;
};

using SheetSection = SheetPileWall::UI::SectionPage;
using BoredSection = BoredPileWall::UI::SectionPage;
using PanelSection = DiaphragmWall::UI::SectionPage;
using CustomSection = CustomWall::UI::SectionPage;
using Dims = Wall::UI::DimensionsPage;
using Iface = Wall::UI::InterfacePage;

// Every kind shows the same tabs; the pages behind Section and Material are
// the kind's own. Each sheet is pictured for review.
TEST_F(WallSheetTest, TabsOfEveryKindAndScreenshots) {
  SheetPileWall sheet("W1", Length(8.0), Length(0.5), new Brannock("6P"), nullptr);
  SecantPileWall secant("W2", Length(10.0), Length(0.0), Length(0.9), Length(0.7), nullptr);
  ContiguousPileWall contiguous("W3", Length(10.0), Length(0.0), Length(0.6), Length(0.9), nullptr);
  KingPostWall king("W4", Length(6.0), Length(0.0), Length(0.6), Length(3.0), nullptr);
  DiaphragmWall diaphragm("W5", Length(12.0), Length(0.0), Length(0.8), nullptr);
  diaphragm.SetInterface(new CustomSoilStructureInterface);  // its page pictured with the eight edits
  CustomWall custom("W6", Length(7.0), Length(0.0), Length(0.5), Length(0.5), Inertia(0.01), Modulus(0.04),
                    nullptr);
  struct Case {
    Wall *wall;
    const char *stem;
    std::function<bool(QSPropertyDialog &)> kindPages;
  } cases[] = {
      {&sheet, "sheet-pile-wall", [](QSPropertyDialog &s) { return Page<SheetSection>(s, 2) != nullptr; }},
      {&secant, "secant-pile-wall", [](QSPropertyDialog &s) { return Page<BoredSection>(s, 2) != nullptr; }},
      {&contiguous, "contiguous-pile-wall",
       [](QSPropertyDialog &s) { return Page<BoredSection>(s, 2) != nullptr; }},
      {&king, "king-post-wall", [](QSPropertyDialog &s) { return Page<BoredSection>(s, 2) != nullptr; }},
      {&diaphragm, "diaphragm-wall", [](QSPropertyDialog &s) { return Page<PanelSection>(s, 2) != nullptr; }},
      {&custom, "custom-wall",
       [](QSPropertyDialog &s) {
         return Page<CustomSection>(s, 2) != nullptr && Page<CustomWall::UI::MaterialPage>(s, 3) != nullptr;
       }},
  };
  const std::vector<std::string> tabs{"General",  "Dimensions",
                                      "Section",  "Material",
                                      "Soil-structure Interface", "Notes",
                                      "Defaults"};
  for (const Case &c : cases) {
    std::vector<std::string> shots;
    int r = EditWith<Wall::UI>(*c.wall, [&](Wall::UI &s) {
      EXPECT_EQ(s.GetCaption(), "Properties of " + c.wall->Name());
      EXPECT_EQ(Tabs(s), tabs) << c.stem;
      EXPECT_EQ(s.GetHelpTopic(), 51u);
      EXPECT_TRUE(c.kindPages(s)) << c.stem;
      EXPECT_NE(Page<Dims>(s, 1), nullptr);
      EXPECT_NE(Page<Wall::UI::MaterialPage>(s, 3), nullptr);
      EXPECT_NE(Page<Iface>(s, 4), nullptr);
      shots = SaveScreenshots(s, c.stem);
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(shots.size(), tabs.size()) << c.stem;
  }
  EXPECT_TRUE(prompter.boxes.empty()) << LastBox();
}

// The Dimensions page: the total follows the two edits; zero is refused on
// the depth, whatever the edit shows; a refusal names the unit chosen.
TEST_F(WallSheetTest, DimensionsTotalAndTheToeRange) {
  datum = Length(10.0);  // level 0 is a depth of 10 m, inside the range
  SecantPileWall wall("W", Length(8.0), Length(0.5), Length(0.9), Length(0.7), nullptr);
  int r = EditWith<Wall::UI>(wall, [&](Wall::UI &s) {
    Dims *d = Page<Dims>(s, 1);
    s.SelectTab(1);
    EXPECT_EQ(d->GetTotalEdit()->GetText(), "8.5");
    EXPECT_FALSE(d->GetTotalEdit()->IsWindowEnabled());
    d->GetUpstandEdit()->SetText("");
    EXPECT_EQ(d->GetTotalEdit()->GetText(), "");
    d->GetUpstandEdit()->SetText("0");
    d->GetDepthEdit()->SetText("12.25");
    EXPECT_EQ(d->GetTotalEdit()->GetText(), "12.25");

    struct Refused {
      const char *unit, *text, *message;
    } refused[] = {
        {nullptr, "0", "Toe depth must be between 1 and 50 m"},
        {nullptr, "50.5", "Toe depth must be between 1 and 50 m"},
        {"mm", "500", "Toe depth must be between 1000 and 50000 mm"},
    };
    for (const Refused &c : refused) {
      prompter.boxes.clear();
      if (c.unit) PickUnit(dynamic_cast<UnitBuddy *>(d->ChildWithId(5052)), c.unit);
      d->GetDepthEdit()->SetText(c.text);
      Press(s, IDOK);
      EXPECT_TRUE(IsOpen(s)) << c.text;
      EXPECT_EQ(LastBox(), c.message);
    }
    PickUnit(dynamic_cast<UnitBuddy *>(d->ChildWithId(5052)), "m");
    d->GetDepthEdit()->SetText("9");
    PickUnit(dynamic_cast<UnitBuddy *>(d->ChildWithId(212)), "mm");
    prompter.boxes.clear();
    d->GetUpstandEdit()->SetText("60000");
    Press(s, IDOK);
    EXPECT_EQ(LastBox(), "Upstand must be <= 50000 mm");
    d->GetUpstandEdit()->SetText("250");
    // As levels the range is 10 - 50 to 10 - 1 m, still in the unit shown.
    d->GetDepthEdit()->GetDepthBuddy()->SetDepth(false);
    d->GetDepthEdit()->SetText("9.5");
    Press(s, IDOK);
    EXPECT_EQ(LastBox(), "Toe depth must be between -40 and 9 m");
    // A toe at level 0 is the depth of the datum: accepted.
    d->GetDepthEdit()->SetText("0");
    Press(s, IDOK);
    EXPECT_FALSE(IsOpen(s));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(wall.Height().Value(), 10.0);
  EXPECT_DOUBLE_EQ(wall.Upstand().Value(), 0.25);
}

// Defaults shows the class defaults, then the registry's, without changing
// the wall.
TEST_F(WallSheetTest, DimensionsDefaultsLeaveTheWallAlone) {
  DiaphragmWall wall("W", Length(12.0), Length(1.0), Length(0.8), nullptr);
  auto check = [&](const char *depth, const char *upstand) {
    EditWith<Wall::UI>(wall, [&](Wall::UI &s) {
      s.SelectTab(1);
      Press(s, 10);
      Dims *d = Page<Dims>(s, 1);
      EXPECT_EQ(d->GetDepthEdit()->GetText(), depth);
      EXPECT_EQ(d->GetUpstandEdit()->GetText(), upstand);
      EXPECT_EQ(s.GetWall().Height().Value(), 12.0);
      Press(s, IDCANCEL);
    });
  };
  check("5", "0");
  DiaphragmWall stored("S", Length(14.0), Length(2.0), Length(1.2), nullptr);
  stored.SaveDefaults(kKey, false);
  check("14", "2");
  EXPECT_EQ(wall.Height().Value(), 12.0);
  EXPECT_EQ(wall.Upstand().Value(), 1.0);
  EXPECT_TRUE(prompter.boxes.empty()) << LastBox();
}

// Opening shows the wall's range and section; a range change gives the
// wall that range's default section at once, with its properties from the
// database (A, I and Z per metre run; A agrees with the mass per area over
// the density of steel, 7850 kg/m³).
TEST_F(WallSheetTest, RangeChangeGivesTheDefaultSectionAtOnce) {
  SheetPileWall wall("W", Length(8.0), Length(0.0), new Brannock("9P"), nullptr);
  struct Case {
    const char *range, *section;
    double area, inertia, modulus, massPerArea;
  } cases[] = {
      {"Vardell U Section (Ostrel, WH)", "WH25", 199.7, 56375, 2500, 156.8},
      {"Vardell Z Section (Brannock)", "6P", 163.8, 36980, 1940, 128.6},
      {"Custom Sheet Pile Section", "AU14", 132.4, 28680, 1405, 103.9},
  };
  int r = EditWith<SheetPileWall::UI>(wall, [&](SheetPileWall::UI &s) {
    auto *p = Page<SheetSection>(s, 2);
    EXPECT_EQ(Items(*p->GetRangeBox()),
              (std::vector<std::string>{"Vardell U Section (Ostrel, WH)", "Vardell Z Section (Brannock)",
                                        "Custom Sheet Pile Section"}));
    EXPECT_EQ(Selected(*p->GetRangeBox()), "Vardell Z Section (Brannock)");
    EXPECT_EQ(Selected(*p->GetSectionBox()), "9P");
    EXPECT_EQ(p->GetSectionBox()->GetCount(), 15);
    EXPECT_FALSE(p->GetAreaEdit()->IsWindowEnabled());
    for (const Case &c : cases) {
      p->GetRangeBox()->SetSelIndex(p->GetRangeBox()->FindExactString(c.range, -1));
      ASSERT_NE(s.GetSheetPileWall().Section(), nullptr);
      EXPECT_EQ(s.GetSheetPileWall().Section()->Name(), c.section);
      EXPECT_EQ(Selected(*p->GetSectionBox()), c.section);
      EXPECT_EQ(p->GetAreaEdit()->GetText(), FormatG(c.area)) << c.section;
      EXPECT_NEAR(c.massPerArea / 7850 * 1e4, c.area, 0.05) << c.section;
      EXPECT_EQ(p->GetInertiaEdit()->GetText(), FormatG(c.inertia)) << c.section;
      EXPECT_EQ(p->GetModulusEdit()->GetText(), FormatG(c.modulus)) << c.section;
    }
    // A section picked in the list replaces the default.
    p->GetSectionBox()->SetSelIndex(p->GetSectionBox()->FindExactString("AU20", -1));
    EXPECT_EQ(s.GetSheetPileWall().Section()->Name(), "AU20");
    EXPECT_EQ(p->GetModulusEdit()->GetText(), "2000");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  ASSERT_NE(dynamic_cast<const CustomSheetPileSection *>(wall.Section()), nullptr);
  EXPECT_EQ(wall.Section()->Name(), "AU20");
  // Cancel drops the choice with the clone.
  EditWith<SheetPileWall::UI>(wall, [&](SheetPileWall::UI &s) {
    auto *p = Page<SheetSection>(s, 2);
    p->GetRangeBox()->SetSelIndex(0);
    EXPECT_EQ(s.GetSheetPileWall().Section()->Name(), "WH25");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(wall.Section()->Name(), "AU20");
  EXPECT_TRUE(prompter.boxes.empty()) << LastBox();
}

// Without a database the sheet opens with message 922; a section the
// database cannot give empties the properties but is still the wall's
// section; a wall without a section cannot be confirmed.
TEST_F(WallSheetTest, DatabaseFailuresAndTheMissingSection) {
  SheetPileWall wall("W", Length(8.0), Length(0.0), new Ostrel("WH25"), nullptr);
  UseDatabase(nullptr);
  int r = EditWith<SheetPileWall::UI>(wall, [&](SheetPileWall::UI &s) {
    EXPECT_EQ(LastBox(), "Could not open the database of sheet pile sections");
    auto *p = Page<SheetSection>(s, 2);
    EXPECT_EQ(p->GetRangeBox()->GetCount(), 0);
    EXPECT_NE(p->GetSectionBox()->GetHandle(), nullptr);
    EXPECT_FALSE(p->GetAreaEdit()->IsWindowEnabled());
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "");
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);

  // "WH9" is listed but its record is damaged.
  UseDatabase("[Ostrel]\nWH25=600,451,13.6,9.9,284,0.92,199.7,94.1,156.8,56375,2500\nWH9=600,309\n");
  prompter.boxes.clear();
  r = EditWith<SheetPileWall::UI>(wall, [&](SheetPileWall::UI &s) {
    auto *p = Page<SheetSection>(s, 2);
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "199.7");
    p->GetSectionBox()->SetSelIndex(p->GetSectionBox()->FindExactString("WH9", -1));
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "");
    EXPECT_EQ(p->GetInertiaEdit()->GetText(), "");
    EXPECT_EQ(p->GetModulusEdit()->GetText(), "");
    Press(s, IDOK);
    EXPECT_FALSE(IsOpen(s));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(wall.Section()->Name(), "WH9");
  EXPECT_TRUE(prompter.boxes.empty()) << LastBox();

  // A section the database lacks, read from a file: said on opening; the
  // wall keeps it and may be confirmed.
  wall.SetPileSection(new Ostrel("WH99"));
  r = EditWith<SheetPileWall::UI>(wall, [&](SheetPileWall::UI &s) {
    EXPECT_EQ(LastBox(), "Sheet pile section not in database");
    EXPECT_EQ(Page<SheetSection>(s, 2)->GetAreaEdit()->GetText(), "");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(wall.Section()->Name(), "WH99");

  SetWallDataFolder("");
  SheetPileWall bare("B", Length(8.0), Length(0.0), nullptr, nullptr);
  r = EditWith<SheetPileWall::UI>(bare, [&](SheetPileWall::UI &s) {
    auto *p = Page<SheetSection>(s, 2);
    EXPECT_EQ(p->GetRangeBox()->GetSelIndex(), -1);
    EXPECT_EQ(p->GetSectionBox()->GetCount(), 0);
    Press(s, IDOK);
    EXPECT_TRUE(IsOpen(s));
    EXPECT_EQ(LastBox(), "Please select a section for this wall");
    p->GetRangeBox()->SetSelIndex(1);
    Press(s, IDOK);
    EXPECT_FALSE(IsOpen(s));
  });
  EXPECT_EQ(r, IDOK);
  ASSERT_NE(bare.Section(), nullptr);
  EXPECT_EQ(bare.Section()->Name(), "6P");
}

// A contiguous wall: the spacing's range follows the diameter typed or
// picked (D to 4.5 D), and the properties follow at once: A = pi D^2 / 4s,
// I = pi D^4 / 64s.
TEST_F(WallSheetTest, BoredPileDiameterMovesTheSpacingRange) {
  ContiguousPileWall wall("W", Length(10.0), Length(0.0), Length(0.6), Length(0.9), nullptr);
  int r = EditWith<BoredPileWall::UI>(wall, [&](BoredPileWall::UI &s) {
    auto *p = Page<BoredSection>(s, 2);
    s.SelectTab(2);
    EXPECT_EQ(p->GetDiameterBox()->GetText(), "600");
    PickUnit(dynamic_cast<UnitBuddy *>(p->ChildWithId(5092)), "mm");
    p->GetSpacingEdit()->SetText("2800");
    Press(s, IDOK);
    EXPECT_EQ(LastBox(), "Spacing must be between 600 and 2700 mm");

    Type(p->GetDiameterBox(), "900");
    p->GetSpacingEdit()->SetText("800");
    Press(s, IDOK);
    EXPECT_TRUE(IsOpen(s));
    EXPECT_EQ(LastBox(), "Spacing must be between 900 and 4050 mm");
    p->GetSpacingEdit()->SetText("1200");
    const double D = 0.9, sp = 1.2;
    EXPECT_NEAR(p->GetAreaEdit()->GetNumber().Value(), std::numbers::pi * D * D / (4 * sp), 1e-6);
    EXPECT_NEAR(p->GetInertiaEdit()->GetNumber().Value(), std::numbers::pi * std::pow(D, 4) / (64 * sp), 1e-8);
    EXPECT_DOUBLE_EQ(s.GetBoredPileWall().Diameter().Value(), 0.9);

    // A picked item counts as typed, once the box shows it.
    p->GetDiameterBox()->Combo()->setCurrentIndex(p->GetDiameterBox()->FindExactString("1050", -1));
    WaitMs(20);
    EXPECT_DOUBLE_EQ(s.GetBoredPileWall().Diameter().Value(), 1.05);
    EXPECT_NEAR(p->GetAreaEdit()->GetNumber().Value(), std::numbers::pi * 1.05 * 1.05 / (4 * sp), 1e-6);
    // An impossible pair empties the properties while typing.
    p->GetSpacingEdit()->SetText("100");
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "");
    p->GetSpacingEdit()->SetText("1500");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(wall.Diameter().Value(), 1.05);
  EXPECT_DOUBLE_EQ(wall.Spacing().Value(), 1.5);
}

// Defaults on a section page shows the class defaults of the kind; the
// wall keeps its own section until OK.
TEST_F(WallSheetTest, SectionDefaultsAreShownOnly) {
  ContiguousPileWall contiguous("W", Length(10.0), Length(0.0), Length(0.6), Length(0.9), nullptr);
  DiaphragmWall diaphragm("D", Length(12.0), Length(0.0), Length(0.8), nullptr);
  CustomWall custom("C", Length(7.0), Length(0.0), Length(0.5), Length(0.5), Inertia(0.01), Modulus(0.04), nullptr);
  EditWith<BoredPileWall::UI>(contiguous, [&](BoredPileWall::UI &s) {
    auto *p = Page<BoredSection>(s, 2);
    s.SelectTab(2);
    Press(s, 10);
    EXPECT_EQ(p->GetDiameterBox()->GetText(), "1050");
    EXPECT_EQ(p->GetSpacingEdit()->GetText(), "1.2");
    // One pile of 1.05 m per 1.2 m: A = pi D^2 / 4s.
    EXPECT_NEAR(p->GetAreaEdit()->GetNumber().Value(), std::numbers::pi * 1.05 * 1.05 / 4.8, 1e-6);
    EXPECT_EQ(s.GetBoredPileWall().Diameter().Value(), 0.6);
    Press(s, IDOK);
  });
  EXPECT_DOUBLE_EQ(contiguous.Diameter().Value(), 1.05);
  EXPECT_DOUBLE_EQ(contiguous.Spacing().Value(), 1.2);
  EditWith<DiaphragmWall::UI>(diaphragm, [&](DiaphragmWall::UI &s) {
    auto *p = Page<PanelSection>(s, 2);
    s.SelectTab(2);
    Press(s, 10);
    EXPECT_EQ(p->GetWidthBox()->GetText(), "1000");
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "10000");  // 1 m^2/m in cm^2/m
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(diaphragm.Width().Value(), 0.8);
  EditWith<CustomWall::UI>(custom, [&](CustomWall::UI &s) {
    auto *p = Page<CustomSection>(s, 2);
    s.SelectTab(2);
    Press(s, 10);
    EXPECT_EQ(p->GetWidthEdit()->GetText(), "0.75");
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "7500");
    EXPECT_EQ(s.GetCustomWall().Width().Value(), 0.5);
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(custom.Width().Value(), 0.5);
  EXPECT_TRUE(prompter.boxes.empty()) << LastBox();
}

// A secant wall spaced wider than its piles has no section properties: a
// file that holds one is refused when read (it used to open to be mended);
// the sheet of the sound wall edits its spacing.
TEST_F(WallSheetTest, AWallWithARefusedSizeIsNotReadAndNotTaken) {
  SecantPileWall good("S", Length(10.0), Length(0.0), Length(0.9), Length(0.8), nullptr);
  omemstream out;
  Wall::writePtr(out, &good);
  std::string bytes = out.Buffer();
  const double was = 0.8, wide = 1.2;
  const std::string from(reinterpret_cast<const char *>(&was), 8), to(reinterpret_cast<const char *>(&wide), 8);
  const std::size_t at = bytes.find(from);
  ASSERT_NE(at, std::string::npos);
  ASSERT_EQ(bytes.find(from, at + 1), std::string::npos);
  bytes.replace(at, 8, to);
  imemstream in(bytes);
  Wall *read = nullptr;
  EXPECT_THROW(Wall::readPtr(in, read), TXStreamError);
  EXPECT_EQ(read, nullptr);
  int r = EditWith<BoredPileWall::UI>(good, [&](BoredPileWall::UI &s) {
    auto *p = Page<BoredSection>(s, 2);
    EXPECT_NE(p->GetAreaEdit()->GetText(), "");
    p->GetSpacingEdit()->SetText("0.85");
    EXPECT_NE(p->GetAreaEdit()->GetText(), "");
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(good.Spacing().Value(), 0.85);
}

// The size boxes list only sizes the wall accepts, in the unit chosen
// beside them, and show the same size after switching units.
TEST_F(WallSheetTest, SizeBoxesListAndCheckInTheirUnit) {
  SecantPileWall secant("W", Length(10.0), Length(0.0), Length(1.05), Length(0.9), nullptr);
  EditWith<BoredPileWall::UI>(secant, [&](BoredPileWall::UI &s) {
    BoredPileComboBox *box = Page<BoredSection>(s, 2)->GetDiameterBox();
    auto *units = dynamic_cast<UnitBuddy *>(Page<BoredSection>(s, 2)->ChildWithId(5112));
    EXPECT_EQ(Items(*box).size(), 17u);
    EXPECT_EQ(Items(*box).back(), "2100");
    EXPECT_EQ(box->GetText(), "1050");
    PickUnit(units, "in");
    EXPECT_EQ(box->GetText(), FormatG(1050 / 25.4));
    // 2.1 m is 82.68 in: nothing above it is offered.
    EXPECT_EQ(Items(*box), (std::vector<std::string>{"12", "14", "16", "18", "20", "22", "24", "26", "28", "30",
                                                     "36", "42", "48", "54", "60", "72"}));
    TValidator *v = box->GetEdit()->GetValidator();
    struct Case {
      const char *text;
      bool valid;
    } inches[] = {{"5.8", false}, {"6", true}, {"82.6", true}, {"82.7", false}, {"84", false}};
    for (const Case &c : inches) EXPECT_EQ(v->IsValid(c.text), c.valid) << c.text;
    PickUnit(units, "mm");
    EXPECT_EQ(box->GetText(), "1050");
    EXPECT_DOUBLE_EQ(box->GetNumber().Value(), 1.05);
    Press(s, IDCANCEL);
  });

  DiaphragmWall panel("D", Length(12.0), Length(0.0), Length(1.0), nullptr);
  int r = EditWith<DiaphragmWall::UI>(panel, [&](DiaphragmWall::UI &s) {
    auto *p = Page<PanelSection>(s, 2);
    s.SelectTab(2);
    DiaphragmComboBox *box = p->GetWidthBox();
    EXPECT_EQ(Items(*box), (std::vector<std::string>{"500", "600", "800", "1000", "1200", "1500"}));
    EXPECT_EQ(box->GetText(), "1000");
    Type(box, "1600");
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "");
    Press(s, IDOK);
    EXPECT_TRUE(IsOpen(s));
    EXPECT_EQ(LastBox(), "Value is not in the range 500 to 1500 mm");
    Type(box, "550");
    // A solid panel per metre run: A = w, I = w^3 / 12, Z = w^2 / 6.
    EXPECT_NEAR(p->GetInertiaEdit()->GetNumber().Value(), std::pow(0.55, 3) / 12, 1e-9);
    EXPECT_NEAR(p->GetModulusEdit()->GetNumber().Value(), 0.55 * 0.55 / 6, 1e-9);
    PickUnit(dynamic_cast<UnitBuddy *>(p->ChildWithId(5122)), "in");
    // 0.5 to 1.5 m is 19.7 to 59.1 in.
    EXPECT_EQ(Items(*box), (std::vector<std::string>{"24", "30", "36", "48"}));
    EXPECT_FALSE(box->GetEdit()->GetValidator()->IsValid("19.6"));
    EXPECT_TRUE(box->GetEdit()->GetValidator()->IsValid("59"));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(panel.Width().Value(), 0.55);
}

// The custom wall: its typed section is checked and stored; its material
// may be changed, which changes the density, the modulus and their ranges
// at once, and Cancel keeps the wall's own.
TEST_F(WallSheetTest, CustomWallSectionAndMaterial) {
  CustomWall wall("C", Length(7.0), Length(0.0), Length(0.5), Length(0.5), Inertia(0.01), Modulus(0.04), nullptr);
  int r = EditWith<CustomWall::UI>(wall, [&](CustomWall::UI &s) {
    auto *p = Page<CustomSection>(s, 2);
    EXPECT_TRUE(p->GetAreaEdit()->IsWindowEnabled());
    EXPECT_EQ(p->GetAreaEdit()->GetText(), "5000");  // cm²/m
    p->GetAreaEdit()->SetText("0");
    Press(s, IDOK);
    EXPECT_TRUE(IsOpen(s));
    EXPECT_EQ(LastBox(), "Area must be > 0 cm²/m");
    p->GetAreaEdit()->SetText("4000");
    p->GetInertiaEdit()->SetText("-1");
    Press(s, IDOK);
    EXPECT_EQ(LastBox(), "Inertia must be > 0 cm⁴/m");
    p->GetInertiaEdit()->SetText("2e6");
    p->GetWidthEdit()->SetText("0.45");
    Press(s, IDOK);
    EXPECT_FALSE(IsOpen(s));
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_DOUBLE_EQ(wall.Width().Value(), 0.45);
  EXPECT_DOUBLE_EQ(wall.Area().Value(), 0.4);
  EXPECT_DOUBLE_EQ(wall.Inertia().Value(), 0.02);
  EXPECT_DOUBLE_EQ(wall.SectionModulus().Value(), 0.04);

  for (bool ok : {false, true}) {
    prompter.boxes.clear();
    EditWith<CustomWall::UI>(wall, [&](CustomWall::UI &s) {
      auto *m = Page<CustomWall::UI::MaterialPage>(s, 3);
      s.SelectTab(3);
      MaterialBox *box = m->GetMaterialBox();
      EXPECT_TRUE(box->IsWindowEnabled());
      EXPECT_EQ(box->Count(), 3u);
      EXPECT_EQ(Selected(*box), Concrete().Type());
      EXPECT_EQ(m->GetModulusEdit()->GetText(), "33");
      box->SetSelIndex(box->FindExactString(Steel().Type(), -1));
      EXPECT_NE(dynamic_cast<const Steel *>(s.GetWall().GetMaterial()), nullptr);
      EXPECT_EQ(m->GetDensityEdit()->GetText(), "7850");
      EXPECT_EQ(m->GetModulusEdit()->GetText(), "210");
      m->GetModulusEdit()->SetText("100");
      Press(s, IDOK);
      EXPECT_EQ(LastBox(), "Young's modulus must be between 190 and 220 GPa");
      m->GetModulusEdit()->SetText("200");
      Press(s, ok ? IDOK : IDCANCEL);
    });
    if (ok) {
      EXPECT_NE(dynamic_cast<const Steel *>(wall.GetMaterial()), nullptr);
      EXPECT_DOUBLE_EQ(wall.YoungsModulus().Value(), 200e9);
    } else {
      EXPECT_NE(dynamic_cast<const Concrete *>(wall.GetMaterial()), nullptr);
    }
  }
  // The other kinds' material is fixed. A wall's class defaults hold no
  // material values: Defaults shows the wall's material again.
  DiaphragmWall panel("D", Length(12.0), Length(0.0), Length(1.0), new Concrete(Modulus_t(40e9), Density_t(2500)));
  EditWith<Wall::UI>(panel, [&](Wall::UI &s) {
    auto *m = Page<Wall::UI::MaterialPage>(s, 3);
    s.SelectTab(3);
    EXPECT_FALSE(m->GetMaterialBox()->IsWindowEnabled());
    EXPECT_EQ(m->GetMaterialBox()->Count(), 1u);
    EXPECT_EQ(m->GetModulusEdit()->GetText(), "40");
    m->GetModulusEdit()->SetText("35");
    m->GetDensityEdit()->SetText("2300");
    Press(s, 10);
    EXPECT_EQ(m->GetModulusEdit()->GetText(), "40");
    EXPECT_EQ(m->GetDensityEdit()->GetText(), "2500");
    PickUnit(dynamic_cast<UnitBuddy *>(m->ChildWithId(304)), "tonne/m^3");
    m->GetDensityEdit()->SetText("1");
    Press(s, IDOK);
    EXPECT_EQ(LastBox(), "Density must be between 1.5 and 3 tonne/m³");
    Press(s, IDCANCEL);
  });
}

// The interface page: the design standard's interface shows only the
// chooser; the custom one shows the eight edits, active then passive.
TEST_F(WallSheetTest, InterfacePageChoosesAndStoresTheInterface) {
  const ActiveFailure active;
  const PassiveFailure passive;
  DiaphragmWall wall("D", Length(12.0), Length(0.0), Length(1.0), nullptr);
  int r = EditWith<Wall::UI>(wall, [&](Wall::UI &s) {
    auto *p = Page<Iface>(s, 4);
    s.SelectTab(4);
    InterfaceComboBox *box = p->GetInterfaceBox();
    EXPECT_EQ(Items(*box), (std::vector<std::string>{"As specified in design standard",
                                                     CustomSoilStructureInterface().Name()}));
    EXPECT_EQ(box->GetSelIndex(), 0);
    EXPECT_FALSE(p->GetFrictionEdit(0)->GetHandle()->isVisible());
    EXPECT_FALSE(p->GetDlgItem(814)->isVisible());
    box->SetSelIndex(1);
    EXPECT_NE(dynamic_cast<const CustomSoilStructureInterface *>(s.GetWall().GetInterface()), nullptr);
    EXPECT_TRUE(p->GetFrictionEdit(0)->GetHandle()->isVisible());
    EXPECT_TRUE(p->GetLimitEdit(1)->GetHandle()->isVisible());
    EXPECT_EQ(p->GetFrictionEdit(0)->GetText(), "0");
    // A ratio above 1 is refused with corelib's range message; 0 passes.
    p->GetFrictionEdit(0)->SetText("1.2");
    Press(s, IDOK);
    EXPECT_TRUE(IsOpen(s));
    EXPECT_EQ(LastBox().rfind("Value is not in the range 0 to 1", 0), 0u) << LastBox();
    const char *texts[8] = {"0.75", "0.4", "0.1", "0", "0.5", "0.25", "30", "20"};
    QuantityEdit<Ratio_t> *ratios[6] = {p->GetFrictionEdit(0), p->GetFrictionEdit(1), p->GetDrainedEdit(0),
                                        p->GetDrainedEdit(1),  p->GetUndrainedEdit(0), p->GetUndrainedEdit(1)};
    for (int i = 0; i < 6; ++i) ratios[i]->SetText(texts[i]);
    p->GetLimitEdit(0)->SetText(texts[6]);
    p->GetLimitEdit(1)->SetText(texts[7]);
    Press(s, IDOK);
    EXPECT_FALSE(IsOpen(s));
  });
  EXPECT_EQ(r, IDOK);
  auto *custom = dynamic_cast<const CustomSoilStructureInterface *>(wall.GetInterface());
  ASSERT_NE(custom, nullptr);
  EXPECT_DOUBLE_EQ(custom->FrictionRatio(active).Value(), 0.75);
  EXPECT_DOUBLE_EQ(custom->FrictionRatio(passive).Value(), 0.4);
  EXPECT_DOUBLE_EQ(custom->DrainedAdhesionRatio(active).Value(), 0.1);
  EXPECT_DOUBLE_EQ(custom->DrainedAdhesionRatio(passive).Value(), 0.0);
  EXPECT_DOUBLE_EQ(custom->UndrainedAdhesionRatio(active).Value(), 0.5);
  EXPECT_DOUBLE_EQ(custom->UndrainedAdhesionRatio(passive).Value(), 0.25);
  const double unit = UnitList<Pressure_t>::WorkingUnit().Value();
  EXPECT_DOUBLE_EQ(custom->AdhesionLimit(active).Value(), 30 * unit);
  EXPECT_DOUBLE_EQ(custom->AdhesionLimit(passive).Value(), 20 * unit);

  // Reopened: the active values in the first column, the passive in the
  // second; the drop-down converts only the passive limit; the design
  // standard's entry leaves the wall without an interface of its own.
  r = EditWith<Wall::UI>(wall, [&](Wall::UI &s) {
    auto *p = Page<Iface>(s, 4);
    s.SelectTab(4);
    EXPECT_EQ(p->GetFrictionEdit(0)->GetText(), "0.75");
    EXPECT_EQ(p->GetFrictionEdit(1)->GetText(), "0.4");
    const std::string activeLimit = p->GetLimitEdit(0)->GetText();
    const std::string passiveLimit = p->GetLimitEdit(1)->GetText();
    auto *units = dynamic_cast<UnitBuddy *>(p->ChildWithId(813));
    ASSERT_NE(units, nullptr);
    units->TComboBox::SetSelIndex(units->GetSelIndex() == 0 ? 1 : 0);
    EXPECT_NE(p->GetLimitEdit(1)->GetText(), passiveLimit);
    EXPECT_EQ(p->GetLimitEdit(0)->GetText(), activeLimit);
    EXPECT_DOUBLE_EQ(p->GetLimitEdit(1)->GetNumber().Value(), 20 * unit);
    // Defaults changes nothing on this page.
    Press(s, 10);
    EXPECT_EQ(p->GetFrictionEdit(0)->GetText(), "0.75");
    p->GetInterfaceBox()->SetSelIndex(0);
    EXPECT_FALSE(p->GetFrictionEdit(0)->GetHandle()->isVisible());
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(wall.GetInterface(), nullptr);
  EXPECT_TRUE(prompter.boxes.size() == 1) << LastBox();
}

}  // namespace
