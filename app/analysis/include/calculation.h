// The base of every result that a calculation command of a construction
// stage makes: the earth pressures and their methods, the prop-load
// envelope, base stability, displacements and durability. It records what
// the calculation was made from (the calculation stage, the design standard,
// the design options), keeps the messages that the steps write about the
// run, and lets the result pages print and draw any result without knowing
// its kind.
#pragma once

#include <iosfwd>
#include <list>

#include "objstrm.h"
#include "quantity.h"

class DesignOptions;
class DesignStandard;
class Message;
class Stage;
class TDC;
class TRect;
struct OutputParams;

class Calculation : public TStreamableBase {
 public:
  // Keeps the three pointers (the standard may be null); no messages. The
  // stage, standard and options belong to the command that made the
  // calculation and outlive it.
  Calculation(const Stage *stage, const DesignStandard *standard, const DesignOptions *options);
  // The reading form: the record sets the three pointers.
  explicit Calculation(StreamableInit);
  // The same stage, standard and options; messages are never copied.
  Calculation(const Calculation &other);
  Calculation &operator=(const Calculation &) = delete;
  // Deletes every message (and whatever the calculation's own record
  // brought as new objects: nothing else owns those).
  ~Calculation() override;

  // Writes the result as text.
  virtual void Print(std::ostream &os, const OutputParams &params) const = 0;
  // Draws the result into a drawing page: the flag and the rectangle are
  // the page's for the paint, the scale is the drawing length in metres
  // per unit of the value drawn (SI units).
  virtual void Draw(TDC &dc, bool flag, TRect &rect, const Quantity<0, 0, 0, double> &scale,
                    const OutputParams &params) const = 0;

  const Stage *GetStage() const { return stage_; }
  // Null when the calculation has no standard.
  const DesignStandard *GetDesignStandard() const { return standard_; }
  const DesignOptions *GetDesignOptions() const { return options_; }

  // Appends a message; the calculation owns it. A null message is ignored.
  // Const, as the scenario's is: a calculation's queries note what they
  // did too.
  void AddMessage(Message *message) const;
  // The messages in the order added.
  const std::list<Message *> &GetMessages() const { return messages_; }
  // Hands every message over, in order: the caller owns them from then on
  // and the calculation holds none. The command that ran the calculation
  // files them in the stage's messages this way.
  std::list<Message *> TakeMessages();

  // Record (class version 1), written as the base part of a derived
  // calculation: the stage, the design standard (null when none) and the
  // design options, as pointer records. The messages are not written.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

  // A pointer record holding a calculation (of any derived class), or
  // null; a record of another class is the stream error.
  static ipstream &readPtr(ipstream &, Calculation *&);
  static opstream &writePtr(opstream &, const Calculation *);
  static ipstream &readRef(ipstream &, Calculation &);
  static opstream &writeRef(opstream &, const Calculation &);

 private:
  void ReleaseOwnedInputs();

  const Stage *stage_;
  const DesignStandard *standard_;
  const DesignOptions *options_;
  mutable std::list<Message *> messages_;
  // What the record brought as new objects: a calculation read back is
  // their only holder.
  const Stage *ownedStage_ = nullptr;
  const DesignStandard *ownedStandard_ = nullptr;
  const DesignOptions *ownedOptions_ = nullptr;
};
