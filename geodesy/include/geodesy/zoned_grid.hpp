// SPDX-License-Identifier: MIT
// The zoned transverse Mercator grid over an ellipsoid, both ways, in degrees.
#pragma once

#include "geodesy/ellipsoid.hpp"
#include "geodesy/errors.hpp"
#include "geodesy/export.h"
#include "geodesy/geo_point.hpp"
#include "geodesy/krueger_transverse_mercator.hpp"
#include "geodesy/meridian_arc.hpp"

namespace geodesy {

/// A position on the zoned grid, with the local properties of the projection there.
struct GridPoint {
  int zone;            ///< zone the point was projected in
  double x;            ///< northing, metres from the equator, negative in the south
  double y;            ///< easting, metres: zone * 1 000 000 + 500 000 + offset east
  double convergence;  ///< meridian convergence, degrees: bearing of grid north clockwise
                       ///< from true north (GeographicLib's convention)
  double scale;        ///< point scale, dimensionless (0.9996 on the central meridian)
};

/// The series a zoned grid projects with.
enum class GridSeries {
  /// The converter's Gauss-Krueger power series (`UBLXY`): the converter's digits, 0.07 mm
  /// from the exact projection inside a zone, 0.83 mm at 6 degrees and 11 mm at 9 degrees
  /// from the central meridian.
  converter,
  /// Krüger's series in the third flattening (`KruegerTransverseMercator`): within 10
  /// nanometres of the exact projection up to 15 degrees from the central meridian.
  accurate,
};

/// The grid of 6-degree transverse Mercator zones of `UBLXY` (scale 0.9996 on the central
/// meridian, false easting 500 000 m, zone number in the millions of the easting, no false
/// northing, zone n centred on 6n - 3 degrees east) over any ellipsoid, both ways.
///
/// With `GridSeries::converter` (the default) `forward` evaluates the same Gauss-Krueger
/// series as `UBLXY`, and `reverse` is its exact inverse: started from Krüger's inverse and
/// finished by Newton's method on that series, so a point comes back where it started
/// (within 1 micrometre on the ground up to latitude 84 degrees and 9 degrees from the
/// central meridian). Convergence and point scale are those of the series itself, from its
/// derivatives in the longitude and the conformality of the projection.
///
/// With `GridSeries::accurate` both ways are `KruegerTransverseMercator` with scale 0.9996
/// on the zone's central meridian: the same zones and the same entry of the longitude, with
/// coordinates within 10 nanometres of the exact projection.
///
/// Objects are immutable after construction; calls may run in several threads at once.
class GEODESY_API ZonedGrid {
 public:
  /// @param ellipsoid the ellipsoid the grid is drawn on.
  /// @param series the series to project with; the converter's unless given.
  explicit ZonedGrid(const Ellipsoid& ellipsoid, GridSeries series = GridSeries::converter);

  /// Projects a geodetic position onto the grid.
  ///
  /// A longitude from -360 to 360 degrees (exclusive) enters as the converter enters a
  /// position record: PHI = lat / RHO, a longitude east e (lon >= 0, -0 included) as LAM =
  /// e / RHO, a longitude west w = |lon| (lon < 0) as LAM = 360 / RHO - w / RHO, RHO being
  /// the degrees per radian 180 / atan2(0, -1). On GRS80 with the converter's series the
  /// northing and easting are then, digit for digit, the converter's: -9 degrees lands in
  /// zone 59, as a "W" 9-degree record does. -0 enters as +0 (zone 1); only a "W" 0-degree
  /// record of the converter itself lands in zone 61. Any other finite longitude is first
  /// reduced by whole turns into that range (std::fmod, exact).
  ///
  /// @param lat geodetic latitude, degrees, -90 to 90, north positive.
  /// @param lon longitude, degrees, east positive, west negative; any finite value.
  /// @param zone zone to project into, 1 to 61; 0 chooses the zone from the longitude (zone
  ///   n holds 6(n - 1) up to but not including 6n degrees east). A given zone takes the
  ///   longitude as the equivalent nearest its central meridian, up to
  ///   `max_zone_distance(series())` degrees from it: 9 with the converter's series, 60 with
  ///   Krüger's.
  /// @return zone, northing, easting, convergence and point scale.
  /// @throws ArgumentError when `lat` is outside -90 to 90 or not finite, when `lon` is not
  ///   finite, when `zone` is outside 0 to 61, or when a given zone's central meridian lies
  ///   farther from `lon` than its series takes ("longitude 139.5 is 178.5 degrees from the
  ///   central meridian -39 of zone 1, more than the 9 degrees a given zone takes with the
  ///   converter's series; the longitude lies in zone 24").
  GridPoint forward(double lat, double lon, int zone = 0) const;

  /// Farthest a given zone's central meridian may lie from the longitude, degrees, for each
  /// series. The converter's series departs from the exact projection (GeographicLib's
  /// TransverseMercatorExact) ever faster with that distance: at 45 degrees north by 1.6 mm
  /// at 9 degrees, 9.6 m at 30 and 5.9 km at 60 (on the equator by 11 mm, 116 m and 67 km),
  /// so it takes 9. Krüger's series, within 11 micrometres of the exact projection up to 60
  /// degrees, takes 60, as GeographicLib's UTM does.
  static double max_zone_distance(GridSeries series) noexcept;

  /// Finds the geodetic position of grid coordinates: the inverse of `forward`.
  ///
  /// Beyond about 4.5 degrees from the central meridian the easting offset passes 500 km and
  /// the millions of `y` name the neighbouring zone; a point projected in a given zone comes
  /// back right with that zone given. A northing up to 1 mm beyond the pole's (the rounding
  /// of printed coordinates) gives the pole, whose longitude is the central meridian.
  ///
  /// @param x northing, metres.
  /// @param y zone-prefixed easting, metres.
  /// @param zone zone the point is in, 1 to 61; 0 reads it from the millions of `y`.
  /// @return latitude and longitude in degrees (the longitude as the zone gives it: central
  ///   meridian 6 zone - 3 plus the offset, not reduced, so zone 61 gives 357 to 369 and
  ///   zone 1 may give negative longitudes), convergence and point scale.
  /// @throws GridCoordinateError when `x` or `y` is a NaN or infinite, when `zone` is outside
  ///   0 to 61, when the zone read from `y` is outside 1 to 61, or when the coordinates lie
  ///   so far from the grid's domain (more than 1 mm beyond the pole, or far outside the
  ///   zone) that the series has no inverse there.
  GeoPoint reverse(double x, double y, int zone = 0) const;

  /// The ellipsoid of the grid.
  const Ellipsoid& ellipsoid() const noexcept { return ellipsoid_; }
  /// The series the grid projects with.
  GridSeries series() const noexcept { return series_; }

 private:
  Ellipsoid ellipsoid_;
  MeridianArc arc_;
  GridSeries series_;
  KruegerTransverseMercator accurate_;
};

}  // namespace geodesy
