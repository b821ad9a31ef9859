// The table pages' records: the columns' texts, copies and empty entries;
// their stream records with and without class versions, cut and damaged;
// the repair of out-of-range alignment and places; the table-page layout.
#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "application.h"
#include "record_checks.h"
#include "tables_testing.h"
#include "workbook_testing.h"

namespace {

// Reading through a base pointer finds the class by the name in the record, so each double
// registers under the same text that its StreamableName returns. Both are namespace-scope objects
// and so exist before a test body runs.
const TStreamableClass testColumnRegistration("TestColumn", &BuildStreamer<TestColumn>);
const TStreamableClass noteColumnRegistration("NoteColumn", &BuildStreamer<NoteColumn>);

// Writes through the pointer form, so the record carries the object's class name and a reader can
// rebuild the derived class. With versions false the stream leaves the class versions out.
std::string ColumnBytes(const SpreadsheetColProps &c, bool versions = true) {
  omemstream os(versions);
  SpreadsheetColProps::writePtr(os, &c);
  return os.Buffer();
}

// The object read belongs to the caller, and the unique_ptr takes it over at once.
std::unique_ptr<SpreadsheetColProps> ColumnFrom(const std::string &bytes) {
  imemstream in(bytes);
  SpreadsheetColProps *p = nullptr;
  SpreadsheetColProps::readPtr(in, p);
  return std::unique_ptr<SpreadsheetColProps>(p);
}

std::string LayoutBytes(const SpreadsheetPageLayout &l, bool versions = true) {
  omemstream os(versions);
  SpreadsheetPageLayout::writePtr(os, &l);
  return os.Buffer();
}

std::unique_ptr<SpreadsheetPageLayout> LayoutFrom(const std::string &bytes) {
  imemstream in(bytes);
  SpreadsheetPageLayout *p = nullptr;
  SpreadsheetPageLayout::readPtr(in, p);
  return std::unique_ptr<SpreadsheetPageLayout>(p);
}

// typeid on references to polymorphic objects gives the dynamic class, so a TestColumn that came
// back as another column class fails here. A derived class's own fields, such as source, are not
// compared; callers check those themselves.
void ExpectSameColumn(const SpreadsheetColProps &a, const SpreadsheetColProps &b) {
  EXPECT_EQ(typeid(a), typeid(b));
  EXPECT_EQ(a.GetCategory().GetName(), b.GetCategory().GetName());
  EXPECT_EQ(a.GetName(), b.GetName());
  EXPECT_EQ(a.GetHeading(), b.GetHeading());
  EXPECT_EQ(a.GetUnitsText(), b.GetUnitsText());
  EXPECT_EQ(a.GetAlignment(), b.GetAlignment());
  EXPECT_EQ(a.GetPrecision(), b.GetPrecision());
  EXPECT_EQ(a.GetAutoSize(), b.GetAutoSize());
}

// The program's strings come from the running application's module.
class ColumnTextTest : public ::testing::Test {
 protected:
  std::unique_ptr<TApplication> app = std::make_unique<TApplication>("Bastra", WorkbookAppDLL::Instance());
};

// The name ends at the first bar and the units begin after the last. The bar left inside the
// heading separates its lines, so "Moment|Unfactored" is a heading of two lines.
TEST_F(ColumnTextTest, AProgramTextSplitsIntoNameHeadingLinesAndUnits) {
  TestColumn moment(19140, SpreadsheetColProps::Centre, 2, true);
  EXPECT_EQ(moment.GetName(), "Unfactored Bending Moment");
  EXPECT_EQ(moment.GetHeading(), "Moment|Unfactored");
  EXPECT_EQ(moment.GetUnits(true), "kNm/m");
  EXPECT_EQ(moment.GetCategory().GetName(), "Results");
  EXPECT_EQ(moment.GetAlignment(), SpreadsheetColProps::Centre);
  EXPECT_EQ(moment.GetPrecision(), 2u);
  EXPECT_TRUE(moment.GetAutoSize());

  TestColumn depth(19141, SpreadsheetColProps::Right, 3, false);
  EXPECT_EQ(depth.GetName(), "Depth");
  EXPECT_EQ(depth.GetHeading(), "Depth");
  EXPECT_EQ(depth.GetUnitsText(), "m");
}

// GetName is stricter than SplitColumnText: a text without a bar throws TXOwl here, while the
// split below takes "Plain" whole as the name.
TEST_F(ColumnTextTest, GetNameGivesTheNamePartAndRefusesATextWithoutABar) {
  EXPECT_EQ(SpreadsheetColProps::GetName(*WorkbookAppDLL::Instance(), 19140), "Unfactored Bending Moment");
  const std::string message =
      ThrownMessage<TXOwl>([] { SpreadsheetColProps::GetName(*WorkbookAppDLL::Instance(), 19142); });
  EXPECT_EQ(message, "Internal error: '|' is missing from the string'Depth'");
}

// Bars between the first and the last stay in the heading, so "A|B|C|D|u" keeps "B|C|D". In
// "Name|u" one bar is both first and last, which leaves the heading empty.
TEST(ColumnText, SplitsAtTheFirstAndTheLastBar) {
  struct Case {
    const char *text, *name, *heading, *units;
  } cases[] = {
      {"A|B|C|D|u", "A", "B|C|D", "u"},
      {"Depth|Depth|m", "Depth", "Depth", "m"},
      {"Kc||", "Kc", "", ""},
      {"Name|u", "Name", "", "u"},
      {"Plain", "Plain", "", ""},
  };
  for (const Case &c : cases) {
    std::string name, heading, units;
    SpreadsheetColProps::SplitColumnText(c.text, name, heading, units);
    EXPECT_EQ(name, c.name) << c.text;
    EXPECT_EQ(heading, c.heading) << c.text;
    EXPECT_EQ(units, c.units) << c.text;
  }
}

// TestColumn overrides Clone but not CloneEmpty, so the inherited CloneEmpty has to produce the
// derived class by itself. Name, heading and category become "<New>", the units become empty, and
// alignment, places and auto size carry over.
TEST(ColumnProps, CloneEmptyKeepsTheClassAndTheLookButNotTheTexts) {
  TestColumn c("Shear", "Shear|Force", "kN/m", SpreadsheetColProps::Left, 3, true, 7);
  std::unique_ptr<SpreadsheetColProps> e(c.CloneEmpty());
  ASSERT_NE(dynamic_cast<TestColumn *>(e.get()), nullptr);
  EXPECT_EQ(e->GetHeading(), "<New>");
  EXPECT_EQ(e->GetUnitsText(), "");
  EXPECT_EQ(e->GetName(), "<New>");
  EXPECT_EQ(e->GetCategory().GetName(), "<New>");
  EXPECT_EQ(e->GetAlignment(), SpreadsheetColProps::Left);
  EXPECT_EQ(e->GetPrecision(), 3u);
  EXPECT_TRUE(e->GetAutoSize());
  EXPECT_EQ(c.GetHeading(), "Shear|Force");  // the original is untouched
}

// Copy works across column classes: a stays a TestColumn while taking the values that NoteColumn's
// constructor fixes, such as the units "-" and 0 places.
TEST(ColumnProps, CopyTakesEveryFieldAndRefusesAnotherKindOfProperty) {
  TestColumn a("Shear", "Shear", "kN/m", SpreadsheetColProps::Left, 3, true, 7);
  NoteColumn b("Note", "Remark|Text");
  a.Copy(b);
  EXPECT_EQ(a.GetName(), "Note");
  EXPECT_EQ(a.GetCategory().GetName(), "Notes");
  EXPECT_EQ(a.GetHeading(), "Remark|Text");
  EXPECT_EQ(a.GetUnitsText(), "-");
  EXPECT_EQ(a.GetPrecision(), 0u);
  EXPECT_FALSE(a.GetAutoSize());

  // A Property that is not a column, which Copy can only refuse.
  class Other : public Property {
   public:
    Other() : Property(Category("X"), "Y") {}
    void Copy(const Property &) override {}
    Property *Clone() const override { return new Other; }
    Property *CloneEmpty() const override { return new Other; }
  } other;
  EXPECT_THROW(a.Copy(other), std::bad_cast);
  // The refused copy left the name from the earlier copy in place.
  EXPECT_EQ(a.GetName(), "Note");
}

TEST(ColumnRecord, ReadsBackWithAndWithoutClassVersionsAndRefusesDamage) {
  const TestColumn c("Unfactored Bending Moment", "Moment|Unfactored", "kNm/m", SpreadsheetColProps::Centre, 4,
                     true, 12);
  for (bool versions : {true, false}) {
    const std::string good = ColumnBytes(c, versions);
    auto back = ColumnFrom(good);
    ASSERT_NE(back, nullptr);
    ExpectSameColumn(*back, c);
    // TestColumn's reader takes source after the base part, so 12 comes back only if the base read
    // consumed exactly its own bytes, in both forms of the record.
    EXPECT_EQ(dynamic_cast<TestColumn &>(*back).source, 12);
    ExpectHostileStreamsRefused(good, [](const std::string &b) { ColumnFrom(b); });
  }
  // The base parts' versions are the four bytes between the two forms.
  EXPECT_EQ(ColumnBytes(c, true).size(), ColumnBytes(c, false).size() + 3 * 4 + 4);
  // A record of another class behind a column pointer is an error.
  Category category("Soils");
  // This record is well formed and names a real class; only its type is wrong for a column
  // pointer.
  omemstream os;
  os.writeObjectPointer(&category);
  EXPECT_THROW(ColumnFrom(os.Buffer()), TXStreamError);
}

// The two fields are repaired independently: alignment -1 with 3 places reads as Right and still
// 3. 4294967295 has the bit pattern of -1, so it must be compared unsigned to end at 6 and not at
// the low end.
TEST(ColumnRecord, StoredAlignmentAndPlacesOutsideTheirRangesReadAsRightAndSix) {
  struct Case {
    int alignment;
    unsigned precision;
    SpreadsheetColProps::AlignmentType alignmentRead;
    unsigned precisionRead;
  } cases[] = {
      {0, 0, SpreadsheetColProps::Left, 0},
      {1, 6, SpreadsheetColProps::Centre, 6},
      {2, 7, SpreadsheetColProps::Right, 6},
      {3, 4294967295u, SpreadsheetColProps::Right, 6},
      {-1, 3, SpreadsheetColProps::Right, 3},
  };
  for (const Case &k : cases) {
    TestColumn c("N", "H", "u", static_cast<SpreadsheetColProps::AlignmentType>(k.alignment), k.precision, false, 1);
    auto back = ColumnFrom(ColumnBytes(c));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetAlignment(), k.alignmentRead) << k.alignment;
    EXPECT_EQ(back->GetPrecision(), k.precisionRead) << k.precision;
  }
}

