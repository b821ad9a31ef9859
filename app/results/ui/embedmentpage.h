// The "Required Embedment" page of a stage's workbook: for each calculated
// earth-pressure case, in the order as built, at minimum safe embedment,
// with maximised safety factors, at failure, a node titled with the case
// holding what the calculation reports about the wall's embedment and
// equilibrium. Without any calculated case one message tells the user how to
// calculate. Every refresh rebuilds the tree from the stage's results and
// deletes the messages of the one before.
#pragma once

#include <list>

#include "messagespage.h"

class Message;
class Stage;

class EmbedmentPage : public MessagesPage {
 public:
  // The tab picture (that of the View menu's command).
  static constexpr int Picture = 16276;

  EmbedmentPage(Stage &stage, TWindow *parent, const char *title = nullptr, TModule *module = nullptr);
  ~EmbedmentPage() override;

  // "Required Embedment", also on the tab.
  std::string GetPageTitle() const override;
  TBitmap *CreatePicture() const override;
  void Refresh() override;

  // Takes the message over and shows it, with its children, at the top of
  // the tree.
  void Add(Message *message);
  void DeleteMessages();
  // The messages the last refresh made, in order.
  const std::list<Message *> &GetMessages() const { return messages_; }

 private:
  std::list<Message *> messages_;
  Stage &stage_;
};
