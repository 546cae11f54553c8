// SPDX-License-Identifier: MIT
// The transverse Mercator on Krüger's series and the UTM grid on it, without a reference
// library: symmetries, the pole, the far side, whole turns, and the arguments they refuse.
// Their accuracy against GeographicLib is in krueger_reference_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "geodesy/geodesy.hpp"

namespace {

// Non-finite inputs for the refusal tests below; a NaN latitude is expected to fail the same range
// check as 91 degrees and to be printed as "nan" in the message.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Built once, on the first call, as a function-local static and shared by the tests; they only
// call its const members, so no test can change what another sees. GRS80 with the UTM scale
// 0.9996.
const geodesy::KruegerTransverseMercator& grs80_utm_scale() {
  static const geodesy::KruegerTransverseMercator tm(geodesy::Ellipsoid::grs80(), 0.9996);
  return tm;
}

// Central meridian 20 throughout, with exact equality for the mirror images: mirroring east to
// west negates easting and convergence, and mirroring north to south negates northing and
// convergence. Neither mirror may change any other output by even one rounding.
TEST(KruegerTransverseMercator, SymmetriesAndCentralMeridian) {
  const auto& tm = grs80_utm_scale();
  for (double lat : {0.0, 12.5, 45.0, 80.0, 89.99}) {
    // On the central meridian: no easting, no convergence, scale k0.
    const geodesy::ProjectedPoint m = tm.forward(20.0, lat, 20.0);
    // Exact zero, not merely a small value: on the central meridian the code must give 0 easting
    // and 0 convergence.
    EXPECT_EQ(m.easting, 0.0);
    EXPECT_EQ(m.convergence, 0.0);
    EXPECT_NEAR(m.scale, 0.9996, 1e-15);
    for (double offset : {0.5, 3.0, 14.0}) {
      const geodesy::ProjectedPoint p = tm.forward(20.0, lat, 20.0 + offset);
      const geodesy::ProjectedPoint west = tm.forward(20.0, lat, 20.0 - offset);
      const geodesy::ProjectedPoint south = tm.forward(20.0, -lat, 20.0 + offset);
      EXPECT_EQ(west.northing, p.northing);
      EXPECT_EQ(west.easting, -p.easting);
      EXPECT_EQ(west.convergence, -p.convergence);
      EXPECT_EQ(south.northing, -p.northing);
      EXPECT_EQ(south.easting, p.easting);
      EXPECT_EQ(south.convergence, -p.convergence);
      // Off the central meridian the scale grows above k0, as it must for a transverse Mercator
      // touching along that meridian.
      EXPECT_GT(p.scale, 0.9996);
      // Whole turns of the longitude or of the central meridian change nothing.
      const geodesy::ProjectedPoint turned = tm.forward(20.0 - 720.0, lat, 20.0 + offset + 360.0);
      EXPECT_EQ(turned.northing, p.northing);
      EXPECT_NEAR(turned.easting, p.easting, 1e-9);
    }
  }
}

// At the pole every longitude maps to one point, and the convergence equals the longitude
// difference: 37 degrees here.
TEST(KruegerTransverseMercator, PoleAndFarSide) {
  const auto& tm = grs80_utm_scale();
  // The pole: the same point from every longitude; reverse gives the central meridian.
  const geodesy::ProjectedPoint pole = tm.forward(0.0, 90.0, 37.0);
  EXPECT_EQ(pole.northing, tm.pole_northing());
  EXPECT_EQ(pole.easting, 0.0);
  EXPECT_EQ(pole.convergence, 37.0);
  // The scale at the pole must continue the scale just below it, so there is no jump.
  EXPECT_NEAR(pole.scale, tm.forward(0.0, 89.9999999, 0.0).scale, 1e-12);
  // Reverse at the south pole's northing gives exactly -90, and its longitude is the central
  // meridian passed in.
  const geodesy::GeoPoint back = tm.reverse(5.0, -tm.pole_northing(), 0.0);
  EXPECT_EQ(back.lat, -90.0);
  EXPECT_EQ(back.lon, 5.0);
  // Close to the pole, along the meridian 90 degrees away, and on the far side, which
  // mirrors the near side in the pole (northing pi A k0 - y).
  const geodesy::ProjectedPoint near_pole = tm.forward(0.0, 89.9, 90.0);
  EXPECT_NEAR(near_pole.northing, tm.pole_northing(), 1e-6);
  EXPECT_NEAR(near_pole.easting, 11164.94, 0.01);  // 0.1 degree at the polar radius a^2 / b
  // Longitudes 30 and 150 lie symmetric about the meridian 90 degrees from the central one. The
  // far point's northing is therefore the near point's mirrored in the pole, its easting is equal,
  // and its convergence is 180 minus the near one.
  const geodesy::ProjectedPoint near = tm.forward(0.0, 60.0, 30.0);
  const geodesy::ProjectedPoint far = tm.forward(0.0, 60.0, 150.0);
  EXPECT_NEAR(far.northing, 2.0 * tm.pole_northing() - near.northing, 1e-8);
  EXPECT_NEAR(far.easting, near.easting, 1e-9);
  EXPECT_NEAR(far.convergence, 180.0 - near.convergence, 1e-12);
}

// Reverse does not reduce the longitude to -180..180: with central 363 it must return 365.5, the
// central meridian plus the 2.5-degree offset.
TEST(KruegerTransverseMercator, ReverseGivesTheCentralMeridianPlusTheOffset) {
  const auto& tm = grs80_utm_scale();
  for (double central : {-177.0, 0.0, 179.0, 363.0}) {
    const geodesy::ProjectedPoint p = tm.forward(central, 35.0, central + 2.5);
    const geodesy::GeoPoint g = tm.reverse(central, p.northing, p.easting);
    EXPECT_NEAR(g.lat, 35.0, 1e-12);
    EXPECT_NEAR(g.lon, central + 2.5, 1e-12);
  }
}

// The messages are compared whole, so their wording and number formatting (90.5, nan, inf) are
// part of what is tested.
TEST(KruegerTransverseMercator, RefusedArguments) {
  const auto& tm = grs80_utm_scale();
  struct Row {
    double central, lat, lon;
    const char* message;
  };
  const Row forward_rows[] = {
      {0.0, 90.5, 1.0, "latitude 90.5 outside -90 to 90 degrees"},
      {0.0, -91.0, 1.0, "latitude -91 outside -90 to 90 degrees"},
      {0.0, kNaN, 1.0, "latitude nan outside -90 to 90 degrees"},
      {0.0, 10.0, kInf, "longitude inf is not a finite number of degrees"},
      {kNaN, 10.0, 1.0, "central meridian nan is not a finite number of degrees"},
      {0.0, 0.0, 90.0,
       "longitude 90 lies on the equator 90 degrees from the central meridian 0, which has no "
       "image"},
  };
  // A call that returns normally fails the test. A call that throws any type other than
  // ArgumentError escapes the try and fails the test as well.
  for (const Row& r : forward_rows) {
    try {
      tm.forward(r.central, r.lat, r.lon);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const geodesy::ArgumentError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  // Bad arguments and bad grid coordinates are told apart by type: an infinite central meridian is
  // an ArgumentError, while the northings and eastings below are GridCoordinateErrors.
  EXPECT_THROW(tm.reverse(kInf, 0.0, 0.0), geodesy::ArgumentError);
  // 1.1 mm beyond the pole's northing is refused, yet 0.9 mm beyond is taken (next check). The
  // tolerance therefore lies between those two. A northing 1 m beyond the south pole and an
  // easting of 1e9 m are refused too.
  for (const auto& [northing, easting] :
       {std::pair{kNaN, 0.0}, std::pair{0.0, -kInf}, std::pair{tm.pole_northing() + 0.0011, 0.0},
        std::pair{-tm.pole_northing() - 1.0, 0.0}, std::pair{0.0, 1e9}}) {
    EXPECT_THROW(tm.reverse(0.0, northing, easting), geodesy::GridCoordinateError)
        << northing << " " << easting;
  }
  // The northing just past the pole, within the tolerance, is clamped to latitude exactly 90.
  EXPECT_EQ(tm.reverse(0.0, tm.pole_northing() + 0.0009, 0.0).lat, 90.0);
  // The scale k0 must be positive and finite; zero, negative, NaN and infinite values are all
  // refused at construction.
  for (double k0 : {0.0, -1.0, kNaN, kInf}) {
    EXPECT_THROW(geodesy::KruegerTransverseMercator(geodesy::Ellipsoid::grs80(), k0),
                 geodesy::ArgumentError);
  }
}

// Forced 0 means the zone is chosen. The rows cover these cases: -0.0 counts as north, while -1e-9
// is south. Norway's 56 to 64 band gives zone 32 from 3 degrees east, with 64 itself outside the
// band. Svalbard's 72 to 84 band gives zones 31/33/37/38 at 9 and 42, and 84 is inside. Longitude
// 180 wraps to zone 1. Forced zones work beyond 84 and -80.
TEST(Utm, ZonesHemispheresAndOffsets) {
  const geodesy::Utm utm;  // GRS80
  struct Row {
    double lat, lon;
    int forced, zone;
    bool north;
  };
  const Row rows[] = {
      {51.5, -0.1, 0, 30, true},    {51.5, -0.1, 31, 31, true},  {51.5, 359.9, 0, 30, true},
      {-0.0, 10.0, 0, 32, true},    {-1e-9, 10.0, 0, 32, false}, {60.0, 3.0, 0, 32, true},
      {60.0, 2.99, 0, 31, true},    {63.99, 5.0, 0, 32, true},   {64.0, 5.0, 0, 31, true},
      {72.0, 8.99, 0, 31, true},    {72.0, 9.0, 0, 33, true},    {84.0, 41.9, 0, 37, true},
      {84.0, 42.0, 0, 38, true},    {-80.0, 180.0, 0, 1, false}, {86.0, 10.0, 33, 33, true},
      {-81.5, 10.0, 32, 32, false}, {10.0, 1e6, 0, 17, true},    {85.0, 43.0, 31, 31, true},
  };
  // Each row's result must survive its own reverse. Longitudes are compared modulo 360 because
  // inputs such as 359.9 and 1e6 (that is, -80, zone 17) come back reduced.
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.lat << " " << r.lon << " zone " << r.forced);
    const geodesy::UtmPoint p = utm.forward(r.lat, r.lon, r.forced);
    EXPECT_EQ(p.zone, r.zone);
    EXPECT_EQ(p.north, r.north);
    const geodesy::GeoPoint g = utm.reverse(p.zone, p.north, p.easting, p.northing);
    EXPECT_NEAR(g.lat, r.lat, 1e-9);
    if (std::fabs(r.lat) < 90.0) {
      EXPECT_NEAR(std::remainder(g.lon - r.lon, 360.0), 0.0, 1e-9);
    }
  }
  // UTM zone n is the zoned grid's zone n + 30 (modulo 60) without its prefix, with the
  // false northing in the south.
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid::grs80(), geodesy::GridSeries::accurate);
  // Longitude 139.75 lies in UTM zone 54, which is zoned-grid zone (54 + 29) % 60 + 1 = 24. The
  // grid's y carries the zone times 1e6 in front of the easting, and its x has no southern false
  // northing.
  for (double lat : {-45.0, 45.0}) {
    const geodesy::UtmPoint u = utm.forward(lat, 139.75);
    const geodesy::GridPoint z = grid.forward(lat, 139.75);
    EXPECT_EQ((u.zone + 30 - 1) % 60 + 1, z.zone);
    EXPECT_NEAR(u.easting, z.y - z.zone * 1e6, 1e-8);
    EXPECT_NEAR(u.northing, lat < 0 ? z.x + 1e7 : z.x, 1e-8);
  }
}

