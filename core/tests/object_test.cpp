#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "qvndll.h"
#include "test_objects.h"

namespace {

std::list<EngineeringObject *> ListOf(std::vector<std::unique_ptr<Probe>> &owned,
                                      std::initializer_list<const char *> names) {
  std::list<EngineeringObject *> list;
  for (const char *n : names) {
    owned.push_back(std::make_unique<Probe>(n));
    list.push_back(owned.back().get());
  }
  return list;
}

// One pointer record of a Probe, framed by hand: the probe's own version
// (0: no depth), then the engineering-object part of the given version.
// Without versions the probe is in its current form, a depth after the base.
std::string ProbeRecord(bool withVersions, uint32 baseVersion, const std::string &name, const std::string &notes) {
  omemstream body(withVersions);
  const std::size_t header = body.Size();
  if (withVersions) body.writeWord32(baseVersion);
  body.writeString(name);
  if (baseVersion > 1) body.writeString(notes);
  if (!withVersions) Length::writeRef(body, Length(1.5));
  const std::string fields = body.Buffer().substr(header);

  omemstream os(withVersions);
  os.writeByte(1);  // a new object
  os.writeString("Probe");
  if (withVersions) os.writeWord32(0);
  os.writeWord32(static_cast<uint32>(fields.size()));
  os.writeBytes(fields.data(), fields.size());
  return os.Buffer();
}

std::unique_ptr<EngineeringObject> ReadOne(const std::string &bytes) {
  imemstream is(bytes);
  EngineeringObject *obj = nullptr;
  EngineeringObject::readPtr(is, obj);
  return std::unique_ptr<EngineeringObject>(obj);
}

}  // namespace

TEST(EngineeringObject, NextAvailableNameTable) {
  struct Case {
    std::initializer_list<const char *> names;
    const char *expected;
  };
  const Case cases[] = {
      {{}, "Probe 1"},
      {{"Probe 1", "Probe 3"}, "Probe 2"},                // gaps are filled first
      {{"Probe 2", "Probe 1", "Probe 3"}, "Probe 4"},
      {{"probe 1", "PROBE 1"}, "Probe 1"},                // case matters
      {{"Probe", "Probe 1"}, "Probe 2"},                  // the bare stem blocks nothing
      {{"Probe 01", "Probe1", "Probe  1"}, "Probe 1"},    // only the exact form occupies a number
      {{"Probe 1", "Probe 1"}, "Probe 2"},
  };
  for (const auto &c : cases) {
    std::vector<std::unique_ptr<Probe>> owned;
    auto list = ListOf(owned, c.names);
    EXPECT_EQ(Probe("x").NextAvailableName(list), c.expected);
  }
}

TEST(EngineeringObject, UsedNamesLeaveOutTheExcludedName) {
  std::vector<std::unique_ptr<Probe>> owned;
  auto list = ListOf(owned, {"b", "a", "c", "a"});
  UsedNamesArray<EngineeringObject> all(list);
  EXPECT_EQ(all.Size(), 4u);
  EXPECT_EQ(all[0], "a");
  EXPECT_EQ(all[3], "c");
  UsedNamesArray<EngineeringObject> others(list, owned[1].get());
  EXPECT_EQ(others.Size(), 2u);
  EXPECT_FALSE(others.Has("a"));
  EXPECT_TRUE(others.Has("b"));
}

TEST(EngineeringObject, DefaultsOfTheBase) {
  Probe p("P");
  EXPECT_EQ(p.EngineeringObject::DefaultName(), "Engineering Object");
  EXPECT_EQ(p.GetDropCursor(), (ResourceCursor{QVNDLL::Instance(), 1}));
  EXPECT_EQ(p.GetCopyCursor(), (ResourceCursor{QVNDLL::Instance(), 3}));
  EXPECT_EQ(p.GetNoDropCursor(), (ResourceCursor{QVNDLL::Instance(), 2}));
  EXPECT_TRUE(p.CanCopy());
  EXPECT_TRUE(p.IsValid());
  EXPECT_FALSE(p.Contains(p));
  EXPECT_FALSE(p.Remove(p));
  std::list<Length> nodes;
  p.AddCalculationNodes(nodes);
  EXPECT_TRUE(nodes.empty());
  EngineeringObject::HitTester at(Length(0.0), Length(1.5)), off(Length(0.0), Length(2.0));
  EXPECT_TRUE(at(&p));
  EXPECT_FALSE(off(&p));
  EXPECT_FALSE(at(nullptr));
}

TEST(EngineeringObject, TypeHashComesFromTheClassName) {
  Probe a("a"), b("b");
  ProbeSet s("s");
  TestLoad l("l", Force(1.0));
  EXPECT_EQ(a.TypeHash(), b.TypeHash());
  EXPECT_NE(a.TypeHash(), s.TypeHash());
  EXPECT_NE(s.TypeHash(), l.TypeHash());
  EXPECT_EQ(a.TypeHash(), 1339895889u);  // FNV-1a of "Probe": the same in every run
}

TEST(EngineeringObject, CopiesAndClones) {
  Probe p("P", Length(3.0));
  p.SetNotes("two\nlines");
  std::unique_ptr<EngineeringObject> c(p.CloneWithName("Q"));
  auto *q = dynamic_cast<Probe *>(c.get());
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Name(), "Q");
  EXPECT_EQ(q->Notes(), "two\nlines");
  EXPECT_EQ(q->Depth(), Length(3.0));
  Probe r("R");
  r = p;
  r = r;
  EXPECT_EQ(r.Name(), "P");
  EXPECT_EQ(r.Notes(), "two\nlines");
}

