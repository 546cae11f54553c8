// SPDX-License-Identifier: MIT
// GENAKA, KANAGE and the Geocentric class: the reference values, the pass bound, the polar
// axis and its neighbourhood, the failures, and termination where the iteration does not
// settle.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>
#include <string>
#include <tuple>
#include <utility>

#include "geodesy/geodesy.hpp"
#include "worked_examples.h"

namespace {

constexpr double kA = VORDA_GRS80_A;
constexpr double kB = VORDA_GRS80_B;
constexpr double kE = VORDA_GRS80_E;
constexpr double kEP = VORDA_GRS80_EP;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kHalfPi = std::numbers::pi / 2.0;

double prime_vertical_radius(double phi) {
  const double s = std::sin(phi);
  return kA / std::sqrt(1.0 - kE * kE * (s * s));
}

struct Cartesian {
  double x, y, z;
};

Cartesian genaka(double phi, double lam, double h, double g = 0.0) {
  Cartesian c{};
  geodesy::GENAKA(c.x, c.y, c.z, kE, prime_vertical_radius(phi), h, g, phi, lam);
  return c;
}

struct Geodetic {
  double lam, phi, h;
  geodesy::KanageOutcome outcome;
};

Geodetic kanage(double x, double y, double z, double a = kA, double b = kB, double ep = kEP,
                double e = kE) {
  Geodetic g{kNaN, kNaN, kNaN, {}};
  g.outcome = geodesy::kanage_with_outcome(x, y, z, g.lam, g.phi, g.h, a, b, ep, e);
  return g;
}

double ulps_apart(double a, double b) {
  if (a == b) return 0.0;
  return std::fabs(a - b) / std::fabs(std::nextafter(a, b) - a);
}

// ---------------------------------------------------------------------------------------
// Worked examples.

TEST(GENAKA, WorkedExamples) {
  for (const auto& e : vorda_geocentric_examples) {
    SCOPED_TRACE(testing::Message() << "phi " << e.phi << " lam " << e.lam);
    EXPECT_LE(ulps_apart(prime_vertical_radius(e.phi), e.rn), 1.0);
    double x = 0, y = 0, z = 0;
    geodesy::GENAKA(x, y, z, kE, e.rn, e.h, e.g, e.phi, e.lam);
    if (e.xyz_tolerance > 0) {
      EXPECT_NEAR(x, e.x, e.xyz_tolerance);
      EXPECT_NEAR(y, e.y, e.xyz_tolerance);
      EXPECT_NEAR(z, e.z, e.xyz_tolerance);
    } else {
      EXPECT_EQ(x, e.x);
      EXPECT_EQ(y, e.y);
      EXPECT_EQ(z, e.z);
    }
  }
}

TEST(KANAGE, WorkedExamples) {
  for (const auto& e : vorda_geocentric_examples) {
    SCOPED_TRACE(testing::Message() << "phi " << e.phi << " lam " << e.lam);
    double x = 0, y = 0, z = 0;
    geodesy::GENAKA(x, y, z, kE, e.rn, e.h, e.g, e.phi, e.lam);
    const Geodetic g = kanage(x, y, z);
    EXPECT_EQ(g.outcome.passes, e.passes);
    EXPECT_TRUE(g.outcome.converged);
    EXPECT_EQ(g.lam, e.lam);
    EXPECT_LE(ulps_apart(g.phi, e.phi), 1.0);
    EXPECT_NEAR(g.h, e.kanage_h, 1e-8);
  }
  // The pole row: the north pole given as the double nearest pi/2.
  const auto& pole = vorda_geocentric_examples[3];
  const Geodetic g = kanage(pole.x, pole.y, pole.z);
  EXPECT_EQ(g.phi, pole.phi);
  EXPECT_EQ(g.h, 0.0);
  EXPECT_EQ(g.outcome.passes, 1);
}

// ---------------------------------------------------------------------------------------
// GENAKA.

TEST(GENAKA, HeightIsTheSumOfTheTwoTerms) {
  double x1, y1, z1, x2, y2, z2;
  const double phi = 0.7, lam = -2.1, rn = prime_vertical_radius(0.7);
  geodesy::GENAKA(x1, y1, z1, kE, rn, 500.0, 250.0, phi, lam);
  geodesy::GENAKA(x2, y2, z2, kE, rn, 750.0, 0.0, phi, lam);
  EXPECT_EQ(x1, x2);
  EXPECT_EQ(y1, y2);
  EXPECT_EQ(z1, z2);
}

// GENAKA has no failure outcome: its sines and cosines do not check their argument, so a NaN
// or infinite angle gives NaN coordinates and no throw.
TEST(GENAKA, NonFiniteAnglesGiveNaNAndNoFailure) {
  const double rn = prime_vertical_radius(0.5);
  for (double phi : {kNaN, kInf, -kInf}) {
    double x = 0, y = 0, z = 0;
    EXPECT_NO_THROW(geodesy::GENAKA(x, y, z, kE, rn, 0.0, 0.0, phi, 1.0));
    EXPECT_TRUE(std::isnan(x));
    EXPECT_TRUE(std::isnan(y));
    EXPECT_TRUE(std::isnan(z));
  }
  for (double lam : {kNaN, kInf, -kInf}) {
    double x = 0, y = 0, z = 0;
    EXPECT_NO_THROW(geodesy::GENAKA(x, y, z, kE, rn, 0.0, 0.0, 0.5, lam));
    EXPECT_TRUE(std::isnan(x));
    EXPECT_TRUE(std::isnan(y));
    EXPECT_FALSE(std::isnan(z));
  }
  static_assert(noexcept(geodesy::GENAKA(std::declval<double&>(), std::declval<double&>(),
                                         std::declval<double&>(), 0.0, 0.0, 0.0, 0.0, 0.0, 0.0)));
}

TEST(GENAKA, OutputsMayAliasInputs) {
  const auto& e = vorda_geocentric_examples[0];
  double expected_x, expected_y, expected_z;
  geodesy::GENAKA(expected_x, expected_y, expected_z, kE, e.rn, e.h, e.g, e.phi, e.lam);
  // X is also PHI, Y is also LAM, Z is also H.
  double x = e.phi, y = e.lam, z = e.h;
  geodesy::GENAKA(x, y, z, kE, e.rn, z, e.g, x, y);
  EXPECT_EQ(x, expected_x);
  EXPECT_EQ(y, expected_y);
  EXPECT_EQ(z, expected_z);
}

// ---------------------------------------------------------------------------------------
// KANAGE on ordinary points.

TEST(KANAGE, InvertsGenakaInTwoToFivePasses) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> latitude(-89.0, 89.0);
  std::uniform_real_distribution<double> longitude(-180.0, 180.0);
  std::uniform_real_distribution<double> near_height(-500.0, 9000.0);
  std::uniform_real_distribution<double> log_far_height(4.0, 8.5);  // 10 km to 300 000 km
  for (int i = 0; i < 20000; ++i) {
    const double phi = latitude(random) / VORDA_EXAMPLE_RHO;
    const double lam = longitude(random) / VORDA_EXAMPLE_RHO;
    const bool near = i % 2 == 0;
    const double h = near ? near_height(random) : std::pow(10.0, log_far_height(random));
    SCOPED_TRACE(testing::Message() << "phi " << phi << " lam " << lam << " h " << h);
    const Cartesian c = genaka(phi, lam, h);
    const Geodetic g = kanage(c.x, c.y, c.z);
    ASSERT_TRUE(g.outcome.converged);
    ASSERT_GE(g.outcome.passes, 2);
    ASSERT_LE(g.outcome.passes, near ? 4 : 5);
    ASSERT_NEAR(g.lam, lam, 1e-15);
    ASSERT_NEAR(g.phi, phi, 1e-11);
    ASSERT_NEAR(g.h, h, 1e-3 + 1e-15 * h);
  }
}

