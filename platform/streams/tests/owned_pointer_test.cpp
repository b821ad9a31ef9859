// BuildStreamer and ReadOwnedOrCopy: a reference to an object read earlier
// gives its reader a clone, never a second owner of the first object.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "objstrm.h"

namespace {

class Owned : public TStreamableBase {
 public:
  class Streamer : public TNewStreamer {
   public:
    // The cast gives null for a null obj or one that is not an Owned; Write and Read use o_
    // unchecked, so they need a real Owned.
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), o_(dynamic_cast<Owned *>(obj)) {}
    void Write(opstream &os) const override { os << o_->value; }
    void *Read(ipstream &is, uint32) const override {
      is >> o_->value;
      return o_;
    }

   private:
    Owned *o_;
  };
  Owned() = default;
  explicit Owned(StreamableInit) {}
  // A new object through the copy constructor, so value goes with it; the caller owns it.
  Owned *Clone() const { return new Owned(*this); }
  std::string StreamableName() const override { return "OwnedThing"; }
  int value = 0;
};

// Unrelated to Owned by inheritance, so an Owned in a stream can never pass for an Other.
class Other : public TStreamableBase {
 public:
  using Streamer = Owned::Streamer;
  explicit Other(StreamableInit) {}
  Other *Clone() const { return new Other(*this); }
  std::string StreamableName() const override { return "OtherThing"; }
};

// The name must be the one StreamableName returns, as the tests read by it.
TStreamableClass regOwned("OwnedThing", &BuildStreamer<Owned>);

}  // namespace

TEST(OwnedPointer, AReferenceGivesAClone) {
  Owned a;
  a.value = 7;
  omemstream out;
  out.writeObjectPointer(&a);
  // The same address a second time is what puts a reference, not a second object, in the stream.
  out.writeObjectPointer(&a);
  out.writeObjectPointer(nullptr);
  imemstream in(out.Buffer());
  std::unique_ptr<Owned> first(ReadOwnedOrCopy<Owned>(in, "OwnedThing"));
  // Both pointers delete what they hold, so one shared object would be deleted twice.
  std::unique_ptr<Owned> second(ReadOwnedOrCopy<Owned>(in, "OwnedThing"));
  EXPECT_EQ(ReadOwnedOrCopy<Owned>(in, "OwnedThing"), nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first.get(), second.get());
  // 7 rather than the default 0 shows the clone was taken from the object already read.
  EXPECT_EQ(second->value, 7);
}

TEST(OwnedPointer, AnObjectOfAnotherClassIsTheStreamError) {
  Owned a;
  omemstream out;
  out.writeObjectPointer(&a);
  imemstream in(out.Buffer());
  EXPECT_THROW(ReadOwnedOrCopy<Other>(in, "OtherThing"), TXStreamError);
  // BuildStreamer makes no streamer for an object of another class.
  Other o(streamableInit);
  EXPECT_EQ(BuildStreamer<Owned>(&o), nullptr);
  // Null, unlike an object of another class, still gets a streamer, whose GetObject yields a new
  // Owned.
  std::unique_ptr<TStreamer> s(BuildStreamer<Owned>(nullptr));
  ASSERT_NE(s, nullptr);
  std::unique_ptr<TStreamableBase> made(s->GetObject());
  EXPECT_NE(dynamic_cast<Owned *>(made.get()), nullptr);
}
