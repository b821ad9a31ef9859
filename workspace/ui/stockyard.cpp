// The stockyard view: its panes, captions, title, the selection of family
// and object, new objects and the document's notifications.
#include "stockyard.h"

#include <QLabel>
#include <QListWidget>
#include <QPalette>

#include "application.h"
#include "controls.h"
#include "gdi_impl.h"
#include "ideapp.h"
#include "qvndoc.h"
#include "scenario.h"
#include "splitter.h"
#include "uiconst.h"
#include "zuraradll.h"

Stockyard::Stockyard(QVNDocument &doc, TWindow *parent)
    : LayoutWindowView(doc, parent), doc_(doc), captionBrush_(TColor::LtGray) {
  SetModule(ZURARADLL::Instance());
  // The controls start without a size, as BuildPanes and Layout place them once the window exists.
  typesCaption_ = new TStatic(this, IDC_TYPESCAPTION, IdeString(1236), 0, 0, 0, 0);
  types_ = new TypesPane(this, IDC_TYPES, 0, 0, 0, 0);
  objectsCaption_ = new TStatic(this, IDC_OBJECTSCAPTION, IdeString(1237), 0, 0, 0, 0);
  objects_ = new ObjectsPane(this, IDC_OBJECTS, 0, 0, 0, 0, IDM_OBJECTSPANE);
  propertiesCaption_ = new TStatic(this, IDC_PROPERTIESCAPTION, IdeString(1238), 0, 0, 0, 0);
  properties_ = new PropertiesPane(this, IDC_PROPERTIES, 0, 0, 0, 0);
  vertSplitter_ = new VertSplitter(this);
  horzSplitter_ = new HorzSplitter(this);

  SetCommand(CM_SAVEOBJECTAS, &Stockyard::CmSaveObjectAs);
  SetCommand(CM_EDITDUPLICATE, &Stockyard::CmEditDuplicate);
  SetCommand(CM_EDITMOVEUP, &Stockyard::CmEditMoveUp);
  SetCommand(CM_EDITMOVEDOWN, &Stockyard::CmEditMoveDown);
  SetCommand(CM_EDITSORTBYTYPE, &Stockyard::CmEditSortByType);
  SetCommand(CM_EDITSORTBYNAME, &Stockyard::CmEditSortByName);
  SetCommand(CM_CREATEOBJECT, &Stockyard::CmCreateObject);
  SetCommand(CM_PROPERTIESSELECTEDOBJECT, &Stockyard::CmPropertiesSelectedObject);
  SetCommand(CM_WINDOWOPENCURRENTWORKBOOK, &Stockyard::CmWindowOpenCurrentWorkbook);
  SetCommand(CM_EDITCUT, &Stockyard::CmEditCut);
  SetCommand(CM_EDITCOPY, &Stockyard::CmEditCopy);
  SetCommand(CM_EDITPASTE, &Stockyard::CmEditPaste);
  SetCommand(CM_EDITDELETE, &Stockyard::CmEditDelete);
  SetEnabler(CM_SAVEOBJECTAS, &Stockyard::CeSaveObjectAs);
  SetEnabler(CM_EDITDUPLICATE, &Stockyard::CeEditDuplicate);
  SetEnabler(CM_EDITMOVEUP, &Stockyard::CeEditMoveUp);
  SetEnabler(CM_EDITMOVEDOWN, &Stockyard::CeEditMoveDown);
  SetEnabler(CM_PROPERTIESSELECTEDOBJECT, &Stockyard::CePropertiesSelectedObject);
  SetEnabler(CM_WINDOWOPENCURRENTWORKBOOK, &Stockyard::CeWindowOpenCurrentWorkbook);
  SetEnabler(CM_EDITCUT, &Stockyard::CeEditCut);
  SetEnabler(CM_EDITCOPY, &Stockyard::CeEditCopy);
  SetEnabler(CM_EDITPASTE, &Stockyard::CeEditPaste);
  SetEnabler(CM_EDITDELETE, &Stockyard::CeEditDelete);
  // These functors read pendingId_ when they run, not when they are made, so one functor can serve
  // many ids; the id must be stored before the call.
  viewCommand_ = [this] { EvViewCommand(pendingId_); };
  createCommand_ = [this] { EvCreateCommand(pendingId_); };
  rangeEnabler_ = [this](TCommandEnabler &ce) { EvCommandEnable(ce); };

  // lParam carries the window that is to hold the bar. The bar is made once and the same one is
  // returned afterwards, whatever window later requests name. A null from CreateToolbar is not
  // kept, so the next request tries again.
  SetMessage(ZURARAMsg::GetToolbar, [this](std::uintptr_t, std::intptr_t lParam) -> long {
    if (!toolbar_) {
      toolbar_ = CreateToolbar(reinterpret_cast<TWindow *>(lParam));
      if (toolbar_) {
        // A bar in the harbour is also the harbour's child, which may go
        // first: its window tells whether the bar is still there.
        toolbarAlone_ = toolbar_->GetParentO() == nullptr;
        TWindow *harbour = toolbar_->GetParentO();
        // Creation has to come before GetHandle below, whose widget the destructor consults to
        // decide whether the bar is still there to delete.
        if (harbour && harbour->IsWindow() && !toolbar_->IsWindow()) toolbar_->Create();
        toolbarWidget_ = toolbar_->GetHandle();
      }
    }
    return static_cast<long>(reinterpret_cast<std::intptr_t>(toolbar_));
  });
  SetMessage(WM_NEXTDLGCTL, [this](std::uintptr_t wParam, std::intptr_t lParam) -> long {
    // The panes that take the focus, in tab order.
    std::vector<ListPane *> stops{types_, objects_};
    // With lParam set, wParam is the window to focus; otherwise wParam is a direction, and
    // non-zero means backwards.
    if (lParam) {
      if (auto *w = reinterpret_cast<TWindow *>(wParam); w && w->GetHandle()) w->GetHandle()->setFocus();
      return 0;
    }
    int at = -1;
    for (std::size_t i = 0; i < stops.size(); ++i)
      if (stops[i]->GetHandle() && stops[i]->GetHandle()->hasFocus()) at = static_cast<int>(i);
    int n = static_cast<int>(stops.size());
    // Adding n keeps the dividend from going negative: with two stops, one step back from 0 gives
    // (0 + 2 - 1) % 2 = 1. When neither pane has the focus, the first one gets it.
    int next = at < 0 ? 0 : (wParam ? (at + n - 1) % n : (at + 1) % n);
    if (QWidget *w = stops[static_cast<std::size_t>(next)]->GetHandle()) w->setFocus(Qt::TabFocusReason);
    return 0;
  });
}

