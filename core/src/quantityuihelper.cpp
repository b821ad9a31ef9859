// Unit-chooser helpers.
#include "quantityuihelper.h"

#include "units.h"

namespace {
// The longest selected text a helper reads from its chooser.
constexpr int kMaxSelText = 255;
}  // namespace

// The constraint matches the one on the class template; an out-of-class definition has to repeat
// it to be accepted as the same member.
template <class Q>
  requires UnitListQuantity<Q>
QuantityUIHelper<Q>::QuantityUIHelper(bool si) : UnitUIHelper(si) {}

// Rows are added to what the chooser already holds, as nothing empties it here. The default unit
// is then looked up by its text, so it is selected only if the unit list holds it.
template <class Q>
  requires UnitListQuantity<Q>
void QuantityUIHelper<Q>::LoadComboBox() {
  if (!combo_box) return;
  for (const Q &unit : unit_list.GetList()) combo_box->AddString(unit.Units());
  const int pos = combo_box->FindExactString(DefaultUnits().Units(), -1);
  // Any answer below 1 selects row 0, which covers both a failed search and a default that stands
  // first.
  combo_box->SetSelIndex(pos < 1 ? 0 : pos);
}

// The way back from the chooser's text to a unit. The default unit is the answer when there is no
// chooser, no text can be read or no unit in the list has that text.
template <class Q>
  requires UnitListQuantity<Q>
Q QuantityUIHelper<Q>::GetCurrentUnit() const {
  Q result = DefaultUnits();
  if (!combo_box) return result;
  std::string text;
  if (combo_box->GetSelString(text, kMaxSelText) < 0) return result;
  if (text.size() > static_cast<std::size_t>(kMaxSelText)) text.resize(kMaxSelText);
  // Units are told apart by their text alone, so of two with the same text the first in the list
  // wins.
  for (const Q &unit : unit_list.GetList()) {
    if (unit.Units() == text) {
      result = unit;
      break;
    }
  }
  return result;
}

template <class Q>
  requires UnitListQuantity<Q>
Q QuantityUIHelper<Q>::DefaultUnits() const {
  return si_units ? DefaultSI() : DefaultImperial();
}

template <class Q>
  requires UnitListQuantity<Q>
Q QuantityUIHelper<Q>::OutputUnits() const {
  return DefaultUnits();
}

// The argument decides here, not si_units, so a caller can ask for the other system without
// changing the helper.
template <class Q>
  requires UnitListQuantity<Q>
Q QuantityUIHelper<Q>::OutputUnits(bool si) const {
  return si ? DefaultSI() : DefaultImperial();
}

template <class Q>
  requires UnitListQuantity<Q>
Q QuantityUIHelper<Q>::DefaultSI() const {
  return unit_list.DefaultSI();
}

template <class Q>
  requires UnitListQuantity<Q>
Q QuantityUIHelper<Q>::DefaultImperial() const {
  return unit_list.DefaultImperial();
}

template <class Q>
  requires UnitListQuantity<Q>
void QuantityUIHelper<Q>::AddUnit(const Q &unit) {
  unit_list.AddUnit(unit);
}

template <class Q>
  requires UnitListQuantity<Q>
void QuantityUIHelper<Q>::RemoveUnit(const Q &unit) {
  unit_list.RemoveUnit(unit);
}

template <class Q>
  requires UnitListQuantity<Q>
void QuantityUIHelper<Q>::RemoveAllUnits() {
  unit_list.RemoveAllUnits();
}

// The member bodies stand in this source file, so other sources can link only to the dimensions
// instantiated here. A new dimension needs an entry in the list behind this macro.
#define QUANTITYUIHELPER_INSTANCE(M, L, T) template class QuantityUIHelper<Quantity<M, L, T>>;
UNITLIST_FOR_EACH_QUANTITY(QUANTITYUIHELPER_INSTANCE)
#undef QUANTITYUIHELPER_INSTANCE

using SI = SIUnits<double>;
using CGS = CGSUnits<double>;
using IMP = ImperialUnits<double>;

