/*
 * Assembles a report and paints the blocks that head its pages. Setup runs the base class first,
 * then appends the stockyard content and the pages of the scenarios chosen in the print settings.
 * The height calculations measure the same title and continuation blocks that the print methods
 * later paint, and the disclaimer line height measured there is used again when the header is
 * printed. Rows are added object by object, so a TXOwl from one object costs only that row.
 */
#include "qvnprintout.h"

#include <algorithm>
#include <vector>

#include "drawingprintout.h"
#include "engobjprintout.h"
#include "idehost.h"
#include "ideprintinfo.h"
#include "printids.h"
#include "projtable.h"
#include "prompter.h"
#include "qvndoc.h"
#include "registry.h"
#include "uiconst.h"
#include "zuraradll.h"

// The document and the settings are held by reference and must outlive the printout.
QVNPrintout::QVNPrintout(const QVNDocument &doc, const char *title, IDEPrintInfo &info)
    : TablePrintout(title, info), doc_(doc), info_(info) {}

// Defined here because the header only forward declares the block types, and unique_ptr needs them
// complete to delete them.
QVNPrintout::~QVNPrintout() = default;

// The base setup goes first because the tables and drawings added afterwards are given its fonts
// and page width.
void QVNPrintout::SetupData() {
  TablePrintout::SetupData();
  SetupStockyardData();
  SetupWorkbookData();
}

// Both blocks are finished before either member is replaced, so an exception on the way leaves the
// former pair in place.
void QVNPrintout::SetupHeader() {
  auto title = std::make_unique<ProjectTable>(doc_.GetProjectInfo(), doc_);
  title->SetFont(HeaderFontPtr());
  title->SetFootnoteFont(SmallFontPtr());
  title->SetWidth(PageWidth());
  auto continuation = std::make_unique<ProjectContinuationTable>(doc_.GetProjectInfo(), doc_);
  continuation->SetFont(HeaderFontPtr());
  continuation->SetWidth(PageWidth());
  title_ = std::move(title);
  continuation_ = std::move(continuation);
}

void QVNPrintout::SetupWorkbookData() {
  SetupDataOp op(*this);
  doc_.ForEachScenario(op);
}

// Filtering here, while the document does the walking, makes the pages follow the document's order
// whatever the order in the settings.
void QVNPrintout::SetupDataOp::operator()(const Scenario *scenario) {
  if (printout_.GetIDEPrintInfo().HasScenario(scenario)) printout_.SetupScenarioData(scenario);
}

void QVNPrintout::SetupTable(Table *table) {
  table->SetFont(TableFontPtr());
  table->SetTitleFont(TitleFontPtr());
  table->SetWidth(PageWidth());
}

void QVNPrintout::AddTable(Table *table) {
  if (!table) return;
  SetupTable(table);
  AddObject(table);
}

void QVNPrintout::AddDrawing(DrawingPrintout *drawing) {
  if (!drawing) return;
  drawing->SetWidth(PageWidth());
  drawing->SetTitleFont(TitleFontPtr());
  AddObject(drawing);
}

// The table is handed to the printout before it has rows, so it already has an owner if an
// exception other than TXOwl ends the filling.
void QVNPrintout::FillTable(EngineeringObjectPrintout *table, int) {
  if (!table) return;
  SetupTable(table);
  AddObject(table);
  FillTableOp op(*table);
  doc_.ForEachObject(op);
}

std::string QVNPrintout::AddObjectErrorText(const std::string &object, const std::string &reason) {
  const std::string pattern = IdeString(PrintStrings::ErrorAddingObject);
  // Both places are found in the pattern itself, then filled: a value is
  // never searched again.
  struct Place {
    std::size_t at;
    std::size_t length;
    const std::string *value;
  };
  std::vector<Place> places;
  for (auto [key, value] : {std::pair<const char *, const std::string *>{"%OBJECT", &object},
                            std::pair<const char *, const std::string *>{"%REASON", &reason}}) {
    // Only the first occurrence of each key is filled; a key missing from the pattern is skipped.
    const std::size_t at = pattern.find(key);
    if (at != std::string::npos) places.push_back({at, std::char_traits<char>::length(key), value});
  }
  // Sorting by position lets the pattern name the two keys in either order. With "%REASON
  // (%OBJECT)", object "P1" and reason "full" the result is "full (P1)".
  std::sort(places.begin(), places.end(), [](const Place &a, const Place &b) { return a.at < b.at; });
  std::string text;
  std::size_t from = 0;
  for (const Place &p : places) {
    if (p.at < from) continue;  // overlapping keys: the first wins
    text += pattern.substr(from, p.at - from);
    text += *p.value;
    from = p.at + p.length;
  }
  return text + pattern.substr(from);
}

// The exception is caught for each object, inside the document's walk, so the walk goes on to the
// next one. Without a running host the box has no parent window.
void QVNPrintout::FillTableOp::operator()(const EngineeringObject *object) {
  try {
    table_.AddObject(object);
  } catch (const TXOwl &e) {
    IDEHost *host = IDEHost::Current();
    ShowMessageBox(host ? host->MainWidget() : nullptr,
                   AddObjectErrorText(object ? object->Name() : std::string(), e.why()),
                   host ? host->AppName() : std::string(), MB_OK | MB_ICONEXCLAMATION);
  }
}

void QVNPrintout::CalculateHeaderHeight() {
  TPrintDC &dc = *GetDC();
  const int h = title_ ? title_->ObjectHeight(dc) : 0;
  // The small font must be selected before the metrics are read, since they describe the selected
  // font. RestoreFont then undoes the selection.
  if (SmallFontPtr()) dc.SelectObject(*SmallFontPtr());
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  disclaimerHeight_ = tm.tmHeight + tm.tmExternalLeading;
  dc.RestoreFont();
  headerHeight_ = h + disclaimerHeight_ + ObjectSpacing();
}

void QVNPrintout::CalculateContinuationHeight() {
  const int h = continuation_ ? continuation_->ObjectHeight(*GetDC()) : 0;
  continuationHeight_ = h + ObjectSpacing();
}

// The key is opened for reading and never created. The text is read again at each call.
std::string QVNPrintout::Disclaimer() {
  IDEHost *host = IDEHost::Current();
  if (!host) return {};
  TRegKey key(TRegRoot::LocalMachine, host->RegistryKey() + "\\Printing", KEY_READ, TRegKey::NoCreate);
  if (!key.IsOpen()) return {};
  return key.GetString("Disclaimer").value_or(std::string());
}

int QVNPrintout::PrintHeader() {
  if (!position || !title_) return HeaderHeight();
  // The same block object serves whenever a header is printed, so the number has to be set before
  // Paint.
  title_->PageNumberCell()->SetText(std::to_string(position->Page()));
  title_->Paint(*position);
  TDC &dc = position->DC();
  if (SmallFontPtr()) dc.SelectObject(*SmallFontPtr());
  const std::string disclaimer = Disclaimer();
  // Without a disclaimer the position does not move down for its line, yet the returned height
  // still includes it.
  if (!disclaimer.empty()) {
    dc.TextOut(position->X(), position->Y(), disclaimer);
    position->MoveDown(disclaimerHeight_);
  }
  dc.RestoreFont();
  position->MoveDown(ObjectSpacing());
  return HeaderHeight();
}

int QVNPrintout::PrintContinuation() {
  if (!position || !continuation_) return ContinuationHeight();
  continuation_->PageNumberCell()->SetText(std::to_string(position->Page()));
  continuation_->Paint(*position);
  return ContinuationHeight();
}
