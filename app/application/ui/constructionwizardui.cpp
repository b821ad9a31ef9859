/*
 * Runs a six-step dialog that asks for geometry, props, soil, wall and water table and turns the
 * answers into a project. The pages share one ConstructionWizardModel held by the wizard: they
 * write to it, mostly in SaveData, and later pages read from it. The order of the steps matters,
 * since the props and the length of the wall depend on the geometry given first. The wall page
 * differs in that it keeps prototypes of its own; the final wall is cloned from one of them only
 * in GenerateProject, after the dialog has ended with OK.
 */
#include "constructionwizardui.h"

#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <vector>

#include "angle.h"
#include "bastradoc.h"
#include "bastramodule.h"
#include "boredpilewall.h"
#include "controls.h"
#include "diaphragmwall.h"
#include "edit.h"
#include "engobjui.h"
#include "excavation.h"
#include "exceptions.h"
#include "gdi.h"
#include "numvalid.h"
#include "owncombo.h"
#include "picbutton.h"
#include "prop.h"
#include "propsheet.h"
#include "qvndib.h"
#include "quantityedit.h"
#include "quantityuihelper.h"
#include "sheetpilesection.h"
#include "sheetpilewall.h"
#include "soil.h"
#include "soildll.h"
#include "uiconst.h"
#include "unitbuddy.h"
#include "wallchoosers.h"
#include "walldll.h"

namespace {

using Length = Quantity<0, 1, 0>;
using DensityQ = Quantity<1, -3, 0>;
using Pressure = Quantity<1, -1, -2>;

TModule *Own() { return BastraModule::Instance(); }

constexpr unsigned kDepthMsg = 148, kSpacingMsg = 715, kSoilRangeMsg = 750, kSoilWarnMsg = 751;
constexpr unsigned kCaption = 16325, kHeightMsg = 16326, kNoSectionFile = 16327;

// The wall library's names of the kinds and of the section ranges.
constexpr unsigned kSheetPileName = 602, kOstrelName = 603, kBrannockName = 604, kSecantName = 605,
                   kContiguousName = 606, kDiaphragmName = 607, kCustomRangeName = 612;

void Show(TDialog &page, std::initializer_list<int> ids, bool show) {
  for (int id : ids) ShowControl(page, id, show);
}

std::string SelectedText(const TComboBox &box) {
  const int i = box.GetSelIndex();
  // A negative index means no selection and gives an empty string. Longer items are cut to 63
  // characters, so a name compared with this text has to fit that length.
  return i < 0 ? std::string() : box.GetItemText(i).substr(0, 63);
}

void SelectText(TComboBox &box, const std::string &text) {
  // An empty text clears the selection; any other must match a whole item.
  box.SetSelIndex(text.empty() ? -1 : box.FindExactString(text, -1));
}

bool Checked(const TRadioButton *b) { return b->GetCheck() == 1; }

}  // namespace

// ---- The wizard ----------------------------------------------------------------

const ConstructionWizard::Length &ConstructionWizard::prop_step = ConstructionWizardModel::prop_step;

ConstructionWizard::ConstructionWizard(TWindow *parent, bool si) : WizardDlg(parent, 45, Own()), si_(si) {
  // The order of these calls fixes the index of each page, and the accessors below depend on it:
  // GetPageRef(0) is the geometry page and GetPageRef(4) the water table page.
  Add("Step 1", new ConstructionWizardGeometryPage(this), true);
  Add("Step 2", new ConstructionWizardPropsPage(this), true);
  Add("Step 3", new ConstructionWizardSoilPage(this), true);
  Add("Step 4", new ConstructionWizardWallPage(this), true);
  Add("Step 5", new ConstructionWizardWaterTablePage(this), true);
  Add("Step 6", new ConstructionWizardGoPage(this), true);
  SetCommand(IdGo, [this] { CmGo(); });
}

ConstructionWizard::~ConstructionWizard() = default;

void ConstructionWizard::SetupWindow() {
  WizardDlg::SetupWindow();
  SetCaption(BastraString(kCaption).c_str());
  // One picture for screens with 256 colours, the other for those with fewer; the geometry page
  // chooses its pictures in the same way.
  picture->Bitmap(ScreenCaps().Supports256Colours() ? 16037 : 16032, Own());
}

ConstructionWizardGeometryPage *ConstructionWizard::GeometryPage() const {
  // Like the accessors that follow, this gives null if the page at the fixed index has another
  // type, so a reordered Add call would show up as a null page.
  return dynamic_cast<ConstructionWizardGeometryPage *>(GetPageRef(0));
}
ConstructionWizardPropsPage *ConstructionWizard::PropsPage() const {
  return dynamic_cast<ConstructionWizardPropsPage *>(GetPageRef(1));
}
ConstructionWizardSoilPage *ConstructionWizard::SoilPage() const {
  return dynamic_cast<ConstructionWizardSoilPage *>(GetPageRef(2));
}
ConstructionWizardWallPage *ConstructionWizard::WallPage() const {
  return dynamic_cast<ConstructionWizardWallPage *>(GetPageRef(3));
}
ConstructionWizardWaterTablePage *ConstructionWizard::WaterTablePage() const {
  return dynamic_cast<ConstructionWizardWaterTablePage *>(GetPageRef(4));
}

