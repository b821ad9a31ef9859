// Boreholes: the column of layers, its queries by depth, the average
// undrained strength, printing, drawing and stream records.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <sstream>

#include "borehole.h"
#include "boreholeprintout.h"
#include "dc.h"
#include "exceptions.h"
#include "layer.h"
#include "layerprintout.h"
#include "soiltypes.h"

namespace {

using Length = Borehole::Length;
using W = Soil::Weight_t;
using P = Soil::Pressure;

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

// Layers of 2 m, 3 m and 1 m.
class ColumnTest : public ::testing::Test {
 protected:
  DrainedLayer a{"a", Length(2.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  DrainedLayer b{"b", Length(3.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  DrainedLayer c{"c", Length(1.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  DrainedLayer extra{"new", Length(1.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
  Borehole bh{"BH1"};
  void SetUp() override {
    bh.AddLayer(&a);
    bh.AddLayer(&b);
    bh.AddLayer(&c);
  }
  std::vector<std::string> Names(const Borehole &h) const {
    std::vector<std::string> v;
    for (const Layer *l : h.Layers()) v.push_back(l->Name());
    return v;
  }
};

TEST_F(ColumnTest, QueriesByDepth) {
  struct At {
    double depth;
    const Layer *layer;
  };
  for (const At &at : {At{-1, &a}, At{0, &a}, At{1, &a}, At{2, &a}, At{2.5, &b}, At{5, &b}, At{6, &c}, At{6.5, nullptr}})
    EXPECT_EQ(bh.FindLayerAtDepth(Length(at.depth)), at.layer) << at.depth;
  EXPECT_EQ(bh.DepthToBottom().Value(), 6.0);
  EXPECT_EQ(bh.DepthOfLayer(b).Value(), 2.0);
  EXPECT_EQ(bh.DepthOfLayer(extra).Value(), HUGE_VAL);
  EXPECT_EQ(bh.FindLayerNamed("c"), &c);
  EXPECT_EQ(bh.FindLayerNamed("d"), nullptr);
  std::list<Length> nodes;
  bh.AddCalculationNodes(nodes);
  EXPECT_EQ(nodes, (std::list<Length>{Length(0.0), Length(2.0), Length(5.0)}));
  EXPECT_TRUE(bh.IsAt(Length(0.0), Length(0.0)));
  EXPECT_TRUE(bh.IsAt(Length(0.0), Length(-5.9)));
  EXPECT_FALSE(bh.IsAt(Length(0.0), Length(-6.0)));
  EXPECT_FALSE(bh.IsAt(Length(0.0), Length(0.1)));

  // The second layer rigid.
  b.SetRigid(true);
  struct Rigid {
    double depth, result;
  };
  for (const Rigid &r : {Rigid{1, 2}, Rigid{2, 2}, Rigid{3, 3}, Rigid{5, HUGE_VAL}})
    EXPECT_EQ(bh.DepthToRigidLayer(Length(r.depth)).Value(), r.result) << r.depth;

  Borehole empty("empty");
  EXPECT_FALSE(empty.IsValid());
  EXPECT_TRUE(empty.IsEmpty());
  EXPECT_EQ(empty.FindLayerAtDepth(Length(0.0)), nullptr);
  EXPECT_EQ(empty.DepthToBottom().Value(), 0);
  EXPECT_TRUE(bh.IsValid());
}

// Thicknesses that binary fractions do not hold exactly: a layer's bottom
// is still at its decimal depth (to 1e-9 m), for the layer found there,
// the column's bottom and the rigid layer below a depth.
TEST(BoreholeBoundaries, DecimalThicknessesMeetAtTheirDecimalDepths) {
  struct Column {
    double upper, lower, bottom;
  };
  for (const Column &c : {Column{0.7, 0.1, 0.8}, Column{0.7, 0.6, 1.3}, Column{2.3, 0.1, 2.4}, Column{0.1, 0.2, 0.3}}) {
    SCOPED_TRACE(c.bottom);
    DrainedLayer upper{"u", Length(c.upper), Angle(0.0), Layer::Ratio(1.0), nullptr};
    DrainedLayer lower{"l", Length(c.lower), Angle(0.0), Layer::Ratio(1.0), nullptr};
    DrainedLayer rigid{"r", Length(1.0), Angle(0.0), Layer::Ratio(1.0), nullptr};
    rigid.SetRigid(true);
    Borehole bh("BH");
    bh.AddLayer(&upper);
    bh.AddLayer(&lower);
    EXPECT_EQ(bh.FindLayerAtDepth(Length(c.upper)), &upper);
    EXPECT_EQ(bh.FindLayerAtDepth(Length(c.bottom)), &lower);
    EXPECT_EQ(bh.FindLayerAtDepth(Length(c.bottom + 1e-6)), nullptr);
    EXPECT_EQ(bh.DepthToBottom().Value(), c.bottom);
    EXPECT_EQ(bh.FindLayerAtDepth(bh.DepthToBottom()), &lower);
    // The lower layer rigid: its bottom at the depth does not count.
    lower.SetRigid(true);
    EXPECT_EQ(bh.DepthToRigidLayer(Length(c.bottom)).Value(), HUGE_VAL);
    EXPECT_EQ(bh.DepthToRigidLayer(Length(c.upper)).Value(), c.upper);
    lower.SetRigid(false);
    // A rigid layer below: its top is at the depth.
    bh.AddLayer(&rigid);
    EXPECT_NEAR(bh.DepthToRigidLayer(Length(c.bottom)).Value(), c.bottom, 1e-12);
    EXPECT_EQ(bh.FindLayerAtDepth(Length(c.bottom)), &lower);
  }
}

TEST_F(ColumnTest, InsertMoveRemove) {
  struct Case {
    double depth;
    std::vector<std::string> order;
  };
  for (const Case &k : {Case{0, {"new", "a", "b", "c"}}, Case{2, {"a", "new", "b", "c"}},
                        Case{10, {"a", "b", "c", "new"}}}) {
    Borehole h(bh);
    EXPECT_TRUE(h.InsertAtDepth(&extra, Length(k.depth)));
    EXPECT_EQ(Names(h), k.order) << k.depth;
    EXPECT_FALSE(h.InsertAtDepth(&extra, Length(1.0)));  // never twice
    EXPECT_EQ(h.Layers().size(), 4u);
  }
  EXPECT_FALSE(bh.AddLayer(&a));
  EXPECT_FALSE(bh.MoveUp(&a));
  EXPECT_FALSE(bh.MoveDown(&c));
  EXPECT_FALSE(bh.MoveUp(&extra));
  EXPECT_EQ(Names(bh), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(bh.MoveDown(&a));
  EXPECT_TRUE(bh.MoveUp(&c));
  EXPECT_EQ(Names(bh), (std::vector<std::string>{"b", "c", "a"}));

  // A soil used by two layers; a layer shared with another borehole.
  Sand sand("sand");
  a.SetSoil(&sand);
  c.SetSoil(&sand);
  Borehole other("other");
  other.AddLayer(&a);
  EXPECT_TRUE(bh.Contains(sand));
  EXPECT_TRUE(bh.Remove(sand));
  EXPECT_FALSE(a.HasSoil());
  EXPECT_FALSE(c.HasSoil());
  EXPECT_FALSE(bh.Remove(sand));
  EXPECT_TRUE(bh.Remove(a));
  EXPECT_FALSE(bh.Contains(a));
  EXPECT_TRUE(other.Contains(a));
  EXPECT_FALSE(bh.Remove(other));
  // Copies hold the same layers; Copy needs a borehole.
  Borehole copy("copy");
  copy.Copy(bh);
  EXPECT_EQ(copy.Layers(), bh.Layers());
  EXPECT_THROW(copy.Copy(a), std::bad_cast);
  bh.Clear();
  EXPECT_TRUE(bh.IsEmpty());
  EXPECT_EQ(copy.Layers().size(), 2u);
}

TEST(BoreholeStrengthTest, AverageUndrainedStrength) {
  // 2 m sand over 3 m clay (40 kPa at 2 m, +10 kPa/m) over 1 m sand.
  Sand sand("sand");
  Clay clay("clay", 0, 0, Soil::Peak, W(18000.0), W(19000.0), Angle(24), P(0.0), P(40000.0), W(10000.0),
            Length(2.0), false);
  DrainedLayer top("top", Length(2.0), Angle(0.0), Layer::Ratio(1.0), &sand);
  UndrainedLayer mid("mid", Length(3.0), Angle(0.0), Layer::Ratio(1.0), &clay);
  DrainedLayer bottom("bottom", Length(1.0), Angle(0.0), Layer::Ratio(1.0), &sand);
  Borehole bh("BH");
  bh.AddLayer(&top);
  bh.AddLayer(&mid);
  bh.AddLayer(&bottom);
  // 1-5 m: the clay from 2 to 5 m carries (40 + 70) / 2 x 3 = 165 kN/m.
  EXPECT_NEAR(bh.AverageUndrainedStrengthBetween(Length(1.0), Length(5.0)).Value(), 165000.0 / 4, 1e-9);
  // 2.5-4.5 m: the strength at the middle, 55 kPa.
  EXPECT_NEAR(bh.AverageUndrainedStrengthBetween(Length(2.5), Length(4.5)).Value(), 55000.0, 1e-9);
  EXPECT_EQ(ThrownText<InvalidInput>([&] { bh.AverageUndrainedStrengthBetween(Length(3.0), Length(3.0)); }),
            "Invalid input to Borehole::AverageUndrainedStrength: value = 3");
  Borehole granular("G");
  granular.AddLayer(&top);
  granular.AddLayer(&bottom);
  EXPECT_EQ(ThrownText<Exception>([&] { granular.AverageUndrainedStrengthBetween(Length(0.5), Length(2.5)); }),
            "There are no layers with undrained strength at depths 0.5-2.5m");
}

TEST_F(ColumnTest, PrintedLines) {
  std::ostringstream os;
  bh.PrintProperties(os, OutputParams(Length(0.0), true));
  EXPECT_EQ(os.str(), "Name = BH1\nType = Borehole\nDepth = 6 m\nLayers:\n+a\n+b\n+c\n");
  Borehole empty("E");
  std::ostringstream oe;
  empty.PrintProperties(oe, OutputParams(Length(0.0), false));
  EXPECT_EQ(oe.str(), "Name = E\nType = Borehole\nDepth = 0 ft\nLayers:\n");
  LayerPrintout table(OutputParams(Length(0.0), true));
  EXPECT_THROW(table.AddObject(&bh), std::bad_cast);
  LayerPrintoutExtra extraTable(OutputParams(Length(0.0), true));
  EXPECT_THROW(extraTable.AddObject(&bh), std::bad_cast);
  EXPECT_EQ(table.RowCount() + extraTable.RowCount(), 0);
}

TEST_F(ColumnTest, ReportTableAndFactory) {
  BoreholePrintout table(OutputParams(Length(0.0), true));
  EXPECT_EQ(table.Name(), "Boreholes");
  const char *titles[] = {"Name\n", "Depth\n(m)", "Contains layers:"};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table.ColumnTitleRow()->GetCell(i)->FormatData(), titles[i]) << i;
  Borehole two("Two");
  two.AddLayer(&a);
  two.AddLayer(&b);
  Borehole empty("Empty");
  table.AddObject(&two);
  table.AddObject(&empty);
  EXPECT_THROW(table.AddObject(&a), std::bad_cast);
  ASSERT_EQ(table.RowCount(), 2);
  const char *rows[2][3] = {{"Two", "5", "a; b; "}, {"Empty", "0", ""}};
  for (int r = 0; r < 2; ++r)
    for (int i = 0; i < 3; ++i) EXPECT_EQ(table.GetRow(r)->GetCell(i)->FormatData(), rows[r][i]) << r << i;
  // Imperial: 1 m is 3.28084 ft, six significant digits.
  BoreholePrintout feet(OutputParams(Length(0.0), false));
  EXPECT_EQ(feet.ColumnTitleRow()->GetCell(1)->FormatData(), "Depth\n(ft)");
  Borehole one("One");
  one.AddLayer(&c);
  feet.AddObject(&one);
  EXPECT_EQ(feet.GetRow(0)->GetCell(1)->FormatData(), "3.28084");

  BoreholeFactory f;
  EXPECT_EQ(f.Name(), "Boreholes");
  EXPECT_TRUE(f.Prototypes().empty());
  EXPECT_TRUE(f.Contains(&bh));
  EXPECT_FALSE(f.Contains(&a));
  std::unique_ptr<TBitmap> picture(f.CreateBitmap()), strip(f.CreateIconStrip());
  EXPECT_EQ(picture->Size(), TSize(20, 20));
  EXPECT_EQ(strip->Size(), TSize(20, 20));
}

TEST_F(ColumnTest, PainterDrawsTheLayersAndTheFocusHandles) {
  const TRect r(-400, 0, 0, 0);
  std::list<EngineeringObject *> none;
  auto paint = [&](const EngineeringObject *focus) {
    auto dc = std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
    {
      Borehole::Painter p(*dc, r, none, focus);
      p(&a);  // not a borehole: nothing
      p(&bh);
    }
    return dc;
  };
  auto dc = paint(nullptr);
  auto rects = dc->Recording()->OfKind(TRecordingSurface::Rectangle_);
  ASSERT_EQ(rects.size(), 3u);
  EXPECT_EQ(std::max(rects[1].rect.top, rects[1].rect.bottom), -200);
  EXPECT_EQ(std::min(rects[2].rect.top, rects[2].rect.bottom), -600);
  EXPECT_GT(paint(&bh)->Recording()->Records().size(), dc->Recording()->Records().size());

  // The symbol: the window extent's width by the depth to the bottom; an
  // empty borehole gives a rectangle of zero height.
  TDC sym(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  sym.SetMapMode(MM_ANISOTROPIC);
  sym.SetWindowExt(TSize(500, 1000));
  sym.SetViewportExt(TSize(500, 1000));
  bh.DrawSymbol(sym, r, Length(0.0));
  Borehole("E").DrawSymbol(sym, r, Length(0.0));
  auto s = sym.Recording()->OfKind(TRecordingSurface::Rectangle_);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(std::abs(s[0].rect.right - s[0].rect.left), 500);
  EXPECT_EQ(std::abs(s[0].rect.bottom - s[0].rect.top), 600);
  EXPECT_EQ(s[1].rect.bottom - s[1].rect.top, 0);
}

// ---- streams

// A borehole read from bytes, with the layers and soils that came new.
struct ReadBorehole {
  std::unique_ptr<Borehole> borehole;
  std::vector<std::unique_ptr<Layer>> layers;
  std::vector<std::unique_ptr<const Soil>> soils;
  explicit ReadBorehole(const std::string &bytes) {
    imemstream in(bytes);
    Borehole *b = nullptr;
    Borehole::readPtr(in, b);
    borehole.reset(b);
    if (!b) return;
    for (Layer *l : b->Layers()) {
      layers.emplace_back(l);
      if (l->SoilReadNew()) soils.emplace_back(l->GetSoil());
    }
  }
};

TEST_F(ColumnTest, RecordRoundTripsWithSharedObjects) {
  Clay clay("clay");
  a.SetSoil(&clay);
  c.SetSoil(&clay);
  omemstream out;
  Borehole::writePtr(out, &bh);
  ReadBorehole r(out.Buffer());
  ASSERT_NE(r.borehole, nullptr);
  EXPECT_EQ(r.borehole->Name(), "BH1");
  EXPECT_EQ(Names(*r.borehole), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(r.soils.size(), 1u);
  EXPECT_EQ(r.layers[0]->GetSoil(), r.layers[2]->GetSoil());
  EXPECT_EQ(r.layers[1]->GetSoil(), nullptr);

  // Two boreholes sharing a layer read it back once.
  Borehole other("other");
  other.AddLayer(&b);
  omemstream two;
  Borehole::writePtr(two, &bh);
  Borehole::writePtr(two, &other);
  imemstream in(two.Buffer());
  Borehole *x = nullptr, *y = nullptr;
  Borehole::readPtr(in, x);
  Borehole::readPtr(in, y);
  std::unique_ptr<Borehole> ox(x), oy(y);
  EXPECT_EQ(*std::next(x->Layers().begin()), y->Layers().front());
  std::set<const Soil *> soils;
  for (Layer *l : x->Layers()) {
    if (l->SoilReadNew()) soils.insert(l->GetSoil());
    delete l;
  }
  for (const Soil *s : soils) delete s;
}

// A borehole or a layer read where another class belongs is discarded with
// what its record brought new: the layers and their soils, which nothing
// else would own (run under the leak checker, a leak fails the test).
TEST_F(ColumnTest, ADiscardedBoreholeOrLayerTakesWhatItBroughtWithIt) {
  Clay clay("clay");
  a.SetSoil(&clay);
  c.SetSoil(&clay);
  omemstream layer;
  Layer::writePtr(layer, &a);
  {
    imemstream in(layer.Buffer());
    Borehole *b = nullptr;
    EXPECT_THROW(Borehole::readPtr(in, b), TXStreamError);
    EXPECT_EQ(b, nullptr);
  }
  omemstream borehole;
  Borehole::writePtr(borehole, &bh);
  {
    imemstream in(borehole.Buffer());
    Layer *l = nullptr;
    EXPECT_THROW(Layer::readPtr(in, l), TXStreamError);
    EXPECT_EQ(l, nullptr);
  }
  // Within a stage's side list, where a borehole stands for another kind:
  // the family reader that answers null discards it, with its layers.
  omemstream two;
  Borehole::writePtr(two, &bh);
  imemstream in(two.Buffer());
  EXPECT_EQ(ReadPointerOrNull<Layer>(in), nullptr);
}

TEST_F(ColumnTest, DamagedRecordsAreRefusedWithoutLeaks) {
  Clay clay("clay");
  a.SetSoil(&clay);
  b.SetLimitingCoeffs(nullptr);
  omemstream out;
  Borehole::writePtr(out, &bh);
  const std::string good = out.Buffer();
  for (std::size_t n = 0; n < good.size(); ++n) EXPECT_THROW(ReadBorehole r(good.substr(0, n)), TXStreamError) << n;
  for (std::size_t i = 0; i < good.size(); ++i)
    for (unsigned char v : {0x01, 0x80, 0xFF}) {
      std::string bad = good;
      bad[i] = static_cast<char>(bad[i] ^ v);
      try {
        ReadBorehole r(bad);
      } catch (const TXStreamError &) {
      }
    }
  // A layer named twice: the second pointer refers back to the first.
  omemstream twice;
  twice.writeByte(1);
  twice.writeString("Borehole");
  twice.writeWord32(1);
  omemstream body;
  const std::size_t header = body.Size();
  body.writeWord32(2);
  body << std::string("dup") << std::string("");
  body.writeWord32(2);
  Layer::writePtr(body, &c);
  const std::string bodyBytes = body.Buffer().substr(header);
  // The reference to the first object after the borehole: object 2.
  std::string record = bodyBytes;
  record.push_back('\x02');
  record.append("\x02\x00\x00\x00", 4);
  twice.writeWord32(static_cast<uint32>(record.size()));
  twice.writeBytes(record.data(), record.size());
  EXPECT_NE(ThrownText<TXStreamError>([&] { ReadBorehole r(twice.Buffer()); }).find("Borehole: layer 'c' is held twice"),
            std::string::npos);
  // A count far beyond the record.
  std::string huge = good;
  const std::size_t countAt = good.find("BH1") + 3 + 4;  // after the name and the notes' length
  huge[countAt] = '\xFF';
  huge[countAt + 1] = '\xFF';
  EXPECT_THROW(ReadBorehole r(huge), TXStreamError);
}

}  // namespace

namespace {
TEST(BoreholePicturesTest, NamesSizesAndCursors) {
  Borehole b("b");
  EXPECT_EQ(b.Type(), "Borehole");
  EXPECT_EQ(b.DefaultName(), "Borehole");
  EXPECT_EQ(b.FileExtension(), "borehole");
  std::unique_ptr<TBitmap> small(b.CreateBitmap(false)), large(b.CreateBitmap(true)), strip(b.CreateIconStrip());
  EXPECT_EQ(small->Size(), TSize(20, 20));
  EXPECT_EQ(large->Size(), TSize(56, 56));
  EXPECT_EQ(strip->Size(), TSize(20, 20));
  EXPECT_EQ(b.GetDropCursor().id, 1u);
  EXPECT_TRUE(b.GetCopyCursor().module->LoadResource("cursors/3.png").has_value());
}
}  // namespace
