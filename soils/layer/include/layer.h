// Layers: one stratum of a soil column, a thickness of one soil (shared,
// never owned) with its dip, overconsolidation ratio, a rigid flag, the
// state assumed for a tension crack, and optionally its own limiting and
// at-rest earth pressure coefficient methods (owned; null: the design
// standard's apply). DrainedLayer takes any soil, UndrainedLayer only a
// cohesive one.
//
// The queries of the earth pressure analysis answer for the layer's soil
// and give zero for a layer without one. Drawing is in logical units of
// one centimetre with y pointing up: a depth d lies at y = -100 d.
#pragma once

#include <iosfwd>
#include <string>

#include "angle.h"
#include "engobj.h"
#include "factory.h"
#include "quantity.h"

class Soil;
class LimitingCoeffs;
class AtRestCoeffs;
class TBrush;

class Layer : public EngineeringObject {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Ratio = Quantity<0, 0, 0, double>;
  using Weight_t = Quantity<1, -2, -2, double>;
  using Pressure = Quantity<1, -1, -2, double>;

  enum CrackState : std::int32_t { None = 0, Dry = 1, Wet = 2, Flooded = 3 };

  static const Length def_thickness;
  static const Angle def_dip;
  static const Angle max_dip;
  static const Ratio def_OCR;
  static const Ratio min_OCR;
  static const int def_crack;
  static const bool def_is_rigid;

  class Painter;
  class Streamer;
  class UI;  // the property sheet (ui/layerui.h)

  // Rigid false, crack flooded, no coefficient methods; InvalidObject
  // ("C'tor", "Layer") when the values are out of range. The soil is not
  // tested against IsValidSoil here.
  Layer(const std::string &name, const Length &thickness, const Angle &dip, const Ratio &OCR, const Soil *soil);
  explicit Layer(StreamableInit);
  // The copy shares the soil and holds clones of the methods.
  Layer(const Layer &other);
  Layer &operator=(const Layer &other);
  ~Layer() override;

  // ---- engineering object slots
  std::string RegistryName() const override { return "Layer"; }
  std::string FileExtension() const override { return "layer"; }
  std::string DefaultName() const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(); }
  // Hit test with the layer's top at y = 0 and y pointing up.
  bool IsAt(const Length &x, const Length &y) const override;
  bool Contains(const EngineeringObject &other) const override;
  bool Remove(const EngineeringObject &other) override;
  bool IsValid() const override;
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;
  bool CanCopy() const override { return false; }
  // A new Layer::UI; the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // A stored tension crack outside 0 to 3 reads as 3 (flooded).
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // ---- the layer's own slots
  // The soil's Poisson's ratio; Exception "<name> does not have a soil
  // specified" without a soil.
  virtual Ratio PoissonsRatio() const;
  virtual TBrush *CreateDrainBrush() const = 0;
  virtual bool IsValidSoil(const Soil *soil) const { return soil != nullptr; }
  // The layer's rectangle from its top at the depth, with the selected pen
  // and brush, and the drainage triangle in its top-left corner.
  virtual void DrawSymbol(TDC &dc, const TRect &r, const Length &depth) const;

  // The icon strip of the two kinds (bitmap 300); the caller owns it.
  static TBitmap *CreateBitmapStrip();

  // ---- setters (InvalidInput naming "Layer::<setter>"; unchanged on failure)
  void Thickness(const Length &t);
  void Dip(const Angle &dip);
  void OCR(const Ratio &ocr);
  // Exception "Attempting to set invalid soil in layer: <name>" when the
  // kind refuses the soil (null included).
  void SetSoil(const Soil *soil);
  // The layer without a soil (what Remove of its soil does).
  void ClearSoil() { soil_ = nullptr; }
  // Take ownership; the method held before is deleted; null returns the
  // layer to the design standard's method.
  void SetLimitingCoeffs(LimitingCoeffs *coeffs);
  void SetAtRestCoeffs(AtRestCoeffs *coeffs);
  void SetRigid(bool rigid) { rigid_ = rigid; }
  // A state outside None to Flooded is refused (InvalidInput).
  void SetCrack(CrackState crack);

  bool IsValidThickness(const Length &t) const { return t.Value() > 0; }
  bool IsValidDip(const Angle &dip) const { return dip >= -max_dip && dip <= max_dip; }
  bool IsValidOCR(const Ratio &ocr) const { return ocr >= min_OCR; }
  static bool IsValidCrack(int crack) { return crack >= None && crack <= Flooded; }

  // ---- getters
  Length Thickness() const { return thickness_; }
  const Angle &Dip() const { return dip_; }
  Ratio OCR() const { return ocr_; }
  const Soil *GetSoil() const { return soil_; }
  bool HasSoil() const { return soil_ != nullptr; }
  bool IsRigid() const { return rigid_; }
  CrackState Crack() const { return crack_; }
  int TensionCrack() const { return static_cast<int>(crack_); }
  LimitingCoeffs *GetLimitingCoeffs() const { return limiting_; }
  AtRestCoeffs *GetAtRestCoeffs() const { return atRest_; }
  bool HasLimitingCoeffs() const { return limiting_ != nullptr; }

  // ---- the analysis's queries; zero without a soil
  Weight_t DryWeight() const;
  Weight_t WetWeight() const;
  const Angle &Friction() const;
  // The soil's cohesion when the soil has an effective cohesion, else 0 Pa
  // (a fissured clay, a granular class or a cohesive state without c'
  // keeps its value, but the analysis must not use it).
  Pressure Cohesion() const;
  // A cohesive soil's strength at the depth below the datum (its
  // exception passes through); 0 Pa for any other soil or none.
  Pressure StrengthAt(const Length &depth) const;

  // Paints the selection handles around r; the depth is not used.
  void DrawHandles(TDC &dc, const TRect &r, const Length &depth) const;

  // A length in drawing units: metres x 100, truncated toward zero.
  static int Units(const Length &l);

  static ipstream &readPtr(ipstream &is, Layer *&layer);
  static ipstream &readRef(ipstream &is, Layer &layer);
  static opstream &writePtr(opstream &os, const Layer *layer);
  static opstream &writeRef(opstream &os, const Layer &layer);

  // Whether the last stream read of this layer brought its soil as a new
  // object, which then belongs to the reader (cleared on copying).
  bool SoilReadNew() const { return soilReadNew_; }

 protected:
  void Init(const Layer &other);
  [[noreturn]] void ThrowInvalidSoil() const;

 private:
  friend class Streamer;
  Length thickness_;
  const Soil *soil_ = nullptr;
  Angle dip_;
  Ratio ocr_;
  bool rigid_ = false;
  CrackState crack_ = Flooded;
  LimitingCoeffs *limiting_ = nullptr;
  AtRestCoeffs *atRest_ = nullptr;
  bool soilReadNew_ = false;
};

