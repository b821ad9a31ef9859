/*
 * Checks typed text against a list of strings or a picture, a small pattern language. A picture is
 * parsed once, in the constructor, into a tree of nodes, and each check walks that tree over the
 * text with a backtracking matcher. The matcher reports whether some path used up the whole text
 * and whether some path ran out of text, and from these two flags come the results complete,
 * incomplete and error. Checks during typing let incomplete text pass, while the final check does
 * not.
 */
#include "validate.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <stdexcept>

#include "module.h"
#include "uiconst.h"
#include "window.h"

TValidator::~TValidator() = default;

void TValidator::Error(TWindow *) {}

bool TValidator::IsValidInput(char *, bool) { return true; }

bool TValidator::IsValid(const char *) { return true; }

// Error runs only for rejected text, so a derived class needs to override just IsValid and Error.
// Null counts as empty text.
bool TValidator::Valid(const char *text, TWindow *owner) {
  if (IsValid(text ? text : "")) return true;
  Error(owner);
  return false;
}

TStringLookupValidator::TStringLookupValidator(std::vector<std::string> strings) : strings_(std::move(strings)) {}

bool TStringLookupValidator::Lookup(const char *text) const {
  std::string t = text ? text : "";
  // The comparison is exact, including case, unlike the literals of a picture.
  return std::find(strings_.begin(), strings_.end(), t) != strings_.end();
}

bool TStringLookupValidator::IsValid(const char *text) { return Lookup(text); }

void TStringLookupValidator::Error(TWindow *owner) {
  if (owner) owner->MessageBox("The text is not one of the values allowed.", nullptr, MB_OK | MB_ICONEXCLAMATION);
}

// One element of a parsed picture. Groups hold a list of alternatives, each a sequence of nodes,
// which lets brackets nest to any depth.
struct TPXPictureValidator::Node {
  enum Kind { Literal, Digit, Letter, Any, Optional, Group, Repeat } kind = Literal;
  char c = 0;
  int count = -1;                          // Repeat: times, -1 for any number
  std::vector<std::vector<Node>> alts;     // Optional, Group; Repeat: one sequence of one node
};

namespace {

using Node = TPXPictureValidator::Node;
using Seq = std::vector<Node>;
using Alts = std::vector<Seq>;

// Recursive descent over the picture: Alternatives splits at commas, Sequence collects items, and
// Item calls Alternatives again for a bracket. It keeps a reference to the picture, which must
// live as long as the parser.
class PictureParser {
 public:
  explicit PictureParser(const std::string &p) : p_(p) {}
  Alts Parse() {
    Alts a = Alternatives(0);
    if (pos_ != p_.size()) throw std::invalid_argument("unexpected character");
    return a;
  }

 private:
  // A close of 0 marks the outermost level, which ends with the picture instead of a bracket. The
  // closing bracket is consumed here, so Item continues right after it.
  Alts Alternatives(char close) {
    Alts alts;
    alts.push_back(Sequence(close));
    while (pos_ < p_.size() && p_[pos_] == ',') {
      ++pos_;
      alts.push_back(Sequence(close));
    }
    if (close) {
      if (pos_ >= p_.size() || p_[pos_] != close) throw std::invalid_argument("unclosed bracket");
      ++pos_;
    }
    return alts;
  }
  Seq Sequence(char close) {
    Seq seq;
    while (pos_ < p_.size() && p_[pos_] != ',' && p_[pos_] != close) {
      // The bracket this level waits for has already ended the loop, so one found here belongs to
      // no open bracket of its kind, as in "[#}".
      if (p_[pos_] == ']' || p_[pos_] == '}') throw std::invalid_argument("unbalanced bracket");
      seq.push_back(Item());
    }
    return seq;
  }
  Node Item() {
    Node n;
    char c = p_[pos_++];
    switch (c) {
      case '#': n.kind = Node::Digit; break;
      case '?':
      case '&': n.kind = Node::Letter; break;
      case '@':
      case '!': n.kind = Node::Any; break;
      case ';':
        // The character after ';' is taken as it stands; the kind remains Literal, so ";#" matches
        // a number sign.
        if (pos_ >= p_.size()) throw std::invalid_argument("';' at the end");
        n.c = p_[pos_++];
        break;
      case '[':
        n.kind = Node::Optional;
        n.alts = Alternatives(']');
        break;
      case '{':
        n.kind = Node::Group;
        n.alts = Alternatives('}');
        break;
      case '*': {
        n.kind = Node::Repeat;
        // "*3#" gives a count of 3 and one Digit node; "*#" leaves the count at -1. Digits after
        // '*' are always read as the count, so repeating a literal digit needs an escape, as in
        // "*3;1".
        if (pos_ < p_.size() && std::isdigit(static_cast<unsigned char>(p_[pos_]))) {
          n.count = 0;
          while (pos_ < p_.size() && std::isdigit(static_cast<unsigned char>(p_[pos_])))
            n.count = n.count * 10 + (p_[pos_++] - '0');
        }
        if (pos_ >= p_.size() || p_[pos_] == ',' || p_[pos_] == ']' || p_[pos_] == '}')
          throw std::invalid_argument("'*' without an item");
        n.alts = {Seq{Item()}};
        break;
      }
      default: n.c = c; break;
    }
    return n;
  }
  const std::string &p_;
  std::size_t pos_ = 0;
};

// Walks every way the picture can take through the text.
class Matcher {
 public:
  explicit Matcher(const std::string &text) : t_(text) {}
  bool complete = false;
  bool incomplete = false;

