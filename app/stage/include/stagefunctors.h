// The small function objects with which a construction stage searches and
// visits the objects of its sides: typed predicates, adaptors from the
// general object visitor to one kind, hit tests at a drawing point and the
// searches for the highest and lowest support or water table.
#pragma once

#include <typeinfo>

#include "engobj.h"
#include "functor.h"
#include "quantity.h"

class Ground;
class Excavation;
class Prop;
class Anchor;
class Layer;
class Soil;
class Support;
class WaterTable;

// The object as a T, or null: what dynamic_cast answers, remembered for
// each dynamic type, so that the walks over a stage's sides, which ask the
// same few questions about the same few types on every trial of a search,
// do not compare type names across libraries each time. A type is known
// by the address of its type_info (a type seen under two addresses takes
// two entries, each with the right answer); the libraries of the program
// are never unloaded, so an address never comes to stand for another type.
// Each thread keeps its own entries; past their number the cast is made
// every time.
template <class T>
const T *ObjectAs(const EngineeringObject *object) {
  if (!object) return nullptr;
  struct Entry {
    const std::type_info *type;
    bool is;
  };
  constexpr unsigned Capacity = 32;
  static thread_local Entry entries[Capacity];
  static thread_local unsigned count = 0;
  const std::type_info *type = &typeid(*object);
  for (unsigned i = 0; i < count; ++i) {
    if (entries[i].type != type) continue;
    if (!entries[i].is) return nullptr;
    // A T derives from EngineeringObject once and not virtually: the
    // downcast of an object known to be one is the dynamic_cast's answer.
    if constexpr (requires(const EngineeringObject *p) { static_cast<const T *>(p); })
      return static_cast<const T *>(object);
    else
      return dynamic_cast<const T *>(object);
  }
  const T *t = dynamic_cast<const T *>(object);
  if (count < Capacity) entries[count++] = Entry{type, t != nullptr};
  return t;
}

// True for every object: a typed search with it finds the first of a kind.
template <class T>
class Exists : public UnaryFunctor<const T *, bool> {
 public:
  bool operator()(const T *) override { return true; }
};

// True when the object is a T (false for null).
template <class T>
class ObjectIs : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  bool operator()(const EngineeringObject *object) override { return ObjectAs<T>(object) != nullptr; }
};

// Asks a typed predicate about the objects that are a T; false for others.
template <class T>
class FindIfAdaptor : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  explicit FindIfAdaptor(UnaryFunctor<const T *, bool> &f) : f_(f) {}
  bool operator()(const EngineeringObject *object) override {
    const T *t = ObjectAs<T>(object);
    return t && f_(t);
  }

 private:
  UnaryFunctor<const T *, bool> &f_;
};

// Passes the objects that are a T on to a typed visitor.
template <class T>
class ForEachAdaptor : public UnaryFunctor<const EngineeringObject *, void> {
 public:
  explicit ForEachAdaptor(UnaryFunctor<const T *, void> &f) : f_(f) {}
  void operator()(const EngineeringObject *object) override {
    if (const T *t = ObjectAs<T>(object)) f_(t);
  }

 private:
  UnaryFunctor<const T *, void> &f_;
};

// The hit test of a kind at a drawing point (x positive on the excavated
// side, y positive upwards). Grounds and anchors are hit only at x < 0,
// excavations and props only at x > 0; the other kinds wherever their own
// IsAt says.
template <class T>
class IsAtXY : public UnaryFunctor<const T *, bool> {
 public:
  using Length = Quantity<0, 1, 0, double>;
  IsAtXY(const Length &x, const Length &y) : x_(x), y_(y) {}
  bool operator()(const T *object) override {
    if (!object || !SideAllows()) return false;
    return object->IsAt(x_, y_);
  }

 private:
  bool SideAllows() const;
  Length x_;
  Length y_;
};

template <class T>
bool IsAtXY<T>::SideAllows() const {
  return true;
}
template <>
inline bool IsAtXY<Ground>::SideAllows() const {
  return x_.Value() < 0;
}
template <>
inline bool IsAtXY<Anchor>::SideAllows() const {
  return x_.Value() < 0;
}
template <>
inline bool IsAtXY<Excavation>::SideAllows() const {
  return x_.Value() > 0;
}
template <>
inline bool IsAtXY<Prop>::SideAllows() const {
  return x_.Value() > 0;
}

// True when the candidate's DefaultName is the held object's: finds the
// present object of a family on a side.
class matches_default_name : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  explicit matches_default_name(const EngineeringObject *object) : object_(object) {}
  bool operator()(const EngineeringObject *candidate) override;

 private:
  const EngineeringObject *object_;
};

// Calls a soil visitor on the soil of each layer that has one.
class ApplyToSoil : public UnaryFunctor<const Layer *, void> {
 public:
  explicit ApplyToSoil(UnaryFunctor<const Soil *, void> &f) : f_(f) {}
  void operator()(const Layer *layer) override;

 private:
  UnaryFunctor<const Soil *, void> &f_;
};

// Keeps the object found by a search over a stage; null before any.
template <class T>
class FindInStage : public UnaryFunctor<const T *, void> {
 public:
  const T *Found() const { return found; }

 protected:
  const T *found = nullptr;
};

// The shallowest of its kind; among equal depths the first visited.
template <class T>
class FindHighestInStage : public FindInStage<T> {
 public:
  void operator()(const T *object) override {
    if (object && (!this->found || object->Depth() < this->found->Depth())) this->found = object;
  }
};

// The deepest of its kind; among equal depths the first visited.
template <class T>
class FindLowestInStage : public FindInStage<T> {
 public:
  void operator()(const T *object) override {
    if (object && (!this->found || object->Depth() > this->found->Depth())) this->found = object;
  }
};

// The deepest water table at or above a depth.
class SearchOp : public UnaryFunctor<const WaterTable *, void> {
 public:
  explicit SearchOp(const Quantity<0, 1, 0, double> &depth) : depth_(depth) {}
  void operator()(const WaterTable *table) override;
  const WaterTable *Found() const { return found_; }

 private:
  Quantity<0, 1, 0, double> depth_;
  const WaterTable *found_ = nullptr;
};
