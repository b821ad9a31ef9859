/*
 * Paints the rulers round a drawing page, keeps their red position mark, and turns mouse gestures
 * into the scale popup or a pulled-out loose ruler. A widget paint goes to the virtual Paint on a
 * TDC: the base draws the frame and sets the clip, then the horizontal and vertical rulers add the
 * graduation and, last, the mark. ShowPosition without a context only schedules strips for
 * repainting, so the mark reaches the screen by that same path. Painting and strip calculation
 * both take their mapping from the page's SetupDC, so they must agree on it.
 */
#include "rulers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "application.h"
#include "dc.h"
#include "draggableruler.h"
#include "drawingids.h"
#include "drawingpage.h"
#include "drawunits.h"
#include "mdi.h"
#include "menu.h"
#include "rulerticks.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

TColor FromQt(const QColor &c) { return TColor(c.red(), c.green(), c.blue()); }

// Built from width and height because QRect::right() is the last pixel inside, while TRect's right
// edge lies one past it: a QRect at 0 of width 100 gives right 100, not 99.
TRect ToTRect(const QRect &r) { return TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height()); }

constexpr TColor kMarkColour(255, 0, 0);  // pure red, one pixel, solid

}  // namespace

// ------------------------------------------------------------ Ruler

Ruler::Ruler(TWindow *parent, const char *title, TModule *module)
    : TWindow(parent, title ? title : "", module) {
  Attr.Style |= WS_CHILD | WS_VISIBLE;  // siblings never paint over each other here
}

Ruler::~Ruler() = default;

void Ruler::SetupWindow() {
  TWindow::SetupWindow();
  if (QWidget *w = GetHandle()) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    w->setPalette(pal);
    w->setMouseTracking(true);
  }
}

// The cast also yields null for a ruler without a parent, so that case throws as well.
DrawingPage &Ruler::Page() const {
  auto *page = dynamic_cast<DrawingPage *>(GetParentO());
  if (!page) throw TXOwl(IdeString(IdeStrings::ParentNotDrawingPage));
  return *page;
}

void Ruler::SetTickSpacing(const Length &minor, const Length &medium, const Length &major) {
  minor_ = minor;
  medium_ = medium;
  major_ = major;
}

void Ruler::ShowPosition(const Length &position, Mode mode, TDC *dc) {
  Page();  // only under a drawing page
  QWidget *w = GetHandle();
  // An empty strip, as the plain ruler returns, schedules nothing; the position and the shown flag
  // are still updated.
  auto repaint = [&](const Length &at) {
    const QRect strip = MarkStrip(at);
    if (w && !strip.isEmpty()) w->update(strip);
  };
  switch (mode) {
    case Draw:
      if (dc) DrawPosition(position, Draw, *dc);
      else repaint(position);
      markShown_ = true;
      break;
    case Move:
      if (markShown_) repaint(position_);
      repaint(position);
      markShown_ = true;
      break;
    case Erase:
      if (markShown_) repaint(position_);
      markShown_ = false;
      break;
  }
  // Stored last: the code above still needs the old position for its strip. QWidget::update only
  // schedules a paint, so the paint that follows already sees the new position.
  position_ = position;
}

void Ruler::ScrollWindow(int dx, int dy, TRect *, TRect *clip) {
  QWidget *w = GetHandle();
  if (!w || (!dx && !dy)) return;
  // The frame lies outside this rectangle and so stays in place while the graduation moves.
  const TRect in = GetScrollClipRect();
  QRect r(in.left, in.top, in.right - in.left, in.bottom - in.top);
  if (clip) r &= QRect(clip->left, clip->top, clip->right - clip->left, clip->bottom - clip->top);
  if (!r.isEmpty()) w->scroll(dx, dy, r);
}

void Ruler::DrawPosition(const Length &, Mode, TDC &) {}

void Ruler::DetachRuler() {}

