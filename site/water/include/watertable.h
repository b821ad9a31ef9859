// Water tables: the level at which a pore-water regime begins on one side
// of the wall, and the pore pressure that regime gives at any level at or
// below it. Depths are below the wall's datum, positive downwards; pressures
// are in Pa, gradients (unit weights) in N/m^3, densities in kg/m^3.
//
// The pressure contract, which the earth pressure analysis relies on for
// every kind: PressureAt(z, above) refuses a level above the water table
// (message 912) and otherwise answers the pore pressure at z, given the
// pressure that the water table above gives at this one's depth; only the
// connected ground water tables use that pressure.
#pragma once

#include <list>
#include <string>

#include "drawunits.h"
#include "engobj.h"
#include "quantity.h"

class TDC;
class TRect;
class TBitmap;

class WaterTable : public EngineeringObject {
 public:
  class UI;  // the property sheets, in waterui.h
  using Length = Quantity<0, 1, 0, double>;
  using DensityQ = Quantity<1, -3, 0, double>;
  using Pressure = Quantity<1, -1, -2, double>;
  using UnitWeight = Quantity<1, -2, -2, double>;

  static const Length def_depth;        // 0 m
  static const DensityQ def_density;    // 1000 kg/m^3
  static const DensityQ pureDensity;    // 1000 kg/m^3, pure water
  static const DensityQ minDensity;     // 900 kg/m^3
  static const DensityQ maxDensity;     // 1100 kg/m^3
  static int symbolOffset;              // drawing units; 200
  static int symbolSize;                // drawing units; 40

  explicit WaterTable(StreamableInit);
  explicit WaterTable(const std::string &name);
  WaterTable(const std::string &name, const Length &depth, const DensityQ &density);
  WaterTable(const WaterTable &other);
  WaterTable &operator=(const WaterTable &other);
  ~WaterTable() override;

  // ---- EngineeringObject
  std::string RegistryName() const override { return "WaterTable"; }
  std::string FileExtension() const override { return "watertable"; }
  std::string DefaultName() const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  // Whether the point's depth (-y) lies within symbolSize drawing units of
  // the water level, the band's edges excluded; x is not looked at.
  bool IsAt(const Length &x, const Length &y) const override;
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool IsValid() const override;
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;
  // A WaterTable::UI (waterui.h): Properties only.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // Name and Type, then Depth, Level (datum - depth, "OD"), Gradient and
  // Density lines in the output units.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // "Depth" through Depth(), then "Density" through Density(); a value the
  // setter refuses throws InvalidInput (the depth stays loaded).
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // ---- the family's own operations
  // Rate at which the pore pressure grows with depth below the level.
  virtual UnitWeight PressureGradient() const = 0;
  virtual Pressure PressureAt(const Length &level, const Pressure &above) const = 0;
  virtual bool IsValidDepth(const Length &depth) const;
  // The triangle whose apex touches the water level, `size` drawing units
  // high, at HorizontalPosition; kinds add their marks below it.
  virtual void DrawSymbol(TDC &dc, int left, int right, int size) const;

  Length Depth() const { return depth_; }
  // Throws InvalidInput "WaterTable::Depth" when IsValidDepth refuses.
  void Depth(const Length &depth);
  DensityQ Density() const { return density_; }
  // Throws InvalidInput "WaterTable::Density" outside 900 to 1100 kg/m^3.
  void Density(const DensityQ &density);
  bool IsValidDensity(const DensityQ &density) const;

  // Throws Exception 912 when the level lies above the water table.
  void CheckScope(const Length &level) const;
  // A clone at another depth; the caller owns it.
  WaterTable *CloneWithDepth(const Length &level) const;
  // +symbolOffset on the excavated side (right > 0), else -symbolOffset.
  int HorizontalPosition(int left, int right) const;
  // The selection handles: a square of half-side `size` about the apex.
  void DrawHandles(TDC &dc, int left, int right, int size) const;

  // The icon strip of the eight kinds (bitmap 300); the caller owns it.
  static TBitmap *CreateBitmapStrip(int);
  // Reads "Offset" and "Size" (4-byte integers, drawing units) under
  // HKEY_LOCAL_MACHINE\base\WaterTable\Symbol; an absent value, or a size
  // below 1, keeps the current one.
  static void InitializeGraphics(const std::string &base);

