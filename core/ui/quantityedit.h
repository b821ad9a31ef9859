// Quantity edits: the field in which the user types a dimensioned value.
// The program holds every quantity in SI base units; the field shows and
// reads the number in a display unit that the user picks in the unit buddy
// beside it, keeps its validator's range in that unit, and carries spin
// arrows whose steps fit the range.
//
// While the text is the one SetNumber wrote, GetNumber returns the exact
// value that was set: a value does not drift through six digits on every
// confirmation or change of unit.
#pragma once

#include <string>

#include "edit.h"
#include "numvalid.h"
#include "quantityuihelper.h"
#include "unitbuddy.h"

template <class Q>
class QuantityEdit;

// The spin arrows of a quantity edit, against its left edge; a change of
// 1, 2 or 3 (the acceleration of a held arrow) steps the number by the
// small, medium or large step.
template <class Q>
class QuantityEditUpDown : public TUpDown {
 public:
  QuantityEditUpDown(TWindow *parent, int id, QuantityEdit<Q> *edit);
  ~QuantityEditUpDown() override;

  // Keeps the range (display numbers) and derives the steps: 1, 5 and 10
  // for an empty range or a span beyond 1e-20 … 100000, else the span's
  // thousandth, two-hundredth and hundredth rounded by Rescale.
  void SetRange(const ValidatorRange<Q> &range);
  const ValidatorRange<Q> &GetRange() const { return StepRange; }
  // 1, 5 or 10 times a power of ten, for a magnitude (within one part in
  // 1e9, so 0.3 counts as 3 × 0.1).
  Q Rescale(const Q &x);
  // The value after one step: a multiple of |step| at least one and less
  // than two steps away in the step's direction; from a multiple (within
  // one part in 1e9 of a step) the next multiple.
  Q Adjust(const Q &value, const Q &step);
  // A change of ±1, ±2, ±3: the edit's number stepped, held to the range
  // when its bounds differ, shown, and EN_CHANGE sent to the edit's parent.
  bool EvChanged(TNmUpDown &n);
  void SetupWindow() override;

  Q SmallStep{}, MediumStep{}, LargeStep{};

 private:
  ValidatorRange<Q> StepRange{Q{}, Q{}, nullptr};
  QuantityEdit<Q> *EditControl;
};

template <class Q>
class QuantityEdit : public NumEdit<Q> {
 public:
  QuantityEdit(TWindow *parent, int resourceId, unsigned textLimit = 0, TModule *module = nullptr);
  QuantityEdit(TWindow *parent, int id, const char *text, int x, int y, int w, int h, unsigned textLimit = 0,
               bool multiline = false, TModule *module = nullptr);
  ~QuantityEdit() override;

  void SetUnitBuddy(UnitBuddy *buddy) { Buddy = buddy; }
  UnitBuddy *GetUnitBuddy() const { return Buddy; }
  // q shown in the display unit, six significant digits, no symbol.
  void SetNumber(const Q &q) override;
  // The typed number in the display unit, as a quantity in SI base units
  // (with the unit's symbol); 0 for a text without a number.
  Q GetNumber() const override;
  virtual void SetRange(const ValidatorRange<Q> &range) { DisplayRange = range; }
  // The stored value unconverted; the typed number unconverted, empty
  // symbol.
  virtual void SetRawNumber(const Q &q);
  virtual Q GetRawNumber() const;
  const ValidatorRange<Q> &GetRange() const { return DisplayRange; }
  Q GetDisplayUnit() const { return DisplayUnit; }
  QuantityEditUpDown<Q> *GetUpDown() const { return UpDown; }

  // A NumValidator<Q> or NumWarnValidator<Q> with bounds in SI base units
  // has them re-expressed in the display unit (units text: its symbol);
  // the edit and its arrows keep a copy. Any other validator is attached
  // unchanged. The validator held already is left as it is.
  void SetValidator(TValidator *validator, bool validateWhenDisabled = false);
  // Makes the arrows (not for a read-only edit).
  void SetupWindow() override;

  void EvShowWindow(bool show) override;
  // Focus going to the edit's own arrows does not validate.
  void EvKillFocus(QWidget *gettingFocus) override;
  long EvSetUnitBuddy(std::uintptr_t, std::intptr_t buddy);
  // The buddy's unit becomes the display unit; the value, the validator's
  // range and the edit's own range follow.
  virtual long EvUnitBuddyClicked(std::uintptr_t, std::intptr_t);

 protected:
  // Re-expresses the numeric validator's range, each bound times num and
  // divided by den, with units text units; answers whether there was one.
  bool ScaleValidator(double num, double den, const std::string &units);

  ValidatorRange<Q> DisplayRange{Q{}, Q{}, nullptr};
  Q DisplayUnit;
  UnitBuddy *Buddy = nullptr;
  QuantityEditUpDown<Q> *UpDown = nullptr;

 private:
  void Bind();
};

#define QUANTITYEDIT_EXTERN(M, L, T)                                 \
  extern template class QuantityEdit<Quantity<M, L, T>>;             \
  extern template class QuantityEditUpDown<Quantity<M, L, T>>;
NUMVALID_FOR_EACH_QUANTITY(QUANTITYEDIT_EXTERN)
#undef QUANTITYEDIT_EXTERN
