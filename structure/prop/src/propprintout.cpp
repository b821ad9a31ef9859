/*
 * Passes props on to the support table, giving null the same std::bad_cast that the reference cast
 * throws for other objects.
 */
#include "propprintout.h"

#include <typeinfo>

#include "prop.h"
#include "propdll.h"

PropPrintout::PropPrintout(const OutputParams &params) : SupportPrintout(params, *PropDLL::Instance(), "prop") {}

PropPrintout::~PropPrintout() = default;

void PropPrintout::AddObject(const EngineeringObject *object) {
  if (!object) throw std::bad_cast();
  AddSupport(dynamic_cast<const Prop &>(*object));
}
