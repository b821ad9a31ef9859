#include "drawingprintout.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <utility>
#include <vector>

#include "dc.h"
#include "drawunits.h"
#include "gdi.h"
#include "ideprintinfo.h"
#include "print.h"
#include "printscale.h"
#include "scenario.h"
#include "zuraradll.h"

PrintingDimensions::~PrintingDimensions() = default;

namespace {
const DrawingDimensions &RangeOfPicture(const IDEPrintInfo &settings, std::uint32_t picture) {
  if (picture == 1) return settings.DrawingRange(0);
  const int i = IndexFromSelection(picture);
  const DrawingDimensions &own = settings.DrawingRange(static_cast<std::size_t>(i));
  return own.IsSameAsDrawingBoard() ? settings.DrawingRange(0) : own;
}
}  // namespace

DrawingPrintout::DrawingPrintout(const Scenario &scenario, const IDEPrintInfo &settings, std::uint32_t picture)
    : scenario_(&scenario), dims_(RangeOfPicture(settings, picture)), settings_(&settings) {
  // Kept on one page: a new page only when the rest of this one is short.
  SetBreakable(false);
  SetNewPage(false);
}

DrawingPrintout::~DrawingPrintout() = default;

int DrawingPrintout::Logical(double metres) { return DrawingUnits::FromMetres(metres); }

int DrawingPrintout::MillimetresX(TDC &dc, int mm) {
  return static_cast<int>(mm * dc.GetDeviceCaps(LOGPIXELSX) / 25.4);
}
int DrawingPrintout::MillimetresY(TDC &dc, int mm) {
  return static_cast<int>(mm * dc.GetDeviceCaps(LOGPIXELSY) / 25.4);
}

TRect DrawingPrintout::WorldRange() const {
  return TRect(Logical(dims_.HorizontalFrom().Value()), Logical(dims_.VerticalFrom().Value()),
               Logical(dims_.HorizontalTo().Value()), Logical(dims_.VerticalTo().Value()))
      .Normalized();
}

TRect DrawingPrintout::SpaceOf(TDC &dc, const TRect &box) { return dc.DPtoLP(box).Normalized(); }

// ---- the mapping ------------------------------------------------------------

void DrawingPrintout::SetDrawingScale(TDC &dc) {
  // 0.01 mm per unit, y upwards; then 1000/N of that: a world centimetre
  // at 1:N on the paper.
  dc.SetMapMode(MM_HIMETRIC);
  dc.SetMapMode(MM_ANISOTROPIC);
  const int n = std::max(1, dims_.GetScale());
  dc.ScaleViewportExt(1000, n, 1000, n);
  if (dims_.IsReverseDrawing()) {
    TSize vp = dc.GetViewportExt();
    dc.SetViewportExt(TSize(-vp.cx, vp.cy));
  }
}

void DrawingPrintout::SetupDC(Position &pos) {
  TDC &dc = pos.DC();
  SetDrawingScale(dc);
  const TRect range = WorldRange();
  // The range's top-left corner (top-right when mirrored) at the position.
  dc.SetWindowOrg(TPoint(dims_.IsReverseDrawing() ? range.right : range.left, range.bottom));
  dc.SetViewportOrg(TPoint(pos.X(), pos.Y()));
}

void DrawingPrintout::StoreMappingMode(TDC &dc) {
  savedClip_ = dc.LPtoDP(dc.GetClipBox()).Normalized();
  savedWindowOrg_ = dc.GetWindowOrg();
  savedViewportOrg_ = dc.GetViewportOrg();
}

// Back to pixels with the origins found at the start of the paint, so that
// the objects printed after the drawing are placed as before it.
void DrawingPrintout::RestoreMappingMode(TDC &dc) {
  dc.SetMapMode(MM_TEXT);
  dc.SetViewportOrg(savedViewportOrg_);
  dc.SetWindowOrg(savedWindowOrg_);
  dc.SelectClipRect(savedClip_);
}

// ---- layout -----------------------------------------------------------------

int DrawingPrintout::ObjectHeight(TDC &dc) {
  StoreMappingMode(dc);
  if (titleFont_) dc.SelectObject(*titleFont_);
  TEXTMETRIC tm{};
  dc.GetTextMetrics(tm);
  if (titleFont_) dc.RestoreFont();
  titleHeight_ = tm.tmHeight + tm.tmExternalLeading;
  objectHeight_ = titleHeight_;
  if (dims_.RulersShown()) objectHeight_ += MillimetresY(dc, dims_.RulerThickness());
  if (dims_.ScaleShown()) objectHeight_ += MillimetresY(dc, dims_.ScaleBandHeight());
  SetDrawingScale(dc);
  const TRect range = WorldRange();
  TPoint p[2] = {TPoint(0, range.top), TPoint(0, range.bottom)};
  dc.LPtoDP(p, 2);
  objectHeight_ += std::abs(p[1].y - p[0].y);
  RestoreMappingMode(dc);
  return objectHeight_;
}

