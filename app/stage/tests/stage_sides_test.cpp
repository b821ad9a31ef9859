// The stage's sides: which kinds a side may hold, the messages of adding
// and removing, drops, inserts, copies, the class default and the focus
// order through the object cache.
#include <gtest/gtest.h>

#include <memory>

#include "designstandard.h"
#include "bs8002.h"
#include "registry.h"
#include "settings_fixture.h"
#include "stagetest.h"
#include "unplannedexcavation.h"

using namespace stagetest;

namespace {

// Lets a braced list be used inside EXPECT_EQ. The preprocessor splits macro arguments at commas
// outside parentheses, and the parentheses of this call keep the list in one piece.
std::vector<std::string> Texts(std::initializer_list<std::string> t) { return t; }

TEST(StageSideRule, EveryKindOnEverySide) {
  Objects o;
  BS8002Amd2NoMinimumSurcharge standard;
  // Created before the table because the unplanned excavation is built from it.
  auto *excavation = o.Keep(NewExcavation(6));
  const int any = Stage::Unlimited;
  // The two numbers are how many objects of the kind a side may hold: 0 for none, 1 for a single
  // one that a new object replaces, Unlimited for any number.
  struct Case {
    const char *kind;
    const EngineeringObject *object;
    int retained, excavated;
  } cases[] = {
      {"ground", o.Keep(NewGround()), 1, 0},
      {"excavation", excavation, 0, 1},
      {"berm", o.Keep(NewBerm(6, 2)), 0, 1},
      {"unplanned excavation", o.Keep(new UnplannedExcavation(*excavation, standard, M(6))), 0, 1},
      {"borehole", o.Keep(new Borehole("B")), 1, 1},
      {"layer", o.Keep(NewLayer(2, nullptr)), 0, 0},
      {"soil", o.Keep(new Sand("S")), 0, 0},
      {"load", o.Keep(NewLoad(1)), 0, any},
      {"wall", o.Keep(NewWall(10)), 1, 0},
      {"prop", o.Keep(NewProp(1)), 0, any},
      {"anchor", o.Keep(NewAnchor(1)), any, 0},
      {"water table", o.Keep(NewWaterTable(1)), any, any},
      {"surcharge", o.Keep(NewSurcharge(0)), any, any},
      {"observation level", o.Keep(new ObservationLevel("O", M(3))), any, any},
      {"null", nullptr, any, any},
  };
  for (const Case &c : cases) {
    // A null object is in the table too, so SideRule has to answer for it without looking into it.
    EXPECT_EQ(Stage::SideRule(c.object, 0), c.retained) << c.kind;
    EXPECT_EQ(Stage::SideRule(c.object, 1), c.excavated) << c.kind;
    // Any side other than 0 is the excavated side.
    EXPECT_EQ(Stage::SideRule(c.object, 2), c.excavated) << c.kind;
  }
}

TEST(StageAdd, ReplacesTheOneOfAFamilyWithBothMessages) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *wall1 = o.Keep(NewWall(10, 0, "Wall 1"));
  auto *wall2 = o.Keep(NewWall(12, 0, "Wall 2"));
  auto *anchor = o.Keep(NewAnchor(1));
  ASSERT_TRUE(stage.Add(static_cast<Wall *>(wall1)));
  ASSERT_TRUE(stage.Add(static_cast<Anchor *>(anchor)));
  // The results and the cleared messages come after the setup, because each successful Add drops
  // the results and writes a message.
  stage.AddCommand(7, new ResultCommand(stage));
  stage.ClearMessages();

  EXPECT_TRUE(stage.Add(wall2, 0));
  // The list is compared in order: the new wall takes the first position and is not appended
  // behind the anchor.
  EXPECT_EQ(stage.Side(0), (Stage::ObjectList{wall2, anchor}));  // in wall 1's place
  // The removal is reported before the addition, one message for each.
  EXPECT_EQ(MessagesOf(stage), Texts({"Wall 1 removed from stage", "Wall 2 added to stage"}));
  EXPECT_FALSE(stage.HasResults());
}

