// Records found by fuzzing: each ends in the stream error, never in a crash
// or a silently wrong object.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "angle.h"
#include "fixture_data.h"
#include "qvndib.h"
#include "test_objects.h"

namespace {

template <class F>
std::string StreamErrorOf(F f) {
  try {
    f();
  } catch (const TXStreamError &e) {
    return e.what();
  }
  ADD_FAILURE() << "no stream error";
  return {};
}

}  // namespace

// A bitmap record, under its name and under its old alias, where a quantity
// or an angle is read in place.
TEST(StreamBadInput, BitmapRecordReadInPlaceIntoAnotherClass) {
  const std::string angle = StreamErrorOf([] {
    imemstream is(FixtureBytes("stream-crash-dib-into-angle.bstr"));
    Angle a(30.0);
    readRef(is, a);
  });
  EXPECT_NE(angle.find("record of class QVNDib cannot be read into an object of class Angle"),
            std::string::npos)
      << angle;

  const std::string length = StreamErrorOf([] {
    imemstream is(FixtureBytes("stream-crash-olddib-into-length.bstr"));
    Length l(2.0);
    Length::readRef(is, l);
  });
  EXPECT_NE(length.find("record of class QVMDib cannot be read into an object of class Quantity<0,1,0,double>"),
            std::string::npos)
      << length;

  // The bitmap itself still reads, by pointer and in place.
  imemstream is(FixtureBytes("stream-crash-dib-into-angle.bstr"));
  QVNDib dib(streamableInit);
  EXPECT_NO_THROW(QVNDib::readRef(is, dib));
  EXPECT_TRUE(is.AtEnd());
}

// A design action whose duration is 255.
TEST(StreamBadInput, ActionEnumerationOutOfRange) {
  const std::string text = StreamErrorOf([] {
    imemstream is(FixtureBytes("stream-absurd-action-enum-testfamily.bstr"));
    Action *a = nullptr;
    Action::readPtr(is, a);
    delete a;
  });
  EXPECT_NE(text.find("duration of the action 255 is out of range 0 to 2"), std::string::npos) << text;

  // Every duration and effect in range reads; one past either end does not.
  for (int32 duration = -1; duration <= 3; ++duration) {
    for (int32 effect = -1; effect <= 2; ++effect) {
      TestLoad l("load", Force(1.0));
      omemstream os;
      Action::writePtr(os, &l);
      std::string bytes = os.Buffer();
      // The two words lie before the load's own 8-byte magnitude.
      const std::size_t at = bytes.size() - 8 - 8;
      std::memcpy(&bytes[at], &duration, 4);
      std::memcpy(&bytes[at + 4], &effect, 4);
      imemstream is(bytes);
      Action *a = nullptr;
      const bool valid = duration >= 0 && duration <= 2 && effect >= 0 && effect <= 1;
      if (valid) {
        Action::readPtr(is, a);
        std::unique_ptr<Action> owned(a);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetDuration(), duration);
        EXPECT_EQ(a->GetEffect(), effect);
      } else {
        EXPECT_THROW(Action::readPtr(is, a), TXStreamError) << duration << " " << effect;
      }
    }
  }
}
