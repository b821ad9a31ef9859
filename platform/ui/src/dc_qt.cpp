// The surface over a QPainter. Fonts are sized in device pixels and
// measured without hinting, so a text measures the same on the screen, on a
// printer and in a PDF file of the same resolution.
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <QString>
#include <cmath>
#include <numbers>

#include "dc.h"
#include "gdi_impl.h"

// The sign of lfHeight picks the meaning: negative is the em size in pixels, positive is a whole
// cell height, and zero falls back to 16 pixels. An empty face name becomes Arial.
QFont ToQFont(const LOGFONT &lf) {
  QFont f(QString::fromStdString(lf.lfFaceName.empty() ? std::string("Arial") : lf.lfFaceName));
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setStyleStrategy(QFont::PreferOutline);
  int px = 16;
  if (lf.lfHeight < 0) {
    px = -lf.lfHeight;
  } else if (lf.lfHeight > 0) {
    // A cell height: scale the em so that ascent plus descent match it.
    QFont ref(f);
    // Ascent and descent grow in step with the em, so one measurement at 100 pixels gives the
    // ratio. If the cell measures 115 there, an lfHeight of 23 gives 23 * 100 / 115 = 20 pixels.
    ref.setPixelSize(100);
    QFontMetricsF fm(ref);
    double cell = fm.ascent() + fm.descent();
    px = cell > 0 ? static_cast<int>(std::lround(lf.lfHeight * 100.0 / cell)) : lf.lfHeight;
  }
  // QFont accepts only pixel sizes above zero, so a very small cell height must not round down to
  // 0.
  f.setPixelSize(std::max(1, px));
  // A weight of zero means no preference and leaves the font's default weight.
  if (lf.lfWeight > 0) f.setWeight(static_cast<QFont::Weight>(std::clamp(lf.lfWeight, 100, 900)));
  f.setItalic(lf.lfItalic != 0);
  f.setUnderline(lf.lfUnderline != 0);
  f.setStrikeOut(lf.lfStrikeOut != 0);
  return f;
}

