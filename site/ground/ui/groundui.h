// The property sheets of the ground surfaces: the core's sheet on
// groundlib's dialog 1000, with a "Dimensions" page for the sloping and
// the stepped kinds.
#pragma once

#include "edit.h"
#include "engobjui.h"
#include "ground.h"
#include "quantityedit.h"

class Ground::UI : public EngineeringObject::UI {
 public:
  UI(Ground &ground, const Params &params, TWindow *parent);
  // Topic 21 of the application's help.
  unsigned GetHelpTopic() const override { return 21; }
  Ground &GetGround() const { return ground_; }

 private:
  Ground &ground_;
};

class HorizontalGround::UI : public Ground::UI {
 public:
  UI(HorizontalGround &ground, const Params &params, TWindow *parent) : Ground::UI(ground, params, parent) {}
};

class SlopingGround::UI : public Ground::UI {
 public:
  class DimensionsPage;
  UI(SlopingGround &ground, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  SlopingGround &GetSloping() const { return sloping_; }
  DimensionsPage *GetDimensionsPage() const { return dimensions_; }

 private:
  SlopingGround &sloping_;
  DimensionsPage *dimensions_ = nullptr;
};

// The slope in degrees, always shown positive: the direction is the kind's.
class SlopingGround::UI::DimensionsPage : public PropertyPage {
 public:
  explicit DimensionsPage(SlopingGround::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  DoubleEdit *SlopeEdit() const { return slope_; }

 private:
  SlopingGround::UI *sheet_;
  DoubleEdit *slope_;
};

class SteppedGround::UI : public Ground::UI {
 public:
  class DimensionsPage;
  UI(SteppedGround &ground, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  SteppedGround &GetStepped() const { return stepped_; }
  DimensionsPage *GetDimensionsPage() const { return dimensions_; }

 private:
  SteppedGround &stepped_;
  DimensionsPage *dimensions_ = nullptr;
};

// Width, height and flat of the step; the slope of its face follows from
// the typed width and height and is shown only. The height's upper bound
// follows the typed width (width tan 60°).
class SteppedGround::UI::DimensionsPage : public PropertyPage {
 public:
  using LengthEdit = QuantityEdit<Quantity<0, 1, 0, double>>;
  explicit DimensionsPage(SteppedGround::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  void ENChangeWidth();
  void ENChangeHeight();

  DoubleEdit *SlopeEdit() const { return slope_; }
  LengthEdit *WidthEdit() const { return width_; }
  LengthEdit *HeightEdit() const { return height_; }
  LengthEdit *FlatEdit() const { return flat_; }

 private:
  void ShowSlope();
  void SetHeightValidator(const Length &width);
  void Show(const SteppedGround &g);

  SteppedGround::UI *sheet_;
  DoubleEdit *slope_;
  LengthEdit *width_;
  LengthEdit *height_;
  LengthEdit *flat_;
};
