/*
 * Defines the constructors of the picture and table classes, a pair for each use of the macro. The
 * name is pasted into both class names and the accessor: AsBuilt gives EarthPrPicAsBuilt and
 * EarthPrSSAsBuilt, both reading Stage::GetEarthPressuresAsBuilt, so a new name needs an accessor
 * of that form in Stage.
 */
#include "earthprcases.h"

#include "bastramodule.h"
#include "resulttablestrings.h"
#include "stage.h"

namespace R = ResultTableStrings;

#define BASTRA_EARTHPR_CASE(Name, TitleId)                                                         \
  EarthPrPic##Name::EarthPrPic##Name(Stage &stage, TWindow *parent)                                \
      : EarthPrPic(stage, BastraString(TitleId), &Stage::GetEarthPressures##Name, parent, nullptr, \
                   nullptr) {}                                                                     \
  EarthPrSS##Name::EarthPrSS##Name(Stage &stage, TWindow *parent)                                  \
      : EarthPrSS(stage, BastraString(TitleId), &Stage::GetEarthPressures##Name, parent, nullptr,  \
                  nullptr) {}

BASTRA_EARTHPR_CASE(AsBuilt, R::CaseAsBuilt)
BASTRA_EARTHPR_CASE(AtMinSafeEmbedment, R::CaseAtMinSafeEmbedment)
BASTRA_EARTHPR_CASE(WithMaxSafetyFactors, R::CaseWithMaxSafetyFactors)
BASTRA_EARTHPR_CASE(AtFailure, R::CaseAtFailure)

#undef BASTRA_EARTHPR_CASE
