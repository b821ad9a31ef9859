/*
 * Lets the user edit a project record and two output settings in a sheet of six pages.
 * ProjectInfo::Edit runs the sheet on copies and takes them over only when it ends with IDOK. Each
 * page fills its controls from those copies in SetupWindow and writes them back in SaveData, which
 * reports a thrown TXOwl in a message box and returns false. LoadDefaults changes only what the
 * controls show, so defaults reach the copies through a later SaveData. The defaults page has no
 * data of its own and works on the stored defaults directly.
 */
#include "projinfoui.h"

#include <QCursor>
#include <QMenu>
#include <QWidget>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <memory>

#include "exceptions.h"
#include "menu.h"
#include "numvalid.h"
#include "projdll.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "uiconst.h"
#include "unitbuddy.h"
#include "validate.h"

namespace {

TModule *Own() { return ProjInfoDLL::Instance(); }

// The sheet that Running() returns: set at the end of the UI constructor, null before the first
// sheet.
ProjectInfo::UI *running = nullptr;

// A length edit of the Site page: any number, zero included; a text that
// is not a number is refused instead of being saved as 0.
TValidator *AnyLength() {
  return new NumValidator<ProjectInfo::Length>(ProjectInfo::Length(0), ProjectInfo::Length(0), 0, true, nullptr);
}

// A decimal integer as the C library reads it (leading blanks, a sign,
// the digits up to the first other character); -1 for a part that holds
// no digit, is negative or too large to be a day, month or year.
long DatePart(const std::string &text) {
  const char *begin = text.c_str();
  char *end = nullptr;
  // strtol sets errno when a number overflows but never clears it, so an old ERANGE would
  // otherwise make a good number look too large.
  errno = 0;
  long v = std::strtol(begin, &end, 10);
  // The upper bound also keeps the value small enough for the casts to unsigned in
  // ParseProjectDate. "12abc" gives 12, while "", "abc" and "-3" give -1.
  if (end == begin || errno == ERANGE || v < 0 || v > 100000) return -1;
  return v;
}

}  // namespace

// ---- Dates -------------------------------------------------------------------

std::string ProjectDateText(const QVNDate &date) {
  // An invalid date becomes an empty text, and ParseProjectDate turns an empty text back into an
  // invalid date, so the pair also round-trips a missing date.
  if (!date.IsValid()) return std::string();
  return std::to_string(date.DayOfMonth()) + "/" + std::to_string(date.Month()) + "/" +
         std::to_string(date.Year());
}

// Splits at the first two slashes and returns an invalid date instead of throwing. For "4/7/2001"
// a is 1 and b is 3, so the parts are "4", "7" and "2001". DatePart's -1 fails the range test
// below, which therefore covers unreadable parts too. The range test does not compare the day with
// the month's length: "31/2/2001" is passed on to QVNDate.
QVNDate ParseProjectDate(const std::string &text) {
  const QVNDate invalid(static_cast<std::uint32_t>(0));
  std::size_t a = text.find('/');
  if (a == std::string::npos) return invalid;
  std::size_t b = text.find('/', a + 1);
  if (b == std::string::npos) return invalid;
  long day = DatePart(text.substr(0, a));
  long month = DatePart(text.substr(a + 1, b - a - 1));
  long year = DatePart(text.substr(b + 1));
  // The date's year has four digits: one below 1000 is refused rather
  // than read as a year of the 1900s.
  if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1000) return invalid;
  return QVNDate(static_cast<unsigned>(day), static_cast<unsigned>(month), static_cast<unsigned>(year));
}

// ---- Editing -----------------------------------------------------------------

int ProjectInfo::Edit(OutputParams &params, TWindow *parent) {
  // The sheet and its pages write into these copies while it is open, even before the user
  // confirms, as the defaults page does. With any result other than IDOK the caller's record and
  // params stay as they were.
  auto copy = std::make_unique<ProjectInfo>(*this);
  OutputParams working = params;
  int result;
  {
    // The sheet keeps plain pointers to both copies, so it must be gone before they are. The inner
    // block ends its life before the results are taken over.
    UI sheet(copy.get(), &working, parent);
    result = sheet.Execute();
  }
  if (result == IDOK) {
    *this = *copy;
    // Only the unit system and the datum are handed back; changes to other members of the working
    // copy would be lost.
    params.si = working.si;
    params.datum = working.datum;
  }
  return result;
}

