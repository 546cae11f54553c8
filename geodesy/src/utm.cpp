// SPDX-License-Identifier: MIT
#include "geodesy/utm.hpp"

#include <cmath>

#include "argument_check.hpp"

namespace geodesy {
namespace {

// The standard UTM zone of a position (latitude -80 to 84 degrees, longitude in degrees
// east, any finite value): the 6-degree zone of the longitude, with zone 32 widened over
// Norway's west coast and the zones over Svalbard merged in pairs.
int standard_zone(double lat, double lon) {
  double l = std::remainder(lon, 360.0);  // exact, -180 to 180
  if (l == 180.0) l = -180.0;
  int zone = static_cast<int>(std::floor((l + 180.0) / 6.0)) + 1;
  if (zone > 60) zone = 60;
  if (lat >= 56.0 && lat < 64.0 && zone == 31 && l >= 3.0) return 32;
  if (lat >= 72.0 && l >= 0.0 && l < 42.0) {
    if (l < 9.0) return 31;
    if (l < 21.0) return 33;
    if (l < 33.0) return 35;
    return 37;
  }
  return zone;
}

double central_meridian(int zone) {
  return 6.0 * zone - 183.0;
}

}  // namespace

Utm::Utm(const Ellipsoid& ellipsoid) : projection_(ellipsoid, scale_factor) {}

UtmPoint Utm::forward(double lat, double lon, int zone) const {
  argument::check_latitude(lat);
  argument::check_finite_degrees("longitude", lon);
  argument::check_zone(zone, 0, 60);
  if (zone == 0) {
    if (!(lat >= -80.0 && lat <= 84.0))
      throw ArgumentError("latitude " + argument::text(lat) +
                          " outside -80 to 84 degrees, where UTM zones are chosen; the polar "
                          "grid covers it, or a zone can be given");
    zone = standard_zone(lat, lon);
  }
  const ProjectedPoint p = projection_.forward(central_meridian(zone), lat, lon);
  const bool north = lat >= 0.0;
  return UtmPoint{zone,
                  north,
                  p.easting + false_easting,
                  north ? p.northing : p.northing + false_northing_south,
                  p.convergence,
                  p.scale};
}

GeoPoint Utm::reverse(int zone, bool north, double easting, double northing) const {
  argument::check_zone(zone, 1, 60);
  GeoPoint g = projection_.reverse(central_meridian(zone),
                                   north ? northing : northing - false_northing_south,
                                   easting - false_easting);
  g.lon = std::remainder(g.lon, 360.0);
  return g;
}

}  // namespace geodesy
