#include "entries.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "action.h"
#include "anchor.h"
#include "angle.h"
#include "atrestcoeffs.h"
#include "borehole.h"
#include "coefftables.h"
#include "designstandard.h"
#include "engobj.h"
#include "exceptions.h"
#include "interface.h"
#include "excavation.h"
#include "ground.h"
#include "layer.h"
#include "limitingcoeffs.h"
#include "load.h"
#include "material.h"
#include "module.h"
#include "projinfo.h"
#include "prop.h"
#include "quantity.h"
#include "qvndib.h"
#include "qvndoc.h"
#include "soil.h"
#include "soildll.h"
#include "soiltypes.h"
#include "support.h"
#include "surcharge.h"
#include "surchmethod.h"
#include "tidalwatertable.h"
#include "wall.h"
#include "category.h"
#include "layoutview.h"
#include "pagelayout.h"
#include "drawingdims.h"
#include "drawinglayout.h"
#include "drawingprops.h"
#include "watertable.h"
// The earth-pressure model's records.
#include "horizon.h"
#include "subhorizon.h"
// The table pages' column records and layouts.
#include "colprops.h"

#if __has_include("designoptions.h")
#include "designoptions.h"
#endif
#if __has_include("bastradoc.h")
#include "bastradoc.h"
#include "prompter.h"
#endif
#if __has_include("earthpressures.h")
#include "earthpressures.h"
#endif
#if __has_include("durability.h")
#include "calculation.h"
#include "durability.h"
#endif
// The construction stage and the objects of its own.
#include "observationlevel.h"
#include "stage.h"
#include "unplannedexcavation.h"
#if __has_include("displacements.h")
#include "displacements.h"
#endif
#if __has_include("proploadenvelope.h")
#include "basestability.h"
#include "proploadenvelope.h"
#endif
#if __has_include("limeq.h")
#include "limeq.h"
#include "lowproppedmodel.h"
#include "multipropped.h"
#endif
// The result tables' columns.
#if __has_include("resultcolumns.h")
#include "peckcolumns.h"
#include "resultcolumns.h"
#endif
// The print layout file.
#if __has_include("ideprintinfo.h")
#include "ideprintinfo.h"
#endif

