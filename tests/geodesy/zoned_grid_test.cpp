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
  // -9 lands in zone 59 on its central meridian; 0 in zone 61 is taken as 360 degrees.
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
      {45, 0, 61, 61, 4987329.5046, 61263553.9739},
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
  // A "W" 0-degree record lands in zone 61 in the converter; the grid enters -0 as +0 (zone
  // 1) and gives the converter's zone 61 numbers when zone 61 is asked for.
  for (double lat : {0.0, 51.5, -33.25}) {
    double x = 0, y = 0;
    geodesy::UBLXY(VORDA_GRS80_A, 0.0, VORDA_GRS80_F, lat / kRho, 0, converter_lam(0.0, true), x,
                   y);
    const geodesy::GridPoint p61 = grid.forward(lat, -0.0, 61);
    EXPECT_EQ(p61.x, x);
    EXPECT_EQ(p61.y, y);
    const geodesy::GridPoint p1 = grid.forward(lat, -0.0);
    EXPECT_EQ(p1.zone, 1);
    EXPECT_EQ(p1.x, x);
    EXPECT_NEAR(p1.y, y - 60e6, 1e-8);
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
  const geodesy::GridPoint full = grid.forward(10.0, 0.0, 61);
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
  // Forward refuses latitudes outside -90 to 90, non-finite longitudes and unknown zones,
  // naming the argument and its value.
  struct Refused {
    double lat, lon;
    int zone;
    const char* message;
  };
  const Refused refused[] = {
      {91.0, 10.0, 0, "latitude 91 outside -90 to 90 degrees"},
      {179.0, 10.0, 0, "latitude 179 outside -90 to 90 degrees"},
      {-90.000000000000014, 10.0, 0, "latitude -90.00000000000001 outside -90 to 90 degrees"},
      {kNaN, 10.0, 0, "latitude nan outside -90 to 90 degrees"},
      {kInf, 10.0, 0, "latitude inf outside -90 to 90 degrees"},
      {45.0, kNaN, 0, "longitude nan is not a finite number of degrees"},
      {45.0, -kInf, 0, "longitude -inf is not a finite number of degrees"},
      {45.0, 10.0, 62, "zone 62 outside 0 to 61"},
      {45.0, 10.0, -1, "zone -1 outside 0 to 61"},
  };
  for (const auto& r : refused) {
    try {
      grid.forward(r.lat, r.lon, r.zone);
      ADD_FAILURE() << "no error for " << r.lat << " " << r.lon << " zone " << r.zone;
    } catch (const geodesy::ArgumentError& error) {
      EXPECT_STREQ(error.what(), r.message);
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
      {9997964.9429, 24600000.0, 0},  // the pole's northing away from the central meridian
      {9997964.9434, 24500001.0, 24},
      {9997964.9440, 24500000.0, 24},  // 1.2 mm beyond the series' pole
      {-9997964.9440, 24500000.0, 24},
  };
  for (const auto& r : rows) {
    EXPECT_THROW(grid.reverse(r.x, r.y, r.zone), geodesy::GridCoordinateError)
        << r.x << " " << r.y << " zone " << r.zone;
  }
  // Every failure is a geodesy::Error.
  EXPECT_THROW(grid.reverse(kNaN, 0.0), geodesy::Error);
  EXPECT_THROW(grid.forward(kNaN, 0.0), geodesy::Error);
}

// Longitudes outside -360 to 360 are reduced by whole turns and then enter as the converter
// enters them; the grid takes back what it gives.
TEST(ZonedGrid, LongitudesReducedByWholeTurns) {
  struct Row {
    double lon, same_as;
    int zone;
  };
  const Row rows[] = {
      {400.0, 40.0, 7}, {1e6, 280.0, 47},    {-720.0, 0.0, 1},   {-370.0, -10.0, 59},
      {-360.0, 0.0, 1}, {360.0, 0.0, 1},     {719.5, 359.5, 60}, {-1e6, -280.0, 14},
      {-0.0, 0.0, 1},   {-359.5, -359.5, 1}, {3600.25, 0.25, 1},
  };
  for (const auto series : {geodesy::GridSeries::converter, geodesy::GridSeries::accurate}) {
    const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80(), series);
    for (const auto& r : rows) {
      SCOPED_TRACE(testing::Message() << r.lon << " as " << r.same_as);
      const geodesy::GridPoint p = grid.forward(48.0, r.lon);
      const geodesy::GridPoint q = grid.forward(48.0, r.same_as);
      EXPECT_EQ(p.zone, r.zone);
      EXPECT_EQ(p.x, q.x);
      EXPECT_EQ(p.y, q.y);
      const geodesy::GeoPoint back = grid.reverse(p.x, p.y);
      EXPECT_NEAR(back.lat, 48.0, 1e-10);
      EXPECT_NEAR(std::remainder(back.lon - r.lon, 360.0), 0.0, 1e-10);
    }
  }
}

