/*
 * Keeps the five inputs of an earth pressure method together with a cache of its four
 * coefficients, Ka, Kac, Kp and Kpc. Set checks the inputs as one group, empties the cache and
 * stores them; a query then computes its coefficient on first use and keeps it. Kac and Kpc are
 * derived from Ka and Kp, so asking for one of them may fill two cache entries. A stream record is
 * filled in field by field and then passes the same Validate as Set, with a refusal turned into
 * the stream's error.
 */
#include "limitingcoeffs.h"

#include <cmath>
#include <ostream>

#include "epcoeffsdll.h"
#include "exceptions.h"
#include "qvndll.h"

namespace {

// Negative because 0 is a usable coefficient and so could not serve as the mark.
constexpr double notComputed = -1;

// A cached coefficient is usable when it is a finite number >= 0; -1 (and a
// NaN that a damaged record may carry) means "compute it".
bool IsUsable(double k) { return std::isfinite(k) && k >= 0; }

// Replaces the first "%VALUE" of text by value in "%g" form.
void FillValue(std::string &text, double value) {
  Exception::ReplacePlaceholder(text, "%VALUE", Exception::ToText(value));
}

}  // namespace

// The qualified call picks this class's Reset; an override in a derived class could not run yet
// while the base is being built.
LimitingCoeffs::LimitingCoeffs() : friction_(30) { LimitingCoeffs::Reset(); }

// The cache is copied along with the inputs, so a coefficient given through SetKp, say 7, is also
// what the copy answers.
LimitingCoeffs::LimitingCoeffs(const LimitingCoeffs &other) : TStreamableBase(other) {
  Init(other);
}

// For an object that a stream record is about to fill; no inputs are set or checked here.
LimitingCoeffs::LimitingCoeffs(StreamableInit) {}

LimitingCoeffs &LimitingCoeffs::operator=(const LimitingCoeffs &other) {
  if (this != &other) Init(other);
  return *this;
}

LimitingCoeffs::~LimitingCoeffs() = default;

// Shared by the copy constructor and the assignment. Nothing is validated, and a field added to
// the class must be added here too, or copies would silently miss it.
void LimitingCoeffs::Init(const LimitingCoeffs &o) {
  friction_ = o.friction_;
  wallFriction_ = o.wallFriction_;
  cohesion_ = o.cohesion_;
  adhesion_ = o.adhesion_;
  slope_ = o.slope_;
  ka_ = o.ka_;
  kac_ = o.kac_;
  kp_ = o.kp_;
  kpc_ = o.kpc_;
}

// 90 itself is refused, while 89.99 passes.
bool LimitingCoeffs::IsValidFriction(const Angle &friction) const {
  return friction >= 0.0 && friction < 90.0;
}

// The range is relative to the soil: with friction 30, a wall friction of 30 passes and 31 does
// not.
bool LimitingCoeffs::IsValidWallFriction(const Angle &wallFriction, const Angle &friction) const {
  return wallFriction >= 0.0 && wallFriction <= friction;
}

// The finiteness test is needed because infinity would pass the comparison with 0.
bool LimitingCoeffs::IsValidCohesion(const Pressure &cohesion) const {
  return cohesion.Value() >= 0 && std::isfinite(cohesion.Value());
}

// Needs no finiteness test of its own once the cohesion is known to be finite. With zero cohesion,
// the adhesion must be zero.
bool LimitingCoeffs::IsValidAdhesion(const Pressure &adhesion, const Pressure &cohesion) const {
  return adhesion.Value() >= 0 && adhesion.Value() <= cohesion.Value();
}

// Falling ground counts like rising ground: with friction 30, both 30 and -30 pass. The wall
// friction plays no part in this test.
bool LimitingCoeffs::IsValidSlope(const Angle &slope, const Angle &friction,
                                  const Angle &) const {
  return std::fabs(slope.Degrees()) <= friction.Degrees();
}

void LimitingCoeffs::Print(std::ostream &os, const OutputParams &) const {
  os << QVNDLL::Instance()->LoadString(129) << " = " << Type();
}

