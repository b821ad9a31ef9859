// Point and area surcharges: a single force, and a pressure over a
// rectangle, each placed by its distance from the wall and its offset
// along the wall from the section of interest. Their stresses come from
// the method they own.
#pragma once

#include "surcharge.h"

// Keeps only what is particular to a single force: its size and two distances. The depth lives in
// Surcharge, the method and the reflection in FiniteSurcharge, so copying, streaming and printing
// a whole object takes all three levels.
class PointSurcharge : public FiniteSurcharge {
 public:
  class UI;  // its property sheet (ui/surchargeui.h)
  Sheet *CreateUI(const surch::Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // Shared by the whole program and not const, so a change here reaches whatever reads the
  // defaults afterwards.
  static surch::Force def_magnitude;
  static surch::Length def_offset;
  static surch::Length def_offset_along;

  // Passes the tag up and gives the three fields no values of its own; it makes the blank object
  // that a stream read then fills.
  explicit PointSurcharge(StreamableInit i) : FiniteSurcharge(i) {}
  // Throws InvalidObject ("C'tor", "PointSurcharge") for a refused field.
  PointSurcharge(const std::string &name, const surch::Force &magnitude, const surch::Length &depth,
                 const surch::Length &offset, const surch::Length &offsetAlong, Action::Duration duration,
                 Action::Effect effect, const surch::Ratio &reflection, SurchargeMethod *method);
  // The base copies first and clones the method, so the two objects never share one; Init then
  // adds the fields of this class.
  PointSurcharge(const PointSurcharge &other) : FiniteSurcharge(other) { Init(other); }
  PointSurcharge &operator=(const PointSurcharge &other);
  ~PointSurcharge() override;

  // A deep copy made with new, which the caller must delete. A class derived from this one has to
  // override it, or its clones are cut down to a plain PointSurcharge.
  EngineeringObject *Clone() const override { return new PointSurcharge(*this); }
  // The cast is to a reference, so an object of another kind throws std::bad_cast before any field
  // has changed.
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const PointSurcharge &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  // Also the place of this kind in the icon strip, which is laid out in TypeIndex order;
  // renumbering means rearranging the bitmap too.
  int TypeIndex() const override { return 6; }
  // |(|x| - offset)| < symbolSize / 100 m, and in the band.
  bool IsAt(const surch::Length &x, const surch::Length &y) const override;
  bool IsValid() const override;
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // Then "PointMagnitude" (N), "Offset" and "OffsetAlong".
  using FiniteSurcharge::LoadDefaults;
  using FiniteSurcharge::SaveDefaults;
  // An override hides every base overload of the same name, which is why the using declarations
  // above bring them back.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }
  std::vector<std::string> GetAvailableMethods() const override;
  // Expands to the overrides of VertStressAt and HorzStressAt, both pure in Surcharge; without it
  // the class stays abstract and Clone does not compile. StressesAt is not part of it and comes
  // from FiniteSurcharge.
  SURCHARGE_FORWARD_STRESSES
  void DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const override;
  void DrawHandles(TDC &dc, int x1, int x2, int size, int height) const override;
  void DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const override;

  void Magnitude(const surch::Force &magnitude);
  const surch::Force &Magnitude() const { return magnitude_; }
  void Offset(const surch::Length &offset);
  const surch::Length &Offset() const { return offset_; }
  void OffsetAlong(const surch::Length &offsetAlong);
  const surch::Length &OffsetAlong() const { return offsetAlong_; }
  // Zero is refused. A NaN already fails the comparison, while positive infinity passes it and is
  // stopped by isfinite.
  bool IsValidMagnitude(const surch::Force &m) const { return m.Value() > 0 && std::isfinite(m.Value()); }
  // Zero is allowed here, unlike for the magnitude: the force may stand right at the wall.
  bool IsValidOffset(const surch::Length &x) const { return x.Value() >= 0 && std::isfinite(x.Value()); }
  bool IsValidOffsetAlong(const surch::Length &y) const { return y.Value() >= 0 && std::isfinite(y.Value()); }

  // The stream identifies the class by this text, so it has to stay as it is for saved files to be
  // readable, even if the class is renamed.
  std::string StreamableName() const override { return "PointSurcharge"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, PointSurcharge *&obj);
  static ipstream &readRef(ipstream &is, PointSurcharge &obj) { return Surcharge::readRef(is, obj); }
  static opstream &writePtr(opstream &os, const PointSurcharge *obj) { return Surcharge::writePtr(os, obj); }
  static opstream &writeRef(opstream &os, const PointSurcharge &obj) { return Surcharge::writeRef(os, obj); }

  // Version 2: the finite part, the force, the offset, the offset along.
  // Version 1: the old action magnitude and two bare doubles.
  class Streamer : public FiniteSurcharge::Streamer {
   public:
    // Each streamer level keeps its own typed pointer to the same object. This is a pointer cast,
    // so an object of another kind gives null and no exception.
    explicit Streamer(TStreamableBase *obj)
        : FiniteSurcharge::Streamer(obj), point_(dynamic_cast<PointSurcharge *>(obj)) {}
    // Stored with the record and handed back to Read as its version. Raise it whenever the layout
    // changes, and keep the earlier layouts readable.
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    // The fields carry no names in the stream, so their order here has to match the order in which
    // Read takes them.
    void Write(opstream &os) const override;

   private:
    // Refers to the object being streamed; the streamer does not own it.
    PointSurcharge *point_;
  };

 protected:
  // Copies this class's fields only; the caller sees to the base part. A new field must be added
  // here as well, or copies lose it silently.
  void Init(const PointSurcharge &other) {
    magnitude_ = other.magnitude_;
    offset_ = other.offset_;
    offsetAlong_ = other.offsetAlong_;
  }

 private:
  surch::Force magnitude_;
  // A distance without a sign, so the hit test compares it with |x| and works on either side of
  // the wall. With an offset of 2 m and a symbolSize of 50, x = -2.3 gives |2.3 - 2| = 0.3 < 0.5,
  // a hit.
  surch::Length offset_;
  surch::Length offsetAlong_;
};

// Has the same structure as PointSurcharge but is its sibling, not derived from it: the magnitude
// is a pressure, and two widths give the load its extent.
class AreaSurcharge : public FiniteSurcharge {
 public:
  class UI;  // its property sheet (ui/surchargeui.h)
  Sheet *CreateUI(const surch::Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  static surch::Pressure def_magnitude;
  static surch::Length def_offset;
  static surch::Length def_offset_along;
  static surch::Length def_width;
  static surch::Length def_width_along;

  explicit AreaSurcharge(StreamableInit i) : FiniteSurcharge(i) {}
  // Note the order: both offsets before both widths. Throws InvalidObject
  // ("C'tor", "AreaSurcharge") for a refused field.
  AreaSurcharge(const std::string &name, const surch::Pressure &magnitude, const surch::Length &depth,
                const surch::Length &offset, const surch::Length &offsetAlong, const surch::Length &width,
                const surch::Length &widthAlong, Action::Duration duration, Action::Effect effect,
                const surch::Ratio &reflection, SurchargeMethod *method);
  // Needs both steps: the base copy brings the depth, the reflection and a cloned method, Init the
  // five fields below.
  AreaSurcharge(const AreaSurcharge &other) : FiniteSurcharge(other) { Init(other); }
  AreaSurcharge &operator=(const AreaSurcharge &other);
  ~AreaSurcharge() override;

  EngineeringObject *Clone() const override { return new AreaSurcharge(*this); }
  // Accepts only an AreaSurcharge or a class derived from it; a PointSurcharge throws
  // std::bad_cast, although both are finite kinds.
  void Copy(const EngineeringObject &other) override { *this = dynamic_cast<const AreaSurcharge &>(other); }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 3; }
  // offset <= |x| <= offset + width, and in the band.
  bool IsAt(const surch::Length &x, const surch::Length &y) const override;
  bool IsValid() const override;
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // Then "AreaMagnitude" (Pa), "Offset", "OffsetAlong", "Width", "WidthAlong".
  using FiniteSurcharge::LoadDefaults;
  using FiniteSurcharge::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  // Lets code that knows only the base interface show a magnitude; the bare number means nothing
  // without MagnitudeUnits, as other kinds hold a force here and not a pressure.
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }
  std::vector<std::string> GetAvailableMethods() const override;
  SURCHARGE_FORWARD_STRESSES
  void DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const override;
  void DrawHandles(TDC &dc, int x1, int x2, int size, int height) const override;
  void DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const override;