// ---- RevisionBox -------------------------------------------------------------

RevisionBox::RevisionBox(TWindow *parent, int resourceId, unsigned, TModule *module)
    : TComboBox(parent, resourceId, module) {}

RevisionBox::RevisionBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style,
                         unsigned textLimit, TModule *module)
    : TComboBox(parent, id, x, y, w, h, style, textLimit, module) {}

RevisionBox::~RevisionBox() = default;

// Fills the list with one item per valid revision, in the order of ValidRevisions. SetRevision
// selects index 0 for a blank, so the blank has to stay first in that sequence.
void RevisionBox::SetupWindow() {
  TComboBox::SetupWindow();
  ClearList();
  for (char c : ProjectInfo::ValidRevisions) AddString(std::string(1, c).c_str());
  SetSelIndex(0);
}

// Selects a letter regardless of case, so 'b' finds "B". A character that is not in the list
// leaves the current selection alone. The list must be filled already, because SetupWindow
// rebuilds it and goes back to index 0.
void RevisionBox::SetRevision(char revision) {
  if (revision == ' ') {
    SetSelIndex(0);
    return;
  }
  // toupper is undefined for negative values, which a plain char can hold, hence the cast to
  // unsigned char first.
  char up = static_cast<char>(std::toupper(static_cast<unsigned char>(revision)));
  int index = FindExactString(std::string(1, up), -1);
  if (index >= 0) SetSelIndex(index);
}

// No selection and an empty item both read as a blank, the same value that stands for no revision.
char RevisionBox::GetRevision() const {
  int index = GetSelIndex();
  if (index < 0) return ' ';
  std::string text = GetItemText(index);
  return text.empty() ? ' ' : text[0];
}

// ---- The sheet ---------------------------------------------------------------

ProjectInfo::UI::UI(ProjectInfo *info, OutputParams *params, TWindow *parent)
    : PropertyDialog(parent, 1000, Own()), info_(info), params_(params) {
  QVNDLL *core = QVNDLL::Instance();
  general_ = new GeneralPage(this);
  site_ = new SitePage(this);
  address_ = new AddressPage(this);
  units_ = new UnitsPage(this);
  notes_ = new NotesPage(this);
  defaults_ = new DefaultsPage(this);
  // Three titles come from the core library's strings and three from projlib's own. A string
  // number is meaningful only together with the module it is loaded from.
  Add(core->LoadString(109).c_str(), general_, true);
  Add(Own()->LoadString(101).c_str(), site_, true);
  Add(Own()->LoadString(102).c_str(), address_, true);
  Add(Own()->LoadString(120).c_str(), units_, true);
  Add(core->LoadString(144).c_str(), notes_, true);
  Add(core->LoadString(145).c_str(), defaults_, true);
  running = this;
}

ProjectInfo::UI::~UI() {
  // Clears the pointer only if it still refers to this sheet, so destroying an older sheet does
  // not hide one that was opened after it.
  if (running == this) running = nullptr;
}

ProjectInfo::UI *ProjectInfo::UI::Running() { return running; }

// The key under which the pages read the defaults and the defaults page writes them; both sides
// must use the same one. Without an application object it is an empty text.
std::string ProjectInfo::UI::RegistryKey() {
  QVNApplication *app = QVNApplication::Instance();
  return app ? app->RegistryKey() : std::string();
}

void ProjectInfo::UI::SetupWindow() {
  PropertyDialog::SetupWindow();
  SetPicture(new TBitmap(TBitmap::FromResource(*Own(), "bitmaps/10.png")));
}

// ---- General -----------------------------------------------------------------

ProjectInfo::UI::GeneralPage::GeneralPage(UI *sheet)
    : PropertyPage(sheet, 1001, Own()),
      company(new TEdit(this, 110, 255)),
      project(new TEdit(this, 120, 255)),
      projectNo(new TEdit(this, 140, 255)),
      engineer(new TEdit(this, 150, 255)),
      revision(new RevisionBox(this, 160, 255)),
      date(new ::Edit(this, 170, 255)),
      sheet_(sheet) {
  // The picture takes one or two digits for day and month and exactly four for the year. It checks
  // the shape only: "99/99/2001" fits it and is refused later, by CanClose.
  date->SetValidator(new TPXPictureValidator("#[#]/#[#]/####", false));
  SetNotify(180, BN_CLICKED, [this] { CmToday(); });
}

