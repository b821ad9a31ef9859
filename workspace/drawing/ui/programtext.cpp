/*
 * Reads a string of the running application's module; empty without one.
 */
#include "programtext.h"

#include "application.h"

std::string ProgramText(unsigned id) {
  TApplication *app = TApplication::Current();
  TModule *m = app ? app->GetModule() : nullptr;
  return m ? m->LoadString(id) : std::string();
}
