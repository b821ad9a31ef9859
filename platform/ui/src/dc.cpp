#include "dc.h"

#include <limits>
#include <numeric>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

struct TDC::Saved {
  TDrawState st;
  std::optional<LOGFONT> orgFont;
  bool fontSelected, orgFontSelected;
  std::optional<TPen> orgPen;
  std::optional<TBrush> orgBrush;
  unsigned textAlign;
  TPoint pos;
  int mapMode;
  TPoint winOrg, vpOrg;
  TSize winExt, vpExt;
};

LOGFONT DefaultLogFont() {
  LOGFONT lf;
  lf.lfFaceName = "Arial";
  lf.lfHeight = -16;
  lf.lfWeight = FW_NORMAL;
  return lf;
}

TDC::TDC(std::unique_ptr<TDCSurface> surface) : surface_(std::move(surface)) {
  st_.font = DefaultLogFont();
}

TDC::TDC(QPainter &painter) : TDC(MakePainterSurface(painter)) {}

TDC::~TDC() = default;

// ---- selection -------------------------------------------------------------

void TDC::SelectObject(const TFont &font) {
  if (!orgFont_) {
    orgFont_ = st_.font;
    orgFontSelected_ = fontSelected_;
  }
  st_.font = font.GetLogFont();
  fontSelected_ = true;
}

void TDC::SelectObject(const TPen &pen) {
  if (!orgPen_) orgPen_ = st_.pen;
  st_.pen = pen;
}

void TDC::SelectObject(const TBrush &brush) {
  if (!orgBrush_) orgBrush_ = st_.brush;
  st_.brush = brush;
}

void TDC::SelectStockObject(int index) {
  switch (index) {
    case WHITE_BRUSH: SelectObject(TBrush(TColor::White)); break;
    case LTGRAY_BRUSH: SelectObject(TBrush(TColor::LtGray)); break;
    case GRAY_BRUSH: SelectObject(TBrush(TColor::Gray)); break;
    case BLACK_BRUSH: SelectObject(TBrush(TColor::Black)); break;
    case NULL_BRUSH: SelectObject(TBrush()); break;
    case WHITE_PEN: SelectObject(TPen(TColor::White)); break;
    case BLACK_PEN: SelectObject(TPen(TColor::Black)); break;
    case NULL_PEN: SelectObject(TPen(TColor::Black, 1, PS_NULL)); break;
    default: break;
  }
}

void TDC::RestoreFont() {
  if (orgFont_) {
    st_.font = *orgFont_;
    fontSelected_ = orgFontSelected_;
    orgFont_.reset();
  }
}

void TDC::RestorePen() {
  if (orgPen_) {
    st_.pen = *orgPen_;
    orgPen_.reset();
  }
}

void TDC::RestoreBrush() {
  if (orgBrush_) {
    st_.brush = *orgBrush_;
    orgBrush_.reset();
  }
}

void TDC::RestoreObjects() {
  RestoreFont();
  RestorePen();
  RestoreBrush();
}

int TDC::SetBkMode(int mode) {
  int old = st_.bkMode;
  st_.bkMode = mode;
  return old;
}

TColor TDC::SetTextColor(TColor c) {
  TColor old = st_.textColor;
  st_.textColor = c;
  return old;
}

TColor TDC::SetBkColor(TColor c) {
  TColor old = st_.bkColor;
  st_.bkColor = c;
  return old;
}

unsigned TDC::SetTextAlign(unsigned flags) {
  unsigned old = textAlign_;
  textAlign_ = flags;
  return old;
}

// ---- mapping ---------------------------------------------------------------

