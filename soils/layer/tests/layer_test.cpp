// Layers: validation, copies, the analysis's queries, class defaults,
// stream records, printed lines and tables, and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>

#include "atrestcoeffs.h"
#include "cell.h"
#include "dc.h"
#include "drawunits.h"
#include "exceptions.h"
#include "layer.h"
#include "layerprintout.h"
#include "limitingcoeffs.h"
#include "registry.h"
#include "regvalue.h"
#include "soiltypes.h"

namespace {

using Length = Layer::Length;
using Ratio = Layer::Ratio;
using W = Soil::Weight_t;
using P = Soil::Pressure;

// Runs f and returns the text of the E it throws. Any other standard exception, or none at all, is
// recorded as a failure and gives an empty text, so a caller that looks for a message fails as
// well.
template <class E, class F>
std::string ThrownText(F f) {
  try {
    f();
  } catch (const E &e) {
    return e.what();
  } catch (const std::exception &e) {
    ADD_FAILURE() << "threw another exception: " << e.what();
    return {};
  }
  ADD_FAILURE() << "threw nothing";
  return {};
}

// The usual layer of these tests: level, with an OCR of 1 and, unless given, 2 m thick and without
// a soil. The soil is passed by pointer and stays the caller's.
DrainedLayer Drained(const std::string &name = "L", double t = 2.0, Soil *soil = nullptr) {
  return DrainedLayer(name, Length(t), Angle(0.0), Ratio(1.0), soil);
}

TEST(LayerTest, SettersRefuseOutOfRangeAndKeepTheValue) {
  DrainedLayer l = Drained();
  struct Case {
    std::function<void()> set;
    bool ok;
  };
  // The cases run in order on one layer, so each refused value follows an accepted one that must
  // survive it. The pairs sit close to the limits: a dip of 10 passes and 10.5 does not, an OCR of
  // 1 passes and 0.99 does not. Crack states 4 and -1 lie just outside the range 0 to 3.
  const Case cases[] = {
      {[&] { l.Dip(Angle(10.0)); }, true},   {[&] { l.Dip(Angle(-10.0)); }, true},
      {[&] { l.Dip(Angle(10.5)); }, false},  {[&] { l.Dip(Angle(std::nan(""))); }, false},
      {[&] { l.OCR(Ratio(1.0)); }, true},    {[&] { l.OCR(Ratio(0.99)); }, false},
      {[&] { l.Thickness(Length(0.0)); }, false}, {[&] { l.Thickness(Length(0.01)); }, true},
      {[&] { l.SetCrack(static_cast<Layer::CrackState>(4)); }, false},
      {[&] { l.SetCrack(static_cast<Layer::CrackState>(-1)); }, false},
      {[&] { l.SetCrack(Layer::None); }, true},
  };
  for (const Case &c : cases) {
    if (c.ok)
      EXPECT_NO_THROW(c.set());
    else
      EXPECT_THROW(c.set(), InvalidInput);
  }
  // These are the last accepted values: -10 outlived both 10.5 and NaN, and 1.0 outlived 0.99.
  EXPECT_EQ(l.Dip(), Angle(-10.0));
  EXPECT_EQ(l.OCR().Value(), 1.0);
  EXPECT_EQ(l.Thickness().Value(), 0.01);
  EXPECT_EQ(l.Crack(), Layer::None);
  EXPECT_EQ(ThrownText<InvalidInput>([&] { l.Dip(Angle(10.5)); }), "Invalid input to Layer::Dip: value = 10.5");
  // The constructor reports a bad value as InvalidObject, where the setters throw InvalidInput.
  EXPECT_EQ(ThrownText<InvalidObject>([] { Drained("x", 0.0); }), "Invalid object in C'tor: type = Layer");
  DrainedLayer fresh = Drained();
  EXPECT_EQ(fresh.Crack(), Layer::Flooded);
  // TensionCrack gives the same state as Crack, as a plain number: Flooded is 3.
  EXPECT_EQ(fresh.TensionCrack(), 3);
  EXPECT_FALSE(fresh.IsRigid());
  EXPECT_FALSE(fresh.HasLimitingCoeffs());
}

TEST(LayerTest, CopiesCloneMethodsAndShareTheSoil) {
  Sand sand("sand");
  DrainedLayer a = Drained("A", 2.0, &sand);
  // The layer takes over the methods handed to it, so the test does not delete them.
  a.SetLimitingCoeffs(new CustomCoeffs(Ratio(0.3), Ratio(0.1), Ratio(3.5), Ratio(0.2)));
  a.SetAtRestCoeffs(new Jaky());
  DrainedLayer b(a);
  EXPECT_EQ(b.GetSoil(), &sand);
  ASSERT_TRUE(b.HasLimitingCoeffs());
  // Each copy needs method objects of its own. With shared ones, the Coulomb set on b below would
  // disturb a.
  EXPECT_NE(b.GetLimitingCoeffs(), a.GetLimitingCoeffs());
  EXPECT_NE(b.GetAtRestCoeffs(), a.GetAtRestCoeffs());
  b.SetLimitingCoeffs(new Coulomb());
  EXPECT_EQ(a.GetLimitingCoeffs()->Type(), "Custom coefficients");
  DrainedLayer c = Drained("C");
  // Copy takes over everything, the name included: "C" becomes "A".
  c.Copy(a);
  EXPECT_EQ(c.Name(), "A");
  EXPECT_EQ(c.GetSoil(), &sand);
  c.SetLimitingCoeffs(nullptr);
  EXPECT_FALSE(c.HasLimitingCoeffs());
  UndrainedLayer u("U", Length(1.0), Angle(0.0), Ratio(1.0), nullptr);
  // Copying from a layer of the other class throws before anything is changed, so the name is
  // still "U".
  EXPECT_THROW(u.Copy(a), std::bad_cast);
  EXPECT_EQ(u.Name(), "U");
  std::unique_ptr<EngineeringObject> clone(u.Clone());
  // Clone returns a base pointer, yet the new object has to be of the full class; the caller owns
  // it.
  EXPECT_NE(dynamic_cast<UndrainedLayer *>(clone.get()), nullptr);
  LayerFactory f;
  EXPECT_EQ(f.Name(), "Layers");
  EXPECT_TRUE(f.Contains(&a));
  EXPECT_TRUE(f.Contains(&u));
  EXPECT_FALSE(f.Contains(&sand));
}

TEST(LayerTest, QueriesAnswerForTheSoilOrZero) {
  DrainedLayer l = Drained();
  EXPECT_EQ(l.DryWeight().Value(), 0);
  EXPECT_EQ(l.Friction(), Angle(0.0));
  EXPECT_EQ(l.Cohesion().Value(), 0);
  EXPECT_EQ(l.StrengthAt(Length(5.0)).Value(), 0);
  // Weight, friction, cohesion and strength fall back to zero without a soil, but Poisson's ratio
  // throws, with the layer's name in the text.
  EXPECT_EQ(ThrownText<Exception>([&] { l.PoissonsRatio(); }), "L does not have a soil specified");
  EXPECT_EQ(ThrownText<Exception>([&] { l.SetSoil(nullptr); }), "Attempting to set invalid soil in layer: L");

  // A fissured clay keeps its 5 kPa, but the analysis gets none.
  Clay clay("clay", 4, 3, Soil::Peak, W(18000.0), W(19000.0), Angle(24), P(5000.0), P(40000.0), W(10000.0),
            Length(2.0), true);
  l.SetSoil(&clay);
  EXPECT_EQ(clay.Cohesion().Value(), 5000);
  // The zero comes from the layer, not the clay, and the layer asks afresh at each call: once the
  // fissures are switched off the same query returns 5000.
  EXPECT_EQ(l.Cohesion().Value(), 0);
  clay.SetFissured(false);
  EXPECT_EQ(l.Cohesion().Value(), 5000);
  clay.State(2);  // soft: no effective cohesion
  EXPECT_EQ(l.Cohesion().Value(), 0);
  // The clay has 40000 at depth 2 and gains 10000 per metre, so depth 4 gives 40000 + 2 x 10000 =
  // 60000. Depth 1 lies above the start of that line and is refused.
  EXPECT_EQ(l.StrengthAt(Length(4.0)).Value(), 60000);  // the depth is passed on unchanged
  EXPECT_THROW(l.StrengthAt(Length(1.0)), InvalidInput);
  EXPECT_EQ(l.DryWeight().Value(), 18000);
  EXPECT_EQ(l.PoissonsRatio().Value(), 0.3);
  Sand sand("sand", 3, 0, Soil::Peak, W(18000.0), W(20000.0), Angle(32), P(2000.0));  // class 3: no c'
  l.SetSoil(&sand);
  EXPECT_EQ(l.Cohesion().Value(), 0);
  // The sand has no undrained strength to offer, so the layer answers zero instead of throwing.
  EXPECT_EQ(l.StrengthAt(Length(4.0)).Value(), 0);
  EXPECT_DOUBLE_EQ(l.Friction().Degrees(), 32);

  // Undrained layers take cohesive soils only; a refused soil leaves the
  // one before.
  UndrainedLayer u("U", Length(1.0), Angle(0.0), Ratio(1.0), nullptr);
  EXPECT_THROW(u.PoissonsRatio(), Exception);
  u.SetSoil(&clay);
  EXPECT_THROW(u.SetSoil(&sand), Exception);
  EXPECT_EQ(u.GetSoil(), &clay);
  // An undrained layer answers 0.5 whatever its soil says; the drained layer above got 0.3 from
  // the same clay.
  EXPECT_EQ(u.PoissonsRatio().Value(), 0.5);
  // Remove acts only on the soil the layer holds and tells whether it did. The clay is a local
  // object, so letting go of it must not delete it.
  EXPECT_FALSE(u.Remove(sand));
  EXPECT_TRUE(u.Contains(clay));
  EXPECT_TRUE(u.Remove(clay));
  EXPECT_FALSE(u.HasSoil());
  u.SetSoil(&clay);
  u.ClearSoil();
  EXPECT_EQ(u.GetSoil(), nullptr);
  // With the top at 0 and 1 m of thickness the layer runs down to -1. The lower edge is not part
  // of it, so a level on a boundary does not belong to the layer above.
  EXPECT_TRUE(u.IsAt(Length(0.0), Length(-0.9)));
  EXPECT_FALSE(u.IsAt(Length(0.0), Length(-1.0)));
}

// Sends the settings to a file in a temporary directory, so that saving defaults touches no real
// ones and each test starts with none stored.
class LayerRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir_ = std::filesystem::temp_directory_path() / ("layerreg" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    setenv("BASTRA_SETTINGS", (dir_ / "settings.ini").c_str(), 1);
  }
  void TearDown() override {
    // The variable belongs to the whole process, so it must not outlive the directory it points
    // into.
    unsetenv("BASTRA_SETTINGS");
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_F(LayerRegistryTest, DefaultsAndAnImpossibleCrackState) {
  DrainedLayer l = Drained();
  // Nothing is stored yet, so the built-in defaults apply: the thickness goes from the 2.0 of the
  // constructor to 3.0.
  l.LoadDefaults("SOFTWARE\\Test");
  EXPECT_EQ(l.Thickness().Value(), 3.0);
  EXPECT_EQ(l.Crack(), Layer::Flooded);
  l.Thickness(Length(4.5));
  l.SetRigid(true);
  l.SetCrack(Layer::Wet);
  // With false the layer's present values are stored for later layers to load; the call with true
  // further down brings the built-in ones back.
  l.SaveDefaults("SOFTWARE\\Test", false);
  DrainedLayer m = Drained();
  m.LoadDefaults("SOFTWARE\\Test");
  EXPECT_EQ(m.Thickness().Value(), 4.5);
  EXPECT_TRUE(m.IsRigid());
  EXPECT_EQ(m.Crack(), Layer::Wet);
  {
    // Writes straight to the subkey named after the layer's registry name, past the setters'
    // checks. The block closes the key before the defaults are loaded again.
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Layer");
    RegValue<std::int32_t>(key, "TensionCrack", 0).Set(7);
  }
  m.LoadDefaults("SOFTWARE\\Test");
  // A stored 7 is no crack state. It is read as Flooded, neither kept as it is nor left at the Wet
  // that m had before.
  EXPECT_EQ(m.Crack(), Layer::Flooded);
  {
    TRegKey key(TRegRoot::LocalMachine, "SOFTWARE\\Test\\Layer");
    RegValue<double>(key, "Dip", 0).Set(12.0);
  }
  // A dip beyond 10 degrees has no such fallback and throws.
  EXPECT_THROW(m.LoadDefaults("SOFTWARE\\Test"), InvalidInput);
  m.SaveDefaults("SOFTWARE\\Test", true);
  // This load succeeds only because the reset also replaced the stored dip of 12.
  m.LoadDefaults("SOFTWARE\\Test");
  EXPECT_EQ(m.Thickness().Value(), 3.0);
  EXPECT_FALSE(m.IsRigid());
}

// ---- streams

std::string BodyOf(const std::function<void(opstream &)> &body) {
  omemstream o;
  // A new stream already holds its header. Its length is noted first and cut off again, which
  // leaves the bare fields for WithRecord to wrap.
  const std::size_t header = o.Size();
  body(o);
  return o.Buffer().substr(header);
}

// Builds a complete stream with one object record by hand, so that tests can choose versions and
// values which the layer's own writer would not produce.
std::string WithRecord(const std::string &cls, uint32 version, const std::string &body) {
  omemstream o;
  o.writeByte(1);  // a new object
  o.writeString(cls);
  o.writeWord32(version);
  // The length goes ahead of the body and has to match it exactly.
  o.writeWord32(static_cast<uint32>(body.size()));
  o.writeBytes(body.data(), body.size());
  return o.Buffer();
}

// Reads one layer pointer; the caller owns the layer and, when it came
// new, its soil.
struct ReadLayer {
  std::unique_ptr<Layer> layer;
  std::unique_ptr<const Soil> soil;
  // If the read throws, l is still null and nothing has been taken over, so the test has nothing
  // to free.
  explicit ReadLayer(const std::string &bytes) {
    imemstream in(bytes);
    Layer *l = nullptr;
    Layer::readPtr(in, l);
    layer.reset(l);
    // Only a soil that arrived with this layer is taken over. One that had been read earlier from
    // the same stream would have an owner already and be deleted twice.
    if (l && l->SoilReadNew()) soil.reset(l->GetSoil());
  }
};

TEST(LayerStreamTest, RecordsRoundTripWithASharedSoil) {
  Clay clay("clay");
  DrainedLayer d("D", Length(2.0), Angle(5.0), Ratio(1.5), &clay);
  d.SetRigid(true);
  d.SetCrack(Layer::Dry);
  d.SetLimitingCoeffs(new CustomCoeffs(Ratio(0.3), Ratio(0.1), Ratio(3.5), Ratio(0.2)));
  d.SetAtRestCoeffs(new Jaky());
  UndrainedLayer u("U", Length(3.0), Angle(0.0), Ratio(1.0), &clay);
  omemstream out;
  // Both layers go to one stream, since an object is recognised as already written only within the
  // same stream.
  Layer::writePtr(out, &d);
  Layer::writePtr(out, &u);
  imemstream in(out.Buffer());
  Layer *a = nullptr, *b = nullptr;
  Layer::readPtr(in, a);
  Layer::readPtr(in, b);
  std::unique_ptr<Layer> oa(a), ob(b);
  // The soil gets one owner although both layers point to it. It is taken before the ASSERT lines,
  // which leave the test at once when they fail.
  std::unique_ptr<const Soil> soil(a->GetSoil());
  ASSERT_NE(dynamic_cast<DrainedLayer *>(a), nullptr);
  ASSERT_NE(dynamic_cast<UndrainedLayer *>(b), nullptr);
  EXPECT_EQ(a->GetSoil(), b->GetSoil());  // written once, read once
  // Only the first layer reports the soil as new, which tells a reader who has to take charge of
  // it.
  EXPECT_TRUE(a->SoilReadNew());
  EXPECT_FALSE(b->SoilReadNew());
  EXPECT_NE(dynamic_cast<const Clay *>(a->GetSoil()), nullptr);
  EXPECT_EQ(a->Name(), "D");
  EXPECT_EQ(a->Thickness().Value(), 2.0);
  EXPECT_EQ(a->Dip(), Angle(5.0));
  EXPECT_EQ(a->OCR().Value(), 1.5);
  EXPECT_TRUE(a->IsRigid());
  EXPECT_EQ(a->Crack(), Layer::Dry);
  ASSERT_NE(dynamic_cast<CustomCoeffs *>(a->GetLimitingCoeffs()), nullptr);
  EXPECT_EQ(a->GetLimitingCoeffs()->Kp().Value(), 3.5);
  EXPECT_NE(dynamic_cast<Jaky *>(a->GetAtRestCoeffs()), nullptr);
  EXPECT_EQ(b->Thickness().Value(), 3.0);
  EXPECT_FALSE(b->HasLimitingCoeffs());
}

// Writes a layer's fields as the given version laid them out. Before version 3 the thickness and
// the OCR are bare doubles, from version 3 on they are quantities with their own record; the dip
// is written in one way throughout.
std::string OldBody(uint32 version, double thickness, uint32 crack, double dip = 2.0, double ocr = 1.2) {
  return BodyOf([=](opstream &o) {
    o.writeWord32(2);
    o << std::string("old") << std::string("");
    if (version >= 3)
      Length::writeRef(o, Length(thickness));
    else
      o.writeDouble(thickness);
    o.writeByte(0);  // no soil
    ::writeRef(o, Angle(dip));
    if (version >= 3)
      Ratio::writeRef(o, Ratio(ocr));
    else
      o.writeDouble(ocr);
    o.writeWord32(5);  // any non-zero word: rigid
    o.writeWord32(crack);
    // From version 1 on two method pointers follow, both null here; a version 0 body ends with the
    // crack state.
    if (version >= 1) {
      o.writeByte(0);
      o.writeByte(0);
    }
  });
}

TEST(LayerStreamTest, EveryVersionAndImpossibleCrackStates) {
  for (uint32 version : {0u, 1u, 2u, 3u}) {
    SCOPED_TRACE(version);
    // The same values must come out of all four layouts. Crack word 1 is Dry, and the rigid flag
    // was written as 5.
    ReadLayer r(WithRecord("DrainedLayer", version, OldBody(version, 2.5, 1)));
    ASSERT_NE(r.layer, nullptr);
    EXPECT_EQ(r.layer->Thickness().Value(), 2.5);
    EXPECT_DOUBLE_EQ(r.layer->OCR().Value(), 1.2);
    EXPECT_TRUE(r.layer->IsRigid());
    EXPECT_EQ(r.layer->Crack(), Layer::Dry);
    EXPECT_FALSE(r.layer->HasLimitingCoeffs());
    EXPECT_EQ(r.layer->GetSoil(), nullptr);
  }
  ReadLayer r(WithRecord("UndrainedLayer", 3, OldBody(3, 2.5, 9)));
  // Crack word 9 is read as Flooded, as with the stored defaults, and does not spoil the record.
  EXPECT_EQ(r.layer->Crack(), Layer::Flooded);
  // An infinite thickness is above zero, so a test for a positive value alone would let it
  // through.
  EXPECT_NE(ThrownText<TXStreamError>([] { ReadLayer(WithRecord("DrainedLayer", 3, OldBody(3, HUGE_VAL, 1))); })
                .find("Layer: thickness is not a finite number"),
            std::string::npos);
}

// What the setters refuse is refused in a record too: a thickness that is
// not positive, a dip beyond 10 degrees either way, an OCR below 1. The
// limits themselves read.
TEST(LayerStreamTest, ValuesTheSettersRefuseAreStreamErrors) {
  // Each row spoils one field and leaves the other two acceptable, so the error has to name that
  // very field.
  const struct {
    double thickness, dip, ocr;
    const char *field;
  } bad[] = {{0.0, 2.0, 1.2, "Layer: thickness"}, {-1.0, 2.0, 1.2, "Layer: thickness"},
             {2.5, 10.5, 1.2, "Layer: dip"},      {2.5, -11.0, 1.2, "Layer: dip"},
             {2.5, 2.0, 0.99, "Layer: OCR"},      {2.5, 2.0, -HUGE_VAL, "Layer: OCR"}};
  // Versions 2 and 3 store thickness and OCR differently, so the checks must hold on both ways of
  // reading.
  for (uint32 version : {2u, 3u})
    for (const auto &b : bad) {
      SCOPED_TRACE(std::to_string(version) + " " + b.field);
      EXPECT_NE(ThrownText<TXStreamError>([&] {
                  ReadLayer(WithRecord("DrainedLayer", version, OldBody(version, b.thickness, 1, b.dip, b.ocr)));
                }).find(b.field),
                std::string::npos);
    }
  for (double dip : {-10.0, 10.0}) {
    // The dip sits on either limit, the OCR is exactly 1 and the thickness is just 1 mm: all still
    // valid.
    ReadLayer r(WithRecord("UndrainedLayer", 3, OldBody(3, 1e-3, 1, dip, 1.0)));
    ASSERT_NE(r.layer, nullptr);
    EXPECT_TRUE(r.layer->IsValid());
  }
}

TEST(LayerStreamTest, AnotherClassInAFieldNamesTheField) {
  DrainedLayer inner = Drained("inner");
  // The body stops after the wrong object, because reading must fail there and never reach the
  // later fields.
  std::string body = BodyOf([&](opstream &o) {
    o.writeWord32(2);
    o << std::string("outer") << std::string("");
    Length::writeRef(o, Length(1.0));
    Layer::writePtr(o, &inner);  // a layer where the soil belongs
  });
  EXPECT_NE(ThrownText<TXStreamError>([&] { ReadLayer(WithRecord("DrainedLayer", 3, body)); })
                .find("Layer: soil: expected an object of class Soil, found DrainedLayer"),
            std::string::npos);
  // The same check applies to the outermost pointer: a stream that starts with a soil cannot be
  // read as a layer.
  Sand sand("sand");
  omemstream o;
  Soil::writePtr(o, &sand);
  EXPECT_NE(ThrownText<TXStreamError>([&] { ReadLayer r(o.Buffer()); }).find("expected an object of class Layer"),
            std::string::npos);
}

TEST(LayerStreamTest, DamagedRecordsAreRefusedWithoutLeaks) {
  Clay clay("clay");
  DrainedLayer d("D", Length(2.0), Angle(5.0), Ratio(1.5), &clay);
  d.SetLimitingCoeffs(new Coulomb());
  d.SetAtRestCoeffs(new Jaky());
  omemstream out;
  Layer::writePtr(out, &d);
  const std::string good = out.Buffer();
  // Cuts the stream at every length from nothing to one byte short. None of these may pass for a
  // whole layer.
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_THROW(ReadLayer r(good.substr(0, n)), TXStreamError) << n;
  for (std::size_t i = 0; i < good.size(); ++i)
    for (unsigned char v : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ v);
      // Some damage, such as a changed letter in a name, still leaves a readable layer, so success
      // is allowed. Any exception other than TXStreamError escapes and fails the test.
      try {
        ReadLayer r(bad);
      } catch (const TXStreamError &) {
      }
    }
}

// ---- printing

TEST(LayerPrintTest, LinesAndTables) {
  Sand sand("Sand 1");
  DrainedLayer d("D", Length(2.0), Angle(5.0), Ratio(1.5), &sand);
  d.SetLimitingCoeffs(new Coulomb());
  std::ostringstream os;
  d.PrintProperties(os, OutputParams(Length(0.0), true));
  // The last line carries two labels because the method prints its own "Type = " after the
  // layer's.
  EXPECT_EQ(os.str(),
            "Name = D\nType = Drained Layer\nThickness = 2 m\nSoil = Sand 1\nDip = 5\u00b0\nOCR = 1.5\n"
            "Not rigid\nTension crack = Flooded\nLimiting coefficients = Type = Coulomb\n");
  // 3.048 m is exactly 10 ft, so the text shows the conversion without rounding.
  UndrainedLayer u("U", Length(3.048), Angle(-2.5), Ratio(2.0), nullptr);
  u.SetRigid(true);
  u.SetCrack(Layer::None);
  std::ostringstream ou;
  u.PrintProperties(ou, OutputParams(Length(0.0), false));
  EXPECT_NE(ou.str().find("Thickness = 10 ft\nSoil = [Not set]\n"), std::string::npos);
  EXPECT_NE(ou.str().find("Is rigid\nTension crack = None\nLimiting coefficients = As specified in design standard\n"),
            std::string::npos);

  LayerPrintout table(OutputParams(Length(0.0), false));
  EXPECT_EQ(table.Name(), "Layers");
  EXPECT_EQ(table.ColumnTitleRow()->GetCell(2)->FormatData(), "Thickness\n(ft)");
  EXPECT_TRUE(table.ColumnTitleRow()->GetCell(2)->IsSizeToFit());
  table.AddObject(&u);
  Row *r = table.GetRow(0);
  // Unlike the property lines, the table has fixed decimals: two for the thickness, one for dip
  // and OCR. The last cell belongs to the column without a heading.
  const char *want[] = {"U", "Undrained Layer", "10.00", "[Not set]", "-2.5", "2.0", "None", "Is rigid"};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(r->GetCell(i)->FormatData(), want[i]) << i;
  EXPECT_THROW(table.AddObject(&sand), std::bad_cast);
  // The refused sand left no half-filled row behind.
  EXPECT_EQ(table.RowCount(), 1);

  LayerPrintoutExtra extra(OutputParams(Length(0.0), true));
  EXPECT_EQ(extra.Name(), "Layers : Limiting coefficients");
  u.SetLimitingCoeffs(new CustomCoeffs(Ratio(0.3), Ratio(0.1), Ratio(3.5), Ratio(0.2)));
  extra.AddObject(&d);
  extra.AddObject(&u);
  DrainedLayer plainLayer = Drained("plain");
  extra.AddObject(&plainLayer);
  // Coulomb is named but has blank cells, since only custom coefficients are numbers held by the
  // method itself.
  const char *coulomb[] = {"D", "Coulomb", "", "", "", ""};
  const char *custom[] = {"U", "Custom coefficients", "0.30", "0.10", "3.50", "0.20"};
  const char *plain[] = {"plain", "As specified in design standard", "", "", "", ""};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(extra.GetRow(0)->GetCell(i)->FormatData(), coulomb[i]);
    EXPECT_EQ(extra.GetRow(1)->GetCell(i)->FormatData(), custom[i]);
    EXPECT_EQ(extra.GetRow(2)->GetCell(i)->FormatData(), plain[i]);
  }
  EXPECT_THROW(extra.AddObject(&sand), std::bad_cast);
}

