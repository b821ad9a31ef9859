// Ground surfaces of the retained side: level, sloping up or down away
// from the wall, or stepped. Frame: x is the distance from the wall line
// (x <= 0 on the retained side), y the height above the wall's datum,
// positive upwards; every surface passes through (0, 0). A slope is
// positive when the ground rises away from the wall. Drawing units are
// centimetres (metres x 100, truncated toward zero).
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "angle.h"
#include "engobj.h"
#include "quantity.h"

class TDC;
class TRect;
class TBitmap;

class Ground : public EngineeringObject {
 public:
  using Length = Quantity<0, 1, 0, double>;
  class UI;  // the property sheets, in groundui.h

  // Pen width of the ground line and the hit tolerance's base, drawing
  // units; 20.
  static int symbol_size;

  explicit Ground(const std::string &name);
  explicit Ground(StreamableInit);
  Ground(const Ground &other);
  Ground &operator=(const Ground &other);
  ~Ground() override;

  // ---- EngineeringObject
  std::string RegistryName() const override { return "Ground"; }
  std::string FileExtension() const override { return "ground"; }
  std::string DefaultName() const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(); }
  // One value for every kind: that of the family.
  std::uint32_t TypeHash() const override;
  // The surface at the wall, depth 0.
  void AddCalculationNodes(std::list<Length> &depths) const override;
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;

  // ---- the family's own operations
  // The slope of the surface beside the wall; 0 here.
  virtual Angle Beta() const { return Angle(0); }
  // x1 the end at the wall, x2 the far end, drawing units.
  virtual void DrawSymbol(TDC &dc, int x1, int x2) const = 0;
  virtual void DrawHandles(TDC &dc, int x1, int x2, int size) const = 0;

  // The 80 x 20 strip of the four kinds' icons; the caller owns it.
  static TBitmap *CreateBitmapStrip();
  // Reads "Size" (a 4-byte integer, drawing units) under
  // HKEY_LOCAL_MACHINE\base\Ground\Symbol; an absent value, or a size
  // below 1, keeps the current one.
  static void InitializeGraphics(const std::string &base);

  // A pointer record; null for an object of another family (deleted).
  static ipstream &readPtr(ipstream &is, Ground *&obj);
  static ipstream &readRef(ipstream &is, Ground &obj);
  static opstream &writePtr(opstream &os, const Ground *obj);
  static opstream &writeRef(opstream &os, const Ground &obj);

  // Record (class version 1): the engineering-object part as a base object.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<Ground *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   protected:
    Ground *object_;
  };

  // Light-green pen symbol_size wide, no brush; draws each ground from the
  // drawing rectangle's left to its right edge, and the handles of the
  // focus object.
  class Painter : public EngineeringObject::Painter {
   public:
    Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
            const EngineeringObject *focus);
    ~Painter() override;
    void operator()(const EngineeringObject *object) override;

   protected:
    // Draws one ground between two drawing positions.
    void Draw(const Ground &ground, int x1, int x2);
  };

 protected:
  // A new bitmap of groundlib: small (20 x 20), or large (56 x 56) in 256
  // or 16 colours as the screen shows.
  static TBitmap *KindBitmap(unsigned small, unsigned large16, unsigned large256, bool large);
  // Half the symbol size in metres, halved in integers (0.1 m for 20 and 21).
  static double HalfTolerance() { return (symbol_size / 2) / 100.0; }
};

class HorizontalGround : public Ground {
 public:
  class UI;
  explicit HorizontalGround(const std::string &name) : Ground(name) {}
  explicit HorizontalGround(StreamableInit i) : Ground(i) {}
  HorizontalGround(const HorizontalGround &) = default;
  HorizontalGround &operator=(const HorizontalGround &) = default;

  EngineeringObject *Clone() const override { return new HorizontalGround(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 0; }
  std::string StreamableName() const override { return "HorizontalGround"; }
  // |y| < symbol_size / 100 m, anywhere along the line.
  bool IsAt(const Length &x, const Length &y) const override;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void DrawSymbol(TDC &dc, int x1, int x2) const override;
  void DrawHandles(TDC &dc, int x1, int x2, int size) const override;
  // Only exactly 0 degrees.
  bool IsValidSlope(const Angle &slope) const;
  static TStreamer *Build(TStreamableBase *obj);
};

class SlopingGround : public Ground {
 public:
  class UI;
  static const Angle def_slope;  // 5 degrees
  static const Angle max_slope;  // 60 degrees

  // Throws InvalidObject ("C'tor", "SlopingGround") unless 0 < slope <= 60.
  SlopingGround(const std::string &name, const Angle &slope);
  explicit SlopingGround(StreamableInit i) : Ground(i) {}
  SlopingGround(const SlopingGround &other) : Ground(other), slope_(other.slope_) {}
  SlopingGround &operator=(const SlopingGround &other);

