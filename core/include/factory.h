// Factories: one per family of engineering objects (grounds, soils,
// walls …). A factory owns one prototype of each concrete type of its
// family and creates new objects for the user: it asks for the type in a
// selection dialog and returns a clone of that type's prototype under the
// next free name, with the family's class defaults from the registry.
#pragma once

#include <list>
#include <string>

#include "engobj.h"
#include "functor.h"

class TBitmap;
class TWindow;

class Factory {
 public:
  explicit Factory(const std::string &name);
  virtual ~Factory();
  Factory(const Factory &) = delete;
  Factory &operator=(const Factory &) = delete;

  // Runs the selection dialog over parent; the object made, or null when
  // the dialog was cancelled or made none. The caller owns it. Class
  // defaults come from the running application's registry key; a value
  // that the family's setter rejects throws InvalidInput (nothing leaks).
  virtual EngineeringObject *CreateObject(TWindow *parent, const std::list<EngineeringObject *> &objects) const;
  // The family's picture; the caller owns it.
  virtual TBitmap *CreateBitmap() const = 0;
  // The icons of the family's types side by side in the order of their
  // TypeIndex(); the caller owns it.
  virtual TBitmap *CreateIconStrip() const = 0;
  virtual bool Contains(const EngineeringObject *obj) const = 0;

  const std::string &Name() const { return name_; }
  void ForEachObject(UnaryFunctor<const EngineeringObject *, void> &f) const;
  const EngineeringObject *FindObjectIf(UnaryFunctor<const EngineeringObject *, bool> &f) const;
  const std::list<EngineeringObject *> &Prototypes() const { return prototypes_; }

  class SelectionDlg;  // the user-interface layer's (factorydlg.h)

 protected:
  // Derived factories' constructors append their prototypes (owned).
  void AddPrototype(EngineeringObject *prototype) { prototypes_.push_back(prototype); }

 private:
  std::string name_;
  std::list<EngineeringObject *> prototypes_;
};

// The factory of all object types together ("All Objects"): no
// prototypes, and it creates nothing.
class EngObjFactory : public Factory {
 public:
  EngObjFactory();
  // Tells the user to choose a specific type; null.
  EngineeringObject *CreateObject(TWindow *parent, const std::list<EngineeringObject *> &objects) const override;
  TBitmap *CreateBitmap() const override;
  TBitmap *CreateIconStrip() const override;
  bool Contains(const EngineeringObject *) const override { return true; }
};
