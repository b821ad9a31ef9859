/*
 * Carries command state to a tool-bar button: CommandEnable routes a temporary enabler through the
 * gadget window, and whatever handles it sets the button through Enable and SetCheck.
 */
#include "cmdgadget.h"

ButtonGadget::~ButtonGadget() = default;

void ButtonGadget::CommandEnable() {
  if (!GetGadgetWindow()) return;
  ButtonGadgetEnabler enabler(this);
  GetGadgetWindow()->RouteEnabler(enabler);
}

void ButtonGadgetEnabler::Enable(bool enable) {
  TCommandEnabler::Enable(enable);
  Gadget->SetEnabled(enable);
}

// A state other than 1 or 2 releases the button.
void ButtonGadgetEnabler::SetCheck(int state) {
  TCommandEnabler::SetCheck(state);
  Gadget->SetButtonState(state == 1   ? TButtonGadget::Down
                         : state == 2 ? TButtonGadget::Indeterminate
                                      : TButtonGadget::Up);
}