Stockyard::~Stockyard() {
  // The window goes first, while the view is whole: its clean-up tells the
  // document's other views that the stockyard closes.
  if (IsWindow()) Destroy();
  // The tool bar lives in the harbour, which is not this view's child.
  if (toolbar_ && (toolbarAlone_ || toolbarWidget_)) delete toolbar_;
}

void Stockyard::AddFactory(Factory *factory) { types_->AddFactory(factory); }

// ---- the window

TStatic *Stockyard::GetCaptionControl(int id) const {
  for (TStatic *c : {typesCaption_, objectsCaption_, propertiesCaption_})
    if (c->GetId() == id) return c;
  return nullptr;
}

namespace {
TLayoutConstraint C(TEdge edge, TRelationship rel, TWindow *other, TEdge otherEdge, int value = 0) {
  TLayoutConstraint c;
  c.Set(edge, rel, other, otherEdge, value);
  c.Units = lmPixels;
  return c;
}
// The arguments go in the order x, width, y, height. The width and height slots may hold a right
// or bottom edge instead of a size, which is how a pane stretches between two neighbours.
TLayoutMetrics M(TLayoutConstraint x, TLayoutConstraint w, TLayoutConstraint y, TLayoutConstraint h) {
  TLayoutMetrics m;
  m.X = x;
  m.Width = w;
  m.Y = y;
  m.Height = h;
  return m;
}
}  // namespace

