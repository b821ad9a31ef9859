// The earth-pressure and structural-forces table pages over results made
// in the test: a linear pressure profile and forces integrated by hand, in
// SI and imperial documents; the column sets and their check marks; side
// lines; an empty stage; Find; layouts; a picture and a workbook of a page
// left in the build folder.
#include <QPixmap>
#include <clocale>
#include <cmath>
#include <set>

#include "customstandard.h"
#include "bs8002.h"
#include "earthprtable.h"
#include "record_checks.h"
#include "results_testing.h"
#include "resulttablestrings.h"
#include "sheet.h"
#include "structuraltable.h"
#include "xlsxexport.h"

#include <QAbstractButton>
#include "dialog.h"
#include "ui_support.h"

using namespace restest;
namespace R = ResultTableStrings;

namespace {

class RecordingEnabler : public TCommandEnabler {
 public:
  explicit RecordingEnabler(int id) : TCommandEnabler(id) {}
  void SetCheck(int state) override { check = state; }
  // -1 means that the page never set a check mark, which keeps an unanswered command apart from
  // one answered with 0, unchecked.
  int check = -1;
};

// Asks the page for the state of a command by the route a menu would use, so the test needs no
// access to the page's inner state.
int CheckOf(TWindow &page, int id) {
  RecordingEnabler ce(id);
  page.RouteEnabler(ce);
  return ce.check;
}

double Number(HSS h, int row, int col) {
  // Starting from NaN makes a failed read fail each later comparison. The kind is checked as well,
  // because texts and empty cells read as 0 and could pass for a true zero.
  double v = NAN;
  EXPECT_EQ(h->Kind(row, col), grid::CellKind::Number) << row << "," << col;
  SSGetNumberRC(h, row, col, &v);
  return v;
}

// The sub-horizons of horizons of 3, 1 and 2 points: depths 0, 0.5, 1 |
// 1.5 | 2, 2.5 m.
constexpr double kDepths[] = {0.0, 0.5, 1.0, 1.5, 2.0, 2.5};

void AddHorizons(FakeEarthPressures &r) {
  // The arguments are the depth of the horizon's top and its number of points; the points follow
  // each other at 0.5 m. The sum of 3 + 1 + 2 must agree with the six entries of kDepths.
  r.AddHorizon(0.0, 3);
  r.AddHorizon(1.5, 1);
  r.AddHorizon(2.0, 2);
}

// A linear profile: retained earth 12 z and water 9.81 z kPa, excavated
// earth 30 z kPa and no water; vertical effective stress 18 z on both sides.
void FillLinearProfile(FakeEarthPressures &r) {
  // The horizons have to be there first, since the loop fills the points that exist at that
  // moment.
  AddHorizons(r);
  for (SubHorizon *s : r.Points()) {
    const double z = s->Depth().Value();
    for (int side : {0, 1}) s->AddVertEffectiveStress(side, Pressure(18e3 * z));
    s->SetEarthPressure(0, Pressure(12e3 * z));
    s->SetWaterPressure(0, Pressure(9.81e3 * z));
    // The excavated water pressure is never set and so stays 0, which the tests expect to see as a
    // number and not as an empty cell.
    s->SetEarthPressure(1, Pressure(30e3 * z));
  }
}

class EarthPrPageTest : public ResultsTest {
 protected:
  EarthPrSS *MakePage(QVNDocument &d) {
    Book &book = NewBook(d);
    // The page is given the stage's member function and not a result, so it can ask again on each
    // refresh. A result handed over after the page was opened would need such a refresh to show.
    return Open(book, new EarthPrSS(stage, BastraString(R::CaseAsBuilt), &Stage::GetEarthPressuresAsBuilt, &book,
                                    nullptr, nullptr));
  }
  std::vector<std::string> Row(EarthPrSS &p, int row) {
    std::vector<std::string> texts;
    // Sheet columns count from 1 but the returned vector from 0, so entry 4 of a row is column 5.
    for (int c = 1; c <= static_cast<int>(p.GetColumnProperties().size()); ++c)
      texts.push_back(p.GetSheetHandle()->Text(row, c));
    return texts;
  }
  QVNDocument doc;
};

TEST_F(EarthPrPageTest, ANewPageShowsTheDesignPressuresOfBothSidesAndNoNumbersWithoutAResult) {
  EarthPrSS *page = MakePage(doc);
  EXPECT_EQ(page->GetPageTitle(), "Earth Pressures As Built");
  EXPECT_EQ(page->GetTabTitle(), "As Built");
  // The three header rows are heading, unit and side. The first row of data is therefore row 4
  // throughout these tests.
  EXPECT_EQ(page->GetHeaderRows(), 3);
  EXPECT_EQ(Row(*page, 1), (std::vector<std::string>{"Depth", "EarthPr", "WaterPr", "TotalPr", "EarthPr", "WaterPr",
                                                      "TotalPr"}));
  EXPECT_EQ(Row(*page, 2), (std::vector<std::string>{"m", "kPa", "kPa", "kPa", "kPa", "kPa", "kPa"}));
  EXPECT_EQ(Row(*page, 3), (std::vector<std::string>{"", "Retained", "Retained", "Retained", "Excavated",
                                                      "Excavated", "Excavated"}));
  // Starts at a value no sheet would report, so a call that sets nothing is noticed.
  int last = -1;
  SSGetLastRow(page->GetSheetHandle(), &last);
  EXPECT_EQ(last, 3) << "headings only";
  EXPECT_EQ(CheckOf(*page, EarthPrSS::CM_DESIGNPRESSURES), 1);
  EXPECT_EQ(CheckOf(*page, EarthPrSS::CM_ALLCOLUMNS), 0);
  int first = 0, count = 0;
  SSGetFixedCols(page->GetSheetHandle(), &first, &count);
  EXPECT_EQ(count, 1) << "the depth column stays in view";
}

TEST_F(EarthPrPageTest, ValuesOfALinearProfileStandInOneRowPerSubHorizonInSIAndImperialUnits) {
  FillLinearProfile(*GiveResult(stage, 2));
  QVNDocument imperial;
  MakeImperial(imperial);
  // Both pages show the same stage and differ only in their document, so a difference in the
  // numbers can come only from the unit system.
  EarthPrSS *si = MakePage(doc);
  EarthPrSS *imp = MakePage(imperial);
  // One kip per square foot in pascals, about 47880.26. A pressure in kPa is therefore multiplied
  // by 1000 before it is divided by this.
  const double kipPerFt2 = 4448.2216152605 / (0.3048 * 0.3048);
  for (int k = 0; k < 6; ++k) {
    const double z = kDepths[k];
    const int row = 4 + k;
    SCOPED_TRACE(row);
    // depth, then earth, water, total of the retained and the excavated side
    const double kpa[] = {12 * z, 9.81 * z, 21.81 * z, 30 * z, 0.0, 30 * z};
    EXPECT_NEAR(Number(si->GetSheetHandle(), row, 1), z, 1e-12);
    EXPECT_NEAR(Number(imp->GetSheetHandle(), row, 1), z / 0.3048, 1e-9);
    for (int c = 0; c < 6; ++c) {
      EXPECT_NEAR(Number(si->GetSheetHandle(), row, c + 2), kpa[c], 1e-9);
      EXPECT_NEAR(Number(imp->GetSheetHandle(), row, c + 2), kpa[c] * 1e3 / kipPerFt2, 1e-6);
    }
  }
  // Three header rows and six points end at row 9.
  EXPECT_EQ(si->GetSheetHandle()->Kind(10, 1), grid::CellKind::Empty) << "one row per sub-horizon";
  EXPECT_EQ(si->GetSheetHandle()->Shown(9, 4).text, "54.5");  // 21.81 x 2.5 = 54.525, one place
  EXPECT_EQ(si->GetSheetHandle()->Shown(9, 1).text, "2.50");
  EXPECT_EQ(imp->GetSheetHandle()->Text(2, 1), "ft");
  EXPECT_EQ(imp->GetSheetHandle()->Text(2, 2), "kip/ft^2");
}

TEST_F(EarthPrPageTest, ADecimalCommaDesktopChangesNoShownNumber) {
  FillLinearProfile(*GiveResult(stage, 2));
  // The name is copied into a string because a later setlocale() may overwrite the text its
  // earlier call pointed to.
  const std::string old = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale() leaves the locale as it was, so the test can be skipped here without
  // putting anything back.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8") && !std::setlocale(LC_ALL, "fr_FR.UTF-8"))
    GTEST_SKIP() << "no decimal-comma locale installed";
  EarthPrSS *page = MakePage(doc);
  // Both numbers are turned into text while the decimal comma is in force. The locale is put back
  // before they are compared, so it does not leak into other tests.
  const grid::ShownNumber total = page->GetSheetHandle()->Shown(9, 4);
  const grid::ShownNumber depth = page->GetSheetHandle()->Shown(9, 1);
  std::setlocale(LC_ALL, old.c_str());
  EXPECT_EQ(total.text, "54.5");
  EXPECT_EQ(depth.text, "2.50");
}

TEST_F(EarthPrPageTest, ARefreshAsksTheStageAgainSoClearedResultsLeaveHeadingsOnly) {
  // The command is made by hand here, unlike in the other tests, because the test has to drop its
  // result later.
  auto *command = new HeldEarthPr(stage);
  stage.AddCommand(2, command);
  auto *result = new FakeEarthPressures(&stage);
  FillLinearProfile(*result);
  command->SetEarthPressures(result);
  EarthPrSS *page = MakePage(doc);
  int last = 0;
  SSGetLastRow(page->GetSheetHandle(), &last);
  EXPECT_EQ(last, 9);
  // The result object must not be touched after this line.
  command->OnFailure();  // the result is dropped
  // The return value shows that the page itself took the command. The refresh has to clear the six
  // old rows as well as find nothing new to write.
  EXPECT_TRUE(page->RouteCommand(Workbook::CM_REFRESHCONTENTS));
  SSGetLastRow(page->GetSheetHandle(), &last);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(page->GetSheetHandle()->Text(1, 2), "EarthPr");
}

TEST_F(EarthPrPageTest, TheAllSetHas35ColumnsWithTheOneSidedPressuresOnceOnTheRetainedSide) {
  FillLinearProfile(*GiveResult(stage, 2));
  EarthPrSS *page = MakePage(doc);
  page->CmAllColumns();
  // One depth column, 18 quantities on the retained side and 16 on the excavated side make 35.
  ASSERT_EQ(page->GetColumnProperties().size(), 35u);
  const std::vector<std::string> retained = {"VertTot", "PorePr",  "VertEff",  "K",       "Kc",      "HorzEff",
                                             "HorzTot", "VertSrg", "HorzSrg",  "SoilPr",  "SurchPr", "GroundPr",
                                             "GrWtrPr", "TenCrk",  "WaterPr",  "EarthPr", "MinActPr", "TotalPr"};
  const auto headings = Row(*page, 1), sides = Row(*page, 3);
  int excavatedColumn = 0;
  for (size_t i = 0; i < retained.size(); ++i) {
    EXPECT_EQ(headings[i + 1], retained[i]) << i;
    EXPECT_EQ(sides[i + 1], "Retained") << i;
  }
  for (const std::string &h : retained) {
    // Tension crack and minimum active pressure appear on the retained side only, so they are
    // passed over without using up a column.
    if (h == "TenCrk" || h == "MinActPr") continue;
    // 19 is the index, counted from 0, of the first excavated column: one for the depth and 18 for
    // the retained side come before it.
    const size_t c = 19 + excavatedColumn++;
    EXPECT_EQ(headings[c], h) << c;
    EXPECT_EQ(sides[c], "Excavated") << c;
  }
  EXPECT_EQ(excavatedColumn, 16);
  EXPECT_EQ(Row(*page, 2)[4], "") << "K has no unit";
  // Every column holds one value per sub-horizon from row 4.
  for (int c = 1; c <= 35; ++c) {
    // Quantities that the profile never set must still show as numbers. An empty cell is kept for
    // a column without a value.
    EXPECT_EQ(page->GetSheetHandle()->Kind(4, c), grid::CellKind::Number) << c;
    EXPECT_EQ(page->GetSheetHandle()->Kind(9, c), grid::CellKind::Number) << c;
    EXPECT_EQ(page->GetSheetHandle()->Kind(10, c), grid::CellKind::Empty) << c;
  }
  // The profile has no pore pressure, so the total vertical stress equals the effective one.
  EXPECT_NEAR(Number(page->GetSheetHandle(), 9, 2), 45.0, 1e-9) << "vertical total stress 18 x 2.5";
  EXPECT_EQ(CheckOf(*page, EarthPrSS::CM_ALLCOLUMNS), 1);
  EXPECT_EQ(CheckOf(*page, EarthPrSS::CM_DESIGNPRESSURES), 0);
}

TEST_F(EarthPrPageTest, EachColumnSetShowsItsColumnsOnBothSides) {
  EarthPrSS *page = MakePage(doc);
  const struct {
    void (EarthPrSS::*command)();
    int id;
    std::vector<std::string> headings;
  } cases[] = {
      {&EarthPrSS::CmCoefficients, EarthPrSS::CM_COEFFICIENTS, {"Depth", "K", "Kc", "K", "Kc"}},
      {&EarthPrSS::CmSurchargePressures,
       EarthPrSS::CM_SURCHARGEPRESSURES,
       {"Depth", "VertSrg", "HorzSrg", "VertSrg", "HorzSrg"}},
      {&EarthPrSS::CmSoilStresses,
       EarthPrSS::CM_SOILSTRESSES,
       {"Depth", "VertTot", "PorePr", "VertEff", "HorzEff", "HorzTot", "VertTot", "PorePr", "VertEff", "HorzEff",
        "HorzTot"}},
      {&EarthPrSS::CmCustomColumns, EarthPrSS::CM_CUSTOMCOLUMNS, {"Depth", "<New>"}},
  };
  // All sets are tried on the same page, so each one has to remove the columns of the set before
  // it. The row of headings is compared whole, which would show any that were left.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.id);
    (page->*c.command)();
    EXPECT_EQ(Row(*page, 1), c.headings);
    EXPECT_EQ(CheckOf(*page, c.id), 1);
    // Design pressures carry the mark on a new page, so this shows that the old mark is taken off
    // when another set is chosen.
    EXPECT_EQ(CheckOf(*page, EarthPrSS::CM_DESIGNPRESSURES), 0);
  }
}