void Ruler::Paint(QPainter &painter, bool erase, const QRect &rect) {
  TDC dc(painter);
  TRect r = ToTRect(rect);
  Paint(dc, erase, r);
}

void Ruler::Paint(TDC &dc, bool, TRect &) {
  DrawingPage &page = Page();
  const RulerSpacings s = RulerSpacingsFor(page.UsesSIUnits());
  // Refreshed at every paint, so a change of the page's units shows at the next one. The
  // graduation does not read these fields; GraduateRuler is given the unit flag itself.
  SetTickSpacing(s.minor, s.medium, s.major);
  dc.SetBkMode(TRANSPARENT);

  const QPalette pal = QApplication::palette();
  const QRect c = GetClientRect();
  const int w = c.width(), h = c.height();
  dc.FillRect(TRect(0, 0, w, h), TBrush(FromQt(pal.color(QPalette::Button))));
  dc.SelectObject(TPen(TColor::Black));
  dc.MoveTo(0, 0);
  dc.LineTo(w - 1, 0);
  dc.LineTo(w - 1, h - 1);
  dc.LineTo(0, h - 1);
  dc.LineTo(0, 0);
  // The raised edge: light on the left and top, shadow on the right and
  // bottom.
  dc.SelectObject(TPen(FromQt(pal.color(QPalette::Light))));
  dc.MoveTo(1, h - 2);
  dc.LineTo(1, 1);
  dc.LineTo(w - 2, 1);
  // The shadow starts where the light line ended, at the top right, so no MoveTo is needed.
  dc.SelectObject(TPen(FromQt(pal.color(QPalette::Dark))));
  dc.LineTo(w - 2, h - 2);
  dc.LineTo(1, h - 2);
  dc.RestorePen();
  // Clipping must follow the frame, which would otherwise be cut off, and precede SetupDC, since
  // this rectangle is in client pixels.
  dc.IntersectClipRect(GetScrollClipRect());
}

TRect Ruler::GetInnerRect() const {
  const QRect c = GetClientRect();
  return TRect(2, 2, c.width() - 2, c.height() - 2);
}

TRect Ruler::GetScrollClipRect() const { return GetInnerRect(); }

// Measures in whatever mapping dc has at the call, so PaintGraduation calls SetupDC first. Taking
// the difference of two converted points cancels the origin. With plain pixels a smaller side of
// 24 gives height 12, and one of 8 gives 4, raised to 5.
TFont *Ruler::FontSizedToFit(TDC &dc) const {
  const QRect c = GetClientRect();
  const int t = std::min(c.width(), c.height());
  TPoint a(0, 0), b(t, 0);
  dc.DPtoLP(&a);
  dc.DPtoLP(&b);
  const int h = std::max(5, std::abs(b.x - a.x) / 2);
  return new TFont("Arial", h, 0, 0, 0, FW_NORMAL);
}

QRect Ruler::MarkStrip(const Length &) const { return {}; }

// Uses a screen context, so a strip can be found outside a paint. The value is put into both
// coordinates and only the axis asked for is returned.
int Ruler::DeviceCoordinate(const Length &position, bool horizontal) const {
  TScreenDC dc;
  TRect r = ToTRect(GetClientRect());
  Page().SetupDC(dc, r);
  const int at = ToLogicalUnits(position);
  TPoint p(at, at);
  dc.LPtoDP(&p);
  return horizontal ? p.x : p.y;
}

