/*
 * Fills a spreadsheet with a prop-load envelope, column by column. SetupColumns builds a catalogue
 * of column descriptions that the page owns, and RestoreFactoryLayout clones its entries into the
 * shown layout, so the catalogue has to exist first. DisplayColumn then takes one of two walks
 * over the envelope's horizons: one writes a value per sub-horizon, the other a prop load per
 * supported horizon. Both advance the row counter by the same amount per horizon, which keeps the
 * columns aligned.
 */
#include "pecktable.h"

#include <algorithm>

#include "bastramodule.h"
#include "gdi.h"
#include "resulttablestrings.h"
#include "stage.h"

namespace R = ResultTableStrings;

PecksEnvSpr::PecksEnvSpr(Stage &stage, TWindow *parent, const char *title, TModule *module)
    : QVNSpreadsheetPage(stage, parent, title, module), PecksEnvPage(stage) {
  // The columns are fixed: the property commands do nothing and are off.
  for (int id : {CM_PROPERTIESSELECTEDOBJECT, CM_PROPERTIESPAGE}) {
    SetCommand(id, [] {});
    SetEnabler(id, [](TCommandEnabler &ce) { ce.Enable(false); });
  }
}

// Frees the catalogue and its categories only; the columns on show are separate clones.
PecksEnvSpr::~PecksEnvSpr() {
  for (Category *c : categories_) delete c;
  for (ColProps *p : available_) delete p;
}

std::string PecksEnvSpr::GetPageTitle() const { return PecksEnvPage::GetTitle(); }

TBitmap *PecksEnvSpr::CreatePicture() const { return PecksEnvPage::CreateTabPicture(); }

void PecksEnvSpr::SetupColumns() {
  for (ColProps *p : available_) delete p;
  available_.clear();
  auto *misc = new Category(BastraString(R::Miscellaneous));
  categories_.push_back(misc);
  available_.push_back(new ColProps(*misc, R::Depth, ColProps::Right, 2, true));
  auto *peck = new Category(BastraString(R::PeckCategory));
  categories_.push_back(peck);
  for (unsigned id : {R::EarthDPL, R::WaterDPL, R::TotalDPL, R::UnfactoredUnitPropForce})
    available_.push_back(new ColProps(*peck, id, ColProps::Right, 2, true));
}

// A '|' in a heading starts a new line, so "a|b|c" counts as 3. The tallest heading decides, and
// an empty catalogue gives 1.
int PecksEnvSpr::CountHeadingLines() {
  int lines = 1;
  for (const ColProps *p : available_) {
    const std::string &h = p->GetHeading();
    lines = std::max(lines, 1 + static_cast<int>(std::count(h.begin(), h.end(), '|')));
  }
  return lines;
}

PecksEnvSpr::ColProps *PecksEnvSpr::FindProperty(unsigned id) const {
  // The comparison is by the name that belongs to the id, because the id itself is not what the
  // loop compares.
  const std::string name = SpreadsheetColProps::GetName(*BastraModule::Instance(), id);
  ColProps *found = nullptr;
  for (ColProps *p : available_)
    if (p->GetName() == name) found = p;
  if (!found) {
    std::string text = BastraString(R::PropertyNotFound);
    if (text.empty()) text = "Unable to find property";
    throw TXOwl(text + " " + name, R::PropertyNotFound);
  }
  return found;
}

void PecksEnvSpr::RestoreFactoryLayout() {
  ClearColumnProperties();
  for (unsigned id : {R::Depth, R::EarthDPL, R::WaterDPL, R::TotalDPL, R::UnfactoredUnitPropForce})
    AppendColumnProperties(FindProperty(id)->Clone());
  AppendColumnProperties(new ColProps(Category("<New>"), "<New>", "<New>", "", ColProps::Right, 2, true));
  Refresh();
}

void PecksEnvSpr::SetNumber(int row, int column, double value) {
  SSSetNumberRC(GetSheetHandle(), row, column, value);
}

void PecksEnvSpr::DisplayColumn(int column) {
  if (column < 0 || column >= static_cast<int>(GetColumnProperties().size())) return;
  const auto *props = dynamic_cast<const ColProps *>(GetColumnProperties()[static_cast<size_t>(column)]);
  if (!props) return;
  // The counter starts on the last header row. With one heading line the header takes 3 rows, so
  // the first point goes to row 4.
  int row = GetHeaderRows();
  const PropLoadEnvelope *envelope = GetResult();
  if (!envelope) return;
  // The prop load belongs to a horizon, not to its points, hence its own walk. Other columns need
  // a caller to read a value; without one the column stays empty.
  if (props->GetName() == FindProperty(R::UnfactoredUnitPropForce)->GetName()) {
    DisplayPropForceOp op(this, column, &row, props);
    envelope->ForEachHorizon(op);
  } else if (props->GetCaller()) {
    DisplayValueOp op(this, column, &row, props);
    envelope->ForEachHorizon(op);
  }
}

void PecksEnvSpr::DisplayValueOp::operator()(const PropLoadEnvelope::Horizon *h) {
  DisplaySubValueOp op(page_, column_, row_, props_);
  h->ForEachSubHorizon(op);
}

void PecksEnvSpr::DisplaySubValueOp::operator()(const PropLoadEnvelope::SubHorizon *s) {
  const double value = props_->Value(s);
  // The counter moves before the write and is shared through the pointer, so the next horizon
  // carries on where this one ends.
  ++*row_;
  page_->SetNumber(*row_, column_ + 1, value);
}

void PecksEnvSpr::DisplayPropForceOp::operator()(const PropLoadEnvelope::Horizon *h) {
  // With the counter at 3 and a horizon of 4 points, the load goes to row 4 and the counter to 7,
  // so the next horizon starts in row 8. An unsupported horizon writes nothing but must still move
  // the counter.
  if (h->HasSupport()) page_->SetNumber(*row_ + 1, column_ + 1, h->PropLoad().As(SIUnits<double>::kN_per_m));
  *row_ += h->NumSubHorizons();
}
