/*
 * Implements two kinds of wall on top of Wall: one whose stiffness follows from its panel width,
 * and one whose width, area, inertia and modulus are set independently. Wall handles the name,
 * height, upstand, material and interface; the code here adds the section values, and the registry
 * and stream methods call their Wall counterpart first. Values are checked in the constructors, in
 * the setters and again after a stream read, because the readers write the fields directly. Write
 * and Read of a class must keep the same field order, and Read also accepts older layouts, chosen
 * by version.
 */
#include "diaphragmwall.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "exceptions.h"
#include "regvalue.h"
#include "streaming.h"
#include "walldll.h"

namespace {

// The quoted name is the key under which the stream library finds Build, so it has to stay the
// same for records already written to remain readable.
const TStreamableClass diaphragmRegistration("DiaphragmWall", &DiaphragmWall::Build);
const TStreamableClass customRegistration("CustomWall", &CustomWall::Build);

using Length = Wall::Length;
using Inertia_t = Quantity<0, 3, 0>;
using Modulus3_t = Quantity<0, 2, 0>;

// NaN fails the first comparison; infinity passes it and is stopped by isfinite.
bool Positive(double v) { return v > 0 && std::isfinite(v); }

}  // namespace

const Length DiaphragmWall::def_width(1.0);
const Length DiaphragmWall::min_width(0.5);
const Length DiaphragmWall::max_width(1.5);
const Length CustomWall::def_width(0.75);
const Length CustomWall::def_area(0.75);
// A solid rectangle 0.75 m thick, per metre run: 0.75 cubed / 12 is about 0.0352 m3, and the
// modulus below is 0.75 squared / 6 = 0.09375 m2. Both agree with def_width, so change the four
// defaults together.
const Inertia_t CustomWall::def_inertia(0.75 * 0.75 * 0.75 / 12);
const Modulus3_t CustomWall::def_modulus(0.75 * 0.75 / 6);

// DiaphragmWall

DiaphragmWall::DiaphragmWall(const std::string &name, const Length &height, const Length &upstand,
                             const Length &width_, Material *material)
    : Wall(name, height, upstand, material ? material : new Concrete), width(width_) {
  // Runs after the Wall base has taken the material, so when this throws the base destructor frees
  // it and the caller must not.
  if (!IsValidWidth(width)) throw InvalidObject("C'tor", "DiaphragmWall");
}

std::string DiaphragmWall::Type() const { return WallString(WallStrings::DiaphragmWallName); }

bool DiaphragmWall::IsValid() const { return Wall::IsValid() && IsValidWidth(width); }

// Second moment of a solid rectangle per metre run of wall, hence m3 rather than m4. A width of
// 1.0 m gives about 0.0833.
Inertia_t DiaphragmWall::Inertia() const {
  const double w = width.Value();
  return Inertia_t(w * w * w / 12);
}

// Equals Inertia() divided by half the width: 1.0 m gives about 0.167 m2.
Modulus3_t DiaphragmWall::SectionModulus() const {
  const double w = width.Value();
  return Modulus3_t(w * w / 6);
}

void DiaphragmWall::PrintSize(std::ostream &os, const OutputParams &params) const {
  PrintLength(os, WallStrings::WidthLabel, width, params);
}

void DiaphragmWall::Width(const Length &w) {
  if (!IsValidWidth(w)) throw InvalidInput("DiaphragmWall::Width", w.Value());
  width = w;
}

void DiaphragmWall::LoadDefaults(const TRegKey &key) {
  Wall::LoadDefaults(key);
  // Goes through the setter, so a stored width out of range throws InvalidInput instead of
  // entering the wall.
  Width(RegQuantity<Length>(key, "PanelWidth", def_width).Get());
}

void DiaphragmWall::SaveDefaults(const TRegKey &key) const {
  Wall::SaveDefaults(key);
  RegQuantity<Length>(key, "PanelWidth", def_width).Set(width);
}

void DiaphragmWall::SaveFactoryDefaults(const TRegKey &key) const {
  Wall::SaveFactoryDefaults(key);
  // Stores the constant, whatever width this object has at the moment.
  RegQuantity<Length>(key, "PanelWidth", def_width).Set(def_width);
}

TStreamer *DiaphragmWall::Build(TStreamableBase *obj) { return BuildStreamer<DiaphragmWall>(obj); }

void DiaphragmWall::Streamer::Write(opstream &os) const {
  WriteBaseObject<Wall>(diaphragm_, os);
  Length::writeRef(os, diaphragm_->width);
}

void *DiaphragmWall::Streamer::Read(ipstream &is, uint32 version) const {
  // The code below dereferences the pointer, so it relies on Fail not returning.
  if (!diaphragm_) is.Fail("record of another class read as a diaphragm wall");
  ReadBaseObject<Wall>(diaphragm_, is);
  // Records before version 2 hold the width as a bare double in metres instead of a Length record.
  if (version >= 2)
    Length::readRef(is, diaphragm_->width);
  else
    diaphragm_->width = Length(is.readDouble());
  // The limits are spelled out in the message text as well, so a change to min_width or max_width
  // has to be made there too.
  if (!diaphragm_->IsValidWidth(diaphragm_->width))
    is.Fail("DiaphragmWall: panel width " + std::to_string(diaphragm_->width.Value()) + " m is outside 0.5 m to 1.5 m");
  return diaphragm_;
}

// CustomWall

