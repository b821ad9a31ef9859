#include "colprops.h"

#include <memory>

#include "module.h"
#include "tablesids.h"
#include "workbookids.h"
#include "zuraradll.h"

namespace {
const TStreamableClass layoutRegistration("SpreadsheetPageLayout", &BuildStreamer<SpreadsheetPageLayout>);

std::string BarMissingText(const std::string &text) {
  std::string s = IdeString(IdeStrings::BarMissing);
  if (s.empty()) s = "Internal error: '|' is missing from the string";
  return s + "'" + text + "'";
}
}  // namespace

SpreadsheetColProps::SpreadsheetColProps(StreamableInit i) : Property(i) {}

SpreadsheetColProps::SpreadsheetColProps(const Category &category, const std::string &name,
                                         const std::string &heading, const std::string &units,
                                         AlignmentType alignment, unsigned precision, bool autoSize)
    : Property(category, name),
      heading_(heading),
      units_(units),
      alignment_(alignment),
      precision_(precision),
      autoSize_(autoSize) {}

SpreadsheetColProps::SpreadsheetColProps(const Category &category, unsigned id, AlignmentType alignment,
                                         unsigned precision, bool autoSize)
    : Property(category, std::string()), alignment_(alignment), precision_(precision), autoSize_(autoSize) {
  std::string text;
  if (const TModule *m = ApplicationModule()) text = m->LoadString(id);
  std::string name;
  SplitColumnText(text, name, heading_, units_);
  SetName(name);
}

SpreadsheetColProps::SpreadsheetColProps(const SpreadsheetColProps &other) : Property(other) { Init(other); }

SpreadsheetColProps &SpreadsheetColProps::operator=(const SpreadsheetColProps &other) {
  if (this != &other) {
    Property::operator=(other);
    Init(other);
  }
  return *this;
}

SpreadsheetColProps::~SpreadsheetColProps() = default;

void SpreadsheetColProps::Init(const SpreadsheetColProps &other) {
  heading_ = other.heading_;
  units_ = other.units_;
  alignment_ = other.alignment_;
  precision_ = other.precision_;
  autoSize_ = other.autoSize_;
}

void SpreadsheetColProps::Copy(const Property &other) { *this = dynamic_cast<const SpreadsheetColProps &>(other); }

SpreadsheetColProps *SpreadsheetColProps::CloneEmpty() const {
  SpreadsheetColProps *copy = Clone();
  copy->Empty();
  return copy;
}

void SpreadsheetColProps::Empty() {
  Property::Empty();
  heading_ = "<" + IdeString(IdeStrings::NewEntry) + ">";
  units_.clear();
}

std::string SpreadsheetColProps::GetUnits(bool) const { return units_; }

std::string SpreadsheetColProps::GetName(const TModule &module, unsigned id) {
  const std::string text = module.LoadString(id);
  const auto bar = text.find('|');
  if (bar == std::string::npos) throw TXOwl(BarMissingText(text), IdeStrings::BarMissing);
  return text.substr(0, bar);
}

void SpreadsheetColProps::SplitColumnText(const std::string &text, std::string &name, std::string &heading,
                                          std::string &units) {
  const auto first = text.find('|');
  if (first == std::string::npos) {
    name = text;
    heading.clear();
    units.clear();
    return;
  }
  name = text.substr(0, first);
  const std::string rest = text.substr(first + 1);
  const auto last = rest.rfind('|');
  if (last == std::string::npos) {
    // Only two parts: the second is the units.
    heading.clear();
    units = rest;
    return;
  }
  heading = rest.substr(0, last);
  units = rest.substr(last + 1);
}

void SpreadsheetColProps::Streamer::Write(opstream &out) const {
  const SpreadsheetColProps *p = Get();
  WriteBaseObject<Property>(p, out);
  out.writeString(p->heading_);
  out.writeString(p->units_);
  out.writeWord32(static_cast<uint32>(static_cast<int32>(p->alignment_)));
  out.writeWord32(p->precision_);
  out.writeWord32(p->autoSize_ ? 1u : 0u);
}

