// The "Preferences" sheet: the application settings kept below the
// application's registry key. Startup ("\Startup" "SplashScreen"),
// Manuals ("\Manuals" "UserManual", "ReferenceManual") and Advanced (the
// seven calculation settings of "\Advanced" that the earth-pressure
// analysis reads, advancedsettings.h). Values are written only by OK.
//
// RunPreferences is the Preferences command: it runs the sheet and, on OK,
// clears the results of every open document and notifies its views, as
// the Advanced values govern every calculation of every document.
#pragma once

#include <string>

#include "controls.h"
#include "propsheet.h"
#include "quantity.h"
#include "quantityedit.h"

class TDocManager;

class PreferencesDlg : public PropertyDialog {
 public:
  class PropertyPage;
  class StartupPage;
  class ManualsPage;
  class AdvancedPage;

  // si: the unit boxes of the Advanced page start in metres (true) or
  // feet (false).
  PreferencesDlg(TWindow *parent, bool si);
  ~PreferencesDlg() override;

  void SetupWindow() override;
  unsigned GetHelpTopic() const override { return 0; }

  bool UsesSIUnits() const { return si_; }
  StartupPage *Startup() const { return startup_; }
  ManualsPage *Manuals() const { return manuals_; }
  AdvancedPage *Advanced() const { return advanced_; }

  // "<application key><subkey>": the running application's key, or the
  // program's own when none runs.
  static std::string KeyName(const char *subkey);

 private:
  bool si_;
  StartupPage *startup_;
  ManualsPage *manuals_;
  AdvancedPage *advanced_;
};

class PreferencesDlg::PropertyPage : public ::PropertyPage {
 public:
  PropertyPage(PreferencesDlg *sheet, TResId resId);
  unsigned GetHelpTopic() const override { return 0; }
  PreferencesDlg &Sheet() const { return *sheet_; }

 protected:
  // Runs f; a TXOwl it throws is shown in a box owned by the page, and
  // the answer is false.
  template <class F>
  bool Guarded(F f);

 private:
  PreferencesDlg *sheet_;
};

class PreferencesDlg::StartupPage : public PreferencesDlg::PropertyPage {
 public:
  static constexpr int Resource = 571, SplashBox = 5711;
  explicit StartupPage(PreferencesDlg *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;

  TCheckBox *splash;
};

class PreferencesDlg::ManualsPage : public PreferencesDlg::PropertyPage {
 public:
  static constexpr int Resource = 573, UserEdit = 5731, UserBrowse = 5732, ReferenceEdit = 5733,
                       ReferenceBrowse = 5734;
  // The longest folder text kept.
  static constexpr int MaxText = 259;
  explicit ManualsPage(PreferencesDlg *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override {}
  // The folder browser over the sheet; the chosen folder replaces the
  // edit's text, a cancelled choice leaves it.
  void Browse(TEdit *edit);

  TEdit *user;
  TButton *userBrowse;
  TEdit *reference;
  TButton *referenceBrowse;
};

class PreferencesDlg::AdvancedPage : public PreferencesDlg::PropertyPage {
 public:
  using Length = Quantity<0, 1, 0, double>;
  using Number = Quantity<0, 0, 0, double>;
  static constexpr int Resource = 574, EarthPrEdit = 5741, EarthPrUnits = 5742, EquilibriumEdit = 5743,
                       StructFEdit = 5744, StructFUnits = 5745, SafetyToleranceEdit = 5746,
                       SafetyLimitEdit = 5747, LengthToleranceEdit = 5748, LengthLimitEdit = 5749;

  explicit AdvancedPage(PreferencesDlg *sheet);
  void SetupWindow() override;
  bool SaveData() override;
  void LoadDefaults() override;

  QuantityEdit<Length> *earthPr;
  QuantityEdit<Number> *equilibrium;
  QuantityEdit<Length> *structF;
  QuantityEdit<Length> *lengthTolerance;
  QuantityEdit<Length> *lengthLimit;
  QuantityEdit<Number> *safetyTolerance;
  QuantityEdit<Number> *safetyLimit;

 private:
  // Shows value v (AdvancedSettings::Value) in its edit.
  void Show(int v, double si);
  double Read(int v) const;
};

// The Preferences command: runs the sheet modally over parent (SI unit
// boxes) and, on OK, clears the results of every document of docs (when
// given) and notifies each document's views (data changed). Answers the
// sheet's result.
int RunPreferences(TWindow *parent, TDocManager *docs);
