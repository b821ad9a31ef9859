// The program's stockyard: its fourteen families in the order of the
// numbered commands, the prototypes each family makes new objects from,
// its view menu and its tool bar.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

#include <QAction>
#include <QToolBar>
#include <QToolButton>

#include "anchor.h"
#include "anchorfactory.h"
#include "bastradoc.h"
#include "bastrafactories.h"
#include "bastramodule.h"
#include "bastrastockyard.h"
#include "borehole.h"
#include "excavfactory.h"
#include "groundfactory.h"
#include "layer.h"
#include "loadfactory.h"
#include "mdi.h"
#include "observationlevel.h"
#include "prop.h"
#include "propfactory.h"
#include "soiltypes.h"
#include "stage.h"
#include "stagefactory.h"
#include "surcharge.h"
#include "surchfactory.h"
#include "uniform.h"
#include "wallfactory.h"
#include "waterfactory.h"
#include "workspace_test.h"

namespace {

// True when the factory is a T or derives from T. A null pointer gives false, because dynamic_cast
// passes null through.
template <class T>
bool Is(const Factory *f) {
  return dynamic_cast<const T *>(f) != nullptr;
}

// One expected family: the label printed when a check fails, a test of the factory's class and the
// number of prototypes. The row's index stands for the family's position, so there is no field for
// it.
struct FamilyRow {
  const char *what;
  std::function<bool(const Factory *)> kind;
  std::size_t prototypes;
};

// Row order is part of what is tested. The soils sit at index 4, which matches view command 16201
// + 4 = 16205 and create command 16301 + 4 = 16305 in the tests below.
const FamilyRow kFamilies[] = {
    {"all objects", [](const Factory *f) { return Is<EngObjFactory>(f); }, 1},
    {"stages", Is<StageFactory>, 1},
    {"ground profiles", Is<GroundFactory>, 4},
    {"excavations", Is<ExcavationFactory>, 4},
    {"soils", Is<SoilFactory>, 12},
    {"layers", Is<LayerFactory>, 2},
    {"boreholes", Is<BoreholeFactory>, 1},
    {"water tables", Is<WaterTableFactory>, 8},
    {"surcharges", Is<SurchargeFactory>, 7},
    {"loads", Is<LoadFactory>, 3},
    {"walls", Is<WallFactory>, 6},
    {"props", Is<PropFactory>, 2},
    {"anchors", Is<AnchorFactory>, 1},
    {"other objects", Is<OtherObjFactory>, 1},
};

// GoogleTest constructs a new fixture for each test, so each one calls MakeFactories again and
// owns the families it gets.
class BastraStockyardTest : public WorkspaceTest {
 protected:
  std::vector<std::unique_ptr<Factory>> families = bastra::MakeFactories();
  // at() checks the range: a negative position turns into a huge size_t and throws
  // std::out_of_range instead of reading outside the vector.
  const Factory &Family(int pos) const { return *families.at(static_cast<std::size_t>(pos)); }
};

TEST_F(BastraStockyardTest, FourteenFamiliesInCommandOrderWithTheirPrototypes) {
  // The size checks must be fatal, because the loop uses one index for both lists and unequal
  // sizes would read past the shorter one.
  ASSERT_EQ(families.size(), std::size(kFamilies));
  ASSERT_EQ(families.size(), static_cast<std::size_t>(bastra::FamilyCount));
  for (std::size_t i = 0; i < families.size(); ++i) {
    SCOPED_TRACE(kFamilies[i].what);
    EXPECT_TRUE(kFamilies[i].kind(families[i].get()));
    EXPECT_EQ(families[i]->Prototypes().size(), kFamilies[i].prototypes);
    for (const EngineeringObject *p : families[i]->Prototypes()) {
      EXPECT_EQ(p->Name(), "") << p->Type();
      // Each family makes only what it contains (the stockyard files a new
      // object under the family it came from).
      EXPECT_TRUE(families[i]->Contains(p)) << p->Type();
    }
  }
  // The soils in the order of their icon strip.
  const char *soils[] = {typeid(Gravel).name(),       typeid(Sand).name(),         typeid(GranularSilt).name(),
                         typeid(CohesiveSilt).name(), typeid(Clay).name(),         typeid(Organic).name(),
                         typeid(GranularFill).name(), typeid(CohesiveFill).name(), typeid(Chalk).name(),
                         typeid(Rock).name(),         typeid(RiverSoil).name(),    typeid(CustomSoil).name()};
  // typeid compares the exact dynamic type, so a class derived from Gravel would not pass for
  // Gravel here, as it would in Is. The twelve names go with the count of 12 in the soils row.
  int i = 0;
  for (const EngineeringObject *p : Family(bastra::SoilFamily).Prototypes()) EXPECT_STREQ(typeid(*p).name(), soils[i++]);
  // The layer family has two prototypes, so front and back cover it whole: drained first,
  // undrained second.
  EXPECT_NE(dynamic_cast<const DrainedLayer *>(Family(bastra::LayerFamily).Prototypes().front()), nullptr);
  EXPECT_NE(dynamic_cast<const UndrainedLayer *>(Family(bastra::LayerFamily).Prototypes().back()), nullptr);
  const auto *stage = dynamic_cast<const Stage *>(Family(bastra::StageFamily).Prototypes().front());
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(stage->IsShortTerm());
}

TEST_F(BastraStockyardTest, BothObjectListsHoldOneObservationLevelAtTheDefaultDepth) {
  for (int pos : {bastra::AllObjectsFamily, bastra::OtherObjectsFamily}) {
    SCOPED_TRACE(pos);
    // Calling front() on an empty list is undefined, so the size has to be settled before the next
    // line.
    ASSERT_EQ(Family(pos).Prototypes().size(), 1u);
    const auto *level = dynamic_cast<const ObservationLevel *>(Family(pos).Prototypes().front());
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Depth().Value(), 0.0);
  }
}

