#include "wizarddlg.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTimer>

#include "basedlg.h"
#include "controls.h"
#include "help.h"
#include "picbutton.h"
#include "propsheet.h"
#include "qvnapp.h"
#include "qvndll.h"
#include "uiconst.h"

const Tab::Style WizardDlg::defStyle =
    Tab::Style(Tab::ButtonsOnRight | Tab::CentreDialog | Tab::WizardFrame | Tab::SaveOnClosePage);

WizardDlg::WizardDlg(TWindow *parent, TResId resId, TModule *module)
    : QSPropertyDialog(parent, resId, defStyle, module),
      picture(new PictureButton(this, IdPicture)),
      pageFrame(new TStatic(this, IdPageFrame)) {
  SetCommand(IdPrevious, [this] { BNClickedPrevious(); });
  SetCommand(IdNext, [this] { BNClickedNext(); });
  SetCommand(IDHELP, [this] { BNClickedHelp(); });
}

WizardDlg::~WizardDlg() = default;

void WizardDlg::SetupWindow() {
  TModule *core = QVNDLL::Instance();
  // The glyphs of the wizard's buttons, from the core library.
  SetButtonGlyph(*this, IdGo, 1019, 1020, 0, core);
  SetButtonGlyph(*this, IdPrevious, 1022, 1023, 0, core);
  SetButtonGlyph(*this, IdNext, 1025, 1026, 0, core);
  SetButtonGlyph(*this, IDCANCEL, 1004, 1005, 0, core);
  SetButtonGlyph(*this, IDHELP, 1007, 1008, 0, core);
  QSPropertyDialog::SetupWindow();
  if (QWidget *frame = GetDlgItem(IdPageFrame)) {
    if (tabs && tabs->GetHandle()) tabs->GetHandle()->stackUnder(frame);
    frame->setEnabled(false);
    frame->hide();
  }
  EnableButton(IdPrevious, false);
  EnableButton(IdGo, false);
  AfterSelected(tabs ? tabs->GetSelected() : 0);
}

void WizardDlg::AdjustMargin(TRect &rect) {
  QSPropertyDialog::AdjustMargin(rect);
  QWidget *frame = GetDlgItem(IdPageFrame);
  if (!frame) return;
  QRect g = frame->geometry();
  rect.left = g.left();
  rect.right = g.left() + g.width();
  rect.bottom = g.top() + g.height();
}

bool WizardDlg::SelectNext() { return canGoForward_ && QSPropertyDialog::SelectNext(); }

bool WizardDlg::SelectPrevious() { return canGoBack_ && QSPropertyDialog::SelectPrevious(); }

void WizardDlg::AfterSelected(int p) {
  QSPropertyDialog::AfterSelected(p);
  const int count = GetEntryCount();
  canGoBack_ = false;
  if (tabs)
    for (int i = 0; i < p && i < count; ++i)
      if (tabs->IsTabEnabled(i)) canGoBack_ = true;
  EnableButton(IdPrevious, canGoBack_);
  bool later = false;
  if (tabs)
    for (int i = p + 1; i < count; ++i)
      if (tabs->IsTabEnabled(i)) {
        later = true;
        break;
      }
  canGoForward_ = later;
  SetDefaultId(later ? IdNext : IDOK);
  EnableButton(IdNext, later);
  EnableButton(IdGo, !later);
  // The focus goes to the default button once the selection is done.
  if (QWidget *w = GetDlgItem(defaultId_)) {
    QPointer<QWidget> target = w;
    QTimer::singleShot(0, w, [target] {
      if (target && target->isEnabled()) target->setFocus(Qt::TabFocusReason);
    });
  }
}

void WizardDlg::SetDefaultId(int id) {
  defaultId_ = id;
  for (int b : {IDOK, IdGo, IdPrevious, IdNext, IDCANCEL, IDHELP})
    if (auto *button = qobject_cast<QPushButton *>(GetDlgItem(b))) {
      button->setAutoDefault(false);
      button->setDefault(b == id);
    }
}

void WizardDlg::EnableButton(int id, bool enable) {
  if (QWidget *w = GetDlgItem(id)) w->setEnabled(enable);
}

void WizardDlg::BNClickedHelp() {
  unsigned topic = 0;
  if (auto *page = dynamic_cast<WizardPage *>(GetPageRef(-1))) topic = page->GetHelpTopic();
  if (!topic) topic = GetHelpTopic();
  auto *help = dynamic_cast<THelpFileManager *>(TApplication::Current());
  if (!help) return;
  WinHelp(GetHandle(), help->GetHelpFile(), HELP_CONTEXT, topic);
}

WizardPage::WizardPage(QSPropertyDialog *wizard, TResId resId, TModule *module)
    : QSPropertyPage(wizard, resId, module) {}

bool WizardPage::CanPageClose() {
  for (TWindow *c : GetChildren())
    if (IsInvalid(c, nullptr)) return false;
  return true;
}
