#include "objstrm.h"

#include "streamdiscard.h"

#include "savefile.h"

#include <cxxabi.h>

#include <atomic>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <typeinfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static_assert(std::endian::native == std::endian::little,
              "the stream framing is written for a little-endian machine");

namespace {

constexpr char kMagic[4] = {'B', 'S', 'T', 'R'};
constexpr uint16 kFormat = 1;
constexpr std::size_t kHeaderSize = 7;
constexpr uint8 kFlagVersions = 1;

constexpr uint8 kTagNull = 0;
constexpr uint8 kTagNew = 1;
constexpr uint8 kTagRef = 2;

// Deeper nesting than this is taken for a hostile stream rather than
// followed down the call stack.
constexpr int kMaxDepth = 400;
// Class names are short identifiers; a longer one is damage.
constexpr uint32 kMaxClassName = 256;

// Counts the registrations made and undone: a class remembered from an
// earlier lookup is good while it has not moved.
std::atomic<unsigned> registryChanges{0};

std::map<std::string, const TStreamableClass *> &Registry() {
  static std::map<std::string, const TStreamableClass *> registry;
  return registry;
}

// Whether the string holds exactly the bytes given: class names are short,
// compared here a word at a time rather than by a call per name.
inline bool SameBytes(const std::string &s, std::string_view bytes) {
  std::size_t n = s.size();
  if (n != bytes.size()) return false;
  const char *a = s.data();
  const char *b = bytes.data();
  for (; n >= 8; n -= 8, a += 8, b += 8) {
    std::uint64_t x, y;
    std::memcpy(&x, a, 8);
    std::memcpy(&y, b, 8);
    if (x != y) return false;
  }
  for (; n; --n)
    if (*a++ != *b++) return false;
  return true;
}

std::string Printable(const std::string &s) {
  std::string out;
  for (char c : s.substr(0, 64)) out += (c >= 32 && c < 127) ? c : '?';
  if (s.size() > 64) out += "...";
  return out;
}

}  // namespace

// ---------------------------------------------------------------- errors

TXStreamError::TXStreamError(const std::string &what, std::size_t offset)
    : std::runtime_error("Stream error at byte " + std::to_string(offset) + ": " + what),
      offset_(offset) {}

TXStreamError::TXStreamError(const std::string &what)
    : std::runtime_error("Stream error: " + what), offset_(npos) {}

// ------------------------------------------------------------ base classes

std::string TStreamableBase::StreamableName() const {
  const char *mangled = typeid(*this).name();
  int status = 0;
  char *demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && demangled) ? demangled : mangled;
  std::free(demangled);
  std::string out;
  for (char c : name)
    if (c != ' ') out += c;
  return out;
}

namespace {

// Blocks for streamers: a stream's streamers are made and deleted in turn
// (one for each record, nested records within), so a few blocks serve them
// all. Each slot holds a block or null; taking and giving back are single
// atomic exchanges, so streams on several threads share the slots safely.
constexpr std::size_t kStreamerBlock = 64;
// Under the address sanitizer every streamer is its own allocation, so
// that a use after its delete is still seen.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kStreamerSlots = 0;
#else
constexpr int kStreamerSlots = 8;
#endif
std::atomic<void *> streamerSlots[kStreamerSlots > 0 ? kStreamerSlots : 1];

}  // namespace

void *TStreamer::operator new(std::size_t size) {
  if (kStreamerSlots == 0 || size > kStreamerBlock) return ::operator new(size);
  for (std::atomic<void *> &slot : streamerSlots)
    if (slot.load(std::memory_order_relaxed))
      if (void *p = slot.exchange(nullptr, std::memory_order_acquire)) return p;
  return ::operator new(kStreamerBlock);
}

void TStreamer::operator delete(void *p, std::size_t size) noexcept {
  if (!p) return;
  if (kStreamerSlots > 0 && size <= kStreamerBlock)
    for (std::atomic<void *> &slot : streamerSlots)
      if (!slot.load(std::memory_order_relaxed)) {
        void *empty = nullptr;
        if (slot.compare_exchange_strong(empty, p, std::memory_order_release, std::memory_order_relaxed)) return;
      }
  ::operator delete(p);
}

