// The workspace document: naming, deleting, reordering and sorting its
// objects, its records of every version, templates and backups.
#include <unistd.h>

#include "ideprintinfo.h"
#include "record_checks.h"
#include "uiconst.h"
#include "workspace_test.h"

namespace {

class IsStem : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  explicit IsStem(std::string stem) : stem_(std::move(stem)) {}
  // Compares the default name, which stands for the kind of object, and not the name the user
  // sees. Objects with different names can thus count as the same kind.
  bool operator()(const EngineeringObject *o) override { return o->DefaultName() == stem_; }

 private:
  std::string stem_;
};

// The names come in the order of the document's list, so the tests can check sorting and moving
// with a single comparison.
std::vector<std::string> Names(const QVNDocument &doc) {
  std::vector<std::string> names;
  for (const EngineeringObject *o : doc.Objects()) names.push_back(o->Name());
  return names;
}

class DocumentTest : public WorkspaceTest {
 protected:
  // Saves a new document at path, changes it and saves it again: the
  // backup beside it then holds the first version, when one is kept.
  void SaveTwice(const std::string &path, bool kept) {
    TestDoc doc;
    doc.SetDocPath(path.c_str());
    doc.Add(new Part("Clay"));
    ASSERT_TRUE(doc.Commit());
    const std::string first = Slurp(path);
    // The second save needs a change, because Commit returns false for a document with nothing new
    // to write.
    doc.Add(new Part("Sand"));
    ASSERT_TRUE(doc.Commit());
    // The backup takes the document's name with its extension replaced, so b1.qzd has its backup
    // in b1.BAK in the same folder.
    const std::string bak = std::filesystem::path(path).replace_extension(".BAK").string();
    EXPECT_EQ(std::filesystem::exists(bak), kept);
    if (kept) EXPECT_EQ(Slurp(bak), first);
    EXPECT_NE(Slurp(path), first);
  }
};

TEST_F(DocumentTest, AddedObjectTakesLowestFreeNumberWhenItsNameIsTaken) {
  struct Case {
    std::vector<std::string> taken;
    std::string added, expected;
  };
  const Case cases[] = {
      {{"D 1", "D 3"}, "D 1", "D 2"},
      {{"D 1", "D 2"}, "D 1", "D 3"},
      {{"d 1", "D 2"}, "D 2", "D 1"},  // names compare with their case
      {{"Clay"}, "Sand", "Sand"},      // a free name stays
  };
  // In the first case "D 2" is the gap between the names taken, and in the second there is no gap,
  // so the number goes on to 3. In the third only "D 2" counts as taken, since "d 1" is another
  // name, and the lowest free number is 1.
  for (const Case &c : cases) {
    TestDoc doc;
    for (const std::string &n : c.taken) doc.Add(new Part(n));
    auto *p = new Part(c.added);
    doc.Add(p);
    EXPECT_EQ(p->Name(), c.expected) << c.added;
    EXPECT_TRUE(doc.IsDirty());
  }
  TestDoc empty;
  // The number comes from the names in the document alone. In an empty one it starts at 1, and the
  // name of the object passed in plays no part.
  EXPECT_EQ(empty.CreateNextObjectName(Part("x")), "D 1");
  EXPECT_EQ(empty.Duplicate(nullptr), nullptr);
}

