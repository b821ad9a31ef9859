// Property sheets: the tabbed dialog with its pages, the standard sheet
// and the engineering-object sheet, run modally offscreen with the
// scripted prompter.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "depthedit.h"
#include "engobjui.h"
#include "keyfilter.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "quantityedit.h"
#include "regvalue.h"
#include "settings_fixture.h"
#include "test_objects.h"
#include "ui_support.h"
#include "uitest.h"
#include "unitbuddy.h"

namespace {

// Handed to the application object and used again by the defaults test to read stored values, so
// both sides work on the same registry key.
const char kKey[] = "SOFTWARE\\Quorvane\\Bastra\\2.5";

class Pile;

// The family's middle page: a width (0 to 2 m, shown in mm) and the toe
// depth (0 to 30 m, normally up to 20 m), with unit buddies.
class PositionPage : public PropertyPage {
 public:
  explicit PositionPage(EngineeringObject::UI *sheet);
  // The width starts at a fixed 0.6 m, shown as 600 mm, and has no counterpart in the object. The
  // depth is read from the probe.
  void SetupWindow() override {
    PropertyPage::SetupWindow();
    width->SetNumber(Length(0.6));
    depth->SetNumber(probe().Depth());
  }
  // A TXOwl thrown while storing the depth becomes a message and a false result, which tells the
  // caller that the page was not saved.
  bool SaveData() override {
    try {
      probe().SetDepth(depth->GetNumber());
      return true;
    } catch (const TXOwl &e) {
      MessageBox(e.what(), nullptr, MB_OK);
      return false;
    }
  }
  // Sets the depth and leaves the width alone; the defaults test relies on that when it expects
  // its "123" to survive.
  void LoadDefaults() override { depth->SetNumber(Probe::def_depth); }
  unsigned GetHelpTopic() const override { return 77; }
  // The cast to a reference throws std::bad_cast if the sheet edits an object that is not a Probe.
  Probe &probe() { return dynamic_cast<Probe &>(sheet->GetObject()); }

