/*
 * Decides by the dynamic type of an object what a soil column may select, accept, place or give
 * up. A drop is asked about with ColumnTakes and carried out by PlaceInColumn, both of which test
 * a soil against the pairings in ColumnCanContain. ColumnGiveUp takes the object out in its
 * constructor and keeps plain pointers to the pieces, so the borehole, layers and soil must
 * outlive it for Restore to work.
 */
#include "soilcolumnrules.h"

#include "borehole.h"
#include "engobj.h"
#include "layer.h"
#include "soil.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
}

ColumnSelection SelectInColumn(Borehole *borehole, const Length &depth, bool ctrl, bool shift) {
  ColumnSelection s;
  if (!borehole) return s;
  if (ctrl == shift) {
    s.object = borehole;
    return s;
  }
  Layer *layer = borehole->FindLayerAtDepth(depth);
  if (!layer) return s;
  if (ctrl) {
    s.object = layer;
  } else {
    // A layer without a soil gives nothing to select, and no layer to
    // take a soil from.
    s.object = layer->GetSoil();
    if (s.object) s.layer = layer;
  }
  return s;
}

bool ColumnCanContain(const EngineeringObject &object, const EngineeringObject *container) {
  if (dynamic_cast<const Borehole *>(&object)) return true;
  if (dynamic_cast<const Layer *>(&object)) return dynamic_cast<const Borehole *>(container) != nullptr;
  // A cohesive soil that misses here falls through to the next test, so a drained layer takes it
  // as it takes other soils.
  if (dynamic_cast<const CohesiveSoil *>(&object) && dynamic_cast<const UndrainedLayer *>(container)) return true;
  if (dynamic_cast<const Soil *>(&object)) return dynamic_cast<const DrainedLayer *>(container) != nullptr;
  return false;
}

bool ColumnTakes(const EngineeringObject &object, const Borehole *borehole, const Length &depth) {
  if (ColumnCanContain(object, borehole)) return true;
  if (!borehole) return false;
  const Layer *layer = borehole->FindLayerAtDepth(depth);
  return layer && ColumnCanContain(object, layer);
}

EngineeringObject *PlaceInColumn(const EngineeringObject &object, Borehole *borehole, const Length &depth) {
  if (!borehole) return nullptr;
  if (auto *layer = dynamic_cast<const Layer *>(&object))
    return borehole->InsertAtDepth(const_cast<Layer *>(layer), depth) ? borehole : nullptr;
  if (auto *soil = dynamic_cast<const Soil *>(&object)) {
    Layer *layer = borehole->FindLayerAtDepth(depth);
    if (!layer || !ColumnCanContain(*soil, layer)) return nullptr;
    try {
      layer->SetSoil(soil);
    } catch (const std::exception &) {
      return nullptr;  // a kind of layer that refuses the soil: unchanged
    }
    return layer;
  }
  return nullptr;
}

ColumnGiveUp::ColumnGiveUp(const EngineeringObject &object, Borehole *borehole, Layer *soilLayer) {
  if (auto *layer = dynamic_cast<const Layer *>(&object)) {
    if (!borehole || !borehole->Contains(*layer)) return;
    // Copied before Remove, since Restore needs the full list with the leaving layer still in its
    // place.
    before_.assign(borehole->Layers().begin(), borehole->Layers().end());
    borehole->Remove(*layer);
    borehole_ = borehole;
    changed_ = borehole;
  } else if (auto *soil = dynamic_cast<const Soil *>(&object)) {
    // A remembered layer that no longer holds this very soil is left alone, so no other soil is
    // taken out of it.
    if (!soilLayer || soilLayer->GetSoil() != soil) return;
    soilLayer->Remove(*soil);
    layer_ = soilLayer;
    soil_ = soil;
    changed_ = soilLayer;
  }
}

void ColumnGiveUp::Restore() {
  if (borehole_) {
    // The layers as they were, in their order: exact, whatever the
    // rounding of the depths.
    borehole_->Clear();
    for (Layer *l : before_) borehole_->AddLayer(l);
  } else if (layer_) {
    layer_->SetSoil(soil_);
  }
  // With these cleared GaveUp() answers false and a second Restore does nothing.
  changed_ = nullptr;
  borehole_ = nullptr;
  layer_ = nullptr;
}
