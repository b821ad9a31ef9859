// The stockyard view: selection of family and object, the enablers and
// numbered commands, the clipboard, objects from outside, Save As and the
// drag protocol of the objects pane.
#include "stockyard_test.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "clipboard.h"
#include "menu.h"
#include "splitter.h"
#include "objtransfer.h"
#include "querymsg.h"
#include "uiconst.h"

namespace {
// Registration happens during static initialization, before any test runs, so that streams naming
// "YardObject" can be turned back into objects.
TStreamableClass regYard("YardObject", &YardObject::Build);

// Gives the bytes of an object in the form that EvCopyData, TransferBlock and the clipboard format
// are fed with in the tests below.
std::string Stream(const EngineeringObject &o) { return o.StreamToSharedMemory()->Bytes(); }
}  // namespace

// ---- selection

TEST_F(StockyardTest, AnEmptyDocumentSelectsNothingAndListsEveryFamily) {
  Show();
  EXPECT_EQ(yard->GetSelObject(), nullptr);
  EXPECT_EQ(yard->GetSelType(), nullptr);
  // Show without an argument sets up six families, index 0 to 5. Family 0 holds every object
  // together, and the tests address the others by their index.
  EXPECT_EQ(yard->GetTypesPane()->GetCount(), 6);
  EXPECT_EQ(yard->GetObjectsPane()->GetCount(), 0);
  EXPECT_EQ(yard->GetPropertiesPane()->GetCount(), 0);
  // A document not yet kept in a file is "Untitled".
  ASSERT_TRUE(doc.GetTitle().empty());
  EXPECT_EQ(yard->GetCaption(), "Stockyard: Untitled");
}

TEST_F(StockyardTest, SelectingAnObjectMovesTheFamilyToTheLastThatContainsIt) {
  TestScenario *stage = AddStage("Stage 1");
  YardObject *layer = AddObject("Layer 1", "Layer");
  YardObject *sand = AddObject("Sand", "Soil");
  AddObject("Clay", "Soil");
  Show();
  // Set-up selects the first object; its last family is the stages.
  EXPECT_EQ(yard->GetSelObject(), stage);
  EXPECT_EQ(yard->GetSelType(), Family(1));

  struct Case {
    const char *what;
    const EngineeringObject *object;
    int family;
    std::vector<std::string> shown;
    std::string firstLine;
  };
  // The cases run on one view, each starting from the selection the case before left. Sand belongs
  // to families 2 and 5, so selecting it has to show 5.
  for (const Case &c : {Case{"another family", layer, 3, {"Layer 1"}, "Name = Layer 1"},
                        // soils are in the soils' and the grounds' families; the later wins
                        Case{"two families", sand, 5, {"Sand", "Clay"}, "Name = Sand"},
                        Case{"back to a stage", stage, 1, {"Stage 1"}, "Notes = "}}) {
    yard->SetSelObject(c.object);
    EXPECT_EQ(yard->GetSelObject(), c.object) << c.what;
    EXPECT_EQ(yard->GetSelType(), Family(c.family)) << c.what;
    EXPECT_EQ(yard->GetTypesPane()->GetSelIndex(), c.family) << c.what;
    EXPECT_EQ(ShownNames(), c.shown) << c.what;
    EXPECT_EQ(yard->GetObjectsPane()->GetSelIndex(), 0) << c.what;
    EXPECT_EQ(yard->GetPropertiesPane()->GetItemText(0), c.firstLine) << c.what;
  }
}

TEST_F(StockyardTest, ChoosingAFamilyInTheTypesPane) {
  AddObject("Sand", "Soil");
  YardObject *clay = AddObject("Clay", "Soil");
  Show();
  yard->SetSelObject(clay);
  ASSERT_EQ(yard->GetSelType(), Family(5));

  // The same family again changes nothing: the object stays selected.
  yard->GetTypesPane()->SetSelIndex(5);
  // The handler works from the line chosen in the pane, so the line has to be set before it is
  // called.
  yard->EvTypeChange();
  EXPECT_EQ(yard->GetSelObject(), clay);

  // Another family selects its first object, or none.
  yard->GetTypesPane()->SetSelIndex(2);
  yard->EvTypeChange();
  EXPECT_EQ(yard->GetSelType(), Family(2));
  // Clay is in family 2 as well, yet the change of family does not keep it: the selection goes to
  // the first object, Sand.
  EXPECT_EQ(yard->GetSelObject()->Name(), "Sand");
  yard->GetTypesPane()->SetSelIndex(3);
  yard->EvTypeChange();
  EXPECT_EQ(yard->GetSelType(), Family(3));
  EXPECT_EQ(yard->GetSelObject(), nullptr);
  EXPECT_EQ(yard->GetPropertiesPane()->GetCount(), 0);
}

