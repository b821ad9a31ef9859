/*
 * Sends engineering objects through memory blocks and a clipboard writer and checks what arrives.
 * MakeSet builds a set with held probes, StreamToSharedMemory turns it into bytes, and FromBytes
 * or StreamFromSharedMemory rebuilds it. Several tests damage or replace those bytes in between.
 * Two tests compare Live::Objects before and after, so an object left behind on a normal or a
 * failing path shows up as a difference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qvndll.h"
#include "test_objects.h"

namespace {

// The probes are handed to the set as plain pointers and are not deleted here. The live counts in
// the tests come out even only if the set frees each probe once, although the first is listed
// twice.
std::unique_ptr<ProbeSet> MakeSet() {
  auto set = std::make_unique<ProbeSet>("Borehole BH1");
  set->SetNotes("drilled\r\nin May");
  set->SetDepth(Length(12.0));
  auto *a = new Probe("Layer 1", Length(2.0));
  auto *b = new Probe("Layer 2", Length(5.5));
  b->SetNotes("soft");
  set->Held() = {a, b, a};  // a is held twice
  return set;
}

// Takes ownership of the raw result, so a caller may drop it without a leak. The pointer is null
// when the stream holds no engineering object, and a damaged stream throws TXStreamError.
std::unique_ptr<EngineeringObject> FromBytes(const std::string &bytes) {
  return std::unique_ptr<EngineeringObject>(
      EngineeringObject::StreamFromMemory(bytes.data(), static_cast<unsigned>(bytes.size())));
}

// The clipboard writer is a plain function and cannot carry state, so the last format and bytes
// are kept in static storage.
struct Captured {
  static unsigned &Format() {
    static unsigned f = 0;
    return f;
  }
  static std::string &Bytes() {
    static std::string b;
    return b;
  }
  // The block belongs to this function and is freed on return, so its bytes are copied out first.
  static void Write(TClipboard &, unsigned format, std::unique_ptr<TransferBlock> block) {
    Format() = format;
    Bytes() = block->Bytes();
  }
};

}  // namespace

TEST(Transfer, ObjectWithHeldObjectsRoundTrips) {
  // Taken outside the inner braces, so that the set, the block and both copies are gone before the
  // final count.
  const int before = Live::Objects();
  {
    auto set = MakeSet();
    auto block = set->StreamToSharedMemory();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Bytes().substr(0, 4), "BSTR");  // the bare object stream
    std::unique_ptr<EngineeringObject> back(EngineeringObject::StreamFromSharedMemory(block.get()));
    auto *copy = dynamic_cast<ProbeSet *>(back.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Borehole BH1");
    EXPECT_EQ(copy->Notes(), "drilled\r\nin May");
    EXPECT_EQ(copy->Depth(), Length(12.0));
    ASSERT_EQ(copy->Held().size(), 3u);
    EXPECT_EQ(copy->Held()[0], copy->Held()[2]);  // written once, read once
    EXPECT_NE(copy->Held()[0], set->Held()[0]);
    EXPECT_EQ(copy->Held()[1]->Name(), "Layer 2");
    EXPECT_EQ(copy->Held()[1]->Notes(), "soft");
    EXPECT_EQ(copy->Held()[1]->Depth(), Length(5.5));
    EXPECT_EQ(copy->TypeHash(), set->TypeHash());

    // The reader takes one object from the start and ignores what follows.
    auto again = FromBytes(block->Bytes() + "trailing bytes");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Name(), "Borehole BH1");
  }
  EXPECT_EQ(Live::Objects(), before);
}

TEST(Transfer, NullAndForeignBlocksGiveNull) {
  EXPECT_EQ(EngineeringObject::StreamFromSharedMemory(nullptr), nullptr);
  EXPECT_EQ(EngineeringObject::StreamFromMemory(nullptr, 10), nullptr);
  Stranger s;
  omemstream os;
  // This stream is well formed but holds a Stranger. The answer is null rather than an exception,
  // as it is for a stored null pointer.
  os.writeObjectPointer(&s);
  EXPECT_EQ(FromBytes(os.Buffer()), nullptr);
  omemstream empty;
  empty.writeObjectPointer(nullptr);
  EXPECT_EQ(FromBytes(empty.Buffer()), nullptr);
}

TEST(Transfer, HostileBlocksAreRefusedWithTheStreamError) {
  const int before = Live::Objects();
  auto set = MakeSet();
  const std::string good = set->StreamToSharedMemory()->Bytes();
  // Every truncation of the block.
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_THROW(FromBytes(good.substr(0, n)), TXStreamError) << "length " << n;
  // A length field pointing far beyond the block: the first string's
  // length, right after the header and the pointer tag.
  std::string longName = good;
  // Bytes 0 to 6 are the header and byte 7 is the pointer tag, so the length starts at offset 8.
  longName[8] = '\xF0';
  longName[9] = longName[10] = longName[11] = '\xFF';
  EXPECT_THROW(FromBytes(longName), TXStreamError);
  EXPECT_THROW(FromBytes("not an object stream at all"), TXStreamError);
  // Every byte damaged in turn: a clear error or an object, never a crash
  // or a leak.
  for (std::size_t i = 0; i < good.size(); ++i) {
    // Exclusive-or with 0x00 leaves the byte intact, 0xFF flips every bit and 0x7F all but the
    // highest: the leading 'B', 0x42, becomes 0xBD and 0x3D.
    for (unsigned char v : {0x00, 0xFF, 0x7F}) {
      std::string bad = good;
      bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ v);
      try {
        // An object that is still readable is destroyed at the end of this statement. An exception
        // of another type is not caught and fails the test.
        FromBytes(bad);
      } catch (const TXStreamError &) {
      }
    }
  }
  // The set was made after the first count, so it has to go before the counts are compared.
  set.reset();
  EXPECT_EQ(Live::Objects(), before);
}

TEST(Transfer, ClipboardFormatAndWriter) {
  const unsigned f = EngineeringObject::ClipboardFormat();
  EXPECT_EQ(f, EngineeringObject::ClipboardFormat());
  // Windows gives registered clipboard formats numbers from 0xC000 to 0xFFFF.
  EXPECT_GE(f, 0xC000u);
  EXPECT_LE(f, 0xFFFFu);
  EXPECT_STREQ(EngineeringObject::ClipboardFormatName(), "QVN Engineering Object");

  Probe p("p");
  // The writer never touches the clipboard here: any address serves.
  alignas(16) static char stand_in[64];
  TClipboard *clipboard = reinterpret_cast<TClipboard *>(stand_in);
  // With no writer installed, ToClipboard has to throw, and the message is the library's string
  // 4902.
  EngineeringObject::SetClipboardWriter(nullptr);
  try {
    p.ToClipboard(*clipboard);
    FAIL();
  } catch (const Exception &e) {
    EXPECT_EQ(std::string(e.what()), QVNDLL::Instance()->LoadString(4902));
  }
  EngineeringObject::SetClipboardWriter(&Captured::Write);
  p.ToClipboard(*clipboard);
  // The writer is shared by the whole process, so it is removed before the checks and does not
  // reach later tests.
  EngineeringObject::SetClipboardWriter(nullptr);
  EXPECT_EQ(Captured::Format(), f);
  EXPECT_EQ(Captured::Bytes(), p.StreamToSharedMemory()->Bytes());
}
