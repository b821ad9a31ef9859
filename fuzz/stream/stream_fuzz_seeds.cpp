// Writes the seed corpus of the stream fuzz target into the folder given:
// for every entry point, a real record of each class it can read (a filled
// object where one is made here, else the class's empty object), each
// checked to read back cleanly through that entry.
//   stream_fuzz_seeds <folder>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "anchor.h"
#include "angle.h"
#if __has_include("bastradoc.h")
#include "bastradoc.h"
#endif
#include "atrestcoeffs.h"
#include "borehole.h"
#include "coefftables.h"
#include "entries.h"
#include "excavation.h"
#include "ground.h"
#include "layer.h"
#include "limitingcoeffs.h"
#include "linestrip.h"
#include "load.h"
#include "pointarea.h"
#include "projinfo.h"
#include "prop.h"
#include "qvndib.h"
#include "qvndoc.h"
#if __has_include("ideprintinfo.h")
#include "category.h"
#include "drawingdims.h"
#include "drawingprops.h"
#include "ideprintinfo.h"
#endif
#include "soildll.h"
#include "soiltypes.h"
#include "surchmethod.h"
#include "tidalwatertable.h"
#if __has_include("proploadenvelope.h")
#include "proploadenvelope.h"
#endif
#include "uniform.h"
#include "watertable.h"
// The earth-pressure model's records.
#include "horizon.h"
#include "subhorizon.h"
// The construction stage and the objects of its own.
#include "bs8002.h"
#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "sheetpilewall.h"
#include "observationlevel.h"
#include "stage.h"
#include "unplannedexcavation.h"
#if __has_include("limeq.h")
#include "limeq.h"
#include "lowproppedmodel.h"
#include "multipropped.h"
#endif

namespace {

using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using Ratio = Quantity<0, 0, 0, double>;
using Density = Quantity<1, -3, 0, double>;
using UnitWeight = Quantity<1, -2, -2, double>;
using Flexibility = Quantity<-1, 0, 2, double>;
using Force = Quantity<1, 1, -2, double>;
using LineForce = Quantity<1, 0, -2, double>;

// What a seed object uses but does not own (the soils of a borehole's
// layers, the layers themselves): kept until the program ends.
template <class T>
T *Kept(T *obj) {
  static std::vector<std::unique_ptr<TStreamableBase>> kept;
  kept.emplace_back(obj);
  return obj;
}

// A borehole of three layers, two of them on the same soil: the second
// soil record is a reference to the first.
Borehole *SampleBorehole() {
  auto *sand = Kept(new Sand("Dense sand"));
  auto *clay = Kept(new Clay("London clay"));
  auto *b = new Borehole("BH 1");
  b->AddLayer(Kept(new DrainedLayer("Upper sand", Length(2.5), Angle(0.0), Ratio(1.0), sand)));
  b->AddLayer(Kept(new UndrainedLayer("Clay", Length(4.0), Angle(5.0), Ratio(2.0), clay)));
  b->AddLayer(Kept(new DrainedLayer("Lower sand", Length(6.0), Angle(0.0), Ratio(1.0), sand)));
  return b;
}

// A 2 x 2 bitmap of 24 bits a pixel, as a packed device-independent bitmap.
std::vector<std::uint8_t> SmallBitmap() {
  std::vector<std::uint8_t> b(40 + 2 * 8, 0);
  auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); };
  put32(0, 40);
  put32(4, 2);
  put32(8, 2);
  b[12] = 1;
  b[14] = 24;
  for (std::size_t i = 40; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(i * 37);
  return b;
}