TEST_F(StockyardTest, DeletingAnObjectSelectsTheOneNowAtItsLine) {
  YardObject *a = AddObject("A", "Layer");
  AddObject("B", "Layer");
  YardObject *c = AddObject("C", "Layer");
  YardObject *only = AddObject("Only", "Borehole");
  Show();
  // Deleting asks for confirmation. The answer stays in force for the three deletions of this
  // test.
  prompter.answer = IDYES;

  yard->SetSelObject(a);
  // From here on the pointer a dangles, as c and only do after their own deletions; the checks
  // therefore look at names or at the new selection.
  yard->RouteCommand(Stockyard::CM_EDITDELETE);
  EXPECT_EQ(yard->GetSelObject()->Name(), "B") << "the next object moved up to the line";
  yard->SetSelObject(c);
  yard->RouteCommand(Stockyard::CM_EDITDELETE);
  EXPECT_EQ(yard->GetSelObject()->Name(), "B") << "the last deleted: the new last";
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"B"});

  yard->SetSelObject(only);
  yard->RouteCommand(Stockyard::CM_EDITDELETE);
  EXPECT_EQ(yard->GetSelObject(), nullptr);
  EXPECT_TRUE(ShownNames().empty());
  // An emptied family stays shown; the view does not jump to another family that still has
  // objects.
  EXPECT_EQ(yard->GetSelType(), Family(4));
}

// ---- enablers and numbered commands

TEST_F(StockyardTest, EnablersFollowTheSelectedObject) {
  TestScenario *stage = AddStage("Stage 1");
  YardObject *layer = AddObject("Layer 1", "Layer");
  YardObject *hole = AddObject("BH 1", "Borehole");
  YardObject *sand = AddObject("Sand", "Soil");
  Show();
  struct Case {
    const EngineeringObject *object;
    bool copy, cut;
  };
  // Cut does not require copy: a layer and a borehole can be cut although they cannot be copied,
  // and cutting then only deletes. A stage allows neither, but can still be deleted.
  for (const Case &c : {Case{stage, false, false}, Case{layer, false, true}, Case{hole, false, true},
                        Case{sand, true, true}}) {
    yard->SetSelObject(c.object);
    EXPECT_EQ(Enabled(Stockyard::CM_EDITCOPY).enabled, c.copy) << c.object->Name();
    EXPECT_EQ(Enabled(Stockyard::CM_EDITCUT).enabled, c.cut) << c.object->Name();
    EXPECT_TRUE(Enabled(Stockyard::CM_EDITDELETE).enabled) << c.object->Name();
    // Opening the workbook is offered for the stage alone, being the only scenario among the four
    // objects.
    EXPECT_EQ(Enabled(Stockyard::CM_WINDOWOPENCURRENTWORKBOOK).enabled, c.object == stage) << c.object->Name();
  }
  CommandState props = Enabled(Stockyard::CM_PROPERTIESSELECTEDOBJECT);
  EXPECT_TRUE(props.enabled);
  // String 1210 "Properties of ", a blank, the name.
  EXPECT_EQ(props.text, "Properties of  Sand...");

  // Showing a family selects no object.
  yard->SetSelType(Family(3));
  ASSERT_EQ(yard->GetSelObject(), nullptr);
  props = Enabled(Stockyard::CM_PROPERTIESSELECTEDOBJECT);
  EXPECT_FALSE(props.enabled);
  // Without an object the name and the blank before it drop out, leaving the one blank that the
  // string itself ends with.
  EXPECT_EQ(props.text, "Properties of ...");
  for (int id : {Stockyard::CM_EDITCOPY, Stockyard::CM_EDITCUT, Stockyard::CM_EDITDELETE,
                 Stockyard::CM_EDITDUPLICATE, Stockyard::CM_SAVEOBJECTAS, Stockyard::CM_EDITMOVEUP})
    EXPECT_FALSE(Enabled(id).enabled) << id;
}

TEST_F(StockyardTest, MoveUpAndDownStayWithinTheShownFamily) {
  AddObject("L1", "Layer");
  YardObject *s1 = AddObject("S1", "Soil");
  AddObject("L2", "Layer");
  YardObject *s2 = AddObject("S2", "Soil");
  Show();
  yard->SetSelObject(s1);
  // S1 is the first soil though a layer precedes it in the document.
  EXPECT_FALSE(Enabled(Stockyard::CM_EDITMOVEUP).enabled);
  EXPECT_TRUE(Enabled(Stockyard::CM_EDITMOVEDOWN).enabled);
  yard->RouteCommand(Stockyard::CM_EDITMOVEDOWN);
  // The move exchanges S1 with the next object of the shown family, S2, and not with its neighbour
  // in the document, L2.
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"S2", "S1"}));
  EXPECT_EQ(yard->GetSelObject(), s1);
  std::vector<std::string> order;
  for (const EngineeringObject *o : doc.Objects()) order.push_back(o->Name());
  // Counting from 0, the soils stood at places 1 and 3 and have swapped them; L1 and L2 are still
  // at 0 and 2.
  EXPECT_EQ(order, (std::vector<std::string>{"L1", "S2", "L2", "S1"})) << "the layers keep their places";
  EXPECT_FALSE(Enabled(Stockyard::CM_EDITMOVEDOWN).enabled);
  yard->SetSelObject(s2);
  EXPECT_FALSE(Enabled(Stockyard::CM_EDITMOVEUP).enabled);
}

