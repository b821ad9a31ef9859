// Helpers of the families' sheet tests: editing an object in its sheet
// with a check run while the sheet is open, pressing a control, and
// pictures of every page of an open sheet for review.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <list>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engobj.h"
#include "propdlg.h"
#include "ui_support.h"

// The open sheet of class S: the top-level window that is one.
template <class S>
S *OpenSheet() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (w->isVisible())
      if (auto *s = dynamic_cast<S *>(TWindow::FromWidget(w))) return s;
  return nullptr;
}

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
