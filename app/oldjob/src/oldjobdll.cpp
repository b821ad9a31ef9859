/*
 * Builds conversion errors and message texts from texts looked up by number, filling named
 * placeholders one after another.
 */
#include "oldjobdll.h"

#include "exceptions.h"

XVersion1::XVersion1(unsigned id) : TXOwl(BastraString(id), id) {}

std::string JobText(unsigned id, std::initializer_list<std::pair<const char *, std::string>> values) {
  std::string text = BastraString(id);
  for (const auto &[name, value] : values) Exception::ReplacePlaceholder(text, name, value);
  return text;
}
