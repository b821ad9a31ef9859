/*
 * Edits settings kept in the registry under the local-machine root, through a sheet of three
 * pages. Each page opens its own key, reads it in SetupWindow and writes it in SaveData, where
 * Guarded turns a TXOwl into a message and a refused save. The Advanced page takes its key, value
 * names, ranges and defaults from AdvancedSettings and walks the values by number. RunPreferences
 * runs the sheet and, after IDOK, makes the open documents drop results worked out with the
 * earlier settings.
 */
#include "preferences.h"

#include <memory>

#include "aboutdlg.h"
#include "advancedsettings.h"
#include "bastramodule.h"
#include "docmanager.h"
#include "gdi.h"
#include "numvalid.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "qvndoc.h"
#include "regvalue.h"
#include "uiconst.h"
#include "unitbuddy.h"

namespace {

TModule *Own() { return BastraModule::Instance(); }

constexpr unsigned kStartupTitle = 19300, kManualsTitle = 19302, kAdvancedTitle = 19303;
constexpr unsigned kBrowseTip = 19310, kBrowsePrompt = 19311;
constexpr unsigned kPreferencesCaption = 16;  // corelib's

const char *const kStartup = "\\Startup";
const char *const kManuals = "\\Manuals";
const char *const kSplash = "SplashScreen";
const char *const kUserManual = "UserManual";
const char *const kReferenceManual = "ReferenceManual";

// A tooltip of the program's string table for control id of a page.
void PageTip(::PropertyPage *page, int id, unsigned text) {
  // The handler supplies the text when the tip asks for it, and AddTool registers the control. The
  // text id is captured by value, as the handler runs after this function has returned.
  page->SetNotifyEx(TTN_NEEDTEXT, id,
                    [text](TNotify &n) { static_cast<TTooltipText &>(n).SetText(BastraString(text)); });
  page->AddTool(id);
}

void WriteText(const TRegKey &key, const char *name, const std::string &text) {
  // SetValue reports through its return code, so without this test a failed write would go
  // unnoticed.
  const long rc = key.SetValue(name, text);
  if (rc != ERROR_SUCCESS) ThrowRegistryWriteFailure(key, name, rc);
}

}  // namespace

// ---- The sheet ---------------------------------------------------------------

PreferencesDlg::PreferencesDlg(TWindow *parent, bool si)
    : PropertyDialog(parent, 15002, Own()), si_(si) {
  startup_ = new StartupPage(this);
  manuals_ = new ManualsPage(this);
  advanced_ = new AdvancedPage(this);
  Add(BastraString(kStartupTitle).c_str(), startup_, true);
  Add(BastraString(kManualsTitle).c_str(), manuals_, true);
  Add(BastraString(kAdvancedTitle).c_str(), advanced_, true);
}

PreferencesDlg::~PreferencesDlg() = default;

void PreferencesDlg::SetupWindow() {
  PropertyDialog::SetupWindow();
  // The caption comes from the library's string table, unlike the page titles, which BastraString
  // supplies.
  SetCaption(QVNDLL::Instance()->LoadString(kPreferencesCaption).c_str());
  const bool manyColours = ScreenCaps().Supports256Colours();
  SetPicture(new TBitmap(
      TBitmap::FromResource(*QVNDLL::Instance(), manyColours ? "bitmaps/1057.svg" : "bitmaps/1056.svg")));
}

std::string PreferencesDlg::KeyName(const char *subkey) {
  const QVNApplication *app = QVNApplication::Instance();
  const std::string base = app ? app->RegistryKey() : std::string("SOFTWARE\\Quorvane\\Bastra\\2.5");
  // The subkey must bring its own leading backslash: a base ending in "App" with "\Startup" gives
  // "App\Startup", and without the backslash the two names would run together.
  return base + subkey;
}

PreferencesDlg::PropertyPage::PropertyPage(PreferencesDlg *sheet, TResId resId)
    : ::PropertyPage(sheet, resId, Own()), sheet_(sheet) {}