void ConstructionWizard::GenerateProject(BastraDoc &doc) {
  ConstructionWizardWallPage *wall = WallPage();
  // Without a chosen wall this throws before either the model or the document has been changed.
  if (!wall || !wall->CurrentWall()) throw Exception(71, nullptr);
  // Made at this late point, the wall takes the length that follows from the final geometry, even
  // if the user went back to Step 1 after choosing its kind.
  model_.SetWall(wall->CreateWall());
  if (ConstructionWizardWaterTablePage *water = WaterTablePage()) model_.SetSides(water->Sides);
  model_.GenerateProject(doc);
}

bool RunConstructionWizard(TWindow *parent, BastraDoc &doc, bool si) {
  ConstructionWizard wizard(parent, si);
  // Any other way of leaving the dialog returns false with the document untouched. The wizard
  // object outlives Execute, so the prototypes its wall page holds can still be cloned below.
  if (wizard.Execute() != IDOK) return false;
  wizard.GenerateProject(doc);
  return true;
}

// ---- Step 1 ----------------------------------------------------------------------

ConstructionWizardGeometryPage::ConstructionWizardGeometryPage(ConstructionWizard *wizard)
    : WizardPage(wizard, 20, Own()),
      RetainedHeight(wizard->RetainedHeight()),
      cantilever(new TRadioButton(this, 101)),
      propped(new TRadioButton(this, 102)),
      doublePropped(new TRadioButton(this, 103)),
      multiPropped(new TRadioButton(this, 104)),
      picture(new PictureButton(this, 107)),
      numberOfProps(new TComboBox(this, 106)),
      height(new QuantityEdit<Length>(this, 5050)),
      wizard_(wizard) {
  // The buddy gets the page as its parent and its pointer is not kept, so nothing in this class
  // deletes it.
  new UnitBuddy(this, 5052, height, new QuantityUIHelper<Length>(wizard->UsesSIUnits()));
  SetNotify(101, BN_CLICKED, [this] { BNClickedCantilever(); });
  SetNotify(102, BN_CLICKED, [this] { BNClickedProppedCantilever(); });
  SetNotify(103, BN_CLICKED, [this] { BNClickedDoublePropped(); });
  SetNotify(104, BN_CLICKED, [this] { BNClickedMultiPropped(); });
  SetNotify(106, CBN_SELCHANGE, [this] { CBNSelChangeNumberOfProps(); });
}

ConstructionWizardGeometryPage::~ConstructionWizardGeometryPage() = default;

void ConstructionWizardGeometryPage::SetupWindow() {
  WizardPage::SetupWindow();
  cantilever->SetCheck(1);
  height->SetNumber(Excavation::def_depth);
  // Called directly to fill the count list, the picture and the height range for the kind just
  // checked. The height is set before this, because SetHeightRange compares the number in the box
  // with the new minimum.
  BNClickedCantilever();
  if (QWidget *w = cantilever->GetHandle()) w->setFocus();
}

void ConstructionWizardGeometryPage::Kind(const char *const *counts, int n, int bitmap256, int bitmap16,
                                          int minimumProps) {
  // Clearing first leaves only the counts of the chosen kind. Index 0 is then the smallest of them
  // and agrees with minimumProps: for a multi-propped structure the list is 3, 4, 5 and the range
  // starts out for 3.
  numberOfProps->ClearList();
  for (int i = 0; i < n; ++i) numberOfProps->AddString(counts[i]);
  numberOfProps->SetSelIndex(0);
  // The count is chosen only for a multi-propped structure.
  numberOfProps->EnableWindow(Checked(multiPropped));
  picture->Bitmap(ScreenCaps().Supports256Colours() ? bitmap256 : bitmap16, Own());
  picture->Invalidate(true);
  SetHeightRange(minimumProps);
}

void ConstructionWizardGeometryPage::BNClickedCantilever() {
  static const char *const counts[] = {"0"};
  Kind(counts, 1, 16038, 16033, 0);
}
void ConstructionWizardGeometryPage::BNClickedProppedCantilever() {
  static const char *const counts[] = {"1"};
  Kind(counts, 1, 16039, 16034, 1);
}
void ConstructionWizardGeometryPage::BNClickedDoublePropped() {
  static const char *const counts[] = {"2"};
  Kind(counts, 1, 16040, 16035, 2);
}
void ConstructionWizardGeometryPage::BNClickedMultiPropped() {
  static const char *const counts[] = {"3", "4", "5"};
  Kind(counts, 3, 16041, 16036, 3);
}

