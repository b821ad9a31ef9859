/*
 * Draws a stage with the picture of one result laid over it. The base class draws the stage first;
 * then, if the print settings hold a shown overlay of the right name, DrawOverlay adds the result
 * at that overlay's scale. The classes for the single results mostly just choose a picture value
 * and an overlay id.
 */
#include "resultdrawings.h"

#include "bastramodule.h"
#include "calculation.h"
#include "dc.h"
#include "displacements.h"
#include "drawingprops.h"
#include "durability.h"
#include "earthpressures.h"
#include "exceptions.h"
#include "ideprintinfo.h"
#include "picturestrings.h"
#include "proploadenvelope.h"
#include "reportstrings.h"
#include "stage.h"

namespace P = PictureStrings;

namespace {

const Scenario &StageOf(const Calculation &result) {
  // Called while the base class is being set up, which needs a reference to a stage; a result
  // without one ends the construction with an exception.
  if (const Stage *stage = result.GetStage()) return *stage;
  throw TXOwl(BastraString(ReportStrings::ResultWithoutStage));
}

// The overlay setting of that name when it is one and shown; else null.
const DrawingOverlayProps *ShownOverlay(const IDEPrintInfo &settings, unsigned id) {
  // The cast gives null both when no item has the name and when the item is of another type, so
  // the one test below covers either case.
  const auto *overlay =
      dynamic_cast<const DrawingOverlayProps *>(FindItemProps(settings.GetProperties(), BastraString(id)));
  return overlay && overlay->IsShown() ? overlay : nullptr;
}

}  // namespace

ResultDrawingPrintout::ResultDrawingPrintout(const Calculation &result, const IDEPrintInfo &settings,
                                             std::uint32_t picture, unsigned overlayId, const OutputParams &params)
    : DrawingPrintout(StageOf(result), settings, picture), result_(&result), params_(params), overlayId_(overlayId) {}

ResultDrawingPrintout::~ResultDrawingPrintout() = default;

void ResultDrawingPrintout::Draw(TDC &dc, bool flag, TRect &rect) {
  DrawingPrintout::Draw(dc, flag, rect);
  // Looked up anew at each drawing, so showing or hiding the overlay in the settings takes effect
  // the next time.
  if (const DrawingOverlayProps *overlay = ShownOverlay(PrintSettings(), overlayId_))
    DrawOverlay(dc, flag, rect, overlay->GetScale());
}

void ResultDrawingPrintout::DrawOverlay(TDC &dc, bool flag, TRect &rect, const Scale &scale) {
  result_->Draw(dc, flag, rect, scale, params_);
}

EarthPrDrawingPrintout::EarthPrDrawingPrintout(const EarthPressures &result, IDEPrintInfo &settings,
                                               const OutputParams &params)
    : ResultDrawingPrintout(result, settings, 0x02, P::EarthPressuresOverlay, params) {}

StructFDrawingPrintout::StructFDrawingPrintout(const EarthPressures &result, IDEPrintInfo &settings,
                                               const OutputParams &params)
    : ResultDrawingPrintout(result, settings, 0x04, P::StructuralForcesOverlay, params) {}

void StructFDrawingPrintout::DrawOverlay(TDC &dc, bool flag, TRect &rect, const Scale &scale) {
  // The cast holds because the constructor accepts nothing but EarthPressures. The step is
  // replaced here since the result's own Draw serves the earth pressure picture.
  static_cast<const EarthPressures &>(Result()).DrawStructuralForces(dc, flag, rect, scale, Params());
}

PropLoadDrawingPrintout::PropLoadDrawingPrintout(const PropLoadEnvelope &result, IDEPrintInfo &settings,
                                                 const OutputParams &params)
    : ResultDrawingPrintout(result, settings, 0x08, P::PecksEnvelopeOverlay, params) {}

DisplacementsDrawingPrintout::DisplacementsDrawingPrintout(const Displacements &result, IDEPrintInfo &settings,
                                                           const OutputParams &params)
    : ResultDrawingPrintout(result, settings, 0x10, P::DisplacementsOverlay, params) {}

DurabilityDrawingPrintout::DurabilityDrawingPrintout(const Durability &result, IDEPrintInfo &settings,
                                                     const OutputParams &params)
    : ResultDrawingPrintout(result, settings, 0x20, P::DurabilityOverlay, params) {}
