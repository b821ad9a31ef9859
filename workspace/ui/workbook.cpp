/*
 * Keeps the pages of a document's view, shows one at a time above a tab strip, and saves or
 * restores their layouts. Tab clicks, tab commands and view type commands are turned into a page
 * index through the entry table, and SetCurrentPage then makes the switch. The entry table, the
 * current page and the current view type are shared state: the switch updates the last two, and
 * later lookups start from them. Document notifications arrive in Notify and go on to the pages.
 * Layout files are matched to pages by title, with the default file and then the factory layouts
 * as fallbacks.
 */
#include "workbook.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cfenv>
#include <filesystem>

#include "application.h"
#include "barrier.h"
#include "docview.h"
#include "gdi.h"
#include "gdi_impl.h"
#include "prompter.h"
#include "qvndoc.h"
#include "tabstrip.h"
#include "uiconst.h"
#include "userdata.h"
#include "workbookids.h"
#include "zuraradll.h"

namespace {

// A text of the program's string table; the program carries these, the
// English text stands in for a program that lacks one.
std::string AppString(unsigned id, const char *fallback) {
  // The fallback serves three cases alike: no application object, an application without a module,
  // and a module without the string.
  TApplication *app = TApplication::Current();
  if (app && app->GetModule() && app->GetModule()->HasString(id)) return app->GetModule()->LoadString(id);
  return fallback;
}

std::string PageOutOfRange() {
  std::string s = IdeString(IdeStrings::PageOutOfRange);
  return s.empty() ? "Internal error: Workbook page out of range" : s;
}

// A common file dialog leaves the floating-point unit as it found it.
void ResetFloatingPoint() { std::fesetenv(FE_DFL_ENV); }

TLayoutConstraint C(TEdge edge, TRelationship rel, TWindow *other, TEdge otherEdge, int value = 0) {
  TLayoutConstraint c;
  c.Set(edge, rel, other, otherEdge, value);
  return c;
}

}  // namespace

// ---- WorkbookPage

WorkbookPage::WorkbookPage(Scenario &scenario, TWindow *parent, const char *title, TModule *module)
    : TWindow(parent, title ? title : "", module), scenario_(&scenario) {
  // The style is set before the window exists, so that Create makes the page a child of the
  // workbook.
  Attr.Style |= WS_CHILD;
}

WorkbookPage::~WorkbookPage() = default;

void WorkbookPage::SetupWindow() {
  TWindow::SetupWindow();
  // A page shows only once it becomes the workbook's current page.
  if (!(Attr.Style & WS_VISIBLE) && GetHandle()) GetHandle()->hide();
  // The call is virtual, so a derived page's own factory layout is applied here, once the base
  // set-up has run.
  RestoreFactoryLayout();
}

PageLayout *WorkbookPage::CreatePageLayout() const { return new PageLayout(GetPageTitle()); }

// The cast gives null when the parent is not a workbook, and GetDocument passes that null on, so
// callers have to test the result.
Workbook *WorkbookPage::GetWorkbook() const { return dynamic_cast<Workbook *>(GetParentO()); }

TDocument *WorkbookPage::GetDocument() const {
  Workbook *w = GetWorkbook();
  return w ? w->GetDocument() : nullptr;
}

const WorkbookPage::ViewNotifyHandler *WorkbookPage::FindViewNotify(int event) const {
  // The pointer leads into the page's map. A handler that is to run should be copied first, as
  // NotifyPages does, because it may replace its own entry while running.
  auto it = viewNotify_.find(event);
  return it == viewNotify_.end() ? nullptr : &it->second;
}

// ---- Workbook

