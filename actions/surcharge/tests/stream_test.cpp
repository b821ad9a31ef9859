// Stream records of the surcharges and their methods: every kind written
// and read back, the records of older versions written by hand, and
// hostile records (truncated, damaged byte by byte, a method shared or
// missing, numbers no formula can use).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "record_checks.h"
#include "surchtest.h"
#include "test_objects.h"

namespace {

class IntervalGuard {
 public:
  IntervalGuard() : saved_(FiniteSurcharge::interval) {}
  ~IntervalGuard() { FiniteSurcharge::interval = saved_; }

 private:
  Length saved_;
};

std::unique_ptr<Surcharge> ReadOne(const std::string &bytes) {
  imemstream in(bytes);
  Surcharge *s = nullptr;
  Surcharge::readPtr(in, s);
  return std::unique_ptr<Surcharge>(s);
}

std::string WriteOne(const Surcharge *s) {
  omemstream out;
  Surcharge::writePtr(out, s);
  return out.Buffer();
}

// One surcharge of each kind with fields unlike the defaults.
std::vector<std::unique_ptr<Surcharge>> AllKinds() {
  std::vector<std::unique_ptr<Surcharge>> v;
  auto u = std::make_unique<UniformSurcharge>("U", UniformSurcharge::ThreeStoreyBuilding, Length(1.25),
                                              Action::Permanent, Action::Favourable);
  u->SetNotes("a note");
  v.push_back(std::move(u));
  v.push_back(ParaStrip(11000, 1.5, 2.5, new Krey, 0.5, 1.5));
  v.push_back(PerpStrip(12000, 0.5, 3.5, new Boussinesq, 0.75, 1.25));
  v.push_back(Area(13000, 2.5, 1.5, 3.5, 4.5, new WedgeMethod, 1, 1.75));
  v.push_back(ParaLine(14000, 3.5, new Terzaghi, 1.5, 1.1));
  v.push_back(PerpLine(15000, 4.5, nullptr, 2, 1.9));
  v.push_back(Point(16000, 5.5, 6.5, new Terzaghi, 2.5, 1.3));
  return v;
}

// Whether two surcharges hold the same values (and methods of one class,
// never the same object).
void ExpectSame(const Surcharge &a, const Surcharge &b) {
  ASSERT_EQ(typeid(a), typeid(b));
  EXPECT_EQ(a.Name(), b.Name());
  EXPECT_EQ(a.Notes(), b.Notes());
  EXPECT_EQ(a.GetDuration(), b.GetDuration());
  EXPECT_EQ(a.GetEffect(), b.GetEffect());
  EXPECT_EQ(a.Depth().Value(), b.Depth().Value());
  EXPECT_EQ(a.MagnitudeValue(), b.MagnitudeValue());
  std::ostringstream pa, pb;
  a.PrintProperties(pa, OutputParams());
  b.PrintProperties(pb, OutputParams());
  EXPECT_EQ(pa.str(), pb.str());
  if (auto *fa = dynamic_cast<const FiniteSurcharge *>(&a)) {
    auto &fb = dynamic_cast<const FiniteSurcharge &>(b);
    EXPECT_EQ(fa->Reflection().Value(), fb.Reflection().Value());
    ASSERT_NE(fb.Method(), nullptr);
    EXPECT_EQ(typeid(*fa->Method()), typeid(*fb.Method()));
    EXPECT_NE(fa->Method(), fb.Method());
  }
  for (double d : {0.5, 2.0, 4.0}) {
    EXPECT_EQ(Vert(a, d, 0.4, 0.3, 5), Vert(b, d, 0.4, 0.3, 5)) << a.Type();
    EXPECT_EQ(Horz(a, d, 0.4, 0.3, 5), Horz(b, d, 0.4, 0.3, 5)) << a.Type();
  }
}

// ---- old records, written by hand

// An action part of version 1 (the engineering-object part of version 1:
// the name only; the magnitude in thousands of base units).
void OldActionPart(opstream &o, const std::string &name, double magnitude) {
  o.writeWord32(1);  // the action's version
  o.writeWord32(1);  // the engineering object's version
  o << name << magnitude << static_cast<int32>(Action::Permanent) << static_cast<int32>(Action::Favourable);
}

// A surcharge part of version 1 led by its version word.
void OldSurchargePart(opstream &o, const std::string &name, double magnitude, double depth) {
  o.writeWord32(1);
  OldActionPart(o, name, magnitude);
  o << depth;
}

// A finite part of the version given, led by its version word.
void OldFinitePart(opstream &o, uint32 version, const std::string &name, double magnitude, double depth,
                   const SurchargeMethod *method, double reflection, double interval) {
  o.writeWord32(version);
  OldSurchargePart(o, name, magnitude, depth);
  SurchargeMethod::writePtr(o, method);
  if (version == 2) o << reflection;
  o << interval;
}

std::string OldLineBody(uint32 finiteVersion, double magnitude, double offset, double interval = 0.2) {
  Krey krey;
  return RecordBody([&](opstream &o) {
    OldFinitePart(o, finiteVersion, "old line", magnitude, 1.5, &krey, 1.5, interval);
    o << offset;
  });
}

}  // namespace