TEST(KANAGE, EquatorialPlaneNeedsOnePass) {
  for (double lam : {0.0, 1.0, -2.0, 3.0}) {
    for (double h : {-500.0, 0.0, 9000.0, 3e8}) {
      const Cartesian c = genaka(0.0, lam, h);
      const Geodetic g = kanage(c.x, c.y, 0.0);
      EXPECT_EQ(g.outcome.passes, 1);
      EXPECT_EQ(g.phi, 0.0);
      EXPECT_NEAR(g.h, h, 1e-6);
    }
  }
}

TEST(KANAGE, SemiMinorAxisIsNeverRead) {
  const auto& e = vorda_geocentric_examples[1];
  const Geodetic reference = kanage(e.x, e.y, e.z);
  for (double b : {0.0, -1.0, kNaN, kInf, 1e300}) {
    const Geodetic g = kanage(e.x, e.y, e.z, kA, b);
    EXPECT_EQ(g.lam, reference.lam);
    EXPECT_EQ(g.phi, reference.phi);
    EXPECT_EQ(g.h, reference.h);
    EXPECT_EQ(g.outcome.passes, reference.outcome.passes);
  }
}

TEST(KANAGE, SecondEccentricityMovesResultsOnlyWithinTheTolerances) {
  for (const auto& e : vorda_geocentric_examples) {
    const Geodetic reference = kanage(e.x, e.y, e.z);
    for (double ep : {0.0, 0.05, 0.2}) {
      const Geodetic g = kanage(e.x, e.y, e.z, kA, kB, ep);
      EXPECT_EQ(g.lam, reference.lam);
      EXPECT_NEAR(g.phi, reference.phi, geodesy::kanage_latitude_tolerance);
      EXPECT_NEAR(g.h, reference.h, geodesy::kanage_height_tolerance);
    }
  }
}

