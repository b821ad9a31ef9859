/*
 * Turns named resources of a module into Qt objects: pictures, cursors, dialog templates and their
 * fonts. The loaders build a path from the resource id, read it through the module and throw TXOwl
 * with module and path when it is missing or damaged. Dialog templates are text, parsed line by
 * line with the Line tokenizer into a frame, a font, styles and controls. Their measures stay in
 * dialog units until TDialogUnits converts them to pixels for a given font.
 */
#include "resource.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <sstream>
#include <unordered_set>

#include "restext.h"
#include "uiconst.h"

using bastra_ui_detail::Line;

namespace {

std::string Where(const TModule &module, const std::string &path) {
  return module.GetName() + ":" + path;
}

// Pictures of the libraries are icons, buttons and small drawings; a
// picture of more pixels than this is damage, refused before any pixel is
// decoded or any image allocated (a 60000 x 60000 picture would need 14 GB).
constexpr qint64 kMaxPicturePixels = 4096LL * 4096;

// The product is formed in 64 bits, as 60000 x 60000 would overflow an int. 4096 x 4096 just
// passes, 4096 x 4097 is refused.
void CheckPictureSize(const QSize &size, const std::string &where) {
  if (!size.isValid() || size.isEmpty()) throw TXOwl("The picture " + where + " has no size");
  if (static_cast<qint64>(size.width()) * size.height() > kMaxPicturePixels)
    throw TXOwl("The picture " + where + " is too large (" + std::to_string(size.width()) + " x " +
                std::to_string(size.height()) + " pixels)");
}

// Looks for a PNG, then for an SVG. Nothing is returned only when neither exists; a damaged PNG
// throws and does not fall back to the SVG.
std::optional<QPixmap> PixmapFrom(const TModule &module, const std::string &stem) {
  if (auto png = module.LoadResource(stem + ".png")) {
    const std::string where = Where(module, stem + ".png");
    QByteArray data(png->data(), static_cast<qsizetype>(png->size()));
    // The buffer reads from data without copying it, so data has to outlive the reader.
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "PNG");
    if (!reader.canRead()) throw TXOwl("The picture " + where + " cannot be read");
    // Must come before read(), which allocates and decodes the pixels.
    CheckPictureSize(reader.size(), where);
    QImage image;
    if (!reader.read(&image) || image.isNull()) throw TXOwl("The picture " + where + " cannot be read");
    return QPixmap::fromImage(image);
  }
  if (auto svg = module.LoadResource(stem + ".svg")) {
    const std::string where = Where(module, stem + ".svg");
    QSvgRenderer r(QByteArray(svg->data(), static_cast<qsizetype>(svg->size())));
    if (!r.isValid()) throw TXOwl("The picture " + where + " cannot be read");
    const QSize size = r.defaultSize();
    CheckPictureSize(size, where);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    r.render(&painter);
    // The painter has to let go of the image before it is converted.
    painter.end();
    return QPixmap::fromImage(image);
  }
  return std::nullopt;
}

// Multiplies in 64 bits and rounds to nearest, halves away from zero: 7 * 6 / 4 is 10.5 and gives
// (42 + 2) / 4 = 11, while -7 gives -11. The divisor must be positive.
int MulDiv(int a, int b, int c) {
  long long p = static_cast<long long>(a) * b;
  long long half = c / 2;
  return static_cast<int>(p >= 0 ? (p + half) / c : (p - half) / c);
}

}  // namespace

QPixmap LoadBitmapResource(const TModule &module, TResId id) {
  std::string stem = "bitmaps/" + id.Stem();
  if (auto p = PixmapFrom(module, stem)) return *p;
  throw TXOwl("The picture " + Where(module, stem) + " is missing");
}

QCursor LoadCursorResource(const TModule &module, TResId id) {
  std::string stem = "cursors/" + id.Stem();
  auto p = PixmapFrom(module, stem);
  if (!p) throw TXOwl("The cursor " + Where(module, stem) + " is missing");
  // Without a .hot resource the hot spot is the top left corner. A given one must lie within the
  // picture, so x may be at most width - 1.
  int x = 0, y = 0;
  if (auto hot = module.LoadResource(stem + ".hot")) {
    std::istringstream in(*hot);
    if (!(in >> x >> y) || x < 0 || y < 0 || x >= p->width() || y >= p->height())
      throw TXOwl("The hot spot " + Where(module, stem + ".hot") + " is not valid");
  }
  return QCursor(*p, x, y);
}

