// SPDX-License-Identifier: MIT
// vorda_geocentric_accuracy: measures the geocentric conversion of the geodesy library against
// GeographicLib's Geocentric and prints the tables of docs/accuracy.md's geocentric section.
//
// Each row is a region of space; in each, 20 000 points drawn with a fixed seed on each of
// the six named ellipsoids. The figures are the largest differences met.
#include <GeographicLib/Geocentric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>
#include <random>
#include <string>

#include "geodesy/geodesy.hpp"

namespace {

using Random = std::mt19937_64;
using Point = std::array<double, 3>;

double uniform(Random& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}
double log_uniform(Random& random, double low_exponent, double high_exponent) {
  return std::pow(10.0, uniform(random, low_exponent, high_exponent));
}
double random_sign(Random& random) {
  return uniform(random, 0.0, 1.0) < 0.5 ? -1.0 : 1.0;
}
Point around_axis(Random& random, double p, double z) {
  const double azimuth = uniform(random, -std::numbers::pi, std::numbers::pi);
  return {p * std::cos(azimuth), p * std::sin(azimuth), z};
}
Point on_normal(Random& random, double a, double e2, double h) {
  const double lat = std::asin(uniform(random, -1.0, 1.0));
  const double n = a / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
  return around_axis(random, (n + h) * std::cos(lat), (n * (1.0 - e2) + h) * std::sin(lat));
}

struct Region {
  const char* name;
  Point (*draw)(Random& random, double a, double e2);
};

const Region kRegions[] = {
    {"500 m below to 9 km above the surface",
     [](Random& random, double a, double e2) {
       return on_normal(random, a, e2, uniform(random, -500.0, 9000.0));
     }},
    {"10 km to 300 000 km above the surface",
     [](Random& random, double a, double e2) {
       return on_normal(random, a, e2, log_uniform(random, 4.0, 8.5));
     }},
    {"the interior, to the centre",
     [](Random& random, double a, double) {
       return Point{uniform(random, -a, a), uniform(random, -a, a), uniform(random, -a, a)};
     }},
    {"1e-300 m to 100 km from the polar axis",
     [](Random& random, double a, double) {
       return around_axis(random, log_uniform(random, -300.0, 5.0),
                          uniform(random, -1.01 * a, 1.01 * a));
     }},
    {"next to the equatorial plane, within a e^2 of the axis",
     [](Random& random, double a, double e2) {
       return around_axis(random, uniform(random, 0.0, 1.2 * a * e2),
                          random_sign(random) * log_uniform(random, -320.0, 3.0));
     }},
    {"next to the cusps of the evolute",
     [](Random& random, double a, double e2) {
       const double cusp = a * e2;
       return around_axis(random,
                          cusp * (1.0 + random_sign(random) * log_uniform(random, -16.0, -1.0)),
                          random_sign(random) * cusp * log_uniform(random, -18.0, -1.0));
     }},
    {"every scale, 1e-320 m to 1e308 m",
     [](Random& random, double, double) {
       return Point{random_sign(random) * log_uniform(random, -320.0, 308.0),
                    random_sign(random) * log_uniform(random, -320.0, 308.0),
                    random_sign(random) * log_uniform(random, -320.0, 308.0)};
     }},
};

std::string scientific(double value) {
  if (value == 0.0) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.2e", value);
  return text;
}

}  // namespace

int main() {
  const geodesy::Ellipsoid ellipsoids[] = {
      geodesy::Ellipsoid::grs80(),      geodesy::Ellipsoid::wgs84(),
      geodesy::Ellipsoid::bessel1841(), geodesy::Ellipsoid::clarke1866(),
      geodesy::Ellipsoid::intl1924(),   geodesy::Ellipsoid::krassovsky1940()};
  constexpr double kInf = std::numeric_limits<double>::infinity();

  std::puts("Geocentric::reverse against GeographicLib's Geocentric::Reverse, largest difference");
  std::puts("over 20 000 points per region on each of the six named ellipsoids (height: metres,");
  std::puts("and units in the last place where GeographicLib's height is beyond 4e9 m):");
  std::puts("");
  std::puts("| region | latitude, degrees | height, m | height, units in the last place |");
  std::puts("|---|---:|---:|---:|");
  for (const Region& region : kRegions) {
    double worst_lat = 0.0, worst_h = 0.0, worst_ulps = 0.0;
    for (const geodesy::Ellipsoid& ellipsoid : ellipsoids) {
      const GeographicLib::Geocentric earth(ellipsoid.a(), 1.0 / ellipsoid.inverse_flattening());
      const geodesy::Geocentric conversion(ellipsoid);
      Random random(31);
      for (int i = 0; i < 20000; ++i) {
        const auto [x, y, z] = region.draw(random, ellipsoid.a(), ellipsoid.e2());
        double lat, lon, h;
        // Within 2^-500 a of the axis or the plane the squares of the coordinates are
        // subnormal and GeographicLib's answer loses digits (by kilometres in the height):
        // the latitude and height there are its answer for the point moved onto the axis or
        // the plane, which is what the conversion computes.
        const double tiny = 0x1p-500 * ellipsoid.a();
        const bool on_axis = std::hypot(x, y) < tiny;
        const double z_ref = std::fabs(z) < tiny ? std::copysign(0.0, z) : z;
        earth.Reverse(x, y, z, lat, lon, h);
        if (on_axis || z_ref != z || std::signbit(z_ref) != std::signbit(z)) {
          double lon_moved;
          earth.Reverse(on_axis ? 0.0 : x, on_axis ? 0.0 : y, z_ref, lat, lon_moved, h);
          // A point below the plane has the southern of a mirror pair of nearest points,
          // where GeographicLib takes the northern one for a point on the plane.
          if (z < 0.0 && z_ref == 0.0) lat = -lat;
        }
        const geodesy::Geodetic g = conversion.reverse(x, y, z);
        worst_lat = std::max(worst_lat, std::fabs(g.lat - lat));
        if (std::fabs(h) <= 4e9) {
          worst_h = std::max(worst_h, std::fabs(g.h - h));
        } else {
          const double ulp = std::nextafter(std::fabs(h), kInf) - std::fabs(h);
          worst_ulps = std::max(worst_ulps, std::fabs(g.h - h) / ulp);
        }
      }
    }
    std::printf("| %s | %s | %s | %s |\n", region.name, scientific(worst_lat).c_str(),
                scientific(worst_h).c_str(), scientific(worst_ulps).c_str());
  }
  return 0;
}