TEST(StageAdd, RefusalsLeaveNoTrace) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *table = o.Keep(NewWaterTable(1));
  EXPECT_TRUE(stage.Add(table, 0));
  stage.AddCommand(7, new ResultCommand(stage));
  stage.ClearMessages();
  // Covers objects on a side whose rule is 0, kinds that no side takes, a null object, and one
  // that is already there. Side 2 counts as the excavated side, so the anchor is refused there as
  // well.
  struct Case {
    EngineeringObject *object;
    int side;
  } refused[] = {{o.Keep(NewWall(10)), 1},          {o.Keep(NewGround()), 1},   {o.Keep(NewAnchor(1)), 1},
                 {o.Keep(NewAnchor(1)), 2},         {o.Keep(NewProp(1)), 0},    {o.Keep(NewLoad(1)), 0},
                 {o.Keep(NewExcavation(3)), 0},     {o.Keep(NewLayer(1, nullptr)), 1},
                 {o.Keep(new Sand("S")), 0},        {nullptr, 0},
                 {table, 0}};  // already there
  for (const Case &c : refused) EXPECT_FALSE(stage.Add(c.object, c.side));
  EXPECT_TRUE(MessagesOf(stage).empty());
  // A refused object must not cost the user the results, so the check for refusal has to come
  // before anything is dropped.
  EXPECT_TRUE(stage.HasResults());
  EXPECT_EQ(stage.Side(0).size(), 1u);
  EXPECT_TRUE(stage.Side(1).empty());
}

TEST(StageDrop, BoreholeBecomesBothSidesBoreholeWithFourMessages) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *b1 = o.Keep(new Borehole("B1"));
  auto *b2 = o.Keep(new Borehole("B2"));
  auto *dropped = o.Keep(new Borehole("B3"));
  stage.Add(b1, 0);
  stage.Add(b2, 1);
  stage.ClearMessages();
  // The point lies in front of the wall, at x = 1, but a borehole goes to both sides wherever it
  // is dropped.
  EXPECT_TRUE(stage.DropObject(*dropped, Point<Length>(M(1), M(-1))));
  EXPECT_EQ(stage.GetBorehole(0), dropped);
  EXPECT_EQ(stage.GetBorehole(1), dropped);
  // Side 0 is finished before side 1, and on each side the old borehole goes before the new one
  // comes. That gives two messages per side, four in all.
  EXPECT_EQ(MessagesOf(stage), Texts({"B1 removed from stage", "B3 added to stage", "B2 removed from stage",
                                      "B3 added to stage"}));
  // Removing it takes it off both sides, one message each.
  stage.ClearMessages();
  // One call takes the object off every side that holds it.
  EXPECT_TRUE(stage.Remove(*dropped));
  EXPECT_TRUE(stage.Side(0).empty() && stage.Side(1).empty());
  EXPECT_EQ(MessagesOf(stage), Texts({"B3 removed from stage", "B3 removed from stage"}));
}

TEST(StageDrop, OtherObjectsGoToThePointsSideOrTheOther) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *table = o.Keep(NewWaterTable(1));
  auto *prop = o.Keep(NewProp(1));
  auto *soil = o.Keep(new Sand("S"));
  EXPECT_TRUE(stage.DropObject(*table, Point<Length>(M(0), M(-1))));  // on the wall line: retained
  EXPECT_TRUE(stage.DropObject(*prop, Point<Length>(M(-2), M(-1))));  // behind the wall: lands in front
  // A soil has no place on either side, so trying the other side does not help and the drop fails.
  EXPECT_FALSE(stage.DropObject(*soil, Point<Length>(M(2), M(-1))));
  EXPECT_EQ(stage.Side(0), (Stage::ObjectList{table}));
  EXPECT_EQ(stage.Side(1), (Stage::ObjectList{prop}));
}

TEST(StageDrop, LayerGoesToEachBoreholeOnceAndClearsTheResults) {
  Objects o;
  auto *layer = o.Keep(NewLayer(2, nullptr));
  {  // no borehole
    Stage stage("none", false);
    stage.AddCommand(7, new ResultCommand(stage));
    // A layer needs a borehole to go into. Without one the drop is refused and the results stay
    // valid.
    EXPECT_FALSE(stage.DropObject(*layer, Point<Length>(M(1), M(-1))));
    EXPECT_TRUE(stage.HasResults());
  }
  {  // one borehole behind the wall
    Stage stage("one", false);
    auto *b = o.Keep(new Borehole("B"));
    stage.Add(b, 0);
    stage.AddCommand(7, new ResultCommand(stage));
    stage.ClearMessages();
    // The drop is at x = 1 while the borehole is on the retained side: the layer goes to the
    // boreholes of the stage, whichever side the point is on.
    EXPECT_TRUE(stage.DropObject(*layer, Point<Length>(M(1), M(-1))));
    EXPECT_EQ(b->Layers(), (std::list<Layer *>{layer}));
    EXPECT_FALSE(stage.HasResults());
    // The layer enters the borehole and not a side, so no message is written although the results
    // are dropped.
    EXPECT_TRUE(MessagesOf(stage).empty());
  }
  {  // one borehole shared by both sides
    Stage stage("shared", false);
    auto *b = o.Keep(new Borehole("B"));
    stage.Add(b, 0);
    stage.Add(b, 1);
    EXPECT_TRUE(stage.DropObject(*layer, Point<Length>(M(-1), M(-1))));
    // The borehole is reached through both sides but must take the layer only once. A plain loop
    // over the sides would give 2.
    EXPECT_EQ(b->Layers().size(), 1u);
  }
}

