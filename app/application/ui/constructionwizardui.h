// The construction wizard: six steps over the workspace's wizard dialog
// (template 45) that fill a ConstructionWizardModel, and Go, after which
// the caller lets the wizard generate the model into a new document.
//
//   Step 1 (template 20) the kind of structure and the retained height;
//   Step 2 (30) the props and their depths;
//   Step 3 (40) the predominant soil;
//   Step 4 (50) the wall kind and its section or size;
//   Step 5 (60) the sides with water tables;
//   Step 6 (70) Go.
//
// A page is left (Next, Previous, Go) only when every control holds a
// valid value and its SaveData succeeds; a refusal keeps the user there.
#pragma once

#include <memory>
#include <string>

#include "constructionwizard.h"
#include "quantity.h"
#include "wizarddlg.h"

class BastraDoc;
class DoubleEdit;
class OwnComboBox;
class PictureButton;
class PileSectionBox;
class PileTypeBox;
class BoredPileComboBox;
class DiaphragmComboBox;
class TComboBox;
class TListBox;
class TRadioButton;
class TStatic;
class Wall;
template <class Q>
class QuantityEdit;

class ConstructionWizardGeometryPage;
class ConstructionWizardPropsPage;
class ConstructionWizardSoilPage;
class ConstructionWizardWallPage;
class ConstructionWizardWaterTablePage;
class ConstructionWizardGoPage;

class ConstructionWizard : public WizardDlg {
 public:
  using Length = Quantity<0, 1, 0>;
  static const Length &prop_step;

  // si: the pages' unit choosers start in SI units (else imperial).
  ConstructionWizard(TWindow *parent, bool si);
  ~ConstructionWizard() override;

  // Caption (string 16325) and picture (16037, or 16032 on a display of
  // few colours).
  void SetupWindow() override;
  unsigned GetHelpTopic() const override { return 104; }
  // Go: every page must pass its close check and save, in page order.
  void CmGo() { CmOk(); }

  bool UsesSIUnits() const { return si_; }
  // What step 1 stored when it was last left.
  int NumberOfProps() const { return model_.NumberOfProps(); }
  Length RetainedHeight() const { return model_.RetainedHeight(); }
  Length WallLength() const { return model_.WallLength(); }
  ConstructionWizardModel &Model() { return model_; }

  // After Go: fills the new, empty document (see
  // ConstructionWizardModel::GenerateProject).
  void GenerateProject(BastraDoc &doc);

  ConstructionWizardGeometryPage *GeometryPage() const;
  ConstructionWizardPropsPage *PropsPage() const;
  ConstructionWizardSoilPage *SoilPage() const;
  ConstructionWizardWallPage *WallPage() const;
  ConstructionWizardWaterTablePage *WaterTablePage() const;

 private:
  bool si_;
  ConstructionWizardModel model_;
};

// Runs the construction wizard over the parent; after Go, generates the
// model into the document and answers true. Cancel answers false and the
// document is untouched. An exception of the generation passes out.
bool RunConstructionWizard(TWindow *parent, BastraDoc &doc, bool si = true);

// ---- Step 1: the kind of structure and the retained height

class ConstructionWizardGeometryPage : public WizardPage {
 public:
  explicit ConstructionWizardGeometryPage(ConstructionWizard *wizard);
  ~ConstructionWizardGeometryPage() override;
  void SetupWindow() override;
  bool SaveData() override;

  void BNClickedCantilever();
  void BNClickedProppedCantilever();
  void BNClickedDoublePropped();
  void BNClickedMultiPropped();
  void CBNSelChangeNumberOfProps();
  // The smallest height for n props (never below the shallowest
  // excavation): a smaller height in the edit is raised to it, and the
  // validator takes the new range.
  void SetHeightRange(int n);

  int NumProps = 0;
  Quantity<0, 1, 0> RetainedHeight;

  TRadioButton *cantilever;
  TRadioButton *propped;
  TRadioButton *doublePropped;
  TRadioButton *multiPropped;
  PictureButton *picture;
  TComboBox *numberOfProps;
  QuantityEdit<Quantity<0, 1, 0>> *height;

