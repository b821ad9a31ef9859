#include "advancedsettings.h"

#include <cmath>

#include "regvalue.h"
#include "registry.h"

namespace AdvancedSettings {

const char *const names[NumValues] = {
    "EarthPrInterval",       "EquilibriumTolerance",        "StructFInterval",        "LengthSearchTolerance",
    "LengthSearchLimit",     "SafetyFactorSearchTolerance", "SafetyFactorSearchLimit",
};

double DefaultOf(Value v) {
  switch (v) {
    case EarthPrInterval: return def_earthPrInterval.Value();
    case EquilibriumTolerance: return def_equilibriumTolerance.Value();
    case StructFInterval: return def_structFInterval.Value();
    case LengthSearchTolerance: return 0.0005;  // m
    case LengthSearchLimit: return 0.01;        // m
    case SafetyFactorSearchTolerance: return 0.001;
    case SafetyFactorSearchLimit: return 1.5;
    default: return 0.0;
  }
}

double Read(const TRegKey &key, Value v) {
  const double def = DefaultOf(v);
  const double stored = RegValue<double>(key, names[v], def).Get();
  if (!std::isfinite(stored)) return def;
  if (v == EarthPrInterval || v == StructFInterval) return stored < minInterval.Value() ? def : stored;
  if (v == EquilibriumTolerance && stored <= 0.0) return def;
  // A search needs a tolerance above 0 to end, a shortest wall no shorter
  // than the formation, and a safety-reserve bound that is a reserve.
  if ((v == LengthSearchTolerance || v == SafetyFactorSearchTolerance) && !(stored > 0.0)) return def;
  if (v == LengthSearchLimit && stored < 0.0) return def;
  if (v == SafetyFactorSearchLimit && !(stored > 0.0)) return def;
  return stored;
}

namespace {
thread_local const CommandSettings *current = nullptr;
}  // namespace

CommandSettings::CommandSettings() : outer_(current) {
  TRegKey key(TRegRoot::LocalMachine, KeyName(), KEY_READ, TRegKey::CreateOK);
  earthPrInterval = Read(key, EarthPrInterval);
  equilibriumTolerance = Read(key, EquilibriumTolerance);
  structFInterval = Read(key, StructFInterval);
  current = this;
}

CommandSettings::~CommandSettings() { current = outer_; }

const CommandSettings *CommandSettings::Current() { return current; }

}  // namespace AdvancedSettings
