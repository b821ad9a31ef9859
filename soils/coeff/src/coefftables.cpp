#include "coefftables.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <memory>

#include "epcoeffsdll.h"
#include "exceptions.h"
#include "streaming.h"

namespace {

// A whole word as a number, with '.' as the decimal point whatever the
// locale of the process (the application takes the user's); false when the
// word is not a number.
bool ParseNumber(const std::string &word, double &v) {
  const char *first = word.data(), *last = word.data() + word.size();
  if (first != last && *first == '+') ++first;
  auto [end, ec] = std::from_chars(first, last, v);
  return ec == std::errc() && end == last && first != last;
}

std::string WithDatabase(unsigned id, const std::string &file) {
  std::string text = CoeffString(id);
  Exception::ReplacePlaceholder(text, "%DATABASE", file);
  return text;
}

// The reader of one data file: whole lines while looking for a table's
// name, then blank-separated numbers across lines. It knows the line it is
// on, so that a damaged file is reported by file and line.
class DataFile {
 public:
  // Lines longer than this cannot hold a table name nor sensible numbers.
  static constexpr std::size_t MaxLine = 4096;

  explicit DataFile(const std::string &fileName) : name_(fileName) {
    in_.open(CoeffDataFolder() + fileName, std::ios::in | std::ios::binary);
    if (!in_) throw Exception(WithDatabase(CoeffStrings::OpenDatabaseMsg, name_));
  }

  const std::string &Name() const { return name_; }

  // Moves to the line after the first line equal to name; false when the
  // file ends first.
  bool FindLine(const std::string &name) {
    std::string line;
    while (ReadLine(line))
      if (line == name) {
        tokenPos_ = lineText_.size();  // numbers start on the next line
        return true;
      }
    return false;
  }

  // An unsigned count from min to max.
  unsigned ReadCount(const std::string &table, unsigned min, unsigned max) {
    std::string tok = Token(table);
    bool digits = !tok.empty() && tok.size() <= 9;
    for (char c : tok)
      if (c < '0' || c > '9') digits = false;
    unsigned long v = 0;
    if (digits) std::from_chars(tok.data(), tok.data() + tok.size(), v);
    if (!digits || v < min || v > max) {
      double number;
      if (!ParseNumber(tok, number)) Fail(CoeffStrings::NotANumberReason, tok);
      std::string reason = CoeffString(CoeffStrings::CountReason);
      Exception::ReplacePlaceholder(reason, "%TEXT", tok);
      Exception::ReplacePlaceholder(reason, "%MIN", Exception::ToText(min));
      Exception::ReplacePlaceholder(reason, "%MAX", Exception::ToText(max));
      FailWith(reason);
    }
    return static_cast<unsigned>(v);
  }

  // A finite number.
  double ReadNumber(const std::string &table) {
    std::string tok = Token(table);
    double v = 0;
    if (!ParseNumber(tok, v) || !std::isfinite(v)) Fail(CoeffStrings::NotANumberReason, tok);
    lastToken_ = tok;
    return v;
  }

  const std::string &LastToken() const { return lastToken_; }

  [[noreturn]] void Fail(unsigned reasonId, const std::string &text = std::string()) {
    std::string reason = CoeffString(reasonId);
    Exception::ReplacePlaceholder(reason, "%TEXT", text);
    FailWith(reason);
  }

  [[noreturn]] void FailWith(const std::string &reason) {
    std::string msg = WithDatabase(CoeffStrings::DatabaseLineMsg, name_);
    Exception::ReplacePlaceholder(msg, "%LINE", Exception::ToText(line_));
    Exception::ReplacePlaceholder(msg, "%REASON", reason);
    throw Exception(msg);
  }

