/*
 * Checks what a painter is handed and how it leaves the device context. Paint on an object calls
 * the painter back with that object; the painter tells selection from the list and focus from the
 * single pointer it was built with. A pen and brush given to it stay selected until it is
 * destroyed, so each painter has a block of its own, with the restored state checked after it.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <vector>

#include "dc.h"
#include "gdi.h"
#include "test_objects.h"

namespace {

// A family painter that notes what it is asked to draw.
class NotingPainter : public EngineeringObject::Painter {
 public:
  using Painter::Painter;
  void operator()(const EngineeringObject *obj) override {
    drawn.push_back(obj);
    selected.push_back(IsSelected(obj));
    focused.push_back(IsFocus(obj));
  }
  std::vector<const EngineeringObject *> drawn;
  std::vector<bool> selected, focused;
};

}  // namespace

TEST(EngineeringObjectPainter, SelectsOwnsAndRestoresItsPenAndBrush) {
  TDC dc(std::make_unique<TRecordingSurface>(96, 96, TSize(200, 100)));
  const TPen defaultPen = dc.GetPen();
  const TBrush::Kind defaultBrush = dc.GetBrush().GetKind();
  const TRect area(0, 0, 200, 100);
  Probe a("a"), b("b");
  std::list<EngineeringObject *> selection{&b};
  {
    NotingPainter painter(dc, area, selection, &a);  // no pen, no brush
    EXPECT_EQ(dc.GetPen(), defaultPen);
    a.Paint(painter);
    b.Paint(painter);
    EXPECT_EQ(painter.drawn, (std::vector<const EngineeringObject *>{&a, &b}));
    EXPECT_EQ(painter.selected, (std::vector<bool>{false, true}));
    EXPECT_EQ(painter.focused, (std::vector<bool>{true, false}));
  }
  EXPECT_EQ(dc.GetPen(), defaultPen);
  {
    // The painter deletes both, so these pointers are good only inside this block.
    auto *pen = new TPen(TColor(255, 0, 0), 3);
    auto *brush = new TBrush(TColor(0, 255, 0));
    EngineeringObject::Painter painter(dc, area, selection, nullptr, pen, brush);  // owns both
    EXPECT_EQ(dc.GetPen(), *pen);
    EXPECT_EQ(dc.GetBrush().GetKind(), TBrush::Solid);
    a.Paint(painter);  // the base painter draws nothing
  }
  EXPECT_EQ(dc.GetPen(), defaultPen);
  EXPECT_EQ(dc.GetBrush().GetKind(), defaultBrush);
  EXPECT_TRUE(dc.Recording()->Records().empty());
}
