/*
 * Puts one construction stage on twelve tabs, wires the View and Calculate commands to them and
 * closes the window when the stage is deleted. The constructor takes the selected stage, adds the
 * pages in tab order, then makes the calculation objects and the command handlers. Calculate
 * commands and result enablers ask GetStage first, which gives null once the stage or the document
 * has gone, so late calls do no harm to a deleted stage. The tool bar, its last position and the
 * count of open workbooks are file-wide variables shared by all workbooks.
 */
#include "bastraworkbook.h"

#include <iterator>
#include <typeinfo>
#include <vector>

#include <QAction>
#include <QToolBar>
#include <QWidget>

#include "application.h"
#include "basestabilitypage.h"
#include "bastradoc.h"
#include "bastradrawingboard.h"
#include "bastramodule.h"
#include "designstandard.h"
#include "drawingboard.h"
#include "earthprcases.h"
#include "embedmentpage.h"
#include "followonpages.h"
#include "ideapp.h"
#include "messagespage.h"
#include "pecktable.h"
#include "prompter.h"
#include "resource.h"
#include "resultpictures.h"
#include "stage.h"
#include "stockyard.h"
#include "structuraltable.h"
#include "uiconst.h"
#include "zuraradll.h"

using Btn = TButtonGadget;

// Only 16262 names another bitmap, 16263; the other buttons leave glyph at 0 and load the bitmap
// with their own id. CreateToolbar makes the Exclusive entries checkable.
const BastraWorkbook::ToolbarButton BastraWorkbook::ToolbarButtons[] = {
    {16404, Btn::Command},   {0, Btn::Command},       {17900, Btn::Exclusive}, {17901, Btn::Exclusive},
    {17902, Btn::Exclusive}, {0, Btn::Command},       {16751, Btn::Exclusive}, {16752, Btn::Exclusive},
    {16753, Btn::Exclusive}, {0, Btn::Command},       {16679, Btn::Command},   {16610, Btn::Command},
    {16620, Btn::Command},   {16630, Btn::Command},   {16640, Btn::Command},   {16650, Btn::Command},
    {16660, Btn::Command},   {16661, Btn::Command},   {0, Btn::Command},       {16261, Btn::Exclusive},
    {16262, Btn::Exclusive, 16263}, {16276, Btn::Exclusive}, {16281, Btn::Exclusive}, {16291, Btn::Exclusive},
    {16292, Btn::Exclusive}, {16293, Btn::Exclusive}, {16294, Btn::Exclusive}, {16299, Btn::Exclusive},
};
const int BastraWorkbook::ToolbarButtonCount = static_cast<int>(std::size(BastraWorkbook::ToolbarButtons));

// ---- the shared tool bar

namespace {
// Set at the end of CreateToolbar and cleared by the bar's own destructor, so it does not outlive
// the bar.
TDockableControlBar *sharedBar = nullptr;
// Raised at the end of SetupWindow and lowered in CleanupWindow; when it reaches zero the bar is
// hidden.
int openCount = 0;
// Where the bar was when it was last hidden. The floating position below counts only while this is
// alNone.
TAbsLocation lastLocation = alTop;
TPoint lastFloating{0, 0};
}  // namespace

// The bar is the main window's child once shown: when the main window
// goes, so does the bar, and the workbooks forget it.
class BastraWorkbook::SharedBar : public TDockableControlBar {
 public:
  using TDockableControlBar::TDockableControlBar;
  ~SharedBar() override {
    // Without this, CreateToolbar would still see a bar and return early, and EvDisplayToolbar
    // would use a deleted one. The comparison keeps a bar that is not the registered one from
    // clearing the pointer.
    if (sharedBar == this) sharedBar = nullptr;
  }
};

TDockableControlBar *BastraWorkbook::SharedToolbar() { return sharedBar; }
int BastraWorkbook::OpenCount() { return openCount; }
TAbsLocation BastraWorkbook::LastDockLocation() { return lastLocation; }
TPoint BastraWorkbook::LastFloatingPosition() { return lastFloating; }

TControlBar *BastraWorkbook::GetToolbar() { return sharedBar; }

