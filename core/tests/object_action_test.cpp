/*
 * Checks how a design action is saved, read back, printed and copied, with TestLoad as the
 * concrete class. The old-format test feeds Action::readPtr bytes framed by hand, while the round
 * trip lets writePtr produce them. Both look at the static Action::old_magnitude, whose value
 * carries over from one test to the next, so each brings it to a known state itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "test_objects.h"

namespace {

// A load record of version 1, whose action part (also version 1) carries
// the magnitude in kN.
std::string OldLoadRecord(double magnitude, int32 duration, int32 effect) {
  omemstream body;
  // Whatever the stream holds before the first field is measured here and cut off below, so that
  // the byte count in the outer record covers the fields alone.
  const std::size_t header = body.Size();
  body.writeWord32(1);  // action part, version 1
  body.writeWord32(2);  // engineering-object part, version 2
  body.writeString("Old load");
  body.writeString("from an old file");
  body.writeDouble(magnitude);
  body << duration << effect;
  const std::string fields = body.Buffer().substr(header);

  omemstream os;
  // The frame around the fields: 1 for a new object, the class name, the class version, then the
  // byte count.
  os.writeByte(1);
  os.writeString("TestLoad");
  os.writeWord32(1);
  os.writeWord32(static_cast<uint32>(fields.size()));
  os.writeBytes(fields.data(), fields.size());
  return os.Buffer();
}

}  // namespace

// The record's 12.5 is in kN and must come out as 12.5 * 1000 = 12500, in the static as well as in
// the object.
TEST(DesignAction, OldRecordLeavesTheMagnitudeInTheStatic) {
  imemstream is(OldLoadRecord(12.5, Action::Accidental, Action::Favourable));
  Action *a = nullptr;
  Action::readPtr(is, a);
  // Taken over before the assertion, which leaves the test at once when it fails.
  std::unique_ptr<Action> owned(a);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Action::old_magnitude, 12500.0);
  EXPECT_EQ(a->MagnitudeValue(), 12500.0);
  EXPECT_EQ(a->GetDuration(), Action::Accidental);
  EXPECT_EQ(a->GetEffect(), Action::Favourable);
  EXPECT_EQ(a->Name(), "Old load");
  EXPECT_EQ(a->Notes(), "from an old file");
}

TEST(DesignAction, CurrentRecordRoundTrips) {
  TestLoad l("Line load", Force(2500.0), Action::Permanent, Action::Favourable);
  l.SetNotes("n");
  // A marker that the record does not hold: if reading the current form touched the static, the -1
  // would be gone.
  Action::old_magnitude = -1;
  omemstream os;
  Action::writePtr(os, &l);
  imemstream is(os.Buffer());
  Action *a = nullptr;
  Action::readPtr(is, a);
  std::unique_ptr<Action> owned(a);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Action::old_magnitude, -1);  // version 2 carries no old magnitude
  EXPECT_EQ(a->MagnitudeValue(), 2500.0);
  EXPECT_EQ(a->GetDuration(), Action::Permanent);
  EXPECT_EQ(a->GetEffect(), Action::Favourable);
  EXPECT_EQ(a->Notes(), "n");
  EXPECT_TRUE(is.AtEnd());
}

TEST(DesignAction, TextsAndPrinting) {
  TestLoad l("Crane", Force(1.0), Action::Accidental, Action::Favourable);
  std::ostringstream os;
  l.PrintProperties(os, OutputParams());
  EXPECT_EQ(os.str(), "Name = Crane\nType = Test load\nDuration = Accidental\nEffect = Favourable\n");
  struct Case {
    Action::Duration d;
    Action::Effect e;
    const char *dText, *eText;
  };
  const Case cases[] = {{Action::Permanent, Action::Unfavourable, "Permanent", "Unfavourable"},
                        {Action::Variable, Action::Favourable, "Variable", "Favourable"}};
  for (const auto &c : cases) {
    l.Set(c.d, c.e);
    EXPECT_EQ(l.GetDurationText(), c.dText);
    EXPECT_EQ(l.GetEffectText(), c.eText);
  }
  // Set accepts values outside both enumerations; the error comes only when their text is asked
  // for.
  l.Set(static_cast<Action::Duration>(3), static_cast<Action::Effect>(-1));
  try {
    l.GetDurationText();
    FAIL();
  } catch (const Exception &e) {
    EXPECT_STREQ(e.what(), "action");
  }
  EXPECT_THROW(l.GetEffectText(), Exception);
  EXPECT_EQ(Action::def_duration, Action::Variable);
  EXPECT_EQ(Action::def_effect, Action::Unfavourable);
}

TEST(DesignAction, CopyKeepsDurationAndEffect) {
  TestLoad l("a", Force(3.0), Action::Permanent, Action::Favourable);
  // Clone hands a new object to the caller, and the cast shows that it kept its concrete class.
  std::unique_ptr<EngineeringObject> c(l.Clone());
  auto *m = dynamic_cast<TestLoad *>(c.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetDuration(), Action::Permanent);
  TestLoad other("b", Force(0.0));
  other.Copy(l);
  EXPECT_EQ(other.Name(), "a");
  EXPECT_EQ(other.GetEffect(), Action::Favourable);
  EXPECT_EQ(other.Magnitude(), Force(3.0));
}
