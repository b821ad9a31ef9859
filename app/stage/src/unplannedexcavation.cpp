/*
 * Stands in for an ordinary excavation but answers with one deepened by a design standard's
 * allowance. The object owns a deepened clone, and the type, depth, hit test, calculation nodes
 * and handles all come from that clone. The planned excavation is merely pointed to, and is used
 * to draw and print it beside the deepened one. A record holds the base part, the planned pointer
 * and the deepened excavation in that order, and reading depends on the same order.
 */
#include "unplannedexcavation.h"

#include <memory>
#include <ostream>
#include <typeinfo>

#include "dc.h"
#include "designstandard.h"
#include "exceptions.h"
#include "gdi.h"

// The clone is taken here, so later changes to the planned excavation do not reach the deepened
// one. The planned object is borrowed and must outlive this one. With an allowance of 10 % of the
// height, at most 0.5 m, a height of 6 m gives 0.6, cut to 0.5, and a planned depth of 6 m becomes
// 6.5 m.
UnplannedExcavation::UnplannedExcavation(const Excavation &planned, const DesignStandard &standard,
                                         const Length &height)
    : Excavation(planned), planned_(&planned) {
  const Length u = standard.UnplannedExcavation(height);
  deepened_ = planned.CloneWithDepth(planned.Depth() + u);
}

// Makes no deepened excavation itself; Read supplies it, and the forwarding methods below
// dereference it without a check.
UnplannedExcavation::UnplannedExcavation(StreamableInit i) : Excavation(i) {}

// Copies point to the same planned excavation but get their own deepened clone, since each
// destructor deletes its own. Sharing readPlanned_ keeps a planned excavation that came from a
// stream alive until the last copy goes.
UnplannedExcavation::UnplannedExcavation(const UnplannedExcavation &other)
    : Excavation(other),
      planned_(other.planned_),
      readPlanned_(other.readPlanned_),
      deepened_(other.deepened_ ? static_cast<Excavation *>(other.deepened_->Clone()) : nullptr) {}

UnplannedExcavation &UnplannedExcavation::operator=(const UnplannedExcavation &other) {
  if (this == &other) return *this;
  // Cloning comes first: if it throws, this object still has its old members and nothing leaks.
  std::unique_ptr<Excavation> copy(other.deepened_ ? static_cast<Excavation *>(other.deepened_->Clone()) : nullptr);
  Excavation::operator=(other);
  planned_ = other.planned_;
  readPlanned_ = other.readPlanned_;
  delete deepened_;
  deepened_ = copy.release();
  return *this;
}

UnplannedExcavation::~UnplannedExcavation() {
  delete deepened_;
  deepened_ = nullptr;
}

// An object of another class raises std::bad_cast before anything is assigned.
void UnplannedExcavation::Copy(const EngineeringObject &other) {
  *this = dynamic_cast<const UnplannedExcavation &>(other);
}

// A record always brings its deepened excavation (the reader refuses one
// without), and the constructors make one: every call below has it.
std::string UnplannedExcavation::Type() const { return deepened_->Type(); }
TBitmap *UnplannedExcavation::CreateBitmap(bool large) const { return deepened_->CreateBitmap(large); }
int UnplannedExcavation::TypeIndex() const { return deepened_->TypeIndex(); }
// Only the deepened outline can be hit, although the planned one is drawn too.
bool UnplannedExcavation::IsAt(const Length &x, const Length &y) const { return deepened_->IsAt(x, y); }
void UnplannedExcavation::AddCalculationNodes(std::list<Length> &depths) const {
  deepened_->AddCalculationNodes(depths);
}
UnplannedExcavation::Length UnplannedExcavation::Depth() const { return deepened_->Depth(); }
void UnplannedExcavation::DrawHandles(TDC &dc, int right) const { deepened_->DrawHandles(dc, right); }

// There is no property sheet for this class, so a caller must not ask for one.
EngineeringObject::Sheet *UnplannedExcavation::CreateUI(const Length &, const std::list<EngineeringObject *> &, bool,
                                                        TWindow *) {
  throw Exception("UnplannedExcavation: 86");
}

