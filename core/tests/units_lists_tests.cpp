// Unit lists and unit-chooser helpers, with a chooser that records what it
// is given instead of a combo box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quantityuihelper.h"
#include "unitlist.h"
#include "units.h"

namespace {

using SI = SIUnits<double>;
using CGS = CGSUnits<double>;
using IMP = ImperialUnits<double>;

// Rows are a plain vector, so a row's index is its position and stays valid as more are appended.
// The fields are public so that a test can read what a helper loaded, or add rows and change the
// selection without the helper being told.
class FakeChooser : public UnitChooser {
 public:
  // Returns the index of the new row, so the first call gives 0. Rows are neither sorted nor
  // merged, which lets tests check load order and would expose duplicates.
  int AddString(const std::string &text) override {
    entries.push_back(text);
    return static_cast<int>(entries.size()) - 1;
  }
  // The search starts after indexStart: -1 scans from row 0, while 0 skips row 0 and begins at row
  // 1. The comparison is exact, including case, and there is no wrap-around to earlier rows.
  int FindExactString(const std::string &text, int indexStart) const override {
    ++finds;
    for (std::size_t i = indexStart < 0 ? 0 : static_cast<std::size_t>(indexStart) + 1;
         i < entries.size(); ++i)
      if (entries[i] == text) return static_cast<int>(i);
    return -1;
  }
  // An index out of range clears the selection instead of keeping the previous one. With 7 rows,
  // index 6 is accepted and 7 gives -1.
  int SetSelIndex(int index) override {
    selected = index >= 0 && index < static_cast<int>(entries.size()) ? index : -1;
    return selected;
  }
  // With no selection this returns -1 and leaves text untouched. Otherwise it returns the copied
  // length after cutting to maxChars, so 0 is a valid answer and callers must test for a negative
  // result.
  int GetSelString(std::string &text, int maxChars) const override {
    if (selected < 0) return -1;
    text = entries[selected].substr(0, maxChars);
    return static_cast<int>(text.size());
  }

