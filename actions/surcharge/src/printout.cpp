/*
 * Builds a table with one row for each surcharge added. The constructor fixes the output units and
 * lays out eight columns, and AddObject then fills the cells from left to right in that same
 * order. The units kept from the constructor serve both the depth title and the conversion of the
 * values, so heading and numbers agree.
 */
#include "surchprintout.h"

#include <cmath>
#include <sstream>
#include <memory>
#include <typeinfo>

#include "cell.h"
#include "linestrip.h"
#include "pointarea.h"
#include "printformats.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "surchargedll.h"
#include "uniform.h"

using namespace surch;

namespace {
std::string Core(unsigned id) { return QVNDLL::Instance()->LoadString(id); }
}  // namespace

SurchargePrintout::SurchargePrintout(const OutputParams &params)
    : EngineeringObjectPrintout(SurchargeString(SurchargeStrings::FamilyName) + "s", params, false, false),
      length_(QuantityUIHelper<Length>(params.si).OutputUnits()),
      lineForce_(QuantityUIHelper<LineForce>(params.si).OutputUnits()),
      force_(QuantityUIHelper<Force>(params.si).OutputUnits()),
      pressure_(QuantityUIHelper<Pressure>(params.si).OutputUnits()) {
  // The order of these calls sets the column indices 0 to 7, on which the span below and the cells
  // in AddObject depend.
  AddTitledColumn(Core(128) + "\n", 30, true, static_cast<Alignment>(17), static_cast<Border>(12));
  AddTitledColumn(Core(129), 25, true, static_cast<Alignment>(33), static_cast<Border>(12));
  AddTitledColumn(Core(101) + "\n(" + length_.Units() + ")", 15, true, static_cast<Alignment>(65),
                  static_cast<Border>(12));
  // This title names no unit because the unit differs by kind of surcharge; each row puts its own
  // in the next column.
  AddTitledColumn(Core(130), 10, true, static_cast<Alignment>(65), static_cast<Border>(4));
  AddTitledColumn("", 10, true, static_cast<Alignment>(17), static_cast<Border>(8));
  AddTitledColumn("", 10, false, static_cast<Alignment>(33), static_cast<Border>(12));
  AddTitledColumn("", 10, false, static_cast<Alignment>(33), static_cast<Border>(12));
  AddTitledColumn(Core(108), 80, false, static_cast<Alignment>(17), static_cast<Border>(12));
  Row *titles = ColumnTitleRow();
  // Joins the magnitude title with the empty one beside it, giving a single heading over number
  // and unit.
  titles->GetCell(3)->SetNextInSpan(titles->GetCell(4));
  titles->GetCell(5)->SetSizeToFit(true);
  titles->GetCell(6)->SetSizeToFit(true);
}

// The object must exist and be a Surcharge; another type makes the reference cast throw
// std::bad_cast.
void SurchargePrintout::AddObject(const EngineeringObject *object) {
  const Surcharge &s = dynamic_cast<const Surcharge &>(*object);
  double magnitude;
  std::string units;
  if (auto *a = dynamic_cast<const AreaSurcharge *>(&s)) {
    magnitude = a->Magnitude().As(pressure_);
    units = pressure_.Units();
  } else if (auto *st = dynamic_cast<const StripSurcharge *>(&s)) {
    magnitude = st->Magnitude().As(pressure_);
    units = pressure_.Units();
  } else if (auto *u = dynamic_cast<const UniformSurcharge *>(&s)) {
    magnitude = u->Magnitude().As(pressure_);
    units = pressure_.Units();
  } else if (auto *l = dynamic_cast<const LineSurcharge *>(&s)) {
    magnitude = l->Magnitude().As(lineForce_);
    units = lineForce_.Units();
  } else {
    // Whatever is left must be a point. The reference cast throws for an unknown kind, before a
    // row has been created.
    magnitude = dynamic_cast<const PointSurcharge &>(s).Magnitude().As(force_);
    units = force_.Units();
  }
  std::ostringstream details;
  s.PrintDetails(details, OutputParams(length, si));
  static const char *const durations[] = {"P", "V", "A"};
  static const char *const effects[] = {"F", "U"};
  // Both codes are used as array indices, so they are range-tested below: duration 1 prints "V",
  // while 3 prints "?".
  const int d = s.GetDuration(), e = s.GetEffect();

  // The unique_ptr frees the half-filled row if a cell call throws; release gives it up only when
  // the row is complete.
  auto row = std::make_unique<Row>(this);
  row->AddNextText(s.Name());
  row->AddNextText(s.Type());
  row->GetCell(1)->SetSizeToFit(true);
  row->AddNextDouble(s.Depth().As(length_), 2, PrintFormat::FixedPoint);
  // SI magnitudes get one fixed decimal, others a set number of significant digits.
  if (si)
    row->AddNextDouble(magnitude, 1, PrintFormat::FixedPoint);
  else
    row->AddNextDouble(magnitude, PrintFormat::SignificantDigits, PrintFormat::Significant);
  row->AddNextText(units);
  row->AddNextText(d >= 0 && d <= 2 ? durations[d] : "?");
  row->AddNextText(e >= 0 && e <= 1 ? effects[e] : "?");
  row->AddNextText(details.str());
  AddRow(row.release());
}
