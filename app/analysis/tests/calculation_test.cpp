// The calculation base: what it keeps, copies and owns, and its record as
// the base part of a calculation.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "bs8002.h"
#include "calculation.h"
#include "designoptions.h"
#include "message.h"
#include "record_checks.h"
#include "settings_fixture.h"
#include "stage.h"

namespace {

// Exercises Calculation through a minimal concrete subclass, first in memory and then through its
// stream record. The in-memory tests compare pointers and count messages; the record tests write
// with writePtr to a memory stream and read back with readPtr, or build the expected bytes by
// hand. This counter makes ownership visible: it returns to nought only when as many messages have
// been destroyed as were constructed. It is global to the tests here, so a message left alive by
// one would upset the count in another.
int liveMessages = 0;

// A message that counts its copies alive.
class CountedMsg : public InformationMsg {
 public:
  explicit CountedMsg(const std::string &text) : InformationMsg(text) { ++liveMessages; }
  // The implicit copy constructor would not raise the count, yet the copy's destructor would still
  // lower it, leaving the total one short for each clone.
  CountedMsg(const CountedMsg &o) : InformationMsg(o) { ++liveMessages; }
  ~CountedMsg() override { --liveMessages; }
  Message *Clone() const override { return new CountedMsg(*this); }
};

// The smallest calculation: its record is the base part alone.
class TestCalculation : public Calculation {
 public:
  using Calculation::Calculation;
  void Print(std::ostream &os, const OutputParams &) const override { os << "test"; }
  void Draw(TDC &, bool, TRect &, const Quantity<0, 0, 0, double> &, const OutputParams &) const override {}
  std::string StreamableName() const override { return "TestCalculation"; }

  class Streamer : public Calculation::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Calculation::Streamer(obj) {}
    void Write(opstream &out) const override {
      WriteBaseObject<Calculation>(dynamic_cast<const Calculation *>(GetObject()), out);
    }
    void *Read(ipstream &in, uint32) const override {
      // Fills in the object the streamer was built around and hands that same object back, rather
      // than creating one.
      auto *c = dynamic_cast<Calculation *>(GetObject());
      ReadBaseObject<Calculation>(c, in);
      return c;
    }
  };
  static TStreamer *Build(TStreamableBase *obj) { return BuildStreamer<TestCalculation>(obj); }
};
// Constructed at namespace scope, so the class is registered before a test runs. The name has to
// match StreamableName, as the reader finds the builder by the name in the stream.
const TStreamableClass registration("TestCalculation", &TestCalculation::Build);

class CalculationTest : public SettingsTest {
 protected:
  static std::string Bytes(const Calculation *c) {
    omemstream os;
    Calculation::writePtr(os, c);
    return os.Buffer();
  }
  // The caller owns the calculation returned.
  static std::unique_ptr<Calculation> Read(const std::string &bytes) {
    imemstream is(bytes);
    Calculation *c = nullptr;
    Calculation::readPtr(is, c);
    return std::unique_ptr<Calculation>(c);
  }

  // Built afresh for each test, so options set in one do not reach the next. The calculations hold
  // plain pointers to these, which outlive them because a test's locals go first.
  Stage stage{"Stage 1", true};
  BS8002Amd0 standard;
  DesignOptions options;
};

TEST_F(CalculationTest, CopiesKeepTheInputsButNoMessages) {
  TestCalculation source(&stage, &standard, &options);
  source.AddMessage(new CountedMsg("one"));
  source.AddMessage(new CountedMsg("two"));
  // A null message is dropped, not stored: the count stays at two.
  source.AddMessage(nullptr);
  EXPECT_EQ(source.GetMessages().size(), 2u);
  TestCalculation copy(source);
  EXPECT_EQ(copy.GetStage(), &stage);
  EXPECT_EQ(copy.GetDesignStandard(), &standard);
  EXPECT_EQ(copy.GetDesignOptions(), &options);
  EXPECT_TRUE(copy.GetMessages().empty());
}

