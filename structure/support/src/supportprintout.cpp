/*
 * Builds the printed table of supports: the constructor lays out eight columns, and each
 * AddSupport call appends one row. The output units are picked once from the SI flag; they label
 * the titles and convert the row values, so both agree. Cells are filled in column order, so a
 * column moved in one method must move in the other.
 */
#include "supportprintout.h"

#include <memory>
#include <sstream>

#include "printformats.h"
#include "quantityuihelper.h"
#include "qvndll.h"

namespace {

std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

constexpr Alignment Left = AlignLeft | AlignTop;
constexpr Alignment Centred = AlignCentre | AlignTop;
constexpr Alignment Right = AlignRight | AlignTop;
constexpr Border Sides = BorderLeft | BorderRight;

}  // namespace

SupportPrintout::SupportPrintout(const OutputParams &params, const TModule &module, const std::string &perSupport)
    : EngineeringObjectPrintout(module.LoadString(600) + "s", params, false, false),
      lengthUnits(QuantityUIHelper<Support::Length>(params.si).OutputUnits()),
      forceUnits(QuantityUIHelper<Support::Force>(params.si).OutputUnits()),
      flexibilityUnits(QuantityUIHelper<Support::Flexibility>(params.si).OutputUnits()) {
  AddTitledColumn(CoreString(128) + "\n\n", 30, true, Left, Sides);
  AddTitledColumn(CoreString(129), 20, true, Centred, Sides);
  AddTitledColumn(CoreString(101) + "\n(" + lengthUnits.Units() + ")", 15, true, Right, Sides);
  AddTitledColumn(module.LoadString(146) + "\n(" + lengthUnits.Units() + ")", 20, false, Right, Sides);
  AddTitledColumn(module.LoadString(151) + "\n(\u00B0)", 20, false, Right, Sides);
  AddTitledColumn(module.LoadString(147) + "\n(" + forceUnits.Units() + "/" + perSupport + ")", 20, false, Right,
                  Sides);
  AddTitledColumn(module.LoadString(148) + "\n(" + flexibilityUnits.Units() + ")", 20, false, Right, Sides);
  AddTitledColumn(CoreString(108), 20, false, Left, Sides);
  // Columns 3 to 7, counted from 0, are the five added with false above; inserting a column shifts
  // this range.
  for (int i = 3; i < 8; ++i) ColumnTitleRow()->GetCell(i)->SetSizeToFit(true);
}

SupportPrintout::~SupportPrintout() = default;

void SupportPrintout::AddSupport(const Support &support) {
  std::ostringstream details;
  // Only the unit system carries over; the details get a default Datum.
  support.PrintDetails(details, OutputParams(Datum(), IsSI()));
  auto row = std::make_unique<Row>(this);
  const int decimals = IsSI() ? 2 : PrintFormat::SignificantDigits;
  const long format = IsSI() ? PrintFormat::FixedPoint : PrintFormat::Significant;
  row->AddNextText(support.Name());
  row->AddNextText(support.Type());
  row->AddNextDouble(support.Depth().As(lengthUnits), decimals, format);
  row->AddNextDouble(support.Spacing().As(lengthUnits), decimals, format);
  row->AddNextDouble(support.Inclination().Degrees(), 1, PrintFormat::FixedPoint);
  row->AddNextDouble(support.PreStress().As(forceUnits), decimals, format);
  // Two fixed decimals would show 1e-8 as 0.00, so this column uses significant digits in either
  // unit system.
  row->AddNextDouble(support.Compressibility().As(flexibilityUnits), PrintFormat::SignificantDigits,
                     PrintFormat::Significant);
  row->AddNextText(details.str());
  row->GetCell(7)->SetSizeToFit(true);
  // Until release, the unique_ptr frees the row if a call above throws.
  AddRow(row.release());
}
