// The DC over the recording surface: fixed metrics, word breaking shared by
// measuring and drawing, selection and restore, mapping modes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "dc.h"

namespace {

std::unique_ptr<TDC> MakeDC(int dpi = 600, TSize size = TSize(4000, 6000)) {
  return std::make_unique<TDC>(std::make_unique<TRecordingSurface>(dpi, dpi, size));
}

// Character height 10: tmHeight 12, descent 2, external leading 1, 5 wide.
TFont Font10() { return TFont("Arial", -10); }

TEST(DcRecording, FixedMetrics) {
  auto dc = MakeDC();
  dc->SelectObject(Font10());
  TEXTMETRIC tm;
  ASSERT_TRUE(dc->GetTextMetrics(tm));
  EXPECT_EQ(tm.tmHeight, 12);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmDescent, 2);
  EXPECT_EQ(tm.tmAscent, 10);
  EXPECT_EQ(tm.tmExternalLeading, 1);
  EXPECT_EQ(dc->GetTextExtent("abc"), TSize(15, 12));
  EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 600);
  EXPECT_EQ(dc->GetDeviceCaps(HORZRES), 4000);
}

TEST(DcRecording, BreakTextCases) {
  auto dc = MakeDC();
  dc->SelectObject(Font10());
  struct Case {
    const char *text;
    int width;
    unsigned flags;
    std::vector<std::string> lines;
  } cases[] = {
      {"one two", 35, DT_WORDBREAK, {"one two"}},
      {"one two", 34, DT_WORDBREAK, {"one", "two"}},
      {"a\nb", 100, DT_WORDBREAK, {"a", "b"}},
      {"a\r\nb", 100, DT_WORDBREAK, {"a", "b"}},
      {"a\n\nb", 100, DT_WORDBREAK, {"a", "", "b"}},
      {"a\n\rb", 100, DT_WORDBREAK, {"a", "b"}},
      {"a\n\r\n\rb", 100, DT_WORDBREAK, {"a", "", "b"}},
      {"", 100, DT_WORDBREAK, {""}},
      {" a", 100, DT_WORDBREAK, {" a"}},
      {"abcdefghij k", 20, DT_WORDBREAK, {"abcd", "efgh", "ij k"}},
      {"x abcdefghij", 20, DT_WORDBREAK, {"x", "abcd", "efgh", "ij"}},
      {"abc", 2, DT_WORDBREAK, {"a", "b", "c"}},
      {"\xc3\xa9\xc3\xa9", 5, DT_WORDBREAK, {"\xc3\xa9", "\xc3\xa9"}},
      {"one two", 5, 0, {"one two"}},
      {"a\nb", 5, DT_SINGLELINE, {"a\nb"}},
      {"one   two  ", 100, DT_WORDBREAK, {"one   two"}},
  };
  for (const auto &c : cases)
    EXPECT_EQ(dc->BreakText(c.text, c.width, c.flags), c.lines) << '"' << c.text << "\" at " << c.width;
}

TEST(DcRecording, MeasuredHeightMatchesDrawnLines) {
  auto dc = MakeDC();
  dc->SelectObject(Font10());
  const std::string text = "alpha beta gamma delta";
  TRect r(0, 0, 40, 1);
  int h = dc->DrawText(text, r, DT_WORDBREAK | DT_EXTERNALLEADING | DT_CALCRECT);
  EXPECT_EQ(h, 4 * 13);
  EXPECT_EQ(r.bottom, 52);
  EXPECT_TRUE(dc->Recording()->Records().empty());

  TRect box(100, 200, 140, 300);
  int h2 = dc->DrawText(text, box, DT_WORDBREAK | DT_EXTERNALLEADING | DT_NOCLIP);
  EXPECT_EQ(h2, h);
  auto texts = dc->Recording()->OfKind(TRecordingSurface::Text_);
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0].text, "alpha");
  EXPECT_EQ(texts[3].text, "delta");
  EXPECT_EQ(texts[0].points[0], TPoint(100, 200));
  EXPECT_EQ(texts[3].points[0], TPoint(100, 239));
}

TEST(DcRecording, DrawTextAlignment) {
  auto dc = MakeDC();
  dc->SelectObject(Font10());
  dc->DrawText("ab", TRect(0, 0, 100, 50), DT_RIGHT);
  dc->DrawText("ab", TRect(0, 0, 100, 50), DT_CENTER);
  dc->DrawText("ab", TRect(0, 0, 100, 50), DT_SINGLELINE | DT_BOTTOM);
  auto t = dc->Recording()->OfKind(TRecordingSurface::Text_);
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(t[0].points[0], TPoint(90, 0));
  EXPECT_EQ(t[1].points[0], TPoint(45, 0));
  EXPECT_EQ(t[2].points[0], TPoint(0, 38));
  // Clipped to the box unless DT_NOCLIP.
  ASSERT_TRUE(t[0].state.clip.has_value());
  EXPECT_EQ(*t[0].state.clip, TRect(0, 0, 100, 50));
}

