// The printed picture of one scenario at a true scale 1:N: a heading, a
// graduated ruler above and one left of the picture, a borehole column on
// each side, the picture with its two datum lines, and a scale bar under
// it. Every part is drawn with the same mapping (one logical unit is a
// centimetre of world length, y upwards) and the same best fit, so the
// rulers, the columns, the picture and the bar stay aligned, mirrored ones
// too. The picture's frame clips what it draws but never cuts a text: its
// labels are made smaller to stand inside the frame, down to
// SmallestLabelPoints, and drawn whole across it where even that is too
// large. A program's result pictures derive from it and override Draw.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "drawingdims.h"
#include "geometry.h"
#include "printable.h"

class IDEPrintInfo;
class Scenario;
class TDC;
class TFont;

// The range and scale of a printed picture with its layout switches.
class PrintingDimensions : public DrawingDimensions {
 public:
  explicit PrintingDimensions(const DrawingDimensions &dims) : DrawingDimensions(dims) {}
  PrintingDimensions(const PrintingDimensions &) = default;
  PrintingDimensions &operator=(const PrintingDimensions &) = default;
  ~PrintingDimensions() override;

  int RulerThickness() const { return rulerThickness_; }  // mm on paper
  int ScaleBandHeight() const { return scaleBandHeight_; }  // mm on paper
  int BoreholeColumnWidth() const { return boreholeWidth_; }  // mm on paper
  bool RulersShown() const { return rulers_; }
  bool ScaleShown() const { return scale_; }
  bool DatumLinesShown() const { return datum_; }
  bool BoreholesShown() const { return boreholes_; }

  void ShowRulers(bool on) { rulers_ = on; }
  void ShowScale(bool on) { scale_ = on; }
  void ShowDatumLines(bool on) { datum_ = on; }
  void ShowBoreholes(bool on) { boreholes_ = on; }

 private:
  int rulerThickness_ = 7;
  int scaleBandHeight_ = 10;
  int boreholeWidth_ = 10;
  bool rulers_ = true;
  bool scale_ = true;
  bool datum_ = true;
  bool boreholes_ = true;
};

class DrawingPrintout : public PrintableObject {
 public:
  // The smallest a picture's labels are made to stand inside its frame,
  // in points: print that still reads on paper. The factory's 100 m range
  // at 1:2500, a frame 4 cm square, holds the durability legend's six
  // lines at 3.3 points.
  static constexpr double SmallestLabelPoints = 3.0;

  // picture: a single-bit picture mask of the settings. Mask 1, and a
  // picture whose range follows the drawing board, print with range 0.
  // A mask of 0 throws TXOwl with idelib's 18144.
  DrawingPrintout(const Scenario &scenario, const IDEPrintInfo &settings, std::uint32_t picture);
  ~DrawingPrintout() override;

  void Paint(Position &pos) override;
  // Places the object (a new page when it does not fit the rest of this
  // one) and moves the position below it.
  void CalculateBreaks(Position &pos) override;
  // Heading, horizontal ruler, the vertical range at scale, scale band.
  int ObjectHeight(TDC &dc) override;

  virtual void SetupDC(Position &pos);
  virtual void SetDrawingScale(TDC &dc);
  virtual void DrawScale(Position &pos);
  virtual void DrawScenario(Position &pos);
  // The scenario draws itself into rect (logical units).
  virtual void Draw(TDC &dc, bool unused, TRect &rect);
  virtual void DrawHorzRuler(Position &pos);
  virtual void DrawVertRuler(Position &pos);
  virtual void DrawBorehole(Position &pos, bool left);

  void SetTitleFont(TFont *font) { titleFont_ = font; }
  void SetTitle(const std::string &title) { title_ = title; }
  const std::string &GetTitle() const { return title_; }

  const Scenario &GetScenario() const { return *scenario_; }
  const PrintingDimensions &Dimensions() const { return dims_; }
  PrintingDimensions &Dimensions() { return dims_; }
  const IDEPrintInfo &PrintSettings() const { return *settings_; }

  // The layout of the last paint (pixels).
  int TitleHeight() const { return titleHeight_; }
  int PictureWidth() const { return pictureWidth_; }
  int PictureBottom() const { return pictureBottom_; }
  int ScaleBandPixels() const { return scaleBandHeight_; }
  int HorzRulerHeight() const { return horzRulerHeight_; }
  int VertRulerWidth() const { return vertRulerWidth_; }
  int BoreholeColumnPixels() const { return boreholeWidth_; }

  // A length in metres as logical units of the mapping (centimetres,
  // towards zero), clamped as the drawing's own units are: a range far
  // outside any drawing never overflows.
  static int Logical(double metres);

 protected:
  void StoreMappingMode(TDC &dc);
  void RestoreMappingMode(TDC &dc);
  void PrecalculateLayout(Position &pos);
  void OffsetPictureForBestFit(TDC &dc, TRect &world, TRect &space);
  void SetClipRectAndBorder(TDC &dc, TRect rect, bool frame);

 private:
  // k millimetres on paper in pixels across or down.
  static int MillimetresX(TDC &dc, int mm);
  static int MillimetresY(TDC &dc, int mm);
  // The part's box (pixels) as logical units, normalised, under the
  // mapping of SetupDC.
  static TRect SpaceOf(TDC &dc, const TRect &box);
  // The range as a logical rectangle, normalised.
  TRect WorldRange() const;
  // Steps 1 to 5 of every part: mapping, space, world, clip and frame,
  // best fit. Leaves world as the part's world rectangle and space as the
  // box after the fit.
  void BeginPart(Position &pos, const TRect &box, TRect &world, TRect &space, bool wholeAcross,
                 bool wholeUpDown, bool frame);

  const Scenario *scenario_;
  PrintingDimensions dims_;
  int objectHeight_ = 0;
  int titleHeight_ = 0;
  TFont *titleFont_ = nullptr;
  int minorTicks_ = 2;
  int mediumTicks_ = 10;
  int majorTicks_ = 20;
  std::unique_ptr<TFont> rulerFont_;
  int pictureWidth_ = 0;
  int pictureBottom_ = 0;
  int scaleBandHeight_ = 0;
  int horzRulerHeight_ = 0;
  int vertRulerWidth_ = 0;
  int boreholeWidth_ = 0;
  std::string title_;
  TRect savedClip_;
  TPoint savedWindowOrg_;
  TPoint savedViewportOrg_;
  const IDEPrintInfo *settings_;
};