void Ruler::PaintGraduation(TDC &dc, TRect &rect, bool horizontal) {
  DrawingPage &page = Page();
  // Comes before all measuring: font height, text extents and the converted corners below are in
  // the page's logical units.
  page.SetupDC(dc, rect);
  std::unique_ptr<TFont> font(FontSizedToFit(dc));
  dc.SelectObject(*font);
  dc.SetTextAlign(horizontal ? (TA_RIGHT | TA_BOTTOM) : (TA_RIGHT | TA_TOP));
  dc.SelectStockObject(BLACK_PEN);

  const TRect d = GetInnerRect();
  TPoint tl(d.left, d.top), br(d.right, d.bottom), p0(0, 0), p1(1, 0);
  dc.DPtoLP(&tl);
  dc.DPtoLP(&br);
  dc.DPtoLP(&p0);
  dc.DPtoLP(&p1);
  const int left = tl.x, top = tl.y, right = br.x, bottom = br.y;
  // The logical width of one device pixel, used to keep labels a pixel clear.
  const int onePixel = p1.x - p0.x;

  const int scale = page.GetDrawingDimensions().GetScale();
  const RulerGraduation g =
      horizontal ? GraduateRuler(left, right, scale, page.UsesSIUnits()) : GraduateRuler(bottom, top, scale, page.UsesSIUnits());
  if (!horizontal) {
    // The vertical ruler's labels stand right-aligned two thirds across a
    // narrow ruler: a label too wide for the room to the ruler's left edge
    // ("-12.4" finer than 1:50) gets a smaller font, never a cut-off text.
    const int room = std::abs((2 * right + left) / 3 - left) - std::abs(onePixel);
    // With left 0, right 300 and a pixel of 10 units, the room is 200 - 10 = 190. A widest label
    // of 250 at height 150 then leads to 150 * 190 / 250 = 114. Widths need not shrink exactly
    // with height, hence the new measurement on each of up to four passes. Without labels widest
    // is 0 and the loop ends before the division.
    for (int pass = 0; pass < 4 && room > 0; ++pass) {
      int widest = 0;
      for (const RulerLabel &l : g.labels) widest = std::max(widest, std::abs(dc.GetTextExtent(l.text).cx));
      if (widest <= room) break;
      LOGFONT lf = font->GetLogFont();
      const auto height = lf.lfHeight;
      lf.lfHeight = std::max<decltype(height)>(1, static_cast<decltype(height)>(
                                                      static_cast<long long>(height) * room / widest));
      // A positive height shrinks here by itself, as room is less than widest. Only height 1 comes
      // back unchanged from the lower bound; it drops to 0 and the loop ends with the current font
      // kept.
      if (lf.lfHeight == height) --lf.lfHeight;
      if (lf.lfHeight < 1) break;
      // The old font must leave the context before the assignment below destroys it.
      dc.RestoreFont();
      font = std::make_unique<TFont>(lf);
      dc.SelectObject(*font);
    }
  }
  // Major ticks cross the whole inner rectangle, medium ones half and minor ones a third. With top
  // 0 and bottom 30, the ends are at 0, 15 and (60 + 0) / 3 = 20.
  for (const RulerTick &t : g.ticks) {
    if (horizontal) {
      const int reach = t.kind == RulerTick::Major ? top
                        : t.kind == RulerTick::Medium ? (top + bottom) / 2
                                                      : (2 * bottom + top) / 3;
      dc.MoveTo(t.at, bottom);
      dc.LineTo(t.at, reach);
    } else {
      const int reach = t.kind == RulerTick::Major ? left
                        : t.kind == RulerTick::Medium ? (left + right) / 2
                                                      : (2 * right + left) / 3;
      dc.MoveTo(right, t.at);
      dc.LineTo(reach, t.at);
    }
  }
  // Labels are anchored where the minor ticks end, so their text stays clear of those ticks.
  for (const RulerLabel &l : g.labels) {
    if (horizontal)
      dc.TextOut(l.at - onePixel, (2 * bottom + top) / 3, l.text);
    else
      dc.TextOut((2 * right + left) / 3, l.at, l.text);
  }
  dc.RestoreFont();
  // Drawn last, to lie over the graduation, and while the page's mapping is still set. Passing dc
  // draws at once; without it, each paint would schedule another.
  if (markShown_) ShowPosition(position_, Draw, &dc);
}