namespace {
// (p - from) * num / den + to, rounded half away from zero before the
// shift, saturated at lo and hi; a zero den maps every point to to. The
// difference and the product are taken in 64 bits, where no two ints and
// an extent overflow; a quotient too large to round lies beyond any limit
// whatever the shift.
int Map(int p, int from, long long num, long long den, int to, long long lo, long long hi) {
  long long r = to;
  if (den != 0) {
    const double v = static_cast<double>((static_cast<long long>(p) - from) * num) / static_cast<double>(den);
    if (!(std::fabs(v) < 4e18)) return v > 0 ? static_cast<int>(hi) : static_cast<int>(lo);
    r += std::llround(v);
  }
  return static_cast<int>(std::clamp(r, lo, hi));
}

// A length scaled by num / den, rounded half away from zero; saturated at
// the largest int.
int ScaledLength(int len, long long num, long long den) {
  constexpr long long most = std::numeric_limits<int>::max();
  return std::abs(Map(len, 0, num, den, 0, -most, most));
}

constexpr long long deviceLimit = TDC::DeviceLimit;
constexpr long long intLow = std::numeric_limits<int>::min(), intHigh = std::numeric_limits<int>::max();
}  // namespace

int TDC::SetMapMode(int mode) {
  int old = mapMode_;
  int dx = GetDeviceCaps(LOGPIXELSX), dy = GetDeviceCaps(LOGPIXELSY);
  auto metric = [&](int perInch) {
    winExt_ = TSize(perInch, perInch);
    vpExt_ = TSize(dx, -dy);
  };
  switch (mode) {
    case MM_TEXT:
      winExt_ = vpExt_ = TSize(1, 1);
      break;
    case MM_LOMETRIC: metric(254); break;
    case MM_HIMETRIC: metric(2540); break;
    case MM_LOENGLISH: metric(100); break;
    case MM_HIENGLISH: metric(1000); break;
    case MM_TWIPS: metric(1440); break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      break;  // keeps the extents of the mode before
    default:
      return 0;
  }
  mapMode_ = mode;
  if (mode == MM_ISOTROPIC) FixIsotropic();
  return old;
}

void TDC::FixIsotropic() {
  // Same scale both ways: the viewport extent that gives the larger scale
  // is shrunk to the smaller one.
  if (winExt_.cx == 0 || winExt_.cy == 0) return;
  double sx = std::abs(static_cast<double>(vpExt_.cx) / winExt_.cx);
  double sy = std::abs(static_cast<double>(vpExt_.cy) / winExt_.cy);
  if (sx > sy) {
    int sign = ((vpExt_.cx < 0) != (winExt_.cx < 0)) ? -1 : 1;
    vpExt_.cx = sign * static_cast<int>(std::lround(sy * std::abs(winExt_.cx)));
  } else if (sy > sx) {
    int sign = ((vpExt_.cy < 0) != (winExt_.cy < 0)) ? -1 : 1;
    vpExt_.cy = sign * static_cast<int>(std::lround(sx * std::abs(winExt_.cy)));
  }
}

TPoint TDC::SetWindowOrg(const TPoint &p) {
  TPoint old = winOrg_;
  winOrg_ = p;
  return old;
}

TSize TDC::SetWindowExt(const TSize &s) {
  TSize old = winExt_;
  if ((mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC) && s.cx != 0 && s.cy != 0) {
    winExt_ = s;
    if (mapMode_ == MM_ISOTROPIC) FixIsotropic();
  }
  return old;
}

TPoint TDC::SetViewportOrg(const TPoint &p) {
  TPoint old = vpOrg_;
  vpOrg_ = p;
  return old;
}

TSize TDC::SetViewportExt(const TSize &s) {
  TSize old = vpExt_;
  if ((mapMode_ == MM_ISOTROPIC || mapMode_ == MM_ANISOTROPIC) && s.cx != 0 && s.cy != 0) {
    vpExt_ = s;
    if (mapMode_ == MM_ISOTROPIC) FixIsotropic();
  }
  return old;
}

namespace {
// The extents a/b scaled by num/den, reduced by their common factors;
// false when a product leaves the range of an extent.
bool ScaledExtents(int &vp, int &win, int num, int den) {
  long long v = static_cast<long long>(vp) * num;
  long long w = static_cast<long long>(win) * den;
  const long long g = std::gcd(v < 0 ? -v : v, w < 0 ? -w : w);
  if (g > 1) {
    v /= g;
    w /= g;
  }
  constexpr long long limit = std::numeric_limits<int>::max();
  if (v == 0 || w == 0 || v > limit || v < -limit || w > limit || w < -limit) return false;
  vp = static_cast<int>(v);
  win = static_cast<int>(w);
  return true;
}
}  // namespace

