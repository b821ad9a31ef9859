// The property sheets of walls. Every wall shows General, Dimensions (toe
// depth or level, upstand, total length), its kind's Section page,
// Material (density and Young's modulus within the material's ranges),
// Soil-structure Interface, Notes and Defaults. The pages edit the clone
// the sheet was given: typed values reach it when the sheet is confirmed;
// a choice that other displays depend on (range, section, pile size, panel
// width, custom material, interface) is written into it at once, so that
// the section properties shown are always the wall's own. Cancel discards
// the clone with every choice.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <string>

#include "boredpilewall.h"
#include "controls.h"
#include "depthedit.h"
#include "diaphragmwall.h"
#include "engobjui.h"
#include "functor.h"
#include "interface.h"
#include "material.h"
#include "quantityedit.h"
#include "sheetpilewall.h"
#include "uiconst.h"
#include "wall.h"
#include "wallchoosers.h"

// The drop-down list of materials: the box owns one material per Type()
// text and lists them ordered by that text.
class MaterialBox : public TComboBox {
 public:
  MaterialBox(TWindow *parent, int id, unsigned textLimit, TModule *module = nullptr);
  MaterialBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned textLimit,
              TModule *module = nullptr);
  ~MaterialBox() override;

  // One entry per material, in the order of their texts; none selected.
  void SetupWindow() override;
  // Takes the material over; one whose text is listed already is deleted.
  void Add(Material *material);
  // The first entry whose text begins with the material's Type() text.
  void Select(const Material *material);
  // The box's own material of the selected entry (null with none); the
  // caller clones it to keep it.
  Material *GetSelection() const;
  std::size_t Count() const { return materials_.size(); }

 private:
  std::map<std::string, std::unique_ptr<Material>> materials_;
};

// True for an interface whose name is the text held.
class MatchInterface : public UnaryFunctor<SoilStructureInterface *, bool> {
 public:
  explicit MatchInterface(const std::string &name) : name_(name) {}
  bool operator()(SoilStructureInterface *i) override { return i->Name() == name_; }

 private:
  std::string name_;
};

// Appends an interface's name to a combo box.
class AddInterfaceName : public UnaryFunctor<SoilStructureInterface *, void> {
 public:
  explicit AddInterfaceName(TComboBox &box) : box_(box) {}
  void operator()(SoilStructureInterface *i) override { box_.AddString(i->Name().c_str()); }

 private:
  TComboBox &box_;
};

// The interface chooser: "As specified in design standard", then a custom
// interface (the box owns it).
class InterfaceComboBox : public TComboBox {
 public:
  InterfaceComboBox(TWindow *parent, int id, unsigned textLimit, TModule *module = nullptr);
  ~InterfaceComboBox() override;
  void SetupWindow() override;
  // The entry of the interface's name; none: the design standard's entry.
  void Select(const SoilStructureInterface *interface);
  // A new copy of the chosen interface (the caller owns it), or null for
  // the design standard's.
  SoilStructureInterface *GetSelection() const;

 private:
  std::list<SoilStructureInterface *> interfaces_;
};

class Wall::UI : public EngineeringObject::UI {
 public:
  class BasePage;
  class DimensionsPage;
  class SectionPage;
  class MaterialPage;
  class InterfacePage;

  UI(Wall &wall, const Params &params, TWindow *parent);
  ~UI() override;

  // Every wall page opens help topic 51.
  unsigned GetHelpTopic() const override { return 51; }
  // Dimensions, the kind's section page, Material, Soil-structure
  // Interface.
  void SetupMiddlePages() override;
  virtual void SetupSectionPage() {}
  Wall &GetWall() const { return wall_; }

 private:
  Wall &wall_;
};

// The base of every wall page: the sheet, the wall, the datum and the unit
// system.
class Wall::UI::BasePage : public PropertyPage {
 public:
  BasePage(Wall::UI *sheet, TResId resId);
  ~BasePage() override;
  Wall::UI *GetSheet() const { return sheet_; }
  Wall &GetWall() const { return sheet_->GetWall(); }
  bool UsesSIUnits() const { return sheet_->UsesSIUnits(); }

 protected:
  // A copy of the wall with the registry's class defaults (or the class
  // defaults) loaded; the wall itself is unchanged.
  std::unique_ptr<Wall> DefaultsClone() const;
  // Runs body; an exception of the class library's family is shown in the
  // page's message box and gives false.
  template <class F>
  bool Guarded(F body) {
    try {
      return body();
    } catch (const TXOwl &e) {
      MessageBox(e.what(), nullptr, MB_OK);
      return false;
    }
  }
  Wall::UI *sheet_;
  // Set while the page itself changes its combo boxes, whose selection
  // notices then are not the user's.
  bool quiet_ = false;
};

