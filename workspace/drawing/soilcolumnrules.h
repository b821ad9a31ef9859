// What a soil column of a drawing page does with boreholes, layers and
// soils, apart from any window: what a click selects, what a drop may
// place where, how a dropped object is placed, and how an object moved
// out of the column is given up and, when the target refused it, taken
// back where it was.
//
// Depths are lengths below the top of the borehole (positive downwards);
// the column's drawing has y upwards, so a point at y lies at depth -y.
#pragma once

#include <vector>

#include "quantity.h"

class Borehole;
class EngineeringObject;
class Layer;
class Soil;

// What a click in a column selects.
struct ColumnSelection {
  const EngineeringObject *object = nullptr;  // the new focus object; null clears the focus
  Layer *layer = nullptr;                     // the layer holding a selected soil
};

// By the keys held: neither or both the borehole; Ctrl alone its layer at
// the depth; Shift alone that layer's soil (and the layer with it). Ctrl
// or Shift alone where no layer contains the depth selects nothing; no
// borehole selects nothing.
ColumnSelection SelectInColumn(Borehole *borehole, const Quantity<0, 1, 0, double> &depth, bool ctrl, bool shift);

// Whether a column takes the object into that container (found at the
// drop point; null for none): a borehole anywhere, a layer into a
// borehole, any soil into a drained layer, a cohesive soil into an
// undrained layer.
bool ColumnCanContain(const EngineeringObject &object, const EngineeringObject *container);

// A drag query's answer over a column whose side shows the borehole (null
// for none): the borehole as container, else its layer at the depth.
bool ColumnTakes(const EngineeringObject &object, const Borehole *borehole, const Quantity<0, 1, 0, double> &depth);

// Places a dropped layer or soil (a borehole goes to the page instead): a
// layer into the borehole at the depth (refused when the borehole holds
// it already), a soil onto the borehole's layer at the depth (refused by
// a layer of the wrong kind). Answers the object that changed, the
// borehole or the layer, or null when nothing was placed; nothing is
// left half-done.
EngineeringObject *PlaceInColumn(const EngineeringObject &object, Borehole *borehole,
                                 const Quantity<0, 1, 0, double> &depth);

// A layer or soil leaving a column on a move: the layer out of the
// column's borehole, the soil out of the layer remembered with it. Until
// Keep() the object can be put back exactly where it was.
class ColumnGiveUp {
 public:
  // Gives the object up when it is a layer of borehole or the soil of
  // soilLayer; anything else is left alone (GaveUp() false).
  ColumnGiveUp(const EngineeringObject &object, Borehole *borehole, Layer *soilLayer);
  ColumnGiveUp(const ColumnGiveUp &) = delete;
  ColumnGiveUp &operator=(const ColumnGiveUp &) = delete;

  bool GaveUp() const { return changed_ != nullptr; }
  // The borehole the layer left, or the layer the soil left.
  EngineeringObject *Changed() const { return changed_; }
  // The target refused: the layer goes back to its place in the borehole,
  // the soil back into its layer.
  void Restore();

 private:
  EngineeringObject *changed_ = nullptr;
  Borehole *borehole_ = nullptr;
  Layer *layer_ = nullptr;
  const Soil *soil_ = nullptr;
  std::vector<Layer *> before_;  // the borehole's layers before the layer left
};