// Add keeps an index of the objects and names between calls: an object
// renamed, copied over, deleted or replaced behind it after an Add must
// count with its present name and presence, as when every object was asked.
TEST_F(DocumentTest, AddSeesNamesAndObjectsAsTheyAreNowNotAsTheyWere) {
  {
    TestDoc doc;
    auto *a = new Part("D 1");
    doc.Add(a);
    // The name is changed on the object itself, so the document gets no call from which it could
    // learn about it.
    a->SetName("Clay");  // renamed after it was added
    auto *b = new Part("Clay");
    doc.Add(b);
    EXPECT_EQ(b->Name(), "D 1");  // "Clay" is taken, "D 1" is free again
    auto *c = new Part("Sand");
    doc.Add(c);
    // Copy brings the name along, so "Sand" is now "Gravel". The next object of that name needs a
    // new one, and because "D 1" belongs to b it becomes "D 2".
    c->Copy(Part("Gravel"));  // an edit copies another object over it
    auto *d = new Part("Gravel");
    doc.Add(d);
    EXPECT_EQ(d->Name(), "D 2");
    EXPECT_EQ(Names(doc), (std::vector<std::string>{"Clay", "D 1", "Gravel", "D 2"}));
  }
  {
    // Delete and duplicate change the list behind the index.
    TestDoc doc;
    auto *a = new Part("D 1");
    doc.Add(a);
    // Delete asks first. Without this answer the object might stay and keep the name "D 1" taken.
    prompter.answer = IDYES;
    ASSERT_TRUE(doc.Delete(a));
    auto *b = new Part("D 1");
    doc.Add(b);
    EXPECT_EQ(b->Name(), "D 1");
    // The duplicate is added without a call to Add in this test and gets "D 2". The Add that
    // follows must see it, and moves on to "D 3".
    EngineeringObject *copy = doc.Duplicate(b);
    auto *c = new Part("D 2");
    doc.Add(c);
    EXPECT_EQ(copy->Name(), "D 2");
    EXPECT_EQ(c->Name(), "D 3");
    EXPECT_EQ(doc.Objects().size(), 3u);
  }
  {
    // Objects replaced through TransformObjects: the old ones are gone, the
    // new ones are held (and adding one again changes nothing).
    class Replace : public UnaryFunctor<EngineeringObject *, EngineeringObject *> {
     public:
      EngineeringObject *operator()(EngineeringObject *o) override {
        auto *n = new Part(o->Name() + "x");
        made.push_back(n);
        // The old object is gone as soon as the functor returns. The document may only put the
        // returned pointer in its place and must not look at the old one again.
        delete o;
        return n;
      }
      std::vector<EngineeringObject *> made;
    } replace;
    TestDoc doc;
    doc.Add(new Part("A"));
    doc.Add(new Part("B"));
    doc.TransformObjects(replace);
    // The list now holds Ax and Bx. Adding the first of them again must be recognised by its
    // address, or the document would hold it twice.
    doc.Add(replace.made[0]);
    EXPECT_EQ(doc.Objects().size(), 2u);
    auto *a = new Part("A");
    // "A" left the document together with the old object, so the name is free. "Ax" is held by the
    // replacement, so the object added after this one is renamed to "D 1".
    doc.Add(a);
    EXPECT_EQ(a->Name(), "A");
    auto *ax = new Part("Ax");
    doc.Add(ax);
    EXPECT_EQ(ax->Name(), "D 1");
  }
}

TEST_F(DocumentTest, DuplicateIsAClonedObjectUnderTheNextName) {
  TestDoc doc;
  auto *p = new Part("D 1");
  doc.Add(p);
  EngineeringObject *copy = doc.Duplicate(p);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "D 2");
  EXPECT_EQ(doc.Objects().size(), 2u);
  doc.Add(p);  // the same object twice would be deleted twice: ignored
  EXPECT_EQ(doc.Objects().size(), 2u);
}

