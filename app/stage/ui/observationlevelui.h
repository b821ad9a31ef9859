// The property dialog of an observation level: General, Location (the
// depth, shown as depth or level in the document's units), Notes and
// Defaults. The page writes into the level the dialog was given, a clone
// that EngineeringObject::Edit copies back on OK.
#pragma once

#include "depthedit.h"
#include "engobjui.h"
#include "observationlevel.h"

class ObservationLevel::UI : public EngineeringObject::UI {
 public:
  class LocationPage;

  UI(ObservationLevel &level, const Params &params, TWindow *parent);
  ~UI() override;

  unsigned GetHelpTopic() const override { return 0; }
  void SetupMiddlePages() override;
  ObservationLevel &GetLevel() const { return level_; }

 private:
  ObservationLevel &level_;
};

class ObservationLevel::UI::LocationPage : public PropertyPage {
 public:
  explicit LocationPage(ObservationLevel::UI *sheet);
  ~LocationPage() override;

  void SetupWindow() override;
  // The depth through the level's setter; a refusal is shown and keeps the
  // dialog open.
  bool SaveData() override;
  // The registry's default depth into the edit; the level is unchanged.
  void LoadDefaults() override;

  DepthEdit *GetDepthEdit() const { return depth_; }

 private:
  ObservationLevel::UI *sheet_;
  DepthEdit *depth_;
};
