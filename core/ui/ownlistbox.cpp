/*
 * Runs an owner-drawn list box on a QListWidget. Each entry added becomes a RecordItem that owns
 * its record, and GetData reads the record back through a private item role. Painting goes from Qt
 * to Delegate, which wraps the painter in a TDC and a TDrawItem and ends in DrawEntry; ListWidget
 * passes left clicks and font changes to the box. The mark kept in a record is separate from the
 * list's own selection: GetSel and SetSel work on the mark, GetSelString on the selection.
 */
#include "ownlistbox.h"

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>

#include "application.h"
#include "barrier.h"
#include "dialog.h"
#include "gdi_impl.h"
#include "qvndll.h"
#include "uiconst.h"

const int OwnListBox::gap = 1;

namespace {

// RecordItem stores the record's address under this role and GetData reads it with the same one,
// so both must change together.
constexpr int kRecordRole = Qt::UserRole + 71;

// An item whose record goes with it, however the list removes it.
class RecordItem : public QListWidgetItem {
 public:
  // The item's own text is a copy made here; DrawEntry and the text getters read the record, so a
  // later change to record->text shows up there and not in the item.
  explicit RecordItem(OwnListBoxData *record) : QListWidgetItem(QString::fromStdString(record->text)), record_(record) {
    setData(kRecordRole, QVariant::fromValue(static_cast<void *>(record)));
  }
  // The item is the record's owner, so a pointer got from GetData is good only until the item is
  // removed.
  ~RecordItem() override { delete record_; }

 private:
  OwnListBoxData *record_;
};

class Delegate : public QStyledItemDelegate {
 public:
  Delegate(OwnListBox *box, QObject *parent) : QStyledItemDelegate(parent), box_(box) {}
  void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override {
    TDC dc(*p);
    QFont f = opt.font;
    // QFontInfo gives the size in pixels even when the font was set in points, where
    // QFont::pixelSize() would return -1.
    dc.SelectObject(TFont(f.family().toStdString(), -QFontInfo(f).pixelSize()));
    TDrawItem item;
    item.dc = &dc;
    QRect r = opt.rect;
    // QRect::right() is the last pixel inside, while TRect wants the edge outside: left 0 and
    // width 100 must give 100, not 99.
    item.rcItem = TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
    item.itemID = index.row();
    if (opt.state & QStyle::State_Selected) item.itemState |= ODS_SELECTED;
    if (opt.state & QStyle::State_HasFocus) item.itemState |= ODS_FOCUS;
    p->save();
    CallHandler(box_->GetHandle(), [&] { box_->ODADrawEntire(item); });
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem &opt, const QModelIndex &) const override {
    // Uniform item sizes are switched on in MakeControl, so this height must not depend on the
    // item.
    return QSize(opt.rect.width(), box_->ItemHeight());
  }

 private:
  OwnListBox *box_;
};

class ListWidget : public QListWidget {
 public:
  ListWidget(OwnListBox *box, QWidget *parent) : QListWidget(parent), box_(box) {}

 protected:
  void mousePressEvent(QMouseEvent *e) override {
    // The list selects the item under the pointer first.
    QListWidget::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
      // A list's mouse position is in viewport coordinates, as is the rectangle from GetItemRect,
      // so EvLButtonDown can compare the two directly.
      QPoint p = e->position().toPoint();
      CallHandler(this, [&] { box_->EvLButtonDown(0x0001, p); });
    }
  }
  void changeEvent(QEvent *e) override {
    QListWidget::changeEvent(e);
    // The font is applied first; then the items get the strip's height.
    if (e->type() == QEvent::FontChange) CallHandler(this, [this] { box_->EvSetFont(); });
  }

 private:
  OwnListBox *box_;
};

}  // namespace

// pictureIndex stays -1 here. A strip of one cell is still drawn, because DrawStripCell then takes
// cell 0; a longer strip draws nothing until an index is set.
OwnListBoxData::OwnListBoxData(const std::string &t, TBitmap *b, bool s) : text(t), bitmap(b), selected(s) {}
OwnListBoxData::OwnListBoxData(const std::string &t, int index, bool s) : text(t), selected(s), pictureIndex(index) {}
OwnListBoxData::~OwnListBoxData() { delete bitmap; }

