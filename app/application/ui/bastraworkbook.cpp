#include "bastraworkbook.h"

#include "bastradoc.h"

BastraWorkbook::BastraWorkbook(BastraDoc &doc, TWindow *parent) : Workbook(doc, parent) {}

BastraWorkbook::~BastraWorkbook() = default;

void BastraWorkbook::CreateToolbar(TWindow *parent) {
  if (!toolbar_) toolbar_ = new TControlBar(parent ? parent : this);
}
