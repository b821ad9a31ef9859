// The on-screen run of the Calculate commands: a failure's box carries the
// application's name and the exclamation icon; "no tab" leaves the
// workbook's page alone.
#include <gtest/gtest.h>

#include "application.h"
#include "bastramodule.h"
#include "calcrunui.h"
#include "gadgets.h"
#include "prompter.h"
#include "qvndoc.h"
#include "uiconst.h"
#include "workbook.h"

namespace {

class Book : public Workbook {
 public:
  explicit Book(TDocument &doc) : Workbook(doc, nullptr) {}
  std::string GetLayoutExtension() const override { return "qzl"; }
  TControlBar *GetToolbar() override { return nullptr; }
  void CreateToolbar(TWindow *) override {}
  std::string GetTabCaption(unsigned) const override { return {}; }
};

TEST(WorkbookCalcRunUi, AFailureIsShownCaptionedWithTheApplicationsNameAndAnExclamation) {
  TApplication app("Bastra", BastraModule::Instance());
  QVNDocument doc;
  Book book(doc);
  WorkbookCalcRunUi ui(book);
  TScriptedPrompter prompter;
  ui.ShowProgressBar(true);  // no workspace application: nothing
  ui.SelectTab(CalcMenu::NoTab);
  ui.ShowError("2 error/warning message(s) generated");
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "2 error/warning message(s) generated");
  EXPECT_EQ(prompter.boxes[0].caption, "Bastra");
  EXPECT_EQ(prompter.boxes[0].type, MB_ICONEXCLAMATION | MB_OK);
}

}  // namespace
