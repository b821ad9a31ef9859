// Ids of the texts of the calculation commands, the root search and the
// stage's results in the program's string table.
#pragma once

namespace ResultStrings {
enum : unsigned {
  SearchFailed = 948,
  CantileverPropSpacing = 985,
  SinglePropSpacing = 986,
  NoStiffness = 1120,
  SearchNotFinite = 1121,
};
}
