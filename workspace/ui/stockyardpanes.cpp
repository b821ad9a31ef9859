// The stockyard's types pane (the families, new objects) and objects pane
// (the selected family's objects, dragging them out, taking drops).
#include <QApplication>
#include <QDropEvent>
#include <QListWidget>
#include <QMetaObject>
#include <QPointer>
#include <QSignalBlocker>

#include "application.h"
#include "idehost.h"
#include "menu.h"
#include "prompter.h"
#include "clipboard.h"
#include "objtransfer.h"
#include "qvndoc.h"
#include "querymsg.h"
#include "scenario.h"
#include "stockyard.h"
#include "uiconst.h"
#include "zuraradll.h"

namespace {

// Idelib's strings of the panes.
constexpr unsigned kPaneError = 18130;  // "Internal error in Stockyard::ObjectsPane"

// The picture strip of the types pane's lines, supplied by the program.
constexpr unsigned kLineBitmap = 16000;

void ShowPaneError(QWidget *owner) {
  ShowMessageBox(owner, IdeString(kPaneError), IDEHost::Current() ? IDEHost::Current()->AppName() : std::string(),
                 MB_OK);
}

}  // namespace

// ---- the types pane

Stockyard::TypesPane::TypesPane(Stockyard *owner, int id, int x, int y, int w, int h, TModule *module)
    : ListPane(owner, id, x, y, w, h, IDM_TYPESPANE, module), owner_(owner) {
  Attr.Style |= WS_TABSTOP;
  SetCommand(CM_CREATEOBJECT, [this] { CreateObject(); });
  newObjectOfType_ = [this] { CmNewObjectOfType(pendingId_); };
}

Stockyard::TypesPane::~TypesPane() { ClearFactories(); }

void Stockyard::TypesPane::AddFactory(Factory *factory) {
  if (factory) factories_.push_back(factory);
}

void Stockyard::TypesPane::ClearFactories() {
  for (Factory *f : factories_) delete f;
  factories_.clear();
  selType_ = nullptr;
}

const Factory *Stockyard::TypesPane::GetFactory(int index) const {
  return index >= 0 && index < GetCount() ? factories_[static_cast<std::size_t>(index)] : nullptr;
}

int Stockyard::TypesPane::IndexOf(const Factory *factory) const {
  for (std::size_t i = 0; i < factories_.size(); ++i)
    if (factories_[i] == factory) return static_cast<int>(i);
  return -1;
}

void Stockyard::TypesPane::SetupWindow() {
  ListPane::SetupWindow();
  SetPicture(kLineBitmap, nullptr);
  Refresh();
}

void Stockyard::TypesPane::Refresh() {
  QListWidget *list = List();
  if (!list) return;
  QSignalBlocker quiet(list);
  ClearList();
  for (const Factory *f : factories_) AddData(f->Name(), f->CreateBitmap(), false);
  SetSelIndex(IndexOf(selType_));
}

void Stockyard::TypesPane::SelectFactoryOf(const EngineeringObject *object) {
  for (const Factory *f : factories_)
    if (f->Contains(object)) selType_ = f;
}

EngineeringObject *Stockyard::TypesPane::CreateObject() {
  if (!selType_) return nullptr;
  EngineeringObject *o = selType_->CreateObject(GetParentO(), owner_->GetDocument().Objects());
  if (o && owner_->EditNewObject(o) != IDOK) {
    delete o;
    return nullptr;
  }
  return o;
}

namespace {

// Counts down from a command id to the prototype it names.
class IsMenuItem : public UnaryFunctor<const EngineeringObject *, bool> {
 public:
  explicit IsMenuItem(int id) : countdown_(id) {}
  bool operator()(const EngineeringObject *) override { return countdown_-- == Stockyard::CM_NEWOBJECTFIRST; }

 private:
  int countdown_;
};

}  // namespace

void Stockyard::TypesPane::CmNewObjectOfType(int id) {
  if (!selType_) return;
  IsMenuItem item(id);
  const EngineeringObject *p = selType_->FindObjectIf(item);
  if (!p) return;
  const auto &objects = owner_->GetDocument().Objects();
  EngineeringObject *o = p->CloneWithName(p->NextAvailableName(objects));
  if (o && owner_->EditNewObject(o) != IDOK) delete o;
}

