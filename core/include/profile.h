// Profiles (initialisation files of [sections] with key=value lines, in the
// form the old job files use) and file names.
//
// In a profile value a line break is stored as the two characters
// backslash and n, and reading gives a line feed for it: text comes back
// with line feeds, as it is kept on this platform. A backslash is stored as
// itself, but doubled where it stands before an "n" or a line break, so that
// every value reads back as written (profile.cpp says how; files written
// before read as they did). Numbers are stored as "%g" text (6 significant
// digits), always with a point as the decimal separator.
#pragma once

#include <string>

class Profile {
 public:
  // One section of the named file; without a file name, the user's own
  // profile: $BASTRA_PROFILE, else "profile.ini" beside the settings file.
  explicit Profile(const std::string &section, const std::string &fileName = std::string());
  Profile(const char *section, const char *fileName) : Profile(std::string(section ? section : ""),
                                                               std::string(fileName ? fileName : "")) {}

  // Reads the key's value (or the default when the key is absent) into a
  // buffer of bufSize characters, at most bufSize - 1 of them and a NUL;
  // true when a non-empty text was read. Escapes are undone first, each
  // backslash-n becoming one line feed.
  bool GetString(const char *key, char *buffer, unsigned bufSize, const char *defaultValue = "") const;
  // The whole value, however long; empty when absent and no default.
  std::string GetString(const char *key, const char *defaultValue = "") const;
  // Writes the value with its line breaks escaped. A line feed and a
  // carriage return plus line feed are both written as backslash-n, and so
  // is a lone carriage return, so that a value can never split the line it
  // is stored on; a value with blanks at an end, or in quotes, is written in
  // quotes. False when the file could not be written (the file is then
  // unchanged) and for a key that a line cannot hold: empty, or with a line
  // break or '=', or beginning with '[' or ';'.
  bool WriteString(const char *key, const char *value) const;
  bool WriteString(const char *key, const std::string &value) const { return WriteString(key, value.c_str()); }
  // An absent or empty key gives the default; any other text is read as
  // strtod reads it (a text that does not begin with a number gives 0),
  // and a number that is not finite ("1e999", "nan") gives the default.
  // GetInt gives the default for a number outside the range of int, and
  // WriteDbl refuses a value that is not finite.
  double GetDbl(const char *key, double defaultValue) const;
  bool WriteDbl(const char *key, double value) const;
  int GetInt(const char *key, int defaultValue) const;
  bool WriteInt(const char *key, int value) const;

  const std::string &Section() const { return section_; }
  const std::string &FileName() const { return file_; }
  // The user's own profile file.
  static std::string DefaultFile();

 private:
  // The raw value, or false when the key is absent.
  bool Lookup(const char *key, std::string &value) const;
  std::string section_;
  std::string file_;
};

// A path taken apart into folder, name and extension.
class FileName {
 public:
  enum TSpecialType {
    TempFile = 0,  // a new, empty temporary file "TFN??????.tmp", made safely (mkstemps)
    TempDir = 1,   // the folder of temporary files, ending with '/'
    CurrentDir = 2,
    HomeDir = 3
  };

  FileName() = default;
  // TempFile throws Exception when no file can be made.
  explicit FileName(TSpecialType kind);
  FileName(const std::string &path) { Parse(path); }  // NOLINT: a path converts
  FileName(const char *path) { Parse(path ? path : ""); }

  FileName &operator=(const std::string &path) {
    Parse(path);
    return *this;
  }
  FileName &operator=(const char *path) {
    Parse(path ? path : "");
    return *this;
  }

  // The whole path as given.
  const std::string &Canonical() const { return path_; }
  operator const std::string &() const { return path_; }  // NOLINT
  // The folder, ending with '/' (empty for a bare name).
  std::string Folder() const;
  // The name without folder and extension.
  std::string Name() const;
  // The extension with its dot, or empty.
  std::string Ext() const;
  bool Exists() const;
  bool operator==(const FileName &other) const = default;

 private:
  void Parse(const std::string &path) { path_ = path; }
  std::string path_;
};
