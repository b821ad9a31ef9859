// Layout windows: windows whose children are placed by constraints relative
// to each other and to the parent's client area.
//
// A child's layout metrics hold four constraints, two for each axis: X and
// Width for the horizontal one, Y and Height for the vertical one. X names
// the left edge, the centre or the right edge; Width names the width or the
// other horizontal edge (the same for Y and Height). Each constraint fixes
// its edge from an edge of the parent (lmParent) or of a sibling:
//
//   lmSameAs              my edge = other edge + value
//   lmAbove / lmLeftOf    my edge = other edge - value (a margin)
//   lmBelow / lmRightOf   my edge = other edge + value (a margin)
//   lmPercentOf           my edge = other edge * value / 100 (whole pixels,
//                         rounded towards zero)
//   lmAbsolute            my edge = value (from the parent's client origin)
//   lmAsIs                my edge stays where the child's window has it
//
// The parent's edges are those of its client area: left and top 0, right
// and width its client width, bottom and height its client height, centre
// half the width (or height). Values are pixels, or layout units when the
// constraint's Units say so: a horizontal unit is a quarter of the layout
// window's average character width, a vertical unit an eighth of its
// character height (the units of dialog templates). Percentages are never
// converted.
//
// Layout() places every child that has metrics; it runs whenever the
// layout window is resized. Constraints that depend on each other in a
// circle, or name a window that is not a child of the layout window, are a
// TXOwl error.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "geometry.h"
#include "window.h"

enum TEdge { lmLeft, lmTop, lmRight, lmBottom, lmCenter, lmWidth, lmHeight };

enum TRelationship {
  lmAsIs = 0,
  lmPercentOf = 1,
  lmAbove = 2,
  lmLeftOf = lmAbove,
  lmSameAs = 3,
  lmBelow = 4,
  lmRightOf = lmBelow,
  lmAbsolute = 5
};

enum TMeasurementUnits { lmPixels, lmLayoutUnits };

// The parent, as the window a constraint refers to.
inline constexpr TWindow *lmParent = nullptr;

struct TLayoutConstraint {
  TWindow *RelWin = lmParent;
  TEdge MyEdge = lmLeft;
  TRelationship Relationship = lmAsIs;
  TEdge OtherEdge = lmLeft;
  // The margin, offset, percentage or absolute position.
  int Value = 0;
  TMeasurementUnits Units = lmPixels;

  void Set(TEdge edge, TRelationship rel, TWindow *otherWin, TEdge otherEdge, int value = 0) {
    MyEdge = edge;
    Relationship = rel;
    RelWin = otherWin;
    OtherEdge = otherEdge;
    Value = value;
  }
  bool operator==(const TLayoutConstraint &) const = default;
};

struct TLayoutMetrics {
  // Every constraint "as is": a child keeps the place its window has.
  TLayoutMetrics();
  TLayoutConstraint X;       // lmLeft, lmCenter or lmRight
  TLayoutConstraint Y;       // lmTop, lmCenter or lmBottom
  TLayoutConstraint Width;   // lmWidth, or the horizontal edge X does not name
  TLayoutConstraint Height;  // lmHeight, or the vertical edge Y does not name
  void SetMeasurementUnits(TMeasurementUnits units);
  bool operator==(const TLayoutMetrics &) const = default;
};

// The arithmetic of a layout, apart from any window: children are keys,
// each with its metrics and its present rectangle (used by lmAsIs, and for
// a sibling that has no metrics).
class TLayoutSolver {
 public:
  struct Child {
    const TWindow *window;
    TLayoutMetrics metrics;
    TRect current;
  };
  // Pixels per layout unit: a horizontal unit is baseX / 4 pixels, a
  // vertical one baseY / 8.
  TLayoutSolver(TSize client, int baseX = 4, int baseY = 8) : client_(client), baseX_(baseX), baseY_(baseY) {}
  void Add(const TWindow *window, const TLayoutMetrics &metrics, const TRect &current = {});
  // A window without metrics that constraints may refer to.
  void AddFixed(const TWindow *window, const TRect &current);
  // The rectangle of every child with metrics, in the parent's client
  // coordinates. Throws TXOwl for circular or unknown references.
  std::map<const TWindow *, TRect> Solve();

 private:
  struct Axis {
    int lo = 0, hi = 0;
    int state = 0;  // 0 unsolved, 1 solving, 2 solved
  };
  struct Entry {
    TLayoutMetrics metrics;
    TRect current;
    bool fixed = false;
    Axis h, v;
  };
  void SolveAxis(const TWindow *w, bool horizontal);
  int EdgeOf(const TWindow *w, TEdge edge, bool horizontal);
  int Evaluate(const TLayoutConstraint &c, const Entry &e, bool horizontal);
  int Pixels(int value, TMeasurementUnits units, bool horizontal) const;

  TSize client_;
  int baseX_, baseY_;
  std::map<const TWindow *, Entry> entries_;
  std::vector<const TWindow *> order_;
};

// Checks that metrics name sensible edges (X a horizontal position, Width a
// width or the other horizontal edge, and so on); TXOwl when they do not.
void CheckLayoutMetrics(const TLayoutMetrics &metrics);

class TLayoutWindow : public TWindow {
 public:
  explicit TLayoutWindow(TWindow *parent, const std::string &title = {}, TModule *module = nullptr);
  ~TLayoutWindow() override;

  // Places every child that has metrics over the client area.
  virtual void Layout();
  // Gives a child its metrics (replacing earlier ones); the next Layout
  // places it. TXOwl for metrics that name impossible edges.
  void SetChildLayoutMetrics(TWindow &child, const TLayoutMetrics &metrics);
  // False, with the metrics left alone, for a child without metrics.
  bool GetChildLayoutMetrics(const TWindow &child, TLayoutMetrics &metrics) const;
  // Answers whether the child had metrics.
  bool RemoveChildLayoutMetrics(const TWindow &child);
  // Forgets the metrics of a child that is going away.
  virtual void RemoveChild(TWindow *child);

  // The rectangles Layout gives the children with metrics, for a client
  // area of the given size (the present one by default).
  std::map<const TWindow *, TRect> ComputeLayout() const;
  std::map<const TWindow *, TRect> ComputeLayout(TSize client) const;

  void SetupWindow() override;

 protected:
  bool PreProcessMsg(QEvent *event) override;

 private:
  std::vector<std::pair<TWindow *, TLayoutMetrics>> metrics_;
};
