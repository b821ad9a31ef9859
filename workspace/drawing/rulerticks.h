// The graduation of a drawing's rulers, in the drawing's logical units (a
// centimetre of world length): where the minor, medium and major ticks of
// a stretch of the axis fall at a scale 1:N and what the major ticks read.
// Minor, medium and major ticks lie every 0.2 m, 1 m and 2 m (SI) or 1 ft,
// 5 ft and 10 ft (imperial) at 1:100, in proportion at other scales.
#pragma once

#include <string>
#include <vector>

#include "quantity.h"

struct RulerSpacings {
  Quantity<0, 1, 0, double> minor, medium, major;  // at 1:100
};

// The spacings of the document's units.
RulerSpacings RulerSpacingsFor(bool siUnits);

struct RulerTick {
  enum Kind { Minor, Medium, Major };
  int at;  // logical units along the axis
  Kind kind;
};

struct RulerLabel {
  int at;  // the major tick it belongs to
  std::string text;
};

struct RulerGraduation {
  std::vector<RulerTick> ticks;  // in increasing order of position
  std::vector<RulerLabel> labels;
};

// The ticks from one major step before the stretch [from, to] to one
// after it, the first major tick on a whole multiple of the major step.
// Labels read metres or feet: with one decimal finer than 1:50, else the
// nearest whole number. A tick level whose step would be under one
// logical unit is left out (finer than the drawing can place it), and a
// scale below 1 gives no graduation, so no loop can stall.
RulerGraduation GraduateRuler(int from, int to, int scale, bool siUnits);