// Zone 0 is accepted and means "choose"; only values outside 0 to 60 are refused. Without a forced
// zone the latitude must lie in -80 to 84, while any given zone still requires -90 to 90.
TEST(Utm, RefusedArguments) {
  const geodesy::Utm utm;
  struct Row {
    double lat, lon;
    int zone;
    const char* message;
  };
  // With a forced zone, the longitude may be at most 60 degrees from its central meridian,
  // measured after whole turns. For example, zone 24's central meridian is 6*24-183 = -39, and
  // 139.5 lies 178.5 degrees from it, so it is refused. The message names the zone the longitude
  // lies in.
  const Row rows[] = {
      {84.5, 10.0, 0,
       "latitude 84.5 outside -80 to 84 degrees, where UTM zones are chosen; the polar grid "
       "covers it, or a zone can be given"},
      {-80.1, 10.0, 0,
       "latitude -80.1 outside -80 to 84 degrees, where UTM zones are chosen; the polar grid "
       "covers it, or a zone can be given"},
      {95.0, 10.0, 5, "latitude 95 outside -90 to 90 degrees"},
      {10.0, kNaN, 0, "longitude nan is not a finite number of degrees"},
      {10.0, 10.0, 61, "zone 61 outside 0 to 60"},
      {10.0, 10.0, -3, "zone -3 outside 0 to 60"},
      // A forced zone more than 60 degrees away, as GeoConvert -z refuses it; whole turns
      // make no difference.
      {35.5, 139.5, 24,
       "longitude 139.5 is 178.5 degrees from the central meridian -39 of UTM zone 24, more "
       "than the 60 degrees a given zone takes; the longitude lies in zone 54"},
      {10.0, 357.0, 1,
       "longitude 357 is 174 degrees from the central meridian -177 of UTM zone 1, more than "
       "the 60 degrees a given zone takes; the longitude lies in zone 30"},
      {80.0, 3.0 + 60.5 + 720.0, 31,
       "longitude 783.5 is 60.5 degrees from the central meridian 3 of UTM zone 31, more than "
       "the 60 degrees a given zone takes; the longitude lies in zone 41"},
      // The point on the equator 90 degrees away, the projection's singular point.
      {0.0, 92.99999999999999, 31,
       "longitude 92.99999999999999 is 89.99999999999999 degrees from the central meridian 3 "
       "of UTM zone 31, more than the 60 degrees a given zone takes; the longitude lies in "
       "zone 46"},
      // Coordinates outside the UTM ranges, as GeoConvert's "out of legal range"; the
      // numbers are TransverseMercatorProj's plus the false offsets.
      {0.0, 9.0, 31,
       "latitude 0 and longitude 9 project to easting 1168881.689 in UTM zone 31, outside the "
       "UTM range 0 to 1000000 metres; the longitude lies in zone 32"},
      {0.0, -3.0, 31,
       "latitude 0 and longitude -3 project to easting -168881.689 in UTM zone 31, outside the "
       "UTM range 0 to 1000000 metres; the longitude lies in zone 30"},
      {86.5, 3.0, 31,
       "latitude 86.5 and longitude 3 project to northing 9607197.296 in UTM zone 31, outside "
       "the UTM range -9100000 to 9600000 metres of the northern hemisphere; the polar grid "
       "covers it"},
      {-82.0, 3.0, 31,
       "latitude -82 and longitude 3 project to northing 895171.029 in UTM zone 31, outside "
       "the UTM range 900000 to 19600000 metres of the southern hemisphere; the polar grid "
       "covers it"},
      {90.0, 10.0, 33,
       "latitude 90 and longitude 10 project to northing 9997964.943 in UTM zone 33, outside "
       "the UTM range -9100000 to 9600000 metres of the northern hemisphere; the polar grid "
       "covers it"},
  };
  for (const Row& r : rows) {
    try {
      utm.forward(r.lat, r.lon, r.zone);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const geodesy::ArgumentError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  // Unlike forward, reverse refuses zone 0, since no zone can be chosen from grid coordinates.
  EXPECT_THROW(utm.reverse(0, true, 500000.0, 0.0), geodesy::ArgumentError);
  EXPECT_THROW(utm.reverse(61, true, 500000.0, 0.0), geodesy::ArgumentError);
  // Coordinates outside the ranges GeoConvert takes, named with their range: a swapped pair,
  // eastings with a digit too many or a lost false easting, a southern northing given for
  // the north.
  struct Coordinates {
    int zone;
    bool north;
    double easting, northing;
    const char* message;
  };
  // These are grid-coordinate refusals, so the message names the offending coordinate and its
  // range but not the zone.
  const Coordinates refused[] = {
      {54, true, 3946085.401, 386192.661,
       "easting 3946085.401 outside the UTM range 0 to 1000000 metres"},
      {54, true, 5386192.0, 3946085.0, "easting 5386192 outside the UTM range 0 to 1000000 metres"},
      {54, true, -386192.0, 3946085.0, "easting -386192 outside the UTM range 0 to 1000000 metres"},
      {31, true, -5e6, 5e6, "easting -5000000 outside the UTM range 0 to 1000000 metres"},
      {31, true, 1000000.001, 0.0, "easting 1000000.001 outside the UTM range 0 to 1000000 metres"},
      {31, true, -0.001, 0.0, "easting -0.001 outside the UTM range 0 to 1000000 metres"},
      {31, true, 500000.0, 1e7,
       "northing 10000000 outside the UTM range -9100000 to 9600000 metres of the northern "
       "hemisphere"},
      {31, true, 500000.0, -9100000.001,
       "northing -9100000.001 outside the UTM range -9100000 to 9600000 metres of the "
       "northern hemisphere"},
      {31, false, 500000.0, 899999.999,
       "northing 899999.999 outside the UTM range 900000 to 19600000 metres of the southern "
       "hemisphere"},
      {31, false, 500000.0, 19600000.001,
       "northing 19600000.001 outside the UTM range 900000 to 19600000 metres of the southern "
       "hemisphere"},
      {31, true, kNaN, 0.0, "easting nan is not a finite number"},
      {31, false, 500000.0, -kInf, "northing -inf is not a finite number"},
  };
  for (const Coordinates& r : refused) {
    try {
      utm.reverse(r.zone, r.north, r.easting, r.northing);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const geodesy::GridCoordinateError& e) {
      EXPECT_STREQ(e.what(), r.message);
    }
  }
  // Both ends of every range are taken.
  for (const bool north : {true, false}) {
    // The range ends are public constants of Utm, and each end must itself be accepted.
    const double low = north ? geodesy::Utm::min_northing_north : geodesy::Utm::min_northing_south;
    const double high = north ? geodesy::Utm::max_northing_north : geodesy::Utm::max_northing_south;
    for (const double easting : {geodesy::Utm::min_easting, geodesy::Utm::max_easting}) {
      for (const double northing : {low, high}) {
        EXPECT_NO_THROW(utm.reverse(31, north, easting, northing))
            << north << " " << easting << " " << northing;
      }
    }
  }
}

// Any input, meaningful or not: every call either answers within its range or throws the
// exception its header names, on ellipsoids from the Earth's to ones flattened far beyond the
// series' reach. The sanitizer build runs this too.
TEST(KruegerTransverseMercator, AnyInputAnswersInRangeOrRefuses) {
  // A fixed seed makes any failure repeat exactly, with SCOPED_TRACE printing the inputs.
  std::mt19937_64 random(20261214);
  // Each draw picks one of five kinds: raw bit patterns, integers times powers of two from 2^-20
  // to 2^20, longitudes, latitudes in steps of 1e-4, and whole metres up to 1e7.
  const auto any = [&random]() {
    switch (random() % 5) {
      case 0: {  // any bit pattern: NaN, infinities, subnormals, huge values
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return d;
      }
      case 1:
        return std::ldexp(static_cast<double>(random() % 2001) - 1000.0,
                          static_cast<int>(random() % 41) - 20);
      case 2:
        return static_cast<double>(random() % 3600001) / 1e4 - 180.0;
      case 3:
        return static_cast<double>(random() % 1800001) / 1e4 - 90.0;
      default:
        return static_cast<double>(random() % 20000001) - 1e7;
    }
  };
  // 1/f of 2 and 1.000001 flatten the ellipsoid far beyond the series' reach. There, only the
  // contract of a finite, in-range result or a refusal is checked, not accuracy.
  const double inverse_flattenings[] = {298.257222101, 150.0, 2.0, 1.000001};
  for (int i = 0; i < 20000; ++i) {
    const double inverse_flattening = inverse_flattenings[random() % 4];
    const geodesy::Ellipsoid ellipsoid(6378137.0, inverse_flattening);
    const geodesy::KruegerTransverseMercator tm(ellipsoid, 0.9996);
    const geodesy::Utm utm(ellipsoid);
    // The same three values play different roles in different calls: central meridian or easting,
    // latitude or northing, longitude or easting.
    const double a = any(), b = any(), c = any();
    // Zones run from -3 to 66, so refused zones on both sides and zone 0 all occur.
    const int zone = static_cast<int>(random() % 70) - 3;
    SCOPED_TRACE(testing::Message() << a << " " << b << " " << c << " zone " << zone);
    try {
      const geodesy::ProjectedPoint p = tm.forward(a, b, c);
      // A forward result must be entirely finite, with a positive scale.
      ASSERT_TRUE(std::isfinite(p.northing) && std::isfinite(p.easting) &&
                  std::isfinite(p.convergence) && p.scale > 0.0);
    } catch (const geodesy::ArgumentError&) {
    }
    try {
      const geodesy::GeoPoint g = tm.reverse(a, b, c);
      ASSERT_TRUE(std::fabs(g.lat) <= 90.0 && std::isfinite(g.lon));
    } catch (const geodesy::ArgumentError&) {
    } catch (const geodesy::GridCoordinateError&) {
    }
    try {
      const geodesy::UtmPoint u = utm.forward(b, c, zone);
      ASSERT_TRUE(u.zone >= 1 && u.zone <= 60 &&
                  geodesy::Utm::in_range(u.north, u.easting, u.northing));
      // Every forward result is one that reverse takes, where the series holds.
      if (inverse_flattening > 100.0) {
        ASSERT_NO_THROW(utm.reverse(u.zone, u.north, u.easting, u.northing));
      }
    } catch (const geodesy::ArgumentError&) {
    }
    try {
      const geodesy::GeoPoint g = utm.reverse(zone, random() % 2 == 0, a, c);
      // UTM reverse must give a longitude within ±180. The Krüger reverse above is only required
      // to give a finite one.
      ASSERT_TRUE(std::fabs(g.lat) <= 90.0 && std::fabs(g.lon) <= 180.0);
    } catch (const geodesy::ArgumentError&) {
    } catch (const geodesy::GridCoordinateError&) {
    }
    // Both grid series are exercised on every draw.
    for (const auto series : {geodesy::GridSeries::converter, geodesy::GridSeries::accurate}) {
      const geodesy::ZonedGrid grid(ellipsoid, series);
      try {
        const geodesy::GridPoint p = grid.forward(b, c, zone);
        ASSERT_TRUE(p.zone >= 1 && p.zone <= 61);
      } catch (const geodesy::ArgumentError&) {
      }
      try {
        // Only GridCoordinateError is expected from the grid's reverse; any ArgumentError thrown
        // here fails the test.
        const geodesy::GeoPoint g = grid.reverse(a, c, zone);
        ASSERT_TRUE(std::fabs(g.lat) <= 90.0 && std::isfinite(g.lon));
      } catch (const geodesy::GridCoordinateError&) {
      }
    }
  }
}

}  // namespace
