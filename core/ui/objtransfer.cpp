/*
 * Moves engineering objects through the clipboard and drags as blocks of bytes under one private
 * format name. Sending either writes the block at once, through a writer registered with
 * EngineeringObject, or hands over data that streams a private copy on request. Both ways of
 * receiving end in Read, which builds a new object owned by the caller.
 */
#include "objtransfer.h"

#include "clipboard.h"
#include "resource.h"

#include <QApplication>
#include <QClipboard>

namespace {

const std::string &FormatName() {
  static const std::string name = EngineeringObject::ClipboardFormatName();
  return name;
}

void Writer(TClipboard &, unsigned, std::unique_ptr<TransferBlock> block) {
  if (block) TClipboard::SetData(FormatName(), block->Bytes());
}

// Delayed rendering keeps a copy of the object, so that later changes of
// the original (or its deletion) do not change what is pasted.
TDelayedMimeData *Delayed(const EngineeringObject &obj) {
  std::shared_ptr<EngineeringObject> copy(obj.Clone());
  // The lambda shares ownership of the copy, which therefore lives as long as the mime data can
  // still be asked for it.
  return new TDelayedMimeData(FormatName(), [copy] { return copy->StreamToSharedMemory()->Bytes(); });
}

std::unique_ptr<EngineeringObject> Read(const std::optional<std::string> &bytes) {
  // Absent or empty data gives null without reaching the stream reader.
  if (!bytes || bytes->empty()) return nullptr;
  return std::unique_ptr<EngineeringObject>(
      EngineeringObject::StreamFromMemory(bytes->data(), static_cast<unsigned>(bytes->size())));
}

// Initializing this constant registers the writer at load time.
const bool installed = (ObjectTransfer::InstallClipboardWriter(), true);

}  // namespace

namespace ObjectTransfer {

void InstallClipboardWriter() { EngineeringObject::SetClipboardWriter(&Writer); }

void CopyToClipboard(const EngineeringObject &obj) {
  InstallClipboardWriter();
  TClipboard clipboard;
  obj.ToClipboard(clipboard);
}

void CopyToClipboardDelayed(const EngineeringObject &obj) {
  QMimeData *data = Delayed(obj);
  // The name is set as text immediately; only the block waits for a reader.
  data->setText(QString::fromStdString(obj.Name()));
  // The clipboard takes ownership of data.
  QApplication::clipboard()->setMimeData(data);
}

bool ClipboardHasObject() { return TClipboard::IsFormatAvailable(FormatName()); }

std::unique_ptr<EngineeringObject> PasteFromClipboard() { return Read(TClipboard::GetData(FormatName())); }

QMimeData *MakeMimeData(const EngineeringObject &obj) { return Delayed(obj); }

bool HasObject(const QMimeData *data) { return data && data->hasFormat(TClipboard::MimeType(FormatName())); }

std::unique_ptr<EngineeringObject> FromMimeData(const QMimeData *data) {
  return Read(TClipboard::FromMimeData(data, FormatName()));
}

QCursor LoadCursor(const ResourceCursor &cursor) {
  if (!cursor.module) return QCursor(Qt::ArrowCursor);
  try {
    return LoadCursorResource(*cursor.module, static_cast<int>(cursor.id));
  } catch (const TXOwl &) {
    // A missing cursor resource must not stop a drag, so the exception ends here.
    return QCursor(Qt::ArrowCursor);
  }
}

Qt::DropAction Drag(QWidget *source, const EngineeringObject &obj, Qt::DropActions allowed) {
  QCursor drop = LoadCursor(obj.GetDropCursor());
  QCursor copy = LoadCursor(obj.GetCopyCursor());
  QCursor none = LoadCursor(obj.GetNoDropCursor());
  // The cursors are locals passed by address, valid only until this call returns.
  return StartDrag(source, MakeMimeData(obj), allowed, &drop, &copy, &none);
}

}  // namespace ObjectTransfer
