// Button gadgets of a gadget window (a tool bar): each has a glyph, a
// command id, a type and a state. Exclusive and semi-exclusive buttons
// that stand next to one another form a group in which at most one is
// down: pressing one releases the others. A gadget asks the command route
// of its window whether its command is enabled (CommandEnable).
#pragma once

#include <vector>

#include "resource.h"
#include "window.h"

class TGadgetWindow;

class TButtonGadget {
 public:
  enum TType { Command, Exclusive, NonExclusive, SemiExclusive, RepeatCmd };
  enum TState { Up, Down, Indeterminate };

  TButtonGadget(TResId glyph, int id, TType type = Command, bool enabled = false, TState state = Up,
                bool repeat = false);
  virtual ~TButtonGadget();

  int GetId() const { return id_; }
  const TResId &GetGlyph() const { return glyph_; }
  TType GetButtonType() const { return type_; }
  TState GetButtonState() const { return state_; }
  bool GetEnabled() const { return enabled_; }
  TGadgetWindow *GetGadgetWindow() const { return window_; }

  virtual void SetEnabled(bool enabled);
  // Stores the state; a button of an exclusive group going down releases
  // the others of its group.
  virtual void SetButtonState(TState state);
  // Runs the enabler of the command on the window's route: it enables
  // or disables the button.
  virtual void CommandEnable();
  // Releases the other buttons of this button's exclusive group.
  void CheckExclusively();
  // Redraws the button (its window) now or later.
  void Invalidate();
  void Update();

 protected:
  TState state_;

 private:
  friend class TGadgetWindow;
  TResId glyph_;
  int id_;
  TType type_;
  bool enabled_;
  TGadgetWindow *window_ = nullptr;
};

// A window that holds button gadgets in a row; separators end exclusive
// groups. The window owns its gadgets.
class TGadgetWindow : public TWindow {
 public:
  explicit TGadgetWindow(TWindow *parent, TModule *module = nullptr);
  ~TGadgetWindow() override;

  void Insert(TButtonGadget *gadget);
  void InsertSeparator();
  int GadgetCount() const { return static_cast<int>(gadgets_.size()); }
  // The gadget at a position, or null (a separator or outside the row).
  TButtonGadget *GadgetAt(int position) const;
  TButtonGadget *GadgetWithId(int id) const;
  // Every gadget's CommandEnable.
  void CommandEnable();
  // The buttons of gadget's exclusive group, gadget included.
  std::vector<TButtonGadget *> ExclusiveGroupOf(const TButtonGadget *gadget) const;

 private:
  std::vector<TButtonGadget *> gadgets_;  // null: a separator
};
