// The program's workbook of a construction stage: the workspace's
// workbook with the program's layout files (".qzl"). It registers no pages
// of its own yet: the stockyard opens it for a stage, and the frame shows
// it as a workbook window.
#pragma once

#include "gadgets.h"
#include "workbook.h"

class BastraDoc;

class BastraWorkbook : public Workbook {
 public:
  BastraWorkbook(BastraDoc &doc, TWindow *parent);
  ~BastraWorkbook() override;

  std::string GetLayoutExtension() const override { return "qzl"; }
  TControlBar *GetToolbar() override { return toolbar_; }
  // An empty bar: the workbook's commands have no buttons yet.
  void CreateToolbar(TWindow *parent) override;

 private:
  TControlBar *toolbar_ = nullptr;  // owned by its parent window
};