TEST(SurchargeStreamTest, EveryKindRoundTrips) {
  IntervalGuard guard;
  FiniteSurcharge::Interval(Length(0.125));
  for (auto &s : AllKinds()) {
    const std::string bytes = WriteOne(s.get());
    FiniteSurcharge::Interval(Length(0.5));
    auto back = ReadOne(bytes);
    ASSERT_NE(back, nullptr) << s->Type();
    ExpectSame(*s, *back);
    if (dynamic_cast<FiniteSurcharge *>(s.get())) EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.125);
    FiniteSurcharge::Interval(Length(0.125));
  }
  // Through the typed readers too; a record of another kind is refused.
  auto line = ParaLine(1000, 2);
  omemstream out;
  ParaLineSurcharge::writeRef(out, *line);
  Surcharge::writePtr(out, line.get());
  imemstream in(out.Buffer());
  ParaLineSurcharge into(streamableInit);
  ParaLineSurcharge::readRef(in, into);
  EXPECT_EQ(into.Offset().Value(), 2.0);
  PointSurcharge *wrong = nullptr;
  EXPECT_THROW(PointSurcharge::readPtr(in, wrong), TXStreamError);
}

TEST(SurchargeStreamTest, MethodsRoundTripAsTheirClass) {
  std::unique_ptr<SurchargeMethod> methods[] = {std::make_unique<Boussinesq>(), std::make_unique<HybridElastic>(),
                                                std::make_unique<Terzaghi>(), std::make_unique<WedgeMethod>(),
                                                std::make_unique<Krey>()};
  omemstream out;
  for (auto &m : methods) SurchargeMethod::writePtr(out, m.get());
  imemstream in(out.Buffer());
  for (auto &m : methods) {
    SurchargeMethod *back = nullptr;
    SurchargeMethod::readPtr(in, back);
    std::unique_ptr<SurchargeMethod> own(back);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(typeid(*back), typeid(*m));
  }
  EXPECT_TRUE(in.AtEnd());
}

// A Boussinesq record of version 1 carries one more 8-byte value, read and
// dropped; the stream goes on after it.
TEST(SurchargeStreamTest, BoussinesqVersionOne) {
  const std::string v1 = Record("Boussinesq", 1, RecordBody([](opstream &o) {
                                  o.writeWord32(1);  // the base part's version; its record is empty
                                  o << 0.75;
                                }));
  const std::string v2 = Record("HybridElastic", 2, RecordBody([](opstream &o) { o.writeWord32(1); }));
  omemstream o;
  o.writeByte(1);
  o.writeBytes(v1.data(), v1.size());
  o.writeByte(1);
  o.writeBytes(v2.data(), v2.size());
  o << 42.0;
  imemstream in(o.Buffer());
  SurchargeMethod *a = nullptr, *b = nullptr;
  SurchargeMethod::readPtr(in, a);
  std::unique_ptr<SurchargeMethod> ownA(a);
  SurchargeMethod::readPtr(in, b);
  std::unique_ptr<SurchargeMethod> ownB(b);
  EXPECT_EQ(typeid(*a), typeid(Boussinesq));
  EXPECT_EQ(typeid(*b), typeid(HybridElastic));
  double tail = 0;
  in >> tail;
  EXPECT_EQ(tail, 42.0);
}

