#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "exceptions.h"
#include "otherlib.h"
#include "qvndib.h"

namespace {

void Put32(std::vector<std::uint8_t> &b, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A memory block: header, masks (bit fields), colour table, pixels, then
// `slack` bytes the bitmap does not need.
std::vector<std::uint8_t> Block(int width, int height, int bits, std::uint32_t compression, std::uint32_t colours,
                                std::size_t slack = 0) {
  const std::uint32_t stride = (static_cast<std::uint32_t>(width) * bits + 31) / 32 * 4;
  const std::uint32_t image = stride * static_cast<std::uint32_t>(height < 0 ? -height : height);
  const std::size_t masks = compression == QVNDib::BitFields ? 12 : 0;
  std::vector<std::uint8_t> b(40 + masks + 4 * colours + image + slack, 0);
  Put32(b, 0, 40);
  Put32(b, 4, static_cast<std::uint32_t>(width));
  Put32(b, 8, static_cast<std::uint32_t>(height));
  b[12] = 1;
  b[14] = static_cast<std::uint8_t>(bits);
  Put32(b, 16, compression);
  Put32(b, 20, image);
  Put32(b, 32, colours);
  if (masks) {
    Put32(b, 40, 0xF800);
    Put32(b, 44, 0x07E0);
    Put32(b, 48, 0x001F);
  }
  for (std::size_t i = 40 + masks; i < 40 + masks + 4 * colours + image; ++i) b[i] = static_cast<std::uint8_t>(i * 7);
  for (std::size_t i = b.size() - slack; i < b.size(); ++i) b[i] = 0xEE;
  return b;
}

// The body length of the first object record of a stream: the four bytes
// before the body, after tag, class name and version.
std::uint32_t FirstBodyLength(const std::string &bytes, std::size_t nameLength) {
  const std::size_t at = 7 + 1 + 4 + nameLength + 4;
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= std::uint32_t(static_cast<std::uint8_t>(bytes[at + i])) << (8 * i);
  return v;
}

}  // namespace

TEST(Bitmap, RecordIsExactlyHeaderMasksTableAndPixels) {
  struct Case {
    int width, height, bits;
    std::uint32_t compression, colours;
    std::size_t record;
  };
  const Case cases[] = {
      {3, 2, 24, QVNDib::RGB, 0, 40 + 12 * 2},           // rows padded to 4 bytes
      {5, -3, 16, QVNDib::BitFields, 0, 40 + 12 + 12 * 3},  // carries its masks
      {4, 4, 8, QVNDib::RGB, 256, 40 + 1024 + 16},
      {9, 1, 1, QVNDib::RGB, 2, 40 + 8 + 4},
  };
  for (const auto &c : cases) {
    QVNDib dib(Block(c.width, c.height, c.bits, c.compression, c.colours, 100));  // a block larger than needed
    EXPECT_EQ(dib.RecordSize(), c.record);
    omemstream os;
    QVNDib::writePtr(os, &dib);
    os << int32(4711);  // the next item must be read from the right place
    EXPECT_EQ(FirstBodyLength(os.Buffer(), 6), c.record);

    imemstream is(os.Buffer());
    QVNDib *back = nullptr;
    QVNDib::readPtr(is, back);
    std::unique_ptr<QVNDib> owned(back);
    ASSERT_NE(back, nullptr);
    int32 next = 0;
    is >> next;
    EXPECT_EQ(next, 4711);
    EXPECT_EQ(back->Width(), c.width);
    EXPECT_EQ(back->Header().height, c.height);
    EXPECT_EQ(back->Header().bitCount, c.bits);
    EXPECT_EQ(back->Block().size(), c.record);
    EXPECT_EQ(0, std::memcmp(back->Block().data(), dib.Block().data(), c.record));
  }
}

TEST(Bitmap, OlderRecordNameReadsTheSame) {
  QVNDib dib(Block(2, 2, 24, QVNDib::RGB, 0));
  omemstream os;
  QVNDib::writePtr(os, &dib);
  std::string bytes = os.Buffer();
  const std::size_t at = bytes.find("QVNDib");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 2] = 'M';
  imemstream is(bytes);
  QVNDib *back = nullptr;
  QVNDib::readPtr(is, back);
  std::unique_ptr<QVNDib> owned(back);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->StreamableName(), "QVNDib");
  EXPECT_EQ(back->Block(), std::vector<std::uint8_t>(dib.Block().begin(), dib.Block().begin() + dib.RecordSize()));
}

TEST(Bitmap, DamagedHeadersAreRefused) {
  struct Case {
    std::size_t offset;
    std::uint32_t value;
    const char *what;
  };
  const Case cases[] = {
      {0, 108, "header size"},     {4, 0, "width"},          {4, 0xFFFFFFFF, "width"},
      {8, 0, "height"},            {14, 7, "bits"},          {16, 9, "compression"},
      {16, 1, "RLE8 with 24 bits"}, {20, 1, "image too small"}, {20, 0x7FFFFFFF, "image beyond the record"},
      {32, 300, "colours"},
  };
  const auto good = Block(3, 2, 24, QVNDib::RGB, 0);
  for (const auto &c : cases) {
    auto bad = good;
    if (c.offset == 14)
      bad[14] = static_cast<std::uint8_t>(c.value);
    else
      Put32(bad, c.offset, c.value);
    EXPECT_THROW(QVNDib{bad}, Exception) << c.what;

    // The same header inside a stream record: the stream error.
    omemstream os;
    os.writeByte(1);
    os.writeString("QVNDib");
    os.writeWord32(1);
    os.writeWord32(static_cast<uint32>(bad.size()));
    os.writeBytes(bad.data(), bad.size());
    imemstream is(os.Buffer());
    QVNDib *dib = nullptr;
    EXPECT_THROW(QVNDib::readPtr(is, dib), TXStreamError) << c.what;
  }
  // A palette bitmap without its table ("colours used" 0 asks for all 256
  // entries), and a block shorter than its header says.
  EXPECT_THROW(QVNDib{Block(4, 4, 8, QVNDib::RGB, 0)}, Exception);
  auto shortBlock = Block(3, 2, 24, QVNDib::RGB, 0);
  shortBlock.pop_back();
  EXPECT_THROW(QVNDib{shortBlock}, Exception);
  // An empty bitmap is not written.
  QVNDib empty(streamableInit);
  omemstream os;
  EXPECT_THROW(QVNDib::writeRef(os, empty), TXStreamError);
}

