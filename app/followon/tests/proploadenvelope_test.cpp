// Peck's envelopes as calculated results: the grid, the DPL at each point
// and the prop loads against hand-worked areas of Peck's diagrams (Peck
// 1969; Terzaghi, Peck & Mesri 1996, art. 46), the printout and drawing,
// copies and every record with its older versions.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../stage/tests/stagetest.h"
#include "bastramodule.h"
#include "dc.h"
#include "exceptions.h"
#include "proploadenvelope.h"
#include "record_checks.h"

using namespace stagetest;

namespace {

using Pressure = PropLoadEnvelope::Pressure;
using Ratio = PropLoadEnvelope::Ratio;
using Force = PropLoadEnvelope::Force;

constexpr double kGammaW = 9806.65;  // pure water, N/m3

// The ground as the envelope reads it from the earth pressures as built,
// given by the test.
struct Inputs {
  double sigmaV = 200e3;  // at H on the retained side
  double cu = 40e3;
  double Ka = 0.3;
  double zw = HUGE_VAL;
  bool valid = true;
};

// A short-term stage with an excavation and props, owning its objects.
struct Site {
  explicit Site(double H, const std::vector<double> &props, double upstand = 0.0) {
    stage.Add(static_cast<Excavation *>(o.Keep(NewExcavation(H))));
    if (upstand > 0) stage.Add(static_cast<Wall *>(o.Keep(NewWall(2 * H, upstand))), 0);
    int i = 0;
    for (double d : props) {
      auto *p = o.Keep(NewProp(d, "Prop " + std::to_string(++i)));
      stage.Add(static_cast<HorizontalProp *>(p));
      supports.push_back(p);
    }
    stage.ClearMessages();
  }
  Objects o;
  Stage stage{"Stage 1", true};
  std::vector<const Support *> supports;
};

template <class Kind>
class Given : public Kind {
 public:
  Given(const Stage &stage, const Inputs &g) : Kind(&stage, nullptr, nullptr), g_(g) {}
  Given(const Given &) = default;
  PropLoadEnvelope *Clone() const override { return new Given(*this); }
  Pressure VertTotalStressAtExcavation() const override { return Pressure(g_.sigmaV); }

 protected:
  bool StageIsValid() const override { return g_.valid; }
  Inputs g_;
};

class GivenSand : public Given<PecksSandEnvelope> {
 public:
  using Given::Given;
  PropLoadEnvelope *Clone() const override { return new GivenSand(*this); }

 protected:
  Ratio StageAverageKa() const override { return Ratio(g_.Ka); }
  // Hydrostatic below the given level.
  Pressure RetainedPorePressureAt(const Length &z, bool) const override {
    return Pressure(z.Value() > g_.zw ? kGammaW * (z.Value() - g_.zw) : 0.0);
  }
  Pressure PorePressureAtExcavation() const override { return RetainedPorePressureAt(ExcavationDepth(), false); }
  std::vector<Length> RetainedPorePressureBreaks() const override {
    return g_.zw > 0 && g_.zw < ExcavationDepth().Value() ? std::vector<Length>{Length(g_.zw)} : std::vector<Length>{};
  }
};

template <class Clay>
class GivenClay : public Given<Clay> {
 public:
  using Given<Clay>::Given;
  PropLoadEnvelope *Clone() const override { return new GivenClay(*this); }

 protected:
  Pressure StageAverageUndrainedStrength() const override { return Pressure(this->g_.cu); }
};

using StiffClay = GivenClay<PecksStiffClayEnvelope>;
using SoftClay = GivenClay<PecksSoftClayEnvelope>;

std::vector<double> LoadsOf(const PropLoadEnvelope &e, const std::vector<const Support *> &supports) {
  std::vector<double> loads;
  for (const Support *s : supports) loads.push_back(e.PropLoadOf(s).Value() / 1e3);
  return loads;
}

// The total DPL at the point of the grid at depth z (the first found).
double DPLAt(const PropLoadEnvelope &e, double z) {
  for (const auto *h : e.Horizons())
    for (const auto *p : h->SubHorizons())
      if (std::abs(p->Depth().Value() - z) < 1e-12) return p->TotalDPL().Value() / 1e3;
  ADD_FAILURE() << "no point at " << z;
  return NAN;
}

void ExpectLoads(const std::vector<double> &got, const std::vector<double> &expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 1e-9) << "support " << i;
}

