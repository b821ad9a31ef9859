/*
 * Decides when an edit's validator is consulted and lets a number edit give back the exact value
 * behind its rounded text. SetNumber writes the text and then calls Remember, which marks that
 * text; GetNumber trusts the remembered value only while the mark holds, and typing drops the
 * mark. The templates of the number edits are instantiated at the end.
 */
#include "edit.h"

#include <QLineEdit>

#include "dialog.h"
#include "uiconst.h"

Edit::Edit(TWindow *parent, int resourceId, unsigned textLimit, TModule *module)
    : TEdit(parent, resourceId, textLimit, module) {}

Edit::Edit(TWindow *parent, int id, const char *text, int x, int y, int w, int h, unsigned textLimit, bool multiline,
           TModule *module)
    : TEdit(parent, id, text ? text : "", x, y, w, h, textLimit, multiline, module) {}

Edit::~Edit() = default;

void Edit::SetValidator(TValidator *validator, bool validateWhenDisabled) {
  TEdit::SetValidator(validator);
  ValidateWhenDisabled = validateWhenDisabled;
}

bool Edit::IsValid(bool reportErr) {
  // Without a window there is no disabled state to ask, so the base class's test runs.
  if (IsWindow() && !IsWindowEnabled() && !ValidateWhenDisabled) return true;
  return TEdit::IsValid(reportErr);
}

void Edit::EvKillFocus(QWidget *gettingFocus) {
  if (!GetValidator() || !gettingFocus || !TWindow::FromWidget(gettingFocus)) return;
  int id = TDialog::ControlId(gettingFocus);
  if (id == IDCANCEL || id == IDHELP || id == 10) return;
  TEdit::EvKillFocus(gettingFocus);
}

QWidget *Edit::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  // The signal textEdited comes from the user's typing and not from setText, so SetNumber does not
  // drop its own mark. A control that is not a QLineEdit gets no connection; there only the
  // comparison of texts counts.
  QWidget *w = TEdit::MakeControl(t, parentWidget);
  // What the user types is read as typed, even a text equal to the one
  // written.
  if (auto *le = qobject_cast<QLineEdit *>(w))
    QObject::connect(le, &QLineEdit::textEdited, le, [this] { ForgetWrittenText(); });
  return w;
}

// Takes the text back from GetText, so it must run after SetText.
void Edit::MarkWrittenText() { writtenText_ = GetText(); }

bool Edit::WrittenTextShown() const { return writtenText_ && *writtenText_ == GetText(); }

DoubleEdit::DoubleEdit(TWindow *parent, int resourceId, unsigned textLimit, TModule *module)
    : NumEdit<double>(parent, resourceId, textLimit, module) {}

void DoubleEdit::SetNumber(const double &value) { SetNumber(value, 6, std::ios::dec); }

// With precision 6 and std::ios::dec, 1234567.0 shows as 1.23457e+06, yet GetNumber answers
// 1234567 until the text is edited.
void DoubleEdit::SetNumber(double value, int precision, long flags) {
  std::ostringstream os;
  os.imbue(std::locale::classic());
  os.flags(static_cast<std::ios::fmtflags>(flags));
  os.precision(precision);
  os << value;
  SetText(os.str());
  Remember(value);
}

// Each type here matches an extern declaration in the header; a type declared there alone would
// fail at link time.
template class NumEdit<int>;
template class NumEdit<long>;
#define NUMEDIT_INSTANCE(M, L, T) template class NumEdit<Quantity<M, L, T>>;
NUMEDIT_INSTANCE(0, 0, 0)
NUMEDIT_INSTANCE(0, 1, 0)
NUMEDIT_INSTANCE(0, 2, 0)
NUMEDIT_INSTANCE(0, 3, 0)
NUMEDIT_INSTANCE(1, -3, 0)
NUMEDIT_INSTANCE(1, 1, -2)
NUMEDIT_INSTANCE(1, 0, -2)
NUMEDIT_INSTANCE(1, -1, -2)
NUMEDIT_INSTANCE(1, -2, -2)
NUMEDIT_INSTANCE(1, 2, -2)
#undef NUMEDIT_INSTANCE
