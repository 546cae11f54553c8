// SPDX-License-Identifier: MIT
// Far positions of a survey, and the distance they are measured by.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "far_positions.hpp"

namespace {

using vorda_check::far_positions;
using vorda_check::LatLon;
using vorda_check::spherical_distance;

constexpr double kMetresPerDegree = 111195.08;  // a degree of a great circle, mean radius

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

// A compact survey: `side` x `side` points `spacing` metres apart around (lat, lon), with a
// small irregular offset so that no two distances are alike.
std::vector<LatLon> compact(double lat, double lon, int side, double spacing) {
  std::vector<LatLon> points;
  const double dlat = spacing / kMetresPerDegree;
  const double dlon = dlat / std::cos(lat * 3.14159265358979323846 / 180.0);
  for (int i = 0; i < side; ++i)
    for (int j = 0; j < side; ++j) {
      const double jitter = 0.1 * std::sin(7.0 * i + 3.0 * j);
      double east = lon + (j - side / 2 + jitter) * dlon;
      if (east > 180) east -= 360;
      if (east < -180) east += 360;
      points.push_back({lat + (i - side / 2 + jitter) * dlat, east});
    }
  return points;
}

std::vector<std::size_t> far_indices(const std::vector<LatLon>& positions, double minimum = 5000) {
  std::vector<std::size_t> indices;
  for (const auto& f : far_positions(positions, 10.0, minimum).far) indices.push_back(f.index);
  return indices;
}

// One record slipped by a degree of latitude or longitude in a survey of 400 points within
// 8 km, 400 m apart: flagged from the equator up to 60 degrees, north and south.
TEST(FarPositions, OneDegreeSlipIsFlaggedUpToSixtyDegrees) {
  for (const double lat : {0.5, 35.0, -35.0, 50.0, 59.9}) {
    for (const LatLon slip : {LatLon{1, 0}, LatLon{-1, 0}, LatLon{0, 1}, LatLon{0, -1}}) {
      SCOPED_TRACE(testing::Message() << lat << " " << slip.latitude << " " << slip.longitude);
      std::vector<LatLon> survey = compact(lat, 139.7, 20, 400);
      survey[137].latitude += slip.latitude;
      survey[137].longitude += slip.longitude;
      EXPECT_EQ(far_indices(survey), std::vector<std::size_t>{137});
    }
  }
  // The distance reported is to the nearest other position: about a degree of latitude less
  // the half-width of the survey it came from.
  std::vector<LatLon> survey = compact(35, 139.7, 20, 400);
  survey[0].latitude -= 1.0;
  const auto result = far_positions(survey);
  ASSERT_EQ(result.far.size(), 1u);
  EXPECT_NEAR(result.far[0].nearest, kMetresPerDegree, 1000.0);
  EXPECT_NEAR(result.typical, 400.0, 80.0);  // the offsets make it a little less
}

// Surveys without a far position: a traverse, two sites, and compact surveys across every
// seam of the coordinates.
TEST(FarPositions, NoneInCleanSurveys) {
  struct Row {
    const char* name;
    std::vector<LatLon> survey;
  };
  std::vector<LatLon> traverse;  // 600 km east-west, a point every 5 km
  for (int i = 0; i <= 120; ++i) traverse.push_back({35.0, 135.0 + i * 5000.0 / 91000.0});
  std::vector<LatLon> two_sites = compact(35.0, 139.0, 5, 50);  // 25 points at each site
  for (const LatLon& p : compact(35.4, 139.6, 5, 50)) two_sites.push_back(p);
  const Row rows[] = {
      {"traverse", traverse},
      {"two sites 70 km apart", two_sites},
      {"zone boundary", compact(35.0, 138.0, 20, 400)},
      {"equator", compact(0.0, 30.0, 20, 400)},
      {"Greenwich", compact(51.5, 0.0, 20, 400)},
      {"antimeridian", compact(-17.0, 180.0, 20, 400)},
      {"near the pole", compact(89.9, 10.0, 20, 400)},
      {"one position", {{35, 139}}},
      {"two positions far apart", {{35, 139}, {-35, 139}}},
      {"no position", {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(far_indices(r.survey), std::vector<std::size_t>{});
  }
}

// Both limits must be passed: ten times the typical distance, and the minimum distance.
TEST(FarPositions, BothLimitsMustBePassed) {
  const std::vector<LatLon> base = compact(35.0, 139.0, 10, 100);  // 100 m apart
  struct Row {
    double north;    // metres north of the survey's northern edge
    double minimum;  // metres
    bool far;
  };
  const Row rows[] = {
      {3000, 5000, false},                      // beyond ten times 100 m, within 5 km
      {6000, 5000, true},  {3000, 2000, true},  // a smaller minimum
      {800, 500, false},  // beyond the minimum, within ten times the typical distance
      {1200, 500, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.north << " " << r.minimum);
    std::vector<LatLon> survey = base;
    double top = -90;
    for (const LatLon& p : survey) top = std::max(top, p.latitude);
    survey.push_back({top + r.north / kMetresPerDegree, 139.0});
    const std::vector<std::size_t> far = far_indices(survey, r.minimum);
    EXPECT_EQ(far,
              r.far ? std::vector<std::size_t>{survey.size() - 1} : std::vector<std::size_t>{});
  }
}

}  // namespace