std::string TNewStreamer::StreamableName() const {
  return GetObject() ? GetObject()->StreamableName() : std::string();
}

TStreamableClass::TStreamableClass(const char *name, BUILDER build, int, unsigned)
    : name_(name ? name : ""), build_(build) {
  Registry()[name_] = this;
  registryChanges.fetch_add(1, std::memory_order_relaxed);
}

TStreamableClass::~TStreamableClass() {
  auto &reg = Registry();
  auto it = reg.find(name_);
  if (it != reg.end() && it->second == this) reg.erase(it);
  registryChanges.fetch_add(1, std::memory_order_relaxed);
}

const TStreamableClass *TStreamableClass::Find(const std::string &name) {
  auto &reg = Registry();
  auto it = reg.find(name);
  return it == reg.end() ? nullptr : it->second;
}

std::vector<std::string> TStreamableClass::Names() {
  std::vector<std::string> names;
  for (const auto &entry : Registry()) names.push_back(entry.first);
  return names;
}

const std::type_info *TStreamableClass::ObjectType() const {
  std::call_once(typeOnce_, [this] {
    if (!build_) return;
    TStreamableBase *made = nullptr;
    try {
      std::unique_ptr<TStreamer> streamer(build_(nullptr));
      if (streamer) made = streamer->GetObject();
    } catch (...) {
      return;
    }
    if (!made) return;
    type_ = &typeid(*made);
    delete made;
  });
  return type_;
}

bool TStreamableClass::Holds(const TStreamableBase &obj) const {
  const std::type_info *type = ObjectType();
  if (!type) return false;
  const std::type_info &actual = typeid(obj);
  if (actual == *type) return true;
#if defined(__GLIBCXX__)
  // An object of a derived class: the run-time library answers as it does
  // for a catch clause (Itanium C++ ABI), for a public, unambiguous base.
  const auto *base = dynamic_cast<const abi::__class_type_info *>(type);
  void *p = const_cast<void *>(dynamic_cast<const void *>(&obj));
  return base && actual.__do_upcast(base, &p);
#else
  return false;
#endif
}

// ------------------------------------------------------------------ output

opstream::opstream(bool withVersions) : withVersions_(withVersions) {
  writeBytes(kMagic, 4);
  writeWord16(kFormat);
  writeByte(withVersions ? kFlagVersions : 0);
}

opstream::~opstream() = default;

void opstream::AppendMakingRoom(const void *data, std::size_t n) {
  // The string's own storage is taken a step at a time (after the buffer
  // was asked for, and so cut back, it is not filled with zeros all at
  // once); past it the string grows as strings do, to twice its size.
  constexpr std::size_t kStep = 4096;
  // Bytes from this stream's own buffer are found again where it has moved.
  const auto from = reinterpret_cast<std::uintptr_t>(data);
  const auto start = reinterpret_cast<std::uintptr_t>(buf_.data());
  const bool own = from >= start && from < start + buf_.size();
  buf_.resize(std::max(size_ + n, std::min(buf_.capacity(), buf_.size() + kStep)));
  const char *bytes = own ? buf_.data() + (from - start) : static_cast<const char *>(data);
  std::memcpy(buf_.data() + size_, bytes, n);
  size_ += n;
}

inline std::size_t opstream::Numbers::SlotOf(const TStreamableBase *obj) const {
  // The address's low bits are its alignment: multiplied out and folded,
  // every bit of it counts.
  std::uint64_t h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(obj)) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  return static_cast<std::size_t>(h) & (slots_.size() - 1);
}

uint32 opstream::Numbers::Find(const TStreamableBase *obj) const {
  if (slots_.empty()) return 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = SlotOf(obj);; i = (i + 1) & mask) {
    const Slot &slot = slots_[i];
    if (slot.obj == obj) return slot.number;
    if (!slot.obj) return 0;
  }
}

void opstream::Numbers::Add(const TStreamableBase *obj, uint32 number) {
  if ((used_ + 1) * 2 > slots_.size()) {
    // Twice the slots; the objects held are all distinct.
    std::vector<Slot> old(std::max<std::size_t>(64, slots_.size() * 2));
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot &slot : old) {
      if (!slot.obj) continue;
      std::size_t i = SlotOf(slot.obj);
      while (slots_[i].obj) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = SlotOf(obj);; i = (i + 1) & mask) {
    Slot &slot = slots_[i];
    if (slot.obj == obj) return;
    if (!slot.obj) {
      slot = {obj, number};
      ++used_;
      return;
    }
  }
}

