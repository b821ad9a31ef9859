/*
 * Builds dialogs from resource templates as Qt widgets and runs them modally or modelessly.
 * MakeWidget loads the template and makes its controls, handing each one to a bound TControl child
 * where there is one. Signals from the standard controls come back as command codes through
 * EvCommand. In a modal run, Execute owns the widget's lifetime: Destroy only ends the event loop,
 * and Execute deletes the widget once the loop has returned. modal_ and ending_ tell the two which
 * stage the run is in.
 */
#include "dialog.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "barrier.h"
#include "controls.h"
#include "plaintextfield.h"
#include "uiconst.h"

namespace {
const char *const kIdProperty = "bastra_ctlid";

// reject does not call QDialog's version, so the widget never closes by itself on Escape. The
// Cancel command decides, and the dialog's own Destroy then ends the run.
class DialogWidget : public QDialog {
 public:
  DialogWidget(TDialog *d, QWidget *parent) : QDialog(parent), d_(d) {}
  void reject() override {
    // Escape and the title bar's close: the Cancel command.
    CallHandler(this, [this] { d_->EvCommand(IDCANCEL, BN_CLICKED); });
  }

 private:
  TDialog *d_;
};
}  // namespace

QWidget *MakeStandardControl(const TControlTemplate &t, QWidget *parent, TWindow *target) {
  QWidget *w = nullptr;
  const int id = t.id;
  const QString text = QString::fromStdString(t.text);
  // Stored in signal connections that outlive this call, so the target and id are captured by
  // value. The target must live as long as the control can send signals; a null target makes the
  // control silent.
  auto notify = [target, id](unsigned code) {
    if (target) CallHandler(target->GetHandle(), [&] { target->EvCommand(id, code); });
  };
  if (t.className == "BUTTON") {
    std::uint32_t kind = t.style & BS_TYPEMASK;
    QAbstractButton *b = nullptr;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_3STATE || kind == BS_AUTO3STATE) {
      auto *c = new QCheckBox(text, parent);
      c->setTristate(kind == BS_3STATE || kind == BS_AUTO3STATE);
      b = c;
    } else if (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON) {
      b = new QRadioButton(text, parent);
    } else if (kind == BS_GROUPBOX) {
      w = new QGroupBox(text, parent);
    } else {
      auto *p = new QPushButton(text, parent);
      // Qt makes push buttons in a QDialog auto-default, so Enter could press whichever one has
      // the focus. Only the template's default button keeps that behaviour.
      p->setAutoDefault(false);
      if (kind == BS_DEFPUSHBUTTON) {
        p->setDefault(true);
        p->setAutoDefault(true);
      }
      b = p;
    }
    // A group box has set w directly and sends no click notification.
    if (b) {
      QObject::connect(b, &QAbstractButton::clicked, b, [notify] { notify(BN_CLICKED); });
      w = b;
    }
  } else if (t.className == "STATIC") {
    auto *l = new QLabel(text, parent);
    std::uint32_t a = t.style & SS_TYPEMASK;
    l->setAlignment((a == SS_CENTER ? Qt::AlignHCenter : a == SS_RIGHT ? Qt::AlignRight : Qt::AlignLeft) |
                    Qt::AlignTop);
    l->setWordWrap(true);
    w = l;
  } else if (t.className == "EDIT") {
    if (t.style & ES_MULTILINE) {
      auto *e = new PlainTextField(text, parent);
      e->setReadOnly(t.style & ES_READONLY);
      QObject::connect(e, &QPlainTextEdit::textChanged, e, [notify] { notify(EN_CHANGE); });
      w = e;
    } else {
      auto *e = new QLineEdit(text, parent);
      e->setReadOnly(t.style & ES_READONLY);
      if (t.style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
      if (t.style & ES_RIGHT) e->setAlignment(Qt::AlignRight);
      // textChanged also fires when the program sets the text, so EN_CHANGE is not limited to
      // typing.
      QObject::connect(e, &QLineEdit::textChanged, e, [notify] { notify(EN_CHANGE); });
      w = e;
    }
  } else if (t.className == "LISTBOX") {
    auto *l = new QListWidget(parent);
    l->setSelectionMode((t.style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                     : QAbstractItemView::SingleSelection);
    l->setSortingEnabled(t.style & LBS_SORT);
    if (!(t.style & WS_VSCROLL)) l->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    if (t.style & LBS_NOTIFY) {
      // After the selection has moved (a click makes the item current
      // before it selects it).
      QObject::connect(l, &QListWidget::itemSelectionChanged, l, [notify] { notify(LBN_SELCHANGE); });
      QObject::connect(l, &QListWidget::itemDoubleClicked, l, [notify](QListWidgetItem *) { notify(LBN_DBLCLK); });
    }
    w = l;
  } else if (t.className == "COMBOBOX") {
    auto *c = new QComboBox(parent);
    std::uint32_t kind = t.style & CBS_TYPEMASK;
    // Other kinds have no line edit, so the EN-style connection below is made only for editable
    // boxes.
    c->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [notify](int) { notify(CBN_SELCHANGE); });
    // The user's typing in the edit field of a drop-down combo box.
    if (QLineEdit *e = c->lineEdit())
      QObject::connect(e, &QLineEdit::textEdited, e, [notify] { notify(CBN_EDITCHANGE); });
    w = c;
  }
  if (!w) throw TXOwl("Control " + std::to_string(id) + " has the unknown class " + t.className);
  if (t.style & WS_DISABLED) w->setEnabled(false);
  // Edits, list boxes and combo boxes take part in tabbing even without WS_TABSTOP. Other controls
  // without it take the focus only by a click.
  w->setFocusPolicy((t.style & WS_TABSTOP) || t.className == "EDIT" || t.className == "LISTBOX" ||
                            t.className == "COMBOBOX"
                        ? Qt::StrongFocus
                        : Qt::ClickFocus);
  return w;
}

