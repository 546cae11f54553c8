// SPDX-License-Identifier: MIT
// Krüger's series and the UTM grid against GeographicLib:
// - KruegerTransverseMercator agrees with the exact transverse Mercator (TransverseMercatorExact)
//   within 10 nm both ways, 1e-9 degrees in convergence and 1e-12 in scale, for latitudes up
//   to 89.9 degrees and 15 degrees from the central meridian, on GRS80 and WGS84;
// - on a much flatter ellipsoid, where a wrong coefficient would show, it agrees with
//   GeographicLib's TransverseMercator, the same series to the same order;
// - Utm agrees with GeoConvert -u on WGS84 (a table of its output) and with UTMUPS over the
//   globe, zone choice included, and on GRS80 with TransverseMercatorProj plus the offsets;
//   a forced zone and the reverse take and refuse what UTMUPS takes and refuses.
#include <gtest/gtest.h>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/TransverseMercatorExact.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <algorithm>
#include <cmath>

#include "geodesy/geodesy.hpp"

namespace {

constexpr double kDegree = 3.141592653589793238462643383279502884 / 180.0;

// Metres on the ground between two nearby positions in degrees (a generous radius).
double ground_distance(double lat1, double lon1, double lat2, double lon2) {
  const double radius = 6.4e6;
  return std::hypot((lat1 - lat2) * kDegree * radius, std::remainder(lon1 - lon2, 360.0) * kDegree *
                                                          radius * std::cos(lat1 * kDegree));
}

struct Worst {
  double position = 0, convergence = 0, scale = 0, back = 0, round_trip = 0;
};

TEST(KruegerReference, WithinTenNanometresOfTheExactProjection) {
  struct Case {
    double a, inverse_flattening, k0, central;
  };
  const Case cases[] = {{6378137.0, 298.257222101, 0.9996, 3.0},
                        {6378137.0, 298.257223563, 0.9996, -177.0},
                        {6378137.0, 298.257222101, 1.0, 141.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "1/f " << c.inverse_flattening << " k0 " << c.k0);
    const GeographicLib::TransverseMercatorExact exact(c.a, 1.0 / c.inverse_flattening, c.k0);
    const geodesy::KruegerTransverseMercator tm(geodesy::Ellipsoid(c.a, c.inverse_flattening),
                                                c.k0);
    Worst w;
    for (double lat = -89.9; lat <= 89.9; lat += 0.899) {
      for (double offset = -15.0; offset <= 15.0; offset += 0.6) {
        const double lon = c.central + offset;
        double x, y, gamma, k;
        exact.Forward(c.central, lat, lon, x, y, gamma, k);
        const geodesy::ProjectedPoint p = tm.forward(c.central, lat, lon);
        w.position = std::max(w.position, std::hypot(p.northing - y, p.easting - x));
        w.convergence = std::max(w.convergence, std::fabs(p.convergence - gamma));
        w.scale = std::max(w.scale, std::fabs(p.scale - k));
        // The exact coordinates taken back by the series, and the series' own round trip.
        const geodesy::GeoPoint g = tm.reverse(c.central, y, x);
        w.back = std::max(w.back, ground_distance(lat, lon, g.lat, g.lon));
        w.convergence = std::max(w.convergence, std::fabs(g.convergence - gamma));
        w.scale = std::max(w.scale, std::fabs(g.scale - k));
        const geodesy::GeoPoint r = tm.reverse(c.central, p.northing, p.easting);
        w.round_trip = std::max(w.round_trip, ground_distance(lat, lon, r.lat, r.lon));
      }
    }
    EXPECT_LE(w.position, 10e-9);
    EXPECT_LE(w.back, 10e-9);
    EXPECT_LE(w.round_trip, 10e-9);
    EXPECT_LE(w.convergence, 1e-9);
    EXPECT_LE(w.scale, 1e-12);
  }
}

TEST(KruegerReference, SameSeriesAsGeographicLibOnAFlatterEllipsoid) {
  // n = 1/299: the sixth-order terms weigh about 5e-9 m here, 2000 times what they weigh on
  // GRS80, so a wrong coefficient in any of the series shows.
  const double a = 6378137.0, inverse_flattening = 150.0;
  const GeographicLib::TransverseMercator theirs(a, 1.0 / inverse_flattening, 1.0);
  const geodesy::KruegerTransverseMercator ours(geodesy::Ellipsoid(a, inverse_flattening), 1.0);
  double position = 0, convergence = 0, scale = 0, back = 0;
  for (double lat = -89.0; lat <= 89.0; lat += 1.37) {
    for (double lon = -40.0; lon <= 40.0; lon += 1.29) {
      double x, y, gamma, k;
      theirs.Forward(0.0, lat, lon, x, y, gamma, k);
      const geodesy::ProjectedPoint p = ours.forward(0.0, lat, lon);
      position = std::max(position, std::hypot(p.northing - y, p.easting - x));
      convergence = std::max(convergence, std::fabs(p.convergence - gamma));
      scale = std::max(scale, std::fabs(p.scale - k));
      double lat2, lon2;
      theirs.Reverse(0.0, x, y, lat2, lon2, gamma, k);
      const geodesy::GeoPoint g = ours.reverse(0.0, y, x);
      back = std::max(back, ground_distance(lat2, lon2, g.lat, g.lon));
    }
  }
  EXPECT_LE(position, 1e-8);
  EXPECT_LE(back, 1e-8);
  EXPECT_LE(convergence, 1e-12);
  EXPECT_LE(scale, 1e-14);
}

// GeoConvert -u -p 9 (GeographicLib 2.1.2, WGS84); a zone after a colon was forced (-z).
TEST(UtmReference, GeoConvertTable) {
  struct Row {
    double lat, lon;
    int forced;
    int zone;
    bool north;
    double easting, northing;
  };
  const Row rows[] = {
      {51.5, -0.1, 0, 30, true, 701277.665127028, 5709417.124847525},
      {51.5, -0.1, 31, 31, true, 284844.063748120, 5709986.340778331},
      {-33.8688, 151.2093, 0, 56, false, 334368.633648097, 6250948.345385009},
      {60.0, 5.0, 0, 32, true, 276979.926401006, 6658157.202407252},
      {78.5, 15.0, 0, 33, true, 500000.000000000, 8714170.838337839},
      {78.5, 25.0, 0, 35, true, 455495.700882541, 8714932.074918363},
      {-79.9, -179.9, 0, 1, false, 443247.871807480, 1128161.372864775},
      {83.999, 179.999, 0, 60, true, 534988.809454629, 9328893.087699272},
      {0.0, -3.0, 0, 30, true, 500000.000000000, 0.000000000},
      {-0.000001, 100.0, 0, 47, false, 611280.650891401, 9999999.889453003},
      {63.9, 3.5, 0, 32, true, 230276.467642043, 7097509.060059838},
  };
  const geodesy::Utm utm(geodesy::Ellipsoid::wgs84());
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lat << " " << r.lon << " zone " << r.forced);
    const geodesy::UtmPoint p = utm.forward(r.lat, r.lon, r.forced);
    EXPECT_EQ(p.zone, r.zone);
    EXPECT_EQ(p.north, r.north);
    EXPECT_NEAR(p.easting, r.easting, 10e-9);
    EXPECT_NEAR(p.northing, r.northing, 10e-9);
    const geodesy::GeoPoint g = utm.reverse(r.zone, r.north, r.easting, r.northing);
    EXPECT_LE(ground_distance(r.lat, r.lon, g.lat, g.lon), 10e-9);
  }
}

