// The workspace's document manager: the document manager with the
// workspace's file dialog (through the prompter, so tests script it), File
// > Import and File > Export for documents of other formats, and the rules
// which templates are offered where, by each template's registration item
// "ExtraDocFlags".
#pragma once

#include <string>

#include "docmanager.h"
#include "window.h"

class QVNDocManager : public TDocManager, public TEventHandler {
 public:
  // Bits of "ExtraDocFlags".
  enum : long {
    ImportType = 1,        // offered by File > Import; never for a new document
    ExportType = 2,        // offered by File > Export
    TemplateFileType = 4,  // never offered for a new document
  };
  // Command ids.
  static constexpr int CM_FILENEW = 24331;
  static constexpr int CM_FILEOPEN = 24332;
  static constexpr int CM_FILESAVE = 24333;
  static constexpr int CM_FILESAVEAS = 24334;
  static constexpr int CM_FILEREVERT = 24335;
  static constexpr int CM_FILECLOSE = 24339;
  static constexpr int CM_FILEIMPORT = 16002;
  static constexpr int CM_FILEEXPORT = 16003;

  explicit QVNDocManager(int mode = dmSDI);

  // The template's "ExtraDocFlags" (decimal); 0 without the item or for
  // null.
  static long GetExtFlags(const TDocTemplate *tpl);

  // Lets the user pick a file of an import type and opens it as a new
  // document (closing the open one in single-document mode once a file was
  // chosen); the document, or null.
  TDocument *ImportAnyDoc(const char *path, long flags);
  // Lets the user pick a file name and an export type for the document;
  // the document takes the name as its path and keeps its title. The
  // chosen template, or null (the document unchanged).
  TDocTemplate *ExportAnyDoc(TDocument &doc, bool sameDoc);
  // Writes a copy of the current document in an export format. The
  // document keeps its own template, path and modified flag: a later Save
  // writes its own file in its own format. Its title (its windows'
  // captions) stays its own throughout. False when cancelled or failed.
  bool CmFileExport();
  TDocument *CmFileImport() { return ImportAnyDoc(nullptr, 0); }

  int GetNewTemplates(TDocTemplate **list, int size, bool newDoc) override;
  int GetSaveTemplates(TDocTemplate **list, int size, TDocument &doc, bool sameDoc) override;
  // The dialog starts in the preselected template's folder, or in the
  // user's documents while it has none; a template with dtUpdateDir takes
  // the folder of the file chosen with it.
  int SelectDocPath(TDocTemplate **list, int count, char *path, int len, long flags, bool save,
                    TDocument *doc = nullptr) override;
  // A message box with OK, captioned with the application's name.
  void PostDocError(TDocument *doc, const std::string &text) override;
  int AskSave(TDocument &doc) override;

 protected:
  // The application's strings 32512 and 32505.
  std::string AlreadyLoadedText() const override;
  std::string CannotCloseText() const override;
};