TEST_F(StockyardTest, NumberedCommandsReachEveryFamilyThatExists) {
  // Fifty families, index 0 to 49, so that the highest command numbers have a family to reach.
  Show(50);
  EXPECT_FALSE(Enabled(Stockyard::CM_CREATEFIRST).enabled) << "16301: every object together";

  EXPECT_TRUE(Enabled(16250).enabled);
  yard->RouteCommand(16250);
  // The number minus the first of its range is the family's index: 16250 - 16201 = 49 here, and
  // 16350 - 16301 = 49 for the create command below.
  EXPECT_EQ(yard->GetSelType(), Family(49));
  EXPECT_EQ(Enabled(16250).check, 1);
  EXPECT_EQ(Enabled(16249).check, 0);

  YardObject::SheetAnswer() = IDOK;
  // Leaves family 49 first, so that the create command must switch to it by itself.
  yard->RouteCommand(Stockyard::CM_VIEWFIRST);
  EXPECT_TRUE(Enabled(16350).enabled);
  yard->RouteCommand(16350);
  EXPECT_EQ(yard->GetSelType(), Family(49));
  ASSERT_NE(yard->GetSelObject(), nullptr);
  EXPECT_EQ(yard->GetSelObject()->Name(), "F49 1");
  EXPECT_EQ(doc.Objects().size(), 1u);

  // Family 50 does not exist: its commands are disabled and do nothing.
  for (int id : {16251, 16351}) {
    EXPECT_FALSE(Enabled(id).enabled) << id;
    // The command is sent although its enabler refuses it: the handler has to check the range on
    // its own, since a disabled menu item does not stop a routed command.
    yard->RouteCommand(id);
    EXPECT_EQ(yard->GetSelType(), Family(49)) << id;
    EXPECT_EQ(doc.Objects().size(), 1u) << id;
  }
}

TEST_F(StockyardTest, NewObjectsAreAddedOnlyWhenTheirSheetIsConfirmed) {
  Show();
  yard->SetSelType(Family(2));
  // The sheet's answer has not been set to IDOK yet, so the new object is dropped and the document
  // stays empty.
  yard->RouteCommand(Stockyard::CM_CREATEOBJECT);
  EXPECT_TRUE(doc.Objects().empty()) << "cancelled";

  // The New menu: the family's three prototypes; the third under its next name.
  EXPECT_EQ(yard->GetTypesPane()->NewMenuEntries(),
            (std::vector<std::string>{"Soil type 0", "Soil type 1", "Soil type 2"}));
  YardObject::SheetAnswer() = IDOK;
  // The offset from CM_NEWOBJECTFIRST is the index of the prototype, so + 2 picks "Soil type 2".
  yard->GetTypesPane()->RouteCommand(Stockyard::CM_NEWOBJECTFIRST + 2);
  ASSERT_EQ(doc.Objects().size(), 1u);
  // The name comes from the family and the next free number, not from the prototype, which is
  // listed as "Soil type 2".
  EXPECT_EQ(doc.Objects().front()->Name(), "Soil 1");
  EXPECT_EQ(doc.Objects().front()->TypeIndex(), 2);
  EXPECT_EQ(yard->GetSelObject(), doc.Objects().front());
  yard->SetSelType(Family(0));
  EXPECT_TRUE(yard->GetTypesPane()->NewMenuEntries().empty()) << "every object together: no menu";
}

// ---- the clipboard

TEST_F(StockyardTest, PasteGivesTheStateOfTheMomentOfCopying) {
  YardObject *sand = AddObject("Sand", "Soil");
  AddObject("L1", "Layer");
  Show();
  yard->SetSelObject(sand);
  yard->RouteCommand(Stockyard::CM_EDITCOPY);
  // Besides the object's own format the clipboard carries the name as plain text, which other
  // programs can paste.
  EXPECT_EQ(QApplication::clipboard()->mimeData()->text().toStdString(), "Sand");
  EXPECT_TRUE(Enabled(Stockyard::CM_EDITPASTE).enabled);

  // Changing the original between copy and paste tells the two possible behaviours apart: empty
  // notes in the pasted object prove that its state was taken at the copy.
  sand->SetNotes("changed after the copy");
  // Paste while a layer is shown: the stockyard switches to the soil's family.
  yard->SetSelType(Family(3));
  yard->RouteCommand(Stockyard::CM_EDITPASTE);
  ASSERT_EQ(doc.Objects().size(), 3u);
  const EngineeringObject *pasted = doc.Objects().back();
  EXPECT_EQ(pasted->Name(), "Soil 1") << "the name is taken";
  EXPECT_EQ(pasted->Notes(), "");
  EXPECT_EQ(yard->GetSelObject(), pasted);
  // The paste selects the new soil, and the last family that contains a soil is 5, so the view
  // does not stay on family 3.
  EXPECT_EQ(yard->GetSelType(), Family(5));
}

TEST_F(StockyardTest, CutOfALayerDeletesItWithoutCopying) {
  YardObject *layer = AddObject("L1", "Layer");
  Show();
  // The clipboard outlives a single test, so an object copied by an earlier one could otherwise be
  // taken for the result of this cut.
  QApplication::clipboard()->clear();
  prompter.answer = IDYES;
  yard->SetSelObject(layer);
  yard->RouteCommand(Stockyard::CM_EDITCUT);
  EXPECT_TRUE(doc.Objects().empty());
  EXPECT_EQ(yard->GetClipboardObject(), nullptr);
  EXPECT_FALSE(Enabled(Stockyard::CM_EDITPASTE).enabled);
}