  // A pointer record; null for an object of another family (deleted).
  static ipstream &readPtr(ipstream &is, WaterTable *&obj);
  static ipstream &readRef(ipstream &is, WaterTable &obj);
  static opstream &writePtr(opstream &os, const WaterTable *obj);
  static opstream &writeRef(opstream &os, const WaterTable &obj);

  // Record (class version 2): the engineering-object part as a base
  // object, depth and density as quantity records; versions 0 and 1 hold
  // the two as bare doubles (m, kg/m^3). A density the setter refuses is
  // the stream error.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<WaterTable *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   protected:
    WaterTable *object_;
  };

  // Light-blue pen and brush; draws each water table's symbol, and the
  // handles of the focus object.
  class Painter : public EngineeringObject::Painter {
   public:
    Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
            const EngineeringObject *focus);
    ~Painter() override;
    void operator()(const EngineeringObject *object) override;
  };

 protected:
  void Init(const WaterTable &other);
  // A new bitmap of waterlib for the kind's type index n: 320 + n large on
  // a 256-colour screen, 312 + n large otherwise, 302 + n small.
  static TBitmap *KindBitmap(int n, bool large);

 private:
  Length depth_;
  DensityQ density_;
};


// A water table that starts at a known pressure (its ambient pressure, or,
// when hydraulically connected, the pressure of the water above at its
// level) and grows from there with its gradient.
class GroundWaterTable : public WaterTable {
 public:
  class UI;
  // A sheet of this class (waterui.h).
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  static const bool def_is_connected;     // true
  static const Pressure def_ambient_pr;   // 0 Pa

  explicit GroundWaterTable(StreamableInit);
  explicit GroundWaterTable(const std::string &name);
  // Throws InvalidObject ("C'tor", "GroundWaterTable") when not valid.
  GroundWaterTable(const std::string &name, const Length &depth, bool connected, const Pressure &ambient,
                   const DensityQ &density);
  GroundWaterTable(const GroundWaterTable &other);
  GroundWaterTable &operator=(const GroundWaterTable &other);
  ~GroundWaterTable() override;

  bool IsValid() const override;
  // "Hydraulically connected to overlying water", or "Ambient pressure = p".
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using WaterTable::LoadDefaults;
  using WaterTable::SaveDefaults;

  // p0 + PressureGradient() (z - depth), p0 the pressure above when
  // connected, else the ambient pressure.
  Pressure PressureAt(const Length &level, const Pressure &above) const override;

  bool IsConnected() const { return connected_; }
  void IsConnected(bool connected) { connected_ = connected; }
  Pressure AmbientPressure() const { return ambient_; }
  // Throws InvalidInput "GroundWaterTable::AmbientPressure" below 0 Pa.
  void AmbientPressure(const Pressure &p);
  bool IsValidAmbientPressure(const Pressure &p) const;
  // The pressure the table starts at.
  Pressure StartingPressure(const Pressure &above) const { return connected_ ? above : ambient_; }

  // Record (class version 2): the water-table part as a base object, the
  // ambient pressure (quantity record; versions 0 and 1: a bare double in
  // kPa) and the connected flag as a 32-bit word. A negative ambient
  // pressure is the stream error.
  class Streamer : public WaterTable::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : WaterTable::Streamer(obj), ground_(dynamic_cast<GroundWaterTable *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   protected:
    GroundWaterTable *ground_;
  };

 protected:
  void Init(const GroundWaterTable &other);

 private:
  bool connected_ = true;
  Pressure ambient_;
};

class HydrostaticWaterTable : public GroundWaterTable {
 public:
  explicit HydrostaticWaterTable(StreamableInit i) : GroundWaterTable(i) {}
  explicit HydrostaticWaterTable(const std::string &name) : GroundWaterTable(name) {}
  HydrostaticWaterTable(const std::string &name, const Length &depth, bool connected, const Pressure &ambient,
                        const DensityQ &density)
      : GroundWaterTable(name, depth, connected, ambient, density) {}
  HydrostaticWaterTable(const HydrostaticWaterTable &) = default;
  HydrostaticWaterTable &operator=(const HydrostaticWaterTable &) = default;

  EngineeringObject *Clone() const override { return new HydrostaticWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 0; }
  std::string StreamableName() const override { return "HydrostaticWaterTable"; }
  // density x g
  UnitWeight PressureGradient() const override;
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;
  static TStreamer *Build(TStreamableBase *obj);
};