void opstream::FailTooLong() const { throw TXStreamError("string too long to write", size_); }

void opstream::writeObject(const TStreamableBase *obj, int, unsigned) {
  if (!obj) throw TXStreamError("null object written in place", size_);
  std::string name = obj->StreamableName();
  // Runs of objects of one class are common: the last class is tried
  // first, while the registry is as it was when it was found.
  const unsigned changes = registryChanges.load(std::memory_order_relaxed);
  const TStreamableClass *cls = lastClass_;
  if (!cls || lastClassChanges_ != changes || !SameBytes(cls->Name(), name)) {
    cls = TStreamableClass::Find(name);
    if (!cls) throw TXStreamError("class " + name + " is not registered", size_);
    lastClass_ = cls;
    lastClassChanges_ = changes;
  }
  std::unique_ptr<TStreamer> streamer(cls->Builder()(const_cast<TStreamableBase *>(obj)));
  if (!streamer || !streamer->GetObject())
    throw TXStreamError("class " + name + " cannot stream this object", size_);

  // Number the object before its fields, so that a pointer back to it from
  // inside its own fields becomes a reference.
  written_.Add(obj, ++count_);
  writeString(streamer->StreamableName());
  if (withVersions_) writeWord32(streamer->ClassVersion());
  std::size_t lengthAt = size_;
  writeWord32(0);
  streamer->Write(*this);
  std::size_t length = size_ - lengthAt - 4;
  if (length > 0xFFFFFFFFu) throw TXStreamError("object record too long", lengthAt);
  putU32At(lengthAt, static_cast<uint32>(length));
}

void opstream::writeObjectPointer(const TStreamableBase *obj, unsigned moduleId) {
  if (!obj) {
    writeByte(kTagNull);
    return;
  }
  if (const uint32 number = written_.Find(obj)) {
    writeByte(kTagRef);
    writeWord32(number);
    return;
  }
  writeByte(kTagNew);
  writeObject(obj, 1, moduleId);
}

// ------------------------------------------------------------------- input

ipstream::~ipstream() = default;

void ipstream::Fail(const std::string &what) const { throw TXStreamError(what, pos_); }

void ipstream::FailAt(std::size_t offset, const std::string &what) const {
  throw TXStreamError(what, offset);
}

void ipstream::Open(std::string bytes) {
  buf_ = std::move(bytes);
  pos_ = 0;
  limit_ = buf_.size();
  if (buf_.size() < kHeaderSize || std::memcmp(buf_.data(), kMagic, 4) != 0)
    Fail("not an object stream (header missing)");
  pos_ = 4;
  uint16 format = readWord16();
  if (format != kFormat) {
    pos_ = 4;
    Fail("unknown stream format version " + std::to_string(format));
  }
  uint8 flags = readByte();
  if (flags & ~kFlagVersions) {
    pos_ = 6;
    Fail("unknown stream flags");
  }
  withVersions_ = (flags & kFlagVersions) != 0;
}

void ipstream::FailShort(std::size_t n) const {
  bool inRecord = limit_ < buf_.size();
  Fail("needed " + std::to_string(n) + " bytes, only " + std::to_string(limit_ - pos_) +
       (inRecord ? " remain in the record" : " remain in the stream"));
}

void ipstream::FailLongString(std::size_t at, uint32 n) {
  pos_ = at;
  Fail("string of " + std::to_string(n) + " bytes is longer than the " + std::to_string(limit_ - at - 4) +
       " bytes that remain");
}

std::string ipstream::readString() {
  std::string s;
  readString(s);
  return s;
}

inline const TStreamableClass *ipstream::FindClass(std::size_t at, std::size_t n) {
  // Runs of records of one class are common: the last class is tried
  // first, while the registry is as it was when it was found.
  const std::string_view key(buf_.data() + at, n);
  if (lastClass_ && classesChanges_ == registryChanges.load(std::memory_order_relaxed) &&
      SameBytes(lastClass_->Name(), key))
    return lastClass_;
  return FindClassOf(key);
}

