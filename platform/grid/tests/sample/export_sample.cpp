// Writes the sample workbooks that check_export.py reads back: a table of
// three heading rows, a units row and numbers in the formats of the tables,
// with a hidden column, frozen header rows and first column, and a
// worksheet name that must be cut.
#include <cstdio>
#include <string>

#include "ssapi.h"

namespace {

int Write(const std::string &path, const char *name, bool withTable) {
  HSS h = nullptr;
  SSNew(nullptr, &h);
  SSInitTable(h);
  h->SetName(name);
  if (withTable) {
    SSSetMaxCol(h, 4);
    const char *head[4][4] = {{"Depth", "", "", "m"},
                              {"Unfactored", "Bending", "Moment", "kNm/m"},
                              {"Shear", "Force", "", "kN/m"},
                              {"Kc", "", "", ""}};
    for (int c = 1; c <= 4; ++c)
      for (int r = 1; r <= 4; ++r) SSSetTextRC(h, r, c, head[c - 1][r - 1]);
    const unsigned places[4] = {2, 3, 0, 2};
    for (int c = 1; c <= 4; ++c) {
      SSSetSelection(h, -1, c, 0, c);
      SSSetNumberFormat(h, grid::DecimalFormat(places[c - 1]).c_str());
      SSSetAlignment(h, grid::kAlignRight, 0, 1, 0);
    }
    // The last row holds the float noise of a sum of thicknesses.
    const double values[4][4] = {{0.0, 0.0, 12.5, 0.25},
                                 {1.5, -250.1234, -8.0, 0.5},
                                 {3.25, 1234.5678, 2.5, 0.75},
                                 {4.609999999999945, 0.1 + 0.2, -2.5, 0.125}};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) SSSetNumberRC(h, 5 + r, c + 1, values[r][c]);
    SSSetSelection(h, 1, 2, 4, 2);
    SSSetPattern(h, 1, grid::RGB(192, 192, 192), grid::kWhite);
    // The header block of column 2 boxed: sides on every row, a top on the
    // first and a bottom on the last.
    const grid::Colour grey = grid::RGB(128, 128, 128);
    for (int r = 1; r <= 4; ++r) {
      SSSetSelection(h, r, 2, r, 2);
      SSSetBorder(h, -1, 1, 1, r == 1, r == 4, 0, grid::kBlack, grey, grey, grid::kBlack, grid::kBlack);
    }
    SSSetColWidth(h, 3, 3, 0, 0);  // the shear column hidden
    SSSetRowHeight(h, 6, 6, 0, 0);  // and the second data row
    SSSetColWidthAuto(h, -1, 2, 0, 2, 1);
    SSSetFixedRows(h, 1, 4);
    SSSetFixedCols(h, 1, 1);
  } else {
    SSSetNumberRC(h, 1, 1, 1.0);
  }
  int status = SSWrite(h, path.c_str(), grid::kFileXlsx);
  if (status) std::fprintf(stderr, "%s\n", SSGetLastError(h).c_str());
  SSDelete(h, 0);
  return status;
}

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  std::string dir = argv[1];
  if (Write(dir + "/table.xlsx", "Earth Pressures With Maximized Safety Factors", true)) return 1;
  if (Write(dir + "/names.xlsx", "Forces [kN/m]: Stage 1/2 *final?\\", false)) return 1;
  return 0;
}
