// The property sheet of a design action: the engineering-object sheet
// with a Duration page, on which the user picks the action's duration
// (permanent, variable, accidental) and its effect (favourable,
// unfavourable). The sheets of the loads and surcharges derive from it; a
// family that adds pages of its own adds the Duration page itself
// (AddDurationPage).
#pragma once

#include "action.h"
#include "controls.h"
#include "engobjui.h"

class Action::UI : public EngineeringObject::UI {
 public:
  class DurationPage;

  UI(Action &action, const Params &params, TWindow *parent, TResId resId, TModule *module);
  ~UI() override;

  // The Duration page, titled with corelib string 131.
  void SetupMiddlePages() override;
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
  // A group with no button checked keeps the action's value.
  bool SaveData() override;
  // The class defaults from the registry (the current values where none
  // are stored).
  void LoadDefaults() override;
  void Show(Duration duration, Effect effect);

  TRadioButton *durations[3];
  TRadioButton *effects[2];

 private:
  Action::UI *sheet_;
};