// The texts of what the envelope noted about its run.
std::vector<std::string> Warnings(const PropLoadEnvelope &envelope) {
  std::vector<std::string> texts;
  for (const Message *m : envelope.GetMessages()) texts.push_back(m->Text());
  return texts;
}

}  // namespace

// H 10 m, props at 2, 5 and 8 m, sigma_v(H) 200 kPa, cu 40 kPa (N = 5):
// the stiff-clay trapezoid of 0.4 sigma_v = 80 kPa and the soft-clay
// envelope of (1 - 0.4 x 4 / 5) sigma_v = 136 kPa; each prop load the area
// of the diagram over its tributary zone (0-3.5, 3.5-6.5, 6.5-9 m).
TEST(PecksEnvelope, ClayEnvelopesOfTheWorkedExample) {
  Site site(10, {2, 5, 8});
  StiffClay stiff(site.stage, Inputs{});
  stiff.Calculate();
  EXPECT_NEAR(stiff.MaxDPL().Value(), 80e3, 1e-6);
  EXPECT_NEAR(stiff.StabilityNumber().Value(), 5.0, 1e-12);
  // 80 x 2.5 / 2 + 80 = 180; 80 x 3 = 240; 80 + (80 + 32) / 2 x 1.5 = 164.
  ExpectLoads(LoadsOf(stiff, site.supports), {180, 240, 164});
  // The shape: 0 at the surface, 4 r max up to 0.25 H, 4 (1 - r) max below 0.75 H.
  EXPECT_NEAR(DPLAt(stiff, 0), 0, 1e-9);
  EXPECT_NEAR(DPLAt(stiff, 2), 64, 1e-9);
  EXPECT_NEAR(DPLAt(stiff, 5), 80, 1e-9);
  EXPECT_NEAR(DPLAt(stiff, 9), 32, 1e-9);
  EXPECT_NEAR(DPLAt(stiff, 10), 0, 1e-9);

  SoftClay soft(site.stage, Inputs{});
  soft.Calculate();
  EXPECT_NEAR(soft.EnvelopeFactor().Value(), 0.68, 1e-12);
  EXPECT_NEAR(soft.MaxDPL().Value(), 136e3, 1e-6);
  // 136 x 1.25 + 136 = 306; 136 x 3 = 408; 136 x 2.5 = 340.
  ExpectLoads(LoadsOf(soft, site.supports), {306, 408, 340});
  EXPECT_NEAR(DPLAt(soft, 10), 136, 1e-9);
  // The clays have no water part whatever the water tables.
  for (const auto *h : soft.Horizons())
    for (const auto *p : h->SubHorizons()) EXPECT_EQ(p->WaterDPL().Value(), 0.0);
}

TEST(PecksEnvelope, TributaryZonesOfCoincidentAndDeepSupports) {
  struct Case {
    std::vector<double> props;
    std::vector<double> stiffLoads;  // kN/m, per prop in the order given
    std::string warned;              // the depth of the warning, if any
  };
  const Case cases[] = {
      // A second support at 5 m shares the 5 m zone: the others unchanged,
      // the 5 m load kept once (on the support attached last).
      {{2, 5, 5, 8}, {180, 0, 240, 164}, ""},
      // A support below H carries nothing and is reported; the 8 m prop's
      // zone runs half-way to H: 80 x 2.5 + 84 = 284, the 2 m prop's from
      // the wall top to 5 m: 100 + 200.
      {{2, 8, 13}, {300, 284, 0}, "13.00 m"},
      // A support at H likewise.
      {{2, 8, 10}, {300, 284, 0}, "10.00 m"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.props.size());
    Site site(10, c.props);
    StiffClay e(site.stage, Inputs{});
    e.Calculate();
    ExpectLoads(LoadsOf(e, site.supports), c.stiffLoads);
    EXPECT_TRUE(MessagesOf(site.stage).empty());
    const auto texts = Warnings(e);
    if (c.warned.empty()) {
      EXPECT_TRUE(texts.empty());
    } else {
      ASSERT_EQ(texts.size(), 1u);
      EXPECT_EQ(texts[0], BastraString(1315) + c.warned);
    }
  }
}

