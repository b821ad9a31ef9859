/*
 * Gives engineering objects their shared behaviour: naming, copying, editing in a dialog, keeping
 * defaults in the registry, and streaming to and from memory. Editing works on a clone, and its
 * values reach the real object only after OK. Snapshots and clipboard blocks are both written
 * through writePtr, and what comes back is read through one helper that turns away objects of
 * another family. Writing a name through SetName, Init or the streamer raises one process-wide
 * counter. The streamer's Read and Write have to keep the same field order.
 */
#include "engobj.h"

#include <atomic>
#include <new>
#include <ostream>

#include "exceptions.h"
#include "qvndll.h"
#include "registry.h"

namespace {

// Each byte is mixed in before the multiplication, and the unsigned arithmetic wraps modulo 2^32.
// Taking characters as unsigned char makes bytes above 127 enter as 128 to 255 on every platform.
// Both TypeHash and ClipboardFormat rest on this result, so changing it changes their numbers too.
std::uint32_t Fnv1a(const std::string &text) {
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return h;
}

// Stays null until SetClipboardWriter is called, and ToClipboard throws while it is.
EngineeringObject::ClipboardWriter clipboardWriter = nullptr;

std::string CoreString(unsigned id) { return QVNDLL::Instance()->LoadString(id); }

// Reads a pointer record that should hold an engineering object. A new
// object of another family is discarded; when the stream is read on after
// it (mayDiscard false) that is the stream error, since a later reference
// to it could not be answered, otherwise the answer is null.
EngineeringObject *ReadEngObjPointer(ipstream &is, bool mayDiscard) {
  TStreamableBase *p = nullptr;
  bool isNew = false;
  is.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  if (auto *obj = dynamic_cast<EngineeringObject *>(p)) return obj;
  if (!isNew) return nullptr;  // an earlier object of another family: not ours to delete
  // The name is fetched before Discard, because p must not be used after it.
  std::string found = p->StreamableName();
  is.Discard(p);
  if (mayDiscard) return nullptr;
  // This path relies on Fail throwing, as there is no value to return after it.
  is.Fail("expected an engineering object, found " + found);
}

}  // namespace

namespace {
// Shared by all objects and only ever raised, so two equal readings mean that no counted name
// write finished in between. Relaxed order is enough for a bare count, but a reading says nothing
// about whether other threads' name data is visible.
std::atomic<std::uint64_t> renames{0};
}  // namespace

std::uint64_t EngineeringObject::Renames() { return renames.load(std::memory_order_relaxed); }

// Setting the same name again still counts, whereas constructing an object from a name does not.
void EngineeringObject::SetName(const std::string &name) {
  name_ = name;
  renames.fetch_add(1, std::memory_order_relaxed);
}

EngineeringObject::EngineeringObject(StreamableInit) {}

EngineeringObject::EngineeringObject(const std::string &name) : name_(name) {}

// The stream base starts fresh instead of being copied; name and notes come through Init, so a
// copy also counts as a rename.
EngineeringObject::EngineeringObject(const EngineeringObject &other) : TStreamableBase() { Init(other); }

EngineeringObject &EngineeringObject::operator=(const EngineeringObject &other) {
  if (this != &other) Init(other);
  return *this;
}

EngineeringObject::~EngineeringObject() = default;

void EngineeringObject::Init(const EngineeringObject &other) {
  name_ = other.name_;
  renames.fetch_add(1, std::memory_order_relaxed);
  notes_ = other.notes_;
}

void EngineeringObject::Copy(const EngineeringObject &other) {
  if (this != &other) Init(other);
}

std::string EngineeringObject::DefaultName() const { return CoreString(100); }

std::uint32_t EngineeringObject::TypeHash() const { return Fnv1a(StreamableName()); }

bool EngineeringObject::Contains(const EngineeringObject &) const { return false; }

bool EngineeringObject::Remove(const EngineeringObject &) { return false; }

