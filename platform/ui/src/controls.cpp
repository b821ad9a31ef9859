/*
 * Wraps Qt widgets as child controls with an id in a TWindow. A control is either bound to an
 * existing widget or builds its own through MakeWidget, which describes it in a template and hands
 * that to MakeControl. Methods then find the widget by casting GetHandle, so before it exists they
 * do nothing or return an error or a stored value. User actions travel back to the parent as
 * EvCommand or EvNotify. Transfer copies check box and edit values to and from a flat buffer and
 * returns the field's size.
 */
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
#include <QSignalBlocker>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>
#include <QTimer>

#include <algorithm>
#include <cstring>

#include "barrier.h"
#include "dc.h"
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
  // Comes after AttachWidget, because a SetupWindow such as TUpDown's works on the handle.
  SetupWindow();
}

QWidget *TControl::MakeWidget(QWidget *parentWidget) {
  TControlTemplate t;
  t.id = Attr.Id;
  t.text = initText_;
  t.rect = QRect(Attr.X, Attr.Y, Attr.W, Attr.H);
  t.style = Attr.Style;
  // Kinds not tested below stay a BUTTON, and a group box is one with its type bits replaced. The
  // casts need the complete object, so this cannot run from a constructor.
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

// qobject_cast of null is null, so without a widget, or with one of another kind, the result is
// initText_. That string is not updated while a text widget exists.
std::string TControl::GetText() const {
  QWidget *w = GetHandle();
  if (auto *l = qobject_cast<QLabel *>(w)) return l->text().toStdString();
  if (auto *b = qobject_cast<QAbstractButton *>(w)) return b->text().toStdString();
  if (auto *e = qobject_cast<QLineEdit *>(w)) return e->text().toStdString();
  if (auto *e = qobject_cast<QPlainTextEdit *>(w)) return e->toPlainText().toStdString();
  if (auto *c = qobject_cast<QComboBox *>(w)) return c->currentText().toStdString();
  return initText_;
}

// Before the widget exists the text goes to initText_, from which MakeWidget takes it.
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

std::size_t TControl::Transfer(void *, TTransferDirection) { return 0; }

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
    // Tested first, because isChecked() is also true for a partly checked box.
    if (c->checkState() == Qt::PartiallyChecked) return 2;
  }
  return b->isChecked() ? 1 : 0;
}

void TCheckBox::SetCheck(int state) {
  auto *b = Button();
  if (!b) return;
  // State 2 needs a QCheckBox. On another button it falls through, and as it is not 1 the button
  // is unchecked.
  if (auto *c = qobject_cast<QCheckBox *>(b); c && state == 2) {
    c->setTristate(true);
    c->setCheckState(Qt::PartiallyChecked);
    return;
  }
  b->setChecked(state == 1);
}

// The size comes back even for a null buffer, so a caller can add up the fields first. memcpy lets
// the two bytes sit at an odd address.
std::size_t TCheckBox::Transfer(void *buffer, TTransferDirection direction) {
  if (buffer && direction == tdGetData) {
    auto v = static_cast<std::uint16_t>(GetCheck());
    std::memcpy(buffer, &v, sizeof v);
  } else if (buffer && direction == tdSetData) {
    std::uint16_t v = 0;
    std::memcpy(&v, buffer, sizeof v);
    SetCheck(v);
  }
  return sizeof(std::uint16_t);
}

std::size_t TEdit::Transfer(void *buffer, TTransferDirection direction) {
  if (limit_ == 0) return 0;
  char *b = static_cast<char *>(buffer);
  if (b && direction == tdGetData) {
    std::string t = GetText();
    // One byte of limit_ is kept for the NUL: with a limit of 10, at most 9 bytes are copied and
    // the NUL goes to b[9] at the latest.
    std::size_t n = std::min<std::size_t>(t.size(), limit_ - 1);
    std::memcpy(b, t.data(), n);
    b[n] = 0;
  } else if (b && direction == tdSetData) {
    // Never read past the buffer, even without a terminator.
    SetText(std::string(b, strnlen(b, limit_ - 1)));
    // The text just set becomes the one CheckInput falls back to; otherwise a rejected key would
    // bring back older text.
    if (auto *e = LineEdit()) accepted_ = e->text().toStdString();
  }
  return limit_;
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
    // A limit of 21 allows 20 characters; 0 and 1 leave Qt's own maximum.
    if (limit_ > 1) e->setMaxLength(static_cast<int>(limit_ - 1));
    accepted_ = e->text().toStdString();
    // textEdited fires for the user's edits and not for setText, so CheckInput's corrections do
    // not call it again. The connection ends with the widget, its context.
    QObject::connect(e, &QLineEdit::textEdited, e, [this, e] { CallHandler(e, [this] { CheckInput(); }); });
  }
  return w;
}