TEST(Bitmap, FilesWithTheirFileHeader) {
  const auto dir = std::filesystem::temp_directory_path() / ("bitmap_test_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  QVNDib dib(Block(3, 2, 8, QVNDib::RGB, 4));
  omemstream os;
  const std::size_t header = os.Size();
  dib.WritePStream(os, true);
  const std::string file = os.Buffer().substr(header);
  EXPECT_EQ(file.size(), 14 + dib.RecordSize());
  const std::string path = (dir / "small.bmp").string();
  std::ofstream(path, std::ios::binary) << file;
  QVNDib loaded(path.c_str());
  EXPECT_EQ(loaded.Block(), std::vector<std::uint8_t>(dib.Block().begin(), dib.Block().begin() + dib.RecordSize()));

  std::ofstream(path, std::ios::binary) << file.substr(0, file.size() - 1);
  EXPECT_THROW(QVNDib{path.c_str()}, Exception);
  EXPECT_THROW(QVNDib{(dir / "missing.bmp").string().c_str()}, Exception);
  std::filesystem::remove_all(dir);
}

// "Colours used" 0 in a palette bitmap means the full table of 2^bits
// entries: the usual form of 4- and 8-bit files. The table and the pixels
// must still fit in what was given.
TEST(Bitmap, PaletteFilesWithColoursUsedZeroHaveTheFullTable) {
  const auto dir = std::filesystem::temp_directory_path() / ("bitmap_zero_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  for (int bits : {8, 4}) {
    SCOPED_TRACE(bits);
    const std::size_t entries = std::size_t(1) << bits;
    // 5 x 3 pixels; the block has the full table although the header says 0.
    auto full = Block(5, 3, bits, QVNDib::RGB, static_cast<std::uint32_t>(entries));
    Put32(full, 32, 0);
    const std::size_t image = full.size() - 40 - 4 * entries;
    std::vector<std::uint8_t> file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 2, static_cast<std::uint32_t>(14 + full.size()));
    Put32(file, 10, static_cast<std::uint32_t>(14 + 40 + 4 * entries));
    file.insert(file.end(), full.begin(), full.end());
    const std::string path = (dir / "palette.bmp").string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(file.data()), file.size());

    QVNDib loaded(path.c_str());
    EXPECT_EQ(loaded.RecordSize(), 40 + 4 * entries + image);
    EXPECT_EQ(0, std::memcmp(loaded.Colours(), full.data() + 40, 4 * entries));
    EXPECT_EQ(0, std::memcmp(loaded.Pixels(), full.data() + 40 + 4 * entries, image));
    QVNDib fromMemory(full);
    EXPECT_EQ(fromMemory.RecordSize(), loaded.RecordSize());

    // Through a stream record and back, the same bytes.
    omemstream os;
    QVNDib::writeRef(os, loaded);
    imemstream is(os.Buffer());
    QVNDib back(streamableInit);
    QVNDib::readRef(is, back);
    EXPECT_EQ(back.Block(), std::vector<std::uint8_t>(full.begin(), full.end()));

    // Damaged: the file ends inside the table, or the pixels start inside it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(file.data()), 14 + 40 + 4 * entries - 4);
    EXPECT_THROW(QVNDib{path.c_str()}, Exception);
    auto early = file;
    Put32(early, 10, static_cast<std::uint32_t>(14 + 40 + 4 * entries - 4));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(early.data()), early.size());
    EXPECT_THROW(QVNDib{path.c_str()}, Exception);
    full.resize(full.size() - image - 1);
    EXPECT_THROW(QVNDib{full}, Exception);
  }
  std::filesystem::remove_all(dir);
}

TEST(Bitmap, ResourcesOfAModule) {
  QVNDib dib(*OtherDLL::Instance(), 5);
  EXPECT_EQ(dib.Width(), 2);
  EXPECT_EQ(dib.Height(), 2);
  EXPECT_EQ(dib.Header().bitCount, 24);
  EXPECT_EQ(dib.RecordSize(), 40u + 16u);
  EXPECT_EQ(dib.Pixels()[2], 255);  // first pixel red (blue, green, red)
  EXPECT_THROW(QVNDib(*OtherDLL::Instance(), 6), Exception);
}

TEST(Bitmap, ScreenColourRule) {
  struct Case {
    int rasterCaps, paletteSize, colours;
    bool expected;
  };
  const Case cases[] = {{0x100, 256, 20, true},   // a 256-colour palette display
                        {0x100, 255, 20, true},   // the palette is compared with 255
                        {0x100, 16, 16, false},
                        {0, 0, -1, true},         // high colour reports -1
                        {0, 0, 16, false},        // 16 colours
                        {0, 0, 256, true},
                        {0, 256, 255, false}};    // a palette that is no palette device
  for (const auto &c : cases)
    EXPECT_EQ(ScreenCaps::Supports256Colours(c.rasterCaps, c.paletteSize, c.colours), c.expected);
  EXPECT_TRUE(ScreenCaps().Supports256Colours());
}
