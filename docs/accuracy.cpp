// SPDX-License-Identifier: MIT
// vorda_accuracy: how far the grid coordinates of UBLXY lie from the exact transverse
// Mercator projection, by distance from the central meridian and by latitude; how closely
// ZonedGrid::reverse undoes its forward projection; and how far its reverse projection,
// meridian convergence and point scale lie from the exact ones.
//
//   vorda_accuracy
//
// The reference is GeographicLib's TransverseMercatorExact (Lee's exact projection, accurate
// to a few nanometres) on the same ellipsoid, GRS80 (a 6378137 m, 1/f 298.257222101), with
// the same scale factor 0.9996 on the central meridian. UBLXY is called with its zone forced,
// so that a position can be placed at any distance from the zone's central meridian.
//
// The position error of a point is the distance, in millimetres, between the northing and
// easting of UBLXY (less the zone prefix and the false easting) and the exact ones. Each cell
// of a table covers a band of longitude difference and a band of latitude; the figure shown
// is the largest error over a grid of points that covers the cell, its edges included.
// The projection is symmetric about the equator and about the central meridian, so northern
// latitudes and eastern differences stand for all four quadrants.
//
// The output is Markdown tables: differences from 0 to 9 degrees in 1-degree columns,
// which is as far as the conversion run can carry a position from its central meridian,
// then wider differences that only a zone forced in the library reaches; then, in 3-degree
// columns to 9 degrees, the round trip forward and reverse through ZonedGrid (distance on the
// ground between the point and its return, in nanometres), and the comparison with the exact
// projection: the distance on the ground between ZonedGrid::reverse of the exact grid
// coordinates and the point (mm), and the differences of convergence (degrees) and point scale
// (dimensionless) from the exact ones.
//
// Last come the same comparisons for Krüger's series (KruegerTransverseMercator, which the
// ZonedGrid uses with GridSeries::accurate and Utm uses throughout), in 3-degree columns to
// 15 degrees and at latitudes up to 89.9 degrees: the position error in nanometres, the
// reverse of the exact coordinates and the round trip on the ground in nanometres, and the
// differences of convergence and scale, forward and reverse, from the exact ones.
#include <GeographicLib/TransverseMercatorExact.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "geodesy/krueger_transverse_mercator.hpp"
#include "geodesy/transverse_mercator.hpp"
#include "geodesy/zoned_grid.hpp"

