/*
 * Streams a page layout, whose whole record is its name; SetLayout and GetLayout do nothing at
 * this level.
 */
#include "pagelayout.h"

namespace {
// Ties the class name in a stream to the builder, so changing the text would leave records written
// under the old name without a match.
const TStreamableClass pageLayoutRegistration("PageLayout", &BuildStreamer<PageLayout>);
}  // namespace

PageLayout::~PageLayout() = default;

void PageLayout::SetLayout(WorkbookPage &) {}
void PageLayout::GetLayout(const WorkbookPage &) {}

void PageLayout::Streamer::Write(opstream &out) const { out.writeString(Get()->name_); }

void *PageLayout::Streamer::Read(ipstream &in, uint32) const {
  PageLayout *p = Get();
  p->name_ = in.readString();
  return p;
}

ipstream &PageLayout::readRef(ipstream &in, PageLayout &p) {
  TStreamableBase *b = &p;
  in.readObject(b);
  return in;
}

opstream &PageLayout::writeRef(opstream &out, const PageLayout &p) {
  out.writeObject(&p);
  return out;
}

ipstream &PageLayout::readPtr(ipstream &in, PageLayout *&p) {
  p = ReadPointerOrNull<PageLayout>(in);
  return in;
}

opstream &PageLayout::writePtr(opstream &out, const PageLayout *p) {
  out.writeObjectPointer(p);
  return out;
}
