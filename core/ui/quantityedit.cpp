/*
 * Converts between the SI value the program holds and the number the user sees: divided by
 * DisplayUnit on the way out, multiplied by it on the way in. The validator's bounds, DisplayRange
 * and the arrows' StepRange are all display numbers, so attaching a validator or changing the unit
 * has to rescale them together. The arrows work on display numbers alone, through GetRawNumber and
 * SetRawNumber. A unit buddy makes itself known by one message and reports a newly picked unit by
 * another; both constructors bind these through Bind.
 */
#include "quantityedit.h"

#include <QWidget>

#include <cmath>
#include <sstream>

#include "dialog.h"
#include "uiconst.h"

namespace {
// Relative tolerance of the step grid.
constexpr double kGridTolerance = 1e-9;

// The classic locale keeps the decimal separator a point whatever the global locale is, so
// LeadingNumber can read the text back. 1234567 comes out as 1.23457e+06.
std::string SixDigits(double v) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os.flags(std::ios::dec);
  os.precision(6);
  os << v;
  return os.str();
}

// The number at the start of a text; 0 when there is none.
double LeadingNumber(const std::string &text) {
  std::istringstream is(text);
  is.imbue(std::locale::classic());
  double v = 0.0;
  // Reading stops where the number ends, so "12.5 kg" gives 12.5. A number too large for a double
  // fails to read and gives 0 as well.
  if (!(is >> v)) return 0.0;
  return v;
}
}  // namespace

// ---- QuantityEditUpDown

template <class Q>
QuantityEditUpDown<Q>::QuantityEditUpDown(TWindow *parent, int id, QuantityEdit<Q> *edit)
    : TUpDown(parent, id, 0, 0, 0, 0, edit), EditControl(edit) {
  Attr.Style &= ~WS_TABSTOP;
  SetNotifyEx(UDN_DELTAPOS, -1, [this](TNotify &n) { EvChanged(static_cast<TNmUpDown &>(n)); });
}

template <class Q>
QuantityEditUpDown<Q>::~QuantityEditUpDown() = default;

template <class Q>
void QuantityEditUpDown<Q>::SetupWindow() {
  TUpDown::SetupWindow();
}

template <class Q>
Q QuantityEditUpDown<Q>::Rescale(const Q &x) {
  // The slight enlargement keeps floor from losing a digit: 0.3 / 0.1 comes out just under 3 in
  // binary and would count as 2.
  double a = std::fabs(x.Value()) * (1 + kGridTolerance);
  // Written as !(a > 0) so that NaN is caught together with zero, before log10 is taken.
  if (!(a > 0) || !std::isfinite(a)) return Q(1.0);
  double e = std::floor(std::log10(a));
  double p = std::pow(10.0, e);
  double m = std::floor(a / p);
  // A leading digit of 1 or 2 becomes 1, 3 to 6 becomes 5, and 7 to 9 goes up to the next power of
  // ten: 0.25 gives 0.1, 4 gives 5, 80 gives 100.
  if (m < 3) return Q(p);
  if (m < 7) return Q(5 * p);
  return Q(std::pow(10.0, e + 1));
}

template <class Q>
void QuantityEditUpDown<Q>::SetRange(const ValidatorRange<Q> &r) {
  StepRange = r;
  // The second figure of each pair is the delta that EvChanged receives. It selects the small,
  // medium or large step and is not an amount.
  static const TUDAccel accel[3] = {{1, 1}, {2, 2}, {4, 3}};
  SetAccel(3, accel);
  double span = r.Max().Value() - r.Min().Value();
  if (r.Max() == r.Min() || std::fabs(span) > 100000 || std::fabs(span) < 1e-20) {
    SmallStep = Q(1.0);
    MediumStep = Q(5.0);
    LargeStep = Q(10.0);
  } else {
    // A span of 500 yields 0.5, 2.5 and 5, which Rescale turns into steps of 0.5, 1 and 5.
    SmallStep = Rescale(Q(span * 0.001));
    MediumStep = Rescale(Q(span * 0.005));
    LargeStep = Rescale(Q(span * 0.01));
  }
}

template <class Q>
Q QuantityEditUpDown<Q>::Adjust(const Q &value, const Q &step) {
  double x = value.Value(), s = step.Value();
  if (s == 0) return Q(x);
  double a = std::fabs(s);
  double q = x / a;
  double n = std::round(q);
  // On the grid: with a step of 0.5, 7.5 is 15 steps and goes up to 16 steps, 8. The tolerance
  // grows with q because rounding error does too.
  if (std::fabs(q - n) <= kGridTolerance * std::max(1.0, std::fabs(q))) return Q((n + (s > 0 ? 1 : -1)) * a);
  // Off the grid: 7.3 is 14.6 steps of 0.5, so up gives 16 steps, 8, and down gives 13 steps, 6.5.
  return Q(s > 0 ? (std::ceil(q) + 1) * a : (std::floor(q) - 1) * a);
}