// A given zone takes the longitude as the equivalent nearest its central meridian, across
// the 0/360 seam as well, with either series; the two series agree there to within the
// converter series' own error.
TEST(ZonedGrid, GivenZoneTakesTheNearestEquivalent) {
  const geodesy::ZonedGrid converter(geodesy::Ellipsoid::grs80());
  const geodesy::ZonedGrid accurate(geodesy::Ellipsoid::grs80(), geodesy::GridSeries::accurate);
  // 51.5 N 0.1 W in zone 1 (3 E): PROJ and GeographicLib give northing 5 709 986.341 and
  // easting 284 844.064 from the central meridian.
  for (const geodesy::ZonedGrid* grid : {&converter, &accurate}) {
    for (double lon : {-0.1, 359.9, -360.1, 719.9}) {
      const geodesy::GridPoint p = grid->forward(51.5, lon, 1);
      EXPECT_EQ(p.zone, 1);
      EXPECT_NEAR(p.x, 5709986.341, 0.0005) << lon;
      EXPECT_NEAR(p.y, 1284844.064, 0.0005) << lon;
    }
  }
  struct Row {
    double lat, lon;
    int zone;
    double offset;  // degrees east of the zone's central meridian
  };
  const Row rows[] = {
      {40.0, 0.5, 60, 3.5},  {-12.0, 359.0, 1, -4.0}, {60.0, -178.0, 31, -1.0},
      {10.0, 2.0, 61, -1.0}, {0.0, 180.0, 30, 3.0},   {-45.0, -170.0, 31, 7.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lat << " " << r.lon << " zone " << r.zone);
    const geodesy::GridPoint c = converter.forward(r.lat, r.lon, r.zone);
    const geodesy::GridPoint a = accurate.forward(r.lat, r.lon, r.zone);
    EXPECT_EQ(a.zone, r.zone);
    const double prefix = r.zone * 1e6 + 500000.0;
    EXPECT_EQ(std::signbit(a.y - prefix), std::signbit(r.offset));
    EXPECT_NEAR(c.x, a.x, 0.002);
    EXPECT_NEAR(c.y, a.y, 0.002);
    const geodesy::GeoPoint back = converter.reverse(c.x, c.y, r.zone);
    EXPECT_NEAR(back.lon, 6.0 * r.zone - 3.0 + r.offset, 1e-10);
  }
}