TEST_F(EarthPrPageTest, TheCatalogueOffersFiveCategoriesAndEachQuantityOnce) {
  EarthPrSS *page = MakePage(doc);
  EXPECT_EQ(page->GetCategories().size(), 5u);
  std::set<std::string> names;
  for (const auto *p : page->GetAvailableColumns()) names.insert(p->GetName());
  // The list and the set of names have the same size, so no quantity is offered twice. The 19 are
  // the depth and the 18 quantities that the full set shows for the retained side.
  EXPECT_EQ(page->GetAvailableColumns().size(), 19u);
  EXPECT_EQ(names.size(), 19u);
  // The bending moment is a known quantity but belongs to the structural page, so this page's
  // catalogue must refuse it and name it in the message.
  const std::string message = ThrownMessage<TXOwl>([&] { page->FindProperty(R::UnfactoredMoment); });
  EXPECT_EQ(message, "Unable to find property Unfactored Bending Moment");
}

TEST_F(EarthPrPageTest, AStoredLayoutComesBackFilledAndItsNettAndDamagedSidesReadSafely) {
  FillLinearProfile(*GiveResult(stage, 2));
  EarthPrSS *page = MakePage(doc);
  // A layout naming the nett earth pressure (side 2) and a stored stress on
  // side 2 and 3, as a damaged or older layout may.
  SpreadsheetPageLayout layout(page->GetPageTitle());
  const Category cat("Design pressures on the wall");
  layout.AppendProperties(new ResultColProps(cat, R::Depth, 0, 3, SpreadsheetColProps::Right, 2, true));
  // The available sides, 3, come before the column's side, 2. Side 2 is thus set although the bits
  // offer only the two real sides.
  layout.AppendProperties(new ResultColProps(cat, R::EarthPressure, 3, 2, SpreadsheetColProps::Right, 1, true));
  layout.AppendProperties(new ResultColProps(cat, R::VertEffectiveStress, 3, 2, SpreadsheetColProps::Right, 1, true));
  layout.AppendProperties(new ResultColProps(cat, R::VertEffectiveStress, 3, 3, SpreadsheetColProps::Right, 1, true));
  omemstream os;
  // The layout is written and read back before it is used, so the page is filled from columns as
  // they come out of storage and not from those made above.
  SpreadsheetPageLayout::writePtr(os, &layout);
  imemstream in(os.Buffer());
  SpreadsheetPageLayout *read = nullptr;
  SpreadsheetPageLayout::readPtr(in, read);
  std::unique_ptr<SpreadsheetPageLayout> owned(read);
  ASSERT_TRUE(owned);
  // Replaces the seven columns of the new page by the four stored ones and fills them, without a
  // separate refresh.
  owned->SetLayout(*page);
  ASSERT_EQ(page->GetColumnProperties().size(), 4u);
  HSS h = page->GetSheetHandle();
  for (int k = 0; k < 6; ++k) {
    // The nett value is 12 z - 30 z, which is -45 kPa at 2.5 m. The other two columns have no
    // value on their side, so their cells must stay empty and not show a zero.
    EXPECT_NEAR(Number(h, 4 + k, 2), (12 - 30) * kDepths[k], 1e-9) << "retained minus excavated";
    EXPECT_EQ(h->Kind(4 + k, 3), grid::CellKind::Empty);
    EXPECT_EQ(h->Kind(4 + k, 4), grid::CellKind::Empty);
  }
  EXPECT_EQ(h->Text(3, 2), "") << "no side line for the nett value";
  // The page's own layout records its columns' classes and sides.
  std::unique_ptr<PageLayout> mine(page->CreatePageLayout());
  auto *sl = dynamic_cast<SpreadsheetPageLayout *>(mine.get());
  ASSERT_TRUE(sl);
  // Entry 1 is the second column, the nett earth pressure: its side 2 must survive the way back
  // into a layout.
  EXPECT_EQ(dynamic_cast<ResultColProps *>(sl->GetColumns()[1])->GetSide(), 2);
}

