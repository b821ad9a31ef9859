#include "valcombo.h"

#include <QComboBox>
#include <QLineEdit>

#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include <locale.h>

#include "cnumbers.h"
#include "uiconst.h"

namespace {
// An Edit over the line edit that a drop-down combo box already has.
class ComboEdit : public Edit {
 public:
  ComboEdit(TWindow *parent, QLineEdit *existing) : Edit(parent, 1001, 0u, nullptr) {
    AttachWidget(existing, false);
    SetupWindow();
  }
};
}  // namespace

ValidatedComboBox::ValidatedComboBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style,
                                     unsigned textLimit, TModule *module)
    : TComboBox(parent, id, x, y, w, h, style, textLimit, module) {}

ValidatedComboBox::ValidatedComboBox(TWindow *parent, int resourceId, unsigned, TModule *module)
    : TComboBox(parent, resourceId, module) {}

ValidatedComboBox::~ValidatedComboBox() {
  if (IsWindow()) Destroy(0);
}

void ValidatedComboBox::SetupWindow() {
  TComboBox::SetupWindow();
  if (!(GetStyle() & CBS_DROPDOWN) || edit_) return;
  QComboBox *c = Combo();
  QLineEdit *le = c ? c->lineEdit() : nullptr;
  if (!le) return;
  try {
    edit_ = new ComboEdit(this, le);
  } catch (const TXOwl &) {
    delete edit_;
    edit_ = nullptr;
  }
}

void ValidatedComboBox::SetValidator(TValidator *validator, bool validateWhenDisabled) {
  if (edit_) edit_->SetValidator(validator, validateWhenDisabled);
  else delete validator;
}

bool ValidatedComboBox::IsValid(bool reportErr) { return edit_ ? edit_->IsValid(reportErr) : true; }

void ValidatedComboBox::ValidatorError() {
  if (edit_ && edit_->GetValidator()) edit_->GetValidator()->Error(edit_);
}

void ValidatedComboBox::SetNumber(double value, const char *format) {
  if (!format) format = "%g";
  CNumbers c;
  int n = std::snprintf(nullptr, 0, format, value);
  if (n < 0) return;
  std::vector<char> buf(static_cast<std::size_t>(n) + 1, 0);
  std::snprintf(buf.data(), buf.size(), format, value);
  SetText(buf.data());
}

double ValidatedComboBox::GetNumber(char **end) const {
  std::string text = GetText();
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  const char *first = text.c_str() + i, *last = text.c_str() + text.size();
  if (first < last && *first == '+') ++first;
  double v = 0.0;
  auto r = std::from_chars(first, last, v);
  if (r.ec == std::errc::invalid_argument) v = 0.0;
  if (end) *end = nullptr;  // the text read is a copy that is gone by now
  return v;
}
