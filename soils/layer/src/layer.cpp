/*
 * Implements a soil layer: its checked values, its answers to the analysis, its drawing, printing,
 * registry defaults and stream record. The setters test a value before storing it, and the stream
 * reader applies the same range tests to thickness, dip and OCR. Two kinds of ownership run
 * through the code: coefficient methods belong to one layer and are cloned on copying, while the
 * soil is a shared pointer that the destructor leaves alone. A soil that arrives new with a stream
 * record is flagged, and two hooks registered with the stream code use the flag to settle who
 * deletes it.
 */
#include "layer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>

#include "atrestcoeffs.h"
#include "dc.h"
#include "drawunits.h"
#include "epcoeffsdll.h"
#include "exceptions.h"
#include "gdi.h"
#include "layerdll.h"
#include "layerui.h"
#include "limitingcoeffs.h"
#include "qvndib.h"
#include "regvalue.h"
#include "soil.h"
#include "soildll.h"
#include "soilprint.h"
#include "streambuild.h"
#include "streamdiscard.h"
#include "uihandle.h"

const Layer::Length Layer::def_thickness(3.0);
const Angle Layer::def_dip(0.0);
// The limit holds in both directions: -10 and 10 degrees are accepted, 10.5 is refused.
const Angle Layer::max_dip(10.0);
const Layer::Ratio Layer::def_OCR(1.0);
const Layer::Ratio Layer::min_OCR(1.0);
const int Layer::def_crack = Layer::Flooded;
const bool Layer::def_is_rigid = false;

