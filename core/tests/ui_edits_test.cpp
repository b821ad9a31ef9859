// Validators, number, quantity and depth edits, unit buddies and spin
// arrows, offscreen with the scripted prompter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QWidget>

#include <clocale>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "controls.h"
#include "dc.h"
#include "dialog.h"
#include "depthedit.h"
#include "edit.h"
#include "numvalid.h"
#include "quantityedit.h"
#include "ui_support.h"
#include "uitest.h"
#include "unitbuddy.h"
#include "valcombo.h"
#include "units.h"

namespace {

using Length = Quantity<0, 1, 0>;
using Force = Quantity<1, 1, -2>;

// A window that holds controls made by the program, counting the change
// notifications its edits send.
struct Host {
  // The size goes into Attr before Open, because Create builds the window from it.
  explicit Host(TModule *module = UiTestDLL::Instance()) : window(nullptr, "host", module) {
    window.Attr.W = 400;
    window.Attr.H = 200;
  }
  // Called after a test has constructed its controls on the window, since opening the host is what
  // brings them to life as well. A control that cannot be set up makes this call throw, as the
  // test of the combo box style relies on.
  void Open() {
    window.Create();
    window.GetHandle()->show();
  }
  TWindow window;
};

// Passes a whole text to the check made during typing, without the final one. The copy is needed
// because IsValidInput takes a writable buffer; texts beyond 299 characters would be cut. On a
// warning validator the call also marks the value as typed by the user.
std::string Typed(TValidator &v, const char *text) {
  char buf[300] = {};
  std::snprintf(buf, sizeof buf, "%s", text);
  return v.IsValidInput(buf, false) ? "ok" : "refused";
}

// The answer of a validator to a complete text: "ok", or the message it
// showed.
std::string Answer(TValidator &v, const char *text, TWindow *owner = nullptr) {
  // A prompter of its own for each call, so the message read below can only come from this check.
  // "silent" is a refusal without a message, "ok after" an acceptance that showed one.
  FakePrompter p;
  if (v.Valid(text, owner)) return p.boxes.empty() ? "ok" : "ok after " + p.boxes.back().text;
  return p.boxes.empty() ? "silent" : p.boxes.back().text;
}

// Types a text into an edit key by key, as the user does, over what it held.
void TypeInto(TEdit *edit, const std::string &text) {
  QLineEdit *le = edit->LineEdit();
  le->setFocus();
  // With everything selected the first key replaces the old text. An empty text sends no key and
  // leaves the old one in place.
  le->selectAll();
  for (char c : text) {
    // The key code is 0 because the line edit inserts the text the event carries, not the code.
    QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
    QApplication::sendEvent(le, &k);
  }
}

struct EditWithBuddy {
  EditWithBuddy(Host &h, UnitUIHelper *helper) {
    // The edit comes first, since the buddy is given a pointer to it.
    edit = new QuantityEdit<Length>(&h.window, 100, "", 40, 10, 120, 22);
    buddy = new UnitBuddy(&h.window, 101, 0, 0, 70, 120, CBS_DROPDOWNLIST, edit, helper);
  }
  void Pick(const std::string &symbol) {
    int i = buddy->FindExactString(symbol, -1);
    // A failed ASSERT leaves only Pick; the test that called it goes on with the unit unchanged.
    ASSERT_GE(i, 0) << symbol;
    // The qualified name calls the combo box's version of the function directly.
    buddy->TComboBox::SetSelIndex(i);
  }
  QuantityEdit<Length> *edit;
  UnitBuddy *buddy;
};

}  // namespace

TEST(NumericValidators, CompleteTextsGiveTheirResultAndExactMessage) {
  Host host;
  // Equal limits of 0 and 0 mean no range, so -12.5e-3 passes. A number too large for the type is
  // still refused, and the message then quotes the empty range as 0 to 0.
  NumValidator<double> free(0.0, 0.0, 0, true, nullptr);
  NumValidator<double> bounded(1.0, 10.0, 0, true, "m");
  NumValidator<double> nonZero(0.0, 0.0, 0, false, nullptr);
  NumValidator<int> ints(-2, 2, 0, false, nullptr);
  NumValidator<int> anyInt(0, 0, 0, true, nullptr);
  // A message number other than 0 replaces the standard texts, for the zero rule too: "0" gets the
  // custom range message and not "Value cannot equal zero".
  NumValidator<Force> custom(Force(0), Force(1e6), 600, false, "kN");
  NumValidator<double> marked(1.0, 10.0, 0, true, "cm^2/m");
  // Integers are cut toward zero before the tests: 2.9 becomes 2 and passes a maximum of 2, while
  // 0.5 becomes 0 and meets the zero rule. An int accepts -2147483648 but not 2147483648. Without
  // a unit the range message ends in a blank, which belongs to the exact text.
  struct Row {
    TValidator *v;
    const char *text;
    std::string answer;
  } rows[] = {
      {&free, "", "Value is missing"},
      {&free, "1e", "Value is missing"},
      {&free, "1e-", "Value is missing"},
      {&free, "-", "Value is missing"},
      {&free, ".", "Value is missing"},
      {&free, "-.", "Value is missing"},
      {&free, "e5", "Value is missing"},
      {&free, "1e999", "Value is not in the range 0 to 0 "},
      {&free, "-1e999", "Value is not in the range 0 to 0 "},
      {&free, "-12.5e-3", "ok"},
      {&free, "1.5x", "Value is missing"},
      {&bounded, "1", "ok"},
      {&bounded, "10", "ok"},
      {&bounded, "0.999", "Value is not in the range 1 to 10 m"},
      {&bounded, "10.0001", "Value is not in the range 1 to 10 m"},
      {&nonZero, "0", "Value cannot equal zero"},
      {&nonZero, "-0.0", "Value cannot equal zero"},
      {&nonZero, "0.001", "ok"},
      {&ints, "2.9", "ok"},
      {&ints, "-2.9", "ok"},
      {&ints, "3", "Value is not in the range -2 to 2 "},
      {&ints, "0.5", "Value cannot equal zero"},
      {&anyInt, "3e9", "Value is not in the range 0 to 0 "},
      {&anyInt, "-2147483648", "ok"},
      {&anyInt, "2147483648", "Value is not in the range 0 to 0 "},
      {&custom, "2e6", "Custom: 0 to 1e+06 kN"},
      {&custom, "0", "Custom: 0 to 1e+06 kN"},
      {&custom, "1e6", "ok"},
      // A message shows a unit without its drawing markup.
      {&marked, "11", "Value is not in the range 1 to 10 cm²/m"},
  };
  for (const Row &r : rows) EXPECT_EQ(Answer(*r.v, r.text, &host.window), r.answer) << r.text;
}

