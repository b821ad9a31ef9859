// The C library's number formatting in the C locale, on this thread, for as
// long as a CNumbers lives: numbers are written and read with a point,
// whatever the user's locale, so that what is shown reads back and files
// stay readable everywhere.
#pragma once

#include <clocale>
#include <locale.h>

class CNumbers {
 public:
  CNumbers() : c_(newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(0))) {
    if (c_) old_ = uselocale(c_);
  }
  ~CNumbers() {
    if (c_) {
      uselocale(old_);
      freelocale(c_);
    }
  }
  CNumbers(const CNumbers &) = delete;
  CNumbers &operator=(const CNumbers &) = delete;

 private:
  locale_t c_;
  locale_t old_ = static_cast<locale_t>(0);
};
