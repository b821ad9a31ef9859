// Puts back a stream's format flags and precision when it goes out of
// scope, so that a printout leaves its caller's stream as it found it.
#pragma once

#include <ostream>

class FormatKeeper {
 public:
  explicit FormatKeeper(std::ostream &os) : os_(os), flags_(os.flags()), precision_(os.precision()) {}
  ~FormatKeeper() {
    os_.flags(flags_);
    os_.precision(precision_);
  }
  FormatKeeper(const FormatKeeper &) = delete;
  FormatKeeper &operator=(const FormatKeeper &) = delete;

 private:
  std::ostream &os_;
  std::ios::fmtflags flags_;
  std::streamsize precision_;
};
