// The engineering object's painter: selects its pen and brush into the
// device context for its life.
#include "dc.h"
#include "engobj.h"
#include "gdi.h"

EngineeringObject::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
                                    const EngineeringObject *focus, TPen *pen, TBrush *brush)
    : dc_(dc), rect_(rect), selection_(selection), focus_(focus), pen_(pen), brush_(brush) {
  if (pen_) dc_.SelectObject(*pen_);
  if (brush_) dc_.SelectObject(*brush_);
}

EngineeringObject::Painter::~Painter() {
  if (pen_) dc_.RestorePen();
  if (brush_) dc_.RestoreBrush();
  delete pen_;
  delete brush_;
}

void EngineeringObject::Painter::SetGDIObjects() {
  if (pen_) dc_.SelectObject(*pen_);
  if (brush_) dc_.SelectObject(*brush_);
}
