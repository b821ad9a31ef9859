/*
 * Finds sheet pile sections by name in a text database, keeps their values in the section object
 * and streams them. A getter calls Refresh, which on first use runs GetProperties; that reads
 * lines through SectionFile, has ParseSectionRecord turn the matching one into SI values and hands
 * them to Store. The loaded flag says whether the cached values belong to the current name, so
 * whatever changes the name must clear it. The cache is filled from const methods, and a getter
 * can therefore open a file and throw. Brannock adds one dimension to the record, to Store and to
 * the stream.
 */
#include "sheetpilesection.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <ostream>

#include "exceptions.h"
#include "quantityuihelper.h"
#include "qvndll.h"
#include "registry.h"
#include "regvalue.h"
#include "streaming.h"
#include "walldll.h"

namespace {

const TStreamableClass ostrelRegistration("Ostrel", &Ostrel::Build);
const TStreamableClass brannockRegistration("Brannock", &Brannock::Build);
const TStreamableClass customRegistration("CustomSheetPileSection", &CustomSheetPileSection::Build);

const char *const FileName = "sections.qdb";

std::string Reason(unsigned id, const std::string &text = std::string()) {
  std::string r = WallString(id);
  Exception::ReplacePlaceholder(r, "%TEXT", text);
  return r;
}

// Throws Exception, the type that the stream writer below and Wall::DrawnThickness catch to carry
// on without the database.
[[noreturn]] void Fail(const std::string &file, unsigned line, const std::string &section,
                       const std::string &reason) {
  std::string msg = WallString(WallStrings::DatabaseLineMsg);
  Exception::ReplacePlaceholder(msg, "%FILE", file);
  Exception::ReplacePlaceholder(msg, "%LINE", Exception::ToText(line));
  Exception::ReplacePlaceholder(msg, "%NAME", section);
  Exception::ReplacePlaceholder(msg, "%REASON", reason);
  throw Exception(msg);
}

// The database opened for one operation: whole lines, without their line
// end (LF, or CR LF), numbered from 1.
class SectionFile {
 public:
  // Lines longer than this hold neither a name nor a record.
  static constexpr std::size_t MaxLine = 4096;

  // Opened in binary so that line ends arrive unchanged and ReadLine can treat LF and CR LF alike.
  // The section name serves the error messages and does not filter the lines.
  explicit SectionFile(const std::string &section) : path_(SheetPileSection::Database()), section_(section) {
    in_.open(path_, std::ios::in | std::ios::binary);
    if (!in_) throw Exception(WallStrings::OpenDatabaseMsg, WallDLL::Instance());
  }

  // Returns false when no character is left, so an empty line (true, with line empty) differs from
  // the end of the file. A last line without LF is still delivered, and a final LF adds no extra
  // empty line: "a", CR LF, LF, "b" gives "a", "" and "b".
  bool ReadLine(std::string &line) {
    line.clear();
    std::streambuf *sb = in_.rdbuf();
    int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    // Counted before the characters are read, so a failure inside this line reports its own
    // number.
    ++line_;
    while (c != std::char_traits<char>::eof() && c != '\n') {
      // A line of 4096 characters passes and the next character throws. A CR counts towards the
      // limit, since it is taken off later.
      if (line.size() == MaxLine) Fail(Reason(WallStrings::LineTooLongReason));
      line.push_back(static_cast<char>(c));
      c = sb->sbumpc();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
  }

  // The "::" is needed: inside the class the plain name finds the member functions and hides the
  // free one.
  [[noreturn]] void Fail(const std::string &reason) const { ::Fail(path_, line_, section_, reason); }
  const std::string &Path() const { return path_; }
  unsigned Line() const { return line_; }

 private:
  std::string path_;
  std::string section_;
  std::ifstream in_;
  unsigned line_ = 0;
};

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
// Tests characters and not their order, so "1-2" is collected as one token and refused later, when
// from_chars stops before its end.
bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-' || c == 'e' || c == 'E';
}

}  // namespace