TEST_F(StockyardTest, ObjectsFromOutsideAreReadThroughTheCheckingReader) {
  YardObject *sand = AddObject("Sand", "Soil");
  Show();
  yard->SetSelObject(sand);
  const std::string good = Stream(YardObject("Clay", "Soil"));
  std::string damaged = good;
  // One byte in the middle is overwritten and the length kept, so the damage cannot be noticed
  // from the size alone.
  damaged[damaged.size() / 2] = static_cast<char>(0xFF);
  // This stream is well formed but holds a string where an object is expected.
  const std::string notAnObject = [] {
    omemstream out;
    out.writeString("plain text");
    return out.Buffer();
  }();

  // Every prefix of a good stream, a damaged one and one without an object
  // add nothing, and the user is told.
  std::vector<std::string> bad{damaged, notAnObject};
  // Starts at n = 0, so the empty stream is among the bad ones; the complete stream is left out.
  for (std::size_t n = 0; n < good.size(); ++n) bad.push_back(good.substr(0, n));
  for (const std::string &bytes : bad) {
    prompter.boxes.clear();
    // The message is answered with 1 even when the bytes are refused: the pane has dealt with it
    // and told the user itself.
    EXPECT_EQ(yard->GetObjectsPane()->EvCopyData(bytes), 1);
    EXPECT_EQ(doc.Objects().size(), 1u);
    // The boxes are cleared in each round, so this means one box per bad stream. Being an
    // assertion, it also makes the call of back() after the loop valid.
    ASSERT_EQ(prompter.boxes.size(), 1u) << bytes.size();
  }
  EXPECT_NE(prompter.boxes.back().text.find("nothing was added"), std::string::npos);

  // A good one is taken; the selection stays.
  prompter.boxes.clear();
  yard->GetObjectsPane()->EvCopyData(good);
  EXPECT_TRUE(prompter.boxes.empty());
  ASSERT_EQ(doc.Objects().size(), 2u);
  EXPECT_EQ(doc.Objects().back()->Name(), "Clay");
  // An object that arrives from outside does not take the selection, unlike one that is pasted or
  // newly created.
  EXPECT_EQ(yard->GetSelObject(), sand);
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Sand", "Clay"}));

  // The same through the clipboard.
  TClipboard::SetData(EngineeringObject::ClipboardFormatName(), damaged);
  yard->RouteCommand(Stockyard::CM_EDITPASTE);
  EXPECT_EQ(doc.Objects().size(), 2u);
  // The boxes were emptied before the good stream, so this one belongs to the damaged paste.
  EXPECT_EQ(prompter.boxes.size(), 1u);
}

// ---- Save As

TEST_F(StockyardTest, SaveAsWritesOneObjectAndReportsAFailedWrite) {
  YardObject *sand = AddObject("Sand", "Soil");
  // The document's path decides where the dialog opens: its directory is checked against this
  // file's folder below.
  doc.SetDocPath(Path("site.qzd").c_str());
  Show();
  yard->SetSelObject(sand);
  // The answer has to be queued before the command, because the dialog is asked for while
  // RouteCommand runs.
  prompter.fileAnswers.push_back({Path("sand.yard")});
  yard->RouteCommand(Stockyard::CM_SAVEOBJECTAS);
  ASSERT_EQ(prompter.fileDialogs.size(), 1u);
  const TFileDialogRequest &asked = prompter.fileDialogs[0];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.directory, Dir());
  EXPECT_EQ(asked.defaultExt, "yard");
  ASSERT_EQ(asked.types.size(), 1u);
  EXPECT_EQ(asked.types[0].description, "Soil (*.yard)");
  EXPECT_EQ(asked.types[0].patterns, "*.yard");

  ifpstream in(Path("sand.yard"));
  EngineeringObject *read = nullptr;
  EngineeringObject::readPtr(in, read);
  // Ownership is taken straight after the read, before an assertion can leave the test and leak
  // the object.
  std::unique_ptr<EngineeringObject> owned(read);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Name(), "Sand");
  EXPECT_TRUE(prompter.boxes.empty());

  // The folder does not exist, so the file cannot be created, and the message has to name the path
  // that failed.
  const std::string nowhere = Path("no such folder/sand.yard");
  prompter.fileAnswers.push_back({nowhere});
  yard->RouteCommand(Stockyard::CM_SAVEOBJECTAS);
  ASSERT_EQ(prompter.boxes.size(), 1u);
  EXPECT_NE(prompter.boxes[0].text.find(nowhere), std::string::npos) << prompter.boxes[0].text;
}

// ---- dragging