void UnplannedExcavation::PrintProperties(std::ostream &os, const OutputParams &params) const {
  // The planned pointer is null when the record held a null one; the base part then stands in for
  // it.
  if (planned_)
    planned_->PrintProperties(os, params);
  else
    Excavation::PrintProperties(os, params);
  os << "...from which we have the unplanned excavation:" << std::endl;
  deepened_->PrintProperties(os, params);
}

void UnplannedExcavation::DrawSymbol(TDC &dc, int right) const {
  if (planned_) planned_->DrawSymbol(dc, right);
  // The pen is kept by value and put back at the end, so the red dashes do not carry over to
  // whatever is drawn next.
  const TPen previous = dc.GetPen();
  dc.SelectObject(TPen(TColor::LtRed, 1, PS_DASH));
  deepened_->DrawSymbol(dc, right);
  dc.SelectObject(previous);
}

// ------------------------------------------------------------ records

void UnplannedExcavation::Streamer::Write(opstream &os) const {
  WriteBaseObject<Excavation>(unplanned_, os);
  Excavation::writePtr(os, unplanned_->planned_);
  Excavation::writePtr(os, unplanned_->deepened_);
}

void *UnplannedExcavation::Streamer::Read(ipstream &is, uint32) const {
  if (!unplanned_) is.Fail("record of an unplanned excavation read into an object of another class");
  ReadBaseObject<Excavation>(unplanned_, is);
  // The planned excavation is the stage's, written before or after this
  // record; the deepened one is this object's own.
  std::size_t at = is.Position();
  TStreamableBase *p = nullptr;
  bool isNew = false;
  // isNew decides ownership: true means this call created the object and nobody else holds it yet,
  // so the failure paths must discard it. A null pointer passes both checks and leaves planned_
  // null.
  is.readObjectPointer(p, isNew);
  const Excavation *planned = dynamic_cast<const Excavation *>(p);
  if (p && !planned) {
    if (isNew) is.Discard(p);
    is.FailAt(at, "the planned excavation of an unplanned excavation is of another class");
  }
  // A planned excavation that is itself unplanned could lead back here.
  if (dynamic_cast<const UnplannedExcavation *>(planned)) {
    if (isNew) is.Discard(p);
    is.FailAt(at, "the planned excavation of an unplanned excavation is itself unplanned");
  }
  // One that the stream brought new has no other owner: this object and
  // its copies keep it.
  std::shared_ptr<const Excavation> readPlanned(isNew ? planned : nullptr);
  // Taken again so that a failure below reports where the deepened excavation starts, not the
  // planned one.
  at = is.Position();
  // The smart pointer frees the object if one of the checks below fails.
  std::unique_ptr<Excavation> deepened(ReadOwnedOrCopy<Excavation>(is, "Excavation"));
  if (!deepened) is.FailAt(at, "unplanned excavation without its deepened excavation");
  if (dynamic_cast<const UnplannedExcavation *>(deepened.get()))
    is.FailAt(at, "the deepened excavation of an unplanned excavation is itself unplanned");
  // These members change only after both excavations have passed, so a refused record leaves the
  // old pair in place. The base part has been read by then.
  unplanned_->planned_ = planned;
  unplanned_->readPlanned_ = std::move(readPlanned);
  delete unplanned_->deepened_;
  unplanned_->deepened_ = deepened.release();
  return unplanned_;
}

ipstream &UnplannedExcavation::readPtr(ipstream &is, UnplannedExcavation *&obj) {
  // The old pointer is overwritten, not deleted; a null in the stream gives a null here.
  obj = ReadPointerOrNull<UnplannedExcavation>(is);
  return is;
}

ipstream &UnplannedExcavation::readRef(ipstream &is, UnplannedExcavation &obj) {
  // Pointing at the caller's object makes the stream fill it in place.
  TStreamableBase *p = &obj;
  is.readObject(p);
  return is;
}

opstream &UnplannedExcavation::writePtr(opstream &os, const UnplannedExcavation *obj) {
  os.writeObjectPointer(obj);
  return os;
}

opstream &UnplannedExcavation::writeRef(opstream &os, const UnplannedExcavation &obj) {
  os.writeObject(&obj);
  return os;
}