// Only a TXOwl is caught; other exceptions pass through. What f did before it threw stays done.
// The body is defined in this file, so pages that call it belong here too.
template <class F>
bool PreferencesDlg::PropertyPage::Guarded(F f) {
  try {
    f();
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// ---- Startup -----------------------------------------------------------------

PreferencesDlg::StartupPage::StartupPage(PreferencesDlg *sheet)
    : PropertyPage(sheet, Resource), splash(new TCheckBox(this, SplashBox)) {}

void PreferencesDlg::StartupPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const TRegKey key(TRegRoot::LocalMachine, KeyName(kStartup), KEY_READ, TRegKey::CreateOK);
  // With no stored value the default, true, leaves the box checked.
  splash->SetCheck(RegValue<bool>(key, kSplash, true).Get() ? 1 : 0);
  PageTip(this, SplashBox, 19314);
}

bool PreferencesDlg::StartupPage::SaveData() {
  return Guarded([this] {
    // Full access is asked for only when saving, since writing under the local-machine root
    // commonly needs raised rights. The key is opened inside Guarded so that a TXOwl from opening
    // it is also shown and refuses the page.
    const TRegKey key(TRegRoot::LocalMachine, KeyName(kStartup), KEY_ALL_ACCESS, TRegKey::CreateOK);
    RegValue<bool>(key, kSplash, true).Set(splash->GetCheck() == 1);
  });
}

void PreferencesDlg::StartupPage::LoadDefaults() { splash->SetCheck(1); }

// ---- Manuals -----------------------------------------------------------------

PreferencesDlg::ManualsPage::ManualsPage(PreferencesDlg *sheet)
    : PropertyPage(sheet, Resource),
      user(new TEdit(this, UserEdit, MaxText + 1)),
      userBrowse(new TButton(this, UserBrowse)),
      reference(new TEdit(this, ReferenceEdit, MaxText + 1)),
      referenceBrowse(new TButton(this, ReferenceBrowse)) {
  // The browse buttons are offered: the folder browser is the easier way
  // to a folder than typing its path.
  SetNotify(UserBrowse, BN_CLICKED, [this] { Browse(user); });
  SetNotify(ReferenceBrowse, BN_CLICKED, [this] { Browse(reference); });
}

void PreferencesDlg::ManualsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const TRegKey key(TRegRoot::LocalMachine, KeyName(kManuals), KEY_READ, TRegKey::CreateOK);
  // A value not stored yet shows as empty text, and OK then stores that empty text.
  user->SetText(key.GetString(kUserManual).value_or(std::string()));
  reference->SetText(key.GetString(kReferenceManual).value_or(std::string()));
  PageTip(this, UserEdit, 19315);
  PageTip(this, UserBrowse, kBrowseTip);
  PageTip(this, ReferenceEdit, 19316);
  PageTip(this, ReferenceBrowse, kBrowseTip);
}

bool PreferencesDlg::ManualsPage::SaveData() {
  return Guarded([this] {
    const TRegKey key(TRegRoot::LocalMachine, KeyName(kManuals), KEY_ALL_ACCESS, TRegKey::CreateOK);
    // Holds the limit whichever way the text came into the edit, typed or set by Browse: of 300
    // characters the first 259 are kept, and a shorter or empty text passes whole. If the second
    // write fails, the first stays written.
    WriteText(key, kUserManual, user->GetText().substr(0, MaxText));
    WriteText(key, kReferenceManual, reference->GetText().substr(0, MaxText));
  });
}

void PreferencesDlg::ManualsPage::Browse(TEdit *edit) {
  ShellBrowser browser(&Sheet(), BastraString(kBrowsePrompt).c_str());
  if (browser.SelectFolder()) edit->SetText(browser.GetSelectedFolder());
}

// ---- Advanced ----------------------------------------------------------------

