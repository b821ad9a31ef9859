// The in-memory form of a job file of the first program generation: one
// record object per stored thing, each reading itself from its key of the
// file's image and writing itself back in the file's text.
//
// Reading is strict where the first generation was silent: a field that is
// present must parse whole (a finite number, a 32-bit integer, "0x" and at
// most four hexadecimal digits, a bool 0 or 1), otherwise the record fails
// with XVersion1 naming the key and the field; a value longer than 254
// characters fails its record. A value that ends early keeps the starting
// values of its missing trailing fields: short records of older files rely
// on it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "jobimage.h"
#include "oldjobdll.h"

// Longest value the first generation could read (a 255-character buffer).
constexpr std::size_t kMaxJobValue = 254;

class OldProjectInfo {
 public:
  OldProjectInfo(std::string company, std::string project, std::string notes, std::string projectNumber,
                 std::string engineer, unsigned revision, long date);
  explicit OldProjectInfo(const JobFileImage &image);
  void Write(JobFileImage &image, JobNotes *notes = nullptr) const;

  std::string Company, Project, Notes, ProjectNumber, Engineer;
  unsigned Revision = 0;
  long Date = 0;
};

class OldGroundSurface {
 public:
  OldGroundSurface(int type, double level, double slope, double stepWidth, double stepHeight);
  explicit OldGroundSurface(double level) : Level(level) {}
  explicit OldGroundSurface(const JobFileImage &image);
  void Write(JobFileImage &image, JobNotes *notes = nullptr) const;

  int Type = 0;
  double Level = 0, Slope = 0, StepWidth = 0, StepHeight = 0;
};

struct OldFraction {
  int Mode = 0;
  double Value = 0;
  // Mode 0 none, 1 a third, 2 a half, 3 two thirds of x, 4 Value.
  double Evaluate(double x) const;
};

struct OldWallContact {
  OldFraction Friction, Adhesion, UndrainedAdhesion;
  bool Enabled = true;
};

class OldSoil {
 public:
  OldSoil(std::string name, int classification, int flags, double dryWeight, double wetWeight, double friction,
          double cohesion, double strength, double strengthIncrease, double strengthLevel,
          const OldWallContact &active, const OldWallContact &passive);
  OldSoil(const std::string &key, const JobFileImage &image);
  void Write(const std::string &key, JobFileImage &image, JobNotes *notes = nullptr) const;
  void SetClassification(int a, int b, int c, int d) { Classification = a * 4096 + b * 256 + c * 16 + d; }

  std::string Name;
  int Classification = 0, Flags = 0;
  double DryWeight = 0, WetWeight = 0, Friction = 0, Cohesion = 0, Strength = 0, StrengthIncrease = 0,
         StrengthLevel = 0;
  OldWallContact Active, Passive;
  // The starting wall contacts of every soil record.
  static OldWallContact DefaultActive();
  static OldWallContact DefaultPassive();
};

class OldLayer {
 public:
  OldLayer(int sides, double level, double thickness, double dip, int soilNumber, int drainage, int code1,
           const double (&values)[9], int code2);
  OldLayer(const std::string &key, const JobFileImage &image);
  void Write(const std::string &key, JobFileImage &image, JobNotes *notes = nullptr) const;
  bool IsRetained() const { return Sides == 0 || Sides == 2; }
  bool IsExcavated() const { return Sides == 1 || Sides == 2; }

  int Sides = 2;
  double Level = 0, Thickness = 0, Dip = 0;
  int SoilNumber = 0, Drainage = 0, Code1 = 0;
  double Values[9] = {};  // Value1 .. Value9
  int Code2 = 0;
};

class OldWaterTable {
 public:
  OldWaterTable(int type, const double (&ambient)[2], const double (&gradient)[2], const bool (&connected)[2],
                const double (&level)[2], int sides);
  OldWaterTable(const std::string &key, const JobFileImage &image);
  void Write(const std::string &key, JobFileImage &image, JobNotes *notes = nullptr) const;

  int Type = 0;
  double AmbientPressure[2] = {}, Gradient[2] = {};
  bool Connected[2] = {};
  double Level[2] = {};
  int Sides = 2;
};

class OldWall {
 public:
  OldWall() = default;  // the default record
  OldWall(int type, int code, double length, double upstand, double width, double spacing, double area,
          double modulus, double inertia, int sectionRange, std::string sectionName);
  OldWall(const JobFileImage &image, double version);
  void Write(JobFileImage &image, JobNotes *notes = nullptr) const;

