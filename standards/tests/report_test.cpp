// The report text of a standard and its printed table.
#include <clocale>
#include <locale>
#include <sstream>

#include "bs8002.h"
#include "cell.h"
#include "ciria104.h"
#include "customstandard.h"
#include "geoguide1.h"
#include "modifiedstandard.h"
#include "standardprintout.h"
#include "standardtest.h"

namespace {

// The string stream is built anew on each call and takes the global C++ locale in force at that
// moment. The locale test depends on this: it switches the locale first and calls here afterwards.
std::string Report(const DesignStandard &s, bool si = true) {
  std::ostringstream os;
  s.Print(os, OutputParams(Length_t(0.0), si));
  return os.str();
}

// The report holds the line, after its indentation.
void ExpectLine(const std::string &report, const std::string &line) {
  std::istringstream in(report);
  std::string l;
  // Tabs are stripped from the front only, and the rest must equal the whole line: "On prop
  // forces" matches a heading but not "On prop forces = 1.00". A line that is empty or holds
  // nothing but tabs is compared as it stands, because substr from npos would throw.
  while (std::getline(in, l))
    if (l.substr(l.find_first_not_of('\t') == std::string::npos ? 0 : l.find_first_not_of('\t')) == line) return;
  ADD_FAILURE() << "no line \"" << line << "\" in\n" << report;
}

TEST(Report, BS8002LinesAndTheirOrder) {
  const std::string r = Report(BS8002Amd0());
  // rfind with position 0 can match only at the first character, so this checks how the report
  // begins, not merely that it holds the text.
  EXPECT_EQ(r.rfind("Design Standard\nType = British Standard 8002\nEarth pressure coefficients\n\tType = ", 0), 0u)
      << r;
  // ExpectLine searches from the top each time, so this list proves that the lines are present,
  // not their sequence.
  for (const char *line : {"Tension crack limited to the retained height", "Cantilever toe-in = 20%",
                           "Equilibrium calculated at the minimum safe embedment (with designated safety factors)",
                           "Partial factors", "Unfavourable", "Permanent (G) = 1.00", "Minimum surcharge = 10 kPa",
                           "On shearing resistance = 1.20", "On effective cohesion = 1.20",
                           "On undrained strength = 1.50", "On effective earth pressures = 1.00",
                           "Safety factor on resistance applied via: Gross passive pressures",
                           "Minimum active pressure = 0 kN/m^3",
                           "Unplanned excavation = 10% of clear height, but minimum of 0.5m",
                           "Softened formation = 0 m", "On bending moments = 1.00", "On prop forces"})
    ExpectLine(r, line);
  // the groups nest: a factor of an action is two levels below the
  // partial factors
  EXPECT_NE(r.find("\n\t\tUnfavourable\n\t\t\tPermanent (G) = 1.00\n"), std::string::npos) << r;
}

TEST(Report, CP2PropFactorsAndEquilibrium) {
  const std::string r = Report(CP2());
  ExpectLine(r, "Short-term = 2.20/2.20");
  ExpectLine(r, "Long-term = 2.30/2.30");
  ExpectLine(r, "Equilibrium calculated at failure (at minimum embedment with all safety factors = 1.0)");
  ExpectLine(r, "Minimum active pressure = 4.71 kN/m^3");
  ExpectLine(r, "On effective earth pressures = 2.00");
}

TEST(Report, AngleDependentFactorsShowBothValuesWhenTheyDiffer) {
  CIRIA104GrossPrMethod gross(CIRIA104::ModeratelyConservative, CIRIA104::Temporary);
  ExpectLine(Report(gross), "On effective earth pressures = 1.20 (phi <= 20°);1.50 (phi > 30°)");
  // The strength factor steps just above 30 degrees, to 1.10.
  CIRIA104StrengthFactorMethod strength(CIRIA104::ModeratelyConservative, CIRIA104::Temporary);
  ExpectLine(Report(strength), "On shearing resistance = 1.20 (phi <= 20°);1.10 (phi > 30°)");
  ExpectLine(Report(strength), "On effective cohesion = 1.20 (phi <= 20°);1.10 (phi > 30°)");
  CIRIA104StrengthFactorMethod wc(CIRIA104::WorstCredible, CIRIA104::Permanent);
  // With equal values at both angles the line has one number and no phi notes; the whole-line
  // match would fail on a trailing note.
  ExpectLine(Report(wc), "On shearing resistance = 1.20");
}

TEST(Report, CustomValuesAndTheDecimalPointWhateverTheLocale) {
  CustomDesignStandard c{Geoguide1()};
  c.CantileverToeIn(10);
  // The constructor takes the maximum (1.5 m) before the minimum (0.5 m), the reverse of the order
  // in the report line.
  c.SetOverdig(new CustomOverdig(Ratio_t(10), Length_t(1.5), Length_t(0.5)));
  c.MinSurcharge(Pressure_t(12.5e3));
  // A decimal-comma locale, where the machine has one.
  std::locale old;
  bool comma = false;
  try {
    // Where the machine lacks this locale, the std::locale constructor throws before anything has
    // been switched. comma then stays false and the same lines are checked under the current
    // locale.
    std::locale::global(std::locale("de_DE.UTF-8"));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    comma = true;
  } catch (const std::runtime_error &) {
  }
  const std::string r = Report(c);
  if (comma) {
    // Both locales are process-wide, so each is put back before the checks; otherwise later tests
    // would run with a decimal comma.
    std::locale::global(old);
    std::setlocale(LC_ALL, "C");
  }
  ExpectLine(r, "Cantilever toe-in = 10%");
  ExpectLine(r, "Minimum surcharge = 12.5 kPa");
  ExpectLine(r, "On undrained strength = 2.00");
  ExpectLine(r, "Unplanned excavation = Custom overdig: 10% of clear height (minimum = 0.5 m; maximum = 1.5 m");
}

std::string CellText(const Table &t, int row) {
  // A cell of another class gives a null cast and the placeholder text, which matches none of the
  // expected section starts, so the test fails with a message instead of a crash.
  auto *cell = dynamic_cast<TextCell *>(t.GetRow(row)->GetCell(0));
  return cell ? cell->Text() : std::string("(not a text cell)");
}

TEST(Printout, SevenRowsWithoutTabsAndWithoutTheReserve) {
  Geoguide1 g;
  // The reserve scales the part of a factor above 1. The 1.30 expected on shearing resistance is 1
  // + 0.2 x 1.5, from a factor of 1.2, while a factor of 1.00 stays 1.00.
  SaferDesignStandard safer(g, Ratio_t(1.5));
  DesignStandardPrintout p(safer, OutputParams());
  EXPECT_EQ(p.Name(), "Design Standard");
  ASSERT_EQ(p.ColumnCount(), 1);
  EXPECT_EQ(p.GetColumn(0)->GetBorder(), 12);
  EXPECT_EQ(p.GetColumn(0)->GetAlignment(), 17);
  // This count must be fatal when wrong, since the loop and the border checks below fetch rows by
  // index.
  ASSERT_EQ(p.RowCount(), 7);
  // Each section has no text of its own: its lines follow a line break,
  // as the core library prints a compound message.
  const char *starts[] = {"\nType = Hong Kong Geoguide 1", "\nEquilibrium calculated at the minimum safe",
                          "\nUnfavourable",               "\nOn shearing resistance = 1.30",
                          "\nOn effective earth pressures = 1.00", "\nUnplanned excavation = None",
                          "\nOn bending moments = 1.00"};
  for (int i = 0; i < 7; ++i) {
    const std::string &text = CellText(p, i);
    EXPECT_EQ(text.rfind(starts[i], 0), 0u) << "row " << i << ": " << text;
    EXPECT_EQ(text.find('\t'), std::string::npos) << text;
    EXPECT_EQ(text.find("Safety reserve"), std::string::npos) << text;
  }
  // a line two levels down in a section (below "Unfavourable"): one level
  // of indentation, four blanks; 1 + 0.5 x 1.5 on Geoguide 1's 1.5
  EXPECT_NE(CellText(p, 2).find("\nUnfavourable\n    Permanent (G) = 1.75\n"), std::string::npos)
      << CellText(p, 2);
  EXPECT_EQ(p.GetRow(0)->GetCell(0)->GetBorder(), 13);
  EXPECT_EQ(p.GetRow(1)->GetCell(0)->GetBorder(), 0);
}

}  // namespace