TEST(StageInsert, FrontBeforeOrEndAndNeverAgainstTheSideRule) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *a = o.Keep(NewWaterTable(1, "a"));
  auto *b = o.Keep(NewWaterTable(2, "b"));
  auto *c = o.Keep(NewWaterTable(3, "c"));
  auto *d = o.Keep(NewWaterTable(4, "d"));
  // The list grows as {a}, {b, a}, {b, c, a} and {b, c, a, d}. Null means the front and an object
  // that is not on the side means the end, so the two cases must not be mixed up.
  EXPECT_TRUE(stage.Insert(a, 1, nullptr));
  EXPECT_TRUE(stage.Insert(b, 1, nullptr));  // null: the front
  EXPECT_TRUE(stage.Insert(c, 1, a));        // before a
  EXPECT_TRUE(stage.Insert(d, 1, o.Keep(NewWaterTable(9))));  // not there: the end
  EXPECT_EQ(stage.Side(1), (Stage::ObjectList{b, c, a, d}));
  EXPECT_FALSE(stage.Insert(a, 1, nullptr));  // already on the side

  // A prop behind the wall would be counted as a support that neither the
  // model nor the validation ever sees: refused, as by Add.
  auto *prop = o.Keep(NewProp(1));
  stage.ClearMessages();
  // The three calls try each way in: by side, by point and by reference. All must apply the side
  // rule, and the support count must stay 0.
  EXPECT_FALSE(stage.Insert(prop, 0, nullptr));
  EXPECT_FALSE(stage.AddObject(prop, Point<Length>(M(-1), M(-1)), nullptr));
  EXPECT_FALSE(stage.AddObject(*prop, 0));
  EXPECT_EQ(stage.NumSupports(), 0);
  EXPECT_TRUE(MessagesOf(stage).empty());
  EXPECT_TRUE(stage.AddObject(prop, Point<Length>(M(1), M(-1)), nullptr));
  // Null as the object to insert before again means the front, so the prop stands ahead of the
  // four water tables.
  EXPECT_EQ(stage.Side(1).front(), prop);
}

TEST(StageRemove, MessageFormsAndSilentForms) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *w1 = o.Keep(NewWaterTable(1, "w1"));
  auto *w2 = o.Keep(NewWaterTable(2, "w2"));
  auto *s1 = o.Keep(NewSurcharge(0, "s1"));
  stage.Add(w1, 0);
  // The surcharge stands between the two water tables, so the removal has to carry on past an
  // object that does not match.
  stage.Add(s1, 0);
  stage.Add(w2, 0);
  stage.AddCommand(7, new ResultCommand(stage));
  stage.ClearMessages();

  ObjectIs<WaterTable> tables;
  // Removes both tables, not just the first match, but reports w1 alone.
  EXPECT_TRUE(stage.RemoveIf(tables, stage.Side(0)));
  EXPECT_EQ(stage.Side(0), (Stage::ObjectList{s1}));
  EXPECT_EQ(MessagesOf(stage), Texts({"w1 removed from stage"}));  // the first one only
  EXPECT_FALSE(stage.HasResults());

  stage.AddCommand(7, new ResultCommand(stage));
  stage.ClearMessages();
  // The silent form: the surcharge goes, with no message and with the results kept, where RemoveIf
  // above dropped them.
  stage.RemoveSurcharges();
  EXPECT_TRUE(stage.Side(0).empty());
  EXPECT_TRUE(MessagesOf(stage).empty());
  EXPECT_TRUE(stage.HasResults());

  // The table has already gone, and removing an absent object returns false.
  EXPECT_FALSE(stage.Remove(*w1));
  stage.Add(w1, 1);
  stage.MoveObject(w1, Point<Length>(M(-1), M(0)));  // not on that side: taken off the other
  EXPECT_TRUE(stage.Side(1).empty());
}

