/*
 * One macro gives each soil type its name, pictures, fill brush, property file and stream
 * registration. A single index per type offsets the string, bitmap and pattern numbers, so the
 * resources have to lie in the order of the types. The helpers ahead of the macro turn that index
 * into a new picture or brush from the DLL, and the factory at the end presents the soils as one
 * family.
 */
#include "soiltypes.h"

#include "exceptions.h"
#include "gdi.h"
#include "qvndib.h"
#include "soildll.h"
#include "streambuild.h"

namespace {

TBitmap *SoilPicture(unsigned id) {
  return new TBitmap(TBitmap::FromResource(*SoilDLL::Instance(), "bitmaps/" + std::to_string(id) + ".png"));
}

// Small picture 302 + i; large 334 + i on displays of 256 colours or more,
// else 322 + i.
TBitmap *TypePicture(int index, bool large) {
  // The small picture does not depend on the display. Clay, index 4, gets 306 when small and 338
  // or 326 when large. The two large ranges start exactly twelve apart, so an index of 12 in the
  // lower one would land on 334, the first picture of the upper one.
  if (!large) return SoilPicture(302 + index);
  return SoilPicture((ScreenCaps().Supports256Colours() ? 334 : 322) + index);
}

// The pattern brush of fill pattern 700 + i.
TBrush *FillBrush(int index) {
  return new TBrush(TBitmap::FromResource(*SoilDLL::Instance(), "bitmaps/" + std::to_string(700 + index) + ".png"));
}

// Being noreturn, it can end a function that has a result type without a return statement.
[[noreturn]] void ThrowNoCohesion() { throw Exception(SoilStrings::CohesionIndexMsg, SoilDLL::Instance()); }

}  // namespace

// The class name as text is both the registered stream name and the name readPtr asks for, so
// renaming a class changes the name its records go by.
#define SOIL_TYPE_DEFINITIONS(X, index, file, Streamer)                                              \
  std::string X::Type() const { return SoilString(SoilStrings::FirstTypeName + index); }             \
  TBitmap *X::CreateBitmap(bool large) const { return TypePicture(index, large); }                  \
  int X::TypeIndex() const { return index; }                                                        \
  TBrush *X::CreateBrush() const { return FillBrush(index); }                                       \
  const char *X::DatabaseFileName() const { return file; }                                          \
  ipstream &X::readPtr(ipstream &is, X *&soil) {                                                    \
    soil = ReadTypedPointer<X>(is, #X);                                                             \
    return is;                                                                                      \
  }                                                                                                 \
  namespace {                                                                                       \
  const TStreamableClass X##Registration(#X, &BuildStreamer<X, Streamer>);                          \
  }

SOIL_TYPE_DEFINITIONS(Gravel, 0, "gravel.qdb", GranularSoil::Streamer)
SOIL_TYPE_DEFINITIONS(Sand, 1, "sand.qdb", GranularSoil::Streamer)
SOIL_TYPE_DEFINITIONS(GranularSilt, 2, "gransilt.qdb", GranularSoil::Streamer)
SOIL_TYPE_DEFINITIONS(CohesiveSilt, 3, "chsvsilt.qdb", CohesiveSoil::Streamer)
SOIL_TYPE_DEFINITIONS(Clay, 4, "clay.qdb", CohesiveSoil::Streamer)
SOIL_TYPE_DEFINITIONS(Organic, 5, "organic.qdb", CohesiveSoil::Streamer)
SOIL_TYPE_DEFINITIONS(GranularFill, 6, "granfill.qdb", GranularSoil::Streamer)
SOIL_TYPE_DEFINITIONS(CohesiveFill, 7, "chsvfill.qdb", CohesiveSoil::Streamer)
SOIL_TYPE_DEFINITIONS(Chalk, 8, "chalk.qdb", Soil::Streamer)
SOIL_TYPE_DEFINITIONS(Rock, 9, "rock.qdb", Soil::Streamer)
SOIL_TYPE_DEFINITIONS(RiverSoil, 10, "rivrsoil.qdb", CohesiveSoil::Streamer)
SOIL_TYPE_DEFINITIONS(CustomSoil, 11, "custsoil.qdb", CohesiveSoil::Streamer)

unsigned Organic::CohesionIndex() const { ThrowNoCohesion(); }
unsigned GranularFill::CohesionIndex() const { ThrowNoCohesion(); }
// The class serves as entry index only while there is cohesion: class 3 gives 3, class 5 throws.
unsigned Chalk::CohesionIndex() const {
  if (!HasCohesion()) ThrowNoCohesion();
  return Class();
}

SoilFactory::SoilFactory() : Factory(SoilString(SoilStrings::FamilyPlural)) {}

TBitmap *SoilFactory::CreateBitmap() const { return SoilPicture(300); }
TBitmap *SoilFactory::CreateIconStrip() const { return Soil::CreateBitmapStrip(0); }
// A null obj gives false, since dynamic_cast passes null through.
bool SoilFactory::Contains(const EngineeringObject *obj) const { return dynamic_cast<const Soil *>(obj) != nullptr; }
