// SPDX-License-Identifier: MIT
#include "geodesy/utm.hpp"

#include <cmath>

#include "argument_check.hpp"
#include "utm_zones.hpp"

namespace geodesy {
namespace {

using utm_zones::central_meridian;
using utm_zones::standard_zone;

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
