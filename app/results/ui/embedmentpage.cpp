/*
 * Lists the earth-pressure results of a stage as one message group per calculated case, or a
 * single hint if there is none. Refresh empties the tree, deletes the messages the page owns and
 * builds new ones from the stage.
 */
#include "embedmentpage.h"

#include "bastramodule.h"
#include "earthpressures.h"
#include "gdi.h"
#include "message.h"
#include "picturestrings.h"
#include "qvndll.h"
#include "resultpictures.h"
#include "resulttablestrings.h"
#include "stage.h"
#include "treepage.h"

namespace P = PictureStrings;
namespace R = ResultTableStrings;

EmbedmentPage::EmbedmentPage(Stage &stage, TWindow *parent, const char *title, TModule *module)
    : MessagesPage(stage, parent, title, MessagesPage::MessagesMenu, module), stage_(stage) {}

EmbedmentPage::~EmbedmentPage() {
  // The window goes first, while the messages it shows still exist.
  Destroy();
  DeleteMessages();
}

std::string EmbedmentPage::GetPageTitle() const { return BastraString(P::RequiredEmbedmentTitle); }

TBitmap *EmbedmentPage::CreatePicture() const {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(Picture) + ".png"));
}

void EmbedmentPage::Add(Message *message) {
  // Null is ignored; anything else is owned by the page from here on.
  if (!message) return;
  messages_.push_back(message);
  MessagesPage::Add(static_cast<const Message *>(message));
}

void EmbedmentPage::DeleteMessages() {
  for (Message *m : messages_) delete m;
  messages_.clear();
}

void EmbedmentPage::Refresh() {
  if (ContextMenuTree *tree = GetTree()) tree->DeleteAllItems();
  DeleteMessages();
  const OutputParams params = PageOutputParams(*this);
  struct Case {
    const EarthPressures *(Stage::*accessor)() const;
    unsigned title;
  };
  static constexpr Case cases[] = {
      {&Stage::GetEarthPressuresAsBuilt, R::CaseAsBuilt},
      {&Stage::GetEarthPressuresAtMinSafeEmbedment, R::CaseAtMinSafeEmbedment},
      {&Stage::GetEarthPressuresWithMaxSafetyFactors, R::CaseWithMaxSafetyFactors},
      {&Stage::GetEarthPressuresAtFailure, R::CaseAtFailure},
  };
  bool any = false;
  for (const Case &c : cases) {
    const EarthPressures *result = (stage_.*c.accessor)();
    // A case without a result gets no group, not even an empty one.
    if (!result) continue;
    auto *group = new CompoundMsg(BastraString(c.title));
    group->SetBitmap(Message::CalculationIcon, QVNDLL::Instance());
    try {
      // The group is filled before Add, so it is complete when shown. Until then messages_ does
      // not hold it, and a throw has to delete it here.
      result->OutputResults(*group, params);
    } catch (...) {
      delete group;
      throw;
    }
    Add(group);
    any = true;
  }
  if (!any) Add(new InformationMsg(BastraString(P::HowToCalculateEmbedment)));
  ExpandTo(1);
}
