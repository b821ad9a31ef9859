#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "objstrm.h"

namespace {

// A small family of test classes: a base part with a version, a derived
// class with its own fields, and a holder of two pointers.
class LabelledBase : public TStreamableBase {
 public:
  LabelledBase() = default;
  explicit LabelledBase(StreamableInit) {}
  std::string label;
  int32 count = 0;
  std::string StreamableName() const override { return "LabelledBase"; }

  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), base(dynamic_cast<LabelledBase *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override { os << base->label << base->count; }
    void *Read(ipstream &is, uint32 version) const override {
      is >> base->label;
      // version 1 had no count
      if (version > 1) is >> base->count;
      return base;
    }
    LabelledBase *base;
  };
};

class Widget : public LabelledBase {
 public:
  Widget() = default;
  explicit Widget(StreamableInit i) : LabelledBase(i) {}
  double weight = 0;
  std::string StreamableName() const override { return "Widget"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Widget(streamableInit)); }

  class Streamer : public LabelledBase::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : LabelledBase::Streamer(obj), w(dynamic_cast<Widget *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      WriteBaseObject<LabelledBase>(w, os);
      os << w->weight;
    }
    void *Read(ipstream &is, uint32) const override {
      ReadBaseObject<LabelledBase>(w, is);
      is >> w->weight;
      return w;
    }
    Widget *w;
  };
};

class Holder : public TStreamableBase {
 public:
  Holder() = default;
  explicit Holder(StreamableInit) {}
  ~Holder() override {
    delete first;
    if (second != first) delete second;
  }
  Widget *first = nullptr;
  Widget *second = nullptr;  // may be the same object as first
  std::string StreamableName() const override { return "Holder"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Holder(streamableInit)); }

  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), h(dynamic_cast<Holder *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      os.writeObjectPointer(h->first);
      os.writeObjectPointer(h->second);
    }
    void *Read(ipstream &is, uint32) const override {
      h->first = ReadTypedPointer<Widget>(is, "Widget");
      h->second = ReadTypedPointer<Widget>(is, "Widget");
      return h;
    }
    Holder *h;
  };
};

// A linked chain: each node owns the next.
class Node : public TStreamableBase {
 public:
  Node() = default;
  explicit Node(StreamableInit) {}
  ~Node() override { delete next; }
  Node *next = nullptr;
  std::string StreamableName() const override { return "Node"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Node(streamableInit)); }
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), n(dynamic_cast<Node *>(obj)) {}
    void Write(opstream &os) const override { os.writeObjectPointer(n->next); }
    void *Read(ipstream &is, uint32) const override {
      n->next = ReadTypedPointer<Node>(is, "Node");
      return n;
    }
    Node *n;
  };
};

TStreamableClass regNode("Node", &Node::Build);
// The base registered on its own too, so that a Widget can take its record.
TStreamableClass regLabelledBase("LabelledBase", [](TStreamableBase *obj) -> TStreamer * {
  return new LabelledBase::Streamer(obj ? obj : new LabelledBase(streamableInit));
});
TStreamableClass regWidget("Widget", &Widget::Build);
TStreamableClass regHolder("Holder", &Holder::Build);
// Records written under the old name of the class read as the class.
TStreamableClass regOldWidget("Gadget", &Widget::Build);

std::unique_ptr<Holder> SampleHolder(bool shared) {
  auto h = std::make_unique<Holder>();
  h->first = new Widget;
  h->first->label = "steel sheet";
  h->first->count = 7;
  h->first->weight = 1.25;
  if (shared) {
    h->second = h->first;
  } else {
    h->second = new Widget;
    h->second->label = "other";
  }
  return h;
}

std::string Write(const Holder &h, bool versions = true) {
  omemstream os(versions);
  os.writeObjectPointer(&h);
  return os.Buffer();
}

std::unique_ptr<Holder> Read(const std::string &bytes) {
  imemstream is(bytes);
  return std::unique_ptr<Holder>(ReadTypedPointer<Holder>(is, "Holder"));
}

}  // namespace

TEST(Streams, SharedObjectIsWrittenOnceAndReadAsOne) {
  auto shared = Write(*SampleHolder(true));
  auto separate = Write(*SampleHolder(false));
  EXPECT_LT(shared.size(), separate.size());

  auto back = Read(shared);
  ASSERT_TRUE(back->first);
  EXPECT_EQ(back->first, back->second);
  EXPECT_EQ(back->first->label, "steel sheet");
  EXPECT_EQ(back->first->count, 7);
  EXPECT_EQ(back->first->weight, 1.25);

  auto two = Read(separate);
  EXPECT_NE(two->first, two->second);
  EXPECT_EQ(two->second->label, "other");
}

