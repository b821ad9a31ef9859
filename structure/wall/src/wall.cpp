/*
 * Holds what the wall kinds have in common: height below and upstand above the origin, an owned
 * material and an owned soil interface. Derived classes supply thickness, area, inertia and
 * section modulus, from which the stiffness, the printout and the hit test here are worked out.
 * Height and upstand pass the same range checks in the setters and in the stream reader. A null
 * interface is a valid state with its own printed text, while a missing material is replaced by a
 * default when a setter or the reader meets it.
 */
#include "wall.h"

#include <ostream>
#include <string>

#include "exceptions.h"
#include "materialdll.h"
#include "quantityuihelper.h"
#include "regvalue.h"
#include "streaming.h"
#include "walldll.h"

namespace {

template <class Q>
void PrintLine(std::ostream &os, unsigned label, const Q &value, const Q &unit) {
  os << WallString(label) << " = " << value.ConvertTo(unit) << '\n';
}

}  // namespace

using Length = Wall::Length;

const Length Wall::def_height(5.0);
// The error text in Streamer::Read repeats the limits 1 m and 50 m in words, so change both
// together.
const Length Wall::min_height(1.0);
const Length Wall::max_height(50.0);
const Length Wall::def_upstand(0.0);

// Takes ownership of the material. Nothing is range-checked here; IsValid tells whether height and
// upstand are acceptable.
Wall::Wall(const std::string &name, const Length &height_, const Length &upstand_, Material *material_)
    : EngineeringObject(name), height(height_), upstand(upstand_), material(material_) {}

Wall::Wall(StreamableInit i) : EngineeringObject(i) {}

// Material and interface are cloned, so changing the stiffness of a copy does not touch the
// original.
Wall::Wall(const Wall &other)
    : EngineeringObject(other),
      height(other.height),
      upstand(other.upstand),
      material(other.material ? other.material->Clone() : nullptr),
      interface_(other.interface_ ? other.interface_->Clone() : nullptr) {}

Wall &Wall::operator=(const Wall &other) {
  if (this == &other) return *this;
  // The clones first, so that a failure leaves this wall as it was.
  std::unique_ptr<Material> m(other.material ? other.material->Clone() : nullptr);
  std::unique_ptr<SoilStructureInterface> i(other.interface_ ? other.interface_->Clone() : nullptr);
  EngineeringObject::operator=(other);
  height = other.height;
  upstand = other.upstand;
  material = std::move(m);
  interface_ = std::move(i);
  return *this;
}

Wall::~Wall() = default;

std::string Wall::DefaultName() const { return WallString(WallStrings::FamilyName); }

TBitmap *Wall::CreateIconStrip() const { return CreateBitmapStrip(0); }

// x is measured from the centre line and y upwards, so the wall spans -height to upstand. Top and
// toe count as inside, the faces do not: with height 5, upstand 1 and thickness 0.8, the point
// (0.3, -5) is a hit and (0.5, 0) is not. A thickness of zero gives no hit.
bool Wall::IsAt(const Length &x, const Length &y) const {
  return y <= upstand && -y <= height && x.Abs() < DrawnThickness() / 2;
}

// A sheet pile thickness may need a database look-up that throws. Zero is returned instead, so
// that IsAt simply finds no hit.
Length Wall::DrawnThickness() const {
  try {
    return Thickness();
  } catch (const Exception &) {
    return Length(0.0);
  }
}

void Wall::AddCalculationNodes(std::list<Length> &depths) const {
  // Depths count downwards here, opposite to y in IsAt: upstand 1 and height 5 give -1 and 5.
  depths.push_back(-upstand);
  depths.push_back(height);
}

bool Wall::IsValid() const {
  return EngineeringObject::IsValid() && IsValidHeight(height) && IsValidUpstand(upstand);
}

ResourceCursor Wall::GetDropCursor() const { return {WallDLL::Instance(), 1}; }
ResourceCursor Wall::GetCopyCursor() const { return {WallDLL::Instance(), 3}; }

void Wall::PrintLength(std::ostream &os, unsigned label, const Length &value, const OutputParams &params) {
  os << WallString(label) << " = " << InOutputUnits(value, params.si);
}

void Wall::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  PrintLength(os, WallStrings::DepthOfToeLabel, height, params);
  os << '\n';
  PrintLength(os, WallStrings::UpstandLabel, upstand, params);
  os << '\n';
  PrintSize(os, params);
  os << '\n';
  PrintLine(os, WallStrings::AreaLabel, Area(), AreaPerLengthUIHelper(params.si).OutputUnits());
  PrintLine(os, WallStrings::InertiaLabel, Inertia(), SecondMomentOfAreaPerLengthUIHelper(params.si).OutputUnits());
  PrintLine(os, WallStrings::ModulusLabel, SectionModulus(), MomentOfAreaPerLengthUIHelper(params.si).OutputUnits());
  os << MaterialString(MaterialStrings::MaterialHeading) << ":\n";
  if (material) material->PrintProperties(os, params);
  os << WallString(WallStrings::InterfaceLabel) << ":\n";
  if (interface_)
    interface_->Print(os, params);
  else
    os << WallString(WallStrings::AsSpecifiedText) << '\n';
}

void Wall::LoadDefaults(const TRegKey &key) {
  EngineeringObject::LoadDefaults(key);
  // The setters refuse a stored value out of range by throwing. The value names must match those
  // in the two save methods below.
  Height(RegQuantity<Length>(key, "Height", def_height).Get());
  Upstand(RegQuantity<Length>(key, "Upstand", def_upstand).Get());
}

