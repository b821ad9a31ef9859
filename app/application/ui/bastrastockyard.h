// The program's stockyard: the workspace's stockyard of a document filled
// with the program's fourteen object families, its view menu (the "&View"
// popup of menu 200 in the container group) and its tool bar.
#pragma once

#include "menu.h"
#include "stockyard.h"

class BastraDoc;

class BastraStockyard : public Stockyard {
 public:
  // The tool bar's window id: the View menu's "Toolbar" shows and hides it.
  static constexpr int IDW_TOOLBAR = 32041;
  // The tool bar's buttons in order; 0 marks a separator.
  static const int ToolbarCommands[];
  static const int ToolbarCommandCount;

  BastraStockyard(BastraDoc &doc, TWindow *parent);
  ~BastraStockyard() override;

  static const char *StaticName() { return "Stockyard"; }
  const char *GetViewName() const override { return StaticName(); }
  // Menu resource 200 of the program as the container group.
  const TMenuDescr &GetViewMenu() const { return viewMenu_; }
  // A dockable bar of command buttons showing the program's bitmaps of
  // their commands, initially disabled; the caller places it.
  TWindow *CreateToolbar(TWindow *parent) override;

  // The Calculate menu acts on the selected stage: its commands are
  // enabled as the stage's workbook enables them, and run in that workbook
  // (opened first when the stage has none open).
  void CmCalculate(int id);
  void CeCalculate(TCommandEnabler &ce);

 private:
  BastraDoc &doc_;
  TMenuDescr viewMenu_;
};
