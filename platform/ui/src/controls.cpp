#include "controls.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "barrier.h"
#include "dialog.h"
#include "uiconst.h"

TControl::TControl(TWindow *parent, int id, TModule *module) : TWindow(parent, {}, module), bound_(true) {
  Attr.Id = id;
}

TControl::TControl(TWindow *parent, int id, const std::string &text, int x, int y, int w, int h, TModule *module)
    : TWindow(parent, text, module), initText_(text), bound_(false) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
}

QWidget *TControl::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  return MakeStandardControl(t, parentWidget, GetParentO());
}

void TControl::BindWidget(QWidget *widget) {
  AttachWidget(widget, false);
  SetupWindow();
}

QWidget *TControl::MakeWidget(QWidget *parentWidget) {
  TControlTemplate t;
  t.id = Attr.Id;
  t.text = initText_;
  t.rect = QRect(Attr.X, Attr.Y, Attr.W, Attr.H);
  t.style = Attr.Style;
  t.className = "BUTTON";
  if (dynamic_cast<TEdit *>(this)) t.className = "EDIT";
  else if (dynamic_cast<TListBox *>(this)) t.className = "LISTBOX";
  else if (dynamic_cast<TComboBox *>(this)) t.className = "COMBOBOX";
  else if (dynamic_cast<TStatic *>(this)) t.className = "STATIC";
  else if (dynamic_cast<TGroupBox *>(this)) t.style = (t.style & ~BS_TYPEMASK) | BS_GROUPBOX;
  QWidget *w = MakeControl(t, parentWidget);
  w->setProperty("bastra_ctlid", t.id);
  return w;
}

void TControl::Notify(unsigned code) {
  if (TWindow *p = GetParentO()) p->EvCommand(GetId(), code);
}

std::string TControl::GetText() const {
  QWidget *w = GetHandle();
  if (auto *l = qobject_cast<QLabel *>(w)) return l->text().toStdString();
  if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text().toStdString();
  if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text().toStdString();
  if (auto *e = qobject_cast<QPlainTextEdit *>(w)) return e->toPlainText().toStdString();
  if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText().toStdString();
  return initText_;
}

void TControl::SetText(const std::string &text) {
  QWidget *w = GetHandle();
  QString s = QString::fromStdString(text);
  if (auto *l = qobject_cast<QLabel *>(w)) l->setText(s);
  else if (auto *b = qobject_cast<QAbstractButton *>(w)) b->setText(s);
  else if (auto *e = qobject_cast<QLineEdit *>(w)) e->setText(s);
  else if (auto *e = qobject_cast<QPlainTextEdit *>(w)) e->setPlainText(s);
  else if (auto *c = qobject_cast<QComboBox *>(w)) c->setEditText(s);
  else initText_ = text;
}

QLabel *TStatic::Label() const { return qobject_cast<QLabel *>(GetHandle()); }

TButton::TButton(TWindow *parent, int id, const std::string &text, int x, int y, int w, int h, bool isDefault,
                 TModule *module)
    : TControl(parent, id, text, x, y, w, h, module) {
  Attr.Style |= isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

QAbstractButton *TButton::Button() const { return qobject_cast<QAbstractButton *>(GetHandle()); }

void TButton::Click() {
  if (auto *b = Button()) b->click();
}

int TCheckBox::GetCheck() const {
  auto *b = Button();
  if (!b) return 0;
  if (auto *c = qobject_cast<QCheckBox *>(b)) {
    if (c->checkState() == Qt::PartiallyChecked) return 2;
  }
  return b->isChecked() ? 1 : 0;
}

void TCheckBox::SetCheck(int state) {
  auto *b = Button();
  if (!b) return;
  if (auto *c = qobject_cast<QCheckBox *>(b); c && state == 2) {
    c->setTristate(true);
    c->setCheckState(Qt::PartiallyChecked);
    return;
  }
  b->setChecked(state == 1);
}

TEdit::TEdit(TWindow *parent, int id, unsigned textLimit, TModule *module)
    : TControl(parent, id, module), limit_(textLimit) {}

TEdit::TEdit(TWindow *parent, int id, const std::string &text, int x, int y, int w, int h, unsigned textLimit,
             bool multiline, TModule *module)
    : TControl(parent, id, text, x, y, w, h, module), limit_(textLimit) {
  Attr.Style |= ES_AUTOHSCROLL | WS_BORDER | (multiline ? ES_MULTILINE : 0);
}

QWidget *TEdit::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  QWidget *w = TControl::MakeControl(t, parentWidget);
  // The limit counts the terminating NUL of the original control.
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    if (limit_ > 1) e->setMaxLength(static_cast<int>(limit_ - 1));
    accepted_ = e->text().toStdString();
    QObject::connect(e, &QLineEdit::textEdited, e, [this, e] { CallHandler(e, [this] { CheckInput(); }); });
  }
  return w;
}

