/*
 * Lays out a project's details as two bordered tables, one for the first page and one for
 * continuation pages. Each constructor fills its table once: it adds the columns, then the rows,
 * whose cells are bound to columns by number, so the columns must exist before the first row is
 * made. Cells enter a row from left to right, and a text wider than one column is followed by
 * empty cells linked to it as a span. Revision, date, document and product texts come from shared
 * functions, so both blocks word them alike.
 */
#include "projtable.h"

#include "bastra_version.h"
#include "gdi.h"
#include "projdll.h"

namespace {

std::string Label(unsigned id) { return ProjInfoDLL::Instance()->LoadString(id); }

constexpr Border kAllSides = BorderTop | BorderBottom | BorderLeft | BorderRight;

// The horizontal flag is joined by OR to AlignTop, so it must carry no vertical alignment of its
// own.
void AddBlockColumn(Table &t, int width, bool fixed, Alignment horizontal) {
  t.AddColumn(new Column(width, fixed, AlignTop | horizontal, kAllSides));
}

// Empty cells in the columns from..to, each linked from the cell before.
Cell *SpanOver(Row &row, Table &table, Cell *first, int from, int to) {
  // If from is greater than to, no cell is added and first itself is returned.
  Cell *prev = first;
  for (int i = from; i <= to; ++i) {
    auto *c = new Cell(row, *table.GetColumn(i));
    row.AddCell(c);
    prev->SetNextInSpan(c);
    prev = c;
  }
  return prev;
}

TextCell *AddText(Row &row, Table &table, int column, const std::string &text) {
  auto *c = new TextCell(row, *table.GetColumn(column), text);
  row.AddCell(c);
  return c;
}

}  // namespace

TitleBlockSource TitleBlockSource::ForDocument(const std::string &path) {
  return TitleBlockSource{path, BASTRA_PRODUCT_NAME, BASTRA_PRODUCT_VERSION, BASTRA_LEGAL_COPYRIGHT,
                          ProjectTable::LogoPath()};
}

namespace TitleBlockText {

// A blank revision gives a text of one space, not an empty text.
std::string Revision(const ProjectInfo &info) { return std::string(1, info.Revision()); }

std::string Date(const QVNDate &date) {
  if (!date.IsValid()) return std::string();
  // Day first and without leading zeros: 5 March 2010 becomes "5/3/2010".
  return std::to_string(date.DayOfMonth()) + "/" + std::to_string(date.Month()) + "/" +
         std::to_string(date.Year());
}

std::string Document(const std::string &path) {
  // A document without a path yet shows label 209 in its place.
  return Label(208) + " " + (path.empty() ? Label(209) : path);
}

std::string Product(const TitleBlockSource &source) {
  return source.productName + " " + source.productVersion;
}

}  // namespace TitleBlockText

// ---- rows ----------------------------------------------------------------------

TwoCellRow::TwoCellRow(Table *table, const std::string &left, const std::string &right) : Row(table) {
  AddText(*this, *table, 0, left);
  AddText(*this, *table, 1, right);
}

WideAndNarrowRow::WideAndNarrowRow(Table *table, const std::string &wide, const std::string &narrow)
    : Row(table) {
  // The wide text covers columns 0 and 1 and the narrow one sits in column 2, so the table needs
  // three columns.
  Cell *first = AddText(*this, *table, 0, wide);
  SpanOver(*this, *table, first, 1, 1);
  AddText(*this, *table, 2, narrow)->SetSizeToFit(true);
}

FullWidthRow::FullWidthRow(Table *table, const std::string &text) : Row(table) {
  Cell *first = AddText(*this, *table, 0, text);
  SpanOver(*this, *table, first, 1, 2);
}

ContinuationWideAndNarrowRow::ContinuationWideAndNarrowRow(Table *table, const std::string &wide,
                                                           const std::string &narrow)
    : Row(table) {
  // Needs six columns: the wide text spans 0 to 3, the narrow one 4 and 5.
  Cell *first = AddText(*this, *table, 0, wide);
  SpanOver(*this, *table, first, 1, 3);
  Cell *narrowCell = AddText(*this, *table, 4, narrow);
  Cell *last = SpanOver(*this, *table, narrowCell, 5, 5);
  // Under the span of column 5, so never painted by itself.
  last->SetSizeToFit(true);
}

// ---- first-page block ------------------------------------------------------------

std::string ProjectTable::LogoPath() { return ProjInfoDLL::Instance()->GetModulePath() + "company.bmp"; }

