// Anchors: ties that hold the wall back at one depth, running down into
// the retained ground (negative x on the stage drawing) at an inclination
// below the horizontal. The simple anchor is the one kind.
//
// The inclination is 0 or more and below 90 degrees: the analysis divides
// the horizontal force by its cosine, so a right angle would ask an
// infinite anchor force. The edit limits it further (max_inclination).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

#include "angle.h"
#include "support.h"

class TDC;
class TRect;

class Anchor : public Support {
 public:
  class UI;  // the property sheet (ui/anchorui.h)

  // Symbol sizes in drawing units: the tendon's horizontal extent (500) and
  // the width of the fixed length (20), half of which is the hit-test
  // tolerance.
  static std::int32_t symbolLength;
  static std::int32_t symbolSize;
  static Angle def_inclination;  // 5 degrees
  static Angle max_inclination;  // 45 degrees, the limit of the edit

  // Throws InvalidObject ("C'tor", "Anchor") when the values fail
  // IsValid(): a depth above the datum, an inclination below 0 or of 90
  // degrees and more among them.
  Anchor(const std::string &name, const Length &depth, const Angle &inclination, const Length &spacing,
         const Flexibility &compressibility, const Force &preStress, bool temporary);
  explicit Anchor(StreamableInit);
  Anchor(const Anchor &other);
  Anchor &operator=(const Anchor &other);
  ~Anchor() override;

  // Throws InvalidInput ("Anchor::Inclination", the value in degrees) for an
  // angle that IsValidInclination refuses.
  void Inclination(const Angle &inclination);
  // 0 degrees or more and below 90.
  bool IsValidInclination(const Angle &inclination) const;
  // Support::SetProperties first; then a refused angle throws InvalidInput
  // with anchorlib's text 839 ("Anchor::SetProperties", the degrees).
  using Support::SetProperties;
  void SetProperties(const Length &depth, const Angle &inclination, const Length &spacing, bool temporary);

  std::string RegistryName() const override { return "Anchor"; }
  std::string FileExtension() const override { return "anchor"; }
  std::string DefaultName() const override;  // "Anchor"
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  bool Contains(const EngineeringObject &) const override { return false; }
  bool Remove(const EngineeringObject &) override { return false; }
  bool IsValid() const override;
  // "Temporary" or "Permanent".
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  ResourceCursor GetDropCursor() const override;  // anchorlib cursor 1
  ResourceCursor GetCopyCursor() const override;  // anchorlib cursor 3
  bool CanCopy() const override { return true; }
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // Depth, level, spacing, inclination, pre-stress, L/EA, temporary flag.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // "Inclination" (8 bytes, degrees) after the support's values.
  using Support::LoadDefaults;
  using Support::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  Angle Inclination() const override { return inclination_; }
  // 0 m or deeper: an anchor is drilled from the retained ground.
  bool IsValidDepth(const Length &depth) const override;

  // The tendon from (x, y) to horizontal distance length behind the wall,
  // and beyond it the fixed length as a capsule of width about size, both
  // inclined by the anchor's angle (drawing units).
  void DrawSymbol(TDC &dc, int x, int y, int size, int length) const;
  // The selection handles round tendon and fixed length.
  void DrawHandles(TDC &dc, int x, int y, int size, int length) const;

  // The family's icon strip (anchorlib bitmap 300); the caller owns it.
  static TBitmap *CreateBitmapStrip(int);
  // Reads "Length" and "Size" from HKEY_LOCAL_MACHINE\base\Anchor\Symbol; a
  // missing value, or one below 1 or above a kilometre, keeps the size.
  static void InitializeGraphics(const std::string &base);

  // Draws anchors in green, with the handles of the focus object.
  class Painter : public EngineeringObject::Painter {
   public:
    Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
            const EngineeringObject *focus);
    void operator()(const EngineeringObject *obj) override;
  };

  static ipstream &readPtr(ipstream &is, Anchor *&obj);
  static opstream &writePtr(opstream &os, const Anchor *obj) { return EngineeringObject::writePtr(os, obj); }
  static ipstream &readRef(ipstream &is, Anchor &obj) { return EngineeringObject::readRef(is, obj); }
  static opstream &writeRef(opstream &os, const Anchor &obj) { return EngineeringObject::writeRef(os, obj); }

  // The anchor part, class version 1: the support part (its version, then
  // its record) and the inclination as an angle record. An angle or a
  // depth the anchor refuses is the stream error.
  class Streamer : public Support::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Support::Streamer(obj), anchor_(dynamic_cast<Anchor *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    Anchor *anchor_;
  };

 protected:
  void Init(const Anchor &other) { inclination_ = other.inclination_; }

 private:
  Angle inclination_;
};

class SimpleAnchor : public Anchor {
 public:
  SimpleAnchor(const std::string &name, const Length &depth, const Angle &inclination, const Length &spacing,
               const Flexibility &compressibility, const Force &preStress, bool temporary);
  explicit SimpleAnchor(StreamableInit);
  SimpleAnchor(const SimpleAnchor &other);
  SimpleAnchor &operator=(const SimpleAnchor &other);
  ~SimpleAnchor() override;

  EngineeringObject *Clone() const override { return new SimpleAnchor(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;  // "Anchor"
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 0; }
  // Within the tolerance of the inclined axis at x < 0.
  bool IsAt(const Length &x, const Length &y) const override;

  std::string StreamableName() const override { return "SimpleAnchor"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, SimpleAnchor *&obj);
  static opstream &writePtr(opstream &os, const SimpleAnchor *obj) { return EngineeringObject::writePtr(os, obj); }

  // Class version 1: the anchor part (its version, then its record).
  class Streamer : public Anchor::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Anchor::Streamer(obj), anchor_(dynamic_cast<SimpleAnchor *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    SimpleAnchor *anchor_;
  };
};

// String ids of anchorlib.
namespace AnchorStrings {
enum : unsigned {
  Permanent = 132,
  HorzSpacing = 146,
  PreStress = 147,
  Compressibility = 148,
  Temporary = 149,
  Inclination = 151,
  FamilyName = 600,    // "Anchor"
  FamilyPlural = 601,  // "Anchors"
  SpacingMsg = 718,
  InclinationMsg = 719,
  InvalidTableObject = 804,
  InclinationInput = 839,
  DimensionsPage = 1005,
};
}
