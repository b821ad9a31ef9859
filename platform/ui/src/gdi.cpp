/*
 * Supplies the drawing values of the user interface: colours, fonts, brushes and bitmaps held as
 * QImage. A picture from a file or a module resource is first read whole into memory, and both
 * ways end in FromBytes, which checks, decodes and converts it. A picture that cannot be used is
 * reported as a TXGdi naming its source, whereas a size out of range given to the constructor just
 * yields a null bitmap. The constructors here give a bitmap its impl_, and the other methods use
 * it without a test.
 */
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

// The palette belongs to the GUI application, so without one (no application object, or a console
// one) a fixed middle grey is returned.
TColor TColor::SysAppWorkspace() {
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
    QColor c = QGuiApplication::palette().color(QPalette::Dark);
    return TColor(c.red(), c.green(), c.blue());
  }
  return TColor(128, 128, 128);
}

// The brush holds its own copy of the pattern, so the caller may change or destroy the bitmap
// afterwards.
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

// A side that is zero, negative or above MaxSide leaves the image null; callers find out through
// IsNull, not by an exception. The fill is needed because QImage does not initialise its pixels.
TBitmap::TBitmap(int width, int height) : impl_(std::make_unique<Impl>()) {
  if (width > 0 && height > 0 && width <= MaxSide && height <= MaxSide) {
    impl_->image = QImage(width, height, QImage::Format_ARGB32);
    impl_->image.fill(Qt::white);
  }
}

TBitmap::TBitmap(const TBitmap &o) : impl_(std::make_unique<Impl>(*o.impl_)) {}

// Copies into the existing Impl rather than replacing it, so both sides keep separate ones. QImage
// shares its pixels until one side writes.
TBitmap &TBitmap::operator=(const TBitmap &o) {
  if (this != &o) *impl_ = *o.impl_;
  return *this;
}

TBitmap::~TBitmap() = default;

namespace {

// Reads four bytes, lowest first: 36 01 00 00 (hex) gives 0x136, or 310. The casts to unsigned
// char stop bytes from 0x80 up from being sign-extended. The caller must make sure that at + 3
// lies within the string.
std::uint32_t U32(const std::string &b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24);
}
std::uint16_t U16(const std::string &b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The image reader fills a truncated device-independent bitmap up silently:
// a bitmap whose headers promise more bytes than the file holds is refused.
// Empty when the bytes are no bitmap or a sound one.
std::string CheckBitmapFile(const std::string &b) {
  if (b.size() < 2 || b[0] != 'B' || b[1] != 'M') return {};
  if (b.size() < 26) return "truncated bitmap header";
  std::uint32_t fileSize = U32(b, 2);
  std::uint32_t offBits = U32(b, 10);
  std::uint32_t infoSize = U32(b, 14);
  if (fileSize > b.size()) return "truncated bitmap";
  // The sum is formed in 64 bits, so a huge infoSize cannot wrap round and pass the test.
  if (infoSize < 12 || 14ull + infoSize > b.size()) return "truncated bitmap header";
  if (offBits > b.size()) return "truncated bitmap";
  long long width, height;
  unsigned bits, compression = 0;
  if (infoSize == 12) {
    width = U16(b, 18);
    height = U16(b, 20);
    bits = U16(b, 24);
  } else {
    if (b.size() < 34) return "truncated bitmap header";
    // The signed cast matters: a negative height marks a bitmap stored from the top row down and
    // is valid, while a negative width is refused below.
    width = static_cast<std::int32_t>(U32(b, 18));
    height = static_cast<std::int32_t>(U32(b, 22));
    bits = U16(b, 28);
    compression = U32(b, 30);
  }
  if (width <= 0 || height == 0) return "bitmap without pixels";
  if (compression == 0 || compression == 3) {
    // Rows are padded to whole groups of four bytes. At width 3 and 24 bits, (72 + 31) / 32 gives
    // 3 groups, or 12 bytes a row, so two rows need 24. Other compression values give no such
    // fixed row length and skip this test.
    unsigned long long stride = ((static_cast<unsigned long long>(width) * bits + 31) / 32) * 4;
    unsigned long long need = stride * static_cast<unsigned long long>(height < 0 ? -height : height);
    if (offBits + need > b.size()) return "truncated bitmap";
  }
  return {};
}

}  // namespace

TBitmap TBitmap::FromBytes(const std::string &bytes, const std::string &what) {
  std::string damage = CheckBitmapFile(bytes);
  if (!damage.empty()) throw TXGdi("Cannot read " + what + ": " + damage);
  QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QBuffer buf(&data);
  buf.open(QIODevice::ReadOnly);
  QImageReader reader(&buf);
  reader.setDecideFormatFromContent(true);
  if (!reader.canRead()) throw TXGdi("Cannot read " + what + ": not a picture of a known format");
  QSize sz = reader.size();
  // Judged from the header where the format tells its size, before memory is spent on decoding.
  // The test after reading covers formats whose size is not known beforehand.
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
  // Tested before readAll, so that an oversized file is never loaded. The limit is 64 * 1048576 =
  // 67108864 bytes, and a file of just that size still passes.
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

// Coordinates outside the picture give black, and so does every coordinate of a null bitmap, whose
// width and height are 0. The alpha part of a pixel is dropped.
TColor TBitmap::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width() || y >= Height()) return TColor::Black;
  QRgb c = impl_->image.pixel(x, y);
  return TColor(qRed(c), qGreen(c), qBlue(c));
}