  std::vector<std::string> entries;
  int selected = -1;
  mutable int finds = 0;
};

// Keeps only the symbols, in list order, so comparing two results checks order and duplicates but
// says nothing about the values.
template <class Q>
std::vector<std::string> Symbols(const UnitList<Q> &list) {
  std::vector<std::string> s;
  for (const Q &u : list.GetList()) s.push_back(u.Units());
  return s;
}

using V = std::vector<std::string>;

// Each list against the published one, with its working unit (the SI
// default) and its imperial default.
template <class Q>
void ExpectList(const V &symbols, const Q &working, const Q &imperial) {
  UnitList<Q> list;
  EXPECT_EQ(Symbols(list), symbols);
  // These three checks compare addresses, not values: the list must hand out the catalogue objects
  // themselves. That is why working and imperial are taken by reference; by-value parameters would
  // make every check fail.
  EXPECT_EQ(&UnitList<Q>::WorkingUnit(), &working);
  EXPECT_EQ(&list.DefaultSI(), &working);
  EXPECT_EQ(&list.DefaultImperial(), &imperial);
  // Elements are full copies: values as in the catalogue.
  for (const Q &u : list.GetList()) EXPECT_GT(u.Value(), 0.0) << u.Units();
}

TEST(UnitsLists, EveryQuantityOffersItsUnitsInOrder) {
  ExpectList<Quantity<0, 0, 0>>({""}, Units<double>::unity, Units<double>::unity);
  // The template arguments are the exponents of mass, length and time, so a length is 0, 1, 0 and
  // a velocity 0, 1, -1.
  ExpectList<Quantity<0, 1, 0>>({"mm", "cm", "m", "in", "ft", "yd", "fathom"}, SI::m, IMP::ft);
  ExpectList<Quantity<0, 2, 0>>(
      {"mm^2", "cm^2", "m^2", "km^2", "in^2", "ft^2", "yd^2", "mile^2"}, SI::m2, IMP::ft2);
  ExpectList<Quantity<0, 3, 0>>({"mm^3", "cm^3", "m^3", "km^3", "in^3", "ft^3", "yd^3"}, SI::m3,
                                IMP::ft3);
  ExpectList<Quantity<0, 1, -1>>(
      {"mm/yr", "cm/yr", "m/yr", "m/s", "in/s", "in/year", "ft/s", "mph"}, SI::m_per_s,
      IMP::ft_per_s);
  // Length per force: force is 1, 1, -2, so dividing a length by it gives 0-1, 1-1, 0+2, which is
  // -1, 0, 2. One unit serves as both the SI and the imperial default.
  ExpectList<Quantity<-1, 0, 2>>({"m/kN"}, SI::m_per_kN, SI::m_per_kN);
  ExpectList<Quantity<1, 1, -2>>(
      {"N", "kN", "MN", "GN", "kgf", "tonnef", "pdl", "lbf", "tonf", "kip", "tonf(US)"}, SI::kN,
      IMP::kip);
  ExpectList<Quantity<1, 2, -2>>({"Nm", "kNm", "MNm", "GNm", "gf x m", "kgf x m", "tonnef x m",
                                  "ft-pdl", "ft-lbf", "ft-tonf", "in-kip", "ft-kip", "ft-tonf(US)"},
                                 SI::kNm, IMP::kip_ft);
  ExpectList<Quantity<1, 0, -2>>({"kN/m", "MN/m", "GN/m", "kgf/m", "tonnef/m", "pdl/ft", "lbf/ft",
                                  "tonf/ft", "kip/ft", "tonf(US)/ft"},
                                 SI::kN_per_m, IMP::kip_per_ft);
  ExpectList<Quantity<1, -3, 0>>({"kg/m^3", "tonne/m^3", "lb/ft^3", "ton/ft^3"}, SI::kg_per_m3,
                                 IMP::lb_per_ft3);
  // Force per volume: 1, 1, -2 less three lengths gives 1, -2, -2. Mass density above is 1, -3, 0,
  // so the two lists cannot be mixed up by type.
  ExpectList<Quantity<1, -2, -2>>(
      {"kN/m^3", "kgf/m^3", "tonnef/m^3", "lbf/ft^3", "tonf/ft^3", "tonf(US)/ft^3"}, SI::kN_per_m3,
      IMP::lbf_per_ft3);
  ExpectList<Quantity<1, -1, -2>>({"Pa", "kPa", "MPa", "GPa", "kgf/cm^2", "tonnef/m^2", "psi",
                                   "lbf/ft^2", "tonf/ft^2", "kip/in^2", "kip/ft^2", "tonf(US)/ft^2"},
                                  SI::kPa, IMP::kip_per_ft2);
  ExpectList<Quantity<1, -1, 0>>({"kg/m", "lb/ft"}, SI::kg_per_m, IMP::lb_per_ft);
  ExpectList<Quantity<1, -2, 0>>({"kg/m^2", "lb/ft2"}, SI::kg_per_m2, IMP::lb_per_ft2);
}

TEST(UnitsLists, AddRemoveAndIndependence) {
  using Length = Quantity<0, 1, 0>;
  UnitList<Length> list, other;
  // The foot is already offered; adding it again is expected to append a second entry, not to be
  // ignored.
  list.AddUnit(IMP::ft);
  EXPECT_EQ(Symbols(list), (V{"mm", "cm", "m", "in", "ft", "yd", "fathom", "ft"}));
  list.AddUnit(IMP::ft2_per_ft);  // same value as the foot
  // One call is expected to remove every match: 7 original entries plus 2 added make 9, and
  // dropping both feet and the equal-valued ft2_per_ft leaves 6.
  list.RemoveUnit(IMP::ft);
  EXPECT_EQ(Symbols(list), (V{"mm", "cm", "m", "in", "yd", "fathom"}));
  list.RemoveUnit(SI::km);  // not offered: nothing changes
  EXPECT_EQ(Symbols(list).size(), 6u);
  // Removing by an element of the list itself.
  list.RemoveUnit(list.GetList().front());
  // Only mm, the front entry, may go. A removal loop that kept comparing against an argument
  // living in the list could see it change after the first erase and drop the wrong units.
  EXPECT_EQ(Symbols(list), (V{"cm", "m", "in", "yd", "fathom"}));
  list.RemoveAllUnits();
  EXPECT_TRUE(list.GetList().empty());
  // The defaults do not depend on what the list still offers: they refer to the same catalogue
  // objects even when it is empty.
  EXPECT_EQ(&list.DefaultSI(), &SI::m);
  EXPECT_EQ(&list.DefaultImperial(), &IMP::ft);
  EXPECT_EQ(&UnitList<Length>::WorkingUnit(), &SI::m);
  // The second list was never edited, so its full 7 entries show that changes stay within one
  // instance.
  EXPECT_EQ(Symbols(other).size(), 7u);
  // The catalogue constants themselves are untouched.
  EXPECT_EQ(IMP::ft.Value(), 0.3048);
  EXPECT_EQ(IMP::ft.Units(), "ft");
}

// Loads a helper into a fake chooser.
template <class H>
FakeChooser Load(H &helper) {
  FakeChooser box;
  helper.SetComboBox(&box);
  helper.LoadComboBox();
  // The helper has been given the address of a local object, so it must be detached before the box
  // is returned. Afterwards the caller can inspect the returned rows, but the helper no longer
  // follows them.
  helper.SetComboBox(nullptr);
  return box;
}

TEST(UnitsHelpers, LoadingSelectsTheDefaultOfTheUnitSystem) {
  using Length = Quantity<0, 1, 0>;
  struct Case {
    const char *name;
    // A factory rather than a ready helper: the braced vector copies its elements, which a
    // unique_ptr member would not allow. It also hides the differing helper types behind their
    // common base.
    std::function<std::unique_ptr<UnitUIHelper>()> make;
    V entries;
    // Zero-based row in entries expected to be selected after loading, such as 2 for m and 4 for
    // ft in the plain length list.
    int selected;
  };
  const V lengths{"mm", "cm", "m", "in", "ft", "yd", "fathom"};
  // Twelve entries against thirteen for the plain moment: there is no per-length counterpart of
  // in-kip. The expected defaults are kNm/m at row 1 and ft-kip/ft at row 10.
  const V moments{"Nm/m",      "kNm/m",     "MNm/m",      "GNm/m",      "gf x m/m",  "kgf x m/m",
                  "tonnef x m/m", "ft-pdl/ft", "ft-lbf/ft", "ft-tonf/ft", "ft-kip/ft", "ft-tonf(US)/ft"};
  const std::vector<Case> cases = {
      {"length SI", [] { return std::make_unique<QuantityUIHelper<Length>>(true); }, lengths, 2},
      {"length imperial", [] { return std::make_unique<QuantityUIHelper<Length>>(false); }, lengths, 4},
      {"force imperial",
       [] { return std::make_unique<QuantityUIHelper<Quantity<1, 1, -2>>>(false); },
       {"N", "kN", "MN", "GN", "kgf", "tonnef", "pdl", "lbf", "tonf", "kip", "tonf(US)"},
       9},
      {"dimensionless", [] { return std::make_unique<QuantityUIHelper<Quantity<0, 0, 0>>>(true); },
       {""}, 0},
      {"small length SI", [] { return std::make_unique<SmallLengthUIHelper>(true); },
       {"mm", "cm", "in", "ft", "fathom"}, 0},
      {"small length imperial", [] { return std::make_unique<SmallLengthUIHelper>(false); },
       {"mm", "cm", "in", "ft", "fathom"}, 2},
      {"area per length SI", [] { return std::make_unique<AreaPerLengthUIHelper>(true); },
       {"cm^2/m", "in^2/ft"}, 0},
      {"area per length imperial", [] { return std::make_unique<AreaPerLengthUIHelper>(false); },
       {"cm^2/m", "in^2/ft"}, 1},
      {"section modulus imperial",
       [] { return std::make_unique<MomentOfAreaPerLengthUIHelper>(false); },
       {"cm^3/m", "m^3/m", "ft^3/ft"}, 2},
      {"second moment SI",
       [] { return std::make_unique<SecondMomentOfAreaPerLengthUIHelper>(true); },
       {"cm^4/m", "m^4/m", "ft^4/ft"}, 0},
      {"moment per length SI", [] { return std::make_unique<MomentOfForcePerLengthUIHelper>(true); },
       moments, 1},
      {"moment per length imperial",
       [] { return std::make_unique<MomentOfForcePerLengthUIHelper>(false); }, moments, 10},
      {"small velocity imperial", [] { return std::make_unique<SmallVelocityUIHelper>(false); },
       {"mm/yr", "cm/yr", "m/yr", "in/year"}, 3},
      {"small velocity SI", [] { return std::make_unique<SmallVelocityUIHelper>(true); },
       {"mm/yr", "cm/yr", "m/yr", "in/year"}, 0},
  };
  for (const Case &c : cases) {
    std::unique_ptr<UnitUIHelper> h = c.make();
    FakeChooser box;
    h->SetComboBox(&box);
    h->LoadComboBox();
    // The case name is streamed into the failure text, and EXPECT lets the loop go on, so one bad
    // row does not hide the others.
    EXPECT_EQ(box.entries, c.entries) << c.name;
    EXPECT_EQ(box.selected, c.selected) << c.name;
  }
  // A named helper is found again by a checked down-cast to its base
  // instance, as quantity edits recover the typed helper.
  std::unique_ptr<UnitUIHelper> small = std::make_unique<SmallLengthUIHelper>(true);
  EXPECT_NE(dynamic_cast<QuantityUIHelper<Length> *>(small.get()), nullptr);
  using Area = Quantity<0, 2, 0>;
  // Helpers for different dimensions are unrelated types, so the cast yields null instead of a
  // helper of the wrong quantity.
  EXPECT_EQ(dynamic_cast<QuantityUIHelper<Area> *>(small.get()), nullptr);
}

TEST(UnitsHelpers, DefaultsAndOutputUnits) {
  SmallLengthUIHelper small(false);
  EXPECT_EQ(small.DefaultUnits().Units(), "in");
  // Without an argument the unit system given to the constructor decides, here imperial. A bool
  // argument overrides it for that call, true meaning SI.
  EXPECT_EQ(small.OutputUnits().Units(), "in");
  EXPECT_EQ(small.OutputUnits(false).Units(), "in");
  EXPECT_EQ(small.OutputUnits(true).Units(), "mm");
  EXPECT_EQ(small.OutputUnits(true).Value(), 0.001);
  // Through the base instance the named helper's defaults still apply.
  const QuantityUIHelper<Quantity<0, 1, 0>> &base = small;
  // A plain imperial length helper would answer ft, so in shows that the call reaches the derived
  // helper's choice.
  EXPECT_EQ(base.OutputUnits().Units(), "in");

  SmallVelocityUIHelper rate(false);
  EXPECT_EQ(rate.OutputUnits().Value(), IMP::in_per_year.Value());
  EXPECT_EQ(rate.OutputUnits().Units(), "in/year");

  QuantityUIHelper<Quantity<1, -1, -2>> pressure(true);
  EXPECT_EQ(pressure.OutputUnits().Units(), "kPa");
  EXPECT_EQ(pressure.OutputUnits(false).Units(), "kip/ft^2");
  // Values are in base SI units, here pascals, although the SI default is kPa: 4448.222 N over
  // 0.09290304 square metres is about 47880.26.
  EXPECT_EQ(pressure.DefaultImperial().Value(), 47880.26);
}

TEST(UnitsHelpers, CurrentUnitFollowsTheSelection) {
  using Length = Quantity<0, 1, 0>;
  QuantityUIHelper<Length> h(true);
  FakeChooser box;
  h.SetComboBox(&box);
  h.LoadComboBox();
  // ASSERT rather than EXPECT, because the steps below rely on the full list being loaded with m
  // selected.
  ASSERT_EQ(box.selected, 2);
  EXPECT_EQ(h.GetCurrentUnit().Units(), "m");
  // The selection is changed behind the helper's back, so GetCurrentUnit must ask the chooser on
  // each call and not rely on a remembered unit.
  box.SetSelIndex(4);
  const Length ft = h.GetCurrentUnit();
  EXPECT_EQ(ft.Units(), "ft");
  EXPECT_EQ(ft.Value(), 0.3048);
  box.SetSelIndex(-1);  // nothing selected
  EXPECT_EQ(h.GetCurrentUnit().Units(), "m");
  // The row must be added before it is selected: it becomes row 7, which the fake would otherwise
  // reject as out of range.
  box.entries.push_back("furlong");  // a text no offered unit has
  box.SetSelIndex(7);
  EXPECT_EQ(h.GetCurrentUnit().Units(), "m");
  // A unit added after loading can be matched but is not shown.
  h.AddUnit(IMP::furlong);
  // The selection is still row 7; only the helper's list has changed, so its text now finds a
  // unit. A furlong is 660 ft, and 660 x 0.3048 = 201.168.
  EXPECT_EQ(h.GetCurrentUnit().Value(), 201.168);
  EXPECT_EQ(box.entries.size(), 8u);

  QuantityUIHelper<Quantity<0, 0, 0>> ratio(true);
  FakeChooser rbox;
  ratio.SetComboBox(&rbox);
  ratio.LoadComboBox();
  EXPECT_EQ(rbox.entries, V{""});
  EXPECT_EQ(rbox.selected, 0);
  EXPECT_EQ(ratio.GetCurrentUnit().Value(), 1.0);
  EXPECT_EQ(ratio.GetCurrentUnit().Units(), "");
}

TEST(UnitsHelpers, RemovalsBeforeLoading) {
  using Length = Quantity<0, 1, 0>;
  QuantityUIHelper<Length> h(true);
  h.RemoveUnit(SI::m);
  FakeChooser box = Load(h);
  EXPECT_EQ(box.entries, (V{"mm", "cm", "in", "ft", "yd", "fathom"}));
  // The SI default m is no longer among the rows, so the first row, mm, is expected to be selected
  // instead of none.
  EXPECT_EQ(box.selected, 0);

  QuantityUIHelper<Length> empty(false);
  empty.RemoveAllUnits();
  FakeChooser none = Load(empty);
  EXPECT_TRUE(none.entries.empty());
  // With no rows there is nothing to select; even a request for row 0 would end as -1 in the fake.
  EXPECT_EQ(none.selected, -1);

  // Without a chooser nothing is filled and the default is the answer.
  QuantityUIHelper<Length> alone(false);
  // No chooser was ever set, so loading has to cope with its absence, and the unit comes from the
  // imperial default.
  alone.LoadComboBox();
  EXPECT_EQ(alone.GetCurrentUnit().Units(), "ft");
}

}  // namespace
