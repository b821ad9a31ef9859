/*
 * Checks typed numbers in two stages. While the user types, IsValidInput only asks whether the
 * text still fits the picture; on the complete text, IsValid goes through HardTest, which parses
 * the number, converts it to T and leaves its findings in OutOfRange and IsZero. Error takes no
 * number and reads those marks, so it only makes sense after an IsValid on the same object. The
 * warning variant adds a normal range and remembers the user's answer, so its Error can turn a
 * refused value into one that the next IsValid accepts.
 */
#include "numvalid.h"

#include <QApplication>
#include <QWidget>

#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "application.h"
#include "barrier.h"
#include "prompter.h"
#include "unitbuddy.h"
#include "qvndll.h"
#include "uiconst.h"
#include "window.h"

// Both digit groups and the point are optional, so "5", "5.", ".5" and "-1.5e+10" fit, but so do
// "-" and "."; ReadNumber has to reject those itself. An exponent needs one to three digits.
const char *const NumValidatorBase::NumberPicture = "[;-][*#][.][*#][{E,e}[+,-]#[#][#]]";

// Six significant digits: 1234567.0 gives "1.23457e+06". The longest result is far shorter than
// the buffer, so the error code of to_chars is not looked at.
std::string FormatG(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  return std::string(buf, r.ptr);
}

namespace {

std::string AppName() {
  if (TApplication *app = TApplication::Current()) return app->GetName();
  return BarrierCaption();
}

// The value types: how a double becomes one, what it is as a number, how
// a bound is written.
template <class T>
struct Numbers {
  // The flag stays untouched: for this type only ReadNumber or the range test can find a number
  // too large.
  static T From(double d, bool &) { return T(d); }
  static double Of(const T &v) { return v.Value(); }
  static std::string Text(const T &v) { return FormatG(v.Value()); }
};
template <>
struct Numbers<double> {
  static double From(double d, bool &) { return d; }
  static double Of(double v) { return v; }
  static std::string Text(double v) { return FormatG(v); }
};
template <>
struct Numbers<int> {
  // Truncated toward zero; a number beyond a 32-bit int is out of range.
  static int From(double d, bool &outOfRange) {
    // Truncation comes before the limits are tested, so 2147483647.9 is still accepted as
    // 2147483647, and 0.5 becomes 0 and falls under the zero rule.
    double t = std::trunc(d);
    // Tested before the cast, because converting a double outside the int range is undefined
    // behaviour. The negated form also catches a NaN, which fails both comparisons.
    if (!(t >= -2147483648.0 && t <= 2147483647.0)) {
      outOfRange = true;
      return t < 0 ? INT32_MIN : INT32_MAX;
    }
    return static_cast<int>(t);
  }
  static double Of(int v) { return v; }
  static std::string Text(int v) { return std::to_string(v); }
};

}  // namespace

// MessageId and Units only matter when a message is built; CheckRange is fixed here and no later
// SetRange recomputes it.
NumValidatorBase::NumValidatorBase(const char *picture, unsigned messageId, bool checkRange, bool allowZero,
                                   const char *units)
    : TPXPictureValidator(picture, false),
      MessageId(messageId),
      Units(units ? units : ""),
      CheckRange(checkRange),
      AllowZero(allowZero) {
  // Every keystroke is tested, wherever the caret stands.
  UnsetOption(voOnAppend);
}

NumValidatorBase::~NumValidatorBase() = default;

bool NumValidatorBase::IsValidInput(char *text, bool suppressFill) {
  if (TPXPictureValidator::IsValidInput(text, suppressFill)) return true;
  MessageBeep(MB_ICONHAND);
  return false;
}

