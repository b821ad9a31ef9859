// The first page of every stage's workbook: the workspace's drawing board
// with the program's title and tab picture; it adds no item properties of
// its own and has no item-properties dialog.
#pragma once

#include "drawingboard.h"

class BastraDrawingBoard : public DrawingBoard {
 public:
  // The workbook passes its stage and itself, no title and no module.
  BastraDrawingBoard(Scenario &stage, TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~BastraDrawingBoard() override;

  // "Drawing Board"; the tab shows the same.
  std::string GetPageTitle() const override { return "Drawing Board"; }
  // The program's bitmap 16261, owned by the caller (null when missing).
  TBitmap *CreatePicture() const override;
  void SetupItemProperties() override {}
  DrawingPropsSheet *GetItemPropsDlg(ItemProps &) override { return nullptr; }
};