// Turns the text after "=" into SI values or throws with the file, line and section. The plain
// layout has 11 numbers; the Brannock layout has 12, the extra one standing sixth, at index 5.
SectionValues ParseSectionRecord(const std::string &values, bool brannockLayout, const std::string &file,
                                 unsigned line, const std::string &section) {
  auto fail = [&](const std::string &reason) { Fail(file, line, section, reason); };
  // 99 characters are accepted and 100 are refused.
  if (values.size() > 99) fail(Reason(WallStrings::ValuesTooLongReason));
  const std::size_t expected = brannockLayout ? 12 : 11;

  // Numbers, each followed by one separator: any character that is
  // neither blank nor part of a number. Blanks around them are skipped.
  std::vector<std::string> tokens;
  std::size_t pos = 0;
  const std::size_t n = values.size();
  // For "600, 310 ,8.5" the passes yield "600", "310" and "8.5". One separator after the last
  // number is accepted, because the loop ends when nothing follows it.
  for (;;) {
    while (pos < n && IsBlank(values[pos])) ++pos;
    if (pos == n) break;
    const std::size_t start = pos;
    while (pos < n && IsNumberChar(values[pos])) ++pos;
    // No number starts here. The message quotes the text up to the next comma without trailing
    // blanks, so "abc ,5" reports "abc", and two commas in a row report an empty text.
    if (pos == start) {
      std::size_t end = values.find(',', start);
      std::string text = values.substr(start, end == std::string::npos ? std::string::npos : end - start);
      while (!text.empty() && IsBlank(text.back())) text.pop_back();
      fail(Reason(WallStrings::NotANumberReason, text));
    }
    tokens.push_back(values.substr(start, pos - start));
    while (pos < n && IsBlank(values[pos])) ++pos;
    if (pos == n) break;
    ++pos;  // the separator
  }
  // Has to come before the loop below, which indexes tokens up to expected without a further
  // check.
  if (tokens.size() != expected) {
    std::string reason = WallString(WallStrings::CountReason);
    Exception::ReplacePlaceholder(reason, "%COUNT", Exception::ToText(tokens.size()));
    Exception::ReplacePlaceholder(reason, "%EXPECTED", Exception::ToText(expected));
    fail(reason);
  }

  double v[12] = {};
  for (std::size_t i = 0; i < expected; ++i) {
    const std::string &tok = tokens[i];
    if (i < 2) {
      // b and h: whole millimetres.
      bool digits = !tok.empty() && tok.size() <= 9;
      for (char c : tok)
        if (c < '0' || c > '9') digits = false;
      // "600.0" and "+600" are refused here, as digits alone are allowed. The limit of nine digits
      // keeps the value at 999999999 or less, which fits a 32-bit unsigned long, so the conversion
      // cannot overflow.
      if (!digits) fail(Reason(WallStrings::BadValueReason, tok));
      unsigned long w = 0;
      std::from_chars(tok.data(), tok.data() + tok.size(), w);
      v[i] = static_cast<double>(w);
      continue;
    }
    const char *first = tok.data(), *last = tok.data() + tok.size();
    // from_chars does not accept a leading plus sign, so it is stepped over. Reading *first is
    // valid because the tokenizer does not store empty tokens.
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, last, v[i]);
    // Comparing end with last refuses a token that is a number only at its start, such as "1-2"; a
    // lone "+" fails as well.
    if (ec != std::errc() || end != last || first == last) fail(Reason(WallStrings::NotANumberReason, tok));
    if (!std::isfinite(v[i]) || v[i] < 0) fail(Reason(WallStrings::BadValueReason, tok));
  }
  // Without these the wall has no stiffness or strength to analyse.
  const std::size_t k = brannockLayout ? 1 : 0;
  // The indices are height, area, inertia and modulus; k moves the last three by one for the
  // Brannock layout, giving 7, 10 and 11. The other values may be zero.
  for (std::size_t i : {std::size_t(1), 6 + k, 9 + k, 10 + k})
    if (!(v[i] > 0)) fail(Reason(WallStrings::BadValueReason, tokens[i]));

  SectionValues s;
  // Dimensions are in millimetres in the database: 600 becomes 0.6 m. The perimeter and the two
  // masses below are taken over unscaled.
  s.b = v[0] * 0.001;
  s.h = v[1] * 0.001;
  s.d = v[2] * 0.001;
  s.t = v[3] * 0.001;
  s.f = v[4] * 0.001;
  s.additional = brannockLayout ? v[5] * 0.001 : 0.0;
  s.perimeter = v[5 + k];
  // From cm2 to m2 per metre of wall: 150 becomes 0.015. Inertia uses 1e-8 (cm4 to m4, so 20000
  // becomes 0.0002) and modulus 1e-6 (cm3 to m3).
  s.area = v[6 + k] * 1e-4;
  s.massPerLength = v[7 + k];
  s.massPerArea = v[8 + k];
  s.inertia = v[9 + k] * 1e-8;
  s.modulus = v[10 + k] * 1e-6;
  return s;
}

