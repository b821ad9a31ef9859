// Test doubles of the table-page tests: two column classes of their own
// (as the program's result columns derive them), a table page over a fake
// table of numbers, and dialogs that answer without a display.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "colprops.h"
#include "dialog.h"
#include "tablepage.h"
#include "uiconst.h"

// A column that also keeps which table column it reads, and shows other
// units for a document in imperial units.
class TestColumn : public SpreadsheetColProps {
 public:
  explicit TestColumn(StreamableInit i) : SpreadsheetColProps(i) {}
  TestColumn(const std::string &name, const std::string &heading, const std::string &units, AlignmentType a,
             unsigned precision, bool autoSize, int source, const std::string &imperial = {})
      : SpreadsheetColProps(Category("Results"), name, heading, units, a, precision, autoSize),
        source(source),
        imperial(imperial) {}
  TestColumn(unsigned id, AlignmentType a, unsigned precision, bool autoSize)
      : SpreadsheetColProps(Category("Results"), id, a, precision, autoSize) {}
  TestColumn *Clone() const override { return new TestColumn(*this); }
  std::string GetUnits(bool si) const override {
    return si || imperial.empty() ? SpreadsheetColProps::GetUnits(si) : imperial;
  }
  std::string StreamableName() const override { return "TestColumn"; }

  class Streamer : public SpreadsheetColProps::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : SpreadsheetColProps::Streamer(obj) {}
    std::string StreamableName() const override { return "TestColumn"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &out) const override {
      auto *c = dynamic_cast<TestColumn *>(GetObject());
      WriteBaseObject<SpreadsheetColProps>(c, out);
      out.writeWord32(static_cast<uint32>(c->source));
    }
    void *Read(ipstream &in, uint32) const override {
      auto *c = dynamic_cast<TestColumn *>(GetObject());
      ReadBaseObject<SpreadsheetColProps>(c, in);
      c->source = static_cast<int>(in.readWord32());
      return c;
    }
  };

  int source = 0;
  std::string imperial;
};

// A second column class, to tell classes apart after reading.
class NoteColumn : public SpreadsheetColProps {
 public:
  explicit NoteColumn(StreamableInit i) : SpreadsheetColProps(i) {}
  NoteColumn(const std::string &name, const std::string &heading)
      : SpreadsheetColProps(Category("Notes"), name, heading, "-", Left, 0, false) {}
  NoteColumn *Clone() const override { return new NoteColumn(*this); }
  std::string StreamableName() const override { return "NoteColumn"; }
  class Streamer : public SpreadsheetColProps::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : SpreadsheetColProps::Streamer(obj) {}
    std::string StreamableName() const override { return "NoteColumn"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &out) const override {
      WriteBaseObject<SpreadsheetColProps>(dynamic_cast<NoteColumn *>(GetObject()), out);
    }
    void *Read(ipstream &in, uint32) const override {
      auto *c = dynamic_cast<NoteColumn *>(GetObject());
      ReadBaseObject<SpreadsheetColProps>(c, in);
      return c;
    }
  };
};

// A dialog that runs a step instead of showing itself and ends with the
// answer given.
class AnsweringDialog : public TDialog {
 public:
  AnsweringDialog(int answer, std::function<void()> step)
      : TDialog(nullptr, TResId(1)), answer_(answer), step_(std::move(step)) {}
  int Execute() override {
    if (step_) step_();
    return answer_;
  }

 private:
  int answer_;
  std::function<void()> step_;
};

// A table page over a fake table: column `source` of `table` fills the data
// rows below the header rows (heading lines + 2, as the program's tables).
class TestTablePage : public QVNSpreadsheetPage {
 public:
  TestTablePage(Scenario &s, TWindow *parent, std::string title = "Forces")
      : QVNSpreadsheetPage(s, parent, nullptr, nullptr), title_(std::move(title)) {}

  std::string GetPageTitle() const override { return title_; }
  TBitmap *CreatePicture() const override { return nullptr; }
  int GetHeaderRows() const override { return GetHeadingLines() + 2; }
  void SetupColumns() override { ++setups; }
  int CountHeadingLines() override { return headingLines; }
  void RestoreFactoryLayout() override {
    ClearColumnProperties();
    for (const auto &f : factory) AppendColumnProperties(f->Clone());
  }
  void DisplayColumn(int column) override {
    const auto *c = dynamic_cast<const TestColumn *>(GetColumnProperties()[static_cast<size_t>(column)]);
    if (!c) return;
    auto it = table.find(c->source);
    if (it == table.end()) return;
    for (size_t r = 0; r < it->second.size(); ++r)
      SSSetNumberRC(GetSheetHandle(), GetHeaderRows() + 1 + static_cast<int>(r), column + 1, it->second[r]);
  }
  TDialog *GetColPropsDlg(ColProps &props) override {
    edited.push_back(props.GetName());
    if (columnDialog) return columnDialog(props);
    return new AnsweringDialog(dialogAnswer, [this, &props] {
      if (editColumn) editColumn(props);
    });
  }
  TDialog *GetPagePropsDlg(ColPropsList &props) override {
    return new AnsweringDialog(dialogAnswer, [this, &props] {
      if (editPage) editPage(props);
    });
  }
  void EditCellProps(int column, int row) override { cells.push_back({column, row}); }
  void EditRowProps(int row) override { rows.push_back(row); }

  std::vector<std::unique_ptr<SpreadsheetColProps>> factory;
  std::map<int, std::vector<double>> table;
  int headingLines = 3;
  int setups = 0;
  int dialogAnswer = IDOK;
  std::function<void(ColProps &)> editColumn;
  // When set, the column dialog the page runs (a real one).
  std::function<TDialog *(ColProps &)> columnDialog;
  std::function<void(ColPropsList &)> editPage;
  std::vector<std::string> edited;
  std::vector<std::pair<int, int>> cells;
  std::vector<int> rows;

 private:
  std::string title_;
};