TEST(ColumnRecord, AnyNonZeroAutoSizeWordReadsAsTrue) {
  TestColumn c("Name", "Heading", "u", SpreadsheetColProps::Right, 2, false, 0x5A5A5A5A);
  std::string bytes = ColumnBytes(c);
  // The auto-size word comes just before the column's own source word.
  const std::size_t at = bytes.find(std::string("\x5A\x5A\x5A\x5A", 4)) - 4;
  // Guards the patch below: if the record's layout changes, the test stops here and does not alter
  // some other field.
  ASSERT_EQ(bytes.substr(at, 4), std::string("\0\0\0\0", 4));
  // Sets a bit in the third byte only, so a reader that looked at just the first byte of the word
  // would still report false.
  bytes[at + 2] = 0x10;
  auto back = ColumnFrom(bytes);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->GetAutoSize());
}

TEST(TableLayoutRecord, KeepsItsColumnsInOrderAsTheirOwnClasses) {
  SpreadsheetPageLayout layout("Structural Forces");
  layout.AppendProperties(new TestColumn("Depth", "Depth", "m", SpreadsheetColProps::Right, 2, false, 0));
  layout.AppendProperties(new NoteColumn("Remark", "Remark|Text"));
  layout.AppendProperties(new TestColumn("Shear", "Shear", "kN/m", SpreadsheetColProps::Centre, 1, true, 3));
  for (bool versions : {true, false}) {
    const std::string good = LayoutBytes(layout, versions);
    auto back = LayoutFrom(good);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetName(), "Structural Forces");
    ASSERT_EQ(back->GetColumns().size(), 3u);
    // Comparing by index checks the order, and the typeid check inside tells the NoteColumn in the
    // middle from its neighbours.
    for (size_t i = 0; i < 3; ++i) ExpectSameColumn(*back->GetColumns()[i], *layout.GetColumns()[i]);
    ExpectHostileStreamsRefused(good, [](const std::string &b) { LayoutFrom(b); });
  }
  // Read as the family's base, the record is still a table layout.
  imemstream in(LayoutBytes(layout));
  PageLayout *base = nullptr;
  PageLayout::readPtr(in, base);
  std::unique_ptr<PageLayout> owned(base);
  EXPECT_NE(dynamic_cast<SpreadsheetPageLayout *>(base), nullptr);
}

