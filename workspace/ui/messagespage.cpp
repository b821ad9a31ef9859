/*
 * Builds the page's tree by recursion. Refresh clears the tree and applies an AddMessage bound to
 * the root to the scenario's messages; Add makes a node for a message and applies a new
 * AddMessage, bound to that node, to the message's children. The descent ends at messages that
 * have no children.
 */
#include "messagespage.h"

#include "application.h"
#include "functor.h"
#include "gdi.h"
#include "gdi_impl.h"
#include "message.h"
#include "scenario.h"

namespace {

// Adds each message it is applied to below one node of the page.
class AddMessage : public UnaryFunctor<const Message *, void> {
 public:
  AddMessage(MessagesPage &page, TTreeNode node) : page_(page), node_(node) {}
  void operator()(const Message *m) override { page_.Add(node_, m); }

 private:
  MessagesPage &page_;
  TTreeNode node_;
};

}  // namespace

MessagesPage::MessagesPage(Scenario &scenario, TWindow *parent, const char *title, TResId menu, TModule *module)
    : TreePage(scenario, parent, title, std::move(menu), module) {}

MessagesPage::~MessagesPage() = default;

TBitmap *MessagesPage::CreatePicture() const {
  TApplication *app = TApplication::Current();
  // The picture comes from the program's module, so without an application or module the tab goes
  // without one.
  if (!app || !app->GetModule()) return nullptr;
  try {
    auto *b = new TBitmap;
    b->GetImpl().image = LoadBitmapResource(*app->GetModule(), TabPicture).toImage();
    return b;
  } catch (const TXOwl &) {
    return nullptr;
  }
}

void MessagesPage::Refresh() {
  // Without this, each further Refresh would add all messages a second time.
  GetTree()->DeleteAllItems();
  TTreeNode root = GetTree()->GetRoot();
  if (!root) return;
  AddMessage add(*this, root);
  GetScenario().ForEachMessage(add);
}

void MessagesPage::Add(const Message *message) {
  TTreeNode root = GetTree()->GetRoot();
  if (root) Add(root, message);
}

void MessagesPage::Add(TTreeNode &parent, const Message *message) {
  if (!message) return;
  // A message without a module of its own shows the program's picture.
  const TModule *module = message->Module();
  if (!module)
    if (TApplication *app = TApplication::Current()) module = app->GetModule();
  // The index stays -1 when neither the message nor the program supplies a module to take the
  // picture from.
  const int image = module ? GetImageIndex(*module, static_cast<int>(message->BitmapId())) : -1;
  TTreeNode node = AddNode(parent, message->Text(), image);
  AddMessage children(*this, node);
  message->ForEachChildMessage(children);
}
