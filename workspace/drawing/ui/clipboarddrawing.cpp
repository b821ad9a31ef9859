/*
 * Paints a drawing page's range with a soil column on either side and a scale bar beneath, into an
 * SVG or a PNG held in memory. MakeSvg and MakePng first fix the pixel size in device_, then Paint
 * runs the four parts, each of which sets up the context anew from offset_. The parts share that
 * offset and move it on as they go, so their order in Paint is part of the layout.
 */
#include "clipboarddrawing.h"

#include <algorithm>
#include <cstdlib>
#include <list>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include "dc.h"
#include "drawing.h"
#include "drawingids.h"
#include "drawunits.h"
#include "scalebar.h"
#include "scenario.h"
#include "zuraradll.h"

namespace {
constexpr int W = kClipboardColumnWidth;
}

ClipboardDrawing::ClipboardDrawing(Drawing &drawing, const Scenario &scenario, const DrawingDimensions &range)
    : drawing_(drawing), scenario_(scenario), range_(range) {}

TSize ClipboardDrawing::Extent() const { return ClipboardPictureExtent(range_); }

void ClipboardDrawing::SetDrawingScale(TDC &dc) {
  const TSize e = Extent();
  dc.SetMapMode(MM_ANISOTROPIC);
  // The negative height turns the y axis upwards, and the floor of 1 keeps an empty range from
  // giving a zero extent.
  dc.SetWindowExt(TSize(std::max(1, e.cx), -std::max(1, e.cy)));
  dc.SetViewportExt(TSize(std::max(1, device_.cx), std::max(1, device_.cy)));
}

void ClipboardDrawing::SetupDC(TDC &dc) {
  SetDrawingScale(dc);
  dc.SetViewportOrg(TPoint(0, 0));
  // Raising offset_.x by 200 lowers the origin by 200, so the same world point lands 2 m further
  // right.
  dc.SetWindowOrg(TPoint(ToLogicalUnits(range_.HorizontalFrom()) - offset_.x,
                         ToLogicalUnits(range_.VerticalTo()) - offset_.y));
}

void ClipboardDrawing::Paint(TDC &dc) {
  DrawSoilColumn(dc, true);
  DrawScenario(dc);
  DrawSoilColumn(dc, false);
  DrawScale(dc);
}

void ClipboardDrawing::DrawSoilColumn(TDC &dc, bool left) {
  SetupDC(dc);
  const int x = ToLogicalUnits(left ? range_.HorizontalFrom() : range_.HorizontalTo());
  TRect column(x, ToLogicalUnits(range_.VerticalFrom()), x + W, ToLogicalUnits(range_.VerticalTo()));
  const std::list<EngineeringObject *> none;
  // Drawing the boreholes changes nothing of the scenario.
  const_cast<Scenario &>(scenario_).DrawBoreholes(dc, column, none, nullptr, left);
  // Makes room for the column just drawn: the scenario and the right column then start one column
  // width further right.
  if (left) offset_.x += W;
}

void ClipboardDrawing::DrawScenario(TDC &dc) {
  SetupDC(dc);
  const TRect rect(ToLogicalUnits(range_.HorizontalFrom()), ToLogicalUnits(range_.VerticalFrom()),
                   ToLogicalUnits(range_.HorizontalTo()), ToLogicalUnits(range_.VerticalTo()));
  const std::list<EngineeringObject *> none;
  scenario_.Draw(dc, rect, none, nullptr);
  drawing_.Draw(dc, false, rect);
}

void ClipboardDrawing::DrawScale(TDC &dc) {
  // Raises the window's top by the band's height, which pushes the bar, placed just above the
  // range's lower edge, down beneath the drawing.
  offset_.y -= ScaleBandHeight(range_);
  SetupDC(dc);
  const ScaleBar bar = MakeScaleBar(range_);
  // The labels in a font of the band's measure, not the device's default.
  const TFont font("Arial", bar.textHeight, 0, 0, 0, FW_NORMAL);
  dc.SelectObject(font);
  const unsigned oldAlign = dc.SetTextAlign(TA_BOTTOM | TA_LEFT);
  const int oldMode = dc.SetBkMode(TRANSPARENT);
  dc.MoveTo(bar.x0, bar.y);
  dc.LineTo(bar.x1, bar.y);
  dc.TextOut(bar.x1 + bar.step, bar.y, IdeString(IdeStrings::Metres).substr(0, 6));
  dc.SetTextAlign(TA_BOTTOM | TA_CENTER);
  for (const ScaleBarTick &t : bar.ticks) {
    dc.MoveTo(t.x, bar.y);
    dc.LineTo(t.x, t.isLong ? bar.longTop : bar.shortTop);
    dc.TextOut(t.x, bar.longTop, t.label);
  }
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.RestoreFont();
}

QByteArray ClipboardDrawing::MakeSvg() {
  // Ten pixels a millimetre of the suggested size (254 dpi), fewer for a
  // picture so large that its pixels would not fit a sensible document.
  const TSize e = Extent();
  const double mmW = e.cx / 100.0, mmH = e.cy / 100.0;
  double perMm = 10.0;
  const double longest = std::max(mmW, mmH) * perMm;
  // A picture 4000 mm long would need 40000 pixels, so the factor halves to 5 and the longer side
  // comes to 20000.
  if (longest > 20000) perMm *= 20000 / longest;
  const int pxW = std::max(1, static_cast<int>(mmW * perMm)), pxH = std::max(1, static_cast<int>(mmH * perMm));
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setResolution(static_cast<int>(perMm * 25.4 + 0.5));
  svg.setSize(QSize(pxW, pxH));
  svg.setViewBox(QRect(0, 0, pxW, pxH));
  {
    // The painter must end before the buffer is read, as the generator completes the document only
    // then.
    QPainter painter(&svg);
    TDC dc(painter);
    device_ = TSize(pxW, pxH);
    Paint(dc);
  }
  return buffer.data();
}

QByteArray ClipboardDrawing::MakePng(int maxPixels) {
  const TSize e = Extent();
  const double longest = std::max(1, std::max(e.cx, e.cy));
  // An extent of 2048 by 1024 with 1024 pixels allowed gives k = 0.5 and an image of 1024 by 512;
  // a smaller picture is enlarged.
  const double k = std::max(1, maxPixels) / longest;
  const int pxW = std::max(1, static_cast<int>(e.cx * k)), pxH = std::max(1, static_cast<int>(e.cy * k));
  QImage image(pxW, pxH, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    TDC dc(painter);
    device_ = TSize(pxW, pxH);
    Paint(dc);
  }
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return buffer.data();
}
