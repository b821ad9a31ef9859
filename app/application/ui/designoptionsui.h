// The "Design Options" sheet: the Prop Loads page (the Peck envelope; the
// CIRIA RP526 diagrams stay hidden, as they are not offered) and the
// Displacements page (the database of the displacement estimate). The
// sheet edits a copy (DesignOptions::Edit).
//
// A stored choice that the pages cannot show (the mixed envelope, an
// envelope choice outside 0 to 16, a displacement method outside 0 to 3)
// is shown as auto-select, and OK stores what is shown.
#pragma once

#include "controls.h"
#include "designoptions.h"
#include "propsheet.h"

class DesignOptions::UI : public PropertyDialog {
 public:
  // The options are not owned and outlive the sheet.
  UI(DesignOptions *options, TWindow *parent);
  ~UI() override;

  void SetupWindow() override;
  unsigned GetHelpTopic() const override { return 0; }

  DesignOptions &Options() const { return *options_; }
  PropLoadsPage *PropLoads() const { return propLoads_; }
  DisplacementsPage *Displacements() const { return displacements_; }

 private:
  DesignOptions *options_;
  PropLoadsPage *propLoads_;
  DisplacementsPage *displacements_;
};

class DesignOptions::PropLoadsPage : public PropertyPage {
 public:
  // The Peck envelopes 0 to 3 (strings 720 to 723).
  class PecksEnvelopeBox : public TComboBox {
   public:
    PecksEnvelopeBox(TWindow *parent, int resourceId);
    void SetupWindow() override;
    // Selects the choice; a choice that the list does not hold throws
    // TXOwl with string 718.
    void SetChoice(int choice);
    // The selected choice; no selection throws TXOwl with string 719.
    int GetChoice() const;
  };
  // The CIRIA RP526 classes 5 to 16 (strings 725 to 736).
  class CIRIA526DPLBox : public TComboBox {
   public:
    CIRIA526DPLBox(TWindow *parent, int resourceId);
    void SetupWindow() override;
    void SetChoice(int choice);
    int GetChoice() const;
  };

  PropLoadsPage(UI *sheet, DesignOptions *options);
  ~PropLoadsPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;

  TRadioButton *peck;
  PecksEnvelopeBox *peckBox;
  TRadioButton *ciria;
  CIRIA526DPLBox *ciriaBox;

 private:
  DesignOptions *options_;
};

class DesignOptions::DisplacementsPage : public PropertyPage {
 public:
  DisplacementsPage(UI *sheet, DesignOptions *options);
  ~DisplacementsPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  // While Auto-Select is checked the database buttons are disabled and
  // hidden.
  void CeDatabase(TCommandEnabler &ce);

  TCheckBox *autoSelect;
  TRadioButton *sand;
  TRadioButton *stiffClay;
  TRadioButton *softClay;

 private:
  void UpdateDatabaseButtons();
  DesignOptions *options_;
};
