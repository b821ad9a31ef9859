// The document's design options: which database the displacement estimate
// uses and which prop-load envelope the envelope calculation draws. Every
// calculation command of a stage is handed the document's options.
#pragma once

#include "objstrm.h"

class TWindow;

class DesignOptions : public TStreamableBase {
 public:
  // Displacement methods.
  enum { AutoSelectDatabase = 0, SandDatabase = 1, StiffClayDatabase = 2, SoftClayDatabase = 3 };
  // Prop-load envelope choices: 0 to 4 a Peck envelope (4, the mixed
  // envelope, is not offered to the user), 5 to 16 a distributed-prop-load
  // soil class of CIRIA RP526.
  enum {
    AutoSelectPeck = 0,
    SandEnvelope = 1,
    StiffClayEnvelope = 2,
    SoftClayEnvelope = 3,
    MixedEnvelope = 4,
    AutoSelectCIRIA = 5,
    LastCIRIAClass = 16
  };

  // Both choices 0 (auto-select).
  DesignOptions();
  explicit DesignOptions(StreamableInit);
  DesignOptions(const DesignOptions &);
  DesignOptions &operator=(const DesignOptions &);
  ~DesignOptions() override;

  // The setters store the value unchanged: a calculation that cannot use a
  // choice reports it when it runs.
  int DisplacementMethod() const { return displacementMethod_; }
  void DisplacementMethod(int method) { displacementMethod_ = method; }
  int PropLoadEnvelopeChoice() const { return propLoadEnvelopeChoice_; }
  void PropLoadEnvelopeChoice(int choice) { propLoadEnvelopeChoice_ = choice; }

  // Edits a copy in the "Design Options" sheet and copies it back on OK;
  // the sheet's result (IDOK or IDCANCEL).
  int Edit(TWindow *parent);

  class UI;
  class PropLoadsPage;
  class DisplacementsPage;

  // Record (class version 1): the displacement method and the envelope
  // choice as two 32-bit words. The record keeps what it reads: a value
  // that the sheet cannot show is shown as auto-select there, and a
  // calculation reports it.
  class Streamer : public TNewStreamer {
   public:
    explicit Streamer(TStreamableBase *obj) : TNewStreamer(obj) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };
  static TStreamer *Build(TStreamableBase *obj);

  // A pointer record (null, a reference to options written before, or new
  // options that the caller owns); a record of another class is the
  // stream error.
  static ipstream &readPtr(ipstream &, DesignOptions *&);
  static opstream &writePtr(opstream &, const DesignOptions *);
  // The options written in place.
  static ipstream &readRef(ipstream &, DesignOptions &);
  static opstream &writeRef(opstream &, const DesignOptions &);

  std::string StreamableName() const override { return "DesignOptions"; }

 private:
  int displacementMethod_;
  int propLoadEnvelopeChoice_;
};
