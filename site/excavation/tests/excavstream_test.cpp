// Stream records of the excavations: round trips, old versions, the plan
// dimensions that are not set, a derived streamer, damaged records.
#include <cmath>
#include <memory>

#include "excavation.h"
#include "sitetesting.h"

namespace {
using Length = Excavation::Length;
Length m(double v) { return Length(v); }
const Length none(HUGE_VAL);

// Reads one excavation through a base pointer and hands it to the caller. The result is null when
// the stream holds an object of another family; a damaged record throws out of here instead.
std::unique_ptr<Excavation> ReadOne(const std::string &bytes) {
  imemstream is(bytes);
  Excavation *e = nullptr;
  Excavation::readPtr(is, e);
  return std::unique_ptr<Excavation>(e);
}

// Writes through a pointer, not as a bare value, so that ReadOne can build the same concrete class
// again.
std::string WriteOne(const Excavation &e) {
  omemstream os;
  Excavation::writePtr(os, &e);
  return os.Buffer();
}

// The engineering-object part as a base object.
void ObjectPart(opstream &o) {
  // The base part starts with its own version word, followed by two strings.
  o.writeWord32(2);
  o << std::string("old") << std::string("");
}

// Writes the excavation part with plain doubles, in the order depth, plan length, plan breadth. It
// has no version word of its own: for a berm or a rising excavation the caller writes one first,
// while a horizontal excavation takes this part directly.
void RawExcavation(opstream &o, double depth, double length, double breadth) {
  ObjectPart(o);
  o.writeDouble(depth);
  o.writeDouble(length);
  o.writeDouble(breadth);
}

// The program's own excavations derive their streamer from the family's.
class PlannedCut : public Excavation {
 public:
  PlannedCut() : Excavation("cut", Length(3.0)) {}
  // Used by Build to make an object for Read to fill in.
  explicit PlannedCut(StreamableInit i) : Excavation(i) {}
  EngineeringObject *Clone() const override { return new PlannedCut(*this); }
  // The cast to a reference throws std::bad_cast for an object of another class.
  void Copy(const EngineeringObject &o) override { *this = dynamic_cast<const PlannedCut &>(o); }
  std::string Type() const override { return "Cut"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  // Outside the 0 to 3 of the four standard kinds.
  int TypeIndex() const override { return 9; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    return nullptr;
  }
  void DrawSymbol(TDC &, int) const override {}
  // Must be the name registered below, since it leads the reader to the right Build function.
  std::string StreamableName() const override { return "PlannedCut"; }
  // The one value this class adds to the record; it is written after the family part.
  int stage = 0;

  // Stores a version word for the family part, that part, then the stage. Write and Read must keep
  // the same order, as nothing in the record marks where one part ends.
  class Streamer : public Excavation::Streamer {
   public:
    // Keeps a second pointer to the same object under its own type, so that the stage can be
    // reached. The streamer does not own it.
    explicit Streamer(TStreamableBase *o) : Excavation::Streamer(o), cut_(dynamic_cast<PlannedCut *>(o)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      // The version of the family part, which is separate from this class's own version 1. Read
      // passes it on to the base streamer, so either can change without the other.
      os.writeWord32(2);
      Excavation::Streamer::Write(os);
      os.writeWord32(static_cast<uint32>(cut_->stage));
    }
    void *Read(ipstream &is, uint32) const override {
      // Streams that carry no versions have no such word. Reading one there would eat the first
      // bytes of the family part, so version 0 is assumed instead.
      uint32 base = is.CarriesVersions() ? is.readWord32() : 0;
      Excavation::Streamer(cut_).Read(is, base);
      cut_->stage = static_cast<int>(is.readWord32());
      return cut_;
    }

   private:
    PlannedCut *cut_;
  };
  static TStreamer *Build(TStreamableBase *o) {
    // With an object the streamer works on that one; with null it makes an empty one for reading.
    return new Streamer(o ? o : new PlannedCut(streamableInit));
  }
};
// Registered while the program's static objects are set up, before a test reads the class by name.
const TStreamableClass plannedCutReg("PlannedCut", &PlannedCut::Build);

}  // namespace

TEST(ExcavationStreamTest, EveryKindComesBackAsItWent) {
  std::vector<std::unique_ptr<Excavation>> all;
  // The four objects cover each mix of plan dimensions: length only, breadth only, and both, so an
  // unset one has to survive beside a set one.
  all.emplace_back(new HorizontalExcavation("h", m(3), m(20), none));
  all.emplace_back(new RisingExcavation("r", m(4), Angle(12), none, m(8)));
  all.emplace_back(new FallingExcavation("f", m(5), Angle(7), m(30), m(9)));
  all.emplace_back(new Berm("b", m(6), m(2), m(3), m(0.5), m(40), m(10)));
  for (const auto &e : all) {
    e->SetNotes("notes");
    auto back = ReadOne(WriteOne(*e));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->StreamableName(), e->StreamableName());
    EXPECT_EQ(back->Name(), e->Name());
    EXPECT_EQ(back->Notes(), "notes");
    EXPECT_EQ(back->Depth(), e->Depth());
    EXPECT_EQ(back->PlanLength(), e->PlanLength());
    EXPECT_EQ(back->PlanBreadth(), e->PlanBreadth());
    // Catches a slope that comes back with the wrong sign, since rising and falling excavations
    // differ in it.
    EXPECT_EQ(back->Beta(), e->Beta());
    if (auto *b = dynamic_cast<Berm *>(e.get())) {
      auto *bb = dynamic_cast<Berm *>(back.get());
      EXPECT_EQ(bb->Width(), b->Width());
      EXPECT_EQ(bb->Height(), b->Height());
      EXPECT_EQ(bb->Flat(), b->Flat());
    }
    // Each record is also handed over to be damaged. The reader frees what it got, because some
    // damage may still leave a readable object.
    ExpectDamageRefused(WriteOne(*e), [](ipstream &is) {
      Excavation *x = nullptr;
      Excavation::readPtr(is, x);
      delete x;
      // A damaged record can end early and still give an object. Bytes left over are made an error
      // so that this counts as refused too.
      if (!is.AtEnd()) is.Fail("trailing bytes");
    });
  }
  // An object of another family reads as none.
  Angle a(3);
  omemstream os;
  writePtr(os, &a);
  EXPECT_EQ(ReadOne(os.Buffer()), nullptr);
}

