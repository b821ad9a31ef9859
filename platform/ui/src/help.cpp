#include "help.h"

#include <QFileInfo>
#include <QUrl>

#include "prompter.h"
#include "uiconst.h"
#include "barrier.h"

THelpFileManager::~THelpFileManager() = default;

std::string ResolveHelpFile(const std::string &helpFile) {
  if (helpFile.empty()) return {};
  QFileInfo fi(QString::fromStdString(helpFile));
  if (fi.isFile()) return fi.absoluteFilePath().toStdString();
  // Only the last suffix is replaced: for "guide.v2.hlp" the names tried are "guide.v2.html",
  // "guide.v2.htm" and "guide.v2.pdf", and the first that exists wins.
  QString base = fi.absolutePath() + '/' + fi.completeBaseName();
  for (const char *ext : {".html", ".htm", ".pdf"}) {
    QFileInfo alt(base + ext);
    if (alt.isFile()) return alt.absoluteFilePath().toStdString();
  }
  return {};
}

bool WinHelp(QWidget *owner, const std::string &helpFile, unsigned command, unsigned long data) {
  if (command == HELP_QUIT) return true;  // nothing stays open on our side
  std::string file = ResolveHelpFile(helpFile);
  if (file.empty()) {
    ShowMessageBox(owner, "The help file \"" + helpFile + "\" cannot be found.", BarrierCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  QUrl url = QUrl::fromLocalFile(QString::fromStdString(file));
  QString suffix = QFileInfo(QString::fromStdString(file)).suffix().toLower();
  // Context 12 becomes the fragment "context-12", so an HTML page needs an anchor of that name; a
  // PDF just opens without one.
  if (command == HELP_CONTEXT && (suffix == "html" || suffix == "htm"))
    url.setFragment(QStringLiteral("context-%1").arg(data));
  if (!OpenUrl(url.toString().toStdString())) {
    ShowMessageBox(owner, "No program could open the help file \"" + file + "\".", BarrierCaption(),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  return true;
}
