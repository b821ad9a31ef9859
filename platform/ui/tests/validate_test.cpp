/*
 * Checks validators both alone and through an edit control in a running dialog. The control tests
 * use a small validator that counts its error reports, so the tests can tell a silent refusal from
 * a reported one. The lookup and picture validators are called directly with texts. A recurring
 * point is the difference between text that may still be typed on and text that is acceptable as
 * final.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include <cctype>
#include <cstring>

#include "controls.h"
#include "dialog.h"
#include "fakeprompter.h"

namespace {

// The module object is made on the first call and shared by later ones.
TModule &TestModule() {
  static TModule m("uitest", reinterpret_cast<const void *>(&TestModule));
  return m;
}

// Digits only while typing; a complete text must have three digits; a
// lone "0" is completed to "000".
class ThreeDigits : public TValidator {
 public:
  // Works on the caller's buffer, so a completed text goes back the same way it came. An empty
  // text passes, as the loop finds nothing to refuse.
  bool IsValidInput(char *text, bool) override {
    for (const char *c = text; *c; ++c)
      if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
    // Writes four bytes with the terminating zero, so the buffer must be larger than the text "0"
    // itself needs.
    if (std::strcmp(text, "0") == 0) std::strcpy(text, "000");
    return true;
  }
  bool IsValid(const char *text) override { return std::strlen(text) == 3; }
  // Records the call instead of showing a message, which would hold up the test.
  void Error(TWindow *owner) override {
    ++errors;
    lastOwner = owner;
  }
  int errors = 0;
  TWindow *lastOwner = nullptr;
};

// QLineEdit::setText does not emit textEdited, so the signal is emitted by hand.
void Type(QLineEdit *e, const QString &text) {
  // As typing does: the text changes and textEdited is emitted.
  e->setText(text);
  emit e->textEdited(text);
}

}  // namespace

TEST(Validators, TypingCompleteTextsAndFocusLoss) {
  TDialog d(nullptr, 100, &TestModule());
  auto *edit = new TEdit(&d, 101);
  auto *v = new ThreeDigits;
  edit->SetValidator(v);
  // The checks run from the event loop that Execute starts. The captured locals stay alive because
  // Execute does not return before Destroy ends the dialog.
  QTimer::singleShot(0, qApp, [&] {
    QLineEdit *e = edit->LineEdit();
    Type(e, "12");
    EXPECT_EQ(edit->GetText(), "12");
    Type(e, "12x");  // refused: the accepted text comes back
    EXPECT_EQ(edit->GetText(), "12");
    Type(e, "0");  // completed by the validator
    EXPECT_EQ(edit->GetText(), "000");
    EXPECT_TRUE(edit->IsValid(true));
    Type(e, "12");
    // Two digits may be typed but are not a complete text. With false the check stays silent; with
    // true it also calls Error.
    EXPECT_FALSE(edit->IsValid(false));
    EXPECT_EQ(v->errors, 0);
    EXPECT_FALSE(edit->IsValid(true));
    EXPECT_EQ(v->errors, 1);
    EXPECT_EQ(v->lastOwner, edit);
    // Leaving the field with a bad text reports it.
    edit->EvKillFocus(d.GetDlgItem(IDCANCEL));
    EXPECT_EQ(v->errors, 2);
    // Focus that leaves the program's windows validates nothing.
    edit->EvKillFocus(nullptr);
    EXPECT_EQ(v->errors, 2);
    d.Destroy(IDCANCEL);
  });
  d.Execute();
}

TEST(Validators, LookupAcceptsTheTextsOfItsList) {
  TStringLookupValidator v({"Sand", "Clay"});
  EXPECT_TRUE(v.IsValid("Clay"));
  EXPECT_FALSE(v.IsValid("clay"));
  EXPECT_FALSE(v.IsValid(""));
  char buf[8] = "any";
  EXPECT_TRUE(v.IsValidInput(buf, false));  // typing is not restricted
  FakePrompter p;
  EXPECT_FALSE(v.Valid("Peat", nullptr));  // no owner: nothing shown
  EXPECT_TRUE(p.boxes.empty());
  TEdit withoutValidator(nullptr, 5);
  EXPECT_TRUE(withoutValidator.IsValid(true));
}

TEST(Validators, PicturesOfNumbers) {
  // The picture of a number with an optional sign, point and exponent.
  TPXPictureValidator v("[;-][*#][.][*#][{E,e}[+,-]#[#][#]]");
  using R = TPXPictureValidator;
  // The bracketed groups are optional, so even "" and "-" are not errors. Once the exponent letter
  // is there, one digit must follow and two more may: "1e" is incomplete, "1e123" complete, and
  // the fourth digit of "1e1234" has no place.
  struct Case {
    const char *text;
    R::TPicResult result;
  } cases[] = {
      {"", R::prEmpty},        {"12", R::prComplete},     {"-12.5", R::prComplete}, {"-", R::prComplete},
      {".", R::prComplete},    {"1e", R::prIncomplete},   {"1E+", R::prIncomplete}, {"1e-12", R::prComplete},
      {"1e123", R::prComplete}, {"1e1234", R::prError},   {"+1", R::prError},       {"1 2", R::prError},
      {"1,5", R::prError},     {"--1", R::prError},       {"1.2.3", R::prError},    {"abc", R::prError},
  };
  for (const Case &c : cases) {
    std::string t = c.text;
    EXPECT_EQ(v.Picture(t.data()), c.result) << c.text;
  }
  // An incomplete text is accepted as input but refused as a final text.
  char partial[] = "1e";
  EXPECT_TRUE(v.IsValidInput(partial, false));
  EXPECT_FALSE(v.IsValid("1e"));
  EXPECT_TRUE(v.IsValid(""));
  EXPECT_TRUE(v.IsValid("3.25e-4"));
}

TEST(Validators, PictureSyntaxAndTheOtherItems) {
  EXPECT_THROW(TPXPictureValidator("[#"), TXOwl);
  EXPECT_THROW(TPXPictureValidator("#}"), TXOwl);
  EXPECT_THROW(TPXPictureValidator("*"), TXOwl);
  EXPECT_THROW(TPXPictureValidator(""), TXOwl);
  EXPECT_FALSE(TPXPictureValidator::SyntaxCheck("{#,"));
  TPXPictureValidator date("#[#]/#[#]/##");
  std::string t = "1/12/99";
  EXPECT_EQ(date.Picture(t.data()), TPXPictureValidator::prComplete);
  t = "1/";
  EXPECT_EQ(date.Picture(t.data()), TPXPictureValidator::prIncomplete);
  // The count asks for exactly three digits: two are incomplete, four an error.
  TPXPictureValidator three("*3#");
  t = "12";
  EXPECT_EQ(three.Picture(t.data()), TPXPictureValidator::prIncomplete);
  t = "1234";
  EXPECT_EQ(three.Picture(t.data()), TPXPictureValidator::prError);
  // The semicolon makes the comma a literal one instead of a separator of alternatives. Letters
  // match in either case, as "no" for "No" shows.
  TPXPictureValidator words("{Yes,No};,?");
  t = "no,x";
  EXPECT_EQ(words.Picture(t.data()), TPXPictureValidator::prComplete);
  t = "Ye";
  EXPECT_EQ(words.Picture(t.data()), TPXPictureValidator::prIncomplete);
  EXPECT_TRUE(three.HasOption(TValidator::voOnAppend));
}
