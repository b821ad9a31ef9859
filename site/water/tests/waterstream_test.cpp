// Stream records of the water tables: every kind round trip, the old
// versions, the old class name, and damaged records.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "angle.h"
#include "sitetesting.h"
#include "tidalwatertable.h"
#include "watertable.h"

namespace {

using Length = WaterTable::Length;
using Pressure = WaterTable::Pressure;
using UnitWeight = WaterTable::UnitWeight;
using DensityQ = WaterTable::DensityQ;

Length m(double v) { return Length(v); }

std::unique_ptr<WaterTable> ReadOne(const std::string &bytes) {
  imemstream is(bytes);
  WaterTable *t = nullptr;
  WaterTable::readPtr(is, t);
  return std::unique_ptr<WaterTable>(t);
}

std::string WriteOne(const WaterTable &t) {
  omemstream os;
  WaterTable::writePtr(os, &t);
  return os.Buffer();
}

// The engineering-object part and the water-table part of an old record.
void OldWaterPart(opstream &o, uint32 waterVersion, double depth, double density) {
  o.writeWord32(waterVersion);
  o.writeWord32(2);  // engineering object
  o << std::string("old") << std::string("notes");
  if (waterVersion >= 2) {
    Length::writeRef(o, Length(depth));
    DensityQ::writeRef(o, DensityQ(density));
  } else {
    o.writeDouble(depth);
    o.writeDouble(density);
  }
}

std::vector<std::unique_ptr<WaterTable>> EveryKind() {
  std::vector<std::unique_ptr<WaterTable>> all;
  const DensityQ rho(1020.0);
  all.emplace_back(new HydrostaticWaterTable("hydrostatic", m(1.5), false, Pressure(2500), rho));
  all.emplace_back(new ConstantWaterTable("constant", m(2), true, Pressure(0), rho));
  all.emplace_back(new HydrodynamicWaterTable("hydrodynamic", m(3), UnitWeight(6500.0), false, Pressure(100), rho));
  all.emplace_back(new LinearSeepageWaterTable("seepage", m(4), true, Pressure(0), rho));
  all.emplace_back(new InvertedWaterTable("inverted", m(5), UnitWeight(-4000.0), false, Pressure(9000), rho));
  all.emplace_back(new DryWaterTable("dry", m(6)));
  all.emplace_back(new StandingWaterTable("standing", m(-1), rho));
  all.emplace_back(new TidalWaterTable("tidal", m(2), m(1), m(1.5), m(2.5), m(3), rho));
  for (auto &t : all) t->SetNotes("notes of " + t->Name());
  return all;
}

}  // namespace

TEST(WaterStreamTest, EveryKindComesBackAsItWent) {
  for (const auto &t : EveryKind()) {
    std::unique_ptr<WaterTable> back = ReadOne(WriteOne(*t));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->StreamableName(), t->StreamableName());
    EXPECT_EQ(back->Name(), t->Name());
    EXPECT_EQ(back->Notes(), t->Notes());
    EXPECT_EQ(back->Depth(), t->Depth());
    EXPECT_EQ(back->Density(), t->Density());
    EXPECT_EQ(back->PressureGradient(), t->PressureGradient()) << t->Name();
    if (auto *g = dynamic_cast<GroundWaterTable *>(t.get())) {
      auto *gb = dynamic_cast<GroundWaterTable *>(back.get());
      EXPECT_EQ(gb->IsConnected(), g->IsConnected());
      EXPECT_EQ(gb->AmbientPressure(), g->AmbientPressure());
    }
    if (auto *tt = dynamic_cast<TidalWaterTable *>(t.get())) {
      auto *tb = dynamic_cast<TidalWaterTable *>(back.get());
      EXPECT_EQ(tb->SpringTide().High(), tt->SpringTide().High());
      EXPECT_EQ(tb->SpringTide().Low(), tt->SpringTide().Low());
      EXPECT_EQ(tb->NeapTide().High(), tt->NeapTide().High());
      EXPECT_EQ(tb->NeapTide().Low(), tt->NeapTide().Low());
    }
  }
  // A shared table is written once and read back as one.
  StandingWaterTable s("s");
  omemstream os;
  WaterTable::writePtr(os, &s);
  WaterTable::writePtr(os, &s);
  imemstream is(os.Buffer());
  WaterTable *a = nullptr, *b = nullptr;
  WaterTable::readPtr(is, a);
  WaterTable::readPtr(is, b);
  std::unique_ptr<WaterTable> own(a);
  EXPECT_EQ(a, b);
}