  EngineeringObject::UI *sheet;
  QuantityEdit<Length> *width;
  DepthEdit *depth;
};

// A page with a plain count, 1 to 9.
class ExtraPage : public PropertyPage {
 public:
  explicit ExtraPage(EngineeringObject::UI *sheet) : PropertyPage(sheet, 22, UiTestDLL::Instance()) {
    count = new NumEdit<int>(this, 100);
    count->SetValidator(new NumValidator<int>(1, 9, 0, false, nullptr));
  }
  void SetupWindow() override {
    PropertyPage::SetupWindow();
    count->SetNumber(3);
  }
  NumEdit<int> *count;
  // The tests read saves to see how often the page was asked, and set refuseSave to make it answer
  // no. A refused attempt is counted as well.
  int saves = 0;
  bool refuseSave = false;
  bool SaveData() override {
    ++saves;
    return !refuseSave;
  }
};

// The family's sheet, with switches that let a test make the final save refuse or throw. The page
// pointers are null until SetupMiddlePages has run.
class PileSheet : public EngineeringObject::UI {
 public:
  PileSheet(EngineeringObject &o, const Params &p, TWindow *parent)
      : EngineeringObject::UI(o, p, parent, 1000, QVNDLL::Instance()) {}
  // These two become tabs 1 and 2, between the General page at 0 and Notes and Defaults at 3 and
  // 4. The tests select tabs by these numbers.
  void SetupMiddlePages() override {
    position = new PositionPage(this);
    extra = new ExtraPage(this);
    Add("&Position", position, true);
    Add("&Extra", extra, true);
  }
  unsigned GetHelpTopic() const override { return 5; }
  PositionPage *position = nullptr;
  ExtraPage *extra = nullptr;
  bool saveAnswer = true;
  bool throwOnSave = false;
  int sheetSaves = 0;
  // Counts the call before it may throw, so sheetSaves includes failed attempts.
  bool SaveData() override {
    ++sheetSaves;
    if (throwOnSave) throw TXOwl("The sheet cannot save");
    return saveAnswer;
  }
};

// A probe edited in the family sheet.
class Pile : public Probe {
 public:
  using Probe::Probe;
  // Returns a new object that the caller has to delete.
  EngineeringObject *Clone() const override { return new Pile(*this); }
  std::string Type() const override { return "Test pile"; }
  TBitmap *CreateBitmap(bool) const override {
    return new TBitmap(TBitmap::FromResource(*QVNDLL::Instance(), "bitmaps/1063.png"));
  }
  // Notes the new sheet in made, since Edit does not hand its sheet to the caller and the tests
  // need to reach it while it is open.
  Sheet *CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                  TWindow *parent) override {
    made = new PileSheet(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
    return made;
  }
  // Shared by all piles and overwritten by each new sheet, so with nested sheets it names the
  // inner one.
  static inline PileSheet *made = nullptr;
};

// The width's limits are in metres but its helper shows millimetres, which is why the message for
// a bad value speaks of 0 to 2000 mm. The depth field also gets the sheet's datum. Each buddy is
// tied to the edit made just before it.
PositionPage::PositionPage(EngineeringObject::UI *s) : PropertyPage(s, 21, UiTestDLL::Instance()), sheet(s) {
  width = new QuantityEdit<Length>(this, 100);
  new UnitBuddy(this, 101, width, new SmallLengthUIHelper(s->UsesSIUnits()));
  width->SetValidator(new NumValidator<Length>(Length(0), Length(2.0), 0, true, nullptr));
  depth = new DepthEdit(this, 102, s->GetDatum());
  new UnitBuddy(this, 103, depth, new QuantityUIHelper<Length>(s->UsesSIUnits()));
  depth->SetValidator(
      new NumWarnValidator<Length>(Length(0), Length(0), Length(20.0), Length(30.0), 0, 0, false, nullptr));
}

// Gives each test an application object, two named piles and a scripted prompter. The list passed
// to the sheet holds plain pointers, while the unique_ptr members own the piles. The edited pile
// is itself in the list, so the check for duplicate names has to pass over it.
class SheetTest : public SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp",
                                           UiTestDLL::Instance());
    pile = std::make_unique<Pile>("Pile 1", Length(12.5));
    other = std::make_unique<Pile>("Pile 2");
    objects = {pile.get(), other.get()};
  }
  // The application object goes before the base class takes down the settings. One test has
  // already reset it by then, and resetting an empty pointer does nothing.
  void TearDown() override {
    app.reset();
    SettingsTest::TearDown();
  }
  // Edits the pile and runs check while the sheet is open; the check ends
  // the sheet (or the test does, with Cancel).
  int EditWith(std::function<void(PileSheet &)> check) {
    Soon([this, check] {
      PileSheet *s = Pile::made;
      ASSERT_NE(s, nullptr);
      check(*s);
      if (s->IsWindow()) s->Destroy(IDCANCEL);
    });
    return pile->Edit(datum, objects, true, nullptr);
  }
  // Delivers a key press without a release. sendEvent passes through the application's event
  // filters first, and the call returns when the key has been handled, so focus and selection can
  // be checked right after it.
  static void Key(QWidget *to, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    ASSERT_NE(to, nullptr);
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(to, &e);
  }
  static QWidget *Focus() { return QApplication::focusWidget(); }
  // QAbstractButton::click does nothing on a disabled button, so a button that is greyed out would
  // leave the sheet as it is.
  static void Press(PileSheet &s, int id) { qobject_cast<QAbstractButton *>(s.GetDlgItem(id))->click(); }

  // Message boxes and requested help pages end up in its boxes and urls lists, where the tests
  // read them.
  FakePrompter prompter;
  std::unique_ptr<QVNApplication> app;
  std::unique_ptr<Pile> pile, other;
  std::list<EngineeringObject *> objects;
  Length datum{100.0};
};

}  // namespace

TEST_F(SheetTest, TabsCaptionAndPagesOfTheObjectSheet) {
  int r = EditWith([&](PileSheet &s) {
    EXPECT_EQ(s.GetCaption(), "Properties of Pile 1");
    ASSERT_EQ(s.GetEntryCount(), 5);
    std::vector<std::string> tabs;
    for (int i = 0; i < 5; ++i) tabs.push_back(s.GetTabs()->GetTabText(i));
    EXPECT_EQ(tabs, (std::vector<std::string>{"General", "&Position", "&Extra", "Notes", "Defaults"}));
    EXPECT_EQ(s.GetTabs()->GetSelected(), 0);
    // Every page has its window; only the selected one shows, in the frame.
    for (int i = 0; i < 5; ++i) {
      ASSERT_TRUE(s.GetPageRef(i)->IsWindow()) << i;
      EXPECT_EQ(s.GetPageRef(i)->GetHandle()->isVisible(), i == 0) << i;
    }
    // Control 110 marks the place for the tab strip in the dialog's layout: the strip takes over
    // its rectangle, and the control itself stays hidden.
    QRect frame = s.GetDlgItem(110)->geometry();
    EXPECT_EQ(s.GetTabs()->GetHandle()->geometry(), frame);
    EXPECT_FALSE(s.GetDlgItem(110)->isVisible());
    // The standard buttons carry glyphs and corelib's tooltips.
    EXPECT_EQ(s.GetTooltip()->TextFor(s.GetDlgItem(10)),
              "Click here to replace the information entered with default values");
    EXPECT_EQ(s.GetTooltip()->TextFor(s.GetDlgItem(IDOK)),
              "Click here to confirm the information entered and close the dialogue box");
    for (int id : {IDOK, IDCANCEL, 10, IDHELP})
      EXPECT_FALSE(qobject_cast<QAbstractButton *>(s.GetDlgItem(id))->icon().isNull()) << id;
  });
  EXPECT_EQ(r, IDCANCEL);
}

