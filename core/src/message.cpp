/*
 * Holds messages with a text, a time and a bitmap, and compound messages that own a tree of
 * children. Copying a compound clones its children, so no two compounds share one. Printing walks
 * the tree and indents each level further.
 */
#include "message.h"

#include <ostream>

#include "module.h"
#include "qvndll.h"

Message::Message(std::string text, unsigned bitmapId)
    : text_(std::move(text)), time_(), module_(QVNDLL::Instance()), bitmapId_(bitmapId) {}

Message::Message(const TModule &textModule, unsigned textId, unsigned bitmapId)
    : text_(textModule.StringRef(textId)), time_(), module_(QVNDLL::Instance()), bitmapId_(bitmapId) {}

Message &Message::operator=(const Message &other) {
  if (this != &other) Init(other);
  return *this;
}

Message::~Message() = default;

void Message::Init(const Message &other) {
  text_ = other.text_;
  time_ = other.time_;
  module_ = other.module_;
  bitmapId_ = other.bitmapId_;
}

void Message::Print(std::ostream &os, bool newline, int) const {
  os << text_;
  if (newline) os << '\n';
}

// A plain message has no children, so the functor is not called.
void Message::ForEachChildMessage(UnaryFunctor<const Message *, void> &) const {}

void Message::SetBitmap(unsigned bitmapId, const TModule *module) {
  bitmapId_ = bitmapId;
  module_ = module;
}

void ErrorMsg::Print(std::ostream &os, bool newline, int) const {
  os << "!!" << Text() << "!!";
  if (newline) os << '\n';
}

CompoundMsg::CompoundMsg(const CompoundMsg &other) : Message(other) {
  children_.reserve(other.children_.size());
  for (const Message *child : other.children_) Add(child->Clone());
}

CompoundMsg &CompoundMsg::operator=(const CompoundMsg &other) {
  if (this == &other) return *this;
  // Clone first, so that a failing clone leaves this message as it was.
  std::vector<const Message *> copies;
  copies.reserve(other.children_.size());
  try {
    for (const Message *child : other.children_) copies.push_back(child->Clone());
  } catch (...) {
    for (const Message *c : copies) delete c;
    throw;
  }
  Clear();
  Init(other);
  // Clear has emptied children_, so the swap hands over the clones and leaves copies with nothing
  // to free.
  children_.swap(copies);
  return *this;
}

CompoundMsg::~CompoundMsg() { Clear(); }

// Children are printed without their own newline because the break is put before each one; only
// the outermost call decides on the last. Starting at indent 1, children get one tab and their
// children two.
void CompoundMsg::Print(std::ostream &os, bool newline, int indent) const {
  Message::Print(os, false, indent);
  for (const Message *child : children_) {
    os << '\n';
    for (int i = 0; i < indent; ++i) os << '\t';
    child->Print(os, false, indent + 1);
  }
  if (newline) os << '\n';
}

void CompoundMsg::ForEachChildMessage(UnaryFunctor<const Message *, void> &f) const {
  for (const Message *child : children_) f(child);
}

// Takes ownership at the call, even on failure: if the vector cannot grow, the child is deleted
// before the exception goes on. Null is ignored.
void CompoundMsg::Add(const Message *child) {
  if (!child) return;
  try {
    children_.push_back(child);
  } catch (...) {
    delete child;
    throw;
  }
}

void CompoundMsg::Clear() {
  for (const Message *child : children_) delete child;
  children_.clear();
}