std::optional<NumValidatorBase::Reading> NumValidatorBase::ReadNumber(const char *text) {
  if (!text || !*text) return std::nullopt;
  // Picture works on a writable copy, terminator included, so the text parsed below is exactly
  // what was typed.
  std::vector<char> buf(text, text + std::strlen(text) + 1);
  // Stricter than the test during typing: "1e" may stand while the user goes on, but is no
  // complete number.
  if (Picture(buf.data(), false) != prComplete) return std::nullopt;
  // Locale-free: the decimal separator is always a point.
  const char *end = text + std::strlen(text);
  double v = 0.0;
  auto r = std::from_chars(text, end, v, std::chars_format::general);
  if (r.ec == std::errc::invalid_argument) return std::nullopt;  // no digit before the exponent
  Reading out;
  // In this case from_chars leaves v unchanged and reports overflow and underflow alike, so the
  // value has to be chosen by hand: "1e999" becomes infinity with rangeError set, "1e-999" becomes
  // 0 without it.
  if (r.ec == std::errc::result_out_of_range) {
    out.rangeError = true;
    v = (text[0] == '-') ? -HUGE_VAL : HUGE_VAL;
    // A number too small for a double reads as zero.
    for (const char *p = text; p < end; ++p)
      if ((*p == 'e' || *p == 'E') && p[1] == '-') {
        // With the mark cleared, the zero goes on through the range test and the zero rule like a
        // typed 0.
        out.rangeError = false;
        v = 0.0;
      }
  }
  out.value = v;
  return out;
}

// Looks for the string in the owner's module, then the application's, then corelib's, taking the
// first module that exists.
std::string NumValidatorBase::OwnerString(TWindow *owner, unsigned id) {
  TModule *m = owner ? owner->GetModule() : nullptr;
  if (!m)
    if (TApplication *app = TApplication::Current()) m = app->GetModule();
  if (!m) m = QVNDLL::Instance();
  return m->LoadString(id);
}

std::string NumValidatorBase::HardMessage(TWindow *owner) {
  // Zero takes precedence when both marks are set: with a range of 1 to 10 and zero not allowed, a
  // typed 0 gives string 67, not 66. A custom message serves both failures.
  std::string text = MessageId ? OwnerString(owner, MessageId) : QVNDLL::Instance()->LoadString(IsZero ? 67 : 66);
  ReplaceAllDummyText(text);
  return text;
}

void NumValidatorBase::Error(TWindow *owner) {
  // Neither mark set after a failed IsValid means that no number could be read, so there are no
  // bounds worth quoting.
  if (!OutOfRange && !IsZero) {
    DisplayError(QVNDLL::Instance()->LoadString(70));
    return;
  }
  DisplayError(HardMessage(owner));
}

int NumValidatorBase::DisplayMessageBox(const std::string &text, int style) {
  // An open modal dialog comes before the active window, so that the box belongs to the dialog the
  // user is working in.
  QWidget *owner = QApplication::activeModalWidget();
  if (!owner) owner = QApplication::activeWindow();
  unsigned type = static_cast<unsigned>(style);
  if (!owner) type |= 0x2000;  // task-modal
  return ShowMessageBox(owner, text, AppName(), type);
}

void NumValidatorBase::DisplayError(const std::string &text) { DisplayMessageBox(text, MB_OK | MB_ICONHAND); }

