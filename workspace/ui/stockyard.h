// The stockyard: the view of all engineering objects of one document,
// sorted into object families. The types pane lists the families (one
// factory each, family index = line), the objects pane the document's
// objects that the selected family contains, in document order, and the
// properties pane the lines the selected object prints about itself.
// Objects are made, edited, copied, pasted, deleted, duplicated, saved to
// their own file, moved within their family, sorted, and dragged onto the
// drawings of construction stages or into another running instance.
//
// The main program derives its stockyard, hands it one factory per family
// (AddFactory, family 0 the family of all objects) and builds its tool bar.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "docview.h"
#include "factory.h"
#include "functor.h"
#include "gdi.h"
#include "layoutview.h"
#include "listpane.h"
#include "window.h"

class QMimeData;
class HorzSplitter;
class QVNDocument;
class Scenario;
class TStatic;
class VertSplitter;

class Stockyard : public LayoutWindowView {
 public:
  class TypesPane;
  class ObjectsPane;
  class PropertiesPane;

  // Control ids of the captions and panes.
  enum : int {
    IDC_TYPESCAPTION = 100,
    IDC_TYPES = 101,
    IDC_OBJECTSCAPTION = 102,
    IDC_OBJECTS = 103,
    IDC_PROPERTIESCAPTION = 104,
    IDC_PROPERTIES = 105,
  };
  // Command ids.
  enum : int {
    CM_SAVEOBJECTAS = 11842,
    CM_EDITDUPLICATE = 16101,
    CM_EDITMOVEUP = 16102,
    CM_EDITMOVEDOWN = 16103,
    CM_EDITSORTBYTYPE = 16104,
    CM_EDITSORTBYNAME = 16105,
    CM_VIEWFIRST = 16201,  // 16201 + N shows family N
    CM_VIEWLAST = 16299,
    CM_CREATEFIRST = 16301,  // 16301 + N creates an object of family N
    CM_CREATELAST = 16398,
    CM_CREATEOBJECT = 16399,
    CM_PROPERTIESSELECTEDOBJECT = 16401,
    CM_WINDOWOPENCURRENTWORKBOOK = 16811,
    CM_EDITCUT = 24322,
    CM_EDITCOPY = 24323,
    CM_EDITPASTE = 24324,
    CM_EDITDELETE = 24325,
    CM_NEWOBJECTFIRST = 17301,  // the types pane's New menu: prototype i
    CM_NEWOBJECTLAST = 17398,
  };
  // Menu resources of idelib.
  enum : unsigned { IDM_TYPESPANE = 210, IDM_OBJECTSPANE = 220 };

  Stockyard(QVNDocument &doc, TWindow *parent);
  ~Stockyard() override;

  // Appends a family; the types pane owns the factory from then on.
  void AddFactory(Factory *factory);
  // The view's dockable tool bar with the given parent (the harbour); the
  // caller of the view keeps it and the view deletes it.
  virtual TWindow *CreateToolbar(TWindow *parent) = 0;

  // ---- selection
  const Factory *GetSelType() const;
  void SetSelType(const Factory *factory);
  const EngineeringObject *GetSelObject() const;
  void SetSelObject(const EngineeringObject *object);
  Scenario *GetSelScenario();
  // The family index of a numbered command.
  virtual int ViewIndexFromId(int id) const { return id - CM_VIEWFIRST; }
  virtual int CreateIndexFromId(int id) const { return id - CM_CREATEFIRST; }

  // ---- editing and opening
  int Edit(EngineeringObject *object);
  // Edits a new object; on OK the document takes it and it is selected
  // (a new scenario opens its workbook). On any other answer the caller
  // still owns the object.
  int EditNewObject(EngineeringObject *object);
  bool OpenWorkbook(const Scenario *scenario);

  // ---- the view
  const char *GetViewName() const override { return "Stockyard"; }
  bool Notify(int event, const void *item) override;
  // "Stockyard: " and the document's name; the view's index is not shown.
  bool SetDocTitle(const char *docName, int index) override;
  // The layout metrics of the captions, panes and splitters: the types and
  // objects panes side by side above the horizontal splitter, the
  // properties pane across the whole width below it.
  void BuildPanes();
  void SetupWindow() override;
  void CleanupWindow() override;
  QVNDocument &GetDocument() const { return doc_; }

  // ---- the panes' notifications
  void EvTypeChange();
  void EvObjectChange();
  void EvCommand(int id, unsigned notifyCode) override;

