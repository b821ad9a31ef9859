/*
 * Parses menu and accelerator resources into plain value trees and tables, then turns them into Qt
 * menus, actions and shortcuts. A menu is a list of entries in which a popup holds a menu of its
 * own, so searching, filling and enabling walk it recursively. Edits go through one lookup, by
 * command id through all levels or by position in the top list. Filling copies the state of that
 * moment into Qt, so later edits of the tree need another fill. Chosen commands, enabler queries
 * and shortcuts all go to the TWindow passed in.
 */
#include "menu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <sstream>

#include <QVariant>

#include "prompter.h"
#include "restext.h"
#include "window.h"

using bastra_ui_detail::Line;

namespace {

// Menus nest a few levels; a resource nesting deeper than this is damage,
// refused before the parser recurses through it.
constexpr int kMaxMenuDepth = 16;

// Key of the dynamic property that both fills set on a popup's action and TMenu::PopupCommand
// reads back; the two sides must use the same name.
const char *const kPopupCommandProperty = "bastra_popup_command";

std::string Where(const TModule &module, const std::string &path) { return module.GetName() + ":" + path; }

bool FlagsByPosition(unsigned flags) { return (flags & MF_BYPOSITION) != 0; }

}  // namespace

TMenu::TMenu() = default;
TMenu::TMenu(std::vector<TMenuItem> items) : items_(std::move(items)) {}
TMenu::TMenu(const TMenu &) = default;
TMenu::TMenu(TMenu &&) noexcept = default;
TMenu &TMenu::operator=(const TMenu &) = default;
TMenu &TMenu::operator=(TMenu &&) noexcept = default;
TMenu::~TMenu() = default;

const std::vector<TMenuItem> &TMenu::Items() const { return items_; }
std::vector<TMenuItem> &TMenu::Items() { return items_; }
int TMenu::GetMenuItemCount() const { return static_cast<int>(items_.size()); }

TMenu TMenu::Parse(const std::string &text, const std::string &source) {
  // The open list holds raw pointers into the tree being built. They stay valid because entries
  // are added to the innermost list alone: an outer list cannot grow, and so cannot reallocate,
  // until the popups inside it are closed.
  TMenu menu;
  // The lists being filled: the menu's own entries, then each open popup's.
  std::vector<std::vector<TMenuItem> *> open{&menu.items_};
  bastra_ui_detail::ForEachItemLine(text, source, [&](Line &line) {
    const std::string key = line.Word();
    if (key == "POPUP") {
      // The menu's own list counts as one, so with 16 popups open the size is 17 and a further
      // POPUP is refused, while the sixteenth still passes.
      if (static_cast<int>(open.size()) > kMaxMenuDepth) line.Fail("popups nest too deeply");
      TMenuItem item;
      item.kind = TMenuItem::Popup;
      item.text = line.Text();
      if (!line.AtEnd()) {
        if (line.Word() != "GRAYED") line.Fail("a popup takes only GRAYED");
        item.grayed = true;
      }
      if (!line.AtEnd()) line.Fail("unexpected text after POPUP");
      open.back()->push_back(std::move(item));
      // The pointer is taken from the entry after it has moved into its list; the local item's own
      // popup would be gone at the return.
      open.push_back(&open.back()->back().popup.items_);
      return;
    }
    if (key == "END") {
      // The bottom list belongs to the menu itself and must stay, or the next entry would have no
      // list to go to.
      if (open.size() == 1) line.Fail("END without a popup");
      open.pop_back();
    } else if (key == "MENUITEM") {
      TMenuItem item;
      if (!line.NextIsText()) {
        if (line.Word() != "SEPARATOR") line.Fail("an entry needs a text and an id, or SEPARATOR");
        item.kind = TMenuItem::Separator;
      } else {
        item.text = line.Text();
        item.id = line.Number();
        // Zero and below are kept free: Find treats them as no command, and TrackPopupMenu returns
        // 0 when nothing is chosen.
        if (item.id <= 0) line.Fail("an entry's id must be positive");
        while (!line.AtEnd()) {
          const std::string flag = line.Word();
          if (flag == "GRAYED")
            item.grayed = true;
          else if (flag == "CHECKED")
            item.checked = true;
          else
            line.Fail("unknown entry flag " + flag);
        }
      }
      open.back()->push_back(std::move(item));
    } else {
      line.Fail("unknown item " + key);
    }
    // Shared by END and MENUITEM; POPUP has returned by now after making the same check itself.
    if (!line.AtEnd()) line.Fail("unexpected text after " + key);
  });
  // Each POPUP adds a list and each END removes one, so a balanced text ends with just the menu's
  // own. Two POPUPs and one END leave two.
  if (open.size() != 1) throw TXOwl(source + ": a popup is not closed with END");
  return menu;
}

