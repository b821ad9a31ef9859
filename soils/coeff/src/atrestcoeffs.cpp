/*
 * Computes and keeps the coefficient K0 of soil at rest from a friction angle and an
 * overconsolidation ratio, or from a value the user gives. The base class holds the inputs and the
 * stored K0, the derived classes supply the formula, and K0() calls it only when the stored value
 * is unusable. Changing the inputs through Set discards the stored value, so the next query
 * calculates afresh. The streamer saves all three values and checks what it reads back.
 */
#include "atrestcoeffs.h"

#include <cmath>
#include <ostream>

#include "epcoeffsdll.h"
#include "exceptions.h"
#include "streaming.h"
#include "qvndll.h"

namespace {

// Zero counts as usable; a negative, infinite or NaN value means that K0 must be calculated.
bool IsUsable(double k) { return std::isfinite(k) && k >= 0; }

const TStreamableClass jakyRegistration("Jaky", &Jaky::Build);
const TStreamableClass meyerhofRegistration("Meyerhof", &Meyerhof::Build);
const TStreamableClass customK0Registration("CustomK0", &CustomK0::Build);

}  // namespace

AtRestCoeffs::AtRestCoeffs() : friction_(30), ocr_(1) { AtRestCoeffs::Reset(); }

AtRestCoeffs::AtRestCoeffs(const AtRestCoeffs &other) : TStreamableBase(other) { Init(other); }

AtRestCoeffs::AtRestCoeffs(StreamableInit) {}

AtRestCoeffs &AtRestCoeffs::operator=(const AtRestCoeffs &other) {
  if (this != &other) Init(other);
  return *this;
}

AtRestCoeffs::~AtRestCoeffs() = default;

// The stored K0 is copied with the inputs, so a copy made after a query need not calculate again.
void AtRestCoeffs::Init(const AtRestCoeffs &o) {
  friction_ = o.friction_;
  ocr_ = o.ocr_;
  k0_ = o.k0_;
}

void AtRestCoeffs::Print(std::ostream &os, const OutputParams &) const {
  os << QVNDLL::Instance()->LoadString(129) << " = " << Type();
}

// -1 fails IsUsable, which makes the next K0() calculate.
void AtRestCoeffs::Reset() { k0_ = Ratio(-1); }

// 90 degrees itself is refused: there 1 - sin(phi) would reach 0.
bool AtRestCoeffs::IsValidFriction(const Angle &friction) const {
  return friction >= 0.0 && friction.Degrees() < 90;
}

bool AtRestCoeffs::IsValidOCR(const Ratio &ocr) const {
  return ocr.Value() >= 1 && std::isfinite(ocr.Value());
}

void AtRestCoeffs::Set(const Angle &friction, const Ratio &ocr) {
  static const char where[] = "AtRestCoeffs::Set";
  // Both inputs are tested before anything changes, so a throw leaves the old inputs and K0
  // together.
  if (!IsValidFriction(friction))
    throw InvalidInput(CoeffString(CoeffStrings::FrictionMsg), where, friction.Degrees());
  if (!IsValidOCR(ocr)) throw InvalidInput(CoeffString(CoeffStrings::OCRMsg), where, ocr.Value());
  Reset();
  friction_ = friction;
  ocr_ = ocr;
}

// Although const, the first query after a Reset changes k0_ through CalculateK0; later ones return
// the stored value.
AtRestCoeffs::Ratio AtRestCoeffs::K0() const {
  if (!IsUsable(k0_.Value())) {
    CalculateK0();
    // The formula's result gets the same test, so a NaN or negative K0 ends in an exception
    // instead of reaching the caller.
    if (!IsUsable(k0_.Value())) {
      std::string msg = CoeffString(CoeffStrings::K0NotComputableMsg);
      Exception::ReplacePlaceholder(msg, "%TYPE", Type());
      Exception::ReplacePlaceholder(msg, "%VALUE", Exception::ToText(friction_.Degrees()));
      throw InvalidInput(msg, "AtRestCoeffs::K0", ocr_.Value());
    }
  }
  return k0_;
}

// Record: version 1 holds a dropped word and K0 as a double; version 2 the
// friction (Angle record), then OCR and K0 as doubles; versions 3 and 4 the
// three as records.
void AtRestCoeffs::Streamer::Write(opstream &out) const {
  // K0 goes out as it stands, without a calculation: a Jaky never queried writes -1. The order
  // must match the one in Read.
  const auto *c = dynamic_cast<const AtRestCoeffs *>(GetObject());
  writeRef(out, c->friction_);
  Ratio::writeRef(out, c->ocr_);
  Ratio::writeRef(out, c->k0_);
}