TEST(KANAGE, OutputsMayAliasInputs) {
  const auto& e = vorda_geocentric_examples[0];
  const Geodetic reference = kanage(e.x, e.y, e.z);
  // LAM is also X, PHI is also Y, H is also Z.
  double x = e.x, y = e.y, z = e.z;
  geodesy::KANAGE(x, y, z, x, y, z, kA, kB, kEP, kE);
  EXPECT_EQ(x, reference.lam);
  EXPECT_EQ(y, reference.phi);
  EXPECT_EQ(z, reference.h);
}

// ---------------------------------------------------------------------------------------
// The polar axis itself: closed form.

TEST(KANAGE, PolarAxisInClosedForm) {
  const double b = kA * std::sqrt(1.0 - kE * kE);
  struct Row {
    double x, y, z;
    double lam, phi, h;
  };
  const Row rows[] = {
      {0.0, 0.0, b, 0.0, kHalfPi, 0.0},
      {0.0, 0.0, -b, 0.0, -kHalfPi, 0.0},
      {0.0, 0.0, b + 1234.5, 0.0, kHalfPi, (b + 1234.5) - b},
      {0.0, 0.0, -(b + 1234.5), 0.0, -kHalfPi, (b + 1234.5) - b},
      {0.0, 0.0, 100.0, 0.0, kHalfPi, 100.0 - b},
      {0.0, 0.0, -100.0, 0.0, -kHalfPi, 100.0 - b},
      // The centre: latitude +pi/2 for either sign of zero, height -b.
      {0.0, 0.0, 0.0, 0.0, kHalfPi, -b},
      {0.0, 0.0, -0.0, 0.0, kHalfPi, -b},
      // LAM is what atan2 gives for the signed zeros.
      {-0.0, 0.0, 5e6, std::numbers::pi, kHalfPi, 5e6 - b},
      {0.0, -0.0, 5e6, -0.0, kHalfPi, 5e6 - b},
      {-0.0, -0.0, -5e6, -std::numbers::pi, -kHalfPi, 5e6 - b},
      // Squares that vanish: P is 0 here too.
      {1e-170, -1e-170, 6e6, std::atan2(-1e-170, 1e-170), kHalfPi, 6e6 - b},
      // Infinite Z.
      {0.0, 0.0, kInf, 0.0, kHalfPi, kInf},
      {0.0, 0.0, -kInf, 0.0, -kHalfPi, kInf},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << " " << r.y << " " << r.z);
    const Geodetic g = kanage(r.x, r.y, r.z);
    EXPECT_EQ(g.outcome.passes, 0);
    EXPECT_TRUE(g.outcome.converged);
    EXPECT_EQ(g.lam, r.lam);
    EXPECT_EQ(std::signbit(g.lam), std::signbit(r.lam));
    EXPECT_EQ(g.phi, r.phi);
    EXPECT_EQ(g.h, r.h);
  }
}

