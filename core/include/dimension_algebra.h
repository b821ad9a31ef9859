// Products and quotients across dimensions, numbers divided by quantities,
// squares, cubes and roots.
//
// The set is closed: each function is a plain overload for one combination
// of dimensions, and a product or quotient not declared here does not
// compile. Every result is made from the number alone, in SI base units,
// with an empty symbol. Included by quantity.h.
#pragma once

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

#define QUANTITY_DECLARE_SAME(M, L, T)                                                            \
  Quantity<2 * (M), 2 * (L), 2 * (T)> operator*(const Quantity<M, L, T> &,                        \
                                                const Quantity<M, L, T> &);                       \
  Quantity<0, 0, 0> operator/(const Quantity<M, L, T> &, const Quantity<M, L, T> &);             \
  Quantity<M, L, T> operator*(double, const Quantity<M, L, T> &);                                \
  Quantity<M, L, T> operator*(int, const Quantity<M, L, T> &);                                   \
  Quantity<-(M), -(L), -(T)> operator/(double, const Quantity<M, L, T> &);                       \
  Quantity<-(M), -(L), -(T)> operator/(int, const Quantity<M, L, T> &);

#define QUANTITY_DECLARE_PAIR(M1, L1, T1, M2, L2, T2)                                             \
  Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)> operator*(const Quantity<M1, L1, T1> &,          \
                                                            const Quantity<M2, L2, T2> &);        \
  Quantity<(M1) + (M2), (L1) + (L2), (T1) + (T2)> operator*(const Quantity<M2, L2, T2> &,          \
                                                            const Quantity<M1, L1, T1> &);        \
  Quantity<(M1) - (M2), (L1) - (L2), (T1) - (T2)> operator/(const Quantity<M1, L1, T1> &,          \
                                                            const Quantity<M2, L2, T2> &);        \
  Quantity<(M2) - (M1), (L2) - (L1), (T2) - (T1)> operator/(const Quantity<M2, L2, T2> &,          \
                                                            const Quantity<M1, L1, T1> &);

QUANTITY_ALGEBRA_SAME(QUANTITY_DECLARE_SAME)
QUANTITY_ALGEBRA_PAIRS(QUANTITY_DECLARE_PAIR)

#undef QUANTITY_DECLARE_SAME
#undef QUANTITY_DECLARE_PAIR

Quantity<0, 0, 0> square(Quantity<0, 0, 0>);
Quantity<0, 2, 0> square(Quantity<0, 1, 0>);
Quantity<0, 4, 0> square(Quantity<0, 2, 0>);
Quantity<0, 0, 0> cube(Quantity<0, 0, 0>);
Quantity<0, 3, 0> cube(Quantity<0, 1, 0>);
// The standard library's square root of the value; a negative value is not
// tested.
Quantity<0, 0, 0> root(Quantity<0, 0, 0>);
Quantity<0, 1, 0> root(Quantity<0, 2, 0>);
