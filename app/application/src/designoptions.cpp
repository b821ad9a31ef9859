#include "designoptions.h"

namespace {
const TStreamableClass registration("DesignOptions", &DesignOptions::Build);
}  // namespace

DesignOptions::DesignOptions() : displacementMethod_(0), propLoadEnvelopeChoice_(0) {}

// The stream fills both fields; they start at the defaults all the same,
// so that an object is never read with indeterminate values.
DesignOptions::DesignOptions(StreamableInit) : DesignOptions() {}

DesignOptions::DesignOptions(const DesignOptions &other)
    : TStreamableBase(other),
      displacementMethod_(other.displacementMethod_),
      propLoadEnvelopeChoice_(other.propLoadEnvelopeChoice_) {}

DesignOptions &DesignOptions::operator=(const DesignOptions &other) {
  if (this != &other) {
    displacementMethod_ = other.displacementMethod_;
    propLoadEnvelopeChoice_ = other.propLoadEnvelopeChoice_;
  }
  return *this;
}

DesignOptions::~DesignOptions() = default;

void DesignOptions::Streamer::Write(opstream &out) const {
  const auto *o = static_cast<const DesignOptions *>(GetObject());
  out.writeWord32(static_cast<uint32>(o->displacementMethod_));
  out.writeWord32(static_cast<uint32>(o->propLoadEnvelopeChoice_));
}

void *DesignOptions::Streamer::Read(ipstream &in, uint32) const {
  auto *o = static_cast<DesignOptions *>(GetObject());
  // Both words are read before either is stored: a short record leaves
  // the object as it was.
  const auto method = static_cast<int32>(in.readWord32());
  const auto choice = static_cast<int32>(in.readWord32());
  o->displacementMethod_ = method;
  o->propLoadEnvelopeChoice_ = choice;
  return o;
}

TStreamer *DesignOptions::Build(TStreamableBase *obj) { return BuildStreamer<DesignOptions>(obj); }

ipstream &DesignOptions::readPtr(ipstream &in, DesignOptions *&o) {
  o = ReadTypedPointer<DesignOptions>(in, "DesignOptions");
  return in;
}

opstream &DesignOptions::writePtr(opstream &out, const DesignOptions *o) {
  out.writeObjectPointer(o);
  return out;
}

ipstream &DesignOptions::readRef(ipstream &in, DesignOptions &o) {
  TStreamableBase *p = &o;
  in.readObject(p);
  return in;
}

opstream &DesignOptions::writeRef(opstream &out, const DesignOptions &o) {
  out.writeObject(&o);
  return out;
}
