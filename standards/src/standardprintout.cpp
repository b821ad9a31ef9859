/*
 * Turns a standard's report into a one-column table. The constructor does all the work: it
 * collects the report sections under a temporary message tree, then lets PrintChild turn each
 * message it is handed into a row.
 */
#include "standardprintout.h"

#include <locale>
#include <memory>
#include <sstream>

#include "cell.h"
#include "message.h"
#include "standarddll.h"

void DesignStandardPrintout::PrintChild::operator()(const Message *msg) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  msg->Print(os, false, 0);
  std::string text;
  // Tabs become four spaces each, which keeps the indentation of nested messages as plain text.
  for (char c : os.str()) {
    if (c == '\t')
      text += "    ";
    else
      text += c;
  }
  // The pointer frees the row if adding the text throws; release hands it to the table.
  auto row = std::make_unique<Row>(&table_);
  row->AddNextText(text);
  table_.AddRow(row.release());
}

DesignStandardPrintout::DesignStandardPrintout(const DesignStandard &standard, const OutputParams &params)
    : Table(StandardString(StandardStrings::DesignStandardTitle), false, false),
      standard_(standard),
      params_(params) {
  AddColumn(new Column(100, false, static_cast<Alignment>(17), static_cast<Border>(12)));
  CompoundMsg root(*StandardDLL::Instance(), StandardStrings::DesignStandardTitle);
  using Output = void (DesignStandard::*)(CompoundMsg &, const OutputParams &) const;
  const Output sections[] = {&DesignStandard::OutputGeneralSettings,  &DesignStandard::OutputEquilibriumMethod,
                             &DesignStandard::OutputLoadFactors,      &DesignStandard::OutputMaterialFactors,
                             &DesignStandard::OutputResistanceFactors, &DesignStandard::OutputGeometricFactors,
                             &DesignStandard::OutputStructuralFactors};
  for (Output out : sections) {
    auto *section = new CompoundMsg(std::string());
    root.Add(section);
    (standard_.*out)(*section, params_);
  }
  PrintChild print(*this);
  root.ForEachChildMessage(print);
  // The first cell gets a border value different from the column's 12. The checks skip this when
  // no message produced a row.
  if (RowCount() > 0 && GetRow(0)->CellCount() > 0) GetRow(0)->GetCell(0)->SetBorder(static_cast<Border>(13));
}

DesignStandardPrintout::~DesignStandardPrintout() = default;
