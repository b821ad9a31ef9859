/*
 * Lays out calculation results and stage messages as report tables. Constructing a table does the
 * whole job: it sets the title, adds the columns and then the rows. Cells are appended from left
 * to right, so the order of the AddNext calls has to follow the order of the headings. Where rows
 * come from sub-horizons, horizons or messages, the result or stage walks them and calls back a
 * functor that holds the table. Units follow the output parameters, and a heading and its figures
 * share one unit object, so symbol and value agree.
 */
#include "reporttables.h"

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "bastramodule.h"
#include "basestability.h"
#include "displacements.h"
#include "durability.h"
#include "earthpressures.h"
#include "horizon.h"
#include "message.h"
#include "proploadenvelope.h"
#include "quantityuihelper.h"
#include "reportstrings.h"
#include "scenario.h"
#include "subhorizon.h"

using ReportTables::FormatF;
using ReportTables::FormatGeneral;
using ReportTables::FormatN;

namespace {

constexpr Alignment RightTop = AlignRight | AlignTop;
constexpr Alignment LeftTop = AlignLeft | AlignTop;
constexpr Border Sides = BorderLeft | BorderRight;
constexpr Border AllSides = BorderTop | BorderBottom | BorderLeft | BorderRight;

// The si flag of the parameters picks the unit system; Q is spelled out by the callers because it
// cannot be deduced from the argument.
template <class Q>
Q OutputUnit(const OutputParams &params) {
  return QuantityUIHelper<Q>(params.si).OutputUnits();
}

// Appends a one-text row.
void AddTextRow(Table &table, const std::string &text) {
  // The unique_ptr keeps the row from leaking if adding the text throws; release hands it to the
  // table once it is complete.
  auto row = std::make_unique<Row>(&table);
  row->AddNextText(text);
  table.AddRow(row.release());
}

}  // namespace

// ---- earth pressures

EarthPrPrintout::EarthPrPrintout(const EarthPressures &result, const std::string &title,
                                 const OutputParams &params)
    : Table(title, false, false),
      length_unit(OutputUnit<Quantity<0, 1, 0>>(params)),
      pressure_unit(OutputUnit<Quantity<1, -1, -2>>(params)),
      params_(params) {
  const std::string p = pressure_unit.Units();
  AddTitledColumn("Depth\n" + length_unit.Units(), 20, false, RightTop, Sides);
  // Together with the depth this makes 1 + 2 x 3 = 7 columns, the retained three before the
  // excavated three, which is the order the row functor fills them in.
  for (const char *side : {"\nRetained", "\nExcavated"}) {
    AddTitledColumn("EarthPr\n" + p + side, 20, false, RightTop, Sides);
    AddTitledColumn("WaterPr\n" + p + side, 20, false, RightTop, Sides);
    AddTitledColumn("TotalPr\n" + p + side, 20, false, RightTop, Sides);
  }
  // The functor reads the table's unit members, so they have to be set before the walk starts; the
  // initialiser list sees to that.
  AddToTableOp add(*this);
  result.ForEachSubHorizon(add);
}

void EarthPrPrintout::AddToTableOp::operator()(const SubHorizon *s) {
  if (!s) return;
  auto row = std::make_unique<Row>(&table_);
  row->AddNextDouble(s->Depth().As(table_.length_unit), 2, FormatF);
  // Side 0 lands under the Retained headings and side 1 under the Excavated ones.
  for (int side = 0; side < 2; ++side) {
    row->AddNextDouble(s->EarthPressure(side).As(table_.pressure_unit), 2, FormatF);
    row->AddNextDouble(s->WaterPressure(side).As(table_.pressure_unit), 2, FormatF);
    row->AddNextDouble(s->TotalPressure(side).As(table_.pressure_unit), 2, FormatF);
  }
  table_.AddRow(row.release());
}

// ---- the calculation's summary