// project_ holds the address of info, not a copy, so the record must stay alive for as long as the
// table uses it.
ProjectTable::ProjectTable(const ProjectInfo &info, const TitleBlockSource &source)
    : Table("", true, false), project_(&info) {
  // Held by a unique_ptr until a cell takes it, so an exception while the rows are built still
  // frees it.
  auto nested = std::make_unique<Table>("", true, false);
  AddBlockColumn(*nested, 40, false, AlignLeft);
  AddBlockColumn(*nested, 60, false, AlignCentre);
  auto *first = new TwoCellRow(nested.get(), Label(200), "");
  // The cast holds because TwoCellRow makes both of its cells with AddText.
  pageNumber_ = static_cast<TextCell *>(first->GetCell(1));
  nested->AddRow(first);
  nested->AddRow(new TwoCellRow(nested.get(), Label(201), info.ProjectNo()));
  nested->AddRow(new TwoCellRow(nested.get(), Label(202), info.Engineer()));
  nested->AddRow(new TwoCellRow(nested.get(), Label(203), TitleBlockText::Revision(info)));
  nested->AddRow(new TwoCellRow(nested.get(), Label(204), TitleBlockText::Date(info.Date())));
  nested->AddRow(new TwoCellRow(nested.get(), Label(205), ""));

  // The logo is optional: a missing or damaged file means no logo.
  std::unique_ptr<TDib> logo;
  try {
    if (!source.logoPath.empty()) logo = std::make_unique<TDib>(source.logoPath);
    // A file can load without an exception and still give no usable picture, so a null or
    // zero-width bitmap is dropped too.
    if (logo && (logo->IsNull() || logo->Width() <= 0)) logo.reset();
  } catch (const TXOwl &) {
    logo.reset();
  }
  // Must be set before logo.release() below, which leaves the pointer null.
  hasLogo_ = logo != nullptr;

  // Without a logo the column stays, with width 0, so the column numbers and spans of the rows
  // below hold in both cases.
  AddBlockColumn(*this, hasLogo_ ? 15 : 0, true, AlignLeft);
  AddBlockColumn(*this, 50, false, AlignLeft);
  AddBlockColumn(*this, 40, true, AlignLeft);

  auto *top = new Row(this);
  if (logo)
    top->AddCell(new DibCell(*top, *GetColumn(0), logo.release()));
  else
    top->AddCell(new Cell(*top, *GetColumn(0)));
  top->AddCell(new TextCell(*top, *GetColumn(1), info.Company()));
  // Taken before release() empties the unique_ptr; SetFont reaches the inner table through this
  // pointer.
  nested_ = nested.get();
  top->AddCell(new TableCell(*top, *GetColumn(2), nested.release()));
  AddRow(top);
  AddRow(new FullWidthRow(this, info.Project()));
  AddRow(new WideAndNarrowRow(this, TitleBlockText::Document(source.documentPath),
                              TitleBlockText::Product(source)));
  footnote_ = new FullWidthRow(this, source.legalCopyright);
  AddRow(footnote_);
}

ProjectTable::~ProjectTable() = default;

void ProjectTable::SetFont(TFont *font) {
  Table::SetFont(font);
  if (nested_) nested_->SetFont(font);
}

void ProjectTable::SetFootnoteFont(TFont *font) {
  if (footnote_) footnote_->SetFont(font);
}

// ---- continuation block ----------------------------------------------------------

ProjectContinuationTable::ProjectContinuationTable(const ProjectInfo &info,
                                                   const TitleBlockSource &source)
    : Table("", true, false), project_(&info) {
  AddBlockColumn(*this, 10, false, AlignLeft);
  AddBlockColumn(*this, 30, false, AlignCentre);
  AddBlockColumn(*this, 10, false, AlignLeft);
  AddBlockColumn(*this, 10, false, AlignCentre);
  // The fixed widths 16 and 24 add up to 40, the width of the first block's right column, and
  // split it 40 to 60 as the nested table's columns do.
  AddBlockColumn(*this, 16, true, AlignLeft);
  AddBlockColumn(*this, 24, true, AlignCentre);

  auto *first = new Row(this);
  AddText(*first, *this, 0, Label(206));
  AddText(*first, *this, 1, info.ProjectNo());
  AddText(*first, *this, 2, Label(203));
  AddText(*first, *this, 3, TitleBlockText::Revision(info));
  AddText(*first, *this, 4, Label(207));
  pageNumber_ = AddText(*first, *this, 5, "");
  AddRow(first);

  auto *second = new Row(this);
  AddText(*second, *this, 0, Label(202));
  AddText(*second, *this, 1, info.Engineer());
  AddText(*second, *this, 2, Label(204));
  AddText(*second, *this, 3, TitleBlockText::Date(info.Date()));
  AddText(*second, *this, 4, Label(205));
  AddText(*second, *this, 5, "");
  AddRow(second);

  AddRow(new ContinuationWideAndNarrowRow(this, TitleBlockText::Document(source.documentPath),
                                          TitleBlockText::Product(source)));
}

ProjectContinuationTable::~ProjectContinuationTable() = default;