// Close to the polar axis the height comes from Z: every point settles in a few passes, on
// its own pole, with the height the distance along the axis beyond the pole (for these
// distances from the axis the ellipsoid's curvature adds less than 1e-11 m).
TEST(KANAGE, NearThePolarAxis) {
  const double b = kA * std::sqrt(1.0 - kE * kE);
  std::mt19937_64 random(5);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (double d = 1e-2; d > 0.0; d = (d > 1e-300 ? d * 0.1 : d / 2.0)) {
    for (int i = 0; i < 200; ++i) {
      const double p = d * (1.0 + unit(random));
      const double azimuth = 2.0 * std::numbers::pi * unit(random);
      const double sign = i % 2 ? -1.0 : 1.0;
      const double h = -500.0 + 9500.0 * unit(random);
      const double z = sign * (b + h);
      SCOPED_TRACE(testing::Message() << "P " << p << " Z " << z);
      const Geodetic g = kanage(p * std::cos(azimuth), p * std::sin(azimuth), z);
      ASSERT_TRUE(g.outcome.converged);
      ASSERT_LE(g.outcome.passes, 4);
      ASSERT_EQ(std::signbit(g.phi), std::signbit(z));
      // The latitude falls short of the pole by about P over the polar radius of curvature.
      const double expected = p / (6399593.6 + h);
      ASSERT_NEAR(kHalfPi - std::fabs(g.phi), expected, 1e-15 + 1e-5 * expected);
      ASSERT_NEAR(g.h, std::fabs(z) - b, 1e-6);
    }
  }
}

// ---------------------------------------------------------------------------------------
// Failures: a NaN input (other than B) raises the domain error of the function it reaches
// first, on the polar axis as elsewhere.

struct Failure {
  const char* what;
  double x, y, z, a, ep, e;
  const char* function;
};

void expect_math_error(const Failure& f) {
  SCOPED_TRACE(f.what);
  double lam = -7, phi = -7, h = -7;
  try {
    geodesy::KANAGE(f.x, f.y, f.z, lam, phi, h, f.a, kB, f.ep, f.e);
    ADD_FAILURE() << "no error";
  } catch (const geodesy::MathError& error) {
    EXPECT_STREQ(error.function(), f.function);
    EXPECT_EQ(error.kind(), geodesy::MathErrorKind::domain);
    EXPECT_EQ(std::string(error.what()), std::string(f.function) + ": DOMAIN error");
    // The longitude is stored before anything else can fail.
    if (std::string(f.function) != "atan2") {
      EXPECT_EQ(lam, std::atan2(f.y, f.x));
    }
  }
}

TEST(KANAGE, NaNInputsRaiseTheDomainError) {
  const double x = 4e6, y = 3e6, z = 3e6;
  const Failure failures[] = {
      {"NaN X", kNaN, y, z, kA, kEP, kE, "atan2"},
      {"NaN Y", x, kNaN, z, kA, kEP, kE, "atan2"},
      {"both infinite", kInf, -kInf, z, kA, kEP, kE, "atan2"},
      {"NaN Z", x, y, kNaN, kA, kEP, kE, "atan"},
      {"NaN EP", x, y, z, kA, kNaN, kE, "atan"},
      {"NaN A", x, y, z, kNaN, kEP, kE, "atan"},
      {"NaN E", x, y, z, kA, kEP, kNaN, "sqrt"},
      {"E above 1, high latitude", x, y, 3e7, kA, kEP, 1.5, "sqrt"},
      // The same on the polar axis, where the closed form checks for them.
      {"polar, NaN X", kNaN, 0.0, z, kA, kEP, kE, "atan2"},
      {"polar, NaN Z", 0.0, 0.0, kNaN, kA, kEP, kE, "atan"},
      {"polar, NaN EP", 0.0, 0.0, z, kA, kNaN, kE, "atan"},
      {"polar, NaN A", 0.0, 0.0, z, kNaN, kEP, kE, "atan"},
      {"polar, NaN E", 0.0, 0.0, z, kA, kEP, kNaN, "sqrt"},
      {"polar, E above 1", 0.0, 0.0, z, kA, kEP, 1.5, "sqrt"},
      {"centre, NaN A", 0.0, 0.0, 0.0, kNaN, kEP, kE, "atan"},
  };
  for (const auto& f : failures) expect_math_error(f);
}

// Replays the first pass up to K, to find points where K is exactly 0.
double first_pass_k(double p, double z) {
  const double e2 = kE * kE;
  const double phi0 = std::atan((1.0 + kEP * kEP) * (z / p));
  const double s0 = std::sin(phi0);
  const double n0 = kA / std::sqrt(1.0 - e2 * (s0 * s0));
  const double h0 = p / std::cos(phi0) - n0;
  return 1.0 - e2 * n0 / (h0 + n0);
}

