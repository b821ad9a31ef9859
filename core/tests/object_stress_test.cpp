/*
 * Checks the texts of the stress states and their use as sign factors: 2.75 times active stays
 * 2.75, times passive gives -2.75.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "stress.h"

TEST(StressStates, TextsAndSigns) {
  std::ostringstream os;
  AtRest().Print(os);
  EXPECT_EQ(os.str(), "At-rest");
  EXPECT_EQ(ActiveFailure().Type(), "Active");
  EXPECT_EQ(PassiveFailure().Type(), "Passive");
  const double x = 2.75;
  EXPECT_EQ(double(ActiveFailure()) * x, x);
  EXPECT_EQ(double(PassiveFailure()) * x, -x);
  const FailureState &s = PassiveFailure();
  EXPECT_EQ(static_cast<double>(s), -1.0);
}
