// The check WriteXlsx makes of a finished .xlsx workbook before it takes
// its name: the workbook read back whole. The workbook library writes each
// part into a temporary file of its own and zips what it finds there,
// without telling a write to that file that failed: a part cut short on a
// full disk goes into the workbook as a whole zip entry (its CRC is of the
// bytes that were written) whose XML stops in the middle. Only the XML,
// read to its end, shows it.
#pragma once

#include <cstdint>
#include <string>

namespace grid {

struct WorkbookCheck {
  enum class Fault {
    kNone,
    kContainer,      // no zip file a reader can open, or its directory cannot be read
    kEntry,          // an entry that does not inflate to its size or fails its CRC
    kCutShort,       // an XML part that stops before its document ends
    kNotWellFormed,  // an XML part that breaks the rules of XML before its end
  };
  Fault fault = Fault::kNone;
  std::string part;    // the entry found wanting
  uint64_t size = 0;   // the bytes that entry holds
  std::string detail;  // what the reader found, in its own words
};

// Reads the workbook at file: every zip entry inflated to its end, its size
// and CRC checked, and every XML part (.xml, .rels, .vml) parsed to its end.
// The first fault found, or kNone.
WorkbookCheck CheckWorkbook(const std::string &file);

}  // namespace grid
