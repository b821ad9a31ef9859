/*
 * Builds the property sheets in which surcharges are edited. CreateUI makes the sheet for a kind,
 * and the sheet's SetupMiddlePages adds the pages that kind needs. The pages defined here fill
 * their controls from the sheet's surcharge in SetupWindow and write them back in SaveData. Their
 * LoadDefaults shows the values of a temporary clone instead, so defaults reach the surcharge only
 * with SaveData. The node interval is a static of FiniteSurcharge, not part of one surcharge, so
 * code that loads defaults has to put it back.
 */
#include "surchargeui.h"

#include <cmath>
#include <map>
#include <memory>
#include <string>

#include "exceptions.h"
#include "qvndll.h"
#include "surchargedll.h"
#include "uiconst.h"
#include "unitbuddy.h"

using surch::Force;
using surch::Length;
using surch::LineForce;
using surch::Pressure;
using surch::Ratio;

namespace {

// Message ids of surchargelib's validators.
enum : unsigned { MagnitudeMsg = 722, WidthMsg = 723, ReflectionMsg = 725, IntervalMsg = 726 };
// Page titles.
enum : unsigned { LoadingTitle = 1002, DimensionsTitle = 1005, MethodsTitle = 1006 };

// Shows and enables, or hides and disables, the controls of a page.
void ShowRow(TDialog &page, std::initializer_list<int> ids, bool show) {
  for (int id : ids) {
    // A control may have a window object of the class library or exist only as a widget of the
    // dialog. The object is tried first, then the widget; an id that has neither is skipped.
    if (TWindow *c = page.ChildWithId(id)) {
      c->EnableWindow(show);
      c->ShowWindow(show ? SW_SHOW : SW_HIDE);
    } else if (QWidget *w = page.GetDlgItem(id)) {
      w->setEnabled(show);
      w->setVisible(show);
    }
  }
}

// Runs the body; an exception of the class library's family is shown in
// the page's message box and answers false.
template <class F>
bool Guarded(PropertyPage &page, F body) {
  // Only TXOwl is caught, so other exceptions, such as std::bad_cast from a reference cast, go on
  // to the caller. Whatever the body did before the throw stays done.
  try {
    return body();
  } catch (const TXOwl &e) {
    page.MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// Puts the class-wide node interval back when it goes out of scope.
class IntervalKeeper {
 public:
  IntervalKeeper() : held_(FiniteSurcharge::interval) {}
  // Runs on a throw as well, so a failed load of defaults cannot leave its interval behind. It
  // writes the static directly rather than through the Interval setter.
  ~IntervalKeeper() { FiniteSurcharge::interval = held_; }
  // A copy would write the held value back a second time when its own scope ends, perhaps over a
  // newer interval.
  IntervalKeeper(const IntervalKeeper &) = delete;
  IntervalKeeper &operator=(const IntervalKeeper &) = delete;

 private:
  Length held_;
};

// Upper limit for length validators: infinity, which no finite entry exceeds.
const Length kNoMax(HUGE_VAL);

// The core's Duration page, whose Defaults loads a finite surcharge's
// defaults into a clone: the node interval is put back afterwards.
class SurchargeDurationPage : public Action::UI::DurationPage {
 public:
  using Action::UI::DurationPage::DurationPage;
  void LoadDefaults() override {
    IntervalKeeper keep;
    Action::UI::DurationPage::LoadDefaults();
  }
};

}  // namespace

// ---- CreateUI of the kinds

EngineeringObject::Sheet *UniformSurcharge::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                     bool si, TWindow *parent) {
  // The sheet gets the surcharge itself, and the pages write to it through the sheet, so the
  // surcharge must outlive the sheet.
  return new UniformSurcharge::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *LineSurcharge::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  return new LineSurcharge::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *StripSurcharge::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                   bool si, TWindow *parent) {
  return new StripSurcharge::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *PointSurcharge::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                   bool si, TWindow *parent) {
  return new PointSurcharge::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *AreaSurcharge::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  return new AreaSurcharge::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// ---- the sheets

Surcharge::UI::UI(Surcharge &surcharge, const Params &params, TWindow *parent)
    : Action::UI(surcharge, params, parent, 1000, SurchargeDLL::Instance()), surcharge_(surcharge) {}

Surcharge::UI::~UI() = default;

// Overrides call this at the point where the Duration page belongs among their own pages, since
// pages are added in the order of the calls.
void Surcharge::UI::SetupMiddlePages() {
  Add(QVNDLL::Instance()->LoadString(131).c_str(), new SurchargeDurationPage(this), true);
}

std::string Surcharge::UI::Title(unsigned id) { return SurchargeString(id); }

// Loading defaults overwrites the class-wide interval as well as the clone. With an interval of
// 0.5 in use and 0.25 in the defaults, registryInterval receives 0.25 and the static is 0.5 again
// on return. The caller owns the clone; a null registryInterval means the interval is not wanted.
std::unique_ptr<Surcharge> Surcharge::UI::DefaultsClone(Length *registryInterval) const {
  std::unique_ptr<Surcharge> clone(dynamic_cast<Surcharge *>(surcharge_.Clone()));
  IntervalKeeper keep;
  clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
  // Must be read while the keeper is alive; after the return the static holds the old value again.
  if (registryInterval) *registryInterval = FiniteSurcharge::interval;
  return clone;
}

UniformSurcharge::UI::UI(UniformSurcharge &surcharge, const Params &params, TWindow *parent)
    : Surcharge::UI(surcharge, params, parent), uniform_(surcharge) {}

UniformSurcharge::UI::~UI() = default;

void UniformSurcharge::UI::SetupMiddlePages() {
  Add(Title(LoadingTitle).c_str(), new LoadingPage(this), true);
  Surcharge::UI::SetupMiddlePages();
}

FiniteSurcharge::UI::UI(FiniteSurcharge &surcharge, const Params &params, TWindow *parent)
    : Surcharge::UI(surcharge, params, parent), finite_(surcharge) {}

FiniteSurcharge::UI::~UI() = default;

// Line, strip, point and area sheets add Loading and Dimensions before calling this, which gives
// the order Loading, Dimensions, Duration, Methods.
void FiniteSurcharge::UI::SetupMiddlePages() {
  Surcharge::UI::SetupMiddlePages();
  Add(Title(MethodsTitle).c_str(), new MethodPage(this), true);
}

LineSurcharge::UI::UI(LineSurcharge &surcharge, const Params &params, TWindow *parent)
    : FiniteSurcharge::UI(surcharge, params, parent) {}

void LineSurcharge::UI::SetupMiddlePages() {
  Add(Title(LoadingTitle).c_str(), new LoadingPage(this), true);
  Add(Title(DimensionsTitle).c_str(), new DimensionsPage(this), true);
  FiniteSurcharge::UI::SetupMiddlePages();
}

StripSurcharge::UI::UI(StripSurcharge &surcharge, const Params &params, TWindow *parent)
    : FiniteSurcharge::UI(surcharge, params, parent) {}

void StripSurcharge::UI::SetupMiddlePages() {
  Add(Title(LoadingTitle).c_str(), new LoadingPage(this), true);
  Add(Title(DimensionsTitle).c_str(), new DimensionsPage(this), true);
  FiniteSurcharge::UI::SetupMiddlePages();
}

PointSurcharge::UI::UI(PointSurcharge &surcharge, const Params &params, TWindow *parent)
    : FiniteSurcharge::UI(surcharge, params, parent) {}

void PointSurcharge::UI::SetupMiddlePages() {
  Add(Title(LoadingTitle).c_str(), new LoadingPage(this), true);
  Add(Title(DimensionsTitle).c_str(), new DimensionsPage(this), true);
  FiniteSurcharge::UI::SetupMiddlePages();
}

AreaSurcharge::UI::UI(AreaSurcharge &surcharge, const Params &params, TWindow *parent)
    : FiniteSurcharge::UI(surcharge, params, parent) {}

void AreaSurcharge::UI::SetupMiddlePages() {
  Add(Title(LoadingTitle).c_str(), new LoadingPage(this), true);
  Add(Title(DimensionsTitle).c_str(), new DimensionsPage(this), true);
  FiniteSurcharge::UI::SetupMiddlePages();
}

// ---- Loading

Surcharge::UI::LoadingPage::LoadingPage(Surcharge::UI *sheet)
    : PropertyPage(sheet, 1002, SurchargeDLL::Instance()),
      sheet_(sheet),
      depth_(new DepthEdit(this, 5020, sheet->GetDatum())) {
  new UnitBuddy(this, 5022, depth_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

Surcharge::UI::LoadingPage::~LoadingPage() = default;

void Surcharge::UI::LoadingPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // The kinds share dialog 1002. The load type row is hidden here for all of them, and the uniform
  // page shows it again after this method has run.
  ShowRow(*this, {220, 221}, false);
  if (!HasMagnitude()) ShowRow(*this, {5060, 5061, 5062}, false);
  depth_->SetNumber(sheet_->GetSurcharge().Depth());
  // Message 0 and true go together here: a depth of 0 is accepted, unlike a magnitude or a width,
  // whose validators pass false and a message id.
  depth_->SetValidator(new NumValidator<Length>(Length(0.0), kNoMax, 0, true, nullptr));
}

bool Surcharge::UI::LoadingPage::SaveData() {
  return Guarded(*this, [&] {
    sheet_->GetSurcharge().Depth(depth_->GetNumber());
    return true;
  });
}

void Surcharge::UI::LoadingPage::LoadDefaults() {
  Guarded(*this, [&] {
    // The clone is a temporary that lives to the end of this statement, long enough for its depth
    // to be read. If loading fails, the edit keeps its number.
    depth_->SetNumber(sheet_->DefaultsClone()->Depth());
    return true;
  });
}

// The uniform surcharge's Loading page.

UniformSurcharge::UI::LoadingPage::RepresentationBox::RepresentationBox(TWindow *parent, int id)
    : TComboBox(parent, id, SurchargeDLL::Instance()) {}

void UniformSurcharge::UI::LoadingPage::RepresentationBox::SetupWindow() {
  TComboBox::SetupWindow();
  Fill();
}

void UniformSurcharge::UI::LoadingPage::RepresentationBox::Fill() {
  // Both the box's and the page's SetupWindow call this. A list of eight entries counts as filled
  // and is left alone, with its selection; without a window there is nothing to fill yet.
  if (!IsWindow() || GetCount() == 8) return;
  ClearList();
  // The custom text has the id after the last typical load but must be entry 0, because the list
  // index is cast to and from Representation and CeMagnitude takes 0 as custom. HALoading then
  // becomes entry 1, HALoading + 1 entry 2, and so on.
  AddString(SurchargeString(SurchargeStrings::CustomLoading).c_str());
  for (unsigned id = SurchargeStrings::HALoading; id < SurchargeStrings::CustomLoading; ++id)
    AddString(SurchargeString(id).c_str());
}

UniformSurcharge::UI::LoadingPage::LoadingPage(UniformSurcharge::UI *sheet)
    : Surcharge::UI::LoadingPage(sheet),
      uniform_(sheet),
      magnitude_(new QuantityEdit<Pressure>(this, 5060)),
      type_(new RepresentationBox(this, 220)),
      typeLabel_(new TStatic(this, 221)) {
  new UnitBuddy(this, 5062, magnitude_, new QuantityUIHelper<Pressure>(sheet->UsesSIUnits()));
  SetNotify(220, CBN_SELCHANGE, [this] { CBNSelChangeRepresentation(); });
  SetEnabler(5060, &LoadingPage::CeMagnitude);
}

UniformSurcharge::UI::LoadingPage::~LoadingPage() = default;

// Serves both the sheet's surcharge and a defaults clone. quiet_ keeps the selection handler from
// writing to the sheet's surcharge while the entry is set by code.
void UniformSurcharge::UI::LoadingPage::Show(const UniformSurcharge &surcharge) {
  magnitude_->SetNumber(surcharge.Magnitude());
  const bool quiet = quiet_;
  quiet_ = true;
  type_->SetSelIndex(static_cast<int>(surcharge.GetRepresentation()));
  // Restores the earlier value instead of false, because SetupWindow calls this with quiet_
  // already set and clears it itself.
  quiet_ = quiet;
  UpdateMagnitude();
}

void UniformSurcharge::UI::LoadingPage::SetupWindow() {
  Surcharge::UI::LoadingPage::SetupWindow();
  magnitude_->SetValidator(new NumValidator<Pressure>(Pressure(0.0), Pressure(HUGE_VAL), MagnitudeMsg, false, nullptr));
  // Has to follow the base call, which hides this row.
  ShowRow(*this, {220, 221}, true);
  quiet_ = true;
  // The entries must exist before Show can select one of them.
  type_->Fill();
  Show(uniform_->GetUniformSurcharge());
  quiet_ = false;
}

void UniformSurcharge::UI::LoadingPage::CeMagnitude(TCommandEnabler &ce) { ce.Enable(type_->GetSelIndex() == 0); }

// Applies the enabler's rule at once by calling it by hand, so the edit follows the selection
// without waiting for the next enabling pass.
void UniformSurcharge::UI::LoadingPage::UpdateMagnitude() {
  if (!IsWindow()) return;
  TCommandEnabler ce(5060);
  CeMagnitude(ce);
  magnitude_->EnableWindow(ce.IsEnabled());
}

void UniformSurcharge::UI::LoadingPage::CBNSelChangeRepresentation() {
  const int index = type_->GetSelIndex();
  // A negative index means no entry is selected; casting it would give no valid Representation.
  if (quiet_ || index < 0) return;
  Guarded(*this, [&] {
    UniformSurcharge &surcharge = uniform_->GetUniformSurcharge();
    // The choice goes into the surcharge right away, not first in SaveData, so that the pressure
    // belonging to it can be read back and shown on the next line.
    surcharge.Magnitude(static_cast<UniformSurcharge::Representation>(index));
    magnitude_->SetNumber(surcharge.Magnitude());
    return true;
  });
  UpdateMagnitude();
}

bool UniformSurcharge::UI::LoadingPage::SaveData() {
  // Both parts are run and their results kept before they are combined. Writing the calls directly
  // around && would skip the load whenever the depth failed.
  const bool depth = Surcharge::UI::LoadingPage::SaveData();
  const bool rest = Guarded(*this, [&] {
    UniformSurcharge &surcharge = uniform_->GetUniformSurcharge();
    // With nothing selected the load counts as custom, and the number in the edit is used.
    const int index = type_->GetSelIndex() < 0 ? 0 : type_->GetSelIndex();
    const auto type = static_cast<UniformSurcharge::Representation>(index);
    if (type == UniformSurcharge::CustomLoading) {
      surcharge.Magnitude(magnitude_->GetNumber());
    } else {
      // A typical load carries its own pressure, whatever the disabled
      // edit holds.
      surcharge.Magnitude(type);
    }
    return true;
  });
  return depth && rest;
}

void UniformSurcharge::UI::LoadingPage::LoadDefaults() {
  Surcharge::UI::LoadingPage::LoadDefaults();
  Guarded(*this, [&] {
    // The clone lives until Show returns. Show only reads it, so the sheet's surcharge keeps its
    // own load and type.
    Show(dynamic_cast<const UniformSurcharge &>(*sheet_->DefaultsClone()));
    return true;
  });
}

// The finite kinds' Loading pages.

template <class K, class Q>
FiniteLoadingPage<K, Q>::FiniteLoadingPage(Surcharge::UI *sheet)
    : Surcharge::UI::LoadingPage(sheet), magnitude_(new QuantityEdit<Q>(this, 5060)) {
  // Q decides both the edit and the units offered, so the same controls 5060 and 5062 take a
  // LineForce for a line load and a Pressure for a strip.
  new UnitBuddy(this, 5062, magnitude_, new QuantityUIHelper<Q>(sheet->UsesSIUnits()));
}

template <class K, class Q>
FiniteLoadingPage<K, Q>::~FiniteLoadingPage() = default;

template <class K, class Q>
void FiniteLoadingPage<K, Q>::SetupWindow() {
  Surcharge::UI::LoadingPage::SetupWindow();
  magnitude_->SetNumber(Kind().Magnitude());
  magnitude_->SetValidator(new NumValidator<Q>(Q(0.0), Q(HUGE_VAL), MagnitudeMsg, false, nullptr));
}

template <class K, class Q>
bool FiniteLoadingPage<K, Q>::SaveData() {
  // The depth result is stored first so that a refused depth does not keep the magnitude from
  // being saved.
  const bool depth = Surcharge::UI::LoadingPage::SaveData();
  const bool magnitude = Guarded(*this, [&] {
    Kind().Magnitude(magnitude_->GetNumber());
    return true;
  });
  return depth && magnitude;
}

template <class K, class Q>
void FiniteLoadingPage<K, Q>::LoadDefaults() {
  Surcharge::UI::LoadingPage::LoadDefaults();
  Guarded(*this, [&] {
    magnitude_->SetNumber(dynamic_cast<const K &>(*sheet_->DefaultsClone()).Magnitude());
    return true;
  });
}

// The member definitions stand in this source file, so other files can link only against the pairs
// instantiated here. A further finite kind needs a line of its own.
template class FiniteLoadingPage<LineSurcharge, LineForce>;
template class FiniteLoadingPage<StripSurcharge, Pressure>;
template class FiniteLoadingPage<PointSurcharge, Force>;
template class FiniteLoadingPage<AreaSurcharge, Pressure>;

// ---- Dimensions

namespace {

// Edit, label and unit chooser of each row.
struct RowIds {
  int edit, label, units;
};
// Indexed by Row, so the entries must stand in the order of that enum.
constexpr RowIds kRowIds[SurchargeDimensionsPage::Rows] = {
    {5070, 5071, 5072}, {5040, 5041, 5042}, {320, 321, 322}, {330, 331, 332}};

}  // namespace

SurchargeDimensionsPage::SurchargeDimensionsPage(Surcharge::UI *sheet, std::initializer_list<Row> rows)
    : PropertyPage(sheet, 1005, SurchargeDLL::Instance()), sheet_(sheet) {
  // Only the rows a kind asks for get an edit. The others must stay null in edits_, which is how
  // the methods below know to skip or hide them.
  for (Row row : rows) {
    edits_[row] = new QuantityEdit<Length>(this, kRowIds[row].edit);
    new UnitBuddy(this, kRowIds[row].units, edits_[row], new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
  }
}

SurchargeDimensionsPage::~SurchargeDimensionsPage() = default;

// Reads through the kind's Get, so the same loop shows the sheet's surcharge or a defaults clone.
void SurchargeDimensionsPage::Show(const Surcharge &surcharge) {
  for (int r = 0; r < Rows; ++r)
    if (edits_[r]) edits_[r]->SetNumber(Get(surcharge, static_cast<Row>(r)));
}

void SurchargeDimensionsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  for (int r = 0; r < Rows; ++r) {
    const RowIds &ids = kRowIds[r];
    // The dialog has controls for all rows; those without an edit are hidden together with their
    // label and unit chooser.
    ShowRow(*this, {ids.edit, ids.label, ids.units}, edits_[r] != nullptr);
    if (!edits_[r]) continue;
    // Offsets may be 0; widths may not.
    const bool width = r == Width || r == WidthAlong;
    edits_[r]->SetValidator(new NumValidator<Length>(Length(0.0), kNoMax, width ? WidthMsg : 0, !width, nullptr));
  }
  Show(sheet_->GetSurcharge());
}

// Rows are written one after another through the kind's Set. If one setter throws, the rows before
// it are already stored, the later ones are not, and the page answers false.
bool SurchargeDimensionsPage::SaveData() {
  return Guarded(*this, [&] {
    for (int r = 0; r < Rows; ++r)
      if (edits_[r]) Set(sheet_->GetSurcharge(), static_cast<Row>(r), edits_[r]->GetNumber());
    return true;
  });
}

void SurchargeDimensionsPage::LoadDefaults() {
  Guarded(*this, [&] {
    Show(*sheet_->DefaultsClone());
    return true;
  });
}

// The row is ignored because a line surcharge has only its offset to show.
Length LineSurcharge::UI::DimensionsPage::Get(const Surcharge &surcharge, Row) const {
  return dynamic_cast<const LineSurcharge &>(surcharge).Offset();
}

void LineSurcharge::UI::DimensionsPage::Set(Surcharge &surcharge, Row, const Length &value) {
  dynamic_cast<LineSurcharge &>(surcharge).Offset(value);
}

Length StripSurcharge::UI::DimensionsPage::Get(const Surcharge &surcharge, Row row) const {
  const auto &strip = dynamic_cast<const StripSurcharge &>(surcharge);
  // Any row other than Width gives the offset. Set below must split the rows the same way, or a
  // value shown from one field would be stored in another.
  return row == Width ? strip.Width() : strip.Offset();
}

void StripSurcharge::UI::DimensionsPage::Set(Surcharge &surcharge, Row row, const Length &value) {
  auto &strip = dynamic_cast<StripSurcharge &>(surcharge);
  if (row == Width) strip.Width(value);
  else strip.Offset(value);
}

Length PointSurcharge::UI::DimensionsPage::Get(const Surcharge &surcharge, Row row) const {
  const auto &point = dynamic_cast<const PointSurcharge &>(surcharge);
  return row == OffsetAlong ? point.OffsetAlong() : point.Offset();
}

void PointSurcharge::UI::DimensionsPage::Set(Surcharge &surcharge, Row row, const Length &value) {
  auto &point = dynamic_cast<PointSurcharge &>(surcharge);
  if (row == OffsetAlong) point.OffsetAlong(value);
  else point.Offset(value);
}

Length AreaSurcharge::UI::DimensionsPage::Get(const Surcharge &surcharge, Row row) const {
  const auto &area = dynamic_cast<const AreaSurcharge &>(surcharge);
  // Offset is the default case, so a row added to the enum would show and set the offset until it
  // gets a case here and in Set.
  switch (row) {
    case Width: return area.Width();
    case OffsetAlong: return area.OffsetAlong();
    case WidthAlong: return area.WidthAlong();
    default: return area.Offset();
  }
}

void AreaSurcharge::UI::DimensionsPage::Set(Surcharge &surcharge, Row row, const Length &value) {
  auto &area = dynamic_cast<AreaSurcharge &>(surcharge);
  switch (row) {
    case Width: area.Width(value); break;
    case OffsetAlong: area.OffsetAlong(value); break;
    case WidthAlong: area.WidthAlong(value); break;
    default: area.Offset(value); break;
  }
}

// ---- Methods

bool ValidSurchargeMethods::Allows(const std::string &surchargeClass, const std::string &methodClass) {
  // Built once, on the first call. The strings are compared with StreamableName() of the surcharge
  // and the method, so they must match those names exactly.
  static const std::multimap<std::string, std::string> pairs{
      {"ParaLineSurcharge", "Boussinesq"},   {"ParaLineSurcharge", "HybridElastic"},
      {"ParaLineSurcharge", "Terzaghi"},     {"ParaLineSurcharge", "WedgeMethod"},
      {"ParaLineSurcharge", "Krey"},         {"PerpLineSurcharge", "Boussinesq"},
      {"PerpLineSurcharge", "HybridElastic"}, {"ParaStripSurcharge", "Boussinesq"},
      {"ParaStripSurcharge", "HybridElastic"}, {"ParaStripSurcharge", "WedgeMethod"},
      {"ParaStripSurcharge", "Krey"},        {"PerpStripSurcharge", "Boussinesq"},
      {"PerpStripSurcharge", "HybridElastic"}, {"PointSurcharge", "Boussinesq"},
      {"PointSurcharge", "HybridElastic"},   {"PointSurcharge", "Terzaghi"},
      {"AreaSurcharge", "Boussinesq"},       {"AreaSurcharge", "HybridElastic"},
      {"AreaSurcharge", "WedgeMethod"},      {"AreaSurcharge", "Krey"},
  };
  // An unknown surcharge class gives an empty range and so false. PerpLineSurcharge has Boussinesq
  // and HybridElastic in its range, so Krey is refused; PointSurcharge with Terzaghi is allowed.
  auto range = pairs.equal_range(surchargeClass);
  for (auto it = range.first; it != range.second; ++it)
    if (it->second == methodClass) return true;
  return false;
}

FiniteSurcharge::UI::MethodPage::MethodBox::MethodBox(const FiniteSurcharge &surcharge, TWindow *parent, int id)
    : ObjectComboBox<SurchargeMethod>(parent, id, 0, SurchargeDLL::Instance()) {
  const std::string kind = surcharge.StreamableName();
  std::unique_ptr<SurchargeMethod> candidates[] = {
      std::make_unique<Boussinesq>(), std::make_unique<HybridElastic>(), std::make_unique<Terzaghi>(),
      std::make_unique<WedgeMethod>(), std::make_unique<Krey>()};
  // An allowed method is released to the box; the rest are deleted with the array. A
  // ParaStripSurcharge gets Boussinesq, HybridElastic, WedgeMethod and Krey, while Terzaghi is
  // destroyed here.
  for (auto &method : candidates)
    if (ValidSurchargeMethods::Allows(kind, method->StreamableName())) Append(method.release());
}

FiniteSurcharge::UI::MethodPage::MethodPage(FiniteSurcharge::UI *sheet)
    : PropertyPage(sheet, 1006, SurchargeDLL::Instance()),
      sheet_(sheet),
      methods_(new MethodBox(sheet->GetFiniteSurcharge(), this, 600)),
      reflection_(new QuantityEdit<Ratio>(this, 610)),
      reflectionLabel_(new TStatic(this, 611)),
      interval_(new QuantityEdit<Length>(this, 620)) {
  new UnitBuddy(this, 622, interval_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
  SetEnabler(610, &MethodPage::CeReflection);
  SetEnabler(611, &MethodPage::CeReflection);
  // A new selection only shows or hides the reflection row; the surcharge's method changes in
  // SaveData.
  SetNotify(600, CBN_SELCHANGE, [this] { UpdateReflection(); });
}

FiniteSurcharge::UI::MethodPage::~MethodPage() = default;

void FiniteSurcharge::UI::MethodPage::ShowReflection(const FiniteSurcharge &surcharge) {
  reflection_->SetNumber(surcharge.Reflection());
  // The limits come from the class's own statics, so the page follows when they change.
  reflection_->SetValidator(new NumValidator<Ratio>(FiniteSurcharge::min_reflection, FiniteSurcharge::max_reflection,
                                                    ReflectionMsg, true, nullptr));
}

void FiniteSurcharge::UI::MethodPage::SetMethod(const SurchargeMethod *method) {
  // Selected first, because UpdateReflection at the end decides by the selected entry.
  methods_->SetSelObject(method);
  ShowReflection(sheet_->GetFiniteSurcharge());
  UpdateReflection();
}

void FiniteSurcharge::UI::MethodPage::SetupWindow() {
  PropertyPage::SetupWindow();
  SetMethod(sheet_->GetFiniteSurcharge().Method());
  // One interval serves all finite surcharges, so the number shown here does not belong to this
  // surcharge alone.
  interval_->SetNumber(FiniteSurcharge::Interval());
  interval_->SetValidator(new NumValidator<Length>(Length(0.0), kNoMax, IntervalMsg, false, nullptr));
}

void FiniteSurcharge::UI::MethodPage::CeReflection(TCommandEnabler &ce) {
  // With no entry chosen (a method the kind does not offer, read from a
  // file) the surcharge keeps its own method, which decides.
  const SurchargeMethod *method = methods_->GetSelObject();
  if (!method) method = sheet_->GetFiniteSurcharge().Method();
  // The cast also succeeds for classes derived from Boussinesq. With no method at all it gives
  // null, and the reflection is disabled.
  ce.Enable(dynamic_cast<const Boussinesq *>(method) != nullptr);
}

void FiniteSurcharge::UI::MethodPage::UpdateReflection() {
  if (!IsWindow()) return;
  TCommandEnabler ce(610);
  CeReflection(ce);
  // The row is hidden, not just greyed. The hidden edit keeps its number, and SaveData still
  // stores it.
  ShowRow(*this, {610, 611}, ce.IsEnabled());
}

bool FiniteSurcharge::UI::MethodPage::SaveData() {
  return Guarded(*this, [&] {
    FiniteSurcharge &surcharge = sheet_->GetFiniteSurcharge();
    // The box keeps its entries, so the surcharge is given a clone to own. With nothing selected
    // its present method stays.
    if (const SurchargeMethod *chosen = methods_->GetSelObject()) surcharge.Method(chosen->Clone());
    surcharge.Reflection(reflection_->GetNumber());
    // Changes the interval for every finite surcharge. It comes last, so it is not reached when
    // the method or the reflection throws.
    FiniteSurcharge::Interval(interval_->GetNumber());
    return true;
  });
}

void FiniteSurcharge::UI::MethodPage::LoadDefaults() {
  Guarded(*this, [&] {
    Length registryInterval;
    // The interval has to come back through the argument: once DefaultsClone returns,
    // FiniteSurcharge::interval is the value in use again, not the default.
    std::unique_ptr<Surcharge> clone = sheet_->DefaultsClone(&registryInterval);
    const auto &finite = dynamic_cast<const FiniteSurcharge &>(*clone);
    // Selection before UpdateReflection, as in SetMethod, but with the clone's method and
    // reflection; the sheet's surcharge is not changed.
    methods_->SetSelObject(finite.Method());
    ShowReflection(finite);
    UpdateReflection();
    interval_->SetNumber(registryInterval);
    return true;
  });
}
