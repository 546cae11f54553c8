// SPDX-License-Identifier: MIT
// GeographicLib as an independent reference:
// - KANAGE inverts GeographicLib's geocentric forward conversion within 1e-10 rad and 1 mm
//   over the whole globe, from 500 m below to 9 km above the ellipsoid;
// - UBLXY agrees with GeographicLib's exact transverse Mercator (scale 0.9996, false easting
//   500 000 m, zone number in the millions) within 0.1 mm inside every zone up to +-84 deg;
// - the ZonedGrid's reverse agrees with the exact reverse within 0.1 mm on the ground inside
//   the zone, and its convergence and point scale with the exact ones (docs/accuracy.md);
// - KANAGE agrees with GeographicLib's geocentric reverse conversion near the polar axis,
//   from 1e-9 m to 100 km from it: height within 1 micrometre, latitude within 1e-10 deg;
// - the Geocentric class agrees with GeographicLib both ways, on every named ellipsoid, and
//   its reverse conversion agrees with GeographicLib's for every finite point: the latitude
//   within 1e-10 deg, the height within 1 micrometre or 2 units in its last place.
#include <gtest/gtest.h>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

#include "geodesy/geodesy.hpp"
#include "worked_examples.h"

namespace {

constexpr double kA = VORDA_GRS80_A;
constexpr double kInverseFlattening = VORDA_GRS80_F;
constexpr double kRho = VORDA_EXAMPLE_RHO;
constexpr double kInf = std::numeric_limits<double>::infinity();

double angle_difference(double a, double b) {
  return std::remainder(a - b, 2.0 * std::numbers::pi);
}

TEST(GeographicLibReference, EllipsoidConstantsAgree) {
  const GeographicLib::Geocentric earth(kA, 1.0 / kInverseFlattening);
  const double f = earth.Flattening();
  EXPECT_NEAR(VORDA_GRS80_E, std::sqrt(f * (2.0 - f)), 1e-16);
  EXPECT_NEAR(VORDA_GRS80_EP, std::sqrt(f * (2.0 - f)) / (1.0 - f), 1e-16);
  EXPECT_NEAR(VORDA_GRS80_B, kA * (1.0 - f), 1e-8);
}

struct Worst {
  double phi = 0, lam = 0, h = 0;
  std::int32_t passes = 0;
};

void check_kanage(const GeographicLib::Geocentric& earth, double lat, double lon, double h,
                  Worst& worst) {
  double x, y, z;
  earth.Forward(lat, lon, h, x, y, z);
  double lam, phi, height;
  const geodesy::KanageOutcome outcome = geodesy::kanage_with_outcome(
      x, y, z, lam, phi, height, kA, VORDA_GRS80_B, VORDA_GRS80_EP, VORDA_GRS80_E);
  const double dphi = std::fabs(phi - lat / kRho);
  const double dlam = std::fabs(angle_difference(lam, lon / kRho));
  const double dh = std::fabs(height - h);
  worst.phi = std::max(worst.phi, dphi);
  if (std::fabs(lat) != 90.0) worst.lam = std::max(worst.lam, dlam);
  worst.h = std::max(worst.h, dh);
  worst.passes = std::max(worst.passes, outcome.passes);
  ASSERT_TRUE(outcome.converged) << lat << " " << lon << " " << h;
  ASSERT_LE(dphi, 1e-10) << lat << " " << lon << " " << h;
  // At a pole the longitude has no meaning (GeographicLib gives X = Y = 0 there).
  if (std::fabs(lat) != 90.0) {
    ASSERT_LE(dlam, 1e-10) << lat << " " << lon << " " << h;
  }
  ASSERT_LE(dh, 1e-3) << lat << " " << lon << " " << h;
}

TEST(GeographicLibReference, KanageInvertsGeocentricForward) {
  const GeographicLib::Geocentric earth(kA, 1.0 / kInverseFlattening);
  Worst worst;
  // A grid over the globe, poles included, and the heights at the ends of the range.
  for (double lat = -90.0; lat <= 90.0; lat += 0.5) {
    for (double lon = -180.0; lon <= 180.0; lon += 7.5) {
      for (double h : {-500.0, -37.25, 0.0, 250.0, 1500.0, 4810.0, 9000.0}) {
        check_kanage(earth, lat, lon, h, worst);
        if (HasFatalFailure()) return;
      }
    }
  }
  // Random points, and points near the poles down to some 110 m from the axis.
  std::mt19937_64 random(42);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int i = 0; i < 100000; ++i) {
    const double lat = std::asin(2.0 * unit(random) - 1.0) * kRho;  // uniform over the sphere
    const double lon = 360.0 * unit(random) - 180.0;
    const double h = -500.0 + 9500.0 * unit(random);
    check_kanage(earth, lat, lon, h, worst);
    if (HasFatalFailure()) return;
  }
  for (int i = 0; i < 20000; ++i) {
    const double lat = (i % 2 ? -1.0 : 1.0) * (90.0 - std::pow(10.0, -3.0 + 3.0 * unit(random)));
    check_kanage(earth, lat, 360.0 * unit(random) - 180.0, -500.0 + 9500.0 * unit(random), worst);
    if (HasFatalFailure()) return;
  }
  RecordProperty("worst_latitude_rad", std::to_string(worst.phi));
  RecordProperty("worst_height_m", std::to_string(worst.h));
  std::printf(
      "KANAGE vs GeographicLib: worst latitude %.3g rad, longitude %.3g rad, "
      "height %.3g m, most passes %d\n",
      worst.phi, worst.lam, worst.h, worst.passes);
}