// Names match exactly, including case; an unknown one gives nullopt, which the parser reports with
// its line.
std::optional<std::uint32_t> StyleValue(const std::string &name) {
  static const std::map<std::string, std::uint32_t> names = {
      {"WS_POPUP", WS_POPUP}, {"WS_CHILD", WS_CHILD}, {"WS_VISIBLE", WS_VISIBLE},
      {"WS_DISABLED", WS_DISABLED}, {"WS_BORDER", WS_BORDER}, {"WS_VSCROLL", WS_VSCROLL},
      {"WS_HSCROLL", WS_HSCROLL}, {"WS_GROUP", WS_GROUP}, {"WS_TABSTOP", WS_TABSTOP},
      {"BS_PUSHBUTTON", BS_PUSHBUTTON}, {"BS_DEFPUSHBUTTON", BS_DEFPUSHBUTTON},
      {"BS_CHECKBOX", BS_CHECKBOX}, {"BS_AUTOCHECKBOX", BS_AUTOCHECKBOX},
      {"BS_RADIOBUTTON", BS_RADIOBUTTON}, {"BS_3STATE", BS_3STATE}, {"BS_AUTO3STATE", BS_AUTO3STATE},
      {"BS_GROUPBOX", BS_GROUPBOX}, {"BS_AUTORADIOBUTTON", BS_AUTORADIOBUTTON},
      {"BS_OWNERDRAW", BS_OWNERDRAW}, {"SS_LEFT", SS_LEFT}, {"SS_CENTER", SS_CENTER},
      {"SS_RIGHT", SS_RIGHT}, {"ES_CENTER", ES_CENTER}, {"ES_RIGHT", ES_RIGHT},
      {"ES_MULTILINE", ES_MULTILINE}, {"ES_PASSWORD", ES_PASSWORD}, {"ES_AUTOHSCROLL", ES_AUTOHSCROLL},
      {"ES_READONLY", ES_READONLY}, {"LBS_NOTIFY", LBS_NOTIFY}, {"LBS_SORT", LBS_SORT},
      {"LBS_MULTIPLESEL", LBS_MULTIPLESEL}, {"LBS_OWNERDRAWFIXED", LBS_OWNERDRAWFIXED},
      {"LBS_HASSTRINGS", LBS_HASSTRINGS}, {"LBS_NOINTEGRALHEIGHT", LBS_NOINTEGRALHEIGHT},
      {"CBS_SIMPLE", CBS_SIMPLE}, {"CBS_DROPDOWN", CBS_DROPDOWN}, {"CBS_DROPDOWNLIST", CBS_DROPDOWNLIST},
      {"CBS_OWNERDRAWFIXED", CBS_OWNERDRAWFIXED}, {"CBS_SORT", CBS_SORT},
      {"CBS_HASSTRINGS", CBS_HASSTRINGS}};
  auto it = names.find(name);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

// Returns the first match, or null. Parse keeps ids unique except -1 and 0xFFFF, so for those two
// later controls cannot be reached this way.
const TControlTemplate *TDialogTemplate::Find(int id) const {
  for (const auto &c : controls)
    if (c.id == id) return &c;
  return nullptr;
}

TDialogTemplate TDialogTemplate::Parse(const std::string &text, const std::string &source) {
  TDialogTemplate t;
  t.source = source;
  bool haveFrame = false;
  // The ids given so far: each control's check is a lookup, not a walk of
  // the controls before it.
  std::unordered_set<int> ids;
  // Takes the rest of the line, adding each word's bits to those already set. Word() also ends at
  // '|', so "WS_BORDER|WS_GROUP" and "WS_BORDER WS_GROUP" mean the same.
  auto styles = [](Line &line, std::uint32_t &style) {
    while (!line.AtEnd()) {
      std::string w = line.Word();
      auto v = StyleValue(w);
      if (!v) line.Fail("unknown style " + w);
      style |= *v;
    }
  };
  bastra_ui_detail::ForEachItemLine(text, source, [&](Line &line) {
    std::string key = line.Word();
    if (!haveFrame && key != "DIALOG") line.Fail("the template must begin with DIALOG");
    if (key == "DIALOG") {
      if (haveFrame) line.Fail("DIALOG given twice");
      // Separate declarators are evaluated from left to right. Passing the four calls straight to
      // QRect would leave the order of reading unspecified.
      int x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
      if (w <= 0 || h <= 0) line.Fail("the frame has no size");
      t.frame = QRect(x, y, w, h);
      haveFrame = true;
    } else if (key == "CAPTION") {
      t.caption = line.Text();
    } else if (key == "FONT") {
      t.fontPoints = line.Number();
      if (t.fontPoints <= 0) line.Fail("the font has no size");
      t.fontFace = line.Text();
    } else if (key == "STYLE") {
      styles(line, t.style);
      // No check for trailing text is needed here or after CONTROL: styles() has read to the end
      // of the line.
      return;
    } else if (key == "CONTROL") {
      TControlTemplate c;
      c.id = line.Number();
      c.className = line.Word();
      if (c.className != "STATIC" && c.className != "BUTTON" && c.className != "EDIT" &&
          c.className != "LISTBOX" && c.className != "COMBOBOX")
        line.Fail("unknown control class " + c.className);
      c.text = line.Text();
      int x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
      // Unlike the frame, a control may have a width or height of zero.
      if (w < 0 || h < 0) line.Fail("a control has a negative size");
      c.rect = QRect(x, y, w, h);
      // The template lists only further styles; a control starts as a visible child, and no word
      // can take these bits away.
      c.style = WS_CHILD | WS_VISIBLE;
      styles(line, c.style);
      // Id 0xFFFF (-1) is the id of every static that nobody addresses.
      if (c.id != -1 && c.id != 0xFFFF && !ids.insert(c.id).second)
        line.Fail("control " + std::to_string(c.id) + " is given twice");
      t.controls.push_back(std::move(c));
      return;
    } else {
      line.Fail("unknown item " + key);
    }
    if (!line.AtEnd()) line.Fail("unexpected text after " + key);
  });
  // Reached when the text holds nothing but blank lines and comments, since any other first item
  // has already failed.
  if (!haveFrame) throw TXOwl(source + ": the dialog template is empty");
  return t;
}

TDialogTemplate TDialogTemplate::Load(const TModule &module, TResId id) {
  std::string path = "dialogs/" + id.Stem() + ".dlg";
  auto text = module.LoadResource(path);
  if (!text) throw TXOwl("The dialog " + Where(module, path) + " is missing");
  return Parse(*text, Where(module, path));
}

// The horizontal base is the average width of the 52 letters, rounded: a total of 390 gives 390 /
// 26 = 15, then (15 + 1) / 2 = 8. Both bases are at least 1, so a font without measures does not
// shrink everything to nothing.
TDialogUnits TDialogUnits::ForFont(const QFont &font) {
  QFontMetrics fm(font);
  TDialogUnits u;
  int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  u.baseX = std::max(1, (w / 26 + 1) / 2);
  u.baseY = std::max(1, fm.height());
  return u;
}

// A dialog unit is a quarter of the base width across and an eighth of the base height down: with
// baseX 7, 50 units are 350 / 4, rounded to 88 pixels.
int TDialogUnits::X(int du) const { return MulDiv(du, baseX, 4); }
int TDialogUnits::Y(int du) const { return MulDiv(du, baseY, 8); }

// Position and size are rounded separately, so edges can differ by a pixel: with baseX 7, x 2 and
// width 2 end at 4 + 4 = 8, while X(4) is 7.
QRect TDialogUnits::ToPixels(const QRect &r) const {
  return QRect(X(r.x()), Y(r.y()), X(r.width()), Y(r.height()));
}

QFont TemplateFont(const TDialogTemplate &t) {
  QFont f(QString::fromStdString(t.fontFace));
  f.setPointSize(t.fontPoints);
  return f;
}
