// The horizon's record: both versions, the stage's objects it refers to,
// counts that pass the record, and damage.
#include <memory>
#include <string>
#include <vector>

#include "analysistest.h"
#include "horizon.h"
#include "load.h"
#include "prop.h"
#include "soil.h"
#include "watertable.h"

namespace {

// Q is built straight from the number, which is the number Value() gives back after reading: the 1
// that heads a force list comes out as PropForce().Value() == 1.
template <class Q>
std::string QuantityBytes(double v) {
  return BodyBytes([&](opstream &o) {
    const Q q(v);
    Q::writeRef(o, q);
  });
}

std::string Word(uint32 v) {
  return BodyBytes([&](opstream &o) { o.writeWord32(v); });
}

std::string PointBytes(const SubHorizon &s) {
  return BodyBytes([&](opstream &o) { SubHorizon::writePtr(o, &s); });
}

// A whole stream of one horizon record by pointer: the forces given (one
// for version 1), no layer, water table or support, no loads, and the
// points given; counts as given.
std::string HorizonStream(uint32 version, const std::vector<double> &forces, uint32 loadCount,
                          const std::vector<SubHorizon> &points, uint32 pointCount,
                          const std::string &loadRecords = "") {
  // at() throws std::out_of_range when the list is too short: version 1 needs one force, version 2
  // needs four, in the order prop force, design prop force, then the same two per prop.
  std::string body = QuantityBytes<Force>(forces.at(0));
  if (version >= 2)
    body += QuantityBytes<Force>(forces.at(1)) + QuantityBytes<MomentPerM>(forces.at(2)) +
            QuantityBytes<MomentPerM>(forces.at(3));
  // A null pointer takes a single zero byte, so five bytes fill five pointer fields. The null load
  // of the refusal test is made the same way.
  body += std::string(5, '\0');  // two layers, two water tables, the support: null
  body += Word(loadCount) + loadRecords;
  body += Word(pointCount);
  for (const SubHorizon &s : points) body += PointBytes(s);
  // The length word is the true size of the body, whatever the counts inside it claim. A wrong
  // loadCount or pointCount thus sits in a record whose own length is right, and the reader has to
  // catch the count itself.
  const std::string record = BodyBytes([&](opstream &o) {
    o.writeByte(1);
    o.writeString("Horizon");
    o.writeWord32(version);
    o.writeWord32(static_cast<uint32>(body.size()));
    o.writeBytes(body.data(), body.size());
  });
  // The result is taken from an omemstream, as the output of Horizon::writePtr is, so that the two
  // can be compared byte for byte.
  omemstream o;
  o.writeBytes(record.data(), record.size());
  return o.Buffer();
}

std::unique_ptr<Horizon> ReadHorizon(const std::string &bytes) {
  imemstream in(bytes);
  Horizon *h = nullptr;
  Horizon::readPtr(in, h);
  return std::unique_ptr<Horizon>(h);
}

// The stage's objects and a horizon that refers to them, in one stream.
struct StageObjects {
  // The sand has to stay the first member: the layer's initializer takes its address, and members
  // are destroyed in reverse order, so the layer goes before its soil.
  std::unique_ptr<Sand> sand = MakeSand();
  DrainedLayer layer{"layer", m(10), Angle(0), Ratio(1), sand.get()};
  HydrostaticWaterTable water{"water", m(1), false, Pressure(0), WaterTable::DensityQ(1000.0)};
  HorizontalProp prop{"prop", m(2), m(3), Support::Flexibility(0), Support::Force(0), false};
  Shear load{"load", kNm(15), m(2), Action::Variable, Action::Unfavourable};
};

// What reading such a stream brought: the stage's objects first, then the
// horizon; deletes it all (a layer's soil included).
struct ReadBack {
  // The pointers start as null so that Free() can delete those a failed read never reached.
  Layer *layer = nullptr;
  WaterTable *water = nullptr;
  Support *support = nullptr;
  Load *load = nullptr;
  std::unique_ptr<Horizon> horizon;

