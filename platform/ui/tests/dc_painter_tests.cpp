// The DC over a painter: it draws, and it measures the same on every device
// of one resolution, so the preview breaks text as the printer does.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "dc.h"
#include "print.h"

namespace {

int DarkPixels(const QImage &img, const QRect &r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (qGray(img.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(DcPainter, DrawsTextLinesAndPictures) {
  QImage img(400, 300, QImage::Format_RGB32);
  img.fill(Qt::white);
  {
    QPainter p(&img);
    TDC dc(MakePainterSurface(p, 96, 96, TSize(400, 300)));
    dc.SelectObject(TFont("Arial", -24));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(10, 10, "Wall");
    dc.SelectObject(TPen(TColor::Black, 3));
    dc.MoveTo(10, 100);
    dc.LineTo(390, 100);
    TBitmap b(20, 20);
    dc.FillRect(TRect(300, 200, 340, 240), TBrush(TColor::LtBlue));
    dc.StretchBlt(TRect(200, 200, 240, 240), b, TRect(0, 0, 20, 20));
  }
  EXPECT_GT(DarkPixels(img, QRect(10, 10, 100, 40)), 20);
  EXPECT_GT(DarkPixels(img, QRect(10, 98, 380, 5)), 300);
  EXPECT_EQ(img.pixel(320, 220), qRgb(0, 0, 255));
  EXPECT_EQ(img.pixel(220, 220), qRgb(255, 255, 255));
  EXPECT_EQ(DarkPixels(img, QRect(10, 150, 100, 40)), 0);
}

TEST(DcPainter, MetricsFollowTheFontHeight) {
  TPrintDC dc(MakeMeasuringSurface(600, 600, TSize(4000, 6000)));
  dc.SelectObject(TFont("Arial", -83));
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  EXPECT_GE(tm.tmHeight, 83);
  EXPECT_LE(tm.tmHeight, 83 * 3 / 2);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight - 83);
  TSize a = dc.GetTextExtent("Retaining wall");
  dc.SelectObject(TFont("Arial", -166));
  TSize b = dc.GetTextExtent("Retaining wall");
  EXPECT_NEAR(b.cx, 2 * a.cx, 4);
  EXPECT_GT(dc.GetTextExtent("WWW").cx, dc.GetTextExtent("iii").cx);
}

TEST(DcPainter, PreviewMeasuresAsThePrinter) {
  // A page of a 600 dpi printer shown 300 pixels wide on the screen.
  TSize page(4800, 6800);
  TPrintDC printer(MakeMeasuringSurface(600, 600, page));
  QImage screen(300, 425, QImage::Format_RGB32);
  screen.fill(Qt::white);
  QPainter p(&screen);
  p.scale(300.0 / page.cx, 425.0 / page.cy);
  TPrintPreviewDC preview(MakePainterSurface(p, 600, 600, page), printer);
  TFont font("Arial", -83);
  printer.SelectObject(font);
  preview.SelectObject(font);
  const std::string text = "The wall is checked against the design standard at every stage";
  EXPECT_EQ(preview.GetTextExtent(text), printer.GetTextExtent(text));
  EXPECT_EQ(preview.BreakText(text, 1500, DT_WORDBREAK), printer.BreakText(text, 1500, DT_WORDBREAK));
  EXPECT_GT(printer.BreakText(text, 1500, DT_WORDBREAK).size(), 1u);
  EXPECT_EQ(preview.GetDeviceCaps(LOGPIXELSY), 600);
  TRect r(100, 100, 1600, 101);
  int h = preview.DrawText(text, r, DT_WORDBREAK | DT_CALCRECT);
  TRect box(100, 100, 1600, 100 + h);
  preview.DrawText(text, box, DT_WORDBREAK);
  p.end();
  EXPECT_GT(DarkPixels(screen, QRect(5, 5, 100, 20)), 5);
  TPoint pt(1200, 1200);
  EXPECT_TRUE(preview.PrinterLPtoDP(&pt));
  EXPECT_EQ(pt, TPoint(1200, 1200));
}

// The rows of an image that hold ink: the height of what is drawn on it.
int InkRows(const QImage &img) {
  int top = -1, bottom = -1;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qGray(img.pixel(x, y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
        break;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

QImage Blank(int dpi) {
  QImage img(1600, 400, QImage::Format_RGB32);
  img.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  img.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  img.fill(Qt::white);
  return img;
}

const char kLabel[] = "Largest factored";

// The label drawn at 1:n as a drawing draws it (a centimetre of the world
// at 1:n, y upwards) on an image of that resolution, in the DC's own font
// or, with scaleBarFont, in the font the printed scale bar chooses (a
// third of a 7 mm ruler, given in logical units); the height of its ink.
int MappedLabelInk(int dpi, int scale, bool scaleBarFont = false) {
  QImage img = Blank(dpi);
  {
    QPainter p(&img);
    TDC dc(p);
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_TRUE(dc.ScaleViewportExt(1000, scale, 1000, scale));
    dc.SetViewportOrg(TPoint(20, 20));
    if (scaleBarFont) {
      TPoint h[2] = {TPoint(0, 0), TPoint(0, static_cast<int>(7 * dpi / 25.4) / 3)};
      dc.DPtoLP(h, 2);
      dc.SelectObject(TFont("Arial", std::abs(h[1].y - h[0].y)));
    }
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, kLabel);
  }
  return InkRows(img);
}

// The label in pixels, in a font of the program's ordinary text size at
// that resolution: on the screen the application font's pixel height.
int OrdinaryLabelInk(int dpi) {
  const QFont app = QGuiApplication::font();
  const double points = app.pointSizeF() > 0 ? app.pointSizeF() : QFontInfo(app).pixelSize() * 72.0 / 96;
  const int pixels = static_cast<int>(std::lround(points * dpi / 72));
  if (dpi == 96) {
    EXPECT_NEAR(pixels, QFontInfo(app).pixelSize(), 1);
  }
  QImage img = Blank(dpi);
  {
    QPainter p(&img);
    TDC dc(p);
    dc.SelectObject(TFont("Arial", -pixels));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 20, kLabel);
  }
  return InkRows(img);
}

// A label a drawing writes in the DC's own font reads at every scale: on
// the screen as the program's ordinary text, on paper no smaller than the
// printed scale bar's words.
TEST(DcPainter, ALabelInTheDefaultFontReadsAtEveryScaleOfAMappedDrawing) {
  const int screen = OrdinaryLabelInk(96);
  ASSERT_GT(screen, 5);
  for (int scale : {50, 250, 2500}) {
    SCOPED_TRACE(scale);
    EXPECT_NEAR(MappedLabelInk(96, scale), screen, 1) << "on the screen";
    EXPECT_GE(MappedLabelInk(600, scale), MappedLabelInk(600, scale, true)) << "on paper";
    EXPECT_NEAR(MappedLabelInk(600, scale), OrdinaryLabelInk(600), 2) << "on paper";
  }
}

// The label drawn at 1:250 as a drawing draws it, in the DC's own font, on
// a 600 dpi image through a printer's DC; the height of its ink.
int PrintedLabelInk() {
  QImage img = Blank(600);
  {
    QPainter p(&img);
    TPrintDC dc(MakePainterSurface(p, 600, 600, TSize(img.width(), img.height())));
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetMapMode(MM_ANISOTROPIC);
    EXPECT_TRUE(dc.ScaleViewportExt(1000, 250, 1000, 250));
    dc.SetViewportOrg(TPoint(20, 20));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(0, 0, kLabel);
  }
  return InkRows(img);
}

// The label in pixels at 600 dpi in a font of that many points.
int LabelInkAtPoints(int points) {
  QImage img = Blank(600);
  {
    QPainter p(&img);
    TDC dc(p);
    dc.SelectObject(TFont("Arial", -static_cast<int>(std::lround(points * 600 / 72.0))));
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(20, 20, kLabel);
  }
  return InkRows(img);
}

// On paper a drawing's label in the DC's own font is the program's
// ordinary printed text, 10 points, whether the desktop's font is 7 or 14
// points; on the screen it follows the desktop's font as before.
TEST(DcPainter, APrintedLabelHasTheOrdinaryPrintedSizeWhateverTheDesktopsFont) {
  const QFont desktop = QGuiApplication::font();
  struct Restore {
    QFont font;
    ~Restore() { QGuiApplication::setFont(font); }
  } restore{desktop};
  const int ten = LabelInkAtPoints(10);
  ASSERT_GT(ten, LabelInkAtPoints(7) + 5);
  std::vector<int> screen;
  for (double points : {7.0, 14.0}) {
    SCOPED_TRACE(testing::Message() << "a desktop font of " << points << " points");
    QFont f = desktop;
    f.setPointSizeF(points);
    QGuiApplication::setFont(f);
    EXPECT_NEAR(PrintedLabelInk(), ten, 1);
    screen.push_back(MappedLabelInk(96, 250));
  }
  EXPECT_GT(screen[1], screen[0] + 5) << "on the screen";
}

TEST(DcPainter, DamagedPicturesAreRefused) {
  EXPECT_THROW(TBitmap::FromBytes("BM\x10\x00\x00\x00garbage"), TXGdi);
  EXPECT_THROW(TBitmap::FromBytes(""), TXGdi);
  EXPECT_THROW(TBitmap::FromFile("/nonexistent/company.bmp"), TXGdi);
  QImage img(8, 4, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "BMP");
  TBitmap ok = TBitmap::FromBytes(std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  EXPECT_EQ(ok.Size(), TSize(8, 4));
  EXPECT_EQ(ok.Pixel(1, 1), TColor::LtRed);
  std::string cut(bytes.constData(), static_cast<std::size_t>(bytes.size()) / 2);
  EXPECT_THROW(TBitmap::FromBytes(cut), TXGdi);
  QByteArray png;
  QBuffer pbuf(&png);
  pbuf.open(QIODevice::WriteOnly);
  QImage big(64, 64, QImage::Format_RGB32);
  big.fill(Qt::green);
  big.save(&pbuf, "PNG");
  EXPECT_EQ(TBitmap::FromBytes(std::string(png.constData(), static_cast<std::size_t>(png.size()))).Width(), 64);
  EXPECT_THROW(TBitmap::FromBytes(std::string(png.constData(), static_cast<std::size_t>(png.size()) / 2)),
               TXGdi);
}

}  // namespace