void *SpreadsheetColProps::Streamer::Read(ipstream &in, uint32) const {
  SpreadsheetColProps *p = Get();
  ReadBaseObject<Property>(p, in);
  std::string heading = in.readString();
  std::string units = in.readString();
  const auto alignment = static_cast<int32>(in.readWord32());
  const uint32 precision = in.readWord32();
  const bool autoSize = in.readWord32() != 0;
  p->heading_ = std::move(heading);
  p->units_ = std::move(units);
  // An alignment the page does not know shows the column right-aligned;
  // more places than a column offers would build an endless format.
  p->alignment_ = alignment >= Left && alignment <= Right ? static_cast<AlignmentType>(alignment) : Right;
  p->precision_ = precision > MaxPrecision ? MaxPrecision : precision;
  p->autoSize_ = autoSize;
  return p;
}

ipstream &SpreadsheetColProps::readRef(ipstream &in, SpreadsheetColProps &p) {
  TStreamableBase *b = &p;
  in.readObject(b);
  return in;
}

opstream &SpreadsheetColProps::writeRef(opstream &out, const SpreadsheetColProps &p) {
  out.writeObject(&p);
  return out;
}

ipstream &SpreadsheetColProps::readPtr(ipstream &in, SpreadsheetColProps *&p) {
  p = ReadTypedPointer<SpreadsheetColProps>(in, "SpreadsheetColProps");
  return in;
}

opstream &SpreadsheetColProps::writePtr(opstream &out, const SpreadsheetColProps *p) {
  out.writeObjectPointer(p);
  return out;
}

SpreadsheetPageLayout::~SpreadsheetPageLayout() { EraseProperties(); }

void SpreadsheetPageLayout::EraseProperties() {
  for (SpreadsheetColProps *p : columns_) delete p;
  columns_.clear();
}

void SpreadsheetPageLayout::Streamer::Write(opstream &out) const {
  const SpreadsheetPageLayout *l = Get();
  WriteBaseObject<PageLayout>(l, out);
  out.writeWord32(static_cast<uint32>(l->columns_.size()));
  for (const SpreadsheetColProps *p : l->columns_) out.writeObjectPointer(p);
}

void *SpreadsheetPageLayout::Streamer::Read(ipstream &in, uint32) const {
  SpreadsheetPageLayout *l = Get();
  ReadBaseObject<PageLayout>(l, in);
  const std::size_t at = in.Position();
  const auto count = static_cast<int32>(in.readWord32());
  // Every pointer record takes at least one byte.
  if (count > 0 && static_cast<std::size_t>(count) > in.Remaining())
    in.FailAt(at, "column count " + std::to_string(count) + " exceeds the record");
  std::vector<std::unique_ptr<SpreadsheetColProps>> read;
  for (int32 i = 0; i < count; ++i) {
    std::unique_ptr<SpreadsheetColProps> p(ReadOwnedOrCopy<SpreadsheetColProps>(in, "SpreadsheetColProps"));
    if (!p) in.Fail("column " + std::to_string(i) + " of a table layout is missing");
    read.push_back(std::move(p));
  }
  l->EraseProperties();
  for (auto &p : read) l->columns_.push_back(p.release());
  return l;
}

ipstream &SpreadsheetPageLayout::readRef(ipstream &in, SpreadsheetPageLayout &l) {
  TStreamableBase *b = &l;
  in.readObject(b);
  return in;
}

opstream &SpreadsheetPageLayout::writeRef(opstream &out, const SpreadsheetPageLayout &l) {
  out.writeObject(&l);
  return out;
}

ipstream &SpreadsheetPageLayout::readPtr(ipstream &in, SpreadsheetPageLayout *&l) {
  l = ReadTypedPointer<SpreadsheetPageLayout>(in, "SpreadsheetPageLayout");
  return in;
}

opstream &SpreadsheetPageLayout::writePtr(opstream &out, const SpreadsheetPageLayout *l) {
  out.writeObjectPointer(l);
  return out;
}
