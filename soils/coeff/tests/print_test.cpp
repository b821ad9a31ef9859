// The printed lines of the coefficient methods.
#include <sstream>

#include "atrestcoeffs.h"
#include "coefftables.h"
#include "coefftest.h"
#include "engobj.h"

namespace {
// Takes limiting and at-rest methods alike, since M needs only a const Print accepting a stream
// and an OutputParams.
template <class M>
std::string Printed(const M &m) {
  std::ostringstream os;
  m.Print(os, OutputParams());
  return os.str();
}
}  // namespace

TEST(CoeffPrintTest, TypeLineAndCustomValues) {
  EXPECT_EQ(Printed(Rankine()), "Type = Rankine");
  EXPECT_EQ(Printed(CaquotKerisel()), "Type = Caquot & Kerisel");
  using Ratio = LimitingCoeffs::Ratio;
  // The match is exact: line breaks stand between the lines with none after the last, and the
  // ratios print in constructor order, from 0.3 as Ka to 3.7 as Kpc.
  EXPECT_EQ(Printed(CustomCoeffs(Ratio(0.3), Ratio(1.1), Ratio(3.5), Ratio(3.7))),
            "Type = Custom coefficients\nKa = 0.3\nKac = 1.1\nKp = 3.5\nKpc = 3.7");
  EXPECT_EQ(Printed(Jaky()), "Type = Jaky");
  EXPECT_EQ(Printed(CustomK0(AtRestCoeffs::Ratio(0.8))), "Type = Custom coefficients\nK0 = 0.8");
}
