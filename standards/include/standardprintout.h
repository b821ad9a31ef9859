// The printed table of a design standard in a report: one column, seven
// rows (general settings, equilibrium method, and the factors on actions,
// material properties, resistance, geometry and structural forces), each
// row the report text of its section with every tab written as four
// blanks.
#pragma once

#include "designstandard.h"
#include "engobj.h"
#include "functor.h"
#include "table.h"

class Message;

class DesignStandardPrintout : public Table {
 public:
  // Builds the whole table at once; the printout keeps a reference to the
  // standard, which must outlive it.
  DesignStandardPrintout(const DesignStandard &standard, const OutputParams &params);
  ~DesignStandardPrintout() override;

  // Turns one section into a row of the table.
  class PrintChild : public UnaryFunctor<const Message *, void> {
   public:
    explicit PrintChild(Table &table) : table_(table) {}
    void operator()(const Message *msg) override;

   private:
    Table &table_;
  };

 private:
  const DesignStandard &standard_;
  OutputParams params_;
};
