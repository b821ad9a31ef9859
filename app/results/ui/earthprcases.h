// The picture and the table of each of the four earth-pressure cases of a
// stage: as built, at minimum safe embedment, with maximised safety factors
// and at failure. They differ only in the case's title and the stage
// accessor of its result; the workbook opens them picture before table,
// case by case.
#pragma once

#include "earthprtable.h"
#include "resultpictures.h"

#define BASTRA_EARTHPR_CASE(Name)                                  \
  class EarthPrPic##Name : public EarthPrPic {                     \
   public:                                                         \
    EarthPrPic##Name(Stage &stage, TWindow *parent);               \
  };                                                               \
  class EarthPrSS##Name : public EarthPrSS {                       \
   public:                                                         \
    EarthPrSS##Name(Stage &stage, TWindow *parent);                \
  };

BASTRA_EARTHPR_CASE(AsBuilt)
BASTRA_EARTHPR_CASE(AtMinSafeEmbedment)
BASTRA_EARTHPR_CASE(WithMaxSafetyFactors)
BASTRA_EARTHPR_CASE(AtFailure)

#undef BASTRA_EARTHPR_CASE
