// Menus and accelerator tables of a module, as the windows use them.
//
// A menu resource is the text file "menus/<id>.menu" of a deliverable's
// resources, one item a line; blank lines and lines starting with '#' are
// skipped; texts are in double quotes with \" \\ \t and \n as escapes, and a
// tab in an entry's text separates it from its shortcut text:
//
//   POPUP "<text>" [GRAYED]             opens a submenu, up to its END
//   MENUITEM "<text>" <id> [GRAYED] [CHECKED]
//   MENUITEM SEPARATOR
//   END
//
// The items at the outer level are the menu's entries: the popups of a menu
// bar, or the popups of which a context menu takes the first.
//
// An accelerator table is "accelerators/<id>.acc": lines "<keys> <id>",
// where <keys> is a key combination in Qt's portable form ("Ctrl+S",
// "Shift+Ins", "F2", "Ctrl+Del").
//
// A TMenu is a value: a list of entries that the program reads and changes
// (appends the prototypes of a family, removes an item, relabels one)
// before it is shown. Showing builds Qt menus from it whose actions carry
// the entries' command ids, routed by TWindow::BindMenu. A submenu's own
// action carries, as its popup id, the id one below its first entry's, so
// that an enabler of that id greys or enables the whole flyout.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <QKeySequence>
#include <QPoint>

#include "resource.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TWindow;

// Flags of the menu operations, with the class library's values.
enum : unsigned {
  MF_BYCOMMAND = 0x0000,
  MF_BYPOSITION = 0x0400,
  MF_STRING = 0x0000,
  MF_ENABLED = 0x0000,
  MF_GRAYED = 0x0001,
  MF_DISABLED = 0x0002,
  MF_UNCHECKED = 0x0000,
  MF_CHECKED = 0x0008,
  MF_POPUP = 0x0010,
  MF_SEPARATOR = 0x0800,
};

// Flags of TrackPopupMenu.
enum : unsigned {
  TPM_LEFTALIGN = 0x0000,
  TPM_LEFTBUTTON = 0x0000,
  TPM_RIGHTBUTTON = 0x0002,
  TPM_RETURNCMD = 0x0100,
};

struct TMenuItem;

class TMenu {
 public:
  TMenu();
  explicit TMenu(std::vector<TMenuItem> items);
  TMenu(const TMenu &);
  TMenu(TMenu &&) noexcept;
  TMenu &operator=(const TMenu &);
  TMenu &operator=(TMenu &&) noexcept;
  virtual ~TMenu();

  // Parses a menu resource's text; throws TXOwl naming the source and line
  // of anything malformed (an unclosed popup, an END too many, an unknown
  // item, an entry outside every popup is allowed).
  static TMenu Parse(const std::string &text, const std::string &source);
  // Loads "menus/<id>.menu" of the module; throws TXOwl when missing.
  static TMenu Load(const TModule &module, TResId id);

  const std::vector<TMenuItem> &Items() const;
  std::vector<TMenuItem> &Items();

  int GetMenuItemCount() const;
  // The command id of the entry at pos: 0 for a separator, -1 for a popup
  // or a position outside the menu.
  int GetMenuItemID(int pos) const;
  // The submenu at pos, or null when that entry opens none.
  TMenu *GetSubMenu(int pos);
  const TMenu *GetSubMenu(int pos) const;
  // The entry's text (by command id, searched in submenus too, or by
  // position); empty when there is none.
  std::string GetMenuString(int idOrPos, unsigned flags) const;
  // The entry's state (MF_GRAYED, MF_CHECKED, MF_POPUP, MF_SEPARATOR), or
  // -1 (as unsigned) when there is none.
  unsigned GetMenuState(int idOrPos, unsigned flags) const;

  // Appends a command (MF_STRING) or a separator (MF_SEPARATOR).
  void AppendMenu(unsigned flags, int id = 0, const std::string &text = std::string());
  // Appends a submenu.
  void AppendMenu(const std::string &text, TMenu popup);
  // Inserts before the entry named by idOrPos (by command or by position);
  // at the end when there is none. False when by command and not found.
  bool InsertMenu(int idOrPos, unsigned flags, int id, const std::string &text);
  // Removes the entry (a submenu with its entries); false when none.
  bool DeleteMenu(int idOrPos, unsigned flags);
  bool RemoveMenu(int idOrPos, unsigned flags) { return DeleteMenu(idOrPos, flags); }
  // Replaces an entry's text; false when none.
  bool ModifyMenu(int idOrPos, unsigned flags, const std::string &text);
  // Answer the previous state (MF_GRAYED / MF_CHECKED), or -1 when none.
  int EnableMenuItem(int idOrPos, unsigned flags);
  int CheckMenuItem(int idOrPos, unsigned flags);

