/*
 * Keeps a borehole's soil column as a list of layer pointers, ordered from the top down, and works
 * out depths by summing thicknesses on demand. Insertions by position, at the end or at a depth
 * all end in Insert, which keeps nulls and repeats out, while the searches run a functor over the
 * list from the top. Since layers are shared and not owned, copying a borehole copies pointers,
 * and the stream code alone deletes layers: those that a failed or discarded record brought in.
 * Two hooks registered at start-up tell the stream which layers and soils those are.
 */
#include "borehole.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

#include "boreholedll.h"
#include "boreholeui.h"
#include "dc.h"
#include "exceptions.h"
#include "gdi.h"
#include "layer.h"
#include "layerdll.h"
#include "qvndib.h"
#include "qvndll.h"
#include "soil.h"
#include "soilprint.h"
#include "streambuild.h"
#include "streamdiscard.h"
#include "uihandle.h"

namespace {
// Makes a new bitmap at every call and keeps no copy, so the result belongs to whoever asked for
// it.
TBitmap *BoreholePicture(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*BoreholeDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
// The name here is the one StreamableName() returns; the two have to stay equal for a written
// borehole to find its builder again.
const TStreamableClass boreholeRegistration("Borehole", &BuildStreamer<Borehole>);

// A borehole that the stream discards takes the layers its record brought
// new with it (and the soils those brought): they have no other owner. A
// layer it holds from an earlier record stays with that record's owner.
void DiscardBoreholeParts(TStreamableBase *discarded, const std::vector<TStreamableBase *> &readWithin) {
  auto *borehole = dynamic_cast<Borehole *>(discarded);
  if (!borehole) return;
  auto within = [&](const void *o) {
    return std::find(readWithin.begin(), readWithin.end(), o) != readWithin.end();
  };
  std::vector<Layer *> brought;
  for (Layer *l : borehole->Layers())
    if (within(l)) brought.push_back(l);
  // The borehole lets go of its layers before they are deleted, so it never holds a pointer to a
  // deleted one.
  borehole->Clear();
  for (Layer *l : brought) {
    if (l->SoilReadNew() && l->GetSoil() && within(l->GetSoil())) {
      // Another layer of the record may refer to the same soil.
      const Soil *soil = l->GetSoil();
      // This loop passes over l as well, so its own pointer is cleared along with the others, and
      // a later layer with the same soil fails the GetSoil() test above. The local variable soil
      // keeps the address for the delete.
      for (Layer *other : brought)
        if (other->GetSoil() == soil) other->ClearSoil();
      delete soil;
    }
  }
  // Layers go in a loop of their own, because the one above still looks at all of them while it
  // clears soils.
  for (Layer *l : brought) delete l;
}
// The comma expression makes the call while the module's statics are initialised; the bool exists
// just to give that call a place to run.
const bool boreholePartsRegistration = (AddDiscardParts(&DiscardBoreholeParts), true);

// A borehole that its reader keeps leaves the same layers and soils to the
// reader's owner.
void BoreholeUnownedParts(TStreamableBase *read, const std::vector<TStreamableBase *> &readWithin,
                          std::vector<TStreamableBase *> &brought) {
  // Uses the same tests as DiscardBoreholeParts but deletes nothing: the pointers are appended to
  // brought. The two functions must agree on what counts as brought by the record, so change them
  // together.
  auto *borehole = dynamic_cast<Borehole *>(read);
  if (!borehole) return;
  auto within = [&](const void *o) {
    return std::find(readWithin.begin(), readWithin.end(), o) != readWithin.end();
  };
  for (Layer *l : borehole->Layers()) {
    if (!within(l)) continue;
    brought.push_back(l);
    if (l->SoilReadNew() && l->GetSoil() && within(l->GetSoil())) brought.push_back(const_cast<Soil *>(l->GetSoil()));
  }
}
const bool boreholeUnownedRegistration = (AddUnownedParts(&BoreholeUnownedParts), true);
}  // namespace

// ---- functors

bool Borehole::LayerIsAtDepth::operator()(const Layer *layer) {
  // The sum lives in the functor, so one instance serves a single pass from the top. With layers
  // of 2 m and 3 m and a depth of 2.5 m, the first call reaches 2 and gives false, the second
  // reaches 5 and gives true. For a depth of 2 m the first call already gives true.
  bottom_ += layer->Thickness();
  return !(bottom_.Value() < depth_.Value() - boundaryTolerance);
}

bool Borehole::LayerNameIs::operator()(const Layer *layer) { return layer->Name() == name_; }

// ---- construction

Borehole::Borehole(const std::string &name) : EngineeringObject(name) {}
// The list stays empty until the streamer fills it.
Borehole::Borehole(StreamableInit i) : EngineeringObject(i) {}
Borehole::Borehole(const Borehole &other) : EngineeringObject(other) { Init(other); }

Borehole &Borehole::operator=(const Borehole &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Init(other);
  }
  return *this;
}

