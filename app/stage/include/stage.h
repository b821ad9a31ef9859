// The construction stage: one phase of the works on an embedded wall, the
// engineering objects that exist then, each on one side of the wall. Side
// 0 is the retained side (behind the wall, negative x in the drawing),
// any other side number the excavated side. Depths are lengths in metres
// below the wall's datum, positive downwards; the drawing plane is in
// units of 0.01 m with y upwards, so a depth d is drawn at y = -d.
//
// The stage never owns the objects of its sides: the document does, and
// one object may stand on both sides and in many stages. The only objects
// a stage owns are those its stream reader made, until the document takes
// them (TakeReadObjects). Calculations are commands queued on the stage
// under fixed numbers; every change of the stage deletes them.
#pragma once

#include <list>
#include <set>
#include <string>

#include "drawunits.h"
#include "scenario.h"
#include "stagefunctors.h"

class Ground;
class Excavation;
class Berm;
class Borehole;
class Layer;
class Soil;
class Wall;
class Support;
class Prop;
class Anchor;
class Load;
class Surcharge;
class WaterTable;
class ObservationLevel;
class DesignStandard;
class DesignOptions;
class EarthPressures;
class PropLoadEnvelope;
class BaseStability;
class Displacements;
class Durability;

class Stage : public Scenario {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Ratio = Quantity<0, 0, 0, double>;
  using Pressure = Quantity<1, -1, -2, double>;
  using UnitWeight = Quantity<1, -2, -2, double>;
  using ObjectList = std::list<EngineeringObject *>;

  class Command;
  class Validate;
  class CalcCommand;  // the calculation commands, defined by the analysis
  class CalcEarthPr; class CalcEarthPrAsBuilt; class CalcEarthPrAtMinSafeEmbedment; class CalcEarthPrWithMaxSafetyFactors; class CalcEarthPrAtFailure; class CalcStructuralForces; class CalcPropLoadEnvelope; class CalcBaseStability; class CalcDisplacements; class CalcDurability;
  class Streamer;
  class UI;  // the property sheet, defined with the stage's user interface

  // The side rule's "any number".
  static constexpr int Unlimited = 2147483647;

  Stage(const std::string &name, bool shortTerm);
  explicit Stage(StreamableInit);
  // Shares the other's side objects; no results, no messages.
  Stage(const Stage &other);
  Stage &operator=(const Stage &other);
  ~Stage() override;

