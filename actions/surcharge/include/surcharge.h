// Surcharges: design actions on the ground surface of one side of the wall
// that add stress to the soil below them. Surcharge is the base of every
// kind; FiniteSurcharge the base of the kinds of limited extent, which hand
// their stress queries to the distribution method they own.
//
// Stresses are pressures in pascals, positive in compression, and zero at
// and above the surcharge's own level. Depths are below the wall's datum,
// positive downwards. Drawing units are hundredths of a metre with the
// vertical axis upwards (a depth d is drawn at -100 d); hit tests take the
// point back in metres in the same axes.
#pragma once

#include <cmath>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "action.h"
#include "quantity.h"

class SurchargeMethod;

namespace surch {
using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using LineForce = Quantity<1, 0, -2, double>;
using Force = Quantity<1, 1, -2, double>;
}  // namespace surch

class Surcharge : public Action {
 public:
  class UI;  // the property sheet of every surcharge (ui/surchargeui.h)
  static surch::Length def_depth;
  // Width and head length of an arrow of the symbol and the spacing of
  // the arrows; length of an arrow's shaft (drawing units).
  static int symbolSize;
  static int symbolHeight;

  explicit Surcharge(StreamableInit i) : Action(i) {}
  // Throws InvalidObject ("C'tor", "Surcharge") for a negative depth.
  Surcharge(const std::string &name, const surch::Length &depth, Action::Duration duration, Action::Effect effect);
  Surcharge(const Surcharge &other) : Action(other), depth_(other.depth_) {}
  Surcharge &operator=(const Surcharge &other);
  ~Surcharge() override;

  std::string RegistryName() const override { return "Surcharge"; }
  std::string FileExtension() const override { return "surcharge"; }
  std::string DefaultName() const override;
  TBitmap *CreateIconStrip() const override { return CreateBitmapStrip(0); }
  // The same for every kind: the hash of "Surcharge".
  std::uint32_t TypeHash() const override;
  // Whether the point (metres; y upwards) lies in the band of the symbol:
  // depth - symbolHeight/100 <= -y <= depth. Finite kinds add a horizontal
  // test.
  bool IsAt(const surch::Length &x, const surch::Length &y) const override;
  // Appends the depth: the one calculation node of every kind.
  void AddCalculationNodes(std::list<surch::Length> &depths) const override;
  bool IsValid() const override { return IsValidDepth(depth_); }
  // Cursors 1 and 3 of surchargelib.
  ResourceCursor GetDropCursor() const override;
  ResourceCursor GetCopyCursor() const override;
  bool CanCopy() const override { return true; }
  // The action's lines, then "Depth" and "Level" (datum - depth, followed
  // by "OD").
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  using Action::LoadDefaults;
  using Action::SaveDefaults;
  // The value "Depth"; a refused stored value throws InvalidInput.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // The stresses the surcharge adds at a point of its side: depth below
  // the datum, the side's earth-pressure coefficient there, Poisson's
  // ratio of the layer there and the stage's excavation depth.
  virtual surch::Pressure VertStressAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                                       const surch::Length &excavation) const = 0;
  virtual surch::Pressure HorzStressAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                                       const surch::Length &excavation) const = 0;
  // Both stresses at one point, each exactly as the query of its own
  // gives it (the vertical asked first). The finite kinds answer both from
  // one evaluation of the terms their method's two stresses share.
  virtual void StressesAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                          const surch::Length &excavation, surch::Pressure &vertical,
                          surch::Pressure &horizontal) const;

  // Drawing (drawing units). x1 and x2 are the horizontal edges of the
  // side's picture; their order gives the direction away from the wall.
  // The base draws an arrow every size units from the smaller edge while
  // below the greater one.
  virtual void DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const;
  // The selection handles round the band of the symbol.
  virtual void DrawHandles(TDC &dc, int x1, int x2, int size, int height) const;
  // One downward arrow whose point touches the surface at (x, y).
  virtual void DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const;

  void Depth(const surch::Length &depth);
  const surch::Length &Depth() const { return depth_; }
  bool IsValidDepth(const surch::Length &depth) const { return depth.Value() >= 0 && std::isfinite(depth.Value()); }

  // Reads "Size" and "Height" under appKey\Surcharge\Symbol (the key is
  // made when missing). A value of 0 or less, or an absurd one, keeps the
  // size held (the arrows are spaced by it).
  static void InitializeGraphics(const std::string &appKey);
  // Bitmap 300 of surchargelib, the icons of the seven kinds in TypeIndex
  // order; the caller owns it. The argument is not used.
  static TBitmap *CreateBitmapStrip(int);
  // A length as drawing units (DrawingUnits::FromMetres: metres x 100
  // truncated towards zero, held within +-2^30, a non-number 0).
  static int ToDrawingUnits(const surch::Length &length);

  static ipstream &readPtr(ipstream &is, Surcharge *&obj);
  static ipstream &readRef(ipstream &is, Surcharge &obj) {
    EngineeringObject::readRef(is, obj);
    return is;
  }
  static opstream &writePtr(opstream &os, const Surcharge *obj) { return EngineeringObject::writePtr(os, obj); }
  static opstream &writeRef(opstream &os, const Surcharge &obj) { return EngineeringObject::writeRef(os, obj); }

  // The surcharge part of every kind's record: version 2, the action part,
  // the depth (a bare double in versions 0 and 1).
  class Streamer : public Action::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Action::Streamer(obj), surcharge_(dynamic_cast<Surcharge *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    Surcharge *surcharge_;
  };

  // The stage drawing's functor: a light-red pen and brush; draws each
  // surcharge's symbol, and the handles of the focus object.
  class Painter;

 private:
  surch::Length depth_;
};