TEST(ExcavationStreamTest, OldVersionsAndUnsetPlanDimensions) {
  // Version 1, raw doubles: a breadth of 1e300 is not set, the length stays.
  auto v1 = ReadOne(StreamWithPointer("HorizontalExcavation", 1, RecordBody([](opstream &o) {
                                        RawExcavation(o, 2.5, 20, 1e300);
                                      })));
  ASSERT_NE(v1, nullptr);
  EXPECT_EQ(v1->Depth().Value(), 2.5);
  EXPECT_TRUE(v1->HasPlanLength());
  EXPECT_EQ(v1->PlanLength().Value(), 20);
  EXPECT_FALSE(v1->HasPlanBreadth());
  // The huge number itself is not kept: it comes back as infinity, the one value for a dimension
  // that is not set.
  EXPECT_EQ(v1->PlanBreadth().Value(), HUGE_VAL);

  // Saved with only a plan length: read back with it.
  auto onlyLength = ReadOne(WriteOne(HorizontalExcavation("h", m(3), m(25), none)));
  EXPECT_TRUE(onlyLength->HasPlanLength());
  EXPECT_FALSE(onlyLength->HasPlanBreadth());

  // A berm of version 1: raw doubles after the excavation part.
  auto berm = ReadOne(StreamWithPointer("Berm", 1, RecordBody([](opstream &o) {
                                          // The version of the excavation part inside the berm's
                                          // record. The berm's own version is the one given to
                                          // StreamWithPointer.
                                          o.writeWord32(1);
                                          RawExcavation(o, 4, HUGE_VAL, HUGE_VAL);
                                          // Width, height and flat, in that order. The flat may be
                                          // 0, unlike the other two.
                                          o.writeDouble(1);
                                          o.writeDouble(1);
                                          o.writeDouble(0);
                                        })));
  auto *b = dynamic_cast<Berm *>(berm.get());
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->Width().Value(), 1);
  EXPECT_EQ(b->Height().Value(), 1);
  EXPECT_EQ(b->Flat().Value(), 0);
  EXPECT_TRUE(b->IsValid());

  // Numbers that are not finite, but for an unset plan dimension.
  const struct {
    double depth, length, breadth;
    const char *field;
  } bad[] = {{std::nan(""), 10, 10, "Excavation: depth"},
             {HUGE_VAL, 10, 10, "Excavation: depth"},
             {3, std::nan(""), 10, "Excavation: plan length"},
             {3, 10, -HUGE_VAL, "Excavation: plan breadth"}};
  for (const auto &c : bad) {
    try {
      ReadOne(StreamWithPointer("HorizontalExcavation", 1,
                                RecordBody([&](opstream &o) { RawExcavation(o, c.depth, c.length, c.breadth); })));
      // Reached only if the record was read without an error.
      ADD_FAILURE() << c.field;
    } catch (const TXStreamError &e) {
      // The message has to name the field, so an error raised for some other reason does not pass.
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
  EXPECT_THROW(ReadOne(StreamWithPointer("Berm", 1, RecordBody([](opstream &o) {
                                           o.writeWord32(1);
                                           RawExcavation(o, 4, HUGE_VAL, HUGE_VAL);
                                           o.writeDouble(std::nan(""));
                                           o.writeDouble(1);
                                           o.writeDouble(0);
                                         }))),
               TXStreamError);
}

// Values the setters refuse are the stream error naming the field: a
// depth outside 0.5 m to 50 m (a negative one among them), a plan length
// or breadth of 0 or less, a slope outside 0 to 60 degrees, a berm whose
// crest, width or flat the berm's own setter refuses.
TEST(ExcavationStreamTest, ValuesTheSettersRefuseAreStreamErrors) {
  // Each row breaks one rule and keeps the other values valid. 0.49 and 50.01 lie just outside the
  // range, whose bounds themselves are read back below.
  const struct {
    double depth, length, breadth;
    const char *field;
  } plain[] = {{-2.5, 10, 10, "Excavation: depth"},   {0.49, 10, 10, "Excavation: depth"},
               {50.01, 10, 10, "Excavation: depth"},  {3, 0, 10, "Excavation: plan length"},
               {3, -1, HUGE_VAL, "Excavation: plan length"}, {3, 10, 0, "Excavation: plan breadth"}};
  for (const auto &c : plain) {
    SCOPED_TRACE(c.field);
    const std::string bytes = StreamWithPointer("HorizontalExcavation", 1, RecordBody([&](opstream &o) {
                                                  RawExcavation(o, c.depth, c.length, c.breadth);
                                                }));
    // Yields the message of the stream error, which must name the field and not merely be thrown.
    const std::string text = ThrownText<TXStreamError>([&] { ReadOne(bytes); });
    EXPECT_NE(text.find(c.field), std::string::npos) << text;
  }
  // The bounds are read.
  for (double d : {0.5, 50.0}) EXPECT_EQ(ReadOne(WriteOne(HorizontalExcavation("h", m(d))))->Depth().Value(), d);

  // 0 is refused and so is a negative angle: the direction comes from the kind, not from the sign.
  // 60.5 lies just above the upper bound.
  for (double slope : {0.0, -5.0, 60.5}) {
    SCOPED_TRACE(slope);
    const std::string bytes = StreamWithPointer("RisingExcavation", 1, RecordBody([&](opstream &o) {
                                                  // The excavation part is versioned here as in a
                                                  // berm, and the angle follows it.
                                                  o.writeWord32(1);
                                                  RawExcavation(o, 4, HUGE_VAL, HUGE_VAL);
                                                  ::writeRef(o, Angle(slope));
                                                }));
    EXPECT_NE(ThrownText<TXStreamError>([&] { ReadOne(bytes); }).find("slope"), std::string::npos);
  }
  // An infinite breadth keeps the breadth rule out of the first four rows. The height of 4.5 is
  // above the depth of 4. In the last row width plus flat is 2 + 0.5 = 2.5, and a breadth of
  // exactly 2.5 does not clear it.
  const struct {
    double depth, breadth, width, height, flat;
    const char *field;
  } berms[] = {{4, HUGE_VAL, 0, 1, 0, "Berm: width"},
               {4, HUGE_VAL, 2, 0, 0, "Berm: height"},
               {4, HUGE_VAL, 2, 4.5, 0, "Berm: height"},
               {4, HUGE_VAL, 2, 1, -0.5, "Berm: flat"},
               {4, 2.5, 2, 1, 0.5, "Berm: plan breadth"}};
  for (const auto &c : berms) {
    SCOPED_TRACE(c.field);
    const std::string bytes = StreamWithPointer("Berm", 1, RecordBody([&](opstream &o) {
                                                  o.writeWord32(1);
                                                  // The breadth is read before the width and flat it
                                                  // must exceed, so the last row can be refused only
                                                  // once those are known, and its error names the
                                                  // berm.
                                                  RawExcavation(o, c.depth, HUGE_VAL, c.breadth);
                                                  o.writeDouble(c.width);
                                                  o.writeDouble(c.height);
                                                  o.writeDouble(c.flat);
                                                }));
    const std::string text = ThrownText<TXStreamError>([&] { ReadOne(bytes); });
    EXPECT_NE(text.find(c.field), std::string::npos) << text;
  }
}

TEST(ExcavationStreamTest, ADerivedStreamerWritesTheFamilyPartFirst) {
  PlannedCut cut;
  // Not the initial 0, so a stage that was never read would show.
  cut.stage = 4;
  // Sets just the length, so that the family part carries one set and one unset dimension through
  // the derived streamer.
  cut.PlanLength(m(12));
  auto back = ReadOne(WriteOne(cut));
  auto *c = dynamic_cast<PlannedCut *>(back.get());
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->stage, 4);
  EXPECT_EQ(c->Depth().Value(), 3);
  EXPECT_EQ(c->PlanLength().Value(), 12);
  EXPECT_FALSE(c->HasPlanBreadth());
}
