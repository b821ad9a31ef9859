// The workspace's report printout: the base of every report that the
// program prints of a document. The preview window prints only printouts
// of this kind.
#pragma once

#include <string>

#include "print.h"

class QVNPrintout : public TPrintout {
 public:
  explicit QVNPrintout(const std::string &title) : TPrintout(title) {}
};
