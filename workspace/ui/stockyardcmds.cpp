// The stockyard's commands and their enablers, the clipboard and the
// single-object file of Save As.
#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QImage>

#include "application.h"
#include "clipboard.h"
#include "gdi_impl.h"
#include "idehost.h"
#include "prompter.h"
#include "qvnapp.h"
#include "qvndoc.h"
#include "scenario.h"
#include "stockyard.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

// Idelib's strings of the commands.
constexpr unsigned kPropertiesOf = 1210;       // "Properties of "
constexpr unsigned kRenderFailed = 18128;      // "Internal error: failed to stream object to shared memory"
constexpr unsigned kNoObject = 18160;          // the data hold no engineering object
constexpr unsigned kDamagedObject = 18161;     // the data are damaged
constexpr unsigned kSaveObjectFailed = 18162;  // "The object could not be saved to '%s': "

// The application's clipboard pictures of an object (256 colours, 16).
constexpr unsigned kClipboardPicture = 1051;

std::string AppName() { return IDEHost::Current() ? IDEHost::Current()->AppName() : std::string(); }

void Tell(TWindow &owner, const std::string &text) {
  ShowMessageBox(owner.GetHandle(), text, AppName(), MB_OK | MB_ICONEXCLAMATION);
}

// Whether an object belongs to a family: the move commands step over the
// objects of other families.
class MovePredicate : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  explicit MovePredicate(const Factory *family) : family_(family) {}
  // A null family contains nothing, so without a selected type the answer is false for every
  // object.
  bool operator()(const EngineeringObject *object) override { return family_ && family_->Contains(object); }

 private:
  const Factory *family_;
};

}  // namespace

// ---- the numbered ranges

const TEventHandler::Handler *Stockyard::FindCommand(int id) const {
  if (id >= CM_VIEWFIRST && id <= CM_VIEWLAST) {
    // The handlers take no argument, so the id is left in pendingId_ for the one that is returned.
    // The next numbered lookup overwrites it, so a handler has to run before another id of either
    // range is looked up.
    pendingId_ = id;
    return &viewCommand_;
  }
  if (id >= CM_CREATEFIRST && id <= CM_CREATELAST) {
    pendingId_ = id;
    return &createCommand_;
  }
  return LayoutWindowView::FindCommand(id);
}

const TEventHandler::Enabler *Stockyard::FindEnabler(int id) const {
  // One enabler serves both ranges and needs no pendingId_, because the TCommandEnabler passed to
  // it carries its own id.
  if ((id >= CM_VIEWFIRST && id <= CM_VIEWLAST) || (id >= CM_CREATEFIRST && id <= CM_CREATELAST))
    return &rangeEnabler_;
  return LayoutWindowView::FindEnabler(id);
}

void Stockyard::EvCommandEnable(TCommandEnabler &ce) {
  int id = ce.GetId();
  if (id >= CM_VIEWFIRST && id <= CM_VIEWLAST) {
    int index = ViewIndexFromId(id);
    // A family that does not exist is neither shown nor offered.
    ce.Enable(types_->GetFactory(index) != nullptr);
    // With the default mapping 16203 gives index 2 and is checked when the third family is
    // selected. With no family selected IndexOf answers -1, which no id of the range maps to.
    ce.SetCheck(index == types_->IndexOf(types_->GetSelType()) ? 1 : 0);
  } else if (id == CM_CREATEFIRST) {
    ce.Enable(false);  // family 0 is every object together: nothing to make
  } else if (id > CM_CREATEFIRST && id <= CM_CREATELAST) {
    ce.Enable(types_->GetFactory(CreateIndexFromId(id)) != nullptr);
  }
}

void Stockyard::EvViewCommand(int id) {
  const Factory *family = types_->GetFactory(ViewIndexFromId(id));
  if (!family) return;
  SetSelType(family);
}

void Stockyard::EvCreateCommand(int id) {
  const Factory *family = types_->GetFactory(CreateIndexFromId(id));
  if (!family) return;
  // The family has to be set first, because CreateObject makes its object from the selected
  // family. The pane's own setter changes no list, so the panes are brought up to date below.
  types_->SetSelType(family);
  EngineeringObject *made = types_->CreateObject();
  objects_->Rebuild();
  // Rebuild clears the selection, so it is set only now. A cancelled dialog leaves made null: the
  // new family stays selected, but no object is.
  objects_->SetSelObject(made);
  types_->Refresh();
  objects_->Refresh();
  properties_->Refill();
}

void Stockyard::CmCreateObject() {
  if (types_->GetSelType()) types_->CreateObject();
}

// ---- properties, workbook

void Stockyard::CePropertiesSelectedObject(TCommandEnabler &ce) {
  const EngineeringObject *o = GetSelObject();
  std::string text = IdeString(kPropertiesOf);
  if (o) text += " " + o->Name();
  ce.SetText(text + "...");
  ce.Enable(o != nullptr);
}

