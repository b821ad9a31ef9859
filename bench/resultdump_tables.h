// The report's result tables of a calculated stage as text, cell by cell,
// beside the numbers of resultdump.h (the programs that link the results
// library).
#pragma once

#include <memory>
#include <ostream>

#include "basestability.h"
#include "calccommand.h"
#include "cell.h"
#include "displacements.h"
#include "proploadenvelope.h"
#include "reporttables.h"
#include "resultdump.h"
#include "stage.h"
#include "table.h"

namespace resultdump {

// StageTables writes the numeric dump of StageResults first, then goes through command numbers 1
// to 11 and builds the printouts of those commands that hold a result. TableText writes each
// printout as a "#" line with its name, its title rows and its data rows, and RowText joins the
// cells of one row with " | ". Each printout is a local object, written to the stream before the
// next one is built.
inline void RowText(Row *row, std::ostream &os) {
  if (!row) return;
  for (int i = 0; i < row->CellCount(); ++i) os << (i ? " | " : "") << row->GetCell(i)->FormatData();
  os << "\n";
}

inline void TableText(Table &table, std::ostream &os) {
  os << "# " << table.Name() << "\n";
  // A null title row leaves no line at all, whereas a row without cells still gives an empty one.
  RowText(table.MultipleTitleRow(), os);
  RowText(table.ColumnTitleRow(), os);
  for (int r = 0; r < table.RowCount(); ++r) RowText(table.GetRow(r), os);
}

inline void StageTables(const Stage &stage, std::ostream &os) {
  StageResults(stage, os);
  for (int n = 1; n <= 11; ++n) {
    // A null command passes through the casts as null, so an unused number is skipped, as is a
    // command whose result is null.
    const Scenario::Command *c = stage.GetCommand(n);
    if (const auto *e = dynamic_cast<const Stage::CalcEarthPr *>(c); e && e->GetEarthPressures()) {
      const OutputParams &params = e->GetOutputParams();
      EarthPrPrintout pressures(*e->GetEarthPressures(), stage.Name(), params);
      TableText(pressures, os);
      StabilityPrintout summary(*e->GetEarthPressures(), stage.Name(), params);
      TableText(summary, os);
      StructFPrintout forces(*e->GetEarthPressures(), stage.Name(), params);
      TableText(forces, os);
    }
    if (const auto *p = dynamic_cast<const Stage::CalcPropLoadEnvelope *>(c); p && p->GetPropLoadEnvelope()) {
      PropLoadPrintout t(*p->GetPropLoadEnvelope(), stage.Name(), p->GetOutputParams());
      TableText(t, os);
    }
    if (const auto *b = dynamic_cast<const Stage::CalcBaseStability *>(c); b && b->GetBaseStability()) {
      BaseStabilityPrintout t(*b->GetBaseStability(), stage.Name(), b->GetOutputParams());
      TableText(t, os);
    }
    if (const auto *d = dynamic_cast<const Stage::CalcDisplacements *>(c); d && d->GetDisplacements()) {
      DisplacementsPrintout t(*d->GetDisplacements(), stage.Name(), d->GetOutputParams());
      TableText(t, os);
    }
  }
  // The messages belong to the stage as a whole, so their table is written even when no command
  // has a result.
  MessagesPrintout messages(stage);
  TableText(messages, os);
}

}  // namespace resultdump