TEST_F(DocumentTest, DeleteAsksAndRemovesInTheOrderTheViewsExpect) {
  struct Case {
    bool used;
    int answer;
    bool deleted;
  };
  const std::string plain = "Are you sure you want to delete 'Sand %d %s'?";
  const std::string longer =
      "This object is being used by one or more other objects. If you delete it, it will be removed from "
      "those objects. " + plain;
  // The two switches in all four combinations: use by another object changes the question but not
  // the result, and the answer alone decides whether the object goes.
  for (const Case &c : {Case{false, IDYES, true}, Case{true, IDYES, true}, Case{false, IDNO, false},
                        Case{true, IDNO, false}}) {
    TestDoc doc;
    RecordingView view(doc);
    auto *stage = new Part("Stage");
    // A name with format directives: the name is text, never a format.
    auto *sand = new Part("Sand %d %s");
    // The reference is set up before either object is in the document. Deleting must take it out
    // of the stage, or the stage would point to an object that no longer exists.
    if (c.used) stage->uses.push_back(sand);
    doc.Add(stage);
    doc.Add(sand);
    // Adding the two objects marked the document as changed. Clearing the mark here makes the
    // later check speak of Delete alone.
    doc.SetDirty(false);
    EventLog().clear();
    prompter.boxes.clear();
    prompter.answer = c.answer;

    EXPECT_EQ(doc.Delete(sand), c.deleted);
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, c.used ? longer : plain);
    EXPECT_EQ(prompter.boxes[0].caption, "Bastra");
    // The second button is the default and in a Yes/No box that is No, so pressing Enter does not
    // delete anything.
    EXPECT_EQ(prompter.boxes[0].type, MB_YESNO | MB_DEFBUTTON2 | MB_ICONQUESTION);
    EXPECT_EQ(doc.IsDirty(), c.deleted);
    if (!c.deleted) {
      // A refused deletion must leave no trace: no view is notified, and no object is told to drop
      // its reference.
      EXPECT_TRUE(EventLog().empty());
      EXPECT_EQ(doc.Objects().size(), 2u);
      continue;
    }
    // The views hear 112 while the object is still in the list and 113 once it is out but still
    // exists. Only then is it destroyed, so a view can still look at it in both calls.
    std::vector<std::string> expected = {"112 listed", "113 unlisted", "destroyed Sand %d %s"};
    if (c.used) expected.insert(expected.begin(), "remove from Stage");
    EXPECT_EQ(EventLog(), expected);
    EXPECT_TRUE(stage->uses.empty());
    EXPECT_EQ(Names(doc), std::vector<std::string>{"Stage"});
  }
  TestDoc doc;
  // This part lives on the stack and was not added, so deleting it would be an error in memory.
  // The document has to recognise that it is not one of its own.
  Part stranger("Stranger");
  EXPECT_FALSE(doc.Delete(&stranger));  // not the document's: never deleted
  EXPECT_FALSE(doc.Delete(nullptr));
}

TEST_F(DocumentTest, MovesSwapWithTheNearestObjectThatCounts) {
  struct Case {
    std::string object;
    bool up;
    bool moved;
    std::vector<std::string> order;
  };
  // a and c are soils ("S"), b a wall ("W"): moving among soils skips b.
  const Case cases[] = {
      {"a", false, true, {"c", "b", "a"}},
      {"c", true, true, {"c", "b", "a"}},
      {"a", true, false, {"a", "b", "c"}},
      {"c", false, false, {"a", "b", "c"}},
  };
  for (const Case &c : cases) {
    TestDoc doc;
    doc.Add(new Part("a", "S"));
    doc.Add(new Part("b", "W"));
    doc.Add(new Part("c", "S"));
    // Clears the change left by the three additions, so that the dirty flag shows whether the move
    // itself changed anything.
    doc.SetDirty(false);
    EngineeringObject *obj = nullptr;
    for (EngineeringObject *o : doc.Objects())
      if (o->Name() == c.object) obj = o;
    IsStem soils("S");
    // From the order a, b, c, moving a down passes over b, which is no soil, and swaps a with c:
    // c, b, a. Moving a up or c down finds no other soil on that side and leaves the order as it
    // is.
    EXPECT_EQ(c.up ? doc.MoveUp(obj, soils) : doc.MoveDown(obj, soils), c.moved);
    EXPECT_EQ(Names(doc), c.order);
    EXPECT_EQ(doc.IsDirty(), c.moved);
  }
  TestDoc doc;
  IsStem any("S");
  Part stranger("x");
  EXPECT_FALSE(doc.MoveUp(&stranger, any));
  EXPECT_FALSE(doc.MoveDown(nullptr, any));
}