 private:
  void Kind(const char *const *counts, int n, int bitmap256, int bitmap16, int minimumProps);
  ConstructionWizard *wizard_;
};

// ---- Step 2: the props and their depths

class ConstructionWizardPropsPage : public WizardPage {
 public:
  explicit ConstructionWizardPropsPage(ConstructionWizard *wizard);
  ~ConstructionWizardPropsPage() override;
  void SetupWindow() override;
  // Makes the props again when step 1 no longer fits them.
  void PageSelected() override;
  // The props in strict depth order; each one out of order is told.
  bool SaveData() override;

  void LBNSelChangeProps();
  void BNClickedApply();

  TListBox *list;
  TStatic *name;
  QuantityEdit<Quantity<0, 1, 0>> *depth;

 private:
  Prop *SelectedProp() const;
  void ShowControls();
  ConstructionWizard *wizard_;
};

// ---- Step 3: the predominant soil

class ConstructionWizardSoilPage : public WizardPage {
 public:
  explicit ConstructionWizardSoilPage(ConstructionWizard *wizard);
  ~ConstructionWizardSoilPage() override;
  void SetupWindow() override;
  bool SaveData() override;

  // A new soil of the chosen type with its saved defaults replaces the
  // one held; a failure is told and the soil held stays.
  void CBNSelChangeSoilType();
  void TransferToControls();
  void SetValidators();
  // The soil, from here the caller's.
  std::unique_ptr<Soil> TakeSoil();
  Soil *GetSoil() const;

  OwnComboBox *type;
  QuantityEdit<Quantity<1, -3, 0>> *wetDensity;
  QuantityEdit<Quantity<1, -3, 0>> *dryDensity;
  DoubleEdit *friction;
  QuantityEdit<Quantity<1, -1, -2>> *strength;

 private:
  void ShowStrength();
  ConstructionWizard *wizard_;
};

// ---- Step 4: the wall kind and its section or size

class ConstructionWizardWallPage : public WizardPage {
 public:
  explicit ConstructionWizardWallPage(ConstructionWizard *wizard);
  ~ConstructionWizardWallPage() override;
  void SetupWindow() override;
  bool SaveData() override;

  void CBNSelChangeWallType();
  void CBNSelChangeRange();
  void CBNSelChangeSection();
  void CBNEditChangeDiameter();
  void CBNEditChangeWidth();
  // A clone of the current wall at the wizard's wall length (the
  // caller's).
  std::unique_ptr<Wall> CreateWall() const;
  Wall *CurrentWall() const { return current_; }

  OwnComboBox *kind;
  PileTypeBox *range;
  PileSectionBox *section;
  BoredPileComboBox *diameter;
  QuantityEdit<Quantity<0, 1, 0>> *spacing;
  DiaphragmComboBox *width;

  std::unique_ptr<Wall> SheetPilePrototype;
  std::unique_ptr<Wall> SecantPrototype;
  std::unique_ptr<Wall> ContiguousPrototype;
  std::unique_ptr<Wall> DiaphragmPrototype;

 private:
  void ShowKindControls();
  void SetSpacingValidator(const Wall &wall, const Quantity<0, 1, 0> &diameter);
  Wall *current_ = nullptr;
  // Set while the page fills its lists, whose selections are not the user's.
  bool quiet_ = false;
  ConstructionWizard *wizard_;
};

// ---- Step 5: the sides with water tables; Step 6: Go

class ConstructionWizardWaterTablePage : public WizardPage {
 public:
  explicit ConstructionWizardWaterTablePage(ConstructionWizard *wizard);
  ~ConstructionWizardWaterTablePage() override;
  void SetupWindow() override;
  bool SaveData() override;
  bool HasRetainedWaterTable() const;
  bool HasExcavatedWaterTable() const;

  WaterTableSides Sides = BothSides;
  TRadioButton *both;
  TRadioButton *retained;
  TRadioButton *excavated;

 private:
  ConstructionWizard *wizard_;
};

class ConstructionWizardGoPage : public WizardPage {
 public:
  explicit ConstructionWizardGoPage(ConstructionWizard *wizard);
};