void Stockyard::CmPropertiesSelectedObject() {
  auto *o = const_cast<EngineeringObject *>(GetSelObject());
  if (!o) return;
  // Only a change clears the results of the stages that use the object.
  const std::string before = o->Snapshot();
  // Edit works on the object itself, so the snapshot taken before it is the only record of the old
  // values. OK without a changed value ends here like Cancel, and the document is not told.
  if (Edit(o) != IDOK || EngineeringObject::SameValues(before, o->Snapshot())) return;
  doc_.ObjectChanged(*o);
  objects_->Refresh();
  properties_->Refill();
}

void Stockyard::CeWindowOpenCurrentWorkbook(TCommandEnabler &ce) { ce.Enable(GetSelScenario() != nullptr); }

void Stockyard::CmWindowOpenCurrentWorkbook() { OpenWorkbook(GetSelScenario()); }

// ---- delete, duplicate, move, sort

void Stockyard::CeEditDelete(TCommandEnabler &ce) { ce.Enable(GetSelObject() != nullptr); }

void Stockyard::CmEditDelete() {
  if (auto *o = const_cast<EngineeringObject *>(GetSelObject())) doc_.Delete(o);
}

void Stockyard::CeEditDuplicate(TCommandEnabler &ce) { ce.Enable(GetSelObject() != nullptr); }

void Stockyard::CmEditDuplicate() {
  const EngineeringObject *o = GetSelObject();
  if (!o) return;
  EngineeringObject *clone = doc_.Duplicate(o);
  // The clone shows only if the selected family contains it, since the rebuild filters by family.
  // The properties pane is refilled separately because FollowRebuild leaves it alone.
  FollowRebuild(clone);
  properties_->Refill();
}

// The order matters: Rebuild empties the collection and forgets the selection, so the selection is
// set after it, and Refresh then looks up its line. A null or unlisted object leaves no line
// selected.
void Stockyard::FollowRebuild(const EngineeringObject *select) {
  objects_->Rebuild();
  objects_->SetSelObject(select);
  objects_->Refresh();
}

void Stockyard::CeEditMoveUp(TCommandEnabler &ce) {
  const EngineeringObject *o = GetSelObject();
  const auto &shown = objects_->Objects();
  // The test uses the pane's list, not the document's order. With A, X, B in the document and X of
  // another family, the pane shows A, B: A cannot move up, while B can although X stands directly
  // before it.
  ce.Enable(o && !shown.empty() && shown.front() != o);
}

void Stockyard::CeEditMoveDown(TCommandEnabler &ce) {
  const EngineeringObject *o = GetSelObject();
  const auto &shown = objects_->Objects();
  ce.Enable(o && !shown.empty() && shown.back() != o);
}

void Stockyard::CmEditMoveUp() {
  auto *o = const_cast<EngineeringObject *>(GetSelObject());
  if (!o) return;
  MovePredicate family(GetSelType());
  doc_.MoveUp(o, family);
  // The pane keeps its own copy of the order, so a move in the document shows only after a
  // rebuild.
  FollowRebuild(o);
}

void Stockyard::CmEditMoveDown() {
  auto *o = const_cast<EngineeringObject *>(GetSelObject());
  if (!o) return;
  MovePredicate family(GetSelType());
  doc_.MoveDown(o, family);
  FollowRebuild(o);
}

void Stockyard::CmEditSortByType() {
  const EngineeringObject *o = GetSelObject();
  doc_.ObjectSortByType();
  FollowRebuild(o);
}

void Stockyard::CmEditSortByName() {
  const EngineeringObject *o = GetSelObject();
  doc_.ObjectSortByName();
  FollowRebuild(o);
}

// ---- the clipboard

void Stockyard::CeEditCopy(TCommandEnabler &ce) {
  const EngineeringObject *o = GetSelObject();
  ce.Enable(o && o->CanCopy());
}

void Stockyard::CeEditCut(TCommandEnabler &ce) {
  const EngineeringObject *o = GetSelObject();
  ce.Enable(o && !dynamic_cast<const Scenario *>(o));
}

void Stockyard::CeEditPaste(TCommandEnabler &ce) {
  // Only the presence of the format is tested here. Whether the bytes hold a readable object is
  // found out on pasting, by TakeForeignObject.
  ce.Enable(TClipboard::IsFormatAvailable(EngineeringObject::ClipboardFormatName()));
}

std::string Stockyard::RenderObjectFormat() const {
  // An exception from streaming passes on to the caller here, unlike in the delayed renderer of
  // CmEditCopy, which catches it and answers with an empty string.
  return clipboardObject_ ? clipboardObject_->StreamToSharedMemory()->Bytes() : std::string();
}

std::string Stockyard::RenderText() const { return clipboardObject_ ? clipboardObject_->Name() : std::string(); }

