// Small object families for the tests of the engineering-object base: a
// probe with a depth, a holder of probes, a load (a design action) and a
// property sheet that plays a user.
#pragma once

#include <algorithm>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "action.h"
#include "engobj.h"
#include "exceptions.h"
#include "regvalue.h"
#include "units.h"

using Length = Quantity<0, 1, 0, double>;
using Force = Quantity<1, 1, -2, double>;

// What the fake sheet does when it runs.
struct SheetScript {
  enum Ending { Ok, Cancel, Throw } ending = Ok;
  std::string newName = "edited";
  // One script shared by the whole program. It keeps its values from test to test, so a test that
  // changes the ending has to set it back.
  static SheetScript &Current() {
    static SheetScript s;
    return s;
  }
};

// Counts live objects, so that tests see clones and sheets destroyed.
struct Live {
  // Counts rise in constructors and fall in destructors, so a test compares the number before and
  // after an operation.
  static int &Objects() {
    static int n = 0;
    return n;
  }
  static int &Sheets() {
    static int n = 0;
    return n;
  }
};

// Works on the object it is given by reference, which must outlive the sheet.
class FakeSheet : public EngineeringObject::Sheet {
 public:
  explicit FakeSheet(EngineeringObject &clone) : clone_(clone) { ++Live::Sheets(); }
  ~FakeSheet() override { --Live::Sheets(); }
  int Execute() override {
    // The user edits the clone, then ends the sheet.
    clone_.SetName(SheetScript::Current().newName);
    // The name is already changed at this point, so Cancel and Throw also leave an edited clone
    // behind. That lets tests check that the original keeps its old name.
    switch (SheetScript::Current().ending) {
      // 1 and 2 are the values of IDOK and IDCANCEL.
      case SheetScript::Ok: return 1;
      case SheetScript::Cancel: return 2;
      case SheetScript::Throw: throw std::runtime_error("sheet failed");
    }
    return 2;
  }

 private:
  EngineeringObject &clone_;
};

// Every constructor, the copy constructor included, must count the object, or the destructor would
// bring the count below the true number. Derived probe sets are counted through this class too.
class Probe : public EngineeringObject {
 public:
  // Used for the registry defaults. Its 2.0 differs from the 1.5 of a newly constructed probe, so
  // tests can tell which source a depth came from.
  static Length def_depth;

  explicit Probe(StreamableInit i) : EngineeringObject(i) { ++Live::Objects(); }
  explicit Probe(const std::string &name, Length depth = Length(1.5)) : EngineeringObject(name), depth_(depth) {
    ++Live::Objects();
  }
  Probe(const Probe &o) : EngineeringObject(o), depth_(o.depth_) { ++Live::Objects(); }
  // Assignment creates no object, so the count stays as it is.
  Probe &operator=(const Probe &o) {
    EngineeringObject::operator=(o);
    depth_ = o.depth_;
    return *this;
  }
  ~Probe() override { --Live::Objects(); }

  Length Depth() const { return depth_; }
  void SetDepth(const Length &d) {
    // Checked before the assignment, so a rejected depth leaves the old one in place. Zero is
    // allowed.
    if (d.Value() < 0) throw InvalidInput("Probe::Depth", d.Value());
    depth_ = d;
  }

