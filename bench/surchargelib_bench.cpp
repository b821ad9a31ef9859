// The surcharge stresses as the earth-pressure analysis asks for them: a
// vertical and a horizontal stress per calculation point, 100,000 points
// down to 20 m, for every method and every shape it serves; beside them
// the bare formulas on plain numbers, the Boussinesq forms with a new
// implementation object made per request, and the area's wedge and Krey
// stresses worked through a temporary strip and a method clone per request.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "linestrip.h"
#include "pointarea.h"
#include "surchmethod.h"

namespace {

using namespace surch;

constexpr int kPoints = 100000;
constexpr double kPi = 3.141592653589793;

SurchargeMethod *MakeMethod(int i) {
  switch (i) {
    case 0: return new Boussinesq;
    case 1: return new HybridElastic;
    case 2: return new Terzaghi;
    case 3: return new WedgeMethod;
    default: return new Krey;
  }
}

const char *kMethods[] = {"Boussinesq", "HybridElastic", "Terzaghi", "Wedge", "Krey"};
const char *kShapes[] = {"ParaStrip", "PerpStrip", "ParaLine", "PerpLine", "Area", "Point"};

std::unique_ptr<FiniteSurcharge> MakeShape(int shape, SurchargeMethod *m) {
  const auto d = Action::Variable;
  const auto e = Action::Unfavourable;
  switch (shape) {
    case 0: return std::make_unique<ParaStripSurcharge>("", Pressure(1e4), Length(0.0), Length(2.0), Length(2.0), d, e, Ratio(2.0), m);
    case 1: return std::make_unique<PerpStripSurcharge>("", Pressure(1e4), Length(0.0), Length(2.0), Length(2.0), d, e, Ratio(2.0), m);
    case 2: return std::make_unique<ParaLineSurcharge>("", LineForce(1e4), Length(0.0), Length(2.0), d, e, Ratio(2.0), m);
    case 3: return std::make_unique<PerpLineSurcharge>("", LineForce(1e4), Length(0.0), Length(2.0), d, e, Ratio(2.0), m);
    case 4: return std::make_unique<AreaSurcharge>("", Pressure(1e4), Length(0.0), Length(2.0), Length(1.0), Length(2.0), Length(3.0), d, e, Ratio(2.0), m);
    default: return std::make_unique<PointSurcharge>("", Force(1e5), Length(0.0), Length(2.0), Length(1.0), d, e, Ratio(2.0), m);
  }
}

// Through the surcharge, as the analysis asks.
void BM_Stresses(benchmark::State &state) {
  const int method = static_cast<int>(state.range(0)), shape = static_cast<int>(state.range(1));
  auto s = MakeShape(shape, MakeMethod(method));
  const Ratio K(0.3), nu(0.3);
  const Length excavation(8.0);
  state.SetLabel(std::string(kMethods[method]) + "/" + kShapes[shape]);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      const Length depth(20.0 * i / kPoints);
      sum += s->VertStressAt(depth, K, nu, excavation).Value();
      sum += s->HorzStressAt(depth, K, nu, excavation).Value();
    }
    benchmark::DoNotOptimize(sum);
  }
}

void Served(benchmark::internal::Benchmark *b) {
  const char *served[] = {"bbbbbb", "bbbbbb", "--b--b", "b-b-b-", "b-b-b-"};  // both stresses answered
  for (int m = 0; m < 5; ++m)
    for (int s = 0; s < 6; ++s)
      if (served[m][s] == 'b') b->Args({m, s});
}
BENCHMARK(BM_Stresses)->Apply(Served)->Unit(benchmark::kMillisecond);