Workbook::Workbook(TDocument &doc, TWindow *parent)
    : LayoutWindowView(doc, parent), tabs_(new TTabStrip(this, IDC_TABS, 0, 0, 10, 10)) {
  // Child, visible, caption, system menu, minimise and maximise boxes.
  Attr.Style |= 0x50CB0000u;
  tabs_->Attr.Style |= WS_CHILD | WS_VISIBLE;
  TLayoutMetrics m;
  // The strip spans the full width, with its top edge 20 units (TabStripHeight) above the parent's
  // bottom. In a view 400 high it covers 380 to 400. Height is given as a bottom edge, not as a
  // size.
  m.X = C(lmLeft, lmSameAs, lmParent, lmLeft);
  m.Width = C(lmWidth, lmSameAs, lmParent, lmWidth);
  m.Y = C(lmTop, lmAbove, lmParent, lmBottom, TabStripHeight);
  m.Height = C(lmBottom, lmSameAs, lmParent, lmBottom);
  SetChildLayoutMetrics(*tabs_, m);

  SetEnabler(CM_FLYOUTMENU, &Workbook::CeFlyoutMenu);
  SetCommand(CM_SAVELAYOUT, &Workbook::CmPropertiesWorkbookSaveLayout);
  SetCommand(CM_RESTORELAYOUT, &Workbook::CmPropertiesWorkbookRestoreLayout);
  SetCommand(CM_DEFAULTLAYOUT, &Workbook::CmPropertiesWorkbookDefaultLayout);
  SetCommand(CM_TABPAGERIGHT, &Workbook::CmTabPageRight);
  SetCommand(CM_TABPAGELEFT, &Workbook::CmTabPageLeft);
  SetCommand(CM_REFRESHALLPAGES, &Workbook::CmRefreshAllPages);
  // The three view commands stay on the current tab and change only the view type; SelectPage
  // picks a substitute when the tab lacks that type.
  SetCommand(CM_VIEWASPICTURE, [this] { SelectPage(CurrentTab(), Picture); });
  SetCommand(CM_VIEWASLIST, [this] { SelectPage(CurrentTab(), List); });
  SetCommand(CM_VIEWASTABLE, [this] { SelectPage(CurrentTab(), Table); });
  SetEnabler(CM_VIEWASPICTURE, &Workbook::CeViewAsPicture);
  SetEnabler(CM_VIEWASLIST, &Workbook::CeViewAsList);
  SetEnabler(CM_VIEWASTABLE, &Workbook::CeViewAsTable);

  SetMessage(WM_TABCLICKED,
             [this](std::uintptr_t, std::intptr_t tab) { return EvTabClicked(static_cast<unsigned>(tab)); });
  // The strip does not keep the keyboard focus: it is handed to the current page, if that page has
  // a window.
  SetNotify(IDC_TABS, TSN_SETFOCUS, [this] {
    if (current_ && current_->GetHandle()) current_->GetHandle()->setFocus();
  });
  SetMessage(ZURARAMsg::DoFocus, [this](std::uintptr_t, std::intptr_t) -> long {
    if (current_ && current_->GetHandle()) current_->GetHandle()->setFocus();
    return 0;
  });
  SetMessage(ZURARAMsg::GetCommandTarget, [this](std::uintptr_t, std::intptr_t) -> long {
    return current_ ? reinterpret_cast<long>(current_->GetCommandTarget()) : 0;
  });
  // The toolbar is made on the first request, with the window passed in the second parameter as
  // its parent; later requests return the one that exists.
  SetMessage(ZURARAMsg::GetToolbar, [this](std::uintptr_t, std::intptr_t harbour) -> long {
    if (!GetToolbar()) CreateToolbar(reinterpret_cast<TWindow *>(harbour));
    return reinterpret_cast<long>(GetToolbar());
  });
}

Workbook::~Workbook() {
  // The window goes first, while the workbook is whole: the focus leaving
  // a page for the tab strip while the widgets go reaches the workbook's
  // own focus handler.
  if (IsWindow()) Destroy();
  // The pages are child windows and go with the window tree; only the
  // list of them and the tab pictures are the workbook's.
  pages_.clear();
  current_ = nullptr;
}

void Workbook::Destroy(int retVal) {
  // The flag is read first because the base call takes the window away. A call on a workbook that
  // has no window does not leave the document again.
  const bool hadWindow = IsWindow();
  LayoutWindowView::Destroy(retVal);
  if (hadWindow) LeaveDocument();
}

