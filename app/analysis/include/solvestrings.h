// Ids of the texts of the limit-equilibrium, multi-propped and low-propped
// solutions in the program's string table.
#pragma once

namespace SolveStrings {
enum : unsigned {
  NotInEquilibrium = 859,
  MaximisedFactorsMultiPropped = 927,
  SumNotFinite = 1130,
  SecondSinglePropForce = 19626,
  HangsFromLowestSpan = 19632,
};
}
