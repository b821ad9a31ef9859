// At-rest coefficients: Jaky, Meyerhof and the user's own K0.
#include <cmath>
#include <memory>

#include "atrestcoeffs.h"
#include "coefftest.h"

namespace {
using Ratio = AtRestCoeffs::Ratio;
}

// Jaky is 1 - sin(phi), and Meyerhof multiplies that by sqrt(OCR). At 30 degrees and OCR 4 they
// give 0.5 and 0.5 * 2 = 1. The new objects answer 0.5 before any Set, so both start with usable
// inputs.
TEST(AtRestTest, JakyAndMeyerhof) {
  Jaky j;
  Meyerhof m;
  EXPECT_NEAR(j.K0().Value(), 0.5, 1e-15);
  EXPECT_NEAR(m.K0().Value(), 0.5, 1e-15);
  j.Set(Angle(30), Ratio(4.0));
  m.Set(Angle(30), Ratio(4.0));
  EXPECT_NEAR(j.K0().Value(), 0.5, 1e-15);  // OCR plays no part
  EXPECT_NEAR(m.K0().Value(), 1.0, 1e-15);
  m.Set(Angle(36), Ratio(2.0));  // the next query computes afresh
  EXPECT_NEAR(m.K0().Value(), (1 - std::sin(Deg(36))) * std::sqrt(2.0), 1e-15);
  // sin(0) is exactly 0, so the result can be compared without a tolerance.
  j.Set(Angle(0), Ratio(1.0));
  EXPECT_EQ(j.K0().Value(), 1);
  EXPECT_EQ(j.Type(), "Jaky");
  EXPECT_EQ(m.Type(), "Meyerhof");
  Meyerhof copy(m);
  EXPECT_EQ(copy.K0().Value(), m.K0().Value());
}

// The first refused call has both inputs wrong, friction 90 and OCR 0.5, and the message must name
// the friction.
TEST(AtRestTest, SetChecksFrictionThenOCR) {
  Jaky j;
  j.Set(Angle(25), Ratio(2.0));
  EXPECT_EQ(ThrownText<InvalidInput>([&] { j.Set(Angle(90), Ratio(0.5)); }),
            "Cannot set earth pressure coefficients: soil friction (= 90°) is out of range");
  EXPECT_EQ(ThrownText<InvalidInput>([&] { j.Set(Angle(30), Ratio(0.99)); }),
            "Cannot set earth pressure coefficients: OCR (= 0.99) is out of range");
  EXPECT_THROW(j.Set(Angle(-0.1), Ratio(1.0)), InvalidInput);
  EXPECT_THROW(j.Set(Angle(30), Ratio(std::nan(""))), InvalidInput);
  // The refused calls above must have stored nothing: friction 25 and OCR 2 are still those of the
  // first Set.
  EXPECT_DOUBLE_EQ(j.Friction().Degrees(), 25);
  EXPECT_EQ(j.OCR().Value(), 2.0);
  EXPECT_NO_THROW(j.Set(Angle(89.9), Ratio(1.0)));
}

// Zero is refused but 0.001 is accepted, so the lower limit is exclusive.
TEST(AtRestTest, CustomValueStays) {
  EXPECT_THROW(CustomK0(Ratio(0.0)), InvalidInput);
  EXPECT_THROW(CustomK0(Ratio(-0.5)), InvalidInput);
  EXPECT_EQ(ThrownText<InvalidInput>([] { CustomK0(Ratio(-0.5)); }),
            "Invalid input to CustomK0::K0: value = -0.5");
  CustomK0 c(Ratio(0.001));
  // Set and Reset would make a computing method work out K0 afresh; here the inputs change and the
  // user's K0 does not.
  c.Set(Angle(20), Ratio(3.0));
  c.Reset();
  EXPECT_EQ(c.K0().Value(), 0.001);
  EXPECT_DOUBLE_EQ(c.Friction().Degrees(), 20);
  std::unique_ptr<AtRestCoeffs> clone(c.Clone());
  EXPECT_EQ(clone->K0().Value(), 0.001);
  EXPECT_EQ(clone->Type(), "Custom coefficients");
}

