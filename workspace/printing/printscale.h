// The arithmetic of a printed picture at a true scale 1:N, in the
// picture's logical units (a centimetre of world length): which picture a
// selection bit names, the graduation of the printed rulers, the printed
// scale bar and the part of a range that fits the space on the paper.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The picture number of a picture mask: its highest set bit (bit 31
// included). A mask of 0 throws TXOwl with idelib's 18144.
int IndexFromSelection(std::uint32_t mask);

// Metres of a length in centimetres, without sign, with as many decimals
// as it needs (250 reads "2.5", 1000 "10", 5 "0.05").
std::string PrintedMetres(int centimetres);

// The printed rulers' tick spacings: 2, 10 and 20 mm on paper as world
// centimetres (integer division), never under 1 cm.
struct PrintedRulerSpacing {
  int minor, medium, major;
};
PrintedRulerSpacing PrintedRulerSpacings(int scale);

struct PrintedTick {
  int at;              // logical units along the axis
  int level;           // 0 minor (a third), 1 medium (half), 2 major (full)
  std::string label;   // major ticks only: metres from the wall or datum
};
// The ticks of a ruler over [from, to]: from one minor step before the
// stretch (rounded towards zero) to one after it.
std::vector<PrintedTick> PrintedRulerTicks(int from, int to, int scale);

// The scale bar under a printed picture: 1 m at 1:50, 10 m at 1:100,
// 1:250 and 1:500, else 1 cm on paper; a bar whose tenth is no whole
// centimetre is made 2, 5 or 10 times longer. Ticks every tenth: long at
// the start, the middle and the end, short between the start and the
// middle, labelled in metres at the long and short ticks.
struct PrintedScaleBar {
  int length = 0;  // centimetres of world length
  int step = 0;
  struct Tick {
    int offset;  // from the bar's start
    bool isLong;
    std::string label;
  };
  std::vector<Tick> ticks;  // the labelled ticks, in order
  std::string caption;      // "Scale 1:N"
};
PrintedScaleBar MakePrintedScaleBar(int scale);

// The part of a range [from, to] (logical units, from < to) that a space
// of `space` units shows. A range no larger than the space shows whole.
// Across, the wall line x = 0 comes half way across the space, or the
// nearer end of the range meets the space's edge; up and down the datum
// y = 0 comes a third of the space below its top, or the nearer end
// meets the edge. A window that so falls outside the range is moved
// into it.
struct FitWindow {
  int from, to;
};
FitWindow BestFitAcross(int from, int to, int space);
FitWindow BestFitUpDown(int from, int to, int space);
