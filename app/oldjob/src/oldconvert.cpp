/*
 * Converts project data, ground, water tables, soils and layers between the document's objects and
 * the records of a job file. Records hold levels that count upward, while objects hold depths
 * below a datum, so both directions subtract from the datum; pressures and unit weights are
 * divided by 1000 for a record and multiplied on the way back. The functions that read ground,
 * water tables, soils and layers test what they build through the convertcheck helpers and throw
 * on a type code they do not know. Every converter returns a new object that the caller owns.
 */
#include "oldconvert.h"

#include <cmath>
#include <memory>

#include "angle.h"
#include "convertcheck.h"
#include "ground.h"
#include "julian.h"
#include "layer.h"
#include "projinfo.h"
#include "qvntime.h"
#include "soiltypes.h"
#include "watertable.h"

namespace {
using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using UnitWeight = Quantity<1, -2, -2, double>;

// Day zero of a record's date, worked out once: a record date of 31 is 1 February 1980.
long Day1980() {
  static const long day = JulianDay(1, 1, 1980);
  return day;
}

std::string ReplaceAll(std::string text, const std::string &from, const std::string &to) {
  // The search goes on behind the inserted text, so a replacement that contains the pattern is not
  // replaced again. The pattern must not be empty, or the loop would never end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}
}  // namespace

// Only CR LF pairs are changed; a carriage return or line feed on its own passes through.
std::string EncodeLineBreaks(const std::string &text) { return ReplaceAll(text, "\r\n", "\\n"); }
std::string DecodeLineBreaks(const std::string &text) { return ReplaceAll(text, "\\n", "\r\n"); }

// ---- Project -----------------------------------------------------------

OldProjectInfo *ConvertProjectInfo(const ProjectInfo &info) {
  // A blank (or anything that is no revision letter) is no revision.
  const char letter = info.Revision();
  // A is 1 and Z is 26; 64 is the character code just before A.
  const unsigned revision = letter >= 'A' && letter <= 'Z' ? static_cast<unsigned>(letter - 64) : 0;
  const QVNDate &d = info.Date();
  // Dates before 1980 give a negative count, which the reading side accepts.
  long date = JulianDay(static_cast<int>(d.DayOfMonth()), static_cast<int>(d.Month()), static_cast<int>(d.Year())) -
              Day1980();
  // Only the company, project and notes texts have their line breaks encoded; the project number
  // and the engineer are passed as they are.
  return new OldProjectInfo(EncodeLineBreaks(info.Company()), EncodeLineBreaks(info.Project()),
                            EncodeLineBreaks(info.Notes()), info.ProjectNo(), info.Engineer(), revision, date);
}

// A revision or date that cannot be used does not fail the import: the blank or the default date
// takes its place, and a note tells it when notes is not null.
ProjectInfo *ConvertOldProjectInfo(const OldProjectInfo &record, JobNotes *notes) {
  char revision = ' ';
  if (record.Revision >= 1 && record.Revision <= 26)
    revision = static_cast<char>(record.Revision + 64);
  else if (record.Revision != 0 && notes)
    notes->push_back(
        JobNote{"Project", 0, JobText(JobStrings::NoteRevision, {{"%VALUE", std::to_string(record.Revision)}})});

  QVNDate date;  // the project's default date, unless the record's holds
  // Turns the count from 1980 back into a Julian day; a negative one is not given to CalendarDate
  // and counts as a date that does not hold.
  const long jd = record.Date + Day1980();
  bool held = false;
  if (jd >= 0) {
    int day = 0, month = 0, year = 0;
    CalendarDate(jd, day, month, year);
    // Short years would count from the base year; a year before 1 AD has
    // no unsigned form.
    if (year > static_cast<int>(QVNDate::MaxShortYear()) && month >= 1 && month <= 12 && day >= 1) {
      QVNDate made(static_cast<unsigned>(day), static_cast<unsigned>(month), static_cast<unsigned>(year));
      // The day count must not wrap: the date made must be the date asked.
      if (made.IsValid() && made.DayOfMonth() == static_cast<unsigned>(day) &&
          made.Month() == static_cast<unsigned>(month) && made.Year() == static_cast<unsigned>(year)) {
        date = made;
        held = true;
      }
    }
  }
  if (!held && notes)
    notes->push_back(JobNote{"Project", 0, JobText(JobStrings::NoteDate, {{"%VALUE", std::to_string(record.Date)}})});
  return new ProjectInfo(DecodeLineBreaks(record.Company), DecodeLineBreaks(record.Project),
                         DecodeLineBreaks(record.Notes), record.ProjectNumber, record.Engineer, revision, date);
}

// ---- Ground ------------------------------------------------------------

OldGroundSurface *ConvertGround(const Ground &ground, const Length &datum) {
  const double level = datum.Value();
  // Anything that matches none of the tests is written as level ground, type 0.
  if (auto *s = dynamic_cast<const SteppedGround *>(&ground))
    return new OldGroundSurface(3, level, 0, s->Width().Value(), s->Height().Value());
  // Asked before SlopingGround, so that a ground which is both is written as falling. A fall of 10
  // degrees is stored as -10, and ConvertOldGround negates it again.
  if (auto *f = dynamic_cast<const FallingGround *>(&ground))
    return new OldGroundSurface(1, level, -f->Slope().Degrees(), 0, 0);  // held negative
  if (auto *r = dynamic_cast<const SlopingGround *>(&ground))
    return new OldGroundSurface(2, level, r->Slope().Degrees(), 0, 0);
  return new OldGroundSurface(0, level, 0, 0, 0);
}

Ground *ConvertOldGround(const OldGroundSurface &record) {
  using namespace convertcheck;
  // Names the record in the errors of the checks. The record's level is not used here;
  // ImportJobDocument sets the document's datum from the job.
  const std::string key = "Ground";
  std::unique_ptr<Ground> ground = Made<Ground>(key, [&]() -> Ground * {
    switch (record.Type) {
      case 0: return new HorizontalGround("Ground");
      case 1: return new FallingGround("Ground", Angle(-record.Slope));
      case 2: return new RisingGround("Ground", Angle(record.Slope));
      case 3: return new SteppedGround("Ground", Length(record.StepHeight), Length(record.StepWidth), Length(0.0));
      default: throw XVersion1(JobStrings::GroundConvert);
    }
  });
  return Valid(key, std::move(ground));
}

// ---- Water tables ------------------------------------------------------

OldWaterTable *ConvertWaterTable(const WaterTable &table, const Length &datum, int sides) {
  int type;
  // Two pairs of kinds share a code, and reading tells them apart by value: type 0 is constant
  // with an ambient pressure above zero and dry otherwise, type 1 is standing water with a level
  // above the ground and hydrostatic otherwise.
  if (dynamic_cast<const ConstantWaterTable *>(&table) || dynamic_cast<const DryWaterTable *>(&table))
    type = 0;
  else if (dynamic_cast<const LinearSeepageWaterTable *>(&table))
    type = 4;
  else if (dynamic_cast<const HydrostaticWaterTable *>(&table) || dynamic_cast<const StandingWaterTable *>(&table))
    type = 1;
  else if (dynamic_cast<const HydrodynamicWaterTable *>(&table))
    type = 2;
  else if (dynamic_cast<const InvertedWaterTable *>(&table))
    type = 3;
  else
    throw XVersion1(JobStrings::WaterTableExport);
  // With the datum at 10, a depth of 3 is level 7, and a depth of -1 is level 11, above the
  // ground.
  const double level = (datum - table.Depth()).Value();
  double gradient = table.PressureGradient().Value() / 1000;
  if (type == 3) gradient = -gradient;  // held positive
  double ambient = 0;
  bool connected = false;
  // Tables that are no GroundWaterTable have neither value, so the record gets zero and false.
  if (auto *g = dynamic_cast<const GroundWaterTable *>(&table)) {
    ambient = g->AmbientPressure().Value() / 1000;
    connected = g->IsConnected();
  }
  // Both sides get the same figures; sides alone tells which of them the table stands on.
  return new OldWaterTable(type, {ambient, ambient}, {gradient, gradient}, {connected, connected}, {level, level},
                           sides);
}

WaterTable *ConvertOldWaterTable(const OldWaterTable &record, int number, const Length &groundLevel, int side) {
  using namespace convertcheck;
  // Each pair in the record is indexed by side, 0 for retained and 1 for excavated; any side other
  // than 1 reads the first.
  const int i = side == 1 ? 1 : 0;
  const std::string key = "Table" + std::to_string(number);
  // The field names carry the index so that an error points at the side whose value was refused.
  const char *const levelField = i == 0 ? "Level[0]" : "Level[1]";
  const char *const ambientField = i == 0 ? "AmbientPressure[0]" : "AmbientPressure[1]";
  const std::string name = "Table " + std::to_string(number);
  const Length depth(groundLevel.Value() - record.Level[i]);
  const Pressure ambient(record.AmbientPressure[i] * 1000);
  const UnitWeight gradient(record.Gradient[i] * 1000);
  const bool connected = record.Connected[i];
  const auto density = WaterTable::pureDensity;
  std::unique_ptr<WaterTable> table = Made<WaterTable>(key, [&]() -> WaterTable * {
    switch (record.Type) {
      case 0:
        // A constant table without ambient pressure therefore comes back as a dry one.
        if (record.AmbientPressure[i] > 0) return new ConstantWaterTable(name, depth, connected, ambient, density);
        return new DryWaterTable(name, depth);
      case 1:
        // Strictly above: a level equal to the ground gives a hydrostatic table.
        if (groundLevel.Value() < record.Level[i]) return new StandingWaterTable(name, depth, density);
        return new HydrostaticWaterTable(name, depth, connected, ambient, density);
      case 2: return new HydrodynamicWaterTable(name, depth, gradient, connected, ambient, density);
      // The record holds this gradient with its sign turned, so it is turned back here.
      case 3: return new InvertedWaterTable(name, depth, -gradient, connected, ambient, density);
      case 4: return new LinearSeepageWaterTable(name, depth, connected, ambient, density);
      default: throw XVersion1(JobStrings::WaterTableConvert);
    }
  });
  // The values the constructors store unchecked go through the setters.
  SetField(key, levelField, record.Level[i], [&] { table->Depth(depth); });
  // Only these tables have an ambient pressure to set; for the others the record's value is not
  // checked.
  if (auto *ground = dynamic_cast<GroundWaterTable *>(table.get()))
    SetField(key, ambientField, record.AmbientPressure[i], [&] { ground->AmbientPressure(ambient); });
  return Valid(key, std::move(table));
}

// ---- Soils -------------------------------------------------------------

OldSoil *ConvertSoil(const Soil &soil, const Length &datum) {
  const int c = static_cast<int>(soil.Class());
  const int s = static_cast<int>(soil.State());
  // type and field are packed with the state and the fissured bit into one number, four bits each
  // from the top. Kinds that share a type divide its field values, so some classes are shifted: a
  // cohesive silt of class 2 and state 1 becomes type 2, field 5, or 0x2510, because fields 1 to 3
  // mean granular silt. ConvertOldSoil must undo each shift made here, so change the two together.
  int type, field;
  if (dynamic_cast<const Gravel *>(&soil))
    type = 0, field = c;
  else if (dynamic_cast<const Sand *>(&soil))
    type = 1, field = c;
  else if (dynamic_cast<const GranularSilt *>(&soil))
    type = 2, field = c;
  else if (dynamic_cast<const CohesiveSilt *>(&soil))
    type = 2, field = c >= 1 ? c + 3 : 0;
  else if (dynamic_cast<const Clay *>(&soil))
    type = 3, field = c;
  else if (dynamic_cast<const Organic *>(&soil))
    type = 4, field = c >= 2 ? c - 1 : c;
  else if (dynamic_cast<const GranularFill *>(&soil))
    type = 5, field = c >= 5 ? c + 1 : c;
  else if (dynamic_cast<const CohesiveFill *>(&soil))
    type = 5, field = 5;
  else if (dynamic_cast<const Chalk *>(&soil))
    type = 6, field = c;
  else if (dynamic_cast<const RiverSoil *>(&soil))
    type = 7, field = c;
  else if (dynamic_cast<const Rock *>(&soil))
    type = 7, field = c + 3;
  else
    type = 8, field = c;
  // Each code has four bits; the soil types hold far fewer classes.
  const int descriptor = ((type & 0xF) << 12) | ((field & 0xF) << 8) | ((s & 0xF) << 4) | (soil.IsFissured() ? 1 : 0);
  // These stand for a soil that is not cohesive: no strength, no increase, and the datum itself as
  // the level.
  double strength = 0, increase = 0, level = datum.Value();
  if (auto *cs = dynamic_cast<const CohesiveSoil *>(&soil)) {
    strength = cs->Strength().Value() / 1000;
    increase = cs->StrengthIncrease().Value() / 1000;
    level = (datum - cs->StrengthDatum()).Value();
  }
  // Bit 0x0002 follows the strength increase. ConvertOldSoil does not look at the flags; it takes
  // the increase from its own field.
  const int flags = 0x0070 | (increase > 0 ? 0x0002 : 0);
  return new OldSoil(soil.Name(), descriptor, flags, soil.DryWeight().Value() / 1000, soil.WetWeight().Value() / 1000,
                     soil.Friction().Degrees(), soil.Cohesion().Value() / 1000, strength, increase, level,
                     OldSoil::DefaultActive(), OldSoil::DefaultPassive());
}

Soil *ConvertOldSoil(const OldSoil &record, int number, const Length &groundLevel, double gravity) {
  const std::string name = "Soil " + std::to_string(number) + " (" + record.Name + ")";
  const unsigned type = (static_cast<unsigned>(record.Classification) >> 12) & 0xF;
  const unsigned k = (static_cast<unsigned>(record.Classification) >> 8) & 0xF;
  // Not const, because cohesive fill sets it to zero below.
  unsigned state = (static_cast<unsigned>(record.Classification) >> 4) & 0xF;
  const bool fissured = (record.Classification & 1) != 0;
  // A job with a gravity above 9.81 has its two weights rescaled by Gravity() over that value; at
  // 9.81 or less they are taken as they stand. The strength increase, though a unit weight too, is
  // not scaled.
  double scale = gravity > 9.81 ? Gravity().Value() / gravity : 1.0;
  const UnitWeight dry(record.DryWeight * 1000 * scale), wet(record.WetWeight * 1000 * scale);
  const Angle friction(record.Friction);
  const Pressure cohesion(record.Cohesion * 1000);
  const Pressure su(record.Strength * 1000);
  const UnitWeight increase(record.StrengthIncrease * 1000);
  const Length depth(groundLevel.Value() - record.StrengthLevel);
  const auto peak = Soil::Peak;
  std::unique_ptr<Soil> soil;
  // The tag is a null pointer that only carries the soil type to build and is never dereferenced.
  // This one serves the types that take strength values; plain serves those that do not.
  auto cohesive = [&](auto *tag, unsigned cls, bool fiss) {
    using T = std::remove_pointer_t<decltype(tag)>;
    soil.reset(new T(name, cls, state, peak, dry, wet, friction, cohesion, su, increase, depth, fiss));
  };
  auto plain = [&](auto *tag, unsigned cls) {
    using T = std::remove_pointer_t<decltype(tag)>;
    soil.reset(new T(name, cls, state, peak, dry, wet, friction, cohesion));
  };
  switch (type) {
    case 0: plain(static_cast<Gravel *>(nullptr), k); break;
    case 1: plain(static_cast<Sand *>(nullptr), k); break;
    case 2:
      // Fields 1 to 3 are granular. Field 0 stays class 0 of the cohesive silt, and from 4 up the
      // shift of 3 is taken off, so 5 is class 2.
      if (k >= 1 && k <= 3)
        plain(static_cast<GranularSilt *>(nullptr), k);
      else
        cohesive(static_cast<CohesiveSilt *>(nullptr), k > 3 ? k - 3 : 0, false);
      break;
    case 3: cohesive(static_cast<Clay *>(nullptr), k, fissured); break;
    // ConvertSoil writes classes 1 and 2 both as field 1, which reads back as class 2; field 2 is
    // class 3.
    case 4: cohesive(static_cast<Organic *>(nullptr), k == 0 ? 0 : k == 1 ? 2 : k + 1, false); break;
    case 5:
      if (k == 5) {
        // The record's state is dropped for cohesive fill, so it cannot fail the test against
        // NumStates below.
        state = 0;
        cohesive(static_cast<CohesiveFill *>(nullptr), 0, false);
      } else {
        // Field 5 is taken by cohesive fill, so the granular classes from 5 up are stored one
        // higher: field 6 is class 5.
        plain(static_cast<GranularFill *>(nullptr), k > 5 ? k - 1 : k);
      }
      break;
    case 6: plain(static_cast<Chalk *>(nullptr), k); break;
    case 7:
      // Fields 0 to 2 are river soils; rock starts at 3, which is its class 0.
      if (k < 3)
        cohesive(static_cast<RiverSoil *>(nullptr), k, false);
      else
        plain(static_cast<Rock *>(nullptr), k - 3);
      break;
    case 8: cohesive(static_cast<CustomSoil *>(nullptr), k, false); break;
    // Four bits can hold 9 to 15 as well, and no soil belongs to those.
    default: throw XVersion1(JobStrings::SoilConvert);
  }
  // The soils store their indices unchecked; one past the type's table
  // would index past its ranges later.
  if (soil->Class() >= soil->NumClasses() || soil->State() >= soil->NumStates())
    throw XVersion1(JobStrings::SoilConvert);
  // The soils store their values unchecked too: each goes through the test
  // the soil's setters apply, and what the soil's ranges refuse names its
  // field.
  using namespace convertcheck;
  const std::string key = "Soil" + std::to_string(number);
  // The tests read the values back from the finished soil, after units and gravity are applied,
  // while an error quotes the figure in the record, which is the one a user can find in the file.
  Require(soil->IsValidDryDensity(soil->DryDensity()), key, "DryWeight", record.DryWeight);
  Require(soil->IsValidWetDensity(soil->WetDensity()), key, "WetWeight", record.WetWeight);
  // Each weight can lie in its own range and the pair still be wrong; a dry weight above the wet
  // one is reported against DryWeight, and equal weights pass.
  Require(soil->DryWeight() <= soil->WetWeight(), key, "DryWeight", record.DryWeight);
  Require(soil->IsValidFriction(soil->Friction()), key, "Friction", record.Friction);
  // For a soil without cohesion the record's value is left unchecked.
  if (soil->HasCohesion()) Require(soil->IsValidCohesion(soil->Cohesion()), key, "Cohesion", record.Cohesion);
  if (auto *cs = dynamic_cast<const CohesiveSoil *>(soil.get())) {
    Require(cs->IsValidStrength(cs->Strength()), key, "Strength", record.Strength);
    Require(cs->IsValidStrengthIncrease(cs->StrengthIncrease()), key, "StrengthIncrease", record.StrengthIncrease);
  }
  // The test of the soil as a whole comes last, so that a bad single value has already been
  // reported by its field name.
  return Valid(key, std::move(soil));
}

// ---- Layers ------------------------------------------------------------

OldLayer *ConvertLayer(const Layer &layer, int sides, const Length &topLevel, int soilNumber) {
  // Any layer that is not undrained is written as drained. The sides, top level and soil number
  // come from the caller; the number counts from 0, as the import uses it to index its soils.
  const int drainage = dynamic_cast<const UndrainedLayer *>(&layer) ? 0 : 1;
  const double values[9] = {};
  return new OldLayer(sides, topLevel.Value(), layer.Thickness().Value(), layer.Dip().Degrees(), soilNumber, drainage,
                      0, values, 0);
}

// soil may be null when the record's soil failed to convert or its number is out of range. The
// caller looks up the soil, so SoilNumber is not read here.
Layer *ConvertOldLayer(const OldLayer &record, int number, Soil *soil) {
  using namespace convertcheck;
  const std::string key = "Layer" + std::to_string(number);
  const std::string name = "Layer " + std::to_string(number);
  // A layer of neither side would reach no borehole, and every stage
  // would fail for want of one without saying why.
  Require(record.IsRetained() || record.IsExcavated(), key, "Sides", record.Sides);
  const Length thickness(record.Thickness);
  const Angle dip(record.Dip);
  std::unique_ptr<Layer> layer = Made<Layer>(key, [&]() -> Layer * {
    // The reverse of ConvertLayer: 0 is undrained, 1 drained, and another code fails the import.
    switch (record.Drainage) {
      case 0: return new UndrainedLayer(name, thickness, dip, Layer::def_OCR, soil);
      case 1: return new DrainedLayer(name, thickness, dip, Layer::def_OCR, soil);
      default: throw XVersion1(JobStrings::LayerConvert);
    }
  });
  // A layer without its soil is still made (the import tells its stages),
  // so its values are checked one by one rather than as a whole.
  SetField(key, "Thickness", record.Thickness, [&] { layer->Thickness(thickness); });
  SetField(key, "Dip", record.Dip, [&] { layer->Dip(dip); });
  // Ownership passes to the caller only here; until then a check that throws also deletes the
  // layer.
  return layer.release();
}
