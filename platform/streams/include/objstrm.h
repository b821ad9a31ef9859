// Object streams: streamable classes registered by name, and the binary
// streams that write and read them.
//
// Framing (all integers little-endian, doubles IEEE 754):
//   stream header   "BSTR", u16 format version (1), u8 flags (bit 0: object
//                   records carry class versions)
//   string          u32 length, then the bytes
//   object record   string class name, [u32 class version], u32 body length,
//                   body (the fields the class's streamer writes)
//   pointer record  u8 tag: 0 null; 1 new object, followed by an object
//                   record; 2 reference, followed by the u32 number of an
//                   object already in the stream (1 = the first object)
//
// The reader trusts nothing: every length is checked against what remains of
// the enclosing record before anything is allocated, an unknown class name is
// refused, a record read in place must be of the object's class (or the
// object of a class derived from it), and a record must be read to its exact
// end. Every failure throws TXStreamError, whose text names the problem and
// the byte offset.
//
// A stream written without class versions (flag bit 0 clear) holds every
// record, and every base part, in the current form of its class: its readers
// are handed the class version of the class's streamer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

using int8 = std::int8_t;
using uint8 = std::uint8_t;
using int16 = std::int16_t;
using uint16 = std::uint16_t;
using int32 = std::int32_t;
using uint32 = std::uint32_t;

class ipstream;
class opstream;
class TStreamer;
class TStreamableBase;

// Marker argument of the constructors that make an empty object for a
// stream to fill.
struct StreamableInit {};
inline constexpr StreamableInit streamableInit{};

// The one error of the stream library.
class TXStreamError : public std::runtime_error {
 public:
  TXStreamError(const std::string &what, std::size_t offset);
  explicit TXStreamError(const std::string &what);  // errors without a byte position (files)
  std::size_t Offset() const { return offset_; }
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

 private:
  std::size_t offset_;
};

// Base of every persistent class.
class TStreamableBase {
 public:
  virtual ~TStreamableBase() = default;
  // The name under which the object's class is registered. The default is
  // the class's demangled type name without blanks; a class whose
  // registered name differs overrides it.
  virtual std::string StreamableName() const;
};

// The stream adaptor of one object; made by a class's build function, owned
// by the stream that asked for it.
class TStreamer {
 public:
  virtual ~TStreamer() = default;
  // A stream makes and deletes a streamer for every record: small ones
  // come from a few blocks kept for them, not from the general heap.
  static void *operator new(std::size_t size);
  static void operator delete(void *p, std::size_t size) noexcept;
  TStreamableBase *GetObject() const { return object_; }
  virtual std::string StreamableName() const = 0;
  virtual void *Read(ipstream &, uint32 version) const = 0;
  virtual void Write(opstream &) const = 0;
  virtual uint32 ClassVersion() const { return 0; }

 protected:
  explicit TStreamer(TStreamableBase *obj) : object_(obj) {}

 private:
  TStreamableBase *object_;
};

// Streamer base whose name is the run-time class name of its object.
class TNewStreamer : public TStreamer {
 public:
  std::string StreamableName() const override;

 protected:
  explicit TNewStreamer(TStreamableBase *obj) : TStreamer(obj) {}
};

using BUILDER = TStreamer *(*)(TStreamableBase *);

// Registration of one streamable class: a static object of each persistent
// class, alive while its library is loaded. A second registration with
// another name and the same build function is an alias: records of that
// name are read as the class.
class TStreamableClass {
 public:
  TStreamableClass(const char *name, BUILDER build, int delta = -1, unsigned moduleId = 1);
  ~TStreamableClass();
  TStreamableClass(const TStreamableClass &) = delete;
  TStreamableClass &operator=(const TStreamableClass &) = delete;

  const std::string &Name() const { return name_; }
  BUILDER Builder() const { return build_; }

  // The registration of a name, or null.
  static const TStreamableClass *Find(const std::string &name);
  // Every registered name, in order (aliases included).
  static std::vector<std::string> Names();

