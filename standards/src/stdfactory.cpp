/*
 * Owns a list of prototype standards, ignores null ones, and finds the first whose Type() equals a
 * given text exactly.
 */
#include "stdfactory.h"

#include "designstandard.h"

DesignStandardFactory::~DesignStandardFactory() {
  for (DesignStandard *p : prototypes_) delete p;
}

void DesignStandardFactory::AddPrototype(DesignStandard *prototype) {
  if (prototype) prototypes_.push_back(prototype);
}

const DesignStandard *DesignStandardFactory::FindPrototype(const std::string &text) const {
  for (const DesignStandard *p : prototypes_)
    if (p->Type() == text) return p;
  return nullptr;
}