// Takes ownership; null removes the check. The same pointer must not reach reset(), which would
// delete the validator and go on holding it.
void TEdit::SetValidator(TValidator *validator) {
  if (validator == validator_.get()) return;  // the one held: nothing to replace
  validator_.reset(validator);
  if (auto *e = LineEdit()) accepted_ = e->text().toStdString();
}

// Runs after the edit has already changed: the validator sees the new text and may complete it in
// the buffer. A refusal puts back accepted_, the last text that was let through or set.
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
  // Ends the string even if the validator filled the whole buffer.
  buf.back() = 0;
  std::string completed(buf.data());
  if (!ok) {
    // The cursor stands behind the refused character: typing x into "12" gives "1x2" with the
    // cursor at 2, and it returns to 1. The min keeps it inside the restored text.
    int pos = std::max(0, e->cursorPosition() - 1);
    e->setText(QString::fromStdString(accepted_));
    e->setCursorPosition(std::min(pos, static_cast<int>(accepted_.size())));
  } else {
    // setText moves the cursor to the end, so it is called only when the validator changed
    // something.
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
  // The focus change is still under way, so taking it back waits for the event loop. The QPointer
  // turns null if the widget is deleted before then.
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
  // An index outside the list appends: with 3 entries, -1 and 7 both become 3.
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

// Reads the selection and not the current row, which Qt keeps separately; with several selected
// entries it is the first that selectedItems lists.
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
  // A negative index clears the selection and still returns LB_ERR; a successful selection returns
  // 0, not the index.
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
  // Length in UTF-8 bytes, not characters: "é" counts 2.
  return static_cast<int>(GetItemText(index).size());
}

// The buffer must hold GetStringLen + 1 bytes, as the NUL is copied too.
int TListBox::GetString(char *buffer, int index) const {
  int n = TListBox::GetStringLen(index);
  if (n < 0) return LB_ERR;
  std::string s = GetItemText(index);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return n;
}

namespace {

// The entries and the selection field of an owner-drawn combo box, drawn
// by the box's DrawItem through a DC.
void DrawComboItem(TComboBox *box, QPainter &p, const QRect &r, int index, unsigned state) {
  TDC dc(p);
  QFont f = p.font();
  // QFontInfo gives the pixel size in use even for a font set in points, where QFont::pixelSize()
  // is -1.
  dc.SelectObject(TFont(f.family().toStdString(), -QFontInfo(f).pixelSize()));
  TDrawItem item;
  item.dc = &dc;
  // left + width is one past the last column; QRect::right() would give one less, such as 99
  // instead of 100.
  item.rcItem = TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  // This is -1 when the field is drawn without a selection, so a DrawItem must check it before
  // using it as an index.
  item.itemID = index;
  item.itemState = state;
  p.save();
  // The barrier keeps a throwing DrawItem from skipping restore().
  CallHandler(box->GetHandle(), [&] { box->DrawItem(item); });
  p.restore();
}

class ComboDelegate : public QStyledItemDelegate {
 public:
  ComboDelegate(TComboBox *box, QObject *parent) : QStyledItemDelegate(parent), box_(box) {}
  void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override {
    p->setFont(opt.font);
    unsigned state = 0;
    if (opt.state & (QStyle::State_Selected | QStyle::State_MouseOver)) state |= ODS_SELECTED;
    DrawComboItem(box_, *p, opt.rect, index.row(), state);
  }
  QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &index) const override {
    // The list entries share one height, so any index from 0 up would do; a height of 0 or less
    // falls back to Qt's own.
    int h = box_->GetItemHeight(0);
    return QSize(opt.rect.width(), h > 0 ? h : QStyledItemDelegate::sizeHint(opt, index).height());
  }

 private:
  TComboBox *box_;
};

class OwnerDrawCombo : public QComboBox {
 public:
  OwnerDrawCombo(TComboBox *box, QWidget *parent) : QComboBox(parent), box_(box) {
    setItemDelegate(new ComboDelegate(box, this));
  }

 protected:
  // The style draws the frame and arrow; the field's content comes from the box's DrawItem, as do
  // the list entries through ComboDelegate.
  void paintEvent(QPaintEvent *) override {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    opt.currentIcon = QIcon();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
    unsigned state = hasFocus() ? (ODS_SELECTED | ODS_FOCUS) : 0;
    p.setFont(font());
    DrawComboItem(box_, p, field, currentIndex(), state);
  }