void BastraWorkbook::CreateToolbar(TWindow *parent) {
  if (sharedBar) return;
  auto *bar = new SharedBar(parent, TControlBar::Horizontal, nullptr);
  bar->Attr.Id = IDW_TOOLBAR;
  bar->SetGadgetFont(10);  // neither bold nor italic
  bar->SetCaption(IdeString(1222));  // "Workbooks"
  bar->SetHintMode(2);                // hints when the pointer enters a button
  TModule &m = *BastraModule::Instance();
  for (const ToolbarButton &b : ToolbarButtons) {
    if (b.id == 0) {
      bar->AddSeparator();
      continue;
    }
    QPixmap glyph;
    try {
      glyph = LoadBitmapResource(m, TResId(b.glyph ? b.glyph : b.id));
    } catch (const TXOwl &) {
      // a command without a picture shows its text
    }
    // HasString is asked first, so an id without a string gives an empty tip and the button falls
    // back to its number, such as "16751". Of a two-part string only the part after the first
    // newline is kept.
    std::string tip = m.HasString(static_cast<unsigned>(b.id)) ? m.LoadString(static_cast<unsigned>(b.id)) : "";
    if (std::size_t nl = tip.find('\n'); nl != std::string::npos) tip = tip.substr(nl + 1);
    QAction *action = bar->AddButton(b.id, glyph, tip.empty() ? std::to_string(b.id) : tip);
    if (!action) continue;
    // An exclusive button stays down while its command is checked.
    action->setCheckable(b.type == Btn::Exclusive);
    action->setEnabled(false);  // the enablers decide once the bar runs
  }
  // Set last, so that other workbooks see the bar only once all its buttons are in place.
  sharedBar = bar;
}

void BastraWorkbook::EvDisplayToolbar(bool show) {
  auto *app = dynamic_cast<IDEApp *>(TApplication::Current());
  if (!app || !sharedBar) return;
  // Showing also needs the application's ToolbarOn; when that is off, a request to show falls
  // through to the hiding steps below.
  if (show && app->ToolbarOn()) {
    // The floating position is passed only if the bar last floated; a docked bar gets null.
    app->InsertControlBar(*sharedBar, lastLocation, lastLocation == alNone ? &lastFloating : nullptr);
    return;
  }
  // The place is read before RemoveControlBar, while the harbor still holds the bar. If the harbor
  // does not hold it, the place remembered earlier is kept.
  if (THarbor *harbor = app->GetHarbor(); harbor && harbor->IsDocked(*sharedBar)) {
    lastLocation = harbor->GetLocation(*sharedBar);
    if (lastLocation == alNone) lastFloating = harbor->GetFloatingPosition(*sharedBar);
  }
  app->RemoveControlBar(*sharedBar);
}

// ---- construction

namespace {

TMenuDescr LoadViewMenu() {
  try {
    return TMenuDescr::Load(*BastraModule::Instance(), BastraWorkbook::ViewMenu, 0, 0, 1, 0, 0, 0);
  } catch (const TXOwl &) {
    return TMenuDescr();  // a program without the menu keeps the frame's View popup
  }
}

// Null covers three cases: the document has no stockyard view, nothing is selected there, or the
// selected scenario is not a Stage.
Stage *SelectedStage(BastraDoc &doc) {
  auto *yard = dynamic_cast<Stockyard *>(doc.QueryViews(vnIsStockyard));
  return yard ? dynamic_cast<Stage *>(yard->GetSelScenario()) : nullptr;
}

}  // namespace

