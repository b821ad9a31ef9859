// Numeric validators of the edit fields: what may be typed (a picture of
// an optional minus sign, digits, a decimal point and an exponent), a hard
// range and the zero rule tested on the complete text, and, for the warning
// validators, a normal range outside which the user is asked whether the
// value is correct.
//
// A validator tests the number exactly as typed: a quantity edit hands its
// validator the range in the unit it displays (quantityedit.h). Failures
// are reported in message boxes with corelib's strings 66 to 70, or with a
// string of the module that built the edit, with "%MIN", "%MAX", "%UNITS",
// "%WARNMIN" and "%WARNMAX" filled in ("%g", "%d" for int).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "quantity.h"
#include "validate.h"

class TWindow;

class NumValidatorBase : public TPXPictureValidator {
 public:
  // The picture of every numeric validator.
  static const char *const NumberPicture;

  // picture, id of a custom message of the edit's module (0: corelib's),
  // whether the hard range is tested, whether zero is allowed, the text of
  // "%UNITS" (null: empty).
  NumValidatorBase(const char *picture, unsigned messageId, bool checkRange, bool allowZero, const char *units);
  ~NumValidatorBase() override;

  // Beeps and refuses a text that can no longer become a number.
  bool IsValidInput(char *text, bool suppressFill) override;
  // Reports what the last IsValid found.
  void Error(TWindow *owner) override;

  // A box with the application's name as caption, over the program's
  // active window; answers the button pressed.
  int DisplayMessageBox(const std::string &text, int style);
  void DisplayError(const std::string &text);
  // Yes and No, No the default; answers IDYES or IDNO.
  int DisplayWarning(const std::string &text);
  static void ReplaceDummyText(std::string *text, const std::string &placeholder, const std::string &value);
  virtual void ReplaceAllDummyText(std::string &text) = 0;

  // The number of a complete text, with whether it was too large for a
  // double; nothing when the text is empty, breaks the picture or holds no
  // digit before its exponent ("-", ".", "e5").
  struct Reading {
    double value = 0.0;
    bool rangeError = false;
  };
  std::optional<Reading> ReadNumber(const char *text);

  unsigned MessageId;
  std::string Units;
  bool CheckRange;
  bool AllowZero;
  bool OutOfRange = false;
  bool IsZero = false;

 protected:
  // The text of a failure of the hard test (custom or corelib's 66/67),
  // placeholders filled.
  std::string HardMessage(TWindow *owner);
  // The string of the owner's module (the application's without owner).
  static std::string OwnerString(TWindow *owner, unsigned id);
};

// "%g" of a double, whatever the user's locale.
std::string FormatG(double v);

template <class T>
class ValidatorRange {
 public:
  ValidatorRange(T min, T max, const char *units) : min_(min), max_(max), units_(units ? units : "") {}
  ValidatorRange(const ValidatorRange &) = default;
  ValidatorRange &operator=(const ValidatorRange &) = default;
  virtual ~ValidatorRange() = default;
  // A new copy of the same class; the caller owns it.
  virtual ValidatorRange *Clone() const { return new ValidatorRange(*this); }
  const T &Min() const { return min_; }
  const T &Max() const { return max_; }
  const std::string &Units() const { return units_; }

 private:
  T min_, max_;
  std::string units_;
};

template <class T>
class ValidatorWarnRange : public ValidatorRange<T> {
 public:
  // The bounds in the order of the number line.
  ValidatorWarnRange(T min, T warnMin, T warnMax, T max, const char *units)
      : ValidatorRange<T>(min, max, units), warnMin_(warnMin), warnMax_(warnMax) {}
  ValidatorWarnRange(const ValidatorWarnRange &) = default;
  ValidatorWarnRange &operator=(const ValidatorWarnRange &) = default;
  ValidatorRange<T> *Clone() const override { return new ValidatorWarnRange(*this); }
  const T &WarnMin() const { return warnMin_; }
  const T &WarnMax() const { return warnMax_; }

 private:
  T warnMin_, warnMax_;
};