 private:
  TComboBox *box_;
};

}  // namespace

TComboBox::TComboBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned,
                     TModule *module)
    : TControl(parent, id, std::string(), x, y, w, h, module) {
  Attr.Style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | style;
}

QWidget *TComboBox::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  style_ = t.style;
  if (!(t.style & CBS_OWNERDRAWFIXED)) return TControl::MakeControl(t, parentWidget);
  auto *c = new OwnerDrawCombo(this, parentWidget);
  std::uint32_t kind = t.style & CBS_TYPEMASK;
  c->setEditable(kind == CBS_DROPDOWN || kind == CBS_SIMPLE);
  int id = t.id;
  TWindow *target = GetParentO();
  // currentIndexChanged also fires when the program changes the selection, so SetSelIndex sends
  // CBN_SELCHANGE here too if the index differs.
  QObject::connect(c, &QComboBox::currentIndexChanged, c, [target, id](int) {
    if (target) CallHandler(target->GetHandle(), [&] { target->EvCommand(id, CBN_SELCHANGE); });
  });
  if (t.style & WS_DISABLED) c->setEnabled(false);
  c->setFocusPolicy(Qt::StrongFocus);
  return c;
}

void TComboBox::DrawItem(TDrawItem &) {}

int TComboBox::FindExactString(const std::string &text, int indexStart) const {
  auto *c = Combo();
  if (!c) return CB_ERR;
  // Starts behind indexStart and does not wrap: 2 begins at entry 3, 0 skips the first entry, a
  // negative value searches the whole list. A caller finds the next match by passing the last one.
  for (int i = indexStart < 0 ? 0 : indexStart + 1; i < c->count(); ++i)
    if (c->itemText(i).toStdString() == text) return i;
  return CB_ERR;
}

std::string TComboBox::GetItemText(int index) const {
  auto *c = Combo();
  if (!c || index < 0 || index >= c->count()) return {};
  return c->itemText(index).toStdString();
}

int TComboBox::GetStringLen(int index) const {
  auto *c = Combo();
  if (!c || index < 0 || index >= c->count()) return CB_ERR;
  return static_cast<int>(GetItemText(index).size());
}

int TComboBox::GetString(char *buffer, int index) const {
  // The box's own length: a derived box's GetStringLen may read through
  // GetString.
  int n = TComboBox::GetStringLen(index);
  if (n < 0 || !buffer) return CB_ERR;
  std::string s = GetItemText(index);
  std::memcpy(buffer, s.c_str(), s.size() + 1);
  return n;
}