  void Magnitude(const surch::Pressure &magnitude);
  const surch::Pressure &Magnitude() const { return magnitude_; }
  void Offset(const surch::Length &offset);
  const surch::Length &Offset() const { return offset_; }
  void OffsetAlong(const surch::Length &offsetAlong);
  const surch::Length &OffsetAlong() const { return offsetAlong_; }
  void Width(const surch::Length &width);
  const surch::Length &Width() const { return width_; }
  void WidthAlong(const surch::Length &widthAlong);
  const surch::Length &WidthAlong() const { return widthAlong_; }
  bool IsValidMagnitude(const surch::Pressure &m) const { return m.Value() > 0 && std::isfinite(m.Value()); }
  bool IsValidOffset(const surch::Length &x) const { return x.Value() >= 0 && std::isfinite(x.Value()); }
  bool IsValidOffsetAlong(const surch::Length &y) const { return y.Value() >= 0 && std::isfinite(y.Value()); }
  // Strictly positive, where the offsets may be zero: a rectangle without width has no area for
  // the pressure to act on.
  bool IsValidWidth(const surch::Length &w) const { return w.Value() > 0 && std::isfinite(w.Value()); }
  bool IsValidWidthAlong(const surch::Length &v) const { return v.Value() > 0 && std::isfinite(v.Value()); }

