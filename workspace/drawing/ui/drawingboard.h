// The drawing board: the workspace's own drawing page, the first page of a
// workbook, on which the user places objects by dragging them onto its
// drag-and-drop drawing. Its range and scale are those that other pages
// follow; it never follows itself.
#pragma once

#include "drawingpage.h"

class DrawingBoard : public DrawingPage {
 public:
  DrawingBoard(Scenario &scenario, TWindow *parent, const char *title, TModule *module);
  ~DrawingBoard() override;

  // "Drawing Board".
  std::string GetPageTitle() const override;
  // The program's bitmap 16261, owned by the caller.
  TBitmap *CreatePicture() const override;
  // The page's refresh, then the own follow flag cleared again.
  void Refresh() override;
  void SetupWindow() override;
};
