/*
 * Shows the base stability lines of a stage in a message tree. Refresh releases each line into
 * messages_, which owns it from then on, and adds it to the tree if there is one, so the messages
 * can be read without a tree too.
 */
#include "basestabilitypage.h"

#include "basestabilitylines.h"
#include "bastramodule.h"
#include "gdi.h"
#include "message.h"
#include "stage.h"

BaseStabilityPage::BaseStabilityPage(Stage &stage, TWindow *parent, const char *title, TModule *module)
    : MessagesPage(stage, parent, title, TResId(MessagesMenu), module), stage_(stage) {}

BaseStabilityPage::~BaseStabilityPage() { DeleteMessages(); }

std::string BaseStabilityPage::GetPageTitle() const { return BastraString(Title); }

TBitmap *BaseStabilityPage::CreatePicture() const {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(Picture) + ".png"));
}

void BaseStabilityPage::DeleteMessages() {
  for (Message *m : messages_) delete m;
  messages_.clear();
}

void BaseStabilityPage::Refresh() {
  // The items go before the messages they were made from.
  if (GetTree()) GetTree()->DeleteAllItems();
  DeleteMessages();
  for (auto &line : BaseStabilityLines(stage_)) {
    messages_.push_back(line.release());
    if (GetTree()) Add(messages_.back());
  }
}
