/*
 * Assembles the report: tables of the document's objects, then for a stage its pictures followed
 * by its result tables, as far as the print settings select them and the data exist. Whatever is
 * added goes to the base printout and is also noted in contents_, in the order of adding. Object
 * tables are filled by functors run over the document, while result tables fill themselves from
 * one result before they are added.
 */
#include "bastraprintout.h"

#include <algorithm>

#include "anchor.h"
#include "anchorprintout.h"
#include "basestability.h"
#include "bastramodule.h"
#include "borehole.h"
#include "boreholeprintout.h"
#include "displacements.h"
#include "drawingprintout.h"
#include "durability.h"
#include "earthpressures.h"
#include "excavation.h"
#include "excavfactory.h"
#include "ground.h"
#include "groundfactory.h"
#include "idehost.h"
#include "ideprintinfo.h"
#include "layer.h"
#include "layerprintout.h"
#include "load.h"
#include "loadprintout.h"
#include "prompter.h"
#include "prop.h"
#include "propprintout.h"
#include "proploadenvelope.h"
#include "qvndoc.h"
#include "reporttables.h"
#include "reportstrings.h"
#include "resultdrawings.h"
#include "sheetpilewall.h"
#include "soil.h"
#include "soilprintout.h"
#include "stage.h"
#include "stageprintout.h"
#include "standardprintout.h"
#include "surcharge.h"
#include "surchprintout.h"
#include "uiconst.h"
#include "wall.h"
#include "wallprintout.h"
#include "waterfactory.h"
#include "watertable.h"

namespace S = ReportStrings;

namespace {

const char *const Separator = " - ";

// One earth-pressure case of a stage: its result accessor and its name.
struct EarthPrCase {
  // A pointer to a member function, so that one loop over the cases serves the pictures and both
  // kinds of table.
  const EarthPressures *(Stage::*result)() const;
  unsigned name;
};
// The order here is the order of printing. A case whose accessor answers null is passed over, so a
// stage gives from none to four entries of each kind.
const EarthPrCase earthPrCases[] = {
    {&Stage::GetEarthPressuresAsBuilt, S::CaseAsBuilt},
    {&Stage::GetEarthPressuresAtMinSafeEmbedment, S::CaseAtMinSafeEmbedment},
    {&Stage::GetEarthPressuresWithMaxSafetyFactors, S::CaseWithMaxSafetyFactors},
    {&Stage::GetEarthPressuresAtFailure, S::CaseAtFailure},
};

std::string CaseTitle(unsigned what, unsigned caseName) {
  return BastraString(what) + " " + BastraString(caseName);
}

}  // namespace

// ---- functors -------------------------------------------------------------------

bool LayerOverridesCoeffs::operator()(const EngineeringObject *object) {
  // The cast gives null for objects of other classes, so the predicate can be run over the
  // document's whole mixed list.
  const auto *layer = dynamic_cast<const Layer *>(object);
  return layer && layer->HasLimitingCoeffs();
}

bool WallOverridesInterface::operator()(const EngineeringObject *object) {
  const auto *wall = dynamic_cast<const Wall *>(object);
  return wall && wall->HasInterface();
}

FillWithSheetPileSections::FillWithSheetPileSections(BastraPrintout &printout, SheetPilePrintout *table)
    : table_(table) {
  // The table joins the report while still empty; its rows come later, as the functor is called
  // with the walls.
  printout.Place(table);
}

// The row shows the wall's section, not the wall itself. A null wall, or one without a section,
// adds nothing.
void FillWithSheetPileSections::operator()(const SheetPileWall *wall) {
  const SheetPileSection *section = wall ? wall->Section() : nullptr;
  if (!section) return;
  try {
    table_->AddObject(section);
  } catch (const TXOwl &e) {
    // As a failing row of any object table: told, and the others follow.
    IDEHost *host = IDEHost::Current();
    // The message names the wall, since that is the object the user can find and correct. Without
    // a running host the box has no parent and an empty caption. Exceptions other than TXOwl pass
    // through.
    ShowMessageBox(host ? host->MainWidget() : nullptr, QVNPrintout::AddObjectErrorText(wall->Name(), e.why()),
                   host ? host->AppName() : std::string(), MB_OK | MB_ICONEXCLAMATION);
  }
}

// ---- the report -----------------------------------------------------------------

BastraPrintout::BastraPrintout(const QVNDocument &document, const char *title, IDEPrintInfo &settings,
                               const OutputParams &params, const DesignStandard *standard)
    : QVNPrintout(document, title, settings), params_(params), document_(document), standard_(standard) {}

BastraPrintout::~BastraPrintout() = default;

void BastraPrintout::SetupData() {
  // Entries of an earlier setup are dropped before the base starts anew; clearing afterwards would
  // also lose whatever was added meanwhile.
  contents_.clear();
  QVNPrintout::SetupData();
}