// Throws at the first input that fails and changes nothing. The order matters: wall friction and
// slope are judged against a friction already accepted, and adhesion against a cohesion already
// accepted.
void LimitingCoeffs::Validate(const Angle &friction, const Angle &wallFriction,
                              const Pressure &cohesion, const Pressure &adhesion,
                              const Angle &slope) const {
  static const char where[] = "LimitingCoeffs::Set";
  // The tests are written so that a NaN fails them.
  if (!IsValidFriction(friction))
    throw InvalidInput(CoeffString(CoeffStrings::FrictionMsg), where, friction.Degrees());
  // The message names two values: the wall friction is filled in here, and the friction it is
  // compared with goes to the exception.
  if (!IsValidWallFriction(wallFriction, friction)) {
    std::string msg = CoeffString(CoeffStrings::WallFrictionMsg);
    FillValue(msg, wallFriction.Degrees());
    throw InvalidInput(msg, where, friction.Degrees());
  }
  if (!IsValidCohesion(cohesion))
    throw InvalidInput(CoeffString(CoeffStrings::CohesionMsg), where, cohesion.Value());
  if (!IsValidAdhesion(adhesion, cohesion)) {
    std::string msg = CoeffString(CoeffStrings::AdhesionMsg);
    FillValue(msg, adhesion.Value());
    throw InvalidInput(msg, where, cohesion.Value());
  }
  if (!IsValidSlope(slope, friction, wallFriction)) {
    // Each FillValue takes the first placeholder still left, so the calls must follow the order of
    // the text: slope 30.5, then friction 30, and last the wall friction 10 through the exception.
    std::string msg = CoeffString(CoeffStrings::SlopeMsg);
    FillValue(msg, slope.Degrees());
    FillValue(msg, friction.Degrees());
    throw InvalidInput(msg, where, wallFriction.Degrees());
  }
}

void LimitingCoeffs::Set(const Angle &friction, const Angle &wallFriction,
                         const Pressure &cohesion, const Pressure &adhesion, const Angle &slope) {
  // Comes before any change, so a refused call leaves the former inputs and cache as they were.
  Validate(friction, wallFriction, cohesion, adhesion, slope);
  // Cached coefficients belong to the old inputs; without this, the next query would answer for
  // the former soil.
  Reset();
  friction_ = friction;
  wallFriction_ = wallFriction;
  cohesion_ = cohesion;
  adhesion_ = adhesion;
  slope_ = slope;
}

// The second test catches a calculation that ends in a NaN, an infinity or a negative number, so
// the caller gets an error instead of that number. The other three queries work alike.
LimitingCoeffs::Ratio LimitingCoeffs::Ka() const {
  if (!IsUsable(ka_.Value())) {
    CalculateKa();
    if (!IsUsable(ka_.Value())) ThrowNotComputable("LimitingCoeffs::Ka");
  }
  return ka_;
}

LimitingCoeffs::Ratio LimitingCoeffs::Kac() const {
  if (!IsUsable(kac_.Value())) {
    CalculateKac();
    if (!IsUsable(kac_.Value())) ThrowNotComputable("LimitingCoeffs::Kac");
  }
  return kac_;
}

LimitingCoeffs::Ratio LimitingCoeffs::Kp() const {
  if (!IsUsable(kp_.Value())) {
    CalculateKp();
    if (!IsUsable(kp_.Value())) ThrowNotComputable("LimitingCoeffs::Kp");
  }
  return kp_;
}

LimitingCoeffs::Ratio LimitingCoeffs::Kpc() const {
  if (!IsUsable(kpc_.Value())) {
    CalculateKpc();
    if (!IsUsable(kpc_.Value())) ThrowNotComputable("LimitingCoeffs::Kpc");
  }
  return kpc_;
}

// Goes through Ka() rather than ka_, so that Ka is computed first if need be, and a value given
// through SetKa is honoured.
void LimitingCoeffs::CalculateKac() const { SetKac(CalculateKc(Ka())); }
void LimitingCoeffs::CalculateKpc() const { SetKpc(CalculateKc(Kp())); }

// Returns 2 sqrt(K (1 + cw / c)). With K = 1/3, cohesion 10000 and adhesion 5000, that is 2
// sqrt(0.5), about 1.414.
LimitingCoeffs::Ratio LimitingCoeffs::CalculateKc(const Ratio &k) const {
  static const char where[] = "LimitingCoeffs::CalculateKc";
  const double c = cohesion_.Value();
  const double cw = adhesion_.Value();
  // Negated comparisons, so that a NaN throws as well.
  if (!(c >= 0)) throw InvalidInput(CoeffString(CoeffStrings::CohesionMsg), where, c);
  if (!(cw >= 0 && cw <= c)) {
    std::string msg = CoeffString(CoeffStrings::AdhesionMsg);
    FillValue(msg, cw);
    throw InvalidInput(msg, where, c);
  }
  // Zero cohesion allows only zero adhesion, and 0 / 0 would be a NaN; the last line leaves the
  // ratio out instead.
  if (c > 0) return Ratio(2.0 * std::sqrt(k.Value() * (1 + cw / c)));
  return Ratio(2.0 * std::sqrt(k.Value()));
}

// Marks the coefficients only; the inputs stay.
void LimitingCoeffs::Reset() {
  kpc_ = Ratio(notComputed);
  kac_ = Ratio(notComputed);
  kp_ = Ratio(notComputed);
  ka_ = Ratio(notComputed);
}

