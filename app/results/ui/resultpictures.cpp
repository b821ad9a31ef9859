/*
 * Paints three kinds of stage result, each with a page and a drawing of its own. A page creates
 * its drawing in SetupWindow and registers one overlay item in SetupItemProperties; on each paint
 * the drawing looks that item up by name id, so both places must use the same id or only the
 * reference lines appear. The drawing then fetches the result from the stage and paints either a
 * notice or the calculation's stage followed by the diagram. Shared helpers keep the overlay test,
 * the stage drawing and the output units alike in all three.
 */
#include "resultpictures.h"

#include "bastramodule.h"
#include "calculation.h"
#include "category.h"
#include "dc.h"
#include "earthpressures.h"
#include "gdi.h"
#include "picturenotice.h"
#include "picturestrings.h"
#include "proploadenvelope.h"
#include "qvndoc.h"
#include "resulttablestrings.h"
#include "stage.h"

namespace P = PictureStrings;
namespace R = ResultTableStrings;

namespace {

TBitmap *ProgramBitmap(int id) {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}

// The page's overlay of that name when it is there and shown, else null: a
// restored layout without it draws like one whose overlay is hidden.
const DrawingOverlayProps *ShownOverlay(const DrawingPage &page, unsigned nameId) {
  // The cast gives null for a missing item as well as for one of another type, so one test covers
  // both.
  const auto *overlay = dynamic_cast<const DrawingOverlayProps *>(page.FindPropOrNull(nameId));
  return overlay && overlay->IsShown() ? overlay : nullptr;
}

// The category of the drawing overlays and one overlay in it.
void AppendOverlay(DrawingPage &page, unsigned nameId, const DrawingOverlayProps::Scale &scale) {
  auto *category = new Category(BastraString(P::OverlaysCategory));
  page.AppendCategory(category);
  // The overlay starts shown, with the given scale as its initial one.
  page.AppendItemProperties(new DrawingOverlayProps(*category, BastraString(nameId), true, scale));
}

}  // namespace

// A calculation without a stage draws nothing here, and the callers go on to paint its diagram.
void DrawCalculationStage(const DrawingPage &page, const Calculation &calc, TDC &dc, const TRect &rect) {
  if (const Stage *stage = calc.GetStage()) stage->Draw(dc, rect, page.GetSelection(), page.GetFocusObject());
}

// Without a QVNDocument behind the page, the default parameters are used, so a picture can be
// painted without one.
OutputParams PageOutputParams(const WorkbookPage &page) {
  if (const auto *doc = dynamic_cast<const QVNDocument *>(page.GetDocument()))
    return OutputParams(doc->OrdnanceDatum(), doc->UsesSIUnits());
  return OutputParams();
}

// ---- structural forces --------------------------------------------------------

const DrawingOverlayProps::Scale StructuralPicture::DefaultScale(1e-05);

StructuralDrawing::StructuralDrawing(Stage &stage, DrawingPage &page, const char *title, TModule *module)
    : DragDropDrawing(page, title, module), stage_(stage) {}

void StructuralDrawing::Draw(TDC &dc, bool erase, const TRect &rect) {
  DrawReferenceLines(dc, erase, rect);
  const DrawingOverlayProps *overlay = ShownOverlay(GetPage(), P::StructuralForcesOverlay);
  if (!overlay) return;
  // The result is fetched on each paint and not kept, so no pointer from an earlier calculation is
  // used after the stage has replaced it.
  const EarthPressures *forces = stage_.GetStructuralForces();
  if (!forces) {
    DrawNotCalculatedNotice(dc, BastraString(P::StructuralForcesNotCalculated));
    return;
  }
  // The stage is painted first, so that the diagram lies on top of it.
  DrawCalculationStage(GetPage(), *forces, dc, rect);
  TRect r = rect;
  forces->DrawStructuralForces(dc, erase, r, overlay->GetScale(), PageOutputParams(GetPage()));
}

StructuralPicture::StructuralPicture(Stage &stage, TWindow *parent, const char *title, TModule *module)
    : DrawingPage(stage, parent, title, module), stage_(stage) {
  SetShowSoilColumns(false);
}

// Destroy runs while the object is still a whole StructuralPicture. By the time the base
// destructor runs, virtual calls no longer reach this class's overrides.
StructuralPicture::~StructuralPicture() { Destroy(); }

std::string StructuralPicture::GetPageTitle() const { return BastraString(R::StructuralForcesTitle); }

TBitmap *StructuralPicture::CreatePicture() const { return ProgramBitmap(Picture); }

void StructuralPicture::SetupWindow() {
  // The drawing has to be in place before the base class sets up the window.
  SetDrawing(new StructuralDrawing(stage_, *this));
  DrawingPage::SetupWindow();
}