bool TDC::ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom) {
  if (mapMode_ != MM_ISOTROPIC && mapMode_ != MM_ANISOTROPIC) return false;
  if (xNum <= 0 || xDenom <= 0 || yNum <= 0 || yDenom <= 0) return false;
  TSize vp = vpExt_, win = winExt_;
  if (!ScaledExtents(vp.cx, win.cx, xNum, xDenom) || !ScaledExtents(vp.cy, win.cy, yNum, yDenom)) return false;
  vpExt_ = vp;
  winExt_ = win;
  if (mapMode_ == MM_ISOTROPIC) FixIsotropic();
  return true;
}

bool TDC::LPtoDP(TPoint *pts, int count) const {
  if (!pts || count < 0) return false;
  for (int i = 0; i < count; ++i) {
    pts[i].x = Map(pts[i].x, winOrg_.x, vpExt_.cx, winExt_.cx, vpOrg_.x, -deviceLimit, deviceLimit);
    pts[i].y = Map(pts[i].y, winOrg_.y, vpExt_.cy, winExt_.cy, vpOrg_.y, -deviceLimit, deviceLimit);
  }
  return true;
}

bool TDC::DPtoLP(TPoint *pts, int count) const {
  if (!pts || count < 0 || vpExt_.cx == 0 || vpExt_.cy == 0) return false;
  for (int i = 0; i < count; ++i) {
    pts[i].x = Map(pts[i].x, vpOrg_.x, winExt_.cx, vpExt_.cx, winOrg_.x, intLow, intHigh);
    pts[i].y = Map(pts[i].y, vpOrg_.y, winExt_.cy, vpExt_.cy, winOrg_.y, intLow, intHigh);
  }
  return true;
}

TRect TDC::LPtoDP(const TRect &r) const {
  TPoint p[2] = {r.TopLeft(), r.BottomRight()};
  LPtoDP(p, 2);
  return TRect(p[0], p[1]);
}

TRect TDC::DPtoLP(const TRect &r) const {
  TPoint p[2] = {r.TopLeft(), r.BottomRight()};
  DPtoLP(p, 2);
  return TRect(p[0], p[1]);
}

int TDC::LogToDevX(int len) const {
  return ScaledLength(len, vpExt_.cx, winExt_.cx);
}
int TDC::LogToDevY(int len) const {
  return ScaledLength(len, vpExt_.cy, winExt_.cy);
}
int TDC::DevToLogX(int len) const {
  return ScaledLength(len, winExt_.cx, vpExt_.cx);
}
int TDC::DevToLogY(int len) const {
  return ScaledLength(len, winExt_.cy, vpExt_.cy);
}

LOGFONT TDC::MappedFont(const LOGFONT &font) const {
  LOGFONT lf = font;
  if (mapMode_ != MM_TEXT) {
    int h = LogToDevY(std::abs(lf.lfHeight));
    if (lf.lfHeight != 0 && h == 0) h = 1;
    lf.lfHeight = lf.lfHeight < 0 ? -h : h;
    lf.lfWidth = LogToDevX(lf.lfWidth);
  }
  return lf;
}

int TDC::OrdinaryCharHeight() const {
  const int dpi = GetDeviceCaps(LOGPIXELSY);
  const double points = OrdinaryTextPoints();
  int h = -DefaultLogFont().lfHeight;
  if (dpi > 0 && points > 0) h = static_cast<int>(std::lround(points * dpi / 72.0));
  return std::max(1, h);
}