// The two default commands differ: OK goes through CloseWindow, which asks CanClose and transfers
// data, while Cancel goes straight to Destroy and does neither.
TDialog::TDialog(TWindow *parent, TResId resId, TModule *module) : TWindow(parent, {}, module), resId_(resId) {
  SetCommand(IDOK, [this] { CmOk(); });
  SetCommand(IDCANCEL, [this] { CmCancel(); });
}

TDialog::~TDialog() {
  if (IsWindow()) {
    QWidget *w = GetHandle();
    DetachWidget();
    delete w;
  }
}

// Null before the window exists, and also for a child page, whose widget is a plain QWidget.
QDialog *TDialog::GetDialogWidget() const { return qobject_cast<QDialog *>(GetHandle()); }

QWidget *TDialog::GetDlgItem(int id) const {
  auto it = items_.find(id);
  return it == items_.end() ? nullptr : it->second;
}

int TDialog::ControlId(const QWidget *widget) {
  QVariant v = widget ? widget->property(kIdProperty) : QVariant();
  return v.isValid() ? v.toInt() : 0;
}

// Searches this dialog's own table, whereas ControlId reads the number stored on the widget. A
// control with id -1 carries the property but is not in the table, so the result here is 0.
int TDialog::ItemId(const QWidget *widget) const {
  if (!widget) return 0;
  for (const auto &item : items_)
    if (item.second == widget) return item.first;
  return 0;
}

QWidget *TDialog::MakeWidget(QWidget *parentWidget) {
  TModule *module = GetModule();
  if (!module) throw TXOwl("The dialog " + resId_.Stem() + " has no resource module");
  template_ = TDialogTemplate::Load(*module, resId_);
  // Every bound control must be in the template before anything is made.
  for (TWindow *c : GetChildren()) {
    auto *ctl = dynamic_cast<TControl *>(c);
    if (ctl && ctl->IsBound() && !template_.Find(ctl->GetId()))
      throw TXOwl("Control " + std::to_string(ctl->GetId()) + " is not in the dialog " + template_.source);
  }
  // A template with the child style is a page inside its parent's window
  // (a property page); any other is a dialog window of its own.
  const bool child = (template_.style & WS_CHILD) && parentWidget;
  // The dialog is parented to the top-level window, not to the control or pane that was passed in.
  // A child template without a parent also gets a DialogWidget, which Execute later refuses by its
  // style.
  QWidget *dlg = child ? new QWidget(parentWidget)
                       : static_cast<QWidget *>(new DialogWidget(this, parentWidget ? parentWidget->window() : nullptr));
  dlg->setAttribute(Qt::WA_AlwaysShowToolTips);
  QFont font = TemplateFont(template_);
  dlg->setFont(font);
  // Dialog units are derived from the font, so the font must be known before any template
  // rectangle is turned into pixels.
  units_ = TDialogUnits::ForFont(font);
  dlg->setWindowTitle(QString::fromStdString(template_.caption));
  // A caption set on the object before creation wins over the one in the template.
  if (GetCaption().empty()) TWindow::SetCaption(template_.caption);
  else dlg->setWindowTitle(QString::fromStdString(GetCaption()));
  QRect frame = units_.ToPixels(template_.frame);
  dlg->setFixedSize(frame.size());
  dlg->move(frame.topLeft());
  items_.clear();
  QButtonGroup *radios = nullptr;
  QWidget *previousStatic = nullptr;
  for (const TControlTemplate &t : template_.controls) {
    TControl *bound = nullptr;
    for (TWindow *c : GetChildren()) {
      auto *ctl = dynamic_cast<TControl *>(c);
      // An object that already has a window is passed over, so it does not serve a second template
      // entry with the same id.
      if (ctl && ctl->IsBound() && ctl->GetId() == t.id && !ctl->IsWindow()) {
        bound = ctl;
        break;
      }
    }
    QWidget *w = bound ? bound->MakeControl(t, dlg) : MakeStandardControl(t, dlg, this);
    w->setGeometry(units_.ToPixels(t.rect));
    // A drop-down combo box's template height is the height of its dropped
    // list, which the toolkit sizes itself: the closed box is one line high.
    if (auto *combo = qobject_cast<QComboBox *>(w); combo && (t.style & CBS_TYPEMASK) != CBS_SIMPLE) {
      const QRect r = w->geometry();
      w->setGeometry(r.x(), r.y(), r.width(), std::min(r.height(), combo->sizeHint().height()));
    }
    w->setProperty(kIdProperty, t.id);
    // A label with an access key hands it to the next control in template order: "&Name" followed
    // by an edit lets Alt+N focus the edit. This runs before the label test below, so a label
    // never becomes its own buddy.
    if (previousStatic) {
      static_cast<QLabel *>(previousStatic)->setBuddy(w);
      previousStatic = nullptr;
    }
    if (qobject_cast<QLabel *>(w) && t.text.find('&') != std::string::npos) previousStatic = w;
    if (auto *r = qobject_cast<QRadioButton *>(w)) {
      // Radio buttons exclude each other within one group. WS_GROUP starts a new one, and so does
      // the first radio button after any other control. Without groups, all radio buttons in the
      // dialog would form a single set.
      if (!radios || (t.style & WS_GROUP)) radios = new QButtonGroup(dlg);
      radios->addButton(r);
    } else {
      radios = nullptr;
    }
    // Controls with these ids cannot be looked up. If another id occurs twice, the later control
    // replaces the earlier one in the table.
    if (t.id != -1 && t.id != 0xFFFF) items_[t.id] = w;
    if (bound) bound->BindWidget(w);
  }
  return dlg;
}

