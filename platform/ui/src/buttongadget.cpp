/*
 * Keeps a strip of buttons in a window: their pressed and enabled states, their order and the
 * groups in which pressing one button releases the others. A gadget reaches its neighbours and its
 * widget through window_, which Insert sets; until then state changes stay local and paint
 * nothing. The window owns the inserted gadgets, and a null entry in its list is a separator,
 * which also ends an exclusive group.
 */
#include "buttongadget.h"

#include <QWidget>

namespace {
bool IsExclusive(const TButtonGadget *g) {
  return g && (g->GetButtonType() == TButtonGadget::Exclusive || g->GetButtonType() == TButtonGadget::SemiExclusive);
}
}  // namespace

TButtonGadget::TButtonGadget(TResId glyph, int id, TType type, bool enabled, TState state, bool)
    : state_(state), glyph_(std::move(glyph)), id_(id), type_(type), enabled_(enabled) {}

TButtonGadget::~TButtonGadget() = default;

void TButtonGadget::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Invalidate();
}

void TButtonGadget::SetButtonState(TState state) {
  const bool changed = state != state_;
  // Runs even when the button is already down, so the neighbours are released in that case too.
  if (IsExclusive(this) && state == Down) CheckExclusively();
  if (changed) {
    state_ = state;
    Invalidate();
    // Invalidate merely schedules a paint; this paints at once.
    Update();
  }
}

void TButtonGadget::CheckExclusively() {
  if (!window_) return;
  for (TButtonGadget *g : window_->ExclusiveGroupOf(this))
    if (g != this && g->state_ != Up) {
      // Set directly, because SetButtonState would repaint at once for each neighbour.
      g->state_ = Up;
      g->Invalidate();
    }
}

void TButtonGadget::CommandEnable() {
  if (!window_) return;
  // The route's enabler enables or disables the button.
  struct Enabler : TCommandEnabler {
    explicit Enabler(TButtonGadget *g) : TCommandEnabler(g->GetId()), gadget(g) {}
    void Enable(bool enable) override {
      TCommandEnabler::Enable(enable);
      gadget->SetEnabled(enable);
    }
    TButtonGadget *gadget;
  } enabler(this);
  // The enabler lives on the stack, so the route must be finished with it on return.
  window_->RouteEnabler(enabler);
}

void TButtonGadget::Invalidate() {
  if (window_ && window_->GetHandle()) window_->GetHandle()->update();
}

void TButtonGadget::Update() {
  if (window_ && window_->GetHandle()) window_->GetHandle()->repaint();
}

TGadgetWindow::TGadgetWindow(TWindow *parent, TModule *module) : TWindow(parent, {}, module) {}

TGadgetWindow::~TGadgetWindow() {
  for (TButtonGadget *g : gadgets_) delete g;
}

void TGadgetWindow::Insert(TButtonGadget *gadget) {
  if (!gadget) return;
  gadget->window_ = this;
  gadgets_.push_back(gadget);
}

void TGadgetWindow::InsertSeparator() { gadgets_.push_back(nullptr); }

TButtonGadget *TGadgetWindow::GadgetAt(int position) const {
  if (position < 0 || position >= GadgetCount()) return nullptr;
  return gadgets_[static_cast<std::size_t>(position)];
}

TButtonGadget *TGadgetWindow::GadgetWithId(int id) const {
  for (TButtonGadget *g : gadgets_)
    if (g && g->GetId() == id) return g;
  return nullptr;
}

void TGadgetWindow::CommandEnable() {
  for (TButtonGadget *g : gadgets_)
    if (g) g->CommandEnable();
}

// The group is the unbroken run of exclusive buttons around the gadget. With A, B, separator, C,
// all three buttons exclusive, the group of B is A and B, at positions 0 and 1.
std::vector<TButtonGadget *> TGadgetWindow::ExclusiveGroupOf(const TButtonGadget *gadget) const {
  std::vector<TButtonGadget *> group;
  if (!IsExclusive(gadget)) return group;
  std::size_t at = 0;
  while (at < gadgets_.size() && gadgets_[at] != gadget) ++at;
  if (at == gadgets_.size()) return group;
  std::size_t first = at, last = at;
  while (first > 0 && IsExclusive(gadgets_[first - 1])) --first;
  while (last + 1 < gadgets_.size() && IsExclusive(gadgets_[last + 1])) ++last;
  for (std::size_t i = first; i <= last; ++i) group.push_back(gadgets_[i]);
  return group;
}