namespace {

// GRS80, as the conversion run passes it to UBLXY.
constexpr double kSemiMajorAxis = 6378137.0;          // metres
constexpr double kInverseFlattening = 298.257222101;  // dimensionless
constexpr double kScale = 0.9996;                     // scale factor on the central meridian

// The zone every point is forced into, and its central meridian in degrees (6z - 3).
constexpr std::int32_t kZone = 31;
constexpr double kCentralMeridian = 6.0 * kZone - 3.0;
constexpr double kZonePrefix = kZone * 1000000.0 + 500000.0;  // metres

// Points per cell edge: the grid of each cell is kSteps + 1 by kSteps + 1 points.
constexpr int kSteps = 24;

struct Band {
  double from;  // degrees
  double to;    // degrees
};

// Position error of UBLXY at latitude `phi` and longitude difference `delta` (degrees), mm.
double position_error_mm(const GeographicLib::TransverseMercatorExact& exact, double phi,
                         double delta) {
  const double rho = 180.0 / std::atan2(0.0, -1.0);  // degrees per radian
  const double lon = kCentralMeridian + delta;
  const double PHI = phi / rho;
  const double LAM = lon / rho;
  const double B = 0.0;
  double X = 0.0;
  double Y = 0.0;
  geodesy::UBLXY(kSemiMajorAxis, B, kInverseFlattening, PHI, kZone, LAM, X, Y);

  double easting = 0.0;
  double northing = 0.0;
  exact.Forward(kCentralMeridian, phi, lon, easting, northing);
  return 1000.0 * std::hypot(X - northing, (Y - kZonePrefix) - easting);
}

// Largest value of `measure(phi, delta)` over the grid of the cell.
template <typename Measure>
double cell_worst(Band latitude, Band delta, const Measure& measure) {
  double worst = 0.0;
  for (int i = 0; i <= kSteps; ++i) {
    const double phi = latitude.from + (latitude.to - latitude.from) * i / kSteps;
    for (int j = 0; j <= kSteps; ++j) {
      const double d = delta.from + (delta.to - delta.from) * j / kSteps;
      worst = std::max(worst, measure(phi, d));
    }
  }
  return worst;
}

// Distance on the ground between two nearby positions in degrees, metres: the latitude and
// longitude differences scaled by the ellipsoid's radii of curvature.
double ground_distance_m(double phi, double dphi, double dlon) {
  const double rho = 180.0 / std::atan2(0.0, -1.0);
  const double f = 1.0 / kInverseFlattening;
  const double e2 = f * (2.0 - f);
  const double s = std::sin(phi / rho);
  const double w = 1.0 - e2 * s * s;
  const double n = kSemiMajorAxis / std::sqrt(w);
  const double m = n * (1.0 - e2) / w;
  return std::hypot(m * dphi / rho, n * std::cos(phi / rho) * dlon / rho);
}

// The ZonedGrid on GRS80 against itself and the exact projection at one point.
struct GridComparison {
  double round_trip_m;  // reverse(forward(p)) to p, on the ground
  double reverse_m;     // reverse(exact forward(p)) to p, on the ground
  double convergence;   // |convergence - exact|, degrees
  double scale;         // |point scale - exact|
};

GridComparison compare_grid(const GeographicLib::TransverseMercatorExact& exact,
                            const geodesy::ZonedGrid& grid, double phi, double delta) {
  const double lon = kCentralMeridian + delta;
  const geodesy::GridPoint p = grid.forward(phi, lon, kZone);
  const geodesy::GeoPoint back = grid.reverse(p.x, p.y, kZone);
  double easting = 0.0, northing = 0.0, gamma = 0.0, k = 0.0;
  exact.Forward(kCentralMeridian, phi, lon, easting, northing, gamma, k);
  const geodesy::GeoPoint g = grid.reverse(northing, kZonePrefix + easting, kZone);
  return GridComparison{ground_distance_m(phi, back.lat - phi, back.lon - lon),
                        ground_distance_m(phi, g.lat - phi, g.lon - lon),
                        std::fabs(p.convergence - gamma), std::fabs(p.scale - k)};
}

// Krüger's series against the exact projection at one point.
struct KruegerComparison {
  double position_m;    // forward northing and easting from the exact ones
  double reverse_m;     // reverse(exact forward(p)) to p, on the ground
  double round_trip_m;  // reverse(forward(p)) to p, on the ground
  double convergence;   // |convergence - exact|, forward and reverse, degrees
  double scale;         // |point scale - exact|, forward and reverse
};

KruegerComparison compare_krueger(const GeographicLib::TransverseMercatorExact& exact,
                                  const geodesy::KruegerTransverseMercator& tm, double phi,
                                  double delta) {
  const double lon = kCentralMeridian + delta;
  double easting = 0.0, northing = 0.0, gamma = 0.0, k = 0.0;
  exact.Forward(kCentralMeridian, phi, lon, easting, northing, gamma, k);
  const geodesy::ProjectedPoint p = tm.forward(kCentralMeridian, phi, lon);
  const geodesy::GeoPoint back = tm.reverse(kCentralMeridian, p.northing, p.easting);
  const geodesy::GeoPoint g = tm.reverse(kCentralMeridian, northing, easting);
  return KruegerComparison{
      std::hypot(p.northing - northing, p.easting - easting),
      ground_distance_m(phi, g.lat - phi, g.lon - lon),
      ground_distance_m(phi, back.lat - phi, back.lon - lon),
      std::max(std::fabs(p.convergence - gamma), std::fabs(g.convergence - gamma)),
      std::max(std::fabs(p.scale - k), std::fabs(g.scale - k))};
}

// The worst of every field of KruegerComparison over the grid of a cell.
KruegerComparison krueger_cell(const GeographicLib::TransverseMercatorExact& exact,
                               const geodesy::KruegerTransverseMercator& tm, Band latitude,
                               Band delta) {
  KruegerComparison worst{0, 0, 0, 0, 0};
  for (int i = 0; i <= kSteps; ++i) {
    const double phi = latitude.from + (latitude.to - latitude.from) * i / kSteps;
    for (int j = 0; j <= kSteps; ++j) {
      const double d = delta.from + (delta.to - delta.from) * j / kSteps;
      const KruegerComparison c = compare_krueger(exact, tm, phi, d);
      worst.position_m = std::max(worst.position_m, c.position_m);
      worst.reverse_m = std::max(worst.reverse_m, c.reverse_m);
      worst.round_trip_m = std::max(worst.round_trip_m, c.round_trip_m);
      worst.convergence = std::max(worst.convergence, c.convergence);
      worst.scale = std::max(worst.scale, c.scale);
    }
  }
  return worst;
}

// A figure with three significant digits, without exponent; below 0.001 the figure says
// only that.
std::string format_fixed(double mm) {
  if (mm < 0.001) return "< 0.001";
  const int digits = std::max(0, 2 - static_cast<int>(std::floor(std::log10(mm))));
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", digits, mm);
  return text;
}

std::string band_label(Band band) {
  char text[32];
  std::snprintf(text, sizeof text, "%g–%g°", band.from, band.to);
  return text;
}

// Prints " text |", one cell of a table row.
void print_cell(const std::string& text) {
  std::printf(" %s |", text.c_str());
}

// A figure with three significant digits and an exponent; an exact zero as 0.
std::string format_scientific(double value) {
  if (value == 0.0) return "0";
  char text[32];
  std::snprintf(text, sizeof text, "%.2e", value);
  return text;
}

// One Markdown table: a row per latitude band, a column per band of distance from the
// central meridian, each cell `cell(latitude, delta)`.
template <typename Cell>
void print_table(const std::vector<Band>& latitudes, const std::vector<Band>& deltas,
                 const Cell& cell) {
  std::printf("| latitude |");
  for (const Band& d : deltas) print_cell(band_label(d));
  std::printf("\n|---|");
  for (std::size_t i = 0; i < deltas.size(); ++i) std::printf("---:|");
  std::printf("\n");
  for (const Band& latitude : latitudes) {
    std::printf("|");
    print_cell(band_label(latitude));
    for (const Band& d : deltas) print_cell(cell(latitude, d));
    std::printf("\n");
  }
}

}  // namespace

