// Building the earth-pressure model: the calculation nodes, the analysis
// toe and the horizons between consecutive nodes with the stage's layers,
// water tables, supports and loads.
#include <cmath>
#include <cstddef>
#include <iterator>
#include <limits>
#include <memory>
#include <memory_resource>
#include <sstream>
#include <utility>
#include <vector>

#include "anchor.h"
#include "bastramodule.h"
#include "boredpilewall.h"
#include "borehole.h"
#include "designstandard.h"
#include "earthpressures.h"
#include "earthprops.h"
#include "earthprstrings.h"
#include "engobj.h"
#include "exceptions.h"
#include "layer.h"
#include "load.h"
#include "message.h"
#include "prop.h"
#include "stage.h"
#include "surcharge.h"
#include "wall.h"
#include "watertable.h"

using analysis::Length;

void EarthPrStrings::ThrowNamed(unsigned id, const std::string &name, const Length &depth) {
  std::string text = BastraString(id);
  std::ostringstream os;
  os << depth.Value();
  Exception::ReplacePlaceholder(text, "%NAME", name);
  Exception::ReplacePlaceholder(text, "%DEPTH", os.str());
  throw Exception(text);
}

namespace {

const double kInfinite = std::numeric_limits<double>::max();

// A node enters the set only as a finite depth; the name of what gave it
// is asked for only to refuse it.
template <class NameOf>
void AddNamedNode(EarthPressures::NodeSet &nodes, const Length &d, const NameOf &nameOf) {
  if (!std::isfinite(d.Value())) EarthPrStrings::ThrowNamed(EarthPrStrings::NodeNotFinite, nameOf(), d);
  nodes.insert(d);
}

void AddNode(EarthPressures::NodeSet &nodes, const Length &d, const char *from) {
  AddNamedNode(nodes, d, [from] { return std::string(from); });
}

void AddNode(EarthPressures::NodeSet &nodes, const Length &d, const EngineeringObject *from) {
  AddNamedNode(nodes, d, [from] { return from->Name(); });
}

// Finds whether a support or a load is held by a horizon of the model.
class IsCarried {
 public:
  explicit IsCarried(const std::list<Horizon *> &horizons) : horizons_(horizons) {}
  bool operator()(const Support *s) const {
    for (const Horizon *h : horizons_)
      if (h->GetSupport() == s) return true;
    return false;
  }
  bool operator()(const Load *l) const {
    for (const Horizon *h : horizons_)
      for (const Load *x : h->Loads())
        if (x == l) return true;
    return false;
  }

 private:
  const std::list<Horizon *> &horizons_;
};

template <class T>
class CheckCarried : public UnaryFunctor<const T *, void> {
 public:
  explicit CheckCarried(const std::list<Horizon *> &horizons) : carried_(horizons) {}
  void operator()(const T *t) override {
    if (t && !carried_(t)) EarthPrStrings::ThrowNamed(EarthPrStrings::UnsupportedObject, t->Name(), t->Depth());
  }

 private:
  IsCarried carried_;
};

// The objects of one kind that a walk of the stage visits, in its order,
// to be offered again to other visitors without walking the stage.
template <class T>
class Collect : public UnaryFunctor<const T *, void> {
 public:
  void operator()(const T *t) override { found_.push_back(t); }
  void OfferTo(UnaryFunctor<const T *, void> &f) const {
    for (const T *t : found_) f(t);
  }

 private:
  std::vector<const T *> found_;
};

// Every object's own nodes, each checked before it enters the set.
class AddObjectNodes : public UnaryFunctor<const EngineeringObject *, void> {
 public:
  explicit AddObjectNodes(EarthPressures::NodeSet &nodes) : nodes_(nodes) {}
  void operator()(const EngineeringObject *o) override {
    std::list<Length> list;
    AddNodesTo add(&list);
    add(o);
    for (const Length &d : list) AddNode(nodes_, d, o);
  }

 private:
  EarthPressures::NodeSet &nodes_;
};

}  // namespace

// ------------------------------------------------------------ operations

void AddNodesTo::operator()(const EngineeringObject *o) {
  if (o) o->AddCalculationNodes(*nodes_);
}

void AddLayerTo::operator()(const Layer *l) {
  nodes_->insert(depth_);
  depth_ += l->Thickness();
}

