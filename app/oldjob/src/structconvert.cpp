// Conversions of walls, props and anchors, surcharges and loads between
// job-file records and the current objects.
#include <cmath>
#include <functional>
#include <memory>

#include "angle.h"
#include "convertcheck.h"
#include "anchor.h"
#include "boredpilewall.h"
#include "diaphragmwall.h"
#include "exceptions.h"
#include "linestrip.h"
#include "load.h"
#include "material.h"
#include "oldconvert.h"
#include "pointarea.h"
#include "prop.h"
#include "sheetpilesection.h"
#include "sheetpilewall.h"
#include "surchmethod.h"
#include "uniform.h"
#include "units.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
using Ratio = Quantity<0, 0, 0, double>;

// Reduced levels of the record from depths below the datum, and back.
double LevelOf(const Length &datum, const Length &depth) { return (datum - depth).Value(); }
Length DepthOf(const Length &datum, double level) { return Length(datum.Value() - level); }

// Section ranges of the wall record.
enum SectionRange { CustomRange = 0, BrannockRange = 1, OstrelRange = 2, NoRange = -1 };

}  // namespace

// ---- Walls -------------------------------------------------------------

OldWall *ConvertWall(const Wall &wall, int code) {
  int type = 0;
  double width = 0, spacing = 1;
  int range = NoRange;
  std::string sectionName;
  if (auto *sheet = dynamic_cast<const SheetPileWall *>(&wall)) {
    const SheetPileSection *section = sheet->Section();
    if (!section)
      throw XVersion1(JobStrings::WallExport, BastraString(JobStrings::WallExport) + ": " + wall.Name());
    type = 3;
    if (dynamic_cast<const Ostrel *>(section))
      range = OstrelRange;
    else if (dynamic_cast<const Brannock *>(section))
      range = BrannockRange;
    else
      range = CustomRange;  // reads back as a custom wall of the same area and inertia
    sectionName = section->Name();
  } else if (auto *bored = dynamic_cast<const BoredPileWall *>(&wall)) {
    if (dynamic_cast<const SecantPileWall *>(&wall))
      type = 0;
    else if (dynamic_cast<const ContiguousPileWall *>(&wall))
      type = 1;
    else
      type = 4;
    width = bored->Diameter().Value();
    spacing = bored->Spacing().Value();
  } else if (auto *diaphragm = dynamic_cast<const DiaphragmWall *>(&wall)) {
    type = 2;
    width = diaphragm->Width().Value();
  } else if (auto *custom = dynamic_cast<const CustomWall *>(&wall)) {
    type = 5;
    width = custom->Width().Value();
  } else {
    throw XVersion1(JobStrings::WallExport);
  }
  const double length = (wall.Height() + wall.Upstand()).Value();
  return new OldWall(type, code, length, wall.Upstand().Value(), width, spacing,
                     wall.Area().As(SIUnits<double>::m2_per_m), wall.YoungsModulus().As(SIUnits<double>::kPa),
                     wall.Inertia().As(SIUnits<double>::m4_per_m), range, sectionName);
}

namespace {

// The material of a custom wall: steel when steel takes the modulus, else
// concrete, else a custom material of steel's density.
Material *CustomWallMaterial(const Modulus_t &e) {
  if (Steel().IsValidYoungsModulus(e)) return new Steel(e, Steel::defDensity);
  if (Concrete().IsValidYoungsModulus(e)) return new Concrete(e, Concrete::defDensity);
  return new CustomMaterial(e, Steel::defDensity);
}

// A sheet-pile record holds no width (Width 0): the custom wall that
// stands for it is drawn as thick as a solid plate of the record's area and
// inertia per metre run (t with t = A and t^3 / 12 = I, so t = sqrt(12 I / A)).
Length CustomWidth(const OldWall &record) {
  if (record.Width > 0) return Length(record.Width);
  if (record.Area > 0 && record.Inertia > 0) return Length(std::sqrt(12 * record.Inertia / record.Area));
  return Length(record.Width);  // refused by the wall with its own message
}

Wall *CustomSteelWall(const OldWall &record, const Length &height, const Length &upstand, const Modulus_t &e) {
  return new CustomWall("Wall", height, upstand, CustomWidth(record), Length(record.Area),
                        Quantity<0, 3, 0>(record.Inertia), CustomWall::def_modulus, new Steel(e, Steel::defDensity));
}

// A sheet-pile wall of a section of the database; a section the database
// lacks (or a database that cannot be read) gives the custom wall of the
// record's own area and inertia, so that the wall can still be analysed.
Wall *SheetPileWallOf(const OldWall &record, const Length &height, const Length &upstand, const Modulus_t &e,
                      JobNotes *notes) {
  std::unique_ptr<SheetPileSection> section;
  if (record.SectionRange == OstrelRange)
    section = std::make_unique<Ostrel>(record.SectionName);
  else
    section = std::make_unique<Brannock>(record.SectionName);
  try {
    section->GetProperties();
  } catch (const Exception &e2) {
    if (notes)
      notes->push_back(JobNote{"Wall", 0,
                               JobText(JobStrings::NoteSection,
                                       {{"%NAME", record.SectionName}, {"%REASON", std::string(e2.what())}})});
    return CustomSteelWall(record, height, upstand, e);
  }
  // The wall takes the section and the steel as it is built.
  Material *steel = new Steel(e, Steel::defDensity);
  return new SheetPileWall("Wall", height, upstand, section.release(), steel);
}

}  // namespace