  int Type = 3, Code = 0;
  double Length = 0, Upstand = 0, Width = 0, Spacing = 0, Area = 0.0218, Modulus = 0, Inertia = 0.00039831;
  int SectionRange = 0;
  std::string SectionName;
};

class OldProp {
 public:
  OldProp(int type, double level, double preStress, double compressibility, double spacing, int inclinationKind,
          double inclination, double last);
  OldProp(const std::string &key, const JobFileImage &image);
  void Write(const std::string &key, JobFileImage &image, JobNotes *notes = nullptr) const;

  int Type = 0;
  double Level = 0, PreStress = 0, Compressibility = 0, Spacing = 0;
  int InclinationKind = 0;
  double Inclination = 0, Last = 0;
};

class OldSurcharge {
 public:
  OldSurcharge(int type, double magnitude, std::string units, const double (&dimensions)[4], double level,
               double reflection, int method);
  // Reads the method from section "Options" under the key of its type;
  // XVersion1 SurchargeType for a type outside 0 to 6.
  OldSurcharge(const std::string &key, const JobFileImage &image);
  // XVersion1 SurchargeType for a type outside 0 to 6, before anything is
  // written.
  void Write(const std::string &key, JobFileImage &image, JobNotes *notes = nullptr) const;
  // The option key of the type; XVersion1 SurchargeType outside 0 to 6.
  std::string TypeName() const;

  int Type = 0;
  double Magnitude = 0;
  std::string Units;
  double Dimensions[4] = {};  // Dimension1 .. Dimension4
  double Level = 0, Reflection = 0;
  int Method = 0;
};

class OldLoad {
 public:
  OldLoad(int type, double magnitude, std::string units, double level, double offset);
  OldLoad(const std::string &key, const JobFileImage &image);
  void Write(const std::string &key, JobFileImage &image, JobNotes *notes = nullptr) const;

  int Type = 0;
  double Magnitude = 0;
  std::string Units;
  double Level = 0, Offset = 0;
};

// 0 when the record acts in the stage, 1 when it does not.
using ActiveFlag = std::int32_t;

class OldStage {
 public:
  OldStage(std::string name, double excavationLevel);
  OldStage(std::string name, double excavationLevel, int longTerm, int conditions, bool hasBerm,
           double bermTopLength, double bermBaseWidth, double bermHeight, int envelopeCode, bool envelopeFlag,
           double undrainedStrength, double envelopeFactor, double softenedFormation, double last);
  OldStage(const std::string &key, const JobFileImage &image);
  void Write(const std::string &key, JobFileImage &image, JobNotes *notes = nullptr) const;

  bool IsWaterTableActive(std::size_t i) const { return Acts(WaterTableFlags, i); }
  bool IsSurchargeActive(std::size_t i) const { return Acts(SurchargeFlags, i); }
  bool IsPropActive(std::size_t i) const { return Acts(PropFlags, i); }
  bool IsLoadActive(std::size_t i) const { return Acts(LoadFlags, i); }
  void AddWaterTableFlag(bool active) { WaterTableFlags.push_back(active ? 0 : 1); }
  void AddPropFlag(bool active) { PropFlags.push_back(active ? 0 : 1); }
  void AddSurchargeFlag(bool active) { SurchargeFlags.push_back(active ? 0 : 1); }
  void AddLoadFlag(bool active) { LoadFlags.push_back(active ? 0 : 1); }

  std::string Name;
  double ExcavationLevel = 0;
  int LongTerm = 1, Conditions = 0;
  bool HasBerm = false;
  double BermTopLength = 0, BermBaseWidth = 0, BermHeight = 0;
  int EnvelopeCode = -1;
  bool EnvelopeFlag = false;
  double UndrainedStrength = 0, EnvelopeFactor = 0, SoftenedFormation = 1, Last = 0;
  std::vector<ActiveFlag> WaterTableFlags, SurchargeFlags, PropFlags, LoadFlags;

 private:
  static bool Acts(const std::vector<ActiveFlag> &flags, std::size_t i) { return i < flags.size() && flags[i] == 0; }
};

class OldBastraDoc {
 public:
  OldBastraDoc();
  // Reads the file at path; XVersion1 for a file that is no job file or
  // whose header, project, wall or ground surface record fails. A list
  // ends at its first missing or damaged record; Notes() tells of every
  // record so lost.
  explicit OldBastraDoc(const char *path);
  // The same from the bytes of a file.
  static std::unique_ptr<OldBastraDoc> FromBytes(const std::string &bytes);
  ~OldBastraDoc();
  OldBastraDoc(const OldBastraDoc &) = delete;
  OldBastraDoc &operator=(const OldBastraDoc &) = delete;

