// Products and quotients across dimensions, numbers divided by quantities,
// squares, cubes and roots.
//
// The set is closed: each function is a plain overload for one combination
// of dimensions, and a product or quotient not declared here does not
// compile. Every result is made from the number alone, in SI base units,
// with an empty symbol. Included by quantity.h.
#pragma once

#include <cmath>

#include "quantity.h"

// Twelve dimensions D with D x D, D / D and a number (double or int) times
// and divided by D.
#define QUANTITY_ALGEBRA_SAME(X)                                                                  \
  X(0, 0, 0) X(0, 1, 0) X(0, 2, 0) X(0, 3, 0) X(0, 4, 0) X(1, -3, 0) X(1, 1, -2) X(1, 0, -2)       \
  X(1, -1, -2) X(1, -2, -2) X(1, 2, -2) X(-1, 0, 2)

// 31 pairs of different dimensions A, B with A x B, B x A, A / B and B / A.
#define QUANTITY_ALGEBRA_PAIRS(X) \
  X(0, 0, 0, 0, 1, 0)             \
  X(0, 0, 0, 0, 2, 0)             \
  X(0, 0, 0, 0, 3, 0)             \
  X(0, 0, 0, 0, 4, 0)             \
  X(0, 0, 0, 1, -2, -2)           \
  X(0, 0, 0, 1, -3, 0)            \
  X(0, 0, 0, 1, -1, -2)           \
  X(0, 0, 0, 1, 0, -2)            \
  X(0, 0, 0, 1, 1, -2)            \
  X(0, 0, 0, 1, 2, -2)            \
  X(0, 1, 0, 0, -2, 0)            \
  X(0, 1, 0, 0, -1, 0)            \
  X(0, 1, 0, 0, 2, 0)             \
  X(0, 1, 0, 0, 3, 0)             \
  X(0, 1, 0, 1, -2, -2)           \
  X(0, 1, 0, 1, 0, -2)            \
  X(0, 1, 0, 1, 1, -2)            \
  X(0, 2, 0, 0, -2, 0)            \
  X(0, 2, 0, 1, -2, -2)           \
  X(1, -2, -2, 0, 1, -2)          \
  X(0, 1, -2, 1, -3, 0)           \
  X(0, 1, -2, 1, 0, 0)            \
  X(1, -1, -2, 0, 1, 0)           \
  X(1, -1, -2, 0, 2, 0)           \
  X(1, -1, -2, 0, 3, 0)           \
  X(1, -1, -2, 0, 4, 0)           \
  X(1, -1, -2, 1, -2, -2)         \
  X(1, 1, -2, 0, 2, 0)            \
  X(1, 0, -2, 0, -1, 0)           \
  X(1, 0, -2, 0, 2, 0)            \
  X(0, 4, 0, 1, 2, -2)

// Defined here, inline, so that the arithmetic of a calculation compiles
// to the arithmetic of its numbers.
#define QUANTITY_DEFINE_SAME(M, L, T)                                                             \
  inline Quantity<2 * (M), 2 * (L), 2 * (T)> operator*(const Quantity<M, L, T> &a,                       \
                                                const Quantity<M, L, T> &b) {                     \
    return Quantity<2 * (M), 2 * (L), 2 * (T)>(a.Value() * b.Value());                            \
  }                                                                                               \
  inline Quantity<0, 0, 0> operator/(const Quantity<M, L, T> &a, const Quantity<M, L, T> &b) {          \
    return Quantity<0, 0, 0>(a.Value() / b.Value());                                              \
  }                                                                                               \
  inline Quantity<M, L, T> operator*(double n, const Quantity<M, L, T> &q) {                            \
    return Quantity<M, L, T>(n * q.Value());                                                      \
  }                                                                                               \
  inline Quantity<M, L, T> operator*(int n, const Quantity<M, L, T> &q) {                               \
    return Quantity<M, L, T>(static_cast<double>(n) * q.Value());                                 \
  }                                                                                               \
  inline Quantity<-(M), -(L), -(T)> operator/(double n, const Quantity<M, L, T> &q) {                   \
    return Quantity<-(M), -(L), -(T)>(n / q.Value());                                             \
  }                                                                                               \
  inline Quantity<-(M), -(L), -(T)> operator/(int n, const Quantity<M, L, T> &q) {                      \
    return Quantity<-(M), -(L), -(T)>(static_cast<double>(n) / q.Value());                        \
  }

#define QUANTITY_DEFINE_PAIR(M1, L1, T1, M2, L2, T2)                                              \
  inline Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)> operator*(const Quantity<M1, L1, T1> &a,         \
                                                            const Quantity<M2, L2, T2> &b) {      \
    return Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)>(a.Value() * b.Value());                \
  }                                                                                               \
  inline Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)> operator*(const Quantity<M2, L2, T2> &b,         \
                                                            const Quantity<M1, L1, T1> &a) {      \
    return Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)>(b.Value() * a.Value());                \
  }                                                                                               \
  inline Quantity<(M1) - (M2), (L1) - (L2), (T1) - (T2)> operator/(const Quantity<M1, L1, T1> &a,         \
                                                            const Quantity<M2, L2, T2> &b) {      \
    return Quantity<(M1) - (M2), (L1) - (L2), (T1) - (T2)>(a.Value() / b.Value());                \
  }                                                                                               \
  inline Quantity<(M2) - (M1), (L2) - (L1), (T2) - (T1)> operator/(const Quantity<M2, L2, T2> &b,         \
                                                            const Quantity<M1, L1, T1> &a) {      \
    return Quantity<(M2) - (M1), (L2) - (L1), (T2) - (T1)>(b.Value() / a.Value());                \
  }

QUANTITY_ALGEBRA_SAME(QUANTITY_DEFINE_SAME)
QUANTITY_ALGEBRA_PAIRS(QUANTITY_DEFINE_PAIR)

#undef QUANTITY_DEFINE_SAME
#undef QUANTITY_DEFINE_PAIR

inline Quantity<0, 0, 0> square(Quantity<0, 0, 0> q) { return Quantity<0, 0, 0>(q.Value() * q.Value()); }
inline Quantity<0, 2, 0> square(Quantity<0, 1, 0> q) { return Quantity<0, 2, 0>(q.Value() * q.Value()); }
inline Quantity<0, 4, 0> square(Quantity<0, 2, 0> q) { return Quantity<0, 4, 0>(q.Value() * q.Value()); }
inline Quantity<0, 0, 0> cube(Quantity<0, 0, 0> q) {
  return Quantity<0, 0, 0>(q.Value() * q.Value() * q.Value());
}
inline Quantity<0, 3, 0> cube(Quantity<0, 1, 0> q) {
  return Quantity<0, 3, 0>(q.Value() * q.Value() * q.Value());
}
// The standard library's square root of the value; a negative value is not
// tested.
inline Quantity<0, 0, 0> root(Quantity<0, 0, 0> q) { return Quantity<0, 0, 0>(std::sqrt(q.Value())); }
inline Quantity<0, 1, 0> root(Quantity<0, 2, 0> q) { return Quantity<0, 1, 0>(std::sqrt(q.Value())); }