void DrawingPrintout::PrecalculateLayout(Position &pos) {
  TDC &dc = pos.DC();
  StoreMappingMode(dc);
  SetupDC(pos);
  horzRulerHeight_ = MillimetresY(dc, dims_.RulerThickness());
  vertRulerWidth_ = MillimetresX(dc, dims_.RulerThickness());
  boreholeWidth_ = MillimetresX(dc, dims_.BoreholeColumnWidth());
  scaleBandHeight_ = MillimetresY(dc, dims_.ScaleBandHeight());

  const TRect range = dc.LPtoDP(WorldRange()).Normalized();
  int width = Width() >= 0 ? Width() : pos.PageWidth();
  if (dims_.RulersShown()) width -= vertRulerWidth_;
  if (dims_.BoreholesShown()) width -= 2 * boreholeWidth_;
  pictureWidth_ = std::max(0, std::min(width, range.Width()));

  int bottom = range.bottom;
  if (dims_.RulersShown()) bottom += horzRulerHeight_;
  // A range taller than the page is cut at the usable depth, less the
  // band that still has to hold the scale bar.
  const int limit = pos.PageDepth() - (dims_.ScaleShown() ? scaleBandHeight_ : 0);
  pictureBottom_ = std::min(bottom, limit);

  // The texts a third of the ruler high, in logical units of the mapping.
  TPoint h[2] = {TPoint(0, 0), TPoint(0, horzRulerHeight_ / 3)};
  dc.DPtoLP(h, 2);
  rulerFont_ = std::make_unique<TFont>("Arial", std::abs(h[1].y - h[0].y), 0, 0, 0, FW_NORMAL);
  RestoreMappingMode(dc);
}

void DrawingPrintout::SetClipRectAndBorder(TDC &dc, TRect rect, bool frame) {
  rect.Normalize();
  if (frame) {
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(rect);
    dc.RestorePen();
    dc.RestoreBrush();
  }
  dc.SelectClipRect(rect);
}

void DrawingPrintout::OffsetPictureForBestFit(TDC &dc, TRect &world, TRect &space) {
  world.Normalize();
  space.Normalize();
  int dx = 0, dy = 0;
  if (world.Width() > space.Width())
    dx = BestFitAcross(world.left, world.right, space.Width()).from - space.left;
  // Normalised, top is the lowest level (y grows upwards).
  if (world.Height() > space.Height())
    dy = BestFitUpDown(world.top, world.bottom, space.Height()).from - space.top;
  if (dx == 0 && dy == 0) return;
  // The space keeps its place on the page and shows the fitted window.
  dc.OffsetWindowOrg(TPoint(dx, dy));
  space = space.OffsetBy(dx, dy);
}

void DrawingPrintout::BeginPart(Position &pos, const TRect &box, TRect &world, TRect &space, bool wholeAcross,
                                bool wholeUpDown, bool frame) {
  TDC &dc = pos.DC();
  SetupDC(pos);
  space = SpaceOf(dc, box);
  const TRect range = WorldRange();
  world = TRect(wholeAcross ? range.left : space.left, wholeUpDown ? range.top : space.top,
                wholeAcross ? range.right : space.right, wholeUpDown ? range.bottom : space.bottom)
              .Normalized();
  SetClipRectAndBorder(dc, space & world, frame);
  OffsetPictureForBestFit(dc, world, space);
}

// ---- paging and painting ------------------------------------------------------

void DrawingPrintout::CalculateBreaks(Position &pos) {
  PrintableObject::CalculateBreaks(pos);
  pos.MoveDown(objectHeight_);
}

void DrawingPrintout::Paint(Position &pos) {
  TDC &dc = pos.DC();
  const int x0 = pos.X(), y0 = pos.Y();
  ObjectHeight(dc);
  if (titleFont_) dc.SelectObject(*titleFont_);
  dc.TextOut(x0, y0, scenario_->Name() + title_);
  if (titleFont_) dc.RestoreFont();
  pos.MoveDown(titleHeight_);

  PrecalculateLayout(pos);
  if (dims_.RulersShown()) {
    DrawHorzRuler(pos);
    DrawVertRuler(pos);
  }
  if (dims_.BoreholesShown()) {
    DrawBorehole(pos, true);
    DrawBorehole(pos, false);
  }
  DrawScenario(pos);
  if (dims_.ScaleShown()) DrawScale(pos);
  rulerFont_.reset();
  pos.SetX(x0);
  pos.SetY(y0 + objectHeight_);
}