// 0.65 Ka of the effective stress at H, uniform from the surface, and the
// water pressure below the retained water table as a separate water part.
TEST(PecksEnvelope, SandEnvelopeCountsThePorePressureOnce) {
  Site dry(10, {2, 5, 8});
  GivenSand e(dry.stage, Inputs{});
  e.Calculate();
  EXPECT_NEAR(e.MaxDPL().Value(), 39e3, 1e-6);
  EXPECT_NEAR(e.EnvelopeFactor().Value(), 0.195, 1e-12);
  // Uniform 39 kPa: 39 x 3.5, 39 x 3, 39 x 2.5.
  ExpectLoads(LoadsOf(e, dry.supports), {136.5, 117, 97.5});

  Inputs wet;
  wet.sigmaV = 192e3;
  wet.zw = 4;
  Site site(10, {2, 5, 8});
  GivenSand w(site.stage, wet);
  w.Calculate();
  const double earth = 0.195 * (192e3 - kGammaW * 6);  // 25.97 kPa
  EXPECT_NEAR(w.MaxDPL().Value(), earth, 1e-6);
  EXPECT_NEAR(earth / 1e3, 25.97, 5e-3);
  EXPECT_NEAR(DPLAt(w, 10), (earth + kGammaW * 6) / 1e3, 1e-9);
  EXPECT_NEAR(DPLAt(w, 4), earth / 1e3, 1e-9);
  // The zones: earth over each, plus the water triangle below 4 m.
  const auto water = [](double a, double b) {
    auto tri = [](double z) { return z > 4 ? kGammaW * (z - 4) * (z - 4) / 2 : 0.0; };
    return tri(b) - tri(a);
  };
  ExpectLoads(LoadsOf(w, site.supports), {(earth * 3.5 + water(0, 3.5)) / 1e3, (earth * 3 + water(3.5, 6.5)) / 1e3,
                                          (earth * 2.5 + water(6.5, 9)) / 1e3});
}

// Two props at 2 and 6 m, H 10 m, the wall top 1 m above the ground:
// boundaries 4 and 8 m, nodes -1, 0, 2, 4, 6, 8, 10; nothing above the
// surface; the 8-10 m strip is nobody's.
TEST(PecksEnvelope, GridFromTheWallTopAndNothingAboveTheSurface) {
  Site site(10, {2, 6}, 1.0);
  GivenSand e(site.stage, Inputs{});
  e.Calculate();
  std::vector<double> tops;
  for (const auto *h : e.Horizons()) tops.push_back(h->Top().Value());
  EXPECT_EQ(tops, (std::vector<double>{-1, 0, 2, 4, 6, 8}));
  EXPECT_EQ(e.Horizons().back()->Bottom().Value(), 10.0);
  EXPECT_EQ(e.Boundaries().front().Value(), 4.0);
  EXPECT_EQ(e.Boundaries().back().Value(), 8.0);
  for (const auto *p : e.Horizons().front()->SubHorizons()) EXPECT_EQ(p->TotalDPL().Value(), 0.0);
  ExpectLoads(LoadsOf(e, site.supports), {39 * 4.0, 39 * 4.0});
}

