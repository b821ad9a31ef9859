// The workspace's report printout: the base of every report that the
// program prints of a document. It frames the pages (a project title block
// and a disclaimer line on page 1, a continuation block on later pages,
// both with the page number) and collects the content in order: the
// stockyard tables, then the pages of every scenario the print settings
// list, in the document's order. A program's report adds the tables and
// drawings themselves. The preview window prints only printouts of this
// kind.
#pragma once

#include <memory>
#include <string>

#include "functor.h"
#include "tableprintout.h"

class DrawingPrintout;
class EngineeringObject;
class EngineeringObjectPrintout;
class IDEPrintInfo;
class ProjectContinuationTable;
class ProjectTable;
class QVNDocument;
class Scenario;
class Table;

class QVNPrintout : public TablePrintout {
 public:
  QVNPrintout(const QVNDocument &doc, const char *title, IDEPrintInfo &info);
  ~QVNPrintout() override;

  // Page 1: the title block with the page number, the disclaimer (setting
  // "Printing\Disclaimer" under the application's key) when there is one.
  int PrintHeader() override;
  // Later pages: the continuation block with the page number.
  int PrintContinuation() override;
  // The header's height reserves the disclaimer's line (one line of the
  // Small font) whether there is a disclaimer or not.
  void CalculateHeaderHeight() override;
  void CalculateContinuationHeight() override;
  // The fonts and margins, the blocks, then the stockyard's tables, then
  // the scenarios' pages.
  void SetupData() override;
  void SetupHeader() override;

  // The tables of the stockyard objects chosen in word 0 of the settings.
  virtual void SetupStockyardData() = 0;
  // The drawings (word 2) and result tables (word 1) of one scenario.
  virtual void SetupScenarioData(const Scenario *scenario) = 0;

  // Calls SetupScenarioData for each scenario of the document, in document
  // order, that the print settings list.
  void SetupWorkbookData();
  // The Table font for the body, the Title font for the title, the
  // printable width.
  void SetupTable(Table *table);
  // Sets up and appends a table (the printout owns it); null: nothing.
  void AddTable(Table *table);
  // Appends a drawing (the printout owns it) as wide as the printable
  // width, its heading in the Title font; null: nothing.
  void AddDrawing(DrawingPrintout *drawing);
  // Appends the table and adds one row for each object of the document; an
  // object whose row fails is told in a message box and the others still
  // get theirs.
  void FillTable(EngineeringObjectPrintout *table, int unused = 0);

  const QVNDocument &GetDocument() const { return doc_; }
  IDEPrintInfo &GetIDEPrintInfo() const { return info_; }
  ProjectTable *TitleBlock() const { return title_.get(); }
  ProjectContinuationTable *ContinuationBlock() const { return continuation_.get(); }
  int DisclaimerLineHeight() const { return disclaimerHeight_; }

  // The disclaimer text of the running application (empty without one).
  static std::string Disclaimer();
  // idelib's text of a failed row: "%OBJECT" and "%REASON" filled in one
  // pass, so a name holding "%REASON" stays as it is.
  static std::string AddObjectErrorText(const std::string &object, const std::string &reason);

  class SetupDataOp : public UnaryFunctor<const Scenario *, void> {
   public:
    explicit SetupDataOp(QVNPrintout &printout) : printout_(printout) {}
    void operator()(const Scenario *scenario) override;

   private:
    QVNPrintout &printout_;
  };

  class FillTableOp : public UnaryFunctor<const EngineeringObject *, void> {
   public:
    explicit FillTableOp(EngineeringObjectPrintout &table) : table_(table) {}
    void operator()(const EngineeringObject *object) override;

   private:
    EngineeringObjectPrintout &table_;
  };

 private:
  const QVNDocument &doc_;
  IDEPrintInfo &info_;
  int disclaimerHeight_ = 0;
  std::unique_ptr<ProjectTable> title_;
  std::unique_ptr<ProjectContinuationTable> continuation_;
};
