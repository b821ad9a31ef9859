/*
 * Drives the dialog class through its dressing of standard buttons, tooltip requests, centring,
 * message boxes, ranges of controls, and the OK, Defaults and Help buttons. Most tests build a
 * Dialog from a numbered template of the test module and hand it to RunWith, which queues the
 * checks and then executes the dialog, so that they run against live controls. A FakePrompter
 * records message boxes, beeps and opened addresses, and has to exist before the action whose
 * traces a test reads. Refusing overrides the dialog's hooks to count calls and to make a save
 * fail on demand.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

#include <QFile>
#include <QTemporaryDir>

#include "application.h"
#include "qvnapp.h"
#include "basedlg.h"
#include "controls.h"
#include "qvndll.h"
#include "ui_support.h"
#include "uitest.h"

namespace {

// Runs a dialog and calls check while it is open.
int RunWith(TDialog &d, std::function<void()> check) {
  // Queued before Execute, which returns only when the dialog has ended; a check placed after it
  // would find no window.
  Soon([&d, check] {
    check();
    // A check may have closed the dialog itself, as a successful OK does, and that result must
    // stand. A failed ASSERT leaves only check, so an open dialog is still destroyed here and
    // Execute can return.
    if (d.IsWindow()) d.Destroy(IDCANCEL);
  });
  return d.Execute();
}

// Matches by window handle, so an id whose control has no TGlyphButton behind it gives null, which
// the first test uses as the answer for control 200.
TGlyphButton *GlyphOf(Dialog &d, int id) {
  for (TWindow *c : d.GetChildren())
    if (auto *g = dynamic_cast<TGlyphButton *>(c); g && g->GetHandle() == d.GetDlgItem(id)) return g;
  return nullptr;
}

// One common pixel format makes the comparison depend on the pixels, not on how each pixmap stores
// them.
QImage Image(const QPixmap &p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

TEST(UiDialog, StandardButtonsGetTheirGlyphPairsAndTooltips) {
  FakePrompter prompter;
  Dialog d(nullptr, 10, UiTestDLL::Instance());
  // The two numbers are bitmap resources in QVNDLL, for the normal and the disabled picture. An
  // empty tip means that the button gets a glyph but no tooltip.
  struct Row {
    int id, glyph, disabled;
    const char *tip;
  } rows[] = {
      {1, 1001, 1002, "Click here to confirm the information entered and close the dialogue box"},
      {2, 1004, 1005, "Click here to discard the information entered and close the dialogue box"},
      {10, 1013, 1014, "Defaults"},
      {9, 1007, 1008, "Click here to display context-sensitive help for this dialogue box"},
      {6, 1001, 1002, "Click here to answer yes the question being asked"},
      {7, 1010, 1011, "Click here to answer no the question being asked"},
      {8, 1001, 1002, ""},
      {11, 1016, 1017, "Click here to find the specified item or items"},
      {13, 1019, 1020, "Perform the operation specified"},
  };
  RunWith(d, [&] {
    ASSERT_TRUE(d.GetTooltip()->IsActive());
    for (const Row &r : rows) {
      TGlyphButton *g = GlyphOf(d, r.id);
      ASSERT_TRUE(g) << r.id;
      QPixmap up = LoadBitmapResource(*QVNDLL::Instance(), r.glyph);
      QPixmap off = LoadBitmapResource(*QVNDLL::Instance(), r.disabled);
      EXPECT_EQ(up.size(), QSize(20, 20));
      EXPECT_EQ(Image(g->GetGlyph(TGlyphButton::GlyphUp)), Image(up)) << r.id;
      EXPECT_EQ(Image(g->GetGlyph(TGlyphButton::GlyphDisabled)), Image(off)) << r.id;
      EXPECT_FALSE(qobject_cast<QAbstractButton *>(d.GetDlgItem(r.id))->icon().isNull());
      // For button 8 the tip is empty, so r.tip[0] != 0 is false and no tool may be registered,
      // while TextFor must still answer an empty text.
      EXPECT_EQ(d.GetTooltip()->HasTool(d.GetDlgItem(r.id)), r.tip[0] != 0) << r.id;
      EXPECT_EQ(d.GetTooltip()->TextFor(d.GetDlgItem(r.id)), r.tip) << r.id;
    }
    // Controls that are no standard button get neither.
    EXPECT_FALSE(d.GetTooltip()->HasTool(d.GetDlgItem(200)));
    EXPECT_EQ(GlyphOf(d, 200), nullptr);
  });
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST(UiDialog, OnlyTheButtonsOfTheTemplateAreDressed) {
  Dialog d(nullptr, 11, UiTestDLL::Instance());
  RunWith(d, [&] {
    EXPECT_EQ(d.GetTooltip()->GetToolCount(), 2);
    int glyphs = 0;
    // Each comparison adds 1 for a glyph button and 0 for another child, so the sum is their
    // number.
    for (TWindow *c : d.GetChildren()) glyphs += dynamic_cast<TGlyphButton *>(c) != nullptr;
    EXPECT_EQ(glyphs, 2);
  });
}

TEST(UiDialog, ATooltipRequestByHandleIsAnsweredAsOneById) {
  Dialog d(nullptr, 11, UiTestDLL::Instance());
  RunWith(d, [&] {
    TTooltipText byHandle, byId;
    byHandle.code = byId.code = TTN_NEEDTEXT;
    // The id field carries the control's window handle here. EvNotify has to find the control's id
    // from it and rewrite the request in place, which the checks on idFrom and hwndFrom below
    // confirm.
    byHandle.idFrom = reinterpret_cast<std::uintptr_t>(d.GetDlgItem(IDOK));
    byId.idFrom = IDOK;
    EXPECT_TRUE(d.EvNotify(0, byHandle));
    EXPECT_TRUE(d.EvNotify(0, byId));
    EXPECT_EQ(byHandle.text, QVNDLL::Instance()->LoadString(1));
    EXPECT_EQ(byHandle.text, byId.text);
    EXPECT_EQ(byHandle.idFrom, static_cast<std::uintptr_t>(IDOK));
    EXPECT_EQ(byHandle.hwndFrom, nullptr);
    // A handle that is no control of the dialog is not taken for one.
    TTooltipText stranger;
    stranger.code = TTN_NEEDTEXT;
    // The address of a local object is a non-null number that cannot be a control's handle.
    stranger.idFrom = reinterpret_cast<std::uintptr_t>(&stranger);
    EXPECT_FALSE(d.EvNotify(0, stranger));
  });
}

TEST(UiDialog, CentresOnTheScreenEvenWhenLargerThanIt) {
  for (int id : {11, 12}) {
    Dialog d(nullptr, id, UiTestDLL::Instance());
    RunWith(d, [&] {
      QRect screen = d.GetHandle()->screen()->geometry();
      QRect frame = d.GetHandle()->frameGeometry();
      // Both halves are cut to whole pixels separately. With a screen 800 wide and a frame 301
      // wide this gives 400 - 150 = 250, whereas halving the difference would give 249.
      EXPECT_EQ(frame.x(), screen.x() + screen.width() / 2 - frame.width() / 2) << id;
      EXPECT_EQ(frame.y(), screen.y() + screen.height() / 2 - frame.height() / 2) << id;
      if (id == 12) {
        EXPECT_GT(frame.width(), screen.width());
        // The larger dialog hangs over on both sides: 800 / 2 - 1000 / 2 would be -100, and it
        // must not be pushed back to 0.
        EXPECT_LT(frame.x(), 0);
      }
    });
  }
}

TEST(UiDialog, MessageBoxesCaptionBeepAndStrings) {
  FakePrompter p;
  // The application supplies the caption for boxes called with a null one, so it has to be alive
  // while they are shown.
  TApplication app("Test Program", UiTestDLL::Instance());
  Dialog d(nullptr, 11, UiTestDLL::Instance());
  RunWith(d, [&] {
    d.MessageBox("plain", nullptr, MB_OK);
    d.MessageBox("captioned", "Mine", MB_YESNO);
    d.WarningBox("careful", nullptr, MB_OK);
    d.ErrorBox("wrong", nullptr, MB_OK | MB_ICONHAND);
    d.WarningBox(7u, nullptr, MB_OK);
  });
  ASSERT_EQ(p.boxes.size(), 5u);
  EXPECT_EQ(p.boxes[0].caption, "Test Program");
  EXPECT_EQ(p.boxes[1].caption, "Mine");
  EXPECT_EQ(p.boxes[1].type, MB_YESNO);
  EXPECT_EQ(p.boxes[2].type, MB_OK);  // no icon added
  EXPECT_EQ(p.boxes[3].type, MB_OK | MB_ICONHAND);
  // The string of the application's module, not corelib's string 7.
  EXPECT_EQ(p.boxes[4].text, "No from the test program");
  // Five boxes but three beeps: the two plain MessageBox calls are silent, and the beep follows
  // the kind of box even where its type has no icon.
  EXPECT_EQ(p.beeps, (std::vector<unsigned>{MB_ICONEXCLAMATION, MB_ICONHAND, MB_ICONEXCLAMATION}));
}

TEST(UiDialog, EnableCtlsCoversTheRangeOfIds) {
  Dialog d(nullptr, 10, UiTestDLL::Instance());
  for (int id : {200, 201, 202}) new TEdit(&d, id);
  RunWith(d, [&] {
    // The second argument is a count, not a last id: 200 with 3 covers 200, 201 and 202.
    d.EnableCtls(200, 3, false);
    for (int id : {200, 201, 202}) EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
    EXPECT_TRUE(d.GetDlgItem(1)->isEnabled());
    d.EnableCtls(201, 1, true);
    EXPECT_TRUE(d.GetDlgItem(201)->isEnabled());
  });
}

namespace {
class Refusing : public Dialog {
 public:
  Refusing() : Dialog(nullptr, 10, UiTestDLL::Instance()) {}
  void SaveData() override {
    // Counted before the throw, so refused attempts are included in saves.
    ++saves;
    if (refuse) throw TXOwl("The depth must be positive");
  }
  void LoadDefaults() override { ++defaults; }
  // Seen again in the help test as the ending #context-3.
  unsigned GetHelpTopic() const override { return 3; }
  int saves = 0, defaults = 0;
  bool refuse = true;
};
}  // namespace

TEST(UiDialog, SaveDataThatThrowsKeepsTheDialogOpenWithOneMessage) {
  FakePrompter p;
  Refusing d;
  int result = RunWith(d, [&] {
    // OK pressed: the message once, the dialog still open.
    qobject_cast<QAbstractButton *>(d.GetDlgItem(IDOK))->click();
    EXPECT_EQ(d.saves, 1);
    ASSERT_EQ(p.boxes.size(), 1u);
    EXPECT_EQ(p.boxes[0].text, "The depth must be positive");
    EXPECT_EQ(p.boxes[0].type, MB_OK);
    EXPECT_TRUE(d.IsWindow());
    // Called directly, the exception reaches the caller unchanged.
    EXPECT_THROW(d.CloseWindow(IDOK), TXOwl);
    EXPECT_TRUE(d.IsWindow());
    // Defaults calls its hook.
    qobject_cast<QAbstractButton *>(d.GetDlgItem(10))->click();
    EXPECT_EQ(d.defaults, 1);
    // From here SaveData succeeds, so the next click closes the dialog with IDOK and RunWith finds
    // no window left to cancel.
    d.refuse = false;
    qobject_cast<QAbstractButton *>(d.GetDlgItem(IDOK))->click();
  });
  EXPECT_EQ(result, IDOK);
  // The refused click, the direct CloseWindow and the last click make three.
  EXPECT_EQ(d.saves, 3);
}

TEST(UiDialog, HelpOpensTheTopicOrSaysThatThereIsNoHelp) {
  FakePrompter p;
  Refusing d;
  d.refuse = false;
  RunWith(d, [&] { qobject_cast<QAbstractButton *>(d.GetDlgItem(IDHELP))->click(); });
  // Without an application that has a help file the user is told so.
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_TRUE(p.urls.empty());
}

TEST(UiDialog, HelpOpensTheApplicationsHelpFileAtTheDialogsTopic) {
  FakePrompter p;
  QTemporaryDir dir;
  // Set before the application is constructed and removed only after the inner block has destroyed
  // it.
  qputenv("BASTRA_SETTINGS", dir.filePath("settings.ini").toLocal8Bit());
  // An empty file is enough, since only its presence beside the .hlp name matters: the help file
  // is set as bastra2.hlp, and the address opened is that of bastra2.html.
  QFile help(dir.filePath("bastra2.html"));
  ASSERT_TRUE(help.open(QIODevice::WriteOnly));
  help.close();
  {
    QVNApplication app("Bastra 2.5", "QZD", "QZT", "mfu.ini", "SOFTWARE\\Quorvane\\Bastra\\2.5", "bastra2.hlp",
                       UiTestDLL::Instance());
    app.SetHelpFile(dir.filePath("bastra2.hlp").toStdString());
    Dialog plain(nullptr, 10, UiTestDLL::Instance());
    RunWith(plain, [&] { qobject_cast<QAbstractButton *>(plain.GetDlgItem(IDHELP))->click(); });
    Refusing topic3;
    topic3.refuse = false;
    RunWith(topic3, [&] { qobject_cast<QAbstractButton *>(topic3.GetDlgItem(IDHELP))->click(); });
  }
  qunsetenv("BASTRA_SETTINGS");
  std::string url = FileUrl(dir.filePath("bastra2.html").toStdString());
  // The plain dialog asks for topic 0 and Refusing for topic 3, in the order of the clicks.
  EXPECT_EQ(p.urls, (std::vector<std::string>{url + "#context-0", url + "#context-3"}));
  EXPECT_TRUE(p.boxes.empty());
}
