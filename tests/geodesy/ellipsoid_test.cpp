// SPDX-License-Identifier: MIT
// The ellipsoid: its derived quantities and its domain.
#include <gtest/gtest.h>

#include <limits>

#include "geodesy/geodesy.hpp"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Ellipsoid, DerivedQuantities) {
  // GRS80 gives the semi-minor axis and eccentricities that UBLXY works out from
  // A = 6378137, B = 0, F = 298.257222101, to the bit.
  const geodesy::Ellipsoid grs80 = geodesy::Ellipsoid::grs80();
  EXPECT_EQ(grs80.a(), 6378137.0);
  EXPECT_EQ(grs80.inverse_flattening(), 298.257222101);
  EXPECT_EQ(grs80.b(), 6356752.314140356);
  EXPECT_EQ(grs80.e2(), 0.006694380022900686);
  EXPECT_EQ(grs80.ep2(), 0.006739496775478856);
  // WGS84, against the published derived constants (NIMA TR8350.2, table 3.3).
  const geodesy::Ellipsoid wgs84 = geodesy::Ellipsoid::wgs84();
  EXPECT_NEAR(wgs84.b(), 6356752.3142, 5e-5);
  EXPECT_NEAR(wgs84.e2(), 6.69437999014e-3, 5e-15);
  EXPECT_NEAR(wgs84.ep2(), 6.73949674228e-3, 5e-15);
}

TEST(Ellipsoid, Domain) {
  struct Row {
    double a, inverse_flattening;
  };
  const Row rows[] = {{0.0, 298.0},
                      {-6378137.0, 298.0},
                      {kNaN, 298.0},
                      {kInf, 298.0},
                      {6378137.0, 1.0},
                      {6378137.0, 0.5},
                      {6378137.0, -298.0},
                      {6378137.0, kNaN},
                      {6378137.0, kInf},
                      // 1/f so close to 1 that b^2 vanishes beside a^2 and e^2 rounds to 1.
                      {31.96875, 1.0000000000000007},
                      {6378137.0, 1.0 + 1e-9}};
  for (const auto& r : rows) {
    EXPECT_THROW(geodesy::Ellipsoid(r.a, r.inverse_flattening), geodesy::InvalidEllipsoid)
        << r.a << " " << r.inverse_flattening;
  }
  EXPECT_NO_THROW(geodesy::Ellipsoid(1.0, 1.5));
  EXPECT_NO_THROW(geodesy::Ellipsoid(6378137.0, 1.0 + 1e-7));
}

}  // namespace