void ConstructionWizardGeometryPage::CBNSelChangeNumberOfProps() {
  // The multi-propped list starts at three, so index 0 means 3 props and index 2 means 5. The box
  // is enabled only for that kind.
  SetHeightRange(numberOfProps->GetSelIndex() + 3);
}

void ConstructionWizardGeometryPage::SetHeightRange(int n) {
  const Length minimum = ConstructionWizardModel::MinimumHeight(n);
  // The height is only ever raised here. If the minimum were 6 m, an entry of 4 m would become 6 m
  // and one of 8 m would stay; going back to fewer props does not lower it again. Raising it
  // before the new validator is set means the box is not left below its own lower limit.
  if (height->GetNumber() < minimum) height->SetNumber(minimum);
  height->SetValidator(new NumValidator<Length>(minimum, Excavation::max_depth, kHeightMsg, false, nullptr));
}

bool ConstructionWizardGeometryPage::SaveData() {
  // The list of counts matters only for the fourth kind: index 1 gives 3 + 1 = 4 props, and no
  // selection counts as index 0, so 3.
  if (Checked(cantilever)) NumProps = 0;
  else if (Checked(propped)) NumProps = 1;
  else if (Checked(doublePropped)) NumProps = 2;
  else NumProps = 3 + (numberOfProps->GetSelIndex() < 0 ? 0 : numberOfProps->GetSelIndex());
  RetainedHeight = height->GetNumber();
  // The props page later asks the model whether they need regenerating, so the new geometry has to
  // reach the model before that page is selected.
  wizard_->Model().SetGeometry(NumProps, RetainedHeight);
  return true;
}

// ---- Step 2 ----------------------------------------------------------------------

namespace {
// Fills the list while there are no props. The entry can be selected although no prop stands
// behind it, which SelectedProp has to allow for.
const char *const kNoProps = "<None: go on to Step 3>";
}

ConstructionWizardPropsPage::ConstructionWizardPropsPage(ConstructionWizard *wizard)
    : WizardPage(wizard, 30, Own()),
      list(new TListBox(this, 300)),
      name(new TStatic(this, 100)),
      depth(new QuantityEdit<Length>(this, 5020)),
      wizard_(wizard) {
  new UnitBuddy(this, 5022, depth, new QuantityUIHelper<Length>(wizard->UsesSIUnits()));
  SetNotify(300, LBN_SELCHANGE, [this] { LBNSelChangeProps(); });
  SetCommand(301, [this] { BNClickedApply(); });
  // Every change of the depth text updates Apply, which is off while the box is empty.
  SetNotify(5020, EN_CHANGE, [this] { ShowControls(); });
}

ConstructionWizardPropsPage::~ConstructionWizardPropsPage() = default;

void ConstructionWizardPropsPage::SetupWindow() {
  WizardPage::SetupWindow();
  list->AddString(kNoProps);
  ShowControls();
}

void ConstructionWizardPropsPage::PageSelected() {
  ConstructionWizardModel &model = wizard_->Model();
  // The props are rebuilt only when the model asks for it, so depths the user has applied survive
  // moving back and forth between the steps.
  if (model.PropsNeedRegenerating()) {
    model.RegenerateProps();
    list->ClearList();
    if (model.Props().empty()) list->AddString(kNoProps);
    for (const auto &prop : model.Props()) list->AddString(ConstructionWizardModel::PropLine(*prop, 4).c_str());
    list->SetSelIndex(0);
    // Called directly so that the name and depth match the first entry at once, without waiting
    // for the user to select a prop.
    LBNSelChangeProps();
  }
  // Read again on each visit, since the deepest allowed depth can change with the geometry of Step
  // 1.
  const Length deepest = model.DeepestProp();
  depth->SetValidator(new NumValidator<Length>(Length(0.0), deepest, kDepthMsg, true, nullptr));
  ShowControls();
}

Prop *ConstructionWizardPropsPage::SelectedProp() const {
  const int index = list->GetSelIndex();
  auto &props = wizard_->Model().Props();
  // The upper test is needed for the placeholder entry: its index is 0 while the number of props
  // is also 0, so the result is null.
  if (index < 0 || index >= static_cast<int>(props.size())) return nullptr;
  auto it = props.begin();
  // The list shows the props in the order in which the model holds them; that is what makes a list
  // index usable as a position here.
  std::advance(it, index);
  return it->get();
}

void ConstructionWizardPropsPage::LBNSelChangeProps() {
  if (Prop *prop = SelectedProp()) {
    name->SetText(prop->Name());
    depth->SetNumber(prop->Depth());
  }
  ShowControls();
}

