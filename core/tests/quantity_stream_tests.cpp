// The quantity record in object streams: bytes, special values, pointers,
// wrong classes and the fourteen registered class names.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "angle.h"
#include "objstrm.h"
#include "quantity.h"
#include "units.h"

namespace {

using Dimensionless = Quantity<0, 0, 0>;
using Length = Quantity<0, 1, 0>;
using Pressure = Quantity<1, -1, -2>;
using UnitWeight = Quantity<1, -2, -2>;

std::uint64_t Bits(double v) { return std::bit_cast<std::uint64_t>(v); }

std::string Le32(std::uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s += static_cast<char>(v >> (8 * i));
  return s;
}

TEST(QuantityStream, RecordOfTenKilopascals) {
  const Pressure p(10.0, SIUnits<double>::kPa);
  ASSERT_EQ(p.Value(), 10000.0);
  omemstream out;
  Pressure::writeRef(out, p);
  const std::string body = std::string("\x00\x00\x00\x00\x00\x88\xC3\x40", 8) + Le32(3) + "kPa";
  const std::string &buf = out.Buffer();
  ASSERT_GE(buf.size(), body.size() + 8);
  // The quantity's own part is the last thing in the record, led by the
  // record's class version (1) and body length.
  EXPECT_EQ(buf.substr(buf.size() - body.size()), body);
  EXPECT_EQ(buf.substr(buf.size() - body.size() - 8, 8), Le32(1) + Le32(body.size()));
  EXPECT_NE(buf.find("Quantity<1,-1,-2,double>"), std::string::npos);
}

// A stream kept only to compare values writes no symbol: the same value
// with a symbol and without one gives the same bytes there (an empty
// symbol, length 0), and different bytes in an ordinary stream.
TEST(QuantityStream, AValuesOnlyStreamLeavesTheSymbolOut) {
  const Pressure shown(10.0, SIUnits<double>::kPa);
  const Pressure bare(10000.0);
  auto record = [](const Pressure &p, bool valuesOnly) {
    omemstream out;
    out.SetValuesOnly(valuesOnly);
    Pressure::writeRef(out, p);
    return out.Buffer();
  };
  EXPECT_NE(record(shown, false), record(bare, false));
  EXPECT_EQ(record(shown, true), record(bare, true));
  const std::string body = std::string("\x00\x00\x00\x00\x00\x88\xC3\x40", 8) + Le32(0);
  EXPECT_EQ(record(shown, true).substr(record(shown, true).size() - body.size()), body);
}

TEST(QuantityStream, ValuesAndSymbolsRoundTripBitForBit) {
  const double payloadNaN = std::bit_cast<double>(std::uint64_t{0x7ff4000000abcdef});
  const double values[] = {0.0,
                           -0.0,
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN(),
                           -std::numeric_limits<double>::quiet_NaN(),
                           payloadNaN,
                           std::numeric_limits<double>::denorm_min(),
                           -123.456e-7};
  for (const char *symbol : {"", "kN/m^3", "a symbol too long for any small-string buffer"}) {
    omemstream out;
    for (double v : values) UnitWeight::writeRef(out, UnitWeight(v, symbol));
    imemstream in(out.Buffer());
    for (double v : values) {
      UnitWeight q(42.0, "held before");
      UnitWeight::readRef(in, q);
      EXPECT_EQ(Bits(q.Value()), Bits(v)) << symbol;
      EXPECT_EQ(q.Units(), symbol);
    }
    EXPECT_TRUE(in.AtEnd());
  }
}

TEST(QuantityStream, PointersRoundTrip) {
  const Length l(2.5, SIUnits<double>::m);
  omemstream out;
  Length::writePtr(out, nullptr);
  Length::writePtr(out, &l);
  Length::writePtr(out, &l);  // written once, then referred to
  imemstream in(out.Buffer());
  Length *p = &const_cast<Length &>(l);
  Length::readPtr(in, p);
  EXPECT_EQ(p, nullptr);
  Length *first = nullptr, *second = nullptr;
  Length::readPtr(in, first);
  Length::readPtr(in, second);
  std::unique_ptr<Length> owned(first);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Value(), 2.5);
  EXPECT_EQ(first->Units(), "m");
  EXPECT_EQ(second, first);
}

// A quantity or angle read in place lives in its reader's object or in a
// local the reader drops: a later pointer record that refers back to it is
// the stream error, never the address of that value.
TEST(QuantityStream, ReferenceToAValueReadInPlaceIsAnError) {
  const Length l(2.5, SIUnits<double>::m);
  const Angle a(30.0);
  omemstream out;
  Length::writeRef(out, l);
  Length::writePtr(out, &l);  // the writer numbers it and refers back
  imemstream in(out.Buffer());
  {
    Length read;
    Length::readRef(in, read);
    EXPECT_EQ(read.Value(), 2.5);
  }
  Length *p = nullptr;
  EXPECT_THROW(Length::readPtr(in, p), TXStreamError);
  EXPECT_EQ(p, nullptr);

  omemstream angles;
  writeRef(angles, a);
  angles.writeObjectPointer(&a);
  imemstream ain(angles.Buffer());
  Angle readAngle;
  readRef(ain, readAngle);
  EXPECT_DOUBLE_EQ(readAngle.Degrees(), 30.0);
  TStreamableBase *q = nullptr;
  EXPECT_THROW(ain.readObjectPointer(q), TXStreamError);
}