bool Workbook::Notify(int event, const void *item) {
  switch (event) {
    case vnDataChanged:
      // The pages' handlers run before the rebuild, so they can bring their own data up to date
      // first. Their answer is not used: a page that answers false ends the notification round,
      // but RefreshAllPages still reaches the whole list.
      NotifyPages(vnDataChanged, nullptr, nullptr);
      RefreshAllPages();
      SetDocTitle(GetViewName(), 0);
      return true;
    case vnIsWorkbook:
      return true;
    case vnStockyardClosing:
    case vnCloseAllWorkbooks:
    case vnCloseAllViews:
      CloseWindow(0);
      return true;
    case vnMinimizeAllWorkbooks:
    case vnMinimizeAllViews:
      // The workbook is a view inside a parent window, so it is the parent that is minimised, or
      // restored below.
      if (TWindow *p = GetParentO(); p && p->GetHandle()) p->GetHandle()->showMinimized();
      return true;
    case vnRestoreAllWorkbooks:
    case vnRestoreAllViews:
      if (TWindow *p = GetParentO(); p && p->GetHandle()) p->GetHandle()->showNormal();
      return true;
    case vnDeletingObject:
      // Here the answer counts: the first page to answer false ends the round, and that false goes
      // back to the document.
      return NotifyPages(vnDeletingObject, item, nullptr);
    case vnObjectDeleted:
      RefreshAllPages();
      return true;
    default:
      return LayoutWindowView::Notify(event, item);
  }
}

void Workbook::AddPage(WorkbookPage *page) {
  if (!page) return;
  pages_.push_back(page);
  // The new page has no entry yet, so this call sets up only the tabs of entries registered
  // earlier. The tab of the last page added appears when SetupWindow calls SetupTabs again.
  SetupTabs();
}

void Workbook::AddPageEntry(unsigned tab, ViewType type) {
  // The page number is the count of entries so far: the third entry gets page 2. This is right
  // only while pages and entries are added in pairs; one missed or extra entry shifts all later
  // ones to the wrong page.
  entries_.push_back({tab, type, static_cast<unsigned>(entries_.size())});
}

unsigned Workbook::GetPageIndex(const WorkbookPage *page) const {
  // For a page not in the list, or null, the search ends at end() and the result equals the list's
  // size. SetCurrentPage relies on this to detect a foreign page.
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return static_cast<unsigned>(it - pages_.begin());
}

unsigned Workbook::GetSelPage() const { return current_ ? GetPageIndex(current_) : 0; }

void Workbook::ShowPage(unsigned i) {
  // An index out of range is ignored here, whereas SetCurrentPage throws for a page it does not
  // know.
  if (i < GetPageCount()) SetCurrentPage(pages_[i]);
}

void Workbook::ShowFirstPage() {
  if (!pages_.empty()) SetCurrentPage(pages_.front());
}

void Workbook::SetCurrentPage(WorkbookPage *page) {
  const unsigned index = GetPageIndex(page);
  if (!page || index >= pages_.size()) throw TXOwl(PageOutOfRange());
  // Pages get their windows late, on first being shown, and only once the workbook has a window of
  // its own.
  if (!page->IsWindow() && IsWindow()) page->Create();
  if (current_ && current_ != page) {
    // The old page gives up its layout constraints before it is hidden, so that Layout below
    // arranges only the new page and the strip.
    RemoveChildLayoutMetrics(*current_);
    current_->ShowWindow(SW_HIDE);
  }
  // The constraints have to be in place before Layout runs, since Layout is what gives the page
  // its size.
  SetPageLayout(page);
  page->ShowWindow(SW_SHOW);
  page->Refresh();
  Layout();
  // This also sets the current view type from the page's entry, so a page reached by any route
  // leaves tab and type in step.
  SetActiveTab(index);
  if (page->GetHandle()) page->GetHandle()->setFocus();
  current_ = page;
  SetDocTitle(GetViewName(), 0);
}