template <class Q>
bool QuantityEditUpDown<Q>::EvChanged(TNmUpDown &n) {
  if (!EditControl) return false;
  Q value = EditControl->GetRawNumber();
  switch (n.iDelta) {
    case 1: value = Adjust(value, SmallStep); break;
    case 2: value = Adjust(value, MediumStep); break;
    case 3: value = Adjust(value, LargeStep); break;
    case -1: value = Adjust(value, -SmallStep); break;
    case -2: value = Adjust(value, -MediumStep); break;
    case -3: value = Adjust(value, -LargeStep); break;
    default: break;
  }
  // Equal bounds, such as the initial 0 and 0, mean that there are no limits.
  if (StepRange.Min() != StepRange.Max()) {
    if (value > StepRange.Max()) value = StepRange.Max();
    if (value < StepRange.Min()) value = StepRange.Min();
  }
  EditControl->SetRawNumber(Q(value.Value()));
  // The parent is told under the edit's own id, so it can treat a spin like typed input.
  if (TWindow *p = GetParentO()) p->EvCommand(EditControl->GetId(), EN_CHANGE);
  return false;
}

// ---- QuantityEdit

template <class Q>
QuantityEdit<Q>::QuantityEdit(TWindow *parent, int resourceId, unsigned textLimit, TModule *module)
    : NumEdit<Q>(parent, resourceId, textLimit, module), DisplayUnit(UnitList<Q>::WorkingUnit()) {
  Bind();
}

template <class Q>
QuantityEdit<Q>::QuantityEdit(TWindow *parent, int id, const char *text, int x, int y, int w, int h,
                              unsigned textLimit, bool multiline, TModule *module)
    : NumEdit<Q>(parent, id, text, x, y, w, h, textLimit, multiline, module),
      DisplayUnit(UnitList<Q>::WorkingUnit()) {
  Bind();
}

template <class Q>
void QuantityEdit<Q>::Bind() {
  // The handlers are called through this when a message arrives, so a derived class's override of
  // EvUnitBuddyClicked is the one that runs.
  this->SetMessage(UnitBuddy::BuddyClickedEvent(),
                   [this](std::uintptr_t w, std::intptr_t l) { return EvUnitBuddyClicked(w, l); });
  this->SetMessage(UnitBuddy::HereIAmEvent(),
                   [this](std::uintptr_t w, std::intptr_t l) { return EvSetUnitBuddy(w, l); });
}

template <class Q>
QuantityEdit<Q>::~QuantityEdit() = default;

template <class Q>
void QuantityEdit<Q>::SetNumber(const Q &q) {
  // With a display unit of 0.001, 0.0123456789 shows as 12.3457, while GetNumber still answers
  // 0.0123456789 until the text changes.
  this->SetText(SixDigits(q.Value() / DisplayUnit.Value()));
  this->Remember(q);
}

template <class Q>
Q QuantityEdit<Q>::GetNumber() const {
  if (std::optional<Q> exact = this->Remembered()) return Q(exact->Value(), DisplayUnit.Units());
  std::string text = this->GetText();
  double n = text.empty() ? 0.0 : LeadingNumber(text);
  return Q(n, DisplayUnit);
}

template <class Q>
void QuantityEdit<Q>::SetRawNumber(const Q &q) {
  this->SetText(SixDigits(q.Value()));
  // Makes GetNumber parse this text instead of answering with the value of an earlier SetNumber.
  this->ForgetWrittenText();
}

template <class Q>
Q QuantityEdit<Q>::GetRawNumber() const {
  std::string text = this->GetText();
  return Q(text.empty() ? 0.0 : LeadingNumber(text));
}

template <class Q>
bool QuantityEdit<Q>::ScaleValidator(double num, double den, const std::string &units) {
  auto f = [num, den](const Q &q) { return Q(q.Value() * num / den); };
  TValidator *v = this->GetValidator();
  // The warning validator is tried first: SetValidator relies on both kinds being castable to
  // NumValidator, and the plain branch would pass on only the outer bounds.
  if (auto *w = dynamic_cast<NumWarnValidator<Q> *>(v)) {
    const ValidatorWarnRange<Q> &r = w->GetRange();
    w->SetRange(ValidatorWarnRange<Q>(f(r.Min()), f(r.WarnMin()), f(r.WarnMax()), f(r.Max()), units.c_str()));
    return true;
  }
  if (auto *n = dynamic_cast<NumValidator<Q> *>(v)) {
    const ValidatorRange<Q> &r = n->GetRange();
    n->SetRange(ValidatorRange<Q>(f(r.Min()), f(r.Max()), units.c_str()));
    return true;
  }
  return false;
}

