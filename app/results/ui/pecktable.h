// The table of a stage's prop-load envelope: one row per point of the
// envelope from the top down with the depth, the distributed prop load due
// to earth, to water and in total, and the prop load of each supported
// horizon in the row of its first point. The columns are fixed (no column
// or page properties) and always in SI units: m, kPa and kN/m.
#pragma once

#include <vector>

#include "functor.h"
#include "peckcolumns.h"
#include "tablepage.h"

class PecksEnvSpr : public QVNSpreadsheetPage, public PecksEnvPage {
 public:
  using ColProps = PeckColProps;
  class DisplayOp;
  class DisplayValueOp;
  class DisplaySubValueOp;
  class DisplayPropForceOp;
  // The tab picture.
  static constexpr int Picture = 16291;

  PecksEnvSpr(Stage &stage, TWindow *parent, const char *title, TModule *module);
  ~PecksEnvSpr() override;

  std::string GetPageTitle() const override;
  std::string GetTabTitle() const override { return GetPageTitle(); }
  TBitmap *CreatePicture() const override;
  // The five columns of the catalogue and an empty one, then Refresh.
  void RestoreFactoryLayout() override;
  TDialog *GetColPropsDlg(QVNSpreadsheetPage::ColProps &) override { return nullptr; }
  TDialog *GetPagePropsDlg(ColPropsList &) override { return nullptr; }
  // Heading lines, the units row and one empty row.
  int GetHeaderRows() const override { return GetHeadingLines() + 2; }
  void DisplayColumn(int column) override;
  void SetupColumns() override;
  int CountHeadingLines() override;

  // The catalogue's column of the text id's name (the last of several);
  // TXOwl "Unable to find property <name>" when none has it.
  ColProps *FindProperty(unsigned id) const;
  const std::vector<ColProps *> &GetAvailableColumns() const { return available_; }
  const std::vector<Category *> &GetCategories() const { return categories_; }
  // Writes a number into a sheet cell (1-based).
  void SetNumber(int row, int column, double value);

 private:
  std::vector<ColProps *> available_;
  std::vector<Category *> categories_;
};

// What walks the envelope's horizons for one column: the page, the column
// (0-based), the row counter shared by the walk and the column.
class PecksEnvSpr::DisplayOp : public UnaryFunctor<const PropLoadEnvelope::Horizon *, void> {
 public:
  DisplayOp(PecksEnvSpr *page, int column, int *row, const ColProps *props)
      : page_(page), column_(column), row_(row), props_(props) {}

 protected:
  PecksEnvSpr *page_;
  int column_;
  int *row_;
  const ColProps *props_;
};

// Each point of each horizon in the next row.
class PecksEnvSpr::DisplayValueOp : public DisplayOp {
 public:
  using DisplayOp::DisplayOp;
  void operator()(const PropLoadEnvelope::Horizon *h) override;
};

class PecksEnvSpr::DisplaySubValueOp : public UnaryFunctor<const PropLoadEnvelope::SubHorizon *, void> {
 public:
  DisplaySubValueOp(PecksEnvSpr *page, int column, int *row, const ColProps *props)
      : page_(page), column_(column), row_(row), props_(props) {}
  void operator()(const PropLoadEnvelope::SubHorizon *s) override;

 private:
  PecksEnvSpr *page_;
  int column_;
  int *row_;
  const ColProps *props_;
};

// A supported horizon's prop load in kN/m in the row of its first point;
// the counter moves past every horizon's points.
class PecksEnvSpr::DisplayPropForceOp : public DisplayOp {
 public:
  using DisplayOp::DisplayOp;
  void operator()(const PropLoadEnvelope::Horizon *h) override;
};
