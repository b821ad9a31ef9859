// The picture of a drawing page as it goes to the clipboard: the retained
// side's soil column on the left, the drawing (the scenario and the drawing
// window's own content) over the page's range in the middle, the excavated
// side's soil column on the right, and a scale bar in a band below that
// grows with the picture. Drawn through a TDC, so the same painting makes
// the SVG and the PNG of the copy.
//
// One object serves one copy: painting moves its origin offset.
#pragma once

#include <string>

#include <QByteArray>

#include "drawingdims.h"
#include "geometry.h"

class Drawing;
class Scenario;
class TDC;

class ClipboardDrawing {
 public:
  ClipboardDrawing(Drawing &drawing, const Scenario &scenario, const DrawingDimensions &range);

  // Left column, scenario, right column, scale bar.
  virtual void Paint(TDC &dc);
  virtual void SetupDC(TDC &dc);
  // Anisotropic: the picture's width in logical units across, its height
  // upwards, over the device's extent.
  virtual void SetDrawingScale(TDC &dc);
  virtual void DrawScale(TDC &dc);
  virtual void DrawScenario(TDC &dc);
  virtual void DrawSoilColumn(TDC &dc, bool left);

  // The suggested size in logical units (hundredths of a millimetre at
  // 1:1000): the drawing and both soil columns across, the drawing and the
  // scale bar's band down.
  TSize Extent() const;
  // The picture as an SVG document of that size in millimetres, and as a
  // PNG of at most maxPixels along its longer side.
  QByteArray MakeSvg();
  QByteArray MakePng(int maxPixels = 1024);

  // Device size the picture is painted over (set by MakeSvg/MakePng, or
  // by a caller painting into a context of its own).
  void SetDeviceSize(const TSize &size) { device_ = size; }
  const TPoint &GetOriginOffset() const { return offset_; }

 private:
  Drawing &drawing_;
  const Scenario &scenario_;
  DrawingDimensions range_;
  TPoint offset_;
  TSize device_{1000, 1000};
};