void ConstructionWizardPropsPage::BNClickedApply() {
  Prop *prop = SelectedProp();
  if (!prop) return;
  // Two checks follow each other: the validator of the box, then SetPropDepth, which can still
  // refuse by throwing. In both cases the list line stays as it was.
  if (!depth->IsValid(true)) return;
  try {
    ConstructionWizardModel::SetPropDepth(*prop, depth->GetNumber());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return;
  }
  // The line is replaced at its old index, which keeps the list in step with the model's props.
  // Deleting it also takes the selected line away, so the selection is set again afterwards.
  const int index = list->GetSelIndex();
  list->DeleteString(index);
  list->InsertString(ConstructionWizardModel::PropLine(*prop, 6).c_str(), index);
  list->SetSelIndex(index);
}

void ConstructionWizardPropsPage::ShowControls() {
  // Notifications can arrive while the page has no window, when there is nothing to show or hide.
  if (!IsWindow()) return;
  const bool props = !wizard_->Model().Props().empty();
  // Name and depth need a selected prop. Apply is visible as soon as there are props, but enabled
  // only with some text in the depth box.
  Show(*this, {100, 101, 5020, 5021, 5022}, props && list->GetSelIndex() >= 0);
  Show(*this, {301}, props);
  if (QWidget *apply = GetDlgItem(301)) apply->setEnabled(props && !depth->GetText().empty());
}

bool ConstructionWizardPropsPage::SaveData() {
  // The order is tested only when the page is saved, so props may pass through a wrong order while
  // several are being moved. Two misplaced props bring the message twice, and any at all makes the
  // page report that it is not saved.
  const int wrong = wizard_->Model().PropsOutOfOrder();
  for (int i = 0; i < wrong; ++i) MessageBox("Props are not in correct depth order", nullptr, MB_OK);
  return wrong == 0;
}

// ---- Step 3 ----------------------------------------------------------------------

ConstructionWizardSoilPage::ConstructionWizardSoilPage(ConstructionWizard *wizard)
    : WizardPage(wizard, 40, Own()),
      type(new OwnComboBox(this, 200)),
      wetDensity(new QuantityEdit<DensityQ>(this, 323)),
      dryDensity(new QuantityEdit<DensityQ>(this, 320)),
      friction(new DoubleEdit(this, 410)),
      strength(new QuantityEdit<Pressure>(this, 500)),
      wizard_(wizard) {
  const bool si = wizard->UsesSIUnits();
  new UnitBuddy(this, 325, wetDensity, new QuantityUIHelper<DensityQ>(si));
  new UnitBuddy(this, 322, dryDensity, new QuantityUIHelper<DensityQ>(si));
  new UnitBuddy(this, 502, strength, new QuantityUIHelper<Pressure>(si));
  SetNotify(200, CBN_SELCHANGE, [this] { CBNSelChangeSoilType(); });
  // The first soil: clay with its saved defaults (a saved value that the
  // soil refuses leaves the class defaults; the sheets of soils report it).
  std::unique_ptr<Soil> soil = ConstructionWizardModel::MakeSoil(4);
  try {
    soil->LoadDefaults(EngineeringObject::UI::RegistryKey());
  } catch (const TXOwl &) {
    // The failed load may have changed some of the values already, so a new soil is made and the
    // old one is dropped.
    soil = ConstructionWizardModel::MakeSoil(4);
  }
  // From here the model owns the soil; the page reads it back through GetSoil and keeps no pointer
  // of its own.
  wizard->Model().SetSoil(std::move(soil));
}

ConstructionWizardSoilPage::~ConstructionWizardSoilPage() = default;

Soil *ConstructionWizardSoilPage::GetSoil() const { return wizard_->Model().GetSoil(); }

std::unique_ptr<Soil> ConstructionWizardSoilPage::TakeSoil() { return wizard_->Model().TakeSoil(); }

void ConstructionWizardSoilPage::SetupWindow() {
  WizardPage::SetupWindow();
  type->SetPicture(301, SoilDLL::Instance());
  // The five names take positions 0 to 4. Position 4, selected next, has to agree with the
  // MakeSoil(4) of the constructor, or the box would name a different soil from the one held.
  for (unsigned id = 602; id <= 606; ++id) type->AddString(SoilString(id).c_str());
  type->SetSelIndex(4);
  TransferToControls();
  if (QWidget *w = type->GetHandle()) w->setFocus();
}

void ConstructionWizardSoilPage::TransferToControls() {
  Soil *soil = GetSoil();
  if (!soil) return;
  wetDensity->SetNumber(soil->WetDensity());
  dryDensity->SetNumber(soil->DryDensity());
  friction->SetNumber(soil->Friction().Degrees());
  // Other soils have no strength: the box keeps its old number, and ShowStrength hides it.
  if (auto *cohesive = dynamic_cast<CohesiveSoil *>(soil)) strength->SetNumber(cohesive->Strength());
  SetValidators();
  ShowStrength();
}

