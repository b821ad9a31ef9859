// Texts that a result picture writes about the wall line (x = 0) in a drawing
// whose y axis points upwards with level 0 at y = 0.
#pragma once

#include <string>

#include "geometry.h"

class TDC;

// Measures the text in the context's current font (from the empty rectangle
// at the origin, no prefix processing), moves the rectangle left by half the
// sum of its left and right edges (truncated towards zero) and down by
// bandsBelow times its bottom, and draws the text there centred, unclipped.
// With bandsBelow 2 the text stands centred on x = 0 in the band from
// y = -2b to y = -b, b the measured height. Answers the rectangle used.
TRect DrawWallLineText(TDC &dc, const std::string &text, int bandsBelow);

// The notice of a result that has not been calculated ("Earth pressures have
// not been calculated", …): one to two text heights below level 0.
TRect DrawNotCalculatedNotice(TDC &dc, const std::string &text);
