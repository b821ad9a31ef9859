// The edit control of every property page, which decides when its
// validator is consulted, and the number edits that show a value of a type
// as text and read it back.
//
// Numbers are written and read in the C convention (a point as decimal
// separator) whatever the user's locale. While a number edit's text is the
// one SetNumber wrote, GetNumber returns the exact value that was set: a
// value does not drift through the digits shown on every confirmation.
#pragma once

#include <optional>
#include <sstream>
#include <string>

#include "controls.h"
#include "quantity.h"

class Edit : public TEdit {
 public:
  Edit(TWindow *parent, int resourceId, unsigned textLimit = 0, TModule *module = nullptr);
  Edit(TWindow *parent, int id, const char *text, int x, int y, int w, int h, unsigned textLimit = 0,
       bool multiline = false, TModule *module = nullptr);
  ~Edit() override;

  // Takes the validator over (null: none); validateWhenDisabled: the
  // validator is consulted while the control is disabled too.
  void SetValidator(TValidator *validator, bool validateWhenDisabled = false);
  // A disabled edit is valid unless ValidateWhenDisabled; otherwise the
  // validator's test, reported when reportErr is set.
  bool IsValid(bool reportErr = false) override;
  // Validates the text unless the focus goes out of the program or to
  // Cancel (2), Help (9) or Defaults (10), so that the user can always
  // leave, ask for help or restore the defaults.
  void EvKillFocus(QWidget *gettingFocus) override;
  // The control, which hears of the user's every edit of its text.
  QWidget *MakeControl(const TControlTemplate &t, QWidget *parentWidget) override;

  bool ValidateWhenDisabled = false;

 protected:
  // Marks the text now shown as the one the program wrote: WrittenTextShown
  // answers true while the text is still that one and the user has not
  // edited it since (an edit back to the same text counts as typed).
  void MarkWrittenText();
  bool WrittenTextShown() const;
  void ForgetWrittenText() { writtenText_.reset(); }

 private:
  std::optional<std::string> writtenText_;
};

// Writes and reads a value in the run-time library's text form.
template <class T>
class NumEdit : public Edit {
 public:
  using Edit::Edit;
  ~NumEdit() override = default;
  virtual void SetNumber(const T &value) {
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << value;
    SetText(os.str());
    Remember(value);
  }
  // While the text is the one SetNumber wrote, the value it was given;
  // else the value at the start of the text (white space skipped, what
  // follows ignored), T() for a text that does not begin with one.
  virtual T GetNumber() const {
    if (std::optional<T> exact = Remembered()) return *exact;
    std::istringstream is(GetText());
    is.imbue(std::locale::classic());
    T value{};
    if (!(is >> value)) return T{};
    return value;
  }

 protected:
  // The text just written shows exact; Remembered answers it while that
  // text is shown untouched.
  void Remember(const T &exact) {
    MarkWrittenText();
    shownValue_ = exact;
  }
  std::optional<T> Remembered() const { return WrittenTextShown() ? shownValue_ : std::nullopt; }

 private:
  std::optional<T> shownValue_;
};

// Plain real numbers: six significant digits in general notation unless a
// precision and format flags are given.
class DoubleEdit : public NumEdit<double> {
 public:
  DoubleEdit(TWindow *parent, int resourceId, unsigned textLimit = 0, TModule *module = nullptr);
  void SetNumber(const double &value) override;
  // flags replace every format flag of the stream (std::ios::fixed …).
  void SetNumber(double value, int precision, long flags);
};

extern template class NumEdit<int>;
extern template class NumEdit<long>;
#define NUMEDIT_EXTERN(M, L, T) extern template class NumEdit<Quantity<M, L, T>>;
NUMEDIT_EXTERN(0, 0, 0)
NUMEDIT_EXTERN(0, 1, 0)
NUMEDIT_EXTERN(0, 2, 0)
NUMEDIT_EXTERN(0, 3, 0)
NUMEDIT_EXTERN(1, -3, 0)
NUMEDIT_EXTERN(1, 1, -2)
NUMEDIT_EXTERN(1, 0, -2)
NUMEDIT_EXTERN(1, -1, -2)
NUMEDIT_EXTERN(1, -2, -2)
NUMEDIT_EXTERN(1, 2, -2)
#undef NUMEDIT_EXTERN