// Expects dc in the page's mapping: the position is in logical units, and the inner rectangle is
// converted to match.
void Ruler::PaintMark(TDC &dc, const Length &position, bool horizontal) const {
  const TRect d = GetInnerRect();
  TPoint tl(d.left, d.top), br(d.right, d.bottom);
  dc.DPtoLP(&tl);
  dc.DPtoLP(&br);
  const int at = ToLogicalUnits(position);
  dc.SelectObject(TPen(kMarkColour, 1, PS_SOLID));
  if (horizontal) {
    dc.MoveTo(at, tl.y);
    dc.LineTo(at, br.y);
  } else {
    dc.MoveTo(tl.x, at);
    dc.LineTo(br.x, at);
  }
  dc.RestorePen();
}

// ---- mouse

bool Ruler::PreProcessMsg(QEvent *event) {
  // Handles only what the overridden handlers do not cover; left presses and moves arrive through
  // EvLButtonDown and EvMouseMove. The event is passed on to TWindow in every case.
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto *m = static_cast<QMouseEvent *>(event);
      if (m->button() == Qt::RightButton) EvRButtonDown(0x0002, m->position().toPoint());
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto *m = static_cast<QMouseEvent *>(event);
      if (m->button() == Qt::LeftButton) EvLButtonUp(0, m->position().toPoint());
      break;
    }
    case QEvent::Resize:
      EvSize();
      break;
    default:
      break;
  }
  return TWindow::PreProcessMsg(event);
}

void Ruler::EvRButtonDown(unsigned, const QPoint &point) {
  DrawingPage &page = Page();
  TPopupMenu menu = TPopupMenu::LoadFirst(*ZURARADLL::Instance(), DrawingMenus::RulerPopup);
  // A scale other than these four leaves the popup without a check mark.
  switch (page.GetDrawingDimensions().GetScale()) {
    case 50: menu.CheckMenuItem(2112, MF_BYCOMMAND | MF_CHECKED); break;
    case 100: menu.CheckMenuItem(2113, MF_BYCOMMAND | MF_CHECKED); break;
    case 250: menu.CheckMenuItem(2114, MF_BYCOMMAND | MF_CHECKED); break;
    case 500: menu.CheckMenuItem(2115, MF_BYCOMMAND | MF_CHECKED); break;
    default: break;
  }
  QWidget *w = GetHandle();
  const QPoint screen = w ? w->mapToGlobal(point) : point;
  // The commands reach the page through the main window's routing; a page
  // without a main window (standing alone) takes them itself.
  TApplication *app = GetApplication();
  TWindow *owner = app && app->GetMainWindow() ? app->GetMainWindow() : static_cast<TWindow *>(&page);
  // Run once this click is handled (see Drawing::EvRButtonDown).
  if (const int chosen = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, screen, owner))
    PostCommand(owner, chosen);
}

void Ruler::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  TWindow::EvLButtonDown(modKeys, point);
  // Capture keeps the moves coming once the mouse has left the ruler, which is the moment
  // EvMouseMove waits for.
  SetCapture();
  tracking_ = true;
}

void Ruler::EvMouseMove(unsigned modKeys, const QPoint &point) {
  TWindow::EvMouseMove(modKeys, point);
  if (!tracking_) return;
  QWidget *w = GetHandle();
  const QPoint screen = w ? w->mapToGlobal(point) : point;
  // On a ruler of 300 by 24 pixels, a move to (50, 10) keeps tracking and one to (50, 30) pulls.
  if (!w || w->rect().contains(point)) return;
  ReleaseCapture();
  // Tracking ends before the pull, so one press pulls at most once. pullPoint_ must be set before
  // DetachRuler, which hands it to StartMove.
  tracking_ = false;
  pullPoint_ = screen;
  DetachRuler();
}

void Ruler::EvLButtonUp(unsigned, const QPoint &) {
  // A release after a pull, or without a press on this ruler, finds tracking off and leaves the
  // capture alone.
  if (!tracking_) return;
  ReleaseCapture();
  tracking_ = false;
}

