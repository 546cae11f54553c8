// SPDX-License-Identifier: MIT
// vorda-grid's reverse and geocentric modes against GeographicLib on GRS80: grid coordinates
// that GeographicLib projects from known positions must come back to those positions; and
// positions written over several columns against GeoConvert's reading of the same positions.
#include <gtest/gtest.h>
#include <GeographicLib/DMS.hpp>
#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/TransverseMercator.hpp>
#include <GeographicLib/UTMUPS.hpp>

#include <algorithm>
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

// Positions over the UTM latitudes, in zones all round, away from Norway's and Svalbard's
// widened zones.
struct Spot {
  double lat, lon;  // degrees, longitude -180 to 180
};
std::vector<Spot> utm_spots() {
  std::vector<Spot> spots;
  for (const double lat : {-79.5, -45.25, -10.0, -0.001, 0.0, 12.5, 35.652, 51.5, 71.9})
    for (const double lon : {-177.3, -120.01, -75.25, -0.1, 0.0, 2.999, 30.0, 139.742, 179.99})
      spots.push_back({lat, lon});
  return spots;
}

std::string spots_input(const std::vector<Spot>& spots) {
  std::string input;
  for (const Spot& s : spots) input += exact(s.lat) + " " + exact(s.lon) + "\n";
  return input;
}

TEST(GridUtm, BothWaysAgainstGeographicLibOnSeveralEllipsoids) {
  struct Named {
    std::string name;
    double a, inverse_flattening;
  };
  const Named ellipsoids[] = {{"grs80", kA, 298.257222101},
                              {"wgs84", 6378137.0, 298.257223563},
                              {"bessel1841", 6377397.155, 299.1528128},
                              {"6378388,297", 6378388.0, 297.0}};
  const std::vector<Spot> spots = utm_spots();
  for (const Named& e : ellipsoids) {
    SCOPED_TRACE(e.name);
    const GeographicLib::TransverseMercator tm(e.a, 1 / e.inverse_flattening, kScale);
    TempDir dir;
    const ToolRun forward = run_tool(kGrid, {"-u", "-c", "-p", "6", "--ellipsoid", e.name},
                                     dir.path(), spots_input(spots));
    ASSERT_TRUE(forward.exited);
    ASSERT_EQ(forward.status, 0) << forward.out;
    const std::vector<std::string> lines = lines_of(forward.out);
    ASSERT_EQ(lines.size(), spots.size());
    std::string reverse_input;
    for (std::size_t i = 0; i < spots.size(); ++i) {
      const Spot& s = spots[i];
      SCOPED_TRACE(exact(s.lat) + " " + exact(s.lon));
      int zone = 0;
      char hemisphere = '?';
      double easting = 0, northing = 0, convergence = 0, scale = 0;
      ASSERT_EQ(std::sscanf(lines[i].c_str(), "%d %c %lf %lf %lf %lf", &zone, &hemisphere, &easting,
                            &northing, &convergence, &scale),
                6)
          << lines[i];
      const int want_zone = std::min(60, static_cast<int>(std::floor((s.lon + 180) / 6)) + 1);
      EXPECT_EQ(zone, want_zone);
      EXPECT_EQ(hemisphere, s.lat >= 0 ? 'N' : 'S');
      double x = 0, y = 0, gamma = 0, k = 0;
      tm.Forward(6.0 * want_zone - 183.0, s.lat, s.lon, x, y, gamma, k);
      EXPECT_NEAR(easting, 500000 + x, 2e-6);  // metres, at the 6 decimals printed
      EXPECT_NEAR(northing, (s.lat < 0 ? 10000000 : 0) + y, 2e-6);
      EXPECT_NEAR(convergence, gamma, 2e-12);  // degrees, 12 decimals printed
      EXPECT_NEAR(scale, k, 2e-12);
      reverse_input += lines[i].substr(0, lines[i].rfind(' ', lines[i].rfind(' ') - 1)) + "\n";
    }
    const ToolRun reverse =
        run_tool(kGrid, {"-u", "-r", "-p", "6", "--ellipsoid", e.name}, dir.path(), reverse_input);
    ASSERT_TRUE(reverse.exited);
    ASSERT_EQ(reverse.status, 0) << reverse.out;
    const auto rows = numbers_of(reverse.out);
    ASSERT_EQ(rows.size(), spots.size());
    for (std::size_t i = 0; i < spots.size(); ++i) {
      const Spot& s = spots[i];
      SCOPED_TRACE(exact(s.lat) + " " + exact(s.lon));
      ASSERT_EQ(rows[i].size(), 2u);
      // A micrometre of the printed metres is about 1e-11 degrees.
      EXPECT_NEAR(rows[i][0], s.lat, 3e-11);
      EXPECT_NEAR(std::remainder(rows[i][1] - s.lon, 360.0), 0.0,
                  3e-11 / std::cos(s.lat * M_PI / 180.0));
    }
  }
}