TEST(UtmReference, AgreesWithUtmupsOverTheGlobe) {
  const geodesy::Utm utm(geodesy::Ellipsoid::wgs84());
  double position = 0, back = 0, convergence = 0, scale = 0;
  for (double lat = -80.0; lat <= 84.0; lat += 0.73) {
    for (double lon = -180.0; lon < 180.0; lon += 0.61) {
      int zone;
      bool north;
      double x, y, gamma, k;
      GeographicLib::UTMUPS::Forward(lat, lon, zone, north, x, y, gamma, k);
      const geodesy::UtmPoint p = utm.forward(lat, lon);
      ASSERT_EQ(p.zone, zone) << lat << " " << lon;
      ASSERT_EQ(p.north, north) << lat << " " << lon;
      position = std::max(position, std::hypot(p.easting - x, p.northing - y));
      convergence = std::max(convergence, std::fabs(p.convergence - gamma));
      scale = std::max(scale, std::fabs(p.scale - k));
      const geodesy::GeoPoint g = utm.reverse(zone, north, x, y);
      back = std::max(back, ground_distance(lat, lon, g.lat, g.lon));
      ASSERT_LE(g.lon, 180.0);
      ASSERT_GE(g.lon, -180.0);
    }
  }
  EXPECT_LE(position, 10e-9);
  EXPECT_LE(back, 10e-9);
  EXPECT_LE(convergence, 1e-9);
  EXPECT_LE(scale, 1e-12);
}

