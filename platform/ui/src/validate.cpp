#include "validate.h"

#include <algorithm>

#include "uiconst.h"
#include "window.h"

TValidator::~TValidator() = default;

void TValidator::Error(TWindow *) {}

bool TValidator::IsValidInput(char *, bool) { return true; }

bool TValidator::IsValid(const char *) { return true; }

bool TValidator::Valid(const char *text, TWindow *owner) {
  if (IsValid(text ? text : "")) return true;
  Error(owner);
  return false;
}

TStringLookupValidator::TStringLookupValidator(std::vector<std::string> strings) : strings_(std::move(strings)) {}

bool TStringLookupValidator::Lookup(const char *text) const {
  std::string t = text ? text : "";
  return std::find(strings_.begin(), strings_.end(), t) != strings_.end();
}

bool TStringLookupValidator::IsValid(const char *text) { return Lookup(text); }

void TStringLookupValidator::Error(TWindow *owner) {
  if (owner) owner->MessageBox("The text is not one of the values allowed.", nullptr, MB_OK | MB_ICONEXCLAMATION);
}