class ConstantWaterTable : public GroundWaterTable {
 public:
  explicit ConstantWaterTable(StreamableInit i) : GroundWaterTable(i) {}
  explicit ConstantWaterTable(const std::string &name) : GroundWaterTable(name) {}
  ConstantWaterTable(const std::string &name, const Length &depth, bool connected, const Pressure &ambient,
                     const DensityQ &density)
      : GroundWaterTable(name, depth, connected, ambient, density) {}
  ConstantWaterTable(const ConstantWaterTable &) = default;
  ConstantWaterTable &operator=(const ConstantWaterTable &) = default;

  EngineeringObject *Clone() const override { return new ConstantWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 1; }
  std::string StreamableName() const override { return "ConstantWaterTable"; }
  // 0: the starting pressure holds at every level below.
  UnitWeight PressureGradient() const override { return UnitWeight(0.0); }
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;
  static TStreamer *Build(TStreamableBase *obj);
};

class HydrodynamicWaterTable : public GroundWaterTable {
 public:
  class UI;
  // A sheet of this class (waterui.h).
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  static const UnitWeight def_gradient;  // +5000 N/m^3

  explicit HydrodynamicWaterTable(StreamableInit i) : GroundWaterTable(i) {}
  explicit HydrodynamicWaterTable(const std::string &name);
  // Throws InvalidObject naming "GroundWaterTable", then
  // "HydrodynamicWaterTable", when not valid.
  HydrodynamicWaterTable(const std::string &name, const Length &depth, const UnitWeight &gradient,
                         bool connected, const Pressure &ambient, const DensityQ &density);
  HydrodynamicWaterTable(const HydrodynamicWaterTable &) = default;
  HydrodynamicWaterTable &operator=(const HydrodynamicWaterTable &) = default;

  EngineeringObject *Clone() const override { return new HydrodynamicWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 2; }
  std::string StreamableName() const override { return "HydrodynamicWaterTable"; }
  bool IsValid() const override;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using WaterTable::LoadDefaults;
  using WaterTable::SaveDefaults;
  UnitWeight PressureGradient() const override { return gradient_; }
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;

  UnitWeight Gradient() const { return gradient_; }
  // Throws InvalidInput "HydrodynamicWaterTable::Gradient" unless > 0.
  void Gradient(const UnitWeight &g);
  bool IsValidGradient(const UnitWeight &g) const;

  // Record (class version 2): the ground-water part as a base object, then
  // the gradient (versions 0 and 1: a bare double in kN/m^3). A gradient
  // of 0 or less is the stream error.
  class Streamer : public GroundWaterTable::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : GroundWaterTable::Streamer(obj), hydro_(dynamic_cast<HydrodynamicWaterTable *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    HydrodynamicWaterTable *hydro_;
  };
  static TStreamer *Build(TStreamableBase *obj);

 private:
  friend class InvertedWaterTable;
  UnitWeight gradient_ = def_gradient;
};

class LinearSeepageWaterTable : public HydrostaticWaterTable {
 public:
  explicit LinearSeepageWaterTable(StreamableInit i) : HydrostaticWaterTable(i) {}
  explicit LinearSeepageWaterTable(const std::string &name) : HydrostaticWaterTable(name) {}
  LinearSeepageWaterTable(const std::string &name, const Length &depth, bool connected, const Pressure &ambient,
                          const DensityQ &density)
      : HydrostaticWaterTable(name, depth, connected, ambient, density) {}
  LinearSeepageWaterTable(const LinearSeepageWaterTable &) = default;
  LinearSeepageWaterTable &operator=(const LinearSeepageWaterTable &) = default;

  EngineeringObject *Clone() const override { return new LinearSeepageWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 3; }
  std::string StreamableName() const override { return "LinearSeepageWaterTable"; }
  // Always throws message 915: seepage pressures depend on both sides of
  // the wall (BalancedPressureAt).
  Pressure PressureAt(const Length &level, const Pressure &above) const override;
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;