BastraWorkbook::BastraWorkbook(BastraDoc &doc, TWindow *parent)
    : Workbook(doc, parent), doc_(&doc), viewMenu_(LoadViewMenu()) {
  stage_ = SelectedStage(doc);
  // Every page shows the stage: without one there is nothing to show.
  if (!stage_) throw TXOwl(BastraString(StrNoStage), StrNoStage);
  Stage &s = *stage_;

  // Each page is followed by the tab number and kind it is entered under, so the pairs must stay
  // together. A tab can hold two pages, as tab 1 does with the as-built picture and table:
  // eighteen pages share twelve tabs. SetupPageCommands repeats these tab numbers, so a page that
  // moves has to be changed there too.
  AddPage(new BastraDrawingBoard(s, this));
  AddPageEntry(0, Picture);
  AddPage(new EarthPrPicAsBuilt(s, this));
  AddPageEntry(1, Picture);
  AddPage(new EarthPrSSAsBuilt(s, this));
  AddPageEntry(1, Table);
  AddPage(new EarthPrPicAtMinSafeEmbedment(s, this));
  AddPageEntry(2, Picture);
  AddPage(new EarthPrSSAtMinSafeEmbedment(s, this));
  AddPageEntry(2, Table);
  AddPage(new EarthPrPicWithMaxSafetyFactors(s, this));
  AddPageEntry(3, Picture);
  AddPage(new EarthPrSSWithMaxSafetyFactors(s, this));
  AddPageEntry(3, Table);
  AddPage(new EarthPrPicAtFailure(s, this));
  AddPageEntry(4, Picture);
  AddPage(new EarthPrSSAtFailure(s, this));
  AddPageEntry(4, Table);
  AddPage(new EmbedmentPage(s, this));
  AddPageEntry(5, List);
  AddPage(new StructuralPicture(s, this));
  AddPageEntry(6, Picture);
  AddPage(new StructuralSpreadsheet(s, this, nullptr, nullptr));
  AddPageEntry(6, Table);
  AddPage(new PecksEnvPic(s, this));
  AddPageEntry(7, Picture);
  AddPage(new PecksEnvSpr(s, this, nullptr, nullptr));
  AddPageEntry(7, Table);
  AddPage(new BaseStabilityPage(s, this, nullptr, nullptr));
  AddPageEntry(8, List);
  AddPage(new DisplacementsPage(s, this, nullptr, nullptr));
  AddPageEntry(9, Picture);
  AddPage(new DurabilityPage(s, this, nullptr, nullptr));
  AddPageEntry(10, Picture);
  // The context menu of this page comes from the ZURARADLL module, not from the program's own, so
  // both the id and the module are passed.
  AddPage(new MessagesPage(s, this, nullptr, TResId(MessagesMenu), ZURARADLL::Instance()));
  AddPageEntry(MessagesTab, Table);
  messagesTab_ = MessagesTab;

  // runUi_ has to exist before calc_, which is given a reference to it. Members are destroyed in
  // reverse order of declaration, so calc_ also goes first.
  runUi_ = std::make_unique<WorkbookCalcRunUi>(*this);
  calc_ = std::make_unique<CalcCommands>(s, doc, *runUi_);
  SetupPageCommands();
  SetupCalcCommands();
  // CleanupWindow of the last workbook sends this message with 0, which arrives here as a request
  // to hide the bar.
  SetMessage(ZURARAMsg::DisplayToolbar, [this](std::uintptr_t show, std::intptr_t) -> long {
    EvDisplayToolbar(show != 0);
    return 0;
  });
}

BastraWorkbook::~BastraWorkbook() {
  // While this body runs, virtual calls still reach this class, so a CleanupWindow caused by
  // Destroy can lower openCount. In the base destructor the override would no longer be called.
  if (IsWindow()) Destroy(0);
}

// The document is tested as well because stage_ is cleared only when the stage itself is deleted;
// after the document has gone the pointer alone would say nothing about the stage.
Stage *BastraWorkbook::GetStage() const { return GetDocument() ? stage_ : nullptr; }

BastraDoc *BastraWorkbook::GetBastraDoc() const { return GetDocument() ? doc_ : nullptr; }

// ---- caption and tabs

bool BastraWorkbook::SetDocTitle(const char *, int) {
  // The caption grows in parts, for example "Workbook", then ": Stage 1", then " - Drawing Board".
  // A missing stage or page just leaves its part out. The parent window gets the same text.
  std::string title = GetViewName();
  if (Stage *stage = GetStage(); stage && GetBastraDoc()) title += ": " + stage->Name();
  if (WorkbookPage *page = GetCurrentPage()) title += " - " + page->GetPageTitle();
  SetCaption(title);
  if (TWindow *parent = GetParentO()) parent->SetCaption(title);
  return true;
}

TBitmap *BastraWorkbook::GetTabPicture(unsigned tab) const {
  // A tab can hold several pages, so its number is first turned into the index of a page; an
  // unknown page gives no picture.
  WorkbookPage *page = GetPage(GetPageIndexFromTabIndex(tab));
  return page ? page->GetPicture() : nullptr;
}

std::string BastraWorkbook::GetTabCaption(unsigned tab) const {
  WorkbookPage *page = GetPage(GetPageIndexFromTabIndex(tab));
  return page ? page->GetTabTitle() : std::string();
}

// ---- window

void BastraWorkbook::SetupWindow() {
  Workbook::SetupWindow();
  // A page is already on show when the layout is restored, so a failed restore does not leave the
  // workbook without one.
  ShowFirstPage();
  try {
    RestoreLayout();
  } catch (const TXBase &e) {
    const TApplication *app = TApplication::Current();
    ShowMessageBox(GetHandle(), e.what(), app ? app->GetName() : std::string(), MB_OK);
    RestoreFactoryLayout();
  }
  ++openCount;
}