int NumValidatorBase::DisplayWarning(const std::string &text) {
  return DisplayMessageBox(text, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
}

void NumValidatorBase::ReplaceDummyText(std::string *text, const std::string &placeholder, const std::string &value) {
  // An empty placeholder would be found at every position and the loop would not end.
  if (!text || placeholder.empty()) return;
  std::size_t pos = 0;
  while ((pos = text->find(placeholder, pos)) != std::string::npos) {
    text->replace(pos, placeholder.size(), value);
    // Continues behind the inserted value, so a value that itself contains the placeholder is not
    // replaced again without end.
    pos += value.size();
  }
}

// ---- NumValidator<T>

template <class T>
NumValidator<T>::NumValidator(T min, T max, unsigned messageId, bool allowZero, const char *units)
    : NumValidatorBase(NumberPicture, messageId, min < max, allowZero, units),
      Range(new ValidatorRange<T>(min, max, nullptr)) {}

// Range's bounds are read for the base class before the pointer is stored. A null range is
// replaced by one with equal bounds, and the range test is then off. Units comes from the argument
// here, not from the range's own text.
template <class T>
NumValidator<T>::NumValidator(ValidatorRange<T> *range, unsigned messageId, bool allowZero, const char *units)
    : NumValidatorBase(NumberPicture, messageId, range && range->Min() < range->Max(), allowZero, units),
      Range(range ? range : new ValidatorRange<T>(T{}, T{}, nullptr)) {}

template <class T>
NumValidator<T>::~NumValidator() {
  delete Range;
}

template <class T>
void NumValidator<T>::SetRange(const ValidatorRange<T> &range) {
  // Cloned before the old range is deleted, so passing the validator's own GetRange() works. The
  // virtual Clone keeps the warning bounds of a derived range.
  ValidatorRange<T> *copy = range.Clone();
  delete Range;
  Range = copy;
  Units = Range->Units();
}

// Callers must look at the marks as well as the result: a number that is out of range or zero is
// still returned, and only an unreadable text gives nothing, with both marks clear.
template <class T>
std::optional<T> NumValidator<T>::HardTest(const char *text) {
  OutOfRange = false;
  IsZero = false;
  std::optional<Reading> r = ReadNumber(text);
  if (!r) return std::nullopt;
  bool beyond = r->rangeError;
  T v = Numbers<T>::From(r->value, beyond);
  // A number that T or a double cannot hold is refused even when CheckRange is off.
  if (beyond) OutOfRange = true;
  else if (CheckRange && (v < Range->Min() || v > Range->Max())) OutOfRange = true;
  if (!AllowZero) {
    double x = Numbers<T>::Of(v), z = Numbers<T>::Of(zero_);
    // The tolerance scales with the refused value: around 100 it is 0.0001, so 100.00005 counts as
    // zero and 100.001 does not.
    bool atZero = z == 0.0 ? x == 0.0 : std::fabs(x - z) <= 1e-6 * std::fabs(z);
    if (atZero) IsZero = true;
  }
  return v;
}

template <class T>
bool NumValidator<T>::IsValid(const char *text) {
  std::optional<T> v = HardTest(text);
  return v && !OutOfRange && !IsZero;
}

template <class T>
std::string NumValidator<T>::Bound(const T &v) {
  return Numbers<T>::Text(v);
}

// "%WARNMIN" does not contain "%MIN", as its percent sign is followed by W, so the replacements
// cannot damage each other's placeholders.
template <class T>
void NumValidator<T>::ReplaceAllDummyText(std::string &text) {
  ReplaceDummyText(&text, "%MIN", Bound(Range->Min()));
  ReplaceDummyText(&text, "%MAX", Bound(Range->Max()));
  ReplaceDummyText(&text, "%UNITS", UnitsAsText(Units));
}

// ---- NumWarnValidator<T>

template <class T>
NumWarnValidator<T>::NumWarnValidator(T min, T warnMin, T warnMax, T max, unsigned messageId, unsigned warnMessageId,
                                      bool allowZero, const char *units)
    : NumValidator<T>(new ValidatorWarnRange<T>(min, warnMin, warnMax, max, nullptr), messageId, allowZero, units),
      WarnMessageId(warnMessageId) {}

template <class T>
NumWarnValidator<T>::NumWarnValidator(ValidatorWarnRange<T> *range, unsigned messageId, unsigned warnMessageId,
                                      bool allowZero, const char *units)
    : NumValidator<T>(range ? range : new ValidatorWarnRange<T>(T{}, T{}, T{}, T{}, nullptr), messageId, allowZero,
                      units),
      WarnMessageId(warnMessageId) {}

template <class T>
NumWarnValidator<T>::~NumWarnValidator() = default;

// The unchecked cast relies on Range holding a ValidatorWarnRange, which both constructors and the
// SetRange overloads of this class maintain.
template <class T>
const ValidatorWarnRange<T> &NumWarnValidator<T>::GetRange() const {
  return static_cast<const ValidatorWarnRange<T> &>(*this->Range);
}

// Storing a plain range here would break the cast in GetRange.
template <class T>
void NumWarnValidator<T>::SetRange(const ValidatorRange<T> &) {}

template <class T>
void NumWarnValidator<T>::SetRange(const ValidatorWarnRange<T> &range) {
  // The qualified call is needed: a virtual one would end in the overload above that does nothing.
  NumValidator<T>::SetRange(static_cast<const ValidatorRange<T> &>(range));
}

template <class T>
bool NumWarnValidator<T>::IsValidInput(char *text, bool suppressFill) {
  // ConfirmedValue survives typing, so a confirmed number typed again passes without a new
  // question.
  Accepted = false;
  return NumValidator<T>::IsValidInput(text, suppressFill);
}

// Say the hard range is 0 to 100 and the normal one 10 to 50. For 70 this sets OutsideWarnRange,
// keeps 70 in LastValue and fails; after a Yes in Error the next call passes. 10 and 50 themselves
// are normal, and 120 fails before the normal range is looked at.
template <class T>
bool NumWarnValidator<T>::IsValid(const char *text) {
  OutsideWarnRange = false;
  std::optional<T> v = this->HardTest(text);
  if (!v || this->OutOfRange || this->IsZero) return false;
  // Skips only the normal range; the hard test above has run even for an accepted text.
  if (Accepted) return true;
  const ValidatorWarnRange<T> &r = GetRange();
  OutsideWarnRange = *v < r.WarnMin() || *v > r.WarnMax();
  if (!OutsideWarnRange) {
    Accepted = true;
    return true;
  }
  // A value the user confirmed passes at once.
  if (ConfirmedValue && *v == *ConfirmedValue) {
    OutsideWarnRange = false;
    Accepted = true;
    return true;
  }
  // Error has no access to the number, so it is left here for the confirmation.
  LastValue = *v;
  return false;
}

template <class T>
void NumWarnValidator<T>::Error(TWindow *owner) {
  static bool inError = false;  // one per value type
  // The message box runs an event loop of its own, in which another validation could get here and
  // open a second box.
  if (inError) return;
  inError = true;
  struct Reset {
    // The destructor lowers the flag on every way out, exceptions included; otherwise later errors
    // would go unreported.
    ~Reset() { inError = false; }
  } reset;
  if (!OutsideWarnRange || this->OutOfRange || this->IsZero) {
    NumValidatorBase::Error(owner);
    return;
  }
  std::string text =
      WarnMessageId ? this->OwnerString(owner, WarnMessageId) : QVNDLL::Instance()->LoadString(68);
  ReplaceAllDummyText(text);
  if (this->DisplayWarning(text) == IDYES) {
    // Nothing is returned to the caller; the answer takes effect when IsValid runs again.
    Accepted = true;
    ConfirmedValue = LastValue;
    OutsideWarnRange = false;
  } else {
    ConfirmedValue.reset();
  }
}

template <class T>
void NumWarnValidator<T>::ReplaceAllDummyText(std::string &text) {
  this->ReplaceDummyText(&text, "%WARNMIN", this->Bound(GetRange().WarnMin()));
  this->ReplaceDummyText(&text, "%WARNMAX", this->Bound(GetRange().WarnMax()));
  NumValidator<T>::ReplaceAllDummyText(text);
}

// ---- ExcludedStringLookupValidator

ExcludedStringLookupValidator::ExcludedStringLookupValidator(std::vector<std::string> strings, unsigned messageId)
    : TStringLookupValidator(std::move(strings)), MessageId(messageId) {}

ExcludedStringLookupValidator::~ExcludedStringLookupValidator() = default;

// Inverts the base class's lookup: a text found in the list is the failure.
bool ExcludedStringLookupValidator::IsValid(const char *text) { return !Lookup(text); }

void ExcludedStringLookupValidator::Error(TWindow *owner) {
  std::string text = QVNDLL::Instance()->LoadString(MessageId ? MessageId : 69);
  if (owner) owner->MessageBox(text, AppName().c_str(), MB_OK | MB_ICONHAND);
  else ShowMessageBox(nullptr, text, AppName(), MB_OK | MB_ICONHAND | 0x2000);
}

// The template bodies are in this file only and the header declares these instantiations extern,
// so a value type missing here fails at link time. Quantities share one list with the header;
// double and int are written out in both places.
#define NUMVALID_INSTANCE(M, L, T)                          \
  template class ValidatorRange<Quantity<M, L, T>>;         \
  template class ValidatorWarnRange<Quantity<M, L, T>>;     \
  template class NumValidator<Quantity<M, L, T>>;           \
  template class NumWarnValidator<Quantity<M, L, T>>;
NUMVALID_FOR_EACH_QUANTITY(NUMVALID_INSTANCE)
#undef NUMVALID_INSTANCE
template class ValidatorRange<double>;
template class ValidatorWarnRange<double>;
template class NumValidator<double>;
template class NumWarnValidator<double>;
template class ValidatorRange<int>;
template class ValidatorWarnRange<int>;
template class NumValidator<int>;
template class NumWarnValidator<int>;