Wall *ConvertOldWall(const OldWall &record, JobNotes *notes) {
  using namespace convertcheck;
  if (record.Type < 0 || record.Type > 5) throw XVersion1(JobStrings::WallConvert);
  const std::string key = "Wall";
  const Length upstand(record.Upstand);
  const Length height(record.Length - record.Upstand);
  const Modulus_t e(record.Modulus * 1000);
  const Length width(record.Width), spacing(record.Spacing);
  // Each kind takes its material as it is built: a kind that refuses a
  // value has already taken it and frees it with itself. A refusal fails
  // the record with the kind's own text.
  auto concrete = [&] { return new Concrete(e, Concrete::defDensity); };
  std::unique_ptr<Wall> wall = Made<Wall>(key, [&]() -> Wall * {
    switch (record.Type) {
      case 0: return new SecantPileWall("Wall", height, upstand, width, spacing, concrete());
      case 1: return new ContiguousPileWall("Wall", height, upstand, width, spacing, concrete());
      case 2: return new DiaphragmWall("Wall", height, upstand, width, concrete());
      case 3:
        if (record.SectionRange == BrannockRange || record.SectionRange == OstrelRange)
          return SheetPileWallOf(record, height, upstand, e, notes);
        return CustomSteelWall(record, height, upstand, e);
      case 4: return new KingPostWall("Wall", height, upstand, width, spacing, concrete());
      default:
        return new CustomWall("Wall", height, upstand, width, Length(record.Area), Quantity<0, 3, 0>(record.Inertia),
                              CustomWall::def_modulus, CustomWallMaterial(e));
    }
  });
  // The kinds' constructors store height and upstand unchecked: a record
  // whose upstand exceeds its length is refused here, with the wall's own
  // text, rather than becoming a wall of negative height.
  SetField(key, "Length", record.Length, [&] { wall->Height(height); });
  SetField(key, "Upstand", record.Upstand, [&] { wall->Upstand(upstand); });
  return Valid(key, std::move(wall));
}

// ---- Props and anchors -------------------------------------------------

OldProp *ConvertSupport(const Support &support, const Length &datum) {
  int type = 0;
  if (dynamic_cast<const Prop *>(&support))
    type = support.IsPermanent() ? 1 : 0;
  else if (dynamic_cast<const Anchor *>(&support))
    type = 2;
  else
    throw XVersion1(JobStrings::PropExport);
  // Written as held: the import reads an anchor's inclination unchanged and
  // refuses one below level.
  const double inclination = support.Inclination().Degrees();
  const int kind = std::fabs(inclination) < 0.001 ? 0 : inclination > 0 ? 1 : 2;
  return new OldProp(type, LevelOf(datum, support.Depth()), support.PreStress().As(SIUnits<double>::kN),
                     support.Compressibility().As(SIUnits<double>::m_per_N), support.Spacing().Value(), kind,
                     inclination, 0);
}

