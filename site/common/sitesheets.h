// Helpers of the site libraries' property-sheet tests: one offscreen
// application for the run, a fixture with the program's application object
// over a private registry and a scripted prompter, editing an object in
// its sheet with checks run while the sheet is open, and screenshots of
// every page under <test tmp>/sheets/.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <list>
#include <memory>
#include <string>

#include "application.h"
#include "engobjui.h"
#include "prompter.h"
#include "qvnapp.h"
#include "sitetesting.h"
#include "uiconst.h"

// Makes the run's one application, offscreen; include in one file of a
// test program.
class SiteUiEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (!QApplication::instance()) app_ = std::make_unique<TQtApplication>(argc_, argv_);
  }
  void TearDown() override { app_.reset(); }

 private:
  int argc_ = 1;
  char name_[16] = "site_tests";
  char *argv_[2] = {name_, nullptr};
  std::unique_ptr<TQtApplication> app_;
};

inline void SiteWaitMs(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

class SiteSheetTest : public SiteSettingsTest {
 protected:
  void SetUp() override {
    SiteSettingsTest::SetUp();
    app_ = std::make_unique<QVNApplication>("Bastra 2.5", "QZD", "QZT", "mfu.ini", AppKey, "bastra2.hlp", nullptr);
  }
  void TearDown() override {
    app_.reset();
    SiteSettingsTest::TearDown();
  }

  // Edits object in its sheet (of class S) and runs check while it is
  // open; the check ends the sheet with OK, or the sheet is cancelled.
  // Answers the sheet's result.
  template <class S>
  int EditWith(EngineeringObject &object, std::function<void(S &)> check) {
    bool ran = false;
    QTimer::singleShot(0, QCoreApplication::instance(), [&] {
      auto *sheet = dynamic_cast<S *>(OpenSheet());
      ran = true;
      if (!sheet) {
        ADD_FAILURE() << "no sheet of the expected class is open";
        if (auto *any = OpenSheet()) any->Destroy(IDCANCEL);
        return;
      }
      check(*sheet);
      if (sheet->IsWindow()) sheet->Destroy(IDCANCEL);
    });
    int r = object.Edit(datum, objects, si, nullptr);
    EXPECT_TRUE(ran);
    return r;
  }

  // The sheet of the modal loop that runs.
  static EngineeringObject::UI *OpenSheet() {
    QWidget *w = QApplication::activeModalWidget();
    return w ? dynamic_cast<EngineeringObject::UI *>(TWindow::FromWidget(w)) : nullptr;
  }

  static void Press(TDialog &w, int id) { qobject_cast<QAbstractButton *>(w.GetDlgItem(id))->click(); }

  // The tab titles of the sheet in order.
  static std::vector<std::string> Tabs(PropertyDialog &s) {
    std::vector<std::string> tabs;
    for (int i = 0; i < s.GetEntryCount(); ++i) tabs.push_back(s.GetTabs()->GetTabText(i));
    return tabs;
  }

  // Grabs every page of the sheet: <tmp>/sheets/<stem>-<tab>.png.
  static void ShootEveryPage(PropertyDialog &s, const std::string &stem) {
    const char *tmp = std::getenv("BASTRA_TEST_TMP");
    std::filesystem::path dir = tmp ? tmp : std::filesystem::temp_directory_path().string();
    dir /= "sheets";
    std::filesystem::create_directories(dir);
    const int selected = s.GetTabs()->GetSelected();
    s.GetHandle()->show();
    for (int i = 0; i < s.GetEntryCount(); ++i) {
      ASSERT_TRUE(s.SelectTab(i)) << stem << " tab " << i;
      SiteWaitMs(20);
      QPixmap shot = s.GetHandle()->grab();
      std::string name = s.GetTabs()->GetTabText(i);
      std::string clean;
      for (char c : name)
        if (c != '&') clean += (c == ' ' ? '_' : c);
      const std::string path = (dir / (stem + "-" + std::to_string(i) + "-" + clean + ".png")).string();
      EXPECT_FALSE(shot.isNull());
      EXPECT_TRUE(shot.save(QString::fromStdString(path))) << path;
    }
    s.SelectTab(selected);
  }

  TScriptedPrompter prompter;
  Quantity<0, 1, 0, double> datum{100.0};
  std::list<EngineeringObject *> objects;
  bool si = true;

 private:
  std::unique_ptr<QVNApplication> app_;
};