TEST_F(StockyardTest, DropQueriesOfTheObjectsPane) {
  TestScenario *stage = AddStage("Stage 1");
  YardObject *layer = AddObject("L1", "Layer");
  YardObject *sand = AddObject("Sand", "Soil");
  Show();
  Stockyard::ObjectsPane &pane = *yard->GetObjectsPane();
  // A second stockyard on the same document, needed only for its objects pane as the source of a
  // drag.
  TestStockyard other(doc, nullptr);
  TWindow drawing(nullptr);
  const void *program = ZURARADLL::Instance();

  struct Query {
    const char *what;
    TWindow *from;
    bool move;
    long answer;
  };
  // Only a move out of a drawing is accepted. A move within the pane, a drag from another
  // stockyard and a copy from a drawing of the same program all get 0.
  for (const Query &q : {Query{"its own drag", &pane, true, 0}, Query{"another stockyard", other.GetObjectsPane(), false, 0},
                         Query{"a drawing moving an object", &drawing, true, 1},
                         Query{"a drawing copying", &drawing, false, 0}}) {
    QueryMessage block(program, q.from, sand, q.move);
    EXPECT_EQ(pane.SendMessage(ZURARAMsg::QueryDropObject, 0, block), q.answer) << q.what;
  }
  // A query that carries no block must be answered with a refusal and not be followed as a
  // pointer.
  EXPECT_EQ(pane.SendMessage(ZURARAMsg::QueryDropObject, 0, 0), 0) << "no block";
  EXPECT_EQ(pane.SendMessage(ZURARAMsg::QueryDropCopyObject, 0, 0), 1);
  // The drop block is allocated and not deleted here, because it passes to the receiver with the
  // message, as the drawing's handler in ADragOntoADrawingOfTheProgramPostsTheDrop also shows.
  EXPECT_EQ(pane.SendMessage(ZURARAMsg::DropObject, 0, reinterpret_cast<std::intptr_t>(new ObjectDropInfo{sand, {}})), 1)
      << "taken: an object dragged out of a drawing stays out";
  // The accepted drop adds nothing: the object was in the document all along.
  EXPECT_EQ(doc.Objects().size(), 3u);
  // Unlike the drop block above, this one is a local of the sender, which keeps it; the pane may
  // use it only during the call.
  TransferBlock block(Stream(YardObject("Clay", "Soil")));
  EXPECT_EQ(pane.SendMessage(ZURARAMsg::DropCopyObject, 0, reinterpret_cast<std::intptr_t>(&block)), 0);
  ASSERT_EQ(doc.Objects().size(), 4u);
  EXPECT_EQ(doc.Objects().back()->Name(), "Clay");

  // Another instance takes copies of objects that may be copied, and no
  // scenario.
  EXPECT_TRUE(Stockyard::ObjectsPane::TravelsToOtherInstance(sand));
  // A layer stays behind because it cannot be copied, in line with the disabled copy command in
  // EnablersFollowTheSelectedObject.
  EXPECT_FALSE(Stockyard::ObjectsPane::TravelsToOtherInstance(layer));
  EXPECT_FALSE(Stockyard::ObjectsPane::TravelsToOtherInstance(stage));
}

TEST_F(StockyardTest, ADragStartsOnlyBeyondTheDragDistance) {
  YardObject *sand = AddObject("Sand", "Soil");
  AddObject("Clay", "Soil");
  Show();
  Stockyard::ObjectsPane &pane = *yard->GetObjectsPane();
  yard->SetSelObject(sand);
  // The distance is the toolkit's setting and can differ between systems, so the points are
  // computed from it instead of being fixed.
  const int d = QApplication::startDragDistance();
  pane.EvLButtonDown(0x0001, QPoint(5, 5));
  EXPECT_EQ(pane.GetDragState(), Stockyard::ObjectsPane::Armed);
  // One pixel short of the distance on both axes. With a distance of 10 that is 9 right and 9 up,
  // 18 together, and still no drag: the axes are not added up.
  pane.EvMouseMove(0x0001, QPoint(5 + d - 1, 5 - (d - 1)));
  EXPECT_EQ(pane.GetDragState(), Stockyard::ObjectsPane::Armed);
  pane.EvLButtonUp(0, QPoint(5 + d - 1, 5));
  EXPECT_EQ(pane.GetDragState(), Stockyard::ObjectsPane::Idle);
  EXPECT_EQ(doc.Objects().size(), 2u);
}

// ---- layout and context menus

TEST_F(StockyardTest, PanesShareTheUpperHalfAndThePropertiesFillTheLower) {
  Show();
  // For 600 by 400 the vertical splitter takes 300 - 5 = 295 to 300 and the horizontal one 200 - 5
  // = 195 to 200. The upper panes thus end at 195, and the properties start at 200 + 12 = 212,
  // below their caption.
  auto r = yard->ComputeLayout(TSize(600, 400));
  struct Case {
    const char *what;
    const TWindow *window;
    TRect rect;
  };
  // Splitters at half the width (right edge) and half the height (bottom
  // edge), 5 pixels thick; captions 12 high.
  for (const Case &c : {Case{"horizontal splitter", (TWindow *)yard->GetHorzSplitter(), TRect(0, 195, 600, 200)},
                        Case{"vertical splitter", (TWindow *)yard->GetVertSplitter(), TRect(295, 0, 300, 195)},
                        Case{"types caption", yard->GetCaptionControl(100), TRect(0, 0, 295, 12)},
                        Case{"types", yard->GetTypesPane(), TRect(0, 12, 295, 195)},
                        Case{"objects caption", yard->GetCaptionControl(102), TRect(300, 0, 600, 12)},
                        Case{"objects", yard->GetObjectsPane(), TRect(300, 12, 600, 195)},
                        Case{"properties caption", yard->GetCaptionControl(104), TRect(0, 200, 600, 212)},
                        Case{"properties", yard->GetPropertiesPane(), TRect(0, 212, 600, 400)}})
    EXPECT_EQ(r.at(c.window), c.rect) << c.what;
  EXPECT_EQ(yard->GetCaptionControl(104)->GetText(), "Properties of Selected Object");
}