// For a table whose rows are still to come. The table must not be null, and it is set up before it
// is added.
void BastraPrintout::Place(Table *table) {
  SetupTable(table);
  AddObject(table);
  contents_.push_back(table);
}

// For a table that is already filled. Null is ignored and leaves no entry in contents_.
void BastraPrintout::Add(Table *table) {
  if (!table) return;
  AddTable(table);
  contents_.push_back(table);
}

void BastraPrintout::Add(DrawingPrintout *drawing, const std::string &title) {
  // The title is set before the drawing is handed over and begins with the separator: "Durability"
  // becomes " - Durability". The drawing must not be null.
  drawing->SetTitle(Separator + title);
  AddDrawing(drawing);
  contents_.push_back(drawing);
}

bool BastraPrintout::Holds(UnaryFunctor<const EngineeringObject *, bool> &predicate) const {
  const auto &objects = document_.Objects();
  // The lambda keeps the predicate by reference; passed directly, it would be copied as its base
  // class and lose its own test. The search stops at the first match, and a document without
  // objects answers false.
  return std::any_of(objects.begin(), objects.end(), [&](const EngineeringObject *o) { return predicate(o); });
}

// Makes one table of kind P and offers it the document's objects of class T. The table is created
// before any object is looked at, which is why callers first ask whether a suitable object exists.
template <class T, class P>
void BastraPrintout::Print() {
  FillWith<T, P> fill(*this, new P(params_));
  ForEachAdaptor<T> each(fill);
  document_.ForEachObject(each);
}

// A table needs both its selection bit and a matching object, so a chosen kind that the document
// lacks leaves no empty table. The sequence of the tests fixes the order in the report.
void BastraPrintout::SetupStockyardData() {
  const IDEPrintInfo &settings = document_.GetPrintInfo();
  auto chosen = [&](unsigned bit) { return settings.IsSelected(IDEPrintInfo::StockyardTables, bit); };
  // Takes the predicate by value because Holds wants a modifiable reference, which a temporary
  // such as ObjectIs<Stage>() cannot bind to.
  auto holds = [&](auto predicate) { return Holds(predicate); };

  if (chosen(Stages) && holds(ObjectIs<Stage>())) Print<Stage, StagePrintout>();
  if (chosen(Grounds) && holds(ObjectIs<Ground>())) Print<Ground, GroundPrintout>();
  if (chosen(Excavations) && holds(ObjectIs<Excavation>())) Print<Excavation, ExcavationPrintout>();
  if (chosen(Soils) && holds(ObjectIs<Soil>())) {
    Print<Soil, SoilPrintout>();
    Print<Soil, SoilStrengthPrintout>();
    Print<CohesiveSoil, SoilUndrainedStrengthPrintout>();
  }
  if (chosen(Layers) && holds(ObjectIs<Layer>())) {
    Print<Layer, LayerPrintout>();
    // The extra table appears only when at least one layer has limiting coefficients of its own.
    if (holds(LayerOverridesCoeffs())) Print<Layer, LayerPrintoutExtra>();
  }
  if (chosen(Boreholes) && holds(ObjectIs<Borehole>())) Print<Borehole, BoreholePrintout>();
  if (chosen(WaterTables) && holds(ObjectIs<WaterTable>())) Print<WaterTable, WaterTablePrintout>();
  if (chosen(Walls) && holds(ObjectIs<Wall>())) {
    Print<Wall, WallPrintout>();
    Print<Wall, WallSectionPrintout>();
    if (holds(ObjectIs<SheetPileWall>())) {
      // Written out instead of using Print, because the rows are made from the walls' sections and
      // a wall may have none.
      FillWithSheetPileSections fill(*this, new SheetPilePrintout(params_));
      ForEachAdaptor<SheetPileWall> each(fill);
      document_.ForEachObject(each);
    }
    if (holds(WallOverridesInterface())) Print<Wall, WallPrintoutExtra>();
  }
  if (chosen(Props) && holds(ObjectIs<Prop>())) Print<Prop, PropPrintout>();
  if (chosen(Anchors) && holds(ObjectIs<Anchor>())) Print<Anchor, AnchorPrintout>();
  if (chosen(Surcharges) && holds(ObjectIs<Surcharge>())) Print<Surcharge, SurchargePrintout>();
  if (chosen(Loads) && holds(ObjectIs<Load>())) Print<Load, LoadPrintout>();

  // No selection bit governs the design standard: it is printed whenever the report was given one.
  if (standard_) Add(new DesignStandardPrintout(*standard_, params_));
}