LOGFONT TDC::DeviceFont() const {
  if (mapMode_ == MM_TEXT || fontSelected_) return MappedFont(st_.font);
  // The DC's own font is not scaled with the drawing: the ordinary text's
  // points at the device's resolution (smaller while a picture's texts
  // are fitted to its frame).
  LOGFONT lf = st_.font;
  int h = OrdinaryCharHeight();
  if (ownFontLimit_ > 0) h = std::min(h, ownFontLimit_);
  lf.lfHeight = -h;
  lf.lfWidth = 0;
  return lf;
}

LOGFONT TDC::GetFont() const {
  if (mapMode_ == MM_TEXT || fontSelected_) return st_.font;
  // The DC's own font as the logical font that draws it at its size.
  LOGFONT lf = DeviceFont();
  lf.lfHeight = -std::max(1, DevToLogY(-lf.lfHeight));
  return lf;
}

TDrawState TDC::DeviceState() const {
  TDrawState s = st_;
  s.font = DeviceFont();
  if (mapMode_ != MM_TEXT && s.pen.GetWidth() > 1)
    s.pen = TPen(s.pen.GetColor(), std::max(1, LogToDevX(s.pen.GetWidth())), s.pen.GetStyle());
  return s;
}

// ---- clipping and saving ---------------------------------------------------

void TDC::IntersectClipRect(const TRect &r) {
  TRect d = LPtoDP(r).Normalized();
  st_.clip = st_.clip ? (*st_.clip & d) : d;
}

void TDC::SelectClipRect(const std::optional<TRect> &r) {
  if (r)
    st_.clip = LPtoDP(*r).Normalized();
  else
    st_.clip.reset();
}

TRect TDC::GetClipBox() const {
  TRect d = st_.clip ? *st_.clip : TRect(0, 0, GetDeviceCaps(HORZRES), GetDeviceCaps(VERTRES));
  return DPtoLP(d).Normalized();
}

int TDC::SaveDC() {
  saved_.push_back(Saved{st_, orgFont_, fontSelected_, orgFontSelected_, orgPen_, orgBrush_, textAlign_, pos_,
                         mapMode_, winOrg_, vpOrg_, winExt_, vpExt_});
  return static_cast<int>(saved_.size());
}

bool TDC::RestoreDC(int saved) {
  if (saved_.empty()) return false;
  std::size_t index;
  if (saved < 0) {
    if (static_cast<std::size_t>(-static_cast<long long>(saved)) > saved_.size()) return false;
    index = saved_.size() - static_cast<std::size_t>(-static_cast<long long>(saved));
  } else {
    if (saved == 0 || static_cast<std::size_t>(saved) > saved_.size()) return false;
    index = static_cast<std::size_t>(saved) - 1;
  }
  const Saved &s = saved_[index];
  st_ = s.st;
  orgFont_ = s.orgFont;
  fontSelected_ = s.fontSelected;
  orgFontSelected_ = s.orgFontSelected;
  orgPen_ = s.orgPen;
  orgBrush_ = s.orgBrush;
  textAlign_ = s.textAlign;
  pos_ = s.pos;
  mapMode_ = s.mapMode;
  winOrg_ = s.winOrg;
  vpOrg_ = s.vpOrg;
  winExt_ = s.winExt;
  vpExt_ = s.vpExt;
  saved_.resize(index);
  return true;
}

// ---- text ------------------------------------------------------------------

bool TDC::GetTextMetrics(TEXTMETRIC &tm) const {
  tm = surface_->Metrics(DeviceFont());
  if (mapMode_ != MM_TEXT) {
    tm.tmHeight = DevToLogY(tm.tmHeight);
    tm.tmAscent = DevToLogY(tm.tmAscent);
    tm.tmDescent = DevToLogY(tm.tmDescent);
    tm.tmInternalLeading = DevToLogY(tm.tmInternalLeading);
    tm.tmExternalLeading = DevToLogY(tm.tmExternalLeading);
    tm.tmAveCharWidth = DevToLogX(tm.tmAveCharWidth);
    tm.tmMaxCharWidth = DevToLogX(tm.tmMaxCharWidth);
  }
  return true;
}

