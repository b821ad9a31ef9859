// Document templates and the document manager.
//
// A template pairs a kind of document with its file type (description,
// file-name patterns, folder, default extension), its flags and a small
// registration table of named items. The manager keeps the templates in
// the order they were registered and the open documents; it creates,
// opens, saves and closes documents and offers the templates that fit
// each file command. Which file dialog runs and how errors are shown is
// left to a derived manager (SelectDocPath, PostDocError, AskSave): the
// base runs no dialog, so documents and templates are tested without a
// display.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "docview.h"

// Template and document-creation flags.
enum : long {
  dtReadOnly = 0x00000001,    // documents of this template open read-only
  dtSelected = 0x01000000,    // the type chosen last in a file dialog
  dtHidden = 0x02000000,      // never offered in a file dialog
  dtUpdateDir = 0x04000000,   // the folder of the file chosen becomes its own
  dtNoAutoView = 0x20000000,  // creating a document makes no view
  dtNewDoc = 0x80000000L,     // a new, untitled document (no file is read)
};

class TDocTemplate {
 public:
  // filter: one or more file-name patterns separated by ';' ("*.qzd").
  TDocTemplate(const std::string &description, const std::string &filter, const std::string &directory,
               const std::string &defaultExt, long flags, std::map<std::string, std::string> registration = {});
  virtual ~TDocTemplate();
  TDocTemplate(const TDocTemplate &) = delete;
  TDocTemplate &operator=(const TDocTemplate &) = delete;

  // A new document of the template's kind (the caller owns it).
  virtual TDocument *ConstructDoc(TDocument *parent = nullptr) = 0;
  // A new view of the document, or null for a template without views.
  // The view is attached to the document, which is closed with it.
  virtual TView *ConstructView(TDocument &doc) { return nullptr; }
  // Whether the template makes documents of that document's class.
  virtual bool IsMyKindOfDoc(const TDocument &doc) const = 0;
  // Whether the file name (the last part of path) matches one of the
  // patterns, without regard to case.
  bool IsMyKindOfFile(const std::string &path) const;

  const std::string &GetDescription() const { return description_; }
  const std::string &GetFileFilter() const { return filter_; }
  const std::string &GetDirectory() const { return directory_; }
  void SetDirectory(const std::string &dir) { directory_ = dir; }
  const std::string &GetDefaultExt() const { return defaultExt_; }
  long GetFlags() const { return flags_; }
  bool IsFlagSet(long flag) const { return (flags_ & flag) != 0; }
  void SetFlag(long flag) { flags_ |= flag; }
  void ClearFlag(long flag) { flags_ &= ~flag; }
  bool IsVisible() const { return !IsFlagSet(dtHidden); }

  // A named item of the registration table; empty when absent.
  std::string GetRegistrationItem(const std::string &name) const;

 private:
  std::string description_;
  std::string filter_;
  std::string directory_;
  std::string defaultExt_;
  long flags_;
  std::map<std::string, std::string> registration_;
};

// The template of documents of class D (constructed from a parent
// document pointer, or by default when D has no such constructor) with
// views of class V (constructed from a D&), or with no views when V is
// void.
template <class D, class V = void>
class TDocViewTemplate : public TDocTemplate {
 public:
  using TDocTemplate::TDocTemplate;
  TDocument *ConstructDoc(TDocument *parent = nullptr) override {
    if constexpr (std::is_constructible_v<D, TDocument *>) {
      return new D(parent);
    } else {
      return new D();
    }
  }
  TView *ConstructView(TDocument &doc) override {
    if constexpr (std::is_void_v<V>) {
      return nullptr;
    } else {
      return new V(static_cast<D &>(doc));
    }
  }
  bool IsMyKindOfDoc(const TDocument &doc) const override { return dynamic_cast<const D *>(&doc) != nullptr; }
};

class TDocManager {
 public:
  enum Mode : int { dmSDI = 1, dmMDI = 2 };
  // Answers of AskSave (the message-box button ids).
  enum Answer : int { AnswerCancel = 2, AnswerYes = 6, AnswerNo = 7 };

  explicit TDocManager(int mode);
  // Closes every document (deleting its views) and deletes the templates.
  virtual ~TDocManager();
  TDocManager(const TDocManager &) = delete;
  TDocManager &operator=(const TDocManager &) = delete;