TEST_F(DocumentTest, SortByNameIgnoresCaseAndKeepsEqualNamesInOrder) {
  TestDoc doc;
  for (const char *n : {"clay", "Sand", "Clay", "apple", "CLAY"}) doc.Add(new Part(n));
  // This is "clay", the first one added. Its address is kept to follow the object itself through
  // the sort.
  auto *first = doc.Objects().front();
  doc.ObjectSortByName();
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"apple", "clay", "Clay", "CLAY", "Sand"}));
  // Second place after "apple" must be held by the same object. The list is rearranged, and the
  // objects are neither copied nor made again.
  EXPECT_EQ(*std::next(doc.Objects().begin()), first);
}

TEST_F(DocumentTest, SortByTypeKeepsEachClassTogetherInItsOrder) {
  TestDoc doc;
  doc.Add(new Part("p1"));
  doc.Add(new TestScenario("s1"));
  doc.Add(new Part("p2"));
  doc.Add(new TestScenario("s2"));
  doc.ObjectSortByType();
  std::vector<std::string> names = Names(doc);
  // The sort goes by the hash of the type, and which class has the smaller one is not fixed here.
  // The test works it out and checks only that the classes stay together, each in the order of
  // adding.
  const bool partsFirst = Part("x").TypeHash() < TestScenario("x").TypeHash();
  EXPECT_EQ(names, partsFirst ? (std::vector<std::string>{"p1", "p2", "s1", "s2"})
                              : (std::vector<std::string>{"s1", "s2", "p1", "p2"}));
}

TEST_F(DocumentTest, ObjectChangedTellsScenariosOfOtherObjectsOnly) {
  TestDoc doc;
  RecordingView view(doc);
  auto *stage = new TestScenario("Stage 1");
  auto *soil = new Part("Clay");
  doc.Add(stage);
  doc.Add(soil);
  // Changing the soil tells the stage, but changing the stage does not tell the stage about
  // itself. The views are notified in both cases, so they get two events while the stage records
  // one name.
  doc.ObjectChanged(*soil);
  doc.ObjectChanged(*stage);
  EXPECT_EQ(stage->changed, std::vector<std::string>{"Clay"});
  EXPECT_EQ(view.events, (std::vector<int>{vnDataChanged, vnDataChanged}));
  EXPECT_TRUE(doc.HasScenario());
  // With no object to start from, the search gives the first one of that type. The soil is the
  // only part and was added last, so it also passes the test for being last.
  EXPECT_EQ(doc.GetNextObject(static_cast<int>(soil->TypeHash()), nullptr), soil);
  EXPECT_TRUE(doc.IsLast(soil));
}

TEST_F(DocumentTest, PrintSettingsHeldAreNotReplacedByThemselves) {
  TestDoc doc;
  IDEPrintInfo &held = doc.GetPrintInfo();
  // The settings passed in are the ones the document already holds. They have to stay at the same
  // address and still be usable, and the document does not count as changed.
  doc.SetPrintInfo(held);  // once deleted the settings held and kept the pointer
  EXPECT_EQ(&doc.GetPrintInfo(), &held);
  EXPECT_FALSE(doc.IsDirty());
  TestScenario s("s");
  held.AddScenario(&s);
  EXPECT_TRUE(doc.GetPrintInfo().HasScenario(&s));
  // The document takes over the new settings. The reference held must not be used after this, so
  // the check asks the document again.
  doc.SetPrintInfo(*new IDEPrintInfo);
  EXPECT_FALSE(doc.GetPrintInfo().HasScenario(&s));
  EXPECT_TRUE(doc.IsDirty());
  // A document made for reading from a stream has no print settings yet. Asking for them gives a
  // named error instead of a reference to nothing.
  TestDoc bare(streamableInit);
  EXPECT_EQ(ThrownMessage<Exception>([&] { bare.GetPrintInfo(); }),
            "Internal error: 'print_info' not set in QVNDocument::GetPrintInfo");
}

TEST_F(DocumentTest, StockyardIsTheViewThatSaysSo) {
  TestDoc doc;
  RecordingView other(doc);
  EXPECT_EQ(doc.GetStockyard(), nullptr);
  RecordingView stockyard(doc, true);
  EXPECT_EQ(doc.GetStockyard(), &stockyard);
}