// SheetPileSection

SheetPileSection::SheetPileSection(const std::string &name_) : name(name_) {}

SheetPileSection::SheetPileSection(const SheetPileSection &other) : TStreamableBase() { Init(other); }

SheetPileSection &SheetPileSection::operator=(const SheetPileSection &other) {
  if (this != &other) Init(other);
  return *this;
}

SheetPileSection::~SheetPileSection() = default;

// Shared by the copy constructor and the assignment, so a new field must be added here to be
// copied by either. The loaded flag travels with the values: a copy of a loaded section needs no
// look-up, and a copy of an unloaded one does its own.
void SheetPileSection::Init(const SheetPileSection &o) {
  if (this == &o) return;
  name = o.name;
  loaded = o.loaded;
  b = o.b;
  h = o.h;
  d = o.d;
  t = o.t;
  f = o.f;
  perimeter = o.perimeter;
  mass_per_length = o.mass_per_length;
  mass_per_area = o.mass_per_area;
  area = o.area;
  inertia = o.inertia;
  modulus = o.modulus;
}

void SheetPileSection::LoadDefaults(const TRegKey &key) {
  if (auto stored = key.GetString("Section")) {
    name = *stored;
    // The cached values still belong to the previous name; clearing the flag makes the next getter
    // look up the new one. With no stored name the section stays as it is.
    loaded = false;
  }
}

void SheetPileSection::SaveDefaults(const TRegKey &key) const {
  long rc = key.SetValue("Section", name);
  // SetValue reports failure by a Windows error code, which would pass unnoticed if it were not
  // turned into an exception here.
  if (rc != ERROR_SUCCESS) ThrowRegistryWriteFailure(key, "Section", rc);
}

void SheetPileSection::SaveFactoryDefaults(const TRegKey &) const {}

using Length = Quantity<0, 1, 0>;

// The comma operator finishes Refresh before the member is read. In reverse order the first call
// would return the value from before the look-up. The getters below work the same way.
Length SheetPileSection::Area() const { return Refresh(), area; }
Quantity<0, 3, 0> SheetPileSection::Inertia() const { return Refresh(), inertia; }
Quantity<0, 2, 0> SheetPileSection::Modulus() const { return Refresh(), modulus; }
Length SheetPileSection::B() const { return Refresh(), b; }
Length SheetPileSection::H() const { return Refresh(), h; }
Length SheetPileSection::D() const { return Refresh(), d; }
Length SheetPileSection::T() const { return Refresh(), t; }
Length SheetPileSection::F() const { return Refresh(), f; }
Length SheetPileSection::Perimeter() const { return Refresh(), perimeter; }
Quantity<1, -1, 0> SheetPileSection::MassPerLength() const { return Refresh(), mass_per_length; }
Quantity<1, -2, 0> SheetPileSection::MassPerArea() const { return Refresh(), mass_per_area; }

// Plain concatenation, so the folder has to end with its own path separator.
std::string SheetPileSection::Database() { return WallDataFolder() + FileName; }

