// The stockyard's properties pane and the objects pane's builder.
#include <sstream>

#include <QApplication>
#include <QFontMetrics>
#include <QListWidget>

#include "dc.h"
#include "gdi_impl.h"
#include "qvndoc.h"
#include "stockyard.h"
#include "uiconst.h"

namespace {

// The markup of printed lines: '^' sets the next character in the small font, '~' switches to the
// Symbol font, and '#' switches back from it. The markers themselves are not drawn.
bool IsMarker(char c) { return c == '^' || c == '~' || c == '#'; }

// The bytes of the UTF-8 character that starts at text[i].
std::size_t CharLength(const std::string &text, std::size_t i) {
  auto c = static_cast<unsigned char>(text[i]);
  // The leading bits of the first byte give the length: 0xC3 >> 5 is 6, hence 2 bytes. A byte that
  // cannot start a character counts as 1, so a caller stepping through the text always moves on.
  std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  // A character cut off at the end of the text yields only the bytes that are there.
  return std::min(n, text.size() - i);
}

// Cuts a line to at most max bytes, never inside a UTF-8 character.
std::string CutLine(const std::string &line, std::size_t max) {
  if (line.size() <= max) return line;
  // The byte at end is the first one dropped. If it continues a character, end moves back to that
  // character's first byte: with max 5 and a two-byte character at bytes 4 and 5, the cut falls at
  // 4 and the whole character goes.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  return line.substr(0, end);
}

}  // namespace

// ---- the builder

void Stockyard::ObjectsPane::Builder::operator()(const EngineeringObject *object) {
  // With no type selected, no object is added.
  const Factory *family = pane_->GetOwner()->GetSelType();
  if (family && family->Contains(object)) pane_->AddObject(const_cast<EngineeringObject *>(object));
}

// ---- the properties pane

Stockyard::PropertiesPane::PropertiesPane(Stockyard *owner, int id, int x, int y, int w, int h, unsigned menu,
                                          TModule *module)
    : ListPane(owner, id, x, y, w, h, menu, module), owner_(owner) {
  Attr.Style &= ~WS_TABSTOP;
  // All lines share one height, which FitItemHeight sets from the list's font.
  Attr.Style |= LBS_OWNERDRAWFIXED;
}

Stockyard::PropertiesPane::~PropertiesPane() = default;

std::vector<std::string> Stockyard::PropertiesPane::PrintedLines(const std::string &printed) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (;;) {
    // A line counts once its line feed is found: "a\n\nb\n" gives "a", an empty line and "b".
    std::size_t end = printed.find('\n', start);
    if (end == std::string::npos) break;
    // A longer line keeps its first MaxLine characters; the lines after
    // it are read on.
    lines.push_back(CutLine(printed.substr(start, end - start), MaxLine));
    start = end + 1;
  }
  return lines;
}

// The pane is cleared first, so it stays empty when no object is selected.
void Stockyard::PropertiesPane::Refill() {
  ClearList();
  const EngineeringObject *object = owner_->GetSelObject();
  if (!object) return;
  const QVNDocument &doc = owner_->GetDocument();
  OutputParams params(doc.OrdnanceDatum(), doc.UsesSIUnits());
  std::ostringstream out;
  object->Print(out, params);
  QListWidget *list = List();
  // Painting is held back while the lines go in, so the list is not redrawn for each one.
  if (list) list->setUpdatesEnabled(false);
  for (const std::string &line : PrintedLines(out.str())) AddString(line.c_str());
  if (list) list->setUpdatesEnabled(true);
}

// One LOGFONT is changed step by step, so the order matters: Symbol at full height, then two
// thirds of the height (-12 becomes -8) for the small Symbol, then Arial at that same small
// height. Weight and slant carry over from the window's font.
Stockyard::PropertiesPane::Fonts Stockyard::PropertiesPane::MakeFonts(const LOGFONT &windowFont) {
  Fonts f;
  LOGFONT lf = windowFont;
  lf.lfFaceName = "Symbol";
  f.symbol = std::make_unique<TFont>(lf);
  lf.lfHeight = lf.lfHeight * 2 / 3;
  f.smallSymbol = std::make_unique<TFont>(lf);
  lf.lfFaceName = "Arial";
  f.small = std::make_unique<TFont>(lf);
  return f;
}

