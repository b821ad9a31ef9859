// The property sheets of the excavations: the core's sheet on excavlib's
// dialog 1000 with a "Dimensions" page of the kind and a "Plan
// Dimensions" page.
#pragma once

#include "controls.h"
#include "depthedit.h"
#include "edit.h"
#include "engobjui.h"
#include "excavation.h"
#include "quantityedit.h"

class Excavation::UI : public EngineeringObject::UI {
 public:
  class DimensionsPage;
  class PlanDimensionsPage;

  UI(Excavation &excavation, const Params &params, TWindow *parent);
  // Topic 16 of the application's help.
  unsigned GetHelpTopic() const override { return 16; }
  // Dimensions, then Plan Dimensions.
  void SetupMiddlePages() override;
  Excavation &GetExcavation() const { return excavation_; }
  DimensionsPage *GetDimensionsPage() const { return dimensions_; }
  PlanDimensionsPage *GetPlanDimensionsPage() const { return plan_; }

 protected:
  // Adds the two pages under their titles.
  void AddPages(DimensionsPage *dimensions, PlanDimensionsPage *plan);

 private:
  Excavation &excavation_;
  DimensionsPage *dimensions_ = nullptr;
  PlanDimensionsPage *plan_ = nullptr;
};

// The depth of the formation at the wall, typed as a depth or a level.
class Excavation::UI::DimensionsPage : public PropertyPage {
 public:
  using LengthEdit = QuantityEdit<Quantity<0, 1, 0, double>>;
  explicit DimensionsPage(Excavation::UI *sheet) : DimensionsPage(sheet, 1010) {}
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  DepthEdit *GetDepthEdit() const { return depth_; }

 protected:
  DimensionsPage(Excavation::UI *sheet, TResId resId);
  // A clone of the edited object with the registry class defaults; the
  // caller owns it.
  Excavation *DefaultClone() const;
  Excavation::UI *sheet_;
  DepthEdit *depth_;
};

class Excavation::UI::PlanDimensionsPage : public PropertyPage {
 public:
  using LengthEdit = QuantityEdit<Quantity<0, 1, 0, double>>;
  explicit PlanDimensionsPage(Excavation::UI *sheet);
  void SetupWindow() override;
  // The checked dimensions are set, the others cleared.
  bool SaveData() override;
  void LoadDefaults() override;
  void BNClickedLength();
  void BNClickedBreadth();

  TCheckBox *GetLengthBox() const { return hasLength_; }
  TCheckBox *GetBreadthBox() const { return hasBreadth_; }
  LengthEdit *GetLengthEdit() const { return length_; }
  LengthEdit *GetBreadthEdit() const { return breadth_; }

 protected:
  // The breadth's validator (owned by the caller): above 0 here.
  virtual TValidator *BreadthValidator() const;
  Excavation::UI *sheet_;

 private:
  void Show(const Excavation &e);
  void EnableLength(bool on);
  void EnableBreadth(bool on);

  TCheckBox *hasLength_;
  LengthEdit *length_;
  TCheckBox *hasBreadth_;
  LengthEdit *breadth_;
};

class SlopingExcavation::UI : public Excavation::UI {
 public:
  class DimensionsPage;
  UI(SlopingExcavation &excavation, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  SlopingExcavation &GetSloping() const { return sloping_; }

 private:
  SlopingExcavation &sloping_;
};

// The depth, and the slope of the formation in degrees.
class SlopingExcavation::UI::DimensionsPage : public Excavation::UI::DimensionsPage {
 public:
  explicit DimensionsPage(SlopingExcavation::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  DoubleEdit *GetSlopeEdit() const { return slope_; }

 private:
  SlopingExcavation::UI *sloping_;
  DoubleEdit *slope_;
};

class Berm::UI : public Excavation::UI {
 public:
  class DimensionsPage;
  class PlanDimensionsPage;
  UI(Berm &berm, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  Berm &GetBerm() const { return berm_; }

 private:
  Berm &berm_;
};

// The depth and the berm's width, height and flat; the height's upper
// bound follows the typed depth.
class Berm::UI::DimensionsPage : public Excavation::UI::DimensionsPage {
 public:
  explicit DimensionsPage(Berm::UI *sheet);
  void SetupWindow() override;
  // Berm::Set with the four values. With the plan page open, the clone's
  // plan breadth is cleared first, since the plan page (saved after this
  // one) writes it back checked against the new width + flat; a refused
  // Set puts it back.
  bool SaveData() override;
  void LoadDefaults() override;
  void ENChangeDepth();

  LengthEdit *GetWidthEdit() const { return width_; }
  LengthEdit *GetHeightEdit() const { return height_; }
  LengthEdit *GetFlatEdit() const { return flat_; }

 private:
  void SetHeightValidator(const Length &depth);
  Berm::UI *berm_;
  LengthEdit *width_;
  LengthEdit *height_;
  LengthEdit *flat_;
};

// A plan breadth must exceed the berm's width + flat.
class Berm::UI::PlanDimensionsPage : public Excavation::UI::PlanDimensionsPage {
 public:
  explicit PlanDimensionsPage(Berm::UI *sheet) : Excavation::UI::PlanDimensionsPage(sheet), berm_(sheet) {}

 protected:
  TValidator *BreadthValidator() const override;

 private:
  Berm::UI *berm_;
};
