// The printed result tables of a construction stage in the report: earth
// pressures over depth, the summary text of an earth-pressure calculation,
// the structural forces at the supports and at the largest moment and
// shear, the largest distributed prop load, the base-stability figures, the
// largest ground movements, the corrosion rates of the exposure
// environments and the stage's messages.
//
// Each table fills itself from one result in its constructor and keeps
// nothing of it; values are converted to the output unit of their kind
// that the SI-units flag of the output parameters picks, and headings show
// that unit's symbol. Depths are depths below the wall's datum as the model
// holds them (the ordnance datum is not applied).
#pragma once

#include <string>

#include "engobj.h"
#include "functor.h"
#include "quantity.h"
#include "table.h"

class BaseStability;
class Displacements;
class Durability;
class EarthPressures;
class Horizon;
class Message;
class PropLoadEnvelope;
class Scenario;
class SubHorizon;

namespace ReportTables {
// Classic stream format words of the table numbers: fixed-point with the
// decimal point always shown (F), fixed-point without it (N), and the
// general form of a number of significant digits.
inline constexpr long FormatF = 0x1110;
inline constexpr long FormatN = 0x1010;
inline constexpr long FormatGeneral = 0x10;
}  // namespace ReportTables

// Design earth, water and total pressures on both sides, one row per
// sub-horizon from the top of the wall down.
class EarthPrPrintout : public Table {
 public:
  EarthPrPrintout(const EarthPressures &result, const std::string &title, const OutputParams &params);

  // Adds the row of one sub-horizon.
  class AddToTableOp : public UnaryFunctor<const SubHorizon *, void> {
   public:
    explicit AddToTableOp(EarthPrPrintout &table) : table_(table) {}
    void operator()(const SubHorizon *s) override;

   private:
    EarthPrPrintout &table_;
  };

 private:
  Quantity<0, 1, 0> length_unit;
  Quantity<1, -1, -2> pressure_unit;
  OutputParams params_;
};

// The text that the calculation's Print writes, in one cell.
class StabilityPrintout : public Table {
 public:
  StabilityPrintout(const EarthPressures &result, const std::string &title, const OutputParams &params);
};

// "<name>: Structural Forces": a row for each supported horizon, top down,
// then the rows of the largest bending moment and of the largest shear
// force. A result without horizons has no largest values, and those two
// rows are left out (the table keeps its headings and support rows).
class StructFPrintout : public Table {
 public:
  StructFPrintout(const EarthPressures &result, const std::string &name, const OutputParams &params);

  // The row of a horizon at which a prop or anchor acts; other horizons
  // add nothing.
  class AddPropFToTableOp : public UnaryFunctor<const Horizon *, void> {
   public:
    explicit AddPropFToTableOp(StructFPrintout &table) : table_(table) {}
    void operator()(const Horizon *h) override;

   private:
    StructFPrintout &table_;
  };

  // The row of a sub-horizon with a note; null adds nothing.
  class AddToTableOp : public UnaryFunctor<const SubHorizon *, void> {
   public:
    AddToTableOp(StructFPrintout &table, const std::string &note) : table_(table), note_(note) {}
    void operator()(const SubHorizon *s) override;
    void SetNote(const std::string &note) { note_ = note; }

   private:
    StructFPrintout &table_;
    std::string note_;
  };

 private:
  Quantity<0, 1, 0> length_unit;
  Quantity<1, 1, -2> moment_unit;
  Quantity<1, 0, -2> force_unit;
};

// "<name>: Prop Load Envelope": the largest distributed prop load.
class PropLoadPrintout : public Table {
 public:
  PropLoadPrintout(const PropLoadEnvelope &envelope, const std::string &name, const OutputParams &params);
};

// "<name>: Displacements": the largest horizontal movement and settlement
// of the lower, average and upper bounds, in whole small-length units.
class DisplacementsPrintout : public Table {
 public:
  DisplacementsPrintout(const Displacements &result, const std::string &name, const OutputParams &params);
};

// "<name>: BaseStability": H/B, B/L, the rigid-layer correction, Nc, the
// average undrained strength and the factor against base heave.
class BaseStabilityPrintout : public Table {
 public:
  BaseStabilityPrintout(const BaseStability &result, const std::string &name, const OutputParams &params);
};

// "<name>: Durability": the label and mean corrosion rate of each of the
// six exposure environments of steel (the environments' own rates; the
// result is not read). The report does not offer it.
class DurabilityPrintout : public Table {
 public:
  DurabilityPrintout(const Durability &result, const std::string &name, const OutputParams &params);
};

// "<stage>: Messages": the own text of each message of the stage, in list
// order, and below each what went wrong in it: the errors and warnings
// among its children at any depth, each indented one tab per level under
// the compound messages that lead to it, as the messages page nests them.
// Information, calculation notes and time stamps are not printed.
class MessagesPrintout : public Table {
 public:
  explicit MessagesPrintout(const Scenario &stage);
};

// The note of a listed stage without results, so that its pages are not
// taken for a calculated stage's: "<stage>: Results" and one line saying
// that it has none.
class NoResultsPrintout : public Table {
 public:
  explicit NoResultsPrintout(const Scenario &stage);
};

// Adds a row with a message's text to a table, then rows for the errors
// and warnings below it (see MessagesPrintout); a text already printed
// below the same message is not printed again, so that the warning that
// each trial of a search repeats is read once. Null adds nothing.
class PrintMessage : public UnaryFunctor<const Message *, void> {
 public:
  explicit PrintMessage(Table &table) : table_(table) {}
  void operator()(const Message *message) override;

 private:
  Table &table_;
};
