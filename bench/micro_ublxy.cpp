// SPDX-License-Identifier: MIT
// Microbenchmarks of the projection: UBLXY and the meridian arc S it calls, over worldwide
// positions assembled from degrees and minutes as the converter assembles them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "geodesy/meridian_arc.hpp"
#include "geodesy/transverse_mercator.hpp"
#include "input_model.hpp"

namespace {

constexpr double grs80_a = 6378137.0;
constexpr double grs80_b = 0.0;  // derived from the inverse flattening
constexpr double grs80_f = 298.257222101;
constexpr double grs80_e2 = 0.006694380022900686;

struct Angles {
  double phi;  // radians
  double lam;  // radians east, 0 ... 2 pi
};

// 4096 positions of the benchmark input, in radians: degrees + minutes / 60, divided by the
// degrees per radian; a western longitude w as 360 / rho - w.
const std::vector<Angles>& positions() {
  static const std::vector<Angles> angles = [] {
    const double rho = 180.0 / std::atan2(0.0, -1.0);
    vorda_bench::InputModel model(1);
    std::vector<Angles> out;
    for (int i = 0; i < 4096; ++i) {
      const vorda_bench::Position p = model.next_position();
      double phi = (static_cast<double>(p.latdeg) + (p.latmin_e4 / 10000.0) / 60.0) / rho;
      double lam = (static_cast<double>(p.londeg) + (p.lonmin_e4 / 10000.0) / 60.0) / rho;
      if (p.ew == 'W') lam = 360.0 / rho - lam;
      if (p.ns == 'S') phi = -phi;
      out.push_back({phi, lam});
    }
    return out;
  }();
  return angles;
}

void BM_UBLXY(benchmark::State& state) {
  const std::vector<Angles>& angles = positions();
  const std::int32_t izone = 0;
  std::size_t i = 0;
  for (auto _ : state) {
    const Angles& a = angles[i++ & 4095];
    double x = 0.0;
    double y = 0.0;
    geodesy::UBLXY(grs80_a, grs80_b, grs80_f, a.phi, izone, a.lam, x, y);
    benchmark::DoNotOptimize(x);
    benchmark::DoNotOptimize(y);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UBLXY);

void BM_S(benchmark::State& state) {
  const std::vector<Angles>& angles = positions();
  std::size_t i = 0;
  for (auto _ : state) {
    const double arc = geodesy::S(grs80_a, grs80_e2, angles[i++ & 4095].phi);
    benchmark::DoNotOptimize(arc);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_S);

}  // namespace