TEST_F(StockyardTest, ARightClickSelectsTheLineAndItsCommandReachesTheView) {
  AddObject("S1", "Soil");
  YardObject *s2 = AddObject("S2", "Soil");
  Show();
  Stockyard::ObjectsPane &pane = *yard->GetObjectsPane();
  ASSERT_EQ(pane.GetCount(), 2);
  // No menu answer has been set yet, so this click shows the menu, and its effect is the selection
  // of the clicked line.
  Click(pane, 1, Qt::RightButton);
  EXPECT_EQ(yard->GetSelObject(), s2);
  prompter.menuAnswer = Stockyard::CM_EDITDUPLICATE;
  Click(pane, 1, Qt::RightButton);
  // Both right clicks brought up a menu. The first is inspected, and the second delivered the
  // Duplicate command.
  ASSERT_EQ(prompter.menus.size(), 2u);
  const auto &items = prompter.menus[0]->Items();
  ASSERT_EQ(items.size(), 15u);
  EXPECT_EQ(items[0].id, Stockyard::CM_PROPERTIESSELECTEDOBJECT);
  EXPECT_EQ(items[3].text, "Cu&t\tCtrl+X");
  EXPECT_EQ(items[14].text, "&Sort");
  // Duplicate ran on the line clicked.
  ASSERT_EQ(doc.Objects().size(), 3u);
  EXPECT_EQ(doc.Objects().back()->Name(), "Soil 1");
  EXPECT_EQ(yard->GetSelObject(), doc.Objects().back());

  // An empty list shows no menu.
  yard->SetSelType(Family(3));
  // The handler is called directly, since an empty list has no line for Click to aim at.
  pane.EvRButtonDown(0x0002, QPoint(5, 5));
  EXPECT_EQ(prompter.menus.size(), 2u);
}

TEST_F(StockyardTest, TheNewMenuListsThePrototypesOfTheFamily) {
  Show();
  Stockyard::TypesPane &pane = *yard->GetTypesPane();
  YardObject::SheetAnswer() = IDOK;
  // Set before any click; the left click that follows opens no menu, so the answer is used by the
  // right click after it.
  prompter.menuAnswer = Stockyard::CM_NEWOBJECTFIRST + 2;
  Click(pane, 2);
  ASSERT_EQ(yard->GetSelType(), Family(2));
  Click(pane, 2, Qt::RightButton);
  ASSERT_EQ(prompter.menus.size(), 1u);
  const auto &top = prompter.menus[0]->Items();
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].text, "New");
  std::vector<std::pair<int, std::string>> entries;
  // Separators are written as "-" so that their place among the entries is compared too.
  for (const TMenuItem &i : top[0].popup.Items()) entries.emplace_back(i.id, i.kind == TMenuItem::Separator ? "-" : i.text);
  EXPECT_EQ(entries, (std::vector<std::pair<int, std::string>>{
                         {16399, "&Object..."}, {0, "-"}, {17301, "Soil type 0"}, {17302, "Soil type 1"}, {17303, "Soil type 2"}}));
  // The answer 17301 + 2 = 17303 ran through the view while the menu was open, and the confirmed
  // sheet added the object.
  ASSERT_EQ(doc.Objects().size(), 1u);
  EXPECT_EQ(doc.Objects().front()->TypeIndex(), 2);

  // Every object together: no menu.
  Click(pane, 0, Qt::RightButton);
  // The click still selects family 0 even though no menu follows, so the count of menus stays at
  // 1.
  EXPECT_EQ(yard->GetSelType(), Family(0));
  EXPECT_EQ(prompter.menus.size(), 1u);
}

// ---- keyboard

TEST(ListPaneTest, TheSelectedLineStaysInView) {
  struct Case {
    int first, selected, visible, wanted;
  };
  // The arguments are the first visible line, the selected line and the number of visible lines. A
  // selection below the view gives selected - visible + 1: 4 - 4 + 1 = 1 and 10 - 3 + 1 = 8.
  for (const Case &c : {Case{5, 2, 4, 2},    // above the first line: it becomes the first
                        Case{0, 3, 4, 0},    // the last visible line
                        Case{0, 4, 4, 1},    // one below: it becomes the last visible line
                        Case{2, 10, 3, 8},
                        Case{3, -1, 4, 3}})  // none selected
    EXPECT_EQ(ListPane::FirstVisibleFor(c.first, c.selected, c.visible), c.wanted)
        << c.first << ' ' << c.selected << ' ' << c.visible;
  // 9 points of 1/72 inch are 9 * 96 / 72 = 12 pixels, and 9 * 120 / 72 = 15. The minus sign asks
  // for a character height instead of a cell height.
  EXPECT_EQ(ListPane::PaneFont(96).lfHeight, -12);  // 9 points at 96 pixels per inch
  EXPECT_EQ(ListPane::PaneFont(120).lfHeight, -15);
}