  EngineeringObject *Clone() const override { return new Probe(*this); }
  void Copy(const EngineeringObject &other) override {
    EngineeringObject::Copy(other);
    // The cast to a reference throws std::bad_cast when other is not a Probe.
    depth_ = dynamic_cast<const Probe &>(other).depth_;
  }
  std::string RegistryName() const override { return "Probe"; }
  std::string FileExtension() const override { return "probe"; }
  std::string Type() const override { return "Test probe"; }
  std::string DefaultName() const override { return "Probe"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  int TypeIndex() const override { return 0; }
  // Compares depths exactly and ignores the first argument.
  bool IsAt(const Length &, const Length &depth) const override { return depth == depth_; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    // The sheet edits this very object, so the caller calls CreateUI on a clone if the original
    // must stay unchanged.
    return new FakeSheet(*this);
  }
  using EngineeringObject::LoadDefaults;
  using EngineeringObject::SaveDefaults;
  // Goes through SetDepth, so a negative depth in the registry is refused like any other. The
  // using declarations above keep the base class's other overloads visible, which these overrides
  // would hide.
  void LoadDefaults(const TRegKey &key) override {
    EngineeringObject::LoadDefaults(key);
    SetDepth(RegQuantity<Length>(key, "Depth", def_depth));
  }
  void SaveDefaults(const TRegKey &key) const override {
    EngineeringObject::SaveDefaults(key);
    RegQuantity<Length>(key, "Depth", def_depth).Set(depth_);
  }
  // Writes def_depth whatever the depth of this probe, unlike SaveDefaults, which stores the
  // current one.
  void SaveFactoryDefaults(const TRegKey &key) const override {
    EngineeringObject::SaveFactoryDefaults(key);
    RegQuantity<Length>(key, "Depth", def_depth).Set(def_depth);
  }

  std::string StreamableName() const override { return "Probe"; }
  // Wraps an existing object, or makes a blank one to be filled by Read when given null.
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Probe(streamableInit)); }
  class Streamer : public EngineeringObject::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : EngineeringObject::Streamer(obj), p_(dynamic_cast<Probe *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    // Base part first, then the depth; Read must take them in the same order.
    void Write(opstream &os) const override {
      WriteBaseObject<EngineeringObject>(p_, os);
      Length::writeRef(os, p_->depth_);
    }
    void *Read(ipstream &is, uint32 version) const override {
      ReadBaseObject<EngineeringObject>(p_, is);
      // For a version 0 record the depth keeps the 1.5 of its member initializer.
      if (version >= 1) Length::readRef(is, p_->depth_);  // version 0 had no depth
      return p_;
    }

   private:
    Probe *p_;
  };

 private:
  Length depth_{1.5};
};

// Holds probes; the same probe may be held twice.
class ProbeSet : public Probe {
 public:
  explicit ProbeSet(StreamableInit i) : Probe(i) {}
  explicit ProbeSet(const std::string &name) : Probe(name) {}
  // Copies hold clones; a probe held twice is cloned once.
  ProbeSet(const ProbeSet &o) : Probe(o) {
    // Maps each original to its clone. For held probes {a, a} the first pass makes a clone and the
    // second finds it, so both entries of the copy point to one object, as in the source.
    std::map<const Probe *, Probe *> made;
    for (const Probe *p : o.held_) {
      // Indexing inserts a null pointer for a probe not met before, which the next line tests.
      auto &copy = made[p];
      if (!copy) copy = static_cast<Probe *>(p->Clone());
      held_.push_back(copy);
    }
  }
  ~ProbeSet() override { Clear(); }
  // Deletes each distinct probe once, since a probe held twice would otherwise be deleted twice.
  // Emptying the list at the end allows repeated calls.
  void Clear() {
    std::vector<Probe *> gone;
    for (Probe *p : held_)
      if (std::find(gone.begin(), gone.end(), p) == gone.end()) gone.push_back(p);
    for (Probe *p : gone) delete p;
    held_.clear();
  }
  // A probe put in through this reference belongs to the set from then on and is deleted by it.
  std::vector<Probe *> &Held() { return held_; }
  EngineeringObject *Clone() const override { return new ProbeSet(*this); }
  std::string Type() const override { return "Test probe set"; }
  bool Contains(const EngineeringObject &o) const override {
    // Compares addresses, so an equal clone is not contained, nor is a probe held by a nested set.
    return std::find(held_.begin(), held_.end(), &o) != held_.end();
  }
  std::string StreamableName() const override { return "ProbeSet"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new ProbeSet(streamableInit)); }
  class Streamer : public Probe::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Probe::Streamer(obj), s_(dynamic_cast<ProbeSet *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      WriteBaseObject<Probe>(s_, os);
      os << static_cast<uint32>(s_->held_.size());
      for (const Probe *p : s_->held_) EngineeringObject::writePtr(os, p);
    }
    void *Read(ipstream &is, uint32) const override {
      ReadBaseObject<Probe>(s_, is);
      uint32 n = 0;
      is >> n;
      // A count larger than what is left in the stream cannot be right; it is refused before the
      // loop starts reading.
      if (n > is.Remaining()) is.Fail("too many probes");
      for (uint32 i = 0; i < n; ++i) {
        Probe *p = ReadTypedPointer<Probe>(is, "Probe");
        // A set that held itself would delete itself again from its own destructor.
        if (p == s_) is.Fail("a probe set cannot hold itself");
        s_->held_.push_back(p);
      }
      return s_;
    }

   private:
    ProbeSet *s_;
  };

 private:
  std::vector<Probe *> held_;
};

