// Boreholes: the soil column of one side of the wall, an ordered list of
// layers stacked from the top down, each layer's top where the one above
// ends. The borehole does not own its layers (the document does): two
// boreholes may share a layer, and one borehole holds a layer at most
// once.
//
// Depths here are lengths measured down from the top of the first layer,
// the running sum of the thicknesses; the borehole keeps none of its own.
#pragma once

#include <iosfwd>
#include <list>
#include <string>

#include "engobj.h"
#include "factory.h"
#include "functor.h"
#include "quantity.h"

class Layer;
class Soil;

class Borehole : public EngineeringObject {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Pressure = Quantity<1, -1, -2, double>;
  using Iterator = std::list<Layer *>::iterator;

  class Painter;
  class Streamer;
  class UI;  // the property sheet (ui/boreholeui.h)

  // Adds up the layers' thicknesses from the top; true once the bottom
  // reached lies at or below the depth asked for, within boundaryTolerance
  // (so that 0.7 m + 0.1 m ends at 0.8 m).
  class LayerIsAtDepth : public UnaryFunctor<const Layer *, bool> {
   public:
    explicit LayerIsAtDepth(const Length &depth) : depth_(depth) {}
    bool operator()(const Layer *layer) override;

   private:
    Length depth_;
    Length bottom_{0.0};
  };
  // How far apart two depths may lie and still be one boundary: sums of
  // decimal thicknesses are not exact in binary.
  static constexpr double boundaryTolerance = 1e-9;  // m

  class LayerNameIs : public UnaryFunctor<const Layer *, bool> {
   public:
    explicit LayerNameIs(const std::string &name) : name_(name) {}
    bool operator()(const Layer *layer) override;

   private:
    std::string name_;
  };

  explicit Borehole(const std::string &name);
  explicit Borehole(StreamableInit);
  Borehole(const Borehole &other);
  Borehole &operator=(const Borehole &other);
  ~Borehole() override;

  // ---- engineering object slots
  EngineeringObject *Clone() const override { return new Borehole(*this); }
  // Another class is the bad-cast error, and this borehole stays as it was.
  void Copy(const EngineeringObject &other) override;
  std::string RegistryName() const override { return "Borehole"; }
  std::string FileExtension() const override { return "borehole"; }
  std::string Type() const override;
  std::string DefaultName() const override { return Type(); }
  std::string StreamableName() const override { return "Borehole"; }
  TBitmap *CreateBitmap(bool large) const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(); }
  int TypeIndex() const override { return 0; }
  // Hit test with the top at y = 0 and y pointing up.
  bool IsAt(const Length &x, const Length &y) const override;
  // A layer: whether it is in the list; a soil: whether a layer holds it.
  bool Contains(const EngineeringObject &other) const override;
  // A layer: removes it; a soil: clears it from every layer holding it.
  bool Remove(const EngineeringObject &other) override;
  // The depth of the top of every layer (not the bottom of the last).
  void AddCalculationNodes(std::list<Length> &depths) const override;
  // At least one layer.
  bool IsValid() const override;
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;
  bool CanCopy() const override { return false; }
  // A new Borehole::UI; the caller owns it.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;

  // The rectangle from (0, 0) to (window extent width, -bottom), with the
  // selected pen and brush; r and the depth are not used.
  virtual void DrawSymbol(TDC &dc, const TRect &r, const Length &depth) const;
  // The selection handles round (r.left, 0, r.right, -bottom).
  void DrawHandles(TDC &dc, const TRect &r, const Length &depth) const;

  static TBitmap *CreateBitmapStrip();

  // ---- the list
  // False, and nothing changes, when the layer is already held (or null).
  bool Insert(Iterator &position, Layer *layer);
  // At the end: Insert before end().
  bool AddLayer(Layer *layer);
  // At the top for a depth at or above 0; else directly below the layer
  // at the depth, or at the bottom when no layer lies there.
  bool InsertAtDepth(Layer *layer, const Length &depth);
  bool MoveUp(Layer *layer);
  bool MoveDown(Layer *layer);
  void Clear() { layers_.clear(); }
  void TransformLayers(UnaryFunctor<Layer *, Layer *> &f);

  // ---- queries
  bool IsEmpty() const { return layers_.empty(); }
  const std::list<Layer *> &Layers() const { return layers_; }
  bool Contains(const Layer &layer) const;
  bool Contains(const Soil &soil) const;
  void ForEachLayer(UnaryFunctor<const Layer *, void> &f) const;
  Layer *FindLayerIf(UnaryFunctor<const Layer *, bool> &f) const;
  Layer *FindLayerNamed(const std::string &name) const;
  // The first layer whose bottom lies at or below the depth (a boundary
  // belongs to the upper layer; 0 or less: the first); null below the
  // column.
  Layer *FindLayerAtDepth(const Length &depth) const;
  Length DepthToBottom() const;
  // The depth of the layer's top; HUGE_VAL m when it is not held.
  Length DepthOfLayer(const Layer &layer) const;
  // The depth below which the ground is rigid: the top of the first rigid
  // layer at or below the depth, the depth itself inside a rigid layer,
  // HUGE_VAL m when no rigid layer lies at or below it.
  Length DepthToRigidLayer(const Length &depth) const;
  // The mean undrained strength between two depths (trapezoidal, exact for
  // strengths linear within each layer). InvalidInput when top >= bottom;
  // Exception when no layer in the interval has undrained strength.
  Pressure AverageUndrainedStrengthBetween(const Length &top, const Length &bottom) const;

  static ipstream &readPtr(ipstream &is, Borehole *&borehole);
  static ipstream &readRef(ipstream &is, Borehole &borehole);
  static opstream &writePtr(opstream &os, const Borehole *borehole);
  static opstream &writeRef(opstream &os, const Borehole &borehole);

 protected:
  void Init(const Borehole &other);

 private:
  friend class Streamer;
  std::list<Layer *> layers_;
};

// Record (class version 1): the base part, the number of layers (32-bit
// word) and each layer's pointer from the top down. A count beyond what
// the record holds, a null layer, a layer held twice or an object of
// another class is a stream error; the layers (and their soils) that the
// failed record brought are deleted.
class Borehole::Streamer : public EngineeringObject::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : EngineeringObject::Streamer(obj), borehole_(dynamic_cast<Borehole *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void Write(opstream &os) const override;
  void *Read(ipstream &is, uint32 version) const override;

 private:
  Borehole *borehole_;
};

// Paints a borehole's layers from depth 0 down (Layer::Painter), then its
// handles when it has the focus. Anything but a borehole is skipped.
class Borehole::Painter : public EngineeringObject::Painter {
 public:
  Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
          const EngineeringObject *focus);
  void operator()(const EngineeringObject *obj) override;
};

// The borehole family's factory in the stockyard: named "Boreholes", with
// no prototypes of its own (the application appends one borehole with an
// empty name and no layers).
class BoreholeFactory : public Factory {
 public:
  BoreholeFactory();
  // Bitmap 401, 20x20.
  TBitmap *CreateBitmap() const override;
  TBitmap *CreateIconStrip() const override { return Borehole::CreateBitmapStrip(); }
  bool Contains(const EngineeringObject *obj) const override {
    return dynamic_cast<const Borehole *>(obj) != nullptr;
  }
};