void DrawingPrintout::Draw(TDC &dc, bool, TRect &rect) {
  const std::list<EngineeringObject *> none;
  scenario_->Draw(dc, rect, none, nullptr);
}

void DrawingPrintout::DrawHorzRuler(Position &pos) {
  TDC &dc = pos.DC();
  const int x0 = pos.X();
  pos.MoveRight(vertRulerWidth_ + (dims_.BoreholesShown() ? boreholeWidth_ : 0));
  TRect world, space;
  BeginPart(pos, TRect(pos.X(), pos.Y(), pos.X() + pictureWidth_, pos.Y() + horzRulerHeight_), world, space, true,
            false, true);
  const TRect shown = space & world;
  const int lower = space.top, h = space.Height();
  const bool mirrored = dims_.IsReverseDrawing();
  if (rulerFont_) dc.SelectObject(*rulerFont_);
  const unsigned align = dc.SetTextAlign(TA_LEFT | TA_BOTTOM);
  const int bk = dc.SetBkMode(TRANSPARENT);
  // The ruler's frame clips its ticks, never a number: one at its end is
  // drawn whole past it.
  dc.DrawKeepingTextsWhole(SmallestLabelPoints, [&] {
    for (const PrintedTick &t : PrintedRulerTicks(shown.left, shown.right, dims_.GetScale())) {
      const int len = t.level == 0 ? h / 3 : t.level == 1 ? h / 2 : h;
      dc.MoveTo(t.at, lower);
      dc.LineTo(t.at, lower + len);
      // The label beside its tick, on the side away from it on the paper.
      if (!t.label.empty()) dc.TextOut(t.at + (mirrored ? -2 : 2), lower + h / 2, t.label);
    }
  });
  dc.SetBkMode(bk);
  dc.SetTextAlign(align);
  if (rulerFont_) dc.RestoreFont();
  RestoreMappingMode(dc);
  pos.SetX(x0);
  pos.MoveDown(horzRulerHeight_);
}

void DrawingPrintout::DrawVertRuler(Position &pos) {
  TDC &dc = pos.DC();
  TRect world, space;
  BeginPart(pos, TRect(pos.X(), pos.Y(), pos.X() + vertRulerWidth_, pictureBottom_), world, space, false, true,
            true);
  const TRect shown = space & world;
  const int w = space.Width();
  // The side towards the picture is the right edge on the paper, the
  // lower logical x when mirrored; ticks run away from it.
  const bool mirrored = dims_.IsReverseDrawing();
  const int edge = mirrored ? space.left : space.right;
  const int dir = mirrored ? 1 : -1;
  if (rulerFont_) dc.SelectObject(*rulerFont_);
  const unsigned align = dc.SetTextAlign(TA_RIGHT | TA_TOP);
  const int bk = dc.SetBkMode(TRANSPARENT);
  dc.DrawKeepingTextsWhole(SmallestLabelPoints, [&] {
    for (const PrintedTick &t : PrintedRulerTicks(shown.top, shown.bottom, dims_.GetScale())) {
      const int len = t.level == 0 ? w / 3 : t.level == 1 ? w / 2 : w;
      dc.MoveTo(edge, t.at);
      dc.LineTo(edge + dir * len, t.at);
      if (!t.label.empty()) dc.TextOut((space.left + space.right) / 2, t.at, t.label);
    }
  });
  dc.SetBkMode(bk);
  dc.SetTextAlign(align);
  if (rulerFont_) dc.RestoreFont();
  RestoreMappingMode(dc);
  pos.MoveRight(vertRulerWidth_);
}

void DrawingPrintout::DrawBorehole(Position &pos, bool left) {
  TDC &dc = pos.DC();
  const int x = left ? pos.X() : pos.X() + pictureWidth_;
  TRect world, space;
  BeginPart(pos, TRect(x, pos.Y(), x + boreholeWidth_, pictureBottom_), world, space, false, true, true);
  const std::list<EngineeringObject *> none;
  const_cast<Scenario *>(scenario_)->DrawBoreholes(dc, world, none, nullptr, left);
  RestoreMappingMode(dc);
  if (left) pos.MoveRight(boreholeWidth_);
}

