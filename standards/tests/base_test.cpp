// The design standard base: design values, editing on a clone, the
// branches, and the records of older versions.
#include <functional>
#include <memory>

#include "bs8002.h"
#include "ciria104.h"
#include "customstandard.h"
#include "geoguide1.h"
#include "kestmoor.h"
#include "modifiedstandard.h"
#include "standardtest.h"

namespace {

using P = Pressure_t;

// A limit-state standard whose factors the test sets.
class TestStandard : public LimitStateDesignStandard {
 public:
  double phiF = 1.25, cF = 1.5, cuF = 2.0, gradient = 0.0;
  DesignStandard *Clone() const override { return new TestStandard(*this); }
  std::string Name() const override { return "Test"; }
  std::string Type() const override { return "Test standard"; }
  TBitmap *CreateBitmap() const override { return nullptr; }
  int PictureNumber() const override { return 0; }
  Ratio_t FactorOnExternalAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Ratio_t FactorOnGroundAction(Action::Duration, Action::Effect) const override { return Ratio_t(1.0); }
  Pressure_t MinSurcharge() const override { return P(0); }
  Ratio_t FactorOnCoeffOfShearingResistance(const Angle &) const override { return Ratio_t(phiF); }
  Ratio_t FactorOnDrainedCohesion(const Angle &) const override { return Ratio_t(cF); }
  Ratio_t FactorOnUndrainedStrength() const override { return Ratio_t(cuF); }
  Length_t SoftenedFormation() const override { return Length_t(0.0); }
  UnitWeight_t MinActivePrGradient(const Length_t &) const override { return UnitWeight_t(gradient); }
  LimitingCoeffs *CreateEarthPrCoeffs() const override { return nullptr; }
  SoilStructureInterface *CreateInterface() const override { return new BS8002::Interface; }
  CrackExtent *CreateCrackExtent() const override { return new HalfHeightCrack; }
  void CopyValuesFrom(const DesignStandard &other) override { *this = dynamic_cast<const TestStandard &>(other); }
};

TEST(DesignStandardBase, DesignValuesDivideStrengthsThroughTheTangent) {
  TestStandard s;
  // atan(tan 30° / 1.25) = 24.79°, not 30 / 1.25 = 24°
  EXPECT_NEAR(s.DesignAngleOfShearingResistance(Angle(30.0)).Degrees(), DesignPhi(30, 1.25), 1e-12);
  EXPECT_NEAR(s.DesignAngleOfShearingResistance(Angle(30.0)).Degrees(), 24.79, 0.005);
  EXPECT_NEAR(s.DesignCoeffOfShearingResistance(Angle(30.0)).Value(), std::tan(Rad(30)) / 1.25, 1e-15);
  EXPECT_DOUBLE_EQ(s.DesignDrainedCohesion(P(30e3), Angle(25.0)).Value(), 20e3);
  EXPECT_DOUBLE_EQ(s.DesignUndrainedStrength(P(80e3)).Value(), 40e3);
  // interfaces get design strengths: 0.75 x cu / 2
  EXPECT_DOUBLE_EQ(s.DesignUndrainedAdhesion(P(80e3), SteelWall(), Active()).Value(), 30e3);
  EXPECT_EQ(s.DesignDrainedAdhesion(P(80e3), Angle(25.0), SteelWall(), Active()).Value(), 0.0);
  EXPECT_NEAR(s.MaxTensionCrackDepth(Length_t(6)).Value(), 3.0, 1e-15);
  EXPECT_EQ(s.UnplannedExcavation(Length_t(6)).Value(), 0.0);
  // the base's strategies: no overdig, gross pressures; water never factored
  PressurePair e = s.NettDesignEarthPr(true, P(20e3), P(90e3), Angle(30.0), P(0));
  EXPECT_EQ(e.second.Value(), 90e3);
  PressurePair w = s.NettDesignWaterPr(P(20e3), P(90e3));
  EXPECT_EQ(w.first.Value(), 20e3);
  EXPECT_EQ(w.second.Value(), 90e3);
  EXPECT_EQ(s.MinActivePr(Length_t(10)).Value(), 0.0);
  s.gradient = 5e3;
  EXPECT_DOUBLE_EQ(s.MinActivePr(Length_t(10)).Value(), 50e3);
  EXPECT_EQ(s.CantileverToeIn(), 20u);
  EXPECT_EQ(s.FactorOnUnitWeight().Value(), 1.0);
}

TEST(DesignStandardBase, StructuralForcesAreMultiplied) {
  CP2 s;
  EXPECT_DOUBLE_EQ(s.DesignBendingMoment(Moment_t(100e3)).Value(), 150e3);
  EXPECT_DOUBLE_EQ(s.DesignShearForce(Force_t(100e3)).Value(), 150e3);
  EXPECT_NEAR(s.DesignSinglePropForce(Force_t(100e3), true).Value(), 220e3, 1e-6);
  EXPECT_NEAR(s.DesignMultiPropForce(Force_t(100e3), false).Value(), 230e3, 1e-6);
  // CP2 nett passive: gross passive / 2
  EXPECT_DOUBLE_EQ(s.NettDesignEarthPr(false, P(20e3), P(90e3), Angle(0.0), P(0)).second.Value(), 45e3);
}

TEST(Branches, WorkingStressStructuralFactorsFollowTheEquilibriumType) {
  Kestmoor k;
  EXPECT_EQ(k.FactorOnBendingMoment().Value(), 1.5);
  // Through a wrapper, which answers the wrapped standard's type 1, the
  // factor stays 1.5.
  UnfactoredDesignStandard u(k);
  EXPECT_EQ(u.FactorOnBendingMoment().Value(), 1.5);
  // A working-stress standard whose equilibrium type is not 1 answers 1.0.
  class WSOther : public CP2 {
   public:
    EquilibriumType GetEquilibriumType() const override { return MinimumSafeEmbedment; }
  } other;
  EXPECT_EQ(other.FactorOnBendingMoment().Value(), 1.0);
  EXPECT_EQ(other.FactorOnShearForce().Value(), 1.0);
  EXPECT_NEAR(other.FactorOnSinglePropForce(true).Value(), 1.1, 1e-12);  // CP2's 1.1 on the WS 1.0
  // A limit-state standard answers 1.0 on resistance at every angle.
  for (double a : {0.0, 20.0, 30.0, 45.0}) EXPECT_EQ(Geoguide1().FactorOnDrainedResistance(Angle(a)).Value(), 1.0);
}

// ---- editing

struct FakeSheet : DesignStandard::Sheet {
  std::function<void()> edit;
  int result;
  int Execute() override {
    edit();
    return result;
  }
};

int fakeResult = EngineeringObject::SheetOK;
DesignStandard *edited = nullptr;

DesignStandard::Sheet *MakeFakeSheet(DesignStandard &s, TWindow *, std::list<const DesignStandard *> &) {
  auto *sheet = new FakeSheet;
  sheet->result = fakeResult;
  edited = &s;
  sheet->edit = [&s] { dynamic_cast<Kestmoor &>(s).MinSurcharge(P(17e3)); };
  return sheet;
}

TEST(DesignStandardBase, EditChangesTheStandardOnlyWhenTheSheetEndsWithOK) {
  std::list<const DesignStandard *> prototypes;
  Kestmoor k;
  const DesignStandard::SheetMaker library = DesignStandard::GetSheetMaker();
  EXPECT_NE(library, nullptr);  // the library's own sheets
  DesignStandard::SetSheetMaker(nullptr);
  // No sheet maker installed: nothing changes and the answer is Cancel.
  EXPECT_EQ(k.Edit(nullptr, prototypes), EngineeringObject::SheetCancel);
  DesignStandard::SetSheetMaker(&MakeFakeSheet);
  fakeResult = EngineeringObject::SheetCancel;
  EXPECT_EQ(k.Edit(nullptr, prototypes), EngineeringObject::SheetCancel);
  EXPECT_NE(edited, &k);  // the sheet edits a clone
  EXPECT_EQ(k.MinSurcharge().Value(), 10e3);
  fakeResult = EngineeringObject::SheetOK;
  EXPECT_EQ(k.Edit(nullptr, prototypes), EngineeringObject::SheetOK);
  EXPECT_EQ(k.MinSurcharge().Value(), 17e3);
  // A custom standard copies back every value of its edited clone.
  CustomDesignStandard c{Kestmoor()};
  DesignStandard::SetSheetMaker([](DesignStandard &s, TWindow *, std::list<const DesignStandard *> &) {
    auto *sheet = new FakeSheet;
    sheet->result = EngineeringObject::SheetOK;
    sheet->edit = [&s] {
      auto &custom = dynamic_cast<CustomDesignStandard &>(s);
      custom.FactorOnBendingMoment(Ratio_t(1.7));
      custom.ChangePrototype(CP2());
      custom.FactorOnShearForce(Ratio_t(1.9));
    };
    return static_cast<DesignStandard::Sheet *>(sheet);
  });
  c.Edit(nullptr, prototypes);
  EXPECT_EQ(c.FactorOnShearForce().Value(), 1.9);
  EXPECT_EQ(c.FactorOnBendingMoment().Value(), 1.5);  // CP2's: the prototype change came after
  EXPECT_EQ(c.Prototype().Name(), "CP2");
  DesignStandard::SetSheetMaker(library);
}

// ---- records of older versions

std::vector<std::string> notices;
void Remember(const std::string &text) { notices.push_back(text); }

// The DesignStandard part of the given version, framed by its version
// word.
std::string BasePart(uint32 version, const std::function<void(opstream &)> &extra = {}) {
  return RecordBody([&](opstream &o) {
    o.writeWord32(version);
    if (version >= 2 && version <= 4) o.writeWord32(7);
    if (version < 6) {
      o.writeWord32(8);
      o.writeWord32(9);
    }
    if (extra) extra(o);
    if (version == 5) o.writeDouble(1.5);
  });
}

class OldRecords : public ::testing::Test {
 protected:
  void SetUp() override {
    notices.clear();
    DesignStandard::SetNoticeHook(&Remember);
  }
  void TearDown() override { DesignStandard::SetNoticeHook(nullptr); }
};

TEST_F(OldRecords, EveryOldBaseVersionIsReadAndShowsTheUpgradeNoticeOnce) {
  for (uint32 v : {0u, 1u, 2u, 3u, 4u, 5u, 6u}) {
    notices.clear();
    // Version 3 also holds a coefficient method (null here) and a crack
    // rule, both dropped.
    std::string base = BasePart(v, [v](opstream &o) {
      if (v != 3) return;
      o.writeByte(0);
      std::string crack = Record("HalfHeightCrack", 1, RecordBody([](opstream &b) { b.writeWord32(1); }), true);
      o.writeBytes(crack.data(), crack.size());
    });
    std::string bytes = WithHeader(Record("Geoguide1", 2, base, true));
    std::unique_ptr<DesignStandard> s;
    ASSERT_NO_THROW(s = ReadStandard(bytes)) << "version " << v;
    EXPECT_TRUE(dynamic_cast<Geoguide1 *>(s.get()));
    EXPECT_EQ(notices.size(), v < 6 ? 1u : 0u) << "version " << v;
    if (!notices.empty()) {
      EXPECT_EQ(notices[0],
                "Upgrading document: prop-load/displacement databases reset to Auto-Select (see Design | Options "
                "menu item)");
    }
  }
}

// The objects an old record brings only to drop them are gone from the
// stream too: a later reference to one is the stream error, never the
// address of a deleted object.
TEST_F(OldRecords, AReferenceToADroppedObjectIsAStreamError) {
  std::string base = BasePart(3, [](opstream &o) {
    std::string crack = Record("HalfHeightCrack", 1, RecordBody([](opstream &b) { b.writeWord32(1); }), true);
    o.writeBytes(crack.data(), crack.size());  // the coefficient method's place, object 2
    o.writeByte(0);                             // no crack rule
  });
  // The standard, then a pointer record back to object 2.
  const std::string bytes = WithHeader(Record("Geoguide1", 2, base, true) + RecordBody([](opstream &o) {
                                         o.writeByte(2);
                                         o.writeWord32(2);
                                       }));
  imemstream in(bytes);
  DesignStandard *read = nullptr;
  DesignStandard::readPtr(in, read);
  std::unique_ptr<DesignStandard> owned(read);
  ASSERT_NE(read, nullptr);
  TStreamableBase *p = nullptr;
  EXPECT_THROW(in.readObjectPointer(p), TXStreamError);
}

TEST_F(OldRecords, BranchesReadTheirOlderFraming) {
  // Limit state version 1: the byte 2, then the base part.
  std::string ls1 = RecordBody([](opstream &o) { o.writeByte(2); }) + BasePart(6);
  EXPECT_TRUE(ReadStandard(WithHeader(Record("Geoguide1", 1, ls1, true))));
  // ... or the byte 1 and no base part.
  std::string ls1none = RecordBody([](opstream &o) { o.writeByte(1); });
  EXPECT_TRUE(ReadStandard(WithHeader(Record("Geoguide1", 1, ls1none, true))));
  // Working stress version 2: old framing, then a FosMethod pointer that is
  // dropped.
  std::string fos = Record("GrossPrMethod", 1, RecordBody([](opstream &b) { b.writeWord32(1); }), true);
  std::string ws2 = RecordBody([](opstream &o) { o.writeByte(2); }) + BasePart(6) + fos;
  std::unique_ptr<DesignStandard> cp2 = ReadStandard(WithHeader(Record("CP2", 2, ws2, true)));
  ASSERT_TRUE(cp2);
  EXPECT_EQ(cp2->Name(), "CP2");
  // Kestmoor version 1: base part by its version word, surcharge in kPa.
  std::string k1 = RecordBody([](opstream &o) { o.writeWord32(4); }) + BasePart(6) +
                   RecordBody([](opstream &o) { o.writeDouble(15.0); });
  std::unique_ptr<DesignStandard> k = ReadStandard(WithHeader(Record("Kestmoor", 1, k1, true)));
  ASSERT_TRUE(k);
  EXPECT_DOUBLE_EQ(k->MinSurcharge().Value(), 15e3);
  // version 2: virtual-base framing, surcharge in kPa
  std::string k2 = RecordBody([](opstream &o) {
                     o.writeByte(2);
                     o.writeWord32(4);
                   }) +
                   BasePart(6) + RecordBody([](opstream &o) { o.writeDouble(12.0); });
  std::unique_ptr<DesignStandard> kc = ReadStandard(WithHeader(Record("KestmoorCantilever", 2, k2, true)));
  ASSERT_TRUE(kc);
  EXPECT_DOUBLE_EQ(kc->MinSurcharge().Value(), 12e3);
  EXPECT_EQ(kc->FactorOnUndrainedResistance().Value(), 1.0);
}

TEST_F(OldRecords, CIRIA104PartOfVersionOneIsRefusedAndTheStreamReadsOn) {
  // CIRIA104GrossPrMethod version 1: the working-stress part, then a
  // CIRIA 104 part of version 1.
  std::string ws = RecordBody([](opstream &o) { o.writeWord32(4); }) + BasePart(6);
  std::string part = RecordBody([](opstream &o) {
    o.writeWord32(1);
    o.writeWord32(0);
    o.writeWord32(1);
    o.writeWord32(99);  // whatever the old part held
  });
  std::string refused = Record("CIRIA104GrossPrMethod", 1, ws + part, true);
  Geoguide1 g;
  std::string after = RecordBody([&](opstream &o) { DesignStandard::writePtr(o, &g); });
  imemstream in(WithHeader(refused + after));
  DesignStandard *s = nullptr;
  EXPECT_EQ(ThrownText<Exception>([&] { DesignStandard::readPtr(in, s); }),
            "Change in file format: design standard reset to default (was CIRIA 104)");
  EXPECT_EQ(s, nullptr);
  DesignStandard::readPtr(in, s);
  std::unique_ptr<DesignStandard> read(s);
  EXPECT_TRUE(dynamic_cast<Geoguide1 *>(s));
  EXPECT_TRUE(in.AtEnd());
  // version 1 of the strength factor method holds the two parts the other
  // way round
  std::string cp = RecordBody([](opstream &o) {
    o.writeWord32(2);
    o.writeWord32(1);
    o.writeWord32(0);
  });
  std::string ls = RecordBody([](opstream &o) { o.writeWord32(2); }) + BasePart(6);
  std::unique_ptr<DesignStandard> sf =
      ReadStandard(WithHeader(Record("CIRIA104StrengthFactorMethod", 1, cp + ls, true)));
  ASSERT_TRUE(sf);
  EXPECT_EQ(dynamic_cast<CIRIA104 &>(*sf).GetDesignApproach(), CIRIA104::WorstCredible);
  EXPECT_EQ(dynamic_cast<CIRIA104 &>(*sf).GetWorks(), CIRIA104::Temporary);
  // an approach that is neither 0 nor 1 is a damaged record
  std::string bad = RecordBody([](opstream &o) {
    o.writeWord32(2);
    o.writeWord32(5);
    o.writeWord32(0);
  });
  EXPECT_THROW(ReadStandard(WithHeader(Record("CIRIA104StrengthFactorMethod", 1, bad + ls, true))), TXStreamError);
}

}  // namespace