  // ---- commands (see stockyardcmds.cpp)
  void CmSaveObjectAs();
  void CmEditDuplicate();
  void CmEditMoveUp();
  void CmEditMoveDown();
  void CmEditSortByType();
  void CmEditSortByName();
  void EvViewCommand(int id);
  void EvCreateCommand(int id);
  void CmCreateObject();
  void CmPropertiesSelectedObject();
  void CmWindowOpenCurrentWorkbook();
  void CmEditCut();
  void CmEditCopy();
  void CmEditPaste();
  void CmEditDelete();
  void CeSaveObjectAs(TCommandEnabler &ce);
  void CeEditDuplicate(TCommandEnabler &ce);
  void CeEditMoveUp(TCommandEnabler &ce);
  void CeEditMoveDown(TCommandEnabler &ce);
  void CePropertiesSelectedObject(TCommandEnabler &ce);
  void CeWindowOpenCurrentWorkbook(TCommandEnabler &ce);
  void CeEditCut(TCommandEnabler &ce);
  void CeEditCopy(TCommandEnabler &ce);
  void CeEditPaste(TCommandEnabler &ce);
  void CeEditDelete(TCommandEnabler &ce);
  // The numbered ranges: one handler and one enabler each.
  const Handler *FindCommand(int id) const override;
  const Enabler *FindEnabler(int id) const override;
  void EvCommandEnable(TCommandEnabler &ce);

  // The object last copied (owned), the source of the clipboard's data.
  const EngineeringObject *GetClipboardObject() const { return clipboardObject_.get(); }
  // The bytes the clipboard asks for, from the clipboard object; empty
  // without one. Text: the object's name.
  std::string RenderObjectFormat() const;
  std::string RenderText() const;
  // Takes an object stream from outside (the clipboard, another instance):
  // read through the checking reader; a stream that fails or holds no
  // engineering object adds nothing and the user is told why. The object
  // taken, or null.
  EngineeringObject *TakeForeignObject(const std::string &bytes);

  TypesPane *GetTypesPane() const { return types_; }
  ObjectsPane *GetObjectsPane() const { return objects_; }
  PropertiesPane *GetPropertiesPane() const { return properties_; }
  VertSplitter *GetVertSplitter() const { return vertSplitter_; }
  HorzSplitter *GetHorzSplitter() const { return horzSplitter_; }
  TStatic *GetCaptionControl(int id) const;

 private:
  // Refreshes the three panes' lists after a change of family.
  void FollowType();
  void FollowRebuild(const EngineeringObject *select);

  QVNDocument &doc_;
  // Shared with the clipboard's renderer, which may ask for it after the
  // view is gone.
  std::shared_ptr<const EngineeringObject> clipboardObject_;
  TStatic *typesCaption_;
  TypesPane *types_;
  TStatic *objectsCaption_;
  ObjectsPane *objects_;
  TStatic *propertiesCaption_;
  PropertiesPane *properties_;
  VertSplitter *vertSplitter_;
  HorzSplitter *horzSplitter_;
  TBrush captionBrush_;
  std::unique_ptr<TFont> captionFont_;
  TWindow *toolbar_ = nullptr;
  bool toolbarAlone_ = false;
  QPointer<QWidget> toolbarWidget_;
  Handler viewCommand_;
  Handler createCommand_;
  Enabler rangeEnabler_;
  mutable int pendingId_ = 0;
};

// The families: one line per factory with the factory's picture.
class Stockyard::TypesPane : public ListPane {
 public:
  TypesPane(Stockyard *owner, int id, int x, int y, int w, int h, TModule *module = nullptr);
  ~TypesPane() override;

  void AddFactory(Factory *factory);
  void ClearFactories();
  int GetCount() const { return static_cast<int>(factories_.size()); }
  // The factory of family index, or null.
  const Factory *GetFactory(int index) const;
  // The family index of a factory, or -1.
  int IndexOf(const Factory *factory) const;
  const Factory *GetSelType() const { return selType_; }
  void SetSelType(const Factory *factory) { selType_ = factory; }
  // Fills the list with the families and selects the selected family's line.
  void Refresh();
  // The last family, in family order, that contains the object becomes the
  // selected family; none contains it: unchanged.
  void SelectFactoryOf(const EngineeringObject *object);
  // Through the selected family's selection dialog; the new object (taken
  // by the document) or null.
  EngineeringObject *CreateObject();
  // Prototype id - 17301 of the selected family, cloned under the next free
  // name and edited.
  void CmNewObjectOfType(int id);
  // The prototype entries of the selected family's New menu: texts in
  // order, ids from 17301.
  std::vector<std::string> NewMenuEntries() const;

  void SetupWindow() override;
  void ShowContextMenu(const QPoint &point) override;
  void EvLButtonDblClk(unsigned modKeys, const QPoint &point) override;
  const Handler *FindCommand(int id) const override;

 private:
  Stockyard *owner_;
  std::vector<Factory *> factories_;
  const Factory *selType_ = nullptr;
  Handler newObjectOfType_;
  mutable int pendingId_ = 0;
};

// The selected family's objects, in document order.
class Stockyard::ObjectsPane : public ListPane {
 public:
  class Builder;
  // What a drag does.
  enum DragState { Idle, Armed, Dragging };