std::vector<std::string> Stockyard::TypesPane::NewMenuEntries() const {
  std::vector<std::string> entries;
  if (!selType_ || dynamic_cast<const EngObjFactory *>(selType_)) return entries;
  for (const EngineeringObject *p : selType_->Prototypes())
    if (p) entries.push_back(p->Type());
  return entries;
}

void Stockyard::TypesPane::EvLButtonDblClk(unsigned, const QPoint &) { CreateObject(); }

const TEventHandler::Handler *Stockyard::TypesPane::FindCommand(int id) const {
  if (id >= CM_NEWOBJECTFIRST && id <= CM_NEWOBJECTLAST) {
    pendingId_ = id;
    return &newObjectOfType_;
  }
  return ListPane::FindCommand(id);
}

// ---- the objects pane

Stockyard::ObjectsPane::ObjectsPane(Stockyard *owner, int id, int x, int y, int w, int h, unsigned menu,
                                    TModule *module)
    : ListPane(owner, id, x, y, w, h, menu, module), owner_(owner) {
  Attr.Style |= WS_TABSTOP;
  SetMessage(ZURARAMsg::QueryDropObject,
             [this](std::uintptr_t w, std::intptr_t l) { return EvQueryDropObject(w, l); });
  SetMessage(ZURARAMsg::DropObject, [this](std::uintptr_t w, std::intptr_t l) { return EvDropObject(w, l); });
  // An object stream handed over whole (lParam a TransferBlock); read and
  // taken like another instance's copy.
  SetMessage(ZURARAMsg::DropCopyObject, [this](std::uintptr_t, std::intptr_t l) -> long {
    if (auto *block = reinterpret_cast<const TransferBlock *>(l)) EvCopyData(block->Bytes());
    return 0;
  });
  SetMessage(ZURARAMsg::QueryDropCopyObject,
             [this](std::uintptr_t w, std::intptr_t l) { return EvQueryDropCopyObject(w, l); });
}

Stockyard::ObjectsPane::~ObjectsPane() { ClearObjects(); }

void Stockyard::ObjectsPane::AddObject(EngineeringObject *object) { objects_.push_back(object); }

void Stockyard::ObjectsPane::ClearObjects() {
  objects_.clear();
  selObject_ = nullptr;
}

void Stockyard::ObjectsPane::Rebuild() {
  ClearObjects();
  Builder builder(*this);
  owner_->GetDocument().ForEachObject(builder);
}

int Stockyard::ObjectsPane::IndexOf(const EngineeringObject *object) const {
  if (!object) return -1;
  for (std::size_t i = 0; i < objects_.size(); ++i)
    if (objects_[i] == object) return static_cast<int>(i);
  return -1;
}

void Stockyard::ObjectsPane::SetupWindow() {
  ListPane::SetupWindow();
  if (QListWidget *list = List()) {
    // Another instance's objects arrive as drops on the list.
    list->viewport()->setAcceptDrops(true);
    list->setAcceptDrops(true);
    list->setDropIndicatorShown(false);
  }
  TModule *module = nullptr;
  if (TApplication *app = TApplication::Current()) module = app->GetModule();
  if (module) {
    try {
      SetItemHeight(TBitmap::FromResource(*module, "bitmaps/" + std::to_string(kLineBitmap) + ".png").Height());
    } catch (const TXOwl &) {
      // the font's height then
    }
  }
  Refresh();
}

void Stockyard::ObjectsPane::CleanupWindow() {
  EndDrag();
  ListPane::CleanupWindow();
}

void Stockyard::ObjectsPane::Refresh() {
  QListWidget *list = List();
  if (!list) return;
  QSignalBlocker quiet(list);
  list->setUpdatesEnabled(false);
  ClearList();
  const Factory *family = owner_->GetSelType();
  bool all = family && dynamic_cast<const EngObjFactory *>(family);
  if (!objects_.empty()) SetPicture(all ? objects_.front()->CreateBitmap(false) : objects_.front()->CreateIconStrip());
  else SetPicture(static_cast<TBitmap *>(nullptr));
  for (const EngineeringObject *o : objects_) {
    if (all) AddData(o->Name(), o->CreateBitmap(false), false);
    else AddData(o->Name(), o->TypeIndex(), false);
  }
  SetSelIndex(IndexOf(selObject_));
  list->setUpdatesEnabled(true);
}

