// The drag-query block that goes with ZURARAMsg::QueryDropObject: which
// program and window a drag started in, whether the object is to be moved
// (else copied) and the dragged object. Its handle travels as the message's
// lParam and is valid only within the sending process, so the drop query is
// sent only to windows of the sender's own thread. The handle is a number
// naming a live query, never an address: a handle of a query that has
// ended, or one never made, names nothing and reads as the error below,
// which a receiver answers with no.
//
// The sending side builds the block from the four values and owns it (the
// destructor frees it); the receiving side wraps the handle it was given and
// never frees it.
#pragma once

#include <cstdint>

class EngineeringObject;
class TWindow;

class QueryMessage {
 public:
  // A new block; instance names the sending program (its application
  // module).
  QueryMessage(const void *instance, TWindow *source, const EngineeringObject *object, bool move);
  // Wraps a received block. Reading a handle that names no live query
  // (null included) throws idelib's string 18137.
  explicit QueryMessage(std::intptr_t handle);
  ~QueryMessage();
  QueryMessage(const QueryMessage &) = delete;
  QueryMessage &operator=(const QueryMessage &) = delete;

  const void *GetInstance() const;
  TWindow *GetHWND() const;
  const EngineeringObject *GetEngineeringObject() const;
  bool GetMove() const;
  // Whether the handle names a query that is still open.
  bool IsLive() const;
  // The handle, as a message parameter.
  operator std::intptr_t() const { return handle_; }

 private:
  struct Block {
    const void *instance;
    TWindow *source;
    bool move;
    const EngineeringObject *object;
  };
  const Block &Fields() const;

  Block block_{};  // the fields of a query this object opened
  std::intptr_t handle_;
  bool owned_;
};
