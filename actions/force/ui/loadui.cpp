/*
 * Builds the property sheets for vertical forces, shears and moments and moves values between
 * their pages and the load being edited. A sheet holds a reference to the load; each page fills
 * its controls from it in SetupWindow through the virtual Show, and SaveData writes them back
 * through the virtual Store. The kinds differ in the magnitude page their factory method makes,
 * and a vertical force also swaps in a dimensions page with an offset. Defaults are read into a
 * clone and only shown, so they reach the load when the page is next saved.
 */
#include "loadui.h"

#include <cfloat>
#include <cmath>
#include <memory>

#include "exceptions.h"
#include "loaddll.h"
#include "qvndll.h"
#include "uiconst.h"
#include "unitbuddy.h"

using Length = Load::Length;

namespace {

// The magnitude page of one kind K whose magnitude is a quantity Q.
template <class K, class Q>
class KindMagnitudePage : public Load::UI::MagnitudePage {
 public:
  KindMagnitudePage(Load::UI *sheet, unsigned positive, unsigned negative, UnitUIHelper *units)
      : Load::UI::MagnitudePage(sheet, positive, negative), edit_(new QuantityEdit<Q>(this, 5060)) {
    new UnitBuddy(this, 5062, edit_, units);
  }
  ::Edit *GetMagnitudeEdit() const override { return edit_; }

 protected:
  // The size and the sign are split here and joined again in Store: a shear of -20 kN/m shows 20
  // with the IntoWall button checked. A magnitude of 0 counts as positive.
  void Show(const Load &load) override {
    const Q magnitude = dynamic_cast<const K &>(load).Magnitude();
    edit_->SetNumber(Q(std::fabs(magnitude.Value())));
    ShowDirection(magnitude.Value() >= 0);
  }
  // The reference cast throws std::bad_cast if the load is not a K, so a page must be made by the
  // sheet of its own kind.
  void Store(Load &load, double sign) override {
    dynamic_cast<K &>(load).Magnitude(Q(sign * edit_->GetNumber().Value()));
  }
  // This only guards the edit. The kind's Magnitude setter makes its own check in Store and throws
  // InvalidInput for 0.
  void SetMagnitudeValidator() override {
    edit_->SetValidator(new NumValidator<Q>(Q(0.0), Q(DBL_MAX), LoadStrings::MagnitudeMsg, false, nullptr));
  }

 private:
  QuantityEdit<Q> *edit_;
};

std::string LoadText(unsigned id) { return LoadDLL::Instance()->LoadString(id); }

}  // namespace

