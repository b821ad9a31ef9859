// Sheet-pile sections: a named section of a steel range (Ostrel U
// sections, Brannock Z sections, sections of other ranges) whose
// dimensions and per-metre properties are looked up, by name, in the
// section database "sections.qdb" beside walllib, the first time one is
// needed, and kept from then on (also across saving and loading).
//
// The database is a text file of range blocks: a line "[" key "]", then
// one line per section, name "=" values separated by commas (LF or CR LF
// line ends). A name is looked up in the whole file and the first match
// wins; its record is read with the layout of the block it stands in: 12
// values in the "Brannock" block (b, h, d, t, f, additional dimension,
// perimeter, A, m/L, m/A, I, Z), 11 elsewhere (no additional dimension,
// which is then 0). b and h are whole millimetres. A damaged record is an
// Exception naming the file, the line and the section looked up.
//
// Properties are per metre run of wall, in SI base units (area as a
// length, m^2/m).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engobj.h"
#include "objstrm.h"
#include "quantity.h"

class TRegKey;

// One record of the database, in SI base units.
struct SectionValues {
  double b = 0, h = 0, d = 0, t = 0, f = 0, additional = 0, perimeter = 0;
  double massPerLength = 0, massPerArea = 0, area = 0, inertia = 0, modulus = 0;
};

// Reads the values of one record line (the text after its "="), 12 values
// when brannockLayout is set, else 11, converting them to SI base units.
// A wrong count of values, a value that is not a number (or b or h not a
// whole number), a negative or infinite value, a zero h, A, I or Z, or a
// value part over 99 characters throws Exception naming file, line and
// section.
SectionValues ParseSectionRecord(const std::string &values, bool brannockLayout, const std::string &file,
                                 unsigned line, const std::string &section);

class SheetPileSection : public TStreamableBase {
 public:
  class Streamer;

  explicit SheetPileSection(const std::string &name);
  explicit SheetPileSection(StreamableInit) {}
  SheetPileSection(const SheetPileSection &other);
  SheetPileSection &operator=(const SheetPileSection &other);
  ~SheetPileSection() override;

  // ---- the virtual operations, in the order of their slots
  virtual SheetPileSection *Clone() const = 0;
  // The range key: "Ostrel", "Brannock", "CustomSheetPileSection".
  virtual std::string ClassName() const = 0;
  // The name becomes the key's string value "Section" (kept when the key
  // has none) and the section is looked up again when next needed.
  virtual void LoadDefaults(const TRegKey &key);
  virtual void SaveDefaults(const TRegKey &key) const;
  virtual void SaveFactoryDefaults(const TRegKey &key) const;

  void Init(const SheetPileSection &other);

  // Properties; each loads the section first when it is not loaded (which
  // throws the database's Exception 922, 923 or 925).
  Quantity<0, 1, 0> Area() const;
  Quantity<0, 3, 0> Inertia() const;
  Quantity<0, 2, 0> Modulus() const;
  Quantity<0, 1, 0> B() const;
  Quantity<0, 1, 0> H() const;
  Quantity<0, 1, 0> D() const;
  Quantity<0, 1, 0> T() const;
  Quantity<0, 1, 0> F() const;
  Quantity<0, 1, 0> Perimeter() const;
  Quantity<1, -1, 0> MassPerLength() const;
  Quantity<1, -2, 0> MassPerArea() const;
  std::string Name() const { return name; }
  bool IsLoaded() const { return loaded; }

  // The full path of the database file.
  static std::string Database();
  // Appends every range key of the file, in file order (922 when the file
  // cannot be opened).
  static void GetAvailableSectionRanges(std::vector<std::string> &ranges);
  // Appends the names of this range's sections, in file order; 922, or 923
  // when the range's header is missing.
  void GetAvailableSectionNames(std::vector<std::string> &names) const;
  // Looks the name up and fills the properties; 922, 923 or 925, and then
  // nothing changes.
  void GetProperties() const;
  // GetProperties when not loaded.
  void Refresh() const;

