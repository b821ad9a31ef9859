// The property sheet of every design standard: one tabbed page per group
// of factors (General, Load Factors, Material Factors, Resistance Factors,
// Geometry, Structural Factors, Equilibrium). The common pages only show a
// standard's values, every value control disabled; the sheets of the
// standards that let the user change values (standardsheets.h) replace
// pages by ones that enable and save their controls.
#pragma once

#include <list>

#include "controls.h"
#include "designstandard.h"
#include "edit.h"
#include "propsheet.h"
#include "coeffcombo.h"
#include "quantityedit.h"
#include "stdcombos.h"

class DesignStandard::UI : public PropertyDialog, public DesignStandard::Sheet {
 public:
  class PropertyPage;
  class GeneralPage;
  class LoadFactorsPage;
  class MaterialFactorsPage;
  class ResistanceFactorsPage;
  class GeometricFactorsPage;
  class StructuralFactorsPage;
  class EquilibriumPage;

  // standard: the clone under edit (not owned); standards: the prototype
  // standards the custom standard may be based on; si: SI default units.
  UI(DesignStandard *standard, TWindow *parent, std::list<const DesignStandard *> &standards, bool si);
  ~UI() override;

  int Execute() override { return PropertyDialog::Execute(); }
  // The pages in tab order, the core set-up, then the caption (the
  // standard's Type()) and its picture.
  void SetupWindow() override;
  unsigned GetHelpTopic() const override { return 61; }

  virtual void AddGeneralPage();
  virtual void AddLoadFactorsPage();
  virtual void AddMaterialFactorsPage();
  virtual void AddResistanceFactorsPage();
  virtual void AddStructuralFactorsPage();
  virtual void AddGeometricFactorsPage();
  virtual void AddEquilibriumPage();
  // Pages after Equilibrium; none here.
  virtual void AddOtherPages() {}

  // Every page whose window exists reads the standard again.
  void RefreshPages();

  DesignStandard &GetStandard() const { return *standard_; }
  const std::list<const DesignStandard *> &GetStandards() const { return standards_; }
  bool UsesSIUnits() const { return si_; }

 protected:
  // Adds a page under a title of standardlib's string table.
  void AddPage(unsigned titleId, PropertyPage *page);

 private:
  DesignStandard *standard_;
  std::list<const DesignStandard *> standards_;
  bool si_;
};

// The base of every page: Refresh reads the standard into the controls at
// set-up and each time the page is brought to the front.
class DesignStandard::UI::PropertyPage : public ::PropertyPage {
 public:
  PropertyPage(DesignStandard::UI *sheet, int resId);
  // The core set-up, Refresh, then every edit and combo box disabled.
  void SetupWindow() override;
  void PageSelected() override;
  virtual void Refresh() {}
  // The sheet's topic applies.
  unsigned GetHelpTopic() const override { return 0; }
  // The sheet's Defaults button; nothing here.
  void LoadDefaults() override {}

  DesignStandard::UI *GetSheet() const { return sheet_; }
  DesignStandard &GetStandard() const { return sheet_->GetStandard(); }
  // Enables or disables, shows or hides a control of the template.
  void EnableControl(int id, bool enable);
  void ShowControl(int id, bool show);
  bool IsControlEnabled(int id) const;
  bool IsControlShown(int id) const;

 protected:
  // The text of a refused setter in a box of the page; false.
  bool Refused(const std::exception &e);
  DesignStandard::UI *sheet_;
};

using RatioEdit = QuantityEdit<Ratio_t>;

class DesignStandard::UI::GeneralPage : public PropertyPage {
 public:
  explicit GeneralPage(DesignStandard::UI *sheet);
  void Refresh() override;
  NumEdit<int> *GetToeInEdit() const { return toeIn_; }

 protected:
  LimitingCoeffsComboBox *coeffs_;
  CrackExtentComboBox *crack_;
  NumEdit<int> *toeIn_;
};

class DesignStandard::UI::LoadFactorsPage : public PropertyPage {
 public:
  explicit LoadFactorsPage(DesignStandard::UI *sheet);
  void SetupWindow() override;
  void Refresh() override;
  RatioEdit *permanent_, *variable_, *accidental_, *favourable_;
  QuantityEdit<Pressure_t> *surcharge_;

 protected:
  // The values of another standard (the sheet's or a defaults copy).
  void Show(const DesignStandard &s);
};

class DesignStandard::UI::MaterialFactorsPage : public PropertyPage {
 public:
  explicit MaterialFactorsPage(DesignStandard::UI *sheet);
  void SetupWindow() override;
  void Refresh() override;
  RatioEdit *shearing_, *cohesion_, *undrained_;

 protected:
  void Show(const DesignStandard &s);
};

class DesignStandard::UI::ResistanceFactorsPage : public PropertyPage {
 public:
  explicit ResistanceFactorsPage(DesignStandard::UI *sheet);
  // The common set-up; the second drained row is hidden.
  void SetupWindow() override;
  void Refresh() override;
  RatioEdit *drained1_, *drained2_, *undrained_;
  FosMethodComboBox *fos_;
  QuantityEdit<UnitWeight_t> *minActive_;

 protected:
  void Show(const DesignStandard &s);
};

class DesignStandard::UI::GeometricFactorsPage : public PropertyPage {
 public:
  // withMinimum: the overdig box offers "10% of clear height, but minimum
  // of 0.5m".
  GeometricFactorsPage(DesignStandard::UI *sheet, bool withMinimum);
  void SetupWindow() override;
  void Refresh() override;
  OverdigComboBox *overdig_;
  QuantityEdit<Length_t> *softened_;
};

class DesignStandard::UI::StructuralFactorsPage : public PropertyPage {
 public:
  explicit StructuralFactorsPage(DesignStandard::UI *sheet);
  void SetupWindow() override;
  void Refresh() override;
  RatioEdit *bending_, *shear_, *singleShort_, *singleLong_, *multiShort_, *multiLong_;
};

class DesignStandard::UI::EquilibriumPage : public PropertyPage {
 public:
  explicit EquilibriumPage(DesignStandard::UI *sheet);
  void SetupWindow() override;
  void Refresh() override;
  // Checks the button of a type (0: 902, 1: 901, 2: 900).
  void Check(DesignStandard::EquilibriumType type);
  // The type the checked button stands for.
  DesignStandard::EquilibriumType Checked() const;
  // Each explanatory text shown exactly while its button is on.
  void ShowTexts();
  TRadioButton *safe_, *failure_, *maximised_;
};