void Wall::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Length>(key, "Height", def_height).Set(height);
  RegQuantity<Length>(key, "Upstand", def_upstand).Set(upstand);
}

void Wall::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  // Writes the constants, not this wall's values.
  RegQuantity<Length>(key, "Height", def_height).Set(def_height);
  RegQuantity<Length>(key, "Upstand", def_upstand).Set(def_upstand);
}

// Without a material the result is zero, and so is EI.
Modulus_t Wall::YoungsModulus() const { return material ? material->YoungsModulus() : Modulus_t(0.0); }

Density_t Wall::Density() const { return material ? material->Density() : Density_t(0.0); }

Quantity<1, 2, -2> Wall::EI() const { return YoungsModulus() * Inertia(); }

// Height to the fourth power over EI, a flexibility number. With height 5 m and EI 2.5e9 it is 625
// / 2.5e9 = 2.5e-7. It needs a non-zero EI, so a material and a section with stiffness must be
// present.
Quantity<-1, 2, 2> Wall::Rho() const { return square(square(height)) / EI(); }

// Both limits are allowed; NaN fails the comparisons.
bool Wall::IsValidHeight(const Length &h) { return min_height <= h && h <= max_height; }

// Zero is allowed and there is no upper limit, so infinity has to be excluded separately.
bool Wall::IsValidUpstand(const Length &u) { return u >= Length(0.0) && std::isfinite(u.Value()); }

Wall *Wall::CloneWithHeight(const Length &h) const {
  // The smart pointer deletes the clone if Height throws on a value out of range. On success the
  // caller owns the result.
  std::unique_ptr<Wall> clone(static_cast<Wall *>(Clone()));
  clone->Height(h);
  return clone.release();
}

void Wall::Height(const Length &h) {
  if (!IsValidHeight(h)) throw InvalidInput("Wall::Height", h.Value());
  height = h;
}

void Wall::Upstand(const Length &u) {
  if (!IsValidUpstand(u)) throw InvalidInput("Wall::Upstand", u.Value());
  upstand = u;
}

void Wall::YoungsModulus(const Modulus_t &e) {
  // Lets the setter work on a wall without material; Density below does the same.
  if (!material) material.reset(CreateDefaultMaterial());
  material->YoungsModulus(e);
}

void Wall::Density(const Density_t &d) {
  if (!material) material.reset(CreateDefaultMaterial());
  material->Density(d);
}

// Takes ownership and deletes the previous material. Null asks for the default material, so the
// wall has one afterwards.
void Wall::SetMaterial(Material *m) { material.reset(m ? m : CreateDefaultMaterial()); }

// Takes ownership as well, but null is kept and prints as the "as specified" text.
void Wall::SetInterface(SoilStructureInterface *i) { interface_.reset(i); }

ipstream &Wall::readPtr(ipstream &is, Wall *&w) {
  w = nullptr;
  w = ReadTypedPointer<Wall>(is, "Wall");
  return is;
}

ipstream &Wall::readRef(ipstream &is, Wall &w) {
  TStreamableBase *p = &w;
  is.readObject(p);
  return is;
}

opstream &Wall::writePtr(opstream &os, const Wall *w) {
  os.writeObjectPointer(w);
  return os;
}

opstream &Wall::writeRef(opstream &os, const Wall &w) {
  os.writeObject(&w);
  return os;
}

void Wall::Streamer::Write(opstream &os) const {
  WriteBaseObject<EngineeringObject>(wall_, os);
  Length::writeRef(os, wall_->height);
  Length::writeRef(os, wall_->upstand);
  // Material before interface: the reader takes them back in this order.
  Material::writePtr(os, wall_->material.get());
  SoilStructureInterface::writePtr(os, wall_->interface_.get());
}

void *Wall::Streamer::Read(ipstream &is, uint32 version) const {
  if (!wall_) is.Fail("record of another class read as a wall");
  ReadBaseObject<EngineeringObject>(wall_, is);
  if (version >= 3) {
    Length::readRef(is, wall_->height);
    Length::readRef(is, wall_->upstand);
  } else {
    // Before version 3 both lengths were bare doubles, in metres.
    wall_->height = Length(is.readDouble());
    wall_->upstand = Length(is.readDouble());
  }
  // The setters' ranges: a record that holds a wall the property sheet
  // could not make is refused rather than calculated.
  if (!IsValidHeight(wall_->height))
    is.Fail("Wall: depth of toe " + std::to_string(wall_->height.Value()) + " m is outside 1 m to 50 m");
  if (!IsValidUpstand(wall_->upstand))
    is.Fail("Wall: upstand " + std::to_string(wall_->upstand.Value()) + " m is negative or not finite");
  wall_->material.reset(ReadOwnedOrCopy<Material>(is, "Material"));
  // Version 1 records hold no interface, so nothing may be read for them; the wall is left without
  // one.
  wall_->interface_.reset(version >= 2 ? ReadOwnedOrCopy<SoilStructureInterface>(is, "SoilStructureInterface")
                                       : nullptr);
  // A damaged record without a material: the kind's default, rather than a
  // wall that fails at its first stiffness.
  if (!wall_->material) wall_->material.reset(wall_->CreateDefaultMaterial());
  return wall_;
}
