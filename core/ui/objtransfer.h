// Engineering objects on the clipboard and in drags between windows of
// the program: the object's transfer block under the private format
// "QVN Engineering Object" (clipboard.h), put there at once or rendered
// when a reader asks for it.
#pragma once

#include <memory>

#include <QCursor>
#include <QMimeData>

#include "engobj.h"

class QWidget;

namespace ObjectTransfer {

// Makes the objects' ToClipboard put their blocks on this program's
// clipboard (done when corelib loads).
void InstallClipboardWriter();
// The object's block on the clipboard, with its name as plain text.
void CopyToClipboard(const EngineeringObject &obj);
// The same, streamed from a copy of the object only when asked for.
void CopyToClipboardDelayed(const EngineeringObject &obj);
bool ClipboardHasObject();
// A new object from the clipboard, or null when it holds none (or one of
// another family). A damaged block throws, naming what was wrong.
std::unique_ptr<EngineeringObject> PasteFromClipboard();

// Data for a drag (rendered when the target asks).
QMimeData *MakeMimeData(const EngineeringObject &obj);
bool HasObject(const QMimeData *data);
std::unique_ptr<EngineeringObject> FromMimeData(const QMimeData *data);

// The cursor of a module's cursor resource; the arrow when it is missing.
QCursor LoadCursor(const ResourceCursor &cursor);
// Drags an object from source with the object's drop, copy and no-drop
// cursors; answers what the target did.
Qt::DropAction Drag(QWidget *source, const EngineeringObject &obj, Qt::DropActions allowed);

}  // namespace ObjectTransfer
