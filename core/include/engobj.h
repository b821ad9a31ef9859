// The engineering object: the abstract, streamable base of every domain
// object (grounds, soils, layers, walls, props, loads ...), with its name
// and notes, naming, copying, editing on a clone, text form, painting, hit
// testing, transfer between windows and instances, and class defaults in
// the registry.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "functor.h"
#include "objstrm.h"
#include "quantity.h"

// Types of the user-interface layer, used here by pointer or reference only.
class TDC;
class TRect;
class TPen;
class TBrush;
class TWindow;
class TClipboard;
class TBitmap;
class TRegKey;
class TModule;

// What every printing operation receives and passes on: the document's
// ordnance datum (a depth d prints as the level datum - d) and whether
// values are printed in SI units.
struct OutputParams {
  Quantity<0, 1, 0, double> datum;
  bool si = true;

  OutputParams() = default;
  OutputParams(const Quantity<0, 1, 0, double> &datum_, bool si_) : datum(datum_), si(si_) {}
};

// A cursor resource of a module, loaded by the user interface when shown.
struct ResourceCursor {
  const TModule *module = nullptr;
  unsigned id = 0;
  bool operator==(const ResourceCursor &) const = default;
};

// One object's stream, as it travels on the clipboard or to another
// instance of the program: exactly the bytes of an object stream into which
// one pointer to the object was written. No header or padding is added.
class TransferBlock {
 public:
  explicit TransferBlock(std::string bytes) : bytes_(std::move(bytes)) {}
  const void *Data() const { return bytes_.data(); }
  std::size_t Size() const { return bytes_.size(); }
  const std::string &Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class EngineeringObject : public TStreamableBase {
 public:
  // What editing needs of a property sheet: a modal run that answers the
  // button that ended it (1 for OK). The user-interface layer's sheets
  // (EngineeringObject::UI and the families' sheets) implement it.
  class Sheet {
   public:
    virtual ~Sheet() = default;
    virtual int Execute() = 0;
  };
  class UI;  // the property sheet, defined by the user-interface layer
  class Streamer;
  class Painter;
  class HitTester;

  // Results of a sheet's modal run.
  enum : int { SheetOK = 1, SheetCancel = 2 };

  explicit EngineeringObject(StreamableInit);
  explicit EngineeringObject(const std::string &name);
  EngineeringObject(const EngineeringObject &other);
  EngineeringObject &operator=(const EngineeringObject &other);
  ~EngineeringObject() override;

  // ---- the virtual operations, in the order of their slots
  // A new object of the same class; the caller owns it.
  virtual EngineeringObject *Clone() const = 0;
  // Copies another object of the same class into this one; every class
  // copies its base part through this body first.
  virtual void Copy(const EngineeringObject &other) = 0;
  // The family's key below the application's registry key.
  virtual std::string RegistryName() const = 0;
  // The family's lower-case word, the extension of single-object files.
  virtual std::string FileExtension() const = 0;
  // The display name of the concrete type.
  virtual std::string Type() const = 0;
  // The stem of new objects' names; corelib string 100.
  virtual std::string DefaultName() const;
  // New pictures; the caller owns them.
  virtual TBitmap *CreateBitmap(bool large) const = 0;
  virtual TBitmap *CreateIconStrip() const = 0;
  virtual int TypeIndex() const = 0;
  // A 32-bit code of the class, the same in every run: a hash of the
  // class's registered stream name.
  virtual std::uint32_t TypeHash() const;
  virtual bool IsAt(const Quantity<0, 1, 0, double> &x, const Quantity<0, 1, 0, double> &depth) const = 0;
  virtual bool Contains(const EngineeringObject &other) const;
  virtual bool Remove(const EngineeringObject &other);
  virtual void AddCalculationNodes(std::list<Quantity<0, 1, 0, double>> &depths) const;
  virtual bool IsValid() const;
  virtual void PrintDetails(std::ostream &os, const OutputParams &params) const;
  // Corelib cursors 1, 3 and 2.
  virtual ResourceCursor GetDropCursor() const;
  virtual ResourceCursor GetCopyCursor() const;
  virtual ResourceCursor GetNoDropCursor() const;
  // Hands a new transfer block of the object to the clipboard writer that
  // the user interface installed (SetClipboardWriter).
  virtual void ToClipboard(TClipboard &clipboard) const;
  virtual bool CanCopy() const;
  // A new property sheet for this object; the caller owns it.
  virtual Sheet *CreateUI(const Quantity<0, 1, 0, double> &datum, const std::list<EngineeringObject *> &objects,
                          bool si, TWindow *parent) = 0;
  // "Name = ..." and "Type = ..." lines; families print their own after.
  virtual void PrintProperties(std::ostream &os, const OutputParams &params) const;
  // Class defaults through an open key; empty in the base.
  virtual void LoadDefaults(const TRegKey &key);
  virtual void SaveDefaults(const TRegKey &key) const;
  virtual void SaveFactoryDefaults(const TRegKey &key) const;

  // ---- plain members
  std::string Name() const { return name_; }
  std::string Notes() const { return notes_; }
  void SetName(const std::string &name);
  // A count, for the whole run, of the names given to objects after they
  // were made (SetName, assignment, a record read in place): a document's
  // index of its objects' names is good while it has not moved.
  static std::uint64_t Renames();
  void SetNotes(const std::string &notes) { notes_ = notes; }

  // Clone() with the clone's name set; the caller owns it.
  EngineeringObject *CloneWithName(const std::string &name) const;
  // DefaultName(), a blank and the lowest number from 1 that no object of
  // the list carries in that form (exact, case-sensitive comparison).
  std::string NextAvailableName(const std::list<EngineeringObject *> &objects) const;
  // Edits the object in its property sheet on a clone, and copies the
  // clone back only when the sheet ends with OK and changed a value (an
  // OK that changed nothing leaves the object, and whatever depends on it,
  // alone). Returns the sheet's result (SheetCancel when the object makes
  // no sheet). The clone and the sheet are destroyed in every case, also
  // when the sheet throws.
  int Edit(const Quantity<0, 1, 0, double> &datum, const std::list<EngineeringObject *> &objects, bool si,
           TWindow *parent);
  // The object's values as its stream holds them, without the unit
  // symbols that only show them: two objects with equal snapshots hold the
  // same values, whether a sheet or code set them. Empty when the object
  // cannot be streamed (then it compares as changed).
  std::string Snapshot() const;
  static bool SameValues(const std::string &before, const std::string &after) {
    return !before.empty() && before == after;
  }
  void Paint(Painter &painter) const;
  // PrintProperties, then the "Notes" line.
  void Print(std::ostream &os, const OutputParams &params) const;

  // Open HKEY_LOCAL_MACHINE\appKey\RegistryName() (made when missing) and
  // call the virtual operations with it. Saving throws Exception when the
  // key cannot be opened for writing or a value cannot be written. A
  // family that overrides the virtual forms brings these into scope with
  // a using-declaration.
  void LoadDefaults(const std::string &appKey);
  void SaveDefaults(const std::string &appKey, bool factory) const;

  // ---- transfer
  // The clipboard format of engineering objects, one number per process.
  // The style bits and the size (drawing units) of the selection handles
  // (TUIHandle) that the painters draw round the focus object.
  static int handle_style;
  static int handle_size;

  static unsigned ClipboardFormat();
  static const char *ClipboardFormatName() { return "QVN Engineering Object"; }
  // How the user interface puts a block on its clipboard; the clipboard
  // owns the block afterwards.
  using ClipboardWriter = void (*)(TClipboard &clipboard, unsigned format, std::unique_ptr<TransferBlock> block);
  static void SetClipboardWriter(ClipboardWriter writer);
  // A new transfer block of the object; throws OutOfMemory when no memory
  // is left for it.
  std::unique_ptr<TransferBlock> StreamToSharedMemory() const;
  // A new object read from a block; null for a null block or a block of
  // another class family. A damaged block throws TXStreamError.
  static EngineeringObject *StreamFromSharedMemory(const TransferBlock *block);
  static EngineeringObject *StreamFromMemory(const void *data, unsigned size);

  // ---- object streams
  // A pointer record; null when it holds no engineering object (a new
  // object of another family that it brought is deleted).
  static ipstream &readPtr(ipstream &is, EngineeringObject *&obj);
  static ipstream &readRef(ipstream &is, EngineeringObject &obj);
  static opstream &writePtr(opstream &os, const EngineeringObject *obj);
  static opstream &writeRef(opstream &os, const EngineeringObject &obj);

 protected:
  void Init(const EngineeringObject &other);

 private:
  std::string name_;
  std::string notes_;
};

// The record of the base part: class version 2, the name, and from
// version 2 on the notes.
class EngineeringObject::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<EngineeringObject *>(obj)) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;
  EngineeringObject *GetObject() const { return object_; }

 private:
  EngineeringObject *object_;
};

