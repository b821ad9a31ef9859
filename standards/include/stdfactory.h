// A list of prototype design standards from which the user creates a new
// standard: the selection dialog offers each prototype by its Type() text
// and picture, and the caller receives a clone of the chosen one.
#pragma once

#include <list>
#include <string>

class DesignStandard;
class TWindow;

class DesignStandardFactory {
 public:
  class SelectionDlg;

  DesignStandardFactory() = default;
  DesignStandardFactory(const DesignStandardFactory &) = delete;
  DesignStandardFactory &operator=(const DesignStandardFactory &) = delete;
  ~DesignStandardFactory();

  // Appended at the end; the factory takes it over.
  void AddPrototype(DesignStandard *prototype);
  // Shows the selection dialog modally over parent: a clone of the chosen
  // prototype (the caller owns it), or null on Cancel or when nothing
  // could be made.
  DesignStandard *CreateStandard(TWindow *parent) const;

  const std::list<DesignStandard *> &Prototypes() const { return prototypes_; }
  // The first prototype whose whole Type() text equals text, or null.
  const DesignStandard *FindPrototype(const std::string &text) const;

 private:
  std::list<DesignStandard *> prototypes_;
};