// A null column can be appended and written; it is the reader that refuses it.
TEST(TableLayoutRecord, ANullColumnOrACountBeyondTheRecordIsDamage) {
  SpreadsheetPageLayout withNull("L");
  withNull.AppendProperties(new NoteColumn("A", "A"));
  withNull.AppendProperties(nullptr);
  EXPECT_THROW(LayoutFrom(LayoutBytes(withNull)), TXStreamError);

  SpreadsheetPageLayout one("LayoutName");
  one.AppendProperties(new NoteColumn("A", "A"));
  std::string bytes = LayoutBytes(one);
  // The count follows the name directly, and 10 is the length of "LayoutName". The word is stored
  // low byte first, so one column is 1, 0, 0, 0.
  const std::size_t count = bytes.find("LayoutName") + 10;
  ASSERT_EQ(bytes.substr(count, 4), std::string("\1\0\0\0", 4));
  // The counts are 1000 and 2147483647, while the record holds a single column. The explicit
  // length of 4 is needed because the literals contain zero bytes.
  for (const char *big : {"\xE8\x03\0\0", "\xFF\xFF\xFF\x7F"}) {
    bytes.replace(count, 4, std::string(big, 4));
    EXPECT_THROW(LayoutFrom(bytes), TXStreamError);
  }
  // A count of zero or less means no columns.
  for (const char *none : {"\0\0\0\0", "\xFF\xFF\xFF\xFF"}) {
    SpreadsheetPageLayout empty("LayoutName");
    std::string b = LayoutBytes(empty);
    // The offset found in the other layout still fits, because both layouts have the same name and
    // the count comes right after it.
    b.replace(count, 4, std::string(none, 4));
    auto back = LayoutFrom(b);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->GetColumns().empty());
  }
}

}  // namespace
