// Loads on the wall: design actions that act directly on the wall at one
// depth, per metre run of wall. A vertical force (at a horizontal offset
// from the wall line, so it also bends the wall), a shear (a horizontal
// line force) and a moment (a line moment).
//
// Signs: the sign of a magnitude is its direction; positive is
// "Downwards", "Out of Wall" and "Hogging", negative "Upwards", "Into Wall"
// and "Sagging". The effect of a load at depth d on the wall at a level z
// (a depth, positive downwards) is zero above it (z < d) and in full at
// and below it:
//   vertical force P at offset e: axial force P, moment P e
//   shear H:                      shear force H, moment H (z - d)
//   moment M:                     moment M
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

#include "action.h"
#include "engobj.h"
#include "quantity.h"

class TDC;
class TRect;

class Load : public Action {
 public:
  class UI;  // the property sheet of every load (ui/loadui.h)

  using Length = Quantity<0, 1, 0, double>;
  using LineForce = Quantity<1, 0, -2, double>;   // N/m
  using LineMoment = Quantity<1, 1, -2, double>;  // N m/m

  // Class data: the default depth (0 m) and the symbol sizes in drawing
  // units (hundredths of a metre): the arrowhead (80) and the arrow's
  // length or the moment circle's diameter (200).
  static Length def_depth;
  static std::int32_t symbolSize;
  static std::int32_t symbolLength;

  // Throws InvalidObject ("C'tor", "Load") for a depth that is not finite.
  Load(const std::string &name, const Length &depth, Action::Duration duration, Action::Effect effect);
  explicit Load(StreamableInit);
  Load(const Load &other);
  Load &operator=(const Load &other);
  ~Load() override;

  Length Depth() const { return depth_; }
  // Throws InvalidInput ("Load::Depth", the value in metres) for a depth
  // that is not finite.
  void Depth(const Length &depth);
  // Every finite depth, negative ones (above the datum) included.
  bool IsValidDepth(const Length &depth) const;

  // ---- engineering-object operations
  std::string RegistryName() const override { return "Load"; }
  std::string FileExtension() const override { return "load"; }
  std::string DefaultName() const override;  // "Imposed Load"
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  // One value for all loads.
  std::uint32_t TypeHash() const override;
  bool Contains(const EngineeringObject &) const override { return false; }
  bool Remove(const EngineeringObject &) override { return false; }
  // Appends the depth.
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool IsValid() const override;
  void PrintDetails(std::ostream &, const OutputParams &) const override {}
  ResourceCursor GetDropCursor() const override;  // forcelib cursor 1
  ResourceCursor GetCopyCursor() const override;  // forcelib cursor 3
  bool CanCopy() const override { return true; }
  // The action's lines, then "Depth" and "Level" (datum - depth, then "OD").
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // "Depth" (8 bytes, metres) after the action's values.
  using Action::LoadDefaults;
  using Action::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // ---- the load's own operations
  virtual LineForce ForceAt(const Length &level) const = 0;
  virtual LineForce ShearAt(const Length &level) const = 0;
  virtual LineMoment MomentAt(const Length &level) const = 0;
  // x: the drawing position of the wall line; y is not used.
  virtual void DrawSymbol(TDC &dc, int x, int y, int size, int length) const = 0;
  virtual void DrawHandles(TDC &dc, int x, int y, int size, int length) const = 0;

  // The family's icon strip (forcelib bitmap 301); the caller owns it.
  static TBitmap *CreateBitmapStrip(int);
  // Reads "SymbolSize" and "SymbolLength" from HKEY_LOCAL_MACHINE\base\Load
  // (made when missing); a missing value, or one below 1 or above a
  // kilometre, keeps the current size.
  static void InitializeGraphics(const std::string &base);

