// Which method serves which surcharge shape, what the unserved pairs
// answer, and what every method shares (zero above the load, clones,
// names, printed line, offered lists).
#include <gtest/gtest.h>

#include <sstream>

#include "surchtest.h"

namespace {

// The six finite kinds at depth 1 m, each offset 2 m from the wall.
std::vector<std::unique_ptr<FiniteSurcharge>> Shapes() {
  std::vector<std::unique_ptr<FiniteSurcharge>> s;
  s.push_back(ParaStrip(10000, 2, 1, nullptr, 1));
  s.push_back(PerpStrip(10000, 2, 1, nullptr, 1));
  s.push_back(ParaLine(10000, 2, nullptr, 1));
  s.push_back(PerpLine(10000, 2, nullptr, 1));
  s.push_back(Area(10000, 2, 0, 1, 1, nullptr, 1));
  s.push_back(Point(10000, 2, 0, nullptr, 1));
  return s;
}

bool Is805(const std::function<void()> &f) {
  try {
    f();
  } catch (const Exception &e) {
    return std::string(e.what()) == Text(805);
  }
  return false;
}

}  // namespace

// Rows: methods; columns: parallel strip, perpendicular strip, parallel
// line, perpendicular line, area, point. 'b' both stresses, 'v' vertical
// only (horizontal throws 805), '-' neither.
TEST(MethodDispatchTest, EveryMethodAndShape) {
  const char *served[] = {"bbbbbb", "bbbbbb", "vvbvvb", "b-b-b-", "b-b-b-"};
  auto shapes = Shapes();
  for (int m = 0; m < 5; ++m) {
    auto method = MakeMethod(m);
    for (std::size_t s = 0; s < shapes.size(); ++s) {
      const Surcharge &sur = *shapes[s];
      const char want = served[m][s];
      const std::string what = method->Type() + " / " + sur.Type();
      auto vert = [&](double d) { return method->VertStressAt(sur, Length(d), Ratio(0.4), Ratio(0.3), Length(6)); };
      auto horz = [&](double d) { return method->HorzStressAt(sur, Length(d), Ratio(0.4), Ratio(0.3), Length(6)); };
      EXPECT_EQ(Is805([&] { vert(3); }), want == '-') << what;
      EXPECT_EQ(Is805([&] { horz(3); }), want != 'b') << what;
      // At and above the surcharge's level every served form gives exactly
      // 0 Pa; below it something.
      if (want != '-') {
        for (double d : {0.0, 0.5, 1.0}) EXPECT_EQ(vert(d).Value(), 0.0) << what;
        EXPECT_GT(vert(3).Value(), 0.0) << what;
      }
      if (want == 'b') {
        for (double d : {0.0, 0.5, 1.0}) EXPECT_EQ(horz(d).Value(), 0.0) << what;
        EXPECT_GT(horz(3).Value(), 0.0) << what;
      }
    }
    // A uniform surcharge is no finite shape: every method refuses it.
    UniformSurcharge u("u", Pressure(1000.0), Length(0.0), Action::Variable, Action::Unfavourable);
    EXPECT_TRUE(Is805([&] { method->HorzStressAt(u, Length(3.0), Ratio(0.4), Ratio(0.3), Length(6.0)); }));
    if (m != 2) EXPECT_TRUE(Is805([&] { method->VertStressAt(u, Length(3.0), Ratio(0.4), Ratio(0.3), Length(6.0)); }));
  }
  // The surcharge's own queries are its method's answers.
  for (auto &s : shapes) {
    Boussinesq b;
    EXPECT_EQ(Vert(*s, 3, 0.4, 0.3, 6), b.VertStressAt(*s, Length(3.0), Ratio(0.4), Ratio(0.3), Length(6.0)).Value());
  }
}

TEST(MethodDispatchTest, ImplementationsPerRequestMatchTheSharedOnes) {
  Boussinesq b;
  for (auto &s : Shapes()) {
    auto imp = b.CreateImplementation(*s);
    ASSERT_NE(imp, nullptr);
    EXPECT_EQ(imp->VertStressAt(*s, Length(2.5), Ratio(0.4), Ratio(0.3), Length(0.0)).Value(),
              b.VertStressAt(*s, Length(2.5), Ratio(0.4), Ratio(0.3), Length(0.0)).Value());
  }
  UniformSurcharge u("u", Pressure(1000.0), Length(0.0), Action::Variable, Action::Unfavourable);
  EXPECT_THROW(b.CreateImplementation(u), Exception);
}

TEST(MethodDispatchTest, ClonesNamesAndPrintedLine) {
  const char *names[] = {"Boussinesq", "Hybrid Elastic", "Terzaghi", "Wedge", "Krey"};
  for (int m = 0; m < 5; ++m) {
    auto method = MakeMethod(m);
    std::unique_ptr<SurchargeMethod> clone(method->Clone());
    EXPECT_EQ(typeid(*clone), typeid(*method));
    EXPECT_EQ(clone->Type(), names[m]);
    std::ostringstream os;
    clone->PrintProperties(os, OutputParams());
    EXPECT_EQ(os.str(), std::string("Method = ") + names[m] + "\n");
  }
}

TEST(MethodDispatchTest, AvailableMethodsPerKind) {
  using V = std::vector<std::string>;
  EXPECT_EQ(ParaLine(1, 1)->GetAvailableMethods(), (V{"Boussinesq", "Hybrid Elastic", "Wedge", "Krey", "Terzaghi"}));
  EXPECT_EQ(PerpLine(1, 1)->GetAvailableMethods(), (V{"Boussinesq", "Hybrid Elastic"}));
  EXPECT_EQ(ParaStrip(1, 1, 1)->GetAvailableMethods(), (V{"Boussinesq", "Hybrid Elastic", "Wedge", "Krey"}));
  EXPECT_EQ(PerpStrip(1, 1, 1)->GetAvailableMethods(), (V{"Boussinesq", "Hybrid Elastic"}));
  EXPECT_EQ(Point(1, 1, 1)->GetAvailableMethods(), (V{"Boussinesq", "Hybrid Elastic", "Terzaghi"}));
  EXPECT_EQ(Area(1, 1, 1, 1, 1)->GetAvailableMethods(), (V{"Boussinesq", "Hybrid Elastic", "Wedge", "Krey"}));
  // Every listed method serves the kind's horizontal stress.
  for (auto &s : Shapes()) {
    for (const std::string &name : s->GetAvailableMethods()) {
      for (int m = 0; m < 5; ++m) {
        auto method = MakeMethod(m);
        if (method->Type() != name) continue;
        EXPECT_NO_THROW(method->HorzStressAt(*s, Length(3.0), Ratio(0.4), Ratio(0.3), Length(6.0)))
            << name << " / " << s->Type();
      }
    }
  }
}

// A class derived from a kind is of that kind's shape.
TEST(MethodDispatchTest, DerivedKindsKeepTheirShape) {
  class MarkedStrip : public ParaStripSurcharge {
   public:
    using ParaStripSurcharge::ParaStripSurcharge;
  };
  MarkedStrip marked("m", Pressure(10000.0), Length(0.0), Length(2.0), Length(1.0), Action::Variable,
                     Action::Unfavourable, Ratio(2.0), new Krey);
  auto plain = ParaStrip(10000, 2, 1, new Krey);
  EXPECT_EQ(Horz(marked, 3, 0.4), Horz(*plain, 3, 0.4));
  EXPECT_GT(Horz(marked, 3, 0.4), 0);
}
