// Coefficient tables read from the data files beside coefflib, and the
// methods that take their coefficients from them: Packshaw, Caquot-Kerisel
// and Kerisel-Absi.
//
// Data file layout ("packshaw.qdb", "caquot.qdb", "kerisel.qdb"), read as a
// strict grid (DataGridFile): a table starts at a line that equals its
// name; then a line with the number of friction angles np and of secondary
// values ns; the np friction angles in degrees (ascending), the ns secondary
// values (ascending) and ns rows of np values, one row per secondary value,
// each list starting on a new line and ending at a line end. -1 in the grid
// marks a value that is not available. Lines before and between tables are
// ignored; a line of numbers after the last row is an error.
//
// Parsed tables are kept once per process, by file path and table name, and
// read again when the file changes (size, modification time, inode).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "limitingcoeffs.h"

class TableOfValues : public TStreamableBase {
 public:
  // Loads the table of that name from the data file (a base name in
  // coefflib's data folder). A name with a folder in it, a missing file,
  // one that is not a regular file or is larger than the reader's cap, a
  // missing table or a damaged one throws Exception naming the file (and,
  // for a damaged table, the line).
  TableOfValues(const std::string &fileName, const std::string &tableName);
  // Loads the table again from its file.
  TableOfValues(const TableOfValues &);
  explicit TableOfValues(StreamableInit) {}
  TableOfValues &operator=(const TableOfValues &) = delete;
  ~TableOfValues() override;

  // The value at a friction and a secondary value: linear in tan(friction)
  // and in the secondary value between the four neighbouring grid points.
  // Outside the table: InvalidInput with the "not available" messages.
  double Interpolate(const Angle &friction, double secondary) const;

  const std::string &FileName() const { return fileName_; }
  const std::string &TableName() const { return tableName_; }
  const std::vector<double> &Primary() const;
  const std::vector<double> &Secondary() const;

  // Bounds on the counts a table may declare, and on a table name's length.
  static constexpr unsigned MinCount = 2;
  static constexpr unsigned MaxCount = 1000;
  static constexpr std::size_t MaxTableName = 99;

  // The numbers of a table, shared by every table object made from the
  // same file as it stands.
  struct Grid {
    std::vector<double> primary;
    std::vector<double> secondary;
    std::vector<std::vector<double>> values;  // [secondary][primary]
  };

  std::string StreamableName() const override { return "TableOfValues"; }

  // Record (class version 1): the file name and the table name; reading
  // loads the numbers from the file again. A record whose file name is not
  // a base name, whose table name is empty, too long or holds a line break
  // or NUL, or whose table cannot be loaded is the stream error; nothing
  // outside the data folder is opened.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
    static TStreamer *Build(TStreamableBase *obj);
  };

 private:
  void Load();

  std::string fileName_;
  std::string tableName_;
  std::shared_ptr<const Grid> grid_;
};

// The older table method; only read, and dropped, from old Caquot-Kerisel
// records.
class LookupCoeffs : public virtual LimitingCoeffs {
 public:
  LookupCoeffs() = default;
  LookupCoeffs(const LookupCoeffs &) = default;
  explicit LookupCoeffs(StreamableInit i) : LimitingCoeffs(i) {}

  LimitingCoeffs *Clone() const override { return new LookupCoeffs(*this); }
  std::string Type() const override { return "-"; }
  std::string StreamableName() const override { return "LookupCoeffs"; }

  // Reads a LookupCoeffs record of the given class version into this
  // object; what it holds is dropped by the caller.
  void ReadRecord(ipstream &in, uint32 version);

 protected:
  // What an old record holds here is dropped, so it is not judged.
  void CheckRecordRead(ipstream &) override {}
  void CalculateKa() const override {}
  void CalculateKp() const override {}
};

class Packshaw : public LimitingCoeffs {
 public:
  Packshaw() = default;
  Packshaw(const Packshaw &) = default;
  explicit Packshaw(StreamableInit i) : LimitingCoeffs(i) {}
  Packshaw &operator=(const Packshaw &) = default;

  LimitingCoeffs *Clone() const override { return new Packshaw(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "Packshaw"; }
  // 0 to 40 degrees, both included.
  bool IsValidFriction(const Angle &friction) const override;

  static constexpr const char *FileName = "packshaw.qdb";
  // Above this friction (degrees) the granular tables apply, by wall
  // friction in degrees; up to it the cohesive ones, by delta/phi.
  static constexpr double SandFrom = 25;

  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void CalculateKa() const override;
  void CalculateKp() const override;

 private:
  double Lookup(const char *sandTable, const char *clayTable) const;
};

class CaquotKerisel : public Coulomb {
 public:
  CaquotKerisel() = default;
  CaquotKerisel(const CaquotKerisel &) = default;
  explicit CaquotKerisel(StreamableInit i) : Coulomb(i) {}
  CaquotKerisel &operator=(const CaquotKerisel &) = default;

  LimitingCoeffs *Clone() const override { return new CaquotKerisel(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "CaquotKerisel"; }

  // The closed-form factor on Coulomb's active coefficient for the stored
  // inputs.
  double ActiveFactor() const;

  static constexpr const char *FileName = "caquot.qdb";

  // Record (class version 2): the Coulomb part in base-object form. Versions
  // 0 and 1 carry an older LookupCoeffs part after it, which is dropped.
  class Streamer : public LimitingCoeffs::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : LimitingCoeffs::Streamer(obj) {}
    uint32 ClassVersion() const override { return 2; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void CalculateKa() const override;
  // From the tables, so Coulomb's passive limit does not apply.
  void CalculateKp() const override;
};

class KeriselAbsi : public LimitingCoeffs {
 public:
  KeriselAbsi() = default;
  KeriselAbsi(const KeriselAbsi &) = default;
  explicit KeriselAbsi(StreamableInit i) : LimitingCoeffs(i) {}
  KeriselAbsi &operator=(const KeriselAbsi &) = default;

  LimitingCoeffs *Clone() const override { return new KeriselAbsi(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "KeriselAbsi"; }

  // The horizontal coefficient of the index block key ("@Ka" or "@Kp") at
  // the wall-friction ratio, for the stored friction, wall friction and
  // slope: linear between the tables of the two neighbouring ratios. A
  // ratio outside the block's first and last ratios is refused.
  double Lookup(const char *key, const Ratio &ratio) const;

  static constexpr const char *FileName = "kerisel.qdb";

  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void CalculateKa() const override;
  void CalculateKp() const override;
};

ipstream &readPtr(ipstream &, Packshaw *&);
ipstream &readPtr(ipstream &, CaquotKerisel *&);
ipstream &readPtr(ipstream &, KeriselAbsi *&);
ipstream &readRef(ipstream &, TableOfValues &);
opstream &writeRef(opstream &, const TableOfValues &);
ipstream &readPtr(ipstream &, TableOfValues *&);
opstream &writePtr(opstream &, const TableOfValues *);
