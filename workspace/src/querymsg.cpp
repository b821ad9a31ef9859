/*
 * Lets a drag query be passed on as a plain integer and looked up again from it. A query built
 * from its fields registers itself under a new handle and stays open until it is destroyed. One
 * built from a handle owns nothing and finds the owner's fields anew at each access, so it works
 * only while the owner lives.
 */
#include "querymsg.h"

#include <map>

#include "exceptions.h"
#include "zuraradll.h"

namespace {
// The open queries of the process by handle. Drag queries live in the
// user-interface thread only.
struct Registry {
  std::map<std::intptr_t, QueryMessage *> open;
  // Starts at 1, which leaves 0 free to mean no query.
  std::intptr_t next = 1;
};

Registry &Queries() {
  static Registry r;
  return r;
}
}  // namespace

QueryMessage::QueryMessage(const void *instance, TWindow *source, const EngineeringObject *object, bool move)
    : block_{instance, source, move, object}, handle_(Queries().next++), owned_(true) {
  Queries().open[handle_] = this;
}

QueryMessage::QueryMessage(std::intptr_t handle) : handle_(handle), owned_(false) {}

QueryMessage::~QueryMessage() {
  // A query built from a handle must not close the owner's entry.
  if (owned_) Queries().open.erase(handle_);
}

bool QueryMessage::IsLive() const { return handle_ != 0 && Queries().open.count(handle_) != 0; }

const QueryMessage::Block &QueryMessage::Fields() const {
  if (owned_) return block_;
  const auto it = handle_ ? Queries().open.find(handle_) : Queries().open.end();
  if (it == Queries().open.end()) throw Exception(IdeStrings::GlobalAllocFailed, ZURARADLL::Instance());
  return it->second->block_;
}

const void *QueryMessage::GetInstance() const { return Fields().instance; }
TWindow *QueryMessage::GetHWND() const { return Fields().source; }
const EngineeringObject *QueryMessage::GetEngineeringObject() const { return Fields().object; }
bool QueryMessage::GetMove() const { return Fields().move; }