// Frees the list's nodes but not the layers they point to.
Borehole::~Borehole() = default;

// Copies pointers, so a clone shares its layers with the original: a change to a layer shows in
// both, while inserting, removing or reordering affects one list alone.
void Borehole::Init(const Borehole &other) { layers_ = other.layers_; }

// The cast throws before the assignment begins, which is why a wrong class leaves this borehole
// untouched.
void Borehole::Copy(const EngineeringObject &other) { *this = dynamic_cast<const Borehole &>(other); }

std::string Borehole::Type() const { return BoreholeString(BoreholeStrings::FamilyName); }

TBitmap *Borehole::CreateBitmap(bool large) const {
  if (!large) return BoreholePicture(402);
  return BoreholePicture(ScreenCaps().Supports256Colours() ? 404 : 403);
}

TBitmap *Borehole::CreateBitmapStrip() { return BoreholePicture(400); }

BoreholeFactory::BoreholeFactory() : Factory(BoreholeString(BoreholeStrings::FamilyPlural)) {}
TBitmap *BoreholeFactory::CreateBitmap() const { return BoreholePicture(401); }

ResourceCursor Borehole::GetDropCursor() const { return {BoreholeDLL::Instance(), 1}; }
ResourceCursor Borehole::GetCopyCursor() const { return {BoreholeDLL::Instance(), 3}; }

