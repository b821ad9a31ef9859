// The retaining wall: the engineering object at the boundary between the
// retained and the excavated side of a stage. A wall has a depth of toe
// (its height below the retained ground at the wall), an upstand above
// that ground, a structural material and, optionally, a soil-structure
// interface of its own (otherwise the design standard's applies). Each
// kind gives its section properties per metre run of wall, in SI base
// units: thickness (m), area (m^2/m, held as a length), second moment of
// area (m^4/m) and section modulus (m^3/m).
//
// Levels are depths below the wall's datum, positive downwards: the top
// of the wall lies at -upstand, the toe at height.
#pragma once

#include <iosfwd>
#include <list>
#include <memory>
#include <string>

#include "engobj.h"
#include "interface.h"
#include "material.h"
#include "quantity.h"

class TDC;
class TBitmap;

class Wall : public EngineeringObject {
 public:
  class Streamer;
  class Painter;
  class UI;
  using Length = Quantity<0, 1, 0>;

  static const Length def_height;   // 5 m
  static const Length min_height;   // 1 m
  static const Length max_height;   // 50 m
  static const Length def_upstand;  // 0 m

  explicit Wall(StreamableInit);
  Wall(const Wall &other);
  Wall &operator=(const Wall &other);
  ~Wall() override;

  // ---- the operations of EngineeringObject
  std::string RegistryName() const override { return "Wall"; }
  std::string FileExtension() const override { return "wall"; }
  std::string DefaultName() const override;
  TBitmap *CreateIconStrip() const override;
  // x from the wall's line, y upwards from the retained ground: true when
  // y <= upstand, -y <= height and |x| < Thickness() / 2.
  bool IsAt(const Length &x, const Length &y) const override;
  bool Contains(const EngineeringObject &) const override { return false; }
  bool Remove(const EngineeringObject &) override { return false; }
  // The depths of the top (-upstand) and of the toe (height).
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool IsValid() const override;
  void PrintDetails(std::ostream &, const OutputParams &) const override {}
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;
  bool CanCopy() const override { return true; }
  // Each kind makes the property sheet of its kind (walllib's ui folder).
  // Name and type, depth of toe, upstand, the kind's size lines, area,
  // inertia, modulus, the material's lines and the interface's.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // "Height" and "Upstand"; a stored value the setter refuses raises its
  // InvalidInput.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // ---- the wall's own virtual operations
  virtual Length Thickness() const = 0;
  virtual Length Area() const = 0;
  virtual Quantity<0, 3, 0> Inertia() const = 0;
  virtual Quantity<0, 2, 0> SectionModulus() const = 0;
  // The wall as a rectangle Thickness() wide from top to bottom (drawing
  // units of DrawingUnits, hundredths of a metre), in the selected pen and
  // brush; and the selection handles round it.
  virtual void DrawSymbol(TDC &dc, int x, int top, int bottom) const;
  virtual void DrawHandles(TDC &dc, int x, int top, int bottom) const;
  // The kind's own dimensions; the last line is left open.
  virtual void PrintSize(std::ostream &os, const OutputParams &params) const = 0;
  // A new material of the kind's default (steel or concrete); the caller
  // owns it. A wall read without a material is given one.
  virtual Material *CreateDefaultMaterial() const = 0;

  // ---- queries
  Length Height() const { return height; }
  Length Upstand() const { return upstand; }
  const Material *GetMaterial() const { return material.get(); }
  Material *GetMaterial() { return material.get(); }
  const SoilStructureInterface *GetInterface() const { return interface_.get(); }
  SoilStructureInterface *GetInterface() { return interface_.get(); }
  bool HasInterface() const { return interface_ != nullptr; }
  Modulus_t YoungsModulus() const;
  Density_t Density() const;
  // Bending stiffness per metre run: E I.
  Quantity<1, 2, -2> EI() const;
  // Flexibility number height^4 / EI (the toe depth alone).
  Quantity<-1, 2, 2> Rho() const;
  static bool IsValidHeight(const Length &h);
  static bool IsValidUpstand(const Length &u);
  // A new wall of the same kind at the height h (checked: InvalidInput
  // "Wall::Height", and then no wall); the caller owns it.
  Wall *CloneWithHeight(const Length &h) const;

  // ---- setters
  // InvalidInput "Wall::Height" or "Wall::Upstand"; the wall unchanged.
  void Height(const Length &h);
  void Upstand(const Length &u);
  // The material's checking setters.
  void YoungsModulus(const Modulus_t &e);
  void Density(const Density_t &d);
  // Take ownership, deleting the former one; a null interface returns the
  // wall to the design standard's, a null material gives the kind's
  // default.
  void SetMaterial(Material *m);
  void SetInterface(SoilStructureInterface *i);

  // The strip of wall icons (bitmap 300); the caller owns it.
  static TBitmap *CreateBitmapStrip(int);

  static ipstream &readPtr(ipstream &is, Wall *&w);
  static ipstream &readRef(ipstream &is, Wall &w);
  static opstream &writePtr(opstream &os, const Wall *w);
  static opstream &writeRef(opstream &os, const Wall &w);

 protected:
  // Stores the values unchecked and owns the material.
  Wall(const std::string &name, const Length &height, const Length &upstand, Material *material);
  // The kind's picture: bitmap 302 + TypeIndex() small; large 318 +
  // TypeIndex() on screens of 256 colours or more, else 312 + TypeIndex().
  TBitmap *KindBitmap(bool large) const;
  // Thickness(), or 0 when the kind cannot give it (a sheet-pile section
  // the database lacks): the stage's drawing and hit test then show the
  // wall as a line instead of stopping at the database's message.
  Length DrawnThickness() const;
  // "label = value unit" of a length, without an end of line.
  static void PrintLength(std::ostream &os, unsigned label, const Length &value, const OutputParams &params);

 private:
  Length height;
  Length upstand;
  std::unique_ptr<Material> material;
  std::unique_ptr<SoilStructureInterface> interface_;
};

// The base part of every wall record, class version 3: the engineering
// object's part, height and upstand (quantity records; raw doubles in
// metres up to version 2), the material by pointer and, from version 2,
// the interface by pointer.
class Wall::Streamer : public EngineeringObject::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : EngineeringObject::Streamer(obj), wall_(dynamic_cast<Wall *>(obj)) {}
  uint32 ClassVersion() const override { return 3; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 protected:
  Wall *wall_;
};

// Draws the walls among the objects of a stage in grey, and the selection
// handles round the focus wall.
class Wall::Painter : public EngineeringObject::Painter {
 public:
  Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
          const EngineeringObject *focus);
  void operator()(const EngineeringObject *obj) override;
};