void TEdit::SetValidator(TValidator *validator) {
  validator_.reset(validator);
  if (auto *e = LineEdit()) accepted_ = e->text().toStdString();
}

void TEdit::CheckInput() {
  auto *e = LineEdit();
  if (!e || !validator_ || checking_) return;
  std::string text = e->text().toStdString();
  // A validator that tests only what is appended lets edits inside the
  // text pass.
  if (validator_->HasOption(TValidator::voOnAppend) && e->cursorPosition() != e->text().size()) {
    accepted_ = text;
    return;
  }
  // The buffer holds the edit's limit, or 256 characters more than the
  // text when the edit has none, and always a terminator.
  std::size_t size = (limit_ > 1 ? std::max<std::size_t>(limit_, text.size() + 1) : text.size() + 257) + 1;
  std::vector<char> buf(size, 0);
  std::copy(text.begin(), text.end(), buf.begin());
  checking_ = true;
  bool ok = validator_->IsValidInput(buf.data(), false);
  buf.back() = 0;
  std::string completed(buf.data());
  if (!ok) {
    int pos = std::max(0, e->cursorPosition() - 1);
    e->setText(QString::fromStdString(accepted_));
    e->setCursorPosition(std::min(pos, static_cast<int>(accepted_.size())));
  } else {
    if (completed != text) e->setText(QString::fromStdString(completed));
    accepted_ = completed;
  }
  checking_ = false;
}

QLineEdit *TEdit::LineEdit() const { return qobject_cast<QLineEdit *>(GetHandle()); }
QPlainTextEdit *TEdit::TextEdit() const { return qobject_cast<QPlainTextEdit *>(GetHandle()); }

bool TEdit::IsReadOnly() const {
  if (auto *e = LineEdit()) return e->isReadOnly();
  if (auto *e = TextEdit()) return e->isReadOnly();
  return false;
}

void TEdit::SetReadOnly(bool ro) {
  if (auto *e = LineEdit()) e->setReadOnly(ro);
  if (auto *e = TextEdit()) e->setReadOnly(ro);
}

bool TEdit::IsValid(bool reportErr) {
  if (!validator_) return true;
  std::string text = GetText();
  return reportErr ? validator_->Valid(text.c_str(), this) : validator_->IsValid(text.c_str());
}

void TEdit::EvKillFocus(QWidget *gettingFocus) {
  // Nothing to check without a validator, or when the focus leaves the
  // program's windows.
  if (!validator_ || !gettingFocus || !TWindow::FromWidget(gettingFocus)) return;
  if (IsValid(true)) return;
  QPointer<QWidget> self = GetHandle();
  QTimer::singleShot(0, self, [self] {
    if (self) self->setFocus(Qt::OtherFocusReason);
  });
}

QListWidget *TListBox::List() const { return qobject_cast<QListWidget *>(GetHandle()); }

int TListBox::AddString(const char *text) {
  auto *l = List();
  if (!l) return LB_ERR;
  l->addItem(QString::fromUtf8(text ? text : ""));
  return l->count() - 1;
}

