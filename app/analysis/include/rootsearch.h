// The root search of the required-embedment calculations: a function of one
// parameter (a wall length, a safety reserve) whose sign changes where the
// wall is just in equilibrium, and Brent's method to find that change.
#pragma once

#include <string>

// A function of one real variable with the interval in which its zero is
// looked for and the absolute tolerance on the parameter. The ends need not
// be in increasing order; the lower bound is evaluated first.
class Searcher {
 public:
  Searcher(double lowerBound, double upperBound, double tolerance)
      : lowerBound_(lowerBound), upperBound_(upperBound), tolerance_(tolerance) {}
  virtual ~Searcher() = default;

  // The text raised when the function has one sign at both ends; the flag
  // is true when the function is negative at the lower bound. The first
  // "%MIN" and "%MAX" are replaced by the smaller and the larger bound.
  virtual std::string Message(bool negativeAtLowerBound) const = 0;
  // The function's value at a trial value of the parameter.
  virtual double Evaluate(double x) = 0;
  // Whether the last trial evaluated may be the search's answer. Where the
  // function steps across nought rather than passing through it, the
  // trial the search ends on may lie on the wrong side of the step; a
  // searcher that answers false then has the search end on the other end
  // of its last bracket, within the tolerance and across the change of
  // sign. Every trial may be the answer unless a searcher says otherwise.
  virtual bool KeepsLastTrial() const { return true; }

  double LowerBound() const { return lowerBound_; }
  double UpperBound() const { return upperBound_; }
  double Tolerance() const { return tolerance_; }

 private:
  double lowerBound_;
  double upperBound_;
  double tolerance_;
};

// Finds a zero of the searcher by Brent's method (bisection combined with
// secant and inverse quadratic interpolation, the zero kept bracketed). On
// success the searcher's last evaluation was at the zero, so whatever it
// keeps of its last trial is that of the zero (or of the other end of the
// last bracket, where the searcher does not keep the trial nearer the
// zero: see KeepsLastTrial). Raises Exception with the
// searcher's text when both ends have one sign, with string 948 after 100
// iterations without convergence, and with a text naming the trial value
// when an evaluation is not a finite number. An exception of the
// evaluation itself passes unchanged.
void BrentSearch(Searcher &searcher);
