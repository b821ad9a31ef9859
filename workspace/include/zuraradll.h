// idelib's module object: the source of the workspace's texts.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(ZURARADLL)

// A text of idelib's string table.
std::string IdeString(unsigned id);

// String ids of idelib.
namespace IdeStrings {
enum : unsigned {
  NoBakSave = 32,
  NotAQvnDocument = 35,
  DamagedDocument = 36,
  SaveFailed = 37,
  BackupExtension = 72,
  CannotDeleteBackup = 75,
  CannotRenameToBackup = 76,
  CommandFinished = 600,
  CommandStarted = 601,
  CalculationErrors = 949,
  ConfirmDelete = 18113,
  ObjectInUse = 18114,
  NoPrintInfo = 18127,
};
}
