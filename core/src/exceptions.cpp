/*
 * Builds exception texts from string resources by filling in named placeholders. The
 * ConstructMessage overloads without a text load a fixed resource and pass it to the overload that
 * does the replacing. A null module stands for the core library's own.
 */
#include "exceptions.h"

#include "qvndll.h"

namespace {

TModule &ModuleOrCore(TModule *module) { return module ? *module : *QVNDLL::Instance(); }

}  // namespace

Exception::Exception(const std::string &text) : TXOwl(text) {}

Exception::Exception(unsigned id, TModule *module) : TXOwl(ModuleOrCore(module).LoadString(id)) {}

Exception::~Exception() = default;

// The caller owns the copy. Both Clone and Throw make a plain Exception, so a derived class needs
// its own overrides to keep its type.
Exception *Exception::Clone() const { return new Exception(*this); }

void Exception::Throw() { throw Exception(*this); }

// Replaces the first occurrence only, and a text without the placeholder stays as it is. An empty
// placeholder is turned away because find would match it at position 0 and put the value in front
// of the text.
void Exception::ReplacePlaceholder(std::string &text, const std::string &placeholder,
                                   const std::string &value) {
  if (placeholder.empty()) return;
  auto at = text.find(placeholder);
  if (at == std::string::npos) return;
  text.replace(at, placeholder.size(), value);
}

std::string InvalidObject::ConstructMessage(const std::string &where, const std::string &type) {
  return ConstructMessage(QVNDLL::Instance()->LoadString(38), where, type);
}

std::string InvalidObject::ConstructMessage(const std::string &text, const std::string &where,
                                            const std::string &type) {
  std::string s = text;
  ReplacePlaceholder(s, "%WHERE", where);
  ReplacePlaceholder(s, "%TYPE", type);
  return s;
}

std::string InvalidCtor::ConstructMessage(const std::string &where) {
  return ConstructMessage(QVNDLL::Instance()->LoadString(36), where);
}

std::string InvalidCtor::ConstructMessage(const std::string &text, const std::string &where) {
  std::string s = text;
  ReplacePlaceholder(s, "%WHERE", where);
  return s;
}

std::string InvalidInput::ConstructMessage(const std::string &where, const std::string &value) {
  return ConstructMessage(QVNDLL::Instance()->LoadString(37), where, value);
}

std::string InvalidInput::ConstructMessage(const std::string &text, const std::string &where,
                                           const std::string &value) {
  std::string s = text;
  ReplacePlaceholder(s, "%WHERE", where);
  ReplacePlaceholder(s, "%VALUE", value);
  return s;
}