TEST(DcRecording, RestoreFontGoesBackToTheFontBeforeTheFirstSelection) {
  auto dc = MakeDC();
  LOGFONT original = dc->GetFont();
  dc->SelectObject(Font10());
  dc->SelectObject(TFont("Arial", -20));
  EXPECT_EQ(dc->GetFont().lfHeight, -20);
  dc->RestoreFont();
  EXPECT_EQ(dc->GetFont(), original);
  dc->SelectObject(TPen(TColor::LtRed, 3));
  dc->SelectObject(TBrush(TColor::LtBlue));
  dc->SelectObject(Font10());
  dc->RestoreObjects();
  EXPECT_EQ(dc->GetPen(), TPen());
  EXPECT_EQ(dc->GetBrush().GetKind(), TBrush::Null);
  EXPECT_EQ(dc->GetFont(), original);
}

TEST(DcRecording, LinesRecordPenAndPoints) {
  auto dc = MakeDC();
  dc->SelectObject(TPen(TColor::LtGreen, 2, PS_DASH));
  dc->MoveTo(1, 2);
  dc->LineTo(30, 40);
  auto l = dc->Recording()->OfKind(TRecordingSurface::Line_);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_EQ(l[0].points, (std::vector<TPoint>{TPoint(1, 2), TPoint(30, 40)}));
  EXPECT_EQ(l[0].state.pen, TPen(TColor::LtGreen, 2, PS_DASH));
  EXPECT_EQ(dc->GetCurrentPosition(), TPoint(30, 40));
}

TEST(DcRecording, HimetricMapping) {
  auto dc = MakeDC(600);
  dc->SetMapMode(MM_HIMETRIC);
  // 25.4 mm is one inch, 600 pixels, and y grows upwards.
  TPoint p(2540, -2540);
  dc->LPtoDP(&p);
  EXPECT_EQ(p, TPoint(600, 600));
  dc->DPtoLP(&p);
  EXPECT_EQ(p, TPoint(2540, -2540));
  // Anisotropic keeps the extents; then a scale of 1:2 across.
  dc->SetMapMode(MM_ANISOTROPIC);
  dc->SetViewportExt(TSize(300, -600));
  TPoint q(2540, 0);
  dc->LPtoDP(&q);
  EXPECT_EQ(q, TPoint(300, 0));
  dc->SetMapMode(MM_TEXT);
  TPoint r(5, 7);
  dc->LPtoDP(&r);
  EXPECT_EQ(r, TPoint(5, 7));
}

TEST(DcRecording, ScaledViewportIsAnExactRatio) {
  // A drawing at 1:2500 on a 96 dpi screen: 254 000 logical units are
  // 2540 mm, 100 in at 1:1, 40 in at 1:2500, 3840 pixels. An integer
  // viewport extent (96 * 1000 / 2500 = 38) would give 3800, 1 % short.
  auto dc = MakeDC(96);
  dc->SetMapMode(MM_HIMETRIC);
  dc->SetMapMode(MM_ANISOTROPIC);
  ASSERT_TRUE(dc->ScaleViewportExt(1000, 2500, 1000, 2500));
  TPoint p(254000, 254000);
  dc->LPtoDP(&p);
  EXPECT_EQ(p, TPoint(3840, -3840));
  dc->DPtoLP(&p);
  EXPECT_EQ(p, TPoint(254000, 254000));
  // At 1:250 one metre (100 units of a centimetre) is 4 mm: 15.118 px.
  dc->SetMapMode(MM_HIMETRIC);
  dc->SetMapMode(MM_ANISOTROPIC);
  ASSERT_TRUE(dc->ScaleViewportExt(1000, 250, 1000, 250));
  TPoint m(100 * 1000, 0);  // a kilometre
  dc->LPtoDP(&m);
  EXPECT_EQ(m.x, 15118);

  // Factors of zero or below, or outside the scalable modes, change
  // nothing.
  const TSize vp = dc->GetViewportExt(), win = dc->GetWindowExt();
  EXPECT_FALSE(dc->ScaleViewportExt(0, 1, 1, 1));
  EXPECT_FALSE(dc->ScaleViewportExt(1, -5, 1, 1));
  EXPECT_FALSE(dc->ScaleViewportExt(1, 1, 1, 0));
  EXPECT_FALSE(dc->ScaleViewportExt(std::numeric_limits<int>::max(), 1, 1, 1));
  EXPECT_EQ(dc->GetViewportExt(), vp);
  EXPECT_EQ(dc->GetWindowExt(), win);
  dc->SetMapMode(MM_HIMETRIC);
  EXPECT_FALSE(dc->ScaleViewportExt(1000, 250, 1000, 250));
}

