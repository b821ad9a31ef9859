// The property sheets of the water tables: the core's sheet on waterlib's
// dialog 1000 with a Properties page (depth and gradient), and a
// Connectivity page for the ground water tables or a Tides page for the
// tidal one. No page edits the water's density.
#pragma once

#include "controls.h"
#include "depthedit.h"
#include "engobjui.h"
#include "quantityedit.h"
#include "tidalwatertable.h"
#include "watertable.h"

class WaterTable::UI : public EngineeringObject::UI {
 public:
  class PropertiesPage;
  UI(WaterTable &table, const Params &params, TWindow *parent);
  // Topic 56 of the application's help.
  unsigned GetHelpTopic() const override { return 56; }
  void SetupMiddlePages() override;
  WaterTable &GetWaterTable() const { return table_; }
  PropertiesPage *GetPropertiesPage() const { return properties_; }

 protected:
  void AddPropertiesPage(PropertiesPage *page);

 private:
  WaterTable &table_;
  PropertiesPage *properties_ = nullptr;
};

// The depth (or level) of the water table and its pressure gradient, shown
// read-only unless a kind lets it be edited.
class WaterTable::UI::PropertiesPage : public PropertyPage {
 public:
  using Length = WaterTable::Length;
  using UnitWeight = WaterTable::UnitWeight;
  explicit PropertiesPage(WaterTable::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  virtual void DisableGradient();

  DepthEdit *GetDepthEdit() const { return depth_; }
  QuantityEdit<UnitWeight> *GetGradientEdit() const { return gradient_; }

 protected:
  // A clone of the edited table with the registry class defaults; the
  // caller owns it.
  WaterTable *DefaultClone() const;
  QuantityEdit<UnitWeight> *gradient_;
  WaterTable::UI *sheet_;
  DepthEdit *depth_;
};

class GroundWaterTable::UI : public WaterTable::UI {
 public:
  class ConnectivityPage;
  UI(GroundWaterTable &table, const Params &params, TWindow *parent);
  // Properties, then Connectivity.
  void SetupMiddlePages() override;
  GroundWaterTable &GetGroundWaterTable() const { return ground_; }
  ConnectivityPage *GetConnectivityPage() const { return connectivity_; }

 protected:
  void AddConnectivityPage();

 private:
  GroundWaterTable &ground_;
  ConnectivityPage *connectivity_ = nullptr;
};

// Whether the table takes its starting pressure from the water above, or
// starts from its own ambient pressure. While the box is checked the
// ambient pressure is greyed and shows 0; clearing the box shows the
// stored ambient pressure again.
class GroundWaterTable::UI::ConnectivityPage : public PropertyPage {
 public:
  using Pressure = WaterTable::Pressure;
  explicit ConnectivityPage(GroundWaterTable::UI *sheet);
  void SetupWindow() override;
  // Connected: the flag only; otherwise the ambient pressure, then the
  // flag. A refused pressure keeps the sheet open.
  bool SaveData() override;
  void LoadDefaults() override;
  void BNClickedConnected();

  TCheckBox *GetConnectedBox() const { return connected_; }
  QuantityEdit<Pressure> *GetAmbientEdit() const { return ambient_; }

 private:
  // Greys or enables the ambient pressure by the box; an enabled edit
  // shows shown.
  void ShowAmbient(const Pressure &shown);

  GroundWaterTable::UI *sheet_;
  QuantityEdit<Pressure> *ambient_;
  TStatic *ambientLabel_;
  TControl *ambientUnits_;
  TCheckBox *connected_;
};

class HydrodynamicWaterTable::UI : public GroundWaterTable::UI {
 public:
  class PropertiesPage;
  UI(HydrodynamicWaterTable &table, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  HydrodynamicWaterTable &GetHydrodynamic() const { return hydro_; }

 private:
  HydrodynamicWaterTable &hydro_;
};

// The gradient can be edited, above 0 (message 709).
class HydrodynamicWaterTable::UI::PropertiesPage : public WaterTable::UI::PropertiesPage {
 public:
  explicit PropertiesPage(HydrodynamicWaterTable::UI *sheet);
  void SetupWindow() override;
  // The depth, then the gradient (tried even when the depth was refused).
  bool SaveData() override;
  void LoadDefaults() override;

 private:
  HydrodynamicWaterTable::UI *hydro_;
};

class InvertedWaterTable::UI : public GroundWaterTable::UI {
 public:
  class PropertiesPage;
  UI(InvertedWaterTable &table, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  InvertedWaterTable &GetInverted() const { return inverted_; }

 private:
  InvertedWaterTable &inverted_;
};

// The gradient can be edited, below 0 (message 710).
class InvertedWaterTable::UI::PropertiesPage : public WaterTable::UI::PropertiesPage {
 public:
  explicit PropertiesPage(InvertedWaterTable::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;

 private:
  InvertedWaterTable::UI *inverted_;
};

class TidalWaterTable::UI : public WaterTable::UI {
 public:
  class TidesPage;
  UI(TidalWaterTable &table, const Params &params, TWindow *parent);
  // Properties, then Tides.
  void SetupMiddlePages() override;
  TidalWaterTable &GetTidal() const { return tidal_; }
  TidesPage *GetTidesPage() const { return tides_; }

 private:
  TidalWaterTable &tidal_;
  TidesPage *tides_ = nullptr;
};

// The four tide levels as depths, highest first: spring high, neap high,
// neap low, spring low. Each edit's range keeps the order with its
// neighbours and the mean (the table's stored depth); leaving the tab
// writes the tides into the edited table.
class TidalWaterTable::UI::TidesPage : public PropertyPage {
 public:
  using Length = WaterTable::Length;
  explicit TidesPage(TidalWaterTable::UI *sheet);
  void SetupWindow() override;
  // Each time the tab is shown: reloads the edits from the table, in
  // order and clamped to the mean, and ranges them from what they show.
  void PageSelected() override;
  // The edits' check, then SaveData: a refusal keeps the tab.
  bool BeforeLeaving() override;
  bool SaveData() override;
  void LoadDefaults() override;
  void ENChangeSpringHigh();
  void ENChangeNeapHigh();
  void ENChangeNeapLow();
  void ENChangeSpringLow();

  DepthEdit *GetSpringHighEdit() const { return springHigh_; }
  DepthEdit *GetNeapHighEdit() const { return neapHigh_; }
  DepthEdit *GetNeapLowEdit() const { return neapLow_; }
  DepthEdit *GetSpringLowEdit() const { return springLow_; }

 private:
  void Show(const Length &springHigh, const Length &neapHigh, const Length &neapLow, const Length &springLow);
  static void Range(DepthEdit *edit, const Length &min, const Length &max);
  void RangeNeapHigh();
  void RangeNeapLow();

  TidalWaterTable::UI *sheet_;
  DepthEdit *springHigh_;
  DepthEdit *neapHigh_;
  DepthEdit *neapLow_;
  DepthEdit *springLow_;
};
