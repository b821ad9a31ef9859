// The stage's record: version 3 written and read back, the older layouts
// written here by hand, and damaged or hostile records.
#include <gtest/gtest.h>

#include <memory>

#include "record_checks.h"
#include "stagetest.h"

using namespace stagetest;

namespace {

// The scenario part of a stage named name, as every layout starts.
void WriteHead(opstream &o, const std::string &name, bool shortTerm) {
  // A temporary stage lends its scenario part, so these bytes come from the program's own writer.
  // The body of an older layout then continues by hand from this point.
  Stage named(name, false);
  // These notes go into every hand-made record, which lets a test look for "old notes" after
  // reading.
  named.SetNotes("old notes");
  WriteBaseObject<Scenario>(&named, o);
  // The term is a 32-bit word of its own, after the scenario part and before any object or count.
  o.writeWord32(shortTerm ? 1 : 0);
}

// Read objects are new ones at other addresses, so the tests compare names, in list order. The
// list must hold no null, as each entry is dereferenced.
std::vector<std::string> NamesOf(const Stage::ObjectList &list) {
  std::vector<std::string> names;
  for (const EngineeringObject *o : list) names.push_back(o->Name());
  return names;
}

// Hands the stage read to the caller, who owns it. The result is null when readPtr leaves no
// stage, and an exception from readPtr passes straight through.
std::unique_ptr<Stage> StageFrom(const std::string &bytes) {
  imemstream is(bytes);
  Stage *stage = nullptr;
  Stage::readPtr(is, stage);
  return std::unique_ptr<Stage>(stage);
}

TEST(StageRecord, RoundTripKeepsSidesTermNameAndNotesButNoResults) {
  Objects o;
  Stage stage("Stage 1", true);
  stage.SetNotes("dig to 6 m");
  auto *borehole = o.Keep(new Borehole("B"));
  borehole->AddLayer(o.Keep(NewLayer(12, o.Keep(new Sand("S")))));
  stage.Add(o.Keep(NewWall(12)), 0);
  stage.Add(o.Keep(NewGround()), 0);
  stage.Add(o.Keep(NewWaterTable(2)), 0);
  stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(6))));
  stage.Add(o.Keep(NewProp(1)), 1);
  stage.Add(o.Keep(new ObservationLevel("Level", M(3))), 0);
  // This one drop puts the borehole on both sides, which gives the record an object that two lists
  // refer to.
  stage.DropObject(*borehole, Point<Length>(M(1), M(0)));
  // Gives the stage results before it is written. Without them the later check that the stage read
  // back has none would prove nothing.
  stage.AddCommand(7, new ResultCommand(stage));

  const std::string bytes = StreamBytesOf(stage);
  // The unique_ptr stays the owner of the stage; the cast pointer only borrows it and is not to be
  // used after the reset below.
  std::unique_ptr<EngineeringObject> read = ObjectFromBytes(bytes);
  auto *back = dynamic_cast<Stage *>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Name(), "Stage 1");
  EXPECT_EQ(back->Notes(), "dig to 6 m");
  EXPECT_TRUE(back->IsShortTerm());
  // The lists must agree in order as well as in content, so a reader that sorted or regrouped a
  // side would fail here.
  EXPECT_EQ(NamesOf(back->Side(0)), NamesOf(stage.Side(0)));
  EXPECT_EQ(NamesOf(back->Side(1)), NamesOf(stage.Side(1)));
  EXPECT_FALSE(back->HasResults());
  EXPECT_FALSE(back->HasMessages());
  // The borehole of both sides is one object again, with its layer.
  EXPECT_EQ(back->GetBorehole(0), back->GetBorehole(1));
  EXPECT_EQ(back->GetBorehole(0)->Layers().size(), 1u);
  EXPECT_DOUBLE_EQ(back->ExcavationDepth().Value(), 6.0);

  // Every object the reader made is the stage's until someone takes it.
  std::list<EngineeringObject *> made = back->TakeReadObjects();
  // The borehole counts once although both sides list it: wall, ground, water table, excavation,
  // prop and level make 6, and borehole, layer and sand make 9. Reading it a second time would
  // raise the count.
  EXPECT_EQ(made.size(), 9u);  // six side objects, the borehole, its layer and soil
  EXPECT_FALSE(back->OwnsReadObjects());
  // The stage goes first, while the objects its sides point at still exist. It has given up
  // ownership by now, so the loop below frees each object exactly once.
  read.reset();
  for (EngineeringObject *m : made) delete m;
}