// Finite parts of versions 1 and 2 in line records of version 2: the line
// force is the old action magnitude, the offset a bare double; version 1
// has no reflection (it becomes 2).
TEST(SurchargeStreamTest, OldFiniteAndLineRecords) {
  IntervalGuard guard;
  for (uint32 finite : {1u, 2u}) {
    auto s = ReadOne(StreamWithPointer(Record("ParaLineSurcharge", 2, OldLineBody(finite, 12.5, 3.25, 0.2))));
    auto *line = dynamic_cast<ParaLineSurcharge *>(s.get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Name(), "old line");
    EXPECT_EQ(line->Notes(), "");
    EXPECT_EQ(line->GetDuration(), Action::Permanent);
    EXPECT_EQ(line->Magnitude().Value(), 12500);
    EXPECT_EQ(line->Depth().Value(), 1.5);
    EXPECT_EQ(line->Offset().Value(), 3.25);
    EXPECT_EQ(line->Reflection().Value(), finite == 1 ? 2.0 : 1.5);
    EXPECT_EQ(line->Method()->Type(), "Krey");
    EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.2);
  }
  // The interval of the last finite surcharge read stands; one no analysis
  // could step by leaves the interval as it was.
  ReadOne(StreamWithPointer(Record("PerpLineSurcharge", 2, OldLineBody(2, 1, 1, 0.4))));
  EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.4);
  for (double bad : {0.0, -0.25, std::nan("")}) {
    ReadOne(StreamWithPointer(Record("PerpLineSurcharge", 2, OldLineBody(2, 1, 1, bad))));
    EXPECT_EQ(FiniteSurcharge::Interval().Value(), 0.4);
  }
}

// A strip of version 1 is a line record with a width after it.
TEST(SurchargeStreamTest, OldStripRecord) {
  IntervalGuard guard;
  const std::string body = RecordBody([](opstream &o) {
    o.writeWord32(2);  // the line part's version
    const std::string line = OldLineBody(2, 7, 1.75);
    o.writeBytes(line.data(), line.size());
    o << 2.5;  // the width
  });
  auto s = ReadOne(StreamWithPointer(Record("ParaStripSurcharge", 1, body)));
  auto *strip = dynamic_cast<ParaStripSurcharge *>(s.get());
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(strip->Name(), "old line");
  EXPECT_EQ(strip->Depth().Value(), 1.5);
  EXPECT_EQ(strip->Method()->Type(), "Krey");
  EXPECT_EQ(strip->Reflection().Value(), 1.5);
  EXPECT_EQ(strip->Offset().Value(), 1.75);
  EXPECT_EQ(strip->Magnitude().Value(), 7000);
  EXPECT_EQ(strip->Width().Value(), 2.5);

  // A line part of the current version in it is read into the strip too;
  // its line force is dropped.
  auto line = ParaLine(3000, 4.5, new Terzaghi, 2.5);
  const std::string current = RecordBody([&](opstream &o) {
    WriteBaseObject<LineSurcharge>(line.get(), o);
    o << 1.5;
  });
  auto s2 = ReadOne(StreamWithPointer(Record("PerpStripSurcharge", 1, current)));
  auto *strip2 = dynamic_cast<PerpStripSurcharge *>(s2.get());
  ASSERT_NE(strip2, nullptr);
  EXPECT_EQ(strip2->Offset().Value(), 4.5);
  EXPECT_EQ(strip2->Depth().Value(), 2.5);
  EXPECT_EQ(strip2->Method()->Type(), "Terzaghi");
  EXPECT_EQ(strip2->Width().Value(), 1.5);
}