Support *ConvertOldProp(const OldProp &record, int number, const Length &datum) {
  using namespace convertcheck;
  if (record.Type < 0 || record.Type > 2) throw XVersion1(JobStrings::PropConvert);
  if (record.Type == 2 && record.Inclination < 0) throw XVersion1(JobStrings::PropConvert);
  if (record.Type != 2 && (record.InclinationKind < 0 || record.InclinationKind > 2)) return nullptr;
  const std::string key = "Prop" + std::to_string(number);
  const std::string propName = "Prop " + std::to_string(number);
  const Length depth = DepthOf(datum, record.Level);
  const Length spacing(record.Spacing);
  const Support::Flexibility compressibility(record.Compressibility);
  const Support::Force preStress(record.PreStress * 1000);
  const bool temporary = record.Type != 1;
  // Made at the datum, a metre apart, rigid and without pre-stress (and a
  // raking prop or an anchor at 10 degrees), then given the record's values
  // through the support's setters, so that what the support refuses names
  // its field.
  const Length zero(0.0), one(1.0);
  const Support::Flexibility rigid(0.0);
  const Support::Force none(0.0);
  const Angle placed(10.0);
  std::unique_ptr<Support> support;
  std::function<void()> incline;
  if (record.Type == 2) {
    auto *anchor = new SimpleAnchor("Anchor (" + propName + ")", zero, placed, one, rigid, none, true);
    support.reset(anchor);
    incline = [&, anchor] { anchor->Inclination(Angle(record.Inclination)); };
  } else if (record.InclinationKind == 0) {
    support.reset(new HorizontalProp(propName, zero, one, rigid, none, temporary));
  } else {
    auto *raking = new RakingProp(propName, zero, placed, one, rigid, none, temporary);
    support.reset(raking);
    incline = [&, raking] { raking->Inclination(Angle(record.Inclination)); };
  }
  auto set = [&](const char *field, double value, auto &&setter) { SetField(key, field, value, setter); };
  Support &s = *support;
  set("Level", record.Level, [&] { s.SetProperties(depth, one, s.IsTemporary()); });
  set("PreStress", record.PreStress, [&] { s.SetStructuralProperties(rigid, preStress); });
  set("Spacing", record.Spacing, [&] { s.SetProperties(depth, spacing, s.IsTemporary()); });
  if (incline) set("Inclination", record.Inclination, incline);
  set("Compressibility", record.Compressibility, [&] { s.SetStructuralProperties(compressibility, preStress); });
  return Valid(key, std::move(support));
}

// ---- Surcharges --------------------------------------------------------

namespace {

// Method codes of the record; the derived classes are tested first.
int MethodCode(const SurchargeMethod *method) {
  if (dynamic_cast<const HybridElastic *>(method)) return 0;
  if (dynamic_cast<const Terzaghi *>(method)) return 4;
  if (dynamic_cast<const Boussinesq *>(method)) return 1;
  if (dynamic_cast<const Krey *>(method)) return 3;
  if (dynamic_cast<const WedgeMethod *>(method)) return 2;
  throw XVersion1(JobStrings::SurchargeExport);
}

SurchargeMethod *MethodOf(int code) {
  switch (code) {
    case 0: return new HybridElastic();
    case 1: return new Boussinesq();
    case 2: return new WedgeMethod();
    case 3: return new Krey();
    case 4: return new Terzaghi();
    default: throw XVersion1(JobStrings::SurchargeConvert);
  }
}

}  // namespace

OldSurcharge *ConvertSurcharge(const Surcharge &surcharge, const Length &datum) {
  int type = 0;
  double d[4] = {0, 0, 0, 0};
  double reflection = 0;
  int method = 0;
  if (auto *finite = dynamic_cast<const FiniteSurcharge *>(&surcharge)) {
    if (auto *line = dynamic_cast<const LineSurcharge *>(finite)) {
      if (dynamic_cast<const ParaLineSurcharge *>(line)) {
        type = 4;
        d[2] = line->Offset().Value();
      } else {
        type = 5;
        d[0] = line->Offset().Value();
      }
    } else if (auto *strip = dynamic_cast<const StripSurcharge *>(finite)) {
      if (dynamic_cast<const PerpStripSurcharge *>(strip)) {
        type = 3;
        d[0] = strip->Offset().Value();
        d[1] = strip->Width().Value();
      } else {
        type = 2;
        d[2] = strip->Offset().Value();
        d[3] = strip->Width().Value();
      }
    } else if (auto *area = dynamic_cast<const AreaSurcharge *>(finite)) {
      type = 1;
      d[0] = area->Width().Value();
      d[1] = area->WidthAlong().Value();
      d[2] = area->Offset().Value();
      d[3] = area->OffsetAlong().Value();
    } else if (auto *point = dynamic_cast<const PointSurcharge *>(finite)) {
      type = 6;
      d[0] = point->OffsetAlong().Value();
      d[2] = point->Offset().Value();
    } else {
      throw XVersion1(JobStrings::SurchargeExport);
    }
    method = MethodCode(finite->Method());
    reflection = finite->Reflection().Value();
  }
  // The magnitude is written in kilo-units of its base unit, whatever unit
  // the surcharge holds it in, and the Units field names that unit.
  const std::string units = type == 6                ? SIUnits<double>::kN.Units()
                            : type == 4 || type == 5 ? SIUnits<double>::kN_per_m.Units()
                                                     : SIUnits<double>::kPa.Units();
  return new OldSurcharge(type, surcharge.MagnitudeValue() * 0.001, units, d, LevelOf(datum, surcharge.Depth()),
                          reflection, method);
}

