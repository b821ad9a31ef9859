// The construction stage: construction, copying, the side rule and every
// operation that puts objects on a side or takes them off.
#include "stage.h"

#include <algorithm>
#include <typeinfo>

#include "anchor.h"
#include "bastramodule.h"
#include "borehole.h"
#include "excavation.h"
#include "ground.h"
#include "layer.h"
#include "load.h"
#include "message.h"
#include "observationlevel.h"
#include "prop.h"
#include "gdi.h"
#include "qvndib.h"
#include "regvalue.h"
#include "soil.h"
#include "surcharge.h"
#include "unplannedexcavation.h"
#include "wall.h"
#include "watertable.h"

namespace {
// These register, while the program's static objects are being built, the streamer for each class
// name found in a record. The names must match what the classes report as StreamableName, or their
// records can't be matched to a class.
const TStreamableClass stageRegistration("Stage", &BuildStreamer<Stage>);
const TStreamableClass observationRegistration("ObservationLevel", &BuildStreamer<ObservationLevel>);
const TStreamableClass unplannedRegistration("UnplannedExcavation", &BuildStreamer<UnplannedExcavation>);

// Numbers of the texts that Record appends to an object's name.
constexpr unsigned AddedText = 949;
constexpr unsigned RemovedText = 950;

TBitmap *StagePicture(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*BastraModule::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}
}  // namespace

// ------------------------------------------------------------ construction

Stage::Stage(const std::string &name, bool shortTerm) : Scenario(name), shortTerm_(shortTerm) {}

Stage::Stage(StreamableInit i) : Scenario(i) {}

// The sides are copied as pointers, so both stages refer to the same objects. Ownership is not
// copied: owned_ stays with the stage that has it.
Stage::Stage(const Stage &other) : Scenario(other) { Init(other); }

Stage &Stage::operator=(const Stage &other) {
  // Needed for more than speed: CopySides empties this stage's lists before reading the other's,
  // so assigning a stage to itself would lose every object.
  if (this == &other) return *this;
  Scenario::operator=(other);
  Init(other);
  return *this;
}

Stage::~Stage() {
  // The commands refer to this stage: they go while it is still whole.
  EraseCommands();
  // The lists and the cache only point at objects, so they are emptied before DeleteOwned frees
  // those that this stage owns.
  ClearSides();
  cache_.clear();
  DeleteOwned();
}

void Stage::Init(const Stage &other) {
  // The cache describes the objects held before the copy, so it is marked invalid and emptied
  // before the sides change.
  cacheValid_ = false;
  cache_.clear();
  shortTerm_ = other.shortTerm_;
  CopySides(other);
}

void Stage::CopySides(const Stage &other) {
  ClearSides();
  retained_.insert(retained_.end(), other.retained_.begin(), other.retained_.end());
  excavated_.insert(excavated_.end(), other.excavated_.begin(), other.excavated_.end());
}

void Stage::ClearSides() {
  retained_.clear();
  excavated_.clear();
}

void Stage::Copy(const EngineeringObject &other) { *this = dynamic_cast<const Stage &>(other); }

std::string Stage::DefaultName() const { return BastraString(599); }

TBitmap *Stage::CreateBitmap(bool large) const {
  if (!large) return StagePicture(302);
  return StagePicture(ScreenCaps().Supports256Colours() ? 304 : 303);
}

TBitmap *Stage::CreateBitmapStrip(int) { return StagePicture(300); }


// ------------------------------------------------------------ registry

void Stage::LoadDefaults(const TRegKey &key) {
  Scenario::LoadDefaults(key);
  shortTerm_ = RegValue<bool>(key, "ShortTerm", false).Get();
}

void Stage::SaveDefaults(const TRegKey &key) const {
  Scenario::SaveDefaults(key);
  RegValue<bool>(key, "ShortTerm", false).Set(shortTerm_);
}

void Stage::SaveFactoryDefaults(const TRegKey &key) const {
  Scenario::SaveFactoryDefaults(key);
  // Writes false whatever this stage's own term is.
  RegValue<bool>(key, "ShortTerm", false).Set(false);
}

// ------------------------------------------------------------ side rule

int Stage::SideRule(const EngineeringObject *object, int side) {
  // The result is how many objects of this kind the side may hold: 0 for none, 1 for a single one,
  // Unlimited for no limit. Side 0 is the retained side. An anchor, for example, gives Unlimited
  // on side 0 and 0 on side 1.
  const bool retained = side == 0;
  // Null passes the rule and is then refused by Append.
  if (!object) return Unlimited;
  if (ObjectAs<Ground>(object)) return retained ? 1 : 0;
  if (ObjectAs<Excavation>(object)) return retained ? 0 : 1;
  if (ObjectAs<Borehole>(object)) return 1;
  // Layers and soils never stand on a side themselves; DropObject hands a layer to the boreholes
  // instead.
  if (ObjectAs<Layer>(object)) return 0;
  if (ObjectAs<Soil>(object)) return 0;
  if (ObjectAs<Load>(object)) return retained ? 0 : Unlimited;
  if (ObjectAs<Wall>(object)) return retained ? 1 : 0;
  if (ObjectAs<Prop>(object)) return retained ? 0 : Unlimited;
  if (ObjectAs<Anchor>(object)) return retained ? Unlimited : 0;
  return Unlimited;
}