TMenu TMenu::Load(const TModule &module, TResId id) {
  const std::string path = "menus/" + id.Stem() + ".menu";
  auto text = module.LoadResource(path);
  if (!text) throw TXOwl("The menu " + Where(module, path) + " is missing");
  return Parse(*text, Where(module, path));
}

// Gives -1 for a popup as well as for a position out of range, so a caller needs GetSubMenu to
// tell the two apart.
int TMenu::GetMenuItemID(int pos) const {
  if (pos < 0 || pos >= GetMenuItemCount()) return -1;
  const TMenuItem &item = items_[static_cast<std::size_t>(pos)];
  return item.kind == TMenuItem::Popup ? -1 : item.id;
}

TMenu *TMenu::GetSubMenu(int pos) {
  if (pos < 0 || pos >= GetMenuItemCount()) return nullptr;
  TMenuItem &item = items_[static_cast<std::size_t>(pos)];
  return item.kind == TMenuItem::Popup ? &item.popup : nullptr;
}

const TMenu *TMenu::GetSubMenu(int pos) const { return const_cast<TMenu *>(this)->GetSubMenu(pos); }

namespace {

// Searches depth first in menu order, so of entries sharing an id the first one wins. Popups and
// separators never match by id. The outputs are written on success alone, and name the innermost
// list holding the entry, which InsertMenu and DeleteMenu then change.
TMenuItem *FindById(std::vector<TMenuItem> &items, int id, std::vector<TMenuItem> **list, std::size_t *index) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    TMenuItem &item = items[i];
    if (item.kind == TMenuItem::Command && item.id == id) {
      if (list) *list = &items;
      if (index) *index = i;
      return &item;
    }
    if (item.kind == TMenuItem::Popup)
      if (TMenuItem *found = FindById(item.popup.Items(), id, list, index)) return found;
  }
  return nullptr;
}

}  // namespace

// A position counts in this menu's top list, while an id is sought through nested popups too. The
// returned pointer and list point into the tree, so inserting or deleting entries can invalidate
// them.
TMenuItem *TMenu::Find(int idOrPos, unsigned flags, std::vector<TMenuItem> **list, std::size_t *index) {
  if (FlagsByPosition(flags)) {
    if (idOrPos < 0 || idOrPos >= GetMenuItemCount()) return nullptr;
    if (list) *list = &items_;
    if (index) *index = static_cast<std::size_t>(idOrPos);
    return &items_[static_cast<std::size_t>(idOrPos)];
  }
  if (idOrPos <= 0) return nullptr;
  return FindById(items_, idOrPos, list, index);
}

const TMenuItem *TMenu::Find(int idOrPos, unsigned flags) const {
  return const_cast<TMenu *>(this)->Find(idOrPos, flags);
}

std::string TMenu::GetMenuString(int idOrPos, unsigned flags) const {
  const TMenuItem *item = Find(idOrPos, flags);
  return item ? item->text : std::string();
}

// A missing entry gives -1 as unsigned, which has every bit set. Test for that value before
// testing single flags, or the entry will seem greyed, checked and a popup at once.
unsigned TMenu::GetMenuState(int idOrPos, unsigned flags) const {
  const TMenuItem *item = Find(idOrPos, flags);
  if (!item) return static_cast<unsigned>(-1);
  unsigned state = 0;
  if (item->grayed) state |= MF_GRAYED;
  if (item->checked) state |= MF_CHECKED;
  if (item->kind == TMenuItem::Popup) state |= MF_POPUP;
  if (item->kind == TMenuItem::Separator) state |= MF_SEPARATOR;
  return state;
}

