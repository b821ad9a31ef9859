/*
 * Implements copying, emptying, streaming and lookup for the shown flag of a drawn item and for
 * the overlay variant that adds a scale. Each class handles only its own member and leaves the
 * rest to its base, in copies as well as in records, so base and derived steps must stay paired
 * and in the same order. The list functions at the end work on raw pointers owned by the list's
 * holder, and rely on the virtual Clone to keep overlays as overlays.
 */
#include "drawingprops.h"

#include <cmath>
#include <memory>

#include "drawingids.h"
#include "programtext.h"
#include "zuraradll.h"

namespace {
// The registered names equal what StreamableName returns for each class; a change to one must be
// made to the other as well.
const TStreamableClass itemPropsRegistration("DrawingPage::ItemProps", &BuildStreamer<DrawingItemProps>);
const TStreamableClass overlayPropsRegistration("DrawingPage::OverlayProps", &BuildStreamer<DrawingOverlayProps>);
}  // namespace

// ---- item settings ------------------------------------------------------------

DrawingItemProps::DrawingItemProps(const Category &category, const std::string &name, bool shown)
    : Property(category, name), shown_(shown) {}

DrawingItemProps::DrawingItemProps(const Category &category, unsigned nameId, bool shown)
    : Property(category, ProgramText(nameId)), shown_(shown) {}

DrawingItemProps::DrawingItemProps(StreamableInit i) : Property(i) {}

// The base copy constructor takes category and name; Init then adds the flag. Init is not virtual,
// so each class's constructor runs its own version.
DrawingItemProps::DrawingItemProps(const DrawingItemProps &other) : Property(other) { Init(other); }

DrawingItemProps &DrawingItemProps::operator=(const DrawingItemProps &other) {
  if (this != &other) {
    Property::operator=(other);
    Init(other);
  }
  return *this;
}

DrawingItemProps::~DrawingItemProps() = default;

void DrawingItemProps::Init(const DrawingItemProps &other) { shown_ = other.shown_; }

// The cast to a reference throws before the assignment starts, which is why a wrong class leaves
// this object untouched.
void DrawingItemProps::Copy(const Property &other) { *this = dynamic_cast<const DrawingItemProps &>(other); }

Property *DrawingItemProps::Clone() const { return new DrawingItemProps(*this); }

// Clone and Empty are both virtual: called on an overlay, this yields an overlay whose scale is
// reset too, so the derived class needs no version of its own.
Property *DrawingItemProps::CloneEmpty() const {
  Property *p = Clone();
  static_cast<DrawingItemProps *>(p)->Empty();
  return p;
}

void DrawingItemProps::Empty() {
  Property::Empty();
  shown_ = true;
}

void DrawingItemProps::Streamer::Write(opstream &out) const {
  const DrawingItemProps *p = Get();
  WriteBaseObject<Property>(p, out);
  out.writeWord32(p->shown_ ? 1u : 0u);
}

// Must read in the order Write stores: base part first, then the flag word.
void *DrawingItemProps::Streamer::Read(ipstream &in, uint32) const {
  DrawingItemProps *p = Get();
  ReadBaseObject<Property>(p, in);
  p->shown_ = in.readWord32() != 0;
  return p;
}

ipstream &DrawingItemProps::readRef(ipstream &in, DrawingItemProps &p) {
  TStreamableBase *b = &p;
  in.readObject(b);
  return in;
}

opstream &DrawingItemProps::writeRef(opstream &out, const DrawingItemProps &p) {
  out.writeObject(&p);
  return out;
}

ipstream &DrawingItemProps::readPtr(ipstream &in, DrawingItemProps *&p) {
  p = ReadPointerOrNull<DrawingItemProps>(in);
  return in;
}

opstream &DrawingItemProps::writePtr(opstream &out, const DrawingItemProps *p) {
  out.writeObjectPointer(p);
  return out;
}

// ---- overlay settings ---------------------------------------------------------

DrawingOverlayProps::DrawingOverlayProps(const Category &category, const std::string &name, bool shown,
                                         const Scale &scale)
    : DrawingItemProps(category, name, shown), scale_(scale) {}

