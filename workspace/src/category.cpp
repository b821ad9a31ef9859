/*
 * Streams two kinds of named value: a category, which is just a name, and a property, which holds
 * a category by value beside its own name. Each Streamer pair must write and read the same fields
 * in the same order, for a property the category first. The Ref functions stream an object the
 * caller already has, while the Ptr functions stream through a pointer and set it on reading.
 */
#include "category.h"

#include "workbookids.h"
#include "zuraradll.h"

namespace {
const TStreamableClass categoryRegistration("Category", &BuildStreamer<Category>);
}  // namespace

Category::~Category() = default;

void Category::Streamer::Write(opstream &out) const { out.writeString(Get()->name_); }

void *Category::Streamer::Read(ipstream &in, uint32) const {
  Category *c = Get();
  c->name_ = in.readString();
  return c;
}

ipstream &Category::readRef(ipstream &in, Category &c) {
  TStreamableBase *b = &c;
  in.readObject(b);
  return in;
}

opstream &Category::writeRef(opstream &out, const Category &c) {
  out.writeObject(&c);
  return out;
}

ipstream &Category::readPtr(ipstream &in, Category *&c) {
  c = ReadPointerOrNull<Category>(in);
  return in;
}

opstream &Category::writePtr(opstream &out, const Category *c) {
  out.writeObjectPointer(c);
  return out;
}

Property::~Property() = default;

Property &Property::operator=(const Property &other) {
  if (this != &other) Init(other);
  return *this;
}

// Copies the two names only, so the category member stays the same object and just takes the
// other's name.
void Property::Init(const Property &other) {
  category_.SetName(other.category_.GetName());
  name_ = other.name_;
}

// Leaves neither name blank: both become the new-entry text in angle brackets, so a text of "New"
// would give "<New>".
void Property::Empty() {
  const std::string none = "<" + IdeString(IdeStrings::NewEntry) + ">";
  category_.SetName(none);
  name_ = none;
}

void Property::Streamer::Write(opstream &out) const {
  const Property *p = Get();
  Category::writeRef(out, p->category_);
  out.writeString(p->name_);
}

void *Property::Streamer::Read(ipstream &in, uint32) const {
  Property *p = Get();
  // The category is read into a value of its own that the stream forgets
  // afterwards, so that nothing later in the stream can refer to it.
  Category category(streamableInit);
  in.readTransient(category);
  // Read before either member is assigned, so a failure here leaves the property unchanged.
  std::string name = in.readString();
  p->category_ = category;
  p->name_ = std::move(name);
  return p;
}

ipstream &Property::readRef(ipstream &in, Property &p) {
  TStreamableBase *b = &p;
  in.readObject(b);
  return in;
}

opstream &Property::writeRef(opstream &out, const Property &p) {
  out.writeObject(&p);
  return out;
}

ipstream &Property::readPtr(ipstream &in, Property *&p) {
  p = ReadPointerOrNull<Property>(in);
  return in;
}

opstream &Property::writePtr(opstream &out, const Property *p) {
  out.writeObjectPointer(p);
  return out;
}