const Workbook::PageEntry *Workbook::FindEntry(unsigned tab, ViewType type) const {
  for (const PageEntry &e : entries_)
    if (e.tab == tab && e.type == type) return &e;
  return nullptr;
}

void Workbook::SelectPage(unsigned tab, ViewType type) {
  // CurrentType is a request, not a stored type: no entry is registered with it, so it is replaced
  // before the search.
  if (type == CurrentType) type = viewType_;
  const PageEntry *e = FindEntry(tab, type);
  // Example: a tab has a Picture entry for page 3 and a Table entry for page 4. Asked for List,
  // the first search fails and the Picture search finds page 3.
  if (!e) e = FindEntry(tab, Picture);
  if (!e) e = FindEntry(tab, Table);
  if (!e) e = FindEntry(tab, List);
  if (e) {
    // ShowPage writes the view type through SetActiveTab, which a derived workbook may override.
    // The type found is therefore kept aside and set afterwards, so that it is the one that stays.
    const ViewType found = e->type;
    ShowPage(e->page);
    viewType_ = found;
  } else {
    ShowPage(0);
  }
}

void Workbook::ForwardMessageToPage(unsigned i, int commandId) {
  WorkbookPage *page = GetPage(i);
  if (!page) return;
  if (const Handler *h = page->FindCommand(commandId)) {
    // The copy keeps the handler alive while it runs, even if the command replaces the page's own
    // entry.
    Handler copy = *h;
    CallHandler(page->GetHandle(), copy);
  }
}

void Workbook::SetPageLayout(WorkbookPage *page) {
  if (!page) return;
  TLayoutMetrics m;
  m.X = C(lmLeft, lmSameAs, lmParent, lmLeft);
  m.Width = C(lmWidth, lmSameAs, lmParent, lmWidth);
  m.Y = C(lmTop, lmSameAs, lmParent, lmTop);
  // The page ends where the strip begins: in a view 400 high it takes 0 to 380. Its bottom depends
  // on the strip's constraints set in the constructor.
  m.Height = C(lmBottom, lmAbove, tabs_, lmTop, 0);
  SetChildLayoutMetrics(*page, m);
}

void Workbook::RefreshAllPages() {
  // The loop runs over a copy of the list, so a Refresh that adds a page does not invalidate the
  // iteration.
  for (WorkbookPage *p : std::vector<WorkbookPage *>(pages_)) p->Refresh();
}

bool Workbook::NotifyPages(int event, const void *item, WorkbookPage *except) {
  // Pages without a handler for the event are passed over, so a notification that no page handles
  // is answered with true.
  bool answer = true;
  for (WorkbookPage *p : std::vector<WorkbookPage *>(pages_)) {
    if (!answer) break;
    if (p == except) continue;
    if (const WorkbookPage::ViewNotifyHandler *h = p->FindViewNotify(event)) {
      WorkbookPage::ViewNotifyHandler copy = *h;
      answer = copy(item);
    }
  }
  return answer;
}

// ---- tabs

unsigned Workbook::GetTabCount() const { return entries_.empty() ? 0 : entries_.back().tab + 1; }

TBitmap *Workbook::GetTabPicture(unsigned tab) const {
  WorkbookPage *page = GetPage(tab);
  return page ? page->GetPicture() : nullptr;
}

void Workbook::SetupTabs() {
  const unsigned n = GetTabCount();
  tabs_->SetTabCount(static_cast<int>(n));
  for (unsigned i = 0; i < n; ++i) {
    tabs_->SetTabCaption(static_cast<int>(i), GetTabCaption(i));
    // GetTabPicture hands over a new bitmap, which is owned from here on; a null one leaves the
    // tab without a picture.
    std::unique_ptr<TBitmap> picture(GetTabPicture(i));
    if (picture) {
      tabs_->SetTabPicture(static_cast<int>(i), QPixmap::fromImage(picture->GetImpl().image));
      tabPictures_.push_back(std::move(picture));
    }
  }
}

