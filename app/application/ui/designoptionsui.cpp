/*
 * Edits the envelope choice and the displacement method of a DesignOptions through a sheet of two
 * pages. Edit hands the sheet a copy of the object and takes the copy back on IDOK. Both pages
 * share one options pointer: their SetupWindow turns the stored number into button states and list
 * positions, and their SaveData turns these back into a number. The rule for which controls are
 * enabled stands both in enablers and in direct calls on a click, and the two must agree.
 */
#include "designoptionsui.h"

#include <memory>

#include "bastramodule.h"
#include "gdi.h"
#include "qvndib.h"
#include "qvndll.h"
#include "uiconst.h"

namespace {

TModule *Own() { return BastraModule::Instance(); }

// The two pages use the same ids 900 to 903. Each control is created with its own page as parent,
// so an id has meaning only together with its page.
constexpr int kPeckButton = 900, kPeckBox = 901, kCiriaButton = 902, kCiriaBox = 903;
constexpr int kAutoSelect = 900, kSand = 901, kStiffClay = 902, kSoftClay = 903;

constexpr unsigned kSetEnvelopeError = 718, kGetEnvelopeError = 719;

// The Peck list holds 0 to 3; the mixed envelope (4) is not offered.
constexpr int kLastPeckListed = DesignOptions::SoftClayEnvelope;

}  // namespace

// ---- Editing -----------------------------------------------------------------

int DesignOptions::Edit(TWindow *parent) {
  auto copy = std::make_unique<DesignOptions>(*this);
  int result;
  {
    // The sheet keeps a bare pointer to the copy, so it is ended by this block while the copy
    // still lives. Whatever the pages wrote is dropped with the copy unless the result is IDOK.
    UI sheet(copy.get(), parent);
    result = sheet.Execute();
  }
  if (result == IDOK) *this = *copy;
  return result;
}

// ---- The sheet ---------------------------------------------------------------

DesignOptions::UI::UI(DesignOptions *options, TWindow *parent)
    : PropertyDialog(parent, 15002, Own()), options_(options) {
  propLoads_ = new PropLoadsPage(this, options);
  displacements_ = new DisplacementsPage(this, options);
  Add(BastraString(1010).c_str(), propLoads_, true);
  Add(BastraString(1020).c_str(), displacements_, true);
}

DesignOptions::UI::~UI() = default;

void DesignOptions::UI::SetupWindow() {
  PropertyDialog::SetupWindow();
  SetCaption(BastraString(717).c_str());
  const bool manyColours = ScreenCaps().Supports256Colours();
  SetPicture(new TBitmap(
      TBitmap::FromResource(*QVNDLL::Instance(), manyColours ? "bitmaps/1057.svg" : "bitmaps/1056.svg")));
}

// ---- The envelope lists ------------------------------------------------------

DesignOptions::PropLoadsPage::PecksEnvelopeBox::PecksEnvelopeBox(TWindow *parent, int resourceId)
    : TComboBox(parent, resourceId, Own()) {}

void DesignOptions::PropLoadsPage::PecksEnvelopeBox::SetupWindow() {
  TComboBox::SetupWindow();
  ClearList();
  // The list position is the choice itself: string 722 lands at index 2 and means choice 2.
  // SetChoice and GetChoice convert nothing, so the strings must stay in this order and the list
  // unsorted.
  for (unsigned id = 720; id <= 723; ++id) AddString(BastraString(id).c_str());
}

void DesignOptions::PropLoadsPage::PecksEnvelopeBox::SetChoice(int choice) {
  // The range is tested first, so a choice such as 4 throws with the selection untouched.
  if (choice < 0 || choice > kLastPeckListed || SetSelIndex(choice) < 0)
    throw TXOwl(BastraString(kSetEnvelopeError), kSetEnvelopeError);
}

int DesignOptions::PropLoadsPage::PecksEnvelopeBox::GetChoice() const {
  const int index = GetSelIndex();
  // With nothing selected the index is negative; the throw lets the page's SaveData refuse instead
  // of storing that number.
  if (index < 0 || index > DesignOptions::MixedEnvelope)
    throw TXOwl(BastraString(kGetEnvelopeError), kGetEnvelopeError);
  return index;
}

