// SPDX-License-Identifier: MIT
// Far positions of a survey, and the distance they are measured by.
#include <gtest/gtest.h>

#include <vector>

#include "far_positions.hpp"

namespace {

using vorda_check::far_positions;
using vorda_check::LatLon;
using vorda_check::spherical_distance;

TEST(SphericalDistance, ReferenceValues) {
  struct Row {
    LatLon a, b;
    double metres;
    double tolerance;
  };
  // A degree of a great circle on the mean earth radius 6371008.8 m is 111195.08 m.
  const Row rows[] = {
      {{0, 0}, {0, 1}, 111195.08, 0.01},
      {{0, 0}, {1, 0}, 111195.08, 0.01},
      {{60, 10}, {60, 10}, 0.0, 1e-9},
      {{90, 0}, {-90, 0}, 20015114.44, 0.01},      // half the circumference
      {{0, 179.5}, {0, -179.5}, 111195.08, 0.01},  // across the antimeridian
      {{35, 139}, {-35, 139}, 7783655.62, 0.01},
  };
  for (const Row& r : rows) {
    EXPECT_NEAR(spherical_distance(r.a, r.b), r.metres, r.tolerance);
    EXPECT_NEAR(spherical_distance(r.b, r.a), r.metres, r.tolerance);
  }
}

TEST(FarPositions, BothLimitsMustBePassed) {
  // Five positions within about 2 km, and probes at several distances.
  const std::vector<LatLon> survey = {{35.650, 139.740},
                                      {35.655, 139.745},
                                      {35.645, 139.735},
                                      {35.660, 139.750},
                                      {35.640, 139.730}};
  struct Row {
    LatLon probe;
    bool far;
  };
  const Row rows[] = {
      {{35.652, 139.742}, false},  // among the others
      {{35.700, 139.800}, false},  // 8 km: more than ten times the median, not 100 km
      {{-35.652, 139.742}, true},  // the southern hemisphere by mistake
      {{35.652, -139.742}, true},  // the western
      {{36.652, 139.742}, true},   // a degree off: 111 km
      {{36.552, 139.742}, false},  // 100 km: not more than 100 km
  };
  for (const Row& r : rows) {
    std::vector<LatLon> positions = survey;
    positions.push_back(r.probe);
    const std::vector<double> far = far_positions(positions);
    ASSERT_EQ(far.size(), positions.size());
    for (std::size_t i = 0; i + 1 < far.size(); ++i) EXPECT_LT(far[i], 0.0);
    EXPECT_EQ(far.back() > 0.0, r.far) << r.probe.latitude << " " << r.probe.longitude;
  }
}

TEST(FarPositions, WideSurveyHasNoneAndTooFewTellNothing) {
  // Spread evenly over a continent: the median distance is large, nothing is far.
  std::vector<LatLon> wide;
  for (int i = 0; i < 10; ++i) wide.push_back({30.0 + i, 100.0 + 2 * i});
  for (double d : far_positions(wide)) EXPECT_LT(d, 0.0);
  // Two positions have no "rest of the survey".
  for (double d : far_positions({{35, 139}, {-35, 139}})) EXPECT_LT(d, 0.0);
}

}  // namespace
