// The Peck's envelope table over an envelope made in the test: six fixed
// columns from row 5 in SI units whatever the document's, prop loads in
// the first row of each supported horizon, the property commands off, the
// shared caller map's life, and the column record.
#include "pecktable.h"
#include "prop.h"
#include "record_checks.h"
#include "results_testing.h"
#include "resulttablestrings.h"
#include "sheet.h"

using namespace restest;
namespace R = ResultTableStrings;

namespace {

// The fixture owns the props while the envelope's horizons hold plain pointers to them, so the
// envelope must go first. TearDown erases the commands, and the envelope with them, before the
// member props is destroyed.
class PeckTableTest : public ResultsTest {
 protected:
  void TearDown() override {
    ResultsTest::TearDown();
    stage.EraseCommands();
  }
  // Horizons 0-1, 1-2.5 and 2.5-4 m of two points each; earth DPL 20 kPa,
  // water 9.81 z kPa; props of 120 and 80 kN/m at the first and the third.
  void GiveEnvelope() {
    auto *command = new HeldEnvelope(stage);
    stage.AddCommand(Stage::CalcPropLoadEnvelope::Id, command);
    command->envelope = std::make_unique<FakeEnvelope>(&stage);
    const double tops[] = {0.0, 1.0, 2.5}, bottoms[] = {1.0, 2.5, 4.0}, loads[] = {120e3, 0.0, 80e3};
    for (int i = 0; i < 3; ++i) {
      auto &h = command->envelope->Add(tops[i], bottoms[i]);
      // The middle horizon has load 0 and so gets neither prop nor load; its load cells are
      // expected to be empty, not zero.
      if (loads[i] > 0) {
        // Each prop is allocated on its own, so the address given to Attach stays good when the
        // vector grows.
        props.push_back(std::make_unique<HorizontalProp>("Prop", Length(tops[i]), Length(2.0),
                                                         Support::Flexibility(1e-8), Support::Force(0.0), false));
        h.Attach(props.back().get());
        h.SetPropLoad(PropLoadEnvelope::Force(loads[i]));
      }
      for (auto *p : h.SubHorizons()) {
        p->SetEarthDPL(Pressure(20e3));
        // At 4 m this gives 39.24 kPa, and 59.24 kPa with the earth.
        p->SetWaterDPL(Pressure(9.81e3 * p->Depth().Value()));
      }
    }
  }
  PecksEnvSpr *MakePage(QVNDocument &d) {
    Book &book = NewBook(d);
    return Open(book, new PecksEnvSpr(stage, &book, nullptr, nullptr));
  }
  std::vector<std::unique_ptr<HorizontalProp>> props;
};

// The boundaries 1.0 and 2.5 stand twice because each horizon has points of its own at both ends.
// Entry k belongs to sheet row 5 + k.
constexpr double kDepths[] = {0.0, 1.0, 1.0, 2.5, 2.5, 4.0};

TEST_F(PeckTableTest, SixColumnsInSIUnitsFromRowFiveEvenInAnImperialDocument) {
  GiveEnvelope();
  QVNDocument imperial;
  MakeImperial(imperial);
  PecksEnvSpr *page = MakePage(imperial);
  HSS h = page->GetSheetHandle();
  EXPECT_EQ(page->GetPageTitle(), "Peck's Envelope");
  ASSERT_EQ(page->GetColumnProperties().size(), 6u);
  EXPECT_EQ(page->GetHeaderRows(), 4);
  const char *headings[] = {"Depth", "EarthDPL", "WaterDPL", "TotalDPL", "Prop Force", "<New>"};
  const char *units[] = {"m", "kPa", "kPa", "kPa", "kN/m", ""};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(h->Text(1, c + 1), headings[c]);
    EXPECT_EQ(h->Text(3, c + 1), units[c]);
  }
  EXPECT_EQ(h->Text(2, 5), "Unfactored");
  for (int k = 0; k < 6; ++k) {
    const int row = 5 + k;
    double v[4] = {};
    for (int c = 0; c < 4; ++c) SSGetNumberRC(h, row, c + 1, &v[c]);
    EXPECT_DOUBLE_EQ(v[0], kDepths[k]) << row;
    EXPECT_DOUBLE_EQ(v[1], 20.0) << row;
    EXPECT_NEAR(v[2], 9.81 * kDepths[k], 1e-12) << row;
    EXPECT_NEAR(v[1] + v[2], v[3], 1e-12) << "earth plus water is the total, row " << row;
    EXPECT_EQ(h->Kind(row, 6), grid::CellKind::Empty);
  }
  // Six points fill rows 5 to 10, so row 11 is the first one past the data.
  EXPECT_EQ(h->Kind(11, 1), grid::CellKind::Empty);
  // The prop loads stand in the first row of the supported horizons only.
  double load = 0;
  SSGetNumberRC(h, 5, 5, &load);
  EXPECT_DOUBLE_EQ(load, 120.0);
  // The third horizon starts at entry 4 of kDepths, hence row 5 + 4 = 9.
  SSGetNumberRC(h, 9, 5, &load);
  EXPECT_DOUBLE_EQ(load, 80.0);
  // Rows 6 and 10 are the second points of the supported horizons, 7 and 8 the unsupported one.
  for (int row : {6, 7, 8, 10}) EXPECT_EQ(h->Kind(row, 5), grid::CellKind::Empty) << row;
}

