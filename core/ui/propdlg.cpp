#include "propdlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <functional>

#include "application.h"
#include "barrier.h"
#include "keyfilter.h"
#include "uiconst.h"

namespace {
std::vector<QSPropertyTab *> &OpenStrips() {
  static std::vector<QSPropertyTab *> strips;
  return strips;
}
int &FilterHandle() {
  static int handle = 0;
  return handle;
}

void FocusOn(QWidget *w) {
  if (!w) return;
  w->setFocus(Qt::TabFocusReason);
  if (auto *e = qobject_cast<QLineEdit *>(w)) e->selectAll();
  else if (auto *c = qobject_cast<QComboBox *>(w); c && c->lineEdit()) c->lineEdit()->selectAll();
}

bool TakesTab(const QWidget *w, const QWidget *within) {
  return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(const_cast<QWidget *>(within));
}

// The index in stops of the stop that is, or holds, the focus; -1 none.
int IndexOf(const std::vector<QWidget *> &stops, const QWidget *focus) {
  for (std::size_t i = 0; i < stops.size(); ++i)
    if (stops[i] == focus || stops[i]->isAncestorOf(focus)) return static_cast<int>(i);
  return -1;
}

std::string WidgetText(const QWidget *w) {
  if (auto *l = qobject_cast<const QLabel *>(w)) return l->text().toStdString();
  if (auto *b = qobject_cast<const QAbstractButton *>(w)) return b->text().toStdString();
  return {};
}

// Hands the size changes of a dialog's window to the dialog.
class SizeWatch : public QObject {
 public:
  SizeWatch(QObject *parent, std::function<void(const QSize &)> sized) : QObject(parent), sized_(std::move(sized)) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::Resize && o == parent()) {
      QSize s = static_cast<QResizeEvent *>(e)->size();
      CallHandler(static_cast<QWidget *>(o), [&] { sized_(s); });
    }
    return false;
  }

 private:
  std::function<void(const QSize &)> sized_;
};

void CentreOnScreen(QWidget *w) {
  if (!w) return;
  QScreen *screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect desk = screen->geometry(), frame = w->frameGeometry();
  w->move(desk.x() + (desk.width() - frame.width()) / 2, desk.y() + (desk.height() - frame.height()) / 2);
}
}  // namespace

// ---- QSPropertyDialog

QSPropertyDialog::QSPropertyDialog(TWindow *parent, TResId resId, Tab::Style s, TModule *module)
    : TDialog(parent, resId, module), tabs(new QSPropertyTab(this, s, resId.Number())), style(s) {}

QSPropertyDialog::~QSPropertyDialog() {
  // The strip goes with the dialog: it leaves the open list first, and the
  // key filter goes with the last open strip.
  Unlist();
  if (IsWindow()) Destroy(IDCANCEL);
}

void QSPropertyDialog::TabColorChange(TApplication *) {
  for (QSPropertyTab *t : OpenStrips()) t->TabColorChange();
}

int QSPropertyDialog::OpenStripCount() { return static_cast<int>(OpenStrips().size()); }
bool QSPropertyDialog::FilterInstalled() { return FilterHandle() != 0; }

void QSPropertyDialog::Unlist() {
  auto &v = OpenStrips();
  if (tabs) v.erase(std::remove(v.begin(), v.end(), tabs), v.end());
  if (v.empty() && FilterHandle()) {
    RemoveKeyFilter(FilterHandle());
    FilterHandle() = 0;
  }
}

void QSPropertyDialog::SetupWindow() {
  TDialog::SetupWindow();
  if (!tabs) return;
  if (tabs->GetEntryCount() == 0) {
    Unlist();
    delete tabs;
    tabs = nullptr;
    return;
  }
  if (OpenStrips().empty() && !FilterHandle())
    FilterHandle() = InstallKeyFilter([](QWidget *f, int k, unsigned m) { return KeyFilter(f, k, m); });
  OpenStrips().push_back(tabs);
  if (QWidget *w = GetHandle(); w && !w->findChild<QObject *>("bastra_sizewatch", Qt::FindDirectChildrenOnly)) {
    auto *watch = new SizeWatch(w, [this](const QSize &s) { EvSize(TSize(s.width(), s.height())); });
    watch->setObjectName("bastra_sizewatch");
    w->installEventFilter(watch);
  }
  QRect c = GetClientRect();
  SizeTabWnd(TRect(c.left(), c.top(), c.left() + c.width(), c.top() + c.height()));
  if (QWidget *w = tabs->GetHandle()) {
    if (style.Has(Tab::WizardFrame)) {
      std::vector<QWidget *> own = OwnTabStops();
      if (!own.empty()) FocusOn(own.front());
    } else {
      w->setFocus(Qt::OtherFocusReason);
    }
  }
  if (style.Has(Tab::CentreDialog)) CentreOnScreen(GetHandle());
  SetTimer(1, 200);
  UpdateButtons();
}