namespace {

TMenuItem MakeItem(unsigned flags, int id, const std::string &text) {
  TMenuItem item;
  // A separator drops the id, the text and the other state flags.
  if (flags & MF_SEPARATOR) {
    item.kind = TMenuItem::Separator;
    return item;
  }
  item.id = id;
  item.text = text;
  // Greyed and disabled are one state here; either flag sets it.
  item.grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
  item.checked = (flags & MF_CHECKED) != 0;
  return item;
}

}  // namespace

void TMenu::AppendMenu(unsigned flags, int id, const std::string &text) {
  items_.push_back(MakeItem(flags, id, text));
}

void TMenu::AppendMenu(const std::string &text, TMenu popup) {
  TMenuItem item;
  item.kind = TMenuItem::Popup;
  item.text = text;
  item.popup = std::move(popup);
  items_.push_back(std::move(item));
}

bool TMenu::InsertMenu(int idOrPos, unsigned flags, int id, const std::string &text) {
  std::vector<TMenuItem> *list = nullptr;
  std::size_t index = 0;
  if (!Find(idOrPos, flags, &list, &index)) {
    // An unknown id is a failure, but a position outside the list, negative ones included, appends
    // instead. In a list of three, inserting at 1 puts the entry second and inserting at 7 puts it
    // last.
    if (!FlagsByPosition(flags)) return false;
    items_.push_back(MakeItem(flags, id, text));
    return true;
  }
  list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, id, text));
  return true;
}