// K exactly 0 is condition 696. Such points lie about 42.8 km from the axis, deep inside
// the ellipsoid; this searches for some and checks that KANAGE refuses every one.
TEST(KANAGE, KExactlyZeroIsCondition696) {
  int found = 0;
  for (int i = 1; i <= 400 && found < 5; ++i) {
    const double z = 37.0 * i;
    // K grows with P; bisect for the change of sign.
    double lo = 30000.0, hi = 50000.0;
    ASSERT_LT(first_pass_k(lo, z), 0.0);
    ASSERT_GT(first_pass_k(hi, z), 0.0);
    while (std::nextafter(lo, hi) < hi) {
      const double mid = lo + (hi - lo) / 2.0;
      if (mid <= lo || mid >= hi) break;
      (first_pass_k(mid, z) < 0.0 ? lo : hi) = mid;
    }
    double p = lo;
    for (int step = 0; step < 64; ++step) p = std::nextafter(p, 0.0);
    for (int step = 0; step < 128; ++step, p = std::nextafter(p, kInf)) {
      if (first_pass_k(p, z) != 0.0) continue;
      ++found;
      SCOPED_TRACE(testing::Message() << "P " << p << " Z " << z);
      double lam, phi, h;
      EXPECT_THROW(geodesy::KANAGE(p, 0.0, z, lam, phi, h, kA, kB, kEP, kE),
                   geodesy::ZeroToNegativePower);
      try {
        geodesy::KANAGE(p, 0.0, z, lam, phi, h, kA, kB, kEP, kE);
      } catch (const geodesy::Error& error) {
        EXPECT_STREQ(error.what(), "Real zero raised to negative power");
        EXPECT_EQ(geodesy::ZeroToNegativePower::condition, 696);
      }
    }
  }
  EXPECT_GT(found, 0) << "no point with K exactly 0 found";
}

// ---------------------------------------------------------------------------------------
// Bounded time: every call returns, after at most 1000 passes.

// Calls KANAGE and checks that it came back, within the pass bound, with a latitude and a
// height (or with condition 696 for K exactly 0, a defined outcome too).
void expect_terminates(double x, double y, double z) {
  SCOPED_TRACE(testing::Message() << "X " << x << " Y " << y << " Z " << z);
  double lam = kNaN, phi = kNaN, h = kNaN;
  geodesy::KanageOutcome outcome{};
  try {
    outcome = geodesy::kanage_with_outcome(x, y, z, lam, phi, h, kA, kB, kEP, kE);
  } catch (const geodesy::ZeroToNegativePower&) {
    return;
  }
  EXPECT_GE(outcome.passes, 0);
  EXPECT_LE(outcome.passes, geodesy::kanage_max_passes);
  if (!outcome.converged) {
    EXPECT_EQ(outcome.passes, geodesy::kanage_max_passes);
  }
  EXPECT_FALSE(std::isnan(phi));
  EXPECT_FALSE(std::isnan(h));
  EXPECT_LE(std::fabs(phi), kHalfPi);
}

// Deep inside the ellipsoid some points never meet the exit test; the pass bound ends them.
TEST(KANAGE, BoundedDeepInsideTheEllipsoid) {
  for (double r : {0.0, 1e-300, 1e-6, 1.0, 1e3, 1e4, 3e4, 4.28e4, 1e5, 1e6, 3e6}) {
    for (int k = 0; k <= 24; ++k) {
      const double angle = k * (std::numbers::pi / 24.0) - kHalfPi;  // -90 to 90 degrees
      expect_terminates(r * std::cos(angle), 0.0, r * std::sin(angle));
    }
  }
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> coordinate(-1e5, 1e5);
  for (int i = 0; i < 2000; ++i) {
    expect_terminates(coordinate(random), coordinate(random), coordinate(random));
  }
}

// ---------------------------------------------------------------------------------------
// The Geocentric class, in degrees.

TEST(Geocentric, WorkedExamples) {
  const geodesy::Geocentric grs80(geodesy::Ellipsoid::grs80());
  for (const auto& e : vorda_geocentric_examples) {
    // Degrees that divide back to the example's radians.
    const double lat = e.phi * VORDA_EXAMPLE_RHO;
    const double lon = e.lam * VORDA_EXAMPLE_RHO;
    ASSERT_EQ(lat / VORDA_EXAMPLE_RHO, e.phi);
    ASSERT_EQ(lon / VORDA_EXAMPLE_RHO, e.lam);
    SCOPED_TRACE(testing::Message() << "lat " << lat << " lon " << lon);
    const geodesy::Cartesian c = grs80.forward(lat, lon, e.h + e.g);
    const double tolerance = e.xyz_tolerance > 0 ? e.xyz_tolerance : 0.0;
    EXPECT_NEAR(c.x, e.x, tolerance);
    EXPECT_NEAR(c.y, e.y, tolerance);
    EXPECT_NEAR(c.z, e.z, tolerance);
    const geodesy::Geodetic g = grs80.reverse(e.x, e.y, e.z);
    // The table's X, Y, Z are rounded to the micrometre.
    EXPECT_NEAR(g.lat, lat, 1e-10);
    EXPECT_NEAR(g.lon, lon, 1e-10);
    EXPECT_NEAR(g.h, e.kanage_h, 1e-6);
  }
  // The pole row: latitude 90 exactly, height 0 within the rounding of the closed form.
  const auto& pole = vorda_geocentric_examples[3];
  const geodesy::Geodetic g = grs80.reverse(pole.x, pole.y, pole.z);
  EXPECT_EQ(g.lat, 90.0);
  EXPECT_NEAR(g.h, 0.0, 1e-8);
}

