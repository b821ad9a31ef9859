/*
 * Implements three small controls: a radio button that reports double clicks, a window that shows
 * a bitmap, and a list box whose rows carry several check squares. The list box keeps a row's
 * checks as bits of one integer, bit 0 for the leftmost square. Drawing and mouse handling each
 * work out the squares' positions from the row height and gap, so a change to the layout has to be
 * made in both DrawEntry and EvLButtonDown.
 */
#include "smallctl.h"

#include <QApplication>
#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include "gdi_impl.h"
#include "uiconst.h"

// ---- RadioButton -------------------------------------------------------------

bool RadioButton::PreProcessMsg(QEvent *event) {
  // The event still goes on to the base after the notice is queued, so the button's normal
  // handling is unaffected.
  if (event->type() == QEvent::MouseButtonDblClick) {
    auto *m = static_cast<QMouseEvent *>(event);
    if (m->button() == Qt::LeftButton) EvLButtonDblClk(0, m->position().toPoint());
  }
  return TRadioButton::PreProcessMsg(event);
}

void RadioButton::EvLButtonDblClk(unsigned, const QPoint &) {
  // The button handles the click as usual first; the notice follows from
  // the event loop.
  QPointer<QWidget> w(GetHandle());
  // The QPointer turns null if the button's widget is destroyed before the timer fires; the lambda
  // then does not touch this.
  QTimer::singleShot(0, QCoreApplication::instance(), [this, w] {
    if (w) Notify(BN_DOUBLECLICKED);
  });
}

// ---- LogoWindow --------------------------------------------------------------

LogoWindow::LogoWindow(TDib *dib, TWindow *parent, const char *title, TModule *module)
    : TWindow(parent, title ? title : "", module), dib_(dib) {
  Attr.Style |= WS_CHILD | WS_VISIBLE;
}

LogoWindow::~LogoWindow() = default;

void LogoWindow::SetupWindow() {
  TWindow::SetupWindow();
  if (QWidget *w = GetHandle()) {
    // The window takes the bitmap's own size; only the position comes from Attr.
    if (dib_ && !dib_->IsNull()) w->setGeometry(Attr.X, Attr.Y, dib_->Width(), dib_->Height());
    // Paint covers the whole client area, so erasing the background first would only add flicker.
    // Disabling the widget keeps it from taking mouse or keyboard input.
    w->setAttribute(Qt::WA_NoSystemBackground, true);
    w->setEnabled(false);
  }
}

void LogoWindow::Paint(QPainter &painter, bool, const QRect &) {
  if (!dib_ || dib_->IsNull() || !GetHandle()) return;
  TDC dc(painter);
  QRect client = GetHandle()->rect();
  // Right and bottom are computed as start plus size because QRect::right() is one less: for a
  // width of 100 from 0 it gives 99, and the last column would be left out.
  dc.StretchBlt(TRect(client.left(), client.top(), client.left() + client.width(), client.top() + client.height()),
                *dib_, TRect(0, 0, dib_->Width(), dib_->Height()), SRCCOPY);
}

bool LogoWindow::SetPalette() { return false; }

// ---- MultiCheckListBox -------------------------------------------------------

MultiCheckListBoxData::MultiCheckListBoxData(const std::string &text, int numChecks, int selections)
    : OwnListBoxData(text, -1, false),
      NumChecks(std::clamp(numChecks, 0, MultiCheckListBox::MaxChecks)),
      Selections(selections) {}

MultiCheckListBox::MultiCheckListBox(TWindow *parent, int id, int x, int y, int w, int h, TModule *module)
    : OwnListBox(parent, id, x, y, w, h, module) {
  SetCheckBoxes(true);
}

MultiCheckListBox::MultiCheckListBox(TWindow *parent, int resourceId, TModule *module)
    : OwnListBox(parent, resourceId, module) {
  SetCheckBoxes(true);
}

MultiCheckListBox::~MultiCheckListBox() = default;

void MultiCheckListBox::SetupWindow() { OwnListBox::SetupWindow(); }

// The string calls also create MultiCheckListBoxData, with no checks, so that GetCheckData finds
// its own type in rows added this way. Null text becomes an empty string.
int MultiCheckListBox::AddString(const char *text) {
  return Insert(new MultiCheckListBoxData(text ? text : "", 0, 0), -1);
}

int MultiCheckListBox::InsertString(const char *text, int index) {
  return Insert(new MultiCheckListBoxData(text ? text : "", 0, 0), index);
}

void MultiCheckListBox::AddData(const std::string &text, int numChecks, int selections) {
  Insert(new MultiCheckListBoxData(text, numChecks, selections), -1);
}

void MultiCheckListBox::InsertData(const std::string &text, int index, int numChecks, int selections) {
  Insert(new MultiCheckListBoxData(text, numChecks, selections), index);
}

// Rows with a bitmap are refused with -1, yet the bitmap is deleted: the caller must not use it
// after the call.
int MultiCheckListBox::AddData(const std::string &, TBitmap *bitmap, bool) {
  delete bitmap;  // taken over, as the base would
  return -1;
}

