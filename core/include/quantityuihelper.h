// Unit-chooser helpers: fill a unit chooser with the symbols of the units
// offered for one quantity type, select the default unit of the document's
// unit system, tell which unit the user picked, and give the unit in which
// values of that quantity are printed.
//
// The chooser is reached through the small UnitChooser interface, which
// the unit buddy of a quantity edit implements over its combo box; tests
// implement it without a display. A helper never owns its chooser.
#pragma once

#include <string>

#include "quantity.h"
#include "unitlist.h"

// What a helper needs of a combo box.
class UnitChooser {
 public:
  virtual ~UnitChooser() = default;
  // Appends an entry; returns its position.
  virtual int AddString(const std::string &text) = 0;
  // The position of the first entry whose text equals text, searching the
  // whole box from its start when indexStart is -1; -1 when none does.
  virtual int FindExactString(const std::string &text, int indexStart) const = 0;
  // Selects the entry at index.
  virtual int SetSelIndex(int index) = 0;
  // Puts the text of the selected entry, at most maxChars characters, into
  // text and returns its length; returns -1 and leaves text alone when no
  // entry is selected.
  virtual int GetSelString(std::string &text, int maxChars) const = 0;
};

// The helper as the unit buddy knows it.
class UnitUIHelper {
 public:
  // si: true for the SI defaults, false for the imperial ones.
  explicit UnitUIHelper(bool si) : combo_box(nullptr), si_units(si) {}
  virtual ~UnitUIHelper() {}
  UnitUIHelper(const UnitUIHelper &) = delete;
  UnitUIHelper &operator=(const UnitUIHelper &) = delete;

  void SetComboBox(UnitChooser *box) { combo_box = box; }
  // Fills the chooser once, when its window is set up.
  virtual void LoadComboBox() = 0;

 protected:
  UnitChooser *combo_box;
  bool si_units;
};

template <class Q>
  requires UnitListQuantity<Q>
class QuantityUIHelper : public UnitUIHelper {
 public:
  explicit QuantityUIHelper(bool si);
  ~QuantityUIHelper() override {}

  // Appends the offered units' symbols and selects the default unit (the
  // first entry when the default is not offered or no chooser is set).
  void LoadComboBox() override;
  // The offered unit whose symbol is the selected text; the default units
  // when nothing is selected or the text names no offered unit.
  Q GetCurrentUnit() const;
  // DefaultSI() or DefaultImperial() by the helper's own flag.
  Q DefaultUnits() const;
  // The unit in which values are printed: DefaultUnits().
  virtual Q OutputUnits() const;
  // DefaultSI() when si is true, else DefaultImperial().
  virtual Q OutputUnits(bool si) const;
  virtual Q DefaultSI() const;
  virtual Q DefaultImperial() const;

  // Change the offered units before the chooser is loaded.
  void AddUnit(const Q &unit);
  void RemoveUnit(const Q &unit);
  void RemoveAllUnits();

 private:
  UnitList<Q> unit_list;
};

#define QUANTITYUIHELPER_EXTERN(M, L, T) extern template class QuantityUIHelper<Quantity<M, L, T>>;
UNITLIST_FOR_EACH_QUANTITY(QUANTITYUIHELPER_EXTERN)
#undef QUANTITYUIHELPER_EXTERN

// Small lengths such as displacements and sheet-pile dimensions: mm, cm,
// in, ft, fathom; mm or in.
class SmallLengthUIHelper : public QuantityUIHelper<Quantity<0, 1, 0>> {
 public:
  explicit SmallLengthUIHelper(bool si);
  ~SmallLengthUIHelper() override {}
  Quantity<0, 1, 0> DefaultSI() const override;
  Quantity<0, 1, 0> DefaultImperial() const override;
};

// Section area per unit length of wall: cm^2/m or in^2/ft.
class AreaPerLengthUIHelper : public QuantityUIHelper<Quantity<0, 1, 0>> {
 public:
  explicit AreaPerLengthUIHelper(bool si);
  ~AreaPerLengthUIHelper() override {}
  Quantity<0, 1, 0> DefaultSI() const override;
  Quantity<0, 1, 0> DefaultImperial() const override;
};

// Section modulus per unit length of wall: cm^3/m, m^3/m, ft^3/ft.
class MomentOfAreaPerLengthUIHelper : public QuantityUIHelper<Quantity<0, 2, 0>> {
 public:
  explicit MomentOfAreaPerLengthUIHelper(bool si);
  ~MomentOfAreaPerLengthUIHelper() override {}
  Quantity<0, 2, 0> DefaultSI() const override;
  Quantity<0, 2, 0> DefaultImperial() const override;
};

// Second moment of area per unit length of wall: cm^4/m, m^4/m, ft^4/ft.
class SecondMomentOfAreaPerLengthUIHelper : public QuantityUIHelper<Quantity<0, 3, 0>> {
 public:
  explicit SecondMomentOfAreaPerLengthUIHelper(bool si);
  ~SecondMomentOfAreaPerLengthUIHelper() override {}
  Quantity<0, 3, 0> DefaultSI() const override;
  Quantity<0, 3, 0> DefaultImperial() const override;
};

// Moments per unit length of wall: kNm/m or ft-kip/ft and the others.
class MomentOfForcePerLengthUIHelper : public QuantityUIHelper<Quantity<1, 1, -2>> {
 public:
  explicit MomentOfForcePerLengthUIHelper(bool si);
  ~MomentOfForcePerLengthUIHelper() override {}
  Quantity<1, 1, -2> DefaultSI() const override;
  Quantity<1, 1, -2> DefaultImperial() const override;
};

// Slow rates such as the loss of steel thickness: mm/yr, cm/yr, m/yr,
// in/year; mm/yr or in/year.
class SmallVelocityUIHelper : public QuantityUIHelper<Quantity<0, 1, -1>> {
 public:
  explicit SmallVelocityUIHelper(bool si);
  ~SmallVelocityUIHelper() override {}
  Quantity<0, 1, -1> DefaultSI() const override;
  Quantity<0, 1, -1> DefaultImperial() const override;
};

// A quantity as the display quantity of the output unit of its list in the
// unit system (si true: SI): "2.5 m" or "8.2021 ft" when streamed. For
// display only, never to be computed with.
template <class Q>
  requires UnitListQuantity<Q>
Q InOutputUnits(const Q &q, bool si) {
  return q.ConvertTo(QuantityUIHelper<Q>(si).OutputUnits());
}