TEST_F(BastraStockyardTest, UniformSurchargeIsTenKilopascalsAtTheDefaultDepth) {
  const auto *uniform = dynamic_cast<const UniformSurcharge *>(Family(bastra::SurchargeFamily).Prototypes().front());
  ASSERT_NE(uniform, nullptr);
  // The checks below read the clone, not the prototype, so they also show that magnitude and depth
  // survive the copy. The unique_ptr takes over the new object.
  std::unique_ptr<EngineeringObject> made(uniform->CloneWithName("Surcharge 1"));
  // A cast to a reference cannot yield null: a clone of another class throws std::bad_cast, which
  // fails the test.
  const auto &u = dynamic_cast<const UniformSurcharge &>(*made);
  EXPECT_DOUBLE_EQ(u.Magnitude().Value(), 10000.0);
  EXPECT_DOUBLE_EQ(u.Depth().Value(), Surcharge::def_depth.Value());
}

TEST_F(BastraStockyardTest, NewPropsAndAnchorsHaveNoPrestressAndTheSupportDefaults) {
  // Counts the prototypes visited, so that empty lists cannot pass unnoticed. Two props and one
  // anchor give the 3 expected at the end.
  int supports = 0;
  for (int pos : {bastra::PropFamily, bastra::AnchorFamily})
    for (const EngineeringObject *p : Family(pos).Prototypes()) {
      SCOPED_TRACE(p->Type());
      const auto *s = dynamic_cast<const Support *>(p);
      ASSERT_NE(s, nullptr);
      ++supports;
      EXPECT_EQ(s->PreStress().Value(), 0.0);
      EXPECT_TRUE(s->IsTemporary());
      EXPECT_EQ(s->Depth().Value(), Support::def_depth.Value());
      EXPECT_EQ(s->Spacing().Value(), Support::def_horz_spacing.Value());
      EXPECT_EQ(s->Compressibility().Value(), Support::def_compressibility.Value());
    }
  EXPECT_EQ(supports, 3);
  EXPECT_NE(dynamic_cast<const RakingProp *>(Family(bastra::PropFamily).Prototypes().back()), nullptr);
  EXPECT_NE(dynamic_cast<const SimpleAnchor *>(Family(bastra::AnchorFamily).Prototypes().front()), nullptr);
}