OwnListBox::OwnListBox(TWindow *parent, int id, int x, int y, int w, int h, TModule *module)
    : TListBox(parent, id, std::string(), x, y, w, h, module) {
  Attr.Style |= LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT | WS_BORDER | WS_VSCROLL;
  Attr.Style &= ~LBS_HASSTRINGS;
}

OwnListBox::OwnListBox(TWindow *parent, int id, TModule *module) : TListBox(parent, id, module) {}

OwnListBox::~OwnListBox() {
  // The records go with the items when the widget goes; clear them now so
  // that none outlives the control object.
  if (QListWidget *l = List()) l->clear();
}

QWidget *OwnListBox::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  auto *l = new ListWidget(this, parentWidget);
  // The list is the delegate's parent and deletes it; setItemDelegate takes no ownership.
  l->setItemDelegate(new Delegate(this, l));
  l->setUniformItemSizes(true);
  l->setSelectionMode((t.style & LBS_MULTIPLESEL) ? QAbstractItemView::MultiSelection
                                                   : QAbstractItemView::SingleSelection);
  l->setFocusPolicy(Qt::StrongFocus);
  l->setMouseTracking(false);
  if (t.style & LBS_NOTIFY) {
    int id = t.id;
    TWindow *target = GetParentO();
    // Target and id are captured by value, since the connections run long after MakeControl has
    // returned.
    auto notify = [target, id](unsigned code) {
      if (target) CallHandler(target->GetHandle(), [&] { target->EvCommand(id, code); });
    };
    // After the selection has moved (a click makes the item current
    // before it selects it).
    QObject::connect(l, &QListWidget::itemSelectionChanged, l, [notify] { notify(LBN_SELCHANGE); });
    QObject::connect(l, &QListWidget::itemDoubleClicked, l, [notify](QListWidgetItem *) { notify(LBN_DBLCLK); });
  }
  return l;
}

void OwnListBox::SetupWindow() {
  // The base set-up comes first, because SetHeight does nothing while List() is null.
  TListBox::SetupWindow();
  SetHeight();
  if (checkBoxes_) {
    try {
      checkStrip_ = std::make_unique<TBitmap>(TBitmap::FromResource(*QVNDLL::Instance(), "bitmaps/1.png"));
    } catch (const TXOwl &) {
      checkStrip_.reset();  // no check boxes then; set-up goes on
    }
  }
}

void OwnListBox::CleanupWindow() {
  // The items, and their records with them, go while the window is still up.
  ClearList();
  TListBox::CleanupWindow();
}

void OwnListBox::EvSetFont() { SetHeight(); }

void OwnListBox::SetItemHeight(int height) {
  fixedHeight_ = height > 0 ? height : 0;
  SetHeight();
}

// A fixed height wins, then the strip's height, then the font's. With a strip 16 pixels high the
// items are 16 high, whatever the font.
int OwnListBox::ItemHeight() const {
  if (fixedHeight_ > 0) return fixedHeight_;
  if (picture_ && !picture_->IsNull() && picture_->Height() > 0) return picture_->Height();
  QListWidget *l = List();
  QFontMetrics fm(l ? l->font() : QApplication::font());
  return fm.height();
}

void OwnListBox::SetHeight() {
  QListWidget *l = List();
  if (!l) return;
  // No height is stored here: the new layout makes the view ask sizeHint again, which calls
  // ItemHeight.
  l->doItemsLayout();
  l->viewport()->update();
}

void OwnListBox::SetPicture(unsigned resId, TModule *module) {
  // The old strip goes before the new one is looked for, so with no module at all the list also
  // ends up without a strip.
  picture_.reset();
  if (!module)
    if (TApplication *app = GetApplication()) module = app->GetModule();
  if (module) {
    try {
      picture_ = std::make_unique<TBitmap>(
          TBitmap::FromResource(*module, "bitmaps/" + std::to_string(resId) + ".png"));
    } catch (const TXOwl &) {
      picture_.reset();  // no picture strip then
    }
  }
  SetHeight();
}

void OwnListBox::SetPicture(TBitmap *strip) {
  // Resetting to the pointer already held would delete the strip and keep its dead address.
  if (strip != picture_.get()) picture_.reset(strip);
  SetHeight();
}

