/*
 * Checks how RegValue turns int, double, bool and enum values into stored bytes and back, and when
 * it falls back to the default given to its constructor. Values reach the store in three ways:
 * through Set, as raw bytes through TRegKey::SetValue, and as text in a settings file that the
 * test writes before it opens the key. Reading never throws in these tests: an unusable value
 * gives the default, and for values written by hand one notice goes to Record. A refused write
 * does throw.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "exceptions.h"
#include "regvalue.h"
#include "settings_fixture.h"

namespace {

// The 32-bit underlying type fixes the stored size at four bytes, and the gap before 7 shows that
// the number is stored, not a position in the list.
enum class Side : std::int32_t { Retained = 0, Excavated = 1, Both = 7 };

class RegValueTest : public SettingsTest {};

const char *const kKey = "SOFTWARE\\Quorvane\\Bastra\\2.5\\Test";

}  // namespace

TEST_F(RegValueTest, EmptyStoreGivesDefaults) {
  TRegKey key(TRegRoot::LocalMachine, kKey, KEY_READ);
  EXPECT_TRUE(key.IsOpen());
  EXPECT_TRUE(TRegKey::Exists(TRegRoot::LocalMachine, kKey));  // made on first reading
  EXPECT_EQ(RegValue<int>(key, "Count", 12).Get(), 12);
  EXPECT_EQ(RegValue<double>(key, "Depth", 2.5).Get(), 2.5);
  EXPECT_EQ(RegValue<bool>(key, "Flag", true).Get(), true);
  EXPECT_EQ(RegValue<Side>(key, "Side", Side::Excavated).Get(), Side::Excavated);
}

TEST_F(RegValueTest, StoredFormsRoundTrip) {
  TRegKey key(TRegRoot::LocalMachine, kKey);
  RegValue<int>(key, "Count", 0).Set(-3);
  // One third has no exact decimal form, so the exact comparison below holds only if no digits are
  // lost.
  RegValue<double>(key, "Depth", 0).Set(1.0 / 3.0);
  RegValue<bool>(key, "Flag", true).Set(false);
  RegValue<Side>(key, "Side", Side::Retained).Set(Side::Both);

  // Read through a second key object, with defaults that differ from the values written, so that a
  // lost value cannot pass as a stored one.
  TRegKey again(TRegRoot::LocalMachine, kKey, KEY_READ);
  EXPECT_EQ(RegValue<int>(again, "Count", 0).Get(), -3);
  EXPECT_EQ(RegValue<double>(again, "Depth", 0).Get(), 1.0 / 3.0);
  EXPECT_EQ(RegValue<bool>(again, "Flag", true).Get(), false);
  EXPECT_EQ(RegValue<Side>(again, "Side", Side::Retained).Get(), Side::Both);
  // The raw bytes: little-endian, of the type's size.
  auto bytes = again.GetBinary("Count");
  // Stops here if the value is absent, before the optional is dereferenced.
  ASSERT_TRUE(bytes);
  // -3 is 0xFFFFFFFD in two's complement, and the low byte FD comes first.
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0xFD, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(again.GetBinary("Flag")->size(), 1u);
  EXPECT_EQ(again.GetBinary("Depth")->size(), 8u);
}

TEST_F(RegValueTest, ValuesOfAnotherSizeOrTypeCountAsAbsent) {
  TRegKey key(TRegRoot::LocalMachine, kKey);
  const std::uint8_t two[2] = {1, 2};
  // The first four bytes alone would read as the int 1; the 5 expected below shows that a longer
  // value is not cut to fit.
  const std::uint8_t eight[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  const std::uint8_t flag2[1] = {2};
  ASSERT_EQ(key.SetValue("Short", REG_BINARY, two, 2), ERROR_SUCCESS);
  ASSERT_EQ(key.SetValue("Long", REG_BINARY, eight, 8), ERROR_SUCCESS);
  // Four characters are as long as an int, so only the value's type can rule this one out.
  ASSERT_EQ(key.SetValue("Text", std::string("abcd")), ERROR_SUCCESS);
  ASSERT_EQ(key.SetValue("Flag", REG_BINARY, flag2, 1), ERROR_SUCCESS);
  EXPECT_EQ(RegValue<int>(key, "Short", 5).Get(), 5);  // shorter than the type
  EXPECT_EQ(RegValue<double>(key, "Short", 5).Get(), 5.0);
  EXPECT_EQ(RegValue<int>(key, "Long", 5).Get(), 5);  // longer than the type
  EXPECT_EQ(RegValue<int>(key, "Text", 5).Get(), 5);  // not binary
  EXPECT_EQ(RegValue<bool>(key, "Flag", false).Get(), true);  // any non-zero byte
  EXPECT_EQ(RegValue<int>(key, "Absent", 5).Get(), 5);
  // A double that is not finite is no number.
  for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                     std::numeric_limits<double>::quiet_NaN()}) {
    // The size is right for a double, so only the check for a finite number can reject it.
    ASSERT_EQ(key.SetValue("Depth", REG_BINARY, reinterpret_cast<const std::uint8_t *>(&bad), 8), ERROR_SUCCESS);
    EXPECT_EQ(RegValue<double>(key, "Depth", 2.5).Get(), 2.5) << bad;
  }
}

// Collects the notices in order; the test below counts how many each read adds.
std::vector<std::string> told;
void Record(const std::string &text) { told.push_back(text); }

// A settings file written by hand: a plain number reads as that number,
// with a point as its decimal separator whatever the locale; anything that
// is not a number of the type (text, a decimal comma, binary data of
// another size) gives the default, and the user is told once, however
// often it is read.
TEST_F(RegValueTest, ValuesWrittenByHandReadAsPlainNumbersOrAreToldOnce) {
  enum Kind { Double, Int, Flag, Enum };
  // The defaults 9.5 and 9 differ from what a partial reading would give: "0,25" read up to the
  // comma is 0, and "1.5" cut to an int is 1. 4294967296 is 2 to the power 32, whose low 32 bits
  // are 0, so wrapping would show as 0 instead of 9.
  const struct {
    const char *name, *written;
    Kind kind;
    double read;  // the default where told: 9.5, 9, false, Excavated (1)
    bool told;
  } cases[] = {
      {"Point", "0.25", Double, 0.25, false},
      {"Exponent", "-1.5e-3", Double, -0.0015, false},
      {"WholeDouble", "2", Double, 2.0, false},
      {"Quoted", "\"0.5\"", Double, 0.5, false},
      {"Comma", "0,25", Double, 9.5, true},
      {"Word", "abc", Double, 9.5, true},
      {"WithUnit", "0.25 m", Double, 9.5, true},
      {"Nothing", "", Double, 9.5, true},
      {"Beyond", "1e999", Double, 9.5, true},
      {"NoNumber", "nan", Double, 9.5, true},
      {"FourBytes", "@ByteArray(\\x1\\0\\0\\0)", Double, 9.5, true},
      {"One", "1", Int, 1, false},
      {"Negative", "-3", Int, -3, false},
      {"Fraction", "1.5", Int, 9, true},
      {"TooLarge", "4294967296", Int, 9, true},
      {"Hex", "0x10", Int, 9, true},
      {"EightBytes", "@ByteArray(\\x1\\0\\0\\0\\0\\0\\0\\0)", Int, 9, true},
      {"FlagOn", "1", Flag, 1, false},
      {"FlagOff", "0", Flag, 0, false},
      {"FlagWord", "yes", Flag, 0, true},
      {"Side", "7", Enum, 7, false},
      {"SideWord", "both", Enum, 1, true},
  };
  {
    // The inner block closes the stream, so the whole text is on disk before the key is opened.
    std::ofstream out(File(), std::ios::binary);
    // The section and the line prefix together spell kKey, so the names below are found as values
    // of that key.
    out << "[SOFTWARE]\nQuorvane\\Bastra\\2.5\\Test\\.key=true\n";
    for (const auto &c : cases) out << "Quorvane\\Bastra\\2.5\\Test\\" << c.name << "=" << c.written << "\n";
  }
  // The file is the same on every machine: a decimal comma locale reads
  // it as the C locale does.
  const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  SetRegistryNotice(&Record);
  told.clear();
  TRegKey key(TRegRoot::LocalMachine, kKey, KEY_READ);
  // Answers every kind as a double so that one table column can hold the expected values; a 32-bit
  // int fits in a double exactly.
  auto read = [&](const char *name, Kind kind) -> double {
    switch (kind) {
      case Double: return RegValue<double>(key, name, 9.5).Get();
      case Int: return RegValue<int>(key, name, 9).Get();
      case Flag: return RegValue<bool>(key, name, false).Get() ? 1 : 0;
      case Enum: return static_cast<double>(RegValue<Side>(key, name, Side::Excavated).Get());
    }
    return 0;
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.name) + "=" + c.written);
    const std::size_t before = told.size();
    EXPECT_EQ(read(c.name, c.kind), c.read);
    // The same read again must give the same value and add no second notice.
    EXPECT_EQ(read(c.name, c.kind), c.read);
    ASSERT_EQ(told.size() - before, c.told ? 1u : 0u) << ::testing::PrintToString(told);
    if (!c.told) continue;
    // Exactly one notice was added for this case, so the last one belongs to it.
    EXPECT_NE(told.back().find(File()), std::string::npos) << told.back();
    EXPECT_NE(told.back().find(std::string(kKey) + "\\" + c.name), std::string::npos) << told.back();
  }
  SetRegistryNotice(nullptr);
  if (german) std::setlocale(LC_ALL, "C");
  // These messages are compared whole, which fixes their wording: the value as it was written, the
  // kind of number wanted and the default in use.
  const std::string file = "The settings file " + File() + " holds " + kKey + "\\";
  for (const std::string &text :
       {file + "Word = abc, which cannot be read as a number. The program uses the default, 9.5.",
        file + "Comma = 0,25, which cannot be read as a number. The program uses the default, 9.5.",
        file + "Fraction = 1.5, which cannot be read as a whole number. The program uses the default, 9.",
        file + "FourBytes as binary data of 4 bytes, where the program reads 8 bytes. The program uses the "
               "default, 9.5."})
    EXPECT_NE(std::find(told.begin(), told.end(), text), told.end()) << text << "\n"
                                                                    << ::testing::PrintToString(told);
}

// What the program writes keeps its binary form beside a value written by
// hand, which a rewrite of the file keeps as it was written.
TEST_F(RegValueTest, WritesKeepTheirBinaryFormBesideValuesWrittenByHand) {
  {
    std::ofstream out(File(), std::ios::binary);
    out << "[SOFTWARE]\nQuorvane\\Bastra\\2.5\\Test\\.key=true\nQuorvane\\Bastra\\2.5\\Test\\Hand=0.25\n";
  }
  TRegKey key(TRegRoot::LocalMachine, kKey);
  // The same number as Hand, so the file holds 0.25 once in binary form and once as text.
  RegValue<double>(key, "Depth", 0).Set(0.25);
  RegValue<int>(key, "Count", 0).Set(1);
  EXPECT_EQ(key.GetBinary("Depth")->size(), 8u);
  EXPECT_EQ(*key.GetBinary("Count"), (std::vector<std::uint8_t>{1, 0, 0, 0}));
  // Still text after two writes to the same key, and still readable as a number below.
  EXPECT_EQ(key.GetString("Hand"), "0.25");
  EXPECT_EQ(RegValue<double>(key, "Hand", 0).Get(), 0.25);
  // Read while the key is still open, so the writes must have reached the file without waiting for
  // it to close.
  std::ifstream in(File(), std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(written.find("Count=@ByteArray(\\x1\\0\\0\\0)"), std::string::npos) << written;
  EXPECT_NE(written.find("Hand=0.25"), std::string::npos) << written;
}

TEST_F(RegValueTest, FailedWriteIsReported) {
  { TRegKey make(TRegRoot::LocalMachine, kKey); }
  // The key was made and closed just before, so the write fails for lack of write access and not
  // for a missing key.
  TRegKey readOnly(TRegRoot::LocalMachine, kKey, KEY_READ);
  try {
    RegValue<int>(readOnly, "Count", 0).Set(1);
    FAIL() << "no exception";
  } catch (const Exception &e) {
    // The message must name both the value and the settings file.
    EXPECT_NE(std::string(e.what()).find("Count"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(File()), std::string::npos) << e.what();
  }
  // The default 4 shows that the refused 1 was not kept.
  EXPECT_EQ(RegValue<int>(readOnly, "Count", 4).Get(), 4);
}
