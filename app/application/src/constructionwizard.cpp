/*
 * Builds a complete excavation project in a document from a soil, a wall, a height and a number of
 * props. The geometry fixes the wall length and the prop depths; GenerateProject then creates the
 * remaining objects and one stage per prop, plus a final stage at full height. Soil and wall must
 * be set before that call. It hands the soil and the props over to the document, but only clones
 * the wall.
 */
#include "constructionwizard.h"

#include <sstream>
#include <utility>
#include <vector>

#include "bastradoc.h"
#include "borehole.h"
#include "excavation.h"
#include "exceptions.h"
#include "ground.h"
#include "layer.h"
#include "prop.h"
#include "soiltypes.h"
#include "stage.h"
#include "wall.h"
#include "watertable.h"

namespace {

const char *const generated = " (Generated)";

// GeneratedName("Prop", 2) gives "Prop 2 (Generated)".
std::string GeneratedName(const char *family, int number) {
  return std::string(family) + " " + std::to_string(number) + generated;
}

// The core library's "Failed to create the selected object".
[[noreturn]] void FailedToCreate() { throw Exception(71, nullptr); }

}  // namespace

// Used twice: MinimumHeight allows this much height per prop, and GenerateProject digs this far
// below a prop in the stage made for it.
const ConstructionWizardModel::Length ConstructionWizardModel::prop_step(0.5);

ConstructionWizardModel::ConstructionWizardModel() : height_(Excavation::def_depth) {}

ConstructionWizardModel::~ConstructionWizardModel() = default;

// The count is clamped to the range 0 to max_props, while the height is stored unchecked. Existing
// props are not touched; PropsNeedRegenerating tells whether they still fit.
void ConstructionWizardModel::SetGeometry(int numProps, const Length &height) {
  numProps_ = numProps < 0 ? 0 : (numProps > max_props ? max_props : numProps);
  height_ = height;
}

// Fewer props need a longer wall. For a height of 6 the length is 18 with no props, 12 with one or
// two, and 9 with three or more.
ConstructionWizardModel::Length ConstructionWizardModel::WallLength(int numProps, const Length &height) {
  if (numProps <= 0) return height * 3.0;
  if (numProps <= 2) return height * 2.0;
  return height * 1.5;
}

// Four props need 4 * 0.5 = 2.0, unless the excavation's own minimum depth is larger.
ConstructionWizardModel::Length ConstructionWizardModel::MinimumHeight(int numProps) {
  const Length steps = prop_step * static_cast<double>(numProps);
  return steps > Excavation::min_depth ? steps : Excavation::min_depth;
}

bool ConstructionWizardModel::PropsNeedRegenerating() const {
  if (static_cast<int>(props_.size()) != numProps_) return true;
  const Length deepest = DeepestProp();
  for (const auto &prop : props_)
    if (prop->Depth() < Length(0.0) || prop->Depth() > deepest) return true;
  return false;
}

void ConstructionWizardModel::RegenerateProps() {
  while (!props_.empty()) props_.pop_back();
  const Length deepest = DeepestProp();
  for (int i = 0; i < numProps_; ++i) {
    // Dividing by the count, not the count less one, keeps the last prop above the deepest
    // position: three props with a deepest of 6 go to 0, 2 and 4. With no props the loop does not
    // run, so there is no division by zero.
    const Length depth = deepest * (static_cast<double>(i) / numProps_);
    props_.push_back(std::make_unique<HorizontalProp>(GeneratedName("Prop", i + 1), depth, Support::def_horz_spacing,
                                                      Support::def_compressibility, Support::Force(0.0), true));
  }
}

void ConstructionWizardModel::SetPropDepth(Prop &prop, const Length &depth) {
  prop.SetProperties(depth, Support::def_horz_spacing, true);
}

// The precision counts significant digits, not decimals: with 3, a depth of 12.345 prints as 12.3.
std::string ConstructionWizardModel::PropLine(const Prop &prop, int precision) {
  std::ostringstream os;
  os.precision(precision);
  os << prop.Name() << " at " << prop.Depth().Value() << "m";
  return os.str();
}

// Compares each prop with the one just before it, and equal depths count as out of order. Depths
// 0, 2, 2, 1 give 2.
int ConstructionWizardModel::PropsOutOfOrder() const {
  int count = 0;
  const Prop *before = nullptr;
  for (const auto &prop : props_) {
    if (before && !(prop->Depth() > before->Depth())) ++count;
    before = prop.get();
  }
  return count;
}

void ConstructionWizardModel::SetSoil(std::unique_ptr<Soil> soil) { soil_ = std::move(soil); }

