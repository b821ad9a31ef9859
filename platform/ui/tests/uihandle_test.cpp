// Arcs and selection handles: what the recording surface sees under a
// drawing frame with y upwards, and what a painter puts on the page.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "dc.h"
#include "uihandle.h"

namespace {

// A drawing frame as the stage picture uses: one logical unit a device
// unit, y upwards, the origin at device (100, 100).
std::unique_ptr<TDC> YUpDC() {
  auto dc = std::make_unique<TDC>(std::make_unique<TRecordingSurface>(96, 96, TSize(400, 400)));
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetWindowExt(TSize(1, 1));
  dc->SetViewportExt(TSize(1, -1));
  dc->SetViewportOrg(TPoint(100, 100));
  return dc;
}

TEST(Arc, RecordsBoxPointsAndDirectionInDeviceUnits) {
  auto dc = YUpDC();
  EXPECT_EQ(dc->GetArcDirection(), AD_COUNTERCLOCKWISE);
  dc->Arc(TRect(-10, 10, 10, -10), TPoint(0, 10), TPoint(10, 0));
  EXPECT_EQ(dc->SetArcDirection(AD_CLOCKWISE), AD_COUNTERCLOCKWISE);
  EXPECT_EQ(dc->SetArcDirection(7), 0);  // refused, nothing changes
  dc->Arc(-10, 10, 10, -10, -10, 0, 0, 10);
  auto arcs = dc->Recording()->OfKind(TRecordingSurface::Arc_);
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_EQ(arcs[0].rect, TRect(90, 90, 110, 110));
  EXPECT_EQ(arcs[0].points, (std::vector<TPoint>{TPoint(100, 90), TPoint(110, 100)}));
  EXPECT_EQ(arcs[0].state.arcDirection, AD_COUNTERCLOCKWISE);
  EXPECT_EQ(arcs[1].points, (std::vector<TPoint>{TPoint(90, 100), TPoint(100, 90)}));
  EXPECT_EQ(arcs[1].state.arcDirection, AD_CLOCKWISE);
  dc->SaveDC();
  dc->SetArcDirection(AD_COUNTERCLOCKWISE);
  dc->RestoreDC(-1);
  EXPECT_EQ(dc->GetArcDirection(), AD_CLOCKWISE);
}

int DarkPixels(const QImage &img, const QRect &r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

// A circle of radius 50 round (100, 100): counterclockwise from the top to
// the right is three quarters of it, clockwise the one quarter between.
TEST(Arc, PainterDrawsTheQuartersOfTheDirection) {
  auto draw = [](int direction) {
    QImage img(200, 200, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    TDC dc(MakePainterSurface(p, 96, 96, TSize(200, 200)));
    dc.SetArcDirection(direction);
    dc.SelectObject(TPen(TColor::Black, 3));
    dc.Arc(TRect(50, 50, 151, 151), TPoint(100, 0), TPoint(200, 100));
    p.end();
    return img;
  };
  const QRect upperRight(110, 40, 40, 50), upperLeft(50, 40, 40, 50), lowerLeft(50, 110, 40, 50);
  QImage ccw = draw(AD_COUNTERCLOCKWISE);
  EXPECT_EQ(DarkPixels(ccw, upperRight), 0);
  EXPECT_GT(DarkPixels(ccw, upperLeft), 30);
  EXPECT_GT(DarkPixels(ccw, lowerLeft), 30);
  QImage cw = draw(AD_CLOCKWISE);
  EXPECT_GT(DarkPixels(cw, upperRight), 30);
  EXPECT_EQ(DarkPixels(cw, upperLeft), 0);
  EXPECT_EQ(DarkPixels(cw, lowerLeft), 0);
}

TEST(UIHandle, SquaresOutsideOrInsideTheFrame) {
  // Corners given top-right to bottom-left, as a depth below the datum is.
  TUIHandle out(TRect(0, 0, 100, -50), TUIHandle::HandlesOut | TUIHandle::Grapples | TUIHandle::Framed, 10);
  EXPECT_EQ(out.Frame(), TRect(0, -50, 100, 0));
  EXPECT_EQ(out.GetBoundingRect(), TRect(-10, -60, 110, 10));
  EXPECT_EQ(out.HandleRect(TUIHandle::TopLeft), TRect(-10, -60, 0, -50));
  EXPECT_EQ(out.HandleRect(TUIHandle::TopCenter), TRect(45, -60, 55, -50));
  EXPECT_EQ(out.HandleRect(TUIHandle::BottomRight), TRect(100, 0, 110, 10));
  EXPECT_EQ(out.HandleRect(TUIHandle::MidLeft), TRect(-10, -30, 0, -20));
  EXPECT_EQ(out.HitTest(TPoint(-5, -55)), TUIHandle::TopLeft);
  EXPECT_EQ(out.HitTest(TPoint(50, -25)), TUIHandle::MidCenter);
  EXPECT_EQ(out.HitTest(TPoint(200, 0)), TUIHandle::Outside);

  TUIHandle in(TRect(0, 0, 100, 50), TUIHandle::Grapples | TUIHandle::DashFramed, TSize(0, 4));
  EXPECT_EQ(in.HandleSize(), TSize(1, 4));
  EXPECT_EQ(in.GetBoundingRect(), TRect(0, 0, 100, 50));
  EXPECT_EQ(in.HandleRect(TUIHandle::BottomRight), TRect(99, 46, 100, 50));
}

TEST(UIHandle, PaintsFrameAndSquaresAndLeavesTheDCAsItWas) {
  auto dc = YUpDC();
  dc->SelectObject(TPen(TColor::LtRed, 3));
  dc->SelectObject(TBrush(TColor::LtBlue));
  TUIHandle h(TRect(0, 0, 100, -50), TUIHandle::HandlesOut | TUIHandle::Grapples | TUIHandle::Framed, 15);
  h.Paint(*dc);
  auto *rec = dc->Recording();
  auto frames = rec->OfKind(TRecordingSurface::Rectangle_);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].rect, TRect(100, 100, 200, 150));
  EXPECT_EQ(frames[0].state.pen.GetStyle(), PS_SOLID);
  EXPECT_EQ(frames[0].state.brush.GetKind(), TBrush::Null);
  auto squares = rec->OfKind(TRecordingSurface::Fill);
  ASSERT_EQ(squares.size(), 8u);
  EXPECT_EQ(squares[0].rect, TRect(85, 150, 100, 165));  // outside the corner of least x and y
  EXPECT_EQ(dc->GetPen().GetColor(), TColor::LtRed);
  EXPECT_EQ(dc->GetBrush().GetColor(), TColor::LtBlue);

  // Dashed frame with the squares inside, and a hatched border band.
  rec->Clear();
  TUIHandle(TRect(0, 0, 100, -50), TUIHandle::DashFramed | TUIHandle::Grapples | TUIHandle::HatchBorder, 5)
      .Paint(*dc);
  auto fills = rec->OfKind(TRecordingSurface::Fill);
  ASSERT_EQ(fills.size(), 12u);
  EXPECT_EQ(fills[0].fillBrush.GetKind(), TBrush::Hatched);
  EXPECT_EQ(fills[0].rect, TRect(100, 145, 200, 150));
  EXPECT_EQ(rec->OfKind(TRecordingSurface::Rectangle_)[0].state.pen.GetStyle(), PS_DASH);
}

}  // namespace