TEST(UnitSymbols, MarkupBecomesPlainTextForMessages) {
  // A caret raises the next character, a tilde starts Greek letters and # ends them, so k~W#/m^2
  // gives kΩ/m². Where nothing can be raised the letter stays plain (ft^x gives ftx), and a caret
  // at the very end is kept.
  struct Row {
    const char *symbol, *text;
  } rows[] = {
      {"kN/m", "kN/m"},        {"cm^2/m", "cm²/m"},    {"cm^4/m", "cm⁴/m"},  {"kg/m^3", "kg/m³"},
      {"m^-^1", "m⁻¹"},         {"~m#m", "μm"},         {"ft^x", "ftx"},      {"m^", "m^"},
      {"k~W#/m^2", "kΩ/m²"},
  };
  for (const Row &r : rows) EXPECT_EQ(UnitsAsText(r.symbol), r.text) << r.symbol;
}

TEST(NumericValidators, TypingRefusesWhatCannotBecomeANumber) {
  NumValidator<double> v(0.0, 0.0, 0, true, nullptr);
  FakePrompter p;
  // Each of these can no longer grow into a number by further typing. 1e1234 fails on its fourth
  // exponent digit; three are accepted below.
  for (const char *bad : {"+1", " 1", "--1", "1,5", "1e+-3", "1e1234", "1.2.3", "x"})
    EXPECT_EQ(Typed(v, bad), "refused") << bad;
  // One beep for each of the eight refusals.
  EXPECT_EQ(p.beeps.size(), 8u);
  // Unfinished texts have to pass while typing, although the final check calls "-" and "1e" a
  // missing value.
  for (const char *good : {"", "-", "1", "-1.", ".5", "1e", "1E-", "-1.5e-307", "12e+3"})
    EXPECT_EQ(Typed(v, good), "ok") << good;
}

TEST(NumericValidators, WarningAsksOncePerValueAndNeverAboutProgramValues) {
  // The limits run from outside to inside and out again: hard minimum 0, normal 10 to 40, hard
  // maximum 100.
  NumWarnValidator<double> v(0.0, 10.0, 40.0, 100.0, 0, 0, true, "kPa");
  FakePrompter p;
  const std::string question =
      "This value should normally be in the range 10 to 40 kPa (and in the extreme between 0 and 100 kPa). Is it "
      "correct?";
  // Put in by the program: no question.
  EXPECT_TRUE(v.Valid("50"));
  EXPECT_TRUE(p.boxes.empty());
  // Marks the value as typed. Without this step Valid treats the text as the program's own and
  // asks nothing, as the check above shows.
  auto type = [&](const char *t) { Typed(v, t); };
  type("50");
  p.answer = IDYES;
  // Even after Yes the call that asked answers false. The confirmation counts from the next call,
  // which passes without a second box.
  EXPECT_FALSE(v.Valid("50"));
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_EQ(p.boxes[0].text, question);
  // The mask leaves the low twelve bits, which hold the buttons, icon and default button; higher
  // flags are not compared.
  EXPECT_EQ(p.boxes[0].type & 0xFFF, MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2);
  EXPECT_TRUE(v.Valid("50"));
  // Typed again after confirming: passes at once, without a question.
  type("50");
  EXPECT_TRUE(v.Valid("50"));
  EXPECT_EQ(p.boxes.size(), 1u);
  // No: the same value is questioned again.
  type("60");
  p.answer = IDNO;
  EXPECT_FALSE(v.Valid("60"));
  EXPECT_FALSE(v.Valid("60"));
  // One box from 50 and two from 60, as a No is not remembered.
  EXPECT_EQ(p.boxes.size(), 3u);
  // The hard lower bound outside the normal range is questioned too.
  type("0");
  // 0 meets the hard minimum but lies below the normal 10, so it brings a question and not an
  // error. The prompter still answers No.
  EXPECT_FALSE(v.Valid("0"));
  EXPECT_EQ(p.boxes.size(), 4u);
  EXPECT_EQ(p.boxes.back().text, question);
  // Inside the normal range, bounds included: no question.
  for (const char *t : {"10", "40", "25"}) {
    type(t);
    EXPECT_TRUE(v.Valid(t)) << t;
  }
  EXPECT_EQ(p.boxes.size(), 4u);
  // Hard failures are errors, not questions.
  type("101");
  // 101 is above the hard maximum, so there is nothing to confirm and the plain range message
  // appears.
  EXPECT_FALSE(v.Valid("101"));
  EXPECT_EQ(p.boxes.back().text, "Value is not in the range 0 to 100 kPa");
}

TEST(NumericValidators, RangesAndCustomQuestions) {
  Host host;
  // 600 and 601 are the numbers of the texts for the error and for the question. 3 lies above the
  // normal 2 but within 1e6, so the question is the one used.
  NumWarnValidator<double> v(0.0, 1.0, 2.0, 1e6, 600, 601, true, "kN");
  Typed(v, "3");
  EXPECT_EQ(Answer(v, "3", &host.window), "Custom question: 1 to 2 within 0 to 1e+06 kN?");
  // A plain range on a warning validator changes nothing.
  static_cast<NumValidator<double> &>(v).SetRange(ValidatorRange<double>(5.0, 6.0, "m"));
  // The cast above reaches the setter by way of the plain validator type. Limits of 5 to 6 and the
  // unit m must leave no trace.
  EXPECT_EQ(v.GetRange().Min(), 0.0);
  EXPECT_EQ(v.GetRange().WarnMax(), 2.0);
  EXPECT_EQ(v.Units, "kN");
  // A range set on a validator built without one keeps the test off.
  NumValidator<double> off(0.0, 0.0, 0, true, nullptr);
  // The call takes over the unit but does not switch the test on: 7 is outside 1 to 2 and still
  // passes.
  off.SetRange(ValidatorRange<double>(1.0, 2.0, "m"));
  EXPECT_EQ(Answer(off, "7"), "ok");
  EXPECT_EQ(off.Units, "m");
}

