/*
 * Edits a length that can be shown as a depth or as a level, where level = Datum - depth. Callers
 * of SetNumber and GetNumber deal in depths whichever view is on. The button beside the field
 * keeps its own Depth flag and sends a registered message to the edit at each change; the edit
 * then mirrors its validator's range, sets ShowDepth and writes the value again. The Up and Down
 * keys take the same path through the button.
 */
#include "depthedit.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>

#include "barrier.h"
#include "dc.h"
#include "qvndll.h"
#include "uiconst.h"

namespace {

// Does no painting of its own: each paint event is packed into a draw item and handed to the
// DepthBuddy, which it points to but does not own.
class DepthButtonWidget : public QPushButton {
 public:
  DepthButtonWidget(DepthBuddy *owner, QWidget *parent) : QPushButton(parent), owner_(owner) {
    setFocusPolicy(Qt::NoFocus);  // out of the Tab order
    // In a QDialog, Enter can press an auto-default button, which would switch the view by
    // accident.
    setAutoDefault(false);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    TDC dc(p);
    TDrawItem item;
    item.dc = &dc;
    item.rcItem = TRect(0, 0, width(), height());
    item.itemID = 0;
    if (hasFocus()) item.itemState |= ODS_FOCUS;
    CallHandler(this, [&] { owner_->ODADrawEntire(item); });
  }

 private:
  DepthBuddy *owner_;
};

TColor ButtonFace() {
  QColor c = QApplication::palette().color(QPalette::Button);
  return TColor(c.red(), c.green(), c.blue());
}

}  // namespace

// ---- DepthBuddy

unsigned DepthBuddy::BuddyClickedEvent() {
  // Registered once, at the first call; the button that sends and the edit that listens both get
  // the number here, so they agree.
  static const unsigned n = RegisterWindowMessage("DepthBuddy::BuddyClickedEvent");
  return n;
}

DepthBuddy::DepthBuddy(TWindow *parent, int id, DepthEdit *edit)
    : TButton(parent, id, std::string(), 0, 0, 0, 0, false),
      EditPtr(edit),
      DepthBitmap(std::make_unique<TBitmap>(TBitmap::FromResource(*QVNDLL::Instance(), "bitmaps/1033.png"))),
      LevelBitmap(std::make_unique<TBitmap>(TBitmap::FromResource(*QVNDLL::Instance(), "bitmaps/1034.png"))) {
  // Created hidden, since Position shows it once it has a place; owner drawing sends painting to
  // DrawEntry.
  Attr.Style = (Attr.Style & ~(WS_VISIBLE | WS_TABSTOP | BS_TYPEMASK)) | BS_OWNERDRAW;
}

DepthBuddy::~DepthBuddy() = default;

QWidget *DepthBuddy::MakeControl(const TControlTemplate &, QWidget *parentWidget) {
  auto *b = new DepthButtonWidget(this, parentWidget);
  // With the widget as context, the connection ends when the widget is destroyed.
  QObject::connect(b, &QAbstractButton::clicked, b, [this, b] { CallHandler(b, [this] { BNClicked(); }); });
  return b;
}

void DepthBuddy::SetupWindow() {
  TButton::SetupWindow();
  Position();
}

// Puts the button left of the edit, leaving a gap as wide as the up-down arrows, or 7 without
// them. With the edit at 100, arrows 15 wide and a picture 12 wide, the button spans 73 to 85. It
// does nothing until both windows exist.
void DepthBuddy::Position() {
  QWidget *me = GetHandle();
  QWidget *edit = EditPtr ? EditPtr->GetHandle() : nullptr;
  if (!me || !edit) return;
  QRect er = edit->geometry();
  // Geometry is relative to the parent, so with different parents the corner has to go through
  // global coordinates.
  if (edit->parentWidget() != me->parentWidget() && me->parentWidget())
    er.moveTopLeft(me->parentWidget()->mapFromGlobal(edit->mapToGlobal(QPoint(0, 0))));
  int w = 7;
  if (auto *arrows = EditPtr->GetUpDown(); arrows && arrows->GetHandle()) w = arrows->GetHandle()->width();
  int right = er.left() - w;
  QRect r(right - DepthBitmap->Width(), er.top(), DepthBitmap->Width(), er.height());
  MoveWindow(r);
  me->show();
}

void DepthBuddy::BNClicked() { SetDepth(!Depth); }

// Sends the message even when the flag does not change; the edit then just writes its value again.
void DepthBuddy::SetDepth(bool depth) {
  Depth = depth;
  Invalidate(true);
  if (EditPtr) EditPtr->SendMessage(BuddyClickedEvent(), Depth ? 1 : 0, 0);
}

void DepthBuddy::ODAFocus(TDrawItem &item) {
  if (item.dc) item.dc->DrawFocusRect(item.rcItem);
}

void DepthBuddy::DrawEntry(TDrawItem &item) {
  if (!item.dc) return;
  TDC &dc = *item.dc;
  dc.FillRect(item.rcItem, TBrush(ButtonFace()));
  const TBitmap &pic = GetPicture();
  dc.StretchBlt(item.rcItem, pic, TRect(0, 0, pic.Width(), pic.Height()));
  if (item.itemState & ODS_FOCUS) {
    // The focus frame has the picture's own size, centred: a 12 by 16 picture in a 20 by 22 button
    // gives offsets 4 and 3.
    int dx = (item.rcItem.Width() - pic.Width()) / 2, dy = (item.rcItem.Height() - pic.Height()) / 2;
    TRect f(item.rcItem.left + dx, item.rcItem.top + dy, item.rcItem.left + dx + pic.Width(),
            item.rcItem.top + dy + pic.Height());
    dc.DrawFocusRect(f);
  }
  dc.RestoreObjects();
}

