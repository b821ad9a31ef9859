/*
 * Keeps a most-recent-first list of file paths in an INI file and shows it as numbered items in a
 * menu. Nothing is cached: each operation reads the list through Files(), and changes go back
 * through Write(). A menu item's command id is CM_MRU_FIRST plus the position in that list, which
 * GetMenuText turns back into a path. CeExit refreshes the items whenever the enabler of the exit
 * command is run.
 */
#include "recent.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QSettings>

#include <algorithm>
#include <cstring>

#include "application.h"
#include "registry.h"
#include "window.h"

// A bare name such as "recent.ini" is placed in the directory of the registry settings file, not
// in the current directory.
TRecentFiles::TRecentFiles(const std::string &settingsFile, int maxFiles) : max_(maxFiles) {
  QString f = QString::fromStdString(settingsFile);
  if (QFileInfo(f).isRelative())
    f = QFileInfo(QString::fromStdString(RegistrySettingsFile())).absolutePath() + '/' + f;
  file_ = f.toStdString();
}

TRecentFiles::~TRecentFiles() = default;

std::vector<std::string> TRecentFiles::Files() const {
  QSettings s(QString::fromStdString(file_), QSettings::IniFormat);
  s.beginGroup("Recent Files");
  std::vector<std::string> out;
  // Empty and repeated entries are skipped, so positions close up: with File1 empty, File2 comes
  // out at index 0.
  for (int i = 1; i <= max_; ++i) {
    QString v = s.value(QStringLiteral("File%1").arg(i)).toString();
    if (!v.isEmpty() && std::find(out.begin(), out.end(), v.toStdString()) == out.end())
      out.push_back(v.toStdString());
  }
  return out;
}

bool TRecentFiles::Write(const std::vector<std::string> &files) {
  QDir().mkpath(QFileInfo(QString::fromStdString(file_)).absolutePath());
  QSettings s(QString::fromStdString(file_), QSettings::IniFormat);
  s.beginGroup("Recent Files");
  // Inside a group an empty key removes the whole group; otherwise a shorter list would leave old
  // FileN entries behind.
  s.remove("");
  for (std::size_t i = 0; i < files.size() && static_cast<int>(i) < max_; ++i)
    s.setValue(QStringLiteral("File%1").arg(i + 1), QString::fromStdString(files[i]));
  s.endGroup();
  // The status is asked after sync, which does the writing, so that a failed write shows up in the
  // result.
  s.sync();
  return s.status() == QSettings::NoError;
}

bool TRecentFiles::SaveMenuChoice(const std::string &path) {
  if (path.empty()) return true;
  auto files = Files();
  // Removing the path before putting it in front moves a known file up instead of doubling it: a,
  // b, c with c chosen becomes c, a, b.
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  files.insert(files.begin(), path);
  if (static_cast<int>(files.size()) > max_) files.resize(static_cast<std::size_t>(max_));
  return Write(files);
}

bool TRecentFiles::RemoveMenuChoice(const std::string &path) {
  auto files = Files();
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
  return Write(files);
}

std::string TRecentFiles::GetMenuText(int id) const {
  auto files = Files();
  int i = id - CM_MRU_FIRST;
  if (i < 0 || i >= static_cast<int>(files.size())) return {};
  return files[static_cast<std::size_t>(i)];
}

// Copies at most size - 1 characters plus the closing zero and returns the number copied:
// "abcdefgh" with size 5 gives "abcd" and 4. A bad id or buffer gives -1.
int TRecentFiles::GetMenuText(int id, char *buffer, int size) const {
  auto files = Files();
  int i = id - CM_MRU_FIRST;
  if (i < 0 || i >= static_cast<int>(files.size()) || !buffer || size < 1) return -1;
  const std::string &p = files[static_cast<std::size_t>(i)];
  std::size_t n = std::min(p.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, p.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

namespace {
// Marks the items the list put into a menu.
constexpr const char *kRecentProperty = "bastra_recent_file";
}  // namespace

void TRecentFiles::UpdateMenu(QMenu *menu, int beforeId) const {
  if (!menu) return;
  // Taken out at once, deleted later: the menu's enablers may still be
  // going through a list of its items.
  for (QAction *a : menu->actions())
    if (a->property(kRecentProperty).toBool()) {
      menu->removeAction(a);
      a->deleteLater();
    }
  // Stays null if no item has that command; insertAction then appends at the end.
  QAction *before = nullptr;
  if (beforeId)
    for (QAction *a : menu->actions())
      if (TWindow::ActionCommand(a) == beforeId) before = a;
  auto files = Files();
  for (std::size_t i = 0; i < files.size(); ++i) {
    QString path = QString::fromStdString(files[i]);
    path.replace('&', "&&");
    // The path is filled in last, so a "%1" in a file name is not taken for a placeholder.
    auto *a = new QAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path), menu);
    const int id = CM_MRU_FIRST + static_cast<int>(i);
    TWindow::SetActionCommand(a, id);
    a->setProperty(kRecentProperty, true);
    QObject::connect(a, &QAction::triggered, a, [id] {
      if (TApplication *app = TApplication::Current(); app && app->GetMainWindow())
        app->GetMainWindow()->RouteCommand(id);
    });
    menu->insertAction(before, a);
  }
  if (!files.empty()) {
    auto *separator = new QAction(menu);
    separator->setSeparator(true);
    // Marked like the files, so the next update takes the separator out too.
    separator->setProperty(kRecentProperty, true);
    menu->insertAction(before, separator);
  }
}

void TRecentFiles::CeExit(TCommandEnabler &ce) const {
  ce.Enable(true);
  auto *item = dynamic_cast<TActionEnabler *>(&ce);
  if (!item || !item->Action()) return;
  // The action may sit in toolbars as well; only the menus among its holders get the list.
  for (QObject *o : item->Action()->associatedObjects())
    if (auto *menu = qobject_cast<QMenu *>(o)) UpdateMenu(menu, CM_EXIT);
}