TEST(PecksEnvelope, FailuresLeaveNoResultReportedAsSuccess) {
  Site site(10, {2, 5, 8});
  Inputs invalid;
  invalid.valid = false;
  StiffClay e(site.stage, invalid);
  EXPECT_EQ(ThrownMessage<Exception>([&] { e.Calculate(); }), BastraString(1316));
  EXPECT_TRUE(e.Horizons().empty());

  // The stability number outside each envelope's range: N = 6 and N = 4.
  struct Case {
    double sigmaV;
    bool stiff;
    unsigned id;
  };
  for (const Case &c : {Case{240e3, true, 1313}, Case{160e3, false, 1312}}) {
    Inputs g;
    g.sigmaV = c.sigmaV;
    std::unique_ptr<PropLoadEnvelope> k(c.stiff ? static_cast<PropLoadEnvelope *>(new StiffClay(site.stage, g))
                                                : new SoftClay(site.stage, g));
    EXPECT_EQ(ThrownMessage<Exception>([&] { k->Calculate(); }), BastraString(c.id));
  }
  // N = 6 is still soft clay's: 1 - 1.6 / 6.
  Inputs six;
  six.sigmaV = 240e3;
  SoftClay soft(site.stage, six);
  soft.Calculate();
  EXPECT_NEAR(soft.EnvelopeFactor().Value(), 1 - 1.6 / 6, 1e-12);

  Inputs none;
  none.cu = 0;
  StiffClay noStrength(site.stage, none);
  EXPECT_EQ(ThrownMessage<Exception>([&] { noStrength.Calculate(); }), BastraString(1326));
}

TEST(PecksEnvelope, PrintoutsAndTheirLabelLeaveTheStreamAsFound) {
  Site site(10, {2, 5, 8});
  GivenSand sand(site.stage, Inputs{});
  sand.Calculate();
  std::ostringstream os;
  os.precision(4);
  sand.Print(os, OutputParams());
  EXPECT_EQ(os.str(), "Peck's envelope for sand\nAverage Ka = 0.3\nMaximum distributed prop load = 39.0 kPa\n");
  EXPECT_EQ(os.precision(), 4);
  EXPECT_FALSE(os.flags() & std::ios::fixed);
  // Imperial: 39 kPa = 0.815 kip/ft^2.
  std::ostringstream imperial;
  sand.Print(imperial, OutputParams(Length(0.0), false));
  EXPECT_NE(imperial.str().find("Maximum distributed prop load = 0.8 kip/ft^2"), std::string::npos)
      << imperial.str();

  StiffClay stiff(site.stage, Inputs{});
  stiff.Calculate();
  std::ostringstream s;
  stiff.Print(s, OutputParams());
  EXPECT_EQ(s.str(),
            "Peck's envelope for stiff clay\nb-factor = 0.4\nAverage undrained strength = 40.0 kPa\n"
            "Vertical total stress at excavation = 200.0 kPa\nMaximum distributed prop load = 80.0 kPa\n");

  // The drawing: a polygon a horizon for the total and for the earth DPL,
  // left of the wall line; the label in fixed notation ("0.40").
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(2000, 2000)));
  TRect rect(0, 0, 2000, 2000);
  stiff.Draw(dc, true, rect, Ratio(1e-4), OutputParams());
  const auto polygons = dc.Recording()->OfKind(TRecordingSurface::Polygon_);
  ASSERT_EQ(polygons.size(), 2 * stiff.Horizons().size());
  EXPECT_EQ(polygons[0].state.brush.GetColor(), TColor::LtBlue);
  EXPECT_EQ(polygons.back().state.brush.GetColor(), TColor::LtRed);
  // The horizon from 2.5 to 3.5 m at 80 kPa: 8 m wide at scale 1e-4.
  const auto &flat = polygons[2].points;
  ASSERT_EQ(flat.size(), 4u);
  EXPECT_EQ(flat[0], TPoint(0, -250));
  EXPECT_EQ(flat[1], TPoint(-800, -250));
  EXPECT_EQ(flat[2], TPoint(-800, -350));
  EXPECT_EQ(flat[3], TPoint(0, -350));
  const auto texts = dc.Recording()->Texts();
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Peck's envelope for stiff clay");
  EXPECT_NE(std::find(texts.begin(), texts.end(), "b-factor = 0.40"), texts.end());
}