// Points and areas of version 1: the area begins with a whole point part.
TEST(SurchargeStreamTest, OldPointAndAreaRecords) {
  IntervalGuard guard;
  WedgeMethod wedge;
  auto pointBody = [&] {
    return RecordBody([&](opstream &o) {
      OldFinitePart(o, 2, "old point", 90, 0.5, &wedge, 1.25, 0.3);
      o << 2.0 << 3.0;  // offset, offset along
    });
  };
  auto p = ReadOne(StreamWithPointer(Record("PointSurcharge", 1, pointBody())));
  auto *point = dynamic_cast<PointSurcharge *>(p.get());
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(point->Magnitude().Value(), 90000);
  EXPECT_EQ(point->Offset().Value(), 2);
  EXPECT_EQ(point->OffsetAlong().Value(), 3);

  const std::string areaBody = RecordBody([&](opstream &o) {
    o.writeWord32(1);  // the point part's version
    const std::string b = pointBody();
    o.writeBytes(b.data(), b.size());
    o << 4.0 << 5.0;  // width, width along
  });
  auto a = ReadOne(StreamWithPointer(Record("AreaSurcharge", 1, areaBody)));
  auto *area = dynamic_cast<AreaSurcharge *>(a.get());
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->Name(), "old point");
  EXPECT_EQ(area->Depth().Value(), 0.5);
  EXPECT_EQ(area->Method()->Type(), "Wedge");
  EXPECT_EQ(area->Reflection().Value(), 1.25);
  EXPECT_EQ(area->Offset().Value(), 2);
  EXPECT_EQ(area->OffsetAlong().Value(), 3);
  EXPECT_EQ(area->Magnitude().Value(), 90000);
  EXPECT_EQ(area->Width().Value(), 4);
  EXPECT_EQ(area->WidthAlong().Value(), 5);
}

TEST(SurchargeStreamTest, OldUniformRecord) {
  const std::string body = RecordBody([](opstream &o) {
    OldSurchargePart(o, "old uniform", 15, 0.25);
    o << static_cast<int32>(0);
  });
  auto s = ReadOne(StreamWithPointer(Record("UniformSurcharge", 1, body)));
  auto *u = dynamic_cast<UniformSurcharge *>(s.get());
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->Magnitude().Value(), 15000);
  EXPECT_EQ(u->Depth().Value(), 0.25);
  EXPECT_EQ(u->GetRepresentation(), UniformSurcharge::CustomLoading);
}

// A method record that points at the method another surcharge holds (only
// a damaged file does that) is copied, never shared; a missing method
// becomes the hybrid elastic method.
TEST(SurchargeStreamTest, SharedOrMissingMethods) {
  IntervalGuard guard;
  auto first = ParaLine(1000, 1, new Krey);
  auto second = ParaLine(2000, 2, new Krey);
  omemstream o;
  Surcharge::writePtr(o, first.get());
  const std::size_t split = o.Size();
  Surcharge::writePtr(o, second.get());
  const std::string whole = o.Buffer();
  // The second surcharge's method record: tag 1, the class name, version
  // and an empty body.
  std::string method = RecordBody([](opstream &w) {
    w.writeByte(1);
    w.writeString("Krey");
    w.writeWord32(1);
    w.writeWord32(0);
  });
  const std::size_t at = whole.find(method, split);
  ASSERT_NE(at, std::string::npos);
  // The second surcharge's record length follows its tag, name and version.
  const std::size_t lengthAt = split + 1 + 4 + std::strlen("ParaLineSurcharge") + 4;
  auto patched = [&](const std::string &replacement) {
    std::string b = whole.substr(0, at) + replacement + whole.substr(at + method.size());
    uint32 length;
    std::memcpy(&length, b.data() + lengthAt, 4);
    length = static_cast<uint32>(length - method.size() + replacement.size());
    std::memcpy(b.data() + lengthAt, &length, 4);
    return b;
  };
  int shared = 0;
  for (uint32 index = 1; index < 12; ++index) {
    std::string ref(1, '\x02');
    ref.append(reinterpret_cast<const char *>(&index), 4);
    imemstream in(patched(ref));
    Surcharge *a = nullptr, *b = nullptr;
    try {
      Surcharge::readPtr(in, a);
      std::unique_ptr<Surcharge> ownA(a);
      Surcharge::readPtr(in, b);
      std::unique_ptr<Surcharge> ownB(b);
      auto *fa = dynamic_cast<FiniteSurcharge *>(a);
      auto *fb = dynamic_cast<FiniteSurcharge *>(b);
      ASSERT_TRUE(fa && fb);
      EXPECT_NE(fa->Method(), fb->Method());
      EXPECT_NE(dynamic_cast<Krey *>(fb->Method()), nullptr);
      ++shared;
    } catch (const TXStreamError &) {
      // a reference to an object that is no method
    }
  }
  EXPECT_EQ(shared, 1);  // exactly one earlier object is the first's method

  imemstream in(patched(std::string(1, '\0')));
  auto a = std::unique_ptr<Surcharge>([&] { Surcharge *p = nullptr; Surcharge::readPtr(in, p); return p; }());
  auto b = std::unique_ptr<Surcharge>([&] { Surcharge *p = nullptr; Surcharge::readPtr(in, p); return p; }());
  EXPECT_NE(dynamic_cast<HybridElastic *>(dynamic_cast<FiniteSurcharge &>(*b).Method()), nullptr);
  EXPECT_GT(Vert(*b, 2), 0);

  // An object of another family in the method's place is refused.
  Stranger stranger;
  const std::string strange = RecordBody([&](opstream &w) { w.writeObjectPointer(&stranger); });
  {
    imemstream bad(patched(strange));
    Surcharge *p = nullptr;
    Surcharge::readPtr(bad, p);
    delete p;
    EXPECT_THROW(Surcharge::readPtr(bad, p), TXStreamError);
  }
}

