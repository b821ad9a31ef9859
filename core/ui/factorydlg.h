// The selection dialog of a factory (corelib dialog 4): the family's types
// in an owner-drawn list with their icons; OK or a double click makes a
// clone of the chosen type's prototype under the next free name.
#pragma once

#include <list>
#include <memory>

#include "basedlg.h"
#include "factory.h"
#include "ownlistbox.h"

class Factory::SelectionDlg : public Dialog {
 public:
  static constexpr int ListId = 400;
  SelectionDlg(TWindow *parent, const Factory *factory, const std::list<EngineeringObject *> *prototypes,
               const std::list<EngineeringObject *> *objects);
  ~SelectionDlg() override;

  void SetupWindow() override;
  void CloseWindow(int retVal = 0) override;
  unsigned GetHelpTopic() const override { return 3; }
  // The object made on OK, handed over to the caller.
  EngineeringObject *TakeCreated() { return created_.release(); }
  OwnListBox *ListBox() const { return list_; }

 private:
  const Factory *factory_;
  const std::list<EngineeringObject *> *prototypes_;
  std::unique_ptr<EngineeringObject> created_;
  const std::list<EngineeringObject *> *objects_;
  OwnListBox *list_;
};