int OwnListBox::Insert(OwnListBoxData *record, int index) {
  QListWidget *l = List();
  if (!l) {
    delete record;
    return LB_ERR;
  }
  // Out-of-range positions append: with 3 items, -1 and 7 both become 3. The Add methods pass -1
  // for this.
  if (index < 0 || index > l->count()) index = l->count();
  l->insertItem(index, new RecordItem(record));
  return index;
}

// Null text becomes an empty string. Picture index -1 makes DrawEntry use the item's position as
// the cell of the list's strip.
int OwnListBox::AddString(const char *text) { return Insert(new OwnListBoxData(text ? text : "", -1, false), -1); }
int OwnListBox::InsertString(const char *text, int index) {
  return Insert(new OwnListBoxData(text ? text : "", -1, false), index);
}
int OwnListBox::AddData(const std::string &text, int pictureIndex, bool selected) {
  return Insert(new OwnListBoxData(text, pictureIndex, selected), -1);
}
int OwnListBox::AddData(const std::string &text, TBitmap *bitmap, bool selected) {
  return Insert(new OwnListBoxData(text, bitmap, selected), -1);
}
int OwnListBox::InsertData(const std::string &text, int index, int pictureIndex, bool selected) {
  return Insert(new OwnListBoxData(text, pictureIndex, selected), index);
}
int OwnListBox::InsertData(const std::string &text, int index, TBitmap *bitmap, bool selected) {
  return Insert(new OwnListBoxData(text, bitmap, selected), index);
}

OwnListBoxData *OwnListBox::GetData(int index) const {
  QListWidget *l = List();
  if (!l || index < 0 || index >= l->count()) return nullptr;
  return static_cast<OwnListBoxData *>(l->item(index)->data(kRecordRole).value<void *>());
}

int OwnListBox::GetStringLen(int index) const {
  OwnListBoxData *d = GetData(index);
  return d ? static_cast<int>(d->text.size()) : LB_ERR;
}

// The buffer's size is not passed, so the caller must provide GetStringLen(index) + 1 bytes.
int OwnListBox::GetString(char *buffer, int index) const {
  OwnListBoxData *d = GetData(index);
  if (!d) return LB_ERR;
  std::memcpy(buffer, d->text.c_str(), d->text.size() + 1);
  return static_cast<int>(d->text.size());
}

int OwnListBox::GetSelString(char *buffer, int size) const {
  OwnListBoxData *d = GetData(GetSelIndex());
  if (!d || size < 1) return LB_ERR;
  // One byte is kept for the terminator: "Trumpet" with size 4 gives "Tru" and returns 3.
  std::size_t n = std::min(d->text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, d->text.data(), n);
  buffer[n] = 0;
  buffer[size - 1] = 0;
  return static_cast<int>(n);
}

bool OwnListBox::GetSel(int index) const {
  OwnListBoxData *d = GetData(index);
  return d && d->selected;
}

int OwnListBox::SetSel(int index, bool select) {
  OwnListBoxData *d = GetData(index);
  if (!d) return LB_ERR;
  d->selected = select;
  // The mark is no part of Qt's item data, so the view does not notice the change and has to be
  // redrawn explicitly.
  Invalidate(true);
  return 0;
}

int OwnListBox::GetSelIndexes(int *indexes, int maxCount) const {
  int n = 0;
  // Goes from the top and stops when the array is full: marks on 1, 3 and 4 with maxCount 2 give 1
  // and 3.
  for (int i = 0; i < GetCount() && n < maxCount; ++i)
    if (GetSel(i)) indexes[n++] = i;
  return n;
}

int OwnListBox::GetSelStrings(char **strings, int maxCount, int maxChars) const {
  std::vector<int> idx(static_cast<std::size_t>(std::max(0, maxCount)));
  int n = GetSelIndexes(idx.data(), maxCount);
  for (int i = 0; i < n; ++i) {
    const std::string &t = GetData(idx[static_cast<std::size_t>(i)])->text;
    // maxChars counts the terminator. It is written even for maxChars 0, so every buffer needs at
    // least one byte.
    std::size_t len = std::min(t.size(), static_cast<std::size_t>(std::max(0, maxChars - 1)));
    std::memcpy(strings[i], t.data(), len);
    strings[i][len] = 0;
  }
  return n;
}