namespace {

using Length = Quantity<0, 1, 0, double>;
using Pressure = Quantity<1, -1, -2, double>;
using Ratio = Quantity<0, 0, 0, double>;

// Deletes what one record brought to its reader: a borehole does not own
// its layers, nor a layer a soil it read as new (the document owns them).
void Dispose(TStreamableBase *p) {
  if (auto *b = dynamic_cast<Borehole *>(p)) {
    for (Layer *l : b->Layers()) Dispose(l);
  } else if (auto *l = dynamic_cast<Layer *>(p)) {
    if (l->SoilReadNew()) delete l->GetSoil();
  }
  delete p;
}

// What reads must also answer its queries and print: a surcharge its
// stresses at a few depths (a method that does not serve the shape, or a
// damaged duration or effect, is a stated failure).
void Exercise(TStreamableBase *p) {
  auto *s = dynamic_cast<Surcharge *>(p);
  if (!s) return;
  using surch::Length;
  using surch::Ratio;
  for (double depth : {0.0, 0.5, 3.0, 12.0}) {
    try {
      s->VertStressAt(Length(depth), Ratio(0.4), Ratio(0.3), Length(5.0));
      s->HorzStressAt(Length(depth), Ratio(0.4), Ratio(0.3), Length(5.0));
    } catch (const Exception &) {
    }
  }
  std::ostringstream os;
  try {
    s->PrintProperties(os, OutputParams());
    s->PrintDetails(os, OutputParams());
  } catch (const Exception &) {
  }
}

// What a record read without the stream error made must be valid as its
// class judges it: a reader that takes what the class's setters refuse is a
// finding (an exception that no entry catches). A stage's and a borehole's
// validity is whether they can be calculated (an empty borehole is an
// ordinary object), so they are left out; an answer that needs a data file
// the record names is no answer.
struct InvalidObjectRead : std::logic_error {
  using std::logic_error::logic_error;
};

void CheckValid(TStreamableBase *p) {
  auto *o = dynamic_cast<EngineeringObject *>(p);
  if (!o || dynamic_cast<Stage *>(o) || dynamic_cast<Borehole *>(o)) return;
  bool valid = true;
  try {
    valid = o->IsValid();
  } catch (const TXBase &) {
    return;
  }
  if (!valid) {
    std::fprintf(stderr, "a record read without error made an invalid %s\n", o->StreamableName().c_str());
    throw InvalidObjectRead("a record read without error made an invalid " + o->StreamableName());
  }
}

// The same for every object that the record made on the way and that the
// stream still knows (the layers of a borehole, a stage's objects), while
// their owners still hold them.
void CheckMade(const ipstream &is) {
  for (std::size_t i = 0; i < is.ObjectCount(); ++i) CheckValid(is.ReadObjectAt(i));
}

// A typed pointer reader gives the caller a new object (the first record of
// a stream cannot be a reference) or null.
template <class T>
FuzzEntry ByPointer(const std::string &family, ipstream &(*read)(ipstream &, T *&)) {
  return {"ptr:" + family, {}, [read](ipstream &is) {
            T *p = nullptr;
            read(is, p);
            std::unique_ptr<TStreamableBase, void (*)(TStreamableBase *)> owned(p, &Dispose);
            CheckValid(p);
            CheckMade(is);
            Exercise(p);
          }};
}

// An object of a registered class, read in place from a record of its
// class.
FuzzEntry InPlace(const std::string &name) {
  return {"ref:" + name, name, [name](ipstream &is) {
            const TStreamableClass *cls = TStreamableClass::Find(name);
            if (!cls) return;
            std::unique_ptr<TStreamer> made(cls->Builder()(nullptr));
            if (!made || !made->GetObject()) return;
            std::unique_ptr<TStreamableBase, void (*)(TStreamableBase *)> obj(made->GetObject(), &Dispose);
            made.reset();
            TStreamableBase *target = obj.get();
            is.readObject(target);
            CheckValid(target);
            CheckMade(is);
            Exercise(target);
          }};
}

// A document as the main program's would be: its record is the workspace
// part, then one more object of its own, which may refer back to anything
// read before it.
class FuzzDocument : public QVNDocument {
 public:
  void Read(ipstream &in) override {
    QVNDocument::Streamer streamer(this);
    streamer.Read(in, in.readWord32());
    TStreamableBase *p = nullptr;
    bool isNew = false;
    in.readObjectPointer(p, isNew);
    if (isNew) Dispose(p);
  }
};

// A document file after its stream header: the document header record,
// then the document's record.
FuzzEntry DocumentFile() {
  return {"doc:QVNDocument", {}, [](ipstream &is) {
            FuzzDocument doc;
            doc.ReadHeader(is);
            doc.Read(is);
            for (EngineeringObject *o : doc.Objects()) CheckValid(o);
            CheckMade(is);
          }};
}

// A folder of this process for the data files that entries write, removed
// with what it holds when the process ends (a plain buffer, which no
// destructor clears before the removal runs).
char madeFolder[64] = "";

void RemoveFolder() {
  std::error_code ignored;
  if (madeFolder[0]) std::filesystem::remove_all(madeFolder, ignored);
}

const std::string &Folder() {
  static const std::string folder = [] {
    char tmpl[] = "/tmp/streamfuzzXXXXXX";
    const char *d = mkdtemp(tmpl);
    if (!d) return std::string("/tmp");
    std::snprintf(madeFolder, sizeof madeFolder, "%s", d);
    std::atexit(&RemoveFolder);
    return std::string(d);
  }();
  return folder;
}

// The bytes as the custom soil's property file, read as the soil reads it
// and as its class descriptors read it.
FuzzEntry CustomSoilFile() {
  FuzzEntry e{"file:custsoil.qdb", {}, {}};
  e.readFile = [](const std::uint8_t *data, std::size_t size) {
    std::ofstream(Folder() + "/custsoil.qdb", std::ios::binary)
        .write(reinterpret_cast<const char *>(data), static_cast<std::streamsize>(size));
    SetSoilDataFolder(Folder());
    CustomSoil soil("fuzz");
    try {
      soil.ReadDatabase();
    } catch (const Exception &) {
    }
    try {
      delete soil.ClassDescriptors();
    } catch (const Exception &) {
    }
    SetSoilDataFolder("");
  };
  return e;
}

// A table column of the plainest kind, so that the columns' shared record
// (and a layout holding such columns) has a class to be read as.
class FuzzColumn : public SpreadsheetColProps {
 public:
  explicit FuzzColumn(StreamableInit i) : SpreadsheetColProps(i) {}
  FuzzColumn *Clone() const override { return new FuzzColumn(*this); }
  std::string StreamableName() const override { return "FuzzColumn"; }
  class Streamer : public SpreadsheetColProps::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : SpreadsheetColProps::Streamer(obj) {}
    std::string StreamableName() const override { return "FuzzColumn"; }
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &out) const override {
      WriteBaseObject<SpreadsheetColProps>(dynamic_cast<FuzzColumn *>(GetObject()), out);
    }
    void *Read(ipstream &in, uint32) const override {
      auto *c = dynamic_cast<FuzzColumn *>(GetObject());
      ReadBaseObject<SpreadsheetColProps>(c, in);
      return c;
    }
  };
};
const TStreamableClass fuzzColumnRegistration("FuzzColumn", &BuildStreamer<FuzzColumn>);

