// The workbook: the view of a document in which the results of one
// scenario are shown on pages, one at a time over the whole view, with a
// strip of tabs along the bottom. A tab stands for one subject; under it
// there may be up to three pages that show the subject as a picture, a list
// or a table (the view types). The program derives its workbook, which
// makes and registers every page in its constructor.
//
// The pages and their tabs follow these rules, which the program keeps when
// it registers them: every AddPage is followed at once by one AddPageEntry
// for that page; tabs are numbered from 0 without gaps and registered in
// ascending order; the entries of one tab follow one another with
// ascending view types, at most one per view type.
//
// Layout files (an object stream of PageLayout records) keep what the user
// arranged on the pages; a record is given to every page whose title is
// its name.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layoutview.h"
#include "pagelayout.h"

class Scenario;
class TBitmap;
class TControlBar;
class TTabStrip;
class Workbook;

// The base of every page a workbook shows: a child window of the workbook
// that shows the results of one scenario.
class WorkbookPage : public TWindow {
 public:
  WorkbookPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module);
  ~WorkbookPage() override;

  // The page's title: also the name its layout is saved and found under.
  virtual std::string GetPageTitle() const = 0;
  virtual std::string GetTabTitle() const { return GetPageTitle(); }
  // A new picture for the page's tab, owned by the caller.
  virtual TBitmap *CreatePicture() const = 0;
  // Rebuilds the page's contents from its scenario.
  virtual void Refresh() = 0;
  // The page's built-in layout; the base changes nothing.
  virtual void RestoreFactoryLayout() {}
  // The window's set-up, then the factory layout.
  void SetupWindow() override;
  // A new layout of the page, owned by the caller: the base gives a plain
  // PageLayout named by the title.
  virtual PageLayout *CreatePageLayout() const;
  // The window that takes the page's commands: the page itself.
  virtual TWindow *GetCommandTarget() { return this; }

  // A new picture on every call (CreatePicture).
  TBitmap *GetPicture() const { return CreatePicture(); }
  Scenario &GetScenario() const { return *scenario_; }
  // The workbook that is the page's parent, and its document (null when
  // the parent is not a workbook).
  Workbook *GetWorkbook() const;
  TDocument *GetDocument() const;

  // The page's answers to the document's notifications (data changed,
  // object being deleted): the workbook passes a notification only to the
  // pages that answer it.
  using ViewNotifyHandler = std::function<bool(const void *item)>;
  void SetViewNotify(int event, ViewNotifyHandler handler) { viewNotify_[event] = std::move(handler); }
  const ViewNotifyHandler *FindViewNotify(int event) const;

 private:
  Scenario *scenario_;
  std::map<int, ViewNotifyHandler> viewNotify_;
};

class Workbook : public LayoutWindowView {
 public:
  enum ViewType : unsigned { Picture = 0, List = 1, Table = 2, CurrentType = 3 };
  struct PageEntry {
    unsigned tab;
    ViewType type;
    unsigned page;
  };

  // Command ids.
  static constexpr int CM_FLYOUTMENU = 16450;
  static constexpr int CM_SAVELAYOUT = 16451;
  static constexpr int CM_RESTORELAYOUT = 16452;
  static constexpr int CM_DEFAULTLAYOUT = 16453;
  static constexpr int CM_TABPAGERIGHT = 16202;
  static constexpr int CM_TABPAGELEFT = 16203;
  static constexpr int CM_REFRESHALLPAGES = 16204;
  static constexpr int CM_REFRESHCONTENTS = 16850;
  static constexpr int CM_VIEWASPICTURE = 17900;
  static constexpr int CM_VIEWASLIST = 17901;
  static constexpr int CM_VIEWASTABLE = 17902;
  static constexpr int IDC_TABS = 1111;
  static constexpr int TabStripHeight = 20;

  Workbook(TDocument &doc, TWindow *parent);
  ~Workbook() override;

  const char *GetViewName() const override { return "Workbook"; }
  // A workbook may always close.
  bool CanClose() override { return true; }
  // A workbook whose window goes (closed by the user, by the Window menu
  // or with the stockyard) leaves its document with it: nothing the
  // document announces afterwards reaches the pages that are gone.
  void Destroy(int retVal = 0) override;
  bool Notify(int event, const void *item) override;

  // ---- registration
  void AddPage(WorkbookPage *page);
  void AddPageEntry(unsigned tab, ViewType type);
  const std::vector<PageEntry> &GetPageEntries() const { return entries_; }

