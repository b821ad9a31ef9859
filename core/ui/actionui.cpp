#include "actionui.h"

#include <memory>

#include "exceptions.h"
#include "qvndll.h"
#include "uiconst.h"

Action::UI::UI(Action &action, const Params &params, TWindow *parent, TResId resId, TModule *module)
    : EngineeringObject::UI(action, params, parent, resId, module), action_(action) {}

Action::UI::~UI() = default;

void Action::UI::SetupMiddlePages() { AddDurationPage(); }

void Action::UI::AddDurationPage() {
  Add(QVNDLL::Instance()->LoadString(131).c_str(), new DurationPage(this), true);
}

Action::UI::DurationPage::DurationPage(Action::UI *sheet)
    : PropertyPage(sheet, 1004, QVNDLL::Instance()), sheet_(sheet) {
  for (int i = 0; i < 3; ++i) durations[i] = new TRadioButton(this, 5080 + i);
  for (int i = 0; i < 2; ++i) effects[i] = new TRadioButton(this, 5083 + i);
}

Action::UI::DurationPage::~DurationPage() = default;

void Action::UI::DurationPage::Show(Duration duration, Effect effect) {
  for (int i = 0; i < 3; ++i) durations[i]->SetCheck(i == duration ? 1 : 0);
  for (int i = 0; i < 2; ++i) effects[i]->SetCheck(i == effect ? 1 : 0);
}

void Action::UI::DurationPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const Action &a = sheet_->GetAction();
  Show(a.GetDuration(), a.GetEffect());
}

bool Action::UI::DurationPage::SaveData() {
  try {
    Action &a = sheet_->GetAction();
    // No button of a group checked: the action keeps its value rather than
    // taking the least onerous one.
    Duration duration = a.GetDuration();
    Effect effect = a.GetEffect();
    for (int i = 0; i < 3; ++i)
      if (durations[i]->GetCheck() == 1) {
        duration = static_cast<Duration>(i);
        break;
      }
    for (int i = 0; i < 2; ++i)
      if (effects[i]->GetCheck() == 1) {
        effect = static_cast<Effect>(i);
        break;
      }
    a.Set(duration, effect);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Action::UI::DurationPage::LoadDefaults() {
  try {
    std::unique_ptr<EngineeringObject> temp(sheet_->GetAction().Clone());
    temp->LoadDefaults(EngineeringObject::UI::RegistryKey());
    const auto &a = dynamic_cast<const Action &>(*temp);
    Show(a.GetDuration(), a.GetEffect());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
