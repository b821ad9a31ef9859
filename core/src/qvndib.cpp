/*
 * Holds a bitmap as one memory block made of a 40-byte header, 12 bytes of masks for BitFields,
 * the colour table and the pixels. Resources and files are repacked into that form by
 * FromFileBytes, while memory blocks and stream records already have it. Each of these routes runs
 * Decode and then Check before block_ and header_ are set. The two must agree, because RecordSize,
 * Colours and Pixels work out their offsets in block_ from header_. Writing copies the block's
 * bytes out as they stand.
 */
#include "qvndib.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "exceptions.h"
#include "module.h"
#include "qvndll.h"

namespace {

TStreamableClass regQVNDib("QVNDib", &QVNDib::Build);
// Records of older documents carry this name; they read the same way.
TStreamableClass regQVMDib("QVMDib", &QVNDib::Build);

// Puts the number together from bytes, low byte first, so neither the machine's byte order nor the
// alignment of p matters. Each byte is widened before the shift, as a plain int could not hold a
// high byte of 128 or more shifted by 24.
std::uint32_t U32(const std::uint8_t *p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t *p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
// The reverse of U32: 40 is stored as the bytes 40, 0, 0, 0.
void PutU32(std::uint8_t *p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU16(std::uint8_t *p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}

// Reads the fields at fixed offsets, so padding in InfoHeader plays no part. The caller guarantees
// 40 readable bytes and judges the values afterwards with Check.
QVNDib::InfoHeader Decode(const std::uint8_t *p) {
  QVNDib::InfoHeader h;
  h.size = U32(p);
  h.width = static_cast<std::int32_t>(U32(p + 4));
  h.height = static_cast<std::int32_t>(U32(p + 8));
  h.planes = U16(p + 12);
  h.bitCount = U16(p + 14);
  h.compression = U32(p + 16);
  h.sizeImage = U32(p + 20);
  h.xPelsPerMeter = static_cast<std::int32_t>(U32(p + 24));
  h.yPelsPerMeter = static_cast<std::int32_t>(U32(p + 28));
  h.clrUsed = U32(p + 32);
  h.clrImportant = U32(p + 36);
  return h;
}

// Must use the same offsets as Decode, since constructors encode a header and decode it again from
// the block.
void Encode(const QVNDib::InfoHeader &h, std::uint8_t *p) {
  PutU32(p, h.size);
  PutU32(p + 4, static_cast<std::uint32_t>(h.width));
  PutU32(p + 8, static_cast<std::uint32_t>(h.height));
  PutU16(p + 12, h.planes);
  PutU16(p + 14, h.bitCount);
  PutU32(p + 16, h.compression);
  PutU32(p + 20, h.sizeImage);
  PutU32(p + 24, static_cast<std::uint32_t>(h.xPelsPerMeter));
  PutU32(p + 28, static_cast<std::uint32_t>(h.yPelsPerMeter));
  PutU32(p + 32, h.clrUsed);
  PutU32(p + 36, h.clrImportant);
}

// The bytes of pixel data an uncompressed bitmap needs.
std::uint64_t PixelBytes(const QVNDib::InfoHeader &h) {
  // Rows are padded to a multiple of 4 bytes. A row of 5 pixels at 24 bits has 120 bits, (120 +
  // 31) / 32 gives 4 words, so 16 bytes. The width has to be positive, which Check tests before it
  // calls this.
  std::uint64_t stride = (static_cast<std::uint64_t>(h.width) * h.bitCount + 31) / 32 * 4;
  // A negative height counts by its magnitude. It is widened before the sign is changed, because
  // the lowest 32-bit value has no positive counterpart in 32 bits.
  std::uint64_t rows = h.height < 0 ? static_cast<std::uint64_t>(-static_cast<std::int64_t>(h.height))
                                    : static_cast<std::uint64_t>(h.height);
  return stride * rows;
}

// The entries of the colour table: "colours used", where 0 means the full
// table of 2^bits entries for a palette bitmap (the usual form of 1-, 4- and
// 8-bit files) and no table above 8 bits.
std::size_t ColourCount(const QVNDib::InfoHeader &h) {
  // A 4-bit bitmap with clrUsed 0 has 16 entries, one with clrUsed 5 has 5.
  if (h.clrUsed != 0) return h.clrUsed;
  return h.bitCount <= 8 ? std::size_t(1) << h.bitCount : 0;
}

// Checks a 40-byte header; the text of the first fault, or empty. A header
// of an uncompressed bitmap that leaves the image size 0 gets the size its
// pixels need.
std::string Check(QVNDib::InfoHeader &h) {
  // The order matters: size, width, height and bit count are settled before the shift by bitCount
  // and the call of PixelBytes, which rely on them.
  if (h.size != QVNDib::HeaderSize) return "header size " + std::to_string(h.size) + " is not 40";
  if (h.width <= 0 || h.width > 65536) return "width " + std::to_string(h.width) + " out of range";
  if (h.height == 0 || h.height > 65536 || h.height < -65536)
    return "height " + std::to_string(h.height) + " out of range";
  if (h.planes != 1) return "planes " + std::to_string(h.planes) + " is not 1";
  switch (h.bitCount) {
    case 1: case 4: case 8: case 16: case 24: case 32: break;
    default: return "bits per pixel " + std::to_string(h.bitCount) + " not supported";
  }
  // Each run-length form belongs to one bit depth, and masks go only with 16 or 32 bits.
  const bool ok = h.compression == QVNDib::RGB ||
                  (h.compression == QVNDib::RLE8 && h.bitCount == 8) ||
                  (h.compression == QVNDib::RLE4 && h.bitCount == 4) ||
                  (h.compression == QVNDib::BitFields && (h.bitCount == 16 || h.bitCount == 32));
  if (!ok) return "compression " + std::to_string(h.compression) + " does not fit " + std::to_string(h.bitCount) + " bits";
  // Above 8 bits a colour table is optional, and up to 256 entries are accepted.
  const std::uint32_t maxColours = h.bitCount <= 8 ? (1u << h.bitCount) : 256u;
  if (h.clrUsed > maxColours) return "colours used " + std::to_string(h.clrUsed) + " out of range";
  if (h.compression == QVNDib::RGB || h.compression == QVNDib::BitFields) {
    // The need is compared as a 64-bit number before it is narrowed for sizeImage. At 65536 by
    // 65536 pixels and 32 bits it would be 17179869184 bytes, more than 32 bits can hold.
    const std::uint64_t need = PixelBytes(h);
    if (need > QVNDib::MaxRecordSize) return "bitmap too large";
    if (h.sizeImage == 0) h.sizeImage = static_cast<std::uint32_t>(need);
    if (h.sizeImage < need) return "image size " + std::to_string(h.sizeImage) + " too small for the pixels";
  } else if (h.sizeImage == 0) {
    // The length of run-length data does not follow from width and height, so it cannot be filled
    // in.
    return "compressed bitmap without image size";
  }
  if (h.sizeImage > QVNDib::MaxRecordSize) return "image size " + std::to_string(h.sizeImage) + " too large";
  return std::string();
}

// The bytes after the header. An 8-bit bitmap of 10 by 10 pixels with a full table has 4 * 256 +
// 12 * 10 = 1144. Call it after Check, which limits the terms and may fill in sizeImage.
std::size_t RestSize(const QVNDib::InfoHeader &h) {
  return (h.compression == QVNDib::BitFields ? 12u : 0u) + 4u * ColourCount(h) + h.sizeImage;
}

// Always leaves by an exception, so callers go on without an else branch.
[[noreturn]] void Refuse(const std::string &where, const std::string &why) {
  std::string text = QVNDLL::Instance()->LoadString(4904);
  Exception::ReplacePlaceholder(text, "%WHERE", where);
  Exception::ReplacePlaceholder(text, "%VALUE", why);
  throw Exception(text);
}

// A bitmap file's bytes: file header, a header of 40 bytes or a longer
// version of it, (masks), colour table and pixels at the file header's
// offset. Gives the memory block.
std::vector<std::uint8_t> FromFileBytes(const std::string &bytes, const std::string &where) {
  const auto *p = reinterpret_cast<const std::uint8_t *>(bytes.data());
  const std::size_t n = bytes.size();
  if (n < 14 + QVNDib::HeaderSize || p[0] != 'B' || p[1] != 'M') Refuse(where, "not a bitmap file");
  const std::uint32_t offBits = U32(p + 10);
  const std::uint32_t infoSize = U32(p + 14);
  if (infoSize < QVNDib::HeaderSize || infoSize > 124 || 14u + infoSize > n) Refuse(where, "bad header size");
  QVNDib::InfoHeader h = Decode(p + 14);
  std::size_t masksAt = 14 + QVNDib::HeaderSize;  // inside the longer headers, or after a 40-byte one
  // Masks after a 40-byte header push the table to 14 + 40 + 12 = 66. A 124-byte header already
  // contains them, and its table starts at 138.
  std::size_t tableAt = 14 + infoSize + ((h.compression == QVNDib::BitFields && infoSize == QVNDib::HeaderSize) ? 12 : 0);
  // The block keeps only the first 40 header bytes, and Check accepts no other size. The file's
  // own size stays in infoSize.
  h.size = QVNDib::HeaderSize;
  std::string why = Check(h);
  if (!why.empty()) Refuse(where, why);
  const std::size_t masks = h.compression == QVNDib::BitFields ? 12 : 0;
  const std::size_t table = 4u * ColourCount(h);
  // offBits > n is tested before n - offBits, as the unsigned difference would otherwise wrap.
  // Pixels may start later than the table ends; such a gap is not copied.
  if (masksAt + masks > n || tableAt + table > n || offBits > n || n - offBits < h.sizeImage || offBits < tableAt + table)
    Refuse(where, "file shorter than its header says");
  std::vector<std::uint8_t> block(QVNDib::HeaderSize + masks + table + h.sizeImage);
  Encode(h, block.data());
  std::memcpy(block.data() + QVNDib::HeaderSize, p + masksAt, masks);
  std::memcpy(block.data() + QVNDib::HeaderSize + masks, p + tableAt, table);
  std::memcpy(block.data() + QVNDib::HeaderSize + masks + table, p + offBits, h.sizeImage);
  return block;
}

}  // namespace

// Resource 12 is looked up as "bitmaps/12.bmp".
QVNDib::QVNDib(const TModule &module, unsigned resId) {
  const std::string where = module.GetName() + " bitmap " + std::to_string(resId);
  auto bytes = module.LoadResource("bitmaps/" + std::to_string(resId) + ".bmp");
  if (!bytes) Refuse(where, "no such resource");
  block_ = FromFileBytes(*bytes, where);
  header_ = Decode(block_.data());
}

QVNDib::QVNDib(const char *fileName) {
  const std::string where = fileName ? fileName : "";
  std::ifstream in(where, std::ios::binary);
  if (!in) Refuse(where, "the file cannot be opened");
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // The size is limited before memory is taken for it. A failed tellg gives -1 and ends here too.
  if (size < 0 || static_cast<std::uint64_t>(size) > MaxRecordSize + 1024) Refuse(where, "the file is too large");
  in.seekg(0);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (!in.read(bytes.data(), size)) Refuse(where, "the file cannot be read");
  block_ = FromFileBytes(bytes, where);
  header_ = Decode(block_.data());
}

// Takes over a block already in memory form. Bytes beyond the record may follow; they stay in
// block_ but are not written.
QVNDib::QVNDib(std::vector<std::uint8_t> block) {
  if (block.size() < HeaderSize) Refuse("in memory", "block shorter than a header");
  InfoHeader h = Decode(block.data());
  std::string why = Check(h);
  if (!why.empty()) Refuse("in memory", why);
  if (HeaderSize + RestSize(h) > block.size()) Refuse("in memory", "block shorter than its header says");
  // Without this the block could still hold an image size of 0, which ReadPStream refuses after
  // the block has been written out.
  Encode(h, block.data());  // with the image size filled in
  header_ = h;
  block_ = std::move(block);
}

QVNDib::~QVNDib() = default;

// 0 marks an empty bitmap, and WritePStream tests for it.
std::size_t QVNDib::RecordSize() const { return block_.empty() ? 0 : HeaderSize + RestSize(header_); }

// Points into block_, so the pointer is good only until the block is replaced, for example by
// ReadPStream. With no colour table it equals Pixels().
const std::uint8_t *QVNDib::Colours() const {
  return block_.empty() ? nullptr : block_.data() + HeaderSize + (header_.compression == BitFields ? 12 : 0);
}

const std::uint8_t *QVNDib::Pixels() const {
  return block_.empty() ? nullptr : Colours() + 4u * ColourCount(header_);
}

// Works on local copies and sets header_ and block_ together at the very end, after the last read.
void QVNDib::ReadPStream(ipstream &is, bool fileHeader) {
  std::uint32_t offBits = 0;
  if (fileHeader) {
    std::uint8_t fh[14];
    is.readBytes(fh, sizeof fh);
    if (fh[0] != 'B' || fh[1] != 'M') is.Fail("bitmap file header missing");
    offBits = U32(fh + 10);
  }
  std::uint8_t raw[HeaderSize];
  is.readBytes(raw, sizeof raw);
  InfoHeader h = Decode(raw);
  // Kept because Check replaces a 0 by the computed size, and a stream record has to state its
  // size itself.
  const std::uint32_t storedImage = h.sizeImage;
  std::string why = Check(h);
  if (!why.empty()) is.Fail("bitmap record: " + why);
  if (storedImage == 0) is.Fail("bitmap record without image size");
  const std::size_t rest = RestSize(h);
  // Compared before the block is allocated, so a false length does not lead to a large allocation.
  if (rest > is.Remaining()) is.Fail("bitmap record longer than the stream holds");
  // The pixels must follow the table directly: with 256 colours at 8 bits the offset is 14 + 40 +
  // 1024 = 1078.
  if (fileHeader && offBits != 14 + HeaderSize + rest - h.sizeImage) is.Fail("bitmap file header offset wrong");
  std::vector<std::uint8_t> block(HeaderSize + rest);
  std::memcpy(block.data(), raw, HeaderSize);
  is.readBytes(block.data() + HeaderSize, rest);
  header_ = h;
  block_ = std::move(block);
}

void QVNDib::WritePStream(opstream &os, bool fileHeader) const {
  const std::size_t record = RecordSize();
  // Both tests come before the first byte goes out, so a refused bitmap leaves no partial record.
  if (record == 0) throw TXStreamError("an empty bitmap cannot be written", os.Size());
  if (record > block_.size()) throw TXStreamError("bitmap header claims more than its memory holds", os.Size());
  if (fileHeader) {
    // The bytes not named here are zero, which leaves the two reserved fields at 6 to 9 clear.
    std::uint8_t fh[14] = {'B', 'M'};
    PutU32(fh + 2, static_cast<std::uint32_t>(14 + record));
    PutU32(fh + 10, static_cast<std::uint32_t>(14 + record - header_.sizeImage));
    os.writeBytes(fh, sizeof fh);
  }
  os.writeBytes(block_.data(), record);
}

// Wraps the object given, or a new one that Read then fills.
TStreamer *QVNDib::Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new QVNDib(streamableInit)); }

void *QVNDib::Streamer::Read(ipstream &is, uint32) const {
  dib_->ReadPStream(is, false);
  return dib_;
}

void QVNDib::Streamer::Write(opstream &os) const { dib_->WritePStream(os, false); }

ipstream &QVNDib::readPtr(ipstream &is, QVNDib *&dib) {
  dib = ReadTypedPointer<QVNDib>(is, "QVNDib");
  return is;
}

ipstream &QVNDib::readRef(ipstream &is, QVNDib &dib) {
  TStreamableBase *p = &dib;
  is.readObject(p);
  return is;
}

opstream &QVNDib::writePtr(opstream &os, const QVNDib *dib) {
  os.writeObjectPointer(dib);
  return os;
}

opstream &QVNDib::writeRef(opstream &os, const QVNDib &dib) {
  os.writeObject(&dib);
  return os;
}