// A drawing's mapping, as the drawings set it: a centimetre of the world
// at 1:n, y upwards.
void MapAtScale(TDC &dc, int n) {
  dc.SetMapMode(MM_HIMETRIC);
  dc.SetMapMode(MM_ANISOTROPIC);
  ASSERT_TRUE(dc.ScaleViewportExt(1000, n, 1000, n));
}

// A logical point far off the device (a drawing's coordinate at its limit,
// mapped at 1:1 on a printer: some 2.5e11 pixels) lands on the device on
// its own side of the origin, saturated at DeviceLimit, however far the
// window origin lies the other way: the mapping's sums overflow nowhere,
// a rectangle across everything keeps a width an int holds, and a point
// on the device maps as before.
TEST(DcRecording, PointsFarOffTheDeviceSaturateOnTheirOwnSide) {
  const int L = 1 << 30, M = std::numeric_limits<int>::max(), D = TDC::DeviceLimit;
  const struct {
    TPoint org, logical, device;
  } cases[] = {
      {{0, 0}, {100, 100}, {22622, -22622}},  // 1 m at 1:1 and 600 dpi: 23 622 pixels
      {{0, 0}, {L, -L}, {D, D}},
      {{0, 0}, {M, M}, {D, -D}},
      {{0, 0}, {-M - 1, -M - 1}, {-D, D}},
      {{-L, L}, {-L + 100, L}, {22622, 1000}},
      {{-L, L}, {L, -L}, {D, D}},
      {{-L, L}, {M, M}, {D, -D}},
      {{M, -M - 1}, {M - 100, -M - 1}, {-24622, 1000}},
      {{M, -M - 1}, {-M - 1, M}, {-D, -D}},
      {{-M - 1, M}, {M, -M - 1}, {D, D}},
  };
  auto dc = MakeDC(600);
  MapAtScale(*dc, 1);
  dc->SetViewportOrg(TPoint(-1000, 1000));
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "origin " << c.org.x << ", " << c.org.y << "; point " << c.logical.x << ", "
                                    << c.logical.y);
    dc->SetWindowOrg(c.org);
    TPoint p = c.logical;
    ASSERT_TRUE(dc->LPtoDP(&p));
    EXPECT_EQ(p, c.device);
    if (std::abs(p.x) < D && std::abs(p.y) < D) {  // on the device: and back
      ASSERT_TRUE(dc->DPtoLP(&p));
      EXPECT_EQ(p, c.logical);
    }
    dc->Recording()->Clear();
    dc->MoveTo(c.org.x, c.org.y);
    dc->LineTo(c.logical.x, c.logical.y);
    const auto &r = dc->Recording()->Records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].points, (std::vector<TPoint>{TPoint(-1000, 1000), c.device}));
  }
  dc->SetWindowOrg(TPoint(0, 0));
  dc->Recording()->Clear();
  dc->Rectangle(TRect(-M - 1, M, M, -M - 1));
  ASSERT_EQ(dc->Recording()->Records().size(), 1u);
  EXPECT_EQ(dc->Recording()->Records()[0].rect, TRect(-D, -D, D, D));
  EXPECT_EQ(dc->LPtoDP(TRect(-M - 1, M, M, -M - 1)).Width(), 2 * D);
  // Far device points map back without overflow, saturated at an int's range.
  dc->SetWindowOrg(TPoint(M - 10, -M + 10));
  TPoint back = TPoint(D, D);
  ASSERT_TRUE(dc->DPtoLP(&back));
  EXPECT_EQ(back, TPoint(M, -M - 1));
}

// Device pixels of a length in logical units of that mapping.
int Pixels(const TDC &dc, int logical) {
  TPoint p[2] = {TPoint(0, 0), TPoint(0, logical)};
  dc.LPtoDP(p, 2);
  return std::abs(p[1].y - p[0].y);
}