TEST(Streams, NullPointersRoundTrip) {
  Holder h;
  auto back = Read(Write(h));
  EXPECT_EQ(back->first, nullptr);
  EXPECT_EQ(back->second, nullptr);
}

TEST(Streams, PrimitivesAreLittleEndianAndExact) {
  omemstream os;
  os << uint8(0xAB) << uint16(0x1234) << uint32(0xDEADBEEF) << int32(-2) << true << -0.0
     << std::string("kPa");
  const std::string &b = os.Buffer();
  ASSERT_EQ(b.size(), 7u + 1 + 2 + 4 + 4 + 1 + 8 + 4 + 3);
  EXPECT_EQ(b.substr(0, 4), "BSTR");
  EXPECT_EQ(static_cast<unsigned char>(b[7]), 0xAB);
  EXPECT_EQ(static_cast<unsigned char>(b[8]), 0x34);
  EXPECT_EQ(static_cast<unsigned char>(b[10]), 0xEF);

  imemstream is(b);
  uint8 a;
  uint16 w;
  uint32 d;
  int32 n;
  bool t;
  double z;
  std::string s;
  is >> a >> w >> d >> n >> t >> z >> s;
  EXPECT_EQ(a, 0xAB);
  EXPECT_EQ(w, 0x1234);
  EXPECT_EQ(d, 0xDEADBEEFu);
  EXPECT_EQ(n, -2);
  EXPECT_TRUE(t);
  EXPECT_TRUE(std::signbit(z));
  EXPECT_EQ(s, "kPa");
  EXPECT_TRUE(is.AtEnd());
}

// The bytes of a small graph, worked out from the framing by hand: a holder
// whose two pointers lead to one widget (the second a reference to object 2),
// with class versions and without.
TEST(Streams, RecordsHaveTheirKnownBytes) {
  using namespace std::string_literals;
  const std::string widgetFields = "\x0b\x00\x00\x00steel sheet"s  // label
                                   "\x07\x00\x00\x00"s                // count 7
                                   "\x00\x00\x00\x00\x00\x00\xf4\x3f"s;  // weight 1.25
  const std::string with = "BSTR\x01\x00\x01"s
                           "\x01\x06\x00\x00\x00Holder\x01\x00\x00\x00\x37\x00\x00\x00"s
                           "\x01\x06\x00\x00\x00Widget\x01\x00\x00\x00\x1f\x00\x00\x00"s
                           "\x02\x00\x00\x00"s +  // the base part's version
                           widgetFields + "\x02\x02\x00\x00\x00"s;
  const std::string without = "BSTR\x01\x00\x00"s
                              "\x01\x06\x00\x00\x00Holder\x2f\x00\x00\x00"s
                              "\x01\x06\x00\x00\x00Widget\x1b\x00\x00\x00"s +
                              widgetFields + "\x02\x02\x00\x00\x00"s;
  auto h = SampleHolder(true);
  EXPECT_EQ(Write(*h, true), with);
  EXPECT_EQ(Write(*h, false), without);
  for (const std::string *bytes : {&with, &without}) {
    imemstream is(*bytes);
    std::unique_ptr<Holder> back(ReadTypedPointer<Holder>(is, "Holder"));
    ASSERT_TRUE(back && back->first);
    EXPECT_EQ(back->first, back->second);
    EXPECT_EQ(back->first->label, "steel sheet");
    EXPECT_EQ(back->first->count, 7);
    EXPECT_EQ(back->first->weight, 1.25);
    EXPECT_TRUE(is.AtEnd());
  }
}

// Bytes taken from the stream's own buffer are copied whole, though the
// buffer moves as it grows.
TEST(Streams, OwnBytesWrittenAgainStayWhole) {
  omemstream os;
  os << std::string(100, 'a');
  std::string expected = os.Buffer();
  for (int i = 0; i < 8; ++i) {
    const std::string &b = os.Buffer();
    os.writeBytes(b.data(), b.size());
    expected += expected;
  }
  EXPECT_EQ(os.Buffer(), expected);
  EXPECT_EQ(os.Size(), expected.size());
}