PreferencesDlg::AdvancedPage::AdvancedPage(PreferencesDlg *sheet)
    : PropertyPage(sheet, Resource),
      earthPr(new QuantityEdit<Length>(this, EarthPrEdit)),
      equilibrium(new QuantityEdit<Number>(this, EquilibriumEdit)),
      structF(new QuantityEdit<Length>(this, StructFEdit)),
      lengthTolerance(new QuantityEdit<Length>(this, LengthToleranceEdit)),
      lengthLimit(new QuantityEdit<Length>(this, LengthLimitEdit)),
      safetyTolerance(new QuantityEdit<Number>(this, SafetyToleranceEdit)),
      safetyLimit(new QuantityEdit<Number>(this, SafetyLimitEdit)) {
  // Only earthPr and structF get a unit box; the two length search edits are created without one.
  new UnitBuddy(this, EarthPrUnits, earthPr, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
  new UnitBuddy(this, StructFUnits, structF, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

// Show, Read and the choice of edit in SetupWindow must cover the same values. A value added to
// AdvancedSettings without a case here would not be shown.
void PreferencesDlg::AdvancedPage::Show(int v, double si) {
  switch (v) {
    case AdvancedSettings::EarthPrInterval: earthPr->SetNumber(Length(si)); break;
    case AdvancedSettings::EquilibriumTolerance: equilibrium->SetNumber(Number(si)); break;
    case AdvancedSettings::StructFInterval: structF->SetNumber(Length(si)); break;
    case AdvancedSettings::LengthSearchTolerance: lengthTolerance->SetNumber(Length(si)); break;
    case AdvancedSettings::LengthSearchLimit: lengthLimit->SetNumber(Length(si)); break;
    case AdvancedSettings::SafetyFactorSearchTolerance: safetyTolerance->SetNumber(Number(si)); break;
    case AdvancedSettings::SafetyFactorSearchLimit: safetyLimit->SetNumber(Number(si)); break;
    default: break;
  }
}

double PreferencesDlg::AdvancedPage::Read(int v) const {
  switch (v) {
    case AdvancedSettings::EarthPrInterval: return earthPr->GetNumber().Value();
    case AdvancedSettings::EquilibriumTolerance: return equilibrium->GetNumber().Value();
    case AdvancedSettings::StructFInterval: return structF->GetNumber().Value();
    case AdvancedSettings::LengthSearchTolerance: return lengthTolerance->GetNumber().Value();
    case AdvancedSettings::LengthSearchLimit: return lengthLimit->GetNumber().Value();
    case AdvancedSettings::SafetyFactorSearchTolerance: return safetyTolerance->GetNumber().Value();
    case AdvancedSettings::SafetyFactorSearchLimit: return safetyLimit->GetNumber().Value();
    // SaveData stores whatever comes back, so a value without a case above would be written as 0.
    default: return 0.0;
  }
}

void PreferencesDlg::AdvancedPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // What is shown is what the analysis uses: a stored value it would
  // refuse shows as the default it falls back on.
  const TRegKey key(TRegRoot::LocalMachine, AdvancedSettings::KeyName(), KEY_READ, TRegKey::CreateOK);
  for (int v = 0; v < AdvancedSettings::NumValues; ++v) {
    Show(v, AdvancedSettings::Read(key, static_cast<AdvancedSettings::Value>(v)));
    // The ranges the calculations hold stored values to. A range is
    // checked only when its maximum lies above its minimum: the largest
    // double stands for no bound above. A minimum refused itself is 0,
    // which the edit's zero rule refuses.
    const AdvancedSettings::Range r = AdvancedSettings::RangeOf(static_cast<AdvancedSettings::Value>(v));
    // Length and Number are separate types, so each branch builds its own kind of validator for
    // its own kind of edit.
    switch (v) {
      case AdvancedSettings::EarthPrInterval:
      case AdvancedSettings::StructFInterval:
      case AdvancedSettings::LengthSearchTolerance:
      case AdvancedSettings::LengthSearchLimit: {
        QuantityEdit<Length> *edit = v == AdvancedSettings::EarthPrInterval   ? earthPr
                                     : v == AdvancedSettings::StructFInterval ? structF
                                     : v == AdvancedSettings::LengthSearchTolerance ? lengthTolerance
                                                                                    : lengthLimit;
        // The fourth argument says whether zero is allowed, so the flag is turned round: a range
        // from 0 with minExcluded true passes false, and zero is refused.
        edit->SetValidator(new NumValidator<Length>(Length(r.min), Length(r.max), 0, !r.minExcluded, nullptr));
        break;
      }
      default: {
        // safetyLimit takes what the tests leave over. A new plain number needs a test of its own,
        // or its range would land on that edit.
        QuantityEdit<Number> *edit = v == AdvancedSettings::EquilibriumTolerance          ? equilibrium
                                     : v == AdvancedSettings::SafetyFactorSearchTolerance ? safetyTolerance
                                                                                          : safetyLimit;
        edit->SetValidator(new NumValidator<Number>(Number(r.min), Number(r.max), 0, !r.minExcluded, nullptr));
        break;
      }
    }
  }
  PageTip(this, EarthPrEdit, 19317);
  PageTip(this, EquilibriumEdit, 19318);
  PageTip(this, StructFEdit, 19319);
  PageTip(this, LengthToleranceEdit, 19320);
  PageTip(this, LengthLimitEdit, 19321);
  PageTip(this, SafetyToleranceEdit, 19322);
  PageTip(this, SafetyLimitEdit, 19323);
}

bool PreferencesDlg::AdvancedPage::SaveData() {
  return Guarded([this] {
    const TRegKey key(TRegRoot::LocalMachine, AdvancedSettings::KeyName(), KEY_ALL_ACCESS, TRegKey::CreateOK);
    // The values are written one by one: if the fourth write throws, the first three stay stored
    // and the page still answers false.
    for (int v = 0; v < AdvancedSettings::NumValues; ++v) {
      const auto value = static_cast<AdvancedSettings::Value>(v);
      // The loop number picks the name, the default and the edit, so the names must stand in the
      // order of the AdvancedSettings values.
      RegValue<double>(key, AdvancedSettings::names[v], AdvancedSettings::DefaultOf(value)).Set(Read(v));
    }
  });
}

void PreferencesDlg::AdvancedPage::LoadDefaults() {
  // The answer is dropped, as there is no save to refuse here. A TXOwl ends the loop with a
  // message, and the edits not yet reached keep their numbers.
  Guarded([this] {
    for (int v = 0; v < AdvancedSettings::NumValues; ++v)
      Show(v, AdvancedSettings::DefaultOf(static_cast<AdvancedSettings::Value>(v)));
  });
}

// ---- The command -------------------------------------------------------------

int RunPreferences(TWindow *parent, TDocManager *docs) {
  int result;
  {
    PreferencesDlg sheet(parent, true);
    result = sheet.Execute();
  }
  // The settings are not compared with the earlier ones, so OK clears the results even when
  // nothing was changed.
  if (result == IDOK && docs) {
    // The loop walks a copy of the list, so a view that changes the manager's list while answering
    // does not disturb it. The copy holds bare pointers and keeps no document alive.
    for (TDocument *d : std::list<TDocument *>(docs->GetDocuments())) {
      if (auto *doc = dynamic_cast<QVNDocument *>(d)) {
        // The results go before the views are told, so that a view redrawing on the notice finds
        // no old ones.
        doc->ClearResults();
        doc->NotifyViews(vnDataChanged);
      }
    }
  }
  return result;
}
