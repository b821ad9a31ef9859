// Step-by-step wizards over the tabbed property dialog: the pages show one
// at a time, without tabs, inside a frame marked on the dialog template
// (control 110), and the user moves with Previous (14) and Next (15) up to
// the last page, where Go (13) finishes. Disabled pages are skipped. A
// page is left only while none of its controls holds an invalid value.
//
// A derived wizard supplies the template (with the picture button 120,
// the page frame 110 and the buttons 13, 14, 15, 2 and 9), adds its pages
// in the order of the steps and handles Go.
#pragma once

#include "propdlg.h"

class PictureButton;
class TStatic;

class WizardDlg : public QSPropertyDialog {
 public:
  static constexpr int IdPicture = 120;
  static constexpr int IdPageFrame = 110;
  static constexpr int IdGo = 13;
  static constexpr int IdPrevious = 14;
  static constexpr int IdNext = 15;
  // Buttons on the right, centred, no tab strip, a page's data saved
  // when the page is left.
  static const Tab::Style defStyle;

  WizardDlg(TWindow *parent, TResId resId, TModule *module = nullptr);
  ~WizardDlg() override;

  // The sheet's set-up; the strip goes behind the page frame, the frame is
  // hidden, Previous and Go start disabled.
  void SetupWindow() override;
  // The page area: left, right and bottom of the page frame.
  void AdjustMargin(TRect &rect) override;
  bool SelectNext() override;
  bool SelectPrevious() override;
  // Previous, Next, Go and the default button follow the page selected.
  void AfterSelected(int tab) override;
  // The wizard's own help topic, used where a page has none.
  virtual unsigned GetHelpTopic() const { return 0; }

  void BNClickedPrevious() { SelectPrevious(); }
  void BNClickedNext() { SelectNext(); }
  void BNClickedHelp();

  bool CanGoBack() const { return canGoBack_; }
  bool CanGoForward() const { return canGoForward_; }
  // The id of the button that Enter presses.
  int GetDefaultId() const { return defaultId_; }

  PictureButton *picture;
  TStatic *pageFrame;

 private:
  void SetDefaultId(int id);
  void EnableButton(int id, bool enable);
  bool canGoBack_ = false;
  bool canGoForward_ = true;
  int defaultId_ = 0;
};

class WizardPage : public QSPropertyPage {
 public:
  WizardPage(QSPropertyDialog *wizard, TResId resId, TModule *module = nullptr);
  // Both answer whether every control of the page holds a valid value
  // (an invalid one is reported).
  bool BeforeLeaving() override { return CanPageClose(); }
  bool CanPageClose() override;
  // The page's help topic; 0: the wizard's.
  virtual unsigned GetHelpTopic() const { return 0; }
};