int main() {
  const GeographicLib::TransverseMercatorExact exact(kSemiMajorAxis, 1.0 / kInverseFlattening,
                                                     kScale);
  std::vector<Band> latitudes;
  for (int from = 0; from < 84; from += 6) latitudes.push_back({double(from), from + 6.0});
  const auto ublxy_error = [&](Band latitude, Band delta) {
    return format_fixed(cell_worst(
        latitude, delta, [&](double phi, double d) { return position_error_mm(exact, phi, d); }));
  };

  std::vector<Band> within;
  for (int from = 0; from < 9; ++from) within.push_back({double(from), from + 1.0});
  std::puts("Position error in mm, by distance from the central meridian (columns) and latitude");
  std::puts("(rows):");
  std::puts("");
  print_table(latitudes, within, ublxy_error);

  const std::vector<Band> beyond = {{9, 12}, {12, 15}, {15, 20}, {20, 25}, {25, 30}};
  std::puts("");
  std::puts("Farther from the central meridian (a zone forced in the library):");
  std::puts("");
  print_table(latitudes, beyond, ublxy_error);

  // The reverse projection, convergence and scale of ZonedGrid on GRS80.
  const geodesy::ZonedGrid grid(geodesy::Ellipsoid(kSemiMajorAxis, kInverseFlattening));
  const std::vector<Band> thirds = {{0, 3}, {3, 6}, {6, 9}};
  const auto grid_table = [&](double GridComparison::*field, double unit, bool fixed) {
    print_table(latitudes, thirds, [&](Band latitude, Band delta) {
      const double worst = cell_worst(latitude, delta, [&](double phi, double d) {
        return compare_grid(exact, grid, phi, d).*field;
      });
      return fixed ? format_fixed(worst / unit) : format_scientific(worst / unit);
    });
  };
  std::puts("");
  std::puts("Round trip: ZonedGrid::reverse of ZonedGrid::forward, distance from the starting");
  std::puts("point on the ground, nm:");
  std::puts("");
  grid_table(&GridComparison::round_trip_m, 1e-9, true);
  std::puts("");
  std::puts("ZonedGrid::reverse of the exact grid coordinates, distance from the point on the");
  std::puts("ground, mm:");
  std::puts("");
  grid_table(&GridComparison::reverse_m, 1e-3, true);
  std::puts("");
  std::puts("Meridian convergence, difference from the exact one, degrees:");
  std::puts("");
  grid_table(&GridComparison::convergence, 1.0, false);
  std::puts("");
  std::puts("Point scale, difference from the exact one:");
  std::puts("");
  grid_table(&GridComparison::scale, 1.0, false);

  // Krüger's series, to 15 degrees from the central meridian and 89.9 degrees of latitude.
  const geodesy::KruegerTransverseMercator tm(
      geodesy::Ellipsoid(kSemiMajorAxis, kInverseFlattening), kScale);
  std::vector<Band> all_latitudes = latitudes;
  all_latitudes.push_back({84.0, 89.9});
  const std::vector<Band> fifths = {{0, 3}, {3, 6}, {6, 9}, {9, 12}, {12, 15}};
  std::vector<std::vector<KruegerComparison>> cells;
  for (const Band& latitude : all_latitudes) {
    cells.emplace_back();
    for (const Band& d : fifths) cells.back().push_back(krueger_cell(exact, tm, latitude, d));
  }
  const auto krueger_table = [&](double KruegerComparison::*field, double unit, bool fixed) {
    // print_table hands each cell the bands of the two vectors themselves.
    print_table(all_latitudes, fifths, [&](const Band& latitude, const Band& delta) {
      const auto row = static_cast<std::size_t>(&latitude - all_latitudes.data());
      const auto column = static_cast<std::size_t>(&delta - fifths.data());
      const double worst = cells[row][column].*field / unit;
      return fixed ? format_fixed(worst) : format_scientific(worst);
    });
  };
  std::puts("");
  std::puts("Krüger's series (KruegerTransverseMercator; ZonedGrid with GridSeries::accurate;");
  std::puts("Utm): position error, nm:");
  std::puts("");
  krueger_table(&KruegerComparison::position_m, 1e-9, true);
  std::puts("");
  std::puts("Krüger's series, reverse of the exact grid coordinates, distance from the point on");
  std::puts("the ground, nm:");
  std::puts("");
  krueger_table(&KruegerComparison::reverse_m, 1e-9, true);
  std::puts("");
  std::puts("Krüger's series, round trip, distance from the starting point on the ground, nm:");
  std::puts("");
  krueger_table(&KruegerComparison::round_trip_m, 1e-9, true);
  std::puts("");
  std::puts("Krüger's series, meridian convergence, difference from the exact one (forward and");
  std::puts("reverse), degrees:");
  std::puts("");
  krueger_table(&KruegerComparison::convergence, 1.0, false);
  std::puts("");
  std::puts("Krüger's series, point scale, difference from the exact one (forward and reverse):");
  std::puts("");
  krueger_table(&KruegerComparison::scale, 1.0, false);
  return 0;
}