TEST(GridForward, AccurateSeriesAndConvergenceAgainstGeographicLib) {
  // vorda's grid with --accurate is GeographicLib's transverse Mercator in vorda's zones; with
  // vorda's own series the convergence and scale are those of the series, which stays within
  // a tenth of a millimetre of the exact projection inside a zone.
  const GeographicLib::TransverseMercator tm(kA, kF, kScale);
  const std::vector<Spot> spots = utm_spots();
  TempDir dir;
  const ToolRun accurate =
      run_tool(kGrid, {"--accurate", "-c", "-p", "6"}, dir.path(), spots_input(spots));
  const ToolRun series = run_tool(kGrid, {"-c", "-p", "6"}, dir.path(), spots_input(spots));
  ASSERT_TRUE(accurate.exited && series.exited);
  ASSERT_EQ(accurate.status, 0) << accurate.out;
  ASSERT_EQ(series.status, 0) << series.out;
  const auto exact_rows = numbers_of(accurate.out);
  const auto series_rows = numbers_of(series.out);
  ASSERT_EQ(exact_rows.size(), spots.size());
  ASSERT_EQ(series_rows.size(), spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const Spot& s = spots[i];
    SCOPED_TRACE(exact(s.lat) + " " + exact(s.lon));
    // vorda's zone: 6-degree zones counted eastward from the prime meridian, west as 360 - w;
    // a longitude on a zone boundary may come back from radians a hair below it, into the
    // zone west of it.
    const double east = s.lon < 0 ? 360 + s.lon : s.lon;
    const int chosen = static_cast<int>(east / 6) + 1;
    for (const auto* rows : {&exact_rows, &series_rows}) {
      const std::vector<double>& r = (*rows)[i];
      ASSERT_EQ(r.size(), 4u);
      const int zone = static_cast<int>(r[1] / 1e6);
      EXPECT_TRUE(zone == chosen || (std::fmod(east, 6.0) == 0 && zone == chosen - 1)) << zone;
      double x = 0, y = 0, gamma = 0, k = 0;
      tm.Forward(6.0 * zone - 3.0, s.lat, east, x, y, gamma, k);
      const bool is_exact = rows == &exact_rows;
      EXPECT_NEAR(r[0], y, is_exact ? 2e-6 : 1e-4);
      EXPECT_NEAR(r[1], zone * 1e6 + 500000 + x, is_exact ? 2e-6 : 1e-4);
      EXPECT_NEAR(r[2], gamma, is_exact ? 2e-12 : 1e-9);
      EXPECT_NEAR(r[3], k, is_exact ? 2e-12 : 1e-9);
    }
  }
}

TEST(GridUtm, DegreesOverSeveralColumnsAsGeoConvertReadsThem) {
  // Each line, and the same position as GeoConvert reads it (latitude, longitude); vorda-grid
  // -u on WGS84 must give GeographicLib's UTM coordinates of that position.
  struct Row {
    std::string line, lat, lon;
  };
  const std::vector<Row> rows = {
      {"31 30 15.2 N 139 44 34.068 E", "31d30'15.2\"N", "139d44'34.068\"E"},
      {"31\u00b0 30' 15.2\" N 139\u00b0 44' 34.068\" E", "31d30'15.2\"N", "139d44'34.068\"E"},
      {"31 30.2533 N 139 44.5678 E", "31d30.2533'N", "139d44.5678'E"},
      {"35 39' 07.404\"N 139 44' 34.068\"E", "35d39'07.404\"N", "139d44'34.068\"E"},
      {"N 31 30 15.2 E 139 44 34.068", "31d30'15.2\"N", "139d44'34.068\"E"},
      {"E 139 44 34.068 N 31 30 15.2", "31d30'15.2\"N", "139d44'34.068\"E"},
      {"s33 52 10 e151 12 30", "33d52'10\"S", "151d12'30\"E"},
      {"51 28 40.1N 0 0 5.3W", "51d28'40.1\"N", "0d0'5.3\"W"},
      {"12 3 4.5 S\t77 1 2 W", "12d3'4.5\"S", "77d1'2\"W"},
      {"64 8 N 21 56 W", "64d8'N", "21d56'W"},
      {"78 13' 24\" 15 38' 50\"", "78d13'24\"N", "15d38'50\"E"},
  };
  std::string input, expected;
  for (const Row& r : rows) {
    input += r.line + "\n";
    double lat = 0, lon = 0;
    GeographicLib::DMS::DecodeLatLon(r.lat, r.lon, lat, lon);
    int zone = 0;
    bool north = false;
    double x = 0, y = 0;
    GeographicLib::UTMUPS::Forward(lat, lon, zone, north, x, y);
    char line[96];
    std::snprintf(line, sizeof line, "%d %c %.3f %.3f\n", zone, north ? 'N' : 'S', x, y);
    expected += line;
  }
  TempDir dir;
  const ToolRun run = run_tool(kGrid, {"-u", "--ellipsoid", "wgs84"}, dir.path(), input);
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> got = lines_of(run.out), want = lines_of(expected);
  ASSERT_EQ(got.size(), rows.size()) << run.out;
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(got[i], want[i]) << rows[i].line;
}

}  // namespace
