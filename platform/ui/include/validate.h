// Validators of edit controls: the edit asks IsValidInput about a text
// being typed (which may refuse the keystroke or complete the text),
// IsValid about a complete text, and Error to report the failure that the
// last IsValid found.
#pragma once

#include <string>
#include <vector>

class TWindow;

class TValidator {
 public:
  // Option bits.
  enum { voFill = 0x0001, voTransfer = 0x0002, voOnAppend = 0x0004 };

  TValidator() = default;
  virtual ~TValidator();

  // Reports the failure of the last IsValid to the user, over owner. The
  // base says nothing.
  virtual void Error(TWindow *owner);
  // A text being typed, in a buffer that the validator may complete (it
  // holds the edit's text limit, or 256 characters more than the text when
  // the edit has no limit); false refuses it. The base accepts every text.
  virtual bool IsValidInput(char *text, bool suppressFill);
  // A complete text; the base accepts every text.
  virtual bool IsValid(const char *text);
  // IsValid, and Error when it fails.
  bool Valid(const char *text, TWindow *owner = nullptr);

  bool HasOption(unsigned option) const { return (options_ & option) != 0; }
  void SetOption(unsigned option) { options_ |= option; }
  void UnsetOption(unsigned option) { options_ &= ~option; }
  unsigned GetOptions() const { return options_; }

 private:
  unsigned options_ = 0;
};

// Accepts exactly the texts of a list (compared exactly).
class TStringLookupValidator : public TValidator {
 public:
  explicit TStringLookupValidator(std::vector<std::string> strings);
  bool IsValid(const char *text) override;
  // Tells the user that the text is not one of the list.
  void Error(TWindow *owner) override;
  const std::vector<std::string> &GetStrings() const { return strings_; }
  void NewStringList(std::vector<std::string> strings) { strings_ = std::move(strings); }

 protected:
  bool Lookup(const char *text) const;

 private:
  std::vector<std::string> strings_;
};

// A validator of texts that must follow a picture in the class library's
// picture syntax:
//   #  a digit            ?  a letter            &  a letter (upper case)
//   @  any character      !  any character (upper case)
//   ;  the next character stands for itself
//   *  repetition: "*3#" three digits, "*#" any number of digits
//   [] an optional part   {} a group             ,  alternatives
// Any other character stands for itself (letters compared without regard
// to case). A partial text is acceptable while it can still be completed;
// a complete text must match the whole picture. Case is not changed.
class TPXPictureValidator : public TValidator {
 public:
  enum TPicResult { prComplete, prIncomplete, prEmpty, prError, prSyntax, prAmbiguous, prIncompNoFill };

  // Throws TXOwl for a picture that breaks the syntax.
  explicit TPXPictureValidator(const char *picture, bool autoFill = false);
  ~TPXPictureValidator() override;

  // The result of matching a text against the picture.
  virtual TPicResult Picture(char *text, bool autoFill = false);
  // Accepted unless the text can no longer match.
  bool IsValidInput(char *text, bool suppressFill) override;
  // Complete, or empty.
  bool IsValid(const char *text) override;
  void Error(TWindow *owner) override;
  const std::string &GetPic() const { return pic_; }
  // Whether a picture keeps to the syntax.
  static bool SyntaxCheck(const std::string &picture);

  struct Node;  // one item of a parsed picture

 private:
  std::string pic_;
  std::vector<std::vector<Node>> *alts_;
};
