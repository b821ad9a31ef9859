/*
 * Builds the property sheet and its pages on top of the tabbed dialog: it lays the tab strip over
 * a hidden frame control, dresses the OK, Cancel, Defaults and Help buttons, and routes Defaults
 * and Help to the selected page. Tooltip texts of tools added by id are fetched late: the tooltip
 * asks with TTN_NEEDTEXT, EvNotify turns the asking widget into a control id, and the handler
 * registered for that id supplies the string. CloseWindow runs the modal close in a fixed order:
 * ask, save, transfer, destroy.
 */
#include "propsheet.h"

#include <QScreen>
#include <QWidget>

#include "application.h"
#include "barrier.h"
#include "basedlg.h"
#include "edit.h"
#include "help.h"
#include "qvndll.h"
#include "uiconst.h"
#include "valcombo.h"

const Tab::Style PropertyDialog::defStyle =
    Tab::Style(Tab::VariableWidth | Tab::Stacked | Tab::Justified | Tab::CentreDialog | Tab::ButtonsOnRight);

namespace {
// Tooltip text requests by window become requests by control id.
bool RewriteTipRequest(TDialog &d, TNotify &n) {
  if (n.code != TTN_NEEDTEXT) return false;
  // The request carries a widget pointer in idFrom, while handlers set with SetNotifyEx are keyed
  // by control id. With an id of 0 there is no handler to aim at, so the request stays as it came.
  int id = d.ItemId(reinterpret_cast<const QWidget *>(n.idFrom));
  if (id == 0) return false;
  n.hwndFrom = nullptr;
  n.idFrom = static_cast<std::uintptr_t>(id);
  return true;
}
}  // namespace

PropertyDialog::PropertyDialog(TWindow *parent, TResId resId, TModule *module)
    : QSPropertyDialog(parent, resId, defStyle, module),
      tooltip(new TTooltip(this, true)),
      picture(new PictureButton(this, 120)),
      frame(new TStatic(this, 110)) {
  SetNotify(10, BN_CLICKED, [this] { BNClickedDefaults(); });
  SetNotify(IDHELP, BN_CLICKED, [this] { BNClickedHelp(); });
  for (int id : {IDOK, IDCANCEL, 10, IDHELP})
    SetNotifyEx(TTN_NEEDTEXT, id, [id](TNotify &n) {
      static_cast<TTooltipText &>(n).SetText(QVNDLL::Instance()->LoadString(static_cast<unsigned>(id)));
    });
}

PropertyDialog::~PropertyDialog() = default;

void PropertyDialog::SetupWindow() {
  // The base goes first: the focus, centring, glyph and tool steps below all work on windows that
  // must exist by then.
  QSPropertyDialog::SetupWindow();
  // The frame merely marks a place. Hidden, it still keeps the geometry that AdjustMargin reads.
  if (QWidget *f = frame->GetHandle()) {
    f->setEnabled(false);
    f->hide();
  }
  if (tabs && tabs->GetHandle()) tabs->GetHandle()->setFocus(Qt::OtherFocusReason);
  if (QWidget *w = GetHandle()) {
    // Centred on the screen the window is on, whose origin counts too: on a screen 1920 wide that
    // starts at x 1920, a window 400 wide goes to 1920 + (1920 - 400) / 2 = 2680.
    QRect desk = w->screen() ? w->screen()->geometry() : QRect();
    if (desk.isValid())
      w->move(desk.x() + (desk.width() - w->frameGeometry().width()) / 2,
              desk.y() + (desk.height() - w->frameGeometry().height()) / 2);
  }
  TModule *core = QVNDLL::Instance();
  SetGlyph(IDOK, 1001, 1002, 0, core);
  SetGlyph(IDCANCEL, 1004, 1005, 0, core);
  SetGlyph(10, 1013, 1014, 0, core);
  SetGlyph(IDHELP, 1007, 1008, 0, core);
  for (int id : {IDOK, IDCANCEL, 10, IDHELP}) AddTool(id);
  if (tooltip && tooltip->IsWindow()) tooltip->Activate(true);
}

void PropertyDialog::SetPicture(TBitmap *bitmap) {
  picture->Bitmap(bitmap);
  picture->Invalidate(true);
}

void PropertyDialog::SetGlyph(int id, int normal, int disabled, int extra, TModule *module) {
  SetButtonGlyph(*this, id, normal, disabled, extra, module);
}

void PropertyDialog::AddTool(QWidget *control, const char *text) {
  if (tooltip && control) tooltip->AddTool(control, this, text);
}

void PropertyDialog::AddTool(QWidget *control, int stringId, TModule *module) {
  // A null module falls back to the sheet's own; with neither, the tool gets an empty text.
  if (!module) module = GetModule();
  std::string text = module ? module->LoadString(static_cast<unsigned>(stringId)) : std::string();
  AddTool(control, text.c_str());
}

void PropertyDialog::AddTool(int id) {
  // LPSTR_TEXTCALLBACK stores no text; the tooltip asks for it when needed. An id without a widget
  // is skipped.
  if (QWidget *w = GetDlgItem(id)) AddTool(w, LPSTR_TEXTCALLBACK);
}

void PropertyDialog::AdjustMargin(TRect &rect) {
  QSPropertyDialog::AdjustMargin(rect);
  // Without a control 110 in the template the base's margin stands.
  if (QWidget *f = GetDlgItem(110)) {
    QRect g = f->geometry();
    rect = TRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  }
}

bool PropertyDialog::PreProcessMsg(QEvent *event) {
  if (tooltip && tooltip->IsWindow()) tooltip->RelayEvent(event);
  return QSPropertyDialog::PreProcessMsg(event);
}

