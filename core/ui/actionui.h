// The property sheet of a design action: the engineering-object sheet with
// a Duration page on which the user chooses how long the action lasts and
// whether it is favourable to the wall. Loads and surcharges derive their
// sheets from it and add their own pages before the Duration page.
#pragma once

#include "action.h"
#include "controls.h"
#include "engobjui.h"

class Action::UI : public EngineeringObject::UI {
 public:
  class DurationPage;

  UI(Action &action, const Params &params, TWindow *parent, TResId resId, TModule *module);
  ~UI() override;

  // The Duration page alone; a family sheet adds it after its own pages.
  void SetupMiddlePages() override;
  // Adds the Duration page under corelib's string 131.
  void AddDurationPage();
  Action &GetAction() const { return action_; }

 private:
  Action &action_;
};

class Action::UI::DurationPage : public PropertyPage {
 public:
  explicit DurationPage(Action::UI *sheet);
  ~DurationPage() override;

  void SetupWindow() override;
  bool SaveData() override;
  // The registry's duration and effect on a clone; the action is unchanged.
  void LoadDefaults() override;

 private:
  void Show(const Action &action);
  Action::UI *sheet_;
  TRadioButton *permanent_, *variable_, *accidental_, *favourable_, *unfavourable_;
};