unsigned Workbook::GetPageIndexFromTabIndex(unsigned tab) const {
  std::size_t i = 0;
  while (i < entries_.size() && entries_[i].tab != tab) ++i;
  // An unknown tab leads to page 0. CmTabPageRight depends on this to go round from the last tab
  // to the first page.
  if (i == entries_.size()) return 0;
  const PageEntry *first = &entries_[i];
  // The entries of a tab must be adjacent and ascend by type for this scan to work. An exact match
  // wins, else the nearest lower type, else the tab's first entry. With Picture on page 3 and List
  // on page 4, a current type of Table gives page 4, whereas SelectPage would choose the picture.
  // With only Table on page 5 and a current type of Picture, nothing is passed and page 5 is the
  // first entry.
  const PageEntry *passed = nullptr;
  while (i < entries_.size() && entries_[i].tab == tab && entries_[i].type < viewType_) passed = &entries_[i++];
  if (i < entries_.size() && entries_[i].tab == tab && entries_[i].type == viewType_) return entries_[i].page;
  return passed ? passed->page : first->page;
}

unsigned Workbook::GetTabIndexFromPage(const WorkbookPage *page) const {
  // With no current page the index equals the page count, which no entry carries while pages and
  // entries are paired, so the answer is tab 0.
  const unsigned p = GetPageIndex(page);
  for (const PageEntry &e : entries_)
    if (e.page == p) return e.tab;
  return 0;
}

void Workbook::SetActiveTab(unsigned page) {
  const PageEntry *found = nullptr;
  for (const PageEntry &e : entries_)
    if (e.page == page) {
      found = &e;
      break;
    }
  // A page without an entry highlights the first entry's tab; with no entries at all, neither the
  // strip nor the view type changes.
  if (!found && !entries_.empty()) found = &entries_.front();
  if (!found) return;
  viewType_ = found->type;
  tabs_->SetActiveTab(static_cast<int>(found->tab));
}

void Workbook::SetupWindow() {
  LayoutWindowView::SetupWindow();
  SetupTabs();
}

long Workbook::EvTabClicked(unsigned tab) {
  const unsigned p = GetPageIndexFromTabIndex(tab);
  // This can happen in a workbook without pages, where the lookup still answers page 0.
  if (p >= GetPageCount()) throw TXOwl(PageOutOfRange());
  SetCurrentPage(pages_[p]);
  return 0;
}

void Workbook::EvMDIActivate(TWindow *activated) {
  // Taking the focus sets off PreProcessMsg, which passes it on to the current page.
  if (activated && activated == GetParentO() && GetHandle()) GetHandle()->setFocus();
}

void Workbook::CmTabPageRight() {
  // With tabs 0 to 2 and tab 2 current, tab 3 has no entry and the lookup gives page 0. The view
  // type is kept where the next tab offers it.
  const unsigned p = GetPageIndexFromTabIndex(CurrentTab() + 1);
  if (p < GetPageCount()) SetCurrentPage(pages_[p]);
}

void Workbook::CmTabPageLeft() {
  // Below tab 0 there is no tab (the unsigned number wraps), which leads
  // to page 0.
  const unsigned p = GetPageIndexFromTabIndex(CurrentTab() - 1);
  if (p < GetPageCount()) SetCurrentPage(pages_[p]);
}

void Workbook::CmRefreshAllPages() {
  // This runs each page's own refresh command, if it has one, unlike RefreshAllPages, which calls
  // Refresh directly.
  for (WorkbookPage *p : std::vector<WorkbookPage *>(pages_))
    if (const Handler *h = p->FindCommand(CM_REFRESHCONTENTS)) {
      Handler copy = *h;
      CallHandler(p->GetHandle(), copy);
    }
}

void Workbook::Enable(TCommandEnabler &ce, ViewType type) {
  const unsigned tab = CurrentTab();
  ce.Enable(FindEntry(tab, type) != nullptr);
  ce.SetCheck(type == viewType_ ? 1 : 0);
}