TEST(NumericValidators, ExcludedNamesAreRefusedExactly) {
  // The comparison respects case, so "anchor 1" is free although "Anchor 1" is taken. The second
  // argument numbers the message text; 0 selects the general one used by plain below.
  ExcludedStringLookupValidator v({"Anchor 1", "Prop 2"}, 17);
  EXPECT_EQ(Answer(v, "Anchor 1"), "The name is already used by another engineering object");
  EXPECT_EQ(Answer(v, "anchor 1"), "ok");
  EXPECT_EQ(Answer(v, ""), "ok");
  ExcludedStringLookupValidator plain({"x"}, 0);
  EXPECT_EQ(Answer(plain, "x"), "This text is not allowed");
}

TEST(NumberEdits, TextFormsOfTheNumberInstances) {
  Host host;
  auto *i = new NumEdit<int>(&host.window, 1, "", 0, 0, 50, 20);
  auto *d = new DoubleEdit(&host.window, 2);
  // Deleted while still a child that was never created. It has to leave the host's list by itself,
  // or Open would reach a dead object.
  delete d;
  d = nullptr;
  auto *q = new NumEdit<Length>(&host.window, 3, "", 0, 30, 50, 20);
  auto *dbl = new NumEdit<double>(&host.window, 4, "", 0, 60, 50, 20);
  host.Open();
  i->SetNumber(-42);
  EXPECT_EQ(i->GetText(), "-42");
  // Leading blanks are skipped and reading stops at the first character that does not fit, so this
  // gives 17. A text without a number gives 0.
  i->SetText(" 17abc");
  EXPECT_EQ(i->GetNumber(), 17);
  i->SetText("abc");
  EXPECT_EQ(i->GetNumber(), 0);
  q->SetText("2.5 ft");
  EXPECT_EQ(q->GetNumber().Value(), 2.5);
  EXPECT_EQ(q->GetNumber().Units(), "ft");
  // The value is written in the unit it carries, with its symbol: 12.5 m converted to mm shows as
  // 12500 mm.
  q->SetNumber(Length(12.5, SIUnits<double>::m).ConvertTo(SIUnits<double>::mm));
  EXPECT_EQ(q->GetText(), "12500 mm");
  dbl->SetText("12.5 m");
  EXPECT_EQ(dbl->GetNumber(), 12.5);
}

TEST(NumberEdits, DoubleEditsWriteInTheirFormWhateverTheLocale) {
  TDialog d(nullptr, 20, UiTestDLL::Instance());
  auto *e = new DoubleEdit(&d, 100);
  d.Create();
  // Under a decimal-comma locale where there is one.
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // Where this locale is not installed the call changes nothing, and the same expectations are
  // checked under the current one.
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  // Six significant digits, trailing zeros dropped. 123456 just fits, 1234567 turns to an
  // exponent, and 999999.5 is rounded up to 1e+06.
  struct General {
    double value;
    const char *text;
  } general[] = {{0.1, "0.1"},         {1.0 / 3, "0.333333"}, {2e6, "2e+06"},        {12.5, "12.5"},
                 {-0.5, "-0.5"},       {1e-4, "0.0001"},      {1e-5, "1e-05"},        {123456, "123456"},
                 {1234567, "1.23457e+06"}, {999999.5, "1e+06"}, {0.0, "0"},            {100.0, "100"}};
  for (const General &g : general) {
    e->SetNumber(g.value);
    EXPECT_EQ(e->GetText(), g.text) << g.value;
  }
  // In the fixed and scientific forms the precision counts decimals. With neither flag it counts
  // significant digits, so 1234.5 with 3 gives 1.23e+03.
  struct Formatted {
    double value;
    int precision;
    long flags;
    const char *text;
  } formatted[] = {
      {3.14159, 2, std::ios::fixed, "3.14"},
      {3.14159, 3, std::ios::scientific, "3.142e+00"},
      {1234.6, 0, std::ios::fixed, "1235"},
      {1234.5, 3, std::ios::dec, "1.23e+03"},
      {0.5, 2, std::ios::fixed | std::ios::showpos, "+0.50"},
      {-2.25, 1, std::ios::fixed, "-2.2"},  // 2.25 is exact: the tie goes to the even digit
  };
  for (const Formatted &f : formatted) {
    e->SetNumber(f.value, f.precision, f.flags);
    EXPECT_EQ(e->GetText(), f.text) << f.value << " " << f.precision;
  }
  // Read back as a number; what follows it is not read.
  for (const char *text : {"12.5", " 12.5 m", "12.5e0x"}) {
    e->SetText(text);
    EXPECT_EQ(e->GetNumber(), 12.5) << text;
  }
  // The locale belongs to the whole process, so it is put back for the tests that follow. The
  // checks above are EXPECTs, which do not return early and skip this line.
  std::setlocale(LC_NUMERIC, before.c_str());
  d.Destroy(IDCANCEL);
}

// While its text is the one it wrote, a number edit answers the exact value
// it was given, whatever digits it shows; a text put in or typed (even the
// digits shown) is read as it stands.
TEST(NumberEdits, AnUntouchedNumberIsTheValueGivenAChangedTextIsReadAsTyped) {
  TDialog d(nullptr, 20, UiTestDLL::Instance());
  auto *e = new DoubleEdit(&d, 100);
  d.Create();
  Host host;
  auto *plain = new NumEdit<double>(&host.window, 4, "", 0, 60, 50, 20);
  host.Open();
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  e->SetNumber(12.345678901234);
  EXPECT_EQ(e->GetText(), "12.3457");
  EXPECT_EQ(e->GetNumber(), 12.345678901234);
  // Precision and flags shape only the text: 34.57 is shown, yet 34.56789 comes back.
  e->SetNumber(34.56789, 2, std::ios::fixed);
  EXPECT_EQ(e->GetText(), "34.57");
  EXPECT_EQ(e->GetNumber(), 34.56789);
  e->SetText("34.5");
  EXPECT_EQ(e->GetNumber(), 34.5);
  e->SetNumber(1.0 / 3);
  // Typing drops the third set just before, and all eleven digits typed are read, more than the
  // edit would write itself.
  TypeInto(e, "33.333333333");
  EXPECT_EQ(e->GetNumber(), 33.333333333);
  e->SetNumber(33.333333333);
  EXPECT_EQ(e->GetText(), "33.3333");
  EXPECT_EQ(e->GetNumber(), 33.333333333);
  // The same digits as those on show, but typed by the user: the value kept with the earlier text
  // no longer applies, so 33.3333 is read and not 33.333333333.
  TypeInto(e, "33.3333");
  EXPECT_EQ(e->GetNumber(), 33.3333);
  // The plain number edit alike.
  plain->SetNumber(2.0 / 3);
  EXPECT_EQ(plain->GetText(), "0.666667");
  EXPECT_EQ(plain->GetNumber(), 2.0 / 3);
  TypeInto(plain, "0.666667");
  EXPECT_EQ(plain->GetNumber(), 0.666667);
  std::setlocale(LC_NUMERIC, before.c_str());
  d.Destroy(IDCANCEL);
}