StabilityPrintout::StabilityPrintout(const EarthPressures &result, const std::string &title,
                                     const OutputParams &params)
    : Table(title, false, false) {
  // The summary is one block of text printed by the result itself, so a single bordered column
  // with one row holds it all.
  AddColumn(new Column(100, false, LeftTop, AllSides));
  std::ostringstream text;
  result.Print(text, params);
  AddTextRow(*this, text.str());
}

// ---- structural forces

StructFPrintout::StructFPrintout(const EarthPressures &result, const std::string &name,
                                 const OutputParams &params)
    : Table(name + ": Structural Forces", false, false),
      length_unit(OutputUnit<Quantity<0, 1, 0>>(params)),
      moment_unit(MomentOfForcePerLengthUIHelper(params.si).OutputUnits()),
      force_unit(OutputUnit<Quantity<1, 0, -2>>(params)) {
  AddTitledColumn("Depth\n(" + length_unit.Units() + ")", 20, true, RightTop, Sides);
  AddTitledColumn("Bending Moment\n(" + moment_unit.Units() + ")", 20, true, RightTop, Sides);
  AddTitledColumn("Shear Force\n(" + force_unit.Units() + ")", 20, true, RightTop, Sides);
  AddTitledColumn("Prop Force\n(" + force_unit.Units() + ")", 20, true, RightTop, Sides);
  AddTitledColumn("Notes", 20, false, LeftTop, Sides);

  // The support rows are added first, since the rows for the largest values below refer back to
  // them.
  AddPropFToTableOp supports(*this);
  result.ForEachHorizon(supports);

  // Without horizons there is no largest value: the op adds nothing.
  AddToTableOp maxima(*this, "Maximum bending moment");
  // One functor serves both rows; the note has to be changed between the calls, because it is
  // copied into the row as each call is made.
  maxima(result.MaxMomentSubHorizon());
  maxima.SetNote("Maximum shear force");
  maxima(result.MaxShearSubHorizon());
}

void StructFPrintout::AddPropFToTableOp::operator()(const Horizon *h) {
  // Horizons without a support have no prop force to show and get no row.
  if (!h || !h->HasSupport()) return;
  auto row = std::make_unique<Row>(&table_);
  row->AddNextDouble(h->Top().As(table_.length_unit), 2, FormatF);
  if (const SubHorizon *top = h->TopSubHorizon()) {
    row->AddNextDouble(top->DesignBendingMoment().As(table_.moment_unit), 1, FormatF);
    row->AddNextDouble(top->DesignShearForce().As(table_.force_unit), 1, FormatF);
  } else {
    // Without a sub-horizon at the top there is no moment or shear to show. The two blank cells
    // keep the prop force in the fourth column; without them it would slide under the bending
    // moment.
    row->AddNextText(std::string());
    row->AddNextText(std::string());
  }
  row->AddNextDouble(h->DesignPropForce().As(table_.force_unit), 1, FormatF);
  row->AddNextText(std::string());
  table_.AddRow(row.release());
}

void StructFPrintout::AddToTableOp::operator()(const SubHorizon *s) {
  if (!s) return;
  auto row = std::make_unique<Row>(&table_);
  row->AddNextDouble(s->Depth().As(table_.length_unit), 2, FormatF);
  row->AddNextDouble(s->DesignBendingMoment().As(table_.moment_unit), 1, FormatF);
  row->AddNextDouble(s->DesignShearForce().As(table_.force_unit), 1, FormatF);
  // This fills the prop force column: the forces stand in the support rows higher up the table.
  row->AddNextText("See above");
  row->AddNextText(note_);
  table_.AddRow(row.release());
}

// ---- follow-on results

PropLoadPrintout::PropLoadPrintout(const PropLoadEnvelope &envelope, const std::string &name,
                                   const OutputParams &params)
    : Table(name + ": Prop Load Envelope", false, false) {
  const auto unit = OutputUnit<Quantity<1, -1, -2>>(params);
  AddTitledColumn("Max. DPL\n(" + unit.Units() + ")", 100, false, LeftTop, Sides);
  auto row = std::make_unique<Row>(this);
  // Printed with no decimals, so a value of 43.7 in the output unit shows as 44.
  row->AddNextDouble(envelope.MaxDPL().As(unit), 0, FormatF);
  AddRow(row.release());
}