bool Workbook::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::FocusIn && GetHandle()) {
    // The page takes the focus once the activation that gave it to the
    // workbook has finished.
    // A widget that outlives its workbook (adopted by a frame) may still
    // deliver the timer: only a workbook still bound to it is asked.
    QPointer<QWidget> widget(GetHandle());
    // The widget is also the timer's context, so Qt drops the call if the widget is destroyed
    // first. Inside, the workbook pointer is only compared until the widget is known to belong to
    // it still; the order of the two tests matters.
    QTimer::singleShot(0, GetHandle(), [this, widget] {
      if (widget && TWindow::FromWidget(widget) == this) SendMessage(ZURARAMsg::DoFocus);
    });
  }
  return LayoutWindowView::PreProcessMsg(event);
}

// ---- layouts

std::string Workbook::GetLayoutFilename() const {
  const auto *doc = dynamic_cast<const TFileDocument *>(GetDocument());
  if (!doc || doc->GetDocPath().empty())
    throw TXOwl(AppString(AppStrings::DocumentNotSaved, "Document has not been saved"));
  // Only the file name's extension is replaced: a dot in a folder's name
  // or a longer extension stays as it is.
  std::filesystem::path p(doc->GetDocPath());
  // The extension comes without its dot, which is added here: Site.qzd with the extension qzl
  // becomes Site.qzl.
  p.replace_extension("." + GetLayoutExtension());
  return p.string();
}

void Workbook::RestoreLayout() {
  const auto *doc = dynamic_cast<const TFileDocument *>(GetDocument());
  // The path is tested first because GetLayoutFilename throws without one. A file that cannot be
  // opened leads to the default layout, but a damaged one throws from here and the default is not
  // applied.
  if (doc && !doc->GetDocPath().empty() && RestoreLayout(GetLayoutFilename())) return;
  RestoreDefaultLayout();
}

bool Workbook::RestoreLayout(const std::string &path) {
  std::unique_ptr<ifpstream> in;
  try {
    in = std::make_unique<ifpstream>(path);
  } catch (const TXStreamError &) {
    return false;  // no such file, or not an object stream
  }
  // Every record is read before any is applied, so a damaged file changes
  // no page. A file that holds only its header (a save of pages without
  // layouts) is an empty layout.
  std::vector<std::unique_ptr<PageLayout>> layouts;
  try {
    while (!in->AtEnd()) {
      TStreamableBase *p = nullptr;
      bool isNew = false;
      in->readObjectPointer(p, isNew);
      // A repeated reference yields an object already held in the list; taking it again would
      // delete it twice.
      if (!p || !isNew) continue;  // null, or a record read already
      if (auto *layout = dynamic_cast<PageLayout *>(p))
        layouts.emplace_back(layout);
      else
        in->Discard(p);
    }
  } catch (const TXStreamError &) {
    throw TXOwl(AppString(AppStrings::LayoutFileCorrupt, "Error reading layout file - file may be corrupt") + " " +
                path);
  }
  // Records are applied in file order, so of two with the same name the later is applied last.
  // Pages sharing a title all receive the record.
  for (const auto &layout : layouts)
    for (WorkbookPage *page : std::vector<WorkbookPage *>(pages_)) {
      if (page->GetPageTitle() != layout->GetName()) continue;
      try {
        layout->SetLayout(*page);
      } catch (const TXOwl &) {
        // A page of another kind than the layout keeps what it has.
      }
    }
  // True means that the file was read, not that a page matched, so a file naming none of the pages
  // does not lead to the default layout.
  return true;
}

void Workbook::RestoreDefaultLayout() {
  // Only a file that cannot be opened leads to the factory layouts; a damaged default file throws
  // to the caller.
  if (!RestoreLayout(GetDefaultLayoutFilename())) RestoreFactoryLayout();
}

void Workbook::RestoreFactoryLayout() {
  for (WorkbookPage *p : std::vector<WorkbookPage *>(pages_)) p->RestoreFactoryLayout();
}

