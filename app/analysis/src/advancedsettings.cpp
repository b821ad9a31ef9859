#include "advancedsettings.h"

#include <cfloat>
#include <cmath>

#include "bastramodule.h"
#include "exceptions.h"
#include "regvalue.h"
#include "registry.h"

namespace AdvancedSettings {

namespace {
// The notice of a stored value not used, and the three forms of its range.
enum : unsigned { kNotUsed = 19324, kRangeBetween = 19325, kRangeAbove = 19326, kRangeFrom = 19327 };
}  // namespace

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

Range RangeOf(Value v) {
  switch (v) {
    case EarthPrInterval: return {0.001, 0.5};
    // Equilibrium is met within this fraction of the out-of-balance
    // moment: 0 would never be met. The sheet's larger bound holds, and
    // the default 0.0005 lies inside.
    case EquilibriumTolerance: return {0.0, 0.01, true};
    case StructFInterval: return {0.001, 0.5};
    case LengthSearchTolerance: return {0.0001, 0.5};
    case LengthSearchLimit: return {0.001, 0.5};
    case SafetyFactorSearchTolerance: return {0.0001, 0.1};
    case SafetyFactorSearchLimit: return {1.0, DBL_MAX};
    default: return {0.0, 0.0};
  }
}

bool InRange(Value v, double x) {
  const Range r = RangeOf(v);
  if (!std::isfinite(x) || x < r.min || x > r.max) return false;
  return !(r.minExcluded && x == r.min);
}

bool IsLength(Value v) {
  return v == EarthPrInterval || v == StructFInterval || v == LengthSearchTolerance || v == LengthSearchLimit;
}

namespace {

// "19324 The settings file %FILE holds %NAME = %VALUE, where the Advanced
// preferences accept %RANGE. The calculations use the default, %DEFAULT."
void TellNotUsed(Value v, double stored) {
  const std::string units = IsLength(v) ? " m" : "";
  auto text = [&](double x) { return Exception::ToText(x) + units; };
  const Range r = RangeOf(v);
  std::string range = BastraString(r.max == DBL_MAX ? kRangeFrom : r.minExcluded ? kRangeAbove : kRangeBetween);
  Exception::ReplacePlaceholder(range, "%MIN", text(r.min));
  Exception::ReplacePlaceholder(range, "%MAX", text(r.max));
  std::string notice = BastraString(kNotUsed);
  Exception::ReplacePlaceholder(notice, "%FILE", RegistrySettingsFile());
  Exception::ReplacePlaceholder(notice, "%NAME", names[v]);
  Exception::ReplacePlaceholder(notice, "%VALUE", text(stored));
  Exception::ReplacePlaceholder(notice, "%RANGE", range);
  Exception::ReplacePlaceholder(notice, "%DEFAULT", text(DefaultOf(v)));
  TellSettingsNotice(notice);
}

}  // namespace

double Read(const TRegKey &key, Value v) {
  const double def = DefaultOf(v);
  // As stored, so that a NaN or an infinity is told like any other value
  // out of range.
  double stored = def;
  if (!RegValue<double>(key, names[v], def).Stored(stored)) return def;
  if (InRange(v, stored)) return stored;
  TellNotUsed(v, stored);
  return def;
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