TEST(QuantityEdits, WithoutAUnitListEditsShowTheirWorkingUnits) {
  using Pressure = Quantity<1, -1, -2>;
  using Ratio = Quantity<0, 0, 0>;
  Host host;
  auto *force = new QuantityEdit<Force>(&host.window, 100, "", 40, 10, 120, 22);
  auto *pressure = new QuantityEdit<Pressure>(&host.window, 101, "", 40, 40, 120, 22);
  auto *ratio = new QuantityEdit<Ratio>(&host.window, 102, "", 40, 70, 120, 22);
  host.Open();
  // Values go in as SI and are shown in working units: 2500 N / 1000 gives 2.5 kN and 150000 Pa
  // gives 150 kPa. A ratio has no unit and stays 0.35.
  force->SetNumber(Force(2500.0));  // 2500 N
  EXPECT_EQ(force->GetText(), "2.5");
  pressure->SetNumber(Pressure(150000.0));  // 150 000 Pa
  EXPECT_EQ(pressure->GetText(), "150");
  ratio->SetNumber(Ratio(0.35));
  EXPECT_EQ(ratio->GetText(), "0.35");
  // Reading goes the other way: 12 is taken as 12 kN and answered as 12000 N.
  force->SetText("12");
  EXPECT_EQ(force->GetNumber().Value(), 12000.0);
  pressure->SetText("0.5");
  EXPECT_EQ(pressure->GetNumber().Value(), 500.0);
  // A validator in SI units is rebuilt in kN.
  force->SetValidator(new NumValidator<Force>(Force(0), Force(50000.0), 0, true, nullptr));
  // 50000 N has become 50 kN, so the limits compare directly with the number shown in the edit.
  EXPECT_EQ(force->GetRange().Max().Value(), 50.0);
  EXPECT_EQ(force->GetRange().Units(), "kN");
  // A validator of another quantity is attached as it is: its limits, the
  // edit's range and its arrows' steps stay those of the empty range.
  auto *other = new NumValidator<Length>(Length(0), Length(10.0), 0, true, "m");
  pressure->SetValidator(other);
  EXPECT_EQ(pressure->GetValidator(), other);
  EXPECT_EQ(other->GetRange().Max().Value(), 10.0);
  EXPECT_EQ(other->Units, "m");
  EXPECT_EQ(pressure->GetRange().Min().Value(), 0.0);
  EXPECT_EQ(pressure->GetRange().Max().Value(), 0.0);
  ASSERT_NE(pressure->GetUpDown(), nullptr);
  // An empty range has no span to derive steps from, which gives the fallback of 1, 5 and 10.
  EXPECT_EQ(pressure->GetUpDown()->SmallStep.Value(), 1.0);
  EXPECT_EQ(pressure->GetUpDown()->MediumStep.Value(), 5.0);
  EXPECT_EQ(pressure->GetUpDown()->LargeStep.Value(), 10.0);
}

TEST(QuantityText, WritesAndReadsNumberAndSymbol) {
  struct Row {
    Length q;
    std::string text;
  } rows[] = {
      {Length(2.5), "2.5"},
      {Length(1.0 / 3), "0.333333"},
      {Length(2e6), "2e+06"},
      {Length(1e-5), "1e-05"},
      {Length(2.5).ConvertTo(SIUnits<double>::mm), "2500 mm"},
      {Length(1.0).ConvertTo(ImperialUnits<double>::ft), "3.28084 ft"},
  };
  for (const Row &r : rows) {
    std::ostringstream os;
    // The field width must not pad the output: 2.5 has to come out as three characters, not
    // twelve.
    os.width(12);
    os << r.q;
    EXPECT_EQ(os.str(), r.text);
  }
  // Built from a number and a symbol, the quantity prints them as given, without conversion.
  Quantity<0, 2, 0> area(4.0, std::string("m^2"));
  std::ostringstream os;
  os << area << ";";
  EXPECT_EQ(os.str(), "4 m^2;");
  // The first quantity takes the number and the symbol after it and leaves "rest" for the next
  // read. Behind 7 the line ends, so b gets an empty symbol.
  std::istringstream is("2.5 ft rest\n7\n");
  Length a, b;
  is >> a;
  EXPECT_TRUE(is);
  EXPECT_EQ(a.Value(), 2.5);
  EXPECT_EQ(a.Units(), "ft");
  std::string word;
  is >> word >> b;
  EXPECT_TRUE(is);
  EXPECT_EQ(word, "rest");
  EXPECT_EQ(b.Value(), 7.0);
  EXPECT_EQ(b.Units(), "");
  // The text does not begin with a number: the stream is set to failed and c keeps its 3.
  std::istringstream bad("m 2");
  Length c(3.0);
  bad >> c;
  EXPECT_FALSE(bad);
  EXPECT_EQ(c.Value(), 3.0);
}

