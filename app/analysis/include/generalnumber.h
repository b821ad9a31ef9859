// A number in the general form of the standard streams: what
// `std::ostringstream() << v` writes (printf's "%g": six significant
// digits, fixed form for exponents -4 to 5 with trailing zeros dropped, else
// scientific), without a stream where the global locale is the classic one.
// The model's reports and the searches write numbers so on every trial.
#pragma once

#include <string>

namespace analysis {

// Whether the global C++ locale is the classic one (ask once per report:
// the comparison is not free).
bool ClassicGlobalLocale();

// Appends the classic locale's text of v.
void AppendGeneral(std::string &text, double v);

// Appends what a standard stream in the global locale writes for v;
// classic is ClassicGlobalLocale().
void AppendStreamed(std::string &text, double v, bool classic);

}  // namespace analysis
