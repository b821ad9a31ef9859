/*
 * Passes its constructor arguments straight on to DrawingBoard and loads a new tab bitmap on each
 * call, giving null when the bitmap cannot be loaded.
 */
#include "bastradrawingboard.h"

#include "bastramodule.h"
#include "gdi.h"

BastraDrawingBoard::BastraDrawingBoard(Scenario &stage, TWindow *parent, const char *title, TModule *module)
    : DrawingBoard(stage, parent, title, module) {}

BastraDrawingBoard::~BastraDrawingBoard() = default;

TBitmap *BastraDrawingBoard::CreatePicture() const {
  try {
    return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/16261.png"));
  } catch (const TXOwl &) {
    return nullptr;  // the tab shows its title alone
  }
}
