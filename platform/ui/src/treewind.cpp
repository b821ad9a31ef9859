/*
 * Wraps a QTreeWidget as a window and hands out its items as small node handles. A handle pairs a
 * window with an item; a window with a null item stands for the invisible root, whose children are
 * the top-level items. Picture numbers are kept in the items as data, while the pictures come from
 * an image list the window only points to, so items and list may arrive in either order. The Qt
 * tree is fetched through GetTree at each use, and many methods answer with an empty node or zero
 * while there is none.
 */
#include "treewind.h"

#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QMouseEvent>
#include <QTreeWidget>

#include "barrier.h"

namespace {
// Roles for own data start above Qt::UserRole, so they cannot collide with the ones Qt uses for
// text and icons.
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelImageRole = Qt::UserRole + 2;

// The tree's mouse presses reach it through its view port: a right press
// runs the tree's own processing (which selects the item), then the
// window's handler, at the point in the tree's client coordinates.
class TreeWidget : public QTreeWidget {
 public:
  TreeWidget(TTreeWindow *w, QWidget *parent) : QTreeWidget(parent), w_(w) {}

 protected:
  void mousePressEvent(QMouseEvent *e) override {
    QTreeWidget::mousePressEvent(e);
    if (e->button() == Qt::RightButton) {
      const QPoint p = viewport()->mapTo(this, e->position().toPoint());
      CallHandler(this, [&] { w_->EvRButtonDown(0, p); });
    }
  }

 private:
  TTreeWindow *w_;
};
}  // namespace

// Cuts a horizontal strip into cells and returns the index of the first, or -1 if not even one
// fits. With cells 16 wide, a strip of 50 gives cells at 0, 16 and 32, and the last 2 columns are
// dropped. The test for a positive width also keeps the loop from running forever.
int TImageList::Add(const QPixmap &picture) {
  if (picture.isNull() || size_.cx <= 0 || picture.width() < size_.cx) return -1;
  const int first = GetImageCount();
  for (int x = 0; x + size_.cx <= picture.width(); x += size_.cx)
    images_.push_back(picture.copy(x, 0, size_.cx, std::min(size_.cy, picture.height())));
  return first;
}

QPixmap TImageList::GetImage(int index) const {
  if (index < 0 || index >= GetImageCount()) return QPixmap();
  return images_[static_cast<std::size_t>(index)];
}

TTreeNode TTreeNode::GetChild() const {
  if (!tree_ || !tree_->GetTree()) return {};
  // The root takes its first child from the tree's top level; an empty tree gives null there and
  // so an empty node.
  QTreeWidgetItem *c = item_ ? (item_->childCount() ? item_->child(0) : nullptr) : tree_->GetTree()->topLevelItem(0);
  return c ? TTreeNode(tree_, c) : TTreeNode();
}

TTreeNode TTreeNode::GetNextSibling() const {
  if (!tree_ || !item_) return {};
  QTreeWidgetItem *p = item_->parent();
  QTreeWidget *t = tree_->GetTree();
  const int i = p ? p->indexOfChild(item_) : t->indexOfTopLevelItem(item_);
  // Qt answers null for an index past the end, which is how the last sibling is recognised.
  QTreeWidgetItem *n = p ? p->child(i + 1) : t->topLevelItem(i + 1);
  return n ? TTreeNode(tree_, n) : TTreeNode();
}

// For a top-level item Qt's parent is null, so the result is the root node, not an empty one. The
// root itself has no parent and gives an empty node.
TTreeNode TTreeNode::GetParent() const {
  if (!tree_ || !item_) return {};
  return TTreeNode(tree_, item_->parent());
}

int TTreeNode::GetChildCount() const {
  if (!tree_ || !tree_->GetTree()) return 0;
  return item_ ? item_->childCount() : tree_->GetTree()->topLevelItemCount();
}

std::string TTreeNode::GetText() const { return item_ ? item_->text(0).toStdString() : std::string(); }

void TTreeNode::SetText(const std::string &text) {
  if (item_) item_->setText(0, QString::fromStdString(text));
}

int TTreeNode::GetImageIndex() const {
  // The validity test separates an item without a stored number from one with picture 0.
  return item_ && item_->data(0, kImageRole).isValid() ? item_->data(0, kImageRole).toInt() : -1;
}

int TTreeNode::GetSelectedImageIndex() const {
  return item_ && item_->data(0, kSelImageRole).isValid() ? item_->data(0, kSelImageRole).toInt() : -1;
}