TEST_F(CalculationTest, DestroyingDeletesTheMessagesAndNothingElse) {
  {
    TestCalculation c(&stage, &standard, &options);
    c.AddMessage(new CountedMsg("a"));
    c.AddMessage(new CountedMsg("b"));
    EXPECT_EQ(liveMessages, 2);
  }
  EXPECT_EQ(liveMessages, 0);
  // The inputs are the caller's and still usable.
  EXPECT_EQ(stage.Name(), "Stage 1");
  options.DisplacementMethod(2);
  EXPECT_EQ(options.DisplacementMethod(), 2);
  EXPECT_FALSE(standard.Name().empty());
}

TEST_F(CalculationTest, RecordRoundTripsItsThreeInputsAndNoMessages) {
  options.DisplacementMethod(3);
  options.PropLoadEnvelopeChoice(2);
  TestCalculation c(&stage, &standard, &options);
  c.AddMessage(new CountedMsg("not written"));
  // Reading creates new objects, so the inputs are compared by value and class name, not by
  // address.
  const std::unique_ptr<Calculation> back = Read(Bytes(&c));
  ASSERT_NE(back, nullptr);
  ASSERT_NE(back->GetStage(), nullptr);
  EXPECT_EQ(back->GetStage()->Name(), "Stage 1");
  ASSERT_NE(back->GetDesignStandard(), nullptr);
  EXPECT_EQ(back->GetDesignStandard()->StreamableName(), "BS8002Amd0");
  ASSERT_NE(back->GetDesignOptions(), nullptr);
  EXPECT_EQ(back->GetDesignOptions()->DisplacementMethod(), 3);
  EXPECT_EQ(back->GetDesignOptions()->PropLoadEnvelopeChoice(), 2);
  EXPECT_TRUE(back->GetMessages().empty());
}

TEST_F(CalculationTest, WithoutAStandardTheRecordHoldsANullPointer) {
  TestCalculation c(&stage, nullptr, &options);
  EXPECT_EQ(c.GetDesignStandard(), nullptr);
  // The record: version 1, the stage, a null standard, the options.
  const std::string body = BodyBytes([&](opstream &o) {
    o.writeWord32(1);
    o.writeObjectPointer(&stage);
    o.writeByte(0);
    DesignOptions::writePtr(o, &options);
  });
  // Compared byte for byte: a reordered field fails here even where writer and reader still agree
  // with each other.
  EXPECT_EQ(Bytes(&c), StreamWithObject("TestCalculation", 1, body));
  const std::unique_ptr<Calculation> back = Read(Bytes(&c));
  EXPECT_EQ(back->GetDesignStandard(), nullptr);
}

TEST_F(CalculationTest, InputsSharedByTwoCalculationsAreReadOnce) {
  TestCalculation a(&stage, &standard, &options), b(&stage, nullptr, &options);
  // Both go through one stream, since sharing is tracked per stream; with two streams each
  // calculation would get its own stage.
  omemstream os;
  Calculation::writePtr(os, &a);
  Calculation::writePtr(os, &b);
  imemstream is(os.Buffer());
  Calculation *ra = nullptr, *rb = nullptr;
  Calculation::readPtr(is, ra);
  Calculation::readPtr(is, rb);
  std::unique_ptr<Calculation> own_b(rb), own_a(ra);
  EXPECT_EQ(ra->GetStage(), rb->GetStage());
  EXPECT_EQ(ra->GetDesignOptions(), rb->GetDesignOptions());
}

TEST_F(CalculationTest, WrongClassesAndDamagedRecordsAreTheStreamError) {
  // Options where the stage belongs.
  const std::string body = BodyBytes([&](opstream &o) {
    o.writeWord32(1);
    // The rest of the body is well formed, with null pointers for standard and options, so the
    // class in the stage's place is what must be refused.
    DesignOptions::writePtr(o, &options);
    o.writeByte(0);
    o.writeByte(0);
  });
  EXPECT_THROW(Read(StreamWithObject("TestCalculation", 1, body)), TXStreamError);
  TestCalculation c(&stage, &standard, &options);
  ExpectHostileStreamsRefused(Bytes(&c), [](const std::string &bytes) { Read(bytes); });
}

}  // namespace