  // The run-time type of the objects the build function makes (learnt once,
  // from one object made and deleted again); null when it makes none.
  const std::type_info *ObjectType() const;
  // Whether obj is an object of the class, or of a class derived from it:
  // only then can the class's streamer fill it.
  bool Holds(const TStreamableBase &obj) const;

 private:
  std::string name_;
  BUILDER build_;
  mutable std::once_flag typeOnce_;
  mutable const std::type_info *type_ = nullptr;
};

// Output stream: writes into a memory buffer; the file form commits the
// buffer to its file on Close.
class opstream {
 public:
  explicit opstream(bool withVersions = true);
  virtual ~opstream();
  opstream(const opstream &) = delete;
  opstream &operator=(const opstream &) = delete;

  bool CarriesVersions() const { return withVersions_; }
  // A stream written only to compare objects' values: its records leave
  // out what merely shows a value (a quantity's unit symbol), so that two
  // objects holding the same values write the same bytes however their
  // values were set.
  void SetValuesOnly(bool valuesOnly = true) { valuesOnly_ = valuesOnly; }
  bool ValuesOnly() const { return valuesOnly_; }

  void writeBytes(const void *data, std::size_t n) {
    if (n > buf_.size() - size_) return AppendMakingRoom(data, n);
    if (n) std::memcpy(buf_.data() + size_, data, n);
    size_ += n;
  }
  void writeByte(uint8 v) { writeBytes(&v, 1); }
  void writeWord16(uint16 v) { writeBytes(&v, 2); }
  void writeWord32(uint32 v) { writeBytes(&v, 4); }
  void writeDouble(double v) { writeBytes(&v, 8); }
  void writeString(const std::string &s) {
    if (s.size() > 0xFFFFFFFFu) FailTooLong();
    writeWord32(static_cast<uint32>(s.size()));
    writeBytes(s.data(), s.size());
  }

  // An object in place (isPtr 0) or after a pointer tag; the object is
  // numbered so that later pointers to it are written as references.
  void writeObject(const TStreamableBase *obj, int isPtr = 0, unsigned moduleId = 1);
  // A pointer record: null, a reference to an object already written, or
  // the object itself.
  void writeObjectPointer(const TStreamableBase *obj, unsigned moduleId = 1);

  // All bytes written so far, header included (good until the next write).
  const std::string &Buffer() const {
    if (buf_.size() != size_) buf_.resize(size_);
    return buf_;
  }
  std::size_t Size() const { return size_; }

 private:
  // The numbers of the objects written, by address: open addressing in a
  // table never more than half full, so a lookup is a probe or two.
  class Numbers {
   public:
    // The number of an object, or 0 when it has not been written.
    uint32 Find(const TStreamableBase *obj) const;
    // Numbers an object not numbered yet; an object numbered already keeps
    // its first number.
    void Add(const TStreamableBase *obj, uint32 number);

   private:
    struct Slot {
      const TStreamableBase *obj = nullptr;
      uint32 number = 0;
    };
    std::size_t SlotOf(const TStreamableBase *obj) const;
    std::vector<Slot> slots_;
    std::size_t used_ = 0;
  };

  // The stream error of a string too long for its 32-bit length.
  [[noreturn]] void FailTooLong() const;
  // Appends n bytes for which there is no room yet.
  void AppendMakingRoom(const void *data, std::size_t n);
  void putU32At(std::size_t pos, uint32 v) { std::memcpy(buf_.data() + pos, &v, 4); }

  // The bytes written are the first size_ of buf_; the rest is room for
  // more, cut off when the buffer is asked for.
  mutable std::string buf_;
  std::size_t size_ = 0;
  bool withVersions_;
  bool valuesOnly_ = false;
  Numbers written_;
  uint32 count_ = 0;
  // The class of the last object written, good while the registry is as
  // it was when it was found.
  const TStreamableClass *lastClass_ = nullptr;
  unsigned lastClassChanges_ = 0;
};

// Input stream over a buffer it owns.
class ipstream {
 public:
  virtual ~ipstream();
  ipstream(const ipstream &) = delete;
  ipstream &operator=(const ipstream &) = delete;

  // Non-zero when object records carry class versions.
  uint32 getVersion() const { return withVersions_ ? 1u : 0u; }
  bool CarriesVersions() const { return withVersions_; }