// Record (class version 3) of both kinds: the base part, thickness (a
// quantity record), the soil (pointer), dip (Angle record), OCR (quantity
// record), rigid and crack (32-bit words), the limiting and the at-rest
// method (pointers). Versions 1 and 2 hold thickness and OCR as bare
// doubles; version 0 has no methods. A crack outside 0 to 3 reads as 3;
// a number that is not finite, or an object of another class, is a stream
// error naming the field.
class Layer::Streamer : public EngineeringObject::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : EngineeringObject::Streamer(obj), layer_(dynamic_cast<Layer *>(obj)) {}
  uint32 ClassVersion() const override { return 3; }
  void Write(opstream &os) const override;
  void *Read(ipstream &is, uint32 version) const override;

 private:
  Layer *layer_;
};

// Paints a column of layers from depth 0 down, each filled with its soil's
// pattern; handles round the focus layer's top-left square, or round every
// layer of the focus soil.
class Layer::Painter : public EngineeringObject::Painter {
 public:
  Painter(TDC &dc, const TRect &rect, const Length &depth, const std::list<EngineeringObject *> &selection,
          const EngineeringObject *focus);
  void operator()(const EngineeringObject *obj) override;
  Length Depth() const { return depth_; }

 private:
  Length depth_;
};

class DrainedLayer : public Layer {
 public:
  DrainedLayer(const std::string &name, const Length &thickness, const Angle &dip, const Ratio &OCR, Soil *soil)
      : Layer(name, thickness, dip, OCR, soil) {}
  DrainedLayer(const DrainedLayer &) = default;
  explicit DrainedLayer(StreamableInit i) : Layer(i) {}
  DrainedLayer &operator=(const DrainedLayer &) = default;

  EngineeringObject *Clone() const override { return new DrainedLayer(*this); }
  // Another kind is the bad-cast error, and this layer stays as it was.
  void Copy(const EngineeringObject &other) override { Layer::operator=(dynamic_cast<const DrainedLayer &>(other)); }
  std::string Type() const override;
  std::string StreamableName() const override { return "DrainedLayer"; }
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 0; }
  TBrush *CreateDrainBrush() const override;

  static ipstream &readPtr(ipstream &is, DrainedLayer *&layer);
};

class UndrainedLayer : public Layer {
 public:
  UndrainedLayer(const std::string &name, const Length &thickness, const Angle &dip, const Ratio &OCR, Soil *soil)
      : Layer(name, thickness, dip, OCR, soil) {}
  UndrainedLayer(const UndrainedLayer &) = default;
  explicit UndrainedLayer(StreamableInit i) : Layer(i) {}
  UndrainedLayer &operator=(const UndrainedLayer &) = default;

  EngineeringObject *Clone() const override { return new UndrainedLayer(*this); }
  void Copy(const EngineeringObject &other) override {
    Layer::operator=(dynamic_cast<const UndrainedLayer &>(other));
  }
  std::string Type() const override;
  std::string StreamableName() const override { return "UndrainedLayer"; }
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 1; }
  TBrush *CreateDrainBrush() const override;
  // Only a cohesive soil.
  bool IsValidSoil(const Soil *soil) const override;
  // 0.5, but still only with a soil.
  Ratio PoissonsRatio() const override;

  static ipstream &readPtr(ipstream &is, UndrainedLayer *&layer);
};

// The layer family's factory in the stockyard: named "Layers".
class LayerFactory : public Factory {
 public:
  LayerFactory();
  TBitmap *CreateBitmap() const override;
  TBitmap *CreateIconStrip() const override { return Layer::CreateBitmapStrip(); }
  bool Contains(const EngineeringObject *obj) const override { return dynamic_cast<const Layer *>(obj) != nullptr; }
};
