/*
 * Carries a drawing page's range and item settings into a layout and back, and streams that
 * layout. Both directions work on a page reached through the DrawingLayoutPage face and exchange
 * cloned settings, so page and layout never share an object that each would delete. The layout
 * owns the raw pointers in its list, and its destructor, GetLayout and the stream reader all
 * release them through EraseItemProperties.
 */
#include "drawinglayout.h"

#include <memory>

#include "workbook.h"
#include "workbookids.h"
#include "zuraradll.h"

namespace {
const TStreamableClass drawingPageLayoutRegistration("DrawingPageLayout", &BuildStreamer<DrawingPageLayout>);

// Does not return, so the callers may use the cast pointer straight after their null check.
[[noreturn]] void TypeMismatch() {
  std::string s = IdeString(IdeStrings::LayoutTypeMismatch);
  throw TXOwl(s.empty() ? "Internal error: type mismatch in class PageLayout or derived class" : s,
              IdeStrings::LayoutTypeMismatch);
}

// Copies of a list of item settings, all made before any is handed on, so
// that a failure leaves nothing half copied.
std::vector<std::unique_ptr<DrawingItemProps>> Clones(const std::vector<DrawingItemProps *> &items) {
  // Holds the copies until they are released one by one; if a later Clone throws, the earlier
  // copies are deleted here. No entry of the list may be null.
  std::vector<std::unique_ptr<DrawingItemProps>> copies;
  copies.reserve(items.size());
  for (const DrawingItemProps *p : items)
    copies.emplace_back(static_cast<DrawingItemProps *>(p->Clone()));
  return copies;
}
}  // namespace

DrawingLayoutPage::~DrawingLayoutPage() = default;

DrawingPageLayout::DrawingPageLayout(const std::string &name) : PageLayout(name) {}

DrawingPageLayout::DrawingPageLayout(StreamableInit i) : PageLayout(i) {}

DrawingPageLayout::~DrawingPageLayout() { EraseItemProperties(); }

void DrawingPageLayout::EraseItemProperties() {
  for (DrawingItemProps *p : items_) delete p;
  items_.clear();
}

void DrawingPageLayout::SetLayout(WorkbookPage &page) {
  // A cast across to a sibling base: WorkbookPage itself does not declare this face, so only the
  // page's real class can tell.
  auto *drawing = dynamic_cast<DrawingLayoutPage *>(&page);
  if (!drawing) TypeMismatch();
  auto copies = Clones(items_);
  drawing->OwnDrawingDimensions() = range_;
  drawing->ClearItemProperties();
  for (auto &p : copies) drawing->AppendItemProperty(p.release());
  page.Refresh();
}

void DrawingPageLayout::GetLayout(const WorkbookPage &page) {
  const auto *drawing = dynamic_cast<const DrawingLayoutPage *>(&page);
  if (!drawing) TypeMismatch();
  auto copies = Clones(drawing->GetItemProperties());
  DrawingDimensions range = drawing->GetDrawingDimensions();
  // A page set to 1:250 that follows a board at 1:500 is saved as 1:500 with the flag still set.
  // The flag comes from the page's own range, the other values from the range it draws with.
  range.SetSameAsDrawingBoard(drawing->OwnDrawingDimensions().IsSameAsDrawingBoard());
  range_ = range;
  EraseItemProperties();
  for (auto &p : copies) items_.push_back(p.release());
}

void DrawingPageLayout::Streamer::Write(opstream &out) const {
  const DrawingPageLayout *l = Get();
  WriteBaseObject<PageLayout>(l, out);
  DrawingDimensions::writeRef(out, l->range_);
  out.writeWord32(static_cast<uint32>(l->items_.size()));
  for (const DrawingItemProps *p : l->items_) DrawingItemProps::writePtr(out, p);
}

void *DrawingPageLayout::Streamer::Read(ipstream &in, uint32) const {
  DrawingPageLayout *l = Get();
  ReadBaseObject<PageLayout>(l, in);
  DrawingDimensions range(streamableInit);
  in.readTransient(range);
  l->range_ = range;
  l->EraseItemProperties();
  const std::size_t at = in.Position();
  // Read as signed, so a stored 0xFFFFFFFF becomes -1 and the loop below reads nothing.
  const auto count = static_cast<int32>(in.readWord32());
  // Every record takes at least one byte: a count beyond the bytes left
  // is damage, refused before anything is read.
  if (count > 0 && static_cast<std::size_t>(count) > in.Remaining())
    in.FailAt(at, "drawing page layout: " + std::to_string(count) + " item settings in " +
                      std::to_string(in.Remaining()) + " bytes");
  for (int32 i = 0; i < count; ++i) {
    const std::size_t itemAt = in.Position();
    DrawingItemProps *p = ReadOwnedOrCopy<DrawingItemProps>(in, "DrawingPage::ItemProps");
    // Refused because copying the list calls Clone on each entry without a null check.
    if (!p) in.FailAt(itemAt, "drawing page layout: an item setting is missing");
    l->items_.push_back(p);
  }
  return l;
}

ipstream &DrawingPageLayout::readPtr(ipstream &in, DrawingPageLayout *&l) {
  l = ReadPointerOrNull<DrawingPageLayout>(in);
  return in;
}