void QSPropertyDialog::EvTimer(unsigned id) {
  if (id == 1) UpdateButtons();
}

void QSPropertyDialog::Destroy(int retVal) {
  if (IsWindow() && tabs) {
    tabs->DestroyPages();
    Unlist();
  }
  TDialog::Destroy(retVal);
}

void QSPropertyDialog::EvSize(const TSize &) {
  // With AutoTabResize the strip keeps filling the dialog; a minimised
  // dialog keeps the strip as it was.
  QWidget *w = GetHandle();
  if (!tabs || !w || w->isMinimized() || !tabs->GetStyle().Has(Tab::AutoTabResize)) return;
  QRect c = GetClientRect();
  SizeTabWnd(TRect(c.left(), c.top(), c.left() + c.width(), c.top() + c.height()));
}

void QSPropertyDialog::SizeTabWnd(TRect rect) {
  if (!tabs) return;
  if (!tabs->GetStyle().Has(Tab::WizardFrame)) {
    rect.Inflate(-8, -8);
  } else {
    rect.left -= 2;
    rect.right += 2;
    rect.bottom += 2;
    rect.top -= tabs->GetTabHeight();
  }
  AdjustMargin(rect);
  tabs->MoveWindow(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
  tabs->EvSize(TSize(rect.Width(), rect.Height()));
  tabs->Invalidate(true);
}

void QSPropertyDialog::AdjustMargin(TRect &rect) {
  QWidget *ok = GetDlgItem(IDOK);
  if (!ok || !tabs) return;
  QPoint tl = ok->geometry().topLeft();
  if (tabs->GetStyle().Has(Tab::ButtonsOnRight)) rect.right = tl.x() - 8;
  else rect.bottom = tl.y() - 6;
}

void QSPropertyDialog::Add(const char *text, QSPropertyPage *page, bool enabled) {
  if (!page) return;
  page->dialog = this;
  page->tabNo = GetEntryCount();
  if (tabs) tabs->Add(text, page, enabled);
}

int QSPropertyDialog::GetEntryCount() const { return tabs ? tabs->GetEntryCount() : 0; }

QSPropertyPage *QSPropertyDialog::GetPageRef(int tab) const {
  if (!tabs) return nullptr;
  return tabs->GetPage(tab == -1 ? tabs->GetSelected() : tab);
}

QSPropertyPage *QSPropertyDialog::FirstPageThat(const std::function<bool(QSPropertyPage *, void *)> &test,
                                               void *arg) const {
  for (int i = 0; i < GetEntryCount(); ++i)
    if (QSPropertyPage *p = GetPageRef(i); p && test(p, arg)) return p;
  return nullptr;
}

void QSPropertyDialog::ForEachPage(const std::function<void(QSPropertyPage *, void *)> &f, void *arg) const {
  for (int i = 0; i < GetEntryCount(); ++i)
    if (QSPropertyPage *p = GetPageRef(i)) f(p, arg);
}

long QSPropertyDialog::SendMsgToEachPage(unsigned msg, std::uintptr_t wParam, std::intptr_t lParam) {
  long r = 0;
  for (int i = 0; i < GetEntryCount(); ++i)
    if (QSPropertyPage *p = GetPageRef(i)) r = p->SendMessage(msg, wParam, lParam);
  return r;
}

void QSPropertyDialog::SetActiveColor(TColor c) {
  if (tabs) tabs->SetActiveColor(c);
}
void QSPropertyDialog::SetFixedTabWidth(int w) {
  if (tabs) tabs->SetFixedTabWidth(w);
}
void QSPropertyDialog::SetWideMarginWidth(int w) {
  if (tabs) tabs->SetWideMarginWidth(w);
}

void QSPropertyDialog::CmOk() {
  if (style.Has(Tab::NoMDIClose)) return;
  if (tabs) {
    if (!tabs->CheckCanClose()) return;
    if (!tabs->SavePageData()) return;
  }
  CloseAction(IDOK);
}

void QSPropertyDialog::CmCancel() { CloseAction(IDCANCEL); }

void QSPropertyDialog::CloseAction(int result) {
  if (style.Has(Tab::NoMDIClose)) return;
  if (result == IDOK) TDialog::CmOk();
  else if (result == IDCANCEL) TDialog::CmCancel();
  else CloseWindow(result);
}

bool QSPropertyDialog::SelectTab(int tab) { return tabs && tabs->SelectTab(tab); }
bool QSPropertyDialog::SelectNext() { return tabs && tabs->SelectNext(1); }
bool QSPropertyDialog::SelectPrevious() { return tabs && tabs->SelectNext(-1); }
void QSPropertyDialog::AfterSelected(int) { UpdateButtons(); }
bool QSPropertyDialog::CanSelect(int) { return true; }

const TEventHandler::Handler *QSPropertyDialog::FindCommand(int id) const {
  if (id > IDCANCEL)
    if (QSPropertyPage *p = GetPageRef(-1))
      if (const Handler *h = p->FindCommand(id)) return h;
  return TDialog::FindCommand(id);
}

const TEventHandler::Enabler *QSPropertyDialog::FindEnabler(int id) const {
  if (QSPropertyPage *p = GetPageRef(-1))
    if (const Enabler *e = p->FindEnabler(id)) return e;
  return TDialog::FindEnabler(id);
}

void QSPropertyDialog::UpdateButtons() {
  if (!IsWindow()) return;
  for (const TControlTemplate &t : GetTemplate().controls) {
    if (t.className != "BUTTON" || (t.style & BS_TYPEMASK) > BS_DEFPUSHBUTTON) continue;
    const Enabler *e = FindEnabler(t.id);
    QWidget *w = GetDlgItem(t.id);
    if (!w) continue;
    if (!e) {
      // A button an enabler disabled comes back when none speaks for it.
      if (disabledByEnabler_.erase(t.id)) w->setEnabled(true);
      continue;
    }
    TCommandEnabler ce(t.id);
    Enabler copy = *e;
    CallHandler(GetHandle(), [&] { copy(ce); });
    w->setEnabled(ce.IsEnabled());
    if (ce.IsEnabled()) disabledByEnabler_.erase(t.id);
    else disabledByEnabler_.insert(t.id);
  }
}

std::vector<QWidget *> QSPropertyDialog::OwnTabStops() const {
  std::vector<QWidget *> out;
  QWidget *strip = tabs ? tabs->GetHandle() : nullptr;
  bool stripPlaced = !GetDlgItem(110);
  if (stripPlaced && strip && TakesTab(strip, GetHandle())) out.push_back(strip);
  for (const TControlTemplate &t : GetTemplate().controls) {
    QWidget *w = GetDlgItem(t.id);
    if (w && TakesTab(w, GetHandle())) out.push_back(w);
    if (t.id == 110 && strip && TakesTab(strip, GetHandle())) out.push_back(strip);
  }
  return out;
}

bool QSPropertyDialog::TabMove(QWidget *focus, bool forward) {
  if (!tabs || !focus) return false;
  QWidget *strip = tabs->GetHandle();
  QSPropertyPage *page = GetPageRef(-1);
  QWidget *pageWidget = page ? page->GetHandle() : nullptr;
  std::vector<QWidget *> own = OwnTabStops();
  std::vector<QWidget *> inPage = page ? page->TabStops() : std::vector<QWidget *>();
  auto afterStrip = [&]() -> QWidget * {
    int i = IndexOf(own, strip);
    if (i < 0 || own.empty()) return own.empty() ? nullptr : own.front();
    return own[static_cast<std::size_t>((i + 1) % static_cast<int>(own.size()))];
  };
  if (pageWidget && pageWidget->isAncestorOf(focus)) {
    int i = IndexOf(inPage, focus);
    if (i < 0) return false;
    const int last = static_cast<int>(inPage.size()) - 1;
    if (forward && i == last) {
      FocusOn(afterStrip());
    } else if (!forward && i == 0) {
      FocusOn(strip && TakesTab(strip, GetHandle()) ? strip : afterStrip());
    } else {
      FocusOn(inPage[static_cast<std::size_t>(i + (forward ? 1 : -1))]);
    }
    return true;
  }
  int i = IndexOf(own, focus);
  if (i < 0) return false;
  if (focus == strip && forward && !inPage.empty()) {
    FocusOn(inPage.front());
    return true;
  }
  const int n = static_cast<int>(own.size());
  QWidget *next = own[static_cast<std::size_t>(((i + (forward ? 1 : -1)) % n + n) % n)];
  if (next == strip && !forward && !inPage.empty()) {
    FocusOn(inPage.back());
    return true;
  }
  FocusOn(next);
  return true;
}

bool QSPropertyDialog::KeyFilter(QWidget *focus, int key, unsigned modifiers) {
  if (!focus) return false;
  // The page or dialog that owns the focus, innermost first.
  QSPropertyPage *page = nullptr;
  QSPropertyDialog *dlg = nullptr;
  for (TWindow *w = TWindow::FromWidget(focus); w && !page && !dlg; w = w->GetParentO()) {
    page = dynamic_cast<QSPropertyPage *>(w);
    if (!page) dlg = dynamic_cast<QSPropertyDialog *>(w);
  }
  if (page) dlg = page->dialog;
  if (!dlg || !dlg->tabs) return false;
  auto &open = OpenStrips();
  if (std::find(open.begin(), open.end(), dlg->tabs) == open.end()) return false;
  const bool alt = modifiers & Qt::AltModifier, ctrl = modifiers & Qt::ControlModifier;
  if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && !alt && !ctrl)
    return dlg->TabMove(focus, key == Qt::Key_Tab && !(modifiers & Qt::ShiftModifier));
  if (ctrl && (key == Qt::Key_PageDown || key == Qt::Key_PageUp)) {
    if (key == Qt::Key_PageDown) dlg->SelectNext();
    else dlg->SelectPrevious();
    return true;
  }
  if (alt && !ctrl && key < 128 && std::isalnum(key)) {
    QSPropertyPage *target = page ? page : dlg->GetPageRef(-1);
    return target && target->CheckHotKey(static_cast<char>(std::toupper(key)));
  }
  return false;
}

