/*
 * Turns selection bits, lengths and scales into the numbers and labels of a printed picture.
 * Nothing is kept between calls: the ruler ticks take their distances from the spacing function,
 * and both ruler and scale bar are labelled by the metre formatter. The two fit functions work out
 * how far the window reaches below zero, then a shared helper pushes it back into the range.
 */
#include "printscale.h"

#include <cstdlib>

#include "module.h"
#include "printids.h"
#include "zuraradll.h"

int IndexFromSelection(std::uint32_t mask) {
  if (mask == 0) throw TXOwl(IdeString(PrintStrings::NoDrawingPrintoutIndex));
  int i = 31;
  while (!(mask & (std::uint32_t(1) << i))) --i;
  return i;
}

std::string PrintedMetres(int centimetres) {
  const long cm = std::labs(static_cast<long>(centimetres));
  std::string text = std::to_string(cm / 100);
  const long rest = cm % 100;
  if (rest != 0) {
    text += '.';
    text += static_cast<char>('0' + rest / 10);
    if (rest % 10) text += static_cast<char>('0' + rest % 10);
  }
  return text;
}

PrintedRulerSpacing PrintedRulerSpacings(int scale) {
  auto atLeastOne = [](int v) { return v < 1 ? 1 : v; };
  return {atLeastOne(2 * scale / 10), atLeastOne(10 * scale / 10), atLeastOne(20 * scale / 10)};
}

std::vector<PrintedTick> PrintedRulerTicks(int from, int to, int scale) {
  std::vector<PrintedTick> ticks;
  if (scale < 1 || to < from) return ticks;
  const PrintedRulerSpacing s = PrintedRulerSpacings(scale);
  // Division truncates towards zero, so a negative start needs the extra step back: -25 to 25 at
  // 1:50 has a minor step of 10 and gets ticks from -30 to 30.
  for (long x = (static_cast<long>(from) / s.minor - 1) * s.minor; x < static_cast<long>(to) + s.minor; x += s.minor) {
    const long a = std::labs(x);
    PrintedTick t{static_cast<int>(x), 0, {}};
    // The major spacing is twice the medium one, so a major tick passes the medium test as well.
    if (a % s.medium == 0) t.level = a % s.major == 0 ? 2 : 1;
    if (t.level == 2) t.label = PrintedMetres(static_cast<int>(x));
    ticks.push_back(t);
  }
  return ticks;
}

PrintedScaleBar MakePrintedScaleBar(int scale) {
  PrintedScaleBar bar;
  if (scale < 1) return bar;
  bar.length = scale == 50 ? 100 : (scale == 100 || scale == 250 || scale == 500) ? 1000 : scale;
  // Ticks on whole centimetres: a bar of 25 cm (1:25) becomes 50 cm.
  for (int factor : {1, 2, 5, 10}) {
    // Factor 10 always fits, so the step is exact: 1:24 tries 24, 48 and 120, and steps by 12.
    if ((bar.length * factor) % 10 == 0) {
      bar.length *= factor;
      break;
    }
  }
  bar.step = bar.length / 10;
  for (int k = 0; k <= 10; ++k) {
    if (k > 5 && k < 10) continue;
    const int offset = k * bar.step;
    bar.ticks.push_back({offset, k == 0 || k == 5 || k == 10, PrintedMetres(offset)});
  }
  bar.caption = IdeString(1214) + " 1:" + std::to_string(scale);
  return bar;
}

namespace {

FitWindow MoveInto(long lower, int from, int to, int space) {
  // The callers pass only ranges larger than the space, so correcting the lower end last cannot
  // push the upper end past the range.
  if (lower + space > to) lower = static_cast<long>(to) - space;
  if (lower < from) lower = from;
  return {static_cast<int>(lower), static_cast<int>(lower + space)};
}

}  // namespace

FitWindow BestFitAcross(int from, int to, int space) {
  if (static_cast<long>(to) - from <= space) return {from, to};
  long d = space / 2;
  if (std::labs(from) < d) d = std::labs(from);
  // With -900 to 100 in a space of 400, d becomes 300 and the window is -300 to 100.
  if (std::labs(to) < d) d = space - std::labs(to);
  return MoveInto(-d, from, to, space);
}

FitWindow BestFitUpDown(int from, int to, int space) {
  if (static_cast<long>(to) - from <= space) return {from, to};
  // Two thirds of the space lie below zero: -500 to 500 in a space of 300 shows -200 to 100.
  const long t = space / 3;
  long d;
  if (std::labs(from) < 2 * t)
    d = std::labs(from);
  else if (std::labs(to) < t)
    d = space - std::labs(to);
  else
    d = 2 * t;
  return MoveInto(-d, from, to, space);
}
