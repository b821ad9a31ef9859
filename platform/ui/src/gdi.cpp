#include "gdi.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPalette>

#include "gdi_impl.h"

const TColor TColor::Black(0, 0, 0);
const TColor TColor::White(255, 255, 255);
const TColor TColor::Gray(128, 128, 128);
const TColor TColor::LtGray(192, 192, 192);
const TColor TColor::LtRed(255, 0, 0);
const TColor TColor::LtGreen(0, 255, 0);
const TColor TColor::LtBlue(0, 0, 255);
const TColor TColor::LtYellow(255, 255, 0);
const TColor TColor::LtMagenta(255, 0, 255);
const TColor TColor::LtCyan(0, 255, 255);
const TColor TColor::None(0xFF000000u);

TColor TColor::SysAppWorkspace() {
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    QColor c = QGuiApplication::palette().color(QPalette::Dark);
    return TColor(c.red(), c.green(), c.blue());
  }
  return TColor(128, 128, 128);
}

TBrush::TBrush(const TBitmap &pattern)
    : kind_(Pattern), pattern_(std::make_shared<const TBitmap>(pattern)) {}

TFont::TFont(const std::string &face, int height, int width, int escapement, int orientation,
             int weight, bool italic, bool underline, bool strikeout) {
  lf_.lfFaceName = face;
  lf_.lfHeight = height;
  lf_.lfWidth = width;
  lf_.lfEscapement = escapement;
  lf_.lfOrientation = orientation;
  lf_.lfWeight = weight;
  lf_.lfItalic = italic ? 1 : 0;
  lf_.lfUnderline = underline ? 1 : 0;
  lf_.lfStrikeOut = strikeout ? 1 : 0;
}

TBitmap::TBitmap() : impl_(std::make_unique<Impl>()) {}

TBitmap::TBitmap(int width, int height) : impl_(std::make_unique<Impl>()) {
  if (width > 0 && height > 0 && width <= MaxSide && height <= MaxSide) {
    impl_->image = QImage(width, height, QImage::Format_ARGB32);
    impl_->image.fill(Qt::white);
  }
}

TBitmap::TBitmap(const TBitmap &o) : impl_(std::make_unique<Impl>(*o.impl_)) {}

TBitmap &TBitmap::operator=(const TBitmap &o) {
  if (this != &o) *impl_ = *o.impl_;
  return *this;
}

TBitmap::~TBitmap() = default;

TBitmap TBitmap::FromBytes(const std::string &bytes, const std::string &what) {
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buf(&data);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) throw TXGdi("Cannot read " + what + ": not a picture of a known format");
  QSize sz = reader.size();
  if (sz.isValid() && (sz.width() > MaxSide || sz.height() > MaxSide))
    throw TXGdi("Cannot read " + what + ": picture too large");
  QImage img;
  if (!reader.read(&img) || img.isNull())
    throw TXGdi("Cannot read " + what + ": " + reader.errorString().toStdString());
  if (img.width() > MaxSide || img.height() > MaxSide)
    throw TXGdi("Cannot read " + what + ": picture too large");
  TBitmap b;
  b.impl_->image = img.convertToFormat(QImage::Format_ARGB32);
  return b;
}

TBitmap TBitmap::FromFile(const std::string &path) {
  QFile f(QString::fromStdString(path));
  if (!f.exists()) throw TXGdi("Picture file not found: " + path);
  if (!f.open(QIODevice::ReadOnly)) throw TXGdi("Cannot open picture file: " + path);
  constexpr qint64 maxBytes = 64 << 20;
  if (f.size() > maxBytes) throw TXGdi("Picture file too large: " + path);
  QByteArray data = f.readAll();
  return FromBytes(std::string(data.constData(), static_cast<std::size_t>(data.size())), path);
}

TBitmap TBitmap::FromResource(const TModule &module, const std::string &relPath) {
  auto bytes = module.LoadResource(relPath);
  if (!bytes) throw TXGdi("Picture resource not found: " + module.GetName() + "/" + relPath);
  return FromBytes(*bytes, module.GetName() + "/" + relPath);
}

int TBitmap::Width() const { return impl_->image.width(); }
int TBitmap::Height() const { return impl_->image.height(); }
bool TBitmap::IsNull() const { return impl_->image.isNull(); }

TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return TColor::Black;
  QRgb c = impl_->image.pixel(x, y);
  return TColor(qRed(c), qGreen(c), qBlue(c));
}
