#include "coefftables.h"

#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "datagrid.h"
#include "epcoeffsdll.h"
#include "exceptions.h"
#include "streaming.h"
#include "tablecache.h"

namespace {

std::string WithDatabase(unsigned id, const std::string &file) {
  std::string text = CoeffString(id);
  Exception::ReplacePlaceholder(text, "%DATABASE", file);
  return text;
}

// A coefficient data file of coefflib's data folder, with coefflib's
// messages naming it.
class CoeffFile : public DataGridFile {
 public:
  explicit CoeffFile(const std::string &fileName)
      : DataGridFile(CoeffDataFolder(), fileName,
                     {WithDatabase(CoeffStrings::OpenDatabaseMsg, fileName),
                      WithDatabase(CoeffStrings::DatabaseLineMsg, fileName)}) {}
};

// What a table's values may be, by the kind of coefficient its name shows:
// active coefficients are at most 2 (Coulomb's total Ka on the steepest
// slope is about 1), reduction factors at most 1; passive coefficients are
// bounded only by what the tables hold at 60 degrees on rising ground. -1
// marks a value that is not available.
DataGridFile::Range ValueRange(const std::string &tableName) {
  double max = 1e6;
  if (tableName.rfind("@Ka", 0) == 0) max = 2;
  if (tableName.rfind("@R", 0) == 0) max = 1;
  return {0, max, false, true, -1};
}

// Friction angles in degrees, ascending; secondary values (a wall friction
// in degrees or a ratio of angles), ascending.
const DataGridFile::Range frictionRange{0, 89.999999, true};
const DataGridFile::Range secondaryRange{-90, 90, true};

// The tables parsed in this process, by file path and table name, each
// with the stamp of the file it was read from: a file changed since is
// read again. Shared by every method object, so that the analysis's many
// fresh methods read each file once.
class TableCache {
 public:
  using Grid = TableOfValues::Grid;

  static TableCache &Instance() {
    static TableCache cache;
    return cache;
  }

  std::shared_ptr<const Grid> Find(const std::string &path, const std::string &table,
                                   const DataFileStamp &stamp) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = grids_.find({path, table});
    if (it == grids_.end() || !(it->second.stamp == stamp)) return nullptr;
    return it->second.grid;
  }

  void Store(const std::string &path, const std::string &table, const DataFileStamp &stamp,
             std::shared_ptr<const Grid> grid) {
    std::lock_guard<std::mutex> lock(mutex_);
    grids_[{path, table}] = {stamp, std::move(grid)};
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    grids_.clear();
  }

 private:
  struct Entry {
    DataFileStamp stamp;
    std::shared_ptr<const Grid> grid;
  };
  std::mutex mutex_;
  std::map<std::pair<std::string, std::string>, Entry> grids_;
};

// The table of that name, from the cache or read from the file. readGrid
// reads what follows the table's name line.
template <class ReadGrid>
std::shared_ptr<const TableOfValues::Grid> CachedTable(const std::string &fileName,
                                                       const std::string &tableName,
                                                       ReadGrid readGrid) {
  const std::string path = CoeffDataFolder() + fileName;
  DataFileStamp stamp;
  if (DataGridFile::IsBaseName(fileName) && DataGridFile::Stamp(path, stamp))
    if (auto grid = TableCache::Instance().Find(path, tableName, stamp)) return grid;
  CoeffFile f(fileName);
  if (!f.FindLine(tableName)) throw Exception(WithDatabase(CoeffStrings::ReadDatabaseMsg, fileName));
  auto grid = std::make_shared<TableOfValues::Grid>();
  readGrid(f, *grid);
  f.ExpectBlockEnd(tableName);
  std::shared_ptr<const TableOfValues::Grid> shared = std::move(grid);
  TableCache::Instance().Store(path, tableName, f.FileStamp(), shared);
  return shared;
}

const TStreamableClass tableRegistration("TableOfValues", &TableOfValues::Streamer::Build);
const TStreamableClass packshawRegistration("Packshaw", &Packshaw::Build);
const TStreamableClass caquotRegistration("CaquotKerisel", &CaquotKerisel::Build);
const TStreamableClass keriselRegistration("KeriselAbsi", &KeriselAbsi::Build);

}  // namespace

void ForgetParsedTables() { TableCache::Instance().Clear(); }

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

const std::vector<double> &TableOfValues::Primary() const {
  static const std::vector<double> none;
  return grid_ ? grid_->primary : none;
}

const std::vector<double> &TableOfValues::Secondary() const {
  static const std::vector<double> none;
  return grid_ ? grid_->secondary : none;
}

void TableOfValues::Load() {
  grid_ = CachedTable(fileName_, tableName_, [this](DataGridFile &f, Grid &g) {
    const auto counts = f.ReadCounts(2, MinCount, MaxCount, tableName_);
    g.primary = f.ReadList(counts[0], frictionRange, tableName_);
    g.secondary = f.ReadList(counts[1], secondaryRange, tableName_);
    const DataGridFile::Range values = ValueRange(tableName_);
    g.values.reserve(counts[1]);
    for (unsigned n = 0; n < counts[1]; ++n)
      g.values.push_back(f.ReadList(counts[0], values, tableName_));
  });
}

double TableOfValues::Interpolate(const Angle &friction, double x) const {
  static const char where[] = "TableOfValues::Interpolate";
  const double phi = friction.Degrees();
  static const Grid empty;
  const Grid &g = grid_ ? *grid_ : empty;
  const std::vector<double> &primary_ = g.primary;
  const std::vector<double> &secondary_ = g.secondary;
  const std::vector<std::vector<double>> &values_ = g.values;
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
  t->grid_.reset();
  std::string fileName = in.readString();
  std::string tableName = in.readString();
  // A record names a data file of coefflib's folder, never a path: a
  // document must not make the program open whatever it names.
  if (!DataGridFile::IsBaseName(fileName))
    in.Fail("a TableOfValues record names a data file, not a path");
  if (tableName.empty() || tableName.size() > MaxTableName ||
      tableName.find_first_of(std::string("\0\r\n", 3)) != std::string::npos)
    in.Fail("bad table name in a TableOfValues record");
  t->fileName_ = std::move(fileName);
  t->tableName_ = std::move(tableName);
  try {
    t->Load();
  } catch (const Exception &e) {
    in.Fail(e.what());
  }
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
    // The part is read into a local: the stream forgets what it read in
    // place there, for a later reference must not reach it.
    const std::size_t count = in.ObjectCount();
    LookupCoeffs dropped;
    dropped.ReadRecord(in, lookupVersion);
    in.ForgetSince(count);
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
  // The index block: a count, then the ratios (ascending) whose tables
  // follow under "<key>(<index>)".
  const auto index = CachedTable(FileName, key, [key](DataGridFile &f, TableOfValues::Grid &g) {
    const auto m = f.ReadCounts(1, TableOfValues::MinCount, TableOfValues::MaxCount, key);
    g.primary = f.ReadList(m[0], {-1, 1, true}, key);
  });
  const std::vector<double> &ratios = index->primary;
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