// The other children hang on the edges of the two bars: the vertical bar ends at the top of the
// horizontal one, families and objects lie to either side of it, and the properties fill the space
// below. When a splitter changes its own constraint, the next Layout of this window therefore
// moves the panes along with it.
void Stockyard::BuildPanes() {
  TWindow *hs = horzSplitter_;
  TWindow *vs = vertSplitter_;
  // Held by its bottom edge at half the height: in a client area 400 high the bottom sits at 200
  // and, at 5 thick, the top at about 195. After a drag, HorzSplitter::Layout holds it by its top
  // instead.
  SetChildLayoutMetrics(*hs, M(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmWidth, lmSameAs, lmParent, lmWidth),
                               C(lmBottom, lmPercentOf, lmParent, lmBottom, 50),
                               C(lmHeight, lmAbsolute, lmParent, lmHeight, 5)));
  SetChildLayoutMetrics(*vs, M(C(lmRight, lmPercentOf, lmParent, lmRight, 50), C(lmWidth, lmAbsolute, lmParent, lmWidth, 5),
                               C(lmTop, lmSameAs, lmParent, lmTop), C(lmBottom, lmSameAs, hs, lmTop)));
  SetChildLayoutMetrics(*typesCaption_, M(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, vs, lmLeft),
                                          C(lmTop, lmSameAs, lmParent, lmTop),
                                          C(lmHeight, lmAbsolute, lmParent, lmHeight, 12)));
  SetChildLayoutMetrics(*types_, M(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, vs, lmLeft),
                                   C(lmTop, lmBelow, typesCaption_, lmBottom), C(lmBottom, lmSameAs, hs, lmTop)));
  SetChildLayoutMetrics(*objectsCaption_, M(C(lmLeft, lmRightOf, vs, lmRight), C(lmRight, lmSameAs, lmParent, lmRight),
                                            C(lmTop, lmSameAs, lmParent, lmTop),
                                            C(lmHeight, lmAbsolute, lmParent, lmHeight, 12)));
  SetChildLayoutMetrics(*objects_, M(C(lmLeft, lmRightOf, vs, lmRight), C(lmRight, lmSameAs, lmParent, lmRight),
                                     C(lmTop, lmBelow, objectsCaption_, lmBottom), C(lmBottom, lmSameAs, hs, lmTop)));
  SetChildLayoutMetrics(*propertiesCaption_,
                        M(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, lmParent, lmRight),
                          C(lmTop, lmBelow, hs, lmBottom), C(lmHeight, lmAbsolute, lmParent, lmHeight, 12)));
  SetChildLayoutMetrics(*properties_, M(C(lmLeft, lmSameAs, lmParent, lmLeft), C(lmRight, lmSameAs, lmParent, lmRight),
                                        C(lmTop, lmBelow, propertiesCaption_, lmBottom),
                                        C(lmBottom, lmSameAs, lmParent, lmBottom)));
}

void Stockyard::SetupWindow() {
  LayoutWindowView::SetupWindow();
  // The constraints must be in place before Layout, which works from them.
  BuildPanes();
  Layout();
  if (QWidget *w = GetHandle()) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 128));
    w->setPalette(pal);
    w->setAutoFillBackground(true);
  }
  // Captions: "Small Fonts", a character height of 12, on light grey.
  LOGFONT lf;
  lf.lfFaceName = "Small Fonts";
  lf.lfHeight = -12;
  lf.lfWeight = FW_NORMAL;
  lf.lfOutPrecision = 2;
  lf.lfQuality = 2;
  lf.lfPitchAndFamily = 0x22;
  captionFont_ = std::make_unique<TFont>(lf);
  for (TStatic *caption : {typesCaption_, objectsCaption_, propertiesCaption_}) {
    QLabel *label = caption->Label();
    if (!label) continue;
    label->setFont(ToQFont(captionFont_->GetLogFont()));
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, ToQColor(captionBrush_.GetColor()));
    label->setPalette(pal);
    label->setAutoFillBackground(true);
  }
  const EngineeringObject *first = doc_.Objects().empty() ? nullptr : doc_.Objects().front();
  SetSelObject(first);
  // SetSelObject returns at once on null, so for an empty document the panes are brought up to
  // date here.
  if (!first) {
    types_->Refresh();
    objects_->Refresh();
    properties_->Refill();
  }
  if (QWidget *w = types_->GetHandle()) w->setFocus(Qt::OtherFocusReason);
  SetDocTitle(doc_.GetTitle().c_str(), 0);
}

