// libFuzzer target of the job-file reader and import: any bytes give
// records or an XVersion1; what was read writes back and reads again, and
// imports into a document whole or not at all; every object an import made
// is valid as its class judges it (a stage's validity is whether it can be
// calculated, and is left out). A document imported exports, and what it
// exports reads and imports again with the same water tables on the same
// sides of every stage, and exports as many water-table records again.
//   build-fuzz/bin/oldjob_fuzz fuzz/oldjob/seeds -max_total_time=600
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "bastradoc.h"
#include "jobdocument.h"
#include "oldconvert.h"
#include "oldjob.h"
#include "stage.h"
#include "watertable.h"

namespace {

[[noreturn]] void Fail(const char *what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// The water tables of each stage's two sides: each by its class and the
// values its record is written with.
using StageTables = std::vector<std::array<std::multiset<std::string>, 2>>;
StageTables TablesOfStages(const BastraDoc &doc) {
  StageTables out;
  for (const EngineeringObject *o : doc.Objects()) {
    const auto *stage = dynamic_cast<const Stage *>(o);
    if (!stage) continue;
    auto &sides = out.emplace_back();
    for (int side = 0; side < 2; ++side)
      for (const EngineeringObject *held : stage->Side(side)) {
        const auto *table = dynamic_cast<const WaterTable *>(held);
        if (!table) continue;
        const std::unique_ptr<OldWaterTable> r(ConvertWaterTable(*table, doc.OrdnanceDatum(), 2));
        sides[side].insert(std::string(typeid(*table).name()) + " " + std::to_string(r->Type) + " " +
                           JobFormatDouble(r->AmbientPressure[0]) + " " + JobFormatDouble(r->Gradient[0]) + " " +
                           (r->Connected[0] ? "1 " : "0 ") + JobFormatDouble(r->Level[0]));
      }
  }
  return out;
}

// The round trip of an imported document: export, read, import, export.
void RoundTrip(const BastraDoc &document) {
  std::unique_ptr<OldBastraDoc> out;
  std::string bytes;
  try {
    out = ConvertToOldDoc(document);
    bytes = out->Compose().Serialize();
  } catch (const TXOwl &) {
    return;  // what the format cannot hold
  }
  BastraDoc again;
  try {
    ImportJobDocument(again, *OldBastraDoc::FromBytes(bytes));
  } catch (const TXOwl &e) {
    std::fprintf(stderr, "%s\n", e.why().c_str());
    Fail("an exported job does not import");
  }
  // A document without a stage exports the one stage the format needs,
  // which holds nothing.
  StageTables held = TablesOfStages(document);
  if (held.empty()) held.emplace_back();
  if (TablesOfStages(again) != held) Fail("a stage's water tables changed on a round trip");
  try {
    if (ConvertToOldDoc(again)->WaterTableCount() != out->WaterTableCount())
      Fail("a second export wrote another number of water-table records");
  } catch (const TXOwl &e) {
    std::fprintf(stderr, "%s\n", e.why().c_str());
    Fail("a re-imported job does not export");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char *>(data), size);
  std::unique_ptr<OldBastraDoc> doc;
  try {
    doc = OldBastraDoc::FromBytes(bytes);
    auto again = OldBastraDoc::FromBytes(doc->Compose().Serialize());
    if (again->SoilCount() != doc->SoilCount() || again->StageCount() != doc->StageCount() ||
        again->SurchargeCount() != doc->SurchargeCount() || again->WaterTableCount() != doc->WaterTableCount())
      std::abort();
    for (std::size_t i = 0; i < doc->WaterTableCount(); ++i)
      if (again->WaterTable(i)->Sides != doc->WaterTable(i)->Sides) Fail("a water table record changed its sides");
    for (std::size_t i = 0; i < doc->StageCount(); ++i)
      if (again->Stage(i)->WaterTableFlags != doc->Stage(i)->WaterTableFlags)
        Fail("a stage record changed its water tables");
  } catch (const XVersion1 &) {
  }
  if (!doc) return 0;
  BastraDoc document;
  try {
    ImportJobDocument(document, *doc);
    if (document.Objects().empty()) std::abort();
  } catch (const TXOwl &) {
    // A conversion refused a record: nothing may have reached the document.
    if (!document.Objects().empty()) std::abort();
    return 0;
  }
  for (const EngineeringObject *o : document.Objects()) {
    if (dynamic_cast<const Stage *>(o) || o->IsValid()) continue;
    std::fprintf(stderr, "the import made an invalid object: %s\n", o->Name().c_str());
    std::abort();
  }
  RoundTrip(document);
  return 0;
}
