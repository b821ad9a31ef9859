// Stream records of the ground surfaces, old versions and damaged records.
#include <cmath>
#include <memory>

#include "ground.h"
#include "sitetesting.h"

namespace {
using Length = Ground::Length;
Length m(double v) { return Length(v); }

// Reads one pointer record and hands the object to the caller. The result is null when the record
// holds an object that is no ground.
std::unique_ptr<Ground> ReadOne(const std::string &bytes) {
  imemstream is(bytes);
  Ground *g = nullptr;
  Ground::readPtr(is, g);
  return std::unique_ptr<Ground>(g);
}

std::string WriteOne(const Ground &g) {
  omemstream os;
  Ground::writePtr(os, &g);
  return os.Buffer();
}

// Builds a stepped record of an old class version by hand: the versions of the two base parts, the
// name, empty notes, then height, width and flat as bare doubles. Writing the bytes directly also
// allows numbers that no setter has checked.
std::string OldStepped(uint32 version, double h, double w, double f) {
  return StreamWithPointer("SteppedGround", version, RecordBody([&](opstream &o) {
                             o.writeWord32(1);  // ground
                             o.writeWord32(2);  // engineering object
                             o << std::string("old") << std::string("");
                             o.writeDouble(h);
                             o.writeDouble(w);
                             o.writeDouble(f);
                           }));
}
}  // namespace

TEST(GroundStreamTest, EveryKindComesBackAsItWent) {
  std::vector<std::unique_ptr<Ground>> all;
  all.emplace_back(new HorizontalGround("h"));
  all.emplace_back(new RisingGround("r", Angle(12)));
  all.emplace_back(new FallingGround("f", Angle(7)));
  all.emplace_back(new SteppedGround("s", m(1.5), m(2), m(0.5)));
  for (const auto &g : all) {
    g->SetNotes("notes");
    auto back = ReadOne(WriteOne(*g));
    ASSERT_NE(back, nullptr);
    // The streamable name shows that the concrete kind came back; Beta carries the sign of the
    // slope and so tells rising from falling.
    EXPECT_EQ(back->StreamableName(), g->StreamableName());
    EXPECT_EQ(back->Name(), g->Name());
    EXPECT_EQ(back->Notes(), "notes");
    EXPECT_EQ(back->Beta(), g->Beta());
    if (auto *s = dynamic_cast<SteppedGround *>(g.get())) {
      auto *sb = dynamic_cast<SteppedGround *>(back.get());
      EXPECT_EQ(sb->Height(), s->Height());
      EXPECT_EQ(sb->Width(), s->Width());
      EXPECT_EQ(sb->Flat(), s->Flat());
    }
    ExpectDamageRefused(WriteOne(*g), [](ipstream &is) {
      Ground *x = nullptr;
      Ground::readPtr(is, x);
      delete x;
      // A damaged record may still read as a shorter valid one. Bytes left over are therefore
      // turned into a stream error and count as refused.
      if (!is.AtEnd()) is.Fail("trailing bytes");
    });
  }
  // A valid record of a class that is no ground gives a null pointer and no exception.
  Angle a(3);
  omemstream os;
  writePtr(os, &a);
  EXPECT_EQ(ReadOne(os.Buffer()), nullptr);
}

TEST(GroundStreamTest, OldSteppedRecordsAndImpossibleNumbers) {
  auto v1 = ReadOne(OldStepped(1, 1, 2, 0.5));
  auto *s = dynamic_cast<SteppedGround *>(v1.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Height().Value(), 1);
  EXPECT_EQ(s->Width().Value(), 2);
  EXPECT_EQ(s->Flat().Value(), 0.5);
  EXPECT_EQ(s->Name(), "old");
  // Version 0 is read with the same layout as version 1.
  EXPECT_NE(ReadOne(OldStepped(0, 1, 1, 0)), nullptr);
  // Each row has one impossible number and the field that the error must name. A width of 0 also
  // leaves no room for a height, yet the message has to blame the width.
  const struct {
    double h, w, f;
    const char *field;
  } bad[] = {{1, 0, 0, "SteppedGround: width"},       {1, -1, 0, "SteppedGround: width"},
             {std::nan(""), 1, 0, "SteppedGround: height"}, {1, HUGE_VAL, 0, "SteppedGround: width"},
             {1, 1, -HUGE_VAL, "SteppedGround: flat"},  {0, 1, 0, "SteppedGround: height"},
             {-1, 1, 0, "SteppedGround: height"},           {1, 1, -0.5, "SteppedGround: flat"},
             // A rise steeper than 60 degrees: 2 m over 1 m is 63.4 degrees.
             {2, 1, 0, "SteppedGround: height"}};
  for (const auto &b : bad) {
    try {
      ReadOne(OldStepped(1, b.h, b.w, b.f));
      // Reached when the record was read without an error. The failure is noted and the loop goes
      // on, so the remaining rows are still tried.
      ADD_FAILURE() << b.field;
    } catch (const TXStreamError &e) {
      EXPECT_NE(std::string(e.what()).find(b.field), std::string::npos) << e.what();
    }
  }
  // Sloping records whose slope is not a number or lies outside the
  // setter's 0 (excluded) to 60 degrees; 60 itself is taken.
  auto sloping = [](const char *cls, const Angle &slope) {
    return StreamWithPointer(cls, 1, RecordBody([&](opstream &o) {
                               o.writeWord32(1);
                               o.writeWord32(2);
                               o << std::string("r") << std::string("");
                               writeRef(o, slope);
                             }));
  };
  for (const char *cls : {"RisingGround", "FallingGround"}) {
    SCOPED_TRACE(cls);
    // NaN is neither above nor below a limit, since its comparisons are false, so it is tried as
    // well as values on both sides of the range.
    for (const Angle &slope : {Angle::FromRadians(std::nan("")), Angle(0.0), Angle(-10.0), Angle(60.5), Angle(-1e81)}) {
      try {
        ReadOne(sloping(cls, slope));
        ADD_FAILURE() << slope.Degrees() << " degrees read";
      } catch (const TXStreamError &e) {
        EXPECT_NE(std::string(e.what()).find("SlopingGround: slope"), std::string::npos) << e.what();
      }
    }
    auto steepest = ReadOne(sloping(cls, Angle(60.0)));
    ASSERT_NE(steepest, nullptr);
    // The upper limit has to come back as exactly 60 degrees after its way through the stream.
    EXPECT_EQ(dynamic_cast<SlopingGround &>(*steepest).Slope().Degrees(), 60.0);
  }
}