void Stockyard::CleanupWindow() {
  doc_.NotifyViews(vnStockyardClosing, nullptr, this);
  LayoutWindowView::CleanupWindow();
}

bool Stockyard::SetDocTitle(const char *docName, int) {
  // A document not yet kept in a file is "Untitled", as the question
  // about saving it calls it.
  std::string title = std::string(GetViewName()) + ": " + (docName && *docName ? docName : "Untitled");
  SetCaption(title);
  if (TWindow *parent = GetParentO()) parent->SetCaption(title);
  return true;
}

// ---- selection

const Factory *Stockyard::GetSelType() const { return types_->GetSelType(); }

const EngineeringObject *Stockyard::GetSelObject() const { return objects_->GetSelObject(); }

// Null both when nothing is selected and when the selected object is of another kind, as
// dynamic_cast passes null through.
Scenario *Stockyard::GetSelScenario() {
  return dynamic_cast<Scenario *>(const_cast<EngineeringObject *>(GetSelObject()));
}

// The family is set before Rebuild so that the object list is made for the new one. Unlike
// EvTypeChange, this does not go on to select the first object.
void Stockyard::SetSelType(const Factory *factory) {
  types_->SetSelType(factory);
  objects_->Rebuild();
  types_->Refresh();
  objects_->Refresh();
  properties_->Refill();
}

// Null and the object already selected are ignored, so this method cannot clear a selection; code
// that must do so calls the object pane directly.
void Stockyard::SetSelObject(const EngineeringObject *object) {
  if (!object || object == objects_->GetSelObject()) return;
  const Factory *family = types_->GetSelType();
  // A family that holds the object stays chosen. Otherwise the view switches family, and the
  // object list must be rebuilt before the object can be selected in it.
  if (family && family->Contains(object)) {
    objects_->SetSelObject(object);
  } else {
    types_->SelectFactoryOf(object);
    objects_->Rebuild();
    objects_->SetSelObject(object);
    types_->Refresh();
  }
  objects_->Refresh();
  properties_->Refill();
}

void Stockyard::EvTypeChange() {
  int line = types_->GetSelIndex();
  const Factory *family = line < 0 ? nullptr : types_->GetFactory(line);
  // A repeat of the family already chosen must stop here, or the selection would jump back to the
  // first object. No line at all goes on with a null family.
  if (line >= 0 && family == types_->GetSelType()) return;
  types_->SetSelType(family);
  objects_->Rebuild();
  objects_->SetSelObject(objects_->Objects().empty() ? nullptr : objects_->Objects().front());
  objects_->Refresh();
  properties_->Refill();
}

// The line number indexes the pane's own vector of objects; a line outside it, such as a negative
// one, selects nothing.
void Stockyard::EvObjectChange() {
  int line = objects_->GetSelIndex();
  const auto &objects = objects_->Objects();
  objects_->SetSelObject(line >= 0 && line < static_cast<int>(objects.size()) ? objects[static_cast<std::size_t>(line)]
                                                                              : nullptr);
  properties_->Refill();
}

void Stockyard::EvCommand(int id, unsigned notifyCode) {
  if (notifyCode == LBN_SELCHANGE && id == IDC_TYPES) return EvTypeChange();
  if (notifyCode == LBN_SELCHANGE && id == IDC_OBJECTS) return EvObjectChange();
  LayoutWindowView::EvCommand(id, notifyCode);
}

// ---- editing and opening

int Stockyard::Edit(EngineeringObject *object) {
  TWindow *main = nullptr;
  if (TApplication *app = TApplication::Current()) main = app->GetMainWindow();
  return doc_.Edit(object, main ? main : this);
}