  // Writes the whole file at once, replacing the target only when complete;
  // XVersion1 RecordsMissing without the project, ground surface or wall
  // record, SurchargeType for a surcharge of an unknown type, FieldUnwritable
  // for a non-finite number or an oversized code, ValueTooLong for a value the reader would
  // refuse, FileWriteFailed (with the system's reason) when the file cannot
  // be written. On any failure the target is untouched.
  void Write(const char *path);
  // The image that Write would save.
  JobFileImage Compose();

  double Version() const { return version_; }
  double GetGravity() const { return Gravity; }
  double GroundLevel() const { return ground_ ? ground_->Level : 0.0; }
  OldProjectInfo *ProjectInfo() const { return project_; }
  OldGroundSurface *GroundSurface() const { return ground_; }
  OldWall *Wall() const { return wall_; }
  void SetProjectInfo(OldProjectInfo *p);
  void SetGroundSurface(OldGroundSurface *g);
  void SetWall(OldWall *w);

  std::size_t SoilCount() const { return soils_.size(); }
  std::size_t LayerCount() const { return layers_.size(); }
  std::size_t WaterTableCount() const { return tables_.size(); }
  std::size_t PropCount() const { return props_.size(); }
  std::size_t SurchargeCount() const { return surcharges_.size(); }
  std::size_t LoadCount() const { return loads_.size(); }
  std::size_t StageCount() const { return stages_.size(); }
  OldSoil *Soil(std::size_t i) const { return soils_.at(i); }
  OldLayer *Layer(std::size_t i) const { return layers_.at(i); }
  OldWaterTable *WaterTable(std::size_t i) const { return tables_.at(i); }
  OldProp *Prop(std::size_t i) const { return props_.at(i); }
  OldSurcharge *Surcharge(std::size_t i) const { return surcharges_.at(i); }
  OldLoad *Load(std::size_t i) const { return loads_.at(i); }
  OldStage *Stage(std::size_t i) const { return stages_.at(i); }
  void AddSoil(OldSoil *r) { Append(soils_, r); }
  void AddLayer(OldLayer *r) { Append(layers_, r); }
  void AddWaterTable(OldWaterTable *r) { Append(tables_, r); }
  void AddProp(OldProp *r) { Append(props_, r); }
  void AddSurcharge(OldSurcharge *r) { Append(surcharges_, r); }
  void AddLoad(OldLoad *r) { Append(loads_, r); }
  void AddStage(OldStage *r) { Append(stages_, r); }

  void ForEachStage(const std::function<void(OldStage &)> &f) const;
  // Replaces each stage record by the functor's result (which may be the
  // record itself); the replaced records are deleted.
  void TransformStages(const std::function<OldStage *(OldStage *)> &f);
  void ForEachWaterTable(const std::function<void(OldWaterTable &)> &f) const;
  void ForEachProp(const std::function<void(OldProp &)> &f) const;
  void ForEachSurcharge(const std::function<void(OldSurcharge &)> &f) const;
  void ForEachLoad(const std::function<void(OldLoad &)> &f) const;

  // What the last read or write passed over (lists ended early, options
  // left at their defaults, characters written "?").
  const JobNotes &Notes() const { return notes_; }

  double Gravity = 9.81;
  // The surcharge methods' values: set by every surcharge record read.
  double PoissonsRatio = 0.3;
  int SurchargeNodes = 101;
  int Conditions = 1, TensionCrack = 3;
  double MEFP = 5;
  int CantileverCorrection = 20;
  double MobilizShort = 0.5, MobilizLong = 0.8;
  int Design = 0, SingleAdj = 25, UpperAdj = 25, LowerAdj = 15, Split = 1;
  int SoilProfile = -1, DisplFlags = 0, Supervision = 0;
  double PlanLength = 0, PlanBreadth = 0, RigidLayer;
  bool SpecialMeasures = false;

 private:
  void Read(const JobFileImage &image);
  template <class R>
  void Append(std::vector<R *> &list, R *r) {
    if (r) list.push_back(r);
  }
  void Clear();

  double version_ = 2.0;
  OldProjectInfo *project_ = nullptr;
  OldGroundSurface *ground_ = nullptr;
  OldWall *wall_ = nullptr;
  std::vector<OldSoil *> soils_;
  std::vector<OldLayer *> layers_;
  std::vector<OldWaterTable *> tables_;
  std::vector<OldProp *> props_;
  std::vector<OldSurcharge *> surcharges_;
  std::vector<OldLoad *> loads_;
  std::vector<OldStage *> stages_;
  JobNotes notes_;
};
