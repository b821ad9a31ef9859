// The start-up wizard: the small dialog with which a run begins when no
// document was named on the command line. It greets the user and offers
// four ways to start work; on Go (or Enter, or a double click on an
// option) it posts the matching command to its parent, so that the
// command runs through the application's handlers once the dialog has
// gone. Cancel posts nothing.
#pragma once

#include "basedlg.h"

class RadioButton;
class TStatic;

class StartupWizard : public Dialog {
 public:
  static constexpr int DialogId = 28;
  static constexpr int IdGreeting = 230;
  static constexpr int IdNewProject = 231;
  static constexpr int IdFromTemplate = 232;
  static constexpr int IdOpenExisting = 233;
  static constexpr int IdConstructionWizard = 234;
  static constexpr int IdGo = 13;

  // A null resource id means dialog 28, a null module the workspace
  // library's own.
  StartupWizard(TWindow *parent, TResId resId = 0, TModule *module = nullptr);
  ~StartupWizard() override;

  // Selects the construction wizard and puts the application's name into
  // the greeting.
  void SetupWindow() override;
  // Posts the chosen option's command to the parent.
  void SaveData() override;
  unsigned GetHelpTopic() const override { return 110; }

  void BNClickedGo();
  void BNDoubleclickedOption();

  // The command the selected option stands for.
  int ChosenCommand() const;

  TStatic *greeting;
  RadioButton *newProject, *fromTemplate, *openExisting, *constructionWizard;
};
