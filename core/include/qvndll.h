// corelib's module object: the source of every corelib string, image,
// cursor and dialog template, whichever program or library asks.
#pragma once

#include "module.h"

BASTRA_DECLARE_MODULE(QVNDLL)

#include <string>

// The folder of a module's file, ending with '/'; the libraries find their
// data files beside them with it. A null module throws TXOwl with corelib
// string 77.
std::string GetModulePath(TModule *module);

// Ids of corelib's texts shown by its windows and printouts.
namespace CoreStrings {
enum : unsigned {
  NoHelpFile = 4970,
  NoLayoutDC = 4971,
  NoPrintDC = 4972,
  NoPictureModule = 4973,
  PageOf = 4974,
  PagesOf = 4975,
  NoPrinter = 4976,
};
}
