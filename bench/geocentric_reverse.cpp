// SPDX-License-Identifier: MIT
// Geocentric::reverse against GeographicLib's Geocentric::Reverse (and the KANAGE iteration)
// on the same million points, side by side in one run.
//
//   vorda_bench_geocentric [points] [rounds]
//
// The points (default 1000000) lie uniformly over the sphere of directions, from 500 m below
// to 9 km above the GRS80 ellipsoid, drawn with a fixed seed. Each round (default 7) times a
// pass over all points with each of the three, in an order that rotates from round to round;
// the report gives each one's median time per point and the median of the per-round ratios
// to GeographicLib, which the machine's load moves far less than the times themselves.
#include <GeographicLib/Geocentric.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "geodesy/geocentric.hpp"

namespace {

constexpr double kA = 6378137.0;
constexpr double kInverseFlattening = 298.257222101;

struct Point {
  double x, y, z;
};

std::vector<Point> make_points(std::size_t count) {
  const GeographicLib::Geocentric earth(kA, 1.0 / kInverseFlattening);
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  std::vector<Point> points(count);
  for (Point& p : points) {
    const double lat = std::asin(2.0 * unit(random) - 1.0) * rho;
    const double lon = 360.0 * unit(random) - 180.0;
    const double h = -500.0 + 9500.0 * unit(random);
    earth.Forward(lat, lon, h, p.x, p.y, p.z);
  }
  return points;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 7;
  if (count == 0 || rounds <= 0) {
    std::fprintf(stderr, "usage: vorda_bench_geocentric [points] [rounds]\n");
    return 2;
  }
  const std::vector<Point> points = make_points(count);
  const GeographicLib::Geocentric earth(kA, 1.0 / kInverseFlattening);
  const geodesy::Geocentric conversion(geodesy::Ellipsoid::grs80());
  const double e = std::sqrt(conversion.ellipsoid().e2());
  const double ep = std::sqrt(conversion.ellipsoid().ep2());
  const double b = conversion.ellipsoid().b();

  // The sum of the results keeps every call alive.
  const auto geographiclib = [&](const Point& p) {
    double lat = 0.0, lon = 0.0, h = 0.0;
    earth.Reverse(p.x, p.y, p.z, lat, lon, h);
    return lat + lon + h;
  };
  const auto ours = [&](const Point& p) {
    const geodesy::Geodetic g = conversion.reverse(p.x, p.y, p.z);
    return g.lat + g.lon + g.h;
  };
  const auto kanage = [&](const Point& p) {
    double lam = 0.0, phi = 0.0, h = 0.0;
    geodesy::KANAGE(p.x, p.y, p.z, lam, phi, h, kA, b, ep, e);
    return lam + phi + h;
  };
  struct Candidate {
    const char* name;
    std::vector<double> times;
    double sum = 0.0;
  };
  std::array<Candidate, 3> candidates{{{"GeographicLib Geocentric::Reverse", {}},
                                       {"Geocentric::reverse", {}},
                                       {"KANAGE (iteration, radians)", {}}}};

  for (int round = 0; round < rounds; ++round) {
    for (std::size_t k = 0; k < candidates.size(); ++k) {
      const std::size_t which = (k + static_cast<std::size_t>(round)) % candidates.size();
      Candidate& c = candidates[which];
      double sum = 0.0;
      const auto start = std::chrono::steady_clock::now();
      if (which == 0) {
        for (const Point& p : points) sum += geographiclib(p);
      } else if (which == 1) {
        for (const Point& p : points) sum += ours(p);
      } else {
        for (const Point& p : points) sum += kanage(p);
      }
      const auto stop = std::chrono::steady_clock::now();
      c.times.push_back(std::chrono::duration<double, std::nano>(stop - start).count() /
                        static_cast<double>(points.size()));
      c.sum = sum;
    }
  }

  std::printf("%zu points, 500 m below to 9 km above GRS80, %d rounds\n", points.size(), rounds);
  const std::vector<double>& reference = candidates[0].times;
  for (const Candidate& c : candidates) {
    std::vector<double> ratios;
    for (std::size_t r = 0; r < c.times.size(); ++r) ratios.push_back(c.times[r] / reference[r]);
    std::printf("  %-34s %8.1f ns per point  %5.2f x GeographicLib  (sum %.6e)\n", c.name,
                median(c.times), median(ratios), c.sum);
  }
  return 0;
}