int TListBox::InsertString(const char *text, int index) {
  auto *l = List();
  if (!l) return LB_ERR;
  if (index < 0 || index > l->count()) index = l->count();
  l->insertItem(index, QString::fromUtf8(text ? text : ""));
  return index;
}

int TListBox::DeleteString(int index) {
  auto *l = List();
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  delete l->takeItem(index);
  return l->count();
}

void TListBox::ClearList() {
  if (auto *l = List()) l->clear();
}

int TListBox::GetCount() const {
  auto *l = List();
  return l ? l->count() : LB_ERR;
}

int TListBox::GetSelIndex() const {
  auto *l = List();
  if (!l) return LB_ERR;
  auto sel = l->selectedItems();
  if (sel.isEmpty()) return -1;
  return l->row(sel.front());
}

int TListBox::SetSelIndex(int index) {
  auto *l = List();
  if (!l) return LB_ERR;
  if (index < 0) {
    l->clearSelection();
    l->setCurrentRow(-1);
    return LB_ERR;
  }
  if (index >= l->count()) return LB_ERR;
  l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
  return 0;
}

std::string TListBox::GetItemText(int index) const {
  auto *l = List();
  if (!l || index < 0 || index >= l->count()) return {};
  return l->item(index)->text().toStdString();
}

int TListBox::GetStringLen(int index) const {
  auto *l = List();
  if (!l || index < 0 || index >= l->count()) return LB_ERR;
  return static_cast<int>(GetItemText(index).size());
}

int TListBox::GetString(char *buffer, int index) const {
  int n = GetStringLen(index);
  if (n < 0) return LB_ERR;
  std::string s = GetItemText(index);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return n;
}

QComboBox *TComboBox::Combo() const { return qobject_cast<QComboBox *>(GetHandle()); }

int TComboBox::AddString(const char *text) {
  auto *c = Combo();
  if (!c) return CB_ERR;
  c->addItem(QString::fromUtf8(text ? text : ""));
  return c->count() - 1;
}

int TComboBox::GetCount() const {
  auto *c = Combo();
  return c ? c->count() : CB_ERR;
}

int TComboBox::GetSelIndex() const {
  auto *c = Combo();
  return c ? c->currentIndex() : CB_ERR;
}

int TComboBox::SetSelIndex(int index) {
  auto *c = Combo();
  if (!c || index >= c->count()) return CB_ERR;
  c->setCurrentIndex(index < 0 ? -1 : index);
  return index < 0 ? CB_ERR : index;
}

void TComboBox::ClearList() {
  if (auto *c = Combo()) c->clear();
}

TGlyphButton::TGlyphButton(TWindow *parent, QWidget *existingButton)
    : TButton(parent, TDialog::ControlId(existingButton), nullptr) {
  AttachWidget(existingButton, false);
}

void TGlyphButton::SetGlyph(const QPixmap &glyph, TGlyphType type) {
  glyphs_[type] = glyph;
  Apply();
}

QPixmap TGlyphButton::GetGlyph(TGlyphType type) const {
  auto it = glyphs_.find(type);
  return it == glyphs_.end() ? QPixmap() : it->second;
}

void TGlyphButton::Apply() {
  auto *b = Button();
  if (!b) return;
  QIcon icon;
  QSize size;
  auto add = [&](int type, QIcon::Mode mode, QIcon::State state) {
    auto it = glyphs_.find(type);
    if (it == glyphs_.end()) return;
    icon.addPixmap(it->second, mode, state);
    size = size.expandedTo(it->second.size());
  };
  add(GlyphUp, QIcon::Normal, QIcon::Off);
  add(GlyphSelected, QIcon::Selected, QIcon::Off);
  add(GlyphDown, QIcon::Active, QIcon::On);
  add(GlyphDisabled, QIcon::Disabled, QIcon::Off);
  b->setIcon(icon);
  if (size.isValid()) b->setIconSize(size);
}