void EngineeringObject::AddCalculationNodes(std::list<Quantity<0, 1, 0, double>> &) const {}

bool EngineeringObject::IsValid() const { return true; }

void EngineeringObject::PrintDetails(std::ostream &, const OutputParams &) const {}

ResourceCursor EngineeringObject::GetDropCursor() const { return {QVNDLL::Instance(), 1}; }

ResourceCursor EngineeringObject::GetCopyCursor() const { return {QVNDLL::Instance(), 3}; }

ResourceCursor EngineeringObject::GetNoDropCursor() const { return {QVNDLL::Instance(), 2}; }

// The writer is checked first, so without one the object is not streamed at all.
void EngineeringObject::ToClipboard(TClipboard &clipboard) const {
  if (!clipboardWriter) throw Exception(CoreString(4902));
  clipboardWriter(clipboard, ClipboardFormat(), StreamToSharedMemory());
}

bool EngineeringObject::CanCopy() const { return true; }

void EngineeringObject::PrintProperties(std::ostream &os, const OutputParams &) const {
  os << CoreString(128) << " = " << name_ << '\n';
  os << CoreString(129) << " = " << Type() << '\n';
}

void EngineeringObject::LoadDefaults(const TRegKey &) {}

void EngineeringObject::SaveDefaults(const TRegKey &) const {}

void EngineeringObject::SaveFactoryDefaults(const TRegKey &) const {}

// Clone may give null, which is passed on; otherwise the caller owns the new object.
EngineeringObject *EngineeringObject::CloneWithName(const std::string &name) const {
  EngineeringObject *clone = Clone();
  if (clone) clone->SetName(name);
  return clone;
}

// Takes the lowest free number. With a default name of "Beam" and "Beam 1" and "Beam 3" in use,
// the answer is "Beam 2".
std::string EngineeringObject::NextAvailableName(const std::list<EngineeringObject *> &objects) const {
  UsedNamesArray<EngineeringObject> used(objects);
  const std::string stem = DefaultName() + " ";
  // Among n objects one of the numbers 1..n+1 is always free.
  for (std::size_t n = 1;; ++n) {
    std::string candidate = stem + std::to_string(n);
    if (!used.Has(candidate)) return candidate;
  }
}

// The dialog changes only the clone, so cancelling needs no undo. A missing clone or sheet is
// reported as SheetCancel.
int EngineeringObject::Edit(const Quantity<0, 1, 0, double> &datum, const std::list<EngineeringObject *> &objects,
                            bool si, TWindow *parent) {
  std::unique_ptr<EngineeringObject> clone(Clone());
  if (!clone) return SheetCancel;
  std::unique_ptr<Sheet> sheet(clone->CreateUI(datum, objects, si, parent));
  if (!sheet) return SheetCancel;
  const int result = sheet->Execute();
  // Destroying the sheet here, not at the end of the function, puts anything its destructor does
  // before the comparison and the copy.
  sheet.reset();
  // SheetOK is returned even when the values are equal and nothing is copied, so the result alone
  // does not prove a change.
  if (result == SheetOK && !SameValues(Snapshot(), clone->Snapshot())) Copy(*clone);
  return result;
}

// A standard exception during streaming becomes an empty string, so callers must take an empty
// result as "no snapshot", not as a set of values.
std::string EngineeringObject::Snapshot() const {
  try {
    omemstream os;
    os.SetValuesOnly();
    writePtr(os, this);
    return os.Buffer();
  } catch (const std::exception &) {
    return {};
  }
}

void EngineeringObject::Paint(Painter &painter) const { painter(this); }

void EngineeringObject::Print(std::ostream &os, const OutputParams &params) const {
  PrintProperties(os, params);
  os << CoreString(144) << " = " << notes_ << '\n';
}

// Opens the key named RegistryName() below appKey for reading and hands it to the overload that
// takes a key, which is the one a derived class fills in.
void EngineeringObject::LoadDefaults(const std::string &appKey) {
  TRegKey key(TRegRoot::LocalMachine, appKey + "\\" + RegistryName(), KEY_READ, TRegKey::CreateOK);
  LoadDefaults(key);
}