void AttachLayer::operator()(const Layer *l) {
  h_->Attach(side_, l, top_, at_);
  top_ += l->Thickness();
}

// ------------------------------------------------------------ the model

double EmbedmentOverAnalysed(const Stage *stage, const DesignStandard *standard) {
  // A calculation without a standard toes a cantilever in by 20 %.
  constexpr unsigned kToeInWithoutStandard = 20;
  if (!stage->IsCantilever()) return 1.0;
  return 1.0 + 0.01 * (standard ? standard->CantileverToeIn() : kToeInWithoutStandard);
}

Length EarthPressures::AnalysisToeDepth() const {
  const Stage *stage = GetStage();
  return stage->ExcavationDepth() + WallEmbedment(stage) / EmbedmentOverAnalysed(stage, GetDesignStandard());
}

Length WallHeightForAnalysisToe(const Stage *stage, const DesignStandard *standard, const Length &toe) {
  const Length excavation = stage->ExcavationDepth();
  if (!(toe > excavation)) return excavation;
  return excavation + (toe - excavation) * EmbedmentOverAnalysed(stage, standard);
}

void EarthPressures::AddCalculationNodes(NodeSet &nodes) const {
  const Stage *stage = GetStage();
  AddObjectNodes objects(nodes);
  stage->ForEach(0, objects);
  stage->ForEach(1, objects);
  const Length excavation = stage->ExcavationDepth();
  if (const auto *posts = ObjectAs<KingPostWall>(stage->GetWall())) {
    AddNode(nodes, excavation + posts->Diameter(), posts);
    AddNode(nodes, excavation + posts->Diameter() * 1.5, posts);
  }
  AddNode(nodes, excavation * 1.7, "excavation");
  AddNode(nodes, excavation * 3.0, "excavation");
  if (const DesignStandard *standard = GetDesignStandard()) {
    const Length crack = standard->MaxTensionCrackDepth(excavation);
    if (crack.Value() < kInfinite) AddNamedNode(nodes, crack, [standard] { return standard->Name(); });
  }
  for (int side = 0; side < 2; ++side)
    if (const Borehole *borehole = stage->GetBorehole(side)) {
      std::set<Length> tops;
      AddLayerTo add(&tops);
      borehole->ForEachLayer(add);
      for (const Length &d : tops) AddNode(nodes, d, borehole);
    }
  AddNode(nodes, AnalysisToeDepth(), "analysis toe");
}