TEST_F(EarthPrPageTest, LeavesAPictureAndAWorkbookOfThePageInTheBuildFolder) {
  // The environment variable has priority over the folder compiled in. With neither given the test
  // is skipped, so it never writes to a place nobody chose.
  const char *base = std::getenv("BASTRA_TEST_TMP");
#ifdef RESULTS_TEST_OUTPUT
  if (!base) base = RESULTS_TEST_OUTPUT;
#endif
  if (!base) GTEST_SKIP() << "no build folder given";
  std::filesystem::create_directories(base);
  FillLinearProfile(*GiveResult(stage, 2));
  EarthPrSS *page = MakePage(doc);
  // Lets Qt work through pending layout and paint events first, so that the picture shows the
  // finished page.
  QCoreApplication::processEvents();
  const QPixmap shot = page->GetHandle()->grab();
  ASSERT_FALSE(shot.isNull());
  EXPECT_TRUE(shot.save(QString::fromStdString(std::string(base) + "/earth_pressures_page.png")));
  const grid::ExportResult r = grid::WriteXlsx(*page->GetSheetHandle(), std::string(base) + "/earth_pressures.xlsx");
  EXPECT_TRUE(r.ok) << r.message;
}

// ------------------------------------------------------ structural forces

class StructuralPageTest : public ResultsTest {
 protected:
  void TearDown() override {
    ResultsTest::TearDown();
    // props is a member and is destroyed only after TearDown() has ended. Erasing the commands
    // here makes sure the results go before the props they point at.
    stage.EraseCommands();  // the results point at the props
  }
  void SetUp() override {
    ResultsTest::SetUp();
    // Three different factors, so that a column using the wrong one gives a wrong number: moment
    // 1.35, shear 1.2, prop force 1.25.
    standard.FactorOnBendingMoment(Quantity<0, 0, 0>(1.35));
    standard.FactorOnShearForce(Quantity<0, 0, 0>(1.2));
    standard.FactorOnSinglePropForce(Quantity<0, 0, 0>(1.25));
  }
  // Props of 2.5 m spacing at all three horizons, carrying 120, 40 and
  // 80 kN/m; a nett pressure of 10 kPa everywhere, so that V = 10 z kN/m and
  // M = -5 z^2 kNm/m (dV/dz = p, dM/dz = -V).
  void FillForces() {
    FakeEarthPressures &r = *GiveResult(stage, 7);
    AddHorizons(r);
    const double forces[] = {120e3, 40e3, 80e3};
    int i = 0;
    for (Horizon *h : r.Horizons()) {
      // The spacing of 2.5 m turns a force per metre into a force per prop: 120 kN/m becomes 300
      // kN.
      props.push_back(std::make_unique<HorizontalProp>("Prop", h->Top(), Length(2.5), Support::Flexibility(1e-8),
                                                       Support::Force(0.0), false));
      h->Attach(props.back().get());
      // There is one force for each horizon, taken in order, so a fourth horizon would read past
      // the end of the array.
      h->SetSinglePropForce(Horizon::Force(forces[i++]), &standard, false);
    }
    const SubHorizon *above = nullptr;
    for (SubHorizon *s : r.Points()) {
      s->SetEarthPressure(0, Pressure(10e3));
      // The first point has nothing above it and keeps zero shear and moment, the start of the
      // integration. Each later point builds on the one before, across the horizons too, so the
      // points must be taken from the top down.
      if (above) {
        // Shear comes before moment because the moment is the integral of the shear and needs it
        // at this point as well as at the one above.
        s->CalcShearForce(*above, &standard);
        s->CalcBendingMoment(*above, &standard);
      }
      above = s;
    }
  }
  StructuralSpreadsheet *MakePage(QVNDocument &d) {
    Book &book = NewBook(d);
    return Open(book, new StructuralSpreadsheet(stage, &book, nullptr, nullptr));
  }
  CustomDesignStandard standard{BS8002Amd0()};
  // Held by unique_ptr so that a prop keeps its address when the vector grows; the horizons are
  // given plain pointers to them.
  std::vector<std::unique_ptr<HorizontalProp>> props;
  QVNDocument doc;
};

