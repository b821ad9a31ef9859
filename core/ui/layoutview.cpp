/*
 * Joins a layout window and a document view in one object and carries it through object streams. A
 * request to close passes from the window to the document and back to the view, and
 * askingDocument_ ends that circle. Streamer::Write and Streamer::Read must keep the same fields
 * in the same order, with a version word before each part when the stream carries versions.
 */
#include "layoutview.h"

#include <QWidget>

namespace {
// Write stores these numbers and Read accepts no others, so raising one makes records with the old
// number unreadable.
constexpr uint32 kWindowPartVersion = 3;
constexpr uint32 kViewPartVersion = 1;

// The name must equal the one StreamableName answers, since it ties a record to the function that
// builds its streamer.
const TStreamableClass layoutWindowViewRegistration("LayoutWindowView", &BuildStreamer<LayoutWindowView>);

uint32 ReadPartVersion(ipstream &in, uint32 current, const char *part) {
  if (!in.CarriesVersions()) return current;
  // Taken before the read, so that the error points at the version word and not behind it. A
  // stream without versions has no such word, and nothing is consumed.
  const std::size_t at = in.Position();
  const uint32 v = in.readWord32();
  if (v != current)
    in.FailAt(
        at, std::string("unknown version ") + std::to_string(v) + " of the " + part + " part of a layout window view");
  return v;
}
}  // namespace

LayoutWindowView::LayoutWindowView(TDocument &doc, TWindow *parent) : TLayoutWindow(parent), TView(doc) {}

LayoutWindowView::LayoutWindowView(StreamableInit) : TLayoutWindow(nullptr), TView() {}

LayoutWindowView::~LayoutWindowView() = default;

bool LayoutWindowView::SetDocTitle(const char *docName, int index) {
  std::string caption = docName ? docName : "";
  // "Plan" with index 2 becomes "Plan:2"; with index 0 it stays "Plan".
  if (index > 0) caption += ":" + std::to_string(index);
  SetCaption(caption);
  return true;
}

bool LayoutWindowView::CanClose() {
  if (!TLayoutWindow::CanClose()) return false;
  TDocument *doc = GetDocument();
  // The document asks each of its views: while this view asks the
  // document, its own answer is the window's.
  if (!doc || askingDocument_) return true;
  // In the nested call the window is asked again, but the flag keeps the document from being asked
  // a second time, which would recurse without end.
  askingDocument_ = true;
  const bool ok = doc->CanClose();
  askingDocument_ = false;
  return ok;
}

bool LayoutWindowView::IsOwnWindow(const QWidget *handle) const {
  const QWidget *own = GetHandle();
  // A view whose control does not exist yet owns no widget.
  if (!handle || !own) return false;
  for (const QWidget *w = handle; w; w = w->parentWidget())
    if (w == own) return true;
  return false;
}

bool LayoutWindowView::Notify(int event, const void *item) {
  // The cast is unchecked: with vnIsWindow the item must point to a QWidget.
  if (event == vnIsWindow) return IsOwnWindow(static_cast<const QWidget *>(item));
  return TView::Notify(event, item);
}

void LayoutWindowView::Streamer::Write(opstream &out) const {
  const LayoutWindowView *v = GetView();
  if (out.CarriesVersions()) out.writeWord32(kWindowPartVersion);
  out.writeString(v->GetCaption());
  out.writeWord32(v->Attr.Style);
  out.writeWord32(v->Attr.ExStyle);
  // Signed values travel as unsigned words and are cast back in Read: -5 is written as 4294967291
  // and returns as -5.
  out.writeWord32(static_cast<uint32>(v->Attr.X));
  out.writeWord32(static_cast<uint32>(v->Attr.Y));
  out.writeWord32(static_cast<uint32>(v->Attr.W));
  out.writeWord32(static_cast<uint32>(v->Attr.H));
  out.writeWord32(static_cast<uint32>(v->Attr.Id));
  if (out.CarriesVersions()) out.writeWord32(kViewPartVersion);
}

// The class version passed in is not used; the part versions decide.
void *LayoutWindowView::Streamer::Read(ipstream &in, uint32) const {
  LayoutWindowView *v = GetView();
  ReadPartVersion(in, kWindowPartVersion, "window");
  // Read whole before anything changes, so a damaged record leaves the view
  // as it was.
  std::string caption = in.readString();
  // Starts from the present attributes, so those the record does not hold keep their values.
  TWindowAttr a = v->Attr;
  a.Style = in.readWord32();
  a.ExStyle = in.readWord32();
  a.X = static_cast<int32>(in.readWord32());
  a.Y = static_cast<int32>(in.readWord32());
  a.W = static_cast<int32>(in.readWord32());
  a.H = static_cast<int32>(in.readWord32());
  a.Id = static_cast<int32>(in.readWord32());
  ReadPartVersion(in, kViewPartVersion, "view");
  v->Attr = a;
  v->SetCaption(caption);
  return v;
}

ipstream &readRef(ipstream &in, LayoutWindowView &v) {
  TStreamableBase *p = &v;
  in.readObject(p);
  return in;
}

opstream &writeRef(opstream &out, const LayoutWindowView &v) {
  out.writeObject(&v);
  return out;
}

ipstream &readPtr(ipstream &in, LayoutWindowView *&v) {
  // The pointer's former value is overwritten and what it pointed to is not deleted.
  v = ReadTypedPointer<LayoutWindowView>(in, "LayoutWindowView");
  return in;
}

opstream &writePtr(opstream &out, const LayoutWindowView *v) {
  out.writeObjectPointer(v);
  return out;
}
