// The root search: Brent's method on functions with known zeros, its
// failure texts and the evaluations it makes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "bastramodule.h"
#include "exceptions.h"
#include "rootsearch.h"

namespace {

class FunctionSearch : public Searcher {
 public:
  FunctionSearch(double lower, double upper, double tol, std::function<double(double)> f)
      : Searcher(lower, upper, tol), f_(std::move(f)) {}
  std::string Message(bool negative) const override {
    return negative ? "stable from %MIN to %MAX (%MIN)" : "unstable from %MIN to %MAX";
  }
  double Evaluate(double x) override {
    trials.push_back(x);
    return f_(x);
  }
  std::vector<double> trials;

 private:
  std::function<double(double)> f_;
};

std::string FailureText(FunctionSearch &s) {
  try {
    BrentSearch(s);
  } catch (const Exception &e) {
    return e.why();
  }
  return "no failure";
}

}  // namespace

TEST(RootSearch, FindsKnownZerosWithinTolerance) {
  struct Case {
    const char *name;
    double lower, upper, tol;
    std::function<double(double)> f;
    double root;
  };
  const Case cases[] = {
      // The Dottie number: the fixed point of cos x.
      {"cos x - x", 0.0, 1.0, 1e-9, [](double x) { return std::cos(x) - x; }, 0.7390851332},
      {"x - 7.3", 5.0, 12.0, 0.0005, [](double x) { return x - 7.3; }, 7.3},
      {"step at 7.3", 5.0, 12.0, 0.0005, [](double x) { return x <= 7.3 ? -1.0 : 1.0; }, 7.3},
      // Ends in decreasing order, as the safety-reserve search gives them.
      {"x^3 - 2 reversed", 3.0, 0.0, 1e-10, [](double x) { return x * x * x - 2.0; }, std::cbrt(2.0)},
  };
  for (const Case &c : cases) {
    FunctionSearch s(c.lower, c.upper, c.tol, c.f);
    ASSERT_NO_THROW(BrentSearch(s)) << c.name;
    ASSERT_FALSE(s.trials.empty());
    // The last evaluation is at the zero found, within the tolerance and
    // the relative precision of the search.
    EXPECT_NEAR(s.trials.back(), c.root, c.tol + 6e-8 * std::fabs(c.root)) << c.name;
    EXPECT_LT(s.trials.size(), 60u) << c.name;
  }
  FunctionSearch cosine(0.0, 1.0, 1e-8, [](double x) { return std::cos(x) - x; });
  BrentSearch(cosine);
  EXPECT_NEAR(cosine.trials.back(), 0.7390851, 1e-7);
}

TEST(RootSearch, LinearFunctionIsSolvedByOneSecantStep) {
  FunctionSearch s(5.0, 12.0, 0.0005, [](double x) { return x - 7.3; });
  BrentSearch(s);
  ASSERT_GE(s.trials.size(), 3u);
  EXPECT_EQ(s.trials[0], 5.0);
  EXPECT_EQ(s.trials[1], 12.0);
  EXPECT_NEAR(s.trials[2], 7.3, 1e-12);
}

TEST(RootSearch, ZeroAtAnEndConverges) {
  FunctionSearch upper(5.0, 12.0, 0.0005, [](double x) { return x - 12.0; });
  BrentSearch(upper);
  EXPECT_EQ(upper.trials, (std::vector<double>{5.0, 12.0, 12.0}));

  FunctionSearch lower(5.0, 12.0, 0.0005, [](double x) { return x - 5.0; });
  BrentSearch(lower);
  EXPECT_EQ(lower.trials.back(), 5.0);
}

TEST(RootSearch, SameSignAtBothEndsGivesTheSearchersText) {
  // Negative at both ends: the flag is true; only the first placeholder of
  // each kind is replaced, bounds in increasing order whatever their order.
  FunctionSearch negative(12.0, 5.0, 0.001, [](double) { return -2.0; });
  EXPECT_EQ(FailureText(negative), "stable from 5 to 12 (%MIN)");
  FunctionSearch positive(10.25, 1234567.8, 0.001, [](double) { return 1.0; });
  EXPECT_EQ(FailureText(positive), "unstable from 10.25 to 1.23457e+06");
  EXPECT_EQ(positive.trials.size(), 2u);
}

TEST(RootSearch, NonFiniteValueRaisesNamingTheTrial) {
  // A NaN passes every sign test: the search would return 12 as the root.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  FunctionSearch s(5.0, 12.0, 0.0005, [nan](double x) { return x < 6.0 ? -2.0 : nan; });
  const std::string text = FailureText(s);
  EXPECT_NE(text, "no failure");
  EXPECT_NE(text.find("12"), std::string::npos) << text;

  FunctionSearch inf(5.0, 12.0, 0.0005,
                     [](double x) { return x < 7.0 ? x - 7.0 : std::numeric_limits<double>::infinity(); });
  EXPECT_NE(FailureText(inf), "no failure");
}

TEST(RootSearch, EvaluationErrorsPassUnchanged) {
  FunctionSearch s(5.0, 12.0, 0.0005, [](double x) -> double {
    if (x > 11.0) throw Exception("trial failed");
    return x - 7.0;
  });
  EXPECT_EQ(FailureText(s), "trial failed");
}

TEST(RootSearch, NoConvergenceWithinHundredIterationsRaises) {
  // With a zero tolerance the convergence test is relative to the estimate,
  // which a jump exactly at 0 never meets.
  FunctionSearch s(-1.0, 1.0, 0.0, [](double x) { return x <= 0.0 ? -1.0 : 1.0; });
  EXPECT_EQ(FailureText(s), BastraString(948));
  EXPECT_EQ(s.trials.size(), 102u);
}
