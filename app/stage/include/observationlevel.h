// The observation level: a depth of interest on a construction stage,
// drawn as a purple dashed line across the section and handed to the
// calculations as a node, so that results are worked out at that depth.
// Any finite depth is accepted, above the datum too.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "engobj.h"
#include "quantity.h"

class ObservationLevel : public EngineeringObject {
 public:
  using Length = Quantity<0, 1, 0, double>;
  class Streamer;
  class Painter;
  class UI;  // the property sheet, with the stage's user interface

  static const Length def_depth;      // 0 m
  static std::int32_t symbolSize;     // drawing units; 20

  // InvalidObject ("C'tor", "ObservationLevel") for a depth refused.
  ObservationLevel(const std::string &name, const Length &depth);
  explicit ObservationLevel(StreamableInit);
  ObservationLevel(const ObservationLevel &other);
  ObservationLevel &operator=(const ObservationLevel &other);
  ~ObservationLevel() override;

  EngineeringObject *Clone() const override { return new ObservationLevel(*this); }
  // The source must be an observation level (std::bad_cast otherwise).
  void Copy(const EngineeringObject &other) override;
  std::string RegistryName() const override { return "ObservationLevel"; }
  std::string FileExtension() const override { return "observation"; }
  // "Observation Level".
  std::string Type() const override;
  std::string DefaultName() const override { return Type(); }
  std::string StreamableName() const override { return "ObservationLevel"; }
  TBitmap *CreateBitmap(bool large) const override;
  TBitmap *CreateIconStrip() const override;
  int TypeIndex() const override { return 0; }
  // |-y - depth| below symbolSize drawing units; x is not looked at.
  bool IsAt(const Length &x, const Length &y) const override;
  // The depth.
  void AddCalculationNodes(std::list<Length> &depths) const override;
  bool IsValid() const override;
  // "Depth = 3 m", without an end of line.
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  bool CanCopy() const override { return true; }
  // The level's property dialog (ui/observationlevelui.cpp); the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // "Depth", 8 bytes in metres; def_depth when absent.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  Length Depth() const { return depth_; }
  // InvalidInput ("ObservationLevel::Depth", metres) for a depth refused;
  // the level unchanged.
  void Depth(const Length &depth);
  // Finite depths only: a NaN or infinite depth would be a calculation
  // node that breaks the ordering of nodes.
  static bool IsValidDepth(const Length &depth);

  // A line from left to right at the level's depth (drawing units).
  void DrawSymbol(TDC &dc, int left, int right) const;
  // Selection handles round left..right, symbolSize above and below.
  void DrawHandles(TDC &dc, int left, int right) const;

  // Reads "SymbolSize" under HKEY_LOCAL_MACHINE\base\ObservationLevel\Symbol;
  // a missing, zero or negative value keeps the current size.
  static void InitializeGraphics(const std::string &base);

  static ipstream &readPtr(ipstream &is, ObservationLevel *&obj);
  static ipstream &readRef(ipstream &is, ObservationLevel &obj);
  static opstream &writePtr(opstream &os, const ObservationLevel *obj);
  static opstream &writeRef(opstream &os, const ObservationLevel &obj);

 private:
  Length depth_;
};

// Record (class version 1): the engineering-object part, then the depth
// as a length record. A depth that is not finite is a stream error.
class ObservationLevel::Streamer : public EngineeringObject::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : EngineeringObject::Streamer(obj), level_(dynamic_cast<ObservationLevel *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  std::string StreamableName() const override { return "ObservationLevel"; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  ObservationLevel *level_;
};

// Purple dashed pen and purple brush; draws every observation level across
// the whole drawing rectangle, and the handles of the focus object.
class ObservationLevel::Painter : public EngineeringObject::Painter {
 public:
  Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
          const EngineeringObject *focus);
  void operator()(const EngineeringObject *object) override;
};