void *AtRestCoeffs::Streamer::Read(ipstream &in, uint32 version) const {
  auto *c = dynamic_cast<AtRestCoeffs *>(GetObject());
  if (version <= 1) {
    // K0 alone: it is what the record holds, and the OCR takes its default
    // (a Meyerhof K0 computed later from OCR 0 would be 0).
    (void)in.readWord32();
    c->k0_ = Ratio(in.readDouble());
    c->ocr_ = Ratio(1.0);
  } else if (version == 2) {
    readRef(in, c->friction_);
    c->ocr_ = Ratio(in.readDouble());
    // Read even where Reset discards it below, since the stream must move past it.
    c->k0_ = Ratio(in.readDouble());
  } else {
    readRef(in, c->friction_);
    Ratio::readRef(in, c->ocr_);
    Ratio::readRef(in, c->k0_);
  }
  if (version >= 2) {
    // Outside input: the inputs must pass the tests of Set, and a computed
    // K0 is computed again from them.
    if (!c->IsValidFriction(c->friction_))
      in.Fail("soil friction out of range in a " + c->StreamableName() + " record");
    if (!c->IsValidOCR(c->ocr_)) in.Fail("OCR out of range in a " + c->StreamableName() + " record");
    c->Reset();
  }
  // For version 1 this is the only test, as its K0 is kept rather than reset.
  if (!c->HoldsValidK0()) in.Fail("K0 out of range in a " + c->StreamableName() + " record");
  return c;
}

// Jaky

std::string Jaky::Type() const { return CoeffString(CoeffStrings::JakyName); }

// The OCR has no influence here. At 30 degrees K0 = 1 - 0.5 = 0.5.
void Jaky::CalculateK0() const { StoreK0(Ratio(1 - Friction().sin())); }

TStreamer *Jaky::Build(TStreamableBase *obj) {
  return BuildStreamer<Jaky>(obj);
}

// Meyerhof

std::string Meyerhof::Type() const { return CoeffString(CoeffStrings::MeyerhofName); }

// Jaky's value times the root of the OCR: 30 degrees and OCR 4 give 0.5 * 2 = 1, and OCR 1 gives
// Jaky's value itself.
void Meyerhof::CalculateK0() const {
  const double jaky = 1 - Friction().sin();
  StoreK0(Ratio(jaky * std::sqrt(OCR().Value())));
}

TStreamer *Meyerhof::Build(TStreamableBase *obj) {
  return BuildStreamer<Meyerhof>(obj);
}

// CustomK0

CustomK0::CustomK0(const Ratio &k0) { K0(k0); }

std::string CustomK0::Type() const { return CoeffString(CoeffStrings::CustomName); }

// Stricter than IsUsable: a K0 of 0 is refused here.
bool CustomK0::IsValidK0(const Ratio &k0) const {
  return k0.Value() > 0 && std::isfinite(k0.Value());
}

// Looks at the stored value, as K0() might calculate or throw.
bool CustomK0::HoldsValidK0() const { return IsValidK0(StoredK0()); }

void CustomK0::K0(const Ratio &k0) {
  if (!IsValidK0(k0)) throw InvalidInput("CustomK0::K0", k0.Value());
  StoreK0(k0);
}

void CustomK0::Print(std::ostream &os, const OutputParams &params) const {
  AtRestCoeffs::Print(os, params);
  os << '\n' << CoeffString(CoeffStrings::K0Label) << " = " << K0().Value();
}

TStreamer *CustomK0::Build(TStreamableBase *obj) {
  return BuildStreamer<CustomK0>(obj);
}

// Fills the caller's existing object, whereas readPtr hands back a pointer.
ipstream &readRef(ipstream &in, AtRestCoeffs &c) {
  TStreamableBase *p = &c;
  in.readObject(p);
  return in;
}

opstream &writeRef(opstream &out, const AtRestCoeffs &c) {
  out.writeObject(&c);
  return out;
}

// The pointer's former value is overwritten, not deleted.
ipstream &readPtr(ipstream &in, AtRestCoeffs *&c) {
  c = ReadTypedPointer<AtRestCoeffs>(in, "AtRestCoeffs");
  return in;
}

opstream &writePtr(opstream &out, const AtRestCoeffs *c) {
  out.writeObjectPointer(c);
  return out;
}

ipstream &readPtr(ipstream &in, Jaky *&c) {
  c = ReadTypedPointer<Jaky>(in, "Jaky");
  return in;
}

ipstream &readPtr(ipstream &in, Meyerhof *&c) {
  c = ReadTypedPointer<Meyerhof>(in, "Meyerhof");
  return in;
}

ipstream &readPtr(ipstream &in, CustomK0 *&c) {
  c = ReadTypedPointer<CustomK0>(in, "CustomK0");
  return in;
}
