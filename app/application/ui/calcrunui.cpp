/*
 * Carries out a calculation's screen requests on its workbook and on the current application,
 * which is looked up again at each call and may be absent.
 */
#include "calcrunui.h"

#include "application.h"
#include "ideapp.h"
#include "prompter.h"
#include "uiconst.h"
#include "workbook.h"

void WorkbookCalcRunUi::SelectTab(int tab) {
  // A negative tab is ignored; cast to unsigned, -1 would become a huge tab number.
  if (tab >= 0) workbook_.SelectPage(static_cast<unsigned>(tab), Workbook::CurrentType);
}

void WorkbookCalcRunUi::ShowProgressBar(bool show) {
  if (auto *app = dynamic_cast<IDEApp *>(TApplication::Current())) app->ShowProgressBar(show);
}

void WorkbookCalcRunUi::ShowError(const std::string &text) {
  const TApplication *app = TApplication::Current();
  ShowMessageBox(workbook_.GetHandle(), text, app ? app->GetName() : std::string(), MB_ICONEXCLAMATION | MB_OK);
}

void WorkbookCalcRunUi::RefreshAllPages() { workbook_.RefreshAllPages(); }
