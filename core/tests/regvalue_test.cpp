#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "exceptions.h"
#include "regvalue.h"
#include "settings_fixture.h"

namespace {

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
  RegValue<double>(key, "Depth", 0).Set(1.0 / 3.0);
  RegValue<bool>(key, "Flag", true).Set(false);
  RegValue<Side>(key, "Side", Side::Retained).Set(Side::Both);

  TRegKey again(TRegRoot::LocalMachine, kKey, KEY_READ);
  EXPECT_EQ(RegValue<int>(again, "Count", 0).Get(), -3);
  EXPECT_EQ(RegValue<double>(again, "Depth", 0).Get(), 1.0 / 3.0);
  EXPECT_EQ(RegValue<bool>(again, "Flag", true).Get(), false);
  EXPECT_EQ(RegValue<Side>(again, "Side", Side::Retained).Get(), Side::Both);
  // The raw bytes: little-endian, of the type's size.
  auto bytes = again.GetBinary("Count");
  ASSERT_TRUE(bytes);
  EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0xFD, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(again.GetBinary("Flag")->size(), 1u);
  EXPECT_EQ(again.GetBinary("Depth")->size(), 8u);
}

TEST_F(RegValueTest, ValuesOfAnotherSizeOrTypeCountAsAbsent) {
  TRegKey key(TRegRoot::LocalMachine, kKey);
  const std::uint8_t two[2] = {1, 2};
  const std::uint8_t eight[8] = {1, 0, 0, 0, 0, 0, 0, 0};
  const std::uint8_t flag2[1] = {2};
  ASSERT_EQ(key.SetValue("Short", REG_BINARY, two, 2), ERROR_SUCCESS);
  ASSERT_EQ(key.SetValue("Long", REG_BINARY, eight, 8), ERROR_SUCCESS);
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
    ASSERT_EQ(key.SetValue("Depth", REG_BINARY, reinterpret_cast<const std::uint8_t *>(&bad), 8), ERROR_SUCCESS);
    EXPECT_EQ(RegValue<double>(key, "Depth", 2.5).Get(), 2.5) << bad;
  }
}

TEST_F(RegValueTest, FailedWriteIsReported) {
  { TRegKey make(TRegRoot::LocalMachine, kKey); }
  TRegKey readOnly(TRegRoot::LocalMachine, kKey, KEY_READ);
  try {
    RegValue<int>(readOnly, "Count", 0).Set(1);
    FAIL() << "no exception";
  } catch (const Exception &e) {
    EXPECT_NE(std::string(e.what()).find("Count"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find(File()), std::string::npos) << e.what();
  }
  EXPECT_EQ(RegValue<int>(readOnly, "Count", 4).Get(), 4);
}
