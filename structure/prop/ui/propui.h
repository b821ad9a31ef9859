// The property sheets of props: General, Dimensions (depth, spacing,
// inclination, temporary flag), for a raking prop also Stiffness
// (pre-stress, rigid or flexible with EA/L), then Notes and Defaults. The
// pages write into the prop the sheet was given (a clone the caller copies
// back on OK).
#pragma once

#include "depthedit.h"
#include "edit.h"
#include "engobjui.h"
#include "prop.h"
#include "quantityedit.h"

class Prop::UI : public EngineeringObject::UI {
 public:
  class DimensionsPage;
  class StiffnessPage;

  UI(Prop &prop, const Params &params, TWindow *parent);
  ~UI() override;

  void SetupMiddlePages() override;
  unsigned GetHelpTopic() const override { return 36; }
  Prop &GetProp() const { return prop_; }

 private:
  Prop &prop_;
};

class RakingProp::UI : public Prop::UI {
 public:
  class DimensionsPage;

  UI(RakingProp &prop, const Params &params, TWindow *parent);
  ~UI() override;

  void SetupMiddlePages() override;
  RakingProp &GetRakingProp() const { return prop_; }

 private:
  RakingProp &prop_;
};

class Prop::UI::DimensionsPage : public PropertyPage {
 public:
  explicit DimensionsPage(Prop::UI *sheet);
  ~DimensionsPage() override;

  // Depth (any), spacing (above 0, message 718); the inclination greyed.
  void SetupWindow() override;
  // Depth, spacing and temporary flag through Support::SetProperties; a
  // refusal is shown and keeps the sheet open.
  bool SaveData() override;
  // The registry defaults of a clone; the prop is unchanged.
  void LoadDefaults() override;

  DepthEdit *GetDepthEdit() const { return depth_; }
  QuantityEdit<Support::Length> *GetSpacingEdit() const { return spacing_; }
  DoubleEdit *GetInclinationEdit() const { return inclination_; }
  TCheckBox *GetTemporaryBox() const { return temporary_; }

 protected:
  void Show(const Prop &prop);
  // Writes the page into the prop; throws the setter's exception.
  virtual void Store(bool temporary, const Length &spacing, const Length &depth);
  Prop::UI *sheet_;
  DepthEdit *depth_;
  QuantityEdit<Support::Length> *spacing_;
  DoubleEdit *inclination_;
  TCheckBox *temporary_;
};

class RakingProp::UI::DimensionsPage : public Prop::UI::DimensionsPage {
 public:
  explicit DimensionsPage(RakingProp::UI *sheet);
  ~DimensionsPage() override;

  // The base page's, then the inclination enabled with a range of
  // ±max_inclination, zero refused (message 719).
  void SetupWindow() override;

 protected:
  void Store(bool temporary, const Length &spacing, const Length &depth) override;

 private:
  RakingProp::UI *raking_;
};

class Prop::UI::StiffnessPage : public PropertyPage {
 public:
  explicit StiffnessPage(Prop::UI *sheet);
  ~StiffnessPage() override;

  void SetupWindow() override;
  // Rigid: compressibility 0; flexible: 1 / EA/L; with the pre-stress
  // through Support::SetStructuralProperties.
  bool SaveData() override;
  void LoadDefaults() override;
  // The EA/L row shows and is enabled only while "Flexible" is checked.
  void CeStiffness(TCommandEnabler &ce);
  void UpdateStiffnessRow();

  QuantityEdit<Support::Force> *GetPreStressEdit() const { return preStress_; }
  QuantityEdit<Support::ForcePerLength> *GetStiffnessEdit() const { return stiffness_; }
  TRadioButton *GetRigidButton() const { return rigid_; }
  TRadioButton *GetFlexibleButton() const { return flexible_; }

 private:
  void Show(const Prop &prop);
  Prop::UI *sheet_;
  QuantityEdit<Support::Force> *preStress_;
  QuantityEdit<Support::ForcePerLength> *stiffness_;
  TRadioButton *rigid_, *flexible_;
};