int TComboBox::GetSelString(char *buffer, int maxChars) const {
  int sel = GetSelIndex();
  if (sel < 0 || !buffer || maxChars <= 0) return CB_ERR;
  std::string s = GetItemText(sel);
  // maxChars includes the NUL: with 5, "Hello" is stored as "Hell" and 4 is returned.
  std::size_t n = std::min<std::size_t>(s.size(), static_cast<std::size_t>(maxChars - 1));
  std::memcpy(buffer, s.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

void TComboBox::SetItemHeight(int index, int height) {
  if (index < 0) fieldHeight_ = height;
  else itemHeight_ = height;
  if (auto *c = Combo()) c->update();
}

int TComboBox::GetItemHeight(int index) const { return index < 0 ? fieldHeight_ : itemHeight_; }

QComboBox *TComboBox::Combo() const { return qobject_cast<QComboBox *>(GetHandle()); }

int TComboBox::AddString(const char *text) {
  auto *c = Combo();
  if (!c) return CB_ERR;
  return InsertEntry(c->count(), QString::fromUtf8(text ? text : ""));
}

int TComboBox::InsertEntry(int index, const QString &text) {
  auto *c = Combo();
  if (!c) return CB_ERR;
  if (index < 0 || index > c->count()) index = c->count();
  if (c->currentIndex() >= 0) {
    c->insertItem(index, text);
    return index;
  }
  // The widget would select the first entry of an empty box by itself:
  // the box stays without a selection (and its typed text) until one is
  // chosen, and reports no change.
  QString typed = c->isEditable() ? c->currentText() : QString();
  {
    // Covers the automatic selection and its undoing, so that no CBN_SELCHANGE reaches the parent.
    QSignalBlocker quiet(c);
    c->insertItem(index, text);
    c->setCurrentIndex(-1);
    // Dropping the selection clears the edit line, so the typed text is put back.
    if (c->isEditable()) c->setEditText(typed);
  }
  c->update();
  return index;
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
  // Clearing the selection succeeds and is still reported as CB_ERR.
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
    // A missing glyph adds nothing, and QIcon then derives that state from the pixmaps it has.
    if (it == glyphs_.end()) return;
    icon.addPixmap(it->second, mode, state);
    // Grows to the largest width and height: 16x20 and 24x12 give 24x20.
    size = size.expandedTo(it->second.size());
  };
  add(GlyphUp, QIcon::Normal, QIcon::Off);
  add(GlyphSelected, QIcon::Selected, QIcon::Off);
  add(GlyphDown, QIcon::Active, QIcon::On);
  add(GlyphDisabled, QIcon::Disabled, QIcon::Off);
  b->setIcon(icon);
  // Without glyphs the size is still QSize's invalid default, and the icon size stays.
  if (size.isValid()) b->setIconSize(size);
}

// ---- TUpDown

class TUpDownWidget : public QWidget {
 public:
  TUpDownWidget(TUpDown *owner, QWidget *parent) : QWidget(parent), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);
    repeat_.setInterval(100);
    // Each tick asks for the increment anew, so a long press can take larger steps, negative for
    // the lower arrow.
    QObject::connect(&repeat_, &QTimer::timeout, this, [this] {
      CallHandler(this, [this] { owner_->Step(direction_ * owner_->HeldDelta(held_.elapsed())); });
    });
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QRect up(0, 0, width(), height() / 2), down(0, height() / 2, width(), height() - height() / 2);
    for (QRect r : {up, down}) {
      p.fillRect(r, palette().button());
      p.setPen(palette().mid().color());
      p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    p.setBrush(palette().buttonText());
    p.setPen(Qt::NoPen);
    int cx = width() / 2, a = std::max(2, std::min(width(), height() / 2) / 4);
    p.drawPolygon(QPolygon({QPoint(cx - a, up.center().y() + a / 2), QPoint(cx + a, up.center().y() + a / 2),
                            QPoint(cx, up.center().y() - a / 2 - 1)}));
    p.drawPolygon(QPolygon({QPoint(cx - a, down.center().y() - a / 2), QPoint(cx + a, down.center().y() - a / 2),
                            QPoint(cx, down.center().y() + a / 2 + 1)}));
  }
  void mousePressEvent(QMouseEvent *e) override {
    if (e->button() != Qt::LeftButton) return;
    direction_ = e->position().y() < height() / 2 ? 1 : -1;
    held_.start();
    bool stepped = false;
    CallHandler(this, [&] { stepped = owner_->Step(direction_); });
    if (stepped || owner_->BuddyTakesSteps()) repeat_.start(400);
  }
  void mouseReleaseEvent(QMouseEvent *) override { repeat_.stop(); }

 private:
  TUpDown *owner_;
  QTimer repeat_;
  QElapsedTimer held_;
  int direction_ = 1;
};

// What the arrows hear of their buddy: its enabled and read-only changes,
// which they follow, and, with UDS_ARROWKEYS, its up and down arrow keys,
// which step.
class TUpDownBuddyWatch : public QObject {
 public:
  explicit TUpDownBuddyWatch(TUpDown *owner) : owner_(owner) {}
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::EnabledChange || e->type() == QEvent::ReadOnlyChange) {
      owner_->FollowBuddy();
      return false;
    }
    if (e->type() != QEvent::KeyPress || !(owner_->Attr.Style & UDS_ARROWKEYS)) return false;
    int key = static_cast<QKeyEvent *>(e)->key();
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    // A read-only buddy keeps its keys for itself.
    if (!owner_->BuddyTakesSteps()) return false;
    CallHandler(static_cast<QWidget *>(o), [&] { owner_->Step(key == Qt::Key_Up ? 1 : -1); });
    // Consumed even when the step had no effect, so the key does not move the buddy's cursor as
    // well.
    return true;
  }

 private:
  TUpDown *owner_;
};

TUpDown::TUpDown(TWindow *parent, int id, int x, int y, int w, int h, TWindow *buddy, TModule *module)
    : TControl(parent, id, std::string(), x, y, w, h, module), buddy_(buddy) {
  Attr.Style = WS_CHILD | WS_VISIBLE;
}

TUpDown::~TUpDown() {
  // The watcher holds a pointer to this object, so it must not outlive it.
  if (buddy_ && buddy_->GetHandle() && keys_) buddy_->GetHandle()->removeEventFilter(keys_);
  delete keys_;
}

int TUpDown::DefaultWidth() { return 16; }

void TUpDown::SetBuddy(TWindow *buddy) {
  if (buddy_ && buddy_->GetHandle() && keys_) buddy_->GetHandle()->removeEventFilter(keys_);
  buddy_ = buddy;
  // Without a window the buddy is just stored; SetupWindow places the arrows later.
  if (IsWindow()) PlaceAgainstBuddy();
}