// Scans characters rather than lines and appends the text between each "[" and the next "]",
// wherever they stand. The vector is not cleared first.
void SheetPileSection::GetAvailableSectionRanges(std::vector<std::string> &ranges) {
  std::ifstream in(Database(), std::ios::in | std::ios::binary);
  if (!in) throw Exception(WallStrings::OpenDatabaseMsg, WallDLL::Instance());
  std::streambuf *sb = in.rdbuf();
  for (int c = sb->sbumpc(); c != std::char_traits<char>::eof(); c = sb->sbumpc()) {
    if (c != '[') continue;
    std::string key;
    for (c = sb->sbumpc(); c != std::char_traits<char>::eof() && c != ']'; c = sb->sbumpc()) {
      // At this break c is not "]", so the overlong text is not added, and the outer loop goes on
      // looking for the next "[".
      if (key.size() == SectionFile::MaxLine) break;  // no key is this long
      key.push_back(static_cast<char>(c));
    }
    if (c == ']') ranges.push_back(key);
    if (c == std::char_traits<char>::eof()) break;
  }
}

// A record after a blank line, or after a header with anything behind its
// "]", is not found by name: what stands before it on the way to its "="
// (the line end, the rest of the header) becomes part of the name read.
// The listing leaves such records out, as the look-up cannot find them.
void SheetPileSection::GetAvailableSectionNames(std::vector<std::string> &names) const {
  // The object's name is used for error messages; the block listed is the one whose header holds
  // its ClassName().
  SectionFile file(name);
  const std::string key = ClassName();
  std::string line;
  bool found = false, hideNext = false;
  while (file.ReadLine(line)) {
    if (!found) {
      // Compares what lies between the first and last character: for "[Ostrel]", 8 characters, the
      // 6 from index 1. The length test comes first because size() - 2 would wrap around on a
      // shorter line.
      found = line.size() >= 3 && line.compare(1, line.size() - 2, key) == 0;
      continue;
    }
    // The next header ends the block, so records of later ranges are not listed.
    if (!line.empty() && line[0] == '[') break;
    if (line.empty()) {
      hideNext = true;
      continue;
    }
    const std::size_t eq = line.find('=');
    // Tested before hideNext, so a line without "=" is an error even where the record would be
    // left out.
    if (eq == std::string::npos) file.Fail(Reason(WallStrings::NoEqualsReason));
    if (hideNext) {
      hideNext = false;
      continue;
    }
    names.push_back(line.substr(0, eq));
  }
  // Thrown when the header was not met. A block that exists but holds no records gives an empty
  // list without an error.
  if (!found) throw Exception(WallStrings::NotInDatabaseMsg, WallDLL::Instance());
}

// Searches the file from the top through all blocks and takes the first record found under the
// name. The block it stands in decides the layout, not the class of this object.
void SheetPileSection::GetProperties() const {
  SectionFile file(name);
  std::string line, block;
  bool hideNext = false;
  while (file.ReadLine(line)) {
    if (!line.empty() && line[0] == '[') {
      const std::size_t close = line.find(']');
      block = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
      if (close == std::string::npos || close + 1 != line.size()) hideNext = true;
      continue;
    }
    if (line.empty()) {
      hideNext = true;
      continue;
    }
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) file.Fail(Reason(WallStrings::NoEqualsReason));
    if (hideNext) {
      hideNext = false;
      continue;
    }
    // The match is exact, including case and blanks: a line starting "S 10 =" holds the name "S 10
    // " with its trailing blank and does not match "S 10".
    if (line.compare(0, eq, name) != 0 || eq != name.size()) continue;
    Store(ParseSectionRecord(line.substr(eq + 1), block == "Brannock", file.Path(), file.Line(), name));
    // Set after parsing and storing have succeeded. If either throws, the section stays unloaded
    // and the next getter tries again.
    loaded = true;
    return;
  }
  throw Exception(WallStrings::NotInDatabaseMsg, WallDLL::Instance());
}

// A failed look-up is not remembered, so each getter call repeats it, file access included, until
// one succeeds.
void SheetPileSection::Refresh() const {
  if (!loaded) GetProperties();
}

void SheetPileSection::Store(const SectionValues &v) const {
  b = Length(v.b);
  h = Length(v.h);
  d = Length(v.d);
  t = Length(v.t);
  f = Length(v.f);
  perimeter = Length(v.perimeter);
  mass_per_length = Quantity<1, -1, 0>(v.massPerLength);
  mass_per_area = Quantity<1, -2, 0>(v.massPerArea);
  area = Length(v.area);
  inertia = Quantity<0, 3, 0>(v.inertia);
  modulus = Quantity<0, 2, 0>(v.modulus);
}

