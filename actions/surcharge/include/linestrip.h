// Line and strip surcharges: a force per metre run along a line, and a
// pressure over a band of given width, each parallel or perpendicular to
// the wall. Their stresses come from the method they own.
#pragma once

#include "surcharge.h"

// Holds what both orientations of a line share: the line force and offset, their checks, registry
// values and streamed record. Cloning, type names and stress forwarding are left to the two
// derived classes.
class LineSurcharge : public FiniteSurcharge {
 public:
  class UI;  // its property sheet (ui/surchargeui.h)
  Sheet *CreateUI(const surch::Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // One pair serves the parallel and the perpendicular line alike. They are not const, so a change
  // is seen by both kinds.
  static surch::LineForce def_magnitude;
  static surch::Length def_offset;

  // For an object about to be filled from a stream: neither field is set here, and Streamer::Read
  // supplies them.
  explicit LineSurcharge(StreamableInit i) : FiniteSurcharge(i) {}
  // Note the order: magnitude before depth, offset after it. Throws
  // InvalidObject ("C'tor", "LineSurcharge") for a refused field.
  LineSurcharge(const std::string &name, const surch::LineForce &magnitude, const surch::Length &depth,
                const surch::Length &offset, Action::Duration duration, Action::Effect effect,
                const surch::Ratio &reflection, SurchargeMethod *method);
  // The base copies its own part and Init adds the two fields of this class. The defaulted copy
  // constructors of the derived classes come through here too.
  LineSurcharge(const LineSurcharge &other) : FiniteSurcharge(other) { Init(other); }
  LineSurcharge &operator=(const LineSurcharge &other);
  ~LineSurcharge() override;

  bool IsValid() const override;
  // ", Offset = <offset>", no end of line.
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // Then "LineMagnitude" (N/m) and "Offset".
  using FiniteSurcharge::LoadDefaults;
  using FiniteSurcharge::SaveDefaults;
  // Overriding one overload hides the base's others of the same name, hence the using-declarations
  // above; without them LoadDefaults and SaveDefaults could be called on this class only with a
  // key.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  // A bare number in N/m here but in Pa for a strip, so generic code must read it together with
  // MagnitudeUnits.
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }
  std::vector<std::string> GetAvailableMethods() const override;
  static ipstream &readPtr(ipstream &is, LineSurcharge *&obj);

  void Magnitude(const surch::LineForce &magnitude);
  // Returns a reference to the member, so it follows later changes and is valid only as long as
  // the surcharge lives.
  const surch::LineForce &Magnitude() const { return magnitude_; }
  void Offset(const surch::Length &offset);
  const surch::Length &Offset() const { return offset_; }
  // A line force of 0 is valid.
  bool IsValidMagnitude(const surch::LineForce &m) const { return m.Value() >= 0 && std::isfinite(m.Value()); }
  // NaN fails the comparison, while positive infinity passes it and is stopped by isfinite, so
  // both tests are needed. An offset of 0 is accepted, -0.1 is not.
  bool IsValidOffset(const surch::Length &x) const { return x.Value() >= 0 && std::isfinite(x.Value()); }

  // Version 3: the finite part, the line force, the offset. Versions up to
  // 2 hold the old action magnitude and a bare offset.
  class Streamer : public FiniteSurcharge::Streamer {
   public:
    // line_ is the streamed object seen as a line, not a copy and not owned. It is null if the
    // object is of another class.
    explicit Streamer(TStreamableBase *obj) : FiniteSurcharge::Streamer(obj), line_(dynamic_cast<LineSurcharge *>(obj)) {}
    // Raise this whenever Write changes its layout, and keep a branch in Read for each older
    // number, since Read is given the version of the record.
    uint32 ClassVersion() const override { return 3; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    LineSurcharge *line_;
  };

 protected:
  // Copies the fields of this class only; the base part is the caller's task. A field added to the
  // class must be added here, or copies lose it without any error.
  void Init(const LineSurcharge &other) {
    magnitude_ = other.magnitude_;
    offset_ = other.offset_;
  }

 private:
  surch::LineForce magnitude_;
  // A distance without a side: the parallel line compares it with |x|, so an offset of 3 m is
  // found at both x = 3 and x = -3. With a symbolSize of 50 the hit range is |x| between 2.5 and
  // 3.5 m.
  surch::Length offset_;
};

// Adds behaviour but no data to LineSurcharge. Its inherited constructor does the checking, so a
// refused field is reported under the name LineSurcharge.
class ParaLineSurcharge : public LineSurcharge {
 public:
  explicit ParaLineSurcharge(StreamableInit i) : LineSurcharge(i) {}
  using LineSurcharge::LineSurcharge;
  ParaLineSurcharge(const ParaLineSurcharge &) = default;
  ParaLineSurcharge &operator=(const ParaLineSurcharge &) = default;

