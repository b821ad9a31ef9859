// Excavations: the ground in front of the wall after digging, described by
// the depth of the formation at the wall and, optionally, by the plan
// length and breadth of the pit. A plan dimension that is not set is held
// as positive infinity. Depths are below the wall's datum, positive
// downwards; drawing units are centimetres, x from the wall into the
// excavated side, y upwards (a depth d lies at y = -100 d).
#pragma once

#include <list>
#include <string>

#include "angle.h"
#include "engobj.h"
#include "quantity.h"

class TDC;
class TRect;
class TBitmap;

class Excavation : public EngineeringObject {
 public:
  class UI;  // the property sheets, in excavui.h
  using Length = Quantity<0, 1, 0, double>;
  using Ratio = Quantity<0, 0, 0, double>;

  static const Length def_depth;         // 2.5 m
  static const Length min_depth;         // 0.5 m
  static const Length max_depth;         // 50 m
  static const Length def_plan_length;   // infinity: none
  static const Length def_plan_breadth;  // infinity: none
  static int symbol_size;                // drawing units; 20

  // Nothing is validated by the constructors.
  Excavation(const std::string &name, const Length &depth);
  Excavation(const std::string &name, const Length &depth, const Length &planLength, const Length &planBreadth);
  explicit Excavation(StreamableInit);
  Excavation(const Excavation &other);
  Excavation &operator=(const Excavation &other);
  ~Excavation() override;

  // ---- EngineeringObject
  std::string RegistryName() const override { return "Excavation"; }
  std::string FileExtension() const override { return "excavation"; }
  std::string DefaultName() const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  // x >= 0 and, with a plan breadth, x <= the breadth; the kinds add their
  // test on y.
  bool IsAt(const Length &x, const Length &y) const override;
  void AddCalculationNodes(std::list<Length> &depths) const override;
  // The depth within min_depth to max_depth; with both plan dimensions
  // set, a positive plan length and a breadth IsValidPlanBreadth accepts.
  bool IsValid() const override;
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;
  // Name, Type, Depth, Level (datum - depth, "OD"), and the plan
  // dimensions that are set.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // "Depth", "PlanLength", "PlanBreadth" through the setters, which throw
  // InvalidInput for a stored value they refuse.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // ---- the family's own operations
  virtual Length Depth() const { return depth_; }
  // The slope of the formation, positive when it rises away from the wall.
  virtual Angle Beta() const { return Angle(0); }
  virtual bool IsValidPlanBreadth(const Length &b) const;
  // right: the right edge of the drawing, drawing units.
  virtual void DrawSymbol(TDC &dc, int right) const = 0;
  // The core's handles on (0, 0) to (e, -D), e the plan breadth or the edge.
  virtual void DrawHandles(TDC &dc, int right) const;

  Length PlanLength() const { return plan_length_; }
  Length PlanBreadth() const { return plan_breadth_; }
  // Each setter throws InvalidInput ("Excavation::Depth", ...) with the
  // value in metres and leaves the object unchanged when it refuses.
  void Depth(const Length &depth);
  void PlanLength(const Length &length);
  void PlanBreadth(const Length &breadth);
  void ClearPlanLength();
  void ClearPlanBreadth();
  bool IsValidDepth(const Length &d) const;
  bool IsValidPlanLength(const Length &l) const;
  bool HasPlanLength() const;
  bool HasPlanBreadth() const;
  // The base-stability correction for the plan shape of the pit,
  // (1 + 0.2 B/L) / 1.2 with B the shorter and L the longer side of the
  // rectangle (Skempton's rectangle factor over the square one): 1 for a
  // square pit or without both dimensions, tending to 1/1.2 for a trench.
  Ratio PlanShapeFactor() const;
  // A clone at another depth (validated: InvalidInput "Excavation::Depth");
  // the caller owns it.
  Excavation *CloneWithDepth(const Length &depth) const;

  // The icon strip of the four kinds; the caller owns it.
  static TBitmap *CreateBitmapStrip(int);
  // Reads "SymbolSize" (a 4-byte integer, drawing units) under
  // HKEY_LOCAL_MACHINE\base\Excavation\Symbol; an absent value, or a size
  // below 1, keeps the current one.
  static void InitializeGraphics(const std::string &base);

  // A pointer record; null for an object of another family (deleted).
  static ipstream &readPtr(ipstream &is, Excavation *&obj);
  static ipstream &readRef(ipstream &is, Excavation &obj);
  static opstream &writePtr(opstream &os, const Excavation *obj);
  static opstream &writeRef(opstream &os, const Excavation &obj);