bool Stockyard::ObjectsPane::EvPaneKey(int key, unsigned modifiers) {
  if (ListPane::EvPaneKey(key, modifiers)) return true;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    owner_->RouteCommand(CM_PROPERTIESSELECTEDOBJECT);
    return true;
  }
  if (key == Qt::Key_Delete && !(modifiers & Qt::ShiftModifier) && selObject_) {
    owner_->RouteCommand(CM_EDITDELETE);
    return true;
  }
  return false;
}

void Stockyard::ObjectsPane::EvLButtonDblClk(unsigned, const QPoint &) {
  QPointer<QWidget> alive(GetHandle());
  QMetaObject::invokeMethod(
      qApp, [this, alive] {
        if (alive) owner_->RouteCommand(CM_PROPERTIESSELECTEDOBJECT);
      },
      Qt::QueuedConnection);
}

void Stockyard::ObjectsPane::EvRButtonDblClk(unsigned modKeys, const QPoint &point) { EvLButtonDblClk(modKeys, point); }

// ---- dragging out

void Stockyard::ObjectsPane::EvLButtonDown(unsigned modKeys, const QPoint &point) {
  ListPane::EvLButtonDown(modKeys, point);
  armed_ = true;
  down_ = point;
  dragged_ = nullptr;
  // The stockyard selects the object before any drag starts.
  owner_->EvCommand(GetId(), LBN_SELCHANGE);
}

Stockyard::ObjectsPane::DragState Stockyard::ObjectsPane::GetDragState() const {
  return dragged_ ? Dragging : armed_ ? Armed : Idle;
}

bool Stockyard::ObjectsPane::TravelsToOtherInstance(const EngineeringObject *object) {
  // An object that refers to others of its document (a layer, a borehole)
  // refuses the clipboard and so refuses other instances too; a scenario
  // never travels.
  return object && !dynamic_cast<const Scenario *>(object) && object->CanCopy();
}

long Stockyard::ObjectsPane::QueryTarget(TWindow *target) const {
  if (!dragged_) return 0;
  if (!target) return TravelsToOtherInstance(dragged_) ? 1 : 0;
  QueryMessage block(ZURARADLL::Instance(), const_cast<ObjectsPane *>(this), dragged_, false);
  return target->SendMessage(ZURARAMsg::QueryDropObject, 0, block);
}

namespace {
TWindow *WindowAt(const QPoint &global) {
  QWidget *under = QApplication::widgetAt(global);
  return under ? TWindow::FromWidget(under) : nullptr;
}
}  // namespace

void Stockyard::ObjectsPane::EvMouseMove(unsigned, const QPoint &point) {
  if (!armed_) return;
  QListWidget *list = List();
  if (!dragged_) {
    int d = QApplication::startDragDistance();
    QPoint delta = point - down_;
    if (std::abs(delta.x()) < d && std::abs(delta.y()) < d) return;
    dragged_ = const_cast<EngineeringObject *>(owner_->GetSelObject());
    if (!dragged_) return;
  }
  if (!list) return;
  QPoint global = list->viewport()->mapToGlobal(point);
  QWidget *under = QApplication::widgetAt(global);
  if (!under) {
    // Outside every window of this program: the object may go to another
    // instance as its stream, through the toolkit's drag and drop.
    if (TravelsToOtherInstance(dragged_) && !foreignDrag_) {
      foreignDrag_ = true;
      std::unique_ptr<EngineeringObject> copy(dragged_->Clone());
      EndDrag();
      try {
        ObjectTransfer::Drag(list, *copy, Qt::CopyAction);
      } catch (const std::exception &) {
        ShowPaneError(list);
      }
      foreignDrag_ = false;
    }
    return;
  }
  // A widget of this program that is no window of it takes nothing.
  TWindow *target = TWindow::FromWidget(under);
  long answer = target ? QueryTarget(target) : 0;
  ResourceCursor c = answer ? dragged_->GetCopyCursor() : dragged_->GetNoDropCursor();
  list->viewport()->setCursor(ObjectTransfer::LoadCursor(c));
}

void Stockyard::ObjectsPane::EvLButtonUp(unsigned, const QPoint &point) {
  QListWidget *list = List();
  if (dragged_ && list) {
    try {
      Drop(list->viewport()->mapToGlobal(point));
    } catch (const std::exception &) {
      ShowPaneError(list);
    }
  }
  EndDrag();
}

