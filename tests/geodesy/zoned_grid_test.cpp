// SPDX-License-Identifier: MIT
// The zoned grid in degrees: the worked examples, the converter's own numbers, the round
// trip through the reverse projection, the zone read from the easting, convergence and
// scale, and the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "geodesy/geodesy.hpp"
#include "worked_examples.h"

namespace {

const double kRho = 180.0 / std::atan2(0.0, -1.0);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The converter's longitude: east e as e / RHO, west w as 360 / RHO - w / RHO.
double converter_lam(double degrees, bool west) {
  const double lam = degrees / kRho;
  return west ? 360.0 / kRho - lam : lam;
}

TEST(ZonedGrid, WorkedExamples) {
  // Latitude and longitude in degrees (west negative), forced zone, zone expected, results in
  // metres to 0.1 mm. A western longitude enters as 360 minus it, so -74 is 286 degrees and
  // -9 lands in zone 59 on its central meridian.
  struct Row {
    double lat, lon;
    int zone, expected_zone;
    double x, y;
  };
  const Row rows[] = {
      {35.5, 139.75, 0, 24, 3929211.6598, 24386630.6713},
      {-(33 + 52.0 / 60), 151.2, 0, 26, -3748830.1036, 26333504.1761},
      {40.5, -74.0, 0, 48, 4483734.9915, 48584734.5389},
      {0, 10.5, 0, 2, 0.0000, 2666931.6430},
      {45, 10.5, 0, 2, 4984044.7984, 2618222.9659},
      {45, 10.5, 3, 3, 4992809.0537, 3145330.8941},
      {45, 0, 0, 1, 4987329.5046, 1263553.9739},
      {45, -0.0, 0, 61, 4987329.5046, 61263553.9739},
      {45, 30, 0, 5, 4987329.5046, 5736446.0261},
      {45, 138, 0, 24, 4987329.5046, 24263553.9739},
      {90, 140, 0, 24, 9997964.9428, 24500000.0000},
      {45, -9, 0, 59, 4982950.4001, 59500000.0000},
  };
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lat << " " << r.lon << " zone " << r.zone);
    const geodesy::GridPoint p = grid.forward(r.lat, r.lon, r.zone);
    EXPECT_EQ(p.zone, r.expected_zone);
    EXPECT_NEAR(p.x, r.x, 0.00005);
    EXPECT_NEAR(p.y, r.y, 0.00005);
  }
}

// Degrees enter as the converter enters a record, so the numbers are the converter's to the
// last bit, for eastern and western longitudes alike.
TEST(ZonedGrid, TheConvertersNumbers) {
  struct Row {
    int lat_deg;
    double lat_min;
    int lon_deg;
    double lon_min;
    bool south, west;
  };
  const Row rows[] = {
      {35, 39.1234, 139, 44.5678, false, false},
      {33, 52.0, 151, 12.0, true, false},
      {40, 30.0, 74, 0.0, false, true},
      {0, 0.0, 0, 0.0, false, true},
      {51, 28.6, 0, 0.3, false, true},
      {12, 3.25, 179, 59.9999, true, true},
      {84, 0.0, 9, 0.0, true, false},
      {45, 0.0, 9, 0.0, false, true},
  };
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  for (const auto& r : rows) {
    const double lat = r.lat_deg + r.lat_min / 60.0;
    const double lon = r.lon_deg + r.lon_min / 60.0;
    SCOPED_TRACE(testing::Message()
                 << lat << (r.south ? "S " : "N ") << lon << (r.west ? "W" : "E"));
    double phi = lat / kRho;
    if (r.south) phi = -phi;
    double x = 0, y = 0;
    geodesy::UBLXY(VORDA_GRS80_A, 0.0, VORDA_GRS80_F, phi, 0, converter_lam(lon, r.west), x, y);
    const geodesy::GridPoint p = grid.forward(r.south ? -lat : lat, r.west ? -lon : lon);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.zone, static_cast<int>(std::floor(y / 1e6)));
  }
  // The record of the converter's own example, to the printed millimetre.
  const geodesy::GridPoint p = grid.forward(35 + 39.1234 / 60.0, 139 + 44.5678 / 60.0);
  EXPECT_NEAR(p.x, 3946085.401, 0.0005);
  EXPECT_NEAR(p.y, 24386192.661, 0.0005);
}

// Metres on the ground between two positions in degrees, close together.
double ground_distance(double lat1, double lon1, double lat2, double lon2) {
  const double radius = 6.4e6;  // above every radius of curvature of GRS80 but the polar one
  return std::hypot((lat1 - lat2) / kRho * radius,
                    (lon1 - lon2) / kRho * radius * std::cos(lat1 / kRho));
}