  // ---- engineering object
  EngineeringObject *Clone() const override { return new Stage(*this); }
  // The source must be a stage (std::bad_cast otherwise).
  void Copy(const EngineeringObject &other) override;
  std::string RegistryName() const override { return "ConstructionStage"; }
  std::string FileExtension() const override { return "stage"; }
  std::string Type() const override { return DefaultName(); }
  // "Construction Stage".
  std::string DefaultName() const override;
  std::string StreamableName() const override { return "Stage"; }
  TBitmap *CreateBitmap(bool large) const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  int TypeIndex() const override { return 0; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  // The object itself on either side, or contained by a side object (so
  // the layers and soils of the stage's boreholes).
  bool Contains(const EngineeringObject &object) const override;
  // Takes the object off both sides; true when either side held it. A
  // layer or soil (or anything a side object contains) is no side object:
  // nothing is taken off and false is answered, but the results and the
  // object cache, which may point at it, are dropped, so that the document
  // may delete it safely, whether or not its borehole let it go first.
  bool Remove(const EngineeringObject &object) override;
  void AddCalculationNodes(std::list<Length> &) const override {}
  // The verdict of command 1 when it is queued (false until it ran);
  // otherwise a validation run on the spot.
  bool IsValid() const override;
  void PrintDetails(std::ostream &, const OutputParams &) const override {}
  bool CanCopy() const override { return false; }
  // The stage's property sheet (ui/stageui.cpp); the caller owns it.
  Sheet *CreateUI(const Length &datum, const ObjectList &objects, bool si, TWindow *parent) override;
  // Base lines, "Term = ...", then "Objects on retained side:" and
  // "Objects on excavated side:" each followed by "+name" lines.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // "ShortTerm", one byte.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  static TBitmap *CreateBitmapStrip(int);

  // ---- scenario
  void ObjectChanged(const EngineeringObject &object) override;
  // Deletes every command, then marks the object cache stale.
  void ClearResults() override;
  bool DropObject(const EngineeringObject &object, const Point<Length> &at) override;
  // Insert at the front of the side.
  bool AddObject(const EngineeringObject &object, int side) override;
  // Insert on the side of the point, before the given object.
  bool AddObject(EngineeringObject *object, const Point<Length> &at, const EngineeringObject *before);
  void MoveObject(const EngineeringObject *object, const Point<Length> &to) override;
  // Wall, ground, excavation and a borehole on each side.
  bool CanCalculate() const override { return IsComplete(); }
  bool IsComplete() const;
  void DrawBoreholes(TDC &dc, TRect &rect, const ObjectList &selection, const EngineeringObject *focus,
                     bool retained) override;
  // The boreholes of the retained side (flag true) or of the excavated side.
  void DrawBoreholes(TDC &dc, const TRect &rect, const ObjectList &selection, const EngineeringObject *focus,
                     bool retained) const;
  EngineeringObject *ObjectAt(const Point<Length> &point) const override;
  EngineeringObject *BoreholeAt(const Point<Length> &point) const override;
  EngineeringObject *NextObject(const EngineeringObject *current) const override;
  EngineeringObject *PreviousObject(const EngineeringObject *current) const override;
  // Whether a queued command holds a calculation result.
  bool HasResults() const override;
  void Draw(TDC &dc, const TRect &rect, const ObjectList &selection, const EngineeringObject *focus) const override;
  void DrawSymbol(TDC &, const TRect &) const override {}
  void DrawHandles(TDC &, const TRect &) const override {}

  // ---- term and sides
  bool IsShortTerm() const { return shortTerm_; }
  void SetShortTerm(bool shortTerm) { shortTerm_ = shortTerm; }
  // 0: the retained side; anything else: the excavated side.
  ObjectList &Side(int side) { return side == 0 ? retained_ : excavated_; }
  const ObjectList &Side(int side) const { return side == 0 ? retained_ : excavated_; }
  // How many objects of the object's kind the side may hold: 0, 1 (a new
  // one replaces the present one) or Unlimited.
  static int SideRule(const EngineeringObject *object, int side);

  // ---- adding (true when the stage changed)
  bool Add(EngineeringObject *object, int side);
  bool Add(Ground *ground);
  bool Add(Wall *wall);
  bool Add(Anchor *anchor);
  bool Add(Excavation *excavation);
  bool Add(Prop *prop);
  bool Add(Load *load);
  bool Replace(EngineeringObject *old, EngineeringObject *replacement, ObjectList &list);
  bool Append(EngineeringObject *object, ObjectList &list);
  // Before the first element equal to before (the front for null, the end
  // when it is not there). Refuses an object the side holds or contains,
  // and one the side rule keeps off that side.
  bool Insert(EngineeringObject *object, int side, const EngineeringObject *before);

  // ---- removing
  bool Remove(const EngineeringObject &object, int side);
  bool Remove(const EngineeringObject &object, ObjectList &list);
  // Silent: no message, results kept.
  void RemoveIf(ObjectList &list, UnaryFunctor<const EngineeringObject *, bool> &f);
  // One message for the first object removed, then ClearResults.
  bool RemoveIf(UnaryFunctor<const EngineeringObject *, bool> &f, ObjectList &list);
  void RemoveWaterTables(int side);
  void RemoveSurcharges(int side);
  void RemoveWaterTables();
  void RemoveSurcharges();
  // Silent removals of one family from one side (the property sheet's
  // object pages): every borehole of the side, every prop of the excavated
  // side, every anchor of the retained side, every load of the excavated
  // side.
  void RemoveBoreholes(int side);
  void RemoveProps();
  void RemoveAnchors();
  void RemoveLoads();
  void ClearSides();

  // ---- containment
  bool Contains(const EngineeringObject &object, int side) const;
  bool Contains(const EngineeringObject &object, const ObjectList &list) const;

  // ---- finders (first match in side-list order, or null)
  const EngineeringObject *FindIf(const ObjectList &list, UnaryFunctor<const EngineeringObject *, bool> &f) const;
  const EngineeringObject *FindIf(UnaryFunctor<const EngineeringObject *, bool> &f, int side) const;
  const Wall *FindIf(UnaryFunctor<const Wall *, bool> &f) const;
  const Ground *FindIf(UnaryFunctor<const Ground *, bool> &f) const;
  const Anchor *FindIf(UnaryFunctor<const Anchor *, bool> &f) const;
  const ObservationLevel *FindIf(UnaryFunctor<const ObservationLevel *, bool> &f) const;
  const Excavation *FindIf(UnaryFunctor<const Excavation *, bool> &f) const;
  const Prop *FindIf(UnaryFunctor<const Prop *, bool> &f) const;
  const Load *FindIf(UnaryFunctor<const Load *, bool> &f) const;
  const Surcharge *FindIf(UnaryFunctor<const Surcharge *, bool> &f, int side) const;
  const WaterTable *FindIf(UnaryFunctor<const WaterTable *, bool> &f, int side) const;
  const Borehole *FindIf(UnaryFunctor<const Borehole *, bool> &f, int side) const;

  const Wall *GetWall() const;
  const Ground *GetGround() const;
  // For an unplanned excavation, the deepened excavation it holds.
  const Excavation *GetExcavation() const;
  const Borehole *GetBorehole(int side) const;
  bool HasWall() const { return GetWall() != nullptr; }
  bool HasGround() const { return GetGround() != nullptr; }
  bool HasBorehole(int side) const { return GetBorehole(side) != nullptr; }

  void ForEachLayer(int side, UnaryFunctor<const Layer *, void> &f) const;
  void ForEach(int side, UnaryFunctor<const Soil *, void> &f) const;

  // Props and anchors of both sides (an object on both counted twice).
  int NumSupports() const;

  // The object at a drawing point, kind by kind: wall, load, prop, anchor,
  // ground, excavation, surcharge, water table, observation level.
  const EngineeringObject *ObjectAt(const Length &x, const Length &y) const;

  // ---- levels
  // Formation depth at the wall (a berm's crest); 0 without an excavation.
  Length ExcavationDepth() const;
  // 0 on side 0, the excavation depth on any other side.
  Length SurfaceDepth(int side) const;
  Length WallUpstand() const;
  Length WallHeight() const;

  // ---- object cache and focus order
  void BuildObjectCache() const;

  // ---- supports
  bool IsCantilever() const { return NumSupports() == 0; }
  bool IsSinglePropped() const { return NumSupports() == 1; }
  bool IsDoublePropped() const { return NumSupports() == 2; }
  bool IsMultiPropped() const { return NumSupports() >= 2; }
  // Internal errors without a support.
  Length HighestSupportDepth() const;
  Length LowestSupportDepth() const;
  // Errors 935 and 936 for the wrong number of supports.
  Length SinglePropDepth() const;
  Length DistanceBetweenProps() const;
  Length HeightBelowLowestSupport() const;
  bool PropExists() const;
  bool AnchorExists() const;

  // ---- ground, excavation, boreholes
  bool HasExcavation() const { return GetExcavation() != nullptr; }
  bool HasBerm() const;
  bool HasSteppedGround() const;
  Length FormationDepth() const;
  Ratio DepthToBreadthRatio() const;
  Ratio DepthToBreadthRatio(const Length &depth) const;
  // 0 without a borehole.
  Length BoreholeDepthToBottom(int side) const;
  // +infinity without a borehole or rigid layer; searched from the side's
  // surface (the excavation depth on side 1).
  Length DepthToRigidLayer(int side) const;
  const Layer *FindLayerAtDepth(int side, const Length &depth) const;

  // ---- water and surcharges
  // +infinity when the side has none.
  Length HighestWaterTableDepth(int side) const;
  const WaterTable *WaterTableAbove(int side, const Length &depth) const;
  bool HasLinearSeepageWaterTable() const;
  // Whether the side has one, at any depth.
  bool HasLinearSeepageWaterTable(int side) const;
  bool HasFiniteSurcharge() const;

  // ---- visitors in side-list order
  void ForEach(int side, UnaryFunctor<const EngineeringObject *, void> &f) const;
  void ForEach(int side, UnaryFunctor<const Support *, void> &f) const;
  void ForEach(int side, UnaryFunctor<const WaterTable *, void> &f) const;
  void ForEach(int side, UnaryFunctor<const Borehole *, void> &f) const;
  void ForEach(int side, UnaryFunctor<const Surcharge *, void> &f) const;
  void ForEach(UnaryFunctor<const Ground *, void> &f) const;
  void ForEach(UnaryFunctor<const Excavation *, void> &f) const;
  void ForEach(UnaryFunctor<const Wall *, void> &f) const;
  void ForEach(UnaryFunctor<const Load *, void> &f) const;
  void ForEach(UnaryFunctor<const Prop *, void> &f) const;
  void ForEach(UnaryFunctor<const Anchor *, void> &f) const;
  void ForEach(UnaryFunctor<const ObservationLevel *, void> &f) const;

  // ---- results of the calculations (defined with the analysis)
  const EarthPressures *GetEarthPressuresAsBuilt() const;
  const EarthPressures *GetEarthPressuresAtMinSafeEmbedment() const;
  const EarthPressures *GetEarthPressuresWithMaxSafetyFactors() const;
  const EarthPressures *GetEarthPressuresAtFailure() const;
  const EarthPressures *GetStructuralForces() const;
  const PropLoadEnvelope *GetPropLoadEnvelope() const;
  const BaseStability *GetBaseStability() const;
  const Displacements *GetDisplacements() const;
  const Durability *GetDurability() const;
  Ratio AverageDrainedKa(int side, const Length &top, const Length &bottom) const;
  Pressure AverageUndrainedStrength(int side, const Length &top, const Length &bottom) const;
  Ratio BasalHeaveSafetyFactor() const;
  // The figures of the limit-equilibrium solution as built; zero without
  // one (a multi-propped result is not one).
  Quantity<1, 1, -2, double> OverturningMoment() const;
  Quantity<1, 1, -2, double> RestoringMoment() const;
  Quantity<1, 1, -2, double> OutOfBalanceMoment() const;
  Quantity<1, 0, -2, double> ToeReaction() const;
  // True when an as-built result of any kind exists and is stable.
  bool IsStableAsBuilt() const;
  Ratio EffectiveStressSurchargeRatioAtFormation(int side) const;
  Ratio TotalStressSurchargeRatioAtFormation(int side) const;
  Ratio SystemStiffness() const;
  Ratio UndrainedProportion(int side, const Length &top, const Length &bottom) const;
  Pressure VertTotalStressAt(const Length &depth, int side) const;
  Pressure VertEffectiveStressAt(const Length &depth, int side) const;

  // ---- objects the stream reader made
  // Every object that reading this stage made and that the stage still
  // owns (the side objects new in the stream and the boreholes made for
  // old records); the caller owns them from then on. Objects not taken
  // are deleted with the stage.
  std::list<EngineeringObject *> TakeReadObjects() override;
  bool OwnsReadObjects() const { return !owned_.empty(); }

  static ipstream &readPtr(ipstream &is, Stage *&stage);
  static ipstream &readRef(ipstream &is, Stage &stage);
  static opstream &writePtr(opstream &os, const Stage *stage);
  static opstream &writeRef(opstream &os, const Stage &stage);

 protected:
  void Init(const Stage &other);
  void CopySides(const Stage &other);

 private:
  friend class Streamer;
  // An information message: the object's name and a program string.
  void Record(const EngineeringObject *object, unsigned id) const;
  // The cache may point at an object about to be deleted: drop it.
  void ForgetObjects();
  void DeleteOwned();

  bool shortTerm_ = false;
  ObjectList retained_;
  ObjectList excavated_;
  mutable std::list<const EngineeringObject *> cache_;
  mutable bool cacheValid_ = false;
  std::set<EngineeringObject *> owned_;
};

// The unit weight of pure water: its density times standard gravity,
// 9806.65 N/m3.
Quantity<1, -2, -2, double> PureWaterUnitWeight();
// Whether the excavation has both a plan length and a plan breadth.
bool PlanDimensionsKnown(const Excavation *excavation);

// The base of every command queued on a stage.
class Stage::Command : public Scenario::Command {
 public:
  Command(Stage &stage, const std::string &name);
  Stage &GetStage() const { return stage_; }
  // Whether the command holds a calculation result (none by default).
  virtual bool HasResult() const { return false; }

 private:
  Stage &stage_;
};

// Command 1: checks that the stage holds what a calculation needs at
// consistent depths, one message per finding; raises Exception (string
// 346) at the end when anything was found.
class Stage::Validate : public Stage::Command {
 public:
  static constexpr int Id = 1;
  explicit Validate(Stage &stage);
  void Execute() override;
  void OnFailure() override {}
  bool IsValid() const { return valid_; }
  // The checks without the final exception.
  void Check();

 private:
  bool valid_ = false;
};

// The record "Stage", class version 3 (versions 0 to 2 read).
class Stage::Streamer : public Scenario::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : Scenario::Streamer(obj), stage_(dynamic_cast<Stage *>(obj)) {}
  uint32 ClassVersion() const override { return 3; }
  std::string StreamableName() const override { return "Stage"; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  Stage *stage_;
};
