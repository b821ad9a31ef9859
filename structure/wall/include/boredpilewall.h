// Walls of bored concrete piles of one diameter D at one centre-to-centre
// spacing s: the secant pile wall (the piles overlap, s < D), the
// contiguous pile wall (the piles touch or stand apart) and the king post
// wall (widely spaced piles that carry steel posts). Thickness D, section
// modulus I / (D/2); each kind gives its area and second moment of area
// per metre run and the spacings it accepts for a diameter.
#pragma once

#include <string>

#include "wall.h"

class BoredPileWall : public Wall {
 public:
  class Streamer;
  class UI;

  static const Length def_diameter;  // 1.05 m
  static const Length min_diameter;  // 0.15 m
  static const Length max_diameter;  // 2.1 m

  explicit BoredPileWall(StreamableInit i) : Wall(i) {}
  BoredPileWall(const BoredPileWall &) = default;
  BoredPileWall &operator=(const BoredPileWall &) = default;
  ~BoredPileWall() override;

  bool IsValid() const override;
  Length Thickness() const override { return diameter; }
  Quantity<0, 2, 0> SectionModulus() const override;
  // "Diameter = ..." and "Spacing = ..." (the last line left open).
  void PrintSize(std::ostream &os, const OutputParams &params) const override;
  Material *CreateDefaultMaterial() const override { return new Concrete; }
  // One sheet for the secant, contiguous and king post walls.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;

  // The least and the greatest spacing of piles of diameter D.
  virtual Length MinSpacing(const Length &D) const = 0;
  virtual Length MaxSpacing(const Length &D) const = 0;

  Length Diameter() const { return diameter; }
  Length Spacing() const { return spacing; }
  bool IsValidDiameter(const Length &d) const;
  // Within the spacings of the wall's current diameter, both bounds allowed.
  bool IsValidSpacing(const Length &s) const { return IsValidSpacing(s, diameter); }
  bool IsValidSpacing(const Length &s, const Length &d) const;
  // Sets both: InvalidInput from message 826 (diameter) or 827 (spacing,
  // against the new diameter) with the place "BoredPileWall::Size"; on
  // either failure nothing changes.
  void Size(const Length &d, const Length &s);

  std::string StreamableName() const override = 0;

 protected:
  BoredPileWall(const std::string &name, const Length &height, const Length &upstand, const Length &diameter,
                const Length &spacing, Material *material);
  // Throws InvalidObject "C'tor" with the class name when the spacing does
  // not suit the diameter.
  void CheckSpacing(const char *className) const;
  // LoadDefaults of a kind: the wall's values, then the kind's spacing
  // and diameter, applied with Size.
  void LoadSize(const TRegKey &key, const char *diameterName, const Length &defDiameter, const char *spacingName,
                const Length &defSpacing);
  void SaveSize(const TRegKey &key, const char *diameterName, const Length &d, const char *spacingName,
                const Length &s) const;

 private:
  Length diameter;
  Length spacing;
};

// The record of the bored-pile walls, class version 2: the wall's base
// part, diameter and spacing as quantity records (raw doubles in metres up
// to version 1). The secant and contiguous walls write exactly this.
class BoredPileWall::Streamer : public Wall::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : Wall::Streamer(obj), bored_(dynamic_cast<BoredPileWall *>(obj)) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  BoredPileWall *bored_;
};

// Secant piles: A = D^2 (pi - theta + sin theta) / (4 s) and
// I = D^4 (6 pi - 6 theta + 8 sin theta - sin 2 theta) / (384 s), with
// theta = 2 arccos(s / D) the angle that each overlap's chord subtends at a
// pile's centre: a circle less the two segments shared with its
// neighbours, per spacing. Spacing 0.1 m to D.
class SecantPileWall : public BoredPileWall {
 public:
  static const Length min_spacing;  // 0.1 m
  static const Length def_spacing;  // 0.9 m

  SecantPileWall(const std::string &name, const Length &height, const Length &upstand, const Length &diameter,
                 const Length &spacing, Material *material);
  explicit SecantPileWall(StreamableInit i) : BoredPileWall(i) {}

  EngineeringObject *Clone() const override { return new SecantPileWall(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const SecantPileWall &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(large); }
  int TypeIndex() const override { return 2; }
  // Exception 924 when the spacing exceeds the diameter.
  Length Area() const override;
  Quantity<0, 3, 0> Inertia() const override;
  Length MinSpacing(const Length &) const override { return min_spacing; }
  Length MaxSpacing(const Length &D) const override { return D; }
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using Wall::LoadDefaults;
  using Wall::SaveDefaults;

  std::string StreamableName() const override { return "SecantPileWall"; }
  static TStreamer *Build(TStreamableBase *obj);
};

// One full circular pile per spacing: A = pi D^2 / (4 s), I = pi D^4 / (64 s).
// Spacing D to 4.5 D.
class ContiguousPileWall : public BoredPileWall {
 public:
  static const Length def_spacing;  // 1.2 m

  ContiguousPileWall(const std::string &name, const Length &height, const Length &upstand, const Length &diameter,
                     const Length &spacing, Material *material);
  explicit ContiguousPileWall(StreamableInit i) : BoredPileWall(i) {}

  EngineeringObject *Clone() const override { return new ContiguousPileWall(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const ContiguousPileWall &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(large); }
  int TypeIndex() const override { return 1; }
  Length Area() const override;
  Quantity<0, 3, 0> Inertia() const override;
  Length MinSpacing(const Length &D) const override { return D; }
  Length MaxSpacing(const Length &D) const override { return D * 4.5; }
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using Wall::LoadDefaults;
  using Wall::SaveDefaults;

  std::string StreamableName() const override { return "ContiguousPileWall"; }
  static TStreamer *Build(TStreamableBase *obj);
};

// Full circular piles, 4.5 D to 10 m apart, with steel posts whose section
// name and steel travel with the wall (no property uses them).
class KingPostWall : public BoredPileWall {
 public:
  class Streamer;
  static const Length def_diameter;  // 0.6 m
  static const Length def_spacing;   // 3.0 m
  static const Length max_spacing;   // 10 m

  KingPostWall(const std::string &name, const Length &height, const Length &upstand, const Length &diameter,
               const Length &spacing, Material *material);
  explicit KingPostWall(StreamableInit i) : BoredPileWall(i) {}

  EngineeringObject *Clone() const override { return new KingPostWall(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const KingPostWall &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(large); }
  int TypeIndex() const override { return 4; }
  Length Area() const override;
  Quantity<0, 3, 0> Inertia() const override;
  Length MinSpacing(const Length &D) const override { return D * 4.5; }
  Length MaxSpacing(const Length &) const override { return max_spacing; }
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using Wall::LoadDefaults;
  using Wall::SaveDefaults;

  const std::string &Section() const { return post_section; }
  void Section(const std::string &name) { post_section = name; }
  const Steel &PostSteel() const { return post_steel; }

  std::string StreamableName() const override { return "KingPostWall"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  std::string post_section = "Unknown";
  Steel post_steel;
};

// Class version 1: the bored-pile part as a base object, the post section
// name and the post steel as an embedded record.
class KingPostWall::Streamer : public BoredPileWall::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : BoredPileWall::Streamer(obj), king_(dynamic_cast<KingPostWall *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  KingPostWall *king_;
};