namespace {

// Writes the envelope as its own kind (the test's subclass is not
// registered) and reads it back.
template <class Kind>
std::string BytesOf(const Kind &e) {
  const Kind plain(e);
  omemstream os;
  os.writeObjectPointer(&plain);
  return os.Buffer();
}

std::unique_ptr<PropLoadEnvelope> EnvelopeFrom(const std::string &bytes) {
  imemstream is(bytes);
  PropLoadEnvelope *e = nullptr;
  PropLoadEnvelope::readPtr(is, e);
  return std::unique_ptr<PropLoadEnvelope>(e);
}

void ExpectSameGrid(const PropLoadEnvelope &a, const PropLoadEnvelope &b) {
  EXPECT_EQ(a.MaxDPL().Value(), b.MaxDPL().Value());
  ASSERT_EQ(a.Horizons().size(), b.Horizons().size());
  auto i = b.Horizons().begin();
  for (const auto *h : a.Horizons()) {
    const auto *k = *i++;
    EXPECT_EQ(h->PropLoad().Value(), k->PropLoad().Value());
    EXPECT_EQ(h->HasSupport(), k->HasSupport());
    if (h->HasSupport()) EXPECT_EQ(h->GetSupport()->Name(), k->GetSupport()->Name());
    ASSERT_EQ(h->NumSubHorizons(), k->NumSubHorizons());
    auto j = k->SubHorizons().begin();
    for (const auto *p : h->SubHorizons()) {
      EXPECT_EQ(p->Depth().Value(), (*j)->Depth().Value());
      EXPECT_EQ(p->EarthDPL().Value(), (*j)->EarthDPL().Value());
      EXPECT_EQ(p->WaterDPL().Value(), (*j)->WaterDPL().Value());
      ++j;
    }
  }
  EXPECT_EQ(std::vector<Length>(a.Boundaries().begin(), a.Boundaries().end()),
            std::vector<Length>(b.Boundaries().begin(), b.Boundaries().end()));
}

void ExpectHostile(const std::string &bytes) {
  ExpectHostileStreamsRefused(bytes, [](const std::string &b) { EnvelopeFrom(b); });
}

}  // namespace

TEST(PecksEnvelope, CopiesAndRecordsOfEveryKind) {
  Site site(10, {2, 5, 8});
  Inputs wet;
  wet.zw = 4;
  GivenSand sand(site.stage, wet);
  StiffClay stiff(site.stage, Inputs{});
  SoftClay soft(site.stage, Inputs{});
  sand.Calculate();
  stiff.Calculate();
  soft.Calculate();

  std::unique_ptr<PropLoadEnvelope> copy(stiff.Clone());
  ExpectSameGrid(stiff, *copy);

  const std::string sandBytes = BytesOf<PecksSandEnvelope>(sand);
  auto backSand = EnvelopeFrom(sandBytes);
  ASSERT_NE(dynamic_cast<PecksSandEnvelope *>(backSand.get()), nullptr);
  ExpectSameGrid(sand, *backSand);
  // The stored Ka, without a query of the stage (which has no earth
  // pressures as built).
  EXPECT_EQ(static_cast<PecksSandEnvelope &>(*backSand).AverageKa().Value(), 0.3);

  const std::string stiffBytes = BytesOf<PecksStiffClayEnvelope>(stiff);
  auto backStiff = EnvelopeFrom(stiffBytes);
  ASSERT_NE(dynamic_cast<PecksStiffClayEnvelope *>(backStiff.get()), nullptr);
  ExpectSameGrid(stiff, *backStiff);
  EXPECT_EQ(static_cast<PecksClayEnvelope &>(*backStiff).AverageUndrainedStrength().Value(), 40e3);

  const std::string softBytes = BytesOf<PecksSoftClayEnvelope>(soft);
  auto backSoft = EnvelopeFrom(softBytes);
  auto *s = dynamic_cast<PecksSoftClayEnvelope *>(backSoft.get());
  ASSERT_NE(s, nullptr);
  ExpectSameGrid(soft, *backSoft);
  EXPECT_NEAR(s->EnvelopeFactor().Value(), 0.68, 1e-12);
  EXPECT_TRUE(s->ReducedM());

  ExpectHostile(softBytes);
}