int MultiCheckListBox::InsertData(const std::string &, int, TBitmap *bitmap, bool) {
  delete bitmap;
  return -1;
}

// Null when the row has no data or data of another class; the callers here test for it.
MultiCheckListBoxData *MultiCheckListBox::GetCheckData(int index) const {
  return dynamic_cast<MultiCheckListBoxData *>(GetData(index));
}

bool MultiCheckListBox::GetSel(int index, int check) const {
  MultiCheckListBoxData *d = GetCheckData(index);
  if (!d || check < 0 || check >= MaxChecks) return false;
  // Selections of 5, binary 101, means that checks 0 and 2 are set. The shift is done on an
  // unsigned value so that the sign bit causes no trouble.
  return (static_cast<unsigned>(d->Selections) >> check) & 1u;
}

int MultiCheckListBox::SetSel(int index, int check, bool select) {
  MultiCheckListBoxData *d = GetCheckData(index);
  // The limit is MaxChecks and not the row's NumChecks; a bit above the row's count is stored but
  // not drawn.
  if (!d || check < 0 || check >= MaxChecks) return -1;
  unsigned bits = static_cast<unsigned>(d->Selections);
  bits = select ? (bits | (1u << check)) : (bits & ~(1u << check));
  d->Selections = static_cast<int>(bits);
  Invalidate(true);
  return 0;
}

int MultiCheckListBox::GetAllSelections(int index) const {
  MultiCheckListBoxData *d = GetCheckData(index);
  return d ? d->Selections : 0;
}

int MultiCheckListBox::SetAllSelections(int index, int selections) {
  MultiCheckListBoxData *d = GetCheckData(index);
  if (!d) return -1;
  // Replaces all bits at once, without masking them to the row's number of checks.
  d->Selections = selections;
  Invalidate(true);
  return 0;
}

void MultiCheckListBox::DrawEntry(TDrawItem &item) {
  TDC &dc = *item.dc;
  TRect r = item.rcItem;
  QListWidget *l = List();
  QPalette pal = l ? l->palette() : QApplication::palette();
  const bool highlight = (item.itemState & ODS_SELECTED) != 0;
  dc.FillRect(item.rcItem, TBrush(FromQColor(pal.color(highlight ? QPalette::Highlight : QPalette::Base))));
  dc.SetTextColor(FromQColor(pal.color(highlight ? QPalette::HighlightedText : QPalette::Text)));
  if (MultiCheckListBoxData *d = GetCheckData(item.itemID)) {
    const TBitmap *strip = GetCheckStrip();
    const int columns = std::clamp(Columns, 0, MaxChecks);
    // Every row uses up Columns squares, blank ones where it has fewer checks, so the texts line
    // up. With a row height of 16, a gap of 2 and three columns the text begins 54 to the right of
    // the row's edge.
    for (int c = 0; c < columns; ++c) {
      if (c < d->NumChecks && strip) {
        // Cell 0 of the strip is the checked picture, cell 1 the unchecked one.
        DrawStripCell(dc, r, strip, ((static_cast<unsigned>(d->Selections) >> c) & 1u) ? 0 : 1, gap);
      } else {
        r.left += r.Height() + gap;  // a blank square
      }
    }
    // Transparent, so that the text does not paint a box over the highlight or base colour filled
    // in above.
    int oldMode = dc.SetBkMode(TRANSPARENT);
    if (GetWordBreak()) dc.DrawText(d->text, r, DT_WORDBREAK);
    else dc.DrawText(d->text, r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    dc.SetBkMode(oldMode);
  }
  // By now r has lost the squares on its left, so the focus frame surrounds only the text.
  if (item.itemState & ODS_FOCUS) dc.DrawFocusRect(r);
  dc.RestoreObjects();
}

void MultiCheckListBox::EvLButtonDown(unsigned, const QPoint &point) {
  // Only the selected row's squares are tested; a point in another row lies outside them and
  // changes nothing.
  const int sel = GetSelIndex();
  MultiCheckListBoxData *d = GetCheckData(sel);
  if (!d) return;
  TRect square = GetItemRect(sel);
  const int side = square.Height();
  square.right = square.left + side;
  bool flipped = false;
  // The same limits as in DrawEntry, so a blank square does not react.
  for (int c = 0; c < d->NumChecks && c < std::clamp(Columns, 0, MaxChecks); ++c) {
    if (square.Contains(TPoint(point.x(), point.y()))) {
      // With height 16 and gap 2 the squares start at 0, 18 and 36; a click at 20 flips check 1
      // and turns selections 5 into 7.
      d->Selections = static_cast<int>(static_cast<unsigned>(d->Selections) ^ (1u << c));
      flipped = true;
    }
    square.left += side + gap;
    square.right += side + gap;
  }
  // repaint draws at once instead of waiting for the event loop, so the new check shows
  // immediately.
  if (flipped)
    if (QListWidget *l = List()) l->viewport()->repaint();
}