  // Draws loads: a dark red pen and brush, the symbol of every load, the
  // handles of the focus object.
  class Painter : public EngineeringObject::Painter {
   public:
    Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
            const EngineeringObject *focus);
    void operator()(const EngineeringObject *obj) override;
  };

  static ipstream &readPtr(ipstream &is, Load *&obj);
  static ipstream &readRef(ipstream &is, Load &obj) { return EngineeringObject::readRef(is, obj); }
  static opstream &writePtr(opstream &os, const Load *obj) { return EngineeringObject::writePtr(os, obj); }
  static opstream &writeRef(opstream &os, const Load &obj) { return EngineeringObject::writeRef(os, obj); }

  // The load part, class version 2: the action part (its version, then its
  // record) and the depth as a quantity record; version 1 held the depth as
  // a bare 8-byte double. A non-finite depth is the stream error.
  class Streamer : public Action::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Action::Streamer(obj), load_(dynamic_cast<Load *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;
    Load *GetObject() const { return load_; }

   private:
    Load *load_;
  };

 protected:
  void Init(const Load &other) { depth_ = other.depth_; }
  // The depth and the offset in drawing units.
  int DrawingDepth() const;

 private:
  Length depth_;
};

class VerticalForce : public Load {
 public:
  class UI;  // its property sheet (ui/loadui.h)

  static LineForce def_magnitude;  // 100 kN/m
  static Length def_offset;        // 0 m

  // Throws InvalidObject ("C'tor", "VerticalForce") for a depth, offset or
  // magnitude that is not finite; a zero magnitude is accepted here.
  VerticalForce(const std::string &name, const LineForce &magnitude, const Length &depth, const Length &offset,
                Action::Duration duration, Action::Effect effect);
  explicit VerticalForce(StreamableInit);
  VerticalForce(const VerticalForce &other);
  VerticalForce &operator=(const VerticalForce &other);
  ~VerticalForce() override;
  void Init(const VerticalForce &other);

  LineForce Magnitude() const { return magnitude_; }
  Length Offset() const { return offset_; }
  // Throw InvalidInput ("VerticalForce::Magnitude" / "VerticalForce::Offset")
  // for a refused value; the old value stays.
  void Magnitude(const LineForce &magnitude);
  void Offset(const Length &offset);
  // Finite and not zero.
  bool IsValidMagnitude(const LineForce &magnitude) const;
  // Every finite offset.
  bool IsValidOffset(const Length &offset) const;

  EngineeringObject *Clone() const override { return new VerticalForce(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;  // "Vertical Force"
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 0; }
  bool IsAt(const Length &x, const Length &y) const override;
  bool IsValid() const override;
  // "Magnitude = ..., Offset = ...", no line end.
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using Load::LoadDefaults;
  using Load::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }
  LineForce ForceAt(const Length &level) const override;
  LineForce ShearAt(const Length &level) const override;
  LineMoment MomentAt(const Length &level) const override;
  void DrawSymbol(TDC &dc, int x, int y, int size, int length) const override;
  void DrawHandles(TDC &dc, int x, int y, int size, int length) const override;

  std::string StreamableName() const override { return "VerticalForce"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, VerticalForce *&obj);
  static opstream &writePtr(opstream &os, const VerticalForce *obj) { return EngineeringObject::writePtr(os, obj); }

  // Version 2: the load part (its version, then its record), magnitude and
  // offset as quantity records. Version 1: the load part, whose action part
  // carried the magnitude, then the offset as a bare double.
  class Streamer : public Load::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Load::Streamer(obj), force_(dynamic_cast<VerticalForce *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    VerticalForce *force_;
  };

 private:
  LineForce magnitude_;
  Length offset_;
};

class Shear : public Load {
 public:
  class UI;  // its property sheet (ui/loadui.h)

  static LineForce def_magnitude;  // 100 kN/m

  // Throws InvalidObject ("C'tor", "Shear") for a depth or magnitude that
  // is not finite; a zero magnitude is accepted here.
  Shear(const std::string &name, const LineForce &magnitude, const Length &depth, Action::Duration duration,
        Action::Effect effect);
  explicit Shear(StreamableInit);
  Shear(const Shear &other);
  Shear &operator=(const Shear &other);
  ~Shear() override;

