// UnitList<Q>: the units offered for one kind of quantity, in the order a
// unit chooser shows them, with the working unit in which a new quantity
// edit starts and the default units for documents kept in SI and in
// imperial units.
//
// Fourteen quantity types have a unit list (UnitListQuantity below). The
// elements are copies of catalogue constants; the working unit and the two
// defaults are references to the catalogue constants themselves and do not
// depend on what the list holds afterwards. Two units are the same for
// RemoveUnit when their values are equal, whatever their symbols.
#pragma once

#include <concepts>
#include <list>
#include <memory>

#include "quantity.h"

template <class Q>
concept UnitListQuantity =
    std::same_as<Q, Quantity<0, 0, 0>> || std::same_as<Q, Quantity<0, 1, 0>> ||
    std::same_as<Q, Quantity<0, 2, 0>> || std::same_as<Q, Quantity<0, 3, 0>> ||
    std::same_as<Q, Quantity<0, 1, -1>> || std::same_as<Q, Quantity<-1, 0, 2>> ||
    std::same_as<Q, Quantity<1, 1, -2>> || std::same_as<Q, Quantity<1, 2, -2>> ||
    std::same_as<Q, Quantity<1, 0, -2>> || std::same_as<Q, Quantity<1, -3, 0>> ||
    std::same_as<Q, Quantity<1, -2, -2>> || std::same_as<Q, Quantity<1, -1, -2>> ||
    std::same_as<Q, Quantity<1, -1, 0>> || std::same_as<Q, Quantity<1, -2, 0>>;

template <class Q>
  requires UnitListQuantity<Q>
class UnitList {
 public:
  using List = std::list<Q>;

  // Builds the whole list of the quantity type.
  UnitList();
  ~UnitList();
  UnitList(const UnitList &) = delete;
  UnitList &operator=(const UnitList &) = delete;

  // Appends the quantity type's units in display order.
  void BuildList();

  // The unit in which a new edit of this quantity starts (the SI default).
  static const Q &WorkingUnit();
  virtual const Q &DefaultSI() const;
  virtual const Q &DefaultImperial() const;

  // Appends a copy, also when an equal unit is already there.
  void AddUnit(const Q &unit);
  // Removes every unit of the same value, whatever its symbol.
  void RemoveUnit(const Q &unit);
  void RemoveAllUnits();

  // The units in display order.
  const List &GetList() const { return *units; }

 private:
  std::unique_ptr<List> units;
};

#define UNITLIST_FOR_EACH_QUANTITY(X)                                                            \
  X(0, 0, 0) X(0, 1, 0) X(0, 2, 0) X(0, 3, 0) X(0, 1, -1) X(-1, 0, 2) X(1, 1, -2) X(1, 2, -2)      \
  X(1, 0, -2) X(1, -3, 0) X(1, -2, -2) X(1, -1, -2) X(1, -1, 0) X(1, -2, 0)

#define UNITLIST_EXTERN(M, L, T) extern template class UnitList<Quantity<M, L, T>>;
UNITLIST_FOR_EACH_QUANTITY(UNITLIST_EXTERN)
#undef UNITLIST_EXTERN