namespace {

// Styles not listed, PS_SOLID among them, come out as a solid line.
Qt::PenStyle ToQtStyle(int style) {
  switch (style) {
    case PS_DASH: return Qt::DashLine;
    case PS_DOT: return Qt::DotLine;
    case PS_DASHDOT: return Qt::DashDotLine;
    case PS_DASHDOTDOT: return Qt::DashDotDotLine;
    case PS_NULL: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

// An empty QBrush has the style NoBrush, so the kinds that end there leave a shape's inside
// untouched.
QBrush ToQBrush(const TBrush &b) {
  switch (b.GetKind()) {
    case TBrush::Solid: return QBrush(ToQColor(b.GetColor()));
    case TBrush::Hatched: {
      // Stays in force for a horizontal hatch and for any hatch value not listed below.
      Qt::BrushStyle st = Qt::HorPattern;
      switch (b.GetHatch()) {
        case HS_VERTICAL: st = Qt::VerPattern; break;
        case HS_FDIAGONAL: st = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: st = Qt::BDiagPattern; break;
        case HS_CROSS: st = Qt::CrossPattern; break;
        case HS_DIAGCROSS: st = Qt::DiagCrossPattern; break;
        default: break;
      }
      return QBrush(ToQColor(b.GetColor()), st);
    }
    case TBrush::Pattern:
      if (b.GetPattern() && !b.GetPattern()->IsNull()) return QBrush(b.GetPattern()->GetImpl().image);
      return QBrush();
    default: return QBrush();
  }
}

QRect ToQRect(const TRect &r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// One class both paints and measures. The drawing methods go through Begin, which refuses when
// there is no painter, while the measuring methods need only the font and so work with a null p_.
// Each drawing call sets up its state from TDrawState and restores the painter afterwards, so
// nothing carries over to the next call.
class PainterSurface : public TDCSurface {
 public:
  PainterSurface(QPainter *p, int dpiX, int dpiY, TSize size)
      : p_(p), dpiX_(dpiX), dpiY_(dpiY), size_(size) {}

  int DeviceCaps(int index) const override {
    return StandardDeviceCaps(index, dpiX_, dpiY_, size_);
  }

  // The application's font: its points, or its pixels as the screen shows
  // them.
  double OrdinaryTextPoints() const override {
    // The cast gives null both when no application exists and when it is a plain QCoreApplication,
    // which has no font to ask for.
    auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!app) return TDCSurface::OrdinaryTextPoints();
    const QFont f = QGuiApplication::font();
    if (f.pointSizeF() > 0) return f.pointSizeF();
    const QScreen *screen = app->primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // A font set in pixels reports a point size of -1 and is converted here: 16 pixels at 96 dpi
    // are 16 * 72 / 96 = 12 points.
    return f.pixelSize() > 0 && dpi > 0 ? f.pixelSize() * 72.0 / dpi : TDCSurface::OrdinaryTextPoints();
  }

  TEXTMETRIC Metrics(const LOGFONT &lf) const override {
    QFont f = ToQFont(lf);
    QFontMetricsF fm(f);
    TEXTMETRIC tm;
    // Ascent and descent are rounded up separately, and Extent and Text do the same, so all three
    // agree on the line height. With 14.5 and 3.4 the height is 15 + 4 = 19, where rounding the
    // sum would give 18.
    tm.tmAscent = static_cast<int>(std::ceil(fm.ascent()));
    tm.tmDescent = static_cast<int>(std::ceil(fm.descent()));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell that exceeds the em: a height of 19 for a 16 pixel font leaves 3.
    tm.tmInternalLeading = std::max(0, tm.tmHeight - f.pixelSize());
    tm.tmExternalLeading = std::max(0, static_cast<int>(std::lround(fm.leading())));
    tm.tmAveCharWidth = static_cast<int>(std::lround(fm.averageCharWidth()));
    tm.tmMaxCharWidth = static_cast<int>(std::ceil(fm.maxWidth()));
    tm.tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
    tm.tmItalic = lf.lfItalic;
    return tm;
  }

  // The height comes from the font alone, so empty text still has the height of a full line, with
  // a width of 0. The width is rounded up so that the last fraction of a pixel is not lost.
  TSize Extent(const LOGFONT &lf, const std::string &text) const override {
    QFont f = ToQFont(lf);
    QFontMetricsF fm(f);
    int h = static_cast<int>(std::ceil(fm.ascent())) + static_cast<int>(std::ceil(fm.descent()));
    return TSize(static_cast<int>(std::ceil(fm.horizontalAdvance(QString::fromStdString(text)))), h);
  }

  void Line(const TDrawState &s, TPoint a, TPoint b) override {
    // Begin returns false before it has saved anything, so leaving here needs no restore. The
    // other drawing methods rely on the same rule.
    if (!Begin(s)) return;
    p_->drawLine(a.x, a.y, b.x, b.y);
    p_->restore();
  }

  void Polyline(const TDrawState &s, const std::vector<TPoint> &pts) override {
    if (!Begin(s)) return;
    QPolygon poly;
    for (auto &pt : pts) poly << QPoint(pt.x, pt.y);
    p_->drawPolyline(poly);
    p_->restore();
  }

  void Polygon(const TDrawState &s, const std::vector<TPoint> &pts) override {
    if (!Begin(s, true)) return;
    QPolygon poly;
    for (auto &pt : pts) poly << QPoint(pt.x, pt.y);
    // With the odd-even rule, an area that the outline encloses twice, such as the middle of a
    // five-pointed star, stays unfilled.
    p_->drawPolygon(poly, Qt::OddEvenFill);
    p_->restore();
  }

  void Rectangle(const TDrawState &s, const TRect &r) override {
    if (!Begin(s, true)) return;
    // A one pixel outline reaches one pixel further than the width given to drawRect. For a width
    // of 10 from 0, passing 9 puts the right edge on pixel 9, inside the rectangle. The lower
    // bound of 0 keeps an empty rectangle from getting a negative size.
    p_->drawRect(QRect(r.left, r.top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
    p_->restore();
  }

  void Ellipse(const TDrawState &s, const TRect &r) override {
    if (!Begin(s, true)) return;
    p_->drawEllipse(QRect(r.left, r.top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
    p_->restore();
  }

  void Arc(const TDrawState &s, const TRect &r, TPoint start, TPoint end) override {
    if (!Begin(s)) return;
    QRectF box(r.left, r.top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1));
    // Angles as the painter counts them: degrees counterclockwise on the
    // device from three o'clock, of the rays through the two points.
    QPointF c = box.center();
    // Device y grows downwards, so the vertical difference is taken as centre minus point. A point
    // straight above the centre gives 90; one straight below gives -90, which becomes 270. Only
    // the direction counts, so the points need not lie on the ellipse.
    auto angle = [&](TPoint p) {
      double a = std::atan2(c.y() - p.y, p.x - c.x()) * 180.0 / std::numbers::pi;
      return a < 0 ? a + 360.0 : a;
    };
    double a0 = angle(start), a1 = angle(end);
    // A negative span runs clockwise. From 90 to 0 degrees, clockwise gives -90 and
    // counterclockwise gives 270. Adding 360 first keeps the fmod argument from being negative.
    double span = s.arcDirection == AD_CLOCKWISE ? -std::fmod(a0 - a1 + 360.0, 360.0)
                                                 : std::fmod(a1 - a0 + 360.0, 360.0);
    // Two points on the same ray mean the whole ellipse, not an empty arc.
    if (span == 0) span = s.arcDirection == AD_CLOCKWISE ? -360.0 : 360.0;
    // drawArc counts in sixteenths of a degree, so 90 degrees are passed as 1440.
    p_->drawArc(box, static_cast<int>(std::lround(a0 * 16)), static_cast<int>(std::lround(span * 16)));
    p_->restore();
  }

  void FillRect(const TDrawState &s, const TRect &r, const TBrush &brush) override {
    if (!Begin(s)) return;
    // Uses the brush passed in, not the one in the draw state. The full rectangle is filled
    // without taking off a pixel, because fillRect draws no outline.
    p_->fillRect(ToQRect(r), ToQBrush(brush));
    p_->restore();
  }

  void FocusRect(const TDrawState &s, const TRect &r) override {
    if (!Begin(s)) return;
    p_->setPen(QPen(Qt::gray, 0, Qt::DotLine));
    p_->setBrush(Qt::NoBrush);
    p_->drawRect(QRect(r.left, r.top, std::max(0, r.Width() - 1), std::max(0, r.Height() - 1)));
    p_->restore();
  }

  void Text(const TDrawState &s, TPoint at, const std::string &text) override {
    if (!Begin(s)) return;
    QFont f = ToQFont(s.font);
    QFontMetricsF fm(f);
    QString qs = QString::fromStdString(text);
    p_->setFont(f);
    // Moving the origin before rotating makes the text turn about its own anchor point. In the
    // other order the anchor itself would swing around the old origin.
    p_->translate(at.x, at.y);
    // lfEscapement is in tenths of a degree counterclockwise, while rotate turns clockwise for
    // positive angles: 900 becomes rotate(-90).
    if (s.font.lfEscapement != 0) p_->rotate(-s.font.lfEscapement / 10.0);
    if (s.bkMode == OPAQUE) {
      double h = std::ceil(fm.ascent()) + std::ceil(fm.descent());
      // Filled before the text is drawn, or it would cover it. It lies in the rotated coordinates,
      // so it turns with the text.
      p_->fillRect(QRectF(0, 0, fm.horizontalAdvance(qs), h), ToQColor(s.bkColor));
    }
    p_->setPen(ToQColor(s.textColor));
    // drawText places the baseline at the given point. Moving down by the ascent puts the top left
    // of the cell at the anchor.
    p_->drawText(QPointF(0, std::ceil(fm.ascent())), qs);
    p_->restore();
  }

  void Picture(const TDrawState &s, const TRect &dest, const TBitmap &bmp, const TRect &src) override {
    if (!Begin(s)) return;
    const QImage &img = bmp.GetImpl().image;
    QRectF d(dest.left, dest.top, dest.Width(), dest.Height());
    QRectF sr(src.left, src.top, src.Width(), src.Height());
    // A destination given right to left or bottom to top mirrors the picture.
    if (d.width() < 0 || d.height() < 0) {
      QImage m = img.mirrored(d.width() < 0, d.height() < 0);
      p_->drawImage(d.normalized(), m, sr);
    } else {
      p_->drawImage(d, img, sr);
    }
    p_->restore();
  }

 private:
  // Saves the painter and applies pen, brush and clip; false without a
  // painter (a measuring surface).
  bool Begin(const TDrawState &s, bool withBrush = false) {
    if (!p_ || !p_->isActive()) return false;
    p_->save();
    QPen pen(ToQColor(s.pen.GetColor()));
    // Width 0 is Qt's cosmetic pen, which stays one pixel wide whatever the painter's scale.
    pen.setWidth(s.pen.GetWidth() <= 1 ? 0 : s.pen.GetWidth());
    pen.setStyle(ToQtStyle(s.pen.GetStyle()));
    // Qt's default square cap would lengthen each end of a line by half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    p_->setPen(pen);
    p_->setBrush(withBrush ? ToQBrush(s.brush) : QBrush());
    // Intersecting keeps any clip the painter already had, so drawing cannot spread beyond the
    // caller's area. The restore in each drawing method brings the earlier clip back.
    if (s.clip)
      p_->setClipRect(ToQRect(*s.clip), Qt::IntersectClip);
    return true;
  }

  // Borrowed, never deleted here; the painter must outlive the surface. Null makes a measuring
  // surface.
  QPainter *p_;
  int dpiX_, dpiY_;
  TSize size_;
};

}  // namespace

std::unique_ptr<TDCSurface> MakePainterSurface(QPainter &painter, int dpiX, int dpiY, TSize size) {
  return std::make_unique<PainterSurface>(&painter, dpiX, dpiY, size);
}

// Resolution and size are read once, here, and do not follow later changes of the device. A
// painter that has not begun has no device and gets 96 dpi and an empty size.
std::unique_ptr<TDCSurface> MakePainterSurface(QPainter &painter) {
  QPaintDevice *d = painter.device();
  if (!d) return std::make_unique<PainterSurface>(&painter, 96, 96, TSize(0, 0));
  return std::make_unique<PainterSurface>(&painter, d->logicalDpiX(), d->logicalDpiY(),
                                          TSize(d->width(), d->height()));
}

std::unique_ptr<TDCSurface> MakeMeasuringSurface(int dpiX, int dpiY, TSize size) {
  return std::make_unique<PainterSurface>(nullptr, dpiX, dpiY, size);
}

// Has no painter, so it can measure but not draw. Without a GUI application or a screen it reports
// 96 dpi and 1024 by 768, so measuring code still gets usable numbers.
static std::unique_ptr<TDCSurface> ScreenSurface() {
  int dpi = 96;
  TSize size(1024, 768);
  if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    if (QScreen *s = app->primaryScreen()) {
      dpi = static_cast<int>(std::lround(s->logicalDotsPerInch()));
      size = TSize(s->geometry().width(), s->geometry().height());
    }
  }
  return std::make_unique<PainterSurface>(nullptr, dpi, dpi, size);
}

TScreenDC::TScreenDC() : TDC(ScreenSurface()) {}