// ---- QSPropertyPage

QSPropertyPage::QSPropertyPage(TResId resId, TModule *module) : TDialog(nullptr, resId, module) {}

QSPropertyPage::QSPropertyPage(QSPropertyDialog *d, TResId resId, TModule *module) : TDialog(d, resId, module) {}

QSPropertyPage::~QSPropertyPage() = default;

void QSPropertyPage::SelectTab(int tab) {
  if (dialog && dialog->GetTabs()) dialog->GetTabs()->SelectTab(tab == -1 ? tabNo : tab);
}
void QSPropertyPage::SelectNext() {
  if (dialog && dialog->GetTabs()) dialog->GetTabs()->SelectNext(1);
}
void QSPropertyPage::SelectPrevious() {
  if (dialog && dialog->GetTabs()) dialog->GetTabs()->SelectNext(-1);
}
void QSPropertyPage::PageSelected() {}
bool QSPropertyPage::BeforeLeaving() { return true; }
bool QSPropertyPage::CanPageClose() { return true; }
void QSPropertyPage::Activate() { SelectTab(-1); }

bool QSPropertyPage::SaveData() {
  TransferData(tdGetData);
  return true;
}

void QSPropertyPage::EnableTab(int tab, bool enable) {
  if (dialog && dialog->GetTabs()) dialog->GetTabs()->EnableTab(tab == -1 ? tabNo : tab, enable);
}
bool QSPropertyPage::IsTabEnabled(int tab) const {
  return dialog && dialog->GetTabs() && dialog->GetTabs()->IsTabEnabled(tab == -1 ? tabNo : tab);
}
std::string QSPropertyPage::GetTabText(int tab) const {
  return dialog && dialog->GetTabs() ? dialog->GetTabs()->GetTabText(tab == -1 ? tabNo : tab) : std::string();
}
void QSPropertyPage::SetTabText(int tab, const char *text) {
  if (dialog && dialog->GetTabs()) dialog->GetTabs()->SetTabText(tab == -1 ? tabNo : tab, text);
}