  int GetMode() const { return mode_; }
  // Takes ownership; templates are offered in the order registered.
  TDocTemplate *AddTemplate(std::unique_ptr<TDocTemplate> tpl);
  const std::vector<TDocTemplate *> &GetTemplates() const { return templates_; }

  // The document the file commands act on: the newest open one, or null.
  TDocument *GetCurrentDoc() const;
  const std::list<TDocument *> &GetDocuments() const { return docs_; }
  // The open document kept at path, or null.
  TDocument *FindDocument(const std::string &path) const;
  // The first visible template whose patterns match the file, or null.
  TDocTemplate *MatchTemplate(const std::string &path) const;

  // Makes a document of the template: a new untitled one with dtNewDoc,
  // else one read from path. The document gets its template and, unless
  // dtNoAutoView, the template's view. Null (and nothing kept) when
  // opening fails. In single-document mode the open document is closed
  // first; null when it refuses.
  TDocument *CreateDoc(TDocTemplate *tpl, const char *path, TDocument *parent = nullptr, long flags = 0);
  // Adds a constructed document (owned from now on): gives it its path and
  // opens it (unless dtNewDoc), then makes its view. Null, the document
  // deleted, when opening fails.
  TDocument *InitDoc(TDocument *doc, const char *path, long flags);
  // The template's view of the document, announced to OnViewCreated.
  TView *CreateView(TDocument &doc);

  // Asks a changed document to be saved (AskSave) and saves it on Yes;
  // false on Cancel or a failed save.
  virtual bool FlushDoc(TDocument &doc);
  // The document's views agree, FlushDoc, then Close, the views and the
  // document are deleted. False (nothing closed) when the document or the
  // user refuses; a failed Close is reported and keeps the document.
  bool CloseDoc(TDocument *doc);
  // The document is kept under a new path (empty: untitled).
  bool SetDocPath(TDocument &doc, const std::string &path);

  // The templates offered to File > New (newDoc) and File > Open: never
  // the hidden ones; for a new document neither the read-only ones.
  // Answers the count and fills list (when given) with at most size.
  virtual int GetNewTemplates(TDocTemplate **list, int size, bool newDoc);
  // The templates offered to Save As: neither hidden nor read-only; with
  // sameDoc only those that make documents of the document's class.
  virtual int GetSaveTemplates(TDocTemplate **list, int size, TDocument &doc, bool sameDoc);
  // The file dialog: the chosen path into path (at most len - 1
  // characters), answering the 1-based index of the chosen type in list,
  // or 0 when cancelled. The base runs no dialog and answers 0.
  virtual int SelectDocPath(TDocTemplate **list, int count, char *path, int len, long flags, bool save,
                            TDocument *doc = nullptr);
  // Shows an error of the document manager; the base shows nothing.
  virtual void PostDocError(TDocument *doc, const std::string &text);
  // Whether to save a changed document before it closes: AnswerYes,
  // AnswerNo or AnswerCancel. The base answers AnswerCancel (nothing is
  // lost unasked).
  virtual int AskSave(TDocument &doc);

  // ---- the file commands
  TDocument *CmFileNew();
  TDocument *CmFileOpen();
  bool CmFileSave();
  bool CmFileSaveAs();
  bool CmFileClose();
  bool CmFileRevert();

  // Told of every view made for a document (the application makes its
  // window), and of every path a document was opened from or saved to
  // (the recent-file list).
  std::function<void(TView &)> OnViewCreated;
  std::function<void(const std::string &)> OnDocumentPath;

 protected:
  // The texts of the manager's two error reports.
  virtual std::string AlreadyLoadedText() const { return "Document already loaded"; }
  virtual std::string CannotCloseText() const { return "Unable to close document"; }
  // Saves the document under path with the template (its format); on
  // failure the document keeps its old path and template. Its title (its
  // windows' captions) takes the new name only once the file is written.
  // Announces the path when announce is true.
  bool SaveDocAs(TDocument &doc, TDocTemplate *tpl, const std::string &path, bool announce);
  void AnnouncePath(TDocument &doc);
  // Deletes the views still attached to the document, then the document.
  void DestroyDoc(TDocument *doc);

 private:
  int mode_;
  std::vector<TDocTemplate *> templates_;
  std::list<TDocument *> docs_;
};
