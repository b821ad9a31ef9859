// The 61 quantity dimensions, the dimension algebra and the stream
// registrations of the fourteen dimensions that document files hold.
#include "quantity.h"

#include <cmath>
#include <memory>

#include "quantity_init.h"

#define QUANTITY_INSTANCE(M, L, T) template class Quantity<M, L, T, double>;
QUANTITY_FOR_EACH_DIMENSION(QUANTITY_INSTANCE)
#undef QUANTITY_INSTANCE

#define QUANTITY_DEFINE_SAME(M, L, T)                                                             \
  Quantity<2 * (M), 2 * (L), 2 * (T)> operator*(const Quantity<M, L, T> &a,                       \
                                                const Quantity<M, L, T> &b) {                     \
    return Quantity<2 * (M), 2 * (L), 2 * (T)>(a.Value() * b.Value());                            \
  }                                                                                               \
  Quantity<0, 0, 0> operator/(const Quantity<M, L, T> &a, const Quantity<M, L, T> &b) {          \
    return Quantity<0, 0, 0>(a.Value() / b.Value());                                              \
  }                                                                                               \
  Quantity<M, L, T> operator*(double n, const Quantity<M, L, T> &q) {                            \
    return Quantity<M, L, T>(n * q.Value());                                                      \
  }                                                                                               \
  Quantity<M, L, T> operator*(int n, const Quantity<M, L, T> &q) {                               \
    return Quantity<M, L, T>(static_cast<double>(n) * q.Value());                                 \
  }                                                                                               \
  Quantity<-(M), -(L), -(T)> operator/(double n, const Quantity<M, L, T> &q) {                   \
    return Quantity<-(M), -(L), -(T)>(n / q.Value());                                             \
  }                                                                                               \
  Quantity<-(M), -(L), -(T)> operator/(int n, const Quantity<M, L, T> &q) {                      \
    return Quantity<-(M), -(L), -(T)>(static_cast<double>(n) / q.Value());                        \
  }

#define QUANTITY_DEFINE_PAIR(M1, L1, T1, M2, L2, T2)                                              \
  Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)> operator*(const Quantity<M1, L1, T1> &a,         \
                                                            const Quantity<M2, L2, T2> &b) {      \
    return Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)>(a.Value() * b.Value());                \
  }                                                                                               \
  Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)> operator*(const Quantity<M2, L2, T2> &b,         \
                                                            const Quantity<M1, L1, T1> &a) {      \
    return Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)>(b.Value() * a.Value());                \
  }                                                                                               \
  Quantity<(M1) - (M2), (L1) - (L2), (T1) - (T2)> operator/(const Quantity<M1, L1, T1> &a,         \
                                                            const Quantity<M2, L2, T2> &b) {      \
    return Quantity<(M1) - (M2), (L1) - (L2), (T1) - (T2)>(a.Value() / b.Value());                \
  }                                                                                               \
  Quantity<(M2) - (M1), (L2) - (L1), (T2) - (T1)> operator/(const Quantity<M2, L2, T2> &b,         \
                                                            const Quantity<M1, L1, T1> &a) {      \
    return Quantity<(M2) - (M1), (L2) - (L1), (T2) - (T1)>(b.Value() / a.Value());                \
  }

QUANTITY_ALGEBRA_SAME(QUANTITY_DEFINE_SAME)
QUANTITY_ALGEBRA_PAIRS(QUANTITY_DEFINE_PAIR)

#undef QUANTITY_DEFINE_SAME
#undef QUANTITY_DEFINE_PAIR

Quantity<0, 0, 0> square(Quantity<0, 0, 0> q) { return Quantity<0, 0, 0>(q.Value() * q.Value()); }
Quantity<0, 2, 0> square(Quantity<0, 1, 0> q) { return Quantity<0, 2, 0>(q.Value() * q.Value()); }
Quantity<0, 4, 0> square(Quantity<0, 2, 0> q) { return Quantity<0, 4, 0>(q.Value() * q.Value()); }
Quantity<0, 0, 0> cube(Quantity<0, 0, 0> q) {
  return Quantity<0, 0, 0>(q.Value() * q.Value() * q.Value());
}
Quantity<0, 3, 0> cube(Quantity<0, 1, 0> q) {
  return Quantity<0, 3, 0>(q.Value() * q.Value() * q.Value());
}
Quantity<0, 0, 0> root(Quantity<0, 0, 0> q) { return Quantity<0, 0, 0>(std::sqrt(q.Value())); }
Quantity<0, 1, 0> root(Quantity<0, 2, 0> q) { return Quantity<0, 1, 0>(std::sqrt(q.Value())); }

namespace {

// The registered dimensions, in the order of registration.
#define QUANTITY_FOR_EACH_STREAMED(X)                                                             \
  X(0, 0, 0) X(0, 0, 1) X(0, 1, 0) X(0, 2, 0) X(0, 3, 0) X(1, 0, 0) X(1, -1, 0) X(1, -2, 0)        \
  X(1, -3, 0) X(1, 1, -2) X(1, 0, -2) X(-1, 0, 2) X(1, -1, -2) X(1, -2, -2)

struct Registration {
  const char *name;
  BUILDER build;
};

#define QUANTITY_REGISTRATION(M, L, T) {Quantity<M, L, T>::ClassName(), &Quantity<M, L, T>::Build},
constinit const Registration kRegistrations[] = {QUANTITY_FOR_EACH_STREAMED(QUANTITY_REGISTRATION)};
#undef QUANTITY_REGISTRATION

constexpr std::size_t kRegistrationCount = sizeof kRegistrations / sizeof kRegistrations[0];
static_assert(kRegistrationCount == 14);

// Storage for the registrations, built and destroyed explicitly so that
// their lifetime brackets that of the unit catalogue.
union RegistrationSlot {
  constexpr RegistrationSlot() {}
  ~RegistrationSlot() {}
  TStreamableClass reg;
};
RegistrationSlot registrationSlots[kRegistrationCount];
std::size_t registrationsMade = 0;

}  // namespace

void RegisterQuantityClasses() {
  // Each registration is made at most once, in table order.
  while (registrationsMade < kRegistrationCount) {
    const Registration &r = kRegistrations[registrationsMade];
    std::construct_at(&registrationSlots[registrationsMade].reg, r.name, r.build, -1, 1u);
    ++registrationsMade;
  }
}

void UnregisterQuantityClasses() {
  while (registrationsMade > 0) {
    --registrationsMade;
    std::destroy_at(&registrationSlots[registrationsMade].reg);
  }
}
