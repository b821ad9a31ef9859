// The borehole's property sheet: the standard object sheet with one page,
// "Layers", on which the user chooses which of the document's layers make
// up the borehole and in what order. Every command acts at once on the
// edited clone, which shares the document's layers.
#pragma once

#include <list>

#include "borehole.h"
#include "engobjui.h"
#include "ownlistbox.h"

class Borehole::UI : public EngineeringObject::UI {
 public:
  class LayersPage;

  // On boreholelib's dialog 1000.
  UI(Borehole &borehole, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  unsigned GetHelpTopic() const override { return 28; }
  Borehole &GetBorehole() const { return borehole_; }
  LayersPage *GetLayersPage() const { return layersPage_; }

 private:
  Borehole &borehole_;
  LayersPage *layersPage_ = nullptr;
};

// Dialog 1010: the available layers [509] and the chosen ones [501], top
// first. A list's selected layer is the one at the selection's position,
// so that two layers of one name are told apart.
class Borehole::UI::LayersPage : public PropertyPage {
 public:
  explicit LayersPage(Borehole::UI *sheet);
  void SetupWindow() override;
  // Every command has acted on the borehole already.
  bool SaveData() override { return true; }
  // Boreholes have no class defaults.
  void LoadDefaults() override {}

  // The commands.
  void CmUp();
  void CmDown();
  void CmAdd();
  void CmAddAll();
  void CmRemove();
  void CmRemoveAll();
  // Their enablers, applied to the buttons by UpdateButtons after every
  // change of the lists or of their selections.
  void CeUp(TCommandEnabler &ce);
  void CeDown(TCommandEnabler &ce);
  void CeAdd(TCommandEnabler &ce);
  void CeAddAll(TCommandEnabler &ce);
  void CeRemove(TCommandEnabler &ce);
  void CeRemoveAll(TCommandEnabler &ce);
  void UpdateButtons();

  const std::list<Layer *> &Available() const { return available_; }
  OwnListBox *ChosenList() const { return chosen_; }
  OwnListBox *AvailableList() const { return availableList_; }

 private:
  Borehole &GetBorehole() const { return sheet_->GetBorehole(); }
  // The layers at the lists' selections; null without one.
  Layer *SelectedChosen() const;
  Layer *SelectedAvailable() const;
  void FillLists();
  static void Fill(OwnListBox &box, const std::list<Layer *> &layers);
  static void SelectAndFocus(OwnListBox &box, int index);

  Borehole::UI *sheet_;
  std::list<Layer *> available_;
  OwnListBox *chosen_;
  OwnListBox *availableList_;
};
