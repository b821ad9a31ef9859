/*
 * Checks that two modules loaded in one process keep their string tables apart and find their own
 * file and folder. Id 37 stands in both tables with different texts and id 900 in one, so a lookup
 * in the wrong module shows up at once.
 */
#include <gtest/gtest.h>

#include "exceptions.h"
#include "otherlib.h"
#include "qvndll.h"

TEST(ModuleSeparation, EachModuleServesItsOwnStrings) {
  EXPECT_EQ(QVNDLL::Instance(), QVNDLL::Instance());
  EXPECT_EQ(QVNDLL::Instance()->LoadString(37), "Invalid input to %WHERE: value = %VALUE");
  EXPECT_EQ(OtherDLL::Instance()->LoadString(37), "The other library's string 37");
  EXPECT_EQ(QVNDLL::Instance()->LoadString(900), "");
  EXPECT_EQ(OtherDLL::Instance()->LoadString(900), "Only in the other library");
  // An exception built on the other module takes that module's text.
  EXPECT_STREQ(Exception(37, OtherDLL::Instance()).what(), "The other library's string 37");
  EXPECT_STREQ(Exception(37, nullptr).what(), "Invalid input to %WHERE: value = %VALUE");
}

TEST(ModuleSeparation, ModulePathIsTheLibrarysFolder) {
  std::string core = GetModulePath(QVNDLL::Instance());
  std::string other = GetModulePath(OtherDLL::Instance());
  // back() on an empty string is undefined, so the test must stop here first.
  ASSERT_FALSE(core.empty());
  EXPECT_EQ(core.back(), '/');
  EXPECT_EQ(QVNDLL::Instance()->GetFileName(), "libcorelib.so");
  EXPECT_EQ(OtherDLL::Instance()->GetFileName(), "libtest_otherlib.so");
  EXPECT_EQ(core, other);  // both built into the one output folder
  try {
    GetModulePath(nullptr);
    FAIL();
  } catch (const TXOwl &e) {
    EXPECT_STREQ(e.what(), "Invalid module passed to GetModulePath");
  }
}
