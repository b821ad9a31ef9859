// What every surcharge method shares: the printed line, the 805 failure
// and the stream records.
#include <ostream>

#include "common.h"
#include "exceptions.h"
#include "surchargedll.h"
#include "surchmethod.h"

using namespace surch;

namespace {
// The methods without data of their own share the base's record; the
// elastic ones carry the base part, as a base part, in a record of their
// own version.
template <class T>
TStreamer *BuildPlain(TStreamableBase *obj) {
  // WedgeMethod and Krey both use the base's own streamer type, so a change to the SurchargeMethod
  // record changes how both of them are stored.
  return BuildStreamer<T, SurchargeMethod::Streamer>(obj);
}
template <class T>
TStreamer *BuildElastic(TStreamableBase *obj) {
  // Boussinesq's streamer also serves HybridElastic and Terzaghi, so its version check applies to
  // the records of those two classes as well.
  return BuildStreamer<T, Boussinesq::Streamer>(obj);
}

// These objects are constructed during static initialization, before any code relies on them from
// main. Each name is the same text that the matching readPtr passes to ReadPointerAs, so the two
// have to be changed together.
const TStreamableClass boussinesqRegistration("Boussinesq", &BuildElastic<Boussinesq>);
const TStreamableClass hybridRegistration("HybridElastic", &BuildElastic<HybridElastic>);
const TStreamableClass terzaghiRegistration("Terzaghi", &BuildElastic<Terzaghi>);
const TStreamableClass wedgeRegistration("WedgeMethod", &BuildPlain<WedgeMethod>);
const TStreamableClass kreyRegistration("Krey", &BuildPlain<Krey>);
}  // namespace

SurchargeMethod::~SurchargeMethod() = default;

// Gets the pair from two separate calls with the same arguments. The vertical result is stored
// first, so it is already overwritten if the horizontal calculation throws.
void SurchargeMethod::Implementation::StressesAt(const Surcharge &s, const Length &depth, const Ratio &K,
                                                 const Ratio &nu, const Length &excavation, Pressure &vertical,
                                                 Pressure &horizontal) const {
  vertical = VertStressAt(s, depth, K, nu, excavation);
  horizontal = HorzStressAt(s, depth, K, nu, excavation);
}

// Works like the Implementation version, but through the method's own VertStressAt and
// HorzStressAt.
void SurchargeMethod::StressesAt(const Surcharge &s, const Length &depth, const Ratio &K, const Ratio &nu,
                                 const Length &excavation, Pressure &vertical, Pressure &horizontal) const {
  vertical = VertStressAt(s, depth, K, nu, excavation);
  horizontal = HorzStressAt(s, depth, K, nu, excavation);
}

void SurchargeMethod::PrintProperties(std::ostream &out, const OutputParams &) const {
  out << SurchargeString(SurchargeStrings::MethodLabel) << " = " << Type() << '\n';
}

// Does not return: control leaves through the exception, so a caller needs no result after it.
void SurchargeMethod::ThrowInvalidMethod() {
  throw Exception(SurchargeStrings::InvalidMethodMsg, SurchargeDLL::Instance());
}

ipstream &SurchargeMethod::readPtr(ipstream &is, SurchargeMethod *&obj) {
  return ReadPointerAs(is, obj, "SurchargeMethod");
}

// Fills an object that already exists. Its address goes to readObject in a local pointer, and the
// caller's reference stays bound to the same object.
ipstream &SurchargeMethod::readRef(ipstream &is, SurchargeMethod &obj) {
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &SurchargeMethod::writePtr(opstream &os, const SurchargeMethod *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &SurchargeMethod::writeRef(opstream &os, const SurchargeMethod &obj) {
  os.writeObject(&obj);
  return os;
}

ipstream &Boussinesq::readPtr(ipstream &is, Boussinesq *&obj) { return ReadPointerAs(is, obj, "Boussinesq"); }
ipstream &HybridElastic::readPtr(ipstream &is, HybridElastic *&obj) {
  return ReadPointerAs(is, obj, "HybridElastic");
}
ipstream &Terzaghi::readPtr(ipstream &is, Terzaghi *&obj) { return ReadPointerAs(is, obj, "Terzaghi"); }
ipstream &WedgeMethod::readPtr(ipstream &is, WedgeMethod *&obj) { return ReadPointerAs(is, obj, "WedgeMethod"); }
ipstream &Krey::readPtr(ipstream &is, Krey *&obj) { return ReadPointerAs(is, obj, "Krey"); }

// A version 1 record is the base part followed by one double; from version 2 on it is the base
// part alone.
void *Boussinesq::Streamer::Read(ipstream &is, uint32 version) const {
  SurchargeMethod *method = static_cast<SurchargeMethod *>(GetObject());
  ReadBaseObject<SurchargeMethod>(method, is);
  if (version < 2) {
    // The value is dropped but must still be taken from the stream, otherwise the next item would
    // be read from the wrong position.
    double unused = 0;
    is >> unused;  // a value of the first program generation, no longer used
  }
  return GetObject();
}

// Writes the layout that Read expects from version 2 on. A field added here needs a new version
// and a matching branch in Read.
void Boussinesq::Streamer::Write(opstream &os) const {
  WriteBaseObject<SurchargeMethod>(static_cast<const SurchargeMethod *>(GetObject()), os);
}