DrawingOverlayProps::DrawingOverlayProps(const Category &category, unsigned nameId, bool shown, const Scale &scale)
    : DrawingItemProps(category, nameId, shown), scale_(scale) {}

DrawingOverlayProps::DrawingOverlayProps(StreamableInit i) : DrawingItemProps(i), scale_(streamableInit) {}

DrawingOverlayProps::DrawingOverlayProps(const DrawingOverlayProps &other) : DrawingItemProps(other) { Init(other); }

DrawingOverlayProps &DrawingOverlayProps::operator=(const DrawingOverlayProps &other) {
  if (this != &other) {
    DrawingItemProps::operator=(other);
    Init(other);
  }
  return *this;
}

DrawingOverlayProps::~DrawingOverlayProps() = default;

// Takes the scale alone. The flag, name and category have to be copied by the base class first, as
// the copy constructor and the assignment both do.
void DrawingOverlayProps::Init(const DrawingOverlayProps &other) { scale_ = other.scale_; }

// Stricter than the base version: a plain item setting has no scale to give, so it is refused
// here, while a plain item accepts an overlay.
void DrawingOverlayProps::Copy(const Property &other) { *this = dynamic_cast<const DrawingOverlayProps &>(other); }

Property *DrawingOverlayProps::Clone() const { return new DrawingOverlayProps(*this); }

void DrawingOverlayProps::Empty() {
  DrawingItemProps::Empty();
  // A factor of 1 leaves the drawer's own size unchanged.
  scale_ = Scale(1.0);
}

void DrawingOverlayProps::Streamer::Write(opstream &out) const {
  const DrawingOverlayProps *p = Get();
  WriteBaseObject<DrawingItemProps>(p, out);
  Scale::writeRef(out, p->scale_);
}

void *DrawingOverlayProps::Streamer::Read(ipstream &in, uint32) const {
  DrawingOverlayProps *p = Get();
  ReadBaseObject<DrawingItemProps>(p, in);
  // Noted before the scale is read, so that the error points at the start of the bad record and
  // not past it.
  const std::size_t at = in.Position();
  Scale scale(streamableInit);
  in.readTransient(scale);
  // A scale that is not a number would draw every diagram nowhere.
  if (!std::isfinite(scale.Value())) in.FailAt(at, "drawing overlay: diagram scale is not finite");
  // Stored only after the check, so a scale that is not finite never reaches the object; the base
  // part has been replaced by then.
  p->scale_ = scale;
  return p;
}

ipstream &DrawingOverlayProps::readPtr(ipstream &in, DrawingOverlayProps *&p) {
  p = ReadPointerOrNull<DrawingOverlayProps>(in);
  return in;
}

// ---- lists of settings --------------------------------------------------------

DrawingItemProps *FindItemProps(const std::vector<DrawingItemProps *> &items, const std::string &name) {
  // Searches from the back, so with "Rulers" at positions 0 and 2 the entry at 2 is returned. Null
  // entries are skipped. The pointer still belongs to the list and is valid only until that entry
  // is deleted.
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    if (*it && (*it)->GetName() == name) return *it;
  return nullptr;
}

DrawingItemProps &FindItemPropsOrThrow(const std::vector<DrawingItemProps *> &items, const std::string &name) {
  if (DrawingItemProps *p = FindItemProps(items, name)) return *p;
  std::string text = IdeString(IdeStrings::PropertyNotFound);
  if (text.empty()) text = "Internal error: unable to find property ";
  throw TXOwl(text + " " + name, IdeStrings::PropertyNotFound);
}

// The copies are complete before the destination is touched, so passing the same list twice also
// works. Source entries must not be null, whereas a null in the destination is harmless to delete.
void CloneItemProps(const std::vector<DrawingItemProps *> &from, std::vector<DrawingItemProps *> &to) {
  std::vector<std::unique_ptr<DrawingItemProps>> copies;
  copies.reserve(from.size());
  for (const DrawingItemProps *p : from) copies.emplace_back(static_cast<DrawingItemProps *>(p->Clone()));
  for (DrawingItemProps *p : to) delete p;
  to.clear();
  for (auto &c : copies) to.push_back(c.release());
}
