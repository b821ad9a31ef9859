#include "unitbuddy.h"

#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QPalette>

#include <cstring>

#include "barrier.h"
#include "dc.h"
#include "uiconst.h"

namespace {
TColor FromQt(const QColor &c) { return TColor(c.red(), c.green(), c.blue()); }
}  // namespace

// The buddy as its helper sees it.
class UnitBuddy::Chooser : public UnitChooser {
 public:
  explicit Chooser(UnitBuddy *b) : b_(b) {}
  int AddString(const std::string &text) override { return b_->TComboBox::AddString(text.c_str()); }
  int FindExactString(const std::string &text, int indexStart) const override {
    return b_->TComboBox::FindExactString(text, indexStart);
  }
  int SetSelIndex(int index) override { return b_->TComboBox::SetSelIndex(index); }
  int GetSelString(std::string &text, int maxChars) const override {
    std::vector<char> buf(static_cast<std::size_t>(std::max(maxChars, 0)) + 1, 0);
    int n = b_->GetSelString(buf.data(), maxChars + 1);
    if (n < 0) return -1;
    text.assign(buf.data(), static_cast<std::size_t>(n));
    return n;
  }

 private:
  UnitBuddy *b_;
};

unsigned UnitBuddy::HereIAmEvent() {
  static const unsigned n = RegisterWindowMessage("UnitBuddy::HereIAmEvent");
  return n;
}

unsigned UnitBuddy::BuddyClickedEvent() {
  static const unsigned n = RegisterWindowMessage("UnitBuddy::BuddyClickedEvent");
  return n;
}

UnitBuddy::UnitBuddy(TWindow *parent, int resourceId, TControl *buddy, UnitUIHelper *helper, TModule *module)
    : TComboBox(parent, resourceId, module), buddy_(buddy), helper_(helper), chooser_(new Chooser(this)) {
  if (helper_) helper_->SetComboBox(chooser_.get());
}

UnitBuddy::UnitBuddy(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, TControl *buddy,
                     UnitUIHelper *helper, TModule *module)
    : TComboBox(parent, id, x, y, w, h, style | CBS_OWNERDRAWFIXED | 0x0400 | CBS_HASSTRINGS, 0, module),
      buddy_(buddy),
      helper_(helper),
      chooser_(new Chooser(this)) {
  if (helper_) helper_->SetComboBox(chooser_.get());
}

UnitBuddy::~UnitBuddy() {
  if (IsWindow()) Destroy(0);
  if (helper_) helper_->SetComboBox(nullptr);
}

QWidget *UnitBuddy::MakeControl(const TControlTemplate &t, QWidget *parentWidget) {
  QWidget *w = TComboBox::MakeControl(t, parentWidget);
  if (auto *c = qobject_cast<QComboBox *>(w))
    QObject::connect(c, &QComboBox::currentIndexChanged, c, [this, c](int) {
      if (!loading_) CallHandler(c, [this] { SelectionChanged(); });
    });
  return w;
}

void UnitBuddy::SetupWindow() {
  TComboBox::SetupWindow();
  if (buddy_) buddy_->SendMessage(HereIAmEvent(), 0, reinterpret_cast<std::intptr_t>(this));
  if ((GetStyle() & CBS_TYPEMASK) == 0)
    throw TXOwl(
        "Edit dialog and set UnitBuddy to have CBS_DROPDOWNLIST style, along with OWNERDRAW_FIXED and HASSTRINGS");
  QWidget *me = GetHandle();
  QWidget *partner = buddy_ ? buddy_->GetHandle() : nullptr;
  if (me && partner) {
    QRect pr = partner->geometry();
    if (partner->parentWidget() != me->parentWidget() && me->parentWidget())
      pr.moveTopLeft(me->parentWidget()->mapFromGlobal(partner->mapToGlobal(QPoint(0, 0))));
    me->setGeometry(pr.right() + 1, pr.top(), me->width(), pr.height());
    SetItemHeight(-1, partner->rect().height() - 2);
  }
  SetHeight();
  SetupFonts();
  loading_ = true;
  try {
    if (helper_) helper_->LoadComboBox();
  } catch (...) {
    loading_ = false;
    throw;
  }
  loading_ = false;
  if (buddy_) buddy_->SendMessage(BuddyClickedEvent(), 0, 0);
}

void UnitBuddy::CleanupWindow() {
  loading_ = true;
  ClearList();
  loading_ = false;
  TComboBox::CleanupWindow();
  superscript_.reset();
  symbol_.reset();
  symbolSuperscript_.reset();
}

namespace {
LOGFONT ControlFont(const QWidget *w) {
  QFont f = w ? w->font() : QApplication::font();
  LOGFONT lf;
  lf.lfFaceName = f.family().toStdString();
  lf.lfHeight = -QFontInfo(f).pixelSize();
  lf.lfWeight = f.bold() ? FW_BOLD : FW_NORMAL;
  return lf;
}
}  // namespace

void UnitBuddy::SetHeight() {
  TScreenDC dc;
  dc.SelectObject(TFont(ControlFont(GetHandle())));
  TEXTMETRIC tm;
  dc.GetTextMetrics(tm);
  SetItemHeight(0, tm.tmHeight * 3 / 2);
}

void UnitBuddy::SetupFonts() {
  LOGFONT lf = ControlFont(GetHandle());
  lf.lfFaceName = "Symbol";
  symbol_ = std::make_unique<TFont>(lf);
  lf.lfHeight = lf.lfHeight * 2 / 3;
  symbolSuperscript_ = std::make_unique<TFont>(lf);
  lf.lfFaceName = "Arial";
  superscript_ = std::make_unique<TFont>(lf);
}

