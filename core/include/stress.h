// States of stress in the soil: active and passive failure, and at rest.
// A failure state converts to a sign: +1 active, -1 passive.
#pragma once

#include <iosfwd>
#include <string>

class StressState {
 public:
  virtual ~StressState() = default;
  // The display text, from corelib's strings.
  virtual std::string Type() const = 0;
  // Writes Type(), nothing else.
  virtual void Print(std::ostream &os) const;
};

class FailureState : public StressState {
 public:
  virtual operator double() const = 0;
};

class ActiveFailure : public FailureState {
 public:
  std::string Type() const override;
  operator double() const override { return 1.0; }
};

class PassiveFailure : public FailureState {
 public:
  std::string Type() const override;
  operator double() const override { return -1.0; }
};

class AtRest : public StressState {
 public:
  std::string Type() const override;
};