// Filled objects of the classes that have more than an empty form.
std::map<std::string, std::function<TStreamableBase *()>> FilledObjects() {
  std::map<std::string, std::function<TStreamableBase *()>> made;
  made["Angle"] = [] { return new Angle(32.5); };
  made["QVNDib"] = [] { return new QVNDib(SmallBitmap()); };
  made["QVMDib"] = made["QVNDib"];  // the old name reads as the class
  made["ProjectInfo::Site"] = [] {
    return new ProjectInfo::Site("North quay", Length(408000.5), Length(285000.25), "Dock road", "", "Hull",
                                 "East Riding", "HU1 1AA", "England");
  };
  made["ProjectInfo"] = [] {
    auto *p = new ProjectInfo("Quorvane", "Quay wall", "notes\non two lines", "J-17", "A. Engineer", 'C',
                              QVNDate(1, 1, 2002));
    p->SiteName("North quay");
    return p;
  };
  made["Coulomb"] = [] {
    auto *c = new Coulomb;
    c->Set(Angle(30.0), Angle(20.0), Pressure(5000.0), Pressure(2000.0), Angle(10.0));
    c->Ka();
    return c;
  };
  made["Rankine"] = [] {
    auto *c = new Rankine;
    c->Set(Angle(32.0), Angle(12.0), Pressure(0.0), Pressure(0.0), Angle(10.0));
    c->Ka();
    return c;
  };
  made["Jaky"] = [] {
    auto *c = new Jaky;
    c->Set(Angle(30.0), Ratio(2.0));
    return c;
  };
  made["Meyerhof"] = [] {
    auto *c = new Meyerhof;
    c->Set(Angle(30.0), Ratio(2.0));
    return c;
  };
  made["CustomK0"] = [] { return new CustomK0(Ratio(0.6)); };
  made["CustomCoeffs"] = [] { return new CustomCoeffs(Ratio(0.4), Ratio(1.2), Ratio(2.5), Ratio(3.1)); };
  made["TableOfValues"] = [] { return new TableOfValues("caquot.qdb", "@Kp"); };
  // Soils of every type at their class defaults; layers and a borehole.
#define SOIL_SAMPLE(X) made[#X] = [] { return new X(#X " layer soil"); };
  SOIL_SAMPLE(Gravel) SOIL_SAMPLE(Sand) SOIL_SAMPLE(GranularSilt) SOIL_SAMPLE(CohesiveSilt)
  SOIL_SAMPLE(Clay) SOIL_SAMPLE(Organic) SOIL_SAMPLE(GranularFill) SOIL_SAMPLE(CohesiveFill)
  SOIL_SAMPLE(Chalk) SOIL_SAMPLE(Rock) SOIL_SAMPLE(RiverSoil) SOIL_SAMPLE(CustomSoil)
#undef SOIL_SAMPLE
  // The class defaults of a river soil lie beyond its file's densities,
  // which the reader refuses: one of its own ranges.
  made["RiverSoil"] = [] {
    return new RiverSoil("River mud", 0, 0, Soil::Peak, UnitWeight(17000.0), UnitWeight(18000.0), Angle(20.0),
                         Pressure(0.0), Pressure(8000.0), UnitWeight(0.0), Length(0.0), false);
  };
  made["DrainedLayer"] = [] {
    return new DrainedLayer("Gravel", Length(3.0), Angle(2.0), Ratio(1.0), Kept(new Gravel("Terrace gravel")));
  };
  made["UndrainedLayer"] = [] {
    return new UndrainedLayer("Clay", Length(5.0), Angle(0.0), Ratio(3.0), Kept(new Clay("Stiff clay")));
  };
  made["Borehole"] = [] { return SampleBorehole(); };
  // Ground and excavation of every kind.
  made["HorizontalGround"] = [] { return new HorizontalGround("Level ground"); };
  made["RisingGround"] = [] { return new RisingGround("Rising ground", Angle(15.0)); };
  made["FallingGround"] = [] { return new FallingGround("Falling ground", Angle(10.0)); };
  made["SteppedGround"] = [] { return new SteppedGround("Step", Length(1.5), Length(3.0), Length(2.0)); };
  made["HorizontalExcavation"] = [] {
    return new HorizontalExcavation("Dig", Length(4.0), Length(20.0), Length(8.0));
  };
  made["RisingExcavation"] = [] {
    return new RisingExcavation("Rising dig", Length(4.0), Angle(12.0), Length(20.0), Length(8.0));
  };
  made["FallingExcavation"] = [] { return new FallingExcavation("Falling dig", Length(3.0), Angle(8.0)); };
  made["Berm"] = [] { return new Berm("Berm", Length(5.0), Length(2.0), Length(1.5), Length(3.0)); };
  // Water tables of every kind.
  made["Tide"] = [] { return new Tide(Length(1.0), Length(3.5)); };
  made["TidalWaterTable"] = [] {
    return new TidalWaterTable("Tidal", Length(2.0), Length(0.5), Length(1.0), Length(3.0), Length(3.5),
                               Density(1025.0));
  };
  made["HydrostaticWaterTable"] = [] {
    return new HydrostaticWaterTable("Hydrostatic", Length(2.0), true, Pressure(0.0), Density(1000.0));
  };
  made["ConstantWaterTable"] = [] {
    return new ConstantWaterTable("Constant", Length(3.0), false, Pressure(20e3), Density(1000.0));
  };
  made["HydrodynamicWaterTable"] = [] {
    return new HydrodynamicWaterTable("Seepage down", Length(2.0), UnitWeight(2000.0), true, Pressure(0.0),
                                      Density(1000.0));
  };
  made["LinearSeepageWaterTable"] = [] {
    return new LinearSeepageWaterTable("Linear seepage", Length(1.5), true, Pressure(0.0), Density(1000.0));
  };
  made["LinearVHWaterTable"] = made["LinearSeepageWaterTable"];  // the old name reads as the class
  made["InvertedWaterTable"] = [] {
    return new InvertedWaterTable("Artesian", Length(6.0), UnitWeight(1500.0), true, Pressure(0.0),
                                  Density(1000.0));
  };
  made["DryWaterTable"] = [] { return new DryWaterTable("Dry", Length(20.0)); };
  made["StandingWaterTable"] = [] { return new StandingWaterTable("Dock", Length(1.0), Density(1025.0)); };
  // Supports.
  made["HorizontalProp"] = [] {
    return new HorizontalProp("Waling prop", Length(1.5), Length(4.0), Flexibility(1e-9), Force(50e3), true);
  };
  made["RakingProp"] = [] {
    return new RakingProp("Raker", Length(2.0), Angle(30.0), Length(3.0), Flexibility(2e-9), Force(0.0), false);
  };
  made["SimpleAnchor"] = [] {
    return new SimpleAnchor("Tie", Length(1.0), Angle(20.0), Length(2.5), Flexibility(5e-9), Force(120e3), false);
  };
  // Loads.
  made["VerticalForce"] = [] {
    return new VerticalForce("Capping beam", LineForce(30e3), Length(0.0), Length(0.3), Action::Permanent,
                             Action::Unfavourable);
  };
  made["Shear"] = [] { return new Shear("Berthing", LineForce(15e3), Length(0.5), Action::Accidental,
                                        Action::Unfavourable); };
  made["Moment"] = [] {
    return new Moment("Bollard", Force(8e3), Length(0.2), Action::Variable, Action::Favourable);
  };
  // Surcharges with their methods, and the methods alone.
  made["UniformSurcharge"] = [] {
    return new UniformSurcharge("Traffic", UniformSurcharge::HALoading, Length(0.0), Action::Variable,
                                Action::Unfavourable);
  };
  made["PointSurcharge"] = [] {
    return new PointSurcharge("Crane pad", Force(200e3), Length(0.5), Length(3.0), Length(1.0), Action::Variable,
                              Action::Unfavourable, Ratio(1.0), new Boussinesq);
  };
  made["AreaSurcharge"] = [] {
    return new AreaSurcharge("Stockpile", Pressure(30e3), Length(0.0), Length(2.0), Length(0.0), Length(4.0),
                             Length(6.0), Action::Permanent, Action::Unfavourable, Ratio(2.0), new HybridElastic);
  };
  made["ParaLineSurcharge"] = [] {
    return new ParaLineSurcharge("Rail", LineForce(40e3), Length(0.0), Length(2.5), Action::Variable,
                                 Action::Unfavourable, Ratio(1.0), new Krey);
  };
  made["PerpLineSurcharge"] = [] {
    return new PerpLineSurcharge("Wall", LineForce(25e3), Length(0.3), Length(1.5), Action::Permanent,
                                 Action::Unfavourable, Ratio(1.0), new WedgeMethod);
  };
  made["ParaStripSurcharge"] = [] {
    return new ParaStripSurcharge("Footing", Pressure(80e3), Length(1.0), Length(1.0), Length(2.0),
                                  Action::Permanent, Action::Unfavourable, Ratio(2.0), new Terzaghi);
  };
  made["PerpStripSurcharge"] = [] {
    return new PerpStripSurcharge("Road", Pressure(10e3), Length(0.0), Length(0.5), Length(7.0), Action::Variable,
                                  Action::Unfavourable, Ratio(1.0), new Boussinesq);
  };
  made["Boussinesq"] = [] { return new Boussinesq; };
  made["HybridElastic"] = [] { return new HybridElastic; };
  made["Terzaghi"] = [] { return new Terzaghi; };
  made["WedgeMethod"] = [] { return new WedgeMethod; };
  made["Krey"] = [] { return new Krey; };
  // The earth-pressure model: a point with values on both sides, and a
  // horizon of three points (it refers to no object of a stage).
  made["SubHorizon"] = [] {
    auto *s = new SubHorizon(Length(2.5));
    s->SetEarthPrCoeffs(0, Ratio(0.3), Ratio(1.1), Pressure(5e3));
    s->SetEarthPrCoeffs(1, Ratio(3.2), Ratio(-3.6), Pressure(5e3));
    s->AddVertEffectiveStress(0, Pressure(45e3));
    s->AddPoreWaterPressure(0, Pressure(5e3));
    s->CalcGroundPr(0, nullptr);
    s->CalcEarthPr(0, false);
    s->SetMinActivePr(Pressure(12e3));
    s->SetShearForce(Quantity<1, 0, -2, double>(30e3), nullptr);
    s->SetBendingMoment(Quantity<1, 1, -2, double>(-40e3), nullptr);
    return s;
  };
  made["Horizon"] = [] {
    auto *h = new Horizon(Length(2), Length(3), Length(0.5));
    h->TopSubHorizon()->SetEarthPressure(0, Pressure(20e3));
    return h;
  };
  // A construction stage with an object of every side kind, a borehole on
  // both sides, and a prototype's unplanned excavation.
  made["Stage"] = [] {
    auto *stage = new Stage("Stage 1", true);
    auto *sand = Kept(new Sand("Sand"));
    auto *b = Kept(new Borehole("BH1"));
    b->AddLayer(Kept(new DrainedLayer("Sand", Length(15.0), Angle(0.0), Ratio(1.0), sand)));
    stage->Add(Kept(new HorizontalGround("Ground")), 0);
    stage->Add(Kept(new DiaphragmWall("Wall", Length(12.0), Length(0.5), Length(0.8), nullptr)), 0);
    stage->Add(Kept(new SimpleAnchor("Tie", Length(1.0), Angle(20.0), Length(2.5), Flexibility(5e-9), Force(0.0),
                                     false)),
               0);
    stage->Add(Kept(new ObservationLevel("Level", Length(3.0))), 0);
    auto *dig = Kept(new HorizontalExcavation("Dig", Length(6.0)));
    stage->Add(Kept(new UnplannedExcavation(*dig, BS8002Amd2NoMinimumSurcharge(), Length(5.0))), 1);
    stage->Add(Kept(new StandingWaterTable("Pond", Length(6.5), Density(1000.0))), 1);
    stage->DropObject(*b, Point<Length>(Length(1.0), Length(0.0)));
    return stage;
  };
  made["ObservationLevel"] = [] { return new ObservationLevel("Level", Length(-1.5)); };
  // Walls of every kind (their empty objects hold a depth of toe of 0,
  // which the readers refuse).
  made["SheetPileWall"] = [] { return new SheetPileWall("Sheet piles", Length(10.0), Length(0.5), nullptr, nullptr); };
  made["SecantPileWall"] = [] {
    return new SecantPileWall("Secant", Length(12.0), Length(0.0), Length(0.9), Length(0.8), nullptr);
  };
  made["ContiguousPileWall"] = [] {
    return new ContiguousPileWall("Contiguous", Length(13.0), Length(0.5), Length(0.6), Length(0.9), nullptr);
  };
  made["KingPostWall"] = [] {
    return new KingPostWall("King posts", Length(14.0), Length(0.0), Length(0.5), Length(4.0), nullptr);
  };
  made["DiaphragmWall"] = [] { return new DiaphragmWall("Diaphragm", Length(15.0), Length(0.0), Length(1.2), nullptr); };
  made["CustomWall"] = [] {
    return new CustomWall("Custom", Length(16.0), Length(0.0), Length(0.7), Length(0.6), Quantity<0, 3, 0, double>(0.02),
                          Quantity<0, 2, 0, double>(0.05), nullptr);
  };
#if __has_include("proploadenvelope.h")
  // Peck's envelopes: a horizon of two points carrying a prop load.
  made["PropLoadEnvelope::Horizon"] = [] {
    auto *h = new PropLoadEnvelope::Horizon(Length(0.0), Length(2.5));
    h->TopSubHorizon()->SetEarthDPL(Pressure(40e3));
    h->SetPropLoad(PropLoadEnvelope::Force(50e3));
    return h;
  };
#endif
#if __has_include("limeq.h")
  // The solutions of a stage with two props (the stage is kept for the
  // whole run), each with one horizon.
  static Stage *solved = [] {
    auto *stage = new Stage("Stage 1", false);
    for (double depth : {1.0, 4.0})
      stage->Add(static_cast<Prop *>(
          Kept(new HorizontalProp("Prop", Length(depth), Length(3.0), Flexibility(0), Force(0), false))));
    return stage;
  }();
  auto solution = [](EarthPressures *c) {
    c->Horizons().push_back(new Horizon(Length(0.0), Length(2.0), Length(1.0)));
    return c;
  };
  made["LimEqEarthPressures"] = [=] { return solution(new LimEqEarthPressures(2, solved, nullptr, nullptr)); };
  made["MultiPrEarthPressures"] = [=] { return solution(new MultiPrEarthPressures(2, solved, nullptr, nullptr)); };
  made["LowProppedEarthPressures"] = [=] {
    return solution(new LowProppedEarthPressures(2, solved, nullptr, nullptr));
  };
#endif
  return made;
}

