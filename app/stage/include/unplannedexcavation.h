// The unplanned excavation (overdig): the excavation a calculation analyses
// in place of the stage's own. It keeps a copy of the planned excavation as
// its own excavation part, remembers the planned object (not owned) and
// owns a clone of it made deeper by what the design standard requires.
// Depth, type, picture, hit test and calculation nodes are the deepened
// clone's.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "excavation.h"

class DesignStandard;

class UnplannedExcavation : public Excavation {
 public:
  class Streamer;

  // The deepened clone: the planned depth plus
  // standard.UnplannedExcavation(height).
  UnplannedExcavation(const Excavation &planned, const DesignStandard &standard, const Length &height);
  explicit UnplannedExcavation(StreamableInit);
  // A clone of the other's deepened excavation of its own.
  UnplannedExcavation(const UnplannedExcavation &other);
  UnplannedExcavation &operator=(const UnplannedExcavation &other);
  ~UnplannedExcavation() override;

  EngineeringObject *Clone() const override { return new UnplannedExcavation(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string RegistryName() const override { return "Excavation"; }
  std::string FileExtension() const override { return "excavation"; }
  std::string Type() const override;
  std::string StreamableName() const override { return "UnplannedExcavation"; }
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override;
  bool IsAt(const Length &x, const Length &y) const override;
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool CanCopy() const override { return true; }
  // No sheet: an internal error.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // The planned excavation's lines, "...from which we have the unplanned
  // excavation:", then the deepened excavation's lines.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  Length Depth() const override;
  Angle Beta() const override { return Angle(0); }
  void DrawSymbol(TDC &dc, int right) const override;
  void DrawHandles(TDC &dc, int right) const override;

  const Excavation *GetPlannedExcavation() const { return planned_; }
  const Excavation *GetDeepenedExcavation() const { return deepened_; }

  static ipstream &readPtr(ipstream &is, UnplannedExcavation *&obj);
  static ipstream &readRef(ipstream &is, UnplannedExcavation &obj);
  static opstream &writePtr(opstream &os, const UnplannedExcavation *obj);
  static opstream &writeRef(opstream &os, const UnplannedExcavation &obj);

 private:
  friend class Streamer;
  const Excavation *planned_ = nullptr;
  // The planned excavation when the stream reader made it: no one else
  // owns it then.
  std::shared_ptr<const Excavation> readPlanned_;
  Excavation *deepened_ = nullptr;
};

// Record (class version 1): the excavation part (version word 2 and its
// body), then the planned and the deepened excavation as pointer records.
class UnplannedExcavation::Streamer : public Excavation::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : Excavation::Streamer(obj), unplanned_(dynamic_cast<UnplannedExcavation *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  std::string StreamableName() const override { return "UnplannedExcavation"; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  UnplannedExcavation *unplanned_;
};