TEST_F(StructuralPageTest, MomentsAndShearsIntegratedByHandStandInEveryRow) {
  FillForces();
  StructuralSpreadsheet *page = MakePage(doc);
  HSS h = page->GetSheetHandle();
  EXPECT_EQ(page->GetPageTitle(), "Structural Forces");
  EXPECT_EQ(page->GetHeaderRows(), 3);
  EXPECT_EQ(h->Text(1, 2), "Moment");
  EXPECT_EQ(h->Text(2, 2), "Unfactored");
  EXPECT_EQ(h->Text(3, 2), "kNm/m");
  EXPECT_EQ(h->Text(3, 5), "kN") << "the force unit, not the stored kN/prop";
  for (int k = 0; k < 6; ++k) {
    const double z = kDepths[k];
    const int row = 4 + k;
    SCOPED_TRACE(row);
    EXPECT_NEAR(Number(h, row, 1), z, 1e-12);
    // At z = 2.5 the moment is -31.25 kNm/m and the shear 25 kN/m. With their factors they become
    // -42.1875 and 30.
    EXPECT_NEAR(Number(h, row, 2), -5 * z * z, 1e-9);
    EXPECT_NEAR(Number(h, row, 3), 10 * z, 1e-9);
    EXPECT_NEAR(Number(h, row, 6), -5 * 1.35 * z * z, 1e-9);
    EXPECT_NEAR(Number(h, row, 7), 10 * 1.2 * z, 1e-9);
  }
  // The half is rounded away from zero.
  EXPECT_EQ(h->Shown(9, 2).text, "-31.3");  // -31.25, one place
  // This page shows depths to three places, where the earth pressure page uses two.
  EXPECT_EQ(h->Shown(9, 1).text, "2.500");
}

