/*
 * Builds the property sheets that edit water tables and carries values between a table and its
 * edits. CreateUI makes the sheet for a kind, and SetupMiddlePages adds its pages in tab order.
 * Each page fills its edits and sets their ranges in SetupWindow, and SaveData passes the numbers
 * to the table's setters, showing a refusal in a message box. LoadDefaults fills the edits from a
 * changed clone and leaves the table alone until a save. The pages of a sheet work on one table by
 * reference, so what one page saves is what another reads next.
 */
#include "waterui.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "exceptions.h"
#include "numvalid.h"
#include "uiconst.h"
#include "unitbuddy.h"
#include "waterdll.h"

namespace {

using Length = WaterTable::Length;
using Pressure = WaterTable::Pressure;
using UnitWeight = WaterTable::UnitWeight;

// Text numbers, looked up through WaterString or handed to a validator. The three titles equal the
// page numbers below, but texts and dialogs are numbered separately, so changing one does not
// change the other.
enum : unsigned {
  kDepthTip = 200,
  kGradientTip = 201,
  kAmbientTip = 202,
  kConnectedTip = 203,
  kPositiveGradientMsg = 709,
  kNegativeGradientMsg = 710,
  kPropertiesTitle = 1008,
  kConnectivityTitle = 1018,
  kTidesTitle = 1019,
};

// Dialog and control numbers, which must agree with the dialog templates. The tide edits are three
// apart because the unit chooser of each is found at its number plus 2.
enum : int {
  kSheet = 1000,
  kPropertiesPage = 1008,
  kConnectivityPage = 1018,
  kTidesPage = 1019,
  kDepth = 5020,
  kDepthUnits = 5022,
  kGradient = 620,
  kGradientUnits = 622,
  kConnected = 830,
  kAmbient = 840,
  kAmbientLabel = 841,
  kAmbientUnits = 842,
  kSpringHigh = 900,
  kNeapHigh = 903,
  kNeapLow = 906,
  kSpringLow = 909,
};

// The pages pass this module so that their dialog templates are looked up in the water library and
// not in the main program.
TModule *Module() { return WaterTableDLL::Instance(); }

// A tooltip text of waterlib for a control of the page.
void Tip(PropertyPage *page, int id, unsigned text) {
  // The text is fetched when the tooltip asks for it, long after this function has returned, so
  // the lambda must hold the number by value. The control also needs AddTool in SetupWindow before
  // its tip can appear.
  page->SetNotifyEx(TTN_NEEDTEXT, id,
                    [text](TNotify &n) { static_cast<TTooltipText &>(n).SetText(WaterString(text)); });
}

// Gives a copy of the table, of the same kind, with the saved defaults loaded over it. The caller
// owns the copy. Working on a clone keeps the edited table as it is while the defaults are only
// being shown.
WaterTable *DefaultCloneOf(const WaterTable &table) {
  std::unique_ptr<EngineeringObject> clone(table.Clone());
  clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
  // Ownership is let go only after LoadDefaults has returned; if that throws, the clone is still
  // freed.
  return dynamic_cast<WaterTable *>(clone.release());
}

// Stands for an open end of a range in the validators below.
const double kInf = HUGE_VAL;

}  // namespace

// ------------------------------------------------------------ sheets

WaterTable::UI::UI(WaterTable &table, const Params &params, TWindow *parent)
    : EngineeringObject::UI(table, params, parent, kSheet, Module()), table_(table) {}

// Takes the page as an argument so that a derived sheet can supply its own kind of properties page
// and still have it kept and titled here.
void WaterTable::UI::AddPropertiesPage(PropertiesPage *page) {
  properties_ = page;
  Add(WaterString(kPropertiesTitle).c_str(), page, true);
}

void WaterTable::UI::SetupMiddlePages() { AddPropertiesPage(new PropertiesPage(this)); }

// The same table is held a second time under its derived type, which lets the pages call the
// ground water setters without a cast.
GroundWaterTable::UI::UI(GroundWaterTable &table, const Params &params, TWindow *parent)
    : WaterTable::UI(table, params, parent), ground_(table) {}

void GroundWaterTable::UI::AddConnectivityPage() {
  connectivity_ = new ConnectivityPage(this);
  Add(WaterString(kConnectivityTitle).c_str(), connectivity_, true);
}

// Pages are added in tab order: properties first, then connectivity.
void GroundWaterTable::UI::SetupMiddlePages() {
  WaterTable::UI::SetupMiddlePages();
  AddConnectivityPage();
}

HydrodynamicWaterTable::UI::UI(HydrodynamicWaterTable &table, const Params &params, TWindow *parent)
    : GroundWaterTable::UI(table, params, parent), hydro_(table) {}