DisplacementsPrintout::DisplacementsPrintout(const Displacements &result, const std::string &name,
                                             const OutputParams &params)
    : Table(name + ": Displacements", false, false) {
  const Quantity<0, 1, 0> unit = SmallLengthUIHelper(params.si).OutputUnits();
  const std::string symbol = "\n(" + unit.Units() + ")";
  // The inner loop runs over the bounds, which gives the three horizontal headings and then the
  // three settlement ones. The two value loops below keep that order, with bound 0 as Lower, 1 as
  // Avg and 2 as Upper.
  for (const char *kind : {"Max horz\n", "Max sett\n"})
    for (const char *bound : {"Lower", "Avg", "Upper"})
      AddTitledColumn(std::string(kind) + bound + symbol, 50, false, RightTop, Sides);
  auto row = std::make_unique<Row>(this);
  for (int bound = 0; bound < 3; ++bound)
    row->AddNextDouble(result.MaxHorizontalMovement(bound).As(unit), 0, FormatN);
  for (int bound = 0; bound < 3; ++bound) row->AddNextDouble(result.MaxSettlement(bound).As(unit), 0, FormatN);
  AddRow(row.release());
}

BaseStabilityPrintout::BaseStabilityPrintout(const BaseStability &result, const std::string &name,
                                             const OutputParams &params)
    : Table(name + ": BaseStability", false, false) {
  const auto unit = OutputUnit<Quantity<1, -1, -2>>(params);
  for (const std::string heading : {"H/B", "B/L", "Beta", "Nc"})
    AddTitledColumn(heading, 50, false, RightTop, Sides);
  AddTitledColumn("Avg Cu\n" + unit.Units(), 50, false, RightTop, Sides);
  AddTitledColumn("Fbh", 50, false, RightTop, Sides);
  auto row = std::make_unique<Row>(this);
  // The cells follow the headings one for one: H/B, B/L, Beta, Nc, then the average strength and
  // Fbh. Only the strength has a unit; the others are plain ratios or factors.
  row->AddNextDouble(result.DepthToBreadthRatio().Value(), 2, FormatF);
  row->AddNextDouble(result.BreadthToLengthRatio().Value(), 2, FormatF);
  row->AddNextDouble(result.RigidLayerCorrection().Value(), 2, FormatF);
  row->AddNextDouble(result.Nc().Value(), 2, FormatF);
  row->AddNextDouble(result.AverageUndrainedStrength().As(unit), 1, FormatF);
  row->AddNextDouble(result.Fbh().Value(), 2, FormatF);
  AddRow(row.release());
}

DurabilityPrintout::DurabilityPrintout(const Durability &, const std::string &name, const OutputParams &params)
    : Table(name + ": Durability", false, false) {
  const Quantity<0, 1, -1> unit = SmallVelocityUIHelper(params.si).OutputUnits();
  AddTitledColumn("Environment", 50, false, RightTop, Sides);
  AddTitledColumn("Corrosion rate\n" + unit.Units(), 50, false, RightTop, Sides);
  using D = Durability;
  // The rows come from this fixed list and not from the result, whose parameter is unnamed. The
  // order of the array is the order of the rows, and the objects live only as long as the
  // constructor runs.
  const std::unique_ptr<const D::Environment> kinds[] = {
      std::make_unique<D::AirEnvironment>(),       std::make_unique<D::SplashEnvironment>(),
      std::make_unique<D::TidalEnvironment>(),     std::make_unique<D::LowWaterEnvironment>(),
      std::make_unique<D::ImmersionEnvironment>(), std::make_unique<D::SoilEnvironment>()};
  for (const auto &e : kinds) {
    auto row = std::make_unique<Row>(this);
    row->AddNextText(BastraString(e->LabelId()));
    // The general format with six digits keeps small rates readable where a fixed number of
    // decimals could round them to zero.
    row->AddNextDouble(e->MeanCorrosionRate().As(unit), 6, FormatGeneral);
    AddRow(row.release());
  }
}