void BastraWorkbook::CleanupWindow() {
  // The last workbook hides the bar before the base class cleans up its window. With two open,
  // closing one gives 1 and the bar stays. The reset to 0 covers a clean-up without a finished
  // set-up, where the count would fall to -1.
  if (--openCount < 1) {
    openCount = 0;
    SendMessage(ZURARAMsg::DisplayToolbar, 0, 0);
  }
  Workbook::CleanupWindow();
}

// ---- notifications

bool BastraWorkbook::Notify(int event, const void *item) {
  // Once the stage is gone the pages show nothing that exists: they are
  // left alone (the view itself stays with the document until it goes).
  if (!GetStage() && (event == vnDataChanged || event == vnDeletingObject || event == vnObjectDeleted)) return true;
  switch (event) {
    case vnDeletingObject:
      // The item must have been passed as an EngineeringObject pointer: a static_cast from void
      // cannot adjust the address for a different base class.
      return VnDeletingObject(static_cast<const EngineeringObject *>(item));
    case vnObjectDeleted:
      return VnObjectDeleted();
    default:
      return Workbook::Notify(event, item);
  }
}

bool BastraWorkbook::VnDeletingObject(const EngineeringObject *object) {
  // Both sides are compared as EngineeringObject pointers, so the compiler adjusts the stage's
  // address if that base does not come first.
  if (stage_ && object == static_cast<const EngineeringObject *>(stage_)) {
    // Cleared before the window closes, so that enablers and Calculate commands that run during
    // closing get null from GetStage and do not touch the stage being deleted.
    stage_ = nullptr;
    // The frame's child that holds the workbook closes with it.
    if (auto *child = dynamic_cast<TMDIChild *>(GetParentO()))
      child->CloseWindow(0);
    else
      CloseWindow(0);
    return true;
  }
  return Workbook::Notify(vnDeletingObject, object);
}

bool BastraWorkbook::VnObjectDeleted() {
  // This method is public, so the test also covers calls that do not come through Notify.
  if (!GetStage()) return true;
  return Workbook::Notify(vnObjectDeleted, nullptr);
}

// ---- page commands

template <class F>
bool BastraWorkbook::Has(F f) const {
  // f points to one of the getters of Stage; a result counts as present when that getter returns a
  // non-null pointer. Without a stage the getter is not called.
  const Stage *stage = GetStage();
  return stage && (stage->*f)() != nullptr;
}

