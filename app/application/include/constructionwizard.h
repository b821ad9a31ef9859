// The construction wizard's model: what its six steps store (the number
// of props and the retained height, the props at their depths, the
// predominant soil, the wall kind, the sides with water tables) and the
// generator that turns them into a complete first model in a new
// document: ground, wall, soil, layer, borehole, water tables, props, and
// one construction stage per prop plus a final long-term stage.
//
// Everything here is free of windows, so a model can be generated from
// stored values alone; the wizard's pages (ui/constructionwizardui.h)
// store into one of these.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>

#include "quantity.h"

class BastraDoc;
class Prop;
class Soil;
class Wall;

// Which sides of the wall get a hydrostatic water table.
enum WaterTableSides : std::int32_t { RetainedOnly = 0, ExcavatedOnly = 1, BothSides = 2, NeitherSide = 3 };

class ConstructionWizardModel {
 public:
  using Length = Quantity<0, 1, 0>;
  using PropList = std::list<std::unique_ptr<Prop>>;

  // The depth step between props and excavation levels: 0.5 m. A
  // structure with n props retains at least n steps; no prop lies deeper
  // than the retained height less one step; every intermediate stage
  // excavates one step below the prop that it precedes.
  static const Length prop_step;
  // The largest number of props the wizard offers.
  static constexpr int max_props = 5;

  ConstructionWizardModel();
  ~ConstructionWizardModel();
  ConstructionWizardModel(const ConstructionWizardModel &) = delete;
  ConstructionWizardModel &operator=(const ConstructionWizardModel &) = delete;

  // ---- step 1
  int NumberOfProps() const { return numProps_; }
  const Length &RetainedHeight() const { return height_; }
  // Stores the count (0 to 5) and the height as given; the page's
  // validator keeps the height in range.
  void SetGeometry(int numProps, const Length &height);
  // The retained height × 3 for a cantilever, × 2 for one or two props,
  // × 1.5 for three to five.
  Length WallLength() const { return WallLength(numProps_, height_); }
  static Length WallLength(int numProps, const Length &height);
  // The smallest retained height for n props: the larger of n steps and
  // the shallowest excavation.
  static Length MinimumHeight(int numProps);
  // The deepest allowed prop depth: the retained height less one step.
  Length DeepestProp() const { return height_ - prop_step; }

  // ---- step 2: the props, in depth order; held here until the
  // generator hands each one to the document.
  PropList &Props() { return props_; }
  const PropList &Props() const { return props_; }
  // Whether the props no longer fit step 1: their number differs, or any
  // prop lies outside 0 to the deepest allowed depth.
  bool PropsNeedRegenerating() const;
  // Deletes the props and makes NumberOfProps() new ones, prop i + 1 at
  // i × D / n (D the deepest allowed depth): horizontal, named "Prop n
  // (Generated)", the class default spacing and compressibility, no
  // pre-stress, temporary.
  void RegenerateProps();
  // Sets a prop's depth (and the default spacing again); the prop's own
  // check throws InvalidInput and the prop is unchanged.
  static void SetPropDepth(Prop &prop, const Length &depth);
  // The list line of a prop: its name, " at ", its depth in metres with
  // the given significant digits and "m": "Prop 2 (Generated) at 2.5m".
  static std::string PropLine(const Prop &prop, int precision);
  // How many props are not strictly deeper than the prop before them
  // (each one is told to the user once).
  int PropsOutOfOrder() const;

  // ---- step 3: the predominant soil (owned until generation)
  Soil *GetSoil() const { return soil_.get(); }
  // Takes ownership; the soil held before is deleted after the new one
  // is in place.
  void SetSoil(std::unique_ptr<Soil> soil);
  std::unique_ptr<Soil> TakeSoil();
  // A new soil of a type position (0 Gravel, 1 Sand, 2 Granular Silt,
  // 3 Cohesive Silt, 4 Clay) named "Soil 1 (Generated)"; any other
  // position throws Exception with the core library's string 71.
  static std::unique_ptr<Soil> MakeSoil(int typePosition);

  // ---- step 4: the chosen wall (a prototype; the generator clones it
  // at the wall length)
  const Wall *GetWall() const { return wall_.get(); }
  void SetWall(std::unique_ptr<Wall> wall);

  // ---- step 5
  WaterTableSides Sides() const { return sides_; }
  void SetSides(WaterTableSides sides) { sides_ = sides; }
  bool HasRetainedWaterTable() const { return sides_ == BothSides || sides_ == RetainedOnly; }
  bool HasExcavatedWaterTable() const { return sides_ == BothSides || sides_ == ExcavatedOnly; }

  // ---- generation
  // Fills an empty new document: title "Untitled", then in this order of
  // the document's list the ground, the wall (a clone at WallLength()),
  // the soil, the layer (1.5 × (wall height + upstand) thick; undrained
  // for a cohesive soil, else drained), the borehole, the retained water
  // table, and for each prop the prop followed by its short-term stage
  // (excavated one step below the prop, holding the props above it), and
  // last the long-term stage at the retained height with every prop.
  // The soil and props pass to the document; the wall prototype stays.
  // A wall length the wall refuses throws InvalidInput before the
  // document is touched; no soil or no wall throws Exception (string 71
  // of the core library) likewise.
  void GenerateProject(BastraDoc &doc);

 private:
  int numProps_ = 0;
  Length height_;
  PropList props_;
  std::unique_ptr<Soil> soil_;
  std::unique_ptr<Wall> wall_;
  WaterTableSides sides_ = BothSides;
};
