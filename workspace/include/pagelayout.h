// The named record of a workbook page's layout: what the user arranged on
// a page (a drawing's range, a table's columns), kept in a workbook layout
// file and given back to every page whose title is the record's name.
// Page kinds derive their own layouts; this base holds the name only.
#pragma once

#include <string>

#include "objstrm.h"

class WorkbookPage;

class PageLayout : public TStreamableBase {
 public:
  explicit PageLayout(const std::string &name) : name_(name) {}
  explicit PageLayout(StreamableInit) {}
  ~PageLayout() override;

  const std::string &GetName() const { return name_; }
  // Applies the layout to a page; the base changes nothing. A derived
  // layout handed a page of another kind throws TXOwl.
  virtual void SetLayout(WorkbookPage &page);
  // Takes the layout from a page; the base takes nothing.
  virtual void GetLayout(const WorkbookPage &page);

  std::string StreamableName() const override { return "PageLayout"; }

  // Record (class version 1): the name. Derived layouts begin with it.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    std::string StreamableName() const override { return "PageLayout"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    PageLayout *Get() const { return dynamic_cast<PageLayout *>(GetObject()); }
  };

  static ipstream &readRef(ipstream &, PageLayout &);
  static opstream &writeRef(opstream &, const PageLayout &);
  // A pointer record of another class gives null (and is dropped).
  static ipstream &readPtr(ipstream &, PageLayout *&);
  static opstream &writePtr(opstream &, const PageLayout *);

 private:
  std::string name_;
};
