// The texts of the old job files (resources/bastra32/strings/oldjob.txt),
// and the exception that every job-file failure raises.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bastramodule.h"

// String ids of the old job files.
namespace JobStrings {
enum : unsigned {
  ProjectRead = 23002,
  GroundRead = 23003,
  SoilRead = 23004,
  LayerRead = 23005,
  WaterTableRead = 23006,
  WallRead = 23007,
  PropRead = 23008,
  SurchargeRead = 23009,
  LoadRead = 23010,
  StageRead = 23011,
  SurchargeType = 23012,
  NotAJobFile = 23013,
  TwoGrounds = 23014,
  TwoWalls = 23015,
  Converted = 23019,
  GroundConvert = 23021,
  SoilConvert = 23025,
  LayerConvert = 23027,
  WaterTableConvert = 23029,
  WaterTableExport = 23030,
  WallConvert = 23031,
  WallExport = 23032,
  PropConvert = 23035,
  PropExport = 23036,
  SurchargeConvert = 23037,
  SurchargeExport = 23038,
  LoadConvert = 23039,
  LoadExport = 23040,
  ExcavationFailed = 23044,
  LayerSoilFailed = 23045,
  // The export: its question, the answer No, the box of what it changed
  // and the notes of that box ("%LIST", "%NUMBER", "%TEXT").
  ExportQuestion = 19120,
  SaveCancelled = 18121,
  ExportChanges = 23046,
  NoteShortened = 23047,
  NoteWritable = 23048,
  // The file as a whole ("%FILE", "%LINE").
  FileOpen = 23100,
  FileTooLarge = 23101,
  LineNul = 23102,
  LineTooLong = 23103,
  // One value ("%KEY", "%FIELD", "%TEXT").
  FieldDamaged = 23104,
  ValueTooLong = 23105,
  RecordEmpty = 23131,
  FileWrite = 23106,
  FileWriteFailed = 23132,  // "%FILE", "%REASON": why the system did not write it
  RecordsMissing = 23107,
  FieldUnwritable = 23108,
  // A record whose values its object refuses ("%KEY", "%FIELD", "%TEXT",
  // "%REASON"; "%NAME").
  FieldRefused = 23109,
  RecordRefused = 23118,
  NotValid = 23119,
  OutOfRange = 23120,
  // The import's water tables: the side of a record's two tables, and a
  // table the excavated side holds at the formation ("%NAME", "%STAGE",
  // "%DEPTH").
  RetainedSide = 23121,
  ExcavatedSide = 23122,
  TableAtFormationName = 23123,
  TableAtFormation = 23124,
  // An import that leaves no construction stage: the file's stage records
  // cannot be read, or it holds none.
  NoStageRead = 23125,
  NoStageHeld = 23130,
  // The export's water tables ("%NAME"): one no stage holds, written for
  // the retained or the excavated side (two of linear seepage, one for
  // each side) or for both (one of linear seepage alone), and one of
  // linear seepage that a stage holds on one side only.
  NoteUnheldRetained = 23126,
  NoteUnheldExcavated = 23127,
  NoteUnheldBoth = 23128,
  NoteSeepageOneSide = 23129,
  // Notes.
  NoteMissing = 23110,
  NoteDamaged = 23111,
  NoteOption = 23112,
  NoteCharset = 23113,
  NoteComma = 23114,
  NoteRevision = 23115,
  NoteDate = 23116,
  NoteSection = 23117,
};
}

// The exception of every job-file failure: the text of a program string,
// or that text with its placeholders filled in.
class XVersion1 : public TXOwl {
 public:
  explicit XVersion1(unsigned id);
  XVersion1(unsigned id, std::string text) : TXOwl(std::move(text), id) {}
  virtual XVersion1 *Clone() const { return new XVersion1(*this); }
  [[noreturn]] virtual void Throw() { throw *this; }
};

// Something a read, write or conversion passed over without failing: a
// list that ended early, an option that kept its default, a character
// written as "?". list and number name the record where there is one.
struct JobNote {
  std::string list;
  int number = 0;
  std::string text;
};
using JobNotes = std::vector<JobNote>;

// Fills "%NAME" placeholders of a string-table text in order.
std::string JobText(unsigned id, std::initializer_list<std::pair<const char *, std::string>> values);