// ------------------------------------------------------------ messages

void Stage::Record(const EngineeringObject *object, unsigned id) const {
  AddMessage(new InformationMsg(object->Name() + BastraString(id)));
}

// ------------------------------------------------------------ adding

bool Stage::Add(EngineeringObject *object, int side) {
  // The rule decides between refusing, replacing and appending. A second wall on side 0 takes the
  // first one's place in the list; a wall on side 1 is refused and nothing changes.
  const int n = SideRule(object, side);
  if (n == 0) return false;
  ObjectList &list = Side(side);
  if (n == 1) {
    matches_default_name same(object);
    EngineeringObject *found = const_cast<EngineeringObject *>(FindIf(list, same));
    return Replace(found, object, list);
  }
  return Append(object, list);
}

// The typed overloads supply the side that SideRule allows for the kind: 0 for ground, wall and
// anchor, 1 for excavation, prop and load.
bool Stage::Add(Ground *ground) { return Add(static_cast<EngineeringObject *>(ground), 0); }
bool Stage::Add(Wall *wall) { return Add(static_cast<EngineeringObject *>(wall), 0); }
bool Stage::Add(Anchor *anchor) { return Add(static_cast<EngineeringObject *>(anchor), 0); }
bool Stage::Add(Excavation *excavation) { return Add(static_cast<EngineeringObject *>(excavation), 1); }
bool Stage::Add(Prop *prop) { return Add(static_cast<EngineeringObject *>(prop), 1); }
bool Stage::Add(Load *load) { return Add(static_cast<EngineeringObject *>(load), 1); }

bool Stage::Replace(EngineeringObject *old, EngineeringObject *replacement, ObjectList &list) {
  // With nothing to replace this is a plain append. A null replacement is refused on the next
  // line, and the old object stays.
  if (!old) return Append(replacement, list);
  if (!replacement) return false;
  // Swaps the pointer in place, so the new object keeps the old one's position. The old object is
  // not deleted.
  std::replace(list.begin(), list.end(), old, replacement);
  ClearResults();
  Record(old, RemovedText);
  Record(replacement, AddedText);
  return true;
}

bool Stage::Append(EngineeringObject *object, ObjectList &list) {
  // Duplicates are recognised by address. A refusal leaves the results as they were and records no
  // message.
  if (!object || std::find(list.begin(), list.end(), object) != list.end()) return false;
  list.push_back(object);
  ClearResults();
  Record(object, AddedText);
  return true;
}

bool Stage::Insert(EngineeringObject *object, int side, const EngineeringObject *before) {
  // Contains also looks inside the objects on the side, so something held by one of them counts as
  // present.
  if (!object || SideRule(object, side) == 0 || Contains(*object, side)) return false;
  ObjectList &list = Side(side);
  // In a list A, B, giving B as before yields A, X, B and giving null yields X, A, B. If before is
  // not on this side, find returns the end and X goes last.
  auto at = before ? std::find(list.begin(), list.end(), before) : list.begin();
  list.insert(at, object);
  ClearResults();
  Record(object, AddedText);
  return true;
}

bool Stage::AddObject(const EngineeringObject &object, int side) {
  // The stage keeps the address, so the object must outlive its place on the side.
  return Insert(const_cast<EngineeringObject *>(&object), side, nullptr);
}

bool Stage::AddObject(EngineeringObject *object, const Point<Length> &at, const EngineeringObject *before) {
  // The wall stands at x = 0: a positive x is the excavated side, zero or less the retained one.
  return Insert(object, at.X().Value() > 0 ? 1 : 0, before);
}

bool Stage::DropObject(const EngineeringObject &object, const Point<Length> &at) {
  EngineeringObject *obj = const_cast<EngineeringObject *>(&object);
  if (dynamic_cast<const Borehole *>(obj)) {
    // A borehole goes on both sides wherever it is dropped. Both calls are made before the results
    // are combined, since a short-circuiting || would skip the second after a success.
    const bool r0 = Add(obj, 0);
    const bool r1 = Add(obj, 1);
    return r0 || r1;
  }
  if (Layer *layer = dynamic_cast<Layer *>(obj)) {
    bool taken = false;
    for (int side = 0; side < 2; ++side) {
      Borehole *borehole = const_cast<Borehole *>(GetBorehole(side));
      if (borehole && borehole->AddLayer(layer)) taken = true;
    }
    // The boreholes changed under this stage's results and focus order.
    if (taken) ClearResults();
    return taken;
  }
  // The side under the point is tried first, then the other. An anchor dropped at x = 2 is refused
  // by side 1 and so lands on side 0.
  const int first = at.X().Value() > 0 ? 1 : 0;
  bool result = Add(obj, first);
  if (!result) result = Add(obj, 1 - first);
  return result;
}

// ------------------------------------------------------------ removing

