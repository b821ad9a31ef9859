// The sheets of the standards that let the user change values: the
// handbook's and one BS 8002 variant's minimum surcharge, CIRIA 104's
// design approach and works, and every value of a custom standard, whose
// sheet also chooses the standard it is based on.
#pragma once

#include <string>

#include "bs8002.h"
#include "ciria104.h"
#include "customstandard.h"
#include "functor.h"
#include "kestmoor.h"
#include "standardui.h"

class Kestmoor::UI : public DesignStandard::UI {
 public:
  class LoadFactorsPage;
  UI(Kestmoor *standard, TWindow *parent, std::list<const DesignStandard *> &standards, bool si);
  void AddLoadFactorsPage() override;
  Kestmoor &GetKestmoor() const { return *kestmoor_; }

 private:
  Kestmoor *kestmoor_;
};

// The minimum surcharge can be edited within the handbook's range; it is
// saved when the sheet is confirmed.
class Kestmoor::UI::LoadFactorsPage : public DesignStandard::UI::LoadFactorsPage {
 public:
  explicit LoadFactorsPage(Kestmoor::UI *sheet);
  void SetupWindow() override;
  // Coming back to the page keeps what the user typed: the page saves
  // only when the sheet is confirmed, so reading the standard again would
  // throw the edit away.
  void PageSelected() override { ::PropertyPage::PageSelected(); }
  bool SaveData() override;
  void LoadDefaults() override;

 private:
  Kestmoor::UI *kestmoor_;
};

class BS8002Amd2NoUnplannedExcavation::UI : public DesignStandard::UI {
 public:
  class LoadFactorsPage;
  UI(BS8002Amd2NoUnplannedExcavation *standard, TWindow *parent, std::list<const DesignStandard *> &standards,
     bool si);
  void AddLoadFactorsPage() override;
  BS8002Amd2NoUnplannedExcavation &GetBS8002() const { return *bs_; }

 private:
  BS8002Amd2NoUnplannedExcavation *bs_;
};

class BS8002Amd2NoUnplannedExcavation::UI::LoadFactorsPage : public DesignStandard::UI::LoadFactorsPage {
 public:
  explicit LoadFactorsPage(BS8002Amd2NoUnplannedExcavation::UI *sheet);
  void SetupWindow() override;
  // Coming back to the page keeps what the user typed: the page saves
  // only when the sheet is confirmed, so reading the standard again would
  // throw the edit away.
  void PageSelected() override { ::PropertyPage::PageSelected(); }
  bool SaveData() override;
  void LoadDefaults() override;

 private:
  BS8002Amd2NoUnplannedExcavation::UI *bs_;
};

class BS8002Amd2NoMinimumSurcharge::UI : public DesignStandard::UI {
 public:
  class GeometricFactorsPage;
  UI(BS8002Amd2NoMinimumSurcharge *standard, TWindow *parent, std::list<const DesignStandard *> &standards, bool si);
  void AddGeometricFactorsPage() override;
  BS8002Amd2NoMinimumSurcharge &GetBS8002() const { return *bs_; }

 private:
  BS8002Amd2NoMinimumSurcharge *bs_;
};

// The unplanned excavation can be chosen, None or at most 0.5m; leaving
// the page saves it.
class BS8002Amd2NoMinimumSurcharge::UI::GeometricFactorsPage : public DesignStandard::UI::GeometricFactorsPage {
 public:
  explicit GeometricFactorsPage(BS8002Amd2NoMinimumSurcharge::UI *sheet);
  void SetupWindow() override;
  bool BeforeLeaving() override { return DesignStandard::UI::GeometricFactorsPage::BeforeLeaving() && SaveData(); }
  bool SaveData() override;

 private:
  BS8002Amd2NoMinimumSurcharge::UI *bs_;
};

class CIRIA104::UI : public DesignStandard::UI {
 public:
  class ResistanceFactorsPage;
  class DesignApproachPage;
  UI(DesignStandard *standard, CIRIA104 *ciria, TWindow *parent, std::list<const DesignStandard *> &standards,
     bool si);
  void AddResistanceFactorsPage() override;
  // The design approach page, last.
  void AddOtherPages() override;
  CIRIA104 &GetCIRIA104() const { return *ciria_; }

 private:
  CIRIA104 *ciria_;
};

// Both drained factors shown; the undrained factor and its label enabled
// exactly when the standard allows total stresses.
class CIRIA104::UI::ResistanceFactorsPage : public DesignStandard::UI::ResistanceFactorsPage {
 public:
  explicit ResistanceFactorsPage(CIRIA104::UI *sheet);
  void SetupWindow() override;
  void Refresh() override;

 private:
  CIRIA104::UI *ciria_;
};

