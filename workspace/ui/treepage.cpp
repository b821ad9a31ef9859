#include "treepage.h"

#include <QEvent>
#include <QWidget>
#include <sstream>

#include "application.h"
#include "clipboard.h"
#include "menu.h"
#include "prompter.h"
#include "savefile.h"
#include "uiconst.h"
#include "zuraradll.h"

unsigned ContextMenuTree::RequestContextMenu = RegisterWindowMessage("ContextMenuTree::RequestContextMenu");

ContextMenuTree::ContextMenuTree(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style,
                                 TModule *module)
    : TTreeWindow(parent, id, x, y, w, h, style, module) {}

void ContextMenuTree::ContextMenu(const TPoint &point) {
  if (TWindow *p = GetParentO()) p->SendMessage(RequestContextMenu, static_cast<std::uintptr_t>(point.x), point.y);
}

void ContextMenuTree::EvRButtonDown(unsigned modKeys, const QPoint &point) {
  TTreeWindow::EvRButtonDown(modKeys, point);
  if (GetHandle() && !GetHandle()->hasFocus()) GetHandle()->setFocus();
  ContextMenu(TPoint(point.x(), point.y()));
}

TPoint ContextMenuTree::KeyboardMenuPoint() {
  TRect r;
  if (TTreeNode sel = GetSelection(); sel && sel.GetItemRect(r, true)) return r.BottomRight();
  return TPoint(0, 0);
}

void ContextMenuTree::EvKeyDown(int key, unsigned modifiers) {
  TTreeWindow::EvKeyDown(key, modifiers);
  // Tab and Shift+Tab move the focus to the parent's next and previous
  // control through the toolkit's own focus chain.
  const bool shift = modifiers & Qt::ShiftModifier;
  if (key == Qt::Key_Menu || key == Qt::Key_F10 || (shift && key == Qt::Key_F10)) ContextMenu(KeyboardMenuPoint());
}

TreePage::TreePage(Scenario &scenario, TWindow *parent, const char *title, TResId menu, TModule *module)
    : WorkbookPage(scenario, parent, title, module),
      tree_(new ContextMenuTree(this, IDC_TREE, 0, 0, 0, 0, 0, module)),
      menu_(std::move(menu)),
      images_(TSize(16, 16)) {
  tree_->Attr.Style |= WS_CHILD | WS_VISIBLE;
  SetEnabler(CM_EDITCOPY, &TreePage::CeMessagesExist);
  SetEnabler(CM_EXPANDALLMESSAGES, &TreePage::CeMessagesExist);
  SetEnabler(CM_COLLAPSEALLMESSAGES, &TreePage::CeMessagesExist);
  SetEnabler(CM_SAVEMESSAGESAS, &TreePage::CeMessagesExist);
  SetCommand(CM_EDITCOPY, &TreePage::CmEditCopy);
  SetCommand(CM_EXPANDALLMESSAGES, &TreePage::CmExpandAllMessages);
  SetCommand(CM_COLLAPSEALLMESSAGES, &TreePage::CmCollapseAllMessages);
  SetCommand(CM_SAVEMESSAGESAS, &TreePage::CmSaveAs);
  SetMessage(ContextMenuTree::RequestContextMenu,
             [this](std::uintptr_t x, std::intptr_t y) { return EvRequestContextMenu(x, y); });
}

TreePage::~TreePage() = default;

void TreePage::SetupWindow() {
  WorkbookPage::SetupWindow();
  tree_->SetImageList(&images_);
  if (IsWindow()) tree_->MoveWindow(GetClientRect());
  // The focus given to the page goes to its tree.
  if (GetHandle() && tree_->GetHandle()) GetHandle()->setFocusProxy(tree_->GetHandle());
  Refresh();
}

bool TreePage::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::Resize && tree_->IsWindow()) tree_->MoveWindow(GetClientRect());
  if (event->type() == QEvent::FocusIn && tree_->GetHandle()) tree_->GetHandle()->setFocus();
  return WorkbookPage::PreProcessMsg(event);
}