// The sheet keeps a reference to this very object, not a copy, so the load must outlive the sheet.
EngineeringObject::Sheet *VerticalForce::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                                  bool si, TWindow *parent) {
  return new VerticalForce::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *Shear::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                                          TWindow *parent) {
  return new Shear::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

EngineeringObject::Sheet *Moment::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects, bool si,
                                           TWindow *parent) {
  return new Moment::UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// ---- the sheets

Load::UI::UI(Load &load, const Params &params, TWindow *parent)
    : Action::UI(load, params, parent, 1000, LoadDLL::Instance()), load_(load) {}

Load::UI::~UI() = default;

// The factories are virtual and MakeMagnitudePage is pure, so this must not run from the Load::UI
// constructor, where the derived sheet does not exist yet.
void Load::UI::SetupMiddlePages() {
  Add(LoadText(LoadStrings::Magnitude).c_str(), MakeMagnitudePage(), true);
  Add(LoadText(LoadStrings::DimensionsPage).c_str(), MakeDimensionsPage(), true);
  AddDurationPage();
}

Load::UI::DimensionsPage *Load::UI::MakeDimensionsPage() { return new DimensionsPage(this); }

Load::UI::MagnitudePage *VerticalForce::UI::MakeMagnitudePage() {
  return new KindMagnitudePage<VerticalForce, Load::LineForce>(
      this, LoadStrings::Downwards, LoadStrings::Upwards, new QuantityUIHelper<Load::LineForce>(UsesSIUnits()));
}

// Inside VerticalForce::UI the plain name DimensionsPage finds its own nested class, which hides
// the base's. The line therefore makes the page with the offset, though it reads like the base
// version.
Load::UI::DimensionsPage *VerticalForce::UI::MakeDimensionsPage() { return new DimensionsPage(this); }

Load::UI::MagnitudePage *Shear::UI::MakeMagnitudePage() {
  return new KindMagnitudePage<Shear, Load::LineForce>(this, LoadStrings::OutOfWall, LoadStrings::IntoWall,
                                                       new QuantityUIHelper<Load::LineForce>(UsesSIUnits()));
}

// Positive is hogging: a moment of -500 kNm/m opens with the Sagging button checked. The moment
// has its own unit helper because a moment per metre run has the dimensions of a force and would
// otherwise be labelled as one.
Load::UI::MagnitudePage *Moment::UI::MakeMagnitudePage() {
  return new KindMagnitudePage<Moment, Load::LineMoment>(this, LoadStrings::Hogging, LoadStrings::Sagging,
                                                         new MomentOfForcePerLengthUIHelper(UsesSIUnits()));
}

// ---- Dimensions

Load::UI::DimensionsPage::DimensionsPage(Load::UI *sheet)
    : PropertyPage(sheet, 1005, LoadDLL::Instance()),
      sheet_(sheet),
      depth_(new DepthEdit(this, 5020, sheet->GetDatum())) {
  new UnitBuddy(this, 5022, depth_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

Load::UI::DimensionsPage::~DimensionsPage() = default;

void Load::UI::DimensionsPage::Show(const Load &load) { depth_->SetNumber(load.Depth()); }

void Load::UI::DimensionsPage::Store(Load &load) { load.Depth(depth_->GetNumber()); }

void Load::UI::DimensionsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // Only a vertical force has an offset; its page shows the row again.
  for (int id : {5070, 5071, 5072}) {
    // The row has a TWindow only where a page made control objects for these ids, as the vertical
    // force page does. For the other kinds the bare dialog widget is hidden instead.
    if (TWindow *c = ChildWithId(id)) {
      c->EnableWindow(false);
      c->ShowWindow(SW_HIDE);
    } else if (QWidget *w = GetDlgItem(id)) {
      w->setEnabled(false);
      w->hide();
    }
  }
  // Show is virtual, so on a vertical force page this call fills the offset as well as the depth.
  Show(sheet_->GetLoad());
  // The bounds let through every finite depth, negative ones included: a level above the datum is
  // valid.
  depth_->SetValidator(new NumValidator<Length>(Length(-DBL_MAX), Length(DBL_MAX), 0, true, nullptr));
}

bool Load::UI::DimensionsPage::SaveData() {
  try {
    Store(sheet_->GetLoad());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Load::UI::DimensionsPage::LoadDefaults() {
  try {
    // LoadDefaults may throw after it has changed some fields, for instance the depth before a
    // refused magnitude. The clone takes that half-finished state; Show is then not reached and
    // the controls keep their values.
    std::unique_ptr<EngineeringObject> clone(sheet_->GetLoad().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<const Load &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

VerticalForce::UI::DimensionsPage::DimensionsPage(Load::UI *sheet)
    : Load::UI::DimensionsPage(sheet),
      offset_(new QuantityEdit<Length>(this, 5070)),
      offsetLabel_(new TStatic(this, 5071)) {
  new UnitBuddy(this, 5072, offset_, new QuantityUIHelper<Length>(sheet->UsesSIUnits()));
}

VerticalForce::UI::DimensionsPage::~DimensionsPage() = default;

void VerticalForce::UI::DimensionsPage::SetupWindow() {
  Load::UI::DimensionsPage::SetupWindow();
  for (int id : {5070, 5071, 5072}) {
    // The pointer is used without a test because the constructor has already made a control for
    // each of the three ids. Keep the two lists of ids in step.
    TWindow *c = ChildWithId(id);
    c->EnableWindow(true);
    c->ShowWindow(SW_SHOW);
  }
  offset_->SetValidator(new NumValidator<Length>(Length(-DBL_MAX), Length(DBL_MAX), 0, true, nullptr));
}

void VerticalForce::UI::DimensionsPage::Show(const Load &load) {
  Load::UI::DimensionsPage::Show(load);
  offset_->SetNumber(dynamic_cast<const VerticalForce &>(load).Offset());
}

// The depth goes in first, so if the offset is refused the load already holds the new depth.
void VerticalForce::UI::DimensionsPage::Store(Load &load) {
  Load::UI::DimensionsPage::Store(load);
  dynamic_cast<VerticalForce &>(load).Offset(offset_->GetNumber());
}

// ---- Magnitude

Load::UI::MagnitudePage::MagnitudePage(Load::UI *sheet, unsigned positive, unsigned negative)
    : PropertyPage(sheet, 1002, LoadDLL::Instance()),
      sheet_(sheet),
      positive_(new TRadioButton(this, 220)),
      negative_(new TRadioButton(this, 221)),
      positiveText_(positive),
      negativeText_(negative) {}

Load::UI::MagnitudePage::~MagnitudePage() = default;

void Load::UI::MagnitudePage::ShowDirection(bool positive) {
  positive_->SetCheck(positive ? 1 : 0);
  negative_->SetCheck(positive ? 0 : 1);
}

void Load::UI::MagnitudePage::SetupWindow() {
  PropertyPage::SetupWindow();
  Show(sheet_->GetLoad());
  SetMagnitudeValidator();
  positive_->SetText(LoadText(positiveText_));
  negative_->SetText(LoadText(negativeText_));
}

bool Load::UI::MagnitudePage::SaveData() {
  try {
    // Only the negative button is asked; with neither button checked the magnitude is stored as
    // positive.
    Store(sheet_->GetLoad(), negative_->GetCheck() == 1 ? -1.0 : 1.0);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void Load::UI::MagnitudePage::LoadDefaults() {
  try {
    std::unique_ptr<EngineeringObject> clone(sheet_->GetLoad().Clone());
    clone->LoadDefaults(EngineeringObject::UI::RegistryKey());
    Show(dynamic_cast<const Load &>(*clone));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