TEST(EngineeringObject, PrintWritesNameTypeAndNotesOnly) {
  Probe p("Probe 7");
  std::ostringstream os;
  p.Print(os, OutputParams(Length(10.0), true));
  EXPECT_EQ(os.str(), "Name = Probe 7\nType = Test probe\nNotes = \n");
  EXPECT_EQ(os.str().find('\0'), std::string::npos);
  p.SetNotes("soft clay");
  std::ostringstream again;
  p.Print(again, OutputParams());
  EXPECT_EQ(again.str(), "Name = Probe 7\nType = Test probe\nNotes = soft clay\n");
}

TEST(EngineeringObject, EditOnAClone) {
  struct Case {
    SheetScript::Ending ending;
    int result;
    const char *nameAfter;
  };
  const Case cases[] = {{SheetScript::Ok, 1, "edited"}, {SheetScript::Cancel, 2, "original"}};
  std::list<EngineeringObject *> none;
  for (const auto &c : cases) {
    Probe p("original");
    const int before = Live::Objects();
    SheetScript::Current() = SheetScript{c.ending, "edited"};
    EXPECT_EQ(p.Edit(Length(0.0), none, true, nullptr), c.result);
    EXPECT_EQ(p.Name(), c.nameAfter);
    EXPECT_EQ(Live::Objects(), before);  // the clone is gone
    EXPECT_EQ(Live::Sheets(), 0);
  }
  // A sheet that throws: the error reaches the caller, the object is
  // untouched, and clone and sheet are destroyed.
  Probe p("original");
  const int before = Live::Objects();
  SheetScript::Current() = SheetScript{SheetScript::Throw, "edited"};
  EXPECT_THROW(p.Edit(Length(0.0), none, true, nullptr), std::runtime_error);
  EXPECT_EQ(p.Name(), "original");
  EXPECT_EQ(Live::Objects(), before);
  EXPECT_EQ(Live::Sheets(), 0);
  // An object without a sheet is not changed.
  TestLoad l("load", Force(1.0));
  EXPECT_EQ(l.Edit(Length(0.0), none, true, nullptr), EngineeringObject::SheetCancel);
  SheetScript::Current() = SheetScript{};
}

TEST(EngineeringObject, RecordsOfEachVersion) {
  // Version 2: name and notes.
  Probe p("Borehole probe", Length(4.25));
  p.SetNotes("line 1\nline 2");
  omemstream os;
  EngineeringObject::writePtr(os, &p);
  auto back = ReadOne(os.Buffer());
  auto *q = dynamic_cast<Probe *>(back.get());
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(q->Name(), "Borehole probe");
  EXPECT_EQ(q->Notes(), "line 1\nline 2");
  EXPECT_EQ(q->Depth(), Length(4.25));

  // A stream written without class versions reads back as written.
  omemstream plain(false);
  EngineeringObject::writePtr(plain, &p);
  auto again = ReadOne(plain.Buffer());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Name(), "Borehole probe");
  EXPECT_EQ(again->Notes(), "line 1\nline 2");
  EXPECT_EQ(dynamic_cast<Probe &>(*again).Depth(), Length(4.25));

  struct Case {
    bool withVersions;
    uint32 baseVersion;
    const char *notesRead;
  };
  // Without versions the base part is in its current form, notes included.
  const Case cases[] = {{true, 2, "kept"}, {true, 1, ""}, {true, 0, ""}, {false, 2, "kept"}};
  for (const auto &c : cases) {
    auto obj = ReadOne(ProbeRecord(c.withVersions, c.baseVersion, "Old", "kept"));
    ASSERT_NE(obj, nullptr);
    EXPECT_EQ(obj->Name(), "Old");
    EXPECT_EQ(obj->Notes(), c.notesRead) << c.baseVersion;
  }
}

TEST(EngineeringObject, PointerRecordsOfAnotherFamily) {
  Stranger s;
  omemstream os;
  os.writeObjectPointer(&s);
  os.writeObjectPointer(nullptr);
  imemstream is(os.Buffer());
  EngineeringObject *obj = reinterpret_cast<EngineeringObject *>(1);
  // A new object of another family cannot be answered later: the stream error.
  EXPECT_THROW(EngineeringObject::readPtr(is, obj), TXStreamError);

  // A reference to an earlier object of another family gives null.
  omemstream two;
  two.writeObjectPointer(&s);
  two.writeObjectPointer(&s);
  imemstream in(two.Buffer());
  TStreamableBase *first = nullptr;
  in.readObjectPointer(first);
  std::unique_ptr<TStreamableBase> owned(first);
  EngineeringObject::readPtr(in, obj);
  EXPECT_EQ(obj, nullptr);

  // Action pointers refuse other engineering objects.
  Probe p("p");
  omemstream three;
  EngineeringObject::writePtr(three, &p);
  imemstream in3(three.Buffer());
  Action *a = nullptr;
  const int before = Live::Objects();
  EXPECT_THROW(Action::readPtr(in3, a), TXStreamError);
  EXPECT_EQ(Live::Objects(), before);
}