DesignOptions::PropLoadsPage::CIRIA526DPLBox::CIRIA526DPLBox(TWindow *parent, int resourceId)
    : TComboBox(parent, resourceId, Own()) {}

void DesignOptions::PropLoadsPage::CIRIA526DPLBox::SetupWindow() {
  TComboBox::SetupWindow();
  ClearList();
  for (unsigned id = 725; id <= 736; ++id) AddString(BastraString(id).c_str());
}

void DesignOptions::PropLoadsPage::CIRIA526DPLBox::SetChoice(int choice) {
  // The list starts at index 0 but the choices at AutoSelectCIRIA. With classes 5 to 16, choice 7
  // selects index 2, and GetChoice adds the 5 back.
  if (choice < DesignOptions::AutoSelectCIRIA || choice > DesignOptions::LastCIRIAClass ||
      SetSelIndex(choice - DesignOptions::AutoSelectCIRIA) < 0)
    throw TXOwl(BastraString(kSetEnvelopeError), kSetEnvelopeError);
}

int DesignOptions::PropLoadsPage::CIRIA526DPLBox::GetChoice() const {
  const int index = GetSelIndex();
  const int choice = index + DesignOptions::AutoSelectCIRIA;
  // The index is tested for its sign, not the choice: an index of -1 would give -1 + 5 = 4, which
  // is the number of the mixed envelope.
  if (index < 0 || choice > DesignOptions::LastCIRIAClass)
    throw TXOwl(BastraString(kGetEnvelopeError), kGetEnvelopeError);
  return choice;
}

// ---- Prop Loads --------------------------------------------------------------

DesignOptions::PropLoadsPage::PropLoadsPage(UI *sheet, DesignOptions *options)
    : PropertyPage(sheet, 1010, Own()),
      peck(new TRadioButton(this, kPeckButton)),
      peckBox(new PecksEnvelopeBox(this, kPeckBox)),
      ciria(new TRadioButton(this, kCiriaButton)),
      ciriaBox(new CIRIA526DPLBox(this, kCiriaBox)),
      options_(options) {
  SetEnabler(kPeckBox, [this](TCommandEnabler &ce) { ce.Enable(peck->GetCheck() == 1); });
  SetEnabler(kCiriaBox, [this](TCommandEnabler &ce) { ce.Enable(ciria->GetCheck() == 1); });
  // The enablers above state the same rule for command enabling; this handler applies it at once
  // when either button is clicked.
  auto follow = [this] {
    if (!IsWindow()) return;
    peckBox->EnableWindow(peck->GetCheck() == 1);
    ciriaBox->EnableWindow(ciria->GetCheck() == 1);
  };
  SetNotify(kPeckButton, BN_CLICKED, follow);
  SetNotify(kCiriaButton, BN_CLICKED, follow);
}

DesignOptions::PropLoadsPage::~PropLoadsPage() = default;

void DesignOptions::PropLoadsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  const int choice = options_->PropLoadEnvelopeChoice();
  // For example, 9 checks the CIRIA button and selects index 4 of its box, while 4 lies in neither
  // list and ends as the Peck auto-select.
  const bool isCiria = choice >= DesignOptions::AutoSelectCIRIA && choice <= DesignOptions::LastCIRIAClass;
  // A Peck choice the list holds is shown; the mixed envelope and any
  // value outside the lists show as the Peck "Auto-select".
  const bool isListedPeck = choice >= 0 && choice <= kLastPeckListed;
  peck->SetCheck(isCiria ? 0 : 1);
  ciria->SetCheck(isCiria ? 1 : 0);
  // Both boxes get a selection whichever button is checked, since GetChoice throws for a box that
  // has none.
  peckBox->SetChoice(isListedPeck ? choice : DesignOptions::AutoSelectPeck);
  ciriaBox->SetChoice(isCiria ? choice : DesignOptions::AutoSelectCIRIA);
  peckBox->EnableWindow(!isCiria);
  ciriaBox->EnableWindow(isCiria);
  // Only the Peck envelopes are offered.
  ciria->EnableWindow(false);
  ciria->ShowWindow(SW_HIDE);
  ciriaBox->ShowWindow(SW_HIDE);
}