// ---- drawing

// A layer the sheet takes 1e300 m thick (any thickness above 0): its
// rectangle reaches down to the drawing units' limit, off the board, and
// the layer below it hangs from there.
TEST(LayerPaintTest, ALayerPastTheRangeReachesTheLimit) {
  const int L = DrawingUnits::Limit;
  DrainedLayer a = Drained("a", 1e300), b = Drained("b", 3.0);
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const TRect r(-301, 0, 0, 0);
  std::list<EngineeringObject *> none;
  {
    Layer::Painter paint(dc, r, Length(0.0), none, nullptr);
    // The painter carries the depth from one call to the next, so the order of the calls is the
    // order of the layers from the top down.
    paint(&a);
    paint(&b);
  }
  std::vector<TRect> rects;
  // Normalized puts the corners in a fixed order, so the comparison does not depend on the
  // direction in which a rectangle was drawn.
  for (const auto &rec : dc.Recording()->OfKind(TRecordingSurface::Rectangle_)) rects.push_back(rec.rect.Normalized());
  // One metre is 100 units, so the 3 m layer takes 300 below the limit. Its top must be exactly
  // -L, with no overflow from the huge depth above.
  EXPECT_EQ(rects, (std::vector<TRect>{TRect(-301, -L, 0, 0), TRect(-301, -L - 300, 0, -L)}));
}

