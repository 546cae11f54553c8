// SPDX-License-Identifier: MIT
// vorda-grid's reverse and geocentric modes against GeographicLib on GRS80: grid coordinates
// that GeographicLib projects from known positions must come back to those positions.
#include <gtest/gtest.h>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercator.hpp>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tool_run.hpp"

namespace {

using namespace vorda_tools_test;

const std::string kGrid = VORDA_GRID_PROGRAM;

// GRS80.
constexpr double kA = 6378137.0;
constexpr double kF = 1.0 / 298.257222101;
constexpr double kScale = 0.9996;

std::string exact(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

std::vector<std::vector<double>> numbers_of(const std::string& out) {
  std::vector<std::vector<double>> rows;
  for (const std::string& line : lines_of(out)) {
    std::istringstream in(line);
    std::vector<double> row;
    for (double v; in >> v;) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

TEST(GridReverse, AgainstGeographicLib) {
  const GeographicLib::TransverseMercator tm(kA, kF, kScale);
  struct Point {
    int zone;
    double lat, lon;  // degrees; longitude east 0 to 360
  };
  std::vector<Point> points;
  for (const int zone : {1, 24, 31, 54, 60}) {
    const double central = 6.0 * zone - 3.0;
    for (const double lat : {-80.0, -45.5, -10.25, 0.0, 0.001, 35.652, 60.0, 79.9})
      for (const double offset : {-2.99, -1.5, 0.0, 0.7, 2.95})
        points.push_back({zone, lat, central + offset});
  }
  std::string input;
  for (const Point& p : points) {
    double easting = 0, northing = 0;
    tm.Forward(6.0 * p.zone - 3.0, p.lat, p.lon, easting, northing);
    input += exact(northing) + " " + exact(p.zone * 1e6 + 500000.0 + easting) + "\n";
  }
  TempDir dir;
  const ToolRun run = run_tool(kGrid, {"-r", "-p", "6"}, dir.path(), input);
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.out;
  const auto rows = numbers_of(run.out);
  ASSERT_EQ(rows.size(), points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& p = points[i];
    SCOPED_TRACE(std::to_string(p.zone) + " " + exact(p.lat) + " " + exact(p.lon));
    ASSERT_EQ(rows[i].size(), 2u);
    // A tenth of a millimetre on the ground, the accuracy of the series within 3 degrees
    // of the central meridian: 9e-10 degrees of latitude, more of longitude near the pole.
    const double tolerance = 9e-10;
    EXPECT_NEAR(rows[i][0], p.lat, tolerance);
    EXPECT_NEAR(rows[i][1], p.lon, tolerance / std::cos(p.lat * M_PI / 180.0));
  }
}

TEST(GridReverse, ZoneGivenForPointsPastTheZoneEdge) {
  // 5 degrees east of the central meridian of zone 24 the easting passes 500 km and its
  // millions name zone 25: with -z 24 the point comes back where it was.
  const GeographicLib::TransverseMercator tm(kA, kF, kScale);
  double easting = 0, northing = 0;
  tm.Forward(141.0, 10.0, 146.0, easting, northing);
  ASSERT_GT(easting, 500000.0);
  TempDir dir;
  const ToolRun run = run_tool(kGrid, {"-r", "-z", "24", "-p", "6"}, dir.path(),
                               exact(northing) + " " + exact(24e6 + 500000.0 + easting) + "\n");
  ASSERT_TRUE(run.exited);
  ASSERT_EQ(run.status, 0) << run.out;
  const auto rows = numbers_of(run.out);
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0].size(), 2u);
  // The series falls off with the distance from the central meridian: 1 mm at 5 degrees.
  EXPECT_NEAR(rows[0][0], 10.0, 1e-8);
  EXPECT_NEAR(rows[0][1], 146.0, 1e-8);
}

TEST(GridGeocentric, BothWaysAgainstGeographicLib) {
  const GeographicLib::Geocentric earth(kA, kF);
  struct Point {
    double lat, lon, h;
  };
  const Point points[] = {
      {0, 0, 0},   {35.652, 139.742, 40.5}, {-45.5, -75.25, -30}, {89.999, 10, 1000},
      {-90, 0, 0}, {60, 180, 8848},         {10, 359.5, 400000},  {-33.86, 151.21, 3.25}};
  std::string forward_input;
  std::string reverse_input;
  for (const Point& p : points) {
    forward_input += exact(p.lat) + " " + exact(p.lon) + " " + exact(p.h) + "\n";
    double x = 0, y = 0, z = 0;
    earth.Forward(p.lat, p.lon, p.h, x, y, z);
    reverse_input += exact(x) + " " + exact(y) + " " + exact(z) + "\n";
  }
  TempDir dir;
  const ToolRun forward = run_tool(kGrid, {"-g", "-p", "6"}, dir.path(), forward_input);
  const ToolRun reverse = run_tool(kGrid, {"-g", "-r", "-p", "6"}, dir.path(), reverse_input);
  ASSERT_TRUE(forward.exited && reverse.exited);
  ASSERT_EQ(forward.status, 0) << forward.out;
  ASSERT_EQ(reverse.status, 0) << reverse.out;
  const auto cartesian = numbers_of(forward.out);
  const auto geodetic = numbers_of(reverse.out);
  ASSERT_EQ(cartesian.size(), std::size(points));
  ASSERT_EQ(geodetic.size(), std::size(points));
  for (std::size_t i = 0; i < std::size(points); ++i) {
    const Point& p = points[i];
    SCOPED_TRACE(exact(p.lat) + " " + exact(p.lon) + " " + exact(p.h));
    double x = 0, y = 0, z = 0;
    earth.Forward(p.lat, p.lon, p.h, x, y, z);
    ASSERT_EQ(cartesian[i].size(), 3u);
    EXPECT_NEAR(cartesian[i][0], x, 2e-6);  // metres, at the 6 decimals printed
    EXPECT_NEAR(cartesian[i][1], y, 2e-6);
    EXPECT_NEAR(cartesian[i][2], z, 2e-6);
    ASSERT_EQ(geodetic[i].size(), 3u);
    EXPECT_NEAR(geodetic[i][0], p.lat, 1e-9);
    if (std::fabs(p.lat) < 89.9) {
      // The same meridian, whichever way the library counts longitudes.
      EXPECT_NEAR(std::remainder(geodetic[i][1] - p.lon, 360.0), 0.0, 1e-9);
    }
    EXPECT_NEAR(geodetic[i][2], p.h, 1e-4);  // metres
  }
}

}  // namespace