const TStreamableClass *ipstream::FindClassOf(std::string_view key) {
  // Most records of a stream are of a few classes: each name is looked up
  // in the registry once.
  const unsigned changes = registryChanges.load(std::memory_order_relaxed);
  if (changes != classesChanges_) {
    // A registration made or undone since: what was found may be gone.
    classes_.clear();
    lastClass_ = nullptr;
    classesChanges_ = changes;
  }
  auto it = classes_.find(key);
  if (it != classes_.end()) return lastClass_ = it->second;
  const TStreamableClass *cls = TStreamableClass::Find(std::string(key));
  // Keyed by the registration's own copy of the name, which lives as long
  // as the registration.
  if (cls) {
    classes_.emplace(std::string_view(cls->Name()), cls);
    lastClass_ = cls;
  }
  return cls;
}

// Reads name, version and length of an object record and its fields. With
// a target the fields go into it; without one the class's build function
// makes the object, which is deleted again when its fields fail to read.
TStreamableBase *ipstream::readObjectBody(TStreamableBase *target) {
  if (depth_ >= kMaxDepth) Fail("objects nested too deeply");
  std::size_t at = pos_;
  uint32 nameLength = readWord32();
  if (nameLength == 0 || nameLength > kMaxClassName) {
    pos_ = at;
    Fail("bad class name length " + std::to_string(nameLength));
  }
  if (nameLength > limit_ - pos_) {
    pos_ = at;
    Fail("string of " + std::to_string(nameLength) + " bytes is longer than the " +
         std::to_string(limit_ - at - 4) + " bytes that remain");
  }
  const TStreamableClass *cls = FindClass(pos_, nameLength);
  if (!cls) {
    pos_ = at;
    Fail("unknown class \"" + Printable(buf_.substr(at + 4, nameLength)) + "\"");
  }
  // The name read: a registration is found only under its own name.
  const std::string &name = cls->Name();
  pos_ += nameLength;
  // Reading in place needs an object the class's streamer can fill: a
  // record of another class is refused before its build function sees the
  // object.
  if (target && !cls->Holds(*target)) {
    pos_ = at;
    Fail("a record of class " + name + " cannot be read into an object of class " +
         Printable(target->StreamableName()));
  }
  const bool carried = withVersions_;
  uint32 version = carried ? readWord32() : 0;
  std::size_t lengthAt = pos_;
  uint32 length = readWord32();
  if (length > limit_ - pos_) {
    pos_ = lengthAt;
    Fail("record of class " + name + " claims " + std::to_string(length) + " bytes, only " +
         std::to_string(limit_ - lengthAt - 4) + " remain");
  }

  std::unique_ptr<TStreamer> streamer(cls->Builder()(target));
  if (!streamer || !streamer->GetObject()) {
    pos_ = at;
    Fail(target ? "record of class " + name + " cannot be read into an object of class " +
                      target->StreamableName()
                : "class " + name + " made no object");
  }
  TStreamableBase *obj = streamer->GetObject();
  std::unique_ptr<TStreamableBase> owned(target ? nullptr : obj);
  // Without versions a record is in its class's current form.
  if (!carried) version = streamer->ClassVersion();

  std::size_t index = objects_.size();
  objects_.push_back(obj);
  std::size_t end = pos_ + length;
  std::size_t outerLimit = limit_;
  limit_ = end;
  ++depth_;
  try {
    streamer->Read(*this, version);
  } catch (...) {
    --depth_;
    limit_ = outerLimit;
    // Nothing may keep pointing at this object or at what it held: they
    // are about to go. Their numbers stay, emptied, so that a reader who
    // steps over a refused record still finds the later objects under the
    // writer's numbers.
    ForgetSince(index);
    throw;
  }
  --depth_;
  limit_ = outerLimit;
  if (pos_ != end) {
    ForgetSince(index);
    Fail("record of class " + name + " has " + std::to_string(end - pos_) +
         " bytes its reader did not read");
  }
  owned.release();
  return obj;
}

void ipstream::readObject(TStreamableBase *&obj, unsigned) {
  if (!obj) Fail("no object to read a record into");
  readObjectBody(obj);
}

void ipstream::readObjectPointer(TStreamableBase *&obj, unsigned moduleId) {
  bool isNew;
  readObjectPointer(obj, isNew, moduleId);
}