void Stockyard::CmEditCopy() {
  const EngineeringObject *o = GetSelObject();
  if (!o || !o->CanCopy()) return;
  std::shared_ptr<const EngineeringObject> copy(o->Clone());
  if (!copy) return;
  // Replacing the member does not destroy a copy that an earlier renderer still holds; each
  // renderer shares ownership of its own.
  clipboardObject_ = copy;
  // The object's stream is made only when a program asks for it, from the
  // copy: it keeps the state of the moment of copying.
  QPointer<QWidget> owner(GetHandle());
  // The lambda holds the copy by shared pointer, so it can still be streamed after the view has
  // closed. The window is held by a QPointer, which turns null when the widget is destroyed, so a
  // late error message never uses a dangling parent.
  auto *data = new TDelayedMimeData(EngineeringObject::ClipboardFormatName(), [copy, owner] {
    try {
      return copy->StreamToSharedMemory()->Bytes();
    } catch (const std::exception &) {
      ShowMessageBox(owner, IdeString(kRenderFailed), AppName(), MB_OK);
      return std::string();
    }
  });
  data->setText(QString::fromStdString(copy->Name()));
  if (TApplication *app = TApplication::Current(); app && app->GetModule()) {
    try {
      TBitmap picture =
          TBitmap::FromResource(*app->GetModule(), "bitmaps/" + std::to_string(kClipboardPicture) + ".png");
      data->setImageData(picture.GetImpl().image);
    } catch (const TXOwl &) {
      // no picture then; the object and its name are on the clipboard
    }
  }
  // The clipboard takes ownership of the data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
}

void Stockyard::CmEditCut() {
  CmEditCopy();
  CmEditDelete();
}

EngineeringObject *Stockyard::TakeForeignObject(const std::string &bytes) {
  std::unique_ptr<EngineeringObject> object;
  try {
    // Empty input skips the reader and ends in the "no object" message below; only an exception
    // from the reader is reported as damaged data.
    if (!bytes.empty())
      object.reset(EngineeringObject::StreamFromMemory(bytes.data(), static_cast<unsigned>(bytes.size())));
  } catch (const std::exception &e) {
    Tell(*this, IdeString(kDamagedObject) + e.what());
    return nullptr;
  }
  if (!object) {
    Tell(*this, IdeString(kNoObject));
    return nullptr;
  }
  // Until this point the unique_ptr would free the object on an early return; from here on the
  // document has it, and the pointer returned is only for reference.
  EngineeringObject *taken = object.release();
  doc_.Add(taken);
  return taken;
}

void Stockyard::CmEditPaste() {
  auto bytes = TClipboard::GetData(EngineeringObject::ClipboardFormatName());
  if (!bytes) return;
  // A failure has already been reported to the user inside the call, so null simply ends the
  // paste.
  EngineeringObject *o = TakeForeignObject(*bytes);
  if (!o) return;
  objects_->AddObject(o);
  doc_.NotifyViews(vnObjectSelected, o);
}

// ---- Save As

void Stockyard::CeSaveObjectAs(TCommandEnabler &ce) { ce.Enable(GetSelObject() != nullptr); }

void Stockyard::CmSaveObjectAs() {
  const EngineeringObject *o = GetSelObject();
  if (!o) return;
  namespace fs = std::filesystem;
  std::string folder;
  // The dialog starts in the document's own folder. A document without a path falls back to the
  // program's folder, and without an application object the folder stays empty.
  if (!doc_.GetDocPath().empty()) folder = fs::path(doc_.GetDocPath()).parent_path().string();
  else if (QVNApplication *app = QVNApplication::Instance()) folder = app->GetModulePath();
  const std::string ext = o->FileExtension();
  TFileDialogRequest request;
  request.owner = GetHandle();
  request.save = true;
  // For the extension "abc" and the default name "Item" the entry reads "Item (*.abc)" and filters
  // by "*.abc".
  request.types.push_back({o->DefaultName() + " (*." + ext + ")", "*." + ext});
  request.directory = folder;
  request.defaultExt = ext;
  if (!RunFileDialog(request)) return;
  // The file is replaced only when the whole stream was written.
  try {
    ofpstream out(request.fileName);
    EngineeringObject::writePtr(out, o);
    // Closing inside the try lets an exception raised while finishing the file reach the user as
    // well. If writePtr throws, this line is skipped.
    out.Close();
  } catch (const std::exception &e) {
    std::string text = IdeString(kSaveObjectFailed);
    auto at = text.find("%s");
    // Only the two characters of the placeholder are replaced, so "to '%s': " becomes "to 'x.abc':
    // " and the reason follows it. A text without the placeholder is used as it is.
    if (at != std::string::npos) text.replace(at, 2, request.fileName);
    Tell(*this, text + e.what());
  }
}