  EngineeringObject *Clone() const override { return new ParaLineSurcharge(*this); }
  // The cast throws std::bad_cast before anything is assigned, so a wrong source leaves this
  // object unchanged. A perpendicular line is refused too, although it has the same fields.
  // Assigning through the base is complete only while this class has no fields of its own.
  void Copy(const EngineeringObject &other) override {
    LineSurcharge::operator=(dynamic_cast<const ParaLineSurcharge &>(other));
  }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 4; }
  // |(|x| - offset)| < symbolSize / 100 m, and in the band.
  bool IsAt(const surch::Length &x, const surch::Length &y) const override;
  // Replaces the list of LineSurcharge, which the perpendicular line keeps.
  std::vector<std::string> GetAvailableMethods() const override;
  // Expanded in each of the four concrete classes and not in LineSurcharge or StripSurcharge, so a
  // new orientation has to repeat it.
  SURCHARGE_FORWARD_STRESSES
  void DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const override;
  void DrawHandles(TDC &dc, int x1, int x2, int size, int height) const override;
  void DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const override;

  // This name identifies the class in stored records, so changing it would leave existing files
  // unreadable.
  std::string StreamableName() const override { return "ParaLineSurcharge"; }
  static TStreamer *Build(TStreamableBase *obj);
  // Each class has its own overload because a reference to a derived pointer cannot bind to a
  // parameter of type LineSurcharge *&.
  static ipstream &readPtr(ipstream &is, ParaLineSurcharge *&obj);
};

// Has the same data as the parallel line but does not override IsAt, DrawSymbol, DrawHandles or
// GetAvailableMethods, so it takes those from its bases.
class PerpLineSurcharge : public LineSurcharge {
 public:
  explicit PerpLineSurcharge(StreamableInit i) : LineSurcharge(i) {}
  using LineSurcharge::LineSurcharge;
  PerpLineSurcharge(const PerpLineSurcharge &) = default;
  PerpLineSurcharge &operator=(const PerpLineSurcharge &) = default;

  EngineeringObject *Clone() const override { return new PerpLineSurcharge(*this); }
  // Accepts only another perpendicular line; a parallel one throws std::bad_cast and nothing is
  // changed.
  void Copy(const EngineeringObject &other) override {
    LineSurcharge::operator=(dynamic_cast<const PerpLineSurcharge &>(other));
  }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 5; }
  // No elastic form of a perpendicular line carries the reflection.
  bool PrintsReflection() const override { return false; }
  SURCHARGE_FORWARD_STRESSES
  void DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const override;

  std::string StreamableName() const override { return "PerpLineSurcharge"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, PerpLineSurcharge *&obj);
};

// A sibling of LineSurcharge, not a subclass: its magnitude is a pressure, and it has a width. The
// two classes repeat the same pattern, so a change to copying, defaults or streaming in one often
// has a counterpart in the other.
class StripSurcharge : public FiniteSurcharge {
 public:
  class UI;  // its property sheet (ui/surchargeui.h)
  Sheet *CreateUI(const surch::Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  static surch::Pressure def_magnitude;
  static surch::Length def_offset;
  static surch::Length def_width;
  // The distance between the two ticks of a strip's arrow (drawing units).
  static double symbolGap;

  explicit StripSurcharge(StreamableInit i) : FiniteSurcharge(i) {}
  // Throws InvalidObject ("C'tor", "StripSurcharge") for a refused field.
  StripSurcharge(const std::string &name, const surch::Pressure &magnitude, const surch::Length &depth,
                 const surch::Length &offset, const surch::Length &width, Action::Duration duration,
                 Action::Effect effect, const surch::Ratio &reflection, SurchargeMethod *method);
  // Same scheme as the line: the base part first, then Init for the three fields declared here.
  StripSurcharge(const StripSurcharge &other) : FiniteSurcharge(other) { Init(other); }
  StripSurcharge &operator=(const StripSurcharge &other);
  ~StripSurcharge() override;

  bool IsValid() const override;
  // ", Offset = <offset>, Width = <width>", no end of line.
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // Then "StripMagnitude" (Pa), "Offset" and "Width".
  using FiniteSurcharge::LoadDefaults;
  using FiniteSurcharge::SaveDefaults;
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  // In Pa, whereas a line surcharge answers the same call in N/m.
  double MagnitudeValue() const override { return magnitude_.Value(); }
  std::string MagnitudeUnits() const override { return magnitude_.Units(); }
  std::vector<std::string> GetAvailableMethods() const override;
  static ipstream &readPtr(ipstream &is, StripSurcharge *&obj);

  void Magnitude(const surch::Pressure &magnitude);
  const surch::Pressure &Magnitude() const { return magnitude_; }
  void Offset(const surch::Length &offset);
  const surch::Length &Offset() const { return offset_; }
  void Width(const surch::Length &width);
  const surch::Length &Width() const { return width_; }
  // Strictly above 0, unlike a line force: a strip of 0 Pa is refused where a line of 0 N/m is
  // valid.
  bool IsValidMagnitude(const surch::Pressure &m) const { return m.Value() > 0 && std::isfinite(m.Value()); }
  bool IsValidOffset(const surch::Length &x) const { return x.Value() >= 0 && std::isfinite(x.Value()); }
  // A width of 0 is refused, while an offset of 0 is allowed and puts the near edge of the strip
  // at x = 0.
  bool IsValidWidth(const surch::Length &w) const { return w.Value() > 0 && std::isfinite(w.Value()); }

  // Version 2: the finite part, the pressure, the offset, the width.
  // Version 1 begins with a whole line-surcharge part.
  class Streamer : public FiniteSurcharge::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj)
        : FiniteSurcharge::Streamer(obj), strip_(dynamic_cast<StripSurcharge *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    // A strip is not a LineSurcharge, so a LineSurcharge::Streamer built on it would hold a null
    // line_. The line part that opens a version 1 record cannot be read into the strip through
    // that pointer.
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    StripSurcharge *strip_;
  };