  void readBytes(void *data, std::size_t n) {
    if (n > limit_ - pos_) FailShort(n);
    if (n) std::memcpy(data, buf_.data() + pos_, n);
    pos_ += n;
  }
  uint8 readByte() {
    uint8 v;
    readBytes(&v, 1);
    return v;
  }
  uint16 readWord16() {
    uint16 v;
    readBytes(&v, 2);
    return v;
  }
  uint32 readWord32() {
    uint32 v;
    readBytes(&v, 4);
    return v;
  }
  double readDouble() {
    double v;
    readBytes(&v, 8);
    return v;
  }
  std::string readString();
  // Reads a string into one the caller holds (its storage reused); a failed
  // read throws before the string is changed.
  void readString(std::string &into) {
    const std::size_t at = pos_;
    const uint32 n = readWord32();
    if (n > limit_ - pos_) FailLongString(at, n);
    into.assign(buf_.data() + pos_, n);
    pos_ += n;
  }

  // Reads an object record into the object given (which must be of the
  // record's class).
  void readObject(TStreamableBase *&obj, unsigned moduleId = 1);
  // Reads a pointer record. A new object belongs to the caller; a reference
  // gives the object read earlier; null gives null.
  void readObjectPointer(TStreamableBase *&obj, unsigned moduleId = 1);
  // The same, telling whether the object is new (and so the caller's).
  void readObjectPointer(TStreamableBase *&obj, bool &isNew, unsigned moduleId = 1);

  std::size_t Position() const { return pos_; }
  std::size_t Remaining() const { return limit_ - pos_; }
  bool AtEnd() const { return pos_ == buf_.size(); }

  // Throws the stream error at the current position, or at the one given.
  [[noreturn]] void Fail(const std::string &what) const;
  [[noreturn]] void FailAt(std::size_t offset, const std::string &what) const;

  // Deletes an object that the last pointer record brought as new and
  // that the caller does not keep. It and everything read within its
  // record are forgotten: a later reference to any of them is the stream
  // error, never a dangling pointer.
  void Discard(TStreamableBase *obj);

  // Reads an object record in place into an object that does not outlive
  // the reader (a value of an old record that is dropped, a copy assigned
  // once the whole record has read). The stream forgets it and everything
  // read within its record: a later reference to any of them is the stream
  // error, never a pointer to an object that is gone.
  void readTransient(TStreamableBase &obj);
  // The same for a part read by other means: the count of objects read so
  // far, taken before the part, and forgetting every object read since.
  std::size_t ObjectCount() const { return objects_.size(); }
  // The object read as number index + 1 (index below ObjectCount()): what
  // a record brought since a count taken before it, for an owner that
  // adopts the new objects of records it reads (null once forgotten).
  TStreamableBase *ReadObjectAt(std::size_t index) const {
    return index < objects_.size() ? objects_[index] : nullptr;
  }
  void ForgetSince(std::size_t count);

 protected:
  ipstream() = default;
  // Takes the whole stream, header included, and checks the header.
  void Open(std::string bytes);

 private:
  TStreamableBase *readObjectBody(TStreamableBase *target);
  // The stream error of a read of n bytes that passes the record or stream.
  [[noreturn]] void FailShort(std::size_t n) const;
  // The stream error of a string of n bytes whose length was read at the
  // offset given, longer than what remains.
  [[noreturn]] void FailLongString(std::size_t at, uint32 n);
  // The registration of the class name of n bytes at the position, found
  // once per name and stream; null for an unknown name.
  const TStreamableClass *FindClass(std::size_t at, std::size_t n);
  // The same for a name that is not the last record's.
  const TStreamableClass *FindClassOf(std::string_view name);

  std::string buf_;
  std::size_t pos_ = 0;
  std::size_t limit_ = 0;
  bool withVersions_ = true;
  std::vector<TStreamableBase *> objects_;
  int depth_ = 0;
  // The classes of the names this stream has read, by name, and the class
  // of the last record, good while the registry is as it was when they
  // were found.
  std::unordered_map<std::string_view, const TStreamableClass *> classes_;
  const TStreamableClass *lastClass_ = nullptr;
  unsigned classesChanges_ = 0;
};

