// surchargelib's module object: the source of the surcharges' and the
// surcharge methods' texts, pictures and cursors.
#pragma once

#include <string>

#include "module.h"

BASTRA_DECLARE_MODULE(SurchargeDLL)

// A text of surchargelib's string table.
std::string SurchargeString(unsigned id);

// String ids of surchargelib.
namespace SurchargeStrings {
enum : unsigned {
  WidthLabel = 106,
  OffsetLabel = 157,
  OffsetAlongLabel = 158,
  WidthAlongLabel = 160,
  LoadTypeLabel = 161,
  MethodLabel = 162,
  ReflectionLabel = 163,
  FamilyName = 600,
  FamilyPlural = 601,
  UniformName = 602,
  ParaStripName = 603,
  PerpStripName = 604,
  AreaName = 605,
  ParaLineName = 606,
  PerpLineName = 607,
  PointName = 608,
  HALoading = 610,  // 610..616 the load types 1..7
  CustomLoading = 617,
  HybridElasticName = 620,
  BoussinesqName = 621,
  WedgeName = 622,
  KreyName = 623,
  TerzaghiName = 624,
  InvalidMethodMsg = 805,
  InvalidCoefficientMsg = 806,
  InvalidLoadTypeMsg = 843,
};
}
