#include "querymsg.h"

#include "exceptions.h"
#include "zuraradll.h"

QueryMessage::QueryMessage(const void *instance, TWindow *source, const EngineeringObject *object, bool move)
    : block_(new Block{instance, source, move, object}), owned_(true) {}

QueryMessage::QueryMessage(std::intptr_t handle) : block_(reinterpret_cast<Block *>(handle)), owned_(false) {}

QueryMessage::~QueryMessage() {
  if (owned_) delete block_;
}

const QueryMessage::Block &QueryMessage::Fields() const {
  if (!block_) throw Exception(IdeStrings::GlobalAllocFailed, ZURARADLL::Instance());
  return *block_;
}

const void *QueryMessage::GetInstance() const { return Fields().instance; }
TWindow *QueryMessage::GetHWND() const { return Fields().source; }
const EngineeringObject *QueryMessage::GetEngineeringObject() const { return Fields().object; }
bool QueryMessage::GetMove() const { return Fields().move; }
