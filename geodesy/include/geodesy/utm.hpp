// SPDX-License-Identifier: MIT
// The Universal Transverse Mercator grid on Krüger's series, both ways.
#pragma once

#include "geodesy/ellipsoid.hpp"
#include "geodesy/errors.hpp"
#include "geodesy/export.h"
#include "geodesy/geo_point.hpp"
#include "geodesy/krueger_transverse_mercator.hpp"

namespace geodesy {

/// A position on the UTM grid, with its local properties.
struct UtmPoint {
  int zone;            ///< UTM zone, 1 to 60 (central meridian 6 zone - 183 degrees)
  bool north;          ///< true in the northern hemisphere (no false northing)
  double easting;      ///< metres, with the false easting 500 000 m
  double northing;     ///< metres, with the false northing 10 000 000 m in the south
  double convergence;  ///< meridian convergence, degrees, as in ProjectedPoint
  double scale;        ///< point scale, dimensionless (0.9996 on the central meridian)
};

/// The UTM grid: 60 transverse Mercator zones of 6 degrees, zone n centred on 6n - 183
/// degrees east, scale 0.9996 on the central meridian, false easting 500 000 m and, in the
/// southern hemisphere, false northing 10 000 000 m. The projection is
/// `KruegerTransverseMercator`, so the coordinates are those of GeographicLib's UTMUPS on
/// the same ellipsoid within 10 nanometres. UTM zone n has the central meridian of the
/// zoned grid's zone n + 30 (modulo 60); the zoned grid carries the zone in its easting and
/// has no false northing.
///
/// Objects are immutable after construction; calls may run in several threads at once.
class GEODESY_API Utm {
 public:
  /// @param ellipsoid the ellipsoid of the grid; GRS80 unless given.
  explicit Utm(const Ellipsoid& ellipsoid = Ellipsoid::grs80());

  /// Projects a geodetic position onto the UTM grid.
  ///
  /// @param lat geodetic latitude, degrees, -90 to 90.
  /// @param lon longitude, degrees east; any finite value (reduced by whole turns).
  /// @param zone 0 chooses the standard zone from the position: the zone of the longitude,
  ///   with the exceptions of Norway (zone 32 widened to 3 to 12 degrees east from 56 to 64
  ///   degrees north) and Svalbard (zones 31, 33, 35, 37 only, from 72 to 84 degrees
  ///   north), for latitudes from 80 degrees south to 84 degrees north. 1 to 60 forces that
  ///   zone for a position up to `max_zone_distance` (60) degrees from its central meridian,
  ///   the longitude taken as the equivalent nearest that meridian, as GeoConvert -z does.
  /// @return zone, hemisphere (north for a latitude of +0 or more, -0 included), easting
  ///   and northing with the false offsets, convergence and scale. The easting and northing
  ///   always lie in the ranges that `reverse` takes (`in_range`).
  /// @throws ArgumentError when `lat` is outside -90 to 90 or not finite, when `lon` is not
  ///   finite, when `zone` is outside 0 to 60, when `zone` is 0 and `lat` lies outside
  ///   -80 to 84 degrees (the polar regions, where UTM gives way to the polar grid), when a
  ///   forced zone's central meridian lies more than 60 degrees from `lon`, or when the
  ///   easting or northing falls outside the UTM ranges (a forced zone far from the position
  ///   at low latitudes, or beyond about 86.4 degrees north or 81.9 degrees south). The
  ///   message names the position, the zone and the range, as in "longitude 139.5 is 178.5
  ///   degrees from the central meridian -39 of UTM zone 24, more than the 60 degrees a given
  ///   zone takes; the longitude lies in zone 54".
  UtmPoint forward(double lat, double lon, int zone = 0) const;

  /// Finds the geodetic position of UTM coordinates.
  ///
  /// @param zone UTM zone, 1 to 60.
  /// @param north true for the northern hemisphere, false for the southern (whose northings
  ///   carry the false northing 10 000 000 m).
  /// @param easting metres, with the false easting: `min_easting` to `max_easting`, 0 to
  ///   1 000 000.
  /// @param northing metres, with the false northing in the south: -9 100 000 to 9 600 000
  ///   in the north, 900 000 to 19 600 000 in the south.
  /// @return latitude and longitude in degrees (the longitude reduced to -180 to 180),
  ///   convergence in degrees and point scale.
  /// @throws ArgumentError when `zone` is outside 1 to 60.
  /// @throws GridCoordinateError when `easting` or `northing` is not finite or lies outside
  ///   its range ("easting 3946085.401 outside the UTM range 0 to 1000000 metres"), as a
  ///   swapped pair does.
  GeoPoint reverse(int zone, bool north, double easting, double northing) const;

  /// Whether UTM coordinates lie in the ranges of the grid: what `reverse` takes and
  /// `forward` gives, both ends included. They are GeographicLib's (UTMUPS, GeoConvert):
  /// the ranges of MGRS (eastings 100 to 900 km; northings -9000 to 9500 km in the north,
  /// 1000 to 19 500 km in the south) widened by 100 km on every side. False for a NaN.
  static constexpr bool in_range(bool north, double easting, double northing) noexcept {
    return easting_in_range(easting) && northing_in_range(north, northing);
  }
  /// Whether an easting lies from `min_easting` to `max_easting`; false for a NaN.
  static constexpr bool easting_in_range(double easting) noexcept {
    return easting >= min_easting && easting <= max_easting;
  }
  /// Whether a northing lies in the range of its hemisphere; false for a NaN.
  static constexpr bool northing_in_range(bool north, double northing) noexcept {
    return north ? northing >= min_northing_north && northing <= max_northing_north
                 : northing >= min_northing_south && northing <= max_northing_south;
  }

  /// The ellipsoid of the grid.
  const Ellipsoid& ellipsoid() const noexcept { return projection_.ellipsoid(); }

  /// Scale on the central meridian, false easting and false northing of the southern
  /// hemisphere, in that order: 0.9996, 500 000 m, 10 000 000 m.
  static constexpr double scale_factor = 0.9996;
  static constexpr double false_easting = 500000.0;
  static constexpr double false_northing_south = 10000000.0;

  /// Farthest a forced zone's central meridian may lie from the longitude, degrees.
  static constexpr double max_zone_distance = 60.0;
  /// Range of eastings, metres, with the false easting.
  static constexpr double min_easting = 0.0;
  static constexpr double max_easting = 1000000.0;
  /// Range of northings in the northern hemisphere, metres.
  static constexpr double min_northing_north = -9100000.0;
  static constexpr double max_northing_north = 9600000.0;
  /// Range of northings in the southern hemisphere, metres, with the false northing.
  static constexpr double min_northing_south = 900000.0;
  static constexpr double max_northing_south = 19600000.0;

 private:
  KruegerTransverseMercator projection_;
};

}  // namespace geodesy
