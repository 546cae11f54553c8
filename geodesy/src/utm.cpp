// SPDX-License-Identifier: MIT
#include "geodesy/utm.hpp"

#include <cmath>
#include <string>

#include "argument_check.hpp"
#include "longitude_offset.hpp"
#include "utm_zones.hpp"

namespace geodesy {
namespace {

using utm_zones::central_meridian;
using utm_zones::standard_zone;

// A range of the grid as the messages write it: "0 to 1000000 metres".
std::string range_text(double low, double high) {
  return argument::fixed_text(low) + " to " + argument::fixed_text(high) + " metres";
}

std::string northing_range_text(bool north) {
  return north ? range_text(Utm::min_northing_north, Utm::max_northing_north) +
                     " of the northern hemisphere"
               : range_text(Utm::min_northing_south, Utm::max_northing_south) +
                     " of the southern hemisphere";
}

// The 6-degree zone the longitude itself lies in, for the messages that suggest it.
std::string own_zone_text(double lon) {
  // Latitude 0 lies outside both the Norway and the Svalbard exceptions, so this is the plain
  // 6-degree zone: longitude 10 gives floor(190 / 6) + 1 = 32.
  return std::to_string(standard_zone(0.0, lon));
}

}  // namespace

// The projection is built once with the UTM scale factor, and forward and reverse share it.
Utm::Utm(const Ellipsoid& ellipsoid) : projection_(ellipsoid, scale_factor) {}

UtmPoint Utm::forward(double lat, double lon, int zone) const {
  argument::check_latitude(lat);
  argument::check_finite_degrees("longitude", lon);
  argument::check_zone(zone, 0, 60);
  // Zone 0 asks for the standard zone, which is defined only from -80 to 84 degrees latitude. A
  // given zone skips that latitude limit, but the longitude must then lie within max_zone_distance
  // of that zone's central meridian.
  if (zone == 0) {
    if (!(lat >= -80.0 && lat <= 84.0))
      throw ArgumentError("latitude " + argument::text(lat) +
                          " outside -80 to 84 degrees, where UTM zones are chosen; the polar "
                          "grid covers it, or a zone can be given");
    zone = standard_zone(lat, lon);
  } else {
    // central_meridian gives 6 zone - 183, so zone 33 is centred on 15 degrees east.
    const double distance = std::fabs(longitude_offset(lon, central_meridian(zone)));
    if (distance > max_zone_distance)
      throw ArgumentError(
          "longitude " + argument::text(lon) + " is " + argument::text(distance) +
          " degrees from the central meridian " + argument::text(central_meridian(zone)) +
          " of UTM zone " + std::to_string(zone) + ", more than the " +
          argument::text(max_zone_distance) +
          " degrees a given zone takes; the longitude lies in zone " + own_zone_text(lon));
  }
  // The projection works relative to the central meridian and the equator. The false easting is
  // always added, but the false northing is added only south of the equator.
  const ProjectedPoint p = projection_.forward(central_meridian(zone), lat, lon);
  // Latitude exactly 0, and -0, which compares equal to it, count as northern.
  const bool north = lat >= 0.0;
  const UtmPoint u{zone,
                   north,
                   p.easting + false_easting,
                   north ? p.northing : p.northing + false_northing_south,
                   p.convergence,
                   p.scale};
  // The message prefix is built only when a range check fails.
  const auto position = [&] {
    return "latitude " + argument::text(lat) + " and longitude " + argument::text(lon) +
           " project to ";
  };
  // These checks run after projecting because a longitude accepted for its zone can still project
  // outside the easting range, and a latitude can land outside the hemisphere's northing range.
  if (!easting_in_range(u.easting))
    throw ArgumentError(position() + "easting " + argument::metres_text(u.easting) +
                        " in UTM zone " + std::to_string(zone) + ", outside the UTM range " +
                        range_text(min_easting, max_easting) + "; the longitude lies in zone " +
                        own_zone_text(lon));
  if (!northing_in_range(north, u.northing))
    throw ArgumentError(position() + "northing " + argument::metres_text(u.northing) +
                        " in UTM zone " + std::to_string(zone) + ", outside the UTM range " +
                        northing_range_text(north) + "; the polar grid covers it");
  return u;
}

GeoPoint Utm::reverse(int zone, bool north, double easting, double northing) const {
  // Reverse takes only zones 1 to 60, because there is no position to choose a zone from.
  argument::check_zone(zone, 1, 60);
  argument::check_finite_coordinate("easting", easting);
  argument::check_finite_coordinate("northing", northing);
  // The ranges are checked on the grid values as given, before the southern false northing is
  // taken off.
  if (!easting_in_range(easting))
    throw GridCoordinateError("easting " + argument::fixed_text(easting) +
                              " outside the UTM range " + range_text(min_easting, max_easting));
  if (!northing_in_range(north, northing))
    throw GridCoordinateError("northing " + argument::fixed_text(northing) +
                              " outside the UTM range " + northing_range_text(north));
  // The projection takes the northing before the easting, both with the false offsets removed.
  GeoPoint g = projection_.reverse(central_meridian(zone),
                                   north ? northing : northing - false_northing_south,
                                   easting - false_easting);
  // std::remainder brings the longitude into -180 to 180, so 183 becomes -177.
  g.lon = std::remainder(g.lon, 360.0);
  return g;
}

}  // namespace geodesy