class Wall::UI::DimensionsPage : public Wall::UI::BasePage {
 public:
  explicit DimensionsPage(Wall::UI *sheet);
  ~DimensionsPage() override;

  // The toe (1 to 50 m as a depth, zero refused, message 710) and the
  // upstand (0 to 50 m, message 711).
  void SetupWindow() override;
  // Wall::Height, then Wall::Upstand.
  bool SaveData() override;
  void LoadDefaults() override;
  // The sum of toe depth and upstand, or nothing while either is empty.
  void CeTotalLength(TCommandEnabler &ce);

  DepthEdit *GetDepthEdit() const { return depth_; }
  QuantityEdit<Length> *GetUpstandEdit() const { return upstand_; }
  QuantityEdit<Length> *GetTotalEdit() const { return total_; }

 private:
  void UpdateTotal();
  DepthEdit *depth_;
  QuantityEdit<Length> *upstand_;
  QuantityEdit<Length> *total_;
};

// Area, second moment of area and section modulus per metre run, shown
// from the wall and not edited; the kinds' section pages derive from it.
class Wall::UI::SectionPage : public Wall::UI::BasePage {
 public:
  SectionPage(Wall::UI *sheet, TResId resId);
  ~SectionPage() override;
  void SetupWindow() override;
  void LoadDefaults() override;

  QuantityEdit<Length> *GetAreaEdit() const { return area_; }
  QuantityEdit<Quantity<0, 3, 0>> *GetInertiaEdit() const { return inertia_; }
  QuantityEdit<Quantity<0, 2, 0>> *GetModulusEdit() const { return modulus_; }

 protected:
  void DisableProperties();
  // The wall's properties (which may throw: a section the database lacks).
  void ShowProperties(const Wall &wall);
  // Empties the three edits.
  void ClearProperties();
  QuantityEdit<Length> *area_;
  QuantityEdit<Quantity<0, 3, 0>> *inertia_;
  QuantityEdit<Quantity<0, 2, 0>> *modulus_;
};

class Wall::UI::MaterialPage : public Wall::UI::BasePage {
 public:
  explicit MaterialPage(Wall::UI *sheet);
  ~MaterialPage() override;
  // The wall's material (the box disabled), its density and modulus with
  // the material's ranges.
  void SetupWindow() override;
  // Wall::Density, then Wall::YoungsModulus.
  bool SaveData() override;
  void LoadDefaults() override;

  MaterialBox *GetMaterialBox() const { return box_; }
  QuantityEdit<Density_t> *GetDensityEdit() const { return density_; }
  QuantityEdit<Modulus_t> *GetModulusEdit() const { return modulus_; }

 protected:
  // Density 717, Young's modulus 716: the material's minimum to maximum,
  // zero refused.
  void SetRanges(const Material &material);
  void ShowMaterial(const Wall &wall);
  MaterialBox *box_;
  QuantityEdit<Density_t> *density_;
  QuantityEdit<Modulus_t> *modulus_;
};

class Wall::UI::InterfacePage : public Wall::UI::BasePage {
 public:
  explicit InterfacePage(Wall::UI *sheet);
  ~InterfacePage() override;
  void SetupWindow() override;
  // The eight values into the wall's custom interface, active then
  // passive; nothing for the design standard's.
  bool SaveData() override;
  // The choice goes into the wall at once.
  void CBNSelchangeInterface();
  // The rows show only for a custom interface.
  void CeCustomInterface(TCommandEnabler &ce);

  InterfaceComboBox *GetInterfaceBox() const { return box_; }
  // Friction, drained and undrained adhesion ratio, adhesion limit of a
  // column (0 active, 1 passive).
  QuantityEdit<Ratio_t> *GetFrictionEdit(int column) const { return friction_[column]; }
  QuantityEdit<Ratio_t> *GetDrainedEdit(int column) const { return drained_[column]; }
  QuantityEdit<Ratio_t> *GetUndrainedEdit(int column) const { return undrained_[column]; }
  QuantityEdit<Pressure_t> *GetLimitEdit(int column) const { return limit_[column]; }

 private:
  void ShowInterface(const SoilStructureInterface *interface);
  void UpdateRows();
  InterfaceComboBox *box_;
  TStatic *ratioLabel_;
  QuantityEdit<Ratio_t> *friction_[2];
  QuantityEdit<Ratio_t> *drained_[2];
  QuantityEdit<Ratio_t> *undrained_[2];
  QuantityEdit<Pressure_t> *limit_[2];
};

// ---- the kinds' sheets

class SheetPileWall::UI : public Wall::UI {
 public:
  class SectionPage;
  UI(SheetPileWall &wall, const Params &params, TWindow *parent);
  ~UI() override;
  void SetupSectionPage() override;
  SheetPileWall &GetSheetPileWall() const { return sheet_pile_; }

