// Coefficient records that reach the stream layer's own checks: a record of
// another class where an angle is expected, and a stream written without
// class versions.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "coefftest.h"
#include "atrestcoeffs.h"
#include "coefftables.h"
#include "limitingcoeffs.h"
#include "objstrm.h"

namespace {

std::string Fixture(const std::string &name) {
  const auto path = std::filesystem::path(BASTRA_TEST_DIR) / "data" / name;
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<LimitingCoeffs> ReadCoeffs(const std::string &bytes) {
  imemstream is(bytes);
  LimitingCoeffs *c = nullptr;
  readPtr(is, c);
  return std::unique_ptr<LimitingCoeffs>(c);
}

// Coulomb's active coefficient, horizontal component for a vertical wall
// back (Craig, Soil Mechanics): cos^2 phi / (1 + sqrt(sin(phi + delta)
// sin(phi - beta) / (cos delta cos beta)))^2.
double TextbookCoulombKa(double phi, double delta, double beta) {
  const double r = std::sqrt(std::sin(phi + delta) * std::sin(phi - beta) / (std::cos(delta) * std::cos(beta)));
  return std::cos(phi) * std::cos(phi) / ((1 + r) * (1 + r));
}

}  // namespace

// A "QVNDib" record where the method's friction angle is read in place.
TEST(CoeffBadInput, BitmapRecordInPlaceOfAnAngleIsTheStreamError) {
  const std::string text =
      ThrownText<TXStreamError>([] { ReadCoeffs(Fixture("stream-crash-dib-in-coulomb.bstr")); });
  EXPECT_NE(text.find("record of class QVNDib cannot be read into an object of class Angle"),
            std::string::npos)
      << text;
}

// A Coulomb record of a stream without class versions is in the current
// form: φ′ 30°, δ 20°, β 10°, c′ 5 kPa, adhesion 2 kPa.
TEST(CoeffBadInput, StreamWithoutVersionsReadsBackAsWritten) {
  auto c = ReadCoeffs(Fixture("stream-noversions-coulomb-unreadable.bstr"));
  ASSERT_NE(c, nullptr);
  EXPECT_NE(dynamic_cast<Coulomb *>(c.get()), nullptr);
  EXPECT_NEAR(c->Friction().Degrees(), 30, 1e-12);
  EXPECT_NEAR(c->WallFriction().Degrees(), 20, 1e-12);
  EXPECT_NEAR(c->Slope().Degrees(), 10, 1e-12);
  EXPECT_DOUBLE_EQ(c->Cohesion().Value(), 5000);
  EXPECT_DOUBLE_EQ(c->Adhesion().Value(), 2000);
  EXPECT_NEAR(c->Ka().Value(), TextbookCoulombKa(Deg(30), Deg(20), Deg(10)), 1e-9);

  // And what this program writes without versions reads back the same.
  omemstream os(false);
  writePtr(os, c.get());
  auto again = ReadCoeffs(os.Buffer());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Friction().Degrees(), c->Friction().Degrees());
  EXPECT_EQ(again->Cohesion().Value(), 5000);
  EXPECT_NEAR(again->Ka().Value(), c->Ka().Value(), 1e-12);
}

// Every coefficient and at-rest class: written without class versions, read
// back, and written again, the record is the same byte for byte.
TEST(CoeffBadInput, EveryClassWithoutVersionsReadsBackAsWritten) {
  std::vector<std::unique_ptr<TStreamableBase>> objects;
  objects.emplace_back(new Coulomb);
  objects.emplace_back(new Rankine);
  objects.emplace_back(new CustomCoeffs);
  objects.emplace_back(new Packshaw);
  objects.emplace_back(new CaquotKerisel);
  objects.emplace_back(new KeriselAbsi);
  objects.emplace_back(new Jaky);
  objects.emplace_back(new Meyerhof);
  objects.emplace_back(new CustomK0(AtRestCoeffs::Ratio(0.6)));
  for (const auto &obj : objects) {
    omemstream os(false);
    os.writeObjectPointer(obj.get());
    imemstream is(os.Buffer());
    TStreamableBase *p = nullptr;
    ASSERT_NO_THROW(is.readObjectPointer(p)) << obj->StreamableName();
    std::unique_ptr<TStreamableBase> back(p);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->StreamableName(), obj->StreamableName());
    omemstream again(false);
    again.writeObjectPointer(back.get());
    EXPECT_EQ(again.Buffer(), os.Buffer()) << obj->StreamableName();
  }
}
