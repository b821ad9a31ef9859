/*
 * Places child windows by constraints that tie their edges to the parent, to siblings or to fixed
 * values. TLayoutWindow keeps the metrics of its children and, at set-up and at each resize, feeds
 * them with the present rectangles to a new TLayoutSolver. The solver works out the horizontal and
 * vertical axes separately, solving a sibling first when a constraint refers to it. Children
 * without metrics take part as fixed rectangles, so others can refer to them. The solver only
 * computes; Layout then moves the widgets.
 */
#include "layoutwin.h"

#include <QEvent>
#include <QFont>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "resource.h"

namespace {

enum class Kind { Lo, Hi, Center, Size };

bool IsHorizontal(TEdge e) { return e == lmLeft || e == lmRight || e == lmWidth; }
bool IsVertical(TEdge e) { return e == lmTop || e == lmBottom || e == lmHeight; }

Kind KindOf(TEdge e) {
  switch (e) {
    case lmLeft:
    case lmTop:
      return Kind::Lo;
    case lmRight:
    case lmBottom:
      return Kind::Hi;
    case lmCenter:
      return Kind::Center;
    default:
      return Kind::Size;
  }
}

bool OnAxis(TEdge e, bool horizontal) { return e == lmCenter || (horizontal ? IsHorizontal(e) : IsVertical(e)); }

// OtherEdge is checked only for relationships between lmPercentOf and lmBelow, as the others do
// not read it. With position set, MyEdge must be an edge or the centre, not a size.
void CheckConstraint(const TLayoutConstraint &c, bool horizontal, bool position, const char *name) {
  const bool ok = OnAxis(c.MyEdge, horizontal) && (!position || KindOf(c.MyEdge) != Kind::Size) &&
                  (c.Relationship < lmPercentOf || c.Relationship > lmBelow || OnAxis(c.OtherEdge, horizontal)) &&
                  c.Relationship >= lmAsIs && c.Relationship <= lmAbsolute;
  if (!ok) throw TXOwl(std::string("layout constraint ") + name + " names an edge of the wrong axis");
}

// Treats hi as exclusive, so the size is hi - lo. For 10 to 31 the size is 21 and the centre 20,
// as the half is rounded down.
int Edge(int lo, int hi, Kind k) {
  switch (k) {
    case Kind::Lo:
      return lo;
    case Kind::Hi:
      return hi;
    case Kind::Center:
      return lo + (hi - lo) / 2;
    default:
      return hi - lo;
  }
}

}  // namespace

TLayoutMetrics::TLayoutMetrics() {
  X.Set(lmLeft, lmAsIs, lmParent, lmLeft);
  Y.Set(lmTop, lmAsIs, lmParent, lmTop);
  Width.Set(lmWidth, lmAsIs, lmParent, lmWidth);
  Height.Set(lmHeight, lmAsIs, lmParent, lmHeight);
}

void TLayoutMetrics::SetMeasurementUnits(TMeasurementUnits units) {
  X.Units = Y.Units = Width.Units = Height.Units = units;
}

void CheckLayoutMetrics(const TLayoutMetrics &m) {
  CheckConstraint(m.X, true, true, "X");
  CheckConstraint(m.Width, true, false, "Width");
  CheckConstraint(m.Y, false, true, "Y");
  CheckConstraint(m.Height, false, false, "Height");
  // Two constraints of the same kind, such as left and left, leave the axis undetermined.
  // SolveAxis relies on this check to find two different kinds.
  if (KindOf(m.X.MyEdge) == KindOf(m.Width.MyEdge)) throw TXOwl("layout constraints X and Width fix the same edge");
  if (KindOf(m.Y.MyEdge) == KindOf(m.Height.MyEdge)) throw TXOwl("layout constraints Y and Height fix the same edge");
}

void TLayoutSolver::Add(const TWindow *window, const TLayoutMetrics &metrics, const TRect &current) {
  CheckLayoutMetrics(metrics);
  Entry &e = entries_[window];
  e.metrics = metrics;
  e.current = current;
  e.fixed = false;
  order_.push_back(window);
}

void TLayoutSolver::AddFixed(const TWindow *window, const TRect &current) {
  Entry &e = entries_[window];
  e.current = current;
  e.fixed = true;
}