CustomWall::CustomWall(const std::string &name, const Length &height, const Length &upstand, const Length &width_,
                       const Length &area_, const Inertia_t &inertia_, const Modulus3_t &modulus_,
                       Material *material)
    : Wall(name, height, upstand, material ? material : new Concrete),
      width(width_),
      area(area_),
      inertia(inertia_),
      modulus(modulus_) {
  // Each value is checked on its own and none against another: a width of 0.6 with an inertia of
  // 0.05 is accepted.
  if (!IsValidWidth(width) || !IsValidArea(area) || !IsValidInertia(inertia) || !IsValidSectionModulus(modulus))
    throw InvalidObject("C'tor", "CustomWall");
}

std::string CustomWall::Type() const { return WallString(WallStrings::CustomWallName); }

bool CustomWall::IsValid() const {
  return Wall::IsValid() && IsValidWidth(width) && IsValidArea(area) && IsValidInertia(inertia) &&
         IsValidSectionModulus(modulus);
}

bool CustomWall::IsValidWidth(const Length &w) { return Positive(w.Value()); }
bool CustomWall::IsValidArea(const Length &a) { return Positive(a.Value()); }
bool CustomWall::IsValidInertia(const Inertia_t &i) { return Positive(i.Value()); }
bool CustomWall::IsValidSectionModulus(const Modulus3_t &z) { return Positive(z.Value()); }

// Changes the width alone. Area, inertia and modulus keep their values, unlike the diaphragm wall,
// where they follow the width.
void CustomWall::Width(const Length &w) {
  if (!IsValidWidth(w)) throw InvalidInput("CustomWall::Width", w.Value());
  width = w;
}

void CustomWall::Area(const Length &a) {
  if (!IsValidArea(a)) throw InvalidInput("CustomWall::Area", a.Value());
  area = a;
}

void CustomWall::Inertia(const Inertia_t &i) {
  if (!IsValidInertia(i)) throw InvalidInput("CustomWall::Inertia", i.Value());
  inertia = i;
}

void CustomWall::SectionModulus(const Modulus3_t &z) {
  if (!IsValidSectionModulus(z)) throw InvalidInput("CustomWall::SectionModulus", z.Value());
  modulus = z;
}

void CustomWall::PrintSize(std::ostream &os, const OutputParams &params) const {
  PrintLength(os, WallStrings::WidthLabel, width, params);
}

// The setters check each value in turn, so a refused one throws and the values after it keep what
// they had.
void CustomWall::LoadDefaults(const TRegKey &key) {
  Wall::LoadDefaults(key);
  Width(RegQuantity<Length>(key, "CustomWidth", def_width).Get());
  Area(RegQuantity<Length>(key, "CustomArea", def_area).Get());
  Inertia(RegQuantity<Inertia_t>(key, "CustomInertia", def_inertia).Get());
  SectionModulus(RegQuantity<Modulus3_t>(key, "CustomSectionModulus", def_modulus).Get());
}

void CustomWall::SaveDefaults(const TRegKey &key) const {
  Wall::SaveDefaults(key);
  RegQuantity<Length>(key, "CustomWidth", def_width).Set(width);
  RegQuantity<Length>(key, "CustomArea", def_area).Set(area);
  RegQuantity<Inertia_t>(key, "CustomInertia", def_inertia).Set(inertia);
  RegQuantity<Modulus3_t>(key, "CustomSectionModulus", def_modulus).Set(modulus);
}

void CustomWall::SaveFactoryDefaults(const TRegKey &key) const {
  Wall::SaveFactoryDefaults(key);
  RegQuantity<Length>(key, "CustomWidth", def_width).Set(def_width);
  RegQuantity<Length>(key, "CustomArea", def_area).Set(def_area);
  RegQuantity<Inertia_t>(key, "CustomInertia", def_inertia).Set(def_inertia);
  RegQuantity<Modulus3_t>(key, "CustomSectionModulus", def_modulus).Set(def_modulus);
}

TStreamer *CustomWall::Build(TStreamableBase *obj) { return BuildStreamer<CustomWall>(obj); }

void CustomWall::Streamer::Write(opstream &os) const {
  WriteBaseObject<Wall>(custom_, os);
  Length::writeRef(os, custom_->width);
  Length::writeRef(os, custom_->area);
  Inertia_t::writeRef(os, custom_->inertia);
  Modulus3_t::writeRef(os, custom_->modulus);
}

void *CustomWall::Streamer::Read(ipstream &is, uint32 version) const {
  if (!custom_) is.Fail("record of another class read as a custom wall");
  ReadBaseObject<Wall>(custom_, is);
  // From version 3 the values are Quantity records; before that they are bare doubles in the same
  // order.
  if (version >= 3) {
    Length::readRef(is, custom_->width);
    Length::readRef(is, custom_->area);
    Inertia_t::readRef(is, custom_->inertia);
    Modulus3_t::readRef(is, custom_->modulus);
  } else {
    custom_->width = Length(is.readDouble());
    custom_->area = Length(is.readDouble());
    // The old material sits between area and inertia. It must be read to move the stream past it,
    // or the next two doubles would come from its bytes. It is then deleted, and the material from
    // the Wall record stays in use.
    if (version <= 1) {
      // The first generation kept a material of its own here.
      std::unique_ptr<Material> dropped(ReadOwnedOrCopy<Material>(is, "Material"));
    }
    custom_->inertia = Inertia_t(is.readDouble());
    custom_->modulus = Modulus3_t(is.readDouble());
  }
  if (!IsValidWidth(custom_->width)) is.Fail("CustomWall: width is not a positive finite number");
  if (!IsValidArea(custom_->area)) is.Fail("CustomWall: area is not a positive finite number");
  if (!IsValidInertia(custom_->inertia)) is.Fail("CustomWall: moment of inertia is not a positive finite number");
  if (!IsValidSectionModulus(custom_->modulus))
    is.Fail("CustomWall: section modulus is not a positive finite number");
  return custom_;
}