TEST(Streams, ClassVersionsAndBasePartsReachTheReaders) {
  // A record of the base part's version 1 has no count.
  omemstream os;
  os.writeString("Widget");
  os.writeWord32(1);                      // Widget's version
  os.writeWord32(4 + 4 + 3 + 8);          // body length
  os.writeWord32(1);                      // LabelledBase's version 1
  os << std::string("old");
  os << 2.5;
  imemstream is(os.Buffer());
  Widget w;
  TStreamableBase *target = &w;
  is.readObject(target);
  EXPECT_EQ(w.label, "old");
  EXPECT_EQ(w.count, 0);
  EXPECT_EQ(w.weight, 2.5);
}

TEST(Streams, StreamWithoutVersionsCarriesNone) {
  auto h = SampleHolder(true);
  std::string with = Write(*h, true);
  std::string without = Write(*h, false);
  // Holder, Widget and the LabelledBase base each lose their 4-byte version.
  EXPECT_EQ(with.size(), without.size() + 12);
  imemstream is(without);
  EXPECT_FALSE(is.CarriesVersions());
  EXPECT_EQ(is.getVersion(), 0u);
  // Every record, base part included, reads back in its current form.
  auto back = std::unique_ptr<Holder>(ReadTypedPointer<Holder>(is, "Holder"));
  EXPECT_EQ(back->first->label, "steel sheet");
  EXPECT_EQ(back->first->count, 7);
  EXPECT_EQ(back->first->weight, 1.25);
  EXPECT_EQ(back->second, back->first);
  EXPECT_TRUE(is.AtEnd());
}

TEST(Streams, AliasNameReadsAsTheClass) {
  omemstream os;
  os.writeByte(1);
  os.writeString("Gadget");
  os.writeWord32(1);
  os.writeWord32(4 + 4 + 1 + 4 + 8);
  os.writeWord32(2);
  os << std::string("g") << int32(3) << 4.0;
  imemstream is(os.Buffer());
  std::unique_ptr<Widget> w(ReadTypedPointer<Widget>(is, "Widget"));
  ASSERT_TRUE(w);
  EXPECT_EQ(w->label, "g");
  EXPECT_EQ(w->count, 3);
  EXPECT_EQ(w->StreamableName(), "Widget");
}

TEST(Streams, WrongClassBehindTypedPointerIsAnErrorWithoutLeak) {
  Widget w;
  omemstream os;
  os.writeObjectPointer(&w);
  imemstream is(os.Buffer());
  try {
    ReadTypedPointer<Holder>(is, "Holder");
    FAIL() << "no error";
  } catch (const TXStreamError &e) {
    EXPECT_NE(std::string(e.what()).find("expected an object of class Holder, found Widget"),
              std::string::npos);
  }
}

TEST(Streams, ForeignObjectReadAsNullIsForgotten) {
  std::unique_ptr<Holder> h = SampleHolder(true);
  omemstream os;
  os.writeObjectPointer(h.get());
  os.writeObjectPointer(h->first);  // a reference into the discarded record
  imemstream is(os.Buffer());
  EXPECT_EQ(ReadPointerOrNull<Node>(is), nullptr);  // the holder is deleted
  EXPECT_THROW(ReadPointerOrNull<Widget>(is), TXStreamError);

  omemstream os2;
  os2.writeObjectPointer(h->first);
  os2.writeObjectPointer(h->first);
  imemstream is2(os2.Buffer());
  std::unique_ptr<Widget> w(ReadPointerOrNull<Widget>(is2));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(ReadPointerOrNull<Widget>(is2), w.get());
}