// A design action with a force as magnitude.
class TestLoad : public Action {
 public:
  explicit TestLoad(StreamableInit i) : Action(i) {}
  TestLoad(const std::string &name, Force f, Duration d = def_duration, Effect e = def_effect)
      : Action(name, d, e), force_(f) {}
  Force Magnitude() const { return force_; }
  double MagnitudeValue() const override { return force_.Value(); }
  std::string MagnitudeUnits() const override { return "kN"; }
  EngineeringObject *Clone() const override { return new TestLoad(*this); }
  void Copy(const EngineeringObject &other) override {
    EngineeringObject::Copy(other);
    const auto &o = dynamic_cast<const TestLoad &>(other);
    // Takes over the action's own part, which the base Copy above does not cover.
    Action::Init(o);
    force_ = o.force_;
  }
  std::string RegistryName() const override { return "Load"; }
  std::string FileExtension() const override { return "load"; }
  std::string Type() const override { return "Test load"; }
  TBitmap *CreateBitmap(bool) const override { return nullptr; }
  TBitmap *CreateIconStrip() const override { return nullptr; }
  int TypeIndex() const override { return 0; }
  bool IsAt(const Length &, const Length &) const override { return false; }
  Sheet *CreateUI(const Length &, const std::list<EngineeringObject *> &, bool, TWindow *) override {
    return nullptr;
  }

  std::string StreamableName() const override { return "TestLoad"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new TestLoad(streamableInit)); }
  class Streamer : public Action::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Action::Streamer(obj), l_(dynamic_cast<TestLoad *>(obj)) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &os) const override {
      WriteBaseObject<Action>(l_, os);
      // Written as a bare double without units; Read wraps it in Force again.
      os << l_->force_.Value();
    }
    void *Read(ipstream &is, uint32 version) const override {
      ReadBaseObject<Action>(l_, is);
      // Version 1 records kept the magnitude in the action part.
      if (version < 2) {
        // The value sits in a static member filled while the action part is read, so it must be
        // picked up before another action is read.
        l_->force_ = Force(Action::old_magnitude);
      } else {
        double v = 0;
        is >> v;
        l_->force_ = Force(v);
      }
      return l_;
    }

   private:
    TestLoad *l_;
  };

 private:
  Force force_;
};

// A class of another family: streamable, but no engineering object.
class Stranger : public TStreamableBase {
 public:
  Stranger() = default;
  explicit Stranger(StreamableInit) {}
  std::string StreamableName() const override { return "Stranger"; }
  static TStreamer *Build(TStreamableBase *obj) { return new Streamer(obj ? obj : new Stranger(streamableInit)); }
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    // A filler value, so that the record is not empty.
    void Write(opstream &os) const override { os << int32(7); }
    void *Read(ipstream &is, uint32) const override {
      // The number is dropped but must be read, or the stream would stand in the middle of this
      // record when the next object is read.
      int32 v;
      is >> v;
      return GetObject();
    }
  };
};
