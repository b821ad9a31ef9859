/*
 * Finds where a Searcher's function changes sign between its two bounds, by Brent's method:
 * interpolated steps where they converge, halving where they do not. Nothing is returned: the
 * outcome is what the last evaluation leaves in the searcher, so the order of the closing
 * evaluations matters. A value that is not finite, bounds of equal sign or too many steps end the
 * search with an exception.
 */
#include "rootsearch.h"

#include <algorithm>
#include <cmath>

#include "bastramodule.h"
#include "exceptions.h"
#include "resultstrings.h"

namespace {

// Relative machine precision used in the convergence test.
constexpr double kEps = 3e-8;
constexpr int kMaxIterations = 100;

// A NaN passes every sign test, and an infinity breaks the interpolation:
// the search would "converge" on a trial that has no value at all.
double Value(Searcher &s, double x) {
  const double f = s.Evaluate(x);
  if (!std::isfinite(f)) {
    std::string text = BastraString(ResultStrings::SearchNotFinite);
    Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(x));
    throw Exception(text);
  }
  return f;
}

}  // namespace

void BrentSearch(Searcher &s) {
  const double tol = s.Tolerance();
  double a = s.LowerBound();
  double fa = Value(s, a);
  double b = s.UpperBound();
  double fb = Value(s, b);

  if ((fa < 0.0 && fb < 0.0) || (fa > 0.0 && fb > 0.0)) {
    std::string text = s.Message(fa < 0.0);
    Exception::ReplacePlaceholder(text, "%MIN", Exception::ToText(std::min(a, b)));
    Exception::ReplacePlaceholder(text, "%MAX", Exception::ToText(std::max(a, b)));
    throw Exception(text);
  }

  // Equal signs at b and c make the first pass take a as the far end.
  double c = b, fc = fb;
  double d = 0.0, e = 0.0;
  for (int iter = 0; iter < kMaxIterations; ++iter) {
    if ((fb > 0.0 && fc > 0.0) || (fb < 0.0 && fc < 0.0)) {
      c = a;
      fc = fa;
      e = d = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol1 = 2.0 * kEps * std::fabs(b) + 0.5 * tol;
    const double xm = 0.5 * (c - b);
    if (std::fabs(xm) <= tol1 || fb == 0.0) {
      // The swap above can make b an older trial, so it is evaluated again to leave its result
      // standing.
      Value(s, b);
      // b and c bracket the change of sign; c lies across it.
      if (fb != 0.0 && c != b && !s.KeepsLastTrial()) Value(s, c);
      return;
    }
    if (std::fabs(e) >= tol1 && std::fabs(fa) > std::fabs(fb)) {
      const double s1 = fb / fa;
      double p, q;
      if (a == c) {
        p = 2.0 * xm * s1;
        q = 1.0 - s1;
      } else {
        q = fa / fc;
        const double r = fb / fc;
        p = s1 * (2.0 * xm * q * (q - r) - (b - a) * (r - 1.0));
        q = (q - 1.0) * (r - 1.0) * (s1 - 1.0);
      }
      if (p > 0.0)
        q = -q;
      else
        p = -p;
      const double min1 = 3.0 * xm * q - std::fabs(tol1 * q);
      const double min2 = std::fabs(e * q);
      // The step must stay within about three quarters of the way to c and under half the step
      // before last. With b = 2 and c = 6, xm is 2 and the step must be below 3.
      if (2.0 * p < std::min(min1, min2)) {
        e = d;
        d = p / q;
      } else {
        d = xm;
        e = d;
      }
    } else {
      d = xm;
      e = d;
    }
    a = b;
    fa = fb;
    if (std::fabs(d) > tol1)
      b += d;
    else
      b += (xm >= 0.0 ? tol1 : -tol1);
    fb = Value(s, b);
  }
  throw Exception(BastraString(ResultStrings::SearchFailed));
}