// The document deletes a layer or soil after asking every object to
// remove it: the stage must let go of everything that points at it.
TEST(StageRemove, LayerOrSoilOfABoreholeDropsResultsAndCache) {
  Objects o;
  Stage stage("Stage 1", false);
  // Not handed to Keep, because the test deletes the soil and the layer itself further down.
  auto *soil = new Sand("S");
  auto *layer = new DrainedLayer("L", M(2), Angle(0.0), Layer::Ratio(1.0), soil);
  auto *b = o.Keep(new Borehole("B"));
  b->AddLayer(layer);
  stage.Add(b, 0);
  // This call is needed, not just a check: without a built cache there would be no old pointer to
  // the layer for the stage to let go of.
  ASSERT_EQ(stage.NextObject(b), layer);  // the cache is built and holds the layer
  stage.AddCommand(7, new ResultCommand(stage));
  stage.ClearMessages();

  // The borehole lets go first, as the document may ask it first.
  b->Remove(*layer);
  // The return value says only whether a side object was removed. It is false here, and still the
  // call has to drop the results and the cache, although the borehole no longer lists the layer.
  EXPECT_FALSE(stage.Remove(*layer));
  EXPECT_FALSE(stage.HasResults());
  EXPECT_TRUE(MessagesOf(stage).empty());  // not a side object
  // Really deleted, so that a pointer left in the cache would now dangle. The layer goes first
  // because it was built with a pointer to the soil.
  delete layer;
  delete soil;
  // The borehole is the only object left. Starting from null gives it, and starting from itself
  // wraps round to it again.
  for (const EngineeringObject *cur : {static_cast<const EngineeringObject *>(nullptr),
                                       static_cast<const EngineeringObject *>(b)})
    EXPECT_EQ(stage.NextObject(cur), b);
  EXPECT_EQ(stage.PreviousObject(nullptr), b);
}

TEST(StageFocus, OrderWithLayersSoilsAndBothWraps) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *W = o.Keep(NewWall(10));
  auto *G = o.Keep(NewGround());
  auto *S1 = o.Keep(new Sand("S1"));
  auto *L1 = o.Keep(NewLayer(2, S1, "L1"));
  auto *L2 = o.Keep(NewLayer(3, nullptr, "L2"));
  auto *B = o.Keep(new Borehole("B"));
  auto *E = o.Keep(NewExcavation(3));
  auto *stranger = o.Keep(NewWaterTable(1));
  B->AddLayer(L1);
  B->AddLayer(L2);
  stage.Add(W, 0);
  stage.Add(G, 0);
  stage.Add(B, 0);
  stage.Add(E, 1);
  // The borehole is on both sides but must appear in the order once, at its place on side 0. A
  // second entry would make the steps ambiguous.
  stage.Add(B, 1);

  // Side 0 comes before side 1. A borehole is followed by its layers and each layer by its soil.
  // L2 has no soil, so E comes straight after it.
  const std::vector<const EngineeringObject *> order{W, G, B, L1, S1, L2, E};
  for (std::size_t i = 0; i < order.size(); ++i) {
    // The remainder closes the ring: for i = 6 the object after E is order[0], which is W. The
    // next line checks the same pair backwards.
    EXPECT_EQ(stage.NextObject(order[i]), order[(i + 1) % order.size()]) << i;
    EXPECT_EQ(stage.PreviousObject(order[(i + 1) % order.size()]), order[i]) << i;
  }
  EXPECT_EQ(stage.NextObject(nullptr), W);
  // An object that is not in the order is treated like null: forwards starts at the first object,
  // backwards at the last.
  EXPECT_EQ(stage.NextObject(stranger), W);
  EXPECT_EQ(stage.PreviousObject(nullptr), E);
  EXPECT_EQ(stage.PreviousObject(stranger), E);

  // A change rebuilds the order.
  stage.Add(stranger, 1);
  // The order was already built by the calls above, so this fails if Add leaves the old one in
  // use.
  EXPECT_EQ(stage.NextObject(E), stranger);

  Stage empty("empty", false);
  // With no objects there is nothing to wrap to, and the answer is null whatever the starting
  // object.
  EXPECT_EQ(empty.NextObject(W), nullptr);
  EXPECT_EQ(empty.PreviousObject(nullptr), nullptr);
}

