// One-argument functors with which collections of objects are visited
// (R void) and searched (R bool).
#pragma once

template <class A, class R>
class UnaryFunctor {
 public:
  virtual ~UnaryFunctor() = default;
  virtual R operator()(A) = 0;
};