// The DC's own font keeps its size on the device under a drawing's mapping:
// 12 points (the recording surface's ordinary text) at every scale and
// resolution, measured back in logical units so that a text laid out by
// its extent is placed where it is painted. Lines and a font the caller
// selects are mapped as before.
TEST(DcRecording, TheDefaultFontOfAMappedContextKeepsItsSizeOnTheDevice) {
  const struct {
    int dpi, scale;
  } cases[] = {{96, 250}, {600, 250}, {600, 50}, {1200, 100}, {96, 2500}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << c.dpi << " dpi at 1:" << c.scale);
    auto dc = MakeDC(c.dpi);
    MapAtScale(*dc, c.scale);
    const int ordinary = static_cast<int>(std::lround(12.0 * c.dpi / 72));  // character height, pixels
    const int cell = ordinary + ordinary / 5;                               // its text height
    const std::string label = "Largest factored bending moment = 7.3 kNm/m";
    dc->TextOut(0, 0, label);
    TRect r(0, 0, 0, 0);
    const int h = dc->DrawText(label, r, DT_CALCRECT | DT_NOPREFIX);
    TEXTMETRIC tm;
    dc->GetTextMetrics(tm);
    // A line 10 m long and a text selected 5 m high.
    dc->SelectObject(TPen(TColor::Black, 10));
    dc->MoveTo(0, 0);
    dc->LineTo(1000, -1000);
    dc->SelectObject(TFont("Arial", -500));
    dc->TextOut(0, 0, "5 m");
    dc->RestoreFont();
    dc->TextOut(0, 0, "again");

    const auto texts = dc->Recording()->OfKind(TRecordingSurface::Text_);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(TRecordingSurface::CharHeight(texts[0].state.font), ordinary);
    EXPECT_EQ(TRecordingSurface::CharHeight(texts[2].state.font), ordinary) << "after a font was selected";
    // The logical answers map back onto the painted size, to within the
    // rounding to a logical unit.
    const double metre = 1000.0 / c.scale / 25.4 * c.dpi;  // pixels
    const double within = 1 + metre / 100 / 2;
    EXPECT_NEAR(Pixels(*dc, h), cell, within);
    EXPECT_NEAR(Pixels(*dc, std::abs(r.Height())), cell, within);
    EXPECT_NEAR(Pixels(*dc, tm.tmHeight), cell, within);
    EXPECT_NEAR(Pixels(*dc, dc->GetTextExtent(label).cx), static_cast<int>(label.size()) * (ordinary / 2), within);
    EXPECT_NEAR(Pixels(*dc, std::abs(dc->GetFont().lfHeight)), ordinary, within);

    // 10 m at 1:n on the device, the pen 10 cm of the world, the text
    // selected 5 m high: all as the mapping makes them.
    auto px = [&](double metres) { return std::max(1, static_cast<int>(std::lround(metres * metre))); };
    const auto lines = dc->Recording()->OfKind(TRecordingSurface::Line_);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].points[1], TPoint(px(10), px(10)));
    EXPECT_EQ(lines[0].state.pen.GetWidth(), px(0.1));
    EXPECT_EQ(TRecordingSurface::CharHeight(texts[1].state.font), px(5));
  }
}