// On any result but IDOK the object is neither added nor deleted here, so it stays the caller's
// concern.
int Stockyard::EditNewObject(EngineeringObject *object) {
  int r = Edit(object);
  if (r == IDOK) {
    // The document takes the object before the pane lists it, and the selection comes before the
    // routed command: that command carries no object, so the new scenario has to be the selected
    // one by then.
    doc_.Add(object);
    objects_->AddObject(object);
    SetSelObject(object);
    if (dynamic_cast<Scenario *>(object)) RouteCommand(CM_WINDOWOPENCURRENTWORKBOOK);
  }
  return r;
}

// The scenario is first looked up by address in the document, so a pointer that is not in its list
// is turned away without being read.
bool Stockyard::OpenWorkbook(const Scenario *scenario) {
  const auto &objects = doc_.Objects();
  if (!scenario || std::find(objects.begin(), objects.end(), scenario) == objects.end()) return false;
  // ConstructView below receives just the document, so the scenario is made the selection
  // beforehand. It stays selected even when no workbook template is found and the result is false.
  SetSelObject(scenario);
  auto *app = dynamic_cast<IDEApp *>(TApplication::Current());
  if (!app || !app->GetDocManager()) return false;
  for (TDocTemplate *tpl : app->GetDocManager()->GetTemplates()) {
    if (!app->IsWorkbookTemplate(tpl)) continue;
    if (TView *view = tpl->ConstructView(doc_)) app->EvNewView(*view);
    return true;
  }
  return false;
}

// ---- the document's notifications

namespace {
// Adapts OpenWorkbook to the document's loop over scenarios and drops its result, so one that
// fails to open does not stop the rest. It keeps a reference to the view and must not outlive it.
class OpenWorkbookFunctor : public UnaryFunctor<const Scenario *, void> {
 public:
  explicit OpenWorkbookFunctor(Stockyard &view) : view_(view) {}
  void operator()(const Scenario *scenario) override { view_.OpenWorkbook(scenario); }

 private:
  Stockyard &view_;
};
}  // namespace

bool Stockyard::Notify(int event, const void *item) {
  switch (event) {
    case vnDataChanged:
      objects_->Refresh();
      properties_->Refill();
      return true;
    case vnIsStockyard:
      return true;
    case vnOpenAllWorkbooks: {
      OpenWorkbookFunctor open(*this);
      doc_.ForEachScenario(open);
      // Opening a workbook also selects its scenario, so the last one opened stays selected. The
      // message goes two levels up, to the window that holds this view's frame, and only after the
      // loop, so that the new windows are there to be arranged.
      if (TWindow *child = GetParentO())
        if (TWindow *client = child->GetParentO()) client->SendMessage(ZURARAMsg::Cascade, 1, 0);
      return true;
    }
    case vnCloseAllViews:
      CloseWindow();
      return true;
    case vnMinimizeAllViews:
      if (TWindow *p = GetParentO())
        if (QWidget *w = p->GetHandle()) w->showMinimized();
      return true;
    case vnRestoreAllViews:
      if (TWindow *p = GetParentO())
        if (QWidget *w = p->GetHandle()) w->showNormal();
      return true;
    case vnObjectDeleted: {
      // The line of the selected object before the deletion.
      int line = objects_->IndexOf(objects_->GetSelObject());
      objects_->Rebuild();
      const auto &objects = objects_->Objects();
      if (objects.empty()) objects_->SetSelObject(nullptr);
      else if (static_cast<unsigned>(line) < objects.size()) objects_->SetSelObject(objects[static_cast<std::size_t>(line)]);
      else objects_->SetSelObject(objects.back());
      objects_->Refresh();
      properties_->Refill();
      return true;
    }
    case vnObjectSelected:
      // The sender must pass a pointer to the EngineeringObject base itself, as a cast from void
      // adjusts no address. A null item changes nothing.
      SetSelObject(static_cast<const EngineeringObject *>(item));
      return true;
    default:
      return LayoutWindowView::Notify(event, item);
  }
}
