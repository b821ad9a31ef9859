// The run of a workbook's Calculate commands on screen: the tab through
// the workbook, the gauge through the workspace application, failures in
// a message box captioned with the application's name.
#pragma once

#include "calccommands.h"

class Workbook;

class WorkbookCalcRunUi : public CalcRunUi {
 public:
  explicit WorkbookCalcRunUi(Workbook &workbook) : workbook_(workbook) {}
  void SelectTab(int tab) override;
  // Nothing without a workspace application (a test, say).
  void ShowProgressBar(bool show) override;
  void ShowError(const std::string &text) override;
  void RefreshAllPages() override;

 private:
  Workbook &workbook_;
};