TSize TDC::GetTextExtent(const std::string &text) const {
  TSize s = surface_->Extent(DeviceFont(), text);
  if (mapMode_ != MM_TEXT) s = TSize(DevToLogX(s.cx), DevToLogY(s.cy));
  return s;
}

TSize TDC::GetTextExtent(const char *text, int count) const {
  if (!text || count <= 0) return GetTextExtent(std::string());
  return GetTextExtent(std::string(text, static_cast<std::size_t>(count)));
}

// Stands in for the surface while a picture is measured: it answers as
// the surface does and paints nothing. Each text is known by its place in
// the drawing, the number of the DC's text calls before it (all the lines
// of one DrawText are one text), never by its words: a label outside the
// frame may have the words of one inside it. Without a set of texts it
// notes the texts that reach into their clip (the picture's own); with
// one, it notes whether each of those lies whole inside its clip (its
// extent from its top-left corner; texts are drawn level).
class TDC::TextFinder : public TDCSurface {
 public:
  TextFinder(const TDCSurface &surface, std::set<int> *shown, const std::set<int> *counted)
      : surface_(surface), shown_(shown), counted_(counted) {}
  bool AllWhole() const { return whole_; }
  // The DC starts drawing its next text.
  void NextText() { ++text_; }

  int DeviceCaps(int index) const override { return surface_.DeviceCaps(index); }
  double OrdinaryTextPoints() const override { return surface_.OrdinaryTextPoints(); }
  TEXTMETRIC Metrics(const LOGFONT &font) const override { return surface_.Metrics(font); }
  TSize Extent(const LOGFONT &font, const std::string &text) const override { return surface_.Extent(font, text); }
  void Line(const TDrawState &, TPoint, TPoint) override {}
  void Polyline(const TDrawState &, const std::vector<TPoint> &) override {}
  void Polygon(const TDrawState &, const std::vector<TPoint> &) override {}
  void Rectangle(const TDrawState &, const TRect &) override {}
  void Ellipse(const TDrawState &, const TRect &) override {}
  void Arc(const TDrawState &, const TRect &, TPoint, TPoint) override {}
  void FillRect(const TDrawState &, const TRect &, const TBrush &) override {}
  void FocusRect(const TDrawState &, const TRect &) override {}
  void Picture(const TDrawState &, const TRect &, const TBitmap &, const TRect &) override {}
  void Text(const TDrawState &s, TPoint p, const std::string &text) override {
    if (!s.clip || text.empty()) return;
    const TRect box(p, surface_.Extent(s.font, text));
    const TRect &c = *s.clip;
    if (shown_ && c.Touches(box)) shown_->insert(text_);
    if (counted_ && counted_->count(text_) && !c.Contains(box)) whole_ = false;
  }

 private:
  const TDCSurface &surface_;
  std::set<int> *shown_;
  const std::set<int> *counted_;
  int text_ = 0;  // the text being drawn, counted from 1
  bool whole_ = true;
};

bool TDC::TextOut(int x, int y, const std::string &text) {
  if (auto *finder = dynamic_cast<TextFinder *>(surface_.get())) finder->NextText();
  TPoint p(x, y);
  LPtoDP(&p);
  TDrawState s = DeviceState();
  unsigned horiz = textAlign_ & 6u;
  unsigned vert = textAlign_ & 24u;
  if (horiz != TA_LEFT) {
    int w = surface_->Extent(s.font, text).cx;
    if (horiz == TA_CENTER)
      p.x -= w / 2;
    else if (horiz == TA_RIGHT)
      p.x -= w;
  }
  if (vert != TA_TOP) {
    TEXTMETRIC tm = surface_->Metrics(s.font);
    if (vert == TA_BASELINE)
      p.y -= tm.tmAscent;
    else if (vert == TA_BOTTOM)
      p.y -= tm.tmHeight;
  }
  surface_->Text(textsWhole_ ? TextState(s, TRect(p, surface_->Extent(s.font, text))) : s, p, text);
  return true;
}