// Memory forms.
class omemstream : public opstream {
 public:
  explicit omemstream(bool withVersions = true) : opstream(withVersions) {}
};

class imemstream : public ipstream {
 public:
  imemstream(const void *data, std::size_t size);
  explicit imemstream(const std::string &bytes);
};

// File forms. The output file is saved through SaveFileReplacing
// (savefile.h): a temporary file beside it replaces the named file (or the
// file a symbolic link of that name leads to) only when Close succeeds; a
// stream destroyed without Close leaves the named file as it was.
class ofpstream : public opstream {
 public:
  explicit ofpstream(std::string path, bool withVersions = true);
  // Commits the stream to its file; throws TXStreamError on failure.
  // beforeReplace, when given, runs once the new file is complete, just
  // before it takes the name (SaveFileReplacing).
  void Close(const std::function<void()> &beforeReplace = {});
  bool IsClosed() const { return closed_; }

 private:
  std::string path_;
  bool closed_ = false;
};

class ifpstream : public ipstream {
 public:
  // Reads the whole file; refuses anything but a regular file, and files
  // larger than MaxFileSize.
  explicit ifpstream(const std::string &path);
  static constexpr std::size_t MaxFileSize = 256u << 20;
};

// Helpers for a derived class's streamer: the part of a base class, led by
// the base's own class version (read only when the stream carries versions).
template <class Base>
void WriteBaseObject(const Base *base, opstream &out) {
  typename Base::Streamer s(const_cast<Base *>(base));
  if (out.CarriesVersions()) out.writeWord32(s.ClassVersion());
  s.Base::Streamer::Write(out);
}

// A stream without class versions holds the base part in its current form.
template <class Base>
void ReadBaseObject(Base *base, ipstream &in) {
  typename Base::Streamer s(base);
  uint32 version = in.CarriesVersions() ? in.readWord32() : s.Base::Streamer::ClassVersion();
  s.Base::Streamer::Read(in, version);
}

// Reads a pointer record that must hold a T (or null). A new object of
// another class is deleted and the stream error thrown.
template <class T>
T *ReadTypedPointer(ipstream &in, const char *expected) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  in.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  if (T *t = dynamic_cast<T *>(p)) return t;
  std::string found = p->StreamableName();
  // A new object of another class goes, with what its record brought.
  if (isNew) in.Discard(p);
  in.Fail(std::string("expected an object of class ") + expected + ", found " + found);
}

// Reads a pointer record of a family whose readers answer null for an
// object of another class: a new object of another class is discarded
// (deleted and forgotten by the stream), an earlier one left to its owner.
template <class T>
T *ReadPointerOrNull(ipstream &in) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  in.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  if (T *t = dynamic_cast<T *>(p)) return t;
  if (isNew) in.Discard(p);
  return nullptr;
}

// Reads a 32-bit enumeration value (written as a signed word) and checks it
// against the enumeration's range [first, last]: any other value is the stream
// error, naming the field.
template <class E>
E ReadEnum(ipstream &in, E first, E last, const char *field) {
  static_assert(std::is_enum_v<E>);
  std::size_t at = in.Position();
  const auto v = static_cast<int32>(in.readWord32());
  if (v < static_cast<int32>(first) || v > static_cast<int32>(last))
    in.FailAt(at, std::string(field) + " " + std::to_string(v) + " is out of range " +
                      std::to_string(static_cast<int32>(first)) + " to " +
                      std::to_string(static_cast<int32>(last)));
  return static_cast<E>(v);
}

// The build function of a persistent class for its registration: a new
// object when the stream reads a new one (it belongs to the stream until
// the record is read), the object given when it is a T, and no streamer
// for an object of another class, which the stream reports as a record of
// one class read into an object of another.
template <class T, class S = typename T::Streamer>
TStreamer *BuildStreamer(TStreamableBase *obj) {
  if (!obj) {
    std::unique_ptr<T> made(new T(streamableInit));
    TStreamer *streamer = new S(made.get());
    made.release();
    return streamer;
  }
  T *t = dynamic_cast<T *>(obj);
  return t ? new S(t) : nullptr;
}