TEST(PecksEnvelope, RecordsOfEachKindAreRefusedWhenCutOrDamaged) {
  Site site(10, {2, 8});
  GivenSand sand(site.stage, Inputs{});
  StiffClay stiff(site.stage, Inputs{});
  sand.Calculate();
  stiff.Calculate();
  ExpectHostile(BytesOf<PecksSandEnvelope>(sand));
  ExpectHostile(BytesOf<PecksStiffClayEnvelope>(stiff));
  // A support new in the record has no owner: refused.
  PropLoadEnvelope::Horizon h(Length(0.0), Length(1.0));
  auto prop = std::unique_ptr<HorizontalProp>(NewProp(0.0));
  h.Attach(prop.get());
  ASSERT_TRUE(h.HasSupport());
  omemstream os;
  os.writeObjectPointer(&h);
  imemstream is(os.Buffer());
  TStreamableBase *p = nullptr;
  EXPECT_THROW(is.readObjectPointer(p), TXStreamError);
  delete p;
}

namespace {

// The record of an envelope part with nothing calculated and no stage.
template <class Base>
std::string EmptyPart(const Base &e) {
  return BodyBytes([&](opstream &o) { WriteBaseObject<Base>(&e, o); });
}

}  // namespace

TEST(PecksEnvelope, OlderRecordsReadAsTheyWereWritten) {
  const PecksSandEnvelope sand(nullptr, nullptr, nullptr);
  const PecksStiffClayEnvelope stiff(nullptr, nullptr, nullptr);
  const PecksSoftClayEnvelope soft(nullptr, nullptr, nullptr);
  const std::string peck = EmptyPart<PecksEnvelope>(sand);
  const std::string clay = EmptyPart<PecksEnvelope>(stiff);
  const auto pressure = [](double v) { return BodyBytes([&](opstream &o) { Pressure::writeRef(o, Pressure(v)); }); };
  const auto ratio = [](double v) { return BodyBytes([&](opstream &o) { Ratio::writeRef(o, Ratio(v)); }); };
  const auto word = [](uint32 v) { return BodyBytes([&](opstream &o) { o.writeWord32(v); }); };
  const auto version = [&](uint32 v) { return word(v); };

  // Sand version 1: Ka and a pressure that is dropped.
  auto s = EnvelopeFrom(StreamWithObject("PecksSandEnvelope", 1, peck + ratio(0.25) + pressure(1234)));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(static_cast<PecksSandEnvelope &>(*s).AverageKa().Value(), 0.25);

  // Stiff clay version 1: the clay part of version 1 (cu and a dropped
  // pressure), then a dropped ratio.
  auto k = EnvelopeFrom(
      StreamWithObject("PecksStiffClayEnvelope", 1, version(1) + clay + pressure(50e3) + pressure(9) + ratio(0.3)));
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(static_cast<PecksClayEnvelope &>(*k).AverageUndrainedStrength().Value(), 50e3);

  // Soft clay version 1: no factor; m = 1 from the flag 0. The factor is
  // worked out again on first need: this stage-less record has none to
  // ask, so the question is refused rather than answered 0.
  auto f = EnvelopeFrom(StreamWithObject("PecksSoftClayEnvelope", 1, version(2) + clay + pressure(30e3) + word(0)));
  auto *soft1 = dynamic_cast<PecksSoftClayEnvelope *>(f.get());
  ASSERT_NE(soft1, nullptr);
  EXPECT_FALSE(soft1->ReducedM());
  EXPECT_THROW(soft1->EnvelopeFactor(), Exception);
  // Printed with m = 1 only: "Excavation is not underlain by soft clay".
  auto v2 = EnvelopeFrom(
      StreamWithObject("PecksSoftClayEnvelope", 2, version(2) + clay + pressure(30e3) + ratio(0.5) + word(0)));
  auto *soft2 = dynamic_cast<PecksSoftClayEnvelope *>(v2.get());
  ASSERT_NE(soft2, nullptr);
  EXPECT_EQ(soft2->EnvelopeFactor().Value(), 0.5);
  std::ostringstream title;
  // The stress at the excavation needs a stage: the lines before it print.
  EXPECT_THROW(soft2->Print(title, OutputParams()), Exception);
  EXPECT_EQ(title.str().rfind("Peck's envelope for soft clay\n" + BastraString(1314) + "\n", 0), 0u);
  (void)soft;

  // A version never written is refused.
  EXPECT_THROW(EnvelopeFrom(StreamWithObject("PecksSandEnvelope", 3, peck + ratio(0.25))), TXStreamError);
}