int OwnListBox::CellCount(const TBitmap *strip) {
  if (!strip || strip->IsNull() || strip->Height() <= 0) return 0;
  // The division drops a remainder: 48 by 16 and 50 by 16 both have 3 cells. A strip narrower than
  // it is high has none and is not drawn.
  return strip->Width() / strip->Height();
}

void DrawStripCell(TDC &dc, TRect &r, const TBitmap *strip, int index, int gap) {
  int cells = OwnListBox::CellCount(strip);
  if (cells == 1) index = 0;
  if (index < 0 || index >= cells) return;
  int h = strip->Height();
  // The cell is scaled to the height of r. With r 20 high, a strip 16 high and index 2, source
  // columns 32 to 48 fill a 20 by 20 square, and a gap of 1 moves r.left by 21.
  TRect dest(r.left, r.top, r.left + r.Height(), r.bottom);
  TRect src(index * h, 0, (index + 1) * h, h);
  dc.StretchBlt(dest, *strip, src, SRCCOPY);
  r.left += r.Height() + gap;
}

void OwnListBox::DrawBitmapFromStrip(TDC &dc, TRect &r, const TBitmap *strip, int index) {
  DrawStripCell(dc, r, strip, index, gap);
}

void OwnListBox::DrawEntry(TDrawItem &item) {
  TDC &dc = *item.dc;
  // Each picture drawn moves the left edge of this copy, so the text starts after the last one.
  TRect text = item.rcItem;
  QPalette pal = List() ? List()->palette() : QApplication::palette();
  // With check boxes the mark is what counts, so the selected item gets no highlight.
  bool highlight = !checkBoxes_ && (item.itemState & ODS_SELECTED);
  dc.FillRect(item.rcItem, TBrush(FromQColor(pal.color(highlight ? QPalette::Highlight : QPalette::Base))));
  dc.SetTextColor(FromQColor(pal.color(highlight ? QPalette::HighlightedText : QPalette::Text)));
  OwnListBoxData *d = GetData(item.itemID);
  if (d) {
    // Cell 0 of the check strip is the marked box, cell 1 the unmarked one.
    if (checkStrip_) DrawBitmapFromStrip(dc, text, checkStrip_.get(), d->selected ? 0 : 1);
    // An item's own strip takes precedence over the list's.
    if (d->bitmap) DrawBitmapFromStrip(dc, text, d->bitmap, d->pictureIndex);
    else if (picture_) DrawBitmapFromStrip(dc, text, picture_.get(), d->pictureIndex < 0 ? item.itemID : d->pictureIndex);
    int oldMode = dc.SetBkMode(TRANSPARENT);
    if (wordBreak_) dc.DrawText(d->text, text, DT_WORDBREAK);
    else dc.DrawText(d->text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SetBkMode(oldMode);
  }
  // By now the rectangle has lost the pictures' width, so the focus frame surrounds the text part
  // only; ODAFocus frames the whole item.
  if (item.itemState & ODS_FOCUS) dc.DrawFocusRect(text);
  dc.RestoreObjects();
}

void OwnListBox::ODAFocus(TDrawItem &item) { item.dc->DrawFocusRect(item.rcItem); }

TRect OwnListBox::GetItemRect(int index) const {
  QListWidget *l = List();
  if (!l || index < 0 || index >= l->count()) return {};
  QRect r = l->visualItemRect(l->item(index));
  return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
}

void OwnListBox::EvLButtonDown(unsigned, const QPoint &point) {
  int sel = GetSelIndex();
  // The list has already moved the selection to the clicked item. A click below the last item can
  // leave an old selection, which the hit test then rejects.
  if (!checkStrip_ || !GetData(sel)) return;
  TRect hit = GetItemRect(sel);
  // The box is taken to be as wide as the strip is high: for 16, x 15 toggles the mark and x 16
  // does not.
  hit.right = checkStrip_->Height();  // left and top inside, right and bottom outside
  if (hit.Contains(TPoint(point.x(), point.y()))) {
    OwnListBoxData *d = GetData(sel);
    d->selected = !d->selected;
    if (QListWidget *l = List()) l->viewport()->repaint(QRect(hit.left, hit.top, hit.Width(), hit.Height()));
  }
}