TEST(WaterStreamTest, OldVersionsAndTheOldClassName) {
  // A version-1 record: bare doubles.
  auto standing = ReadOne(StreamWithPointer("StandingWaterTable", 1, RecordBody([](opstream &o) {
                                              OldWaterPart(o, 1, 2.5, 1000);
                                            }).substr(4)));
  ASSERT_NE(standing, nullptr);
  EXPECT_EQ(standing->Depth().Value(), 2.5);
  EXPECT_EQ(standing->Density().Value(), 1000);
  EXPECT_EQ(standing->Name(), "old");

  // Ground water version 1: the ambient pressure in kPa.
  auto ground = ReadOne(StreamWithPointer("HydrostaticWaterTable", 1, RecordBody([](opstream &o) {
                                            OldWaterPart(o, 1, 2, 1000);
                                            o.writeDouble(10);
                                            o.writeWord32(0);
                                          })));
  auto *g = dynamic_cast<HydrostaticWaterTable *>(ground.get());
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->AmbientPressure().Value(), 10000);
  EXPECT_FALSE(g->IsConnected());

  // The linear seepage table under its older name.
  auto vh = ReadOne(StreamWithPointer("LinearVHWaterTable", 2, RecordBody([](opstream &o) {
                                        OldWaterPart(o, 2, 3, 1000);
                                        Pressure::writeRef(o, Pressure(0));
                                        o.writeWord32(1);
                                      })));
  ASSERT_NE(dynamic_cast<LinearSeepageWaterTable *>(vh.get()), nullptr);
  EXPECT_EQ(vh->Depth().Value(), 3);

  // Hydrodynamic version 1: the gradient in kN/m^3.
  auto hd = ReadOne(StreamWithPointer("HydrodynamicWaterTable", 1, RecordBody([](opstream &o) {
                                        o.writeWord32(1);
                                        OldWaterPart(o, 1, 2, 1000);
                                        o.writeDouble(5);
                                        o.writeWord32(1);
                                        o.writeDouble(6);
                                      })));
  ASSERT_NE(hd, nullptr);
  EXPECT_EQ(hd->PressureGradient().Value(), 6000);
  EXPECT_EQ(dynamic_cast<GroundWaterTable *>(hd.get())->AmbientPressure().Value(), 5000);

  // Inverted version 2 holding a positive gradient: negated.
  auto inv2 = ReadOne(StreamWithPointer("InvertedWaterTable", 2, RecordBody([](opstream &o) {
                                          o.writeWord32(2);
                                          OldWaterPart(o, 2, 2, 1000);
                                          Pressure::writeRef(o, Pressure(0));
                                          o.writeWord32(1);
                                          UnitWeight::writeRef(o, UnitWeight(3000.0));
                                        })));
  ASSERT_NE(inv2, nullptr);
  EXPECT_EQ(inv2->PressureGradient().Value(), -3000);
  EXPECT_TRUE(inv2->IsValid());

  // Inverted version 1: as the hydrodynamic one, a positive size negated.
  auto inv1 = ReadOne(StreamWithPointer("InvertedWaterTable", 1, RecordBody([](opstream &o) {
                                          o.writeWord32(1);
                                          OldWaterPart(o, 1, 2, 1000);
                                          o.writeDouble(10);
                                          o.writeWord32(0);
                                          o.writeDouble(2.5);
                                        })));
  ASSERT_NE(inv1, nullptr);
  EXPECT_EQ(inv1->PressureGradient().Value(), -2500);
  EXPECT_EQ(inv1->PressureAt(m(4), Pressure(0)).Value(), 10000 - 2 * 2500);

  // Inverted version 0: a hydrodynamic table as its base part.
  auto inv0 = ReadOne(StreamWithPointer("InvertedWaterTable", 0, RecordBody([](opstream &o) {
                                          o.writeWord32(1);  // hydrodynamic
                                          o.writeWord32(1);  // ground water
                                          OldWaterPart(o, 1, 4, 1050);
                                          o.writeDouble(12);  // kPa
                                          o.writeWord32(0);
                                          o.writeDouble(4);  // kN/m^3
                                        })));
  auto *i0 = dynamic_cast<InvertedWaterTable *>(inv0.get());
  ASSERT_NE(i0, nullptr);
  EXPECT_EQ(i0->Name(), "old");
  EXPECT_EQ(i0->Notes(), "notes");
  EXPECT_EQ(i0->Depth().Value(), 4);
  EXPECT_EQ(i0->Density().Value(), 1050);
  EXPECT_EQ(i0->AmbientPressure().Value(), 12000);
  EXPECT_FALSE(i0->IsConnected());
  EXPECT_EQ(i0->Gradient().Value(), -4000);

  // A Tide of version 1: bare doubles.
  imemstream tideStream(StreamWithPointer("Tide", 1, RecordBody([](opstream &o) {
                                            o.writeDouble(1.5);
                                            o.writeDouble(3.0);
                                          })));
  Tide *tide = nullptr;
  Tide::readPtr(tideStream, tide);
  std::unique_ptr<Tide> ownTide(tide);
  ASSERT_NE(tide, nullptr);
  EXPECT_EQ(tide->High().Value(), 1.5);
  EXPECT_EQ(tide->Low().Value(), 3.0);
}

