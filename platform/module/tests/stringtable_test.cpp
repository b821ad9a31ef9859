/*
 * Pins down the string table syntax and its error positions, and checks that a module with no
 * resources answers lookups with empty results.
 */
#include <gtest/gtest.h>

#include "module.h"

TEST(StringTable, ParsesEntriesAndEscapes) {
  // Entry 40 ends in CR LF, and its expected text shows that the CR is dropped.
  auto t = ParseStringTable("# comment\n\n37 Invalid input\n40 a\\nb\\t\\\\c\r\n41 \n42\n", "x.txt");
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[37], "Invalid input");
  EXPECT_EQ(t[40], "a\nb\t\\c");
  EXPECT_EQ(t[41], "");
  EXPECT_EQ(t[42], "");
}

TEST(StringTable, MalformedLinesNameTheFileAndLine) {
  const char *bad[] = {"37 ok\n37 again\n", "x text\n", "12a text\n", "5 bad \\q escape\n", "6 end\\"};
  const char *where[] = {"x.txt:2", "x.txt:1", "x.txt:1", "x.txt:1", "x.txt:1"};
  for (int i = 0; i < 5; ++i) {
    try {
      ParseStringTable(bad[i], "x.txt");
      ADD_FAILURE() << bad[i];
    } catch (const std::runtime_error &e) {
      // rfind from position 0 can match only there, so the message must begin with file:line.
      EXPECT_EQ(std::string(e.what()).rfind(where[i], 0), 0u) << e.what();
    }
  }
}

TEST(ModuleObject, UnknownResourcesAreAbsent) {
  TModule m("nosuchlib", nullptr);
  EXPECT_EQ(m.LoadString(1), "");
  EXPECT_EQ(m.StringRef(1), "");
  EXPECT_FALSE(m.LoadResource("dialogs/1.dlg"));
  EXPECT_FALSE(m.LoadResource("../corelib/strings/base.txt"));
  EXPECT_EQ(m.GetModulePath(), "");
}