  // The reads must follow the order in which Written() writes: layer, water table, support, load,
  // horizon.
  explicit ReadBack(const std::string &bytes) {
    imemstream in(bytes);
    try {
      Layer::readPtr(in, layer);
      WaterTable::readPtr(in, water);
      Support::readPtr(in, support);
      Load::readPtr(in, load);
      Horizon *h = nullptr;
      Horizon::readPtr(in, h);
      horizon.reset(h);
    } catch (...) {
      // A constructor that throws gets no destructor call, so the objects read so far have to be
      // freed here before the exception goes on.
      Free();
      throw;
    }
  }
  ~ReadBack() { Free(); }
  void Free() {
    // The horizon goes first, while the objects it refers to still exist. The soil is reached
    // through the layer and so must go before it; SoilReadNew() tells whether it is ours to
    // delete.
    horizon.reset();
    if (layer && layer->SoilReadNew()) delete layer->GetSoil();
    delete layer;
    delete water;
    delete support;
    delete load;
    // With the pointers back at null, a second call deletes nothing twice.
    layer = nullptr;
    water = nullptr;
    support = nullptr;
    load = nullptr;
  }
};

// The horizon is written last, when the stream already holds everything it points to; its record
// can then refer back to those objects instead of bringing them itself.
std::string Written(const StageObjects &o, const Horizon &h) {
  omemstream out;
  Layer::writePtr(out, &o.layer);
  WaterTable::writePtr(out, &o.water);
  Support::writePtr(out, &o.prop);
  Load::writePtr(out, &o.load);
  Horizon::writePtr(out, &h);
  return out.Buffer();
}

}  // namespace

TEST(HorizonStream, ForcesOfBothVersions) {
  std::vector<SubHorizon> points{SubHorizon(m(2)), SubHorizon(m(3))};
  points[1].SetEarthPressure(1, kPa(7));
  // Four different forces, so that two fields swapped in reading would show.
  const std::string v2 = HorizonStream(2, {1, 2, 3, 4}, 0, points, 2);
  std::unique_ptr<Horizon> h = ReadHorizon(v2);
  ASSERT_TRUE(h);
  EXPECT_EQ(h->PropForce().Value(), 1);
  EXPECT_EQ(h->DesignPropForce().Value(), 2);
  EXPECT_EQ(h->PropForcePerProp().Value(), 3);
  EXPECT_EQ(h->DesignPropForcePerProp().Value(), 4);
  ASSERT_EQ(h->NumSubHorizons(), 2);
  EXPECT_EQ(h->Top().Value(), 2);
  EXPECT_EQ(h->BottomSubHorizon()->EarthPressure(1).Value(), 7e3);
  omemstream o;
  Horizon::writePtr(o, h.get());
  // Writing the horizon back must give the hand-built bytes again, which ties HorizonStream() to
  // the real writer and shows that the writer produces version 2.
  EXPECT_EQ(o.Buffer(), v2);

  // Version 1 holds the unfactored prop force alone.
  std::unique_ptr<Horizon> old = ReadHorizon(HorizonStream(1, {5}, 0, points, 2));
  ASSERT_TRUE(old);
  EXPECT_EQ(old->PropForce().Value(), 5);
  // The three forces missing from version 1 come out as zero, not as copies of the 5.
  EXPECT_EQ(old->DesignPropForce().Value(), 0);
  EXPECT_EQ(old->PropForcePerProp().Value(), 0);
  EXPECT_EQ(old->DesignPropForcePerProp().Value(), 0);
  EXPECT_EQ(old->NumSubHorizons(), 2);
}

TEST(HorizonStream, CountsBeyondTheRecordAndBrokenPointListsAreRefused) {
  std::vector<SubHorizon> points{SubHorizon(m(2)), SubHorizon(m(3))};
  // Each of these points is well formed; only their order, 3 m before 2 m, is wrong.
  std::vector<SubHorizon> reversed{SubHorizon(m(3)), SubHorizon(m(2))};
  struct Case {
    const char *what;
    std::string bytes;
  } const cases[] = {
      {"load count beyond the stream", HorizonStream(2, {0, 0, 0, 0}, 1000, points, 2)},
      {"load count of all ones", HorizonStream(2, {0, 0, 0, 0}, 0xFFFFFFFFu, points, 2)},
      {"point count beyond the points", HorizonStream(2, {0, 0, 0, 0}, 0, points, 3)},
      {"point count beyond the stream", HorizonStream(2, {0, 0, 0, 0}, 0, points, 100000)},
      {"no point", HorizonStream(2, {0, 0, 0, 0}, 0, {}, 0)},
      {"points out of depth order", HorizonStream(2, {0, 0, 0, 0}, 0, reversed, 2)},
      {"a force that is not a number", HorizonStream(2, {0, std::nan(""), 0, 0}, 0, points, 2)},
      // The force code takes every load of the list as one.
      {"a null load", HorizonStream(2, {0, 0, 0, 0}, 1, points, 2, std::string(1, '\0'))},
  };
  // The null load comes with a count of 1 and its one byte, so there the count agrees with the
  // data and the refusal rests on the null alone.
  for (const Case &c : cases) EXPECT_THROW(ReadHorizon(c.bytes), TXStreamError) << c.what;
}

