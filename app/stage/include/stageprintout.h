// The report's table of construction stages, "Construction Stages": one
// row per stage with its name, its term and the objects present on each
// side.
#pragma once

#include <sstream>

#include "engobjprintout.h"
#include "functor.h"

class StagePrintout : public EngineeringObjectPrintout {
 public:
  explicit StagePrintout(const OutputParams &params);
  // The object must be a stage (std::bad_cast otherwise; nothing added).
  void AddObject(const EngineeringObject *object) override;
};

// Writes each object's name and ", ".
template <class T>
class StagePrinter : public UnaryFunctor<const T *, void> {
 public:
  explicit StagePrinter(std::ostringstream &os) : os_(os) {}
  void operator()(const T *object) override {
    if (object) os_ << object->Name() << ", ";
  }

 private:
  std::ostringstream &os_;
};

// Writes ", ".
std::ostream &ListSeparator(std::ostream &os);