TWindow *QSPropertyPage::GetParentWindow() const {
  for (TWindow *w = dialog; w; w = w->GetParentO())
    if (w->GetHandle() && w->GetHandle()->isWindow()) return w;
  return nullptr;
}

int QSPropertyPage::MessageBox(const char *text, const char *caption, unsigned type) {
  TWindow *owner = GetParentWindow();
  if (!owner) owner = this;
  return owner->TWindow::MessageBox(text ? text : "", caption, type);
}

// The page's controls in the order of its template (the order they were
// made in), labels included.
static std::vector<QWidget *> PageControls(const QWidget *page) {
  std::vector<QWidget *> out;
  if (!page) return out;
  for (QWidget *w : page->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) out.push_back(w);
  return out;
}

std::vector<QWidget *> QSPropertyPage::TabStops() const {
  std::vector<QWidget *> out;
  for (QWidget *w : PageControls(GetHandle()))
    if (TakesTab(w, GetHandle())) out.push_back(w);
  return out;
}

bool QSPropertyPage::CheckHotKey(char key) {
  if (dialog && dialog->GetTabs() && dialog->GetTabs()->SelectTabByKey(key)) return true;
  if (!key || !GetHandle()) return false;
  const std::vector<QWidget *> controls = PageControls(GetHandle());
  for (std::size_t i = 0; i < controls.size(); ++i) {
    QWidget *w = controls[i];
    if (!w->isEnabled() || !w->isVisibleTo(GetHandle())) continue;
    if (QSPropertyTab::Mnemonic(WidgetText(w).substr(0, 100)) != key) continue;
    QWidget *target = w;
    if (!(w->focusPolicy() & Qt::TabFocus)) {
      // A label names the control that follows it.
      target = nullptr;
      for (std::size_t j = i + 1; j < controls.size() && !target; ++j) {
        if (TakesTab(controls[j], GetHandle())) target = controls[j];
      }
      if (!target) continue;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(target)) {
      b->setFocus(Qt::ShortcutFocusReason);
      b->click();
    } else {
      FocusOn(target);
    }
    return true;
  }
  return false;
}