// ---- messages

MessagesPrintout::MessagesPrintout(const Scenario &stage) : Table(stage.Name() + ": Messages", false, false) {
  // One column is enough, as PrintMessage shows the nesting of messages by leading tabs.
  AddColumn(new Column(100, false, LeftTop, Sides));
  PrintMessage print(*this);
  stage.ForEachMessage(print);
}

NoResultsPrintout::NoResultsPrintout(const Scenario &stage)
    : Table(stage.Name() + ": " + BastraString(ReportStrings::NoResultsTitle), false, false) {
  AddColumn(new Column(100, false, LeftTop, Sides));
  AddTextRow(*this, BastraString(ReportStrings::NoResults));
}

namespace {

// An error or a warning, by the icon the messages page shows it with.
bool IsProblem(const Message &message) {
  return message.BitmapId() == Message::ErrorIcon || message.BitmapId() == Message::WarningIcon;
}

// Gathers the children in the order they are visited and leaves out nulls. The pointers are
// borrowed, so the list must not outlive the message's children.
std::vector<const Message *> ChildrenOf(const Message &message) {
  struct Collect : UnaryFunctor<const Message *, void> {
    void operator()(const Message *m) override {
      if (m) children.push_back(m);
    }
    std::vector<const Message *> children;
  } collect;
  message.ForEachChildMessage(collect);
  return collect.children;
}

// The rows below one message of the stage's list: each error or warning
// not yet listed, and each compound message that is one or leads to one,
// at its depth; listed holds the texts of the plain messages printed.
class ProblemRows {
 public:
  explicit ProblemRows(Table &table) : table_(table) {}

  // Goes depth first, so texts listed under one child already count when the next is tested. Say a
  // parent has a compound note C holding warning W, then W again, then a compound note D holding
  // only W. The rows are C after one tab and W after two; the second W is skipped as listed, and D
  // is skipped because it no longer leads to anything new.
  void Below(const Message &parent, int depth) {
    for (const Message *child : ChildrenOf(parent)) {
      const bool compound = dynamic_cast<const CompoundMsg *>(child) != nullptr;
      // A compound message that is itself a problem is printed even if its text was seen before;
      // the check against listed_ applies to plain messages only.
      if (compound ? !(IsProblem(*child) || Leads(*child)) : !IsProblem(*child) || listed_.count(child->Text()))
        continue;
      AddTextRow(table_, std::string(static_cast<std::size_t>(depth), '\t') + child->Text());
      if (compound)
        Below(*child, depth + 1);
      else
        listed_.insert(child->Text());
    }
  }

 private:
  // Whether an error or warning not yet listed lies below the message.
  bool Leads(const Message &message) const {
    // Looks ahead without printing or changing listed_, so the answer holds for what has been
    // printed up to this moment. A compound problem further down is enough by itself, whether or
    // not its text has appeared.
    for (const Message *child : ChildrenOf(message)) {
      if (dynamic_cast<const CompoundMsg *>(child)) {
        if (IsProblem(*child) || Leads(*child)) return true;
      } else if (IsProblem(*child) && !listed_.count(child->Text())) {
        return true;
      }
    }
    return false;
  }

  Table &table_;
  // Shared by the whole recursion below one top message, which is what stops repeats across its
  // branches.
  std::set<std::string> listed_;
};

}  // namespace

void PrintMessage::operator()(const Message *message) {
  if (!message) return;
  // The top message is printed whatever its kind and is not entered as listed, so a plain problem
  // below it with the same text still gets a row.
  AddTextRow(table_, message->Text());
  // A new ProblemRows for each top message starts with nothing listed, so a warning shown under
  // one message can appear again under the next.
  ProblemRows(table_).Below(*message, 1);
}
