/*
 * Offers the surcharge kinds to the program: it registers one ready-made prototype per kind, built
 * from the classes' def_ values, and supplies the family's name, bitmap and icon strip. A test of
 * the dynamic type tells whether an object belongs to the family. The prototypes go through the
 * ordinary constructors, so for the finite kinds a default that fails validation shows up as an
 * InvalidObject exception while they are being added.
 */
#include "surchfactory.h"

#include "gdi.h"
#include "linestrip.h"
#include "pointarea.h"
#include "surchargedll.h"
#include "uniform.h"

SurchargeFactory::SurchargeFactory() : Factory(SurchargeString(SurchargeStrings::FamilyPlural)) {}

SurchargeFactory::~SurchargeFactory() = default;

TBitmap *SurchargeFactory::CreateBitmap() const {
  return new TBitmap(TBitmap::FromResource(*SurchargeDLL::Instance(), "bitmaps/301.png"));
}

TBitmap *SurchargeFactory::CreateIconStrip() const { return Surcharge::CreateBitmapStrip(0); }

// A null pointer gives false, and a class derived from one of the registered kinds is accepted
// too.
bool SurchargeFactory::Contains(const EngineeringObject *object) const {
  return dynamic_cast<const Surcharge *>(object) != nullptr;
}

void SurchargeFactory::AddPrototypes() {
  const auto dur = Action::def_duration;
  const auto eff = Action::def_effect;
  const auto &depth = Surcharge::def_depth;
  const auto &R = FiniteSurcharge::def_reflection;
  AddPrototype(new UniformSurcharge("", UniformSurcharge::HALoading, depth, dur, eff));
  // The null method makes the FiniteSurcharge constructor install a HybridElastic, so the finite
  // prototypes each own a separate method object.
  AddPrototype(new ParaStripSurcharge("", StripSurcharge::def_magnitude, depth, StripSurcharge::def_offset,
                                      StripSurcharge::def_width, dur, eff, R, nullptr));
  AddPrototype(new PerpStripSurcharge("", StripSurcharge::def_magnitude, depth, StripSurcharge::def_offset,
                                      StripSurcharge::def_width, dur, eff, R, nullptr));
  AddPrototype(new AreaSurcharge("", AreaSurcharge::def_magnitude, depth, AreaSurcharge::def_offset,
                                 AreaSurcharge::def_offset_along, AreaSurcharge::def_width,
                                 AreaSurcharge::def_width_along, dur, eff, R, nullptr));
  AddPrototype(new ParaLineSurcharge("", LineSurcharge::def_magnitude, depth, LineSurcharge::def_offset, dur, eff,
                                     R, nullptr));
  AddPrototype(new PerpLineSurcharge("", LineSurcharge::def_magnitude, depth, LineSurcharge::def_offset, dur, eff,
                                     R, nullptr));
  AddPrototype(new PointSurcharge("", PointSurcharge::def_magnitude, depth, PointSurcharge::def_offset,
                                  PointSurcharge::def_offset_along, dur, eff, R, nullptr));
}
