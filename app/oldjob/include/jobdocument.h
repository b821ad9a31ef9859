// Whole documents to and from job files of the first program generation:
// the conversion of a document into job-file records, the import of a job
// file into a new document, and the export of a document as a job file.
//
// The job-file library is built on top of the document's library, so the
// document's "JOB" file type reaches these functions through the handlers
// installed by InstallJobFileHandlers (the program calls it once at
// start-up).
#pragma once

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "functor.h"
#include "oldjob.h"
#include "quantity.h"

class BastraDoc;
class DesignStandard;
class EngineeringObject;
class Stage;
class WaterTable;

// The visiting functors of the export, one per object family. Each pass
// over the document's objects appends the records of one family, in the
// order of the objects; the sources remember which object each record came
// from, so that the activity flags of every stage record can be told from
// what the stage holds.
namespace jobexport {

struct Sources {
  std::vector<const EngineeringObject *> supports, surcharges, loads;
  std::vector<bool> isProp;  // of each support: a prop, else an anchor
  std::vector<const Stage *> stages;  // null for a stage record the document lacks
  // The document's stages in its order, and of each water-table record the
  // stages in which it acts.
  std::vector<const Stage *> documentStages;
  std::vector<std::unordered_set<const Stage *>> tableStages;
  // A soil's position among the soil records.
  std::unordered_map<const EngineeringObject *, int> soilNumber;
  // Of each layer in a stage's borehole: the sides whose boreholes hold it
  // (bit 0 retained, bit 1 excavated) and the depth of its top in the
  // first that does.
  std::unordered_map<const EngineeringObject *, int> layerSides;
  std::unordered_map<const EngineeringObject *, Quantity<0, 1, 0, double>> layerTop;
};

class BaseConverter : public UnaryFunctor<const EngineeringObject *, void> {
 public:
  BaseConverter(OldBastraDoc *doc, const Quantity<0, 1, 0, double> &datum, Sources *sources)
      : doc_(doc), datum_(datum), sources_(sources) {}

 protected:
  OldBastraDoc *doc_;
  Quantity<0, 1, 0, double> datum_;
  Sources *sources_;
};

// T is Ground, Wall, Soil, Support, Surcharge or Load; objects of another
// class are passed over. A second ground is XVersion1 23014, a
// second wall 23015.
template <class T>
class Converter : public BaseConverter {
 public:
  using BaseConverter::BaseConverter;
  void operator()(const EngineeringObject *object) override;
};

// Layers: a layer of a stage's borehole at the level of its top there and
// for the sides whose boreholes hold it (both when the stages hold it on
// both); any other layer for both sides, stacked from the datum down in
// the document's order. The soil number is the position of the layer's
// soil among the soil records (-1 without one).
class LayerConverter : public BaseConverter {
 public:
  LayerConverter(OldBastraDoc *doc, const Quantity<0, 1, 0, double> &datum, Sources *sources)
      : BaseConverter(doc, datum, sources), top_(datum) {}
  void operator()(const EngineeringObject *object) override;

 private:
  Quantity<0, 1, 0, double> top_;
};

// Water tables: a record for each table and the sides a stage holds it on,
// acting in the stages that hold it so; a record of linear seepage (which
// the format holds for both sides at once) for the two tables of that
// kind a stage holds, one on each side. Two one-sided records of equal
// values that act in the same stages are one record for both sides. A
// table no stage holds is written for the retained side; two such tables
// of linear seepage are one record, one table for each side. Finish
// appends the records in the order of their tables and notes every table
// written for sides other than those it is held on.
class WaterTableConverter : public BaseConverter {
 public:
  using BaseConverter::BaseConverter;
  void operator()(const EngineeringObject *object) override;
  void Finish(JobNotes *notes);

 private:
  std::vector<const WaterTable *> tables_;
};

class StageConverter : public BaseConverter {
 public:
  StageConverter(OldBastraDoc *doc, const Quantity<0, 1, 0, double> &datum, Sources *sources,
                 const DesignStandard *standard)
      : BaseConverter(doc, datum, sources), standard_(standard) {}
  void operator()(const EngineeringObject *object) override;

 private:
  const DesignStandard *standard_;
};

// Completes each stage record with one flag per water table, prop,
// surcharge and load record: 0 (acting) where the record acts in the
// record's stage (a water table record in the stages it was made for) or
// the stage holds the record's object on a side the record can stand for
// (a prop on the excavated side, an anchor, a surcharge on the retained
// side, a load on the excavated side), else 1.
class SetFlags : public UnaryFunctor<OldStage *, OldStage *> {
 public:
  SetFlags(OldBastraDoc *doc, const Sources *sources) : doc_(doc), sources_(sources) {}
  OldStage *operator()(OldStage *stage) override;

 private:
  OldBastraDoc *doc_;
  const Sources *sources_;
  std::size_t next_ = 0;
};

}  // namespace jobexport

// The records of a document: project, ground (a level one at the datum
// when there is none), wall (the default record when there is none),
// soils, layers, water tables, props and anchors, surcharges, loads and
// stages (one "Green Field" at the datum when there is none), with every
// stage record's flags. Names and project texts are made writable: a
// comma becomes ";" and a line break a blank, and a name is shortened
// until its record fits the 254 characters the first generation reads;
// each change, and each water table written for a side no stage holds it
// on, is noted when notes are given. Raises XVersion1 for what the
// format cannot hold; the document is never changed.
std::unique_ptr<OldBastraDoc> ConvertToOldDoc(const BastraDoc &doc, JobNotes *notes = nullptr);

// Converts a job document into the document, which is expected to be
// empty: nothing reaches the document unless the whole conversion
// succeeds. Every stage holds the ground and the wall (retained side), its
// excavation, "Borehole 1" of the retained layers and "Borehole 2" of the
// excavated ones (when they differ; else Borehole 1 on both sides), and
// the water tables, supports, surcharges and loads its flags name. The
// reader's and the conversions' notes become a warning on every stage;
// where no stage is made to carry them they are returned instead (the
// records left out among them), and nothing is returned otherwise.
JobNotes ImportJobDocument(BastraDoc &doc, const OldBastraDoc &job);

// The "JOB" file type of the document. The import reads the file at the
// document's path; every failure is XVersion1 (an object's own refusal
// with its text), and the document is then as it was. A job that leaves no
// construction stage opens with what was read, and one box says so and
// tells every record left out and every note (the box alone where there
// are none). The export refuses a target that cannot be replaced
// (QVNDocument::RefuseUnwritableFile), then asks (string 19120; No is
// Exception 18121), converts, writes a temporary file beside the
// target, keeps the backup the settings ask for and only
// then replaces the target: any failure leaves the old file as it was.
// What the conversion changed or passed over is told in one box after
// the file is written.
bool ImportJobFile(BastraDoc &doc);
bool ExportJobFile(BastraDoc &doc);
// Installs both as the document's job-file handlers.
void InstallJobFileHandlers();
