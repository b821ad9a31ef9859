// The desktop's file dialog, run offscreen: a name typed without an
// extension takes the extension of the type chosen in the dialog, not of
// the type it opened with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "prompter.h"

namespace {

TEST(DesktopFileDialog, ANameWithoutExtensionTakesTheChosenTypesExtension) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  const std::filesystem::path dir =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "filedialog";
  std::filesystem::create_directories(dir);
  TPrompter *old = SetPrompter(nullptr);  // the desktop's own dialogs
  struct Case {
    int chosen;  // the type picked in the dialog (1-based)
    const char *typed;
    const char *saved;
  } cases[] = {
      {2, "mytemplate", "mytemplate.QZT"},
      {1, "mydocument", "mydocument.QZD"},
      {2, "kept.QZD", "kept.QZD"},  // an extension typed stays
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.typed);
    TFileDialogRequest r;
    r.save = true;
    r.types = {{"Bastra Document", "*.QZD"}, {"Bastra Template", "*.QZT"}};
    r.typeIndex = 1;
    r.defaultExt = "QZD";
    r.directory = dir.string();
    bool shown = false;
    QTimer::singleShot(0, [&] {
      for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<QFileDialog *>(w); d && d->isVisible()) {
          shown = true;
          // The user picks the type in the dialog's list of types.
          if (auto *types = d->findChild<QComboBox *>("fileTypeCombo")) {
            types->setCurrentIndex(c.chosen - 1);
            emit types->activated(c.chosen - 1);
          }
          if (auto *edit = d->findChild<QLineEdit *>("fileNameEdit")) edit->setText(c.typed);
          static_cast<QDialog *>(d)->accept();  // the dialog's own accept, as its Save button
          return;
        }
    });
    ASSERT_TRUE(RunFileDialog(r));
    EXPECT_TRUE(shown);
    EXPECT_EQ(std::filesystem::path(r.fileName).filename().string(), c.saved);
    EXPECT_EQ(r.typeIndex, c.chosen);
  }
  SetPrompter(old);
}

}  // namespace