  // Record (class version 2): the engineering-object part as a base
  // object, then depth, plan length and plan breadth as length records
  // (versions 0 and 1: bare doubles in metres). A plan dimension above
  // 1e100 m reads as not set; other numbers must be finite. Derived
  // streamers (the program's own excavations) write the word 2 and call
  // Write for their base part, and read the word (when the stream carries
  // versions) and call Read with it.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Excavation *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   protected:
    Excavation *object_;
  };

  // Light-green pen symbol_size wide, no brush; draws each excavation and
  // the handles of the focus object.
  class Painter : public EngineeringObject::Painter {
   public:
    Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
            const EngineeringObject *focus);
    ~Painter() override;
    void operator()(const EngineeringObject *object) override;
  };

 protected:
  void Init(const Excavation &other);
  // The right end of the drawn formation: the plan breadth or the edge.
  int FormationEnd(int right) const;
  // A new bitmap of excavlib for the kind's type index n.
  static TBitmap *KindBitmap(int n, bool large);

 private:
  Length depth_;
  Length plan_length_;
  Length plan_breadth_;
};

class HorizontalExcavation : public Excavation {
 public:
  HorizontalExcavation(const std::string &name, const Length &depth) : Excavation(name, depth) {}
  HorizontalExcavation(const std::string &name, const Length &depth, const Length &planLength,
                       const Length &planBreadth)
      : Excavation(name, depth, planLength, planBreadth) {}
  explicit HorizontalExcavation(StreamableInit i) : Excavation(i) {}
  HorizontalExcavation(const HorizontalExcavation &) = default;
  HorizontalExcavation &operator=(const HorizontalExcavation &) = default;

  EngineeringObject *Clone() const override { return new HorizontalExcavation(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 0; }
  std::string StreamableName() const override { return "HorizontalExcavation"; }
  // Within symbol_size / 100 m of the formation.
  bool IsAt(const Length &x, const Length &y) const override;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void DrawSymbol(TDC &dc, int right) const override;
  bool IsValidSlope(const Angle &a) const { return a.Degrees() == 0; }
  static TStreamer *Build(TStreamableBase *obj);
};

class SlopingExcavation : public Excavation {
 public:
  class UI;
  static const Angle def_slope;  // 5 degrees
  static const Angle max_slope;  // 60 degrees

  // Throws InvalidObject ("C'tor", "SlopingExcavation") when not valid.
  SlopingExcavation(const std::string &name, const Length &depth, const Angle &slope, const Length &planLength,
                    const Length &planBreadth);
  explicit SlopingExcavation(StreamableInit i) : Excavation(i) {}
  SlopingExcavation(const SlopingExcavation &other) : Excavation(other), slope_(other.slope_) {}
  SlopingExcavation &operator=(const SlopingExcavation &other);

  bool IsValid() const override;
  // Every point below the formation line, and the band of symbol_size /
  // 100 m above it.
  bool IsAt(const Length &x, const Length &y) const override;
  // "Slope = 5°"
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // The excavation's values, then "Slope" in degrees through SetSlope.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using Excavation::LoadDefaults;
  using Excavation::SaveDefaults;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void DrawSymbol(TDC &dc, int right) const override;

  const Angle &Slope() const { return slope_; }
  // Throws InvalidInput "SlopingExcavation::SetSlope" (degrees) unless
  // 0 < slope <= 60 degrees.
  const Angle &SetSlope(const Angle &slope);
  bool IsValidSlope(const Angle &slope) const;

  // Record (class version 1): the excavation part as a base object, then
  // the slope as an Angle record.
  class Streamer : public Excavation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : Excavation::Streamer(obj), sloping_(dynamic_cast<SlopingExcavation *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    SlopingExcavation *sloping_;
  };

 private:
  Angle slope_;
};

class RisingExcavation : public SlopingExcavation {
 public:
  RisingExcavation(const std::string &name, const Length &depth, const Angle &slope)
      : SlopingExcavation(name, depth, slope, def_plan_length, def_plan_breadth) {}
  RisingExcavation(const std::string &name, const Length &depth, const Angle &slope, const Length &planLength,
                   const Length &planBreadth)
      : SlopingExcavation(name, depth, slope, planLength, planBreadth) {}
  explicit RisingExcavation(StreamableInit i) : SlopingExcavation(i) {}
  RisingExcavation(const RisingExcavation &) = default;
  RisingExcavation &operator=(const RisingExcavation &) = default;