TEST(Geocentric, RoundTripOverTheGlobe) {
  for (const geodesy::Ellipsoid& ellipsoid :
       {geodesy::Ellipsoid::grs80(), geodesy::Ellipsoid::wgs84(), geodesy::Ellipsoid::bessel1841(),
        geodesy::Ellipsoid::clarke1866(), geodesy::Ellipsoid::intl1924(),
        geodesy::Ellipsoid::krassovsky1940()}) {
    const geodesy::Geocentric conversion(ellipsoid);
    for (double lat = -90.0; lat <= 90.0; lat += 7.5) {
      for (double lon = -180.0; lon < 180.0; lon += 22.5) {
        for (double h : {-100.0, 0.0, 9000.0, 4e7}) {
          SCOPED_TRACE(testing::Message()
                       << ellipsoid.a() << ": " << lat << " " << lon << " " << h);
          const geodesy::Cartesian c = conversion.forward(lat, lon, h);
          const geodesy::Geodetic g = conversion.reverse(c.x, c.y, c.z);
          EXPECT_NEAR(g.lat, lat, 1e-10);
          if (std::fabs(lat) != 90.0) {
            EXPECT_NEAR(g.lon, lon, 1e-12);
          }
          EXPECT_NEAR(g.h, h, 1e-6);
        }
      }
    }
  }
}

// Points where an iteration from the surface goes wrong or does not end: the centre, the
// polar axis, the deep interior and the equatorial plane within the evolute's cusps (a e^2,
// 42697.67 m on GRS80), where the two nearest points are mirror images and the northern one
// is taken. Reference values from GeographicLib's CartConvert -r (version 2.1.2) on GRS80.
TEST(Geocentric, ReverseInsideTheEllipsoid) {
  const geodesy::Geocentric grs80(geodesy::Ellipsoid::grs80());
  struct Row {
    double x, y, z;
    double lat, lon, h;
  };
  const Row rows[] = {
      // The centre and the polar axis: the pole of z's sign (+0 and -0 north), |z| - b.
      {0.0, 0.0, 0.0, 90.0, 0.0, -6356752.314140356},
      {0.0, 0.0, -0.0, 90.0, 0.0, -6356752.314140356},
      {0.0, 0.0, 1.0, 90.0, 0.0, -6356751.314140356},
      {0.0, 0.0, -1.0, -90.0, 0.0, -6356751.314140356},
      {0.0, 0.0, -40000.0, -90.0, 0.0, -6316752.314140356},
      // Deep inside, near the axis; an iteration from the surface gave -0.00137 degrees for
      // the first and stopped on a wrong answer for the second.
      {1000.0, 0.0, 1.0, 88.66251175538241, 0.0, -6356739.643424253},
      {42000.0, 0.0, 1000.0, 22.20459564291782, 0.0, -6335824.028026018},
      {-3000.0, -4000.0, 20000.0, 85.44095820293121, -126.86989764584402, -6336553.499273781},
      // The equatorial plane within the cusps: north for +0 and -0, south below zero.
      {1000.0, 0.0, 0.0, 88.66248052143725, 0.0, -6356740.643151796},
      {0.0, 1000.0, -0.0, 88.66248052143725, 90.0, -6356740.643151796},
      {1000.0, 0.0, -1e-300, -88.66248052143725, 0.0, -6356740.643151796},
      {30000.0, 0.0, 0.0, 45.45906623620214, 0.0, -6346239.741418435},
      {30000.0, 0.0, -1e-3, -45.45906809195326, 0.0, -6346239.740705687},
      // Next to a cusp the latitude moves fast: a square root of the distance to the cusp.
      {42697.67, 0.0, 0.0, 0.021246974830583, 0.0, -6335439.33},
      {42697.0, 0.0, 1e-9, 0.322756609993836, 0.0, -6335439.999994663},
      // Beyond the cusp the nearest point is on the equator.
      {50000.0, 0.0, 0.0, 0.0, 0.0, -6328137.0},
      // So close to the centre that the squares of the coordinates vanish.
      {0.6e-100, 0.8e-100, 0.5e-100, 90.0, 53.13010235415598, -6356752.314140356},
      {0.6e-300, 0.8e-300, 0.5e-300, 90.0, 53.13010235415598, -6356752.314140356},
      // So close to the axis or the plane that the squares fall among the subnormal numbers,
      // whose lost digits must not show: the answers of the axis and the plane.
      {0.0, 1e-320, -1e-149, -90.0, 90.0, -6356752.314140356},
      {1e-160, 0.0, 2e-150, 90.0, 0.0, -6356752.314140356},
      {1000.0, 0.0, -1e-150, -88.66248052143725, 0.0, -6356740.643151796},
      {30000.0, 0.0, 1e-152, 45.45906623620214, 0.0, -6346239.741418435},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << " " << r.y << " " << r.z);
    const geodesy::Geodetic g = grs80.reverse(r.x, r.y, r.z);
    EXPECT_NEAR(g.lat, r.lat, 1e-10);
    EXPECT_NEAR(g.lon, r.lon, 1e-12);
    EXPECT_NEAR(g.h, r.h, 1e-6);
  }
}