TEST(QuantityEdits, UnitChangesConvertValueAndRangesExactly) {
  FakePrompter p;
  Host host;
  EditWithBuddy e(host, new QuantityUIHelper<Length>(true));
  e.edit->SetValidator(new NumValidator<Length>(Length(0), Length(100.0), 0, true, nullptr));
  host.Open();
  EXPECT_EQ(e.edit->GetDisplayUnit().Units(), "m");
  EXPECT_EQ(e.edit->GetRange().Max().Value(), 100.0);
  e.edit->SetNumber(Length(2.5));
  EXPECT_EQ(e.edit->GetText(), "2.5");
  e.Pick("mm");
  // Only the display changes unit. 2.5 m reads 2500 in mm, while GetNumber still answers 2.5 in
  // metres.
  EXPECT_EQ(e.edit->GetText(), "2500");
  EXPECT_EQ(e.edit->GetNumber().Value(), 2.5);
  // The maximum of 100 m becomes 100000 mm in three places that must agree: the edit's range, its
  // validator and its arrows.
  EXPECT_EQ(e.edit->GetRange().Max().Value(), 100000.0);
  EXPECT_EQ(e.edit->GetRange().Units(), "mm");
  auto *v = dynamic_cast<NumValidator<Length> *>(e.edit->GetValidator());
  EXPECT_EQ(v->GetRange().Max().Value(), 100000.0);
  EXPECT_EQ(v->Units, "mm");
  EXPECT_EQ(e.edit->GetUpDown()->GetRange().Max().Value(), 100000.0);
  e.edit->SetNumber(Length(1.0 / 3));
  EXPECT_EQ(e.edit->GetText(), "333.333");
  // No drift through six digits, whatever the units shown.
  e.Pick("m");
  e.edit->SetNumber(Length(530000.0));
  // 530000 m is about 1738845 ft and shows as 1.73885e+06. Reading these six digits back would
  // give 530001.48 m, so the edit has to keep the exact value through each change of unit.
  e.Pick("ft");
  EXPECT_EQ(e.edit->GetText(), "1.73885e+06");
  EXPECT_EQ(e.edit->GetNumber().Value(), 530000.0);
  e.Pick("m");
  EXPECT_EQ(e.edit->GetText(), "530000");
  EXPECT_EQ(e.edit->GetNumber().Value(), 530000.0);
  // A number typed is read as typed.
  e.Pick("ft");
  TypeInto(e.edit, "1.73885e+06");
  EXPECT_EQ(e.edit->GetText(), "1.73885e+06");
  // Once typed, the digits count as they stand: 1738850 ft times 0.3048 is 530001.48 m.
  EXPECT_NEAR(e.edit->GetNumber().Value(), 530001.48, 1e-6);
  e.edit->SetText("");
  EXPECT_EQ(e.edit->GetNumber().Value(), 0.0);
  EXPECT_TRUE(p.boxes.empty());
}

TEST(QuantityEdits, ValidatorInMetresChecksMillimetresAsShown) {
  FakePrompter p;
  Host host;
  // This helper shows millimetres from the start, so the validator's 2 m has to be checked and
  // reported as 2000 mm.
  EditWithBuddy e(host, new SmallLengthUIHelper(true));
  auto *v = new NumValidator<Length>(Length(0), Length(2.0), 0, true, nullptr);
  e.edit->SetValidator(v);
  // The validator held is not converted a second time.
  e.edit->SetValidator(v);
  host.Open();
  EXPECT_EQ(e.edit->GetDisplayUnit().Units(), "mm");
  e.edit->SetText("2001");
  EXPECT_FALSE(e.edit->IsValid(true));
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_EQ(p.boxes[0].text, "Value is not in the range 0 to 2000 mm");
  e.edit->SetText("2000");
  EXPECT_TRUE(e.edit->IsValid(true));
  // Disabled: valid unless asked to validate while disabled.
  e.edit->SetText("5000");
  // 5000 is beyond the limit of 2000, but a disabled edit passes whatever it holds.
  e.edit->EnableWindow(false);
  EXPECT_TRUE(e.edit->IsValid(true));
  // The second argument extends the check to the disabled edit, so the same 5000 is now refused.
  e.edit->SetValidator(v, true);
  EXPECT_FALSE(e.edit->IsValid(false));
}

TEST(QuantityEdits, SpinStepsFollowTheSpanAndStepOntoTheGrid) {
  // Neither parent nor edit is needed to test the step arithmetic alone.
  QuantityEditUpDown<Length> arrows(nullptr, 1, nullptr);
  // The steps grow with the size of the span, and its sign does not matter: 30 and -30 agree.
  // 100000 is still served with 100, 500 and 1000; just above it, and for an empty span, the
  // fallback 1, 5, 10 applies.
  struct Span {
    double span, small, medium, large;
  } spans[] = {{7.5, 0.01, 0.05, 0.1},     {30, 0.05, 0.1, 0.5},       {300, 0.5, 1, 5},
               {100000, 100, 500, 1000}, {100001, 1, 5, 10},         {0, 1, 5, 10},
               {1, 0.001, 0.005, 0.01},  {-30, 0.05, 0.1, 0.5}};
  for (const Span &s : spans) {
    arrows.SetRange(ValidatorRange<Length>(Length(0), Length(s.span), nullptr));
    EXPECT_DOUBLE_EQ(arrows.SmallStep.Value(), s.small) << s.span;
    EXPECT_DOUBLE_EQ(arrows.MediumStep.Value(), s.medium) << s.span;
    EXPECT_DOUBLE_EQ(arrows.LargeStep.Value(), s.large) << s.span;
  }
  // The step is added first, then the result moves on to the next multiple in the direction of
  // travel. 2.3 up by 0.5 is 2.8 and goes to 3; down it is 1.8 and goes to 1.5. A value already on
  // the grid, such as 2.5, moves by exactly one step.
  struct Step {
    double x, s, up, down;
  } steps[] = {{2.3, 0.5, 3, 1.5}, {2.5, 0.5, 3, 2}, {1.23, 0.1, 1.4, 1.1}, {1.2, 0.1, 1.3, 1.1},
               {-2.3, 0.5, -1.5, -3}, {0, 0.1, 0.1, -0.1}, {2.3, 1, 4, 1}};
  for (const Step &s : steps) {
    // Multiples of 0.1 have no exact binary form, hence the small tolerance.
    EXPECT_NEAR(arrows.Adjust(Length(s.x), Length(s.s)).Value(), s.up, 1e-12) << s.x;
    EXPECT_NEAR(arrows.Adjust(Length(s.x), Length(-s.s)).Value(), s.down, 1e-12) << s.x;
  }
}