// A forced zone takes what GeographicLib's UTMUPS (GeoConvert -u -z) takes and refuses
// what it refuses: a central meridian more than 60 degrees away, coordinates outside its
// ranges; the coordinates it gives are GeographicLib's. Then the reverse: both take the same
// coordinates, at and 1 mm beyond each end of every range.
TEST(UtmReference, ForcedZonesAndRangesAsUtmups) {
  const geodesy::Utm utm(geodesy::Ellipsoid::wgs84());
  int taken = 0, refused = 0;
  for (const int zone : {1, 31, 54, 60}) {
    const double central = 6.0 * zone - 183.0;
    for (double lat = -90.0; lat <= 90.0; lat += 1.5) {
      for (double offset = -70.0; offset <= 70.0; offset += 0.75) {
        const double lon = central + offset + (offset > 0.0 ? 360.0 : 0.0);
        SCOPED_TRACE(testing::Message() << lat << " " << lon << " zone " << zone);
        int z;
        bool north;
        double x, y, gamma, k;
        bool reference_takes = true;
        try {
          GeographicLib::UTMUPS::Forward(lat, lon, z, north, x, y, gamma, k, zone);
        } catch (const GeographicLib::GeographicErr&) {
          reference_takes = false;
        }
        try {
          const geodesy::UtmPoint p = utm.forward(lat, lon, zone);
          ASSERT_TRUE(reference_takes);
          ASSERT_NEAR(p.easting, x, 10e-9);
          ASSERT_NEAR(p.northing, y, 10e-9);
          ++taken;
        } catch (const geodesy::ArgumentError&) {
          ASSERT_FALSE(reference_takes);
          ++refused;
        }
      }
    }
  }
  EXPECT_GT(taken, 10000);
  EXPECT_GT(refused, 10000);

  const double eastings[] = {-1000.0,    -0.001, 0.0,         0.001,
                             999999.999, 1e6,    1000000.001, 3946085.401};
  const double northings[] = {-9100000.001, -9100000.0,  -1.0, 0.0,        899999.999,  900000.0,
                              9600000.0,    9600000.001, 1e7,  19600000.0, 19600000.001};
  for (const bool north : {true, false}) {
    for (const double easting : eastings) {
      for (const double northing : northings) {
        SCOPED_TRACE(testing::Message() << north << " " << easting << " " << northing);
        bool reference_takes = true;
        double lat, lon;
        try {
          GeographicLib::UTMUPS::Reverse(31, north, easting, northing, lat, lon);
        } catch (const GeographicLib::GeographicErr&) {
          reference_takes = false;
        }
        bool takes = true;
        try {
          utm.reverse(31, north, easting, northing);
        } catch (const geodesy::GridCoordinateError&) {
          takes = false;
        }
        EXPECT_EQ(takes, reference_takes);
      }
    }
  }
}

TEST(UtmReference, Grs80AgainstTheExactProjectionWithOffsets) {
  // TransverseMercatorProj -k 0.9996 -e 6378137 1/298.257222101 -p 9, central meridian -l.
  struct Row {
    double lat, lon, central;
    double x, y, gamma, k;
  };
  const Row rows[] = {
      {51.5, -0.1, -3.0, 201277.665129056, 5709417.124723869, 2.270320662406196, 1.000097426032855},
      {-33.8688, 151.2093, 153.0, -165631.366352748, -3749051.654511443, 0.998171855774264,
       0.999938200531921},
      {60.0, 5.0, 9.0, -223020.073601748, 6658157.202284317, -3.465515341229528, 1.000209576447443},
  };
  const geodesy::Utm utm;  // GRS80
  for (const Row& r : rows) {
    const geodesy::UtmPoint p = utm.forward(r.lat, r.lon);
    EXPECT_EQ(6 * p.zone - 183, r.central);
    EXPECT_NEAR(p.easting, r.x + 500000.0, 10e-9);
    EXPECT_NEAR(p.northing, r.lat < 0 ? r.y + 10000000.0 : r.y, 10e-9);
    EXPECT_NEAR(p.convergence, r.gamma, 1e-9);
    EXPECT_NEAR(p.scale, r.k, 1e-12);
  }
  // And over the globe, zones forced as far as 15 degrees from their central meridian:
  // where the exact coordinates lie inside the UTM ranges, the same coordinates; outside,
  // a refusal.
  const GeographicLib::TransverseMercatorExact exact(6378137.0, 1.0 / 298.257222101, 0.9996);
  double worst = 0;
  int taken = 0;
  for (double lat = -89.5; lat <= 89.5; lat += 1.7) {
    for (double lon = -180.0; lon < 180.0; lon += 4.3) {
      const int zone = 1 + static_cast<int>(std::fmod(lon + 180.0 + 11.0, 360.0) / 6.0) % 60;
      const double central = 6.0 * zone - 183.0;
      double x, y, gamma, k;
      exact.Forward(central, lat, lon, x, y, gamma, k);
      const double easting = x + 500000.0;
      const double northing = lat < 0 ? y + 10000000.0 : y;
      if (!geodesy::Utm::in_range(lat >= 0, easting, northing)) {
        EXPECT_THROW(utm.forward(lat, lon, zone), geodesy::ArgumentError) << lat << " " << lon;
        continue;
      }
      const geodesy::UtmPoint p = utm.forward(lat, lon, zone);
      worst = std::max(worst, std::hypot(p.easting - easting, p.northing - northing));
      ++taken;
    }
  }
  EXPECT_GT(taken, 1500);
  EXPECT_LE(worst, 10e-9);
}

}  // namespace