// Layout units are quarters of baseX across and eighths of baseY down. With baseX 8, 10 units make
// 10 * 8 / 4 = 20 pixels; the division drops any fraction.
int TLayoutSolver::Pixels(int value, TMeasurementUnits units, bool horizontal) const {
  if (units == lmPixels) return value;
  const long long base = horizontal ? baseX_ : baseY_;
  const long long per = horizontal ? 4 : 8;
  return static_cast<int>(value * base / per);
}

// The parent spans 0 to the client extent, so its left or top edge is 0. A sibling is solved on
// demand, which makes the order of adding irrelevant. It must have been added, even if only as
// fixed.
int TLayoutSolver::EdgeOf(const TWindow *w, TEdge edge, bool horizontal) {
  if (w == lmParent) {
    const int extent = horizontal ? client_.cx : client_.cy;
    return Edge(0, extent, KindOf(edge));
  }
  auto it = entries_.find(w);
  if (it == entries_.end())
    throw TXOwl("a layout constraint refers to a window that is not a child of the layout window");
  SolveAxis(w, horizontal);
  const Axis &a = horizontal ? it->second.h : it->second.v;
  return Edge(a.lo, a.hi, KindOf(edge));
}

int TLayoutSolver::Evaluate(const TLayoutConstraint &c, const Entry &e, bool horizontal) {
  if (c.Relationship == lmAsIs) {
    return horizontal ? Edge(e.current.left, e.current.right, KindOf(c.MyEdge))
                      : Edge(e.current.top, e.current.bottom, KindOf(c.MyEdge));
  }
  const int px = Pixels(c.Value, c.Units, horizontal);
  if (c.Relationship == lmAbsolute) return px;
  const int other = EdgeOf(c.RelWin, c.OtherEdge, horizontal);
  switch (c.Relationship) {
    case lmPercentOf:
      // Value is a plain percentage here and Units plays no part: 25 percent of 200 gives 50. The
      // product is formed in 64 bits to avoid overflow.
      return static_cast<int>(static_cast<long long>(other) * c.Value / 100);
    case lmAbove:
      return other - px;
    case lmBelow:
      return other + px;
    default:  // lmSameAs
      return other + px;
  }
}

void TLayoutSolver::SolveAxis(const TWindow *w, bool horizontal) {
  Entry &e = entries_.at(w);
  Axis &a = horizontal ? e.h : e.v;
  if (a.state == 2) return;
  // State 1 means the axis is still being solved further up the call chain, so meeting it again
  // proves a circle. State 2 means the result is final and may be reused.
  if (a.state == 1) throw TXOwl("layout constraints depend on each other in a circle");
  if (e.fixed) {
    a.lo = horizontal ? e.current.left : e.current.top;
    a.hi = horizontal ? e.current.right : e.current.bottom;
    a.state = 2;
    return;
  }
  a.state = 1;
  const TLayoutConstraint &c1 = horizontal ? e.metrics.X : e.metrics.Y;
  const TLayoutConstraint &c2 = horizontal ? e.metrics.Width : e.metrics.Height;
  const int v1 = Evaluate(c1, e, horizontal);
  const int v2 = Evaluate(c2, e, horizontal);
  std::optional<int> lo, hi, center, size;
  auto put = [&](Kind k, int v) {
    switch (k) {
      case Kind::Lo:
        lo = v;
        break;
      case Kind::Hi:
        hi = v;
        break;
      case Kind::Center:
        center = v;
        break;
      default:
        size = v;
        break;
    }
  };
  put(KindOf(c1.MyEdge), v1);
  put(KindOf(c2.MyEdge), v2);
  // Each pair of kinds is turned into lo and hi; when both are given directly nothing is left to
  // do.
  if (lo && hi) {
  } else if (lo && size) {
    hi = *lo + *size;
  } else if (hi && size) {
    lo = *hi - *size;
  } else if (center && size) {
    // With centre 100 and size 31, lo is 100 - 15 = 85 and hi is 116. Adding the size to lo keeps
    // it exact when it is odd.
    lo = *center - *size / 2;
    hi = *lo + *size;
  } else if (lo && center) {
    // The far edge mirrors the near one about the centre: lo 10 and centre 50 give hi 90.
    hi = 2 * *center - *lo;
  } else {  // hi && center
    lo = 2 * *center - *hi;
  }
  a.lo = *lo;
  a.hi = *hi;
  a.state = 2;
}