std::vector<FuzzEntry> MakeEntries() {
  std::vector<FuzzEntry> entries;
  entries.push_back({"ptr:any", {}, [](ipstream &is) {
                       TStreamableBase *p = nullptr;
                       bool isNew = false;
                       is.readObjectPointer(p, isNew);
                       if (!isNew) return;
                       std::unique_ptr<TStreamableBase, void (*)(TStreamableBase *)> owned(p, &Dispose);
                       CheckValid(p);
                       CheckMade(is);
                       Exercise(p);
                     }});
  entries.push_back(ByPointer<EngineeringObject>("EngineeringObject", &EngineeringObject::readPtr));
  entries.push_back(ByPointer<Action>("Action", &Action::readPtr));
  entries.push_back(ByPointer<Angle>("Angle", &readPtr));
  entries.push_back(ByPointer<QVNDib>("QVNDib", &QVNDib::readPtr));
  entries.push_back(ByPointer<Length>("Length", &Length::readPtr));
  entries.push_back(ByPointer<Pressure>("Pressure", &Pressure::readPtr));
  entries.push_back(ByPointer<Ratio>("Ratio", &Ratio::readPtr));
  entries.push_back(ByPointer<ProjectInfo>("ProjectInfo", &ProjectInfo::readPtr));
  entries.push_back(ByPointer<ProjectInfo::Site>("ProjectInfo::Site", &ProjectInfo::Site::readPtr));
  entries.push_back(ByPointer<LimitingCoeffs>("LimitingCoeffs", &readPtr));
  entries.push_back(ByPointer<AtRestCoeffs>("AtRestCoeffs", &readPtr));
  entries.push_back(ByPointer<TableOfValues>("TableOfValues", &readPtr));
  entries.push_back(ByPointer<Soil>("Soil", &Soil::readPtr));
  entries.push_back(ByPointer<Layer>("Layer", &Layer::readPtr));
  entries.push_back(ByPointer<Borehole>("Borehole", &Borehole::readPtr));
  entries.push_back(ByPointer<Ground>("Ground", &Ground::readPtr));
  entries.push_back(ByPointer<Excavation>("Excavation", &Excavation::readPtr));
  entries.push_back(ByPointer<WaterTable>("WaterTable", &WaterTable::readPtr));
  entries.push_back(ByPointer<Tide>("Tide", &Tide::readPtr));
  entries.push_back(ByPointer<Support>("Support", &Support::readPtr));
  entries.push_back(ByPointer<Prop>("Prop", &Prop::readPtr));
  entries.push_back(ByPointer<Anchor>("Anchor", &Anchor::readPtr));
  entries.push_back(ByPointer<Load>("Load", &Load::readPtr));
  entries.push_back(ByPointer<Surcharge>("Surcharge", &Surcharge::readPtr));
  entries.push_back(ByPointer<SurchargeMethod>("SurchargeMethod", &SurchargeMethod::readPtr));
  entries.push_back(ByPointer<Material>("Material", &Material::readPtr));
  entries.push_back(ByPointer<SoilStructureInterface>("SoilStructureInterface", &SoilStructureInterface::readPtr));
  entries.push_back(ByPointer<Wall>("Wall", &Wall::readPtr));
  entries.push_back(ByPointer<DesignStandard>("DesignStandard", &DesignStandard::readPtr));
  // The earth-pressure model's calculation points and horizons.
  entries.push_back(ByPointer<SubHorizon>("SubHorizon", &SubHorizon::readPtr));
  entries.push_back(ByPointer<Coeffs>("Coeffs", &Coeffs::readPtr));
  entries.push_back(ByPointer<Pressures>("Pressures", &Pressures::readPtr));
  entries.push_back(ByPointer<Horizon>("Horizon", &Horizon::readPtr));
  entries.push_back(DocumentFile());
  entries.push_back(CustomSoilFile());
  // The program's own records, when the program's libraries are linked.
#if __has_include("designoptions.h")
  entries.push_back(ByPointer<DesignOptions>("DesignOptions", &DesignOptions::readPtr));
#endif
#if __has_include("durability.h")
  entries.push_back(ByPointer<Calculation>("Calculation", &Calculation::readPtr));
  entries.push_back(ByPointer<Durability>("Durability", &Durability::readPtr));
#endif
  // Construction stages, their observation levels and unplanned excavations.
  entries.push_back(ByPointer<Stage>("Stage", &Stage::readPtr));
  entries.push_back(ByPointer<ObservationLevel>("ObservationLevel", &ObservationLevel::readPtr));
  entries.push_back(ByPointer<UnplannedExcavation>("UnplannedExcavation", &UnplannedExcavation::readPtr));
  for (const std::string &name : TStreamableClass::Names()) entries.push_back(InPlace(name));
  entries.push_back(ByPointer<PageLayout>("PageLayout", &PageLayout::readPtr));
  entries.push_back(ByPointer<Category>("Category", &Category::readPtr));
  entries.push_back(ByPointer<Property>("Property", &Property::readPtr));
  entries.push_back(ByPointer<LayoutWindowView>("LayoutWindowView", &readPtr));
  entries.push_back(ByPointer<SpreadsheetColProps>("SpreadsheetColProps", &SpreadsheetColProps::readPtr));
  entries.push_back(ByPointer<SpreadsheetPageLayout>("SpreadsheetPageLayout", &SpreadsheetPageLayout::readPtr));
#if __has_include("bastradoc.h")
  // The program's document file: the header, then the document's record.
  entries.push_back({"doc:BastraDoc", {}, [](ipstream &is) {
                       // The notice of an unreadable standard goes to no display.
                       TScriptedPrompter quiet;
                       BastraDoc doc;
                       doc.ReadHeader(is);
                       doc.Read(is);
                       for (EngineeringObject *o : doc.Objects()) CheckValid(o);
                       CheckMade(is);
                     }});
#endif
  entries.push_back(ByPointer<DrawingItemProps>("DrawingPage::ItemProps", &DrawingItemProps::readPtr));
  entries.push_back(ByPointer<DrawingDimensions>("DrawingDimensions", &DrawingDimensions::readPtr));
  entries.push_back(ByPointer<DrawingPageLayout>("DrawingPageLayout", &DrawingPageLayout::readPtr));
#if __has_include("earthpressures.h")
  entries.push_back(ByPointer<EarthPressures>("EarthPressures", &EarthPressures::readPtr));
#endif
#if __has_include("displacements.h")
  entries.push_back(ByPointer<Displacements>("Displacements", &Displacements::readPtr));
#endif
#if __has_include("proploadenvelope.h")
  // Peck's envelopes and the base-heave check.
  entries.push_back(ByPointer<PropLoadEnvelope>("PropLoadEnvelope", &PropLoadEnvelope::readPtr));
  entries.push_back(ByPointer<BaseStability>("BaseStability", &BaseStability::readPtr));
#endif
#if __has_include("limeq.h")
  entries.push_back(ByPointer<LimEqEarthPressures>("LimEqEarthPressures", &LimEqEarthPressures::readPtr));
  entries.push_back(ByPointer<MultiPrEarthPressures>("MultiPrEarthPressures", &MultiPrEarthPressures::readPtr));
  entries.push_back(
      ByPointer<LowProppedEarthPressures>("LowProppedEarthPressures", &LowProppedEarthPressures::readPtr));
#endif
#if __has_include("resultcolumns.h")
  // The result tables' columns.
  entries.push_back(ByPointer<ResultColProps>("BastraSpreadsheetPage::ColProps", &ResultColProps::readPtr));
  entries.push_back(ByPointer<PeckColProps>("PecksEnvSpr::ColProps", &PeckColProps::readPtr));
#endif
  // The print layout file.
#if __has_include("ideprintinfo.h")
  entries.push_back({"doc:PrintLayout", {}, [](ipstream &is) {
                       IDEPrintInfo info;
                       info.ReadLayout(is);
                     }});
#endif
  return entries;
}

}  // namespace

const std::vector<FuzzEntry> &FuzzEntries() {
  static const std::vector<FuzzEntry> entries = MakeEntries();
  return entries;
}

void RunFuzzInput(const std::uint8_t *data, std::size_t size) {
  if (size == 0) return;
  const auto &entries = FuzzEntries();
  const FuzzEntry &entry = entries[data[0] % entries.size()];
  const surch::Length interval = FiniteSurcharge::interval;
  try {
    if (entry.readFile) {
      entry.readFile(data + 1, size - 1);
    } else {
      imemstream is(data + 1, size - 1);
      entry.read(is);
    }
  } catch (const TXStreamError &) {
  } catch (const TXBase &) {
    // The system's own error of what a record names (a data file that is
    // missing or damaged): clear, and the reader's to pass on.
  }
  // No record may leave the surcharges' shared integration interval
  // unusable; each input starts from the same one.
  if (!FiniteSurcharge::IsValidInterval(FiniteSurcharge::interval)) __builtin_trap();
  FiniteSurcharge::interval = interval;
}