// Keeps the list from the base except for the metre and the yard.
SmallLengthUIHelper::SmallLengthUIHelper(bool si) : QuantityUIHelper(si) {
  RemoveUnit(SI::m);
  RemoveUnit(IMP::yd);
}
Quantity<0, 1, 0> SmallLengthUIHelper::DefaultSI() const { return SI::mm; }
Quantity<0, 1, 0> SmallLengthUIHelper::DefaultImperial() const { return IMP::in; }

// An area per length has the dimension of a length, since cm2/m is 0.0001 m. The list is therefore
// emptied first, or plain lengths could be offered beside these two units.
AreaPerLengthUIHelper::AreaPerLengthUIHelper(bool si) : QuantityUIHelper(si) {
  RemoveAllUnits();
  AddUnit(SI::cm2_per_m);
  AddUnit(IMP::in2_per_ft);
}
// Both defaults are among the units added above, which LoadComboBox needs to find them.
Quantity<0, 1, 0> AreaPerLengthUIHelper::DefaultSI() const { return SI::cm2_per_m; }
Quantity<0, 1, 0> AreaPerLengthUIHelper::DefaultImperial() const { return IMP::in2_per_ft; }

// Here m3/m reduces to m2, so the helper shares its dimension with plain areas and replaces the
// whole list.
MomentOfAreaPerLengthUIHelper::MomentOfAreaPerLengthUIHelper(bool si) : QuantityUIHelper(si) {
  RemoveAllUnits();
  AddUnit(SI::cm3_per_m);
  AddUnit(SI::m3_per_m);
  AddUnit(IMP::ft3_per_ft);
}
Quantity<0, 2, 0> MomentOfAreaPerLengthUIHelper::DefaultSI() const { return SI::cm3_per_m; }
Quantity<0, 2, 0> MomentOfAreaPerLengthUIHelper::DefaultImperial() const { return IMP::ft3_per_ft; }

// The same pattern one power higher: m4/m reduces to m3, the dimension of a volume.
SecondMomentOfAreaPerLengthUIHelper::SecondMomentOfAreaPerLengthUIHelper(bool si)
    : QuantityUIHelper(si) {
  RemoveAllUnits();
  AddUnit(SI::cm4_per_m);
  AddUnit(SI::m4_per_m);
  AddUnit(IMP::ft4_per_ft);
}
Quantity<0, 3, 0> SecondMomentOfAreaPerLengthUIHelper::DefaultSI() const { return SI::cm4_per_m; }
Quantity<0, 3, 0> SecondMomentOfAreaPerLengthUIHelper::DefaultImperial() const {
  return IMP::ft4_per_ft;
}

// A moment per length, Nm/m, reduces to a force, so force units are cleared before the moment
// units go in.
MomentOfForcePerLengthUIHelper::MomentOfForcePerLengthUIHelper(bool si) : QuantityUIHelper(si) {
  RemoveAllUnits();
  // The braced list holds addresses, so the loop copies no unit. Units are added in the order
  // written.
  for (const Quantity<1, 1, -2> *unit :
       {&SI::Nm_per_m, &SI::kNm_per_m, &SI::MNm_per_m, &SI::GNm_per_m, &CGS::gf_m_per_m,
        &CGS::kgf_m_per_m, &CGS::tonnef_m_per_m, &IMP::pdl_ft_per_ft, &IMP::lbf_ft_per_ft,
        &IMP::tonf_ft_per_ft, &IMP::kip_ft_per_ft, &IMP::US_tonf_ft_per_ft})
    AddUnit(*unit);
}
Quantity<1, 1, -2> MomentOfForcePerLengthUIHelper::DefaultSI() const { return SI::kNm_per_m; }
Quantity<1, 1, -2> MomentOfForcePerLengthUIHelper::DefaultImperial() const {
  return IMP::kip_ft_per_ft;
}

// Drops the fast units, leaving those that suit the defaults of mm and inches per year.
SmallVelocityUIHelper::SmallVelocityUIHelper(bool si) : QuantityUIHelper(si) {
  RemoveUnit(SI::m_per_s);
  RemoveUnit(IMP::in_per_s);
  RemoveUnit(IMP::ft_per_s);
  RemoveUnit(IMP::mph);
}
Quantity<0, 1, -1> SmallVelocityUIHelper::DefaultSI() const { return SI::mm_per_year; }
Quantity<0, 1, -1> SmallVelocityUIHelper::DefaultImperial() const { return IMP::in_per_year; }