bool DesignOptions::PropLoadsPage::SaveData() {
  try {
    // Only the box of the checked button is read. GetChoice throws before the options are written,
    // so a refused page leaves the earlier choice in place.
    const int choice = peck->GetCheck() == 1 ? peckBox->GetChoice() : ciriaBox->GetChoice();
    options_->PropLoadEnvelopeChoice(choice);
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// Changes controls only; the options receive the default when SaveData runs.
void DesignOptions::PropLoadsPage::LoadDefaults() {
  peck->SetCheck(1);
  ciria->SetCheck(0);
  peckBox->SetChoice(DesignOptions::AutoSelectPeck);
  peckBox->EnableWindow(true);
  ciriaBox->EnableWindow(false);
}

// ---- Displacements -----------------------------------------------------------

DesignOptions::DisplacementsPage::DisplacementsPage(UI *sheet, DesignOptions *options)
    : PropertyPage(sheet, 1020, Own()),
      autoSelect(new TCheckBox(this, kAutoSelect)),
      sand(new TRadioButton(this, kSand)),
      stiffClay(new TRadioButton(this, kStiffClay)),
      softClay(new TRadioButton(this, kSoftClay)),
      options_(options) {
  for (int id : {kSand, kStiffClay, kSoftClay}) SetEnabler(id, &DisplacementsPage::CeDatabase);
  SetNotify(kAutoSelect, BN_CLICKED, [this] { UpdateDatabaseButtons(); });
}

DesignOptions::DisplacementsPage::~DisplacementsPage() = default;

void DesignOptions::DisplacementsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  int method = options_->DisplacementMethod();
  // A method the page cannot show is shown as auto-select.
  if (method < DesignOptions::AutoSelectDatabase || method > DesignOptions::SoftClayDatabase)
    method = DesignOptions::AutoSelectDatabase;
  autoSelect->SetCheck(method == DesignOptions::AutoSelectDatabase ? 1 : 0);
  // Sand is checked under auto-select too, so that one button is already chosen when the user
  // clears the box and the group appears. SaveData then stores the sand database instead of
  // falling through to soft clay.
  sand->SetCheck(method == DesignOptions::AutoSelectDatabase || method == DesignOptions::SandDatabase ? 1 : 0);
  stiffClay->SetCheck(method == DesignOptions::StiffClayDatabase ? 1 : 0);
  softClay->SetCheck(method == DesignOptions::SoftClayDatabase ? 1 : 0);
  UpdateDatabaseButtons();
}

void DesignOptions::DisplacementsPage::CeDatabase(TCommandEnabler &ce) { ce.Enable(autoSelect->GetCheck() != 1); }

// Has to follow each change of the check made in code, as setting a check sends no BN_CLICKED.
// CeDatabase keeps the same rule for enabling.
void DesignOptions::DisplacementsPage::UpdateDatabaseButtons() {
  if (!IsWindow()) return;
  const bool show = autoSelect->GetCheck() != 1;
  for (TRadioButton *b : {sand, stiffClay, softClay}) {
    b->EnableWindow(show);
    b->ShowWindow(show ? SW_SHOW : SW_HIDE);
  }
}

bool DesignOptions::DisplacementsPage::SaveData() {
  int method = DesignOptions::SoftClayDatabase;
  // Auto-select is asked first because a database button can stay checked while hidden. Soft clay
  // is the answer when none of the tests holds.
  if (autoSelect->GetCheck() == 1)
    method = DesignOptions::AutoSelectDatabase;
  else if (sand->GetCheck() == 1)
    method = DesignOptions::SandDatabase;
  else if (stiffClay->GetCheck() == 1)
    method = DesignOptions::StiffClayDatabase;
  options_->DisplacementMethod(method);
  return true;
}

void DesignOptions::DisplacementsPage::LoadDefaults() {
  autoSelect->SetCheck(1);
  // The database buttons keep their checks, so clearing the box again brings back the database
  // chosen before.
  UpdateDatabaseButtons();
}
