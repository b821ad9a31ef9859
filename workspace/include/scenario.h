// The scenario: an engineering object that can be analysed (the main
// program's construction stage derives from it). It keeps a queue of
// numbered calculation commands, runs them in number order with progress
// shown by the application, and collects the messages they produce, one
// group per command run, with start and finish times. Commands, results and
// messages are never stored in a file.
#pragma once

#include <list>
#include <map>
#include <string>

#include "engobj.h"
#include "message.h"
#include "point.h"

class TDC;
class TRect;

class Scenario : public EngineeringObject {
 public:
  class Command;
  class Streamer;
  class Painter;
  using Length = Quantity<0, 1, 0, double>;

  explicit Scenario(const std::string &name);
  explicit Scenario(StreamableInit);
  // The copy starts with an empty queue and no messages.
  Scenario(const Scenario &other);
  // Assigns the engineering-object part, then drops the target's results
  // and messages; nothing of the source's queue is copied.
  Scenario &operator=(const Scenario &other);
  ~Scenario() override;

  // The source must be a scenario (std::bad_cast otherwise).
  void Copy(const EngineeringObject &other) override;
  int TypeIndex() const override { return 0; }
  bool CanCopy() const override { return false; }

  // ---- the scenario's own operations
  // The document tells every scenario that an object changed.
  virtual void ObjectChanged(const EngineeringObject &object) = 0;
  // Drops all results; the base erases the commands.
  virtual void ClearResults();
  virtual bool DropObject(const EngineeringObject &object, const Point<Length> &at) = 0;
  virtual bool AddObject(const EngineeringObject &object, int side) = 0;
  virtual void MoveObject(const EngineeringObject *object, const Point<Length> &to) = 0;
  // Appends a message; the scenario owns it from then on.
  virtual void AddMessage(Message *message) const;
  virtual bool CanCalculate() const = 0;
  virtual void DrawBoreholes(TDC &dc, TRect &rect, const std::list<EngineeringObject *> &selection,
                             const EngineeringObject *focus, bool flag) = 0;
  virtual EngineeringObject *ObjectAt(const Point<Length> &point) const = 0;
  virtual EngineeringObject *BoreholeAt(const Point<Length> &point) const = 0;
  virtual EngineeringObject *NextObject(const EngineeringObject *current) const = 0;
  // Hands over what the scenario's stream reader made and still owns: the
  // objects first written inside its own record, and those made for older
  // records. The caller owns them from then on; the base has none.
  virtual std::list<EngineeringObject *> TakeReadObjects();
  virtual EngineeringObject *PreviousObject(const EngineeringObject *current) const = 0;
  virtual bool HasResults() const = 0;
  virtual void Draw(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
                    const EngineeringObject *focus) const = 0;
  virtual void DrawSymbol(TDC &dc, const TRect &rect) const = 0;
  virtual void DrawHandles(TDC &dc, const TRect &rect) const = 0;

  // ClearResults(), then ClearMessages().
  void Cleanup();

  // ---- the queue
  // Queues the command under its number and takes ownership. When a
  // command is already queued under that number, the queued one stays and
  // the new one is deleted at once.
  void AddCommand(int number, Command *command);
  // Runs every command not yet done, in ascending number, reporting
  // progress through the application. A command failing with Exception
  // does not stop the queue; after the last, Exception with the number of
  // failures (idelib string 949) is thrown. Other exceptions pass at once.
  void ExecuteCommands();
  Command *GetCommand(int number) const;
  void EraseCommands();
  void ForEachCommand(UnaryFunctor<const Command *, void> &f) const;
  void TransformCommands(UnaryFunctor<Command *, Command *> &f);

  // ---- the messages
  // Deletes every message. Every queued command forgets its message group
  // first, so that a command that failed adds later messages to the list
  // itself and never to a deleted group.
  void ClearMessages();
  // Hands every message over, in order: the caller owns them from then on
  // and the scenario holds none, as after ClearMessages (the queued
  // commands forget their groups alike).
  std::list<Message *> TakeMessages();
  void ForEachMessage(UnaryFunctor<const Message *, void> &f) const;
  bool HasMessages() const { return !messages_.empty(); }

 private:
  std::map<int, Command *> commands_;
  mutable std::list<Message *> messages_;
};

// One calculation of a scenario's queue. Derived classes do the work in
// Execute and keep its results.
class Scenario::Command {
 public:
  Command(const Scenario &owner, const std::string &name);
  virtual ~Command();
  Command(const Command &) = delete;
  Command &operator=(const Command &) = delete;

  // The command's work.
  virtual void Execute() = 0;
  // Called after Execute failed with Exception: discard a partial result.
  virtual void OnFailure() = 0;

  // One run: a message group named after the command joins the owner's
  // messages, with a start message, whatever Execute adds and a finish
  // message. When Execute throws Exception, an error message with its text
  // joins the group, the group shows the error symbol, the command is
  // marked failed, OnFailure is called and the exception passes on; the
  // group stays current, so later messages of the command still join it.
  void Run();
  // Into the current group while there is one, else into the owner's list;
  // the message is owned from then on.
  void AddMessage(Message *message);

  const std::string &Name() const { return name_; }
  bool Done() const { return done_; }
  bool Failed() const { return failed_; }
  // The text of the exception with which the last run failed; empty
  // while the command has not failed.
  const std::string &FailureText() const { return failure_; }
  const Scenario &Owner() const { return *owner_; }

 private:
  friend class Scenario;
  const Scenario *owner_;
  std::string name_;
  bool done_ = false;
  bool failed_ = false;
  std::string failure_;
  CompoundMsg *group_ = nullptr;
};

// The stream record of the scenario's base part: class version 1, the
// engineering-object part led by its version word.
class Scenario::Streamer : public EngineeringObject::Streamer {
 public:
  explicit Streamer(TStreamableBase *obj)
      : EngineeringObject::Streamer(obj), scenario_(dynamic_cast<Scenario *>(obj)) {}
  uint32 ClassVersion() const override { return 1; }
  void *Read(ipstream &is, uint32 version) const override;
  void Write(opstream &os) const override;

 private:
  Scenario *scenario_;
};

// The painter of the scenario family: draws each scenario's symbol, and
// the handles of the focus scenario.
class Scenario::Painter : public EngineeringObject::Painter, public UnaryFunctor<const Scenario *, void> {
 public:
  Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
          const EngineeringObject *focus)
      : EngineeringObject::Painter(dc, rect, selection, focus) {}
  // Paints the object when it is a scenario.
  void operator()(const EngineeringObject *object) override;
  void operator()(const Scenario *scenario) override;
};