void BastraWorkbook::SetupPageCommands() {
  // Each earth-pressure case: its tab and its stage accessor.
  struct EarthPrCase {
    int id;
    unsigned tab;
    EarthPrPage::ResultAccessorFn accessor;
  };
  // Static, so the lambdas below can go on using the table after this method has returned, without
  // capturing it.
  static const EarthPrCase cases[] = {
      {CM_EARTHPRASBUILT, 1, &Stage::GetEarthPressuresAsBuilt},
      {CM_EARTHPRATMINSAFEEMBEDMENT, 2, &Stage::GetEarthPressuresAtMinSafeEmbedment},
      {CM_EARTHPRWITHMAXSAFETYFACTORS, 3, &Stage::GetEarthPressuresWithMaxSafetyFactors},
      {CM_EARTHPRATFAILURE, 4, &Stage::GetEarthPressuresAtFailure},
  };
  // Gives null when the current page is not an earth-pressure page. The enablers keep their own
  // copy of this lambda, as the local one is gone when they run.
  auto earthPrPage = [this] { return dynamic_cast<const EarthPrPage *>(GetCurrentPage()); };
  auto isStructural = [this] {
    const WorkbookPage *p = GetCurrentPage();
    return dynamic_cast<const StructuralPicture *>(p) || dynamic_cast<const StructuralSpreadsheet *>(p);
  };

  SetCommand(CM_DRAWINGBOARD, [this] { ShowTab(0); });
  // Always on (a tool-bar button starts off, so it is said).
  SetEnabler(CM_DRAWINGBOARD, [this](TCommandEnabler &ce) {
    ce.SetCheck(dynamic_cast<DrawingBoard *>(GetCurrentPage()) ? 1 : 0);
    ce.Enable(true);
  });

  // The tool bar's earth-pressure button: down on every case's page, and
  // it leads to the first case's tab that holds a result (a calculation
  // of the required embedment alone leaves the as-built case empty).
  SetCommand(CM_EARTHPRESSURES, [this] {
    // The order of the table decides: if only tabs 2 and 4 hold results, tab 2 is shown. With no
    // result at all the as-built tab is shown.
    for (const EarthPrCase &c : cases)
      if (Has(c.accessor)) {
        ShowTab(c.tab);
        return;
      }
    ShowTab(cases[0].tab);
  });
  SetEnabler(CM_EARTHPRESSURES, [this, earthPrPage](TCommandEnabler &ce) {
    ce.SetCheck(earthPrPage() ? 1 : 0);
    bool any = false;
    for (const EarthPrCase &c : cases) any = any || Has(c.accessor);
    ce.Enable(any);
  });
  for (const EarthPrCase &c : cases) {
    // The tab has to change first, because Forward sends the id to whichever page is selected at
    // that moment.
    SetCommand(c.id, [this, c] {
      ShowTab(c.tab);
      Forward(c.id);
    });
    SetEnabler(c.id, [this, c, earthPrPage](TCommandEnabler &ce) {
      const EarthPrPage *p = earthPrPage();
      // All four cases have pages built on EarthPrPage, so the type alone cannot tell them apart;
      // the page's accessor is compared with that of the case.
      ce.SetCheck(p && p->ResultAccessor() == c.accessor ? 1 : 0);
      ce.Enable(Has(c.accessor));
    });
  }
  // The column sets: the table of the shown case, which then applies the
  // set.
  for (int id = CM_EARTHPRALLCOLUMNS; id <= CM_EARTHPRCUSTOMCOLUMNS; ++id) {
    // The loop relies on the ids being consecutive: it binds the six from 16267 to 16272.
    SetCommand(id, [this, id] {
      // The tab stays and only the kind of page changes: from the picture on tab 3 this goes to
      // the table on tab 3, which then receives the id.
      SelectPage(GetTabIndexFromPage(GetCurrentPage()), Table);
      Forward(id);
    });
    SetEnabler(id, [earthPrPage](TCommandEnabler &ce) { ce.Enable(earthPrPage() != nullptr); });
  }

  SetCommand(CM_REQUIREDEMBEDMENT, [this] { ShowTab(5); });
  SetEnabler(CM_REQUIREDEMBEDMENT, [this](TCommandEnabler &ce) {
    ce.SetCheck(dynamic_cast<EmbedmentPage *>(GetCurrentPage()) ? 1 : 0);
    // Any one of these three results is enough; a result with maximum safety factors alone does
    // not enable the page.
    ce.Enable(Has(&Stage::GetEarthPressuresAsBuilt) || Has(&Stage::GetEarthPressuresAtMinSafeEmbedment) ||
              Has(&Stage::GetEarthPressuresAtFailure));
  });

  SetCommand(CM_STRUCTURALFORCES, [this] { ShowTab(6); });
  SetEnabler(CM_STRUCTURALFORCES, [this, isStructural](TCommandEnabler &ce) {
    ce.SetCheck(isStructural() ? 1 : 0);
    ce.Enable(Has(&Stage::GetStructuralForces));
  });
  const struct {
    int id;
    int type;
  } structCases[] = {{CM_STRUCTATMINSAFEEMBEDMENT, DesignStandard::MinimumSafeEmbedment},
                     {CM_STRUCTWITHMAXSAFETYFACTORS, DesignStandard::MaximisedSafetyFactors},
                     {CM_STRUCTATFAILURE, DesignStandard::AtFailure}};
  for (const auto &c : structCases) {
    // The three cases share tab 6. Their enablers differ: CeStructuralCase admits only the case
    // that matches the design standard.
    SetCommand(c.id, [this] { ShowTab(6); });
    // structCases is not static and ends with this method, so the type is copied out and captured
    // by value.
    const int type = c.type;
    SetEnabler(c.id, [this, type](TCommandEnabler &ce) { CeStructuralCase(ce, type); });
  }
  for (int id = CM_STRUCTALLCOLUMNS; id <= CM_STRUCTCUSTOMCOLUMNS; ++id)
    SetEnabler(id, [this](TCommandEnabler &ce) {
      ce.Enable(dynamic_cast<StructuralSpreadsheet *>(GetCurrentPage()) != nullptr);
    });

  SetCommand(CM_PECKSENVELOPE, [this] { ShowTab(7); });
  SetEnabler(CM_PECKSENVELOPE, [this](TCommandEnabler &ce) {
    ce.SetCheck(dynamic_cast<PecksEnvPage *>(GetCurrentPage()) ? 1 : 0);
    ce.Enable(Has(&Stage::GetPropLoadEnvelope));
  });
  SetCommand(CM_BASESTABILITY, [this] { ShowTab(8); });
  SetEnabler(CM_BASESTABILITY, [this](TCommandEnabler &ce) {
    ce.SetCheck(dynamic_cast<BaseStabilityPage *>(GetCurrentPage()) ? 1 : 0);
    ce.Enable(Has(&Stage::GetBaseStability));
  });
  SetCommand(CM_DISPLACEMENTS, [this] { ShowTab(9); });
  SetEnabler(CM_DISPLACEMENTS, [this](TCommandEnabler &ce) {
    ce.SetCheck(dynamic_cast<DisplacementsPage *>(GetCurrentPage()) ? 1 : 0);
    ce.Enable(Has(&Stage::GetDisplacements));
  });
  SetCommand(CM_DURABILITY, [this] { ShowTab(10); });
  SetEnabler(CM_DURABILITY, [this](TCommandEnabler &ce) {
    ce.SetCheck(dynamic_cast<DurabilityPage *>(GetCurrentPage()) ? 1 : 0);
    ce.Enable(Has(&Stage::GetDurability));
  });

  // The messages page itself, not the list pages built on it.
  SetCommand(CM_MESSAGES, [this] { ShowTab(messagesTab_); });
  SetEnabler(CM_MESSAGES, [this](TCommandEnabler &ce) {
    // typeid compares the exact class, where the dynamic_cast used for the other pages would also
    // accept derived ones. With no current page the check mark is left as it is.
    if (WorkbookPage *p = GetCurrentPage()) ce.SetCheck(typeid(*p) == typeid(MessagesPage) ? 1 : 0);
    ce.Enable(true);
  });
}

