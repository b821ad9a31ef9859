// Test doubles of the workbook tests: a workbook of the program's shape
// (18 pages on 12 tabs), pages that count their refreshes and keep a zoom
// factor as their layout, and the test program's module for the program's
// strings and pictures.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "application.h"
#include "gadgets.h"
#include "gdi.h"
#include "record_checks.h"
#include "workbook.h"
#include "workspace_test.h"

BASTRA_DECLARE_MODULE(WorkbookAppDLL)

// A page whose layout is a zoom factor.
class ZoomPage : public WorkbookPage {
 public:
  ZoomPage(Scenario &s, TWindow *parent, const std::string &title)
      : WorkbookPage(s, parent, nullptr, nullptr), title_(title) {}
  std::string GetPageTitle() const override { return title_; }
  TBitmap *CreatePicture() const override { return new TBitmap(20, 20); }
  void Refresh() override { ++refreshes; }
  void RestoreFactoryLayout() override {
    zoom = 100;
    ++factoryLayouts;
  }
  PageLayout *CreatePageLayout() const override;

  int zoom = 100;
  int refreshes = 0;
  int factoryLayouts = 0;

 private:
  std::string title_;
};

// A page that keeps no layout of its own (the base's plain record).
class PlainPage : public WorkbookPage {
 public:
  PlainPage(Scenario &s, TWindow *parent, const std::string &title)
      : WorkbookPage(s, parent, nullptr, nullptr), title_(title) {}
  std::string GetPageTitle() const override { return title_; }
  TBitmap *CreatePicture() const override { return nullptr; }
  void Refresh() override { ++refreshes; }
  int refreshes = 0;

 private:
  std::string title_;
};

class ZoomLayout : public PageLayout {
 public:
  explicit ZoomLayout(StreamableInit i) : PageLayout(i) {}
  ZoomLayout(const std::string &name, int zoom) : PageLayout(name), zoom(zoom) {}
  void SetLayout(WorkbookPage &page) override {
    auto *z = dynamic_cast<ZoomPage *>(&page);
    if (!z) throw TXOwl("type mismatch");
    z->zoom = zoom;
  }
  std::string StreamableName() const override { return "ZoomLayout"; }
  class Streamer : public PageLayout::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PageLayout::Streamer(obj) {}
    std::string StreamableName() const override { return "ZoomLayout"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &out) const override {
      auto *l = dynamic_cast<ZoomLayout *>(GetObject());
      WriteBaseObject<PageLayout>(l, out);
      out.writeWord32(static_cast<uint32>(l->zoom));
    }
    void *Read(ipstream &in, uint32) const override {
      auto *l = dynamic_cast<ZoomLayout *>(GetObject());
      ReadBaseObject<PageLayout>(l, in);
      l->zoom = static_cast<int>(in.readWord32());
      return l;
    }
  };
  int zoom = 100;
};

inline PageLayout *ZoomPage::CreatePageLayout() const { return new ZoomLayout(title_, zoom); }

class TestWorkbook : public Workbook {
 public:
  TestWorkbook(TDocument &doc, Scenario &s, TWindow *parent = nullptr) : Workbook(doc, parent) {}
  std::string GetLayoutExtension() const override { return "qzl"; }
  TControlBar *GetToolbar() override { return bar_; }
  void CreateToolbar(TWindow *parent) override {
    ++toolbarsMade;
    bar_ = new TControlBar(parent ? parent : this);
  }
  std::string GetTabCaption(unsigned tab) const override {
    WorkbookPage *p = GetPage(GetPageIndexFromTabIndex(tab));
    return p ? p->GetTabTitle() : std::string();
  }
  int toolbarsMade = 0;

 private:
  TControlBar *bar_ = nullptr;
};

// The program's registration: tab 0 picture; tabs 1 to 4 picture and
// table; tab 5 list; tabs 6 and 7 picture and table; tab 8 list; tabs 9 and
// 10 picture; tab 11 table. Pages are titled "P<index>".
inline std::vector<ZoomPage *> AddProgramPages(Workbook &w, Scenario &s) {
  using V = Workbook::ViewType;
  const std::vector<std::pair<unsigned, V>> entries = {
      {0, V::Picture}, {1, V::Picture}, {1, V::Table}, {2, V::Picture}, {2, V::Table},    {3, V::Picture},
      {3, V::Table},   {4, V::Picture}, {4, V::Table}, {5, V::List},    {6, V::Picture},  {6, V::Table},
      {7, V::Picture}, {7, V::Table},   {8, V::List},  {9, V::Picture}, {10, V::Picture}, {11, V::Table}};
  std::vector<ZoomPage *> pages;
  for (const auto &[tab, type] : entries) {
    auto *p = new ZoomPage(s, &w, "P" + std::to_string(pages.size()));
    w.AddPage(p);
    w.AddPageEntry(tab, type);
    pages.push_back(p);
  }
  return pages;
}

// An enabler that keeps what it was told.
class RecordingEnabler : public TCommandEnabler {
 public:
  explicit RecordingEnabler(int id) : TCommandEnabler(id) {}
  void SetCheck(int state) override {
    TCommandEnabler::SetCheck(state);
    check = state;
  }
  int check = -1;
};
