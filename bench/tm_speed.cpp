// SPDX-License-Identifier: MIT
// Speed of the transverse Mercator projections per position, side by side in one run, on the
// same million positions: the library's Krüger series (KruegerTransverseMercator) and the
// zoned grid with either series, GeographicLib's TransverseMercator (Krüger's series to
// order 6), and PROJ's default tmerc through proj_trans_generic on the whole array.
//
// Usage: vorda_tm_speed [positions [rounds]]   (defaults 1000000 and 2)
// The positions are seeded pseudo-random latitudes from 80 S to 84 N within 3 degrees of the
// central meridian (the zoned grid's figures use the same points in zone 31) and their grid
// coordinates. They are timed in slices of 25 000, every contestant in turn on each slice,
// each slice's time the fastest of the rounds; the figures are nanoseconds per position over
// the whole run. Everything is built with the project's flags; GeographicLib and PROJ are the
// installed libraries.
#include <proj.h>
#include <GeographicLib/TransverseMercator.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "geodesy/krueger_transverse_mercator.hpp"
#include "geodesy/zoned_grid.hpp"

namespace {

constexpr double kA = 6378137.0;
constexpr double kInverseFlattening = 298.257222101;
constexpr double kScale = 0.9996;
constexpr double kCentral = 183.0;  // zone 31 of the zoned grid
constexpr double kDegree = 3.141592653589793238462643383279502884 / 180.0;
constexpr std::size_t kSlice = 25000;  // positions timed at a stretch

// Keeps a result alive so that the compiler cannot drop the work.
double sink = 0.0;

// The positions and their grid coordinates: (northing, easting) of the transverse Mercator
// without offsets and (x, y) of the zoned grid in zone 31 with each series.
struct Data {
  std::vector<double> lat, lon, northing, easting;
  std::vector<double> grid_x[2], grid_y[2];
  std::vector<double> px, py;  // PROJ's arrays, transformed in place
};

// One contestant: a name and the work on positions [begin, end).
struct Case {
  const char* name;
  std::function<void(std::size_t, std::size_t)> run;
  double total_ns = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 2;
  if (count == 0 || rounds <= 0) {
    std::fprintf(stderr, "usage: vorda_tm_speed [positions [rounds]]\n");
    return 2;
  }

  const geodesy::Ellipsoid grs80(kA, kInverseFlattening);
  const geodesy::KruegerTransverseMercator ours(grs80, kScale);
  const geodesy::ZonedGrid grids[2] = {geodesy::ZonedGrid(grs80, geodesy::GridSeries::converter),
                                       geodesy::ZonedGrid(grs80, geodesy::GridSeries::accurate)};
  const GeographicLib::TransverseMercator theirs(kA, 1.0 / kInverseFlattening, kScale);

  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> lat_range(-80.0, 84.0);
  std::uniform_real_distribution<double> lon_range(kCentral - 3.0, kCentral + 3.0);
  Data d;
  for (auto* v : {&d.lat, &d.lon, &d.northing, &d.easting, &d.grid_x[0], &d.grid_y[0], &d.grid_x[1],
                  &d.grid_y[1], &d.px, &d.py})
    v->resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    d.lat[i] = lat_range(random);
    d.lon[i] = lon_range(random);
    const geodesy::ProjectedPoint p = ours.forward(kCentral, d.lat[i], d.lon[i]);
    d.northing[i] = p.northing;
    d.easting[i] = p.easting;
    for (int s = 0; s < 2; ++s) {
      const geodesy::GridPoint g = grids[s].forward(d.lat[i], d.lon[i], 31);
      d.grid_x[s][i] = g.x;
      d.grid_y[s][i] = g.y;
    }
  }