// The numbered commands, the view menu and the Create menu name the
// families by the same positions: "&Soil..." (16305) creates a soil.
TEST_F(BastraStockyardTest, ViewAndCreateCommandsMeetTheirFamilies) {
  // The stockyard is built on the document, so the document is declared first and destroyed last.
  BastraDoc doc;
  BastraStockyard yard(doc, nullptr);
  ASSERT_EQ(yard.GetTypesPane()->GetCount(), 14);
  EXPECT_STREQ(yard.GetViewName(), "Stockyard");
  // Create numbers run from 16301 plus the position: 16305 is position 4 (soils), 16302 position 1
  // (stages) and 16314 position 13 (other objects).
  EXPECT_TRUE(Is<SoilFactory>(yard.GetTypesPane()->GetFactory(yard.CreateIndexFromId(16305))));
  EXPECT_TRUE(Is<StageFactory>(yard.GetTypesPane()->GetFactory(yard.CreateIndexFromId(16302))));
  EXPECT_TRUE(Is<OtherObjFactory>(yard.GetTypesPane()->GetFactory(yard.CreateIndexFromId(16314))));

  const TMenuDescr &view = yard.GetViewMenu();
  EXPECT_EQ(view.GetGroupCount(TMenuDescr::ContainerGroup), 1);
  EXPECT_EQ(view.GetGroupCount(TMenuDescr::FileGroup) + view.GetGroupCount(TMenuDescr::ObjectGroup), 0);
  ASSERT_EQ(view.GetMenuItemCount(), 1);
  EXPECT_EQ(view.GetMenuString(0, MF_BYPOSITION), "&View");
  for (int pos = 0; pos < 14; ++pos) {
    SCOPED_TRACE(pos);
    // MF_BYCOMMAND looks the item up by its number, wherever it stands in the menu. The numbers
    // run from 16201 for position 0 to 16214 for position 13.
    const std::string text = view.GetMenuString(16201 + pos, MF_BYCOMMAND);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(yard.ViewIndexFromId(16201 + pos), pos);
  }
  EXPECT_EQ(view.GetMenuString(16205, MF_BYCOMMAND), "&Soils");
  EXPECT_EQ(view.GetMenuString(32041, MF_BYCOMMAND), "Toolbar");
  EXPECT_EQ(view.GetMenuString(32040, MF_BYCOMMAND), "Status Bar");

  // The main menu's Create popup: stage first, other objects last.
  TMenu main = TMenu::Load(*BastraModule::Instance(), 100);
  // Submenu positions count from zero, so 3 is the fourth popup. The "&Create" check below
  // confirms that it is the right one.
  const TMenu *create = main.GetSubMenu(3);
  ASSERT_NE(create, nullptr);
  EXPECT_EQ(main.GetMenuString(3, MF_BYPOSITION), "&Create");
  EXPECT_EQ(create->GetMenuString(16305, MF_BYCOMMAND), "&Soil...");
  // Thirteen commands, for positions 1 to 13. The loop leaves out 16301, which would be position
  // 0, the list of all objects.
  for (int id = 16302; id <= 16314; ++id) EXPECT_FALSE(create->GetMenuString(id, MF_BYCOMMAND).empty()) << id;
}

TEST_F(BastraStockyardTest, ToolbarHasTheFamiliesButtonsInOrderDisabled) {
  BastraDoc doc;
  BastraStockyard yard(doc, nullptr);
  TWindow parent(nullptr, "host");
  parent.Create();
  // Declared after the parent, so the tool bar is destroyed before the window it was made for. The
  // bar pointer below only borrows it.
  std::unique_ptr<TWindow> window(yard.CreateToolbar(&parent));
  auto *bar = dynamic_cast<TDockableControlBar *>(window.get());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->Attr.Id, 32041);
  EXPECT_EQ(bar->GetHintMode(), 2);
  EXPECT_EQ(bar->GetCaption(), "Stockyard");
  // The id, hint mode and caption are checked before this call, so they must already be set by
  // CreateToolbar; the Qt tool bar is only looked at afterwards.
  bar->Create();
  ASSERT_NE(bar->ToolBar(), nullptr);
  EXPECT_EQ(bar->ToolBar()->font().pointSize(), 10);
  EXPECT_FALSE(bar->ToolBar()->font().bold());
  // Separators are recorded as 0, so one comparison covers both the order of the buttons and their
  // grouping.
  std::vector<int> ids;
  for (QAction *a : bar->ToolBar()->actions()) {
    if (a->isSeparator()) {
      ids.push_back(0);
      continue;
    }
    ids.push_back(TWindow::ActionCommand(a));
    EXPECT_FALSE(a->isEnabled()) << ids.back();
    EXPECT_FALSE(a->icon().isNull()) << "glyph of " << ids.back();
  }
  // Sixteen buttons and six separators. From 16302 on, the numbers are the thirteen of the Create
  // menu, in the same order.
  const std::vector<int> expected = {16404, 0,     16811, 16812, 0,     16302, 0,     16303, 16304, 0,     16305,
                                     16306, 16307, 16308, 0,     16309, 16310, 0,     16311, 16312, 16313, 16314};
  EXPECT_EQ(ids, expected);
}

}  // namespace
