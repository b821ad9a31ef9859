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