namespace {
// Splits a text into its lines at CR LF, LF CR, LF or CR.
std::vector<std::string> Paragraphs(const std::string &text) {
  std::vector<std::string> out;
  std::string cur;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      out.push_back(cur);
      cur.clear();
      // CR LF and LF CR each end one line.
      if (i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c) ++i;
    } else {
      cur += c;
    }
  }
  out.push_back(cur);
  return out;
}
}  // namespace

// The length of the longest start of a text, cut between characters (never
// inside a UTF-8 sequence), that is at most the width wide; at least one
// character.
static std::size_t FittingPrefix(const TDCSurface &surface, const LOGFONT &font, const std::string &text,
                                 int width) {
  auto next = [&](std::size_t i) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
    return i;
  };
  std::size_t fit = next(0);  // at least one character
  while (fit < text.size()) {
    std::size_t i = next(fit);
    if (surface.Extent(font, text.substr(0, i)).cx > width) break;
    fit = i;
  }
  return fit;
}

static std::vector<std::string> BreakDevice(const TDCSurface &surface, const LOGFONT &font,
                                            const std::string &text, int width, unsigned flags) {
  std::vector<std::string> lines;
  std::vector<std::string> paras;
  if (flags & DT_SINGLELINE)
    paras.push_back(text);
  else
    paras = Paragraphs(text);
  for (const std::string &para : paras) {
    if (!(flags & DT_WORDBREAK) || (flags & DT_SINGLELINE)) {
      lines.push_back(para);
      continue;
    }
    std::string line;
    bool started = false;
    bool first = true;
    std::size_t i = 0;
    while (i <= para.size()) {
      std::size_t sp = i;
      while (sp < para.size() && para[sp] == ' ') ++sp;
      std::size_t we = sp;
      while (we < para.size() && para[we] != ' ') ++we;
      std::string spaces = para.substr(i, sp - i);
      std::string word = para.substr(sp, we - sp);
      if (word.empty()) {
        // Blanks at the end of a line are not drawn; blanks alone make an
        // empty line.
        break;
      }
      std::string candidate = started ? line + spaces + word : (first ? spaces : "") + word;
      if (started && surface.Extent(font, candidate).cx > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = candidate;
      }
      // A word wider than a whole line is broken between its characters,
      // so that it stays inside the width.
      while (width > 0 && surface.Extent(font, line).cx > width) {
        std::size_t cut = FittingPrefix(surface, font, line, width);
        if (cut == 0 || cut >= line.size()) break;
        lines.push_back(line.substr(0, cut));
        line = line.substr(cut);
      }
      started = true;
      first = false;
      i = we;
      if (i >= para.size()) break;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> TDC::BreakText(const std::string &text, int width, unsigned flags) const {
  return BreakDevice(*surface_, DeviceFont(), text, LogToDevX(width), flags);
}

int TDC::LineHeight(unsigned flags) const {
  TEXTMETRIC tm;
  GetTextMetrics(tm);
  return tm.tmHeight + ((flags & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
}

int TDC::DrawText(const std::string &text, int count, TRect &rect, unsigned flags) {
  if (count >= 0 && static_cast<std::size_t>(count) < text.size())
    return DrawText(text.substr(0, static_cast<std::size_t>(count)), rect, flags);
  return DrawText(text, rect, flags);
}

int TDC::DrawText(const std::string &text, const TRect &rect, unsigned flags) {
  TRect r = rect;
  return DrawText(text, r, flags & ~DT_CALCRECT);
}

int TDC::DrawText(const std::string &text, TRect &rect, unsigned flags) {
  TDrawState s = DeviceState();
  TRect dev = LPtoDP(rect);
  bool flipX = dev.right < dev.left, flipY = dev.bottom < dev.top;
  TRect box = dev.Normalized();
  std::vector<std::string> lines = BreakDevice(*surface_, s.font, text, box.Width(), flags);
  TEXTMETRIC tm = surface_->Metrics(s.font);
  int lineH = tm.tmHeight + ((flags & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
  int total = lineH * static_cast<int>(lines.size());

  if (flags & DT_CALCRECT) {
    int widest = 0;
    for (const auto &l : lines) widest = std::max(widest, surface_->Extent(s.font, l).cx);
    TRect out = box;
    out.right = out.left + widest;
    out.bottom = out.top + total;
    if (flipX) std::swap(out.left, out.right);
    if (flipY) std::swap(out.top, out.bottom);
    rect = DPtoLP(out);
    return mapMode_ == MM_TEXT ? total : DevToLogY(total);
  }

  if (auto *finder = dynamic_cast<TextFinder *>(surface_.get())) finder->NextText();
  int y = box.top;
  if (flags & DT_SINGLELINE) {
    if (flags & DT_BOTTOM)
      y = box.bottom - lineH;
    else if (flags & DT_VCENTER)
      y = box.top + (box.Height() - lineH) / 2;
  }
  if (!(flags & DT_NOCLIP)) s.clip = s.clip ? (*s.clip & box) : box;
  for (const auto &l : lines) {
    int x = box.left;
    const TSize extent = surface_->Extent(s.font, l);
    if (flags & (DT_CENTER | DT_RIGHT)) {
      if (flags & DT_CENTER)
        x = box.left + (box.Width() - extent.cx) / 2;
      else
        x = box.right - extent.cx;
    }
    const TPoint at(x, y);
    if (!l.empty()) surface_->Text(TextState(s, TRect(at, extent)), at, l);
    y += lineH;
  }
  return mapMode_ == MM_TEXT ? total : DevToLogY(total);
}

// ---- texts kept whole ------------------------------------------------------

TDrawState TDC::TextState(TDrawState s, const TRect &box) const {
  // A text that reaches into the clip and does not fit in it is drawn
  // whole, past it; one wholly outside is of a part of the drawing the
  // picture does not show, and stays outside.
  if (textsWhole_ && s.clip && s.clip->Touches(box) && !s.clip->Contains(box)) s.clip.reset();
  return s;
}

bool TDC::TextsWhole(int limit, const std::function<void()> &draw, std::set<int> *shown,
                     const std::set<int> *counted) {
  auto finder = std::make_unique<TextFinder>(*surface_, shown, counted);
  TextFinder &found = *finder;
  // The surface and the state come back however the drawing ends.
  struct Measuring {
    TDC &dc;
    std::unique_ptr<TDCSurface> kept;
    int saved;
    ~Measuring() {
      dc.RestoreDC(saved);
      dc.surface_ = std::move(kept);
      dc.ownFontLimit_ = 0;
    }
  } measuring{*this, std::exchange(surface_, std::move(finder)), SaveDC()};
  ownFontLimit_ = limit;
  draw();
  return found.AllWhole();
}

void TDC::DrawKeepingTextsWhole(double floorPoints, const std::function<void()> &draw) {
  int limit = 0;
  if (mapMode_ != MM_TEXT) {
    // The own font's character height at the ordinary size and at the
    // floor. The picture's texts are those that reach into the frame at
    // the floor (a label of a part of the drawing the picture does not
    // show stays outside it at every size); the largest height between
    // the two at which they are all whole is taken (each one tried is
    // measured, so the answer is whole however the drawing lays its
    // texts out), else the floor.
    const int ordinary = OrdinaryCharHeight();
    const double floor = floorPoints * GetDeviceCaps(LOGPIXELSY) / 72.0;
    int lo = std::isfinite(floor) && floor > 1 ? static_cast<int>(std::min<double>(std::ceil(floor), ordinary)) : 1;
    std::set<int> shown;
    TextsWhole(lo, draw, &shown, nullptr);
    if (!TextsWhole(0, draw, nullptr, &shown)) {
      int hi = ordinary - 1;
      if (lo <= hi && TextsWhole(lo, draw, nullptr, &shown)) {
        while (lo < hi) {
          const int mid = lo + (hi - lo + 1) / 2;
          if (TextsWhole(mid, draw, nullptr, &shown))
            lo = mid;
          else
            hi = mid - 1;
        }
      }
      limit = lo;
    }
  }
  struct Drawing {
    TDC &dc;
    ~Drawing() {
      dc.ownFontLimit_ = 0;
      dc.textsWhole_ = false;
    }
  } drawing{*this};
  ownFontLimit_ = limit;
  textsWhole_ = true;
  draw();
}

// ---- lines and shapes ------------------------------------------------------

void TDC::LineTo(int x, int y) {
  TPoint a = pos_, b(x, y);
  LPtoDP(&a);
  LPtoDP(&b);
  surface_->Line(DeviceState(), a, b);
  pos_ = TPoint(x, y);
}

void TDC::Polyline(const TPoint *pts, int count) {
  if (!pts || count < 2) return;
  std::vector<TPoint> v(pts, pts + count);
  LPtoDP(v.data(), count);
  surface_->Polyline(DeviceState(), v);
}

void TDC::Polygon(const TPoint *pts, int count) {
  if (!pts || count < 2) return;
  std::vector<TPoint> v(pts, pts + count);
  LPtoDP(v.data(), count);
  surface_->Polygon(DeviceState(), v);
}

void TDC::Rectangle(const TRect &r) { surface_->Rectangle(DeviceState(), LPtoDP(r).Normalized()); }

void TDC::Ellipse(const TRect &r) { surface_->Ellipse(DeviceState(), LPtoDP(r).Normalized()); }

void TDC::Arc(const TRect &box, const TPoint &start, const TPoint &end) {
  TPoint pts[2] = {start, end};
  LPtoDP(pts, 2);
  surface_->Arc(DeviceState(), LPtoDP(box).Normalized(), pts[0], pts[1]);
}

int TDC::SetArcDirection(int direction) {
  if (direction != AD_COUNTERCLOCKWISE && direction != AD_CLOCKWISE) return 0;
  int old = st_.arcDirection;
  st_.arcDirection = direction;
  return old;
}

void TDC::FillRect(const TRect &r, const TBrush &brush) {
  surface_->FillRect(DeviceState(), LPtoDP(r).Normalized(), brush);
}

void TDC::DrawFocusRect(const TRect &r) { surface_->FocusRect(DeviceState(), LPtoDP(r).Normalized()); }

void TDC::PatBlt(int x, int y, int w, int h, std::uint32_t rop) {
  TRect r(x, y, x + w, y + h);
  switch (rop) {
    case WHITENESS: FillRect(r, TBrush(TColor::White)); break;
    case BLACKNESS: FillRect(r, TBrush(TColor::Black)); break;
    case PATCOPY: FillRect(r, st_.brush); break;
    default: break;
  }
}

void TDC::StretchDIBits(const TRect &dest, const TRect &src, const TDib &dib, std::uint32_t rop) {
  StretchBlt(dest, dib, src, rop);
}

void TDC::StretchBlt(const TRect &dest, const TBitmap &bmp, const TRect &src, std::uint32_t rop) {
  if (bmp.IsNull()) return;
  surface_->Picture(DeviceState(), LPtoDP(dest), bmp, src);
}

void TDC::DrawBitmap(const TPoint &at, const TBitmap &bmp) {
  StretchBlt(TRect(at, TSize(bmp.Width(), bmp.Height())), bmp, TRect(0, 0, bmp.Width(), bmp.Height()));
}

int TDCSurface::StandardDeviceCaps(int index, int dpiX, int dpiY, TSize size) {
  switch (index) {
    case LOGPIXELSX: return dpiX;
    case LOGPIXELSY: return dpiY;
    case HORZRES: return size.cx;
    case VERTRES: return size.cy;
    case HORZSIZE: return dpiX > 0 ? static_cast<int>(size.cx * 25.4 / dpiX) : 0;
    case VERTSIZE: return dpiY > 0 ? static_cast<int>(size.cy * 25.4 / dpiY) : 0;
    case BITSPIXEL: return 24;
    default: return 0;
  }
}
