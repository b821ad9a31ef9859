// A document view that is at the same time a layout window: its child
// windows are placed by layout metrics (layoutwin.h), and the document
// manager manages it as a view of its document. The workspace's stockyard
// and workbook derive from it.
#pragma once

#include <string>

#include "docview.h"
#include "layoutwin.h"
#include "objstrm.h"

class LayoutWindowView : public TLayoutWindow, public TView, public TStreamableBase {
 public:
  // The layout window with the given parent, no title and no module of its
  // own, then the view on the document.
  explicit LayoutWindowView(TDocument &doc, TWindow *parent = nullptr);
  // An empty view of no document, for an object stream to fill.
  explicit LayoutWindowView(StreamableInit);
  ~LayoutWindowView() override;

  // "LayoutWindow View": the name every instance reports unless a derived
  // class answers its own.
  static const char *StaticName() { return "LayoutWindow View"; }
  const char *GetViewName() const override { return StaticName(); }
  TWindow *GetWindow() override { return this; }
  // The caption becomes the document's name, followed by ":" and the index
  // when the document has several views (index above 0).
  bool SetDocTitle(const char *docName, int index) override;
  // True when the window may close and then the document may close; the
  // document is not asked when the window refuses.
  bool CanClose() override;
  // Answers vnIsWindow: whether a widget is the view's own window or lies
  // inside it at any depth.
  bool Notify(int event, const void *item) override;
  bool IsOwnWindow(const QWidget *handle) const;

 private:
  bool askingDocument_ = false;

 public:

  std::string StreamableName() const override { return "LayoutWindowView"; }

  // Record (class version 1): the window part (led by its version, 3: the
  // caption, the styles, position, size and id) and the view part (led by
  // its version, 1, with no fields). The layout metrics of the children are
  // not part of it. Another part version is the stream error.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    std::string StreamableName() const override { return "LayoutWindowView"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    LayoutWindowView *GetView() const { return dynamic_cast<LayoutWindowView *>(GetObject()); }
  };
};

ipstream &readRef(ipstream &, LayoutWindowView &);
opstream &writeRef(opstream &, const LayoutWindowView &);
ipstream &readPtr(ipstream &, LayoutWindowView *&);
opstream &writePtr(opstream &, const LayoutWindowView *);
