// The reader of the libraries' text data files (coefficient tables, soil
// ranges, sections, charts): a file named by its base name in a library's
// data folder, holding named blocks of numbers laid out as strict grids.
//
// Layout of a block: a line that equals the block's name; then lines of
// numbers. Every list of numbers the caller asks for (a line of counts, a
// list of arguments, one row of a grid) begins on a new line and ends at a
// line end; a long list may continue over several lines. Numbers use '.' as
// the decimal point whatever the locale. Lines between blocks are free text.
//
// Whatever is wrong with a file is an Exception with the caller's own
// message: the opening text when the file cannot be had, the line text
// (with "%LINE" and "%REASON" filled in) when its content is damaged. No
// exception of the standard streams leaves this reader.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What identifies one state of a data file: a file read again with the same
// stamp holds the same bytes.
struct DataFileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modifiedNs = 0, changedNs = 0;
  bool operator==(const DataFileStamp &) const = default;
};

class DataGridFile {
 public:
  // Texts of the caller's library: openError is the finished message for a
  // file that cannot be opened (missing, not a regular file, too large,
  // unreadable); lineError holds "%LINE" and "%REASON".
  struct Messages {
    std::string openError;
    std::string lineError;
  };

  // Files above this size are refused: no data file comes near it.
  static constexpr std::uint64_t MaxFileSize = 16u << 20;
  // A line longer than this holds no sensible numbers.
  static constexpr std::size_t MaxLine = 4096;

  // Whether name is a plain file name: not empty, no folder separator, no
  // NUL or control character, not "." or "..", at most 255 bytes.
  static bool IsBaseName(const std::string &name);

  // The stamp of the file at path as it stands; false when it is not a
  // regular file (links followed).
  static bool Stamp(const std::string &path, DataFileStamp &stamp);

  // Reads the whole file folder + name (folder ends with a separator).
  // A name that is not a base name, a file that is not a regular file or is
  // larger than MaxFileSize, and any read failure: Exception(openError).
  DataGridFile(const std::string &folder, const std::string &name, Messages messages);

  const std::string &Name() const { return name_; }
  const DataFileStamp &FileStamp() const { return stamp_; }
  // The line last read, counted from 1.
  unsigned Line() const { return line_; }

  // Moves past the first line from the current place that equals text
  // exactly (a carriage return before the line feed is not part of a line);
  // false when the file ends first.
  bool FindLine(const std::string &text);

  // One line holding exactly count unsigned integers, each from min to max.
  std::vector<unsigned> ReadCounts(unsigned count, unsigned min, unsigned max,
                                   const std::string &block);

  // A list of count finite numbers that begins on the next line and ends at
  // a line end. Each must lie in [min, max], or equal marker when
  // allowMarker; with ascending, each must be above the one before.
  struct Range {
    double min, max;
    bool ascending = false;
    bool allowMarker = false;
    double marker = -1;
  };
  std::vector<double> ReadList(unsigned count, const Range &range, const std::string &block);

  // The end of a block: the next line, if any, must hold no number (a row
  // beyond the declared count).
  void ExpectBlockEnd(const std::string &block);

  [[noreturn]] void Fail(unsigned reasonId, const std::string &text = std::string(),
                         const std::string &min = std::string(),
                         const std::string &max = std::string()) const;

 private:
  bool NextLine();
  void SplitLine();

  std::string name_;
  Messages messages_;
  DataFileStamp stamp_;
  std::string text_;
  std::size_t pos_ = 0;
  unsigned line_ = 0;
  std::string lineText_;
  bool lineTooLong_ = false;
  std::vector<std::string> words_;
};

// String ids of corelib for the reasons a data file is refused.
namespace DataGridStrings {
enum : unsigned {
  EndOfFile = 4980,
  NotANumber = 4981,
  Count = 4982,
  NotAscending = 4983,
  OutOfRange = 4984,
  LineTooLong = 4985,
  RowTooLong = 4986,
  ExtraRow = 4987,
  ExtraText = 4988,
};
}