TEST(GeographicLibReference, UblxyAgreesWithExactTransverseMercator) {
  const GeographicLib::TransverseMercatorExact tm(kA, 1.0 / kInverseFlattening, 0.9996);
  std::vector<double> latitudes;
  for (double lat = -84.0; lat <= 84.0; lat += 2.0) latitudes.push_back(lat);
  for (double lat : {-83.999, -45.123, -0.001, 0.0, 0.001, 37.77, 83.999}) latitudes.push_back(lat);
  // Offsets from the central meridian, covering the zone from its western edge (included) to
  // its eastern edge (excluded).
  std::vector<double> offsets;
  for (double d = -3.0; d < 3.0; d += 0.375) offsets.push_back(d);
  offsets.push_back(2.9999999);

  double worst_x = 0.0, worst_y = 0.0;
  for (std::int32_t zone = 1; zone <= 60; ++zone) {
    const double central = 6.0 * zone - 3.0;
    for (double lat : latitudes) {
      for (double d : offsets) {
        const double lon = central + d;
        double easting, northing;
        tm.Forward(central, lat, lon, easting, northing);
        const double expected_y = zone * 1000000.0 + 500000.0 + easting;
        double x, y;
        geodesy::UBLXY(kA, 0.0, kInverseFlattening, lat / kRho, zone, lon / kRho, x, y);
        worst_x = std::max(worst_x, std::fabs(x - northing));
        worst_y = std::max(worst_y, std::fabs(y - expected_y));
        ASSERT_NEAR(x, northing, 1e-4) << "zone " << zone << " lat " << lat << " lon " << lon;
        ASSERT_NEAR(y, expected_y, 1e-4) << "zone " << zone << " lat " << lat << " lon " << lon;
        // Inside the zone, the zone UBLXY chooses itself is this one.
        if (d > -2.9999 && d < 2.9999) {
          double x0, y0;
          geodesy::UBLXY(kA, 0.0, kInverseFlattening, lat / kRho, 0, lon / kRho, x0, y0);
          ASSERT_EQ(std::floor(y0 / 1000000.0), zone) << lon;
          ASSERT_NEAR(x0, x, 1e-6);
          ASSERT_NEAR(y0, y, 1e-6);
        }
      }
    }
  }
  std::printf(
      "UBLXY vs GeographicLib TransverseMercatorExact: worst northing %.3g m, "
      "easting %.3g m\n",
      worst_x, worst_y);
}