// ---------------------------------------------------------------- records

// A document file written by hand: the header record, then the test
// document's record with a workspace part of the given version and body.
template <class F>
std::string DocumentFile(uint32 partVersion, F writePart) {
  QVNDocument::DocHeader header;
  omemstream file;
  // The header goes into both streams. The body needs it only so that the objects written there
  // get the numbers they would have in the real file.
  QVNDocument::DocHeader::writeRef(file, header);
  omemstream body;  // numbered as the file is, so references agree
  QVNDocument::DocHeader::writeRef(body, header);
  const std::size_t start = body.Size();
  body.writeWord32(partVersion);
  writePart(body);
  // Cuts the header off again. What is left is the workspace part alone, beginning with its
  // version, and the length written below is that of this piece.
  const std::string part = body.Buffer().substr(start);
  file.writeString("TestDocument");
  file.writeWord32(1);
  file.writeWord32(static_cast<uint32>(part.size()));
  file.writeBytes(part.data(), part.size());
  return file.Buffer();
}

TEST_F(DocumentTest, ReadsRecordsOfEveryVersion) {
  struct Case {
    uint32 version;
    double datum;
    bool si;
  };
  // Version 3 stores the datum as a quantity followed by the unit setting, version 2 stores a
  // plain number and no unit setting, and older ones store neither. What is absent reads as a
  // datum of 0 and as SI units.
  for (const Case &c : {Case{3, 2.5, false}, Case{2, 2.5, true}, Case{1, 0.0, true}, Case{0, 0.0, true}}) {
    Part soil("Clay");
    Spit(Path("v.qzd"), DocumentFile(c.version, [&](opstream &o) {
           o.writeWord32(1);
           EngineeringObject::writePtr(o, &soil);
           ProjectInfo info;
           info.Project("Quay wall");
           ProjectInfo::writeRef(o, info);
           if (c.version == 3) {
             Quantity<0, 1, 0, double>::writeRef(o, Quantity<0, 1, 0, double>(2.5));
             o.writeWord32(0);
           } else if (c.version == 2) {
             o.writeDouble(2.5);
           }
         }));
    TestDoc doc;
    ASSERT_TRUE(doc.Open(0, Path("v.qzd").c_str())) << c.version;
    EXPECT_EQ(Names(doc), std::vector<std::string>{"Clay"});
    EXPECT_EQ(doc.GetProjectInfo().Project(), "Quay wall");
    EXPECT_DOUBLE_EQ(doc.OrdnanceDatum().Value(), c.datum);
    EXPECT_EQ(doc.UsesSIUnits(), c.si);
    // Reading an old version fills in missing values, but that does not count as a change the user
    // would have to save.
    EXPECT_FALSE(doc.IsDirty());
  }
}

TEST_F(DocumentTest, RefusesMissingDuplicateAndNewerObjectRecords) {
  Part soil("Clay");
  const std::string files[] = {
      DocumentFile(3, [&](opstream &o) {  // a null object record
        o.writeWord32(2);
        EngineeringObject::writePtr(o, &soil);
        EngineeringObject::writePtr(o, nullptr);
      }),
      DocumentFile(3, [&](opstream &o) {  // one object twice in the list
        o.writeWord32(2);
        EngineeringObject::writePtr(o, &soil);
        EngineeringObject::writePtr(o, &soil);
      }),
      DocumentFile(4, [&](opstream &o) { o.writeWord32(0); }),
      DocumentFile(3, [&](opstream &o) { o.writeWord32(0x7fffffff); }),
  };
  // The last two files declare version 4, one above the newest the test reads, and an enormous
  // number of objects with none following. Both must be refused from what the record says, like
  // the two with bad object lists.
  for (const std::string &bytes : files) {
    Spit(Path("bad.qzd"), bytes);
    TestDoc doc;
    prompter.boxes.clear();
    EXPECT_FALSE(doc.Open(0, Path("bad.qzd").c_str()));
    // In the first two files one valid object is read before the fault is met. It must not stay
    // behind in a document that was not opened.
    EXPECT_TRUE(doc.Objects().empty());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    // Searching backwards from position 0 only finds a match at the very start, so this tests how
    // the message begins and leaves the details after it open.
    EXPECT_EQ(prompter.boxes[0].text.rfind(IdeString(IdeStrings::DamagedDocument), 0), 0u) << prompter.boxes[0].text;
  }
}

