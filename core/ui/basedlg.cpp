/*
 * Gives plain dialogs their shared behaviour: standard buttons with pictures, tooltips, help,
 * centring and message boxes. The constructor registers handlers by control id, and SetupWindow
 * then dresses the controls that exist. Tooltip text is fetched when asked for: the request names
 * a window, EvNotify translates that to an id, and the handler from the constructor loads the
 * string. Closing a modal dialog runs CanClose, SaveData, TransferData and Destroy in that order,
 * and a refusal at either of the first two leaves it open.
 */
#include "basedlg.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "application.h"
#include "barrier.h"
#include "controls.h"
#include "help.h"
#include "prompter.h"
#include "qvndll.h"
#include "uiconst.h"

// Button 8 has 0 as its tooltip string, so it gets glyphs but neither a text handler nor a tool.
const Dialog::StandardButton Dialog::Standard[9] = {
    {1, 1001, 1002, 1},     {2, 1004, 1005, 2},   {10, 1013, 1014, 145}, {9, 1007, 1008, 9},  {6, 1001, 1002, 6},
    {7, 1010, 1011, 7},     {8, 1001, 1002, 0},   {11, 1016, 1017, 11},  {13, 1019, 1020, 13}};

Dialog::Dialog(TWindow *parent, TResId resId, TModule *module)
    : TDialog(parent, resId, module), tooltip_(new TTooltip(this, true)) {
  SetNotify(9, BN_CLICKED, [this] { BNClickedHelp(); });
  SetNotify(10, BN_CLICKED, [this] { BNClickedDefaults(); });
  for (const StandardButton &b : Standard) {
    if (!b.tooltip) continue;
    unsigned sid = b.tooltip;
    // The string id is captured by value and the text loaded at each request, so nothing is loaded
    // for a tip that is not asked for.
    SetNotifyEx(TTN_NEEDTEXT, b.id,
                [sid](TNotify &n) { static_cast<TTooltipText &>(n).SetText(QVNDLL::Instance()->LoadString(sid)); });
  }
}

Dialog::~Dialog() {
  // The window goes while the Dialog part still exists. A derived class's destructor has already
  // run by now, so virtual calls made from here no longer reach its overrides.
  if (IsWindow()) Destroy(IDCANCEL);
}

void Dialog::SetupWindow() {
  TDialog::SetupWindow();
  // Reset so that a window created anew is centred again at its first show, when its frame size is
  // known.
  centredShown_ = false;
  CentreWindow();
  for (const StandardButton &b : Standard) SetGlyph(b.id, b.glyph, b.disabledGlyph, 0, QVNDLL::Instance());
  for (const StandardButton &b : Standard)
    if (b.tooltip) AddTool(b.id);
  if (tooltip_ && tooltip_->IsWindow()) tooltip_->Activate(true);
}

void Dialog::SetGlyph(int id, int normal, int disabled, int third, TModule *module) {
  SetButtonGlyph(*this, id, normal, disabled, third, module);
}

void SetButtonGlyph(TDialog &dialog, int id, int normal, int disabled, int third, TModule *module) {
  QWidget *w = dialog.GetDlgItem(id);
  // The cast gives null both for a missing control and for one that is not a button, so a dialog
  // may lack some of the standard ids.
  if (!qobject_cast<QAbstractButton *>(w)) return;
  if (!module) module = dialog.GetModule();
  auto *glyph = new TGlyphButton(&dialog, w);
  const std::pair<int, TGlyphButton::TGlyphType> kinds[] = {
      {normal, TGlyphButton::GlyphUp}, {disabled, TGlyphButton::GlyphDisabled}, {third, TGlyphButton::GlyphDefault}};
  for (const auto &k : kinds)
    if (k.first) glyph->SetGlyph(LoadBitmapResource(*module, k.first), k.second);
}

void Dialog::AddTool(int id) {
  // The callback marker stands in for a text and makes the tooltip send TTN_NEEDTEXT, which
  // EvNotify routes to the handler for this id.
  if (QWidget *w = GetDlgItem(id)) AddTool(w, LPSTR_TEXTCALLBACK);
}

void Dialog::AddTool(QWidget *control, const char *text) {
  if (!tooltip_ || !control) return;
  tooltip_->AddTool(control, this, text);
}

// Unlike the overload that takes an id alone, this one loads the string at once. Without a module
// the tool is added with an empty text.
void Dialog::AddTool(QWidget *control, int stringId, TModule *module) {
  if (!tooltip_ || !control) return;
  if (!module) module = GetModule();
  std::string text = module ? module->LoadString(static_cast<unsigned>(stringId)) : std::string();
  tooltip_->AddTool(control, this, text.c_str());
}

