/*
 * Builds the full set of object factories and loads each with default-valued prototypes.
 * MakeFactories makes a factory, fills it while its concrete type is still known, then moves it
 * into the returned vector as a plain Factory. Some factories load themselves through their own
 * methods, others take prototypes directly, and those that keep AddPrototype from outside callers
 * are made through Filled. Soils and walls have their own helpers because their lists are longer.
 */
#include "bastrafactories.h"

#include "anchor.h"
#include "anchorfactory.h"
#include "borehole.h"
#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "excavfactory.h"
#include "groundfactory.h"
#include "layer.h"
#include "load.h"
#include "loadfactory.h"
#include "observationlevel.h"
#include "prop.h"
#include "propfactory.h"
#include "sheetpilewall.h"
#include "soiltypes.h"
#include "stage.h"
#include "stagefactory.h"
#include "support.h"
#include "surchfactory.h"
#include "wallfactory.h"
#include "waterfactory.h"

namespace bastra {
namespace {

// A family's factory that its creator fills (the library's factory keeps
// its prototype list to its own constructors).
template <class F>
class Filled : public F {
 public:
  using Factory::AddPrototype;
};

// Returns the Filled type, not F, so that the caller can still reach AddPrototype. The pointer
// converts to the base Factory when it is pushed into the list.
template <class F>
std::unique_ptr<Filled<F>> Make() {
  return std::make_unique<Filled<F>>();
}

// The parameter has to be the Filled type, because AddPrototype is not reachable through a plain
// SoilFactory. The first five soils stand in the order of the positions that
// ConstructionWizardModel::MakeSoil accepts, 0 for Gravel to 4 for Clay.
void AddSoils(Filled<SoilFactory> &f) {
  f.AddPrototype(new Gravel(""));
  f.AddPrototype(new Sand(""));
  f.AddPrototype(new GranularSilt(""));
  f.AddPrototype(new CohesiveSilt(""));
  f.AddPrototype(new Clay(""));
  f.AddPrototype(new Organic(""));
  f.AddPrototype(new GranularFill(""));
  f.AddPrototype(new CohesiveFill(""));
  f.AddPrototype(new Chalk(""));
  f.AddPrototype(new Rock(""));
  f.AddPrototype(new RiverSoil(""));
  f.AddPrototype(new CustomSoil(""));
}

// A plain WallFactory is enough here, as its AddPrototype can be called directly. All the walls
// start from the same default height and upstand; only the section values differ by type.
void AddWalls(WallFactory &f) {
  const auto &h = Wall::def_height;
  const auto &u = Wall::def_upstand;
  f.AddPrototype(new SheetPileWall("", h, u, nullptr, nullptr));
  // The contiguous and secant walls share the bored pile diameter, but each takes the spacing
  // default of its own class.
  f.AddPrototype(
      new ContiguousPileWall("", h, u, BoredPileWall::def_diameter, ContiguousPileWall::def_spacing, nullptr));
  f.AddPrototype(new SecantPileWall("", h, u, BoredPileWall::def_diameter, SecantPileWall::def_spacing, nullptr));
  f.AddPrototype(new DiaphragmWall("", h, u, DiaphragmWall::def_width, nullptr));
  f.AddPrototype(new KingPostWall("", h, u, KingPostWall::def_diameter, KingPostWall::def_spacing, nullptr));
  f.AddPrototype(new CustomWall("", h, u, CustomWall::def_width, CustomWall::def_area, CustomWall::def_inertia,
                                CustomWall::def_modulus, nullptr));
}

}  // namespace

// The caller owns the returned factories. Each one sits in a unique_ptr from the moment it is
// made, so an exception part-way frees those already built.
std::vector<std::unique_ptr<Factory>> MakeFactories() {
  std::vector<std::unique_ptr<Factory>> out;

  auto all = Make<EngObjFactory>();
  all->AddPrototype(new ObservationLevel("", ObservationLevel::def_depth));
  // The move leaves the local pointer null, so a factory must be filled before this step. The same
  // holds for each block below.
  out.push_back(std::move(all));

  auto stages = std::make_unique<StageFactory>();
  // The flag is the short-term one, so the prototype stage is not short-term.
  stages->AddPrototype(new Stage("", false));
  out.push_back(std::move(stages));

  auto ground = std::make_unique<GroundFactory>();
  ground->AddStandardPrototypes();
  out.push_back(std::move(ground));

  auto excavations = std::make_unique<ExcavationFactory>();
  excavations->AddStandardPrototypes();
  out.push_back(std::move(excavations));

  auto soils = Make<SoilFactory>();
  AddSoils(*soils);
  out.push_back(std::move(soils));

  auto layers = Make<LayerFactory>();
  // The last argument is the layer's soil, which a prototype does not have yet. Drained and
  // undrained layers otherwise start from the same thickness, dip and OCR.
  layers->AddPrototype(new DrainedLayer("", Layer::def_thickness, Layer::def_dip, Layer::def_OCR, nullptr));
  layers->AddPrototype(new UndrainedLayer("", Layer::def_thickness, Layer::def_dip, Layer::def_OCR, nullptr));
  out.push_back(std::move(layers));

  auto boreholes = Make<BoreholeFactory>();
  boreholes->AddPrototype(new Borehole(""));
  out.push_back(std::move(boreholes));

  auto water = std::make_unique<WaterTableFactory>();
  water->AddStandardPrototypes();
  out.push_back(std::move(water));

  // Uniform (10 kPa, the HA loading), strips, area, lines and point, with
  // the area's offsets before its widths.
  auto surcharges = std::make_unique<SurchargeFactory>();
  surcharges->AddPrototypes();
  out.push_back(std::move(surcharges));

  auto loads = std::make_unique<LoadFactory>();
  // The three load types share these two values and the default depth, while each has its own
  // default magnitude. Only the vertical force also takes an offset.
  const auto dur = Action::def_duration;
  const auto eff = Action::def_effect;
  loads->AddPrototype(
      new VerticalForce("", VerticalForce::def_magnitude, Load::def_depth, VerticalForce::def_offset, dur, eff));
  loads->AddPrototype(new Shear("", Shear::def_magnitude, Load::def_depth, dur, eff));
  loads->AddPrototype(new Moment("", Moment::def_magnitude, Load::def_depth, dur, eff));
  out.push_back(std::move(loads));

  auto walls = std::make_unique<WallFactory>();
  AddWalls(*walls);
  out.push_back(std::move(walls));

  // Props and anchors: no pre-stress; the last flag is the supports'
  // temporary flag.
  const Support::Force none(0.0);
  auto props = std::make_unique<PropFactory>();
  props->AddPrototype(new HorizontalProp("", Support::def_depth, Support::def_horz_spacing,
                                         Support::def_compressibility, none, true));
  // The raking prop takes an inclination between depth and spacing, which the horizontal prop has
  // no argument for.
  props->AddPrototype(new RakingProp("", Support::def_depth, RakingProp::def_inclination, Support::def_horz_spacing,
                                     Support::def_compressibility, none, true));
  out.push_back(std::move(props));

  auto anchors = std::make_unique<AnchorFactory>();
  anchors->AddPrototype(new SimpleAnchor("", Support::def_depth, Anchor::def_inclination, Support::def_horz_spacing,
                                         Support::def_compressibility, none, true));
  out.push_back(std::move(anchors));

  auto others = std::make_unique<OtherObjFactory>();
  // A second, separate ObservationLevel: the first factory in the list has its own, so the two
  // never hold the same object.
  others->AddPrototype(new ObservationLevel("", ObservationLevel::def_depth));
  out.push_back(std::move(others));
  return out;
}

}  // namespace bastra