  // The id an enabler of a submenu answers to: one below its first
  // command's; 0 for an empty submenu or one that starts with another.
  static int PopupCommandId(const TMenuItem &popup);
  // The popup id a Qt submenu's action carries; 0 for any other action.
  static int PopupCommand(const QAction *action);

  // Fills a Qt menu with the entries (submenus included) and binds each to
  // window's command routing (TWindow::BindMenu); a null window leaves the
  // actions unbound.
  void Fill(QMenu *menu, TWindow *window) const;
  // Fills a menu bar with the popups (commands at the outer level become
  // items of the bar).
  void Fill(QMenuBar *bar, TWindow *window) const;

 protected:
  // The entry named by command id (searched depth first) or position, with
  // the list that holds it and its index there.
  TMenuItem *Find(int idOrPos, unsigned flags, std::vector<TMenuItem> **list = nullptr,
                  std::size_t *index = nullptr);
  const TMenuItem *Find(int idOrPos, unsigned flags) const;

  std::vector<TMenuItem> items_;
};

// One entry of a menu: a command, a separator or a submenu.
struct TMenuItem {
  enum Kind { Command, Separator, Popup };
  Kind kind = Command;
  std::string text;    // with '&' marks and a tab before the shortcut text
  int id = 0;          // the command id; 0 for a separator or a popup
  bool grayed = false;
  bool checked = false;
  TMenu popup;         // a popup's entries
};

// A context menu: shown at a point, it answers the chosen command.
class TPopupMenu : public TMenu {
 public:
  TPopupMenu() = default;
  explicit TPopupMenu(TMenu menu) : TMenu(std::move(menu)) {}
  // The first popup of a menu resource, as context menus take it; throws
  // TXOwl when the resource is missing or has no popup first.
  static TPopupMenu LoadFirst(const TModule &module, TResId id);

  // Shows the menu at a point on the screen, owned by window. With
  // TPM_RETURNCMD it answers the chosen command id (0: dismissed) and
  // routes nothing; otherwise it routes the chosen command from window and
  // answers whether one was chosen. Runs through the prompter in use, so
  // that tests choose an entry without a display.
  int TrackPopupMenu(unsigned flags, const QPoint &screenPoint, TWindow *window) const;
};

// A menu bar made of groups, as the class library merges a child window's
// menu into its frame's: the popups of six groups in order (File, Edit,
// Container, Object, Window, Help), each group a count of popups.
class TMenuDescr : public TMenu {
 public:
  enum Group { FileGroup, EditGroup, ContainerGroup, ObjectGroup, WindowGroup, HelpGroup, NumGroups };

  TMenuDescr() = default;
  // The menu's outer popups, counted into the groups in order; popups left
  // over after the six counts belong to no group and are dropped on merging.
  TMenuDescr(TMenu menu, int file, int edit, int container, int object, int window, int help);
  static TMenuDescr Load(const TModule &module, TResId id, int file, int edit, int container,
                         int object, int window, int help);

  int GetGroupCount(Group group) const { return counts_[group]; }
  // The popups of one group.
  std::vector<TMenuItem> GroupItems(Group group) const;
  // This descriptor with, for each group that other has popups in, other's
  // popups in place of this one's.
  TMenuDescr Merge(const TMenuDescr &other) const;

 private:
  std::array<int, NumGroups> counts_{};
};

// An accelerator table: key combinations and their commands.
class TAccelTable {
 public:
  struct Entry {
    QKeySequence keys;
    int id = 0;
  };
  static TAccelTable Parse(const std::string &text, const std::string &source);
  // Loads "accelerators/<id>.acc" of the module; throws TXOwl when missing.
  static TAccelTable Load(const TModule &module, TResId id);

  const std::vector<Entry> &Entries() const { return entries_; }
  // The command of a key combination; 0 for none.
  int Find(const QKeySequence &keys) const;
  // Makes one shortcut a combination on widget (active in its window and
  // its children) that routes the command from window.
  void Install(QWidget *widget, TWindow *window) const;

 private:
  std::vector<Entry> entries_;
};