// The object of a registered class to seed with.
std::unique_ptr<TStreamableBase> SampleOf(const std::string &name) {
  static const auto filled = FilledObjects();
  try {
    if (auto it = filled.find(name); it != filled.end()) return std::unique_ptr<TStreamableBase>(it->second());
    const TStreamableClass *cls = TStreamableClass::Find(name);
    if (!cls) return nullptr;
    std::unique_ptr<TStreamer> s(cls->Builder()(nullptr));
    if (!s || !s->GetObject()) return nullptr;
    std::unique_ptr<TStreamableBase> obj(s->GetObject());
    return obj;
  } catch (const std::exception &e) {
    std::fprintf(stderr, "no sample of %s: %s\n", name.c_str(), e.what());
    return nullptr;
  }
}

bool ReadsCleanly(std::size_t entry, const std::string &seed) {
  const auto &entries = FuzzEntries();
  try {
    imemstream is(seed.data() + 1, seed.size() - 1);
    entries[entry].read(is);
    return is.AtEnd();
  } catch (const std::exception &) {
    return false;
  }
}

// Document files after their stream header (the document entry): the
// header with its picture, the workspace part holding the objects given and
// a project, then the main document's own object as a pointer record: a
// reference to the document's first object, and, in the second, to the
// header's picture (object 2), which the reader must refuse.
std::vector<std::pair<std::string, std::string>> DocumentSeeds(
    const std::vector<std::pair<std::string, std::unique_ptr<TStreamableBase>>> &samples) {
  QVNDocument doc;
  for (const char *name : {"Borehole", "HorizontalGround", "SteppedGround", "Berm", "TidalWaterTable",
                           "RakingProp", "SimpleAnchor", "Moment", "ParaStripSurcharge", "UniformSurcharge"})
    for (const auto &[n, obj] : samples)
      if (n == name)
        if (auto *eo = dynamic_cast<const EngineeringObject *>(obj.get())) doc.Add(eo->Clone());
  doc.SetProjectInfo(ProjectInfo("Quorvane", "Quay wall", "", "J-17", "A. Engineer", 'B', QVNDate(1, 1, 2002)));
  const QVNDocument::DocHeader header(QVNDocument::Document, "seed", new QVNDib(SmallBitmap()));
  std::vector<std::pair<std::string, std::string>> seeds;
  for (bool toPicture : {false, true}) {
    omemstream os;
    os.writeObject(&header);
    os.writeWord32(3);
    QVNDocument::Streamer(&doc).Write(os);
    if (toPicture) {
      os.writeObjectPointer(header.Bitmap());
    } else {
      os.writeObjectPointer(doc.Objects().front());
    }
    seeds.emplace_back(toPicture ? "reference-to-header-picture" : "reference-to-first-object", os.Buffer());
  }
  return seeds;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder(argv[1]);
  std::filesystem::create_directories(folder);
  const auto &entries = FuzzEntries();
  std::vector<std::pair<std::string, std::unique_ptr<TStreamableBase>>> samples;
  for (const std::string &name : TStreamableClass::Names())
    if (auto obj = SampleOf(name)) samples.emplace_back(name, std::move(obj));

  int written = 0;
  std::vector<bool> covered(entries.size(), false);
  for (std::size_t e = 0; e < entries.size(); ++e) {
    if (entries[e].name == "doc:QVNDocument") {
      for (const auto &[what, bytes] : DocumentSeeds(samples)) {
        std::ofstream(folder / ("doc-" + what), std::ios::binary) << static_cast<char>(e) << bytes;
        ++written;
      }
      covered[e] = true;
      continue;
    }
#if __has_include("bastradoc.h")
    if (entries[e].name == "doc:BastraDoc") {
      // The program's document with one object, behind its header.
      BastraDoc doc;
      doc.Add(new Borehole("Borehole 1"));
      omemstream os;
      doc.WriteHeader(os);
      doc.Write(os);
      std::ofstream(folder / "doc-bastra", std::ios::binary) << static_cast<char>(e) << os.Buffer();
      covered[e] = true;
      ++written;
      continue;
    }
#endif
#if __has_include("ideprintinfo.h")
    if (entries[e].name == "doc:PrintLayout") {
      // A print layout of one category, an item and an overlay, one range.
      IDEPrintInfo info;
      Category overlays("Drawing overlays");
      info.GetCategories().push_back(new Category(overlays));
      info.GetProperties().push_back(new DrawingItemProps(overlays, "Rulers", false));
      info.GetProperties().push_back(
          new DrawingOverlayProps(overlays, "Earth pressures drawing", true, DrawingOverlayProps::Scale(5e-05)));
      info.GetDrawingDimensions().push_back(new DrawingDimensions);
      omemstream os;
      info.WriteLayout(os);
      std::ofstream(folder / "doc-printlayout", std::ios::binary) << static_cast<char>(e) << os.Buffer();
      covered[e] = true;
      ++written;
      continue;
    }
#endif
    if (entries[e].readFile) {
      // The data file as the library ships it.
      const std::string file = entries[e].name.substr(entries[e].name.find(':') + 1);
      std::ifstream in(SoilDataFolder() + file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (bytes.empty()) continue;
      std::ofstream(folder / ("file-" + file), std::ios::binary) << static_cast<char>(e) << bytes;
      covered[e] = true;
      ++written;
      continue;
    }
    for (const auto &[name, obj] : samples) {
      // In-place entries take a record of their own class only.
      if (!entries[e].className.empty() && entries[e].className != name) continue;
      // Pointer entries take each class once, not again under an alias.
      if (entries[e].className.empty() && obj->StreamableName() != name) continue;
      omemstream os;
      try {
        if (entries[e].className.empty())
          os.writeObjectPointer(obj.get());
        else
          os.writeObject(obj.get());
      } catch (const std::exception &ex) {
        continue;
      }
      const std::string seed = std::string(1, static_cast<char>(e)) + os.Buffer();
      if (!ReadsCleanly(e, seed)) continue;
      std::string file = entries[e].name + "-" + name;
      for (char &c : file)
        if (c == ':' || c == '<' || c == '>' || c == ',') c = '_';
      std::ofstream(folder / file, std::ios::binary) << seed;
      covered[e] = true;
      ++written;
    }
  }
  for (std::size_t e = 0; e < entries.size(); ++e)
    if (!covered[e]) std::fprintf(stderr, "entry %zu (%s) has no seed\n", e, entries[e].name.c_str());
  std::printf("%d seeds for %zu entries\n", written, entries.size());
  return 0;
}
