/*
 * Implements a drop-down list that draws its own rows, each with text and an optional picture.
 * Every row added through Append has a record owned by records_, while the combo item carries just
 * the record's address, which GetData turns back into a pointer. Items must therefore be removed
 * before their records. A picture comes from the record's own bitmap or from the strip shared by
 * all rows, whose height also sets the row height.
 */
#include "owncombo.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>

#include <algorithm>
#include <cstring>

#include "application.h"
#include "exceptions.h"
#include "gdi_impl.h"
#include "ownlistbox.h"
#include "qvndll.h"
#include "resource.h"
#include "uiconst.h"

namespace {
constexpr int kRecordRole = Qt::UserRole + 7;
}

const int OwnComboBox::gap = 2;

OwnComboBoxData::OwnComboBoxData(const std::string &t, int b, int index, TModule *m)
    : text(t), bitmap(b), pictureIndex(index), module(m) {}

// Fixed owner drawing is forced and CBS_HASSTRINGS removed whatever style the caller passes, since
// the texts live in the records.
OwnComboBox::OwnComboBox(TWindow *parent, int id, int x, int y, int w, int h, unsigned long style,
                         unsigned textLimit, TModule *module)
    : TComboBox(parent, id, x, y, w, h,
                (static_cast<std::uint32_t>(style) | CBS_OWNERDRAWFIXED | CBS_NOINTEGRALHEIGHT) & ~CBS_HASSTRINGS,
                textLimit, module) {
  Attr.Style &= ~CBS_HASSTRINGS;
}

OwnComboBox::OwnComboBox(TWindow *parent, int resourceId, unsigned, TModule *module)
    : TComboBox(parent, resourceId, module) {}

OwnComboBox::~OwnComboBox() {
  picture_.reset();
  // The body runs before records_ is destroyed, so no item is left holding the address of a freed
  // record.
  if (QComboBox *c = Combo()) c->clear();
}

void OwnComboBox::SetupWindow() {
  TComboBox::SetupWindow();
  if ((GetStyle() & CBS_TYPEMASK) != CBS_DROPDOWNLIST) {
    // The window already exists at this point, so it is taken down before the exception leaves.
    Destroy();
    throw TXOwl(QVNDLL::Instance()->LoadString(74));
  }
  SetHeight();
  // A drop-down list has no edit field to bind.
  edit_ = nullptr;
}

void OwnComboBox::CleanupWindow() {
  ClearList();
  TComboBox::CleanupWindow();
}

// Drops the old strip first, so a missing module or resource leaves the box without one. The row
// height is not recalculated here; that happens in SetupWindow and EvSetFont.
void OwnComboBox::SetPicture(unsigned resId, TModule *module) {
  picture_.reset();
  if (!module)
    if (TApplication *app = GetApplication()) module = app->GetModule();
  if (!module) return;
  try {
    picture_ = std::make_unique<TBitmap>(TBitmap::FromResource(*module, "bitmaps/" + std::to_string(resId) + ".png"));
  } catch (const TXOwl &) {
    picture_.reset();  // no picture strip then
  }
}

void OwnComboBox::SetHeight() {
  int h = 0;
  if (picture_ && !picture_->IsNull() && picture_->Height() > 0) {
    h = picture_->Height();
  } else {
    QComboBox *c = Combo();
    h = QFontMetrics(c ? c->font() : QApplication::font()).height();
  }
  SetItemHeight(0, h);
}

void OwnComboBox::EvSetFont() { SetHeight(); }

int OwnComboBox::Append(std::unique_ptr<OwnComboBoxData> record) {
  QComboBox *c = Combo();
  if (!c) return CB_ERR;  // the record goes with the unique pointer
  int index = c->count();
  if (GetStyle() & CBS_SORT) {
    // Sorted boxes without strings place each item by comparing records.
    index = 0;
    while (index < c->count() && EvCompareItem(*GetData(index), *record) <= 0) ++index;
  }
  // The address is taken before the move empties the unique pointer; it stays valid because
  // records_ owns the record from then on.
  OwnComboBoxData *raw = record.get();
  records_.push_back(std::move(record));
  InsertEntry(index, QString::fromStdString(raw->text));
  c->setItemData(index, QVariant::fromValue(reinterpret_cast<quintptr>(raw)), kRecordRole);
  return index;
}

// A bitmap of -1 makes DrawEntry use the shared strip, with the row's position as the cell.
int OwnComboBox::AddString(const char *text) {
  return Append(std::make_unique<OwnComboBoxData>(text ? text : "", -1, -1, nullptr));
}

int OwnComboBox::AddData(const std::string &text, int bitmap, int pictureIndex, TModule *module) {
  return Append(std::make_unique<OwnComboBoxData>(text, bitmap, pictureIndex, module));
}

