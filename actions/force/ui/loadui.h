// The property sheets of the loads on the wall: General, Magnitude (the
// size of the magnitude and its direction as a pair of buttons),
// Dimensions (depth, and a vertical force's offset), Duration, Notes and
// Defaults. The pages write into the load the sheet was given (a clone the
// caller copies back on OK).
#pragma once

#include "actionui.h"
#include "controls.h"
#include "depthedit.h"
#include "load.h"
#include "quantityedit.h"

class Load::UI : public Action::UI {
 public:
  class DimensionsPage;
  class MagnitudePage;

  UI(Load &load, const Params &params, TWindow *parent);
  ~UI() override;

  // The kind's Magnitude and Dimensions pages, then Duration.
  void SetupMiddlePages() override;
  unsigned GetHelpTopic() const override { return 31; }
  Load &GetLoad() const { return load_; }

 protected:
  virtual MagnitudePage *MakeMagnitudePage() = 0;
  virtual DimensionsPage *MakeDimensionsPage();

 private:
  Load &load_;
};

class Load::UI::DimensionsPage : public PropertyPage {
 public:
  explicit DimensionsPage(Load::UI *sheet);
  ~DimensionsPage() override;

  // The depth (any finite value); the offset row hidden and disabled.
  void SetupWindow() override;
  // A refused value is shown and keeps the sheet open.
  bool SaveData() override;
  // The registry defaults of a clone; the load is unchanged.
  void LoadDefaults() override;

  DepthEdit *GetDepthEdit() const { return depth_; }

 protected:
  virtual void Show(const Load &load);
  // Writes the page into the load; throws the setter's exception.
  virtual void Store(Load &load);
  Load::UI *sheet_;
  DepthEdit *depth_;
};

class Load::UI::MagnitudePage : public PropertyPage {
 public:
  // positive, negative: forcelib's labels of the two direction buttons.
  MagnitudePage(Load::UI *sheet, unsigned positive, unsigned negative);
  ~MagnitudePage() override;

  // The size of the magnitude (above 0, message 725) and its direction.
  void SetupWindow() override;
  // The size times -1 when the negative button is checked; a refused value
  // is shown and keeps the sheet open.
  bool SaveData() override;
  void LoadDefaults() override;

  TRadioButton *GetPositiveButton() const { return positive_; }
  TRadioButton *GetNegativeButton() const { return negative_; }
  // The edit of the size (a QuantityEdit of the kind's magnitude).
  virtual ::Edit *GetMagnitudeEdit() const = 0;

 protected:
  // The edit shows |magnitude| and the buttons its sign.
  virtual void Show(const Load &load) = 0;
  virtual void Store(Load &load, double sign) = 0;
  virtual void SetMagnitudeValidator() = 0;
  void ShowDirection(bool positive);
  Load::UI *sheet_;
  TRadioButton *positive_, *negative_;
  unsigned positiveText_, negativeText_;
};

class VerticalForce::UI : public Load::UI {
 public:
  class DimensionsPage;

  UI(VerticalForce &force, const Params &params, TWindow *parent) : Load::UI(force, params, parent) {}

 protected:
  MagnitudePage *MakeMagnitudePage() override;
  Load::UI::DimensionsPage *MakeDimensionsPage() override;
};

class VerticalForce::UI::DimensionsPage : public Load::UI::DimensionsPage {
 public:
  explicit DimensionsPage(Load::UI *sheet);
  ~DimensionsPage() override;

  // The base page's, then the offset row shown and enabled (any finite
  // offset).
  void SetupWindow() override;

  QuantityEdit<Load::Length> *GetOffsetEdit() const { return offset_; }

 protected:
  void Show(const Load &load) override;
  void Store(Load &load) override;

 private:
  QuantityEdit<Load::Length> *offset_;
  TStatic *offsetLabel_;
};

class Shear::UI : public Load::UI {
 public:
  UI(Shear &shear, const Params &params, TWindow *parent) : Load::UI(shear, params, parent) {}

 protected:
  MagnitudePage *MakeMagnitudePage() override;
};

class Moment::UI : public Load::UI {
 public:
  UI(Moment &moment, const Params &params, TWindow *parent) : Load::UI(moment, params, parent) {}

 protected:
  MagnitudePage *MakeMagnitudePage() override;
};