 protected:
  // Must list every field of this class, since the copy constructor relies on it for all three.
  void Init(const StripSurcharge &other) {
    magnitude_ = other.magnitude_;
    offset_ = other.offset_;
    width_ = other.width_;
  }

 private:
  surch::Pressure magnitude_;
  surch::Length offset_;
  // Measured on from the offset, not from x = 0: an offset of 1 m and a width of 2 m cover |x|
  // from 1 to 3 m, both edges included in the parallel strip's hit test.
  surch::Length width_;
};

// Adds no fields, so the defaulted copy operations and the assignment in Copy carry everything
// over through StripSurcharge.
class ParaStripSurcharge : public StripSurcharge {
 public:
  explicit ParaStripSurcharge(StreamableInit i) : StripSurcharge(i) {}
  using StripSurcharge::StripSurcharge;
  ParaStripSurcharge(const ParaStripSurcharge &) = default;
  ParaStripSurcharge &operator=(const ParaStripSurcharge &) = default;

  EngineeringObject *Clone() const override { return new ParaStripSurcharge(*this); }
  // Throws std::bad_cast for any source that is not a parallel strip, before a field is touched.
  void Copy(const EngineeringObject &other) override {
    StripSurcharge::operator=(dynamic_cast<const ParaStripSurcharge &>(other));
  }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 1; }
  // offset <= |x| <= offset + width, and in the band.
  bool IsAt(const surch::Length &x, const surch::Length &y) const override;
  std::vector<std::string> GetAvailableMethods() const override;
  SURCHARGE_FORWARD_STRESSES
  void DrawSymbol(TDC &dc, int x1, int x2, int size, int height) const override;
  void DrawHandles(TDC &dc, int x1, int x2, int size, int height) const override;
  // The parallel kinds override all three drawing calls; the perpendicular ones override only this
  // one.
  void DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const override;

  std::string StreamableName() const override { return "ParaStripSurcharge"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, ParaStripSurcharge *&obj);
};

// Differs from the parallel strip in behaviour only. The list of methods is the one StripSurcharge
// gives, and the reflection is left out of the printed properties.
class PerpStripSurcharge : public StripSurcharge {
 public:
  explicit PerpStripSurcharge(StreamableInit i) : StripSurcharge(i) {}
  using StripSurcharge::StripSurcharge;
  PerpStripSurcharge(const PerpStripSurcharge &) = default;
  PerpStripSurcharge &operator=(const PerpStripSurcharge &) = default;

  EngineeringObject *Clone() const override { return new PerpStripSurcharge(*this); }
  // The exact orientation is required here as well: a parallel strip is refused with std::bad_cast
  // although its fields would fit.
  void Copy(const EngineeringObject &other) override {
    StripSurcharge::operator=(dynamic_cast<const PerpStripSurcharge &>(other));
  }
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override;
  int TypeIndex() const override { return 2; }
  // No elastic form of a perpendicular strip carries the reflection.
  bool PrintsReflection() const override { return false; }
  SURCHARGE_FORWARD_STRESSES
  void DrawSymbolAt(TDC &dc, int x, int y, int size, int height) const override;

  // Kept in stored records like the other class names here, so it must stay unique and unchanged.
  std::string StreamableName() const override { return "PerpStripSurcharge"; }
  static TStreamer *Build(TStreamableBase *obj);
  static ipstream &readPtr(ipstream &is, PerpStripSurcharge *&obj);
};
