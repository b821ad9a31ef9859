/*
 * Builds a drawing page around a drag-and-drop drawing and clears its own follow flag at
 * construction and again after each refresh, so that the page answers with its own range.
 */
#include "drawingboard.h"

#include "application.h"
#include "drawing.h"
#include "drawingids.h"
#include "gdi.h"
#include "zuraradll.h"

DrawingBoard::DrawingBoard(Scenario &scenario, TWindow *parent, const char *title, TModule *module)
    : DrawingPage(scenario, parent, title, module) {
  SetDrawing(new DragDropDrawing(*this, nullptr, nullptr));
  OwnDrawingDimensions().SetSameAsDrawingBoard(false);
}

DrawingBoard::~DrawingBoard() { Destroy(); }

std::string DrawingBoard::GetPageTitle() const { return IdeString(IdeStrings::DrawingBoardTitle); }

// Answers null when there is no application or module, or when loading the bitmap throws, so
// callers must test the result.
TBitmap *DrawingBoard::CreatePicture() const {
  TApplication *app = TApplication::Current();
  TModule *module = app ? app->GetModule() : nullptr;
  if (!module) return nullptr;
  try {
    return new TBitmap(TBitmap::FromResource(*module, "bitmaps/16261.png"));
  } catch (const TXOwl &) {
    return nullptr;
  }
}

void DrawingBoard::Refresh() {
  DrawingPage::Refresh();
  OwnDrawingDimensions().SetSameAsDrawingBoard(false);
}

void DrawingBoard::SetupWindow() { DrawingPage::SetupWindow(); }
