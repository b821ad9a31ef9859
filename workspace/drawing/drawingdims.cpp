/*
 * Keeps a drawing's range, scale and two flags, and carries them to and from a stream. The setters
 * and the stream reader apply the same limits, finite range values and a scale of at least 1.
 * Write produces the layout that Read expects for version 2, so the two must change together.
 */
#include "drawingdims.h"

#include <cmath>
#include <string>

namespace {
const TStreamableClass drawingDimensionsRegistration("DrawingDimensions", &BuildStreamer<DrawingDimensions>);

using Length = DrawingDimensions::Length;

// A length record whose number must be finite.
Length ReadFiniteLength(ipstream &in, const char *field) {
  // The position is taken before the read, so that a failure is reported at the start of the
  // faulty length and not behind it.
  const std::size_t at = in.Position();
  Length q(streamableInit);
  in.readTransient(q);
  if (!std::isfinite(q.Value())) in.FailAt(at, std::string("drawing range: ") + field + " is not finite");
  return q;
}
}  // namespace

DrawingDimensions::DrawingDimensions() : xFrom_(-50.0), xTo_(50.0), yFrom_(-50.0), yTo_(50.0) {}

DrawingDimensions::DrawingDimensions(StreamableInit)
    : xFrom_(streamableInit), xTo_(streamableInit), yFrom_(streamableInit), yTo_(streamableInit) {}

DrawingDimensions::~DrawingDimensions() = default;

// All four values are checked before the first is assigned, so a refused call leaves the old range
// whole.
bool DrawingDimensions::SetRange(const Length &xFrom, const Length &xTo, const Length &yFrom, const Length &yTo) {
  for (const Length *l : {&xFrom, &xTo, &yFrom, &yTo})
    if (!std::isfinite(l->Value())) return false;
  xFrom_ = xFrom;
  xTo_ = xTo;
  yFrom_ = yFrom;
  yTo_ = yTo;
  return true;
}

bool DrawingDimensions::SetScale(int scale) {
  if (scale < 1) return false;
  scale_ = scale;
  return true;
}

// Lengths are compared exactly, without a tolerance: 50.0 and 50.001 differ.
bool DrawingDimensions::operator==(const DrawingDimensions &o) const {
  return xFrom_.Value() == o.xFrom_.Value() && xTo_.Value() == o.xTo_.Value() && yFrom_.Value() == o.yFrom_.Value() &&
         yTo_.Value() == o.yTo_.Value() && scale_ == o.scale_ && reverse_ == o.reverse_ &&
         sameAsBoard_ == o.sameAsBoard_;
}

void DrawingDimensions::Streamer::Write(opstream &out) const {
  const DrawingDimensions *d = Get();
  // Both "from" values precede both "to" values, unlike the argument order of SetRange; Read takes
  // them in this same order.
  Length::writeRef(out, d->xFrom_);
  Length::writeRef(out, d->yFrom_);
  Length::writeRef(out, d->xTo_);
  Length::writeRef(out, d->yTo_);
  out.writeWord32(static_cast<uint32>(d->scale_));
  out.writeWord32(d->reverse_ ? 1u : 0u);
  out.writeWord32(d->sameAsBoard_ ? 1u : 0u);
}

void *DrawingDimensions::Streamer::Read(ipstream &in, uint32 version) const {
  DrawingDimensions *d = Get();
  if (version > 2) in.Fail("drawing range: unknown version " + std::to_string(version));
  Length xFrom, yFrom, xTo, yTo;
  // Version 2 stores lengths as floating-point records; lower versions store plain words. The
  // scale and flags that follow are common to both.
  if (version >= 2) {
    xFrom = ReadFiniteLength(in, "horizontal from");
    yFrom = ReadFiniteLength(in, "vertical from");
    xTo = ReadFiniteLength(in, "horizontal to");
    yTo = ReadFiniteLength(in, "vertical to");
  } else {
    // Whole metres as signed words.
    xFrom = Length(static_cast<double>(static_cast<int32>(in.readWord32())));
    // The cast to int32 comes first to keep the sign: the word 4294967246 becomes -50, where a
    // direct conversion to double would give a huge positive length.
    yFrom = Length(static_cast<double>(static_cast<int32>(in.readWord32())));
    xTo = Length(static_cast<double>(static_cast<int32>(in.readWord32())));
    yTo = Length(static_cast<double>(static_cast<int32>(in.readWord32())));
  }
  const std::size_t at = in.Position();
  const auto scale = static_cast<int32>(in.readWord32());
  // The word is read as signed, so one above 2147483647 turns negative and is refused here along
  // with 0.
  if (scale < 1) in.FailAt(at, "drawing range: scale 1:" + std::to_string(scale) + " is below 1:1");
  const bool reverse = in.readWord32() != 0;
  const bool same = in.readWord32() != 0;
  // The object changes only once the whole record has read.
  d->xFrom_ = xFrom;
  d->yFrom_ = yFrom;
  d->xTo_ = xTo;
  d->yTo_ = yTo;
  d->scale_ = scale;
  d->reverse_ = reverse;
  d->sameAsBoard_ = same;
  return d;
}

ipstream &DrawingDimensions::readRef(ipstream &in, DrawingDimensions &d) {
  // The base pointer refers to the caller's object, so the record is read into d itself.
  TStreamableBase *b = &d;
  in.readObject(b);
  return in;
}

opstream &DrawingDimensions::writeRef(opstream &out, const DrawingDimensions &d) {
  out.writeObject(&d);
  return out;
}

ipstream &DrawingDimensions::readPtr(ipstream &in, DrawingDimensions *&d) {
  // The pointer is overwritten without deleting what it pointed to before; that object remains the
  // caller's concern.
  d = ReadPointerOrNull<DrawingDimensions>(in);
  return in;
}

opstream &DrawingDimensions::writePtr(opstream &out, const DrawingDimensions *d) {
  out.writeObjectPointer(d);
  return out;
}
