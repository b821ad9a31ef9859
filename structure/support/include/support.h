// The support: the abstract engineering object from which props and
// anchors derive. It holds what the analysis reads of every support (its
// depth below the wall's datum, its horizontal spacing along the wall, its
// compressibility L/EA, its pre-stress per support and whether it is
// temporary), with the inclination as a virtual operation; and the parts
// that props and anchors share: their printed lines, their printed table
// and the tolerance of their hit tests.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <list>
#include <string>

#include "angle.h"
#include "engobj.h"
#include "quantity.h"

class TModule;

class Support : public EngineeringObject {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Flexibility = Quantity<-1, 0, 2, double>;  // L/EA, m/N
  using ForcePerLength = Quantity<1, 0, -2, double>;  // EA/L, N/m
  using Force = Quantity<1, 1, -2, double>;         // per support, N

  // Class data. A compressibility below rigidity_threshold is a rigid
  // support, whose stiffness has no finite value.
  static Flexibility rigidity_threshold;   // 1e-12 m/N
  static Flexibility def_compressibility;  // 1e-8 m/N (EA/L = 100 MN/m)
  static Length def_depth;                 // 1 m
  static Length def_horz_spacing;          // 1 m: force per support = force per metre

  // Throws InvalidObject ("C'tor", "Support") when the values fail the
  // support's own validity rules.
  Support(const std::string &name, const Length &depth, const Length &spacing, const Flexibility &compressibility,
          const Force &preStress, bool temporary);
  explicit Support(StreamableInit);
  Support(const Support &other);
  Support &operator=(const Support &other);
  ~Support() override;

  Length Depth() const { return depth_; }
  Length Spacing() const { return spacing_; }
  Flexibility Compressibility() const { return compressibility_; }
  Force PreStress() const { return preStress_; }
  bool IsTemporary() const { return temporary_; }
  bool IsPermanent() const { return !temporary_; }
  // Compressibility below rigidity_threshold.
  bool IsRigid() const;
  // EA/L, the reciprocal of the compressibility. A rigid support throws
  // Exception (supportlib string 800) rather than answer 1/0.
  ForcePerLength Stiffness() const;

  // Each checks every value first and stores only when all pass; a refused
  // value throws InvalidInput naming the field ("Support::Depth",
  // "Support::HorzSpacing", "Support::Compressibility",
  // "Support::PreStress") with the value in SI base units.
  void SetProperties(const Length &depth, const Length &spacing, bool temporary);
  void SetStructuralProperties(const Flexibility &compressibility, const Force &preStress);

  // ---- engineering-object operations
  // Appends the depth.
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool IsValid() const override;
  // Values "Depth", "HorzSpacing", "Compressibility", "PreStress" (8-byte
  // numbers in SI base units) and "Temporary" (a 1-byte flag) under the
  // family's key; a missing value gives the class default, a stored value
  // that a setter refuses throws its InvalidInput.
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // ---- the support's own operations
  // That of a horizontal support: 0 degrees.
  virtual Angle Inclination() const;
  // Every finite depth (negative ones too: above the datum).
  virtual bool IsValidDepth(const Length &depth) const;
  // Finite and above zero.
  virtual bool IsValidHorzSpacing(const Length &spacing) const;
  // Every finite pre-stress.
  virtual bool IsValidPreStress(const Force &preStress) const;
  // Finite and zero or more (zero: a rigid support).
  virtual bool IsValidCompressibility(const Flexibility &compressibility) const;

  // ---- shared by props and anchors
  // Half the symbol size (drawing units, halved towards zero) in metres:
  // the distance within which a hit test finds a support.
  static Length HitTolerance(std::int32_t symbolSize);
  // The printed lines after the engineering object's, labels from the
  // family's string table (module): "Depth", "Level" (datum - depth, then
  // "OD"), "Horizontal spacing", the inclination when given, "Pre-stress",
  // "L/EA", and "Temporary" or "Permanent" alone on its line.
  void PrintSupportLines(std::ostream &os, const OutputParams &params, const TModule &module,
                         const Angle *inclination) const;
  // "Inclination = " the angle in degrees followed by "°", end of line.
  static void PrintInclinationLine(std::ostream &os, const TModule &module, const Angle &inclination);
  // "Temporary" or "Permanent", with no end of line.
  void PrintTemporary(std::ostream &os, const TModule &module) const;

  // ---- streams
  static ipstream &readPtr(ipstream &is, Support *&obj);
  static opstream &writePtr(opstream &os, const Support *obj) { return EngineeringObject::writePtr(os, obj); }
  static ipstream &readRef(ipstream &is, Support &obj) { return EngineeringObject::readRef(is, obj); }
  static opstream &writeRef(opstream &os, const Support &obj) { return EngineeringObject::writeRef(os, obj); }

  // The record of the support part, class version 1: the engineering-object
  // part (its version, then its record), depth, spacing, compressibility
  // and pre-stress as quantity records, the temporary flag as a 4-byte
  // word (1 temporary, 0 permanent). A record with a non-finite value, a
  // spacing of 0 or less, a negative compressibility or another flag word
  // is the stream error.
  class Streamer : public EngineeringObject::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : EngineeringObject::Streamer(obj), support_(dynamic_cast<Support *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;
    Support *GetObject() const { return support_; }

   private:
    Support *support_;
  };

 protected:
  void Init(const Support &other);
  // The checks of SetProperties and SetStructuralProperties, by this
  // class's virtual rules; throw the setters' InvalidInput.
  void CheckProperties(const Length &depth, const Length &spacing) const;
  void CheckStructuralProperties(const Flexibility &compressibility, const Force &preStress) const;

 private:
  Length depth_;
  Length spacing_;
  Flexibility compressibility_;
  Force preStress_;
  bool temporary_ = true;
};

// String ids of supportlib.
namespace SupportStrings {
enum : unsigned {
  FamilyName = 600,   // "Support"
  FamilyPlural = 601, // "Supports"
  RigidStiffness = 800,
};
}