void ConstructionWizardSoilPage::SetValidators() {
  Soil *soil = GetSoil();
  if (!soil) return;
  const char *density = "kg/m\xc2\xb3";
  // The limits run from lowest to highest: extreme minimum, normal minimum, normal maximum,
  // extreme maximum. They come from the soil itself, so the validators have to be replaced
  // whenever the soil is.
  wetDensity->SetValidator(new NumWarnValidator<DensityQ>(soil->ExtMinWetDensity(), soil->NormMinWetDensity(),
                                                          soil->NormMaxWetDensity(), soil->ExtMaxWetDensity(),
                                                          kSoilRangeMsg, kSoilWarnMsg, false, density));
  dryDensity->SetValidator(new NumWarnValidator<DensityQ>(soil->ExtMinDryDensity(), soil->NormMinDryDensity(),
                                                          soil->NormMaxDryDensity(), soil->ExtMaxDryDensity(),
                                                          kSoilRangeMsg, kSoilWarnMsg, false, density));
  // Friction is edited as a plain number of degrees, so its limits are converted to degrees as
  // well, like the value that TransferToControls puts in the box.
  friction->SetValidator(new NumWarnValidator<double>(
      soil->ExtMinFriction().Degrees(), soil->NormMinFriction().Degrees(), soil->NormMaxFriction().Degrees(),
      soil->ExtMaxFriction().Degrees(), kSoilRangeMsg, kSoilWarnMsg, false, "deg"));
  // A soil without strength gets no validator, so that a number left over in the hidden box is not
  // tested against the limits of an earlier soil.
  if (auto *cohesive = dynamic_cast<CohesiveSoil *>(soil))
    strength->SetValidator(new NumWarnValidator<Pressure>(cohesive->ExtMinStrength(), cohesive->NormMinStrength(),
                                                          cohesive->NormMaxStrength(), cohesive->ExtMaxStrength(),
                                                          kSoilRangeMsg, kSoilWarnMsg, false, "kPa"));
  else
    strength->SetValidator(nullptr);
}

void ConstructionWizardSoilPage::ShowStrength() {
  if (!IsWindow()) return;
  Show(*this, {500, 501, 502}, dynamic_cast<CohesiveSoil *>(GetSoil()) != nullptr);
}