 private:
  SheetPileWall &sheet_pile_;
};

class SheetPileWall::UI::SectionPage : public Wall::UI::SectionPage {
 public:
  explicit SectionPage(SheetPileWall::UI *sheet);
  ~SectionPage() override;
  // The wall's range and section selected; the database's Exception shown.
  void SetupWindow() override;
  // Refused while the wall has no section.
  bool SaveData() override;
  void LoadDefaults() override;
  // The range's default section into the wall at once.
  void CBNSelchangeRange();
  // The named section of the chosen range into the wall at once.
  void CBNSelchangeSection();

  PileTypeBox *GetRangeBox() const { return ranges_; }
  PileSectionBox *GetSectionBox() const { return sections_; }

 private:
  // The selected range's section of the name (its default without one).
  SheetPileSection *MakeSection(const std::string *name) const;
  // Selects the section's range and name and shows its properties.
  void ShowSection(const SheetPileSection &section);
  SheetPileWall::UI *kind_;
  PileTypeBox *ranges_;
  PileSectionBox *sections_;
};

class BoredPileWall::UI : public Wall::UI {
 public:
  class SectionPage;
  UI(BoredPileWall &wall, const Params &params, TWindow *parent);
  ~UI() override;
  void SetupSectionPage() override;
  BoredPileWall &GetBoredPileWall() const { return bored_; }

 private:
  BoredPileWall &bored_;
};

class BoredPileWall::UI::SectionPage : public Wall::UI::SectionPage {
 public:
  explicit SectionPage(BoredPileWall::UI *sheet);
  ~SectionPage() override;
  void SetupWindow() override;
  // BoredPileWall::Size with the diameter and the spacing shown.
  bool SaveData() override;
  void LoadDefaults() override;
  // Diameter and spacing into the wall at once; the properties follow, or
  // empty while the pair is refused.
  void ENChangeSpacing();
  // The same, and the spacing's range follows the diameter (message 715).
  void CBNEditchangeDiameter();
  // A picked item is handled as typed, once the box shows it.
  void CBNSelchangeDiameter();

  BoredPileComboBox *GetDiameterBox() const { return diameter_; }
  QuantityEdit<Length> *GetSpacingEdit() const { return spacing_; }

 private:
  void SetSpacingRange(const Length &diameter);
  BoredPileWall::UI *kind_;
  BoredPileComboBox *diameter_;
  QuantityEdit<Length> *spacing_;
};

class DiaphragmWall::UI : public Wall::UI {
 public:
  class SectionPage;
  UI(DiaphragmWall &wall, const Params &params, TWindow *parent);
  ~UI() override;
  void SetupSectionPage() override;
  DiaphragmWall &GetDiaphragmWall() const { return diaphragm_; }

 private:
  DiaphragmWall &diaphragm_;
};

class DiaphragmWall::UI::SectionPage : public Wall::UI::SectionPage {
 public:
  explicit SectionPage(DiaphragmWall::UI *sheet);
  ~SectionPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;
  // The width into the wall at once; the properties follow, or empty
  // while the width is refused.
  void CBNEditchangeWidth();
  void CBNSelchangeWidth();

  DiaphragmComboBox *GetWidthBox() const { return width_; }

 private:
  DiaphragmWall::UI *kind_;
  DiaphragmComboBox *width_;
};

class CustomWall::UI : public Wall::UI {
 public:
  class SectionPage;
  class MaterialPage;
  UI(CustomWall &wall, const Params &params, TWindow *parent);
  ~UI() override;
  // Dimensions, its own Section and Material pages, Soil-structure
  // Interface.
  void SetupMiddlePages() override;
  CustomWall &GetCustomWall() const { return custom_; }

 private:
  CustomWall &custom_;
};

class CustomWall::UI::SectionPage : public Wall::UI::SectionPage {
 public:
  explicit SectionPage(CustomWall::UI *sheet);
  ~SectionPage() override;
  // Width, area, inertia and modulus, all edited; the three properties
  // above 0 (messages 712 to 714).
  void SetupWindow() override;
  // Width, area, inertia, modulus, in this order.
  bool SaveData() override;
  void LoadDefaults() override;

  QuantityEdit<Length> *GetWidthEdit() const { return width_; }

 private:
  void Show(const CustomWall &wall);
  CustomWall::UI *kind_;
  QuantityEdit<Length> *width_;
};

// The custom wall's material may be changed: the box offers the wall's own
// material and one new material of each other kind.
class CustomWall::UI::MaterialPage : public Wall::UI::MaterialPage {
 public:
  explicit MaterialPage(CustomWall::UI *sheet);
  ~MaterialPage() override;
  void SetupWindow() override;
  // A copy of the chosen material into the wall at once; its values and
  // ranges shown.
  void CBNSelchangeMaterial();
};