TEST(QuantityStream, PointerToAnotherClassIsAnErrorAndLeaksNothing) {
  omemstream out;
  const Pressure p(5.0, "a symbol long enough to be allocated on the free store");
  Pressure::writePtr(out, &p);
  imemstream in(out.Buffer());
  Length *l = reinterpret_cast<Length *>(&in);  // anything; must end up null
  EXPECT_THROW(Length::readPtr(in, l), TXStreamError);
  EXPECT_EQ(l, nullptr);
}

TEST(QuantityStream, ReferenceToAnotherClassIsAnErrorAndKeepsTheObject) {
  omemstream out;
  const Pressure p(5.0, "kPa");
  Pressure::writePtr(out, &p);
  Pressure::writePtr(out, &p);
  imemstream in(out.Buffer());
  Pressure *first = nullptr;
  Pressure::readPtr(in, first);
  std::unique_ptr<Pressure> owned(first);
  ASSERT_NE(first, nullptr);
  Length *l = nullptr;
  EXPECT_THROW(Length::readPtr(in, l), TXStreamError);
  EXPECT_EQ(l, nullptr);
  // The object read first is still whole (the sanitizer build sees a
  // double delete otherwise).
  EXPECT_EQ(first->Value(), 5.0);
  EXPECT_EQ(first->Units(), "kPa");
}

TEST(QuantityStream, RecordOfAnotherClassInPlaceIsAnError) {
  omemstream out;
  Pressure::writeRef(out, Pressure(5.0, "kPa"));
  imemstream in(out.Buffer());
  Length l(1.0, "m");
  EXPECT_THROW(Length::readRef(in, l), TXStreamError);
}

TEST(QuantityStream, DamagedRecordsAreErrors) {
  omemstream out;
  const Pressure src(1.0, "kPa");
  Pressure::writePtr(out, &src);
  const std::string bytes = out.Buffer();
  for (std::size_t cut = 1; cut < 12; ++cut) {
    imemstream in(bytes.substr(0, bytes.size() - cut));
    Pressure *p = nullptr;
    EXPECT_THROW(Pressure::readPtr(in, p), TXStreamError) << cut;
    EXPECT_EQ(p, nullptr);
  }
}

TEST(QuantityStream, StreamInitGivesAnEmptySymbol) {
  Length q{StreamableInit{}};
  EXPECT_EQ(q.Units(), "");
}

TEST(QuantityStream, ClassNamesAndRegistrations) {
  const char *registered[] = {
      "Quantity<0,0,0,double>",  "Quantity<0,0,1,double>",   "Quantity<0,1,0,double>",
      "Quantity<0,2,0,double>",  "Quantity<0,3,0,double>",   "Quantity<1,0,0,double>",
      "Quantity<1,-1,0,double>", "Quantity<1,-2,0,double>",  "Quantity<1,-3,0,double>",
      "Quantity<1,1,-2,double>", "Quantity<1,0,-2,double>",  "Quantity<-1,0,2,double>",
      "Quantity<1,-1,-2,double>", "Quantity<1,-2,-2,double>",
  };
  for (const char *name : registered) EXPECT_NE(TStreamableClass::Find(name), nullptr) << name;
  for (const char *name : {"Quantity<0,4,0,double>", "Quantity<1,2,-2,double>",
                           "Quantity<0,1,-1,double>", "Quantity<0,1,-2,double>"})
    EXPECT_EQ(TStreamableClass::Find(name), nullptr) << name;

  EXPECT_EQ(Pressure().StreamableName(), "Quantity<1,-1,-2,double>");
  EXPECT_EQ(Length().StreamableName(), "Quantity<0,1,0,double>");
  EXPECT_EQ((Quantity<-1, 0, 2>().StreamableName()), "Quantity<-1,0,2,double>");
  EXPECT_EQ((Quantity<-2, 6, 4>().StreamableName()), "Quantity<-2,6,4,double>");
  EXPECT_EQ((Quantity<0, 8, 0>().StreamableName()), "Quantity<0,8,0,double>");
  const std::unique_ptr<TStreamableBase> base(new Dimensionless(1.0));
  EXPECT_EQ(base->StreamableName(), "Quantity<0,0,0,double>");

  // The streamer of a quantity reports version 1 and the class name.
  Pressure p;
  Pressure::Streamer s(&p);
  EXPECT_EQ(s.ClassVersion(), 1u);
  EXPECT_EQ(s.StreamableName(), "Quantity<1,-1,-2,double>");
  EXPECT_EQ(s.GetObject(), &p);
}

}  // namespace
