// Storage, building and tear-down of the unit catalogue, and the start-up
// object that brackets it with the quantity stream registrations.
//
// Each constant lives in a slot of static storage whose address is fixed
// before any code runs; the public names are references bound to the slots
// at compile time (constinit), so they never depend on the order in which
// files are initialised. The slots are filled in catalogue order by
// BuildUnitCatalogue and emptied in reverse order by DestroyUnitCatalogue,
// both driven by the counter of QuantityLibraryInit.
#include "units.h"

#include <memory>
#include <string>

#include "quantity_init.h"

namespace {

// A constant's storage. Building and destroying the constant is done by
// BuildSlot and DestroySlot alone; the slot's own destructor does nothing
// and leaves the storage in place.
template <class Q>
struct UnitSlot {
  constexpr UnitSlot() {}
  ~UnitSlot() {}
  union {
    Q q;
  };
  bool built = false;
};

template <class Q>
void BuildSlot(UnitSlot<Q> &slot, double factor, const char *symbol) {
  if (slot.built) return;
  std::construct_at(&slot.q, factor, std::string(symbol));
  slot.built = true;
}

template <class Q>
void DestroySlot(UnitSlot<Q> &slot) {
  if (!slot.built) return;
  std::destroy_at(&slot.q);
  slot.built = false;
}

#define UNITS_DEFINE_SLOT_BASIC(name, M, L, T, f, s) UnitSlot<Quantity<M, L, T>> basic_##name;
#define UNITS_DEFINE_SLOT_SI(name, M, L, T, f, s) UnitSlot<Quantity<M, L, T>> si_##name;
#define UNITS_DEFINE_SLOT_CGS(name, M, L, T, f, s) UnitSlot<Quantity<M, L, T>> cgs_##name;
#define UNITS_DEFINE_SLOT_IMPERIAL(name, M, L, T, f, s) UnitSlot<Quantity<M, L, T>> imperial_##name;

UNITS_BASIC(UNITS_DEFINE_SLOT_BASIC)
UNITS_SI(UNITS_DEFINE_SLOT_SI)
UNITS_CGS(UNITS_DEFINE_SLOT_CGS)
UNITS_IMPERIAL(UNITS_DEFINE_SLOT_IMPERIAL)

// One entry per constant, in the order of building.
struct CatalogueEntry {
  void (*build)();
  void (*destroy)();
};

#define UNITS_ENTRY(prefix, name, f, s) \
  {[] { BuildSlot(prefix##_##name, static_cast<double>(f), s); }, [] { DestroySlot(prefix##_##name); }},
#define UNITS_ENTRY_BASIC(name, M, L, T, f, s) UNITS_ENTRY(basic, name, f, s)
#define UNITS_ENTRY_SI(name, M, L, T, f, s) UNITS_ENTRY(si, name, f, s)
#define UNITS_ENTRY_CGS(name, M, L, T, f, s) UNITS_ENTRY(cgs, name, f, s)
#define UNITS_ENTRY_IMPERIAL(name, M, L, T, f, s) UNITS_ENTRY(imperial, name, f, s)

constinit const CatalogueEntry kCatalogue[] = {
    UNITS_BASIC(UNITS_ENTRY_BASIC) UNITS_SI(UNITS_ENTRY_SI) UNITS_CGS(UNITS_ENTRY_CGS)
        UNITS_IMPERIAL(UNITS_ENTRY_IMPERIAL)};
constexpr std::size_t kCatalogueSize = sizeof kCatalogue / sizeof kCatalogue[0];
static_assert(kCatalogueSize == 160);

int initCount = 0;

}  // namespace

#define UNITS_DEFINE_REF(holder, prefix, name, M, L, T) \
  constinit const Quantity<M, L, T, double> &holder<double>::name = prefix##_##name.q;
#define UNITS_REF_BASIC(name, M, L, T, f, s) UNITS_DEFINE_REF(Units, basic, name, M, L, T)
#define UNITS_REF_SI(name, M, L, T, f, s) UNITS_DEFINE_REF(SIUnits, si, name, M, L, T)
#define UNITS_REF_CGS(name, M, L, T, f, s) UNITS_DEFINE_REF(CGSUnits, cgs, name, M, L, T)
#define UNITS_REF_IMPERIAL(name, M, L, T, f, s) UNITS_DEFINE_REF(ImperialUnits, imperial, name, M, L, T)

UNITS_BASIC(UNITS_REF_BASIC)
UNITS_SI(UNITS_REF_SI)
UNITS_CGS(UNITS_REF_CGS)
UNITS_IMPERIAL(UNITS_REF_IMPERIAL)

void BuildUnitCatalogue() {
  for (const CatalogueEntry &e : kCatalogue) e.build();
}

void DestroyUnitCatalogue() {
  for (std::size_t i = kCatalogueSize; i > 0; --i) kCatalogue[i - 1].destroy();
}

QuantityLibraryInit::QuantityLibraryInit() {
  if (initCount++ == 0) {
    RegisterQuantityClasses();
    BuildUnitCatalogue();
  }
}

QuantityLibraryInit::~QuantityLibraryInit() {
  if (--initCount == 0) {
    DestroyUnitCatalogue();
    UnregisterQuantityClasses();
  }
}