 private:
  // Reads the next line without its line end (and a carriage return before
  // it); false at the end of the file.
  bool ReadLine(std::string &line) {
    line.clear();
    std::streambuf *sb = in_.rdbuf();
    int c = sb->sbumpc();
    if (c == std::char_traits<char>::eof()) return false;
    ++line_;
    bool tooLong = false;
    while (c != std::char_traits<char>::eof() && c != '\n') {
      if (line.size() < MaxLine)
        line.push_back(static_cast<char>(c));
      else
        tooLong = true;
      c = sb->sbumpc();
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lineText_ = line;
    tokenPos_ = 0;
    lineTooLong_ = tooLong;
    return true;
  }

  // The next blank-separated word, from this line or the following ones.
  std::string Token(const std::string &table) {
    for (;;) {
      while (tokenPos_ < lineText_.size() && IsBlank(lineText_[tokenPos_])) ++tokenPos_;
      if (tokenPos_ < lineText_.size()) break;
      std::string line;
      if (!ReadLine(line)) Fail(CoeffStrings::EndOfFileReason, table);
      if (lineTooLong_) Fail(CoeffStrings::LineTooLongReason);
    }
    std::size_t start = tokenPos_;
    while (tokenPos_ < lineText_.size() && !IsBlank(lineText_[tokenPos_])) ++tokenPos_;
    return lineText_.substr(start, tokenPos_ - start);
  }

  static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

  std::string name_;
  std::ifstream in_;
  unsigned line_ = 0;
  std::string lineText_;
  std::size_t tokenPos_ = 0;
  bool lineTooLong_ = false;
  std::string lastToken_;
};

// Reads count numbers that must ascend strictly, each accepted by valid.
template <class Valid>
void ReadAscending(DataFile &f, const std::string &table, unsigned count, std::vector<double> &out,
                   Valid valid) {
  out.clear();
  for (unsigned k = 0; k < count; ++k) {
    double v = f.ReadNumber(table);
    if (!valid(v)) f.Fail(CoeffStrings::BadValueReason, f.LastToken());
    if (k > 0 && !(v > out.back())) f.Fail(CoeffStrings::NotAscendingReason, f.LastToken());
    out.push_back(v);
  }
}

const TStreamableClass tableRegistration("TableOfValues", &TableOfValues::Streamer::Build);
const TStreamableClass packshawRegistration("Packshaw", &Packshaw::Build);
const TStreamableClass caquotRegistration("CaquotKerisel", &CaquotKerisel::Build);
const TStreamableClass keriselRegistration("KeriselAbsi", &KeriselAbsi::Build);

}  // namespace

// TableOfValues

TableOfValues::TableOfValues(const std::string &fileName, const std::string &tableName)
    : fileName_(fileName), tableName_(tableName) {
  Load();
}

TableOfValues::TableOfValues(const TableOfValues &other)
    : TStreamableBase(other), fileName_(other.fileName_), tableName_(other.tableName_) {
  Load();
}

TableOfValues::~TableOfValues() = default;

void TableOfValues::Load() {
  primary_.clear();
  secondary_.clear();
  values_.clear();

  DataFile f(fileName_);
  if (!f.FindLine(tableName_)) throw Exception(WithDatabase(CoeffStrings::ReadDatabaseMsg, fileName_));
  const unsigned np = f.ReadCount(tableName_, MinCount, MaxCount);
  const unsigned ns = f.ReadCount(tableName_, MinCount, MaxCount);
  std::vector<double> primary, secondary;
  ReadAscending(f, tableName_, np, primary, [](double v) { return v >= 0 && v < 90; });
  ReadAscending(f, tableName_, ns, secondary, [](double) { return true; });
  std::vector<std::vector<double>> values(ns);
  for (auto &row : values) {
    row.reserve(np);
    for (unsigned i = 0; i < np; ++i) {
      double v = f.ReadNumber(tableName_);
      // A coefficient is >= 0; -1 marks a value that is not available.
      if (!(v >= 0 || v == -1)) f.Fail(CoeffStrings::BadValueReason, f.LastToken());
      row.push_back(v);
    }
  }
  primary_ = std::move(primary);
  secondary_ = std::move(secondary);
  values_ = std::move(values);
}

double TableOfValues::Interpolate(const Angle &friction, double x) const {
  static const char where[] = "TableOfValues::Interpolate";
  const double phi = friction.Degrees();
  const std::size_t np = primary_.size();
  const std::size_t ns = secondary_.size();
  if (np < MinCount || ns < MinCount)
    throw Exception(WithDatabase(CoeffStrings::ReadDatabaseMsg, fileName_));

  // Written so that a NaN is refused too.
  if (!(phi >= primary_.front() && phi <= primary_.back() + 1e-6))
    throw InvalidInput(WithDatabase(CoeffStrings::FrictionNotAvailableMsg, fileName_), where, phi);
  if (!(x >= secondary_.front() && x <= secondary_.back()))
    throw InvalidInput(WithDatabase(CoeffStrings::SecondaryNotAvailableMsg, fileName_), where, x);

  // Bracket of the friction: the upper neighbour is the first listed angle
  // not below phi, the lower one the angle before it.
  std::size_t i = 0;
  while (phi > primary_[i] && i < np - 1) ++i;
  if (i > 0) --i;
  if (i == np - 1) --i;
  const double t0 = Angle(primary_[i]).tan();
  const double t1 = Angle(primary_[i + 1]).tan();
  const double fx = (friction.tan() - t0) / (t1 - t0);

  std::size_t n = 0;
  while (n < ns - 1 && secondary_[n] < x) ++n;
  if (n > 0) --n;
  if (n == ns - 1) --n;
  const double fy = (x - secondary_[n]) / (secondary_[n + 1] - secondary_[n]);

  const double v00 = values_[n][i];
  const double v01 = values_[n][i + 1];
  const double v10 = values_[n + 1][i];
  const double v11 = values_[n + 1][i + 1];
  if (v00 == -1 || v01 == -1 || v10 == -1 || v11 == -1)
    throw Exception(WithDatabase(CoeffStrings::ReadDatabaseMsg, fileName_));
  return (1 - fx) * (1 - fy) * v00 + fx * (1 - fy) * v01 + (1 - fx) * fy * v10 + fx * fy * v11;
}

void TableOfValues::Streamer::Write(opstream &out) const {
  const auto *t = static_cast<const TableOfValues *>(GetObject());
  out.writeString(t->fileName_);
  out.writeString(t->tableName_);
}

void *TableOfValues::Streamer::Read(ipstream &in, uint32) const {
  auto *t = static_cast<TableOfValues *>(GetObject());
  t->primary_.clear();
  t->secondary_.clear();
  t->values_.clear();
  t->fileName_ = in.readString();
  t->tableName_ = in.readString();
  t->Load();
  return t;
}

TStreamer *TableOfValues::Streamer::Build(TStreamableBase *obj) {
  return BuildStreamer<TableOfValues>(obj);
}

ipstream &readRef(ipstream &in, TableOfValues &t) {
  TStreamableBase *p = &t;
  in.readObject(p);
  return in;
}

opstream &writeRef(opstream &out, const TableOfValues &t) {
  out.writeObject(&t);
  return out;
}

ipstream &readPtr(ipstream &in, TableOfValues *&t) {
  t = ReadTypedPointer<TableOfValues>(in, "TableOfValues");
  return in;
}

opstream &writePtr(opstream &out, const TableOfValues *t) {
  out.writeObjectPointer(t);
  return out;
}

// LookupCoeffs: its version-2 record is empty; versions 0 and 1 hold the
// LimitingCoeffs part in virtual-base form, two doubles and a word.
void LookupCoeffs::ReadRecord(ipstream &in, uint32 version) {
  if (version >= 2) return;
  const uint8 marker = in.readByte();
  if (marker == 2) {
    uint32 baseVersion = in.CarriesVersions() ? in.readWord32() : 0;
    LimitingCoeffs::Streamer s(static_cast<LimitingCoeffs *>(this));
    s.Read(in, baseVersion);
  } else if (marker > 2) {
    in.Fail("bad virtual-base marker in a LookupCoeffs record");
  }
  (void)in.readDouble();
  (void)in.readDouble();
  (void)(in.CarriesVersions() ? in.readWord32() : in.readWord16());
}

// Packshaw

std::string Packshaw::Type() const { return CoeffString(CoeffStrings::PackshawName); }

bool Packshaw::IsValidFriction(const Angle &friction) const {
  return friction >= 0.0 && friction <= 40.0;
}

double Packshaw::Lookup(const char *sandTable, const char *clayTable) const {
  if (Friction() > SandFrom) {
    TableOfValues table(FileName, sandTable);
    return table.Interpolate(Friction(), WallFriction().Degrees());
  }
  TableOfValues table(FileName, clayTable);
  return table.Interpolate(Friction(),
                           AngleRatio(WallFriction(), Friction(), "Packshaw::Lookup"));
}

void Packshaw::CalculateKa() const {
  double ka = Lookup("@Ka(sand)", "@Ka(clay)");
  // Rising ground: 1 % more per degree of slope.
  if (Slope() > 0.0) ka *= 1 + 0.01 * Slope().Degrees();
  SetKa(Ratio(ka));
}

void Packshaw::CalculateKp() const { SetKp(Ratio(Lookup("@Kp(sand)", "@Kp(clay)"))); }

TStreamer *Packshaw::Build(TStreamableBase *obj) {
  return BuildStreamer<Packshaw>(obj);
}

// CaquotKerisel

std::string CaquotKerisel::Type() const { return CoeffString(CoeffStrings::CaquotKeriselName); }

double CaquotKerisel::ActiveFactor() const {
  const double phi = Friction().Radians();
  const double delta = WallFriction().Radians();
  const double beta = Slope().Radians();
  // A smooth wall on level ground: the factor is 1 (the general form is
  // 0 x infinity for a frictionless soil).
  if (delta == 0 && beta == 0) return 1;
  const double cotPhi = Friction().cot();
  const double C = cotPhi * cotPhi;
  const double S = Friction().cosec();

  double theta = 0;
  if (delta != 0) {
    const double cotDelta = WallFriction().cot();
    const double q = cotDelta * cotDelta - C;
    const double r = q > 0 ? std::sqrt(q) : 0.0;
    const double t = (std::fabs(cotDelta) - r) / (1 + S);
    theta = std::fabs(2 * std::atan(t));
  }
  if (delta < 0) theta = -theta;
  // |sin beta / sin phi| <= 1 by the slope test; keep a rounding inside.
  const double sinOmega = std::fmax(-1.0, std::fmin(1.0, std::sin(beta) * S));
  const double omega = std::asin(sinOmega);
  const double N = theta + beta - omega;
  const double A = N / (4 * phi - 2 * 3.141592653589793 - N);
  const double P = (1 - 0.9 * A * A - 0.1 * A * A * A * A) * (1 - 0.3 * A * A * A);
  const double tb = Slope().tan();
  const double td = WallFriction().tan();
  const double E = std::sqrt(Friction().sin()) * (2 - 0.5 * (tb * tb + td * td) * C);
  return std::pow(P, -E);
}

void CaquotKerisel::CalculateKa() const {
  // Coulomb's coefficient times the factor; computed here rather than read
  // back through Ka(), which would come back here if it were unusable.
  const double R = ActiveFactor();
  SetKa(Ratio(CalculateK(1.0).Value() * R));
}

void CaquotKerisel::CalculateKp() const {
  TableOfValues kp(FileName, "@Kp");
  TableOfValues reduction(FileName, "@R");
  static const char where[] = "CaquotKerisel::CalculateKp";
  const double k = kp.Interpolate(Friction(), AngleRatio(Slope(), Friction(), where)) *
                   reduction.Interpolate(Friction(), AngleRatio(WallFriction(), Friction(), where)) *
                   WallFriction().cos();
  SetKp(Ratio(k));
}

void CaquotKerisel::Streamer::Write(opstream &out) const {
  // The Coulomb part in base-object form: its class version, then its record.
  WriteBaseObject<Coulomb>(dynamic_cast<const Coulomb *>(GetObject()), out);
}

void *CaquotKerisel::Streamer::Read(ipstream &in, uint32 version) const {
  auto *c = dynamic_cast<CaquotKerisel *>(GetObject());
  ReadBaseObject<Coulomb>(c, in);
  if (version < 2) {
    // Old records carry a LookupCoeffs part, read and dropped.
    uint32 lookupVersion = in.CarriesVersions() ? in.readWord32() : 0;
    LookupCoeffs dropped;
    dropped.ReadRecord(in, lookupVersion);
  }
  return c;
}

TStreamer *CaquotKerisel::Build(TStreamableBase *obj) {
  return BuildStreamer<CaquotKerisel>(obj);
}

// KeriselAbsi

std::string KeriselAbsi::Type() const { return CoeffString(CoeffStrings::KeriselAbsiName); }

double KeriselAbsi::Lookup(const char *key, const Ratio &ratioQ) const {
  const double ratio = ratioQ.Value();
  std::vector<double> ratios;
  {
    DataFile f(FileName);
    if (!f.FindLine(key)) throw Exception(WithDatabase(CoeffStrings::ReadDatabaseMsg, FileName));
    const unsigned m = f.ReadCount(key, TableOfValues::MinCount, TableOfValues::MaxCount);
    ReadAscending(f, key, m, ratios, [](double) { return true; });
  }
  // Only ratios within the block have tables on both sides.
  if (!(ratio >= ratios.front() && ratio <= ratios.back())) {
    std::string msg = WithDatabase(CoeffStrings::RatioNotAvailableMsg, FileName);
    throw InvalidInput(msg, "KeriselAbsi::Lookup", ratio);
  }
  const std::size_t last = ratios.size() - 1;
  std::size_t n = 0;
  while (n < last && ratio > ratios[n]) ++n;
  if (n > 0) --n;
  if (n == last) --n;
  const double f = (ratio - ratios[n]) / (ratios[n + 1] - ratios[n]);

  const std::string base(key);
  TableOfValues t1(FileName, base + "(" + std::to_string(n) + ")");
  TableOfValues t2(FileName, base + "(" + std::to_string(n + 1) + ")");
  const double slopeRatio = AngleRatio(Slope(), Friction(), "KeriselAbsi::Lookup");
  const double v1 = t1.Interpolate(Friction(), slopeRatio);
  const double v2 = t2.Interpolate(Friction(), slopeRatio);
  return (v2 * f + v1 * (1 - f)) * WallFriction().cos();
}

void KeriselAbsi::CalculateKa() const {
  const double r = AngleRatio(WallFriction(), Friction(), "KeriselAbsi::CalculateKa");
  SetKa(Ratio(Lookup("@Ka", Ratio(r))));
}

void KeriselAbsi::CalculateKp() const {
  const double r = AngleRatio(WallFriction(), Friction(), "KeriselAbsi::CalculateKp");
  SetKp(Ratio(Lookup("@Kp", Ratio(-r))));
}

TStreamer *KeriselAbsi::Build(TStreamableBase *obj) {
  return BuildStreamer<KeriselAbsi>(obj);
}

ipstream &readPtr(ipstream &in, Packshaw *&c) {
  c = ReadTypedPointer<Packshaw>(in, "Packshaw");
  return in;
}

ipstream &readPtr(ipstream &in, CaquotKerisel *&c) {
  c = ReadTypedPointer<CaquotKerisel>(in, "CaquotKerisel");
  return in;
}

ipstream &readPtr(ipstream &in, KeriselAbsi *&c) {
  c = ReadTypedPointer<KeriselAbsi>(in, "KeriselAbsi");
  return in;
}
