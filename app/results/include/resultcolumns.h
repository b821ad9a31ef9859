// The columns of a stage's result tables and the value callers behind them.
//
// A result column is a table column (heading, units, alignment, places)
// that also knows on which sides of the wall its quantity exists and which
// side it shows (0 retained, 1 excavated, 2 the retained value minus the
// excavated value, 3 no side). It finds what to show by its name alone: one
// map, shared by every result column of the program, takes a column name to
// a caller that reads the quantity from a sub-horizon and converts it to
// the unit the document shows. The map lives while any result column
// lives, so a column read back from a saved layout works like a new one.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "colprops.h"
#include "quantity.h"
#include "quantityuihelper.h"
#include "subhorizon.h"

// Reads one quantity of a sub-horizon in the display unit of a unit system.
class ResultCaller {
 public:
  virtual ~ResultCaller() = default;
  // The value for the side in the SI (si) or imperial default unit.
  virtual double Value(const SubHorizon *, int side, bool si) const { return 0.0; }
  // The symbol of that unit.
  virtual std::string Units(bool si) const { return {}; }
  // Whether the caller has a value of that side: the cell stays empty when
  // it has not. A caller without an accessor serves for its units only.
  virtual bool Answers(int side) const { return false; }
};

// A quantity without a side.
template <class Q>
class Converter : public ResultCaller {
 public:
  using Accessor = Q (SubHorizon::*)() const;
  // Takes the helper over.
  Converter(Accessor accessor, QuantityUIHelper<Q> *helper) : accessor_(accessor), helper_(helper) {}
  double Value(const SubHorizon *s, int, bool si) const override {
    if (!accessor_ || !s) return 0.0;
    return (s->*accessor_)().As(helper_->OutputUnits(si));
  }
  std::string Units(bool si) const override { return helper_->OutputUnits(si).Units(); }
  bool Answers(int) const override { return accessor_ != nullptr; }

 private:
  Accessor accessor_;
  std::unique_ptr<QuantityUIHelper<Q>> helper_;
};

// A quantity of one side of the wall. Stored stresses have sides 0 and 1
// only; the design pressures on the wall (nett true) also answer side 2
// with the retained value minus the excavated value. Any other side has no
// value: a damaged layout must not read past the two sides.
template <class Q>
class SidedConverter : public ResultCaller {
 public:
  using Accessor = Q (SubHorizon::*)(int) const;
  SidedConverter(Accessor accessor, QuantityUIHelper<Q> *helper, bool nett = false)
      : accessor_(accessor), helper_(helper), nett_(nett) {}
  double Value(const SubHorizon *s, int side, bool si) const override {
    if (!accessor_ || !s || !Answers(side)) return 0.0;
    return (s->*accessor_)(side).As(helper_->OutputUnits(si));
  }
  std::string Units(bool si) const override { return helper_->OutputUnits(si).Units(); }
  bool Answers(int side) const override { return accessor_ && (side == 0 || side == 1 || (nett_ && side == 2)); }

 private:
  Accessor accessor_;
  std::unique_ptr<QuantityUIHelper<Q>> helper_;
  bool nett_;
};

class ResultColProps : public SpreadsheetColProps {
 public:
  using CallerMap = std::map<std::string, ResultCaller *>;
  // Sides of a column.
  enum : int { Retained = 0, Excavated = 1, Nett = 2, NoSide = 3 };
  // Bits of the available sides.
  enum : int { RetainedBit = 1, ExcavatedBit = 2, BothSides = 3 };

  explicit ResultColProps(StreamableInit);
  ResultColProps(const Category &category, const std::string &name, const std::string &heading,
                 const std::string &units, int availableSides, int side, AlignmentType alignment,
                 unsigned precision, bool autoSize);
  // Name, heading and units from a text of the program's string table.
  ResultColProps(const Category &category, unsigned id, int availableSides, int side, AlignmentType alignment,
                 unsigned precision, bool autoSize);
  // A copy showing another side: how pages make shown columns from their
  // catalogue.
  ResultColProps(const ResultColProps &other, int side);
  ResultColProps(const ResultColProps &other);
  ResultColProps &operator=(const ResultColProps &other);
  ~ResultColProps() override;

  // The other must be a result column (std::bad_cast otherwise, nothing
  // changed).
  void Copy(const Property &other) override;
  ResultColProps *Clone() const override { return new ResultColProps(*this); }
  ResultColProps *CloneEmpty() const override;
  // The base's empty column, no available sides, no side.
  void Empty();
  // The caller's units for the unit system; empty without a caller.
  std::string GetUnits(bool si) const override;

  int GetAvailableSides() const { return availableSides_; }
  void SetAvailableSides(int sides) { availableSides_ = sides; }
  int GetSide() const { return side_; }
  void SetSide(int side) { side_ = side; }
  // Side 0 with bit 0, side 1 with bit 1; never another side.
  bool IsSideAvailable(int side) const;
  // The map's caller under the column's name, or null.
  const ResultCaller *GetCaller() const;
  // The caller's value of the column's side, 0.0 without a caller.
  double Value(const SubHorizon *s, bool si) const;
  // Whether the column has a value to show of a sub-horizon.
  bool HasValue() const;

  // The number of living result columns, and the shared map (built when
  // empty; tests look at it).
  static int InstanceCount();
  static const CallerMap &Callers();

  std::string StreamableName() const override { return "BastraSpreadsheetPage::ColProps"; }

  // Record (class version 1): the table column's record as a base object,
  // available sides, side (32-bit words).
  class Streamer : public SpreadsheetColProps::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : SpreadsheetColProps::Streamer(obj) {}
    std::string StreamableName() const override { return "BastraSpreadsheetPage::ColProps"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

  static ipstream &readRef(ipstream &, ResultColProps &);
  static opstream &writeRef(opstream &, const ResultColProps &);
  // A pointer record of another class is the stream error.
  static ipstream &readPtr(ipstream &, ResultColProps *&);
  static opstream &writePtr(opstream &, const ResultColProps *);

 private:
  static CallerMap &Map();
  static int &Count();
  static void BuildCallerMap();
  static void DeleteCallers();
  void CountAndBuild();

  int availableSides_ = 0;
  int side_ = NoSide;
};
