// Module objects: each library serves its own string table, images, dialog
// templates and cursors, compiled into it from resources/<deliverable>/, and
// knows the folder of its own file.
//
// String tables are the text files in the "strings" folder of a
// deliverable's resources: one entry a line, the decimal id, one blank and
// the text, with \n, \t and \\ as escapes; blank lines and lines starting
// with '#' are skipped. Other resources are found by their path below the
// deliverable's folder ("bitmaps/1.png", "dialogs/100.dlg").
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The class library's exception roots.
class TXBase : public std::exception {
 public:
  explicit TXBase(std::string msg) : msg_(std::move(msg)) {}
  const char *what() const noexcept override { return msg_.c_str(); }
  const std::string &why() const { return msg_; }

 protected:
  void SetMessage(std::string msg) { msg_ = std::move(msg); }

 private:
  std::string msg_;
};

class TXOwl : public TXBase {
 public:
  explicit TXOwl(std::string msg, unsigned resId = 0) : TXBase(std::move(msg)), resId_(resId) {}
  unsigned ResId() const { return resId_; }

 private:
  unsigned resId_;
};

class TModule {
 public:
  // deliverable: the library's name ("corelib"), which is also its
  // resource folder; addressInLibrary: any function of the library, used
  // to find the library's file.
  TModule(std::string deliverable, const void *addressInLibrary);
  virtual ~TModule();
  TModule(const TModule &) = delete;
  TModule &operator=(const TModule &) = delete;

  const std::string &GetName() const { return name_; }
  // The file name of the library ("libcorelib.so").
  std::string GetFileName() const;
  // The folder that holds the library's file, with a trailing '/'.
  std::string GetModulePath() const;

  // The text of a string-table entry; empty when there is none.
  std::string LoadString(unsigned id) const;
  // The same text without a copy (an empty one when there is none); it
  // lives as long as the module.
  const std::string &StringRef(unsigned id) const;
  bool HasString(unsigned id) const;
  // Every id of the string table, in order.
  std::vector<unsigned> StringIds() const;

  // The bytes of a resource file, or nothing.
  std::optional<std::string> LoadResource(const std::string &relPath) const;
  // The file names in a resource folder ("dialogs").
  std::vector<std::string> ListResources(const std::string &folder) const;

 private:
  void LoadStrings() const;

  std::string name_;
  const void *address_;
  mutable bool stringsLoaded_ = false;
  mutable std::map<unsigned, std::string> strings_;
};

// Parses one string-table text; throws std::runtime_error naming the line
// of a malformed or repeated entry.
std::map<unsigned, std::string> ParseStringTable(const std::string &text, const std::string &source);

// Declares a library's module singleton: one line in the library's header.
#define BASTRA_DECLARE_MODULE(Class)            \
  class Class : public TModule {                \
   public:                                      \
    static Class *Instance();                   \
                                                \
   private:                                     \
    Class();                                    \
  };

// Defines it: one line in one source file of the library.
#define BASTRA_DEFINE_MODULE(Class, deliverable)                                         \
  Class::Class() : TModule(deliverable, reinterpret_cast<const void *>(&Class::Instance)) {} \
  Class *Class::Instance() {                                                              \
    static Class module;                                                                  \
    return &module;                                                                       \
  }
