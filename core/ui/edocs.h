// Documents that are not the program's own (help files, PDF manuals),
// registered under an id and opened by it, and the opening of web pages.
// Everything opens in the program the desktop associates with it; nothing
// is run through a command line.
#pragma once

#include <map>
#include <memory>
#include <string>

class ElectronicDocument {
 public:
  ElectronicDocument(const std::string &fileName, const std::string &folder);
  virtual ~ElectronicDocument();
  const std::string &FileName() const { return fileName_; }
  const std::string &Folder() const { return folder_; }
  // folder + '/' + file name.
  std::string Path() const;
  virtual void Open() const = 0;

 private:
  std::string fileName_;
  std::string folder_;
};

// A help file, opened at its contents; a missing one is reported.
class HLP : public ElectronicDocument {
 public:
  using ElectronicDocument::ElectronicDocument;
  void Open() const override;
};

// A manual; a missing file, or no program for PDF files, throws Exception
// with the message for the user.
class PDF : public ElectronicDocument {
 public:
  using ElectronicDocument::ElectronicDocument;
  void Open() const override;
};

class DocumentLibrary {
 public:
  static DocumentLibrary &Instance();
  ~DocumentLibrary();
  // Takes ownership; a document for an id already registered is deleted
  // and the first one stays.
  void RegisterDocument(int id, ElectronicDocument *document);
  // Opens the document of the id; nothing for an id never registered.
  void OpenDocument(int id) const;
  const ElectronicDocument *Find(int id) const;
  // Deletes every document (as at the end of the process).
  void Clear();

 private:
  DocumentLibrary() = default;
  std::map<int, std::unique_ptr<ElectronicDocument>> documents_;
};

// Opens a web address in the user's browser.
class URLLoader {
 public:
  URLLoader(const char *url, int showCommand) : url_(url), showCommand_(showCommand) {}
  // Opens the address; false when it is not a web address (http, https)
  // or nothing opened it.
  bool Run();
  bool WinExec() { return Open(); }
  bool ShellExecuteA() { return Open(); }
  // Whether an address is one the loader opens.
  static bool IsWebAddress(const std::string &url);

 private:
  bool Open();
  const char *url_;
  int showCommand_;
};