bool Stage::Remove(const EngineeringObject &object, ObjectList &list) {
  // The sizes are compared to learn whether the list held the object.
  const auto before = list.size();
  list.remove(const_cast<EngineeringObject *>(&object));
  if (list.size() == before) return false;
  Record(&object, RemovedText);
  ClearResults();
  return true;
}

bool Stage::Remove(const EngineeringObject &object, int side) { return Remove(object, Side(side)); }

bool Stage::Remove(const EngineeringObject &object) {
  // Both sides are always searched, because a borehole can be on both.
  const bool r0 = Remove(object, retained_);
  const bool r1 = Remove(object, excavated_);
  // A layer or soil is about to be deleted from the document: the object
  // cache and the results may point at it, whether or not the borehole has
  // already let it go.
  if (!r0 && !r1 &&
      (dynamic_cast<const Layer *>(&object) || dynamic_cast<const Soil *>(&object) || Contains(object)))
    ForgetObjects();
  return r0 || r1;
}

void Stage::ForgetObjects() {
  ClearResults();
  // ClearResults only marks the cache invalid and leaves its pointers in place; here they must go
  // too.
  cache_.clear();
}

void Stage::MoveObject(const EngineeringObject *object, const Point<Length> &to) {
  if (!object) return;
  const int side = to.X().Value() > 0 ? 1 : 0;
  // Takes the object off one side only, looking first on the side of the point. An object on both
  // sides keeps its place on the other.
  if (!Remove(*object, side)) Remove(*object, 1 - side);
}

void Stage::RemoveIf(ObjectList &list, UnaryFunctor<const EngineeringObject *, bool> &f) {
  // The argument order tells the two overloads apart. With the list first, objects are taken off
  // without a message and the results are not touched; with the functor first, the removal is
  // recorded and the results are cleared.
  list.remove_if([&f](EngineeringObject *o) { return f(o); });
}

bool Stage::RemoveIf(UnaryFunctor<const EngineeringObject *, bool> &f, ObjectList &list) {
  const EngineeringObject *first = nullptr;
  for (auto it = list.begin(); it != list.end();) {
    if (f(*it)) {
      // However many objects go, only the first is named in the message. It can still be read
      // afterwards because erasing drops the pointer, not the object.
      if (!first) first = *it;
      it = list.erase(it);
    } else {
      ++it;
    }
  }
  if (!first) return false;
  Record(first, RemovedText);
  ClearResults();
  return true;
}

void Stage::RemoveWaterTables(int side) {
  // A named variable, since RemoveIf takes the functor by non-const reference.
  ObjectIs<WaterTable> is;
  RemoveIf(Side(side), is);
}

void Stage::RemoveSurcharges(int side) {
  ObjectIs<Surcharge> is;
  RemoveIf(Side(side), is);
}

void Stage::RemoveWaterTables() {
  RemoveWaterTables(0);
  RemoveWaterTables(1);
}

void Stage::RemoveSurcharges() {
  RemoveSurcharges(0);
  RemoveSurcharges(1);
}

// ------------------------------------------------------------ containment

bool Stage::Contains(const EngineeringObject &object, const ObjectList &list) const {
  // True for an object on the list itself or held by one that is, such as a layer in a borehole.
  // Null entries are passed over.
  return std::any_of(list.begin(), list.end(),
                     [&object](const EngineeringObject *o) { return o == &object || (o && o->Contains(object)); });
}

bool Stage::Contains(const EngineeringObject &object, int side) const { return Contains(object, Side(side)); }

bool Stage::Contains(const EngineeringObject &object) const {
  return Contains(object, retained_) || Contains(object, excavated_);
}

// ------------------------------------------------------------ results

void Stage::ClearResults() {
  Scenario::ClearResults();
  cacheValid_ = false;
}

void Stage::ObjectChanged(const EngineeringObject &object) {
  // A change to an object that is on neither side leaves the results valid.
  if (Contains(object)) ClearResults();
}

namespace {
class AnyResult : public UnaryFunctor<const Scenario::Command *, void> {
 public:
  void operator()(const Scenario::Command *command) override {
    // Commands that are not stage commands are ignored, and found is never set back to false.
    if (const auto *c = dynamic_cast<const Stage::Command *>(command); c && c->HasResult()) found = true;
  }
  bool found = false;
};
}  // namespace

bool Stage::HasResults() const {
  AnyResult any;
  ForEachCommand(any);
  return any.found;
}

// ------------------------------------------------------------ objects read

std::list<EngineeringObject *> Stage::TakeReadObjects() {
  // Hands ownership to the caller: the objects stay on the sides, but the destructor will no
  // longer delete them. The set is ordered by address, so the list does not follow the order of
  // reading.
  std::list<EngineeringObject *> taken(owned_.begin(), owned_.end());
  owned_.clear();
  return taken;
}

void Stage::DeleteOwned() {
  std::set<EngineeringObject *> owned;
  // Swapped out first, so owned_ is already empty while the destructors run. Being a set, it holds
  // each object once and none is deleted twice.
  owned.swap(owned_);
  for (EngineeringObject *o : owned) delete o;
}

// ------------------------------------------------------------ commands

Stage::Command::Command(Stage &stage, const std::string &name) : Scenario::Command(stage, name), stage_(stage) {}