TTreeNode TTreeNode::AddChild(const std::string &text, int image, int selectedImage) const {
  if (!tree_ || !tree_->GetTree()) return {};
  auto *n = new QTreeWidgetItem(QStringList(QString::fromStdString(text)));
  n->setData(0, kImageRole, image);
  n->setData(0, kSelImageRole, selectedImage);
  // Without an image list the icon stays empty for now; SetImageList fills it in later from the
  // number stored above.
  if (image >= 0) n->setIcon(0, tree_->IconOf(image));
  if (item_)
    item_->addChild(n);
  else
    tree_->GetTree()->addTopLevelItem(n);
  return TTreeNode(tree_, n);
}

bool TTreeNode::ExpandItem(Action action) const {
  if (!item_) return tree_ != nullptr;
  // Toggle opens a closed item; an action that is neither Expand nor such a Toggle closes it.
  const bool open = action == Expand || (action == Toggle && !item_->isExpanded());
  item_->setExpanded(open);
  return true;
}

bool TTreeNode::IsExpanded() const { return item_ ? item_->isExpanded() : tree_ != nullptr; }

void TTreeNode::SelectItem() const {
  if (item_ && tree_->GetTree()) tree_->GetTree()->setCurrentItem(item_);
}

bool TTreeNode::GetItemRect(TRect &rect, bool textOnly) const {
  if (!item_ || !tree_->GetTree()) return false;
  QTreeWidget *t = tree_->GetTree();
  QRect r = t->visualItemRect(item_);
  if (r.isEmpty()) return false;
  if (textOnly) {
    const int w = t->fontMetrics().horizontalAdvance(item_->text(0)) + 4;
    const int iconW = item_->icon(0).isNull() ? 0 : t->iconSize().width() + 4;
    // With icons 16 wide the text starts 20 to the right. Moving the left edge keeps the right
    // one, so the width then shrinks to the text plus 4 at most.
    r.setLeft(r.left() + iconW);
    r.setWidth(std::min(r.width(), w));
  }
  // To the tree's client coordinates: the view port lies below any header.
  r.translate(t->viewport()->pos());
  // The far edges are built from the width and height because QRect's right() and bottom() lie one
  // short of them.
  rect = TRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  return true;
}

// Deleting the item also takes it out of the tree and deletes everything below it. Only this
// handle is cleared, so other handles to those items must not be used afterwards.
bool TTreeNode::Delete() {
  if (!item_) return false;
  delete item_;
  item_ = nullptr;
  tree_ = nullptr;
  return true;
}

TTreeWindow::TTreeWindow(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, TModule *module)
    : TWindow(parent, {}, module) {
  Attr.Id = id;
  Attr.X = x;
  Attr.Y = y;
  Attr.W = w;
  Attr.H = h;
  Attr.Style = style;
}

TTreeWindow::~TTreeWindow() = default;

QWidget *TTreeWindow::MakeWidget(QWidget *parentWidget) {
  auto *t = new TreeWidget(this, parentWidget);
  t->setColumnCount(1);
  t->header()->hide();
  t->setRootIsDecorated(true);
  t->setTabKeyNavigation(false);
  t->setProperty("bastra_ctlid", Attr.Id);
  return t;
}

QTreeWidget *TTreeWindow::GetTree() const { return qobject_cast<QTreeWidget *>(GetHandle()); }

TTreeNode TTreeWindow::GetRoot() { return GetTree() ? TTreeNode(this, nullptr) : TTreeNode(); }

TTreeNode TTreeWindow::GetSelection() {
  QTreeWidget *t = GetTree();
  QTreeWidgetItem *c = t ? t->currentItem() : nullptr;
  return c ? TTreeNode(this, c) : TTreeNode();
}

void TTreeWindow::DeleteAllItems() {
  if (QTreeWidget *t = GetTree()) t->clear();
}

int TTreeWindow::GetCount() const {
  QTreeWidget *t = GetTree();
  if (!t) return 0;
  int n = 0;
  // The iterator walks all levels, so items under closed parents count too.
  for (QTreeWidgetItemIterator it(t); *it; ++it) ++n;
  return n;
}

void TTreeWindow::SetImageList(TImageList *images) {
  // Only the pointer is kept, and AddChild reads through it later, so the list must outlive its
  // use here.
  images_ = images;
  if (QTreeWidget *t = GetTree(); t && images) {
    t->setIconSize(QSize(images->GetImageSize().cx, images->GetImageSize().cy));
    for (QTreeWidgetItemIterator it(t); *it; ++it) {
      const QVariant v = (*it)->data(0, kImageRole);
      if (v.isValid() && v.toInt() >= 0) (*it)->setIcon(0, IconOf(v.toInt()));
    }
  }
}

QIcon TTreeWindow::IconOf(int image) const {
  if (!images_) return QIcon();
  const QPixmap p = images_->GetImage(image);
  return p.isNull() ? QIcon() : QIcon(p);
}

void TTreeWindow::EvRButtonDown(unsigned, const QPoint &) {}