void OwnComboBox::ClearList() {
  // Items go first, as they point into records_.
  TComboBox::ClearList();
  records_.clear();
}

// Gives null for an index outside the list, which includes the negative index of an empty
// selection; the text getters below rely on that.
OwnComboBoxData *OwnComboBox::GetData(int index) const {
  QComboBox *c = Combo();
  if (!c || index < 0 || index >= c->count()) return nullptr;
  return reinterpret_cast<OwnComboBoxData *>(c->itemData(index, kRecordRole).value<quintptr>());
}

int OwnComboBox::GetStringLen(int index) const {
  OwnComboBoxData *d = GetData(index);
  return d ? static_cast<int>(d->text.size()) : CB_ERR;
}

// No size is passed, so the buffer needs GetStringLen(index) + 1 bytes.
int OwnComboBox::GetString(char *buffer, int index) const {
  OwnComboBoxData *d = GetData(index);
  if (!d || !buffer) return CB_ERR;
  std::memcpy(buffer, d->text.c_str(), d->text.size() + 1);
  return static_cast<int>(d->text.size());
}

int OwnComboBox::GetSelString(char *buffer, int size) const {
  OwnComboBoxData *d = GetData(GetSelIndex());
  if (!d || !buffer || size <= 0) return CB_ERR;
  // Keeps one byte for the terminator: "copper" with size 4 gives "cop" and the result 3.
  std::size_t n = std::min<std::size_t>(d->text.size(), static_cast<std::size_t>(size - 1));
  std::memcpy(buffer, d->text.data(), n);
  buffer[n] = 0;
  return static_cast<int>(n);
}

// A drop-down list has at most one selection, so only strings[0] is ever filled.
int OwnComboBox::GetSelStrings(char **strings, int maxCount, int maxChars) const {
  if (!strings || maxCount < 1 || !strings[0]) return 0;
  return GetSelString(strings[0], maxChars) >= 0 ? 1 : 0;
}

int OwnComboBox::GetText(char *buffer, int size) const { return GetSelString(buffer, size); }

int OwnComboBox::GetTextLen() const {
  char buffer[255];
  return GetSelString(buffer, sizeof buffer);
}

// Plain byte order, so "Z" sorts before "a"; the result is reduced to -1, 0 or 1.
int OwnComboBox::EvCompareItem(const OwnComboBoxData &a, const OwnComboBoxData &b) const {
  int r = a.text.compare(b.text);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

void OwnComboBox::DrawBitmapFromStrip(TDC &dc, TRect &r, const TBitmap *strip, int index) {
  DrawStripCell(dc, r, strip, index, gap);
}

void OwnComboBox::DrawEntry(TDrawItem &item) {
  TDC &dc = *item.dc;
  TRect text = item.rcItem;
  QComboBox *c = Combo();
  QPalette pal = c ? c->palette() : QApplication::palette();
  const bool highlight = (item.itemState & ODS_SELECTED) != 0;
  dc.FillRect(item.rcItem, TBrush(FromQColor(pal.color(highlight ? QPalette::Highlight : QPalette::Base))));
  dc.SetTextColor(FromQColor(pal.color(highlight ? QPalette::HighlightedText : QPalette::Text)));
  int position = item.itemID;
  // A negative itemID stands for no particular row, and the selected record is drawn instead.
  OwnComboBoxData *d = GetData(position >= 0 ? position : GetSelIndex());
  if (d) {
    // A record's own bitmap takes precedence over the shared strip, even when it then fails to
    // load.
    if (d->bitmap >= 0) {
      TModule *module = d->module;
      if (!module)
        if (TApplication *app = GetApplication()) module = app->GetModule();
      // A picture that cannot be loaded is left out; the text is drawn.
      if (module) {
        try {
          TBitmap own(TBitmap::FromResource(*module, "bitmaps/" + std::to_string(d->bitmap) + ".png"));
          // The rectangle goes in by reference, and the same one then places the text and the
          // focus frame.
          DrawBitmapFromStrip(dc, text, &own, d->pictureIndex);
        } catch (const TXOwl &) {
        }
      }
    } else if (picture_) {
      // Without a position only a strip of one cell has a picture to show.
      DrawBitmapFromStrip(dc, text, picture_.get(), position >= 0 ? position : -1);
    }
    // Transparent mode keeps the row colour filled above visible behind the letters. DT_NOPREFIX
    // below draws an ampersand as itself instead of underlining the next letter.
    int oldMode = dc.SetBkMode(TRANSPARENT);
    dc.DrawText(d->text, text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SetBkMode(oldMode);
  }
  if (item.itemState & ODS_FOCUS) dc.DrawFocusRect(text);
  dc.RestoreObjects();
}

void OwnComboBox::ODAFocus(TDrawItem &item) { item.dc->DrawFocusRect(item.rcItem); }