void StructuralPicture::SetupItemProperties() {
  // The base class goes first, so the overlay's category is appended after whatever it has set up.
  DrawingPage::SetupItemProperties();
  AppendOverlay(*this, P::StructuralForcesOverlay, DefaultScale);
}

// ---- earth pressures ----------------------------------------------------------

const DrawingOverlayProps::Scale EarthPrPic::DefaultScale(5e-05);

EarthPrDrawing::EarthPrDrawing(Stage &stage, EarthPrPage::ResultAccessorFn accessor, DrawingPage &page,
                               const char *title, TModule *module)
    : DragDropDrawing(page, title, module), stage_(stage), accessor_(accessor) {}

void EarthPrDrawing::Draw(TDC &dc, bool erase, const TRect &rect) {
  DrawReferenceLines(dc, erase, rect);
  const DrawingOverlayProps *overlay = ShownOverlay(GetPage(), P::EarthPressuresOverlay);
  if (!overlay) return;
  // The accessor is a pointer to a Stage member function that picks the earth-pressure case. A
  // null accessor is treated like a case without a result and leads to the notice.
  const EarthPressures *result = accessor_ ? (stage_.*accessor_)() : nullptr;
  if (!result) {
    DrawNotCalculatedNotice(dc, BastraString(P::EarthPressuresNotCalculated));
    return;
  }
  DrawCalculationStage(GetPage(), *result, dc, rect);
  TRect r = rect;
  result->Draw(dc, erase, r, overlay->GetScale(), PageOutputParams(GetPage()));
}

EarthPrPic::EarthPrPic(Stage &stage, const std::string &caseTitle, ResultAccessorFn accessor, TWindow *parent,
                       const char *title, TModule *module)
    : DrawingPage(stage, parent, title, module), EarthPrPage(stage, caseTitle, accessor) {
  SetShowSoilColumns(false);
}

// Bases are destroyed in reverse order, so EarthPrPage, with the stage and case title, is gone
// before DrawingPage's destructor starts. Destroying the window here keeps them available to
// anything that still asks for them.
EarthPrPic::~EarthPrPic() { Destroy(); }

std::string EarthPrPic::GetPageTitle() const { return BastraString(R::EarthPressuresTitle) + " " + GetCaseTitle(); }

TBitmap *EarthPrPic::CreatePicture() const { return ProgramBitmap(Picture); }

void EarthPrPic::SetupWindow() {
  // Stage and accessor both come from the EarthPrPage base, so the drawing shows the case that the
  // page was built for.
  SetDrawing(new EarthPrDrawing(GetEarthPrStage(), ResultAccessor(), *this));
  DrawingPage::SetupWindow();
}

void EarthPrPic::SetupItemProperties() {
  DrawingPage::SetupItemProperties();
  AppendOverlay(*this, P::EarthPressuresOverlay, DefaultScale);
}

// ---- Peck's envelope ----------------------------------------------------------

const DrawingOverlayProps::Scale PecksEnvPic::DefaultScale(5e-05);

PecksEnvDrawing::PecksEnvDrawing(Stage &stage, DrawingPage &page, const char *title, TModule *module)
    : DragDropDrawing(page, title, module), stage_(stage) {}

void PecksEnvDrawing::Draw(TDC &dc, bool erase, const TRect &rect) {
  DrawReferenceLines(dc, erase, rect);
  const DrawingOverlayProps *overlay = ShownOverlay(GetPage(), P::PecksEnvelopeOverlay);
  if (!overlay) return;
  const PropLoadEnvelope *envelope = stage_.GetPropLoadEnvelope();
  if (!envelope) {
    DrawNotCalculatedNotice(dc, BastraString(P::PecksEnvelopeNotCalculated));
    return;
  }
  // The envelope is passed as a Calculation, and the stage drawn is the one it refers to, not
  // stage_.
  DrawCalculationStage(GetPage(), *envelope, dc, rect);
  TRect r = rect;
  envelope->Draw(dc, erase, r, overlay->GetScale(), PageOutputParams(GetPage()));
}

PecksEnvPic::PecksEnvPic(Stage &stage, TWindow *parent, const char *title, TModule *module)
    : DrawingPage(stage, parent, title, module), PecksEnvPage(stage) {
  SetShowSoilColumns(false);
}

// As with the earth-pressure picture, the window has to go before the PecksEnvPage base does.
PecksEnvPic::~PecksEnvPic() { Destroy(); }

void PecksEnvPic::SetupWindow() {
  SetDrawing(new PecksEnvDrawing(GetPeckStage(), *this));
  DrawingPage::SetupWindow();
}

void PecksEnvPic::SetupItemProperties() {
  DrawingPage::SetupItemProperties();
  AppendOverlay(*this, P::PecksEnvelopeOverlay, DefaultScale);
}
