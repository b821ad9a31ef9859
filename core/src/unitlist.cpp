// The units offered for each quantity type.
#include "unitlist.h"

#include <vector>

#include "units.h"

namespace {

using U = Units<double>;
using SI = SIUnits<double>;
using CGS = CGSUnits<double>;
using IMP = ImperialUnits<double>;

// Per quantity type: the units in display order, the working unit (which
// is also the SI default) and the imperial default.
template <class Q>
struct Offered;

// The units are held by pointer and the two defaults by reference, so making a table copies no
// unit. The braces in each Get below follow this order: list, working unit, imperial default.
template <class Q>
struct OfferedTable {
  std::vector<const Q *> units;
  const Q &working;
  const Q &imperial;
};

// The three numbers are the powers of mass, length and time. With all of them zero the quantity is
// a plain number, and unity fills every role.
template <>
struct Offered<Quantity<0, 0, 0>> {
  static OfferedTable<Quantity<0, 0, 0>> Get() { return {{&U::unity}, U::unity, U::unity}; }
};

// The order of the list does not set the default: mm comes first, yet m is the working unit.
template <>
struct Offered<Quantity<0, 1, 0>> {
  static OfferedTable<Quantity<0, 1, 0>> Get() {
    return {{&SI::mm, &SI::cm, &SI::m, &IMP::in, &IMP::ft, &IMP::yd, &IMP::fathom}, SI::m, IMP::ft};
  }
};

template <>
struct Offered<Quantity<0, 2, 0>> {
  static OfferedTable<Quantity<0, 2, 0>> Get() {
    return {{&SI::mm2, &SI::cm2, &SI::m2, &SI::km2, &IMP::in2, &IMP::ft2, &IMP::yd2, &IMP::mile2},
            SI::m2,
            IMP::ft2};
  }
};

template <>
struct Offered<Quantity<0, 3, 0>> {
  static OfferedTable<Quantity<0, 3, 0>> Get() {
    return {{&SI::mm3, &SI::cm3, &SI::m3, &SI::km3, &IMP::in3, &IMP::ft3, &IMP::yd3}, SI::m3, IMP::ft3};
  }
};

// Length over time: the power -1 stands for the division.
template <>
struct Offered<Quantity<0, 1, -1>> {
  static OfferedTable<Quantity<0, 1, -1>> Get() {
    return {{&SI::mm_per_year, &SI::cm_per_year, &SI::m_per_year, &SI::m_per_s, &IMP::in_per_s,
             &IMP::in_per_year, &IMP::ft_per_s, &IMP::mph},
            SI::m_per_s,
            IMP::ft_per_s};
  }
};

// The inverse of a force per length, so the powers of <1, 0, -2> change sign. The single unit is
// the imperial default as well, so both defaults give the same unit here.
template <>
struct Offered<Quantity<-1, 0, 2>> {
  static OfferedTable<Quantity<-1, 0, 2>> Get() { return {{&SI::m_per_kN}, SI::m_per_kN, SI::m_per_kN}; }
};

// Mass times length over time squared, that is, a force.
template <>
struct Offered<Quantity<1, 1, -2>> {
  static OfferedTable<Quantity<1, 1, -2>> Get() {
    return {{&SI::N, &SI::kN, &SI::MN, &SI::GN, &CGS::kgf, &CGS::tonnef, &IMP::pdl, &IMP::lbf,
             &IMP::tonf, &IMP::kip, &IMP::US_tonf},
            SI::kN,
            IMP::kip};
  }
};

// Force times length: <1, 1, -2> and <0, 1, 0> add up to <1, 2, -2>.
template <>
struct Offered<Quantity<1, 2, -2>> {
  static OfferedTable<Quantity<1, 2, -2>> Get() {
    return {{&SI::Nm, &SI::kNm, &SI::MNm, &SI::GNm, &CGS::gf_m, &CGS::kgf_m, &CGS::tonnef_m,
             &IMP::pdl_ft, &IMP::lbf_ft, &IMP::tonf_ft, &IMP::kip_in, &IMP::kip_ft, &IMP::US_tonf_ft},
            SI::kNm,
            IMP::kip_ft};
  }
};

// Force over length: taking 1 from the length power of <1, 1, -2> leaves <1, 0, -2>.
template <>
struct Offered<Quantity<1, 0, -2>> {
  static OfferedTable<Quantity<1, 0, -2>> Get() {
    return {{&SI::kN_per_m, &SI::MN_per_m, &SI::GN_per_m, &CGS::kgf_per_m, &CGS::tonnef_per_m,
             &IMP::pdl_per_ft, &IMP::lbf_per_ft, &IMP::tonf_per_ft, &IMP::kip_per_ft,
             &IMP::US_tonf_per_ft},
            SI::kN_per_m,
            IMP::kip_per_ft};
  }
};

// Mass per volume. The force per volume that follows is a type of its own, so the compiler keeps
// the two lists apart.
template <>
struct Offered<Quantity<1, -3, 0>> {
  static OfferedTable<Quantity<1, -3, 0>> Get() {
    return {{&SI::kg_per_m3, &CGS::tonne_per_m3, &IMP::lb_per_ft3, &IMP::ton_per_ft3},
            SI::kg_per_m3,
            IMP::lb_per_ft3};
  }
};

// Force per volume: the length power is 1 - 3 = -2.
template <>
struct Offered<Quantity<1, -2, -2>> {
  static OfferedTable<Quantity<1, -2, -2>> Get() {
    return {{&SI::kN_per_m3, &CGS::kgf_per_m3, &CGS::tonnef_per_m3, &IMP::lbf_per_ft3,
             &IMP::tonf_per_ft3, &IMP::US_tonf_per_ft3},
            SI::kN_per_m3,
            IMP::lbf_per_ft3};
  }
};

// Force per area: the length power is 1 - 2 = -1.
template <>
struct Offered<Quantity<1, -1, -2>> {
  static OfferedTable<Quantity<1, -1, -2>> Get() {
    return {{&SI::Pa, &SI::kPa, &SI::MPa, &SI::GPa, &CGS::kgf_per_cm2, &CGS::tonnef_per_m2, &IMP::psi,
             &IMP::lbf_per_ft2, &IMP::tonf_per_ft2, &IMP::kip_per_in2, &IMP::kip_per_ft2,
             &IMP::US_tonf_per_ft2},
            SI::kPa,
            IMP::kip_per_ft2};
  }
};

template <>
struct Offered<Quantity<1, -1, 0>> {
  static OfferedTable<Quantity<1, -1, 0>> Get() {
    return {{&SI::kg_per_m, &IMP::lb_per_ft}, SI::kg_per_m, IMP::lb_per_ft};
  }
};

// Mass per area. It differs from force per volume only in the power of time, 0 instead of -2.
template <>
struct Offered<Quantity<1, -2, 0>> {
  static OfferedTable<Quantity<1, -2, 0>> Get() {
    return {{&SI::kg_per_m2, &IMP::lb_per_ft2}, SI::kg_per_m2, IMP::lb_per_ft2};
  }
};

}  // namespace

