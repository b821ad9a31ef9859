// The property sheet of a construction stage: General, Core (the term and
// the stage's ground, excavation and wall), one page per family of side
// objects (boreholes, water tables, surcharges, imposed loads, supports),
// then Notes and Defaults. The pages write into the stage the sheet was
// given, a clone that EngineeringObject::Edit copies back on OK.
#pragma once

#include <list>
#include <vector>

#include "controls.h"
#include "engobjui.h"
#include "ownlistbox.h"
#include "stage.h"

class Borehole;
class WaterTable;
class Surcharge;
class Load;
class Anchor;
class Prop;

class Stage::UI : public EngineeringObject::UI {
 public:
  class CorePage;
  class BoreholesPage;
  class WaterTablesPage;
  class SurchargesPage;
  class LoadsPage;
  class SupportsPage;

  UI(Stage &stage, const Params &params, TWindow *parent);
  ~UI() override;

  unsigned GetHelpTopic() const override { return 101; }
  // Core, Boreholes, Water Tables, Surcharges, Imposed Loads, Supports.
  void SetupMiddlePages() override;

  Stage &GetStage() const { return stage_; }

 private:
  Stage &stage_;
};

// Fills a combo box with the names of a document's objects. When the last
// filler is done and the box is still empty, the box shows "<None
// defined>", selected and disabled. Beside the box it keeps the objects
// offered, in entry order, so that the chosen entry names one object even
// when several share its name.
class BaseAddTo {
 public:
  BaseAddTo(TComboBox *box, std::vector<EngineeringObject *> *offered) : box_(box), offered_(offered) {}
  ~BaseAddTo();

 protected:
  // Appends the object's name, selected when current.
  void Offer(EngineeringObject *object, bool current);

 private:
  TComboBox *box_;
  std::vector<EngineeringObject *> *offered_;
};

// Offers every object that is a T (of any derived kind), in list order;
// the current one (may be null) is selected.
template <class T>
class AddTo : public BaseAddTo {
 public:
  AddTo(TComboBox *box, const T *current, std::vector<EngineeringObject *> *offered)
      : BaseAddTo(box, offered), current_(current) {}
  void operator()(EngineeringObject *object) {
    if (const T *t = dynamic_cast<const T *>(object)) Offer(object, t == current_);
  }

 private:
  const T *current_;
};

class Stage::UI::CorePage : public PropertyPage {
 public:
  explicit CorePage(Stage::UI *sheet);
  ~CorePage() override;

  // The term, and the document's grounds, excavations and walls with the
  // stage's own selected.
  void SetupWindow() override;
  // The term, then the chosen ground, excavation and wall added to the
  // stage (each replaces the one it held); an error is shown and keeps the
  // sheet open.
  bool SaveData() override;
  // The term of the registry's defaults; the stage is not touched.
  void LoadDefaults() override;

  TRadioButton *GetShortTermButton() const { return shortTerm_; }
  TRadioButton *GetLongTermButton() const { return longTerm_; }
  TComboBox *GetGroundBox() const { return ground_; }
  TComboBox *GetExcavationBox() const { return excavation_; }
  TComboBox *GetWallBox() const { return wall_; }

 private:
  // The object of the box's chosen entry, or null.
  static EngineeringObject *Chosen(const TComboBox *box, const std::vector<EngineeringObject *> &offered);
  void ShowTerm(bool shortTerm);

  Stage::UI *sheet_;
  TRadioButton *shortTerm_;
  TRadioButton *longTerm_;
  TComboBox *ground_;
  TComboBox *excavation_;
  TComboBox *wall_;
  std::vector<EngineeringObject *> grounds_, excavations_, walls_;
};

// A check list that holds at most one tick: ticking an item clears the
// others; clicking the ticked item leaves none.
class SingleSelectList : public OwnListBox {
 public:
  using OwnListBox::OwnListBox;
  ~SingleSelectList() override;

  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
};

// The object pages share dialog 1003: a check list per side (300 the
// retained side, 310 the excavated side); a tick means the stage holds the
// object on that side. The document's objects of the family are taken
// when the page is made.
class Stage::UI::BoreholesPage : public PropertyPage {
 public:
  explicit BoreholesPage(Stage::UI *sheet);
  ~BoreholesPage() override;
  void SetupWindow() override;
  // Each side's boreholes replaced by the ticked one.
  bool SaveData() override;
  SingleSelectList *GetList(int side) const { return lists_[side == 0 ? 0 : 1]; }

 private:
  Stage::UI *sheet_;
  std::list<Borehole *> boreholes_;
  SingleSelectList *lists_[2];
};

class Stage::UI::WaterTablesPage : public PropertyPage {
 public:
  explicit WaterTablesPage(Stage::UI *sheet);
  ~WaterTablesPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  OwnListBox *GetList(int side) const { return lists_[side == 0 ? 0 : 1]; }

 private:
  Stage::UI *sheet_;
  std::list<WaterTable *> waterTables_;
  OwnListBox *lists_[2];
};

class Stage::UI::SurchargesPage : public PropertyPage {
 public:
  explicit SurchargesPage(Stage::UI *sheet);
  ~SurchargesPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  OwnListBox *GetList(int side) const { return lists_[side == 0 ? 0 : 1]; }

 private:
  Stage::UI *sheet_;
  std::list<Surcharge *> surcharges_;
  OwnListBox *lists_[2];
};

// Loads stand on the excavated side only: the retained list and its label
// are hidden; a load held on either side shows ticked.
class Stage::UI::LoadsPage : public PropertyPage {
 public:
  explicit LoadsPage(Stage::UI *sheet);
  ~LoadsPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  OwnListBox *GetList(int side) const { return lists_[side == 0 ? 0 : 1]; }

 private:
  Stage::UI *sheet_;
  std::list<Load *> loads_;
  OwnListBox *lists_[2];
  TStatic *retainedLabel_;
};

// Anchors on the retained side, props on the excavated side.
class Stage::UI::SupportsPage : public PropertyPage {
 public:
  explicit SupportsPage(Stage::UI *sheet);
  ~SupportsPage() override;
  void SetupWindow() override;
  bool SaveData() override;
  OwnListBox *GetAnchorList() const { return anchorList_; }
  OwnListBox *GetPropList() const { return propList_; }

 private:
  Stage::UI *sheet_;
  std::list<Anchor *> anchors_;
  std::list<Prop *> props_;
  OwnListBox *anchorList_;
  OwnListBox *propList_;
};