TEST(StageRecord, EmptySidesAndAnObjectSharedByTwoStages) {
  Objects o;
  Stage first("one", false), second("two", false);
  auto *wall = o.Keep(NewWall(10));
  first.Add(wall, 0);
  second.Add(wall, 0);
  Stage empty("empty", false);
  // All three stages must go into one stream: the second can refer back to the wall only where the
  // first has already written it.
  omemstream os;
  Stage::writePtr(os, &first);
  Stage::writePtr(os, &second);
  Stage::writePtr(os, &empty);
  const std::size_t withEmpty = os.Size();

  imemstream is(os.Buffer());
  Stage *a = nullptr, *b = nullptr, *c = nullptr;
  Stage::readPtr(is, a);
  Stage::readPtr(is, b);
  Stage::readPtr(is, c);
  std::unique_ptr<Stage> ua(a), ub(b), uc(c);
  ASSERT_TRUE(a && b && c);
  // Nothing may be left over, so the record of the empty stage has also been read to its full
  // length.
  EXPECT_TRUE(is.AtEnd());
  EXPECT_EQ(a->GetWall(), b->GetWall());  // written once, read as one object
  EXPECT_TRUE(a->OwnsReadObjects());
  EXPECT_FALSE(b->OwnsReadObjects());  // a reference belongs to whoever made it
  EXPECT_TRUE(c->Side(0).empty() && c->Side(1).empty());
  // The second stage goes while the first still holds the shared wall. As it owns no read objects
  // it must leave the wall alone; the first stage frees it at the end of the test.
  ub.reset();
  EXPECT_GT(withEmpty, 0u);
}

TEST(StageRecord, VersionTwoMovesLayersIntoNewBoreholes) {
  Objects o;
  auto *l1 = o.Keep(NewLayer(2, nullptr, "L1"));
  auto *l2 = o.Keep(NewLayer(3, nullptr, "L2"));
  auto *table = o.Keep(NewWaterTable(1, "T"));
  const std::string body = BodyBytes([&](opstream &w) {
    WriteHead(w, "Stage 1", false);
    // Version 2 has a count and then the objects for each side. The water table stands between the
    // two layers on purpose, so the reader has to gather layers that are not neighbours.
    w.writeWord32(3);
    EngineeringObject::writePtr(w, l1);
    EngineeringObject::writePtr(w, table);
    EngineeringObject::writePtr(w, l2);
    // The excavated side has no objects at all, yet the reader is expected to give it an empty
    // borehole.
    w.writeWord32(0);
  });
  std::unique_ptr<Stage> stage = StageFrom(StreamWithObject("Stage", 2, body));
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->Notes(), "old notes");
  // The new borehole is named after its side, counted from 1, and the stage. It stands ahead of
  // the water table, and the layers themselves no longer appear in the side list.
  EXPECT_EQ(NamesOf(stage->Side(0)), (std::vector<std::string>{"Borehole 1 (Stage 1)", "T"}));
  EXPECT_EQ(NamesOf(stage->Side(1)), (std::vector<std::string>{"Borehole 2 (Stage 1)"}));
  std::vector<std::string> layers;
  for (const Layer *l : stage->GetBorehole(0)->Layers()) layers.push_back(l->Name());
  EXPECT_EQ(layers, (std::vector<std::string>{"L1", "L2"}));
  EXPECT_TRUE(stage->GetBorehole(1)->IsEmpty());
}