void UnitBuddy::EvSetFont() {
  SetHeight();
  SetupFonts();
}

void UnitBuddy::SelectionChanged() {
  if (buddy_) buddy_->SendMessage(BuddyClickedEvent(), 0, 0);
}

int UnitBuddy::StripOutSpecialChars(char *buffer, int) const {
  return buffer ? static_cast<int>(std::strlen(buffer)) : 0;
}

int UnitBuddy::GetString(char *buffer, int index) const {
  int n = TComboBox::GetString(buffer, index);
  return n < 0 ? n : StripOutSpecialChars(buffer, 255);
}

int UnitBuddy::GetStringLen(int index) const {
  if (TComboBox::GetStringLen(index) < 0) return CB_ERR;
  std::vector<char> buf(std::max<std::size_t>(256, GetItemText(index).size() + 1), 0);
  return UnitBuddy::GetString(buf.data(), index);
}

int UnitBuddy::GetSelString(char *buffer, int maxChars) const {
  int n = TComboBox::GetSelString(buffer, maxChars);
  return n < 0 ? n : StripOutSpecialChars(buffer, maxChars);
}

int UnitBuddy::GetTextLen() const {
  char buf[256] = {};
  return GetSelString(buf, 255);
}

void UnitBuddy::ODAFocus(TDrawItem &item) {
  if (item.dc) item.dc->DrawFocusRect(item.rcItem);
}

std::string SymbolToUnicode(const std::string &text) {
  // The letters of the Symbol font in the order of the Latin alphabet.
  static const char *const lower[26] = {"α", "β", "χ", "δ", "ε", "φ", "γ", "η", "ι", "ϕ", "κ", "λ", "μ",
                                        "ν", "ο", "π", "θ", "ρ", "σ", "τ", "υ", "ϖ", "ω", "ξ", "ψ", "ζ"};
  static const char *const upper[26] = {"Α", "Β", "Χ", "Δ", "Ε", "Φ", "Γ", "Η", "Ι", "ϑ", "Κ", "Λ", "Μ",
                                        "Ν", "Ο", "Π", "Θ", "Ρ", "Σ", "Τ", "Υ", "ς", "Ω", "Ξ", "Ψ", "Ζ"};
  std::string out;
  for (char c : text) {
    if (c >= 'a' && c <= 'z') out += lower[c - 'a'];
    else if (c >= 'A' && c <= 'Z') out += upper[c - 'A'];
    else out += c;
  }
  return out;
}

std::string UnitsAsText(const std::string &symbol) {
  static const char *const raised[10] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string out;
  bool greek = false;
  for (std::size_t i = 0; i < symbol.size(); ++i) {
    const char c = symbol[i];
    if (c == '~') {
      greek = true;
    } else if (c == '#') {
      greek = false;
    } else if (c == '^' && i + 1 < symbol.size()) {
      const char r = symbol[++i];
      if (r >= '0' && r <= '9') out += raised[r - '0'];
      else if (r == '-') out += "⁻";
      else out += greek ? SymbolToUnicode(std::string(1, r)) : std::string(1, r);
    } else {
      out += greek ? SymbolToUnicode(std::string(1, c)) : std::string(1, c);
    }
  }
  return out;
}

void UnitBuddy::DrawEntry(TDrawItem &item) {
  if (!item.dc) return;
  TDC &dc = *item.dc;
  QPalette pal = GetHandle() ? GetHandle()->palette() : QApplication::palette();
  const bool selected = item.itemState & ODS_SELECTED;
  dc.FillRect(item.rcItem, TBrush(FromQt(pal.color(selected ? QPalette::Highlight : QPalette::Base))));
  dc.SetTextColor(FromQt(pal.color(selected ? QPalette::HighlightedText : QPalette::Text)));
  if (item.itemID >= 0) {
    char buf[512] = {};
    std::string s = GetItemText(item.itemID).substr(0, 511);
    std::memcpy(buf, s.data(), s.size());
    std::string rest = buf;
    int oldMode = dc.SetBkMode(TRANSPARENT);
    // The font the entry starts in (the control's own), put back after
    // each piece in another font.
    const TFont own(dc.GetFont());
    bool superscript = false, symbol = false;
    int x = item.rcItem.left, y = item.rcItem.top;
    auto eatMarkers = [&] {
      while (!rest.empty() && (rest[0] == '^' || rest[0] == '~' || rest[0] == '#')) {
        if (rest[0] == '^') superscript = true;
        else if (rest[0] == '~') symbol = true;
        else symbol = false;
        rest.erase(0, 1);
      }
    };
    eatMarkers();
    while (!rest.empty()) {
      std::size_t n = superscript ? 1 : std::min(rest.find_first_of("^~#"), rest.size());
      std::string piece = rest.substr(0, n);
      rest.erase(0, n);
      const TFont *font = symbol && superscript ? symbolSuperscript_.get()
                          : symbol             ? symbol_.get()
                          : superscript        ? superscript_.get()
                                               : nullptr;
      if (font) dc.SelectObject(*font);
      std::string shown = symbol ? SymbolToUnicode(piece) : piece;
      dc.TextOut(x, y, shown);
      x += dc.GetTextExtent(shown).cx;
      if (font) dc.SelectObject(own);
      superscript = false;
      eatMarkers();
    }
    dc.SetBkMode(oldMode);
  }
  if (item.itemState & ODS_FOCUS) ODAFocus(item);
  dc.RestoreObjects();
}