  // An empty line, then "+Name = ..." and one "+label = value unit" line
  // for each dimension and property.
  void PrintMainProperties(std::ostream &os, const OutputParams &params) const;

  std::string StreamableName() const override { return ClassName(); }
  static ipstream &readPtr(ipstream &is, SheetPileSection *&s);
  static opstream &writePtr(opstream &os, const SheetPileSection *s);
  static ipstream &readRef(ipstream &is, SheetPileSection &s);
  static opstream &writeRef(opstream &os, const SheetPileSection &s);

 protected:
  // Keeps the values of a record looked up; Brannock also its additional
  // dimension.
  virtual void Store(const SectionValues &v) const;

 private:
  std::string name;
  mutable bool loaded = false;
  mutable Quantity<0, 1, 0> b, h, d, t, f, perimeter;
  mutable Quantity<1, -1, 0> mass_per_length;
  mutable Quantity<1, -2, 0> mass_per_area;
  mutable Quantity<0, 1, 0> area;
  mutable Quantity<0, 3, 0> inertia;
  mutable Quantity<0, 2, 0> modulus;
};

// The record, class version 2: name; loaded as a 32-bit word; b, h, d, t,
// f, perimeter, masses, area, inertia, modulus as quantity records.
// Version 1: b and h as 32-bit words in mm, d, t, f as doubles in mm, the
// rest as doubles in SI base units. A section the database cannot give
// is written with loaded 0 (and its name), and looked up again when read
// back and needed.
class SheetPileSection::Streamer : public TNewStreamer {
 public:
  explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj), object_(dynamic_cast<SheetPileSection *>(obj)) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 protected:
  SheetPileSection *object_;
};

class Ostrel : public SheetPileSection {
 public:
  inline static const std::string defName = "WH25";
  Ostrel() : Ostrel(defName) {}
  explicit Ostrel(const std::string &name) : SheetPileSection(name) {}
  explicit Ostrel(StreamableInit i) : SheetPileSection(i) {}
  SheetPileSection *Clone() const override { return new Ostrel(*this); }
  std::string ClassName() const override { return "Ostrel"; }
  static TStreamer *Build(TStreamableBase *obj);
};

class Brannock : public SheetPileSection {
 public:
  class Streamer;
  inline static const std::string defName = "6P";
  Brannock() : Brannock(defName) {}
  explicit Brannock(const std::string &name) : SheetPileSection(name) {}
  explicit Brannock(StreamableInit i) : SheetPileSection(i) {}
  Brannock(const Brannock &other) = default;
  Brannock &operator=(const Brannock &other);
  SheetPileSection *Clone() const override { return new Brannock(*this); }
  std::string ClassName() const override { return "Brannock"; }
  // The seventh dimension of a Z record; no operation reads it.
  Quantity<0, 1, 0> AdditionalDimension() const { return additional_dimension; }
  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void Store(const SectionValues &v) const override;

 private:
  mutable Quantity<0, 1, 0> additional_dimension;
};

// Class version 2: the base part as a base object, then the additional
// dimension (a quantity record; version 1: a double in mm).
class Brannock::Streamer : public SheetPileSection::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj) : SheetPileSection::Streamer(obj), brannock_(dynamic_cast<Brannock *>(obj)) {}
  uint32 ClassVersion() const override { return 2; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  Brannock *brannock_;
};

class CustomSheetPileSection : public SheetPileSection {
 public:
  inline static const std::string def_name = "AU14";
  CustomSheetPileSection() : CustomSheetPileSection(def_name) {}
  explicit CustomSheetPileSection(const std::string &name) : SheetPileSection(name) {}
  explicit CustomSheetPileSection(StreamableInit i) : SheetPileSection(i) {}
  SheetPileSection *Clone() const override { return new CustomSheetPileSection(*this); }
  std::string ClassName() const override { return "CustomSheetPileSection"; }
  static TStreamer *Build(TStreamableBase *obj);
};
