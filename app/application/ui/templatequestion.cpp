// The question a template save asks: the "Save Template" dialog over the
// main window, with the document's description; OK gives the edited
// description and the picture file, Cancel writes nothing.
#include "templatequestion.h"

#include "application.h"
#include "bastradoc.h"
#include "templatedlg.h"
#include "uiconst.h"

namespace {

bool AskForTemplate(std::string &description, std::string &pictureFile) {
  TApplication *app = TApplication::Current();
  SaveTemplateDlg dialog(description, app ? app->GetMainWindow() : nullptr);
  if (dialog.Execute() != IDOK) return false;
  description = dialog.GetDescription();
  pictureFile = dialog.GetBitmapFile();
  return true;
}

}  // namespace

void InstallTemplateQuestion() { BastraDoc::SetTemplateQuestion(&AskForTemplate); }