ProjectInfo::UI::GeneralPage::~GeneralPage() = default;

void ProjectInfo::UI::GeneralPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // The glyph is attached only if the dialog has a control 180; the page works without it.
  if (QWidget *today = GetDlgItem(180)) {
    auto *glyph = new TGlyphButton(this, today);
    glyph->SetGlyph(LoadBitmapResource(*Own(), 70), TGlyphButton::GlyphUp);
  }
  Load(sheet_->Info());
}

// Takes the record as a parameter so that SetupWindow can show the sheet's own record and
// LoadDefaults a temporary one.
void ProjectInfo::UI::GeneralPage::Load(const ProjectInfo &info) {
  company->SetText(info.Company());
  project->SetText(info.Project());
  projectNo->SetText(info.ProjectNo());
  engineer->SetText(info.Engineer());
  revision->SetRevision(info.Revision());
  date->SetText(ProjectDateText(info.Date()));
}

// Stores the fields one after another, so if one is refused with an exception, those before it are
// already in the sheet's copy. A date that cannot be read is stored as invalid without a message,
// since refusing it is CanClose's task.
bool ProjectInfo::UI::GeneralPage::SaveData() {
  try {
    // The whole texts: the typing limit does not cut a longer text that
    // came from the record.
    ProjectInfo &info = sheet_->Info();
    info.Company(company->GetText());
    info.Project(project->GetText());
    info.ProjectNo(projectNo->GetText());
    info.Engineer(engineer->GetText());
    info.Revision(revision->GetRevision());
    info.Date(ParseProjectDate(date->GetText()));
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void ProjectInfo::UI::GeneralPage::LoadDefaults() {
  try {
    // Starting from a copy of the record means that a field LoadDefaults does not set shows the
    // record's value. Edits typed but not yet saved are overwritten in either case.
    ProjectInfo temp(sheet_->Info());
    temp.LoadDefaults(RegistryKey());
    Load(temp);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

bool ProjectInfo::UI::GeneralPage::CanClose() {
  if (!PropertyPage::CanClose()) return false;
  // An empty date is refused too, because it parses as invalid. A record without a date therefore
  // needs one before this page lets the sheet close.
  if (!ParseProjectDate(date->GetText()).IsValid()) {
    // projlib's own text: the program's string tables have no string 1.
    MessageBox(Own()->LoadString(1).c_str(), nullptr, MB_OK | MB_ICONHAND);
    return false;
  }
  return true;
}

void ProjectInfo::UI::GeneralPage::CmToday() { date->SetText(ProjectDateText(QVNDate())); }

// ---- Site --------------------------------------------------------------------

// Grid references of the city centres on the national grid of Great
// Britain. Leeds and Plymouth are placed by the Ordnance Survey's
// Transverse Mercator formulae from their centres' latitude and longitude.
const ProjectInfo::UI::SitePage::City ProjectInfo::UI::SitePage::cities[12] = {
    {300, 408000, 285000}, {301, 358850, 173100}, {302, 319000, 176000}, {303, 325700, 674100},
    {304, 260000, 665000}, {305, 430000, 433500}, {306, 334400, 391200}, {307, 530000, 180000},
    {308, 385000, 397000}, {309, 425000, 565000}, {310, 247500, 54500},  {311, 441000, 112000},
};

ProjectInfo::UI::SitePage::SitePage(UI *sheet)
    : PropertyPage(sheet, 1010, Own()),
      name(new TEdit(this, 210)),
      easting(new QuantityEdit<Length>(this, 211)),
      northing(new QuantityEdit<Length>(this, 213)),
      datum(new QuantityEdit<Length>(this, 217)),
      sheet_(sheet) {
  // The unit system is read once, while the page is built, and given to all three length edits, so
  // they start in the same units.
  const bool si = sheet->Params().si;
  new UnitBuddy(this, 212, easting, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, 214, northing, new QuantityUIHelper<Length>(si));
  new UnitBuddy(this, 218, datum, new QuantityUIHelper<Length>(si));
  easting->SetValidator(AnyLength());
  northing->SetValidator(AnyLength());
  datum->SetValidator(AnyLength());
  SetNotify(215, BN_CLICKED, [this] { CmLookup(); });
  for (const City &c : cities) {
    // The handler runs long after the loop has ended, so it keeps its own copy of the id. The ids
    // 300 to 311 are the commands that the popup of CmLookup sends.
    int id = c.id;
    SetCommand(id, [this, id] { CmCity(id); });
  }
}

ProjectInfo::UI::SitePage::~SitePage() = default;

void ProjectInfo::UI::SitePage::SetupWindow() {
  PropertyPage::SetupWindow();
  Load(*sheet_->Info().GetSite());
}

// The datum belongs to the output parameters and not to the site. After LoadDefaults this edit
// therefore returns to the value in Params, while the other three show the temporary site's
// values.
void ProjectInfo::UI::SitePage::Load(const ProjectInfo::Site &site) {
  name->SetText(site.Name());
  easting->SetNumber(site.Easting());
  northing->SetNumber(site.Northing());
  datum->SetNumber(sheet_->Params().datum);
}

bool ProjectInfo::UI::SitePage::SaveData() {
  try {
    ProjectInfo &info = sheet_->Info();
    info.SiteName(name->GetText());
    // Both coordinates are read before either is stored, so if reading one throws, the old
    // location stays whole. SiteLocation takes the easting first.
    Length n = northing->GetNumber();
    Length e = easting->GetNumber();
    info.SiteLocation(e, n);
    sheet_->Params().datum = datum->GetNumber();
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void ProjectInfo::UI::SitePage::LoadDefaults() {
  try {
    // A temporary site receives the defaults, so the sheet's record keeps its own until SaveData.
    ProjectInfo::Site temp(*sheet_->Info().GetSite());
    temp.LoadDefaults(RegistryKey());
    Load(temp);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

void ProjectInfo::UI::SitePage::CmLookup() {
  // The first popup of menu 300 (the cities of the UK) at the pointer,
  // centred on it; the chosen city arrives as its command.
  TPopupMenu menu;
  try {
    menu = TPopupMenu::LoadFirst(*Own(), TResId(300));
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK | MB_ICONERROR);
    return;
  }
  QPoint at = QCursor::pos();
  {
    // This menu is never shown; it is filled only to learn how wide the popup will be. With a
    // width of 200 the popup starts 100 pixels left of the pointer.
    QMenu probe;
    menu.Fill(&probe, nullptr);
    at.rx() -= probe.sizeHint().width() / 2;
  }
  menu.TrackPopupMenu(TPM_LEFTBUTTON | TPM_RIGHTBUTTON, at, this);
}

// Changes only the two coordinate edits; the site name and the datum stay. The table is in metres
// of the national grid, so Leeds, 305, gives 430000 east and 433500 north. An id that is not in
// the table changes nothing.
void ProjectInfo::UI::SitePage::CmCity(int id) {
  for (const City &c : cities)
    if (c.id == id) {
      easting->SetNumber(Length(c.easting));
      northing->SetNumber(Length(c.northing));
    }
}

// ---- Address -----------------------------------------------------------------

ProjectInfo::UI::AddressPage::AddressPage(UI *sheet) : PropertyPage(sheet, 1030, Own()), sheet_(sheet) {
  for (int i = 0; i < 6; ++i) lines[i] = new TEdit(this, 213 + i);
}

ProjectInfo::UI::AddressPage::~AddressPage() = default;

void ProjectInfo::UI::AddressPage::SetupWindow() {
  PropertyPage::SetupWindow();
  Load(*sheet_->Info().GetSite());
}

void ProjectInfo::UI::AddressPage::Load(const ProjectInfo::Site &site) {
  for (int i = 0; i < 6; ++i) lines[i]->SetText(site.AddressLine(i));
}

bool ProjectInfo::UI::AddressPage::SaveData() {
  try {
    // All six texts go over in one call, so an exception while reading a control leaves the stored
    // address untouched.
    sheet_->Info().SiteAddress(lines[0]->GetText(), lines[1]->GetText(), lines[2]->GetText(),
                               lines[3]->GetText(), lines[4]->GetText(), lines[5]->GetText());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void ProjectInfo::UI::AddressPage::LoadDefaults() {
  try {
    // As on the site page, the defaults go through a temporary site and reach only the edits.
    ProjectInfo::Site temp(*sheet_->Info().GetSite());
    temp.LoadDefaults(RegistryKey());
    Load(temp);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ---- Units -------------------------------------------------------------------

ProjectInfo::UI::UnitsPage::UnitsPage(UI *sheet)
    : PropertyPage(sheet, 1020, Own()),
      si(new TRadioButton(this, 102)),
      imperial(new TRadioButton(this, 103)),
      sheet_(sheet) {}

ProjectInfo::UI::UnitsPage::~UnitsPage() = default;

void ProjectInfo::UI::UnitsPage::SetupWindow() {
  PropertyPage::SetupWindow();
  // The two buttons are set as a pair from one flag, so exactly one of them starts out checked.
  const bool useSI = sheet_->Params().si;
  si->SetCheck(useSI ? 1 : 0);
  imperial->SetCheck(useSI ? 0 : 1);
}

bool ProjectInfo::UI::UnitsPage::SaveData() {
  try {
    // Only the SI button is read. Any state other than checked counts as imperial, including
    // neither button being checked.
    sheet_->Params().si = si->GetCheck() == 1;
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

// The default here is fixed to SI and does not come from the registry. Params keeps its old value
// until SaveData runs.
void ProjectInfo::UI::UnitsPage::LoadDefaults() {
  si->SetCheck(1);
  imperial->SetCheck(0);
}

// ---- Notes -------------------------------------------------------------------

ProjectInfo::UI::NotesPage::NotesPage(UI *sheet)
    : PropertyPage(sheet, 1002, Own()), notes(new TEdit(this, 100, 255)), sheet_(sheet) {}

ProjectInfo::UI::NotesPage::~NotesPage() = default;

void ProjectInfo::UI::NotesPage::SetupWindow() {
  PropertyPage::SetupWindow();
  notes->SetText(sheet_->Info().Notes());
}

bool ProjectInfo::UI::NotesPage::SaveData() {
  try {
    sheet_->Info().Notes(notes->GetText());
    return true;
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    return false;
  }
}

void ProjectInfo::UI::NotesPage::LoadDefaults() {
  try {
    // The whole record's defaults are loaded into the temporary copy, but only its notes are
    // shown; the general page takes its own fields in the same way.
    ProjectInfo temp(sheet_->Info());
    temp.LoadDefaults(RegistryKey());
    notes->SetText(temp.Notes());
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// ---- Defaults ----------------------------------------------------------------

ProjectInfo::UI::DefaultsPage::DefaultsPage(UI *sheet) : PropertyPage(sheet, 1003, Own()), sheet_(sheet) {
  SetNotify(100, BN_CLICKED, [this] { CmSetDefaults(); });
  SetNotify(101, BN_CLICKED, [this] { CmResetDefaults(); });
}

ProjectInfo::UI::DefaultsPage::~DefaultsPage() = default;

// Makes the sheet's present contents the defaults. The order matters: the pages are checked first,
// then saved into the sheet's copy, and only then is that copy written to the registry key. If a
// check or a save fails, the stored defaults are not touched. Cancelling the sheet afterwards does
// not undo the new defaults, though the caller's record still stays unchanged.
void ProjectInfo::UI::DefaultsPage::CmSetDefaults() {
  try {
    // A text that its page refuses never becomes a default.
    if (sheet_->GetTabs() && !sheet_->GetTabs()->CheckCanClose()) return;
    if (!sheet_->SavePageData()) return;
    sheet_->Info().SaveDefaults(RegistryKey(), false);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}

// Calls SaveDefaults with true where CmSetDefaults passes false. It works on a temporary copy and
// reloads no page, so the sheet's record and the texts on screen remain as they are.
void ProjectInfo::UI::DefaultsPage::CmResetDefaults() {
  try {
    ProjectInfo temp(sheet_->Info());
    temp.SaveDefaults(RegistryKey(), true);
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
  }
}