void EngineeringObject::SaveDefaults(const std::string &appKey, bool factory) const {
  TRegKey key(TRegRoot::LocalMachine, appKey + "\\" + RegistryName(), KEY_ALL_ACCESS, TRegKey::CreateOK);
  // Checked before anything is saved, so the user gets a message naming the key and the settings
  // file.
  if (!key.IsWritable()) {
    std::string text = CoreString(4901);
    Exception::ReplacePlaceholder(text, "%WHERE", key.GetName());
    Exception::ReplacePlaceholder(text, "%VALUE", RegistrySettingsFile());
    throw Exception(text);
  }
  if (factory)
    SaveFactoryDefaults(key);
  else
    SaveDefaults(key);
}

// A frame with its grab squares outside it.
int EngineeringObject::handle_style = 25;
int EngineeringObject::handle_size = 15;

// The number is worked out on the first call and kept for the life of the process. The remainder
// is at most 0x3FFF, so the sum cannot pass 0xFFFF.
unsigned EngineeringObject::ClipboardFormat() {
  // Registered formats take the numbers 0xC000 to 0xFFFF; the number comes
  // from the name, so that every instance of the program agrees on it.
  static const unsigned format = 0xC000u + Fnv1a(ClipboardFormatName()) % 0x4000u;
  return format;
}

void EngineeringObject::SetClipboardWriter(ClipboardWriter writer) { clipboardWriter = writer; }

// Only a failed allocation is translated to OutOfMemory; other exceptions from streaming pass
// through unchanged.
std::unique_ptr<TransferBlock> EngineeringObject::StreamToSharedMemory() const {
  try {
    omemstream os;
    writePtr(os, this);
    return std::make_unique<TransferBlock>(os.Buffer());
  } catch (const std::bad_alloc &) {
    throw OutOfMemory();
  }
}

EngineeringObject *EngineeringObject::StreamFromSharedMemory(const TransferBlock *block) {
  if (!block) return nullptr;
  return StreamFromMemory(block->Data(), static_cast<unsigned>(block->Size()));
}

// Null can mean no data, a null pointer record or a new object of another family, which has then
// been discarded. Malformed data throws instead.
EngineeringObject *EngineeringObject::StreamFromMemory(const void *data, unsigned size) {
  if (!data) return nullptr;
  // The block may come from another process: it is read only through the
  // checking reader, which throws TXStreamError on anything malformed.
  imemstream is(data, size);
  return ReadEngObjPointer(is, true);
}

// obj is assigned only after the read succeeds, so it keeps its old value when the read throws.
// The object it pointed to before is not deleted.
ipstream &EngineeringObject::readPtr(ipstream &is, EngineeringObject *&obj) {
  obj = ReadEngObjPointer(is, false);
  return is;
}

// Fills an object the caller already has. It pairs with writeRef, not with writePtr, which writes
// a pointer record.
ipstream &EngineeringObject::readRef(ipstream &is, EngineeringObject &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &EngineeringObject::writePtr(opstream &os, const EngineeringObject *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &EngineeringObject::writeRef(opstream &os, const EngineeringObject &obj) {
  os.writeObject(&obj);
  return os;
}

// Version 1 data holds no notes, so they are cleared; otherwise an object being read into again
// would keep its old ones.
void *EngineeringObject::Streamer::Read(ipstream &is, uint32 version) const {
  is >> object_->name_;
  renames.fetch_add(1, std::memory_order_relaxed);
  if (version > 1)
    is >> object_->notes_;
  else
    object_->notes_.clear();
  return object_;
}

// Notes are written unconditionally, so the version stored with the data must be above 1 for Read
// to take them back.
void EngineeringObject::Streamer::Write(opstream &os) const { os << object_->name_ << object_->notes_; }
