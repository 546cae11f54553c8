// SPDX-License-Identifier: MIT
// Reference values of the zoned transverse Mercator projection and the meridian arc on
// GRS80. The grid record prints millimetres; the tolerances here are a tenth of that or
// finer, and the exact-equality rows check the relations that hold to the last bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "geodesy/errors.hpp"
#include "geodesy/meridian_arc.hpp"
#include "geodesy/transverse_mercator.hpp"

namespace {

const double kRho = 180.0 / std::atan2(0.0, -1.0);
constexpr double kA = 6378137.0;
constexpr double kF = 298.257222101;
constexpr double kE2 = 0.006694380022900686;

struct Projected {
  double x;
  double y;
};

Projected project(double phi_deg, double lam_deg, std::int32_t zone = 0, double b = 0.0,
                  double f = kF) {
  const double phi = phi_deg / kRho;
  const double lam = lam_deg / kRho;
  Projected p{};
  geodesy::UBLXY(kA, b, f, phi, zone, lam, p.x, p.y);
  return p;
}

struct Example {
  double phi;
  double lam;
  std::int32_t zone;
  double x;
  double y;
};

// Latitude and longitude in degrees, results in metres to 0.1 mm.
const Example kExamples[] = {
    {35.5, 139.75, 0, 3929211.6598, 24386630.6713},
    {-(33 + 52.0 / 60), 151.2, 0, -3748830.1036, 26333504.1761},
    {40.5, 286, 0, 4483734.9915, 48584734.5389},
    {0, 10.5, 0, 0.0000, 2666931.6430},
    {45, 10.5, 0, 4984044.7984, 2618222.9659},
    {45, 10.5, 3, 4992809.0537, 3145330.8941},
    {45, 0, 0, 4987329.5046, 1263553.9739},
    {45, 360, 0, 4987329.5046, 61263553.9739},
    {45, 30, 0, 4987329.5046, 5736446.0261},
    {45, 138, 0, 4987329.5046, 24263553.9739},
    {90, 140, 0, 9997964.9428, 24500000.0000},
    {45, -9, 0, 5000491.0054, 27108.2086},
};

TEST(UBLXY, WorkedExamples) {
  for (const auto& e : kExamples) {
    SCOPED_TRACE(testing::Message() << "phi " << e.phi << " lam " << e.lam << " zone " << e.zone);
    const Projected p = project(e.phi, e.lam, e.zone);
    EXPECT_NEAR(p.x, e.x, 0.00005);
    EXPECT_NEAR(p.y, e.y, 0.00005);
  }
}

TEST(UBLXY, ExactRelations) {
  // The equator gives exactly +0 northing.
  const Projected equator = project(0.0, 10.5);
  EXPECT_EQ(equator.x, 0.0);
  EXPECT_FALSE(std::signbit(equator.x));

  // Mirror symmetry: opposite northing, same easting, to the bit.
  const Projected north = project(52.25, 13.4);
  const Projected south = project(-52.25, 13.4);
  EXPECT_EQ(north.x, -south.x);
  EXPECT_EQ(north.y, south.y);

  // On the central meridian the easting is the zone prefix alone.
  const Projected central = project(48.0, 9.0);
  EXPECT_EQ(central.y, 2500000.0);
  EXPECT_EQ(central.x, 0.9996 * geodesy::S(kA, kE2, 48.0 / kRho));

  // A full turn lands in zone 61: same northing and offset as zone 1, prefix larger by 60e6.
  const Projected zero = project(45.0, 0.0);
  const Projected turn = project(45.0, 360.0);
  EXPECT_EQ(zero.x, turn.x);
  EXPECT_EQ(turn.y - zero.y, 60000000.0);

  // A given semi-minor axis replaces the inverse flattening, which is then not read.
  const Projected derived = project(35.5, 139.75);
  const Projected given = project(35.5, 139.75, 0, 6356752.314140356, 0.0);
  EXPECT_EQ(derived.x, given.x);
  EXPECT_EQ(derived.y, given.y);
}

TEST(UBLXY, ChosenZone) {
  // A longitude whose degrees come back just below a multiple of 6 goes to the zone west of
  // it, one that comes back exact to the zone east of it: the same point in neighbouring
  // zones. Truncation toward zero puts everything from -12 to 0 degrees into zone 0.
  struct Row {
    double lam;
    std::int32_t zone;
  };
  const Row rows[] = {{139.75, 24}, {30.0, 5}, {60.0, 10}, {120.0, 20}, {138.0, 24}, {354.0, 60},
                      {360.0, 61},  {-0.5, 0}, {-11.9, 0}, {-13.0, -1}, {-17.9, -1}, {-18.5, -2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.lam);
    const Projected chosen = project(10.0, r.lam);
    const Projected given = project(10.0, r.lam, r.zone);
    EXPECT_NEAR(chosen.x, given.x, 1e-6);
    EXPECT_NEAR(chosen.y, given.y, 1e-6);
  }
}

TEST(UBLXY, NonFiniteArguments) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  double x = 1.0;
  double y = 1.0;
  for (double phi : {nan, inf, -inf}) {
    try {
      geodesy::UBLXY(kA, 0.0, kF, phi, 0, 1.0, x, y);
      ADD_FAILURE() << "no error for latitude " << phi;
    } catch (const geodesy::MathError& e) {
      EXPECT_STREQ(e.function(), "tan");
      EXPECT_EQ(e.kind(), geodesy::MathErrorKind::domain);
    }
  }
  // A non-finite longitude is carried through, not reported.
  for (double lam : {nan, inf}) {
    geodesy::UBLXY(kA, 0.0, kF, 0.5, 0, lam, x, y);
    EXPECT_TRUE(std::isnan(y)) << lam;
  }
}

TEST(S, ReferenceValues) {
  struct Row {
    double phi_deg;
    double arc;
  };
  const Row rows[] = {
      {0, 0.0}, {30, 3320113.3978}, {45, 4984944.3779}, {60, 6654072.8194}, {90, 10001965.7291}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.phi_deg);
    const double phi = r.phi_deg / kRho;
    const double minus_phi = -phi;
    EXPECT_NEAR(geodesy::S(kA, kE2, phi), r.arc, 0.00005);
    EXPECT_EQ(geodesy::S(kA, kE2, minus_phi), -geodesy::S(kA, kE2, phi));
  }
}

}  // namespace