  std::string StreamableName() const override { return "AreaSurcharge"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, AreaSurcharge *&obj);
  static ipstream &readRef(ipstream &is, AreaSurcharge &obj) { return Surcharge::readRef(is, obj); }
  static opstream &writePtr(opstream &os, const AreaSurcharge *obj) { return Surcharge::writePtr(os, obj); }
  static opstream &writeRef(opstream &os, const AreaSurcharge &obj) { return Surcharge::writeRef(os, obj); }

  // Version 2: the finite part, the pressure, the offset, the offset
  // along, the width, the width along. Version 1 begins with a whole
  // point-surcharge part.
  class Streamer : public FiniteSurcharge::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : FiniteSurcharge::Streamer(obj), area_(dynamic_cast<AreaSurcharge *>(obj)) {}
    // Read has to look at the version before it takes any field, because versions 1 and 2 differ
    // from their very first part.
    uint32 ClassVersion() const override { return 2; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    AreaSurcharge *area_;
  };

 protected:
  // Plain member copies, harmless when other is the object itself. The base part, method included,
  // is not touched here.
  void Init(const AreaSurcharge &other) {
    magnitude_ = other.magnitude_;
    offset_ = other.offset_;
    offsetAlong_ = other.offsetAlong_;
    width_ = other.width_;
    widthAlong_ = other.widthAlong_;
  }

 private:
  surch::Pressure magnitude_;
  // Distance from the wall to the near edge of the rectangle, not to its centre.
  surch::Length offset_;
  surch::Length offsetAlong_;
  // Measured away from the wall from the near edge. An offset of 2 m and a width of 3 m cover 2 m
  // to 5 m, so x = -4 is inside and x = 5.5 is not.
  surch::Length width_;
  surch::Length widthAlong_;
};
