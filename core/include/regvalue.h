// Typed values of registry keys: the class defaults of every object family.
//
// Each value is stored as REG_BINARY holding the raw little-endian bytes of
// the type: 4 for an int or an enumeration, 1 for a bool (0 or 1), 8 for a
// double; a quantity is stored as its double in SI base units. A value that
// is absent, cannot be read, or is not exactly the size of the type (or not
// binary) counts as absent, and the default applies; so does a floating
// value that is not finite, which is no number.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

#include "registry.h"

// Throws the corelib Exception that tells that the named value could not
// be written to the key.
[[noreturn]] void ThrowRegistryWriteFailure(const TRegKey &key, const char *name, long code);

template <class T>
class RegValue {
  static_assert(std::is_trivially_copyable_v<T>, "registry values are raw bytes");
  static_assert(std::endian::native == std::endian::little, "stored forms are little-endian");
  static_assert(!std::is_enum_v<T> || sizeof(T) == 4, "enumerations are stored in 4 bytes");

 public:
  // Reads nothing yet; the key must outlive the value.
  RegValue(const TRegKey &key, const char *name, T defaultValue)
      : default_(defaultValue), key_(key), name_(name) {}

  // The stored value, or the default.
  T Get() const {
    T value = default_;
    if (!Stored(value)) return default_;
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return default_;
    }
    return value;
  }

  // Whether a value of the type's size is stored; value is then the value
  // as stored, a floating one that is not finite too (for a reader that
  // tells the user of a value it does not use). Otherwise value stays.
  bool Stored(T &value) const {
    std::uint32_t type = REG_NONE, size = 0;
    if (!name_ || key_.QueryValue(name_, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if (size != sizeof(T) || (type != REG_BINARY && type != REG_DWORD)) return false;
    data_.assign(size, 0);
    std::uint32_t got = size;
    if (key_.QueryValue(name_, &type, data_.data(), &got) != ERROR_SUCCESS || got != sizeof(T)) return false;
    value = FromBytes(data_.data());
    return true;
  }
  operator T() const { return Get(); }

  // Writes the value; throws Exception when it could not be written.
  void Set(T value) const {
    std::uint8_t bytes[sizeof(T)];
    if constexpr (std::is_same_v<T, bool>)
      bytes[0] = value ? 1 : 0;
    else
      std::memcpy(bytes, &value, sizeof(T));
    long rc = name_ ? key_.SetValue(name_, REG_BINARY, bytes, sizeof(T)) : ERROR_FILE_NOT_FOUND;
    if (rc != ERROR_SUCCESS) ThrowRegistryWriteFailure(key_, name_, rc);
  }

  const T &Default() const { return default_; }

 private:
  static T FromBytes(const std::uint8_t *bytes) {
    if constexpr (std::is_same_v<T, bool>) {
      return bytes[0] != 0;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw;
      std::memcpy(&raw, bytes, sizeof raw);
      return static_cast<T>(raw);
    } else {
      T v;
      std::memcpy(&v, bytes, sizeof v);
      return v;
    }
  }

  T default_;
  const TRegKey &key_;
  const char *name_;
  mutable std::vector<std::uint8_t> data_;  // the last data read
};

// A quantity held in the registry as its value in SI base units.
template <class Q>
class RegQuantity : public RegValue<double> {
 public:
  RegQuantity(const TRegKey &key, const char *name, const Q &defaultValue)
      : RegValue<double>(key, name, defaultValue.Value()) {}

  // The stored number, or the default's, as a quantity in base units.
  Q Get() const { return Q(RegValue<double>::Get()); }
  operator Q() const { return Get(); }
  void Set(const Q &value) const { RegValue<double>::Set(value.Value()); }
};