// A scenario that is not a stage adds nothing, neither pictures nor tables.
void BastraPrintout::SetupScenarioData(const Scenario *scenario) {
  const auto *stage = dynamic_cast<const Stage *>(scenario);
  if (!stage) return;
  // Not const, since the drawings' constructors take the settings by modifiable reference.
  IDEPrintInfo &settings = document_.GetPrintInfo();
  auto chosen = [&](unsigned bit) { return settings.IsSelected(IDEPrintInfo::Pictures, bit); };
  auto add = [&](DrawingPrintout *drawing, const std::string &title) { Add(drawing, title); };

  // This picture needs no result, so a stage that was never calculated can still be drawn. The
  // pictures after it are left out when their result is null.
  if (chosen(DrawingBoardPicture))
    add(new DrawingPrintout(*stage, settings, DrawingBoardPicture), BastraString(S::DrawingBoard));
  if (chosen(EarthPressurePictures))
    for (const EarthPrCase &c : earthPrCases)
      if (const EarthPressures *result = (stage->*c.result)())
        add(new EarthPrDrawingPrintout(*result, settings, params_), CaseTitle(S::EarthPressures, c.name));
  if (chosen(StructuralForcesPicture))
    if (const EarthPressures *forces = stage->GetStructuralForces())
      add(new StructFDrawingPrintout(*forces, settings, params_), BastraString(S::StructuralForces));
  if (chosen(PecksEnvelopePicture))
    if (const PropLoadEnvelope *envelope = stage->GetPropLoadEnvelope())
      add(new PropLoadDrawingPrintout(*envelope, settings, params_), BastraString(S::PecksEnvelope));
  if (chosen(DisplacementsPicture))
    if (const Displacements *d = stage->GetDisplacements())
      add(new DisplacementsDrawingPrintout(*d, settings, params_), BastraString(S::Displacements));
  if (chosen(DurabilityPicture))
    if (const Durability *d = stage->GetDurability())
      add(new DurabilityDrawingPrintout(*d, settings, params_), BastraString(S::Durability));

  AddResultTables(*stage);
}

void BastraPrintout::AddResultTables(const Stage &stage) {
  const IDEPrintInfo &settings = document_.GetPrintInfo();
  auto chosen = [&](unsigned bit) { return settings.IsSelected(IDEPrintInfo::ResultTables, bit); };
  const std::string &name = stage.Name();

  // A stage without results says so, where its results would stand,
  // whenever any of its results was asked for.
  if (!stage.HasResults()) {
    // Messages and the drawing board do not count as results, so their bits are masked out. If
    // only those two are selected, both remainders are 0 and no note is added; any other bit left
    // makes it wanted.
    bool wanted = settings.Selection(IDEPrintInfo::ResultTables) & ~static_cast<unsigned>(MessagesTable);
    wanted = wanted || (settings.Selection(IDEPrintInfo::Pictures) & ~static_cast<unsigned>(DrawingBoardPicture));
    if (wanted) Add(new NoResultsPrintout(stage));
  }
  // There is no return after the note: each table below makes its own test, and a stage without
  // results can still print its messages.
  if (chosen(EarthPressureTables))
    for (const EarthPrCase &c : earthPrCases)
      if (const EarthPressures *result = (stage.*c.result)())
        Add(new EarthPrPrintout(*result, name + Separator + CaseTitle(S::EarthPressures, c.name), params_));
  // A second pass over the same cases, so that all the pressure tables come before the first
  // embedment text.
  if (chosen(RequiredEmbedmentTables))
    for (const EarthPrCase &c : earthPrCases)
      if (const EarthPressures *result = (stage.*c.result)())
        Add(new StabilityPrintout(*result, name + Separator + CaseTitle(S::RequiredEmbedment, c.name), params_));
  if (chosen(StructuralForcesTable))
    if (const EarthPressures *forces = stage.GetStructuralForces()) Add(new StructFPrintout(*forces, name, params_));
  if (chosen(PecksEnvelopeTable))
    if (const PropLoadEnvelope *envelope = stage.GetPropLoadEnvelope())
      Add(new PropLoadPrintout(*envelope, name, params_));
  // Displacements come before base stability, whatever the bits' order.
  if (chosen(DisplacementsTable))
    if (const Displacements *d = stage.GetDisplacements()) Add(new DisplacementsPrintout(*d, name, params_));
  if (chosen(BaseStabilityTable))
    if (const BaseStability *b = stage.GetBaseStability()) Add(new BaseStabilityPrintout(*b, name, params_));
  if (chosen(MessagesTable) && stage.HasMessages()) Add(new MessagesPrintout(stage));
}

// Answers the stages in document order, whichever tables or pictures are selected, unlike the note
// in AddResultTables. The pointers refer to the document's own objects and hold only while it
// keeps them.
std::vector<const Stage *> ListedStagesWithoutResults(const QVNDocument &document) {
  std::vector<const Stage *> out;
  const IDEPrintInfo &settings = document.GetPrintInfo();
  for (const EngineeringObject *o : document.Objects())
    if (const auto *stage = dynamic_cast<const Stage *>(o); stage && settings.HasScenario(stage) && !stage->HasResults())
      out.push_back(stage);
  return out;
}