  // The pore pressure on this side at level z when water seeps down this
  // side, round the toe and up the other: the head is interpolated
  // linearly along the path of length L = (t - d_this) + (t - d_other).
  // Throws message 914 for a table below the toe or z outside this side's
  // path; with both tables at the toe the answer is this side's p0.
  Pressure BalancedPressureAt(const Length &z, const Pressure &above, const LinearSeepageWaterTable &other,
                              const Pressure &otherAbove, const Length &toe) const;
  static TStreamer *Build(TStreamableBase *obj);
};

class InvertedWaterTable : public GroundWaterTable {
 public:
  class UI;
  // A sheet of this class (waterui.h).
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  static const UnitWeight def_gradient;  // -5000 N/m^3

  explicit InvertedWaterTable(StreamableInit i) : GroundWaterTable(i) {}
  explicit InvertedWaterTable(const std::string &name);
  // Checks the ground-water part only (InvalidObject "GroundWaterTable");
  // the gradient is stored as given and IsValid tells whether it is < 0.
  InvertedWaterTable(const std::string &name, const Length &depth, const UnitWeight &gradient, bool connected,
                     const Pressure &ambient, const DensityQ &density);
  InvertedWaterTable(const InvertedWaterTable &) = default;
  InvertedWaterTable &operator=(const InvertedWaterTable &) = default;

  EngineeringObject *Clone() const override { return new InvertedWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 4; }
  std::string StreamableName() const override { return "InvertedWaterTable"; }
  // The ground-water part and a gradient below zero.
  bool IsValid() const override;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using WaterTable::LoadDefaults;
  using WaterTable::SaveDefaults;
  UnitWeight PressureGradient() const override { return gradient_; }
  // The ground-water rule; a pressure below 0 Pa throws message 916.
  Pressure PressureAt(const Length &level, const Pressure &above) const override;
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;

  UnitWeight Gradient() const { return gradient_; }
  // Throws InvalidInput "InvertedWaterTable::Gradient" unless < 0.
  void Gradient(const UnitWeight &g);
  bool IsValidGradient(const UnitWeight &g) const;

  // Record (class version 2): as the hydrodynamic one. Version 1 as the
  // hydrodynamic version 1; version 0 holds a hydrodynamic water table as
  // a base object. A positive gradient read from any version is negated;
  // a gradient of 0 is the stream error.
  class Streamer : public GroundWaterTable::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : GroundWaterTable::Streamer(obj), inverted_(dynamic_cast<InvertedWaterTable *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    InvertedWaterTable *inverted_;
  };
  static TStreamer *Build(TStreamableBase *obj);

 private:
  UnitWeight gradient_ = def_gradient;
};

class DryWaterTable : public WaterTable {
 public:
  explicit DryWaterTable(StreamableInit i) : WaterTable(i) {}
  explicit DryWaterTable(const std::string &name) : WaterTable(name) {}
  // The density is the class default, so that the table is valid.
  DryWaterTable(const std::string &name, const Length &depth) : WaterTable(name, depth, def_density) {}
  DryWaterTable(const DryWaterTable &) = default;
  DryWaterTable &operator=(const DryWaterTable &) = default;

  EngineeringObject *Clone() const override { return new DryWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 5; }
  std::string StreamableName() const override { return "DryWaterTable"; }
  UnitWeight PressureGradient() const override { return UnitWeight(0.0); }
  // 0 Pa at and below the level.
  Pressure PressureAt(const Length &level, const Pressure &above) const override;
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;
  static TStreamer *Build(TStreamableBase *obj);
};

class StandingWaterTable : public WaterTable {
 public:
  explicit StandingWaterTable(StreamableInit i) : WaterTable(i) {}
  explicit StandingWaterTable(const std::string &name) : WaterTable(name) {}
  StandingWaterTable(const std::string &name, const Length &depth, const DensityQ &density)
      : WaterTable(name, depth, density) {}
  StandingWaterTable(const StandingWaterTable &) = default;
  StandingWaterTable &operator=(const StandingWaterTable &) = default;

  EngineeringObject *Clone() const override { return new StandingWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 6; }
  std::string StreamableName() const override { return "StandingWaterTable"; }
  // density x g
  UnitWeight PressureGradient() const override;
  // PressureGradient() (z - depth): open water starts at 0 Pa at its
  // surface, whatever lies above.
  Pressure PressureAt(const Length &level, const Pressure &above) const override;
  // The triangle and the water surface across the side's drawing.
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;
  static TStreamer *Build(TStreamableBase *obj);
};
