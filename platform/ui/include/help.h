// Help without a help engine: a help file, a PDF manual or a web address
// opens in the program the desktop associates with it. A help file named
// "x.hlp" that does not exist is looked for as "x.html", "x.htm" and
// "x.pdf" beside it; a context topic n of an HTML help file opens at its
// anchor "context-n". A file that cannot be found, or that no program
// opens, is reported to the user.
#pragma once

#include <string>

class QWidget;

// Runs a help request (HELP_CONTENTS, HELP_CONTEXT, HELP_HELPONHELP,
// HELP_QUIT) for the help file; answers whether it was carried out.
bool WinHelp(QWidget *owner, const std::string &helpFile, unsigned command, unsigned long data);

// The file that stands for a help file, or empty when none exists.
std::string ResolveHelpFile(const std::string &helpFile);

// Holds the application's help file.
class THelpFileManager {
 public:
  explicit THelpFileManager(const std::string &helpFile) : helpFile_(helpFile) {}
  virtual ~THelpFileManager();
  const std::string &GetHelpFile() const { return helpFile_; }
  void SetHelpFile(const std::string &f) { helpFile_ = f; }

 private:
  std::string helpFile_;
};
