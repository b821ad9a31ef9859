// The text of a job file held in memory: read once, written once.
//
// A job file is a Windows profile file in Windows-1252. The image follows
// the Windows profile rules: section and key names match without regard
// to (ASCII) case; of two equal keys in a section, or two equal sections,
// the first counts; blanks round names and values are dropped; a value in
// matching single or double quotes loses them; a line starting with ";"
// is a comment; lines end in CR LF when written and at LF when read,
// where every carriage return before the LF is dropped (CR CR LF is a
// file converted to CR LF twice). The text is held as UTF-8: bytes 0x80
// to 0xFF of the file are turned into their Windows-1252 characters on
// reading (the five bytes that code page leaves open become U+0081,
// U+008D, U+008F, U+0090 and U+009D, as Windows maps them) and back on
// writing, where a character that Windows-1252 lacks is written "?" and
// noted.
//
// As in the core profile, a line break in a text is held in the file as
// the two characters backslash and n. A carriage return alone within a
// line (lines end at LF) reads as a line break too, so that a text reads
// the same before and after a write.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "oldjobdll.h"

class JobFileImage {
 public:
  // Files larger than this are refused; a job file holds a few kilobytes.
  static constexpr std::size_t MaxFileSize = 4u << 20;
  // A line longer than this is damage, not data.
  static constexpr std::size_t MaxLine = 4096;

  JobFileImage() = default;
  // Reads the file at path; XVersion1 FileOpen, FileTooLarge, LineNul or
  // LineTooLong.
  static JobFileImage Load(const std::string &path);
  // Parses the bytes of a file; XVersion1 LineNul, LineTooLong or
  // FileTooLarge.
  static JobFileImage Parse(const std::string &bytes);

  // The raw value of a key (quotes and blanks dropped, no escape undone);
  // false when the section or key is absent.
  bool Find(const std::string &section, const std::string &key, std::string &value) const;
  // The keys of a section in file order (empty when absent).
  std::vector<std::string> Keys(const std::string &section) const;
  // Sets a key's value: in place when the key exists, else appended to its
  // section, which is appended to the file when new.
  void Set(const std::string &section, const std::string &key, const std::string &value);

  // The characters a value set so takes in the file, as reading counts
  // them: each line break is the two characters of its backslash-n.
  static std::size_t WrittenLength(const std::string &value);

  // The bytes of the file: Windows-1252, CR LF. Characters without a
  // Windows-1252 code are written "?" and noted once per key.
  std::string Serialize(JobNotes *notes = nullptr) const;
  // Writes the file as a whole (SaveFileReplacing): XVersion1
  // FileWriteFailed on failure, with the reason the save gives (the
  // system's, such as "Permission denied"), and the target is then
  // untouched. beforeReplace, when given, runs once the temporary file is
  // complete, just before it replaces the target (to keep a backup of the
  // target); its exception removes the temporary file and passes on.
  void Save(const std::string &path, JobNotes *notes = nullptr,
            const std::function<void()> &beforeReplace = nullptr) const;

 private:
  struct Entry {
    std::string key, value;
  };
  struct Section {
    std::string name;
    std::vector<Entry> entries;
    // Lower-case key to the first entry of that key.
    std::unordered_map<std::string, std::size_t> index;
    void Add(Entry e);
  };
  const Section *FindSection(const std::string &name) const;
  std::vector<Section> sections_;
};

// Windows-1252 to UTF-8 and back. FromCp1252 never fails; ToCp1252 writes
// "?" for a character without a code (or a byte that is not UTF-8) and
// tells whether it did.
std::string FromCp1252(const std::string &bytes);
std::string ToCp1252(const std::string &utf8, bool *lost = nullptr);

// One section of an image, with the calls of the profile classes: texts
// (line breaks undone), whole numbers and "%g" numbers.
class JobProfile {
 public:
  JobProfile(std::string section, const JobFileImage &image)
      : section_(std::move(section)), image_(&image), writable_(nullptr) {}
  JobProfile(std::string section, JobFileImage &image)
      : section_(std::move(section)), image_(&image), writable_(&image) {}

  // The value with backslash-n, and a CR alone, turned into CR LF; the
  // default when absent.
  std::string GetString(const std::string &key, const std::string &defaultValue = "") const;
  bool Has(const std::string &key) const;
  // Writes the value with every CR LF, CR or LF as backslash-n.
  void WriteString(const std::string &key, const std::string &value);
  void WriteInt(const std::string &key, int value);
  // "%g"; positive infinity as "1.#INF".
  void WriteDbl(const std::string &key, double value);

  const std::string &Section() const { return section_; }
  const JobFileImage &Image() const { return *image_; }
  // Every backslash-n and every CR alone of a raw value as CR LF.
  static std::string DecodeBreaks(const std::string &raw);

 private:
  std::string section_;
  const JobFileImage *image_;
  JobFileImage *writable_;
};

// Number texts of the job file, whatever the locale: "%g" (six significant
// digits), and the strict readers that take a whole text or nothing.
std::string JobFormatDouble(double value);
// A finite number; with allowInfinity also "1.#INF", "inf" and "infinity"
// (any case) as positive infinity.
bool JobParseDouble(const std::string &text, double &value, bool allowInfinity = false);
// A 32-bit integer in the stream's base rule: "0x" and one to four
// hexadecimal digits, a leading 0 octal, else decimal; with decimalOnly
// only decimal. An optional sign for decimal and octal.
bool JobParseInt(const std::string &text, int &value, bool decimalOnly = false);