TEST_F(StructuralPageTest, PropForcesStandOnlyInTheFirstRowOfEachHorizonInSIAndImperialUnits) {
  FillForces();
  QVNDocument imperial;
  MakeImperial(imperial);
  StructuralSpreadsheet *si = MakePage(doc);
  StructuralSpreadsheet *imp = MakePage(imperial);
  const double kipPerFt = 4448.2216152605 / 0.3048, kip = 4448.2216152605;
  // columns 4, 5, 8, 9: per metre, per prop, factored per metre, factored
  // per prop
  const struct {
    // Horizons of 3, 1 and 2 points start at rows 4, 7 and 8. Rows 5, 6 and 9 hold the other
    // points and must stay empty in the prop columns, as checked at the end.
    int row;
    double perMetre;  // kN/m
  } props[] = {{4, 120}, {7, 40}, {8, 80}};
  for (const auto &p : props) {
    SCOPED_TRACE(p.row);
    // For the first prop these are 120 kN/m, 300 kN, 150 kN/m and 375 kN. The factor and the
    // spacing are independent, so each column tests one combination of the two.
    const double values[] = {p.perMetre, p.perMetre * 2.5, p.perMetre * 1.25, p.perMetre * 1.25 * 2.5};
    const int columns[] = {4, 5, 8, 9};
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(Number(si->GetSheetHandle(), p.row, columns[i]), values[i], 1e-9);
      // The columns alternate between per metre and per prop, so even entries convert by kip/ft
      // and odd ones by kip.
      const double unit = (i % 2 == 0) ? kipPerFt : kip;
      EXPECT_NEAR(Number(imp->GetSheetHandle(), p.row, columns[i]), values[i] * 1e3 / unit, 1e-6);
    }
  }
  // Worked separately from the loop: 120000 x 0.3048 / 4448.2216 = 8.222612 and 300000 / 4448.2216
  // = 67.44268.
  EXPECT_NEAR(Number(imp->GetSheetHandle(), 4, 4), 8.222612, 1e-6);
  EXPECT_NEAR(Number(imp->GetSheetHandle(), 4, 5), 67.44268, 1e-5);
  for (int row : {5, 6, 9})
    for (int c : {4, 5, 8, 9}) EXPECT_EQ(si->GetSheetHandle()->Kind(row, c), grid::CellKind::Empty) << row << "," << c;
  EXPECT_EQ(imp->GetSheetHandle()->Text(3, 4), "kip/ft");
  EXPECT_EQ(imp->GetSheetHandle()->Text(3, 5), "kip");
}