  EngineeringObject *Clone() const override { return new RisingExcavation(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 1; }
  std::string StreamableName() const override { return "RisingExcavation"; }
  Angle Beta() const override { return Slope(); }
  static TStreamer *Build(TStreamableBase *obj);
};

class FallingExcavation : public SlopingExcavation {
 public:
  FallingExcavation(const std::string &name, const Length &depth, const Angle &slope)
      : SlopingExcavation(name, depth, slope, def_plan_length, def_plan_breadth) {}
  FallingExcavation(const std::string &name, const Length &depth, const Angle &slope, const Length &planLength,
                    const Length &planBreadth)
      : SlopingExcavation(name, depth, slope, planLength, planBreadth) {}
  explicit FallingExcavation(StreamableInit i) : SlopingExcavation(i) {}
  FallingExcavation(const FallingExcavation &) = default;
  FallingExcavation &operator=(const FallingExcavation &) = default;

  EngineeringObject *Clone() const override { return new FallingExcavation(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 2; }
  std::string StreamableName() const override { return "FallingExcavation"; }
  Angle Beta() const override { return -Slope(); }
  // Down to the deepest point of the formation, (0, 0) to (e, e tan(beta) - D).
  void DrawHandles(TDC &dc, int right) const override;
  static TStreamer *Build(TStreamableBase *obj);
};

// A bank of soil left against the wall: a flat crest at depth D - H from
// the wall out to F, a face down to the formation at F + W, then the
// formation at depth D.
class Berm : public Excavation {
 public:
  class UI;
  static const Length def_width;   // 1 m
  static const Length def_height;  // 1 m
  static const Length def_flat;    // 0 m

  // Nothing is validated.
  Berm(const std::string &name, const Length &depth, const Length &width, const Length &height, const Length &flat);
  Berm(const std::string &name, const Length &depth, const Length &width, const Length &height, const Length &flat,
       const Length &planLength, const Length &planBreadth);
  explicit Berm(StreamableInit i) : Excavation(i) {}
  Berm(const Berm &other) : Excavation(other) { Init(other); }
  Berm &operator=(const Berm &other);

  EngineeringObject *Clone() const override { return new Berm(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 3; }
  std::string StreamableName() const override { return "Berm"; }
  // On the crest, the face or the formation, within half the symbol size.
  bool IsAt(const Length &x, const Length &y) const override;
  // The depth, then the crest depth.
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool IsValid() const override;
  // "Height = 1 m, Width = 1 m, Flat = 0 m, Slope = 45°"
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // The excavation's values, then "Flat", "Height", "Width" and "Depth"
  // through Set. Values of the shared family key that Set refuses leave
  // the class defaults (the height cut to the depth); a shared plan
  // breadth the berm refuses is skipped.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using Excavation::LoadDefaults;
  using Excavation::SaveDefaults;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // Greater than width + flat.
  bool IsValidPlanBreadth(const Length &b) const override;
  void DrawSymbol(TDC &dc, int right) const override;

  // Checks everything first and changes nothing when it refuses, in this
  // order: width, height against the new depth, flat ("Berm::Set" with the
  // berm messages), the depth ("Excavation::Depth"), and a plan breadth
  // that the new width + flat would reach ("Excavation::PlanBreadth").
  void Set(const Length &depth, const Length &width, const Length &height, const Length &flat);
  bool IsValidWidth(const Length &w) const;
  bool IsValidHeight(const Length &h, const Length &d) const;
  bool IsValidFlat(const Length &f) const;
  // The face's angle atan(H / W); a vertical face for a width that is not
  // positive.
  Angle Slope() const;
  // A clone with another depth and height (through Set); the caller owns it.
  Berm *CloneWithDepth(const Length &depth, const Length &height) const;
  using Excavation::CloneWithDepth;

  Length Width() const { return width_; }
  Length Height() const { return height_; }
  Length Flat() const { return flat_; }
  Length CrestDepth() const { return Depth() - height_; }

  // Record (class version 2): the excavation part as a base object, then
  // width, height and flat as length records (versions 0 and 1: bare
  // doubles in metres).
  class Streamer : public Excavation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Excavation::Streamer(obj), berm_(dynamic_cast<Berm *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    Berm *berm_;
  };
  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void Init(const Berm &other);

 private:
  Length width_ = def_width;
  Length height_ = def_height;
  Length flat_ = def_flat;
};