void Stockyard::ObjectsPane::Drop(const QPoint &screenPoint) {
  TWindow *target = WindowAt(screenPoint);
  if (!target || QueryTarget(target) == 0) return;
  // Posted: the target acts after this release is handled; it owns the
  // record from now on.
  auto *info = new ObjectDropInfo{dragged_, TPoint(screenPoint.x(), screenPoint.y())};
  QPointer<QWidget> alive(target->GetHandle());
  auto source = reinterpret_cast<std::uintptr_t>(this);
  QMetaObject::invokeMethod(
      qApp, [alive, target, info, source] {
        if (alive) target->SendMessage(ZURARAMsg::DropObject, source, reinterpret_cast<std::intptr_t>(info));
        else delete info;
      },
      Qt::QueuedConnection);
}

void Stockyard::ObjectsPane::EndDrag() {
  if (QListWidget *list = List()) list->viewport()->unsetCursor();
  dragged_ = nullptr;
  armed_ = false;
}

// ---- dropping in

long Stockyard::ObjectsPane::EvQueryDropObject(std::uintptr_t, std::intptr_t lParam) {
  if (!lParam) return 0;
  try {
    QueryMessage block(lParam);
    return block.GetInstance() == ZURARADLL::Instance() && block.GetHWND() != this && block.GetMove() ? 1 : 0;
  } catch (const std::exception &) {
    return 0;
  }
}

// An object dragged out of a drawing onto the stockyard is taken: the
// drawing removed it from its scenario, which is where it stays.
long Stockyard::ObjectsPane::EvDropObject(std::uintptr_t, std::intptr_t lParam) {
  delete reinterpret_cast<ObjectDropInfo *>(lParam);
  return 1;
}

long Stockyard::ObjectsPane::EvQueryDropCopyObject(std::uintptr_t, std::intptr_t) { return 1; }

long Stockyard::ObjectsPane::EvCopyData(const std::string &bytes) {
  if (owner_->TakeForeignObject(bytes)) {
    // The pane shows the document's objects of the selected family: the
    // new object shows under its own family, and the selection stays.
    const EngineeringObject *selected = selObject_;
    Rebuild();
    selObject_ = selected;
    Refresh();
  }
  return 1;
}

bool Stockyard::ObjectsPane::AcceptsForeignDrop(const QMimeData *data) const { return ObjectTransfer::HasObject(data); }

void Stockyard::ObjectsPane::DropForeign(const QMimeData *data) {
  auto bytes = TClipboard::FromMimeData(data, EngineeringObject::ClipboardFormatName());
  EvCopyData(bytes ? *bytes : std::string());
}

bool Stockyard::ObjectsPane::EvDrag(QEvent *event) {
  auto *d = static_cast<QDropEvent *>(event);
  // Drags of this program run through the drop query; the toolkit's drags
  // bring objects from other programs only.
  if (d->source() || !AcceptsForeignDrop(d->mimeData())) {
    d->ignore();
    return true;
  }
  d->setDropAction(Qt::CopyAction);
  d->accept();
  if (event->type() == QEvent::Drop) DropForeign(d->mimeData());
  return true;
}

void Stockyard::TypesPane::ShowContextMenu(const QPoint &point) {
  QListWidget *list = List();
  if (!list || GetSelIndex() < 0 || !selType_ || dynamic_cast<const EngObjFactory *>(selType_)) return;
  TMenu resource = TMenu::Load(*ZURARADLL::Instance(), IDM_TYPESPANE);
  TMenu *popup = resource.GetSubMenu(0);
  TMenu *newMenu = popup ? popup->GetSubMenu(0) : nullptr;
  if (!newMenu) return;
  // "&Object...", a separator, then one entry per prototype.
  newMenu->AppendMenu(MF_SEPARATOR);
  int id = CM_NEWOBJECTFIRST;
  for (const std::string &entry : NewMenuEntries()) {
    if (id > CM_NEWOBJECTLAST) break;
    newMenu->AppendMenu(MF_STRING, id++, entry);
  }
  // Owned by this pane, which makes the objects.
  TPopupMenu(*popup).TrackPopupMenu(TPM_RIGHTBUTTON, list->viewport()->mapToGlobal(point), this);
}