TEST(LayerPaintTest, ColumnOfLayersFromTheTop) {
  Sand sand("sand");
  DrainedLayer a = Drained("a", 2.0, &sand);
  UndrainedLayer b("b", Length(3.0), Angle(0.0), Ratio(1.0), nullptr);
  DrainedLayer c = Drained("c", 1.0, nullptr);
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  const TRect r(-301, 0, 0, 0);  // odd width: half of 301 is 150
  std::list<EngineeringObject *> none;
  {
    Layer::Painter paint(dc, r, Length(9.0), none, &b);
    paint(&a);
    paint(&sand);  // not a layer: skipped
    paint(&b);
    paint(&c);
    // 2 + 3 + 1 = 6: the sand adds nothing, and neither does the 9.0 given to the painter.
    EXPECT_EQ(paint.Depth().Value(), 6.0);
  }
  // The layers' own rectangles span the whole width (handle squares do not).
  std::vector<TRecordingSurface::Record> rects;
  for (const auto &rec : dc.Recording()->OfKind(TRecordingSurface::Rectangle_))
    if (std::min(rec.rect.left, rec.rect.right) == -301 && std::max(rec.rect.left, rec.rect.right) == 0)
      rects.push_back(rec);
  auto polys = dc.Recording()->OfKind(TRecordingSurface::Polygon_);
  ASSERT_EQ(rects.size(), 3u);
  // The thicknesses of 2, 3 and 1 m at 100 units each, added up downwards from 0.
  const int tops[] = {0, -200, -500};
  const int bottoms[] = {-200, -500, -600};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::min(rects[i].rect.top, rects[i].rect.bottom), bottoms[i]);
    EXPECT_EQ(std::max(rects[i].rect.top, rects[i].rect.bottom), tops[i]);
    EXPECT_EQ(std::min(rects[i].rect.left, rects[i].rect.right), -301);
    ASSERT_GE(polys.size(), 3u);
    // A right-angled triangle in the top left corner with sides of 150, half the width: for the
    // second layer (-301, -350), (-301, -200) and (-151, -200). Its size ignores the thickness, so
    // in the third layer, only 100 deep, it reaches below the bottom.
    const std::vector<TPoint> want = {TPoint(-301, tops[i] - 150), TPoint(-301, tops[i]), TPoint(-151, tops[i])};
    EXPECT_EQ(polys[i].points, want);
    EXPECT_EQ(polys[i].state.brush.GetKind(), TBrush::Pattern);
  }
  // The first layer is filled with the sand's pattern; the second has no
  // soil and keeps the context's brush.
  EXPECT_EQ(rects[0].state.brush.GetKind(), TBrush::Pattern);
  EXPECT_NE(rects[1].state.brush.GetKind(), TBrush::Pattern);
  // The drain patterns: yellow with black dots, teal with dashes.
  std::unique_ptr<TBrush> drained(a.CreateDrainBrush()), undrained(b.CreateDrainBrush());
  EXPECT_EQ(drained->GetPattern()->Width(), 12);
  EXPECT_EQ(drained->GetPattern()->Pixel(0, 0), TColor(255, 255, 0));
  EXPECT_EQ(undrained->GetPattern()->Pixel(0, 0), TColor(0, 128, 128));
  // The context's brush is as it was; handles add records only for the
  // focus layer or the focus soil.
  EXPECT_EQ(dc.GetBrush().GetKind(), TBrush().GetKind());
  // Paints the same three layers on a fresh recording for each focus, so the counts differ only by
  // the handles.
  auto count = [&](const EngineeringObject *focus) {
    TDC d(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
    {
      Layer::Painter paint(d, r, Length(0.0), none, focus);
      paint(&a);
      paint(&b);
      paint(&c);
    }
    return d.Recording()->Records().size();
  };
  const std::size_t plainCount = count(nullptr);
  // Two records for each of the three layers: its rectangle and its triangle.
  EXPECT_EQ(plainCount, 6u);
  EXPECT_GT(count(&b), plainCount);
  // The sand is the soil of layer a, so a focus on the soil puts handles on that layer.
  EXPECT_GT(count(&sand), plainCount);
  EXPECT_EQ(count(&c) , count(&b));
  // The focus layer's handles: a dashed frame round its top-left square
  // and eight grab squares of one unit.
  TDC focused(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  {
    Layer::Painter paint(focused, r, Length(0.0), none, &b);
    paint(&a);
    paint(&b);
  }
  int dashed = 0, squares = 0;
  for (const auto &rec : focused.Recording()->Records()) {
    // The dashed pen tells the frame from the layers' own rectangles. It starts at the top of
    // layer b, -200, and measures 150 each way, like the triangle.
    if (rec.kind == TRecordingSurface::Rectangle_ && rec.state.pen.GetStyle() == PS_DASH) {
      ++dashed;
      EXPECT_EQ(std::min(rec.rect.left, rec.rect.right), -301);
      EXPECT_EQ(std::max(rec.rect.left, rec.rect.right), -151);
      EXPECT_EQ(std::max(rec.rect.top, rec.rect.bottom), -200);
      EXPECT_EQ(std::min(rec.rect.top, rec.rect.bottom), -350);
    }
    // Grab squares are filled areas one unit wide, which keeps wider fills out of the count.
    if (rec.kind == TRecordingSurface::Fill && std::abs(rec.rect.right - rec.rect.left) == 1) ++squares;
  }
  EXPECT_EQ(dashed, 1);
  EXPECT_EQ(squares, 8);
}

}  // namespace

