// SPDX-License-Identifier: MIT
// The zoned transverse Mercator grid over an ellipsoid, both ways, in degrees.
#pragma once

#include "geodesy/ellipsoid.hpp"
#include "geodesy/export.h"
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

/// A geodetic position found from grid coordinates, with the same local properties.
struct GeoPoint {
  double lat;          ///< geodetic latitude, degrees, north positive
  double lon;          ///< longitude east, degrees: the zone's central meridian plus the
                       ///< offset, so normally 0 to 360 (zone 61 reaches past 360)
  double convergence;  ///< meridian convergence, degrees, as in GridPoint
  double scale;        ///< point scale, dimensionless
};

/// The grid of 6-degree transverse Mercator zones of `UBLXY` (scale 0.9996 on the central
/// meridian, false easting 500 000 m, zone number in the millions of the easting, no false
/// northing, zone n centred on 6n - 3 degrees east) over any ellipsoid, both ways.
///
/// `forward` evaluates the same Gauss-Krueger series as `UBLXY`; `reverse` is its exact
/// inverse, found by Newton's method on that series, so a point comes back where it started
/// (within 1 micrometre on the ground up to latitude 84 degrees and 9 degrees from the
/// central meridian). Convergence and point scale are those of the series itself, from its
/// derivatives in the longitude and the conformality of the projection.
///
/// Objects are immutable after construction; calls may run in several threads at once.
class GEODESY_API ZonedGrid {
 public:
  /// @param ellipsoid the ellipsoid the grid is drawn on.
  explicit ZonedGrid(const Ellipsoid& ellipsoid);

  /// Projects a geodetic position onto the grid.
  ///
  /// The angles enter as the converter enters a position record: PHI = lat / RHO, and a
  /// longitude east e (lon >= +0) as LAM = e / RHO, a longitude west w = |lon| (lon < 0,
  /// and lon = -0) as LAM = 360 / RHO - w / RHO, RHO being the degrees per radian
  /// 180 / atan2(0, -1). On GRS80 the northing and easting are then, digit for digit, the
  /// converter's: -9 degrees lands in zone 59, as a "W" 9-degree record does, and -0 in
  /// zone 61.
  ///
  /// @param lat geodetic latitude, degrees, north positive.
  /// @param lon longitude, degrees, east positive, west negative; normally -360 to 360.
  /// @param zone zone to project into; 0 chooses the zone from the longitude (zone n holds
  ///   6(n - 1) up to but not including 6n degrees east). Any other value is used wherever
  ///   the point lies; the series loses accuracy with the distance from the central meridian.
  /// @return zone, northing, easting, convergence and point scale.
  /// @throws MathError ("tan", domain) when `lat` is a NaN or infinite, as `UBLXY` does. A
  ///   NaN or infinite `lon` is carried into the results, as in `UBLXY` (with zone 0 the
  ///   zone is then -2147483648, which names no zone).
  GridPoint forward(double lat, double lon, int zone = 0) const;

  /// Finds the geodetic position of grid coordinates: the inverse of `forward`.
  ///
  /// Beyond about 4.5 degrees from the central meridian the easting offset passes 500 km and
  /// the millions of `y` name the neighbouring zone; a point projected in a given zone comes
  /// back right with that zone given.
  ///
  /// @param x northing, metres.
  /// @param y zone-prefixed easting, metres.
  /// @param zone zone the point is in, 1 to 61; 0 reads it from the millions of `y`.
  /// @return latitude and longitude in degrees (the longitude as the zone gives it: central
  ///   meridian 6 zone - 3 plus the offset), convergence and point scale.
  /// @throws GridCoordinateError when `x` or `y` is a NaN or infinite, when `zone` is outside
  ///   0 to 61, when the zone read from `y` is outside 1 to 61, or when the coordinates lie
  ///   so far from the grid's domain (beyond the pole, or far outside the zone) that the
  ///   series has no inverse there.
  GeoPoint reverse(double x, double y, int zone = 0) const;

  /// The ellipsoid of the grid.
  const Ellipsoid& ellipsoid() const noexcept { return ellipsoid_; }

 private:
  Ellipsoid ellipsoid_;
  MeridianArc arc_;
};

}  // namespace geodesy
