/*
 * Replaces the look of a push button by one bitmap. MakeControl creates a PictureWidget whose
 * paint handler calls back into DrawPicture, and whose click goes to the parent window as a
 * command. The Bitmap overloads swap the picture in picture_, which the next paint shows.
 */
#include "picbutton.h"

#include <QPainter>
#include <QPushButton>

#include "barrier.h"
#include "exceptions.h"
#include "qvndll.h"
#include "uiconst.h"

namespace {
class PictureWidget : public QPushButton {
 public:
  PictureWidget(PictureButton *owner, const QString &text, QWidget *parent) : QPushButton(text, parent), owner_(owner) {
    setAutoFillBackground(false);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);  // never reached with the Tab key
    setAutoDefault(false);
  }

 protected:
  void paintEvent(QPaintEvent *) override {
    // The base paintEvent is not called, so neither frame nor caption appears, with or without a
    // picture.
    if (!owner_->GetBitmap()) return;  // nothing of its own to draw
    QPainter p(this);
    TDC dc(p);
    CallHandler(this, [&] { owner_->DrawPicture(dc, TRect(0, 0, width(), height())); });
  }

 private:
  PictureButton *owner_;
};
}  // namespace

PictureButton::PictureButton(TWindow *parent, int id, const char *text, int x, int y, int w, int h, bool isDefault,
                             TModule *module)
    : TButton(parent, id, text ? text : "", x, y, w, h, isDefault, module) {
  // The first mask's bits are set, then the second's cleared; the other constructor must do the
  // same.
  Attr.Style = (Attr.Style | 0x5000000Bu) & ~0x00030000u;
}

PictureButton::PictureButton(TWindow *parent, int id, TModule *module) : TButton(parent, id, module) {
  Attr.Style = (Attr.Style | 0x5000000Bu) & ~0x00030000u;
}

PictureButton::~PictureButton() = default;

QWidget *PictureButton::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  auto *b = new PictureWidget(this, QString::fromStdString(t.text), parentWidget);
  int id = t.id;
  TWindow *target = GetParentO();
  // The widget is the connection's context, so the connection ends with it.
  QObject::connect(b, &QAbstractButton::clicked, b, [target, id] {
    if (target) CallHandler(target->GetHandle(), [&] { target->EvCommand(id, BN_CLICKED); });
  });
  return b;
}

void PictureButton::Bitmap(TBitmap *bitmap) {
  // Resetting to the pointer already held would delete the picture and leave its address behind.
  if (bitmap == picture_.get()) return;
  picture_.reset(bitmap);
}

void PictureButton::Bitmap(const TBitmap &bitmap) {
  // The argument may be the very picture held, as GetBitmap returns it.
  auto copy = std::make_unique<TBitmap>(bitmap);  // taken before the old one goes
  picture_ = std::move(copy);
}

void PictureButton::Bitmap(TResId id, TModule *module) {
  picture_.reset();
  if (!module) module = GetModule();
  if (!module) {
    std::string text = QVNDLL::Instance()->LoadString(CoreStrings::NoPictureModule);
    // The message names the picture by its id's stem, the same one that forms the file name below.
    Exception::ReplacePlaceholder(text, "%TEXT", id.Stem());
    throw TXOwl(text);
  }
  picture_ = std::make_unique<TBitmap>(TBitmap::FromResource(*module, "bitmaps/" + id.Stem() + ".png"));
}

void PictureButton::DrawPicture(TDC &dc, const TRect &item) {
  // Only the corner of the rectangle is used; the button's size does not scale the picture.
  if (picture_) dc.DrawBitmap(item.TopLeft(), *picture_);
}