TEST_F(StockyardTest, KeysOfTheObjectsPane) {
  AddObject("S1", "Soil");
  AddObject("S2", "Soil");
  Show();
  Stockyard::ObjectsPane &objects = *yard->GetObjectsPane();
  QListWidget *types = yard->GetTypesPane()->List();
  // The event goes straight to the widget and is handled before sendEvent returns, so it can live
  // on the stack and the effect can be checked at once.
  auto press = [](QWidget *w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &e);
  };
  // Tab moves the focus between the two list panes, Shift+Tab back.
  yard->GetHandle()->activateWindow();
  // Focus is reported only in an active window, which is why the view's window is activated before
  // this call.
  objects.List()->setFocus();
  press(objects.List(), Qt::Key_Tab);
  EXPECT_TRUE(types->hasFocus());
  press(types, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_TRUE(objects.List()->hasFocus());

  // Enter shows the properties; Shift+Del does not delete, Del does.
  press(objects.List(), Qt::Key_Return);
  EXPECT_EQ(YardObject::SheetRuns(), 1);
  // Confirmed in advance, so that a deletion wrongly started by Shift+Del would go through and
  // show in the count, not be stopped by the prompt.
  prompter.answer = IDYES;
  press(objects.List(), Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(doc.Objects().size(), 2u);
  press(objects.List(), Qt::Key_Delete);
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"S2"});
}

TEST_F(StockyardTest, TheClipboardKeepsTheCopyWhenTheViewCloses) {
  YardObject *sand = AddObject("Sand", "Soil");
  Show();
  yard->SetSelObject(sand);
  yard->RouteCommand(Stockyard::CM_EDITCOPY);
  // The copy must not refer back to the view, which is gone when the clipboard is read next.
  Close();
  std::unique_ptr<EngineeringObject> pasted = ObjectTransfer::PasteFromClipboard();
  ASSERT_NE(pasted, nullptr);
  EXPECT_EQ(pasted->Name(), "Sand");
}

TEST_F(StockyardTest, ADragOntoADrawingOfTheProgramPostsTheDrop) {
  YardObject *sand = AddObject("Sand", "Soil");
  Show();
  // A stage drawing beside the stockyard that takes soils.
  TWindow drawing(nullptr, "drawing");
  drawing.Attr.X = 700;
  drawing.Attr.W = 200;
  drawing.Attr.H = 200;
  std::vector<std::pair<const EngineeringObject *, TPoint>> drops;
  // The drawing answers 1 for sand only; without that answer the pane would have no reason to post
  // a drop to it.
  drawing.SetMessage(ZURARAMsg::QueryDropObject, [&](std::uintptr_t, std::intptr_t l) -> long {
    return QueryMessage(l).GetEngineeringObject() == sand ? 1 : 0;
  });
  drawing.SetMessage(ZURARAMsg::DropObject, [&](std::uintptr_t, std::intptr_t l) -> long {
    // The block becomes the receiver's with the message, so the handler takes it into a smart
    // pointer and frees it on return.
    std::unique_ptr<ObjectDropInfo> info(reinterpret_cast<ObjectDropInfo *>(l));
    drops.emplace_back(info->object, info->point);
    return 0;
  });
  drawing.Create();
  drawing.ShowWindow(SW_SHOW);
  drawing.GetHandle()->setGeometry(700, 0, 200, 200);
  // Lets the window system place and show the drawing, so that it can be found under a point.
  QApplication::processEvents();

  Stockyard::ObjectsPane &pane = *yard->GetObjectsPane();
  QWidget *viewport = pane.List()->viewport();
  TRect line = pane.GetItemRect(0);
  QPoint down(line.left + 3, line.top + 3);
  pane.EvLButtonDown(0x0001, down);
  // While the button is held, the pane receives positions in its own coordinates, even over
  // another window. The target point is therefore converted from the drawing through the screen
  // into the viewport.
  QPoint over = viewport->mapFromGlobal(drawing.GetHandle()->mapToGlobal(QPoint(50, 60)));
  if (QApplication::widgetAt(viewport->mapToGlobal(over)) != drawing.GetHandle())
    GTEST_SKIP() << "the platform does not find windows under a point";
  // This one move goes far beyond the drag distance and onto the drawing, so the pane goes
  // straight from Armed to Dragging.
  pane.EvMouseMove(0x0001, over);
  EXPECT_EQ(pane.GetDragState(), Stockyard::ObjectsPane::Dragging);
  EXPECT_EQ(pane.GetDragged(), sand);
  pane.EvLButtonUp(0, over);
  EXPECT_EQ(pane.GetDragState(), Stockyard::ObjectsPane::Idle);
  EXPECT_TRUE(drops.empty()) << "the drop is posted, not sent";
  // Runs the posted message; before this the handler has not been called, although the drag is
  // already over.
  QApplication::processEvents();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].first, sand);
  // The drop reports its point in screen coordinates, so a receiver has to convert it to its own.
  QPoint screen = drawing.GetHandle()->mapToGlobal(QPoint(50, 60));
  EXPECT_EQ(drops[0].second, TPoint(screen.x(), screen.y()));
}

