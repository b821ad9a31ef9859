// Props: struts that support the wall at one depth on the excavated side
// (positive x on the stage drawing). A horizontal prop, and a raking prop
// inclined at an angle to the horizontal (positive: going deeper away from
// the wall). Both carry the support's depth, spacing, L/EA, pre-stress and
// temporary flag.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

#include "angle.h"
#include "support.h"

class TDC;
class TRect;

class Prop : public Support {
 public:
  class UI;  // the property sheet (ui/propui.h)

  // Symbol sizes in drawing units (hundredths of a metre): the length of
  // the band (500) and its thickness (20), which also sets the hit-test
  // tolerance (half of it).
  static std::int32_t symbolLength;
  static std::int32_t symbolSize;

  Prop(const std::string &name, const Length &depth, const Length &spacing, const Flexibility &compressibility,
       const Force &preStress, bool temporary);
  explicit Prop(StreamableInit);
  Prop(const Prop &other);
  Prop &operator=(const Prop &other);
  ~Prop() override;

  std::string RegistryName() const override { return "Prop"; }
  std::string FileExtension() const override { return "prop"; }
  std::string DefaultName() const override;  // "Prop"
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  bool Contains(const EngineeringObject &) const override { return false; }
  bool Remove(const EngineeringObject &) override { return false; }
  // "Temporary" or "Permanent".
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  ResourceCursor GetDropCursor() const override;  // proplib cursor 1
  ResourceCursor GetCopyCursor() const override;  // proplib cursor 3
  bool CanCopy() const override { return true; }
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // The object's lines, then depth, level, spacing, pre-stress, L/EA and
  // the temporary flag.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;

  // The band of the prop in drawing units: x and y the point at the wall,
  // size the band's thickness, length its horizontal extent from the wall
  // line. A temporary prop is drawn with a gap of length/10 at the wall.
  void DrawSymbol(TDC &dc, int x, int y, int size, int length) const;
  // The selection handles round the symbol (the rectangle is not used).
  void DrawHandles(TDC &dc, const TRect &rect) const;

  // The family's icon strip (proplib bitmap 300); the caller owns it.
  static TBitmap *CreateBitmapStrip(int);
  // Reads "Length" and "Size" from HKEY_LOCAL_MACHINE\base\Prop\Symbol; a
  // missing value, or one below 1 or above a kilometre, keeps the size.
  static void InitializeGraphics(const std::string &base);

  // Draws props in light magenta, with the handles of the focus object.
  class Painter : public EngineeringObject::Painter {
   public:
    Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
            const EngineeringObject *focus);
    void operator()(const EngineeringObject *obj) override;
  };

  static ipstream &readPtr(ipstream &is, Prop *&obj);
  static opstream &writePtr(opstream &os, const Prop *obj) { return EngineeringObject::writePtr(os, obj); }
  static ipstream &readRef(ipstream &is, Prop &obj) { return EngineeringObject::readRef(is, obj); }
  static opstream &writeRef(opstream &os, const Prop &obj) { return EngineeringObject::writeRef(os, obj); }

  // The prop part, class version 1: the support part (its version, then
  // its record).
  class Streamer : public Support::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Support::Streamer(obj), prop_(dynamic_cast<Prop *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    Prop *prop_;
  };

 protected:
  // Whether a point (x from the wall line, y upwards, metres) lies within
  // the tolerance of the prop's axis; never on the wall line or behind it.
  bool IsOnAxis(const Length &x, const Length &y) const;
};

class HorizontalProp : public Prop {
 public:
  HorizontalProp(const std::string &name, const Length &depth, const Length &spacing,
                 const Flexibility &compressibility, const Force &preStress, bool temporary);
  explicit HorizontalProp(StreamableInit);
  HorizontalProp(const HorizontalProp &other);
  HorizontalProp &operator=(const HorizontalProp &other);
  ~HorizontalProp() override;

  EngineeringObject *Clone() const override { return new HorizontalProp(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;  // "Horizontal Prop"
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 0; }
  // Within the tolerance of the depth at any x > 0.
  bool IsAt(const Length &x, const Length &y) const override;

  std::string StreamableName() const override { return "HorizontalProp"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, HorizontalProp *&obj);
  static opstream &writePtr(opstream &os, const HorizontalProp *obj) { return EngineeringObject::writePtr(os, obj); }

  // Class version 1: the prop part (its version, then its record).
  class Streamer : public Prop::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Prop::Streamer(obj), prop_(dynamic_cast<HorizontalProp *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    HorizontalProp *prop_;
  };
};

class RakingProp : public Prop {
 public:
  class UI;  // the property sheet with the Stiffness page (ui/propui.h)

  static Angle def_inclination;  // 45 degrees
  static Angle max_inclination;  // 70 degrees

  // Throws InvalidObject ("C'tor", "RakingProp") when the values fail
  // IsValid().
  RakingProp(const std::string &name, const Length &depth, const Angle &inclination, const Length &spacing,
             const Flexibility &compressibility, const Force &preStress, bool temporary);
  explicit RakingProp(StreamableInit);
  RakingProp(const RakingProp &other);
  RakingProp &operator=(const RakingProp &other);
  ~RakingProp() override;

  // Throws InvalidInput ("RakingProp::Inclination", the value in degrees)
  // for an angle that IsValidInclination refuses.
  void Inclination(const Angle &inclination);
  // Above 0 and not above max_inclination in size: -70 to 70 degrees, 0
  // excluded.
  bool IsValidInclination(const Angle &inclination) const;
  // Support::SetProperties first, then the inclination; the first failure
  // throws and stops.
  using Support::SetProperties;
  void SetProperties(const Length &depth, const Angle &inclination, const Length &spacing, bool temporary);

  EngineeringObject *Clone() const override { return new RakingProp(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;  // "Raking Prop"
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 1; }
  // Within the tolerance of the inclined axis at x > 0.
  bool IsAt(const Length &x, const Length &y) const override;
  bool IsValid() const override;
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // The prop's lines, then "Inclination = " the degrees and "°".
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // "Inclination" (8 bytes, degrees) after the support's values; a stored
  // angle that the setter refuses throws.
  using Support::LoadDefaults;
  using Support::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  Angle Inclination() const override { return inclination_; }

  std::string StreamableName() const override { return "RakingProp"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, RakingProp *&obj);
  static opstream &writePtr(opstream &os, const RakingProp *obj) { return EngineeringObject::writePtr(os, obj); }

  // Class version 1: the prop part (its version, then its record) and the
  // inclination as an angle record. An angle the prop refuses is the
  // stream error.
  class Streamer : public Prop::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Prop::Streamer(obj), prop_(dynamic_cast<RakingProp *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    RakingProp *prop_;
  };

 private:
  Angle inclination_;
};

// String ids of proplib.
namespace PropStrings {
enum : unsigned {
  Permanent = 132,
  HorzSpacing = 146,
  PreStress = 147,
  Compressibility = 148,
  Temporary = 149,
  Inclination = 151,
  FamilyName = 600,    // "Prop"
  FamilyPlural = 601,  // "Props"
  HorizontalPropName = 602,
  RakingPropName = 603,
  SpacingMsg = 718,
  InclinationMsg = 719,
  StiffnessMsg = 721,
  InvalidTableObject = 804,
  StiffnessPage = 1003,
  DimensionsPage = 1005,
};
}