// Draws objects on a device context; each family derives its own. The
// pen and brush, when given, are selected into the context for the
// painter's life and are owned by it. Defined with the device context in
// the user-interface layer.
class EngineeringObject::Painter : public UnaryFunctor<const EngineeringObject *, void> {
 public:
  Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
          const EngineeringObject *focus, TPen *pen = nullptr, TBrush *brush = nullptr);
  ~Painter() override;
  Painter(const Painter &) = delete;
  Painter &operator=(const Painter &) = delete;

  void operator()(const EngineeringObject *) override {}
  bool IsSelected(const EngineeringObject *obj) const {
    return std::find(selection_.begin(), selection_.end(), obj) != selection_.end();
  }
  bool IsFocus(const EngineeringObject *obj) const { return obj == focus_; }
  // Selects the painter's pen and brush (those given) into the context
  // again, after drawing that changed them (selection handles).
  void SetGDIObjects();

 protected:
  TDC &dc_;
  const TRect &rect_;
  const std::list<EngineeringObject *> &selection_;
  const EngineeringObject *focus_;
  TPen *pen_;
  TBrush *brush_;
};

// Whether an object lies at a drawing point.
class EngineeringObject::HitTester : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  HitTester(const Quantity<0, 1, 0, double> &position, const Quantity<0, 1, 0, double> &depth)
      : position_(position), depth_(depth) {}
  bool operator()(const EngineeringObject *obj) override { return obj && obj->IsAt(position_, depth_); }

 private:
  Quantity<0, 1, 0, double> position_;
  Quantity<0, 1, 0, double> depth_;
};

// The sorted names of a list of objects, leaving out every object whose
// name is that of an optional excluded object.
template <class T>
class UsedNamesArray {
 public:
  explicit UsedNamesArray(const std::list<T *> &objects, const T *excluded = nullptr) {
    names_.reserve(objects.size());
    const std::string skip = excluded ? excluded->Name() : std::string();
    for (const T *obj : objects) {
      if (!obj) continue;
      std::string name = obj->Name();
      if (excluded && name == skip) continue;
      names_.push_back(std::move(name));
    }
    std::sort(names_.begin(), names_.end());
  }
  bool Has(const std::string &name) const { return std::binary_search(names_.begin(), names_.end(), name); }
  std::size_t Size() const { return names_.size(); }
  const std::string &operator[](std::size_t i) const { return names_[i]; }
  auto begin() const { return names_.begin(); }
  auto end() const { return names_.end(); }

 private:
  std::vector<std::string> names_;
};