// ---- DepthEdit

DepthEdit::DepthEdit(TWindow *parent, int resourceId, const Length &datum, unsigned textLimit, TModule *module)
    : QuantityEdit<Length>(parent, resourceId, textLimit, module), Datum(datum) {
  SetMessage(DepthBuddy::BuddyClickedEvent(),
             [this](std::uintptr_t w, std::intptr_t l) { return EvBuddyClicked(w, l); });
}

DepthEdit::~DepthEdit() = default;

// With a datum of 10, a depth of 3 is shown as 7 in the level view. The depth itself is
// remembered, so GetNumber returns 3 without going through the displayed text.
void DepthEdit::SetNumber(const Length &depth) {
  QuantityEdit<Length>::SetNumber(ShowDepth ? depth : Datum - depth);
  Remember(depth);  // the depth itself, exactly
}

DepthEdit::Length DepthEdit::GetNumber() const {
  if (std::optional<Length> exact = Remembered()) return *exact;
  Length shown = QuantityEdit<Length>::GetNumber();
  // The same subtraction undoes itself: a typed level of 7 with a datum of 10 gives depth 3.
  return ShowDepth ? shown : Datum - shown;
}

void DepthEdit::SetupWindow() {
  QuantityEdit<Length>::SetupWindow();
  // A window created again keeps the button object it already has.
  if (DepthBuddyPtr) return;
  TWindow *parent = GetParentO();
  DepthBuddyPtr = new DepthBuddy(parent, GetId() + 1000, this);
  if (parent && parent->IsWindow()) DepthBuddyPtr->Create();
}

// The displayed number that stands for zero depth: 0 in the depth view, the datum in the current
// unit in the level view.
double DepthEdit::ZeroNumber() const { return ShowDepth ? 0.0 : Datum.ConvertTo(DisplayUnit).Value(); }

long DepthEdit::EvBuddyClicked(std::uintptr_t depth, std::intptr_t) {
  // Read before ShowDepth changes, because GetNumber interprets the displayed text by it.
  Length value = GetNumber();
  const bool wanted = depth != 0;
  if (wanted != ShowDepth) {
    const double d = Datum.ConvertTo(DisplayUnit).Value();
    // Mirrors a limit about the datum, in either direction. It works on bare numbers, so the
    // limits must be in the display unit, as d is.
    auto flip = [d](const Length &v) { return Length(d - v.Value()); };
    TValidator *v = GetValidator();
    // Mirroring reverses the order, so minimum and maximum swap. With d = 10, limits 0, 1, 3, 4
    // become 6, 7, 9, 10. The warning type is tried first so that its inner limits are mirrored
    // too.
    if (auto *w = dynamic_cast<NumWarnValidator<Length> *>(v)) {
      ValidatorWarnRange<Length> r = w->GetRange();
      w->SetRange(ValidatorWarnRange<Length>(flip(r.Max()), flip(r.WarnMax()), flip(r.WarnMin()), flip(r.Min()),
                                             r.Units().c_str()));
    } else if (auto *n = dynamic_cast<NumValidator<Length> *>(v)) {
      ValidatorRange<Length> r = n->GetRange();
      n->SetRange(ValidatorRange<Length>(flip(r.Max()), flip(r.Min()), r.Units().c_str()));
    }
    // Must come before ZeroNumber, which picks its result by this flag. The arrows then take the
    // range already mirrored above.
    ShowDepth = wanted;
    if (auto *n = dynamic_cast<NumValidator<Length> *>(v)) {
      n->SetZeroValue(Length(ZeroNumber()));
      if (UpDown) UpDown->SetRange(n->GetRange());
    }
  }
  ShowDepth = wanted;
  SetNumber(value);
  // A click on the button or a key brings the user back to the field, unless the field is not on
  // screen.
  if (QWidget *w = GetHandle(); w && !w->hasFocus() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
  return 0;
}

long DepthEdit::EvUnitBuddyClicked(std::uintptr_t w, std::intptr_t l) {
  long r = QuantityEdit<Length>::EvUnitBuddyClicked(w, l);
  // The zero value is a number in the display unit, so it is worked out again after the base has
  // handled the unit change.
  if (auto *n = dynamic_cast<NumValidator<Length> *>(GetValidator())) n->SetZeroValue(Length(ZeroNumber()));
  return r;
}

// Moving to the field's own button or arrows does not count as leaving it, so the base's handling
// of lost focus is skipped for them.
void DepthEdit::EvKillFocus(QWidget *gettingFocus) {
  if (GetValidator() && gettingFocus && TWindow::FromWidget(gettingFocus)) {
    if (DepthBuddyPtr && DepthBuddyPtr->GetHandle() == gettingFocus) return;
    if (UpDown && UpDown->GetHandle() == gettingFocus) return;
  }
  QuantityEdit<Length>::EvKillFocus(gettingFocus);
}

void DepthEdit::EvShowWindow(bool show) {
  QuantityEdit<Length>::EvShowWindow(show);
  QWidget *w = GetHandle();
  if (!DepthBuddyPtr || !DepthBuddyPtr->IsWindow() || !w) return;
  if (show != !w->isHidden()) return;  // the page was shown or hidden, not the edit
  DepthBuddyPtr->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

void DepthEdit::EvKeyDown(int key, unsigned modifiers) {
  // Until SetupWindow has made the button, every key goes to the base; afterwards Up selects the
  // level view and Down the depth view.
  if (!DepthBuddyPtr) return QuantityEdit<Length>::EvKeyDown(key, modifiers);
  if (key == Qt::Key_Up) DepthBuddyPtr->SetDepth(false);
  else if (key == Qt::Key_Down) DepthBuddyPtr->SetDepth(true);
  else QuantityEdit<Length>::EvKeyDown(key, modifiers);
}
