// Helpers of the families' property-sheet tests: editing an object in its
// sheet with a check run while the sheet is open, pressing a control,
// pictures of every page for review, and a fixture with an application
// whose registry key lies in a temporary settings file and the scripted
// prompter.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engobj.h"
#include "engobjui.h"
#include "modal_testing.h"
#include "propdlg.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "settings_fixture.h"
#include "ui_support.h"
#include "unitbuddy.h"

// Edits the object (EngineeringObject::Edit) and runs check on its open
// sheet; a sheet that the check leaves open is cancelled. The sheet's
// result.
template <class S>
int EditWith(EngineeringObject &object, const Quantity<0, 1, 0, double> &datum,
             const std::list<EngineeringObject *> &objects, bool si, std::function<void(S &)> check) {
  bool ran = false;
  Soon([&] {
    S *s = OpenSheet<S>();
    if (s) {
      ran = true;
      check(*s);
      if (s->IsWindow()) s->Destroy(IDCANCEL);
    }
  });
  int r = object.Edit(datum, objects, si, nullptr);
  if (!ran) ADD_FAILURE() << "the sheet did not open";
  return r;
}

// Clicks a button of a window (a page or the sheet).
inline void Press(TDialog &d, int id) {
  auto *b = qobject_cast<QAbstractButton *>(d.GetDlgItem(id));
  if (!b) {
    ADD_FAILURE() << "no button " << id;
    return;
  }
  b->click();
}

// Pictures for review: every tab in turn, the whole sheet grabbed into
// <test tmp>/sheets/<stem>-<n>-<tab>.png. The folder is the build's test
// folder (BASTRA_TEST_TMP), else the system's temporary folder.

// The files written, in tab order.
inline std::vector<std::string> GrabEveryPage(QSPropertyDialog &sheet, const std::string &stem) {
  const char *base = std::getenv("BASTRA_TEST_TMP");
  std::filesystem::path dir =
      std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "sheets";
  std::filesystem::create_directories(dir);
  std::vector<std::string> files;
  const int selected = sheet.GetTabs()->GetSelected();
  for (int i = 0; i < sheet.GetEntryCount(); ++i) {
    if (!sheet.SelectTab(i)) continue;
    std::string tab;
    for (char c : sheet.GetTabs()->GetTabText(i))
      if (std::isalnum(static_cast<unsigned char>(c))) tab += c;
    std::filesystem::path file = dir / (stem + "-" + std::to_string(i) + "-" + tab + ".png");
    if (sheet.GetHandle()->grab().save(QString::fromStdString(file.string()))) files.push_back(file.string());
  }
  sheet.SelectTab(selected);
  return files;
}

// A fixture whose members stand in for the free helpers above.
class SheetTest : public SettingsTest {
 protected:
  static constexpr const char *kKey = "SOFTWARE\\Quorvane\\Bastra\\2.5";

  void SetUp() override {
    SettingsTest::SetUp();
    app = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", kKey, "bastra2.hlp",
                                           QVNDLL::Instance());
  }
  void TearDown() override {
    app.reset();
    SettingsTest::TearDown();
  }

  // Edits object through its sheet (on a clone, copied back on OK) and runs
  // check while the sheet is open; a sheet the check leaves open is
  // cancelled. Answers the sheet's result.
  template <class S>
  int EditWith(EngineeringObject &object, std::function<void(S &)> check, bool si = true) {
    Soon([check] {
      auto *sheet = dynamic_cast<S *>(OpenSheet());
      ASSERT_NE(sheet, nullptr);
      check(*sheet);
      if (sheet->IsWindow()) sheet->Destroy(IDCANCEL);
    });
    return object.Edit(datum, objects, si, nullptr);
  }

  // The modal sheet on the screen.
  static QSPropertyDialog *OpenSheet() {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (w->isVisible())
        if (auto *d = dynamic_cast<QSPropertyDialog *>(TWindow::FromWidget(w))) return d;
    return nullptr;
  }

  // Still on the screen (a closed modal sheet keeps its window object
  // until its loop returns).
  static bool IsOpen(TWindow &w) { return w.IsWindow() && w.GetHandle()->isVisible(); }

  static void Press(TDialog &d, int id) { qobject_cast<QAbstractButton *>(d.GetDlgItem(id))->click(); }

  // Chooses the unit with the symbol in a unit buddy, as the user does.
  static void PickUnit(UnitBuddy *buddy, const std::string &symbol) {
    ASSERT_NE(buddy, nullptr);
    const int i = buddy->FindExactString(symbol, -1);
    ASSERT_GE(i, 0) << symbol;
    buddy->TComboBox::SetSelIndex(i);
  }

  // The text of the last message box, or "" without one.
  std::string LastBox() const { return prompter.boxes.empty() ? std::string() : prompter.boxes.back().text; }

  static std::vector<std::string> Tabs(QSPropertyDialog &s) {
    std::vector<std::string> tabs;
    for (int i = 0; i < s.GetEntryCount(); ++i) tabs.push_back(s.GetTabs()->GetTabText(i));
    return tabs;
  }

  // The page of a tab as its class.
  template <class P>
  static P *Page(QSPropertyDialog &s, int tab) {
    return dynamic_cast<P *>(s.GetPageRef(tab));
  }

  // Selects every tab in turn and saves the whole sheet's picture as
  // <testtmp>/sheets/<name>-<tab>.png; answers the paths written.
  static std::vector<std::string> SaveScreenshots(QSPropertyDialog &s, const std::string &name) {
    const char *tmp = std::getenv("BASTRA_TEST_TMP");
    std::string dir = std::string(tmp ? tmp : "testtmp") + "/sheets";
    QDir().mkpath(QString::fromStdString(dir));
    std::vector<std::string> paths;
    const int selected = s.GetTabs()->GetSelected();
    for (int i = 0; i < s.GetEntryCount(); ++i) {
      s.SelectTab(i);
      WaitMs(5);
      std::string path = dir + "/" + name + "-" + std::to_string(i) + ".png";
      if (s.GetHandle()->grab().save(QString::fromStdString(path))) paths.push_back(path);
    }
    s.SelectTab(selected);
    return paths;
  }

  FakePrompter prompter;
  std::unique_ptr<QVNApplication> app;
  std::list<EngineeringObject *> objects;
  Quantity<0, 1, 0, double> datum{100.0};
};