TEST(QuantityEdits, ArrowsStepTheTextHoldToBoundsAndNotifyThePage) {
  FakePrompter p;
  Host host;
  int changes = 0;
  // Registered before the edit exists, so its setup may be counted too; the test therefore
  // compares with the count saved in before.
  host.window.SetNotify(100, EN_CHANGE, [&] { ++changes; });
  EditWithBuddy e(host, new QuantityUIHelper<Length>(true));
  e.edit->SetValidator(new NumValidator<Length>(Length(0), Length(10.0), 0, true, nullptr));
  host.Open();
  QuantityEditUpDown<Length> *arrows = e.edit->GetUpDown();
  ASSERT_NE(arrows, nullptr);
  ASSERT_TRUE(arrows->IsWindow());
  // Against the edit's left edge, out of the Tab order.
  EXPECT_EQ(arrows->GetHandle()->geometry().right() + 1, e.edit->GetHandle()->geometry().left());
  EXPECT_EQ(arrows->GetHandle()->focusPolicy(), Qt::NoFocus);
  // The arrows take the edit's id plus 2000: 100 gives 2100.
  EXPECT_EQ(arrows->GetId(), 2100);
  // A span of 10 gives steps of 0.01, 0.05 and 0.1, chosen by the size of Step's argument, with
  // its sign as the direction. From 9.995 the small step would reach 10.01 and is held at 10.
  e.edit->SetText("9.995");
  int before = changes;
  arrows->Step(1);
  EXPECT_EQ(e.edit->GetText(), "10");
  arrows->Step(3);
  EXPECT_EQ(e.edit->GetText(), "10");
  arrows->Step(-2);
  // The medium step of 0.05 down from 10.
  EXPECT_EQ(e.edit->GetText(), "9.95");
  e.edit->SetText("0.02");
  arrows->Step(-3);
  // 0.02 less the large step of 0.1 would be negative, so the lower bound holds it at 0.
  EXPECT_EQ(e.edit->GetText(), "0");
  // The text changes four times after the count was saved: to 10, 9.95, 0.02 and 0. The step
  // against the upper bound changes nothing.
  EXPECT_GE(changes - before, 4);
  // The arrow keys in the edit step too.
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(e.edit->GetHandle(), &up);
  EXPECT_EQ(e.edit->GetText(), "0.01");
  // A unit buddy at the edit's right, as high as the edit.
  QRect er = e.edit->GetHandle()->geometry(), br = e.buddy->GetHandle()->geometry();
  EXPECT_EQ(br.left(), er.right() + 1);
  EXPECT_EQ(br.height(), er.height());
}

TEST(QuantityEdits, ArrowsFollowTheEditsEnabledAndReadOnlyState) {
  FakePrompter p;
  Host host;
  EditWithBuddy e(host, new QuantityUIHelper<Length>(true));
  e.edit->SetValidator(new NumValidator<Length>(Length(0), Length(10.0), 0, true, nullptr));
  host.Open();
  QuantityEditUpDown<Length> *arrows = e.edit->GetUpDown();
  ASSERT_NE(arrows, nullptr);
  QWidget *w = arrows->GetHandle();
  // A point close to the top of the arrows lies on the upper one, as the rise from 2 to 2.01 below
  // shows. The release ends the press before the next action.
  auto pressUp = [&] {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
  };
  auto keyUp = [&] {
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(e.edit->GetHandle(), &up);
  };
  e.edit->SetText("2");
  // Proves first that the simulated click works; otherwise the later checks that nothing happens
  // would pass for the wrong reason.
  pressUp();
  EXPECT_EQ(e.edit->GetText(), "2.01");
  // set(true) enters the blocked state and set(false) leaves it, hence the inverted argument for
  // EnableWindow.
  struct Row {
    const char *state;
    std::function<void(bool)> set;
  } rows[] = {{"disabled", [&](bool on) { e.edit->EnableWindow(!on); }},
              {"read-only", [&](bool on) { e.edit->SetReadOnly(on); }}};
  for (const Row &r : rows) {
    e.edit->SetText("2");
    r.set(true);
    EXPECT_FALSE(w->isEnabled()) << r.state;
    pressUp();
    keyUp();
    // Mouse, keyboard and a direct call all have to leave the 2 alone; the direct call also
    // reports that it did nothing.
    EXPECT_FALSE(arrows->Step(1)) << r.state;
    EXPECT_EQ(e.edit->GetText(), "2") << r.state;
    r.set(false);
    EXPECT_TRUE(w->isEnabled()) << r.state;
    EXPECT_TRUE(arrows->Step(1)) << r.state;
    EXPECT_EQ(e.edit->GetText(), "2.01") << r.state;
  }
}

TEST(QuantityEdits, ReadOnlyEditHasNoArrows) {
  Host host;
  auto *e = new QuantityEdit<Length>(&host.window, 100, "", 40, 10, 120, 22);
  // The style is set before Open creates the window, and no arrows are made at all. An edit turned
  // read-only later, as in the test above, keeps its arrows disabled.
  e->Attr.Style |= ES_READONLY;
  host.Open();
  EXPECT_EQ(e->GetUpDown(), nullptr);
}

TEST(UnitBuddies, DrawSymbolsWithTheirMarkup) {
  Host host;
  EditWithBuddy e(host, new QuantityUIHelper<Length>(true));
  host.Open();
  e.buddy->TComboBox::AddString("~m#m");
  e.buddy->TComboBox::AddString("m^2");
  e.buddy->TComboBox::AddString("~^a");
  e.buddy->TComboBox::AddString("kN/m^3");
  // Counted after the four additions, so they sit at n - 4 to n - 1 whatever units the helper
  // filled in before them.
  int n = e.buddy->GetCount();
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(100, 20)));
  auto draw = [&](int index) {
    // Cleared first, so the texts returned are the pieces of this one entry, each with the font it
    // was drawn in.
    dc.Recording()->Clear();
    TDrawItem item;
    item.dc = &dc;
    item.rcItem = TRect(0, 0, 80, 18);
    item.itemID = index;
    e.buddy->DrawEntry(item);
    return dc.Recording()->OfKind(TRecordingSurface::Text_);
  };
  auto t = draw(n - 4);
  // ~m#m splits where the font changes: the Greek letter in Symbol, then a plain m.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text, "μ");
  EXPECT_EQ(t[0].state.font.lfFaceName, "Symbol");
  EXPECT_EQ(t[1].text, "m");
  t = draw(n - 3);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[1].text, "2");
  EXPECT_EQ(t[1].state.font.lfFaceName, "Arial");
  // Font heights can be negative, so only their sizes are compared: the raised 2 has to be smaller
  // than the m before it.
  EXPECT_LT(std::abs(t[1].state.font.lfHeight), std::abs(t[0].state.font.lfHeight));
  t = draw(n - 2);
  // Greek and raised apply together to one letter, which gives a single piece.
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].text, "α");
  EXPECT_EQ(t[0].state.font.lfFaceName, "Symbol");
  // The piece after a superscript is back in the font the entry began in,
  // the control's own that the box selected before drawing.
  e.buddy->TComboBox::AddString("cm^2/m");
  // Selected before drawing to stand for the entry's own font; its unusual name shows whether the
  // pieces really return to it.
  dc.SelectObject(TFont("Entry Face", -13));
  // n was taken before the last addition, so it is now the index of cm^2/m.
  t = draw(n);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[1].state.font.lfFaceName, "Arial");
  for (int i : {0, 2}) {
    EXPECT_EQ(t[i].state.font.lfFaceName, "Entry Face") << t[i].text;
    EXPECT_EQ(t[i].state.font.lfHeight, -13) << t[i].text;
  }
  EXPECT_EQ(t[2].text, "/m");
  // Reads keep the markup.
  e.buddy->TComboBox::SetSelIndex(n - 1);
  char buf[64] = {};
  // The six characters of kN/m^3 are counted with the caret and without the terminating null.
  EXPECT_EQ(e.buddy->GetText(buf, 64), 6);
  EXPECT_STREQ(buf, "kN/m^3");
  EXPECT_EQ(e.buddy->GetTextLen(), 6);
}