bool PropertyDialog::EvNotify(unsigned ctlId, TNotify &n) {
  if (RewriteTipRequest(*this, n)) ctlId = static_cast<unsigned>(n.idFrom);
  return QSPropertyDialog::EvNotify(ctlId, n);
}

bool PropertyDialog::SavePageData() { return !tabs || tabs->SavePageData(); }

unsigned PropertyDialog::GetHelpTopic() const { return 0; }
bool PropertyDialog::SaveData() { return true; }

void PropertyDialog::CloseWindow(int retVal) {
  // A modeless sheet leaves closing to TWindow; the save and transfer below belong to the modal
  // path.
  if (!IsModal()) {
    TWindow::CloseWindow(retVal);
    return;
  }
  if (!CanClose()) return;
  bool saved = false;
  try {
    saved = SaveData();
  } catch (const TXOwl &e) {
    TWindow::MessageBox(e.what(), nullptr, MB_OK);
    // Passed on to the caller; the barrier it reaches does not show it again.
    MarkExceptionShown(e);
    throw;
  }
  // A sheet that refuses to save stays open.
  if (!saved) return;
  // Reached after a successful save, so a refusal or an exception leaves the transfer buffer
  // untouched and the window open.
  TransferData(tdGetData);
  Destroy(retVal);
}

void PropertyDialog::BNClickedDefaults() {
  // The cast gives null for no selected page and for a page of another class; Defaults then does
  // nothing.
  if (auto *p = dynamic_cast<PropertyPage *>(GetPageRef(-1))) p->LoadDefaults();
}

void PropertyDialog::BNClickedHelp() {
  unsigned topic = 0;
  if (auto *p = dynamic_cast<PropertyPage *>(GetPageRef(-1))) topic = p->GetHelpTopic();
  // A page topic of 0 means none, and the sheet's topic takes its place.
  if (!topic) topic = GetHelpTopic();
  // A null current application fails this cast as well, so both cases end in the message below.
  auto *help = dynamic_cast<THelpFileManager *>(TApplication::Current());
  if (!help) {
    TWindow::MessageBox(QVNDLL::Instance()->LoadString(CoreStrings::NoHelpFile).c_str(), nullptr,
                        MB_OK | MB_ICONINFORMATION);
    return;
  }
  WinHelp(GetHandle(), help->GetHelpFile(), HELP_CONTEXT, topic);
}

// ---- PropertyPage

PropertyPage::PropertyPage(PropertyDialog *dialog, TResId resId, TModule *module)
    : QSPropertyPage(dialog, resId, module), tooltip(new TTooltip(this, true)) {}

PropertyPage::~PropertyPage() = default;

void PropertyPage::SetupWindow() {
  QSPropertyPage::SetupWindow();
  if (tooltip && tooltip->IsWindow()) tooltip->Activate(true);
}

bool PropertyPage::PreProcessMsg(QEvent *event) {
  if (tooltip && tooltip->IsWindow()) tooltip->RelayEvent(event);
  return QSPropertyPage::PreProcessMsg(event);
}

bool PropertyPage::EvNotify(unsigned ctlId, TNotify &n) {
  if (RewriteTipRequest(*this, n)) ctlId = static_cast<unsigned>(n.idFrom);
  return QSPropertyPage::EvNotify(ctlId, n);
}

void PropertyPage::AddTool(QWidget *control, const char *text) {
  if (tooltip && control) tooltip->AddTool(control, this, text);
}

void PropertyPage::AddTool(QWidget *control, int stringId, TModule *module) {
  if (!module) module = GetModule();
  std::string text = module ? module->LoadString(static_cast<unsigned>(stringId)) : std::string();
  AddTool(control, text.c_str());
}

void PropertyPage::AddTool(int id) {
  if (QWidget *w = GetDlgItem(id)) AddTool(w, LPSTR_TEXTCALLBACK);
}

bool PropertyPage::CanPageClose() {
  // A page that has no window yet was never touched.
  if (!IsWindow()) return true;
  // Walks a copy of the child list, because IsInvalid may show a message and run other code
  // meanwhile. The first invalid edit ends the walk, so one error is reported at a time.
  for (TWindow *c : std::vector<TWindow *>(GetChildren()))
    if (IsInvalid(c)) return false;
  return true;
}

unsigned PropertyPage::GetHelpTopic() const { return 0; }
void PropertyPage::LoadDefaults() {}

bool IsInvalid(TWindow *window, void *) {
  TEdit *edit = dynamic_cast<TEdit *>(window);
  // A validated combo box is judged by its inner edit. A window of another kind, or an edit
  // without a window, counts as valid.
  if (!edit)
    if (auto *combo = dynamic_cast<ValidatedComboBox *>(window)) edit = combo->GetEdit();
  if (!edit || !edit->IsWindow()) return false;
  return !edit->IsValid(true);
}

void ShowControl(TDialog &page, int id, bool show) {
  if (TWindow *w = page.ChildWithId(id)) {
    w->EnableWindow(show);
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // Qt sends no show or hide event to a control of a page that is not
    // on screen: tell the control itself, so that its companions follow.
    if (QWidget *q = w->GetHandle(); q && !q->isVisible() && !page.GetHandle()->isVisible()) w->EvShowWindow(show);
    return;
  }
  // A control without a window object is switched through its widget; an unknown id changes
  // nothing.
  if (QWidget *w = page.GetDlgItem(id)) {
    w->setEnabled(show);
    w->setVisible(show);
  }
}