void Dialog::CentreWindow() {
  QWidget *w = GetHandle();
  if (!w) return;
  QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect desk = screen->geometry();
  QRect frame = w->frameGeometry();
  // Each halving truncates toward zero, as signed integer division does.
  int x = desk.width() / 2 - frame.width() / 2;
  int y = desk.height() / 2 - frame.height() / 2;
  w->move(desk.x() + x, desk.y() + y);
}

void Dialog::EvShowWindow(bool show) {
  TDialog::EvShowWindow(show);
  // Later shows leave the dialog where the user moved it.
  if (show && !centredShown_) {
    centredShown_ = true;
    CentreWindow();
  }
}

// Covers ids firstId to firstId + count - 1, from the last to the first; a count of 0 or less does
// nothing.
void Dialog::EnableCtls(unsigned short firstId, int count, bool enable) {
  for (int i = count - 1; i >= 0; --i) {
    int id = firstId + i;
    if (TWindow *c = ChildWithId(id)) c->EnableWindow(enable);
    else if (QWidget *w = GetDlgItem(id)) w->setEnabled(enable);  // a control without its own object
  }
}

// A null caption becomes the application's name, or the barrier's caption when no application is
// running. The box is owned by this dialog's window.
int Dialog::MessageBox(const char *text, const char *caption, unsigned type) {
  std::string cap;
  if (caption) cap = caption;
  else if (TApplication *app = TApplication::Current()) cap = app->GetName();
  else cap = BarrierCaption();
  return ShowMessageBox(GetHandle(), text ? text : "", cap, type);
}

int Dialog::WarningBox(const char *text, const char *caption, unsigned type) {
  MessageBeep(MB_ICONEXCLAMATION);
  return MessageBox(text, caption, type);
}

int Dialog::ErrorBox(const char *text, const char *caption, unsigned type) {
  MessageBeep(MB_ICONHAND);
  return MessageBox(text, caption, type);
}

// Without an application or its module the text is empty, and the box is still shown.
static std::string AppString(unsigned id) {
  TApplication *app = TApplication::Current();
  TModule *m = app ? app->GetModule() : nullptr;
  return m ? m->LoadString(id) : std::string();
}

int Dialog::WarningBox(unsigned stringId, const char *caption, unsigned type) {
  return WarningBox(AppString(stringId).c_str(), caption, type);
}

int Dialog::ErrorBox(unsigned stringId, const char *caption, unsigned type) {
  return ErrorBox(AppString(stringId).c_str(), caption, type);
}

void Dialog::CloseWindow(int retVal) {
  // A modeless dialog takes the base's route, so SaveData is not called from here.
  if (!IsModal()) {
    TWindow::CloseWindow(retVal);
    return;
  }
  if (!CanClose()) return;
  try {
    SaveData();
  } catch (const TXOwl &e) {
    MessageBox(e.what(), nullptr, MB_OK);
    // Passed on to the caller; the barrier it reaches does not show it again.
    MarkExceptionShown(e);
    // Rethrowing skips TransferData and Destroy, so the dialog stays open with the user's entries.
    throw;
  }
  TransferData(0);
  Destroy(retVal);
}

bool Dialog::PreProcessMsg(QEvent *event) {
  // The tooltip sees the event first, because the base may consume it.
  if (tooltip_ && tooltip_->IsWindow()) tooltip_->RelayEvent(event);
  return TDialog::PreProcessMsg(event);
}

bool Dialog::EvNotify(unsigned ctlId, TNotify &n) {
  if (n.code == TTN_NEEDTEXT) {
    // Tools are registered by their window; the handlers are keyed by id.
    // Only a window of this dialog is taken as one.
    int id = ItemId(reinterpret_cast<const QWidget *>(n.idFrom));
    if (id != 0) {
      n.hwndFrom = nullptr;
      n.idFrom = static_cast<std::uintptr_t>(id);
      return TDialog::EvNotify(static_cast<unsigned>(id), n);
    }
  }
  return TDialog::EvNotify(ctlId, n);
}

void Dialog::SaveData() {}
void Dialog::LoadDefaults() {}
unsigned Dialog::GetHelpTopic() const { return 0; }

void Dialog::BNClickedHelp() {
  // The application offers help by also deriving from THelpFileManager; the cast gives null if it
  // does not, or if there is no application. GetHelpTopic is virtual, so AboutDlg opens topic 1.
  auto *help = dynamic_cast<THelpFileManager *>(TApplication::Current());
  if (!help) {
    MessageBox(QVNDLL::Instance()->LoadString(CoreStrings::NoHelpFile).c_str(), nullptr,
               MB_OK | MB_ICONINFORMATION);
    return;
  }
  WinHelp(GetHandle(), help->GetHelpFile(), HELP_CONTEXT, GetHelpTopic());
}

void Dialog::BNClickedDefaults() { LoadDefaults(); }