Surcharge *ConvertOldSurcharge(const OldSurcharge &record, int number, const Length &datum) {
  using namespace convertcheck;
  // The method is made (and a bad code refused) before anything else, for
  // the uniform surcharge too.
  std::unique_ptr<SurchargeMethod> method(MethodOf(record.Method));
  if (record.Type < 0 || record.Type > 6) throw XVersion1(JobStrings::SurchargeConvert);
  const std::string key = "Surcharge" + std::to_string(number);
  const std::string name = "Surcharge " + std::to_string(number);
  const Length depth = DepthOf(datum, record.Level);
  const double magnitude = record.Magnitude * 1000;
  const double *d = record.Dimensions;
  const Ratio reflection(record.Reflection);
  const Ratio defReflection = FiniteSurcharge::def_reflection;
  constexpr auto permanent = Action::Permanent;
  constexpr auto unfavourable = Action::Unfavourable;
  // Each surcharge is made of values its class takes (a unit magnitude and
  // width, no offset, at the datum) and then given the record's values
  // through its own setters, field by field in the record's order: what
  // the class refuses names its field, and a refused value never reaches
  // a constructor that would already hold the method.
  const Length zero(0.0), one(1.0);
  std::unique_ptr<Surcharge> made;
  auto set = [&](const char *field, double value, auto &&setter) { SetField(key, field, value, setter); };
  auto level = [&] { set("Level", record.Level, [&] { made->Depth(depth); }); };
  auto dimension = [&](int i, auto &&setter) {
    static const char *const fields[] = {"Dimension1", "Dimension2", "Dimension3", "Dimension4"};
    set(fields[i], d[i], [&] { setter(Length(d[i])); });
  };
  FiniteSurcharge *finite = nullptr;
  auto finish = [&](bool ownReflection) {
    if (ownReflection) set("Reflection", record.Reflection, [&] { finite->Reflection(reflection); });
    finite->Method(method.release());  // the surcharge owns it from here
  };
  switch (record.Type) {
    case 0: {
      auto *uniform = new UniformSurcharge(name, surch::Pressure(1.0), zero, Action::Variable, Action::def_effect);
      made.reset(uniform);
      set("Magnitude", record.Magnitude, [&] { uniform->Magnitude(surch::Pressure(magnitude)); });
      level();
      break;
    }
    case 1: {
      auto *area = new AreaSurcharge(name, surch::Pressure(1.0), zero, zero, zero, one, one, permanent, unfavourable,
                                     defReflection, nullptr);
      made.reset(area), finite = area;
      set("Magnitude", record.Magnitude, [&] { area->Magnitude(surch::Pressure(magnitude)); });
      level();
      dimension(0, [&](const Length &v) { area->Width(v); });
      dimension(1, [&](const Length &v) { area->WidthAlong(v); });
      dimension(2, [&](const Length &v) { area->Offset(v); });
      dimension(3, [&](const Length &v) { area->OffsetAlong(v); });
      finish(true);
      break;
    }
    case 2:
    case 3: {
      const bool parallel = record.Type == 2;
      StripSurcharge *strip = nullptr;
      if (parallel)
        strip = new ParaStripSurcharge(name, surch::Pressure(1.0), zero, zero, one, permanent, unfavourable,
                                       defReflection, nullptr);
      else
        strip = new PerpStripSurcharge(name, surch::Pressure(1.0), zero, zero, one, permanent, unfavourable,
                                       defReflection, nullptr);
      made.reset(strip), finite = strip;
      set("Magnitude", record.Magnitude, [&] { strip->Magnitude(surch::Pressure(magnitude)); });
      level();
      dimension(parallel ? 2 : 0, [&](const Length &v) { strip->Offset(v); });
      dimension(parallel ? 3 : 1, [&](const Length &v) { strip->Width(v); });
      finish(parallel);
      break;
    }
    case 4:
    case 5: {
      const bool parallel = record.Type == 4;
      LineSurcharge *line = nullptr;
      if (parallel)
        line = new ParaLineSurcharge(name, surch::LineForce(1.0), zero, zero, permanent, unfavourable, defReflection,
                                     nullptr);
      else
        line = new PerpLineSurcharge(name, surch::LineForce(1.0), zero, zero, permanent, unfavourable, defReflection,
                                     nullptr);
      made.reset(line), finite = line;
      set("Magnitude", record.Magnitude, [&] { line->Magnitude(surch::LineForce(magnitude)); });
      level();
      dimension(parallel ? 2 : 0, [&](const Length &v) { line->Offset(v); });
      finish(parallel);
      break;
    }
    default: {
      auto *point = new PointSurcharge(name, surch::Force(1.0), zero, zero, zero, permanent, unfavourable,
                                       defReflection, nullptr);
      made.reset(point), finite = point;
      set("Magnitude", record.Magnitude, [&] { point->Magnitude(surch::Force(magnitude)); });
      level();
      dimension(0, [&](const Length &v) { point->OffsetAlong(v); });
      dimension(2, [&](const Length &v) { point->Offset(v); });
      finish(true);
      break;
    }
  }
  return Valid(key, std::move(made));
}

