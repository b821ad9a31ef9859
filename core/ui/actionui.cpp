/*
 * Shows an action's duration and effect as two groups of radio buttons and writes the user's
 * choice back. The sheet holds a reference to the action, which must outlive it, and the page
 * reaches the action through the sheet. Show fills the buttons both from the action itself and
 * from a clone carrying the defaults; SaveData is the one place here that changes the action.
 */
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

// Control ids are a base plus the enum value, so the dialog template and the enums must stay in
// step: durations start at 5080 and effects at 5083, which leaves room for three durations.
Action::UI::DurationPage::DurationPage(Action::UI *sheet)
    : PropertyPage(sheet, 1004, QVNDLL::Instance()),
      sheet_(sheet),
      permanent_(new TRadioButton(this, 5080 + Action::Permanent)),
      variable_(new TRadioButton(this, 5080 + Action::Variable)),
      accidental_(new TRadioButton(this, 5080 + Action::Accidental)),
      favourable_(new TRadioButton(this, 5083 + Action::Favourable)),
      unfavourable_(new TRadioButton(this, 5083 + Action::Unfavourable)) {}

Action::UI::DurationPage::~DurationPage() = default;

// The array order must match the enum values 0, 1 and 2: a duration of 1 checks variable_ and
// clears the other two. Any effect but Favourable shows as unfavourable.
void Action::UI::DurationPage::Show(const Action &action) {
  TRadioButton *durations[] = {permanent_, variable_, accidental_};
  const int d = action.GetDuration();
  for (int i = 0; i < 3; ++i) durations[i]->SetCheck(i == d ? 1 : 0);
  favourable_->SetCheck(action.GetEffect() == Action::Favourable ? 1 : 0);
  unfavourable_->SetCheck(action.GetEffect() == Action::Favourable ? 0 : 1);
}

void Action::UI::DurationPage::SetupWindow() {
  PropertyPage::SetupWindow();
  Show(sheet_->GetAction());
}

// Accidental and Unfavourable are the fallbacks when no other button of their group is checked. A
// TXOwl from Set is shown to the user and turned into false.
bool Action::UI::DurationPage::SaveData() {
  try {
    const Action::Duration duration = permanent_->GetCheck() == 1  ? Action::Permanent
                                      : variable_->GetCheck() == 1 ? Action::Variable
                                                                   : Action::Accidental;
    const Action::Effect effect = favourable_->GetCheck() == 1 ? Action::Favourable : Action::Unfavourable;
    sheet_->GetAction().Set(duration, effect);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Action::UI::DurationPage::LoadDefaults() {
  try {
    // The defaults are read into a temporary copy that is freed on return; the action takes them
    // when SaveData next runs.
    std::unique_ptr<EngineeringObject> clone(sheet_->GetAction().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<const Action &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
