// The walls' drawing on the stage's drawing board and their pictures.
#include <memory>

#include "dc.h"
#include "drawunits.h"
#include "exceptions.h"
#include "gdi.h"
#include "qvndib.h"
#include "uihandle.h"
#include "wall.h"
#include "walldll.h"
#include "wallfactory.h"

namespace {

// Returns a new bitmap for the caller to own; number 302 is read from "bitmaps/302.png".
TBitmap *Picture(int id) {
  return new TBitmap(TBitmap::FromResource(*WallDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}

}  // namespace

void Wall::DrawSymbol(TDC &dc, int x, int top, int bottom) const {
  // Half the thickness goes to each side, so the symbol is centred on x.
  const int w = DrawingUnits::FromMetres(DrawnThickness().Value() / 2);
  dc.Rectangle(TRect(x - w, top, x + w, bottom));
}

void Wall::DrawHandles(TDC &dc, int x, int top, int bottom) const {
  const int w = DrawingUnits::FromMetres(DrawnThickness().Value() / 2);
  TUIHandle(TRect(x - w, top, x + w, bottom), EngineeringObject::handle_style, EngineeringObject::handle_size)
      .Paint(dc);
}

Wall::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &objects,
                       const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, objects, focus, new TPen(TColor::Gray, 1, PS_SOLID),
                                 new TBrush(TColor::Gray)) {}

void Wall::Painter::operator()(const EngineeringObject *obj) {
  const Wall *wall = dynamic_cast<const Wall *>(obj);
  if (!wall) return;
  // Heights count upwards from 0: an upstand of 1 m ends above it and a depth of 8 m below it,
  // hence the minus sign on the depth alone.
  const int top = DrawingUnits::FromMetres(wall->Upstand().Value());
  const int bottom = -DrawingUnits::FromMetres(wall->Height().Value());
  wall->DrawSymbol(dc_, 0, top, bottom);
  if (IsFocus(obj)) {
    wall->DrawHandles(dc_, 0, top, bottom);
    // Painting the handles can leave other drawing tools selected; the painter's own are set again
    // for the objects that follow.
    SetGDIObjects();
  }
}

TBitmap *Wall::KindBitmap(bool large) const {
  // Index 2 gives picture 304 when small, and 320 or 314 when large. The large blocks start 6
  // apart, so an index of 6 in the first would run into the second.
  const int index = TypeIndex();
  if (!large) return Picture(302 + index);
  return Picture((ScreenCaps().Supports256Colours() ? 318 : 312) + index);
}

TBitmap *Wall::CreateBitmapStrip(int) { return Picture(300); }

TBitmap *WallFactory::CreateBitmap() const { return Picture(301); }

TBitmap *WallFactory::CreateIconStrip() const { return Picture(300); }