// The list is filled with copies of the unit constants, so the unit catalogue must have been built
// before a list is made.
template <class Q>
  requires UnitListQuantity<Q>
UnitList<Q>::UnitList() : units(std::make_unique<List>()) {
  // During construction this class's own BuildList runs, even if a derived class has another.
  UnitList::BuildList();
}

template <class Q>
  requires UnitListQuantity<Q>
UnitList<Q>::~UnitList() = default;

// Appends without clearing: on an emptied list it brings the offered units back, on a filled one
// it adds them a second time.
template <class Q>
  requires UnitListQuantity<Q>
void UnitList<Q>::BuildList() {
  for (const Q *unit : Offered<Q>::Get().units) units->push_back(*unit);
}

// Refers to the catalogue's constant and not to an element of the list, so removing units does not
// affect it. The same holds for both defaults.
template <class Q>
  requires UnitListQuantity<Q>
const Q &UnitList<Q>::WorkingUnit() {
  return Offered<Q>::Get().working;
}

template <class Q>
  requires UnitListQuantity<Q>
const Q &UnitList<Q>::DefaultSI() const {
  return Offered<Q>::Get().working;
}

template <class Q>
  requires UnitListQuantity<Q>
const Q &UnitList<Q>::DefaultImperial() const {
  return Offered<Q>::Get().imperial;
}

// Adds a copy at the end, without looking for an equal unit already there.
template <class Q>
  requires UnitListQuantity<Q>
void UnitList<Q>::AddUnit(const Q &unit) {
  units->push_back(unit);
}

// Removes every element equal to the unit, duplicates included; without a match the list stays as
// it is.
template <class Q>
  requires UnitListQuantity<Q>
void UnitList<Q>::RemoveUnit(const Q &unit) {
  // Compare against a copy: the unit may be an element of this list.
  const Q target(unit);
  units->remove_if([&](const Q &u) { return u == target; });
}

template <class Q>
  requires UnitListQuantity<Q>
void UnitList<Q>::RemoveAllUnits() {
  units->clear();
}

// The member definitions are in this source file, so each quantity type in use needs its instance
// here. A type added to the macro also needs an Offered specialisation, since the general template
// is only declared and the build would fail.
#define UNITLIST_INSTANCE(M, L, T) template class UnitList<Quantity<M, L, T>>;
UNITLIST_FOR_EACH_QUANTITY(UNITLIST_INSTANCE)
#undef UNITLIST_INSTANCE
