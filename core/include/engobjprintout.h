// The base of every object table of the report: a table of engineering
// objects of one kind, one row per object, printed with the output
// parameters it was made with.
#pragma once

#include <string>

#include "cell.h"
#include "engobj.h"
#include "quantity.h"
#include "table.h"

class EngineeringObjectPrintout : public Table {
 public:
  EngineeringObjectPrintout(const std::string &name, const OutputParams &params,
                            bool alwaysFromFirstRow = false, bool extraRowSpacing = false)
      : Table(name, alwaysFromFirstRow, extraRowSpacing), length(params.datum), si(params.si) {}
  ~EngineeringObjectPrintout() override = default;

  // Appends the row of one object.
  virtual void AddObject(const EngineeringObject *object) = 0;

  // The output parameters the table was made with.
  const Quantity<0, 1, 0, double> &Datum() const { return length; }
  bool IsSI() const { return si; }

 protected:
  Quantity<0, 1, 0, double> length;  // the ordnance datum
  bool si;                           // SI units rather than imperial
};