TEST(AtRestStreamTest, RecordsAndOldVersions) {
  Meyerhof m;
  m.Set(Angle(28), Ratio(3.0));
  CustomK0 c(Ratio(0.8));
  omemstream out;
  writePtr(out, &m);
  writePtr(out, &c);
  imemstream in(out.Buffer());
  AtRestCoeffs *m2 = nullptr, *c2 = nullptr;
  readPtr(in, m2);
  readPtr(in, c2);
  // Takes ownership of what readPtr created; the raw pointers are kept only for the checks below.
  std::unique_ptr<AtRestCoeffs> own1(m2), own2(c2);
  ASSERT_NE(dynamic_cast<Meyerhof *>(m2), nullptr);
  EXPECT_EQ(m2->OCR().Value(), 3.0);
  EXPECT_EQ(m2->K0().Value(), m.K0().Value());
  ASSERT_NE(dynamic_cast<CustomK0 *>(c2), nullptr);
  EXPECT_EQ(c2->K0().Value(), 0.8);

  // Version 1: a dropped word, then K0.
  imemstream v1(StreamWithRecord("Jaky", 1, RecordBody([](opstream &o) {
                                   o.writeWord32(12345);
                                   o.writeDouble(0.42);
                                 })));
  Jaky j(streamableInit);
  readRef(v1, j);
  // The stored value is kept: this record has no inputs to compute from, and Jaky's formula at
  // friction 0 would have given 1.
  EXPECT_EQ(j.K0().Value(), 0.42);
  EXPECT_EQ(j.Friction().Degrees(), 0);
  EXPECT_EQ(j.OCR().Value(), 1);  // the default, not 0

  // Version 2: friction as a record, OCR and K0 as doubles.
  imemstream v2(StreamWithRecord("Meyerhof", 2, RecordBody([](opstream &o) {
                                   writeRef(o, Angle(30));
                                   o.writeDouble(4.0);
                                   // -1 means that no K0 is stored, so the query below computes (1
                                   // - sin 30) * sqrt(4) = 1.
                                   o.writeDouble(-1);
                                 })));
  Meyerhof m3(streamableInit);
  readRef(v2, m3);
  EXPECT_NEAR(m3.K0().Value(), 1.0, 1e-15);

  // Inputs that Set refuses are the stream error; a stored K0 of a
  // computing method is computed again; the user's own K0 is checked.
  struct Case {
    const char *cls;
    // The three values in the order the version 2 record holds them.
    double phi, ocr, k0;
    bool readable;
    // Compared only when the record is readable; the refused cases carry 0 as a filler.
    double expected;
  } cases[] = {
      {"Meyerhof", 30, -4.0, -1, false, 0},
      {"Meyerhof", 30, std::nan(""), -1, false, 0},
      {"Jaky", 95, 1.0, -1, false, 0},
      {"Meyerhof", 30, 4.0, 7.5, true, 1.0},  // forged K0 dropped
      {"CustomK0", 30, 1.0, 0.7, true, 0.7},
      {"CustomK0", 30, 1.0, -0.7, false, 0},
  };
  for (const Case &k : cases) {
    SCOPED_TRACE(testing::Message() << k.cls << " " << k.ocr << " " << k.k0);
    imemstream in(StreamWithRecord(k.cls, 2, RecordBody([&](opstream &o) {
                                     writeRef(o, Angle(k.phi));
                                     o.writeDouble(k.ocr);
                                     o.writeDouble(k.k0);
                                   })));
    // readRef fills an existing object, so one of the class named in the record has to be built
    // first.
    std::unique_ptr<AtRestCoeffs> p;
    if (std::string(k.cls) == "Jaky") p = std::make_unique<Jaky>(streamableInit);
    if (std::string(k.cls) == "Meyerhof") p = std::make_unique<Meyerhof>(streamableInit);
    if (std::string(k.cls) == "CustomK0") p = std::make_unique<CustomK0>(streamableInit);
    if (!k.readable) {
      // The refusal must arrive as the stream's exception, not as the InvalidInput that Set throws
      // for the same values.
      EXPECT_THROW(readRef(in, *p), TXStreamError);
      continue;
    }
    readRef(in, *p);
    // For the forged 7.5 this shows that Meyerhof computed 1.0 from friction 30 and OCR 4, while
    // CustomK0 returns its stored 0.7.
    EXPECT_NEAR(p->K0().Value(), k.expected, 1e-15);
  }
}
