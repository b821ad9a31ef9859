/*
 * Prints a stress state as its type's text, which each class looks up by number at every call.
 */
#include "stress.h"

#include <ostream>

#include "qvndll.h"

void StressState::Print(std::ostream &os) const { os << Type(); }

std::string ActiveFailure::Type() const { return QVNDLL::Instance()->LoadString(120); }
std::string PassiveFailure::Type() const { return QVNDLL::Instance()->LoadString(121); }
std::string AtRest::Type() const { return QVNDLL::Instance()->LoadString(122); }