// Returns the x position after the last piece. For "m^2 ~r#x" the pieces are "m" in the DC's own
// font, "2" in small Arial, a blank in the own font, "r" in Symbol and "x" in the own font again.
int Stockyard::PropertiesPane::DrawMarkedUp(TDC &dc, int x, int top, const std::string &text, const Fonts &fonts) {
  // Each piece in its font; the DC's own font is put back after each.
  const TFont own(dc.GetFont());
  bool superscript = false;
  bool symbol = false;
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Markers at the very front apply before any text.
  auto takeMarkers = [&] {
    // Adjoining markers add up: after "^~" the next character is drawn in the small Symbol font.
    while (i < n && IsMarker(text[i])) {
      if (text[i] == '^') superscript = true;
      else if (text[i] == '~') symbol = true;
      else symbol = false;
      ++i;
    }
  };
  takeMarkers();
  while (i < n) {
    std::size_t len;
    if (superscript) {
      // Takes a whole UTF-8 character, as a single byte of a longer one could not be drawn.
      len = CharLength(text, i);
    } else {
      std::size_t next = i;
      while (next < n && !IsMarker(text[next])) ++next;
      len = next - i;
    }
    std::string piece = text.substr(i, len);
    const TFont *font = symbol && superscript ? fonts.smallSymbol.get()
                        : symbol              ? fonts.symbol.get()
                        : superscript         ? fonts.small.get()
                                              : nullptr;
    if (font) dc.SelectObject(*font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(x, top, piece);
    // Measured while the piece's font is still selected; with the DC's own font the next piece
    // would start at the wrong place.
    x += dc.GetTextExtent(piece).cx;
    if (font) dc.SelectObject(own);
    i += len;
    // '^' holds for one character only, whereas the Symbol font stays on until '#'.
    superscript = false;
    takeMarkers();
  }
  return x;
}

void Stockyard::PropertiesPane::DrawEntry(TDrawItem &item) {
  TDC &dc = *item.dc;
  QListWidget *list = List();
  QPalette pal = list ? list->palette() : QApplication::palette();
  bool selected = item.itemState & ODS_SELECTED;
  // The whole line is filled first because DrawMarkedUp draws its text with a transparent
  // background.
  dc.FillRect(item.rcItem, TBrush(FromQColor(pal.color(selected ? QPalette::Highlight : QPalette::Base))));
  dc.SetTextColor(FromQColor(pal.color(selected ? QPalette::HighlightedText : QPalette::Text)));
  if (OwnListBoxData *d = GetData(item.itemID)) DrawMarkedUp(dc, item.rcItem.left, item.rcItem.top, d->text, fonts_);
  if (item.itemState & ODS_FOCUS) dc.DrawFocusRect(item.rcItem);
  dc.RestoreObjects();
}

void Stockyard::PropertiesPane::FitItemHeight() {
  QListWidget *list = List();
  if (!list) return;
  SetItemHeight(ItemHeightFor(QFontMetrics(list->font()).height()));
}

void Stockyard::PropertiesPane::CreateFonts() {
  QListWidget *list = List();
  if (!list) return;
  QFont f = list->font();
  LOGFONT lf;
  lf.lfFaceName = f.family().toStdString();
  // QFontInfo gives the size in pixels even for a font set in points, where QFont::pixelSize()
  // would give -1. The minus sign again marks a character height.
  lf.lfHeight = -QFontInfo(f).pixelSize();
  lf.lfWeight = f.weight() >= QFont::Bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = f.italic() ? 1 : 0;
  fonts_ = MakeFonts(lf);
}

void Stockyard::PropertiesPane::SetupWindow() {
  ListPane::SetupWindow();
  // Both steps read the list's font, so they must follow the base set-up, which sets it.
  FitItemHeight();
  CreateFonts();
}

void Stockyard::PropertiesPane::EvSetFont() {
  ListPane::EvSetFont();
  // A new font changes the line height and makes the derived Symbol and small fonts out of date,
  // so both are worked out again.
  FitItemHeight();
  CreateFonts();
}

void Stockyard::PropertiesPane::CleanupWindow() {
  ListPane::CleanupWindow();
  // Assigning an empty set frees the fonts; CreateFonts makes them anew at the next set-up.
  fonts_ = Fonts();
}