  using Cont = std::function<void(std::size_t)>;
  void Alternatives(const Alts &alts, std::size_t pos, const Cont &k) {
    // Each element gets a continuation k that matches the rest of the picture from the position
    // reached. Trying an alternative means calling k for it, and returning from k is the
    // backtracking.
    for (const Seq &s : alts) Sequence(s, 0, pos, k);
  }
  void Sequence(const Seq &s, std::size_t i, std::size_t pos, const Cont &k) {
    // Stops once a full match is known. The step limit bounds pictures whose nested choices
    // multiply; when it is spent, the flags set so far decide the result.
    if (complete || ++steps_ > kMaxSteps) return;
    if (i == s.size()) return k(pos);
    // Capturing by reference works because the continuation is called before this frame returns
    // and is not stored.
    One(s[i], pos, [&, i](std::size_t p) { Sequence(s, i + 1, p, k); });
  }
  void One(const Node &n, std::size_t pos, const Cont &k) {
    switch (n.kind) {
      case Node::Optional:
        // First the path that leaves the optional part out, then those that go through it.
        k(pos);
        Alternatives(n.alts, pos, k);
        return;
      case Node::Group:
        Alternatives(n.alts, pos, k);
        return;
      case Node::Repeat:
        if (n.count >= 0) Times(n, n.count, pos, k);
        else Any(n, pos, k);
        return;
      default:
        break;
    }
    // For the picture "##-#", the text "12" ends where '-' is due and counts as incomplete, while
    // "1a" fails at the second digit and leaves both flags unset.
    if (pos >= t_.size()) {
      incomplete = true;  // more text could go on here
      return;
    }
    unsigned char c = static_cast<unsigned char>(t_[pos]);
    bool ok = false;
    switch (n.kind) {
      case Node::Digit: ok = std::isdigit(c); break;
      case Node::Letter: ok = std::isalpha(c); break;
      case Node::Any: ok = true; break;
      default: ok = std::tolower(c) == std::tolower(static_cast<unsigned char>(n.c)); break;
    }
    if (ok) k(pos + 1);
  }
  void Times(const Node &n, int left, std::size_t pos, const Cont &k) {
    if (left == 0) return k(pos);
    Alternatives(n.alts, pos, [&, left](std::size_t p) { Times(n, left - 1, p, k); });
  }
  void Any(const Node &n, std::size_t pos, const Cont &k) {
    k(pos);
    // Taken after k(pos), so a need for more text found by what follows the repetition is kept:
    // with "*#-" the text "12" stays incomplete.
    bool saved = incomplete;
    Alternatives(n.alts, pos, [&, pos](std::size_t p) {
      // A round must consume something. Otherwise a body that can match nothing, as in "*[#]",
      // would recurse at the same position without end.
      if (p > pos) Any(n, p, k);
    });
    // Running out of text inside an open-ended repetition is no sign that
    // more text is needed: the repetition may end there.
    if (pos >= t_.size()) incomplete = saved;
  }

 private:
  static constexpr long kMaxSteps = 200000;
  const std::string &t_;
  long steps_ = 0;
};

}  // namespace

bool TPXPictureValidator::SyntaxCheck(const std::string &picture) {
  try {
    PictureParser(picture).Parse();
    // The parser accepts an empty picture, so it is refused here, as the constructor does.
    return !picture.empty();
  } catch (const std::invalid_argument &) {
    return false;
  }
}

TPXPictureValidator::TPXPictureValidator(const char *picture, bool autoFill) : pic_(picture ? picture : "") {
  try {
    if (pic_.empty()) throw std::invalid_argument("empty picture");
    // The tree belongs to this object and is freed in the destructor. A faulty picture throws, so
    // a constructed validator always has one.
    alts_ = new Alts(PictureParser(pic_).Parse());
  } catch (const std::invalid_argument &e) {
    throw TXOwl("The picture \"" + pic_ + "\" is not valid: " + e.what());
  }
  SetOption(voOnAppend);
  if (autoFill) SetOption(voFill);
}

TPXPictureValidator::~TPXPictureValidator() { delete alts_; }

TPXPictureValidator::TPicResult TPXPictureValidator::Picture(char *text, bool) {
  std::string t = text ? text : "";
  if (t.empty()) return prEmpty;
  Matcher m(t);
  m.Alternatives(*alts_, 0, [&](std::size_t p) {
    // A path counts as complete only if it ends exactly at the end of the text; leftover
    // characters make it fail.
    if (p == t.size()) m.complete = true;
  });
  if (m.complete) return prComplete;
  if (m.incomplete) return prIncomplete;
  return prError;
}

bool TPXPictureValidator::IsValidInput(char *text, bool suppressFill) {
  // Incomplete text must pass here, or nobody could type a longer entry character by character.
  return Picture(text, HasOption(voFill) && !suppressFill) != prError;
}

bool TPXPictureValidator::IsValid(const char *text) {
  std::string copy = text ? text : "";
  TPicResult r = Picture(copy.data(), false);
  // Empty text is valid, so this validator does not force an entry.
  return r == prComplete || r == prEmpty;
}

void TPXPictureValidator::Error(TWindow *owner) {
  if (owner)
    owner->MessageBox("The input does not conform to the picture:\n" + pic_, nullptr, MB_OK | MB_ICONEXCLAMATION);
}