TEST(UnitBuddies, EntryReadsReachTheStoredTextOnce) {
  Host host;
  EditWithBuddy e(host, new QuantityUIHelper<Length>(true));
  host.Open();
  int i = e.buddy->TComboBox::AddString("cm^4/m");
  char buf[256] = {};
  EXPECT_EQ(e.buddy->GetString(buf, i), 6);
  EXPECT_STREQ(buf, "cm^4/m");
  EXPECT_EQ(e.buddy->GetStringLen(i), 6);
  // One past the last entry and one before the first both answer CB_ERR instead of a length.
  EXPECT_EQ(e.buddy->GetString(buf, i + 1), CB_ERR);
  EXPECT_EQ(e.buddy->GetStringLen(-1), CB_ERR);
  // Through the combo box's own reads as well.
  TComboBox *box = e.buddy;
  EXPECT_EQ(box->GetString(buf, i), 6);
  EXPECT_EQ(box->GetStringLen(i), 6);
}

TEST(UnitBuddies, AComboBoxWithoutDropDownStyleIsRefused) {
  Host host;
  auto *edit = new QuantityEdit<Length>(&host.window, 100, "", 40, 10, 120, 22);
  // Style 0 instead of CBS_DROPDOWNLIST. Constructing the buddy is still accepted; the refusal
  // comes when Open creates it, which is why only that call is inside the try.
  new UnitBuddy(&host.window, 101, 0, 0, 70, 120, 0, edit, new QuantityUIHelper<Length>(true));
  try {
    host.Open();
    FAIL() << "no exception";
  } catch (const TXOwl &e) {
    EXPECT_NE(std::string(e.what()).find("CBS_DROPDOWNLIST"), std::string::npos);
  }
}

namespace {
// A dialog with a depth edit (datum 100 m) and its unit buddy.
struct DepthDialog : TDialog {
  explicit DepthDialog(UnitUIHelper *helper = new QuantityUIHelper<Length>(true))
      : TDialog(nullptr, 20, UiTestDLL::Instance()) {
    // The controls are attached to ids of the template before Create. The default helper is made
    // anew for each dialog, because a default argument is evaluated at every call.
    depth = new DepthEdit(this, 102, Length(100.0));
    units = new UnitBuddy(this, 103, depth, helper);
    readOnly = new DepthEdit(this, 104, Length(100.0));
  }
  void Pick(const std::string &symbol) { units->TComboBox::SetSelIndex(units->FindExactString(symbol, -1)); }
  DepthEdit *depth;
  UnitBuddy *units;
  DepthEdit *readOnly;
};
}  // namespace

TEST(DepthEdits, ShowDepthOrLevelAndReadDepths) {
  FakePrompter p;
  DepthDialog d;
  // Hard limits 0 and 30 m, normal limits 0 and 20 m, all given as depths.
  d.depth->SetValidator(
      new NumWarnValidator<Length>(Length(0), Length(0), Length(20.0), Length(30.0), 0, 0, true, nullptr));
  d.Create();
  DepthBuddy *b = d.depth->GetDepthBuddy();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->IsWindow());
  // The depth buddy takes the edit's id plus 1000.
  EXPECT_EQ(b->GetId(), 1102);
  // Left to right: depth buddy, arrows, edit, unit buddy.
  QRect br = b->GetHandle()->geometry(), ar = d.depth->GetUpDown()->GetHandle()->geometry(),
        er = d.depth->GetHandle()->geometry();
  EXPECT_EQ(br.right() + 1, ar.left());
  EXPECT_EQ(ar.right() + 1, er.left());
  EXPECT_EQ(br.width(), 16);
  EXPECT_EQ(br.height(), er.height());
  d.depth->SetNumber(Length(12.5));
  EXPECT_EQ(d.depth->GetText(), "12.5");
  // As a level the text is the datum less the depth: 100 - 12.5 = 87.5. GetNumber goes on
  // answering the depth.
  b->SetDepth(false);
  EXPECT_FALSE(d.depth->ShowsDepth());
  EXPECT_EQ(d.depth->GetText(), "87.5");
  EXPECT_EQ(d.depth->GetNumber().Value(), 12.5);
  d.depth->SetText("90");
  // The text is now a level, so 90 means a depth of 100 - 90 = 10.
  EXPECT_EQ(d.depth->GetNumber().Value(), 10.0);
  auto *v = dynamic_cast<NumWarnValidator<Length> *>(d.depth->GetValidator());
  // Seen as levels the limits change ends: the deepest, 30, becomes the minimum 70, then 100 - 20
  // = 80, and both zeros become 100. The order from minimum to maximum has to survive the switch.
  auto range = [&] {
    const auto &r = v->GetRange();
    return std::vector<double>{r.Min().Value(), r.WarnMin().Value(), r.WarnMax().Value(), r.Max().Value()};
  };
  EXPECT_EQ(range(), (std::vector<double>{70, 80, 100, 100}));
  EXPECT_EQ(d.depth->GetUpDown()->GetRange().Min().Value(), 70.0);
  b->BNClicked();
  EXPECT_TRUE(d.depth->ShowsDepth());
  // Switching back restores the limits exactly.
  EXPECT_EQ(range(), (std::vector<double>{0, 0, 20, 30}));
  EXPECT_EQ(d.depth->GetText(), "10");
  // In feet, the datum is converted before the subtraction.
  d.Pick("ft");
  d.depth->SetNumber(Length(0));
  b->SetDepth(false);
  // Depth 0 is the level of the datum, 100 m / 0.3048 = 328.084 ft. Subtracting before converting
  // would mix metres and feet.
  EXPECT_EQ(d.depth->GetText(), "328.084");
  EXPECT_EQ(d.depth->GetNumber().Value(), 0.0);
  // The read-only edit has no arrows; its arrow keys switch the reference.
  EXPECT_EQ(d.readOnly->GetUpDown(), nullptr);
  ASSERT_NE(d.readOnly->GetDepthBuddy(), nullptr);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QApplication::sendEvent(d.readOnly->GetHandle(), &down);
  EXPECT_FALSE(d.readOnly->ShowsDepth());
  d.Destroy(IDCANCEL);
}

