// The choosers of a wall's section, used by the wall sheets and by the
// construction wizard: the sheet-pile ranges and the sections of one range
// from the section database, and the combo boxes of standard bored-pile
// diameters and diaphragm panel widths, which also accept a typed size.
//
// A size box works with a unit drop-down (BoxLengthHelper: mm or in)
// beside it: the drop-down announces itself and reports every change of
// unit; the box then lists its standard sizes in that unit, keeps its
// validator's range in it and shows the same size again. Only sizes the
// wall accepts are listed (no inch size above a bored pile's 2.1 m, none
// outside a diaphragm panel's 0.5 to 1.5 m).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "controls.h"
#include "quantity.h"
#include "quantityuihelper.h"
#include "valcombo.h"

class SheetPileSection;
class UnitBuddy;

// The drop-down list of section ranges, one entry per range key of the
// database in file order: "Brannock", "Ostrel" and "CustomSheetPileSection"
// by their range names (strings 604, 603, 612), any other key as an empty
// entry.
class PileTypeBox : public TComboBox {
 public:
  PileTypeBox(TWindow *parent, int id, unsigned textLimit, TModule *module = nullptr);
  PileTypeBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned textLimit,
              TModule *module = nullptr);
  // Fills the list: one entry per range key, nothing selected. The
  // database's Exception (922) passes out, the box then empty. The owner
  // calls it once the box has its window: a control's set-up runs while
  // its dialog is being built, where an exception would leave the dialog
  // half made.
  void Fill();
  // The range name of a section's range key ("" for an unknown key).
  static std::string RangeText(const std::string &key);
};

// The drop-down list of the sections of one range.
class PileSectionBox : public TComboBox {
 public:
  PileSectionBox(TWindow *parent, int id, unsigned textLimit, TModule *module = nullptr);
  PileSectionBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned textLimit,
                 TModule *module = nullptr);
  // Empties the box, then, for a section, lists the names of its range in
  // file order and selects none. The database's Exceptions (922, 923) pass
  // out.
  void Populate(const SheetPileSection *section);
};

// The unit helper of the size boxes: mm and in only, in that order; mm the
// SI default, in the imperial one.
class BoxLengthHelper : public QuantityUIHelper<Quantity<0, 1, 0>> {
 public:
  explicit BoxLengthHelper(bool si);
  ~BoxLengthHelper() override {}
  Quantity<0, 1, 0> DefaultSI() const override;
  Quantity<0, 1, 0> DefaultImperial() const override;
};

// What the two size boxes share: the unit that follows the drop-down, the
// number shown and read as a length in that unit, and the standard list
// rebuilt at every change of unit.
class SizeComboBox : public ValidatedComboBox {
 public:
  using Length = Quantity<0, 1, 0>;

  SizeComboBox(TWindow *parent, int id, unsigned textLimit, TModule *module = nullptr);
  SizeComboBox(TWindow *parent, int id, int x, int y, int w, int h, std::uint32_t style, unsigned textLimit,
               TModule *module = nullptr);
  ~SizeComboBox() override;

  // The size in the box's unit, formatted with format ("%g" as a rule).
  void SetNumber(const Length &size, const char *format);
  // The leading number of the text (0 for none) as a length in the box's
  // unit; while the text is the one SetNumber wrote, exactly that length,
  // so that switching units back and forth does not drift. end receives
  // nothing.
  Length GetNumber(char **end = nullptr) const;
  // Rebuilds the list and the validator in the drop-down's unit; nothing
  // before the drop-down has announced itself.
  void SetupList();

  long EvSetUnitBuddy(std::uintptr_t, std::intptr_t buddy);
  // The same size shown again in the newly chosen unit.
  long EvUnitBuddyClicked(std::uintptr_t, std::intptr_t);

  Length GetUnit() const { return unit_; }
  UnitBuddy *GetUnitBuddy() const { return buddy_; }

 protected:
  // The standard sizes in mm and in; the sizes the wall accepts, which
  // bound the list; the validator's range.
  virtual std::span<const int> MillimetreItems() const = 0;
  virtual std::span<const int> InchItems() const = 0;
  virtual Length AcceptedMinimum() const = 0;
  virtual Length AcceptedMaximum() const = 0;
  virtual Length Minimum() const = 0;
  virtual Length Maximum() const = 0;

  // A new validator from Minimum() to Maximum() in the box's unit (zero
  // accepted, corelib's range message).
  void AttachValidator();

  UnitBuddy *buddy_ = nullptr;
  Length unit_;

 private:
  void Bind();
  std::string shownText_;
  std::optional<Length> shownValue_;
};

// Standard bored-pile diameters: 300 to 750 mm by 50, 900 to 1500 by 150,
// 1800 and 2100; 12 to 30 in by 2, 36 to 60 by 6 and 72. The validator
// takes the limits given (zero accepted, corelib's range message).
class BoredPileComboBox : public SizeComboBox {
 public:
  using SizeComboBox::SizeComboBox;
  // Stored; the validator follows at once when the drop-down has
  // announced itself, else at the next SetupList.
  void SetLimits(const Length &min, const Length &max);

 protected:
  std::span<const int> MillimetreItems() const override;
  std::span<const int> InchItems() const override;
  Length AcceptedMinimum() const override;
  Length AcceptedMaximum() const override;
  Length Minimum() const override { return min_; }
  Length Maximum() const override { return max_; }

 private:
  Length min_, max_;
};

// Standard diaphragm panel widths: 500, 600, 800, 1000, 1200, 1500 mm;
// 24, 30, 36, 48 in. The validator takes the wall's own range, 0.5 to
// 1.5 m, in the box's unit.
class DiaphragmComboBox : public SizeComboBox {
 public:
  using SizeComboBox::SizeComboBox;

 protected:
  std::span<const int> MillimetreItems() const override;
  std::span<const int> InchItems() const override;
  Length AcceptedMinimum() const override { return Minimum(); }
  Length AcceptedMaximum() const override { return Maximum(); }
  Length Minimum() const override;
  Length Maximum() const override;
};