void BastraWorkbook::CeStructuralCase(TCommandEnabler &ce, int equilibriumType) {
  const BastraDoc *doc = GetBastraDoc();
  const DesignStandard *standard = doc ? doc->GetDesignStandard() : nullptr;
  // A missing document, a missing standard and a different equilibrium type all end the same way:
  // the entry is unchecked and off, even if the stage has structural forces.
  if (!standard || standard->GetEquilibriumType() != equilibriumType) {
    ce.SetCheck(0);
    ce.Enable(false);
    return;
  }
  const WorkbookPage *p = GetCurrentPage();
  ce.SetCheck(dynamic_cast<const StructuralPicture *>(p) || dynamic_cast<const StructuralSpreadsheet *>(p) ? 1 : 0);
  ce.Enable(Has(&Stage::GetStructuralForces));
}

// ---- Calculate commands

void BastraWorkbook::SetupCalcCommands() {
  namespace M = CalcMenu;
  // BastraStockyard binds these same ids and routes them to this workbook, so an id added there
  // needs an entry here as well.
  const int ids[] = {M::ValidateData,
                     M::AllEarthPressures,
                     M::ValidateOnly,
                     M::EarthPrAsBuilt,
                     M::EarthPrAtMinSafeEmbedment,
                     M::EarthPrWithMaxSafetyFactors,
                     M::EarthPrAtFailure,
                     M::RequiredEmbedment,
                     M::StructuralForces,
                     M::PecksEnvelope,
                     M::BaseStability,
                     M::Displacements,
                     M::Durability,
                     M::CalculateAll,
                     M::ClearResults,
                     M::ClearMessages,
                     M::ResetEngine};
  for (int id : ids)
    SetCommand(id, [this, id] {
      // Once the stage is gone (the window is closing) nothing runs.
      if (GetStage()) calc_->Execute(id);
    });
  // Every command but Validate Data, Clear Results and Reset Engine follows
  // the commands' enablers, and so does the menu's empty entry.
  auto followsEnabler = [](int id) {
    return id != M::ValidateData && id != M::ClearResults && id != M::ResetEngine;
  };
  // The list starts with NoEntry, which has no command. Of the seventeen ids above fourteen
  // follow, so the loop below sets fifteen enablers.
  std::vector<int> enabled{M::NoEntry};
  for (int id : ids)
    if (followsEnabler(id)) enabled.push_back(id);
  for (int id : enabled)
    SetEnabler(id, [this, id](TCommandEnabler &ce) {
      if (!GetStage()) {
        ce.Enable(false);
        return;
      }
      // An empty optional leaves the entry's state untouched.
      if (std::optional<bool> on = calc_->IsEnabled(id)) ce.Enable(*on);
    });
  // Validate Data leaves the state alone.
  SetEnabler(M::ValidateData, [](TCommandEnabler &) {});
}
