// The calculation settings of the "\Advanced" key under the application's
// registry key: the earth-pressure calculation's intervals and tolerance
// and the embedment searches' limits and tolerances. The value names and
// defaults are held here once, for the calculations and the preferences
// page alike.
#pragma once

#include <string>

#include "analysistypes.h"

class TRegKey;

namespace AdvancedSettings {

enum Value {
  EarthPrInterval,
  EquilibriumTolerance,
  StructFInterval,
  LengthSearchTolerance,
  LengthSearchLimit,
  SafetyFactorSearchTolerance,
  SafetyFactorSearchLimit,
  NumValues
};

// The value names, in the order of Value.
extern const char *const names[NumValues];
// The defaults in SI units, in the order of Value.
double DefaultOf(Value v);

inline const analysis::Length def_earthPrInterval{0.025};
inline const analysis::Ratio def_equilibriumTolerance{0.0005};
inline const analysis::Length def_structFInterval{0.01};

// The least interval that a stored interval may hold: the model's
// thinnest horizon, 1 mm. A finer one would make a horizon of a very
// great number of points.
inline const analysis::Length minInterval{0.001};

// The values that the Preferences sheet accepts for a setting, in SI
// units: from min (min itself refused when minExcluded) to max (DBL_MAX:
// no bound above). The sheet checks its edits against these and the
// calculations use nothing else.
struct Range {
  double min;
  double max;
  bool minExcluded = false;
};
Range RangeOf(Value v);
// Whether x is a number inside v's range.
bool InRange(Value v, double x);
// Whether v is a length (in metres) rather than a pure number.
bool IsLength(Value v);

// "<application key>\Advanced": the running application's key, or the
// program's default key when no application runs (tests, tools).
std::string KeyName();

// The stored value, or the default when the value is missing, not finite
// or outside its range. A settings file is edited by hand, copied and
// damaged: a value outside its range would give wrong results without a
// word (an interval of metres skips the largest moment, a tolerance of 1
// takes any wall as balanced), so it is not used, and the user is told
// once, through the settings file's notice, which value of which file
// gave way to which default. A value written by hand as a plain number
// ("StructFInterval=0.25") is that number, held to its range the same
// way; one that is no number at all (a word, binary data of another size)
// gives the default and is told once by the typed value's reader
// (regvalue.h).
double Read(const TRegKey &key, Value v);

// The earth-pressure calculation's three settings (the low-propped
// points' interval, the equilibrium tolerance, the structural-force
// interval) read once for a whole command: while one is alive on a
// thread, every calculation made on that thread takes its values instead
// of opening the key again, so that the trials of a search cost no
// registry reads and all see the same settings. Made at the start of a
// command, gone at its end; they nest, the innermost counting.
class CommandSettings {
 public:
  CommandSettings();
  ~CommandSettings();
  CommandSettings(const CommandSettings &) = delete;
  CommandSettings &operator=(const CommandSettings &) = delete;

  // The innermost one alive on this thread, or null.
  static const CommandSettings *Current();

  double earthPrInterval;
  double equilibriumTolerance;
  double structFInterval;

 private:
  const CommandSettings *outer_;
};

}  // namespace AdvancedSettings