// The Boussinesq forms with a new implementation per request, as made,
// used and released for every query.
void BM_PerRequestImplementation(benchmark::State &state) {
  const int shape = static_cast<int>(state.range(0));
  auto s = MakeShape(shape, new Boussinesq);
  const Boussinesq &b = static_cast<const Boussinesq &>(*s->Method());
  const Ratio K(0.3), nu(0.3);
  const Length excavation(8.0);
  state.SetLabel(kShapes[shape]);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      const Length depth(20.0 * i / kPoints);
      sum += b.CreateImplementation(*s)->VertStressAt(*s, depth, K, nu, excavation).Value();
      sum += b.CreateImplementation(*s)->HorzStressAt(*s, depth, K, nu, excavation).Value();
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_PerRequestImplementation)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);

// The bare formulas on doubles, for the same requests.
double StripPair(double z) {
  if (z <= 0) return 0;
  const double x = 2, w = 2, q = 1e4, d = std::atan(x / z), a = std::atan((x + w) / z) - d;
  const double t = std::sin(a) * std::cos(a + 2 * d);
  return 2 * (q / kPi) * (a + t) + 2 * (q / kPi) * (a - t);
}
double LinePair(double z) {
  if (z <= 0) return 0;
  const double x = 2, Q = 1e4, r2 = x * x + z * z;
  return 2 * 2 * Q * z * z * z / (kPi * r2 * r2) + 2 * 2 * Q * x * x * z / (kPi * r2 * r2);
}
double PointPair(double z) {
  if (z <= 0) return 0;
  const double r2 = 5, P = 1e5, rho2 = r2 + z * z, rho = std::sqrt(rho2);
  return 2 * 3 * P * z * z * z / (2 * kPi * rho2 * rho2 * rho) +
         2 * P * (3 * r2 * z / (rho2 * rho) - 0.4 * rho / (rho + z)) / (2 * kPi * rho2);
}
double AreaPair(double z) {
  if (z <= 0) return 0;
  auto F = [z](double X, double Y, bool vert) {
    const double rho = std::sqrt(z * z + X * X + Y * Y);
    const double S = vert ? z * X * (1 / (X * X + z * z) + 1 / (Y * Y + z * z)) * (Y / rho)
                          : -(z * X * Y) / (rho * (z * z + X * X));
    return 2 * 1e4 * (std::atan(X * Y / (z * rho)) + S) / (2 * kPi);
  };
  double sum = 0;
  for (bool v : {true, false}) sum += F(4, 4, v) - F(2, 4, v) - F(4, 1, v) + F(2, 1, v);
  return sum;
}
void BM_BareFormula(benchmark::State &state) {
  double (*pair[])(double) = {StripPair, LinePair, PointPair, AreaPair};
  const char *names[] = {"ParaStrip", "ParaLine", "Point", "Area"};
  const int f = static_cast<int>(state.range(0));
  state.SetLabel(names[f]);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) sum += pair[f](20.0 * i / kPoints);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareFormula)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The area's wedge or Krey stress through a temporary parallel strip with a
// clone of the method, made and destroyed for every request.
void BM_AreaThroughATemporaryStrip(benchmark::State &state) {
  const int method = static_cast<int>(state.range(0));
  auto area = MakeShape(4, MakeMethod(method));
  const auto &a = static_cast<const AreaSurcharge &>(*area);
  const Ratio K(0.3), nu(0.3);
  const Length excavation(8.0);
  state.SetLabel(kMethods[method]);
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kPoints; ++i) {
      const Length depth(20.0 * i / kPoints);
      for (int twice = 0; twice < 2; ++twice) {
        ParaStripSurcharge strip(a.Name(), a.Magnitude(), a.Depth(), a.Offset(), a.Width(), a.GetDuration(),
                                 a.GetEffect(), a.Reflection(), a.Method()->Clone());
        const double h = strip.HorzStressAt(depth, K, nu, excavation).Value() * a.WidthAlong().Value() /
                         (2 * a.Offset().Value() + a.WidthAlong().Value());
        sum += twice ? h : h / K.Value();
      }
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_AreaThroughATemporaryStrip)->DenseRange(3, 4)->Unit(benchmark::kMillisecond);

}  // namespace
