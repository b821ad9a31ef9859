// Objects that a scenario's own record brings: a stage writes its side
// objects by pointer, so an object can first appear inside the stage's
// record, before the document's list names it, and a stage of an older
// record makes objects (boreholes) that no list names. The document takes
// them from the scenario once its list is read, so that each object has one
// owner, and on a damaged file deletes each once.
#include <gtest/gtest.h>

#include "workspace_test.h"

namespace {

// A scenario that refers to parts, writes them by pointer, and owns the
// ones its reader made until they are taken.
class HoldingScenario : public TestScenario {
 public:
  explicit HoldingScenario(StreamableInit i) : TestScenario(i) {}
  explicit HoldingScenario(const std::string &name) : TestScenario(name) {}
  ~HoldingScenario() override {
    for (EngineeringObject *o : owned) delete o;
  }
  EngineeringObject *Clone() const override { return new HoldingScenario(Name()); }
  std::list<EngineeringObject *> TakeReadObjects() override {
    std::list<EngineeringObject *> taken(owned.begin(), owned.end());
    owned.clear();
    return taken;
  }

  std::string StreamableName() const override { return "HoldingScenario"; }
  static TStreamer *Build(TStreamableBase *obj) {
    return new Streamer(obj ? obj : new HoldingScenario(streamableInit));
  }
  class Streamer : public Scenario::Streamer {
   public:
    explicit Streamer(TStreamableBase *obj) : Scenario::Streamer(obj), s_(dynamic_cast<HoldingScenario *>(obj)) {}
    uint32 ClassVersion() const override { return 1; }
    void Write(opstream &os) const override {
      WriteBaseObject<Scenario>(s_, os);
      os.writeWord32(static_cast<uint32>(s_->parts.size()));
      for (const EngineeringObject *p : s_->parts) EngineeringObject::writePtr(os, p);
    }
    void *Read(ipstream &is, uint32) const override {
      ReadBaseObject<Scenario>(s_, is);
      const uint32 n = is.readWord32();
      if (n > is.Remaining()) is.Fail("part count exceeds the record");
      for (uint32 i = 0; i < n; ++i) {
        const std::size_t before = is.ObjectCount();
        EngineeringObject *p = nullptr;
        EngineeringObject::readPtr(is, p);
        if (!p) is.Fail("a part is missing");
        if (is.ObjectCount() > before) s_->owned.push_back(p);  // made by this record
        s_->parts.push_back(p);
      }
      return s_;
    }

   private:
    HoldingScenario *s_;
  };

  std::vector<EngineeringObject *> parts;  // not owned
  std::vector<EngineeringObject *> owned;  // made by the reader, until taken
};

TStreamableClass regHolding("HoldingScenario", &HoldingScenario::Build);

class ScenarioObjectsTest : public WorkspaceTest {};

// The stage comes first in the list, so "Clay" is first written inside its
// record; "Extra" is in no list at all.
std::string SaveHoldingDocument(const std::string &path, Part *&extra) {
  TestDoc doc;
  doc.SetDocPath(path.c_str());
  auto *stage = new HoldingScenario("Stage 1");
  auto *clay = new Part("Clay");
  extra = new Part("Extra");
  stage->parts = {clay, extra};
  doc.Add(stage);
  doc.Add(clay);
  doc.Add(new Part("Sand"));
  doc.SetHeader(QVNDocument::DocHeader(QVNDocument::Document, "held", TinyPicture()));
  EXPECT_TRUE(doc.Commit());
  return path;
}

TEST_F(ScenarioObjectsTest, ObjectsFirstReadInsideAScenarioHaveOneOwner) {
  Part *extra = nullptr;
  const std::string path = SaveHoldingDocument(Path("held.qzd"), extra);
  delete extra;
  TestDoc doc;
  ASSERT_TRUE(doc.Open(0, path.c_str()));
  std::vector<std::string> names;
  for (const EngineeringObject *o : doc.Objects()) names.push_back(o->Name());
  // The listed objects in their order, then what only the stage brought.
  EXPECT_EQ(names, (std::vector<std::string>{"Stage 1", "Clay", "Sand", "Extra"}));
  auto *stage = dynamic_cast<HoldingScenario *>(doc.Objects().front());
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->owned.empty());
  ASSERT_EQ(stage->parts.size(), 2u);
  EXPECT_EQ(stage->parts[0], *std::next(doc.Objects().begin()));
  // Closing deletes every object once (the sanitizer build shows a second).
}

TEST_F(ScenarioObjectsTest, EveryPrefixDeletesWhatTheScenarioBroughtOnce) {
  Part *extra = nullptr;
  const std::string good = Slurp(SaveHoldingDocument(Path("held.qzd"), extra));
  delete extra;
  for (std::size_t n = 0; n < good.size(); ++n) {
    Spit(Path("cut.qzd"), good.substr(0, n));
    TestDoc cut;
    EXPECT_FALSE(cut.Open(0, Path("cut.qzd").c_str())) << "cut at " << n;
    EXPECT_TRUE(cut.Objects().empty()) << "cut at " << n;
  }
}

}  // namespace
