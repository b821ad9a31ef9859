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
class Part : public TStreamableBase {
 public:
  Part() = default;
  explicit Part(StreamableInit) {}
  std::string label;
  int32 count = 0;
  std::string StreamableName() const override { return "Part"; }

  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), part(dynamic_cast<Part *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override { os << part->label << part->count; }
    void *Read(ipstream &is, uint32 version) const override {
      is >> part->label;
      // version 1 had no count
      if (version > 1 || !is.CarriesVersions()) is >> part->count;
      return part;
    }
    Part *part;
  };
};

class Widget : public Part {
 public:
  Widget() = default;
  explicit Widget(StreamableInit i) : Part(i) {}
  double weight = 0;
  std::string StreamableName() const override { return "Widget"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Widget(streamableInit)); }

  class Streamer : public Part::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Part::Streamer(obj), w(dynamic_cast<Widget *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      WriteBaseObject<Part>(w, os);
      os << w->weight;
    }
    void *Read(ipstream &is, uint32) const override {
      ReadBaseObject<Part>(w, is);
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

TEST(Streams, ClassVersionsAndBasePartsReachTheReaders) {
  // A record of the base part's version 1 has no count.
  omemstream os;
  os.writeString("Widget");
  os.writeWord32(1);                      // Widget's version
  os.writeWord32(4 + 4 + 3 + 8);          // body length
  os.writeWord32(1);                      // Part's version 1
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
  // Holder, Widget and the Part base each lose their 4-byte version.
  EXPECT_EQ(with.size(), without.size() + 12);
  imemstream is(without);
  EXPECT_FALSE(is.CarriesVersions());
  EXPECT_EQ(is.getVersion(), 0u);
  auto back = std::unique_ptr<Holder>(ReadTypedPointer<Holder>(is, "Holder"));
  EXPECT_EQ(back->first->count, 7);
  EXPECT_EQ(back->first->weight, 1.25);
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