TEST(StageFocus, SoilOfTwoLayersIsFoundFirstForwardsLastBackwards) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *S = o.Keep(new Sand("S"));
  auto *L1 = o.Keep(NewLayer(2, S, "L1"));
  auto *L2 = o.Keep(NewLayer(3, S, "L2"));
  auto *B = o.Keep(new Borehole("B"));
  B->AddLayer(L1);
  B->AddLayer(L2);
  stage.Add(B, 0);
  // The order is B, L1, S, L2, S. Forwards takes the first S, which L2 follows. Backwards takes
  // the last S, which L2 precedes. Both searches therefore give L2.
  EXPECT_EQ(stage.NextObject(S), L2);
  EXPECT_EQ(stage.PreviousObject(S), L2);
}

TEST(StageCopy, SharesObjectsButNotResultsOrMessages) {
  Objects o;
  Stage stage("Stage 1", true);
  stage.SetNotes("notes");
  auto *wall = o.Keep(NewWall(10));
  auto *table = o.Keep(NewWaterTable(1));
  stage.Add(wall, 0);
  stage.AddCommand(7, new ResultCommand(stage));
  std::unique_ptr<Stage> copy(static_cast<Stage *>(stage.Clone()));
  EXPECT_EQ(copy->Name(), "Stage 1");
  EXPECT_EQ(copy->Notes(), "notes");
  EXPECT_TRUE(copy->IsShortTerm());
  // The lists compare pointers, so the copy refers to the same wall and not to a clone of it.
  EXPECT_EQ(copy->Side(0), stage.Side(0));
  EXPECT_FALSE(copy->HasResults());
  // The original does have a message, from adding the wall, so this shows that the copy starts
  // without any.
  EXPECT_FALSE(copy->HasMessages());
  // The objects are shared but the lists are not: the copy gains the table and the original still
  // holds one object.
  copy->Add(table, 0);
  EXPECT_EQ(stage.Side(0).size(), 1u);

  HorizontalGround ground("G");
  // Copying from an object that is not a stage throws, and the type must be checked before
  // anything is overwritten, as the side is still whole afterwards.
  EXPECT_THROW(stage.Copy(ground), std::bad_cast);
  EXPECT_EQ(stage.Side(0).size(), 1u);
}

TEST(StageContains, ObjectsOfBothSidesAndWhatTheirBoreholesHold) {
  Objects o;
  Stage stage("Stage 1", false);
  auto *soil = o.Keep(new Sand("S"));
  auto *layer = o.Keep(NewLayer(2, soil));
  auto *b = o.Keep(new Borehole("B"));
  b->AddLayer(layer);
  auto *prop = o.Keep(NewProp(1));
  stage.Add(b, 1);
  stage.Add(prop, 1);
  EXPECT_TRUE(stage.Contains(*prop));
  EXPECT_TRUE(stage.Contains(*layer));
  EXPECT_TRUE(stage.Contains(*soil));
  // With a side given, only that side is searched. The soil is reached through the borehole on
  // side 1, so side 0 does not contain it.
  EXPECT_FALSE(stage.Contains(*soil, 0));
  stage.AddCommand(7, new ResultCommand(stage));
  // A wall that the stage does not hold leaves the results alone. The soil below does not stand on
  // a side either, but it is inside the stage's borehole, so its change drops them.
  stage.ObjectChanged(*o.Keep(NewWall(3)));
  EXPECT_TRUE(stage.HasResults());
  stage.ObjectChanged(*soil);
  EXPECT_FALSE(stage.HasResults());
}

class StageDefaults : public SettingsTest {};

TEST_F(StageDefaults, ShortTermFlagOfNewStages) {
  const std::string app = "SOFTWARE\\Test\\Stage";
  // Starts as short term, so that loading with nothing stored has to set the flag and not merely
  // leave it.
  Stage stage("s", true);
  stage.LoadDefaults(app);
  EXPECT_FALSE(stage.IsShortTerm());  // nothing stored: long term
  stage.SetShortTerm(true);
  stage.SaveDefaults(app, false);
  // Starts with the opposite flag, so that true can only have come from the stored value.
  Stage other("t", false);
  other.LoadDefaults(app);
  EXPECT_TRUE(other.IsShortTerm());
  // The stage was last set to short term, yet with true as the second argument the value stored is
  // 0 and not the stage's own flag.
  stage.SaveDefaults(app, true);
  {
    // The inner block closes the key before the defaults are loaded again. The flag is stored as
    // binary data of one byte, in a subkey of the application's path.
    TRegKey key(TRegRoot::LocalMachine, app + "\\ConstructionStage", KEY_READ);
    EXPECT_EQ(key.GetBinary("ShortTerm"), std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{0}));
  }
  other.LoadDefaults(app);
  EXPECT_FALSE(other.IsShortTerm());
}

}  // namespace
