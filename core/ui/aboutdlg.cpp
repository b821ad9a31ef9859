/*
 * Fills the About and splash boxes from the program's module and wraps the folder prompt. Each box
 * creates its control objects in its constructor, but texts and pictures go in during SetupWindow,
 * after the base has set up the window. ProgramModule picks the source of both, with the core
 * library as fallback. In the splash box the timer and both mouse buttons all end in EvTimer,
 * which queues a single close.
 */
#include "aboutdlg.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "application.h"
#include "prompter.h"
#include "qvndib.h"
#include "qvndll.h"
#include "uiconst.h"
#include "versioninfo.h"

namespace {

// Gives the dialog template a module when the caller passes null; the texts and pictures come from
// ProgramModule instead, so the two can differ.
TModule *OrCore(TModule *module) { return module ? module : QVNDLL::Instance(); }

// The module whose version information and pictures the boxes show.
TModule *ProgramModule() {
  // Falls back to the core library both when no application is running and when the application
  // has no module, so callers can dereference the result.
  TApplication *app = TApplication::Current();
  TModule *m = app ? app->GetModule() : nullptr;
  return m ? m : QVNDLL::Instance();
}

// The icon and the program's name in the screen's colours.
void LoadPictures(PictureButton *icon, PictureButton *name) {
  const bool many = ScreenCaps().Supports256Colours();
  TModule *m = ProgramModule();
  // A picture the program lacks is left out; the box still shows.
  try {
    icon->Bitmap(TResId(many ? 1051 : 1050), m);
  } catch (const TXOwl &) {
  }
  // A try block of its own, so that a missing icon does not keep the name picture from loading.
  try {
    name->Bitmap(TResId(many ? 1053 : 1052), m);
  } catch (const TXOwl &) {
  }
}


}  // namespace

// ---- About -------------------------------------------------------------------

AboutDlg::AboutDlg(TWindow *parent, TResId resId, TModule *module)
    : Dialog(parent, resId, OrCore(module)),
      version(new TStatic(this, 150)),
      copyright(new TStatic(this, 160)),
      specialBuild(new TStatic(this, 140)),
      icon(new PictureButton(this, 110)),
      name(new PictureButton(this, 120)) {}

AboutDlg::~AboutDlg() = default;

void AboutDlg::SetupWindow() {
  Dialog::SetupWindow();
  LoadPictures(icon, name);
  TModuleVersionInfo info(*ProgramModule());
  std::string text;
  if (info.GetProductVersion(text)) version->SetText(version->GetText() + " " + text);
  if (info.GetLegalCopyright(text)) copyright->SetText(text);
  if (info.GetSpecialBuild(text)) specialBuild->SetText(text);
}

// A left double click is taken here and reported as handled, so it reaches neither the base nor
// the tooltip relay in Dialog::PreProcessMsg.
bool AboutDlg::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    auto *m = static_cast<QMouseEvent *>(event);
    if (m->button() == Qt::LeftButton) {
      EvLButtonDblClk(0u, m->position().toPoint());
      return true;
    }
  }
  return Dialog::PreProcessMsg(event);
}

void AboutDlg::EvLButtonDblClk(unsigned, const QPoint &) {
  // The caption comes from the core library and the text from the program's module; the qualified
  // call bypasses Dialog::MessageBox and its choice of caption.
  std::string caption = QVNDLL::Instance()->LoadString(65);
  TWindow::MessageBox(ProgramModule()->LoadString(64), caption.c_str(), MB_OK | MB_ICONINFORMATION);
}

// ---- Splash ------------------------------------------------------------------

SplashDlg::SplashDlg(TWindow *parent, TResId resId, TModule *module)
    : Dialog(parent, resId, OrCore(module)),
      version(new TStatic(this, 150)),
      copyright(new TStatic(this, 160)),
      icon(new PictureButton(this, 110)),
      name(new PictureButton(this, 120)) {}

SplashDlg::~SplashDlg() = default;

void SplashDlg::SetupWindow() {
  Dialog::SetupWindow();
  // Qt hides a widget whose window flags change, so doing this on a box already on screen would
  // need another show.
  if (QWidget *w = GetHandle()) w->setWindowFlag(Qt::FramelessWindowHint, true);
  LoadPictures(icon, name);
  TModuleVersionInfo info(*ProgramModule());
  std::string product, number, text;
  bool hasName = info.GetProductName(product), hasNumber = info.GetProductVersion(number);
  // "Wall" and "2.1" give "Wall 2.1"; one value alone is shown without a stray space, and with
  // neither the template's text stays.
  if (hasName || hasNumber) version->SetText(hasName && hasNumber ? product + " " + number : hasName ? product : number);
  if (info.GetLegalCopyright(text)) copyright->SetText(text);
  SetTimer(TimerId, Delay);
}

bool SplashDlg::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::MouseButtonPress) {
    auto *m = static_cast<QMouseEvent *>(event);
    if (m->button() == Qt::RightButton) {
      EvRButtonDown(0u, m->position().toPoint());
      return true;
    }
  }
  return Dialog::PreProcessMsg(event);
}

// closing_ lets the first call through and drops later ones, so a click during the wait for the
// queued close does not queue another.
void SplashDlg::EvTimer(unsigned id) {
  if (id == TimerId) KillTimer(TimerId);
  if (closing_) return;
  closing_ = true;
  // Closed from the event loop, as a posted close would be.
  QPointer<QWidget> w(GetHandle());
  // The timer's context is the application, which outlives the box, so the QPointer is what stops
  // the call: it turns null once the widget is destroyed, and EvClose is then skipped.
  QTimer::singleShot(0, QCoreApplication::instance(), [this, w] {
    if (w) EvClose();
  });
}

// Passing TimerId makes a click stop the running timer as well as close the box.
void SplashDlg::EvLButtonDown(unsigned, const QPoint &) { EvTimer(TimerId); }
void SplashDlg::EvRButtonDown(unsigned, const QPoint &) { EvTimer(TimerId); }

// ---- Folder chooser ----------------------------------------------------------

ShellBrowser::ShellBrowser(TWindow *owner, const char *title) : owner_(owner) {
  if (title) SetTitle(title);
}

void ShellBrowser::SetTitle(const char *title) {
  title_ = title ? title : "";
  if (title_.size() > MaxPath - 1) title_.resize(MaxPath - 1);
}

// The prompt starts from the last accepted folder. path_ changes only on success, so a cancelled,
// empty or overlong choice keeps the earlier one; 259 characters are accepted and 260 refused.
bool ShellBrowser::SelectFolder() {
  std::string chosen = path_;
  if (!ChooseFolder(owner_ ? owner_->GetHandle() : nullptr, title_, chosen)) return false;
  if (chosen.empty() || chosen.size() > MaxPath - 1) return false;
  path_ = chosen;
  return true;
}
