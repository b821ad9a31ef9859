// The Base Stability page of a stage's workbook: the basal heave check's
// figures as one-line messages, or why there are none. The page owns the
// messages it shows; every refresh makes them afresh from the stage.
#pragma once

#include <list>
#include <string>

#include "messagespage.h"

class Message;
class Stage;

class BaseStabilityPage : public MessagesPage {
 public:
  static constexpr int Title = 1229;
  static constexpr int Picture = 16292;

  BaseStabilityPage(Stage &stage, TWindow *parent, const char *title, TModule *module);
  ~BaseStabilityPage() override;

  std::string GetPageTitle() const override;
  std::string GetTabTitle() const override { return GetPageTitle(); }
  TBitmap *CreatePicture() const override;
  void Refresh() override;

  // The lines shown, in order.
  const std::list<Message *> &GetMessages() const { return messages_; }

 private:
  void DeleteMessages();

  Stage &stage_;
  std::list<Message *> messages_;
};