namespace {
// Value and unit share the type Q, so a unit of another dimension does not compile.
template <class Q>
void PrintLine(std::ostream &os, unsigned label, const Q &value, const Q &unit) {
  os << '+' << WallString(label) << " = " << value.ConvertTo(unit) << '\n';
}
}  // namespace

void SheetPileSection::PrintMainProperties(std::ostream &os, const OutputParams &params) const {
  // Done before the first output, so a failed look-up throws with nothing printed.
  Refresh();
  const bool si = params.si;
  const Length mm = SmallLengthUIHelper(si).OutputUnits();
  os << '\n' << '+' << QVNDLL::Instance()->LoadString(128) << " = " << name << '\n';
  PrintLine(os, WallStrings::BLabel, b, mm);
  PrintLine(os, WallStrings::HLabel, h, mm);
  PrintLine(os, WallStrings::DLabel, d, mm);
  PrintLine(os, WallStrings::TLabel, t, mm);
  PrintLine(os, WallStrings::FLabel, f, mm);
  PrintLine(os, WallStrings::PerimeterLabel, perimeter, mm);
  PrintLine(os, WallStrings::MassPerLengthLabel, mass_per_length,
            QuantityUIHelper<Quantity<1, -1, 0>>(si).OutputUnits());
  PrintLine(os, WallStrings::MassPerAreaLabel, mass_per_area, QuantityUIHelper<Quantity<1, -2, 0>>(si).OutputUnits());
  PrintLine(os, WallStrings::AreaLabel, area, AreaPerLengthUIHelper(si).OutputUnits());
  PrintLine(os, WallStrings::InertiaLabel, inertia, SecondMomentOfAreaPerLengthUIHelper(si).OutputUnits());
  PrintLine(os, WallStrings::ModulusLabel, modulus, MomentOfAreaPerLengthUIHelper(si).OutputUnits());
}

ipstream &SheetPileSection::readPtr(ipstream &is, SheetPileSection *&s) {
  // If the read throws, the caller is left with a null pointer rather than its previous value.
  s = nullptr;
  s = ReadTypedPointer<SheetPileSection>(is, "SheetPileSection");
  return is;
}

opstream &SheetPileSection::writePtr(opstream &os, const SheetPileSection *s) {
  os.writeObjectPointer(s);
  return os;
}

ipstream &SheetPileSection::readRef(ipstream &is, SheetPileSection &s) {
  TStreamableBase *p = &s;
  is.readObject(p);
  return is;
}

opstream &SheetPileSection::writeRef(opstream &os, const SheetPileSection &s) {
  os.writeObject(&s);
  return os;
}

// The record

void SheetPileSection::Streamer::Write(opstream &os) const {
  const SheetPileSection &s = *object_;
  // A section the database cannot give (missing from it, no file, a
  // damaged record) does not stop the document from being saved: it is
  // written unloaded and looked up again when it is read back.
  bool loaded = s.loaded;
  if (!loaded) try {
      // Sets the section's own flag and values too, so saving can load a section. It runs before
      // the first field is written, so a failure here leaves no partial record.
      s.Refresh();
      loaded = true;
    } catch (const Exception &) {
    }
  os << s.name;
  os.writeWord32(loaded ? 1 : 0);
  // The values are written even when the flag is 0, which keeps the record layout the same in both
  // cases.
  for (const Length *q : {&s.b, &s.h, &s.d, &s.t, &s.f, &s.perimeter}) Length::writeRef(os, *q);
  Quantity<1, -1, 0>::writeRef(os, s.mass_per_length);
  Quantity<1, -2, 0>::writeRef(os, s.mass_per_area);
  Length::writeRef(os, s.area);
  Quantity<0, 3, 0>::writeRef(os, s.inertia);
  Quantity<0, 2, 0>::writeRef(os, s.modulus);
}