EngineeringObject::Sheet *Borehole::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                            bool si, TWindow *parent) {
  return new UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// ---- the list

bool Borehole::Insert(Iterator &position, Layer *layer) {
  // Null has to be tested first, since Contains takes a reference.
  if (!layer || Contains(*layer)) return false;
  layers_.insert(position, layer);
  return true;
}

bool Borehole::AddLayer(Layer *layer) {
  // Insert takes its position by non-const reference, so end() needs a named variable.
  Iterator end = layers_.end();
  return Insert(end, layer);
}

bool Borehole::InsertAtDepth(Layer *layer, const Length &depth) {
  Iterator position = layers_.begin();
  if (depth.Value() > 0) {
    Layer *found = FindLayerAtDepth(depth);
    // Insertion goes before position, hence the step past the found layer. In a column of 2 m and
    // 3 m, a depth of 2 m finds the first layer and the new one goes between the two; a depth of 9
    // m finds none and the new one goes to the bottom.
    position = found ? std::next(std::find(layers_.begin(), layers_.end(), found)) : layers_.end();
  }
  return Insert(position, layer);
}

bool Borehole::MoveUp(Layer *layer) {
  auto it = std::find(layers_.begin(), layers_.end(), layer);
  if (it == layers_.end() || it == layers_.begin()) return false;
  // Swaps the two pointers and leaves the list nodes in place, so an iterator into the list
  // afterwards refers to the other layer.
  std::iter_swap(it, std::prev(it));
  return true;
}

bool Borehole::MoveDown(Layer *layer) {
  auto it = std::find(layers_.begin(), layers_.end(), layer);
  if (it == layers_.end() || std::next(it) == layers_.end()) return false;
  std::iter_swap(it, std::next(it));
  return true;
}

bool Borehole::Remove(const EngineeringObject &other) {
  if (auto *layer = dynamic_cast<const Layer *>(&other)) {
    const std::size_t before = layers_.size();
    layers_.remove(const_cast<Layer *>(layer));
    return layers_.size() != before;
  }
  if (dynamic_cast<const Soil *>(&other)) {
    bool any = false;
    // The call stands before || any so that it runs for every layer; the other way round, the
    // first success would stop the soil from being cleared in the rest.
    for (Layer *l : layers_) any = l->Remove(other) || any;
    return any;
  }
  return false;
}

void Borehole::TransformLayers(UnaryFunctor<Layer *, Layer *> &f) {
  // Replaces the pointers in place, so order and count remain. Insert's checks don't run here: f
  // has to return non-null layers, no two alike.
  for (Layer *&l : layers_) l = f(l);
}

// ---- queries

bool Borehole::Contains(const Layer &layer) const {
  return std::find(layers_.begin(), layers_.end(), &layer) != layers_.end();
}

bool Borehole::Contains(const Soil &soil) const {
  return std::any_of(layers_.begin(), layers_.end(), [&](const Layer *l) { return l->Contains(soil); });
}

bool Borehole::Contains(const EngineeringObject &other) const {
  if (auto *layer = dynamic_cast<const Layer *>(&other)) return Contains(*layer);
  if (auto *soil = dynamic_cast<const Soil *>(&other)) return Contains(*soil);
  return false;
}

void Borehole::ForEachLayer(UnaryFunctor<const Layer *, void> &f) const {
  for (const Layer *l : layers_) f(l);
}

Layer *Borehole::FindLayerIf(UnaryFunctor<const Layer *, bool> &f) const {
  // Tests from the top and stops at the first match. LayerIsAtDepth depends on this order for its
  // running sum.
  for (Layer *l : layers_)
    if (f(l)) return l;
  return nullptr;
}

Layer *Borehole::FindLayerNamed(const std::string &name) const {
  LayerNameIs test(name);
  return FindLayerIf(test);
}

Layer *Borehole::FindLayerAtDepth(const Length &depth) const {
  LayerIsAtDepth test(depth);
  return FindLayerIf(test);
}

Borehole::Length Borehole::DepthToBottom() const {
  Length d(0.0);
  for (const Layer *l : layers_) d += l->Thickness();
  // The sum taken to the nearest nanometre (the boundary tolerance), so
  // that 0.7 m + 0.1 m is the 0.8 m it is compared with.
  const double nanometresPerMetre = 1e9;
  return Length(std::round(d.Value() * nanometresPerMetre) / nanometresPerMetre);
}

Borehole::Length Borehole::DepthOfLayer(const Layer &layer) const {
  Length d(0.0);
  for (const Layer *l : layers_) {
    // Compares addresses, not names. The sum is returned unrounded, unlike that of DepthToBottom.
    if (l == &layer) return d;
    d += l->Thickness();
  }
  return Length(HUGE_VAL);
}

Borehole::Length Borehole::DepthToRigidLayer(const Length &depth) const {
  Length top(0.0);
  // Boundaries within the tolerance of the depth lie at it.
  for (const Layer *l : layers_) {
    // Take 4 m of soft soil over 2 m of rigid. A depth of 1 m returns 4 here, at the rigid layer's
    // top. A depth of 5 m fails this test, but the layer's bottom at 6 lies deeper, so the test
    // below returns 5. A depth of 6 m fails both and ends at HUGE_VAL.
    if (l->IsRigid() && !(top.Value() < depth.Value() - boundaryTolerance)) return top;
    top += l->Thickness();
    if (l->IsRigid() && top.Value() > depth.Value() + boundaryTolerance) return depth;
  }
  return Length(HUGE_VAL);
}

Borehole::Pressure Borehole::AverageUndrainedStrengthBetween(const Length &top, const Length &bottom) const {
  // Refusing equal depths also keeps the division by bottom - top away from zero.
  if (!(top < bottom)) throw InvalidInput("Borehole::AverageUndrainedStrength", bottom.Value());
  double integral = 0;  // N/m
  Length layerTop(0.0);
  for (const Layer *l : layers_) {
    const Length layerBottom = layerTop + l->Thickness();
    // Clips the layer to the interval; a layer wholly outside gets lower <= upper and is skipped.
    // With layers ending at 2 m and 5 m, of constant strength 20 and 50, the interval from 1 m to
    // 4 m gives 20 * 1 + 50 * 2 = 120, and 120 / 3 = 40.
    const Length upper = std::max(layerTop, top);
    const Length lower = std::min(layerBottom, bottom);
    if (lower > upper)
      integral += (l->StrengthAt(upper).Value() + l->StrengthAt(lower).Value()) / 2 * (lower - upper).Value();
    layerTop = layerBottom;
  }
  // Divides by the whole interval, so a stretch below the column adds nothing to the sum but still
  // counts in the length.
  if (integral > 0) return Pressure(integral / (bottom - top).Value());
  throw Exception(LayerString(LayerStrings::NoUndrainedMsg) + Exception::ToText(top.Value()) + "-" +
                  Exception::ToText(bottom.Value()) + "m");
}

bool Borehole::IsValid() const { return EngineeringObject::IsValid() && !layers_.empty(); }

bool Borehole::IsAt(const Length &, const Length &y) const {
  // The top edge belongs to the column and the bottom edge does not: at 5 m deep, y = 0 and y =
  // -4.9 hit, y = -5 misses. An empty borehole is never hit.
  return -DepthToBottom().Value() < y.Value() && y.Value() <= 0;
}

void Borehole::AddCalculationNodes(std::list<Length> &depths) const {
  EngineeringObject::AddCalculationNodes(depths);
  Length d(0.0);
  for (const Layer *l : layers_) {
    // Pushed before the thickness is added, so layers of 2 m and 3 m give 0 and 2.
    depths.push_back(d);
    d += l->Thickness();
  }
}

// ---- printing

void Borehole::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  os << QVNDLL::Instance()->LoadString(101) << " = " << QuantityText(DepthToBottom(), params.si) << '\n';
  os << LayerString(LayerStrings::FamilyName) << "s:" << '\n';
  for (const Layer *l : layers_) os << '+' << l->Name() << '\n';
}