TEST(HorizonStream, TheStagesObjectsAreWrittenOnceAndReferredTo) {
  StageObjects o;
  // Points at 2, 2.5 and 3 m. The top of 2 m also decides what attaches below: the layer from 0 m,
  // the water table at 1 m, the prop and the load at 2 m.
  Horizon h(m(2), m(3), m(0.5));
  h.Attach(0, &o.layer, m(0));
  h.Attach(1, &o.water);
  h.Attach(&o.prop);
  h.Attach(&o.load);
  // The same load a second time: the list keeps both entries, and both must come back as pointers
  // to the one load read.
  h.Attach(&o.load);
  h.BottomSubHorizon()->SetEarthPrCoeffs(0, Ratio(0.3), Ratio(1.2), kPa(8));
  ReadBack r(Written(o, h));
  ASSERT_TRUE(r.horizon);
  EXPECT_EQ(r.horizon->GetLayer(0), r.layer);
  EXPECT_EQ(r.horizon->GetLayer(1), nullptr);
  EXPECT_EQ(r.horizon->GetWaterTable(0), nullptr);
  EXPECT_EQ(r.horizon->GetWaterTable(1), r.water);
  EXPECT_EQ(r.horizon->GetSupport(), r.support);
  ASSERT_EQ(r.horizon->Loads().size(), 2u);
  EXPECT_EQ(r.horizon->Loads().front(), r.load);
  EXPECT_EQ(r.horizon->Loads().back(), r.load);
  ASSERT_EQ(r.horizon->NumSubHorizons(), 3);
  EXPECT_EQ(r.horizon->BottomSubHorizon()->Kc(0).Value(), 1.2);
  EXPECT_EQ(r.horizon->BottomSubHorizon()->Strength(0).Value(), 8e3);
}

TEST(HorizonStream, ObjectsTheStreamDidNotBringBeforeAreRefused) {
  // A horizon record alone: its layer would have no owner.
  StageObjects o;
  Horizon h(m(2), m(3), Length(HUGE_VAL));
  // The layer must really attach (its top at 0 m lies above 2 m), or the record would hold nothing
  // to refuse.
  h.Attach(0, &o.layer, m(0));
  omemstream out;
  Horizon::writePtr(out, &h);
  EXPECT_THROW(ReadHorizon(out.Buffer()), TXStreamError);
}

TEST(HorizonStream, DamagedAndCutStreamsAreRefused) {
  StageObjects o;
  Horizon h(m(2), m(2.5), m(0.5));
  h.Attach(0, &o.layer, m(0));
  h.Attach(1, &o.water);
  h.Attach(&o.prop);
  h.Attach(&o.load);
  // The callback drops each ReadBack at once: a refused stream is cleaned up by the constructor's
  // catch, one that reads through by the destructor.
  ExpectHostileStreamsRefused(Written(o, h), [](const std::string &bytes) { ReadBack r(bytes); });
}

TEST(HorizonStream, APointOfAHorizonReadBeforeIsNoObjectOfTheStream) {
  // The horizon keeps copies of the points its record brought: a later
  // record that refers to one of them is refused, and the horizon keeps
  // its values.
  Horizon h(m(2), m(3), m(0.5));
  h.TopSubHorizon()->SetEarthPressure(0, kPa(12));
  omemstream out;
  Horizon::writePtr(out, &h);
  // The top point already went out within the horizon's record, so this write of the same address
  // gives a reference to it.
  SubHorizon::writePtr(out, h.TopSubHorizon());
  imemstream in(out.Buffer());
  Horizon *read = nullptr;
  Horizon::readPtr(in, read);
  // Ownership is taken before the read that must throw, so the horizon is deleted however the test
  // ends.
  std::unique_ptr<Horizon> owned(read);
  ASSERT_TRUE(owned);
  SubHorizon *s = nullptr;
  EXPECT_THROW(SubHorizon::readPtr(in, s), TXStreamError);
  EXPECT_EQ(owned->TopSubHorizon()->EarthPressure(0).Value(), 12e3);
  EXPECT_EQ(owned->NumSubHorizons(), 3);
}
