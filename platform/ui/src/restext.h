// The tokenizer of the text resources (dialog templates, menus,
// accelerator tables): words, numbers and texts in double quotes with
// \" \\, \t and \n (a new line) as escapes, failing with the source and line.
#pragma once

#include <sstream>
#include <string>

#include "module.h"

namespace bastra_ui_detail {

// Tokenizer of one template line.
class Line {
 public:
  Line(const std::string &text, const std::string &source, int number)
      : s_(text), source_(source), number_(number) {}

  [[noreturn]] void Fail(const std::string &what) const {
    throw TXOwl(source_ + ":" + std::to_string(number_) + ": " + what);
  }
  bool AtEnd() {
    Skip();
    return pos_ >= s_.size();
  }
  // True when the next item is a text in double quotes.
  bool NextIsText() {
    Skip();
    return pos_ < s_.size() && s_[pos_] == '"';
  }
  std::string Word() {
    Skip();
    if (pos_ >= s_.size()) Fail("a word is missing");
    if (s_[pos_] == '"') Fail("a word was expected, not a text");
    std::size_t start = pos_;
    while (pos_ < s_.size() && s_[pos_] != ' ' && s_[pos_] != '\t' && s_[pos_] != '|') ++pos_;
    std::string w = s_.substr(start, pos_ - start);
    if (pos_ < s_.size() && s_[pos_] == '|') ++pos_;  // "A|B" is "A B"
    return w;
  }
  int Number() {
    std::string w = Word();
    std::size_t used = 0;
    long v = 0;
    try {
      v = std::stol(w, &used, 0);
    } catch (...) {
      Fail("'" + w + "' is not a number");
    }
    if (used != w.size() || v < -32768 || v > 65535) Fail("'" + w + "' is not a number in range");
    return static_cast<int>(v);
  }
  std::string Text() {
    Skip();
    if (pos_ >= s_.size() || s_[pos_] != '"') Fail("a text in double quotes is missing");
    ++pos_;
    std::string out;
    while (true) {
      if (pos_ >= s_.size()) Fail("a text is not closed");
      char c = s_[pos_++];
      if (c == '"') break;
      if (c == '\\') {
        if (pos_ >= s_.size()) Fail("an escape ends the line");
        char e = s_[pos_++];
        if (e == 't')
          out += '\t';
        else if (e == 'n')
          out += '\n';
        else if (e == '"' || e == '\\')
          out += e;
        else
          Fail(std::string("unknown escape \\") + e);
      } else {
        out += c;
      }
    }
    return out;
  }

 private:
  void Skip() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t')) ++pos_;
  }
  const std::string &s_;
  const std::string &source_;
  int number_;
  std::size_t pos_ = 0;
};


// Calls f(line) for each line of a text resource that holds an item: CR LF
// or LF ends a line; blank lines and lines starting with '#' are skipped.
template <class F>
void ForEachItemLine(const std::string &text, const std::string &source, F f) {
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    const auto first = raw.find_first_not_of(" \t");
    if (first == std::string::npos || raw[first] == '#') continue;
    Line line(raw, source, number);
    f(line);
  }
}

}  // namespace bastra_ui_detail
