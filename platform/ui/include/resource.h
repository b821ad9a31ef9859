// Resources of a module as the windows use them: resource ids, bitmaps,
// cursors and dialog templates.
//
// Dialog templates are text files "dialogs/<id>.dlg" of a deliverable's
// resources, one item a line; blank lines and lines starting with '#' are
// skipped; texts are in double quotes with \" \\, \t and \n as escapes:
//
//   DIALOG <x> <y> <cx> <cy>            frame in dialog units (first item)
//   CAPTION "<text>"
//   FONT <points> "<face>"
//   STYLE <name> …                      optional window style names
//   CONTROL <id> <class> "<text>" <x> <y> <cx> <cy> [<style name> …]
//
// <class> is one of STATIC, BUTTON, EDIT, LISTBOX, COMBOBOX; style names are
// those of uiconst.h (WS_TABSTOP, BS_DEFPUSHBUTTON, LBS_OWNERDRAWFIXED …);
// every control is a visible child. A dialog unit is a quarter of the
// dialog font's average character width across and an eighth of its height
// down.
//
// Bitmaps are "bitmaps/<id>.png" or "bitmaps/<id>.svg" (an SVG is drawn at
// the size it declares); cursors are "cursors/<id>.png" or ".svg" with the
// hot spot in "cursors/<id>.hot" ("<x> <y>", (0, 0) when absent).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QRect>

#include "module.h"

// A resource id: a number or a name.
class TResId {
 public:
  TResId(int id) : num_(id) {}
  TResId(unsigned id) : num_(static_cast<int>(id)) {}
  TResId(const char *name) : name_(name ? name : "") {}
  TResId(std::string name) : name_(std::move(name)) {}
  bool IsNumber() const { return name_.empty(); }
  int Number() const { return num_; }
  // The file-name stem of the resource: the number or the name.
  std::string Stem() const { return IsNumber() ? std::to_string(num_) : name_; }

 private:
  int num_ = 0;
  std::string name_;
};

// Loads a bitmap (a PNG or SVG picture); throws TXOwl naming the module and
// id when it is missing or cannot be read, and when it has more than
// 4096 x 4096 pixels, which is found before anything is decoded.
QPixmap LoadBitmapResource(const TModule &module, TResId id);
// Loads a cursor with its hot spot; throws TXOwl when missing.
QCursor LoadCursorResource(const TModule &module, TResId id);

struct TControlTemplate {
  int id = 0;
  std::string className;  // STATIC, BUTTON, EDIT, LISTBOX, COMBOBOX
  std::string text;
  QRect rect;             // dialog units
  std::uint32_t style = 0;
};

struct TDialogTemplate {
  std::string source;     // where it came from, for messages
  QRect frame;            // dialog units
  std::string caption;
  std::string fontFace = "MS Sans Serif";
  int fontPoints = 8;
  std::uint32_t style = 0;
  std::vector<TControlTemplate> controls;

  const TControlTemplate *Find(int id) const;

  // Parses a template's text; throws TXOwl naming the source and line of
  // anything malformed.
  static TDialogTemplate Parse(const std::string &text, const std::string &source);
  // Loads "dialogs/<id>.dlg" from the module; throws TXOwl when missing.
  static TDialogTemplate Load(const TModule &module, TResId id);
};

// Dialog units of a font: base units across and down.
struct TDialogUnits {
  int baseX = 1;
  int baseY = 1;
  static TDialogUnits ForFont(const QFont &font);
  QRect ToPixels(const QRect &dialogUnits) const;
  int X(int du) const;
  int Y(int du) const;
};

// The font a template asks for.
QFont TemplateFont(const TDialogTemplate &t);

// Value of a style name (WS_…, BS_…, SS_…, ES_…, LBS_…, CBS_…); nothing
// for an unknown one.
std::optional<std::uint32_t> StyleValue(const std::string &name);
