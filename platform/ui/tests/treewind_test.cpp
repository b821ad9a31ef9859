// Tree windows and image lists: the walk over items in display order,
// images split from wide pictures, expanding, and the right button.
#include "treewind.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTreeWidget>

namespace {
// Notes the selection at the moment of the press, not afterwards, so a test can prove that the
// item was selected before the handler ran.
class RightClickTree : public TTreeWindow {
 public:
  using TTreeWindow::TTreeWindow;
  void EvRButtonDown(unsigned, const QPoint &p) override {
    points.push_back(p);
    selectedAtPress = GetSelection() ? GetSelection().GetText() : "";
  }
  std::vector<QPoint> points;
  std::string selectedAtPress;
};

// Writes each item before its children, with one '>' for each level below the starting node. The
// loop ends when a node tests false, so a node without children gives an empty string.
std::string Walk(const TTreeNode &node, int depth = 0) {
  std::string out;
  for (TTreeNode c = node.GetChild(); c; c = c.GetNextSibling())
    out += std::string(depth, '>') + c.GetText() + "," + Walk(c, depth + 1);
  return out;
}
}  // namespace

TEST(ImageList, WidePicturesGiveSeveralImagesAndNullOnesNone) {
  TImageList images(TSize(16, 16));
  QPixmap one(16, 16), three(48, 16), narrow(10, 16);
  one.fill(Qt::red);
  three.fill(Qt::blue);
  EXPECT_EQ(images.Add(one), 0);
  // Add returns the index of the first new image: 48 pixels split into three of 16 at indexes 1 to
  // 3, so the next picture gets 4.
  EXPECT_EQ(images.Add(three), 1);
  EXPECT_EQ(images.Add(one), 4);
  EXPECT_EQ(images.GetImageCount(), 5);
  EXPECT_EQ(images.Add(QPixmap()), -1);
  // Ten pixels do not hold one whole image of 16, so nothing is added.
  EXPECT_EQ(images.Add(narrow), -1);
  EXPECT_EQ(images.GetImageCount(), 5);
  EXPECT_EQ(images.GetImage(3).size(), QSize(16, 16));
  EXPECT_TRUE(images.GetImage(5).isNull());
  EXPECT_TRUE(images.GetImage(-1).isNull());
}

TEST(TreeWindow, ChildrenAreWalkedInOrderAndExpandAndDeleteAsAsked) {
  TWindow parent(nullptr);
  auto *tree = new RightClickTree(&parent, 1000, 0, 0, 200, 200);
  EXPECT_FALSE(tree->GetRoot()) << "no root before the window exists";
  parent.Create();
  TImageList images;
  QPixmap pic(16, 16);
  pic.fill(Qt::green);
  images.Add(pic);
  tree->SetImageList(&images);

  // The tree gets its window through parent.Create(), so the root can be fetched only from here
  // on.
  TTreeNode root = tree->GetRoot();
  ASSERT_TRUE(root);
  TTreeNode a = root.AddChild("A", 0, 0);
  root.AddChild("B");
  a.AddChild("A1");
  TTreeNode a2 = a.AddChild("A2", 0, 0);
  a2.AddChild("A3");
  EXPECT_EQ(Walk(root), "A,>A1,>A2,>>A3,B,");
  EXPECT_EQ(tree->GetCount(), 5);
  EXPECT_EQ(a2.GetParent(), a);
  EXPECT_TRUE(a.GetParent().IsRoot());
  EXPECT_EQ(a.GetImageIndex(), 0);
  // "B" was added without image numbers, and -1 says it has none.
  EXPECT_EQ(root.GetChild().GetNextSibling().GetImageIndex(), -1);
  EXPECT_FALSE(a.GetItem()->icon(0).isNull());

  EXPECT_FALSE(a.IsExpanded());
  a.ExpandItem(TTreeNode::Expand);
  EXPECT_TRUE(a.IsExpanded());
  a.ExpandItem(TTreeNode::Toggle);
  EXPECT_FALSE(a.IsExpanded());

  // Deleting A2 takes its child A3 with it and makes the node itself test false.
  EXPECT_TRUE(a2.Delete());
  EXPECT_FALSE(a2);
  EXPECT_EQ(Walk(root), "A,>A1,B,");
  tree->DeleteAllItems();
  EXPECT_EQ(Walk(root), "");
  // The root node outlives the items and can still be asked for children.
  EXPECT_FALSE(root.GetChild());
}

TEST(TreeWindow, RightPressSelectsTheItemThenReachesTheWindow) {
  TWindow parent(nullptr);
  auto *tree = new RightClickTree(&parent, 1000, 0, 0, 200, 200);
  parent.Attr.W = 200;
  parent.Attr.H = 200;
  parent.Create();
  parent.GetHandle()->show();
  tree->GetRoot().AddChild("first");
  TTreeNode second = tree->GetRoot().AddChild("second");
  TRect r;
  ASSERT_TRUE(second.GetItemRect(r));
  QWidget *vp = tree->GetTree()->viewport();
  // GetItemRect answers in the tree window's coordinates, but the event goes to the viewport, so
  // the point is converted. The 2 pixels put it inside the item rather than on its edge.
  const QPoint inViewport = vp->mapFrom(tree->GetHandle(), QPoint(r.left + 2, r.top + 2));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(inViewport), QPointF(vp->mapToGlobal(inViewport)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  // sendEvent returns after the event is handled, so the results can be checked at once.
  QCoreApplication::sendEvent(vp, &press);
  ASSERT_EQ(tree->points.size(), 1u);
  // The handler gets the point back in the window's coordinates, not the viewport's.
  EXPECT_EQ(tree->points[0], QPoint(r.left + 2, r.top + 2));
  EXPECT_EQ(tree->selectedAtPress, "second");
}
