// Device-independent bitmaps that travel inside object streams, and the
// display's colour capability.
//
// A QVNDib keeps one memory block: the 40-byte bitmap information header,
// the three colour masks when the compression is bit fields, the colour
// table and the pixel data; the block may be longer than the bitmap needs.
// Its stream record is exactly 40 + (12 for bit fields) + 4 x colours used
// + image size bytes, all taken from the header, without a file header.
// Every header is checked before its lengths are used: a header that does
// not describe a sound bitmap, or claims more bytes than there are, is
// refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "objstrm.h"

class TModule;

class QVNDib : public TStreamableBase {
 public:
  enum Compression : std::uint32_t { RGB = 0, RLE8 = 1, RLE4 = 2, BitFields = 3 };

  struct InfoHeader {
    std::uint32_t size = 40;
    std::int32_t width = 0;
    std::int32_t height = 0;  // negative: rows from the top down
    std::uint16_t planes = 1;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = RGB;
    std::uint32_t sizeImage = 0;
    std::int32_t xPelsPerMeter = 0;
    std::int32_t yPelsPerMeter = 0;
    std::uint32_t clrUsed = 0;
    std::uint32_t clrImportant = 0;
  };
  static constexpr std::size_t HeaderSize = 40;
  static constexpr std::size_t MaxRecordSize = 64u << 20;

  // The bitmap "bitmaps/<id>.bmp" of the module's resources; throws
  // Exception when it is missing or damaged.
  QVNDib(const TModule &module, unsigned resId);
  // A bitmap file (with its file header); throws Exception when it cannot
  // be read or is damaged.
  explicit QVNDib(const char *fileName);
  // From a memory block as described above; throws Exception when the
  // block does not hold a sound bitmap.
  explicit QVNDib(std::vector<std::uint8_t> block);
  explicit QVNDib(StreamableInit) {}
  ~QVNDib() override;

  bool IsOk() const { return !block_.empty(); }
  const InfoHeader &Header() const { return header_; }
  const std::vector<std::uint8_t> &Block() const { return block_; }
  int Width() const { return header_.width; }
  int Height() const { return header_.height < 0 ? -header_.height : header_.height; }
  // The length of the stream record.
  std::size_t RecordSize() const;
  // The colour table entries (blue, green, red, reserved) and the pixels.
  const std::uint8_t *Colours() const;
  const std::uint8_t *Pixels() const;

  // Reads a bitmap record (after a 14-byte file header when fileHeader is
  // true); a damaged record is the stream error and leaves this bitmap
  // as it was.
  void ReadPStream(ipstream &is, bool fileHeader);
  // Writes the record (after a file header when asked); never more than
  // the record.
  void WritePStream(opstream &os, bool fileHeader) const;

  static ipstream &readPtr(ipstream &is, QVNDib *&dib);
  static ipstream &readRef(ipstream &is, QVNDib &dib);
  static opstream &writePtr(opstream &os, const QVNDib *dib);
  static opstream &writeRef(opstream &os, const QVNDib &dib);

  std::string StreamableName() const override { return "QVNDib"; }
  static TStreamer *Build(TStreamableBase *obj);

  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), dib_(dynamic_cast<QVNDib *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void *Read(ipstream &is, uint32 version) const override;
    void Write(opstream &os) const override;

   private:
    QVNDib *dib_;
  };

 private:
  InfoHeader header_;
  std::vector<std::uint8_t> block_;
};

// Whether the display shows 256 colours or more.
class ScreenCaps {
 public:
  ScreenCaps() {}
  // The displays of this system are true-colour displays.
  bool Supports256Colours() const { return Supports256Colours(0, 0, -1); }
  // The rule for a device: a palette device (raster caps bit 0x100) with
  // a palette of at least 255 entries, or a device reporting more than
  // 255 colours or -1 (more than a palette holds).
  static bool Supports256Colours(int rasterCaps, int paletteSize, int numColours) {
    if ((rasterCaps & 0x100) && paletteSize >= 255) return true;
    return numColours < 0 || numColours > 255;
  }
};