TEST(ZonedGrid, ReverseUndoesForward) {
  for (const geodesy::Ellipsoid& ellipsoid :
       {geodesy::Ellipsoid::grs80(), geodesy::Ellipsoid::wgs84(),
        geodesy::Ellipsoid(6377397.155, 299.1528128)}) {
    const geodesy::ZonedGrid grid(ellipsoid);
    double worst = 0.0;
    // Zones whose points 9 degrees either side of the central meridian are eastern longitudes.
    for (int zone : {2, 24, 31, 60, 61}) {
      const double central = 6.0 * zone - 3.0;
      for (double lat = -84.0; lat <= 84.0; lat += 1.5) {
        for (double offset = -9.0; offset <= 9.0; offset += 0.25) {
          const double lon = central + offset;
          const geodesy::GridPoint p = grid.forward(lat, lon, zone);
          const geodesy::GeoPoint g = grid.reverse(p.x, p.y, zone);
          const double d = ground_distance(lat, lon, g.lat, g.lon);
          worst = std::max(worst, d);
          ASSERT_LE(d, 1e-6) << "zone " << zone << " lat " << lat << " lon " << lon;
          ASSERT_NEAR(g.convergence, p.convergence, 1e-9);
          ASSERT_NEAR(g.scale, p.scale, 1e-12);
        }
      }
    }
    RecordProperty("worst_round_trip_m", std::to_string(worst));
  }
}

TEST(ZonedGrid, ZoneFromTheEasting) {
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  // Within 4.4 degrees of the central meridian the millions of the easting name the zone.
  for (double lat : {-60.0, 0.0, 35.0, 80.0}) {
    for (double offset : {-4.4, -1.0, 0.0, 2.5, 4.4}) {
      const double lon = 141.0 + offset;
      const geodesy::GridPoint p = grid.forward(lat, lon, 24);
      const geodesy::GeoPoint read = grid.reverse(p.x, p.y);
      const geodesy::GeoPoint given = grid.reverse(p.x, p.y, 24);
      EXPECT_EQ(read.lat, given.lat);
      EXPECT_EQ(read.lon, given.lon);
    }
  }
  // Beyond, they name the neighbouring zone: the point is right only with its zone given.
  const geodesy::GridPoint far = grid.forward(0.0, 141.0 + 6.0, 24);
  EXPECT_EQ(std::floor(far.y / 1e6), 25.0);
  EXPECT_NEAR(grid.reverse(far.x, far.y, 24).lon, 147.0, 1e-12);
  EXPECT_GT(std::fabs(grid.reverse(far.x, far.y).lon - 147.0), 1.0);
  // Zone 61 gives longitudes past 360, as forward takes them.
  const geodesy::GridPoint full = grid.forward(10.0, -0.0);
  EXPECT_EQ(full.zone, 61);
  EXPECT_NEAR(grid.reverse(full.x, full.y).lon, 360.0, 1e-12);
}

TEST(ZonedGrid, ConvergenceAndScale) {
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  // On the central meridian: no convergence, scale 0.9996.
  for (double lat : {-80.0, -10.0, 0.0, 45.0, 84.0}) {
    const geodesy::GridPoint p = grid.forward(lat, 141.0);
    EXPECT_EQ(p.convergence, 0.0);
    EXPECT_EQ(p.scale, 0.9996);
  }
  // Grid north is east of true north east of the central meridian in the north, and the
  // other way round in the south or to the west; the scale grows away from the meridian
  // on either side.
  struct Row {
    double lat, offset;
    int convergence_sign;
  };
  const Row rows[] = {{45.0, 2.0, 1}, {45.0, -2.0, -1}, {-45.0, 2.0, -1}, {-45.0, -2.0, 1}};
  for (const auto& r : rows) {
    const geodesy::GridPoint p = grid.forward(r.lat, 141.0 + r.offset);
    EXPECT_EQ(p.convergence > 0 ? 1 : -1, r.convergence_sign) << r.lat << " " << r.offset;
    // To first order the convergence is the longitude offset times sin(lat).
    EXPECT_NEAR(p.convergence, r.offset * std::sin(r.lat / kRho), 0.01);
    EXPECT_GT(p.scale, 0.9996);
  }
}

TEST(ZonedGrid, Failures) {
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80());
  // Forward fails where UBLXY fails: a NaN or infinite latitude.
  for (double lat : {kNaN, kInf, -kInf}) {
    try {
      grid.forward(lat, 10.0);
      ADD_FAILURE() << "no error for latitude " << lat;
    } catch (const geodesy::MathError& error) {
      EXPECT_STREQ(error.function(), "tan");
    }
  }
  // Reverse refuses coordinates it cannot take back.
  struct Row {
    double x, y;
    int zone;
  };
  const Row rows[] = {
      {kNaN, 24500000.0, 0},
      {4e6, kNaN, 24},
      {kInf, 24500000.0, 24},
      {4e6, -kInf, 0},
      {4e6, 24500000.0, -1},
      {4e6, 24500000.0, 62},
      {4e6, 999999.0, 0},
      {4e6, -500000.0, 0},
      {4e6, 62000000.0, 0},
      {1.1e7, 24500000.0, 0},
      {-1.1e7, 24500000.0, 24},
      {9997964.9428, 24600000.0, 0},  // the pole's northing away from the central meridian
  };
  for (const auto& r : rows) {
    EXPECT_THROW(grid.reverse(r.x, r.y, r.zone), geodesy::GridCoordinateError)
        << r.x << " " << r.y << " zone " << r.zone;
  }
  // Every failure is a geodesy::Error.
  EXPECT_THROW(grid.reverse(kNaN, 0.0), geodesy::Error);
  EXPECT_THROW(grid.forward(kNaN, 0.0), geodesy::Error);
}

}  // namespace