  bool IsValid() const override;
  // |y + x tan(Beta)| < (symbol_size div 2) / 100 m.
  bool IsAt(const Length &x, const Length &y) const override;
  // "Slope = 5°"
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // "Slope" in degrees through SetSlope (InvalidInput when out of range).
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void DrawSymbol(TDC &dc, int x1, int x2) const override;
  void DrawHandles(TDC &dc, int x1, int x2, int size) const override;

  // The stored slope, always positive.
  Angle Slope() const { return slope_; }
  // Throws InvalidInput "SlopingGround::SetSlope" (degrees) when refused.
  void SetSlope(const Angle &slope);
  bool IsValidSlope(const Angle &slope) const;

  // Record (class version 1): the ground part as a base object, then the
  // slope as an Angle record.
  class Streamer : public Ground::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Ground::Streamer(obj), sloping_(dynamic_cast<SlopingGround *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    SlopingGround *sloping_;
  };

 private:
  Angle slope_;
};

class RisingGround : public SlopingGround {
 public:
  RisingGround(const std::string &name, const Angle &slope) : SlopingGround(name, slope) {}
  explicit RisingGround(StreamableInit i) : SlopingGround(i) {}
  RisingGround(const RisingGround &) = default;
  RisingGround &operator=(const RisingGround &) = default;

  EngineeringObject *Clone() const override { return new RisingGround(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 1; }
  std::string StreamableName() const override { return "RisingGround"; }
  Angle Beta() const override { return Slope(); }
  static TStreamer *Build(TStreamableBase *obj);
};

class FallingGround : public SlopingGround {
 public:
  FallingGround(const std::string &name, const Angle &slope) : SlopingGround(name, slope) {}
  explicit FallingGround(StreamableInit i) : SlopingGround(i) {}
  FallingGround(const FallingGround &) = default;
  FallingGround &operator=(const FallingGround &) = default;

  EngineeringObject *Clone() const override { return new FallingGround(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 2; }
  std::string StreamableName() const override { return "FallingGround"; }
  Angle Beta() const override { return Angle(-Slope().Degrees()); }
  static TStreamer *Build(TStreamableBase *obj);
};

// A level strip of length flat beside the wall, a rise of height over the
// horizontal width, then level again at the height.
class SteppedGround : public Ground {
 public:
  class UI;
  static const Length def_height;  // 1 m
  static const Length def_width;   // 1 m
  static const Length def_flat;    // 0 m
  static const Angle max_slope;    // 60 degrees

  // Throws InvalidObject ("C'tor", "SteppedGround") when not valid.
  explicit SteppedGround(const std::string &name);
  SteppedGround(const std::string &name, const Length &height, const Length &width, const Length &flat);
  explicit SteppedGround(StreamableInit i) : Ground(i) {}
  SteppedGround(const SteppedGround &other);
  SteppedGround &operator=(const SteppedGround &other);

  EngineeringObject *Clone() const override { return new SteppedGround(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 3; }
  std::string StreamableName() const override { return "SteppedGround"; }
  bool IsAt(const Length &x, const Length &y) const override;
  // The surface at the wall, then the level of the step's top (-height).
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool IsValid() const override;
  // "Height = 1 m, Width = 1 m, Flat = 0 m, Slope = 45°"
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // "Flat", "Height", "Width" through Step.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void DrawSymbol(TDC &dc, int x1, int x2) const override;
  void DrawHandles(TDC &dc, int x1, int x2, int size) const override;

  Length Height() const { return height_; }
  Length Width() const { return width_; }
  Length Flat() const { return flat_; }
  // Each throws InvalidInput ("SteppedGround::Height", ...) with the value
  // in metres and leaves the field unchanged when it refuses.
  void Height(const Length &h);
  void Width(const Length &w);
  void Flat(const Length &f);
  // All three at once, checked first in the setters' order (flat, width,
  // the height against the new width), with their messages; a refused
  // change leaves all three as they were.
  void Step(const Length &width, const Length &height, const Length &flat);
  // 0 < h <= width tan(60°), with the stored width.
  bool IsValidHeight(const Length &h) const { return IsValidHeight(h, width_); }
  bool IsValidWidth(const Length &w) const;
  bool IsValidFlat(const Length &f) const;
  bool IsValidSlope(const Angle &a) const;
  // The angle of the step's face, atan(height / width).
  Angle Slope() const;

  // Record (class version 2): the ground part as a base object, then
  // height, width and flat as length records (versions 0 and 1: bare
  // doubles in metres). A width that is not positive is refused.
  class Streamer : public Ground::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Ground::Streamer(obj), stepped_(dynamic_cast<SteppedGround *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    SteppedGround *stepped_;
  };
  static TStreamer *Build(TStreamableBase *obj);

 private:
  bool IsValidHeight(const Length &h, const Length &width) const;

  Length height_;
  Length width_;
  Length flat_;
};