  // PROJ works in place on radians (forward) or metres (reverse); filling its arrays is part
  // of its timing (a copy costs about a nanosecond per position, shown on its own).
  PJ_CONTEXT* context = proj_context_create();
  PJ* tmerc =
      proj_create(context, "+proj=tmerc +lat_0=0 +lon_0=183 +k=0.9996 +x_0=0 +y_0=0 +ellps=GRS80");
  if (tmerc == nullptr) {
    std::fprintf(stderr, "PROJ refused the tmerc definition\n");
    return 1;
  }
  auto proj = [&](PJ_DIRECTION direction, std::size_t begin, std::size_t end) {
    for (std::size_t i = begin; i < end; ++i) {
      d.px[i] = direction == PJ_FWD ? (d.lon[i] - 360.0) * kDegree : d.easting[i];
      d.py[i] = direction == PJ_FWD ? d.lat[i] * kDegree : d.northing[i];
    }
    const std::size_t n = end - begin;
    proj_trans_generic(tmerc, direction, d.px.data() + begin, sizeof(double), n,
                       d.py.data() + begin, sizeof(double), n, nullptr, 0, 0, nullptr, 0, 0);
  };
  // PROJ agrees with the library to far below a millimetre; a larger gap means a wrong setup.
  proj(PJ_FWD, 0, count);
  for (std::size_t i = 0; i < count; i += count / 16 + 1) {
    if (std::fabs(d.px[i] - d.easting[i]) > 1e-6 || std::fabs(d.py[i] - d.northing[i]) > 1e-6) {
      std::fprintf(stderr, "PROJ and the library disagree at %.9f %.9f\n", d.lat[i], d.lon[i]);
      return 1;
    }
  }

  std::vector<Case> cases;
  cases.push_back({"KruegerTransverseMercator forward", [&](std::size_t b, std::size_t e) {
                     for (std::size_t i = b; i < e; ++i)
                       sink += ours.forward(kCentral, d.lat[i], d.lon[i]).easting;
                   }});
  cases.push_back({"KruegerTransverseMercator reverse", [&](std::size_t b, std::size_t e) {
                     for (std::size_t i = b; i < e; ++i)
                       sink += ours.reverse(kCentral, d.northing[i], d.easting[i]).lon;
                   }});
  cases.push_back({"GeographicLib TransverseMercator::Forward", [&](std::size_t b, std::size_t e) {
                     for (std::size_t i = b; i < e; ++i) {
                       double x, y, gamma, k;
                       theirs.Forward(kCentral, d.lat[i], d.lon[i], x, y, gamma, k);
                       sink += x;
                     }
                   }});
  cases.push_back({"GeographicLib TransverseMercator::Reverse", [&](std::size_t b, std::size_t e) {
                     for (std::size_t i = b; i < e; ++i) {
                       double lat, lon, gamma, k;
                       theirs.Reverse(kCentral, d.easting[i], d.northing[i], lat, lon, gamma, k);
                       sink += lon;
                     }
                   }});
  cases.push_back({"PROJ tmerc forward (proj_trans_generic)",
                   [&](std::size_t b, std::size_t e) { proj(PJ_FWD, b, e); }});
  cases.push_back({"PROJ tmerc reverse (proj_trans_generic)",
                   [&](std::size_t b, std::size_t e) { proj(PJ_INV, b, e); }});
  const char* grid_names[2][2] = {
      {"ZonedGrid converter series forward", "ZonedGrid converter series reverse"},
      {"ZonedGrid accurate series forward", "ZonedGrid accurate series reverse"}};
  for (int s = 0; s < 2; ++s) {
    cases.push_back({grid_names[s][0], [&, s](std::size_t b, std::size_t e) {
                       for (std::size_t i = b; i < e; ++i)
                         sink += grids[s].forward(d.lat[i], d.lon[i], 31).y;
                     }});
    cases.push_back({grid_names[s][1], [&, s](std::size_t b, std::size_t e) {
                       for (std::size_t i = b; i < e; ++i)
                         sink += grids[s].reverse(d.grid_x[s][i], d.grid_y[s][i], 31).lon;
                     }});
  }

  // Slice by slice, every contestant in turn on the same positions, each slice's time the
  // fastest of the rounds: what other processes take from a run falls on all alike.
  for (std::size_t begin = 0; begin < count; begin += kSlice) {
    const std::size_t end = std::min(count, begin + kSlice);
    std::vector<double> best(cases.size(), 1e300);
    for (int r = 0; r < rounds; ++r) {
      for (std::size_t c = 0; c < cases.size(); ++c) {
        const auto start = std::chrono::steady_clock::now();
        cases[c].run(begin, end);
        const auto stop = std::chrono::steady_clock::now();
        best[c] = std::min(best[c], std::chrono::duration<double, std::nano>(stop - start).count());
      }
    }
    for (std::size_t c = 0; c < cases.size(); ++c) cases[c].total_ns += best[c];
  }
  proj_destroy(tmerc);
  proj_context_destroy(context);

  std::printf(
      "nanoseconds per position over %zu positions (fastest of %d rounds per slice of %zu)\n",
      count, rounds, kSlice);
  for (const Case& c : cases)
    std::printf("  %-44s %8.1f\n", c.name, c.total_ns / static_cast<double>(count));
  return sink == 12345.678 ? 3 : 0;
}
