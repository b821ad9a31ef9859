/*
 * Runs two result pages on one shared implementation, steered by a small constant record for each
 * page. SetupWindow makes the drawing through the virtual MakeDrawing, and SetupItemProperties
 * adds the overlay item that the drawing later looks up under the same id. Each paint asks the
 * stage for its result again through the record's function pointer, so the choice between notice
 * and diagram follows the stage's present state.
 */
#include "followonpages.h"

#include "application.h"
#include "bastramodule.h"
#include "category.h"
#include "dc.h"
#include "displacements.h"
#include "durability.h"
#include "gdi.h"
#include "prompter.h"
#include "qvndoc.h"
#include "stage.h"
#include "uiconst.h"

namespace {

constexpr int PropertiesCommand = 16401;

// Both functions share one signature, so a Member can hold either as a plain pointer and the
// drawing need not know which result it shows.
const Calculation *StageDisplacements(const Stage &s) { return s.GetDisplacements(); }
const Calculation *StageDurability(const Stage &s) { return s.GetDurability(); }

}  // namespace

const FollowOnPage::Member DisplacementsPage::Kind = {"Displacements", 16293, 19204,
                                                      "Displacements have not been calculated", &StageDisplacements};
const FollowOnPage::Member DurabilityPage::Kind = {"Durability", 16294, 19205, "Durability has not been calculated",
                                                   &StageDurability};

FollowOnPage::FollowOnPage(Stage &stage, TWindow *parent, const char *title, TModule *module, const Member &member)
    : DrawingPage(stage, parent, title, module), stage_(stage), member_(member) {
  SetShowSoilColumns(false);
  SetCommand(PropertiesCommand, [this] { CmPropertiesNotImplemented(); });
}

TBitmap *FollowOnPage::CreatePicture() const {
  return new TBitmap(
      TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(member_.picture) + ".png"));
}

// The drawing is made here because MakeDrawing is pure virtual: a call from the constructor would
// not reach the derived page.
void FollowOnPage::SetupWindow() {
  SetDrawing(MakeDrawing());
  DrawingPage::SetupWindow();
}

void FollowOnPage::SetupItemProperties() {
  DrawingPage::SetupItemProperties();
  auto *category = new Category(BastraString(OverlaysCategory));
  AppendCategory(category);
  AppendItemProperties(new OverlayProps(*category, member_.overlayId, true, OverlayProps::Scale(FactoryOverlayScale)));
}

// The box's caption is the application's name, or empty while there is no current application.
void FollowOnPage::CmPropertiesNotImplemented() {
  const TApplication *app = TApplication::Current();
  ShowMessageBox(GetHandle(), "Command not implemented", app ? app->GetName() : std::string(), MB_OK);
}

FollowOnDrawing::FollowOnDrawing(FollowOnPage &page, Stage &stage, const char *title, TModule *module)
    : DragDropDrawing(page, title, module), page_(page), stage_(stage) {
  // The drawing takes the page's commands first: the properties command
  // answers as the page does, not with the stage's sheet.
  SetCommand(PropertiesCommand, [this] { page_.CmPropertiesNotImplemented(); });
}

void FollowOnDrawing::Draw(TDC &dc, bool erase, const TRect &rect) {
  DrawReferenceLines(dc, erase, rect);
  const FollowOnPage::Member &member = page_.GetMember();
  // A missing or foreign item, or a hidden one, draws nothing more.
  const auto *overlay = dynamic_cast<const DrawingPage::OverlayProps *>(page_.FindPropOrNull(member.overlayId));
  if (!overlay || !overlay->IsShown()) return;
  const Calculation *result = member.result(stage_);
  if (!result) {
    DrawNotice(dc, member.notice);
    return;
  }
  // The stage drawn is the one the result refers to, not stage_. A result without a stage still
  // gets its diagram below.
  if (const Stage *calculated = result->GetStage())
    calculated->Draw(dc, rect, page_.GetSelection(), page_.GetFocusObject());
  OutputParams params;
  if (const QVNDocument *doc = page_.GetQvnDocument()) params = OutputParams(doc->OrdnanceDatum(), doc->UsesSIUnits());
  // The result gets a local copy, so whatever it does to the rectangle cannot reach the caller's
  // const one.
  TRect area = rect;
  result->Draw(dc, erase, area, overlay->GetScale(), params);
}

void FollowOnDrawing::DrawNotice(TDC &dc, const std::string &text) const {
  TRect r(0, 0, 0, 0);
  // DT_CALCRECT only measures: it sets r to the size of the text and paints nothing.
  dc.DrawText(text, r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  // A text 101 wide and 20 high gives x from -50 to 51 and y from -40 to -20. Adding w to the left
  // edge, instead of mirroring w / 2, keeps the full width when w is odd.
  const int w = r.Width(), h = r.Height();
  // Centred on x = 0, from twice the line height below the datum to once.
  const TRect at(-(w / 2), -2 * h, -(w / 2) + w, -h);
  dc.DrawText(text, at, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
}

DisplacementsPage::DisplacementsPage(Stage &stage, TWindow *parent, const char *title, TModule *module)
    : FollowOnPage(stage, parent, title, module, Kind) {}

Drawing *DisplacementsPage::MakeDrawing() { return new DisplDrawing(*this, GetStage(), nullptr, nullptr); }

DurabilityPage::DurabilityPage(Stage &stage, TWindow *parent, const char *title, TModule *module)
    : FollowOnPage(stage, parent, title, module, Kind) {}

Drawing *DurabilityPage::MakeDrawing() { return new DurabilityDrawing(*this, GetStage(), nullptr, nullptr); }