int TreePage::GetImageIndex(const TModule &module, int bitmap) {
  if (auto it = imageIndexes_.find(bitmap); it != imageIndexes_.end()) return it->second;
  int index = -1;
  try {
    index = images_.Add(LoadBitmapResource(module, bitmap));
  } catch (const TXOwl &) {
    // A picture that cannot be loaded leaves its items without one.
  }
  imageIndexes_[bitmap] = index;
  return index;
}

TTreeNode TreePage::AddNode(TTreeNode &parent, const std::string &text, int image) {
  return parent.AddChild(text, image, image);
}

void TreePage::GetText(TTreeNode &node, std::ostream &out, int level) {
  for (TTreeNode c = node.GetChild(); c; c = c.GetNextSibling()) {
    out << std::string(static_cast<std::size_t>(level), '\t') << c.GetText() << "\r\n";
    GetText(c, out, level + 1);
  }
}

std::string TreePage::GetTreeText() {
  std::ostringstream out;
  TTreeNode root = tree_->GetRoot();
  if (root) GetText(root, out, 0);
  return out.str();
}

void TreePage::Expand(TTreeNode &node) {
  for (TTreeNode c = node.GetChild(); c; c = c.GetNextSibling()) {
    c.ExpandItem(TTreeNode::Expand);
    Expand(c);
  }
}

void TreePage::Collapse(TTreeNode &node) {
  for (TTreeNode c = node.GetChild(); c; c = c.GetNextSibling()) {
    c.ExpandItem(TTreeNode::Collapse);
    Collapse(c);
  }
}

void TreePage::ExpandTo(unsigned levels) {
  TTreeNode root = tree_->GetRoot();
  if (root) ExpandToLevel(levels, root);
}

void TreePage::ExpandToLevel(unsigned levels, TTreeNode &node) {
  // No level to open is nothing to do.
  if (levels == 0) return;
  for (TTreeNode c = node.GetChild(); c; c = c.GetNextSibling()) {
    c.ExpandItem(TTreeNode::Expand);
    if (levels - 1 != 0) ExpandToLevel(levels - 1, c);
  }
}

void TreePage::ContextMenu(const TPoint &point) {
  if (menu_.IsNumber() && menu_.Number() == 0) return;
  if (!GetHandle()) return;
  const TPopupMenu popup = TPopupMenu::LoadFirst(*ZURARADLL::Instance(), menu_);
  const QPoint screen = GetHandle()->mapToGlobal(QPoint(point.x, point.y));
  TApplication *app = TApplication::Current();
  TWindow *owner = app && app->GetMainWindow() ? app->GetMainWindow() : this;
  popup.TrackPopupMenu(TPM_RIGHTBUTTON, screen, owner);
}

long TreePage::EvRequestContextMenu(std::uintptr_t x, std::intptr_t y) {
  ContextMenu(TPoint(static_cast<int>(x), static_cast<int>(y)));
  return 0;
}

void TreePage::CeMessagesExist(TCommandEnabler &ce) {
  TTreeNode root = tree_->GetRoot();
  ce.Enable(root && root.GetChild());
}

void TreePage::CmEditCopy() { TClipboard::SetText(GetTreeText()); }

void TreePage::CmExpandAllMessages() {
  TTreeNode root = tree_->GetRoot();
  if (root) Expand(root);
}

void TreePage::CmCollapseAllMessages() {
  TTreeNode root = tree_->GetRoot();
  if (root) Collapse(root);
}

void TreePage::CmSaveAs() {
  TFileDialogRequest r;
  r.owner = GetHandle();
  r.save = true;
  r.caption = "Select a name for the messages file";
  r.types = {{"Text file", "*.txt"}, {"All files", "*.*"}};
  r.defaultExt = "txt";
  r.confirmOverwrite = true;
  if (!RunFileDialog(r)) return;
  const std::string failure = SaveFileReplacing(r.fileName, GetTreeText());
  if (!failure.empty())
    MessageBox("The messages could not be saved to " + r.fileName + ": " + failure, nullptr,
               MB_OK | MB_ICONEXCLAMATION);
}