TEST_F(SheetTest, AModelessSheetClosesWithoutSaving) {
  std::list<EngineeringObject *> none;
  PileSheet s(*pile, EngineeringObject::UI::Params{datum, none, true}, nullptr);
  s.Create();
  // IDOK is just the closing code here. A sheet opened with Create instead of Edit asks neither
  // itself nor its pages to save.
  s.CloseWindow(IDOK);
  EXPECT_FALSE(s.IsWindow());
  EXPECT_EQ(s.sheetSaves, 0);
  EXPECT_EQ(s.extra->saves, 0);
}

TEST_F(SheetTest, AnInvalidEditOnAHiddenPageBlocksOkAndComesToTheFront) {
  int r = EditWith([&](PileSheet &s) {
    // Typed in millimetres, so this is 5 m against a limit of 2 m. The General page is in front,
    // so the bad field is on a page the user cannot see.
    s.position->width->SetText("5000");
    Press(s, IDOK);
    EXPECT_TRUE(s.IsWindow());
    EXPECT_EQ(s.GetTabs()->GetSelected(), 1);
    EXPECT_TRUE(s.position->GetHandle()->isVisible());
    ASSERT_FALSE(prompter.boxes.empty());
    EXPECT_EQ(prompter.boxes.back().text, "Value is not in the range 0 to 2000 mm");
    // The pages are checked before the sheet's own SaveData, so one bad field keeps that from
    // being called at all.
    EXPECT_EQ(s.sheetSaves, 0);
    // Nor can the page be left while the value is bad.
    EXPECT_FALSE(s.SelectTab(3));
    EXPECT_EQ(s.GetTabs()->GetSelected(), 1);
    s.position->width->SetText("450");
    s.position->depth->SetNumber(Length(14.25));
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(pile->Depth().Value(), 14.25);
  EXPECT_EQ(pile->Name(), "Pile 1");
}

TEST_F(SheetTest, CancelAsksNoPageAndLeavesTheObjectUnchanged) {
  int r = EditWith([&](PileSheet &s) {
    // One bad value and one good change: Cancel must not complain about the first nor store the
    // second.
    s.position->width->SetText("5000");
    s.position->depth->SetNumber(Length(3.0));
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(pile->Depth().Value(), 12.5);
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(SheetTest, OkSavesUntouchedValuesExactly) {
  // One third has no finite decimal form. If the save went through the displayed text the digits
  // would be cut, so an exact match shows that an untouched field returns the number it was given.
  pile->SetDepth(Length(1.0 / 3));
  int r = EditWith([&](PileSheet &s) { Press(s, IDOK); });
  EXPECT_EQ(r, IDOK);
  EXPECT_EQ(pile->Depth().Value(), 1.0 / 3);
}

TEST_F(SheetTest, ASheetThatRefusesToSaveStaysOpen) {
  int r = EditWith([&](PileSheet &s) {
    // A false answer keeps the sheet open without a message of its own, so the box counted below
    // comes from the exception alone.
    s.saveAnswer = false;
    Press(s, IDOK);
    EXPECT_TRUE(s.IsWindow());
    EXPECT_EQ(s.sheetSaves, 1);
    s.throwOnSave = true;
    Press(s, IDOK);  // through the barrier: shown once
    EXPECT_TRUE(s.IsWindow());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "The sheet cannot save");
    s.throwOnSave = false;
    s.saveAnswer = true;
    Press(s, IDOK);
  });
  EXPECT_EQ(r, IDOK);
}

TEST_F(SheetTest, HelpAndDefaultsActOnTheSelectedPage) {
  std::string help = Dir() + "/bastra2.html";
  std::ofstream(help) << "<html></html>";
  // The program is given the .hlp name, while the file that exists is the .html one with the same
  // base name in the same directory.
  app->SetHelpFile(Dir() + "/bastra2.hlp");
  EditWith([&](PileSheet &s) {
    Press(s, IDHELP);
    ASSERT_EQ(prompter.urls.size(), 1u);
    // With the General page selected the topic is the sheet's own 5. The Position page answers 77,
    // and that takes precedence once it is selected.
    EXPECT_NE(prompter.urls[0].find("#context-5"), std::string::npos) << prompter.urls[0];
    s.SelectTab(1);
    Press(s, IDHELP);
    ASSERT_EQ(prompter.urls.size(), 2u);
    EXPECT_NE(prompter.urls[1].find("#context-77"), std::string::npos) << prompter.urls[1];
    // Defaults reloads the selected page only.
    s.position->depth->SetNumber(Length(4.0));
    s.position->width->SetText("123");
    // Control 10 is the defaults button. It calls LoadDefaults of the page in front, which here
    // resets the depth and leaves the width.
    Press(s, 10);
    EXPECT_EQ(s.position->depth->GetNumber(), Probe::def_depth);
    EXPECT_EQ(s.position->width->GetText(), "123");
    s.SelectTab(0);
    auto *name = dynamic_cast<TEdit *>(s.GetPageRef(0)->ChildWithId(100));
    name->SetText("Changed");
    Press(s, 10);
    EXPECT_EQ(name->GetText(), "Changed");
    // Focus going to Help or Cancel with a bad value brings no message;
    // going to another field does, and the focus comes back.
    s.GetHandle()->activateWindow();
    WaitMs(20);
    s.SelectTab(1);
    QWidget *width = s.position->width->GetHandle();
    for (int id : {IDHELP, IDCANCEL, 10}) {
      width->setFocus();
      s.position->width->SetText("9999");
      s.GetDlgItem(id)->setFocus();
      EXPECT_TRUE(prompter.boxes.empty()) << id;
    }
    width->setFocus();
    s.position->depth->GetHandle()->setFocus();
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Value is not in the range 0 to 2000 mm");
    // The focus comes back after the message and not within the setFocus call, so events have to
    // run before it is checked.
    WaitMs(20);
    EXPECT_EQ(QApplication::focusWidget(), width);
    // A valid value again, so that the field is in order when the sheet is closed.
    s.position->width->SetText("20");
  });
}

TEST_F(SheetTest, KeyboardMovesBetweenStripPageAndButtons) {
  EditWith([&](PileSheet &s) {
    s.GetHandle()->activateWindow();
    WaitMs(20);
    QWidget *strip = s.GetTabs()->GetHandle();
    s.SelectTab(1);
    QWidget *width = s.position->width->GetHandle();
    width->setFocus();
    ASSERT_EQ(Focus(), width);
    // Ctrl+Page Down from a page's control: the next tab.
    Key(width, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(s.GetTabs()->GetSelected(), 2);
    // The new page may have moved the focus, so the key goes to whichever widget holds it now.
    Key(Focus(), Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(s.GetTabs()->GetSelected(), 1);
    // Tab on the strip goes into the page; Shift+Tab on the page's first
    // control back to the strip.
    strip->setFocus();
    Key(strip, Qt::Key_Tab);
    EXPECT_EQ(Focus(), width);
    Key(width, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), strip);
    // Tab on the page's last control: the dialog's control after the strip.
    QWidget *last = s.position->GetDlgItem(105);
    last->setFocus();
    Key(last, Qt::Key_Tab);
    EXPECT_EQ(Focus(), s.GetDlgItem(IDOK));
    Key(Focus(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focus(), last);
    // Alt+letter: a tab by its mnemonic, else a control of the page.
    Key(Focus(), Qt::Key_N, Qt::AltModifier);
    EXPECT_EQ(s.GetTabs()->GetSelected(), 1);
    s.SelectTab(1);
    Key(strip, Qt::Key_T, Qt::AltModifier);
    EXPECT_EQ(Focus(), s.position->depth->GetHandle());
    auto *clutch = qobject_cast<QCheckBox *>(s.position->GetDlgItem(104));
    bool was = clutch->isChecked();
    Key(Focus(), Qt::Key_C, Qt::AltModifier);
    // Leaves time for the check box to change before its state is read.
    WaitMs(300);
    EXPECT_NE(clutch->isChecked(), was);
    EXPECT_EQ(Focus(), clutch);
    // A tab's mnemonic comes before a control's with the same letter.
    auto *extras = qobject_cast<QCheckBox *>(s.position->GetDlgItem(105));
    // Both the Extra tab and check box 105 answer to E. The wait that follows gives a wrongly
    // triggered check box time to change, so the test would notice it.
    Key(Focus(), Qt::Key_E, Qt::AltModifier);
    WaitMs(300);
    EXPECT_EQ(s.GetTabs()->GetSelected(), 2);
    EXPECT_FALSE(extras->isChecked());
    // The last tab wraps to the first.
    s.SelectTab(4);
    Key(strip, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(s.GetTabs()->GetSelected(), 0);
  });
}

TEST_F(SheetTest, NestedSheetsShareOneKeyFilter) {
  EXPECT_FALSE(QSPropertyDialog::FilterInstalled());
  // Taken before a sheet opens, so filters installed by others do not matter: the test compares
  // against this number plus one.
  int before = KeyFilterCount();
  EditWith([&](PileSheet &outer) {
    EXPECT_TRUE(QSPropertyDialog::FilterInstalled());
    EXPECT_EQ(QSPropertyDialog::OpenStripCount(), 1);
    std::list<EngineeringObject *> none;
    Pile inner("Inner");
    // Queued now but run by the event loop of the inner sheet, at a time when made already names
    // that sheet. Destroying it lets the inner Edit return.
    Soon([&] {
      EXPECT_EQ(QSPropertyDialog::OpenStripCount(), 2);
      EXPECT_EQ(KeyFilterCount(), before + 1);
      Pile::made->Destroy(IDCANCEL);
    });
    inner.Edit(datum, none, true, &outer);
    EXPECT_EQ(QSPropertyDialog::OpenStripCount(), 1);
    EXPECT_TRUE(QSPropertyDialog::FilterInstalled());
    // The inner sheet is closed, so made is set back to the one that is still open.
    Pile::made = &outer;
  });
  EXPECT_EQ(QSPropertyDialog::OpenStripCount(), 0);
  EXPECT_FALSE(QSPropertyDialog::FilterInstalled());
  EXPECT_EQ(KeyFilterCount(), before);
}

TEST_F(SheetTest, ADialogDeletedWhileOpenLeavesNoStripBehind) {
  {
    std::list<EngineeringObject *> none;
    auto *s = new PileSheet(*pile, EngineeringObject::UI::Params{datum, none, true}, nullptr);
    s->Create();
    EXPECT_EQ(QSPropertyDialog::OpenStripCount(), 1);
    // Deleted without Destroy: the destructor has to take the strip off the list of open ones and
    // remove the filter with the last of them.
    delete s;
  }
  EXPECT_EQ(QSPropertyDialog::OpenStripCount(), 0);
  EXPECT_FALSE(QSPropertyDialog::FilterInstalled());
}

TEST_F(SheetTest, NamesOwnSharedCaseAndDuplicate) {
  auto shared = std::make_unique<Pile>("Pile 1");
  objects.push_back(shared.get());
  struct Row {
    const char *name;
    bool closes;
  } rows[] = {{"Pile 1", true}, {"pile 2", true}, {"Pile 2", false}, {"Pile 3", true}};
  for (const Row &row : rows) {
    prompter.boxes.clear();
    // Rows that close with OK rename the pile, so each row starts again from the same name.
    pile->SetName("Pile 1");
    int r = EditWith([&](PileSheet &s) {
      auto *name = dynamic_cast<TEdit *>(s.GetPageRef(0)->ChildWithId(100));
      name->SetText(row.name);
      Press(s, IDOK);
      if (!row.closes) {
        ASSERT_EQ(prompter.boxes.size(), 1u);
        EXPECT_EQ(prompter.boxes[0].text, "The name is already used by another engineering object");
        EXPECT_EQ(s.GetTabs()->GetSelected(), 0);
      } else {
        EXPECT_TRUE(prompter.boxes.empty()) << row.name;
      }
    });
    EXPECT_EQ(r, row.closes ? IDOK : IDCANCEL) << row.name;
    EXPECT_EQ(pile->Name(), row.closes ? row.name : "Pile 1");
  }
}

TEST_F(SheetTest, AnEmptyNameCannotBeConfirmed) {
  int r = EditWith([&](PileSheet &s) {
    auto *name = dynamic_cast<TEdit *>(s.GetPageRef(0)->ChildWithId(100));
    name->SetText("");
    // Called directly, so that the state of the OK button can be checked at once after the text
    // has changed.
    s.UpdateButtons();
    EXPECT_FALSE(s.GetDlgItem(IDOK)->isEnabled());
    name->SetText("P");
    s.UpdateButtons();
    EXPECT_TRUE(s.GetDlgItem(IDOK)->isEnabled());
    // From another page OK is enabled, but the General page refuses.
    name->SetText("");
    // The General page can be left with an empty name, unlike a page whose number is out of range.
    // The missing name is reported when OK is given, and the General page comes back to the front.
    s.SelectTab(3);
    s.UpdateButtons();
    EXPECT_TRUE(s.GetDlgItem(IDOK)->isEnabled());
    s.CmOk();
    EXPECT_TRUE(s.IsWindow());
    EXPECT_EQ(s.GetTabs()->GetSelected(), 0);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Value is missing");
  });
  EXPECT_EQ(r, IDCANCEL);
  EXPECT_EQ(pile->Name(), "Pile 1");
}

TEST_F(SheetTest, SetDefaultsChecksThePagesAndWritesTheRegistryWhateverTheEnd) {
  // Reads the defaults into a copy of the pile, so looking at the registry does not change the
  // object being edited. The copy is deleted on return.
  auto stored = [&] {
    std::unique_ptr<EngineeringObject> probe(pile->Clone());
    probe->LoadDefaults(kKey);
    return dynamic_cast<Probe &>(*probe).Depth().Value();
  };
  const double factory = Probe::def_depth.Value();
  EXPECT_EQ(stored(), factory);
  int r = EditWith([&](PileSheet &s) {
    s.position->depth->SetNumber(Length(7.75));
    // Outside the 1 to 9 of the count's validator, and on a different page from the button pressed
    // next.
    s.extra->count->SetText("12");
    s.SelectTab(4);
    // Looks up the button on the Defaults page itself, since control numbers such as 100 are used
    // again on other pages. Button 100 stores the defaults and 101 resets them.
    auto click = [&](int id) { qobject_cast<QAbstractButton *>(s.GetPageRef(4)->GetDlgItem(id))->click(); };
    click(100);
    // A bad value on another page becomes no default: its page comes up.
    EXPECT_EQ(s.GetTabs()->GetSelected(), 2);
    ASSERT_FALSE(prompter.boxes.empty());
    EXPECT_EQ(prompter.boxes.back().text, "Value is not in the range 1 to 9 ");
    EXPECT_EQ(stored(), factory);
    s.extra->count->SetText("4");
    // The refusal brought the Extra page to the front, so the Defaults page is selected again
    // before the second try.
    s.SelectTab(4);
    click(100);
    EXPECT_EQ(stored(), 7.75);
    EXPECT_TRUE(s.IsWindow());
    Press(s, IDCANCEL);
  });
  EXPECT_EQ(r, IDCANCEL);
  // Cancel drops the change to the object, while the defaults written earlier stay in the
  // registry.
  EXPECT_EQ(pile->Depth().Value(), 12.5);
  EXPECT_EQ(stored(), 7.75);
  // Reset writes the factory values and leaves the sheet's controls.
  EditWith([&](PileSheet &s) {
    s.SelectTab(4);
    qobject_cast<QAbstractButton *>(s.GetPageRef(4)->GetDlgItem(101))->click();
    // The new sheet took 12.5 from the object. Reset changes the registry and leaves the field as
    // it is.
    EXPECT_EQ(s.position->depth->GetNumber().Value(), 12.5);
  });
  EXPECT_EQ(stored(), factory);
}

TEST_F(SheetTest, APageThatRefusesToSaveIsNotLeftUnderSaveOnClosePage) {
  std::list<EngineeringObject *> none;
  QSPropertyDialog d(nullptr, 1000, Tab::Style(Tab::SaveOnClosePage | Tab::ButtonsOnRight), QVNDLL::Instance());
  // ExtraPage needs an object sheet in its constructor, so this one serves to make the pages.
  // SetParent then moves them to the plain dialog before they are added to it.
  PileSheet owner(*pile, EngineeringObject::UI::Params{datum, none, true}, nullptr);
  auto *a = new ExtraPage(&owner);
  auto *b = new ExtraPage(&owner);
  a->SetParent(&d);
  b->SetParent(&d);
  d.Add("A", a, true);
  d.Add("B", b, true);
  d.Create();
  a->refuseSave = true;
  EXPECT_FALSE(d.SelectTab(1));
  EXPECT_EQ(d.GetTabs()->GetSelected(), 0);
  // The refused change asked the page to save once. The accepted one below asks again, which makes
  // two.
  EXPECT_EQ(a->saves, 1);
  a->refuseSave = false;
  EXPECT_TRUE(d.SelectTab(1));
  EXPECT_EQ(a->saves, 2);
  EXPECT_FALSE(a->GetHandle()->isVisible());
  d.Destroy(IDCANCEL);
}

TEST_F(SheetTest, TheFirstChangeOfTabAsksTheDialogAndThePage) {
  // Notes each tab it is asked about and answers with allow, so the test sees both that the
  // question came and that a no keeps the page in front.
  struct Wizard : QSPropertyDialog {
    using QSPropertyDialog::QSPropertyDialog;
    bool CanSelect(int tab) override {
      asked.push_back(tab);
      return allow;
    }
    std::vector<int> asked;
    bool allow = false;
  };
  std::list<EngineeringObject *> none;
  Wizard d(nullptr, 1000, Tab::Style(Tab::ButtonsOnRight), QVNDLL::Instance());
  PileSheet owner(*pile, EngineeringObject::UI::Params{datum, none, true}, nullptr);
  auto *a = new ExtraPage(&owner);
  auto *b = new ExtraPage(&owner);
  a->SetParent(&d);
  b->SetParent(&d);
  d.Add("A", a, true);
  d.Add("B", b, true);
  d.Create();
  EXPECT_FALSE(d.SelectTab(1));
  EXPECT_EQ(d.asked, std::vector<int>{1});
  d.allow = true;
  // The dialog now agrees, so what stops the change is the page's own check of this value.
  a->count->SetText("0");
  EXPECT_FALSE(d.SelectTab(1));  // the page refuses: its value is bad
  EXPECT_EQ(prompter.boxes.back().text, "Value cannot equal zero");
  a->count->SetText("2");
  EXPECT_TRUE(d.SelectTab(1));
  d.Destroy(IDCANCEL);
}

TEST_F(SheetTest, ScreenshotOfAnObjectSheetWithQuantityAndDepthFields) {
  const char *tmp = std::getenv("BASTRA_TEST_TMP");
  // The directory comes from the environment if that is set, otherwise from a folder below the
  // system's temporary directory. create_directories accepts one that already exists.
  std::string dir = tmp ? tmp : (std::filesystem::temp_directory_path().string() + "/bastra_testtmp");
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/object_sheet.png";
  EditWith([&](PileSheet &s) {
    s.SelectTab(1);
    s.position->depth->SetNumber(Length(12.5));
    QWidget *w = s.GetHandle();
    w->show();
    // Lets the window be laid out and painted before it is grabbed.
    WaitMs(50);
    QPixmap shot = w->grab();
    EXPECT_FALSE(shot.isNull());
    ASSERT_NE(s.GetPicture()->GetBitmap(), nullptr);
    EXPECT_TRUE(s.GetPicture()->GetHandle()->isVisible());
    EXPECT_TRUE(shot.save(QString::fromStdString(path)));
    // The controls of the middle page, left to right.
    EXPECT_TRUE(s.position->width->GetUpDown()->GetHandle()->isVisible());
    EXPECT_TRUE(s.position->depth->GetDepthBuddy()->GetHandle()->isVisible());
  });
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SheetTest, PagesMadeOnDemandSaveAndGoWhenLeft) {
  std::list<EngineeringObject *> none;
  QSPropertyDialog d(nullptr, 1000, Tab::Style(Tab::CreateOnDemand | Tab::ButtonsOnRight), QVNDLL::Instance());
  PileSheet owner(*pile, EngineeringObject::UI::Params{datum, none, true}, nullptr);
  auto *a = new ExtraPage(&owner);
  auto *b = new ExtraPage(&owner);
  a->SetParent(&d);
  b->SetParent(&d);
  d.Add("A", a, true);
  d.Add("B", b, true);
  int handled = 0;
  // A command on the page, not on the dialog, set before the page has a window.
  b->SetCommand(500, [&] { ++handled; });
  d.Create();
  EXPECT_TRUE(a->IsWindow());
  EXPECT_FALSE(b->IsWindow());
  EXPECT_TRUE(d.SelectTab(1));
  // Leaving the page saves it and then destroys its window. The page object itself lives on, so
  // its counter can still be read.
  EXPECT_EQ(a->saves, 1);
  EXPECT_FALSE(a->IsWindow());
  EXPECT_TRUE(b->IsWindow());
  // A command of the selected page reaches it through the dialog.
  ASSERT_NE(d.FindCommand(500), nullptr);
  (*d.FindCommand(500))();
  EXPECT_EQ(handled, 1);
  // For OK the dialog's own handler comes back. The qualified call goes round the override, and
  // equal pointers show that no page's command took its place.
  EXPECT_EQ(d.FindCommand(IDOK), d.TDialog::FindCommand(IDOK));
  d.Destroy(IDCANCEL);
}

TEST_F(SheetTest, WithAutoTabResizeTheStripFollowsTheDialogsSize) {
  std::list<EngineeringObject *> none;
  PileSheet owner(*pile, EngineeringObject::UI::Params{datum, none, true}, nullptr);
  // The second round, without the style, is the counterpart: the same resize must then leave the
  // strip's height alone.
  for (bool automatic : {true, false}) {
    const std::uint32_t style = Tab::ButtonsOnRight | (automatic ? Tab::AutoTabResize : 0);
    QSPropertyDialog d(nullptr, 1000, Tab::Style(style), QVNDLL::Instance());
    auto *a = new ExtraPage(&owner);
    a->SetParent(&d);
    d.Add("A", a, true);
    d.Create();
    QWidget *w = d.GetHandle();
    w->show();
    const QRect before = d.GetTabs()->GetHandle()->geometry();
    // Buttons on the right: the strip keeps 8 pixels from the client
    // area's top, left and bottom, and from the OK button.
    EXPECT_EQ(before.top(), 8) << automatic;
    EXPECT_EQ(before.height(), d.GetClientRect().height() - 16) << automatic;
    // The dialog grows by 40 across and 50 down. The strip gains the 50 in height; its width is
    // bounded by the OK button, which does not move, so the 40 do not reach it.
    w->setFixedSize(w->width() + 40, w->height() + 50);
    // Lets the resize be handled before the strip's geometry is read again.
    QApplication::processEvents();
    const QRect after = d.GetTabs()->GetHandle()->geometry();
    EXPECT_EQ(after.height(), before.height() + (automatic ? 50 : 0)) << automatic;
    EXPECT_EQ(after.width(), before.width()) << automatic;  // up to the OK button, which stays
    d.Destroy(IDCANCEL);
  }
}

TEST_F(SheetTest, HelpWithoutAHelpFileSaysSoInCorelibsText) {
  // Without the program's application object there is no help file.
  app.reset();
  ASSERT_EQ(dynamic_cast<THelpFileManager *>(TApplication::Current()), nullptr);
  EditWith([&](PileSheet &s) {
    Press(s, IDHELP);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, QVNDLL::Instance()->LoadString(CoreStrings::NoHelpFile));
    EXPECT_EQ(prompter.boxes[0].text, "No help file is available.");
    // The mask keeps the icon bits of the type, so the button bits do not matter to the
    // comparison.
    EXPECT_EQ(prompter.boxes[0].type & MB_ICONMASK, static_cast<unsigned>(MB_ICONINFORMATION));
  });
}

TEST_F(SheetTest, ADialogWithoutPagesHasNoStripAndNoFilter) {
  QSPropertyDialog d(nullptr, 1000, Tab::Style(Tab::ButtonsOnRight), QVNDLL::Instance());
  d.Create();
  EXPECT_EQ(d.GetTabs(), nullptr);
  EXPECT_EQ(d.GetEntryCount(), 0);
  EXPECT_FALSE(QSPropertyDialog::FilterInstalled());
  d.Destroy(IDCANCEL);
}

// A wizard shows its pages without tabs: of the strip's tab row nothing
// reaches into the dialog (no label, no tab's edge, no gap of the selected
// tab), only the page frame's plain top edge lies above the page.
TEST_F(SheetTest, UnderAWizardFrameNothingOfTheTabRowShowsAboveThePage) {
  std::list<EngineeringObject *> none;
  PileSheet owner(*pile, EngineeringObject::UI::Params{datum, none, true}, nullptr);
  QSPropertyDialog d(nullptr, 1000, Tab::Style(Tab::WizardFrame | Tab::ButtonsOnRight), QVNDLL::Instance());
  std::vector<ExtraPage *> pages;
  for (const char *title : {"Step 1", "Step 2", "Step 3"}) {
    pages.push_back(new ExtraPage(&owner));
    pages.back()->SetParent(&d);
    d.Add(title, pages.back(), true);
  }
  d.Create();
  QWidget *w = d.GetHandle();
  w->show();
  QWidget *strip = d.GetTabs()->GetHandle();
  ASSERT_LT(strip->y(), 0) << "the tab row lies above the client area";
  for (int tab = 0; tab < 3; ++tab) {
    SCOPED_TRACE(tab);
    // Tab 0 is in front from the start, so it is checked without being selected first.
    ASSERT_TRUE(tab == 0 || d.SelectTab(tab));
    WaitMs(20);
    // A fixed pixel format lets colours be compared as plain numbers, whatever format the grabbed
    // picture had.
    const QImage shot = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect page(pages[tab]->GetHandle()->mapTo(w, QPoint(0, 0)), pages[tab]->GetHandle()->size());
    ASSERT_GT(page.top(), 0);
    // From the frame's left edge to the page's right, as far as the strip
    // that holds the page shows it.
    const int stripRight = strip->x() + strip->width() - 1;
    // Both ends are included. One pixel left of the page takes in the frame's left edge, and max
    // and min keep the range inside the picture and the strip.
    const int left = std::max(0, page.left() - 1), right = std::min(page.right(), stripRight);
    for (int y = 0; y < page.top(); ++y) {
      const QRgb edge = shot.pixel(left, y);
      int marks = 0;
      // Each row is compared with its own leftmost pixel. A frame line that runs the whole width
      // has one colour and gives 0, whereas a label or the side of a tab changes colour within the
      // row and is counted.
      for (int x = left; x <= right; ++x) marks += shot.pixel(x, y) != edge;
      EXPECT_EQ(marks, 0) << "row " << y << " between x " << left << " and " << right;
    }
  }
  d.Destroy(IDCANCEL);
}

TEST(TabStripStyle, WizardFrameNeverStacksNorTakesTheFocus) {
  // The constructor adjusts the requested style, so the result can be checked without creating a
  // window. The wizard form drops both row styles.
  QSPropertyTab wizard(nullptr, Tab::Style(Tab::WizardFrame | Tab::Stacked | Tab::DoubleHeight), 0);
  EXPECT_FALSE(wizard.GetStyle().Has(Tab::Stacked));
  EXPECT_FALSE(wizard.GetStyle().Has(Tab::DoubleHeight));
  EXPECT_EQ(wizard.Attr.Style & WS_TABSTOP, 0u);
  QSPropertyTab stacked(nullptr, Tab::Style(Tab::Stacked | Tab::Collapsing), 0);
  // Stacked works the other way on its companions: it brings Justified with it and removes
  // Collapsing.
  EXPECT_TRUE(stacked.GetStyle().Has(Tab::Justified));
  EXPECT_FALSE(stacked.GetStyle().Has(Tab::Collapsing));
  EXPECT_EQ(PropertyDialog::defStyle, 0x10430u);
}