std::map<const TWindow *, TRect> TLayoutSolver::Solve() {
  for (const TWindow *w : order_) {
    SolveAxis(w, true);
    SolveAxis(w, false);
  }
  std::map<const TWindow *, TRect> out;
  // Holds only windows added with metrics; fixed ones serve as references and are not returned, so
  // Layout leaves them where they are.
  for (const TWindow *w : order_) {
    const Entry &e = entries_.at(w);
    out[w] = TRect(e.h.lo, e.v.lo, e.h.hi, e.v.hi);
  }
  return out;
}

TLayoutWindow::TLayoutWindow(TWindow *parent, const std::string &title, TModule *module)
    : TWindow(parent, title, module) {}

TLayoutWindow::~TLayoutWindow() = default;

// Checked before storing, so bad metrics throw here and leave earlier ones in place. The new
// metrics take effect at the next Layout.
void TLayoutWindow::SetChildLayoutMetrics(TWindow &child, const TLayoutMetrics &metrics) {
  CheckLayoutMetrics(metrics);
  for (auto &m : metrics_)
    if (m.first == &child) {
      m.second = metrics;
      return;
    }
  metrics_.emplace_back(&child, metrics);
}

bool TLayoutWindow::GetChildLayoutMetrics(const TWindow &child, TLayoutMetrics &metrics) const {
  for (const auto &m : metrics_)
    if (m.first == &child) {
      metrics = m.second;
      return true;
    }
  return false;
}

bool TLayoutWindow::RemoveChildLayoutMetrics(const TWindow &child) {
  auto it = std::find_if(metrics_.begin(), metrics_.end(), [&](const auto &m) { return m.first == &child; });
  if (it == metrics_.end()) return false;
  metrics_.erase(it);
  return true;
}

void TLayoutWindow::RemoveChild(TWindow *child) {
  if (child) RemoveChildLayoutMetrics(*child);
}

std::map<const TWindow *, TRect> TLayoutWindow::ComputeLayout() const {
  const QRect r = IsWindow() ? GetClientRect() : QRect();
  return ComputeLayout(TSize(r.width(), r.height()));
}

std::map<const TWindow *, TRect> TLayoutWindow::ComputeLayout(TSize client) const {
  const TDialogUnits units = TDialogUnits::ForFont(IsWindow() ? GetHandle()->font() : QFont());
  TLayoutSolver solver(client, units.baseX, units.baseY);
  auto rectOf = [](const TWindow *w) {
    if (!w->IsWindow()) return TRect();
    const QRect g = w->GetHandle()->geometry();
    // The right and bottom edges are computed from the size because QRect::right() is one less
    // than left plus width, while the solver counts with exclusive edges.
    return TRect(g.left(), g.top(), g.left() + g.width(), g.top() + g.height());
  };
  // Only children still in the window tree count: the metrics of a child
  // deleted meanwhile are never looked at.
  const auto &children = GetChildren();
  for (TWindow *c : children) {
    TLayoutMetrics m;
    if (GetChildLayoutMetrics(*c, m))
      solver.Add(c, m, rectOf(c));
    else
      solver.AddFixed(c, rectOf(c));
  }
  return solver.Solve();
}

void TLayoutWindow::Layout() {
  const auto &children = GetChildren();
  // Compares addresses only and so never touches a child that may be deleted. Dropping stale
  // entries also keeps a later window at the same address from inheriting them.
  std::erase_if(metrics_,
                [&](const auto &m) { return std::find(children.begin(), children.end(), m.first) == children.end(); });
  if (!IsWindow()) return;
  for (const auto &[w, r] : ComputeLayout()) {
    auto *child = const_cast<TWindow *>(w);
    // Constraints may cross, for instance when the window is very small; a negative size is then
    // taken as 0.
    if (child->IsWindow()) child->MoveWindow(QRect(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height())));
  }
}

void TLayoutWindow::SetupWindow() {
  TWindow::SetupWindow();
  Layout();
}

bool TLayoutWindow::PreProcessMsg(QEvent *event) {
  if (event->type() == QEvent::Resize) Layout();
  return TWindow::PreProcessMsg(event);
}