TEST(DepthEdits, AMessageAfterASwitchOfReferenceKeepsItsUnits) {
  FakePrompter p;
  DepthDialog d;
  d.depth->SetValidator(new NumValidator<Length>(Length(0), Length(30.0), 0, true, nullptr));
  d.Create();
  d.Pick("ft");
  d.depth->GetDepthBuddy()->SetDepth(false);
  // 100 m = 328.084 ft of datum; 30 m = 98.4252 ft of depth.
  d.depth->SetText("200");
  EXPECT_FALSE(d.depth->IsValid(true));
  ASSERT_EQ(p.boxes.size(), 1u);
  // The limits as levels in feet: 328.084 - 98.4252 = 229.659 at the bottom and the datum at the
  // top. 200 lies below both.
  EXPECT_EQ(p.boxes[0].text, "Value is not in the range 229.659 to 328.084 ft");
  d.Destroy(IDCANCEL);
}

TEST(DepthEdits, TheZeroRuleRefusesTheLevelOfDepthZero) {
  FakePrompter p;
  DepthDialog d;
  // Equal limits switch the range test off, so the zero rule alone decides here.
  d.depth->SetValidator(new NumValidator<Length>(Length(0), Length(0), 0, false, nullptr));
  d.Create();
  auto valid = [&](const char *text) {
    d.depth->SetText(text);
    return d.depth->IsValid(false);
  };
  EXPECT_FALSE(valid("0"));
  EXPECT_TRUE(valid("100"));
  d.depth->GetDepthBuddy()->SetDepth(false);
  EXPECT_TRUE(valid("0"));    // level 0: 100 m deep
  EXPECT_FALSE(valid("100")); // level 100: depth zero
  d.Pick("ft");
  // The datum in feet is 328.0839895..., so the six digits shown are not exactly equal to it. They
  // still have to count as depth zero.
  EXPECT_FALSE(valid("328.084"));
  EXPECT_TRUE(valid("0"));
  d.depth->GetDepthBuddy()->SetDepth(true);
  // With depths shown again, 0 is once more depth zero and no longer a level.
  EXPECT_FALSE(valid("0"));
  d.Destroy(IDCANCEL);
}

TEST(ValidatedComboBoxes, NumbersKeepTheirSignAndTheEditValidates) {
  FakePrompter p;
  Host host;
  // CBS_DROPDOWN has an edit part that can carry a validator; CBS_DROPDOWNLIST has none.
  auto *box = new ValidatedComboBox(&host.window, 7, 10, 10, 120, 24, CBS_DROPDOWN, 0);
  auto *simple = new ValidatedComboBox(&host.window, 8, 10, 40, 120, 24, CBS_DROPDOWNLIST, 0);
  host.Open();
  ASSERT_NE(box->GetEdit(), nullptr);
  // The inner edit has the id 1001, not the 7 of its box.
  EXPECT_EQ(box->GetEdit()->GetId(), 1001);
  box->SetNumber(-300, "%g");
  EXPECT_EQ(box->GetText(), "-300");
  EXPECT_EQ(box->GetNumber(), -300.0);
  box->SetNumber(0.25, "%g");
  EXPECT_EQ(box->GetText(), "0.25");
  box->SetNumber(1.0 / 3, "%.40f");
  // One digit, the point and 40 decimals make 42 characters; a long format must not be cut.
  EXPECT_EQ(box->GetText().size(), 42u);
  box->SetText("12.5 mm");
  EXPECT_EQ(box->GetNumber(), 12.5);
  box->SetText("");
  // An empty text reads as 0.
  EXPECT_EQ(box->GetNumber(), 0.0);
  box->SetValidator(new NumValidator<double>(0.0, 100.0, 0, true, nullptr), false);
  box->SetText("150");
  EXPECT_FALSE(box->IsValid(true));
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_EQ(p.boxes[0].text, "Value is not in the range 0 to 100 ");
  box->GetEdit()->EnableWindow(false);
  // The 150 is still there and out of range, but a disabled edit makes the box valid.
  EXPECT_TRUE(box->IsValid(true));
  // A drop-down list has no edit: a validator is dropped, all is valid.
  EXPECT_EQ(simple->GetEdit(), nullptr);
  simple->SetValidator(new NumValidator<double>(0.0, 1.0, 0, true, nullptr), false);
  EXPECT_TRUE(simple->IsValid(true));
  simple->ValidatorError();
  // Still the one message from the first box: without an edit ValidatorError shows nothing.
  EXPECT_EQ(p.boxes.size(), 1u);
}

TEST(ValidatedComboBoxes, NumbersShowAndReadWithAPointUnderADecimalCommaLocale) {
  Host host;
  auto *box = new ValidatedComboBox(&host.window, 7, 10, 10, 120, 24, CBS_DROPDOWN, 0);
  host.Open();
  const std::string before = std::setlocale(LC_NUMERIC, nullptr);
  // Returning here is harmless to later tests, since a setlocale that fails has changed nothing.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "no de_DE.UTF-8 locale";
  char probe[8];
  // Printed while the locale is active but compared only after it is restored, so a mismatch
  // cannot leave the comma in force for other tests.
  std::snprintf(probe, sizeof probe, "%.1f", 0.5);
  struct Row {
    double value;
    const char *format, *text;
  } rows[] = {{0.25, "%g", "0.25"}, {-12.5, "%.2f", "-12.50"}, {1500.0, "%g", "1500"}, {2.5e-7, "%g", "2.5e-07"}};
  for (const Row &r : rows) {
    box->SetNumber(r.value, r.format);
    EXPECT_EQ(box->GetText(), r.text) << r.format;
    // These formats write their values in full, so the number read back can be compared exactly.
    EXPECT_EQ(box->GetNumber(), r.value) << r.text;
  }
  std::setlocale(LC_NUMERIC, before.c_str());
  EXPECT_STREQ(probe, "0,5");  // the locale did put a comma in the C library's numbers
}

