// Tree pages: workbook pages that show a tree of texts with small pictures
// (the messages of a calculation, say). The page copies the whole tree to
// the clipboard and saves it as text, one line per item, depth first, with
// one tab per level of nesting before the item's text and CR LF after it;
// it expands and collapses the tree as a whole and shows its context menu
// when the tree asks for one.
#pragma once

#include <map>
#include <ostream>
#include <string>

#include "geometry.h"
#include "resource.h"
#include "treewind.h"
#include "workbook.h"

// A tree that asks its parent for a context menu: at a right click, and
// at Shift+F10, F10 or the menu key (at the selected item's text).
class ContextMenuTree : public TTreeWindow {
 public:
  // The message sent to the parent: the point (tree client coordinates)
  // as wParam x and lParam y.
  static unsigned RequestContextMenu;

  ContextMenuTree(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style = 0,
                  TModule *module = nullptr);
  void ContextMenu(const TPoint &point);
  void EvRButtonDown(unsigned modKeys, const QPoint &point) override;
  void EvKeyDown(int key, unsigned modifiers) override;
  // Where the keyboard's context menu shows: the bottom-right corner of
  // the selected item's text, or the tree's top-left corner without one.
  TPoint KeyboardMenuPoint();
};

class TreePage : public WorkbookPage {
 public:
  static constexpr int IDC_TREE = 1000;
  static constexpr int CM_EDITCOPY = 24323;
  static constexpr int CM_SAVEMESSAGESAS = 11846;
  static constexpr int CM_EXPANDALLMESSAGES = 11847;
  static constexpr int CM_COLLAPSEALLMESSAGES = 11848;

  // menu: the context menu in idelib's resources, 0 for none.
  TreePage(Scenario &scenario, TWindow *parent, const char *title, TResId menu, TModule *module);
  ~TreePage() override;

  // The index of a bitmap in the page's image list: loaded and added the
  // first time its id is asked for (with any module), the same index
  // afterwards; -1 for a bitmap that cannot be loaded.
  int GetImageIndex(const TModule &module, int bitmap);
  // A new last child of parent, with the image as picture both plain and
  // selected.
  TTreeNode AddNode(TTreeNode &parent, const std::string &text, int image);
  // Writes node's descendants in the text form, starting at level tabs.
  void GetText(TTreeNode &node, std::ostream &out, int level);
  // The whole tree in the text form.
  std::string GetTreeText();
  void Expand(TTreeNode &node);
  void Collapse(TTreeNode &node);
  // Opens the items of the first levels levels.
  void ExpandTo(unsigned levels);
  void ExpandToLevel(unsigned levels, TTreeNode &node);
  // Shows the context menu at a point of the page; the chosen command goes
  // to the application's main window (the page without one).
  virtual void ContextMenu(const TPoint &point);

  void SetupWindow() override;
  TWindow *GetCommandTarget() override { return tree_; }
  ContextMenuTree *GetTree() const { return tree_; }
  const TImageList &GetImages() const { return images_; }

  long EvRequestContextMenu(std::uintptr_t x, std::intptr_t y);
  void CeMessagesExist(TCommandEnabler &ce);
  void CmEditCopy();
  void CmExpandAllMessages();
  void CmCollapseAllMessages();
  // Asks for a text file's name (asking before an existing file is
  // replaced) and writes the tree there; a failed write is reported with
  // the path and leaves the file as it was.
  void CmSaveAs();

 protected:
  bool PreProcessMsg(QEvent *event) override;

 private:
  ContextMenuTree *tree_;
  TResId menu_;
  TImageList images_;
  std::map<int, int> imageIndexes_;
};