  LineForce Magnitude() const { return magnitude_; }
  void Magnitude(const LineForce &magnitude);
  bool IsValidMagnitude(const LineForce &magnitude) const;

  EngineeringObject *Clone() const override { return new Shear(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;  // "Shear"
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 1; }
  bool IsAt(const Length &x, const Length &y) const override;
  bool IsValid() const override;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using Load::LoadDefaults;
  using Load::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }
  LineForce ForceAt(const Length &level) const override;
  LineForce ShearAt(const Length &level) const override;
  LineMoment MomentAt(const Length &level) const override;
  void DrawSymbol(TDC &dc, int x, int y, int size, int length) const override;
  void DrawHandles(TDC &dc, int x, int y, int size, int length) const override;

  std::string StreamableName() const override { return "Shear"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, Shear *&obj);
  static opstream &writePtr(opstream &os, const Shear *obj) { return EngineeringObject::writePtr(os, obj); }

  // Version 2: the load part (its version, then its record) and the
  // magnitude. Version 1: a version-1 load record with no version word in
  // front, its action part carrying the magnitude.
  class Streamer : public Load::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Load::Streamer(obj), shear_(dynamic_cast<Shear *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    Shear *shear_;
  };

 private:
  LineForce magnitude_;
};

class Moment : public Load {
 public:
  class UI;  // its property sheet (ui/loadui.h)

  static LineMoment def_magnitude;  // 500 kN m/m

  // Throws InvalidObject ("C'tor", "Moment") for a depth or magnitude that
  // is not finite; a zero magnitude is accepted here.
  Moment(const std::string &name, const LineMoment &magnitude, const Length &depth, Action::Duration duration,
         Action::Effect effect);
  explicit Moment(StreamableInit);
  Moment(const Moment &other);
  Moment &operator=(const Moment &other);
  ~Moment() override;

  LineMoment Magnitude() const { return magnitude_; }
  void Magnitude(const LineMoment &magnitude);
  bool IsValidMagnitude(const LineMoment &magnitude) const;

  EngineeringObject *Clone() const override { return new Moment(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;  // "Moment"
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 2; }
  bool IsAt(const Length &x, const Length &y) const override;
  bool IsValid() const override;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // The magnitude in the moment-per-length unit (kNm/m, ft-kip/ft).
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using Load::LoadDefaults;
  using Load::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }
  LineForce ForceAt(const Length &level) const override;
  LineForce ShearAt(const Length &level) const override;
  LineMoment MomentAt(const Length &level) const override;
  void DrawSymbol(TDC &dc, int x, int y, int size, int length) const override;
  void DrawHandles(TDC &dc, int x, int y, int size, int length) const override;

  std::string StreamableName() const override { return "Moment"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, Moment *&obj);
  static opstream &writePtr(opstream &os, const Moment *obj) { return EngineeringObject::writePtr(os, obj); }

  // As the shear's record.
  class Streamer : public Load::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Load::Streamer(obj), moment_(dynamic_cast<Moment *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    Moment *moment_;
  };

 private:
  LineMoment magnitude_;
};

// String ids of forcelib.
namespace LoadStrings {
enum : unsigned {
  Magnitude = 130,
  Duration = 131,
  Offset = 157,
  FamilyName = 600,    // "Imposed Load"
  FamilyPlural = 601,  // "Imposed Loads"
  VerticalForceName = 602,
  ShearName = 603,
  MomentName = 604,
  Downwards = 610,
  Upwards = 611,
  OutOfWall = 620,
  IntoWall = 621,
  Hogging = 630,
  Sagging = 631,
  MagnitudeMsg = 725,
  InvalidTableObject = 804,
  MagnitudePage = 1002,
  DimensionsPage = 1005,
};
}
