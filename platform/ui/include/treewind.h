// Tree windows: a tree of text items with small pictures, over a
// QTreeWidget, and the image list the pictures come from.
//
// A TTreeNode is a handle of one item of a tree window (or of its
// invisible root, which holds the top-level items); a handle of no item is
// false. Handles stay valid while their item lives.
#pragma once

#include <QPixmap>
#include <string>
#include <vector>

#include "geometry.h"
#include "window.h"

class QTreeWidget;
class QTreeWidgetItem;
class QIcon;

// Images of one size, added one picture at a time. A picture wider than the
// image size gives as many images as fit side by side.
class TImageList {
 public:
  explicit TImageList(TSize imageSize = TSize(16, 16)) : size_(imageSize) {}
  // The index of the first image made of the picture; -1 for a null
  // picture or one narrower than an image.
  int Add(const QPixmap &picture);
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  TSize GetImageSize() const { return size_; }
  // The image at index, or a null picture outside the list.
  QPixmap GetImage(int index) const;

 private:
  TSize size_;
  std::vector<QPixmap> images_;
};

class TTreeWindow;

class TTreeNode {
 public:
  TTreeNode() = default;
  TTreeNode(TTreeWindow *tree, QTreeWidgetItem *item) : tree_(tree), item_(item) {}
  // False for a handle of no item (the root of a tree is an item).
  explicit operator bool() const { return tree_ != nullptr; }
  bool IsRoot() const { return tree_ && !item_; }

  TTreeNode GetChild() const;  // the first child
  TTreeNode GetNextSibling() const;
  TTreeNode GetParent() const;
  int GetChildCount() const;
  std::string GetText() const;
  void SetText(const std::string &text);
  // The image index given when the item was added; -1 for none.
  int GetImageIndex() const;
  int GetSelectedImageIndex() const;

  // A new last child with the text and the image indexes of the tree's
  // image list (-1 for none).
  TTreeNode AddChild(const std::string &text, int image = -1, int selectedImage = -1) const;
  // Expand, collapse (TVE_EXPAND, TVE_COLLAPSE) or toggle the item; the
  // root is always open.
  enum Action { Collapse = 1, Expand = 2, Toggle = 3 };
  bool ExpandItem(Action action) const;
  bool IsExpanded() const;
  void SelectItem() const;
  // The item's rectangle in the tree's client coordinates (of its text
  // only when textOnly); false when it shows nowhere.
  bool GetItemRect(TRect &rect, bool textOnly = true) const;
  // Deletes the item and its children; the handle becomes false.
  bool Delete();

  QTreeWidgetItem *GetItem() const { return item_; }
  bool operator==(const TTreeNode &o) const { return tree_ == o.tree_ && item_ == o.item_; }

 private:
  TTreeWindow *tree_ = nullptr;
  QTreeWidgetItem *item_ = nullptr;
};

class TTreeWindow : public TWindow {
 public:
  TTreeWindow(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style = 0, TModule *module = nullptr);
  ~TTreeWindow() override;

  // The invisible root; false before the window exists.
  TTreeNode GetRoot();
  TTreeNode GetSelection();
  void DeleteAllItems();
  int GetCount() const;
  // The image list of the items' pictures (not owned; it must outlive the
  // tree's use of it).
  void SetImageList(TImageList *images);
  TImageList *GetImageList() const { return images_; }
  QTreeWidget *GetTree() const;

  // A right-button press, after the tree's own processing (which selects
  // the item under the point); the point is in the tree's client
  // coordinates. The base does nothing.
  virtual void EvRButtonDown(unsigned modKeys, const QPoint &point);

  // The icon of an image index of the image list.
  QIcon IconOf(int image) const;

 protected:
  QWidget *MakeWidget(QWidget *parentWidget) override;

 private:
  TImageList *images_ = nullptr;
};
