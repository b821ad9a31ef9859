// Walls whose section is given directly: the diaphragm wall, a continuous
// concrete wall of one panel width w (a solid rectangle per metre run:
// A = w, I = w^3 / 12, Z = w^2 / 6), and the custom wall, whose thickness,
// area, second moment of area and modulus the user gives. Both are
// concrete unless given another material.
#pragma once

#include "wall.h"

class DiaphragmWall : public Wall {
 public:
  class Streamer;
  class UI;
  static const Length def_width;  // 1.0 m
  static const Length min_width;  // 0.5 m
  static const Length max_width;  // 1.5 m

  // InvalidObject "C'tor" "DiaphragmWall" for a width outside its range.
  DiaphragmWall(const std::string &name, const Length &height, const Length &upstand, const Length &width,
                Material *material);
  explicit DiaphragmWall(StreamableInit i) : Wall(i) {}

  EngineeringObject *Clone() const override { return new DiaphragmWall(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const DiaphragmWall &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(large); }
  int TypeIndex() const override { return 3; }
  bool IsValid() const override;
  using Wall::LoadDefaults;
  using Wall::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  Length Thickness() const override { return width; }
  Length Area() const override { return width; }
  Quantity<0, 3, 0> Inertia() const override;
  Quantity<0, 2, 0> SectionModulus() const override;
  void PrintSize(std::ostream &os, const OutputParams &params) const override;
  Material *CreateDefaultMaterial() const override { return new Concrete; }
  // The sheet of the kind (walllib's ui folder); the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;

  Length Width() const { return width; }
  bool IsValidWidth(const Length &w) const { return min_width <= w && w <= max_width; }
  // InvalidInput "DiaphragmWall::Width".
  void Width(const Length &w);

  std::string StreamableName() const override { return "DiaphragmWall"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  Length width;
};

// Class version 2: the wall's base part, the width (a raw double in metres
// up to version 1).
class DiaphragmWall::Streamer : public Wall::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : Wall::Streamer(obj), diaphragm_(dynamic_cast<DiaphragmWall *>(obj)) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  DiaphragmWall *diaphragm_;
};

// The four values are independent of each other; each must be above 0.
// Defaults: a solid section 0.75 m thick.
class CustomWall : public Wall {
 public:
  class Streamer;
  class UI;
  static const Length def_width;                // 0.75 m
  static const Length def_area;                 // 0.75 m^2/m
  static const Quantity<0, 3, 0> def_inertia;   // 0.75^3 / 12 m^4/m
  static const Quantity<0, 2, 0> def_modulus;   // 0.75^2 / 6 m^3/m

  // InvalidObject "C'tor" "CustomWall" at the first value that is not
  // above 0 (width, area, inertia, modulus).
  CustomWall(const std::string &name, const Length &height, const Length &upstand, const Length &width,
             const Length &area, const Quantity<0, 3, 0> &inertia, const Quantity<0, 2, 0> &modulus,
             Material *material);
  explicit CustomWall(StreamableInit i) : Wall(i) {}

  EngineeringObject *Clone() const override { return new CustomWall(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const CustomWall &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(large); }
  int TypeIndex() const override { return 5; }
  bool IsValid() const override;
  using Wall::LoadDefaults;
  using Wall::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  Length Thickness() const override { return width; }
  Length Area() const override { return area; }
  Quantity<0, 3, 0> Inertia() const override { return inertia; }
  Quantity<0, 2, 0> SectionModulus() const override { return modulus; }
  void PrintSize(std::ostream &os, const OutputParams &params) const override;
  Material *CreateDefaultMaterial() const override { return new Concrete; }
  // The sheet of the kind (walllib's ui folder); the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;

  Length Width() const { return width; }
  static bool IsValidWidth(const Length &w);
  static bool IsValidArea(const Length &a);
  static bool IsValidInertia(const Quantity<0, 3, 0> &i);
  static bool IsValidSectionModulus(const Quantity<0, 2, 0> &z);
  // InvalidInput "CustomWall::Width", "::Area", "::Inertia",
  // "::SectionModulus".
  void Width(const Length &w);
  void Area(const Length &a);
  void Inertia(const Quantity<0, 3, 0> &i);
  void SectionModulus(const Quantity<0, 2, 0> &z);

  std::string StreamableName() const override { return "CustomWall"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  Length width;
  Length area;
  Quantity<0, 3, 0> inertia;
  Quantity<0, 2, 0> modulus;
};

// Class version 3: the wall's base part, width, area, inertia, modulus as
// quantity records. Version 2: the four as raw doubles in SI base units.
// Version 1: width and area as raw doubles, a material by pointer (read
// and dropped: the wall's material is its base part's), then inertia and
// modulus as raw doubles.
class CustomWall::Streamer : public Wall::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : Wall::Streamer(obj), custom_(dynamic_cast<CustomWall *>(obj)) {}
  uint32 ClassVersion() const override { return 3; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  CustomWall *custom_;
};
