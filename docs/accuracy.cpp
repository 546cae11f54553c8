// vorda_accuracy: how far the grid coordinates of UBLXY lie from the exact transverse
// Mercator projection, by distance from the central meridian and by latitude.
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
// The output is two Markdown tables: differences from 0 to 9 degrees in 1-degree columns,
// which is as far as the conversion run can carry a position from its central meridian,
// then wider differences that only a zone forced in the library reaches.
#include <GeographicLib/TransverseMercatorExact.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "geodesy/transverse_mercator.hpp"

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

// Largest position error over the grid of the cell, mm.
double cell_error_mm(const GeographicLib::TransverseMercatorExact& exact, Band latitude,
                     Band delta) {
  double worst = 0.0;
  for (int i = 0; i <= kSteps; ++i) {
    const double phi = latitude.from + (latitude.to - latitude.from) * i / kSteps;
    for (int j = 0; j <= kSteps; ++j) {
      const double d = delta.from + (delta.to - delta.from) * j / kSteps;
      worst = std::max(worst, position_error_mm(exact, phi, d));
    }
  }
  return worst;
}

// An error in mm with three significant digits, without exponent; below 0.001 mm the
// figure says only that.
std::string format_mm(double mm) {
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

void print_table(const GeographicLib::TransverseMercatorExact& exact,
                 const std::vector<Band>& latitudes, const std::vector<Band>& deltas) {
  std::printf("| latitude |");
  for (const Band& d : deltas) print_cell(band_label(d));
  std::printf("\n|---|");
  for (std::size_t i = 0; i < deltas.size(); ++i) std::printf("---:|");
  std::printf("\n");
  for (const Band& latitude : latitudes) {
    std::printf("|");
    print_cell(band_label(latitude));
    for (const Band& d : deltas) print_cell(format_mm(cell_error_mm(exact, latitude, d)));
    std::printf("\n");
  }
}

}  // namespace

int main() {
  const GeographicLib::TransverseMercatorExact exact(kSemiMajorAxis, 1.0 / kInverseFlattening,
                                                     kScale);
  std::vector<Band> latitudes;
  for (int from = 0; from < 84; from += 6) latitudes.push_back({double(from), from + 6.0});

  std::vector<Band> within;
  for (int from = 0; from < 9; ++from) within.push_back({double(from), from + 1.0});
  std::puts("Position error in mm, by distance from the central meridian (columns) and latitude");
  std::puts("(rows):");
  std::puts("");
  print_table(exact, latitudes, within);

  const std::vector<Band> beyond = {{9, 12}, {12, 15}, {15, 20}, {20, 25}, {25, 30}};
  std::puts("");
  std::puts("Farther from the central meridian (a zone forced in the library):");
  std::puts("");
  print_table(exact, latitudes, beyond);
  return 0;
}
