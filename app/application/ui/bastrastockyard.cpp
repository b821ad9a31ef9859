/*
 * Fills a stockyard with the program's object factories and makes the Calculate commands act on
 * whichever stage is selected. Running a command goes through the stage's workbook, which is
 * opened first if needed. Asking whether a command is enabled does not open one: without a
 * workbook a temporary CalcCommands object answers. The tool bar is built separately from a table
 * of ids, with its buttons switched off.
 */
#include "bastrastockyard.h"

#include <iterator>
#include <optional>
#include <string>

#include <QAction>
#include <QWidget>

#include "bastradoc.h"
#include "bastrafactories.h"
#include "bastramodule.h"
#include "bastraworkbook.h"
#include "calccommands.h"
#include "stage.h"
#include "mdi.h"
#include "resource.h"
#include "zuraradll.h"

const int BastraStockyard::ToolbarCommands[] = {16404, 0,     16811, 16812, 0,     16302, 0,     16303, 16304, 0,
                                                16305, 16306, 16307, 16308, 0,     16309, 16310, 0,     16311, 16312,
                                                16313, 16314};
// std::size needs the complete array type, so the count is taken here, after the initialiser; the
// header declares the array without a bound.
const int BastraStockyard::ToolbarCommandCount = static_cast<int>(std::size(BastraStockyard::ToolbarCommands));

namespace {

TMenuDescr LoadViewMenu() {
  try {
    return TMenuDescr::Load(*BastraModule::Instance(), 200, 0, 0, 1, 0, 0, 0);
  } catch (const TXOwl &) {
    return TMenuDescr();  // a program without the menu keeps the frame's View popup
  }
}

// The stage's open workbook, or null.
BastraWorkbook *OpenWorkbookOf(BastraDoc &doc, const Stage *stage) {
  // The cast skips views of other kinds. Stages are compared by address, so two stages with the
  // same name are not mixed up.
  for (TView *v : doc.GetViews())
    if (auto *book = dynamic_cast<BastraWorkbook *>(v); book && book->IsWindow() && book->GetStage() == stage)
      return book;
  return nullptr;
}

// A calculation's user interface that shows nothing: the stockyard asks
// only whether a command is enabled.
class NoRunUi : public CalcRunUi {
 public:
  void SelectTab(int) override {}
  void ShowProgressBar(bool) override {}
  void ShowError(const std::string &) override {}
  void RefreshAllPages() override {}
};

}  // namespace

BastraStockyard::BastraStockyard(BastraDoc &doc, TWindow *parent)
    : Stockyard(doc, parent), doc_(doc), viewMenu_(LoadViewMenu()) {
  // After release() the unique_ptr no longer deletes the factory; the raw pointer goes to
  // AddFactory.
  for (auto &factory : bastra::MakeFactories()) AddFactory(factory.release());
  namespace M = CalcMenu;
  for (int id : {M::ValidateData, M::AllEarthPressures, M::ValidateOnly, M::EarthPrAsBuilt, M::EarthPrAtMinSafeEmbedment,
                 M::EarthPrWithMaxSafetyFactors, M::EarthPrAtFailure, M::RequiredEmbedment, M::StructuralForces,
                 M::PecksEnvelope, M::BaseStability, M::Displacements, M::Durability, M::CalculateAll,
                 M::ClearResults, M::ClearMessages, M::ResetEngine, M::NoEntry}) {
    // NoEntry gets an enabler but no command, as there is nothing to run. The id is captured by
    // value because the loop variable is gone when the lambda runs.
    if (id != M::NoEntry) SetCommand(id, [this, id] { CmCalculate(id); });
    SetEnabler(id, [this](TCommandEnabler &ce) { CeCalculate(ce); });
  }
}

void BastraStockyard::CmCalculate(int id) {
  auto *stage = dynamic_cast<Stage *>(GetSelScenario());
  if (!stage) return;
  BastraWorkbook *book = OpenWorkbookOf(doc_, stage);
  // The views are searched again to find the workbook just opened; if opening fails, book stays
  // null and the command is dropped.
  if (!book && OpenWorkbook(stage)) book = OpenWorkbookOf(doc_, stage);
  if (book) book->RouteCommand(id);
}

void BastraStockyard::CeCalculate(TCommandEnabler &ce) {
  auto *stage = dynamic_cast<Stage *>(GetSelScenario());
  if (!stage) {
    ce.Enable(false);
    return;
  }
  if (BastraWorkbook *book = OpenWorkbookOf(doc_, stage)) {
    book->RouteEnabler(ce);
    return;
  }
  NoRunUi ui;
  CalcCommands commands(*stage, doc_, ui);
  // An empty optional leaves the enabler as it was.
  if (std::optional<bool> on = commands.IsEnabled(ce.GetId())) ce.Enable(*on);
}

BastraStockyard::~BastraStockyard() = default;

TWindow *BastraStockyard::CreateToolbar(TWindow *parent) {
  auto *bar = new TDockableControlBar(parent, TControlBar::Horizontal, BastraModule::Instance());
  bar->Attr.Id = IDW_TOOLBAR;
  bar->SetGadgetFont(10);
  bar->SetCaption(IdeString(1221));  // "Stockyard"
  bar->SetHintMode(2);
  TModule &m = *BastraModule::Instance();
  for (int id : ToolbarCommands) {
    if (id == 0) {
      bar->AddSeparator();
      continue;
    }
    QPixmap glyph;
    try {
      glyph = LoadBitmapResource(m, TResId(id));
    } catch (const TXOwl &) {
      // a command without a picture shows its text
    }
    std::string text = m.LoadString(static_cast<unsigned>(id));
    // Only the part after the first newline is shown: "Long hint\nTip" gives "Tip". An empty text
    // falls back to the number, such as "16404".
    if (std::size_t nl = text.find('\n'); nl != std::string::npos) text = text.substr(nl + 1);
    QAction *action = bar->AddButton(id, glyph, text.empty() ? std::to_string(id) : text);
    if (action) action->setEnabled(false);  // the enablers decide once the bar runs
  }
  return bar;
}
