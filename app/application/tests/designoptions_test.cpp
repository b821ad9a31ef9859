// The design options record: its bytes, its round trip by pointer and in
// place, values kept as read, copies, and hostile streams.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "designoptions.h"
#include "quantity.h"
#include "record_checks.h"

namespace {

std::string PointerBytes(const DesignOptions *o) {
  omemstream os;
  DesignOptions::writePtr(os, o);
  return os.Buffer();
}

std::unique_ptr<DesignOptions> FromPointerBytes(const std::string &bytes) {
  imemstream is(bytes);
  DesignOptions *o = nullptr;
  DesignOptions::readPtr(is, o);
  return std::unique_ptr<DesignOptions>(o);
}

std::string Words(uint32 a, uint32 b) {
  omemstream o;
  const std::size_t header = o.Size();
  o.writeWord32(a);
  o.writeWord32(b);
  return o.Buffer().substr(header);
}

TEST(DesignOptionsRecord, NewOptionsAreTwoZeroWordsUnderVersionOne) {
  DesignOptions o;
  EXPECT_EQ(o.DisplacementMethod(), 0);
  EXPECT_EQ(o.PropLoadEnvelopeChoice(), 0);
  EXPECT_EQ(PointerBytes(&o), StreamWithObject("DesignOptions", 1, Words(0, 0)));
}

TEST(DesignOptionsRecord, KeepsEveryValueItReadsByPointerAndInPlace) {
  // The setters and the record keep values the sheet cannot show (the
  // mixed envelope, values outside the lists): the calculation reports
  // them, and a document saved again loses nothing.
  const struct {
    int method, choice;
  } cases[] = {{0, 0}, {3, 16}, {1, 4}, {2, 5}, {-1, 17}, {99, -7}};
  for (const auto &c : cases) {
    DesignOptions o;
    o.DisplacementMethod(c.method);
    o.PropLoadEnvelopeChoice(c.choice);
    auto back = FromPointerBytes(PointerBytes(&o));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->DisplacementMethod(), c.method);
    EXPECT_EQ(back->PropLoadEnvelopeChoice(), c.choice);

    omemstream os;
    DesignOptions::writeRef(os, o);
    imemstream is(os.Buffer());
    DesignOptions in;
    DesignOptions::readRef(is, in);
    EXPECT_EQ(in.DisplacementMethod(), c.method);
    EXPECT_EQ(in.PropLoadEnvelopeChoice(), c.choice);
    EXPECT_TRUE(is.AtEnd());
  }
}

TEST(DesignOptionsRecord, NullAndSharedPointers) {
  EXPECT_EQ(FromPointerBytes(PointerBytes(nullptr)), nullptr);
  // Two pointers to one object read back as one object.
  DesignOptions o;
  o.PropLoadEnvelopeChoice(2);
  omemstream os;
  DesignOptions::writePtr(os, &o);
  DesignOptions::writePtr(os, &o);
  imemstream is(os.Buffer());
  DesignOptions *a = nullptr, *b = nullptr;
  DesignOptions::readPtr(is, a);
  DesignOptions::readPtr(is, b);
  std::unique_ptr<DesignOptions> own(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->PropLoadEnvelopeChoice(), 2);
}

TEST(DesignOptionsRecord, AnotherClassBehindThePointerIsTheStreamError) {
  Quantity<0, 1, 0, double> length(2.0);
  omemstream os;
  Quantity<0, 1, 0, double>::writePtr(os, &length);
  EXPECT_THROW(FromPointerBytes(os.Buffer()), TXStreamError);
}

TEST(DesignOptionsRecord, ShortOrDamagedRecordsAreRefused) {
  DesignOptions o;
  o.DisplacementMethod(2);
  o.PropLoadEnvelopeChoice(3);
  ExpectHostileStreamsRefused(PointerBytes(&o), [](const std::string &bytes) { FromPointerBytes(bytes); });
  // A record one word short leaves the object read in place as it was.
  DesignOptions kept;
  kept.DisplacementMethod(3);
  imemstream is(StreamWithObject("DesignOptions", 1, Words(1, 1).substr(0, 4)));
  EXPECT_THROW(DesignOptions::readRef(is, kept), TXStreamError);
  EXPECT_EQ(kept.DisplacementMethod(), 3);
}

TEST(DesignOptions, CopiesAndAssignmentTakeBothFields) {
  DesignOptions a;
  a.DisplacementMethod(2);
  a.PropLoadEnvelopeChoice(3);
  DesignOptions b(a);
  EXPECT_EQ(b.DisplacementMethod(), 2);
  EXPECT_EQ(b.PropLoadEnvelopeChoice(), 3);
  DesignOptions c;
  c = a;
  c = *&c;
  EXPECT_EQ(c.DisplacementMethod(), 2);
  EXPECT_EQ(c.PropLoadEnvelopeChoice(), 3);
}

}  // namespace