// A pointer record that must hold a T (or null), for an owner that deletes
// what it holds. A reference to an object read earlier has an owner
// already, so this owner gets a clone of it (T's virtual Clone): a damaged
// or hostile stream can never give one object two owners.
template <class T>
T *ReadOwnedOrCopy(ipstream &in, const char *expected) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  in.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  T *t = dynamic_cast<T *>(p);
  if (!t) {
    std::string found = p->StreamableName();
    if (isNew) in.Discard(p);
    in.Fail(std::string("expected an object of class ") + expected + ", found " + found);
  }
  if (isNew) return t;
  std::unique_ptr<TStreamableBase> copy(t->Clone());
  T *c = dynamic_cast<T *>(copy.get());
  if (!c) in.Fail(std::string("a copy of an object of class ") + expected + " is of another class");
  copy.release();
  return c;
}

// A virtual base part: the marker byte 2, the base's class version and its
// record.
template <class Base>
void WriteVirtualBase(const Base *base, opstream &out) {
  out.writeByte(2);
  WriteBaseObject(base, out);
}

template <class Base>
void ReadVirtualBase(Base *base, ipstream &in) {
  uint8 marker = in.readByte();
  if (marker != 2) in.Fail("bad virtual base marker " + std::to_string(marker));
  ReadBaseObject(base, in);
}

// Primitive insertion and extraction.
inline opstream &operator<<(opstream &os, bool v) {
  os.writeByte(v ? 1 : 0);
  return os;
}
inline opstream &operator<<(opstream &os, char v) {
  os.writeBytes(&v, 1);
  return os;
}
inline opstream &operator<<(opstream &os, int8 v) {
  os.writeBytes(&v, 1);
  return os;
}
inline opstream &operator<<(opstream &os, uint8 v) {
  os.writeByte(v);
  return os;
}
inline opstream &operator<<(opstream &os, int16 v) {
  os.writeWord16(static_cast<uint16>(v));
  return os;
}
inline opstream &operator<<(opstream &os, uint16 v) {
  os.writeWord16(v);
  return os;
}
inline opstream &operator<<(opstream &os, int32 v) {
  os.writeWord32(static_cast<uint32>(v));
  return os;
}
inline opstream &operator<<(opstream &os, uint32 v) {
  os.writeWord32(v);
  return os;
}
inline opstream &operator<<(opstream &os, float v) {
  os.writeBytes(&v, 4);
  return os;
}
inline opstream &operator<<(opstream &os, double v) {
  os.writeDouble(v);
  return os;
}
inline opstream &operator<<(opstream &os, const std::string &v) {
  os.writeString(v);
  return os;
}
opstream &operator<<(opstream &, const char *);

// A truth value is one byte, 0 or 1; anything else is the stream error.
ipstream &operator>>(ipstream &, bool &);

inline ipstream &operator>>(ipstream &is, char &v) {
  is.readBytes(&v, 1);
  return is;
}
inline ipstream &operator>>(ipstream &is, int8 &v) {
  is.readBytes(&v, 1);
  return is;
}
inline ipstream &operator>>(ipstream &is, uint8 &v) {
  v = is.readByte();
  return is;
}
inline ipstream &operator>>(ipstream &is, int16 &v) {
  v = static_cast<int16>(is.readWord16());
  return is;
}
inline ipstream &operator>>(ipstream &is, uint16 &v) {
  v = is.readWord16();
  return is;
}
inline ipstream &operator>>(ipstream &is, int32 &v) {
  v = static_cast<int32>(is.readWord32());
  return is;
}
inline ipstream &operator>>(ipstream &is, uint32 &v) {
  v = is.readWord32();
  return is;
}
inline ipstream &operator>>(ipstream &is, float &v) {
  is.readBytes(&v, 4);
  return is;
}
inline ipstream &operator>>(ipstream &is, double &v) {
  v = is.readDouble();
  return is;
}
// A failed read throws before the string is touched.
inline ipstream &operator>>(ipstream &is, std::string &v) {
  is.readString(v);
  return is;
}