// ---- drawing

void Borehole::DrawSymbol(TDC &dc, const TRect &, const Length &) const {
  dc.Rectangle(0, 0, dc.GetWindowExt().cx, -Layer::Units(DepthToBottom()));
}

void Borehole::DrawHandles(TDC &dc, const TRect &r, const Length &) const {
  const TRect frame(r.left, 0, r.right, -Layer::Units(DepthToBottom()));
  // The soil column's own look: a dashed frame with eight grab squares of
  // one unit, whatever the core's handle style for other objects.
  TUIHandle(frame, TUIHandle::DashFramed | TUIHandle::Grapples, 1).Paint(dc);
}

Borehole::Painter::Painter(TDC &dc, const TRect &rect, const std::list<EngineeringObject *> &selection,
                           const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, selection, focus) {}

namespace {
// Hands each layer of a borehole to a layer painter.
class PaintLayer : public UnaryFunctor<const Layer *, void> {
 public:
  explicit PaintLayer(Layer::Painter &painter) : painter_(painter) {}
  void operator()(const Layer *layer) override { painter_(layer); }

 private:
  // Held by reference, so the painter must outlive this functor. No depth is handed over with a
  // layer, so one painter, begun at 0, has to see the whole column in order.
  Layer::Painter &painter_;
};
}  // namespace

void Borehole::Painter::operator()(const EngineeringObject *obj) {
  const Borehole *borehole = dynamic_cast<const Borehole *>(obj);
  if (!borehole) return;
  {
    Layer::Painter layers(dc_, rect_, Length(0.0), selection_, focus_);
    PaintLayer each(layers);
    borehole->ForEachLayer(each);
  }
  // Drawn after the layers so that the handles lie on top of them.
  if (IsFocus(borehole)) borehole->DrawHandles(dc_, rect_, Length(0.0));
}

// ---- streams

void Borehole::Streamer::Write(opstream &os) const {
  WriteBaseObject<EngineeringObject>(borehole_, os);
  // Read takes the base part, count and pointers in this same order; a change here needs one there
  // and a new class version.
  os.writeWord32(static_cast<uint32>(borehole_->layers_.size()));
  for (const Layer *l : borehole_->layers_) Layer::writePtr(os, l);
}

void *Borehole::Streamer::Read(ipstream &is, uint32 version) const {
  Borehole *b = borehole_;
  if (version != 1) is.Fail("Borehole: unknown class version " + std::to_string(version));
  ReadBaseObject<EngineeringObject>(b, is);
  const uint32 count = is.readWord32();
  // Each layer takes at least one byte of the record.
  if (count > is.Remaining())
    is.Fail("Borehole: " + std::to_string(count) + " layers claimed, only " + std::to_string(is.Remaining()) +
            " bytes remain");
  // Collected aside so that a refused record leaves the borehole's own list as it was; the base
  // part has been read into it by then.
  std::list<Layer *> layers;
  std::vector<Layer *> made;  // the layers this record brought new
  try {
    for (uint32 i = 0; i < count; ++i) {
      bool isNew = false;
      Layer *l = ReadFieldPointer<Layer>(is, "Borehole", "layer", "Layer", &isNew);
      // Noted before the checks below, so that a new layer they refuse is deleted too. Layers from
      // earlier records stay out of made and survive the clean-up.
      if (isNew) made.push_back(l);
      if (!l) is.Fail("Borehole: layer " + std::to_string(i + 1) + " is null");
      if (std::find(layers.begin(), layers.end(), l) != layers.end())
        is.Fail("Borehole: layer '" + l->Name() + "' is held twice");
      layers.push_back(l);
    }
    // Checked inside the try block, so left-over bytes also lead to the clean-up.
    if (is.Remaining() != 0) is.Fail("Borehole: " + std::to_string(is.Remaining()) + " bytes follow the record");
  } catch (...) {
    for (Layer *l : made) {
      if (l->SoilReadNew()) delete l->GetSoil();
      delete l;
    }
    throw;
  }
  // Reached once the whole record has passed. Layers held before are dropped from the list, not
  // deleted.
  b->layers_ = std::move(layers);
  return b;
}

ipstream &Borehole::readPtr(ipstream &is, Borehole *&borehole) {
  borehole = ReadFieldPointer<Borehole>(is, "Borehole", "pointer", "Borehole");
  return is;
}

ipstream &Borehole::readRef(ipstream &is, Borehole &borehole) {
  TStreamableBase *p = &borehole;
  is.readObject(p);
  return is;
}

opstream &Borehole::writePtr(opstream &os, const Borehole *borehole) {
  os.writeObjectPointer(borehole);
  return os;
}

opstream &Borehole::writeRef(opstream &os, const Borehole &borehole) {
  os.writeObject(&borehole);
  return os;
}