template <class Q>
void QuantityEdit<Q>::SetValidator(TValidator *validator, bool validateWhenDisabled) {
  // The bounds of the validator already held are display numbers by now; scaling them again would
  // divide by the unit twice.
  if (validator && validator == this->GetValidator()) {
    this->ValidateWhenDisabled = validateWhenDisabled;
    return;
  }
  // Attached before scaling, because ScaleValidator works on the validator that GetValidator
  // returns.
  Edit::SetValidator(validator, validateWhenDisabled);
  // Bounds in SI base units become display numbers: each divided by the
  // unit's size.
  if (ScaleValidator(1.0, DisplayUnit.Value(), DisplayUnit.Units())) {
    const ValidatorRange<Q> &r = dynamic_cast<NumValidator<Q> *>(validator)->GetRange();
    SetRange(ValidatorRange<Q>(r.Min(), r.Max(), r.Units().c_str()));
  }
  if (UpDown) UpDown->SetRange(DisplayRange);
}

template <class Q>
void QuantityEdit<Q>::SetupWindow() {
  NumEdit<Q>::SetupWindow();
  // An existing UpDown is kept, so running the set-up again adds no second pair of arrows.
  if (this->IsReadOnly() || UpDown) return;
  TWindow *parent = this->GetParentO();
  UpDown = new QuantityEditUpDown<Q>(parent, this->GetId() + 2000, this);
  UpDown->Attr.Style |= UDS_ALIGNLEFT | UDS_ARROWKEYS;
  // A validator set before this point found no arrows to inform; its range reaches them here.
  UpDown->SetRange(DisplayRange);
  // Made with the page's window when the page is still being built.
  if (parent && parent->IsWindow()) UpDown->Create();
}

template <class Q>
void QuantityEdit<Q>::EvShowWindow(bool show) {
  NumEdit<Q>::EvShowWindow(show);
  QWidget *w = this->GetHandle();
  // Only when the edit itself was shown or hidden, not its page.
  if (!UpDown || !UpDown->IsWindow() || !w) return;
  // isHidden tells whether the widget itself was hidden explicitly; it stays false when only a
  // parent is hidden.
  if (!show && !w->isHidden()) return;
  if (show && w->isHidden()) return;
  UpDown->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

template <class Q>
void QuantityEdit<Q>::EvKillFocus(QWidget *gettingFocus) {
  // Otherwise a half-typed number would be validated as soon as the user clicks an arrow to change
  // it.
  if (this->GetValidator() && gettingFocus && TWindow::FromWidget(gettingFocus) && UpDown &&
      UpDown->GetHandle() == gettingFocus)
    return;
  Edit::EvKillFocus(gettingFocus);
}

template <class Q>
long QuantityEdit<Q>::EvSetUnitBuddy(std::uintptr_t, std::intptr_t buddy) {
  // The sender must pass a UnitBuddy pointer converted to an integer, since the cast back checks
  // nothing.
  SetUnitBuddy(reinterpret_cast<UnitBuddy *>(buddy));
  return 1;
}

template <class Q>
long QuantityEdit<Q>::EvUnitBuddyClicked(std::uintptr_t, std::intptr_t) {
  // Read before DisplayUnit changes, because typed text has meaning only in the old unit.
  Q value = this->GetNumber();
  Q old = DisplayUnit;
  auto *helper = Buddy ? dynamic_cast<QuantityUIHelper<Q> *>(Buddy->GetHelper()) : nullptr;
  // No buddy, or one whose helper serves another quantity, leaves unit, range and text as they
  // were.
  if (!helper) return 0;
  DisplayUnit = helper->GetCurrentUnit();
  if (ScaleValidator(old.Value(), DisplayUnit.Value(), DisplayUnit.Units())) {
    const auto &r = dynamic_cast<NumValidator<Q> *>(this->GetValidator())->GetRange();
    SetRange(ValidatorRange<Q>(r.Min(), r.Max(), r.Units().c_str()));
  } else {
    // An upper bound of 2000 in a unit of 0.001 becomes 200 in a unit of 0.01. Bounds of 0 and 0
    // stay so and still mean no limits.
    auto f = [&](const Q &q) { return Q(q.Value() * old.Value() / DisplayUnit.Value()); };
    SetRange(ValidatorRange<Q>(f(DisplayRange.Min()), f(DisplayRange.Max()), DisplayUnit.Units().c_str()));
  }
  if (UpDown) UpDown->SetRange(DisplayRange);
  this->SetNumber(value);
  return 0;
}

// The template bodies are in this source file and the header declares the instances extern, so a
// quantity absent from NUMVALID_FOR_EACH_QUANTITY fails at link time.
#define QUANTITYEDIT_INSTANCE(M, L, T)                       \
  template class QuantityEdit<Quantity<M, L, T>>;            \
  template class QuantityEditUpDown<Quantity<M, L, T>>;
NUMVALID_FOR_EACH_QUANTITY(QUANTITYEDIT_INSTANCE)
#undef QUANTITYEDIT_INSTANCE
