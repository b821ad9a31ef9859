// A number in the general form of the standard streams: what
// `std::ostringstream() << v` writes in the classic locale (printf's "%g":
// six significant digits, fixed form for exponents -4 to 5 with trailing
// zeros dropped, else scientific), without a stream. The model's reports
// write their depths so on every trial of a search.
#pragma once

#include <string>

namespace analysis {

// Appends the classic locale's text of v.
void AppendGeneral(std::string &text, double v);

}  // namespace analysis
