// The records of a calculation point: each of its 33 values in its own
// place, read back, cut and damaged.
#include <memory>
#include <string>
#include <vector>

#include "analysistest.h"

namespace {

// The bytes of an object record written in place (no pointer tag).
std::string InPlace(const std::string &cls, const std::string &body) {
  return BodyBytes([&](opstream &o) {
    o.writeString(cls);
    o.writeWord32(1);
    o.writeWord32(static_cast<uint32>(body.size()));
    o.writeBytes(body.data(), body.size());
  });
}

template <class Q>
std::string QuantityBytes(double v) {
  return BodyBytes([&](opstream &o) {
    const Q q(v);
    Q::writeRef(o, q);
  });
}

std::string WholeStream(const std::string &bytes) {
  omemstream o;
  o.writeBytes(bytes.data(), bytes.size());
  return o.Buffer();
}

// The record of the documented layout, value n (1..33) in the n-th place:
// depth 1; per side K, Kc, strength, then vertEffectiveStress,
// vertSurchargePressure, poreWaterPressure, horzEffectiveStress,
// horzSurchargePressure, soilPressure, groundwaterPressure,
// surchargePressure, waterPressure, earthPressure; then the crack water,
// minimum active, bending moment, shear force, design moment, design shear.
std::string NumberedRecord() {
  std::string body = QuantityBytes<Length>(1);
  double n = 2;
  for (int side = 0; side < 2; ++side) {
    std::string coeffs = QuantityBytes<Ratio>(n) + QuantityBytes<Ratio>(n + 1) + QuantityBytes<Pressure>(n + 2);
    n += 3;
    std::string pressures;
    for (int i = 0; i < 10; ++i) pressures += QuantityBytes<Pressure>(n++);
    body += InPlace("Coeffs", coeffs) + InPlace("Pressures", pressures);
  }
  body += QuantityBytes<Pressure>(n) + QuantityBytes<Pressure>(n + 1) + QuantityBytes<MomentPerM>(n + 2) +
          QuantityBytes<Force>(n + 3) + QuantityBytes<MomentPerM>(n + 4) + QuantityBytes<Force>(n + 5);
  return WholeStream(std::string(1, '\1') + InPlace("SubHorizon", body));
}

std::unique_ptr<SubHorizon> Read(const std::string &bytes) {
  imemstream in(bytes);
  SubHorizon *s = nullptr;
  SubHorizon::readPtr(in, s);
  return std::unique_ptr<SubHorizon>(s);
}

// The 33 values in record order.
std::vector<double> RecordOrder(const SubHorizon &s) {
  std::vector<double> v{s.Depth().Value()};
  for (int i = 0; i < 2; ++i) {
    for (double x : {s.K(i).Value(), s.Kc(i).Value(), s.Strength(i).Value(), s.VertEffectiveStress(i).Value(),
                     s.VertSurchargePressure(i).Value(), s.PoreWaterPressure(i).Value(),
                     s.HorzEffectiveStress(i).Value(), s.HorzSurchargePressure(i).Value(), s.SoilPressure(i).Value(),
                     s.GroundwaterPressure(i).Value(), s.SurchargePressure(i).Value(), s.WaterPressure(i).Value(),
                     s.EarthPressure(i).Value()})
      v.push_back(x);
  }
  for (double x : {s.TensionCrackWaterPressure().Value(), s.MinActivePressure().Value(), s.BendingMoment().Value(),
                   s.ShearForce().Value(), s.DesignBendingMoment().Value(), s.DesignShearForce().Value()})
    v.push_back(x);
  return v;
}

}  // namespace

TEST(SubHorizonStream, EveryValueIsReadIntoItsOwnPlaceAndWrittenBackTheSame) {
  const std::string numbered = NumberedRecord();
  std::unique_ptr<SubHorizon> s = Read(numbered);
  ASSERT_TRUE(s);
  const std::vector<double> values = RecordOrder(*s);
  ASSERT_EQ(values.size(), 33u);
  for (std::size_t i = 0; i < values.size(); ++i) EXPECT_EQ(values[i], double(i + 1)) << "value " << i + 1;
  // The writer puts each value back where the reader found it.
  omemstream o;
  SubHorizon::writePtr(o, s.get());
  EXPECT_EQ(o.Buffer(), numbered);
  // A copy holds the same 33 values.
  SubHorizon copy(*s);
  EXPECT_EQ(RecordOrder(copy), values);
}

TEST(SubHorizonStream, DamagedAndCutRecordsAreRefused) {
  const std::string good = NumberedRecord();
  ExpectHostileStreamsRefused(good, [](const std::string &bytes) { Read(bytes); });
  // A depth that is not a number.
  std::string nan = good;
  const std::string one = QuantityBytes<Length>(1);
  const std::string bad = QuantityBytes<Length>(std::nan(""));
  nan.replace(nan.find(one), one.size(), bad);
  EXPECT_THROW(Read(nan), TXStreamError);
}

TEST(SubHorizonStream, CoeffsAndPressuresRecordsStandAlone) {
  Coeffs c;
  c.K = Ratio(0.25);
  c.Kc = Ratio(-2.5);
  c.strength = kPa(30);
  omemstream o;
  Coeffs::writePtr(o, &c);
  Pressures p;
  p.earthPressure = kPa(12);
  p.vertEffectiveStress = kPa(7);
  Pressures::writePtr(o, &p);
  const std::string bytes = o.Buffer();
  auto read = [](const std::string &b) {
    imemstream in(b);
    Coeffs *rc = nullptr;
    Coeffs::readPtr(in, rc);
    std::unique_ptr<Coeffs> ownC(rc);
    Pressures *rp = nullptr;
    Pressures::readPtr(in, rp);
    std::unique_ptr<Pressures> ownP(rp);
    return std::make_pair(std::move(ownC), std::move(ownP));
  };
  auto [rc, rp] = read(bytes);
  ASSERT_TRUE(rc && rp);
  EXPECT_EQ(rc->K.Value(), 0.25);
  EXPECT_EQ(rc->Kc.Value(), -2.5);
  EXPECT_EQ(rc->strength.Value(), 30e3);
  EXPECT_EQ(rp->earthPressure.Value(), 12e3);
  EXPECT_EQ(rp->vertEffectiveStress.Value(), 7e3);
  EXPECT_EQ(rp->waterPressure.Value(), 0);
  ExpectHostileStreamsRefused(bytes, [&](const std::string &b) { read(b); });
}