// Inside each zone: the exact projection's grid coordinates taken back by ZonedGrid::reverse
// land within 0.1 mm of the exact position on the ground, and convergence and scale agree
// with the exact ones within 1e-9 degrees and 3e-10 (0.15 mm per 500 km).
TEST(GeographicLibReference, ZonedGridAgreesWithExactTransverseMercator) {
  const GeographicLib::TransverseMercatorExact tm(kA, 1.0 / kInverseFlattening, 0.9996);
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  double worst_ground = 0.0, worst_gamma = 0.0, worst_k = 0.0;
  for (int zone : {1, 24, 31, 48, 60}) {
    const double central = 6.0 * zone - 3.0;
    for (double lat = -84.0; lat <= 84.0; lat += 1.0) {
      for (double d = -3.0; d <= 3.0; d += 0.25) {
        const double lon = central + d;
        double easting, northing, gamma, k;
        tm.Forward(central, lat, lon, easting, northing, gamma, k);
        const double y = zone * 1000000.0 + 500000.0 + easting;
        const geodesy::GeoPoint g = grid.reverse(northing, y, zone);
        const double ground = std::hypot((g.lat - lat) / kRho * 6.4e6,
                                         (g.lon - lon) / kRho * 6.4e6 * std::cos(lat / kRho));
        worst_ground = std::max(worst_ground, ground);
        ASSERT_LE(ground, 1e-4) << "zone " << zone << " lat " << lat << " lon " << lon;
        const geodesy::GridPoint p = grid.forward(lat, lon, zone);
        worst_gamma = std::max(worst_gamma, std::fabs(p.convergence - gamma));
        worst_k = std::max(worst_k, std::fabs(p.scale - k));
        ASSERT_NEAR(p.convergence, gamma, 1e-9)
            << "zone " << zone << " lat " << lat << " lon " << lon;
        ASSERT_NEAR(p.scale, k, 3e-10) << "zone " << zone << " lat " << lat << " lon " << lon;
        ASSERT_NEAR(g.convergence, gamma, 1e-9);
        ASSERT_NEAR(g.scale, k, 3e-10);
      }
    }
  }
  std::printf(
      "ZonedGrid vs TransverseMercatorExact inside the zone: reverse %.3g m on the ground, "
      "convergence %.3g deg, scale %.3g\n",
      worst_ground, worst_gamma, worst_k);
}

// Near the polar axis, from 1e-9 m to 100 km from it and from 100 m below to 9 km above the
// ellipsoid: KANAGE's height within 1 micrometre and its latitude within 1e-10 degrees of
// GeographicLib's, on the same pole.
TEST(GeographicLibReference, KanageNearThePolarAxis) {
  const GeographicLib::Geocentric earth(kA, 1.0 / kInverseFlattening);
  std::mt19937_64 random(17);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  double worst_h = 0.0, worst_lat = 0.0;
  for (int i = 0; i < 40000; ++i) {
    const double p = std::pow(10.0, -9.0 + 14.0 * unit(random));  // 1e-9 m to 100 km
    const double azimuth = 2.0 * std::numbers::pi * unit(random);
    const double h = -100.0 + 9100.0 * unit(random);
    const double sign = i % 2 ? -1.0 : 1.0;
    // A point at height h above the ellipsoid, p from the axis: GeographicLib's forward
    // conversion at the latitude whose parallel lies p from the axis, moved to p exactly.
    double lat_ref, lon_ref, h_ref;
    const double x = p * std::cos(azimuth), y = p * std::sin(azimuth);
    const double z = sign * (VORDA_GRS80_B + h);
    earth.Reverse(x, y, z, lat_ref, lon_ref, h_ref);
    double lam, phi, height;
    geodesy::KANAGE(x, y, z, lam, phi, height, kA, VORDA_GRS80_B, VORDA_GRS80_EP, VORDA_GRS80_E);
    const double lat = phi * kRho;
    worst_h = std::max(worst_h, std::fabs(height - h_ref));
    worst_lat = std::max(worst_lat, std::fabs(lat - lat_ref));
    ASSERT_EQ(std::signbit(lat), std::signbit(lat_ref)) << p << " " << z;
    ASSERT_NEAR(height, h_ref, 1e-6) << "P " << p << " Z " << z;
    ASSERT_NEAR(lat, lat_ref, 1e-10) << "P " << p << " Z " << z;
  }
  std::printf("KANAGE vs GeographicLib near the polar axis: height %.3g m, latitude %.3g deg\n",
              worst_h, worst_lat);
}

const geodesy::Ellipsoid kNamedEllipsoids[] = {
    geodesy::Ellipsoid::grs80(),      geodesy::Ellipsoid::wgs84(),
    geodesy::Ellipsoid::bessel1841(), geodesy::Ellipsoid::clarke1866(),
    geodesy::Ellipsoid::intl1924(),   geodesy::Ellipsoid::krassovsky1940()};