TEST(StageRecord, VersionsZeroAndOneSortEveryListToItsSide) {
  Objects o;
  for (uint32 version : {0u, 1u}) {
    const std::string body = BodyBytes([&](opstream &w) {
      WriteHead(w, "Stage 1", true);
      // This layout has no side lists. Ground, excavation and wall come first as single objects
      // without a count, followed by one counted list for each kind, so the order of these writes
      // is the format.
      EngineeringObject::writePtr(w, o.Keep(NewGround("G")));
      EngineeringObject::writePtr(w, o.Keep(NewExcavation(5, "E")));
      EngineeringObject::writePtr(w, nullptr);  // no wall
      w.writeWord32(1);
      EngineeringObject::writePtr(w, o.Keep(NewLayer(4, nullptr, "L retained")));
      w.writeWord32(1);
      EngineeringObject::writePtr(w, o.Keep(NewLayer(4, nullptr, "L excavated")));
      w.writeWord32(1);
      EngineeringObject::writePtr(w, o.Keep(NewWaterTable(1, "T0")));
      w.writeWord32(1);
      EngineeringObject::writePtr(w, o.Keep(NewWaterTable(6, "T1")));
      w.writeWord32(2);  // a prop first, then an anchor
      // Props and anchors share one list, so the reader must choose the side by kind: the anchor
      // goes to side 0 and the prop to side 1, whatever their order here.
      EngineeringObject::writePtr(w, o.Keep(NewProp(1, "P")));
      EngineeringObject::writePtr(w, o.Keep(NewAnchor(1, "A")));
      w.writeWord32(1);
      EngineeringObject::writePtr(w, o.Keep(NewSurcharge(0, "C0")));
      w.writeWord32(1);
      EngineeringObject::writePtr(w, o.Keep(NewSurcharge(5, "C1")));
      w.writeWord32(1);
      EngineeringObject::writePtr(w, o.Keep(NewLoad(0, "D")));
    });
    std::unique_ptr<Stage> stage = StageFrom(StreamWithObject("Stage", version, body));
    ASSERT_NE(stage, nullptr) << version;
    EXPECT_TRUE(stage->IsShortTerm());
    EXPECT_EQ(NamesOf(stage->Side(0)),
              (std::vector<std::string>{"G", "Borehole 1 (Stage 1)", "T0", "A", "C0"}));
    EXPECT_EQ(NamesOf(stage->Side(1)),
              (std::vector<std::string>{"E", "Borehole 2 (Stage 1)", "T1", "P", "C1", "D"}));
    // Each list of layers must end up in the borehole of its own side; swapped lists would show
    // the retained layer here.
    EXPECT_EQ(stage->GetBorehole(1)->Layers().front()->Name(), "L excavated");
    EXPECT_FALSE(stage->HasWall());
    EXPECT_FALSE(stage->IsValid());
  }
}

TEST(StageRecord, HostileRecordsAreRefusedOrSkipped) {
  Objects o;
  // A count beyond what remains is the stream error before anything is
  // made.
  const std::string huge = BodyBytes([&](opstream &w) {
    WriteHead(w, "s", false);
    w.writeWord32(0xFFFFFFFFu);
  });
  EXPECT_THROW(StageFrom(StreamWithObject("Stage", 3, huge)), TXStreamError);

  // A null record, an object of another family and the stage itself stand
  // on no side.
  const std::string odd = BodyBytes([&](opstream &w) {
    WriteHead(w, "s", false);
    // The count covers the entries that will be skipped too: the null, the length, the reference
    // and the water table make 4.
    w.writeWord32(4);
    EngineeringObject::writePtr(w, nullptr);
    Length length(2.0);
    Length::writePtr(w, &length);
    w.writeByte(2);  // a reference to object 1: the stage being read
    w.writeWord32(1);
    EngineeringObject::writePtr(w, o.Keep(NewWaterTable(1, "T")));
    w.writeWord32(0);
  });
  std::unique_ptr<Stage> stage = StageFrom(StreamWithObject("Stage", 3, odd));
  ASSERT_NE(stage, nullptr);
  // The water table comes last, so finding it shows that the three skipped entries were read to
  // their full length and the stream kept its place.
  EXPECT_EQ(NamesOf(stage->Side(0)), (std::vector<std::string>{"T"}));
  EXPECT_FALSE(stage->Contains(*o.Keep(NewWall(1))));

  // Another family where a stage is expected reads as none.
  const std::string wall = StreamBytesOf(*o.Keep(NewWall(3)));
  // The record itself is sound and only its kind is wrong, so the answer is null and not the
  // stream error expected for the huge count.
  EXPECT_EQ(StageFrom(wall), nullptr);
}

TEST(StageRecord, CutOrDamagedRecordsNeverCrash) {
  Objects o;
  Stage stage("Stage 1", true);
  auto *borehole = o.Keep(new Borehole("B"));
  borehole->AddLayer(o.Keep(NewLayer(12, o.Keep(new Sand("S")))));
  stage.Add(o.Keep(NewWall(12)), 0);
  stage.Add(o.Keep(NewWaterTable(2)), 0);
  // The shared borehole puts a back reference into the record, beside the nested layer and soil,
  // so damage can strike those as well as plain values.
  stage.DropObject(*borehole, Point<Length>(M(1), M(0)));
  stage.Add(o.Keep(new ObservationLevel("Level", M(3))), 0);
  ExpectHostileStreamsRefused(StreamBytesOf(stage));
}

}  // namespace