namespace {
TEST(LayerPicturesTest, SizesAndCursors) {
  DrainedLayer d("d", Length(1.0), Angle(0.0), Ratio(1.0), nullptr);
  UndrainedLayer u("u", Length(1.0), Angle(0.0), Ratio(1.0), nullptr);
  // The casts give the list one element type; the two classes share only their base.
  for (Layer *l : {static_cast<Layer *>(&d), static_cast<Layer *>(&u)}) {
    std::unique_ptr<TBitmap> small(l->CreateBitmap(false)), large(l->CreateBitmap(true));
    EXPECT_EQ(small->Size(), TSize(20, 20));
    EXPECT_EQ(large->Size(), TSize(56, 56));
    EXPECT_EQ(l->GetDropCursor().id, 1u);
    EXPECT_EQ(l->GetCopyCursor().id, 3u);
    // The cursor's id is also the number in its resource name, and the module it carries must be
    // the one that holds the picture.
    EXPECT_TRUE(l->GetDropCursor().module->LoadResource("cursors/1.png").has_value());
    EXPECT_TRUE(l->GetCopyCursor().module->LoadResource("cursors/3.png").has_value());
  }
  std::unique_ptr<TBitmap> strip(d.CreateIconStrip()), family(LayerFactory().CreateBitmap());
  // The strip is as high as the small bitmap and twice as wide.
  EXPECT_EQ(strip->Size(), TSize(40, 20));
  EXPECT_EQ(family->Size(), TSize(20, 20));
  EXPECT_EQ(d.Type(), "Drained Layer");
  EXPECT_EQ(u.Type(), "Undrained Layer");
  EXPECT_EQ(u.TypeIndex(), 1);
  EXPECT_EQ(d.DefaultName(), "Layer");
  // This name is the subkey under which the defaults are stored, so changing it would lose sight
  // of settings already saved.
  EXPECT_EQ(d.RegistryName(), "Layer");
  EXPECT_EQ(d.FileExtension(), "layer");
}
}  // namespace