// Far away the closed form does not overflow: the latitude is the direction of the point and
// the height its distance; a height beyond the largest double is infinite.
TEST(Geocentric, ReverseAtTheEndsOfTheDoubles) {
  const geodesy::Geocentric grs80(geodesy::Ellipsoid::grs80());
  struct Row {
    double x, y, z;
    double lat, h;
  };
  const double big = 1e300;
  const Row rows[] = {
      {big, 0.0, big, 45.0, std::hypot(big, big)},
      {0.0, -big, -big, -45.0, std::hypot(big, big)},
      {1e25, 0.0, 0.0, 0.0, 1e25},
      {1.7e308, 1.7e308, 0.0, 0.0, kInf},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.x << " " << r.y << " " << r.z);
    const geodesy::Geodetic g = grs80.reverse(r.x, r.y, r.z);
    EXPECT_NEAR(g.lat, r.lat, 1e-12);
    if (std::isinf(r.h)) {
      EXPECT_EQ(g.h, r.h);
    } else {
      EXPECT_NEAR(g.h, r.h, 2.0 * (std::nextafter(r.h, kInf) - r.h));
    }
  }
}

// An ellipsoid so close to a sphere that the quartic's terms would underflow near its centre
// is taken as the sphere: a point 1e-100 m from the centre is a radius below the surface,
// not the 15 623 181 m that the quartic's underflowing terms give on 1/f = 1e150.
TEST(Geocentric, ReverseOnANearSphere) {
  struct Row {
    double inverse_flattening, x, y, z;
    double lat, h;
  };
  const Row rows[] = {
      {1e150, 1e-100, 0.0, 0.0, 0.0, -6378137.0},
      {1e150, 0.0, 0.0, 0.0, 90.0, -6378137.0},
      {1e150, 6378142.0, 0.0, 0.0, 0.0, 5.0},
      {1e150, 3e6, 4e6, -5e6, -45.0, std::sqrt(5e13) - 6378137.0},
      {1e300, 1e-3, 0.0, 1e-3, 45.0, std::sqrt(2e-6) - 6378137.0},
      // Not a sphere to the conversion (1/f below 2.8e45), but e^4 so small that its product
      // with the square of a coordinate 1e-142 m off the plane is subnormal: the point lies
      // on the axis below the centre, its nearest point is the south pole, at -b.
      {0x1.2a41d94ebf9a8p+40, 5e-324, 1e-310, -1.2e-142, -90.0,
       -6378137.0 * (1.0 - 1.0 / 0x1.2a41d94ebf9a8p+40)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << r.inverse_flattening << ": " << r.x << " " << r.y << " " << r.z);
    const geodesy::Geodetic g =
        geodesy::Geocentric(geodesy::Ellipsoid(6378137.0, r.inverse_flattening))
            .reverse(r.x, r.y, r.z);
    EXPECT_NEAR(g.lat, r.lat, 1e-12);
    EXPECT_NEAR(g.h, r.h, 1e-8);
  }
}