  // ---- pages
  virtual unsigned GetPageCount() const { return static_cast<unsigned>(pages_.size()); }
  WorkbookPage *GetFirstPage() const { return pages_.empty() ? nullptr : pages_.front(); }
  WorkbookPage *GetPage(unsigned i) const { return i < pages_.size() ? pages_[i] : nullptr; }
  // The page count for a page that is not in the list.
  unsigned GetPageIndex(const WorkbookPage *page) const;
  // The current page's index, 0 without one.
  unsigned GetSelPage() const;
  WorkbookPage *GetCurrentPage() const { return current_; }
  ViewType GetViewType() const { return viewType_; }
  void ShowPage(unsigned i);
  void ShowFirstPage();
  // Shows the page: TXOwl (page out of range) for a page not in the list.
  void SetCurrentPage(WorkbookPage *page);
  // The page of a tab in a view type (CurrentType: the current one); a
  // tab without that type shows its picture, table or list page, in that
  // order; a tab without entries, page 0.
  void SelectPage(unsigned tab, ViewType type);
  void SetPageToggle(ViewType type) { viewType_ = type; }
  // Runs page i's handler of a command.
  void ForwardMessageToPage(unsigned i, int commandId);
  void SetPageLayout(WorkbookPage *page);
  void RefreshAllPages();
  // Passes a notification to every page that answers it, but except, while
  // they answer true; answers whether all did.
  bool NotifyPages(int event, const void *item, WorkbookPage *except);

  // ---- tabs
  void SetupTabs();
  virtual unsigned GetTabIndexFromPage(const WorkbookPage *page) const;
  virtual unsigned GetPageIndexFromTabIndex(unsigned tab) const;
  // A new picture for a tab, owned by the caller.
  virtual TBitmap *GetTabPicture(unsigned tab) const;
  virtual std::string GetTabCaption(unsigned tab) const { return {}; }
  virtual unsigned GetTabCount() const;
  // Makes the view type of page p's first entry current and highlights
  // its tab.
  virtual void SetActiveTab(unsigned page);
  TTabStrip *GetTabStrip() const { return tabs_; }
  // The tab of the current page.
  unsigned CurrentTab() const { return GetTabIndexFromPage(current_); }

  void SetupWindow() override;

  // ---- what the program supplies
  // The extension of layout files, without the dot.
  virtual std::string GetLayoutExtension() const = 0;
  virtual TControlBar *GetToolbar() = 0;
  virtual void CreateToolbar(TWindow *parent) = 0;

  // ---- layouts
  // The document's path with its file name's extension replaced by the
  // layout extension (Site.qzd -> Site.qzl, a.b.c -> a.b.qzl); TXOwl
  // "Document has not been saved" without a path.
  std::string GetLayoutFilename() const;
  // The document's layout file, else the default layout.
  void RestoreLayout();
  // False, changing nothing, when the file cannot be opened or its header
  // read; TXOwl naming the path when a record is damaged (nothing is
  // applied then). A record naming no page is dropped.
  bool RestoreLayout(const std::string &path);
  // The default layout file, else every page's factory layout.
  void RestoreDefaultLayout();
  void RestoreFactoryLayout();
  // Writes every page's layout to a file (replacing it whole, or leaving it
  // as it was on failure, which throws).
  void SaveLayout(const std::string &path) const;
  // The folder of layout files beside the program, and the default layout
  // file in it ("_default" and the layout extension).
  std::string GetLayoutFolder() const;
  std::string GetDefaultLayoutFilename() const;

  // ---- commands
  void CmPropertiesWorkbookSaveLayout();
  void CmPropertiesWorkbookRestoreLayout();
  void CmPropertiesWorkbookDefaultLayout();
  void CmTabPageRight();
  void CmTabPageLeft();
  void CmRefreshAllPages();
  void CeFlyoutMenu(TCommandEnabler &ce) { ce.Enable(true); }
  void CeViewAsPicture(TCommandEnabler &ce) { Enable(ce, Picture); }
  void CeViewAsList(TCommandEnabler &ce) { Enable(ce, List); }
  void CeViewAsTable(TCommandEnabler &ce) { Enable(ce, Table); }
  // Enabled when the current tab has a page of the type; checked when the
  // type is the current one.
  void Enable(TCommandEnabler &ce, ViewType type);
  long EvTabClicked(unsigned tab);
  // The frame activated a child window: when it is the workbook's parent
  // (its MDI child), the workbook takes the keyboard focus.
  void EvMDIActivate(TWindow *activated);

 protected:
  bool PreProcessMsg(QEvent *event) override;

 private:
  const PageEntry *FindEntry(unsigned tab, ViewType type) const;
  // The layout file dialog's request.
  struct FileRequest;
  void ShowLayoutError(const std::string &text, bool ownedByMainWindow) const;

  TTabStrip *tabs_;
  std::vector<WorkbookPage *> pages_;
  std::vector<PageEntry> entries_;
  ViewType viewType_ = Picture;
  WorkbookPage *current_ = nullptr;
  std::vector<std::unique_ptr<TBitmap>> tabPictures_;
};