// A given zone takes a longitude up to 9 degrees from its central meridian with the
// converter's series and up to 60 with Krüger's, whole turns and the 0/360 seam made no
// difference; farther is refused, naming the distance and the longitude's own zone.
TEST(ZonedGrid, GivenZoneWithinItsSeriesReach) {
  const geodesy::ZonedGrid converter(geodesy::Ellipsoid::grs80());
  const geodesy::ZonedGrid accurate(geodesy::Ellipsoid::grs80(), geodesy::GridSeries::accurate);
  EXPECT_EQ(geodesy::ZonedGrid::max_zone_distance(geodesy::GridSeries::converter), 9.0);
  EXPECT_EQ(geodesy::ZonedGrid::max_zone_distance(geodesy::GridSeries::accurate), 60.0);
  struct Row {
    double lon;
    int zone;
    bool converter_takes, accurate_takes;
  };
  const Row rows[] = {
      {150.0, 24, true, true},         {150.000001, 24, false, true},
      {132.0, 24, true, true},         {131.99, 24, false, true},
      {-6.0, 1, true, true},           {354.0, 1, true, true},
      {-6.5, 1, false, true},          {12.0, 61, true, true},
      {12.5, 61, false, true},         {-357.0 + 9.0, 61, true, true},
      {723.0 + 9.0, 1, true, true},    {201.0, 24, false, true},
      {201.5, 24, false, false},       {80.5, 24, false, false},
      {139.5, 1, false, false},        {-3.6e15 - 183.0, 1, false, false},
      {-3.6e15 + 12.0, 1, true, true},
  };
  for (const Row& r : rows) {
    for (const bool with_accurate : {false, true}) {
      const geodesy::ZonedGrid& grid = with_accurate ? accurate : converter;
      const bool takes = with_accurate ? r.accurate_takes : r.converter_takes;
      SCOPED_TRACE(testing::Message()
                   << r.lon << " zone " << r.zone << " accurate " << with_accurate);
      if (takes) {
        const geodesy::GridPoint p = grid.forward(20.0, r.lon, r.zone);
        EXPECT_EQ(p.zone, r.zone);
        const geodesy::GeoPoint back = grid.reverse(p.x, p.y, r.zone);
        EXPECT_NEAR(std::remainder(back.lon - r.lon, 360.0), 0.0, 1e-9);
      } else {
        EXPECT_THROW(grid.forward(20.0, r.lon, r.zone), geodesy::ArgumentError);
      }
    }
  }
  // The zone chosen from the longitude is never refused.
  for (double lon : {-0.0, -1e-300, 359.999999, 1e6, -3.6e15 - 183.0}) {
    EXPECT_NO_THROW(converter.forward(20.0, lon)) << lon;
  }
  const struct {
    const geodesy::ZonedGrid& grid;
    double lon;
    int zone;
    const char* message;
  } messages[] = {
      {converter, 139.5, 1,
       "longitude 139.5 is 136.5 degrees from the central meridian 3 of zone 1, more than the 9 "
       "degrees a given zone takes with the converter's series; the longitude lies in zone 24"},
      {accurate, 139.5, 1,
       "longitude 139.5 is 136.5 degrees from the central meridian 3 of zone 1, more than the "
       "60 degrees a given zone takes with Krüger's series; the longitude lies in zone 24"},
      {converter, -10.0, 61,
       "longitude -10 is 13 degrees from the central meridian 363 of zone 61, more than the 9 "
       "degrees a given zone takes with the converter's series; the longitude lies in zone 59"},
  };
  for (const auto& m : messages) {
    try {
      m.grid.forward(45.0, m.lon, m.zone);
      ADD_FAILURE() << "no error for " << m.message;
    } catch (const geodesy::ArgumentError& error) {
      EXPECT_STREQ(error.what(), m.message);
    }
  }
}

// The pole's northing comes back as the pole with either series, up to 1 mm beyond it (the
// rounding of printed coordinates), and not farther.
TEST(ZonedGrid, ReverseAtThePole) {
  for (const auto series : {geodesy::GridSeries::converter, geodesy::GridSeries::accurate}) {
    const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80(), series);
    const geodesy::GridPoint pole = grid.forward(90.0, 140.0);
    EXPECT_EQ(pole.y, 24500000.0);
    for (double sign : {1.0, -1.0}) {
      for (double beyond : {0.0, 0.0004, 0.0009}) {
        const geodesy::GeoPoint g = grid.reverse(sign * (pole.x + beyond), pole.y);
        EXPECT_EQ(g.lat, sign * 90.0) << beyond;
        EXPECT_EQ(g.lon, 141.0);
      }
      EXPECT_THROW(grid.reverse(sign * (pole.x + 0.0011), pole.y), geodesy::GridCoordinateError);
    }
    // Printed to the millimetre, as the tools print it.
    EXPECT_EQ(grid.reverse(std::round(pole.x * 1000.0) / 1000.0, pole.y).lat, 90.0);
  }
}

// Krüger's series both ways: the round trip lands within 10 nm on the ground up to 15
// degrees from the central meridian (in a given zone) and at latitudes up to 89.9 degrees.
TEST(ZonedGrid, AccurateSeriesRoundTrip) {
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80(), geodesy::GridSeries::accurate);
  for (int zone : {1, 31, 61}) {
    const double central = 6.0 * zone - 3.0;
    for (double lat = -89.9; lat <= 89.9; lat += 2.9) {
      for (double offset = -15.0; offset <= 15.0; offset += 0.75) {
        const geodesy::GridPoint p = grid.forward(lat, central + offset, zone);
        const geodesy::GeoPoint g = grid.reverse(p.x, p.y, zone);
        ASSERT_LE(ground_distance(lat, central + offset, g.lat, g.lon), 1e-8)
            << lat << " " << offset << " zone " << zone;
        ASSERT_NEAR(g.convergence, p.convergence, 1e-9);
        ASSERT_NEAR(g.scale, p.scale, 1e-12);
      }
    }
  }
}

}  // namespace