// ---- Loads -------------------------------------------------------------

OldLoad *ConvertLoad(const Load &load, const Length &datum) {
  int type = 0;
  double offset = 0;
  if (auto *vertical = dynamic_cast<const VerticalForce *>(&load)) {
    type = 0;
    offset = vertical->Offset().Value();
  } else if (dynamic_cast<const Shear *>(&load)) {
    type = 1;
  } else if (dynamic_cast<const Moment *>(&load)) {
    type = 2;
  } else {
    throw XVersion1(JobStrings::LoadExport);
  }
  // Written in kilo-units of the base unit, and labelled so.
  const std::string units = type == 2 ? SIUnits<double>::kNm_per_m.Units() : SIUnits<double>::kN_per_m.Units();
  return new OldLoad(type, load.MagnitudeValue() * 0.001, units, LevelOf(datum, load.Depth()), offset);
}

Load *ConvertOldLoad(const OldLoad &record, int number, const Length &datum) {
  using namespace convertcheck;
  if (record.Type < 0 || record.Type > 2) throw XVersion1(JobStrings::LoadConvert);
  const std::string key = "Load" + std::to_string(number);
  const std::string name = "Load " + std::to_string(number);
  const Length depth = DepthOf(datum, record.Level);
  const double magnitude = record.Magnitude * 1000;
  // Made at the datum with a unit magnitude, then given the record's values
  // through the load's setters, so that what the load refuses names its
  // field.
  const Length zero(0.0);
  std::unique_ptr<Load> load;
  auto set = [&](const char *field, double value, auto &&setter) { SetField(key, field, value, setter); };
  switch (record.Type) {
    case 0: {
      auto *force = new VerticalForce(name, Load::LineForce(1.0), zero, zero, Action::def_duration, Action::def_effect);
      load.reset(force);
      set("Magnitude", record.Magnitude, [&] { force->Magnitude(Load::LineForce(magnitude)); });
      set("Level", record.Level, [&] { force->Depth(depth); });
      set("Offset", record.Offset, [&] { force->Offset(Length(record.Offset)); });
      break;
    }
    case 1: {
      auto *shear = new Shear(name, Load::LineForce(1.0), zero, Action::def_duration, Action::def_effect);
      load.reset(shear);
      set("Magnitude", record.Magnitude, [&] { shear->Magnitude(Load::LineForce(magnitude)); });
      set("Level", record.Level, [&] { shear->Depth(depth); });
      break;
    }
    default: {
      auto *moment = new Moment(name, Load::LineMoment(1.0), zero, Action::def_duration, Action::def_effect);
      load.reset(moment);
      set("Magnitude", record.Magnitude, [&] { moment->Magnitude(Load::LineMoment(magnitude)); });
      set("Level", record.Level, [&] { moment->Depth(depth); });
      break;
    }
  }
  return Valid(key, std::move(load));
}