class Surcharge::Painter : public EngineeringObject::Painter {
 public:
  Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects, const EngineeringObject *focus);
  void operator()(const EngineeringObject *object) override;
};

class FiniteSurcharge : public Surcharge {
 public:
  class UI;  // the sheet of the finite kinds, with the Methods page
  static surch::Ratio def_reflection;
  static surch::Ratio min_reflection;
  static surch::Ratio max_reflection;
  static surch::Length def_interval;
  // The node interval: the largest spacing of the analysis' calculation
  // points whenever a stage holds a finite surcharge. One value for the
  // program.
  static surch::Length interval;

  explicit FiniteSurcharge(StreamableInit i);
  // Takes the method (null: a new HybridElastic); throws InvalidObject
  // ("C'tor", "FiniteSurcharge") for a reflection outside its range or
  // while the node interval is not positive.
  FiniteSurcharge(const std::string &name, const surch::Length &depth, Action::Duration duration,
                  Action::Effect effect, const surch::Ratio &reflection, SurchargeMethod *method);
  // Copies hold a clone of the method, never the same one.
  FiniteSurcharge(const FiniteSurcharge &other);
  FiniteSurcharge &operator=(const FiniteSurcharge &other);
  ~FiniteSurcharge() override;

  bool IsValid() const override;
  // The method's combined answer for the six kinds of this library, whose
  // stress queries are their method's; a class derived from one of them
  // may answer its queries otherwise, and is asked them one by one. With
  // one of the library's methods the answers are remembered per thread,
  // by the bits of every value they depend on, and given again for the
  // same values.
  void StressesAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                  const surch::Length &excavation, surch::Pressure &vertical,
                  surch::Pressure &horizontal) const override;
  // The surcharge lines, the method's line and, when PrintsReflection,
  // the reflection line.
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // Then "Reflection" and "Interval" (which sets the class-wide interval).
  using Surcharge::LoadDefaults;
  using Surcharge::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;

  // The names of the methods that serve this kind, in the order the user
  // is offered them.
  virtual std::vector<std::string> GetAvailableMethods() const { return {}; }
  // Whether the reflection parameter takes part in this kind's elastic
  // stresses, and so is printed with it.
  virtual bool PrintsReflection() const { return true; }

  // Takes ownership of the method and deletes the one held; the method
  // held itself, or null, changes nothing.
  void Method(SurchargeMethod *method);
  SurchargeMethod *Method() const { return method_.get(); }
  void Reflection(const surch::Ratio &reflection);
  const surch::Ratio &Reflection() const { return reflection_; }
  bool IsValidReflection(const surch::Ratio &reflection) const {
    return min_reflection <= reflection && reflection <= max_reflection;
  }
  // A refused interval (0 or less, or not a finite number) throws
  // InvalidInput and leaves the interval as it was.
  static void Interval(const surch::Length &interval);
  static const surch::Length &Interval() { return interval; }
  static bool IsValidInterval(const surch::Length &interval);

  // The finite part of every finite kind's record: version 3, the surcharge
  // part, the method by pointer, the reflection and the class-wide
  // interval.
  class Streamer : public Surcharge::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : Surcharge::Streamer(obj), finite_(dynamic_cast<FiniteSurcharge *>(obj)) {}
    uint32 ClassVersion() const override { return 3; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    FiniteSurcharge *finite_;
  };

 protected:
  // The stresses of every concrete finite kind: its method's answer.
  surch::Pressure MethodVertStress(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                                   const surch::Length &excavation) const;
  surch::Pressure MethodHorzStress(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu,
                                   const surch::Length &excavation) const;

 private:
  std::unique_ptr<SurchargeMethod> method_;
  surch::Ratio reflection_;
};

// The concrete finite kinds' stress queries: forwarded to the method.
#define SURCHARGE_FORWARD_STRESSES                                                                   \
  surch::Pressure VertStressAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu, \
                               const surch::Length &excavation) const override {                    \
    return MethodVertStress(depth, K, nu, excavation);                                               \
  }                                                                                                  \
  surch::Pressure HorzStressAt(const surch::Length &depth, const surch::Ratio &K, const surch::Ratio &nu, \
                               const surch::Length &excavation) const override {                    \
    return MethodHorzStress(depth, K, nu, excavation);                                               \
  }
