// Messages for the user: information, warnings, errors and calculation
// notes, time-stamped, shown with an icon and grouped into trees.
#pragma once

#include <iosfwd>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "functor.h"
#include "objstrm.h"
#include "qvntime.h"

class TModule;

class Message : public TStreamableBase {
 public:
  // Icons of the kinds: bitmaps of corelib.
  enum : unsigned {
    InformationIcon = 1058,
    WarningIcon = 1059,
    ErrorIcon = 1060,
    CalculationIcon = 1061,
    CompoundIcon = 1062
  };

  // The text as given, stamped now; the icon is a corelib bitmap.
  Message(std::string text, unsigned bitmapId);
  // The text is string textId of the given module (another library's
  // table, say); the icon is still a corelib bitmap.
  Message(const TModule &textModule, unsigned textId, unsigned bitmapId);
  Message(const Message &other) = default;
  Message &operator=(const Message &other);
  ~Message() override;

  virtual Message *Clone() const = 0;
  // Writes the text; an end of line when newline is true. The indent is
  // used by compound messages.
  virtual void Print(std::ostream &os, bool newline, int indent) const;
  // Calls f with each direct child; a plain message has none.
  virtual void ForEachChildMessage(UnaryFunctor<const Message *, void> &f) const;

  // Sets the icon; a null module stands for the running application's
  // module, which the user interface resolves when it draws the icon.
  void SetBitmap(unsigned bitmapId, const TModule *module);

  const std::string &Text() const { return text_; }
  const QVNTime &TimeStamp() const { return time_; }
  const TModule *Module() const { return module_; }
  unsigned BitmapId() const { return bitmapId_; }

 protected:
  void Init(const Message &other);

 private:
  std::string text_;
  QVNTime time_;
  const TModule *module_;
  unsigned bitmapId_;
};

class InformationMsg : public Message {
 public:
  InformationMsg(const TModule &textModule, unsigned textId) : Message(textModule, textId, InformationIcon) {}
  explicit InformationMsg(std::string text) : Message(std::move(text), InformationIcon) {}
  Message *Clone() const override { return new InformationMsg(*this); }
};

class WarningMsg : public Message {
 public:
  explicit WarningMsg(std::string text) : Message(std::move(text), WarningIcon) {}
  WarningMsg(const TModule &textModule, unsigned textId) : Message(textModule, textId, WarningIcon) {}
  Message *Clone() const override { return new WarningMsg(*this); }
};

// Prints itself between "!!" marks.
class ErrorMsg : public Message {
 public:
  explicit ErrorMsg(std::string text) : Message(std::move(text), ErrorIcon) {}
  Message *Clone() const override { return new ErrorMsg(*this); }
  void Print(std::ostream &os, bool newline, int indent) const override;
};

class CalculationMsg : public Message {
 public:
  explicit CalculationMsg(std::string text) : Message(std::move(text), CalculationIcon) {}
  Message *Clone() const override { return new CalculationMsg(*this); }
};

// A heading with child messages, which it owns.
class CompoundMsg : public Message {
 public:
  CompoundMsg(const TModule &textModule, unsigned textId) : Message(textModule, textId, CompoundIcon) {}
  explicit CompoundMsg(std::string text) : Message(std::move(text), CompoundIcon) {}
  // Copies hold clones of the children.
  CompoundMsg(const CompoundMsg &other);
  CompoundMsg &operator=(const CompoundMsg &other);
  ~CompoundMsg() override;

  Message *Clone() const override { return new CompoundMsg(*this); }
  // The text, then each child on a line of its own, indented one tab more
  // per level below the first.
  void Print(std::ostream &os, bool newline, int indent) const override;
  void ForEachChildMessage(UnaryFunctor<const Message *, void> &f) const override;

  // Appends a child; the compound message owns it from then on. A null
  // child is ignored.
  void Add(const Message *child);
  void Add(std::unique_ptr<const Message> child) { Add(child.release()); }
  // Deletes every child.
  void Clear();
  const std::vector<const Message *> &Children() const { return children_; }

 private:
  std::vector<const Message *> children_;
};