bool TMenu::DeleteMenu(int idOrPos, unsigned flags) {
  std::vector<TMenuItem> *list = nullptr;
  std::size_t index = 0;
  if (!Find(idOrPos, flags, &list, &index)) return false;
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

bool TMenu::ModifyMenu(int idOrPos, unsigned flags, const std::string &text) {
  TMenuItem *item = Find(idOrPos, flags);
  if (!item) return false;
  item->text = text;
  return true;
}

// The flags do double duty: they say how to look the entry up and which state it gets. Without
// MF_GRAYED or MF_DISABLED the entry becomes enabled. Returns the former state as MF_GRAYED or 0,
// or -1 if there is no such entry.
int TMenu::EnableMenuItem(int idOrPos, unsigned flags) {
  TMenuItem *item = Find(idOrPos, flags);
  if (!item) return -1;
  const int previous = item->grayed ? static_cast<int>(MF_GRAYED) : 0;
  item->grayed = (flags & (MF_GRAYED | MF_DISABLED)) != 0;
  return previous;
}

int TMenu::CheckMenuItem(int idOrPos, unsigned flags) {
  TMenuItem *item = Find(idOrPos, flags);
  if (!item) return -1;
  const int previous = item->checked ? static_cast<int>(MF_CHECKED) : 0;
  item->checked = (flags & MF_CHECKED) != 0;
  return previous;
}

// A popup's command is derived from its first entry, as that id less one: a first entry with id
// 501 gives 500. An empty popup, or one starting with a separator or another popup, has none and
// gives 0, which the fills take as nothing to record.
int TMenu::PopupCommandId(const TMenuItem &popup) {
  if (popup.kind != TMenuItem::Popup || popup.popup.Items().empty()) return 0;
  const TMenuItem &first = popup.popup.Items().front();
  return first.kind == TMenuItem::Command ? first.id - 1 : 0;
}

namespace {

void FillActions(QMenu *menu, const std::vector<TMenuItem> &items, TWindow *window) {
  for (const TMenuItem &item : items) {
    switch (item.kind) {
      case TMenuItem::Separator:
        menu->addSeparator();
        break;
      case TMenuItem::Command: {
        QAction *a = menu->addAction(QString::fromStdString(item.text));
        TWindow::SetActionCommand(a, item.id);
        a->setEnabled(!item.grayed);
        if (item.checked) {
          // Qt ignores setChecked on an action that is not checkable, so this has to come first.
          a->setCheckable(true);
          a->setChecked(true);
        }
        break;
      }
      case TMenuItem::Popup: {
        QMenu *sub = menu->addMenu(QString::fromStdString(item.text));
        sub->menuAction()->setEnabled(!item.grayed);
        if (int id = TMenu::PopupCommandId(item)) sub->menuAction()->setProperty(kPopupCommandProperty, id);
        FillActions(sub, item.popup.Items(), window);
        break;
      }
    }
  }
  // Runs at every level after its entries are in place, so nested popups are bound before the menu
  // that holds them.
  if (window) window->BindMenu(menu);
}

}  // namespace

void TMenu::Fill(QMenu *menu, TWindow *window) const { FillActions(menu, items_, window); }

// The bar itself is not bound to the window; its popups are, through FillActions.
void TMenu::Fill(QMenuBar *bar, TWindow *window) const {
  for (const TMenuItem &item : items_) {
    switch (item.kind) {
      case TMenuItem::Separator:
        bar->addSeparator();
        break;
      case TMenuItem::Command: {
        QAction *a = bar->addAction(QString::fromStdString(item.text));
        TWindow::SetActionCommand(a, item.id);
        a->setEnabled(!item.grayed);
        break;
      }
      case TMenuItem::Popup: {
        QMenu *sub = bar->addMenu(QString::fromStdString(item.text));
        sub->menuAction()->setEnabled(!item.grayed);
        if (int id = PopupCommandId(item)) sub->menuAction()->setProperty(kPopupCommandProperty, id);
        FillActions(sub, item.popup.Items(), window);
        break;
      }
    }
  }
}

// Gives 0 for a null action and for one whose popup had no command to record.
int TMenu::PopupCommand(const QAction *action) {
  QVariant v = action ? action->property(kPopupCommandProperty) : QVariant();
  return v.isValid() ? v.toInt() : 0;
}

TPopupMenu TPopupMenu::LoadFirst(const TModule &module, TResId id) {
  TMenu menu = TMenu::Load(module, id);
  // Points into the local menu, so the popup must be taken out before that menu goes away.
  const TMenu *first = menu.GetSubMenu(0);
  if (!first)
    throw TXOwl("The menu " + Where(module, "menus/" + id.Stem() + ".menu") + " has no popup first");
  return TPopupMenu(*first);
}

namespace {
// Whether the route from window enables every command of the entries:
// a disabled one is greyed (the ticks stay as the menu's owner set them).

void ApplyEnablers(std::vector<TMenuItem> &items, TWindow &window) {
  for (TMenuItem &item : items) {
    if (item.kind == TMenuItem::Popup) {
      ApplyEnablers(item.popup.Items(), window);
    } else if (item.kind == TMenuItem::Command && item.id != 0) {
      // The enabler's answer replaces the greying set by the resource or the owner, in both
      // directions.
      TCommandEnabler ce(item.id);
      window.RouteEnabler(ce);
      item.grayed = !ce.IsEnabled();
    }
  }
}

bool IsGrayed(const TMenu &menu, int id) {
  const unsigned state = menu.GetMenuState(id, MF_BYCOMMAND);
  // The not-found value contains the MF_GRAYED bit too, so it is ruled out first.
  return state != static_cast<unsigned>(-1) && (state & MF_GRAYED);
}
}  // namespace

int TPopupMenu::TrackPopupMenu(unsigned flags, const QPoint &screenPoint, TWindow *window) const {
  // A context menu shows its entries as the menus of the frame do: in the
  // state the window's enablers give them.
  TMenu shown(*this);
  if (window) ApplyEnablers(shown.Items(), *window);
  int chosen = Prompter().TrackPopupMenu(window ? window->GetHandle() : nullptr, shown, screenPoint);
  if (chosen && IsGrayed(shown, chosen)) chosen = 0;  // a greyed entry cannot be chosen
  // With TPM_RETURNCMD the caller gets the id and must act on it, since nothing is routed.
  // Otherwise the command goes to the window and the result is just 1 or 0 for chosen or not.
  if (flags & TPM_RETURNCMD) return chosen;
  if (chosen && window) window->RouteCommand(chosen);
  return chosen != 0;
}

TMenuDescr::TMenuDescr(TMenu menu, int file, int edit, int container, int object, int window, int help)
    : TMenu(std::move(menu)), counts_{file, edit, container, object, window, help} {
  // A negative count would become a huge number when GroupItems converts it to size_t.
  for (int &c : counts_) c = std::max(0, c);
}

TMenuDescr TMenuDescr::Load(const TModule &module, TResId id, int file, int edit, int container, int object,
                            int window, int help) {
  return TMenuDescr(TMenu::Load(module, id), file, edit, container, object, window, help);
}

// Groups lie one after another in the top list, so a group starts at the sum of the counts before
// it. With counts 2, 3, 1 the third group starts at index 5. Counts reaching past the end yield
// fewer entries, or none.
std::vector<TMenuItem> TMenuDescr::GroupItems(Group group) const {
  std::size_t start = 0;
  for (int g = 0; g < group; ++g) start += static_cast<std::size_t>(counts_[g]);
  std::vector<TMenuItem> out;
  for (std::size_t i = start; i < start + static_cast<std::size_t>(counts_[group]) && i < items_.size(); ++i)
    out.push_back(items_[i]);
  return out;
}

TMenuDescr TMenuDescr::Merge(const TMenuDescr &other) const {
  TMenuDescr merged;
  for (int g = 0; g < NumGroups; ++g) {
    const Group group = static_cast<Group>(g);
    // Groups are replaced whole, not mixed: with counts 2, 1 here and 0, 3 in other, the result
    // has this menu's two entries and then other's three.
    const TMenuDescr &from = other.counts_[g] > 0 ? other : *this;
    std::vector<TMenuItem> items = from.GroupItems(group);
    // Records the entries really copied rather than the declared count, so that later groups in
    // the merged menu start where the sums say.
    merged.counts_[g] = static_cast<int>(items.size());
    for (auto &item : items) merged.items_.push_back(std::move(item));
  }
  return merged;
}

TAccelTable TAccelTable::Parse(const std::string &text, const std::string &source) {
  TAccelTable table;
  bastra_ui_detail::ForEachItemLine(text, source, [&](Line &line) {
    const std::string keys = line.Word();
    Entry e;
    // The portable format keeps key names independent of the user's language.
    e.keys = QKeySequence::fromString(QString::fromStdString(keys), QKeySequence::PortableText);
    // The emptiness and count tests must precede the index into the sequence. A shortcut of
    // several strokes in a row is refused.
    if (e.keys.isEmpty() || e.keys.count() != 1 || e.keys[0].key() == Qt::Key_unknown)
      line.Fail("'" + keys + "' is not a key combination");
    e.id = line.Number();
    if (e.id <= 0) line.Fail("an accelerator's id must be positive");
    if (!line.AtEnd()) line.Fail("unexpected text after the id");
    // Find returns 0 for a free combination, which works because ids are checked to be positive
    // above.
    if (table.Find(e.keys)) line.Fail("'" + keys + "' is given twice");
    table.entries_.push_back(std::move(e));
  });
  return table;
}

TAccelTable TAccelTable::Load(const TModule &module, TResId id) {
  const std::string path = "accelerators/" + id.Stem() + ".acc";
  auto text = module.LoadResource(path);
  if (!text) throw TXOwl("The accelerator table " + Where(module, path) + " is missing");
  return Parse(*text, Where(module, path));
}

int TAccelTable::Find(const QKeySequence &keys) const {
  for (const Entry &e : entries_)
    if (e.keys == keys) return e.id;
  return 0;
}

// The widget owns the shortcuts, so they go with it. The window is held as a bare pointer and must
// outlive them; the id is copied, so the table need not.
void TAccelTable::Install(QWidget *widget, TWindow *window) const {
  for (const Entry &e : entries_) {
    auto *shortcut = new QShortcut(e.keys, widget);
    shortcut->setContext(Qt::WindowShortcut);
    const int id = e.id;
    QObject::connect(shortcut, &QShortcut::activated, widget, [window, id] {
      if (window) window->RouteCommand(id);
    });
  }
}
