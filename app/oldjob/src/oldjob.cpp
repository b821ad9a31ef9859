/*
 * Loads a job from sections of keys, where one record is a single value of comma-separated fields,
 * and writes it back in the same form. On reading, RecordValue fetches a value and FieldReader
 * hands its fields one after the other to the record's constructor; on writing, FieldWriter joins
 * them again into a fresh JobFileImage. Nothing in the file names the fields, so a record's
 * constructor and its Write must keep to the same order. OldBastraDoc owns the records and settles
 * header and version first, because the wall's layout depends on the version. A damaged project,
 * wall or ground record fails the whole load with XVersion1, while a damaged list record ends its
 * own list and leaves a note.
 */
#include "oldjob.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

const char *const kHeader = "QVM Bastra";
const char *const kGeneral = "General";
const char *const kOptions = "Options";
// Unlike the three names above, which are sections, this is the value the File key must hold. Read
// compares it without regard to ASCII case; Compose writes it exactly as it stands here.
const char *const kFileText = "Job Information File";

// Counts UTF-8 characters by skipping continuation bytes, those whose top two bits are 10. The two
// bytes C3 A9 thus count as one character, and pure ASCII text counts its bytes.
std::size_t Characters(const std::string &utf8) {
  std::size_t n = 0;
  for (char c : utf8)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// Folds only A to Z, so the result does not depend on the locale; bytes outside ASCII must match
// exactly. Comparing sizes first keeps the index into b within range.
bool SameText(const std::string &a, const std::string &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The value of a record's key, or XVersion1 with the record's id when it
// is missing or empty, ValueTooLong when the first generation could not
// have read it whole. Line breaks come back as CR LF.
std::string RecordValue(const JobFileImage &image, const char *section, const std::string &key, unsigned id) {
  std::string raw;
  if (!image.Find(section, key, raw) || raw.empty()) throw XVersion1(id);
  // The limit is counted in characters, not bytes, and before the breaks are decoded, so a line
  // break weighs as much as its written form.
  if (Characters(raw) > kMaxJobValue)
    throw XVersion1(JobStrings::ValueTooLong, JobText(JobStrings::ValueTooLong, {{"%KEY", key}}));
  return JobProfile::DecodeBreaks(raw);
}

// Reads the comma-separated fields of one value in order. A field past
// the end of the value is missing and keeps its starting value; a field
// that is there must parse whole.
class FieldReader {
 public:
  // The key serves only to name the record in error messages. Reading starts at the first field
  // and moves forward only, so the order of the calls below is the layout of the value.
  FieldReader(std::string key, std::string value) : key_(std::move(key)), value_(std::move(value)) {}

  // Next returning false means the record ended early, which is no error: v stays as the caller
  // set it. That is how shorter records are accepted. A field that is present but does not parse
  // throws through Fail.
  void Int(int &v, const char *field, bool decimalOnly = false) {
    std::string t;
    if (!Next(t)) return;
    if (!JobParseInt(t, v, decimalOnly)) Fail(field, t);
  }
  // Parses through an int, so the range is that of int even where long is wider.
  // OldProjectInfo::Write refuses dates outside that range for this reason.
  void Long(long &v, const char *field) {
    int i = 0;
    std::string t;
    if (!Next(t)) return;
    if (!JobParseInt(t, i, true)) Fail(field, t);
    v = i;
  }
  // A negative number is refused before the cast, which would otherwise turn -1 into a huge
  // positive value. The largest number that can be read is the largest int.
  void Unsigned(unsigned &v, const char *field) {
    int i = 0;
    std::string t;
    if (!Next(t)) return;
    if (!JobParseInt(t, i, true) || i < 0) Fail(field, t);
    v = static_cast<unsigned>(i);
  }
  // Parses into a local first, so v changes only on success. The scale converts from the unit of
  // the file: with 0.001, a stored 210000000 becomes 210000.
  void Dbl(double &v, const char *field, double scale = 1.0) {
    std::string t;
    if (!Next(t)) return;
    double d = 0;
    if (!JobParseDouble(t, d)) Fail(field, t);
    v = d * scale;
  }
  // 0 or 1; "-0" is 0 here as in every number.
  void Bool(bool &v, const char *field) {
    std::string t;
    if (!Next(t)) return;
    if (t != "0" && t != "1" && t != "-0") Fail(field, t);
    v = t == "1";
  }
  // Accepts whatever the field holds. An empty field that is present, as between two commas, makes
  // v empty, whereas a missing one leaves it alone.
  void Text(std::string &v) {
    std::string t;
    if (Next(t)) v = t;
  }
  // The rest of the value, commas and all.
  void Rest(std::string &v) {
    // Suits only the last field of a record, since it uses up everything left. With "-1,A,B" and
    // the first field already read, v becomes "A,B". If nothing is left, v keeps its value.
    if (pos_ < value_.size()) v = value_.substr(pos_);
    pos_ = value_.size();
  }
  // "x" for an empty list, else '1' acting and anything else not acting.
  void Flags(std::vector<ActiveFlag> &v) {
    // The stored digit and the flag run opposite ways: "101" becomes 0, 1, 0, because 0 is the
    // flag for acting. A missing field leaves the list untouched; a present one replaces it.
    std::string t;
    if (!Next(t)) return;
    v.clear();
    if (t == "x") return;
    for (char c : t) v.push_back(c == '1' ? 0 : 1);
  }

 private:
  // Cuts the next field off and steps past its comma. "a,b," gives a and b and then stops, so a
  // trailing comma adds no empty field, while "a,,b" does give an empty one in the middle. After a
  // last field without a comma pos_ lies one past the size, which is why the test is >= and not
  // ==.
  bool Next(std::string &token) {
    if (pos_ >= value_.size()) return false;
    std::size_t comma = value_.find(',', pos_);
    if (comma == std::string::npos) comma = value_.size();
    token = value_.substr(pos_, comma - pos_);
    pos_ = comma + 1;
    return true;
  }

 public:
  // A value of one field only: the whole value is the field.
  static void Single(const std::string &key, const std::string &value, double &v) {
    // No splitting takes place here. A reader is built only when parsing fails, to throw the same
    // FieldDamaged error as the record fields; the key then stands for the field name too.
    if (!JobParseDouble(value, v)) FieldReader(key, value).Fail(key.c_str(), value);
  }
  static void Single(const std::string &key, const std::string &value, int &v) {
    if (!JobParseInt(value, v, true)) FieldReader(key, value).Fail(key.c_str(), value);
  }

 private:
  // Does not return, so callers can use the parsed number on the next line without another test.
  // Long texts are shortened to keep the message readable.
  [[noreturn]] void Fail(const char *field, const std::string &text) const {
    std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
    throw XVersion1(JobStrings::FieldDamaged,
                    JobText(JobStrings::FieldDamaged, {{"%KEY", key_}, {"%FIELD", field}, {"%TEXT", shown}}));
  }

  std::string key_, value_;
  std::size_t pos_ = 0;
};

// Composes one value: every field followed by a comma unless the record
// says otherwise; texts cannot hold a comma, which becomes a semicolon.
class FieldWriter {
 public:
  // Fields are gathered in out_ in the order of the calls, and nothing reaches the image before
  // Store. The notes are not owned and may be null, in which case changes to a text go unreported.
  FieldWriter(std::string key, JobNotes *notes) : key_(std::move(key)), notes_(notes) {}

  FieldWriter &Int(int v) { return Put(std::to_string(v)); }
  // Writes exactly four digits, highest first: 26 gives "0x001a", from shifts by 12, 8, 4 and 0. A
  // value that does not fit in 16 bits is refused, since its upper bits would be dropped silently.
  FieldWriter &Hex(int v, const char *field) {
    if (v < 0 || v > 0xFFFF) Fail(field, std::to_string(v));
    char buf[8];
    static const char digits[] = "0123456789abcdef";
    buf[0] = '0', buf[1] = 'x';
    for (int k = 0; k < 4; ++k) buf[2 + k] = digits[(v >> (12 - 4 * k)) & 0xF];
    return Put(std::string(buf, 6));
  }
  // Infinity and NaN are refused here, so a record cannot be stored with a number that is not
  // finite.
  FieldWriter &Dbl(double v, const char *field) {
    if (!std::isfinite(v)) Fail(field, JobFormatDouble(v));
    return Put(JobFormatDouble(v));
  }
  FieldWriter &Bool(bool v) { return Put(v ? "1" : "0"); }
  // A comma left in the text would move all later fields by one place on reading. "Sand, loose" is
  // stored as "Sand; loose", and one note is made for the field however many commas it had. The
  // caller's string is not changed.
  FieldWriter &Text(const std::string &v, const char *field) {
    std::string t = v;
    bool changed = false;
    for (char &c : t)
      if (c == ',') c = ';', changed = true;
    if (changed && notes_)
      notes_->push_back(JobNote{"", 0, JobText(JobStrings::NoteComma, {{"%KEY", key_}, {"%FIELD", field}})});
    return Put(t);
  }
  // Adds the text unchecked, commas included. That fits numbers already turned into text, and a
  // last field that the reader takes with Rest.
  FieldWriter &Raw(const std::string &v) { return Put(v); }
  // The inverse of FieldReader::Flags: 0, 1, 0 becomes "101". Any flag other than 0 is written as
  // '0', so differing nonzero flags all come back as 1.
  FieldWriter &Flags(const std::vector<ActiveFlag> &flags) {
    if (flags.empty()) return Put("x");
    std::string t;
    for (ActiveFlag f : flags) t.push_back(f == 0 ? '1' : '0');
    return Put(t);
  }
  // Drops the comma after the last field.
  FieldWriter &End() {
    // Removes one comma only. If the last field is empty, the comma before it remains; the reader
    // then finds nothing behind it and treats that field as missing.
    if (!out_.empty() && out_.back() == ',') out_.pop_back();
    return *this;
  }
  // Stores the value; ValueTooLong when the reader could not read it back
  // (a line break counts as the two characters it is written as).
  void Store(JobFileImage &image, const char *section) const {
    // Tested before anything is stored, so a value that is too long leaves the image without a
    // change from this record. Records are refused whole, because a shortened one would lose its
    // last fields.
    if (JobFileImage::WrittenLength(out_) > kMaxJobValue)
      throw XVersion1(JobStrings::ValueTooLong, JobText(JobStrings::ValueTooLong, {{"%KEY", key_}}));
    JobProfile(section, image).WriteString(key_, out_);
  }

 private:
  FieldWriter &Put(const std::string &t) {
    out_ += t;
    out_ += ',';
    return *this;
  }
  [[noreturn]] void Fail(const char *field, const std::string &text) const {
    throw XVersion1(JobStrings::FieldUnwritable,
                    JobText(JobStrings::FieldUnwritable, {{"%KEY", key_}, {"%FIELD", field}, {"%TEXT", text}}));
  }
  std::string key_;
  JobNotes *notes_;
  std::string out_;
};

// A text of the project, cut to what the reader can take: as many whole
// characters and line breaks as fit, each counted as it is written (a
// line break as the two characters of its backslash-n).
void StoreText(JobFileImage &image, const char *key, const std::string &text, JobNotes *notes) {
  std::string t = text;
  if (JobFileImage::WrittenLength(text) > kMaxJobValue) {
    t.clear();
    std::size_t length = 0;
    // Walks the text in units that must not be split; "a", CR LF, "b" makes three. The index
    // advances only after the length test, so the first unit that does not fit ends the copy, and
    // later, shorter ones are not squeezed in.
    for (std::size_t i = 0; i < text.size();) {
      // One line break (CR LF, CR or LF), or one UTF-8 character.
      std::size_t n = 1;
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        n = 2;
      else if (text[i] != '\r' && text[i] != '\n')
        while (i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
      const std::string unit = text.substr(i, n);
      length += JobFileImage::WrittenLength(unit);
      if (length > kMaxJobValue) break;
      t += unit;
      i += n;
    }
    // Free texts are shortened with a note instead of failing the save as a record does. The note
    // carries number 0, as it belongs to no numbered list.
    if (notes) notes->push_back(JobNote{"Project", 0, JobText(JobStrings::ValueTooLong, {{"%KEY", key}})});
  }
  JobProfile("Project", image).WriteString(key, t);
}

}  // namespace

// ---- Project -----------------------------------------------------------

OldProjectInfo::OldProjectInfo(std::string company, std::string project, std::string notes,
                               std::string projectNumber, std::string engineer, unsigned revision, long date)
    : Company(std::move(company)),
      Project(std::move(project)),
      Notes(std::move(notes)),
      ProjectNumber(std::move(projectNumber)),
      Engineer(std::move(engineer)),
      Revision(revision),
      Date(date) {}

OldProjectInfo::OldProjectInfo(const JobFileImage &image) {
  // Fetched first, so a project without its Other record fails before any other key is looked at.
  // The reader works on its own copy of the value and is used further down.
  FieldReader r("Other", RecordValue(image, "Project", "Other", JobStrings::ProjectRead));
  JobProfile profile("Project", image);
  // These texts have a key each instead of sharing a record, so they can hold commas. The length
  // test applies only to a key that is found; unlike Other, a missing one does not throw
  // ProjectRead.
  for (auto [key, field] : {std::pair{"Company", &Company}, {"Project", &Project}, {"Notes", &Notes}}) {
    std::string raw;
    if (image.Find("Project", key, raw) && Characters(raw) > kMaxJobValue)
      throw XVersion1(JobStrings::ValueTooLong, JobText(JobStrings::ValueTooLong, {{"%KEY", key}}));
    *field = profile.GetString(key);
  }
  r.Text(ProjectNumber);
  r.Text(Engineer);
  // Date comes before Revision in the value, the reverse of the order in the constructor that
  // takes the values directly.
  r.Long(Date, "Date");
  r.Unsigned(Revision, "Revision");
}

void OldProjectInfo::Write(JobFileImage &image, JobNotes *notes) const {
  StoreText(image, "Company", Company, notes);
  StoreText(image, "Project", Project, notes);
  StoreText(image, "Notes", Notes, notes);
  FieldWriter w("Other", notes);
  w.Text(ProjectNumber, "ProjectNumber").Text(Engineer, "Engineer");
  // The reader parses both numbers as int, so anything wider is refused now instead of producing a
  // file that cannot be loaded. Where long is no wider than int, this test is never true.
  if (Date < std::numeric_limits<int>::min() || Date > std::numeric_limits<int>::max())
    throw XVersion1(JobStrings::FieldUnwritable,
                    JobText(JobStrings::FieldUnwritable, {{"%KEY", "Other"}, {"%FIELD", "Date"}, {"%TEXT", std::to_string(Date)}}));
  // Compared as unsigned, so the limit itself is not converted wrongly: 2147483647 passes with a
  // 32-bit int and 2147483648 is refused.
  if (Revision > static_cast<unsigned>(std::numeric_limits<int>::max()))
    throw XVersion1(JobStrings::FieldUnwritable,
                    JobText(JobStrings::FieldUnwritable,
                            {{"%KEY", "Other"}, {"%FIELD", "Revision"}, {"%TEXT", std::to_string(Revision)}}));
  w.Raw(std::to_string(Date)).Raw(std::to_string(Revision)).End().Store(image, "Project");
}

// ---- Ground surface ----------------------------------------------------

OldGroundSurface::OldGroundSurface(int type, double level, double slope, double stepWidth, double stepHeight)
    : Type(type), Level(level), Slope(slope), StepWidth(stepWidth), StepHeight(stepHeight) {}

OldGroundSurface::OldGroundSurface(const JobFileImage &image) {
  FieldReader r("Ground", RecordValue(image, "Ground Surface", "Ground", JobStrings::GroundRead));
  r.Int(Type, "Type");
  r.Dbl(Level, "Level");
  // Type has to be read first, as it decides what follows Level: two step fields for type 3, one
  // slope for the others. The fields of the other layout keep their starting values.
  if (Type == 3) {
    r.Dbl(StepWidth, "StepWidth");
    r.Dbl(StepHeight, "StepHeight");
  } else {
    r.Dbl(Slope, "Slope");
  }
}

void OldGroundSurface::Write(JobFileImage &image, JobNotes *notes) const {
  FieldWriter w("Ground", notes);
  w.Int(Type).Dbl(Level, "Level");
  // Must choose by the same test as the reading constructor. Only the fields of the current type
  // are stored, so a Slope set on a type 3 surface does not survive a save.
  if (Type == 3)
    w.Dbl(StepWidth, "StepWidth").Dbl(StepHeight, "StepHeight");
  else
    w.Dbl(Slope, "Slope");
  w.End().Store(image, "Ground Surface");
}

// ---- Soil --------------------------------------------------------------

double OldFraction::Evaluate(double x) const {
  // Mode picks a share of x: none, a third, a half or two thirds, or in mode 4 the stored Value
  // with x ignored. For x = 30 the modes 0 to 3 give 0, 10, 15 and 20. An unknown mode counts as 0
  // and is not reported.
  switch (Mode) {
    case 0: return 0;
    case 1: return x * (1.0 / 3.0);
    case 2: return x * 0.5;
    case 3: return 2 * x * (1.0 / 3.0);
    case 4: return Value;
    default: return 0;
  }
}

// The two defaults differ only in friction: two thirds of the soil's value here, a half in
// DefaultPassive. Adhesion is 0 and undrained adhesion a half in both. The reading constructor
// starts from them, so they show through where a record ends early.
OldWallContact OldSoil::DefaultActive() {
  OldWallContact c;
  c.Friction.Mode = 3, c.Adhesion.Mode = 0, c.UndrainedAdhesion.Mode = 2, c.Enabled = true;
  return c;
}

OldWallContact OldSoil::DefaultPassive() {
  OldWallContact c;
  c.Friction.Mode = 2, c.Adhesion.Mode = 0, c.UndrainedAdhesion.Mode = 2, c.Enabled = true;
  return c;
}

OldSoil::OldSoil(std::string name, int classification, int flags, double dryWeight, double wetWeight,
                 double friction, double cohesion, double strength, double strengthIncrease, double strengthLevel,
                 const OldWallContact &active, const OldWallContact &passive)
    : Name(std::move(name)),
      Classification(classification),
      Flags(flags),
      DryWeight(dryWeight),
      WetWeight(wetWeight),
      Friction(friction),
      Cohesion(cohesion),
      Strength(strength),
      StrengthIncrease(strengthIncrease),
      StrengthLevel(strengthLevel),
      Active(active),
      Passive(passive) {}

OldSoil::OldSoil(const std::string &key, const JobFileImage &image)
    : Active(DefaultActive()), Passive(DefaultPassive()) {
  FieldReader r(key, RecordValue(image, "Soils", key, JobStrings::SoilRead));
  r.Text(Name);
  r.Int(Classification, "Classification");
  r.Int(Flags, "Flags");
  // The modes of both contacts come first, active before passive, then the soil's own numbers, and
  // only then the contacts' values. The two loops cannot be merged without changing the layout.
  for (OldWallContact *c : {&Active, &Passive}) {
    r.Int(c->Friction.Mode, "Friction.Mode");
    r.Int(c->Adhesion.Mode, "Adhesion.Mode");
    r.Int(c->UndrainedAdhesion.Mode, "UndrainedAdhesion.Mode");
    r.Bool(c->Enabled, "Enabled");
  }
  r.Dbl(DryWeight, "DryWeight");
  r.Dbl(WetWeight, "WetWeight");
  r.Dbl(Friction, "Friction");
  r.Dbl(Cohesion, "Cohesion");
  r.Dbl(Strength, "Strength");
  r.Dbl(StrengthIncrease, "StrengthIncrease");
  r.Dbl(StrengthLevel, "StrengthLevel");
  // The values are read whatever the mode is, but Evaluate uses them only in mode 4; in the modes
  // 1 to 3 it works from the soil's number again.
  for (OldWallContact *c : {&Active, &Passive}) {
    r.Dbl(c->Friction.Value, "Friction.Value");
    r.Dbl(c->Adhesion.Value, "Adhesion.Value");
    r.Dbl(c->UndrainedAdhesion.Value, "UndrainedAdhesion.Value");
  }
}

void OldSoil::Write(const std::string &key, JobFileImage &image, JobNotes *notes) const {
  FieldWriter w(key, notes);
  // Both codes must lie between 0 and 0xFFFF, or the write throws. The constructor reads them back
  // with decimalOnly left false.
  w.Text(Name, "Name").Hex(Classification, "Classification").Hex(Flags, "Flags");
  for (const OldWallContact *c : {&Active, &Passive})
    w.Int(c->Friction.Mode).Int(c->Adhesion.Mode).Int(c->UndrainedAdhesion.Mode).Bool(c->Enabled);
  w.Dbl(DryWeight, "DryWeight").Dbl(WetWeight, "WetWeight").Dbl(Friction, "Friction").Dbl(Cohesion, "Cohesion");
  w.Dbl(Strength, "Strength").Dbl(StrengthIncrease, "StrengthIncrease").Dbl(StrengthLevel, "StrengthLevel");
  // The wall contacts as their values for this soil.
  for (const OldWallContact *c : {&Active, &Passive}) {
    // Each share is taken of its own soil number: friction of Friction, adhesion of Cohesion,
    // undrained adhesion of Strength. With Friction 30 and mode 3 the record holds 20. The Value
    // in the object stays as it was, so it may differ from the stored one until the file is read
    // again.
    w.Dbl(c->Friction.Evaluate(Friction), "Friction.Value");
    w.Dbl(c->Adhesion.Evaluate(Cohesion), "Adhesion.Value");
    w.Dbl(c->UndrainedAdhesion.Evaluate(Strength), "UndrainedAdhesion.Value");
  }
  w.End().Store(image, "Soils");
}

// ---- Layer -------------------------------------------------------------

OldLayer::OldLayer(int sides, double level, double thickness, double dip, int soilNumber, int drainage, int code1,
                   const double (&values)[9], int code2)
    : Sides(sides), Level(level), Thickness(thickness), Dip(dip), SoilNumber(soilNumber), Drainage(drainage),
      Code1(code1), Code2(code2) {
  for (int i = 0; i < 9; ++i) Values[i] = values[i];
}

OldLayer::OldLayer(const std::string &key, const JobFileImage &image) {
  FieldReader r(key, RecordValue(image, "Layers", key, JobStrings::LayerRead));
  r.Int(Sides, "Sides");
  r.Dbl(Level, "Level");
  r.Dbl(Thickness, "Thickness");
  r.Dbl(Dip, "Dip");
  r.Int(SoilNumber, "SoilNumber");
  r.Int(Drainage, "Drainage");
  r.Int(Code1, "Code1");
  static const char *const names[] = {"Value1", "Value2", "Value3", "Value4", "Value5",
                                      "Value6", "Value7", "Value8", "Value9"};
  // Code2 sits between the eighth and the ninth value, so the loop stops at eight and the last
  // value is read by itself. Write splits the nine in the same way.
  for (int i = 0; i < 8; ++i) r.Dbl(Values[i], names[i]);
  r.Int(Code2, "Code2");
  r.Dbl(Values[8], names[8]);
}

void OldLayer::Write(const std::string &key, JobFileImage &image, JobNotes *notes) const {
  FieldWriter w(key, notes);
  w.Int(Sides).Dbl(Level, "Level").Dbl(Thickness, "Thickness").Dbl(Dip, "Dip").Int(SoilNumber).Int(Drainage);
  w.Int(Code1);
  for (int i = 0; i < 8; ++i) w.Dbl(Values[i], "Value");
  w.Int(Code2).Dbl(Values[8], "Value9").End().Store(image, "Layers");
}

// ---- Water table -------------------------------------------------------

OldWaterTable::OldWaterTable(int type, const double (&ambient)[2], const double (&gradient)[2],
                             const bool (&connected)[2], const double (&level)[2], int sides)
    : Type(type), Sides(sides) {
  for (int i = 0; i < 2; ++i) {
    AmbientPressure[i] = ambient[i];
    Gradient[i] = gradient[i];
    Connected[i] = connected[i];
    Level[i] = level[i];
  }
}

OldWaterTable::OldWaterTable(const std::string &key, const JobFileImage &image) {
  FieldReader r(key, RecordValue(image, "Water Tables", key, JobStrings::WaterTableRead));
  r.Int(Type, "Type");
  r.Dbl(AmbientPressure[0], "AmbientPressure[0]");
  r.Dbl(Gradient[0], "Gradient[0]");
  r.Bool(Connected[0], "Connected[0]");
  r.Dbl(Level[0], "Level[0]");
  // Type 4 stores each side separately, nine fields in all; the other types store one side and
  // then Sides, six fields.
  if (Type == 4) {
    r.Dbl(AmbientPressure[1], "AmbientPressure[1]");
    r.Dbl(Gradient[1], "Gradient[1]");
    r.Bool(Connected[1], "Connected[1]");
    r.Dbl(Level[1], "Level[1]");
    // This layout has no field for Sides, so it is set here to agree with the two sides just read.
    Sides = 2;
  } else {
    r.Int(Sides, "Sides");
    // Fills the second entry from the first, so both can be used whatever the type. This comes
    // after the reading, so starting values kept for missing fields are copied as well.
    AmbientPressure[1] = AmbientPressure[0];
    Gradient[1] = Gradient[0];
    Connected[1] = Connected[0];
    Level[1] = Level[0];
  }
}

void OldWaterTable::Write(const std::string &key, JobFileImage &image, JobNotes *notes) const {
  FieldWriter w(key, notes);
  w.Int(Type);
  // Appends one side to the shared writer, so the order of the calls is the order in the file. For
  // types other than 4 the second side is not stored, and on reading it becomes a copy of the
  // first.
  auto side = [&](int i) {
    w.Dbl(AmbientPressure[i], "AmbientPressure").Dbl(Gradient[i], "Gradient").Bool(Connected[i]);
    w.Dbl(Level[i], "Level");
  };
  side(0);
  if (Type == 4)
    side(1);
  else
    w.Int(Sides);
  w.End().Store(image, "Water Tables");
}

// ---- Wall --------------------------------------------------------------

OldWall::OldWall(int type, int code, double length, double upstand, double width, double spacing, double area,
                 double modulus, double inertia, int sectionRange, std::string sectionName)
    : Type(type), Code(code), Length(length), Upstand(upstand), Width(width), Spacing(spacing), Area(area),
      Modulus(modulus), Inertia(inertia), SectionRange(sectionRange), SectionName(std::move(sectionName)) {}

OldWall::OldWall(const JobFileImage &image, double version)
    : Type(0), Area(0), Inertia(0) {
  FieldReader r("Wall", RecordValue(image, "Wall", "Wall", JobStrings::WallRead));
  r.Int(Type, "Type");
  r.Dbl(Length, "Length");
  r.Dbl(Upstand, "Upstand");
  r.Dbl(Width, "Width");
  r.Dbl(Spacing, "Spacing");
  r.Dbl(Area, "Area");
  r.Dbl(Modulus, "Modulus", 0.001);  // the file holds kPa x 1000
  r.Dbl(Inertia, "Inertia");
  r.Int(Code, "Code", true);
  // From 1.1 on, the record ends with the section's range and name. Version 1.1 itself counts as
  // new, and "2.x" arrives here as 2. For older files the range is derived from the type, 0 for
  // type 3 and otherwise -1, and the name keeps its starting value.
  if (version >= 1.1) {
    r.Int(SectionRange, "SectionRange", true);
    // Takes the rest of the record, as the name is the last field and may itself contain commas.
    r.Rest(SectionName);
  } else {
    SectionRange = Type == 3 ? 0 : -1;
  }
}

void OldWall::Write(JobFileImage &image, JobNotes *notes) const {
  FieldWriter w("Wall", notes);
  // Always the longer layout, whatever version was loaded; this agrees with the version that
  // Compose puts in the header.
  w.Int(Type).Dbl(Length, "Length").Dbl(Upstand, "Upstand").Dbl(Width, "Width").Dbl(Spacing, "Spacing");
  // Modulus is scaled by 1000, undoing the 0.001 of the constructor. The check for finite numbers
  // sees the product, so a finite Modulus that overflows when scaled is refused too.
  w.Dbl(Area, "Area").Dbl(Modulus * 1000, "Modulus").Dbl(Inertia, "Inertia").Int(Code).Int(SectionRange);
  // Raw keeps the commas of the name, which Text would turn into semicolons; Rest reads them back.
  // It must remain the last field.
  w.Raw(SectionName).End().Store(image, "Wall");
}

// ---- Prop --------------------------------------------------------------

OldProp::OldProp(int type, double level, double preStress, double compressibility, double spacing,
                 int inclinationKind, double inclination, double last)
    : Type(type), Level(level), PreStress(preStress), Compressibility(compressibility), Spacing(spacing),
      InclinationKind(inclinationKind), Inclination(inclination), Last(last) {}

OldProp::OldProp(const std::string &key, const JobFileImage &image) {
  FieldReader r(key, RecordValue(image, "Props", key, JobStrings::PropRead));
  r.Int(Type, "Type");
  r.Dbl(Level, "Level");
  r.Dbl(PreStress, "PreStress");
  r.Dbl(Spacing, "Spacing");
  r.Int(InclinationKind, "InclinationKind");
  r.Dbl(Inclination, "Inclination");
  // Compressibility follows the inclination in the file, although the constructor taking plain
  // values has it right after PreStress.
  r.Dbl(Compressibility, "Compressibility");
  r.Dbl(Last, "Last");
}

void OldProp::Write(const std::string &key, JobFileImage &image, JobNotes *notes) const {
  FieldWriter w(key, notes);
  w.Int(Type).Dbl(Level, "Level").Dbl(PreStress, "PreStress").Dbl(Spacing, "Spacing").Int(InclinationKind);
  w.Dbl(Inclination, "Inclination").Dbl(Compressibility, "Compressibility").Dbl(Last, "Last");
  w.End().Store(image, "Props");
}

// ---- Surcharge ---------------------------------------------------------

OldSurcharge::OldSurcharge(int type, double magnitude, std::string units, const double (&dimensions)[4],
                           double level, double reflection, int method)
    : Type(type), Magnitude(magnitude), Units(std::move(units)), Level(level), Reflection(reflection),
      Method(method) {
  for (int i = 0; i < 4; ++i) Dimensions[i] = dimensions[i];
}

// The name is also the key under Options that holds the method for this type; type 1, for
// instance, uses AreaSurcharge. Type is the index into the table, so the order of the names is
// fixed and the range is tested before the access.
std::string OldSurcharge::TypeName() const {
  static const char *const names[] = {"UniformSurcharge",      "AreaSurcharge",        "ParallelStripSurcharge",
                                      "PerpendStripSurcharge", "ParallelLineSurcharge", "PerpendLineSurcharge",
                                      "PointSurcharge"};
  if (Type < 0 || Type > 6) throw XVersion1(JobStrings::SurchargeType);
  return names[Type];
}

OldSurcharge::OldSurcharge(const std::string &key, const JobFileImage &image) {
  FieldReader r(key, RecordValue(image, "Surcharges", key, JobStrings::SurchargeRead));
  r.Int(Type, "Type");
  r.Dbl(Magnitude, "Magnitude");
  r.Text(Units);
  r.Dbl(Level, "Level");
  r.Dbl(Dimensions[0], "Dimension1");
  r.Dbl(Dimensions[1], "Dimension2");
  r.Dbl(Dimensions[2], "Dimension3");
  r.Dbl(Dimensions[3], "Dimension4");
  r.Dbl(Reflection, "Reflection");
  // Method is not part of the record but is looked up by type, so surcharges of one type read the
  // same method. A type outside 0 to 6 throws here and makes the record fail. A missing or empty
  // option leaves Method as it was; a damaged one fails the record.
  const std::string typeKey = TypeName();
  std::string method;
  if (image.Find(kOptions, typeKey, method) && !method.empty())
    FieldReader::Single(typeKey, method, Method);
}

void OldSurcharge::Write(const std::string &key, JobFileImage &image, JobNotes *notes) const {
  // Called before anything is written, so an invalid type throws without leaving a half-stored
  // surcharge in the image.
  const std::string typeKey = TypeName();
  FieldWriter w(key, notes);
  w.Int(Type).Dbl(Magnitude, "Magnitude").Text(Units, "Units").Dbl(Level, "Level");
  for (double d : Dimensions) w.Dbl(d, "Dimension");
  w.Dbl(Reflection, "Reflection").End().Store(image, "Surcharges");
  JobProfile(kOptions, image).WriteInt(typeKey, Method);
}

// ---- Load --------------------------------------------------------------

OldLoad::OldLoad(int type, double magnitude, std::string units, double level, double offset)
    : Type(type), Magnitude(magnitude), Units(std::move(units)), Level(level), Offset(offset) {}

OldLoad::OldLoad(const std::string &key, const JobFileImage &image) {
  FieldReader r(key, RecordValue(image, "Loads", key, JobStrings::LoadRead));
  r.Int(Type, "Type");
  r.Dbl(Magnitude, "Magnitude");
  // A text among numbers: Write turns its commas into semicolons, which keeps Level and Offset in
  // their places.
  r.Text(Units);
  r.Dbl(Level, "Level");
  r.Dbl(Offset, "Offset");
}

void OldLoad::Write(const std::string &key, JobFileImage &image, JobNotes *notes) const {
  FieldWriter w(key, notes);
  w.Int(Type).Dbl(Magnitude, "Magnitude").Text(Units, "Units").Dbl(Level, "Level").Dbl(Offset, "Offset");
  w.End().Store(image, "Loads");
}

// ---- Stage -------------------------------------------------------------

OldStage::OldStage(std::string name, double excavationLevel)
    : Name(std::move(name)), ExcavationLevel(excavationLevel) {}

// The four flag lists are not parameters and start empty; Write stores "x" for each until they are
// filled.
OldStage::OldStage(std::string name, double excavationLevel, int longTerm, int conditions, bool hasBerm,
                   double bermTopLength, double bermBaseWidth, double bermHeight, int envelopeCode,
                   bool envelopeFlag, double undrainedStrength, double envelopeFactor, double softenedFormation,
                   double last)
    : Name(std::move(name)), ExcavationLevel(excavationLevel), LongTerm(longTerm), Conditions(conditions),
      HasBerm(hasBerm), BermTopLength(bermTopLength), BermBaseWidth(bermBaseWidth), BermHeight(bermHeight),
      EnvelopeCode(envelopeCode), EnvelopeFlag(envelopeFlag), UndrainedStrength(undrainedStrength),
      EnvelopeFactor(envelopeFactor), SoftenedFormation(softenedFormation), Last(last) {}

OldStage::OldStage(const std::string &key, const JobFileImage &image) {
  FieldReader r(key, RecordValue(image, "Stages", key, JobStrings::StageRead));
  r.Text(Name);
  r.Dbl(ExcavationLevel, "ExcavationLevel");
  r.Int(LongTerm, "LongTerm");
  r.Int(Conditions, "Conditions");
  r.Bool(HasBerm, "HasBerm");
  r.Dbl(BermTopLength, "BermTopLength");
  r.Dbl(BermBaseWidth, "BermBaseWidth");
  r.Dbl(BermHeight, "BermHeight");
  // In the file these two stand before the envelope fields, while the constructor above takes them
  // after. Follow the order in Write, not that of the parameters.
  r.Dbl(SoftenedFormation, "SoftenedFormation");
  r.Dbl(Last, "Last");
  r.Int(EnvelopeCode, "EnvelopeCode");
  r.Bool(EnvelopeFlag, "EnvelopeFlag");
  r.Dbl(UndrainedStrength, "UndrainedStrength");
  r.Dbl(EnvelopeFactor, "EnvelopeFactor");
  // The four lists have no names in the record and differ only by position. If a record stops
  // before them, they keep their starting contents.
  r.Flags(WaterTableFlags);
  r.Flags(PropFlags);
  r.Flags(SurchargeFlags);
  r.Flags(LoadFlags);
}

void OldStage::Write(const std::string &key, JobFileImage &image, JobNotes *notes) const {
  FieldWriter w(key, notes);
  // Conditions is written in hexadecimal and so must lie between 0 and 0xFFFF; LongTerm is plain
  // decimal with no such limit.
  w.Text(Name, "Name").Dbl(ExcavationLevel, "ExcavationLevel").Int(LongTerm).Hex(Conditions, "Conditions");
  w.Bool(HasBerm).Dbl(BermTopLength, "BermTopLength").Dbl(BermBaseWidth, "BermBaseWidth");
  w.Dbl(BermHeight, "BermHeight").Dbl(SoftenedFormation, "SoftenedFormation").Dbl(Last, "Last");
  w.Int(EnvelopeCode).Bool(EnvelopeFlag).Dbl(UndrainedStrength, "UndrainedStrength");
  w.Dbl(EnvelopeFactor, "EnvelopeFactor");
  w.Flags(WaterTableFlags).Flags(PropFlags).Flags(SurchargeFlags).Flags(LoadFlags);
  w.Store(image, "Stages");  // the last list keeps its comma
}

// ---- Document ----------------------------------------------------------

namespace {

// Reads one list: n from 1 until a key is missing or its record fails.
// The records lost behind that point are noted.
template <class R, class Add>
void ReadList(const JobFileImage &image, const char *section, const char *word, JobNotes &notes, Add add) {
  for (int n = 1;; ++n) {
    const std::string key = word + std::to_string(n);
    // A key that is there with an empty value is a record that fails,
    // named by its key; only a missing key ends the list.
    std::string raw;
    if (!image.Find(section, key, raw)) {
      // Is there a later record that the gap hides?
      const std::size_t len = std::char_traits<char>::length(word);
      // With Soil1, Soil2 and Soil4, the loop stops at n = 3 and finds Soil4 here: one note is
      // made for number 3, and Soil4 is not read. A list that simply ends makes no note.
      for (const std::string &k : image.Keys(section)) {
        if (k.size() <= len || !SameText(k.substr(0, len), word)) continue;
        int later = 0;
        // k is longer than the word, so k[len] exists. Ruling out a sign keeps a key such as
        // Soil+5 from passing for a numbered record, as ReadList would never ask for it.
        if (JobParseInt(k.substr(len), later, true) && later > n && k[len] != '+' && k[len] != '-') {
          notes.push_back(JobNote{word, n, JobText(JobStrings::NoteMissing, {{"%LIST", word}, {"%NUMBER", std::to_string(n)}})});
          break;
        }
      }
      return;
    }
    auto damaged = [&](const std::string &reason) {
      notes.push_back(JobNote{
          word, n,
          JobText(JobStrings::NoteDamaged, {{"%LIST", word}, {"%NUMBER", std::to_string(n)}, {"%REASON", reason}})});
    };
    if (raw.empty()) {
      damaged(JobText(JobStrings::RecordEmpty, {{"%KEY", key}}));
      return;
    }
    // The record is complete before add sees it, so one that fails never enters the list. Only
    // XVersion1 is turned into a note; other exceptions, such as running out of memory, go on to
    // the caller.
    try {
      add(std::make_unique<R>(key, image));
    } catch (const XVersion1 &e) {
      damaged(e.what());
      return;
    }
  }
}

// Numbers from 1 without gaps, in list order, which is what ReadList needs to find them all. The
// pointers must not be null.
template <class R>
void WriteList(const std::vector<R *> &list, const char *word, JobFileImage &image, JobNotes *notes) {
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->Write(word + std::to_string(i + 1), image, notes);
}

// The leading number of a text, as strtod takes it ("2.x" is 2, "1e999"
// is infinity), whatever the locale; 0 when there is none.
double LeadingNumber(const std::string &text) {
  const std::string head = text.substr(0, 64);
  const char *b = head.data(), *e = head.data() + head.size();
  // std::from_chars does not accept a leading plus, so it is stepped over by hand; a minus it
  // takes itself.
  if (b != e && *b == '+') ++b;
  const bool negative = b != e && *b == '-';
  const char *d = negative ? b + 1 : b;
  // from_chars takes "inf" and "nan" too; only digits and a point start a
  // number here.
  if (d == e || !((*d >= '0' && *d <= '9') || *d == '.')) return 0;
  double v = 0;
  const auto r = std::from_chars(b, e, v, std::chars_format::general);
  // A lone "." passes the test above but holds no digits, so nothing is consumed and the answer is
  // 0.
  if (r.ptr == b) return 0;
  // On this error from_chars leaves v unchanged, so the result has to be built here. "1e-999" has
  // a minus after its exponent letter and gives 0, while "1e999" gives infinity; the sign of the
  // number is put back afterwards.
  if (r.ec == std::errc::result_out_of_range) {
    // Too large (infinity) or too small (zero) for a double, as strtod
    // answers: told apart by the exponent's sign.
    const std::string number(b, r.ptr);
    const std::size_t exp = number.find_first_of("eE");
    const bool tiny = exp != std::string::npos && exp + 1 < number.size() && number[exp + 1] == '-';
    v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    if (negative) v = -v;
  }
  return v;
}

}  // namespace

// Infinity is the value a document keeps when its file has no RigidLayer option, and the one
// non-finite number Compose agrees to write.
OldBastraDoc::OldBastraDoc() : RigidLayer(std::numeric_limits<double>::infinity()) {}

// Runs the default constructor first, so the fields have their starting values before Read fills
// in what the file provides. A null path is passed on as an empty string.
OldBastraDoc::OldBastraDoc(const char *path) : OldBastraDoc() {
  try {
    Read(JobFileImage::Load(path ? path : ""));
  } catch (...) {
    Clear();  // no destructor runs for a constructor that fails
    throw;
  }
}

// The same reading as from a path, but from bytes in memory. If Read throws, the unique_ptr
// releases the document and the records it already holds.
std::unique_ptr<OldBastraDoc> OldBastraDoc::FromBytes(const std::string &bytes) {
  auto doc = std::make_unique<OldBastraDoc>();
  doc->Read(JobFileImage::Parse(bytes));
  return doc;
}

OldBastraDoc::~OldBastraDoc() { Clear(); }

// Deletes the records and resets the pointers and lists, so a second call finds nothing to delete.
// Options, version and notes are left as they are.
void OldBastraDoc::Clear() {
  delete project_;
  delete ground_;
  delete wall_;
  project_ = nullptr, ground_ = nullptr, wall_ = nullptr;
  auto drop = [](auto &list) {
    for (auto *r : list) delete r;
    list.clear();
  };
  drop(soils_), drop(layers_), drop(tables_), drop(props_), drop(surcharges_), drop(loads_), drop(stages_);
}

// The document takes ownership, so the pointer must come from new and must not be deleted by the
// caller. Passing the record already held is harmless, and null removes it, after which Compose
// refuses to work. The next two setters behave alike.
void OldBastraDoc::SetProjectInfo(OldProjectInfo *p) {
  if (p != project_) delete project_;
  project_ = p;
}
void OldBastraDoc::SetGroundSurface(OldGroundSurface *g) {
  if (g != ground_) delete ground_;
  ground_ = g;
}
void OldBastraDoc::SetWall(OldWall *w) {
  if (w != wall_) delete wall_;
  wall_ = w;
}

void OldBastraDoc::Read(const JobFileImage &image) {
  JobProfile header(kHeader, image);
  if (!SameText(header.GetString("File"), kFileText)) throw XVersion1(JobStrings::NotAJobFile);
  // Kept in the member because the wall below needs it. "2.x" gives 2, and a text without a
  // leading number gives 0, which the next test refuses.
  version_ = LeadingNumber(header.GetString("Version"));
  // Below 1.0, or out of any range ("1e999"): no job file of ours.
  if (!(version_ >= 1.0) || !std::isfinite(version_)) throw XVersion1(JobStrings::NotAJobFile);
  std::string gravity;
  // A missing or empty value leaves Gravity at its start. A damaged one throws and stops the load,
  // unlike the options further down.
  if (image.Find(kGeneral, "Gravity", gravity) && !gravity.empty())
    FieldReader::Single("Gravity", gravity, Gravity);

  // The records own themselves until they are all read.
  std::unique_ptr<OldProjectInfo> project(new OldProjectInfo(image));
  std::unique_ptr<OldWall> wall(new OldWall(image, version_));
  std::unique_ptr<OldGroundSurface> ground(new OldGroundSurface(image));
  SetProjectInfo(project.release());
  SetWall(wall.release());
  SetGroundSurface(ground.release());

  // The lists are read independently: one that breaks off leaves the others complete. The
  // surcharges must be in before the options, whose last two depend on there being any.
  ReadList<OldSoil>(image, "Soils", "Soil", notes_, [&](auto r) { AddSoil(r.release()); });
  ReadList<OldLayer>(image, "Layers", "Layer", notes_, [&](auto r) { AddLayer(r.release()); });
  ReadList<OldWaterTable>(image, "Water Tables", "Table", notes_, [&](auto r) { AddWaterTable(r.release()); });
  ReadList<OldProp>(image, "Props", "Prop", notes_, [&](auto r) { AddProp(r.release()); });
  ReadList<OldSurcharge>(image, "Surcharges", "Surcharge", notes_, [&](auto r) { AddSurcharge(r.release()); });
  ReadList<OldLoad>(image, "Loads", "Load", notes_, [&](auto r) { AddLoad(r.release()); });
  ReadList<OldStage>(image, "Stages", "Stage", notes_, [&](auto r) { AddStage(r.release()); });

  // The options: a damaged one keeps its default, with a note.
  auto option = [&](const char *key, auto &v) {
    std::string t;
    // A missing or empty option keeps its default without a note; only a text that does not parse
    // is reported.
    if (!image.Find(kOptions, key, t) || t.empty()) return;
    bool ok;
    using T = std::decay_t<decltype(v)>;
    // The type of the field selects the parser at compile time. Each branch parses into a local
    // and assigns only on success, so a damaged option cannot leave a partly changed field.
    if constexpr (std::is_same_v<T, double>) {
      double d = 0;
      // The address tells which field is being read, so the third argument is true for RigidLayer
      // alone.
      ok = JobParseDouble(t, d, &v == &RigidLayer);
      if (ok) v = d;
    } else if constexpr (std::is_same_v<T, bool>) {
      int i = 0;
      ok = JobParseInt(t, i, true);
      // Any number other than 0 counts as true, although Compose writes just 1 or 0.
      if (ok) v = i != 0;
    } else {
      int i = 0;
      ok = JobParseInt(t, i, true);
      if (ok) v = i;
    }
    if (!ok) notes_.push_back(JobNote{kOptions, 0, JobText(JobStrings::NoteOption, {{"%KEY", key}, {"%TEXT", t}})});
  };
  option("Conditions", Conditions);
  option("TensionCrack", TensionCrack);
  option("MEFP", MEFP);
  option("CantileverCorrection", CantileverCorrection);
  option("Mobiliz(Short)", MobilizShort);
  option("Mobiliz(Long)", MobilizLong);
  option("Design", Design);
  option("SingleAdj", SingleAdj);
  option("UpperAdj", UpperAdj);
  option("LowerAdj", LowerAdj);
  option("Split", Split);
  option("SoilProfile", SoilProfile);
  option("DisplFlags", DisplFlags);
  option("Supervision", Supervision);
  option("PlanLength", PlanLength);
  option("PlanBreadth", PlanBreadth);
  option("RigidLayer", RigidLayer);
  option("SpecialMeasures", SpecialMeasures);
  // Every surcharge record carries the methods' two values; a file without
  // surcharges leaves them as they are.
  if (!surcharges_.empty()) {
    option("PoissonsRatio", PoissonsRatio);
    option("SurchargeNodes", SurchargeNodes);
  }
}

// Builds the complete file in memory or throws. The project, ground and wall records are required,
// since a file without one of them could not be loaded again; the lists may be empty.
JobFileImage OldBastraDoc::Compose() {
  if (!project_ || !ground_ || !wall_) throw XVersion1(JobStrings::RecordsMissing);
  // Drops the notes of the load or of an earlier save, so that afterwards notes_ describes this
  // save alone. Callers who need the earlier ones must fetch them before.
  notes_.clear();
  JobFileImage image;
  JobProfile header(kHeader, image);
  // LeadingNumber reads this as 2, so the wall's section range and name, which are always written,
  // are also read back.
  header.WriteString("Version", "2.x");
  header.WriteString("File", kFileText);
  header.WriteString("Units", "SI");
  if (!std::isfinite(Gravity))
    throw XVersion1(JobStrings::FieldUnwritable,
                    JobText(JobStrings::FieldUnwritable, {{"%KEY", "Gravity"}, {"%FIELD", "Gravity"}, {"%TEXT", JobFormatDouble(Gravity)}}));
  JobProfile general(kGeneral, image);
  general.WriteDbl("Gravity", Gravity);
  // Holds the same number as Gravity. Read takes only Gravity back, so a changed WaterWeight in a
  // file has no effect on the document.
  general.WriteDbl("WaterWeight", Gravity);
  wall_->Write(image, &notes_);
  ground_->Write(image, &notes_);
  project_->Write(image, &notes_);
  WriteList(soils_, "Soil", image, &notes_);
  WriteList(layers_, "Layer", image, &notes_);
  WriteList(tables_, "Table", image, &notes_);
  WriteList(props_, "Prop", image, &notes_);
  JobProfile options(kOptions, image);
  // Not done with WriteList, because the two options below go along with the surcharges. Without
  // surcharges neither key is written, matching the test in Read, and a PoissonsRatio that is not
  // finite does no harm.
  for (std::size_t i = 0; i < surcharges_.size(); ++i) {
    surcharges_[i]->Write("Surcharge" + std::to_string(i + 1), image, &notes_);
    if (!std::isfinite(PoissonsRatio))
      throw XVersion1(JobStrings::FieldUnwritable,
                      JobText(JobStrings::FieldUnwritable,
                              {{"%KEY", "PoissonsRatio"}, {"%FIELD", "PoissonsRatio"}, {"%TEXT", JobFormatDouble(PoissonsRatio)}}));
    options.WriteDbl("PoissonsRatio", PoissonsRatio);
    options.WriteInt("SurchargeNodes", SurchargeNodes);
  }
  WriteList(loads_, "Load", image, &notes_);
  WriteList(stages_, "Stage", image, &notes_);
  // Refuses NaN for every key and infinity for all but RigidLayer, where only the positive one
  // passes. The key is compared as a std::string because comparing the pointers would not compare
  // the text.
  auto num = [&](const char *key, double v) {
    if (std::isnan(v) || (std::isinf(v) && !(key == std::string("RigidLayer") && v > 0)))
      throw XVersion1(JobStrings::FieldUnwritable,
                      JobText(JobStrings::FieldUnwritable, {{"%KEY", key}, {"%FIELD", key}, {"%TEXT", JobFormatDouble(v)}}));
    options.WriteDbl(key, v);
  };
  options.WriteInt("Conditions", Conditions);
  options.WriteInt("TensionCrack", TensionCrack);
  num("MEFP", MEFP);
  options.WriteInt("CantileverCorrection", CantileverCorrection);
  num("Mobiliz(Short)", MobilizShort);
  num("Mobiliz(Long)", MobilizLong);
  options.WriteInt("Design", Design);
  options.WriteInt("SingleAdj", SingleAdj);
  options.WriteInt("UpperAdj", UpperAdj);
  options.WriteInt("LowerAdj", LowerAdj);
  options.WriteInt("Split", Split);
  options.WriteInt("SoilProfile", SoilProfile);
  options.WriteInt("DisplFlags", DisplFlags);
  options.WriteInt("Supervision", Supervision);
  num("PlanLength", PlanLength);
  num("PlanBreadth", PlanBreadth);
  num("RigidLayer", RigidLayer);
  options.WriteInt("SpecialMeasures", SpecialMeasures ? 1 : 0);
  return image;
}

void OldBastraDoc::Write(const char *path) {
  // The image is complete before the path is touched, so a document that cannot be composed throws
  // without writing to the file. Save receives the notes of the same run.
  JobFileImage image = Compose();
  image.Save(path ? path : "", &notes_);
}

// Const covers the list, not the records it points to, so f may change a stage. It must not add or
// remove stages, which would invalidate the loop.
void OldBastraDoc::ForEachStage(const std::function<void(OldStage &)> &f) const {
  for (OldStage *s : stages_) f(*s);
}

// f decides the fate of each stage by what it returns: the same pointer keeps it, a new one
// replaces it and null removes it. It must not delete the old stage itself, as that happens here
// after it returns. A new stage must come from new and then belongs to the document.
void OldBastraDoc::TransformStages(const std::function<OldStage *(OldStage *)> &f) {
  for (OldStage *&s : stages_) {
    OldStage *n = f(s);
    if (n != s) {
      delete s;
      s = n;
    }
  }
  // Removed stages are taken out only after the loop, as erasing inside it would invalidate the
  // iteration. The rest keep their order: if the second of three goes, the third is saved as
  // Stage2.
  std::erase(stages_, nullptr);
}

// This and the three visitors below follow the rule of ForEachStage: records may be changed in
// place, but their list must stay as it is during the call.
void OldBastraDoc::ForEachWaterTable(const std::function<void(OldWaterTable &)> &f) const {
  for (OldWaterTable *r : tables_) f(*r);
}
void OldBastraDoc::ForEachProp(const std::function<void(OldProp &)> &f) const {
  for (OldProp *r : props_) f(*r);
}
void OldBastraDoc::ForEachSurcharge(const std::function<void(OldSurcharge &)> &f) const {
  for (OldSurcharge *r : surcharges_) f(*r);
}
void OldBastraDoc::ForEachLoad(const std::function<void(OldLoad &)> &f) const {
  for (OldLoad *r : loads_) f(*r);
}
