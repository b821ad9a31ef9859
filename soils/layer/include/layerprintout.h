// The report tables of the document's layers: one row of properties per
// layer, and the layers' own limiting earth pressure coefficients.
#pragma once

#include "engobjprintout.h"
#include "layer.h"

class LayerPrintout : public EngineeringObjectPrintout {
 public:
  explicit LayerPrintout(const OutputParams &params);
  // One row for a Layer (a bad cast otherwise, and no row).
  void AddObject(const EngineeringObject *object) override;

 private:
  Layer::Length lengthUnit_;
};

class LayerPrintoutExtra : public EngineeringObjectPrintout {
 public:
  explicit LayerPrintoutExtra(const OutputParams &params);
  // One row for a Layer: its method's name, and the four coefficients only
  // for custom coefficients.
  void AddObject(const EngineeringObject *object) override;
};
