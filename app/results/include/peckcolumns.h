// The columns of the Peck's envelope table and their value callers: a
// column finds the caller of its name in one map shared by every such
// column, which reads a point of the prop-load envelope in a fixed SI unit
// (m for depths, kPa for distributed prop loads) whatever the document's
// units. The map lives while any such column lives.
#pragma once

#include <map>
#include <string>

#include "colprops.h"
#include "proploadenvelope.h"
#include "quantity.h"
#include "units.h"

class Stage;
class TBitmap;

class PeckCaller {
 public:
  virtual ~PeckCaller() = default;
  virtual double Value(const PropLoadEnvelope::SubHorizon *) const { return 0.0; }
};

template <class Q>
class PeckConverter : public PeckCaller {
 public:
  using Accessor = Q (PropLoadEnvelope::SubHorizon::*)() const;
  PeckConverter(Accessor accessor, const Q &unit) : accessor_(accessor), unit_(unit) {}
  double Value(const PropLoadEnvelope::SubHorizon *s) const override {
    return accessor_ && s ? (s->*accessor_)().As(unit_) : 0.0;
  }

 private:
  Accessor accessor_;
  Q unit_;
};

class PeckColProps : public SpreadsheetColProps {
 public:
  using CallerMap = std::map<std::string, PeckCaller *>;

  // Every constructor builds the map when it is empty.
  explicit PeckColProps(StreamableInit);
  PeckColProps(const Category &category, const std::string &name, const std::string &heading,
               const std::string &units, AlignmentType alignment, unsigned precision, bool autoSize);
  PeckColProps(const Category &category, unsigned id, AlignmentType alignment, unsigned precision, bool autoSize);
  PeckColProps(const PeckColProps &other);
  PeckColProps &operator=(const PeckColProps &other) = default;
  ~PeckColProps() override;

  // The other must be a Peck column (std::bad_cast otherwise).
  void Copy(const Property &other) override;
  PeckColProps *Clone() const override { return new PeckColProps(*this); }
  PeckColProps *CloneEmpty() const override;

  // The map's caller under the column's name, or null (no entry, or the
  // entry without a caller).
  const PeckCaller *GetCaller() const;
  // The caller's value at the point, 0.0 without one.
  double Value(const PropLoadEnvelope::SubHorizon *s) const;

  static int InstanceCount();
  static const CallerMap &Callers();

  std::string StreamableName() const override { return "PecksEnvSpr::ColProps"; }

  // Record (class version 1): the table column's record as a base object.
  class Streamer : public SpreadsheetColProps::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : SpreadsheetColProps::Streamer(obj) {}
    std::string StreamableName() const override { return "PecksEnvSpr::ColProps"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &) const override;
    void *Read(ipstream &, uint32 version) const override;
  };

  static ipstream &readRef(ipstream &, PeckColProps &);
  static opstream &writeRef(opstream &, const PeckColProps &);
  static ipstream &readPtr(ipstream &, PeckColProps *&);
  static opstream &writePtr(opstream &, const PeckColProps *);

 private:
  static CallerMap &Map();
  static int &Count();
  static void BuildCallerMap();
  void CountAndBuild();
};

// Deletes the caller of a map entry and leaves the entry without one.
struct DeletePeckCallerOp {
  void operator()(std::pair<const std::string, PeckCaller *> &entry) const {
    delete entry.second;
    entry.second = nullptr;
  }
};

// What the Peck's envelope picture and table share: the stage, whose
// envelope is asked for on every refresh, the title and the tab picture.
class PecksEnvPage {
 public:
  // The tab picture of both views.
  static constexpr int TabPicture = 16291;

  explicit PecksEnvPage(Stage &stage) : stage_(stage) {}
  virtual ~PecksEnvPage() = default;
  // Null while the envelope is not calculated.
  const PropLoadEnvelope *GetResult() const;
  Stage &GetPeckStage() const { return stage_; }
  // "Peck's Envelope".
  static std::string GetTitle();
  // A new bitmap of the program's picture 16291, owned by the caller.
  static TBitmap *CreateTabPicture();

 private:
  Stage &stage_;
};
