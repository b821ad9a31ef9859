/*
 * Checks three desktop services: the recent files list, the help opener and the clipboard. The
 * tests that need files make them in a temporary directory of their own. What the help opener
 * tells the user or opens is read back from a FakePrompter, which must exist before WinHelp is
 * called. Clipboard data is looked up by format name, and delayed data is tested on its own object
 * without going through the clipboard.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "clipboard.h"
#include "fakeprompter.h"
#include "help.h"
#include "recent.h"
#include "uiconst.h"

TEST(RecentFiles, KeepsFiveNewestFirstWithoutRepeats) {
  QTemporaryDir dir;
  std::string file = dir.filePath("mfu.ini").toStdString();
  TRecentFiles r(file);
  for (int i = 1; i <= 7; ++i) ASSERT_TRUE(r.SaveMenuChoice("/jobs/" + std::to_string(i) + ".QZD"));
  // Seven saves leave 7, 6, 5, 4, 3. Saving 4 again moves it to the front instead of adding it, so
  // 3 is not pushed out.
  r.SaveMenuChoice("/jobs/4.QZD");
  std::vector<std::string> expect = {"/jobs/4.QZD", "/jobs/7.QZD", "/jobs/6.QZD", "/jobs/5.QZD", "/jobs/3.QZD"};
  EXPECT_EQ(r.Files(), expect);
  // A second list on the same file sees the same entries.
  EXPECT_EQ(TRecentFiles(file).Files(), expect);
  char buf[8];
  // Offsets count from 0, so + 1 is the second newest. Its text without the extension has 7
  // characters, which with the closing zero just fill the 8 bytes.
  EXPECT_EQ(r.GetMenuText(TRecentFiles::CM_MRU_FIRST + 1, buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "/jobs/7");
  EXPECT_EQ(r.GetMenuText(TRecentFiles::CM_MRU_FIRST + 5, buf, sizeof buf), -1);
}

TEST(RecentFiles, ABareNameLivesBesideTheSettingsFile) {
  QTemporaryDir dir;
  qputenv("BASTRA_SETTINGS", dir.filePath("settings.ini").toLocal8Bit());
  TRecentFiles r("bastra2_mfu.ini");
  EXPECT_EQ(r.GetSettingsFile(), dir.filePath("bastra2_mfu.ini").toStdString());
  qunsetenv("BASTRA_SETTINGS");
}

TEST(Help, AMissingHelpFileIsReported) {
  FakePrompter p;
  QTemporaryDir dir;
  EXPECT_FALSE(WinHelp(nullptr, dir.filePath("Help/bastra2.hlp").toStdString(), HELP_CONTENTS, 0));
  ASSERT_EQ(p.boxes.size(), 1u);
  EXPECT_NE(p.boxes[0].text.find("bastra2.hlp"), std::string::npos);
  EXPECT_TRUE(p.urls.empty());
}

TEST(Help, AHelpFileOpensThroughTheDesktopAtItsTopic) {
  FakePrompter p;
  QTemporaryDir dir;
  QFile f(dir.filePath("bastra2.html"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  std::string hlp = dir.filePath("bastra2.hlp").toStdString();
  // The caller names the .hlp file, but only a .html of the same name exists, and that is what
  // opens. Context 3 becomes the fragment "#context-3".
  EXPECT_TRUE(WinHelp(nullptr, hlp, HELP_CONTEXT, 3));
  EXPECT_TRUE(WinHelp(nullptr, hlp, HELP_CONTENTS, 0));
  ASSERT_EQ(p.urls.size(), 2u);
  EXPECT_EQ(p.urls[0], FileUrl(dir.filePath("bastra2.html").toStdString()) + "#context-3");
  EXPECT_EQ(p.urls[1], FileUrl(dir.filePath("bastra2.html").toStdString()));
  // No program for the file: the user is told.
  p.openResult = false;
  // The file is still there, so this failure comes from the desktop's refusal alone.
  EXPECT_FALSE(WinHelp(nullptr, hlp, HELP_CONTENTS, 0));
  EXPECT_EQ(p.boxes.size(), 1u);
}

TEST(Clipboard, PrivateFormatRoundTripsWithItsOwnNumber) {
  const std::string name = "QVN Engineering Object";
  unsigned n = TClipboard::RegisterClipboardFormat(name);
  EXPECT_EQ(n, TClipboard::RegisterClipboardFormat(name));
  EXPECT_GE(n, 0xC000u);
  EXPECT_NE(n, TClipboard::RegisterClipboardFormat("Other"));
  EXPECT_EQ(TClipboard::MimeType(name), "application/x-bastra-qvn-engineering-object");
  // The length is given because the first byte is zero: 3 control bytes and 6 letters make 9,
  // where a plain literal would end at once.
  std::string bytes("\0\1\2object", 9);
  TClipboard::SetData(name, bytes, "object");
  EXPECT_TRUE(TClipboard::IsFormatAvailable(name));
  EXPECT_EQ(TClipboard::GetData(name), bytes);
  EXPECT_FALSE(TClipboard::GetData("Other"));
  TClipboard::Clear();
  EXPECT_FALSE(TClipboard::IsFormatAvailable(name));
}

TEST(Clipboard, DelayedDataIsRenderedWhenAsked) {
  int calls = 0;
  // The callback counts through a reference to calls, so the object must not be read after this
  // test ends.
  auto *m = new TDelayedMimeData("QVN Engineering Object", [&] {
    ++calls;
    return std::string("late");
  });
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(m->hasFormat(TClipboard::MimeType("QVN Engineering Object")));
  EXPECT_EQ(TClipboard::FromMimeData(m, "QVN Engineering Object"), std::string("late"));
  EXPECT_EQ(calls, 1);
  delete m;
}
