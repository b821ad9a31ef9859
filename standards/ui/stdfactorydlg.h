// The selection dialog of the design standard factory (standardlib dialog
// 4): the prototypes in an owner-drawn list with their pictures; OK or a
// double click makes a clone of the chosen prototype.
#pragma once

#include <memory>

#include "basedlg.h"
#include "designstandard.h"
#include "ownlistbox.h"
#include "stdfactory.h"

class DesignStandardFactory::SelectionDlg : public Dialog {
 public:
  static constexpr int ListId = 400;
  SelectionDlg(const DesignStandardFactory &factory, TWindow *parent);
  ~SelectionDlg() override;

  void SetupWindow() override;
  void CloseWindow(int retVal = 0) override;
  unsigned GetHelpTopic() const override { return 60; }
  // The standard made on OK, handed over to the caller.
  DesignStandard *TakeCreated() { return created_.release(); }
  OwnListBox *ListBox() const { return list_; }

 private:
  const DesignStandardFactory &factory_;
  OwnListBox *list_;
  std::unique_ptr<DesignStandard> created_;
};