// A widget record read into a local that is gone once the record is read
// (as a reader drops a value of an old record), then a reference to it, then
// a new widget and a reference to that one.
TEST(Streams, TransientObjectIsForgottenAndLaterIndicesHold) {
  Widget kept;
  kept.label = "dropped";
  Widget later;
  later.label = "later";
  omemstream os;
  os.writeObject(&kept);
  os.writeObjectPointer(&later);
  os.writeObjectPointer(&later);
  os.writeObjectPointer(&kept);  // a reference to the dropped value
  imemstream is(os.Buffer());
  {
    Widget local;
    is.readTransient(local);
    EXPECT_EQ(local.label, "dropped");
  }
  std::unique_ptr<Widget> w(ReadTypedPointer<Widget>(is, "Widget"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->label, "later");
  EXPECT_EQ(ReadTypedPointer<Widget>(is, "Widget"), w.get());
  EXPECT_THROW(ReadTypedPointer<Widget>(is, "Widget"), TXStreamError);

  // A part read by other means: what it read in place is forgotten too.
  std::unique_ptr<Holder> h = SampleHolder(true);
  omemstream os2;
  os2.writeObject(h.get());
  os2.writeObjectPointer(h->first);
  imemstream is2(os2.Buffer());
  {
    Holder local;
    const std::size_t count = is2.ObjectCount();
    TStreamableBase *target = &local;
    is2.readObject(target);
    is2.ForgetSince(count);
  }
  EXPECT_THROW(ReadTypedPointer<Widget>(is2, "Widget"), TXStreamError);
}

// A record read in place must be of the object's class or of a base of it;
// anything else is refused before the record's streamer sees the object.
TEST(Streams, InPlaceRecordOfAnotherClassIsRefused) {
  Widget w;
  w.label = "sheet";
  w.count = 3;
  w.weight = 2.0;
  Node n;
  LabelledBase b;
  b.label = "base only";
  b.count = 9;
  std::string records[3];
  const TStreamableBase *objects[3] = {&w, &n, &b};
  for (int i = 0; i < 3; ++i) {
    omemstream os;
    os.writeObject(objects[i]);
    records[i] = os.Buffer();
  }

  struct Case {
    const char *what;
    int record;  // 0 the Widget, 1 the Node, 2 the LabelledBase
    TStreamableBase *target;
    bool refused;
  };
  Holder h;
  Widget other;
  Node node;
  LabelledBase base;
  const Case cases[] = {
      {"widget into a holder", 0, &h, true},
      {"node into a widget", 1, &other, true},
      {"widget into its base", 0, &base, true},
      {"widget into a widget", 0, &other, false},
      {"base into a widget", 2, &other, false},
      {"node into a node", 1, &node, false},
  };
  for (const Case &c : cases) {
    imemstream is(records[c.record]);
    const std::size_t at = is.Position();
    TStreamableBase *t = c.target;
    if (c.refused) {
      try {
        is.readObject(t);
        ADD_FAILURE() << c.what;
      } catch (const TXStreamError &e) {
        EXPECT_EQ(e.Offset(), at) << c.what;
        EXPECT_NE(std::string(e.what()).find("cannot be read into an object of class"), std::string::npos)
            << e.what();
      }
    } else {
      EXPECT_NO_THROW(is.readObject(t)) << c.what;
    }
  }
  // The base record filled the base part of the widget and nothing else.
  EXPECT_EQ(other.label, "base only");
  EXPECT_EQ(other.count, 9);
  EXPECT_EQ(other.weight, 2.0);
}

// Enumerations read from a record are checked against their range.
TEST(Streams, EnumerationOutsideItsRangeIsTheStreamError) {
  enum Colour : int32 { Red = 0, Green = 1, Blue = 2 };
  for (int32 v : {-1, 0, 2, 3, 255}) {
    omemstream os;
    os << v;
    imemstream is(os.Buffer());
    if (v >= Red && v <= Blue) {
      EXPECT_EQ(ReadEnum(is, Red, Blue, "colour"), static_cast<Colour>(v));
    } else {
      try {
        ReadEnum(is, Red, Blue, "colour");
        ADD_FAILURE() << v;
      } catch (const TXStreamError &e) {
        EXPECT_EQ(e.Offset(), 7u);
        EXPECT_NE(std::string(e.what()).find("colour " + std::to_string(v) + " is out of range"),
                  std::string::npos)
            << e.what();
      }
    }
  }
}

TEST(Streams, UnknownClassAndUnregisteredWriteAreErrors) {
  omemstream os;
  os.writeByte(1);
  os.writeString("NoSuchClass");
  os.writeWord32(0);
  os.writeWord32(0);
  imemstream is(os.Buffer());
  TStreamableBase *p = nullptr;
  EXPECT_THROW(is.readObjectPointer(p), TXStreamError);

  struct Unregistered : TStreamableBase {};
  Unregistered u;
  omemstream out;
  EXPECT_THROW(out.writeObjectPointer(&u), TXStreamError);
}

TEST(Streams, LengthsBeyondTheRemainderAreRefusedBeforeAllocation) {
  struct Case {
    const char *what;
    uint32 length;
  };
  for (Case c : {Case{"huge string", 0xFFFFFFF0u}, Case{"one too many", 4}}) {
    omemstream os;
    os.writeWord32(c.length);
    os.writeBytes("abc", 3);
    imemstream is(os.Buffer());
    try {
      is.readString();
      FAIL() << c.what;
    } catch (const TXStreamError &e) {
      EXPECT_EQ(e.Offset(), 7u) << c.what;
      EXPECT_NE(std::string(e.what()).find("at byte 7"), std::string::npos) << e.what();
    }
  }
}

TEST(Streams, ReaderMustConsumeTheWholeRecord) {
  omemstream os;
  os.writeString("Holder");
  os.writeWord32(1);
  os.writeWord32(3);  // two null pointers and one stray byte
  os.writeByte(0);
  os.writeByte(0);
  os.writeByte(9);
  imemstream is(os.Buffer());
  Holder h;
  TStreamableBase *t = &h;
  EXPECT_THROW(is.readObject(t), TXStreamError);
}

TEST(Streams, HeaderIsChecked) {
  EXPECT_THROW(imemstream(std::string("BST")), TXStreamError);
  EXPECT_THROW(imemstream(std::string("XSTR\x01\x00\x01", 7)), TXStreamError);
  EXPECT_THROW(imemstream(std::string("BSTR\x09\x00\x01", 7)), TXStreamError);
}

TEST(Streams, DeepNestingIsRefusedNotFollowed) {
  auto chain = [](int levels) {
    auto head = std::make_unique<Node>();
    Node *tail = head.get();
    for (int i = 1; i < levels; ++i) tail = tail->next = new Node;
    omemstream os;
    os.writeObjectPointer(head.get());
    // Unlink iteratively: a recursive delete of a long chain is fine, but
    // keep the test independent of stack size.
    while (head->next) {
      Node *n = head->next;
      head->next = n->next;
      n->next = nullptr;
      delete n;
    }
    return os.Buffer();
  };
  {
    imemstream is(chain(50));
    std::unique_ptr<Node> n(ReadTypedPointer<Node>(is, "Node"));
    int depth = 0;
    for (Node *p = n.get(); p; p = p->next) ++depth;
    EXPECT_EQ(depth, 50);
  }
  imemstream is(chain(1000));
  EXPECT_THROW(ReadTypedPointer<Node>(is, "Node"), TXStreamError);
}

// Every truncation and every single-byte change of a sample stream either
// reads a sound object or throws the stream error: never a crash, a hang, a
// leak or a huge allocation (the sanitizer build runs this too).
TEST(Streams, EveryTruncationAndByteCorruptionIsHandled) {
  auto h = SampleHolder(true);
  h->second = new Widget;  // first and second distinct, then a shared third
  h->second->label = std::string(40, 'x');
  omemstream os;
  os.writeObjectPointer(h.get());
  os.writeObjectPointer(h->first);
  os << std::string("tail text");
  const std::string sample = os.Buffer();
  ASSERT_GT(sample.size(), 100u);

  auto attempt = [](const std::string &bytes) {
    try {
      imemstream is(bytes);
      std::unique_ptr<Holder> a(ReadTypedPointer<Holder>(is, "Holder"));
      TStreamableBase *p = nullptr;
      bool isNew = false;
      is.readObjectPointer(p, isNew);
      if (isNew) delete p;
      std::string tail;
      is >> tail;
    } catch (const TXStreamError &) {
    }
  };
  for (std::size_t n = 0; n < sample.size(); ++n) attempt(sample.substr(0, n));
  for (std::size_t i = 0; i < sample.size(); ++i)
    for (int v : {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF}) {
      std::string bad = sample;
      bad[i] = static_cast<char>(v);
      attempt(bad);
    }
  // Flipping each bit as well.
  for (std::size_t i = 0; i < sample.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      std::string bad = sample;
      bad[i] = static_cast<char>(bad[i] ^ (1 << bit));
      attempt(bad);
    }
}

TEST(Streams, FileStreamReplacesTheFileOnlyWhenClosed) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("bastra-streams-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path file = dir / "doc.qzd";
  {
    std::ofstream(file) << "old contents";
  }
  {
    ofpstream out(file.string());
    out << std::string("new");
    // destroyed without Close: the old file stays
  }
  {
    std::ifstream in(file);
    std::string s;
    std::getline(in, s);
    EXPECT_EQ(s, "old contents");
  }
  {
    ofpstream out(file.string());
    out << std::string("new");
    out.Close();
  }
  ifpstream in(file.string());
  std::string s;
  in >> s;
  EXPECT_EQ(s, "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  EXPECT_THROW(ifpstream((dir / "missing").string()), TXStreamError);
  ofpstream nowhere((dir / "no-such-folder" / "x.qzd").string());
  EXPECT_THROW(nowhere.Close(), TXStreamError);
  fs::remove_all(dir);
}