void ipstream::readObjectPointer(TStreamableBase *&obj, bool &isNew, unsigned) {
  isNew = false;
  std::size_t at = pos_;
  uint8 tag = readByte();
  switch (tag) {
    case kTagNull:
      obj = nullptr;
      return;
    case kTagRef: {
      uint32 index = readWord32();
      if (index == 0 || index > objects_.size() || !objects_[index - 1]) {
        pos_ = at;
        Fail("reference to object " + std::to_string(index) + ", but only " +
             std::to_string(objects_.size()) + " objects were read");
      }
      obj = objects_[index - 1];
      return;
    }
    case kTagNew:
      obj = readObjectBody(nullptr);
      isNew = true;
      return;
    default:
      pos_ = at;
      Fail("bad pointer tag " + std::to_string(tag));
  }
}

namespace {
std::vector<DiscardParts> &PartsOfDiscarded() {
  static std::vector<DiscardParts> parts;
  return parts;
}
}  // namespace

void AddDiscardParts(DiscardParts parts) { PartsOfDiscarded().push_back(parts); }

void ipstream::Discard(TStreamableBase *obj) {
  if (!obj) return;
  std::vector<TStreamableBase *> readWithin;
  for (std::size_t i = objects_.size(); i-- > 0;) {
    if (objects_[i] != obj) continue;
    // The object's own record follows its entry; nothing read after the
    // pointer record that brought it may stay reachable.
    for (std::size_t j = i + 1; j < objects_.size(); ++j)
      if (objects_[j]) readWithin.push_back(objects_[j]);
    for (std::size_t j = i; j < objects_.size(); ++j) objects_[j] = nullptr;
    break;
  }
  // What its record brought that it does not own goes with it.
  for (DiscardParts parts : PartsOfDiscarded()) parts(obj, readWithin);
  delete obj;
}

void ipstream::readTransient(TStreamableBase &obj) {
  const std::size_t count = objects_.size();
  readObjectBody(&obj);
  ForgetSince(count);
}

void ipstream::ForgetSince(std::size_t count) {
  // Entries stay, emptied, so that the indices of later records still
  // match the writer's.
  for (std::size_t i = count; i < objects_.size(); ++i) objects_[i] = nullptr;
}

// --------------------------------------------------------- memory and files

imemstream::imemstream(const void *data, std::size_t size) {
  Open(std::string(static_cast<const char *>(data), size));
}

imemstream::imemstream(const std::string &bytes) { Open(bytes); }

ofpstream::ofpstream(std::string path, bool withVersions)
    : opstream(withVersions), path_(std::move(path)) {}

void ofpstream::Close(const std::function<void()> &beforeReplace) {
  if (closed_) return;
  std::string failure = SaveFileReplacing(path_, Buffer(), beforeReplace);
  if (!failure.empty()) throw TXStreamError(failure);
  closed_ = true;
}

ifpstream::ifpstream(const std::string &path) {
  // Only a regular file is a document: a folder cannot be read, and a device
  // or a pipe may never end (or never answer).
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) throw TXStreamError("cannot open " + path + ": " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) throw TXStreamError(path + " is not a document file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TXStreamError("cannot open " + path + ": " + std::strerror(errno));
  in.seekg(0, std::ios::end);
  std::streamoff size = in.tellg();
  if (size < 0) throw TXStreamError("cannot read " + path);
  if (static_cast<std::size_t>(size) > MaxFileSize)
    throw TXStreamError(path + " is too large to be a document (" + std::to_string(size) + " bytes)");
  in.seekg(0, std::ios::beg);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  if (size && !in.read(bytes.data(), size)) throw TXStreamError("cannot read " + path);
  try {
    Open(std::move(bytes));
  } catch (const TXStreamError &e) {
    throw TXStreamError(path + ": " + e.what());
  }
}

// ------------------------------------------------ insertion and extraction

opstream &operator<<(opstream &os, const char *v) {
  os.writeString(v ? std::string(v) : std::string());
  return os;
}

ipstream &operator>>(ipstream &is, bool &v) {
  uint8 b = is.readByte();
  if (b > 1) is.Fail("bad truth value " + std::to_string(b));
  v = b != 0;
  return is;
}
