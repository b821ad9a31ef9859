/*
 * Links a document and the views that show it in both directions, and passes events from the
 * document to its views. A view attaches in its constructor and detaches in its destructor. A
 * document destroyed first clears its views' pointers, so that their destructors do not reach back
 * to it.
 */
#include "docview.h"

#include <algorithm>
#include <vector>

TDocument::TDocument(TDocument *parent) : parent_(parent) {}

TDocument::~TDocument() {
  for (TView *v : views_) v->doc_ = nullptr;
}

bool TDocument::Open(int, const char *) { return true; }
bool TDocument::Close() { return true; }

bool TDocument::Commit(bool) {
  // The views are told before the flag is cleared, so a dirty mark set while they handle the event
  // does not survive. Their answers do not change the result.
  NotifyViews(vnCommit);
  SetDirty(false);
  return true;
}

bool TDocument::Revert(bool) {
  NotifyViews(vnRevert);
  SetDirty(false);
  return true;
}

bool TDocument::CanClose() {
  // True with no views. This walks the live list, so a view must not detach while it answers.
  return std::all_of(views_.begin(), views_.end(), [](TView *v) { return v->CanClose(); });
}

bool TDocument::NotifyViews(int event, const void *item, TView *exclude) {
  // A view may close (and detach) while it is told: walk a copy, and skip
  // a view that has left meanwhile.
  std::vector<TView *> views(views_.begin(), views_.end());
  bool all = true;
  for (TView *v : views) {
    if (v == exclude || std::find(views_.begin(), views_.end(), v) == views_.end()) continue;
    // No early exit: a refusal is remembered, but the later views are still told.
    if (!v->Notify(event, item)) all = false;
  }
  return all;
}

TView *TDocument::QueryViews(int event, const void *item, TView *exclude) {
  std::vector<TView *> views(views_.begin(), views_.end());
  for (TView *v : views) {
    if (v == exclude || std::find(views_.begin(), views_.end(), v) == views_.end()) continue;
    if (v->Notify(event, item)) return v;
  }
  return nullptr;
}

void TDocument::AttachView(TView *view) { views_.push_back(view); }
void TDocument::DetachView(TView *view) { views_.remove(view); }

TFileDocument::TFileDocument(TDocument *parent) : TDocument(parent) {}
TFileDocument::~TFileDocument() = default;

void TFileDocument::SetDocPath(const char *path) {
  path_ = path ? path : "";
  std::string::size_type slash = path_.find_last_of('/');
  SetTitle(slash == std::string::npos ? path_ : path_.substr(slash + 1));
}

bool TFileDocument::Open(int, const char *path) {
  // A null or empty path keeps the path and title set earlier.
  if (path && *path) SetDocPath(path);
  return true;
}

bool TFileDocument::Close() { return true; }

TView::TView(TDocument &doc) : doc_(&doc) { doc.AttachView(this); }

TView::~TView() { LeaveDocument(); }

void TView::LeaveDocument() {
  if (doc_) doc_->DetachView(this);
  doc_ = nullptr;
}