TEST_F(StructuralPageTest, ColumnSetsCarryTheirCheckMarksAndShowHeadingsWithoutAResult) {
  StructuralSpreadsheet *page = MakePage(doc);
  HSS h = page->GetSheetHandle();
  EXPECT_EQ(page->GetColumnProperties().size(), 9u);
  int last = -1;
  SSGetLastRow(h, &last);
  EXPECT_EQ(last, 3) << "headings only";
  const struct {
    void (StructuralSpreadsheet::*command)();
    int id;
    // Each count includes the depth column. Two moments, two shears and four prop forces with the
    // depth make the nine of the full set.
    size_t columns;
  } cases[] = {{&StructuralSpreadsheet::CmBendingMoments, StructuralSpreadsheet::CM_BENDINGMOMENTS, 3},
               {&StructuralSpreadsheet::CmShearForces, StructuralSpreadsheet::CM_SHEARFORCES, 3},
               {&StructuralSpreadsheet::CmPropForces, StructuralSpreadsheet::CM_PROPFORCES, 5},
               {&StructuralSpreadsheet::CmCustomColumns, StructuralSpreadsheet::CM_CUSTOMCOLUMNS, 2},
               {&StructuralSpreadsheet::CmAllColumns, StructuralSpreadsheet::CM_ALLCOLUMNS, 9}};
  for (const auto &c : cases) {
    (page->*c.command)();
    EXPECT_EQ(page->GetColumnProperties().size(), c.columns) << c.id;
    // Every command is asked after each change, so exactly one mark may be on and the previous one
    // must have gone.
    for (const auto &other : cases) EXPECT_EQ(CheckOf(*page, other.id), other.id == c.id ? 1 : 0) << c.id;
  }
}

