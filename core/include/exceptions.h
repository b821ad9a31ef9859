// The exception family of the system. Each exception carries the finished
// message text for the user.
#pragma once

#include <cstdio>
#include <string>
#include <type_traits>

#include "module.h"

class Exception : public TXOwl {
 public:
  explicit Exception(const std::string &text);
  // Text of string id of the module; a null module means corelib's.
  Exception(unsigned id, TModule *module);
  Exception(const Exception &) = default;
  ~Exception() override;

  virtual Exception *Clone() const;
  [[noreturn]] virtual void Throw();

  // Replaces the first occurrence of placeholder in text by value.
  static void ReplacePlaceholder(std::string &text, const std::string &placeholder,
                                 const std::string &value);

  // Number-to-text conversion of the constructors: "%d" for integers,
  // "%g" for floating-point numbers; text stays as it is.
  static std::string ToText(const std::string &v) { return v; }
  static std::string ToText(const char *v) { return v ? v : ""; }
  template <class T>
    requires std::is_arithmetic_v<T>
  static std::string ToText(T v) {
    char buf[44];
    if constexpr (std::is_floating_point_v<T>)
      std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    else if constexpr (std::is_signed_v<T>)
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
      std::snprintf(buf, sizeof buf, "%llu", static_cast<unsigned long long>(v));
    return buf;
  }
};

class InvalidObject : public Exception {
 public:
  // Generic text: corelib string 38.
  InvalidObject(const std::string &where, const std::string &type)
      : Exception(ConstructMessage(where, type)) {}
  InvalidObject(const std::string &text, const std::string &where, const std::string &type)
      : Exception(ConstructMessage(text, where, type)) {}

  static std::string ConstructMessage(const std::string &where, const std::string &type);
  static std::string ConstructMessage(const std::string &text, const std::string &where,
                                      const std::string &type);
};

class InvalidCtor : public Exception {
 public:
  explicit InvalidCtor(const std::string &where) : Exception(ConstructMessage(where)) {}
  InvalidCtor(const std::string &text, const std::string &where)
      : Exception(ConstructMessage(text, where)) {}

  static std::string ConstructMessage(const std::string &where);
  static std::string ConstructMessage(const std::string &text, const std::string &where);
};

class InvalidInput : public Exception {
 public:
  // Generic text: corelib string 37, "Invalid input to %WHERE: value = %VALUE".
  template <class V>
  InvalidInput(const std::string &where, const V &value)
      : Exception(ConstructMessage(where, ToText(value))) {}
  // A text of the caller's own library with "%WHERE" and "%VALUE".
  template <class V>
  InvalidInput(const std::string &text, const std::string &where, const V &value)
      : Exception(ConstructMessage(text, where, ToText(value))) {}

  static std::string ConstructMessage(const std::string &where, const std::string &value);
  static std::string ConstructMessage(const std::string &text, const std::string &where,
                                      const std::string &value);
};

class MemoryException : public Exception {
 public:
  explicit MemoryException(unsigned id) : Exception(id, nullptr) {}
};

class OutOfMemory : public MemoryException {
 public:
  OutOfMemory() : MemoryException(33) {}
  Exception *Clone() const override { return new OutOfMemory(*this); }
  [[noreturn]] void Throw() override { throw OutOfMemory(*this); }
};

class MemoryLockFailed : public MemoryException {
 public:
  MemoryLockFailed() : MemoryException(34) {}
  Exception *Clone() const override { return new MemoryLockFailed(*this); }
  [[noreturn]] void Throw() override { throw MemoryLockFailed(*this); }
};
