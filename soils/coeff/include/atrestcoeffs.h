// At-rest earth pressure coefficient K0: Jaky (1 - sin phi'), Meyerhof
// (Jaky's times sqrt(OCR)) and a value typed by the user.
#pragma once

#include <iosfwd>
#include <string>

#include "angle.h"
#include "objstrm.h"
#include "quantity.h"

struct OutputParams;

class AtRestCoeffs : public TStreamableBase {
 public:
  using Ratio = Quantity<0, 0, 0, double>;

  AtRestCoeffs();
  AtRestCoeffs(const AtRestCoeffs &);
  explicit AtRestCoeffs(StreamableInit);
  AtRestCoeffs &operator=(const AtRestCoeffs &);
  ~AtRestCoeffs() override;

  virtual AtRestCoeffs *Clone() const = 0;
  virtual std::string Type() const = 0;
  // Writes "Type = <method>", no line break.
  virtual void Print(std::ostream &os, const OutputParams &params) const;
  // Forgets the computed K0.
  virtual void Reset();

  // Checks friction, then OCR (InvalidInput "AtRestCoeffs::Set"; nothing is
  // stored), then forgets K0 and stores both.
  void Set(const Angle &friction, const Ratio &ocr);
  bool IsValidFriction(const Angle &friction) const;
  bool IsValidOCR(const Ratio &ocr) const;

  const Angle &Friction() const { return friction_; }
  Ratio OCR() const { return ocr_; }

  // K0, computed on first demand; never a NaN or a negative number.
  Ratio K0() const;

  // Record (class version 4): friction (Angle), OCR and K0 (ratio records).
  // Reading refuses inputs that Set refuses and drops a computed K0; an old
  // version-1 record (K0 alone) takes the default OCR of 1.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    uint32 ClassVersion() const override { return 4; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

 protected:
  virtual void CalculateK0() const = 0;
  void StoreK0(const Ratio &k0) const { k0_ = k0; }
  const Ratio &StoredK0() const { return k0_; }
  void Init(const AtRestCoeffs &);
  // Whether the K0 left after a record is read (and Reset) is fit to hand
  // on; the computing methods always have one.
  virtual bool HoldsValidK0() const { return true; }

 private:
  friend class Streamer;

  Angle friction_;
  Ratio ocr_;
  mutable Ratio k0_;
};

class Jaky : public AtRestCoeffs {
 public:
  Jaky() = default;
  Jaky(const Jaky &) = default;
  explicit Jaky(StreamableInit i) : AtRestCoeffs(i) {}
  Jaky &operator=(const Jaky &) = default;

  AtRestCoeffs *Clone() const override { return new Jaky(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "Jaky"; }
  static TStreamer *Build(TStreamableBase *obj);

 protected:
  // K0 = 1 - sin phi'.
  void CalculateK0() const override;
};

class Meyerhof : public Jaky {
 public:
  Meyerhof() = default;
  Meyerhof(const Meyerhof &) = default;
  explicit Meyerhof(StreamableInit i) : Jaky(i) {}
  Meyerhof &operator=(const Meyerhof &) = default;

  AtRestCoeffs *Clone() const override { return new Meyerhof(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "Meyerhof"; }
  static TStreamer *Build(TStreamableBase *obj);

 protected:
  // K0 = (1 - sin phi') sqrt(OCR).
  void CalculateK0() const override;
};

class CustomK0 : public AtRestCoeffs {
 public:
  explicit CustomK0(const Ratio &k0);
  CustomK0(const CustomK0 &) = default;
  explicit CustomK0(StreamableInit i) : AtRestCoeffs(i) {}
  CustomK0 &operator=(const CustomK0 &) = default;

  AtRestCoeffs *Clone() const override { return new CustomK0(*this); }
  std::string Type() const override;
  std::string StreamableName() const override { return "CustomK0"; }
  void Print(std::ostream &os, const OutputParams &params) const override;
  void Reset() override {}

  using AtRestCoeffs::K0;
  // Sets the user's value (InvalidInput "CustomK0::K0" unless > 0).
  void K0(const Ratio &k0);
  bool IsValidK0(const Ratio &k0) const;

  static TStreamer *Build(TStreamableBase *obj);

 protected:
  void CalculateK0() const override {}
  bool HoldsValidK0() const override;
};

ipstream &readRef(ipstream &, AtRestCoeffs &);
opstream &writeRef(opstream &, const AtRestCoeffs &);
ipstream &readPtr(ipstream &, AtRestCoeffs *&);
opstream &writePtr(opstream &, const AtRestCoeffs *);
ipstream &readPtr(ipstream &, Jaky *&);
ipstream &readPtr(ipstream &, Meyerhof *&);
ipstream &readPtr(ipstream &, CustomK0 *&);
