// The stage's cross-section: the painters of each kind applied side by
// side in a fixed order (later passes paint over earlier ones), and its
// printed properties.
#include <ostream>

#include "anchor.h"
#include "bastramodule.h"
#include "borehole.h"
#include "dc.h"
#include "excavation.h"
#include "gdi.h"
#include "geometry.h"
#include "ground.h"
#include "load.h"
#include "observationlevel.h"
#include "prop.h"
#include "stage.h"
#include "surcharge.h"
#include "wall.h"
#include "watertable.h"

namespace {

// The ground from the wall to the retained edge of the drawing.
class GroundPainter : public Ground::Painter {
 public:
  using Ground::Painter::Painter;
  void operator()(const EngineeringObject *object) override {
    // Draw runs this painter over everything on the side, so the cast picks out the ground and
    // lets the rest pass.
    const auto *ground = dynamic_cast<const Ground *>(object);
    if (!ground) return;
    // Runs from the wall at x = 0 outwards to the left edge.
    ground->DrawSymbol(dc_, 0, rect_.left);
    if (IsFocus(object)) {
      ground->DrawHandles(dc_, 0, rect_.left, Ground::symbol_size);
      // Selects this painter's pen and brush again after the handles, for whatever is drawn next
      // in the pass.
      SetGDIObjects();
    }
  }
};

// The edge of the drawing on a side: left for the retained side.
int Edge(const TRect &rect, int side) { return side == 0 ? rect.left : rect.right; }

// Water tables may stand on either side, and the painter is not told which by the table. It
// therefore carries the side, which must be the one passed to ForEach.
class PaintWaterTable : public WaterTable::Painter {
 public:
  PaintWaterTable(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
                  const EngineeringObject *focus, int side)
      : WaterTable::Painter(dc, rect, selection, focus), side_(side) {}
  void operator()(const EngineeringObject *object) override {
    const auto *table = dynamic_cast<const WaterTable *>(object);
    if (!table) return;
    // For a drawing from -500 to 300, side 0 draws from 0 to -500 and side 1 from 0 to 300.
    const int edge = Edge(rect_, side_);
    table->DrawSymbol(dc_, 0, edge, WaterTable::symbolSize);
    if (IsFocus(object)) {
      table->DrawHandles(dc_, 0, edge, WaterTable::symbolSize);
      SetGDIObjects();
    }
  }

 private:
  int side_;
};

// Works as PaintWaterTable does, with a symbol height in addition to the symbol size.
class PaintSurcharge : public Surcharge::Painter {
 public:
  PaintSurcharge(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
                 const EngineeringObject *focus, int side)
      : Surcharge::Painter(dc, rect, selection, focus), side_(side) {}
  void operator()(const EngineeringObject *object) override {
    const auto *surcharge = dynamic_cast<const Surcharge *>(object);
    if (!surcharge) return;
    const int edge = Edge(rect_, side_);
    surcharge->DrawSymbol(dc_, 0, edge, Surcharge::symbolSize, Surcharge::symbolHeight);
    if (IsFocus(object)) {
      // The handles get the same extent and symbol sizes as the symbol, so the two must be changed
      // together.
      surcharge->DrawHandles(dc_, 0, edge, Surcharge::symbolSize, Surcharge::symbolHeight);
      SetGDIObjects();
    }
  }

 private:
  int side_;
};

// "+name" and an end of line for each object.
class PrintObjectName : public UnaryFunctor<const EngineeringObject *, void> {
 public:
  explicit PrintObjectName(std::ostream &os) : os_(os) {}
  void operator()(const EngineeringObject *object) override {
    if (object) os_ << "+" << object->Name() << '\n';
  }

 private:
  // Held by reference: the stream must outlive the functor, as it does within PrintProperties.
  std::ostream &os_;
};

}  // namespace

// The order matters where shapes overlap: the excavation covers the ground, and the wall is
// painted over both. Each pass walks the list of one side, so surcharges and water tables need two
// passes. The last pass visits side 0 only, but its painter draws each level from the left edge to
// the right. Boreholes are not part of this drawing; DrawBoreholes paints them one side at a time.
void Stage::Draw(TDC &dc, const TRect &rect, const ObjectList &selection, const EngineeringObject *focus) const {
  // Each painter lives for its own pass only: its pen and brush are
  // released before the next one selects its own.
  { GroundPainter p(dc, rect, selection, focus); ForEach(0, p); }
  { Excavation::Painter p(dc, rect, selection, focus); ForEach(1, p); }
  { Wall::Painter p(dc, rect, selection, focus); ForEach(0, p); }
  { PaintSurcharge p(dc, rect, selection, focus, 0); ForEach(0, p); }
  { PaintWaterTable p(dc, rect, selection, focus, 0); ForEach(0, p); }
  { Prop::Painter p(dc, rect, selection, focus); ForEach(1, p); }
  { Anchor::Painter p(dc, rect, selection, focus); ForEach(0, p); }
  { Load::Painter p(dc, rect, selection, focus); ForEach(1, p); }
  { PaintSurcharge p(dc, rect, selection, focus, 1); ForEach(1, p); }
  { PaintWaterTable p(dc, rect, selection, focus, 1); ForEach(1, p); }
  { ObservationLevel::Painter p(dc, rect, selection, focus); ForEach(0, p); }
}

void Stage::DrawBoreholes(TDC &dc, const TRect &rect, const ObjectList &selection, const EngineeringObject *focus,
                          bool retained) const {
  Borehole::Painter p(dc, rect, selection, focus);
  ForEach(retained ? 0 : 1, p);
}

void Stage::DrawBoreholes(TDC &dc, TRect &rect, const ObjectList &selection, const EngineeringObject *focus,
                          bool retained) {
  // The cast to a const stage selects the const overload above; without it this method would call
  // itself without end.
  static_cast<const Stage &>(*this).DrawBoreholes(dc, static_cast<const TRect &>(rect), selection, focus, retained);
}

void Stage::PrintProperties(std::ostream &os, const OutputParams &params) const {
  Scenario::PrintProperties(os, params);
  // Text 173 stands for the short term, 174 for the other case.
  os << BastraString(172) << " = " << BastraString(shortTerm_ ? 173 : 174) << '\n';
  PrintObjectName print(os);
  os << BastraString(614) << " " << BastraString(961) << ":" << '\n';
  // One functor serves both sides. A side without objects prints its heading alone.
  ForEach(0, print);
  os << BastraString(614) << " " << BastraString(962) << ":" << '\n';
  ForEach(1, print);
}
