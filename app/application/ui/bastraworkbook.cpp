#include "bastraworkbook.h"

#include "bastradoc.h"
#include "bastradrawingboard.h"
#include "stockyard.h"

namespace {
Scenario *SelectedStage(BastraDoc &doc) {
  for (TView *v : doc.GetViews())
    if (auto *yard = dynamic_cast<Stockyard *>(v))
      if (Scenario *s = yard->GetSelScenario()) return s;
  return nullptr;
}
}  // namespace

BastraWorkbook::BastraWorkbook(BastraDoc &doc, TWindow *parent) : Workbook(doc, parent), stage_(SelectedStage(doc)) {
  if (!stage_) return;
  AddPage(new BastraDrawingBoard(*stage_, this));
  AddPageEntry(0, Picture);
}

BastraWorkbook::~BastraWorkbook() = default;

std::string BastraWorkbook::GetTabCaption(unsigned tab) const {
  WorkbookPage *page = GetPage(GetPageIndexFromTabIndex(tab));
  return page ? page->GetTabTitle() : std::string();
}