namespace {
// The friction of a layer without soil.
const Angle zeroAngle(0.0);

// The caller owns the new bitmap; id 300 loads "bitmaps/300.png" from layerlib's resources.
TBitmap *LayerPicture(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*LayerDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
}  // namespace

Layer::Layer(const std::string &name, const Length &thickness, const Angle &dip, const Ratio &OCR, const Soil *soil)
    : EngineeringObject(name), thickness_(thickness), soil_(soil), dip_(dip), ocr_(OCR) {
  // Virtual calls made here stop at Layer, because the derived part does not exist yet. An
  // UndrainedLayer's own IsValidSoil could not take part even if it were asked.
  if (!IsValid()) throw InvalidObject("C'tor", "Layer");
}

// Gives thickness, dip and OCR no values of its own; Streamer::Read fills them in and checks them.
Layer::Layer(StreamableInit i) : EngineeringObject(i) {}

// The method pointers start out null through their member initialisers, so the setters called by
// Init have nothing to delete here.
Layer::Layer(const Layer &other) : EngineeringObject(other) { Init(other); }

Layer &Layer::operator=(const Layer &other) {
  if (this != &other) {
    EngineeringObject::operator=(other);
    Init(other);
  }
  return *this;
}

Layer::~Layer() {
  delete limiting_;
  delete atRest_;
}

void Layer::Init(const Layer &o) {
  // Clones first, so that a failing clone leaves this layer as it was.
  std::unique_ptr<LimitingCoeffs> limiting(o.limiting_ ? o.limiting_->Clone() : nullptr);
  std::unique_ptr<AtRestCoeffs> atRest(o.atRest_ ? o.atRest_->Clone() : nullptr);
  thickness_ = o.thickness_;
  soil_ = o.soil_;
  dip_ = o.dip_;
  ocr_ = o.ocr_;
  crack_ = o.crack_;
  rigid_ = o.rigid_;
  // The copy merely shares the soil. If it kept the flag, two layers would claim the same new soil
  // and the discard hook could delete it twice.
  soilReadNew_ = false;
  // The setters take the clones over and delete the methods held until now.
  SetLimitingCoeffs(limiting.release());
  SetAtRestCoeffs(atRest.release());
}

std::string Layer::DefaultName() const { return LayerString(LayerStrings::FamilyName); }

TBitmap *Layer::CreateBitmapStrip() { return LayerPicture(300); }

ResourceCursor Layer::GetDropCursor() const { return {LayerDLL::Instance(), 1}; }
ResourceCursor Layer::GetCopyCursor() const { return {LayerDLL::Instance(), 3}; }

EngineeringObject::Sheet *Layer::CreateUI(const Length &datum, const std::list<EngineeringObject *> &objects,
                                         bool si, TWindow *parent) {
  return new UI(*this, EngineeringObject::UI::Params{datum, objects, si}, parent);
}

// x is ignored and just the lower edge is tested: in a layer 3 m thick y = -2.9 m is a hit, y = -3
// m is not.
bool Layer::IsAt(const Length &, const Length &y) const { return -y.Value() < thickness_.Value(); }

// Compares addresses, so an equal soil held in another object does not count. A layer without a
// soil contains nothing, since the address of a reference is not null.
bool Layer::Contains(const EngineeringObject &other) const {
  return dynamic_cast<const Soil *>(&other) != nullptr && &other == soil_;
}

bool Layer::Remove(const EngineeringObject &other) {
  if (!Contains(other)) return false;
  // Drops the pointer without deleting the soil, which the layer does not own.
  ClearSoil();
  return true;
}

// The soil takes no part: a layer whose soil was removed is still valid, and the queries answer
// zero for it.
bool Layer::IsValid() const {
  return EngineeringObject::IsValid() && IsValidThickness(thickness_) && IsValidDip(dip_) && IsValidOCR(ocr_);
}

// ---- setters

void Layer::Thickness(const Length &t) {
  if (!IsValidThickness(t)) throw InvalidInput("Layer::Thickness", t.Value());
  thickness_ = t;
}

void Layer::Dip(const Angle &dip) {
  if (!IsValidDip(dip)) throw InvalidInput("Layer::Dip", dip.Degrees());
  dip_ = dip;
}

void Layer::OCR(const Ratio &ocr) {
  if (!IsValidOCR(ocr)) throw InvalidInput("Layer::OCR", ocr.Value());
  ocr_ = ocr;
}

void Layer::ThrowInvalidSoil() const { throw Exception(LayerString(LayerStrings::InvalidSoilMsg) + Name()); }

void Layer::SetSoil(const Soil *soil) {
  // The test is virtual: a granular soil passes for a DrainedLayer and throws for an
  // UndrainedLayer. Null fails for both, so taking the soil away needs ClearSoil.
  if (!IsValidSoil(soil)) ThrowInvalidSoil();
  soil_ = soil;
}

void Layer::SetLimitingCoeffs(LimitingCoeffs *coeffs) {
  // Handing back the method already held must do nothing; otherwise it would be deleted and its
  // dead address stored again.
  if (coeffs == limiting_) return;
  delete limiting_;
  limiting_ = coeffs;
}

void Layer::SetAtRestCoeffs(AtRestCoeffs *coeffs) {
  if (coeffs == atRest_) return;
  delete atRest_;
  atRest_ = coeffs;
}

void Layer::SetCrack(CrackState crack) {
  // An enum variable can carry a number outside its enumerators after a cast, for example
  // static_cast<CrackState>(4), hence the test.
  if (!IsValidCrack(crack)) throw InvalidInput("Layer::SetCrack", static_cast<int>(crack));
  crack_ = crack;
}

// ---- queries

Layer::Weight_t Layer::DryWeight() const { return soil_ ? soil_->DryWeight() : Weight_t(0.0); }
Layer::Weight_t Layer::WetWeight() const { return soil_ ? soil_->WetWeight() : Weight_t(0.0); }
// Returns a reference, so the zero angle has to be an object that outlives the call; a temporary
// would leave the caller with a dangling reference.
const Angle &Layer::Friction() const { return soil_ ? soil_->Friction() : zeroAngle; }

Layer::Pressure Layer::Cohesion() const {
  return soil_ && soil_->HasCohesion() ? soil_->Cohesion() : Pressure(0.0);
}

Layer::Pressure Layer::StrengthAt(const Length &depth) const {
  // The cast of a null soil gives null as well, so a layer without a soil needs no test of its
  // own.
  if (auto *c = dynamic_cast<const CohesiveSoil *>(soil_)) return c->StrengthAt(depth);
  return Pressure(0.0);
}

Layer::Ratio Layer::PoissonsRatio() const {
  if (!soil_) throw Exception(Name() + LayerString(LayerStrings::NoSoilMsg));
  return soil_->PoissonsRatio();
}

// ---- drawing

int Layer::Units(const Length &l) {
  // Metres x 100 truncated toward zero; the product is first rounded to
  // a millionth of a unit, so that 0.29 m is 29 units and not 28. A
  // thickness or depth past the drawing's range saturates at its limit.
  return DrawingUnits::ToInt(std::trunc(std::nearbyint(l.Value() * 100 * 1e6) / 1e6));
}

void Layer::DrawSymbol(TDC &dc, const TRect &r, const Length &depth) const {
  // A layer 3 m thick at a depth of 2 m has top = -200 and height = 300, so the rectangle runs
  // from y = -200 down to -500.
  const int top = -Units(depth);
  const int height = Units(thickness_);
  dc.Rectangle(r.left, top, r.right, top - height);
  // The triangle's legs are half the column's width. With r from 0 to 100 and top = -200, its
  // corners are (0, -250), (0, -200) and (50, -200).
  const int half = (r.right - r.left) / 2;
  // Created before SaveDC and destroyed at the end of the function, so RestoreDC has already
  // deselected the brush when it is deleted.
  std::unique_ptr<TBrush> brush(CreateDrainBrush());
  const int saved = dc.SaveDC();
  dc.SelectObject(*brush);
  dc.SelectStockObject(BLACK_PEN);
  const TPoint triangle[3] = {TPoint(r.left, top - half), TPoint(r.left, top), TPoint(r.left + half, top)};
  dc.Polygon(triangle, 3);
  dc.RestoreDC(saved);
}

void Layer::DrawHandles(TDC &dc, const TRect &r, const Length &) const {
  // The soil column's own look: a dashed frame with eight grab squares of
  // one unit, whatever the core's handle style for other objects.
  TUIHandle(r, TUIHandle::DashFramed | TUIHandle::Grapples, 1).Paint(dc);
}

// The depth argument is not used; the column starts at 0. The painter carries the depth from call
// to call, so the layers must be passed from top to bottom.
Layer::Painter::Painter(TDC &dc, const TRect &rect, const Length &, const std::list<EngineeringObject *> &selection,
                        const EngineeringObject *focus)
    : EngineeringObject::Painter(dc, rect, selection, focus), depth_(0.0) {}

void Layer::Painter::operator()(const EngineeringObject *obj) {
  const Layer *layer = dynamic_cast<const Layer *>(obj);
  // Other objects are skipped and leave the depth unchanged.
  if (!layer) return;
  const int saved = dc_.SaveDC();
  // Without a soil no brush is selected, and the rectangle is filled with the brush the device
  // context already has.
  std::unique_ptr<TBrush> brush(layer->GetSoil() ? layer->GetSoil()->CreateBrush() : nullptr);
  if (brush) dc_.SelectObject(*brush);
  layer->DrawSymbol(dc_, rect_, depth_);
  const int top = -Units(depth_);
  const TRect box(rect_.left, top, rect_.right, top - Units(layer->Thickness()));
  if (IsFocus(layer)) {
    const int half = (rect_.right - rect_.left) / 2;
    layer->DrawHandles(dc_, TRect(rect_.left, top, rect_.left + half, top - half), depth_);
  } else if (layer->GetSoil() && IsFocus(layer->GetSoil())) {
    layer->DrawHandles(dc_, box, depth_);
  }
  // The depth adds up in metres and is converted afresh for each layer, so truncation does not
  // build up. After three layers of 0.335 m the next one starts at 100 units, where adding 33
  // three times would give 99.
  depth_ += layer->Thickness();
  dc_.RestoreDC(saved);
}

// ---- printing

namespace {
std::string CrackText(int crack) {
  switch (crack) {
    case Layer::None: return LayerString(LayerStrings::CrackNone);
    case Layer::Dry: return LayerString(LayerStrings::CrackDry);
    case Layer::Wet: return LayerString(LayerStrings::CrackWet);
    // The flooded text also serves for a number outside the enumeration, matching how such a state
    // is read from a stream or the registry.
    default: return LayerString(LayerStrings::CrackFlooded);
  }
}
}  // namespace

void Layer::PrintProperties(std::ostream &os, const OutputParams &params) const {
  EngineeringObject::PrintProperties(os, params);
  os << LayerString(LayerStrings::ThicknessLabel) << " = " << QuantityText(thickness_, params.si) << '\n';
  os << SoilString(SoilStrings::FamilyName) << " = "
     << (soil_ ? soil_->Name() : LayerString(LayerStrings::NotSet)) << '\n';
  os << LayerString(LayerStrings::DipLabel) << " = " << NumberText(dip_.Degrees()) << "\u00b0\n";
  os << CoeffString(CoeffStrings::OCRLabel) << " = " << NumberText(ocr_.Value()) << '\n';
  os << LayerString(rigid_ ? LayerStrings::IsRigid : LayerStrings::NotRigid) << '\n';
  os << LayerString(LayerStrings::TensionCrackLabel) << " = " << CrackText(crack_) << '\n';
  os << LayerString(LayerStrings::LimitingLabel) << " = ";
  // Null is a regular state here: the layer has no method of its own and the design standard's
  // applies.
  if (limiting_)
    limiting_->Print(os, params);
  else
    os << LayerString(LayerStrings::AsSpecified);
  os << '\n';
}

// ---- registry defaults

void Layer::LoadDefaults(const TRegKey &key) {
  // The numbers pass through the setters, so a stored thickness of 0 throws InvalidInput and the
  // entries after it are not loaded. The crack state is corrected before its setter sees it and
  // cannot fail that way.
  EngineeringObject::LoadDefaults(key);
  Thickness(RegQuantity<Length>(key, "Thickness", def_thickness).Get());
  Dip(Angle(RegValue<double>(key, "Dip", def_dip.Degrees()).Get()));
  OCR(RegQuantity<Ratio>(key, "OCR", def_OCR).Get());
  const int crack = RegValue<std::int32_t>(key, "TensionCrack", def_crack).Get();
  SetCrack(static_cast<CrackState>(IsValidCrack(crack) ? crack : Flooded));
  SetRigid(RegValue<bool>(key, "IsRigid", def_is_rigid).Get());
}

void Layer::SaveDefaults(const TRegKey &key) const {
  EngineeringObject::SaveDefaults(key);
  RegQuantity<Length>(key, "Thickness", thickness_).Set(thickness_);
  // Stored in degrees, the unit from which LoadDefaults builds the angle. The soil and the
  // coefficient methods get no entry here.
  RegValue<double>(key, "Dip", 0).Set(dip_.Degrees());
  RegQuantity<Ratio>(key, "OCR", ocr_).Set(ocr_);
  RegValue<std::int32_t>(key, "TensionCrack", 0).Set(crack_);
  RegValue<bool>(key, "IsRigid", false).Set(rigid_);
}

void Layer::SaveFactoryDefaults(const TRegKey &key) const {
  EngineeringObject::SaveFactoryDefaults(key);
  // Writes the class constants, whatever values this layer holds at the moment.
  RegQuantity<Length>(key, "Thickness", def_thickness).Set(def_thickness);
  RegValue<double>(key, "Dip", 0).Set(def_dip.Degrees());
  RegQuantity<Ratio>(key, "OCR", def_OCR).Set(def_OCR);
  RegValue<std::int32_t>(key, "TensionCrack", 0).Set(def_crack);
  RegValue<bool>(key, "IsRigid", false).Set(def_is_rigid);
}

// ---- streams

void Layer::Streamer::Write(opstream &os) const {
  const Layer *l = layer_;
  // Read takes the fields back in exactly this order, so a change to the order or form of a field
  // needs a higher ClassVersion and a branch in Read for the older records.
  WriteBaseObject<EngineeringObject>(l, os);
  Length::writeRef(os, l->thickness_);
  // Written as a pointer because several layers may share one soil; Read learns whether its record
  // brought the object or referred to an earlier one.
  Soil::writePtr(os, l->soil_);
  ::writeRef(os, l->dip_);
  Ratio::writeRef(os, l->ocr_);
  os.writeWord32(l->rigid_ ? 1 : 0);
  os.writeWord32(static_cast<uint32>(l->crack_));
  ::writePtr(os, l->limiting_);
  ::writePtr(os, l->atRest_);
}

void *Layer::Streamer::Read(ipstream &is, uint32 version) const {
  Layer *l = layer_;
  // Refused before a field is read, since a newer layout cannot be interpreted; versions 0 to 3 go
  // through the branches below.
  if (version > 3) is.Fail("Layer: unknown class version " + std::to_string(version));
  ReadBaseObject<EngineeringObject>(l, is);
  // Declared outside the try block so that the handler can delete it. It stays null when the soil
  // was already known to the stream, because that soil belongs to someone else.
  Soil *newSoil = nullptr;
  try {
    if (version >= 3)
      Length::readRef(is, l->thickness_);
    else
      l->thickness_ = Length(is.readDouble());
    bool isNew = false;
    Soil *soil = ReadFieldPointer<Soil>(is, "Layer", "soil", "Soil", &isNew);
    if (isNew) newSoil = soil;
    ::readRef(is, l->dip_);
    if (version >= 3)
      Ratio::readRef(is, l->ocr_);
    else
      l->ocr_ = Ratio(is.readDouble());
    const bool rigid = is.readWord32() != 0;
    const uint32 crack = is.readWord32();
    // The methods wait in local owners, so a failure further on deletes them and leaves the
    // layer's own pointers untouched.
    std::unique_ptr<LimitingCoeffs> limiting;
    std::unique_ptr<AtRestCoeffs> atRest;
    if (version >= 1) {
      bool made = false;
      LimitingCoeffs *lc = ReadFieldPointer<LimitingCoeffs>(is, "Layer", "limiting coefficients", "LimitingCoeffs", &made);
      // A method shared with another record is not this layer's to own.
      if (lc && !made) is.Fail("Layer: limiting coefficients: a method belongs to one layer");
      // Ownership is taken after the test above; the other order would delete a method that
      // another record's layer owns when Fail throws.
      limiting.reset(lc);
      AtRestCoeffs *ac = ReadFieldPointer<AtRestCoeffs>(is, "Layer", "at-rest coefficients", "AtRestCoeffs", &made);
      if (ac && !made) is.Fail("Layer: at-rest coefficients: a method belongs to one layer");
      atRest.reset(ac);
    }
    // The range tests below are not enough: an infinite thickness is greater than 0 and an
    // infinite OCR is not below 1, so both would pass them.
    if (!std::isfinite(l->thickness_.Value())) is.Fail("Layer: thickness is not a finite number");
    if (!std::isfinite(l->dip_.Radians())) is.Fail("Layer: dip is not a finite number");
    if (!std::isfinite(l->ocr_.Value())) is.Fail("Layer: OCR is not a finite number");
    // And what the setters refuse.
    if (!l->IsValidThickness(l->thickness_))
      is.Fail("Layer: thickness " + std::to_string(l->thickness_.Value()) + " m is not positive");
    if (!l->IsValidDip(l->dip_))
      is.Fail("Layer: dip " + std::to_string(l->dip_.Degrees()) + " degrees is beyond " +
              std::to_string(max_dip.Degrees()) + " degrees either way");
    if (!l->IsValidOCR(l->ocr_))
      is.Fail("Layer: OCR " + std::to_string(l->ocr_.Value()) + " is below " + std::to_string(min_OCR.Value()));
    // The record must end here: a fault found after this reader returns
    // would leave a new soil without an owner.
    if (is.Remaining() != 0) is.Fail("Layer: " + std::to_string(is.Remaining()) + " bytes follow the record");
    // The pointers are stored once the checks are done. Set earlier, soil_ would be left pointing
    // at a soil that the handler deletes on failure.
    l->soil_ = soil;
    l->soilReadNew_ = isNew;
    l->rigid_ = rigid;
    // A word of 4 is out of range, and so is 0xFFFFFFFF, which turns into -1 in the cast; both
    // become Flooded.
    l->crack_ = static_cast<CrackState>(IsValidCrack(static_cast<int>(crack)) ? static_cast<int>(crack) : Flooded);
    // For a version 0 record both owners are empty, so a method the layer held before is deleted
    // and the standard's applies.
    l->SetLimitingCoeffs(limiting.release());
    l->SetAtRestCoeffs(atRest.release());
  } catch (...) {
    delete newSoil;
    throw;
  }
  return l;
}

ipstream &Layer::readPtr(ipstream &is, Layer *&layer) {
  layer = ReadFieldPointer<Layer>(is, "Layer", "pointer", "Layer");
  return is;
}

ipstream &Layer::readRef(ipstream &is, Layer &layer) {
  // The layer already exists and is filled in place; readObject works on a pointer to the
  // streamable base.
  TStreamableBase *p = &layer;
  is.readObject(p);
  return is;
}

opstream &Layer::writePtr(opstream &os, const Layer *layer) {
  os.writeObjectPointer(layer);
  return os;
}

opstream &Layer::writeRef(opstream &os, const Layer &layer) {
  os.writeObject(&layer);
  return os;
}

// ---- the two kinds

namespace {
// The index is the kind's TypeIndex, 0 for drained and 1 for undrained. The undrained picture is
// thus 303 when small, and when large 315 on a screen with 256 colours or 313 otherwise.
TBitmap *KindPicture(int index, bool large) {
  if (!large) return LayerPicture(302 + index);
  return LayerPicture((ScreenCaps().Supports256Colours() ? 314 : 312) + index);
}
TBrush *DrainBrush(unsigned id) {
  return new TBrush(TBitmap::FromResource(*LayerDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
// The names must equal what StreamableName returns, as records are matched to classes by name.
// Both kinds share Layer::Streamer because neither adds fields.
const TStreamableClass drainedRegistration("DrainedLayer", &BuildStreamer<DrainedLayer, Layer::Streamer>);
const TStreamableClass undrainedRegistration("UndrainedLayer", &BuildStreamer<UndrainedLayer, Layer::Streamer>);

// A layer that the stream discards takes the soil its record brought new
// with it: that soil has no other owner.
void DiscardLayerParts(TStreamableBase *discarded, const std::vector<TStreamableBase *> &readWithin) {
  auto *layer = dynamic_cast<Layer *>(discarded);
  if (!layer || !layer->SoilReadNew() || !layer->GetSoil()) return;
  auto *soil = const_cast<Soil *>(layer->GetSoil());
  // The flag alone does not suffice: the soil must also be among the objects read within the
  // discarded one, or it is left alone.
  if (std::find(readWithin.begin(), readWithin.end(), soil) == readWithin.end()) return;
  // Cleared before the delete so that the layer does not hold a dangling pointer for the rest of
  // its life.
  layer->ClearSoil();
  delete soil;
}
// The comma expression makes the registration call run while this constant is initialised; the
// value itself carries no information.
const bool layerPartsRegistration = (AddDiscardParts(&DiscardLayerParts), true);

// A layer that its reader keeps leaves that soil to the reader's owner.
void LayerUnownedParts(TStreamableBase *read, const std::vector<TStreamableBase *> &readWithin,
                       std::vector<TStreamableBase *> &brought) {
  // Applies the same conditions as DiscardLayerParts, but reports the soil instead of deleting it,
  // and the layer keeps its pointer.
  auto *layer = dynamic_cast<Layer *>(read);
  if (!layer || !layer->SoilReadNew() || !layer->GetSoil()) return;
  auto *soil = const_cast<Soil *>(layer->GetSoil());
  if (std::find(readWithin.begin(), readWithin.end(), soil) != readWithin.end()) brought.push_back(soil);
}
const bool layerUnownedRegistration = (AddUnownedParts(&LayerUnownedParts), true);
}  // namespace

std::string DrainedLayer::Type() const { return LayerString(LayerStrings::DrainedName); }
TBitmap *DrainedLayer::CreateBitmap(bool large) const { return KindPicture(0, large); }
TBrush *DrainedLayer::CreateDrainBrush() const { return DrainBrush(304); }
ipstream &DrainedLayer::readPtr(ipstream &is, DrainedLayer *&layer) {
  layer = ReadFieldPointer<DrainedLayer>(is, "DrainedLayer", "pointer", "DrainedLayer");
  return is;
}

std::string UndrainedLayer::Type() const { return LayerString(LayerStrings::UndrainedName); }
TBitmap *UndrainedLayer::CreateBitmap(bool large) const { return KindPicture(1, large); }
TBrush *UndrainedLayer::CreateDrainBrush() const { return DrainBrush(305); }
// A null soil casts to null and is refused by the same test.
bool UndrainedLayer::IsValidSoil(const Soil *soil) const { return dynamic_cast<const CohesiveSoil *>(soil) != nullptr; }
UndrainedLayer::Ratio UndrainedLayer::PoissonsRatio() const {
  if (!GetSoil()) throw Exception(Name() + LayerString(LayerStrings::NoSoilMsg));
  // The ratio of a material that keeps its volume under load, as saturated soil does when
  // undrained; the soil's own value is not consulted.
  return Ratio(0.5);
}
ipstream &UndrainedLayer::readPtr(ipstream &is, UndrainedLayer *&layer) {
  // Asks for the derived class, so a DrainedLayer in the stream is an error here, whereas
  // Layer::readPtr accepts both kinds.
  layer = ReadFieldPointer<UndrainedLayer>(is, "UndrainedLayer", "pointer", "UndrainedLayer");
  return is;
}

LayerFactory::LayerFactory() : Factory(LayerString(LayerStrings::FamilyPlural)) {}
TBitmap *LayerFactory::CreateBitmap() const { return LayerPicture(301); }