TEST(GeographicLibReference, GeocentricClassBothWays) {
  for (const geodesy::Ellipsoid& ellipsoid : kNamedEllipsoids) {
    const GeographicLib::Geocentric earth(ellipsoid.a(), 1.0 / ellipsoid.inverse_flattening());
    const geodesy::Geocentric conversion(ellipsoid);
    std::mt19937_64 random(23);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 20000; ++i) {
      const double lat = std::asin(2.0 * unit(random) - 1.0) * kRho;
      const double lon = 360.0 * unit(random) - 180.0;
      const double h = -500.0 + 9500.0 * unit(random);
      SCOPED_TRACE(testing::Message() << ellipsoid.a() << ": " << lat << " " << lon << " " << h);
      double x, y, z;
      earth.Forward(lat, lon, h, x, y, z);
      const geodesy::Cartesian c = conversion.forward(lat, lon, h);
      ASSERT_NEAR(c.x, x, 1e-8);
      ASSERT_NEAR(c.y, y, 1e-8);
      ASSERT_NEAR(c.z, z, 1e-8);
      const geodesy::Geodetic g = conversion.reverse(x, y, z);
      ASSERT_NEAR(g.lat, lat, 1e-10);
      ASSERT_NEAR(g.lon, lon, 1e-10);
      ASSERT_NEAR(g.h, h, 1e-6);
    }
  }
}

// Longitudes of any size: whole turns are taken off before the angle is used, so a huge
// longitude lands where GeographicLib puts it (3.6e15 + 30 degrees was 35 km off before).
TEST(GeographicLibReference, GeocentricForwardTakesOffWholeTurns) {
  const GeographicLib::Geocentric earth(VORDA_GRS80_A, 1.0 / VORDA_GRS80_F);
  const geodesy::Geocentric conversion(geodesy::Ellipsoid::grs80());
  for (const double lon : {3.6e15 + 30.0, -3.6e15 - 30.0, 1e300, -1e300, 7.5e17 + 0.25,
                           1e20 + 123.0, 359.99999999999994, -719.5, 4e9 + 0.5}) {
    for (const double lat : {10.0, -63.5}) {
      SCOPED_TRACE(testing::Message() << lat << " " << lon);
      double x, y, z;
      earth.Forward(lat, lon, 250.0, x, y, z);
      const geodesy::Cartesian c = conversion.forward(lat, lon, 250.0);
      EXPECT_NEAR(c.x, x, 1e-8);
      EXPECT_NEAR(c.y, y, 1e-8);
      EXPECT_NEAR(c.z, z, 1e-8);
    }
  }
}

// Regions of space for the reverse conversion, each a way to draw a point (x, y, z) for an
// ellipsoid with semi-major axis a and first eccentricity squared e2.
struct Region {
  const char* name;
  std::array<double, 3> (*draw)(std::mt19937_64& random, double a, double e2);
};

double uniform(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}
double log_uniform(std::mt19937_64& random, double low_exponent, double high_exponent) {
  return std::pow(10.0, uniform(random, low_exponent, high_exponent));
}
double random_sign(std::mt19937_64& random) {
  return uniform(random, 0.0, 1.0) < 0.5 ? -1.0 : 1.0;
}
std::array<double, 3> around_axis(std::mt19937_64& random, double p, double z) {
  const double azimuth = uniform(random, -std::numbers::pi, std::numbers::pi);
  return {p * std::cos(azimuth), p * std::sin(azimuth), z};
}