double LimitingCoeffs::AngleRatio(const Angle &num, const Angle &den, const char *where) {
  // Must precede the test of the divisor: a smooth wall or level ground in frictionless soil is 0
  // / 0, and its ratio is taken as 0.
  if (num.Radians() == 0) return 0;
  if (den.Radians() == 0 || !std::isfinite(num.Radians()) || !std::isfinite(den.Radians()))
    throw InvalidInput(CoeffString(CoeffStrings::ZeroFrictionMsg), where, num.Degrees());
  double r = num.Radians() / den.Radians();
  // The validation compares the angles in degrees; the quotient of the
  // radians may land one rounding beyond the end of a table's range.
  if (r > 1 && r < 1 + 1e-9) r = 1;
  // Only rounding is absorbed: a ratio of -1.01 is returned as it is.
  if (r < -1 && r > -1 - 1e-9) r = -1;
  return r;
}

void LimitingCoeffs::ThrowNotComputable(const char *where) const {
  std::string msg = CoeffString(CoeffStrings::NotComputableMsg);
  Exception::ReplacePlaceholder(msg, "%TYPE", Type());
  FillValue(msg, friction_.Degrees());
  FillValue(msg, wallFriction_.Degrees());
  throw InvalidInput(msg, where, slope_.Degrees());
}

// Stream record, version 2: friction, wall friction (Angle records),
// cohesion, adhesion (pressure records), slope (Angle record), Ka, Kac, Kp,
// Kpc (ratio records). Versions 0 and 1 hold the pressures and the four
// coefficients as bare doubles, the pressures in pascals.
void LimitingCoeffs::Streamer::Write(opstream &out) const {
  // The order of these calls is the layout of the record, and the version 2 branch of Read must
  // match it.
  const LimitingCoeffs *c = GetCoeffs();
  writeRef(out, c->friction_);
  writeRef(out, c->wallFriction_);
  Pressure::writeRef(out, c->cohesion_);
  Pressure::writeRef(out, c->adhesion_);
  writeRef(out, c->slope_);
  Ratio::writeRef(out, c->ka_);
  Ratio::writeRef(out, c->kac_);
  Ratio::writeRef(out, c->kp_);
  Ratio::writeRef(out, c->kpc_);
}

void *LimitingCoeffs::Streamer::Read(ipstream &in, uint32 version) const {
  LimitingCoeffs *c = GetCoeffs();
  readRef(in, c->friction_);
  readRef(in, c->wallFriction_);
  if (version >= 2) {
    Pressure::readRef(in, c->cohesion_);
    Pressure::readRef(in, c->adhesion_);
    readRef(in, c->slope_);
    Ratio::readRef(in, c->ka_);
    Ratio::readRef(in, c->kac_);
    Ratio::readRef(in, c->kp_);
    Ratio::readRef(in, c->kpc_);
  } else {
    c->cohesion_ = Pressure(in.readDouble());
    c->adhesion_ = Pressure(in.readDouble());
    readRef(in, c->slope_);
    c->ka_ = Ratio(in.readDouble());
    c->kac_ = Ratio(in.readDouble());
    c->kp_ = Ratio(in.readDouble());
    c->kpc_ = Ratio(in.readDouble());
  }
  // Comes last, since the inputs can be judged only when all of them have been read.
  c->CheckRecordRead(in);
  return c;
}

void LimitingCoeffs::CheckRecordRead(ipstream &in) {
  // A document is outside input: its inputs must pass the tests of Set, and
  // the coefficients it carries are computed again from them (only the
  // user's own values are kept, once checked).
  try {
    Validate(friction_, wallFriction_, cohesion_, adhesion_, slope_);
    // Runs before the coefficients are checked, so a NaN Ka in a Coulomb record is dropped, not
    // refused. CustomCoeffs keeps its values through Reset, so a NaN there fails the read.
    Reset();
    if (!HoldsValidCoefficients())
      in.Fail("a coefficient out of range in a " + StreamableName() + " record");
  } catch (const InvalidInput &e) {
    in.Fail(e.what());
  }
}

// Fills the caller's existing object, whose class must be that of the record.
ipstream &readRef(ipstream &in, LimitingCoeffs &c) {
  TStreamableBase *p = &c;
  in.readObject(p);
  return in;
}

opstream &writeRef(opstream &out, const LimitingCoeffs &c) {
  out.writeObject(&c);
  return out;
}

// The caller owns the object; a null pointer that was written comes back as null. If the read
// throws, c keeps its former value.
ipstream &readPtr(ipstream &in, LimitingCoeffs *&c) {
  c = ReadTypedPointer<LimitingCoeffs>(in, "LimitingCoeffs");
  return in;
}

opstream &writePtr(opstream &out, const LimitingCoeffs *c) {
  out.writeObjectPointer(c);
  return out;
}