class CIRIA104::UI::DesignApproachPage : public DesignStandard::UI::PropertyPage {
 public:
  explicit DesignApproachPage(CIRIA104::UI *sheet);
  void Refresh() override;
  // Leaving the page saves it.
  bool BeforeLeaving() override { return DesignStandard::UI::PropertyPage::BeforeLeaving() && SaveData(); }
  bool SaveData() override;
  // The registry defaults of a copy on the buttons.
  void LoadDefaults() override;

 private:
  void Show(CIRIA104::DesignApproach a, CIRIA104::Works w);
  CIRIA104::UI *ciria_;
  TRadioButton *moderate_, *worst_, *temporary_, *permanent_;
};

class CustomDesignStandard::UI : public DesignStandard::UI {
 public:
  class GeneralPage;
  class LoadFactorsPage;
  class MaterialFactorsPage;
  class ResistanceFactorsPage;
  class GeometricFactorsPage;
  class StructuralFactorsPage;
  class EquilibriumPage;
  class PrototypePage;
  UI(CustomDesignStandard *standard, TWindow *parent, std::list<const DesignStandard *> &standards, bool si);
  // The prototype page first, then the common set-up.
  void SetupWindow() override;
  void AddGeneralPage() override;
  void AddLoadFactorsPage() override;
  void AddMaterialFactorsPage() override;
  void AddResistanceFactorsPage() override;
  void AddStructuralFactorsPage() override;
  void AddGeometricFactorsPage() override;
  void AddEquilibriumPage() override;
  CustomDesignStandard &GetCustom() const { return *custom_; }

 private:
  CustomDesignStandard *custom_;
};

// The custom pages: the common page's controls enabled and saved; leaving
// a page saves it.
#define BASTRA_CUSTOM_PAGE(Page, Extra)                                                        \
  class CustomDesignStandard::UI::Page : public DesignStandard::UI::Page {                     \
   public:                                                                                     \
    explicit Page(CustomDesignStandard::UI *sheet);                                            \
    void SetupWindow() override;                                                               \
    bool BeforeLeaving() override { return DesignStandard::UI::Page::BeforeLeaving() && SaveData(); } \
    bool SaveData() override;                                                                  \
    Extra                                                                                      \
   private:                                                                                    \
    CustomDesignStandard &Custom() const { return custom_->GetCustom(); }                      \
    CustomDesignStandard::UI *custom_;                                                         \
  };

BASTRA_CUSTOM_PAGE(GeneralPage, )
BASTRA_CUSTOM_PAGE(LoadFactorsPage, void LoadDefaults() override;)
BASTRA_CUSTOM_PAGE(MaterialFactorsPage, void LoadDefaults() override;)
BASTRA_CUSTOM_PAGE(ResistanceFactorsPage, void LoadDefaults() override;)
BASTRA_CUSTOM_PAGE(StructuralFactorsPage, )
BASTRA_CUSTOM_PAGE(EquilibriumPage, void LoadDefaults() override;)
#undef BASTRA_CUSTOM_PAGE

class CustomDesignStandard::UI::GeometricFactorsPage : public DesignStandard::UI::GeometricFactorsPage {
 public:
  explicit GeometricFactorsPage(CustomDesignStandard::UI *sheet);
  void SetupWindow() override;
  bool BeforeLeaving() override { return DesignStandard::UI::GeometricFactorsPage::BeforeLeaving() && SaveData(); }
  bool SaveData() override;

 private:
  CustomDesignStandard::UI *custom_;
};

// Adds a standard's Type() text to a combo box.
class AddToListBox : public UnaryFunctor<const DesignStandard *, void> {
 public:
  explicit AddToListBox(TComboBox &box) : box_(box) {}
  void operator()(const DesignStandard *s) override { box_.AddString(s->Type().c_str()); }

 private:
  TComboBox &box_;
};

// True for the standard whose Type() text equals the text.
class MatchStandard : public UnaryFunctor<const DesignStandard *, bool> {
 public:
  explicit MatchStandard(const std::string &text) : text_(text) {}
  bool operator()(const DesignStandard *s) override { return s->Type() == text_; }

 private:
  std::string text_;
};

// The standard the custom standard is based on, and the return to its
// values. Every page with a window shows the new values at once.
class CustomDesignStandard::UI::PrototypePage : public DesignStandard::UI::PropertyPage {
 public:
  explicit PrototypePage(CustomDesignStandard::UI *sheet);
  void SetupWindow() override;
  bool SaveData() override { return true; }
  void CBNSelChange();
  void BNClickedRevert();
  TComboBox *GetList() const { return list_; }

 private:
  CustomDesignStandard::UI *custom_;
  TComboBox *list_;
};
