// The print settings of a document, as far as the document itself needs
// them: the scenarios chosen for printing. The print dialog's categories,
// item properties and drawing ranges join them here.
#pragma once

#include <list>

class Scenario;

class IDEPrintInfo {
 public:
  IDEPrintInfo() = default;
  virtual ~IDEPrintInfo() = default;
  // A deep copy; the caller owns it.
  virtual IDEPrintInfo *Clone() const { return new IDEPrintInfo(*this); }
  // Whether the scenario is among those to print.
  bool HasScenario(const Scenario *scenario) const;
  void AddScenario(const Scenario *scenario);

 protected:
  IDEPrintInfo(const IDEPrintInfo &) = default;

 private:
  std::list<const Scenario *> scenarios_;
};
