// The property sheet of an anchor: General, Dimensions (depth, spacing,
// inclination, temporary flag), Notes and Defaults. Pre-stress and L/EA
// are not edited here.
#pragma once

#include "anchor.h"
#include "depthedit.h"
#include "edit.h"
#include "engobjui.h"
#include "quantityedit.h"

class Anchor::UI : public EngineeringObject::UI {
 public:
  class DimensionsPage;

  UI(Anchor &anchor, const Params &params, TWindow *parent);
  ~UI() override;

  void SetupMiddlePages() override;
  unsigned GetHelpTopic() const override { return 11; }
  Anchor &GetAnchor() const { return anchor_; }

 private:
  Anchor &anchor_;
};

class Anchor::UI::DimensionsPage : public PropertyPage {
 public:
  explicit DimensionsPage(Anchor::UI *sheet);
  ~DimensionsPage() override;

  // Depth (any; the anchor refuses heights above the datum), spacing above
  // 0 (message 718), inclination 0 to max_inclination (message 719).
  void SetupWindow() override;
  // Through Anchor::SetProperties; a refusal is shown and keeps the sheet
  // open.
  bool SaveData() override;
  // The registry defaults of a clone; the anchor is unchanged.
  void LoadDefaults() override;

  DepthEdit *GetDepthEdit() const { return depth_; }
  QuantityEdit<Support::Length> *GetSpacingEdit() const { return spacing_; }
  DoubleEdit *GetInclinationEdit() const { return inclination_; }
  TCheckBox *GetTemporaryBox() const { return temporary_; }

 private:
  void Show(const Anchor &anchor);
  Anchor::UI *sheet_;
  DepthEdit *depth_;
  QuantityEdit<Support::Length> *spacing_;
  DoubleEdit *inclination_;
  TCheckBox *temporary_;
};
