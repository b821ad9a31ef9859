/*
 * Turns the checked one of four radio buttons into a command number for the parent window. The
 * constructor attaches the controls to their resource ids, and SetupWindow later sets the default
 * option and completes the greeting. Go and a double click take the same way out, closing with
 * IDOK, and SaveData posts what ChosenCommand reads from the buttons.
 */
#include "startupwizard.h"

#include "application.h"
#include "controls.h"
#include "mdi.h"
#include "picbutton.h"
#include "qvndib.h"
#include "smallctl.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {
// A named resource passes through unchanged; only the number 0 is swapped for the default.
TResId OrDialog(TResId id) { return id.IsNumber() && id.Number() == 0 ? TResId(StartupWizard::DialogId) : id; }
TModule *OrWorkspace(TModule *m) { return m ? m : ZURARADLL::Instance(); }

// A picture of the application's module on a picture button; a program
// without it leaves the button blank.
void SetPicture(PictureButton *button, int id) {
  TApplication *app = TApplication::Current();
  if (!button || !app || !app->GetModule()) return;
  try {
    button->Bitmap(TResId(id), app->GetModule());
  } catch (const std::exception &) {
    // The cast picks the overload that takes a bitmap pointer.
    button->Bitmap(static_cast<TBitmap *>(nullptr));
  }
}
}  // namespace

StartupWizard::StartupWizard(TWindow *parent, TResId resId, TModule *module)
    : Dialog(parent, OrDialog(resId), OrWorkspace(module)),
      greeting(new TStatic(this, IdGreeting)),
      newProject(new RadioButton(this, IdNewProject)),
      fromTemplate(new RadioButton(this, IdFromTemplate)),
      openExisting(new RadioButton(this, IdOpenExisting)),
      constructionWizard(new RadioButton(this, IdConstructionWizard)) {
  bool colours = ScreenCaps().Supports256Colours();
  SetPicture(new PictureButton(this, 110), colours ? 1051 : 1050);
  SetPicture(new PictureButton(this, 120), colours ? 1053 : 1052);
  SetCommand(IdGo, [this] { BNClickedGo(); });
  for (int id : {IdNewProject, IdFromTemplate, IdOpenExisting, IdConstructionWizard})
    SetNotify(id, BN_DOUBLECLICKED, [this] { BNDoubleclickedOption(); });
}

StartupWizard::~StartupWizard() = default;

void StartupWizard::SetupWindow() {
  Dialog::SetupWindow();
  constructionWizard->Check();
  // The name goes in as text: a name holding '%' stays as it is.
  std::string text = greeting->GetText().substr(0, 64);
  const std::string key = "%PROGRAM";
  // In "Welcome to %PROGRAM!" the key is found at 11 and its 8 characters give way to the name; a
  // second occurrence would stay as it is.
  if (std::size_t at = text.find(key); at != std::string::npos) {
    TApplication *app = TApplication::Current();
    text.replace(at, key.size(), app ? app->GetName() : std::string());
  }
  greeting->SetText(text);
}

// The last number belongs to the new project option and is also the answer when no button is
// checked.
int StartupWizard::ChosenCommand() const {
  if (constructionWizard->GetCheck() == 1) return 16755;
  if (openExisting->GetCheck() == 1) return 24332;
  if (fromTemplate->GetCheck() == 1) return 16001;
  return 24331;
}

void StartupWizard::SaveData() { PostCommand(GetParentO(), ChosenCommand()); }

void StartupWizard::BNClickedGo() { CloseWindow(IDOK); }

void StartupWizard::BNDoubleclickedOption() { CloseWindow(IDOK); }
