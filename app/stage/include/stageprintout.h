// The report's table of construction stages, "Construction Stages": one
// row per stage with its name, its term and the objects present on each
// side (a line for each side, the names separated by commas).
#pragma once

#include <string>
#include <vector>

#include "engobjprintout.h"
#include "functor.h"

class StagePrintout : public EngineeringObjectPrintout {
 public:
  explicit StagePrintout(const OutputParams &params);
  // The object must be a stage (std::bad_cast otherwise; nothing added).
  void AddObject(const EngineeringObject *object) override;
};

// Appends each object's name to a list of names.
template <class T>
class StagePrinter : public UnaryFunctor<const T *, void> {
 public:
  explicit StagePrinter(std::vector<std::string> &names) : names_(names) {}
  void operator()(const T *object) override {
    if (object) names_.push_back(object->Name());
  }

 private:
  std::vector<std::string> &names_;
};