// Numbers no formula can use, and load types without a text, mark a
// record as damaged.
TEST(SurchargeStreamTest, DamagedNumbersAndLoadTypes) {
  IntervalGuard guard;
  const double nan = std::nan("");
  EXPECT_THROW(ReadOne(StreamWithPointer(Record("ParaLineSurcharge", 2, OldLineBody(2, nan, 1)))), TXStreamError);
  EXPECT_THROW(ReadOne(StreamWithPointer(Record("ParaLineSurcharge", 2, OldLineBody(2, 1, HUGE_VAL)))),
               TXStreamError);
  for (int32 type : {8, -1}) {
    const std::string body = RecordBody([&](opstream &o) {
      OldSurchargePart(o, "u", 15, 0.25);
      o << type;
    });
    EXPECT_THROW(ReadOne(StreamWithPointer(Record("UniformSurcharge", 1, body))), TXStreamError) << type;
  }
}

// Values the setters refuse are the stream error naming the class and the
// field, in the records of today and of old: a negative or infinite depth,
// offset, width or magnitude, and a reflection outside 1 to 2. Values at
// the edges of the setters' ranges still read, into valid surcharges.
TEST(SurchargeStreamTest, ValuesTheSettersRefuse) {
  IntervalGuard guard;
  const double inf = HUGE_VAL, nan = std::nan("");
  using Make = std::function<std::unique_ptr<Surcharge>()>;
  const Make line = [] { return ParaLine(14000, 3.5, new Terzaghi, 1.5, 1.1); };
  const Make perpLine = [] { return PerpLine(15000, 4.5, nullptr, 2, 1.9); };
  const Make strip = [] { return ParaStrip(11000, 1.25, 2.5, new Krey, 0.5, 1.5); };
  const Make point = [] { return Point(16000, 5.5, 6.5, new Terzaghi, 2.5, 1.3); };
  const Make area = [] { return Area(13000, 2.5, 1.5, 3.5, 4.5, new WedgeMethod, 1, 1.75); };
  const Make uniform = [] {
    return std::make_unique<UniformSurcharge>("U", Pressure(7250), Length(1.25), Action::Permanent, Action::Favourable);
  };
  // Today's record of a good surcharge with the one double that holds the
  // good value changed.
  auto changed = [](const Make &make, double good, double bad) {
    return WithDoubleReplaced(WriteOne(make().get()), good, bad);
  };
  const struct {
    std::string bytes;
    const char *field;
  } bad[] = {
      {changed(line, 3.5, -1), "LineSurcharge: offset"},
      {changed(line, 3.5, inf), "LineSurcharge: offset"},
      {changed(line, 14000, inf), "LineSurcharge: magnitude"},
      {changed(perpLine, 15000, -1), "LineSurcharge: magnitude"},
      {changed(line, 1.5, inf), "Surcharge: depth"},
      {changed(line, 1.5, -2), "Surcharge: depth"},
      {changed(line, 1.1, 3), "FiniteSurcharge: reflection"},
      {changed(perpLine, 1.9, 0.99), "FiniteSurcharge: reflection"},
      {changed(line, 1.1, nan), "FiniteSurcharge: reflection"},
      {changed(strip, 2.5, 0), "StripSurcharge: width"},
      {changed(strip, 2.5, inf), "StripSurcharge: width"},
      {changed(strip, 11000, -11000), "StripSurcharge: magnitude"},
      {changed(strip, 1.25, -0.5), "StripSurcharge: offset"},
      {changed(point, 16000, 0), "PointSurcharge: magnitude"},
      {changed(point, 5.5, -1), "PointSurcharge: offset"},
      {changed(point, 6.5, inf), "PointSurcharge: offset along"},
      {changed(area, 4.5, inf), "AreaSurcharge: width along"},
      {changed(area, 3.5, 0), "AreaSurcharge: width"},
      {changed(area, 13000, 0), "AreaSurcharge: magnitude"},
      {changed(area, 2.5, -1), "AreaSurcharge: offset"},
      {changed(area, 1.5, nan), "AreaSurcharge: offset along"},
      {changed(uniform, 7250, 0), "UniformSurcharge: magnitude"},
      {changed(uniform, 1.25, -0.25), "Surcharge: depth"},
      // An old line record at a negative offset, an old uniform one at a
      // negative depth or of an unknown load type.
      {StreamWithPointer(Record("ParaLineSurcharge", 2, OldLineBody(2, 1, -1))), "LineSurcharge: offset"},
      {StreamWithPointer(Record("UniformSurcharge", 1, RecordBody([&](opstream &o) {
                                  OldSurchargePart(o, "u", 15, -0.25);
                                  o << int32(0);
                                }))),
       "Surcharge: depth"},
      {StreamWithPointer(Record("UniformSurcharge", 1, RecordBody([&](opstream &o) {
                                  OldSurchargePart(o, "u", 15, 0.25);
                                  o << int32(8);
                                }))),
       "UniformSurcharge: load type"},
  };
  for (const auto &b : bad) {
    SCOPED_TRACE(b.field);
    const std::string text = ThrownText<TXStreamError>([&] { ReadOne(b.bytes); });
    EXPECT_NE(text.find(b.field), std::string::npos) << text;
  }
  // The edges: a line of no force at the wall, at the datum; the smallest
  // and the largest reflection; a strip, a point and an area at the wall.
  const std::string edges[] = {changed(line, 14000, 0),  changed(line, 3.5, 0),  changed(line, 1.5, 0),
                               changed(line, 1.1, 1),    changed(line, 1.1, 2),  changed(strip, 1.25, 0),
                               changed(point, 6.5, 0),   changed(point, 5.5, 0), changed(area, 2.5, 0),
                               changed(uniform, 1.25, 0)};
  for (const std::string &bytes : edges) {
    std::unique_ptr<Surcharge> s;
    EXPECT_NO_THROW(s = ReadOne(bytes));
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->IsValid()) << s->StreamableName();
  }
}

// Every record truncated at every byte is the stream error; damaged at any
// byte it is an error or a surcharge, never a crash or a leak.
TEST(SurchargeStreamTest, HostileRecords) {
  IntervalGuard guard;
  for (auto &s : AllKinds()) {
    const std::string good = WriteOne(s.get());
    for (std::size_t n = 0; n < good.size(); ++n)
      EXPECT_THROW(ReadOne(good.substr(0, n)), TXStreamError) << s->Type() << " cut at " << n;
    for (std::size_t i = 0; i < good.size(); ++i) {
      for (unsigned char v : {0x01, 0x80, 0xFF}) {
        std::string bad = good;
        bad[i] = static_cast<char>(static_cast<unsigned char>(bad[i]) ^ v);
        try {
          auto back = ReadOne(bad);
          if (auto *f = dynamic_cast<FiniteSurcharge *>(back.get())) EXPECT_NE(f->Method(), nullptr);
        } catch (const TXStreamError &) {
        }
      }
    }
    EXPECT_TRUE(FiniteSurcharge::IsValidInterval(FiniteSurcharge::Interval()));
  }
}