void ConstructionWizardSoilPage::CBNSelChangeSoilType() {
  // The list emptied as the page closes selects nothing: the soil stays.
  if (type->GetSelIndex() < 0) return;
  try {
    // The new soil is made whole before it replaces the one held, so a
    // failure leaves the page with a soil that still exists.
    const std::string text = SelectedText(*type);
    // The type is found by its text: the third name, string 604, gives 604 - 602 = 2. A text that
    // matches none of the names leaves -1 for MakeSoil.
    int position = -1;
    for (unsigned id = 602; id <= 606; ++id)
      if (text == SoilString(id)) position = static_cast<int>(id - 602);
    std::unique_ptr<Soil> soil = ConstructionWizardModel::MakeSoil(position);
    soil->LoadDefaults(EngineeringObject::UI::RegistryKey());
    wizard_->Model().SetSoil(std::move(soil));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  // This also runs after a failure, so the boxes show the values of the soil that is really held.
  TransferToControls();
}

bool ConstructionWizardSoilPage::SaveData() {
  Soil *soil = GetSoil();
  // With no soil held, for example after TakeSoil, there is nothing to store and the page counts
  // as saved.
  if (!soil) return true;
  try {
    // The boxes hold densities and the soil takes weights, dry before wet. Both go in with one
    // call, so a new value of one is not paired with the old value of the other.
    soil->Weight(DensityToWeight(dryDensity->GetNumber()), DensityToWeight(wetDensity->GetNumber()));
    soil->Friction(Angle(friction->GetNumber()));
    if (auto *cohesive = dynamic_cast<CohesiveSoil *>(soil))
      cohesive->Strength(strength->GetNumber(), Soil::Weight_t(0.0), Length(0.0));
    return true;
  } catch (const TXOwl &e) {
    // A refusal can come after earlier values have been stored, for instance the weights before a
    // bad friction angle. Saving again after a correction writes all of them anew.
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// ---- Step 4 ----------------------------------------------------------------------

namespace {

// Turns the text shown in the range box, not a class name, into a new section, which the caller
// must take over. A null name makes the default section of that range, and a text that is neither
// of the first two makes a custom section.
SheetPileSection *MakeSection(const std::string &range, const std::string *name) {
  if (range == WallString(kOstrelName)) return name ? new Ostrel(*name) : new Ostrel;
  if (range == WallString(kBrannockName)) return name ? new Brannock(*name) : new Brannock;
  return name ? new CustomSheetPileSection(*name) : new CustomSheetPileSection;
}

std::string RangeTextOf(const SheetPileSection &section) {
  // The way back from MakeSection: the class name of a section gives the text to select in the
  // range box, with the custom range for every other class.
  if (section.ClassName() == "Ostrel") return WallString(kOstrelName);
  if (section.ClassName() == "Brannock") return WallString(kBrannockName);
  return WallString(kCustomRangeName);
}

const char *const kWallName = "Wall 1 (Generated)";

}  // namespace

ConstructionWizardWallPage::ConstructionWizardWallPage(ConstructionWizard *wizard)
    : WizardPage(wizard, 50, Own()),
      kind(new OwnComboBox(this, 500)),
      range(new PileTypeBox(this, 510, 0)),
      section(new PileSectionBox(this, 520, 0)),
      diameter(new BoredPileComboBox(this, 5110, 0)),
      spacing(new QuantityEdit<Length>(this, 5090)),
      width(new DiaphragmComboBox(this, 5040, 0)),
      wizard_(wizard) {
  const bool si = wizard->UsesSIUnits();
  new UnitBuddy(this, 5112, diameter, new BoxLengthHelper(si));
  new UnitBuddy(this, 5092, spacing, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, 5042, width, new BoxLengthHelper(si));
  SetNotify(500, CBN_SELCHANGE, [this] { CBNSelChangeWallType(); });
  SetNotify(510, CBN_SELCHANGE, [this] { CBNSelChangeRange(); });
  SetNotify(520, CBN_SELCHANGE, [this] { CBNSelChangeSection(); });
  SetNotify(5110, CBN_EDITCHANGE, [this] { CBNEditChangeDiameter(); });
  SetNotify(5040, CBN_EDITCHANGE, [this] { CBNEditChangeWidth(); });
  // A picked size is handled as an edit of the box once the box shows it.
  auto post = [this](int id) {
    QWidget *w = GetHandle();
    if (!w) return;
    // A timer of zero runs after the current event has been handled, when the box already shows
    // the picked text. The widget is the timer's context, so Qt drops the call if the widget is
    // destroyed first.
    QTimer::singleShot(0, w, [w, id] {
      // The page is looked up again from the widget and compared by handle; the lambda does not
      // hold a pointer to a page that might have gone.
      if (TWindow *p = TWindow::FromWidget(w); p && p->GetHandle() == w) p->EvCommand(id, CBN_EDITCHANGE);
    });
  };
  SetNotify(5110, CBN_SELCHANGE, [post] { post(5110); });
  SetNotify(5040, CBN_SELCHANGE, [post] { post(5040); });
}

ConstructionWizardWallPage::~ConstructionWizardWallPage() = default;

void ConstructionWizardWallPage::SetupWindow() {
  WizardPage::SetupWindow();
  const Length L = wizard_->WallLength();
  // The sheet pile wall is offered only over a section database that holds
  // one of its ranges; without one the user is told which file is missing.
  std::vector<std::string> ranges;
  std::string sheetRange;
  try {
    // The first known range in the order of the database wins: from "Other", "Brannock", "Ostrel"
    // it takes "Brannock". An exception is treated like a database without a known range.
    SheetPileSection::GetAvailableSectionRanges(ranges);
    for (const std::string &r : ranges)
      if (r == "Ostrel" || r == "Brannock" || r == "CustomSheetPileSection") {
        sheetRange = r;
        break;
      }
  } catch (const TXOwl &) {
  }
  if (!sheetRange.empty()) {
    // The casts give the branches a common type; pointers to two different derived classes could
    // not stand in the same conditional expression.
    SheetPileSection *s = sheetRange == "Ostrel"     ? static_cast<SheetPileSection *>(new Ostrel)
                          : sheetRange == "Brannock" ? static_cast<SheetPileSection *>(new Brannock)
                                                     : new CustomSheetPileSection;
    SheetPilePrototype = std::make_unique<SheetPileWall>(kWallName, L, Wall::def_upstand, s, nullptr);
  } else {
    std::string text = BastraString(kNoSectionFile);
    Exception::ReplacePlaceholder(text, "%FILE", SheetPileSection::Database());
    MessageBox(text.c_str(), nullptr, MB_OK);
  }
  // The remaining three kinds need no database and are made in any case. After this only
  // SheetPilePrototype can be null, so the code that uses the others need not test them.
  SecantPrototype = std::make_unique<SecantPileWall>(kWallName, L, Wall::def_upstand, BoredPileWall::def_diameter,
                                                     SecantPileWall::def_spacing, nullptr);
  ContiguousPrototype = std::make_unique<ContiguousPileWall>(
      kWallName, L, Wall::def_upstand, BoredPileWall::def_diameter, ContiguousPileWall::def_spacing, nullptr);
  DiaphragmPrototype =
      std::make_unique<DiaphragmWall>(kWallName, L, Wall::def_upstand, DiaphragmWall::def_width, nullptr);

  // While this is set the selection and edit handlers return at once, so filling the boxes is not
  // taken for a choice by the user.
  quiet_ = true;
  kind->SetPicture(300, WallDLL::Instance());
  // Index 0, selected below, is the sheet pile wall if there is one and otherwise the contiguous
  // wall; current_ is set by the same condition.
  if (SheetPilePrototype) kind->AddString(WallString(kSheetPileName).c_str());
  kind->AddString(WallString(kContiguousName).c_str());
  kind->AddString(WallString(kSecantName).c_str());
  kind->AddString(WallString(kDiaphragmName).c_str());
  kind->SetSelIndex(0);

  if (SheetPilePrototype) {
    current_ = SheetPilePrototype.get();
    try {
      range->Fill();
      // Both boxes are set from the section the prototype holds, so that range, section and wall
      // agree from the start.
      const SheetPileSection &s = *dynamic_cast<SheetPileWall &>(*SheetPilePrototype).Section();
      SelectText(*range, RangeTextOf(s));
      section->Populate(&s);
      SelectText(*section, s.Name());
    } catch (const TXOwl &e) {
      MessageBox(e.what(), nullptr, MB_OK);
    }
  } else {
    current_ = ContiguousPrototype.get();
  }
  // The two bored prototypes start with the same default diameter, so the value taken from the
  // secant wall suits both.
  auto &secant = dynamic_cast<BoredPileWall &>(*SecantPrototype);
  diameter->SetLimits(BoredPileWall::min_diameter, BoredPileWall::max_diameter);
  diameter->SetNumber(secant.Diameter(), "%g");
  spacing->SetNumber(secant.Spacing());
  width->SetNumber(dynamic_cast<DiaphragmWall &>(*DiaphragmPrototype).Width(), "%g");
  // Without a sheet pile wall the page opens on the contiguous wall, whose own spacing then
  // replaces the secant spacing set above.
  if (auto *bored = dynamic_cast<BoredPileWall *>(current_)) spacing->SetNumber(bored->Spacing());
  // The limits can come only from a bored pile wall. If the page opens on the sheet pile wall, the
  // secant prototype supplies them until a bored kind is chosen.
  SetSpacingValidator(*(dynamic_cast<BoredPileWall *>(current_) ? current_ : SecantPrototype.get()),
                      secant.Diameter());
  quiet_ = false;
  ShowKindControls();
  if (QWidget *w = kind->GetHandle()) w->setFocus();
}

void ConstructionWizardWallPage::SetSpacingValidator(const Wall &wall, const Length &d) {
  // The wall must be a bored pile wall, since a failed cast to a reference throws std::bad_cast.
  // The diameter is a separate argument because the box can hold a newer value than the wall.
  const auto &bored = dynamic_cast<const BoredPileWall &>(wall);
  spacing->SetValidator(new NumValidator<Length>(bored.MinSpacing(d), bored.MaxSpacing(d), kSpacingMsg, false,
                                                 nullptr));
}

void ConstructionWizardWallPage::ShowKindControls() {
  if (!IsWindow()) return;
  // The kind is recognised by comparing addresses, so current_ has to be set again whenever a
  // prototype is replaced. A null current_ hides all three groups.
  const bool sheet = current_ && current_ == SheetPilePrototype.get();
  const bool bored = current_ && (current_ == SecantPrototype.get() || current_ == ContiguousPrototype.get());
  const bool diaphragm = current_ && current_ == DiaphragmPrototype.get();
  Show(*this, {511, 510, 521, 520}, sheet);
  Show(*this, {5111, 5110, 5112, 5091, 5090, 5092}, bored);
  Show(*this, {5041, 5040, 5042}, diaphragm);
}

void ConstructionWizardWallPage::CBNSelChangeWallType() {
  // A list without a selection is no choice: the list loses its items when
  // the wizard's windows close, after the wall has been chosen.
  if (quiet_ || kind->GetSelIndex() < 0) return;
  const std::string text = SelectedText(*kind);
  // The diaphragm wall is the fallback for any text that matches none of the names tested below.
  std::unique_ptr<Wall> *prototype = &DiaphragmPrototype;
  if (text == WallString(kSheetPileName) && SheetPilePrototype) prototype = &SheetPilePrototype;
  else if (text == WallString(kSecantName)) prototype = &SecantPrototype;
  else if (text == WallString(kContiguousName)) prototype = &ContiguousPrototype;
  // The clone is finished before it takes the place of the prototype; if cloning throws, the old
  // wall stays and is used.
  try {
    // The kind picks up a changed retained height when it is chosen again.
    std::unique_ptr<Wall> clone((*prototype)->CloneWithHeight(wizard_->WallLength()));
    *prototype = std::move(clone);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
  // This has to follow the move above, which deletes the previous wall of that kind, and current_
  // may have been pointing at it.
  current_ = prototype->get();
  if (auto *bored = dynamic_cast<BoredPileWall *>(current_)) {
    spacing->SetNumber(bored->Spacing());
    // The limits follow the diameter in the box, which reaches the wall only when SaveData stores
    // it.
    SetSpacingValidator(*bored, diameter->GetNumber());
  }
  ShowKindControls();
}

void ConstructionWizardWallPage::CBNSelChangeRange() {
  auto *sheet = dynamic_cast<SheetPileWall *>(SheetPilePrototype.get());
  if (quiet_ || !sheet || range->GetSelIndex() < 0) return;
  // A new range begins with its default section, and the section box is then filled and set to
  // match it.
  sheet->SetPileSection(MakeSection(SelectedText(*range), nullptr));
  try {
    section->Populate(sheet->Section());
    SelectText(*section, sheet->Section()->Name());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

void ConstructionWizardWallPage::CBNSelChangeSection() {
  auto *sheet = dynamic_cast<SheetPileWall *>(SheetPilePrototype.get());
  if (quiet_ || !sheet || section->GetSelIndex() < 0) return;
  // The section name is looked up within the range shown in the other box, so the two are read
  // together.
  const std::string name = SelectedText(*section);
  sheet->SetPileSection(MakeSection(SelectedText(*range), &name));
}

void ConstructionWizardWallPage::CBNEditChangeDiameter() {
  if (quiet_) return;
  // A new diameter only moves the limits of the spacing here; SaveData puts it into the wall.
  if (auto *bored = dynamic_cast<BoredPileWall *>(current_)) SetSpacingValidator(*bored, diameter->GetNumber());
}

void ConstructionWizardWallPage::CBNEditChangeWidth() {
  if (quiet_) return;
  try {
    dynamic_cast<DiaphragmWall &>(*DiaphragmPrototype).Width(width->GetNumber());
  } catch (const TXOwl &) {
    // Reported when the page is left.
  }
}

bool ConstructionWizardWallPage::SaveData() {
  try {
    // Diameter and spacing are stored in one call because the allowed spacing depends on the
    // diameter. A sheet pile wall matches neither branch: its section was set by the selection
    // handlers.
    if (auto *bored = dynamic_cast<BoredPileWall *>(current_)) bored->Size(diameter->GetNumber(), spacing->GetNumber());
    else if (auto *d = dynamic_cast<DiaphragmWall *>(current_)) d->Width(width->GetNumber());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

std::unique_ptr<Wall> ConstructionWizardWallPage::CreateWall() const {
  if (!current_) throw Exception(71, nullptr);
  // The caller gets a wall of its own, and the prototype stays with the page.
  return std::unique_ptr<Wall>(current_->CloneWithHeight(wizard_->WallLength()));
}

// ---- Steps 5 and 6 ---------------------------------------------------------------

ConstructionWizardWaterTablePage::ConstructionWizardWaterTablePage(ConstructionWizard *wizard)
    : WizardPage(wizard, 60, Own()),
      both(new TRadioButton(this, 600)),
      retained(new TRadioButton(this, 300)),
      excavated(new TRadioButton(this, 310)),
      wizard_(wizard) {}

ConstructionWizardWaterTablePage::~ConstructionWizardWaterTablePage() = default;

void ConstructionWizardWaterTablePage::SetupWindow() {
  WizardPage::SetupWindow();
  both->SetCheck(1);
  if (QWidget *w = both->GetHandle()) w->setFocus();
}

bool ConstructionWizardWaterTablePage::SaveData() {
  // With none of the three buttons checked the result is NeitherSide.
  if (Checked(both)) Sides = BothSides;
  else if (Checked(retained)) Sides = RetainedOnly;
  else if (Checked(excavated)) Sides = ExcavatedOnly;
  else Sides = NeitherSide;
  // The choice is kept twice: in the model, and in Sides, which GenerateProject reads again and
  // the two queries below use.
  wizard_->Model().SetSides(Sides);
  return true;
}

bool ConstructionWizardWaterTablePage::HasRetainedWaterTable() const {
  // Based on Sides, so the answer is that of the last SaveData and not of a button clicked since.
  return Sides == BothSides || Sides == RetainedOnly;
}

bool ConstructionWizardWaterTablePage::HasExcavatedWaterTable() const {
  return Sides == BothSides || Sides == ExcavatedOnly;
}

ConstructionWizardGoPage::ConstructionWizardGoPage(ConstructionWizard *wizard) : WizardPage(wizard, 70, Own()) {}
