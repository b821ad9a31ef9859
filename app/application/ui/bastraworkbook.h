// The program's workbook of a construction stage: the workspace's
// workbook with the program's layout files (".qzl"). The stockyard opens
// it for its selected stage; its first page is the stage's drawing board
// (the result pages come with their own workbook registration).
#pragma once

#include "workbook.h"

class BastraDoc;

class BastraWorkbook : public Workbook {
 public:
  // The workbook of the stage the document's stockyard has selected (none
  // selected: a workbook without pages).
  BastraWorkbook(BastraDoc &doc, TWindow *parent);
  Scenario *GetStage() const { return stage_; }
  ~BastraWorkbook() override;

  std::string GetLayoutExtension() const override { return "qzl"; }
  // No tool bar: the workbook's commands have no buttons yet.
  TControlBar *GetToolbar() override { return nullptr; }
  void CreateToolbar(TWindow *) override {}
  // A tab reads its page's tab title.
  std::string GetTabCaption(unsigned tab) const override;

 private:
  Scenario *stage_ = nullptr;
};
