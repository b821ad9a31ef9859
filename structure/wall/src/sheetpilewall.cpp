/*
 * A wall whose stiffness comes from the sheet pile section it owns: size, area, inertia and
 * modulus are passed on from it, and the rest is left to Wall. The section may be absent, and the
 * methods here allow for that. Copies clone it, so two walls do not share one.
 */
#include "sheetpilewall.h"

#include <ostream>

#include "streaming.h"
#include "walldll.h"

namespace {
const TStreamableClass registration("SheetPileWall", &SheetPileWall::Build);
}

SheetPileWall::SheetPileWall(const std::string &name, const Length &height, const Length &upstand,
                             SheetPileSection *section, Material *material)
    : Wall(name, height, upstand, material ? material : new Steel), section_(section) {}

SheetPileWall::SheetPileWall(const SheetPileWall &other)
    : Wall(other), section_(other.section_ ? other.section_->Clone() : nullptr) {}

SheetPileWall &SheetPileWall::operator=(const SheetPileWall &other) {
  if (this == &other) return *this;
  // Cloned before anything is assigned, so a failing clone leaves this wall unchanged.
  std::unique_ptr<SheetPileSection> s(other.section_ ? other.section_->Clone() : nullptr);
  Wall::operator=(other);
  section_ = std::move(s);
  return *this;
}

SheetPileWall::~SheetPileWall() = default;

std::string SheetPileWall::Type() const { return WallString(WallStrings::SheetPileWallName); }

// The thickness is the section's height H, not its plate thickness T. These getters can throw when
// the section is not in the database; without a section they return zero.
Wall::Length SheetPileWall::Thickness() const { return section_ ? section_->H() : Length(0.0); }
Wall::Length SheetPileWall::Area() const { return section_ ? section_->Area() : Length(0.0); }
Quantity<0, 3, 0> SheetPileWall::Inertia() const { return section_ ? section_->Inertia() : Quantity<0, 3, 0>(0.0); }
Quantity<0, 2, 0> SheetPileWall::SectionModulus() const {
  return section_ ? section_->Modulus() : Quantity<0, 2, 0>(0.0);
}

void SheetPileWall::PrintSize(std::ostream &os, const OutputParams &) const {
  os << WallString(WallStrings::SheetPileSectionLabel) << " = "
     << (section_ ? section_->Name() : WallString(WallStrings::NoneText));
}

TStreamer *SheetPileWall::Build(TStreamableBase *obj) { return BuildStreamer<SheetPileWall>(obj); }

void SheetPileWall::Streamer::Write(opstream &os) const {
  WriteBaseObject<Wall>(sheet_, os);
  SheetPileSection::writePtr(os, sheet_->section_.get());
}

void *SheetPileWall::Streamer::Read(ipstream &is, uint32) const {
  if (!sheet_) is.Fail("record of another class read as a sheet pile wall");
  ReadBaseObject<Wall>(sheet_, is);
  // reset takes ownership of the section read and deletes the previous one.
  sheet_->section_.reset(ReadOwnedOrCopy<SheetPileSection>(is, "SheetPileSection"));
  return sheet_;
}