TEST_F(StructuralPageTest, FindSearchesOnlyTheDataRowsNumbers) {
  FillForces();
  StructuralSpreadsheet *page = MakePage(doc);
  HSS h = page->GetSheetHandle();
  // Column 2 holds 5, -8, 3 in the first data rows; the rest emptied. The
  // header's texts and the empty cells read as 0, which must not win.
  SSClearRange(h, 4, 2, 9, 2, grid::kClearValues);
  SSSetNumberRC(h, 4, 2, 5);
  SSSetNumberRC(h, 5, 2, -8);
  SSSetNumberRC(h, 6, 2, 3);
  const struct {
    bool maximum, ignoreSign;
    int row;
  } cases[] = {{true, true, 5}, {false, true, 6}, {true, false, 4}, {false, false, 5}};
  // Ignoring the sign, -8 is the largest and 3 the smallest. With the sign, 5 is the largest and
  // -8 the smallest. An empty cell counted as 0 would win the second case.
  for (const auto &c : cases) {
    if (c.maximum)
      page->FindMax(2, c.ignoreSign);
    else
      page->FindMin(2, c.ignoreSign);
    int row = 0, col = 0;
    h->GetActiveCell(row, col);
    EXPECT_EQ(row, c.row) << c.maximum << c.ignoreSign;
    EXPECT_EQ(col, 2);
    // The row found must also be scrolled to the top of the view, not only be made active.
    EXPECT_EQ(h->TopRow(), c.row);
  }
  // Of two equal extremes the upper row wins.
  SSSetNumberRC(h, 7, 2, 8);
  page->FindMax(2, true);
  int row = 0, col = 0;
  h->GetActiveCell(row, col);
  EXPECT_EQ(row, 5);
}

// Clicks the buttons of the open modal dialog by control id, then OK.
void AnswerFind(std::vector<int> clicks) {
  // Has to be called before the command that opens the dialog, because that command does not
  // return until the dialog is closed. The clicks are captured by value, as this function has
  // ended by the time they are used.
  Soon([clicks] {
    QWidget *dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    auto click = [dialog](int id) {
      for (auto *b : dialog->findChildren<QAbstractButton *>())
        if (TDialog::ControlId(b) == id) b->click();
    };
    for (int id : clicks) click(id);
    // OK comes last because it closes the dialog.
    click(IDOK);
  });
}

