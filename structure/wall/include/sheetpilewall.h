// The steel sheet-pile wall: its section properties are those of the
// sheet-pile section it owns (looked up in the section database the first
// time they are needed; the database's Exception passes through). Without
// a section every property is zero.
#pragma once

#include <memory>

#include "sheetpilesection.h"
#include "wall.h"

class SheetPileWall : public Wall {
 public:
  class Streamer;
  class UI;

  // A null material gives a new Steel; the wall owns section (which may be
  // null) and material. Nothing is checked.
  SheetPileWall(const std::string &name, const Length &height, const Length &upstand, SheetPileSection *section,
                Material *material);
  explicit SheetPileWall(StreamableInit i) : Wall(i) {}
  SheetPileWall(const SheetPileWall &other);
  SheetPileWall &operator=(const SheetPileWall &other);
  ~SheetPileWall() override;

  EngineeringObject *Clone() const override { return new SheetPileWall(*this); }
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const SheetPileWall &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(large); }
  int TypeIndex() const override { return 0; }
  Length Thickness() const override;
  Length Area() const override;
  Quantity<0, 3, 0> Inertia() const override;
  Quantity<0, 2, 0> SectionModulus() const override;
  // "Sheet pile section = <name>", or "= none" without a section.
  void PrintSize(std::ostream &os, const OutputParams &params) const override;
  Material *CreateDefaultMaterial() const override { return new Steel; }
  // The sheet of the kind (walllib's ui folder); the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;

  // Takes ownership, deleting the former section (null allowed).
  void SetPileSection(SheetPileSection *section) { section_.reset(section); }
  const SheetPileSection *Section() const { return section_.get(); }

  std::string StreamableName() const override { return "SheetPileWall"; }
  static TStreamer *Build(TStreamableBase *obj);

 private:
  std::unique_ptr<SheetPileSection> section_;
};

// Class version 1: the wall's base part, then the section by pointer.
class SheetPileWall::Streamer : public Wall::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : Wall::Streamer(obj), sheet_(dynamic_cast<SheetPileWall *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  SheetPileWall *sheet_;
};
