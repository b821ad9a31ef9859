// Documents and their views.
//
// A document holds data and a modified flag; its views show it and are told
// of every change through numbered notifications (NotifyViews) or asked
// questions (QueryViews, the first view that answers true). A file document
// adds the path of the file it is read from and written to. Nothing here
// knows of windows: a view names its window by pointer only, so a document
// and a recording view run in a test without a display.
#pragma once

#include <list>
#include <string>

class TWindow;
class TView;
class TDocTemplate;

class TDocument {
 public:
  explicit TDocument(TDocument *parent = nullptr);
  virtual ~TDocument();
  TDocument(const TDocument &) = delete;
  TDocument &operator=(const TDocument &) = delete;

  // ---- the document's life: overridden by each kind of document
  // Reads the document; the base has nothing to read and answers true.
  virtual bool Open(int mode, const char *path = nullptr);
  // Lets go of what Open acquired; answers true.
  virtual bool Close();
  // Writes the document when it is modified (or force is true); the base
  // clears the modified flag and answers true.
  virtual bool Commit(bool force = false);
  // Drops unsaved changes: the views are told (vnRevert) and the modified
  // flag cleared; answers true.
  virtual bool Revert(bool clear = false);
  // Whether the document may close now; the base agrees.
  virtual bool CanClose();
  virtual bool IsOpen() const { return true; }

  TDocument *GetParentDoc() const { return parent_; }
  bool IsDirty() const { return dirty_; }
  void SetDirty(bool dirty = true) { dirty_ = dirty; }

  const std::string &GetTitle() const { return title_; }
  virtual void SetTitle(const std::string &title) { title_ = title; }

  // The default extension (without dot) of the template the document was
  // made from: it picks the file format. The document manager sets it.
  const std::string &GetDefaultExtension() const { return defaultExt_; }
  void SetDefaultExtension(const std::string &ext) { defaultExt_ = ext; }
  // The template the document was made from (not owned; may be null).
  // Setting one takes its default extension as the document's.
  TDocTemplate *GetTemplate() const { return template_; }
  void SetTemplate(TDocTemplate *tpl);

  // ---- views
  // Every view's Notify, in the order attached, except the excluded one.
  // Answers true when every view that was asked answered true.
  bool NotifyViews(int event, const void *item = nullptr, TView *exclude = nullptr);
  // The first view (in the order attached, the excluded one skipped) that
  // answers the event with true, or null.
  TView *QueryViews(int event, const void *item = nullptr, TView *exclude = nullptr);
  const std::list<TView *> &GetViews() const { return views_; }

 private:
  friend class TView;
  void AttachView(TView *view);
  void DetachView(TView *view);

  TDocument *parent_;
  bool dirty_ = false;
  std::string title_;
  std::string defaultExt_;
  TDocTemplate *template_ = nullptr;
  std::list<TView *> views_;
};

// Notifications of the framework itself; documents number their own from
// vnCustomBase on.
// vnIsWindow asks a view whether a window (the item, a QWidget pointer)
// belongs to it.
enum : int { vnViewOpened = 1, vnViewClosed = 2, vnCommit = 4, vnRevert = 5, vnIsDirty = 6, vnIsWindow = 7, vnCustomBase = 100 };

// A document kept in one file.
class TFileDocument : public TDocument {
 public:
  explicit TFileDocument(TDocument *parent = nullptr);
  ~TFileDocument() override;

  // The document's file; empty for an untitled document.
  const std::string &GetDocPath() const { return path_; }
  // A null or empty path makes the document untitled. The title follows
  // the file's name.
  virtual void SetDocPath(const char *path);
  // The path alone, the title as it stands: for a copy written under
  // another name (an export), while the user still knows the document by
  // its own.
  void SetDocPathKeepingTitle(const char *path) { path_ = path ? path : ""; }

  bool Open(int mode, const char *path = nullptr) override;
  bool Close() override;

 private:
  std::string path_;
};

// A view of a document: attached from its construction until it is
// destroyed or leaves the document (the document must outlive it, or forget
// it first by being destroyed, which detaches every view).
class TView {
 public:
  explicit TView(TDocument &doc);
  virtual ~TView();
  TView(const TView &) = delete;
  TView &operator=(const TView &) = delete;

  // A notification of the document; true when the view answers it (a
  // query) or took it. The base answers false.
  virtual bool Notify(int event, const void *item) { return false; }
  virtual const char *GetViewName() const { return "View"; }
  // The view's window, or null for a view without one.
  virtual TWindow *GetWindow() { return nullptr; }
  // Whether the view may close; the base agrees.
  virtual bool CanClose() { return true; }
  // Renews the caption of the view's window from the document's name and
  // the view's index among the document's views (0 for the only one); the
  // base has no window and answers false.
  virtual bool SetDocTitle(const char *docName, int index) { return false; }

  // The document, or null once the document is gone.
  TDocument *GetDocument() const { return doc_; }

 protected:
  // A view of no document, for an object stream to fill.
  TView() : doc_(nullptr) {}
  // Leaves the document at once: from then on the document neither lists
  // the view nor tells it anything, and GetDocument answers null.
  void LeaveDocument();

 private:
  friend class TDocument;
  TDocument *doc_;
};