TEST_F(StructuralPageTest, TheFindDialogOpensOnMaximumIgnoringTheSignAndMovesToItsChoice) {
  FillForces();
  StructuralSpreadsheet *page = MakePage(doc);
  HSS h = page->GetSheetHandle();
  SSClearRange(h, 4, 2, 9, 2, grid::kClearValues);
  SSSetNumberRC(h, 4, 2, 5);
  SSSetNumberRC(h, 5, 2, -8);
  SSSetNumberRC(h, 6, 2, 3);
  // The clicks are changes to the opening state, Maximum with the sign ignored. No click finds -8
  // in row 5, and clicking the sign box switches it off and finds 5 in row 4. The dialog must open
  // afresh each time, or one case would spoil the next.
  const struct {
    std::vector<int> clicks;
    int row;
  } cases[] = {{{}, 5},
               {{FindMinMaxDlg::MinimumButton}, 6},
               {{FindMinMaxDlg::IgnoreSignBox}, 4},
               {{FindMinMaxDlg::MinimumButton, FindMinMaxDlg::IgnoreSignBox}, 5}};
  for (const auto &c : cases) {
    // Moves the active cell away first, so that a row found in the previous case cannot pass for
    // this one.
    SSSetActiveCell(h, 1, 1);
    // Rows -1 to 0 select the whole of column 2, in the same way as columns -1 to 0 select a whole
    // row. Find needs a selection within a single column.
    SSSetSelection(h, -1, 2, 0, 2);
    AnswerFind(c.clicks);
    page->RouteCommand(StructuralSpreadsheet::CM_FIND);
    int row = 0, col = 0;
    h->GetActiveCell(row, col);
    EXPECT_EQ(row, c.row) << c.clicks.size();
  }
}

TEST_F(StructuralPageTest, FindCancelledMovesNowhereAndTheDialogOpensOnMaximumIgnoringTheSign) {
  FillForces();
  StructuralSpreadsheet *page = MakePage(doc);
  HSS h = page->GetSheetHandle();
  SSSetActiveCell(h, 1, 1);
  SSSetSelection(h, -1, 2, 0, 2);
  int row0 = 0, col0 = 0;
  // The position is read after the selection is made, so a move caused by the selection itself is
  // not mistaken for one made by Find.
  h->GetActiveCell(row0, col0);
  bool checked = false;
  // The flag may be captured by reference because RouteCommand() returns only after the dialog has
  // closed, while the flag is still in scope.
  Soon([&checked] {
    QWidget *dialog = QApplication::activeModalWidget();
    ASSERT_NE(dialog, nullptr);
    for (auto *b : dialog->findChildren<QAbstractButton *>()) {
      const int id = TDialog::ControlId(b);
      if (id == FindMinMaxDlg::MaximumButton || id == FindMinMaxDlg::IgnoreSignBox) {
        EXPECT_TRUE(b->isChecked());
      }
      if (id == FindMinMaxDlg::MinimumButton) {
        EXPECT_FALSE(b->isChecked());
      }
    }
    checked = true;
    for (auto *b : dialog->findChildren<QAbstractButton *>())
      if (TDialog::ControlId(b) == IDCANCEL) b->click();
  });
  page->RouteCommand(StructuralSpreadsheet::CM_FIND);
  // Without this the test would pass even if no dialog had opened and none of the checks inside it
  // had run.
  EXPECT_TRUE(checked);
  int row = 0, col = 0;
  h->GetActiveCell(row, col);
  EXPECT_EQ(row, row0);
  EXPECT_EQ(col, col0);
}

TEST_F(StructuralPageTest, FindIsEnabledOnlyForASelectionInOneColumn) {
  StructuralSpreadsheet *page = MakePage(doc);
  HSS h = page->GetSheetHandle();
  auto enabled = [&] {
    // A new enabler for each question, so that an earlier answer cannot carry over.
    TCommandEnabler ce(StructuralSpreadsheet::CM_FIND);
    page->RouteEnabler(ce);
    return ce.IsEnabled();
  };
  SSSetSelection(h, 4, 2, 8, 2);
  EXPECT_TRUE(enabled());
  // The same rows with one more column: the width of the selection decides, not its height.
  SSSetSelection(h, 4, 2, 8, 3);
  EXPECT_FALSE(enabled());
  SSSetSelection(h, 5, -1, 5, 0);  // a whole row
  EXPECT_FALSE(enabled());
}

}  // namespace
