#include "oldjobdll.h"

#include "exceptions.h"

BASTRA_DEFINE_MODULE(BastraModule, "bastra32")

std::string BastraString(unsigned id) { return BastraModule::Instance()->LoadString(id); }

XVersion1::XVersion1(unsigned id) : TXOwl(BastraString(id), id) {}

std::string JobText(unsigned id, std::initializer_list<std::pair<const char *, std::string>> values) {
  std::string text = BastraString(id);
  for (const auto &[name, value] : values) Exception::ReplacePlaceholder(text, name, value);
  return text;
}