void Workbook::SaveLayout(const std::string &path) const {
  // Every page is asked first; then the records are written in page order.
  std::vector<std::unique_ptr<PageLayout>> layouts;
  for (WorkbookPage *p : pages_) layouts.emplace_back(p->CreatePageLayout());
  // The stream is opened only after the pages have supplied their layouts, so an exception from
  // one of them leaves an existing file untouched.
  ofpstream out(path);
  for (const auto &l : layouts)
    if (l) PageLayout::writePtr(out, l.get());
  // Closing here, rather than leaving it to the destructor, lets a failure while finishing the
  // file reach the caller as an exception.
  out.Close();
}

std::string Workbook::GetLayoutFolder() const {
  // Without a writable folder, the layouts folder beside the program is used.
  const std::string mine = WritableDataFolder("layouts");
  return mine.empty() ? (QCoreApplication::applicationDirPath() + "/layouts").toStdString() : mine;
}

std::string Workbook::GetDefaultLayoutFilename() const {
  return FindDataFile("layouts/_default." + GetLayoutExtension(), QCoreApplication::applicationDirPath().toStdString());
}

struct Workbook::FileRequest {
  // Save and restore share this request, so both dialogs start in the same folder with the same
  // file type. The main window owns the dialog, or the workbook when there is none.
  static TFileDialogRequest Make(const Workbook &w, bool save) {
    TFileDialogRequest r;
    TApplication *app = TApplication::Current();
    TWindow *main = app ? app->GetMainWindow() : nullptr;
    r.owner = main ? main->GetHandle() : w.GetHandle();
    r.save = save;
    const std::string ext = w.GetLayoutExtension().substr(0, 256);
    r.types.push_back({(app ? app->GetName() : std::string()) + " Layout", "*." + ext});
    r.directory = w.GetLayoutFolder();
    r.defaultExt = ext;
    r.confirmOverwrite = true;
    return r;
  }
};

void Workbook::ShowLayoutError(const std::string &text, bool ownedByMainWindow) const {
  TApplication *app = TApplication::Current();
  TWindow *main = app ? app->GetMainWindow() : nullptr;
  const TWindow *owner = ownedByMainWindow && main ? main : this;
  // The cast is needed because MessageBox is not const, while this method is called on a const
  // workbook.
  const_cast<TWindow *>(owner)->MessageBox(text, nullptr, MB_OK);
}

void Workbook::CmPropertiesWorkbookSaveLayout() {
  TFileDialogRequest r = FileRequest::Make(*this, true);
  const bool chosen = RunFileDialog(r);
  // The reset comes before the test so that a cancelled dialog is covered too; the one at the end
  // covers the file work.
  ResetFloatingPoint();
  if (!chosen) return;
  try {
    SaveLayout(r.fileName);
  } catch (const TXStreamError &e) {
    ShowLayoutError(e.what(), true);
  } catch (const TXOwl &e) {
    ShowLayoutError(e.what(), true);
  }
  ResetFloatingPoint();
}

void Workbook::CmPropertiesWorkbookRestoreLayout() {
  TFileDialogRequest r = FileRequest::Make(*this, false);
  const bool chosen = RunFileDialog(r);
  ResetFloatingPoint();
  if (!chosen) return;
  // The user chose this file: one that is no layout file at all is said
  // so, as a damaged one is.
  try {
    if (!RestoreLayout(r.fileName))
      ShowLayoutError(AppString(AppStrings::LayoutFileCorrupt, "Error reading layout file - file may be corrupt") + " " +
                          r.fileName,
                      true);
  } catch (const TXOwl &e) {
    ShowLayoutError(e.what(), true);
  }
  ResetFloatingPoint();
}

void Workbook::CmPropertiesWorkbookDefaultLayout() {
  try {
    RestoreDefaultLayout();
  } catch (const TXOwl &e) {
    // No file dialog was involved, so the message belongs to the workbook itself and not to the
    // main window.
    ShowLayoutError(e.what(), false);
  }
}
