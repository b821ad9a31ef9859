/*
 * Runs a Factory's modal selection dialog as a user would, and sends engineering objects through
 * the clipboard and drag data. CreateObject does not return while the dialog is open, so a test
 * queues its user actions with WhenOpen first and makes the call afterwards; the queued action
 * then finds the dialog as the active modal widget. What comes back is judged by type text, name
 * and depth, and refusals by the message boxes gathered in the fixture's prompter. Live object
 * counts, taken before the prototypes exist, show who frees what.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "clipboard.h"
#include "factorydlg.h"
#include "objtransfer.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "registry.h"
#include "regvalue.h"
#include "test_objects.h"
#include "ui_support.h"
#include "uitest.h"

namespace {

const char *const kKey = "SOFTWARE\\Quorvane\\Bastra\\2.5";

// A probe whose type text and depth the test chooses.
class Kind : public Probe {
 public:
  Kind(const std::string &type, int index, double depth) : Probe("proto", Length(depth)), type_(type), index_(index) {}
  // Copies type_ and index_ along with the Probe part, which is how a created object can still
  // report "Clay probe".
  EngineeringObject *Clone() const override { return new Kind(*this); }
  std::string Type() const override { return type_; }
  int TypeIndex() const override { return index_; }

 private:
  std::string type_;
  int index_;
};

class ProbeFactory : public Factory {
 public:
  explicit ProbeFactory(std::vector<Kind *> kinds) : Factory("Probes") {
    // The factory takes ownership of the raw pointers.
    // ARejectedRegistryValueThrowsAndLeavesNothing depends on it: the live count is back at its
    // start once the factory is gone.
    for (Kind *k : kinds) AddPrototype(k);
  }
  TBitmap *CreateBitmap() const override { return new TBitmap(20, 20); }
  // Twice as wide as high: two 20-pixel pictures side by side, for type indices 0 and 1. The
  // height of 20 is also the item height the list box reports.
  TBitmap *CreateIconStrip() const override { return new TBitmap(40, 20); }
  // A null pointer gives false here, while EngObjFactory answers true for null.
  bool Contains(const EngineeringObject *o) const override { return dynamic_cast<const Probe *>(o); }
};

struct App : QVNApplication {
  App() : QVNApplication("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp", UiTestDLL::Instance()) {}
};

// What the user does with the selection dialog once it is open.
void WhenOpen(std::function<void(Factory::SelectionDlg &)> act) {
  // The closure holds its own copy of act, since it runs after WhenOpen has returned. A failed
  // ASSERT inside it leaves the closure and not the test, so the caller's checks still run.
  Soon([act] {
    auto *d = dynamic_cast<Factory::SelectionDlg *>(TWindow::FromWidget(QApplication::activeModalWidget()));
    ASSERT_TRUE(d);
    act(*d);
    // Actions that press a button have closed the dialog already. If one left it open, for
    // instance after a failed ASSERT, this ends the modal loop so that CreateObject can return.
    if (d->IsWindow()) d->Destroy(IDCANCEL);
  });
}

void Click(Factory::SelectionDlg &d, int id) { qobject_cast<QPushButton *>(d.GetDlgItem(id))->click(); }

struct UiFactory : ::testing::Test {
  // Set before the test body runs, so that it is in place when an App or a TRegKey is made. The
  // file lies in a temporary directory that goes away with the fixture.
  void SetUp() override { qputenv("BASTRA_SETTINGS", dir.filePath("settings.ini").toLocal8Bit()); }
  void TearDown() override { qunsetenv("BASTRA_SETTINGS"); }
  QTemporaryDir dir;
  // Message boxes land in boxes in place of waiting for a user, so a test can compare their text
  // and type.
  FakePrompter prompter;
};

}  // namespace

TEST_F(UiFactory, OkClonesTheChosenTypeUnderTheNextFreeNameWithItsDefaults) {
  App app;
  {
    // Uses the same key that App hands to QVNApplication, plus the class name. The block closes
    // the key before the dialog starts.
    TRegKey key(TRegRoot::LocalMachine, std::string(kKey) + "\\Probe");
    RegQuantity<Length>(key, "Depth", Probe::def_depth).Set(Length(4.0));
  }
  // The prototype depths 1 and 2 both differ from the stored 4.0, so the depth of the new object
  // shows which source was used.
  ProbeFactory f({new Kind("Sand probe", 0, 1), new Kind("Clay probe", 1, 2)});
  // Numbers 1 and 3 are taken, which leaves a gap. The lowest free number is 2, whereas the object
  // count plus one would give 3 and collide, and the highest plus one would give 4.
  Probe one("Probe 1"), three("Probe 3");
  std::list<EngineeringObject *> doc{&one, &three};
  WhenOpen([](Factory::SelectionDlg &d) {
    EXPECT_EQ(d.GetHandle()->windowTitle(), "Create Probes");
    ASSERT_EQ(d.ListBox()->GetCount(), 2);
    EXPECT_EQ(d.ListBox()->GetItemText(1), "Clay probe");
    EXPECT_EQ(d.ListBox()->GetData(1)->pictureIndex, 1);
    // The first entry is selected from the start, so the tests below can press OK without choosing
    // anything.
    EXPECT_EQ(d.ListBox()->GetSelIndex(), 0);
    EXPECT_EQ(d.ListBox()->ItemHeight(), 20);  // the icon strip's height
    EXPECT_EQ(d.GetHelpTopic(), 3u);
    d.ListBox()->SetSelIndex(1);
    Click(d, IDOK);
  });
  std::unique_ptr<EngineeringObject> made(f.CreateObject(nullptr, doc));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->Type(), "Clay probe");
  EXPECT_EQ(made->Name(), "Probe 2");  // free among the document's objects
  EXPECT_EQ(static_cast<Probe *>(made.get())->Depth(), Length(4.0));  // the class default
  EXPECT_TRUE(prompter.boxes.empty());
}

TEST_F(UiFactory, CancelDoubleClickAndTwoPrototypesOfOneType) {
  const int before = Live::Objects();
  // The entries share one type text and differ in depth, so a depth of 1 or 2 in the result tells
  // which prototype was cloned.
  ProbeFactory f({new Kind("Same", 0, 1), new Kind("Same", 1, 2)});
  std::list<EngineeringObject *> doc;
  WhenOpen([](Factory::SelectionDlg &d) { Click(d, IDCANCEL); });
  EXPECT_EQ(f.CreateObject(nullptr, doc), nullptr);
  WhenOpen([](Factory::SelectionDlg &d) {
    d.ListBox()->SetSelIndex(1);
    // Emits the list widget's own signal in place of a mouse event, so no item geometry is needed.
    // The double click has to finish the dialog as OK does, without a button press.
    emit d.ListBox()->List()->itemDoubleClicked(d.ListBox()->List()->item(1));
  });
  std::unique_ptr<EngineeringObject> made(f.CreateObject(nullptr, doc));
  ASSERT_TRUE(made);
  // The first prototype of that type text, whichever entry was chosen.
  EXPECT_EQ(static_cast<Probe *>(made.get())->Depth(), Length(1.0));
  EXPECT_EQ(made->Name(), "Probe 1");
  made.reset();
  EXPECT_EQ(Live::Objects(), before + 2);  // only the prototypes are left
}

TEST_F(UiFactory, NothingToCreateGivesMessage71) {
  std::string longType(63, 't');
  struct Case {
    std::vector<Kind *> kinds;
  };
  // Two ways to end without an object: no prototype at all, and one whose type text is 63
  // characters long. Either way OK is pressed and one message box follows.
  std::vector<std::vector<Kind *>> cases = {{}, {new Kind(longType, 0, 1)}};
  for (auto &kinds : cases) {
    // The prompter lives for the whole test, so without this the second round would count two
    // boxes.
    prompter.boxes.clear();
    ProbeFactory f(kinds);
    std::list<EngineeringObject *> doc;
    WhenOpen([](Factory::SelectionDlg &d) { Click(d, IDOK); });
    EXPECT_EQ(f.CreateObject(nullptr, doc), nullptr);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "Failed to create the selected object");
    EXPECT_EQ(prompter.boxes[0].type, MB_OK);
  }
}

TEST_F(UiFactory, ARejectedRegistryValueThrowsAndLeavesNothing) {
  App app;
  {
    TRegKey key(TRegRoot::LocalMachine, std::string(kKey) + "\\Probe");
    // Storing the negative depth succeeds; the refusal comes later, when CreateObject applies the
    // defaults.
    RegQuantity<Length>(key, "Depth", Probe::def_depth).Set(Length(-3.0));
  }
  const int before = Live::Objects();
  {
    // The inner block destroys the factory before the count is compared. Anything CreateObject had
    // made before it threw must be freed by then as well.
    ProbeFactory f({new Kind("Sand probe", 0, 1)});
    std::list<EngineeringObject *> doc;
    WhenOpen([](Factory::SelectionDlg &d) { Click(d, IDOK); });
    EXPECT_THROW(f.CreateObject(nullptr, doc), InvalidInput);
  }
  EXPECT_EQ(Live::Objects(), before);
}

TEST_F(UiFactory, AllObjectsCreatesNothing) {
  EngObjFactory f;
  EXPECT_EQ(f.Name(), "All Objects");
  EXPECT_TRUE(f.Contains(nullptr));
  EXPECT_TRUE(f.Prototypes().empty());
  std::unique_ptr<TBitmap> b(f.CreateBitmap()), s(f.CreateIconStrip());
  EXPECT_EQ(b->Size(), TSize(20, 20));
  EXPECT_EQ(s->Size(), TSize(20, 20));
  std::list<EngineeringObject *> doc;
  // No WhenOpen is queued here: this factory must answer with a message at once, because nobody
  // would close a dialog.
  EXPECT_EQ(f.CreateObject(nullptr, doc), nullptr);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_EQ(prompter.boxes[0].text, "You need to choose a specific object type to create");
  EXPECT_EQ(prompter.boxes[0].type, MB_ICONINFORMATION);
}

TEST(UiObjectTransfer, AnObjectTravelsThroughTheClipboardAndDragData) {
  EXPECT_EQ(TClipboard::RegisterClipboardFormat(EngineeringObject::ClipboardFormatName()),
            EngineeringObject::ClipboardFormat());
  Probe p("Probe 7", Length(2.25));
  p.SetNotes("near the crest");
  ObjectTransfer::CopyToClipboard(p);
  EXPECT_TRUE(ObjectTransfer::ClipboardHasObject());
  auto back = ObjectTransfer::PasteFromClipboard();
  ASSERT_TRUE(back);
  auto *probe = dynamic_cast<Probe *>(back.get());
  ASSERT_TRUE(probe);
  EXPECT_EQ(probe->Name(), "Probe 7");
  EXPECT_EQ(probe->Notes(), "near the crest");
  EXPECT_EQ(probe->Depth(), Length(2.25));
  // Rendered on request from a copy taken when it was put there.
  ObjectTransfer::CopyToClipboardDelayed(p);
  p.SetName("renamed");
  EXPECT_EQ(ObjectTransfer::PasteFromClipboard()->Name(), "Probe 7");
  // Taken after the rename, so the drag data says "renamed" while the clipboard still holds "Probe
  // 7". The caller owns the returned QMimeData.
  std::unique_ptr<QMimeData> drag(ObjectTransfer::MakeMimeData(p));
  EXPECT_TRUE(ObjectTransfer::HasObject(drag.get()));
  EXPECT_EQ(ObjectTransfer::FromMimeData(drag.get())->Name(), "renamed");
  // Nothing there: null, not an error.
  TClipboard::Clear();
  EXPECT_FALSE(ObjectTransfer::ClipboardHasObject());
  EXPECT_EQ(ObjectTransfer::PasteFromClipboard(), nullptr);
  QMimeData none;
  EXPECT_EQ(ObjectTransfer::FromMimeData(&none), nullptr);
  // A damaged block is an error with a message, never a crash.
  TClipboard::SetData(EngineeringObject::ClipboardFormatName(), "not a stream");
  EXPECT_ANY_THROW(ObjectTransfer::PasteFromClipboard());
}

TEST(UiObjectTransfer, DragCursorsAreCorelibsOwn) {
  Probe p("Probe 1");
  for (const ResourceCursor &c : {p.GetDropCursor(), p.GetCopyCursor(), p.GetNoDropCursor()}) {
    QCursor cursor = ObjectTransfer::LoadCursor(c);
    // BitmapCursor means that a picture was loaded; Qt's standard cursors, such as the arrow,
    // report a shape of their own.
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << c.id;
    EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << c.id;
  }
  EXPECT_EQ(ObjectTransfer::LoadCursor(p.GetNoDropCursor()).hotSpot(), QPoint(9, 9));
  EXPECT_EQ(ObjectTransfer::LoadCursor(p.GetDropCursor()).hotSpot(), QPoint(1, 1));
}
