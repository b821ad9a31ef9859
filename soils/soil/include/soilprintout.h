// The report tables of the document's soils: a general table, a table of
// unit weights and effective-stress strength, and a table of undrained
// strength for cohesive soils. Quantity columns are titled with the
// quantity's name, a line break and the unit symbol, in the unit that the
// output parameters' SI flag selects.
#pragma once

#include "engobjprintout.h"
#include "soil.h"

class SoilPrintout : public EngineeringObjectPrintout {
 public:
  explicit SoilPrintout(const OutputParams &params);
  // One row for a Soil (a bad cast otherwise, and no row): name, type,
  // class and state descriptors (empty beyond the descriptors), the
  // soil's details.
  void AddObject(const EngineeringObject *object) override;
};

class SoilStrengthPrintout : public EngineeringObjectPrintout {
 public:
  explicit SoilStrengthPrintout(const OutputParams &params);
  // One row for a Soil: weights, failure state, friction, cohesion (the
  // value the analysis uses: 0 for a soil without cohesion) and Poisson's
  // ratio.
  void AddObject(const EngineeringObject *object) override;

 private:
  Soil::Weight_t weightUnit_;
  Soil::Pressure stressUnit_;
};

class SoilUndrainedStrengthPrintout : public EngineeringObjectPrintout {
 public:
  explicit SoilUndrainedStrengthPrintout(const OutputParams &params);
  // One row for a CohesiveSoil: strength, increase and reference level.
  void AddObject(const EngineeringObject *object) override;

 private:
  Soil::Length lengthUnit_;
  Soil::Pressure stressUnit_;
  Soil::Weight_t weightUnit_;
};