void EarthPressures::CreateHorizons(bool structural) {
  const Stage *stage = GetStage();
  AddMessage(new InformationMsg(*BastraModule::Instance(), EarthPrStrings::CompilingNodes));
  DeleteHorizons();
  // The nodes of a stage are a few dozen: their set lives in a buffer of
  // its own (a larger one takes more from the heap).
  alignas(std::max_align_t) std::byte buffer[4096];
  std::pmr::monotonic_buffer_resource arena(buffer, sizeof buffer);
  NodeSet nodes(&arena);
  AddCalculationNodes(nodes);
  // Each node's number is written once: the horizons' text takes the
  // texts of the nodes at their top and bottom (a horizon's ends are the
  // depths of two nodes).
  const bool classic = ClassicGlobalLocale();
  std::string nodesText;
  nodesText.reserve(32 + 16 * nodes.size());
  nodesText += "Created ";
  nodesText += std::to_string(nodes.size());
  nodesText += " nodes at: ";
  std::vector<std::pair<std::size_t, std::size_t>> numberAt;
  numberAt.reserve(nodes.size());
  for (const Length &n : nodes) {
    const std::size_t from = nodesText.size();
    AppendStreamed(nodesText, n.Value(), classic);
    numberAt.emplace_back(from, nodesText.size() - from);
    nodesText += "m, ";
  }
  AddMessage(new InformationMsg(nodesText));
  NodesCompiled();

  Length interval(structural ? structFInterval.Value() : kInfinite);
  if (stage->HasFiniteSurcharge() && FiniteSurcharge::interval < interval) interval = FiniteSurcharge::interval;
  const Length toe = AnalysisToeDepth();

  // The stage's layers, water tables, supports and loads, found once (each
  // walk tests the kind of every object of the stage) and offered to every
  // horizon in the order of the stage's walks.
  Collect<Layer> layers[2];
  Collect<WaterTable> waterTables[2];
  for (int side = 0; side < 2; ++side) {
    stage->ForEachLayer(side, layers[side]);
    stage->ForEach(side, waterTables[side]);
  }
  Collect<Anchor> stageAnchors;
  stage->ForEach(stageAnchors);
  Collect<Prop> stageProps;
  stage->ForEach(stageProps);
  Collect<Load> stageLoads;
  stage->ForEach(stageLoads);
  const Length surfaces[2] = {stage->SurfaceDepth(0), stage->SurfaceDepth(1)};

  std::string horizonsText;
  horizonsText.reserve(32 + 32 * nodes.size());
  horizonsText += "Created ";
  const std::size_t countAt = horizonsText.size();
  horizonsText += " horizons at: ";
  const auto appendNode = [&](std::size_t i) { horizonsText.append(nodesText, numberAt[i].first, numberAt[i].second); };
  // Consecutive nodes closer than the least horizon thickness make no
  // horizon between them: a run of them is one node of the model, which
  // ends the horizon above the run and starts the one below. The horizon
  // below carries every support and load at a depth of the run and takes
  // the layer and the water table at or above its deepest node (a table
  // below the node holds its water from its own level); the horizon above
  // keeps the weight of the slices between its top and the node. The run's
  // node is its deepest, the toe in the last run (the model reaches it),
  // and in a run that holds a side's surface that surface, where the
  // side's ground starts.
  struct Run {
    EarthPressures::NodeSet::const_iterator first;  // its shallowest node
    EarthPressures::NodeSet::const_iterator last;   // its deepest
    EarthPressures::NodeSet::const_iterator node;   // the one that stands for it
    std::size_t at;                                 // that one's place among the nodes
  };
  std::pmr::vector<Run> runs(&arena);
  {
    std::size_t at = 0;
    for (auto n = nodes.cbegin(); n != nodes.cend() && (runs.empty() || *n <= toe); ++n, ++at) {
      if (runs.empty() || !(*n - *runs.back().last < minHorizonThickness)) {
        runs.push_back({n, n, n, at});
      } else {
        runs.back().last = runs.back().node = n;
        runs.back().at = at;
      }
    }
  }
  for (std::size_t r = 0; r + 1 < runs.size(); ++r) {
    Run &run = runs[r];
    std::size_t at = run.at - static_cast<std::size_t>(std::distance(run.first, run.last));
    for (auto n = run.first; n != std::next(run.last); ++n, ++at)
      if (*n == surfaces[0] || *n == surfaces[1]) {
        run.node = n;
        run.at = at;
        break;
      }
  }
  for (std::size_t r = 0; r + 1 < runs.size(); ++r) {
    const Run &run = runs[r];
    auto h = std::make_unique<Horizon>(*run.node, *runs[r + 1].node, interval);
    for (int side = 0; side < 2; ++side) {
      if (h->Top() < surfaces[side]) break;
      AttachLayer attach(h.get(), side, *run.last);
      layers[side].OfferTo(attach);
    }
    for (int side = 0; side < 2; ++side) {
      AttachWaterTable attach(h.get(), side, *run.last);
      waterTables[side].OfferTo(attach);
    }
    Attach<Anchor> anchor(h.get(), *run.first, *run.last);
    stageAnchors.OfferTo(anchor);
    Attach<Prop> prop(h.get(), *run.first, *run.last);
    stageProps.OfferTo(prop);
    Attach<Load> load(h.get(), *run.first, *run.last);
    stageLoads.OfferTo(load);
    horizons.push_back(h.get());
    h.release();
    appendNode(run.at);
    horizonsText += '-';
    appendNode(runs[r + 1].at);
    horizonsText += "m, ";
  }

  // A support or load that starts no horizon would be carried by nothing:
  // its force would be lost.
  CheckCarried<Support> supports(horizons);
  stage->ForEach(0, supports);
  stage->ForEach(1, supports);
  CheckCarried<Load> loads(horizons);
  stage->ForEach(loads);

  horizonsText.insert(countAt, std::to_string(horizons.size()));
  AddMessage(new InformationMsg(horizonsText));
}
