// Typed values of registry keys: the class defaults of every object family.
//
// Each value is stored as REG_BINARY holding the raw little-endian bytes of
// the type: 4 for an int or an enumeration, 1 for a bool (0 or 1), 8 for a
// double; a quantity is stored as its double in SI base units. The
// settings file is also written by hand, so a value held there as text is
// read as the plain number it writes: a decimal number for a double, with
// a point as its separator whatever the locale (the file is the same on
// every machine); a whole number for an int, an enumeration or a bool (any
// but 0 is true).
//
// An absent value gives the default. So does a value that cannot be read
// as its type (text that is no such number, binary data of another size),
// and the user is told once, through the settings file's notice, which
// value gave way to which default. A floating value that is not finite is
// no number either: Get gives the default; a reader that holds its values
// to a range takes it from Stored and tells of it as out of range.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "registry.h"

// Throws the corelib Exception that tells that the named value could not
// be written to the key.
[[noreturn]] void ThrowRegistryWriteFailure(const TRegKey &key, const char *name, long code);

namespace regvalue {

// The number that text writes plainly: a decimal number, a point as its
// separator in every locale, blanks around it allowed; nothing for any
// other text, or a number beyond a double or not finite.
std::optional<double> PlainNumber(const std::string &text);
// The whole number that text writes plainly, in the range of 32 bits.
std::optional<std::int32_t> PlainWholeNumber(const std::string &text);

// Tells the user once that the named value of key, held as text, cannot
// be read as a number (a whole one when whole), and that the default,
// written as def, applies.
void TellTextNotRead(const TRegKey &key, const char *name, const std::string &text, bool whole,
                     const std::string &def);
// The same for binary data of size bytes where needed are read.
void TellSizeNotRead(const TRegKey &key, const char *name, std::uint32_t size, std::uint32_t needed,
                     const std::string &def);

// A default as the notices write it: a point as the decimal separator.
std::string DefaultText(double value);
std::string DefaultText(long long value);

}  // namespace regvalue

template <class T>
class RegValue {
  static_assert(std::is_trivially_copyable_v<T>, "registry values are raw bytes");
  static_assert(std::endian::native == std::endian::little, "stored forms are little-endian");
  static_assert(!std::is_enum_v<T> || sizeof(T) == 4, "enumerations are stored in 4 bytes");
  static_assert(std::is_floating_point_v<T> || std::is_integral_v<T> || std::is_enum_v<T>,
                "registry values are numbers, flags or enumerations");
  static_assert(!std::is_integral_v<T> || std::is_same_v<T, bool> || sizeof(T) == 4,
                "whole numbers are stored in 4 bytes");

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

  // Whether a value is stored that reads as the type; value is then the
  // value as stored, a floating one that is not finite too (for a reader
  // that tells the user of a value it does not use). Otherwise value stays;
  // a value stored that cannot be read as the type is told once.
  bool Stored(T &value) const {
    std::uint32_t type = REG_NONE, size = 0;
    if (!name_ || key_.QueryValue(name_, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if (type == REG_SZ) return FromText(value);
    if (type != REG_BINARY && type != REG_DWORD) return false;
    if (size != sizeof(T)) {
      regvalue::TellSizeNotRead(key_, name_, size, sizeof(T), DefaultText());
      return false;
    }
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

  // A value written by hand as text.
  bool FromText(T &value) const {
    const std::optional<std::string> text = key_.GetString(name_);
    if (!text) return false;
    if constexpr (std::is_floating_point_v<T>) {
      if (const auto x = regvalue::PlainNumber(*text)) {
        value = static_cast<T>(*x);
        return true;
      }
    } else if (const auto n = regvalue::PlainWholeNumber(*text)) {
      if constexpr (std::is_same_v<T, bool>)
        value = *n != 0;
      else
        value = static_cast<T>(*n);
      return true;
    }
    regvalue::TellTextNotRead(key_, name_, *text, !std::is_floating_point_v<T>, DefaultText());
    return false;
  }

  std::string DefaultText() const {
    if constexpr (std::is_floating_point_v<T>)
      return regvalue::DefaultText(static_cast<double>(default_));
    else if constexpr (std::is_enum_v<T>)
      return regvalue::DefaultText(static_cast<long long>(static_cast<std::underlying_type_t<T>>(default_)));
    else
      return regvalue::DefaultText(static_cast<long long>(default_));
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
