// The soil's property sheet: the standard object sheet with the pages
// "Classification", "Density/Weight" and "Effective Stress", and for
// cohesive soils "Total Stress". The validators' ranges come from the
// soil's entries in its type's property file, so they are rebuilt whenever
// the class, the state or the failure state changes.
#pragma once

#include "depthedit.h"
#include "edit.h"
#include "engobjui.h"
#include "quantityedit.h"
#include "soil.h"

class Soil::UI : public EngineeringObject::UI {
 public:
  class ClassificationPage;
  class DensityPage;
  class EffStressPage;

  // On soillib's dialog 1000.
  UI(Soil &soil, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  unsigned GetHelpTopic() const override { return 41; }
  // The validators of the density page (unit weights, then densities) and
  // of the effective-stress page.
  virtual void RefreshRanges();
  // Set on the soil, then the ranges rebuilt.
  void SetClass(unsigned i);
  void SetState(unsigned i);

  Soil &GetSoil() const { return *soil_; }
  ClassificationPage *GetClassificationPage() const { return classification_; }
  DensityPage *GetDensityPage() const { return density_; }
  EffStressPage *GetEffStressPage() const { return effStress_; }

  // The density page's input mode, for every sheet until the library is
  // unloaded: true, unit weights are typed and densities follow.
  static bool InputWeights;

 protected:
  Soil *soil_;
  ClassificationPage *classification_ = nullptr;
  DensityPage *density_ = nullptr;
  EffStressPage *effStress_ = nullptr;
};

class CohesiveSoil::UI : public Soil::UI {
 public:
  class TotalStressPage;

  UI(CohesiveSoil &soil, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  void RefreshRanges() override;
  CohesiveSoil &GetCohesiveSoil() const { return *cohesive_; }
  TotalStressPage *GetTotalStressPage() const { return totalStress_; }

 private:
  CohesiveSoil *cohesive_;
  TotalStressPage *totalStress_ = nullptr;
};

// Dialog 1002.
class Soil::UI::ClassificationPage : public PropertyPage {
 public:
  explicit ClassificationPage(Soil::UI *sheet);
  void SetupWindow() override;
  bool BeforeLeaving() override { return SaveData(); }
  // Class, state, then the fissured flag (stored false where the class
  // cannot be fissured).
  bool SaveData() override;
  void LbnClassChange();
  void LbnStateChange();
  // The Fissured box shows only while the soil can be fissured.
  void CeFissured(TCommandEnabler &ce);
  void UpdateFissured();

  TListBox *ClassList() const { return class_; }
  TListBox *StateList() const { return state_; }
  TCheckBox *FissuredBox() const { return fissured_; }

 private:
  Soil::UI *sheet_;
  TListBox *class_;
  TListBox *state_;
  TCheckBox *fissured_;
  bool filling_ = true;
};

// Dialog 1003.
class Soil::UI::DensityPage : public PropertyPage {
 public:
  using Density = Soil::Density;
  explicit DensityPage(Soil::UI *sheet);
  void SetupWindow() override;
  // Each time the page's tab is selected.
  void PageSelected() override { AfterEntering(); }
  void AfterEntering() { RefreshRanges(); }
  // The unit weights (an unsaturated one above the saturated one is
  // refused), and the input mode.
  bool SaveData() override;
  void LoadDefaults() override;
  void RefreshRanges();
  // The edits of the mode checked show; the others hide.
  void ShowMode();

  TRadioButton *WeightButton() const { return weightButton_; }
  TRadioButton *DensityButton() const { return densityButton_; }
  QuantityEdit<Weight_t> *WetWeightEdit() const { return wetWeight_; }
  QuantityEdit<Weight_t> *DryWeightEdit() const { return dryWeight_; }
  QuantityEdit<Density> *WetDensityEdit() const { return wetDensity_; }
  QuantityEdit<Density> *DryDensityEdit() const { return dryDensity_; }

 private:
  void WeightChanged(QuantityEdit<Weight_t> *from, QuantityEdit<Density> *to);
  void DensityChanged(QuantityEdit<Density> *from, QuantityEdit<Weight_t> *to);
  Soil::UI *sheet_;
  TRadioButton *weightButton_;
  TRadioButton *densityButton_;
  QuantityEdit<Weight_t> *wetWeight_;
  QuantityEdit<Weight_t> *dryWeight_;
  QuantityEdit<Density> *wetDensity_;
  QuantityEdit<Density> *dryDensity_;
  bool updating_ = false;
};

// Dialog 1004.
class Soil::UI::EffStressPage : public PropertyPage {
 public:
  explicit EffStressPage(Soil::UI *sheet);
  void SetupWindow() override;
  // The cohesion again (0 for a soil without one) and the validators.
  void PageSelected() override { AfterEntering(); }
  void AfterEntering();
  bool BeforeLeaving() override { return PropertyPage::CanPageClose() && SaveData(); }
  bool SaveData() override;
  // Friction and cohesion of the class defaults.
  void LoadDefaults() override;
  void RefreshRanges();
  void BNClickedPeak();
  void BNClickedCritical();

  DoubleEdit *FrictionEdit() const { return friction_; }
  QuantityEdit<Pressure> *CohesionEdit() const { return cohesion_; }
  QuantityEdit<Ratio> *PoissonEdit() const { return poisson_; }
  TRadioButton *PeakButton() const { return peak_; }
  TRadioButton *CriticalButton() const { return critical_; }

 private:
  Soil::UI *sheet_;
  DoubleEdit *friction_;
  QuantityEdit<Pressure> *cohesion_;
  QuantityEdit<Ratio> *poisson_;
  TRadioButton *peak_;
  TRadioButton *critical_;
};

// Dialog 1005.
class CohesiveSoil::UI::TotalStressPage : public PropertyPage {
 public:
  explicit TotalStressPage(CohesiveSoil::UI *sheet);
  void SetupWindow() override;
  // Each time the page's tab is selected.
  void PageSelected() override { AfterEntering(); }
  void AfterEntering() { RefreshRanges(); }
  bool SaveData() override;
  void LoadDefaults() override;
  void RefreshRanges();
  // Rate and depth show only while the increase box is checked.
  void ShowIncrease();

  QuantityEdit<Pressure> *StrengthEdit() const { return strength_; }
  TCheckBox *IncreaseBox() const { return increase_; }
  QuantityEdit<Weight_t> *RateEdit() const { return rate_; }
  DepthEdit *DepthFrom() const { return depth_; }

 private:
  CohesiveSoil::UI *sheet_;
  QuantityEdit<Pressure> *strength_;
  TCheckBox *increase_;
  QuantityEdit<Weight_t> *rate_;
  DepthEdit *depth_;
};