const Region kRegions[] = {
    {"500 m below to 9 km above the surface",
     [](std::mt19937_64& random, double a, double e2) {
       const double lat = std::asin(uniform(random, -1.0, 1.0));
       const double h = uniform(random, -500.0, 9000.0);
       const double n = a / std::sqrt(1.0 - e2 * std::sin(lat) * std::sin(lat));
       return around_axis(random, (n + h) * std::cos(lat), (n * (1.0 - e2) + h) * std::sin(lat));
     }},
    {"10 km to 300 000 km above the surface",
     [](std::mt19937_64& random, double a, double) {
       const double r = a + log_uniform(random, 4.0, 8.5);
       const double lat = std::asin(uniform(random, -1.0, 1.0));
       return around_axis(random, r * std::cos(lat), r * std::sin(lat));
     }},
    {"the interior",
     [](std::mt19937_64& random, double a, double) {
       return std::array<double, 3>{uniform(random, -a, a), uniform(random, -a, a),
                                    uniform(random, -a, a)};
     }},
    {"within 100 km of the centre",
     [](std::mt19937_64& random, double, double) {
       return std::array<double, 3>{uniform(random, -1e5, 1e5), uniform(random, -1e5, 1e5),
                                    uniform(random, -1e5, 1e5)};
     }},
    {"1e-300 m to 100 km from the polar axis",
     [](std::mt19937_64& random, double a, double) {
       return around_axis(random, log_uniform(random, -300.0, 5.0),
                          uniform(random, -1.01 * a, 1.01 * a));
     }},
    {"next to the equatorial plane within the evolute",
     [](std::mt19937_64& random, double a, double e2) {
       return around_axis(random, uniform(random, 0.0, 1.2 * a * e2),
                          random_sign(random) * log_uniform(random, -320.0, 3.0));
     }},
    {"next to the cusps of the evolute",
     [](std::mt19937_64& random, double a, double e2) {
       const double cusp = a * e2;
       return around_axis(random,
                          cusp * (1.0 + random_sign(random) * log_uniform(random, -16.0, -1.0)),
                          random_sign(random) * cusp * log_uniform(random, -18.0, -1.0));
     }},
    {"every scale from 1e-320 m to 1e308 m",
     [](std::mt19937_64& random, double, double) {
       return std::array<double, 3>{random_sign(random) * log_uniform(random, -320.0, 308.0),
                                    random_sign(random) * log_uniform(random, -320.0, 308.0),
                                    random_sign(random) * log_uniform(random, -320.0, 308.0)};
     }},
};

// The reverse conversion against GeographicLib's Geocentric::Reverse for every finite point:
// latitude within 1e-10 degrees, longitude within 1e-12 degrees, height within 1 micrometre
// or 2 units in the last place of GeographicLib's height, whichever is larger. The printed
// figures are the largest differences met in each region.
TEST(GeographicLibReference, GeocentricReverseEverywhere) {
  for (const Region& region : kRegions) {
    double worst_lat = 0.0, worst_lon = 0.0, worst_h = 0.0, worst_h_ulps = 0.0;
    for (const geodesy::Ellipsoid& ellipsoid : kNamedEllipsoids) {
      const GeographicLib::Geocentric earth(ellipsoid.a(), 1.0 / ellipsoid.inverse_flattening());
      const geodesy::Geocentric conversion(ellipsoid);
      std::mt19937_64 random(31);
      for (int i = 0; i < 20000; ++i) {
        const auto [x, y, z] = region.draw(random, ellipsoid.a(), ellipsoid.e2());
        SCOPED_TRACE(testing::Message() << region.name << ", a " << ellipsoid.a() << ": "
                                        << std::hexfloat << x << " " << y << " " << z);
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
        const double ulp = std::nextafter(std::fabs(h), kInf) - std::fabs(h);
        const double dlat = std::fabs(g.lat - lat);
        // For x and y both subnormal GeographicLib's longitude loses digits (by some
        // 0.01 degrees); there the reference is the arc tangent in extended precision.
        const bool subnormal = std::fabs(x) < std::numeric_limits<double>::min() &&
                               std::fabs(y) < std::numeric_limits<double>::min();
        const double lon_reference =
            subnormal ? static_cast<double>(
                            std::atan2(static_cast<long double>(y), static_cast<long double>(x)) *
                            (180.0L / std::numbers::pi_v<long double>))
                      : lon;
        const double dlon = std::fabs(std::remainder(g.lon - lon_reference, 360.0));
        const double dh = std::fabs(g.h - h);
        ASSERT_LE(dlat, 1e-10);
        ASSERT_LE(dlon, 1e-12);
        ASSERT_LE(dh, std::max(1e-6, 2.0 * ulp)) << g.h << " against " << h;
        worst_lat = std::max(worst_lat, dlat);
        worst_lon = std::max(worst_lon, dlon);
        if (dh <= 1e-6) {
          worst_h = std::max(worst_h, dh);
        } else {
          worst_h_ulps = std::max(worst_h_ulps, dh / ulp);
        }
      }
    }
    std::printf(
        "Geocentric::reverse vs GeographicLib, %s: latitude %.3g deg, longitude %.3g deg, "
        "height %.3g m (%.3g units in the last place beyond 1 micrometre)\n",
        region.name, worst_lat, worst_lon, worst_h, worst_h_ulps);
  }
}

}  // namespace
