// idelib's module object: the source of the workspace's texts.
#pragma once

#include <string>

#include "geometry.h"
#include "module.h"

class EngineeringObject;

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
  SaveToNewNameFailed = 38,
  BackupExtension = 72,
  CannotDeleteBackup = 75,
  CannotRenameToBackup = 76,
  CommandFinished = 600,
  CommandStarted = 601,
  CalculationErrors = 949,
  ConfirmDelete = 18113,
  ObjectInUse = 18114,
  ImportCaption = 1234,
  ExportCaption = 1235,
  PrintPreviewTitle = 18125,
  DesktopCaption = 18126,
  NoPrintInfo = 18127,
  GlobalAllocFailed = 18137,
  GlobalLockFailed = 18138,
  SaveChanges = 18140,
  ExportOverDocument = 18146,
};
}

// The workspace's registered messages: the same number for the same name
// in every window of the process. They are registered, in this order, when
// the library is loaded, before any window exists; read them only after
// static initialisation (they are not compile-time constants).
struct ZURARAMsg {
  static unsigned DropObject;           // posted; wParam source window, lParam ObjectDropInfo*
  static unsigned QueryDropObject;      // sent; lParam the drag-query block; non-zero: taken
  static unsigned DropCopyObject;       // lParam a block holding one object's stream
  static unsigned QueryDropCopyObject;  // sent to another instance's window; non-zero: taken
  static unsigned GetToolbar;           // lParam the harbour; answers the view's tool bar or 0
  static unsigned DisplayToolbar;       // wParam non-zero: show, 0: hide
  static unsigned Cascade;              // wParam 1 after opening all workbooks; lParam the child on top
  static unsigned MoveLogo;
  static unsigned UpdateMenu;
  static unsigned DoFocus;
  static unsigned GetCommandTarget;     // answers the window to take commands, or 0
};

// The payload of ZURARAMsg::DropObject: the document's own object (not a
// copy) and the drop point in screen coordinates. The receiver owns it
// from the moment it is posted and deletes it, used or not.
struct ObjectDropInfo {
  EngineeringObject *object = nullptr;
  TPoint point;
};
