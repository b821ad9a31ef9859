// The printed report of one document: the tables of its engineering
// objects and of its design standard, then, for every stage that the print
// settings list, the stage's drawings and its result tables. What is
// printed follows the three selection words of the print settings (object
// families, result tables, pictures), the objects the document holds and
// the results each stage holds; a missing result is left out silently.
#pragma once

#include <string>
#include <vector>

#include "engobj.h"
#include "functor.h"
#include "qvnprintout.h"
#include "stagefunctors.h"

class DesignStandard;
class SheetPilePrintout;
class SheetPileWall;
class Stage;

class BastraPrintout : public QVNPrintout {
 public:
  // The bits of the object-table word, in the document's list order.
  enum ObjectTable : unsigned {
    Stages = 0x001,
    Grounds = 0x002,
    Excavations = 0x004,
    Soils = 0x008,
    Layers = 0x010,
    Boreholes = 0x020,
    WaterTables = 0x040,
    Walls = 0x080,
    Props = 0x100,
    Anchors = 0x200,
    Surcharges = 0x400,
    Loads = 0x800,
  };
  // The bits of the result-table word.
  enum ResultTable : unsigned {
    EarthPressureTables = 0x01,
    RequiredEmbedmentTables = 0x02,
    StructuralForcesTable = 0x04,
    PecksEnvelopeTable = 0x08,
    BaseStabilityTable = 0x10,
    DisplacementsTable = 0x20,
    MessagesTable = 0x40,
  };
  // The bits of the picture word.
  enum Picture : unsigned {
    DrawingBoardPicture = 0x01,
    EarthPressurePictures = 0x02,
    StructuralForcesPicture = 0x04,
    PecksEnvelopePicture = 0x08,
    DisplacementsPicture = 0x10,
    DurabilityPicture = 0x20,
  };

  // standard: the document's design standard, printed after the object
  // tables (none: no standard table). The document, the settings and the
  // standard must outlive the printout.
  BastraPrintout(const QVNDocument &document, const char *title, IDEPrintInfo &settings,
                 const OutputParams &params, const DesignStandard *standard = nullptr);
  ~BastraPrintout() override;

  // The object tables chosen in word 0, in family order, each only when
  // the document holds an object of its family; then the standard's table.
  void SetupStockyardData() override;
  // A stage's drawings (word 2), then its result tables (word 1). Scenarios
  // that are not construction stages print nothing.
  void SetupScenarioData(const Scenario *scenario) override;

  // A new set-up: what the previous one added is forgotten.
  void SetupData() override;

  // Readies a table with the printout's fonts and width and appends it
  // (the printout owns it).
  void Place(Table *table);
  // The tables and drawings of the last set-up, in report order.
  const std::vector<PrintableObject *> &Contents() const { return contents_; }

  const OutputParams &GetOutputParams() const { return params_; }
  const DesignStandard *GetDesignStandard() const { return standard_; }

 private:
  // Whether some object of the document satisfies the predicate.
  bool Holds(UnaryFunctor<const EngineeringObject *, bool> &predicate) const;
  // Creates the table, places it and feeds it every T of the document.
  template <class T, class P>
  void Print();
  void AddResultTables(const Stage &stage);
  void Add(Table *table);
  void Add(DrawingPrintout *drawing, const std::string &title);

  OutputParams params_;
  const QVNDocument &document_;
  const DesignStandard *standard_;
  std::vector<PrintableObject *> contents_;
};

// True for a layer that carries limiting earth-pressure coefficients of
// its own in place of the design standard's.
// The stages that the document's print settings list and that hold no
// results, in document order: the report says of each that it has none,
// and the program warns before it prints them.
std::vector<const Stage *> ListedStagesWithoutResults(const QVNDocument &document);

class LayerOverridesCoeffs : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  bool operator()(const EngineeringObject *object) override;
};

// True for a wall that carries a soil-structure interface of its own.
class WallOverridesInterface : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  bool operator()(const EngineeringObject *object) override;
};

// Readies a table with the printout's fonts and width and places it in the
// report at once (before any row); then adds one row per object it is
// given. A row that fails is told in one message box and the others still
// get theirs. The printout owns the table.
template <class T, class P>
class FillWith : public UnaryFunctor<const T *, void> {
 public:
  FillWith(BastraPrintout &printout, P *table) : table_(table) { printout.Place(table); }
  void operator()(const T *object) override {
    QVNPrintout::FillTableOp row(*table_);
    row(object);
  }

 private:
  P *table_;
};

// The sheet-pile table: one row per sheet-pile wall that has a section, in
// wall order (a section shared by two walls is listed twice). A wall made
// without a section gets no row.
class FillWithSheetPileSections : public UnaryFunctor<const SheetPileWall *, void> {
 public:
  FillWithSheetPileSections(BastraPrintout &printout, SheetPilePrintout *table);
  void operator()(const SheetPileWall *wall) override;

 private:
  SheetPilePrintout *table_;
};