// Leaves the model without a soil, so GenerateProject throws until SetSoil supplies another.
std::unique_ptr<Soil> ConstructionWizardModel::TakeSoil() { return std::move(soil_); }

std::unique_ptr<Soil> ConstructionWizardModel::MakeSoil(int typePosition) {
  const std::string name = GeneratedName("Soil", 1);
  switch (typePosition) {
    case 0: return std::make_unique<Gravel>(name);
    case 1: return std::make_unique<Sand>(name);
    case 2: return std::make_unique<GranularSilt>(name);
    case 3: return std::make_unique<CohesiveSilt>(name);
    case 4: return std::make_unique<Clay>(name);
    default: FailedToCreate();
  }
}

void ConstructionWizardModel::SetWall(std::unique_ptr<Wall> wall) { wall_ = std::move(wall); }

void ConstructionWizardModel::GenerateProject(BastraDoc &doc) {
  if (!soil_ || !wall_) FailedToCreate();
  // What can be refused is made before the document is touched: the wall
  // at its length (a long cantilever may exceed the wall's maximum) and
  // the layer on the soil.
  std::unique_ptr<Wall> wall(wall_->CloneWithHeight(WallLength()));
  // One and a half times the full wall, so the layer reaches below the toe: height 12 with upstand
  // 0 gives 18.
  const Length thickness = (wall->Height() + wall->Upstand()) * 1.5;
  std::unique_ptr<Layer> layer;
  if (dynamic_cast<CohesiveSoil *>(soil_.get()))
    layer = std::make_unique<UndrainedLayer>(GeneratedName("Layer", 1), thickness, Layer::def_dip, Layer::def_OCR,
                                             soil_.get());
  else
    layer = std::make_unique<DrainedLayer>(GeneratedName("Layer", 1), thickness, Layer::def_dip, Layer::def_OCR,
                                           soil_.get());

  doc.SetTitle("Untitled");
  auto *ground = new HorizontalGround(GeneratedName("Ground", 1));
  doc.Add(ground);
  Wall *docWall = wall.release();
  doc.Add(docWall);
  // The layer was built on this very object; release changes its owner, not its address.
  doc.Add(soil_.release());
  Layer *docLayer = layer.release();
  doc.Add(docLayer);
  auto *borehole = new Borehole(GeneratedName("Borehole", 1));
  borehole->AddLayer(docLayer);
  doc.Add(borehole);

  int waterTables = 0;
  // The counter runs across both sides, so a retained water table, made first, takes number 1 and
  // the excavated ones follow.
  auto makeWaterTable = [&](const Length &depth) {
    ++waterTables;
    auto *table = new HydrostaticWaterTable(GeneratedName("Water Table", waterTables), depth,
                                            GroundWaterTable::def_is_connected, GroundWaterTable::Pressure(0.0),
                                            WaterTable::pureDensity);
    doc.Add(table);
    return table;
  };
  HydrostaticWaterTable *retainedTable = HasRetainedWaterTable() ? makeWaterTable(Length(0.0)) : nullptr;

  int stages = 0;
  // The number given to Add is the side: 0 is the retained side and 1 the excavated side. The
  // borehole goes on both.
  auto makeStage = [&](const Length &depth, bool shortTerm) {
    ++stages;
    auto *stage = new Stage(GeneratedName("Stage", stages), shortTerm);
    doc.Add(stage);
    stage->Add(ground, 0);
    stage->Add(docWall, 0);
    auto *excavation = new HorizontalExcavation(GeneratedName("Excavation", stages), depth);
    doc.Add(excavation);
    stage->Add(excavation, 1);
    if (HasExcavatedWaterTable()) stage->Add(makeWaterTable(depth), 1);
    stage->Add(borehole, 0);
    stage->Add(borehole, 1);
    if (retainedTable) stage->Add(retainedTable, 0);
    return stage;
  };

  // Each prop goes to the document as its stage is made; the props not yet
  // reached stay here, so a failure part-way loses none of them.
  std::vector<Prop *> placed;
  while (!props_.empty()) {
    Prop *prop = props_.front().release();
    props_.pop_front();
    doc.Add(prop);
    Stage *stage = makeStage(prop->Depth() + prop_step, true);
    // The stage gets only the props placed earlier, since its own prop is appended afterwards.
    // With props at 0 and 2, stage 1 digs to 0.5 unpropped and stage 2 digs to 2.5 with the first
    // prop in place.
    for (Prop *above : placed) stage->Add(above, 1);
    placed.push_back(prop);
  }
  // The final stage has all the props and is the only one not short-term. Without props it is the
  // only stage.
  Stage *last = makeStage(height_, false);
  for (Prop *prop : placed) last->Add(prop, 1);
}