void *SheetPileSection::Streamer::Read(ipstream &is, uint32 version) const {
  if (!object_) is.Fail("record of another class read as a sheet pile section");
  SheetPileSection &s = *object_;
  is >> s.name;
  s.loaded = is.readWord32() != 0;
  if (version >= 2) {
    for (Length *q : {&s.b, &s.h, &s.d, &s.t, &s.f, &s.perimeter}) Length::readRef(is, *q);
    Quantity<1, -1, 0>::readRef(is, s.mass_per_length);
    Quantity<1, -2, 0>::readRef(is, s.mass_per_area);
    Length::readRef(is, s.area);
    Quantity<0, 3, 0>::readRef(is, s.inertia);
    Quantity<0, 2, 0>::readRef(is, s.modulus);
  } else {
    // Old records hold b and h as whole millimetres and d, t and f as doubles in millimetres: 300
    // becomes 0.3 m. The remaining values were already in the units used here.
    s.b = Length(is.readWord32() * 0.001);
    s.h = Length(is.readWord32() * 0.001);
    for (Length *q : {&s.d, &s.t, &s.f}) *q = Length(is.readDouble() * 0.001);
    s.perimeter = Length(is.readDouble());
    s.mass_per_length = Quantity<1, -1, 0>(is.readDouble());
    s.mass_per_area = Quantity<1, -2, 0>(is.readDouble());
    s.area = Length(is.readDouble());
    s.inertia = Quantity<0, 3, 0>(is.readDouble());
    s.modulus = Quantity<0, 2, 0>(is.readDouble());
  }
  // Values of an unloaded section are not checked, because Refresh replaces them before a getter
  // returns one.
  if (s.loaded) {
    // The analysis takes these as they are: a damaged record must not
    // reach it.
    const double values[] = {s.b.Value(), s.h.Value(), s.d.Value(), s.t.Value(), s.f.Value(),
                             s.perimeter.Value(), s.mass_per_length.Value(), s.mass_per_area.Value(),
                             s.area.Value(), s.inertia.Value(), s.modulus.Value()};
    for (double v : values)
      if (!std::isfinite(v) || v < 0) is.Fail("sheet pile section value out of range");
    // The same four values that ParseSectionRecord requires to be above zero; the others may be
    // zero.
    if (!(s.h.Value() > 0 && s.area.Value() > 0 && s.inertia.Value() > 0 && s.modulus.Value() > 0))
      is.Fail("sheet pile section without height, area, inertia or modulus");
  }
  return object_;
}

// The ranges

TStreamer *Ostrel::Build(TStreamableBase *obj) { return BuildStreamer<Ostrel, SheetPileSection::Streamer>(obj); }

// Uses the streamer of the base class, so the record holds the SheetPileSection fields and nothing
// more.
TStreamer *CustomSheetPileSection::Build(TStreamableBase *obj) {
  return BuildStreamer<CustomSheetPileSection, SheetPileSection::Streamer>(obj);
}

TStreamer *Brannock::Build(TStreamableBase *obj) { return BuildStreamer<Brannock>(obj); }

// Both steps are needed: the base assignment does not know additional_dimension.
Brannock &Brannock::operator=(const Brannock &other) {
  if (this == &other) return *this;
  SheetPileSection::operator=(other);
  additional_dimension = other.additional_dimension;
  return *this;
}

// For a record in the 11-value layout v.additional is 0, so the dimension becomes 0 as well.
void Brannock::Store(const SectionValues &v) const {
  SheetPileSection::Store(v);
  additional_dimension = Length(v.additional);
}

void Brannock::Streamer::Write(opstream &os) const {
  // Must come first: writing the base record may run the look-up, which also fills the dimension
  // written next.
  WriteBaseObject<SheetPileSection>(brannock_, os);
  Length::writeRef(os, brannock_->additional_dimension);
}

void *Brannock::Streamer::Read(ipstream &is, uint32 version) const {
  if (!brannock_) is.Fail("record of another class read as a Brannock section");
  ReadBaseObject<SheetPileSection>(brannock_, is);
  // Version 1 stored millimetres, later ones a Length: 50 becomes 0.05 m.
  if (version >= 2)
    Length::readRef(is, brannock_->additional_dimension);
  else
    brannock_->additional_dimension = Length(is.readDouble() * 0.001);
  // Checked whether or not the section is loaded, unlike the values of the base record.
  if (!std::isfinite(brannock_->additional_dimension.Value()) || brannock_->additional_dimension.Value() < 0)
    is.Fail("sheet pile section value out of range");
  return brannock_;
}