TEST_F(DocumentTest, SavedDocumentReadsBackWithSharedObjectsOnce) {
  TestDoc doc;
  doc.SetDocPath(Path("a.qzd").c_str());
  doc.Add(new Part("Clay"));
  doc.Add(new TestScenario("Stage 1"));
  doc.OrdnanceDatum(Quantity<0, 1, 0, double>(-3.25));
  ASSERT_TRUE(doc.Commit());
  EXPECT_FALSE(doc.IsDirty());
  EXPECT_FALSE(doc.Commit());  // nothing changed

  TestDoc back;
  ASSERT_TRUE(back.Open(0, Path("a.qzd").c_str()));
  EXPECT_EQ(Names(back), (std::vector<std::string>{"Clay", "Stage 1"}));
  EXPECT_DOUBLE_EQ(back.OrdnanceDatum().Value(), -3.25);
  // The object must come back as its own class. A name alone would also match a plain part called
  // "Stage 1".
  EXPECT_NE(dynamic_cast<const TestScenario *>(back.Objects().back()), nullptr);
  EXPECT_EQ(QVNDocument::ReadDocHeader(Path("a.qzd").c_str()).Type(), QVNDocument::Document);
}

TEST_F(DocumentTest, TemplateSavedOrOpenedLeavesAnUntitledDocument) {
  TestDoc doc;
  doc.SetDocPath(Path("wall.QZT").c_str());
  doc.Add(new Part("Clay"));
  const QVNDocument::DocHeader withPicture(QVNDocument::Template, "Cantilever in clay", TinyPicture());
  doc.SetHeader(withPicture);
  ASSERT_NE(doc.GetHeader().Bitmap(), nullptr);
  EXPECT_NE(doc.GetHeader().Bitmap(), withPicture.Bitmap());  // a copy of its own
  ASSERT_TRUE(doc.Commit());
  // The path is cleared after a template is written, and the document becomes an ordinary one
  // again. The next save thus cannot go over the template by accident.
  EXPECT_EQ(doc.GetDocPath(), "");
  EXPECT_EQ(doc.GetHeader().Type(), QVNDocument::Document);
  const std::string templ = Slurp(Path("wall.QZT"));

  QVNDocument::DocHeader h = QVNDocument::ReadDocHeader(Path("wall.QZT").c_str());
  EXPECT_EQ(h.Type(), QVNDocument::Template);
  EXPECT_EQ(h.Description(), "Cantilever in clay");
  ASSERT_NE(h.Bitmap(), nullptr);
  // The pictures are two separate objects, so their contents are compared and not their addresses.
  EXPECT_EQ(h.Bitmap()->Block(), withPicture.Bitmap()->Block());

  TestDoc opened;
  ASSERT_TRUE(opened.Open(0, Path("wall.QZT").c_str()));
  EXPECT_EQ(opened.GetDocPath(), "");
  EXPECT_EQ(opened.GetHeader().Type(), QVNDocument::Document);
  // The description comes along from the template, although the type in the header does not.
  EXPECT_EQ(opened.GetHeader().Description(), "Cantilever in clay");
  EXPECT_FALSE(opened.IsDirty());
  opened.Add(new Part("Sand"));
  EXPECT_FALSE(opened.Commit());  // untitled: nowhere to write
  EXPECT_EQ(Slurp(Path("wall.QZT")), templ);
}