TEST(WaterStreamTest, ForeignObjectsAndNonFiniteNumbers) {
  // An object of another family reads as none and is not leaked.
  Angle a(10);
  omemstream os;
  writePtr(os, &a);
  EXPECT_EQ(ReadOne(os.Buffer()), nullptr);

  const double bad[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
  for (double v : bad) {
    EXPECT_THROW(ReadOne(StreamWithPointer("DryWaterTable", 2, RecordBody([&](opstream &o) {
                                             OldWaterPart(o, 2, v, 1000);
                                           }).substr(4))),
                 TXStreamError);
    EXPECT_THROW(ReadOne(StreamWithPointer("DryWaterTable", 2, RecordBody([&](opstream &o) {
                                             OldWaterPart(o, 2, 1, v);
                                           }).substr(4))),
                 TXStreamError);
    try {
      ReadOne(StreamWithPointer("ConstantWaterTable", 2, RecordBody([&](opstream &o) {
                                  OldWaterPart(o, 2, 1, 1000);
                                  Pressure::writeRef(o, Pressure(v));
                                  o.writeWord32(1);
                                })));
      ADD_FAILURE() << "read " << v;
    } catch (const TXStreamError &e) {
      EXPECT_NE(std::string(e.what()).find("GroundWaterTable: ambient pressure"), std::string::npos) << e.what();
    }
  }
}

TEST(WaterStreamTest, DamagedRecordsAreRefusedWithoutLeaks) {
  for (const auto &t : EveryKind()) {
    ExpectDamageRefused(WriteOne(*t), [](ipstream &is) {
      WaterTable *w = nullptr;
      WaterTable::readPtr(is, w);
      delete w;
      if (!is.AtEnd()) is.Fail("trailing bytes");
    });
  }
}

// A record holding a value that the class's setter refuses is the stream
// error naming the class and the field, in today's and in old versions;
// a value at the edge of the setter's range still reads, into a table
// that IsValid accepts.
TEST(WaterStreamTest, RecordsHeldToTheirSettersRanges) {
  // A water-table part (version 2) and, for the ground kinds, the ground
  // part of the version given with the ambient pressure in Pa.
  auto ground = [](opstream &o, uint32 version, double density, double ambient) {
    o.writeWord32(version);
    OldWaterPart(o, version, 2, density);
    if (version >= 2)
      Pressure::writeRef(o, Pressure(ambient));
    else
      o.writeDouble(ambient / 1000);
    o.writeWord32(0);
  };
  auto dry = [](double density) {
    return StreamWithPointer("DryWaterTable", 2,
                             RecordBody([&](opstream &o) { OldWaterPart(o, 2, 1, density); }).substr(4));
  };
  auto standingV1 = [](double density) {
    return StreamWithPointer("StandingWaterTable", 1,
                             RecordBody([&](opstream &o) { OldWaterPart(o, 1, 1, density); }).substr(4));
  };
  auto hydrostatic = [&](uint32 version, double ambient) {
    return StreamWithPointer("HydrostaticWaterTable", version, RecordBody([&](opstream &o) {
                               ground(o, version, 1000, ambient);
                             }).substr(4));
  };
  // A hydrodynamic or inverted record of version 1 or 2: the gradient in
  // N/m^3 (version 1 holds kN/m^3).
  auto graded = [&](const char *cls, uint32 version, double gradient, double density = 1000) {
    return StreamWithPointer(cls, version, RecordBody([&](opstream &o) {
                               ground(o, version, density, 0);
                               if (version >= 2)
                                 UnitWeight::writeRef(o, UnitWeight(gradient));
                               else
                                 o.writeDouble(gradient / 1000);
                             }));
  };
  // An inverted record of version 0: a version-1 hydrodynamic part.
  auto invertedV0 = [&](double gradient, double density = 1000) {
    return StreamWithPointer("InvertedWaterTable", 0, RecordBody([&](opstream &o) {
                               o.writeWord32(1);
                               ground(o, 1, density, 0);
                               o.writeDouble(gradient / 1000);
                             }));
  };
  // A tidal water table at a mean tide of 2 m: spring and neap tides.
  auto tidal = [](double hs, double hn, double ln, double ls) {
    return StreamWithPointer("TidalWaterTable", 1, RecordBody([&](opstream &o) {
                               OldWaterPart(o, 2, 2, 1000);
                               Tide::writeRef(o, Tide(m(hs), m(ls)));
                               Tide::writeRef(o, Tide(m(hn), m(ln)));
                             }));
  };
  const double tiny = std::numeric_limits<double>::denorm_min();

  const struct {
    std::string bytes;
    const char *field;
  } bad[] = {
      {dry(899.9), "WaterTable: density"},
      {dry(1100.5), "WaterTable: density"},
      {dry(-1000), "WaterTable: density"},
      {standingV1(0), "WaterTable: density"},
      {hydrostatic(2, -1), "GroundWaterTable: ambient pressure"},
      {hydrostatic(1, -500), "GroundWaterTable: ambient pressure"},
      {graded("HydrodynamicWaterTable", 2, -2000), "HydrodynamicWaterTable: gradient"},
      {graded("HydrodynamicWaterTable", 2, 0), "HydrodynamicWaterTable: gradient"},
      {graded("HydrodynamicWaterTable", 1, -2000), "HydrodynamicWaterTable: gradient"},
      {graded("HydrodynamicWaterTable", 2, 5000, 1200), "WaterTable: density"},
      {graded("InvertedWaterTable", 2, 0), "InvertedWaterTable: gradient"},
      {graded("InvertedWaterTable", 1, 0), "InvertedWaterTable: gradient"},
      {invertedV0(0), "InvertedWaterTable: gradient"},
      {invertedV0(-4000, 850), "WaterTable: density"},
      // A tide whose high level lies below its low one.
      {tidal(1, 2.6, 2.5, 3), "Tide: high tide"},
      {tidal(3, 1.5, 2.5, 1), "Tide: high tide"},
      // A spring tide inside the neap tide.
      {tidal(1.6, 1.5, 2.5, 3), "TidalWaterTable: spring high tide"},
      {tidal(1, 1.5, 2.5, 2.4), "TidalWaterTable: spring low tide"},
  };
  for (const auto &b : bad) {
    SCOPED_TRACE(b.field);
    const std::string text = ThrownText<TXStreamError>([&] { ReadOne(b.bytes); });
    EXPECT_NE(text.find(b.field), std::string::npos) << text;
  }

  // The edges that still read.
  const std::string edges[] = {
      dry(900), dry(1100), standingV1(1100), hydrostatic(2, 0), hydrostatic(1, 0),
      graded("HydrodynamicWaterTable", 2, tiny),
      graded("InvertedWaterTable", 2, -tiny),
      // The oldest inverted record held its gradient in the hydrodynamic
      // part, negative or as its size.
      invertedV0(-4000), invertedV0(4000),
      // Tides equal to each other; tides that lie all above the mean, as a
      // table whose depth was changed after its tides holds them.
      tidal(1, 1, 1, 1), tidal(1, 1.2, 1.4, 1.5)};
  for (const std::string &bytes : edges) {
    std::unique_ptr<WaterTable> t;
    EXPECT_NO_THROW(t = ReadOne(bytes));
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsValid()) << t->StreamableName();
  }
  EXPECT_EQ(ReadOne(invertedV0(-4000))->PressureGradient().Value(), -4000);
  EXPECT_EQ(ReadOne(invertedV0(4000))->PressureGradient().Value(), -4000);
}