// Arguments outside their domain are refused with a message that names them and their value.
// Whole turns are taken off a longitude before it is used, exactly: a longitude beyond a
// turn gives the very coordinates of its equivalent inside -360 to 360, and one inside is
// GENAKA's own LAM = lon / RHO.
TEST(Geocentric, LongitudeReducedByWholeTurns) {
  const geodesy::Geocentric grs80(geodesy::Ellipsoid::grs80());
  const struct {
    double lon, same_as;
  } rows[] = {
      {3.6e15 + 30.0, 30.0},
      {-3.6e15 - 30.0, -30.0},
      {400.0, 40.0},
      {-720.5, -0.5},
      {360.0, 0.0},
      {1e300, std::fmod(1e300, 360.0)},
      {-1e20, std::fmod(-1e20, 360.0)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lon);
    const geodesy::Cartesian c = grs80.forward(-33.5, r.lon, 120.0);
    const geodesy::Cartesian d = grs80.forward(-33.5, r.same_as, 120.0);
    EXPECT_EQ(c.x, d.x);
    EXPECT_EQ(c.y, d.y);
    EXPECT_EQ(c.z, d.z);
  }
  for (const double lon : {359.5, -359.5, 139.75, -0.0}) {
    const double rho = VORDA_EXAMPLE_RHO;
    const double phi = -33.5 / rho;
    const double f = 1.0 / VORDA_GRS80_F;
    const double e = std::sqrt(f * (2.0 - f));
    const double rn = VORDA_GRS80_A / std::sqrt(1.0 - (e * e) * (std::sin(phi) * std::sin(phi)));
    double x, y, z;
    geodesy::GENAKA(x, y, z, e, rn, 120.0, 0.0, phi, lon / rho);
    const geodesy::Cartesian c = grs80.forward(-33.5, lon, 120.0);
    EXPECT_EQ(c.x, x) << lon;
    EXPECT_EQ(c.y, y) << lon;
  }
}

TEST(Geocentric, ArgumentsOutsideTheDomain) {
  const geodesy::Geocentric grs80(geodesy::Ellipsoid::grs80());
  struct Row {
    double lat, lon, h;
    const char* message;
  };
  const Row forward_rows[] = {
      {91.0, 10.0, 0.0, "latitude 91 outside -90 to 90 degrees"},
      {-90.00000000000001, 0.0, 0.0, "latitude -90.00000000000001 outside -90 to 90 degrees"},
      {kNaN, 0.0, 0.0, "latitude nan outside -90 to 90 degrees"},
      {-kNaN, 0.0, 0.0, "latitude nan outside -90 to 90 degrees"},
      {kInf, 0.0, 0.0, "latitude inf outside -90 to 90 degrees"},
      {45.0, kNaN, 0.0, "longitude nan not finite"},
      {45.0, -kInf, 0.0, "longitude -inf not finite"},
      {45.0, 10.0, kInf, "height inf not finite"},
      {45.0, 10.0, kNaN, "height nan not finite"},
  };
  for (const Row& r : forward_rows) {
    try {
      grs80.forward(r.lat, r.lon, r.h);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const geodesy::ArgumentError& error) {
      EXPECT_STREQ(error.what(), r.message);
    }
  }
  // The ends of the domain are inside it.
  EXPECT_NEAR(grs80.forward(90.0, 0.0, 0.0).z, 6356752.314140356, 1e-9);
  EXPECT_NEAR(grs80.forward(-90.0, 0.0, 0.0).z, -6356752.314140356, 1e-9);
  EXPECT_TRUE(std::isfinite(grs80.forward(10.0, 1e300, -1e300).x));

  struct Point {
    double x, y, z;
    const char* message;
  };
  const Point reverse_rows[] = {
      {kNaN, 0.0, 0.0, "geocentric x nan not finite"},
      {1.0, kInf, 0.0, "geocentric y inf not finite"},
      {1.0, 2.0, -kInf, "geocentric z -inf not finite"},
      {kInf, -kInf, kNaN, "geocentric x inf not finite"},
  };
  for (const Point& r : reverse_rows) {
    try {
      grs80.reverse(r.x, r.y, r.z);
      ADD_FAILURE() << "no error for " << r.message;
    } catch (const geodesy::ArgumentError& error) {
      EXPECT_STREQ(error.what(), r.message);
    }
  }
}

}  // namespace
