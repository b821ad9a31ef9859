// The printed pictures of a stage's results in the report: the stage as the
// calculation saw it (its own copy of the stage), drawn by the workspace's
// drawing printout with the range of the result's picture, and the result
// drawn over it at the overlay scale of the print settings. An overlay that
// is hidden, missing from the settings or of another kind leaves the stage
// alone: painting a page never throws for a layout that lacks one.
#pragma once

#include <cstdint>

#include "drawingprintout.h"
#include "engobj.h"
#include "quantity.h"

class Calculation;
class Displacements;
class Durability;
class EarthPressures;
class IDEPrintInfo;
class PropLoadEnvelope;

class ResultDrawingPrintout : public DrawingPrintout {
 public:
  using Scale = Quantity<0, 0, 0, double>;

  // The result's stage (the calculation's copy) with the range of the
  // picture; overlayId names the overlay setting (the program's string
  // id). A result without a stage throws TXOwl.
  ResultDrawingPrintout(const Calculation &result, const IDEPrintInfo &settings, std::uint32_t picture,
                        unsigned overlayId, const OutputParams &params);
  ~ResultDrawingPrintout() override;

  // The stage, then the result when its overlay is shown.
  void Draw(TDC &dc, bool flag, TRect &rect) override;

  const Calculation &Result() const { return *result_; }
  const OutputParams &Params() const { return params_; }
  unsigned OverlayId() const { return overlayId_; }

 protected:
  // The result's own drawing at the overlay's scale.
  virtual void DrawOverlay(TDC &dc, bool flag, TRect &rect, const Scale &scale);

 private:
  const Calculation *result_;
  OutputParams params_;
  unsigned overlayId_;
};

class EarthPrDrawingPrintout : public ResultDrawingPrintout {
 public:
  EarthPrDrawingPrintout(const EarthPressures &result, IDEPrintInfo &settings, const OutputParams &params);
};

// The bending-moment and shear-force diagrams of a structural-forces result.
class StructFDrawingPrintout : public ResultDrawingPrintout {
 public:
  StructFDrawingPrintout(const EarthPressures &result, IDEPrintInfo &settings, const OutputParams &params);

 protected:
  void DrawOverlay(TDC &dc, bool flag, TRect &rect, const Scale &scale) override;
};

class PropLoadDrawingPrintout : public ResultDrawingPrintout {
 public:
  PropLoadDrawingPrintout(const PropLoadEnvelope &result, IDEPrintInfo &settings, const OutputParams &params);
};

class DisplacementsDrawingPrintout : public ResultDrawingPrintout {
 public:
  DisplacementsDrawingPrintout(const Displacements &result, IDEPrintInfo &settings, const OutputParams &params);
};

class DurabilityDrawingPrintout : public ResultDrawingPrintout {
 public:
  DurabilityDrawingPrintout(const Durability &result, IDEPrintInfo &settings, const OutputParams &params);
};