TEST_F(PeckTableTest, ThePropertyCommandsAreOffAndWithoutAnEnvelopeOnlyHeadingsShow) {
  QVNDocument doc;
  PecksEnvSpr *page = MakePage(doc);
  for (int id : {QVNSpreadsheetPage::CM_PROPERTIESSELECTEDOBJECT, QVNSpreadsheetPage::CM_PROPERTIESPAGE}) {
    SSSetSelection(page->GetSheetHandle(), -1, 2, 0, 2);
    TCommandEnabler ce(id);
    page->RouteEnabler(ce);
    EXPECT_FALSE(ce.IsEnabled()) << id;
    page->RouteCommand(id);  // does nothing
  }
  EXPECT_EQ(page->GetColumnProperties().size(), 6u);
  int last = -1;
  SSGetLastRow(page->GetSheetHandle(), &last);
  // The last row is the last heading row, so no data row was written.
  EXPECT_EQ(last, 4);
}

TEST_F(PeckTableTest, TheCallerMapLivesWhileAnyColumnLivesAndTheLayoutKeepsColumnsFilled) {
  // The count is shared by the whole program: a column left over from an earlier test would spoil
  // the checks below, so the test stops here.
  ASSERT_EQ(PeckColProps::InstanceCount(), 0);
  GiveEnvelope();
  {
    QVNDocument doc;
    PecksEnvSpr *page = MakePage(doc);
    EXPECT_EQ(PeckColProps::Callers().size(), 5u);
    // The lookup throws if the name is missing, so this also shows that the entry exists and holds
    // a null caller.
    EXPECT_EQ(PeckColProps::Callers().at("Distributed Prop Load"), nullptr);
    // A restored layout deletes the shown columns and installs copies.
    std::unique_ptr<PageLayout> layout(page->CreatePageLayout());
    layout->SetLayout(*page);
    double v = 0;
    SSGetNumberRC(page->GetSheetHandle(), 10, 4, &v);
    EXPECT_NEAR(v, 20 + 9.81 * 4, 1e-12);
    // The framework calls TearDown once more after the test body, so SetUp follows to give it a
    // fresh state to take down.
    TearDown();  // the workbook and its page go
    SetUp();
  }
  // The block has to close before this count, because the layout lives until its end.
  EXPECT_EQ(PeckColProps::InstanceCount(), 0);
  EXPECT_TRUE(PeckColProps::Callers().size() == 5u) << "built again on the next lookup";
}

TEST_F(PeckTableTest, ClosingOneOfTwoTablesLeavesTheOthersCallersAndValues) {
  GiveEnvelope();
  QVNDocument doc;
  auto first = std::make_unique<PecksEnvSpr>(stage, nullptr, nullptr, nullptr);
  // This page is not opened in a workbook, so its columns are set up by hand.
  first->SetupColumns();
  PecksEnvSpr *second = MakePage(doc);
  first.reset();
  ASSERT_GT(PeckColProps::InstanceCount(), 0);
  const auto *depth = dynamic_cast<const PeckColProps *>(second->GetColumnProperties()[0]);
  ASSERT_NE(depth, nullptr);
  ASSERT_NE(depth->GetCaller(), nullptr);
  // The refresh comes after the first table is gone, so the values read below depend on callers
  // that outlived it.
  second->Refresh();
  double v = 0;
  SSGetNumberRC(second->GetSheetHandle(), 10, 1, &v);
  EXPECT_DOUBLE_EQ(v, 4.0);
}

TEST_F(PeckTableTest, TheColumnRecordIsTheTableColumnsUnderItsOwnName) {
  PeckColProps col(Category("Peck's envelope"), R::TotalDPL, SpreadsheetColProps::Right, 2, true);
  for (bool versions : {true, false}) {
    omemstream os(versions);
    PeckColProps::writePtr(os, &col);
    imemstream in(os.Buffer());
    PeckColProps *p = nullptr;
    PeckColProps::readPtr(in, p);
    // The object read belongs to the test; the pointer frees it on each pass, which the final
    // count relies on.
    std::unique_ptr<PeckColProps> back(p);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetName(), "Distributed Prop Load (Total)");
    EXPECT_EQ(back->GetHeading(), "TotalDPL");
    EXPECT_EQ(back->GetUnitsText(), "kPa");
    EXPECT_NE(back->GetCaller(), nullptr);
  }
  omemstream os;
  PeckColProps::writePtr(os, &col);
  // The stream names the type differently from the C++ class, so renaming the class must leave
  // this text alone.
  EXPECT_NE(os.Buffer().find("PecksEnvSpr::ColProps"), std::string::npos);
  ExpectHostileStreamsRefused(os.Buffer(), [](const std::string &b) {
    imemstream in(b);
    // Starting from null makes the delete harmless when the read yields no object.
    PeckColProps *p = nullptr;
    PeckColProps::readPtr(in, p);
    delete p;
  });
  // Only col is left; an object leaked by a read would raise the count.
  EXPECT_EQ(PeckColProps::InstanceCount(), 1);
}

}  // namespace
