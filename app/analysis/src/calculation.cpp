#include "calculation.h"

#include <memory>
#include <string>

#include "designoptions.h"
#include "designstandard.h"
#include "message.h"
#include "stage.h"

namespace {

// A pointer record that must hold a T or null; isNew tells whether the
// object came new with this record (and so belongs to the reader). A new
// object of another class is discarded and the stream error thrown.
template <class T>
T *ReadInput(ipstream &in, const char *expected, bool &isNew) {
  TStreamableBase *p = nullptr;
  isNew = false;
  in.readObjectPointer(p, isNew);
  if (!p) return nullptr;
  if (T *t = dynamic_cast<T *>(p)) return t;
  const std::string found = p->StreamableName();
  if (isNew) in.Discard(p);
  isNew = false;
  in.Fail(std::string("expected an object of class ") + expected + ", found " + found);
}

}  // namespace

Calculation::Calculation(const Stage *stage, const DesignStandard *standard, const DesignOptions *options)
    : stage_(stage), standard_(standard), options_(options) {}

Calculation::Calculation(StreamableInit) : stage_(nullptr), standard_(nullptr), options_(nullptr) {}

Calculation::Calculation(const Calculation &other)
    : TStreamableBase(other), stage_(other.stage_), standard_(other.standard_), options_(other.options_) {}

Calculation::~Calculation() {
  for (Message *m : messages_) delete m;
  messages_.clear();
  ReleaseOwnedInputs();
}

void Calculation::ReleaseOwnedInputs() {
  delete ownedStage_;
  delete ownedStandard_;
  delete ownedOptions_;
  ownedStage_ = nullptr;
  ownedStandard_ = nullptr;
  ownedOptions_ = nullptr;
}

void Calculation::AddMessage(Message *message) const {
  if (message) messages_.push_back(message);
}

std::list<Message *> Calculation::TakeMessages() {
  std::list<Message *> messages;
  messages.swap(messages_);
  return messages;
}

void Calculation::Streamer::Write(opstream &out) const {
  const auto *c = dynamic_cast<const Calculation *>(GetObject());
  out.writeObjectPointer(c->stage_);
  DesignStandard::writePtr(out, c->standard_);
  DesignOptions::writePtr(out, c->options_);
}

void *Calculation::Streamer::Read(ipstream &in, uint32) const {
  auto *c = dynamic_cast<Calculation *>(GetObject());
  // Each new object is held at once, so that a failure further on frees
  // what was read; the calculation takes them only when all three read.
  bool isNew = false;
  std::unique_ptr<Stage> newStage;
  const Stage *stage = ReadInput<Stage>(in, "Stage", isNew);
  if (isNew) newStage.reset(const_cast<Stage *>(stage));
  std::unique_ptr<DesignStandard> newStandard;
  const DesignStandard *standard = ReadInput<DesignStandard>(in, "DesignStandard", isNew);
  if (isNew) newStandard.reset(const_cast<DesignStandard *>(standard));
  std::unique_ptr<DesignOptions> newOptions;
  const DesignOptions *options = ReadInput<DesignOptions>(in, "DesignOptions", isNew);
  if (isNew) newOptions.reset(const_cast<DesignOptions *>(options));

  c->ReleaseOwnedInputs();
  c->stage_ = stage;
  c->standard_ = standard;
  c->options_ = options;
  c->ownedStage_ = newStage.release();
  c->ownedStandard_ = newStandard.release();
  c->ownedOptions_ = newOptions.release();
  return c;
}

ipstream &Calculation::readPtr(ipstream &in, Calculation *&c) {
  c = ReadTypedPointer<Calculation>(in, "Calculation");
  return in;
}

opstream &Calculation::writePtr(opstream &out, const Calculation *c) {
  out.writeObjectPointer(c);
  return out;
}

ipstream &Calculation::readRef(ipstream &in, Calculation &c) {
  TStreamableBase *p = &c;
  in.readObject(p);
  return in;
}

opstream &Calculation::writeRef(opstream &out, const Calculation &c) {
  out.writeObject(&c);
  return out;
}