// Does not call the inherited version, which would add the page with the greyed gradient. Inside
// this class PropertiesPage names the nested page that lets the gradient be edited.
void HydrodynamicWaterTable::UI::SetupMiddlePages() {
  AddPropertiesPage(new PropertiesPage(this));
  AddConnectivityPage();
}

InvertedWaterTable::UI::UI(InvertedWaterTable &table, const Params &params, TWindow *parent)
    : GroundWaterTable::UI(table, params, parent), inverted_(table) {}

// As for the hydrodynamic sheet, the page is this class's own, here with the range for negative
// gradients.
void InvertedWaterTable::UI::SetupMiddlePages() {
  AddPropertiesPage(new PropertiesPage(this));
  AddConnectivityPage();
}

TidalWaterTable::UI::UI(TidalWaterTable &table, const Params &params, TWindow *parent)
    : WaterTable::UI(table, params, parent), tidal_(table) {}

// The tides follow the properties page, which sets the mean level they are measured against.
void TidalWaterTable::UI::SetupMiddlePages() {
  WaterTable::UI::SetupMiddlePages();
  tides_ = new TidesPage(this);
  Add(WaterString(kTidesTitle).c_str(), tides_, true);
}

EngineeringObject::Sheet *WaterTable::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                               bool si, TWindow *parent) {
  return new WaterTable::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *GroundWaterTable::CreateUI(const Length &datum,
                                                     const std::list<EngineeringObject *> &objects, bool si,
                                                     TWindow *parent) {
  return new GroundWaterTable::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// Needs its own version: the ground water sheet would show the gradient but not let it be edited.
EngineeringObject::Sheet *HydrodynamicWaterTable::CreateUI(const Length &datum,
                                                           const std::list<EngineeringObject *> &objects, bool si,
                                                           TWindow *parent) {
  return new HydrodynamicWaterTable::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *InvertedWaterTable::CreateUI(const Length &datum,
                                                       const std::list<EngineeringObject *> &objects, bool si,
                                                       TWindow *parent) {
  return new InvertedWaterTable::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *TidalWaterTable::CreateUI(const Length &datum,
                                                    const std::list<EngineeringObject *> &objects, bool si,
                                                    TWindow *parent) {
  return new TidalWaterTable::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// ------------------------------------------------------------ properties

WaterTable::UI::PropertiesPage::PropertiesPage(WaterTable::UI *sheet)
    : PropertyPage(sheet, kPropertiesPage, Module()),
      gradient_(new QuantityEdit<UnitWeight>(this, kGradient)),
      sheet_(sheet),
      depth_(new DepthEdit(this, kDepth, sheet->GetDatum())) {
  const bool si = sheet->UsesSIUnits();
  // The choosers are not kept in members; as child windows they belong to the page, which destroys
  // them.
  new UnitBuddy(this, kGradientUnits, gradient_, new QuantityUIHelper<UnitWeight>(si));
  new UnitBuddy(this, kDepthUnits, depth_, new QuantityUIHelper<Length>(si));
  Tip(this, kDepth, kDepthTip);
  Tip(this, kGradient, kGradientTip);
}

WaterTable *WaterTable::UI::PropertiesPage::DefaultClone() const { return DefaultCloneOf(sheet_->GetWaterTable()); }

// The base class goes first because it creates the controls that the lines below fill, limit and
// disable.
void WaterTable::UI::PropertiesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const WaterTable &t = sheet_->GetWaterTable();
  depth_->SetNumber(t.Depth());
  // Any number: the depth's rules are the setter's.
  depth_->SetValidator(new NumValidator<Length>(Length(-kInf), Length(kInf), 0, true, nullptr));
  AddTool(kDepth);
  DisableGradient();
  // For a kind that derives its gradient this is a display only: a density of 1050 gives 1050 x
  // 9.80665 = 10 296.98 N/m^3, shown as 10.297 in kPa/m.
  gradient_->SetNumber(t.PressureGradient());
  AddTool(kGradient);
}

// Greys the edit alone, so the unit chooser beside it still converts the figure.
void WaterTable::UI::PropertiesPage::DisableGradient() { gradient_->EnableWindow(false); }

// The setter has the last word on the depth. A refusal is shown and reported as false; the
// gradient is not written, as it cannot be typed on this page.
bool WaterTable::UI::PropertiesPage::SaveData() {
  try {
    sheet_->GetWaterTable().Depth(depth_->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void WaterTable::UI::PropertiesPage::LoadDefaults() {
  try {
    std::unique_ptr<WaterTable> clone(DefaultClone());
    // Only the edit changes; the table gets this depth when SaveData runs.
    depth_->SetNumber(clone->Depth());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

HydrodynamicWaterTable::UI::PropertiesPage::PropertiesPage(HydrodynamicWaterTable::UI *sheet)
    : WaterTable::UI::PropertiesPage(sheet), hydro_(sheet) {}

// Must enable the gradient after the base call, which greys it; in the other order it would stay
// grey.
void HydrodynamicWaterTable::UI::PropertiesPage::SetupWindow() {
  WaterTable::UI::PropertiesPage::SetupWindow();
  gradient_->EnableWindow(true);
  // The false excludes the ends of the range, so 0 is refused with the message given here, while
  // any finite positive number passes.
  gradient_->SetValidator(
      new NumValidator<UnitWeight>(UnitWeight(0.0), UnitWeight(kInf), kPositiveGradientMsg, false, nullptr));
}

// The gradient is offered even when the depth was refused. One save can therefore show two boxes,
// and it can store a good gradient and still return false.
bool HydrodynamicWaterTable::UI::PropertiesPage::SaveData() {
  bool ok = WaterTable::UI::PropertiesPage::SaveData();
  try {
    hydro_->GetHydrodynamic().Gradient(gradient_->GetNumber());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    ok = false;
  }
  return ok;
}

void HydrodynamicWaterTable::UI::PropertiesPage::LoadDefaults() {
  WaterTable::UI::PropertiesPage::LoadDefaults();
  try {
    // A second clone, loaded apart from the one the base call used for the depth, so trouble with
    // one value does not keep the other from being tried.
    std::unique_ptr<WaterTable> clone(DefaultClone());
    gradient_->SetNumber(clone->PressureGradient());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

InvertedWaterTable::UI::PropertiesPage::PropertiesPage(InvertedWaterTable::UI *sheet)
    : WaterTable::UI::PropertiesPage(sheet), inverted_(sheet) {}

// The mirror image of the hydrodynamic page: the range ends at 0 and excludes it, so -7.5 passes
// while 0 and 7.5 are refused.
void InvertedWaterTable::UI::PropertiesPage::SetupWindow() {
  WaterTable::UI::PropertiesPage::SetupWindow();
  gradient_->EnableWindow(true);
  gradient_->SetValidator(
      new NumValidator<UnitWeight>(UnitWeight(-kInf), UnitWeight(0.0), kNegativeGradientMsg, false, nullptr));
}

// Both values are tried, and the result is true only if the table took both.
bool InvertedWaterTable::UI::PropertiesPage::SaveData() {
  bool ok = WaterTable::UI::PropertiesPage::SaveData();
  try {
    inverted_->GetInverted().Gradient(gradient_->GetNumber());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    ok = false;
  }
  return ok;
}

void InvertedWaterTable::UI::PropertiesPage::LoadDefaults() {
  WaterTable::UI::PropertiesPage::LoadDefaults();
  try {
    std::unique_ptr<WaterTable> clone(DefaultClone());
    // The gradient keeps its minus sign in the edit, as the range and the setter expect.
    gradient_->SetNumber(clone->PressureGradient());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ------------------------------------------------------------ connectivity

GroundWaterTable::UI::ConnectivityPage::ConnectivityPage(GroundWaterTable::UI *sheet)
    : PropertyPage(sheet, kConnectivityPage, Module()),
      sheet_(sheet),
      ambient_(new QuantityEdit<Pressure>(this, kAmbient)),
      ambientLabel_(new TStatic(this, kAmbientLabel)),
      ambientUnits_(nullptr),
      connected_(new TCheckBox(this, kConnected)) {
  // Kept in a member, unlike the choosers of the other pages, because it is greyed together with
  // the edit and the label.
  ambientUnits_ = new UnitBuddy(this, kAmbientUnits, ambient_, new QuantityUIHelper<Pressure>(sheet->UsesSIUnits()));
  SetNotify(kConnected, BN_CLICKED, [this] { BNClickedConnected(); });
  Tip(this, kAmbient, kAmbientTip);
  Tip(this, kConnected, kConnectedTip);
}

void GroundWaterTable::UI::ConnectivityPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const GroundWaterTable &t = sheet_->GetGroundWaterTable();
  ambient_->SetNumber(t.AmbientPressure());
  ambient_->SetValidator(new NumValidator<Pressure>(Pressure(0.0), Pressure(kInf), 0, true, nullptr));
  AddTool(kAmbient);
  // The box must be set before ShowAmbient, which decides from the box and not from the table. For
  // a connected table that call then replaces the stored pressure in the edit with 0.
  connected_->SetCheck(t.IsConnected() ? 1 : 0);
  AddTool(kConnected);
  ShowAmbient(t.AmbientPressure());
}

// Brings the three pressure controls in line with the box. With 2500 Pa passed in, a checked box
// shows 0 and greys them, and a cleared one shows 2.5 kPa and enables them.
void GroundWaterTable::UI::ConnectivityPage::ShowAmbient(const Pressure &shown) {
  const bool connected = connected_->GetCheck() == 1;
  // The casts give the list one element type, without which the loop would not compile. Controls
  // that have no window yet are passed over.
  for (TWindow *w : {static_cast<TWindow *>(ambient_), static_cast<TWindow *>(ambientLabel_),
                     static_cast<TWindow *>(ambientUnits_)})
    if (w->IsWindow()) w->EnableWindow(!connected);
  ambient_->SetNumber(connected ? Pressure(0.0) : shown);
}

// Checking the box greys the pressure and shows 0; clearing it enables
// the pressure again and leaves what it shows (0 unless typed over), which
// OK then stores.
void GroundWaterTable::UI::ConnectivityPage::BNClickedConnected() {
  const bool connected = connected_->GetCheck() == 1;
  // The same greying as in ShowAmbient, which is not called because it would also write a number
  // into the edit when the box is cleared.
  for (TWindow *w : {static_cast<TWindow *>(ambient_), static_cast<TWindow *>(ambientLabel_),
                     static_cast<TWindow *>(ambientUnits_)})
    if (w->IsWindow()) w->EnableWindow(!connected);
  if (connected) ambient_->SetNumber(Pressure(0.0));
}

// A connected table keeps its stored pressure. A pressure the table
// refuses is shown and left out; the sheet still closes.
bool GroundWaterTable::UI::ConnectivityPage::SaveData() {
  GroundWaterTable &t = sheet_->GetGroundWaterTable();
  try {
    if (connected_->GetCheck() == 1) {
      t.IsConnected(true);
    } else {
      // Unconnected comes first, so a refused pressure does not undo it: with 2500 Pa stored and
      // -5 kPa typed, the table ends unconnected and still at 2500 Pa.
      t.IsConnected(false);
      t.AmbientPressure(ambient_->GetNumber());
    }
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  return true;
}

void GroundWaterTable::UI::ConnectivityPage::LoadDefaults() {
  try {
    std::unique_ptr<WaterTable> clone(DefaultCloneOf(sheet_->GetGroundWaterTable()));
    // The clone has the kind of the sheet's table, so the cast holds. A mismatch would throw
    // std::bad_cast, which the handler below does not catch.
    const auto &g = dynamic_cast<const GroundWaterTable &>(*clone);
    // Set before ShowAmbient, for the same reason as in SetupWindow.
    connected_->SetCheck(g.IsConnected() ? 1 : 0);
    ShowAmbient(g.AmbientPressure());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ------------------------------------------------------------ tides

TidalWaterTable::UI::TidesPage::TidesPage(TidalWaterTable::UI *sheet)
    : PropertyPage(sheet, kTidesPage, Module()),
      sheet_(sheet),
      springHigh_(new DepthEdit(this, kSpringHigh, sheet->GetDatum())),
      neapHigh_(new DepthEdit(this, kNeapHigh, sheet->GetDatum())),
      neapLow_(new DepthEdit(this, kNeapLow, sheet->GetDatum())),
      springLow_(new DepthEdit(this, kSpringLow, sheet->GetDatum())) {
  const bool si = sheet->UsesSIUnits();
  // Edit and chooser are paired by number: 900 with 902, 903 with 905, 906 with 908 and 909 with
  // 911.
  for (DepthEdit *e : {springHigh_, neapHigh_, neapLow_, springLow_})
    new UnitBuddy(this, e->GetId() + 2, e, new QuantityUIHelper<Length>(si));
  // Each tide limits its neighbours, so typing in one edit moves a limit of another.
  SetNotify(kSpringHigh, EN_CHANGE, [this] { ENChangeSpringHigh(); });
  SetNotify(kNeapHigh, EN_CHANGE, [this] { ENChangeNeapHigh(); });
  SetNotify(kNeapLow, EN_CHANGE, [this] { ENChangeNeapLow(); });
  SetNotify(kSpringLow, EN_CHANGE, [this] { ENChangeSpringLow(); });
}

// Gives the edit a new range whose ends are allowed, so two tides may be equal. An edit without a
// window is left as it is.
void TidalWaterTable::UI::TidesPage::Range(DepthEdit *edit, const Length &min, const Length &max) {
  if (edit->IsWindow()) edit->SetValidator(new NumValidator<Length>(min, max, 0, true, nullptr));
}

// Setting an edit's text in Windows sends EN_CHANGE, so the neap ranges may be worked out from a
// half-filled page between these calls. SetupWindow and PageSelected therefore set the ranges
// after this returns.
void TidalWaterTable::UI::TidesPage::Show(const Length &springHigh, const Length &neapHigh, const Length &neapLow,
                                          const Length &springLow) {
  springHigh_->SetNumber(springHigh);
  neapHigh_->SetNumber(neapHigh);
  neapLow_->SetNumber(neapLow);
  springLow_->SetNumber(springLow);
}

// Shows the stored levels unchanged. Levels are depths, so they grow downwards from spring high to
// spring low. With a mean of 2 and tides of 1, 1.5, 2.5 and 3, spring high may go down to 1.5,
// neap high from 1 to 2.5, neap low from 1.5 to 3, and spring low from 2.5 on.
void TidalWaterTable::UI::TidesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const TidalWaterTable &t = sheet_->GetTidal();
  const Length sh = t.SpringTide().High(), nh = t.NeapTide().High();
  const Length nl = t.NeapTide().Low(), sl = t.SpringTide().Low(), mean = t.Depth();
  Show(sh, nh, nl, sl);
  Range(springHigh_, Length(-kInf), std::min(nh, mean));
  Range(neapHigh_, sh, nl);
  Range(neapLow_, nh, sl);
  Range(springLow_, std::max(nl, mean), Length(kInf));
}

// Reads the table again on each visit, since the mean may have been changed on the properties
// page. Spring tides on the wrong side of the mean are shown at the mean, and neap tides in the
// wrong order are swapped. Only the edits change here; the table follows in SaveData.
void TidalWaterTable::UI::TidesPage::PageSelected() {
  const TidalWaterTable &t = sheet_->GetTidal();
  const Length sh = t.SpringTide().High(), nh = t.NeapTide().High();
  const Length nl = t.NeapTide().Low(), sl = t.SpringTide().Low(), mean = t.Depth();
  Show(std::min(sh, mean), std::min(nh, nl), std::max(nh, nl), std::max(sl, mean));
  // From here on the limits come from the numbers shown, which may differ from the stored ones.
  Range(springHigh_, Length(-kInf), neapHigh_->GetNumber());
  RangeNeapHigh();
  RangeNeapLow();
  Range(springLow_, neapLow_->GetNumber(), Length(kInf));
}

// Neap high lies between the spring high above it and the neap low below it, both as now shown.
void TidalWaterTable::UI::TidesPage::RangeNeapHigh() {
  Range(neapHigh_, springHigh_->GetNumber(), neapLow_->GetNumber());
}

void TidalWaterTable::UI::TidesPage::RangeNeapLow() {
  Range(neapLow_, neapHigh_->GetNumber(), springLow_->GetNumber());
}

// Spring high and neap low are the two limits of neap high, while neap high and spring low are
// those of neap low, so each handler renews the one range its edit bounds. The spring ranges are
// not renewed while typing.
void TidalWaterTable::UI::TidesPage::ENChangeSpringHigh() { RangeNeapHigh(); }
void TidalWaterTable::UI::TidesPage::ENChangeNeapHigh() { RangeNeapLow(); }
void TidalWaterTable::UI::TidesPage::ENChangeNeapLow() { RangeNeapHigh(); }
void TidalWaterTable::UI::TidesPage::ENChangeSpringLow() { RangeNeapLow(); }

// Leaving the tab already writes the tides to the sheet's table. The base check runs first and its
// failure skips the save; false from either keeps the tab.
bool TidalWaterTable::UI::TidesPage::BeforeLeaving() { return PropertyPage::BeforeLeaving() && SaveData(); }

// The four levels go in together because the table checks their order as a set. Starting from all
// zeros, a neap high of -1 alone is refused, but -1.5, -1, 1, 1.5 is taken.
bool TidalWaterTable::UI::TidesPage::SaveData() {
  try {
    sheet_->GetTidal().SetTides(springHigh_->GetNumber(), neapHigh_->GetNumber(), neapLow_->GetNumber(),
                                springLow_->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void TidalWaterTable::UI::TidesPage::LoadDefaults() {
  try {
    std::unique_ptr<WaterTable> clone(DefaultCloneOf(sheet_->GetTidal()));
    const auto &t = dynamic_cast<const TidalWaterTable &>(*clone);
    // The default levels are shown as saved, without the fitting to the mean that PageSelected
    // does.
    Show(t.SpringTide().High(), t.NeapTide().High(), t.NeapTide().Low(), t.SpringTide().Low());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
