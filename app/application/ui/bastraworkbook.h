// The program's workbook of a construction stage: the stage's drawing board
// and every result page on twelve tabs, the View menu (menu 400) with the
// page commands, the Calculate commands of the stage, its layout files
// (".qzl") and one dockable tool bar that all open workbooks share.
//
// The stockyard opens a workbook for its selected stage; a workbook is
// never made without one (the constructor refuses) and never changes to
// another stage. When the stage is deleted the workbook closes; when the
// document goes the workbook holds no stage any more.
#pragma once

#include <memory>
#include <string>

#include "buttongadget.h"
#include "calcrunui.h"
#include "mdi.h"
#include "menu.h"
#include "workbook.h"

class BastraDoc;
class EngineeringObject;
class Stage;

class BastraWorkbook : public Workbook {
 public:
  // The page commands of the View menu and of the tool bar.
  enum : int {
    CM_DRAWINGBOARD = 16261,
    CM_EARTHPRESSURES = 16262,
    CM_EARTHPRASBUILT = 16263,
    CM_EARTHPRATMINSAFEEMBEDMENT = 16264,
    CM_EARTHPRWITHMAXSAFETYFACTORS = 16265,
    CM_EARTHPRATFAILURE = 16266,
    CM_EARTHPRALLCOLUMNS = 16267,
    CM_EARTHPRCUSTOMCOLUMNS = 16272,
    CM_REQUIREDEMBEDMENT = 16276,
    CM_STRUCTURALFORCES = 16281,
    CM_STRUCTATMINSAFEEMBEDMENT = 16282,
    CM_STRUCTWITHMAXSAFETYFACTORS = 16283,
    CM_STRUCTATFAILURE = 16284,
    CM_STRUCTALLCOLUMNS = 16285,
    CM_STRUCTCUSTOMCOLUMNS = 16289,
    CM_PECKSENVELOPE = 16291,
    CM_BASESTABILITY = 16292,
    CM_DISPLACEMENTS = 16293,
    CM_DURABILITY = 16294,
    CM_MESSAGES = 16299,
  };
  // The View menu, and the tool bar's window id (the menu's "Toolbar").
  static constexpr int ViewMenu = 400;
  static constexpr int IDW_TOOLBAR = 32041;
  // The messages page's context menu and accelerators in idelib.
  static constexpr int MessagesMenu = 11849;
  // "A workbook shows one construction stage: ..." (no stage selected).
  static constexpr unsigned StrNoStage = 16951;
  // The tab of the messages page.
  static constexpr unsigned MessagesTab = 11;

  // One button of the shared tool bar; id 0 is a separator.
  struct ToolbarButton {
    int id;
    TButtonGadget::TType type;
    // The program's bitmap the button shows, when not the command's own.
    int glyph = 0;
  };
  static const ToolbarButton ToolbarButtons[];
  static const int ToolbarButtonCount;

  // The workbook of the stage selected in the document's stockyard: TXOwl
  // with string StrNoStage when none is selected.
  BastraWorkbook(BastraDoc &doc, TWindow *parent);
  ~BastraWorkbook() override;

  // The stage, or null once it is deleted or the document is gone.
  Stage *GetStage() const;
  BastraDoc *GetBastraDoc() const;
  unsigned GetMessagesTab() const { return messagesTab_; }
  // Menu 400 as the container group (empty for a program without it).
  const TMenuDescr &GetViewMenu() const { return viewMenu_; }
  // The Calculate commands of the stage.
  CalcCommands &GetCalcCommands() { return *calc_; }

  bool Notify(int event, const void *item) override;
  // "Workbook: <stage> - <shown page's title>"; the arguments are unused.
  bool SetDocTitle(const char *docName, int index) override;
  TBitmap *GetTabPicture(unsigned tab) const override;
  std::string GetTabCaption(unsigned tab) const override;
  // The first page, then the layout beside the document; a layout that
  // cannot be restored is told in a box and every page gets its built-in
  // one. Counts the workbook as open.
  void SetupWindow() override;
  // Counts the workbook as closed; the last one hides the shared bar.
  void CleanupWindow() override;
  std::string GetLayoutExtension() const override { return "qzl"; }
  TControlBar *GetToolbar() override;
  // Makes the shared tool bar on the first call; later calls do nothing.
  void CreateToolbar(TWindow *parent) override;

  // The document's notifications 112 and 113.
  bool VnDeletingObject(const EngineeringObject *object);
  bool VnObjectDeleted();
  // Shows (docks where it was last, or floats where it last floated) or
  // hides the shared bar; nothing before the bar exists or without a
  // workspace application.
  void EvDisplayToolbar(bool show);

  // ---- class-wide state
  static TDockableControlBar *SharedToolbar();
  // Workbooks set up and not yet cleaned up.
  static int OpenCount();
  static TAbsLocation LastDockLocation();
  static TPoint LastFloatingPosition();

 private:
  class SharedBar;
  void SetupPageCommands();
  void SetupCalcCommands();
  void ShowTab(unsigned tab) { SelectPage(tab, CurrentType); }
  void Forward(int id) { ForwardMessageToPage(GetSelPage(), id); }
  // Whether a stage result exists (false without a stage).
  template <class F>
  bool Has(F f) const;
  // The structural-forces case 16282..16284: enabled for the standard's
  // equilibrium type only.
  void CeStructuralCase(TCommandEnabler &ce, int equilibriumType);

  unsigned messagesTab_ = 0;
  Stage *stage_ = nullptr;
  BastraDoc *doc_ = nullptr;
  TMenuDescr viewMenu_;
  std::unique_ptr<WorkbookCalcRunUi> runUi_;
  std::unique_ptr<CalcCommands> calc_;
};