// A picture's texts kept whole inside its frame: a caption laid out as the
// result pictures lay theirs (centred on the wall line, one to two of its
// heights above level 0) in the DC's own font, 100 pixels at 600 dpi, 46
// characters 50 wide, and a line across the frame. The caption keeps its
// size where it fits, is made as large as the frame's width allows (within
// a pixel of the centring) where it does not, and at the floor, 3 points
// (25 pixels), is drawn whole past a frame still too narrow; the line is
// always clipped, and so is a label wholly outside the frame (of a part of
// the drawing the picture does not show), which leaves the caption's size
// as it is, even when its words are the caption's own: each text is
// measured for itself. Afterwards the DC draws as before.
TEST(DcRecording, APicturesTextsStandWholeInsideItsFrame) {
  const std::string caption = "Largest factored bending moment = -524.8 kNm/m";
  const struct {
    int width;  // of the frame, pixels
    int height; // of the caption's characters, 0: as large as the width allows
    bool whole; // inside the frame
    bool twin;  // the label outside has the caption's words
  } cases[] = {{3000, 100, true, false}, {1600, 0, true, false}, {2298, 0, true, false},
               {300, 25, false, false},  {3000, 100, true, true}, {1600, 0, true, true}};
  for (const auto &c : cases) {
    SCOPED_TRACE(testing::Message() << "a frame " << c.width << " pixels wide"
                                    << (c.twin ? ", the caption's twin outside it" : ""));
    auto dc = MakeDC(600);
    MapAtScale(*dc, 250);
    dc->SetViewportOrg(TPoint(2000, 3000));
    const TRect frame(2000 - c.width / 2, 2400, 2000 - c.width / 2 + c.width, 3600);
    dc->SelectClipRect(dc->DPtoLP(frame));
    dc->DrawKeepingTextsWhole(3.0, [&] {
      dc->MoveTo(-2000, 0);
      dc->LineTo(2000, 0);
      TRect r(0, 0, 0, 0);
      dc->DrawText(caption, r, DT_CALCRECT | DT_NOPREFIX);
      r.Offset(-(r.left + r.right) / 2, -2 * r.bottom);
      dc->DrawText(caption, r, DT_CENTER | DT_NOCLIP | DT_NOPREFIX);
      TPoint below(2000, 9000);
      dc->DPtoLP(&below);
      dc->TextOut(below.x, below.y, c.twin ? caption : "-30.0 m");
    });
    dc->TextOut(0, 0, "after");

    auto texts = dc->Recording()->OfKind(TRecordingSurface::Text_);
    const auto lines = dc->Recording()->OfKind(TRecordingSurface::Line_);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].state.clip, frame) << "a label wholly outside the frame stays outside the picture";
    texts.erase(texts.begin() + 1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].state.clip, frame);
    const int h = TRecordingSurface::CharHeight(texts[0].state.font);
    const int w = static_cast<int>(caption.size()) * (h / 2);
    const TPoint at = texts[0].points[0];
    if (c.height) {
      EXPECT_EQ(h, c.height);
    } else {
      EXPECT_LE(w, c.width);
      EXPECT_GT(static_cast<int>(caption.size()) * ((h + 2) / 2), c.width) << "a size that fits is kept";
    }
    if (c.whole) {
      EXPECT_GE(at.x, frame.left);
      EXPECT_LE(at.x + w, frame.right);
      EXPECT_GE(at.y, frame.top);
      EXPECT_LT(at.y, 3000);
    } else {
      EXPECT_FALSE(texts[0].state.clip) << "drawn whole, past the frame";
    }
    EXPECT_EQ(texts[1].state.clip, frame);
    EXPECT_EQ(TRecordingSurface::CharHeight(texts[1].state.font), 100);
  }
}

// In pixels, and back in pixels after a mapping, the default font is the
// DC's 16 device units; a saved state keeps whether a font was selected.
TEST(DcRecording, TheDefaultFontInPixelsAndAcrossSavedStates) {
  auto dc = MakeDC(600);
  const int saved = dc->SaveDC();
  MapAtScale(*dc, 250);
  dc->SelectObject(TFont("Arial", -500));
  const int selected = dc->SaveDC();
  dc->RestoreFont();
  dc->TextOut(0, 0, "default");
  ASSERT_TRUE(dc->RestoreDC(selected));
  dc->TextOut(0, 0, "selected");
  ASSERT_TRUE(dc->RestoreDC(saved));
  dc->TextOut(0, 0, "pixels");
  const auto texts = dc->Recording()->OfKind(TRecordingSurface::Text_);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(TRecordingSurface::CharHeight(texts[0].state.font), 100);
  EXPECT_EQ(TRecordingSurface::CharHeight(texts[1].state.font), 472) << "5 m at 1:250 is 20 mm";
  EXPECT_EQ(texts[2].state.font, DefaultLogFont());
  EXPECT_EQ(dc->GetFont(), DefaultLogFont());
}

TEST(DcRecording, SaveAndRestoreState) {
  auto dc = MakeDC();
  int id = dc->SaveDC();
  dc->SetMapMode(MM_LOMETRIC);
  dc->SelectObject(Font10());
  dc->IntersectClipRect(TRect(0, 0, 10, 10));
  EXPECT_TRUE(dc->RestoreDC(id));
  EXPECT_EQ(dc->GetMapMode(), MM_TEXT);
  EXPECT_EQ(dc->GetFont(), DefaultLogFont());
  EXPECT_EQ(dc->GetClipBox(), TRect(0, 0, 4000, 6000));
  EXPECT_FALSE(dc->RestoreDC());
}

TEST(DcRecording, PatBltWhitenessFillsWhite) {
  auto dc = MakeDC();
  dc->PatBlt(0, 0, 50, 60, WHITENESS);
  auto f = dc->Recording()->OfKind(TRecordingSurface::Fill);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].rect, TRect(0, 0, 50, 60));
  EXPECT_EQ(f[0].fillBrush.GetColor(), TColor::White);
}

}  // namespace
