// Conversions between the records of a job file and the current objects:
// ConvertX from object to record, ConvertOldX from record to object; each
// returns a new object that its caller owns and raises XVersion1 for what
// it cannot translate.
//
// Job-file records hold reduced levels in metres: the export writes datum
// minus depth, the import takes the job file's ground level minus level
// as the depth. Magnitudes are held in kilo-units, angles in degrees.
//
// Sign conventions (both directions alike, so that every record the export
// writes reads back): a falling ground's slope is held negative in the
// record, and an inverted water table's gradient positive.
#pragma once

#include <string>

#include "oldjob.h"
#include "quantity.h"

class ProjectInfo;
class Ground;
class WaterTable;
class Soil;
class Layer;

// A line break (CR LF) as backslash and n, and back.
std::string EncodeLineBreaks(const std::string &text);
std::string DecodeLineBreaks(const std::string &text);

OldProjectInfo *ConvertProjectInfo(const ProjectInfo &info);
// A revision outside 0 to 26 reads as a blank, a day count that the
// program's dates cannot hold keeps the project's default date: each with
// a note when notes are given.
ProjectInfo *ConvertOldProjectInfo(const OldProjectInfo &record, JobNotes *notes = nullptr);

OldGroundSurface *ConvertGround(const Ground &ground, const Quantity<0, 1, 0, double> &datum);
// XVersion1 GroundConvert for a type outside 0 to 3; the ground classes'
// own errors pass through.
Ground *ConvertOldGround(const OldGroundSurface &record);

// XVersion1 WaterTableExport for a class the format lacks.
OldWaterTable *ConvertWaterTable(const WaterTable &table, const Quantity<0, 1, 0, double> &datum, int sides);
// side 0 retained, 1 excavated; XVersion1 WaterTableConvert for a type
// above 4 (or below 0); the water table classes' own errors pass through.
WaterTable *ConvertOldWaterTable(const OldWaterTable &record, int number, const Quantity<0, 1, 0, double> &groundLevel,
                                 int side);

// The reference level written is the datum minus the depth at which a
// cohesive soil's undrained strength applies.
OldSoil *ConvertSoil(const Soil &soil, const Quantity<0, 1, 0, double> &datum);
// XVersion1 SoilConvert for a type code above 8, and for a class or state
// index that the soil type lacks.
Soil *ConvertOldSoil(const OldSoil &record, int number, const Quantity<0, 1, 0, double> &groundLevel,
                     double gravity);

OldLayer *ConvertLayer(const Layer &layer, int sides, const Quantity<0, 1, 0, double> &topLevel, int soilNumber);
// XVersion1 LayerConvert for a drainage code other than 0 and 1; the layer
// classes' own errors pass through. The layer refers to soil, which it
// does not own.
Layer *ConvertOldLayer(const OldLayer &record, int number, Soil *soil);

class Wall;
class Support;
class Surcharge;
class Load;

// Walls. The code is written as given. XVersion1 WallExport for a kind the
// format lacks, and for a sheet-pile wall without a section (naming the
// wall). A custom sheet-pile section is written as range 0, which reads
// back as a custom wall of the record's area and inertia.
OldWall *ConvertWall(const Wall &wall, int code);
// XVersion1 WallConvert for a type outside 0 to 5; the wall, section and
// material classes' own errors pass through, and a height or upstand the
// wall refuses gives the wall's InvalidInput. A sheet-pile section the
// section database lacks gives a custom wall of the record's area and
// inertia in steel, with a note when notes are given. The wall is named
// "Wall" and owns its material and section.
Wall *ConvertOldWall(const OldWall &record, JobNotes *notes = nullptr);

// Props and anchors: type 0 a temporary prop, 1 a permanent one, 2 an
// anchor, always temporary. The inclination is written as held, and its
// kind follows its sign (0 within 0.001 degree of level). XVersion1
// PropExport for a support that is neither prop nor anchor.
OldProp *ConvertSupport(const Support &support, const Quantity<0, 1, 0, double> &datum);
// number is the record's 1-based place in the list ("Prop 2", "Anchor
// (Prop 2)"). XVersion1 PropConvert for a type outside 0 to 2 and for an
// anchor inclined below level; null (the record skipped) for a prop whose
// inclination kind is not 0, 1 or 2.
Support *ConvertOldProp(const OldProp &record, int number, const Quantity<0, 1, 0, double> &datum);

// Surcharges. Offsets and widths go where the import reads them: parallel
// line and strip in dimensions 3 and 4, perpendicular ones in 1 and 2, an
// area's width, width along, offset and offset along in 1 to 4, a point's
// offset along and offset in 1 and 3. XVersion1 SurchargeExport for a
// form or method the format lacks.
OldSurcharge *ConvertSurcharge(const Surcharge &surcharge, const Quantity<0, 1, 0, double> &datum);
// XVersion1 SurchargeConvert for a method outside 0 to 4 (every type) or a
// type outside 0 to 6; the surcharge classes' own errors pass through.
Surcharge *ConvertOldSurcharge(const OldSurcharge &record, int number, const Quantity<0, 1, 0, double> &datum);

// Loads: vertical force 0, shear 1, moment 2. XVersion1 LoadExport for
// another class.
OldLoad *ConvertLoad(const Load &load, const Quantity<0, 1, 0, double> &datum);
// XVersion1 LoadConvert for a type outside 0 to 2.
Load *ConvertOldLoad(const OldLoad &record, int number, const Quantity<0, 1, 0, double> &datum);
