// The layer's property sheet: the standard object sheet with the pages
// "Properties" (soil, thickness, dip, OCR, rigid), "Tension Crack" and
// "Coefficients" (the layer's own limiting method).
#pragma once

#include <list>
#include <string>

#include "coeffcombo.h"
#include "edit.h"
#include "engobjui.h"
#include "layer.h"
#include "quantityedit.h"

class Soil;

class Layer::UI : public EngineeringObject::UI {
 public:
  class PropertiesPage;
  class TensionCrackPage;
  class CoefficientsPage;

  // On layerlib's dialog 1000.
  UI(Layer &layer, const Params &params, TWindow *parent);
  void SetupMiddlePages() override;
  unsigned GetHelpTopic() const override { return 26; }
  Layer &GetLayer() const { return layer_; }

  // The four values into the layer's CustomCoeffs, Ka first (each setter
  // may throw InvalidInput); nothing for another method.
  void SaveCustomCoeffs(const Ratio &Ka, const Ratio &Kac, const Ratio &Kp, const Ratio &Kpc);
  // K0 into the layer's CustomK0; nothing for another method.
  void SaveCustomK0(const Ratio &K0);

  PropertiesPage *GetPropertiesPage() const { return properties_; }
  TensionCrackPage *GetTensionCrackPage() const { return crack_; }
  CoefficientsPage *GetCoefficientsPage() const { return coefficients_; }

 private:
  Layer &layer_;
  PropertiesPage *properties_ = nullptr;
  TensionCrackPage *crack_ = nullptr;
  CoefficientsPage *coefficients_ = nullptr;
};

// Dialog 1008.
class Layer::UI::PropertiesPage : public PropertyPage {
 public:
  // The soils offered, by name, in the order added; not owned.
  class SoilComboBox : public TComboBox {
   public:
    class AddName : public UnaryFunctor<const Soil *, void> {
     public:
      explicit AddName(TComboBox &box) : box_(box) {}
      void operator()(const Soil *soil) override;

     private:
      TComboBox &box_;
    };
    class MatchName : public UnaryFunctor<const Soil *, bool> {
     public:
      explicit MatchName(const std::string &name) : name_(name) {}
      bool operator()(const Soil *soil) override;

     private:
      std::string name_;
    };

    SoilComboBox(TWindow *parent, int id) : TComboBox(parent, id) {}
    void Offer(const Soil *soil) { soils_.push_back(soil); }
    // The names; disabled when no soil is offered.
    void SetupWindow() override;
    void Select(const Soil *soil);
    // The first offered soil named as the selected item; null for none.
    const Soil *Selected() const;
    const std::list<const Soil *> &Soils() const { return soils_; }

   private:
    std::list<const Soil *> soils_;
  };

  explicit PropertiesPage(Layer::UI *sheet);
  void SetupWindow() override;
  // Thickness, dip, OCR, rigid, then the soil (cleared when none is
  // chosen); a setter's refusal is shown and keeps the sheet open.
  bool SaveData() override;
  // The class defaults of the registry, the soil left as it is.
  void LoadDefaults() override;

  SoilComboBox *Soils() const { return soil_; }
  QuantityEdit<Length> *ThicknessEdit() const { return thickness_; }
  DoubleEdit *DipEdit() const { return dip_; }
  QuantityEdit<Ratio> *OCREdit() const { return ocr_; }
  TCheckBox *RigidBox() const { return rigid_; }

 private:
  void Show(const Layer &layer);
  Layer::UI *sheet_;
  SoilComboBox *soil_;
  QuantityEdit<Length> *thickness_;
  DoubleEdit *dip_;
  QuantityEdit<Ratio> *ocr_;
  TCheckBox *rigid_;
};

// Dialog 1011: None, Dry, Wet and Flooded, the crack states 0 to 3.
class Layer::UI::TensionCrackPage : public PropertyPage {
 public:
  explicit TensionCrackPage(Layer::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  TRadioButton *Button(int state) const { return buttons_[state]; }

 private:
  Layer::UI *sheet_;
  TRadioButton *buttons_[4];
};

// Dialog 1012: the limiting method's chooser and, for custom coefficients,
// the four values. A change of the chooser gives the layer a clone of the
// chosen method at once.
class Layer::UI::CoefficientsPage : public PropertyPage {
 public:
  explicit CoefficientsPage(Layer::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void CbnSelChange();
  // The four edits and their labels follow whether the layer's method is
  // custom coefficients.
  void ShowCustomEdits();

  LimitingCoeffsComboBox *Chooser() const { return chooser_; }
  QuantityEdit<Ratio> *Edit(int i) const { return edits_[i]; }  // Ka, Kac, Kp, Kpc

 private:
  Layer::UI *sheet_;
  LimitingCoeffsComboBox *chooser_;
  QuantityEdit<Ratio> *edits_[4];
  bool filling_ = true;  // until set-up ends
};
