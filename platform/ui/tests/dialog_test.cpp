/*
 * Tests of dialogs built from numbered templates: parsing the template text, converting its units
 * to pixels, and running the dialog with control objects attached to its widgets. The control
 * objects are made with the dialog as parent before it is created, and starting the dialog joins
 * each to the template control of its id. A modal run blocks in Execute, so a test first queues
 * its checks with Soon; they run inside the loop and must end the dialog themselves, or Execute
 * would not return. Two tests use Create instead and need no loop.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "controls.h"
#include "dialog.h"
#include "fakeprompter.h"
#include "uiconst.h"

namespace {

TModule &TestModule() {
  // Built on the first call and shared by the tests of this file; the address it is given is that
  // of this very function.
  static TModule m("uitest", reinterpret_cast<const void *>(&TestModule));
  return m;
}

// Runs f as soon as the modal loop has started.
void Soon(std::function<void()> f) { QTimer::singleShot(0, qApp, std::move(f)); }

}  // namespace

TEST(DialogTemplate, ParsesFrameFontAndControls) {
  auto t = TDialogTemplate::Load(TestModule(), 100);
  EXPECT_EQ(t.frame, QRect(10, 20, 200, 120));
  EXPECT_EQ(t.caption, "Test dialog");
  EXPECT_EQ(t.fontFace, "MS Sans Serif");
  EXPECT_EQ(t.fontPoints, 8);
  ASSERT_EQ(t.controls.size(), 7u);
  const TControlTemplate *ok = t.Find(1);
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->className, "BUTTON");
  EXPECT_EQ(ok->rect, QRect(140, 90, 50, 14));
  // The kind of button is a number held in the masked bits, not a flag of its own, so it is masked
  // and compared whole, while WS_TABSTOP is tested as a single bit.
  EXPECT_EQ(ok->style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_TRUE(ok->style & WS_TABSTOP);
  EXPECT_EQ(t.Find(102)->style & LBS_NOTIFY, LBS_NOTIFY);
}

TEST(DialogTemplate, MalformedTextsNameTheLine) {
  // One text to parse and a fragment its error message must contain. Needles with a number between
  // colons also pin the line, counted from 1: the unclosed CAPTION stands on the second line,
  // hence ":2:".
  struct Case {
    const char *text;
    const char *needle;
  } cases[] = {
      {"", "empty"},
      {"CAPTION \"x\"\n", ":1: the template must begin with DIALOG"},
      {"DIALOG 0 0 10\n", ":1: a word is missing"},
      {"DIALOG 0 0 0 10\n", "no size"},
      {"DIALOG 0 0 10 10\nCAPTION \"open\n", ":2: a text is not closed"},
      {"DIALOG 0 0 10 10\nCONTROL 1 SLIDER \"\" 0 0 1 1\n", "unknown control class SLIDER"},
      {"DIALOG 0 0 10 10\nCONTROL 1 BUTTON \"\" 0 0 1 1 BS_FANCY\n", "unknown style BS_FANCY"},
      {"DIALOG 0 0 10 10\nCONTROL 1 BUTTON \"\" 0 0 1 1\nCONTROL 1 BUTTON \"\" 0 0 1 1\n", "given twice"},
      {"DIALOG 0 0 10 10\nCONTROL x BUTTON \"\" 0 0 1 1\n", "'x' is not a number"},
  };
  for (const auto &c : cases) {
    try {
      TDialogTemplate::Parse(c.text, "t.dlg");
      // Not fatal, so the remaining texts are still tried after one is wrongly accepted.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TXOwl &e) {
      EXPECT_NE(std::string(e.what()).find(c.needle), std::string::npos) << e.what();
    }
  }
}

TEST(DialogTemplate, DialogUnitsConvertWithTheFontsBaseUnits) {
  // With this base, x 118 gives 118 * 6 / 4 = 177 and y 6 gives 6 * 13 / 8 = 9.75, which becomes
  // 10.
  TDialogUnits u{6, 13};
  // x * baseX / 4 and y * baseY / 8, rounded to the nearest pixel.
  EXPECT_EQ(u.ToPixels(QRect(118, 6, 50, 16)), QRect(177, 10, 75, 26));
  EXPECT_EQ(u.X(1), 2);  // 1.5 rounds up
  // -4 * 13 / 8 is -6.5: halves round away from zero on the negative side too, where adding a half
  // and rounding down would give -6.
  EXPECT_EQ(u.Y(-4), -7);
}

TEST(Dialog, ControlsSitAtTheConvertedPositionsWithTextsAndIds) {
  TDialog d(nullptr, 100, &TestModule());
  auto *edit = new TEdit(&d, 101);
  auto *list = new TListBox(&d, 102);
  bool checked = false;
  Soon([&] {
    const TDialogUnits &u = d.GetUnits();
    QFontMetrics fm(d.GetHandle()->font());
    // The base units are the dialog font's: average width of the letters, line height.
    int w = fm.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // w covers 52 letters, so w / 26 is twice the average width; adding 1 before halving rounds to
    // nearest. A w of 338 gives 13, then 14 / 2 = 7 for an average of 6.5.
    EXPECT_EQ(u.baseX, (w / 26 + 1) / 2);
    EXPECT_EQ(u.baseY, fm.height());
    for (const auto &c : d.GetTemplate().controls) {
      // An id of -1 does not single out a control, so there is nothing to look up.
      if (c.id == -1) continue;
      QWidget *item = d.GetDlgItem(c.id);
      ASSERT_TRUE(item) << c.id;
      QRect expected = u.ToPixels(c.rect);
      // A drop-down combo box is one line high closed; its template height
      // (40 units here) is its dropped list's.
      if (auto *combo = qobject_cast<QComboBox *>(item)) {
        expected.setHeight(std::min(expected.height(), combo->sizeHint().height()));
        // Makes sure the shortening above really took effect, so that the combo box is not
        // compared with its full template height.
        EXPECT_LT(expected.height(), u.ToPixels(c.rect).height()) << c.id;
      }
      EXPECT_EQ(item->geometry(), expected) << c.id;
      EXPECT_EQ(TDialog::ControlId(item), c.id);
    }
    // QWidget::size leaves out the window frame, so the template's 200 x 120 units measure the
    // client area.
    EXPECT_EQ(d.GetHandle()->size(), u.ToPixels(QRect(0, 0, 200, 120)).size());
    EXPECT_EQ(d.GetHandle()->windowTitle(), "Test dialog");
    // The object has taken over the widget made from the template rather than creating a second
    // one, which is why its text below is the template's.
    EXPECT_EQ(edit->GetHandle(), d.GetDlgItem(101));
    EXPECT_EQ(edit->GetText(), "first");
    EXPECT_EQ(qobject_cast<QPushButton *>(d.GetDlgItem(1))->text(), "OK");
    EXPECT_TRUE(qobject_cast<QPushButton *>(d.GetDlgItem(1))->isDefault());
    EXPECT_EQ(list->GetHandle(), d.GetDlgItem(102));
    EXPECT_EQ(d.ChildWithId(101), edit);
    checked = true;
    d.CloseWindow(IDOK);
  });
  EXPECT_EQ(d.Execute(), IDOK);
  EXPECT_TRUE(checked);
  // The run removes the windows but not the objects, so both can still be asked.
  EXPECT_FALSE(d.IsWindow());
  EXPECT_FALSE(edit->IsWindow());
}

TEST(Dialog, BindingAMissingIdIsAnErrorNotACrash) {
  TDialog d(nullptr, 100, &TestModule());
  // This short constructor only binds to an existing control, and template 100 has no 999.
  new TEdit(&d, 999);
  try {
    d.Execute();
    ADD_FAILURE() << "ran with a missing control";
  } catch (const TXOwl &e) {
    EXPECT_NE(std::string(e.what()).find("Control 999 is not in the dialog"), std::string::npos) << e.what();
  }
  // The failed start must not leave a half-made window behind.
  EXPECT_FALSE(d.IsWindow());
}

TEST(Dialog, MissingTemplateIsAnError) {
  TDialog d(nullptr, 4242, &TestModule());
  EXPECT_THROW(d.Execute(), TXOwl);
}

TEST(Dialog, ButtonsAndEscapeEndTheModalRun) {
  // The button to click, or 0 to reject the dialog without one, and the result Execute must
  // return.
  struct Case {
    int button;
    int expected;
  } cases[] = {{IDOK, IDOK}, {IDCANCEL, IDCANCEL}, {0, IDCANCEL}};
  for (const auto &c : cases) {
    TDialog d(nullptr, 100, &TestModule());
    Soon([&] {
      if (c.button) qobject_cast<QPushButton *>(d.GetDlgItem(c.button))->click();
      else d.GetDialogWidget()->reject();  // Escape
    });
    EXPECT_EQ(d.Execute(), c.expected);
  }
}

TEST(Dialog, NotificationsReachTheHandlerOfTheirControl) {
  TDialog d(nullptr, 100, &TestModule());
  auto *list = new TListBox(&d, 102);
  int dbl = 0, sel = 0;
  d.SetNotify(102, LBN_DBLCLK, [&] { ++dbl; });
  d.SetNotify(102, LBN_SELCHANGE, [&] { ++sel; });
  Soon([&] {
    list->AddString("a");
    list->AddString("b");
    // A selection made by the program is reported too, exactly once, and adding the strings
    // reports nothing: sel ends at 1.
    list->SetSelIndex(1);
    emit list->List()->itemDoubleClicked(list->List()->item(1));
    d.Destroy(IDCANCEL);
  });
  d.Execute();
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(dbl, 1);
}

// A drop-down combo box reports the user's typing as CBN_EDITCHANGE and a
// picked entry as CBN_SELCHANGE; text the program sets is no edit.
TEST(Dialog, TypingInAComboBoxReportsAnEditChange) {
  TDialog d(nullptr, 102, &TestModule());
  auto *combo = new TComboBox(&d, 105);
  int edits = 0, picks = 0;
  d.SetNotify(105, CBN_EDITCHANGE, [&] { ++edits; });
  d.SetNotify(105, CBN_SELCHANGE, [&] { ++picks; });
  Soon([&] {
    combo->AddString("a");
    combo->AddString("b");
    combo->SetSelIndex(-1);
    // Whatever clearing the selection reported is dropped, so the later check counts just the one
    // pick.
    picks = 0;
    combo->SetText("set");
    EXPECT_EQ(edits, 0);
    QLineEdit *e = combo->Combo()->lineEdit();
    ASSERT_NE(e, nullptr);
    e->setText("typed");
    // QLineEdit::setText does not emit textEdited, which Qt keeps for the user's edits, so the
    // signal is sent by hand to stand for typing.
    emit e->textEdited(e->text());
    EXPECT_EQ(edits, 1);
    combo->SetSelIndex(1);
    EXPECT_EQ(picks, 1);
    d.Destroy(IDCANCEL);
  });
  d.Execute();
}

TEST(Dialog, AChildTemplateIsAPageInsideItsParent) {
  TWindow host(nullptr);
  host.Attr.W = 400;
  host.Attr.H = 300;
  host.Create();
  auto *page = new TDialog(&host, 101, &TestModule());
  auto *edit = new TEdit(page, 110);
  ASSERT_TRUE(page->Create());
  EXPECT_EQ(page->GetHandle()->parentWidget(), host.GetHandle());
  EXPECT_FALSE(page->GetHandle()->isWindow());
  // For a page the template's origin (4, 30) counts as well: it is the place inside the parent.
  EXPECT_EQ(page->GetHandle()->geometry(), page->GetUnits().ToPixels(QRect(4, 30, 100, 50)));
  EXPECT_EQ(edit->GetText(), "page");
  // The same template without a parent to sit in is refused, again leaving no window.
  TDialog alone(nullptr, 101, &TestModule());
  EXPECT_THROW(alone.Execute(), TXOwl);
  EXPECT_FALSE(alone.IsWindow());
}

// A multi-line edit pastes what the clipboard holds, by key, context menu
// or drop; a clipboard entry that holds no format at all (nothing copied
// yet, or the copying program gone) pastes nothing and leaves the text.
TEST(Dialog, AMultiLineEditPastesNothingFromAnEntryWithoutFormats) {
  TDialog d(nullptr, 100, &TestModule());
  // Given a text and a rectangle, the edit creates its own control, so here 999 need not be in the
  // template.
  auto *notes = new TEdit(&d, 999, "keep", 6, 84, 120, 30, 0, true);
  d.Create();
  d.GetHandle()->show();
  QPlainTextEdit *e = notes->TextEdit();
  ASSERT_NE(e, nullptr);
  e->setFocus();
  // Pasted text goes in at the cursor; at the end, "keep" and " dry" give "keep dry".
  e->moveCursor(QTextCursor::End);
  auto press = [e](int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent k(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(e, &k);
  };
  // The context menu's Paste: whether it is offered, and taking it.
  auto menuPaste = [e] {
    // Qt hands the standard menu over to the caller, who must delete it.
    std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
    for (QAction *a : menu->actions())
      if (a->objectName() == "edit-paste") {
        // Read before triggering, since the paste itself could change the state. Triggering a
        // disabled action does nothing, so the text stays as it is in that case.
        const bool enabled = a->isEnabled();
        a->trigger();
        return enabled;
      }
    ADD_FAILURE() << "no Paste in the context menu";
    return false;
  };
  // A drag that enters the field and is dropped at its top left; whether
  // the field took it.
  auto drop = [e](const QMimeData *data) {
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Drag events go to the viewport, the widget inside the scroll area that receives them, and
    // the enter has to come before the drop.
    QApplication::sendEvent(e->viewport(), &enter);
    QDropEvent event(QPointF(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(e->viewport(), &event);
    return enter.isAccepted() && event.isAccepted();
  };
  QClipboard *clipboard = QApplication::clipboard();

  // The clipboard takes ownership of this object, whereas the data passed to drop stays with the
  // test and can live on the stack.
  clipboard->setMimeData(new QMimeData);
  press(Qt::Key_V, Qt::ControlModifier);
  press(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_FALSE(menuPaste());
  QMimeData empty;
  EXPECT_FALSE(drop(&empty));
  EXPECT_EQ(notes->GetText(), "keep");
  clipboard->clear();
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_FALSE(menuPaste());
  EXPECT_EQ(notes->GetText(), "keep");

  clipboard->setText(" dry");
  press(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(notes->GetText(), "keep dry");
  EXPECT_TRUE(menuPaste());
  EXPECT_EQ(notes->GetText(), "keep dry dry");
  QMimeData text;
  text.setText("Now ");
  e->moveCursor(QTextCursor::Start);
  EXPECT_TRUE(drop(&text));
  EXPECT_EQ(notes->GetText(), "Now keep dry dry");
  d.Destroy(IDCANCEL);
}