bool TDialog::Create() {
  if (IsWindow()) return true;
  modal_ = false;
  TWindow::Create();
  GetHandle()->show();
  return true;
}

int TDialog::Execute() {
  if (IsWindow()) throw TXOwl("The dialog " + resId_.Stem() + " is already open");
  // The window that had the focus gets it back when the dialog closes.
  struct FocusBack {
    // The QPointer turns null if that widget is deleted while the dialog runs. As this is a local
    // object, its destructor runs on every way out of Execute, exceptions included.
    QPointer<QWidget> was = QApplication::focusWidget();
    ~FocusBack() {
      if (!was || !was->isVisible() || !was->isEnabled()) return;
      if (QWidget *top = was->window(); top && !top->isActiveWindow()) top->activateWindow();
      was->setFocus(Qt::OtherFocusReason);
    }
  } focusBack;
  modal_ = true;
  ending_ = false;
  int result = IDCANCEL;
  try {
    TWindow::Create();
  } catch (...) {
    modal_ = false;
    // Creation can fail after the widget has been made, so a half-built one is removed before the
    // exception goes on.
    if (IsWindow()) {
      QWidget *w = GetHandle();
      DetachWidget();
      delete w;
    }
    throw;
  }
  QPointer<QDialog> dlg = GetDialogWidget();
  if (!dlg || (template_.style & WS_CHILD)) {
    modal_ = false;
    QWidget *w = GetHandle();
    DetachWidget();
    delete w;
    throw TXOwl("The dialog " + template_.source + " is a child page and cannot run on its own");
  }
  // Set-up may already have called Destroy. The result was then stored by done, and calling exec
  // would open a dialog that has ended.
  if (!ending_) result = dlg->exec();
  else result = dlg->result();
  modal_ = false;
  if (IsWindow()) {
    // The loop can also end without Destroy, for instance when done is called on the widget
    // directly. The clean-up that Destroy would have done is made up here, so it happens once
    // either way.
    if (!ending_) {
      CleanupWindow();
      for (TWindow *c : GetChildren()) c->Destroy(0);
    }
    DetachWidget();
  }
  ending_ = false;
  if (dlg) delete dlg.data();
  return result;
}

void TDialog::Destroy(int retVal) {
  if (!IsWindow()) return;
  if (modal_) {
    if (ending_) return;
    // Set before the clean-up, so a nested Destroy from CleanupWindow or a child returns at the
    // check above.
    ending_ = true;
    CleanupWindow();
    for (TWindow *c : GetChildren()) c->Destroy(0);
    // The widget stays until the modal run has returned.
    GetDialogWidget()->done(retVal);
    return;
  }
  TWindow::Destroy(retVal);
}

void TDialog::CloseWindow(int retVal) {
  if (!CanClose()) return;
  // Runs after CanClose has agreed and before Destroy, while the controls still have their
  // widgets.
  TransferData(0);
  Destroy(retVal);
}

void TDialog::SetupWindow() {
  TWindow::SetupWindow();
  TransferData(tdSetData);
}

void TDialog::TransferData(int direction) {
  if (!transferBuffer_) return;
  auto *b = static_cast<unsigned char *>(transferBuffer_);
  std::size_t offset = 0;
  for (TWindow *c : GetChildren()) {
    auto *ctl = dynamic_cast<TControl *>(c);
    if (!ctl || !ctl->TransferEnabled()) continue;
    // The buffer is packed in child order, and each control returns the bytes it used. Sizes of 4
    // and 20 put the third control at offset 24. Controls with transfer disabled take no space, so
    // the caller's structure must leave them out and have no padding.
    offset += ctl->Transfer(b + offset, static_cast<TTransferDirection>(direction));
  }
}

void TDialog::CmOk() { CloseWindow(IDOK); }
void TDialog::CmCancel() { Destroy(IDCANCEL); }