TEST_F(StockyardTest, AnObjectDroppedFromAnotherInstanceArrivesUnderItsOwnFamily) {
  YardObject *layer = AddObject("L1", "Layer");
  Show();
  yard->SetSelObject(layer);
  QWidget *viewport = yard->GetObjectsPane()->List()->viewport();
  // The toolkit's drag enters the list, then moves or drops; answers
  // whether the list took the last event.
  auto dropOf = [&](QMimeData *data, QEvent::Type type) {
    // The drag events only refer to the data and do not delete it, so the helper keeps it alive
    // through both events and frees it at the end.
    std::unique_ptr<QMimeData> owned(data);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Acceptance is cleared first, here and for the second event, so that a true result can only
    // come from the list itself.
    enter.setAccepted(false);
    QApplication::sendEvent(viewport, &enter);
    // A refused enter ends the sequence, since the toolkit sends no move or drop to a widget that
    // declined the drag.
    if (!enter.isAccepted()) return false;
    QDropEvent e(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier, type);
    e.setAccepted(false);
    QApplication::sendEvent(viewport, &e);
    return e.isAccepted();
  };
  const std::string name = EngineeringObject::ClipboardFormatName();
  EXPECT_FALSE(dropOf(new QMimeData, QEvent::DragMove)) << "no object in it";
  EXPECT_TRUE(dropOf(TClipboard::MakeMimeData(name, Stream(YardObject("Clay", "Soil"))), QEvent::DragMove));
  EXPECT_TRUE(dropOf(TClipboard::MakeMimeData(name, Stream(YardObject("Clay", "Soil"))), QEvent::Drop));
  // The accepted move carried a soil as well, but the count went from 1 to 2 only: a move answers,
  // and just the drop adds.
  ASSERT_EQ(doc.Objects().size(), 2u);
  EXPECT_EQ(doc.Objects().back()->Name(), "Clay");
  // The layers stay shown, and selected; the soil waits under its family.
  EXPECT_EQ(yard->GetSelObject(), layer);
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"L1"});
  yard->SetSelObject(doc.Objects().back());
  EXPECT_EQ(ShownNames(), std::vector<std::string>{"Clay"});

  // The format is right and the content is not, so the damage shows only when the drop reads the
  // bytes: one box, and no new object.
  dropOf(TClipboard::MakeMimeData(name, "damaged"), QEvent::Drop);
  EXPECT_EQ(doc.Objects().size(), 2u);
  EXPECT_EQ(prompter.boxes.size(), 1u);
}

TEST_F(StockyardTest, TheViewAnswersTheDocumentAndTellsItWhenItCloses) {
  YardObject *b = AddObject("b", "Soil");
  YardObject *a = AddObject("A", "Soil");
  // A second view of the same document, which records the notifications so that the closing of the
  // stockyard can be seen from outside.
  RecordingView other(doc);
  Show();
  EXPECT_EQ(doc.GetStockyard(), yard);
  EXPECT_TRUE(yard->SetDocTitle("Site", 2));
  EXPECT_EQ(yard->GetCaption(), "Stockyard: Site") << "the index is not shown";

  // Sorting keeps the selected object selected.
  yard->SetSelObject(b);
  yard->RouteCommand(Stockyard::CM_EDITSORTBYNAME);
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"A", "b"}));
  EXPECT_EQ(yard->GetSelObject(), b);
  EXPECT_EQ(yard->GetObjectsPane()->GetSelIndex(), 1);

  // A change of the document's data reaches the properties pane.
  b->SetNotes("firm");
  // The notification names a, while the changed and selected object is b: the pane reads its lines
  // anew whichever object is reported.
  doc.ObjectChanged(*a);
  EXPECT_EQ(yard->GetPropertiesPane()->GetItemText(2), "Notes = firm");

  Close();
  // Guards the call of back() below, which is undefined on an empty list.
  ASSERT_FALSE(other.events.empty());
  EXPECT_EQ(other.events.back(), vnStockyardClosing);
}

TEST_F(StockyardTest, TheToolBarIsMadeOnceAndSurvivesItsHarbour) {
  struct BarYard : TestStockyard {
    using TestStockyard::TestStockyard;
    // Counts the calls and gives the bar to the harbour as its parent, which from then on deletes
    // it.
    TWindow *CreateToolbar(TWindow *harbour) override {
      ++made;
      return new TWindow(harbour, "bar");
    }
    int made = 0;
  };
  auto harbour = std::make_unique<TWindow>(nullptr, "harbour");
  harbour->Create();
  auto view = std::make_unique<BarYard>(doc, nullptr);
  auto lParam = reinterpret_cast<std::intptr_t>(harbour.get());
  long bar = view->SendMessage(ZURARAMsg::GetToolbar, 0, lParam);
  EXPECT_NE(bar, 0);
  // The second request must return the same bar; building another would leave the harbour with
  // two.
  EXPECT_EQ(view->SendMessage(ZURARAMsg::GetToolbar, 0, lParam), bar);
  EXPECT_EQ(view->made, 1);
  // The harbour goes first, taking its bar; the view does not delete it again.
  harbour.reset();
  // The bar is already gone at this point, so the view's destructor must not use the pointer it
  // was given; a second deletion would show here.
  view.reset();
}
