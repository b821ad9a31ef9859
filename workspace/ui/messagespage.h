// The messages page: every message of a scenario's calculations as a tree,
// a compound message's children nested below it to any depth, each with
// its icon. Refreshing rebuilds the tree from the scenario.
#pragma once

#include "treepage.h"

class Message;

class MessagesPage : public TreePage {
 public:
  // The program passes idelib's menu 11849 as the context menu.
  static constexpr int MessagesMenu = 11849;
  // The tab's picture in the program's resources.
  static constexpr int TabPicture = 16299;

  MessagesPage(Scenario &scenario, TWindow *parent, const char *title, TResId menu, TModule *module);
  ~MessagesPage() override;

  std::string GetPageTitle() const override { return "Messages"; }
  // The program's picture 16299; none when the program lacks it.
  TBitmap *CreatePicture() const override;
  void Refresh() override;

  // A message and its descendants as a new top-level node, or as the last
  // child of parent.
  void Add(const Message *message);
  void Add(TTreeNode &parent, const Message *message);
};