// Frame, font height and tick lengths all depend on the client size, so the whole ruler is
// repainted.
void Ruler::EvSize() { Invalidate(true); }

// ------------------------------------------------------------ ScaleIndicator

ScaleIndicator::ScaleIndicator(TWindow *parent, const char *title, TModule *module) : Ruler(parent, title, module) {}

void ScaleIndicator::Paint(TDC &dc, bool erase, TRect &rect) {
  Ruler::Paint(dc, erase, rect);
  const int scale = Page().GetDrawingDimensions().GetScale();
  // No SetupDC here: font and text are laid out in client pixels.
  std::unique_ptr<TFont> font(FontSizedToFit(dc));
  dc.SelectObject(*font);
  char text[32];
  std::snprintf(text, sizeof text, "1:%d", scale);
  dc.DrawText(text, ToTRect(GetClientRect()), DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
  dc.RestoreFont();
}

// ------------------------------------------------------------ HorzRuler

HorzRuler::HorzRuler(TWindow *parent, const char *title, TModule *module) : Ruler(parent, title, module) {}
// When a further class derives from this one, C++ skips this initializer of the virtual base, and
// the null parent is not used.
HorzRuler::HorzRuler() : Ruler(nullptr) {}
HorzRuler::~HorzRuler() = default;

void HorzRuler::Paint(TDC &dc, bool erase, TRect &rect) {
  // The base goes first, since it fills the background and sets the clip for the graduation.
  Ruler::Paint(dc, erase, rect);
  PaintGraduation(dc, rect, true);
}

void HorzRuler::DrawPosition(const Length &position, Mode mode, TDC &dc) {
  if (mode == Erase) return;  // erasing repaints the strip
  PaintMark(dc, position, true);
}

QRect HorzRuler::MarkStrip(const Length &position) const {
  const int x = DeviceCoordinate(position, true);
  // Two pixels to spare on either side of the line: a mark at x = 100 repaints columns 98 to 102.
  return QRect(x - 2, 0, 5, GetClientRect().height());
}

void HorzRuler::DetachRuler() {
  auto *loose = dynamic_cast<DraggableRuler *>(Page().GetChild(DrawingPage::HorzDraggableRulerChild));
  // Nothing happens if the page has no such child or it is already out.
  if (!loose || loose->IsWindowVisible()) return;
  // The loose ruler first takes this ruler's place on the screen, then starts moving from the
  // point where the mouse left.
  loose->SetSize(GetWindowRect());
  loose->StartMove(pullPoint_);
}

// ------------------------------------------------------------ VertRuler

VertRuler::VertRuler(TWindow *parent, const char *title, TModule *module) : Ruler(parent, title, module) {}
VertRuler::VertRuler() : Ruler(nullptr) {}
VertRuler::~VertRuler() = default;

void VertRuler::Paint(TDC &dc, bool erase, TRect &rect) {
  Ruler::Paint(dc, erase, rect);
  PaintGraduation(dc, rect, false);
}

void VertRuler::DrawPosition(const Length &position, Mode mode, TDC &dc) {
  if (mode == Erase) return;
  PaintMark(dc, position, false);
}

QRect VertRuler::MarkStrip(const Length &position) const {
  const int y = DeviceCoordinate(position, false);
  // Rows instead of columns: a mark at y = 40 repaints 38 to 42.
  return QRect(0, y - 2, GetClientRect().width(), 5);
}

void VertRuler::DetachRuler() {
  auto *loose = dynamic_cast<DraggableRuler *>(Page().GetChild(DrawingPage::VertDraggableRulerChild));
  // Tracking has already ended by now, so giving up here leaves nothing to undo.
  if (!loose || loose->IsWindowVisible()) return;
  loose->SetSize(GetWindowRect());
  loose->StartMove(pullPoint_);
}