  ObjectsPane(Stockyard *owner, int id, int x, int y, int w, int h, unsigned menu, TModule *module = nullptr);
  ~ObjectsPane() override;

  void AddObject(EngineeringObject *object);
  void ClearObjects();
  // The selected family's objects, in document order.
  void Rebuild();
  const std::vector<EngineeringObject *> &Objects() const { return objects_; }
  int IndexOf(const EngineeringObject *object) const;
  const EngineeringObject *GetSelObject() const { return selObject_; }
  void SetSelObject(const EngineeringObject *object) { selObject_ = object; }
  // Fills the list from the collection; the selected object's line is the
  // selected line.
  void Refresh();
  Stockyard *GetOwner() const { return owner_; }

  void SetupWindow() override;
  void CleanupWindow() override;
  bool EvPaneKey(int key, unsigned modifiers) override;
  void EvLButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvMouseMove(unsigned modKeys, const QPoint &point) override;
  void EvLButtonUp(unsigned modKeys, const QPoint &point) override;
  void EvLButtonDblClk(unsigned modKeys, const QPoint &point) override;
  void EvRButtonDblClk(unsigned modKeys, const QPoint &point) override;

  // ---- dragging out
  DragState GetDragState() const;
  const EngineeringObject *GetDragged() const { return dragged_; }
  // The answer of the window under a drag for the dragged object: a window
  // of this program is asked by the drop query; a window outside it
  // (null: another instance) takes a copy of any object that may be
  // copied and is not a scenario.
  long QueryTarget(TWindow *target) const;
  // Whether an object may travel to another instance.
  static bool TravelsToOtherInstance(const EngineeringObject *object);

  // ---- dropping in
  long EvQueryDropObject(std::uintptr_t wParam, std::intptr_t lParam);
  long EvDropObject(std::uintptr_t wParam, std::intptr_t lParam);
  long EvQueryDropCopyObject(std::uintptr_t wParam, std::intptr_t lParam);
  // An object stream from another instance; answers 1.
  long EvCopyData(const std::string &bytes);
  // Another instance's drag: accepted when it carries an object.
  bool AcceptsForeignDrop(const QMimeData *data) const;
  void DropForeign(const QMimeData *data);
  bool EvDrag(QEvent *event) override;

 protected:
  bool TakesMouseMoves() const override { return armed_; }

 private:
  void EndDrag();
  void Drop(const QPoint &screenPoint);

  Stockyard *owner_;
  std::vector<EngineeringObject *> objects_;
  const EngineeringObject *selObject_ = nullptr;
  bool armed_ = false;
  QPoint down_;
  EngineeringObject *dragged_ = nullptr;
  bool foreignDrag_ = false;
};

// Adds every object that the selected family contains to the pane.
class Stockyard::ObjectsPane::Builder : public UnaryFunctor<const EngineeringObject *, void> {
 public:
  explicit Builder(ObjectsPane &pane) : pane_(&pane) {}
  void operator()(const EngineeringObject *object) override;

 private:
  ObjectsPane *pane_;
};

// The printed lines of the selected object, read-only, with the unit
// markup drawn: "^" raises the next character (small "Arial"), "~" starts
// text in the "Symbol" face and "#" ends it. Markers are never drawn.
class Stockyard::PropertiesPane : public ListPane {
 public:
  // The longest line an item holds; the rest of a longer line is cut off.
  static constexpr std::size_t MaxLine = 254;

  PropertiesPane(Stockyard *owner, int id, int x, int y, int w, int h, unsigned menu = 0, TModule *module = nullptr);
  ~PropertiesPane() override;

  // Empties the pane and fills it with the selected object's lines.
  void Refill();
  // The items of a printed text: every line ended by a line feed, cut to
  // MaxLine characters; the piece after the last line feed is none.
  static std::vector<std::string> PrintedLines(const std::string &printed);
  // The item height for a font of the given cell height (tmHeight).
  static int ItemHeightFor(int tmHeight) { return tmHeight * 3 / 2; }

  // The fonts of the markup, made from the window font.
  struct Fonts {
    std::unique_ptr<TFont> small;        // "Arial", two thirds of the height
    std::unique_ptr<TFont> symbol;       // "Symbol", the height
    std::unique_ptr<TFont> smallSymbol;  // "Symbol", two thirds of the height
  };
  static Fonts MakeFonts(const LOGFONT &windowFont);
  // Draws a line with its markup from x at top, in the DC's font where no
  // marker asks for another; answers the x after the text.
  static int DrawMarkedUp(TDC &dc, int x, int top, const std::string &text, const Fonts &fonts);
  const Fonts &GetFonts() const { return fonts_; }

  void SetupWindow() override;
  void CleanupWindow() override;
  void EvSetFont() override;
  void DrawEntry(TDrawItem &item) override;

 private:
  void FitItemHeight();
  void CreateFonts();

  Stockyard *owner_;
  Fonts fonts_;
};