template <class T>
class NumValidator : public NumValidatorBase {
 public:
  // The range test is on when min < max.
  NumValidator(T min, T max, unsigned messageId, bool allowZero, const char *units);
  // Takes the range over (never null).
  NumValidator(ValidatorRange<T> *range, unsigned messageId, bool allowZero, const char *units);
  ~NumValidator() override;

  bool IsValid(const char *text) override;
  void ReplaceAllDummyText(std::string &text) override;
  virtual const ValidatorRange<T> &GetRange() const { return *Range; }
  // A clone of range replaces the one held; its units text becomes Units.
  // The range test stays on or off as built.
  virtual void SetRange(const ValidatorRange<T> &range);

  // The number that the zero rule refuses: 0 unless a field shows values
  // from another reference (a depth edit in level mode refuses the level
  // of depth zero). Away from 0 it is matched within one part in a million,
  // the precision of the numbers shown.
  void SetZeroValue(T zero) { zero_ = zero; }
  const T &GetZeroValue() const { return zero_; }

 protected:
  // The hard test of a complete text: fills the value and the marks;
  // nothing when the text is missing.
  std::optional<T> HardTest(const char *text);
  static std::string Bound(const T &v);
  ValidatorRange<T> *Range;

 private:
  T zero_{};
};

template <class T>
class NumWarnValidator : public NumValidator<T> {
 public:
  NumWarnValidator(T min, T warnMin, T warnMax, T max, unsigned messageId, unsigned warnMessageId, bool allowZero,
                   const char *units);
  NumWarnValidator(ValidatorWarnRange<T> *range, unsigned messageId, unsigned warnMessageId, bool allowZero,
                   const char *units);
  ~NumWarnValidator() override;

  bool IsValidInput(char *text, bool suppressFill) override;
  bool IsValid(const char *text) override;
  void Error(TWindow *owner) override;
  void ReplaceAllDummyText(std::string &text) override;
  const ValidatorWarnRange<T> &GetRange() const override;
  // Does nothing: a warning validator keeps its normal range.
  void SetRange(const ValidatorRange<T> &range) override;
  virtual void SetRange(const ValidatorWarnRange<T> &range);

  // The current text needs no normal-range test (a value the program put
  // in, or one the user confirmed); typing clears it.
  bool Accepted = true;
  // The value the user last confirmed as correct; none at first and after
  // the answer No, so every value outside the normal range is asked about
  // until confirmed.
  std::optional<T> ConfirmedValue;
  T LastValue{};
  bool OutsideWarnRange = false;
  unsigned WarnMessageId;
};

// Refuses the texts of a list (names already in use): every other text,
// the empty one too, passes. Exact comparison, letter case included.
class ExcludedStringLookupValidator : public TStringLookupValidator {
 public:
  // The excluded texts; messageId: a corelib string (0: string 69).
  ExcludedStringLookupValidator(std::vector<std::string> strings, unsigned messageId);
  ~ExcludedStringLookupValidator() override;
  bool IsValid(const char *text) override;
  void Error(TWindow *owner) override;
  unsigned MessageId;
};

#define NUMVALID_FOR_EACH_QUANTITY(X)                                                              \
  X(0, 0, 0) X(1, -3, 0) X(0, 1, 0) X(0, 2, 0) X(0, 3, 0) X(1, 1, -2) X(1, 0, -2) X(1, -1, -2)      \
  X(1, -2, -2) X(1, 2, -2)

#define NUMVALID_EXTERN(M, L, T)                                   \
  extern template class ValidatorRange<Quantity<M, L, T>>;         \
  extern template class ValidatorWarnRange<Quantity<M, L, T>>;     \
  extern template class NumValidator<Quantity<M, L, T>>;           \
  extern template class NumWarnValidator<Quantity<M, L, T>>;
NUMVALID_FOR_EACH_QUANTITY(NUMVALID_EXTERN)
#undef NUMVALID_EXTERN
extern template class ValidatorRange<double>;
extern template class ValidatorWarnRange<double>;
extern template class NumValidator<double>;
extern template class NumWarnValidator<double>;
extern template class ValidatorRange<int>;
extern template class ValidatorWarnRange<int>;
extern template class NumValidator<int>;
extern template class NumWarnValidator<int>;
