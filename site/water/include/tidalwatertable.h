// Tides and the tidal water table: standing water whose level swings about
// its mean (the water table's depth) between the spring tide (the larger
// range) and the neap tide. The tides serve as calculation levels and as
// the durability calculation's exposure levels; pressures are those of
// standing water at the mean tide.
#pragma once

#include <iosfwd>
#include <list>
#include <string>

#include "watertable.h"

// A high and a low tide level, as depths (high <= low once Set).
class Tide : public TStreamableBase {
 public:
  using Length = Quantity<0, 1, 0, double>;

  explicit Tide(StreamableInit) {}
  Tide() : high_(WaterTable::def_depth), low_(WaterTable::def_depth) {}
  Tide(const Length &high, const Length &low) : high_(high), low_(low) {}
  Tide(const Tide &other) : TStreamableBase(), high_(other.high_), low_(other.low_) {}
  Tide &operator=(const Tide &other) {
    high_ = other.high_;
    low_ = other.low_;
    return *this;
  }

  Length High() const { return high_; }
  Length Low() const { return low_; }
  // Throws InvalidInput "Tide::Set" (message 825) when the high tide lies
  // below the low tide; equal levels pass.
  void Set(const Length &high, const Length &low);
  // Whether a high and a low tide are in order (the high one at or above).
  static bool IsInOrder(const Length &high, const Length &low) { return high <= low; }

  // "+High tide = d: Level = datum - d OD" and the same for the low tide.
  void PrintProperties(std::ostream &os, const OutputParams &params) const;

  std::string StreamableName() const override { return "Tide"; }

  static ipstream &readPtr(ipstream &is, Tide *&obj);
  static ipstream &readRef(ipstream &is, Tide &obj);
  static opstream &writePtr(opstream &os, const Tide *obj);
  static opstream &writeRef(opstream &os, const Tide &obj);

  // Record (class version 2): high and low as length records; versions 0
  // and 1 hold bare doubles in metres. A high tide below the low one is
  // the stream error.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), tide_(dynamic_cast<Tide *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    Tide *tide_;
  };
  static TStreamer *Build(TStreamableBase *obj);

 private:
  Length high_;
  Length low_;
};

class TidalWaterTable : public StandingWaterTable {
 public:
  class UI;
  // A TidalWaterTable::UI (waterui.h): Properties and Tides.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override;
  // Horizontal distance of the tide range marks from the symbol.
  static int tideOffset;  // drawing units; 100

  explicit TidalWaterTable(StreamableInit i) : StandingWaterTable(i), spring_(streamableInit), neap_(streamableInit) {}
  // Mean tide at 0 m, density 1000 kg/m^3, all four tides at 0 m.
  explicit TidalWaterTable(const std::string &name) : StandingWaterTable(name) {}
  // Stores the values unchecked: spring (hs, ls), neap (hn, ln).
  TidalWaterTable(const std::string &name, const Length &depth, const Length &highSpring, const Length &highNeap,
                  const Length &lowNeap, const Length &lowSpring, const DensityQ &density)
      : StandingWaterTable(name, depth, density), spring_(highSpring, lowSpring), neap_(highNeap, lowNeap) {}
  TidalWaterTable(const TidalWaterTable &other) : StandingWaterTable(other) { Init(other); }
  TidalWaterTable &operator=(const TidalWaterTable &other);
  ~TidalWaterTable() override;

  EngineeringObject *Clone() const override { return new TidalWaterTable(*this); }
  void Copy(const EngineeringObject &other) override;
  std::string Type() const override;
  TBitmap *CreateBitmap(bool large) const override { return KindBitmap(TypeIndex(), large); }
  int TypeIndex() const override { return 7; }
  std::string StreamableName() const override { return "TidalWaterTable"; }
  // The mean tide, then spring high, neap high, neap low, spring low.
  void AddCalculationNodes(std::list<Length> &depths) const override;
  // "Spring tide:" and its two lines, then "Neap tide:" and its two.
  void PrintDetails(std::ostream &os, const OutputParams &params) const override;
  void PrintProperties(std::ostream &os, const OutputParams &params) const override;
  // The water-table values, then "HighSpringTide", "HighNeapTide",
  // "LowNeapTide" and "LowSpringTide" through SetTides. A tide that is
  // absent takes the loaded mean depth; tides that SetTides refuses are all
  // put at the mean depth, so that a stored mean depth never stops a new
  // tidal water table from being made.
  void LoadDefaults(const TRegKey &key) override;
  void SaveDefaults(const TRegKey &key) const override;
  void SaveFactoryDefaults(const TRegKey &key) const override;
  using WaterTable::LoadDefaults;
  using WaterTable::SaveDefaults;
  // The standing-water symbol, the neap range at +tideOffset and the
  // spring range at -tideOffset.
  void DrawSymbol(TDC &dc, int left, int right, int size) const override;

  const Tide &SpringTide() const { return spring_; }
  const Tide &NeapTide() const { return neap_; }
  // Checks every rule first, in this order, and stores nothing unless all
  // pass: 826 (hs below the mean), 827 (ls above the mean), 828 (hs below
  // hn), 829 (ls above ln), 825 (hn below ln).
  void SetTides(const Length &highSpring, const Length &highNeap, const Length &lowNeap, const Length &lowSpring);
  bool IsValidHighTide(const Length &level) const { return level <= Depth(); }
  bool IsValidLowTide(const Length &level) const { return level >= Depth(); }

  // Record (class version 1): the water-table part as a base object, then
  // the spring and the neap tide as Tide records. A spring tide that does
  // not span the neap tide is the stream error.
  class Streamer : public WaterTable::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : WaterTable::Streamer(obj), tidal_(dynamic_cast<TidalWaterTable *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override;
    void *Read(ipstream &is, uint32 version) const override;

   private:
    TidalWaterTable *tidal_;
  };
  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void Init(const TidalWaterTable &other);

 private:
  Tide spring_;
  Tide neap_;
};