TEST_F(DocumentTest, ReadDocHeaderRefusesWhatIsNoDocument) {
  Spit(Path("notes.txt"), "Not an object stream");
  // One file that exists but holds something else and one that is not there: the caller gets the
  // same message for both.
  for (const std::string &p : {Path("notes.txt"), Path("missing.qzd")})
    EXPECT_EQ(ThrownMessage<Exception>([&] { QVNDocument::ReadDocHeader(p.c_str()); }),
              "This file is not a valid QVN document");
}

TEST_F(DocumentTest, BackupKeepsThePreviousVersionWhenTheSettingAsks) {
  for (int backup : {0, 1}) {
    SetBackup(backup);
    // Each setting gets a file of its own, so a backup left by one round cannot be taken for the
    // result of the other.
    const std::string path = Path("b" + std::to_string(backup) + ".qzd");
    SaveTwice(path, backup != 0);
  }
}

// The notice is passed as a plain function, which cannot carry the test's own variables along, so
// the texts are collected outside the test.
std::vector<std::string> told;
void Record(const std::string &text) { told.push_back(text); }

// The backup is asked for only in the settings file, so people write it
// by hand: a plain number asks as the program's own binary form does; a
// value that is no whole number asks for no backup, and the user is told
// once, however many saves read it.
TEST_F(DocumentTest, BackupSettingWrittenByHandIsReadAsItsNumberOrToldOnce) {
  const struct {
    const char *written;
    bool backup, told;
  } cases[] = {
      {"1", true, false},
      {"2", true, false},
      {"0", false, false},
      {"@ByteArray(\\x1\\0\\0\\0)", true, false},
      {"@ByteArray(\\0\\0\\0\\0)", false, false},
      {"yes", false, true},
      {"1.0", false, true},
      {"@ByteArray(\\x1)", false, true},
  };
  SetRegistryNotice(&Record);
  std::string key = host.RegistryKey() + "\\Options";
  // The settings file has SOFTWARE as its section, so this first part of the key is taken off and
  // the rest is written in front of each entry.
  key.erase(0, std::string("SOFTWARE\\").size());
  int n = 0;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.written);
    // A new settings file for each case. Nothing read from the one before, nor the fact that its
    // user was already told, can influence the next.
    const std::string settings = Path("settings" + std::to_string(++n) + ".ini");
    Spit(settings, "[SOFTWARE]\n" + key + "\\.key=true\n" + key + "\\Backup=" + c.written + "\n");
    setenv("BASTRA_SETTINGS", settings.c_str(), 1);
    told.clear();
    const std::string path = Path("b" + std::to_string(n) + ".qzd");
    SaveTwice(path, c.backup);
    // SaveTwice saves two times, and a bad value is met again at the second save. The count must
    // still be 1, while a readable value must give no notice at all.
    ASSERT_EQ(told.size(), c.told ? 1u : 0u) << ::testing::PrintToString(told);
    if (c.told) {
      // The notice has to name both the file and the entry, because the user can only correct the
      // value by hand in that place.
      EXPECT_NE(told[0].find(settings), std::string::npos) << told[0];
      EXPECT_NE(told[0].find("Options\\Backup"), std::string::npos) << told[0];
    }
  }
  // Takes the test's function out again, so that later tests do not add to its list.
  SetRegistryNotice(nullptr);
}

TEST_F(DocumentTest, BakExtensionIsRefusedInAnyCase) {
  // The extension belongs to the backups, and a document saved under it could be overwritten by
  // one. Mixed case is included because the check must not depend on the spelling.
  for (const char *name : {"x.BAK", "x.bak", "x.BaK"}) {
    TestDoc doc;
    doc.SetDocPath(Path(name).c_str());
    doc.Add(new Part("Clay"));
    prompter.boxes.clear();
    EXPECT_FALSE(doc.Commit());
    ASSERT_EQ(prompter.boxes.size(), 1u);
    EXPECT_EQ(prompter.boxes[0].text, "You cannot save a file with the extension '.BAK'");
    // The refusal comes before anything is written, so not even an empty file appears, and the
    // document stays marked as unsaved.
    EXPECT_FALSE(std::filesystem::exists(Path(name)));
    EXPECT_TRUE(doc.IsDirty());
  }
}

}  // namespace