void DrawingPrintout::DrawScenario(Position &pos) {
  TDC &dc = pos.DC();
  TRect world, space;
  BeginPart(pos, TRect(pos.X(), pos.Y(), pos.X() + pictureWidth_, pictureBottom_), world, space, true, true, true);
  if (dims_.DatumLinesShown()) {
    dc.SelectStockObject(BLACK_PEN);
    dc.MoveTo(0, world.top);
    dc.LineTo(0, world.bottom);
    dc.MoveTo(world.left, 0);
    dc.LineTo(world.right, 0);
    dc.RestorePen();
  }
  TRect shown = space & world;
  // The picture's labels whole inside its frame, made smaller where the
  // frame is too small for them, but not below the smallest print that
  // still reads; past the frame, whole, where even that is too large.
  dc.DrawKeepingTextsWhole(SmallestLabelPoints, [&] { Draw(dc, false, shown); });
  RestoreMappingMode(dc);
  pos.SetY(pictureBottom_);
}

void DrawingPrintout::DrawScale(Position &pos) {
  TDC &dc = pos.DC();
  TRect world, space;
  BeginPart(pos, TRect(pos.X(), pos.Y(), pos.X() + pictureWidth_, pos.Y() + scaleBandHeight_), world, space, true,
            false, false);
  const PrintedScaleBar bar = MakePrintedScaleBar(dims_.GetScale());
  if (bar.step > 0) {
    // The bar starts at the first whole step inside the shown part.
    const int left = std::max(space.left, world.left);
    int x0 = (left / bar.step) * bar.step;
    if (x0 < left) x0 += bar.step;
    const int x1 = x0 + bar.length, x5 = x0 + 5 * bar.step;
    const int y = (space.top + space.bottom) / 2, upper = space.bottom;
    const bool mirrored = dims_.IsReverseDrawing();
    if (rulerFont_) dc.SelectObject(*rulerFont_);
    const int bk = dc.SetBkMode(TRANSPARENT);
    const unsigned align = dc.SetTextAlign(mirrored ? (TA_RIGHT | TA_BOTTOM) : (TA_LEFT | TA_BOTTOM));
    // The ticks' labels: those of the long ticks (the start, the middle and
    // the end), then a short tick's only where it keeps a digit's width
    // from those kept, so that two numbers never read as one. On a bar a
    // centimetre long the tenths are a millimetre apart on paper, closer
    // than their labels are wide.
    std::vector<bool> labelled(bar.ticks.size(), false);
    std::vector<std::pair<int, int>> spans;  // across, logical units, with half a digit each side
    const int digit = dc.GetTextExtent("0").cx;
    for (const bool isLong : {true, false}) {
      for (std::size_t i = 0; i < bar.ticks.size(); ++i) {
        const PrintedScaleBar::Tick &t = bar.ticks[i];
        if (t.isLong != isLong) continue;
        const int half = (dc.GetTextExtent(t.label).cx + digit) / 2 + 1;
        const int at = x0 + t.offset;
        const bool clear = std::none_of(spans.begin(), spans.end(), [&](const std::pair<int, int> &s) {
          return at - half < s.second && at + half > s.first;
        });
        if (!isLong && !clear) continue;
        spans.emplace_back(at - half, at + half);
        labelled[i] = true;
      }
    }
    // The band's frame clips the bar, never its words.
    dc.DrawKeepingTextsWhole(SmallestLabelPoints, [&] {
      dc.MoveTo(x0, y);
      dc.LineTo(x1, y);
      dc.TextOut(x1 + bar.step, y, IdeString(1240));
      dc.SetTextAlign(TA_CENTER | TA_TOP);
      dc.TextOut(x5, y, bar.caption);
      dc.SetTextAlign(TA_CENTER | TA_BOTTOM);
      const int longTop = (upper + y) / 2, shortTop = (3 * y + upper) / 4;
      for (std::size_t i = 0; i < bar.ticks.size(); ++i) {
        const PrintedScaleBar::Tick &t = bar.ticks[i];
        dc.MoveTo(x0 + t.offset, y);
        dc.LineTo(x0 + t.offset, t.isLong ? longTop : shortTop);
        if (labelled[i]) dc.TextOut(x0 + t.offset, longTop, t.label);
      }
    });
    dc.SetTextAlign(align);
    dc.SetBkMode(bk);
    if (rulerFont_) dc.RestoreFont();
  }
  RestoreMappingMode(dc);
  pos.MoveDown(scaleBandHeight_);
}
