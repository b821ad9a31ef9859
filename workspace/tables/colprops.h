// The columns of a table page and the saved layout of such a page.
//
// A column's settings name the quantity it shows (its Property part: a
// category and a name), its heading ("|" separates the heading's lines),
// its units text and how its numbers look: alignment, decimal places and
// whether its width follows its contents. The class is abstract: the
// program's result columns derive from it and add what they read.
//
// A table-page layout is a named list of copies of a page's columns, in
// column order, kept in the workbook's layout files.
#pragma once

#include <string>
#include <vector>

#include "category.h"
#include "pagelayout.h"

class TModule;

class SpreadsheetColProps : public Property {
 public:
  enum AlignmentType : int { Left = 0, Centre = 1, Right = 2 };
  // The most decimal places a column shows; a stored value beyond it reads
  // as this.
  static constexpr unsigned MaxPrecision = 6;

  explicit SpreadsheetColProps(StreamableInit);
  SpreadsheetColProps(const Category &category, const std::string &name, const std::string &heading,
                      const std::string &units, AlignmentType alignment, unsigned precision, bool autoSize);
  // Name, heading and units from one text of the program's string table:
  // "name|heading|units", where the heading may hold further "|" (lines).
  SpreadsheetColProps(const Category &category, unsigned id, AlignmentType alignment, unsigned precision,
                      bool autoSize);
  SpreadsheetColProps(const SpreadsheetColProps &other);
  SpreadsheetColProps &operator=(const SpreadsheetColProps &other);
  ~SpreadsheetColProps() override;

  // Copies heading, units, alignment, precision and auto size.
  void Init(const SpreadsheetColProps &other);
  // The other must be a column of this kind (std::bad_cast otherwise).
  void Copy(const Property &other) override;
  SpreadsheetColProps *Clone() const override = 0;
  // A copy of the same class made empty (Empty).
  SpreadsheetColProps *CloneEmpty() const override;
  // The "none" entry: the Property part reset, heading "<New>", no units;
  // alignment, precision and auto size kept.
  void Empty();

  // The units text shown under the heading; si is the document's choice of
  // units (true for SI). This class shows its own text whatever the flag.
  virtual std::string GetUnits(bool si) const;

  using Property::GetName;
  // The name part of a column text of a module's string table: the text up
  // to the first "|". A text without "|" is an internal error (TXOwl).
  static std::string GetName(const TModule &module, unsigned id);
  // Splits "name|heading|units" at the first and the last "|". A text with
  // one "|" gives an empty heading, one without any a name alone.
  static void SplitColumnText(const std::string &text, std::string &name, std::string &heading,
                              std::string &units);
  // The module of the program's string table (the running application's);
  // null without one.
  static const TModule *ApplicationModule();

  const std::string &GetHeading() const { return heading_; }
  void SetHeading(const std::string &heading) { heading_ = heading; }
  const std::string &GetUnitsText() const { return units_; }
  void SetUnits(const std::string &units) { units_ = units; }
  AlignmentType GetAlignment() const { return alignment_; }
  void SetAlignment(AlignmentType alignment) { alignment_ = alignment; }
  unsigned GetPrecision() const { return precision_; }
  void SetPrecision(unsigned precision) { precision_ = precision; }
  bool GetAutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }

  // The base part of every derived column record (class version 1): the
  // Property part, heading, units, alignment, precision, auto size.
  // Derived streamers write it with WriteBaseObject<SpreadsheetColProps>
  // and read it with ReadBaseObject.
  class Streamer : public Property::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Property::Streamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    SpreadsheetColProps *Get() const { return dynamic_cast<SpreadsheetColProps *>(GetObject()); }
  };

  static ipstream &readRef(ipstream &, SpreadsheetColProps &);
  static opstream &writeRef(opstream &, const SpreadsheetColProps &);
  // A pointer record of another class is the stream error.
  static ipstream &readPtr(ipstream &, SpreadsheetColProps *&);
  static opstream &writePtr(opstream &, const SpreadsheetColProps *);

 private:
  std::string heading_;
  std::string units_;
  AlignmentType alignment_ = Right;
  unsigned precision_ = 0;
  bool autoSize_ = false;
};

class SpreadsheetPageLayout : public PageLayout {
 public:
  using ColumnList = std::vector<SpreadsheetColProps *>;

  explicit SpreadsheetPageLayout(const std::string &name) : PageLayout(name) {}
  explicit SpreadsheetPageLayout(StreamableInit i) : PageLayout(i) {}
  SpreadsheetPageLayout(const SpreadsheetPageLayout &) = delete;
  SpreadsheetPageLayout &operator=(const SpreadsheetPageLayout &) = delete;
  ~SpreadsheetPageLayout() override;

  // Deletes the columns and empties the list.
  void EraseProperties();
  // The layout owns what it is given.
  void AppendProperties(SpreadsheetColProps *props) { columns_.push_back(props); }
  const ColumnList &GetColumns() const { return columns_; }

  // The page must be a table page, else TXOwl (18133) and nothing changes.
  // SetLayout gives the page copies of the columns and refreshes it;
  // GetLayout takes copies of the page's columns.
  void SetLayout(WorkbookPage &page) override;
  void GetLayout(const WorkbookPage &page) override;

  std::string StreamableName() const override { return "SpreadsheetPageLayout"; }

  // Record (class version 1): the PageLayout part, the count, then one
  // pointer record of a column class for each column. A null record or a
  // count larger than the bytes left is damage.
  class Streamer : public PageLayout::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : PageLayout::Streamer(obj) {}
    std::string StreamableName() const override { return "SpreadsheetPageLayout"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;

   private:
    SpreadsheetPageLayout *Get() const { return dynamic_cast<SpreadsheetPageLayout *>(GetObject()); }
  };

  static ipstream &readRef(ipstream &, SpreadsheetPageLayout &);
  static opstream &writeRef(opstream &, const SpreadsheetPageLayout &);
  // A pointer record of another class is the stream error.
  static ipstream &readPtr(ipstream &, SpreadsheetPageLayout *&);
  static opstream &writePtr(opstream &, const SpreadsheetPageLayout *);

 private:
  ColumnList columns_;
};
