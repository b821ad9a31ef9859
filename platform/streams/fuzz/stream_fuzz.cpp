// libFuzzer target for the stream reader: any input must read or throw the
// stream error. Built only with clang (-DBASTRA_FUZZ=ON); run with e.g.
//   build-fuzz/bin/stream_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "objstrm.h"

namespace {

// Feeds arbitrary bytes to the pointer-record reader, with a small registered class whose records
// nest: a string, a double, then another pointer record, so one input can build a chain of nodes
// or refer back to an earlier one. TXStreamError is the only exception caught; any other leaves
// the target and ends the run.
class FuzzNode : public TStreamableBase {
 public:
  FuzzNode() = default;
  explicit FuzzNode(StreamableInit) {}
  ~FuzzNode() override {
    // A next that came by reference already has an owner, so deleting it here too would free it
    // twice.
    if (!shared) delete next;
  }
  std::string text;
  double value = 0;
  FuzzNode *next = nullptr;
  bool shared = false;
  std::string StreamableName() const override { return "FuzzNode"; }
  static TStreamer *Build(TStreamableBase *o) { return new Streamer(o ? o : new FuzzNode(streamableInit)); }
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *o) : TNewStreamer(o), n(dynamic_cast<FuzzNode *>(o)) {}
    void Write(opstream &os) const override {}
    void *Read(ipstream &is, uint32) const override {
      is >> n->text >> n->value;
      TStreamableBase *p = nullptr;
      bool isNew = false;
      is.readObjectPointer(p, isNew);
      FuzzNode *f = dynamic_cast<FuzzNode *>(p);
      if (p && !f) {
        if (isNew) delete p;
        is.Fail("wrong class");
      }
      // Set only after the class check, so a rejected object never hangs from the node.
      n->next = f;
      n->shared = !isNew;
      return n;
    }
    FuzzNode *n;
  };
};

TStreamableClass reg("FuzzNode", &FuzzNode::Build);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  try {
    imemstream is(data, size);
    TStreamableBase *p = nullptr;
    bool isNew = false;
    is.readObjectPointer(p, isNew);
    if (isNew) delete p;
  } catch (const TXStreamError &) {
  }
  return 0;
}