void TUpDown::SetAccel(int count, const TUDAccel *accel) {
  accel_.assign(accel, accel + std::max(0, count));
}

int TUpDown::HeldDelta(long ms) const {
  int inc = 1;
  // The last entry whose time has passed wins, so the table must be in rising order. With {0 s, 1}
  // and {2 s, 5}, 1500 ms gives 1 and 2500 ms gives 5. An empty table gives 1.
  for (const TUDAccel &a : accel_)
    if (static_cast<long>(a.nSec) * 1000 <= ms) inc = static_cast<int>(a.nInc);
  return inc;
}

bool TUpDown::BuddyTakesSteps() const {
  // Arrows without a buddy can always step. A buddy that has no widget yet is not counted as
  // disabled.
  if (!buddy_) return true;
  QWidget *b = buddy_->GetHandle();
  if (b && !b->isEnabled()) return false;
  auto *edit = dynamic_cast<TEdit *>(buddy_);
  return !(edit && edit->IsReadOnly());
}

void TUpDown::FollowBuddy() {
  if (QWidget *w = GetHandle(); w && buddy_ && buddy_->GetHandle()) w->setEnabled(BuddyTakesSteps());
}

// Announces a step and changes no value itself: a handler of UDN_DELTAPOS has to apply iDelta. The
// control's own handler counts as success; otherwise the parent's EvNotify decides the result.
bool TUpDown::Step(int delta) {
  // A value that cannot be edited is not stepped either.
  if (!BuddyTakesSteps()) return false;
  TNmUpDown n;
  n.hwndFrom = GetHandle();
  n.idFrom = static_cast<std::uintptr_t>(GetId());
  n.code = UDN_DELTAPOS;
  n.iDelta = delta;
  // The control's own table first (a notification reflected to itself).
  if (const NotifyHandler *h = FindNotifyEx(UDN_DELTAPOS, -1)) {
    // A copy keeps the function alive if the handler changes the table while it runs.
    NotifyHandler copy = *h;
    copy(n);
    return true;
  }
  if (TWindow *p = GetParentO()) return p->EvNotify(static_cast<unsigned>(GetId()), n);
  return false;
}

QWidget *TUpDown::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  auto *w = new TUpDownWidget(this, parentWidget);
  if (t.style & WS_DISABLED) w->setEnabled(false);
  return w;
}

void TUpDown::SetupWindow() {
  TControl::SetupWindow();
  PlaceAgainstBuddy();
}

void TUpDown::PlaceAgainstBuddy() {
  QWidget *b = buddy_ ? buddy_->GetHandle() : nullptr;
  QWidget *w = GetHandle();
  if (!b || !w) return;
  if (!keys_) keys_ = new TUpDownBuddyWatch(this);
  b->removeEventFilter(keys_);
  b->installEventFilter(keys_);
  FollowBuddy();
  // Without an alignment flag the arrows keep their own place but still follow the buddy's state.
  if (!(Attr.Style & (UDS_ALIGNLEFT | UDS_ALIGNRIGHT))) return;
  QRect g = b->geometry();
  // geometry() is relative to the parent. With different parents the position is taken up to the
  // buddy's window and down into the arrows' parent.
  if (b->parentWidget() != w->parentWidget() && b->parentWidget() && w->parentWidget())
    g.moveTopLeft(w->parentWidget()->mapFrom(b->window(), b->mapTo(b->window(), QPoint(0, 0))));
  int width = Attr.W > 0 ? Attr.W : DefaultWidth();
  QRect mine;
  if (Attr.Style & UDS_ALIGNLEFT) {
    mine = QRect(g.left(), g.top(), width, g.height());
    // Adjusts geometry() and not g, which may be in the coordinates of the arrows' parent.
    b->setGeometry(b->geometry().adjusted(width, 0, 0, 0));
  } else {
    // right() is left + width - 1, hence the + 1. For a buddy at 10, 100 wide, and arrows 16 wide,
    // they start at 109 + 1 - 16 = 94 and the buddy shrinks to 84, ending at 93.
    mine = QRect(g.right() + 1 - width, g.top(), width, g.height());
    b->setGeometry(b->geometry().adjusted(0, 0, -width, 0));
  }
  // Attr follows the real place, so a later placement reuses this width.
  Attr.X = mine.x();
  Attr.Y = mine.y();
  Attr.W = mine.width();
  Attr.H = mine.height();
  w->setGeometry(mine);
  w->raise();
}
