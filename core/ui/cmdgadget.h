// A tool-bar button whose command enabler can also press or release it, so
// that the enabler shows a mode: SetCheck(0, 1, 2) makes it up, down or
// indeterminate, and an exclusive button going down releases the others of
// its group.
#pragma once

#include "buttongadget.h"

class ButtonGadget : public TButtonGadget {
 public:
  ButtonGadget(TResId glyph, int id, TType type = Command, bool enabled = false, TState state = Up,
               bool repeat = false)
      : TButtonGadget(glyph, id, type, enabled, state, repeat) {}
  ~ButtonGadget() override;
  void CommandEnable() override;
};

class ButtonGadgetEnabler : public TCommandEnabler {
 public:
  explicit ButtonGadgetEnabler(ButtonGadget *gadget) : TCommandEnabler(gadget->GetId()), Gadget(gadget) {}
  void Enable(bool enable = true) override;
  void SetText(const std::string &) override {}
  void SetCheck(int state) override;

  ButtonGadget *Gadget;
};
